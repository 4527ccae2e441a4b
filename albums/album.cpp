/*
 * Reads and edits an album held as one byte string, a fixed header of section slots and a counter
 * followed by fixed-length item records, and moves it between disk and the single state shared
 * through magasinAlbum(). Positions given to Mid, MidSet and CodeÀ count from 1, while an item's
 * offset counts the bytes before its record; adding the two reaches a field. LireAlbum fills the
 * shared state, and its flag AlbumModifié decides whether EnregistrerAlbum writes.
 * inscrireMagasinAlbum hands loading, saving and the flag to the core as callbacks that work on
 * that same state.
 */
#include "albums/album.h"

#include <QDir>
#include <QFile>
#include <cmath>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/entierlu.h"
#include "core/parametres.h"
#include "platform/chemins.h"
#include "platform/texte.h"

namespace {

// Slot 0 starts at 1, slot 1 at 33 and slot 199 at 6369, so the table ends at 6400, well before
// the counter at 6700.
int débutCase(int s) { return 1 + LongueurCaseSection * s; }

}  // namespace

CaseSection LireCaseSection(const QByteArray &texte, int s) {
  CaseSection c;
  const int code = CodeÀ(texte, débutCase(s));
  // A code read as 0 is turned into a blank, so that libre() holds for it too.
  c.code = code == 0 ? ' ' : static_cast<unsigned char>(code);
  c.nom = Trim(Mid(texte, débutCase(s) + 1, 30));
  return c;
}

QList<int> SectionsNommées(const QByteArray &texte) {
  QList<int> r;
  for (int s = 0; s < NombreSections; ++s) {
    const CaseSection c = LireCaseSection(texte, s);
    // A slot with a code but a blank name is left out here, yet it still counts as taken in
    // NouvelleSection.
    if (!c.libre() && !c.nom.isEmpty()) r.append(s);
  }
  return r;
}

bool DonnerEntêteAlbum(QByteArray &texte) {
  // A short text is replaced, not padded: whatever it held is lost. One of 6800 bytes or more is
  // left alone.
  if (texte.size() >= LongueurEntêteAlbum) return false;
  texte = Space(LongueurEntêteAlbum);
  return true;
}

bool DonnerSectionParDéfaut(QByteArray &texte) {
  const bool entête = DonnerEntêteAlbum(texte);
  if (!SectionsNommées(texte).isEmpty()) return entête;
  // The 6450 blanks cover the whole slot table and stop before the counter, which survives.
  // Nameless codes are wiped with the rest, while the item records keep the section codes they
  // hold.
  MidSet(texte, 1, 6450, Space(6450));
  MidSet(texte, 1, "-" + LSet(NomSectionParDéfaut, 30));
  return true;
}

int TrouverSection(const QByteArray &texte, const QByteArray &nom) {
  // Comparing 31 characters takes in the blank that ends the slot. A 31-character name therefore
  // does not match a slot holding just its first 30.
  const QByteArray cherché = LSet(nom, 31);
  for (int s = 0; s < NombreSections; ++s)
    if (mêmeClé(Mid(texte, débutCase(s) + 1, 31), cherché)) return s;
  return -1;
}

unsigned char CodeDeSection(const QByteArray &texte, const QByteArray &nom) {
  // An empty name has to be turned away first, since TrouverSection would match it to a free slot.
  if (Trim(nom).isEmpty()) return 0;
  const int s = TrouverSection(texte, nom);
  if (s < 0) return 0;
  const CaseSection c = LireCaseSection(texte, s);
  // The slot found may carry a name but a blank code; that is no section, hence 0.
  return c.libre() ? 0 : c.code;
}

int CaseDuCode(const QByteArray &texte, unsigned char code) {
  for (int s = 0; s < NombreSections; ++s)
    if (CodeÀ(texte, débutCase(s)) == code) return s;
  return -1;
}

