/*
 * Drives the Feuille1 screen with simulated clicks and keys, then checks the result in the
 * widgets, in the portfolio held in memory and in the files on disk. Before each test or data row,
 * init() writes a new file "Maison" to a folder of its own; the test then loads the screen through
 * charger() or ouvrir(). The tests share the application's global state, the hand-over in remise
 * and the queue of box answers in Boites. An answer must be queued before the gesture that raises
 * its box, and cleanup() fails the test if one is left over.
 */
#include <QWheelEvent>
#include <QtTest>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/motpasse.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"
#include "portfolio/screens/feuille1.h"
#include "quotes/symboles.h"
#include "support/controles.h"
#include "support/fichiersfaits.h"
#include "support/gestes.h"
#include "support/support.h"
#include "portfolio/fichierportefeuille.h"

// The hand-over the next load of the screen gets, as its opener gives it.
Ouverture remise;

namespace {


// The one-byte code of the account "Banque". It must stay equal to the Chr(161) that
// écrireFichier() puts before the name in ListeComptes, since record keys built here begin with
// this byte.
const char Compte1 = char(161);

// Gives a new record that starts with its 32-byte key: account code, type code, then the title on
// 30. Everything after the key is left to poser() or ÉcrireChamp().
QByteArray fiche(int type, const QByteArray &titre) { return NouvelleFiche(FaireClé(Compte1, CodeType(type), titre)); }

// Pads the value to the full width of its field before writing it, so no old byte is left in the
// field and its neighbours do not move. With position 104 and width 9, "100" becomes "100" and six
// blanks, and the next field starts at 113.
void poser(QByteArray &f, int position, int largeur, const QByteArray &v) { MidSet(f, position, largeur, LSet(v, largeur)); }

// Clicks the middle of a cell as a user would, in the coordinates of the viewport, which is the
// widget that gets the mouse events. A QVERIFY that fails here leaves only this helper: the test
// is marked as failed, but its next lines still run.
void cliquerCellule(Grille *g, int r, int c) {
  QVERIFY(g->isVisible());
  const QRect cellule = g->rectangleCellule(r, c);
  QVERIFY(!cellule.isEmpty());
  QTest::mouseMove(g->viewport(), cellule.center());
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellule.center());
}

// Replaces the editor's text by typing, then presses Enter.
void saisir(QLineEdit *t, const QString &texte, bool entrée = true) {
  // The keys are sent straight to the widget, so this check is what proves that a user's typing
  // would have reached it too.
  QVERIFY(t->isVisible() && t->hasFocus());
  // Select all, then Delete, also empties the field when the new text is empty, which is how the
  // tests clear an amount.
  QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(t, Qt::Key_Delete);
  QTest::keyClicks(t, texte);
  // Without Enter the text stays unvalidated in the field, which leaves it to the next click to
  // have it taken into account.
  if (entrée) QTest::keyClick(t, Qt::Key_Return);
}

// Joins the blocks with nothing between them, so a count covers them all. Where a single revenue
// record is expected, it starts at position 5 of the result, after the four characters of its
// year.
QByteArray tousLesBlocs(const auto &blocs) {
  QByteArray t;
  for (const QByteArray &b : blocs) t += b;
  return t;
}

// A stand-in target of the command bar that keeps the hand-over values it found.
class EcranCible : public Ecran {
 public:
  // The three values are copied into members so that barreDeCommandes() can compare them once the
  // screen is loaded.
  explicit EcranCible(const Ouverture &o) : Ecran(6000, 3000), compte(o.compte), type(o.type), titre(o.titre) {}
  QByteArray compte, type, titre;
};

// The index is the number of the Commande1 button that opens the screen. Entry 0 is null because
// button 0 is "Fermer", so loops over this table start at 1.
const char *const Cibles[] = {nullptr, "rapport1", "bilanven", "hiscours", "ventes", "histacha", "Memento"};

}  // namespace

