// A burned disc as the import and the player read it: its files (names and
// bytes from the input) in a disc folder, the albums found there, their
// import into the albums folder with the questions answered from the input,
// the player's settings beside it, the import's marker, its album list, the albums it opens and
// their slideshow. Nothing may be written outside the albums folder or the
// settings, the disc must stay as it was, and nothing from outside the disc
// may come in: any of that aborts.
#include "albums/album.h"
#include "albums/calculsdiapo.h"
#include "albums/deroulementdiapo.h"
#include "albums/gestionalbums.h"
#include "albums/importdisque.h"
#include "albums/listediapo.h"
#include "albums/reglagesdiapo.h"
#include "core/conteneur.h"
#include "core/parametres.h"
#include "fuzz/commun.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "player/lecteur.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

const QByteArray Sentinelle = "SENTINELLE-HORS-DU-DISQUE";

// Every file under a folder, by path relative to it, with its bytes.
QMap<QString, QByteArray> fichiers(const QString &dossier) {
  QMap<QString, QByteArray> r;
  QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    QFile fichier(f);
    r.insert(f.mid(dossier.size()), fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("?"));
  }
  return r;
}

// A name of the disc: a file of its root or of one folder under it.
bool nomPosable(const QString &nom) {
  const QStringList parties = nom.split(QLatin1Char('/'));
  if (parties.size() > 2) return false;
  for (const QString &p : parties)
    if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..") || p.contains(QChar(0))) return false;
  return true;
}

}  // namespace

