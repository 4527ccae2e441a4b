#pragma once
// Form layer: screens laid out in twips, control arrays, indexed menus,
// help balloon, Enter/Tab through a hidden focus box, and modal waits that
// never outlive their screen. Knows nothing of households.
//
// How a screen is built
// ---------------------
//   class EcranExemple : public Ecran {        // QObject name: ASCII
//    public:
//     EcranExemple() : Ecran(6660, 3990) {      // design size in twips
//       barreTitre("Exemple");                  // Label40: " Exemple", blue, yellow text,
//                                               // 250 twips high, 10 pt x FacteurÉcran
//       auto *b = placer(new QPushButton("&Fermer"), 4950, 3370, 1200, 375);
//       policeDe(b, 8, true);                   // 8 pt x FacteurÉcran, rounded
//       Commande1.ajouter(1, b);                // control array Commande1(1)
//       Commande1.surClic([this](int i) { ... });   // one handler for the array
//       aide(b, 21);                            // balloon index 21 on mouse-over
//       auto *t = placer(new QLineEdit, 120, 610, 2000, 285);
//       champ(t, 3);                            // field code 3: ChampActif on focus,
//                                               // Enter calls entrée(3)
//     }
//     QString texteBulle(int index) const override;   // "/" gives a line break
//     void entrée(int champ) override;                  // Enter (and Tab) on a field
//   };
//
// * Every position and size is given in design twips and multiplied by
//   Formes::facteurÉcran() (15 twips per pixel): placer(), déplacer(),
//   px(). Fonts take Formes::police() at points x the factor.
// * Control arrays: Tableau<T> maps an index to a control; surClic,
//   surSignal, surTouche, surFocus and surSurvol connect one handler that
//   receives the index, for the controls added before and after.
// * Help balloon: aide(control, index) arms the 7-tick timer Timer1 (100 ms)
//   on mouse-over; AfficherBulle(index) shows texteBulle(index) at the free
//   place nearest placeBulle(index) beside its control or field;
//   CacherBulle() hides it (background and title strip call it on
//   mouse-over); a button's press hides a button's balloon before its
//   command runs (a field's stays).
//   aideAutomatique(true) shows a field's balloon at once when the field
//   gets the focus.
// * Tab from any field reaches only the focus box Texte3 (placed outside the
//   window); it lets pending events run, then replays Enter on ChampActif
//   through entrée(). A screen without field codes tabs through its controls.
//   Focus moves the screen makes itself (hiding or disabling the focused
//   control) never replay Enter.
// * Offered values: a box given a value of the screen's own (a default,
//   today's date, the current folder) takes it through offrirValeur(); the
//   box shows it selected whenever it takes the focus, until the user edits
//   it or the program gives it another text.
// * The core registers screens into its registry (core/screens/ecrans.h) and runs
//   the load protocol (screen number, hand-over values, access check).
#include <QAbstractButton>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QMargins>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace Formes {

// Scale of the screen being built or on show: the factor of the design
// (against 640 x 480, between 1 and 3.2, set by définirFacteurÉcran), or
// less when that would make the screen larger than its room (zoneÉcrans()
// for a child of the main window, zoneFenêtres() for a separate window).
double facteurÉcran();
// The factor of the design, whatever the screens' room.
double facteurDessin();
void définirFacteurÉcran(double f);
// Room of the main window's child screens, in pixels (empty: no limit).
void définirZoneÉcrans(const QSize &pixels);
QSize zoneÉcrans();
// Room of a separate window: the screen's available area less the window
// frame (cadreFenêtre()).
QSize zoneFenêtres();
// The frame the window manager puts around a top-level window, measured
// once on a probe window (none on a platform without frames).
QMargins cadreFenêtre();
// The largest factor, at most facteur, at which a design of largeur x hauteur
// twips fits in zone (facteur itself when the zone is empty).
double facteurQuiTient(double facteur, int largeurTwips, int hauteurTwips, const QSize &zone);
// 15 / twips per pixel, at least 1: pixel drawings are multiplied by it too.
double facteurPixel();
void définirFacteurPixel(double f);
// Screen font name ("Tahoma", else "Ms Sans Serif" as the start screen probes).
QString police();
void définirPolice(const QString &nom);
// The application's font (message and input boxes, menus, controls without
// a font of their own): the screen font at 8 points x the factor, rounded.
void appliquerPoliceÉcran();

