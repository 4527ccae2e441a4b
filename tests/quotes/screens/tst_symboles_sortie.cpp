// The symbol list left or changed while a cell is being typed: every
// command keeps what was typed, or drops it after a question answered Yes.
// Each row ends by the File menu's quit item and reads Symboles.foy back.
#include <QApplication>
#include <QMenuBar>
#include <QtTest>

#include "core/conteneur.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/screens/feuille1.h"
#include "quotes/screens/symboles.h"
#include "quotes/symboles.h"
#include "support/controles.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// The click opens the cell's editor, so callers can type into Texte2 once this returns. A failed
// check here leaves only this helper: the row is marked failed, but the caller goes on.
void cliquerCase(EcranSymboles *e, int r, int c) {
  const QRect rc = e->Grille1->rectangleCellule(r, c);
  QVERIFY(!rc.isEmpty());
  QTest::mouseClick(e->Grille1->viewport(), Qt::LeftButton, {}, rc.center());
  ATTENDRE(e->Texte2->isVisible() && e->Texte2->hasFocus());
}

}  // namespace

// Each data row starts from a fresh two-record file, types into one cell without leaving it, runs
// one command, then quits and compares the file with the expected list. The window is shared by
// the rows, so init and cleanup must bring the state back between them.
class TestSymbolesSortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  // A reference to the pointer itself, so it follows essai.f when the window is set later. It must
  // stay declared after essai, which it binds to.
  FenetrePrincipale *&fenêtre = essai.f;
  int &quitter = essai.quitter;

  // Gives one "title|symbol" string per record, in file order; a record without a symbol ends with
  // the bar, as in "Gamma|". Nothing is sorted here, so the comparison in sortie also checks the
  // order of the saved records.
  QStringList surDisque() {
    QByteArray t;
    LireFichierCompressé(t, essai.données("Symboles.foy"));
    QStringList l;
    for (const RangéeSymbole &r : RangéesSymboles(t)) l << versÉcran(r.titre + '|' + r.symbole);
    return l;
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransSymboles();
    enregistrerÉcransAchat();
    essai.installer();
    essai.montrer(QSize(1280, 1000));
  }
  void cleanupTestCase() { essai.fermer(); }
  void init() {
    réinitialiserPourTests();
    essai.préparer(QDate(2026, 6, 15));
    état().DateConfirmée = false;
    QByteArray t = FicheSymbole("Acme", "ACM") + FicheSymbole("Beta", "BET");
    // The file has to be written before LireSymboles, so that the list in memory starts with the
    // same two records as the disk.
    QVERIFY(EcrireFichierCompressé(t, essai.données("Symboles.foy"), essai.données()) == RésultatÉcriture::Écrit);
    LireSymboles();
  }
  void cleanup() {
    FermerÉcrans(0);
    QCoreApplication::processEvents();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  // Rows: the cell typed (row, column, text), the command, its answer, the
  // list on disk after the program's end.
  void sortie_data() {
    QTest::addColumn<int>("rangée");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("commande");
    QTest::addColumn<int>("réponse");
    QTest::addColumn<QStringList>("attendu");
    // gardé is the list when the typed text is kept, sansLaRangée the list when the row being
    // typed is deleted. Typing "Acme Corp" over row 1 gives "Acme Corp|ACM" and "Beta|BET", or
    // "Beta|BET" alone.
    struct Saisie {
      const char *nom;
      int rangée, colonne;
      QString texte;
      QStringList gardé, sansLaRangée;
    };
    const Saisie saisies[] = {
        {"titre, ", 1, 1, "Acme Corp", {"Acme Corp|ACM", "Beta|BET"}, {"Beta|BET"}},
        {"symbole, ", 1, 2, "ACX", {"Acme|ACX", "Beta|BET"}, {"Beta|BET"}},
        {"nouvelle rangée, ", 3, 1, "Gamma", {"Acme|ACM", "Beta|BET", "Gamma|"}, {"Acme|ACM", "Beta|BET"}},
    };
    // Three cells by ten commands make thirty rows, named by joining both parts, as in "titre,
    // Fermer".
    for (const Saisie &s : saisies) {
      auto ligne = [&](const char *nom) -> QTestData & { return QTest::newRow((QByteArray(s.nom) + nom).constData()); };
      auto l = [&](const char *nom, const char *commande, int réponse, const QStringList &attendu) {
        // The values must follow the order and types of the addColumn calls. An answer of 0 means
        // that no question is expected.
        ligne(nom) << s.rangée << s.colonne << s.texte << commande << réponse << attendu;
      };
      l("Fermer", "fermer", 0, s.gardé);
      l("Imprimer, Annuler", "imprimer", 0, s.gardé);
      l("clic sur une autre case", "case", 0, s.gardé);
      l("clic sur le fond", "fond", 0, s.gardé);
      l("Supprimer tout, Non", "tout", vbNo, s.gardé);
      l("Supprimer tout, Oui", "tout", vbYes, {});
      l("Supprimer la rangée active, Non", "rangée", vbNo, s.gardé);
      l("Supprimer la rangée active, Oui", "rangée", vbYes, s.sansLaRangée);
      l("menu vers un autre écran", "menu", 0, s.gardé);
      l("Quitter le logiciel", "quitter", 0, s.gardé);
    }
  }
  void sortie() {
    QFETCH(int, rangée);
    QFETCH(int, colonne);
    QFETCH(QString, texte);
    QFETCH(QString, commande);
    QFETCH(int, réponse);
    QFETCH(QStringList, attendu);

    QVERIFY(choisirMenu(fenêtre->Opération, 3));
    auto *e = qobject_cast<EcranSymboles *>(écranChargé(QStringLiteral("symboles")));
    QVERIFY(e);
    // Cell (1, 1) isn't clicked: the screen must open with its editor already focused there.
    if (rangée != 1 || colonne != 1) cliquerCase(e, rangée, colonne);
    ATTENDRE(e->Texte2->hasFocus());
    // The old text is cleared first, otherwise "Acme Corp" would be added to "Acme" instead of
    // replacing it.
    QTest::keyClick(e->Texte2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e->Texte2, Qt::Key_Delete);
    frapper(e->Texte2, texte);

    // The answer is queued before the command, because the question comes up while the click is
    // being handled.
    if (réponse) Boites::répondre(réponse);
    if (commande == "fermer") {
      cliquer(e->Commande1(0));
      ATTENDRE(!écranChargé(QStringLiteral("symboles")));
    } else if (commande == "imprimer") {
      cliquer(e->Commande1(1));
      QVERIFY(e->Frame2->isVisible());
      cliquer(e->Command2(1));
    } else if (commande == "case") {
      // No row types into cell (2, 2), so this click always leaves the edited cell.
      cliquerCase(e, 2, 2);
    } else if (commande == "fond") {
      QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 5, e->height() - 5));
    } else if (commande == "tout") {
      cliquer(e->Commande1(2));
    } else if (commande == "rangée") {
      cliquer(e->Commande1(3));
    } else if (commande == "menu") {
      QVERIFY(choisirMenu(fenêtre->Opération, 0));
    } else if (commande == "quitter") {
      QVERIFY(choisirMenu(fenêtre->fichier, 25));
    }
    // An answer still waiting means that the command never asked its question.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    // On screen, while the list stays: the grid holds what will be saved.
    if (auto *s = qobject_cast<EcranSymboles *>(écranChargé(QStringLiteral("symboles")))) {
      QStringList l;
      for (const RangéeSymbole &r : s->rangéesDeLaGrille()) l << versÉcran(Trim(r.titre) + '|' + Trim(r.symbole));
      // The grid's rows are sorted to match the order of the expected lists, and their padding is
      // trimmed above.
      l.sort(Qt::CaseInsensitive);
      QCOMPARE(l, attendu);
    }
    // The quit command has already chosen this item; choosing it again could upset the count of
    // exactly one checked below.
    if (commande != "quitter") QVERIFY(choisirMenu(fenêtre->fichier, 25));
    QCOMPARE(quitter, 1);
    QCOMPARE(surDisque(), attendu);
  }
};

QTEST_MAIN(TestSymbolesSortie)
#include "tst_symboles_sortie.moc"
