/*
 * Turns album names into files and folders, and edits the section table held inside an album's
 * text. The functions that work on the disk reach an existing album through FichierAlbum and
 * DossierPhotosAlbum, which settle the spelling found there, so later steps work on the real
 * entry. The section functions change only the buffer they are given: SupprimerSection hands back
 * photo names, and SupprimerPhotos can then delete them from a folder. Nothing is displayed here
 * and no state is kept between calls; outcomes come back as values, with texts for the caller to
 * show.
 */
#include "albums/gestionalbums.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "albums/album.h"
#include "albums/arborescence.h"
#include "albums/gravure.h"
#include "core/conteneur.h"
#include "platform/chemins.h"
#include "platform/texte.h"

namespace {

// Bytes of the one-byte album text, not Unicode characters: \xB8 is the cedilla. RefusésAlbum is
// built from this constant, so this one must stay defined first.
const QByteArray RefusésSection = QByteArray("~<>.;&%$#/^\xB8`*\\\"");
const QByteArray RefusésAlbum = RefusésSection + ",:?!";

// Copies the bytes that are not refused, in order; a name made only of refused bytes comes back
// empty.
QByteArray filtrer(const QByteArray &nom, const QByteArray &refusés) {
  QByteArray r;
  for (char c : nom)
    if (!refusés.contains(c)) r += c;
  return r;
}


const QString FinLigne = QStringLiteral("\r\n");

}  // namespace

bool CaractèreRefuséNom(unsigned char c, bool album) {
  // Backspace (8) has to be let through before the next test, which refuses every code below 32.
  if (c == 8) return false;
  if (c < 32 || c == 127) return true;
  if (c >= 161 && c <= 190) return true;
  // Only this last test depends on the kind of box: a comma is refused for an album and accepted
  // for a section, while code 184 has already been refused by the range above for both.
  return (album ? RefusésAlbum : RefusésSection).contains(static_cast<char>(c));
}

// Both filters drop only the listed characters. Control characters and the codes 161 to 190 that
// CaractèreRefuséNom refuses pass through, except the cedilla, which is in the list.
QByteArray FiltrerNomAlbum(const QByteArray &nom) { return filtrer(nom, RefusésAlbum); }
QByteArray FiltrerNomSection(const QByteArray &nom) { return filtrer(nom, RefusésSection); }

bool NomAlbumAcceptable(const QByteArray &nom) {
  // A name that the filter leaves unchanged holds no refused character, so the comparison does the
  // whole check: "a.b" becomes "ab" and is refused.
  if (Trim(nom).isEmpty() || FiltrerNomAlbum(nom) != nom) return false;
  // The cast matters where char is signed: an accented letter such as code 233 would otherwise be
  // negative, fall below 32 and be refused.
  for (char c : nom)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
  return nomDeBaseSûr(nom);
}

QString MessageNomAlbumRefusé(const QByteArray &nom) {
  return QStringLiteral("Le nom « ") + versÉcran(nom) +
         QStringLiteral(" » ne peut pas être le nom d'un album.") + FinLigne +
         QStringLiteral("Un nom d'album ne contient aucun des caractères ~ < > . , : ; & ? % $ # ! / ^ ¸ ` * \\ \".");
}

QString FichierAlbum(const QString &dossierAlbums, const QByteArray &nom) {
  return trouverFichier(dossierAlbums + versÉcran(nom) + QStringLiteral(".ALB"));
}

QString DossierPhotosAlbum(const QString &dossierAlbums, const QByteArray &nom) {
  // The slash is added after the lookup, so callers can append a file name directly.
  return trouverFichier(dossierAlbums + versÉcran(nom)) + QLatin1Char('/');
}

bool AlbumExiste(const QString &dossierAlbums, const QByteArray &nom) {
  return !orthographesDe(dossierAlbums, versÉcran(nom) + QStringLiteral(".ALB")).isEmpty();
}

namespace {
bool estBundleLecteur(const QString &dossier) {
  // canonicalFilePath resolves links and gives an empty string for a path that does not exist.
  // Without the isEmpty test, two missing folders would compare equal and pass for the bundle.
  const QString c = QFileInfo(dossier).canonicalFilePath();
  return !c.isEmpty() && c == QFileInfo(dossierBundleLecteur()).canonicalFilePath();
}
}  // namespace