// The scale from a screen size in pixels and its twips per pixel:
// min(width / 640, height / 480) x tpp / 15, clamped between 1 and 3.2.
double calculerFacteurÉcran(int largeurPixels, int hauteurPixels, int twipsParPixel = 15);
// 15 / tpp (tpp rounded to an integer), at least 1.
double calculerFacteurPixel(double twipsParPixel);

// Design twips -> pixels at the current factor (rounded, halves to even).
int px(double twips);
// Pixels -> design twips.
double twips(int pixels);

// &HBBGGRR colour (blue first, as the settings and designs write them).
QColor couleurBGR(unsigned int bbggrr);
void fondDe(QWidget *w, const QColor &c);
void texteDe(QWidget *w, const QColor &c);

// Runs pending events while condition() holds and the guarded object lives;
// false when the object went away during the wait (then touch nothing of it).
bool attendreTantQue(const QObject *garde, const std::function<bool()> &condition);
// Lets pending events run once (DoEvents).
void laisserPasser();
// Waits of attendreTantQue running now (nested).
int attentesEnCours();

// Held while a window of its own is shown and waited on: when it goes, the
// window that was active before gets the activation back (as a window
// manager gives it when a dialog closes).
class ActivationRendue {
 public:
  ActivationRendue();
  ~ActivationRendue();
  ActivationRendue(const ActivationRendue &) = delete;
  ActivationRendue &operator=(const ActivationRendue &) = delete;

 private:
  QPointer<QWidget> m_avant;
};

}  // namespace Formes

namespace formes_essai {
// The screen's available size, in place of the real one (empty: the real one).
void fixerZoneFenêtres(const QSize &pixels);
}  // namespace formes_essai

// Dispatches the events of other objects to handlers (key, focus, mouse).
class FiltreEvenements : public QObject {
  Q_OBJECT
 public:
  explicit FiltreEvenements(QObject *parent = nullptr) : QObject(parent) {}
  // Returns true to stop the event.
  std::function<bool(QObject *, QEvent *)> gestionnaire;
  bool eventFilter(QObject *o, QEvent *e) override;
};

// A control array: Commande1(i), Texte1(i), ... with one handler per event.
class TableauBase {
 public:
  virtual ~TableauBase() = default;
};

template <class T>
class Tableau : public TableauBase {
 public:
  T *operator()(int i) const { return contrôles.value(i, nullptr); }
  T *ajouter(int i, T *c) {
    contrôles.insert(i, c);
    for (const auto &r : raccords) r(i, c);
    return c;
  }
  bool contient(int i) const { return contrôles.contains(i); }
  QList<int> indices() const { return contrôles.keys(); }
  int indexDe(const QObject *c) const {
    for (auto it = contrôles.cbegin(); it != contrôles.cend(); ++it)
      if (it.value() == c) return it.key();
    return -1;
  }
  int taille() const { return static_cast<int>(contrôles.size()); }
  // f(index, signal arguments...) for every control of the array.
  template <class Signal, class F>
  void surSignal(Signal s, F f) {
    raccorder([s, f](int i, T *c) {
      QObject::connect(c, s, c, [i, f](auto &&...args) { f(i, std::forward<decltype(args)>(args)...); });
    });
  }
  // Click of a button array.
  void surClic(std::function<void(int)> f) {
    raccorder([f](int i, T *c) {
      if constexpr (std::is_base_of_v<QAbstractButton, T>)
        QObject::connect(c, &QAbstractButton::clicked, c, [i, f] { f(i); });
    });
  }
  // Key press: f(index, key event) returns true when it handled the key.
  void surTouche(std::function<bool(int, QKeyEvent *)> f) {
    filtre([f](int i, QObject *, QEvent *e) {
      if (e->type() == QEvent::KeyPress) return f(i, static_cast<QKeyEvent *>(e));
      return false;
    });
  }
  void surFocus(std::function<void(int)> f) {
    filtre([f](int i, QObject *, QEvent *e) {
      if (e->type() == QEvent::FocusIn) f(i);
      return false;
    });
  }
  // Mouse moving over the control (mouse tracking is turned on).
  void surSurvol(std::function<void(int)> f) {
    raccorder([](int, T *c) {
      if constexpr (std::is_base_of_v<QWidget, T>) c->setMouseTracking(true);
    });
    filtre([f](int i, QObject *, QEvent *e) {
      if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) f(i);
      return false;
    });
  }
  auto begin() const { return contrôles.cbegin(); }
  auto end() const { return contrôles.cend(); }

 private:
  void raccorder(std::function<void(int, T *)> r) {
    for (auto it = contrôles.cbegin(); it != contrôles.cend(); ++it) r(it.key(), it.value());
    raccords.append(std::move(r));
  }
  void filtre(std::function<bool(int, QObject *, QEvent *)> g) {
    raccorder([g](int i, T *c) {
      auto *f = new FiltreEvenements(c);
      f->gestionnaire = [g, i](QObject *o, QEvent *e) { return g(i, o, e); };
      c->installEventFilter(f);
    });
  }
  QMap<int, QPointer<T>> contrôles;
  QList<std::function<void(int, T *)>> raccords;
};