// Holds the folder of the running test and the helpers that fill it, load the screen and type in
// it. QtTest calls initTestCase() once, then init() and cleanup() around each data row, so a row
// can change files and global state without passing them on to the next.
class TestFeuille1Grille : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  QString chemin(const QString &nom) const { return dossier->chemin() + "/" + nom; }

  // Builds a data file through the application's own save, then empties the memory so that what
  // the screen shows afterwards must come from the disk. Records go in at positions 0, 1 and so
  // on; coursPremier is the quote history of record 0 alone. NomFichier still holds the name on
  // return, and a test that wants no open file has to clear it.
  void écrireFichier(const QByteArray &nom, const QList<QByteArray> &fiches, const QByteArray &coursPremier = {}) {
    auto &é = état();
    QDir d(dossier->chemin());
    // Files of the same name under any extension go first, so a second call in one test, after the
    // one made by init(), leaves nothing of the earlier data.
    for (const QString &n : d.entryList({QString::fromLatin1(nom) + ".*"}, QDir::Files)) d.remove(n);
    é.NomFichier = nom;
    CréerFichier();
    Portefeuille &p = portefeuille();
    // One entry of the account list: the code byte, then the name padded to 30.
    p.ListeComptes = Chr(161) + LSet("Banque", 30);
    for (int i = 0; i < fiches.size(); ++i) p.Placements[i] = fiches[i];
    p.HistoriqueCours[0] = coursPremier;
    é.NbTitres = static_cast<int>(fiches.size());
    // The records were put straight into memory, with no screen to note the change, so the flag is
    // raised by hand before the save.
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    // Without this the tests could pass on records still in memory, even if the save had written
    // nothing.
    ViderPortefeuille(p);
    é.NbTitres = 0;
  }

  // Puts a password on a file that already exists: reads its uncompressed text, swaps the leading
  // block and writes it back. Call it before the screen is loaded, as fichierProtege() does.
  void protéger(const QByteArray &nom, const QByteArray &motPasse) {
    QByteArray texte;
    QVERIFY(LireFichierCompressé(texte, chemin(versÉcran(nom) + ".ACH")) == ÉtatLecture::Lu);
    // The block starts from the model, takes the password and the identifier of this installation,
    // then gets its consistency fields. Those are added last, over the block as it will be stored.
    const QByteArray bloc =
        AvecChampsCohérence(BlocAvecMotPasse(ModèleBloc(), motPasse, IdentifiantInstallation()), QByteArray());
    // Only the first 528 bytes are exchanged; the text of the portfolio after them is kept as it
    // was.
    texte.replace(0, 528, bloc);
    QCOMPARE(EcrireFichierCompressé(texte, chemin(versÉcran(nom) + ".ACH"), dossier->chemin() + "/"),
             RésultatÉcriture::Écrit);
  }

  // Loads the screen and returns it once it can take keys, or null if it did not load or its
  // window did not become active. Callers check the pointer before using it.
  Feuille1 *charger() {
    // The exchange empties remise while passing it on, so a hand-over serves for one load and a
    // later charger() starts with none.
    Feuille1 *f = qobject_cast<Feuille1 *>(rechargerÉcran(QStringLiteral("Feuille1"), std::exchange(remise, {})));
    if (!f) return nullptr;
    f->activateWindow();
    // Focus checks such as hasFocus() hold only in an active window, so typing must not begin
    // before this.
    if (!QTest::qWaitForWindowActive(f, attente::Borne)) return nullptr;
    QCoreApplication::processEvents();
    return f;
  }

  // Opens "Maison" directly on one investment, as another screen would by handing over its
  // account, type and title. The title is padded to 30, the width it has in the record key.
  Feuille1 *ouvrir(int type, const QByteArray &titre) {
    auto &é = état();
    é.NomFichier = "Maison";
    remise.compte = Chr(161);
    remise.type = QByteArray(1, CodeType(type));
    remise.titre = LSet(titre, 30);
    return charger();
  }

  // A reference into the live list, not a copy, so it shows what the screen has just stored. An
  // investment must be open: PlacementCourant is -1 after a rename, for example, and is then no
  // valid index.
  QByteArray &courant() { return portefeuille().Placements[portefeuille().PlacementCourant]; }

  // Saves an image of the widget for viewing by hand. It does nothing unless the environment
  // variable names a folder, so an ordinary run writes no image.
  void capturer(QWidget *w, const QString &nom) {
    const QString dossierCaptures = qEnvironmentVariable("FOYALIS_CAPTURES");
    if (dossierCaptures.isEmpty()) return;
    QCoreApplication::processEvents();
    w->grab().save(dossierCaptures + "/feuille1_grille_" + nom + ".png");
  }

  // The data-file box with a name typed, its list commands shown.
  void choisirFichier(Feuille1 *f, const QString &nom) {
    // The name is typed without Enter: the file is chosen in the box but not opened, and the
    // commands that follow act on the file itself.
    ComboTrie *b = f->ListeModifiable1(0);
    cliquer(b->lineEdit());
    QTest::keyClick(b->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(b->lineEdit(), nom);
    QVERIFY(f->Commande1(20)->isVisible());
  }

 private slots:
  void initTestCase() {
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAchat();
    enregistrerÉcransMotsPasse();
    // barreDeCommandes() casts whatever screen is loaded under these names to EcranCible, which is
    // valid only because of this registration. A name added to Cibles also needs the bound of this
    // loop raised.
    for (int i = 1; i <= 6; ++i) enregistrerÉcran(QString::fromLatin1(Cibles[i]), [](const Ouverture &o) { return new EcranCible(o); });
  }

  // Runs before each data row. "Maison" gets two records: at 0 the share "Action" with one
  // purchase, at 1 the variable-rate investment "Variable" with no yearly rate yet. Many tests
  // depend on these positions and on the day set here.
  void init() {
    // Comes first, because the lines below set up again what it resets.
    réinitialiserPourTests();
    Formes::définirFacteurÉcran(1.0);
    dossier.reset(new DossierTest);
    // The software folder and the data folder both point to the test's folder, so what is saved
    // stays inside it.
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    paramètres().AideCachéeAchat = 0;
    // Today is set to 2026-12-15, the date offered for a new purchase or revenue. The expected
    // texts of the tests repeat it, so changing it here means changing them as well.
    fixerAujourdhui(QDate(2026, 12, 15));
    état().DateConfirmée = true;
    QByteArray action = fiche(TypeActions, "Action");
    poser(action, 104, 9, "100");
    poser(action, 113, 16, "10");
    // The values are date, amount, quantity, price and the Oui/Non mark: 1000 for 10 at 100, not
    // marked. They must agree with one another, as the split test counts on 10 shares worth 1000.
    action += CoderTranche({20200110, 1000, 10, 100, 0});
    // A rate record is longer than the others, so blanks extend it to LongueurFicheTaux before its
    // fields are set.
    QByteArray variable = fiche(TypeTauxVariable, "Variable") + Space(LongueurFicheTaux - LongueurFiche);
    poser(variable, 129, 16, "10000");
    // The start date and the last date below decide which rows the rates grid shows; tauxAnnuels()
    // goes through them.
    poser(variable, 161, 8, "20220615");
    poser(variable, 169, 8, "20270610");
    poser(variable, 193, 2, "12");
    écrireFichier("Maison", {action, variable});
    // Leaves no file open. Each test then chooses its case: ouvrir() sets the name, while
    // charger() alone starts with only the file box to use.
    état().NomFichier.clear();
  }

  void cleanup() {
    // The screen is unloaded while the test's folder still exists; the next init() replaces that
    // folder.
    déchargerÉcran(QStringLiteral("Feuille1"));
    QCoreApplication::processEvents();
    // An answer still in the queue means that a box the test expected was not shown, which would
    // otherwise go unnoticed.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  // ---- The tranches grid ------------------------------------------------------

  void trancheTapee_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QByteArray>("journal");
    // An empty date stands for Enter pressed on the date offered, with nothing typed.
    QTest::newRow("aujourd'hui") << QString() << QByteArray("2026-12-15");
    QTest::newRow("avant les autres") << depuisUtf8("2019-06-01") << QByteArray("2019-06-01");
  }
  // Types a whole purchase in row 2, the free row under the stored one, then closes and looks at
  // the purchase journal. Grid columns are 1 date, 2 amount, 3 quantity, 4 price and 5 Oui/Non.
  // Each Enter takes the same editor, Texte2, to the next cell, so the calls to saisir() must
  // follow the order of the columns.
  void trancheTapee() {
    QFETCH(QString, date);
    QFETCH(QByteArray, journal);
    Feuille1 *f = ouvrir(TypeActions, "Action");
    QVERIFY(f);
    Grille *g = f->grille2;
    cliquerCellule(g, 2, 1);
    QLineEdit *e = f->Texte2;
    QVERIFY(e->isVisible() && e->hasFocus());
    QCOMPARE(e->text(), depuisUtf8("2026-12-15"));
    // The editor is a child of the screen laid over the grid, so the cell's corner is converted to
    // the screen's coordinates before the comparison.
    QCOMPARE(e->geometry().topLeft(), g->mapTo(f, g->rectangleCellule(2, 1).topLeft()));
    if (date.isEmpty()) QTest::keyClick(e, Qt::Key_Return);
    else saisir(e, date);
    saisir(e, depuisUtf8("1000"));
    saisir(e, depuisUtf8("40"));
    // The price is worked out as soon as the quantity is validated: 1000 / 40 = 25. It is then
    // offered in the editor, and Enter accepts it.
    QCOMPARE(g->TextMatrix(2, 4), QByteArray("25,0000"));
    QCOMPARE(e->text(), depuisUtf8("25,0000"));
    QTest::keyClick(e, Qt::Key_Return);
    QCOMPARE(e->text(), depuisUtf8("Non"));
    capturer(f, "tranche_editeur");
    // In the last column a single letter is enough: O writes "Oui" and moves to the next row
    // without Enter.
    QTest::keyClick(e, Qt::Key_O);
    QCOMPARE(g->TextMatrix(2, 5), QByteArray("Oui"));
    QCOMPARE(f->modèleGrille().rangée, 3);
    // TableValeurs has the same row and column numbers as the grid; "Oui" is held as 1.
    const auto &v = portefeuille().TableValeurs[2];
    QCOMPARE(v[2], 1000.0);
    QCOMPARE(v[3], 40.0);
    QCOMPARE(v[5], 1.0);
    cliquer(f->Commande1(0));  // "Fermer": the final check, the save
    QVERIFY(!écranChargé(QStringLiteral("Feuille1")));
    // The journal gets the purchase typed in this session once, and nothing for the tranche read
    // from the file. The record itself holds both.
    const QByteArray blocs = tousLesBlocs(BlocsAchats());
    QCOMPARE(blocs.count(journal), 1);
    QCOMPARE(blocs.count("2020-01-10"), 0);  // the tranche that was there
    QCOMPARE(LireTranches(portefeuille().Placements[0]).size(), 2);
  }

  // The date cell of a new purchase offers today at its ten-character
  // limit: the date typed over it, whether the cell is clicked or reached
  // from the row above by Enter or Tab, is the purchase's on disk.
  void dateOfferteRemplacee_data() {
    QTest::addColumn<QString>("chemin");
    QTest::newRow("par clic") << depuisUtf8("clic");
    QTest::newRow("par Entrée depuis la rangée du dessus") << depuisUtf8("entrée");
    QTest::newRow("par tabulation depuis la rangée du dessus") << depuisUtf8("tabulation");
  }
  // Enters a purchase over the date offered, reaching its cell in three ways, then reads the
  // record's bytes on disk to see which date was kept.
  void dateOfferteRemplacee() {
    // This local hides the method chemin(), so file paths cannot be built with that method here.
    QFETCH(QString, chemin);
    Feuille1 *f = ouvrir(TypeActions, "Action");
    QVERIFY(f);
    Grille *g = f->grille2;
    QLineEdit *e = f->Texte2;
    if (chemin == depuisUtf8("clic")) {
      cliquerCellule(g, 2, 1);
    } else {
      // Column 5 is the last cell of row 1, so Enter or Tab from it must lead to the date of row
      // 2.
      cliquerCellule(g, 1, 5);
      QCOMPARE(e->text(), depuisUtf8("Non"));
      QTest::keyClick(e, chemin == depuisUtf8("entrée") ? Qt::Key_Return : Qt::Key_Tab);
    }
    ATTENDRE(f->modèleGrille().rangée == 2 && f->modèleGrille().colonne == 1);
    QVERIFY(e->isVisible() && e->hasFocus());
    QCOMPARE(e->text(), depuisUtf8("2026-12-15"));
    // The offered date fills all ten characters. If it were not selected on arrival, the line edit
    // would refuse every key typed, as it would already be full.
    QCOMPARE(e->maxLength(), 10);
    // Plain typing on purpose: saisir() selects the text itself and would hide a missing
    // selection.
    QTest::keyClicks(e, depuisUtf8("2026-11-30"));
    QCOMPARE(e->text(), depuisUtf8("2026-11-30"));
    QTest::keyClick(e, Qt::Key_Return);
    saisir(e, depuisUtf8("1000"));
    saisir(e, depuisUtf8("40"));
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_N);
    cliquer(f->Commande1(0));  // "Fermer": the final check, the save
    QVERIFY(!écranChargé(QStringLiteral("Feuille1")));
    // The record starts with its key; its tranches follow its 300 bytes, 45
    // bytes each, the date first (yyyymmdd on ten).
    const QByteArray achats = texteDuConteneur(dossier->lire("Maison.ACH"));
    const qsizetype début = achats.indexOf(FaireClé(Compte1, CodeType(TypeActions), "Action"));
    QVERIFY(début >= 0);
    // Offsets from the start of the record: the first tranche is at 300, the second at 300 + 45 =
    // 345. The stored purchase comes first, the new one after it.
    QCOMPARE(Trim(achats.mid(début + LongueurFiche, 10)), QByteArray("20200110"));
    QCOMPARE(Trim(achats.mid(début + LongueurFiche + 45, 10)), QByteArray("20261130"));
    // Looks through the record and both tranches, 300 + 90 bytes, for the date that was offered
    // and then replaced.
    QVERIFY(!achats.mid(début, LongueurFiche + 90).contains("20261215"));
  }

  // The editor never goes past the first incomplete row.
  void clicSousUneRangeeIncomplete() {
    Feuille1 *f = ouvrir(TypeActions, "Action");
    QVERIFY(f);
    cliquerCellule(f->grille2, 2, 1);
    QLineEdit *e = f->Texte2;
    QTest::keyClick(e, Qt::Key_Return);  // today's date
    QCOMPARE(f->modèleGrille().colonne, 2);
    // Row 2 has only its date so far, so a click two rows lower must bring the editor back to it.
    cliquerCellule(f->grille2, 4, 3);
    QCOMPARE(f->modèleGrille().rangée, 2);
    QCOMPARE(f->grille2->Row(), 2);
    QVERIFY(e->isVisible() && e->hasFocus());
    // The editor returns to the date, the first cell of the row, not to the amount cell where it
    // stood before the click.
    QCOMPARE(e->geometry().topLeft(), f->grille2->mapTo(f, f->grille2->rectangleCellule(2, 1).topLeft()));
  }

  // A share already at its limit of 150 purchases. Completing row 150 would normally open a row
  // 151; a message appears instead and the editor keeps its place and its focus.
  void cent_cinquante() {
    QByteArray pleine = fiche(TypeActions, "Pleine");
    for (int i = 0; i < 150; ++i) pleine += CoderTranche({20200110, 1000, 10, 100, 0});
    écrireFichier("Maison", {pleine});
    état().NomFichier.clear();
    Feuille1 *f = ouvrir(TypeActions, "Pleine");
    QVERIFY(f);
    // The grid opens scrolled to its end, which also lets the click below find row 150 on view.
    QVERIFY(f->grille2->RowIsVisible(150));
    cliquerCellule(f->grille2, 150, 5);
    QCOMPARE(f->Texte2->text(), depuisUtf8("Non"));
    Boites::répondre(vbOK);
    QTest::keyClick(f->Texte2, Qt::Key_N);
    QCOMPARE(Boites::vues().last().texte, depuisUtf8("Chaque titre peut contenir un maximum de 150 achats."));
    QCOMPARE(f->modèleGrille().rangée, 150);
    QVERIFY(f->Texte2->hasFocus());
  }

  // ---- The rates grid --------------------------------------------------------

  void tauxAnnuels() {
    // The grid has one row for each anniversary before the last date. From 2022-06-15 to
    // 2027-06-10 that makes five rows, the last on 2026-06-15, as 2027-06-15 would fall five days
    // too late.
    Feuille1 *f = ouvrir(TypeTauxVariable, "Variable");
    QVERIFY(f);
    Grille *g = f->grille2;
    QCOMPARE(g->TextMatrix(1, 0), QByteArray("2022-06-15"));
    QCOMPARE(g->TextMatrix(5, 0), QByteArray("2026-06-15"));
    QVERIFY(g->TextMatrix(6, 0).isEmpty());
    cliquerCellule(g, 1, 1);
    QLineEdit *e = f->Texte2;
    QVERIFY(e->isVisible() && e->hasFocus());
    // Enter moves down one row in this grid, so the two values become the rates of rows 1 and 2.
    saisir(e, depuisUtf8("3,5"));
    saisir(e, depuisUtf8("4"));
    QCOMPARE(g->TextMatrix(1, 1), QByteArray("3,500"));
    QCOMPARE(TauxCase(courant(), 1), 3.5);
    QCOMPARE(TauxCase(courant(), 2), 4.0);
    // The record stores the first yearly rate in its Taux field with a decimal point, while the
    // grid shows it with a comma and three decimals.
    QCOMPARE(Trim(Champ(courant(), Champs::Taux)), QByteArray("3.5"));
    capturer(f, "taux");
  }

  // A variable-rate certificate left without a first yearly rate: the value
  // typed in a field and not validated is stored all the same.
  void sansPremierTauxChampsGardes_data() {
    QTest::addColumn<int>("commande");
    // Command 26 ends work on the investment and command 0 closes the screen; both must store the
    // pending field.
    QTest::newRow("terminer ce placement") << 26;
    QTest::newRow("fermer") << 0;
  }
  // Types a cost without validating it, leaves by one of the two commands, and looks for it in
  // memory and then on disk. No box may appear, although the first rate is still empty.
  void sansPremierTauxChampsGardes() {
    QFETCH(int, commande);
    Feuille1 *f = ouvrir(TypeTauxVariable, "Variable");
    QVERIFY(f);
    QCOMPARE(f->grille2->TextMatrix(1, 1), QByteArray());
    QLineEdit *t = f->Texte1(3);
    cliquer(t);
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(t, depuisUtf8("25000"), Qt::NoModifier, 10);  // no Enter
    cliquer(f->Commande1(commande));
    QVERIFY(Boites::vues().isEmpty());
    // The record is found again by its key, not through courant(), because leaving it may have
    // closed it.
    const int i = TrouverPlacement(portefeuille(), FaireClé(Compte1, CodeType(TypeTauxVariable), "Variable"));
    QVERIFY(i >= 0);
    QCOMPARE(LireNombre(Champ(portefeuille().Placements[i], Champs::Coût)), 25000.0);
    // On the disk too.
    ViderPortefeuille(portefeuille());
    // The memory has just been emptied, so the cost found below can only have been read from the
    // file.
    état().NomFichier = "Maison";
    OuvrirFichier();
    const int j = TrouverPlacement(portefeuille(), FaireClé(Compte1, CodeType(TypeTauxVariable), "Variable"));
    QVERIFY(j >= 0);
    QCOMPARE(LireNombre(Champ(portefeuille().Placements[j], Champs::Coût)), 25000.0);
  }

  // A share whose last purchase is emptied or removed: asked before the
  // record and its quote history go; No keeps the record as it was stored.
  void dernierAchatVide_data() {
    QTest::addColumn<bool>("rangéeSupprimée");  // else the amount is cleared
    QTest::addColumn<int>("commande");
    QTest::addColumn<int>("réponse");
    QTest::newRow("montant effacé, terminer, non") << false << 26 << int(vbNo);
    QTest::newRow("montant effacé, fermer, non") << false << 0 << int(vbNo);
    QTest::newRow("montant effacé, terminer, oui") << false << 26 << int(vbYes);
    QTest::newRow("rangée supprimée, terminer, non") << true << 26 << int(vbNo);
    QTest::newRow("rangée supprimée, fermer, non") << true << 0 << int(vbNo);
    QTest::newRow("rangée supprimée, fermer, oui") << true << 0 << int(vbYes);
  }
  // Empties the only purchase of a share, by clearing its amount or removing its row, then leaves
  // through a command. The question must come once. Yes deletes the record with its quotes, while
  // No keeps the screen open and the stored record whole.
  void dernierAchatVide() {
    QFETCH(bool, rangéeSupprimée);
    QFETCH(int, commande);
    QFETCH(int, réponse);
    QByteArray action = fiche(TypeActions, "Action");
    poser(action, 104, 9, "100");
    poser(action, 113, 16, "10");
    action += CoderTranche({20200110, 1000, 10, 100, 0});
    écrireFichier("Maison", {action}, CoderPointCours(2021, 5, 12, 0));
    Feuille1 *f = ouvrir(TypeActions, "Action");
    QVERIFY(f);
    // A copy, because the entry in the portfolio may be changed or emptied by the steps that
    // follow.
    const QByteArray cours = portefeuille().HistoriqueCours[0];
    QVERIFY(!cours.isEmpty());
    Grille *g = f->grille2;
    cliquerCellule(g, 1, 2);
    QLineEdit *e = f->Texte2;
    if (rangéeSupprimée) {
      Boites::répondre(vbYes);
      // Command 25 removes the row of the active cell, which is why a cell of row 1 was clicked
      // first. It asks its own question, answered by the Yes queued above.
      cliquer(f->Commande1(25));
      QCOMPARE(Boites::vues().last().texte, depuisUtf8("Désirez-vous suprimer la rangée active ?"));
      QVERIFY(g->TextMatrix(1, 1).isEmpty());
    } else {
      saisir(e, QString());
      QVERIFY(g->TextMatrix(1, 2).isEmpty());
    }
    // Forgets the box of the row removal, so the view at index 0 below is the question raised by
    // the command.
    Boites::effacer();
    Boites::répondre(réponse);
    cliquer(f->Commande1(commande));
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, depuisUtf8("Le placement « Action » n'a plus aucun achat complet.\r\nS'il est quitté "
                                        "ainsi, il sera supprimé avec l'historique de ses cours.\r\n\r\n"
                                        "Désirez-vous supprimer ce placement?"));
    // The second button, No, is the default, so pressing Enter without reading does not delete the
    // record.
    QCOMPARE(Boites::vues()[0].boutons & vbDefaultButton2, int(vbDefaultButton2));
    const QByteArray clé = FaireClé(Compte1, CodeType(TypeActions), "Action");
    if (réponse == vbYes) {
      // The macro waits for the record to be gone, so the deletion need not be complete when the
      // click returns.
      ATTENDRE_EGAL(TrouverPlacement(portefeuille(), clé), -1);
      QVERIFY(portefeuille().HistoriqueCours[0].isEmpty());
      return;
    }
    // Still open on the screen, the record and its quotes as they were.
    QCOMPARE(écranChargé(QStringLiteral("Feuille1")), f);
    QCOMPARE(portefeuille().PlacementCourant, 0);
    QCOMPARE(Left(portefeuille().Placements[0], 32), clé);
    QCOMPARE(portefeuille().HistoriqueCours[0], cours);
    // The end of the program asks again; No keeps it on the disk.
    Boites::effacer();
    Boites::répondre(vbNo);
    // The screen still shows the share without a purchase, so the save raises the question once
    // more. With No, the file must still hold the original tranche and its quotes, which is
    // checked after reading it again.
    EnregistrerTout();
    QCOMPARE(Boites::vues().size(), 1);
    ViderPortefeuille(portefeuille());
    état().NomFichier = "Maison";
    OuvrirFichier();
    const int i = TrouverPlacement(portefeuille(), clé);
    QVERIFY(i >= 0);
    QCOMPARE(LireTranches(portefeuille().Placements[i]).size(), 1);
    QCOMPARE(portefeuille().HistoriqueCours[i], cours);
  }

  // "Renommer" on an open share: the purchase typed since it was opened is
  // checked and saved with the record, which then takes the new title.
  void renommerGardeLesAchats() {
    Feuille1 *f = ouvrir(TypeActions, "Action");
    QVERIFY(f);
    Grille *g = f->grille2;
    cliquerCellule(g, 2, 1);
    QLineEdit *e = f->Texte2;
    QTest::keyClick(e, Qt::Key_Return);  // today's date
    saisir(e, depuisUtf8("1000"));
    saisir(e, depuisUtf8("40"));
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_O);
    QCOMPARE(portefeuille().TableValeurs[2][2], 1000.0);
    QVERIFY(f->Commande1(20)->isVisible());
    // The text is queued before the click, since the input box opens while the click is being
    // handled.
    Boites::répondreSaisie(depuisUtf8("Rio"));
    cliquer(f->Commande1(20));
    const int i = TrouverPlacement(portefeuille(), FaireClé(Compte1, CodeType(TypeActions), "Rio"));
    QVERIFY(i >= 0);
    const QList<TrancheAchat> t = LireTranches(portefeuille().Placements[i]);
    QCOMPARE(t.size(), 2);
    QCOMPARE(t[1].montant, 1000.0);
    QCOMPARE(t[1].quantité, 40.0);
    // The purchase was saved on the way to the rename and must appear in the journal once, not a
    // second time under the new title.
    QCOMPARE(tousLesBlocs(BlocsAchats()).count("2026-12-15"), 1);
    // After a rename no investment is open, so courant() cannot be used until one is chosen again.
    QCOMPARE(portefeuille().PlacementCourant, -1);
    // Read again from the disk after the next save.
    EnregistrerTout();
    ViderPortefeuille(portefeuille());
    état().NomFichier = "Maison";
    OuvrirFichier();
    const int j = TrouverPlacement(portefeuille(), FaireClé(Compte1, CodeType(TypeActions), "Rio"));
    QVERIFY(j >= 0);
    QCOMPARE(LireTranches(portefeuille().Placements[j]).size(), 2);
  }

  // A price worked out from the amount and the quantity is rounded to what
  // its cell of 8 holds, or refused when even its whole part does not fit;
  // the amount typed stays as typed, also when Enter passes over its cell.
  void prixDeriveAjuste_data() {
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("quantité");
    QTest::addColumn<QByteArray>("prix");
    QTest::addColumn<double>("valeurMontant");
    // 1234567 / 100 = 12345,67, which takes nine characters with its space, so one decimal is
    // dropped to give "12 345,7", exactly eight.
    QTest::newRow("une décimale") << depuisUtf8("1234567") << depuisUtf8("100") << QByteArray("12 345,7") << 1234567.0;
    // 99999999999 / 100000000 = 999,99999999, which rounds up to 1000. With three decimals and no
    // space, "1000,000" just fills the eight characters.
    QTest::newRow("trois décimales") << depuisUtf8("99999999999") << depuisUtf8("100000000") << QByteArray("1000,000") << 99999999999.0;
  }
  // Checks that the rounding touches only the price, and that the amount does not drift when its
  // cells are passed over again.
  void prixDeriveAjuste() {
    QFETCH(QString, montant);
    QFETCH(QString, quantité);
    QFETCH(QByteArray, prix);
    QFETCH(double, valeurMontant);
    Feuille1 *f = ouvrir(TypeActions, "Action");
    QVERIFY(f);
    Grille *g = f->grille2;
    cliquerCellule(g, 2, 1);
    QLineEdit *e = f->Texte2;
    QTest::keyClick(e, Qt::Key_Return);  // today's date
    saisir(e, montant);
    saisir(e, quantité);
    QVERIFY(Boites::vues().isEmpty());
    QCOMPARE(g->TextMatrix(2, 4), prix);
    QCOMPARE(e->text(), versÉcran(prix));
    QTest::keyClick(e, Qt::Key_Return);  // the price as shown
    // The amount is not worked out again from the rounded price: 12345,7 x 100 would give 1234570
    // instead of 1234567.
    QCOMPARE(portefeuille().TableValeurs[2][2], valeurMontant);
    // Back on the amount: Enter commits the whole text it shows.
    cliquerCellule(g, 2, 2);
    // The editor must show the amount in full, because Enter commits the text shown; a shortened
    // one would replace the stored value.
    QCOMPARE(e->text(), versÉcran(g->TextMatrix(2, 2)));
    QTest::keyClick(e, Qt::Key_Return);
    QCOMPARE(portefeuille().TableValeurs[2][2], valeurMontant);
    QVERIFY(Boites::vues().isEmpty());
  }

  // 99999999999 / 0,001 gives about 100 000 000 000 000, whose whole part alone is longer than
  // eight characters. The quantity is then refused: the message comes once, the text stays in the
  // editor for correction, and neither quantity nor price reaches the grid.
  void prixDeriveTropLong() {
    Feuille1 *f = ouvrir(TypeActions, "Action");
    QVERIFY(f);
    Grille *g = f->grille2;
    cliquerCellule(g, 2, 1);
    QLineEdit *e = f->Texte2;
    QTest::keyClick(e, Qt::Key_Return);  // today's date
    saisir(e, depuisUtf8("99999999999"));
    Boites::répondre(vbOK);
    saisir(e, depuisUtf8("0,001"));
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, depuisUtf8("Le prix calculé est trop grand pour la grille."));
    QVERIFY(e->isVisible() && e->hasFocus());
    QCOMPARE(e->text(), depuisUtf8("0,001"));
    QCOMPARE(f->modèleGrille().colonne, 3);
    QVERIFY(g->TextMatrix(2, 3).isEmpty());
    QVERIFY(g->TextMatrix(2, 4).isEmpty());
    QCOMPARE(portefeuille().TableValeurs[2][2], 99999999999.0);
    QCOMPARE(portefeuille().TableValeurs[2][4], 0.0);
    // A quantity that gives a price the cell holds is taken.
    saisir(e, depuisUtf8("1000000"));
    // 99999999999 / 1000000 = 99999,999999. One decimal would give "100 000,0", nine characters,
    // so the price is rounded to the whole "100 000".
    QCOMPARE(g->TextMatrix(2, 4), QByteArray("100 000"));
    QCOMPARE(portefeuille().TableValeurs[2][2], 99999999999.0);
  }

  // Three purchases all show at the opening and after a rename; the wheel
  // over the grid scrolls it a row a notch.
  void achatsVisibles() {
    QByteArray trois = fiche(TypeActions, "Trois");
    // Adding i to the yyyymmdd number gives consecutive days, here 10 to 12 January 2020. This
    // works only while the day stays within its month.
    for (int i = 0; i < 3; ++i) trois += CoderTranche({20200110.0 + i, 1000, 10, 100, 0});
    écrireFichier("Maison", {trois});
    état().NomFichier.clear();
    Feuille1 *f = ouvrir(TypeActions, "Trois");
    QVERIFY(f);
    Grille *g = f->grille2;
    QCOMPARE(g->TopRow(), 1);
    for (int r = 1; r <= 3; ++r) QVERIFY(g->RowIsVisible(r));
    QVERIFY(f->Commande1(20)->isVisible());
    Boites::répondreSaisie(depuisUtf8("Quatre"));
    cliquer(f->Commande1(20));
    // Chosen again: the title box offers it.
    ComboTrie *b = f->ListeModifiable1(2);
    QVERIFY(b->hasFocus());
    QCOMPARE(b->currentText(), depuisUtf8("Quatre"));
    // The rename closed the investment; Enter on the offered title opens it again, under its new
    // name.
    QTest::keyClick(b, Qt::Key_Return);
    // The title box must already know the new name, so no message may say that it does not exist.
    for (const auto &v : Boites::vues()) QVERIFY2(!v.texte.contains(depuisUtf8("n'existe pas")), qPrintable(v.texte));
    QVERIFY(g->isVisible());
    QCOMPARE(portefeuille().PlacementCourant, 0);
    QCOMPARE(g->TopRow(), 1);
    for (int r = 1; r <= 3; ++r) QVERIFY(g->RowIsVisible(r));
  }

  // Eight purchases make the grid open scrolled down, with the free row 9 on view. The wheel then
  // brings it up to row 1, one row at a time, and down again.
  void molette() {
    QByteArray huit = fiche(TypeActions, "Huit");
    for (int i = 0; i < 8; ++i) huit += CoderTranche({20200110.0 + i, 1000, 10, 100, 0});
    écrireFichier("Maison", {huit});
    état().NomFichier.clear();
    Feuille1 *f = ouvrir(TypeActions, "Huit");
    QVERIFY(f);
    Grille *g = f->grille2;
    // The last purchase and the free row below it.
    QVERIFY(g->RowIsVisible(8) && g->RowIsVisible(9));
    const int haut = g->TopRow();
    // Without a hidden row above, the loop below would not run and the test would prove nothing.
    QVERIFY(haut > 1);
    const QPoint p = g->rectangleCellule(haut, 2).center();
    QTest::mouseMove(g->viewport(), p);
    // Each wheel event is stamped 50 later than the one before, so no two of them carry the same
    // time.
    static ulong moment = 1000;
    // Sends one wheel turn at a point that stays the same while the rows move under it. In Qt, 120
    // is one notch of an ordinary wheel, and a positive value scrolls up.
    const auto tourner = [&](int delta) {
      QWheelEvent w(p, g->viewport()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
      w.setTimestamp(moment += 50);
      QApplication::sendEvent(g->viewport(), &w);
    };
    for (int r = haut - 1; r >= 1; --r) {
      tourner(120);
      QCOMPARE(g->TopRow(), r);
    }
    // One notch more at the top must change nothing.
    tourner(120);
    QCOMPARE(g->TopRow(), 1);
    QVERIFY(g->RowIsVisible(1));
    tourner(-120);
    QCOMPARE(g->TopRow(), 2);
  }

  // ---- Split -----------------------------------------------------------------

  void fractionnement() {
    Feuille1 *f = ouvrir(TypeActions, "Action");
    QVERIFY(f);
    // Planted after the opening, straight in memory, so that the split has an old quote to deal
    // with.
    portefeuille().HistoriqueCours[0] = CoderPointCours(2020, 2, 100, 0);
    cliquer(f->Commande1(19));
    QVERIFY(f->Frame3->isVisible());
    QCOMPARE(f->Label1(0)->text(), depuisUtf8("Ce titre contient actuellement 10,0000 actions."));
    QVERIFY(f->Text1(0)->hasFocus());
    QTest::keyClicks(f->Text1(0), depuisUtf8("20"));
    // Enter takes the focus from the quantity to the price; saisir() on the next line fails if it
    // does not.
    QTest::keyClick(f->Text1(0), Qt::Key_Return);
    saisir(f->Text1(1), depuisUtf8("50"), false);
    capturer(f, "fractionnement");
    Boites::répondre(vbYes);
    cliquer(f->Command1(0));
    QVERIFY(!f->Frame3->isVisible());
    // 10 shares at 100 become 20 at 50. The amount paid is unchanged, as 20 x 50 is still 1000.
    const auto &v = portefeuille().TableValeurs[1];
    QCOMPARE(v[3], 20.0);
    QCOMPARE(v[4], 50.0);
    QCOMPARE(v[2], 1000.0);
    QCOMPARE(f->grille2->TextMatrix(1, 3), QByteArray("20,0000"));
    QCOMPARE(f->grille2->TextMatrix(1, 4), QByteArray("50,0000"));
    // The 2020 quote, a price from before the split, is gone; the single point left is of the
    // current year at the new price of 50.
    const QList<PointCours> points = LireLigneCours(portefeuille().HistoriqueCours[0]);
    QCOMPARE(points.size(), 1);
    QCOMPARE(points[0].année, 2026);
    QCOMPARE(points[0].prix, 50.0);
    // At the save, the split tranche is no new purchase.
    cliquer(f->Commande1(0));
    QCOMPARE(tousLesBlocs(BlocsAchats()).count("2020-01-10"), 0);
    QCOMPARE(LireTranches(portefeuille().Placements[0]).at(0).quantité, 20.0);
  }

  // ---- Revenue not reinvested --------------------------------------------------

  void revenu_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QByteArray>("stockée");
    QTest::addColumn<QString>("message");
    // A day of one digit is accepted and completed: "2026-12-1" is stored as "2026-12-01".
    QTest::newRow("jour sans zéro") << depuisUtf8("2026-12-1") << QByteArray("2026-12-01") << QString();
    QTest::newRow("après aujourd'hui") << depuisUtf8("2026-12-20") << QByteArray()
                                       << depuisUtf8("La date ne doit pas dépasser celle du jour.");
    QTest::newRow("avant 1981")
        << depuisUtf8("1975-03-01") << QByteArray()
        << depuisUtf8("La date du revenu doit être postérieure à 1980 : le bilan des revenus commence en 1981.");
    QTest::newRow("invalide") << depuisUtf8("2026-13-01") << QByteArray() << depuisUtf8("La date n'est pas exacte");
  }
  // Enters a revenue with a date that is valid or not. A refused date leaves the panel open with
  // the focus on the date and stores nothing; an accepted one gives a record and the file
  // Maison.VEN, without waiting for the screen to close.
  void revenu() {
    QFETCH(QString, date);
    QFETCH(QByteArray, stockée);
    QFETCH(QString, message);
    Feuille1 *f = ouvrir(TypeActions, "Action");
    QVERIFY(f);
    cliquer(f->Commande1(18));
    QVERIFY(f->Frame2->isVisible());
    QCOMPARE(f->Text2(0)->text(), depuisUtf8("2026-12-15"));
    // The date is left by a click on the amount, so it has to be checked without Enter having been
    // pressed.
    saisir(f->Text2(0), date, false);  // no Enter
    cliquer(f->Text2(1));
    QTest::keyClicks(f->Text2(1), depuisUtf8("12.5"));
    // The point typed is turned into a decimal comma in the field itself.
    QCOMPARE(f->Text2(1)->text(), depuisUtf8("12,5"));
    capturer(f, "revenu");
    // Queued only for the refused dates; in the valid case the answer would remain unused and
    // cleanup() would fail.
    if (!message.isEmpty()) Boites::répondre(vbOK);
    cliquer(f->Command2(0));
    const QByteArray lignes = tousLesBlocs(BlocsRevenus());
    if (!message.isEmpty()) {
      QVERIFY(!Boites::vues().isEmpty());
      QCOMPARE(Boites::vues().last().texte, message);
      QVERIFY(f->Frame2->isVisible());
      QVERIFY(f->Text2(0)->hasFocus());
      QVERIFY(Trim(lignes).isEmpty());
      return;
    }
    QVERIFY(!f->Frame2->isVisible());
    // The first four characters are the year of the block, so the record starts at position 5.
    const FicheRevenu r(Mid(lignes, 5, LongueurFicheRevenu));
    QCOMPARE(r.champ(ChampsRevenu::Date), stockée);
    QCOMPARE(r.champ(ChampsRevenu::Nature).at(0), 'r');
    QCOMPARE(LireNombre(r.champ(ChampsRevenu::Montant)), 12.5);
    QVERIFY(QFileInfo::exists(chemin("Maison.VEN")));
  }

  // The account and title typed in another case: the revenue record carries
  // the stored names, as a sale record does.
  void revenuAuxNomsStockes_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("titreTapé");
    QTest::addColumn<QByteArray>("titre");
    QTest::addColumn<char>("nature");
    QTest::newRow("revenu non réinvesti") << int(TypeActions) << depuisUtf8("aCTION") << QByteArray("Action") << 'r';
    QTest::newRow("revenu d'intérêts") << int(TypeEncaisse) << depuisUtf8("caisse") << QByteArray("Caisse") << 'i';
  }
  // Picks the account, type and title by keyboard in the wrong case, enters a revenue, and checks
  // the names written. A share gives a revenue of nature 'r', a cash account one of nature 'i'.
  void revenuAuxNomsStockes() {
    QFETCH(int, type);
    QFETCH(QString, titreTapé);
    QFETCH(char, nature);
    QByteArray action = fiche(TypeActions, "Action");
    poser(action, 104, 9, "100");
    poser(action, 113, 16, "10");
    action += CoderTranche({20200110, 1000, 10, 100, 0});
    QByteArray caisse = fiche(TypeEncaisse, "Caisse");
    ÉcrireChamp(caisse, Champs::Coût, "500");
    ÉcrireChamp(caisse, Champs::Échéance, "20261201");
    écrireFichier("Maison", {action, caisse});
    // écrireFichier() left NomFichier on "Maison" and remise is empty, so the screen opens on the
    // file with no investment chosen and the focus on the account box.
    Feuille1 *f = charger();
    QVERIFY(f);
    ComboTrie *compte = f->ListeModifiable1(1);
    QVERIFY(compte->hasFocus());
    compte->lineEdit()->selectAll();
    QTest::keyClicks(compte, depuisUtf8("bANQUE"), Qt::NoModifier, 10);
    QTest::keyClick(compte, Qt::Key_Return);
    QVERIFY(f->Liste1->hasFocus());
    // The list starts on the shares; End goes to its last entry, the cash type.
    if (type == TypeEncaisse) QTest::keyClick(f->Liste1, Qt::Key_End);
    QTest::keyClick(f->Liste1, Qt::Key_Return);
    ComboTrie *b = f->ListeModifiable1(2);
    QVERIFY(b->hasFocus());
    b->lineEdit()->selectAll();
    QTest::keyClicks(b, titreTapé, Qt::NoModifier, 10);
    QTest::keyClick(b, Qt::Key_Return);
    QVERIFY(Boites::vues().isEmpty());
    QVERIFY(portefeuille().PlacementCourant >= 0);
    // The box keeps the text as typed, so the stored names found in the record cannot have been
    // copied from it.
    QCOMPARE(b->currentText(), titreTapé);
    cliquer(f->Commande1(18));
    QVERIFY(f->Frame2->isVisible());
    cliquer(f->Text2(1));
    QTest::keyClicks(f->Text2(1), depuisUtf8("12.5"));
    cliquer(f->Command2(0));
    QVERIFY(!f->Frame2->isVisible());
    const QByteArray lignes = tousLesBlocs(BlocsRevenus());
    const FicheRevenu r(Mid(lignes, 5, LongueurFicheRevenu));
    QCOMPARE(r.champ(ChampsRevenu::Compte), LSet("Banque", 30));
    QFETCH(QByteArray, titre);
    QCOMPARE(r.champ(ChampsRevenu::Titre), LSet(titre, 30));
    QCOMPARE(r.champ(ChampsRevenu::Nature).at(0), nature);
    QCOMPARE(LireNombre(r.champ(ChampsRevenu::Montant)), 12.5);
  }

  // ---- Data-file commands ------------------------------------------------------

  void renommerFichier_data() {
    QTest::addColumn<QString>("nouveau");
    QTest::addColumn<QString>("message");
    QTest::newRow("renommé") << depuisUtf8("Villa") << QString();
    QTest::newRow("existe sous une autre extension")
        << depuisUtf8("autre") << depuisUtf8("Le fichier «Maison» ne peut pas être remplacé par «autre» car ce dernier existe déjà.");
    // The asterisk means that some message is expected, without checking its wording.
    QTest::newRow("séparateur collé") << depuisUtf8("a/b") << QString::fromUtf8("*");
  }
  // Renames a file that is chosen but not open. A name already taken, or one with a folder
  // separator, is refused and leaves "Maison" in place.
  void renommerFichier() {
    QFETCH(QString, nouveau);
    QFETCH(QString, message);
    // Differs from the name typed, "autre", in case, and has another extension than the portfolio
    // file. Its presence must be enough to refuse the rename.
    QFile autre(chemin("AUTRE.ven"));
    QVERIFY(autre.open(QIODevice::WriteOnly));
    autre.close();
    Feuille1 *f = charger();
    QVERIFY(f);
    choisirFichier(f, depuisUtf8("Maison"));
    Boites::répondreSaisie(nouveau);
    if (!message.isEmpty()) Boites::répondre(vbOK);
    cliquer(f->Commande1(20));
    const Boites::Vue &saisie = Boites::vues().at(0);
    QVERIFY(saisie.saisie);
    QCOMPARE(saisie.titre, depuisUtf8("Renommer un fichier"));
    QCOMPARE(saisie.défaut, depuisUtf8("Maison"));
    QCOMPARE(QPoint(saisie.gauche, saisie.haut), QPoint(2500, 750));
    if (message.isEmpty()) {
      QVERIFY(QFileInfo::exists(chemin("Villa.ACH")));
      QVERIFY(!QFileInfo::exists(chemin("Maison.ACH")));
      // The box's list is read again from the folder.
      QVERIFY(f->ListeModifiable1(0)->findText(depuisUtf8("Villa")) >= 0);
      QCOMPARE(f->ListeModifiable1(0)->findText(depuisUtf8("Maison")), -1);
      return;
    }
    // Two boxes were shown: the one asking for the name and the one refusing it.
    QCOMPARE(Boites::vues().size(), 2);
    if (message != depuisUtf8("*")) QCOMPARE(Boites::vues().last().texte, message);
    QVERIFY(QFileInfo::exists(chemin("Maison.ACH")));
    // The name "a/b" must not have left a folder or a file called "a".
    QVERIFY(!QFileInfo::exists(chemin("a")));
  }

  // Here the renamed file is the open one, so NomFichier must follow. Otherwise the next save
  // would write "Maison" again beside "Villa".
  void renommerFichierOuvert() {
    état().NomFichier = "Maison";
    Feuille1 *f = charger();
    QVERIFY(f);
    QVERIFY(f->ListeModifiable1(1)->isVisible());
    choisirFichier(f, depuisUtf8("Maison"));
    Boites::répondreSaisie(depuisUtf8("Villa"));
    cliquer(f->Commande1(20));
    QCOMPARE(état().NomFichier, QByteArray("Villa"));
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    QDir d(dossier->chemin());
    QVERIFY(d.entryList({"Maison.*"}, QDir::Files).isEmpty());
    QVERIFY(QFileInfo::exists(chemin("Villa.ACH")));
  }

  void fichierProtege_data() {
    QTest::addColumn<bool>("supprimer");
    QTest::addColumn<bool>("connu");
    QTest::newRow("renommer, mot de passe juste") << false << true;
    QTest::newRow("renommer, annulé") << false << false;
    QTest::newRow("supprimer, mot de passe juste") << true << true;
    QTest::newRow("supprimer, annulé") << true << false;
  }
  // Renames or deletes a file protected by a password. With the right password the command goes on
  // to its own box; after a cancel nothing more is asked and the file stays.
  void fichierProtege() {
    QFETCH(bool, supprimer);
    QFETCH(bool, connu);
    protéger("Maison", "CLE9");
    Feuille1 *f = charger();
    QVERIFY(f);
    choisirFichier(f, depuisUtf8("Maison"));
    bool demandé = false;
    // Installed before the click, as the password screen appears while the command runs. The
    // lambda refers to locals of this test, so it must be called before the test returns.
    quandMotPasse([&](EcranMotPasse *d) {
      demandé = true;
      if (connu) {
        cliquer(d->Texte1);
        QTest::keyClicks(d->Texte1, depuisUtf8("CLE9"));
        cliquer(d->Commande1(1));
      } else {
        cliquer(d->Commande1(2));
      }
    });
    // An answer is queued only if the password lets the command reach its box: a name for the
    // rename, Yes for the deletion.
    if (connu && !supprimer) Boites::répondreSaisie(depuisUtf8("Villa"));
    if (connu && supprimer) Boites::répondre(vbYes);
    cliquer(f->Commande1(supprimer ? 22 : 20));
    QVERIFY(demandé);
    if (!connu) QVERIFY(Boites::vues().isEmpty());  // nothing asked before the password
    // The old file remains only after a cancel, and the new one exists only after a successful
    // rename.
    QCOMPARE(QFileInfo::exists(chemin("Maison.ACH")), !connu);
    QCOMPARE(QFileInfo::exists(chemin("Villa.ACH")), connu && !supprimer);
  }

  // ---- Command bar -------------------------------------------------------------

  void barreDeCommandes_data() {
    QTest::addColumn<int>("bouton");
    QTest::addColumn<bool>("remise");
    // Only buttons 3 and 4, "hiscours" and "ventes", receive the open investment; the other four
    // screens start with empty values.
    for (int i = 1; i <= 6; ++i) QTest::newRow(Cibles[i]) << i << (i == 3 || i == 4);
  }
  void barreDeCommandes() {
    QFETCH(int, bouton);
    // Hides the global remise inside this test. ouvrir() still fills the global one.
    QFETCH(bool, remise);
    Feuille1 *f = ouvrir(TypeActions, "Action");
    QVERIFY(f);
    cliquer(f->Texte1(1));
    // Left without Enter, so finding it in the file shows that leaving the screen also takes in
    // the field being typed.
    QTest::keyClicks(f->Texte1(1), depuisUtf8("Notes"));
    cliquer(f->Commande1(bouton));
    QVERIFY(!écranChargé(QStringLiteral("Feuille1")));
    auto *c = static_cast<EcranCible *>(écranChargé(QString::fromLatin1(Cibles[bouton])));
    QVERIFY(c);
    QCOMPARE(c->compte, remise ? Chr(161) : QByteArray());
    // "0" is the type code of shares, the same byte that ouvrir() hands over.
    QCOMPARE(c->type, remise ? QByteArray("0") : QByteArray());
    QCOMPARE(Trim(c->titre), remise ? QByteArray("Action") : QByteArray());
    // Saved before leaving.
    QByteArray texte;
    QVERIFY(LireFichierCompressé(texte, chemin("Maison.ACH")) == ÉtatLecture::Lu);
    QVERIFY(texte.contains("Notes"));
    // cleanup() unloads only Feuille1, so the target screen has to be unloaded here.
    déchargerÉcran(QString::fromLatin1(Cibles[bouton]));
  }

  // A tranche left incomplete above a kept one keeps the screen.
  void barreApresErreurDuControle() {
    QByteArray deux = fiche(TypeActions, "Deux");
    deux += CoderTranche({20200110, 1000, 10, 100, 0});
    deux += CoderTranche({20210110, 2000, 10, 200, 1});
    écrireFichier("Maison", {deux});
    état().NomFichier.clear();
    Feuille1 *f = ouvrir(TypeActions, "Deux");
    QVERIFY(f);
    cliquerCellule(f->grille2, 1, 2);
    saisir(f->Texte2, QString());
    // Row 1 now has a date but no amount, while row 2 below it is still complete.
    QCOMPARE(portefeuille().TableValeurs[1][2], 0.0);
    // Closing and leaving for "ventes" must both be stopped, with the editor shown again and ready
    // for the correction.
    for (int bouton : {0, 4}) {
      cliquer(f->Commande1(bouton));
      QCOMPARE(écranChargé(QStringLiteral("Feuille1")), f);
      QVERIFY(f->Texte2->isVisible() && f->Texte2->hasFocus());
    }
    QVERIFY(!écranChargé(QStringLiteral("ventes")));
  }

  // ---- Accounts --------------------------------------------------------------

  void renommerUnCompte() {
    // Renames an account in two steps: a change of case alone is refused as a name already taken,
    // then a new name is accepted. The new name must reach the account list and the revenue
    // records together.
    état().NomFichier = "Maison";
    Feuille1 *f = charger();
    QVERIFY(f);
    QVERIFY(f->ListeModifiable1(1)->hasFocus());
    QVERIFY(f->Commande1(20)->isVisible());
    QCOMPARE(f->ListeModifiable1(1)->currentText(), depuisUtf8("Banque"));
    Boites::répondreSaisie(depuisUtf8("BANQUE"));
    Boites::répondre(vbOK);
    cliquer(f->Commande1(20));
    QCOMPARE(Boites::vues().at(0).titre, depuisUtf8("Renommer un compte"));
    QCOMPARE(Boites::vues().last().texte,
             depuisUtf8("Le compte «Banque» ne peut pas être remplacé par «BANQUE» car ce dernier existe déjà."));
    FicheRevenu r;
    r.poser(ChampsRevenu::Compte, "Banque");
    r.poser(ChampsRevenu::Type, "0");
    r.poser(ChampsRevenu::Titre, "Action");
    r.poser(ChampsRevenu::Nature, "r");
    r.poser(ChampsRevenu::Date, "2024-03-05");
    // The record is planted under the old account name, after the four characters of its year, as
    // the revenue blocks hold it.
    BlocsRevenus()[0] = "2024" + r.texte();
    cliquer(f->ListeModifiable1(1)->lineEdit());
    Boites::effacer();
    Boites::répondreSaisie(depuisUtf8("Épargne"));
    cliquer(f->Commande1(20));
    // The comparison uses depuisÉcran() because stored names are in the encoding of the data,
    // which matters here for the accented first letter.
    QCOMPARE(NomCompte(portefeuille().ListeComptes, 161), depuisÉcran(depuisUtf8("Épargne")));
    QCOMPARE(Mid(BlocsRevenus()[0], 5, 30), LSet(depuisÉcran(depuisUtf8("Épargne")), 30));
    // The revenue file follows with the portfolio file, in one save: never
    // the one without the other.
    QByteArray ven, ach;
    LireFichierCompressé(ven, chemin("Maison.VEN"));
    QVERIFY(!ven.contains(depuisÉcran(depuisUtf8("Épargne"))));
    // The change to the revenues waits in memory under this flag until the general save writes
    // both files.
    QVERIFY(magasinPortefeuille().VentesEnAttente);
    EnregistrerTout();
    QVERIFY(LireFichierCompressé(ven, chemin("Maison.VEN")) == ÉtatLecture::Lu);
    QVERIFY(ven.contains(depuisÉcran(depuisUtf8("Épargne"))));
    QVERIFY(LireFichierCompressé(ach, chemin("Maison.ACH")) == ÉtatLecture::Lu);
    QVERIFY(ach.contains(depuisÉcran(depuisUtf8("Épargne"))));
  }

  // Deleting the account must also remove both of its investments and the quote line of the first,
  // not just the name in the list.
  void supprimerUnCompte() {
    état().NomFichier = "Maison";
    Feuille1 *f = charger();
    QVERIFY(f);
    QCOMPARE(f->ListeModifiable1(1)->currentText(), depuisUtf8("Banque"));
    portefeuille().HistoriqueCours[0] = CoderPointCours(2020, 2, 100, 0);
    Boites::répondre(vbYes);
    cliquer(f->Commande1(22));
    QVERIFY(Boites::vues().last().texte.endsWith(depuisUtf8("Désirez-vous supprimer le compte\r\n« Banque » ?")));
    QVERIFY(portefeuille().Placements[0].isEmpty());
    QVERIFY(portefeuille().Placements[1].isEmpty());
    QVERIFY(portefeuille().HistoriqueCours[0].isEmpty());
    QCOMPARE(NomCompte(portefeuille().ListeComptes, 161), QByteArray());
  }

  // ---- Titles ----------------------------------------------------------------

  void renommerUneAction() {
    // The stock symbol is filed under the title, so it has to follow the rename to "Rio" or the
    // share would lose it.
    magasinSymboles().TexteSymboles = FicheSymbole("Action", "ACT");
    Feuille1 *f = ouvrir(TypeActions, "Action");
    QVERIFY(f);
    QVERIFY(f->Commande1(20)->isVisible());
    Boites::répondreSaisie(depuisUtf8("ACTION"));  // case alone: refused
    Boites::répondre(vbOK);
    cliquer(f->Commande1(20));
    QCOMPARE(Boites::vues().last().texte,
             depuisUtf8("Le titre «Action» ne peut pas être remplacé par «ACTION» car ce dernier existe déjà."));
    Boites::effacer();
    Boites::répondreSaisie(depuisUtf8("Rio"));
    cliquer(f->Commande1(20));
    QCOMPARE(Trim(Mid(portefeuille().Placements[0], 3, 30)), QByteArray("Rio"));
    QCOMPARE(SymboleDe(magasinSymboles().TexteSymboles, "Rio"), QByteArray("ACT"));
    QCOMPARE(portefeuille().PlacementCourant, -1);
  }

  void supprimerUnTitre() {
    Feuille1 *f = ouvrir(TypeActions, "Action");
    QVERIFY(f);
    // Quote lines share the index of their record, so this one belongs to "Variable" at 1. When
    // "Action" is deleted, both must move to 0 together.
    portefeuille().HistoriqueCours[1] = CoderPointCours(2021, 5, 12, 0);
    magasinSymboles().TexteSymboles = FicheSymbole("Action");
    Boites::répondre(vbYes);
    cliquer(f->Commande1(22));
    QVERIFY(Boites::vues().last().texte.endsWith(depuisUtf8("Désirez-vous supprimer le placement\r\n« Action » ?")));
    // The later record moves up with its quote line.
    QCOMPARE(Trim(Mid(portefeuille().Placements[0], 3, 30)), QByteArray("Variable"));
    QCOMPARE(portefeuille().HistoriqueCours[0], CoderPointCours(2021, 5, 12, 0));
    QVERIFY(portefeuille().Placements[1].isEmpty());
    QVERIFY(!ChercherSymbole(magasinSymboles().TexteSymboles, "Action"));
    QVERIFY(f->ListeModifiable1(2)->hasFocus());
  }

  // Without a clicked cell the command only explains what to do. With one, it asks, removes row 1
  // and moves the later purchase up.
  void supprimerLaRangee() {
    QByteArray deux = fiche(TypeActions, "Deux");
    deux += CoderTranche({20200110, 1000, 10, 100, 0});
    deux += CoderTranche({20210110, 2000, 10, 200, 1});
    écrireFichier("Maison", {deux});
    état().NomFichier.clear();
    Feuille1 *f = ouvrir(TypeActions, "Deux");
    QVERIFY(f);
    // No cell of the grid has been clicked yet, so the first box is a plain message answered by
    // OK.
    Boites::répondre(vbOK);
    cliquer(f->Commande1(25));
    QCOMPARE(Boites::vues().last().texte, depuisUtf8("Cliquer sur la rangée de la grille\r\nque vous désirez supprimer."));
    cliquerCellule(f->grille2, 1, 2);
    Boites::répondre(vbYes);
    cliquer(f->Commande1(25));
    QCOMPARE(Boites::vues().last().texte, depuisUtf8("Désirez-vous suprimer la rangée active ?"));
    QCOMPARE(f->grille2->TextMatrix(1, 1), QByteArray("2021-01-10"));
    QVERIFY(f->grille2->TextMatrix(2, 1).isEmpty());
    QCOMPARE(portefeuille().TableValeurs[1][2], 2000.0);
    // The row left free at the end has -1 in its last column, which sets it apart from the 1 held
    // for "Oui".
    QCOMPARE(portefeuille().TableValeurs[2][5], -1.0);
  }
};

// Generates main() with a QApplication, as widgets need one. The .moc file is included after it
// because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestFeuille1Grille)
#include "tst_feuille1grille.moc"
