/*
 * Paints the pictures of the home buttons as vector shapes in a small fixed coordinate space,
 * which the two functions of Icones scale to the zone they are given. dessinerBoutonAccueil()
 * draws a common tile, then picks the motif by button index and often adds a badge on top. The
 * motifs share one painter and leave their pen and brush behind, so each sets its own before
 * drawing. Only the outer functions, and the one motif that rotates, save and restore the painter.
 * Later shapes cover earlier ones, so the order of the calls is part of each picture.
 */
#include "core/screens/fondicones.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor encre(20, 40, 90);
// The trailing underscore is needed: "or" is a reserved operator word in C++.
const QColor or_(236, 184, 40), orFoncé(170, 120, 10);
const QColor vert(30, 150, 60), rouge(200, 40, 40), bleu(40, 100, 200), bleuClair(150, 190, 240);
const QColor papier(255, 255, 250), brun(150, 95, 45), gris(120, 120, 130);

// Widths are in drawing units and grow with the painter's scale. Round caps and joins keep the
// ends of thick strokes smooth at small sizes.
QPen stylo(const QColor &c, double w = 1.4) {
  QPen p(c, w);
  p.setCapStyle(Qt::RoundCap);
  p.setJoinStyle(Qt::RoundJoin);
  return p;
}

// The tile spans 2 to 50 across and 2 to 55 down, the area the motifs have to fit in. The gradient
// runs over the same height, so white falls on the top edge and pale blue on the bottom edge.
void tuile(QPainter &p) {
  QLinearGradient g(0, 2, 0, 55);
  g.setColorAt(0, QColor(255, 255, 255));
  g.setColorAt(1, QColor(205, 222, 250));
  p.setPen(stylo(QColor(10, 30, 90), 1.2));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(2, 2, 48, 53), 6, 6);
}

// Badges in the lower right corner.
void badgePlus(QPainter &p, double x = 41, double y = 46) {
  p.setPen(stylo(QColor(255, 255, 255), 1.2));
  p.setBrush(vert);
  p.drawEllipse(QPointF(x, y), 6.5, 6.5);
  p.setPen(stylo(QColor(255, 255, 255), 2.2));
  p.drawLine(QPointF(x - 3.5, y), QPointF(x + 3.5, y));
  p.drawLine(QPointF(x, y - 3.5), QPointF(x, y + 3.5));
}

// The handle goes first and the lens covers its start. It leaves the circle at 0.7 r on the
// diagonal: with the defaults it runs from (42.2, 46.2) to (48.2, 52.2). The lens is slightly
// transparent, so the motif shows through.
void loupe(QPainter &p, double x = 38, double y = 42, double r = 6) {
  p.setPen(stylo(encre, 3.2));
  p.drawLine(QPointF(x + r * 0.7, y + r * 0.7), QPointF(x + r * 1.7, y + r * 1.7));
  p.setPen(stylo(encre, 1.8));
  p.setBrush(QColor(220, 240, 255, 210));
  p.drawEllipse(QPointF(x, y), r, r);
}

// y is the centre of the top face. The side and the lower ellipse come first, and the upper
// ellipse then hides the top edge of the side, which gives the coin its thickness of 3.
void pièce(QPainter &p, double x, double y, double rx = 9, double ry = 3.5) {
  p.setPen(stylo(orFoncé, 1));
  p.setBrush(or_);
  p.drawRect(QRectF(x - rx, y, 2 * rx, 3));
  p.drawEllipse(QPointF(x, y + 3), rx, ry);
  p.drawEllipse(QPointF(x, y), rx, ry);
}

// bas is the y of the lowest coin. Drawn from the bottom up, each coin overlaps the one under it:
// 4 coins from 46 sit at 46, 42, 38 and 34.
void pile(QPainter &p, double x, double bas, int n) {
  for (int i = 0; i < n; ++i) pièce(p, x, bas - 4 * i);
}

void flèche(QPainter &p, double x, double y1, double y2, const QColor &c) {
  p.setPen(stylo(c, 3));
  p.drawLine(QPointF(x, y1), QPointF(x, y2));
  // The head sits at y2, and s turns it the right way. Upwards from 47 to 24 the tip is at 23 and
  // the base at 29; downwards from 24 to 47 they are at 48 and 42. Equal ends count as downwards.
  const double s = y2 < y1 ? 1 : -1;
  QPolygonF t;
  t << QPointF(x, y2 - s * 1) << QPointF(x - 5, y2 + s * 5) << QPointF(x + 5, y2 + s * 5);
  p.setPen(stylo(c, 1));
  p.setBrush(c);
  p.drawPolygon(t);
}

