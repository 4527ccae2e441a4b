#include "platform/formes.h"

#include "platform/ajustement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QRadioButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <optional>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct ÉtatFormes {
  double facteur = 1.0;
  QSize zone;
  QList<QPointer<Ecran>> écrans;  // live screens, in build order
  std::optional<QMargins> cadre;
  QSize zoneFenêtresEssai;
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

// The screen whose code runs: the last one built that is not unloaded.
const Ecran *écranCourant() {
  auto &l = formes().écrans;
  for (qsizetype i = l.size() - 1; i >= 0; --i) {
    if (!l[i]) {
      l.removeAt(i);
      continue;
    }
    if (!l[i]->déchargé()) return l[i];
  }
  return nullptr;
}

double facteurÉcran() {
  const Ecran *e = écranCourant();
  return e ? e->facteur() : formes().facteur;
}
double facteurDessin() { return formes().facteur; }
void définirFacteurÉcran(double f) { formes().facteur = f; }
void définirZoneÉcrans(const QSize &pixels) { formes().zone = pixels; }
QSize zoneÉcrans() { return formes().zone; }

QMargins cadreFenêtre() {
  auto &c = formes().cadre;
  if (c) return *c;
  c = QMargins();
  // The window manager frames a mapped window a little later.
  QWidget sonde(nullptr, Qt::Window);
  sonde.setAttribute(Qt::WA_DontShowOnScreen, false);
  sonde.resize(120, 80);
  sonde.show();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 1500) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QRect dehors = sonde.frameGeometry(), dedans = sonde.geometry();
    if (dehors != dedans) {
      c = QMargins(dedans.left() - dehors.left(), dedans.top() - dehors.top(), dehors.right() - dedans.right(),
                   dehors.bottom() - dedans.bottom());
      break;
    }
  }
  sonde.hide();
  return *c;
}

QSize zoneFenêtres() {
  QScreen *s = QGuiApplication::primaryScreen();
  const QSize disponible = !formes().zoneFenêtresEssai.isEmpty() ? formes().zoneFenêtresEssai
                           : s                                   ? s->availableGeometry().size()
                                                                 : QSize();
  if (disponible.isEmpty()) return {};
  const QMargins m = cadreFenêtre();
  return disponible - QSize(m.left() + m.right(), m.top() + m.bottom());
}

double facteurQuiTient(double facteur, int largeurTwips, int hauteurTwips, const QSize &zone) {
  if (zone.isEmpty()) return facteur;
  double f = facteur;
  // The last pixel rounds: keep a hair under the exact ratio.
  if (largeurTwips > 0) f = std::min(f, (zone.width() * 15.0 - 7) / largeurTwips);
  if (hauteurTwips > 0) f = std::min(f, (zone.height() * 15.0 - 7) / hauteurTwips);
  return std::max(0.5, f);
}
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

ActivationRendue::ActivationRendue() : m_avant(QApplication::activeWindow()) {}

ActivationRendue::~ActivationRendue() {
  QWidget *maintenant = QApplication::activeWindow();
  if (m_avant && m_avant->isVisible() && maintenant != m_avant && (!maintenant || !maintenant->isVisible()))
    m_avant->activateWindow();
}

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

void formes_essai::fixerZoneFenêtres(const QSize &pixels) { formes().zoneFenêtresEssai = pixels; }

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
  formes().écrans.append(this);
  calculerLimite();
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
  formes().écrans.removeAll(this);
  for (const QPointer<QWidget> &b : m_bullesDéplacées)
    if (b && b->parentWidget() != this) delete b.data();
  // ~QWidget hides and destroys the children after this body: their events
  // must no longer reach the screen's handlers.
  for (FiltreEvenements *f : findChildren<FiltreEvenements *>()) f->gestionnaire = {};
}

void Ecran::calculerLimite() {
  const QSize zone = m_séparée ? Formes::zoneFenêtres() : Formes::zoneÉcrans();
  m_limite = Formes::facteurQuiTient(1e9, m_largeur, m_hauteur, zone);
}

double Ecran::facteur() const { return std::min(formes().facteur, m_limite); }

int Ecran::pxÉcran(double t) const { return static_cast<int>(std::nearbyint(t * facteur() / 15.0)); }

