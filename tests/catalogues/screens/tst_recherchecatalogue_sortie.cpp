// A record deleted on the souvenir or collection search stays deleted, and
// one the user kept stays, whichever way the screen is left. Driven in the
// shown main window by clicks; the store is read back from its file.
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMenuBar>
#include <QtTest>

#include "catalogues/catalogue.h"
#include "catalogues/screens/editeurcatalogue.h"
#include "catalogues/screens/recherchecatalogue.h"
#include "core/calcul.h"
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
#include "sortiecatalogue.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"

// Each row of the test writes a small store to disk, opens the search from the menu, answers the
// deletion, leaves the screen in one way and then reads the file and the editor. The three
// references are bound to members of essai, so essai must stay declared before them.
class TestRechercheCatalogueSortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  FenetrePrincipale *&f = essai.f;
  int &quitter = essai.quitter;
  std::unique_ptr<DossierTest> &dossier = essai.dossier;

  QString fichier(int type) const { return dossier->chemin(QStringLiteral("donnees/") + fichierCatalogue(type)); }

 private slots:
  // The main window is created once and kept for the whole run. Between tests only the screens,
  // the stores and the folder are renewed.
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransCatalogues();
    essai.installer();
    essai.montrer(QSize(1100, 800));
  }
  void cleanupTestCase() { essai.fermer(); }
  void init() {
    FermerÉcrans(0);
    réinitialiserPourTests();
    essai.préparer(QDate(2026, 6, 15));
    f->activerMenus(true);
    // The background screen is loaded only if it is missing. Its timer is stopped so that it
    // cannot fire in the middle of a test.
    if (!écranChargé(QStringLiteral("fond"))) {
      auto *fond = qobject_cast<EcranFond *>(chargerÉcran(QStringLiteral("fond")));
      QVERIFY(fond);
      fond->Minuterie1.stop();
    }
    FermerÉcrans(0);
  }
  void cleanup() {
    FermerÉcrans(0);
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // The record "Alpha" is deleted from the results (Yes) or not (No), then
  // the screen is left.
  void suppressionGardeeALaSortie_data() {
    // Two kinds, five ways out and two answers make twenty rows. The "non" rows guard against a
    // way out that loses a record the user kept.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("commande");
    QTest::addColumn<int>("réponse");
    for (int type : {0, 1})
      for (const char *commande : {"Fermer", "Modifier", "menu autre écran", "fond", "quitter"})
        for (int réponse : {int(vbYes), int(vbNo)})
          QTest::addRow("%s %s %s", type == 0 ? "souvenirs" : "musique", commande, réponse == vbYes ? "oui" : "non")
              << type << QString::fromUtf8(commande) << réponse;
  }
  void suppressionGardeeALaSortie() {
    QFETCH(int, type);
    QFETCH(QString, commande);
    QFETCH(int, réponse);
    QByteArray départ = magasinDeDépart(type, type == 0 ? "Voyages" : "Rock", type == 0 ? "Naissances" : "Classique");
    QCOMPARE(EcrireFichierCompressé(départ, fichier(type), QString()), RésultatÉcriture::Écrit);

    // The search menu's entry is 0 for souvenirs and 1 + type for a collection, so 2 for music.
    QVERIFY(choisirMenu(f->menuBar(), f->recher->menu(), f->recher->item(type == 0 ? 0 : 1 + type)));
    auto *e = qobject_cast<RechercheCatalogue *>(écranChargé(type == 0 ? "histsouv" : "rechdisq"));
    QVERIFY(e);
    cliquer(e->Command1(2));  // every record
    ATTENDRE(e->Grille2->isVisible());
    QCOMPARE(e->Grille2->Rows(), 3);
    // The row is looked up by title because the sort order differs by kind: by date for souvenirs,
    // by title for collections.
    int rang = -1;
    for (int r = 1; r < 3; ++r)
      if (e->Grille2->TextMatrix(r, e->colonneTitre()) == "Alpha") rang = r;
    QVERIFY(rang > 0);
    QTest::mouseClick(e->Grille2->viewport(), Qt::LeftButton, {},
                      e->Grille2->rectangleCellule(rang, e->colonneTitre()).center());
    cliquer(e->Commande1(3));
    QVERIFY(e->Frame1->isVisible() && e->Option1(1)->isChecked());
    Boites::répondre(réponse);
    cliquer(e->Command1(0));
    QCOMPARE(e->Grille2->Rows(), réponse == vbYes ? 2 : 3);

    if (commande == "Fermer") {
      cliquer(e->Commande1(0));
    } else if (commande == "Modifier") {
      cliquer(e->Commande1(4));
      QVERIFY(écranChargé(type == 0 ? "souvenir" : "disque"));
    } else if (commande == "menu autre écran") {
      // Opens the editor of the other kind: entry 17 is music when souvenirs are tested, and 15 is
      // souvenirs when music is.
      QVERIFY(choisirMenu(f->menuBar(), f->Opération->menu(), f->Opération->item(type == 0 ? 17 : 15)));
    } else if (commande == "fond") {
      QVERIFY(cliquerFondZone(f->zone()));
    } else if (commande == "quitter") {
      QVERIFY(choisirMenu(f->menuBar(), f->fichier->menu(), f->fichier->item(25)));
      // Quitting is counted instead of ending the program, so the file can still be read
      // afterwards.
      QCOMPARE(quitter, 1);
    }
    if (commande != "Modifier" && commande != "quitter")
      QVERIFY(!écranChargé(type == 0 ? "histsouv" : "rechdisq"));

    // On disk: Alpha blank or whole, Beta whole.
    QByteArray t, t2;
    // Reading from disk, not from the shared text, shows that leaving the screen really saved the
    // deletion.
    QCOMPARE(LireFichierCompressé(t, fichier(type)), ÉtatLecture::Lu);
    Catalogue c(type, t, &t2);
    QCOMPARE(positionDe(c, "Alpha") >= 0, réponse == vbNo);
    QVERIFY(positionDe(c, "Beta") >= 0);

    // On screen: the editor lists what the file holds.
    if (commande == "quitter") return;
    if (commande != "Modifier") {
      QVERIFY(choisirMenu(f->menuBar(), f->Opération->menu(), f->Opération->item(type == 0 ? 15 : 16 + type)));
    }
    auto *éditeur = qobject_cast<EditeurCatalogue *>(écranChargé(type == 0 ? "souvenir" : "disque"));
    QVERIFY(éditeur);
    ATTENDRE(éditeur->chargementTerminé());
    QStringList titres;
    for (int i = 0; i < éditeur->List1(1)->count(); ++i) titres << éditeur->List1(1)->item(i)->text();
    // This holds after "Modifier" too: when the answer was no, the current row is still Alpha, so
    // the editor opens on Alpha's category.
    QCOMPARE(titres.contains("Alpha"), réponse == vbNo);
    // The editor opened from the results shows the category of the current row only.
    if (commande != "Modifier")
      QCOMPARE(titres, réponse == vbYes ? QStringList{"Beta"} : QStringList({"Alpha", "Beta"}));
  }
};

QTEST_MAIN(TestRechercheCatalogueSortie)
#include "tst_recherchecatalogue_sortie.moc"