// A sheet with its top right corner cut by 5 units, ruled with the given number of lines and, on
// request, one column rule at 45 % of the width.
void feuille(QPainter &p, const QRectF &r, int lignes, bool colonnes = false) {
  p.setPen(stylo(gris, 1));
  p.setBrush(papier);
  QPainterPath f;
  const double c = 5;
  f.moveTo(r.left(), r.top());
  f.lineTo(r.right() - c, r.top());
  f.lineTo(r.right(), r.top() + c);
  f.lineTo(r.right(), r.bottom());
  f.lineTo(r.left(), r.bottom());
  f.closeSubpath();
  p.drawPath(f);
  p.setPen(stylo(bleuClair, 1.2));
  // max() avoids a division by zero for a sheet without lines. A height of 33 with 5 lines gives a
  // step of 5: from a top of 19 the lines fall at 25, 30, 35, 40 and 45.
  const double pas = (r.height() - 8) / std::max(1, lignes);
  for (int i = 0; i < lignes; ++i) {
    const double y = r.top() + 6 + i * pas;
    p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
  }
  if (colonnes) {
    p.setPen(stylo(bleuClair, 1));
    p.drawLine(QPointF(r.left() + r.width() * 0.45, r.top() + 4), QPointF(r.left() + r.width() * 0.45, r.bottom() - 3));
  }
}

void livre(QPainter &p, const QRectF &r, const QColor &couverture) {
  p.setPen(stylo(couverture.darker(150), 1));
  p.setBrush(papier);
  // The page block is shifted 2 units to the right and starts 2 lower. The cover drawn next hides
  // all but a strip along the right edge.
  p.drawRoundedRect(r.adjusted(2, 2, 2, 0), 1.5, 1.5);
  p.setBrush(couverture);
  p.drawRoundedRect(r, 2, 2);
  p.setPen(stylo(couverture.lighter(160), 1.2));
  p.drawLine(QPointF(r.left() + 3, r.top() + 1), QPointF(r.left() + 3, r.bottom() - 1));
  p.setBrush(papier);
  p.setPen(Qt::NoPen);
  // The title label starts 7 from the left, clear of the spine line at 3, and stops 4 short of the
  // right edge.
  p.drawRect(QRectF(r.left() + 7, r.top() + r.height() * 0.22, r.width() - 11, r.height() * 0.16));
}

void livreOuvert(QPainter &p, const QRectF &r) {
  p.setPen(stylo(encre, 1.1));
  p.setBrush(papier);
  // m is the fold. The two pages are mirror images around it, so a change to one path has to be
  // repeated in the other.
  const double m = r.center().x();
  QPainterPath g, d;
  g.moveTo(m, r.top() + 3);
  g.quadTo(r.left() + r.width() * 0.25, r.top() - 1, r.left(), r.top() + 2);
  g.lineTo(r.left(), r.bottom() - 2);
  g.quadTo(r.left() + r.width() * 0.25, r.bottom() - 5, m, r.bottom());
  g.closeSubpath();
  d.moveTo(m, r.top() + 3);
  d.quadTo(r.right() - r.width() * 0.25, r.top() - 1, r.right(), r.top() + 2);
  d.lineTo(r.right(), r.bottom() - 2);
  d.quadTo(r.right() - r.width() * 0.25, r.bottom() - 5, m, r.bottom());
  d.closeSubpath();
  p.drawPath(g);
  p.drawPath(d);
  p.setPen(stylo(bleuClair, 1));
  for (int i = 1; i <= 4; ++i) {
    // The rules drop by 1 towards the fold to follow the curve of the pages. For a height of 28
    // the step is 4.
    const double y = r.top() + 3 + i * (r.height() - 8) / 5;
    p.drawLine(QPointF(r.left() + 3, y), QPointF(m - 3, y + 1));
    p.drawLine(QPointF(m + 3, y + 1), QPointF(r.right() - 3, y));
  }
}