int NouvelleSection(QByteArray &texte, const QByteArray &nom) {
  // The work is done on a copy, so a refusal leaves the caller's text untouched, even without the
  // header it lacked.
  QByteArray t = texte;
  DonnerEntêteAlbum(t);
  int libre = -1;
  bool pris[256] = {};
  for (int s = 0; s < NombreSections; ++s) {
    const int code = CodeÀ(t, débutCase(s));
    if (code == ' ') {
      // The first free slot is remembered but the loop goes on, because the codes of the later
      // slots must also be known before one is chosen.
      if (libre < 0) libre = s;
    } else {
      pris[code] = true;
    }
  }
  if (libre < 0) return -1;
  // With codes 45, 46 and 48 in use, the search stops at 47. The range has 201 codes for 200
  // slots, so when a slot is free at most 199 are taken and one is left.
  int code = PremierCodeSection;
  while (code <= DernierCodeSection && pris[code]) ++code;
  if (code > DernierCodeSection) return -1;
  MidSet(t, débutCase(libre), Chr(code) + LSet(Trim(nom), 30));
  texte = t;
  return libre;
}

QString MessageLimiteSections(const QByteArray &dernierAlbum) {
  return QStringLiteral("L'album « ") + versÉcran(dernierAlbum) +
         QStringLiteral(" » contient 200 sections différentes; c'est le maximum.");
}

double LireCompteurAlbum(const QByteArray &texte) {
  return LireNombre(Mid(texte, PositionCompteurAlbum, LongueurCompteurAlbum));
}

void ÉcrireCompteurAlbum(QByteArray &texte, double n) {
  DonnerEntêteAlbum(texte);
  // A count: a whole number, as printed.
  QByteArray t = TexteNombre(std::nearbyint(n));
  // " 999999999" is one character too many: the digits matter, not the blank.
  if (t.size() > LongueurCompteurAlbum) t = LTrim(t);
  MidSet(texte, PositionCompteurAlbum, LongueurCompteurAlbum, RSet(t, LongueurCompteurAlbum));
}

// The fields don't fill the record: bytes 67 to 80 and byte 1800 belong to none of them. Readers
// and writers both take their places from here, so a change of width alters the file format on
// both sides at once.
PlaceChamp PlaceDuChamp(ChampItem champ) {
  switch (champ) {
    case ChampItem::Photo:
      return {1, 65};
    case ChampItem::Couleur:
      return {66, 1};
    case ChampItem::Titre:
      return {81, 50};
    case ChampItem::Description:
      return {131, 1500};
    case ChampItem::Référence:
      return {1631, 168};
    case ChampItem::Section:
      return {1799, 1};
  }
  return {1, 0};
}

int NombreItems(const QByteArray &texte) {
  if (texte.size() <= LongueurEntêteAlbum) return 0;
  // Rounds up so that a cut-off last record counts: 8601 bytes leave 1801 after the header, and
  // (1801 + 1799) / 1800 gives 2.
  return static_cast<int>((texte.size() - LongueurEntêteAlbum + LongueurItem - 1) / LongueurItem);
}

namespace {

QByteArray champ(const QByteArray &texte, int offset, ChampItem c) {
  const PlaceChamp p = PlaceDuChamp(c);
  // For the first item, offset 6800 plus the title's position 81 reads from byte 6881.
  return Mid(texte, offset + p.début, p.largeur);
}

}  // namespace

bool NomPhotoAcceptable(const QByteArray &nom) { return nomDeBaseSûr(nom); }

QByteArray FicheItem::NomPhoto() const { return NomPhotoAcceptable(photo) ? photo : QByteArray(); }