void cible(const QByteArray &entrée) {
  if (entrée.isEmpty()) return;
  const int choix = static_cast<unsigned char>(entrée[0]);
  const QList<QByteArray> p = fuzz::parts(entrée.mid(1), 10);
  const QString racine = fuzz::dossier();
  const QString disque = racine + QStringLiteral("disque/"), albums = racine + QStringLiteral("albums/"),
                dehors = racine + QStringLiteral("dehors/");
  for (const QString &d : {disque, albums, dehors}) {
    QDir(d).removeRecursively();
    QDir().mkpath(d);
  }
  QDir().mkpath(dehors + QStringLiteral("Secret"));
  fuzz::écrireConteneur(dehors + QStringLiteral("Secret.ALB"), Sentinelle);
  fuzz::écrire(dehors + QStringLiteral("Secret/s.jpg"), Sentinelle);

  // Bit 4: the albums folder already holds a folder of other papers and the
  // player's bundle, named like albums; both must come out whole.
  if (choix & 4) {
    fuzz::écrire(albums + QStringLiteral("Documents/impots.pdf"), "PAPIERS");
    fuzz::écrire(albums + QStringLiteral("lecteur/libQt6Core.so.6"), "BUNDLE");
    fixerDossierLogiciel(albums);
  }
  const QList<QByteArray> noms = p[0].split('\n');
  for (int i = 0; i < noms.size() && i < 7; ++i) {
    QString nom = versÉcran(noms[i]);
    // "name>target": a link of the disc to a path under the fuzz folder.
    if (const qsizetype flèche = nom.indexOf(QLatin1Char('>')); flèche > 0) {
      const QString cible = nom.mid(flèche + 1);
      nom = nom.left(flèche);
      if (!nomPosable(nom) || cible.contains(QChar(0))) continue;
      if (nom.contains(QLatin1Char('/'))) QDir().mkpath(disque + nom.section(QLatin1Char('/'), 0, 0));
      QFile::link(racine + cible, disque + nom);
      continue;
    }
    if (!nomPosable(nom)) continue;
    if (nom.contains(QLatin1Char('/'))) QDir().mkpath(disque + nom.section(QLatin1Char('/'), 0, 0));
    if (choix & 1 && nom.endsWith(QLatin1String(".ALB"), Qt::CaseInsensitive))
      fuzz::écrireConteneur(disque + nom, p[3 + i]);
    else
      fuzz::écrire(disque + nom, p[3 + i]);
  }
  fuzz::écrire(disque + QStringLiteral("defaut3"), p[2]);
  const QMap<QString, QByteArray> disqueAvant = fichiers(disque), dehorsAvant = fichiers(dehors);

  // The questions of the import: the answers the input gives, then "Annuler".
  const QList<QByteArray> réponses = p[1].split('\n');
  for (char r : réponses.first()) Boites::répondre(QList<int>{vbYes, vbNo, vbCancel}[static_cast<unsigned char>(r) % 3]);
  for (int i = 0; i < 50; ++i) Boites::répondre(vbCancel);
  for (qsizetype i = 1; i < réponses.size(); ++i) Boites::répondreSaisie(versÉcran(réponses[i]));
  const AlbumsDisque trouvés = ChercherAlbumsDisque({racine + QStringLiteral("vide/"), disque});
  ImporterAlbums(trouvés, trouvés.albums, albums, dialogueBoîtes());
  Boites::effacer();

  // The player started from the disc: the import's marker as the input gives it, read and removed.
  fuzz::écrire(CheminMarqueurAlbum(), p[2]);
  (void)ConsommerMarqueurImport();
  if (MarqueurAlbumPrésent()) __builtin_trap();
  QFile::remove(CheminParamètresLecteur());
  LireParamètresLecteur(disque);
  Paramètres &r = paramètres();
  DéfautsDiaporama(r);
  (void)DuréeAffichage(r.DélaiMinimum, r.VitesseLecture, 1000);
  (void)PointsTexteDiapo(r.TaillePolice, 1.5);
  const QString dossier = DossierAlbumsLecteur(disque);
  const AlbumsLecteur a = ListerAlbumsLecteur(dossier, r.DernierAlbum);
  for (const QByteArray &n : a.albums) {
    SourceDiapo s;
    s.texteAlbum = OuvrirAlbumLecteur(dossier, n);
    if (s.texteAlbum.contains(Sentinelle)) __builtin_trap();
    QByteArray codes;
    for (int k : SectionsNommées(s.texteAlbum)) codes += static_cast<char>(LireCaseSection(s.texteAlbum, k).code);
    s.liste = ConstruireListeDiapo(s.texteAlbum, codes, {}, false);
    s.dossierAlbum = DossierPhotosAlbum(dossier, n);
    s.fichiersOrdinaires = true;
    if (!s.dossierAlbum.startsWith(disque)) __builtin_trap();
    int position = PremièreEntrée(s);
    for (int pas = 0; position >= 0 && pas < 30; ++pas) {
      const EntréeVue e = LireEntréeDiapo(s, position);
      if (!e.chemin.isEmpty() && !e.chemin.startsWith(s.dossierAlbum)) __builtin_trap();
      // A photo shown is one of the disc, not one a link leads to.
      if (!e.chemin.isEmpty() && QFileInfo::exists(e.chemin) &&
          !QFileInfo(e.chemin).canonicalFilePath().startsWith(QFileInfo(disque).canonicalFilePath() + QLatin1Char('/')))
        __builtin_trap();
      (void)DuréeAffichage(r.DélaiMinimum, r.VitesseLecture, e.description.size());
      position = EntréeSuivante(s, position, 1);
    }
  }
  EcrireParamètresLecteur();
  QFile::remove(CheminParamètresLecteur());
  r = Paramètres();

  if (choix & 4) {
    QByteArray papiers, bundle;
    if (lireOctetsFichier(albums + QStringLiteral("Documents/impots.pdf"), papiers) || papiers != "PAPIERS" ||
        lireOctetsFichier(albums + QStringLiteral("lecteur/libQt6Core.so.6"), bundle) || bundle != "BUNDLE")
      __builtin_trap();
    QFile::remove(albums + QStringLiteral("Documents/impots.pdf"));
    QFile::remove(albums + QStringLiteral("lecteur/libQt6Core.so.6"));
    fixerDossierLogiciel(fuzz::programme());
  }
  // Only the albums folder took files: an album file, or a photo in an album's folder.
  if (fichiers(disque) != disqueAvant || fichiers(dehors) != dehorsAvant) __builtin_trap();
  const QMap<QString, QByteArray> importés = fichiers(albums);
  for (auto it = importés.cbegin(); it != importés.cend(); ++it) {
    if (it.key().count(QLatin1Char('/')) > 1 || it.value().contains(Sentinelle)) __builtin_trap();
    QByteArray texte;
    if (!it.key().contains(QLatin1Char('/')) && LireFichierCompressé(texte, albums + it.key()) == ÉtatLecture::Lu &&
        texte.contains(Sentinelle))
      __builtin_trap();
  }
  for (const QString &f : fichiers(racine).keys())
    if (!f.startsWith(QLatin1String("disque/")) && !f.startsWith(QLatin1String("albums/")) &&
        !f.startsWith(QLatin1String("dehors/")) && !f.startsWith(QLatin1String("prog/")) &&
        !f.startsWith(QLatin1String("donnees/")))
      __builtin_trap();
}
