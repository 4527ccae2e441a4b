/*
 * Drives the Hiscours screen against data files written to a temporary folder and a local HTTP
 * server, and checks focus, labels, chart, message boxes, requests and the stored price lines.
 * init writes the file "Maison" with the date held at 5 March 2008; a test then reaches a title by
 * a hand-over in `remise` or by typing file, account and title. Download tests call configurer
 * before the title is shown, since the history button depends on it, and queue their box answers
 * before the events that open the boxes. The portfolio, parameters and connection state are
 * global, so cleanup checks that no download or answer is left over.
 */
#include "quotes/screens/hiscours.h"
#include "support/controles.h"
#include "support/serveurhttp.h"
#include "support/gestes.h"
#include "support/support.h"
#include "support/textesdessines.h"

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fin.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "quotes/configcotes.h"
#include "quotes/screens/graphiquecours.h"
#include "quotes/connexioncotes.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QTextDocumentFragment>
#include <QtTest>

#include <cmath>
#include "portfolio/fichierportefeuille.h"

// The hand-over the next load of the screen gets, as its opener gives it.
Ouverture remise;

namespace {

// Turns a UTF-8 literal into the bytes the data file holds. Use it for stored titles and account
// names; texts compared with a control go through depuisUtf8, which stays on the screen side.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

const char Compte1 = char(161);
const QString QuestionRaccrocher = QStringLiteral("Désirez-vous fermer la communication téléphonique?");
// Two quotes, for 15 and 22 March 2007, at 12,5 and 13. Both lie within the three years before the
// held date, which is why a full download reports 2 entered.
const QByteArray PageHistorique = "<d>15/03/07</d>|1|12,5</p><d>22/03/07</d>|1|13</p>";
const QByteArray AdresseTest = "/t?zzz9zzz";
// The history address of configurer once filled in: j1.m1.aaa2 becomes 05.03.2008 from the held
// date, and Alpha's symbol ALP is added at the end. Changing the date in init or the symbol in
// écrireFichier changes this address.
const QByteArray AdresseAlpha = "/h?d=05.03.2008&s=ALP";

// Builds one placement record under the account 161. An empty symbol leaves its 11 characters
// blank, which is how "Fonds" becomes the title without a symbol in sansSymbole.
QByteArray fiche(int type, const QByteArray &nom, const QByteArray &symbole, const QByteArray &cours) {
  QByteArray f = NouvelleFiche(FaireClé(Compte1, CodeType(type), nom));
  ÉcrireChamp(f, Champs::Quantité, " 10");
  ÉcrireChamp(f, Champs::Coût, " 100");
  ÉcrireChamp(f, Champs::Cours, cours);
  MidSet(f, 93, 11, LSet(symbole, 11));
  return f;
}

// A weekly price line over the three years before 5 March 2008.
QByteArray troisAns() {
  QByteArray ligne;
  const QDate fin(2008, 3, 5);
  // Starts 155 weeks back, on 16 March 2005, and includes the last day, so the line gets 156
  // points, all on Wednesdays. The prices stay between 14 and 29: 20, plus or minus 6, plus 0 to 3
  // for the year.
  for (QDate d = fin.addDays(-7 * 155); d <= fin; d = d.addDays(7)) {
    const double prix = 20 + 6 * std::sin(d.toJulianDay() / 60.0) + d.year() - 2005;
    QByteArray p = QByteArray::number(prix, 'f', 2);
    AjouterCours(ligne, d.toString(Qt::ISODate).toLatin1(), p, '.');
  }
  return ligne;
}

// Shifts each byte by DécalageMarqueurs, the form in which configurer puts markers in the address
// table. The argument is a copy, so the caller's text is unchanged.
QByteArray Décaler(QByteArray t) {
  for (char &c : t) c = static_cast<char>(c + DécalageMarqueurs);
  return t;
}

// Fills the column of market 1, the market "Maison" is written with; a file with market 0 gets
// nothing from it. The default permission "10" shows the history button even for a title without a
// symbol. Call it before the screen shows a title.
void configurer(const ServeurHttp &s, const QByteArray &permission = "10") {
  auto &a = AdressesInternet();
  a[0][1] = "Bourse d'essai";
  a[2][1] = s.base() + "/t?";
  a[14][1] = "Site d'essai";
  a[17][1] = s.base() + "/h?d=j1.m1.aaa2&s=";
  a[19][1] = "321";
  // Only the opening marker is shifted; the closing one after the slash is stored as it is. The
  // markers are in capitals while PageHistorique has small letters, so the download tests also
  // depend on case being ignored.
  a[20][1] = Décaler("<D>") + "/</D>";
  a[21][1] = "|/" + Décaler("</P>");
  a[22][1] = permission;
  a[23][1] = "2";
}

void entrée(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

// Selecting the whole text first makes the typed text replace the name the box already proposes.
void taper(ComboTrie *b, const QString &texte) {
  b->lineEdit()->selectAll();
  frapper(b->lineEdit(), texte);
}

// Runs the event loop until the condition holds or attente::Borne has passed. It returns false on
// a timeout and does not fail the test itself, so its result has to go through QVERIFY.
bool attendre(const std::function<bool()> &c) { return QTest::qWaitFor(c, attente::Borne); }

// Stands in for the sale and purchase screens: keeps the hand-over it was given.
QByteArray remisReçue;
class EcranTemoin : public Ecran {
 public:
  // The values are copied into a global at construction because the test reads them as
  // account|type|title without holding a pointer to the screen.
  explicit EcranTemoin(const Ouverture &o) : Ecran(3000, 2000) { remisReçue = o.compte + '|' + o.type + '|' + o.titre; }
};

}  // namespace

// Each test starts from init's fresh folder and closed data file. The loading helpers build on
// charger and return nullptr when a step did not get where it should, so each test checks the
// pointer before going on.
class TestHiscours : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  // Builds four placements in memory, saves them under `nom`, then empties the portfolio and the
  // open file name, so that the screen has to read the file back. Slots 0 to 3 hold Alpha (type
  // 0), Fonds (type 1), Monétaire (type 2) and Vide (type 0); tests refer to them by these
  // numbers.
  void écrireFichier(const QByteArray &nom, int marché, const QByteArray &historiqueFonds = QByteArray()) {
    auto &é = état();
    é.NomFichier = nom;
    CréerFichier();
    Portefeuille &p = portefeuille();
    p.ListeComptes = Chr(161) + LSet("Banque", 30) + Chr(162) + LSet(cp("Épargne"), 30);
    const QList<QByteArray> fiches = {fiche(0, "Alpha", "ALP", "25"), fiche(1, "Fonds", "", "12.5"),
                                      fiche(2, cp("Monétaire"), "MON", "1"), fiche(0, "Vide", "VID", "3")};
    for (int i = 0; i < fiches.size(); ++i) p.Placements[i] = fiches[i];
    // Alpha and Monétaire get a price line, Vide none, and Fonds only what the caller passes.
    // Tests rely on this to tell a drawn chart from an empty one.
    p.HistoriqueCours[0] = troisAns();
    p.HistoriqueCours[2] = troisAns();
    p.HistoriqueCours[1] = historiqueFonds;
    é.NbTitres = static_cast<int>(fiches.size());
    QByteArray ligne = LigneMarchéValide(QByteArray());
    ÉcrireMarché(ligne, marché);
    donnéesFichier().LigneMarché = ligne;
    // The fields were filled directly, without a screen, so the modified mark is set by hand
    // before the save.
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    ViderPortefeuille(p);
    é.NomFichier.clear();
    é.NbTitres = 0;
  }

