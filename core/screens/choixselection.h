#pragma once
// What the screens that choose a data file, an account and a title (the
// purchase, sale and quote-history screens) share: the hand-over of the
// screen before, the font of their controls, the making of the three
// selection boxes, the focus entry of a box, the box shown again after its
// list is refilled, and the data-file step's opening.
#include <QByteArray>
#include <QFont>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "core/screens/ecrans.h"
#include "platform/formes.h"

class ComboTrie;
class Ecran;
class QEvent;
class QObject;
class QWidget;

// The hand-over of the screen before (account code, type code, title).
struct SélectionTransmise {
  // As the screen's opening hands it.
  static SélectionTransmise reçue(const Ouverture &ouverture);
  // The hand-over, forgotten here.
  SélectionTransmise prendre();
  void oublier() { *this = {}; }
  QByteArray code, type, titre;
};

// The controls' font at a size: the screen font, in its narrower face when
// a stand-in shows it (a stand-in is often wider).
QFont PoliceSélection(int taille, bool gras = false);
// 8 x the screen factor, lowered by one point while the caption "Noms des
// fichiers" in that font stands higher than 195 x the factor, in twips of
// the display (15 a pixel); 4 points at the least.
int TaillePoliceSélection();

// A hidden selection box in the font, whose list keeps the order avant
// (store texts) and whose text takes only the characters permis lets in
// (cp1252 codes), longueur at the most; filtre sees its events and its edit's.
ComboTrie *NouvelleBoîteSélection(QWidget *parent, const QFont &police,
                                  std::function<bool(const QByteArray &, const QByteArray &)> avant,
                                  std::function<bool(int)> permis, int longueur, QObject *filtre);

// Whether a focus event of a box starts its focus entry: not when the focus
// comes back from the box's own list, nor when the window comes back (from a
// message box) to the box last entered. boîteEntrée follows the box entered
// (-1 once the focus has gone elsewhere).
bool EntréeDansBoîte(const QEvent *e, int boîte, int &boîteEntrée);

// The selection boxes' share of a screen's event filter: a focus entry
// runs entrer(i) (none while sansÉtape is set: the program gives the
// focus), a double click valider(i) and takes the event. The answer for
// an event of a box or its edit; none for another object's.
std::optional<bool> FiltrerBoîtes(QObject *o, QEvent *e, const Tableau<ComboTrie> &boîtes, int &boîteEntrée,
                                  bool sansÉtape, const std::function<void(int)> &entrer,
                                  const std::function<void(int)> &valider);

// After a box's list is refilled: the text it had when that is an item, else
// its first item, selected so that what is typed replaces it; empty without items.
void MontrerChoixBoîte(ComboTrie *b, const QString &avant);

// The next step shown: its caption and box, the box given the focus.
void MontrerÉtape(QWidget *étiquette, QWidget *boîte);

// The end of a screen's load: with a data file named, avecFichier (its
// opening and the hand-over); else the hand-over is forgotten and the
// data-file box has the focus.
void FinChargementSélection(SélectionTransmise &transmis, ComboTrie *boîteFichier,
                            const std::function<void()> &avecFichier);

// The account step of a load with a data file: its caption and box shown;
// the account handed over (code not 0) written in the box: true; else the
// box has the focus: false.
bool MontrerCompteTransmis(QWidget *étiquette, ComboTrie *boîte, char code, const QByteArray &nom);

// Enter in selection box i: nothing when it is hidden; an empty text shows
// the box's balloon and keeps the focus; else the box's step, étapes[i].
void ValiderBoîte(Ecran *écran, ComboTrie *boîte, int i, const std::array<std::function<void()>, 3> &étapes);

// The balloon of a command-bar button that opens the screen of that form
// name (the asset and revenue reports, the sale, purchase and quote-history
// screens); "" for another.
QString BulleVersÉcran(const char *cible);

// The balloon of a selection box (0 data file, 1 account, 2 title).
QString TexteBulleBoîte(int boîte);

// The account step's answer for the code found (0: none): that code, or 0
// after the message "Le compte « name » n'existe pas." (SignalerInconnu).
char CompteChoisi(ComboTrie *boîte, int code);

// A step's "n'existe pas" message (no icon, the program's name as title),
// then the focus back in the box.
void SignalerInconnu(const QString &message, ComboTrie *boîte);

// The loading of a screen while a data file is named: the data file opened
// with its journal and its name shown in the box; else no data file is open
// and the box has the focus. False then, or when the screen went meanwhile.
bool OuvrirFichierNommé(Ecran *écran, ComboTrie *boîte);

// The data-file step of a typed name.
enum class IssueFichierChoisi {
  Refusé,  // a name that would lead out of the data folder: told, nothing opened
  Ouvert,
  Absent,  // no portfolio file: ÉchecOuverture set
  Fermé,   // not opened (damaged, unreadable, password refused): NomFichier empty
};
// The tables emptied, the name as NomFichier (no title yet) and the data
// file opened with its journal.
IssueFichierChoisi OuvrirFichierChoisi(const QString &nom);

// The data-file step of the screens that create no data file (sale, quote
// history): the name typed in the box opened; a missing one told, then the
// password asked. True when the data file is open; else none is and the
// box has the focus (nothing when the screen went meanwhile).
bool OuvrirFichierDeBoîte(Ecran *écran, ComboTrie *boîte);
