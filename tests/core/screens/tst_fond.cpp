#include "core/screens/fond.h"
#include "core/screens/depart.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "portfolio/placement.h"
#include "support/controles.h"
#include "support/support.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTest>
#include "household/inventaire.h"
#include "household/budget.h"
#include "quotes/connexioncotes.h"

namespace {

// A stand-in for every screen the home panel opens.
class EcranTemoin : public Ecran {
 public:
  EcranTemoin() : Ecran(3000, 2000) {}
};
// The opening mode the last window target was given (-5: none opened).
int modeReçu = -5;
// Whether the last revenue report opened was by title.
bool parTitreReçu = false;

const char *const cibles[] = {"gfichier", "Feuille1", "rapport1", "cotes", "ventes", "bilanven", "hiscours",
                              "bilaninv", "Inventaire", "bilanbud", "budget", "histmemo", "Memento", "grevenu",
                              "ractif", "document", "copiefic", "bottin", "emprunt", "histsouv", "souvenir",
                              "disque", "rechdisq", "Album", "symboles"};

// Written by the hooks and read by the tests, except inventaireVide and échec, which go the other
// way: a test sets them and the hooks return them. ordre records the sequence of saving, opening,
// ending and quitting, since counters alone could not show which came first.
struct Appels {
  int enregistrer = 0, ouvrir = 0, inventaire = 0, budget = 0, vider = 0, fin = 0, quitter = 0, motPasse = 0;
  int cotes = 0, album = 0;
  bool inventaireVide = false, échec = false;
  QStringList ordre;
} appels;

const QString texteOccupé = QStringLiteral(
    "Cette option sera à nouveau disponible dans un moment. Ce délai peut atteindre deux minutes.");

}  // namespace

class TestAccueil : public QObject {
  Q_OBJECT
 private:
  // The panel now loaded. A test that calls chargerFond again must store the result here, because
  // that call unloads the previous panel first.
  EcranFond *fond = nullptr;

  // Unloads any earlier panel so that the load runs again from the start. Unless avecEntrée is
  // true, Minuterie1 is stopped at once, otherwise its tick would open a file and perhaps a report
  // in the middle of an unrelated test. Returns null when the loaded screen is not an EcranFond,
  // which init checks.
  EcranFond *chargerFond(bool avecEntrée = false) {
    déchargerÉcran(QStringLiteral("fond"));
    auto *f = qobject_cast<EcranFond *>(chargerÉcran(QStringLiteral("fond")));
    if (f && !avecEntrée) f->Minuterie1.stop();
    return f;
  }
  // Index 34 goes to the picture Image34, a control of its own; the other indices go to Image5.
  // Both press and release are sent, so a button that inverts while held can come back to normal.
  void presser(int i) {
    QWidget *b = i == 34 ? fond->Image34 : static_cast<QWidget *>(fond->Image5(i));
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  }
  // Sends the move straight to the widget with no button held, so the result does not depend on
  // where the real pointer is.
  void bouger(QWidget *w, QPoint p = QPoint(3, 3)) {
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    // The sizes and positions compared in pixels below hold for a factor of 1.
    Formes::définirFacteurÉcran(1);
    enregistrerÉcransDémarrage();
    enregistrerÉcransAccueil();
    for (const char *n : cibles) enregistrerÉcran(QString::fromUtf8(n), [] { return new EcranTemoin; });
    // The windows take an opening mode.
    for (const char *n : {"gfichier", "document", "copiefic"})
      enregistrerÉcran(QString::fromUtf8(n), [](const Ouverture &o) {
        modeReçu = o.mode;
        return new EcranTemoin;
      });
    enregistrerÉcran(QStringLiteral("bilanven"), [](const Ouverture &o) {
      parTitreReçu = o.parTitre;
      return new EcranTemoin;
    });
    // From here the panel's services only count or answer from appels: no file is read or saved,
    // and Quitter does not end the test program.
    auto &s = servicesÉcrans();
    s.EnregistrerTout = [] { ++appels.enregistrer; appels.ordre << "enregistrer"; };
    s.OuvrirFichier = [](Lecture) { ++appels.ouvrir; appels.ordre << "ouvrir"; };
    s.LireInventaire = [] { ++appels.inventaire; };
    s.LireBudget = [] { ++appels.budget; };
    s.ViderCollection = [] { ++appels.vider; };
    s.InventaireVide = [] { return appels.inventaireVide; };
    s.ÉchecOuverture = [] { return appels.échec; };
    s.VérifierMotPasse = [] { ++appels.motPasse; };
    s.FinProgramme = [] { ++appels.fin; appels.ordre << "fin"; };
    s.Quitter = [] { ++appels.quitter; appels.ordre << "quitter"; };
    crochetsAccueil().vérifie1Cotes = [] { ++appels.cotes; };
    crochetsAccueil().EcrireParamètresAlbum = [] { ++appels.album; };
  }