  Hiscours *charger() {
    // std::exchange empties `remise` as it is passed on, so a hand-over serves a single load and
    // cannot leak into the next one.
    auto *v = qobject_cast<Hiscours *>(rechargerÉcran(QStringLiteral("hiscours"), std::exchange(remise, {})));
    if (!v) return nullptr;
    v->activateWindow();
    // The tests compare hasFocus, which is true only in an active window. A window that does not
    // become active in time gives nullptr.
    if (!QTest::qWaitForWindowActive(v, attente::Borne)) return nullptr;
    QCoreApplication::processEvents();
    return v;
  }

  // Loaded with a hand-over of the open data file.
  Hiscours *transmis(const QByteArray &compte, const QByteArray &type, const QByteArray &titre,
                     const QByteArray &fichier = "Maison") {
    // Sets the open file name directly, as a screen with an open file would leave it, so the file
    // box is skipped and the screen starts at the account or the title.
    auto &é = état();
    é.NomFichier = fichier;
    remise.compte = compte;
    remise.type = type;
    remise.titre = titre;
    return charger();
  }

  // The three steps typed in.
  Hiscours *jusquAuTitre(const QString &fichier = QStringLiteral("Maison")) {
    // Goes through the boxes as a user does and stops with nullptr as soon as the focus has not
    // moved on to the next one. On success the title box has the focus and no title is chosen yet.
    Hiscours *v = charger();
    if (!v) return nullptr;
    cliquer(v->ListeModifiable1(0)->lineEdit());
    taper(v->ListeModifiable1(0), fichier);
    entrée(v->ListeModifiable1(0));
    if (!v->ListeModifiable1(1)->hasFocus()) return nullptr;
    taper(v->ListeModifiable1(1), depuisUtf8("Banque"));
    entrée(v->ListeModifiable1(1));
    return v->ListeModifiable1(2)->hasFocus() ? v : nullptr;
  }

  // Alpha on show with its history button.
  Hiscours *alpha() {
    // The usual start of the download tests. Without configurer beforehand the history button
    // stays hidden and the result is nullptr.
    Hiscours *v = transmis(Chr(161), "0", LSet("Alpha", 30));
    return v && v->Commande1(5)->isVisible() ? v : nullptr;
  }

 private slots:
  void initTestCase() {
    enregistrerÉcransRemplaçants();
    enregistrerÉcransHistoriqueCours();
    // The witness takes the place of the sale and purchase screens under their own names. No other
    // target is registered, and chargementSansFichier counts on that for the two disabled buttons.
    for (const char *nom : {"ventes", "Feuille1"})
      enregistrerÉcran(QString::fromLatin1(nom), [](const Ouverture &o) { return new EcranTemoin(o); });
  }

  void init() {
    réinitialiserPourTests();
    Formes::définirFacteurÉcran(1.0);
    // A new folder for each test, used both as program folder and as data folder, so files written
    // by one test are not listed in the next.
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    fixerAujourdhui(QDate(2008, 3, 5));
    auto &é = état();
    é.DateConfirmée = false;
    aucunÉcranOuvert();
    é.NomFichier.clear();
    ViderPortefeuille(portefeuille());
    // Comes last because it writes into the data folder and needs the parameters set above. It
    // leaves the file name empty, so a screen loaded without a hand-over starts at the file box.
    écrireFichier("Maison", 1);
  }

  // Unloading comes before the checks, since closing the screen is what ends a running download. A
  // queued answer that no box has taken, or a connection flag still set, fails the test that left
  // it.
  void cleanup() {
    déchargerÉcran(QStringLiteral("hiscours"));
    QCoreApplication::processEvents();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
    Boites::effacer();
  }