FicheItem LireFicheItem(const QByteArray &texte, int offset) {
  FicheItem f;
  f.photo = Trim(champ(texte, offset, ChampItem::Photo));
  // The field is one character, so a digit from 6 to 9 can turn up although the table has six
  // colours; it falls back to 0.
  const double couleur = LireNombre(champ(texte, offset, ChampItem::Couleur));
  // A damaged index would point outside the table.
  f.couleur = couleur >= 0 && couleur < static_cast<double>(TableCouleurs.size()) ? static_cast<int>(couleur) : 0;
  f.titre = TitreItem(texte, offset);
  f.description = Trim(champ(texte, offset, ChampItem::Description));
  f.référence = Trim(champ(texte, offset, ChampItem::Référence));
  // The section is taken as a raw byte and not as trimmed text, since its code can be any value
  // from 45 to 245.
  const int section = CodeÀ(texte, offset + PlaceDuChamp(ChampItem::Section).début);
  f.section = section == 0 ? ' ' : static_cast<unsigned char>(section);
  return f;
}

QByteArray NomPhotoItem(const QByteArray &texte, int offset) {
  const QByteArray nom = Trim(champ(texte, offset, ChampItem::Photo));
  return NomPhotoAcceptable(nom) ? nom : QByteArray();
}

QByteArray TitreItem(const QByteArray &texte, int offset) { return Trim(champ(texte, offset, ChampItem::Titre)); }

// ÉcrireChampItem trims a title before storing it, so a title written there has a blank first byte
// only when it is empty. Emptying the title is thus enough to free the record, whatever the other
// fields hold.
bool ItemLibre(const QByteArray &texte, int offset) { return CodeÀ(texte, offset + 81) == ' '; }

void ÉcrireChampItem(QByteArray &texte, int offset, ChampItem c, const QByteArray &valeur) {
  // An offset inside the header or past the end is ignored. One equal to the text's size is let
  // through: it is how a new last record is added.
  if (offset < LongueurEntêteAlbum || offset > texte.size()) return;
  // A record at the end, or cut short, is made whole before it is written.
  if (texte.size() < offset + LongueurItem) texte.append(Space(static_cast<int>(offset + LongueurItem - texte.size())));
  const PlaceChamp p = PlaceDuChamp(c);
  // Padding to the full width wipes the tail of a longer value stored before.
  MidSet(texte, offset + p.début, p.largeur, LSet(Trim(valeur), p.largeur));
}

CaseItem TrouverCaseItem(QByteArray &texte, int itemCourant) {
  CaseItem r;
  if (texte.size() < LongueurEntêteAlbum) {
    DonnerSectionParDéfaut(texte);
    r.entêteDonnée = true;
  }
  // The loop also visits a partial last record; if its title byte is blank, the replacement by
  // 1800 blanks makes it whole.
  for (qsizetype o = LongueurEntêteAlbum; o < texte.size(); o += LongueurItem) {
    if (ItemLibre(texte, static_cast<int>(o))) {
      texte.replace(o, LongueurItem, Space(LongueurItem));
      r.position = static_cast<int>(o);
      return r;
    }
  }
  // Rounds down, unlike NombreItems: with two whole records and 500 stray bytes, entiers is 2, the
  // new record goes to offset 10400 and left() below drops the 500 bytes.
  const qsizetype entiers = (texte.size() - LongueurEntêteAlbum) / LongueurItem;
  // Free records were tried first, so a full album still accepts an item wherever one was deleted.
  // An itemCourant of 0 or more passes the limit.
  if (entiers >= MaximumItems && itemCourant < 0) return r;
  r.position = static_cast<int>(LongueurEntêteAlbum + LongueurItem * entiers);
  texte = texte.left(r.position) + Space(LongueurItem);
  return r;
}

QString MessageLimiteItems(const QByteArray &nomAlbum) {
  return QStringLiteral("L'album « ") + versÉcran(nomAlbum) +
         QStringLiteral(" » contient 5 000 items; c'est le maximum.");
}

