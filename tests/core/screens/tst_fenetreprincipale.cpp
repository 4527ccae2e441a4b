#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "platform/texte.h"
#include "platform/chemins.h"
#include "core/parametres.h"
#include "core/magasins.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fond.h"
#include "core/tableecrans.h"
#include "platform/boites.h"
#include "portfolio/placement.h"
#include "support/gestes.h"
#include "support/support.h"
#include "quotes/connexioncotes.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QtTest>

#include <memory>
#include "albums/album.h"
#include "household/inventaire.h"
#include "organizer/bottin.h"
#include "household/budget.h"

namespace {


// Screen loads, unloads and service calls, in the order they happen. Tests that compare it whole
// with QCOMPARE also prove that nothing else logged was called; tests that use contains() leave
// the rest open.
QStringList journal;
// The screens asked to commit what is typed, in order.
QStringList engagés;

// A stand-in screen that notes its load and the hand-over values it took.
class EcranJournal : public Ecran {
 public:
  // The load is logged from the constructor, so "charge X" marks the moment the registered factory
  // runs. The account and title are copied out of the Ouverture so that a test can read them
  // later.
  explicit EcranJournal(const QString &nom, const Ouverture &o = {})
      : Ecran(6000, 3000), nom(nom), compte(o.compte), titre(o.titre) {
    barreTitre(nom);
    journal << QStringLiteral("charge ") + nom;
  }
  // Notes which screen counts as open while this hook runs. protocoleEntreDeuxEcrans expects the
  // screen's own name here, so the open screen must be updated before the hook is called, not
  // after.
  void aprèsChargement() override { ouvertAuChargement = nomÉcranOuvert(); }
  void avantDéchargement() override { journal << QStringLiteral("décharge ") + nom; }
  SaisieEnCours saisieEnCours() const override { return SaisieEnCours::Fiche; }
  bool validerSaisie() override {
    engagés << nom;
    return true;
  }
  QString nom;
  QByteArray compte, titre;
  QString ouvertAuChargement;
};

// The factory captures nom by value because it is kept and run long after this call has returned.
void enregistrer(const QString &nom) {
  enregistrerÉcran(nom, [nom](const Ouverture &o) { return new EcranJournal(nom, o); });
}

// The cast is unchecked: it holds only for names whose factory builds an EcranJournal. A screen
// that is not loaded gives null, which the tests use as "not open".
EcranJournal *chargé(const QString &nom) { return static_cast<EcranJournal *>(écranChargé(nom)); }

}  // namespace

// Qt Test runs the private slots in order of declaration, with initTestCase first and init and
// cleanup around each data row. Functions ending in _data supply the rows of the test with the
// same name.
class TestFenetrePrincipale : public QObject {
  Q_OBJECT
  FenetrePrincipale *f = nullptr;
  // Times the program was asked to quit. The Quitter service is replaced by a counter, so the test
  // process goes on running.
  int quitter = 0;
  // The program folder of this test's settings, not the build folder the
  // other test programs share.
  std::unique_ptr<DossierTest> programme;

 private slots:
  // The program folder is set before the window is built, so whatever the window reads or writes
  // from its construction on goes to the temporary folder. The path is passed with its closing
  // slash.
  void initTestCase() {
    programme = std::make_unique<DossierTest>();
    fixerDossierLogiciel(programme->chemin() + QLatin1Char('/'));
    // The screens known to the whole run. "bottin", "ventes" and "souvenir" are not among them:
    // itemsSansEcranDesactives relies on the first being unknown, so a test that registers one of
    // these must forget it again before it ends.
    for (const char *n : {"rapport1", "Feuille1", "budget", "disque", "rechdisq", "cotes", "Album", "depart",
                          "parametre", "fond", "motpasse", "bilanven"})
      enregistrer(QString::fromUtf8(n));
    f = new FenetrePrincipale;
    f->resize(1000, 700);
    f->show();
  }
  // The window goes first. The temporary folder is a member and lasts until the test object is
  // destroyed, so it still exists while the window is torn down.
  void cleanupTestCase() { delete f; }

