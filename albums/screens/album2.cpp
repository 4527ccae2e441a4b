/*
 * Runs the slideshow window, which shows one entry at a time with its picture and text and steps
 * on by timer, key or click. NouvellePhoto is the hub: it reads the entry at m_position, fits the
 * picture, lays out the text and restarts the timers, and aller calls it again after moving the
 * position. Geometry is kept in twips and turned into pixels when widgets are placed. m_minuterie
 * decides when a timer tick counts; the Qt timers merely poll it. Event processing inside
 * NouvellePhoto and aide can end the show or change the entry, so state is checked again
 * afterwards.
 */
#include "albums/screens/album2.h"

#include "albums/screens/album.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

#include "albums/album.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "platform/ajustement.h"
#include "platform/chemins.h"
#include "platform/molette.h"
#include "platform/texte.h"

namespace {

// Holds the replacement clock; while it is empty, maintenant uses the real one. A function-local
// static is built on first use, so it does not depend on the initialisation order of other
// globals.
std::function<double()> &horlogeEssai() {
  static std::function<double()> h;
  return h;
}

// Optional provider of source file names, asked once by créerAlbum2 as it builds a show. While it
// is empty, the source's fichiers keeps its default.
std::function<QStringList()> &photosSource() {
  static std::function<QStringList()> l;
  return l;
}

// Seconds from a monotonic timer started at the first call, so a change of the system time does
// not disturb the show. Just differences between two results have meaning.
double maintenant() {
  if (horlogeEssai()) return horlogeEssai()();
  static QElapsedTimer depuis;
  if (!depuis.isValid()) depuis.start();
  return static_cast<double>(depuis.nsecsElapsed()) / 1e9;
}

// Twips of the screen (15 a pixel) to pixels, and back.
int pix(double twips) { return static_cast<int>(std::nearbyint(twips / 15.0)); }
// Not an exact inverse of pix, which rounds: 100 twips give 7 pixels, and 7 pixels give back 105
// twips.
double tw(int pixels) { return pixels * 15.0; }

constexpr unsigned int FondFenêtre = 0x0080C0FF;
constexpr unsigned int FondAide = 0x00C0C0C0;
constexpr unsigned int FondPause = 0x000000FF;

// The index is clamped to the six colours used here, so 7 takes entry 5 and -1 takes entry 0
// rather than reading outside the table.
QColor couleurTexte(int index) {
  return Formes::couleurBGR(TableCouleurs[static_cast<size_t>(std::clamp(index, 0, 5))]);
}

}  // namespace

// àVider, when not null, is a byte array of the caller's that Terminer empties; it must outlive
// the window. The mode is computed before disposer runs, since disposer chooses the layout by it:
// mode 0 puts the photo in Picture1 with the text beside it, the other modes lay the text over a
// full-window photo.
Album2::Album2(const SourceDiapo &source, QByteArray *àVider) : Ecran(0, 0), m_source(source), m_àVider(àVider) {
  définirFenêtreSéparée(true);
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  Formes::fondDe(this, Formes::couleurBGR(FondFenêtre));
  m_source.mode = ModeDeSource(m_source.liste, paramètres().DispositionPhoto);

  Picture1 = new QWidget(this);
  Picture1->setAutoFillBackground(true);
  Formes::fondDe(Picture1, Formes::couleurBGR(FondFenêtre));
  Picture1->hide();
  Image1.ajouter(0, new QLabel(this));
  Image1.ajouter(1, new QLabel(Picture1));
  Label1 = new QLabel(this);
  Label1->setTextFormat(Qt::PlainText);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2.ajouter(0, new QLabel(this));
  Label2.ajouter(1, new QLabel(Picture1));
  for (QLabel *l : {Image1(0), Image1(1), Label1, Label2(0), Label2(1)}) {
    l->hide();
    // The labels' mouse events are caught here and sent to souris, which needs to know which
    // widget was hit.
    l->installEventFilter(this);
  }
  Picture1->installEventFilter(this);

  Picture2 = new QFrame(this);
  Picture2->setAutoFillBackground(true);
  Formes::fondDe(Picture2, Formes::couleurBGR(FondAide));
  Text1 = new QPlainTextEdit(Picture2);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setContextMenuPolicy(Qt::NoContextMenu);
  Text1->setAcceptDrops(false);
  Text1->setUndoRedoEnabled(false);
  Text1->installEventFilter(this);
  Command1 = new QPushButton(QStringLiteral("Retourner au diaporama"), Picture2);
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, [this] { retourAide(); });
  Picture2->installEventFilter(this);
  Picture2->hide();

  Timer1.ajouter(0, new QTimer(this));
  Timer1.ajouter(1, new QTimer(this));
  Timer1(1)->setInterval(100);
  connect(Timer1(0), &QTimer::timeout, this, [this] { ticDéfilement(); });
  connect(Timer1(1), &QTimer::timeout, this, [this] { ticChangement(); });
  Timer2 = new QTimer(this);
  Timer2->setInterval(100);
  connect(Timer2, &QTimer::timeout, this, [this] { ticGlisser(); });

  WheelCtl1 = new WheelCtl(this, 31);
  // While the help panel is open the wheel must not zoom the photo behind it.
  WheelCtl1->définirCondition([this] { return !Picture2->isVisible(); });
  connect(WheelCtl1, &WheelCtl::WheelRotate, this, [this](int delta, int, int, int) { zoomer(delta > 0); });

  disposer();
}

