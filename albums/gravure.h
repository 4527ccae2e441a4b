#pragma once
// The burn folder (the albums' folder + "~DISQUE~/"): placing the chosen
// sections of the open album there with the player beside them, its
// description file, and what the burn-folder panel shows and removes.
// Questions and messages go through the caller's avis.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/avis.h"

// Copies a regular file whole over cible (the old cible stays whole on
// failure); a link is never followed, it is not copied.
bool CopierFichierAlbum(const QString &source, const QString &cible);

// ---- Description file NAME.inf ---------------------------------------------------
// Three lines: the chosen codes between double quotes, the total bytes and
// the photos copied, each number as printed (a blank before and after).
QByteArray ContenuFicheGravure(const QByteArray &codes, double octets, int photos);

// ---- Fixed entries ------------------------------------------------------------------
// The files placed beside every album: from the program folder defaut3, the
// player, its launcher and the disc's icon; then every file of the player's
// bundle folder with its sub-folders (the plugins), in name order.
inline constexpr const char *NomLecteur = "Diapo";
inline constexpr const char *NomLanceur = "Diapo.sh";
inline constexpr const char *NomIcône = "ZORVIK.ICO";
// The bundle folder of the program folder that holds the player's run-time files.
QString dossierBundleLecteur();
// The fixed entries (existing or not), in copy order: the source path and
// the path under the burn folder ("plugins/platforms/libqxcb.so").
struct EntréeFixe {
  QString source, nom;
};
QList<EntréeFixe> EntréesFixesGravure(const QString &dossierLogiciel, const QString &dossierBundle);
// The bytes of the fixed entries that are there: what every disc receives.
double TailleFichiersLecteur(const QString &dossierLogiciel, const QString &dossierBundle);

// ---- Placing ----------------------------------------------------------------------------
struct PlacementGravure {
  QByteArray nomAlbum;
  QByteArray texteAlbum;         // the album as open: left whole
  QByteArray codes;              // the selected sections' codes, list order (doubles dropped)
  bool motsRecherche = false;    // a search word of the options panel is not blank
  QByteArray ligneGravure;       // line 1 of its description, "" when not placed
  double tailleCalculée = 0;     // the burn folder once placed (the question's size)
  QString dossierAlbums;         // native, final "/"
  QString dossierGravure;        // native, final "/"
  QString dossierLogiciel;       // the program folder
  QString dossierBundle;         // the player's run-time files
  // Commits and saves the open album before anything is copied (the screen's
  // final check and EnregistrerAlbum); the placement goes on whatever it gives.
  std::function<void()> enregistrer;
  // The percentage shown, in steps of five; the caller draws it and lets events run.
  std::function<void(int)> progrès;
  // Once the description is written, before the closing message (the album
  // read again, the progress box hidden).
  std::function<void()> fin;
  // Shows the refusals, the two questions, a failure and the closing message.
  Montrer avis;
};
struct IssuePlacement {
  bool placé = false;
  int photos = 0;           // photos copied
  int sansPhoto = 0;        // items of the chosen sections without photo
  double octets = 0;        // line 2 of the description
  QByteArray texteRéduit;   // the album written to the burn folder
};
// Asks and places (refusals, questions and the closing message included).
// Everything is copied and written beside the burn folder's entries first
// and put in their place only when whole: a copy or write that fails (a
// source that is missing or a link is skipped) leaves the burn folder as it
// was and says what failed.
IssuePlacement PlacerSectionsGravure(const PlacementGravure &p);

// The reduced album: records of other sections, free slots and items without
// photo blank, header slots of other sections blank. The photo of each kept
// item is given to copier (its stored name); a false return keeps the item
// but does not count it. sansPhoto counts the blanked items without photo.
QByteArray AlbumRéduit(const QByteArray &texte, const QByteArray &codes,
                       const std::function<bool(const QByteArray &)> &copier, int &photos, int &sansPhoto,
                       const std::function<void(int)> &progrès = {});

QString MessageFinPlacement(int sansPhoto);

// ---- The burn-folder panel -------------------------------------------------------------
struct EntréeGravure {
  QByteArray nom;     // the album's name (the .inf file's name less ".inf")
  double octets = 0;  // line 2
  int photos = 0;     // line 3
  QString texte;      // "Nom  (12,5 Megs ; 34 items)"
};
struct ContenuGravure {
  QList<EntréeGravure> entrées;  // in French order of their names, as the list shows them
  double taille = 0;             // player + every album
  QString texteTaille;           // "0 Meg" when nothing and no icon there
  QString instruction;           // Label6(0)
  QString consignes;             // Label6(1): files and folders to burn
};
// The burn folder of the settings (DossierGravure); dossierAlbums as the texts show it.
ContenuGravure LireContenuGravure(const QString &dossierAlbums, double tailleLecteur);
// The album name of a list entry: its text up to two characters before the last "(", trimmed.
QByteArray NomEntréeGravure(const QString &entrée);
// Deletes the album's folder, .ALB and .inf from the burn folder (failures
// skipped). A link is removed itself, never what it points to.
void EnleverAlbumGravure(const QString &dossierGravure, const QByteArray &nom);
// A renamed album's copy under its old name: the entries of each album
// whose description is there under that name, regardless of case, go as
// EnleverAlbumGravure removes them. Other albums' copies stay.
void EnleverAncienNomGravure(const QString &dossierGravure, const QByteArray &ancien);
// Deletes every sub-folder with what it holds, every file, then the folder;
// links as links.
void ViderDossierGravure(const QString &dossierGravure);

QString MessageAucuneSectionGravure();
QString MessageMotsRechercheGravure();
QString QuestionRemplacerGravure(const QByteArray &nomAlbum);
QString MessageSectionsSansItems();
QString QuestionPlacerGravure(int items, const QByteArray &tailleCalculée, const QString &dossierAlbums);
QString MessageAucunAlbumÀEnlever();
QString QuestionEnleverAlbums(int n);
QString QuestionViderGravure();
// A placement stopped: what failed (cause, e.g. "la photo « a.jpg » n'a pas
// pu être copiée") and why.
QString MessageÉchecPlacement(const QByteArray &nomAlbum, const QString &cause, int erreur);
