// Every command that leaves or changes the record of the souvenir and
// collection editors keeps what was typed in it, or drops it only after the
// user said so. Driven in the shown main window by clicks and keys; the
// store is read back from its file.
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
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/document.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "core/screens/parametre.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "sortiecatalogue.h"
#include "support/controles.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"

// Each data row runs the same path: a small store of two records is written, the editor is opened
// from the menu, one edit is left unconfirmed, one command is carried out, then the result is
// looked for in the file and again in the reopened editor. The same code drives both catalogues;
// type 0 or 1 picks the file, the menu items, the buttons and the category names.
class TestEditeurCatalogueSortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  // These references bind to members of essai, so essai must stay declared before them: members
  // are initialised in declaration order.
  FenetrePrincipale *&f = essai.f;
  int &quitter = essai.quitter;
  std::unique_ptr<DossierTest> &dossier = essai.dossier;

  QString fichier(int type) const { return dossier->chemin(QStringLiteral("donnees/") + fichierCatalogue(type)); }
  // Alpha's and Beta's categories, and a third to which the category edit moves Alpha. The three
  // names must differ within a type, or a record left in its old category would pass for a moved
  // one.
  static QString catégorieAlpha(int type) { return type == 0 ? "Voyages" : "Rock"; }
  static QString catégorieBeta(int type) { return type == 0 ? "Naissances" : "Classique"; }
  static QString autreCatégorie(int type) { return type == 0 ? "Emplois" : "Pop"; }
  // The editor's menu item, its search's, and another screen's.
  static int itemÉditeur(int type) { return type == 0 ? 15 : 16 + type; }

  // Both catalogues use the same editor class under two screen names. When neither screen is
  // loaded the result is null, which the tests use to check that the editor has gone.
  EditeurCatalogue *éditeur() const {
    return qobject_cast<EditeurCatalogue *>(écranChargé(QStringLiteral("souvenir")) ? écranChargé("souvenir")
                                                                                      : écranChargé("disque"));
  }
  // Opens the editor by its menu item and returns it only once its loading has ended, so that
  // callers can count rows at once. A failed menu choice, a missing screen or a wait beyond the
  // limit gives null.
  EditeurCatalogue *ouvrir(int type) {
    if (!choisirMenu(f->menuBar(), f->Opération->menu(), f->Opération->item(itemÉditeur(type)))) return nullptr;
    auto *e = éditeur();
    if (!e || !QTest::qWaitFor([e] { return e->chargementTerminé(); }, attente::Borne)) return nullptr;
    return e;
  }
  // Row of the first item with exactly this text, or -1 when there is none.
  static int rangDe(QListWidget *l, const QString &texte) {
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == texte) return i;
    return -1;
  }
  // Clicks into the box, puts the caret at the end (or selects all), types.
  static void taper(QWidget *champ, const QString &texte, bool remplacer) {
    // A click leaves the caret wherever it lands, so Ctrl+End first brings it to the end of the
    // text. A failed QVERIFY in here leaves only this helper: the row is marked as failed, but the
    // calling test goes on.
    QTest::mouseClick(champ, Qt::LeftButton);
    QVERIFY(champ->hasFocus());
    QTest::keyClick(champ, Qt::Key_End, Qt::ControlModifier);
    // With the caret at the end, Ctrl+Shift+Home selects back to the start, and the first key
    // typed replaces the whole text.
    if (remplacer) QTest::keyClick(champ, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    frapper(champ, texte);
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransOptions();
    enregistrerÉcransDocument();
    enregistrerÉcransCatalogues();
    essai.installer();
    essai.montrer(QSize(1100, 800));
  }
  void cleanupTestCase() { essai.fermer(); }
  void init() {
    FermerÉcrans(0);
    réinitialiserPourTests();
    essai.préparer(QDate(2026, 6, 15));
    paramètres().DossierCopie = "A:\\";
    f->activerMenus(true);
    // The background screen is loaded only when it isn't there yet. Its timer is stopped at that
    // point, so that it can't fire in the middle of a row.
    if (!écranChargé(QStringLiteral("fond"))) {
      auto *fond = qobject_cast<EcranFond *>(chargerÉcran(QStringLiteral("fond")));
      QVERIFY(fond);
      fond->Minuterie1.stop();
    }
    FermerÉcrans(0);
    // The documentation the viewer reads.
    QFile::copy(QStringLiteral(FOYALIS_SOURCE_DIR "/shipped/foyalis.inf"), dossier->chemin("prog/foyalis.inf"));
    // Typed keys need a focused box, and a widget has the focus only in the active window; without
    // this wait the focus check in taper could fail.
    QVERIFY(QTest::qWaitForWindowActive(f, attente::Borne));
  }
  void cleanup() {
    // Takes away the "Maison" entry that the recent file row adds, so that it doesn't show in the
    // next row's menu.
    f->afficherFichiersRécents({});
    FermerÉcrans(0);
    // An answer still queued here means that a question the row expected was never asked.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // One unsaved edit of the record on show, one command, each answer.
  void sortieGardeLaSaisie_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("édition");
    QTest::addColumn<QString>("commande");
    QTest::addColumn<int>("réponse");  // to the command's question (0 none)
    QTest::addColumn<bool>("gardée");

    // Every edit is crossed with every command, for both types: 2 x 4 x 18 = 144 rows.
    const QStringList éditions = {"titre", "description", "catégorie", "nouvelle"};
    struct C {
      const char *commande;
      int réponse;
      bool gardée;
    };
    const QList<C> commandes = {
        {"Fermer", 0, true},
        {"Explorer", 0, true},
        {"autre fiche", 0, true},
        {"catégorie choisie", 0, true},
        {"Ajouter", 0, true},
        {"Vider les lignes", 0, true},
        {"Renommer la catégorie", 0, true},
        {"Supprimer la fiche", vbNo, true},
        {"Supprimer la fiche", vbYes, false},
        {"Supprimer tout", vbNo, true},
        {"Supprimer tout", vbYes, false},
        {"menu autre écran", 0, true},
        {"menu recherche", 0, true},
        {"menu options", 0, true},
        {"menu documentation", 0, true},
        {"menu fichier récent", 0, true},
        {"fond", 0, true},
        {"quitter", 0, true},
    };
    for (int type : {0, 1})
      for (const QString &é : éditions)
        for (const C &c : commandes) {
          // The two delete commands appear twice, once per answer; the suffix keeps their row
          // names apart.
          const QString réponse = c.réponse == vbYes ? " oui" : c.réponse == vbNo ? " non" : "";
          QTest::addRow("%s %s %s%s", type == 0 ? "souvenirs" : "musique", qPrintable(é), c.commande,
                        qPrintable(réponse))
              << type << é << QString::fromUtf8(c.commande) << c.réponse << c.gardée;
        }
  }
  void sortieGardeLaSaisie() {
    QFETCH(int, type);
    QFETCH(QString, édition);
    QFETCH(QString, commande);
    QFETCH(int, réponse);
    QFETCH(bool, gardée);

    // The store has to be on disk before the editor opens, since the editor's two rows are
    // expected to come from it.
    QByteArray départ = magasinDeDépart(type, depuisÉcran(catégorieAlpha(type)), depuisÉcran(catégorieBeta(type)));
    QCOMPARE(EcrireFichierCompressé(départ, fichier(type), QString()), RésultatÉcriture::Écrit);
    auto *e = ouvrir(type);
    QVERIFY(e);
    QCOMPARE(e->List1(1)->count(), 2);
    // Taken now because it is needed after the editor has closed: the same index serves for the
    // box on screen and for the field read from the file.
    const int desc = e->indexDescription();
    // The rename acts on the category chosen in the list: Alpha's.
    if (commande == "Renommer la catégorie") {
      QVERIFY(cliquerLigne(e->List1(0), rangDe(e->List1(0), catégorieAlpha(type))));
      QCOMPARE(e->List1(1)->count(), 1);
    }

    // The edit, typed and not confirmed.
    QByteArray titre = "Alpha";
    if (édition == "nouvelle") {
      cliquer(e->Command2(7));
      taper(e->Text1(0), "Gamma", true);
      titre = "Gamma";
    } else {
      QVERIFY(cliquerLigne(e->List1(1), rangDe(e->List1(1), "Alpha")));
      QCOMPARE(e->Text1(0)->text(), "Alpha");
      if (édition == "titre") {
        taper(e->Text1(0), " bis", false);
        titre = "Alpha bis";
      } else if (édition == "description") {
        taper(e->boîteChamp(desc), " et plus", false);
      } else {
        QVERIFY(choisirDansListe(e->Combo2, autreCatégorie(type)));
      }
    }
    // Without a pending edit the row would prove nothing about keeping it.
    QVERIFY(e->ficheModifiée());

    // The command, by the user's gesture.
    bool enregistre = true;  // the command itself writes the store
    // Queued before the gesture, because the question comes up in the course of it.
    if (réponse) Boites::répondre(réponse);
    QMenuBar *barre = f->menuBar();
    if (commande == "Fermer") {
      cliquer(e->Commande1(0));
    } else if (commande == "Explorer") {
      cliquer(e->Commande1(1));
      QVERIFY(écranChargé(type == 0 ? "histsouv" : "rechdisq"));
    } else if (commande == "autre fiche") {
      enregistre = false;
      QVERIFY(cliquerLigne(e->List1(1), rangDe(e->List1(1), "Beta")));
      // Beta's title in the box shows that the editor did move on, leaving Alpha's edit behind.
      QCOMPARE(e->Text1(0)->text(), "Beta");
    } else if (commande == "catégorie choisie") {
      enregistre = false;
      QVERIFY(cliquerLigne(e->List1(0), rangDe(e->List1(0), catégorieBeta(type))));
    } else if (commande == "Ajouter") {
      enregistre = false;
      cliquer(e->Command2(7));
    } else if (commande == "Vider les lignes") {
      enregistre = false;
      cliquer(e->Command2(type == 0 ? 2 : 8));
    } else if (commande == "Renommer la catégorie") {
      enregistre = false;
      Boites::répondreSaisie(QStringLiteral("Renommée"));
      cliquer(e->Command2(3));
      QCOMPARE(e->List1(0)->currentItem()->text(), "Renommée");
    } else if (commande == "Supprimer la fiche") {
      enregistre = false;
      cliquer(e->Command2(6));
    } else if (commande == "Supprimer tout") {
      // After a yes the file itself must be gone; after a no the editor stays open and "Fermer"
      // does the saving.
      enregistre = réponse == vbYes;
      cliquer(e->Commande1(2));
    } else if (commande == "menu autre écran") {
      QVERIFY(choisirMenu(barre, f->Opération->menu(), f->Opération->item(itemÉditeur(type == 0 ? 1 : 0))));
    } else if (commande == "menu recherche") {
      QVERIFY(choisirMenu(barre, f->recher->menu(), f->recher->item(type == 0 ? 0 : 1 + type)));
      QVERIFY(écranChargé(type == 0 ? "histsouv" : "rechdisq"));
    } else if (commande == "menu options") {
      QVERIFY(choisirMenu(barre, f->fichier->menu(), f->fichier->item(8)));
      QVERIFY(écranChargé("parametre"));
    } else if (commande == "menu documentation") {
      QVERIFY(choisirMenu(barre, f->Aide->menu(), f->Aide->item(type == 0 ? 9 : 9 + type)));
      QVERIFY(écranChargé("document"));
    } else if (commande == "menu fichier récent") {
      état().NomFichier = "Maison";
      CréerFichier();
      // The name is cleared after the file is created, so that finding "Maison" in it again proves
      // that the menu entry opened the file.
      état().NomFichier.clear();
      f->afficherFichiersRécents({"Maison"});
      QVERIFY(choisirMenu(barre, f->fichier->menu(), f->fichier->item(10)));
      QCOMPARE(état().NomFichier, QByteArray("Maison"));
      QVERIFY(!éditeur());
    } else if (commande == "fond") {
      QVERIFY(cliquerFondZone(f->zone()));
      QVERIFY(!éditeur());
    } else if (commande == "quitter") {
      QVERIFY(choisirMenu(barre, f->fichier->menu(), f->fichier->item(25)));
      QCOMPARE(quitter, 1);
    }
    ATTENDRE_EGAL(Boites::réponsesEnAttente(), 0);
    if (!enregistre) {
      // Still on the editor: its "Fermer" saves.
      e = éditeur();
      QVERIFY(e);
      cliquer(e->Commande1(0));
      QVERIFY(!éditeur());
    }

    // On disk.
    QByteArray t, t2;
    if (commande == "Supprimer tout" && !gardée) {
      QVERIFY(!QFile::exists(fichier(type)));
      return;
    }
    QCOMPARE(LireFichierCompressé(t, fichier(type)), ÉtatLecture::Lu);
    Catalogue c(type, t, &t2);
    const int p = positionDe(c, titre);
    // The edited category comes before the renamed one: for souvenirs, Alpha moved to "Emplois"
    // stays there even when "Voyages" becomes "Renommée". With the other edits, Alpha follows the
    // rename.
    const QString nomAttendu = édition == "catégorie"                  ? autreCatégorie(type)
                               : commande == "Renommer la catégorie" ? QStringLiteral("Renommée")
                                                                     : catégorieAlpha(type);
    const char codeAttendu = c.codeDeNom(depuisÉcran(nomAttendu));
    // Checked for deleted records too: a category must stay in the store when its record goes.
    QVERIFY(codeAttendu);
    if (gardée) {
      QVERIFY2(p >= 0, titre.constData());
      if (édition == "description") QCOMPARE(c.LireChamp(p, desc), "Premier et plus");
      if (édition != "nouvelle") QCOMPARE(c.codeCatégorie(p), codeAttendu);
      if (commande != "Supprimer tout") QVERIFY(positionDe(c, "Beta") >= 0);
    } else if (édition == "nouvelle") {
      QCOMPARE(p, -1);
    } else {
      // Neither the edited nor the former title may remain: the record is deleted, not put back as
      // it was before the edit.
      QCOMPARE(positionDe(c, "Alpha bis"), -1);
      QCOMPARE(positionDe(c, "Alpha"), -1);
      QVERIFY(positionDe(c, "Beta") >= 0);
    }

    // On screen, once the editor is opened again.
    if (commande == "quitter") return;
    // Clicking the background closes the editor or whatever screen the command opened. Only "fond"
    // may be left, so that the next opening has to read the store again instead of showing boxes
    // still in memory.
    QVERIFY(cliquerFondZone(f->zone()));
    QVERIFY(écransChargés() == QStringList{"fond"});
    e = ouvrir(type);
    QVERIFY(e);
    QVERIFY(cliquerLigne(e->List1(0), 0));  // every category
    const int r = rangDe(e->List1(1), versÉcran(titre));
    // The list must agree with the file: the record is there exactly when the edit was to be kept.
    QCOMPARE(r >= 0, gardée);
    if (!gardée) return;
    QVERIFY(cliquerLigne(e->List1(1), r));
    if (édition == "description")
      QCOMPARE(qobject_cast<QPlainTextEdit *>(e->boîteChamp(desc))->toPlainText(), "Premier et plus");
    if (édition == "catégorie") QCOMPARE(e->Combo2->currentText(), autreCatégorie(type));
  }
};

QTEST_MAIN(TestEditeurCatalogueSortie)
#include "tst_editeurcatalogue_sortie.moc"
