/*
 * Finds albums on the mounted roots it is given, lets the user settle name conflicts, and copies
 * the chosen albums with their photos into the albums' folder. ChercherAlbumsDisque yields the
 * root and disc names that ImporterAlbums works from; for each name ChoisirNomImport settles the
 * local name before anything is copied. Each album is first built in a work folder, then moved
 * into place through a Déplacements that can undo its moves. The marker functions stand apart and
 * share a single file in the temp folder. The remaining functions build the French texts that the
 * dialogues show.
 */
#include "albums/importdisque.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "albums/album.h"
#include "albums/arborescence.h"
#include "albums/gestionalbums.h"
#include "albums/gravure.h"
#include "core/conteneur.h"
#include "core/conventions.h"
#include "platform/avis.h"
#include "platform/chemins.h"
#include "platform/texte.h"

QString CheminMarqueurAlbum() { return dossierTemp() + QStringLiteral("AlbumOuvert"); }

// Returns true only when the whole text was written and the close succeeded; on a false return a
// partial or empty marker may be left behind.
bool ÉcrireMarqueurAlbum() {
  const QByteArray chemin = QFile::encodeName(CheminMarqueurAlbum());
  // A link put in its place is removed, never followed.
  if (QFileInfo(CheminMarqueurAlbum()).isSymLink()) ::unlink(chemin.constData());
  // O_NOFOLLOW makes the open fail if a link reappears after the unlink above, so no other file
  // gets truncated. Mode 0600 keeps a newly created marker to its owner.
  const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // "Fermez", then who waits: a marker left by a program since gone is ignored.
  const QByteArray lignes = "Fermez\r\n" + QByteArray::number(numéroProcessus()) + "\r\n" +
                            nomProcessus(numéroProcessus()) + "\r\n";
  const bool bon = ::write(fd, lignes.constData(), static_cast<size_t>(lignes.size())) == lignes.size();
  // The close stands first so that it runs even after a short write.
  return ::close(fd) == 0 && bon;
}

