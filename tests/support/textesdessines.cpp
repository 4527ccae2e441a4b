/*
 * Finds where a widget's texts land when it is painted, and reports lines whose ink comes too
 * close. textesDessinés renders the widget on a SurfaceTextes, whose MoteurTextes follows the
 * painter's transform and clip, records each text that is not blank and discards the other
 * drawing. Positions are thus in the surface's coordinates, after the transform. lignesSerrées
 * works on such a list alone and returns one message for each pair at fault.
 */
#include "support/textesdessines.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Keeps the texts and the state they are drawn in; draws nothing.
class MoteurTextes : public QPaintEngine {
 public:
  // Claiming every feature makes QPainter hand over texts, transforms and clips as they are,
  // instead of emulating some of them by other drawing calls.
  MoteurTextes() : QPaintEngine(QPaintEngine::AllFeatures) {}
  QList<TexteDessiné> textes;
  const QPaintDevice *surface = nullptr;

  // Each painter starts with no transform and no clip, but textes is kept: painters that follow
  // one another on the surface add to the same list.
  bool begin(QPaintDevice *) override {
    m_transformation = QTransform();
    m_coupe = QRectF();
    return true;
  }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState &s) override {
    const DirtyFlags d = s.state();
    // Taken first, because the clip rectangles below are mapped through the current transform.
    if (d & DirtyTransform) m_transformation = s.transform();
    QRectF nouvelle;
    bool coupe = false;
    if (d & DirtyClipRegion) {
      // Only the bounding rectangle is kept, so a clip of another shape counts as the box around
      // it.
      nouvelle = m_transformation.mapRect(QRectF(s.clipRegion().boundingRect()));
      coupe = true;
    } else if (d & DirtyClipPath) {
      nouvelle = m_transformation.mapRect(s.clipPath().boundingRect());
      coupe = true;
    }
    if (coupe) {
      switch (s.clipOperation()) {
        case Qt::NoClip: m_coupe = QRectF(); break;
        case Qt::ReplaceClip: m_coupe = nouvelle; break;
        // A null m_coupe means no clip, so the first intersection takes the new rectangle whole.
        // After that, a clip from 0 to 100 met by one from 50 to 150 leaves 50 to 100.
        case Qt::IntersectClip: m_coupe = m_coupe.isNull() ? nouvelle : m_coupe.intersected(nouvelle); break;
        default: break;
      }
    }
    if ((d & DirtyClipEnabled) && !s.isClipEnabled()) m_coupe = QRectF();
  }

  void drawTextItem(const QPointF &p, const QTextItem &t) override {
    if (t.text().trimmed().isEmpty()) return;
    const QFontMetricsF fm(t.font(), surface);
    TexteDessiné d;
    d.texte = t.text();
    d.police = t.font();
    d.origine = m_transformation.map(p);
    // p lies on the baseline, so the line's box starts an ascent above it: with y 20, ascent 12
    // and descent 3 it runs from 8 to 23.
    d.ligne = m_transformation.mapRect(QRectF(p.x(), p.y() - t.ascent(), t.width(), t.ascent() + t.descent()));
    // The tight rectangle is measured from the baseline's origin, hence the move to p. It bounds
    // the glyphs' ink, where ligne covers the font's full height.
    d.encre = m_transformation.mapRect(fm.tightBoundingRect(t.text()).translated(p));
    d.coupe = m_coupe;
    // The length of a vertical unit vector once transformed, so the vertical scale holds under
    // rotation too: m21 0 and m22 2 give 2.
    d.échelle = std::hypot(m_transformation.m21(), m_transformation.m22());
    textes.append(d);
  }

  // The rest draws no text.
  void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
  void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
  void drawPath(const QPainterPath &) override {}
  void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
  void drawRects(const QRect *, int) override {}
  void drawRects(const QRectF *, int) override {}
  void drawLines(const QLine *, int) override {}
  void drawLines(const QLineF *, int) override {}
  void drawEllipse(const QRectF &) override {}
  void drawEllipse(const QRect &) override {}
  void drawPoints(const QPointF *, int) override {}
  void drawPoints(const QPoint *, int) override {}

 private:
  QTransform m_transformation;
  QRectF m_coupe;
};

// A surface of the widget's size and metrics.
class SurfaceTextes : public QPaintDevice {
 public:
  // The widget is not owned and is asked for its metrics during painting, so it must outlive the
  // surface.
  explicit SurfaceTextes(const QWidget *w) : m_w(w) { m_moteur.surface = this; }
  ~SurfaceTextes() override = default;
  QPaintEngine *paintEngine() const override { return &m_moteur; }
  QList<TexteDessiné> textes() const { return m_moteur.textes; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    // The widget's own size and resolution, so that its painting code lays out and measures text
    // as it does for itself.
    switch (m) {
      case PdmWidth: return m_w->width();
      case PdmHeight: return m_w->height();
      case PdmWidthMM: return m_w->widthMM();
      case PdmHeightMM: return m_w->heightMM();
      case PdmNumColors: return m_w->colorCount();
      case PdmDepth: return m_w->depth();
      case PdmDpiX: return m_w->logicalDpiX();
      case PdmDpiY: return m_w->logicalDpiY();
      case PdmPhysicalDpiX: return m_w->physicalDpiX();
      case PdmPhysicalDpiY: return m_w->physicalDpiY();
      // A ratio of one, here and in its scaled form below, keeps coordinates in logical pixels
      // whatever the screen.
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  const QWidget *m_w;
  // Mutable because paintEngine() is const yet must return an engine that can be changed.
  mutable MoteurTextes m_moteur;
};

}  // namespace

QList<TexteDessiné> textesDessinés(QWidget *w) {
  SurfaceTextes s(w);
  // The empty region stands for the whole widget. With no flags, child widgets are not drawn, so
  // only the texts w paints itself are listed.
  w->render(&s, QPoint(), QRegion(), QWidget::RenderFlags());
  return s.textes();
}

// Takes the list by value and sorts its copy from top to bottom by baseline. Ink ending at 20 and
// starting again at 20.5 leaves 0.5 and is reported; starting at 21 it leaves a full row and
// passes. The 0.01 absorbs rounding.
QStringList lignesSerrées(QList<TexteDessiné> lignes, const QString &nom) {
  std::sort(lignes.begin(), lignes.end(),
            [](const TexteDessiné &a, const TexteDessiné &b) { return a.origine.y() < b.origine.y(); });
  QStringList fautes;
  for (qsizetype i = 0; i < lignes.size(); ++i) {
    const TexteDessiné &haut = lignes[i];
    // The next line below that stands across from it.
    for (qsizetype j = i + 1; j < lignes.size(); ++j) {
      const TexteDessiné &bas = lignes[j];
      // Baselines less than half a pixel apart belong to the same line.
      if (bas.origine.y() < haut.origine.y() + 0.5) continue;
      // Texts that share no horizontal extent, such as two columns, cannot touch and are passed
      // over.
      if (bas.encre.right() <= haut.encre.left() || bas.encre.left() >= haut.encre.right()) continue;
      // Ink rows [top, bottom): one row of neither between them.
      if (bas.encre.top() - haut.encre.bottom() < 1 - 0.01)
        fautes << QStringLiteral("%1 : «%2» et «%3» sans ligne de pixels entre elles (encre %4 puis %5)")
                      .arg(nom, haut.texte.left(30), bas.texte.left(30))
                      .arg(haut.encre.bottom())
                      .arg(bas.encre.top());
      // Only the nearest line below that overlaps haut is judged, whether or not it was at fault.
      break;
    }
  }
  return fautes;
}