QByteArray AlbumDuFichier(const QString &nomFichier) {
  if (!représentable(nomFichier)) return {};
  const QByteArray nom = depuisÉcran(nomFichier);
  const QByteArray haut = majuscules(nom);
  if (haut.size() <= 4 || !haut.endsWith(".ALB")) return {};
  const qsizetype point = nom.indexOf('.');
  // A name starting with a dot has no part before it and gives no album. "Lac.alb" has its dot at
  // 3 and gives "Lac".
  if (point < 1) return {};
  return Trim(nom.left(point));
}

int AlbumsÉcartés(const QString &dossier) {
  if (dossier.isEmpty()) return 0;
  int n = 0;
  for (const QString &f : QDir(dossier).entryList(QDir::Files | QDir::Hidden)) {
    // These are the tests of AlbumDuFichier made on the Qt string, since the names counted here
    // are the ones that can't be converted to bytes. The two sets of rules must change together.
    if (représentable(f) || f.size() <= 4 || !f.toUpper().endsWith(QLatin1String(".ALB"))) continue;
    if (f.indexOf(QLatin1Char('.')) >= 1) ++n;
  }
  return n;
}

QString MessageAlbumsÉcartés(int n) {
  if (n <= 0) return {};
  const QString début = n == 1 ? QStringLiteral("Un album du dossier des albums n'est pas dans la liste : le nom "
                                                "de son fichier contient")
                               : QString::number(n) + QStringLiteral(" albums du dossier des albums ne sont pas dans "
                                                                     "la liste : le nom de leur fichier contient");
  return début + QStringLiteral(" des caractères que le logiciel ne peut pas conserver.\r\n\r\nRenommez ") +
         (n == 1 ? QStringLiteral("ce fichier pour l'ouvrir.") : QStringLiteral("ces fichiers pour les ouvrir."));
}

namespace {
QList<QByteArray> albumsListés(const QString &dossier, bool liens) {
  QList<QByteArray> r;
  if (dossier.isEmpty()) return r;
  // Both public lists share this code and differ only in whether links are let in; hidden files
  // are listed either way.
  const QDir::Filters filtre = QDir::Files | QDir::Hidden | (liens ? QDir::Filters() : QDir::NoSymLinks);
  const QStringList fichiers = QDir(dossier).entryList(filtre, QDir::Name);
  for (const QString &f : fichiers) {
    const QByteArray nom = AlbumDuFichier(f);
    if (!nom.isEmpty()) r.append(nom);
  }
  return r;
}
}  // namespace

QList<QByteArray> AlbumsDuDossier(const QString &dossier) { return albumsListés(dossier, true); }

QList<QByteArray> AlbumsDuDisque(const QString &dossier) { return albumsListés(dossier, false); }

qint64 LongueurAnnoncée(const QByteArray &tête) {
  // The head is a byte of value 22 followed by up to seven digits. "1A90" and three blanks reads
  // as 6800, the length of a bare header; a blank between digits gives -1.
  if (tête.size() < 2 || tête[0] != 22) return -1;
  QByteArray chiffres = tête.mid(1, 7);
  while (chiffres.endsWith(' ')) chiffres.chop(1);
  if (chiffres.isEmpty()) return -1;
  qint64 n = 0;
  for (char c : chiffres) {
    const int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (v < 0) return -1;
    n = n * 16 + v;
  }
  return n;
}

ÉtatLecture LireFichierAlbum(QByteArray &texte, const QString &chemin) {
  texte.clear();
  QByteArray tête;
  const QString fichier = trouverFichier(chemin);
  // Eight bytes are the marker and the seven digits. If they can't be read or state no length, the
  // container reader below is left to judge the file.
  if (lireOctetsFichier(fichier, tête, 8) == 0 && LongueurAnnoncée(tête) > LongueurMaximaleAlbum)
    return ÉtatLecture::Endommagé;
  return LireFichierCompressé(texte, fichier);
}

ÉtatLecture LireAlbumDuDisque(QByteArray &texte, const QString &chemin) {
  texte.clear();
  // The check is made on the name trouverFichier finds, the same lookup LireFichierAlbum makes, so
  // a name differing in case is tested as well.
  if (!fichierOrdinaire(trouverFichier(chemin))) return ÉtatLecture::Absent;
  return LireFichierAlbum(texte, chemin);
}