void dossier(QPainter &p, const QRectF &r) {
  p.setPen(stylo(QColor(170, 120, 20), 1.1));
  p.setBrush(QColor(240, 200, 90));
  QPainterPath dos;
  dos.moveTo(r.left(), r.bottom());
  dos.lineTo(r.left(), r.top() + 3);
  dos.lineTo(r.left() + 10, r.top() + 3);
  dos.lineTo(r.left() + 13, r.top());
  dos.lineTo(r.right() - 4, r.top());
  dos.lineTo(r.right() - 4, r.bottom());
  dos.closeSubpath();
  p.drawPath(dos);
  // The sheet goes between back and front. It starts 3 below the top and the front 11 below, so 8
  // units of paper stick out.
  feuille(p, QRectF(r.left() + 5, r.top() + 3, r.width() - 14, r.height() - 6), 3);
  // Set again because feuille() changed both pen and brush.
  p.setPen(stylo(QColor(170, 120, 20), 1.1));
  p.setBrush(QColor(250, 215, 110));
  QPolygonF face;
  face << QPointF(r.left(), r.bottom()) << QPointF(r.left() + 5, r.top() + 11) << QPointF(r.right(), r.top() + 11)
       << QPointF(r.right() - 4, r.bottom());
  p.drawPolygon(face);
}

void porte(QPainter &p) {
  p.setPen(stylo(QColor(90, 55, 20), 1.2));
  p.setBrush(QColor(235, 235, 235));
  p.drawRect(QRectF(9, 9, 24, 40));
  p.setBrush(brun);
  QPolygonF battant;
  // The leaf hangs on the left edge of the frame, and its free edge is 4 units lower, which makes
  // it look open.
  battant << QPointF(9, 9) << QPointF(22, 13) << QPointF(22, 53) << QPointF(9, 49);
  p.drawPolygon(battant);
  p.setBrush(or_);
  p.drawEllipse(QPointF(19, 32), 1.5, 1.5);
  p.setPen(stylo(rouge, 3));
  // The shaft ends at 43, inside the head that runs from 41 to 47, so its thick round end stays
  // hidden.
  p.drawLine(QPointF(28, 29), QPointF(43, 29));
  p.setPen(stylo(rouge, 1));
  p.setBrush(rouge);
  QPolygonF t;
  t << QPointF(47, 29) << QPointF(41, 24) << QPointF(41, 34);
  p.drawPolygon(t);
}

