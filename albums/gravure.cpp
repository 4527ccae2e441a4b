/*
 * Fills, lists and empties the folder that serves as the source of a disc to burn.
 * PlacerSectionsGravure asks its questions, gathers the player's files, the chosen photos and a
 * reduced album in a work folder, then swaps them in; AlbumRéduit does the reduction and calls
 * back for each photo to copy. Every placed album also gets an .inf description.
 * LireContenuGravure builds the displayed list from those descriptions, NomEntréeGravure gets a
 * name back from a displayed line, and the last three functions delete entries.
 */
#include "albums/gravure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "albums/album.h"
#include "albums/arborescence.h"
#include "albums/vuealbum.h"
#include "catalogues/catalogue.h"
#include "core/conteneur.h"
#include "core/conventions.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/avis.h"
#include "platform/chemins.h"
#include "platform/recherchegroupee.h"
#include "platform/texte.h"

namespace {

// A number in the manner of BASIC's Print: no decimals, a blank where a minus sign would stand,
// and a trailing blank. 12 gives " 12 " and -3 gives "-3 ".
QByteArray imprimé(double n) {
  QByteArray t = QByteArray::number(n, 'f', 0);
  return (n < 0 ? t : ' ' + t) + ' ';
}
// The leading blank separates the number from the word before it, so the sentences that use it
// have no space of their own there.
QByteArray compte(int n) { return ' ' + QByteArray::number(n); }

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int arrondiPair(double v) { return static_cast<int>(std::nearbyint(v)); }

// The regular files under a folder (links and what they lead to left out),
// by path relative to it: the folder's own files first, then each sub-folder's.
void fichiersSous(const QString &dossier, const QString &préfixe, QList<EntréeFixe> &l) {
  const EntréesDossier e = EntréesDe(dossier);
  for (const QString &f : e.fichiers) l.append({dossier + f, préfixe + f});
  // The prefix grows with the path, so a file b in a sub-folder a is recorded as a/b. Links are
  // not followed, so a link back to a parent cannot make the recursion endless.
  for (const QString &s : e.dossiers) fichiersSous(dossier + s + QLatin1Char('/'), préfixe + s + QLatin1Char('/'), l);
}

}  // namespace

bool CopierFichierAlbum(const QString &source, const QString &cible) {
  // CopierFichierRégulier returns 0 on success and an error number otherwise, hence the
  // comparison.
  return CopierFichierRégulier(source, cible) == 0;
}

// Three lines: the section codes in quotes, the bytes, the number of photos. Codes AB, 1500 bytes
// and 3 photos give "AB", then " 1500 ", then " 3 ". LireContenuGravure gets its figures back from
// such files through LireInfoDisque.
QByteArray ContenuFicheGravure(const QByteArray &codes, double octets, int photos) {
  return '"' + codes + "\"\r\n" + imprimé(octets) + "\r\n" + imprimé(photos) + "\r\n";
}

QString dossierBundleLecteur() { return dossierLogiciel() + QStringLiteral("lecteur/"); }

// Lists what every disc carries whatever the album. Entries are added without checking that the
// source exists, so each user of the list has to test it.
QList<EntréeFixe> EntréesFixesGravure(const QString &dossierLogiciel, const QString &dossierBundle) {
  QList<EntréeFixe> l;
  for (const char *nom : {"defaut3", NomLecteur, NomLanceur, NomIcône}) {
    const QString source = trouverFichier(dossierLogiciel + QString::fromLatin1(nom));
    // The name on the disc is the spelling found on disk, which may differ by case from the
    // constant.
    l.append({source, QFileInfo(source).fileName()});
  }
  // fichiersSous joins folder and name directly, so the slash is needed. The empty prefix puts the
  // bundle's contents at the root of the disc, not in a folder of the bundle's name.
  if (!dossierBundle.isEmpty())
    fichiersSous(dossierBundle.endsWith(QLatin1Char('/')) ? dossierBundle : dossierBundle + QLatin1Char('/'), {}, l);
  return l;
}