  // The hang-up question after a download, answered both ways; none while a
  // request runs or when no download was under way.
  void terminerRecherche_data() {
    QTest::addColumn<bool>("enCours");
    QTest::addColumn<bool>("requête");
    QTest::addColumn<int>("réponse");  // 0: no question
    QTest::addColumn<bool>("raccroché");
    QTest::newRow("oui") << true << false << int(vbYes) << true;
    QTest::newRow("non") << true << false << int(vbNo) << false;
    QTest::newRow("requête en cours") << true << true << 0 << false;
    QTest::newRow("aucun téléchargement") << false << false << 0 << false;
  }
  void terminerRecherche() {
    QFETCH(bool, enCours);
    QFETCH(bool, requête);
    QFETCH(int, réponse);
    QFETCH(bool, raccroché);
    préparerBoîtesDeTest();
    connexioncotes_essai::état().MiseÀJourEnCours = enCours;
    connexioncotes_essai::état().RequêteEnCours = requête;
    étatRas().RésultatRas = 99;  // the hang-up resets it
    // With 0 nothing is queued: the rows without a question expect the list of boxes seen to stay
    // empty.
    if (réponse) Boites::répondre(réponse);
    TerminerRecherche();
    QCOMPARE(Boites::vues().size(), réponse ? 1 : 0);
    if (réponse) {
      const Boites::Vue &v = Boites::vues().first();
      QCOMPARE(v.texte, QuestionRaccrocher);
      QCOMPARE(v.boutons, vbYesNo | vbExclamation | vbDefaultButton2);
    }
    // RésultatRas goes from 99 to 0 only on the row answered Yes; after No or without a question
    // it must still be 99.
    QCOMPARE(étatRas().RésultatRas == 0, raccroché);
    // Checked on each row, also with a request running: the question is then left out, but the
    // update still counts as ended.
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours);
    // The row "requête en cours" set this flag by hand with no real request behind it; cleanup
    // would fail on it.
    connexioncotes_essai::état().RequêteEnCours = false;
  }

  // ---- Loading ---------------------------------------------------------------

  void chargementSansFichier() {
    Hiscours *v = charger();
    QVERIFY(v);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("hiscours"));
    QCOMPARE(v->Label4->text(), depuisUtf8(" Évolution du cours des titres"));
    QVERIFY(v->ListeModifiable1(0)->hasFocus());
    QCOMPARE(v->ListeModifiable1(0)->éléments(), QStringList{"Maison"});
    QVERIFY(v->ListeModifiable1(1)->isHidden() && v->ListeModifiable1(2)->isHidden());
    QVERIFY(v->Commande1(12)->isVisible() && v->Commande1(13)->isVisible());
    QVERIFY(v->Commande1(5)->isHidden());
    // Only the sale and purchase screens are registered in this program.
    QVERIFY(!v->Commande1(1)->isEnabled() && !v->Commande1(2)->isEnabled());
    QVERIFY(v->Commande1(3)->isEnabled() && v->Commande1(4)->isEnabled());
    QVERIFY(v->Commande1(0)->isEnabled());
    QVERIFY(v->Picture1->dessin().vide);
  }

  // The controls' font steps down while "Noms des fichiers" stands higher
  // than 195 twips x the factor on the display, in a stand-in font too.
  void tailleDePoliceRemplacante() {
    const QString avant = Formes::police();
    // The guard puts the font back even when a QVERIFY below leaves the test early. The factor
    // needs no such care, as init sets it to 1 each time.
    const auto remettre = qScopeGuard([&] { Formes::définirPolice(avant); });
    Formes::définirFacteurÉcran(1.75);
    Formes::définirPolice(QStringLiteral("Police absente"));
    Hiscours *v = charger();
    QVERIFY(v);
    const QString défaut = défautTaillePolice(v->ListeModifiable1(0)->font(), 1.75);
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
  }

  void remiseDeValeurs_data() {
    QTest::addColumn<QByteArray>("compte");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("titre");
    QTest::addColumn<int>("placement");  // -1: none shown
    QTest::addColumn<QString>("focus");
    QTest::newRow("sans compte") << QByteArray() << QByteArray() << QByteArray() << -1 << "compte";
    // The account list holds only 161 and 162, so 170 matches nothing and the focus stays on the
    // account box, without any message.
    QTest::newRow("compte inconnu") << Chr(170) << QByteArray("0") << LSet("Alpha", 30) << -1 << "compte";
    QTest::newRow("compte seul") << Chr(161) << QByteArray() << QByteArray() << -1 << "titre";
    QTest::newRow("titre inconnu") << Chr(161) << QByteArray("0") << LSet("Rien", 30) << -1 << "titre";
    QTest::newRow("type 4 refusé") << Chr(161) << QByteArray("4") << LSet("Alpha", 30) << -1 << "titre";
    // In capitals on purpose: the title is found as "Alpha", slot 0, while the box keeps "ALPHA"
    // as it was handed over.
    QTest::newRow("action") << Chr(161) << QByteArray("0") << LSet("ALPHA", 30) << 0 << "titre";
    QTest::newRow("fonds") << Chr(161) << QByteArray("1") << LSet("Fonds", 30) << 1 << "titre";
    // A type 2 title can be shown by a hand-over although the title list leaves it out, as
    // lesTroisEtapes and inconnus check.
    QTest::newRow("fonds monétaire") << Chr(161) << QByteArray("2") << LSet(cp("Monétaire"), 30) << 2 << "titre";
  }
  void remiseDeValeurs() {
    QFETCH(QByteArray, compte);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, titre);
    QFETCH(int, placement);
    QFETCH(QString, focus);
    Hiscours *v = transmis(compte, type, titre);
    QVERIFY(v);
    QCOMPARE(v->ListeModifiable1(0)->currentText(), depuisUtf8("Maison"));
    QVERIFY(v->ListeModifiable1(focus == "compte" ? 1 : 2)->hasFocus());
    QVERIFY(Boites::vues().isEmpty());
    QCOMPARE(portefeuille().PlacementCourant, placement);
    // Fonds, slot 1, is found but has no price line in "Maison", so its current price shows
    // without a chart.
    QCOMPARE(!v->Picture1->dessin().vide, placement == 0 || placement == 2);
    QCOMPARE(v->Etiquette1(3)->isVisible(), placement >= 0);
    if (placement < 0) return;
    // The handed-over title as it came.
    QCOMPARE(v->ListeModifiable1(2)->currentText(), versÉcran(Trim(titre)));
    // Slots 0, 1 and 2 hold types 0, 1 and 2 in écrireFichier, so one number serves for both
    // comparisons.
    QCOMPARE(portefeuille().TypePlacement, placement);
    if (placement == 0) {
      QCOMPARE(v->Etiquette1(3)->text(), depuisUtf8("Cours actuel : 25,0000"));
      QVERIFY(v->Etiquette1(4)->isVisible());
      QVERIFY(v->Etiquette1(4)->text().startsWith(depuisUtf8("Le cours a varié entre ")));
      // No history fields for the market: no history button.
      QVERIFY(v->Commande1(5)->isHidden());
    }
    // The buttons of the steps are gone once a title shows.
    QVERIFY(v->Commande1(12)->isHidden() && v->Commande1(13)->isHidden());
  }

  // ---- The steps ----------------------------------------------------------------

  void lesTroisEtapes() {
    Hiscours *v = jusquAuTitre();
    QVERIFY(v);
    ComboTrie *titres = v->ListeModifiable1(2);
    // Types 0 and 1 only, in title order; each entry names its type.
    QCOMPARE(titres->éléments(), QStringList({"Alpha", "Fonds", "Vide"}));
    QCOMPARE(v->titres().size(), 3);
    // An entry is the title padded to 30 characters followed by its type digit, here '1'. The
    // digit lets the screen tell apart two titles of the same name but of different types.
    QCOMPARE(v->titres()[1], LSet("Fonds", 30) + '1');
    // Ouvrir and Aide beside the active box.
    QCOMPARE(v->Commande1(12)->x(), titres->x() + titres->width() + Formes::px(20));
    QCOMPARE(v->Commande1(13)->y(), v->Commande1(12)->y() + Formes::px(300));
    // Typed in small letters: the lookup has to find "Fonds" whatever the case.
    taper(titres, depuisUtf8("fonds"));
    cliquer(v->Commande1(12));
    QCOMPARE(portefeuille().PlacementCourant, 1);
    QCOMPARE(v->Etiquette1(3)->text(), depuisUtf8("Cours actuel : 12,5000"));
    // No quote line: nothing drawn; no symbol: the field-22 rule "10" still allows the button.
    QVERIFY(v->Picture1->dessin().vide);
    QVERIFY(v->Etiquette1(4)->isHidden());
    // Back to the account box: the title and its chart go.
    cliquer(v->ListeModifiable1(1)->lineEdit());
    // Going back a step undoes the later ones: the account box drops the title, and the file box
    // further down also drops the open file.
    QCOMPARE(portefeuille().PlacementCourant, -1);
    QVERIFY(v->ListeModifiable1(2)->isHidden() && v->Etiquette1(3)->isHidden());
    QVERIFY(v->Commande1(5)->isHidden());
    QCOMPARE(v->ListeModifiable1(1)->éléments(), QStringList({"Banque", depuisUtf8("Épargne")}));
    // The file box forgets the open data file.
    cliquer(v->ListeModifiable1(0)->lineEdit());
    QVERIFY(état().NomFichier.isEmpty());
    QVERIFY(v->ListeModifiable1(1)->isHidden());
    QCOMPARE(v->ListeModifiable1(1)->currentText(), QString());
  }

  // A title with a single weekly quote: its point shows inside the chart,
  // off the price axis, and each line of the price scale has its label,
  // under the axis title. 12.5 on a scale from 5 by 1 (8 divisions of 325
  // twips): 2900 - 7.5 * 325 = 462 (halves to even); 26 weeks of 160 twips
  // right of the axis at 770: 4930.
  void unSeulCours() {
    // The single quote goes to Fonds, slot 1, in a separate file "Seul", since init's "Maison"
    // leaves that slot without a line.
    QByteArray ligne, prix = "12.5";
    QVERIFY(AjouterCours(ligne, "2008-02-27", prix, '.'));
    écrireFichier("Seul", 1, ligne);
    Hiscours *v = jusquAuTitre(QStringLiteral("Seul"));
    QVERIFY(v);
    taper(v->ListeModifiable1(2), depuisUtf8("fonds"));
    cliquer(v->Commande1(12));
    QCOMPARE(portefeuille().PlacementCourant, 1);
    // With one point the lowest and the highest price are the same.
    QCOMPARE(v->Etiquette1(4)->text(), depuisUtf8("Le cours a varié entre 12,5000 et 12,5000."));
    GraphiqueCours *g = v->Picture1;
    QVERIFY(g->isVisible());
    const QImage image = g->grab().toImage();
    QVERIFY(capturer(g, depuisUtf8("hiscours_un_cours.png")));
    const auto couleur = [&](int x, int y) { return image.pixelColor(x, y).rgb() & 0xFFFFFF; };

    // Every black pixel of the plot (above the month letters) is the point's.
    const int axe = Formes::px(770), bas = Formes::px(2900);
    const QPoint point(Formes::px(4930), Formes::px(462));
    // Counts the pixels found, because the check inside the loop would also pass on a chart with
    // no point at all.
    int noirs = 0;
    for (int y = Formes::px(50); y < Formes::px(2850); ++y)
      for (int x = axe - 3; x < Formes::px(9220); ++x)
        if (couleur(x, y) == CouleurCourbe) {
          QVERIFY2(qAbs(x - point.x()) <= 2 && qAbs(y - point.y()) <= 2, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
          ++noirs;
        }
    QVERIFY(noirs > 0);

    // The lines of the scale: the time axis and each grey line across.
    QList<int> lignes{bas};
    // The search stops just above the time axis, which is already in the list as `bas` and must
    // not be counted twice.
    for (int y = Formes::px(50); y < bas - 1; ++y) {
      int gris = 0;
      for (int x = axe + 2; x < Formes::px(9220); ++x) gris += couleur(x, y) == CouleurGrille;
      // A row counts as a grid line when grey covers more than nine tenths of the plot's width.
      // Small grey details stay below this, and the black point crossing a line does not hide it.
      if (gris > (Formes::px(9220) - axe) * 9 / 10) lignes << y;
    }
    QList<TexteDessiné> étiquettes;
    QRectF cours;
    for (const TexteDessiné &t : textesDessinés(g)) {
      // Scale labels are recognised by their right edge at 760 twips, 10 short of the price axis,
      // give or take a pixel. The axis title "Cours" is kept apart by its text.
      if (t.texte == depuisUtf8("Cours")) cours = t.encre;
      else if (qAbs(t.ligne.right() - Formes::px(760)) <= 1) étiquettes << t;
    }
    QVERIFY(!cours.isEmpty());
    // Equal counts, together with exactly one label at the height of each line below, make the
    // match one to one: no line without a label and no label without a line.
    QCOMPARE(étiquettes.size(), lignes.size());
    for (const int y : lignes) {
      int tenues = 0;
      for (const TexteDessiné &t : étiquettes) tenues += t.ligne.top() <= y && y <= t.ligne.bottom();
      QVERIFY2(tenues == 1, qPrintable(QString::number(y)));
    }
    for (const TexteDessiné &t : étiquettes) QVERIFY2(!t.encre.intersects(cours), qPrintable(t.texte));
    // The last label drawn is the top of the scale: 5 plus 8 divisions of 1 gives 13.
    QCOMPARE(étiquettes.last().texte, depuisUtf8("13,00"));
  }

  // Tab and a double click act as Enter.
  void tabulationEtDoubleClic() {
    Hiscours *v = charger();
    QVERIFY(v);
    taper(v->ListeModifiable1(0), depuisUtf8("Maison"));
    QTest::keyClick(v->ListeModifiable1(0), Qt::Key_Tab);
    // The move to the next box may come after the key event, so the focus is waited for instead of
    // being read at once.
    QVERIFY(attendre([&] { return v->ListeModifiable1(1)->hasFocus(); }));
    // The next box already proposes a name, here the first account and then the first title. That
    // is why the double click and the second Tab can accept it without any typing.
    QCOMPARE(v->ListeModifiable1(1)->currentText(), depuisUtf8("Banque"));
    QTest::mouseDClick(v->ListeModifiable1(1)->lineEdit(), Qt::LeftButton);
    QVERIFY(attendre([&] { return v->ListeModifiable1(2)->hasFocus(); }));
    QCOMPARE(v->ListeModifiable1(2)->currentText(), depuisUtf8("Alpha"));
    QTest::keyClick(v->ListeModifiable1(2), Qt::Key_Tab);
    QVERIFY(attendre([] { return portefeuille().PlacementCourant == 0; }));
    QVERIFY(!v->Picture1->dessin().vide);
  }

  void inconnus_data() {
    QTest::addColumn<int>("étape");
    QTest::addColumn<QString>("tapé");
    QTest::addColumn<QString>("message");
    QTest::newRow("fichier") << 0 << depuisUtf8("Chalet") << depuisUtf8("Le fichier « Chalet » n'existe pas ou est abîmé.");
    QTest::newRow("compte") << 1 << depuisUtf8("Courtier") << depuisUtf8("Le compte « Courtier » n'existe pas.");
    QTest::newRow("titre") << 2 << depuisUtf8("Rien") << depuisUtf8("Le titre « Rien » n'existe pas.");
    // Monétaire exists in the file, but the list offers types 0 and 1 only, so typing its name
    // gives the same message as an unknown title.
    QTest::newRow("titre monétaire tapé") << 2 << depuisUtf8("Monétaire") << depuisUtf8("Le titre « Monétaire » n'existe pas.");
  }
  void inconnus() {
    QFETCH(int, étape);
    QFETCH(QString, tapé);
    QFETCH(QString, message);
    // Step 2 needs an open file and account first; steps 0 and 1 start from the bare screen.
    Hiscours *v = étape == 2 ? jusquAuTitre() : charger();
    QVERIFY(v);
    if (étape == 1) {
      // Nothing is typed here: Enter accepts "Maison", the name the file box already shows, and
      // opens the account step.
      cliquer(v->ListeModifiable1(0)->lineEdit());
      entrée(v->ListeModifiable1(0));
      QVERIFY(v->ListeModifiable1(1)->hasFocus());
    }
    ComboTrie *b = v->ListeModifiable1(étape);
    taper(b, tapé);
    // Queued before Enter, since the box is opened and answered while the key is being handled.
    Boites::répondre(vbOK);
    entrée(b);
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, message);
    QCOMPARE(Boites::vues()[0].boutons, int(vbOKOnly));
    QVERIFY(b->hasFocus());
    // A refused name leaves the screen where it was: same box, no title and no history button. For
    // the file box this also means no open file.
    QCOMPARE(portefeuille().PlacementCourant, -1);
    QVERIFY(v->Commande1(5)->isHidden());
    if (étape == 0) QVERIFY(état().NomFichier.isEmpty());
  }

  // An empty box shows its balloon and keeps the focus; "Aide" shows it too.
  void boiteVide() {
    Hiscours *v = charger();
    QVERIFY(v);
    ComboTrie *b = v->ListeModifiable1(0);
    b->lineEdit()->selectAll();
    // The box is filled on loading, so it has to be emptied by hand to reach the empty case.
    QTest::keyClick(b->lineEdit(), Qt::Key_Delete);
    entrée(b);
    QVERIFY(v->bulleVisible());
    QCOMPARE(v->texteBulleAffichée(), depuisUtf8("Cliquer sur la flèche et\nchoisir un nom de la liste."));
    QVERIFY(b->hasFocus());
    QVERIFY(v->ListeModifiable1(1)->isHidden());
    // Hidden first, so that a balloon seen after the click can only come from the help button.
    v->CacherBulle();
    cliquer(v->Commande1(13));
    QVERIFY(v->bulleVisible());
    QCOMPARE(v->bulleAffichée(), 0);
  }

  // What the keys may put in each box.
  void touches_data() {
    QTest::addColumn<int>("boîte");
    QTest::addColumn<QString>("tapé");
    QTest::addColumn<QString>("reste");
    QTest::newRow("fichier: ponctuation") << 0 << depuisUtf8("a.b,c:d;e&f?g%h$i#j!k/l^m¸n`o*p\\q\"r") << depuisUtf8("abcdefghijklmnopqr");
    // ¡ is 161, ° is 176 and Ç is 199, all dropped; É is 201 and passes. The refused range
    // includes 161 and 162, the codes that stand for accounts in the file's account list.
    QTest::newRow("compte: codes 160 à 199") << 1 << depuisUtf8("a¡b°cÇdÉ") << depuisUtf8("abcdÉ");
    QTest::newRow("compte: ponctuation permise") << 1 << depuisUtf8("a.b/c") << depuisUtf8("a.b/c");
    // 35 letters typed, 30 kept: the same width as the title part of the stored entries.
    QTest::newRow("titre: 30 caractères") << 2 << QString(35, 'x') << QString(30, 'x');
  }
  void touches() {
    QFETCH(int, boîte);
    QFETCH(QString, tapé);
    QFETCH(QString, reste);
    Hiscours *v = boîte == 0 ? charger() : jusquAuTitre();
    QVERIFY(v);
    ComboTrie *b = v->ListeModifiable1(boîte);
    // jusquAuTitre ends in the title box, so the account box has to be clicked to become the
    // active one again.
    if (boîte == 1) cliquer(b->lineEdit());
    taper(b, tapé);
    QCOMPARE(b->currentText(), reste);
  }

  // The password is asked before the booking of interest writes anything;
  // refused, no file opens and no message says it is missing.
  void motDePasse_data() {
    QTest::addColumn<bool>("accepté");
    QTest::newRow("refusé") << false;
    QTest::newRow("accepté") << true;
  }
  void motDePasse() {
    QFETCH(bool, accepté);
    // A type '4' placement whose amount, dates and rate give the file interest to book when it is
    // opened. Without it "Banque.VEN" would not be written even with the password accepted.
    QByteArray c = NouvelleFiche(FaireClé(Compte1, '4', "Certificat"));
    // Pads the value to the field's width before writing it, so a short value leaves no old
    // characters behind it. The widths have to match the record's layout.
    const auto poser = [&c](int position, int largeur, const QByteArray &valeur) {
      MidSet(c, position, largeur, LSet(valeur, largeur));
    };
    poser(113, 16, "10000");
    poser(129, 16, "10000");
    poser(161, 8, "20070131");
    poser(169, 8, "20100131");
    poser(186, 7, "3.6");
    poser(193, 2, "1");
    poser(294, 7, QByteArray::number(NuméroJour(2007, 2, 28)));
    auto &é = état();
    é.NomFichier = "Banque";
    CréerFichier();
    portefeuille().ListeComptes = Chr(161) + LSet("Banque", 30);
    portefeuille().Placements[0] = c;
    é.NbTitres = 1;
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    ViderPortefeuille(portefeuille());
    é.NomFichier.clear();
    // The file must be missing beforehand: its existence after the opening is the sign that
    // interest was booked.
    QVERIFY(!QFileInfo::exists(dossier->chemin("Banque.VEN")));
    é.DateConfirmée = true;
    // Starts at true so that a check that never ran cannot pass for one that ran in time.
    bool demandé = false, revenusÉcrits = true;
    // Called while the file is being opened. It notes whether the income file is already there,
    // and a refusal is signalled by emptying the open file name. The function holds references to
    // this test's locals, so it must not outlast them.
    InstallerContrôleMotPasse([&] {
      demandé = true;
      revenusÉcrits = QFileInfo::exists(dossier->chemin("Banque.VEN"));
      if (!accepté) état().NomFichier.clear();
    });
    Hiscours *v = charger();
    QVERIFY(v);
    taper(v->ListeModifiable1(0), depuisUtf8("Banque"));
    entrée(v->ListeModifiable1(0));
    InstallerContrôleMotPasse({});
    QVERIFY(demandé);
    QVERIFY(!revenusÉcrits);
    // Accepted, the income file appears after the check; refused, it never does, the account box
    // stays hidden and the file name stays empty.
    QCOMPARE(QFileInfo::exists(dossier->chemin("Banque.VEN")), accepté);
    QCOMPARE(v->ListeModifiable1(1)->isVisible(), accepté);
    QCOMPARE(état().NomFichier.isEmpty(), !accepté);
    QVERIFY(Boites::vues().isEmpty());
  }

  // The history button: a market 1 to 20 whose field 22 allows the symbol.
  void boutonHistorique_data() {
    QTest::addColumn<int>("marché");
    QTest::addColumn<QByteArray>("permission");
    QTest::addColumn<bool>("visible");
    QTest::newRow("marché 1, 10") << 1 << QByteArray("10") << true;
    // Of the three permissions tried for market 1, only "10" shows the button for Alpha, whose
    // symbol is ALP.
    QTest::newRow("marché 1, 00") << 1 << QByteArray("00") << false;
    QTest::newRow("marché 1, 01 sans filtre") << 1 << QByteArray("01") << false;
    // The configured permission belongs to market 1, so a file with market 0 has no history
    // address to use.
    QTest::newRow("sans marché") << 0 << QByteArray("10") << false;
  }
  void boutonHistorique() {
    QFETCH(int, marché);
    QFETCH(QByteArray, permission);
    QFETCH(bool, visible);
    ServeurHttp s;
    configurer(s, permission);
    écrireFichier("Autre", marché);
    Hiscours *v = transmis(Chr(161), "0", LSet("Alpha", 30), "Autre");
    QVERIFY(v);
    QCOMPARE(portefeuille().PlacementCourant, 0);
    QCOMPARE(v->marché(), marché);
    QCOMPARE(v->Commande1(5)->isVisible(), visible);
    // Deciding whether to show the button reads the address table only; the network is used on a
    // click.
    QVERIFY(s.requêtes().isEmpty());
  }

  // ---- The download ---------------------------------------------------------------

  void telechargementComplet() {
    ServeurHttp s;
    configurer(s);
    s.servir(AdresseTest, ServeurHttp::Page("ok", 200, 300));
    s.servir(AdresseAlpha, PageHistorique);
    Hiscours *v = alpha();
    QVERIFY(v);
    // The program folder is listed before and after to prove that the downloaded pages leave no
    // file there.
    const QStringList avant = QDir(dossierLogiciel()).entryList(QDir::Files);
    const int pointsAvant = static_cast<int>(LireLigneCours(portefeuille().HistoriqueCours[0]).size());
    // Cleared so that the mark found set at the end can only come from the points the download
    // entered.
    magasinPortefeuille().PortefeuilleModifié = false;
    cliquer(v->Commande1(5));
    QVERIFY(v->Frame1->isVisible());
    QCOMPARE(v->Frame1->title(), depuisUtf8("Historique des cours via Internet"));
    QCOMPARE(v->Label2(0)->text(), depuisUtf8("Bourse d'essai"));
    QCOMPARE(v->Label2(1)->text(), depuisUtf8("Ouverture de la communication"));
    QVERIFY(v->Command1->isVisible());
    for (int i = 0; i <= 5; ++i) QVERIFY(v->Commande1(i)->isHidden());
    QVERIFY(étatConnexionCotes().MiseÀJourEnCours && étatConnexionCotes().RequêteEnCours);
    QVERIFY(capturer(v, "hiscours_progression.png"));
    // Answers are used in the order the boxes come: No to the hang-up question, then OK to the
    // count.
    Boites::répondre(vbNo);
    Boites::répondre(vbOK);
    QVERIFY(attendre([] { return Boites::vues().size() == 2; }));
    QCOMPARE(Boites::vues()[0].texte, QuestionRaccrocher);
    QCOMPARE(Boites::vues()[1].texte, depuisUtf8("Nombre de cotes entrées : 2 sur 155"));
    // The connection test page comes first and the history page only after it has answered; each
    // is asked for once.
    QCOMPARE(s.requêtes(), QList<QByteArray>({AdresseTest, AdresseAlpha}));
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
    QVERIFY(magasinPortefeuille().PortefeuilleModifié);
    // Both weeks already held a point: the last price of each week wins.
    const QList<PointCours> points = LireLigneCours(portefeuille().HistoriqueCours[0]);
    // The page's 15 and 22 March 2007 fall in the weeks of 14 and 21 March that troisAns already
    // filled, so two points are replaced and none is added.
    QCOMPARE(points.size(), pointsAvant);
    QVERIFY(v->Frame1->isHidden());
    for (int i = 0; i <= 5; ++i) QVERIFY(v->Commande1(i)->isVisible());
    QVERIFY(v->ListeModifiable1(2)->hasFocus());
    QCOMPARE(portefeuille().PlacementCourant, 0);
    QVERIFY(!v->Picture1->dessin().vide);
    QCOMPARE(QDir(dossierLogiciel()).entryList(QDir::Files), avant);
  }

  // After a download the title stays on show: the command downloads its
  // history again.
  void secondTelechargement() {
    ServeurHttp s;
    configurer(s);
    s.servir(AdresseTest, ServeurHttp::Page("ok", 200, 300));
    s.servir(AdresseAlpha, PageHistorique);
    Hiscours *v = alpha();
    QVERIFY(v);
    // The lists of boxes and requests are not emptied between the rounds, so each round adds two
    // to both: 2 after the first, 4 after the second.
    for (int fois = 1; fois <= 2; ++fois) {
      QVERIFY(v->Commande1(5)->isVisible());
      cliquer(v->Commande1(5));
      QVERIFY2(v->Frame1->isVisible(), qPrintable(QString::number(fois)));
      Boites::répondre(vbNo);
      Boites::répondre(vbOK);
      QVERIFY(attendre([&] { return Boites::vues().size() == 2 * fois; }));
      QCOMPARE(Boites::vues().last().texte, depuisUtf8("Nombre de cotes entrées : 2 sur 155"));
      QCOMPARE(s.requêtes().size(), 2 * fois);
      QCOMPARE(portefeuille().PlacementCourant, 0);
    }
    // Skips the first round's two requests: the second round must test the connection again before
    // asking for the history.
    QCOMPARE(s.requêtes().mid(2), QList<QByteArray>({AdresseTest, AdresseAlpha}));
  }

  // While a download runs the selection cannot change: a click into the title
  // box or another title typed does nothing, and the points go to the title
  // the download was started for.
  void selectionVerrouillee_data() {
    QTest::addColumn<int>("boîte");
    QTest::addColumn<QString>("texte");
    QTest::newRow("un autre titre") << 2 << depuisUtf8("Vide");
    QTest::newRow("un autre compte") << 1 << depuisUtf8("Épargne");
    QTest::newRow("un autre fichier") << 0 << depuisUtf8("Maison");
  }
  void selectionVerrouillee() {
    QFETCH(int, boîte);
    QFETCH(QString, texte);
    ServeurHttp s;
    configurer(s);
    s.servir(AdresseTest, "ok");
    // The history page is held back until libérer, which keeps the download running while the test
    // tries to change the selection.
    s.servir(AdresseAlpha, ServeurHttp::Page(PageHistorique, 200, ServeurHttp::Retenue));
    Hiscours *v = alpha();
    QVERIFY(v);
    // The line as it was before the download, to prove below that the points went to Alpha.
    const QByteArray alpha = portefeuille().HistoriqueCours[0];
    cliquer(v->Commande1(5));
    QVERIFY(attendre([&] { return v->Label2(1)->text().startsWith(depuisUtf8("Recherche du site Internet")); }));
    ComboTrie *b = v->ListeModifiable1(boîte);
    QVERIFY(!b->isEnabled());
    QTest::mouseClick(b->lineEdit(), Qt::LeftButton);
    QTest::keyClick(b->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    // The 10 ms between keys let the event loop run, so a box that did react would have time to do
    // so.
    QTest::keyClicks(b->lineEdit(), texte, Qt::NoModifier, 10);
    QTest::keyClick(b->lineEdit(), Qt::Key_Return);
    QCOMPARE(portefeuille().PlacementCourant, 0);
    QCOMPARE(v->ListeModifiable1(2)->currentText(), depuisUtf8("Alpha"));
    QVERIFY(!état().NomFichier.isEmpty());
    // From here the download ends normally; both answers are queued before the event loop gets to
    // handle the page.
    s.libérer();
    Boites::répondre(vbNo);
    Boites::répondre(vbOK);
    QVERIFY(attendre([] { return Boites::vues().size() == 2; }));
    QCOMPARE(Boites::vues()[1].texte, depuisUtf8("Nombre de cotes entrées : 2 sur 155"));
    QVERIFY(portefeuille().HistoriqueCours[0] != alpha);
    // Slot 3 is Vide, the title one of the rows typed; no point may end up there.
    QVERIFY(portefeuille().HistoriqueCours[3].isEmpty());
    for (int i = 0; i < 3; ++i) QVERIFY(v->ListeModifiable1(i)->isEnabled());
    QVERIFY(v->ListeModifiable1(2)->hasFocus());
  }

  // Names from internet.txt are shown as written, markup and all.
  void nomsEnTexteBrut() {
    ServeurHttp s;
    configurer(s);
    AdressesInternet()[0][1] = "<b>Bourse</b> d'essai";
    AdressesInternet()[14][1] = "<i>Site</i>";
    s.servir(AdresseTest, "ok");
    s.servir(AdresseAlpha, ServeurHttp::Page(PageHistorique, 200, ServeurHttp::Retenue));
    Hiscours *v = alpha();
    QVERIFY(v);
    cliquer(v->Commande1(5));
    QVERIFY(attendre([&] { return v->Label2(1)->text().startsWith(depuisUtf8("Recherche du site Internet")); }));
    QCOMPARE(v->Label2(1)->text(), depuisUtf8("Recherche du site Internet\n« <i>Site</i> »"));
    const QString marché = depuisUtf8("<b>Bourse</b> d'essai");
    QCOMPARE(v->Label2(0)->text(), marché);
    // Laid out as the same text in plain text would be, not as markup.
    for (int i : {0, 1}) {
      QLabel *l = v->Label2(i);
      // Measures a fresh label with the same text, font and wrapping in the given format, to
      // compare with the real one.
      const auto mise = [&](Qt::TextFormat f) {
        QLabel r;
        r.setFont(l->font());
        r.setWordWrap(l->wordWrap());
        r.setTextFormat(f);
        r.setText(l->text());
        return r.sizeHint();
      };
      // Without this check the next one would prove nothing: if both formats gave the same size, a
      // label laid out as markup would pass too.
      QVERIFY(mise(Qt::PlainText) != mise(Qt::RichText));
      QCOMPARE(l->sizeHint(), mise(Qt::PlainText));
    }
    // Stopping during the history request asks the question within the click, so the answer has to
    // be waiting already.
    Boites::répondre(vbNo);
    cliquer(v->Command1);
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours);
  }

  // The messages of a download that finds nothing, and the hang-up question after each.
  void telechargementSansCours_data() {
    QTest::addColumn<QByteArray>("test");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("avant");  // message before the question ("" none)
    QTest::addColumn<QString>("après");  // message after it
    // An empty test page counts as a failed connection. The history page is good here, to show
    // that the failure alone decides the message.
    QTest::newRow("connexion échouée") << QByteArray() << PageHistorique
                                       << depuisUtf8("La communication avec le site demandé a échoué.") << QString();
    QTest::newRow("sans marqueur") << QByteArray("ok") << QByteArray("<html>rien</html>")
                                   << depuisUtf8("Impossible de chercher les cours de ce titre.\n\nLe symbole de ce titre "
                                        "n'existe pas sur le site Internet\nou l'historique des cours n'est pas "
                                        "encore disponible.")
                                   << QString();
    // A failed page is an empty page: the same message as a page without a date.
    QTest::newRow("page vide") << QByteArray("ok") << QByteArray()
                               << depuisUtf8("Impossible de chercher les cours de ce titre.\n\nLe symbole de ce titre "
                                    "n'existe pas sur le site Internet\nou l'historique des cours n'est pas "
                                    "encore disponible.")
                               << QString();
    // The markers are found but 1994 is outside the three years before the held date, so the point
    // is not entered. The outcome is a count of 0 and not the message about a missing symbol.
    QTest::newRow("aucune date retenue") << QByteArray("ok") << QByteArray("<d>15/03/94</d>|1|12</p>") << QString()
                                         << depuisUtf8("Nombre de cotes entrées : 0 sur 155");
  }
  void telechargementSansCours() {
    QFETCH(QByteArray, test);
    QFETCH(QByteArray, page);
    QFETCH(QString, avant);
    QFETCH(QString, après);
    ServeurHttp s;
    configurer(s);
    s.servir(AdresseTest, test);
    s.servir(AdresseAlpha, page);
    Hiscours *v = alpha();
    QVERIFY(v);
    const QByteArray ligne = portefeuille().HistoriqueCours[0];
    // Expected texts and queued answers are added together, in the order the boxes come: failure
    // message, hang-up question, count.
    QStringList attendus;
    if (!avant.isEmpty()) {
      Boites::répondre(vbOK);
      attendus << avant;
    }
    Boites::répondre(vbYes);
    attendus << QuestionRaccrocher;
    if (!après.isEmpty()) {
      Boites::répondre(vbOK);
      attendus << après;
    }
    étatRas().RésultatRas = 99;
    cliquer(v->Commande1(5));
    // Waits for the end of the update as well as for the boxes, because the screen is put back in
    // order after the last answer.
    QVERIFY(attendre(
        [&] { return Boites::vues().size() == attendus.size() && !étatConnexionCotes().MiseÀJourEnCours; }));
    QStringList vus;
    for (const Boites::Vue &b : Boites::vues()) vus << b.texte;
    QCOMPARE(vus, attendus);
    // The question is answered Yes here, so the hang-up must have reset the 99 set above.
    QCOMPARE(étatRas().RésultatRas, 0);  // hung up
    QCOMPARE(portefeuille().HistoriqueCours[0], ligne);
    QVERIFY(v->Frame1->isHidden());
    QVERIFY(v->Commande1(5)->isVisible() && v->Commande1(0)->isVisible());
  }

  // A title without symbol: a warning, no request.
  void sansSymbole() {
    ServeurHttp s;
    configurer(s);
    Hiscours *v = transmis(Chr(161), "1", LSet("Fonds", 30));
    QVERIFY(v);
    Boites::répondre(vbOK);
    // The button shows although Fonds has no symbol, since permission "10" allows it; the missing
    // symbol is noticed on the click, before the progress frame or any request.
    cliquer(v->Commande1(5));
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte,
             depuisUtf8("Impossible de chercher les cours de ce titre.\n\nCe titre n'a pas de symbole (de code)."));
    QVERIFY(s.requêtes().isEmpty());
    QVERIFY(v->Frame1->isHidden());
    QVERIFY(v->Commande1(5)->isVisible());
  }

  // "&Arrêter" during the connection test: the frame says the run will end,
  // the history page is never asked for.
  void arretPendantTest() {
    ServeurHttp s;
    configurer(s);
    // Held back, so the stop reliably falls into the connection test and not after it.
    s.servir(AdresseTest, ServeurHttp::Page("ok", 200, ServeurHttp::Retenue));
    s.servir(AdresseAlpha, PageHistorique);
    Hiscours *v = alpha();
    QVERIFY(v);
    const QByteArray ligne = portefeuille().HistoriqueCours[0];
    cliquer(v->Commande1(5));
    cliquer(v->Command1);
    QVERIFY(v->Command1->isHidden());
    QCOMPARE(v->Frame1->pos(), QPoint(Formes::px(3500), Formes::px(2350)));
    QCOMPARE(v->Label2(0)->text(), QString());
    QCOMPARE(v->Label2(1)->text(), depuisUtf8("La recherche des cotes sera interrompue dans un moment. Ce délai peut "
                                     "atteindre deux minutes."));
    QVERIFY(v->Timer2.isActive());
    // The stop drops the request flag at once but the update goes on until the test ends. This is
    // the difference from a stop during the history page, where both flags fall within the click.
    QVERIFY(!étatConnexionCotes().RequêteEnCours && étatConnexionCotes().MiseÀJourEnCours);
    QVERIFY(attendre([&] { return v->Frame1->isVisible() && v->Texte3->hasFocus(); }));
    QVERIFY(capturer(v, "hiscours_arret.png"));
    // Lets the pending test end. The answer is queued right after, before the event loop can bring
    // up the question.
    s.libérer();
    Boites::répondre(vbNo);
    QVERIFY(attendre([] { return !étatConnexionCotes().MiseÀJourEnCours; }));
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, QuestionRaccrocher);
    QVERIFY(!v->Timer2.isActive());
    QVERIFY(v->Frame1->isHidden());
    // Only the test page was asked for: the stop is noticed before the history request is made.
    QCOMPARE(s.requêtes(), QList<QByteArray>{AdresseTest});
    QCOMPARE(portefeuille().HistoriqueCours[0], ligne);
    QVERIFY(v->Commande1(5)->isVisible());
  }

  // "&Arrêter" while the history page is on its way: it ends at once.
  void arretPendantHistorique() {
    ServeurHttp s;
    configurer(s);
    s.servir(AdresseTest, "ok");
    s.servir(AdresseAlpha, ServeurHttp::Page(PageHistorique, 200, ServeurHttp::Retenue));
    Hiscours *v = alpha();
    QVERIFY(v);
    const QByteArray ligne = portefeuille().HistoriqueCours[0];
    cliquer(v->Commande1(5));
    QVERIFY(attendre([&] { return v->Label2(1)->text().startsWith(depuisUtf8("Recherche du site Internet")); }));
    QCOMPARE(v->Label2(1)->text(), depuisUtf8("Recherche du site Internet\n« Site d'essai »"));
    // Queued first, because here the question comes up inside the click and its result is read on
    // the next line.
    Boites::répondre(vbNo);
    cliquer(v->Command1);
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, QuestionRaccrocher);
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
    QVERIFY(v->Frame1->isHidden());
    QCOMPARE(portefeuille().HistoriqueCours[0], ligne);
    // Gives a late reply of the cancelled request time to arrive; it must not bring up a second
    // box.
    QTest::qWait(100);
    QCOMPARE(Boites::vues().size(), 1);
  }

  // The screen closing during a download ends it; nothing comes afterwards.
  void fermetureEnCours() {
    ServeurHttp s;
    configurer(s);
    s.servir(AdresseTest, "ok");
    s.servir(AdresseAlpha, ServeurHttp::Page(PageHistorique, 200, ServeurHttp::Retenue));
    Hiscours *v = alpha();
    QVERIFY(v);
    cliquer(v->Commande1(5));
    QVERIFY(attendre([&] { return v->Label2(1)->text().startsWith(depuisUtf8("Recherche du site Internet")); }));
    Boites::répondre(vbNo);
    // Closing ends the download and asks the hang-up question on the way, hence the answer queued
    // before it. The pointer v must not be used from here on.
    déchargerÉcran(QStringLiteral("hiscours"));
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
    // The page that comes after the close brings nothing.
    s.libérer();
    QTest::qWait(300);
    QCOMPARE(Boites::vues().size(), 1);
    // A stop request left standing would also stop the next download, as this state outlives the
    // screen.
    QVERIFY(!ArrêtMiseÀJour());
  }

  // ---- The commands ------------------------------------------------------------

  void fermer() {
    ServeurHttp s;
    configurer(s);
    Hiscours *v = alpha();
    QVERIFY(v);
    cliquer(v->Commande1(0));
    // Lets the rest of the closing run before the list of loaded screens is read.
    QCoreApplication::processEvents();
    QVERIFY(!écransChargés().contains(QStringLiteral("hiscours")));
    QVERIFY(!unÉcranOuvert());
    QCOMPARE(portefeuille().PlacementCourant, -1);
  }

  // The sale and purchase commands hand over the account, the type and the title.
  void remiseAuxAutresEcrans_data() {
    QTest::addColumn<int>("bouton");
    QTest::addColumn<QString>("cible");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("titre");
    QTest::newRow("vendre") << 3 << "ventes" << QByteArray("0") << QByteArray("Alpha");
    QTest::newRow("acheter") << 4 << "Feuille1" << QByteArray("0") << QByteArray("Alpha");
    QTest::newRow("acheter un fonds monétaire") << 4 << "Feuille1" << QByteArray("2") << cp("Monétaire");
  }
  void remiseAuxAutresEcrans() {
    QFETCH(int, bouton);
    QFETCH(QString, cible);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, titre);
    // The title is padded to 30 characters as in the stored keys, and the target screen must
    // receive it with the same padding.
    Hiscours *v = transmis(Chr(161), type, LSet(titre, 30));
    QVERIFY(v);
    QVERIFY(portefeuille().PlacementCourant >= 0);
    // This global keeps the last hand-over, so it is emptied to make sure that the value read
    // below comes from this click.
    remisReçue.clear();
    cliquer(v->Commande1(bouton));
    QCoreApplication::processEvents();
    QVERIFY(écransChargés().contains(cible));
    QVERIFY(!écransChargés().contains(QStringLiteral("hiscours")));
    // For "Alpha" this is the code 161, a bar, 0, a bar, then the title followed by 25 blanks.
    QCOMPARE(remisReçue, Chr(161) + "|" + type + "|" + LSet(titre, 30));
    // cleanup unloads only the history screen, so the witness opened by this test has to be
    // unloaded here.
    déchargerÉcran(cible);
  }

  void bulles_data() {
    QTest::addColumn<int>("bouton");
    QTest::addColumn<QString>("texte");
    QTest::newRow("acheter") << 4 << depuisUtf8("Inscrire un nouveau placement\nou apporter des changements\nà un titre existant.");
    QTest::newRow("historique") << 5 << depuisUtf8("À l'aide d'Internet, trouver les cours\nde ce titre pendant les trois\n"
                                          "dernières années afin de tracer\nle graphique de son évolution.");
  }
  void bulles() {
    QFETCH(int, bouton);
    QFETCH(QString, texte);
    ServeurHttp s;
    // Needed for the second row: without the address fields the history button is hidden and
    // cannot be hovered.
    configurer(s);
    Hiscours *v = alpha();
    QVERIFY(v);
    QTest::mouseMove(v->Commande1(bouton));
    QVERIFY(attendre([&] { return v->bulleVisible(); }));
    QCOMPARE(v->texteBulleAffichée(), texte);
    // Near its button, over no control, inside the screen (or beside it in
    // the main window's area).
    const QString défaut = défautBulle(v->Image1, v, v->Commande1(bouton));
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
  }

  // ---- Grabs --------------------------------------------------------------------

  void captures() {
    ServeurHttp s;
    configurer(s);
    s.servir(AdresseTest, "ok");
    s.servir(AdresseAlpha, PageHistorique);
    Hiscours *v = alpha();
    QVERIFY(v);
    QVERIFY(capturer(v, "hiscours_trois_ans.png"));
    // The hang-up question as the real box shows it, answered with a click.
    Boites::activerModeTest(false);
    bool vue = false;
    // A real box runs its own event loop and holds up the code that opened it, so it has to be
    // answered from a timer that keeps ticking inside that loop. A tick without an open box does
    // nothing.
    QTimer minuterie;
    minuterie.setInterval(50);
    connect(&minuterie, &QTimer::timeout, this, [&] {
      auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!b) return;
      // The box lays its text out as a document: its text as read.
      if (QTextDocumentFragment::fromHtml(b->text()).toPlainText().trimmed() == QuestionRaccrocher) {
        // Remembers that the question really appeared; without this the test could end well on
        // other boxes alone.
        vue = true;
        capturer(b, "hiscours_raccrocher.png");
        for (QAbstractButton *bouton : b->buttons())
          if (bouton->text().contains(depuisUtf8("Non"))) QTest::mouseClick(bouton, Qt::LeftButton);
      } else {
        // Any other box, such as the count of quotes, just has its buttons clicked so that the run
        // can go on.
        for (QAbstractButton *bouton : b->buttons()) QTest::mouseClick(bouton, Qt::LeftButton);
      }
    });
    // Started before the click, since a box may open at any moment once the download is under way.
    minuterie.start();
    cliquer(v->Commande1(5));
    QVERIFY(attendre([] { return !étatConnexionCotes().MiseÀJourEnCours; }));
    // The question seen, and every box after it answered.
    ATTENDRE(vue && !QApplication::activeModalWidget());
    // Stopped only when no box is open any more; a box left without the timer would wait for a
    // user.
    minuterie.stop();
    // Back to queued answers for the tests that follow, as cleanup and the other tests count on
    // them.
    Boites::activerModeTest(true);
  }
};

// The class has Q_OBJECT and is declared in a .cpp, so the moc file has to be included after it
// for the slots to be found and the program to link.
QTEST_MAIN(TestHiscours)
#include "tst_hiscours.moc"
