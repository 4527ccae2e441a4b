#pragma once
// The album text (TexteAlbum): a 6800-character header of 200 section slots
// and the album's photo counter, then 1800-character item records. Raw
// Windows-1252 bytes: section codes are any byte from "-" (45) to 245, so the
// text never goes through a codec; only names and texts are converted, at the
// screen and file-name boundary.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

#include "core/magasins.h"

inline constexpr int LongueurEntêteAlbum = 6800;
inline constexpr int LongueurItem = 1800;
inline constexpr int NombreSections = 200;
inline constexpr int LongueurCaseSection = 32;
inline constexpr int MaximumItems = 5000;
inline constexpr int PremierCodeSection = 45;  // "-"
inline constexpr int DernierCodeSection = 245;
inline constexpr int PositionCompteurAlbum = 6700;  // 9 characters
inline constexpr int LongueurCompteurAlbum = 9;

// ---- Section slots ------------------------------------------------------------

// Slot s (0 to 199) starts at position 1 + 32s: its code (a blank: free), its
// 30-character name, a blank.
struct CaseSection {
  unsigned char code = ' ';
  QByteArray nom;  // trimmed
  bool libre() const { return code == ' '; }
};
CaseSection LireCaseSection(const QByteArray &texte, int s);
// Every slot that holds a code and a non-blank name: the sections the lists show.
QList<int> SectionsNommées(const QByteArray &texte);

// A text shorter than the header becomes 6800 blanks; true when it did.
bool DonnerEntêteAlbum(QByteArray &texte);
// When no slot holds a code with a non-blank name: positions 1-6450 blanked
// and slot 0 made "-" "Divers". True when it did: the caller marks the album
// changed and goes back to the first section.
bool DonnerSectionParDéfaut(QByteArray &texte);
inline constexpr const char *NomSectionParDéfaut = "Divers";

// The slot whose name (its 30 characters and the blank after them) equals nom
// blank-padded to 31, regardless of case with accented letters folded; -1 when
// none. An empty name matches a free slot.
int TrouverSection(const QByteArray &texte, const QByteArray &nom);
// Code of the section named nom (case folded), 0 when none.
unsigned char CodeDeSection(const QByteArray &texte, const QByteArray &nom);
// The section's slot for a code, -1 when no slot carries it.
int CaseDuCode(const QByteArray &texte, unsigned char code);

// A new section: the first free slot takes the lowest code from "-" to 245
// that no slot uses (the codes of deleted sections come back) and the name
// blank-padded to 30. Gives the header first when the text has none. Returns
// the slot, or -1 when the 200 slots are taken (nothing changes).
int NouvelleSection(QByteArray &texte, const QByteArray &nom);
// Message of the section limit.
QString MessageLimiteSections(const QByteArray &dernierAlbum);

// ---- The album's photo counter ---------------------------------------------------

// The counter field read leniently (blanks skipped, the leading number).
double LireCompteurAlbum(const QByteArray &texte);
// Writes n as a number is printed (a leading blank when not negative),
// right-aligned in the 9 characters; gives the header first when missing.
void ÉcrireCompteurAlbum(QByteArray &texte, double n);

// ---- Items ------------------------------------------------------------------------

enum class ChampItem { Photo, Couleur, Titre, Description, Référence, Section };
struct PlaceChamp {
  int début;  // position in the record, 1-based
  int largeur;
};
PlaceChamp PlaceDuChamp(ChampItem champ);

// Offset (characters before it) of item k, and the item of an offset.
inline constexpr int DébutItem(int k) { return LongueurEntêteAlbum + LongueurItem * k; }
inline constexpr int IndexItem(int offset) { return (offset - LongueurEntêteAlbum) / LongueurItem; }
// Number of whole and partial records after the header.
int NombreItems(const QByteArray &texte);

// One record's fields, each trimmed of blanks (line breaks stay).
struct FicheItem {
  QByteArray photo;  // the stored photo name, unchecked: use NomPhoto()
  int couleur = 0;   // index into TableCouleurs
  QByteArray titre;
  QByteArray description;
  QByteArray référence;
  unsigned char section = ' ';  // blank: no section yet
  bool libre() const { return titre.isEmpty(); }
  // The photo's file name in the album folder, "" when the item has none or
  // when the stored name is not a bare file name (a "/", a "\", "." or "..",
  // a control character): albums come from discs, the name is outside input.
  QByteArray NomPhoto() const;
};
FicheItem LireFicheItem(const QByteArray &texte, int offset);
// The one accessor of an item's photo name, with the rule of FicheItem::NomPhoto.
QByteArray NomPhotoItem(const QByteArray &texte, int offset);
// The item's title alone, as LireFicheItem reads it.
QByteArray TitreItem(const QByteArray &texte, int offset);
bool NomPhotoAcceptable(const QByteArray &nom);
// A record is free when its title's first character (position 81) is blank.
bool ItemLibre(const QByteArray &texte, int offset);