// Tells whether the folder path is taken by something foreign. The order of the tests counts: what
// stands there, then the bundle, then the album file, and the contents only at the end.
bool NomOccupé(const QString &dossierAlbums, const QByteArray &nom) {
  const QString dossier = DossierPhotosAlbum(dossierAlbums, nom);
  switch (NatureDe(dossier)) {
    case NatureEntrée::Absente: return false;
    case NatureEntrée::Dossier: break;
    default: return true;
  }
  // Tested before the album file, so that an album bearing the bundle's name does not make the
  // bundle folder its own.
  if (estBundleLecteur(dossier)) return true;
  if (AlbumExiste(dossierAlbums, nom)) return false;
  const EntréesDossier e = EntréesDe(dossier);
  // An empty folder without an album file may be taken over; a single entry of whatever kind makes
  // the name occupied.
  return !(e.fichiers.isEmpty() && e.dossiers.isEmpty() && e.liens.isEmpty() && e.autres.isEmpty());
}

bool CréerDossierAlbum(const QString &dossierAlbums, const QByteArray &nom) {
  return CréerDossier(DossierPhotosAlbum(dossierAlbums, nom));
}

namespace {
// The photo names the records of an album text hold.
void photosNommées(const QByteArray &texte, QList<QByteArray> &noms) {
  // p is a zero-based offset, and the bound admits whole records only, so a cut-off last record is
  // ignored. The names end up in paths to delete, hence the nomDeBaseSûr test.
  for (int p = LongueurEntêteAlbum; p + LongueurItem <= texte.size(); p += LongueurItem)
    if (const QByteArray n = NomPhotoItem(texte, p); !n.isEmpty() && nomDeBaseSûr(n)) noms << n;
}
}  // namespace

void SupprimerFichiersAlbum(const QString &dossierAlbums, const QByteArray &nom, const QByteArray &texteOuvert) {
  const QString fichier = FichierAlbum(dossierAlbums, nom);
  QList<QByteArray> photos;
  // The names must be gathered before the album file is deleted below, as its records are what
  // tells the album's photos from other files. The open text comes in addition to the file, since
  // the two may differ.
  photosNommées(texteOuvert, photos);
  if (NatureDe(fichier) == NatureEntrée::Fichier) {
    QByteArray texte;
    if (LireFichierAlbum(texte, fichier) == ÉtatLecture::Lu) photosNommées(texte, photos);
  }
  if (NatureDe(fichier) != NatureEntrée::Dossier) SupprimerEntrée(fichier);
  const QString dossier = DossierPhotosAlbum(dossierAlbums, nom);
  if (NatureDe(dossier) == NatureEntrée::Lien) {
    SupprimerEntrée(dossier);
    return;
  }
  if (NatureDe(dossier) != NatureEntrée::Dossier || estBundleLecteur(dossier)) return;
  // Only the photos the records name: whatever else the folder holds is not the album's.
  const EntréesDossier e = EntréesDe(dossier);
  // Sub-folders are not in these two lists, so they stay, and their presence keeps the final rmdir
  // from removing the folder.
  for (const QStringList *l : {&e.fichiers, &e.liens})
    for (const QString &f : *l) {
      const QByteArray octets = depuisÉcran(f);
      if (std::any_of(photos.cbegin(), photos.cend(), [&](const QByteArray &n) { return mêmeClé(n, octets); }))
        SupprimerEntrée(dossier + f);
    }
  QDir().rmdir(dossier);  // only when nothing else is left
}