  void init() {
    réinitialiserPourTests();
    préparerBoîtesDeTest();
    journal.clear();
    engagés.clear();
    quitter = 0;
    auto &s = servicesÉcrans();
    s.EnregistrerTout = [] { journal << QStringLiteral("EnregistrerTout"); };
    s.EnregistrerToutSansFermer = [] { journal << QStringLiteral("EnregistrerTout ouvert"); };
    // Two depths of reading. A header read is logged and leaves SectionChargée alone; a full read
    // marks section 1 as loaded, which is what lets a later screen of the same section open
    // without a second "OuvrirFichier".
    s.OuvrirFichier = [](Lecture lecture) {
      if (lecture == Lecture::Entête) {
        journal << QStringLiteral("OuvrirEntête");
        return;
      }
      journal << QStringLiteral("OuvrirFichier");
      état().SectionChargée = 1;
    };
    // Marks section 3 as loaded, as a real read of the budget would have to, so the portfolio no
    // longer counts as the section in memory.
    s.LireBudget = [] {
      journal << QStringLiteral("LireBudget");
      état().SectionChargée = 3;
    };
    s.LireInventaire = [] { journal << QStringLiteral("LireInventaire"); };
    s.VérifierMotPasse = [] { journal << QStringLiteral("VérifierMotPasse"); };
    s.ClickFond = [] { journal << QStringLiteral("ClickFond"); };
    s.ViderCollection = [] { journal << QStringLiteral("ViderCollection"); };
    s.EffaceTables = [] { journal << QStringLiteral("EffaceTables"); };
    s.FinProgramme = [] { journal << QStringLiteral("FinProgramme"); };
    s.ÉchecOuverture = [] { return false; };
    s.MotPasseSortieAlbum = [] { return true; };
    s.Quitter = [this] { ++quitter; };
    // Closes the screens left by the previous test, then the start and background screens by name.
    // Pending events are run before the journal is cleared a second time, because these unloads
    // write "décharge" lines that would otherwise open the next test's journal.
    FermerÉcrans(0);
    déchargerÉcran(QStringLiteral("depart"));
    déchargerÉcran(QStringLiteral("fond"));
    QApplication::processEvents();
    journal.clear();
    auto &é = état();
    // Reset after the closing above, so that nothing done while the screens unload can leave a
    // mark in the state the test starts from.
    é = ÉtatProgramme{};
    é.ÉtapeDépart = 0;
    // The window is shared by the tests: no recent file from an earlier one.
    f->afficherFichiersRécents({});
  }

  // Each queued answer must have been used by a box. This is how a test that only queues an answer
  // still proves that the question was asked.
  void cleanup() { QCOMPARE(Boites::réponsesEnAttente(), 0); }

