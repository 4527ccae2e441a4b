/*
 * Keeps the drawing list that TracerGraphique builds from a quote line and replays it at each
 * repaint: the strokes first, then the texts over them, with positions and pen widths brought to
 * the screen factor.
 */
#include "quotes/screens/graphiquecours.h"

#include "platform/formes.h"
#include "platform/texte.h"

#include <QPainter>

GraphiqueCours::GraphiqueCours(QWidget *parent) : QWidget(parent) {
  setAutoFillBackground(true);
  Formes::fondDe(this, Qt::white);
}

void GraphiqueCours::tracer(QByteArray &ligneCours) {
  m_dessin = TracerGraphique(ligneCours);
  update();
}

void GraphiqueCours::effacer() {
  m_dessin = {};
  update();
}

void GraphiqueCours::paintEvent(QPaintEvent *) {
  if (m_dessin.vide) return;
  QPainter p(this);
  const auto px = [](int t) { return Formes::px(t); };
  const double épaisseur = Formes::facteurPixel();
  for (const TraitGraphique &t : m_dessin.traits) {
    p.setPen(QPen(QColor::fromRgb(t.couleur), t.épaisseur * épaisseur, Qt::SolidLine, Qt::FlatCap));
    if (t.rectangle) {
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRect(QPoint(px(t.x1), px(t.y1)), QPoint(px(t.x2), px(t.y2))));
    } else if (t.x1 == t.x2 && t.y1 == t.y2) {
      // A stroke whose two ends coincide is a dot; the square cap gives it the full width of the
      // pen.
      p.setPen(QPen(QColor::fromRgb(t.couleur), t.épaisseur * épaisseur, Qt::SolidLine, Qt::SquareCap));
      p.drawPoint(px(t.x1), px(t.y1));
    } else {
      p.drawLine(px(t.x1), px(t.y1), px(t.x2), px(t.y2));
    }
  }
  QFont police = font();
  for (const TexteGraphique &t : m_dessin.textes) {
    police.setBold(t.gras);
    p.setFont(police);
    p.setPen(QColor::fromRgb(t.couleur));
    const QString texte = versÉcran(t.texte);
    const QFontMetrics m(police);
    const int largeur = m.horizontalAdvance(texte);
    int x = px(t.x);
    // Alignment 1 ends the text at t.x and 2 centres it there: 40 pixels wide at x = 100, it
    // starts at 60 or 80.
    if (t.alignement == 1) x -= largeur;
    if (t.alignement == 2) x -= largeur / 2;
    p.drawText(QPoint(x, px(t.y) + m.ascent()), texte);
  }
}
