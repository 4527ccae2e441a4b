#pragma once
// Mouse-wheel forwarding. The grid screens scroll with the wheel although
// their grid takes no wheel of its own: one application-wide event filter
// (the hook) catches every vertical wheel event of the program and hands it
// to the invisible control WheelCtl of the open screen.
// The control raises WheelRotate only while MoletteActive says the mouse last
// moved over that screen's grid (the slideshow viewer sets its own test).
//
// On a grid screen:
//   WheelCtl1 = new WheelCtl(this, 23);        // child of the screen
//   WheelCtl1->relierGrille(Grille2);           // one row per notch
//   ... grid mouse move: MoletteActive = -1; frame / text box: MoletteActive = 0
//   WheelCtl1->installer();                     // last step of the load
// The control removes its hook when the screen goes (or by unHook()).
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class Grille;

// -1 when the mouse last moved over the screen's main grid (or the screen has
// just loaded); 0 after it moved over a frame, a second grid or a text box,
// or a combo box got the focus.
extern qint16 MoletteActive;

namespace Molette {
// How the hook knows the open screen: the core hands a test of a control's
// screen; by default, the screen of the control installed last is open.
void définirÉcranOuvert(std::function<bool(const QWidget *écran)> f);
// The screens that carry the control (1, 3, 4, 5, 8, 18, 19, 20, 22, 23, 26, 28, 30, 31).
bool écranAvecMolette(int numéro);
// Handle of the hook installed last (0 when none is installed).
int CrochetSouris();
// Number of hooks installed now (at most one while one screen is open).
int crochetsInstallés();
}  // namespace Molette

class WheelCtl : public QObject {
  Q_OBJECT
 public:
  // The control of screen `ecran`, whose screen number is `numero`.
  WheelCtl(QWidget *ecran, int numero);
  // End of the control's life: its hook goes.
  ~WheelCtl() override;

  // Installation, the last step of the screen's load: MoletteActive = -1 and
  // the hook is installed; on failure unHook() runs and false comes back.
  bool installer();
  // Removes this control's hook.
  void unHook();
  bool accroché() const { return m_crochet != 0; }
  int numéroÉcran() const { return m_numéro; }
  QWidget *écran() const { return m_écran; }

  // Filters and raises WheelRotate with the same values.
  void WheelMoved(int delta, int shift, int x, int y);
  // Replaces the MoletteActive test (the viewer: its key-help panel hidden);
  // true lets the wheel act.
  void définirCondition(std::function<bool()> condition) { m_condition = std::move(condition); }
  // Grid screens: each WheelRotate moves the grid's top row by one.
  void relierGrille(Grille *grille);

 signals:
  void WheelRotate(int delta, int shift, int x, int y);

 private:
  int m_numéro;
  QPointer<QWidget> m_écran;
  int m_crochet = 0;
  std::function<bool()> m_condition;
};
