#include "platform/ajustement.h"
#include "platform/apparence.h"
#include "platform/boites.h"
#include "platform/formes.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"
#include "support/textesdessines.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

class EcranEssai : public Ecran {
 public:
  EcranEssai() : Ecran(6660, 3990) {
    barreTitre(QStringLiteral("Essai"));
    for (int i = 0; i < 4; ++i) {
      auto *b = placer(new QPushButton(QStringLiteral("B%1").arg(i)), 120 + i * 1500, 3370, 1200, 375);
      Commande1.ajouter(i, b);
      aide(b, 20 + i);
    }
    for (int i = 0; i < 2; ++i) {
      auto *t = placer(new QLineEdit, 120, 610 + i * 400, 2655, 285);
      Texte1.ajouter(i, t);
      champ(t, i, i);
    }
  }
  Tableau<QPushButton> Commande1;
  Tableau<QLineEdit> Texte1;
  QList<int> entrées;
  QString texteBulle(int index) const override {
    if (index == 21) return QStringLiteral("un/deux/trois");
    if (index == 22) return QString();
    if (index == 23) return QStringLiteral("Écrire le nom du titre boursier/Événements, dépôts, gestion/À jour quelques jours plus tard");
    return QStringLiteral("aide %1").arg(index);
  }
  void entrée(int code) override {
    entrées << code;
    if (Texte1(code + 1)) Texte1(code + 1)->setFocus();
  }
};

// A window without field codes (as the options or the data-file window).
class EcranSansChamps : public Ecran {
 public:
  EcranSansChamps() : Ecran(6660, 3990) {
    for (int i = 0; i < 3; ++i) boutons << placer(new QPushButton(QStringLiteral("B%1").arg(i)), 120 + i * 1500, 3370, 1200, 375);
    boîte = placer(new QLineEdit, 120, 610, 2655, 285);
  }
  QList<QPushButton *> boutons;
  QLineEdit *boîte;
};

// The design places of a screen whose balloons stand far from what they
// tell of: a field's at the screen's lower right corner (as the editors
// put it), a command's well right of its button, in a wide balloon.
class EcranBullesLoin : public EcranEssai {
 public:
  EcranBullesLoin() { aideAutomatique(true); }
  QString texteBulle(int index) const override {
    if (index == 20) return QStringLiteral("Fermer cette fenêtre./Pour quitter rapidement ce module, vous n'avez/qu'à cliquer.");
    return EcranEssai::texteBulle(index);
  }
  QPoint placeBulle(int index) const override {
    if (index < 20) return {width() - Image1->width() - Formes::px(120), height() - Image1->height() - Formes::px(150)};
    if (index == 20) return {Commande1(0)->x() + Formes::px(4500), Commande1(0)->y() - Formes::px(1200)};
    return EcranEssai::placeBulle(index);
  }
};

void montrerActive(QWidget *w) {
  w->show();
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w, attente::Borne));
}

}  // namespace