// A menu whose items carry the indexes of the design ("-" is a separator);
// one handler receives the index of the item clicked.
class MenuIndexe : public QObject {
  Q_OBJECT
 public:
  MenuIndexe(QMenuBar *barre, const QString &titre, QObject *parent = nullptr);
  QMenu *menu() const { return m_menu; }
  // Adds item i with its caption ("&" marks the accelerator; "-" a separator).
  QAction *ajouter(int i, const QString &légende);
  QAction *item(int i) const { return m_items.value(i, nullptr); }
  QList<int> indices() const { return m_items.keys(); }
  void surClic(std::function<void(int)> f) { m_clic = std::move(f); }
  // Runs the handler as a click on item i would.
  void cliquer(int i);
  void setEnabled(bool actif);
  bool isEnabled() const;

 private:
  QMenu *m_menu;
  QMap<int, QAction *> m_items;
  std::function<void(int)> m_clic;
};

// Why the open screen is asked to commit what is typed into its store
// before a save (engagerÉcranOuvert, core/screens/ecrans.h).
enum class Engagement {
  Enregistrement,  // a save; the screen stays (a window opens over it, a command of its own)
  Fermeture,       // the screen closes: another opens
  AutreFichier,    // another data file replaces the open one
  Fin,             // the program ends
};

// What a screen holds that is typed and not yet in its store.
enum class SaisieEnCours {
  Aucune,
  Fiche,        // a record: committed by every save
  Transaction,  // a transaction the user confirms (a sale): asked about when
                // the screen goes, kept as typed while a window opens over it
};

// The base of every screen and dialog.
class Ecran : public QWidget {
  Q_OBJECT
 public:
  // Design size in twips, scaled by the factor at construction.
  Ecran(int largeurTwips, int hauteurTwips, QWidget *parent = nullptr);
  ~Ecran() override;

  int largeurDessin() const { return m_largeur; }
  // The screen's own factor: the design's, or less when it would not fit
  // its room (frozen when the screen is built and when it becomes separate).
  double facteur() const;
  int pxÉcran(double twips) const;
  int hauteurDessin() const { return m_hauteur; }
  // Design size again (some screens change it per mode).
  void redimensionner(int largeurTwips, int hauteurTwips);

  // The screen number this screen sets on load (0: a dialog or none).
  int numéro() const { return m_numéro; }
  void définirNuméro(int n) { m_numéro = n; }
  // A separate window (dialog) rather than a child of the main window.
  bool fenêtreSéparée() const { return m_séparée; }
  // Place of the screen when shown, in pixels: inside the main window's
  // area (size zone) for a child, on the screen for a separate window. The
  // default centres a child horizontally at the top and a separate window
  // on the screen.
  virtual QPoint position(const QSize &zone) const {
    return fenêtreSéparée() ? QPoint((zone.width() - width()) / 2, (zone.height() - height()) / 2)
                            : QPoint(std::max(0, (zone.width() - width()) / 2), 0);
  }
  // Called by the core once the load protocol ran (screen number set,
  // hand-over values taken, access checked): the rest of the load.
  virtual void aprèsChargement() {}
  // Called just before the screen is unloaded (its Unload).
  virtual void avantDéchargement() {}
  // What is typed and not yet in the store; the default holds nothing.
  virtual SaisieEnCours saisieEnCours() const { return SaisieEnCours::Aucune; }
  // Puts it into the store (a transaction asks first). false: a field
  // refused it, told as Enter tells it, or the user chose to stay; nothing of
  // the record is then written. Which reasons commit is the core's
  // (engagerÉcranOuvert), never the screen's.
  virtual bool validerSaisie() { return true; }
  // What is typed, as it stands, for a copy the user can take back when it
  // cannot be committed and nobody can answer (the session ends): its
  // store's file and that store's text holding it; an empty path: none.
  virtual std::pair<QString, QByteArray> saisieDeSecours() const { return {}; }
  // The screen's own commands commit what is typed as a save does.
  bool validerSiSaisie() { return saisieEnCours() == SaisieEnCours::Aucune || validerSaisie(); }
  // Set when the screen is unloaded: waits of the screen stop touching it.
  bool déchargé() const { return m_déchargé; }
  // After a double click on w, f runs on the next turn of the event loop,
  // unless the screen was unloaded meanwhile.
  void surDoubleClicDiffere(QWidget *w, std::function<void()> f);
  void marquerDéchargé() { m_déchargé = true; }
  void définirFenêtreSéparée(bool oui);