void courbe(QPainter &p, const QRectF &r) {
  p.setPen(stylo(gris, 1));
  p.setBrush(papier);
  p.drawRect(r);
  p.setPen(stylo(bleuClair, 0.8));
  for (int i = 1; i < 4; ++i) p.drawLine(QPointF(r.left(), r.top() + i * r.height() / 4), QPointF(r.right(), r.top() + i * r.height() / 4));
  QPolygonF l;
  // Fractions of the height measured from the top, so smaller is higher and the curve climbs. In
  // the zone used for button 7 it goes from (10, 32) to (42, 12.8).
  const double ys[] = {0.75, 0.55, 0.65, 0.35, 0.45, 0.15};
  for (int i = 0; i < 6; ++i) l << QPointF(r.left() + 2 + i * (r.width() - 4) / 5, r.top() + ys[i] * r.height());
  p.setPen(stylo(rouge, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(l);
}

void barres(QPainter &p, const QRectF &r) {
  p.setPen(stylo(encre, 1.2));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.bottomLeft(), r.topLeft());
  const double h[] = {0.45, 0.75, 0.55, 0.95};
  const QColor c[] = {bleu, vert, or_, rouge};
  // Four equal slots after a margin of 3 on each side. A width of 34 gives slots of 7, with bars 5
  // wide and gaps of 2.
  const double w = (r.width() - 6) / 4;
  for (int i = 0; i < 4; ++i) {
    p.setPen(stylo(c[i].darker(140), 0.8));
    p.setBrush(c[i]);
    // Heights are fractions measured from the baseline, so the top of a bar is the bottom minus
    // its height.
    p.drawRect(QRectF(r.left() + 3 + i * w, r.bottom() - h[i] * r.height(), w - 2, h[i] * r.height()));
  }
}

void camembert(QPainter &p, const QRectF &r) {
  const QColor c[] = {bleu, vert, or_, rouge};
  // The angles must add up to 360 to close the pie. Qt counts in sixteenths of a degree,
  // counterclockwise from 3 o'clock, so starting at 90 * 16 means the top.
  const int angles[] = {130, 90, 80, 60};
  int début = 90 * 16;
  for (int i = 0; i < 4; ++i) {
    p.setPen(stylo(QColor(255, 255, 255), 1));
    p.setBrush(c[i]);
    // The last slice covers 30 to 90 degrees, in the upper right, so moving it by (2, -2) pulls it
    // outwards.
    p.drawPie(i == 3 ? r.translated(2, -2) : r, début, angles[i] * 16);
    début += angles[i] * 16;
  }
}

void coche(QPainter &p, double x, double y) {
  p.setPen(stylo(vert, 1.8));
  p.drawLine(QPointF(x, y), QPointF(x + 2, y + 2.5));
  p.drawLine(QPointF(x + 2, y + 2.5), QPointF(x + 6, y - 2.5));
}

void pressePapiers(QPainter &p) {
  p.setPen(stylo(QColor(110, 70, 30), 1.1));
  p.setBrush(QColor(200, 150, 90));
  p.drawRoundedRect(QRectF(10, 9, 32, 41), 3, 3);
  p.setBrush(papier);
  p.setPen(stylo(gris, 1));
  p.drawRect(QRectF(13, 13, 26, 34));
  p.setBrush(QColor(160, 160, 170));
  // The clip comes after the sheet so that it overlaps its top edge.
  p.drawRoundedRect(QRectF(19, 6, 14, 7), 2, 2);
  for (int i = 0; i < 4; ++i) {
    coche(p, 15, 20 + i * 7);
    // Needed in each turn, as coche() leaves its green pen behind. The rows fall at y 20, 27, 34
    // and 41.
    p.setPen(stylo(bleuClair, 1.2));
    p.drawLine(QPointF(24, 20 + i * 7), QPointF(36, 20 + i * 7));
  }
}

void maison(QPainter &p) {
  p.setPen(stylo(QColor(120, 40, 30), 1.2));
  p.setBrush(QColor(200, 70, 50));
  QPolygonF toit;
  toit << QPointF(5, 27) << QPointF(24, 9) << QPointF(43, 27);
  p.drawPolygon(toit);
  p.setPen(stylo(QColor(110, 90, 60), 1.1));
  p.setBrush(QColor(245, 225, 180));
  // The walls start at 26, one unit above the base of the roof, and cover its lower outline.
  p.drawRect(QRectF(10, 26, 28, 22));
  p.setBrush(brun);
  p.drawRect(QRectF(14, 33, 8, 15));
  p.setBrush(bleuClair);
  p.drawRect(QRectF(26, 31, 8, 7));
}

void registre(QPainter &p) {
  p.setPen(stylo(gris, 1));
  p.setBrush(papier);
  p.drawRect(QRectF(7, 8, 38, 40));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 215, 250));
  // Inset by half a unit so that the grey outline of the page stays visible around the heading
  // band.
  p.drawRect(QRectF(7.5, 8.5, 37, 7));
  p.setPen(stylo(bleuClair, 0.9));
  for (int i = 1; i < 5; ++i) p.drawLine(QPointF(7, 15 + i * 6.5), QPointF(45, 15 + i * 6.5));
  p.drawLine(QPointF(20, 8), QPointF(20, 48));
  p.drawLine(QPointF(33, 8), QPointF(33, 48));
  p.setPen(stylo(vert, 1.4));
  p.drawLine(QPointF(23, 19), QPointF(30, 19));
  p.drawLine(QPointF(36, 25), QPointF(42, 25));
  p.setPen(stylo(rouge, 1.4));
  p.drawLine(QPointF(23, 32), QPointF(30, 32));
  p.drawLine(QPointF(36, 38), QPointF(42, 38));
}

void portefeuille(QPainter &p) {
  p.setPen(stylo(QColor(80, 45, 15), 1.2));
  p.setBrush(QColor(160, 100, 45));
  p.drawRoundedRect(QRectF(6, 16, 36, 28), 4, 4);
  p.setBrush(QColor(120, 180, 100));
  // Drawn over the wallet, whose top is at 16: 5 units of the note stand above it and 3 lie across
  // it.
  p.drawRect(QRectF(10, 11, 26, 8));
  p.setBrush(QColor(185, 120, 60));
  p.drawRoundedRect(QRectF(28, 24, 16, 11), 3, 3);
  p.setBrush(or_);
  p.drawEllipse(QPointF(33, 29.5), 2, 2);
}