void Ecran::définirFenêtreSéparée(bool oui) {
  m_séparée = oui;
  calculerLimite();
  redimensionner(m_largeur, m_hauteur);
}

void Ecran::redimensionner(int largeurTwips, int hauteurTwips) {
  m_largeur = largeurTwips;
  m_hauteur = hauteurTwips;
  setFixedSize(pxÉcran(largeurTwips), pxÉcran(hauteurTwips));
  if (Label40) Label40->setGeometry(0, 0, width(), pxÉcran(250));
}

void Ecran::déplacer(QWidget *w, double gauche, double haut, double largeur, double hauteur) const {
  const int x = pxÉcran(gauche), y = pxÉcran(haut);
  w->setGeometry(x, y, pxÉcran(gauche + largeur) - x, pxÉcran(haut + hauteur) - y);
}

QFont Ecran::policeÉcran(double points, bool arrondir, bool gras) const {
  double taille = points * facteur();
  if (arrondir) taille = std::nearbyint(taille);
  QFont f(Formes::police());
  f.setPointSizeF(std::max(1.0, taille));
  f.setBold(gras);
  return f;
}

void Ecran::policeDe(QWidget *w, double points, bool arrondir, bool gras) const {
  w->setFont(policeÉcran(points, arrondir, gras));
}

void Ecran::panneauBleu(QWidget *panneau) const {
  panneau->setFont(policeÉcran(10));
  Formes::fondDe(panneau, Formes::couleurBGR(0x800000));
  Formes::texteDe(panneau, Qt::white);
  panneau->setMouseTracking(true);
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
    // The mouse gone before the delay ran out: that balloon does not come.
    else if (moi && e->type() == QEvent::Leave && moi->BulleÀAfficher == index) moi->BulleÀAfficher = -1;
    return false;
  };
  contrôle->installEventFilter(f);
}

void Ecran::raccorderBoutons() {
  // A button's command runs (a click, Space, Enter, its access key): a
  // button's balloon, on show or due, goes first. A field's stays.
  QPointer<Ecran> moi(this);
  for (QAbstractButton *b : findChildren<QAbstractButton *>()) {
    if (b->property("foyalisCacheBulle").toBool()) continue;
    b->setProperty("foyalisCacheBulle", true);
    connect(b, &QAbstractButton::pressed, this, [moi] {
      if (!moi) return;
      const auto deBouton = [&](int i) { return i >= 0 && qobject_cast<QAbstractButton *>(moi->m_aides.value(i).data()); };
      if ((moi->bulleVisible() && deBouton(moi->m_bulleMontrée)) || deBouton(moi->BulleÀAfficher)) moi->CacherBulle();
    });
  }
}

QWidget *Ecran::ancreAide(int index) const {
  if (QWidget *c = m_aides.value(index); c && c->isVisibleTo(this)) return c;
  QWidget *premier = nullptr;
  for (auto i = m_champsAide.constFind(index); i != m_champsAide.cend() && i.key() == index; ++i) {
    QWidget *c = i.value();
    if (!c || !c->isVisibleTo(this)) continue;
    if (c->hasFocus() || c->isAncestorOf(QApplication::focusWidget())) return c;
    if (!premier) premier = c;
  }
  return premier;
}