Album2::~Album2() { WheelCtl1->unHook(); }

// Computes every size that depends on the screen and the settings. It needs all child widgets to
// exist, so the constructor calls it last.
void Album2::disposer() {
  m_facteur = Formes::facteurÉcran();
  const double f = m_facteur;
  const Paramètres &p = paramètres();
  QScreen *s = QGuiApplication::primaryScreen();
  const QRect écran = s ? s->geometry() : QRect(0, 0, 800, 600);
  m_largeur = tw(écran.width());
  // The few twips taken off make the window slightly shorter than the screen. With a factor of 1
  // and 1080 pixels, 16200 - 10 = 16190 twips, which pix turns into 1079 pixels.
  m_hauteur = tw(écran.height()) - ArrondiPair(10 * f);
  setFixedSize(pix(m_largeur), pix(m_hauteur));
  move(écran.topLeft());

  m_points = PointsTexteDiapo(p.TaillePolice, f);
  m_policeFenêtre = policeÉcran(3 * p.TaillePolice + 11, true, true);
  Label1->setFont(m_policeFenêtre);
  Label1->raise();
  m_largeurTexte = LargeurTexteDiapo(m_source.mode, f);

  const QString pause = QStringLiteral("Pour continuer, appuyez\n sur la touche « Pause ».");
  for (QLabel *l : {Label2(0), Label2(1)}) {
    l->setFont(policeÉcran(8, true, true));
    l->setAutoFillBackground(true);
    Formes::fondDe(l, Formes::couleurBGR(FondPause));
    Formes::texteDe(l, Qt::white);
    l->setText(pause);
    l->adjustSize();
    l->move(pix(200 * f), pix(6000 * f));
  }
  déplacer(Picture2, 1800, 800, 6000, 5500);
  déplacer(Text1, 100, 100, 5750, 4700);
  déplacer(Command1, 2000, 5000, 2000, 270);
  Text1->setFont(policeÉcran(8));
  Command1->setFont(policeÉcran(8));
  Text1->setPlainText(versÉcran(TexteAideDiapo()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

  if (m_source.mode == 0) {
    const double largeurPanneau = m_largeur - m_largeurTexte + 140 * f;
    Picture1->setGeometry(0, 0, pix(largeurPanneau), pix(m_hauteur));
    Picture1->show();
    // The zone's width is read back from the panel, so it matches the whole pixels really drawn
    // and not the unrounded width.
    m_zone = {0, 0, tw(Picture1->width()), m_hauteur};
    QFont maigre = Label1->font();
    maigre.setBold(false);
    Label1->setFont(maigre);
  } else {
    m_zone = {0, 0, m_largeur, m_hauteur};
  }
  placerTexte();
}

void Album2::aprèsChargement() {
  // Over the whole screen, without frame, out of the task bar.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  QScreen *s = QGuiApplication::primaryScreen();
  move(s ? s->geometry().topLeft() : QPoint());
  // Setting window flags hides a widget in Qt, so show has to come after it.
  show();
  raise();
  activateWindow();
  setFocus();
  // NouvellePhoto lets events run and ends the show when there is no entry to display, so the
  // window may be finished or gone when it returns. The pointer is tested before any member is
  // read, and the wheel is hooked just for a show that is still alive.
  QPointer<Album2> moi(this);
  m_position = PremièreEntrée(m_source);
  NouvellePhoto();
  if (!moi || déchargé() || m_fini) return;
  if (!WheelCtl1->installer()) WheelCtl1->unHook();
}

// Stops all ticks and releases the wheel before the screen goes away, so that no callback arrives
// on a window being unloaded. Terminer may already have done part of this.
void Album2::avantDéchargement() {
  Timer1(0)->stop();
  Timer1(1)->stop();
  Timer2->stop();
  WheelCtl1->unHook();
}

QLabel *Album2::photo() const { return m_source.mode == 0 ? Image1(1) : Image1(0); }

// Width in twips, measured in m_policeFenêtre and not in Label1's current font, which
// NouvellePhoto may have made lighter or smaller.
double Album2::largeurLigne(const QByteArray &ligne) const {
  return QFontMetricsF(m_policeFenêtre).horizontalAdvance(versÉcran(ligne)) * 15.0;
}

// Both edges are rounded and the width is their difference, so the right edge lands where its own
// twips say. With x = 22 and l = 22 the edges fall on pixels 1 and 3, a width of 2, while pix(22)
// alone would give 1.
void Album2::placerPhoto() {
  QLabel *ph = photo();
  const int x = pix(m_photo.x), y = pix(m_photo.y);
  ph->setGeometry(x, y, pix(m_photo.x + m_photo.l) - x, pix(m_photo.y + m_photo.h) - y);
}

void Album2::placerTexte() {
  const double gauche = m_source.mode == 0 ? tw(Picture1->width()) + 60 * m_facteur : (m_largeur - m_largeurTexte) / 2;
  Label1->setGeometry(pix(gauche), pix(m_hautTexte), pix(m_largeurTexte), std::max(1, pix(m_hauteurTexte)));
}

void Album2::montrerTexte(bool oui) {
  Label1->setVisible(oui);
  if (oui) Label1->raise();
}

// Shows the entry at m_position, or ends the show when none is left. The order matters: timers
// stop first so that nothing ticks during loading, the text is measured before it is placed, and
// the new timers start from the final text height.
void Album2::NouvellePhoto() {
  QPointer<Album2> moi(this);
  if (m_fini) return;
  // Numbers this call. A nested call made while events run below raises m_génération, and the
  // outer call then sees that its entry is out of date and gives up.
  const int génération = ++m_génération;
  const Paramètres &p = paramètres();
  Label1->hide();
  Timer1(0)->stop();
  Timer1(1)->stop();
  m_minuterie.arrêter();
  EntréeVue e;
  // A negative position or a Fin entry ends the show. An entry that is neither Fin nor Montrée is
  // stepped over forwards, whichever direction led to it.
  for (;;) {
    if (m_position < 0) return Terminer();
    e = LireEntréeDiapo(m_source, m_position);
    if (e.état == EntréeVue::Fin) return Terminer();
    if (e.état == EntréeVue::Montrée) break;
    m_position = EntréeSuivante(m_source, m_position, 1);
  }

  const int index = std::clamp(e.couleur, 0, 5);
  // The colour state restarts from the entry's own colour, so a choice made with couleur lasts
  // until the next entry is shown.
  m_couleur = {index, true, index};
  QFont police = m_policeFenêtre;
  police.setBold(m_source.mode != 0);
  Label1->setFont(police);
  Formes::texteDe(Label1, couleurTexte(index));
  Label2(0)->hide();
  Label2(1)->hide();

  QLabel *ph = photo();
  ph->hide();
  ph->clear();
  ph->setScaledContents(false);
  QImage image;
  // An empty path or a file that cannot be read leaves the image null. The entry is still shown
  // with its text, and the photo is fitted from a size of 0 by 0.
  if (!e.chemin.isEmpty()) {
    QImageReader lecteur(trouverFichier(e.chemin));
    image = lecteur.read();
  }
  if (!image.isNull()) ph->setPixmap(QPixmap::fromImage(image));
  Formes::laisserPasser();
  // A key handled meanwhile may have shown another entry.
  if (!moi || déchargé() || m_fini || génération != m_génération) return;

  // The natural size: 15 twips a pixel; no picture leaves an empty photo.
  m_ajustement = AjusterPhoto(image.isNull() ? 0 : tw(image.width()), image.isNull() ? 0 : tw(image.height()),
                              m_zone.l, m_zone.h);
  m_photo = m_ajustement.cadre;
  ph->setScaledContents(true);
  placerPhoto();

  const MesureTexte mesure = [this](const QByteArray &s) { return largeurLigne(s); };
  m_assemblé = AssemblerTexteDiapo(e.titre, e.description, e.référence, p.InfosAffichées, m_largeurTexte, m_facteur,
                                   mesure);
  const QByteArray coupé = CouperTexteDiapo(m_assemblé, m_largeurTexte, mesure);
  // A blank line is put above and below the text, and line ends become the single newline that
  // QLabel and the split below expect: "A\r\nB" becomes four lines, the first and last empty.
  const QString légende = versÉcran("\r\n" + coupé + "\r\n").replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Label1->setText(légende);
  // At this font size, one line wider than the text column is enough to put the whole text into a
  // smaller font. The metrics are in pixels, hence the factor 15 before comparing with twips.
  if (p.TaillePolice == 2) {
    const QFontMetricsF m(Label1->font());
    double plusLarge = 0;
    for (const QString &ligne : légende.split(QLatin1Char('\n'))) plusLarge = std::max(plusLarge, m.horizontalAdvance(ligne));
    if (plusLarge * 15 > m_largeurTexte) {
      QFont petite = Label1->font();
      petite.setPointSizeF(std::max(1.0, ArrondiPair(14 * m_facteur)));
      Label1->setFont(petite);
    }
  }
  // Its lines apart.
  m_hauteurTexte = tw(std::max(Label1->heightForWidth(pix(m_largeurTexte)),
                               tailleDesLignes(Label1->font(), légende, pix(m_largeurTexte)).height()));
  // Text as high as the window or higher starts at the top and can be scrolled by thirds. Shorter
  // text is centred in mode 0 and set at the bottom otherwise: in a window of 16190 twips, a text
  // of 12000 starts at 2095 or at 4190.
  m_texteLong = m_hauteurTexte >= m_hauteur;
  if (m_texteLong) m_hautTexte = 0;
  else if (m_source.mode == 0) m_hautTexte = (m_hauteur - m_hauteurTexte) / 2;
  else m_hautTexte = m_hauteur - m_hauteurTexte;
  placerTexte();

  const int durée = DuréeAffichage(p.DélaiMinimum, p.VitesseLecture, m_assemblé.size());
  m_pas = PasDéfilement(m_assemblé.size(), m_hauteurTexte, m_hauteur, p.VitesseLecture);
  const double t = maintenant();
  m_minuterie.démarrerEntrée(t, durée, p.PhotoParClic != 0, p.DéfilementParClic != 0, m_texteLong);
  if (m_minuterie.changementActif()) Timer1(1)->start();
  if (m_minuterie.défilementActif()) {
    // Polled against the clock, so that its steps follow the clock.
    m_prochainPas = t + m_pas / 1000.0;
    // m_pas is in milliseconds and m_prochainPas in seconds. A step of 3000 is polled every 100 ms
    // and acted on once 3 seconds have passed; a step of 40 is polled every 40 ms.
    Timer1(0)->setInterval(std::min(m_pas, 100));
    Timer1(0)->start();
  }

  ph->show();
  montrerTexte(true);
  m_finAtteinte = false;
  m_dernierPas = t;
  // Events may end the show or change the entry here too, so nothing after this point may touch a
  // member.
  Formes::laisserPasser();
}

// Ends the show once; m_fini is set first, so a call made again during the unloading returns at
// once. A window registered as a loaded screen is unloaded through the registry. Another one is
// hidden and deleted later, because the call often comes from one of its own event handlers.
void Album2::Terminer() {
  if (m_fini) return;
  m_fini = true;
  if (m_àVider) m_àVider->clear();
  Timer1(0)->stop();
  Timer1(1)->stop();
  m_minuterie.arrêter();
  WheelCtl1->unHook();
  if (écranChargé(objectName()) == this) {
    déchargerÉcran(objectName());
  } else {
    hide();
    deleteLater();
  }
}

void Album2::aller(int sens) {
  m_position = EntréeSuivante(m_source, m_position, sens);
  NouvellePhoto();
}

// Scrolls a long text down one step. Requests within 0.2 seconds of the last step are dropped,
// which slows a held key, and so are those made once TiersSuivant has reported the end through
// m_finAtteinte.
void Album2::tiersSuivant() {
  const double t = maintenant();
  if (!m_texteLong || t - m_dernierPas <= 0.2 || m_finAtteinte) return;
  m_hautTexte = TiersSuivant(m_hautTexte, m_hauteurTexte, m_hauteur, m_finAtteinte);
  placerTexte();
  m_dernierPas = t;
}

// Scrolls back up under the same 0.2 second limit. A top at -5 twips or above, scaled by the
// screen factor, counts as already at the start. Going back clears m_finAtteinte so that
// tiersSuivant works again.
void Album2::tiersPrécédent() {
  const double t = maintenant();
  if (!m_texteLong || t - m_dernierPas <= 0.2 || m_hautTexte >= -5 * m_facteur) return;
  m_hautTexte = TiersPrécédent(m_hautTexte, m_hauteur);
  placerTexte();
  m_dernierPas = t;
  m_finAtteinte = false;
}

Vue Album2::vue() const {
  Vue v;
  v.largeurZone = m_zone.l;
  v.hauteurZone = m_zone.h;
  v.largeurVue = m_source.mode == 0 ? tw(Picture1->width()) : m_largeur;
  v.hauteurVue = m_source.mode == 0 ? tw(Picture1->height()) : m_hauteur;
  v.facteurÉcran = m_facteur;
  return v;
}

void Album2::zoomer(bool avant) {
  // Without a picture the fitted frame has no width and there is nothing to zoom.
  if (m_ajustement.cadre.l <= 0) return;
  if (avant ? ZoomAvant(m_photo, m_ajustement, vue()) : ZoomArrière(m_photo, m_ajustement, vue())) placerPhoto();
}

// Moves the photo along one axis, and just when it is larger than its zone on that axis; otherwise
// it stays where it was placed.
void Album2::flèche(int dx, int dy) {
  if (dx != 0 && m_photo.l > m_zone.l) m_photo.x = DéplacerAxe(m_photo.x, m_photo.l, m_zone.l, dx * PasFlèche(m_zone.l));
  else if (dy != 0 && m_photo.h > m_zone.h)
    m_photo.y = DéplacerAxe(m_photo.y, m_photo.h, m_zone.h, dy * PasFlèche(m_zone.h));
  else return;
  placerPhoto();
}

void Album2::couleur() {
  // The text may have been hidden by a middle click, so its real visibility is read before
  // ChangerCouleur works out the next state from it.
  m_couleur.visible = Label1->isVisible();
  ChangerCouleur(m_couleur);
  if (m_couleur.visible) Formes::texteDe(Label1, couleurTexte(m_couleur.affichée));
  montrerTexte(m_couleur.visible);
}

// Toggles the pause; m_minuterie.pause returns true when the show is now paused. The scroll timer
// keeps running, since ticDéfilement asks m_minuterie at its due steps. The notices stay hidden
// behind an open help panel, and retourAide shows them if the pause outlasts it.
void Album2::Pause() {
  const double t = maintenant();
  if (m_minuterie.pause(t)) {
    for (QLabel *l : {Label2(0), Label2(1)}) {
      l->raise();
      l->setVisible(!Picture2->isVisible());
    }
    Timer1(1)->stop();
  } else {
    if (m_minuterie.changementActif()) Timer1(1)->start();
    Label2(0)->hide();
    Label2(1)->hide();
  }
}

void Album2::aide() {
  // The panel is shown before Pause is called, because Pause looks at its visibility to decide
  // whether to show the notices.
  Picture2->show();
  Picture2->raise();
  Text1->setFocus();
  QPointer<Album2> moi(this);
  Formes::laisserPasser();
  if (!moi || m_fini) return;
  // The panel pauses a running show; a pause the user made stays his.
  m_pauseParAide = !m_minuterie.enPause();
  if (m_pauseParAide) Pause();
}

// Lifts just the pause that aide made. If the user had paused before opening the help,
// m_pauseParAide is false, the show stays paused and its notices come back. The focus returns to
// the window so that keyPressEvent gets the keys again.
void Album2::retourAide() {
  if (m_pauseParAide) Pause();
  m_pauseParAide = false;
  Picture2->hide();
  if (m_minuterie.enPause())
    for (QLabel *l : {Label2(0), Label2(1)}) {
      l->raise();
      l->show();
    }
  setFocus();
}

void Album2::ticChangement() {
  if (!m_minuterie.ticChangement(maintenant())) return;
  // Stopped before moving on, so that no further tick comes while the next entry loads;
  // NouvellePhoto starts it again if the entry needs it.
  Timer1(1)->stop();
  aller(1);
}

void Album2::ticDéfilement() {
  const double t = maintenant();
  if (t < m_prochainPas) return;
  // The next step is counted from now and not from the time it was due, so a late tick does not
  // cause several steps in a row.
  m_prochainPas = t + m_pas / 1000.0;
  // A refused step leaves the timer running as long as scrolling is still active, so it can resume
  // later; otherwise the timer stops.
  if (!m_minuterie.ticDéfilement()) {
    if (!m_minuterie.défilementActif()) Timer1(0)->stop();
    return;
  }
  bool fin = false;
  m_hautTexte = TiersSuivant(m_hautTexte, m_hauteurTexte, m_hauteur, fin);
  if (fin) m_minuterie.finAtteinte();
  placerTexte();
}

// Moves the photo by 0.7 of the mouse's travel since the last tick. Storing the latest point as
// the previous one keeps travel from being counted twice: 1500 twips give a shift of 1050, and the
// next tick gives 0 if the mouse rests.
void Album2::ticGlisser() {
  if (m_photo.l > m_zone.l) {
    const double dx = m_glisserAvant.x() - m_glisserDernier.x();
    m_glisserAvant.setX(m_glisserDernier.x());
    m_photo.x = DéplacerAxe(m_photo.x, m_photo.l, m_zone.l, 0.7 * dx);
  }
  if (m_photo.h > m_zone.h) {
    const double dy = m_glisserAvant.y() - m_glisserDernier.y();
    m_glisserAvant.setY(m_glisserDernier.y());
    m_photo.y = DéplacerAxe(m_photo.y, m_photo.h, m_zone.h, 0.7 * dy);
  }
  placerPhoto();
}

// Answering true without moving the focus makes Qt treat Tab as handled, so the keyboard stays
// with the window.
bool Album2::focusNextPrevChild(bool) { return true; }

void Album2::keyPressEvent(QKeyEvent *e) {
  e->accept();
  if (Picture2->isVisible() || m_fini) return;
  const Paramètres &p = paramètres();
  // The timing object hears of every key that gets this far, even one that has no command below.
  m_minuterie.touche(maintenant());
  const int k = e->key();
  const QString c = e->text();
  // Arrows pressed with Shift, Ctrl or Alt are ignored. Digits are matched by their text, so they
  // act from the main row and from the keypad alike.
  const bool modifiée = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (k == Qt::Key_Escape) return Terminer();
  if (k == Qt::Key_PageDown || c == QLatin1String("3")) return aller(1);
  if (k == Qt::Key_PageUp || c == QLatin1String("9")) return aller(-1);
  if (k == Qt::Key_End || c == QLatin1String("1")) return tiersSuivant();
  if (k == Qt::Key_Home || c == QLatin1String("7")) return tiersPrécédent();
  if (c == QLatin1String("+") || c == QLatin1String("=")) return zoomer(true);
  if (c == QLatin1String("-")) return zoomer(false);
  if (c == QLatin1String("4") || (k == Qt::Key_Left && !modifiée)) return flèche(-1, 0);
  if (c == QLatin1String("6") || (k == Qt::Key_Right && !modifiée)) return flèche(1, 0);
  if (c == QLatin1String("8") || (k == Qt::Key_Up && !modifiée)) return flèche(0, -1);
  if (c == QLatin1String("2") || (k == Qt::Key_Down && !modifiée)) return flèche(0, 1);
  if (k == Qt::Key_Clear || c == QLatin1String("5") || c == QLatin1String("C") || c == QLatin1String("c"))
    return couleur();
  if (k == Qt::Key_Pause) {
    // When both photos and scrolling advance by click, nothing runs by itself and there is nothing
    // to pause.
    if (p.PhotoParClic == 0 || p.DéfilementParClic == 0) Pause();
    return;
  }
  if (k == Qt::Key_F1) return aide();
}

// Handles keys while the help has the focus; true means the key goes no further. Just the Up and
// Down arrows are left to Text1.
bool Album2::toucheAide(QObject *o, QKeyEvent *e) {
  const int k = e->key();
  // Esc ends the slideshow, the help shown or not.
  if (k == Qt::Key_Escape) {
    Terminer();
    return true;
  }
  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    Command1->click();
    return true;
  }
  if (o == Text1) {
    QTextCursor curseur = Text1->textCursor();
    if (k == Qt::Key_Up || k == Qt::Key_Down) return false;
    if (k == Qt::Key_PageUp || k == Qt::Key_Home) {
      curseur.movePosition(QTextCursor::Start);
      Text1->setTextCursor(curseur);
    } else if (k == Qt::Key_PageDown || k == Qt::Key_End) {
      const int fin = Text1->document()->characterCount() - 1;
      // The caret jumps 2000 characters but not past the last valid position. From 1500 in a text
      // of 3000 characters, the smaller of 3000 and 3500 is taken.
      curseur.setPosition(std::min(fin, curseur.position() + 2000));
      Text1->setTextCursor(curseur);
    }
    // Other keys stop here. Text1 is not set read-only, so letting them through would allow the
    // help text to be typed over.
    return true;
  }
  return true;
}

// Handles the mouse for the window and its labels; o tells what was hit. Each press returns true,
// which also keeps a press on a label from passing on to the window and being handled a second
// time by mousePressEvent.
bool Album2::souris(QObject *o, QMouseEvent *e) {
  const bool surPhoto = o == photo();
  const bool surTexte = o == Label1;
  const double fw = m_ajustement.cadre.l;
  if (e->type() == QEvent::MouseButtonPress) {
    if (Picture2->isVisible()) return true;
    if (e->button() == Qt::LeftButton) {
      if (surPhoto || (o == this && m_source.mode != 0)) aller(1);
      else if (surTexte && m_texteLong) tiersSuivant();
      else if (surTexte && m_source.mode != 0) aller(1);
      return true;
    }
    if (e->button() == Qt::RightButton) {
      if (surPhoto || surTexte) couleur();
      return true;
    }
    if (e->button() == Qt::MiddleButton) {
      // Dragging needs a photo zoomed to at least 1.05 times its fitted width: one fitted at 10000
      // twips must have reached 10500. Where the text lies over the photo it is hidden for the
      // drag, and a middle click on the text hides it to uncover the photo.
      if (surPhoto && fw > 0 && m_photo.l >= 1.05 * fw) {
        photo()->setCursor(Qt::SizeAllCursor);
        if (m_source.mode != 0) Label1->hide();
        const QPoint p = e->position().toPoint();
        m_glisserAvant = m_glisserDernier = QPoint(static_cast<int>(tw(p.x())), static_cast<int>(tw(p.y())));
        m_glisser = true;
        Timer2->start();
      } else if (surTexte && m_source.mode != 0 && fw > 0 && m_photo.l >= 1.05 * fw) {
        Label1->hide();
      }
      return true;
    }
    return true;
  }
  if (e->type() == QEvent::MouseMove) {
    if (surPhoto && m_glisser && (e->buttons() & Qt::MiddleButton)) {
      const QPoint p = e->position().toPoint();
      m_glisserDernier = QPoint(static_cast<int>(tw(p.x())), static_cast<int>(tw(p.y())));
    }
    return false;
  }
  if (e->type() == QEvent::MouseButtonRelease && e->button() == Qt::MiddleButton && surPhoto) {
    photo()->unsetCursor();
    m_glisser = false;
    // Outside mode 0 the text stays hidden after the drag, until couleur or the next entry brings
    // it back.
    if (m_source.mode == 0) montrerTexte(true);
    return true;
  }
  return false;
}

void Album2::mousePressEvent(QMouseEvent *e) { souris(this, e); }

bool Album2::eventFilter(QObject *o, QEvent *e) {
  switch (e->type()) {
    case QEvent::KeyPress:
      if (o == Text1 || o == Picture2) return toucheAide(o, static_cast<QKeyEvent *>(e));
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      if (o == Image1(0) || o == Image1(1) || o == Label1 || o == Label2(0) || o == Label2(1) || o == Picture1) {
        auto *m = static_cast<QMouseEvent *>(e);
        // The second press of a quick double click arrives as this event. It is dropped, so a
        // double click on the photo advances one entry and not two.
        if (e->type() == QEvent::MouseButtonDblClick) return true;
        // The pause notice passes its clicks to what lies under it.
        if (o == Label2(0) || o == Label2(1)) o = o == Label2(0) ? static_cast<QObject *>(this) : Picture1;
        return souris(o, m);
      }
      return false;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------

Album2 *créerAlbum2(const QByteArray &liste) {
  SourceDiapo s;
  s.liste = liste;
  const Paramètres &p = paramètres();
  s.texteAlbum = magasinAlbum().TexteAlbum;
  const QString albums = dossierNatif(p.DossierAlbums);
  // The folder stays empty when no albums folder is set or when the album's name fails
  // nomDeBaseSûr, since that name becomes part of a path.
  if (!albums.isEmpty() && nomDeBaseSûr(magasinAlbum().NomAlbum)) s.dossierAlbum = albums + versÉcran(magasinAlbum().NomAlbum) + QLatin1Char('/');
  s.dossierPhotos = dossierNatif(p.DossierPhotos);
  if (photosSource()) s.fichiers = photosSource()();
  // The window has no parent and belongs to the caller. No array to empty is passed, so the list
  // given here is left as it is when the show ends.
  return new Album2(s);
}

// Takes effect for shows created afterwards; a show already open keeps the file list it was given.
void définirPhotosSourceDiapo(std::function<QStringList()> liste) { photosSource() = std::move(liste); }

void enregistrerÉcransAlbums() {
  enregistrerÉcranAlbum();
  enregistrerÉcran(QStringLiteral("Album2"), [](const Ouverture &o) { return créerAlbum2(o.listeDiapo); });
}

// The function must return seconds. Set it before a show starts, because the running show compares
// new readings with times it has already stored.
void album2_essai::fixerHorloge(std::function<double()> horloge) { horlogeEssai() = std::move(horloge); }

void album2_essai::réinitialiser() {
  horlogeEssai() = {};
  photosSource() = {};
}
