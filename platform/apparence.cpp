#include "platform/apparence.h"

#include "platform/ajustement.h"
#include "platform/formes.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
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

namespace {
// A caption line as drawn, its access key marks taken out when it has them.
QString sansMnémonique(const QString &l, int flags) {
  if (!(flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) || !l.contains(QLatin1Char('&'))) return l;
  return sansAccélérateur(l);
}
}  // namespace

void StyleFocus::drawItemText(QPainter *p, const QRect &r, int flags, const QPalette &pal, bool enabled,
                              const QString &text, QPalette::ColorRole textRole) const {
  if (text.isEmpty() || !p) {
    QProxyStyle::drawItemText(p, r, flags, pal, enabled, text, textRole);
    return;
  }
  const QFontMetrics fm(p->font());
  QString texte = text;
  QRect place = r;
  if (!(flags & Qt::TextWordWrap)) {
    QStringList lignes = text.split(QLatin1Char('\n'));
    bool coupée = false;
    // A line whose glyphs fit stays whole: a style may size the room to the
    // text's ink (a frame's title), a hair short of its advance.
    for (QString &l : lignes)
      if (fm.boundingRect(sansMnémonique(l, flags)).width() > r.width()) {
        l = fm.elidedText(l, Qt::ElideRight, r.width(), flags & Qt::TextShowMnemonic ? Qt::TextShowMnemonic : 0);
        coupée = true;
      }
    if (coupée) texte = lignes.join(QLatin1Char('\n'));
  }
  // Lines apart, each line's ink whole, when the room holds them so.
  if (dessinerLignes(p->font(), r, flags, texte, [&](const QRect &place, const QString &ligne) {
        QProxyStyle::drawItemText(p, place, (flags & ~(Qt::AlignVertical_Mask | Qt::TextWordWrap)) | Qt::AlignTop, pal,
                                  enabled, ligne, textRole);
      }))
    return;
  // The ink beyond the ascent and the descent stays within the room when it
  // can, the accents of capitals first.
  if (const QMargins m = débordEncre(p->font(), texte); m.top() + m.bottom() > 0) {
    const QRect bloc = fm.boundingRect(r, flags, texte);
    const int haut = bloc.top() - m.top(), bas = bloc.bottom() + m.bottom();
    int d = bas > r.bottom() ? r.bottom() - bas : 0;
    if (haut + d < r.top()) d = r.top() - haut;
    place.translate(0, d);
  }
  if (place != r && !place.contains(fm.boundingRect(place, flags, texte))) {
    // Moved, and the lines larger than their place: the ink stays visible up
    // to the edges of the room itself, not of the place they were moved to.
    p->save();
    p->setClipRect(r, Qt::IntersectClip);
    QProxyStyle::drawItemText(p, place, flags | Qt::TextDontClip, pal, enabled, texte, textRole);
    p->restore();
    return;
  }
  QProxyStyle::drawItemText(p, place, flags, pal, enabled, texte, textRole);
}

QSize StyleFocus::sizeFromContents(ContentsType t, const QStyleOption *o, const QSize &s, const QWidget *w) const {
  QSize taille = QProxyStyle::sizeFromContents(t, o, s, w);
  if (t == CT_ItemViewItem && o) {
    const auto *v = qstyleoption_cast<const QStyleOptionViewItem *>(o);
    if (v && (v->features & QStyleOptionViewItem::HasDisplay)) {
      taille.setHeight(std::max(taille.height(), hauteurEncre(v->font)));
    }
  }
  return taille;
}

QRect StyleFocus::subElementRect(SubElement e, const QStyleOption *o, const QWidget *w) const {
  QRect r = QProxyStyle::subElementRect(e, o, w);
  if (e == SE_ItemViewItemText && o) {
    // The text is centred in its room: the room leaves above and below what
    // the accents and the cedillas take beyond the font's height.
    if (const auto *v = qstyleoption_cast<const QStyleOptionViewItem *>(o)) {
      const QMargins m = débordEncre(v->font);
      r.adjust(0, m.top(), 0, -m.bottom());
    }
  }
  return r;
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
  // The style keeps its drawings under each widget's palette, which no screen
  // made again shares: past what the screen on show draws, the default
  // 10 MB only holds the drawings of closed screens.
  QPixmapCache::setCacheLimit(4 * 1024);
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
