#include "albums/importdisque.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include "albums/album.h"
#include "albums/gestionalbums.h"
#include "albums/gravure.h"
#include "core/conventions.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"

namespace {
QString o(const QByteArray &t) { return versÉcran(t); }
}  // namespace

QString CheminMarqueurAlbum() { return dossierTemp() + QStringLiteral("AlbumOuvert"); }

bool ÉcrireMarqueurAlbum() {
  const QByteArray chemin = QFile::encodeName(CheminMarqueurAlbum());
  // A link put in its place is removed, never followed.
  if (QFileInfo(CheminMarqueurAlbum()).isSymLink()) ::unlink(chemin.constData());
  const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  static const char ligne[] = "Fermez\r\n";
  const bool bon = ::write(fd, ligne, sizeof ligne - 1) == static_cast<ssize_t>(sizeof ligne - 1);
  return ::close(fd) == 0 && bon;
}

void SupprimerMarqueurAlbum() { ::unlink(QFile::encodeName(CheminMarqueurAlbum()).constData()); }

bool MarqueurAlbumPrésent() {
  const QFileInfo f(CheminMarqueurAlbum());
  return f.exists() || f.isSymLink();
}

AlbumsDisque ChercherAlbumsDisque(const QStringList &racines) {
  AlbumsDisque r;
  for (QString racine : racines) {
    if (!racine.endsWith(QLatin1Char('/'))) racine += QLatin1Char('/');
    QList<QByteArray> albums;
    for (const QString &f : QDir(racine).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
      const QString haut = f.trimmed().toUpper();
      if (haut.size() <= 4 || !haut.endsWith(QStringLiteral(".ALB"))) continue;
      QFile fichier(racine + f);
      char premier = 0;
      if (!fichier.open(QIODevice::ReadOnly) || fichier.read(&premier, 1) != 1 || premier != 22) continue;
      if (!représentable(f)) continue;
      albums << depuisÉcran(f.left(f.size() - 4));
    }
    if (!albums.isEmpty()) {
      r.racine = racine;
      r.albums = albums;
      return r;
    }
  }
  return r;
}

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
QString QuestionConflitImport(const QByteArray &nom) {
  return QStringLiteral("Vous possédez déjà un album dont le nom est : ") + FinLigne + QStringLiteral("« ") +
         o(nom) + QStringLiteral(" ».") + FinLigne + FinLigne +
         QStringLiteral("Voici les choix qui s'offrent à vous :") + FinLigne +
         QStringLiteral("- remplacer votre album par le nouveau (Cliquez sur « Oui »),") + FinLigne +
         QStringLiteral("- renommer le nouvel album, (Cliquez sur « Non »)") + FinLigne +
         QStringLiteral("- annuler la copie de ce nouvel album (Cliquez sur « Annuler »).") + FinLigne + FinLigne +
         QStringLiteral("Désirez-vous remplacer l'album existant par celui sur le disque ? ");
}
QString InviteRenommerImport(const QByteArray &nom) {
  return QStringLiteral("L'album à copier se nomme") + FinLigne + QStringLiteral("« ") + o(nom) +
         QStringLiteral(" ».") + FinLigne + QStringLiteral("Écrire le nom que vous désirez lui donner.");
}
QString MessageNomImportPris(const QByteArray &nom) {
  return QStringLiteral("L'album ne peut pas s'appeler") + FinLigne + QStringLiteral("«") + o(nom) +
         QStringLiteral(" »") + FinLigne + QStringLiteral("car un album porte déjà ce nom.");
}

NomImport ChoisirNomImport(const QByteArray &nomDisque, const QString &dossierAlbums) {
  QByteArray t = NomAlbumImporté(nomDisque);
  const QByteArray proposé = t.isEmpty() ? Trim(nomDisque) : t;
  for (;;) {
    if (!t.isEmpty()) {
      if (!AlbumExiste(dossierAlbums, t)) return {t, false};
      const int r = MsgBox(QuestionConflitImport(t), vbYesNoCancel | vbDefaultButton2);
      if (r == vbYes) return {t, true};
      if (r != vbNo) return {};
    }
    // A disc name that leaves nothing here gets the rename box alone; an
    // empty answer to it gives up that album (there is no question to come back to).
    const QString réponse = InputBox(InviteRenommerImport(t.isEmpty() ? proposé : t),
                                     QStringLiteral("Renommer un nouvel album"), o(t.isEmpty() ? QByteArray() : t),
                                     2500, 1500);
    const QByteArray nom = Trim(FiltrerNomAlbum(Left(Trim(depuisÉcran(réponse)), 30)));
    if (nom.isEmpty() || !NomAlbumAcceptable(nom)) {
      if (t.isEmpty()) return {};
      continue;
    }
    if (AlbumExiste(dossierAlbums, nom)) {
      MsgBox(MessageNomImportPris(nom), vbExclamation);
      continue;
    }
    return {nom, false};
  }
}

QList<QByteArray> ImporterAlbums(const AlbumsDisque &disque, const QList<QByteArray> &choisis,
                                 const QString &dossierAlbums, const std::function<void(const QString &)> &progrès) {
  QList<QByteArray> importés;
  if (disque.racine.isEmpty() || dossierAlbums.isEmpty()) return importés;
  for (const QByteArray &n : choisis) {
    const NomImport t = ChoisirNomImport(n, dossierAlbums);
    if (t.nom.isEmpty()) continue;
    if (progrès) progrès(QStringLiteral("Copie en cours de l'album") + FinLigne + QStringLiteral("« ") + o(t.nom) +
                         QStringLiteral(" »"));
    const QString source = trouverFichier(disque.racine + o(n) + QStringLiteral(".ALB"));
    if (!CopierFichierAlbum(source, FichierAlbum(dossierAlbums, t.nom))) continue;
    importés << t.nom;
    const QString cible = DossierPhotosAlbum(dossierAlbums, t.nom);
    CréerDossierAlbum(dossierAlbums, t.nom);
    QDir dc(cible);
    for (const QString &f : dc.entryList(QDir::Files | QDir::Hidden | QDir::System)) dc.remove(f);
    // The disc's photo folder is read only under a name that stays inside the root.
    if (!nomDeBaseSûr(n)) continue;
    const QString dossierDisque = trouverFichier(disque.racine + o(n));
    for (const QString &f : QDir(dossierDisque).entryList(QDir::Files, QDir::Name)) {
      if (f.size() < 4 || f[f.size() - 4] != QLatin1Char('.')) continue;
      CopierFichierAlbum(dossierDisque + QLatin1Char('/') + f, cible + f);
    }
  }
  return importés;
}