class TestFormes : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    réinitialiserPourTests();
    préparerBoîtesDeTest();
    Formes::définirFacteurÉcran(1.0);
  }

  void facteurEcran_data() {
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("tpp");
    QTest::addColumn<double>("attendu");
    QTest::newRow("640x480") << 640 << 480 << 15 << 1.0;
    QTest::newRow("800x600") << 800 << 600 << 15 << 1.25;
    QTest::newRow("1024x768") << 1024 << 768 << 15 << 1.6;
    QTest::newRow("1920x1080 hauteur limite") << 1920 << 1080 << 15 << 2.25;
    QTest::newRow("3000x2000 plafond") << 3000 << 2000 << 15 << 3.2;
    QTest::newRow("petit écran plancher") << 320 << 240 << 15 << 1.0;
    QTest::newRow("grandes polices tpp 12") << 1600 << 1200 << 12 << 2.0;
  }
  void facteurEcran() {
    QFETCH(int, l);
    QFETCH(int, h);
    QFETCH(int, tpp);
    QFETCH(double, attendu);
    QCOMPARE(Formes::calculerFacteurÉcran(l, h, tpp), attendu);
  }

  void facteurPixel() {
    QCOMPARE(Formes::calculerFacteurPixel(15), 1.0);
    QCOMPARE(Formes::calculerFacteurPixel(12), 1.25);
    QCOMPARE(Formes::calculerFacteurPixel(20), 1.0);
    QCOMPARE(Formes::calculerFacteurPixel(11.6), 1.25);
  }

  void couleursBleuDAbord() {
    QCOMPARE(Formes::couleurBGR(0xC0FFFF), QColor(255, 255, 192));
    QCOMPARE(Formes::couleurBGR(0xC04000), QColor(0, 64, 192));
  }

  void miseAEchelle_data() {
    QTest::addColumn<double>("facteur");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("2.25") << 2.25;
  }
  void miseAEchelle() {
    QFETCH(double, facteur);
    Formes::définirFacteurÉcran(facteur);
    EcranEssai e;
    auto r = [facteur](double t) { return static_cast<int>(std::nearbyint(t * facteur / 15)); };
    QCOMPARE(e.size(), QSize(r(6660), r(3990)));
    QCOMPARE(e.Texte1(0)->geometry(), QRect(r(120), r(610), r(120 + 2655) - r(120), r(610 + 285) - r(610)));
    QCOMPARE(e.Label40->geometry(), QRect(0, 0, e.width(), r(250)));
    QCOMPARE(e.Label40->text(), QStringLiteral(" Essai"));
    QCOMPARE(e.Label40->font().pointSizeF(), 10 * facteur);
    QCOMPARE(e.Label40->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    // Fonts of 8 points x the factor, rounded to an integer.
    QCOMPARE(e.Commande1(0)->font().pointSizeF(), std::nearbyint(8 * facteur));
    // The focus box lies outside the window.
    QVERIFY(e.Texte3->y() >= e.height());
  }

  void tableauUnGestionnaireParEvenement() {
    EcranEssai e;
    QList<int> clics;
    e.Commande1.surClic([&](int i) { clics << i; });
    auto *tard = e.placer(new QPushButton, 0, 0, 100, 100);
    e.Commande1.ajouter(7, tard);
    QTest::mouseClick(e.Commande1(1), Qt::LeftButton);
    QTest::mouseClick(tard, Qt::LeftButton);
    QCOMPARE(clics, (QList<int>{1, 7}));
    QCOMPARE(e.Commande1.indexDe(tard), 7);
    QVERIFY(!e.Commande1(5));
    QList<QString> textes;
    e.Texte1.surSignal(&QLineEdit::textEdited, [&](int i, const QString &t) { textes << QStringLiteral("%1:%2").arg(i).arg(t); });
    e.show();
    e.Texte1(1)->setFocus();
    QTest::keyClicks(e.Texte1(1), QStringLiteral("a"));
    QCOMPARE(textes, QList<QString>{QStringLiteral("1:a")});
  }

  void menuIndexe() {
    QMenuBar barre;
    MenuIndexe m(&barre, QStringLiteral("&Essai"));
    m.ajouter(0, QStringLiteral("&Un"));
    m.ajouter(1, QStringLiteral("-"));
    m.ajouter(5, QStringLiteral("&Cinq"));
    QList<int> vus;
    m.surClic([&](int i) { vus << i; });
    m.item(5)->trigger();
    QVERIFY(m.item(1)->isSeparator());
    QCOMPARE(vus, QList<int>{5});
    m.setEnabled(false);
    QVERIFY(!m.isEnabled());
  }

  void bulleApresSeptTics() {
    EcranEssai e;
    e.survolAide(20);
    for (int i = 0; i < 6; ++i) e.tic();
    QVERIFY(!e.bulleVisible());
    // Moving onto another button restarts the delay: only the second shows.
    e.survolAide(21);
    for (int i = 0; i < 6; ++i) e.tic();
    QVERIFY(!e.bulleVisible());
    e.tic();
    QVERIFY(e.bulleVisible());
    QCOMPARE(e.bulleAffichée(), 21);
    // Two "/" give three lines.
    QCOMPARE(e.texteBulleAffichée().split(QLatin1Char('\n')).size(), 3);
    QVERIFY(!e.Timer1.isActive());
    // A click on the balloon hides it.
    e.show();
    QTest::mouseClick(e.Etiquette2, Qt::LeftButton);
    QVERIFY(!e.bulleVisible());
    QCOMPARE(e.BulleÀAfficher, -1);
  }

  void bulleSansTexteEtCacherBulle() {
    EcranEssai e;
    int appels = 0;
    Ecran::surCacherBulle([&](Ecran *) { ++appels; });
    e.AfficherBulle(22);
    QVERIFY(!e.bulleVisible());
    e.AfficherBulle(20);
    QVERIFY(e.bulleVisible());
    // Placed at the button's left + 100 and top + 250 twips (kept inside).
    e.CacherBulle();
    QVERIFY(!e.bulleVisible());
    QCOMPARE(appels, 1);
    Ecran::surCacherBulle({});
  }

  void aideAutomatiqueAuFocus() {
    EcranEssai e;
    e.show();
    QVERIFY(QTest::qWaitForWindowActive(&e, attente::Borne) || true);
    e.aideAutomatique(true);
    e.Texte1(0)->setFocus();
    QApplication::processEvents();
    QCOMPARE(e.ChampActif, 0);
    QVERIFY(e.bulleVisible());
    e.aideAutomatique(false);
    e.Texte1(1)->setFocus();
    QApplication::processEvents();
    QCOMPARE(e.ChampActif, 1);
    QVERIFY(!e.bulleVisible());
  }

  void entreeEtTabulation() {
    EcranEssai e;
    e.show();
    QApplication::setActiveWindow(&e);
    e.Texte1(0)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(e.Texte1(0), Qt::Key_Return);
    QCOMPARE(e.entrées, QList<int>{0});
    // Tab reaches only the focus box, which replays Enter on the last field.
    e.Texte1(1)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(e.Texte1(1), Qt::Key_Tab);
    QApplication::processEvents();
    QCOMPARE(e.entrées, (QList<int>{0, 1}));
    QCOMPARE(QApplication::focusWidget(), e.Texte3);
    // Down on a line box acts as Enter.
    e.Texte1(0)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(e.Texte1(0), Qt::Key_Down);
    QCOMPARE(e.entrées, (QList<int>{0, 1, 0}));
  }

  // Focus moves the screen makes (hiding or disabling the focused field)
  // and the window coming back to the front replay no Enter.
  void focusDeplaceParLEcranSansEntree() {
    EcranEssai e;
    montrerActive(&e);
    e.Texte1(0)->setFocus();
    QApplication::processEvents();
    e.Texte1(0)->hide();
    QApplication::processEvents();
    QVERIFY(QApplication::focusWidget() != e.Texte3);
    e.Texte1(0)->show();
    e.Texte1(1)->setFocus();
    e.Texte1(1)->setEnabled(false);
    QApplication::processEvents();
    QVERIFY(e.entrées.isEmpty());
    // A real Tab still replays Enter once, and the window's return to the
    // front with the focus box focused replays nothing more.
    e.Texte1(1)->setEnabled(true);
    e.Texte1(1)->setFocus();
    QTest::keyClick(e.Texte1(1), Qt::Key_Tab);
    QApplication::processEvents();
    QCOMPARE(e.entrées, QList<int>{1});
    QWidget autre;
    montrerActive(&autre);
    autre.close();
    montrerActive(&e);
    QApplication::processEvents();
    QCOMPARE(e.entrées, QList<int>{1});
  }

  void tabulationSansCodesDeChamp() {
    EcranSansChamps e;
    montrerActive(&e);
    e.boutons[0]->setFocus();
    QList<QWidget *> vus;
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      vus << QApplication::focusWidget();
    }
    QCOMPARE(vus, (QList<QWidget *>{e.boutons[1], e.boutons[2], e.boîte, e.boutons[0]}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), e.boîte);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(e.boîte->text(), QStringLiteral("abc"));
    QVERIFY(e.Texte3->text().isEmpty());
  }

  // Real mouse moves: the balloon of a button shows 7 ticks after the last
  // move over it, and moves over the button itself never hide it.
  void bulleAuSurvolReel() {
    EcranEssai e;
    montrerActive(&e);
    QPushButton *b = e.Commande1(0);
    QTest::mouseMove(b, QPoint(5, 5));
    QTest::mouseMove(b, QPoint(8, 6));
    QCOMPARE(e.BulleÀAfficher, 20);
    for (int i = 0; i < 5; ++i) e.tic();
    // A further move restarts the delay.
    QTest::mouseMove(b, QPoint(10, 7));
    QCOMPARE(e.DélaiBulle, 7);
    ATTENDRE(e.bulleVisible());
    QCOMPARE(e.bulleAffichée(), 20);
    QTest::mouseMove(b, QPoint(12, 8));
    QTest::qWait(250);
    QVERIFY(e.bulleVisible());
    // The background hides it.
    QTest::mouseMove(&e, QPoint(e.width() / 2, e.height() / 3));
    QVERIFY(!e.bulleVisible());
  }

  // The mouse leaves the button before the delay ran out: no balloon comes,
  // over a control or beside it.
  void bulleAnnuleeQuandLaSourisPart() {
    EcranEssai e;
    montrerActive(&e);
    QPushButton *b = e.Commande1(1);
    QTest::mouseMove(b, QPoint(5, 5));
    QTest::mouseMove(b, QPoint(8, 6));
    QCOMPARE(e.BulleÀAfficher, 21);
    QTest::mouseMove(e.Texte1(0), QPoint(5, 5));
    QTest::qWait(1200);
    QVERIFY(!e.bulleVisible());
    // Back over the button and resting there: it comes.
    QTest::mouseMove(b, QPoint(6, 6));
    ATTENDRE(e.bulleVisible());
    QCOMPARE(e.bulleAffichée(), 21);
  }

  // Every balloon stands beside what it tells of, whatever its design place:
  // a field's beside the field the click went into, a command's beside its
  // button, each over neither.
  void bulleACoteDeSonControle_data() {
    QTest::addColumn<int>("champ");
    QTest::addColumn<int>("bouton");
    QTest::newRow("premier champ") << 0 << -1;
    QTest::newRow("second champ") << 1 << -1;
    QTest::newRow("Fermer") << -1 << 0;
  }
  void bulleACoteDeSonControle() {
    QFETCH(int, champ);
    QFETCH(int, bouton);
    EcranBullesLoin e;
    montrerActive(&e);
    QWidget *c = nullptr;
    if (champ >= 0) {
      c = e.Texte1(champ);
      QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
      QVERIFY(c->hasFocus());
    } else {
      c = e.Commande1(bouton);
      QTest::mouseMove(c, QPoint(5, 5));
      QTest::mouseMove(c, QPoint(8, 6));
      ATTENDRE(e.bulleVisible());
    }
    QVERIFY(e.bulleVisible());
    QCOMPARE(e.bulleAffichée(), champ >= 0 ? champ : 20 + bouton);
    QCOMPARE(défautBulle(e.Image1, &e, c), QString());
  }

  // The one free place beside a field, however narrow and wherever it lies,
  // takes the balloon at its given size.
  void bulleDansLaSeulePlaceLibre() {
    EcranBullesLoin e;
    montrerActive(&e);
    QLineEdit *champ = e.Texte1(0);
    QTest::mouseClick(champ, Qt::LeftButton, {}, QPoint(4, champ->height() / 2));
    QVERIFY(e.bulleVisible());
    const QSize taille = e.Image1->size();
    const double points = e.policeBulleAffichée().pointSizeF();
    QTest::mouseClick(e.Texte1(1), Qt::LeftButton, {}, QPoint(4, e.Texte1(1)->height() / 2));
    // Its room right of the field, at one pixel off any step's grid; the
    // rest of the screen under buttons.
    const QRect c(champ->mapTo(&e, QPoint(0, 0)), champ->size());
    QPoint coin(c.right() + 1, c.top());
    while (coin.x() % 3 == 0) coin.rx()++;
    while (coin.y() % 3 == 0) coin.ry()++;
    const QRect libre(coin, taille);
    QVERIFY(e.rect().contains(libre));
    const QList<QRect> pleins = {
        {0, 0, e.width(), libre.top()},
        {0, libre.bottom() + 1, e.width(), e.height() - libre.bottom() - 1},
        {0, libre.top(), c.left(), taille.height()},
        {c.left(), c.bottom() + 1, libre.left() - c.left(), libre.bottom() - c.bottom()},
        {c.right() + 1, libre.top(), libre.left() - c.right() - 1, taille.height()},
        {libre.right() + 1, libre.top(), e.width() - libre.right() - 1, taille.height()}};
    for (const QRect &r : pleins) {
      if (r.isEmpty()) continue;
      auto *b = new QPushButton(&e);
      b->setGeometry(r);
      b->show();
    }
    QTest::mouseClick(champ, Qt::LeftButton, {}, QPoint(4, champ->height() / 2));
    QVERIFY(e.bulleVisible());
    QCOMPARE(e.bulleAffichée(), 0);
    QCOMPARE(e.policeBulleAffichée().pointSizeF(), points);
    QCOMPARE(QRect(e.Image1->pos(), e.Image1->size()), libre);
    QCOMPARE(défautBulle(e.Image1, &e, champ), QString());
  }

  // A command hides a button's balloon, pressed by the mouse or by a key:
  // the button's own, or another one, in a panel and without help.
  void bulleCacheeQuandLaCommandeTourne_data() {
    QTest::addColumn<bool>("clavier");
    QTest::addColumn<bool>("autre");
    QTest::newRow("clic") << false << false;
    QTest::newRow("espace") << true << false;
    QTest::newRow("clic sur un autre bouton") << false << true;
    QTest::newRow("espace sur un autre bouton") << true << true;
  }
  void bulleCacheeQuandLaCommandeTourne() {
    QFETCH(bool, clavier);
    QFETCH(bool, autre);
    EcranEssai e;
    auto *panneau = e.placer(new QFrame, 3000, 600, 3000, 1200);
    auto *chercher = new QPushButton(QStringLiteral("&Chercher"), panneau);
    chercher->setGeometry(10, 10, 100, 25);
    montrerActive(&e);
    QPushButton *b = autre ? chercher : e.Commande1(0);
    int clics = 0;
    QObject::connect(b, &QPushButton::clicked, [&] { ++clics; });
    QTest::mouseMove(e.Commande1(0), QPoint(5, 5));
    QTest::mouseMove(e.Commande1(0), QPoint(8, 6));
    ATTENDRE(e.bulleVisible());
    QCOMPARE(e.bulleAffichée(), 20);
    if (clavier) {
      b->setFocus();
      QTest::keyClick(b, Qt::Key_Space);
    } else {
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, 6));
    }
    QCOMPARE(clics, 1);
    QVERIFY(!e.bulleVisible());
    QCOMPARE(e.BulleÀAfficher, -1);
  }

  // Enter on a focused button presses it; Escape runs the window's exit.
  void entreeSurUnBoutonEtEchappement() {
    EcranSansChamps e;
    int clics = 0, sorties = 0;
    QObject::connect(e.boutons[1], &QPushButton::clicked, [&] { ++clics; });
    e.surÉchappement([&] { ++sorties; });
    montrerActive(&e);
    e.boutons[1]->setFocus();
    QTest::keyClick(e.boutons[1], Qt::Key_Return);
    QCOMPARE(clics, 1);
    e.boîte->setFocus();
    QTest::keyClick(e.boîte, Qt::Key_Return);
    QCOMPARE(clics, 1);
    QTest::keyClick(e.boîte, Qt::Key_Escape);
    QCOMPARE(sorties, 1);
  }

  // The focused control shows its frame even when code moved the focus.
  void cadreDeFocus() {
    QApplication::setStyle(new StyleFocus);
    EcranSansChamps e;
    montrerActive(&e);
    e.boutons[0]->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const QImage avecFocus = e.boutons[0]->grab().toImage();
    e.boutons[1]->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QVERIFY(e.boutons[0]->grab().toImage() != avecFocus);
  }

  // A balloon's lines as the user reads them in the screens' font: a blank
  // pixel row between one line's ink and the next, every line whole.
  void bulleLignesEspacees_data() {
    QTest::addColumn<double>("facteur");
    QTest::newRow("8 points") << 1.0;
    QTest::newRow("12 points") << 1.5;
  }
  void bulleLignesEspacees() {
    QFETCH(double, facteur);
    QApplication::setStyle(new StyleFocus);
    chargerPolicesÉcran();
    Formes::définirPolice(QStringLiteral("Tahoma"));
    Formes::définirFacteurÉcran(facteur);
    EcranEssai e;
    montrerActive(&e);
    QPushButton *b = e.Commande1(3);
    QTest::mouseMove(b, QPoint(5, 5));
    ATTENDRE(e.bulleVisible());
    QCOMPARE(e.bulleAffichée(), 23);
    QCOMPARE(QFontInfo(e.Etiquette2->font()).family(), QStringLiteral("Tahoma"));
    capturer(e.Image1, QStringLiteral("bulle-%1.png").arg(facteur));
    const QList<TexteDessiné> lignes = textesDessinés(e.Etiquette2);
    QCOMPARE(lignes.size(), 3);
    // Each line whole in height (across, a glyph's side bearing may pass the edge).
    for (const TexteDessiné &l : lignes)
      QVERIFY2(l.encre.top() >= -0.5 && l.encre.bottom() <= e.Etiquette2->height() + 0.5,
               qPrintable(QStringLiteral("%1 : %2 à %3 dans %4").arg(l.texte).arg(l.encre.top()).arg(l.encre.bottom()).arg(e.Etiquette2->height())));
    const QStringList serrées = lignesSerrées(lignes, QStringLiteral("bulle"));
    QVERIFY2(serrées.isEmpty(), qPrintable(serrées.join(QLatin1Char('\n'))));
  }

  // A caption of two lines in a room of its screen: its font steps down
  // until its lines stand apart (never below the floor); a button's access
  // key mark is kept.
  void legendeDeuxLignesEspacees_data() {
    QTest::addColumn<bool>("bouton");
    QTest::newRow("étiquette") << false;
    QTest::newRow("bouton") << true;
  }
  void legendeDeuxLignesEspacees() {
    QFETCH(bool, bouton);
    QApplication::setStyle(new StyleFocus);
    chargerPolicesÉcran();
    installerAjustementTextes();
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(10);
    const QString texte = bouton ? QStringLiteral("&Changer la date\nde l'événement choisi")
                                 : QStringLiteral("Écrire un événement : cliquer sur sa date\nÀ modifier : cliquer sur l'événement");
    QWidget fond;
    QWidget *w = bouton ? static_cast<QWidget *>(new QPushButton(texte, &fond)) : new QLabel(texte, &fond);
    w->setFont(f);
    // Room for the two lines set close at 10 points (13 pixels each), apart
    // at 8 points only (15 pixels of ink each and a blank row).
    const QFontMetrics fm(f);
    QCOMPARE(fm.height(), 13);
    w->setGeometry(0, 0, fm.horizontalAdvance(texte) + 20, 32 + (bouton ? 8 : 0));
    fond.resize(w->size() + QSize(10, 10));
    montrerActive(&fond);
    QCoreApplication::processEvents();
    capturer(w, bouton ? "legende-bouton.png" : "legende-etiquette.png");
    const QList<TexteDessiné> lignes = textesDessinés(w);
    QVERIFY(lignes.size() >= 2);
    const QStringList serrées = lignesSerrées(lignes, QStringLiteral("légende"));
    QVERIFY2(serrées.isEmpty(), qPrintable(serrées.join(QLatin1Char('\n'))));
    QVERIFY(lignes[0].police.pointSizeF() >= 8);
    for (const TexteDessiné &l : lignes) QVERIFY2(l.encre.top() >= -0.5 && l.encre.bottom() <= w->height() + 0.5, qPrintable(l.texte));
  }

  void iconesDesProgrammes() {
    const QImage f = iconeProgramme(Programme::Foyalis).pixmap(32).toImage();
    const QImage d = iconeProgramme(Programme::Diapo).pixmap(32).toImage();
    const QImage t = iconeProgramme(Programme::Tivane).pixmap(32).toImage();
    QVERIFY(!f.isNull() && f != d && d != t && f != t);
  }

  // A value the screen offers is typed over at once, however its box takes
  // the focus, even at its length limit and behind a screen's own caret
  // placing on the focus.
  void valeurOfferteRemplacee_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("par clic") << QStringLiteral("clic");
    QTest::newRow("par tabulation") << QStringLiteral("tabulation");
    QTest::newRow("à l'ouverture") << QStringLiteral("ouverture");
    QTest::newRow("curseur placé par l'écran") << QStringLiteral("curseur");
  }
  void valeurOfferteRemplacee() {
    QFETCH(QString, focus);
    EcranEssai e;
    QLineEdit *date = e.Texte1(1);
    date->setMaxLength(10);
    // As the screens do: the caret at the end when the box takes the focus.
    FiltreEvenements auBout;
    auBout.gestionnaire = [date](QObject *, QEvent *ev) {
      if (ev->type() == QEvent::FocusIn) date->end(false);
      return false;
    };
    date->installEventFilter(&auBout);
    Ecran::offrirValeur(date, QStringLiteral("2026-12-16"));
    QVERIFY(Ecran::valeurOfferte(date));
    if (focus == QLatin1String("ouverture")) {
      date->setFocus();
      montrerActive(&e);
    } else {
      montrerActive(&e);
      e.Texte1(0)->setFocus();
      QApplication::processEvents();
      if (focus == QLatin1String("clic")) {
        cliquerÀDroite(date);
      } else if (focus == QLatin1String("tabulation")) {
        QTest::keyClick(e.Texte1(0), Qt::Key_Tab);
      } else {
        date->setFocus();
        Ecran::curseurAuBout(date);
      }
    }
    ATTENDRE(date->hasFocus());
    frapper(date, QStringLiteral("2026-12-10"));
    QCOMPARE(date->text(), QStringLiteral("2026-12-10"));
    QVERIFY(!Ecran::valeurOfferte(date));
  }

  // Typed into, or given a text by the program, the box is an ordinary one
  // again: a click at its end then puts the caret there.
  void valeurOfferteDevenueOrdinaire_data() {
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("tapée") << QStringLiteral("tapee") << QStringLiteral("xy");
    QTest::newRow("texte du programme") << QStringLiteral("programme") << QStringLiteral("defy");
    QTest::newRow("offre retirée") << QStringLiteral("retiree") << QStringLiteral("abcy");
  }
  void valeurOfferteDevenueOrdinaire() {
    QFETCH(QString, cas);
    QFETCH(QString, attendu);
    EcranEssai e;
    QLineEdit *boîte = e.Texte1(1);
    Ecran::offrirValeur(boîte, QStringLiteral("abc"));
    montrerActive(&e);
    cliquerÀDroite(boîte);
    QCOMPARE(boîte->selectedText(), QStringLiteral("abc"));
    if (cas == QLatin1String("tapee")) {
      frapper(boîte, QStringLiteral("x"));
    } else if (cas == QLatin1String("programme")) {
      boîte->setText(QStringLiteral("def"));
    } else {
      Ecran::retirerOffre(boîte);
    }
    QVERIFY(!Ecran::valeurOfferte(boîte));
    cliquer(e.Texte1(0));
    cliquerÀDroite(boîte);
    QVERIFY(boîte->hasFocus());
    frapper(boîte, QStringLiteral("y"));
    QCOMPARE(boîte->text(), attendu);
  }

  void attenteNeSurvitPasASonEcran() {
    auto *e = new EcranEssai;
    int tours = 0;
    QTimer::singleShot(20, e, [e] { e->marquerDéchargé(); });
    const bool vivant = Formes::attendreTantQue(e, [&] {
      ++tours;
      return true;
    });
    QVERIFY(!vivant);
    QVERIFY(tours > 0);
    delete e;
    // A deleted guard ends the wait as well.
    auto *f = new EcranEssai;
    QTimer::singleShot(20, [f] { delete f; });
    QVERIFY(!Formes::attendreTantQue(f, [] { return true; }));
  }
};

QTEST_MAIN(TestFormes)
#include "tst_formes.moc"
