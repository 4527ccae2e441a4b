// The asset report left or changed while a current price is being typed:
// every command and every way out keeps the typed price in the data file.
// Driven through the shown main window.
#include <QApplication>
#include <QMenuBar>
#include <QtTest>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/screens/feuille1.h"
#include "reports/screens/bilanven.h"
#include "reports/screens/ractif.h"
#include "reports/screens/rapport1.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"
#include "portfolio/fichierportefeuille.h"

namespace {

// The code of the only account in the prepared list. It has to match the Chr(161) that init() puts
// in front of the account name, since record keys start with it.
const char Atlas = char(161);

void cliquerCellule(Grille *g, int r, int c) {
  // The cell rectangle is in the grid's coordinates while the click goes to the viewport, hence
  // the subtraction of the viewport's position below.
  const QRect rc = g->rectangleCellule(r, c);
  QVERIFY(!rc.isNull());
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rc.center() - g->viewport()->pos());
}

int rangée(Grille *g, const QString &titre) {
  // Row 0 is skipped as the heading. The result is -1 when no row has this title, so callers check
  // for a value above 0.
  for (int r = 1; r < g->Rows(); ++r)
    if (versÉcran(g->TextMatrix(r, 0)) == titre) return r;
  return -1;
}

}  // namespace

class TestRapport1Sortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  // References into the test window helper, so they show its current values. They must stay
  // declared after essai, which has to exist before they are bound.
  FenetrePrincipale *&fenêtre = essai.f;
  int &quitter = essai.quitter;

  // The current price of the share on disk.
  double coursSurDisque() {
    const QList<QByteArray> lignes = lireMagasin(essai.données("Maison.ACH")).split('\n');
    for (int i = 3; i < lignes.size(); i += 2)
      if (lignes[i].startsWith(FaireClé(Atlas, CodeType(0), "Acier"))) return LireNombre(Champ(lignes[i], Champs::Cours));
    return -1;
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransAchat();
    enregistrerÉcransRapportActif();
    enregistrerÉcranBilanRevenus();
    enregistrerÉcranDiagrammesActif();
    essai.installer();
    essai.montrer(QSize(1280, 1000));
  }
  void cleanupTestCase() { essai.fermer(); }
  void init() {
    réinitialiserPourTests();
    essai.préparer(QDate(2026, 5, 5));
    // With a decimal comma, the typed "12,5" means twelve and a half.
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
    EffaceTables();
    état().DateConfirmée = false;
    état().NomFichier = "Maison";
    CréerFichier();
    Portefeuille &p = portefeuille();
    p.ListeComptes = Chr(161) + LSet("Atlas", 30);
    QByteArray f = NouvelleFiche(FaireClé(Atlas, CodeType(0), "Acier"));
    ÉcrireChamp(f, Champs::Coût, "1000");
    ÉcrireChamp(f, Champs::Quantité, "10");
    ÉcrireChamp(f, Champs::Cours, "100");
    ÉcrireChamp(f, Champs::Règlement, QByteArray::number(JourDuJour() - 200));
    // The record is placed directly in the portfolio, so the title count and the modified flag are
    // set by hand before the save.
    p.Placements[0] = f;
    état().NbTitres = 1;
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    // Once saved, the portfolio is emptied in memory, which leaves the data file as the holder of
    // the share and its starting price of 100.
    ViderPortefeuille(p);
    état().SectionChargée = 0;
    imprimante().activerCapture(true);
    imprimante().documentsCapturés().clear();
  }
  void cleanup() {
    FermerÉcrans(0);
    QCoreApplication::processEvents();
    imprimante().activerCapture(false);
    fixerAujourdhui(QDate());
    // An answer prepared for a message box that never appeared fails the test.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  // Rows: the command run while the price editor holds "12,5" (no Enter).
  void sortie_data() {
    QTest::addColumn<QString>("commande");
    QTest::newRow("Entrée") << "entrée";
    QTest::newRow("Fermer") << "fermer";
    QTest::newRow("Imprimer, Annuler") << "imprimer";
    QTest::newRow("Acheter ou modifier") << "acheter";
    QTest::newRow("Bilan des revenus") << "revenus";
    QTest::newRow("Diagrammes") << "diagrammes";
    QTest::newRow("Bilan abrégé") << "abrégé";
    QTest::newRow("Regrouper les titres par type") << "type";
    QTest::newRow("clic sur une autre case") << "case";
    QTest::newRow("clic sur le fond") << "fond";
    QTest::newRow("menu vers un autre écran") << "menu";
    QTest::newRow("Quitter le logiciel") << "quitter";
  }
  void sortie() {
    QFETCH(QString, commande);
    QVERIFY(choisirMenu(fenêtre->rapport, 0));
    auto *e = qobject_cast<EcranRapport1 *>(écranChargé(QStringLiteral("rapport1")));
    QVERIFY(e);
    const int acier = rangée(e->Grille2, QStringLiteral("Acier"));
    QVERIFY(acier > 0);
    // Column 6 holds the current price; clicking it opens the editor Texte2 over the row.
    cliquerCellule(e->Grille2, acier, 6);
    ATTENDRE(e->Texte2->isVisible() && e->Texte2->hasFocus());
    QTest::keyClicks(e->Texte2, "12,5");

    // Only this command confirms the price. All the others start with the editor open and the text
    // still pending.
    if (commande == "entrée") {
      QTest::keyClick(e->Texte2, Qt::Key_Return);
    } else if (commande == "fermer") {
      cliquerÀGauche(e->Commande1(0));
    } else if (commande == "imprimer") {
      cliquerÀGauche(e->Commande1(1));
      // Printing first shows a panel of choices; its second button cancels, so the report stays on
      // screen.
      QVERIFY(e->Frame1->isVisible());
      cliquerÀGauche(e->Command1(1));
    } else if (commande == "acheter") {
      cliquerÀGauche(e->Commande1(3));
      ATTENDRE(écranChargé(QStringLiteral("Feuille1")));
    } else if (commande == "revenus") {
      cliquerÀGauche(e->Commande1(4));
      ATTENDRE(écranChargé(QStringLiteral("bilanven")));
    } else if (commande == "diagrammes") {
      cliquerÀGauche(e->Commande1(10));
      ATTENDRE(écranChargé(QStringLiteral("ractif")));
    } else if (commande == "abrégé") {
      cliquerÀGauche(e->Commande1(7));
      // The new report has the same name as the old one, so the pointer must differ too; the name
      // alone would match at once.
      ATTENDRE(écranChargé(QStringLiteral("rapport1")) && écranChargé(QStringLiteral("rapport1")) != e);
    } else if (commande == "type") {
      cliquerÀGauche(e->Commande1(9));
      ATTENDRE(écranChargé(QStringLiteral("rapport1")) && écranChargé(QStringLiteral("rapport1")) != e);
    } else if (commande == "case") {
      cliquerCellule(e->Grille2, 1, 1);
    } else if (commande == "fond") {
      // Five pixels in from the bottom right corner, to hit the form itself and not one of its
      // controls.
      QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 5, e->height() - 5));
    } else if (commande == "menu") {
      QVERIFY(choisirMenu(fenêtre->Opération, 0));
      QVERIFY(écranChargé(QStringLiteral("Feuille1")));
    } else if (commande == "quitter") {
      QVERIFY(choisirMenu(fenêtre->fichier, 25));
      QCOMPARE(quitter, 1);
    }
    QCoreApplication::processEvents();
    // On screen, while a report shows: the price typed.
    if (auto *r = qobject_cast<EcranRapport1 *>(écranChargé(QStringLiteral("rapport1")))) {
      // The abridged report shows no investment row.
      if (const int a = rangée(r->Grille2, QStringLiteral("Acier")); commande != "abrégé") {
        QVERIFY(a > 0);
        // The price may still be in an open editor on this row or already in the cell. An editor
        // opened on another row does not count.
        const bool ouvert = r->Texte2->isVisible() && r->LigneÉditée == a;
        QCOMPARE(LireNombre((ouvert ? depuisÉcran(r->Texte2->text()) : r->Grille2->TextMatrix(a, 6)).replace(',', '.')),
                 12.5);
      }
      // The data file is written by the next save at the latest.
      if (commande != "quitter") QVERIFY(choisirMenu(fenêtre->fichier, 25));
    }
    QCOMPARE(coursSurDisque(), 12.5);
  }
};

QTEST_MAIN(TestRapport1Sortie)
#include "tst_rapport1_sortie.moc"
