/*
 * Drives the revenue report screen with real mouse and key events and compares what it shows,
 * prints and writes with known figures. A test fills the in-memory revenue blocks, saves them,
 * opens the screen through `ouvrir`, clicks its commands, then reads back the grid, the settings
 * or the data file. Settings, current state, printer, message box answers and failure hooks are
 * global, so `init` rebuilds them before each test and `cleanup` undoes what a test may have left.
 * Data must be saved before the screen is opened, and box answers queued before the click that
 * needs them.
 */
#include <QFontMetrics>
#include <QScopeGuard>
#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QWheelEvent>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/listestriees.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/revenus.h"
#include "reports/screens/bilanven.h"
#include "reports/screens/rapport1.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"
#include "support/fenetres.h"

namespace {

// Null once the screen is gone. Looked up again at each call because some commands replace the
// screen object; waits such as `ATTENDRE(!bilan())` count on that.
EcranBilanven *bilan() { return qobject_cast<EcranBilanven *>(écranChargé(QStringLiteral("bilanven"))); }

// Cells hold stored bytes; converting them here lets accented titles be compared with ordinary
// string literals.
QString texte(Grille *g, int r, int c) { return versÉcran(g->TextMatrix(r, c)); }

// A failed check here only leaves this helper: the calling test goes on, marked as failed.
void cliquerCellule(Grille *g, int r, int c) {
  QVERIFY(g->isVisible() && g->isEnabled());
  // Scrolls only when the row is out of sight, so a click on a visible row leaves the top row as
  // it was.
  if (!g->RowIsVisible(r)) g->setTopRow(r);
  const QRect rc = g->rectangleCellule(r, c);
  QVERIFY2(!rc.isNull(), qPrintable(QStringLiteral("cellule %1, %2").arg(r).arg(c)));
  // The cell rectangle is in the grid's coordinates while the event goes to the viewport, hence
  // the subtraction.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center() - g->viewport()->pos());
}

// A revenue record built field by field; amounts as stored texts.
struct Rev {
  // The defaults make a sale with a gain of 20: 120 less a cost of 100. The quantity does not
  // multiply it. Tests change only the fields they care about.
  QByteArray compte = "Banque", type = "0", titre = "Alpha";
  QByteArray quantité = "10", coût = "100", nature = "120", jours = "365", montant, date = "2026-03-10";
  // Each setter returns the record itself so that calls chain inside a list; the list then takes
  // its own copy of the temporary.
  Rev &cpt(const QByteArray &v) { compte = v; return *this; }
  Rev &t(const char *v) { type = v; return *this; }
  Rev &ti(const QByteArray &v) { titre = v; return *this; }
  Rev &co(const char *v) { coût = v; return *this; }
  Rev &n(const char *v) { nature = v; return *this; }
  Rev &m(const char *v) { montant = v; return *this; }
  Rev &d(const QByteArray &v) { date = v; return *this; }
  // The record comes out at a fixed length, which is what lets `titresDuFichier` step from one to
  // the next. An amount that was not set is stored from an empty text.
  QByteArray texte() const {
    FicheRevenu f;
    f.poser(ChampsRevenu::Compte, compte);
    f.poser(ChampsRevenu::Type, type);
    f.poser(ChampsRevenu::Titre, titre);
    f.poser(ChampsRevenu::Quantité, quantité);
    f.poser(ChampsRevenu::Coût, coût);
    f.poser(ChampsRevenu::Nature, nature);
    f.poser(ChampsRevenu::Jours, jours);
    f.poser(ChampsRevenu::Montant, montant);
    f.poser(ChampsRevenu::Date, date);
    return f.texte();
  }
};

// One year is one line: the year, then its records end to end with no separator. The year must
// take four characters, since reading starts at the fifth.
QByteArray ligne(const QByteArray &année, const QList<Rev> &fiches) {
  QByteArray l = année;
  for (const Rev &r : fiches) l += r.texte();
  return l;
}

// The titles of the records of a year in the revenue file.
QStringList titresDuFichier(const QString &chemin, const QByteArray &année) {
  // Reads the file rather than the screen, so a deletion is proved on disk. Titles come back in
  // file order, and a year that is absent gives an empty list.
  QByteArray lu;
  LireFichierCompressé(lu, chemin);
  QStringList l;
  // Positions count from 1, as `Mid` does. The first record starts at 5, after the year, and its
  // title at 5 + 31 = 36, for 30 characters. The loop condition drops a last record that is cut
  // short.
  for (const QByteArray &x : lu.split('\n'))
    if (x.startsWith(année))
      for (int p = 5; p + LongueurFicheRevenu - 1 <= x.size(); p += LongueurFicheRevenu)
        l << QString::fromLatin1(Trim(Mid(x, p + 31, 30)));
  return l;
}

// The bytes as they lie on disk, still compressed, for before and after comparisons. A file that
// cannot be opened reads as empty.
QByteArray lireVen(const QString &chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The charts screen as a stand-in: it only has to open.
class FauxGraphes : public Ecran {
 public:
  FauxGraphes() : Ecran(3000, 2000) {}
};

}  // namespace

// Qt Test runs the private slots as tests, apart from `initTestCase`, `init`, `cleanup` and the
// `_data` function; the helpers above them are plain methods. Each test gets its own temporary
// folder, and resetting the pointer in `init` removes the previous one.
class TestBilanven : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  // The name must match the `NomFichier` that `init` sets.
  QString ven() const { return dossier->chemin(QStringLiteral("Maison.VEN")); }