// Renames the album file first, then moves the photos one by one, noting each move so that a
// failure can be undone. The text is only read for the spelling of the photo names.
IssueRenommage RenommerFichiersAlbum(const QString &dossierAlbums, const QByteArray &ancien, const QByteArray &nouveau,
                                     const QByteArray &texteAlbum) {
  IssueRenommage r;
  // The lookup ignores case, so a new name that differs from the current one only by case finds
  // the album itself and gives Existe.
  if (AlbumExiste(dossierAlbums, nouveau)) {
    r.état = IssueRenommage::Existe;
    r.message = MessageAlbumExiste(ancien, nouveau);
    return r;
  }
  // A folder of that name that is no album's is not the album's to move into.
  if (NomOccupé(dossierAlbums, nouveau)) {
    r.état = IssueRenommage::Occupé;
    r.message = MessageRenommageOccupé(ancien, nouveau);
    return r;
  }
  // Only fills in the result; it restores nothing. Once the album file has been renamed, défaire
  // must therefore run before it, or the message that all is as before would be untrue.
  auto échec = [&](const QString &cause) {
    r.état = IssueRenommage::Échec;
    r.message = QStringLiteral("L'album « ") + versÉcran(ancien) + QStringLiteral(" » n'a pas pu être renommé « ") + versÉcran(nouveau) +
                QStringLiteral(" » : ") + cause + FinLigne + QStringLiteral("L'album et ses photos restent tels qu'ils étaient.");
    return r;
  };
  const QString fichierAncien = FichierAlbum(dossierAlbums, ancien);
  const QString fichierNouveau = dossierAlbums + versÉcran(nouveau) + QStringLiteral(".ALB");
  if (!QFile::rename(fichierAncien, fichierNouveau)) return échec(QStringLiteral("le fichier de l'album n'a pas pu être renommé."));

  const QString vieux = DossierPhotosAlbum(dossierAlbums, ancien);
  const QString neuf = dossierAlbums + versÉcran(nouveau) + QLatin1Char('/');
  // Noted before CréerDossier: NomOccupé lets an empty folder of the new name through, and undoing
  // must not remove a folder that was there already.
  const bool neufExistait = QFileInfo(neuf).isDir();
  QList<QPair<QString, QString>> déplacés;  // old path, new path
  auto défaire = [&] {
    // Undone in reverse order, and before the rmdir, which succeeds only on an empty folder.
    for (qsizetype i = déplacés.size() - 1; i >= 0; --i) QFile::rename(déplacés[i].second, déplacés[i].first);
    if (!neufExistait) QDir().rmdir(neuf);
    QFile::rename(fichierNouveau, fichierAncien);
  };
  if (!CréerDossier(neuf)) {
    défaire();
    return échec(QStringLiteral("le dossier de ses photos n'a pas pu être créé."));
  }
  // The names the records hold, found regardless of case.
  QList<QByteArray> noms;
  for (int p = LongueurEntêteAlbum; p + LongueurItem <= texteAlbum.size(); p += LongueurItem)
    if (const QByteArray n = NomPhotoItem(texteAlbum, p); !n.isEmpty()) noms << n;
  const QDir d(vieux);
  if (d.exists()) {
    // All the files move, including hidden ones and those no record names; sub-folders are not
    // listed and stay behind.
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
      QString cible = f;
      const QByteArray octets = depuisÉcran(f);
      for (const QByteArray &n : noms)
        if (mêmeClé(n, octets)) {
          cible = versÉcran(n);
          break;
        }
      // QFile::rename does not overwrite. If two files differing only by case match the same
      // record, the second finds its target taken and the whole renaming is undone.
      if (!QFile::rename(vieux + f, neuf + cible)) {
        défaire();
        return échec(QStringLiteral("la photo « ") + f + QStringLiteral(" » n'a pas pu être déplacée."));
      }
      // Added only after a successful move, so défaire touches nothing that did not move.
      déplacés.append({vieux + f, neuf + cible});
    }
    // When both paths lead to the same folder it must stay. Otherwise the old one goes if it is
    // empty; a refusal by rmdir is not an error.
    if (QFileInfo(vieux).canonicalFilePath() != QFileInfo(neuf).canonicalFilePath()) QDir().rmdir(vieux);
  }
  r.état = IssueRenommage::Renommé;
  return r;
}

// The text keeps its length throughout: blanks replace the slot and the records, so the offsets of
// the other items hold.
SuppressionSection SupprimerSection(QByteArray &texte, const QByteArray &nom) {
  SuppressionSection s;
  if (texte.size() < LongueurEntêteAlbum) return s;
  const QByteArray champ = LSet(nom, 30);
  int slot = -1;
  // In each slot the code comes first and the 30-byte name follows. Mid counts from 1, hence 2 +
  // for the name, while texte[...] below counts from 0. The comparison is exact, case included,
  // and the first match ends the loop.
  for (int i = 0; i < NombreSections && slot < 0; ++i)
    if (Mid(texte, 2 + LongueurCaseSection * i, 30) == champ) slot = i;
  if (slot < 0) return s;
  s.trouvée = true;
  // The code must be read before the slot is blanked, as it is the only link to the section's
  // items.
  const unsigned char code = static_cast<unsigned char>(texte[LongueurCaseSection * slot]);
  MidSet(texte, 1 + LongueurCaseSection * slot, Space(31));
  // Without a code no item can belong to the section, and searching for a blank one would pick
  // records that are in no section. The slot is cleared all the same and trouvée stays true.
  if (code == ' ') return s;
  for (int p = LongueurEntêteAlbum; p + LongueurItem <= texte.size(); p += LongueurItem) {
    if (LireFicheItem(texte, p).section != code) continue;
    // The name is taken out before the record that holds it is blanked.
    if (const QByteArray n = NomPhotoItem(texte, p); !n.isEmpty()) s.photos << n;
    MidSet(texte, p + 1, Space(LongueurItem));
  }
  return s;
}

