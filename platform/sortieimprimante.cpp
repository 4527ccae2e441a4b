/*
 * Draws a finished document on paper or into a PDF file through QPrinter, and plugs that into the
 * functions of sortieImpression(). The document's coordinates are twips (1440 to the inch) from
 * the corner of the sheet. Each page sets its size and orientation, then draws its lines and
 * boxes, then its texts over them. The outcome tells an output that could not be opened from one
 * that did not finish.
 */
#include "platform/sortieimprimante.h"

#include "platform/imprimante.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <memory>

namespace {

ÉtatEnvoi envoyer(const DocumentImprimé &document, const QString &fichierPdf, const QString &nom) {
  std::unique_ptr<QPrinter> sortie;
  if (!fichierPdf.isEmpty()) {
    sortie = std::make_unique<QPrinter>(QPrinter::HighResolution);
    sortie->setOutputFormat(QPrinter::PdfFormat);
    sortie->setOutputFileName(fichierPdf);
  } else {
    sortie = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  }
  sortie->setFullPage(true);
  sortie->setDocName(nom);

  // Twips to points, the short side as width: the orientation is set apart, so a size already
  // turned would be turned twice. 16838 x 11906 twips gives 595.3 x 841.9 points.
  auto formatDe = [](const PageImprimée &p) {
    const double l = std::min(p.largeur, p.hauteur) / 20.0, h = std::max(p.largeur, p.hauteur) / 20.0;
    return QPageSize(QSizeF(l, h), QPageSize::Point, QString(), QPageSize::FuzzyOrientationMatch);
  };
  auto mettreEnPage = [&](const PageImprimée &p) {
    sortie->setPageSize(formatDe(p));
    sortie->setPageOrientation(p.orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    sortie->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  };
  // begin() starts the first page, so its layout must be in place before; later pages get theirs
  // just before newPage().
  if (!document.pages.isEmpty()) mettreEnPage(document.pages.first());

  QPainter peintre;
  if (!peintre.begin(sortie.get())) return ÉtatEnvoi::NonOuvert;
  for (int page = 1; page <= document.pages.size(); ++page) {
    if (page > 1) {
      mettreEnPage(document.pages[page - 1]);
      if (!sortie->newPage()) break;
    }
    // Back to device units first, or the scales would multiply from page to page. At 1200 dots per
    // inch a twip is 0.833 dot.
    peintre.resetTransform();
    const double échelle = sortie->resolution() / 1440.0;
    peintre.scale(échelle, échelle);
    peintre.setRenderHint(QPainter::Antialiasing);
    for (const TraitImprimé &t : document.traits) {
      if (t.page != page) continue;
      QPen stylo(t.couleur);
      stylo.setWidthF(std::max(1, t.épaisseur) * 10.0);
      peintre.setPen(stylo);
      const QRectF boîte = QRectF(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2)).normalized();
      if (t.forme == TraitSimple) {
        peintre.drawLine(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2));
      } else if (t.forme == TraitBoîte) {
        peintre.setBrush(Qt::NoBrush);
        peintre.drawRect(boîte);
      } else {
        peintre.fillRect(boîte, t.couleur);
      }
    }
    for (const PassageTexte &p : document.textes) {
      if (p.page != page) continue;
      const QFont f = Imprimante::policeEnTwips(p.police, p.taille, p.gras, p.italique, false);
      peintre.setFont(f);
      peintre.setPen(p.couleur);
      // The document gives the top of the text and drawText() wants the baseline, hence the
      // ascent.
      peintre.drawText(QPointF(p.x, p.y + QFontMetricsF(f).ascent()), Imprimante::texteTracé(p.texte));
    }
  }
  return peintre.end() ? ÉtatEnvoi::Envoyé : ÉtatEnvoi::Inachevé;
}

}  // namespace

void brancherSortieImprimante() {
  SortieImpression &s = sortieImpression();
  s.imprimanteParDéfaut = [] { return !QPrinterInfo::defaultPrinter().isNull(); };
  s.formatParDéfaut = [] {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? QPageSize() : info.defaultPageSize();
  };
  s.envoyer = envoyer;
}
