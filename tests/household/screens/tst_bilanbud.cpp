#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/motpasse.h"
#include "household/budget.h"
#include "household/screens/bilanbud.h"
#include "household/screens/budget.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/revenus.h"
#include "support/support.h"

namespace {

EcranBilanBudget *rapport() { return qobject_cast<EcranBilanBudget *>(écranChargé(QStringLiteral("bilanbud"))); }

QString texte(Grille *g, int r, int c) { return versÉcran(g->TextMatrix(r, c)); }

void cliquer(QWidget *w) {
  QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(w->objectName()));
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(4, w->height() / 2));
}

}  // namespace

class TestEcranBilanBudget : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  EcranBilanBudget *ouvrir() {
    fixerAujourdhui(QDate(2026, 3, 15));
    déchargerÉcran(QStringLiteral("bilanbud"));
    auto *e = qobject_cast<EcranBilanBudget *>(chargerÉcran(QStringLiteral("bilanbud")));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e)) return nullptr;
    return e;
  }
  // A budget file with amounts in this year's salaries.
  void écrireBudget() {
    fixerAujourdhui(QDate(2026, 3, 15));
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    PoserMontantRéel(b, DébutRevenusBudget, 5, 1, 1000);
    PoserMontantRéel(b, DébutRevenusBudget, 1, 2, 500);
    PoserMontantPrévu(b, DébutDépensesBudget, 3, 4, 80);
    magasins().BudgetModifié = -1;
    EnregistrerBudget();
    for (QByteArray &x : BlocsRevenus()) x.clear();
    état().SectionChargée = 0;
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransMotsPasse();
    enregistrerÉcransBudget();
  }

  void init() {
    réinitialiserPourTests();
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    EffaceTables();
    état().DateConfirmée = false;
    état().NomFichier = "Maison";
    CréerFichier();
  }
  void cleanup() {
    déchargerÉcran(QStringLiteral("bilanbud"));
    déchargerÉcran(QStringLiteral("budget"));
    déchargerÉcran(QStringLiteral("rapport1"));
    QCoreApplication::processEvents();
    fixerAujourdhui(QDate());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // It reads the budget file again, shows this year and the kind kept.
  void ouverture() {
    écrireBudget();
    paramètres().DernierBilanBudget = 9;
    EcranBilanBudget *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(état().NuméroÉcran, 20);
    QCOMPARE(paramètres().DernierBilan, 20);
    QCOMPARE(état().SectionChargée, 3);
    QVERIFY(e->Option2(1)->isChecked() && e->Option2(3)->isChecked());
    QCOMPARE(e->Label40->text(), QStringLiteral(" Budget des revenus réels pour l'année 2026"));
    Grille *g = e->Grille2;
    QCOMPARE(texte(g, 0, 0), QStringLiteral("Items des revenus (2026)"));
    QCOMPARE(texte(g, 0, 3), QStringLiteral("Janvier"));
    QCOMPARE(texte(g, 1, 1), QStringLiteral("33,3 %"));
    QCOMPARE(texte(g, 5, 2), QStringLiteral("1000,00"));
    QCOMPARE(texte(g, 6, 0), QStringLiteral("Total des revenus réels"));
    QVERIFY(g->CellFontBold(6, 2) && !g->CellFontBold(5, 2));
    QCOMPARE(texte(g, 6, 2), QStringLiteral("1500,00"));
    QCOMPARE(texte(g, 8, 0), QStringLiteral("Total des revenus réels"));
    QCOMPARE(texte(g, 9, 0), QStringLiteral("Total des dépenses prévues"));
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
    cliquer(e->Option2(4));
    QCOMPARE(e->Label40->text(), QStringLiteral(" Budget des revenus prévus  pour l'année 2026"));
    QCOMPARE(paramètres().DernierBilanBudget, 4);
    cliquer(e->Option2(6));
    QCOMPARE(texte(e->Grille2, 0, 0), QStringLiteral("Items des dépenses (2026)"));
    QCOMPARE(texte(e->Grille2, 3, 1), QStringLiteral("100,0 %"));
    cliquer(e->Option2(2));
    QCOMPARE(e->Label40->text(), QStringLiteral(" Budget des dépenses prévues pour l'année 2027"));
    QCOMPARE(texte(e->Grille2, 3, 1), QString());
    e = ouvrir();
    QVERIFY(e->Option2(6)->isChecked() && e->Option2(1)->isChecked());
  }

  // The column panel: the boxes from the setting, none checked gives all, hidden widths.
  void colonnes() {
    paramètres().ColonnesBudget = "0";
    EcranBilanBudget *e = ouvrir();
    cliquer(e->Commande1(4));
    QVERIFY(e->Cadre->isVisible());
    QCOMPARE(paramètres().ColonnesBudget, QByteArray(14, '1'));
    QVERIFY(e->Check1(0)->hasFocus());
    for (int i = 0; i < 14; ++i) QVERIFY(e->Check1(i)->isChecked());
    QTest::keyClick(e->Check1(0), Qt::Key_Return);
    QVERIFY(e->Check1(1)->hasFocus());
    QTest::keyClick(e->Check1(13), Qt::Key_Return);
    QVERIFY(e->Check1(0)->hasFocus());
    cliquer(e->Check1(0));
    cliquer(e->Check1(1));
    cliquer(e->Command1(2));
    QVERIFY(!e->Cadre->isVisible());
    QCOMPARE(paramètres().ColonnesBudget, QByteArray("00111111111111"));
    QCOMPARE(e->Grille2->ColWidth(1), 0);
    QCOMPARE(e->Grille2->ColWidth(2), 0);
    QVERIFY(e->Grille2->ColWidth(3) > 0 && e->Grille2->ColWidth(0) > 0);
    QCOMPARE(e->Grille2->Col(), 3);
    // Every box unchecked: all the columns again.
    cliquer(e->Commande1(4));
    for (int i = 2; i < 14; ++i) cliquer(e->Check1(i));
    cliquer(e->Command1(2));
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
    if (nom != "Maison.BUD") QVERIFY(QFile::rename(dossier->chemin("Maison.BUD"), dossier->chemin(nom)));
    EcranBilanBudget *e = ouvrir();
    QCOMPARE(texte(e->Grille2, 5, 2), QStringLiteral("1000,00"));
    cliquer(e->Commande1(5));
    QVERIFY(e->Frame1->isVisible());
    QCOMPARE(e->Frame1->title(), QStringLiteral("Suppression des budgets"));
    QCOMPARE(e->Label3(0)->text(), QStringLiteral("Désirez-vous détruire TOUS les budgets du fichier\r\n« Maison » ?"));
    QVERIFY(e->Command1(1)->hasFocus());
    // No: the panel closes, the file stays.
    Boites::répondre(vbNo);
    cliquer(e->Command1(0));
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Désirez-vous supprimer tous les budgets du fichier\r\n« Maison » ?"));
    QCOMPARE(Boites::vues().last().boutons & vbDefaultButton2, int(vbDefaultButton2));
    QVERIFY(!e->Frame1->isVisible());
    QVERIFY(QFileInfo::exists(dossier->chemin(nom)));
    // Yes: gone, and the report closes.
    cliquer(e->Commande1(5));
    Boites::répondre(vbYes);
    cliquer(e->Command1(0));
    QCoreApplication::processEvents();
    QVERIFY(!rapport());
    QVERIFY(!QFileInfo::exists(dossier->chemin(nom)));
    QCOMPARE(état().SectionChargée, -1);
    QCOMPARE(état().NuméroÉcran, 0);
    e = ouvrir();
    QCOMPARE(texte(e->Grille2, 5, 0), QStringLiteral("Salaires"));
    QCOMPARE(texte(e->Grille2, 5, 2), QString());
    for (int k = 0; k < 3; ++k) QCOMPARE(AnnéeBloc(BlocsRevenus()[k]), QByteArray::number(2025 + k));
  }

  // A budget file that cannot be removed: said in French, the report stays.
  void suppressionRefusee() {
    if (geteuid() == 0) QSKIP("a read-only folder does not stop root");
    écrireBudget();
    EcranBilanBudget *e = ouvrir();
    QFile::setPermissions(dossier->chemin(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    cliquer(e->Commande1(5));
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    cliquer(e->Command1(0));
    QFile::setPermissions(dossier->chemin(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(rapport());
    QVERIFY(Boites::vues().last().texte.startsWith(QStringLiteral("Impossible de supprimer")));
    QVERIFY(QFileInfo::exists(dossier->chemin("Maison.BUD")));
    QCOMPARE(état().SectionChargée, 3);
  }

  // "Gérer le budget" and the editor's "Bilan des budgets" lead to each other; "Bilan de l'actif".
  void passages() {
    EcranBilanBudget *e = ouvrir();
    cliquer(e->Commande1(3));
    QCoreApplication::processEvents();
    QVERIFY(!rapport());
    auto *b = qobject_cast<EcranBudget *>(écranChargé(QStringLiteral("budget")));
    QVERIFY(b);
    QCOMPARE(état().NuméroÉcran, 19);
    b->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(b));
    cliquer(b->Commande1(2));
    QCoreApplication::processEvents();
    QVERIFY(rapport());
    e = rapport();
    e->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e));
    cliquer(e->Commande1(2));
    QCoreApplication::processEvents();
    QVERIFY(écranChargé(QStringLiteral("rapport1")));
    QCOMPARE(état().NuméroÉcran, 3);
  }

  void captures() {
    if (qEnvironmentVariable("FOYALIS_CAPTURES").isEmpty()) QSKIP("FOYALIS_CAPTURES is not set");
    écrireBudget();
    EcranBilanBudget *e = ouvrir();
    QVERIFY(capturer(e, "bilanbud.png"));
    cliquer(e->Commande1(4));
    QVERIFY(capturer(e, "bilanbud-colonnes.png"));
    cliquer(e->Command1(2));
    cliquer(e->Commande1(5));
    QVERIFY(capturer(e, "bilanbud-suppression.png"));
    cliquer(e->Command1(1));
  }
};

QTEST_MAIN(TestEcranBilanBudget)
#include "tst_bilanbud.moc"