  // Places a control at design twips (x the factor) and returns it.
  template <class W>
  W *placer(W *w, double gauche, double haut, double largeur, double hauteur) {
    w->setParent(this);
    déplacer(w, gauche, haut, largeur, hauteur);
    w->setFont(policeÉcran(8));
    w->show();
    return w;
  }
  void déplacer(QWidget *w, double gauche, double haut, double largeur, double hauteur) const;
  // Font Formes::police() at points x the factor (rounded to an integer
  // when arrondir is set, as most screens do).
  QFont policeÉcran(double points, bool arrondir = true, bool gras = false) const;
  void policeDe(QWidget *w, double points, bool arrondir = true, bool gras = false) const;

  // Blue panel (&H800000) with a white caption in the screen font of 10
  // points; the mouse is followed over it.
  void panneauBleu(QWidget *panneau) const;

  // Title strip Label40: " " + titre, blue, yellow text, full width, 250 twips.
  QLabel *barreTitre(const QString &titre, const QColor &fond = QColor(0, 0, 255));
  QLabel *Label40 = nullptr;

  // Help balloon.
  void aide(QWidget *contrôle, int index);
  // The controls given a balloon, by balloon index.
  QList<int> indicesAide() const { return m_aides.keys(); }
  QWidget *contrôleAide(int index) const { return m_aides.value(index); }
  // What balloon index tells of: its control, else the field that shows it
  // (the one with the focus first), else none.
  QWidget *ancreAide(int index) const;
  virtual void AfficherBulle(int index);
  void CacherBulle();
  // Mouse-over of a control with help: arms the 7-tick delay.
  void survolAide(int index);
  bool bulleVisible() const;
  int bulleAffichée() const { return m_bulleMontrée; }
  QString texteBulleAffichée() const;
  // The type of the balloon on show (tests).
  QFont policeBulleAffichée() const;
  QColor couleurBulleAffichée() const;
  void aideAutomatique(bool oui) { m_aideAuto = oui; }
  bool aideAutomatiqueActive() const { return m_aideAuto; }
  static QString légendeAide(bool aideActive) {
    return aideActive ? QStringLiteral("Cacher l'aide") : QStringLiteral("Afficher l'aide");
  }
  // Places of the controls on show (frames and panels give their
  // controls), in pixels inside the screen.
  QList<QRect> contrôlesMontrés() const;
  // The place nearest voulu where a box of that size stays inside the
  // screen and covers no control (the least covering one when none is free).
  // Screens in the main window look in its area around them as well.
  // recouvrement: what the place chosen covers, in square pixels.
  QPoint placeLibre(QPoint voulu, const QSize &taille, qint64 *recouvrement = nullptr) const;
  // Puts a balloon at placeLibre(voulu): a child of the screen when it
  // lies inside it, else of the main window's area beside the screen.
  void poserBulle(QWidget *bulle, QPoint voulu);
  // The same beside ancre (in the screen's pixels), what it tells of.
  void poserBulle(QWidget *bulle, QPoint voulu, const QRect &ancre);
  // Where balloons may go, in the screen's pixels.
  QRect placeDesBulles() const;
  // Label offset and the box's extra width and height, in design twips
  // (default 70, 20, 190, 60).
  void margesBulle(double gauche, double haut, double plusLargeur, double plusHauteur);
  QFrame *Image1 = nullptr;     // the balloon
  QLabel *Etiquette2 = nullptr; // its text
  QTimer Timer1;                // 100 ms balloon timer
  int BulleÀAfficher = -1;
  int DélaiBulle = 0;

