/*
 * Drives the household budget screen with simulated clicks, keys and wheel turns, then checks both
 * what the widgets show and what the yearly budget blocks in memory hold. Most tests write their
 * starting amounts and names straight into block 1, the year shown, set the last operation in the
 * settings, and then open the screen on a fixed day. Block 0 is the year before and block 2 the
 * year after. A reply to a message box has to be queued before the click or key that asks the
 * question, and a reply left over fails the test. Each test and each data row starts from a new
 * temporary folder with a new data file.
 */
#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QWheelEvent>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/screens/motpasse.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "household/budget.h"
#include "household/editionbudget.h"
#include "household/screens/budget.h"
#include "household/screens/choixfichier.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// Gives null once the screen is unloaded or when the loaded object is of another type, so the
// closing tests can use it to prove that the screen is gone.
EcranBudget *écran() { return qobject_cast<EcranBudget *>(écranChargé(QStringLiteral("budget"))); }

// The grid keeps its text as bytes. The conversion lets accented literals such as "Déc." be
// compared as QString. Row 0 holds the column headers, so items start at row 1.
QString texte(Grille *g, int r, int c) { return versÉcran(g->TextMatrix(r, c)); }

// Names are written into the blocks as bytes in the form that depuisÉcran yields, so a UTF-8
// source literal with an accent, such as "BBêta", passes through here before MidSet.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// The twelve real or planned fields of a slot, trimmed, "|"-separated.
QByteArray champsDe(const QByteArray &bloc, int début, int s, bool réel) {
  // A bar follows every month, the last one included, so twelve blank fields give twelve bars. An
  // expected value such as "0|" plus eleven bars therefore means that January holds zero and the
  // other months are blank, two states the budget text keeps apart.
  QByteArray t;
  for (int m = 1; m <= 12; ++m)
    t += Trim(Mid(bloc, réel ? PositionRéel(début, s, m) : PositionPrévu(début, s, m), 10)) + "|";
  return t;
}

}  // namespace