double TailleFichiersLecteur(const QString &dossierLogiciel, const QString &dossierBundle) {
  double octets = 0;
  // Goes through the same list, with the same test for a regular file, as PlacerSectionsGravure,
  // so the size announced covers the files it would copy.
  for (const EntréeFixe &f : EntréesFixesGravure(dossierLogiciel, dossierBundle))
    if (NatureDe(f.source) == NatureEntrée::Fichier) octets += static_cast<double>(QFileInfo(f.source).size());
  return octets;
}

// Works on a copy of the same length: whatever is not kept is overwritten with blanks, never cut
// out, so the records keep their offsets. photos counts the successful copies, sansPhoto the
// chosen items that name no photo.
QByteArray AlbumRéduit(const QByteArray &texte, const QByteArray &codes,
                       const std::function<bool(const QByteArray &)> &copier, int &photos, int &sansPhoto,
                       const std::function<void(int)> &progrès) {
  QByteArray r = texte;
  photos = sansPhoto = 0;
  int montré = 0;
  const QByteArray blanc = Space(LongueurItem);
  for (int offset = LongueurEntêteAlbum; offset < r.size(); offset += LongueurItem) {
    // The last record may be cut short; the blanking is limited to what is left so that it does
    // not run past the end.
    const int longueur = std::min<int>(LongueurItem, static_cast<int>(r.size()) - offset);
    // The section code is byte 1799 of the record, counted from 1; offset counts from 0, so the
    // sum suits Mid. A blank code is trimmed to nothing, and the item then counts as not chosen.
    const QByteArray code = Trim(Mid(r, offset + 1799, 1));
    const bool choisi = !code.isEmpty() && codes.contains(code[0]);
    if (choisi && !ItemLibre(r, offset)) {
      const QByteArray photo = NomPhotoItem(r, offset);
      if (photo.isEmpty()) {
        ++sansPhoto;
        MidSet(r, offset + 1, longueur, blanc.left(longueur));
      } else if (copier(photo)) {
        ++photos;
      }
    } else {
      // Reached for items of other sections and for free records, whose leftover bytes thus do not
      // get onto the disc.
      MidSet(r, offset + 1, longueur, blanc.left(longueur));
    }
    // A cut-off last record can push the value above 100, which the min below holds back.
    const int avance = arrondiPair(double(offset + LongueurItem) / r.size() * 100);
    // A report is sent only when progress leads by more than 5, and each record adds at most 5 to
    // the value shown: 6 is reported as 5, then 11 as 10.
    if (avance - montré > 5) {
      montré = std::min(100, montré + 5);
      if (progrès) progrès(montré);
    }
  }
  // The section table is reduced like the items: a slot whose code was not chosen loses both code
  // and name, so the disc does not list sections it lacks.
  for (int s = 0; s < NombreSections; ++s) {
    const int p = 1 + LongueurCaseSection * s;
    // The text may be shorter than the table; without this stop, r[p - 1] would read beyond the
    // end.
    if (p > r.size()) break;
    const unsigned char c = static_cast<unsigned char>(r[p - 1]);
    if (c == ' ' || !codes.contains(static_cast<char>(c))) MidSet(r, p, LongueurCaseSection, Space(LongueurCaseSection));
  }
  return r;
}

QString MessageFinPlacement(int sansPhoto) {
  QString m;
  // The paragraph about left-out items appears only if there are some; the verb agrees, "n'a" for
  // 1 and "n'ont" from 2 on.
  if (sansPhoto > 0)
    m = QString::number(sansPhoto) + QStringLiteral(" des items n'") +
        (sansPhoto == 1 ? QStringLiteral("a") : QStringLiteral("ont")) +
        QStringLiteral(" pas été inclus dans le diaporama à graver") + FinLigne +
        QStringLiteral("parce qu'il ne contenait pas de photo.") + FinLigne + FinLigne;
  return m + QStringLiteral("Avant de graver votre disque, lisez les informations nécessaires") + FinLigne +
         QStringLiteral("en cliquant sur le bouton « Gérer les albums à graver ».");
}