  // Fields: code for ChampActif, Enter (and Down on a line box) calls
  // entrée(code). With indexAide >= 0 the focus shows that balloon when the
  // automatic help is on, and hides the balloon when it is off.
  void champ(QWidget *w, int code, int indexAide = -1);
  int ChampActif = -1;
  QLineEdit *Texte3 = nullptr;  // focus box outside the window

  // Offered values: a box the screen fills with a value of its own (a
  // default, today's date, the current folder) offers it. Whenever the box
  // takes the focus (a click, once the click is over; Tab; the screen's
  // opening or its own moves) its whole text is selected, so that the first
  // key typed replaces it. Once the user edits it, or the program puts
  // another text in it, it is an ordinary box again (an empty value offers
  // nothing).
  static void offrirValeur(QLineEdit *boîte, const QString &valeur);
  // The box ordinary again, its text kept (a stored value now shows in it).
  static void retirerOffre(QLineEdit *boîte);
  // The box offers its value: the rule's mark.
  static bool valeurOfferte(const QLineEdit *boîte);
  // The caret at the end of a box the screen has given the focus to; a box
  // that offers its value keeps it selected.
  static void curseurAuBout(QLineEdit *boîte);
  // Called by the core's CacherBulle hook (collection text release, ...).
  static void surCacherBulle(std::function<void(Ecran *)> f);

  // Escape anywhere in the screen presses b ("Quitter", "Fermer",
  // "Annuler") when it shows and is enabled, or runs f.
  void boutonÉchappement(QAbstractButton *b);
  void surÉchappement(std::function<void()> f);

 protected:
  // Text and place (in pixels inside the screen) of balloon index; an empty
  // text shows nothing. The default place of a command is its left + 100 and
  // top + 250 twips.
  virtual QString texteBulle(int index) const { return {}; }
  virtual QPoint placeBulle(int index) const;
  // A red frame (2 x the factor wide) drawn inside the balloon, from
  // (10, 10) to 40 and 35 twips short of its right and bottom edges.
  virtual bool bulleEncadrée(int index) const { return false; }
  // The type of balloon index: its size in points (times the factor), bold
  // or not, and its colour.
  struct TypeBulle {
    double points = 8;
    bool gras = false;
    QColor couleur = Qt::black;
  };
  virtual TypeBulle typeBulle(int index) const { return {}; }
  // A notice of the screen's own that tells of no control (a call going
  // on): it stands at its place, not beside the field the user is in.
  virtual bool bulleSansAncre(int index) const { return false; }
  // Enter on field code (also replayed by Tab through Texte3).
  virtual void entrée(int code) {}
  // Mouse-over of the background hides the balloon.
  void mouseMoveEvent(QMouseEvent *e) override;
  void hideEvent(QHideEvent *e) override;
  // Enter on a focused push button presses it.
  void keyPressEvent(QKeyEvent *e) override;
  bool focusNextPrevChild(bool next) override;

 public:
  // One tick of Timer1 (public for tests).
  void tic();
  // Replays Enter on ChampActif as Texte3 does (tests, and screens).
  void rejouerEntrée();
  void appuyerEntrée(int code) { entrée(code); }

 private:
  bool tabulerDansLÉcran(bool next);
  // Each button of the screen hides a button's balloon when pressed.
  void raccorderBoutons();
  void calculerLimite();
  QWidget *hôteBulles() const;
  QList<QPointer<QWidget>> m_bullesDéplacées;
  int m_largeur, m_hauteur;
  double m_limite = 1e9;  // largest factor the room allows
  int m_numéro = 0;
  bool m_séparée = false;
  bool m_déchargé = false;
  bool m_aideAuto = false;
  int m_champs = 0;  // fields given a code: Tab then goes through Texte3
  int m_bulleMontrée = -1;
  QHash<int, QPointer<QWidget>> m_aides;
  QMultiHash<int, QPointer<QWidget>> m_champsAide;  // fields by balloon index
  double m_margesBulle[4] = {70, 20, 190, 60};
  QFrame *m_cadreBulle = nullptr;
  FiltreEvenements *m_filtre;
};
