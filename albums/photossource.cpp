/*
 * Lists the photo files of a source folder, words the messages and tooltips about them, deletes
 * the checked ones and prepares what the viewer receives. The same two tests, EstFichierPhoto and
 * représentable, decide what is listed, counted or reported as left out, so these results agree.
 * Paths are formed by joining folder and name directly, hence the folder must carry its final
 * separator, which DossierDuNœud adds. The two Visionner functions write the viewer's source
 * through their context and answer whether to open it.
 */
#include "albums/photossource.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "albums/listediapo.h"
#include "catalogues/catalogue.h"
#include "platform/avis.h"
#include "platform/chemins.h"
#include "platform/texte.h"

namespace {

const QString Marge = QStringLiteral("  ");
const QString FinLigne = QStringLiteral("\r\n");
// Built from FinLigne during static initialisation, so it must stay below it: within one file such
// objects are initialised in order of definition.
const QString AvisTouches = QStringLiteral("Pour arrêter le diaporama, appuyez sur la touche «Échap» ou «Esc».") +
                            FinLigne + QStringLiteral("Pour connaître la fonction des touches, appuyez sur «F1».");

QString mots(int n) {
  return n == 1 ? QStringLiteral("la photo") : QStringLiteral("les ") + QString::number(n) + QStringLiteral(" photos");
}

QFileInfoList fichiersPhotos(const QString &dossier) {
  QFileInfoList r;
  // QDir would take an empty path as the current directory and list the files there.
  if (dossier.isEmpty()) return r;
  for (const QFileInfo &f : QDir(dossier).entryInfoList(QDir::Files, QDir::Name))
    if (EstFichierPhoto(f.fileName()) && représentable(f.fileName())) r.append(f);
  return r;
}

}  // namespace

bool EstFichierPhoto(const QString &nom) {
  const QString haut = nom.toUpper();
  if (!haut.endsWith(QLatin1String(".JPG")) && !haut.endsWith(QLatin1String(".BMP")) &&
      !haut.endsWith(QLatin1String(".GIF")))
    return false;
  // The search starts at the second character: "a.jpg" has its dot at index 1 and passes, while
  // ".jpg" has no dot after its first character and is refused.
  return nom.indexOf(QLatin1Char('.'), 1) > 0;
}

QStringList ListerPhotosSource(const QString &dossier, int ordre) {
  QList<QByteArray> clés;
  for (const QFileInfo &f : fichiersPhotos(dossier)) {
    // Both kinds of key are 19 characters long (4 + 1 + 2 + 1 + 2 + 1 + 8 for the time), so
    // mid(19) recovers the name below. Equal blanks leave the name to decide the order; a time
    // written year first in fixed-width fields sorts as text in time order.
    const QByteArray clé =
        ordre == OrdreParNom ? Space(19) : f.lastModified().toString(QStringLiteral("yyyy MM dd HH:mm:ss")).toLatin1();
    clés.append(clé + depuisÉcran(f.fileName()));
  }
  std::stable_sort(clés.begin(), clés.end(), avantDansListe);
  QStringList r;
  for (const QByteArray &c : clés) r.append(versÉcran(c.mid(19)));
  // The whole list is turned round, so names that share the same second of change are reversed
  // too.
  if (ordre == OrdrePlusRécent) std::reverse(r.begin(), r.end());
  return r;
}

int CompterPhotosDossier(const QString &dossier, int limite) {
  if (dossier.isEmpty()) return 0;
  int n = 0;
  for (const QString &f : QDir(dossier).entryList(QDir::Files)) {
    // Tested before counting, so n does not pass limite and the remaining names are not examined.
    if (n >= limite) break;
    if (EstFichierPhoto(f) && représentable(f)) ++n;
  }
  return n;
}

int PhotosÉcartées(const QString &dossier) {
  if (dossier.isEmpty()) return 0;
  int n = 0;
  for (const QString &f : QDir(dossier).entryList(QDir::Files))
    if (EstFichierPhoto(f) && !représentable(f)) ++n;
  return n;
}

