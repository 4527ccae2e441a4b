#pragma once
// The texts a widget paints, as it paints them: its paint event is replayed
// onto a surface that keeps each run of text with the font it is drawn in
// and where, and the glyphs' extent of that run.
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QWidget;

struct TexteDessiné {
  QString texte;    // as drawn: a cut text ends in "…"
  QFont police;     // the font it is drawn in
  QPointF origine;  // the start of its baseline
  QRectF ligne;     // its line: the advance across, the ascent to the descent
  QRectF encre;     // its glyphs' extent, the accents of capitals and the cedillas included
  QRectF coupe;     // the clip it is drawn under (empty: none but the widget)
  double échelle = 1;  // how much the painter enlarges it (a picture drawn scaled)
};

// What w paints itself (its children apart), in w's pixels.
QList<TexteDessiné> textesDessinés(QWidget *w);

// The lines of one text that come too close, as a person reads them: each
// line's ink with at least one blank pixel row before the next line's, the
// accents of capitals and the descenders included. lignes: what one widget,
// cell or box painted; nom names it in each fault.
QStringList lignesSerrées(QList<TexteDessiné> lignes, const QString &nom);
