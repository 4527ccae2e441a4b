#pragma once
// The pictures of the 35 home buttons, drawn with QPainter on a design box of
// 52 x 57 pixels (the button at scale 1) and scaled to the rectangle given.
// One style: a light rounded tile, a pictogram in a few flat colours, a green
// "+" badge on the buttons that add or edit, a magnifier badge on the search
// buttons. Button 34 (photo albums) draws its tile here and its camera
// through dessinerAppareilPhoto, for the picture that sits inside it.
#include <QColor>
#include <QRectF>

class QPainter;

namespace Icones {

inline constexpr double largeurDessin = 52;
inline constexpr double hauteurDessin = 57;

// The picture of home button `index` (0 to 34) over `zone`.
void dessinerBoutonAccueil(QPainter &p, int index, const QRectF &zone);
// The camera of the photo albums button, over `zone`.
void dessinerAppareilPhoto(QPainter &p, const QRectF &zone);
// The region of button 34 that the camera covers, in design pixels.
QRectF zoneAppareilPhoto();

}  // namespace Icones