QString MessagePhotosÉcartées(int n) {
  if (n <= 0) return {};
  const QString début = n == 1 ? QStringLiteral("Une photo du dossier n'est pas dans la liste : son nom contient")
                               : QString::number(n) +
                                     QStringLiteral(" photos du dossier ne sont pas dans la liste : leur nom contient");
  return début + QStringLiteral(" des caractères qu'un album ne peut pas conserver.") + FinLigne + FinLigne +
         QStringLiteral("Renommez ") + (n == 1 ? QStringLiteral("ce fichier") : QStringLiteral("ces fichiers")) +
         QStringLiteral(" pour ") + (n == 1 ? QStringLiteral("l'ajouter") : QStringLiteral("les ajouter")) +
         QStringLiteral(" à un album.");
}

QString MessageNombrePhotos(int n) {
  const QString s = n > 1 ? QStringLiteral("s") : QString();
  // 50 is the default limite of CompterPhotosDossier, where counting stops, so a count that
  // reaches it is worded as open-ended. Zero takes the singular.
  const QString compte = n <= 0    ? QStringLiteral("ne contient pas de")
                         : n >= 50 ? QStringLiteral("contient plus de 50")
                                   : QStringLiteral("contient ") + QString::number(n);
  return QStringLiteral("Le dossier choisi ") + compte + QStringLiteral(" fichier") + s + QStringLiteral(" photo") + s +
         QStringLiteral(" (JPG, GIF ou BMP)");
}

QString DossierDuNœud(const QString &chemin) {
  QString d = chemin;
  // The cut comes before the trimming, so blanks in front of the NUL go as well. "> D:/Photos"
  // then loses two characters and becomes "D:/Photos/", while an empty result stays empty instead
  // of turning into the root "/".
  if (const qsizetype nul = d.indexOf(QChar(0)); nul >= 0) d.truncate(nul);
  d = d.trimmed();
  if (d.startsWith(QLatin1Char('>'))) d = d.mid(2);
  if (d.isEmpty()) return d;
  if (!d.endsWith(QLatin1Char('/')) && !d.endsWith(QLatin1Char('\\'))) d += QLatin1Char('/');
  return d;
}

QString BulleDossierPhotos(const QString &dossier) {
  return Marge + QStringLiteral("Changer le dossier où vous allez choisir vos photos.") +
         (QStringLiteral(" Dossier actuel : ") + dossier) + Marge;
}

QString BulleRelire(const QString &dossier) {
  if (dossier.isEmpty())
    return Marge + QStringLiteral("Relire le dossier de vos photos et enlever les crochets.") + Marge;
  return Marge + QStringLiteral("Relire le dossier « ") + dossier + QStringLiteral(" » et enlever les crochets.") +
         Marge;
}

MessageAjout MessageAjoutItem(bool listeVide) {
  if (listeVide)
    return {QStringLiteral("Pour choisir le dossier où se trouvent les photos à entrer dans l'album, cliquez sur le "
                           "bouton «Dossier des photos» placé à la droite de l'écran."),
            true};
  return {QStringLiteral("Pour ajouter une photo à l'item, cliquez deux fois sur le nom d'un des fichiers de la liste "
                         "de droite.") +
              FinLigne + FinLigne +
              QStringLiteral("Si la fenêtre du titre de l'item est vide et que vous cliquez sur l'image de droite, le "
                             "nom du fichier sera copié dans cette dernière."),
          false};
}

// "plage.jpg" gives "plage". The lower bound matters for names shorter than 4 characters: left()
// with a negative length would return the whole name.
QString TitreDePhoto(const QString &nom) { return nom.left(std::max<qsizetype>(0, nom.size() - 4)); }

PoidsCochés MesurerPhotosCochées(const QString &dossier, const QStringList &noms) {
  PoidsCochés p;
  if (dossier.isEmpty()) return p;
  for (const QString &n : noms) {
    // Refused names and files that are gone count neither as photos nor as bytes, so the number of
    // photos can be lower than the number of names. The bytes are summed in a double, which holds
    // totals beyond the range of an int.
    if (!nomDeBaseSûr(n)) continue;
    const QFileInfo f(dossier + n);
    if (!f.isFile()) continue;
    p.photos += 1;
    p.octets += static_cast<double>(f.size());
  }
  return p;
}

