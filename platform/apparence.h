#pragma once
// The programs' look: a style that always draws the focus frame of the
// focused control (not only after a Tab), and the three programs' icons.
#include <QIcon>
#include <QProxyStyle>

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
// QApplication exists. Fixes the allocator's threshold of big blocks first
// (fixerSeuilGrandsBlocs) and keeps the style's cache of drawings to 4 MB.
void installerStyle();
// Blocks of 256 KiB and more (a grid's cells, a screen's row lists) are
// mapped apart and given back to the system when freed: the C library
// otherwise raises that threshold to the biggest block freed, and a screen
// opened again keeps its next big blocks in the heap after it closes.
void fixerSeuilGrandsBlocs();
// Tahoma and MS Sans Serif in the metrics the screens are laid out for:
// the free fonts of that folder, which the system's font path lacks.
void chargerPolicesÉcran(const QString &dossier = QStringLiteral("/usr/share/wine/fonts"));

enum class Programme { Foyalis, Diapo, Tivane };
// The program's own icon, drawn here (several sizes).
QIcon iconeProgramme(Programme p);
