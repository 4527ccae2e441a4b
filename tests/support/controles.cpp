/*
 * Drives widgets with synthetic key and mouse events, and judges balloons and fonts by their
 * measured geometry. The balloon checks work in global coordinates, so a balloon, its screen and
 * the main window's area compare directly whatever their parents. Both défautBulle overloads end
 * in défautDeBulle, which asks contrôleSousBulle and placeLibrePrès; these two take their
 * obstacles from the same list, contrôlesÀDécouvert. The défaut functions return a text for the
 * first fault met, so the order of their tests decides which one a test reports.
 */
#include "support/controles.h"

#include "core/screens/ecrans.h"
#include "core/screens/motpasse.h"
#include "platform/formes.h"
#include "support/attente.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <QWidget>

bool capturer(QWidget *w, const QString &nom) {
  const QString dossier = qEnvironmentVariable("FOYALIS_CAPTURES");
  if (dossier.isEmpty()) return true;
  // A folder that cannot be made is not tested here: the save below then fails and returns false.
  QDir().mkpath(dossier);
  return w->grab().save(dossier + QLatin1Char('/') + nom);
}

void frapper(QWidget *w, const QString &texte) {
  for (QChar c : texte) {
    // Qt's key codes for letters are the uppercase ASCII ones: 'a' gives 0x41, Qt::Key_A. Beyond
    // ASCII, 'é' goes out as Key_unknown and only the event's text carries it.
    const int touche = c.unicode() < 128 ? static_cast<int>(c.toUpper().unicode()) : static_cast<int>(Qt::Key_unknown);
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &appui);
    QKeyEvent relâche(QEvent::KeyRelease, touche, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &relâche);
  }
}

bool choisirDansListe(QComboBox *c, const QString &texte) {
  if (!c->isVisible() || !c->isEnabled()) return false;
  // The arrow of an editable box opens its list; a plain box opens anywhere.
  QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(c->width() - 4, c->height() / 2));
  QAbstractItemView *liste = c->view();
  if (!QTest::qWaitFor([liste] { return liste->isVisible(); }, attente::Borne)) return false;
  // Looked up once the list is open: the box's focus may have filled it again.
  const int cible = c->findText(texte, Qt::MatchFixedString);
  // Escape closes the list before the failure is returned, so no popup stays open to catch the
  // test's next events.
  if (cible < 0) {
    QTest::keyClick(liste, Qt::Key_Escape);
    return false;
  }
  // Counts the arrow presses from the current row: from row 1 to row 3, two Downs. With no current
  // row the count starts at -1, so row 2 takes three Downs, the first one landing on row 0.
  int rang = liste->currentIndex().isValid() ? liste->currentIndex().row() : -1;
  for (; rang < cible; ++rang) QTest::keyClick(liste, Qt::Key_Down);
  for (; rang > cible; --rang) QTest::keyClick(liste, Qt::Key_Up);
  QTest::keyClick(liste, Qt::Key_Return);
  // Both are needed: a list still open means Enter was not taken, and another index means the
  // arrows ended on a different row.
  return !liste->isVisible() && c->currentIndex() == cible;
}

// Returns at once, so it is called before the click that opens the window. The timer polls every 5
// ms from whatever event loop is running, that of a modal window included, until the window shows.
void quandMotPasse(std::function<void(EcranMotPasse *)> f) {
  auto *t = new QTimer;
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, [t, f] {
    auto *d = qobject_cast<EcranMotPasse *>(écranChargé(QStringLiteral("motpasse")));
    if (!d || !d->isVisible()) return;
    // Stopped before the wait below, which runs the event loop: a timer still ticking would come
    // back in here and call f a second time.
    t->stop();
    t->deleteLater();
    // Answered once it has taken the activation, as the user sees it.
    if (QTest::qWaitForWindowActive(d, attente::Borne)) f(d);
  });
  t->start();
}

namespace {

// A widget's place on the display.
QRect placeGlobale(const QWidget *w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

// Gap in pixels between two rectangles, the larger of the horizontal and vertical ones, 0 when
// they touch or overlap. QRect::right() is the last pixel inside, hence the - 1: a ending at x = 9
// and b starting at 15 leave 15 - 9 - 1 = 5.
int écart(const QRect &a, const QRect &b) {
  return std::max({0, a.left() - b.right() - 1, b.left() - a.right() - 1, a.top() - b.bottom() - 1,
                   b.top() - a.bottom() - 1});
}

}  // namespace

QList<QWidget *> contrôlesÀDécouvert(QWidget *bulle, QWidget *ecran) {
  QList<QWidget *> contrôles;
  for (QWidget *w : ecran->findChildren<QWidget *>()) {
    if (!w->isVisible() || w == bulle || bulle->isAncestorOf(w)) continue;
    // The screen's title and its focus box are no control of its area.
    if (auto *e = qobject_cast<Ecran *>(ecran); e && (w == e->Label40 || w == e->Texte3)) continue;
    // Skips a list's viewport and the text field of an editable combo: the enclosing widget
    // already stands for them.
    if (qobject_cast<QAbstractScrollArea *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget()))
      continue;
    auto *l = qobject_cast<QLabel *>(w);
    const bool contrôle = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                          qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractScrollArea *>(w) ||
                          (l && !l->text().trimmed().isEmpty());
    if (contrôle) contrôles << w;
  }
  return contrôles;
}

QWidget *contrôleSousBulle(QWidget *bulle, QWidget *ecran) {
  const QRect place = placeGlobale(bulle);
  for (QWidget *w : contrôlesÀDécouvert(bulle, ecran))
    if (placeGlobale(w).intersects(place)) return w;
  return nullptr;
}

