#pragma once
// The loan register of a data file (TexteEmprunts, the ".EMP" file, its
// store below): a run of 130-character FicheEmprunt records, a record whose first
// character is a blank being a free slot; and the rules by which the loan
// sheet writes its fields into the record, checks itself, loads a record and
// lists the loans, without the window. The warnings are message boxes; what
// the window must do besides (clear the schedule, show the payment, move the
// focus) it is told through the hooks.
//
// The silent mode (Vérification::Silencieuse, the save's check): no warning,
// nothing refused, nothing replaced.
#include <QByteArray>
#include <QList>

#include <array>
#include <functional>

#include "core/magasins.h"
#include "platform/avis.h"

inline constexpr int LongueurFicheEmprunt = 130;

// Place (1-based) and width of the record field of each sheet code 0 to 9.
struct PlaceChampEmprunt {
  int position;
  int largeur;
};
inline constexpr std::array<PlaceChampEmprunt, 10> ChampsEmprunt = {{{1, 30},
                                                              {31, 30},
                                                              {61, 20},
                                                              {81, 10},
                                                              {91, 12},
                                                              {123, 7},
                                                              {103, 1},
                                                              {104, 5},
                                                              {111, 12},
                                                              {130, 1}}};
// Longest text each box takes: Text1(0) to Text1(5), then Text2(0) and Text2(1).
inline constexpr std::array<int, 8> LongueursBoîtesEmprunt = {30, 30, 20, 10, 15, 7, 5, 15};

// The first line of the loan list: an empty sheet.
inline constexpr const char *LigneTirets = " - - - - - - - - - - - - - - - - - -";

// A number of a box as the record stores it: the user's decimal separator
// becomes ".", the thousands separator a blank, the leading number read
// (blanks skipped), written as its shortest decimal text with ".".
QByteArray NombreStockéEmprunt(const QByteArray &boîte);
// A stored duration read whichever of "," and "." it was written with.
double DuréeStockée(const QByteArray &champ);
// A value as the duration box shows it: two decimals in the user's notation,
// a trailing separator and "00" dropped.
QByteArray TexteDurée(const QByteArray &texte, bool estNombre);

struct LigneListeEmprunt {
  QByteArray texte;
  int position = -1;  // offset of the record, -1 for the line of dashes
};

class FeuilleEmprunt {
 public:
  // The boxes as the sheet shows them (cp1252): Text1(0) to Text1(5) the
  // description, lender, account number, date, amount and rate; Text2(0)
  // the duration, Text2(1) the payment; the two lists' indexes.
  std::array<QByteArray, 6> Text1;
  std::array<QByteArray, 2> Text2;
  int Fréquence = 0;
  int Pays = 0;
  // Text1[3] holds today's date as the default of a sheet whose record
  // gives none: the box offers it.
  bool DateOfferte = false;
  // The description box and the loan list are shown.
  bool FeuilleVisible = true;
  bool ListeVisible = true;

  int PositionEmprunt = -1;
  QByteArray TexteÀLEntrée;
  QByteArray DescriptionListée;
  bool ChoixModifié = false;
  bool SaisieBloquée = false;

  // The loan list (sorted, the line of dashes first), the selected line
  // (-1 none) and the caption of the label above it.
  QList<LigneListeEmprunt> Liste;
  int LigneChoisie = -1;
  QByteArray ÉtiquetteListe;

  // What the window does at the rules' request.
  struct Raccords {
    std::function<void()> Effacegrille;     // the schedule depends on a changed field
    std::function<void()> AffPaiement;      // the payment of the sheet again
    std::function<void()> bulleDate;        // the date box's balloon, on a refused date
    std::function<void(int)> focusChamp;    // caret after the text of the box of that code
    std::function<void()> listeReconstruite;
    Montrer avis;                           // a refused field's message
  } raccords;

  // Checks and writes the field of that code into the loan's record; false
  // when the value was refused (it was then written in its replaced form).
  bool EcrireChampEmprunt(int code, Vérification mode = Vérification::Ordinaire);
  // A frequency (code 6) or a country (code 9) picked in its list: the sheet
  // is in use, and the store is marked changed when the choice differs from
  // the one in force, so that leaving the screen by any way writes it.
  void ChoixPris(int code, int index);
  // The final check of the sheet; false on an error (the focus went to the
  // bad field's box).
  bool VérifierFinal(Vérification mode = Vérification::Ordinaire);
  // The loan selected in the list into the sheet, or an empty sheet.
  void AfficherEmprunt();
  void ListerEmprunts();

  // Store changes of the commands.
  void BlanchirFiche();   // the record of the sheet becomes a free slot
  void RetirerFiche();    // the record of the sheet is cut out of the text
  // An empty sheet: no record, boxes empty, list on its dashes, today's date,
  // the last frequency and country.
  void NouvelleFiche();
  // The selected line names a saved loan.
  bool EmpruntChoisi() const { return LigneChoisie > 0 && LigneChoisie < Liste.size(); }

 private:
  void réclamerPlace();
  // A silent final check is running.
  bool m_silencieuse = false;
  void appeler(const std::function<void()> &f) {
    if (f) f();
  }
  void avertir(const QString &texte) { montrer(raccords.avis, {texte, vbExclamation}); }
};

// ---------------------------------------------------------------------------
// The store: the ".EMP" section of the data file (état().NomFichier).

struct ÉtatEmprunts {
  QByteArray TexteEmprunts;
  bool EmpruntsModifiés = false;
  // Calls of EnregistrerEmprunts: a loan schedule under way stops when it grows.
  quint32 AppelsEnregistrerEmprunts = 0;
};
ÉtatEmprunts &magasinEmprunts();

void LireEmprunts();
// Also the stop request of a running loan schedule. Writes only while the
// loans are the loaded section (état().SectionChargée 4).
void EnregistrerEmprunts();
// Fills the store's entry of the core's list.
void inscrireMagasinEmprunts();
