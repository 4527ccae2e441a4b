/*
 * Measures an album's photos section by section and words the sizes and tooltips shown for the
 * chosen sections. The counting reads the album text and the disk; the text functions work only
 * from the figures passed in, and BulleGraverSections writes its sizes through TailleAlbum.
 */
#include "albums/vuealbum.h"

#include <QFileInfo>

#include <charconv>
#include <cmath>

#include "albums/album.h"
#include "platform/chemins.h"
#include "platform/recherchegroupee.h"
#include "platform/texte.h"

namespace {
const QString Marge = QStringLiteral("  ");
}

ComptesSections CompterPhotosSections(const QByteArray &texte, const QString &dossier) {
  ComptesSections c;
  const RechercheGroupée recherche;  // the album's folder listed once
  const int placeSection = PlaceDuChamp(ChampItem::Section).début;
  // size() is signed, so a text under 100 bytes gives a negative bound and no pass at all.
  for (qsizetype p = LongueurEntêteAlbum; p < texte.size() - 100; p += LongueurItem) {
    const QByteArray nom = NomPhotoItem(texte, static_cast<int>(p));
    if (nom.isEmpty() || dossier.isEmpty()) continue;
    // The section code alone, as the item's record reads it.
    const int lu = CodeÀ(texte, static_cast<int>(p) + placeSection);
    const int code = lu == 0 ? ' ' : lu;
    // This test also keeps the index inside the arrays: code 45 goes to slot 1, code 245 to slot
    // 201.
    if (code < PremierCodeSection || code > DernierCodeSection) continue;
    const QFileInfo f(trouverFichier(dossier + versÉcran(nom)));
    if (!f.isFile()) continue;
    c.photos[static_cast<size_t>(code - 44)] += 1;
    c.octets[static_cast<size_t>(code - 44)] += static_cast<double>(f.size());
  }
  return c;
}

QByteArray TailleAlbum(double octets) {
  // Scaling by 100 before floor truncates to hundredths. 1572864 bytes give 150, then 1.5.
  double v = std::floor(octets / 1024 * 100 / 1024) / 100;
  QByteArray unité = "Meg";
  if (v > 999) {
    v = std::floor(v * 100 / 1024) / 100;
    unité = "Gig";
  }
  char tampon[64];
  // to_chars ignores the locale and writes the shortest form, so the separator to replace is
  // always a point.
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, v);
  QByteArray t(tampon, static_cast<qsizetype>(r.ptr - tampon));
  t.replace('.', ',');
  if (v >= 2) unité += 's';
  return t + ' ' + unité;
}

QString BulleVisionnerSections(int photos, int sections) {
  QString t;
  if (photos <= 0) {
    t = QStringLiteral("Afficher les photos selon les options de droite.");
  } else {
    t = QStringLiteral("Afficher ") +
        (photos == 1 ? QStringLiteral("la photo") : QStringLiteral("les ") + QString::number(photos) + QStringLiteral(" photos")) +
        (sections == 1 ? QStringLiteral(" de la section choisie.")
                       : QStringLiteral(" des ") + QString::number(sections) + QStringLiteral(" sections choisies."));
  }
  return Marge + t + Marge;
}

QString BulleGraverSections(const TaillesGravure &g, int photos) {
  QString t = QStringLiteral("Copier les sections choisies dans un dossier pour les graver plus tard sur un CD ou un DVD.");
  // Sizes appear only when the chosen sections add something beyond the player and album files.
  if (g.calculée > g.lecteur + g.longueurFichier) {
    // A zero size leaves its place blank instead of reading "0 Meg".
    const QString tout = g.gravure > 0 ? versÉcran(TailleAlbum(g.gravure)) : QString();
    const QString partie = g.calculée > 0 ? versÉcran(TailleAlbum(g.calculée)) : QString();
    t = QStringLiteral("Taille actuelle du dossier à graver : ") + tout;
    if (photos > 0) t += QStringLiteral(".  Sa taille s'il est modifié : ") + partie;
  }
  return Marge + t + Marge;
}
