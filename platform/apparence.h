#pragma once
// The programs' look: a style that always draws the focus frame of the
// focused control (not only after a Tab), and the three programs' icons.
#include <QIcon>
#include <QProxyStyle>

class QWidget;

class StyleFocus : public QProxyStyle {
  Q_OBJECT
 public:
  StyleFocus();
  void drawPrimitive(PrimitiveElement e, const QStyleOption *o, QPainter *p, const QWidget *w = nullptr) const override;
  void drawControl(ControlElement e, const QStyleOption *o, QPainter *p, const QWidget *w = nullptr) const override;
  void drawComplexControl(ComplexControl c, const QStyleOptionComplex *o, QPainter *p,
                          const QWidget *w = nullptr) const override;
  // Check boxes and option buttons grow with the screens' factor.
  int pixelMetric(PixelMetric m, const QStyleOption *o = nullptr, const QWidget *w = nullptr) const override;
  // Captions show the accents of their capitals whole (lowered into their
  // room when they would rise above it) and a line wider than its room ends
  // in an ellipsis.
  void drawItemText(QPainter *p, const QRect &r, int flags, const QPalette &pal, bool enabled, const QString &text,
                    QPalette::ColorRole textRole = QPalette::NoRole) const override;
  // The rows of lists and tables are as high as those accents need.
  QSize sizeFromContents(ContentsType t, const QStyleOption *o, const QSize &s, const QWidget *w = nullptr) const override;
  QRect subElementRect(SubElement e, const QStyleOption *o, const QWidget *w = nullptr) const override;
};

// Puts StyleFocus on the application, loads the screen fonts and turns on
// the fitting of captions (platform/ajustement.h); call once the
// QApplication exists. Waits for the font configuration begun by
// commencerPolicesSystème().
void installerStyle();
// Reads the system's font configuration on a thread of its own, while the
// QApplication is made (the first font asked for would read it otherwise);
// call first in main(). installerStyle() waits for the reading.
void commencerPolicesSystème();
// Makes the image behind a top-level window that was just shown at its size
// now: the display makes its side of it and a thread brings its memory in
// while the first screen is built, instead of both at the first paint. The
// window looks the same.
void préparerImageFenêtre(QWidget *fenêtre);
// Tahoma and MS Sans Serif in the metrics the screens are laid out for:
// the free fonts of that folder, which the system's font path lacks.
void chargerPolicesÉcran(const QString &dossier = QStringLiteral("/usr/share/wine/fonts"));

enum class Programme { Foyalis, Diapo, Tivane };
// The program's own icon, drawn here (several sizes).
QIcon iconeProgramme(Programme p);