BullesPhotos BullesPhotosSource(int photos, double octets) {
  BullesPhotos b;
  if (photos > 0) {
    const QString s = photos > 1 ? QStringLiteral("s") : QString();
    // mots supplies the article and the number, s the agreement: 1 gives "la photo cochée.", 3
    // gives "les 3 photos cochées."
    b.supprimer = QStringLiteral("Enlever du dossier ci-dessus ") + mots(photos) + QStringLiteral(" cochée") + s +
                  QStringLiteral(".");
    b.expédier = QStringLiteral("Expédier ") + mots(photos) + QStringLiteral(" choisie") + s +
                 QStringLiteral(". (Taille du courriel en Megs : ") + TailleCourriel(octets) + QStringLiteral(")");
    b.visionner = QStringLiteral("Visionner à la grandeur de l'écran ") + mots(photos) + QStringLiteral(" cochée") + s +
                  QStringLiteral(".");
  } else {
    b.supprimer = QStringLiteral("Enlever du dossier ci-dessus les photos cochées.");
    b.expédier = QStringLiteral("Cochez les photos que vous désirez expédier par courriel (Mail).");
    b.visionner = QStringLiteral("Cochez les photos que vous désirez visionner à la grandeur de l'écran.");
  }
  for (QString *t : {&b.supprimer, &b.expédier, &b.visionner}) *t = Marge + *t + Marge;
  return b;
}

void SupprimerPhotosSource(const QString &dossier, const QStringList &noms) {
  // Without a folder the names would be resolved against the current directory, so nothing is
  // deleted. Names that nomDeBaseSûr refuses are passed over before a path is formed.
  if (dossier.isEmpty()) return;
  for (const QString &n : noms)
    if (nomDeBaseSûr(n)) QFile::remove(dossier + n);
}

QString MessageAucunePhotoÀSupprimer() {
  return QStringLiteral("Aucune photo n'a été choisie.") + FinLigne + FinLigne +
         QStringLiteral("Cochez les photos que vous désirez supprimer.");
}

QString QuestionSupprimerPhotos(int n) {
  return QStringLiteral("Désirez-vous supprimer ") + mots(n) + FinLigne + QStringLiteral("que vous avez crochée") +
         (n > 1 ? QStringLiteral("s") : QString()) + QStringLiteral(" ?");
}

QString MessageAucunePhotoÀVisionner() {
  return QStringLiteral("Aucune photo n'a été choisie dans la liste de droite.") + FinLigne + FinLigne +
         QStringLiteral("Pour choisir des photos, cliquez dans les petits carreaux") + FinLigne +
         QStringLiteral("placés à la gauche des fichiers.");
}

bool VisionnerDossierPhotos(int photosListées, const ContexteVisionnementCochés &c) {
  if (photosListées <= 0) return false;
  // Album and settings are written before the caller opens the viewer. The callbacks and
  // albumVisionné may be absent; échange and avisTouchesDonné are used without a test, so the
  // context must supply both.
  if (c.albumModifié && c.enregistrerAlbum) c.enregistrerAlbum();
  if (c.écrireParamètres) c.écrireParamètres();
  *c.échange = SourceDossier;
  if (!*c.avisTouchesDonné) {
    montrer(c.avis, {AvisTouches, vbExclamation, QStringLiteral("Message")});
    *c.avisTouchesDonné = true;
  }
  if (c.albumVisionné) *c.albumVisionné = true;
  return true;
}

bool VisionnerPhotosCochées(const QList<int> &places, const ContexteVisionnementCochés &c) {
  *c.échange = EntréesCochées(MarquePhotoSource, places);
  // The source has already been replaced by an empty one here; the false result tells the caller
  // not to open the viewer.
  if (places.isEmpty()) {
    montrer(c.avis, {MessageAucunePhotoÀVisionner(), vbExclamation, QStringLiteral("Message")});
    return false;
  }
  // A single photo shows no notice and leaves the flag down, so the first larger choice still
  // shows it. VisionnerDossierPhotos tests the same flag.
  if (places.size() > 1 && !*c.avisTouchesDonné) {
    montrer(c.avis, {QString::number(places.size()) + QStringLiteral(" photos ont été choisies.") + FinLigne +
                         FinLigne + AvisTouches,
                     vbExclamation, QStringLiteral("Message")});
    *c.avisTouchesDonné = true;
  }
  if (c.albumModifié && c.enregistrerAlbum) c.enregistrerAlbum();
  if (c.écrireParamètres) c.écrireParamètres();
  return true;
}