  // 2026: Banque (Alpha, Beta, Fonds), Zoo (Zed, a bond's interest still to
  // come); 2025 and 2024 one sale each.
  void revenusType() {
    // Block numbers follow the order of the years here but are not tied to them: `revenusNombreux`
    // puts 2026 in block 0.
    BlocsRevenus()[0] = ligne("2024", {Rev().ti("Ancien").d("2024-05-05")});
    BlocsRevenus()[1] = ligne("2025", {Rev().ti("Hiver").d("2025-01-15"), Rev().ti(depuisÉcran(QStringLiteral("Été"))).d("2025-08-01")});
    // Gains by sale: Alpha 120 - 100 = 20, Beta 90 - 100 = -10, Fonds 20, Zed 2 - 1 = 1, so 30 for
    // Banque and 31 in all. Fonds adds 5 of reinvested dividends and the bond 50 of interest, for
    // a total of 86. Many expected texts below rest on these figures.
    BlocsRevenus()[2] =
        ligne("2026", {Rev().ti("Alpha"), Rev().ti("Beta").d("2026-04-02").n("90"),
                       Rev().t("1").ti("Fonds").d("2026-05-01").m("5"),
                       Rev().cpt("Zoo").ti("Zed").co("1").n("2").d("2026-02-01"),
                       Rev().cpt("Zoo").t("4").ti("Obligation").co("1000").n("i365").m("50").d("2026-09-01")});
    QVERIFY(EnregistrerVentes());
  }
  // Three accounts of `parCompte` sales each.
  void revenusNombreux(int parCompte) {
    // Record 13 of "Compte B" is "B titre 13", dated 2026-05-13. Months stay within 01 to 09 and
    // days within 10 to 19, so every date is valid, and the two-digit number keeps titles of equal
    // length. Each sale gains 20.
    QList<Rev> fiches;
    for (const char *compte : {"Compte A", "Compte B", "Compte C"})
      for (int i = 0; i < parCompte; ++i)
        fiches << Rev().cpt(compte).ti(QByteArray(compte).right(1) + " titre " + QByteArray::number(i).rightJustified(2, '0'))
                      .d("2026-0" + QByteArray::number(1 + i % 9) + "-1" + QByteArray::number(i % 10));
    BlocsRevenus()[0] = ligne("2026", fiches);
    QVERIFY(EnregistrerVentes());
  }

  // Unloads any earlier instance first, so the screen is built from the data just saved. Returns
  // null when the screen does not load, does not become active or is not built in time; callers
  // check for that before using it.
  EcranBilanven *ouvrir() {
    déchargerÉcran(QStringLiteral("bilanven"));
    auto *e = qobject_cast<EcranBilanven *>(chargerÉcran(QStringLiteral("bilanven")));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    // The first build runs from the one-shot timer.
    if (!QTest::qWaitFor([e] { return !e->Timer2.isActive(); }, attente::Borne)) return nullptr;
    return e;
  }
  // After a command that reloads the screen.
  static EcranBilanven *rechargé(EcranBilanven *avant) {
    // The old pointer is only compared, not followed, as its screen may already be destroyed.
    // Callers must replace their own pointer with the result, and fetch the grid again from it.
    if (!QTest::qWaitFor([avant] { return bilan() && bilan() != avant; }, attente::Borne)) return nullptr;
    EcranBilanven *e = bilan();
    // The new screen also builds its grid from the timer, so an active window alone is not enough
    // to read rows.
    if (!QTest::qWaitForWindowActive(e, attente::Borne) || !QTest::qWaitFor([e] { return !e->Timer2.isActive(); }, attente::Borne)) return nullptr;
    return e;
  }
  // Starts below the header and returns the first match, or -1. Titles such as "Actions" occur
  // under several accounts: with the usual data the answer is row 2, under Banque, and not row 9,
  // under Zoo.
  static int rangée(EcranBilanven *e, const QString &titre) {
    for (int r = 1; r < e->Grille2->Rows(); ++r)
      if (texte(e->Grille2, r, 0) == titre) return r;
    return -1;
  }
  // Keeps the empty texts of the spacer rows, so expected lists must include them.
  static QStringList colonne0(EcranBilanven *e) {
    QStringList l;
    for (int r = 1; r < e->Grille2->Rows(); ++r) l << texte(e->Grille2, r, 0);
    return l;
  }
  // Only types the year. The report stays on its former year until Return or `Commande1(6)`, a gap
  // that `suppressionDeLAnnee` relies on.
  static void choisirAnnée(EcranBilanven *e, const QString &année) {
    QLineEdit *l = e->Combo1->lineEdit();
    QTest::mouseClick(l, Qt::LeftButton);
    l->selectAll();
    QTest::keyClicks(l, année);
  }
  // Holds until `cleanup` restores the default sheet, so it affects every print made in the same
  // test.
  static void feuille(int largeur, int hauteur) {
    imprimante().setOrientation(vbPRORLandscape);
    imprimante().setWidth(largeur);
    imprimante().setHeight(hauteur);
  }