QString MessageAucuneSectionGravure() {
  return QStringLiteral("Aucune section n'a été choisie.") + FinLigne + FinLigne +
         QStringLiteral("Cliquez sur une ou plusieurs sections.");
}
QString MessageMotsRechercheGravure() {
  return QStringLiteral(
             "Le logiciel ne tient pas compte des critères de recherche lors de la gravure d'un diaporama.") +
         FinLigne + FinLigne + QStringLiteral("Tous les items des sections choisies feront partie du diaporama.");
}
QString QuestionRemplacerGravure(const QByteArray &nomAlbum) {
  return QStringLiteral("Vous avez déjà placé des sections de l'album «") + versÉcran(nomAlbum) +
         QStringLiteral("» dans le dossier de gravure.") + FinLigne + FinLigne +
         QStringLiteral("Si vous continuez, ces sections seront effacées pour être remplacées par celles que vous "
                        "venez de choisir.") +
         FinLigne + FinLigne + QStringLiteral("Désirez-vous continuer ? ");
}
QString MessageSectionsSansItems() {
  return QStringLiteral("Les sections que vous avez choisies ne contiennent pas d'items.");
}
QString QuestionPlacerGravure(int items, const QByteArray &tailleCalculée, const QString &dossierAlbums) {
  // compte supplies the blank before the number: 1 gives "contiennent 1 item." and 3 gives
  // "contiennent 3 items."
  return QStringLiteral("Les sections que vous avez choisies contiennent") + versÉcran(compte(items)) +
         QStringLiteral(" item") + (items > 1 ? QStringLiteral("s") : QString()) + QStringLiteral(".") + FinLigne +
         QStringLiteral("Tout le contenu du dossier de gravure occupera ") + versÉcran(tailleCalculée) +
         QStringLiteral(" sur le disque.") + FinLigne + FinLigne +
         QStringLiteral("La source de votre disque est placée dans le dossier") + FinLigne + QStringLiteral("« ") +
         dossierAlbums + QStringLiteral("~DISQUE~ »") + FinLigne + FinLigne +
         QStringLiteral("Désirez-vous placer cet album dans ce dossier afin de pouvoir le graver ?") + FinLigne;
}
QString MessageAucunAlbumÀEnlever() {
  return QStringLiteral("Aucun album n'a été choisi.") + FinLigne + FinLigne +
         QStringLiteral("Cochez les albums que vous désirez retirer du dossier à graver.");
}
QString QuestionEnleverAlbums(int n) {
  return QStringLiteral("Désirez-vous enlever ") +
         (n == 1 ? QStringLiteral("l'album choisi") : QStringLiteral("les albums choisis")) +
         QStringLiteral(" du dossier à graver ?");
}
QString QuestionViderGravure() { return QStringLiteral("Désirez-vous vider complètement le dossier à graver ?"); }
// An erreur of 0 means no system reason is known, and the brackets are left out. The text promises
// that the burn folder is unchanged, so it may be shown only once everything has been put back.
QString MessageÉchecPlacement(const QByteArray &nomAlbum, const QString &cause, int erreur) {
  return QStringLiteral("Les sections de l'album « ") + versÉcran(nomAlbum) +
         QStringLiteral(" » n'ont pas été placées dans le dossier de gravure :") + FinLigne + cause +
         (erreur ? QStringLiteral(" (") + raisonErreur(erreur) + QStringLiteral(")") : QString()) + QStringLiteral(".") +
         FinLigne + FinLigne + QStringLiteral("Le dossier de gravure reste tel qu'il était.");
}

