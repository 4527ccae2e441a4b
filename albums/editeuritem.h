#pragma once
// The album screen's item editor apart from its window: the stored names of
// the items' photos (made from the title and the photo counter, copied from
// the source folder, renamed with the title), the item list of a section with
// its removal of one free record per listing, the list's count label and
// tooltips, the removal and the viewing of the checked items.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "platform/avis.h"

// ---- Stored photo names ------------------------------------------------------------

// The trimmed title less < > . , : ; & ? % $ # ! / ^ ¸ ` * \ and the double quote.
QByteArray FiltrerTitrePhoto(const QByteArray &titre);
// The next photo number: the greater of the program's and the album's counters
// plus one; past 999999999 it wraps to -99999999.
double CompteurPhotoSuivant(double compteurPhotos, double compteurAlbum);
// The name of a photo stored for the first time: the filtered title (else the
// first 50 characters of the source name less its last 4), "_", the counter
// without blanks and the source name's last 4 characters.
QByteArray NomPhotoNouvelle(const QByteArray &titre, const QByteArray &source, double compteur);
// The name a title gives a stored photo: the filtered title followed by the
// stored name from its last "_" on (at most 20 characters); the stored name
// itself when the title gives the same base or the name has no "_".
QByteArray NomPhotoRetitrée(const QByteArray &stockée, const QByteArray &titre);

// The editor's photo: PhotoChoisie (chosen in the source list, or as stored)
// and PhotoEnregistrée (the stored name, "" when none), both as the bare-name
// accessor of the album gives them.
struct PhotoÉditeur {
  QByteArray choisie, enregistrée;
};
PhotoÉditeur PhotoDeItem(const QByteArray &texte, int position);

struct LieuxPhotos {
  QString dossierPhotos;  // the source folder, native, with a final "/"
  QString dossierAlbum;   // the album's photo folder, native, with a final "/"
};
struct IssuePhotoItem {
  QByteArray nom;         // the name written into the record
  bool renommée = false;  // the title changed the name: the list's entry shows the new title
  QString message;        // not empty: the photo could not be stored (warning icon)
};
// Writes the photo field of the record at position for the given title: the
// stored photo renamed when the title changed, a chosen photo copied from
// the source folder under the item's name (a file of that name replaced whole
// only once the copy is complete), both counters advanced for a first photo.
// The record names the photo even when a copy or rename failed; the message
// says so. photo takes the name written.
IssuePhotoItem ÉcrirePhotoItem(QByteArray &texte, int position, const QByteArray &titre, PhotoÉditeur &photo,
                               double &compteurPhotos, const LieuxPhotos &lieux);

// ---- The item list -------------------------------------------------------------------

// The section box's code for "< Toutes les sections >".
inline constexpr unsigned char CodeToutesSections = 30;
struct EntréeItem {
  QByteArray titre;  // trimmed
  int offset = -1;
};
// The editor's offsets: PositionItem and ItemCourant (-1: none), and the
// record of the entry clicked in the list while the commit relists (-1:
// none), which moves with the records as they do.
struct PlacesÉditeur {
  int positionItem = -1;
  int itemCourant = -1;
  int cliqué = -1;
};
struct ListeDesItems {
  QList<EntréeItem> entrées;  // in text order
  bool retiré = false;        // a record without title was removed from the text
};
// The records of a section (code), of all sections (CodeToutesSections) and
// those with a blank code, with a title; the first record of that listing
// without a title is removed from the text unless it is the editor's slot,
// and the offsets of PlacesÉditeur after it move back one record.
ListeDesItems ListerItems(QByteArray &texte, unsigned char code, PlacesÉditeur &éditeur);

// The count label: "Liste des items" up to one entry, else "Liste des 12 items".
QString TexteNombreItems(int entrées);

// The mail size of a number of bytes: times 1.45, in megabytes truncated to
// two decimals, "," for the point and a "0" before it below 1 ("0" for none).
QString TailleCourriel(double octets);

// What the checked entries weigh: the items with a photo that can be
// measured, and the bytes (200 per item and its texts, plus the photos).
struct PoidsCochés {
  int photos = 0;
  double octets = 0;
};
PoidsCochés MesurerItemsCochés(const QByteArray &texte, const QList<int> &offsets, const QString &dossierAlbum);

// Tooltips of "Copier des items" (28), "Expédier" (26), "Supprimer" (14) and
// "Visionner" (15), between the blanks of the margin.
struct BullesItems {
  QString copier, expédier, supprimer, visionner;
};
BullesItems AideListeItem(int photos, double octets);

// TitreVide asks only for a new item (itemCourant < 0) whose visible title is
// blank while its description or reference is longer than 20 characters.
bool TitreVideÀDemander(bool titreVisible, const QByteArray &titre, int itemCourant, const QByteArray &description,
                        const QByteArray &référence);
// Asks in that case through demander; true when the user wants to give the item a title.
bool TitreVide(bool titreVisible, const QByteArray &titre, int itemCourant, const QByteArray &description,
               const QByteArray &référence, const Montrer &demander);
QString QuestionTitreVide();

// Removes exactly the records at the given offsets, whatever their order,
// each with its photo in the album folder (a deletion that fails is skipped).
// Offsets that designate no record are ignored. Returns the records removed.
int SupprimerItemsCochés(QByteArray &texte, const QList<int> &offsets, const QString &dossierAlbum);

QString MessageAucunItemÀSupprimer();
QString QuestionSupprimerItems(int n);
QString MessageAucunItemÀCopier();
// The copy panel's text for n checked items.
QString TexteCopieItems(int n);
QString MessageAucunItemÀVisionner();

// ---- Viewing the checked items or source photos ---------------------------------------------

struct ContexteVisionnementCochés {
  QByteArray *échange = nullptr;     // the play list
  bool *avisTouchesDonné = nullptr;  // AvisTouchesDonné
  bool *albumVisionné = nullptr;     // AlbumVisionné (nullptr: not recorded)
  bool albumModifié = false;
  std::function<void()> enregistrerAlbum;
  std::function<void()> écrireParamètres;
  Montrer avis;  // the refusal and the keys' notice
};
// The main program's values (the notice, AlbumModifié, the save of the album
// into its folder and the settings' writer), avis given, the play list into
// liste.
ContexteVisionnementCochés ContexteVisionnementProgramme(const Montrer &avis, QByteArray &liste);
// "Visionner" of the item list: "&" + the item index for each checked entry
// (indices in list order). True when the viewer is to be opened afresh.
bool VisionnerItemsCochés(const QList<int> &indices, const ContexteVisionnementCochés &c);