 private slots:
  // Registrations last for the whole run. The charts screen "grevenu" is left out on purpose:
  // `chargement` checks that its command is dimmed, and `autresEcrans` registers it for itself.
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransRapportActif();
    enregistrerÉcranBilanRevenus();
  }

  // The order matters: the folder must exist before the paths point to it, and the file name must
  // be set before `CréerFichier`.
  void init() {
    réinitialiserPourTests();
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    // A fixed day makes 2026 the year shown by default and leaves the bond's interest of
    // 2026-09-01 in the future, whenever the tests run.
    fixerAujourdhui(QDate(2026, 6, 15));
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    // Expected amounts such as "30,00" depend on this separator.
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    EffaceTables();
    état().NomFichier = "Maison";
    CréerFichier();
    état().SectionChargée = 1;
    imprimante().activerCapture(true);
    imprimante().documentsCapturés().clear();
    imprimante().setOrientation(vbPRORPortrait);
    imprimante().rétablirFormatParDéfaut();
  }
  // Runs after failed tests too, so a check that stops a test midway leaves no write failure,
  // extra screen or captured printer behind for the next one.
  void cleanup() {
    chemins_essai::échecAprèsOctets = -1;
    // Undoes the registration made by `autresEcrans`; otherwise `chargement` would find the charts
    // command enabled when run after it.
    ecrans_essai::oublier(QStringLiteral("grevenu"));
    déchargerÉcran(QStringLiteral("bilanven"));
    déchargerÉcran(QStringLiteral("rapport1"));
    déchargerÉcran(QStringLiteral("grevenu"));
    imprimante().activerCapture(false);
    imprimante().rétablirFormatParDéfaut();
  }

  void chargement() {
    revenusType();
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    Grille *g = e->Grille2;
    QCOMPARE(e->Combo1->éléments(), (QStringList{"2024", "2025", "2026"}));
    QCOMPARE(e->Combo1->currentText(), QStringLiteral("2026"));
    QCOMPARE(e->Label40->text(), QStringLiteral(" Bilan des revenus encaissés ou prévisibles (du 2026-01-01 au 2026-12-31)"));
    // Each account is followed by its kinds of placement, then their titles, and ends with an
    // empty row. Other tests use these row numbers: Alpha is 3, Beta 4, the first spacer 7.
    QCOMPARE(colonne0(e), (QStringList{"Banque", "Actions", "Alpha", "Beta", "Fonds communs (FCP)", "Fonds", "", "Zoo",
                                       "Actions", "Zed", "Certificats à taux fixe", "Obligation", ""}));
    // Account rows are bold, the kind row below is red, and the account's gain is bold and blue.
    QVERIFY(g->CellFontBold(1, 0));
    QCOMPARE(g->CellForeColor(2, 0), QColor(255, 0, 0));
    QCOMPARE(g->CellForeColor(1, 6), QColor(0, 0, 255));
    QVERIFY(g->CellFontBold(1, 6));
    // Banque alone: 20 - 10 + 20.
    QCOMPARE(texte(g, 1, 6), QStringLiteral("30,00"));
    // Every other row shaded from column 1.
    QCOMPARE(g->CellBackColor(1, 1), QColor(192, 255, 255));
    // An invalid colour means the cell has no background of its own. Column 0 stays unshaded even
    // on a shaded row.
    QCOMPARE(g->CellBackColor(1, 0), QColor());
    QCOMPARE(g->CellBackColor(2, 1), QColor());
    const int oblig = rangée(e, QStringLiteral("Obligation"));
    // The date is after the fixed day, so the row announces interest to receive.
    QCOMPARE(texte(g, oblig, 3), QStringLiteral("Int. à recevoir"));
    QCOMPARE(texte(g, oblig, 1), QStringLiteral("2026-09-01"));
    // 30 for Banque plus 1 for Zoo.
    QCOMPARE(e->Label1(0)->text(), QStringLiteral("Gain en capital : 31,00"));
    // 31 of gains + 50 of interest + 5 of reinvested dividends.
    QCOMPARE(e->Label1(3)->text(), QStringLiteral("Revenu total : 86,00"));
    QCOMPARE(e->Label1(2)->text(), QStringLiteral("Intérêts : 50,00"));
    QCOMPARE(e->Label1(4)->text(), QStringLiteral("Dividendes réinvestis : 5,00"));
    QVERIFY(e->Label1(7)->isVisible());
    QVERIFY(e->Label1(7)->text().startsWith(QStringLiteral("Les dividendes réinvestis sont dans le coût d'achat.")));
    // The keyboard starts on the first data row, with the focus on the grid and not on the year
    // box.
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->Col(), 1);
    QVERIFY(g->hasFocus());
    // Commands to screens that are not registered stay dimmed.
    QVERIFY(e->Commande1(2)->isEnabled());
    QVERIFY(!e->Commande1(8)->isEnabled());
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("bilanven"));
    QVERIFY(capturer(e, "bilanven-compte.png"));
  }

  // A data file without revenue: the grid keeps its header row.
  void sansRevenus() {
    // `init` has created an empty file and nothing is added to it. With no row to print, the print
    // command must not open its frame.
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(e->Grille2->Rows(), 1);
    QVERIFY(e->Combo1->éléments().isEmpty());
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(!e->Frame1->isVisible());
  }

  // The presentation switches reload the screen with the same year.
  void vues() {
    revenusType();
    // The chosen year is global state, which is how it survives the replacement of the screen;
    // leaving by `Commande1(0)` empties it again, as checked at the end.
    état().AnnéeChoisie = "2026";
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(7));
    e = rechargé(e);
    QVERIFY(e);
    // The button names the view it would switch to, not the one shown.
    QCOMPARE(e->Commande1(7)->text(), QStringLiteral("Regrouper les titres par compte"));
    // The levels are swapped: the kind of placement comes first and the accounts under it.
    QCOMPARE(colonne0(e).mid(0, 6), (QStringList{"Actions", "Banque", "Alpha", "Beta", "Zoo", "Zed"}));
    QVERIFY(capturer(e, "bilanven-type.png"));
    // Back to the view by account, so the abridged report below starts from the usual grouping.
    cliquerÀGauche(e->Commande1(7));
    e = rechargé(e);
    QVERIFY(e);

    cliquerÀGauche(e->Commande1(4));
    e = rechargé(e);
    QVERIFY(e);
    // True is stored as -1, not 1.
    QCOMPARE(paramètres().BilanAbrégé, -1);
    QCOMPARE(e->Commande1(4)->text(), QStringLiteral("Bilan détaillé"));
    // One row per account, without titles or spacers, so Zoo is row 2.
    QCOMPARE(colonne0(e), (QStringList{"Banque", "Zoo"}));
    // A hidden column keeps its number but has no width and an empty heading.
    for (int c : {1, 2, 3, 4, 5, 8, 10}) {
      QCOMPARE(e->Grille2->ColWidth(c), 0);
      QVERIFY(e->Grille2->TextMatrix(0, c).isEmpty());
    }
    QCOMPARE(texte(e->Grille2, 2, 7), QStringLiteral("50,00"));
    QVERIFY(capturer(e, "bilanven-abrege.png"));

    cliquerÀGauche(e->Commande1(10));
    e = rechargé(e);
    QVERIFY(e);
    QVERIFY(e->parTitre());
    // The view by title lists sales only: the bond, which has just interest, is absent, and the
    // total gain remains 31.
    QCOMPARE(colonne0(e), (QStringList{"Alpha", "Beta", "Fonds", "Zed"}));
    QCOMPARE(texte(e->Grille2, 1, 6), QStringLiteral("20,00"));
    QCOMPARE(e->Label1(0)->text(), QStringLiteral("Gain en capital : 31,00"));
    QVERIFY(e->Label1(1)->text().isEmpty());
    QVERIFY(capturer(e, "bilanven-titre.png"));
    // Deleting, the columns and the period do nothing here.
    for (int i : {3, 5, 9}) {
      cliquerÀGauche(e->Commande1(i));
      QVERIFY(!e->Frame1->isVisible() && !e->Cadre->isVisible() && !e->Frame2->isVisible());
    }
    cliquerÀGauche(e->Commande1(0));
    // Closing is not immediate, so the settings are read only once the screen is gone.
    ATTENDRE(!bilan());
    QCOMPARE(paramètres().BilanAbrégé, 0);
    QVERIFY(état().AnnéeChoisie.isEmpty());
  }

  // Another year from the box, then a period that keeps its year.
  void anneeEtPeriode() {
    revenusType();
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    choisirAnnée(e, QStringLiteral("2025"));
    // Return applies the typed year at once, in the same screen: `e` stays valid and no `rechargé`
    // is needed.
    QTest::keyClick(e->Combo1->lineEdit(), Qt::Key_Return);
    QCOMPARE(état().AnnéeChoisie, QByteArray("2025"));
    QCOMPARE(colonne0(e), (QStringList{"Banque", "Actions", "Hiver", "Été", ""}));

    cliquerÀGauche(e->Commande1(9));
    QVERIFY(e->Frame2->isVisible());
    QLineEdit *début = e->Text2(0), *fin = e->Text2(1);
    QVERIFY(début->hasFocus());
    QCOMPARE(début->text(), QStringLiteral("2025-01-01"));
    // Ten characters, so the cursor is at the end of the date.
    ATTENDRE_EGAL(début->cursorPosition(), 10);
    QVERIFY(capturer(e, "bilanven-periode.png"));
    // A bound of another year keeps the bound; letters do not go in.
    début->selectAll();
    QTest::keyClicks(début, "2024-03-01");
    QTest::keyClick(début, Qt::Key_Return);
    // The refused year gives back the former bound, and Return still moves on to the second box.
    QCOMPARE(début->text(), QStringLiteral("2025-01-01"));
    QVERIFY(fin->hasFocus());
    fin->selectAll();
    // The "a" and the "x" are dropped as they are typed, which leaves 2025-06-30.
    QTest::keyClicks(fin, "2025-0a6-30x");
    QCOMPARE(fin->text(), QStringLiteral("2025-06-30"));
    QTest::keyClick(fin, Qt::Key_Up);
    QVERIFY(début->hasFocus());
    cliquerÀGauche(e->Command1(4));
    QVERIFY(!e->Frame2->isVisible());
    QCOMPARE(état().PériodeBilanFin, QByteArray("2025-06-30"));
    // The sale of 2025-08-01 falls outside the new end.
    QCOMPARE(colonne0(e), (QStringList{"Banque", "Actions", "Hiver", ""}));
    // Another year keeps the months and days.
    choisirAnnée(e, QStringLiteral("2026"));
    // The button applies the typed year just as Return does. The bond of 2026-09-01 then lies
    // after the end, moved to 2026-06-30.
    cliquerÀGauche(e->Commande1(6));
    QCOMPARE(état().PériodeBilanFin, QByteArray("2026-06-30"));
    QCOMPARE(rangée(e, QStringLiteral("Obligation")), -1);
    QVERIFY(e->Label40->text().endsWith(QStringLiteral("(du 2026-01-01 au 2026-06-30)")));
    // Cancel leaves the period.
    cliquerÀGauche(e->Commande1(9));
    // The box found earlier can still be used, because changing year or period refills the grid
    // without replacing the screen.
    début->selectAll();
    QTest::keyClicks(début, "2026-05-01");
    cliquerÀGauche(e->Command1(3));
    QCOMPARE(état().PériodeBilanDébut, QByteArray("2026-01-01"));
  }

  // `restants` lists the titles of 2026 still in the file, in file order, whatever the view shows.
  void suppressions_data() {
    QTest::addColumn<bool>("abrégé");
    QTest::addColumn<QString>("rangée");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("réponse");
    QTest::addColumn<QStringList>("restants");
    QTest::newRow("une fiche") << false << "Alpha" << "Supprimer le titre\n« Alpha »\nvendu le 2026-03-10." << int(vbYes)
                               << QStringList{"Beta", "Fonds", "Zed", "Obligation"};
    // A row for a kind of placement stands for its whole account: Alpha and Beta go too, not just
    // Fonds.
    QTest::newRow("le groupe de la sous-rangée") << false << "Fonds communs (FCP)" << "Supprimer le compte «Banque»." << int(vbYes)
                                                 << QStringList{"Zed", "Obligation"};
    QTest::newRow("un groupe du bilan abrégé") << true << "Zoo" << "Supprimer le compte «Zoo»." << int(vbYes)
                                               << QStringList{"Alpha", "Beta", "Fonds"};
    // Answering no must leave all five records.
    QTest::newRow("non") << false << "Alpha" << "Supprimer le titre\n« Alpha »\nvendu le 2026-03-10." << int(vbNo)
                         << QStringList{"Alpha", "Beta", "Fonds", "Zed", "Obligation"};
  }
  void suppressions() {
    QFETCH(bool, abrégé);
    QFETCH(QString, rangée);
    QFETCH(int, réponse);
    // Set before the screen opens, since the grid is built according to it.
    paramètres().BilanAbrégé = abrégé ? -1 : 0;
    revenusType();
    const QByteArray avant = lireVen(ven());
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    // `this->` is needed: the fetched `rangée` is a local variable that hides the method of the
    // same name.
    const int r = this->rangée(e, rangée);
    QVERIFY(r > 0);
    // The frame acts on the current row, so the click must come before the command.
    cliquerCellule(e->Grille2, r, 7);
    cliquerÀGauche(e->Commande1(3));
    QVERIFY(e->Frame1->isVisible());
    QCOMPARE(e->Frame1->title(), QStringLiteral("Supprimer des rangées du bilan des revenus"));
    QCOMPARE(e->Option1(0)->text(), QStringLiteral("Supprimer TOUT le bilan des revenus de 2026."));
    QTEST(e->Option1(1)->text(), "option");
    QVERIFY(e->Option1(1)->isChecked());
    QVERIFY(e->Command1(0)->hasFocus());
    if (QTest::currentDataTag() == QLatin1String("une fiche")) QVERIFY(capturer(e, "bilanven-suppression.png"));
    // The answer is queued first, because the box comes up during the click that follows.
    Boites::répondre(réponse);
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(Boites::vues().size(), 1);
    const Boites::Vue v = Boites::vues().first();
    // The second button, No, is the default, so pressing Return by reflex deletes nothing.
    QCOMPARE(v.boutons, int(vbYesNo | vbExclamation | vbDefaultButton2));
    QVERIFY(v.texte.startsWith(QStringLiteral("Désirez-vous supprimer ")));
    QVERIFY(v.texte.endsWith(QStringLiteral("?")));
    QTEST(titresDuFichier(ven(), "2026"), "restants");
    if (réponse == vbNo) QCOMPARE(lireVen(ven()), avant);
    // The grid shows what is left.
    QFETCH(QStringList, restants);
    // The abridged report has no title rows to look for, so there only the file is checked.
    for (const QString &t : {QStringLiteral("Alpha"), QStringLiteral("Zed")})
      if (!abrégé) QCOMPARE(this->rangée(e, t) > 0, restants.contains(t));
  }

  // The year shown goes, even while the box reads another year.
  void suppressionDeLAnnee() {
    revenusType();
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    // Typed but not applied: the report still shows 2026, and that is the year the frame must name
    // and delete.
    choisirAnnée(e, QStringLiteral("2024"));
    cliquerCellule(e->Grille2, 3, 2);
    cliquerÀGauche(e->Commande1(3));
    QCOMPARE(e->Option1(0)->text(), QStringLiteral("Supprimer TOUT le bilan des revenus de 2026."));
    cliquerÀGauche(e->Option1(0));
    Boites::répondre(vbYes);
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Désirez-vous supprimer TOUT le bilan des revenus de 2026?"));
    QVERIFY(titresDuFichier(ven(), "2026").isEmpty());
    QCOMPARE(titresDuFichier(ven(), "2024"), QStringList{"Ancien"});
    QCOMPARE(titresDuFichier(ven(), "2025"), (QStringList{"Hiver", "Été"}));
    // The last year left not after this one shows.
    QCOMPARE(e->Combo1->éléments(), (QStringList{"2024", "2025"}));
    // 2026 is gone, and 2025 is the nearest year before it.
    QCOMPARE(e->Combo1->currentText(), QStringLiteral("2025"));
    QCOMPARE(colonne0(e), (QStringList{"Banque", "Actions", "Hiver", "Été", ""}));
    // Every year deleted: the header row alone.
    for (int i = 0; i < 2; ++i) {
      // The report now shows 2025, then 2024 once that is deleted; each pass removes the year on
      // display.
      cliquerÀGauche(e->Commande1(3));
      cliquerÀGauche(e->Option1(0));
      Boites::répondre(vbYes);
      cliquerÀGauche(e->Command1(0));
    }
    QCOMPARE(e->Grille2->Rows(), 1);
    QVERIFY(e->Combo1->éléments().isEmpty());
  }

  // A deletion whose write fails is reported and changes nothing.
  void suppressionEchouee() {
    revenusType();
    const QByteArray avant = lireVen(ven());
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    cliquerCellule(e->Grille2, rangée(e, QStringLiteral("Alpha")), 2);
    cliquerÀGauche(e->Commande1(3));
    // Set only once the frame is open, so the sole write to fail is the deletion's own. It is
    // turned off right after the click, before any check can end the test.
    chemins_essai::échecAprèsOctets = 10;
    // Two answers: one for the confirmation, one for the box that reports the failure.
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    cliquerÀGauche(e->Command1(0));
    chemins_essai::échecAprèsOctets = -1;
    QCOMPARE(Boites::vues().size(), 2);
    QCOMPARE(lireVen(ven()), avant);
    QVERIFY(rangée(e, QStringLiteral("Alpha")) > 0);
    QCOMPARE(titresDuFichier(ven(), "2026").size(), 5);
  }

  void marquageEtDoubleClic() {
    revenusType();
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    Grille *g = e->Grille2;
    const QColor jaune(255, 255, 0);
    cliquerCellule(g, 3, 2);
    // The mark covers the whole row, from column 0 to column 11.
    QCOMPARE(g->CellBackColor(3, 0), jaune);
    QCOMPARE(g->CellBackColor(3, 11), jaune);
    cliquerCellule(g, 4, 2);
    QCOMPARE(g->CellBackColor(4, 1), jaune);
    // Row 3 gets back its own colours when the mark moves: shaded from column 1, none in column 0.
    QCOMPARE(g->CellBackColor(3, 1), QColor(192, 255, 255));
    QCOMPARE(g->CellBackColor(3, 0), QColor());
    // A double click on a gain does not open the deletion frame.
    const int alpha = rangée(e, QStringLiteral("Alpha"));
    QRect rc = g->rectangleCellule(alpha, 6);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center() - g->viewport()->pos());
    // Gives the frame time to appear, so that its absence means something.
    QTest::qWait(20);
    QVERIFY(!e->Frame1->isVisible());
    rc = g->rectangleCellule(alpha, 1);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center() - g->viewport()->pos());
    ATTENDRE(e->Frame1->isVisible());
    QCOMPARE(e->Option1(1)->text(), QStringLiteral("Supprimer le titre\n« Alpha »\nvendu le 2026-03-10."));
    // A click on the background closes it.
    QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(e->width() - 5, e->height() - 5));
    QVERIFY(!e->Frame1->isVisible());
  }

  // The pointer over a title shows it whole; over the figures, nothing.
  void survolDesTitres() {
    revenusType();
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    Grille *g = e->Grille2;
    const int r = rangée(e, QStringLiteral("Certificats à taux fixe"));
    // Hovering, without any click, is enough.
    QTest::mouseMove(g->viewport(), g->rectangleCellule(r, 0).center() - g->viewport()->pos());
    ATTENDRE(e->Picture1->isVisible());
    QCOMPARE(e->Picture1->text(), QStringLiteral("Certificats à taux fixe"));
    // -1 means the wheel acts on the grid; the pointer entering it is what sets this. `molette`
    // checks that it falls back to 0.
    QCOMPARE(MoletteActive, qint16(-1));
    QVERIFY(capturer(e, "bilanven-survol.png"));
    QTest::mouseMove(g->viewport(), g->rectangleCellule(r, 3).center() - g->viewport()->pos());
    ATTENDRE(!e->Picture1->isVisible());
    // A spacer row shows nothing.
    QTest::mouseMove(g->viewport(), g->rectangleCellule(7, 0).center() - g->viewport()->pos());
    QVERIFY(!e->Picture1->isVisible());
  }

  // A title typed with markup is shown whole as it was typed.
  void survolTitreEnTexteBrut() {
    BlocsRevenus()[2] = ligne("2026", {Rev().ti("<b>Gras</b> et <i>fin</i>")});
    QVERIFY(EnregistrerVentes());
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    Grille *g = e->Grille2;
    // Read as rich text, the tags would vanish and the label would be narrower than the written
    // title; the width comparison at the end tells the two apart.
    const QString titre = QStringLiteral("<b>Gras</b> et <i>fin</i>");
    const int r = rangée(e, titre);
    QVERIFY(r > 0);
    QTest::mouseMove(g->viewport(), g->rectangleCellule(r, 0).center() - g->viewport()->pos());
    ATTENDRE(e->Picture1->isVisible());
    QCOMPARE(e->Picture1->text(), titre);
    // Laid out as plain text: as wide as the tags written out.
    QVERIFY(e->Picture1->sizeHint().width() >= QFontMetrics(e->Picture1->font()).horizontalAdvance(titre));
  }

  void colonnes() {
    revenusType();
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(5));
    QVERIFY(e->Cadre->isVisible());
    QVERIFY(e->Check1(0)->hasFocus());
    QCOMPARE(e->Check1(4)->text(), QStringLiteral("le cours à la vente"));
    QVERIFY(capturer(e, "bilanven-colonnes.png"));
    // Return moves to the next check box instead of accepting the frame.
    QTest::keyClick(e->Check1(0), Qt::Key_Return);
    QVERIFY(e->Check1(1)->hasFocus());
    cliquerÀGauche(e->Check1(0));
    cliquerÀGauche(e->Check1(9));
    cliquerÀGauche(e->Command1(2));
    QVERIFY(!e->Cadre->isVisible());
    // Box n is character n of the setting and governs grid column n + 1. Clearing boxes 0 and 9
    // therefore hides columns 1 and 10.
    QCOMPARE(paramètres().ColonnesRevenus, QByteArray("0111111110"));
    QCOMPARE(e->Grille2->ColWidth(1), 0);
    QCOMPARE(e->Grille2->ColWidth(10), 0);
    QCOMPARE(LargeursColonnes[1], 0);
    QVERIFY(e->Grille2->ColWidth(2) > 0);
    // The current column was 1, now hidden, so it moves to the first one still visible.
    QCOMPARE(e->Grille2->Col(), 2);
    // None checked shows them all.
    cliquerÀGauche(e->Commande1(5));
    for (int i = 0; i < 10; ++i)
      if (e->Check1(i)->isChecked()) cliquerÀGauche(e->Check1(i));
    cliquerÀGauche(e->Command1(2));
    QCOMPARE(paramètres().ColonnesRevenus, QByteArray("1111111111"));
  }

  void molette() {
    // 90 records, so that the grid has rows to scroll to.
    revenusNombreux(30);
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    Grille *g = e->Grille2;
    const QPoint p(40, 80);
    // A delta of 120 is one notch; negative values scroll down.
    auto tourner = [&](int delta) {
      QWheelEvent w(p, g->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
      // Static, so the time keeps growing from one call to the next and successive events are 50
      // ms apart.
      static ulong moment = 1000;
      w.setTimestamp(moment += 50);
      QApplication::sendEvent(g->viewport(), &w);
    };
    // The pointer must enter the grid first, as that is what makes the wheel active.
    QTest::mouseMove(g->viewport(), p);
    QCOMPARE(g->TopRow(), 1);
    tourner(-120);
    tourner(-120);
    // Two notches down move the top row from 1 to 3; one notch up brings it to 2.
    QCOMPARE(g->TopRow(), 3);
    tourner(120);
    QCOMPARE(g->TopRow(), 2);
    // The year box taking the focus stops the wheel.
    QTest::mouseClick(e->Combo1->lineEdit(), Qt::LeftButton);
    QCOMPARE(MoletteActive, qint16(0));
    tourner(-120);
    QCOMPARE(g->TopRow(), 2);
  }

  void bulles() {
    revenusType();
    // In the main window, as the user sees it.
    FenetrePrincipaleMontree fenêtre;
    QVERIFY(fenêtre.active());
    EcranBilanven *e = ouvrir();
    // Inside the main window the screen is a child widget and not a window of its own, which
    // changes where a tip may be placed.
    QVERIFY(e && !e->isWindow());
    QPushButton *b = e->Commande1(3);
    QTest::mouseMove(b, QPoint(5, 5));
    ATTENDRE(e->bulleVisible());
    QCOMPARE(e->texteBulleAffichée(),
             QStringLiteral("Détruire le compte\nou le titre placé sur\nla même ligne que\nle rectangle mobile."));
    // Near its button, over no control, inside the screen (or beside it in
    // the main window's area).
    const QString défaut = défautBulle(e->Image1, e, b);
    // The helper returns a description of what is wrong with the tip's place, or an empty text,
    // and the failure message shows it.
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
    QVERIFY(capturer(e, "bilanven-bulle.png"));
    QTest::mouseMove(e->Label40, QPoint(5, 5));
    QVERIFY(!e->bulleVisible());
  }

  // The asset report and the charts open from the command bar, which
  // empties the year and the period.
  void autresEcrans() {
    revenusType();
    // Registered before the screen opens, so that its charts command is enabled.
    enregistrerÉcran(QStringLiteral("grevenu"), [] { return new FauxGraphes; });
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    QVERIFY(e->Commande1(8)->isEnabled());
    cliquerÀGauche(e->Commande1(8));
    ATTENDRE(écranChargé(QStringLiteral("grevenu")));
    ATTENDRE(!bilan());
    QVERIFY(état().AnnéeChoisie.isEmpty());
    // The first screen closed itself when the charts opened, so a new one is needed for the second
    // command.
    e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(2));
    ATTENDRE(écranChargé(QStringLiteral("rapport1")));
    ATTENDRE(!bilan());
  }

  // Each account has 30 records: rules come after records 2, 4 and so on to 28, which makes 14 per
  // account and 42 in all.
  void impression() {
    revenusNombreux(30);
    feuille(15840, 12240);
    EcranBilanven *e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(e->Frame1->isVisible());
    QCOMPARE(e->Frame1->title(), QStringLiteral("Impression"));
    // Only the start is compared; what follows the parenthesis is left unchecked.
    QVERIFY(e->Option1(0)->text().startsWith(QStringLiteral("Imprimer tout le bilan. (")));
    QVERIFY(e->Option1(1)->text().startsWith(QStringLiteral("Imprimer seulement le compte «Compte A». (")));
    QVERIFY(capturer(e, "bilanven-impression.png"));
    const QString captures = qEnvironmentVariable("FOYALIS_CAPTURES");
    // PDF output is asked for only when the environment variable names a place for it, and is
    // turned off right after this one print.
    if (!captures.isEmpty()) imprimante().forcerPdf(captures);
    cliquerÀGauche(e->Command1(0));
    imprimante().forcerPdf(QString());
    QVERIFY(!e->Frame1->isVisible());
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
    const DocumentImprimé &d = imprimante().documentsCapturés().last();
    QVERIFY(d.pages.size() >= 2);
    // With the height of 12240 set above, the limit is 10440. A page number must be below it, and
    // a group row at 9840 or higher up the page, to leave room for three lines of 200.
    const double H = imprimante().Height(), bas = H - 1800;
    for (int page = 1; page <= d.pages.size(); ++page) {
      QCOMPARE(d.pages[page - 1].orientation, int(vbPRORLandscape));
      // Pages are numbered from 1 here, but the `pages` list is indexed from 0.
      const auto t = d.textesDeLaPage(page);
      QVERIFY(!t.isEmpty());
      QCOMPARE(versÉcran(t[0].texte),
               QStringLiteral("Bilan des revenus du portefeuille « Maison » (du 2026-01-01 au 2026-12-31)"));
      QVERIFY(t[0].gras);
      QCOMPARE(t[0].taille, 12.0);
      bool entête = false, numéro = false;
      // Both flags are searched for over the whole page, since only the title has a known place,
      // first.
      for (const auto &x : t) {
        if (versÉcran(x.texte) == QStringLiteral("Titres des placements")) entête = true;
        if (x.texte == QByteArray::number(page) && x.y > bas) numéro = true;
        // A group row never among the last three lines of a page.
        if (x.gras && x.texte.startsWith("Compte ")) QVERIFY(x.y + 3 * 200 <= bas);
      }
      QVERIFY2(entête, qPrintable(QString::number(page)));
      // The first page carries no number; the later ones must.
      QCOMPARE(numéro, page >= 2);
    }
    // A rule after every two listed records but the last of a group.
    QCOMPARE(d.traits.size(), 3 * 14);
    // A copy of the whole text, all pages together. The total is 90 sales gaining 20 each, or
    // 1800.
    const QByteArray tout = d.toutLeTexte();
    QVERIFY(tout.contains("C titre 29"));
    QVERIFY(tout.contains("Gain en capital : 1800,00"));
    QVERIFY(tout.contains("Revenu total : 1800,00"));

    // Only the group of the current row.
    cliquerCellule(e->Grille2, rangée(e, QStringLiteral("B titre 03")), 2);
    cliquerÀGauche(e->Commande1(1));
    // The second choice follows the current row: it named Compte A when the screen had just
    // opened, and names Compte B now.
    QVERIFY(e->Option1(1)->text().startsWith(QStringLiteral("Imprimer seulement le compte «Compte B». (")));
    cliquerÀGauche(e->Option1(1));
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(imprimante().documentsCapturés().size(), 2);
    // Taken again from the list, which has grown since; `d` may no longer refer to a live element
    // and must not be used from here on.
    const DocumentImprimé &g = imprimante().documentsCapturés().last();
    const QByteArray seul = g.toutLeTexte();
    QVERIFY(seul.contains("B titre 29"));
    QVERIFY(!seul.contains("A titre 01"));
    QVERIFY(!seul.contains("C titre 01"));
  }
};

// Creates the QApplication that the widgets need and runs the slots. The include after it brings
// in the generated meta-object code, required because the class is declared in a source file.
QTEST_MAIN(TestBilanven)
#include "tst_bilanven.moc"
