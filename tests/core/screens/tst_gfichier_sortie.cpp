// The data-file window opens over a screen whose record is being typed:
// every command of the window, and every way out of it, keeps the record.
#include "core/fichierdonnees.h"
#include "core/motspasse.h"
#include "core/screens/gfichier.h"
#include "core/screens/motpasse.h"
#include "sortiedessous.h"

#include <sodium.h>

// Runs one scenario over a table of commands and exits. cadre supplies the main window and the
// catalogue editor; the data-file window opens over that editor, and the record must then be found
// both on disk and on screen.
class TestGfichierSortie : public QObject {
  Q_OBJECT
  dessous::Cadre cadre;

  EcranGfichier *fenêtre() const { return qobject_cast<EcranGfichier *>(écranChargé(QStringLiteral("gfichier"))); }

 private slots:
  // The file window is registered along with the other screens before cadre is installed, once for
  // the whole run.
  void initTestCase() {
    RéglerCoûtEmpreinte(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    enregistrerÉcransRemplaçants();
    enregistrerÉcransMotsPasse();
    enregistrerÉcranFichiers();
    cadre.installer();
  }
  void cleanupTestCase() { cadre.démonter(); }
  void init() {
    cadre.préparer();
    for (const QByteArray nom : {"Maison", "Chalet"}) {
      état().NomFichier = nom;
      CréerFichier();
    }
    // Maison is current while the commands act on Chalet, so renaming or deleting never touches
    // the current file.
    état().NomFichier = "Maison";
  }
  // Closes the screens first, then the file window, and checks that no queued answer is left over.
  void cleanup() {
    FermerÉcrans(0);
    déchargerÉcran(QStringLiteral("gfichier"));
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // Eight cases, run once with the record typed before the window opens and once after: sixteen
  // rows. An answer of 0 means that no box is expected.
  void recordDessousGarde_data() {
    QTest::addColumn<bool>("avant");  // typed before the window opened (else after, beneath it)
    QTest::addColumn<int>("mode");    // the window's: 0 create ... 3 delete
    QTest::addColumn<QString>("commande");
    QTest::addColumn<int>("réponse");
    for (bool avant : {true, false}) {
      const char *quand = avant ? "tapé avant" : "tapé dessous";
      QTest::addRow("%s, créer", quand) << avant << 0 << "Command1" << 0;
      QTest::addRow("%s, ouvrir", quand) << avant << 1 << "Command1" << 0;
      QTest::addRow("%s, renommer", quand) << avant << 2 << "Command1" << 0;
      QTest::addRow("%s, supprimer oui", quand) << avant << 3 << "Command1" << int(vbYes);
      QTest::addRow("%s, supprimer non", quand) << avant << 3 << "Command1" << int(vbNo);
      QTest::addRow("%s, quitter la fenêtre", quand) << avant << 1 << "Quitter" << 0;
      QTest::addRow("%s, fond", quand) << avant << 1 << "fond" << 0;
      QTest::addRow("%s, quitter le logiciel", quand) << avant << 1 << "quitter" << 0;
    }
  }
  void recordDessousGarde() {
    QFETCH(bool, avant);
    QFETCH(int, mode);
    QFETCH(QString, commande);
    QFETCH(int, réponse);
    EditeurCatalogue *e = cadre.ouvrirÉditeur();
    QVERIFY(e);
    if (avant) dessous::Cadre::éditer(e);
    QVERIFY(cadre.menu(cadre.f->fichier, mode));
    EcranGfichier *g = fenêtre();
    QVERIFY(g);
    // The editor stays usable under the open window, so this edit happens after the window has
    // loaded and cannot have been saved by its opening.
    if (!avant) dessous::Cadre::éditer(e);

    if (commande == "Command1") {
      g->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(g, attente::Borne));
      if (mode == 0 || mode == 2) {
        if (mode == 2) {
          for (int i = 0; i < g->List1->count(); ++i)
            if (g->List1->item(i)->text() == QLatin1String("Chalet")) QVERIFY(cliquerLigne(g->List1, i));
        }
        QTest::mouseClick(g->Text1(0), Qt::LeftButton);
        // Selecting the whole text makes "Refuge" replace what the box holds: the clicked name
        // when renaming, nothing when creating.
        QTest::keyClick(g->Text1(0), Qt::Key_A, Qt::ControlModifier);
        frapper(g->Text1(0), QStringLiteral("Refuge"));
      } else {
        for (int i = 0; i < g->List1->count(); ++i)
          if (g->List1->item(i)->text() == QLatin1String("Chalet")) QVERIFY(cliquerLigne(g->List1, i));
      }
      // Queued before the click, since the question comes up during it; vbYes and vbNo are both
      // non-zero.
      if (réponse) Boites::répondre(réponse);
      QVERIFY(cliquerBouton(g->Command1(0)));
    } else if (commande == "Quitter") {
      QVERIFY(cliquerBouton(g->Command1(1)));
      QVERIFY(!fenêtre());
    } else if (commande == "fond") {
      QVERIFY(cliquerFondZone(cadre.f->zone()));
    } else if (commande == "quitter") {
      // Leaves through the main menu; cadre counts the quit requests, and exactly one must arrive.
      QVERIFY(cadre.menu(cadre.f->fichier, 25));
      QCOMPARE(cadre.quitter, 1);
    }
    // Some ways out have already closed the editor; where it is still open, its own button closes
    // it so that the disk can be checked.
    if (EditeurCatalogue *reste = cadre.éditeur()) QVERIFY(cliquerBouton(reste->Commande1(0)));
    QCOMPARE(Boites::réponsesEnAttente(), 0);

    // "Alpha bis" is the edited title; finding it on disk proves that the record was written, not
    // just kept in memory.
    QCOMPARE(dessous::titresSurDisque(cadre.données()), (QStringList{"Alpha bis", "Beta"}));
    if (commande == "quitter") return;
    // Reopens the editor from a cleared zone, so the titles on screen come from a new load. After
    // quitting the program there is nothing to reopen, hence the return above.
    QVERIFY(cliquerFondZone(cadre.f->zone()));
    e = cadre.ouvrirÉditeur();
    QVERIFY(e);
    QCOMPARE(dessous::titresÀLÉcran(e), (QStringList{"Alpha bis", "Beta"}));
  }
};

QTEST_MAIN(TestGfichierSortie)
#include "tst_gfichier_sortie.moc"
