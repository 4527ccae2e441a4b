/*
 * Builds a fresh window and option panel for each test, then sends real clicks and keys to the
 * panel's controls and compares three things: the controls, the keyboard focus and the shared
 * settings object returned by paramètres(). Settings flow both ways: charger() fills the controls
 * from them, and each edit writes back at once, without a separate save. A test therefore sets any
 * starting values first, calls charger(), and only then acts. The radio buttons form five groups
 * by index: 0-1, 2-3, 4-6, 7-8 and 9-10.
 */
#include <QtTest>

#include "albums/screens/panneauoptions.h"
#include "core/parametres.h"
#include "platform/formes.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

// The option panel driven through its controls in a shown, active window.
class TestPanneauOptions : public QObject {
  Q_OBJECT

  QWidget *fenêtre = nullptr;
  // Made anew by init for each test, so no test sees the controls as the one before left them.
  PanneauOptions *panneau = nullptr;

 private slots:
  void init() {
    réinitialiserPourTests();
    fenêtre = new QWidget;
    fenêtre->resize(Formes::px(9480), Formes::px(8340));
    panneau = new PanneauOptions(fenêtre, 3000, 600);
    Formes::fondDe(fenêtre, QColor(192, 192, 192));
    panneau->définirFond(QColor(192, 192, 192));
    fenêtre->show();
    fenêtre->activateWindow();
    // hasFocus() is true only in the active window, so the focus checks and the typed keys depend
    // on this wait.
    QVERIFY(QTest::qWaitForWindowActive(fenêtre, attente::Borne));
  }
  void cleanup() {
    delete fenêtre;
    fenêtre = nullptr;
  }

  // With no settings read: photo at the left, automatic change, medium text,
  // by section, automatic scrolling, speed 4, delay 8, the three informations.
  void defauts() {
    // Loading must come first: the checks below cover both the controls and the values left in the
    // settings after it.
    panneau->charger();
    for (int i : {0, 2, 5, 7, 9}) QVERIFY2(panneau->Option2(i)->isChecked(), qPrintable(QString::number(i)));
    for (int i : {1, 3, 4, 6, 8, 10}) QVERIFY(!panneau->Option2(i)->isChecked());
    QCOMPARE(panneau->Text2(0)->text(), QString("4"));
    QCOMPARE(panneau->Text2(1)->text(), QString("8"));
    for (int i = 0; i < 3; ++i) QVERIFY(panneau->Check1(i)->isChecked());
    ATTENDRE(panneau->Option2(0)->hasFocus());
    QCOMPARE(paramètres().VitesseLecture, QByteArray("4"));
    QCOMPARE(paramètres().TaillePolice, 1);
    QVERIFY(capturer(fenêtre, "panneauoptions.png"));
  }

  // Every group starts away from its default, so a control that ignored its setting would show.
  // InfosAffichées holds one character per box: "010" leaves box 0 unticked and ticks box 1. The
  // focus goes to the checked option of the first group, here 1 instead of 0.
  void reglagesLus() {
    Paramètres &p = paramètres();
    p.DispositionPhoto = 1;
    p.PhotoParClic = 1;
    p.TaillePolice = 2;
    p.OrdreAléatoire = 1;
    p.DéfilementParClic = 1;
    p.VitesseLecture = "9";
    p.DélaiMinimum = "15";
    p.InfosAffichées = "010";
    panneau->charger();
    for (int i : {1, 3, 6, 8, 10}) QVERIFY(panneau->Option2(i)->isChecked());
    QCOMPARE(panneau->Text2(1)->text(), QString("15"));
    QVERIFY(!panneau->Check1(0)->isChecked());
    QVERIFY(panneau->Check1(1)->isChecked());
    ATTENDRE(panneau->Option2(1)->hasFocus());
    // Filling the controls must not write back other values: the size stays 2 and the delay stays
    // 15.
    QCOMPARE(p.TaillePolice, 2);
    QCOMPARE(p.DélaiMinimum, QByteArray("15"));
  }