// Fixture of the budget screen tests. Qt Test runs the private slots in the order they are
// declared and calls a slot ending in _data first to get the rows of its namesake. The helpers
// above the slots section are plain methods and are not run as tests. A QVERIFY that fails inside
// a helper marks the test as failed but returns from that helper alone.
class TestEcranBudget : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  // Loads a new screen on the given day and returns null if it can't be loaded or its window
  // doesn't become active in time. Settings and blocks that the screen should show must be ready
  // before this call. The default day, in March 2026, is why many tests expect month 3.
  EcranBudget *ouvrir(const QDate &jour = QDate(2026, 3, 15)) {
    fixerAujourdhui(jour);
    // Unloading first means that a second call within one test gets a newly built screen. The
    // operations test relies on this to see the remembered operation being read back.
    déchargerÉcran(QStringLiteral("budget"));
    auto *e = qobject_cast<EcranBudget *>(chargerÉcran(QStringLiteral("budget")));
    if (!e) return nullptr;
    e->activateWindow();
    // hasFocus() is true only in the active window, so the focus checks in the tests would fail
    // without this wait.
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    return e;
  }
  // The option's index is the operation number itself, from 3 to 8. The same array also holds the
  // choice of year: index 2 is clicked directly where a test wants the following year.
  void choisir(EcranBudget *e, int opération) { cliquerÀGauche(e->Option1(opération)); }
  // Clicks the middle of a cell as a user would, so the cell must already be scrolled into view;
  // nothing here scrolls. Row 50, for instance, is reached only after tournerMolette has moved the
  // grid.
  void cliquerCellule(EcranBudget *e, int r, int c) {
    Grille *g = e->Grille2;
    const QRect rc = g->rectangleCellule(r, c);
    QVERIFY2(!rc.isEmpty() && g->viewport()->geometry().contains(rc.center()), "cell not shown");
    // Far enough from the last click to be no double click.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center(), QApplication::doubleClickInterval() + 1);
  }
  // Click into a line box, select everything and type.
  void remplacer(QLineEdit *t, const QString &texte) {
    // The click comes first because it takes the focus from the previous field, which then applies
    // its own leaving rule before this one is changed.
    cliquerÀGauche(t);
    QVERIFY(t->hasFocus());
    // Selecting all and erasing leaves the box empty before typing, so the field's key filter sees
    // the new text from its first character. With an empty text the box simply stays empty.
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_Backspace);
    frapper(t, texte);
  }
  // The repeat panel opened from the item of row rangée.
  void ouvrirRépétition(EcranBudget *e, int rangée) {
    // Row 0 skips the click and opens the panel from wherever the editor stands, which the test
    // without any item needs. Otherwise the row picks the item in the panel's list: row 2 gives
    // list index 1, as the list counts from zero.
    if (rangée > 0) cliquerCellule(e, rangée, 1);
    cliquerÀGauche(e->Commande1(19));
    QVERIFY(e->Frame3->isVisible());
    // The amount field has the focus as soon as the panel opens, so callers can type the amount
    // without clicking first.
    QVERIFY(e->Text1(0)->hasFocus());
  }
  // Turns the wheel over the grid; 120 is one notch in Qt's units and a negative value moves down.
  // The event is sent, not posted, so the grid has handled it when the method returns.
  void tournerMolette(EcranBudget *e, int delta) {
    Grille *g = e->Grille2;
    const QPoint p(40, 80);
    QWheelEvent w(p, g->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    // Static, so the time keeps growing from one call to the next, even across tests. The 45 turns
    // made in a row by derniereRangee would otherwise share the same time.
    static ulong moment = 1000;
    w.setTimestamp(moment += 50);  // each notch its own event
    QApplication::sendEvent(g->viewport(), &w);
  }

 private slots:
  // Runs once, before the first test. Screens are loaded by name, so their registration has to
  // come before any ouvrir(), and the message boxes are prepared here so that tests can answer
  // them from a queue.
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransMotsPasse();
    enregistrerÉcransBudget();
  }

  // Runs before every test and every data row. The general reset comes first, so that the folders,
  // separators and file name set below are laid over it and not undone by it.
  void init() {
    réinitialiserPourTests();
    // The pointer owns the folder object, so the reset also destroys the one left by the previous
    // test, and no file written there is found by the next.
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    // Both the program folder and the data folder point at the temporary folder. What the screen
    // saves, such as Maison.BUD, therefore lands where the tests look for it.
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    // The expected texts depend on these two characters: 1000 shows as "1000,00" and 12000 as "12
    // 000,00". Tests of other notations change them after this point and before opening the
    // screen.
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    EffaceTables();
    état().DateConfirmée = false;
    // The name is set before CréerFichier, which makes the data file for it. The same name is
    // expected in the chooser's list by fermerEtSansFichier.
    état().NomFichier = "Maison";
    CréerFichier();
  }
  // Runs after every test, failed ones too. Both screens are unloaded because bilanDeLActif ends
  // with the report open in place of the budget.
  void cleanup() {
    déchargerÉcran(QStringLiteral("budget"));
    déchargerÉcran(QStringLiteral("rapport1"));
    QCoreApplication::processEvents();
    // A null date is handed over so that the fixed day of one test isn't carried into the next.
    fixerAujourdhui(QDate());
    // A reply still waiting means that an expected question was never asked. Without this check it
    // would also answer the first question of a later test.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // A new data file in each operation: headers, hidden columns, month buttons.
  void operations_data() {
    // The columns are declared in the order in which the rows stream their values. The rows cover
    // all six operations, and those of a single month are also placed at both ends of the year,
    // where the month buttons change state.
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("mois");
    QTest::addColumn<QString>("premier");   // first item
    QTest::addColumn<QString>("entete2");
    QTest::addColumn<QList<int>>("cachees");
    QTest::addColumn<int>("boutons");       // 0 none, 1 "<<" "<" off, 2 ">" ">>" off, 3 all on
    const QString P = QStringLiteral("\r\n");
    const QList<int> aucune;
    QTest::newRow("3 en janvier") << 3 << 1 << "Pension de vieillesse" << "Ajout" + P + "(Janv. 2026)" << aucune << 1;
    QTest::newRow("3 en mars") << 3 << 3 << "Pension de vieillesse" << "Ajout" + P + "(Mars 2026)" << aucune << 3;
    QTest::newRow("4") << 4 << 3 << "Pension de vieillesse" << "Revenus prévus" + P + "en 2026"
                       << QList<int>{3, 4, 5, 6} << 0;
    // Hidden columns depend on the kind of operation: a monthly plan (5 and 8) hides columns 4 to
    // 6, a yearly plan (4 and 7) hides column 3 as well, and entering real amounts (3 and 6) hides
    // none. In December the two forward buttons are off.
    QTest::newRow("5 en décembre") << 5 << 12 << "Pension de vieillesse" << "Revenus prévus" + P + "(Déc. 2026)"
                                   << QList<int>{4, 5, 6} << 2;
    QTest::newRow("6") << 6 << 3 << "Ameublements" << "Ajout" + P + "(Mars 2026)" << aucune << 3;
    QTest::newRow("7") << 7 << 3 << "Ameublements" << "Dépenses prévues" + P + "en 2026" << QList<int>{3, 4, 5, 6}
                       << 0;
    QTest::newRow("8 en janvier") << 8 << 1 << "Ameublements" << "Dépenses prévues" + P + "(Janv. 2026)"
                                  << QList<int>{4, 5, 6} << 1;
  }
  void operations() {
    QFETCH(int, operation);
    QFETCH(int, mois);
    QFETCH(QString, premier);
    QFETCH(QString, entete2);
    QFETCH(QList<int>, cachees);
    QFETCH(int, boutons);
    EcranBudget *e = ouvrir(QDate(2026, mois, 10));
    QVERIFY(e);
    QVERIFY(e->Grille2->isVisible());
    choisir(e, operation);
    QCOMPARE(e->Opération, operation);
    Grille *g = e->Grille2;
    QCOMPARE(texte(g, 1, 1), premier);
    // A new file starts with 5 income items and 32 expense items. Operations above 5 deal with
    // expenses, the same limit that picks the header text below.
    QCOMPARE(e->NbLignes, operation > 5 ? 32 : 5);
    QCOMPARE(texte(g, 0, 2), entete2);
    QCOMPARE(texte(g, 0, 1), (operation > 5 ? QStringLiteral("Items des dépenses") : QStringLiteral("Items des revenus")) +
                                 "\r\npour l'année 2026");
    // A hidden column is one of width zero, so comparing the width with the list checks both the
    // hidden columns and the shown ones.
    for (int c = 1; c <= 6; ++c) QCOMPARE(g->ColWidth(c) == 0, cachees.contains(c));
    for (int r = 1; r <= e->NbLignes; ++r)
      for (int c = 2; c <= 6; ++c) QVERIFY(g->TextMatrix(r, c).isEmpty());  // every amount blank
    for (int r = 1; r <= 3; ++r)
      for (int c = 2; c <= 4; ++c) QVERIFY(e->grille3->TextMatrix(r, c).isEmpty());  // totals blank
    // Yearly operations total all twelve months. The others total from January up to the month
    // shown, so opening in March gives the abbreviation of March as the end of the period.
    const QString période = OpérationAnnuelle(operation) ? QStringLiteral("(Janv. à Déc.)")
                                                         : "(Janv. à " + versÉcran(AbrégéMois(mois)) + ")";
    QCOMPARE(texte(e->grille3, 0, 2), "La réalité\r\n" + période);
    // Buttons 14 and 15 go back to the first and the previous month, 16 and 17 forward to the next
    // and the last. Code 1 turns the first pair off, code 2 the second pair, and code 0 hides all
    // four.
    for (int i = 14; i <= 17; ++i) {
      QCOMPARE(e->Commande1(i)->isVisible(), boutons != 0);
      if (!boutons) continue;
      const bool éteint = (boutons == 1 && i <= 15) || (boutons == 2 && i >= 16);
      QCOMPARE(e->Commande1(i)->isEnabled(), !éteint);
    }
    // The operation is kept for the next opening.
    QCOMPARE(paramètres().DernierModeBudget, operation);
    // No operation is set before this second opening, so the one that comes up checked can only be
    // the one remembered.
    e = ouvrir(QDate(2026, mois, 10));
    QVERIFY(e->Option1(operation)->isChecked());
    QCOMPARE(e->Opération, operation);
  }

  // Year-to-date columns in March, an unnamed slot counted, zeros shown empty.
  void cumuls() {
    // The blocks are filled in memory before the screen opens, and the screen shows them as they
    // stand. Nothing is written to a file first.
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    QCOMPARE(AnnéeBloc(b), QByteArray("2026"));
    const int R = DébutRevenusBudget;
    for (int m = 1; m <= 12; ++m) {
      PoserMontantRéel(b, R, 5, m, 1000);   // "Salaires"
      // Planned equals real in every month, so the difference in column 6 is zero, which the grid
      // shows as an empty cell.
      PoserMontantPrévu(b, R, 5, m, 1000);  // a difference of zero
    }
    PoserMontantRéel(b, R, 1, 2, 12.5);
    // Slot 9 has no name and so no row in the grid, yet its 7 must still be counted in the totals.
    PoserMontantRéel(b, R, 9, 1, 7);  // a slot without name
    PoserMontantRéel(b, DébutDépensesBudget, 1, 3, 40);
    paramètres().DernierModeBudget = 3;
    EcranBudget *e = ouvrir();
    QVERIFY(e);
    Grille *g = e->Grille2;
    QCOMPARE(e->NbLignes, 5);
    QCOMPARE(texte(g, 5, 1), QStringLiteral("Salaires"));
    QCOMPARE(texte(g, 5, 3), QStringLiteral("1000,00"));   // March
    QCOMPARE(texte(g, 5, 4), QStringLiteral("3000,00"));   // January to March
    QCOMPARE(texte(g, 5, 5), QStringLiteral("3000,00"));
    QCOMPARE(texte(g, 5, 6), QString());                   // a zero difference is empty
    QCOMPARE(texte(g, 1, 3), QString());                   // February is not March
    QCOMPARE(texte(g, 1, 4), QStringLiteral("12,50"));
    QCOMPARE(texte(g, 1, 6), QStringLiteral("12,50"));
    // 3 × 1000 for the salary, 12.50 from February and 7 from the unnamed slot make 3019.50. Row 2
    // holds the expenses, 40, and row 3 the balance: 3019.50 - 40 = 2979.50.
    QCOMPARE(texte(e->grille3, 1, 2), QStringLiteral("3019,50"));  // the unnamed slot counts
    QCOMPARE(texte(e->grille3, 1, 3), QStringLiteral("3000,00"));
    QCOMPARE(texte(e->grille3, 2, 2), QStringLiteral("40,00"));
    QCOMPARE(texte(e->grille3, 3, 2), QStringLiteral("2979,50"));
    QCOMPARE(texte(e->grille3, 3, 4), QString());
    // The whole year in operation 4; back to 3, today's month again.
    choisir(e, 4);
    // Month 0 stands for the whole year. The salary then adds up to 12 × 1000, and the total to
    // 12000 + 12.50 + 7 = 12019.50.
    QCOMPARE(e->MoisAffiché, 0);
    QCOMPARE(texte(g, 5, 2), QStringLiteral("12 000,00"));
    QCOMPARE(texte(e->grille3, 1, 2), QStringLiteral("12 019,50"));
    choisir(e, 3);
    QCOMPARE(e->MoisAffiché, 3);
    // Next month: April sums four months.
    cliquerÀGauche(e->Commande1(16));
    QCOMPARE(e->MoisAffiché, 4);
    QCOMPARE(texte(g, 5, 4), QStringLiteral("4000,00"));
    QCOMPARE(texte(g, 0, 2), QStringLiteral("Ajout\r\n(Avril 2026)"));
    cliquerÀGauche(e->Commande1(17));
    QCOMPARE(e->MoisAffiché, 12);
    QVERIFY(!e->Commande1(16)->isEnabled());
    cliquerÀGauche(e->Commande1(14));
    QCOMPARE(e->MoisAffiché, 1);
    // Another year.
    cliquerÀGauche(e->Option1(2));
    QCOMPARE(texte(g, 0, 1), QStringLiteral("Items des revenus\r\npour l'année 2027"));
    QCOMPARE(texte(g, 5, 4), QString());
  }

  // The month balloon names the month a button leads to.
  void bulleDuMois() {
    // Opened in March, button 15 leads to February and 17 to December. The checks wait because the
    // balloon follows the mouse move and may not be up when mouseMove returns; moving over the
    // grid takes it away again.
    paramètres().DernierModeBudget = 6;
    EcranBudget *e = ouvrir();
    QTest::mouseMove(e->Commande1(15), QPoint(5, 5));
    ATTENDRE(e->Image1Mois->isVisible());
    QCOMPARE(e->Etiquette2Mois->text(), QStringLiteral("Février"));
    QTest::mouseMove(e->Commande1(17), QPoint(5, 5));
    ATTENDRE_EGAL(e->Etiquette2Mois->text(), QStringLiteral("Décembre"));
    QTest::mouseMove(e->Grille2, QPoint(50, 50));
    ATTENDRE(!e->Image1Mois->isVisible());
  }

  // The wheel moves the grid's top row one row a notch.
  void molette() {
    paramètres().DernierModeBudget = 7;
    EcranBudget *e = ouvrir();
    Grille *g = e->Grille2;
    QCOMPARE(g->TopRow(), 1);
    // The wheel events are sent straight to the grid without the mouse ever passing over it, so
    // the flag that lets the grid answer the wheel is set by hand. Moving over the totals clears
    // it to 0, and the same event then leaves the top row where it was.
    MoletteActive = -1;
    const QPoint p(40, 80);
    QWheelEvent bas(p, g->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
    QApplication::sendEvent(g->viewport(), &bas);
    QCOMPARE(g->TopRow(), 2);
    QWheelEvent haut(p, g->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(g->viewport(), &haut);
    QCOMPARE(g->TopRow(), 1);
    // Not over the totals.
    QTest::mouseMove(e->grille3, QPoint(20, 20));
    ATTENDRE_EGAL(MoletteActive, qint16(0));
    QApplication::sendEvent(g->viewport(), &bas);
    QCOMPARE(g->TopRow(), 1);
  }

  // "Bilan de l'actif" saves the budget, closes the screen and opens the report.
  void bilanDeLActif() {
    EcranBudget *e = ouvrir();
    // Writing into the block bypasses the cell editor, so the test raises the modified flag itself
    // in the next statement. The file on disk is then looked for after the click.
    PoserMontantRéel(BlocsRevenus()[1], DébutRevenusBudget, 1, 3, 5);
    magasinBudget().BudgetModifié = true;
    cliquerÀGauche(e->Commande1(1));
    // Lets whatever the click has queued run before the test looks for the closed budget and the
    // opened report.
    QCoreApplication::processEvents();
    QVERIFY(!écran());
    QVERIFY(écranChargé(QStringLiteral("rapport1")));
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("rapport1"));
    QCOMPARE(paramètres().DernierBilan, 3);
    QCOMPARE(état().SectionChargée, 1);  // the report loaded the portfolio
    QVERIFY(QFileInfo::exists(dossier->chemin("Maison.BUD")));
  }

  // "Fermer" saves; no data file opens the chooser.
  void fermerEtSansFichier() {
    EcranBudget *e = ouvrir();
    PoserMontantRéel(BlocsRevenus()[1], DébutRevenusBudget, 1, 3, 5);
    magasinBudget().BudgetModifié = true;
    cliquerÀGauche(e->Commande1(0));
    QCoreApplication::processEvents();
    QVERIFY(!écran());
    QVERIFY(!unÉcranOuvert());
    QVERIFY(QFileInfo::exists(dossier->chemin("Maison.BUD")));

    // With no file name, the screen opens without its grid and without the option frame. The
    // chooser then lists "Maison", whose file init() made in the data folder.
    état().NomFichier.clear();
    e = ouvrir();
    QVERIFY(e);
    QVERIFY(!e->Grille2->isVisible());
    QVERIFY(!e->Frame1(1)->isVisible());
    ATTENDRE(e->choix()->bouton(8)->isVisible());
    QCOMPARE(e->choix()->noms(), QStringList{"Maison"});
  }

  // Typing into the grid through the cell editor.
  void editionDesCellules() {
    // One long path through the cell editor, in which later steps build on the items left by
    // earlier ones. The order matters: the row numbers below assume five starting items, then a
    // sixth, then one removed.
    LireBudget();
    PoserMontantRéel(BlocsRevenus()[1], DébutRevenusBudget, 5, 1, 50);  // "Salaires" in January
    paramètres().DernierModeBudget = 3;
    EcranBudget *e = ouvrir(QDate(2026, 1, 10));
    QLineEdit *t = e->Texte2;
    QVERIFY(t->isVisible());  // laid on the first row
    cliquerCellule(e, 5, 2);
    QVERIFY(t->isVisible() && t->hasFocus());
    // In operation 3 the typed amount goes into column 2 and is added to the month's total in
    // column 3, which is coloured while its row is edited.
    QCOMPARE(e->LigneÉditée, 5);
    QCOMPARE(e->Grille2->CellBackColor(5, 3), QColor(255, 255, 0));
    frapper(t, "10a0");  // the letter is refused
    QCOMPARE(t->text(), QStringLiteral("100"));
    QTest::keyClick(t, Qt::Key_Return);
    // 50 already stored plus 100 typed gives 150. The entry cell is emptied, so the amount can't
    // be added twice, and column 4 shows the same sum because January is the first month.
    QCOMPARE(texte(e->Grille2, 5, 3), QStringLiteral("150,00"));
    QCOMPARE(texte(e->Grille2, 5, 2), QString());
    QCOMPARE(texte(e->Grille2, 5, 4), QStringLiteral("150,00"));
    QCOMPARE(MontantRéel(BlocsRevenus()[1], DébutRevenusBudget, 5, 1), 150.0);
    QCOMPARE(e->LigneÉditée, 6);  // Enter moves down: the first free row's name
    QCOMPARE(e->ColonneÉditée, 1);
    QVERIFY(t->isVisible());

    // Tab in the editor acts as Enter through the relay.
    cliquerCellule(e, 4, 2);
    frapper(t, "3");
    QTest::keyClick(t, Qt::Key_Tab);
    // The relay moves the editor after the key event has returned, hence the wait where the Enter
    // step above checked at once. Row 4 held nothing, so the stored amount is exactly 3.
    ATTENDRE_EGAL(e->LigneÉditée, 5);
    QCOMPARE(MontantRéel(BlocsRevenus()[1], DébutRevenusBudget, 4, 1), 3.0);
    QVERIFY(t->isVisible() && t->hasFocus());

    // A click far below the items opens the name of the first free row.
    cliquerCellule(e, 9, 2);
    QCOMPARE(e->LigneÉditée, 6);
    QCOMPARE(e->ColonneÉditée, 1);
    frapper(t, "Loterie");
    QTest::keyClick(t, Qt::Key_Return);
    QCOMPARE(LettreItem(BlocsRevenus()[1], DébutRevenusBudget, 6), 'F');
    QCOMPARE(NomItem(BlocsRevenus()[1], DébutRevenusBudget, 6), QByteArray("Loterie"));

    // A rename keeps the letter.
    cliquerCellule(e, 2, 1);
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    frapper(t, "Rente");
    QTest::keyClick(t, Qt::Key_Up);
    // The 30 bytes of an item are its letter followed by its name, padded with blanks. The whole
    // field is compared, so leftovers of the longer old name would show. The Up key commits the
    // name and moves one row up.
    QCOMPARE(Mid(BlocsRevenus()[1], DébutItem(DébutRevenusBudget, 2), 30), LSet("BRente", 30));
    QCOMPARE(e->LigneÉditée, 1);

    // Erasing a name asks; No keeps the item, Yes removes its row at once.
    for (int réponse : {int(vbNo), int(vbYes)}) {
      cliquerCellule(e, 3, 1);
      QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(t, Qt::Key_Backspace);
      Boites::répondre(réponse);
      QTest::keyClick(t, Qt::Key_Return);
      QCOMPARE(Boites::vues().last().texte, QStringLiteral("Désirez-vous supprimer l'item\r\n« Rentes de l'état » ?"));
      // The second button is the default one, so pressing Enter by reflex on a Yes/No question
      // keeps the item.
      QCOMPARE(Boites::vues().last().boutons & vbDefaultButton2, int(vbDefaultButton2));
      QCOMPARE(texte(e->Grille2, 3, 1), réponse == vbYes ? QStringLiteral("Revenus de placements")
                                                         : QStringLiteral("Rentes de l'état"));
    }
    // Five starting items, plus "Loterie", minus the one deleted.
    QCOMPARE(e->NbLignes, 5);
  }

  // An amount cell takes digits only, whatever modifier goes with a letter;
  // Ctrl keeps the editing keys.
  void toucheAvecModificateur_data() {
    // Each row types 500 and then one key with a modifier. Letters must leave 500 whatever the
    // modifier, a digit with Alt still counts and gives 5005, and Ctrl+A selects everything so
    // that the following 7 replaces it.
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<QString>("reste");
    QTest::addColumn<double>("montant");
    QTest::newRow("Alt et lettre") << int(Qt::Key_X) << int(Qt::AltModifier) << "500" << 500.0;
    QTest::newRow("Alt, Maj et lettre") << int(Qt::Key_X) << int(Qt::AltModifier | Qt::ShiftModifier) << "500" << 500.0;
    QTest::newRow("Méta et lettre") << int(Qt::Key_Q) << int(Qt::MetaModifier) << "500" << 500.0;
    QTest::newRow("Alt et chiffre") << int(Qt::Key_5) << int(Qt::AltModifier) << "5005" << 5005.0;
    QTest::newRow("Ctrl et A, puis un chiffre") << int(Qt::Key_A) << int(Qt::ControlModifier) << "7" << 7.0;
  }
  void toucheAvecModificateur() {
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    QFETCH(QString, reste);
    QFETCH(double, montant);
    LireBudget();
    paramètres().DernierModeBudget = 3;
    EcranBudget *e = ouvrir(QDate(2026, 1, 10));
    QLineEdit *t = e->Texte2;
    cliquerCellule(e, 5, 2);
    QVERIFY(t->isVisible() && t->hasFocus());
    frapper(t, "500");
    QTest::keyClick(t, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
    // The Ctrl row alone types a further digit: a replaced text is the proof that the selection
    // was made, as selecting by itself wouldn't change the text.
    if (modificateurs == Qt::ControlModifier) frapper(t, "7");  // typed over the selection
    QCOMPARE(t->text(), reste);
    QTest::keyClick(t, Qt::Key_Return);
    // Slot 5 is empty in a new file, so the amount added for January equals the amount typed.
    QCOMPARE(MontantRéel(BlocsRevenus()[1], DébutRevenusBudget, 5, 1), montant);
  }

  // A new item takes the first free letter and its place at the next refill.
  void lettreDuNouvelItem() {
    LireBudget();
    // A reference into the live blocks, not a copy: it shows what the screen writes later. Where a
    // test needs the earlier state, it takes a QByteArray by value.
    QByteArray &b = BlocsRevenus()[1];
    RecréerAnnéeBudget(b, ItemsRecréés::Aucun);
    // The letters A and C are used and B is left free. The new item is typed on row 3 and stored
    // in slot 3, but it gets B. Rows follow the letters, so choosing the operation again refills
    // the grid with "Deux" on row 2, ahead of "Trois".
    MidSet(b, DébutItem(DébutRevenusBudget, 1), "AUn");
    MidSet(b, DébutItem(DébutRevenusBudget, 2), "CTrois");
    paramètres().DernierModeBudget = 4;
    EcranBudget *e = ouvrir();
    cliquerCellule(e, 3, 1);
    frapper(e->Texte2, "Deux");
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QCOMPARE(LettreItem(b, DébutRevenusBudget, 3), 'B');
    choisir(e, 4);
    QCOMPARE(texte(e->Grille2, 2, 1), QStringLiteral("Deux"));
    QCOMPARE(texte(e->Grille2, 3, 1), QStringLiteral("Trois"));
  }

  // A stored name longer than one may type is kept whole when the editor passes over it.
  void nomLongGarde() {
    fixerAujourdhui(QDate(2026, 3, 15));
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    const QByteArray nom = "Un nom de vingt-neuf lettres.";
    // 29 characters plus the letter fill the 30 bytes of an item exactly, so this is the longest
    // name the field can hold.
    QCOMPARE(nom.size(), 29);
    MidSet(b, DébutItem(DébutRevenusBudget, 1), "A" + nom);
    paramètres().DernierModeBudget = 4;
    EcranBudget *e = ouvrir();
    cliquerCellule(e, 1, 1);
    QCOMPARE(e->Texte2->text(), QString::fromLatin1(nom));
    frapper(e->Texte2, "x");  // the box is full for typing
    QCOMPARE(e->Texte2->text(), QString::fromLatin1(nom));
    // Enter commits the box's text even though it wasn't changed. A box that cut the name to its
    // typing limit would shorten the stored name here.
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QCOMPARE(NomItem(b, DébutRevenusBudget, 1), nom);
  }

  // Enter on row 50 leaves the editor and the grid's cursor on row 50.
  void derniereRangee() {
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    // Fills all 50 slots in letter order, so slot, row and place agree and no free row is left
    // under the last item.
    for (int s = 1; s <= 50; ++s)
      MidSet(b, DébutItem(DébutRevenusBudget, s), LettreDePlace(s - 1) + ("Item " + QByteArray::number(s)));
    paramètres().DernierModeBudget = 4;
    EcranBudget *e = ouvrir();
    // Row 50 must be in view before cliquerCellule can click it, and each notch moves the grid by
    // one row.
    for (int i = 0; i < 45; ++i) tournerMolette(e, -120);
    cliquerCellule(e, 50, 2);
    QCOMPARE(e->LigneÉditée, 50);
    frapper(e->Texte2, "1200");
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    // Enter normally moves the editor down a row. With no row below, it is hidden and the grid's
    // cursor keeps its place.
    QVERIFY(!e->Texte2->isVisible());
    QCOMPARE(e->Grille2->Row(), 50);
    QCOMPARE(e->Grille2->Col(), 2);
    // A yearly plan is spread over the months: 1200 / 12 = 100, checked on December, the last one
    // written.
    QCOMPARE(MontantPrévu(b, DébutRevenusBudget, 50, 12), 100.0);
    QCOMPARE(texte(e->Grille2, 50, 2), QStringLiteral("1200,00"));
  }

  // Whatever leaves the cell commits what was typed.
  void commitEnQuittant_data() {
    // The number is the case of the switch in the test, each one a different way of leaving a cell
    // without pressing Enter.
    QTest::addColumn<int>("facon");
    QTest::newRow("autre cellule") << 0;
    QTest::newRow("option") << 1;
    QTest::newRow("commande") << 2;
    QTest::newRow("défilement") << 3;
    QTest::newRow("choix de fichier") << 4;
    QTest::newRow("enregistrement de tout") << 5;
    QTest::newRow("fond de l'écran") << 6;
  }
  void commitEnQuittant() {
    QFETCH(int, facon);
    // Operation 5 writes the planned amount of the month shown. The screen opens in March, so the
    // 7 typed on row 1 is expected in month 3 of slot 1.
    paramètres().DernierModeBudget = 5;
    EcranBudget *e = ouvrir();
    cliquerCellule(e, 1, 2);
    frapper(e->Texte2, "7");
    switch (facon) {
      case 0: cliquerCellule(e, 4, 1); break;
      case 1: cliquerÀGauche(e->Option1(8)); break;
      case 2: cliquerÀGauche(e->Commande1(16)); break;
      case 3: tournerMolette(e, -120); break;
      case 4: cliquerÀGauche(e->choix()->ListeModifiable1); break;
      // The comma runs the two calls in this order: the open screen first commits its cell, then
      // everything is saved. The other way round, the file would be written without the 7.
      case 5: engagerÉcranOuvert(Engagement::Fermeture), EnregistrerTout(); break;
      case 6: QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(e->width() - 5, e->height() - 5)); break;
    }
    QCOMPARE(MontantPrévu(BlocsRevenus()[1], DébutRevenusBudget, 1, 3), 7.0);
    // Going to another cell or to another month may leave the editor open on its new place. The
    // other ways must hide it.
    QVERIFY(!e->Texte2->isVisible() || facon == 0 || facon == 2);
    // These two ways also save the file. Its content is decompressed and must contain the year's
    // block exactly as it is in memory, the amount just committed included.
    if (facon >= 4 && facon <= 5) {
      QByteArray écrit;
      LireFichierCompressé(écrit, dossier->chemin("Maison.BUD"));
      QVERIFY(écrit.contains(BlocsRevenus()[1]));
    }
  }

  // The repeat panel: the dates counted, the months they land in, the fields of the operation.
  void repetition_data() {
    QTest::addColumn<int>("notation");   // 0 comma and blank, 2 comma and point
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("frequence");  // 0 every week, 1 every two weeks, 2 every month
    QTest::addColumn<QString>("premier");
    QTest::addColumn<QString>("dernier");
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QByteArray>("janvier");  // the first month's field before
    QTest::addColumn<QString>("compte");
    QTest::addColumn<QByteArray>("champs");   // the twelve fields touched after, "|"-separated
    // In 2008, a leap year, January 3 is day 3 and December 31 day 366: 363 / 7 gives 51 whole
    // weeks, so 52 dates. January gets five of them (3, 10, 17, 24 and 31), hence 500.
    QTest::newRow("chaque semaine, réel") << 0 << 3 << 0 << "01-03" << "12-31" << "100" << QByteArray() << "52 fois 100,00 = 5200,00"
                                          << QByteArray("500|400|400|400|500|400|500|400|400|500|400|400|");
    // Every two weeks gives 363 / 14 = 25 whole steps, so 26 dates. January 3, 17 and 31 put three
    // times 10 in the first field.
    QTest::newRow("2 semaines, dépense réelle") << 0 << 6 << 1 << "01-03" << "12-31" << "10" << QByteArray() << "26 fois 10,00 = 260,00"
                                                << QByteArray("30|20|20|20|20|20|30|20|20|20|20|20|");
    // Starting on the 31st, every month still gets one payment although some are shorter. The
    // amount is typed with a comma but stored with a point.
    QTest::newRow("chaque mois d'une fin de mois, prévu") << 0 << 5 << 2 << "01-31" << "12-31" << "12,5" << QByteArray()
                                                          << "12 fois 12,50 = 150,00"
                                                          << QByteArray("12.5|12.5|12.5|12.5|12.5|12.5|12.5|12.5|12.5|12.5|12.5|12.5|");
    // The dates are the 15th of March, April and May. June 15 falls after the last date, June 14,
    // so June stays blank.
    QTest::newRow("chaque mois, prévu pour l'année") << 0 << 7 << 2 << "03-15" << "06-14" << "40" << QByteArray() << "3 fois 40,00 = 120,00"
                                                     << QByteArray("||40|40|40||||||||");
    // Three times -20 on a stored 50 would give -10, and the field is set to 0. The count line
    // still shows the unlimited sum, -60,00.
    QTest::newRow("négatif ramené à zéro") << 0 << 3 << 0 << "01-03" << "01-17" << "-20" << QByteArray("50") << "3 fois -20,00 = -60,00"
                                           << "0|" + QByteArray(11, '|');
    // The stored point is a decimal point even when the user's thousands separator is also a
    // point: 12.5 + 1 must give 13.5.
    QTest::newRow("décimales gardées, point des milliers") << 2 << 3 << 2 << "01-03" << "01-03" << "1" << QByteArray("12.5")
                                                           << "1 fois 1,00 = 1,00" << "13.5|" + QByteArray(11, '|');
  }
  void repetition() {
    QFETCH(int, notation);
    QFETCH(int, operation);
    QFETCH(int, frequence);
    QFETCH(QString, premier);
    QFETCH(QString, dernier);
    QFETCH(QString, montant);
    QFETCH(QByteArray, janvier);
    QFETCH(QString, compte);
    QFETCH(QByteArray, champs);
    auto &p = paramètres();
    if (notation == 2) {
      p.SéparateurMilliers = '.';
      p.ChoixMilliers = 2;
    }
    // The day is fixed before LireBudget so that block 1 is the year 2008, which the check on the
    // block's year confirms before any amount is written.
    fixerAujourdhui(QDate(2008, 1, 10));
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    QCOMPARE(AnnéeBloc(b), QByteArray("2008"));
    const int début = operation > 5 ? DébutDépensesBudget : DébutRevenusBudget;
    const bool réel = operation == 3 || operation == 6;
    if (!janvier.isEmpty()) MidSet(b, réel ? PositionRéel(début, 2, 1) : PositionPrévu(début, 2, 1), LSet(janvier, 10));
    // Real and planned amounts of a slot are separate fields. Those of the other kind are noted
    // here and compared after the repeat, which may touch one kind only.
    const QByteArray autres = champsDe(b, début, 2, !réel);
    paramètres().DernierModeBudget = operation;
    EcranBudget *e = ouvrir(QDate(2008, 1, 10));
    QVERIFY(e);
    ouvrirRépétition(e, 2);
    QCOMPARE(e->Combo1->currentIndex(), 1);  // the item of the row edited
    QCOMPARE(e->Frame3->title(), "Répéter des " + versÉcran(MotsGenre(operation)));
    // The preset dates don't follow the day of opening: the calendar test opens in May and finds
    // the same first date.
    QCOMPARE(e->Text1(1)->text(), QStringLiteral("01-03"));
    QCOMPARE(e->Text1(2)->text(), QStringLiteral("12-31"));
    QVERIFY(e->Option3(1)->isChecked());
    frapper(e->Text1(0), montant);
    // Enter goes round the panel: from the amount to the checked frequency, from the first date to
    // the last, and from there back to the amount. Each stop is checked, so a broken link in the
    // chain shows where it is.
    QTest::keyClick(e->Text1(0), Qt::Key_Return);
    QVERIFY(e->Option3(1)->hasFocus());
    cliquerÀGauche(e->Option3(frequence));
    remplacer(e->Text1(1), premier);
    QTest::keyClick(e->Text1(1), Qt::Key_Return);
    QVERIFY(e->Text1(2)->hasFocus());
    remplacer(e->Text1(2), dernier);
    QTest::keyClick(e->Text1(2), Qt::Key_Return);
    QVERIFY(e->Text1(0)->hasFocus());
    QCOMPARE(e->Label2(7)->text(), compte);
    // The flag is lowered just before the click, so finding it raised afterwards proves that
    // applying the repeat did it.
    magasinBudget().BudgetModifié = false;
    cliquerÀGauche(e->Command3(0));
    QVERIFY(!e->Frame3->isVisible());
    QCOMPARE(champsDe(b, début, 2, réel), champs);
    QCOMPARE(champsDe(b, début, 2, !réel), autres);  // the other kind of field untouched
    QVERIFY(magasinBudget().BudgetModifié);
    // The editor is back on the amount of the row.
    QVERIFY(e->Texte2->isVisible());
    QCOMPARE(e->LigneÉditée, 2);
    QCOMPARE(e->ColonneÉditée, 2);
  }

  // What the repeat panel refuses: nothing is applied.
  void repetitionRefusee_data() {
    QTest::addColumn<bool>("sansItem");
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("premier");
    QTest::addColumn<QString>("dernier");
    QTest::addColumn<QString>("compte");
    QTest::addColumn<bool>("message");
    // The count line is worked out from the amount and the dates alone, so it shows 52 dates even
    // with no item to receive them.
    QTest::newRow("aucun item") << true << "100" << "01-03" << "12-31" << "52 fois 100,00 = 5200,00" << false;
    QTest::newRow("montant vide") << false << "" << "01-03" << "12-31" << "" << false;
    QTest::newRow("premier après dernier") << false << "100" << "06-01" << "05-31" << "" << false;
    // The whole form is kept in the field, beyond the 11 characters one may type.
    QTest::newRow("trop grand pour le champ") << false << "9999999999" << "12-01" << "12-31"
                                              << "5 fois 9999 999 999 = 49999 999 995," << true;
  }
  void repetitionRefusee() {
    QFETCH(bool, sansItem);
    QFETCH(QString, montant);
    QFETCH(QString, premier);
    QFETCH(QString, dernier);
    QFETCH(QString, compte);
    QFETCH(bool, message);
    fixerAujourdhui(QDate(2008, 1, 10));
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    // Empties the year of its items, which leaves the panel's list with no entry.
    if (sansItem) RecréerAnnéeBudget(b, ItemsRecréés::Aucun);
    // December starts with an amount, so a refused repeat that had cleared or partly written the
    // field would be seen.
    MidSet(b, PositionRéel(DébutRevenusBudget, 1, 12), LSet("7.25", 10));
    paramètres().DernierModeBudget = 3;
    EcranBudget *e = ouvrir(QDate(2008, 1, 10));
    // Copied after the opening and not before, because filling the grid may itself mark the empty
    // slots of the block.
    const QByteArray avant = b;
    ouvrirRépétition(e, 0);
    QCOMPARE(e->Combo1->count(), sansItem ? 0 : 5);
    frapper(e->Text1(0), montant);
    cliquerÀGauche(e->Option3(0));
    remplacer(e->Text1(1), premier);
    QTest::keyClick(e->Text1(1), Qt::Key_Return);
    remplacer(e->Text1(2), dernier);
    QTest::keyClick(e->Text1(2), Qt::Key_Return);
    QCOMPARE(e->Label2(7)->text(), compte);
    // A reply is queued for the row that brings a message and for no other; cleanup() would report
    // one left unused. Five times 9999999999 needs 11 digits and the field holds 10 characters.
    if (message) Boites::répondre(vbOK);
    // Counting the boxes before the click makes the later difference the number this click alone
    // has shown.
    const int vues = static_cast<int>(Boites::vues().size());
    cliquerÀGauche(e->Command3(0));
    QVERIFY(!e->Frame3->isVisible());
    QCOMPARE(static_cast<int>(Boites::vues().size()) - vues, message ? 1 : 0);
    if (message) QVERIFY(Boites::vues().last().texte.contains(QStringLiteral("trop grand")));
    QVERIFY(b == avant);
  }

  // The date fields: digits and "-" only, short forms, impossible values, days the month lacks.
  void datesRepetition_data() {
    QTest::addColumn<int>("annee");
    QTest::addColumn<int>("champ");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("forme");
    // Short forms are completed to two digits. A month 13, a day 40 or a missing dash brings the
    // field's previous date back: 01-03 for the first, 12-31 for the last. A day up to 31 that the
    // month lacks is lowered to its end, so 02-30 gives 02-29 in 2008.
    QTest::newRow("forme courte") << 2008 << 1 << "3-5" << "03-05";
    QTest::newRow("lettres refusées") << 2008 << 1 << "1a2-0x5" << "12-05";
    QTest::newRow("mois 13") << 2008 << 1 << "13-05" << "01-03";
    QTest::newRow("sans tiret") << 2008 << 2 << "05" << "12-31";
    QTest::newRow("jour 40") << 2008 << 2 << "5-40" << "12-31";
    QTest::newRow("30 février bissextile") << 2008 << 1 << "02-30" << "02-29";
    QTest::newRow("29 février commun") << 2009 << 2 << "2-29" << "02-28";
    QTest::newRow("31 avril") << 2009 << 1 << "04-31" << "04-30";
  }
  void datesRepetition() {
    QFETCH(int, annee);
    QFETCH(int, champ);
    QFETCH(QString, tape);
    QFETCH(QString, forme);
    paramètres().DernierModeBudget = 3;
    EcranBudget *e = ouvrir(QDate(annee, 6, 1));
    ouvrirRépétition(e, 1);
    remplacer(e->Text1(champ), tape);
    // Leaving the field by a click applies the rule as Enter does.
    cliquerÀGauche(e->Text1(0));
    QCOMPARE(e->Text1(champ)->text(), forme);
    // The same text is typed again to try the second way of leaving the field. Both must give the
    // same form.
    remplacer(e->Text1(champ), tape);
    QTest::keyClick(e->Text1(champ), Qt::Key_Return);
    QCOMPARE(e->Text1(champ)->text(), forme);
  }

  // The month calendar of a date field: its first weekday, its days, its buttons, a day clicked.
  void calendrier() {
    // Follows the calendar from one date field to the other. The changes of one step are the
    // starting point of the next, so the steps can't be reordered.
    paramètres().DernierModeBudget = 6;
    EcranBudget *e = ouvrir(QDate(2008, 5, 1));
    ouvrirRépétition(e, 1);
    QVERIFY(!e->Picture1->isVisible());
    frapper(e->Text1(0), "10");
    cliquerÀGauche(e->Option3(0));
    cliquerÀGauche(e->Text1(1));
    QVERIFY(e->Picture1->isVisible());
    QCOMPARE(e->Picture1->titre(), QStringLiteral("Janvier 2008"));
    // The cells are numbered from 0 with Sunday first, so the 1st, a Tuesday, is in cell 2. The
    // 3rd is then in cell 2 + 2 = 4, the one highlighted.
    QCOMPARE(e->Label3(2)->text(), QStringLiteral("1"));  // a Tuesday
    QCOMPARE(e->CaseJour, 4);                               // the 3rd
    QVERIFY(e->Label3(4)->autoFillBackground());
    // The calendar stays within the year: in January both backward buttons are off, and in
    // December both forward ones.
    QVERIFY(!e->Command4(0)->isEnabled() && !e->Command4(1)->isEnabled() && e->Command4(3)->isEnabled());
    cliquerÀGauche(e->Command4(2));
    QCOMPARE(e->Text1(1)->text(), QStringLiteral("02-03"));
    QVERIFY(e->Text1(1)->hasFocus());
    QCOMPARE(e->Picture1->titre(), QStringLiteral("Février 2008"));
    // February 2008: 29 days from a Friday.
    QCOMPARE(e->Label3(4)->text(), QString());
    // February 1 is a Friday, cell 5, so day d sits in cell 4 + d: the 29th in cell 33 and the
    // 14th in cell 18. The cells before and after are blank.
    QCOMPARE(e->Label3(5)->text(), QStringLiteral("1"));
    QCOMPARE(e->Label3(33)->text(), QStringLiteral("29"));
    QCOMPARE(e->Label3(34)->text(), QString());
    QVERIFY(!e->Label3(4)->autoFillBackground());
    // February 3 is day 34 of the year: (366 - 34) / 7 gives 47 whole weeks, so 48 dates. From
    // February 14, day 45, it is 45 whole weeks and 46 dates.
    QCOMPARE(e->Label2(7)->text(), QStringLiteral("48 fois 10,00 = 480,00"));
    // An empty cell does nothing; a day writes its field and hides the calendar.
    cliquerÀGauche(e->Label3(3));
    QVERIFY(e->Picture1->isVisible());
    cliquerÀGauche(e->Label3(18));
    QCOMPARE(e->Text1(1)->text(), QStringLiteral("02-14"));
    QVERIFY(!e->Picture1->isVisible());
    QCOMPARE(e->Label2(7)->text(), QStringLiteral("46 fois 10,00 = 460,00"));
    // The last date's calendar; ">>" keeps the day, lowered to December's.
    cliquerÀGauche(e->Text1(2));
    QCOMPARE(e->Picture1->titre(), QStringLiteral("Décembre 2008"));
    QVERIFY(!e->Command4(2)->isEnabled() && !e->Command4(3)->isEnabled());
    cliquerÀGauche(e->Command4(0));
    // Going back to January keeps the 31st, and the step to February lowers it to the 29th, in
    // cell 5 + 28. A last date earlier than the first is accepted while it is being edited.
    QCOMPARE(e->Text1(2)->text(), QStringLiteral("01-31"));
    cliquerÀGauche(e->Command4(2));
    QCOMPARE(e->Text1(2)->text(), QStringLiteral("02-29"));
    QCOMPARE(e->CaseJour, 5 + 28);
    // Tab goes through the relay as Enter does: amount, frequency, first date; Enter in the list goes to the amount.
    cliquerÀGauche(e->Text1(0));
    QTest::keyClick(e->Text1(0), Qt::Key_Tab);
    // Tab passes through the relay, which acts after the key event has returned; the Enter in the
    // list further down is handled at once and needs no wait.
    ATTENDRE(e->Option3(0)->hasFocus());
    QTest::keyClick(e->Option3(0), Qt::Key_Tab);
    ATTENDRE(e->Text1(1)->hasFocus());
    QVERIFY(e->Picture1->isVisible());
    QTest::keyClick(e->Combo1, Qt::Key_Down);
    QCOMPARE(e->Combo1->currentIndex(), 1);
    QTest::keyClick(e->Combo1, Qt::Key_Return);
    QVERIFY(e->Text1(0)->hasFocus());
    // The amount field hides the calendar; "Annuler" changes nothing.
    const QByteArray avant = BlocsRevenus()[1];
    cliquerÀGauche(e->Text1(0));
    QVERIFY(!e->Picture1->isVisible());
    cliquerÀGauche(e->Command3(1));
    QVERIFY(!e->Frame3->isVisible());
    QVERIFY(BlocsRevenus()[1] == avant);
    QVERIFY(e->Texte2->isVisible());
  }

  // Recreating the year shown: from another year, from the default items, empty; No keeps all.
  void recreation_data() {
    QTest::addColumn<int>("choix");
    QTest::addColumn<int>("reponse");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("revenus");
    // The sources differ so that a mix-up shows: last year has two names of its own, while next
    // year still has the starting items. The "non" row expects the year's own list, with "Maison"
    // first.
    QTest::newRow("depuis l'an dernier") << 0 << int(vbYes) << "Désirez-vous recréer le budget de l'année 2026 en utilisant des items de l'année 2025?"
                                         << QStringList{"Alpha", "Bêta"};
    QTest::newRow("depuis l'an prochain") << 1 << int(vbYes) << "Désirez-vous recréer le budget de l'année 2026 en utilisant des items de l'année 2027?"
                                          << QStringList{"Pension de vieillesse", "Régime de retraite", "Rentes de l'état",
                                                         "Revenus de placements", "Salaires"};
    QTest::newRow("liste de départ") << 2 << int(vbYes) << "Désirez-vous recréer le budget de l'année 2026 en utilisant les items de la liste de départ?"
                                     << QStringList{"Pension de vieillesse", "Régime de retraite", "Rentes de l'état",
                                                    "Revenus de placements", "Salaires"};
    QTest::newRow("aucun item") << 3 << int(vbYes) << "Désirez-vous recréer le budget de l'année 2026?" << QStringList{};
    QTest::newRow("non") << 0 << int(vbNo) << "Désirez-vous recréer le budget de l'année 2026 en utilisant des items de l'année 2025?"
                         << QStringList{"Maison", "Régime de retraite", "Rentes de l'état", "Revenus de placements",
                                        "Salaires"};
  }
  void recreation() {
    QFETCH(int, choix);
    QFETCH(int, reponse);
    QFETCH(QString, question);
    QFETCH(QStringList, revenus);
    fixerAujourdhui(QDate(2026, 3, 15));
    LireBudget();
    auto &blocs = BlocsRevenus();
    RecréerAnnéeBudget(blocs[0], ItemsRecréés::Aucun);
    MidSet(blocs[0], DébutItem(DébutRevenusBudget, 1), cp("AAlpha"));
    MidSet(blocs[0], DébutItem(DébutRevenusBudget, 2), cp("BBêta"));
    MidSet(blocs[0], DébutItem(DébutDépensesBudget, 1), cp("AGamma"));
    // An amount in the source year, which must not come along with the names. The target year also
    // gets amounts of both kinds, which the recreation must wipe.
    PoserMontantRéel(blocs[0], DébutRevenusBudget, 1, 4, 99);
    // LSet pads the name to the full 30 bytes, so nothing of the longer name it replaces is left
    // behind.
    MidSet(blocs[1], DébutItem(DébutRevenusBudget, 1), LSet(cp("AMaison"), 30));
    PoserMontantPrévu(blocs[1], DébutRevenusBudget, 1, 2, 300);
    PoserMontantRéel(blocs[1], DébutDépensesBudget, 2, 2, 45);
    // Empty slots marked as the refill marks them.
    for (QByteArray *b : {&blocs[0], &blocs[2]})
      for (int début : {DébutRevenusBudget, DébutDépensesBudget}) TrierItemsBudget(*b, début);
    const QByteArray an0 = blocs[0], an2 = blocs[2];
    paramètres().DernierModeBudget = 3;
    EcranBudget *e = ouvrir();
    const QByteArray an1 = blocs[1];
    cliquerCellule(e, 2, 2);
    cliquerÀGauche(e->Commande1(7));
    QVERIFY(e->Frame2->isVisible());
    QVERIFY(!e->Texte2->isVisible());
    QCOMPARE(e->Frame2->title(), QStringLiteral("Recréer le budget de l'année 2026"));
    QCOMPARE(e->Label1->text(), QStringLiteral("Cette option détruit toutes les données du budget de l'année 2026.\r\n"
                                                "Elle permet également de copier le nom des items des revenus et des "
                                                "dépenses d'une autre année."));
    QCOMPARE(e->Option2(0)->text(), QStringLiteral("Les items seront ceux du budget de l'année 2025."));
    QCOMPARE(e->Option2(1)->text(), QStringLiteral("Les items seront ceux du budget de l'année 2027."));
    // The panel opens on "no item", with the focus on the button that cancels, so a key pressed
    // too soon doesn't start the recreation.
    QVERIFY(e->Option2(3)->isChecked());
    QVERIFY(e->Command2(1)->hasFocus());
    // A click on the grid does nothing while the panel is open.
    cliquerCellule(e, 1, 1);
    QVERIFY(!e->Texte2->isVisible());
    cliquerÀGauche(e->Option2(choix));
    magasinBudget().BudgetModifié = false;
    Boites::répondre(reponse);
    cliquerÀGauche(e->Command2(0));
    QCOMPARE(Boites::vues().last().texte, question);
    QCOMPARE(Boites::vues().last().boutons & vbDefaultButton2, int(vbDefaultButton2));
    QVERIFY(!e->Frame2->isVisible());
    QVERIFY(blocs[0] == an0);
    QVERIFY(blocs[2] == an2);
    QStringList noms;
    for (int r = 1; r <= e->NbLignes; ++r) noms << texte(e->Grille2, r, 1);
    QCOMPARE(noms, revenus);
    // After "No", the block is byte for byte the same, the flag stays down and the editor returns
    // to row 2, where it was before the panel opened.
    if (reponse == vbNo) {
      QVERIFY(blocs[1] == an1);
      QVERIFY(!magasinBudget().BudgetModifié);
      QCOMPARE(e->LigneÉditée, 2);
      QVERIFY(e->Texte2->isVisible());
      return;
    }
    QVERIFY(magasinBudget().BudgetModifié);
    QCOMPARE(blocs[1].size(), an1.size());
    QCOMPARE(AnnéeBloc(blocs[1]), QByteArray("2026"));
    // The source matters for choices 0 and 1 only; the comparison of names below is skipped for
    // the other two.
    const QByteArray &source = choix == 0 ? an0 : an2;
    for (int début : {DébutRevenusBudget, DébutDépensesBudget})
      for (int s = 1; s <= NbItemsBudget; ++s) {
        // Every slot of both halves is checked, used or not: no amount may remain, and letter and
        // name must be those of the chosen year.
        QVERIFY(SansMontants(blocs[1], début, s));
        if (choix <= 1) QCOMPARE(Mid(blocs[1], DébutItem(début, s), 30), Mid(source, DébutItem(début, s), 30));
      }
    // With no item at all, the grid still offers its free first row, and the editor waits there
    // for a name.
    if (choix == 3) {
      QCOMPARE(e->NbLignes, 0);
      QCOMPARE(e->LigneÉditée, 1);  // only the free first row
      QCOMPARE(e->ColonneÉditée, 1);
      for (int s = 1; s <= NbItemsBudget; ++s) QVERIFY(NomItem(blocs[1], DébutDépensesBudget, s).isEmpty());
    }
    QVERIFY(e->Texte2->isVisible());
  }

  // The move and delete tiles: a tile moved onto another, the order applied as letters.
  void deplacements_data() {
    // Clicks go in pairs, the tile picked up and the tile it is dropped on. A number belongs to a
    // tile, not to a place: in the last row, 1 onto 5 gives Deux, Trois, Quatre, Cinq, Un, then 2
    // onto 1 moves "Deux" behind "Un".
    QTest::addColumn<QList<int>>("clics");  // tiles clicked in turn, 1-based
    QTest::addColumn<QStringList>("ordre");
    QTest::newRow("cinquième sur deuxième") << QList<int>{5, 2} << QStringList{"Un", "Cinq", "Deux", "Trois", "Quatre"};
    QTest::newRow("deuxième sur cinquième") << QList<int>{2, 5} << QStringList{"Un", "Trois", "Quatre", "Cinq", "Deux"};
    QTest::newRow("sur lui-même") << QList<int>{3, 3} << QStringList{"Un", "Deux", "Trois", "Quatre", "Cinq"};
    QTest::newRow("deux déplacements") << QList<int>{1, 5, 2, 1} << QStringList{"Trois", "Quatre", "Cinq", "Un", "Deux"};
  }
  void deplacements() {
    QFETCH(QList<int>, clics);
    QFETCH(QStringList, ordre);
    fixerAujourdhui(QDate(2026, 3, 15));
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    RecréerAnnéeBudget(b, ItemsRecréés::Aucun);
    // Slots out of letter order: the tiles follow the letters.
    const char *const noms[] = {"Trois", "Un", "Cinq", "Deux", "Quatre"};
    const char lettres[] = {'C', 'A', 'E', 'B', 'D'};
    for (int s = 1; s <= 5; ++s) {
      MidSet(b, DébutItem(DébutRevenusBudget, s), lettres[s - 1] + QByteArray(noms[s - 1]));
      // The amount is the slot's number, so it identifies the item later, whatever row it ends on.
      PoserMontantRéel(b, DébutRevenusBudget, s, 3, s);
    }
    paramètres().DernierModeBudget = 3;
    EcranBudget *e = ouvrir();
    cliquerÀGauche(e->Commande1(13));
    QVERIFY(e->Cadre->isVisible());
    QCOMPARE(e->Cadre->title(), QStringLiteral("Déplacer ou supprimer les items des revenus"));
    QVERIFY(e->Command1(2)->hasFocus());
    QCOMPARE(e->NbCarreaux, 5);
    // A tile's index is the character code of its item's letter: A is 65, so five items use 65 to
    // 69 and tile 70 stays hidden.
    QCOMPARE(e->Label4(65)->text(), QStringLiteral("Un"));
    QVERIFY(!e->Label4(70)->isVisible());
    for (int k = 0; k < clics.size(); ++k) {
      QLabel *t = e->Label4(64 + clics[k]);
      cliquerÀGauche(t);
      // An even click picks the tile up and turns it red. An odd one drops it, which clears the
      // choice and turns the tile white again.
      const bool choisi = k % 2 == 0;
      QCOMPARE(e->CarreauChoisi, choisi ? 64 + clics[k] : 0);
      QCOMPARE(t->palette().color(QPalette::Window), choisi ? QColor(Qt::red) : QColor(Qt::white));
    }
    // Laid again in the new order, top to bottom.
    for (int i = 0; i < 5; ++i) {
      // The order is kept as a string of letters. The cast to unsigned char keeps the index
      // positive whatever the character's code.
      QLabel *t = e->Label4(static_cast<unsigned char>(e->OrdreCarreaux[i]));
      QCOMPARE(t->text(), ordre[i]);
      QCOMPARE(t->y(), Formes::px(960 + 280 * i));
    }
    magasinBudget().BudgetModifié = false;
    cliquerÀGauche(e->Command1(0));
    QVERIFY(!e->Cadre->isVisible());
    QVERIFY(magasinBudget().BudgetModifié);
    for (int r = 1; r <= 5; ++r) {
      QCOMPARE(texte(e->Grille2, r, 1), ordre[r - 1]);
      // Applying gives the letters out again from A in the new row order; the item's former letter
      // isn't kept.
      QCOMPARE(e->LettreLigne[static_cast<size_t>(r)], LettreDePlace(r - 1));
      // The amounts go with their item.
      const int n = ordre[r - 1] == "Trois" ? 1 : ordre[r - 1] == "Un" ? 2 : ordre[r - 1] == "Cinq" ? 3 : ordre[r - 1] == "Deux" ? 4 : 5;
      QCOMPARE(texte(e->Grille2, r, 3), QString::number(n) + ",00");
    }
  }

  // Removed tiles: the question, No keeps the panel open, Yes deletes and renumbers; "Annuler" keeps all.
  void suppressions() {
    fixerAujourdhui(QDate(2026, 3, 15));
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    paramètres().DernierModeBudget = 4;
    EcranBudget *e = ouvrir();
    // Taken after the opening, so that marks set on empty slots while filling the grid don't count
    // as a change.
    const QByteArray avant = b;
    // Removing, then "Annuler": nothing changes.
    cliquerÀGauche(e->Commande1(13));
    cliquerÀGauche(e->Label4(66));
    cliquerÀGauche(e->Command1(1));
    QVERIFY(!e->Label4(66)->isVisible());
    // The tile after the removed one moves up to the second place. Only the panel has changed at
    // this point; the block is still untouched.
    QCOMPARE(e->Label4(67)->y(), Formes::px(960 + 280));
    QVERIFY(e->Command1(2)->hasFocus());
    cliquerÀGauche(e->Command1(2));
    QVERIFY(!e->Cadre->isVisible());
    QVERIFY(b == avant);
    QCOMPARE(e->NbLignes, 5);
    QVERIFY(e->Texte2->isVisible());
    // "Supprimer" with no tile chosen does nothing.
    cliquerÀGauche(e->Commande1(13));
    // Opening the panel again lays all tiles anew from the block, so the cancelled removal has
    // left no trace.
    QVERIFY(e->Label4(66)->isVisible());
    cliquerÀGauche(e->Command1(1));
    QCOMPARE(e->OrdreCarreaux, QByteArray("ABCDE"));
    // Two removed: the question; No leaves the panel open.
    cliquerÀGauche(e->Label4(66));
    cliquerÀGauche(e->Command1(1));
    cliquerÀGauche(e->Label4(68));
    cliquerÀGauche(e->Command1(1));
    // "No" keeps both the panel and its two removals, so the next click on the same button asks
    // the same question again, this time answered with "Yes".
    Boites::répondre(vbNo);
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Désirez-vous supprimer les 2 items enlevés?"));
    QCOMPARE(Boites::vues().last().boutons & vbDefaultButton2, int(vbDefaultButton2));
    QVERIFY(e->Cadre->isVisible());
    QVERIFY(b == avant);
    Boites::répondre(vbYes);
    cliquerÀGauche(e->Command1(0));
    QVERIFY(!e->Cadre->isVisible());
    QCOMPARE(e->NbLignes, 3);
    QCOMPARE(texte(e->Grille2, 1, 1), QStringLiteral("Pension de vieillesse"));
    QCOMPARE(texte(e->Grille2, 2, 1), QStringLiteral("Rentes de l'état"));
    QCOMPARE(texte(e->Grille2, 3, 1), QStringLiteral("Salaires"));
    // DébutItem counts from 1 and mid() from 0, hence the -1. "Salaires" had the letter E in slot
    // 5 and now has C in slot 3, so slots and letters are both closed up.
    QCOMPARE(Left(b.mid(DébutItem(DébutRevenusBudget, 3) - 1), 1), QByteArray("C"));
    // The first slot freed is a full empty item: the empty letter, then blanks for its names and
    // amounts.
    QCOMPARE(Mid(b, DébutItem(DébutRevenusBudget, 4), LongueurItemBudget),
             QByteArray(1, LettreVide) + Space(LongueurItemBudget - 1));
    // One removed: "l'item enlevé".
    cliquerÀGauche(e->Commande1(13));
    cliquerÀGauche(e->Label4(65));
    cliquerÀGauche(e->Command1(1));
    Boites::répondre(vbNo);
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Désirez-vous supprimer l'item enlevé?"));
    cliquerÀGauche(e->Command1(2));
  }

  // A full list: 50 tiles in columns of 14, 14, 14 and 8; an empty list applies nothing.
  void carreauxListePleine() {
    fixerAujourdhui(QDate(2026, 3, 15));
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    for (int s = 1; s <= 50; ++s)
      MidSet(b, DébutItem(DébutDépensesBudget, s), LSet(LettreDePlace(s - 1) + ("Item " + QByteArray::number(s)), 30));
    paramètres().DernierModeBudget = 6;
    EcranBudget *e = ouvrir();
    cliquerÀGauche(e->Commande1(13));
    QCOMPARE(e->Cadre->title(), QStringLiteral("Déplacer ou supprimer les items des dépenses"));
    QCOMPARE(e->NbCarreaux, 50);
    // The map counts the tiles by their x position. Its keys are sorted, so the values come out
    // column by column from left to right.
    QMap<int, int> colonnes;
    for (int c = 65; c < 115; ++c) {
      QVERIFY(e->Label4(c)->isVisible());
      ++colonnes[e->Label4(c)->x()];
    }
    QCOMPARE(colonnes.values(), (QList<int>{14, 14, 14, 8}));
    QCOMPARE(colonnes.keys().last(), Formes::px(100 + 3 * 2250));
    QCOMPARE(e->Label4(114)->text(), QStringLiteral("Item 50"));
    // Moving the last tile first.
    cliquerÀGauche(e->Label4(114));
    cliquerÀGauche(e->Label4(65));
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(texte(e->Grille2, 1, 1), QStringLiteral("Item 50"));
    QCOMPARE(texte(e->Grille2, 2, 1), QStringLiteral("Item 1"));

    // Recreated empty: "Appliquer" of the tiles does nothing.
    cliquerÀGauche(e->Commande1(7));
    // The panel opens with "no item" checked, so confirming it empties both lists without another
    // click.
    Boites::répondre(vbYes);
    cliquerÀGauche(e->Command2(0));
    QCOMPARE(e->NbLignes, 0);
    cliquerÀGauche(e->Commande1(13));
    // With no tile, applying leaves the panel open and the modified flag down. The test can then
    // check that choosing another command is what closes it.
    QCOMPARE(e->NbCarreaux, 0);
    magasinBudget().BudgetModifié = false;
    cliquerÀGauche(e->Command1(0));
    QVERIFY(e->Cadre->isVisible());
    QVERIFY(!magasinBudget().BudgetModifié);
    // Another command closes the panel.
    cliquerÀGauche(e->Commande1(7));
    QVERIFY(!e->Cadre->isVisible());
    QVERIFY(e->Frame2->isVisible());
    cliquerÀGauche(e->Command2(1));
    QVERIFY(!e->Frame2->isVisible());
  }

  // The field help follows the cell being edited, in the user's decimal separator.
  void bulleDuChamp_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<char>("decimal");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("aideFixe");
    // The slashes stand for the balloon's line breaks and are replaced before comparing. The
    // amount given as an example in the text must use the decimal separator of the row.
    QTest::newRow("3 virgule") << 3 << ','
                               << "La troisième colonne contient le total des/revenus reçus pendant le mois indiqué./Écrire "
                                  "le montant du revenu que vous/désirez ajouter au budget de ce mois./Vous pouvez corriger "
                                  "en soustrayant/un montant (Exemple : -538,56)."
                               << false;
    QTest::newRow("3 point") << 3 << '.'
                             << "La troisième colonne contient le total des/revenus reçus pendant le mois indiqué./Écrire "
                                "le montant du revenu que vous/désirez ajouter au budget de ce mois./Vous pouvez corriger "
                                "en soustrayant/un montant (Exemple : -538.56)."
                             << false;
    QTest::newRow("4") << 4 << ','
                       << "Écrire le montant des revenus/prévus pour toute l'année./Cette somme sera répartie/également "
                          "sur les 12 mois."
                       << true;
    QTest::newRow("5") << 5 << ',' << "Écrire le montant des revenus/prévus pour le mois indiqué." << true;
    QTest::newRow("6 point") << 6 << '.'
                             << "La troisième colonne contient le total des/dépenses effectuées pendant le mois indiqué./"
                                "Écrire le montant de la dépense que vous/désirez ajouter au budget de ce mois./Vous "
                                "pouvez corriger en soustrayant/un montant (Exemple : -230.35)."
                             << false;
    QTest::newRow("7") << 7 << ','
                       << "Écrire le montant des dépenses/prévues pour toute l'année./Cette somme sera répartie/"
                          "également sur les 12 mois."
                       << true;
    QTest::newRow("8") << 8 << ',' << "Écrire le montant des dépenses/prévues pour le mois indiqué." << true;
  }
  void bulleDuChamp() {
    QFETCH(int, operation);
    QFETCH(char, decimal);
    QFETCH(QString, texte);
    QFETCH(bool, aideFixe);
    // The decimal separator is held in two settings, the character and a flag of -1 or 0, and both
    // must agree.
    paramètres().SéparateurDécimal = decimal;
    paramètres().VirguleDécimale = decimal == ',' ? -1 : 0;
    paramètres().DernierModeBudget = operation;
    EcranBudget *e = ouvrir();
    cliquerCellule(e, 2, 2);
    QCOMPARE(e->bulleAffichée(), 40);  // at once
    QCOMPARE(e->texteBulleAffichée(), texte.replace('/', '\n'));
    // The fixed help label goes with the amount cell of the planned operations. It is hidden for
    // real amounts, and a few lines below for the name cell in every operation.
    QCOMPARE(e->Etiquette1(2)->isVisible(), aideFixe);
    // Beside the cell's editor, inside the window.
    QVERIFY(e->Texte2->isVisible());
    // The helper returns a description of what is wrong with the balloon's place, or an empty
    // text. The description is printed if the check fails.
    const QString défaut = défautBulle(e->Image1, e, e->Texte2);
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
    cliquerCellule(e, 2, 1);
    QVERIFY(e->texteBulleAffichée().startsWith(QStringLiteral("Ajouter un item ou modifier son nom.")));
    QVERIFY(!e->Etiquette1(2)->isVisible());
    if (operation == 3) {
      cliquerCellule(e, 2, 4);
      QVERIFY(e->texteBulleAffichée().startsWith(QStringLiteral("Vous pouvez écrire seulement")));
    }
  }

  // Help hidden: no field help, the buttons' and months' balloons still show; no balloon under a panel.
  void bullesCacheesEtPanneaux() {
    // -1 means hidden. The setting is read when the screen opens, so it is set before.
    paramètres().AideCachéeBudget = -1;
    paramètres().DernierModeBudget = 3;
    EcranBudget *e = ouvrir();
    cliquerCellule(e, 1, 2);
    QVERIFY(!e->bulleVisible());
    QCOMPARE(e->Commande1(18)->text(), QStringLiteral("Afficher l'aide"));
    QTest::mouseMove(e->Commande1(7), QPoint(5, 5));
    // Number 40 is the help of the cell being edited. The buttons have their own numbers, which is
    // how the test tells that this balloon belongs to the button.
    ATTENDRE_EGAL(e->bulleAffichée(), 27);
    QCOMPARE(e->texteBulleAffichée(), QStringLiteral("Détruire toutes les données\nd'une année et choisir les "
                                                     "items\ndes revenus et des dépenses\ndu nouveau budget."));
    QTest::mouseMove(e->Commande1(15), QPoint(5, 5));
    ATTENDRE(e->Image1Mois->isVisible());
    // The help toggled on shows the field help at once.
    cliquerÀGauche(e->Commande1(18));
    QCOMPARE(e->bulleAffichée(), 40);
    QVERIFY(e->Texte2->hasFocus());
    cliquerÀGauche(e->Commande1(18));
    QVERIFY(!e->bulleVisible());
    // The repeat panel open: no balloon at all.
    cliquerÀGauche(e->Commande1(18));
    cliquerÀGauche(e->Commande1(19));
    QVERIFY(!e->bulleVisible());
    QTest::mouseMove(e->Commande1(0), QPoint(5, 5));
    // The absence of a balloon can't be waited for with a condition, so the test lets enough time
    // pass for one to appear. The month balloon gets a shorter wait.
    QTest::qWait(1000);
    QVERIFY(!e->bulleVisible());
    QTest::mouseMove(e->Commande1(16), QPoint(5, 5));
    QTest::qWait(100);
    QVERIFY(!e->Image1Mois->isVisible());
    // Closing the panel brings the editor back, and with it the help of its cell.
    cliquerÀGauche(e->Command3(1));
    QCOMPARE(e->bulleAffichée(), 40);
  }

  // Grabs of the editor at two scales, when FOYALIS_CAPTURES names a folder.
  void captures() {
    // Without the variable the test is reported as skipped, not passed, and nothing is written.
    if (qEnvironmentVariable("FOYALIS_CAPTURES").isEmpty()) QSKIP("FOYALIS_CAPTURES is not set");
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    for (int m = 1; m <= 12; ++m) PoserMontantRéel(b, DébutRevenusBudget, 5, m, 2450.75);
    PoserMontantPrévu(b, DébutRevenusBudget, 5, 3, 2400);
    PoserMontantRéel(b, DébutDépensesBudget, 22, 3, 1150);
    for (double f : {1.0, 1.6}) {
      // The scale is set before the screen is loaded, as its widgets are laid out then. The file
      // name carries the scale, so the second pass doesn't overwrite the first.
      Formes::définirFacteurÉcran(f);
      const QString s = f == 1.0 ? "1" : "1.6";
      paramètres().DernierModeBudget = 3;
      EcranBudget *e = ouvrir();
      QVERIFY(capturer(e, "budget-3-" + s + ".png"));
      choisir(e, 4);
      QVERIFY(capturer(e, "budget-4-" + s + ".png"));
      // Opening the chooser's list must not change the current file, so the name is noted before
      // and compared after the grab.
      const QByteArray nom = état().NomFichier;
      cliquerÀGauche(e->choix()->ListeModifiable1);
      ATTENDRE(e->choix()->bouton(8)->isVisible());
      QVERIFY(capturer(e, "budget-choix-" + s + ".png"));
      QCOMPARE(état().NomFichier, nom);
    }
    // The factor belongs to the program, not to one screen. It is put back to 1 because other
    // tests compare pixel positions.
    Formes::définirFacteurÉcran(1);
  }

  // Grabs of the cell editor and the three panels.
  void capturesPanneaux() {
    if (qEnvironmentVariable("FOYALIS_CAPTURES").isEmpty()) QSKIP("FOYALIS_CAPTURES is not set");
    // Fixes the day before reading, so that the names and the amount go into the year that the
    // screen will show.
    fixerAujourdhui(QDate(2008, 2, 10));
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    for (int s = 1; s <= 50; ++s)
      MidSet(b, DébutItem(DébutDépensesBudget, s),
             LSet(LettreDePlace(s - 1) + cp("Dépense numéro ") + QByteArray::number(s), 30));
    PoserMontantRéel(b, DébutDépensesBudget, 3, 2, 125.4);
    for (double f : {1.0, 1.6}) {
      Formes::définirFacteurÉcran(f);
      const QString x = f == 1.0 ? "1" : "1.6";
      paramètres().DernierModeBudget = 6;
      EcranBudget *e = ouvrir(QDate(2008, 2, 10));
      cliquerCellule(e, 3, 1);
      QVERIFY(capturer(e, "budget-nom-" + x + ".png"));
      cliquerCellule(e, 3, 2);
      frapper(e->Texte2, "42,5");
      QVERIFY(capturer(e, "budget-montant-" + x + ".png"));
      QTest::keyClick(e->Texte2, Qt::Key_Return);
      // The amount typed above was committed by Enter, so the repeat panel opens from a finished
      // edit of the same row.
      ouvrirRépétition(e, 3);
      frapper(e->Text1(0), "35");
      cliquerÀGauche(e->Option3(0));
      cliquerÀGauche(e->Text1(1));
      cliquerÀGauche(e->Command4(2));
      QVERIFY(capturer(e, "budget-repetition-" + x + ".png"));
      // Each panel is closed with its cancelling button before the next one is opened, so no grab
      // shows two of them and no change is applied.
      cliquerÀGauche(e->Command3(1));
      cliquerÀGauche(e->Commande1(7));
      QVERIFY(capturer(e, "budget-recreation-" + x + ".png"));
      cliquerÀGauche(e->Command2(1));
      cliquerÀGauche(e->Commande1(13));
      cliquerÀGauche(e->Label4(70));
      QVERIFY(capturer(e, "budget-carreaux-" + x + ".png"));
      cliquerÀGauche(e->Command1(2));
      QTest::mouseMove(e->Commande1(15), QPoint(5, 5));
      // The month balloon comes up after the mouse move, so the grab waits until it is there.
      ATTENDRE(e->Image1Mois->isVisible());
      QVERIFY(capturer(e, "budget-mois-" + x + ".png"));
    }
    Formes::définirFacteurÉcran(1);
  }
};

// Creates the QApplication that widgets need and runs the class. The .moc file is included below
// because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestEcranBudget)
#include "tst_budget.moc"