// ---- The store ------------------------------------------------------------------

namespace {

QString dossierAlbumsNatif() { return dossierNatif(paramètres().DossierAlbums); }
QString dossierGravureStore() { return paramètres().DossierGravure; }

// The album folder's name as the user set it, for a folder that is gone.
QString fichierAlbumAbsent() {
  return versÉcran(paramètres().DossierAlbums + magasinAlbum().NomAlbum) + QStringLiteral(".ALB");
}

}  // namespace

ÉtatAlbum &magasinAlbum() {
  // Built on the first call and kept until the program ends, so references to it stay valid
  // between calls.
  static ÉtatAlbum a;
  return a;
}

void LireInfoDisque(const QString &nom, QByteArray &ligne, double &taille, qint16 &nombre) {
  // Results are reset first, so each early return leaves the defaults for whatever was not
  // reached.
  ligne.clear();
  taille = 0;
  nombre = 0;
  const QString chemin = cheminDeBase(dossierGravureStore(), nom, QString());
  if (chemin.isEmpty()) return;
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return;
  const QByteArray t = f.readAll();

  // Line 1 whole, then two values each ended by a comma or a line break.
  qsizetype i = 0;
  while (i < t.size() && t[i] != '\r' && t[i] != '\n') ++i;
  ligne = t.left(i);
  if (i < t.size() && t[i] == '\r') ++i;
  if (i < t.size() && t[i] == '\n') ++i;

  // Each call carries on from i, which the calls share. For a second line "2500000,12" the first
  // call takes 2500000 and steps over the comma, and the next takes 12.
  auto valeur = [&](double &v) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\r' || t[i] == '\n')) ++i;
    if (i >= t.size()) return false;
    qsizetype j = i;
    while (j < t.size() && t[j] != ',' && t[j] != '\r' && t[j] != '\n') ++j;
    bool bon = false;
    v = Trim(t.mid(i, j - i)).toDouble(&bon);
    i = j < t.size() && t[j] == ',' ? j + 1 : j;
    return bon;
  };
  double v = 0;
  // An infinite size or nan is refused because LireAlbum adds the sizes up, and one such value
  // would spoil the totals.
  if (!valeur(v) || !std::isfinite(v)) return;
  taille = v;
  if (!valeur(v)) return;
  // "nan", "inf" and 1E+30 read as numbers but give no count.
  if (const std::optional<qint16> n = EntierLu<qint16>(v)) nombre = *n;
}

void LireAlbum() {
  auto &m = magasinAlbum();
  magasins().ÉchecOuverture = false;
  m.TexteAlbum.clear();
  m.AlbumModifié = false;
  m.AlbumAbîmé = 0;
  // A damaged album is not a missing one: the screen must not offer to
  // create it over the file.
  const QString chemin = cheminDeBase(dossierAlbumsNatif(), m.NomAlbum, QStringLiteral(".ALB"));
  QByteArray texte;
  const ÉtatLecture é = chemin.isEmpty() ? ÉtatLecture::Absent : LireFichierCompressé(texte, chemin, 0);
  // Any state but Illisible, a missing file included, reports the path as readable; for a damaged
  // file this comes before the report of the damage.
  if (é != ÉtatLecture::Illisible && !chemin.isEmpty()) magasinLisible(trouverFichier(chemin));
  if (é == ÉtatLecture::Illisible) {
    // Not opened either: nothing may be written over it.
    signalerMagasinIllisible(trouverFichier(chemin), ErreurLecture());
    m.AlbumAbîmé = -1;
  } else if (é == ÉtatLecture::Endommagé || é == ÉtatLecture::HorsFormat) {
    signalerMagasinAbîmé(trouverFichier(chemin));
    m.AlbumAbîmé = -1;
  } else if (é == ÉtatLecture::Lu) {
    m.TexteAlbum = texte;
  }
  // An album that was read but holds no text counts as a failed opening too.
  if (m.TexteAlbum.isEmpty() && !m.AlbumAbîmé) magasins().ÉchecOuverture = true;

  m.LigneGravureAlbum.clear();
  // Both totals start from the player's size. With 2441649 for it, 1000000 for this album and
  // 500000 for another, TailleGravure ends at 3941649 and TailleAutresAlbums at 2941649.
  m.TailleGravure = m.TailleAutresAlbums = m.TailleLecteur;
  const QString gravure = dossierGravureStore();
  if (gravure.isEmpty()) return;
  const QString propre = versÉcran(m.NomAlbum) + QStringLiteral(".inf");
  const QStringList noms = QDir(gravure).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString &nom : noms) {
    if (!nom.trimmed().endsWith(QStringLiteral(".inf"))) continue;
    QByteArray ligne;
    double taille = 0;
    qint16 nombre = 0;
    LireInfoDisque(nom, ligne, taille, nombre);
    m.TailleGravure += taille;
    if (nom == propre)
      m.LigneGravureAlbum = ligne;
    else
      m.TailleAutresAlbums += taille;
  }
}