void agenda(QPainter &p) {
  p.setPen(stylo(QColor(120, 20, 20), 1.1));
  p.setBrush(papier);
  p.drawRoundedRect(QRectF(8, 10, 32, 36), 3, 3);
  p.setBrush(rouge);
  p.drawRoundedRect(QRectF(8, 10, 32, 10), 3, 3);
  p.setPen(stylo(gris, 1.6));
  p.drawLine(QPointF(15, 7), QPointF(15, 13));
  p.drawLine(QPointF(33, 7), QPointF(33, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(bleuClair);
  // Cells of 5 with a pitch of 7, in 3 rows of 4. The red square at (25, 30) falls exactly on the
  // third cell of the second row, so it has to be drawn after the grid and move with it.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) p.drawRect(QRectF(11 + c * 7, 23 + r * 7, 5, 5));
  p.setBrush(rouge);
  p.drawRect(QRectF(25, 30, 5, 5));
}

void disquette(QPainter &p) {
  p.setPen(stylo(QColor(20, 30, 70), 1.1));
  p.setBrush(QColor(50, 80, 160));
  QPainterPath d;
  // The body has its top right corner cut. For the backup button an arrow is added on top of the
  // right edge.
  d.moveTo(8, 8);
  d.lineTo(38, 8);
  d.lineTo(44, 14);
  d.lineTo(44, 48);
  d.lineTo(8, 48);
  d.closeSubpath();
  p.drawPath(d);
  p.setBrush(QColor(210, 215, 225));
  p.drawRect(QRectF(15, 8, 20, 12));
  p.setBrush(QColor(50, 80, 160));
  p.drawRect(QRectF(28, 10, 4, 8));
  p.setBrush(papier);
  p.drawRect(QRectF(13, 27, 26, 21));
  p.setPen(stylo(bleuClair, 1));
  p.drawLine(QPointF(16, 33), QPointF(36, 33));
  p.drawLine(QPointF(16, 38), QPointF(36, 38));
  p.drawLine(QPointF(16, 43), QPointF(30, 43));
}

void téléphone(QPainter &p) {
  // An address card behind a handset.
  p.setPen(stylo(gris, 1));
  p.setBrush(papier);
  p.drawRoundedRect(QRectF(17, 8, 28, 22), 2, 2);
  p.setBrush(bleuClair);
  p.drawEllipse(QPointF(24, 16), 3.5, 3.5);
  p.setPen(stylo(bleuClair, 1.2));
  p.drawLine(QPointF(30, 14), QPointF(41, 14));
  p.drawLine(QPointF(30, 19), QPointF(41, 19));
  p.drawLine(QPointF(21, 25), QPointF(41, 25));
  p.setPen(stylo(QColor(20, 20, 20), 1));
  p.setBrush(QColor(40, 40, 45));
  // The path goes down the outer curve of the handset from (8, 30) to (22, 51), then back along
  // the inner curve to the earpiece. It overlaps the card drawn before it.
  QPainterPath c;
  c.moveTo(8, 30);
  c.cubicTo(6, 40, 12, 49, 22, 51);
  c.lineTo(26, 46);
  c.lineTo(20, 41);
  c.lineTo(17, 44);
  c.cubicTo(14, 42, 12, 38, 12, 35);
  c.lineTo(16, 33);
  c.lineTo(13, 26);
  c.closeSubpath();
  p.drawPath(c);
}

void emprunt(QPainter &p) {
  p.setPen(stylo(QColor(40, 100, 50), 1.1));
  p.setBrush(QColor(175, 220, 170));
  p.drawRoundedRect(QRectF(5, 14, 42, 24), 2, 2);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(26, 26), 8, 8);
  QFont f(QStringLiteral("DejaVu Sans"));
  // A pixel size counts in drawing units here, so the sign scales with the button like the shapes
  // around it.
  f.setPixelSize(12);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(30, 80, 40));
  // The text box is the square around the circle, 18 to 34 both ways, which centres the sign in
  // it.
  p.drawText(QRectF(18, 18, 16, 16), Qt::AlignCenter, QStringLiteral("%"));
  pile(p, 38, 46, 2);
}

// Two mirrored curves meet at the lower tip, 0.9 t under the centre, and at the notch, 0.35 t
// above it. With t = 6 at y 28 they are at 33.4 and 25.9.
void cœur(QPainter &p, double x, double y, double t) {
  QPainterPath c;
  c.moveTo(x, y + t * 0.9);
  c.cubicTo(x - t * 1.4, y, x - t * 0.9, y - t * 0.9, x, y - t * 0.35);
  c.cubicTo(x + t * 0.9, y - t * 0.9, x + t * 1.4, y, x, y + t * 0.9);
  p.setPen(stylo(QColor(150, 20, 60), 1));
  p.setBrush(QColor(225, 50, 90));
  p.drawPath(c);
}

