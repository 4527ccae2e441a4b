// Every command that leaves or changes the budget on show (another year,
// operation or month, a panel, a report, the data-file chooser, the main
// window's ways out), after a cell typed and not committed: the cell is kept.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fond.h"
#include "core/screens/motpasse.h"
#include "household/budget.h"
#include "household/screens/budget.h"
#include "household/screens/choixfichier.h"
#include "household/screens/inventaire.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/listestriees.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "sorties.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// The last block of that year in the text of a .BUD file.
QByteArray blocDe(const QByteArray &texte, const QByteArray &année) {
  // Each match overwrites the previous one, so the last line of that year wins. A year absent from
  // the text leaves this empty, which sorties() checks with isEmpty().
  QByteArray trouvé;
  for (const QByteArray &l : texte.split('\n')) {
    // Splitting on '\n' leaves the '\r' of a CRLF ending on the line; it is dropped so that it
    // does not count as part of the block.
    const QByteArray ligne = l.endsWith('\r') ? l.chopped(1) : l;
    if (ligne.left(4) == année) trouvé = ligne;
  }
  return trouvé;
}

// The revenue slot named nom, 0 when none.
int caseDe(const QByteArray &bloc, const QByteArray &nom) {
  // Slots are numbered from 1 to NbItemsBudget, which leaves 0 free to mean "no such item". The
  // first match wins.
  for (int s = 1; s <= NbItemsBudget; ++s)
    if (NomItem(bloc, DébutRevenusBudget, s) == nom) return s;
  return 0;
}

// PrevuDuMois runs with DernierModeBudget at 5, the two others at 3.
enum Saisie { AjoutReel, PrevuDuMois, NouvelItem };
// From AutreAnnee to ChoixFichier_ the budget screen stays loaded and sorties() closes it
// afterwards; the other commands leave the screen themselves.
enum Commande {
  Fermer, BilanActif, BilanBudgets, AutreAnnee, AutreOperation, MoisSuivant, Recreer, Deplacer, Repeter, AutreCellule,
  ChoixFichier_, Menu, Accueil, Quitter, FermerFenetre
};

}  // namespace

// Runs each kind of edit against each way out, with a new "Maison" data file per row, and judges
// the result from the .BUD file on disk rather than from the screen or memory.
class TestSortiesBudget : public QObject {
  Q_OBJECT
  FenetreEssai fenêtre;