void EnregistrerAlbum(const QString &dossier) {
  auto &m = magasinAlbum();
  // Without a folder the flag is left up, so the edits are still marked as unsaved and a later
  // call can write them.
  if (!m.AlbumModifié || dossier.isEmpty()) return;
  m.AlbumModifié = false;
  écrireMagasinSuivi(m.AlbumModifié, m.TexteAlbum, cheminDeBase(dossier, m.NomAlbum, QStringLiteral(".ALB")), dossier,
                     dossier + versÉcran(m.NomAlbum) + QStringLiteral(".ALB"));
}

void inscrireMagasinAlbum() {
  EntréeMagasin &a = magasin(NomMagasin::Album);
  // Clearing the entry first drops any callback left from an earlier registration.
  a = {};
  a.lire = [] { LireAlbum(); };
  a.modifié = [] { return magasinAlbum().AlbumModifié; };
  a.marquer = [](bool oui) { magasinAlbum().AlbumModifié = oui; };
  a.texte = [] { return &magasinAlbum().TexteAlbum; };
  a.fichier = [] { return cheminDeBase(dossierAlbumsNatif(), magasinAlbum().NomAlbum, QStringLiteral(".ALB")); };
  a.vider = [] { magasinAlbum().TexteAlbum.clear(); };
  a.écrans = {QStringLiteral("Album")};
  a.surÉcran = [](const QString &écran) { magasinAlbum().SurÉcran = !écran.isEmpty(); };
  // Saved while the album screen is open only.
  a.enregistrer = [] {
    if (!magasinAlbum().SurÉcran) return true;
    auto &m = magasinAlbum();
    if (!m.AlbumModifié) return true;
    const QString albums = dossierAlbumsNatif();
    // An album folder on a medium that is gone: the edits stay, and the user knows.
    if (albums.isEmpty() && !paramètres().DossierAlbums.isEmpty()) signalerÉchecÉcriture(fichierAlbumAbsent());
    EnregistrerAlbum(albums);
    return true;
  };
  // Gives false when there is nothing to write: the screen is closed, the album is unchanged or it
  // has no name. Once a save was attempted it gives true, even if the folder was gone.
  a.écrireAvantDeLaisser = [] {
    if (!magasinAlbum().SurÉcran) return false;
    auto &m = magasinAlbum();
    if (!m.AlbumModifié || m.NomAlbum.isEmpty()) return false;
    const QString albums = dossierAlbumsNatif();
    // An album folder on a medium that is gone: the edits stay, and the user is asked.
    if (albums.isEmpty()) signalerÉchecÉcriture(fichierAlbumAbsent());
    EnregistrerAlbum(albums);
    return true;
  };
}