// Reasons on the positions the box's top left corner may take: those inside a room and near ancre,
// less those that would cover a control. One corner left is enough.
bool placeLibrePrès(QWidget *bulle, QWidget *ecran, const QRect &ancre) {
  const int w = bulle->width(), h = bulle->height(), portée = std::min(w, h);
  // Example across: a box 100 x 20 has a reach of 20; for an anchor at x = 200, 50 wide, corners
  // run from 80 to 270, which leaves 20 pixels free on either side.
  const QRect a(ecran->mapToGlobal(ancre.topLeft()), ancre.size());
  // The top left corners within reach, with the box inside a room: the
  // screen, or the main window's area around it.
  const QRegion près(a.left() - w - portée, a.top() - h - portée, a.width() + w + 2 * portée + 1,
                     a.height() + h + 2 * portée + 1);
  QList<QRect> salles{placeGlobale(ecran)};
  if (auto *e = qobject_cast<Ecran *>(ecran))
    salles << QRect(e->mapToGlobal(e->placeDesBulles().topLeft()), e->placeDesBulles().size());
  // A room exactly as large as the box still offers one corner, hence the + 1. Rooms are added one
  // by one, so the box must fit whole in one of them and cannot straddle two.
  QRegion coins;
  for (const QRect &salle : salles)
    if (salle.width() >= w && salle.height() >= h)
      coins += QRect(salle.topLeft(), QSize(salle.width() - w + 1, salle.height() - h + 1));
  coins &= près;
  // Less the corners from which the box meets a control.
  for (QWidget *c : contrôlesÀDécouvert(bulle, ecran)) {
    const QRect r = placeGlobale(c);
    // For a control at x = 50, 30 wide, and a box 100 wide, corners -49 to 79 go. At -50 the box
    // ends at 49 and at 80 it starts just past the control, so both stay.
    coins -= QRect(r.left() - w + 1, r.top() - h + 1, r.width() + w - 1, r.height() + h - 1);
  }
  return !coins.isEmpty();
}

namespace {

// contrôle may be null, when the balloon tells of a bare place; the test against its own control
// is then skipped.
QString défautDeBulle(QWidget *bulle, QWidget *ecran, const QRect &ancre, QWidget *contrôle) {
  if (!bulle->isVisible()) return QStringLiteral("bulle cachée");
  auto *texte = bulle->findChild<QLabel *>();
  if (!texte || texte->text().trimmed().isEmpty()) return QStringLiteral("bulle sans texte");
  const QRect place = placeGlobale(bulle);
  const auto décrire = [](const QRect &r) {
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  // Never over the control it tells of; over another one only where no
  // free place lies next to what it tells of.
  if (contrôle && placeGlobale(contrôle).intersects(place))
    return QStringLiteral("bulle %1 sur son contrôle %2").arg(décrire(place), décrire(placeGlobale(contrôle)));
  if (QWidget *sous = contrôleSousBulle(bulle, ecran); sous && placeLibrePrès(bulle, ecran, ancre))
    return QStringLiteral("bulle %1 sur %2 %3 %4, une place libre près de ce qu'elle explique")
        .arg(décrire(place), QString::fromLatin1(sous->metaObject()->className()), sous->objectName(),
             décrire(placeGlobale(sous)));
  // Inside the screen, or inside the main window's area it was lent to.
  QWidget *hôte = bulle->parentWidget();
  // Lent means parented outside the screen's tree. The host must then be an ancestor of the
  // screen, and its rectangle replaces the screen's as the frame.
  const bool prêtée = hôte != ecran && !ecran->isAncestorOf(bulle);
  if (prêtée && (!hôte || !hôte->isAncestorOf(ecran)))
    return QStringLiteral("bulle hors de l'écran et de la zone de la fenêtre");
  const QRect cadre = prêtée ? placeGlobale(hôte) : placeGlobale(ecran);
  if (!cadre.contains(place)) return QStringLiteral("bulle %1 hors de %2").arg(décrire(place), décrire(cadre));
  // Beside what it tells of: within its own smaller side of it.
  const QRect a(ecran->mapToGlobal(ancre.topLeft()), ancre.size());
  if (écart(a, place) > std::min(place.width(), place.height()))
    return QStringLiteral("bulle %1 loin de %2").arg(décrire(place), décrire(a));
  return {};
}

}  // namespace

QString défautBulle(QWidget *bulle, QWidget *ecran, const QRect &ancre) {
  return défautDeBulle(bulle, ecran, ancre, nullptr);
}

// ancre must lie inside ecran, as mapTo() requires of its target.
QString défautBulle(QWidget *bulle, QWidget *ecran, QWidget *ancre) {
  return défautDeBulle(bulle, ecran, QRect(ancre->mapTo(ecran, QPoint(0, 0)), ancre->size()), ancre);
}

QString défautTaillePolice(const QFont &police, double facteur) {
  const auto hauteur = [&](int taille) {
    QFont f = police;
    f.setPointSize(taille);
    QLabel essai(QStringLiteral("Noms des fichiers"));
    essai.setFont(f);
    essai.adjustSize();
    return essai.height() * 15;
  };
  // At factor 1 the limit is 195 twips: a label 13 pixels high (195) passes, one of 14 (210) does
  // not. At 1.5 it is 293, so 19 pixels (285) pass.
  const int limite = qRound(195 * facteur), taille = police.pointSize();
  if (hauteur(taille) > limite) return QStringLiteral("%1 points: %2 twips high").arg(taille).arg(hauteur(taille));
  if (taille < qRound(8 * facteur) && hauteur(taille + 1) <= limite)
    return QStringLiteral("%1 points: one more would fit").arg(taille);
  return {};
}
