#pragma once
// The chart box of the quote history screen: paints the drawing list of a
// quote line at the screen factor.
#include "quotes/graphiquecours.h"

#include <QWidget>

class GraphiqueCours : public QWidget {
 public:
  explicit GraphiqueCours(QWidget *parent = nullptr);
  // Draws the quote line (trimmed as the chart trims it); an empty line clears the box.
  void tracer(QByteArray &ligneCours);
  void effacer();
  const DessinGraphique &dessin() const { return m_dessin; }

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  DessinGraphique m_dessin;
};