void souvenir(QPainter &p) {
  // A keepsake photo with a heart.
  p.save();
  // The origin moves to the middle of the photo before the rotation, so that it tilts around its
  // own centre. The coordinates up to restore() count from there.
  p.translate(25, 26);
  p.rotate(-8);
  p.setPen(stylo(gris, 1));
  p.setBrush(papier);
  p.drawRect(QRectF(-17, -16, 34, 32));
  p.setBrush(QColor(150, 200, 240));
  p.drawRect(QRectF(-14, -13, 28, 21));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 160, 80));
  QPolygonF m;
  m << QPointF(-14, 8) << QPointF(-5, -3) << QPointF(2, 4) << QPointF(7, -1) << QPointF(14, 8);
  p.drawPolygon(m);
  // Ends the tilt, so the heart and the badge added by the caller are drawn upright.
  p.restore();
  cœur(p, 22, 28, 6);
}

// The point given is not a corner: the picture reaches from y - 10 to y + 17. The right note sits
// 4 higher than the left, which slants the beam.
void note(QPainter &p, double x, double y) {
  p.setPen(stylo(encre, 2));
  p.drawLine(QPointF(x + 5, y + 14), QPointF(x + 5, y - 6));
  p.drawLine(QPointF(x + 19, y + 10), QPointF(x + 19, y - 10));
  p.setPen(stylo(encre, 3.5));
  p.drawLine(QPointF(x + 5, y - 6), QPointF(x + 19, y - 10));
  p.setPen(Qt::NoPen);
  p.setBrush(encre);
  p.drawEllipse(QPointF(x + 2, y + 14), 4, 3);
  p.drawEllipse(QPointF(x + 16, y + 10), 4, 3);
}

void pellicule(QPainter &p) {
  p.setPen(stylo(QColor(20, 20, 20), 1));
  p.setBrush(QColor(45, 45, 50));
  p.drawRect(QRectF(6, 12, 40, 28));
  p.setPen(Qt::NoPen);
  p.setBrush(papier);
  // Six holes on each edge with a pitch of 6.5; the last ends at 44, inside the strip, which stops
  // at 46.
  for (int i = 0; i < 6; ++i) {
    p.drawRect(QRectF(8 + i * 6.5, 14, 3.5, 3));
    p.drawRect(QRectF(8 + i * 6.5, 35, 3.5, 3));
  }
  p.setBrush(QColor(140, 190, 240));
  p.drawRect(QRectF(9, 19.5, 15, 13));
  p.setBrush(QColor(240, 200, 120));
  p.drawRect(QRectF(27, 19.5, 15, 13));
}

void cd(QPainter &p) {
  // The gradient has the same centre and radius as the disc. Moving one without the other would
  // set the rings off centre.
  QRadialGradient g(QPointF(24, 27), 17);
  g.setColorAt(0, QColor(250, 250, 255));
  g.setColorAt(0.5, QColor(190, 210, 245));
  g.setColorAt(0.8, QColor(230, 200, 240));
  g.setColorAt(1, QColor(170, 200, 230));
  p.setPen(stylo(gris, 1));
  p.setBrush(g);
  p.drawEllipse(QPointF(24, 27), 17, 17);
  p.setBrush(QColor(230, 230, 235));
  p.drawEllipse(QPointF(24, 27), 5, 5);
  p.setBrush(QColor(255, 255, 255));
  p.drawEllipse(QPointF(24, 27), 2, 2);
}

void marmite(QPainter &p) {
  p.setPen(stylo(QColor(60, 60, 70), 1.2));
  p.setBrush(QColor(170, 175, 190));
  p.drawRoundedRect(QRectF(9, 25, 30, 20), 3, 3);
  p.drawRect(QRectF(6, 22, 36, 4));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree. The left handle runs from 90 to 270 degrees and the
  // right one from -90 to 90, so that each bulges away from the pot.
  p.drawArc(QRectF(3, 26, 8, 8), 90 * 16, 180 * 16);
  p.drawArc(QRectF(37, 26, 8, 8), -90 * 16, 180 * 16);
  p.setBrush(QColor(60, 60, 70));
  p.drawEllipse(QPointF(24, 20.5), 3, 1.5);
  p.setPen(stylo(QColor(160, 170, 190), 1.4));
  for (int i = 0; i < 3; ++i) {
    QPainterPath v;
    const double x = 16 + i * 8;
    v.moveTo(x, 16);
    // The control points lie on opposite sides of x, which bends each wisp of steam into an S.
    v.cubicTo(x - 3, 13, x + 3, 10, x, 6);
    p.drawPath(v);
  }
}

