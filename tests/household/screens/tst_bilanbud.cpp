/*
 * Drives the budget report screen the way a user does, with mouse, keyboard and wheel, and checks
 * what it shows, stores, prints and deletes. A test writes a budget file where it needs amounts,
 * wipes the budget from memory, then opens the screen, so what the grid shows has come back
 * through the file. The clock is fixed at 15 March 2026, which makes the titles, years and default
 * choices predictable. Message boxes are answered from a queue filled before the click that raises
 * them, and printouts are captured and measured text by text. The program's state is global, so
 * each test relies on being set up and cleaned around it.
 */
#include <QScopeGuard>
#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QWheelEvent>

#include <unistd.h>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/motpasse.h"
#include "household/budget.h"
#include "household/screens/bilanbud.h"
#include "household/screens/budget.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "portfolio/revenus.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"
#include "support/fenetres.h"

namespace {

// Looks the report up without loading it, so a null result also serves as proof that the screen
// has closed.
EcranBilanBudget *rapport() { return qobject_cast<EcranBilanBudget *>(écranChargé(QStringLiteral("bilanbud"))); }

// The grid holds its text as bytes in the program's own encoding; versÉcran() turns it into a
// QString that can be compared with the accented literals.
QString texte(Grille *g, int r, int c) { return versÉcran(g->TextMatrix(r, c)); }

}  // namespace

