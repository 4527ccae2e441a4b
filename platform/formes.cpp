#include "platform/formes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QRadioButton>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace {

struct ÉtatFormes {
  double facteur = 1.0;
  double pixel = 1.0;
  QString police = QStringLiteral("Tahoma");
  std::function<void(Ecran *)> cacherBulle;
};

ÉtatFormes &formes() {
  static ÉtatFormes e;
  return e;
}

const char *const TexteBalise = "\n";

}  // namespace

namespace Formes {

double facteurÉcran() { return formes().facteur; }
void définirFacteurÉcran(double f) { formes().facteur = f; }
double facteurPixel() { return formes().pixel; }
void définirFacteurPixel(double f) { formes().pixel = f; }
QString police() { return formes().police; }
void définirPolice(const QString &nom) { formes().police = nom; }

void appliquerPoliceÉcran() {
  QFont f(police());
  f.setPointSizeF(std::max(1.0, std::nearbyint(8 * facteurÉcran())));
  QApplication::setFont(f);
}

double calculerFacteurÉcran(int largeurPixels, int hauteurPixels, int twipsParPixel) {
  const double tpp = twipsParPixel > 0 ? twipsParPixel : 15;
  const double l = largeurPixels * tpp, h = hauteurPixels * tpp;
  double f = std::min(l / (tpp * 640.0), h / (tpp * 480.0)) * tpp / 15.0;
  return std::clamp(f, 1.0, 3.2);
}

double calculerFacteurPixel(double twipsParPixel) {
  const double tpp = std::nearbyint(twipsParPixel);
  if (tpp <= 0) return 1.0;
  return std::max(1.0, 15.0 / tpp);
}

int px(double t) { return static_cast<int>(std::nearbyint(t * facteurÉcran() / 15.0)); }
double twips(int pixels) { return pixels * 15.0 / facteurÉcran(); }

QColor couleurBGR(unsigned int bbggrr) {
  return QColor(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF);
}

void fondDe(QWidget *w, const QColor &c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Button, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void texteDe(QWidget *w, const QColor &c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

void laisserPasser() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {
int g_attentes = 0;
}  // namespace

int attentesEnCours() { return g_attentes; }

bool attendreTantQue(const QObject *garde, const std::function<bool()> &condition) {
  struct Compte {
    Compte() { ++g_attentes; }
    ~Compte() { --g_attentes; }
  } compte;
  QPointer<const QObject> p(garde);
  auto vivant = [&p] {
    if (!p) return false;
    if (auto *e = qobject_cast<const Ecran *>(p.data())) return !e->déchargé();
    return true;
  };
  // A short timer wakes the loop so a condition changed outside an event is seen.
  QTimer réveil;
  réveil.start(50);
  while (vivant() && condition()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return vivant();
}

}  // namespace Formes

bool FiltreEvenements::eventFilter(QObject *o, QEvent *e) {
  return gestionnaire ? gestionnaire(o, e) : false;
}

void Ecran::surDoubleClicDiffere(QWidget *w, std::function<void()> f) {
  auto *filtre = new FiltreEvenements(w);
  filtre->gestionnaire = [this, f = std::move(f)](QObject *, QEvent *e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
      QPointer<Ecran> moi(this);
      QTimer::singleShot(0, this, [moi, f] {
        if (moi && !moi->déchargé()) f();
      });
    }
    return false;
  };
  w->installEventFilter(filtre);
}

MenuIndexe::MenuIndexe(QMenuBar *barre, const QString &titre, QObject *parent)
    : QObject(parent ? parent : barre), m_menu(barre->addMenu(titre)) {}

QAction *MenuIndexe::ajouter(int i, const QString &légende) {
  QAction *a = légende == QLatin1String("-") ? m_menu->addSeparator() : m_menu->addAction(légende);
  m_items.insert(i, a);
  if (!a->isSeparator()) connect(a, &QAction::triggered, this, [this, i] { cliquer(i); });
  return a;
}

void MenuIndexe::cliquer(int i) {
  if (m_clic) m_clic(i);
}

void MenuIndexe::setEnabled(bool actif) { m_menu->menuAction()->setEnabled(actif); }
bool MenuIndexe::isEnabled() const { return m_menu->menuAction()->isEnabled(); }

Ecran::Ecran(int largeurTwips, int hauteurTwips, QWidget *parent)
    : QWidget(parent), m_largeur(largeurTwips), m_hauteur(hauteurTwips), m_filtre(new FiltreEvenements(this)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMouseTracking(true);
  redimensionner(largeurTwips, hauteurTwips);

  Image1 = new QFrame(this);
  Image1->setFrameShape(QFrame::Box);
  Image1->setLineWidth(1);
  Formes::fondDe(Image1, Qt::white);
  Etiquette2 = new QLabel(Image1);
  Formes::texteDe(Etiquette2, Qt::black);
  Etiquette2->setFont(policeÉcran(8));
  Image1->hide();
  Image1->installEventFilter(m_filtre);
  Etiquette2->installEventFilter(m_filtre);

  Timer1.setInterval(100);
  connect(&Timer1, &QTimer::timeout, this, &Ecran::tic);

  Texte3 = new QLineEdit(this);
  // Out of the tab chain: only the screen's Tab handling gives it the focus.
  Texte3->setFocusPolicy(Qt::ClickFocus);
  Texte3->installEventFilter(m_filtre);
  déplacer(Texte3, 0, std::max(7500, hauteurTwips + 500), 300, 285);

  m_filtre->gestionnaire = [this](QObject *o, QEvent *e) {
    if ((o == Image1 || o == Etiquette2) && e->type() == QEvent::MouseButtonPress) {
      CacherBulle();
      return true;
    }
    // Only a Tab reaches the focus box for Enter: a window coming back to
    // the front or a click on it gives it the focus for nothing.
    if (o == Texte3 && e->type() == QEvent::FocusIn &&
        (static_cast<QFocusEvent *>(e)->reason() == Qt::TabFocusReason ||
         static_cast<QFocusEvent *>(e)->reason() == Qt::BacktabFocusReason)) {
      // Pending events first (the field's own focus-out work), then Enter.
      QPointer<Ecran> moi(this);
      QTimer::singleShot(0, this, [moi] {
        if (moi && !moi->déchargé()) moi->rejouerEntrée();
      });
    }
    return false;
  };
}

Ecran::~Ecran() {
  // ~QWidget hides and destroys the children after this body: their events
  // must no longer reach the screen's handlers.
  for (FiltreEvenements *f : findChildren<FiltreEvenements *>()) f->gestionnaire = {};
}

void Ecran::redimensionner(int largeurTwips, int hauteurTwips) {
  m_largeur = largeurTwips;
  m_hauteur = hauteurTwips;
  setFixedSize(Formes::px(largeurTwips), Formes::px(hauteurTwips));
  if (Label40) Label40->setGeometry(0, 0, width(), Formes::px(250));
}

void Ecran::déplacer(QWidget *w, double gauche, double haut, double largeur, double hauteur) const {
  const int x = Formes::px(gauche), y = Formes::px(haut);
  w->setGeometry(x, y, Formes::px(gauche + largeur) - x, Formes::px(haut + hauteur) - y);
}

QFont Ecran::policeÉcran(double points, bool arrondir, bool gras) const {
  double taille = points * Formes::facteurÉcran();
  if (arrondir) taille = std::nearbyint(taille);
  QFont f(Formes::police());
  f.setPointSizeF(std::max(1.0, taille));
  f.setBold(gras);
  return f;
}

void Ecran::policeDe(QWidget *w, double points, bool arrondir, bool gras) const {
  w->setFont(policeÉcran(points, arrondir, gras));
}

QLabel *Ecran::barreTitre(const QString &titre, const QColor &fond) {
  if (!Label40) {
    Label40 = new QLabel(this);
    Label40->setMouseTracking(true);
  }
  Label40->setText(QLatin1Char(' ') + titre);
  Label40->setGeometry(0, 0, width(), Formes::px(250));
  Label40->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label40->setFont(policeÉcran(10, false, true));
  Formes::fondDe(Label40, fond);
  Formes::texteDe(Label40, QColor(255, 255, 0));
  Label40->show();
  Label40->lower();
  return Label40;
}

void Ecran::aide(QWidget *contrôle, int index) {
  m_aides.insert(index, contrôle);
  contrôle->setMouseTracking(true);
  auto *f = new FiltreEvenements(contrôle);
  QPointer<Ecran> moi(this);
  f->gestionnaire = [moi, index](QObject *, QEvent *e) {
    if (moi && (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)) moi->survolAide(index);
    return false;
  };
  contrôle->installEventFilter(f);
}

void Ecran::survolAide(int index) {
  // Every move restarts the delay, unless that balloon already shows.
  if (m_bulleMontrée == index && bulleVisible()) return;
  DélaiBulle = 7;
  BulleÀAfficher = index;
  Timer1.start();
}

void Ecran::tic() {
  --DélaiBulle;
  if (DélaiBulle < -1000) {
    Timer1.stop();
    BulleÀAfficher = -1;
    return;
  }
  if (DélaiBulle <= 0 && BulleÀAfficher >= 0) {
    Timer1.stop();
    const int index = BulleÀAfficher;
    BulleÀAfficher = -1;
    AfficherBulle(index);
  }
}

QPoint Ecran::placeBulle(int index) const {
  QWidget *c = m_aides.value(index);
  if (!c) return {Formes::px(100), Formes::px(350)};
  return {c->x() + Formes::px(100), c->y() + Formes::px(250)};
}

void Ecran::AfficherBulle(int index) {
  if (m_bulleMontrée == index && bulleVisible()) return;
  const QString texte = texteBulle(index);
  Image1->hide();
  m_bulleMontrée = -1;
  if (texte.isEmpty()) return;
  const TypeBulle genre = typeBulle(index);
  Etiquette2->setFont(policeÉcran(genre.points, true, genre.gras));
  Formes::texteDe(Etiquette2, genre.couleur);
  Etiquette2->setText(QString(texte).replace(QLatin1Char('/'), QLatin1String(TexteBalise)));
  Etiquette2->adjustSize();
  Etiquette2->move(Formes::px(m_margesBulle[0]), Formes::px(m_margesBulle[1]));
  Image1->resize(Etiquette2->width() + Formes::px(m_margesBulle[2]), Etiquette2->height() + Formes::px(m_margesBulle[3]));
  if (bulleEncadrée(index)) {
    if (!m_cadreBulle) {
      m_cadreBulle = new QFrame(Image1);
      m_cadreBulle->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const int épaisseur = std::max(1, Formes::px(2 * 15));  // 2 pixels x the factor
    m_cadreBulle->setStyleSheet(QStringLiteral("QFrame { border: %1px solid #ff0000; background: transparent; }")
                                    .arg(épaisseur));
    m_cadreBulle->setGeometry(Formes::px(10), Formes::px(10), Image1->width() - Formes::px(40) - Formes::px(10),
                              Image1->height() - Formes::px(35) - Formes::px(10));
    m_cadreBulle->show();
    m_cadreBulle->raise();
  } else if (m_cadreBulle) {
    m_cadreBulle->hide();
  }
  QPoint p = placeBulle(index);
  // Keep the balloon inside the screen.
  p.setX(std::clamp(p.x(), 0, std::max(0, width() - Image1->width())));
  p.setY(std::clamp(p.y(), 0, std::max(0, height() - Image1->height())));
  Image1->move(p);
  Image1->raise();
  Image1->show();
  m_bulleMontrée = index;
  BulleÀAfficher = index;
}

void Ecran::CacherBulle() {
  BulleÀAfficher = -1;
  if (formes().cacherBulle) formes().cacherBulle(this);
  Timer1.stop();
  Image1->hide();
  m_bulleMontrée = -1;
}

void Ecran::margesBulle(double gauche, double haut, double plusLargeur, double plusHauteur) {
  m_margesBulle[0] = gauche;
  m_margesBulle[1] = haut;
  m_margesBulle[2] = plusLargeur;
  m_margesBulle[3] = plusHauteur;
}

bool Ecran::bulleVisible() const { return !Image1->isHidden(); }
QString Ecran::texteBulleAffichée() const { return bulleVisible() ? Etiquette2->text() : QString(); }
QFont Ecran::policeBulleAffichée() const { return Etiquette2->font(); }
QColor Ecran::couleurBulleAffichée() const { return Etiquette2->palette().color(QPalette::WindowText); }

void Ecran::surCacherBulle(std::function<void(Ecran *)> f) { formes().cacherBulle = std::move(f); }

void Ecran::champ(QWidget *w, int code, int indexAide) {
  ++m_champs;
  auto *f = new FiltreEvenements(w);
  QPointer<Ecran> moi(this);
  const bool ligne = qobject_cast<QLineEdit *>(w) != nullptr;
  f->gestionnaire = [moi, code, indexAide, ligne](QObject *, QEvent *e) {
    if (!moi) return false;
    if (e->type() == QEvent::FocusIn) {
      moi->ChampActif = code;
      if (indexAide >= 0) {
        if (moi->m_aideAuto) moi->AfficherBulle(indexAide);
        else moi->CacherBulle();
      }
    } else if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent *>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter || (ligne && k == Qt::Key_Down)) {
        moi->entrée(code);
        return true;
      }
    }
    return false;
  };
  w->installEventFilter(f);
}

bool Ecran::tabulerDansLÉcran(bool next) {
  // The screen's own controls in their design (creation) order; a group of
  // option buttons is reached through its checked button, as Qt does.
  const auto optionÉcartée = [](QWidget *w) {
    auto *b = qobject_cast<QRadioButton *>(w);
    if (!b || b->isChecked() || !b->autoExclusive() || !b->parentWidget()) return false;
    for (QRadioButton *autre : b->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
      if (autre->isChecked() && autre->isVisible()) return true;
    return false;
  };
  QList<QWidget *> chaîne;
  for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
    if (isAncestorOf(w) && w != Texte3 && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
        !optionÉcartée(w))
      chaîne.append(w);
  if (chaîne.isEmpty()) return true;
  const qsizetype i = chaîne.indexOf(focusWidget());
  const qsizetype n = chaîne.size();
  const qsizetype j = i < 0 ? (next ? 0 : n - 1) : (i + (next ? 1 : n - 1)) % n;
  chaîne[j]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void Ecran::surÉchappement(std::function<void()> f) {
  auto *raccourci = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  raccourci->setContext(Qt::WidgetWithChildrenShortcut);
  connect(raccourci, &QShortcut::activated, this, [f = std::move(f)] { f(); });
}

void Ecran::boutonÉchappement(QAbstractButton *b) {
  QPointer<QAbstractButton> bouton(b);
  surÉchappement([bouton] {
    if (bouton && bouton->isVisible() && bouton->isEnabled()) bouton->click();
  });
}

void Ecran::keyPressEvent(QKeyEvent *e) {
  const int k = e->key();
  if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
    auto *b = qobject_cast<QPushButton *>(focusWidget());
    if (b && isAncestorOf(b) && b->isVisible() && b->isEnabled()) {
      e->accept();
      b->click();
      return;
    }
  }
  QWidget::keyPressEvent(e);
}

void Ecran::rejouerEntrée() {
  if (ChampActif >= 0) entrée(ChampActif);
}

void Ecran::mouseMoveEvent(QMouseEvent *e) {
  // A control with help (or the balloon) passes its moves on to the screen:
  // only the background, frames and labels hide the balloon.
  bool surAide = false;
  for (QWidget *w = childAt(e->position().toPoint()); w && w != this && !surAide; w = w->parentWidget())
    surAide = w == Image1 || std::any_of(m_aides.cbegin(), m_aides.cend(), [w](const QPointer<QWidget> &c) { return c == w; });
  if (!surAide) CacherBulle();
  QWidget::mouseMoveEvent(e);
}

bool Ecran::focusNextPrevChild(bool next) {
  QWidget *focus = focusWidget();
  // Hiding or disabling the focused control moves the focus on as well: that
  // is the screen's own doing, not a Tab, and must not replay Enter.
  if (focus && focus != this && (!focus->isVisible() || !focus->isEnabled())) {
    setFocus(Qt::OtherFocusReason);
    return true;
  }
  // A window without field codes: Tab goes through its controls in order.
  if (!Texte3 || !focus) return QWidget::focusNextPrevChild(next);
  if (m_champs == 0) return tabulerDansLÉcran(next);
  if (focusWidget() != Texte3) {
    Texte3->setFocus(Qt::TabFocusReason);
  } else {
    // Tab again from the focus box: Enter on the field once more.
    QPointer<Ecran> moi(this);
    QTimer::singleShot(0, this, [moi] {
      if (moi && !moi->déchargé()) moi->rejouerEntrée();
    });
  }
  return true;
}
