#include "support/fenetres.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QList>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {

bool tientActivation(QWidget *w) {
  return w && w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle() &&
         QApplication::activeWindow() == w;
}

bool gesteUtilisateur(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return true;
    default: return false;
  }
}

class GestionnaireFenetres : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    const QEvent::Type type = e->type();
    // Click to focus: a press on a window that is not the active one (a
    // user turning to another program's window) activates it first.
    if (type == QEvent::MouseButtonPress && !QApplication::activePopupWidget() && !QApplication::modalWindow()) {
      if (auto *w = qobject_cast<QWidget *>(o); w && w->window()->isVisible() && !tientActivation(w->window())) {
        const Qt::WindowType genre = w->window()->windowType();
        if (genre == Qt::Window || genre == Qt::Dialog || genre == Qt::Tool) activer(w->window());
      }
      return false;
    }
    // The platform hands a popup the activation some time after its show.
    if (type == QEvent::FocusIn && o->isWindowType() && !enAttente.isEmpty()) {
      enAttente.removeIf([o](const QPointer<QWidget> &p) { return !p || p->windowHandle() == o; });
      return false;
    }
    // A user's gesture comes after the events of the popup's show, the
    // platform's activation among them: taken while the popup is open, it
    // changes no window's activation.
    if (gesteUtilisateur(type) && QApplication::activePopupWidget() && enAttente.contains(QApplication::activePopupWidget())) {
      viderAttente(attente::Borne);
      return false;
    }
    if (type != QEvent::Show && type != QEvent::Hide) return false;
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType genre = w->windowType();
    const bool popup = genre == Qt::Popup;
    if (!popup && genre != Qt::Window && genre != Qt::Dialog && genre != Qt::Tool) return false;
    if (type == QEvent::Show) {
      // The window that holds the activation when this one shows.
      QWidget *active = QApplication::activeWindow();
      if (active && active != w && tientActivation(active))
        avant.insert(o, active);
      else
        avant.remove(o);
      if (!enAttente.contains(w)) enAttente.append(w);
      return false;
    }
    // A window closed before the platform's activation reached it takes it
    // once it is gone: the activation given back is asked after it.
    const bool enRetard = enAttente.removeAll(w) > 0;
    // A window that was not the active one leaves the activation where it is.
    if (!popup && !enRetard && QApplication::activeWindow() != w && QGuiApplication::focusWindow() != w->windowHandle())
      return false;
    QPointer<QWidget> fenêtre = avant.value(o);
    // The one before, when the window it showed over is gone.
    for (int n = 0; fenêtre && !fenêtre->isVisible() && n < 8; ++n) fenêtre = avant.value(fenêtre.data());
    // A popup still open above keeps the menus' chain; the last one hands back.
    if (!fenêtre || !fenêtre->isVisible() || QApplication::activePopupWidget() || QCoreApplication::closingDown())
      return false;
    if (!enRetard && tientActivation(fenêtre)) return false;
    activer(fenêtre);
    return false;
  }

 private:
  static void activer(QPointer<QWidget> fenêtre) {
    // Asked of the platform, which may refuse it (a window manager that
    // activates none after a window of its own closed): a test that needs
    // the activation waits for it itself.
    fenêtre->activateWindow();
    QElapsedTimer t;
    t.start();
    do {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    } while (fenêtre && !tientActivation(fenêtre) && t.elapsed() < 2000);
  }

  void viderAttente(int ms) {
    QElapsedTimer t;
    t.start();
    const auto ouverte = [this] {
      QWidget *p = QApplication::activePopupWidget();
      return p && enAttente.contains(p);
    };
    while (ouverte() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    if (ouverte()) qWarning("%s", attente::abandon("the activation of the popup on show").constData());
  }

  QHash<QObject *, QPointer<QWidget>> avant;
  // Windows shown whose activation the platform has not handed over yet.
  QList<QPointer<QWidget>> enAttente;
};

}  // namespace

void installerGestionnaireFenetres() {
  // Once an application: the filter goes with it.
  QCoreApplication *app = QCoreApplication::instance();
  if (!app || app->property("gestionnaireFenetres").toBool()) return;
  app->setProperty("gestionnaireFenetres", true);
  app->installEventFilter(new GestionnaireFenetres(app));
}
