/*
 * Drives the inventory report screen through simulated clicks, keys, pointer moves and wheel
 * turns, then compares the grid, labels, stored text, saved file and captured printouts with
 * expected values. Inventories are built in memory as fixed-width text, written to Maison.INV in a
 * temporary folder, and loaded by the screen when it opens. Settings, application state and the
 * inventory store are shared globals, so they are reset before each test, and a test that needs
 * other settings changes them before opening the screen. Many expected values depend on byte
 * offsets: an 800-byte category header followed by 200-byte goods.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "household/inventaire.h"
#include "household/screens/bilaninv.h"
#include "household/screens/inventaire.h"
#include "platform/apparence.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/listestriees.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/fenetres.h"
#include "support/gestes.h"
#include "support/support.h"
#include "support/textesdessines.h"

namespace {

// Turns a UTF-8 literal into the byte text held by the stores, through the same conversion the
// screens use; versÉcran goes the other way. Accented expectations must pass through here before
// being compared with stored or printed bytes.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// Builds the category header from "code|name|order" strings. A cell takes 31 bytes: code 1, name
// 29, order letter 1. Cell k starts at 31 * k, so the second cell has its order letter at 31 + 30
// = 61. A missing piece comes back empty from value() and is padded to blanks, which is how a
// category without an order letter is made. 25 cells take 775 bytes and still fit the 800-byte
// header.
QByteArray entête(const QList<QByteArray> &cases) {
  QByteArray t = Space(LongueurEntêteInventaire);
  int k = 0;
  for (const QByteArray &c : cases) {
    const QList<QByteArray> p = c.split('|');
    t.replace(31 * k++, 31, LSet(p.value(0), 1) + LSet(p.value(1), 29) + LSet(p.value(2), 1));
  }
  return t;
}

// Builds one 200-byte good: name at 0 (40 bytes), information at 40 (130), date at 170 (10), price
// at 180 (12), blanks from 192, and the category code in the last byte, 199. The widths given to
// LSet match the replaced ranges; a mismatch would shift the later fields and the goods that
// follow.
QByteArray bien(const QByteArray &nom, char code, const QByteArray &date, const QByteArray &prix,
                const QByteArray &info = "") {
  QByteArray r = Space(LongueurBien);
  r.replace(0, 40, LSet(nom, 40));
  r.replace(40, 130, LSet(info, 130));
  r.replace(170, 10, LSet(date, 10));
  r.replace(180, 12, LSet(prix, 12));
  r[199] = code;
  return r;
}

// Salon (order B), Cuisine (A), and a good without category.
const QByteArray Inventaire1 = entête({"A|Salon|B", "B|Cuisine|A"}) +
                               bien("Table", 'A', "2003-05-02", "100", cp("Chêne massif\r\nAchetée à Lyon")) +
                               bien("Four", 'B', "2004-01-01", "250.5") + bien("Chaise", 'A', "2005-03-03", "20") +
                               bien("Vase", 'Z', "2008-01-15", "5", "Cadeau");

}  // namespace

// Holds one test per slot; a slot ending in _data supplies the rows for the slot of the same name.
// Qt Test calls init and cleanup around each row, so a row starts with a new folder and a screen
// that is not yet loaded.
class TestEcranBilaninv : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  // Writes the text straight to the data file without going through the screen, so it has to run
  // before ouvrir. QVERIFY contains a plain return, hence the void result.
  void écrireInventaire(const QByteArray &texte) {
    QVERIFY(écrireMagasin(texte, dossier->chemin("Maison.INV"), dossier->chemin() + "/"));
  }
  // Reads the inventory back from disk, to tell what was saved from what is merely held in memory.
  QByteArray fichierInventaire() { return lireMagasin(dossier->chemin("Maison.INV")); }
  // Unloads the screen before loading it, so that opening really runs again and an earlier pointer
  // must no longer be used. Returns null if loading fails or the window does not become active in
  // time; callers check this, since the focus and keyboard checks need an active window.
  EcranBilaninv *ouvrir() {
    déchargerÉcran(QStringLiteral("bilaninv"));
    auto *e = qobject_cast<EcranBilaninv *>(chargerÉcran(QStringLiteral("bilaninv")));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    QCoreApplication::processEvents();
    return e;
  }
  // Collects the first column from row 1 on, row 0 being the headings. An empty string in the
  // result is an end row, which closes a group or the whole list.
  static QStringList rangées(EcranBilaninv *e) {
    QStringList r;
    for (int i = 1; i < e->Grille2->Rows(); ++i) r << versÉcran(e->Grille2->TextMatrix(i, 0));
    return r;
  }
  // Clicks a cell and checks that the grid made it the current row. The delay exceeds the
  // double-click interval, so that two selections in a row are not taken for a double click, which
  // would open the editor.
  static void choisirRangée(EcranBilaninv *e, int r, int c = 1) {
    const QRect rc = e->Grille2->rectangleCellule(r, c);
    QVERIFY(!rc.isEmpty());
    QTest::mouseClick(e->Grille2->viewport(), Qt::LeftButton, {}, rc.center(), QApplication::doubleClickInterval() + 1);
    QCOMPARE(e->Grille2->Row(), r);
  }
  // Empties the field by keyboard before typing, so that the screen's own key filtering and focus
  // handling run as they would for a user; setText would bypass the key handling.
  static void taper(QLineEdit *t, const QString &texte) {
    t->selectAll();
    QTest::keyClick(t, Qt::Key_Backspace);
    frapper(t, texte);
  }

 private slots:
  void initTestCase() {
    // The screens' style and fonts, as the program shows them.
    installerStyle();
    // Message boxes are answered from a queue filled by Boites::répondre, so a test can go through
    // a question without anyone at the keyboard.
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransInventaire();
  }
  // Gives each test the same starting point. The separators decide the expected amounts, such as
  // "375,50", and the fixed day decides the period proposed when there is no good. The file name
  // "Maison" has to be set for the screen to find the Maison.INV written by the tests.
  void init() {
    réinitialiserPourTests();
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
    EffaceTables();
    fixerAujourdhui(QDate(2026, 3, 15));
    état().NomFichier = "Maison";
    CréerFichier();
    // Printouts are kept in memory for inspection. The list is emptied because tests count its
    // documents.
    imprimante().activerCapture(true);
    imprimante().documentsCapturés().clear();
  }
  // Unloads the screens a test may have left open, while the temporary folder still exists, since
  // leaving the report can write the inventory.
  void cleanup() {
    déchargerÉcran(QStringLiteral("bilaninv"));
    déchargerÉcran(QStringLiteral("Inventaire"));
    déchargerÉcran(QStringLiteral("rapport1"));
    QCoreApplication::processEvents();
    imprimante().forcerPdf(QString());
    fixerAujourdhui(QDate());
    // An answer still waiting means an expected question was not asked, and it would otherwise
    // answer a box in the next test.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // Opening: every good, the period from their dates, the totals; the
  // presentation switch keeps the period; the information pop-up.
  void ouverture() {
    // The inventory has goods at 800 (Table), 1000 (Four), 1200 (Chaise) and 1400 (Vase). Vase has
    // code Z, which matches no header cell.
    écrireInventaire(Inventaire1);
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("bilaninv"));
    QCOMPARE(paramètres().DernierBilan, 18);
    QCOMPARE(état().SectionChargée, 2);
    // Sorted by name and not by place in the file; the last, empty row is the end row.
    QCOMPARE(rangées(e), (QStringList{"Chaise", "Four", "Table", "Vase", ""}));
    // The bounds are the earliest date, Table's, and the latest, Vase's.
    QCOMPARE(e->Label40->text(), QStringLiteral(" Bilan de l'inventaire des biens (du 2003-05-02 au 2008-01-15)"));
    // 100 + 250.5 + 20 + 5 = 375.5, shown with two decimals and the decimal comma set in init.
    QCOMPARE(e->Label1(0)->text(), QStringLiteral("Prix total des achats affichés : 375,50"));
    QCOMPARE(e->Label1(1)->text(), QStringLiteral("Nombre de biens affichés : 4"));
    // Column 5 holds the place of the good in the inventory text, counted from 1: Table starts at
    // offset 800, hence 801. The editor's PositionBien, checked further down, counts from 0.
    QCOMPARE(e->Grille2->TextMatrix(3, 5), QByteArray("801"));
    QCOMPARE(e->Grille2->CellBackColor(1, 0), Formes::couleurBGR(0xFFFFC0));
    QVERIFY(e->Grille2->hasFocus());
    QCOMPARE(e->Commande1(5)->text(), QStringLiteral("Regrouper les biens par catégories"));
    // The pop-up of the information column.
    QTest::mouseMove(e->Grille2->viewport(), e->Grille2->rectangleCellule(3, 4).center());
    // The row is Table's, the pointer being over column 4. The pop-up need not appear within the
    // move event, so the test waits for it.
    ATTENDRE(e->Picture1->isVisible());
    // The stored line break is CR LF; the label gets a lone line feed.
    QCOMPARE(e->Label2->text(), QStringLiteral("Chêne massif\nAchetée à Lyon"));
    // QRect::right() is one less than left plus width, hence the + 1: the pop-up must end exactly
    // where the information column begins, so that it does not cover the cell. Both sides are in
    // the screen's coordinates.
    QCOMPARE(e->Picture1->geometry().right() + 1,
             e->Grille2->viewport()->mapTo(e, e->Grille2->rectangleCellule(3, 4).topLeft()).x());
    QVERIFY(e->Picture1->y() >= Formes::px(800) && e->Picture1->geometry().bottom() < Formes::px(5150));
    capturer(e, "bilaninv-alphabetique.png");
    QTest::mouseMove(e->Grille2->viewport(), e->Grille2->rectangleCellule(1, 4).center());
    ATTENDRE(!e->Picture1->isVisible());  // no information
    QTest::mouseMove(e->Grille2->viewport(), e->Grille2->rectangleCellule(3, 0).center());
    QVERIFY(!e->Picture1->isVisible());  // outside the column

    cliquerÀGauche(e->Commande1(5));
    // The presentation is kept in the settings, with -1 for grouped. That is why other tests can
    // choose it before opening the screen.
    QCOMPARE(paramètres().InventaireParCatégorie, -1);
    QCOMPARE(e->Commande1(5)->text(), QStringLiteral("Regrouper par ordre alphabétique"));
    // Groups follow the order letters, Cuisine (A) before Salon (B), though Salon comes first in
    // the header. Goods are sorted by name inside a group, an empty row closes it, and goods whose
    // code matches no category come last.
    QCOMPARE(rangées(e),
             (QStringList{"Cuisine", "Four", "", "Salon", "Chaise", "Table", "", "Biens non-classés", "Vase", ""}));
    QVERIFY(e->Grille2->CellFontBold(1, 0) && e->Grille2->CellFontBold(1, 2));
    // Row 4 is Salon's header row. Its column 2 carries the group's total: 20 for Chaise plus 100
    // for Table.
    QCOMPARE(e->Grille2->CellForeColor(4, 0), QColor(255, 0, 0));
    QCOMPARE(e->Grille2->TextMatrix(4, 2), QByteArray("120,00"));
    QCOMPARE(e->Label40->text(), QStringLiteral(" Bilan de l'inventaire des biens (du 2003-05-02 au 2008-01-15)"));
    QTest::mouseMove(e->Grille2->viewport(), e->Grille2->rectangleCellule(9, 4).center());
    ATTENDRE(e->Picture1->isVisible());
    QCOMPARE(e->Label2->text(), QStringLiteral("Cadeau"));
    capturer(e, "bilaninv-categories.png");
    // A click on the pop-up hides it.
    QTest::mouseClick(e->Picture1, Qt::LeftButton);
    QVERIFY(!e->Picture1->isVisible());
  }

  // Over a cut information cell one text shows: the report's pop-up, not
  // the grid's hover text too; the pop-up's lines apart, each whole.
  void informationCoupee() {
    const QByteArray info = cp("Études et Événements d'État, reliés plein cuir, achetés à la vente "
                               "de Genève\r\nÉdition complète, rousseurs, jaquette déchirée");
    // The information field holds 130 bytes. A longer text would be cut when the good is built,
    // and the comparison with the label would then fail for the wrong reason.
    QVERIFY(info.size() <= 130);
    écrireInventaire(entête({"A|Salon|B"}) + bien("Livres", 'A', "2003-05-02", "100", info));
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(rangées(e), (QStringList{"Livres", ""}));
    QWidget *v = e->Grille2->viewport();
    const QPoint centre = e->Grille2->rectangleCellule(1, 4).center();
    QTest::mouseMove(v, centre);
    ATTENDRE(e->Picture1->isVisible());
    QCOMPARE(e->Label2->text(), versÉcran(info).remove(QLatin1Char('\r')));
    // The pointer rests there.
    QToolTip::hideText();
    // The hover event is sent by hand rather than waiting for Qt's own delay. Any earlier tooltip
    // is hidden first, so one visible afterwards can only come from this event.
    QHelpEvent survol(QEvent::ToolTip, centre, v->mapToGlobal(centre));
    QCoreApplication::sendEvent(v, &survol);
    QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
    QVERIFY(e->Picture1->isVisible());
    capturer(e->Picture1, "bilaninv-information.png");
    const QList<TexteDessiné> lignes = textesDessinés(e->Label2);
    // The text has a single line break, so three drawn lines or more show that the label also
    // wrapped it; without wrapping, the spacing check would prove little.
    QVERIFY2(lignes.size() >= 3, qPrintable(QString::number(lignes.size())));
    for (const TexteDessiné &l : lignes)
      QVERIFY2(l.encre.top() >= -0.5 && l.encre.bottom() <= e->Label2->height() + 0.5, qPrintable(l.texte));
    // Returns a description of the lines drawn too close together; an empty list is the expected
    // result, and its text becomes the failure message.
    const QStringList serrées = lignesSerrées(lignes, QStringLiteral("information"));
    QVERIFY2(serrées.isEmpty(), qPrintable(serrées.join(QLatin1Char('\n'))));
  }

  // The period panel: a typed bound is taken only in its year.
  void periode() {
    // The bounds at opening are 2003-05-02 and 2008-01-15, so the first field accepts a date in
    // 2003 and the second one in 2008.
    écrireInventaire(Inventaire1);
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(6));
    QVERIFY(e->Frame2->isVisible());
    ATTENDRE(e->Text2(0)->hasFocus());
    QCOMPARE(e->Text2(0)->text(), QStringLiteral("2003-05-02"));
    QCOMPARE(e->Text2(1)->text(), QStringLiteral("2008-01-15"));
    taper(e->Text2(0), "2004-01-01");
    QTest::keyClick(e->Text2(0), Qt::Key_Return);
    // 2004 is not the year of the first bound, so the former date comes back, yet Return still
    // moves to the next field.
    QCOMPARE(e->Text2(0)->text(), QStringLiteral("2003-05-02"));
    QVERIFY(e->Text2(1)->hasFocus());
    QTest::keyClick(e->Text2(1), Qt::Key_Up);
    QVERIFY(e->Text2(0)->hasFocus());
    taper(e->Text2(0), "2003-6-1x");  // the letter is refused
    QCOMPARE(e->Text2(0)->text(), QStringLiteral("2003-6-1"));
    QTest::keyClick(e->Text2(0), Qt::Key_Down);
    // Leaving the field completes a short date: 2003-6-1 becomes 2003-06-01.
    QCOMPARE(e->Text2(0)->text(), QStringLiteral("2003-06-01"));
    taper(e->Text2(1), "2005-12-31");  // another year: ignored by Appliquer
    capturer(e, "bilaninv-periode.png");
    cliquerÀGauche(e->Command1(4));
    QVERIFY(!e->Frame2->isVisible());
    // The first bound is taken and the second stays at 2008-01-15, because 2005 is not its year.
    QCOMPARE(e->Label40->text(), QStringLiteral(" Bilan de l'inventaire des biens (du 2003-06-01 au 2008-01-15)"));
    // Table, dated 2003-05-02, is now before the period. Vase is dated on the last day and stays,
    // so the end bound is inclusive.
    QCOMPARE(rangées(e), (QStringList{"Chaise", "Four", "Vase", ""}));
    // Switching the presentation keeps it.
    cliquerÀGauche(e->Commande1(5));
    QCOMPARE(état().PériodeBilanDébut, QByteArray("2003-06-01"));
    // Salon keeps its header with Chaise alone, so the grouped list is filtered by the same
    // period.
    QCOMPARE(rangées(e), (QStringList{"Cuisine", "Four", "", "Salon", "Chaise", "", "Biens non-classés", "Vase", ""}));
  }

  // No good at all: no total, no period; the panel proposes this year.
  void aucunBien() {
    écrireInventaire(entête({"A|Salon|A"}));
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    // The one remaining row is the headings; without goods there is not even an end row.
    QCOMPARE(e->Grille2->Rows(), 1);
    QVERIFY(e->Label1(0)->text().isEmpty() && e->Label1(1)->text().isEmpty());
    QCOMPARE(e->Label40->text(), QStringLiteral(" Bilan de l'inventaire des biens"));
    // With nothing to delete or print, neither button opens the panel they share.
    cliquerÀGauche(e->Commande1(3));
    QVERIFY(!e->Frame1->isVisible());
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(!e->Frame1->isVisible());
    cliquerÀGauche(e->Commande1(6));
    // Without dates to draw on, the period runs from the first of January to the day fixed in
    // init, 2026-03-15.
    QCOMPARE(e->Text2(0)->text(), QStringLiteral("2026-01-01"));
    QCOMPARE(e->Text2(1)->text(), QStringLiteral("2026-03-15"));
    cliquerÀGauche(e->Command1(3));
    QVERIFY(!e->Frame2->isVisible());
  }

  // No data file: an empty grid, no total, no period.
  void sansFichier() {
    écrireInventaire(Inventaire1);
    // The file exists on disk but no name is set, and the store is filled on purpose: opening must
    // empty it rather than show goods left from before.
    état().NomFichier.clear();
    magasinInventaire().TexteInventaire = Inventaire1;
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    QVERIFY(magasinInventaire().TexteInventaire.isEmpty());
    QCOMPARE(e->Grille2->Rows(), 1);
    QVERIFY(e->Label1(0)->text().isEmpty());
    QCOMPARE(e->Label40->text(), QStringLiteral(" Bilan de l'inventaire des biens"));
    // The order editor can still be opened and applied without categories; it has no tile and
    // closes normally.
    cliquerÀGauche(e->Commande1(4));
    QVERIFY(e->OrdreCarreaux.isEmpty());
    cliquerÀGauche(e->Command1(2));
    QVERIFY(!e->Cadre->isVisible());
  }

  // Deleting one good, a category's goods, every good shown.
  void suppression_data() {
    QTest::addColumn<bool>("parCatégorie");
    QTest::addColumn<int>("rangée");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("légende0");
    QTest::addColumn<QString>("légende1");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QByteArray>("restant");
    // The header and the four goods are cut out again, so that the expected text can be put
    // together from whole 200-byte pieces.
    const QByteArray h = Inventaire1.left(800);
    const QByteArray table = Inventaire1.mid(800, 200), four = Inventaire1.mid(1000, 200),
                     chaise = Inventaire1.mid(1200, 200), vase = Inventaire1.mid(1400, 200);
    // Row 2 is Four in the alphabetical list. Deleting a single good takes out its 200 bytes, so
    // Chaise moves from 1200 to 1000.
    QTest::newRow("un bien") << false << 2 << 1 << "Supprimer TOUS les biens affichés."
                             << "Supprimer le bien\n« Four »."
                             << "Désirez-vous ...\r\nsupprimer le bien\r\n« Four »?" << h + table + chaise + vase;
    QTest::newRow("tous") << false << 2 << 0 << "Supprimer TOUS les biens affichés."
                          << "Supprimer le bien\n« Four »."
                          << "Désirez-vous ...\r\nsupprimer TOUS les biens affichés?" << h;
    // Row 5 is Chaise, in Salon. Deleting a category overwrites its goods with 200 blanks in
    // place, so Four stays at 1000 and Vase at 1400. On a good's row in the grouped list, the
    // first option is the category and the second the good.
    QTest::newRow("la catégorie d'un bien")
        << true << 5 << 0 << "Supprimer les biens affichés de la catégorie\n«Salon»."
        << "Supprimer le bien\n« Chaise »."
        << "Désirez-vous ...\r\nsupprimer les biens affichés de la "
           "catégorie\r\n«Salon»?"
        << h + Space(200) + four + Space(200) + vase;
    // On a header row the options shift: the first becomes all the goods shown and the second the
    // category.
    QTest::newRow("la catégorie d'un en-tête") << true << 1 << 1 << "Supprimer TOUS les biens affichés."
                                               << "Supprimer les biens affichés de la catégorie\n«Cuisine»."
                                               << "Désirez-vous ...\r\nsupprimer les biens affichés de la "
                                                  "catégorie\r\n«Cuisine»?"
                                               << h + table + Space(200) + chaise + vase;
    // An end row stands for no good, so the second option is hidden and the first one is chosen.
    QTest::newRow("une rangée de fin") << true << 3 << 0 << "Supprimer TOUS les biens affichés."
                                       << ""
                                       << "Désirez-vous ...\r\nsupprimer TOUS les biens affichés?" << h;
  }
  void suppression() {
    QFETCH(bool, parCatégorie);
    QFETCH(int, rangée);
    QFETCH(int, option);
    QFETCH(QString, légende0);
    QFETCH(QString, légende1);
    QFETCH(QString, question);
    QFETCH(QByteArray, restant);
    // Set before opening, so that the row numbers of the data refer to the right presentation: row
    // 2 is Four in both, but row 5 is Chaise when grouped and the end row otherwise.
    paramètres().InventaireParCatégorie = parCatégorie ? -1 : 0;
    écrireInventaire(Inventaire1);
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    choisirRangée(e, rangée);
    cliquerÀGauche(e->Commande1(3));
    QVERIFY(e->Frame1->isVisible());
    QCOMPARE(e->Frame1->title(), QStringLiteral("Supprimer des biens de l'inventaire"));
    QCOMPARE(e->Command1(0)->text(), QStringLiteral("Supprimer"));
    QCOMPARE(e->Option1(0)->text(), légende0);
    QCOMPARE(e->Option1(1)->isVisible(), !légende1.isEmpty());
    if (!légende1.isEmpty()) {
      QCOMPARE(e->Option1(1)->text(), légende1);
      // When there are two options, the narrower one is chosen at first, so the widest deletion
      // takes a deliberate click. The print panel starts the other way round, on the whole list.
      QVERIFY(e->Option1(1)->isChecked());
    } else {
      QVERIFY(e->Option1(0)->isChecked());
    }
    if (rangée == 5) capturer(e, "bilaninv-suppression.png");
    cliquerÀGauche(e->Option1(option));
    // No keeps everything.
    Boites::répondre(vbNo);
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(magasinInventaire().TexteInventaire, Inventaire1);
    // The panel is opened afresh for the second attempt and the option clicked again, as the panel
    // sets its own choice on opening.
    cliquerÀGauche(e->Commande1(3));
    cliquerÀGauche(e->Option1(option));
    Boites::répondre(vbYes);
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(Boites::vues().last().texte, question);
    // The store changes at once and is marked modified; the file follows when the screen is left,
    // as the last check shows.
    QCOMPARE(magasinInventaire().TexteInventaire, restant);
    QCOMPARE(magasinInventaire().InventaireModifié, true);
    QVERIFY(!e->Frame1->isVisible());
    QVERIFY(e->Grille2->hasFocus());
    // The categories stay; leaving saves.
    cliquerÀGauche(e->Commande1(0));
    // The blanked goods are written as they are: the file matches the text in memory, gaps
    // included.
    QCOMPARE(fichierInventaire(), restant);
  }

  // A double click hands the good's name, padded to 40, to the editor; on a
  // header row the editor opens without a good.
  void ouvrirBien_data() {
    QTest::addColumn<int>("rangée");
    QTest::addColumn<int>("position");
    // In the grouped list row 2 is Four, whose record starts at 800 + 200 = 1000. Rows without a
    // good give -1.
    QTest::newRow("un bien") << 2 << 1000;
    QTest::newRow("un en-tête") << 1 << -1;
    QTest::newRow("une fin") << 3 << -1;
  }
  void ouvrirBien() {
    QFETCH(int, rangée);
    QFETCH(int, position);
    paramètres().InventaireParCatégorie = -1;
    écrireInventaire(Inventaire1);
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    choisirRangée(e, rangée);
    QTest::mouseDClick(e->Grille2->viewport(), Qt::LeftButton, {}, e->Grille2->rectangleCellule(rangée, 1).center());
    // The editor replaces the report after the double click has been handled, so the test waits
    // for it, and then for its own start to finish before reading its fields.
    ATTENDRE(écranChargé(QStringLiteral("Inventaire")));
    QVERIFY(!écranChargé(QStringLiteral("bilaninv")));
    auto *i = qobject_cast<EcranInventaire *>(écranChargé(QStringLiteral("Inventaire")));
    QVERIFY(i);
    ATTENDRE(i->démarré());
    QCOMPARE(i->PositionBien, position);
    if (position > 0) QCOMPARE(i->choixBien()->currentText(), QStringLiteral("Four"));
  }

  // "Modifier ou ajouter un bien" does the same from the current row.
  void boutonBien() {
    écrireInventaire(Inventaire1);
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    choisirRangée(e, 3);
    cliquerÀGauche(e->Commande1(7));
    ATTENDRE(écranChargé(QStringLiteral("Inventaire")));
    auto *i = qobject_cast<EcranInventaire *>(écranChargé(QStringLiteral("Inventaire")));
    QVERIFY(i);
    ATTENDRE(i->démarré());
    // In the alphabetical list row 3 is Table, the first good after the 800-byte header.
    QCOMPARE(i->PositionBien, 800);
  }

  // The printout of one category ends with the totals of all goods shown.
  void impression() {
    paramètres().InventaireParCatégorie = -1;
    écrireInventaire(Inventaire1);
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    // Row 5 is Chaise, so the category offered is Salon.
    choisirRangée(e, 5);
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(e->Frame1->isVisible());
    QCOMPARE(e->Frame1->title(), QStringLiteral("Impression des biens affichés"));
    // The text is checked up to the first digit of the number in brackets, leaving the rest of the
    // caption free.
    QVERIFY(e->Option1(0)->text().startsWith(QStringLiteral("Imprimer TOUS les biens affichés. (1")));
    QVERIFY(e->Option1(1)->text().startsWith(
        QStringLiteral("Imprimer seulement les biens affichés de la catégorie «Salon». (1")));
    QVERIFY(e->Option1(0)->isChecked());
    cliquerÀGauche(e->Option1(1));
    if (!qEnvironmentVariableIsEmpty("FOYALIS_CAPTURES"))
      imprimante().forcerPdf(qEnvironmentVariable("FOYALIS_CAPTURES"));
    cliquerÀGauche(e->Command1(0));
    QVERIFY(!e->Frame1->isVisible());
    QVERIFY(e->Grille2->hasFocus());
    QCOMPARE(e->Grille2->Row(), 5);
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
    const DocumentImprimé &d = imprimante().documentsCapturés()[0];
    QCOMPARE(d.pages.size(), 1);
    // Copied out of the document, since the list it belongs to is emptied before the next
    // printout.
    const QByteArray tout = d.toutLeTexte();
    QVERIFY(tout.contains(cp("Inventaire des biens de « Maison » (du 2003-05-02 au 2008-01-15)")));
    QVERIFY(tout.contains("Salon") && tout.contains("Chaise") && tout.contains("Table") && tout.contains("120,00"));
    QVERIFY(!tout.contains("Four") && !tout.contains("Vase") && !tout.contains("Cuisine"));
    // The closing totals still cover the four goods shown, 375,50, while the printed category
    // itself comes to 120,00.
    QVERIFY(tout.contains(cp("Prix total des achats affichés : 375,50")));
    QVERIFY(tout.contains(cp("Nombre de biens affichés : 4")));
    // The information column is left out of the printout, both its heading and its text.
    QVERIFY(!tout.contains(cp("Chêne")) && !tout.contains("Informations"));

    // All rows.
    imprimante().documentsCapturés().clear();
    cliquerÀGauche(e->Commande1(1));
    // No option is clicked this time: the panel has gone back to its first choice, the whole list.
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
    const QByteArray t2 = imprimante().documentsCapturés()[0].toutLeTexte();
    QVERIFY(t2.contains("Four") && t2.contains("Vase") && t2.contains(cp("Biens non-classés")));

    // On an end row, the category is the one the row closes.
    choisirRangée(e, 3);
    // Row 3 is the empty row that closes Cuisine. Here it still names its group, whereas the
    // deletion panel offers nothing but the whole list on such a row.
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(e->Option1(1)->text().startsWith(
        QStringLiteral("Imprimer seulement les biens affichés de la catégorie «Cuisine». (1")));
    cliquerÀGauche(e->Option1(1));
    imprimante().documentsCapturés().clear();
    cliquerÀGauche(e->Command1(0));
    // value(0) gives an empty document if nothing was printed, so the checks below fail instead of
    // reading past the list.
    const QByteArray t3 = imprimante().documentsCapturés().value(0).toutLeTexte();
    QVERIFY(t3.contains("Cuisine") && t3.contains("Four") && !t3.contains("Salon"));
  }

  // The order editor: tiles in order, first onto fourth, "Appliquer" saving
  // at once; the grid rebuilt in the grouped presentation only.
  void ordre_data() {
    QTest::addColumn<bool>("parCatégorie");
    QTest::newRow("par catégories") << true;
    QTest::newRow("alphabétique") << false;
  }
  void ordre() {
    QFETCH(bool, parCatégorie);
    paramètres().InventaireParCatégorie = parCatégorie ? -1 : 0;
    // Garage has no order letter, and Cuisine, Garage and Cave have no goods: the editor must list
    // them although the grid does not.
    écrireInventaire(entête({"A|Salon|B", "B|Cuisine|A", "C|Garage|", "D|Jardin|D", "E|Cave|E"}) +
                     bien("Pot", 'A', "2003-01-01", "2") + bien("Pelle", 'D', "2003-01-01", "3"));
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    // The missing order letter is given without marking the inventory changed.
    QCOMPARE(magasinInventaire().TexteInventaire.at(31 * 2 + 30), 'C');
    // Garage is the third cell, so its letter is at 31 * 2 + 30 = 92. It gets C, the letter the
    // other four leave free.
    QCOMPARE(magasinInventaire().InventaireModifié, false);
    choisirRangée(e, 1);
    QCOMPARE(e->LigneSurlignée, 1);
    cliquerÀGauche(e->Commande1(4));
    QVERIFY(e->Cadre->isVisible());
    ATTENDRE(e->Command1(5)->hasFocus());
    QStringList tuiles;
    // OrdreCarreaux lists tile numbers in display order, and tile k is the label 65 + k. A move
    // reorders this list while the labels keep their names.
    for (int k : e->OrdreCarreaux) tuiles << e->Label4(65 + k)->text();
    QCOMPARE(tuiles, (QStringList{"Cuisine", "Salon", "Garage", "Jardin", "Cave"}));
    QCOMPARE(e->Label4(65)->width(), Formes::px(2810));
    QVERIFY(!e->Label4(70)->isVisible());
    cliquerÀGauche(e->Label4(65));
    QCOMPARE(e->CarreauChoisi, 0);
    QCOMPARE(e->Label4(65)->palette().color(QPalette::Window), QColor(Qt::red));
    capturer(e, "bilaninv-ordre-avant.png");
    // A click on another tile while one is selected moves the selected one to that place: Cuisine
    // goes from first to fourth and the three between move up by one.
    cliquerÀGauche(e->Label4(68));
    QCOMPARE(e->CarreauChoisi, -1);
    tuiles.clear();
    for (int k : e->OrdreCarreaux) tuiles << e->Label4(65 + k)->text();
    QCOMPARE(tuiles, (QStringList{"Salon", "Garage", "Jardin", "Cuisine", "Cave"}));
    // Laid out again, narrower: Cuisine now fourth.
    QCOMPARE(e->Label4(65)->width(), Formes::px(2210));
    // Label 65 is still Cuisine; what changed is its place, the fourth line at 800 + 3 * 280.
    QCOMPARE(e->Label4(65)->y(), Formes::px(800 + 3 * 280));
    capturer(e, "bilaninv-ordre.png");
    // A second click on the selected tile only unselects it.
    cliquerÀGauche(e->Label4(66));
    cliquerÀGauche(e->Label4(66));
    QCOMPARE(e->CarreauChoisi, -1);
    cliquerÀGauche(e->Command1(2));
    QVERIFY(!e->Cadre->isVisible());
    QCOMPARE(magasinInventaire().InventaireModifié, false);  // saved at once
    const QByteArray f = fichierInventaire();
    // The letters are read in the order of the header cells, which do not move: Salon A, Cuisine
    // D, Garage B, Jardin C, Cave E. Starting from an empty QByteArray makes + append the
    // characters instead of adding them as numbers.
    QCOMPARE(QByteArray() + f[30] + f[61] + f[92] + f[123] + f[154], QByteArray("ADBCE"));
    QCOMPARE(e->Ordre.lettres, QByteArray("ADBCEZ"));
    if (parCatégorie) {
      // Jardin now follows Salon, and categories without goods have no rows. The rebuilt grid has
      // lost its highlighted row.
      QCOMPARE(rangées(e), (QStringList{"Salon", "Pot", "", "Jardin", "Pelle", ""}));
      QCOMPARE(e->LigneSurlignée, 0);
    } else {
      QCOMPARE(e->LigneSurlignée, 1);  // not rebuilt
      cliquerÀGauche(e->Commande1(5));
      QCOMPARE(rangées(e), (QStringList{"Salon", "Pot", "", "Jardin", "Pelle", ""}));
    }
  }

  // "Appliquer" without a move rewrites the letters in the present order;
  // 25 categories fill three columns; no category shows no tile.
  void ordreSansDeplacement() {
    QList<QByteArray> cases;
    // Gives "A|Cat a|Y" up to "Y|Cat y|A": the order letters run against the codes, so sorting by
    // the wrong one would show at once.
    for (int k = 0; k < 25; ++k)
      cases << QByteArray(1, char('A' + k)) + "|Cat " + QByteArray(1, char('a' + k)) + '|' +
                   QByteArray(1, char('Y' - k));
    écrireInventaire(entête(cases));
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(4));
    QCOMPARE(e->OrdreCarreaux.size(), 25);
    QCOMPARE(e->Label4(65)->text(), QStringLiteral("Cat y"));
    // Nine tiles make a column. Tile 8 ends the first, tile 9 starts the second one 2910 further
    // right, and tile 24 = 2 * 9 + 6 is on the seventh line of the third.
    QCOMPARE(e->Label4(65 + 8)->pos(), QPoint(Formes::px(100), Formes::px(800 + 8 * 280)));
    QCOMPARE(e->Label4(65 + 9)->pos(), QPoint(Formes::px(100 + 2910), Formes::px(800)));
    QCOMPARE(e->Label4(65 + 24)->pos(), QPoint(Formes::px(100 + 2 * 2910), Formes::px(800 + 6 * 280)));
    QVERIFY(e->Label4(65 + 24)->isVisible());
    // Written again at once, in the present order.
    QVERIFY(QFile::remove(dossier->chemin("Maison.INV")));
    // The file has just been removed, so the one read below can only come from this click, even
    // though no tile was moved.
    cliquerÀGauche(e->Command1(2));
    QByteArray lettres;
    const QByteArray f = fichierInventaire();
    QCOMPARE(f.size(), 800);
    for (int k = 0; k < 25; ++k) lettres += f[31 * k + 30];
    // Same letters as before: applying the present order leaves it unchanged, and the codes stay
    // with their names.
    QCOMPARE(lettres, QByteArray("YXWVUTSRQPONMLKJIHGFEDCBA"));
    QCOMPARE(Inventaire::courant().nomCatégorie('A'), QByteArray("Cat a"));

    écrireInventaire(Space(800));
    magasinInventaire().TexteInventaire.clear();
    // The earlier screen is unloaded by ouvrir, so the pointer has to be taken again.
    e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(4));
    QVERIFY(e->OrdreCarreaux.isEmpty());
    for (int k = 65; k < 90; ++k) QVERIFY(!e->Label4(k)->isVisible());
    cliquerÀGauche(e->Command1(2));
    QVERIFY(!e->Cadre->isVisible());
    QCOMPARE(magasinInventaire().InventaireModifié, false);
  }

  // "Annuler" changes nothing; a click on the grid closes the panel too.
  void ordreAnnule() {
    écrireInventaire(Inventaire1);
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(4));
    cliquerÀGauche(e->Label4(65));
    // This second click really moves a tile, so cancelling has something to discard.
    cliquerÀGauche(e->Label4(66));
    cliquerÀGauche(e->Command1(5));
    QVERIFY(!e->Cadre->isVisible());
    QCOMPARE(magasinInventaire().TexteInventaire, Inventaire1);
    cliquerÀGauche(e->Commande1(4));
    choisirRangée(e, 2);
    QVERIFY(!e->Cadre->isVisible());
  }

  // The wheel moves the top row by one.
  void molette() {
    QByteArray t = entête({"A|Salon|A"});
    // Sixty goods overflow the visible rows, without which the top row could not move. Numbers
    // from 100 to 159 have the same length, so sorting by name keeps them in order.
    for (int i = 0; i < 60; ++i) t += bien("Bien " + QByteArray::number(100 + i), 'A', "2003-01-01", "1");
    écrireInventaire(t);
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    QTest::mouseMove(e->Grille2->viewport(), e->Grille2->rectangleCellule(2, 0).center());
    QCOMPARE(e->Grille2->TopRow(), 1);
    // 120 is one notch of an ordinary wheel; a negative value turns it towards the user and
    // scrolls down.
    QWheelEvent bas(QPointF(20, 40), e->Grille2->viewport()->mapToGlobal(QPointF(20, 40)), {}, QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e->Grille2->viewport(), &bas);
    QCOMPARE(e->Grille2->TopRow(), 2);
    QWheelEvent haut(QPointF(20, 40), e->Grille2->viewport()->mapToGlobal(QPointF(20, 40)), {}, QPoint(0, 120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e->Grille2->viewport(), &haut);
    QCOMPARE(e->Grille2->TopRow(), 1);
    // Over the period panel the wheel does nothing.
    cliquerÀGauche(e->Commande1(6));
    QTest::mouseMove(e->Frame2, QPoint(20, 20));
    // The pointer's place decides whether the wheel acts, through this shared variable. The wheel
    // event is then sent to the grid itself, to show that the variable holds it back.
    ATTENDRE_EGAL(MoletteActive, qint16(0));
    QApplication::sendEvent(e->Grille2->viewport(), &bas);
    QCOMPARE(e->Grille2->TopRow(), 1);
    cliquerÀGauche(e->Command1(3));
  }

  // The command bar's balloons, in the main window as the user sees them:
  // where they cover no control, near their button.
  void bullesDeLaBarre() {
    QByteArray t = entête({"A|Salon|A"});
    for (int i = 0; i < 60; ++i) t += bien("Bien " + QByteArray::number(100 + i), 'A', "2003-01-01", "1");
    écrireInventaire(t);
    // The main window must exist before the screen is opened, so that the screen is placed inside
    // it instead of becoming a window of its own, which is checked next.
    FenetrePrincipaleMontree fenêtre;
    QVERIFY(fenêtre.active());
    EcranBilaninv *e = ouvrir();
    QVERIFY(e && !e->isWindow());
    QTest::mouseMove(e->Commande1(3));
    ATTENDRE(e->bulleVisible());
    QCOMPARE(e->texteBulleAffichée(), QStringLiteral("Parmi les biens affichés, enlever\nde l'inventaire ceux d'une "
                                                     "catégorie\nou celui placé sur la même ligne\nque le rectangle "
                                                     "mobile."));
    // Returns an empty text when the balloon is well placed, otherwise a description used as the
    // failure message.
    QString défaut = défautBulle(e->Image1, e, e->Commande1(3));
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
    QTest::mouseMove(e->Commande1(7));
    // A balloon is already visible from the previous button, so waiting for visibility would pass
    // too early; the test waits for this button's balloon number.
    ATTENDRE_EGAL(e->bulleAffichée(), 27);
    défaut = défautBulle(e->Image1, e, e->Commande1(7));
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
  }

  // "Fermer" saves and empties the inventory; "Bilan de l'actif" loads the
  // portfolio section for the asset report.
  void sorties() {
    écrireInventaire(Inventaire1);
    EcranBilaninv *e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(2));
    ATTENDRE(écranChargé(QStringLiteral("rapport1")));
    QCOMPARE(état().SectionChargée, 1);
    // The inventory is emptied from memory when its section gives way to the portfolio's, so
    // reopening has to read the file again.
    QVERIFY(magasinInventaire().TexteInventaire.isEmpty());
    déchargerÉcran(QStringLiteral("rapport1"));
    e = ouvrir();
    QVERIFY(e);
    // Four goods and the end row, back from disk.
    QCOMPARE(rangées(e).size(), 5);
    cliquerÀGauche(e->Commande1(0));
    QVERIFY(!écranChargé(QStringLiteral("bilaninv")));
    QVERIFY(magasinInventaire().TexteInventaire.isEmpty());
  }
};

QTEST_MAIN(TestEcranBilaninv)
#include "tst_bilaninv.moc"
