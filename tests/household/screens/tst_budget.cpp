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
#include "support/support.h"

namespace {

EcranBudget *écran() { return qobject_cast<EcranBudget *>(écranChargé(QStringLiteral("budget"))); }

QString texte(Grille *g, int r, int c) { return versÉcran(g->TextMatrix(r, c)); }

void cliquer(QWidget *w) {
  QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(w->objectName()));
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(4, w->height() / 2));
}

}  // namespace

class TestEcranBudget : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  EcranBudget *ouvrir(const QDate &jour = QDate(2026, 3, 15)) {
    fixerAujourdhui(jour);
    déchargerÉcran(QStringLiteral("budget"));
    auto *e = qobject_cast<EcranBudget *>(chargerÉcran(QStringLiteral("budget")));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e)) return nullptr;
    return e;
  }
  void choisir(EcranBudget *e, int opération) { cliquer(e->Option1(opération)); }
  void cliquerCellule(EcranBudget *e, int r, int c) {
    Grille *g = e->Grille2;
    const QRect rc = g->rectangleCellule(r, c);
    QVERIFY2(!rc.isEmpty(), "cell not shown");
    // Far enough from the last click to be no double click.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center(), QApplication::doubleClickInterval() + 1);
  }
  void tournerMolette(EcranBudget *e, int delta) {
    Grille *g = e->Grille2;
    const QPoint p(40, 80);
    QWheelEvent w(p, g->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    static ulong moment = 1000;
    w.setTimestamp(moment += 50);  // each notch its own event
    QApplication::sendEvent(g->viewport(), &w);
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
    déchargerÉcran(QStringLiteral("budget"));
    déchargerÉcran(QStringLiteral("rapport1"));
    QCoreApplication::processEvents();
    fixerAujourdhui(QDate());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // A new data file in each operation: headers, hidden columns, month buttons.
  void operations_data() {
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
    QCOMPARE(e->NbLignes, operation > 5 ? 32 : 5);
    QCOMPARE(texte(g, 0, 2), entete2);
    QCOMPARE(texte(g, 0, 1), (operation > 5 ? QStringLiteral("Items des dépenses") : QStringLiteral("Items des revenus")) +
                                 "\r\npour l'année 2026");
    for (int c = 1; c <= 6; ++c) QCOMPARE(g->ColWidth(c) == 0, cachees.contains(c));
    for (int r = 1; r <= e->NbLignes; ++r)
      for (int c = 2; c <= 6; ++c) QVERIFY(g->TextMatrix(r, c).isEmpty());  // every amount blank
    for (int r = 1; r <= 3; ++r)
      for (int c = 2; c <= 4; ++c) QVERIFY(e->grille3->TextMatrix(r, c).isEmpty());  // totals blank
    const QString période = OpérationAnnuelle(operation) ? QStringLiteral("(Janv. à Déc.)")
                                                         : "(Janv. à " + versÉcran(AbrégéMois(mois)) + ")";
    QCOMPARE(texte(e->grille3, 0, 2), "La réalité\r\n" + période);
    for (int i = 14; i <= 17; ++i) {
      QCOMPARE(e->Commande1(i)->isVisible(), boutons != 0);
      if (!boutons) continue;
      const bool éteint = (boutons == 1 && i <= 15) || (boutons == 2 && i >= 16);
      QCOMPARE(e->Commande1(i)->isEnabled(), !éteint);
    }
    // The operation is kept for the next opening.
    QCOMPARE(paramètres().DernierModeBudget, operation);
    e = ouvrir(QDate(2026, mois, 10));
    QVERIFY(e->Option1(operation)->isChecked());
    QCOMPARE(e->Opération, operation);
  }

  // Year-to-date columns in March, an unnamed slot counted, zeros shown empty.
  void cumuls() {
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    QCOMPARE(AnnéeBloc(b), QByteArray("2026"));
    const int R = DébutRevenusBudget;
    for (int m = 1; m <= 12; ++m) {
      PoserMontantRéel(b, R, 5, m, 1000);   // "Salaires"
      PoserMontantPrévu(b, R, 5, m, 1000);  // a difference of zero
    }
    PoserMontantRéel(b, R, 1, 2, 12.5);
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
    QCOMPARE(texte(e->grille3, 1, 2), QStringLiteral("3019,50"));  // the unnamed slot counts
    QCOMPARE(texte(e->grille3, 1, 3), QStringLiteral("3000,00"));
    QCOMPARE(texte(e->grille3, 2, 2), QStringLiteral("40,00"));
    QCOMPARE(texte(e->grille3, 3, 2), QStringLiteral("2979,50"));
    QCOMPARE(texte(e->grille3, 3, 4), QString());
    // The whole year in operation 4; back to 3, today's month again.
    choisir(e, 4);
    QCOMPARE(e->MoisAffiché, 0);
    QCOMPARE(texte(g, 5, 2), QStringLiteral("12 000,00"));
    QCOMPARE(texte(e->grille3, 1, 2), QStringLiteral("12 019,50"));
    choisir(e, 3);
    QCOMPARE(e->MoisAffiché, 3);
    // Next month: April sums four months.
    cliquer(e->Commande1(16));
    QCOMPARE(e->MoisAffiché, 4);
    QCOMPARE(texte(g, 5, 4), QStringLiteral("4000,00"));
    QCOMPARE(texte(g, 0, 2), QStringLiteral("Ajout\r\n(Avril 2026)"));
    cliquer(e->Commande1(17));
    QCOMPARE(e->MoisAffiché, 12);
    QVERIFY(!e->Commande1(16)->isEnabled());
    cliquer(e->Commande1(14));
    QCOMPARE(e->MoisAffiché, 1);
    // Another year.
    cliquer(e->Option1(2));
    QCOMPARE(texte(g, 0, 1), QStringLiteral("Items des revenus\r\npour l'année 2027"));
    QCOMPARE(texte(g, 5, 4), QString());
  }

  // The month balloon names the month a button leads to.
  void bulleDuMois() {
    paramètres().DernierModeBudget = 6;
    EcranBudget *e = ouvrir();
    QTest::mouseMove(e->Commande1(15), QPoint(5, 5));
    QTRY_VERIFY(e->Image1Mois->isVisible());
    QCOMPARE(e->Etiquette2Mois->text(), QStringLiteral("Février"));
    QTest::mouseMove(e->Commande1(17), QPoint(5, 5));
    QTRY_COMPARE(e->Etiquette2Mois->text(), QStringLiteral("Décembre"));
    QTest::mouseMove(e->Grille2, QPoint(50, 50));
    QTRY_VERIFY(!e->Image1Mois->isVisible());
  }

  // The wheel moves the grid's top row one row a notch.
  void molette() {
    paramètres().DernierModeBudget = 7;
    EcranBudget *e = ouvrir();
    Grille *g = e->Grille2;
    QCOMPARE(g->TopRow(), 1);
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
    QTRY_COMPARE(MoletteActive, qint16(0));
    QApplication::sendEvent(g->viewport(), &bas);
    QCOMPARE(g->TopRow(), 1);
  }

  // "Bilan de l'actif" saves the budget, closes the screen and opens the report.
  void bilanDeLActif() {
    EcranBudget *e = ouvrir();
    PoserMontantRéel(BlocsRevenus()[1], DébutRevenusBudget, 1, 3, 5);
    magasins().BudgetModifié = -1;
    état().TransfertTitre = "x";
    cliquer(e->Commande1(1));
    QCoreApplication::processEvents();
    QVERIFY(!écran());
    QVERIFY(écranChargé(QStringLiteral("rapport1")));
    QCOMPARE(état().NuméroÉcran, 3);
    QCOMPARE(paramètres().DernierBilan, 3);
    QVERIFY(état().TransfertTitre.isEmpty());
    QCOMPARE(état().SectionChargée, 1);  // the report loaded the portfolio
    QVERIFY(QFileInfo::exists(dossier->chemin("Maison.BUD")));
  }

  // "Fermer" saves; no data file opens the chooser.
  void fermerEtSansFichier() {
    EcranBudget *e = ouvrir();
    PoserMontantRéel(BlocsRevenus()[1], DébutRevenusBudget, 1, 3, 5);
    magasins().BudgetModifié = -1;
    cliquer(e->Commande1(0));
    QCoreApplication::processEvents();
    QVERIFY(!écran());
    QCOMPARE(état().NuméroÉcran, 0);
    QVERIFY(QFileInfo::exists(dossier->chemin("Maison.BUD")));

    état().NomFichier.clear();
    e = ouvrir();
    QVERIFY(e);
    QVERIFY(!e->Grille2->isVisible());
    QVERIFY(!e->Frame1(1)->isVisible());
    QTRY_VERIFY(e->choix()->bouton(8)->isVisible());
    QCOMPARE(e->choix()->noms(), QStringList{"Maison"});
  }

  // Typing into the grid through the cell editor.
  void editionDesCellules() {
    LireBudget();
    PoserMontantRéel(BlocsRevenus()[1], DébutRevenusBudget, 5, 1, 50);  // "Salaires" in January
    paramètres().DernierModeBudget = 3;
    EcranBudget *e = ouvrir(QDate(2026, 1, 10));
    QLineEdit *t = e->Texte2;
    QVERIFY(t->isVisible());  // laid on the first row
    cliquerCellule(e, 5, 2);
    QVERIFY(t->isVisible() && t->hasFocus());
    QCOMPARE(e->LigneÉditée, 5);
    QCOMPARE(e->Grille2->CellBackColor(5, 3), QColor(255, 255, 0));
    frapper(t, "10a0");  // the letter is refused
    QCOMPARE(t->text(), QStringLiteral("100"));
    QTest::keyClick(t, Qt::Key_Return);
    QCOMPARE(texte(e->Grille2, 5, 3), QStringLiteral("150,00"));
    QCOMPARE(texte(e->Grille2, 5, 2), QString());
    QCOMPARE(texte(e->Grille2, 5, 4), QStringLiteral("150,00"));
    QCOMPARE(MontantRéel(BlocsRevenus()[1], DébutRevenusBudget, 5, 1), 150.0);
    QCOMPARE(e->LigneÉditée, 6);  // Enter moves down: the first free row's name
    QCOMPARE(e->ColonneÉditée, 1);
    QVERIFY(t->isVisible());

    // A click far below the items opens the name of the first free row.
    cliquerCellule(e, 20, 2);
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
      QCOMPARE(Boites::vues().last().boutons & vbDefaultButton2, int(vbDefaultButton2));
      QCOMPARE(texte(e->Grille2, 3, 1), réponse == vbYes ? QStringLiteral("Revenus de placements")
                                                         : QStringLiteral("Rentes de l'état"));
    }
    QCOMPARE(e->NbLignes, 5);
  }

  // A new item takes the first free letter and its place at the next refill.
  void lettreDuNouvelItem() {
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    RecréerAnnéeBudget(b, ItemsRecréés::Aucun);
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

  // Enter on row 50 leaves the editor and the grid's cursor on row 50.
  void derniereRangee() {
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    for (int s = 1; s <= 50; ++s)
      MidSet(b, DébutItem(DébutRevenusBudget, s), LettreDePlace(s - 1) + ("Item " + QByteArray::number(s)));
    paramètres().DernierModeBudget = 4;
    EcranBudget *e = ouvrir();
    for (int i = 0; i < 45; ++i) tournerMolette(e, -120);
    cliquerCellule(e, 50, 2);
    QCOMPARE(e->LigneÉditée, 50);
    frapper(e->Texte2, "1200");
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QVERIFY(!e->Texte2->isVisible());
    QCOMPARE(e->Grille2->Row(), 50);
    QCOMPARE(e->Grille2->Col(), 2);
    QCOMPARE(MontantPrévu(b, DébutRevenusBudget, 50, 12), 100.0);
    QCOMPARE(texte(e->Grille2, 50, 2), QStringLiteral("1200,00"));
  }

  // Whatever leaves the cell commits what was typed.
  void commitEnQuittant_data() {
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
    paramètres().DernierModeBudget = 5;
    EcranBudget *e = ouvrir();
    cliquerCellule(e, 1, 2);
    frapper(e->Texte2, "7");
    switch (facon) {
      case 0: cliquerCellule(e, 4, 1); break;
      case 1: cliquer(e->Option1(8)); break;
      case 2: cliquer(e->Commande1(16)); break;
      case 3: tournerMolette(e, -120); break;
      case 4: cliquer(e->choix()->ListeModifiable1); break;
      case 5: EnregistrerTout(); break;
      case 6: QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(e->width() - 5, e->height() - 5)); break;
    }
    QCOMPARE(MontantPrévu(BlocsRevenus()[1], DébutRevenusBudget, 1, 3), 7.0);
    QVERIFY(!e->Texte2->isVisible() || facon == 0 || facon == 2);
    if (facon >= 4 && facon <= 5) {
      QByteArray écrit;
      LireFichierCompressé(écrit, dossier->chemin("Maison.BUD"));
      QVERIFY(écrit.contains(BlocsRevenus()[1]));
    }
  }

  // Grabs of the editor at two scales, when FOYALIS_CAPTURES names a folder.
  void captures() {
    if (qEnvironmentVariable("FOYALIS_CAPTURES").isEmpty()) QSKIP("FOYALIS_CAPTURES is not set");
    LireBudget();
    QByteArray &b = BlocsRevenus()[1];
    for (int m = 1; m <= 12; ++m) PoserMontantRéel(b, DébutRevenusBudget, 5, m, 2450.75);
    PoserMontantPrévu(b, DébutRevenusBudget, 5, 3, 2400);
    PoserMontantRéel(b, DébutDépensesBudget, 22, 3, 1150);
    for (double f : {1.0, 1.6}) {
      Formes::définirFacteurÉcran(f);
      const QString s = f == 1.0 ? "1" : "1.6";
      paramètres().DernierModeBudget = 3;
      EcranBudget *e = ouvrir();
      QVERIFY(capturer(e, "budget-3-" + s + ".png"));
      choisir(e, 4);
      QVERIFY(capturer(e, "budget-4-" + s + ".png"));
      const QByteArray nom = état().NomFichier;
      cliquer(e->choix()->ListeModifiable1);
      QTRY_VERIFY(e->choix()->bouton(8)->isVisible());
      QVERIFY(capturer(e, "budget-choix-" + s + ".png"));
      QCOMPARE(état().NomFichier, nom);
    }
    Formes::définirFacteurÉcran(1);
  }
};

QTEST_MAIN(TestEcranBudget)
#include "tst_budget.moc"