  // A store that cannot be read: its screen does not open (the user was
  // told why), so nothing typed goes into an empty copy of it; the home
  // panel shows instead. Once readable, the screen opens.
  void ecranDUnMagasinIllisible() {
    DossierTest d;
    // The bytes are joined from two pieces because a hexadecimal escape takes in as many hex
    // digits as follow: "\x165" in one literal would be read as a single, too large character.
    QVERIFY(d.écrire(QStringLiteral("Bottin.foy"), QByteArray("\x16") + "5      x"));
    paramètres().DossierDonnées = depuisÉcran(d.chemin() + QLatin1Char('/'));
    // The factory reads the store before it builds the screen, so a read failure happens in the
    // middle of the opening, when no screen exists yet.
    enregistrerÉcran(QStringLiteral("bottin"), [] {
      LireBottin();
      return new EcranJournal(QStringLiteral("bottin"));
    });
    // The fault is planted on opening the file, with EACCES, which is what the box must report as
    // refused access. The answer is queued before the menu is chosen because the box appears
    // during that call.
    chemins_essai::poserPanne(QStringLiteral("Bottin.foy"), chemins_essai::Étape::Ouverture, EACCES);
    Boites::répondre(vbOK);
    QVERIFY(choisirMenu(f->menuBar(), f->Opération->menu(), f->Opération->item(13)));
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("ne peut pas être lu : l'accès en est refusé")));
    QVERIFY(!écranChargé(QStringLiteral("bottin")));
    QVERIFY(écranChargé(QStringLiteral("fond")));
    chemins_essai::retirerPannes();
    Boites::répondre(vbOK);  // the file itself is not a sound container
    QVERIFY(choisirMenu(f->menuBar(), f->Opération->menu(), f->Opération->item(13)));
    QVERIFY(écranChargé(QStringLiteral("bottin")));
    // Takes the screen out of the table again; itemsSansEcranDesactives needs the item of "bottin"
    // to be disabled.
    ecrans_essai::oublier(QStringLiteral("bottin"));
  }

  // Another section replaces the loaded one whose edits could not be
  // written: the user is asked, and may stay on the screen.
  void sectionEnAttenteAvantUnAutreEcran() {
    DossierTest d;
    paramètres().DossierDonnées = depuisÉcran(d.chemin() + QLatin1Char('/'));
    état().NomFichier = "Maison";
    état().SectionChargée = 2;
    magasinInventaire().TexteInventaire = LSet("Piano", 800);
    magasinInventaire().InventaireModifié = true;
    chemins_essai::poserPanne(QStringLiteral("Maison.INV"), chemins_essai::Étape::Renommage, EIO);
    Boites::répondre(vbCancel);
    QVERIFY(choisirMenu(f->menuBar(), f->Opération->menu(), f->Opération->item(9)));  // the budget
    QVERIFY(!journal.contains(QStringLiteral("LireBudget")));
    QVERIFY(!écranChargé(QStringLiteral("budget")));
    QCOMPARE(magasinInventaire().InventaireModifié, true);
    QCOMPARE(magasinInventaire().TexteInventaire, LSet("Piano", 800));
    Boites::répondre(vbNo);
    QVERIFY(choisirMenu(f->menuBar(), f->Opération->menu(), f->Opération->item(9)));
    QVERIFY(journal.contains(QStringLiteral("LireBudget")));
    QVERIFY(écranChargé(QStringLiteral("budget")));
    QCOMPARE(magasinInventaire().InventaireModifié, false);
    QVERIFY(!QFileInfo::exists(d.chemin(QStringLiteral("Maison.INV"))));
  }

  // Full captions in menu order, with "-" for a separator. The ampersands count too, since they
  // set the access keys. The nine numbered entries are the recent files, bare here because init
  // shows an empty list.
  void legendesDesMenus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("Fichiers") << "&Fichiers"
                              << QStringList{"&Créer un nouveau fichier", "&Ouvrir un fichier",
                                             "&Renommer un fichier", "&Supprimer un fichier", "-",
                                             "Mo&t de passe du fichier", "Co&pie de sécurité",
                                             "Restaurer des &fichiers", "&Modifier les options", "-",
                                             "&1. ", "&2. ", "&3. ", "&4. ", "&5. ", "&6. ", "&7. ", "&8. ", "&9. ",
                                             "-", "&Quitter le logiciel"};
    QTest::newRow("Opérations") << "&Opérations"
                                << QStringList{"&Acheter ou modifier un placement",
                                               "&Vendre un placement ou le retirer à son échéance",
                                               "Mettre à jour le &cours des titres boursiers",
                                               "Modifier la liste des &symboles boursiers", "-",
                                               "Entrer ou modifier un &emprunt", "-",
                                               "Ajouter un bien à l'&inventaire", "-", "&Gérer un budget", "-",
                                               "Ajouter un événement à l'agenda ou au &mémento", "-",
                                               "&Ouvrir le bottin des contacts", "-", "Ajou&ter un souvenir", "-",
                                               "Modifier la m&usicothèque", "Modifier la vidéothè&que",
                                               "Modifier la &bibliothèque", "Modifier la logit&hèque",
                                               "Modifier le livre de &recettes", "Modifier le carnet de &notes", "-",
                                               "Créer ou visionner des albums de &photos"};
    QTest::newRow("Bilans") << "&Bilans"
                            << QStringList{"Bilan de l'&actif", "Bilan des &revenus encaissés ou prévisibles",
                                           "Diagrammes de l'a&ctif", "Diagrammes des re&venus", "-",
                                           "Bilan de l'&inventaire", "-", "Bilan des &budgets"};
    QTest::newRow("Historiques") << "&Historiques"
                                 << QStringList{"Évolution du &cours des titres", "Historique des &achats", "-",
                                                "Historique de l'agenda et du &mémento"};
    QTest::newRow("Recherche") << "&Recherche"
                               << QStringList{"Recherche dans l'album des &souvenirs", "-",
                                              "Recherche dans la &musicothèque", "Recherche dans la &vidéothèque",
                                              "Recherche dans la &bibliothèque", "Recherche dans la &logithèque",
                                              "Recherche dans le livre de &recettes",
                                              "Recherche dans le carnet de &notes"};
    QTest::newRow("Informations") << "&Informations"
                                  << QStringList{"&Guide général", "&Types de placements", "-",
                                                 "&Portefeuille de placements", "&Inventaire des biens",
                                                 "&Budget (revenus et dépenses)", "&Emprunts", "&Agenda et mémento",
                                                 "Bottin des &contacts", "Album des &souvenirs", "M&usicothèque",
                                                 "&Vidéothèque", "Bib&liothèque", "Logit&hèque",
                                                 "Livre de &recettes", "Carnet de &notes", "Albums de photos",
                                                 "&Options", "&Fichiers et mots de passe", "-", "É&diteur",
                                                 "&Mise à jour"};
  }
  void legendesDesMenus() {
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    QMenu *m = nullptr;
    // The menu is found by its caption in the bar, ampersand included; a changed caption leaves m
    // null and the test stops at the check below.
    for (QAction *a : f->menuBar()->actions())
      if (a->text() == menu) m = a->menu();
    QVERIFY(m);
    QStringList vus;
    // actions() returns hidden entries as well, so the unused recent-file slots are part of the
    // comparison.
    for (QAction *a : m->actions()) vus << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(vus, items);
  }

  // Each menu, and the bar, gives every access key to one item only.
  void touchesDAccesDistinctes_data() {
    QTest::addColumn<QString>("menu");
    QTest::newRow("barre") << QString();
    for (QAction *a : f->menuBar()->actions())
      if (a->menu() && a->text().contains(QLatin1Char('&'))) QTest::newRow(qPrintable(a->text())) << a->text();
  }
  void touchesDAccesDistinctes() {
    QFETCH(QString, menu);
    QList<QAction *> items = f->menuBar()->actions();
    if (!menu.isEmpty())
      for (QAction *a : f->menuBar()->actions())
        if (a->text() == menu) items = a->menu()->actions();
    // Groups captions by access key. "Ajou&ter un souvenir" gives Alt+T, and a second item with
    // Alt+T would make that list two long and be reported. A caption without an ampersand, such as
    // "Albums de photos", gives an empty sequence and is skipped.
    QMap<QString, QStringList> parTouche;
    for (QAction *a : items) {
      const QKeySequence touche = QKeySequence::mnemonic(a->text());
      if (!a->isSeparator() && !touche.isEmpty()) parTouche[touche.toString()] << a->text();
    }
    QStringList doubles;
    for (auto it = parTouche.cbegin(); it != parTouche.cend(); ++it)
      if (it.value().size() > 1) doubles << it.key() + QStringLiteral(" : ") + it.value().join(QStringLiteral(", "));
    QVERIFY2(doubles.isEmpty(), qPrintable(doubles.join(QLatin1Char('\n'))));
  }

  // The menu opened by its access key, the item chosen by its own.
  void itemAuClavier_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<QString>("écran");
    QTest::newRow("vendre") << int(Qt::Key_V) << depuisUtf8("ventes");
    QTest::newRow("souvenir") << int(Qt::Key_T) << depuisUtf8("souvenir");
    QTest::newRow("budget") << int(Qt::Key_G) << depuisUtf8("budget");
    QTest::newRow("bibliothèque") << int(Qt::Key_B) << depuisUtf8("disque");
  }
  void itemAuClavier() {
    QFETCH(int, touche);
    QFETCH(QString, écran);
    // Two of the target screens are unknown to the shared table. They are registered here and the
    // menus refreshed, since a disabled item does not answer to its key.
    for (const char *n : {"ventes", "souvenir"}) enregistrer(QString::fromUtf8(n));
    f->actualiserMenus();
    f->activateWindow();
    // Alt shortcuts reach only the active window, so the key is not sent until the window system
    // has made this one active.
    QVERIFY(QTest::qWaitForWindowActive(f, attente::Borne));
    QTest::keyClick(f, Qt::Key_O, Qt::AltModifier);
    QMenu *m = f->Opération->menu();
    ATTENDRE(m->isVisible());
    QTest::keyClick(m, static_cast<Qt::Key>(touche));
    ATTENDRE(!m->isVisible());
    ATTENDRE2(chargé(écran), qPrintable(journal.join(QLatin1Char(' '))));
    // The screens are closed before their names are forgotten, and the menus refreshed last, so
    // the next test finds the table and the enabled items as they were.
    FermerÉcrans(0);
    for (const char *n : {"ventes", "souvenir"}) ecrans_essai::oublier(QString::fromUtf8(n));
    f->actualiserMenus();
  }

  // The date is shown as the title of a menu, which must stay the last entry of the bar.
  void menuDeLaDate() {
    f->afficherDate("2028-02-29");
    QCOMPARE(f->affdate->title(), QStringLiteral("   Date : 2028-02-29"));
    QCOMPARE(f->menuBar()->actions().last(), f->affdate->menuAction());
  }

  // An item is enabled only if its screen is registered, so the expected values follow the list in
  // initTestCase.
  void itemsSansEcranDesactives() {
    f->actualiserMenus();
    QVERIFY(f->Opération->item(0)->isEnabled());    // Feuille1 registered
    QVERIFY(!f->Opération->item(13)->isEnabled());  // bottin not
    QVERIFY(!f->hist->item(0)->isEnabled());
    QVERIFY(f->rapport->item(0)->isEnabled());
  }

  // Every menu item and home button opens a screen of the table, and every
  // table entry points at a real item or button.
  void menusEtBoutonsNommentDesEcransDeLaTable() {
    // The order matters: further down the list is indexed by int(im.menu), so each menu must sit
    // at the position of its enum value.
    const QList<QPair<MenuPrincipal, MenuIndexe *>> menus = {
        {MenuPrincipal::Fichiers, f->fichier}, {MenuPrincipal::Opérations, f->Opération},
        {MenuPrincipal::Bilans, f->rapport},   {MenuPrincipal::Historiques, f->hist},
        {MenuPrincipal::Recherche, f->recher}, {MenuPrincipal::Informations, f->Aide}};
    // Items that open no screen: recent files, quit, the publisher's two boxes.
    const QSet<QPair<int, int>> sansÉcran = {{0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 14}, {0, 15}, {0, 16},
                                             {0, 17}, {0, 18}, {0, 25}, {5, 20}, {5, 21}};
    for (const auto &[genre, m] : menus)
      for (int i : m->indices()) {
        if (m->item(i)->isSeparator() || sansÉcran.contains({int(genre), i})) continue;
        const QString nom = écranDuMenu(genre, i);
        QVERIFY2(ficheÉcran(nom), qPrintable(QStringLiteral("%1: %2").arg(int(genre)).arg(m->item(i)->text())));
      }
    // The reverse direction: premier to dernier is an inclusive range, and each number in it must
    // be a real item. Button 4 is the one background button with no target, so no table entry may
    // claim it.
    for (const FicheÉcran &e : tableÉcrans()) {
      for (const ItemsMenu &im : e.menus)
        for (int i = im.premier; i <= im.dernier; ++i) {
          QAction *a = menus[int(im.menu)].second->item(i);
          QVERIFY2(a && !a->isSeparator(), e.nom);
        }
      for (int b : e.boutons) QVERIFY2(b >= 0 && b < EcranFond::NombreBoutons && b != 4, e.nom);
      QCOMPARE(numéroÉcranDe(QString::fromUtf8(e.nom)), e.numéro);
    }
    for (int b = 0; b < EcranFond::NombreBoutons; ++b)
      if (b != 4) QVERIFY2(ficheÉcran(EcranFond::cibleDe(b)), qPrintable(QString::number(b)));
    QVERIFY(EcranFond::cibleDe(4).isEmpty());
  }

  // The title count shows on screens 3 and 14 but not on 19, where the two spaces around the
  // missing part remain. One title takes the singular, and no file name gives "(aucun)".
  void legende_data() {
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<int>("titres");
    QTest::addColumn<int>("écran");
    QTest::addColumn<bool>("protégé");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("aucun") << QByteArray() << 0 << 3 << false << "Fichier : (aucun)";
    QTest::newRow("actif trois titres") << QByteArray("Maison") << 3 << 3 << false
                                        << "Fichier : Maison (3 titres actifs) -- Accès sans mot de passe";
    QTest::newRow("un titre") << QByteArray("Maison") << 1 << 14 << false
                              << "Fichier : Maison (1 titre actif) -- Accès sans mot de passe";
    QTest::newRow("budget protégé") << QByteArray("Maison") << 3 << 19 << true
                                    << "Fichier : Maison  -- Accès avec mot de passe";
    // The program password still being asked: no data file shows yet.
    QTest::newRow("mot de passe du logiciel demandé") << QByteArray("Maison") << 0 << 0 << false << "Fichier : (aucun)";
  }
  void legende() {
    QFETCH(QByteArray, nom);
    QFETCH(int, titres);
    QFETCH(int, écran);
    QFETCH(bool, protégé);
    QFETCH(QString, attendu);
    état().NomFichier = nom;
    état().NbTitres = titres;
    ecrans_essai::ouvrir(nomÉcranDe(écran));
    état().FichierProtégé = protégé;
    // The refused access is switched on by the row's name, not by a column, so renaming the last
    // row would silently change what it tests. With it set, "Maison" must stay hidden behind
    // "(aucun)".
    état().AccèsRefusé = QByteArray(QTest::currentDataTag()).startsWith("mot de passe");
    QCOMPARE(FenetrePrincipale::légendeCalculée(), attendu);
    // The timer's slot is called directly rather than waiting for the interval, which is checked
    // on its own.
    f->ticLégende();
    QCOMPARE(f->windowTitle(), attendu);
    QCOMPARE(f->Timer1.interval(), 1000);
  }

  void protocoleEntreDeuxEcrans() {
    QVERIFY(choisirMenu(f->menuBar(), f->rapport->menu(), f->rapport->item(0)));
    // The report needs the portfolio, so the full order shows: save, read the section, then load
    // the screen.
    QCOMPARE(journal, (QStringList{"EnregistrerTout", "OuvrirFichier", "charge rapport1"}));
    auto *r = chargé(QStringLiteral("rapport1"));
    QVERIFY(r);
    QCOMPARE(r->ouvertAuChargement, QStringLiteral("rapport1"));
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("rapport1"));
    // The report's command bar opens the purchase screen with a selection.
    journal.clear();
    // Any value other than -1 would do; the opening must reset it so that the purchase screen does
    // not start on an old placement.
    portefeuille().PlacementCourant = 5;
    // The first argument arrives as the account and the third as the title. Both are byte strings,
    // so "\xA2" must come through as the same single byte.
    QVERIFY(OuvrirÉcran(QStringLiteral("Feuille1"), Ouverture::sur("\xA2", {}, "Titre")));
    // Portfolio already loaded: not read again; the report closes first.
    QCOMPARE(journal, (QStringList{"EnregistrerTout", "décharge rapport1", "ViderCollection", "charge Feuille1"}));
    auto *a = chargé(QStringLiteral("Feuille1"));
    QVERIFY(a->compte == "\xA2" && a->titre == "Titre");
    QCOMPARE(portefeuille().PlacementCourant, -1);
    QCOMPARE(écransChargés(), QStringList{"Feuille1"});
    // The stores are told: the portfolio's save takes the purchase screen's
    // boxes, and only the open screen is asked to commit.
    QCOMPARE(portefeuille().Saisie, SaisiePlacement::Achat);
    engagés.clear();
    engagerÉcranOuvert(Engagement::Enregistrement);
    QCOMPARE(engagés, QStringList{"Feuille1"});
    // The budget needs its section.
    engagés.clear();
    journal.clear();
    QVERIFY(choisirMenu(f->menuBar(), f->Opération->menu(), f->Opération->item(9)));
    QCOMPARE(journal,
             (QStringList{"EnregistrerTout", "décharge Feuille1", "ViderCollection", "LireBudget", "charge budget"}));
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("budget"));
    QCOMPARE(portefeuille().Saisie, SaisiePlacement::Aucune);
    // The screen change asked the screen it closed, once.
    QCOMPARE(engagés, QStringList{"Feuille1"});
    engagerÉcranOuvert(Engagement::Enregistrement);
    QCOMPARE(engagés, (QStringList{"Feuille1", "budget"}));
  }

  // Three ways out are tried during an update: a menu item, a click on the background and closing
  // the window. Each gives one box, hence three views, and the empty journal shows that nothing
  // was saved or unloaded before the refusal.
  void refusPendantMiseAJour() {
    QVERIFY(choisirMenu(f->menuBar(), f->Opération->menu(), f->Opération->item(2)));
    QVERIFY(chargé(QStringLiteral("cotes")));
    connexioncotes_essai::état().MiseÀJourEnCours = true;
    journal.clear();
    Boites::répondre(vbOK);
    QVERIFY(choisirMenu(f->menuBar(), f->rapport->menu(), f->rapport->item(0)));
    Boites::répondre(vbOK);
    QVERIFY(cliquerFondZone(f->zone()));
    Boites::répondre(vbOK);
    QVERIFY(!f->demanderFermeture());
    QCOMPARE(journal, QStringList{});
    QCOMPARE(Boites::vues().size(), 3);
    QCOMPARE(Boites::vues()[0].texte,
             QStringLiteral("Cette option sera à nouveau disponible dans un moment. Ce délai peut atteindre deux "
                            "minutes."));
    QCOMPARE(Boites::vues()[0].titre, QStringLiteral("Message"));
    QCOMPARE(Boites::vues()[0].boutons, static_cast<int>(vbExclamation));
    QVERIFY(chargé(QStringLiteral("cotes")));
    QVERIFY(!chargé(QStringLiteral("rapport1")));
    // Lowered again so that no later test starts with an update in progress.
    connexioncotes_essai::état().MiseÀJourEnCours = false;
  }

  // Editor and search of one collection share the data in memory, so kind 3 to kind 3 must not
  // empty it, while kind 3 to kind 1 must.
  void collectionGardeeEntreEditeurEtRecherche() {
    QVERIFY(choisirMenu(f->menuBar(), f->Opération->menu(), f->Opération->item(19)));  // library: kind 3
    QCOMPARE(état().TypeCollection, 3);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("disque"));
    journal.clear();
    QVERIFY(choisirMenu(f->menuBar(), f->recher->menu(), f->recher->item(4)));  // library search: same kind
    QVERIFY(!journal.contains(QStringLiteral("ViderCollection")));
    QCOMPARE(état().TypeCollection, 3);
    journal.clear();
    QVERIFY(choisirMenu(f->menuBar(), f->recher->menu(), f->recher->item(2)));  // music search: another kind
    QVERIFY(journal.contains(QStringLiteral("ViderCollection")));
    QCOMPARE(état().TypeCollection, 1);
    // Leaving for another screen: released once the mouse moves over it.
    journal.clear();
    QVERIFY(choisirMenu(f->menuBar(), f->rapport->menu(), f->rapport->item(0)));
    QCOMPARE(état().TypeCollection, 1);
    chargé(QStringLiteral("rapport1"))->CacherBulle();
    QVERIFY(journal.contains(QStringLiteral("ViderCollection")));
    QCOMPARE(état().TypeCollection, 0);
  }

  // One click on the background has four outcomes by start step: -98 loads the start screen, -99
  // the options, 1 does nothing, and 0 passes the click to ClickFond.
  void clicFondSelonEtapeDepart_data() {
    QTest::addColumn<int>("étape");
    QTest::addColumn<QStringList>("attendu");
    QTest::newRow("avis du premier départ") << -98 << QStringList{"charge depart"};
    QTest::newRow("options du premier départ") << -99 << QStringList{"charge parametre"};
    QTest::newRow("départ en cours") << 1 << QStringList{};
    QTest::newRow("départ fini") << 0 << QStringList{"ClickFond"};
  }
  void clicFondSelonEtapeDepart() {
    QFETCH(int, étape);
    QFETCH(QStringList, attendu);
    état().ÉtapeDépart = étape;
    QVERIFY(cliquerFondZone(f->zone()));
    QCOMPARE(journal, attendu);
  }

  // With access refused, the click shows the message and then asks to quit exactly once, without
  // reaching ClickFond.
  void clicFondAccesRefuseTermine() {
    état().AccèsRefusé = true;
    Boites::répondre(vbOK);
    QVERIFY(cliquerFondZone(f->zone()));
    QCOMPARE(quitter, 1);
    QVERIFY(Boites::vues()[0].texte.startsWith(QStringLiteral("Comme vous n'avez pas écrit le bon mot de passe,\r\n")));
    QVERIFY(!journal.contains(QStringLiteral("ClickFond")));
  }

  // Choosing another screen while the file's password is still awaited must drop the file: name
  // emptied, count back from 4 to 0, tables erased and the start screen closed.
  void accesAvecMotPasseEnAttente() {
    état().NomFichier = "Maison";
    état().NbTitres = 4;
    état().MotPasseEnAttente = true;
    chargerÉcran(QStringLiteral("depart"));
    QVERIFY(choisirMenu(f->menuBar(), f->rapport->menu(), f->rapport->item(0)));  // the report's load checks the access
    QVERIFY(état().NomFichier.isEmpty());
    QCOMPARE(état().NbTitres, 0);
    QVERIFY(journal.contains(QStringLiteral("EffaceTables")));
    QVERIFY(!chargé(QStringLiteral("depart")));
  }

  void fichierRecentRouvreLEcran_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("écran");
    QTest::addColumn<QString>("rouvert");
    QTest::newRow("budget rouvert") << 9 << "budget" << "budget";
    QTest::newRow("collection non rouverte") << 17 << "disque" << "";
  }
  void fichierRecentRouvreLEcran() {
    QFETCH(int, item);
    QFETCH(QString, écran);
    QFETCH(QString, rouvert);
    f->afficherFichiersRécents({"Maison", "Bureau"});
    // Recent files start at item 10, so with two names item 11 is "Bureau" and item 12 stays
    // hidden.
    QVERIFY(f->fichier->item(11)->isVisible());
    QVERIFY(!f->fichier->item(12)->isVisible());
    QVERIFY(choisirMenu(f->menuBar(), f->Opération->menu(), f->Opération->item(item)));
    journal.clear();
    QVERIFY(choisirMenu(f->menuBar(), f->fichier->menu(), f->fichier->item(11)));
    QCOMPARE(état().NomFichier, QByteArray("Bureau"));
    // The budget screen comes back on the new file, while the collection screen is closed and not
    // replaced, so no screen at all is expected there.
    QCOMPARE(écransChargés(), rouvert.isEmpty() ? QStringList{} : QStringList{rouvert});
    QVERIFY(journal.contains(QStringLiteral("VérifierMotPasse")));
    if (écran == QLatin1String("budget")) QVERIFY(journal.contains(QStringLiteral("OuvrirEntête")));
  }

  // A failed opening shows itself in two ways: the ÉchecOuverture answer, or an emptied file name
  // with that answer still false. The caller has to notice both, and neither may go on to the
  // password check.
  void fichierRecentEnEchec_data() {
    QTest::addColumn<bool>("endommagé");
    QTest::newRow("fichier absent") << false;
    // A damaged file empties the name and leaves the failure flag unset.
    QTest::newRow("fichier endommagé") << true;
  }
  void fichierRecentEnEchec() {
    QFETCH(bool, endommagé);
    if (endommagé) {
      servicesÉcrans().OuvrirFichier = [](Lecture) { état().NomFichier.clear(); };
    } else {
      servicesÉcrans().ÉchecOuverture = [] { return true; };
    }
    f->afficherFichiersRécents({"Maison"});
    QVERIFY(choisirMenu(f->menuBar(), f->rapport->menu(), f->rapport->item(0)));
    QVERIFY(choisirMenu(f->menuBar(), f->fichier->menu(), f->fichier->item(10)));
    QVERIFY(état().NomFichier.isEmpty());
    QVERIFY(chargé(QStringLiteral("rapport1")));  // the screen stays, never closed
    QVERIFY(!journal.contains(QStringLiteral("décharge rapport1")));
    QVERIFY(!journal.contains(QStringLiteral("VérifierMotPasse")));
  }

  // A start password is defined in both rows, so only AlbumVisionné decides whether leaving the
  // albums asks for it again.
  void sortieDesAlbumsRedemandeLeMotDePasse_data() {
    QTest::addColumn<bool>("photosVues");
    QTest::newRow("photos vues") << true;
    QTest::newRow("sans photos") << false;
  }
  void sortieDesAlbumsRedemandeLeMotDePasse() {
    QFETCH(bool, photosVues);
    QVERIFY(choisirMenu(f->menuBar(), f->Opération->menu(), f->Opération->item(24)));
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("Album"));
    QVERIFY(magasinAlbum().SurÉcran);
    état().MotPasseDépartDéfini = true;
    état().AlbumVisionné = photosVues;
    journal.clear();
    QVERIFY(choisirMenu(f->menuBar(), f->rapport->menu(), f->rapport->item(0)));
    QCOMPARE(chargé(QStringLiteral("depart")) != nullptr, photosVues);
    // Nothing opens behind the start screen that asks the password again.
    QCOMPARE(chargé(QStringLiteral("rapport1")) != nullptr, !photosVues);
  }

  // The expected x is half the free width: a 600-wide screen in a 1000-wide area sits at 200. One
  // pixel of difference is allowed for rounding.
  void ecranMontreEnHautAuCentre() {
    QVERIFY(choisirMenu(f->menuBar(), f->rapport->menu(), f->rapport->item(0)));
    auto *r = chargé(QStringLiteral("rapport1"));
    auto *s = qobject_cast<QMdiSubWindow *>(r->parentWidget());
    QVERIFY(s);
    QCOMPARE(s->y(), 0);
    QVERIFY(qAbs(s->x() - (f->zone()->viewport()->width() - s->width()) / 2) <= 1);
    // The window maximised later: the screen stays centred in the new area.
    f->resize(1500, 800);
    QApplication::processEvents();
    ATTENDRE(qAbs(s->x() - (f->zone()->viewport()->width() - s->width()) / 2) <= 1);
    // The window is shared, so its first size is put back for the tests that follow.
    f->resize(1000, 700);
    QApplication::processEvents();
  }

  // The exact journal shows that quitting calls FinProgramme and no separate EnregistrerTout, then
  // Quitter once.
  void quitterLeLogiciel() {
    QVERIFY(choisirMenu(f->menuBar(), f->fichier->menu(), f->fichier->item(25)));
    QCOMPARE(journal, QStringList{"FinProgramme"});
    QCOMPARE(quitter, 1);
  }

  // init leaves the file name empty, so the item must answer with a box instead of opening
  // "motpasse", although that screen is registered.
  void motDePasseDuFichierSansFichier() {
    Boites::répondre(vbOK);
    QVERIFY(choisirMenu(f->menuBar(), f->fichier->menu(), f->fichier->item(5)));
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.startsWith(QStringLiteral("Aucun fichier n'est ouvert.")));
    QVERIFY(!chargé(QStringLiteral("motpasse")));
  }

  // Only the start of the text is compared, so the list of sites after it can change without
  // touching this test.
  void informationsEditeur() {
    Boites::répondre(vbOK);
    QVERIFY(choisirMenu(f->menuBar(), f->Aide->menu(), f->Aide->item(20)));
    QCOMPARE(Boites::vues()[0].titre, QStringLiteral("Éditeur"));
    QCOMPARE(Boites::vues()[0].boutons, static_cast<int>(vbOKOnly));
    QVERIFY(Boites::vues()[0].texte.startsWith(
        QStringLiteral("Pour vous informer sur nos logiciels,\r\nvisitez un de nos sites Internet :\r\n")));
  }
};

// Supplies main() with the application object that widgets need. The class has Q_OBJECT and is
// defined in a .cpp, so the moc output is included below, after the definition it refers to.
QTEST_MAIN(TestFenetrePrincipale)
#include "tst_fenetreprincipale.moc"
