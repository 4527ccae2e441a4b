#include "platform/molette.h"

#include "platform/grille.h"

#include <QCoreApplication>
#include <QList>
#include <QWheelEvent>
#include <QWidget>

qint16 MoletteActive = 0;

namespace {

struct Crochet {
  int poignée;
  QPointer<WheelCtl> contrôle;
};

// The one filter on the application, shared by every installed hook.
class FiltreMolette : public QObject {
 public:
  bool eventFilter(QObject *objet, QEvent *e) override;
  QList<Crochet> crochets;
  std::function<bool(const QWidget *)> écranEstOuvert;
  int dernièrePoignée = 0;
  int poignéeCourante = 0;

 private:
  // The event last forwarded: Qt hands one wheel event to the widget under
  // the cursor, then to each parent in turn while they ignore it; those
  // later deliveries carry the same values to an ancestor and are skipped.
  struct Dernier {
    ulong moment = 0;
    QPointF position;
    QPoint angle;
    QPointer<QWidget> widget;
  } m_dernier;
  bool dejàVu(QWidget *w, const QWheelEvent *e);
};

FiltreMolette *filtre() {
  static QPointer<FiltreMolette> f;
  if (!f && QCoreApplication::instance()) {
    f = new FiltreMolette;
    f->setParent(QCoreApplication::instance());
  }
  return f.data();
}

bool FiltreMolette::dejàVu(QWidget *w, const QWheelEvent *e) {
  const bool même = m_dernier.widget && m_dernier.moment == e->timestamp() &&
                    m_dernier.position == e->globalPosition() && m_dernier.angle == e->angleDelta() &&
                    (w == m_dernier.widget || w->isAncestorOf(m_dernier.widget));
  m_dernier.moment = e->timestamp();
  m_dernier.position = e->globalPosition();
  m_dernier.angle = e->angleDelta();
  m_dernier.widget = w;
  return même;
}

bool FiltreMolette::eventFilter(QObject *objet, QEvent *e) {
  if (e->type() != QEvent::Wheel || !objet->isWidgetType()) return false;
  auto *w = static_cast<QWidget *>(objet);
  auto *molette = static_cast<QWheelEvent *>(e);
  if (dejàVu(w, molette)) return false;
  // A horizontal wheel, or the zero-delta start and end of a touchpad
  // gesture, is no wheel turn.
  const int delta = molette->angleDelta().y();
  if (delta == 0) return false;
  int numéro = 0;
  if (!écranEstOuvert)
    for (const Crochet &c : crochets)
      if (c.poignée == poignéeCourante && c.contrôle) numéro = c.contrôle->numéroÉcran();
  if (!écranEstOuvert && !Molette::écranAvecMolette(numéro)) return false;
  const auto duÉcranOuvert = [&](const WheelCtl *c) {
    if (!écranEstOuvert) return c->numéroÉcran() == numéro;
    return Molette::écranAvecMolette(c->numéroÉcran()) && c->écran() && écranEstOuvert(c->écran());
  };
  // The control of the open screen installed last.
  for (qsizetype i = crochets.size() - 1; i >= 0; --i) {
    WheelCtl *c = crochets[i].contrôle;
    if (c && duÉcranOuvert(c)) {
      const QPoint p = molette->globalPosition().toPoint();
      c->WheelMoved(delta, 0, p.x(), p.y());
      break;
    }
  }
  return false;
}

}  // namespace

namespace Molette {

void définirÉcranOuvert(std::function<bool(const QWidget *)> f) {
  if (FiltreMolette *fm = filtre()) fm->écranEstOuvert = std::move(f);
}

bool écranAvecMolette(int numéro) {
  switch (numéro) {
    case 1: case 3: case 4: case 5: case 8: case 18: case 19: case 20:
    case 22: case 23: case 26: case 28: case 30: case 31: return true;
    default: return false;
  }
}

int CrochetSouris() {
  FiltreMolette *f = filtre();
  return f ? f->poignéeCourante : 0;
}

int crochetsInstallés() {
  FiltreMolette *f = filtre();
  return f ? static_cast<int>(f->crochets.size()) : 0;
}

}  // namespace Molette

WheelCtl::WheelCtl(QWidget *ecran, int numero) : QObject(ecran), m_numéro(numero), m_écran(ecran) {}

WheelCtl::~WheelCtl() { unHook(); }

bool WheelCtl::installer() {
  MoletteActive = -1;
  FiltreMolette *f = filtre();
  if (!f) {
    unHook();
    return false;
  }
  unHook();  // a second installation replaces the first
  if (f->crochets.isEmpty()) QCoreApplication::instance()->installEventFilter(f);
  m_crochet = ++f->dernièrePoignée;
  f->crochets.append({m_crochet, this});
  f->poignéeCourante = m_crochet;
  return true;
}

// Each control removes its own hook only, so that the close of one screen
// never takes away the hook of the screen that replaced it.
void WheelCtl::unHook() {
  if (m_crochet == 0) return;
  FiltreMolette *f = filtre();
  if (f) {
    for (qsizetype i = 0; i < f->crochets.size(); ++i)
      if (f->crochets[i].poignée == m_crochet) {
        f->crochets.removeAt(i);
        break;
      }
    if (f->poignéeCourante == m_crochet) f->poignéeCourante = f->crochets.isEmpty() ? 0 : f->crochets.last().poignée;
    if (f->crochets.isEmpty()) QCoreApplication::instance()->removeEventFilter(f);
  }
  m_crochet = 0;
}

void WheelCtl::WheelMoved(int delta, int shift, int x, int y) {
  if (m_condition) {
    if (!m_condition()) return;
  } else if (MoletteActive == 0) {
    return;
  }
  emit WheelRotate(delta, shift, x, y);
}

void WheelCtl::relierGrille(Grille *grille) {
  QPointer<Grille> g = grille;
  connect(this, &WheelCtl::WheelRotate, this, [g](int delta, int, int, int) {
    if (g) g->tournerMolette(delta);
  });
}
