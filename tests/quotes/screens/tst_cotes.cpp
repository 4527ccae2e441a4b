#include "quotes/screens/cotes.h"
#include "quotes/screens/symboles.h"
#include "support/controles.h"
#include "support/serveurhttp.h"
#include "support/gestes.h"
#include "support/support.h"

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/liens.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "quotes/configcotes.h"
#include "quotes/symboles.h"
#include "quotes/connexioncotes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QtTest>
#include "portfolio/fichierportefeuille.h"

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

const char Banque = char(161), Courtier = char(162);

// A quoted record: account, type, title, symbol, current price, target.
QByteArray fiche(char compte, int type, const QByteArray &titre, const QByteArray &symbole = {},
                 const QByteArray &cours = {}, const QByteArray &cible = {}) {
  QByteArray f = NouvelleFiche(FaireClé(compte, char('0' + type), titre));
  ÉcrireChamp(f, Champs::Symbole, symbole);
  ÉcrireChamp(f, Champs::Cours, cours);
  ÉcrireChamp(f, Champs::Cible, cible);
  return f;
}

void poser(const QList<QByteArray> &fiches) {
  for (int i = 0; i < fiches.size(); ++i) portefeuille().Placements[i] = fiches[i];
  état().NbTitres = static_cast<int>(fiches.size());
}

QPoint centre(Grille *g, int r, int c) { return g->rectangleCellule(r, c).center() - g->viewport()->pos(); }

void cliquerCellule(Grille *g, int r, int c) {
  QVERIFY(g->isVisible());
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centre(g, r, c));
}

QList<QByteArray> rangées(Grille *g) {
  QList<QByteArray> l;
  for (int r = 1; r < g->Rows(); ++r) l << g->TextMatrix(r, 0) + "|" + g->TextMatrix(r, 1);
  return l;
}

// Market 1 served by the fixture server; market 2 unnamed; market 3 named.
void configurer(const QByteArray &base) {
  auto &t = AdressesInternet();
  t[0][1] = "Test";
  t[1][1] = "Infos du march\xE9/deuxi\xE8me ligne";
  t[2][1] = base + "/q?s=";
  t[4][1] = "<COTES>";
  t[5][1] = "PX=";
  t[9][1] = "https://symboles.example/recherche";
  t[10][1] = ",/[";
  t[11][1] = "]/2";
  t[14][1] = "Serveur d'essai";
  t[15][1] = "0/0";
  t[0][3] = "Troisi\xE8me";
  t[1][3] = "Infos 3";
}
}  // namespace

class TestCotes : public QObject {
  Q_OBJECT

  EcranCotes *ouvrir() {
    auto *e = qobject_cast<EcranCotes *>(rechargerÉcran(QStringLiteral("cotes")));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    QCoreApplication::processEvents();
    return e;
  }

 private slots:
  void initTestCase() {
    enregistrerÉcransRemplaçants();
    enregistrerÉcransSymboles();
    enregistrerÉcransCotes();
  }
  void init() {
    réinitialiserPourTests();
    fixerAujourdhui(QDate(2008, 3, 5));
    calculerDatesDuJour();
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    donnéesFichier().LigneMarché = QByteArray(50, '0');
    état().SectionChargée = 1;
    liens_essai::enregistrer(true);
  }
  void cleanup() {
    déchargerÉcran(QStringLiteral("cotes"));
    QCoreApplication::processEvents();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
  }