  // Row and column are grid indexes. A failed check in here returns from this helper only, not
  // from the test that called it.
  void cliquerCellule(EcranBudget *e, int r, int c) {
    Grille *g = e->Grille2;
    const QRect rc = g->rectangleCellule(r, c);
    QVERIFY2(!rc.isEmpty() && g->viewport()->geometry().contains(rc.center()), "cell not shown");
    // The delay is one millisecond longer than the double-click interval, so that a second cell
    // clicked soon after a first one counts as a new single click and not as a double click.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center(),
                      QApplication::doubleClickInterval() + 1);
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransMotsPasse();
    enregistrerÉcransBudget();
    enregistrerÉcransInventaire();
    fenêtre.installer();
  }
  void init() {
    // The reset comes before the settings below, which would otherwise be lost. The fixed date, 15
    // March 2026, is what makes month 3 of block "2026" the one to check.
    réinitialiserPourTests();
    fenêtre.préparer(QDate(2026, 3, 15));
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    EffaceTables();
    état().DateConfirmée = false;
    // The name is set before CréerFichier(), which creates the data file under it, and it stays
    // set so that the budget opens straight on its grid.
    état().NomFichier = "Maison";
    CréerFichier();
    fenêtre.montrer(QSize(1100, 860));
  }
  void cleanup() {
    fenêtre.fermer();
    fixerAujourdhui(QDate());
    // An answer still queued means that a message box the test expected did not appear.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  void sorties_data() {
    QTest::addColumn<int>("saisie");
    QTest::addColumn<int>("commande");
    const QList<QPair<Saisie, const char *>> saisies = {
        {AjoutReel, "ajout au reel"}, {PrevuDuMois, "prevu du mois"}, {NouvelItem, "nouvel item"}};
    const QList<QPair<Commande, const char *>> commandes = {
        {Fermer, "Fermer"}, {BilanActif, "Bilan de l'actif"}, {BilanBudgets, "Bilan des budgets"},
        {AutreAnnee, "autre annee"}, {AutreOperation, "autre operation"}, {MoisSuivant, "mois suivant"},
        {Recreer, "panneau Recreer"}, {Deplacer, "panneau Deplacer"}, {Repeter, "panneau Repeter"},
        {AutreCellule, "autre cellule"}, {ChoixFichier_, "choix du fichier"}, {Menu, "menu vers l'inventaire"},
        {Accueil, "fond vers l'accueil"}, {Quitter, "Quitter le logiciel"},
        {FermerFenetre, "fermeture de la fenetre"}};
    for (const auto &[s, ns] : saisies)
      for (const auto &[c, nc] : commandes) {
        QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(QString::fromUtf8(ns), QString::fromUtf8(nc))))
            << int(s) << int(c);
      }
  }
  void sorties() {
    QFETCH(int, saisie);
    QFETCH(int, commande);
    // The mode is read when the screen opens, so it is set before the menu item is chosen.
    paramètres().DernierModeBudget = saisie == PrevuDuMois ? 5 : 3;
    QVERIFY(choisirMenu(fenêtre.f->Opération, 9));
    auto *e = qobject_cast<EcranBudget *>(écranChargé(QStringLiteral("budget")));
    QVERIFY(e);
    ATTENDRE(e->Grille2->isVisible());
    const int items = e->NbLignes;
    // AutreCellule clicks row 2, so two items are needed at least.
    QVERIFY(items >= 2);
    // Read now, because the screen may be gone by the time the file is checked.
    const QByteArray premier = e->Grille2->TextMatrix(1, 1);

    // The edit, typed into the cell editor and not committed.
    if (saisie == NouvelItem) {
      // The row just after the last item takes a new name: with 5 items, row 6.
      cliquerCellule(e, items + 1, 1);
      ATTENDRE(e->Texte2->hasFocus());
      frapper(e->Texte2, QStringLiteral("Chauffage"));
    } else {
      cliquerCellule(e, 1, 2);
      ATTENDRE(e->Texte2->hasFocus());
      frapper(e->Texte2, QStringLiteral("7"));
    }

    bool resteOuvert = false;
    switch (commande) {
      case Fermer: cliquerÀGauche(e->Commande1(0)); break;
      case BilanActif: cliquerÀGauche(e->Commande1(1)); break;
      case BilanBudgets: cliquerÀGauche(e->Commande1(2)); break;
      case AutreAnnee: cliquerÀGauche(e->Option1(2)); resteOuvert = true; break;
      // Picks the operation the row did not start in: option 3 when the mode was 5, option 5 when
      // it was 3.
      case AutreOperation: cliquerÀGauche(e->Option1(saisie == PrevuDuMois ? 3 : 5)); resteOuvert = true; break;
      case MoisSuivant: cliquerÀGauche(e->Commande1(16)); resteOuvert = true; break;
      case Recreer: cliquerÀGauche(e->Commande1(7)); resteOuvert = true; break;
      case Deplacer: cliquerÀGauche(e->Commande1(13)); resteOuvert = true; break;
      case Repeter: cliquerÀGauche(e->Commande1(19)); resteOuvert = true; break;
      case AutreCellule: cliquerCellule(e, 2, 1); resteOuvert = true; break;
      case ChoixFichier_: cliquerÀGauche(e->choix()->ListeModifiable1); resteOuvert = true; break;
      case Menu: QVERIFY(sorties::sortir(fenêtre, sorties::Menu, 7)); break;
      case Accueil: QVERIFY(sorties::sortir(fenêtre, sorties::Accueil, 0)); break;
      case Quitter: QVERIFY(sorties::sortir(fenêtre, sorties::Quitter, 0)); break;
      case FermerFenetre: QVERIFY(sorties::sortir(fenêtre, sorties::FermerFenetre, 0)); break;
    }
    QCoreApplication::processEvents();
    if (resteOuvert) {
      // Compares the pointers: the screen must be the same instance, not one closed and loaded
      // again.
      QCOMPARE(écranChargé(QStringLiteral("budget")), e);
      // A panel's own close, then "Fermer" saves.
      if (e->Frame2->isVisible()) cliquerÀGauche(e->Command2(1));
      if (e->Cadre->isVisible()) cliquerÀGauche(e->Command1(2));
      if (e->Frame3->isVisible()) cliquerÀGauche(e->Command3(1));
      cliquerÀGauche(e->Commande1(0));
    }
    if (commande != Quitter && commande != FermerFenetre)
      ATTENDRE(!écranChargé(QStringLiteral("budget")));

    const QByteArray bloc = blocDe(lireMagasin(fenêtre.données("Maison.BUD")), "2026");
    QVERIFY(!bloc.isEmpty());
    if (saisie == NouvelItem) {
      const int s = caseDe(bloc, "Chauffage");
      QVERIFY2(s > 0, "the new item was lost");
      QCOMPARE(SansMontants(bloc, DébutRevenusBudget, s), true);
      return;
    }
    // The edit went into row 1, so its amount must be found under the name that row showed.
    const int s = caseDe(bloc, premier);
    QVERIFY(s > 0);
    for (int m = 1; m <= 12; ++m) {
      // For the row "ajout au reel", the real amount is 7.0 in month 3 and 0.0 in the eleven
      // others, while the planned amounts stay at 0.0 throughout; "prevu du mois" is the reverse.
      QCOMPARE(MontantRéel(bloc, DébutRevenusBudget, s, m), saisie == AjoutReel && m == 3 ? 7.0 : 0.0);
      QCOMPARE(MontantPrévu(bloc, DébutRevenusBudget, s, m), saisie == PrevuDuMois && m == 3 ? 7.0 : 0.0);
    }
    // Nothing landed in another item.
    for (int autre = 1; autre <= NbItemsBudget; ++autre)
      if (autre != s) QVERIFY(SansMontants(bloc, DébutRevenusBudget, autre));
  }
};

QTEST_MAIN(TestSortiesBudget)
#include "tst_budget_sortie.moc"