// Goes from checks and questions to copies in the work folder, and only then to the swap. A
// refusal or a failure before the swap leaves the existing entries of the burn folder as they are,
// and r.placé is set only once all are in place.
IssuePlacement PlacerSectionsGravure(const PlacementGravure &p) {
  IssuePlacement r;
  QByteArray codes;
  // Drops blanks and duplicates, so that a code given twice does not have its bytes added twice
  // below: "A AB" becomes "AB".
  for (char c : p.codes)
    if (c != ' ' && !codes.contains(c)) codes += c;
  if (codes.isEmpty()) {
    montrer(p.avis, {MessageAucuneSectionGravure(), vbExclamation});
    return r;
  }
  if (p.motsRecherche) {
    montrer(p.avis, {MessageMotsRechercheGravure(), vbExclamation});
    return r;
  }
  // A non-empty ligneGravure means the album is already placed. "No" is the default button, as
  // going on replaces the earlier choice.
  if (!p.ligneGravure.isEmpty() &&
      montrer(p.avis, {QuestionRemplacerGravure(p.nomAlbum), vbYesNo | vbExclamation | vbDefaultButton2}) != vbYes)
    return r;
  int items = 0;
  // Counts the chosen items that name a photo, whether or not its file exists; r.photos, counted
  // later, holds only the photos really copied. An offset at the very end of the text finds no
  // code and counts nothing.
  for (int offset = LongueurEntêteAlbum; offset <= p.texteAlbum.size(); offset += LongueurItem) {
    const QByteArray code = Trim(Mid(p.texteAlbum, offset + 1799, 1));
    if (!code.isEmpty() && codes.contains(code[0]) && !NomPhotoItem(p.texteAlbum, offset).isEmpty()) ++items;
  }
  if (items == 0) {
    montrer(p.avis, {MessageSectionsSansItems(), vbExclamation});
    return r;
  }
  if (montrer(p.avis, {QuestionPlacerGravure(items, TailleAlbum(p.tailleCalculée), p.dossierAlbums), vbYesNo}) != vbYes)
    return r;
  // The name and the folders are about to be joined into paths that get created and deleted; with
  // an empty folder they would be relative to the current directory.
  if (!nomDeBaseSûr(p.nomAlbum) || p.dossierGravure.isEmpty() || p.dossierAlbums.isEmpty()) return r;

  const QString dossierPhotos = p.dossierAlbums + versÉcran(p.nomAlbum) + QLatin1Char('/');
  const ComptesSections comptes = CompterPhotosSections(p.texteAlbum, dossierPhotos);
  for (char c : codes) {
    // The byte totals are indexed by code minus 44: "A", code 65, is entry 21. A code outside the
    // table adds nothing.
    const int i = static_cast<unsigned char>(c) - 44;
    if (i >= 0 && i < int(comptes.octets.size())) r.octets += comptes.octets[i];
  }
  // Called once all the questions are answered and before the burn folder is touched, so a refusal
  // does not trigger it.
  if (p.enregistrer) p.enregistrer();
  // Must be read before mkpath creates the folder, as a failure removes the burn folder only if
  // this call made it.
  const bool gravureNeuve = NatureDe(p.dossierGravure) == NatureEntrée::Absente;
  QDir().mkpath(p.dossierGravure);
  if (p.progrès) p.progrès(0);

  // Everything is made in a work folder beside the entries, then swapped in.
  const QString travail = p.dossierGravure + QStringLiteral(".placement-") + versÉcran(p.nomAlbum) + QLatin1Char('/');
  const QString neuf = travail + QStringLiteral("neuf/"), ancien = travail + QStringLiteral("ancien/");
  // Clears what an interrupted run may have left; old files still in neuf would otherwise be
  // swapped in with the new ones.
  SupprimerEntrée(travail);
  // The common way out of a failure: removes the work folder, and the burn folder if it is new,
  // calls fin, then shows the message. It returns a fresh result, so the bytes and counts gathered
  // so far in r do not reach the caller.
  auto échec = [&](const QString &cause, int erreur) {
    SupprimerEntrée(travail);
    if (gravureNeuve) QDir().rmdir(p.dossierGravure);
    if (p.fin) p.fin();
    montrer(p.avis, {MessageÉchecPlacement(p.nomAlbum, cause, erreur), vbExclamation});
    IssuePlacement vide;
    vide.octets = 0;
    return vide;
  };
  const QString nomPhotos = versÉcran(p.nomAlbum);
  // The photo folder is made even if no photo gets copied, so it is always among the entries
  // swapped in.
  if (!QDir().mkpath(neuf + nomPhotos) || !QDir().mkpath(ancien))
    return échec(QStringLiteral("le dossier de travail n'a pas pu être créé"), 0);

  for (const EntréeFixe &f : EntréesFixesGravure(p.dossierLogiciel, p.dossierBundle)) {
    // A fixed entry that is not there is skipped.
    if (f.nom.isEmpty() || NatureDe(f.source) != NatureEntrée::Fichier) continue;
    const QString cible = neuf + f.nom;
    CréerDossier(cible);
    if (const int e = CopierFichierRégulier(f.source, cible))
      return échec(QStringLiteral("le fichier « ") + f.nom + QStringLiteral(" » n'a pas pu être copié"), e);
    // The copy gets the permissions of its source, so a file that could be executed still can be
    // from the burn folder.
    QFile::setPermissions(cible, QFileInfo(f.source).permissions());
  }

  QString photoManquée;
  int erreurPhoto = 0;
  // The album's folder listed once: the copies go to another folder.
  const RechercheGroupée recherche;
  r.texteRéduit = AlbumRéduit(
      p.texteAlbum, codes,
      [&](const QByteArray &photo) {
        // AlbumRéduit has no way to stop midway, so after a first error the remaining copies are
        // skipped and that first error is the one reported.
        if (erreurPhoto) return false;
        const QString source = trouverFichier(dossierPhotos + versÉcran(photo));
        // A photo that is not there (or only a link) is skipped, its item kept.
        if (!nomDeBaseSûr(photo) || NatureDe(source) != NatureEntrée::Fichier) return false;
        // The copy takes the name written in the record, not the spelling found on disk: a record
        // "Photo.JPG" found as "photo.jpg" is copied as "Photo.JPG", and the album on the disc
        // matches its files exactly.
        erreurPhoto = CopierFichierRégulier(source, neuf + nomPhotos + QLatin1Char('/') + versÉcran(photo));
        if (erreurPhoto) photoManquée = versÉcran(photo);
        return erreurPhoto == 0;
      },
      r.photos, r.sansPhoto, p.progrès);
  // Checked only here, as AlbumRéduit returns a text even when a copy has failed.
  if (erreurPhoto)
    return échec(QStringLiteral("la photo « ") + photoManquée + QStringLiteral(" » n'a pas pu être copiée"), erreurPhoto);

  // The reduced album has its own buffer: the open album stays whole.
  const QString nomFichier = nomPhotos + QStringLiteral(".ALB"), nomFiche = nomPhotos + QStringLiteral(".inf");
  QByteArray écrit = r.texteRéduit;
  // Cleared so that a failure that sets no errno does not report the reason of some earlier call.
  errno = 0;
  if (EcrireFichierCompressé(écrit, neuf + nomFichier, neuf) != RésultatÉcriture::Écrit)
    return échec(QStringLiteral("le fichier « ") + nomFichier + QStringLiteral(" » n'a pas pu être écrit"), errno);
  // Must come before the description is written, since that file records the total: photos plus
  // album file. The player's files are not in it; LireContenuGravure adds them once for the whole
  // disc.
  r.octets += QFileInfo(neuf + nomFichier).size();
  errno = 0;
  if (!remplacerFichier(neuf + nomFiche, ContenuFicheGravure(codes, r.octets, r.photos)))
    return échec(QStringLiteral("le fichier « ") + nomFiche + QStringLiteral(" » n'a pas pu être écrit"), errno);

  // The swap: each entry of the burn folder set aside, the new one put in its place.
  Déplacements d;
  const EntréesDossier nouveaux = EntréesDe(neuf);
  // Only names present in neuf are touched, so the other albums already in the burn folder stay.
  for (const QStringList *l : {&nouveaux.dossiers, &nouveaux.fichiers})
    for (const QString &n : *l) {
      const QString cible = p.dossierGravure + n;
      // The existing entry is moved to ancien first, which frees its place; if that fails, the new
      // one is not moved.
      if ((NatureDe(cible) != NatureEntrée::Absente && !d.déplacer(cible, ancien + n)) || !d.déplacer(neuf + n, cible)) {
        // Must come before échec, which deletes the work folder and with it the old entries set
        // aside in ancien.
        d.défaire();
        return échec(QStringLiteral("« ") + n + QStringLiteral(" » n'a pas pu être mis en place"), errno);
      }
    }
  d.oublier();
  // From here the swap is final: the replaced entries in ancien go with the work folder.
  SupprimerEntrée(travail);
  r.placé = true;
  if (p.fin) p.fin();
  montrer(p.avis, {MessageFinPlacement(r.sansPhoto), vbExclamation});
  return r;
}

