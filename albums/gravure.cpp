#include "albums/gravure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "albums/album.h"
#include "albums/vuealbum.h"
#include "core/conteneur.h"
#include "core/conventions.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/recherchegroupee.h"
#include "platform/texte.h"

namespace {

QString o(const QByteArray &t) { return versÉcran(t); }
QByteArray imprimé(double n) {
  QByteArray t = QByteArray::number(n, 'f', 0);
  return (n < 0 ? t : ' ' + t) + ' ';
}
QByteArray compte(int n) { return ' ' + QByteArray::number(n); }

int arrondiPair(double v) { return static_cast<int>(std::nearbyint(v)); }

void viderDossier(const QString &dossier) {
  QDir d(dossier);
  for (const QString &f : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) d.remove(f);
}

}  // namespace

bool CopierFichierAlbum(const QString &source, const QString &cible) {
  QFile f(source);
  if (source.isEmpty() || cible.isEmpty() || !QFileInfo(source).isFile() || !f.open(QIODevice::ReadOnly)) return false;
  const QByteArray contenu = f.readAll();
  if (f.error() != QFileDevice::NoError) return false;
  return remplacerFichier(cible, contenu);
}

QByteArray ContenuFicheGravure(const QByteArray &codes, double octets, int photos) {
  return '"' + codes + "\"\r\n" + imprimé(octets) + "\r\n" + imprimé(photos) + "\r\n";
}

QString dossierBundleLecteur() { return dossierLogiciel() + QStringLiteral("lecteur/"); }

QStringList EntréesFixesGravure(const QString &dossierLogiciel, const QString &dossierBundle) {
  QStringList l;
  for (const char *nom : {"defaut3", NomLecteur, NomLanceur, NomIcône})
    l << trouverFichier(dossierLogiciel + QString::fromLatin1(nom));
  if (!dossierBundle.isEmpty())
    for (const QString &f : QDir(dossierBundle).entryList(QDir::Files, QDir::Name)) l << dossierBundle + f;
  return l;
}

double TailleFichiersLecteur(const QString &dossierLogiciel, const QString &dossierBundle) {
  double octets = 0;
  for (const QString &f : EntréesFixesGravure(dossierLogiciel, dossierBundle))
    if (const QFileInfo i(f); i.isFile()) octets += static_cast<double>(i.size());
  return octets;
}

QByteArray AlbumRéduit(const QByteArray &texte, const QByteArray &codes,
                       const std::function<bool(const QByteArray &)> &copier, int &photos, int &sansPhoto,
                       const std::function<void(int)> &progrès) {
  QByteArray r = texte;
  photos = sansPhoto = 0;
  int montré = 0;
  const QByteArray blanc = Space(LongueurItem);
  for (int offset = LongueurEntêteAlbum; offset < r.size(); offset += LongueurItem) {
    const int longueur = std::min<int>(LongueurItem, static_cast<int>(r.size()) - offset);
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
      MidSet(r, offset + 1, longueur, blanc.left(longueur));
    }
    const int avance = arrondiPair(double(offset + LongueurItem) / r.size() * 100);
    if (avance - montré > 5) {
      montré = std::min(100, montré + 5);
      if (progrès) progrès(montré);
    }
  }
  for (int s = 0; s < NombreSections; ++s) {
    const int p = 1 + LongueurCaseSection * s;
    if (p > r.size()) break;
    const unsigned char c = static_cast<unsigned char>(r[p - 1]);
    if (c == ' ' || !codes.contains(static_cast<char>(c))) MidSet(r, p, LongueurCaseSection, Space(LongueurCaseSection));
  }
  return r;
}