void SupprimerPhotos(const QString &dossier, const QList<QByteArray> &photos) {
  // The folder and the name are simply joined, so dossier must end with a slash.
  for (const QByteArray &n : photos)
    if (nomDeBaseSûr(n)) QFile::remove(trouverFichier(dossier + versÉcran(n)));
}

IssueRenommageSection RenommerSection(QByteArray &texte, const QByteArray &ancien, const QByteArray &nouveau) {
  if (texte.size() < LongueurEntêteAlbum) return IssueRenommageSection::Absente;
  const QByteArray neuf = LSet(nouveau, 30);
  // The whole table is checked before anything is written. Existe therefore wins over Absente when
  // the new name is taken and the old one is missing.
  for (int i = 0; i < NombreSections; ++i)
    if (mêmeClé(Mid(texte, 2 + LongueurCaseSection * i, 30), neuf)) return IssueRenommageSection::Existe;
  const QByteArray vieux = LSet(ancien, 30);
  for (int i = 0; i < NombreSections; ++i)
    if (Mid(texte, 2 + LongueurCaseSection * i, 30) == vieux) {
      // Only the name field changes; the code stays, so the items remain attached to the section
      // without being touched.
      MidSet(texte, 2 + LongueurCaseSection * i, neuf);
      return IssueRenommageSection::Renommée;
    }
  return IssueRenommageSection::Absente;
}

// Like the texts that follow, it only composes a string. Names arrive as the album's bytes and
// need versÉcran to become displayable text.
QString QuestionCréerAlbum(const QByteArray &nom) {
  return QStringLiteral("L'album « ") + versÉcran(nom) + QStringLiteral(" » n'existe pas.") + FinLigne +
         QStringLiteral("Désirez-vous créer un album dont le nom sera « ") + versÉcran(nom) + QStringLiteral(" » ?");
}

QString MessageCréationOccupée(const QByteArray &nom) {
  return QStringLiteral("L'album « ") + versÉcran(nom) + QStringLiteral(" » ne peut pas être créé") + FinLigne +
         QStringLiteral("car un dossier de ce nom, qui n'est pas celui d'un album, se trouve déjà dans le dossier des "
                        "albums.") +
         FinLigne + FinLigne + QStringLiteral("Donnez un autre nom à l'album.");
}

QString MessageRenommageOccupé(const QByteArray &ancien, const QByteArray &nouveau) {
  return QStringLiteral("L'album «") + versÉcran(ancien) + QStringLiteral("» ne peut pas être renommé «") + versÉcran(nouveau) +
         QStringLiteral("»") + FinLigne +
         QStringLiteral("car un dossier de ce nom, qui n'est pas celui d'un album, se trouve déjà dans le dossier des "
                        "albums.");
}

QString QuestionSupprimerAlbum(const QByteArray &nom) {
  return QStringLiteral("Vous êtes sur le point de détruire TOUS les items de l'album « ") + versÉcran(nom) +
         QStringLiteral(" ».") + FinLigne + FinLigne + QStringLiteral("Désirez-vous supprimer cet album?");
}

QString MessageAlbumExiste(const QByteArray &ancien, const QByteArray &nouveau) {
  return QStringLiteral("L'album «") + versÉcran(ancien) + QStringLiteral("» ne peut pas être renommé «") + versÉcran(nouveau) +
         QStringLiteral("» car celui-ci existe déjà.");
}

QString QuestionCréerSection(const QByteArray &nom) {
  return QStringLiteral("La section « ") + versÉcran(nom) + QStringLiteral(" » n'existe pas.") + FinLigne +
         QStringLiteral("Désirez-vous créer cette nouvelle section?");
}

QString QuestionSupprimerSection(const QByteArray &nom) {
  return QStringLiteral("La suppression d'une section détruit tous les items appartenant à cette section.") + FinLigne +
         FinLigne + QStringLiteral("Désirez-vous supprimer la section ") + FinLigne + QStringLiteral("« ") + versÉcran(nom) +
         QStringLiteral(" » ?");
}

QString MessageSectionExiste(const QByteArray &ancien, const QByteArray &nouveau) {
  return QStringLiteral("La section «") + versÉcran(ancien) + QStringLiteral("» ne peut pas être renommée «") + versÉcran(nouveau) +
         QStringLiteral("» car celle-ci existe déjà.");
}

QString MessageToutesSectionsNonRenommée() {
  return QStringLiteral("La section «< Toutes les sections >» ne peut pas être renommée.");
}