// Leans towards true: a marker that cannot be opened, read or parsed counts as active. The answer
// is false only when there is no marker, or when a complete one names a process that does not now
// bear the recorded name.
bool MarqueurAlbumActif() {
  if (!MarqueurAlbumPrésent()) return false;
  const int fd = ::open(QFile::encodeName(CheminMarqueurAlbum()).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return true;
  char tampon[256];
  const ssize_t n = ::read(fd, tampon, sizeof tampon);
  ::close(fd);
  // "Fermez\r\n412\r\nDiapo\r\n" splits into four pieces, the last one empty; trimming removes the
  // "\r", which leaves 412 and "Diapo". A failed read gives one empty piece, hence fewer than
  // three lines.
  const QList<QByteArray> lignes = QByteArray(tampon, n > 0 ? static_cast<qsizetype>(n) : 0).split('\n');
  bool nombre = false;
  const qint64 numéro = lignes.size() >= 3 ? lignes[1].trimmed().toLongLong(&nombre) : 0;
  const QByteArray nom = lignes.size() >= 3 ? lignes[2].trimmed() : QByteArray();
  // The line "Fermez" alone: who wrote it is not known, it counts.
  if (!nombre || numéro <= 0 || nom.isEmpty()) return true;
  // The system can give a process number to another program once its owner has ended, so the
  // number alone would not prove that the writer still runs.
  return nomProcessus(numéro) == nom;
}

// unlink removes a link itself, not its target. The result is ignored, so calling this without a
// marker does no harm.
void SupprimerMarqueurAlbum() { ::unlink(QFile::encodeName(CheminMarqueurAlbum()).constData()); }

// exists() follows links and is false for a dangling one; the isSymLink() test makes such a link
// count as present too.
bool MarqueurAlbumPrésent() {
  const QFileInfo f(CheminMarqueurAlbum());
  return f.exists() || f.isSymLink();
}

namespace {
// The length test refuses a file called just ".ALB", which would give an album without a name.
bool nomDAlbum(const QString &f) {
  const QString haut = f.trimmed().toUpper();
  return haut.size() > 4 && haut.endsWith(QStringLiteral(".ALB"));
}
}  // namespace

// Roots are tried in the order given and the search stops at the first one with a usable album.
// The link count belongs to that root alone: links seen on roots passed over are dropped with
// them.
AlbumsDisque ChercherAlbumsDisque(const QStringList &racines) {
  AlbumsDisque r;
  for (QString racine : racines) {
    if (!racine.endsWith(QLatin1Char('/'))) racine += QLatin1Char('/');
    QList<QByteArray> albums;
    const EntréesDossier e = EntréesDe(racine);
    int liens = 0;
    for (const QString &f : e.liens)
      if (nomDAlbum(f)) ++liens;
    for (const QString &f : e.fichiers) {
      if (!nomDAlbum(f)) continue;
      QByteArray premier;
      // Only one byte is asked for, so large albums cost nothing here. The size test must come
      // before premier[0], since an empty file gives no byte to look at.
      if (lireOctetsFichier(racine + f, premier, 1) != 0 || premier.size() != 1 || premier[0] != 22) continue;
      // The name is kept as bytes and turned back into text later to find the file again, so a
      // name that the bytes cannot hold is left out.
      if (!représentable(f)) continue;
      albums << depuisÉcran(f.left(f.size() - 4));
    }
    if (!albums.isEmpty()) {
      r.racine = racine;
      r.albums = albums;
      r.liens = liens;
      return r;
    }
  }
  return r;
}

// The second Trim is needed because the cut can fall just after a blank: 29 letters, a blank and
// another word are cut to 30 characters ending in that blank, and 29 remain.
QByteArray NomAlbumImporté(const QByteArray &nomDisque) {
  QByteArray n = Left(Trim(FiltrerNomAlbum(Trim(nomDisque))), 30);
  n = Trim(n);
  return NomAlbumAcceptable(n) ? n : QByteArray();
}

QString TexteImportDébut() {
  return QStringLiteral("Ce module permet d'importer des albums qui ont été créés avec Foyalis.") + FinLigne +
         QStringLiteral("Pour ajouter ces albums, placez le CD ou le DVD qui les contient dans un lecteur et "
                        "cliquez sur le bouton « Continuer ».");
}
QString MessageAucunAlbumDisque() {
  return QStringLiteral("Aucun album n'a été trouvé sur le disque que vous avez placé dans le lecteur.") + FinLigne +
         FinLigne + QStringLiteral("Placez un autre disque ou cliquez sur le bouton « Annuler ».");
}
QString TexteChoixAlbumsDisque() {
  return QStringLiteral("Choisissez les albums que vous désirez copier sur votre disque rigide.") + FinLigne +
         QStringLiteral("Pour ajouter des albums, placez un crochet à leur gauche et cliquez sur le bouton « "
                        "Copier les albums choisis ».");
}
QString MessageAucunAlbumImport() {
  return QStringLiteral("Aucun album n'a été choisi.") + FinLigne + FinLigne +
         QStringLiteral("Cliquez sur le nom des albums à copier ou sur le bouton « Annuler ».");
}
// The three choices described must match the Yes, No and Cancel branches of ChoisirNomImport.
QString QuestionConflitImport(const QByteArray &nom) {
  return QStringLiteral("Vous possédez déjà un album dont le nom est : ") + FinLigne + QStringLiteral("« ") +
         versÉcran(nom) + QStringLiteral(" ».") + FinLigne + FinLigne +
         QStringLiteral("Voici les choix qui s'offrent à vous :") + FinLigne +
         QStringLiteral("- remplacer votre album par le nouveau (Cliquez sur « Oui »),") + FinLigne +
         QStringLiteral("- renommer le nouvel album, (Cliquez sur « Non »)") + FinLigne +
         QStringLiteral("- annuler la copie de ce nouvel album (Cliquez sur « Annuler »).") + FinLigne + FinLigne +
         QStringLiteral("Désirez-vous remplacer l'album existant par celui sur le disque ? ");
}
QString InviteRenommerImport(const QByteArray &nom) {
  return QStringLiteral("L'album à copier se nomme") + FinLigne + QStringLiteral("« ") + versÉcran(nom) +
         QStringLiteral(" ».") + FinLigne + QStringLiteral("Écrire le nom que vous désirez lui donner.");
}
QString MessageNomImportPris(const QByteArray &nom) {
  return QStringLiteral("L'album ne peut pas s'appeler") + FinLigne + QStringLiteral("«") + versÉcran(nom) +
         QStringLiteral(" »") + FinLigne + QStringLiteral("car un album porte déjà ce nom.");
}

QString MessageImportAnnulé(const QByteArray &nom) {
  return QStringLiteral("L'album « ") + versÉcran(nom) + QStringLiteral(" »") + FinLigne + QStringLiteral("ne sera pas copié.");
}
QString MessageNomImportOccupé(const QByteArray &nom) {
  return QStringLiteral("L'album ne peut pas s'appeler") + FinLigne + QStringLiteral("« ") + versÉcran(nom) +
         QStringLiteral(" »") + FinLigne +
         QStringLiteral("car un dossier de ce nom, qui n'est pas celui d'un album, se trouve déjà dans le dossier des "
                        "albums.") +
         FinLigne + FinLigne + QStringLiteral("Donnez-lui un autre nom.");
}
QString MessageAlbumDisqueEndommagé(const QByteArray &nom) {
  return QStringLiteral("L'album « ") + versÉcran(nom) + QStringLiteral(" » du disque est endommagé et ne peut pas être importé.");
}
// An erreur of 0 leaves out the bracketed system reason, for causes that have none. remplacé
// selects the closing sentence: the user's album is unchanged, or nothing was added.
QString MessageÉchecImport(const QByteArray &nom, bool remplacé, const QString &cause, int erreur) {
  return QStringLiteral("L'album « ") + versÉcran(nom) + QStringLiteral(" » n'a pas été copié : ") + cause +
         (erreur ? QStringLiteral(" (") + raisonErreur(erreur) + QStringLiteral(")") : QString()) + QStringLiteral(".") +
         FinLigne + FinLigne +
         (remplacé ? QStringLiteral("Votre album « ") + versÉcran(nom) + QStringLiteral(" » reste tel qu'il était.")
                   : QStringLiteral("Rien n'a été ajouté au dossier des albums."));
}
QString MessageLiensIgnorés(int liens) {
  return (liens == 1 ? QStringLiteral("Un lien symbolique du disque a été ignoré")
                     : QString::number(liens) + QStringLiteral(" liens symboliques du disque ont été ignorés")) +
         QStringLiteral(" : seuls les fichiers du disque sont copiés.");
}

// Loops until a free name, an agreed replacement or a cancellation. t keeps the name derived from
// the disc throughout: a refused answer does not replace it, so each new turn starts again from
// the disc's name and its question.
NomImport ChoisirNomImport(const QByteArray &nomDisque, const QString &dossierAlbums, const Dialogue &dialogue) {
  QByteArray t = NomAlbumImporté(nomDisque);
  // Used only in messages when the filter leaves nothing of the disc's name, so that the user
  // still sees which album is meant.
  const QByteArray proposé = t.isEmpty() ? Trim(nomDisque) : t;
  for (;;) {
    // Whether the question was asked: an empty rename answer brings it back.
    bool question = false;
    if (!t.isEmpty()) {
      // Tested before AlbumExiste so that replacement is never offered for a folder that belongs
      // to something else.
      if (NomOccupé(dossierAlbums, t)) {
        montrer(dialogue.montrer, {MessageNomImportOccupé(t), vbExclamation});
      } else if (!AlbumExiste(dossierAlbums, t)) {
        return {t, false};
      } else {
        // The second button, No, is the default: pressing Enter leads to renaming, not to
        // replacing the user's album.
        const int r = montrer(dialogue.montrer, {QuestionConflitImport(t), vbYesNoCancel | vbDefaultButton2});
        if (r == vbYes) return {t, true};
        // Anything other than Yes or No counts as a cancellation.
        if (r != vbNo) {
          montrer(dialogue.montrer, {MessageImportAnnulé(t), vbExclamation});
          return {};
        }
        question = true;
      }
    }
    // A disc name that leaves nothing here gets the rename box alone; an
    // empty answer to it gives up that album (there is no question to come back to).
    const QString réponse =
        demander(dialogue.demander, {InviteRenommerImport(t.isEmpty() ? proposé : t),
                                     QStringLiteral("Renommer un nouvel album"), versÉcran(t.isEmpty() ? QByteArray() : t),
                                     2500, 1500});
    // Here the cut to 30 comes before the filter, unlike in NomAlbumImporté, so refused characters
    // use up part of the 30.
    const QByteArray nom = Trim(FiltrerNomAlbum(Left(Trim(depuisÉcran(réponse)), 30)));
    if (nom.isEmpty() || !NomAlbumAcceptable(nom)) {
      if (question) continue;
      montrer(dialogue.montrer, {MessageImportAnnulé(t.isEmpty() ? proposé : t), vbExclamation});
      return {};
    }
    // Replacement is not offered for a typed name; it can only be agreed to for the name that
    // comes from the disc.
    if (AlbumExiste(dossierAlbums, nom)) {
      montrer(dialogue.montrer, {MessageNomImportPris(nom), vbExclamation});
      continue;
    }
    if (NomOccupé(dossierAlbums, nom)) {
      montrer(dialogue.montrer, {MessageNomImportOccupé(nom), vbExclamation});
      continue;
    }
    return {nom, false};
  }
}

namespace {

// One album copied from the disc into the work folder, then put in place.
struct Copie {
  QString cause;  // what failed, "" when nothing did
  // The system error code behind cause; stays 0 when the cause is not a system call's failure,
  // such as a name clash.
  int erreur = 0;
};

// The photos an album's records name (its text read as an album).
QList<QByteArray> photosDe(const QString &fichier) {
  QList<QByteArray> noms;
  QByteArray texte;
  if (LireFichierAlbum(texte, fichier) != ÉtatLecture::Lu) return noms;
  // The bound requires a whole record, so a cut-off last one is ignored. Names that are not plain
  // file names are dropped, since the caller uses this list to choose files to remove.
  for (int p = LongueurEntêteAlbum; p + LongueurItem <= texte.size(); p += LongueurItem)
    if (const QByteArray n = NomPhotoItem(texte, p); !n.isEmpty() && nomDeBaseSûr(n)) noms << n;
  return noms;
}

bool nomDansListe(const QString &f, const QList<QByteArray> &noms) {
  const QByteArray octets = depuisÉcran(f);
  for (const QByteArray &n : noms)
    if (mêmeClé(n, octets)) return true;
  return false;
}

}  // namespace

// One album's failure or cancellation does not stop the others. The list returned holds the names
// given here, which may differ from those on the disc.
QList<QByteArray> ImporterAlbums(const AlbumsDisque &disque, const QList<QByteArray> &choisis,
                                 const QString &dossierAlbums, const Dialogue &dialogue,
                                 const std::function<void(const QString &)> &progrès) {
  QList<QByteArray> importés;
  if (disque.racine.isEmpty() || dossierAlbums.isEmpty()) return importés;
  int liens = disque.liens;
  for (const QByteArray &n : choisis) {
    // Asked just before each copy, not for all albums beforehand, so an album placed earlier in
    // this loop counts as existing when a later one wants the same name.
    const NomImport t = ChoisirNomImport(n, dossierAlbums, dialogue);
    // ChoisirNomImport has already told the user.
    if (t.nom.isEmpty()) continue;
    if (progrès) progrès(QStringLiteral("Copie en cours de l'album") + FinLigne + QStringLiteral("« ") + versÉcran(t.nom) +
                         QStringLiteral(" »"));
    const QString source = trouverFichier(disque.racine + versÉcran(n) + QStringLiteral(".ALB"));
    if (NatureDe(source) == NatureEntrée::Lien) {
      ++liens;
      continue;
    }
    // Read whole as the player reads it: a damaged album is not imported.
    {
      QByteArray texte;
      if (LireFichierAlbum(texte, source) != ÉtatLecture::Lu) {
        montrer(dialogue.montrer, {MessageAlbumDisqueEndommagé(n), vbExclamation});
        continue;
      }
    }

    // The copy, whole, in a work folder of the albums' folder.
    const QString travail = dossierAlbums + QStringLiteral(".import-") + versÉcran(t.nom) + QLatin1Char('/');
    const QString neuf = travail + QStringLiteral("photos/"), ancien = travail + QStringLiteral("ancien/");
    const QString fichierNeuf = travail + QStringLiteral("album");
    // Clears what an interrupted import of the same name may have left, so that old files do not
    // mix with the new ones.
    SupprimerEntrée(travail);
    Copie c;
    QStringList photos;
    if (!QDir().mkpath(neuf) || !QDir().mkpath(ancien)) c.cause = QStringLiteral("le dossier de travail n'a pas pu être créé");
    // The assignment inside the condition is meant: the code is stored for the message, and a
    // value other than 0 means failure.
    if (c.cause.isEmpty() && (c.erreur = CopierFichierRégulier(source, fichierNeuf)))
      c.cause = QStringLiteral("son fichier n'a pas pu être copié");
    // The disc's photo folder is read only under a name that stays inside the root.
    const QString dossierDisque = nomDeBaseSûr(n) ? trouverFichier(disque.racine + versÉcran(n)) : QString();
    if (c.cause.isEmpty() && !dossierDisque.isEmpty()) {
      if (NatureDe(dossierDisque) == NatureEntrée::Lien) ++liens;
      const EntréesDossier e = EntréesDe(dossierDisque);
      for (const QString &f : e.liens)
        if (f.size() >= 4 && f[f.size() - 4] == QLatin1Char('.')) ++liens;
      for (const QString &f : e.fichiers) {
        // Keeps names with a dot fourth from the end, that is, a three-character extension:
        // "a.jpg" passes (dot at index 1 of 5 characters), "a.jpeg" does not (index 2 is "j").
        if (f.size() < 4 || f[f.size() - 4] != QLatin1Char('.')) continue;
        if ((c.erreur = CopierFichierRégulier(dossierDisque + QLatin1Char('/') + f, neuf + f))) {
          c.cause = QStringLiteral("la photo « ") + f + QStringLiteral(" » n'a pas pu être copiée");
          break;
        }
        photos << f;
      }
    }

    // In place: the old album's own photos and file set aside, the new ones moved in.
    const QString fichier = FichierAlbum(dossierAlbums, t.nom);
    // The names below are appended directly, so this path has to end with "/".
    const QString dossier = DossierPhotosAlbum(dossierAlbums, t.nom);
    Déplacements d;
    if (c.cause.isEmpty()) {
      const bool ancienAlbum = t.remplacer && NatureDe(fichier) != NatureEntrée::Absente;
      // Must be read before the moves below, which take the old album file away.
      const QList<QByteArray> vieilles = ancienAlbum ? photosDe(fichier) : QList<QByteArray>();
      const EntréesDossier présents = EntréesDe(dossier);
      QStringList déjàLà = présents.fichiers + présents.liens + présents.autres + présents.dossiers;
      // A file of the folder that is no photo of the old album stays; a new photo may not take its name.
      for (const QString &f : photos)
        for (const QString &x : déjàLà)
          if (c.cause.isEmpty() && x.compare(f, Qt::CaseInsensitive) == 0 && !nomDansListe(x, vieilles))
            c.cause = QStringLiteral("le dossier de ses photos contient déjà un fichier « ") + x +
                      QStringLiteral(" » qui n'est pas une photo de l'album");
      // Noted before mkpath, so that a failure removes the folder only if it was not there before.
      const bool dossierNeuf = NatureDe(dossier) == NatureEntrée::Absente;
      if (c.cause.isEmpty() && dossierNeuf && !QDir().mkpath(dossier))
        c.cause = QStringLiteral("le dossier de ses photos n'a pas pu être créé");
      // Does nothing once a cause is set, so the first failure stops the whole sequence without a
      // test at each call. errno is read straight after the failed move, before another call can
      // change it.
      auto déplacer = [&](const QString &de, const QString &vers, const QString &cause) {
        if (!c.cause.isEmpty() || d.déplacer(de, vers)) return;
        c.erreur = errno;
        c.cause = cause;
      };
      // The order matters: old photos and the old file leave first to free their names, then the
      // new photos arrive, and the album file comes last, once the photos it names are in place.
      for (const QString &x : présents.fichiers + présents.liens)
        if (nomDansListe(x, vieilles))
          déplacer(dossier + x, ancien + x, QStringLiteral("l'ancienne photo « ") + x + QStringLiteral(" » n'a pas pu être retirée"));
      if (ancienAlbum)
        déplacer(fichier, travail + QStringLiteral("ancien.ALB"), QStringLiteral("l'ancien fichier de l'album n'a pas pu être retiré"));
      for (const QString &f : photos)
        déplacer(neuf + f, dossier + f, QStringLiteral("la photo « ") + f + QStringLiteral(" » n'a pas pu être mise en place"));
      déplacer(fichierNeuf, fichier, QStringLiteral("son fichier n'a pas pu être mis en place"));
      if (!c.cause.isEmpty()) {
        // Has to run before the work folder is deleted, as the old album's files are inside it,
        // and before rmdir, which removes only an empty folder.
        d.défaire();
        if (dossierNeuf) QDir().rmdir(dossier);
      }
    }
    // After a success this is what finally deletes the replaced album's file and photos, which
    // were only set aside until now.
    SupprimerEntrée(travail);
    if (!c.cause.isEmpty()) {
      montrer(dialogue.montrer, {MessageÉchecImport(t.nom, t.remplacer, c.cause, c.erreur), vbExclamation});
      continue;
    }
    importés << t.nom;
  }
  // Told once for the whole run, adding the links met while copying to those counted during the
  // search.
  if (liens > 0) montrer(dialogue.montrer, {MessageLiensIgnorés(liens), vbExclamation});
  return importés;
}
