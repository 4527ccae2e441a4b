#pragma once
// The end of the main program: one sequence for every exit (the main
// window's close, "&Quitter le logiciel", the home panel's quit button, the
// end of the desktop session and SIGTERM), the purge of old one-time agenda
// events with its stamp file Memento.dat, and the dial-up hang-up.
#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

class QCoreApplication;

// ---- Agenda purge ------------------------------------------------------------

// Which records stay is the agenda library's rule (servicesAgenda()).

// A file's last modification as the stamp writes it ("" when missing).
QByteArray DateHeureFichier(const QString &chemin);
// Program folder + "Memento.dat".
QString FichierStampMémento();

enum class RésultatPurge {
  Aucune,        // stamp equal to the agenda's date-time, or no agenda file
  Purgée,        // agenda saved (or deleted when empty)
  ÉchecÉcriture, // the agenda could not be written: the stamp was left
};
// The whole agenda purge (reads, closes every screen, purges, saves, stamps).
RésultatPurge PurgeMémento();

// ---- End sequence ---------------------------------------------------------------

// Nothing runs when the program password was refused (AccèsRefusé).
// Steps of the end: the purchase screen's final check when awaited, every
// changed store (a store that cannot be written asks: try again, quit
// without its edits, or go back to the program; when nobody can answer, its
// edits are kept in a copy told at the next start, core/recuperation.h), the
// display settings, the symbol list, the agenda purge when the date was
// confirmed. Runs once per program run; the caller ends the process.
void FinProgramme();
// The same steps without the once-only guard (tests, and FinProgramme).
void ExécuterFin();
// True once FinProgramme ran.
bool FinEffectuée();
// True when the last end went back to the program: a store could not be
// written and the user chose to stay (nothing after the save ran; the
// caller does not quit).
bool FinAnnulée();
// The end from outside (SIGTERM, the end of the desktop session): the
// sequence with boxes that do not wait (nobody may be there to answer),
// then the program quits.
void FinExterne();
// Stops a running quote update at once (set by the screen that runs it):
// the end from outside calls it before the end sequence.
std::function<void()> &ArrêtMiseÀJour();

// Connects the end sequence to the main window's services (close, quit item,
// home button), the desktop session's end (commitDataRequest, aboutToQuit)
// and SIGTERM through a self-pipe; then the program ends.
void installerFinProgramme(QCoreApplication *app);

// Test seam: FinProgramme may run again.
namespace fin_essai {
void réarmer();
}

// ---- Dial-up hang-up ----------------------------------------------------------------

struct ÉtatRas {
  QByteArray ConnexionÀRaccrocher;  // dial-up entry to hang up (none is set)
  qint32 RésultatRas = 0;           // result of the last enumeration or hang-up
  int ConnexionsTrouvées = 0;       // connections of the last enumeration
};
ÉtatRas &étatRas();
// Hangs up the dial-up entry ConnexionÀRaccrocher when it is active. This
// system has no dial-up connections: the enumeration finds none. Nothing
// happens while a quote request runs.
void RaccrocherInternet();
