/*
 * Keeps a copy of one chart and draws it with QPainter, either as a pie or as bars over scale
 * lines, then adds the legend and the free texts. afficher and effacer only change the stored
 * state and ask for a repaint, so all drawing happens later in paintEvent. Coordinates stay in
 * design units in the model and are scaled at paint time, which lets a new screen factor take
 * effect at the next repaint.
 */
#include "reports/screens/toilediagramme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "platform/formes.h"
#include "platform/texte.h"

namespace {

double f() { return Formes::facteurÉcran() / 15.0; }
QRectF cadre(double x, double y, double l, double h) { return {x * f(), y * f(), l * f(), h * f()}; }

// t.x is the left edge, middle or right edge of the text box depending on the alignment. A width
// or height of zero or less is replaced by the measured size of the text. pointsBase must already
// be scaled, since only t.points is multiplied here.
void écrire(QPainter &p, const TexteDiagramme &t, int pointsBase) {
  if (t.texte.isEmpty()) return;
  QFont police(Formes::police());
  police.setPointSize(t.points > 0 ? std::max(1, static_cast<int>(std::lround(t.points * Formes::facteurÉcran())))
                                   : pointsBase);
  police.setBold(t.gras);
  p.setFont(police);
  p.setPen(t.couleur);
  const QString s = versÉcran(t.texte);
  const QFontMetricsF m(police);
  const double largeur = t.largeur > 0 ? t.largeur * f() : m.horizontalAdvance(s);
  const double hauteur = t.hauteur > 0 ? t.hauteur * f() : m.height();
  double x = t.x * f();
  if (t.alignement == Alignement::Centré) x -= largeur / 2;
  else if (t.alignement == Alignement::Droite) x -= largeur;
  const Qt::Alignment a = t.alignement == Alignement::Droite ? Qt::AlignRight : Qt::AlignLeft;
  // Qt clips text to its rectangle, so the height is raised to at least one line of the font.
  p.drawText(QRectF(x, t.y * f(), largeur, std::max(hauteur, m.height())), a | Qt::AlignTop | Qt::TextSingleLine, s);
}

}  // namespace

ToileDiagramme::ToileDiagramme(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ToileDiagramme"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The window beneath takes the pointer (its moves hide the balloon).
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Whole pixels, so that thin lines fall on one row.
QPointF ToileDiagramme::point(double x, double y) { return {std::round(x * f()), std::round(y * f())}; }

void ToileDiagramme::afficher(const Diagramme &d) {
  m_diagramme = d;
  m_montré = true;
  update();
}

void ToileDiagramme::effacer() {
  m_diagramme = {};
  m_montré = false;
  update();
}

void ToileDiagramme::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // Qt does not erase an opaque-paint widget, so the whole area must be filled even when no chart
  // is shown.
  p.fillRect(rect(), QColor(255, 255, 192));
  if (!m_montré) return;
  const Diagramme &d = m_diagramme;
  const int base = std::max(1, static_cast<int>(std::lround(8 * Formes::facteurÉcran())));
  const double trait = Formes::facteurPixel();
  if (!d.barres) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, trait));
    const QRectF cercle = cadre(d.centreX - d.rayon, d.centreY - d.rayon, 2 * d.rayon, 2 * d.rayon);
    for (const Secteur &s : d.secteurs) {
      p.setBrush(s.couleur);
      // A full disc is drawn as an ellipse because drawPie would also outline a radius.
      if (s.cercle) {
        p.drawEllipse(cercle);
        continue;
      }
      // Qt's angles run counter-clockwise too, in sixteenths of a degree.
      const int début = static_cast<int>(std::lround(s.début * 180 / M_PI * 16));
      // Both ends are rounded before subtracting, so sectors sharing an angle meet exactly; π/2
      // gives 1440.
      const int fin = static_cast<int>(std::lround(s.fin * 180 / M_PI * 16));
      p.drawPie(cercle, début, fin - début);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
  } else {
    p.setPen(QPen(QColor(0, 0, 255), 2 * trait));
    p.drawLine(point(570, 3050), point(570, 5550));
    for (const LigneÉchelle &l : d.lignes) {
      if (l.zéro) continue;
      p.setPen(QPen(QColor(192, 192, 192), trait));
      p.drawLine(point(550, l.y), point(9220, l.y));
    }
    // Zero lines get a second pass to lie over the grey ones; the bars come later and cover both.
    for (const LigneÉchelle &l : d.lignes) {
      if (!l.zéro) continue;
      p.setPen(QPen(QColor(0, 0, 255), 2 * trait));
      p.drawLine(point(550, l.y), point(9220, l.y));
    }
    for (const LigneÉchelle &l : d.lignes) écrire(p, l.étiquette, base);
    for (const BarreDiagramme &b : d.barresDessinées) {
      p.setPen(QPen(Qt::black, trait));
      p.setBrush(b.couleur);
      p.drawRect(cadre(b.x, b.haut, b.largeur, b.hauteur));
      // A broken bar gets a thicker three-point line over its outline, from edge to edge through
      // the tip at mid-width.
      if (b.cassée) {
        p.setPen(QPen(Qt::black, 2 * trait));
        p.setBrush(Qt::NoBrush);
        const QPointF m[3] = {point(b.x, b.bord), point(b.x + b.largeur / 2, b.pointe), point(b.x + b.largeur, b.bord)};
        p.drawPolyline(m, 3);
      }
    }
  }
  for (const EntréeLégende &e : d.légende) {
    écrire(p, e.valeur, base);
    p.setPen(Qt::NoPen);
    p.fillRect(cadre(e.carréX, e.carréY, e.carréL, e.carréH), e.couleur);
    écrire(p, e.nom, base);
  }
  for (const TexteDiagramme &t : d.textes) écrire(p, t, base);
}