QString MessageFinPlacement(int sansPhoto) {
  QString m;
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
  return QStringLiteral("Vous avez déjà placé des sections de l'album «") + o(nomAlbum) +
         QStringLiteral("» dans le dossier de gravure.") + FinLigne + FinLigne +
         QStringLiteral("Si vous continuez, ces sections seront effacées pour être remplacées par celles que vous "
                        "venez de choisir.") +
         FinLigne + FinLigne + QStringLiteral("Désirez-vous continuer ? ");
}
QString MessageSectionsSansItems() {
  return QStringLiteral("Les sections que vous avez choisies ne contiennent pas d'items.");
}
QString QuestionPlacerGravure(int items, const QByteArray &tailleCalculée, const QString &dossierAlbums) {
  return QStringLiteral("Les sections que vous avez choisies contiennent") + o(compte(items)) +
         QStringLiteral(" item") + (items > 1 ? QStringLiteral("s") : QString()) + QStringLiteral(".") + FinLigne +
         QStringLiteral("Tout le contenu du dossier de gravure occupera ") + o(tailleCalculée) +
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

IssuePlacement PlacerSectionsGravure(const PlacementGravure &p) {
  IssuePlacement r;
  QByteArray codes;
  for (char c : p.codes)
    if (c != ' ' && !codes.contains(c)) codes += c;
  if (codes.isEmpty()) {
    MsgBox(MessageAucuneSectionGravure(), vbExclamation);
    return r;
  }
  if (p.motsRecherche) {
    MsgBox(MessageMotsRechercheGravure(), vbExclamation);
    return r;
  }
  if (!p.ligneGravure.isEmpty() &&
      MsgBox(QuestionRemplacerGravure(p.nomAlbum), vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
    return r;
  int items = 0;
  for (int offset = LongueurEntêteAlbum; offset <= p.texteAlbum.size(); offset += LongueurItem) {
    const QByteArray code = Trim(Mid(p.texteAlbum, offset + 1799, 1));
    if (!code.isEmpty() && codes.contains(code[0]) && !NomPhotoItem(p.texteAlbum, offset).isEmpty()) ++items;
  }
  if (items == 0) {
    MsgBox(MessageSectionsSansItems(), vbExclamation);
    return r;
  }
  if (MsgBox(QuestionPlacerGravure(items, TailleAlbum(p.tailleCalculée), p.dossierAlbums), vbYesNo) != vbYes)
    return r;
  if (!nomDeBaseSûr(p.nomAlbum) || p.dossierGravure.isEmpty() || p.dossierAlbums.isEmpty()) return r;

  const QString dossierPhotos = p.dossierAlbums + o(p.nomAlbum) + QLatin1Char('/');
  const ComptesSections comptes = CompterPhotosSections(p.texteAlbum, dossierPhotos);
  for (char c : codes) {
    const int i = static_cast<unsigned char>(c) - 44;
    if (i >= 0 && i < int(comptes.octets.size())) r.octets += comptes.octets[i];
  }
  if (p.enregistrer) p.enregistrer();
  QDir().mkpath(p.dossierGravure);
  if (p.progrès) p.progrès(0);

  const QString fichierAlbum = trouverFichier(p.dossierAlbums + o(p.nomAlbum) + QStringLiteral(".ALB"));
  const QString cibleAlbum = p.dossierGravure + o(p.nomAlbum) + QStringLiteral(".ALB");
  CopierFichierAlbum(fichierAlbum, cibleAlbum);
  for (const QString &f : EntréesFixesGravure(p.dossierLogiciel, p.dossierBundle)) {
    const QString cible = p.dossierGravure + QFileInfo(f).fileName();
    if (CopierFichierAlbum(f, cible)) QFile::setPermissions(cible, QFileInfo(f).permissions());
  }
  const QString dossierCible = p.dossierGravure + o(p.nomAlbum) + QLatin1Char('/');
  QDir().mkpath(dossierCible);
  viderDossier(dossierCible);

  // The album's folder listed once: the copies go to another folder.
  const RechercheGroupée recherche;
  r.texteRéduit = AlbumRéduit(
      p.texteAlbum, codes,
      [&](const QByteArray &photo) {
        return CopierFichierAlbum(trouverFichier(dossierPhotos + o(photo)), dossierCible + o(photo));
      },
      r.photos, r.sansPhoto, p.progrès);

  // The reduced album has its own buffer: the open album stays whole.
  QByteArray écrit = r.texteRéduit;
  if (EcrireFichierCompressé(écrit, cibleAlbum, p.dossierGravure) == RésultatÉcriture::Écrit)
    r.octets += QFileInfo(cibleAlbum).size();
  r.placé = remplacerFichier(p.dossierGravure + o(p.nomAlbum) + QStringLiteral(".inf"),
                             ContenuFicheGravure(codes, r.octets, r.photos));
  if (p.fin) p.fin();
  MsgBox(r.placé ? MessageFinPlacement(r.sansPhoto)
                 : QStringLiteral("La description de l'album n'a pas pu être écrite dans le dossier de gravure."),
         vbExclamation);
  return r;
}

QByteArray NomEntréeGravure(const QString &entrée) {
  const qsizetype p = entrée.lastIndexOf(QLatin1Char('('));
  return depuisÉcran(entrée.left(std::max<qsizetype>(0, p - 2)).trimmed());
}

ContenuGravure LireContenuGravure(const QString &dossierAlbums, double tailleLecteur) {
  const QString dossierGravure = paramètres().DossierGravure;
  ContenuGravure c;
  c.taille = tailleLecteur;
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
    e.nom = depuisÉcran(f.left(f.lastIndexOf(QStringLiteral(".inf"))));
    e.texte = o(e.nom) + QStringLiteral("  (") + o(TailleAlbum(e.octets)) + QStringLiteral(" ;") +
              o(compte(e.photos)) + (e.photos > 1 ? QStringLiteral(" items)") : QStringLiteral(" item)"));
    c.entrées << e;
  }
  std::sort(c.entrées.begin(), c.entrées.end(),
            [](const EntréeGravure &a, const EntréeGravure &b) { return a.texte.compare(b.texte, Qt::CaseInsensitive) < 0; });
  const bool icône = !dossierGravure.isEmpty() &&
                     QFileInfo(trouverFichier(dossierGravure + QString::fromLatin1(NomIcône))).isFile();
  c.texteTaille = c.entrées.isEmpty() && !icône ? QStringLiteral("0 Meg") : o(TailleAlbum(c.taille));
  c.instruction = QStringLiteral("Les sections des albums à graver sont conservées dans le dossier") + FinLigne +
                  QStringLiteral("« ") + dossierAlbums + QStringLiteral("~DISQUE~ ».") + FinLigne + FinLigne +
                  QStringLiteral("Le contenu de ce dossier occupera ") + c.texteTaille +
                  QStringLiteral(" sur un disque.") + FinLigne +
                  QStringLiteral("Pour retirer des albums, placez un crochet à leur gauche et cliquez sur le "
                                 "bouton «Enlever les albums choisis».");
  const int n = static_cast<int>(c.entrées.size());
  // The files really there: the player's files as the bundle made them, and two per album.
  const int nf = static_cast<int>(fichiers.size());
  const QString s = n > 1 ? QStringLiteral("s") : QString();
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

void EnleverAlbumGravure(const QString &dossierGravure, const QByteArray &nom) {
  if (dossierGravure.isEmpty() || !nomDeBaseSûr(nom)) return;
  const QString base = dossierGravure + o(nom);
  viderDossier(base + QLatin1Char('/'));
  QDir().rmdir(base);
  QFile::remove(base + QStringLiteral(".ALB"));
  QFile::remove(base + QStringLiteral(".inf"));
}

void ViderDossierGravure(const QString &dossierGravure) {
  if (dossierGravure.isEmpty()) return;
  QDir d(dossierGravure);
  for (const QString &s : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    viderDossier(dossierGravure + s + QLatin1Char('/'));
    d.rmdir(s);
  }
  viderDossier(dossierGravure);
  QDir().rmdir(dossierGravure);
}