void blocNotes(QPainter &p) {
  p.setPen(stylo(gris, 1));
  p.setBrush(QColor(255, 250, 190));
  p.drawRect(QRectF(10, 9, 30, 39));
  p.setPen(stylo(QColor(230, 150, 150), 1));
  p.drawLine(QPointF(16, 9), QPointF(16, 48));
  p.setPen(stylo(bleuClair, 1.2));
  for (int i = 0; i < 5; ++i) p.drawLine(QPointF(18, 18 + i * 6), QPointF(37, 18 + i * 6));
  p.setPen(stylo(QColor(90, 90, 100), 1.6));
  p.setBrush(Qt::NoBrush);
  // The binding rings straddle the top edge at y 9, half above the page and half on it.
  for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(15 + i * 7, 9), 1.8, 3);
  // A pencil across the page.
  p.setPen(stylo(QColor(120, 80, 20), 1));
  p.setBrush(or_);
  QPolygonF c;
  c << QPointF(28, 42) << QPointF(44, 26) << QPointF(47, 29) << QPointF(31, 45);
  p.drawPolygon(c);
  p.setBrush(QColor(240, 210, 170));
  QPolygonF m;
  m << QPointF(28, 42) << QPointF(31, 45) << QPointF(26, 47);
  p.drawPolygon(m);
}

void guide(QPainter &p) {
  livre(p, QRectF(9, 8, 30, 40), QColor(40, 110, 190));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(20);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(255, 255, 255));
  // The box lies to the right of the spine and under most of the title label, so the question mark
  // is centred on the free part of the cover.
  p.drawText(QRectF(13, 21, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

void tableauCours(QPainter &p) {
  // The quote board behind the numbers of the captions.
  p.setPen(stylo(gris, 1));
  p.setBrush(QColor(255, 255, 235));
  p.drawRoundedRect(QRectF(5, 17, 42, 36), 2, 2);
  // Colour and direction go together: the second row is red and points down, the others are green
  // and point up. The test on i == 1 below has to agree with this list.
  const QColor c[] = {vert, rouge, vert};
  for (int i = 0; i < 3; ++i) {
    // The rows are 12 apart to match the numbers that BoutonAccueil writes at y 18, 30 and 42. The
    // triangles end at x 12.5 because the numbers start at 14.
    const double y = 23 + i * 12;
    QPolygonF t;
    if (i == 1) t << QPointF(7.5, y - 2) << QPointF(12.5, y - 2) << QPointF(10, y + 2);
    else t << QPointF(7.5, y + 2) << QPointF(12.5, y + 2) << QPointF(10, y - 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c[i]);
    p.drawPolygon(t);
  }
}

}  // namespace

namespace Icones {

// Place of the camera on button 34, in the button's drawing units. Its size of 40 by 36 is also
// the space dessinerAppareilPhoto() draws in, so the two have to change together or the camera is
// distorted.
QRectF zoneAppareilPhoto() { return QRectF(6, 10, 40, 36); }

void dessinerAppareilPhoto(QPainter &p, const QRectF &zone) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(zone.topLeft());
  // The shapes below live in a space of 40 by 36 units. A zone of 80 by 72 pixels doubles them.
  p.scale(zone.width() / 40.0, zone.height() / 36.0);
  p.setPen(stylo(QColor(20, 20, 25), 1.1));
  p.setBrush(QColor(60, 62, 70));
  p.drawRoundedRect(QRectF(1, 8, 38, 25), 4, 4);
  p.drawRoundedRect(QRectF(12, 3, 14, 7), 2, 2);
  p.setBrush(QColor(200, 60, 40));
  p.drawRect(QRectF(5, 5, 5, 3));
  QRadialGradient g(QPointF(19, 21), 9);
  g.setColorAt(0, QColor(140, 190, 250));
  g.setColorAt(1, QColor(20, 40, 90));
  p.setBrush(QColor(200, 200, 210));
  // From the outside in: metal ring, glass with the gradient, then the small glint. The gradient
  // is centred on the same point as the circles.
  p.drawEllipse(QPointF(19, 21), 10, 10);
  p.setBrush(g);
  p.drawEllipse(QPointF(19, 21), 7, 7);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(16.5, 18.5), 2, 2);
  p.setBrush(QColor(255, 240, 150));
  p.drawRect(QRectF(31, 12, 5, 3));
  // The caller goes on in pixels, for instance to invert the camera, and would miss its area if
  // the scale stayed on.
  p.restore();
}