// Writes a field of the record at offset: the value trimmed of blanks, cut or
// blank-padded to the field's width. A record at the text's end is appended
// (1800 blanks) first.
void ÉcrireChampItem(QByteArray &texte, int offset, ChampItem champ, const QByteArray &valeur);

// Claims a slot for a new item. The first free record is blanked whole and
// taken; else, unless the album holds 5000 records and the item is new
// (itemCourant < 0), a record is appended after the last whole one (a partial
// record at the end is dropped). A text without header gets its header and
// the default section first (entêteDonnée: the caller rebuilds its lists and
// marks the album changed).
struct CaseItem {
  int position = -1;  // offset of the slot, -1: refused
  bool entêteDonnée = false;
};
CaseItem TrouverCaseItem(QByteArray &texte, int itemCourant);
// Message of the item limit.
QString MessageLimiteItems(const QByteArray &nomAlbum);

// ---- Colours ---------------------------------------------------------------------

// The six text colours of the slideshow, as Windows colour values (0x00BBGGRR):
// white, black, yellow, cyan, magenta, green.
inline constexpr std::array<quint32, 6> TableCouleurs = {0xFFFFFF, 0x000000, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0x00FF00};
// A Windows colour value as 0xRRGGBB.
inline constexpr quint32 RvbDeCouleur(quint32 bgr) {
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// ---- Albums of a folder ---------------------------------------------------------------

// The album of a file name: its upper-cased name is longer than 4 characters,
// ends with ".ALB" and has its first "." after the first character; the
// album is the part before the first ".", trimmed, as stored. "" otherwise
// (also for a name that the code page cannot hold).
QByteArray AlbumDuFichier(const QString &nomFichier);
// The albums of a folder (a native path), in file-name order.
QList<QByteArray> AlbumsDuDossier(const QString &dossier);
// The albums of a disc's folder: its regular files only, a link never listed.
QList<QByteArray> AlbumsDuDisque(const QString &dossier);
// The album files of a folder that AlbumsDuDossier leaves out because the
// code page cannot hold their names, and the message that says so ("" for none).
int AlbumsÉcartés(const QString &dossier);
QString MessageAlbumsÉcartés(int n);

// ---- Album files ---------------------------------------------------------------------

// Longest album text: the header and 5000 items.
inline constexpr qint64 LongueurMaximaleAlbum = LongueurEntêteAlbum + qint64(MaximumItems) * LongueurItem;
// The text length a container's head claims (its seven hexadecimal digits,
// blanks after them), -1 when the head says no number.
qint64 LongueurAnnoncée(const QByteArray &tête);
// Reads an album file (found regardless of case) as the container reader
// does, but a head claiming more than an album can hold reads as damaged
// before anything is inflated.
enum class ÉtatLecture;
ÉtatLecture LireFichierAlbum(QByteArray &texte, const QString &chemin);
// The same on a disc: a file found there that is not a regular file itself (a
// link) reads as absent.
ÉtatLecture LireAlbumDuDisque(QByteArray &texte, const QString &chemin);

// ---- The store ------------------------------------------------------------------

// The album NomAlbum + ".ALB" of the album folder, and the burn folder's
// sizes around it.
struct ÉtatAlbum {
  QByteArray TexteAlbum;
  bool AlbumModifié = false;
  QByteArray NomAlbum;
  // LireAlbum found the album file damaged or unreadable (-1): the user was
  // told, a damaged one was copied aside, TexteAlbum is empty and
  // ÉchecOuverture stays 0: the album is not opened.
  qint16 AlbumAbîmé = 0;
  // The album screen is the open one (told by the screen change through the
  // store's surÉcran): the saves take the album only then.
  bool SurÉcran = false;
  // Burn-folder sizes in bytes, kept by LireAlbum.
  double TailleLecteur = 2441649;  // the player's files, on every disc
  double TailleGravure = 0;        // player plus every staged album
  double TailleAutresAlbums = 0;   // player plus the staged albums but this one
  QByteArray LigneGravureAlbum;    // line 1 of this album's description, "" when not staged
};
ÉtatAlbum &magasinAlbum();

void LireAlbum();
// Writes TexteAlbum into dossier (the album folder, or the burn folder) when
// changed.
void EnregistrerAlbum(const QString &dossier);
// One description file of the burn folder: first line whole, then the total
// bytes and the photo count; what could not be read stays "", 0, 0.
void LireInfoDisque(const QString &nom, QByteArray &ligne, double &taille, qint16 &nombre);
// Fills the store's entry of the core's list.
void inscrireMagasinAlbum();