  void grouperRangees_data() {
    QTest::addColumn<QList<QByteArray>>("fiches");
    QTest::addColumn<QList<QByteArray>>("attendues");
    QTest::newRow("même titre, deux comptes, même symbole")
        << QList<QByteArray>{fiche(Banque, 0, "Air Liquide", "AI"), fiche(Courtier, 0, "Air Liquide", "AI")}
        << QList<QByteArray>{"Air Liquide|AI"};
    QTest::newRow("symboles différents: deux rangées")
        << QList<QByteArray>{fiche(Banque, 0, "Air Liquide", "AI"), fiche(Courtier, 0, "Air Liquide", "AI.PA")}
        << QList<QByteArray>{"Air Liquide|AI", "Air Liquide|AI.PA"};
    QTest::newRow("blancs, points et casse")
        << QList<QByteArray>{fiche(Banque, 0, "B.N.P. Paribas", "BNP"), fiche(Courtier, 10, "bnp paribas", "B NP")}
        << QList<QByteArray>{"B.N.P. Paribas|BNP"};
    QTest::newRow("types cotés seulement, triés par titre")
        << QList<QByteArray>{fiche(Banque, 11, "Zinc"), fiche(Banque, 4, "Certificat"), fiche(Banque, 1, "Fonds"),
                             fiche(Banque, 24, "Encaisse")}
        << QList<QByteArray>{"Fonds|", "Zinc|"};
    QTest::newRow("compte hors limites") << QList<QByteArray>{fiche('A', 0, "Autre")} << QList<QByteArray>{};
  }
  void grouperRangees() {
    QFETCH(QList<QByteArray>, fiches);
    poser(fiches);
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    QTEST(rangées(e->Grille2), "attendues");
  }