// Undoes the line built by LireContenuGravure, where two blanks and a bracket follow the name.
// Searching from the end keeps brackets within the name: in "Noël (1)  (...", the last one is at
// 10, so the first 8 characters remain. Without a bracket the result is empty.
QByteArray NomEntréeGravure(const QString &entrée) {
  const qsizetype p = entrée.lastIndexOf(QLatin1Char('('));
  return depuisÉcran(entrée.left(std::max<qsizetype>(0, p - 2)).trimmed());
}

// Adds the size of the player's files, given by the caller, to the sizes read from the
// descriptions, then composes the texts to display from the totals.
ContenuGravure LireContenuGravure(const QString &dossierAlbums, double tailleLecteur) {
  const QString dossierGravure = paramètres().DossierGravure;
  ContenuGravure c;
  c.taille = tailleLecteur;
  // An empty path would make QDir list the current directory, hence the empty list.
  const QStringList fichiers = dossierGravure.isEmpty() ? QStringList()
                                                        : QDir(dossierGravure).entryList(QDir::Files, QDir::Name);
  for (const QString &f : fichiers) {
    if (!f.trimmed().endsWith(QStringLiteral(".inf"))) continue;
    EntréeGravure e;
    QByteArray ligne;
    qint16 photos = 0;
    LireInfoDisque(f, ligne, e.octets, photos);
    e.photos = photos;
    c.taille += e.octets;
    // Cuts at the last ".inf", so an earlier one within the name is kept.
    e.nom = depuisÉcran(f.left(f.lastIndexOf(QStringLiteral(".inf"))));
    // NomEntréeGravure relies on this layout: changing the two blanks or the opening bracket means
    // changing it too.
    e.texte = versÉcran(e.nom) + QStringLiteral("  (") + versÉcran(TailleAlbum(e.octets)) + QStringLiteral(" ;") +
              versÉcran(compte(e.photos)) + (e.photos > 1 ? QStringLiteral(" items)") : QStringLiteral(" item)"));
    c.entrées << e;
  }
  // A stable sort keeps entries that compare equal in the name order of the directory listing.
  std::stable_sort(c.entrées.begin(), c.entrées.end(),
                   [](const EntréeGravure &a, const EntréeGravure &b) { return avantDansListe(a.nom, b.nom); });
  // The icon is one of the fixed files, so its presence shows that player files are there even
  // with no album left. "0 Meg" is displayed only when both are missing; otherwise the player's
  // size counts.
  const bool icône = !dossierGravure.isEmpty() &&
                     QFileInfo(trouverFichier(dossierGravure + QString::fromLatin1(NomIcône))).isFile();
  c.texteTaille = c.entrées.isEmpty() && !icône ? QStringLiteral("0 Meg") : versÉcran(TailleAlbum(c.taille));
  c.instruction = QStringLiteral("Les sections des albums à graver sont conservées dans le dossier") + FinLigne +
                  QStringLiteral("« ") + dossierAlbums + QStringLiteral("~DISQUE~ ».") + FinLigne + FinLigne +
                  QStringLiteral("Le contenu de ce dossier occupera ") + c.texteTaille +
                  QStringLiteral(" sur un disque.") + FinLigne +
                  QStringLiteral("Pour retirer des albums, placez un crochet à leur gauche et cliquez sur le "
                                 "bouton «Enlever les albums choisis».");
  // The files and folders really there: the player's files as the bundle
  // made them (its plugins in a folder), two files and a folder per album.
  const int nf = static_cast<int>(fichiers.size());
  // Hidden folders are not listed without QDir::Hidden, so on Unix-like systems a work folder,
  // whose name begins with a dot, is not counted.
  const int n = dossierGravure.isEmpty()
                    ? 0
                    : static_cast<int>(QDir(dossierGravure).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
  const QString s = n > 1 ? QStringLiteral("s") : QString();
  // Gives "le dossier contenu" for 0 or 1, and "les 3 dossiers contenus" for 3.
  const QString d = n <= 1 ? QStringLiteral("le") : QStringLiteral("les ") + QString::number(n);
  c.consignes =
      QStringLiteral("Pour graver votre disque, utilisez votre logiciel de gravure (Easy CD Creator, Nero ou un "
                     "autre logiciel).  Choisissez le menu « compiler un nouveau CD de données » ou « un DVD de "
                     "données ».") +
      FinLigne + FinLigne + QStringLiteral("Placez dans la zone d'enregistrement, les ") + QString::number(nf) +
      QStringLiteral(" fichiers et ") + d + QStringLiteral(" dossier") + s + QStringLiteral(" contenu") + s +
      QStringLiteral(" dans") + FinLigne + QStringLiteral("« ") + dossierAlbums + QStringLiteral("~DISQUE~ ».") +
      FinLigne + FinLigne +
      QStringLiteral("Pour démarrer le diaporama, ouvrez le disque et lancez le fichier « Diapo.sh » (ou, s'il ne "
                     "démarre pas, la commande « sh Diapo.sh » dans le dossier du disque). Il ne sera pas "
                     "nécessaire de copier son contenu sur le disque rigide. Ce disque pourra aussi servir de copie "
                     "de sécurité. En cliquant sur le bouton « Importer des albums », les albums du disque pourront "
                     "être copiés sur votre ordinateur.");
  return c;
}

// Removes the three entries an album has in the burn folder: photo folder, album file and
// description. The spelling must be exact, as no lookup is done here.
void EnleverAlbumGravure(const QString &dossierGravure, const QByteArray &nom) {
  if (dossierGravure.isEmpty() || !nomDeBaseSûr(nom)) return;
  const QString base = dossierGravure + versÉcran(nom);
  SupprimerEntrée(base);
  SupprimerEntrée(base + QStringLiteral(".ALB"));
  SupprimerEntrée(base + QStringLiteral(".inf"));
}

void EnleverAncienNomGravure(const QString &dossierGravure, const QByteArray &ancien) {
  if (dossierGravure.isEmpty() || !nomDeBaseSûr(ancien)) return;
  // The descriptions the placement wrote: regular files, the burn folder not a link.
  for (const QString &f : EntréesDe(dossierGravure).fichiers) {
    if (!f.endsWith(QStringLiteral(".inf"))) continue;
    // The 4 is the length of ".inf".
    const QString base = f.left(f.size() - 4);
    // The comparison ignores case, but the deletion uses the spelling found on disk, which is what
    // EnleverAlbumGravure needs.
    if (représentable(base) && mêmeClé(depuisÉcran(base), ancien)) EnleverAlbumGravure(dossierGravure, depuisÉcran(base));
  }
}

// Removes the folder as well as its contents; PlacerSectionsGravure creates it again at the next
// placement.
void ViderDossierGravure(const QString &dossierGravure) {
  if (dossierGravure.isEmpty()) return;
  // The burn folder itself a link: the link goes, not what it leads to.
  SupprimerEntrée(dossierGravure);
}