void dessinerBoutonAccueil(QPainter &p, int index, const QRectF &zone) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The shift comes before the scale, so the corner of the zone is taken in the caller's units and
  // is not scaled itself.
  p.translate(zone.topLeft());
  p.scale(zone.width() / largeurDessin, zone.height() / hauteurDessin);
  tuile(p);
  // The cases follow the rows of EcranFond::boutons(). An index without a case leaves the bare
  // tile.
  switch (index) {
    case 0: dossier(p, QRectF(8, 12, 36, 32)); break;
    case 1:  // buy: coins coming in
      pile(p, 20, 46, 4);
      flèche(p, 38, 47, 24, vert);
      break;
    // The sheet starts at 19 to leave the top of the tile to the caption that BoutonAccueil writes
    // at y 5. Buttons 1, 3, 5 and 6 keep that place free as well.
    case 2: feuille(p, QRectF(11, 19, 26, 33), 5, true); pile(p, 38, 48, 2); break;
    case 3: tableauCours(p); break;
    case 4: porte(p); break;
    case 5:  // sell: coins going out
      pile(p, 20, 46, 4);
      flèche(p, 38, 24, 47, rouge);
      break;
    case 6:
      feuille(p, QRectF(9, 19, 26, 33), 5);
      pièce(p, 37, 40);
      pièce(p, 37, 36);
      break;
    // The chart stops at 40, above its caption at y 46. The motifs of 14 and 15 end at 39 and 38
    // for captions at 43 and 44.
    case 7: courbe(p, QRectF(8, 8, 36, 32)); break;
    case 8: pressePapiers(p); break;
    case 9: maison(p); badgePlus(p); break;
    case 10: registre(p); break;
    case 11: portefeuille(p); badgePlus(p); break;
    case 12: livreOuvert(p, QRectF(6, 14, 40, 28)); break;
    case 13: agenda(p); badgePlus(p); break;
    case 14: barres(p, QRectF(9, 7, 34, 32)); break;
    case 15: camembert(p, QRectF(10, 6, 32, 32)); break;
    case 16: guide(p); break;
    case 17:
      disquette(p);
      flèche(p, 42, 26, 44, vert);
      break;
    case 18: téléphone(p); break;
    case 19: emprunt(p); break;
    // From here to 33 the plus marks the buttons that add an item and the magnifier those that
    // search, both over the same motif.
    case 20: souvenir(p); loupe(p); break;
    case 21: souvenir(p); badgePlus(p); break;
    case 22: note(p, 12, 26); badgePlus(p); break;
    // The notes sit a little higher and further left than on button 22, which gives the magnifier
    // more room.
    case 23: note(p, 9, 24); loupe(p); break;
    case 24: pellicule(p); badgePlus(p); break;
    case 25: pellicule(p); loupe(p); break;
    case 26: livre(p, QRectF(12, 8, 24, 36), QColor(170, 50, 50)); badgePlus(p); break;
    case 27: livre(p, QRectF(10, 8, 24, 36), QColor(170, 50, 50)); loupe(p); break;
    case 28: cd(p); badgePlus(p); break;
    case 29: cd(p); loupe(p); break;
    case 30: marmite(p); badgePlus(p); break;
    case 31: marmite(p); loupe(p); break;
    // The pencil lies across the right side of the page, so the badge goes to the left, at x 14
    // and not 41. The magnifier of the next case moves left for the same pencil, which its usual
    // place would cover.
    case 32: blocNotes(p); badgePlus(p, 14, 47); break;
    case 33: blocNotes(p); loupe(p, 20, 38); break;
    case 34: break;  // the camera is the picture inside the button
    default: break;
  }
  // Gives the painter back unscaled: BoutonAccueil then writes its captions in pixels and applies
  // its own factors.
  p.restore();
}

}  // namespace Icones