void Ecran::survolAide(int index) {
  // Every move restarts the delay, unless that balloon already shows.
  if (m_bulleMontrée == index && bulleVisible()) return;
  raccorderBoutons();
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

namespace {
// The control whose balloon is being placed, in its screen's pixels (none:
// the balloon's wanted place stands for it).
QRect g_ancreBulle;

}  // namespace

void Ecran::AfficherBulle(int index) {
  if (m_bulleMontrée == index && bulleVisible()) return;
  const QString texte = texteBulle(index);
  Image1->hide();
  m_bulleMontrée = -1;
  if (texte.isEmpty()) return;
  raccorderBoutons();
  const TypeBulle genre = typeBulle(index);
  Etiquette2->setFont(policeÉcran(genre.points, true, genre.gras));
  Formes::texteDe(Etiquette2, genre.couleur);
  Etiquette2->setText(QString(texte).replace(QLatin1Char('/'), QLatin1String(TexteBalise)));
  mesurerÉtiquetteBulle(Etiquette2);
  // A framed balloon keeps its text inside the red frame: below its top
  // border and above its bottom one.
  const bool encadrée = bulleEncadrée(index);
  const int épaisseur = std::max(1, Formes::px(2 * 15));  // 2 pixels x the factor
  const int haut = Formes::px(m_margesBulle[1]);
  const int descente = encadrée ? std::max(0, Formes::px(10) + épaisseur + 1 - haut) : 0;
  const int plus = encadrée ? std::max(0, haut + épaisseur + 1 + Formes::px(35) - Formes::px(m_margesBulle[3])) : 0;
  Etiquette2->move(Formes::px(m_margesBulle[0]), haut + descente);
  Image1->resize(Etiquette2->width() + Formes::px(m_margesBulle[2]),
                 Etiquette2->height() + Formes::px(m_margesBulle[3]) + descente + plus);
  // Placed as the balloon on show: beside what it tells of.
  m_bulleMontrée = index;
  poserBulle(Image1, placeBulle(index));
  if (encadrée) {
    if (!m_cadreBulle) {
      m_cadreBulle = new QFrame(Image1);
      m_cadreBulle->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_cadreBulle->setStyleSheet(QStringLiteral("QFrame { border: %1px solid #ff0000; background: transparent; }")
                                    .arg(épaisseur));
    m_cadreBulle->setGeometry(Formes::px(10), Formes::px(10), Image1->width() - Formes::px(40) - Formes::px(10),
                              Image1->height() - Formes::px(35) - Formes::px(10));
    m_cadreBulle->show();
    m_cadreBulle->raise();
  } else if (m_cadreBulle) {
    m_cadreBulle->hide();
  }
  Image1->raise();
  Image1->show();
  BulleÀAfficher = index;
}

QList<QRect> Ecran::contrôlesMontrés() const {
  QList<QRect> l;
  const std::function<void(const QWidget *)> parcourir = [&](const QWidget *parent) {
    for (QObject *o : parent->children()) {
      auto *w = qobject_cast<QWidget *>(o);
      if (!w || w->isWindow() || !w->isVisibleTo(this) || w == Image1 || w == Label40 || w == Texte3) continue;
      const QRect r(w->mapTo(this, QPoint(0, 0)), w->size());
      if (!r.intersects(rect())) continue;
      // Frames and panels only hold controls: their own children count.
      const QMetaObject *m = w->metaObject();
      const bool conteneur = m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject ||
                             qobject_cast<QGroupBox *>(w) || qobject_cast<QStackedWidget *>(w) ||
                             (!qobject_cast<QAbstractScrollArea *>(w) && !qobject_cast<QComboBox *>(w) &&
                              !qobject_cast<QAbstractSpinBox *>(w) && !qobject_cast<QLabel *>(w) &&
                              !qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLineEdit *>(w) &&
                              !w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty());
      if (conteneur) {
        parcourir(w);
        continue;
      }
      auto *étiquette = qobject_cast<QLabel *>(w);
      if (étiquette && étiquette->text().isEmpty() && étiquette->pixmap().isNull()) continue;
      l.append(r);
    }
  };
  parcourir(this);
  return l;
}

QWidget *Ecran::hôteBulles() const {
  // A screen shown in the main window's area: the area around it too.
  if (!isWindow() && parentWidget() && parentWidget()->parentWidget() && !fenêtreSéparée())
    return parentWidget()->parentWidget();
  return const_cast<Ecran *>(this);
}

QRect Ecran::placeDesBulles() const {
  QWidget *hôte = hôteBulles();
  if (hôte == this) return rect();
  const QRect zone(mapFromGlobal(hôte->mapToGlobal(QPoint(0, 0))), hôte->size());
  // What of it the display shows.
  const QScreen *s = screen();
  if (!s) return zone;
  const QRect vue = zone & QRect(mapFromGlobal(s->availableGeometry().topLeft()), s->availableGeometry().size());
  return vue.isEmpty() ? zone : vue;
}

void Ecran::poserBulle(QWidget *bulle, QPoint voulu, const QRect &ancre) {
  const QRect avant = g_ancreBulle;
  if (ancre.isValid()) g_ancreBulle = ancre;
  poserBulle(bulle, voulu);
  g_ancreBulle = avant;
}

void Ecran::poserBulle(QWidget *bulle, QPoint voulu) {
  // Beside what it tells of: the control of the balloon on show, else the
  // field the user is in.
  const QRect ancreAvant = g_ancreBulle;
  const bool sansAncre = bulle == Image1 && m_bulleMontrée >= 0 && bulleSansAncre(m_bulleMontrée);
  if (!g_ancreBulle.isValid() && !sansAncre) {
    QWidget *c = bulle == Image1 && m_bulleMontrée >= 0 ? ancreAide(m_bulleMontrée) : nullptr;
    if (!c) {
      // A field: a message of the screen's own (a call going on) stands
      // where its design puts it.
      QWidget *f = QApplication::focusWidget();
      if (f && (qobject_cast<QLineEdit *>(f) || qobject_cast<QAbstractSpinBox *>(f) || qobject_cast<QTextEdit *>(f) ||
                qobject_cast<QPlainTextEdit *>(f)))
        c = f;
      else if (f && qobject_cast<QComboBox *>(f->parentWidget()))
        c = f->parentWidget();
      else if (qobject_cast<QComboBox *>(f))
        c = f;
    }
    if (c && c != Texte3 && isAncestorOf(c) && c->isVisibleTo(this))
      g_ancreBulle = QRect(c->mapTo(this, QPoint(0, 0)), c->size());
  }
  // With no free place, its text steps down (to 60 % at most, never below a
  // readable size) until one is.
  auto *texte = bulle->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
  const QSize marges = texte ? bulle->size() - texte->size() : QSize();
  QFont f = texte ? texte->font() : QFont();
  // Placed again as it stands (a screen that resizes its balloon after the
  // common placing): the floor is still the one of the size it was given.
  double départ = f.pointSizeF();
  if (texte && texte->property("foyalisBullePosee").toDouble() == départ)
    départ = texte->property("foyalisBulleDonnee").toDouble();
  QFont donnée = f;
  if (départ > 0) donnée.setPointSizeF(départ);
  const double plancher = std::max(départ * 0.6, policePlancher(donnée).pointSizeF());
  qint64 recouvre = 0;
  QPoint p = placeLibre(voulu, bulle->size(), &recouvre);
  while (recouvre > 0 && texte && départ > 0 && f.pointSizeF() - 0.5 >= plancher) {
    f.setPointSizeF(f.pointSizeF() - 0.5);
    texte->setFont(f);
    mesurerÉtiquetteBulle(texte);
    bulle->resize(texte->size() + marges);
    p = placeLibre(voulu, bulle->size(), &recouvre);
  }
  if (texte) {
    texte->setProperty("foyalisBulleDonnee", départ);
    texte->setProperty("foyalisBullePosee", f.pointSizeF());
  }
  QWidget *hôte = rect().contains(QRect(p, bulle->size())) ? this : hôteBulles();
  if (bulle->parentWidget() != hôte) {
    const bool montrée = !bulle->isHidden();
    bulle->setParent(hôte);
    if (hôte != this && !m_bullesDéplacées.contains(bulle)) m_bullesDéplacées.append(bulle);
    if (montrée) bulle->show();
  }
  bulle->move(hôte == this ? p : hôte->mapFromGlobal(mapToGlobal(p)));
  bulle->raise();
  g_ancreBulle = ancreAvant;
}

void Ecran::hideEvent(QHideEvent *e) {
  // A balloon lent to the main window's area goes with its screen.
  for (const QPointer<QWidget> &b : m_bullesDéplacées)
    if (b && b->parentWidget() != this) b->hide();
  if (Image1->parentWidget() != this) m_bulleMontrée = -1;
  QWidget::hideEvent(e);
}

QPoint Ecran::placeLibre(QPoint voulu, const QSize &taille, qint64 *recouvrement) const {
  // The anchor kept within the screen.
  voulu = {std::clamp(voulu.x(), 0, std::max(0, width() - taille.width())),
           std::clamp(voulu.y(), 0, std::max(0, height() - taille.height()))};
  const QList<QRect> obstacles = contrôlesMontrés();
  const auto recouvre = [&](const QPoint &p) {
    const QRect b(p, taille);
    qint64 aire = 0;
    for (const QRect &o : obstacles) {
      const QRect i = b.intersected(o);
      if (!i.isEmpty()) aire += qint64(i.width()) * i.height();
    }
    return aire;
  };
  // Beside what it tells of: no farther from it than the balloon's own
  // smaller side.
  const int portée = std::min(taille.width(), taille.height());
  const auto écart = [](const QRect &a, const QRect &b) {
    return std::max({0, a.left() - b.right() - 1, b.left() - a.right() - 1, a.top() - b.bottom() - 1,
                     b.top() - a.bottom() - 1});
  };
  const QRect ancre = g_ancreBulle.isValid() ? g_ancreBulle : QRect(voulu, QSize(1, 1));
  qint64 meilleure = recouvre(voulu);
  if (recouvrement) *recouvrement = meilleure;
  const bool àCôté = !g_ancreBulle.isValid() ||
                     (écart(g_ancreBulle, QRect(voulu, taille)) <= portée && !g_ancreBulle.intersects(QRect(voulu, taille)));
  if (meilleure == 0 && àCôté && taille.width() <= width() && taille.height() <= height()) return voulu;
  struct Choix {
    QPoint p;
    qint64 aire = std::numeric_limits<qint64>::max(), distance = 0;
  };
  // The free place nearest the anchor inside zone and within reach of près;
  // failing one, the least covering.
  const int pas = std::max(3, pxÉcran(45));
  // Never over the control it tells of: the pointer is there.
  const auto surSonContrôle = [&](const QPoint &p) {
    return g_ancreBulle.isValid() && g_ancreBulle.intersects(QRect(p, taille));
  };
  const auto chercher = [&](const QRect &zone, const QRect &près) {
    // The design place stands unless a place covers less.
    Choix c;
    if (zone.contains(QRect(voulu, taille)) && écart(près, QRect(voulu, taille)) <= portée && !surSonContrôle(voulu))
      c = {voulu, meilleure, 0};
    const int minX = zone.left(), minY = zone.top();
    const int maxX = std::max(minX, zone.right() + 1 - taille.width()),
              maxY = std::max(minY, zone.bottom() + 1 - taille.height());
    // A step's grid, and the places that touch an edge: a free place, pushed
    // left then up, stops at one of them, however narrow the room.
    QList<int> xs, ys;
    for (int x = minX; x <= maxX + pas - 1; x += pas) xs << std::min(x, maxX);
    for (int y = minY; y <= maxY + pas - 1; y += pas) ys << std::min(y, maxY);
    const auto bords = [&](const QRect &r) {
      xs << r.right() + 1 << r.left() - taille.width();
      ys << r.bottom() + 1 << r.top() - taille.height();
    };
    for (const QRect &o : obstacles) bords(o);
    bords(près);
    xs << près.left() - taille.width() - portée << près.right() + 1 + portée;
    ys << près.top() - taille.height() - portée << près.bottom() + 1 + portée;
    const auto ranger = [](QList<int> &l, int min, int max) {
      l.erase(std::remove_if(l.begin(), l.end(), [&](int v) { return v < min || v > max; }), l.end());
      std::sort(l.begin(), l.end());
      l.erase(std::unique(l.begin(), l.end()), l.end());
    };
    ranger(xs, minX, maxX);
    ranger(ys, minY, maxY);
    for (int y : ys)
      for (int x : xs) {
        const QPoint p(x, y);
        if (écart(près, QRect(p, taille)) > portée || surSonContrôle(p)) continue;
        const qint64 aire = recouvre(p);
        const qint64 dx = p.x() - voulu.x(), dy = p.y() - voulu.y();
        const qint64 distance = dx * dx + dy * dy;
        if (aire < c.aire || (aire == c.aire && distance < c.distance)) c = {p, aire, distance};
      }
    return c;
  };
  // Inside the screen first; a balloon larger than the screen, or one that
  // finds no free place there, takes the room around it. Always next to its
  // control: with no free place there, the one that covers least.
  Choix c;
  if (taille.width() <= width() && taille.height() <= height()) c = chercher(rect(), ancre);
  if (c.aire > 0 && placeDesBulles() != rect()) {
    const Choix autour = chercher(placeDesBulles(), ancre);
    if (autour.aire < c.aire) c = autour;
  }
  if (c.aire == std::numeric_limits<qint64>::max()) c = {voulu, meilleure, 0};
  if (recouvrement) *recouvrement = c.aire;
  return c.p;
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

namespace {

// The offer of one box, a child of it: the value offered, and whether the
// focus came with a click (the press places the caret: the selection waits
// for the release).
class OffreBoite : public QObject {
 public:
  explicit OffreBoite(QLineEdit *b) : QObject(b), m_boîte(b) {
    b->setProperty("foyalisOffre", QVariant::fromValue(static_cast<QObject *>(this)));
    b->installEventFilter(this);
    connect(b, &QLineEdit::textEdited, this, [this] { m_offerte = false; });
    connect(b, &QLineEdit::textChanged, this, [this](const QString &t) {
      if (t != m_valeur) m_offerte = false;
    });
    // Sent once the focus-in has gone through the box and every filter of
    // the screen (its own caret placing included).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *maintenant) {
      if (maintenant == m_boîte && !m_parClic && offerte()) m_boîte->selectAll();
    });
  }
  static OffreBoite *de(const QLineEdit *b) {
    return static_cast<OffreBoite *>(b->property("foyalisOffre").value<QObject *>());
  }
  void offrir(const QString &valeur) {
    m_offerte = false;
    m_boîte->setText(valeur);
    // As the box keeps it (its length limit); an empty box offers nothing.
    m_valeur = m_boîte->text();
    m_offerte = !m_valeur.isEmpty();
    if (m_boîte->hasFocus()) m_boîte->selectAll();
  }
  void retirer() { m_offerte = false; }
  // A text put in with the box's signals blocked ends the offer too.
  bool offerte() {
    if (m_offerte && m_boîte->text() != m_valeur) m_offerte = false;
    return m_offerte;
  }

 protected:
  bool eventFilter(QObject *, QEvent *e) override {
    switch (e->type()) {
      case QEvent::FocusIn:
        m_parClic = static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason;
        break;
      case QEvent::FocusOut:
        m_parClic = false;
        break;
      case QEvent::MouseButtonRelease:
        // A part the user selected by dragging stays his.
        if (m_parClic && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
          m_parClic = false;
          if (offerte() && !m_boîte->hasSelectedText()) m_boîte->selectAll();
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QLineEdit *m_boîte;
  QString m_valeur;
  bool m_offerte = false;
  bool m_parClic = false;
};

}  // namespace

void Ecran::offrirValeur(QLineEdit *boîte, const QString &valeur) {
  OffreBoite *o = OffreBoite::de(boîte);
  if (!o) o = new OffreBoite(boîte);
  o->offrir(valeur);
}

void Ecran::retirerOffre(QLineEdit *boîte) {
  if (OffreBoite *o = OffreBoite::de(boîte)) o->retirer();
}

bool Ecran::valeurOfferte(const QLineEdit *boîte) {
  OffreBoite *o = boîte ? OffreBoite::de(boîte) : nullptr;
  return o && o->offerte();
}

void Ecran::curseurAuBout(QLineEdit *boîte) {
  if (valeurOfferte(boîte))
    boîte->selectAll();
  else
    boîte->end(false);
}

void Ecran::champ(QWidget *w, int code, int indexAide) {
  ++m_champs;
  if (indexAide >= 0) m_champsAide.insert(indexAide, w);
  auto *f = new FiltreEvenements(w);
  QPointer<Ecran> moi(this);
  const bool ligne = qobject_cast<QLineEdit *>(w) != nullptr;
  f->gestionnaire = [moi, code, indexAide, ligne](QObject *, QEvent *e) {
    if (!moi) return false;
    if (e->type() == QEvent::FocusIn) {
      moi->ChampActif = code;
      // The focus coming back with the window (after a box) leaves the
      // balloon as it was: a refused value's balloon stays on show.
      const Qt::FocusReason raison = static_cast<QFocusEvent *>(e)->reason();
      const bool retour = raison == Qt::ActiveWindowFocusReason || raison == Qt::PopupFocusReason;
      if (indexAide >= 0) {
        if (moi->m_aideAuto) moi->AfficherBulle(indexAide);
        else if (!retour) moi->CacherBulle();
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
