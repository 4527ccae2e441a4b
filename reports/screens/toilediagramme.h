#pragma once
// The drawing surface of the chart screens: paints a chart model
// (reports/diagramme.h) at the screen factor on the window's background, and
// paints it again whenever the window is uncovered.
#include <QWidget>

#include "reports/diagramme.h"

class ToileDiagramme : public QWidget {
  Q_OBJECT
 public:
  explicit ToileDiagramme(QWidget *parent = nullptr);
  void afficher(const Diagramme &d);
  void effacer();
  const Diagramme &diagramme() const { return m_diagramme; }
  bool vide() const { return !m_montré; }
  // Design twips to the widget's pixels.
  static QPointF point(double x, double y);

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  Diagramme m_diagramme;
  bool m_montré = false;
};