  // A price typed with decimal comma and thousands blank, shared by two records.
  void prixTape() {
    poser({fiche(Banque, 0, "Air Liquide", "AI", "10", "12.5"), fiche(Courtier, 10, "Air Liquide", "AI", "10")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    Grille *g = e->Grille2;
    QCOMPARE(g->TextMatrix(1, 2), QByteArray("10,0000"));
    QCOMPARE(g->TextMatrix(1, 6), QByteArray("12,50"));
    QCOMPARE(g->TextMatrix(1, 4), QByteArray("Non"));
    QVERIFY(e->Texte2->isVisible() && e->Texte2->hasFocus());
    QCOMPARE(e->colonneÉditeur(), 3);
    QTest::keyClicks(e->Texte2, "12.5");
    QCOMPARE(e->Texte2->text(), QStringLiteral("12,5"));
    QVERIFY(e->Label2(3)->text().isEmpty());  // no date for a keystroke
    capturer(e, "cotes_editeur.png");
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QCOMPARE(g->TextMatrix(1, 3), QByteArray("12,5000"));
    QCOMPARE(g->TextMatrix(1, 4), QByteArray("Oui"));
    QCOMPARE(g->TextMatrix(1, 5), QByteArray("2,50"));
    QCOMPARE(g->TextMatrix(1, 7), QByteArray("Oui"));
    auto &p = portefeuille();
    QCOMPARE(Mid(p.Placements[0], 104, 9), QByteArray("12.5000  "));
    QCOMPARE(Mid(p.Placements[1], 104, 9), QByteArray("12.5000  "));
    QVERIFY(!p.HistoriqueCours[0].isEmpty());
    QVERIFY(p.HistoriqueCours[1].isEmpty());
    QCOMPARE(magasinPortefeuille().PortefeuilleModifié, true);
    QCOMPARE(Mid(donnéesFichier().LigneMarché, 3, 18), QByteArray("5 mars 2008       "));
    QCOMPARE(e->Label2(3)->text(), depuisUtf8("La dernière mise à jour a eu lieu le 5 mars 2008."));
    // Enter on the last row hides the editor.
    QVERIFY(!e->Texte2->isVisible());
    QCOMPARE(g->Col(), 4);
  }

  // A price reading 0 stores nothing; the cell keeps its text.
  void prixZero() {
    poser({fiche(Banque, 0, "Air Liquide", "AI", "10")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    QTest::keyClicks(e->Texte2, "0");
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QCOMPARE(e->Grille2->TextMatrix(1, 3), QByteArray());
    QCOMPARE(e->Grille2->TextMatrix(1, 4), QByteArray("Non"));
    QCOMPARE(Mid(portefeuille().Placements[0], 104, 9), LSet("10", 9));
    QCOMPARE(Mid(donnéesFichier().LigneMarché, 3, 18), QByteArray(18, '0'));
  }

  // The symbol reaches the records of the row and, for shares and funds, the symbol list.
  void symbole_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("dansLaListe");
    QTest::newRow("actions") << 0 << true;
    QTest::newRow("obligations") << 10 << false;
    QTest::newRow("coupons") << 11 << false;
  }
  void symbole() {
    QFETCH(int, type);
    QFETCH(bool, dansLaListe);
    poser({fiche(Banque, type, "Total"), fiche(Courtier, type, "Total")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    cliquerCellule(e->Grille2, 1, 1);
    QCOMPARE(e->colonneÉditeur(), 1);
    QTest::keyClicks(e->Texte2, "FP.PA");
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QCOMPARE(e->Grille2->TextMatrix(1, 1), QByteArray("FP.PA"));
    QCOMPARE(Mid(portefeuille().Placements[0], 93, 11), LSet("FP.PA", 11));
    QCOMPARE(Mid(portefeuille().Placements[1], 93, 11), LSet("FP.PA", 11));
    QCOMPARE(SymboleDe(magasinSymboles().TexteSymboles, "Total") == "FP.PA", dansLaListe);
    QCOMPARE(magasinSymboles().SymbolesModifiés, dansLaListe);
    // The row's key follows: a price now reaches both records.
    cliquerCellule(e->Grille2, 1, 3);
    QTest::keyClicks(e->Texte2, "40");
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QCOMPARE(Mid(portefeuille().Placements[1], 104, 9), LSet("40.0000", 9));
  }

  void objectif_data() {
    QTest::addColumn<QByteArray>("prix");
    QTest::addColumn<QByteArray>("cible");
    QTest::addColumn<QByteArray>("atteint");
    QTest::addColumn<QByteArray>("stockée");
    QTest::newRow("égal au prix") << QByteArray("20") << QByteArray("20") << QByteArray("Oui") << LSet("20.00", 9);
    QTest::newRow("au-dessus") << QByteArray("20") << QByteArray("21") << QByteArray() << LSet("21.00", 9);
    QTest::newRow("cours à jour vide") << QByteArray() << QByteArray("5") << QByteArray() << LSet("5.00", 9);
    QTest::newRow("zéro efface") << QByteArray("20") << QByteArray("0") << QByteArray() << Space(9);
  }
  void objectif() {
    QFETCH(QByteArray, prix);
    QFETCH(QByteArray, cible);
    poser({fiche(Banque, 1, "Fonds", "", "10", "99")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    if (!prix.isEmpty()) QTest::keyClicks(e->Texte2, prix.constData());
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    cliquerCellule(e->Grille2, 1, 6);
    QCOMPARE(e->colonneÉditeur(), 6);
    QTest::keyClick(e->Texte2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e->Texte2, cible.constData());
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QTEST(e->Grille2->TextMatrix(1, 7), "atteint");
    QTEST(Mid(portefeuille().Placements[0], 195, 9), "stockée");
  }

  // Keys of the price editor: decimal comma and thousands point swap as typed.
  void separateurs_data() {
    QTest::addColumn<char>("décimal");
    QTest::addColumn<char>("milliers");
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("virgule et point échangés") << ',' << '.' << "1,234.5" << "1.234,5";
    QTest::newRow("point et virgule échangés") << '.' << ',' << "1.234,5" << "1,234.5";
    QTest::newRow("blanc: le point tape la virgule") << ',' << ' ' << "3.5" << "3,5";
    QTest::newRow("deux séparateurs de suite refusés") << ',' << ' ' << "3,,5" << "3,5";
    QTest::newRow("lettres refusées") << ',' << ' ' << "1a2b" << "12";
  }
  void separateurs() {
    QFETCH(char, décimal);
    QFETCH(char, milliers);
    QFETCH(QString, frappe);
    paramètres().SéparateurDécimal = décimal;
    paramètres().SéparateurMilliers = milliers;
    poser({fiche(Banque, 0, "Air Liquide", "AI", "10")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    QTest::keyClicks(e->Texte2, frappe);
    QTEST(e->Texte2->text(), "attendu");
  }

  // Without a market: the warning, then the chooser, whose rows keep their block number.
  void etapeMarche() {
    configurer("http://127.0.0.1:9");
    poser({fiche(Banque, 0, "Air Liquide", "AI", "10")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(e->Text1->toPlainText(), versÉcran(TexteMarchéNonChoisi()).replace('/', '\n'));
    QCOMPARE(e->Combo1->count(), 2);
    Boites::répondre(vbOK);
    cliquer(e->Commande1(6));
    QCOMPARE(Boites::vues().last().texte,
             depuisUtf8("Avant de mettre à jour des cours via Internet, vous devez choisir le pays où vos transactions ont lieu."));
    QVERIFY(e->Frame1->isVisible() && e->Combo1->isVisible());
    QCOMPARE(e->Frame1->title(), depuisUtf8("Modifier le pays du marché"));
    capturer(e, "cotes_choix_marche.png");
    QVERIFY(choisirDansListe(e->Combo1, depuisUtf8("Troisième")));
    QCOMPARE(e->Combo1->currentText(), depuisUtf8("Troisième"));
    cliquer(e->Command1(2));
    QCOMPARE(paramètres().DernierMarché, 3);
    QCOMPARE(donnéesFichier().LigneMarché[1], '3');
    QCOMPARE(magasinPortefeuille().PortefeuilleModifié, true);
    QVERIFY(!e->Frame1->isVisible());
    QCOMPARE(e->Text1->toPlainText(), QStringLiteral("Infos 3"));
  }

  // The symbol-search page opens only as an http or https address.
  void rechercheSymboles_data() {
    QTest::addColumn<QByteArray>("adresse");
    QTest::addColumn<bool>("ouverte");
    QTest::newRow("https") << QByteArray("https://symboles.example/recherche") << true;
    QTest::newRow("http") << QByteArray("http://symboles.example/?q=a&b=c") << true;
    QTest::newRow("file") << QByteArray("file:///etc/passwd") << false;
    QTest::newRow("programme") << QByteArray("/usr/bin/xterm") << false;
    QTest::newRow("vide") << QByteArray() << false;
  }
  void rechercheSymboles() {
    QFETCH(QByteArray, adresse);
    QFETCH(bool, ouverte);
    configurer("http://127.0.0.1:9");
    AdressesInternet()[9][1] = adresse;
    donnéesFichier().LigneMarché[1] = '1';
    poser({fiche(Banque, 0, "Air Liquide", "AI", "10")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    if (!ouverte) Boites::répondre(vbOK);
    cliquer(e->Commande1(7));
    QCOMPARE(liens_essai::ouvertes().size(), ouverte ? 1 : 0);
    QCOMPARE(Boites::vues().size(), ouverte ? 0 : 1);
  }

  // The whole run against the fixture server: both flags, the busy refusals,
  // the stored prices, the final count.
  void miseAJour() {
    ServeurHttp s;
    configurer(s.base());
    s.servir("/q", "<html>ok</html>");
    s.servir("/q?s=AI,BN", ServeurHttp::Page{"<COTES>[AI] px=50,5< [BN] px=0<", 200, ServeurHttp::Retenue});
    s.servir("/q?s=FP", "<COTES>[FP] px=7<");
    donnéesFichier().LigneMarché[1] = '1';
    poser({fiche(Banque, 0, "Air Liquide", "AI", "40"), fiche(Banque, 0, "Bonduelle", "BN", "10"),
           fiche(Banque, 0, "Sans symbole"), fiche(Banque, 10, "Total", "FP", "5")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    cliquer(e->Commande1(6));
    QVERIFY(étatConnexionCotes().MiseÀJourEnCours);
    QVERIFY(!e->Commande1(6)->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return s.requêtes().size() == 2; }, attente::Borne));
    capturer(e, "cotes_progression.png");
    // The core refuses menus and the end while the run lasts.
    Boites::répondre(vbOK);
    QVERIFY(!ChangerÉcran(QStringLiteral("symboles")));
    QCOMPARE(Boites::vues().last().texte,
             depuisUtf8("Cette option sera à nouveau disponible dans un moment. Ce délai peut atteindre deux minutes."));
    s.libérer();
    Boites::répondre(vbOK);
    QVERIFY(QTest::qWaitFor([&] { return !étatConnexionCotes().MiseÀJourEnCours; }, attente::Borne));
    QCOMPARE(s.requêtes(), (QList<QByteArray>{"/q?s=zzz9zzz", "/q?s=AI,BN", "/q?s=FP"}));
    QCOMPARE(Boites::vues().last().texte, depuisUtf8("Nombre de titres mis à jour : 2 sur 3"));
    QCOMPARE(e->Grille2->TextMatrix(1, 3), QByteArray("50,5000"));
    QCOMPARE(e->Grille2->TextMatrix(2, 4), QByteArray("Non"));
    QCOMPARE(Mid(portefeuille().Placements[0], 104, 9), LSet("50.5", 9));
    QCOMPARE(Mid(portefeuille().Placements[3], 104, 9), LSet("7", 9));
    QVERIFY(!e->Frame1->isVisible());
    QVERIFY(e->Commande1(6)->isVisible() && e->Text1->isVisible());
    QCOMPARE(écranChargé(QStringLiteral("cotes")), e);
  }

  // Only a value that reads whole as a price above 0 is stored and counted;
  // the record keeps its price otherwise.
  void valeursDeLaPage_data() {
    QTest::addColumn<QByteArray>("valeur");  // as the page writes it
    QTest::addColumn<QByteArray>("stocké");  // record 104-112 after the run
    QTest::addColumn<QString>("compte");
    QTest::newRow("virgule décimale") << QByteArray("12,5") << LSet("12.5", 9) << depuisUtf8("1 sur 1");
    QTest::newRow("négatif") << QByteArray("-3,25") << LSet("40", 9) << depuisUtf8("0 sur 1");
    QTest::newRow("zéro") << QByteArray("0,00") << LSet("40", 9) << depuisUtf8("0 sur 1");
    QTest::newRow("milliers à l'anglaise") << QByteArray("1,234.50") << LSet("40", 9) << depuisUtf8("0 sur 1");
    QTest::newRow("espace insécable") << QByteArray("1\xA0" "234,50") << LSet("40", 9) << depuisUtf8("0 sur 1");
    QTest::newRow("unité collée") << QByteArray("12 EUR") << LSet("40", 9) << depuisUtf8("0 sur 1");
    QTest::newRow("tiret seul") << QByteArray("-") << LSet("40", 9) << depuisUtf8("0 sur 1");
  }
  void valeursDeLaPage() {
    QFETCH(QByteArray, valeur);
    ServeurHttp s;
    configurer(s.base());
    s.servir("/q", "<html>ok</html>");
    s.servir("/q?s=AI", "<COTES>[AI] px=" + valeur + "<");
    donnéesFichier().LigneMarché[1] = '1';
    poser({fiche(Banque, 0, "Air Liquide", "AI", "40")});
    const QByteArray historique = portefeuille().HistoriqueCours[0];
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    Boites::répondre(vbOK);
    cliquer(e->Commande1(6));
    QVERIFY(QTest::qWaitFor([&] { return !étatConnexionCotes().MiseÀJourEnCours; }, attente::Borne));
    QFETCH(QString, compte);
    QCOMPARE(Boites::vues().last().texte, depuisUtf8("Nombre de titres mis à jour : ") + compte);
    QTEST(Mid(portefeuille().Placements[0], 104, 9), "stocké");
    if (compte.startsWith(depuisUtf8("0"))) {
      QCOMPARE(portefeuille().HistoriqueCours[0], historique);
      QCOMPARE(e->Grille2->TextMatrix(1, 4), QByteArray("Non"));
    }
  }

  // A stop during the connection test: the message, nothing stored, the screen reloaded.
  void arretPendantTest() {
    ServeurHttp s;
    configurer(s.base());
    s.servir("/q", ServeurHttp::Page{"ok", 200, ServeurHttp::Retenue});
    s.servir("/q?s=AI", "<COTES>[AI] px=50<");
    donnéesFichier().LigneMarché[1] = '1';
    poser({fiche(Banque, 0, "Air Liquide", "AI", "40")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    cliquer(e->Commande1(6));
    QVERIFY(étatConnexionCotes().RequêteEnCours);
    cliquer(e->Command1(0));
    QVERIFY(!étatConnexionCotes().RequêteEnCours);
    QVERIFY(étatConnexionCotes().MiseÀJourEnCours);
    QCOMPARE(e->Label2(1)->text(),
             depuisUtf8("La mise à jour sera annulée dans un moment. Ce délai peut atteindre deux minutes."));
    QVERIFY(e->Frame1->isVisible() && !e->Command1(0)->isVisible());
    QPointer<EcranCotes> ancien(e);
    s.libérer();
    QVERIFY(QTest::qWaitFor([&] { return ancien.isNull(); }, attente::Borne));
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours);
    QVERIFY(écranChargé(QStringLiteral("cotes")));
    QCOMPARE(s.requêtes(), QList<QByteArray>{"/q?s=zzz9zzz"});
    QCOMPARE(Mid(portefeuille().Placements[0], 104, 9), LSet("40", 9));
  }

  // A stop after the test: the frame hides at once, no request follows the
  // pause, the busy state lasts until the run has ended, the screen reloads.
  void arretApresTest() {
    miseajourcours_essai::fixerMillisecondesParSeconde(100);
    ServeurHttp s;
    configurer(s.base());
    AdressesInternet()[11][1] = "]/1";
    AdressesInternet()[15][1] = "5/5";
    s.servir("/q", "ok");
    s.servir("/q?s=AI", "<COTES>[AI] px=50<");
    donnéesFichier().LigneMarché[1] = '1';
    poser({fiche(Banque, 0, "Air Liquide", "AI", "40"), fiche(Banque, 0, "Bonduelle", "BN", "10")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    cliquer(e->Commande1(6));
    QVERIFY(QTest::qWaitFor([&] { return e->Grille2->TextMatrix(1, 4) == "Oui"; }, attente::Borne));
    QPointer<EcranCotes> ancien(e);
    cliquer(e->Command1(0));
    QVERIFY(ancien.isNull() || !ancien->Frame1->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return ancien.isNull(); }, attente::Borne));
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours);
    QTest::qWait(700);
    QCOMPARE(s.requêtes(), (QList<QByteArray>{"/q?s=zzz9zzz", "/q?s=AI"}));
    QCOMPARE(Mid(portefeuille().Placements[0], 104, 9), LSet("50", 9));
    auto *nouveau = qobject_cast<EcranCotes *>(écranChargé(QStringLiteral("cotes")));
    QVERIFY(nouveau);
    QCOMPARE(nouveau->Grille2->TextMatrix(1, 2), QByteArray("50,0000"));
  }

  // No symbol: the warning, no request.
  void sansSymbole() {
    ServeurHttp s;
    configurer(s.base());
    donnéesFichier().LigneMarché[1] = '1';
    poser({fiche(Banque, 0, "Air Liquide")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    Boites::répondre(vbOK);
    cliquer(e->Commande1(6));
    QCOMPARE(Boites::vues().last().texte,
             depuisUtf8("Aucun symbole n'apparaît dans le tableau.\n\nPour être mis à jour via Internet, un titre doit "
               "posséder un symbole."));
    QTest::qWait(100);
    QVERIFY(s.requêtes().isEmpty());
    QVERIFY(!e->Frame1->isVisible());
  }

  // The end from outside stops the run and goes on.
  void finExterne() {
    ServeurHttp s;
    configurer(s.base());
    s.servir("/q", ServeurHttp::Page{"ok", 200, 3000});
    donnéesFichier().LigneMarché[1] = '1';
    poser({fiche(Banque, 0, "Air Liquide", "AI", "40")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    cliquer(e->Commande1(6));
    QVERIFY(étatConnexionCotes().MiseÀJourEnCours);
    bool quitté = false;
    servicesÉcrans().Quitter = [&] { quitté = true; };
    FinExterne();
    QVERIFY(quitté);
    QVERIFY(FinEffectuée());
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
  }

  void captures() {
    configurer("http://127.0.0.1:9");
    donnéesFichier().LigneMarché[1] = '1';
    poser({fiche(Banque, 0, "Air Liquide", "AI", "40", "45"), fiche(Banque, 1, "Fonds mondial", "FMX", "12.3456"),
           fiche(Banque, 10, "Obligation 2012", "", "101.5")});
    EcranCotes *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(e->Text1->toPlainText(), depuisUtf8("Infos du marché\ndeuxième ligne"));
    QVERIFY(capturer(e, "cotes.png"));
  }
};

QTEST_MAIN(TestCotes)
#include "tst_cotes.moc"
