/*
 * Drives the asset report, a grid of placements grouped by account or by type, through its
 * display, price entry, row marking, hover box, column choice, hand-over to the purchase screen
 * and printing. A test fills the shared portfolio first, opens the screen, then clicks or types as
 * a user would and compares grid cells, stored records, settings or captured pages. View switches
 * replace the screen object, so its pointer must be fetched again afterwards. Printing is captured
 * in memory, which init turns on and cleanup turns off.
 */
#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QProcess>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/clavier.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "reports/screens/rapport1.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// Looks the screen up at each call, so it gives the new object after a view switch and null once
// the report is closed.
EcranRapport1 *rapport() { return qobject_cast<EcranRapport1 *>(écranChargé(QStringLiteral("rapport1"))); }

QString texte(Grille *g, int r, int c) { return versÉcran(g->TextMatrix(r, c)); }

// A click on a grid cell, as the user makes it.
void cliquerCellule(Grille *g, int r, int c, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QVERIFY(g->isVisible() && g->isEnabled());
  const QRect rc = g->rectangleCellule(r, c);
  // A null rectangle means the cell has no place on the grid as now shown, so there is nothing to
  // click.
  QVERIFY2(!rc.isNull(), qPrintable(QStringLiteral("cellule %1, %2").arg(r).arg(c)));
  // The cell rectangle is given relative to the grid, but the click is sent to its viewport. The
  // viewport's own offset is therefore subtracted.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, m, rc.center() - g->viewport()->pos());
}

// Chains field writes on a new record keyed by account, type code and title. Each call returns the
// same object, and the conversion at the end yields the bytes to store in Placements.
struct Fiche {
  QByteArray f;
  Fiche(char compte, int type, const QByteArray &titre) : f(NouvelleFiche(FaireClé(compte, CodeType(type), titre))) {}
  Fiche &operator()(ChampFiche c, const QByteArray &v) {
    ÉcrireChamp(f, c, v);
    return *this;
  }
  operator QByteArray() const { return f; }
};

// A date counted from the fixed test day, in the form used for maturities: with 5 May 2026 as
// today, dans(10) gives 20260515.
QByteArray dans(int jours) { return aujourdhui().addDays(jours).toString(QStringLiteral("yyyyMMdd")).toLatin1(); }

// The fake purchase screen: it keeps what it was handed.
QByteArray reçuCompte, reçuType, reçuTitre;
class FauxAchat : public Ecran {
 public:
  // Each opening overwrites all three values. An empty type or title read afterwards therefore
  // comes from this opening, not from an earlier test.
  explicit FauxAchat(const Ouverture &o) : Ecran(3000, 2000) {
    reçuCompte = o.compte;
    reçuType = o.type;
    reçuTitre = o.titre;
  }
};

}  // namespace