  // Each option sets its setting.
  void options_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("réglage");  // 0 disposition, 1 par clic, 2 taille, 3 aléatoire, 4 défilement
    QTest::addColumn<int>("valeur");
    // Each row picks an option that is not selected by default, so a click without effect fails.
    // In the size group the stored value is the index less 4: option 4 gives 0 and option 6 gives
    // 2.
    QTest::newRow("plein écran") << 1 << 0 << 1;
    QTest::newRow("en cliquant") << 3 << 1 << 1;
    QTest::newRow("petite police") << 4 << 2 << 0;
    QTest::newRow("grande police") << 6 << 2 << 2;
    QTest::newRow("au hasard") << 8 << 3 << 1;
    QTest::newRow("suite en cliquant") << 10 << 4 << 1;
  }
  void options() {
    QFETCH(int, option);
    QFETCH(int, réglage);
    QFETCH(int, valeur);
    panneau->charger();
    cliquerÀGauche(panneau->Option2(option), 6);
    QVERIFY(panneau->Option2(option)->isChecked());
    const Paramètres &p = paramètres();
    // The array copies the values, so it has to be built after the click. The column réglage is an
    // index into it and must stay within 0 to 4, in this same order.
    const int valeurs[5] = {p.DispositionPhoto, p.PhotoParClic, p.TaillePolice, p.OrdreAléatoire, p.DéfilementParClic};
    QCOMPARE(valeurs[réglage], valeur);
  }

  // Enter on an option goes to the selected option of the next group, and
  // from the long texts to the speed box.
  void entreeSurLesOptions() {
    panneau->charger();
    // Selecting 6 first makes the size group differ from its default 5, which shows that Enter
    // follows the selection and not a fixed index.
    cliquerÀGauche(panneau->Option2(6), 6);
    cliquerÀGauche(panneau->Option2(0), 6);
    QTest::keyClick(panneau->Option2(0), Qt::Key_Return);
    // From the first group Enter jumps over options 2 and 3 straight to the size group; from
    // option 3 it lands there as well.
    QVERIFY(panneau->Option2(6)->hasFocus());
    QTest::keyClick(panneau->Option2(6), Qt::Key_Return);
    QVERIFY(panneau->Option2(7)->hasFocus());
    QTest::keyClick(panneau->Option2(7), Qt::Key_Return);
    QVERIFY(panneau->Option2(9)->hasFocus());
    QTest::keyClick(panneau->Option2(9), Qt::Key_Enter);
    QVERIFY(panneau->Text2(0)->hasFocus());
    cliquerÀGauche(panneau->Option2(3), 6);
    QTest::keyClick(panneau->Option2(3), Qt::Key_Return);
    QVERIFY(panneau->Option2(6)->hasFocus());
    // Moving the focus through the options leaves the chosen size alone.
    QCOMPARE(paramètres().TaillePolice, 2);
  }

  // A digit replaces the speed; letters are refused; Enter moves box to box.
  void vitesse() {
    panneau->charger();
    QLineEdit *t = panneau->Text2(0);
    cliquerÀDroite(t);
    // The box held "4"; the result is "7", not "47".
    QTest::keyClick(t, Qt::Key_7);
    QCOMPARE(t->text(), QString("7"));
    QCOMPARE(paramètres().VitesseLecture, QByteArray("7"));
    QTest::keyClick(t, Qt::Key_A);
    QTest::keyClick(t, Qt::Key_Minus);
    QCOMPARE(t->text(), QString("7"));
    QTest::keyClick(t, Qt::Key_Backspace);
    QCOMPARE(t->text(), QString());
    // An emptied box stores "0", while the box itself stays empty until the focus moves on.
    QCOMPARE(paramètres().VitesseLecture, QByteArray("0"));
    QTest::keyClick(t, Qt::Key_Return);
    QVERIFY(panneau->Text2(1)->hasFocus());
    QCOMPARE(panneau->Text2(0)->text(), QString("0"));  // set again from the setting
  }

  // A delay below 2 is stored as 2, and shows as 2 once a box is entered again.
  void delaiMinimum() {
    panneau->charger();
    QLineEdit *t = panneau->Text2(1);
    cliquerÀDroite(t);
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects the old "8", so the digit replaces it. The text stays "1" while the setting
    // is already raised to "2".
    QTest::keyClick(t, Qt::Key_1);
    QCOMPARE(t->text(), QString("1"));
    QCOMPARE(paramètres().DélaiMinimum, QByteArray("2"));
    QTest::keyClick(t, Qt::Key_X);
    QCOMPARE(t->text(), QString("1"));
    cliquerÀDroite(panneau->Text2(2));
    QCOMPARE(t->text(), QString("2"));
    cliquerÀDroite(t);
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    // The first digit alone stores "2", but the box keeps "1", so the second digit completes "12".
    // Rewriting the box during typing would give "22" here.
    QTest::keyClicks(t, "12");
    QCOMPARE(paramètres().DélaiMinimum, QByteArray("12"));
  }

  void recherche() {
    panneau->charger();
    cliquerÀDroite(panneau->Text2(2));
    frapper(panneau->Text2(2), QStringLiteral("été*"));
    QTest::keyClick(panneau->Text2(2), Qt::Key_Return);
    QVERIFY(panneau->Text2(3)->hasFocus());
    frapper(panneau->Text2(3), QStringLiteral("plage"));
    QTest::keyClick(panneau->Text2(3), Qt::Key_Return);
    QVERIFY(panneau->Text2(4)->hasFocus());
    QTest::keyClicks(panneau->Text2(4), "IMG 12");
    // The search words come back as single-byte text: é is the one byte E9, where UTF-8 would need
    // two.
    QCOMPARE(panneau->motTitre(), QByteArray("\xe9t\xe9*"));
    QCOMPARE(panneau->motCommentaire(), QByteArray("plage"));
    QCOMPARE(panneau->motRéférence(), QByteArray("IMG 12"));
    QCOMPARE(panneau->Text2(4)->maxLength(), 30);
  }

  void informations() {
    panneau->charger();
    // Each box owns one position of the string: from "111", box 1 gives "101", box 0 then gives
    // "001", and box 1 again gives "011".
    cliquerÀGauche(panneau->Check1(1), 6);
    QCOMPARE(paramètres().InfosAffichées, QByteArray("101"));
    cliquerÀGauche(panneau->Check1(0), 6);
    cliquerÀGauche(panneau->Check1(1), 6);
    QCOMPARE(paramètres().InfosAffichées, QByteArray("011"));
  }

  void verrouille() {
    panneau->charger();
    panneau->activer(false);
    QVERIFY(!panneau->Option2(4)->isEnabled());
    QVERIFY(!panneau->Text2(0)->isEnabled());
    QVERIFY(!panneau->Check1(2)->isEnabled());
    // Qt drops mouse events sent to a disabled widget, so the size keeps its default 1. The click
    // on the same option after activer(true) sets 0, which shows that the lock alone held it back.
    QTest::mouseClick(panneau->Option2(4), Qt::LeftButton, {}, QPoint(6, panneau->Option2(4)->height() / 2));
    QCOMPARE(paramètres().TaillePolice, 1);
    panneau->activer(true);
    cliquerÀGauche(panneau->Option2(4), 6);
    QCOMPARE(paramètres().TaillePolice, 0);
  }
};

// Generates a main with a QApplication, which widgets need before they can be created.
QTEST_MAIN(TestPanneauOptions)
#include "tst_panneauoptions.moc"
