#include "platform/apparence.h"

#include "platform/ajustement.h"
#include "platform/formes.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include <malloc.h>

#include <cmath>

// The focus cue of a control that has the focus, whatever moved it there:
// the style draws it only once the keyboard moved the focus in the window.
// The option is the caller's; only its state flag changes, and back.

StyleFocus::StyleFocus() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void StyleFocus::drawPrimitive(PrimitiveElement e, const QStyleOption *o, QPainter *p, const QWidget *w) const {
  if (o && (o->state & State_HasFocus)) {
    QStyleOption *cible = const_cast<QStyleOption *>(o);
    const State avant = cible->state;
    cible->state |= State_KeyboardFocusChange;
    QProxyStyle::drawPrimitive(e, cible, p, w);
    cible->state = avant;
    return;
  }
  QProxyStyle::drawPrimitive(e, o, p, w);
}

void StyleFocus::drawControl(ControlElement e, const QStyleOption *o, QPainter *p, const QWidget *w) const {
  if (o && (o->state & State_HasFocus)) {
    QStyleOption *cible = const_cast<QStyleOption *>(o);
    const State avant = cible->state;
    cible->state |= State_KeyboardFocusChange;
    QProxyStyle::drawControl(e, cible, p, w);
    cible->state = avant;
    return;
  }
  QProxyStyle::drawControl(e, o, p, w);
}

void StyleFocus::drawComplexControl(ComplexControl c, const QStyleOptionComplex *o, QPainter *p,
                                    const QWidget *w) const {
  if (o && (o->state & State_HasFocus)) {
    auto *cible = const_cast<QStyleOptionComplex *>(o);
    const State avant = cible->state;
    cible->state |= State_KeyboardFocusChange;
    QProxyStyle::drawComplexControl(c, cible, p, w);
    cible->state = avant;
    return;
  }
  QProxyStyle::drawComplexControl(c, o, p, w);
}

int StyleFocus::pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const {
  const int base = QProxyStyle::pixelMetric(m, o, w);
  switch (m) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return static_cast<int>(std::lround(base * Formes::facteurÉcran()));
    default: return base;
  }
}

void chargerPolicesÉcran(const QString &dossier) {
  static QStringList chargées;
  if (chargées.contains(dossier)) return;
  chargées << dossier;
  for (const char *nom : {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"})
    QFontDatabase::addApplicationFont(dossier + QLatin1Char('/') + QLatin1String(nom));
}

void fixerSeuilGrandsBlocs() { mallopt(M_MMAP_THRESHOLD, 256 * 1024); }

void installerStyle() {
  fixerSeuilGrandsBlocs();
  QApplication::setStyle(new StyleFocus);
  chargerPolicesÉcran();
  installerAjustementTextes();
}

namespace {

QPixmap dessiner(Programme programme, int côté) {
  QPixmap image(côté, côté);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(côté / 64.0, côté / 64.0);
  p.setPen(QPen(QColor(0, 0, 64), 2));
  switch (programme) {
    case Programme::Foyalis:
      // A house on a blue tile.
      p.setBrush(QColor(0, 64, 192));
      p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
      p.setBrush(QColor(192, 0, 0));
      p.drawPolygon(QPolygonF({QPointF(10, 32), QPointF(32, 12), QPointF(54, 32)}));
      p.setBrush(QColor(255, 255, 192));
      p.drawRect(QRectF(16, 32, 32, 22));
      p.setBrush(QColor(0, 128, 0));
      p.drawRect(QRectF(28, 40, 9, 14));
      break;
    case Programme::Diapo:
      // A slide with a landscape.
      p.setBrush(QColor(64, 64, 64));
      p.drawRoundedRect(QRectF(4, 8, 56, 48), 6, 6);
      p.setBrush(QColor(128, 200, 255));
      p.drawRect(QRectF(12, 16, 40, 32));
      p.setBrush(QColor(0, 160, 0));
      p.drawPolygon(QPolygonF({QPointF(12, 48), QPointF(26, 30), QPointF(36, 40), QPointF(44, 32), QPointF(52, 48)}));
      p.setBrush(QColor(255, 220, 0));
      p.drawEllipse(QPointF(44, 23), 4, 4);
      break;
    case Programme::Tivane: {
      // A bell on a yellow tile.
      p.setBrush(QColor(255, 255, 128));
      p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
      QPainterPath cloche;
      cloche.moveTo(16, 46);
      cloche.cubicTo(20, 40, 18, 16, 32, 14);
      cloche.cubicTo(46, 16, 44, 40, 48, 46);
      cloche.closeSubpath();
      p.setBrush(QColor(0, 64, 192));
      p.drawPath(cloche);
      p.drawEllipse(QPointF(32, 50), 4, 4);
      break;
    }
  }
  return image;
}

}  // namespace

QIcon iconeProgramme(Programme programme) {
  QIcon icône;
  for (int côté : {16, 24, 32, 48, 64, 128}) icône.addPixmap(dessiner(programme, côté));
  return icône;
}