  void init() {
    réinitialiserPourTests();
    FermerÉcrans(0);
    // Cleared after the screens are closed, so that a hook called by the closing is not counted in
    // the next test.
    appels = Appels();
    auto &é = état();
    connexioncotes_essai::état().MiseÀJourEnCours = false;
    é.SectionChargée = 0;
    é.TypeCollection = 0;
    modeReçu = -5;
    é.ÉtapeDépart = 0;
    é.NomFichier.clear();
    paramètres().DateCopie.clear();
    paramètres().OuvrirBilanDépart = 0;
    paramètres().DernierBilan = 0;
    paramètres().SéparateurDécimal = ',';
    Boites::effacer();
    // Loaded last because loading already reads the state, ÉtapeDépart for one.
    fond = chargerFond();
    QVERIFY(fond);
  }
  // An answer queued with Boites::répondre and still waiting means that the expected box never
  // appeared, so the test fails here.
  void cleanup() { QCOMPARE(Boites::réponsesEnAttente(), 0); }

  void chargementEcran11EtTexteDesBoutons() {
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("fond"));
    QCOMPARE(fond->Image5.taille(), 35);
    QCOMPARE(fond->Label2.taille(), 18);
    QCOMPARE(fond->Label2(0)->text(), QStringLiteral("Portefeuille de placements"));
    QCOMPARE(fond->Label2(17)->text(), QStringLiteral("Photos"));
    QCOMPARE(fond->Label3->text(), QStringLiteral("Foyalis"));
    QCOMPARE(fond->size(), QSize(643, 446));
    // Design places, scaled as every control.
    QCOMPARE(fond->Image5(6)->pos(), QPoint(88, 111));
    QCOMPARE(fond->Image5(4)->pos(), QPoint(460, 248));
  }

  // Loading the panel turns step -99 into 0 but leaves -98 alone, so the load must not clear the
  // step whatever its value.
  void premierDepartTermineAuChargement() {
    état().ÉtapeDépart = -99;
    fond = chargerFond();
    QCOMPARE(état().ÉtapeDépart, 0);
    état().ÉtapeDépart = -98;
    fond = chargerFond();
    QCOMPARE(état().ÉtapeDépart, -98);
    état().ÉtapeDépart = 0;
  }

  // Buttons 22 to 33 go in pairs, two to a collection: 22 and 23 give 1, 24 and 25 give 2, up to
  // 32 and 33 giving 6. The neighbours 21 and 34 give 0. collectionDe and the button table must
  // agree.
  void numerosDeCollection() {
    const int attendu[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    for (int i = 22; i <= 33; ++i) {
      QCOMPARE(EcranFond::collectionDe(i), attendu[i - 22]);
      QCOMPARE(EcranFond::boutons()[i].collection, attendu[i - 22]);
    }
    QCOMPARE(EcranFond::collectionDe(21), 0);
    QCOMPARE(EcranFond::collectionDe(34), 0);
  }

  void boutonOuvreSaCible_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("cible");
    QTest::addColumn<int>("arg");         // opening mode expected (-5: none given)
    QTest::addColumn<int>("collection");  // TypeCollection expected
    QTest::addColumn<int>("ouvertures");  // portfolio opened
    QTest::newRow("0 ouvrir un fichier") << 0 << "gfichier" << 1 << 0 << 0;
    QTest::newRow("1 achat") << 1 << "Feuille1" << -5 << 0 << 1;
    QTest::newRow("2 bilan actif") << 2 << "rapport1" << -5 << 0 << 1;
    QTest::newRow("3 cours") << 3 << "cotes" << -5 << 0 << 1;
    QTest::newRow("5 vente") << 5 << "ventes" << -5 << 0 << 1;
    QTest::newRow("6 revenus") << 6 << "bilanven" << -5 << 0 << 1;
    QTest::newRow("7 historique cours") << 7 << "hiscours" << -5 << 0 << 1;
    QTest::newRow("8 bilan inventaire") << 8 << "bilaninv" << -5 << 0 << 0;
    QTest::newRow("12 histoire agenda") << 12 << "histmemo" << -5 << 0 << 0;
    QTest::newRow("14 graphiques revenus") << 14 << "grevenu" << -5 << 0 << 1;
    QTest::newRow("15 graphiques actif") << 15 << "ractif" << -5 << 0 << 1;
    QTest::newRow("16 guide") << 16 << "document" << 0 << 0 << 0;
    QTest::newRow("17 copie") << 17 << "copiefic" << 1 << 0 << 0;
    QTest::newRow("19 emprunt") << 19 << "emprunt" << -5 << 0 << 0;
    QTest::newRow("24 films") << 24 << "disque" << -5 << 2 << 0;
    QTest::newRow("31 recherche recettes") << 31 << "rechdisq" << -5 << 5 << 0;
    QTest::newRow("34 photos par l'image") << 34 << "Album" << -5 << 0 << 0;
  }
  void boutonOuvreSaCible() {
    QFETCH(int, index);
    QFETCH(QString, cible);
    QFETCH(int, arg);
    QFETCH(int, collection);
    QFETCH(int, ouvertures);
    // Set to the opposite of what button 6 must pass, so that the false checked below can only
    // come from the opening itself.
    parTitreReçu = true;
    presser(index);
    QVERIFY(écransChargés().contains(cible));
    QVERIFY(écransChargés().contains(QStringLiteral("fond")));
    // Stays at -5 when the target's factory records no mode, so the same comparison serves every
    // row.
    QCOMPARE(modeReçu, arg);
    QCOMPARE(état().TypeCollection, collection);
    QCOMPARE(appels.ouvrir, ouvertures);
    QCOMPARE(appels.enregistrer, 1);
    QCOMPARE(portefeuille().PlacementCourant, -1);
    if (index == 6) QCOMPARE(parTitreReçu, false);
    // Only screens that have a number are also checked with écranOuvert; for the others, being
    // loaded is enough.
    if (numéroÉcranDe(cible) > 0) QVERIFY(écranOuvert(cible));
    QVERIFY(!fond->Image5(index)->inversé());
  }

  // Section 1 stands for a portfolio already in memory. With section 0, as init leaves it, the
  // same button would open the file once, as the rows above expect.
  void portefeuilleDejaChargeNEstPasRelu() {
    état().SectionChargée = 1;
    presser(2);
    QCOMPARE(appels.ouvrir, 0);
  }

  // Section 2 means the inventory is loaded and 3 the budget. Any other section makes the button
  // read its data first, and an inventory that is loaded but empty is read again: button 8 with
  // section 2 and vide true expects one read.
  void sectionsInventaireEtBudget_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("section");
    QTest::addColumn<bool>("vide");
    QTest::addColumn<int>("inventaire");
    QTest::addColumn<int>("budget");
    QTest::newRow("inventaire non charge") << 9 << 0 << false << 1 << 0;
    QTest::newRow("inventaire charge") << 9 << 2 << false << 0 << 0;
    QTest::newRow("inventaire charge mais vide") << 8 << 2 << true << 1 << 0;
    QTest::newRow("budget non charge") << 11 << 1 << false << 0 << 1;
    QTest::newRow("budget charge") << 10 << 3 << false << 0 << 0;
  }
  void sectionsInventaireEtBudget() {
    QFETCH(int, index);
    QFETCH(int, section);
    QFETCH(bool, vide);
    QFETCH(int, inventaire);
    QFETCH(int, budget);
    état().SectionChargée = section;
    appels.inventaireVide = vide;
    presser(index);
    QCOMPARE(appels.inventaire, inventaire);
    QCOMPARE(appels.budget, budget);
  }

  void rechercheMusiqueGardeLeTexteLivresLeVide() {
    presser(22);  // the music editor
    QCOMPARE(état().TypeCollection, 1);
    // The first press moved the collection from 0 to 1 and may have emptied it; only the presses
    // that follow matter. Button 23 stays in collection 1 and keeps the text, while button 27 goes
    // from 1 to 3 and empties it once.
    appels.vider = 0;
    fond = qobject_cast<EcranFond *>(écranChargé(QStringLiteral("fond")));
    presser(23);  // music search: same collection
    QCOMPARE(appels.vider, 0);
    QCOMPARE(état().TypeCollection, 1);
    presser(27);  // book search
    QCOMPARE(appels.vider, 1);
    QCOMPARE(état().TypeCollection, 3);
    QVERIFY(écransChargés().contains(QStringLiteral("rechdisq")));
  }

  void quitterSansQuestion() {
    presser(4);
    QCOMPARE(appels.fin, 1);
    QCOMPARE(appels.quitter, 1);
    QCOMPARE(appels.ordre.last(), QStringLiteral("quitter"));
    QVERIFY(appels.ordre.indexOf("fin") < appels.ordre.indexOf("quitter"));
    QVERIFY(Boites::vues().isEmpty());
  }

  // The refusal comes before the save: neither the button nor the click on the background calls
  // EnregistrerTout. Each attempt shows its own box, so an answer is queued before each.
  void miseAJourEnCoursRefuseBoutonsEtFond() {
    connexioncotes_essai::état().MiseÀJourEnCours = true;
    Boites::répondre(vbOK);
    presser(2);
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues().last().texte, texteOccupé);
    QVERIFY(!écransChargés().contains(QStringLiteral("rapport1")));
    QCOMPARE(appels.enregistrer, 0);
    Boites::répondre(vbOK);
    QTest::mouseClick(fond->Label3, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(Boites::vues().size(), 2);
    QCOMPARE(appels.enregistrer, 0);
    connexioncotes_essai::état().MiseÀJourEnCours = false;
  }

  void indicesUneFoisParBoutonPuisEtatDeLaCopie() {
    bouger(fond->Image5(3));
    QCOMPARE(fond->texteÉtat(), QStringLiteral("Mettre à jour le cours des titres boursiers."));
    QCOMPARE(fond->dernierSurvol(), 3);
    // A marker text: if it is still there after the second move, the panel did not write the line
    // again. Leaving for the background sets dernierSurvol to -1, which is why the last move over
    // button 3 writes its hint once more.
    fond->Label1->setText(QStringLiteral("x"));
    bouger(fond->Image5(3), QPoint(10, 10));  // same button: the line is not rewritten
    QCOMPARE(fond->texteÉtat(), QStringLiteral("x"));
    bouger(fond->Image5(14));
    QCOMPARE(fond->texteÉtat(),
             QStringLiteral("Comparer les éléments du bilan des revenus à l'aide de graphiques."));
    bouger(fond->Image34);
    QCOMPARE(fond->texteÉtat(), QStringLiteral("Créer ou visionner des albums de photos."));
    bouger(fond, QPoint(5, 5));
    QCOMPARE(fond->texteÉtat(), QStringLiteral("Aucune copie de sécurité des fichiers n'a été effectuée."));
    QCOMPARE(fond->dernierSurvol(), -1);
    paramètres().DateCopie = "2026-11-30";
    bouger(fond->Label2(4));  // a group label passes the move to the panel
    QCOMPARE(fond->texteÉtat(), QStringLiteral("La dernière copie de sécurité a été réalisée le 2026-11-30."));
    bouger(fond->Image5(3));
    QCOMPARE(fond->texteÉtat(), QStringLiteral("Mettre à jour le cours des titres boursiers."));
  }

  // A button whose screen is not built yet: dimmed (the photo button's
  // picture too) and its hint says so.
  void boutonIndisponible() {
    fond->show();
    const QImage avant = fond->Image34->grab().toImage();
    ecrans_essai::oublier(QStringLiteral("Album"));
    const auto remettre =
        qScopeGuard([] { enregistrerÉcran(QStringLiteral("Album"), [] { return new EcranTemoin; }); });
    bouger(fond->Image34);
    QCOMPARE(fond->texteÉtat(), QStringLiteral("Ce module n'est pas encore disponible dans cette version."));
    QVERIFY(fond->Image34->grab().toImage() != avant);
    presser(34);
    QVERIFY(!écransChargés().contains(QStringLiteral("Album")));
  }

  void legendesDuBoutonDesCours_data() {
    QTest::addColumn<char>("séparateur");
    QTest::addColumn<QString>("premier");
    QTest::newRow("virgule") << ',' << "58,478";
    QTest::newRow("point") << '.' << "58.478";
  }
  void legendesDuBoutonDesCours() {
    QFETCH(char, séparateur);
    QFETCH(QString, premier);
    paramètres().SéparateurDécimal = séparateur;
    // Read from the panel loaded before the separator was changed, so the captions must follow the
    // setting without a reload.
    const auto l = fond->Image5(3)->légendes();
    QCOMPARE(l.size(), 4);
    QCOMPARE(l[0].texte, QStringLiteral("Cours"));
    QCOMPARE(l[1].texte, premier);
    QVERIFY(!l[1].gras);
    QCOMPARE(l[1].couleur, QColor(0, 0, 0));
    // Built from the first caption's separator: "58,478" gives "63" + "," + "925", that is
    // "63,925", and "58.478" gives "63.925".
    QCOMPARE(l[3].texte, QString(premier.left(2) == "58" ? "63" + premier.mid(2, 1) + "925" : ""));
  }

  // Option -1 reopens the last report and 0 does not. Report 3 leads to rapport1, 9 to ractif, 18
  // to bilaninv and 20 to bilanbud, while 5 reopens nothing. The password is checked only when a
  // file name is set and its opening succeeds.
  void minuterieOuvreFichierEtDernierBilan_data() {
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<bool>("échec");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("bilan");
    QTest::addColumn<QString>("rouvert");
    QTest::addColumn<int>("motPasse");
    QTest::newRow("actif") << QByteArray("Maison") << false << -1 << 3 << "rapport1" << 1;
    QTest::newRow("diagrammes actif") << QByteArray("Maison") << false << -1 << 9 << "ractif" << 1;
    QTest::newRow("inventaire") << QByteArray("Maison") << false << -1 << 18 << "bilaninv" << 1;
    QTest::newRow("budget") << QByteArray("Maison") << false << -1 << 20 << "bilanbud" << 1;
    QTest::newRow("revenus: rien") << QByteArray("Maison") << false << -1 << 5 << "" << 1;
    QTest::newRow("option non") << QByteArray("Maison") << false << 0 << 3 << "" << 1;
    QTest::newRow("aucun fichier") << QByteArray() << false << -1 << 3 << "" << 0;
    QTest::newRow("ouverture ratee") << QByteArray("Maison") << true << 0 << 3 << "" << 0;
  }
  void minuterieOuvreFichierEtDernierBilan() {
    QFETCH(QByteArray, nom);
    QFETCH(bool, échec);
    QFETCH(int, option);
    QFETCH(int, bilan);
    QFETCH(QString, rouvert);
    QFETCH(int, motPasse);
    état().NomFichier = nom;
    appels.échec = échec;
    paramètres().OuvrirBilanDépart = option;
    paramètres().DernierBilan = bilan;
    fond = chargerFond(true);
    QVERIFY(fond->Minuterie1.isActive());
    ATTENDRE(!fond->Minuterie1.isActive());
    // Holds for every row, the one without a file name included: the timer calls OuvrirFichier in
    // that case too.
    ATTENDRE_EGAL(appels.ouvrir >= 1, true);
    QCOMPARE(appels.motPasse, motPasse);
    if (échec) QCOMPARE(état().NomFichier, QByteArray());
    QStringList ouverts = écransChargés();
    ouverts.removeAll(QStringLiteral("fond"));
    // The whole list is compared once the panel is taken out, so an extra screen fails the test as
    // much as a missing one.
    QCOMPARE(ouverts, rouvert.isEmpty() ? QStringList() : QStringList{rouvert});
    for (auto it = fond->Image5.begin(); it != fond->Image5.end(); ++it) QVERIFY(it.value()->isVisible());
  }

  void clicSurLeFondDepuisUnEcran() {
    chargerÉcran(QStringLiteral("symboles"));
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("symboles"));
    portefeuille().PlacementCourant = 4;
    QTest::mouseClick(fond, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!écransChargés().contains(QStringLiteral("symboles")));
    QVERIFY(écransChargés().contains(QStringLiteral("fond")));
    QVERIFY(!unÉcranOuvert());
    QCOMPARE(portefeuille().PlacementCourant, -1);
    QCOMPARE(appels.enregistrer, 1);
    // A click on a label reaches the panel once.
    chargerÉcran(QStringLiteral("bilaninv"));
    QTest::mouseClick(fond->Label2(1), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QVERIFY(!écransChargés().contains(QStringLiteral("bilaninv")));
    // The count goes from 1 to 2 for this click; a click handled by both the label and the panel
    // would save twice. The next click finds no screen open and still saves.
    QCOMPARE(appels.enregistrer, 2);
    QTest::mouseClick(fond->Label1, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(appels.enregistrer, 3);
  }

  // Leaving the quotes screen calls its own hook, and leaving the albums theirs. The second click
  // must not raise the quotes counter again.
  void clicFondCotesEtAlbums() {
    chargerÉcran(QStringLiteral("cotes"));
    QTest::mouseClick(fond->Label3, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(appels.cotes, 1);
    QCOMPARE(appels.album, 0);
    chargerÉcran(QStringLiteral("Album"));
    QTest::mouseClick(fond->Label3, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(appels.cotes, 1);
    QCOMPARE(appels.album, 1);
    QVERIFY(!écransChargés().contains(QStringLiteral("Album")));
  }

  void fondDeLaFenetrePrincipaleRevientALAccueil() {
    // Unloaded first so that the next panel is created while a main window exists. It is unloaded
    // again inside the block, before that window is destroyed.
    déchargerÉcran(QStringLiteral("fond"));
    {
      FenetrePrincipale f;
      f.show();
      état().ÉtapeDépart = -99;  // the first-run options were just saved
      fond = chargerFond();
      QCOMPARE(état().ÉtapeDépart, 0);
      chargerÉcran(QStringLiteral("budget"));
      QCOMPARE(nomÉcranOuvert(), QStringLiteral("budget"));
      f.clicFond();
      QVERIFY(!écransChargés().contains(QStringLiteral("budget")));
      QVERIFY(!écransChargés().contains(QStringLiteral("parametre")));
      QCOMPARE(appels.enregistrer, 1);
      déchargerÉcran(QStringLiteral("fond"));
      QTest::qWait(1);
    }
    fond = chargerFond();
  }

  void regarder_data() {
    QTest::addColumn<double>("facteur");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.6") << 1.6;
  }
  void regarder() {
    QFETCH(double, facteur);
    Formes::définirFacteurÉcran(facteur);
    fond = chargerFond();
    paramètres().DateCopie = "2026-11-30";
    fond->affsécurité();
    // The design width is 9645 units at 15 to the pixel: 643 pixels at factor 1, and 1028.8
    // rounded to 1029 at factor 1.6.
    QCOMPARE(fond->width(), qRound(9645 * facteur / 15));
    QVERIFY(capturer(fond, QStringLiteral("accueil_fond_%1.png").arg(facteur == 1 ? "1" : "16")));
    fond->Image5(2)->inverser();
    QVERIFY(capturer(fond->Image5(2), QStringLiteral("accueil_bouton_inverse.png")));
    // inverser toggles, so this second call restores the button.
    fond->Image5(2)->inverser();
    // init does not set the factor, so it is put back here and the panel reloaded at that scale.
    Formes::définirFacteurÉcran(1);
    fond = chargerFond();
  }
};

// Creates the application object that widgets need, then runs the slots. The generated moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAccueil)
#include "tst_fond.moc"
