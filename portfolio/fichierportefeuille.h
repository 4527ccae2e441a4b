#pragma once
// The portfolio's part of the data file: the body of the portfolio file (each
// investment and its quote line, after the head of core/fichierdonnees.h), the
// revenue file (.VEN: one year line a line), the purchase journal (.HIS: one
// year block a line), the booking of interest payments when a data file
// opens, and the portfolio step of the save. brancherPortefeuille() plugs
// them into the core (servicesFichierDonnées(), magasin(NomMagasin::Portefeuille)),
// which calls them through OuvrirFichier, LireHistorique and EnregistrerTout.
#include <QByteArray>

#include <span>

#include "core/magasins.h"

struct Portefeuille;

// Plugs the portfolio into the core's seams and fills the portfolio
// section's entry of the core's list of stores (called at start and by the
// tests' reset).
void brancherPortefeuille();

// The changed state of the portfolio section (its records are the
// portfolio's, portfolio/placement.h).
struct ÉtatMagasinPortefeuille {
  bool PortefeuilleModifié = false;
  // The revenue lines and the purchase journal in memory hold what their
  // file does not (a write of theirs failed): the next save writes them.
  bool VentesEnAttente = false;
  bool JournalEnAttente = false;
};
ÉtatMagasinPortefeuille &magasinPortefeuille();

// OuvrirFichier of the core: the whole portfolio section, or only its head.
void OuvrirPortefeuille(Lecture lecture = Lecture::Tout);
// LireHistorique of the core: reads the purchase journal into BlocsAchats().
void LireJournalAchats();
// Compacts, sorts and writes the revenue year lines; false when they could
// not be written (the user was told).
bool EnregistrerVentes();
// The revenue file's text: the year lines compacted and sorted (the lines
// in memory are compacted too).
QByteArray TexteFichierVentes();
// The portfolio file's text from memory: the head (the password block made
// whole, the market line, the accounts) and every record with its quote
// line; état().NbTitres becomes the count written.
QByteArray TexteFichierPortefeuille();
// Writes the revenue file and the purchase journal when they wait for a
// write, as one commit; true when nothing waits any more.
bool ÉcrirePartiesEnAttente();
// The journal file's text: the year blocks compacted.
QByteArray TexteJournal();
// Mode 0: journals the new purchases of the investment open on the purchase
// screen, then compacts and writes; any other mode only compacts and writes.
void EnregistrerHistorique(qint16 &mode);
// The portfolio step of the save of every changed store.
void EnregistrerPortefeuille();

// Books into the revenue lines every interest payment of the types 4, 5, 10
// and 14 that falls due up to 31 December of the third year after
// annéeCourante, moving each investment's interest days on. Records whose
// frequency or dates do not read are skipped. A payment already in the lines
// (the same record, left there by an earlier opening whose portfolio write
// failed) is not booked twice. Returns the number of payments met (booked
// now or found booked): the portfolio must then be saved.
int InscrireIntérêts(Portefeuille &p, int nbTitres, std::span<QByteArray> lignes, int annéeCourante);