// Qt Test runs init() before and cleanup() after every row of every test, so no test may count on
// a file, a setting or a screen left by another. The helpers above the slots leave the budget on
// disk only.
class TestEcranBilanBudget : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  // Gives a freshly loaded report, or null when it does not load or become active in time. Any
  // report already open is unloaded first, so after a second call take the new pointer and drop
  // the old one. Waiting for activation matters because the focus checks need an active window.
  EcranBilanBudget *ouvrir() {
    fixerAujourdhui(QDate(2026, 3, 15));
    déchargerÉcran(QStringLiteral("bilanbud"));
    auto *e = qobject_cast<EcranBilanBudget *>(chargerÉcran(QStringLiteral("bilanbud")));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    return e;
  }
  // A budget file with amounts in this year's salaries.
  void écrireBudget() {
    // The date comes before LireBudget() because the three blocks follow the current year: with
    // 2026, index 0 is 2025, index 1 is 2026 and index 2 is 2027.
    fixerAujourdhui(QDate(2026, 3, 15));
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    // Arguments after the section are the item, the month and the amount: item 5 gets 1000 in
    // January and item 1 gets 500 in February. The total is therefore 1500, and item 1 shows a
    // portion of 500 / 1500 = 33,3 %.
    PoserMontantRéel(b, DébutRevenusBudget, 5, 1, 1000);
    PoserMontantRéel(b, DébutRevenusBudget, 1, 2, 500);
    PoserMontantPrévu(b, DébutDépensesBudget, 3, 4, 80);
    // The amounts were put straight into the block, so the change is flagged by hand before
    // saving.
    magasinBudget().BudgetModifié = true;
    EnregistrerBudget();
    // Emptying the blocks and the loaded section forces the screen to read the file again;
    // otherwise a test could pass on what is still in memory.
    for (QByteArray &x : BlocsRevenus()) x.clear();
    état().SectionChargée = 0;
  }
  // This year's revenues: n items "Item 01"... (the first named premier when
  // given) with a real amount in January, and an amount in each other kind,
  // so that the report of real revenues holds the items, their total, an
  // empty row and the four summary rows with the empty row between them.
  void écrireItems(int n, const QByteArray &premier = {}) {
    fixerAujourdhui(QDate(2026, 3, 15));
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    // All 50 places are rewritten, so no default item remains. Places after n get the empty letter
    // and a blank name.
    for (int s = 1; s <= 50; ++s) {
      QByteArray fiche(1, s <= n ? LettreDePlace(s - 1) : LettreVide);
      const QByteArray nom = s > n ? QByteArray() : s == 1 && !premier.isEmpty() ? premier
                                                                             : "Item " + QByteArray::number(s).rightJustified(2, '0');
      // The letter takes one byte, and the name is padded or cut to the rest, so each record is
      // exactly LongueurItemBudget bytes and cannot spill into the next item.
      MidSet(b, DébutItem(DébutRevenusBudget, s), LongueurItemBudget, fiche + nom.leftJustified(LongueurItemBudget - 1, ' ', true));
      if (s <= n) PoserMontantRéel(b, DébutRevenusBudget, s, 1, 100 + s);
    }
    // One amount in each of the other three kinds is enough to make its summary row appear. With n
    // = 20 the grid has 1 header, 20 items, 1 total, 1 empty row and 4 summaries split by another
    // empty row: 28 rows.
    PoserMontantPrévu(b, DébutDépensesBudget, 1, 2, 50);
    PoserMontantRéel(b, DébutDépensesBudget, 1, 3, 30);
    PoserMontantPrévu(b, DébutRevenusBudget, 1, 4, 40);
    magasinBudget().BudgetModifié = true;
    EnregistrerBudget();
    for (QByteArray &x : BlocsRevenus()) x.clear();
    état().SectionChargée = 0;
  }
  // The landscape sheet of the printer.
  static void feuille(int largeur, int hauteur) {
    // Must be called before the print panel opens, since the panel already announces a page count
    // worked out from the sheet.
    imprimante().setOrientation(vbPRORLandscape);
    imprimante().setWidth(largeur);
    imprimante().setHeight(hauteur);
  }
  // Prints through the panel; the printout is also written as a PDF into
  // FOYALIS_CAPTURES when it is set.
  const DocumentImprimé *imprimer(EcranBilanBudget *e) {
    // Expects the report to be open with no panel showing. Gives null unless exactly one document
    // was captured; the document belongs to the printer, so the caller must not delete it.
    cliquerÀGauche(e->Commande1(1));
    // The delete panel uses the same frame and the same button, so the button's text is checked
    // before clicking: a wrong panel must not be confirmed.
    if (!e->Frame1->isVisible() || e->Command1(0)->text() != QStringLiteral("Imprimer")) return nullptr;
    imprimante().forcerPdf(qEnvironmentVariable("FOYALIS_CAPTURES"));
    cliquerÀGauche(e->Command1(0));
    // Reset before the count is checked, so that the early return below cannot leave PDF output
    // forced for later tests.
    imprimante().forcerPdf(QString());
    if (imprimante().documentsCapturés().size() != 1) return nullptr;
    return &imprimante().documentsCapturés().first();
  }

 private slots:
  // Runs once, before any screen is loaded: screens are fetched by name, so those the report leads
  // to must be registered as well.
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransMotsPasse();
    enregistrerÉcransBudget();
  }

  // The order counts: global state is reset first, then the new folder and the file name are set,
  // and only then is the file created, so that it lands in this test's folder.
  void init() {
    réinitialiserPourTests();
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    // Fixed separators keep expected texts such as "1500,00" and "33,3 %" independent of the
    // machine's settings.
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    EffaceTables();
    état().DateConfirmée = false;
    état().NomFichier = "Maison";
    CréerFichier();
    // Capture is switched on before any test can print, so the pages are kept for inspection.
    imprimante().activerCapture(true);
    imprimante().setOrientation(vbPRORPortrait);
    imprimante().rétablirFormatParDéfaut();
  }
  // Also runs after a failed test, which is why the screen scale, the printer and the date are
  // restored here and not at the end of the tests that change them.
  void cleanup() {
    Formes::définirFacteurÉcran(1);
    imprimante().activerCapture(false);
    imprimante().setOrientation(vbPRORPortrait);
    imprimante().rétablirFormatParDéfaut();
    déchargerÉcran(QStringLiteral("bilanbud"));
    déchargerÉcran(QStringLiteral("budget"));
    déchargerÉcran(QStringLiteral("rapport1"));
    // Lets pending events, such as the closing of screens, run before the next test starts.
    QCoreApplication::processEvents();
    fixerAujourdhui(QDate());
    // An answer still queued means that an expected message box never came up; it would otherwise
    // answer a box in a later test.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // It reads the budget file again, shows this year and the kind kept.
  void ouverture() {
    écrireBudget();
    // Not a kind the report offers, so it must open on its default, option 3, the real revenues.
    paramètres().DernierBilanBudget = 9;
    EcranBilanBudget *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("bilanbud"));
    QCOMPARE(paramètres().DernierBilan, 20);
    QCOMPARE(état().SectionChargée, 3);
    // Options 1 and 2 pick the year and the options from 3 on pick the kind. They are separate
    // groups, so one of each is checked at the same time.
    QVERIFY(e->Option2(1)->isChecked() && e->Option2(3)->isChecked());
    QCOMPARE(e->Label40->text(), QStringLiteral(" Budget des revenus réels pour l'année 2026"));
    Grille *g = e->Grille2;
    QCOMPARE(texte(g, 0, 0), QStringLiteral("Items des revenus (2026)"));
    QCOMPARE(texte(g, 0, 3), QStringLiteral("Janvier"));
    // Column 0 is the name, 1 the portion, 2 the year's total and 3 to 14 the months, so January
    // is column 3.
    QCOMPARE(texte(g, 1, 1), QStringLiteral("33,3 %"));
    QCOMPARE(texte(g, 5, 2), QStringLiteral("1000,00"));
    QCOMPARE(texte(g, 6, 0), QStringLiteral("Total des revenus réels"));
    QVERIFY(g->CellFontBold(6, 2) && !g->CellFontBold(5, 2));
    QCOMPARE(texte(g, 6, 2), QStringLiteral("1500,00"));
    QCOMPARE(texte(g, 8, 0), QStringLiteral("Total des revenus réels"));
    QCOMPARE(texte(g, 9, 0), QStringLiteral("Total des dépenses prévues"));
    // Header, five items, total, empty row and two summaries make 10. Only two of the four kinds
    // have an amount here, and a kind without one gets no summary row.
    QCOMPARE(g->Rows(), 10);
    QCOMPARE(g->CellBackColor(1, 4), QColor(192, 255, 255));
    // A click shows its row in yellow.
    const QRect rc = g->rectangleCellule(3, 2);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
    QCOMPARE(g->CellBackColor(3, 0), QColor(255, 255, 0));
    QCOMPARE(e->LigneSurlignée, 3);
  }

  // The options: another kind (kept for the next opening), another year.
  void options() {
    écrireBudget();
    EcranBilanBudget *e = ouvrir();
    cliquerÀGauche(e->Option2(4));
    QCOMPARE(e->Label40->text(), QStringLiteral(" Budget des revenus prévus  pour l'année 2026"));
    QCOMPARE(paramètres().DernierBilanBudget, 4);
    cliquerÀGauche(e->Option2(6));
    QCOMPARE(texte(e->Grille2, 0, 0), QStringLiteral("Items des dépenses (2026)"));
    // The 80 planned for item 3 is the only expense, hence the whole of the total.
    QCOMPARE(texte(e->Grille2, 3, 1), QStringLiteral("100,0 %"));
    cliquerÀGauche(e->Option2(2));
    QCOMPARE(e->Label40->text(), QStringLiteral(" Budget des dépenses prévues pour l'année 2027"));
    // 2027 has no amounts, so the total is zero and the portion stays blank.
    QCOMPARE(texte(e->Grille2, 3, 1), QString());
    e = ouvrir();
    // The kind survives a new opening, but the year goes back to the current one.
    QVERIFY(e->Option2(6)->isChecked() && e->Option2(1)->isChecked());
  }

  // The column panel: the boxes from the setting, none checked gives all, hidden widths.
  void colonnes() {
    // A setting with no column chosen; opening the panel replaces it with fourteen "1".
    paramètres().ColonnesBudget = "0";
    EcranBilanBudget *e = ouvrir();
    cliquerÀGauche(e->Commande1(4));
    QVERIFY(e->Cadre->isVisible());
    QCOMPARE(paramètres().ColonnesBudget, QByteArray(14, '1'));
    QVERIFY(e->Check1(0)->hasFocus());
    for (int i = 0; i < 14; ++i) QVERIFY(e->Check1(i)->isChecked());
    QTest::keyClick(e->Check1(0), Qt::Key_Return);
    QVERIFY(e->Check1(1)->hasFocus());
    // Return moves to the next box and wraps from the last one to the first.
    QTest::keyClick(e->Check1(13), Qt::Key_Return);
    QVERIFY(e->Check1(0)->hasFocus());
    cliquerÀGauche(e->Check1(0));
    cliquerÀGauche(e->Check1(1));
    cliquerÀGauche(e->Command1(2));
    QVERIFY(!e->Cadre->isVisible());
    // Character i of the setting governs grid column i + 1, as the name column cannot be hidden.
    // Unchecking boxes 0 and 1 therefore hides columns 1 and 2, and the current cell moves to
    // column 3, the first one still visible.
    QCOMPARE(paramètres().ColonnesBudget, QByteArray("00111111111111"));
    QCOMPARE(e->Grille2->ColWidth(1), 0);
    QCOMPARE(e->Grille2->ColWidth(2), 0);
    QVERIFY(e->Grille2->ColWidth(3) > 0 && e->Grille2->ColWidth(0) > 0);
    QCOMPARE(e->Grille2->Col(), 3);
    // Every box unchecked: all the columns again.
    cliquerÀGauche(e->Commande1(4));
    // Starts at 2 because boxes 0 and 1 are still unchecked from the first round; clicking them
    // would check them again.
    for (int i = 2; i < 14; ++i) cliquerÀGauche(e->Check1(i));
    cliquerÀGauche(e->Command1(2));
    QCOMPARE(paramètres().ColonnesBudget, QByteArray(14, '1'));
    QVERIFY(e->Grille2->ColWidth(1) > 0);
  }

  // Deleting every budget: the file whatever the case of its name, the report closed, defaults again.
  void suppression_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("écrit par le programme") << "Maison.BUD";
    QTest::newRow("en minuscules") << "maison.bud";
  }
  void suppression() {
    QFETCH(QString, nom);
    écrireBudget();
    // The program writes "Maison.BUD", so the other row renames the file to show that both reading
    // and deleting find it in lower case.
    if (nom != "Maison.BUD") QVERIFY(QFile::rename(dossier->chemin("Maison.BUD"), dossier->chemin(nom)));
    EcranBilanBudget *e = ouvrir();
    QCOMPARE(texte(e->Grille2, 5, 2), QStringLiteral("1000,00"));
    cliquerÀGauche(e->Commande1(5));
    QVERIFY(e->Frame1->isVisible());
    QCOMPARE(e->Frame1->title(), QStringLiteral("Suppression des budgets"));
    QCOMPARE(e->Label3(0)->text(), QStringLiteral("Désirez-vous détruire TOUS les budgets du fichier\r\n« Maison » ?"));
    // The focus is on the cancelling button, so a stray Return deletes nothing. The message box
    // takes the same care by making its second button the default.
    QVERIFY(e->Command1(1)->hasFocus());
    // No: the panel closes, the file stays.
    Boites::répondre(vbNo);
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Désirez-vous supprimer tous les budgets du fichier\r\n« Maison » ?"));
    QCOMPARE(Boites::vues().last().boutons & vbDefaultButton2, int(vbDefaultButton2));
    QVERIFY(!e->Frame1->isVisible());
    QVERIFY(QFileInfo::exists(dossier->chemin(nom)));
    // Yes: gone, and the report closes.
    cliquerÀGauche(e->Commande1(5));
    Boites::répondre(vbYes);
    cliquerÀGauche(e->Command1(0));
    // The report closes through the event loop, so it is only gone once the events have run.
    QCoreApplication::processEvents();
    QVERIFY(!rapport());
    QVERIFY(!QFileInfo::exists(dossier->chemin(nom)));
    // Deleting leaves -1 as the loaded section, where a loaded budget gives 3.
    QCOMPARE(état().SectionChargée, -1);
    QVERIFY(!unÉcranOuvert());
    e = ouvrir();
    QCOMPARE(texte(e->Grille2, 5, 0), QStringLiteral("Salaires"));
    QCOMPARE(texte(e->Grille2, 5, 2), QString());
    // With no file to read, default blocks are built for last year, this year and next year.
    for (int k = 0; k < 3; ++k) QCOMPARE(AnnéeBloc(BlocsRevenus()[k]), QByteArray::number(2025 + k));
  }

  // A budget file that cannot be removed: said in French, the report stays.
  void suppressionRefusee() {
    if (geteuid() == 0) QSKIP("a read-only folder does not stop root");
    écrireBudget();
    EcranBilanBudget *e = ouvrir();
    // Removing a file needs write permission on its folder, not on the file, so it is the folder
    // that becomes read-only.
    QFile::setPermissions(dossier->chemin(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    cliquerÀGauche(e->Commande1(5));
    // Answers are used in order: yes to the question, then OK to the message that reports the
    // failure.
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    cliquerÀGauche(e->Command1(0));
    // Restored before any check, because a failing QVERIFY leaves the function at once and the
    // folder would stay locked.
    QFile::setPermissions(dossier->chemin(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(rapport());
    QVERIFY(Boites::vues().last().texte.startsWith(QStringLiteral("Impossible de supprimer")));
    QVERIFY(QFileInfo::exists(dossier->chemin("Maison.BUD")));
    QCOMPARE(état().SectionChargée, 3);
  }

  // "Gérer le budget" and the editor's "Bilan des budgets" lead to each other; "Bilan de l'actif".
  void passages() {
    EcranBilanBudget *e = ouvrir();
    cliquerÀGauche(e->Commande1(3));
    QCoreApplication::processEvents();
    QVERIFY(!rapport());
    auto *b = qobject_cast<EcranBudget *>(écranChargé(QStringLiteral("budget")));
    QVERIFY(b);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("budget"));
    // The editor was opened by the report and not by ouvrir(), so its activation has to be awaited
    // here before clicking.
    b->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(b, attente::Borne));
    cliquerÀGauche(b->Commande1(2));
    QCoreApplication::processEvents();
    QVERIFY(rapport());
    e = rapport();
    e->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e, attente::Borne));
    cliquerÀGauche(e->Commande1(2));
    QCoreApplication::processEvents();
    QVERIFY(écranChargé(QStringLiteral("rapport1")));
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("rapport1"));
  }

  // The print panel: its page count, the cell taken to the last row, "Annuler" putting it back.
  void panneauImpression_data() {
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<QString>("pages");
    QTest::newRow("une partie") << 21596 << 11906 << QStringLiteral("1\u00A0page");
    QTest::newRow("deux parties") << 16838 << 11906 << QStringLiteral("2\u00A0pages");
    // Same width as the row above, so still two parts of columns; the low sheet makes each take
    // three pages, hence 6.
    QTest::newRow("deux parties de trois pages") << 16838 << 5000 << QStringLiteral("6\u00A0pages");
  }
  void panneauImpression() {
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(QString, pages);
    écrireItems(20);
    feuille(largeur, hauteur);
    EcranBilanBudget *e = ouvrir();
    Grille *g = e->Grille2;
    QCOMPARE(g->Rows(), 28);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->rectangleCellule(3, 5).center());
    QCOMPARE(g->Row(), 3);
    QCOMPARE(g->Col(), 5);
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(e->Frame1->isVisible());
    QCOMPARE(e->Frame1->title(), QStringLiteral("Impression"));
    QCOMPARE(e->Command1(0)->text(), QStringLiteral("Imprimer"));
    QCOMPARE(e->Command1(1)->text(), QStringLiteral("Annuler"));
    QCOMPARE(e->Label3(0)->text(),
             QStringLiteral("Impression du budget des revenus réels pour l'année 2026\r\n (") + pages + ")");
    QVERIFY(e->Command1(1)->hasFocus() && e->Command1(1)->isDefault());
    // Opening the panel moves the current cell to the last of the 28 rows, numbered from 0.
    // Cancelling must bring back the cell clicked before, here row 3, column 5.
    QCOMPARE(g->Row(), 27);
    QCOMPARE(g->Col(), 0);
    QCOMPARE(imprimante().Orientation(), int(vbPRORLandscape));
    cliquerÀGauche(e->Command1(1));
    QVERIFY(!e->Frame1->isVisible());
    QCOMPARE(g->Row(), 3);
    QCOMPARE(g->Col(), 5);
    QVERIFY(g->hasFocus());
    QVERIFY(imprimante().documentsCapturés().isEmpty());
    // The delete panel takes the same frame back with its own button.
    cliquerÀGauche(e->Commande1(5));
    QCOMPARE(e->Command1(0)->text(), QStringLiteral("Supprimer"));
    cliquerÀGauche(e->Command1(1));
  }

  // The printout: title and headers on every page, the parts of columns,
  // right-aligned amounts, a separator line every three named rows whose
  // count an empty row restarts and that runs on across pages and parts.
  void impression_data() {
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<int>("feuilles");
    // Last grid column of the first part: 14 when everything fits in one part, 9 when the months
    // from August on go to a second part.
    QTest::addColumn<int>("fin");
    QTest::addColumn<QStringList>("sousLesTraits");
    const QStringList premièrePartie = {"Item 03", "Item 06", "Item 09", "Item 12", "Item 15", "Item 18"};
    // The count carries over from the first part, which ends with two summary rows after an empty
    // row. It enters the second part at two, so Item 01 is the third and gets the line, then Item
    // 04 and so on.
    const QStringList secondePartie = {"Item 01", "Item 04", "Item 07", "Item 10", "Item 13", "Item 16", "Item 19"};
    // The total is the third named row after Item 18 yet has no line, as an empty row follows it.
    QTest::newRow("une partie") << 21596 << 11906 << 1 << 14 << premièrePartie;
    QTest::newRow("deux parties") << 16838 << 11906 << 2 << 9 << premièrePartie + secondePartie;
    QTest::newRow("deux parties de trois pages") << 16838 << 5000 << 6 << 9 << premièrePartie + secondePartie;
  }
  void impression() {
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(int, feuilles);
    QFETCH(int, fin);
    QFETCH(QStringList, sousLesTraits);
    écrireItems(20);
    feuille(largeur, hauteur);
    EcranBilanBudget *e = ouvrir();
    QTest::mouseClick(e->Grille2->viewport(), Qt::LeftButton, Qt::NoModifier, e->Grille2->rectangleCellule(4, 3).center());
    const DocumentImprimé *d = imprimer(e);
    QVERIFY(d);
    QVERIFY(!e->Frame1->isVisible());
    QVERIFY(e->Grille2->hasFocus());
    QCOMPARE(e->Grille2->Row(), 4);
    QCOMPARE(d->pages.size(), feuilles);
    const QByteArray titre = depuisÉcran(QStringLiteral(" Budget des revenus réels pour l'année 2026"));
    // Kept as a float on purpose: 1.15f widened to double is not exactly 1.15, and QCOMPARE would
    // notice the difference in the positions below.
    const double f = 1.15f;  // 9 points, 210 twips a line, on these sheets
    // Month m stands in column m + 2, so the first part ends with month fin - 2: December for 14,
    // July for 9. Month fin - 1 then opens the second part.
    const QByteArray dernier = NomMois(fin - 2);
    QStringList noms;
    for (int page = 1; page <= feuilles; ++page) {
      // With two parts, the second takes the latter half of the pages, 4 to 6 out of 6. With one
      // part the test is never true.
      const bool seconde = page > (fin < 14 ? feuilles / 2 : feuilles);
      QCOMPARE(d->pages[page - 1].orientation, int(vbPRORLandscape));
      const QList<PassageTexte> t = d->textesDeLaPage(page);
      QVERIFY(!t.isEmpty());
      QCOMPARE(t.first().texte, titre);
      QCOMPARE(QPointF(t.first().x, t.first().y), QPointF(700, 800));
      QVERIFY(t.first().gras);
      QCOMPARE(t.first().taille, 12.0);
      QByteArrayList textes;
      for (const PassageTexte &x : t.mid(1)) {
        textes << x.texte;
        QCOMPARE(x.taille, 9.0);
        // Without Arial on the machine another font is substituted, so its name is only checked
        // where it is available.
        if (Imprimante::policeDisponible(QStringLiteral("Arial"))) QCOMPARE(x.police, QStringLiteral("Arial"));
      }
      // The headers on every page: the first part's columns, or the second's with the names again.
      QCOMPARE(t.at(1).texte, QByteArray("Items des revenus (2026)"));
      QCOMPARE(t.at(1).y, 1300.0);
      QCOMPARE(textes.contains("Portion"), !seconde);
      QCOMPARE(textes.contains("Janvier"), !seconde);
      QCOMPARE(textes.contains(dernier), !seconde);
      QCOMPARE(textes.contains(depuisÉcran(QStringLiteral("Décembre"))), seconde || fin == 14);
      if (seconde) QCOMPARE(textes.contains(NomMois(fin - 1)), true);
      for (const PassageTexte &x : t) {
        // Amounts on their column's right edge.
        if (x.texte == "Janvier") QCOMPARE(x.x + x.largeur, 700 + f * (2400 + 800 + 1150 + 1150));
        if (x.texte == NomMois(fin - 1) && seconde) QCOMPARE(x.x + x.largeur, 700 + f * (2400 + 1150));
        if (x.texte == "Item 07") QCOMPARE(x.x, 700.0);
      }
      // The rows above the lines.
      for (const TraitImprimé &l : d->traits) {
        if (l.page != page) continue;
        QCOMPARE(l.x1, 700.0);
        // The second part repeats the name column but not the portion. For fin = 9 the widths are
        // 2400 + 800 + 8 × 1150 = 12400 in the first part and 2400 + 5 × 1150 = 8150 in the
        // second.
        const double colonnes = seconde ? 2400 + (14 - fin) * 1150 : 2400 + 800 + (fin - 1) * 1150;
        QCOMPARE(l.x2, (700 + colonnes - 95) * f);
        QCOMPARE(l.épaisseur, 1);
        const PassageTexte *au_dessus = nullptr;
        // Names start at the left margin and texts come in printing order, so the last one found
        // above the line is the name of the row it underlines.
        for (const PassageTexte &x : t)
          if (x.x == 700 && x.y < l.y1) au_dessus = &x;
        QVERIFY(au_dessus);
        // A row is 210 high and the line runs 20 above its lower edge.
        QCOMPARE(l.y1, au_dessus->y + 210 - 20);
        noms << versÉcran(au_dessus->texte);
      }
    }
    QCOMPARE(noms, sousLesTraits);
    // Every item printed once a part.
    const QByteArray tout = d->toutLeTexte();
    // The names are repeated beside the second part's columns, so each appears once per part.
    QCOMPARE(tout.count("Item 20"), fin < 14 ? 2 : 1);
    QCOMPARE(tout.count(depuisÉcran(QStringLiteral("Total des revenus prévus "))), fin < 14 ? 2 : 1);
  }

  // A name wider than its column is cut on paper only.
  void nomCoupe() {
    const QByteArray nomLong = "Wwwwwwwwwwwwwwwwwwwwwwwwwwwww";
    écrireItems(3, nomLong);
    feuille(21596, 11906);
    EcranBilanBudget *e = ouvrir();
    // The grid must hold the full name first, otherwise the cut seen on paper could come from the
    // file's record length.
    QCOMPARE(e->Grille2->TextMatrix(1, 0), nomLong);
    const DocumentImprimé *d = imprimer(e);
    QVERIFY(d);
    const PassageTexte *nom = nullptr;
    for (const PassageTexte &x : d->textes)
      if (x.texte.startsWith("Www")) nom = &x;
    QVERIFY(nom);
    QVERIFY(nom->texte.size() < nomLong.size());
    // The room is the column's 2400 plus 200, scaled: 2600 × 1.15, about 2990.
    const double place = (2400 + 200) * double(1.15f);
    QVERIFY(nom->largeur < place);
    // The printer takes the font the name was printed in, so the measure below is comparable. One
    // more character would have reached the limit, which shows that the cut is no shorter than
    // needed.
    imprimante().setFontName(nom->police);
    imprimante().FontSize = nom->taille;
    QVERIFY(imprimante().TextWidth(nomLong.left(nom->texte.size() + 1)) >= place);
    QCOMPARE(e->Grille2->TextMatrix(1, 0), nomLong);
  }

  // The buttons' balloons after the delay, off the controls; the grid hides them.
  void bulles_data() {
    QTest::addColumn<int>("bouton");
    QTest::addColumn<QString>("texte");
    // In these texts a slash stands for a line break; it is replaced before comparing.
    QTest::newRow("Fermer") << 0 << TexteFermer;
    QTest::newRow("Imprimer") << 1 << QStringLiteral("Imprimer les informations/présentées dans la grille.");
    QTest::newRow("Bilan de l'actif") << 2 << QStringLiteral("Présenter le bilan des/titres du portefeuille.");
    QTest::newRow("Gérer le budget") << 3 << QStringLiteral("Entrer des revenus ou des/dépenses dans les budgets.");
    QTest::newRow("Gérer les colonnes") << 4 << QStringLiteral("Choisir les colonnes qui sont/présentées dans ce bilan.");
    QTest::newRow("Supprimer") << 5 << QStringLiteral("Supprimer tous les budgets/de ce fichier.");
  }
  void bulles() {
    QFETCH(int, bouton);
    QFETCH(QString, texte);
    // In the main window, as the user sees it.
    FenetrePrincipaleMontree fenêtre;
    QVERIFY(fenêtre.active());
    EcranBilanBudget *e = ouvrir();
    QVERIFY(e && !e->isWindow());
    QPushButton *b = e->Commande1(bouton);
    QTest::mouseMove(b, QPoint(5, 5));
    QTest::qWait(300);
    // After 300 ms the balloon must still be hidden, which shows that there is a delay; the next
    // check then waits for it.
    QVERIFY(!e->bulleVisible());
    ATTENDRE_EGAL(e->bulleAffichée(), 20 + bouton);
    QCOMPARE(e->texteBulleAffichée(), texte.replace('/', '\n'));
    // Its design place under the button lies over the grid: it goes next to
    // its button, never over it, where it covers no control (none free
    // there: where it covers least), inside the screen or beside it in the
    // main window's area.
    const QString défaut = défautBulle(e->Image1, e, b);
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
    QTest::mouseMove(e->Grille2->viewport(), QPoint(60, 60));
    ATTENDRE(!e->bulleVisible());
  }

  // The wheel moves the top row over the grid, not over a panel.
  void molette() {
    écrireItems(40);
    EcranBilanBudget *e = ouvrir();
    Grille *g = e->Grille2;
    QCOMPARE(g->TopRow(), 1);
    const QPoint p(60, 80);
    QTest::mouseMove(g->viewport(), p);
    // The wheel acts according to this state, which follows the pointer through events, so it must
    // be awaited before turning: -1 over the grid, 0 over a panel.
    ATTENDRE_EGAL(MoletteActive, qint16(-1));
    ulong moment = 1000;
    auto tourner = [&](int delta) {
      QWheelEvent w(p, g->viewport()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
      // Each notch its own moment: one notch is delivered once.
      w.setTimestamp(moment += 50);
      QApplication::sendEvent(g->viewport(), &w);
    };
    tourner(-120);
    QCOMPARE(g->TopRow(), 2);
    tourner(-120);
    QCOMPARE(g->TopRow(), 3);
    tourner(120);
    QCOMPARE(g->TopRow(), 2);
    cliquerÀGauche(e->Commande1(4));
    QTest::mouseMove(e->Cadre, QPoint(10, 10));
    ATTENDRE_EGAL(MoletteActive, qint16(0));
    // The event still goes straight to the grid, so an unmoved top row shows that the pointer's
    // place decides, not the widget receiving the wheel.
    tourner(-120);
    QCOMPARE(g->TopRow(), 2);
  }

  // The command bar's font goes down until "Bilan de l'actif" fits its button.
  void policeDesBoutons_data() {
    QTest::addColumn<double>("facteur");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1,6") << 1.6;
    QTest::newRow("2,5") << 2.5;
  }
  void policeDesBoutons() {
    QFETCH(double, facteur);
    // Set before opening, so that the screen is laid out at this scale.
    Formes::définirFacteurÉcran(facteur);
    EcranBilanBudget *e = ouvrir();
    QVERIFY(e);
    const QFont police = e->Commande1(0)->font();
    for (int i = 1; i < 6; ++i) QCOMPARE(e->Commande1(i)->font(), police);
    const QPushButton *b = e->Commande1(2);
    // Width of the label at a given point size, plus a margin of 20 scaled pixels.
    auto largeur = [](int taille) {
      return QFontMetrics(QFont(Formes::police(), taille)).horizontalAdvance(QStringLiteral("Bilan de l'actif")) +
             Formes::px(20);
    };
    QVERIFY(largeur(police.pointSize()) <= b->width());
    // Either the font kept its full size or one point more would no longer fit, so the size found
    // is the largest possible and not merely one that fits.
    QVERIFY(police.pointSize() == e->TailleCaractères || largeur(police.pointSize() + 1) > b->width());
  }

  // Writes pictures of the screen and its three panels for a person to look at. Each panel is
  // closed before the next opens, as the delete and print panels share a frame.
  void captures() {
    if (qEnvironmentVariable("FOYALIS_CAPTURES").isEmpty()) QSKIP("FOYALIS_CAPTURES is not set");
    écrireBudget();
    EcranBilanBudget *e = ouvrir();
    QVERIFY(capturer(e, "bilanbud.png"));
    cliquerÀGauche(e->Commande1(4));
    QVERIFY(capturer(e, "bilanbud-colonnes.png"));
    cliquerÀGauche(e->Command1(2));
    cliquerÀGauche(e->Commande1(5));
    QVERIFY(capturer(e, "bilanbud-suppression.png"));
    cliquerÀGauche(e->Command1(1));
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(capturer(e, "bilanbud-impression.png"));
    cliquerÀGauche(e->Command1(1));
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after the
// class because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// unit.
QTEST_MAIN(TestEcranBilanBudget)
#include "tst_bilanbud.moc"