class TestRapport1 : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;
  // Account characters as they appear in the record keys; they mean something only after
  // portefeuilleType has run.
  char zinc = 0, atlas = 0;

  // Zinc created before Atlas; Atlas shows first.
  void portefeuilleType(int actionsEnPlus = 0) {
    auto &p = portefeuille();
    zinc = char(CréerCompte(p.ListeComptes, "Zinc"));
    atlas = char(CréerCompte(p.ListeComptes, "Atlas"));
    const QByteArray jour = QByteArray::number(JourDuJour() - 200);
    int i = 0;
    // The order of the records matters: other tests read Acier back as Placements[0] and Bon as
    // Placements[1].
    p.Placements[i++] = Fiche(atlas, 0, "Acier")(Champs::Coût, "1000")(Champs::Quantité, "10")(Champs::Cours, "100")(
        Champs::Règlement, jour);
    // Priced per 100 of face value, so 10000 at 98 is worth 9800.
    p.Placements[i++] = Fiche(atlas, 17, "Bon")(Champs::Coût, "9700")(Champs::Quantité, "10000")(
        Champs::PrixAchat, "97")(Champs::Taux, "3")(Champs::Règlement, "20260101")(Champs::Échéance, "20261231")(
        Champs::Cours, "98");
    p.Placements[i++] = Fiche(atlas, 6, "Indice")(Champs::Coût, "1000")(Champs::PrixAchat, "100")(
        Champs::Taux, "100")(Champs::Règlement, "20250101")(Champs::Échéance, "20260101")(
        Champs::ÉchéanceIndexée, "20300101")(Champs::Cours, "100");
    // Matured on 1 January 2025, more than a year before the test day, so it must be shown as
    // expired.
    p.Placements[i++] = Fiche(atlas, 4, "Vieux")(Champs::Coût, "1000")(Champs::Taux, "2")(Champs::Règlement,
                                                                                         "20200101")(
        Champs::Échéance, "20250101")(Champs::Fréquence, "12");
    // Matures 10 days after the test day, inside the warning period of 21 days that init sets.
    p.Placements[i++] = Fiche(zinc, 4, "Proche")(Champs::Coût, "5000")(Champs::Taux, "3")(Champs::Règlement,
                                                                                        "20250101")(
        Champs::Échéance, dans(10))(Champs::Fréquence, "12");
    p.Placements[i++] = Fiche(zinc, 0, "Zeta")(Champs::Coût, "500")(Champs::Quantité, "5")(Champs::Cours, "90")(
        Champs::Règlement, jour);
    // Numbers are padded to three digits so that names sort in numeric order; 60 extra shares run
    // from Titre 000 to Titre 059.
    for (int k = 0; k < actionsEnPlus; ++k)
      p.Placements[i++] = Fiche(zinc, 0, "Titre " + QByteArray::number(k).rightJustified(3, '0'))(
          Champs::Coût, "100")(Champs::Quantité, "1")(Champs::Cours, "101")(Champs::Règlement, jour);
    état().SectionChargée = 1;
  }

  // Unloads the former report before loading one, so that it is built from the present portfolio
  // and settings. Null means that it did not load or that its window did not become active in
  // time.
  EcranRapport1 *ouvrir() {
    déchargerÉcran(QStringLiteral("rapport1"));
    auto *e = qobject_cast<EcranRapport1 *>(chargerÉcran(QStringLiteral("rapport1")));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    return e;
  }
  // Row of a title.
  static int rangée(EcranRapport1 *e, const QString &titre) {
    // Row 0 holds the column headings, so the search starts at 1. An expired placement shows its
    // title followed by a marked notice, hence the second comparison; the space and stars in it
    // keep a title from matching a longer one that merely begins the same way.
    for (int r = 1; r < e->Grille2->Rows(); ++r)
      if (texte(e->Grille2, r, 0) == titre || texte(e->Grille2, r, 0).startsWith(titre + QStringLiteral(" **")))
        return r;
    // Callers pass the result straight to the grid, so an absent title shows up as a failure
    // there.
    return -1;
  }
  static void feuille(int largeur, int hauteur) {
    imprimante().setOrientation(vbPRORLandscape);
    imprimante().setWidth(largeur);
    imprimante().setHeight(hauteur);
  }
  // Prints through the panel, as a user does: open it, choose the second option for a single
  // group, confirm. The returned pointer leads into the list of captured documents, so it should
  // be used before anything else is printed. Null means that the panel did not open or that
  // nothing was captured.
  const DocumentImprimé *imprimer(EcranRapport1 *e, bool unGroupe, const QString &pdf = {}) {
    cliquerÀGauche(e->Commande1(1));
    if (!e->Frame1->isVisible()) return nullptr;
    if (unGroupe) cliquerÀGauche(e->Option1(1));
    const QString captures = qEnvironmentVariable("FOYALIS_CAPTURES");
    // A PDF is written only when the caller asks for one and the environment names a folder for
    // it. The text of the argument itself is not used.
    if (!pdf.isEmpty() && !captures.isEmpty()) imprimante().forcerPdf(captures);
    cliquerÀGauche(e->Command1(0));
    // Cleared right after the print, so that later ones do not write a PDF as well.
    imprimante().forcerPdf(QString());
    if (imprimante().documentsCapturés().isEmpty()) return nullptr;
    return &imprimante().documentsCapturés().last();
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransRapportActif();
  }

  void init() {
    réinitialiserPourTests();
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    fixerAujourdhui(QDate(2026, 5, 5));
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    // Proche, due in 10 days, falls within this notice period and gets its warning.
    paramètres().JoursAvisÉchéance = 21;
    EffaceTables();
    état().DateConfirmée = false;
    état().NomFichier = "Maison";
    CréerFichier();
    // Must be on before any test prints, so that pages end up in documentsCapturés. The list is
    // then emptied so that last() cannot return a document from an earlier test.
    imprimante().activerCapture(true);
    imprimante().documentsCapturés().clear();
    imprimante().setOrientation(vbPRORPortrait);
    imprimante().rétablirFormatParDéfaut();
  }
  void cleanup() {
    // Without this the fake purchase screen would stay registered and its button would no longer
    // be dimmed in other tests.
    ecrans_essai::oublier(QStringLiteral("Feuille1"));
    déchargerÉcran(QStringLiteral("rapport1"));
    imprimante().activerCapture(false);
    imprimante().rétablirFormatParDéfaut();
  }

  void chargement() {
    portefeuilleType();
    EcranRapport1 *e = ouvrir();
    QVERIFY(e);
    Grille *g = e->Grille2;
    QCOMPARE(paramètres().DernierBilan, 3);
    QCOMPARE(texte(g, 1, 0), QStringLiteral("Atlas"));
    QVERIFY(g->CellFontBold(1, 0));
    QCOMPARE(texte(g, 2, 0), QStringLiteral("Actions"));
    QCOMPARE(g->CellForeColor(2, 0), QColor(255, 0, 0));
    QCOMPARE(texte(g, 3, 0), QStringLiteral("Acier"));
    const int vieux = rangée(e, QStringLiteral("Vieux"));
    // The notice is part of the title cell itself, which is why rangée accepts a title followed by
    // stars.
    QVERIFY(texte(g, vieux, 0).endsWith(QStringLiteral("«Vendre ou retirer».**")));
    QCOMPARE(g->CellBackColor(vieux, 1), QColor(255, 255, 0));
    QCOMPARE(texte(g, vieux, 4), QStringLiteral("      ÉCHU"));
    const int proche = rangée(e, QStringLiteral("Proche"));
    QCOMPARE(texte(g, proche, 4), QStringLiteral("Bientôt échu"));
    QCOMPARE(g->CellBackColor(proche, 1), QColor(0, 255, 192));
    QVERIFY(e->Label2->isVisible());
    QCOMPARE(e->Label1(0)->text(), QStringLiteral("Valeur à jour : 18 300,96"));
    // The cursor starts on the first row under the headings, in the first column after the titles.
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->Col(), 1);
    // The commands to screens that are not there stay dimmed.
    for (int i : {2, 3, 4, 5, 6, 10}) QVERIFY(!e->Commande1(i)->isEnabled());
    QVERIFY(capturer(e, "rapport1-compte.png"));
  }

  // The view switches rebuild the screen; a typed price stays.
  void vuesEtCoursTape() {
    portefeuilleType();
    EcranRapport1 *e = ouvrir();
    QVERIFY(e);
    const int acier = rangée(e, QStringLiteral("Acier"));
    cliquerCellule(e->Grille2, acier, 6);
    ATTENDRE(e->Texte2->isVisible());
    // The editor opens on the present price with four decimals; the keys typed next replace that
    // text instead of adding to it.
    QCOMPARE(e->Texte2->text(), QStringLiteral("100,0000"));
    QTest::keyClicks(e->Texte2, "12,5");
    QVERIFY(capturer(e, "rapport1-editeur.png"));
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QCOMPARE(texte(e->Grille2, acier, 6), QStringLiteral("12,5"));
    // The value follows the price at once: 10 shares at 12,5 make 125,00.
    QCOMPARE(texte(e->Grille2, acier, 3), QStringLiteral("125,00"));
    // The record keeps a decimal point whatever the separator on screen, with four decimals, and
    // pads the price with spaces to nine characters.
    QCOMPARE(Champ(portefeuille().Placements[0], Champs::Cours), QByteArray("12.5000  "));
    // Typing a price also adds one entry to the price history of the placement.
    QCOMPARE(LireLigneCours(portefeuille().HistoriqueCours[0]).size(), 1);
    // Enter moved on to the next price (the bill's).
    QVERIFY(e->Texte2->isVisible());
    QCOMPARE(e->LigneÉditée, rangée(e, QStringLiteral("Indice")));
    QTest::keyClick(e->Texte2, Qt::Key_Up);
    QCOMPARE(e->LigneÉditée, acier);
    // Acier is the first row with a price to edit, so moving up from it closes the editor.
    QTest::keyClick(e->Texte2, Qt::Key_Up);
    QVERIFY(!e->Texte2->isVisible());

    cliquerÀGauche(e->Commande1(9));
    // The switch may replace the screen a little later than the click. Waiting for a pointer that
    // is neither null nor the old one avoids touching the former screen.
    ATTENDRE(rapport() && rapport() != e);
    e = rapport();
    QVERIFY(QTest::qWaitForWindowActive(e, attente::Borne));
    QCOMPARE(texte(e->Grille2, 1, 0), QStringLiteral("Actions"));
    QCOMPARE(e->Commande1(9)->text(), QStringLiteral("Regrouper les titres par compte"));
    // The rebuilt grid formats the price from the record, so the 12,5 shown as typed now has four
    // decimals.
    QCOMPARE(texte(e->Grille2, rangée(e, QStringLiteral("Acier")), 6), QStringLiteral("12,5000"));
    QVERIFY(capturer(e, "rapport1-type.png"));

    cliquerÀGauche(e->Commande1(7));
    ATTENDRE(rapport() && rapport() != e);
    e = rapport();
    QVERIFY(QTest::qWaitForWindowActive(e, attente::Borne));
    QCOMPARE(e->Commande1(7)->text(), QStringLiteral("Bilan détaillé"));
    // The abridged view keeps only group rows, so each row under the headings is bold.
    for (int r = 1; r < e->Grille2->Rows(); ++r) QVERIFY(e->Grille2->CellFontBold(r, 0));
    // Detail columns are hidden by a width of zero; they keep their numbers, so the other columns
    // do not shift.
    for (int c : {1, 4, 5, 6, 9, 11}) QCOMPARE(e->Grille2->ColWidth(c), 0);
    QVERIFY(capturer(e, "rapport1-abrege.png"));

    // Leaving writes the data file; reading it again gives the typed price.
    cliquerÀGauche(e->Commande1(0));
    ATTENDRE(!rapport());
    // The portfolio in memory is emptied before the file is read, so the price checked below can
    // only come from the disk.
    ViderPortefeuille(portefeuille());
    état().SectionChargée = 0;
    OuvrirFichier();
    QCOMPARE(Champ(portefeuille().Placements[0], Champs::Cours), QByteArray("12.5000  "));
  }

  void bonAuDessusDe100() {
    portefeuilleType();
    EcranRapport1 *e = ouvrir();
    QVERIFY(e);
    const int bon = rangée(e, QStringLiteral("Bon"));
    cliquerCellule(e->Grille2, bon, 6);
    ATTENDRE(e->Texte2->isVisible());
    QTest::keyClicks(e->Texte2, "101");
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    // The price of a bill is limited to 100: the 101 typed is shown and stored as 100, and 10000
    // of face value is then worth 10 000,00.
    QCOMPARE(texte(e->Grille2, bon, 6), QStringLiteral("100"));
    QCOMPARE(Champ(portefeuille().Placements[1], Champs::Cours), QByteArray("100.0000 "));
    QCOMPARE(texte(e->Grille2, bon, 3), QStringLiteral("10 000,00"));
  }

  // The editor takes digits and separators only, one separator at a place.
  void toucheEditeur_data() {
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("lettres refusées") << "1a2b" << "12";
    // With the comma set as decimal separator, a typed point is turned into a comma.
    QTest::newRow("point en virgule") << "1.5" << "1,5";
    QTest::newRow("deux séparateurs") << "1,,5" << "1,5";
  }
  void toucheEditeur() {
    QFETCH(QString, frappe);
    QFETCH(QString, attendu);
    portefeuilleType();
    EcranRapport1 *e = ouvrir();
    QVERIFY(e);
    cliquerCellule(e->Grille2, rangée(e, QStringLiteral("Acier")), 6);
    ATTENDRE(e->Texte2->isVisible());
    QTest::keyClicks(e->Texte2, frappe);
    // The text is read before Enter, so the filtering must take place as each key arrives.
    QCOMPARE(e->Texte2->text(), attendu);
  }

  // Ctrl (or Caps Lock) keeps the first row's title painted after the next click.
  void marquage_data() {
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("verrou");
    QTest::newRow("ctrl") << true << 0;
    QTest::newRow("verrou majuscules") << false << 1;
    QTest::newRow("simple") << false << 0;
  }
  void marquage() {
    QFETCH(bool, ctrl);
    QFETCH(int, verrou);
    portefeuilleType();
    EcranRapport1 *e = ouvrir();
    QVERIFY(e);
    Grille *g = e->Grille2;
    const QColor marquée(0, 255, 255);
    // The colour is noted before the first click, because the row must return to it once another
    // row is chosen.
    const QColor avant = g->CellBackColor(5, 1);
    // The lock state has to be set before the click that reads it.
    clavier_essai::fixerVerrouMajuscules(verrou);
    cliquerCellule(g, 5, 2, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(g->CellBackColor(5, 0), marquée);
    QCOMPARE(g->CellBackColor(5, 11), marquée);
    // Released again so that the second click is a plain one; only the first click decides whether
    // the mark stays.
    clavier_essai::fixerVerrouMajuscules(0);
    cliquerCellule(g, 9, 2);
    QCOMPARE(g->CellBackColor(9, 0), marquée);
    QCOMPARE(g->CellBackColor(5, 1), avant);
    // Only the title cell can keep the mark; the other cells of the row go back to their colour in
    // every case. After a plain click the title has no colour of its own, which is the invalid
    // QColor().
    QCOMPARE(g->CellBackColor(5, 0), ctrl || verrou ? marquée : QColor());
  }

  // The hover box names the title under the pointer, and names it again
  // when the pointer comes back to that row.
  void survolTitre_data() {
    QTest::addColumn<bool>("horsGrille");
    QTest::newRow("sous les rangées") << false;
    QTest::newRow("hors de la grille") << true;
  }
  void survolTitre() {
    QFETCH(bool, horsGrille);
    portefeuilleType();
    EcranRapport1 *e = ouvrir();
    QVERIFY(e);
    Grille *g = e->Grille2;
    QWidget *vue = g->viewport();
    const int acier = rangée(e, QStringLiteral("Acier"));
    // The rectangle is relative to the grid and the mouse moves are sent to the viewport, so the
    // offset is taken off.
    const QPoint surAcier = g->rectangleCellule(acier, 0).center() - vue->pos();
    QTest::mouseMove(e->Label1(1), e->Label1(1)->rect().center());  // from wherever a previous case left it
    QTest::mouseMove(vue, surAcier);
    ATTENDRE(e->Picture1->isVisible());
    QCOMPARE(e->Picture1->text(), QStringLiteral("Acier"));
    // Hovering also moves the current row, without any click.
    QCOMPARE(g->Row(), acier);
    if (horsGrille) {
      QTest::mouseMove(e->Label1(0), e->Label1(0)->rect().center());
    } else {
      const QRect dernière = g->rectangleCellule(g->Rows() - 1, 0);
      // One row height below the bottom of the last row, which is blank grid. The check that
      // follows makes sure the point is still inside the viewport; otherwise this case would be
      // the same as leaving the grid.
      const QPoint dessous(surAcier.x(), dernière.bottom() + dernière.height() - vue->y());
      QVERIFY(dessous.y() < vue->height());
      QTest::mouseMove(vue, dessous);
    }
    ATTENDRE(!e->Picture1->isVisible());
    // Back on the same row as before: the box must show again although the title has not changed.
    QTest::mouseMove(vue, surAcier);
    ATTENDRE(e->Picture1->isVisible());
    QCOMPARE(e->Picture1->text(), QStringLiteral("Acier"));
  }

  void colonnes() {
    portefeuilleType();
    EcranRapport1 *e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(8));
    QVERIFY(e->Cadre->isVisible());
    QVERIFY(e->Check1(0)->isChecked());
    QVERIFY(capturer(e, "rapport1-colonnes.png"));
    cliquerÀGauche(e->Check1(0));
    cliquerÀGauche(e->Check1(3));
    cliquerÀGauche(e->Command1(2));
    QVERIFY(!e->Cadre->isVisible());
    // One digit per optional column, and digit i governs grid column i + 1. Unticking boxes 0 and
    // 3 clears the first and fourth digits and so hides columns 1 and 4.
    QCOMPARE(paramètres().ColonnesActif, QByteArray("01101111111"));
    QCOMPARE(e->Grille2->ColWidth(1), 0);
    QCOMPARE(e->Grille2->ColWidth(4), 0);
    QVERIFY(e->Grille2->ColWidth(2) > 0);
    // The cursor stood in column 1, now hidden, and has moved to the next visible one.
    QCOMPARE(e->Grille2->Col(), 2);
  }

  // The purchase screen opens with the current row handed over.
  void acheterAvecTransfert() {
    // Registered before the report opens: its button to this screen is dimmed when the target does
    // not exist.
    enregistrerÉcran(QStringLiteral("Feuille1"), [](const Ouverture &o) { return new FauxAchat(o); });
    portefeuilleType();
    EcranRapport1 *e = ouvrir();
    QVERIFY(e);
    QVERIFY(e->Commande1(3)->isEnabled());
    const int acier = rangée(e, QStringLiteral("Acier"));
    // The click makes Acier the current row, and it is this row that the button hands over.
    cliquerCellule(e->Grille2, acier, 2);
    QCOMPARE(e->Grille2->Row(), acier);
    cliquerÀGauche(e->Commande1(3));
    ATTENDRE(écranChargé(QStringLiteral("Feuille1")));
    QCOMPARE(reçuCompte, QByteArray(1, atlas));
    QCOMPARE(reçuType, QByteArray("0"));
    QCOMPARE(reçuTitre, QByteArray("Acier"));
    déchargerÉcran(QStringLiteral("Feuille1"));
  }

  void doubleClic() {
    enregistrerÉcran(QStringLiteral("Feuille1"), [](const Ouverture &o) { return new FauxAchat(o); });
    portefeuilleType();
    EcranRapport1 *e = ouvrir();
    QVERIFY(e);
    // Row 1 is the heading of the Atlas group, not a placement, so only the account can be handed
    // over and the type and title stay empty.
    const QRect rc = e->Grille2->rectangleCellule(1, 2);
    QTest::mouseDClick(e->Grille2->viewport(), Qt::LeftButton, Qt::NoModifier,
                       rc.center() - e->Grille2->viewport()->pos());
    ATTENDRE(écranChargé(QStringLiteral("Feuille1")));
    QCOMPARE(reçuCompte, QByteArray(1, atlas));
    QVERIFY(reçuType.isEmpty());
    QVERIFY(reçuTitre.isEmpty());
    déchargerÉcran(QStringLiteral("Feuille1"));
  }

  void impression() {
    // The 60 extra shares make the report too long for a single page.
    portefeuilleType(60);
    feuille(15840, 12240);
    EcranRapport1 *e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(e->Frame1->isVisible());
    QVERIFY(e->Option1(0)->text().startsWith(QStringLiteral("Imprimer tous les comptes.")));
    QVERIFY(capturer(e, "rapport1-impression.png"));
    // Closes the panel without printing; imprimer then opens it again by itself.
    cliquerÀGauche(e->Command1(1));
    QVERIFY(!e->Frame1->isVisible());
    // Any text other than an empty one asks for the PDF.
    const DocumentImprimé *d = imprimer(e, false, QStringLiteral("pdf"));
    QVERIFY(d);
    QVERIFY(d->pages.size() >= 2);
    const double H = imprimante().Height();
    for (int page = 1; page <= d->pages.size(); ++page) {
      QCOMPARE(d->pages[page - 1].orientation, int(vbPRORLandscape));
      const auto t = d->textesDeLaPage(page);
      QVERIFY(!t.isEmpty());
      QCOMPARE(versÉcran(t[0].texte), QStringLiteral("Bilan de l'actif du portefeuille « Maison »  (5 mai 2026)"));
      QVERIFY(t[0].gras);
      QCOMPARE(t[0].taille, 12.0);
      bool titres = false, numéro = false;
      double basEntête = 0;
      for (const auto &x : t) {
        if (versÉcran(x.texte) == QStringLiteral("Titres des placements")) titres = true;
        // A page number is looked for only in the bottom 1800 units, so that the same digits
        // inside the table are not taken for it.
        if (x.texte == QByteArray::number(page) && x.y > H - 1800) numéro = true;
        // Keeps the lowest group heading of the page; the others lie above it and meet the limit
        // as well.
        if (x.gras && (x.texte == "Atlas" || x.texte == "Zinc")) basEntête = std::max(basEntête, x.y);
      }
      QVERIFY2(titres, qPrintable(QString::number(page)));
      // The first page carries no number; the others must have one.
      QCOMPARE(numéro, page >= 2);
      // No group header among the last three lines of a page.
      if (basEntête > 0) QVERIFY(basEntête + 3 * 200 <= H - 1800);
    }
    // A rule after every second investment.
    QVERIFY(d->traits.size() >= 20);
    const QByteArray tout = d->toutLeTexte();
    // The last share of the series, which proves that no placement was lost at the page breaks.
    QVERIFY(tout.contains("Titre 059"));
    QVERIFY(tout.contains(depuisÉcran(QStringLiteral("Valeur à jour : "))));

    // Only the group of the current row.
    cliquerCellule(e->Grille2, rangée(e, QStringLiteral("Acier")), 2);
    cliquerÀGauche(e->Commande1(1));
    // The option is worded for the group of the current row and announces its number of pages,
    // with a no-break space before the word.
    QCOMPARE(e->Option1(1)->text(), QStringLiteral("Imprimer seulement le compte «Atlas». (1\u00a0page)"));
    cliquerÀGauche(e->Command1(1));
    // The capture list may grow here, so the earlier document is no longer read after this point.
    const DocumentImprimé *g = imprimer(e, true);
    QVERIFY(g);
    const QByteArray seul = g->toutLeTexte();
    QVERIFY(seul.contains("Acier"));
    QVERIFY(!seul.contains("Titre 001"));
    QCOMPARE(g->pages.size(), 1);
  }

  // The abridged printout ends with its last group.
  void impressionAbregee() {
    // Set before the screen opens, which then starts in the abridged view.
    paramètres().BilanAbrégé = -1;
    portefeuilleType();
    feuille(15840, 12240);
    EcranRapport1 *e = ouvrir();
    QVERIFY(e);
    // The headings and one row for each of the two accounts.
    QCOMPARE(e->Grille2->Rows(), 3);
    cliquerÀGauche(e->Commande1(1));
    // The choice of a single group is not offered in this view, so the whole report is printed.
    QVERIFY(!e->Option1(1)->isVisible());
    const DocumentImprimé *d = imprimer(e, false);
    QVERIFY(d);
    QVERIFY(d->toutLeTexte().contains("Zinc"));
  }
};

// Q_OBJECT is used in a source file here, so the matching moc file has to be included after the
// class.
QTEST_MAIN(TestRapport1)
#include "tst_rapport1.moc"
