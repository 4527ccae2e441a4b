/*
 * Drives the purchase history screen with simulated clicks, keys and wheel turns, then checks what
 * its grid, its message boxes, the journal file and the captured printouts hold. Before each test,
 * init builds a new temporary folder, fixes today's date and writes a journal of three years;
 * ouvrir then loads the screen on it. The helpers act on the screen as a user would and read the
 * grid back as plain strings, while journal rereads the file, so a change is checked both on
 * screen and on disk. Replies to message boxes must be queued before the click that opens the box,
 * and cleanup fails a test that leaves one unused.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QtTest>
#include <QWheelEvent>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/screens/histacha.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/fichesachat.h"
#include "support/support.h"

namespace {

// Grid cells and printed text are compared as bytes in the program's own encoding, so accented
// literals must pass through here first; a raw UTF-8 literal would not match.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// One constant is one year's block, that is, one line of the journal with its purchase records set
// end to end.
const QByteArray Bloc2024 = ficheAchat("2024-07-01|Vieux|1|50|5|10");
// The records stand in neither date nor title order, so a grid that merely followed the file would
// fail. Alpha and Zeta share a date: the date order expected below is Moyen, Alpha, Zeta, with the
// title settling the tie.
const QByteArray Bloc2025 = ficheAchat("2025-03-12|Zeta|0|1234.5|100|12.345") + ficheAchat("2025-03-12|Alpha|:|10000|10000|98.5") +
                            ficheAchat("2025-01-05|Moyen|4|500|500");
const QByteArray Seul2023 = ficheAchat("2023-02-02|Unique|0|10|1|10");

}  // namespace

// Qt Test runs the private slots, with init and cleanup around each test and each data row. A
// QVERIFY that fails inside a helper leaves only that helper; the calling test carries on with its
// next line.
class TestEcranHistacha : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  // Replaces the whole journal, one CRLF-ended line per block. It needs the folder made in init,
  // and a screen should be opened after it to show the new contents.
  void écrireJournal(const QList<QByteArray> &blocs) {
    QByteArray t;
    for (const QByteArray &b : blocs) t += b + "\r\n";
    QVERIFY(écrireMagasin(t, dossier->chemin("Porte.HIS"), dossier->chemin() + "/"));
  }
  // Gives the journal back as one entry per year, in file order: with the data of init, entry 0 is
  // 2023, 1 is 2024 and 2 is 2025.
  QList<QByteArray> journal() {
    QList<QByteArray> l = lireMagasin(dossier->chemin("Porte.HIS")).split('\n');
    // Splitting on the line feed leaves a carriage return at the end of each line, removed here.
    // The text after the last CRLF is an empty piece, which chop leaves alone and the next line
    // drops; an empty journal thus gives an empty list.
    for (QByteArray &b : l) b.chop(1);
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }
  // Unloads a screen still open from before, so that the one returned has been loaded anew from
  // the current file and settings. Returns null if the screen is of another type or its window
  // does not become active in time; callers check this before using it.
  EcranHistacha *ouvrir() {
    déchargerÉcran(QStringLiteral("histacha"));
    auto *e = qobject_cast<EcranHistacha *>(chargerÉcran(QStringLiteral("histacha")));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    QCoreApplication::processEvents();
    return e;
  }
  // Skips row 0, the headings, and joins the first two columns. Their order follows the sort:
  // "2025-01-05|Moyen" by date, "Moyen|2025-01-05" by title, so one comparison checks the columns,
  // the contents and the sort.
  static QStringList rangées(EcranHistacha *e) {
    QStringList r;
    for (int i = 1; i < e->Grille2->Rows(); ++i)
      r << versÉcran(e->Grille2->TextMatrix(i, 0) + '|' + e->Grille2->TextMatrix(i, 1));
    return r;
  }
  static QStringList années(EcranHistacha *e) {
    QStringList l;
    for (int i = 0; i < e->Combo1->count(); ++i) l << e->Combo1->itemText(i);
    return l;
  }
  // Waits one millisecond more than the double-click interval before clicking, so that two calls
  // in a row count as two single clicks and do not open the correction frame. The rectangle check
  // stops the click from landing elsewhere when the cell has no visible area.
  static void choisirRangée(EcranHistacha *e, int r, int c = 1, Qt::KeyboardModifiers m = {}) {
    const QRect rc = e->Grille2->rectangleCellule(r, c);
    QVERIFY(!rc.isEmpty());
    QTest::mouseClick(e->Grille2->viewport(), Qt::LeftButton, m, rc.center(), QApplication::doubleClickInterval() + 1);
  }
  // Selects the row first and confirms it, then double-clicks it. The title field must have the
  // focus once the frame shows, since the tests go on from there to the other fields.
  static void ouvrirCorrection(EcranHistacha *e, int r) {
    choisirRangée(e, r);
    QCOMPARE(e->Grille2->Row(), r);
    QTest::mouseDClick(e->Grille2->viewport(), Qt::LeftButton, {}, e->Grille2->rectangleCellule(r, 1).center());
    ATTENDRE(e->Frame2->isVisible());
    QVERIFY(e->Text1(0)->hasFocus());
  }
  // Sends one wheel event straight to the grid's viewport; a delta of -120 is one notch down and
  // 120 one notch up. Delivery is immediate, so callers can check the top row at once.
  static void tournerMolette(EcranHistacha *e, int delta) {
    Grille *g = e->Grille2;
    const QPoint p(40, 80);
    QWheelEvent w(p, g->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    // The time lives on between calls and grows by 50, giving 1050, 1100 and so on, so no two
    // wheel events carry the same timestamp.
    static ulong moment = 1000;
    w.setTimestamp(moment += 50);
    QApplication::sendEvent(g->viewport(), &w);
  }
  // Clicks the field, replaces its text by typing.
  static void taper(QLineEdit *t, const QString &texte) {
    cliquerÀGauche(t);
    QVERIFY(t->hasFocus());
    // Selecting all and erasing matters because the fields open already filled; typing alone would
    // add to the old text. No Enter is sent: tests press Return themselves when they want the
    // field to check its value.
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_Backspace);
    frapper(t, texte);
  }

 private slots:
  // Runs once for the whole class, so the screen registrations hold for all the tests, while the
  // data is rebuilt by init.
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcranHistoriqueAchats();
  }
  void init() {
    // The test of the opening leaves the title order switched on, and the later tests expect the
    // date order without setting it; they count on this call for that.
    réinitialiserPourTests();
    // The new folder replaces and destroys the one of the previous test. The paths below are taken
    // from it, so it has to come first.
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
    EffaceTables();
    // With today in 2026 and no 2026 purchase in the journal, 2025 is the year the screen must
    // open on. Dates in 2026 can still be entered, while 2027 is a future year.
    fixerAujourdhui(QDate(2026, 3, 15));
    // Must match the base name of the journal file that the helpers write and read.
    état().NomFichier = "Porte";
    CréerFichier();
    état().SectionChargée = 0;
    écrireJournal({Seul2023, Bloc2024, Bloc2025});
    imprimante().activerCapture(true);
    // Captured documents are counted from zero in each test, so a size of 1 means exactly one
    // printout.
    imprimante().documentsCapturés().clear();
  }
  // Also runs after a failed test, so a forced PDF folder or a fixed date does not reach the next
  // one.
  void cleanup() {
    déchargerÉcran(QStringLiteral("histacha"));
    QCoreApplication::processEvents();
    imprimante().forcerPdf(QString());
    fixerAujourdhui(QDate());
    // A reply still queued means that an expected message box never opened; the test fails here
    // even if its other checks passed.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // The latest year not after today's, in either order; the order command
  // reloads the screen in the other.
  void ouverture() {
    EcranHistacha *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("histacha"));
    QCOMPARE(années(e), (QStringList{"2023", "2024", "2025"}));
    QCOMPARE(e->Combo1->currentText(), QStringLiteral("2025"));
    QCOMPARE(e->Label40->text(), QStringLiteral(" Historique des achats de l'année 2025"));
    QCOMPARE(rangées(e), (QStringList{"2025-01-05|Moyen", "2025-03-12|Alpha", "2025-03-12|Zeta"}));
    QCOMPARE(e->Grille2->TextMatrix(0, 0), cp("Date d'achat"));
    // The record was given 1234.5: the grid shows two decimals and the decimal comma set in init.
    QCOMPARE(e->Grille2->TextMatrix(3, 2), QByteArray("1234,50"));
    QCOMPARE(e->Grille2->TextMatrix(2, 7), QByteArray("K"));
    // The colours are in blue-green-red order: 0xFFFF00 is cyan and 0x00FFFF, used for the
    // selected row, is yellow. An invalid colour means the cell has none of its own.
    QCOMPARE(e->Grille2->CellBackColor(1, 3), Formes::couleurBGR(0xFFFF00));
    QVERIFY(!e->Grille2->CellBackColor(2, 3).isValid());
    QCOMPARE(e->Grille2->Row(), 1);
    QCOMPARE(e->Grille2->Col(), 1);
    QVERIFY(capturer(e, "histacha-date.png"));

    QCOMPARE(e->Commande1(5)->text(), QStringLiteral("Ordonner selon les titres"));
    cliquerÀGauche(e->Commande1(5));
    // The order command replaces the screen object, so the old pointer must not be used again. The
    // wait ends only when a different object is loaded, and e is then fetched anew.
    ATTENDRE(écranChargé(QStringLiteral("histacha")) && écranChargé(QStringLiteral("histacha")) != e);
    QCOMPARE(paramètres().OrdreHistorique, -1);
    e = qobject_cast<EcranHistacha *>(écranChargé(QStringLiteral("histacha")));
    QVERIFY(e);
    QCOMPARE(e->Commande1(5)->text(), QStringLiteral("Classer par date d'achat"));
    QCOMPARE(e->Grille2->TextMatrix(0, 0), cp("Titres des placements"));
    QCOMPARE(rangées(e), (QStringList{"Alpha|2025-03-12", "Moyen|2025-01-05", "Zeta|2025-03-12"}));
    // The reloaded window did not go through ouvrir, so it is activated here; without that the
    // typing below could not rely on the focus.
    e->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e, attente::Borne));
    QVERIFY(capturer(e, "histacha-titre.png"));

    // Another year typed and Enter.
    cliquerÀGauche(e->Combo1->lineEdit());
    QVERIFY(e->Combo1->hasFocus());
    QTest::keyClick(e->Combo1->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e->Combo1->lineEdit(), "2024");
    QTest::keyClick(e->Combo1->lineEdit(), Qt::Key_Return);
    // The same screen object refills its grid this time, and the title order stays in force, hence
    // the title before the date.
    QCOMPARE(rangées(e), (QStringList{"Vieux|2024-07-01"}));
    QCOMPARE(état().AnnéeChoisie, QByteArray("2024"));
  }

  // A click paints the row yellow and gives the former one back its colour;
  // the hover label names the type under the pointer.
  void selectionEtSurvol() {
    EcranHistacha *e = ouvrir();
    QVERIFY(e);
    // Row 2 has no colour of its own and row 1 is cyan, so the two passes check both cases:
    // leaving row 2 must clear the yellow, and leaving row 1 must bring the cyan back.
    choisirRangée(e, 2);
    QCOMPARE(e->Grille2->CellBackColor(2, 0), Formes::couleurBGR(0x00FFFF));
    choisirRangée(e, 3);
    QCOMPARE(e->Grille2->CellBackColor(3, 4), Formes::couleurBGR(0x00FFFF));
    QVERIFY(!e->Grille2->CellBackColor(2, 4).isValid());
    choisirRangée(e, 1);
    choisirRangée(e, 2);
    QCOMPARE(e->Grille2->CellBackColor(1, 4), Formes::couleurBGR(0xFFFF00));

    // Column 7 holds the type code, "K" for this row, and the label spells it out. Moving to
    // column 3 of the same row must hide it, so the label depends on the column as well as the
    // row.
    QTest::mouseMove(e->Grille2->viewport(), e->Grille2->rectangleCellule(2, 7).center());
    ATTENDRE(e->Picture1->isVisible());
    QCOMPARE(e->Picture1->findChild<QLabel *>()->text(), QStringLiteral("Obligations négociables"));
    QTest::mouseMove(e->Grille2->viewport(), e->Grille2->rectangleCellule(2, 3).center());
    ATTENDRE(!e->Picture1->isVisible());
  }

  // A date moved into the next year: the purchase leaves the 2025 block for
  // a new 2026 block, and the row leaves the list.
  void correctionAutreAnnee() {
    fixerAujourdhui(QDate(2026, 3, 15));
    EcranHistacha *e = ouvrir();
    QVERIFY(e);
    ouvrirCorrection(e, 2);
    // Just below the row.
    QCOMPARE(e->Frame2->y(), e->Grille2->viewport()->mapTo(e, e->Grille2->rectangleCellule(2, 0).bottomLeft()).y() + 1);
    QVERIFY(capturer(e, "histacha-correction.png"));
    QCOMPARE(e->Text1(0)->text(), QStringLiteral("Alpha"));
    QCOMPARE(e->Text1(2)->text(), QStringLiteral("10 000,00"));
    // Entered without leading zeros on purpose: Return must rewrite it as 2026-02-01 and pass the
    // focus to the next field.
    taper(e->Text1(1), QStringLiteral("2026-2-1"));
    QTest::keyClick(e->Text1(1), Qt::Key_Return);
    QCOMPARE(e->Text1(1)->text(), QStringLiteral("2026-02-01"));
    QVERIFY(e->Text1(2)->hasFocus());
    cliquerÀGauche(e->Command2(0));
    QVERIFY(!e->Frame2->isVisible());
    QCOMPARE(rangées(e), (QStringList{"2025-01-05|Moyen", "2025-03-12|Zeta"}));
    // The grid stays on 2025 although the purchase has gone to 2026; the new year only joins the
    // list of years.
    QCOMPARE(années(e), (QStringList{"2023", "2024", "2025", "2026"}));
    const QList<QByteArray> j = journal();
    QCOMPARE(j.size(), 4);
    QCOMPARE(j[2], ficheAchat("2025-03-12|Zeta|0|1234.5|100|12.345") + ficheAchat("2025-01-05|Moyen|4|500|500"));
    // A record starts with a date of 10 bytes and a title padded to 30: "2026-02-01Alpha" is 15
    // bytes, so 25 spaces fill it to 40. The amount takes 16 bytes from offset 41, with a decimal
    // point in the file where the screen shows a comma.
    QCOMPARE(j[3].left(40), QByteArray("2026-02-01Alpha") + QByteArray(25, ' '));
    QCOMPARE(j[3].mid(41, 16), QByteArray("10 000.00       "));
  }

  // Refused dates: a future year takes back the row's date; a year before
  // 1981 is refused with a message and the purchase stays.
  void correctionRefusee() {
    EcranHistacha *e = ouvrir();
    QVERIFY(e);
    const QList<QByteArray> avant = journal();
    ouvrirCorrection(e, 1);
    // The two refusals come at different moments. The future year is undone by Return in the field
    // itself, whereas 1975 passes the field and is stopped only when the correction is confirmed.
    taper(e->Text1(1), QStringLiteral("2027-01-01"));
    QTest::keyClick(e->Text1(1), Qt::Key_Return);
    QCOMPARE(e->Text1(1)->text(), QStringLiteral("2025-01-05"));
    taper(e->Text1(1), QStringLiteral("1975-01-01"));
    QTest::keyClick(e->Text1(1), Qt::Key_Return);
    QCOMPARE(e->Text1(1)->text(), QStringLiteral("1975-01-01"));
    Boites::répondre(vbOK);
    cliquerÀGauche(e->Command2(0));
    QCOMPARE(Boites::vues().last().texte,
             QStringLiteral("L'historique des achats ne garde pas les achats faits avant 1981."));
    // The frame stays open after the message so that the entry can be changed, and neither file
    // nor grid has moved.
    QVERIFY(e->Frame2->isVisible());
    QCOMPARE(journal(), avant);
    QCOMPARE(rangées(e), (QStringList{"2025-01-05|Moyen", "2025-03-12|Alpha", "2025-03-12|Zeta"}));
    // The user gives the refused correction up.
    cliquerÀGauche(e->Command2(1));
    QVERIFY(!e->Frame2->isVisible());
    QCOMPARE(journal(), avant);
  }

  // Two Ctrl-clicks on a row: one marker, the title otherwise whole.
  void ctrlClic() {
    EcranHistacha *e = ouvrir();
    QVERIFY(e);
    choisirRangée(e, 1, 1, Qt::ControlModifier);
    choisirRangée(e, 1, 1, Qt::ControlModifier);
    // Moyen is row 1 of the grid but the third record of the 2025 block. Records are 100 bytes
    // long, so it starts at 200 and its title at 210. The marker byte counts among the 30 bytes of
    // the title, which keeps the block at 300.
    const QByteArray b = journal()[2];
    QCOMPARE(b.size(), 300);
    QCOMPARE(b.mid(210, 30), LSet("\x9E" "Moyen", 30));
    QCOMPARE(b.mid(200, 10), QByteArray("2025-01-05"));
    QCOMPARE(versÉcran(e->Grille2->TextMatrix(1, 1)), versÉcran("\x9E" "Moyen"));
  }

  // One purchase, then the whole year, each after its question; deleting
  // the only purchase of a year removes the year.
  void suppression() {
    EcranHistacha *e = ouvrir();
    QVERIFY(e);
    choisirRangée(e, 2);
    cliquerÀGauche(e->Commande1(3));
    QVERIFY(e->Frame1->isVisible());
    QCOMPARE(e->Frame1->title(), QStringLiteral("Supprimer des rangées de l'historique"));
    QCOMPARE(e->Option1(0)->text(), QStringLiteral("Supprimer TOUS les titres de l'année 2025."));
    QCOMPARE(e->Option1(1)->text(), QStringLiteral("Supprimer le titre\n« Alpha »\nacheté le 2025-03-12."));
    QVERIFY(e->Option1(1)->isChecked());
    QVERIFY(capturer(e, "histacha-suppression.png"));
    // Answering no must leave the block as it was, byte for byte; the same deletion is then asked
    // for again and accepted.
    Boites::répondre(vbNo);
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(Boites::vues().last().texte,
             QStringLiteral("Désirez-vous supprimer le titre\r\n« Alpha »\r\nacheté le 2025-03-12?"));
    QCOMPARE(journal()[2], Bloc2025);

    choisirRangée(e, 2);
    cliquerÀGauche(e->Commande1(3));
    Boites::répondre(vbYes);
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(rangées(e), (QStringList{"2025-01-05|Moyen", "2025-03-12|Zeta"}));
    // The two remaining records keep their order in the file, which is not the order of the grid.
    QCOMPARE(journal()[2], ficheAchat("2025-03-12|Zeta|0|1234.5|100|12.345") + ficheAchat("2025-01-05|Moyen|4|500|500"));

    cliquerÀGauche(e->Commande1(3));
    cliquerÀGauche(e->Option1(0));
    Boites::répondre(vbYes);
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Désirez-vous supprimer TOUS les titres de l'année 2025?"));
    // Emptying a year removes its whole line from the journal rather than leaving a blank one, and
    // the screen falls back to 2024, the latest year left.
    QCOMPARE(journal(), (QList<QByteArray>{Seul2023, Bloc2024}));
    QCOMPARE(années(e), (QStringList{"2023", "2024"}));
    QCOMPARE(e->Combo1->currentText(), QStringLiteral("2024"));

    // The only purchase of 2023.
    QVERIFY(choisirDansListe(e->Combo1, QStringLiteral("2023")));
    // Choosing 2023 in the list is followed by this command before the grid is checked. Deleting
    // its single purchase must then have the same effect as deleting a whole year.
    cliquerÀGauche(e->Commande1(4));
    QCOMPARE(rangées(e), (QStringList{"2023-02-02|Unique"}));
    choisirRangée(e, 1);
    cliquerÀGauche(e->Commande1(3));
    Boites::répondre(vbYes);
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(journal(), (QList<QByteArray>{Bloc2024}));
    QCOMPARE(années(e), (QStringList{"2024"}));
    QCOMPARE(rangées(e), (QStringList{"2024-07-01|Vieux"}));
  }

  // The print frame's default bounds, a range with no purchase, and the
  // printout of the year in landscape.
  void impression_data() {
    QTest::addColumn<int>("ordre");
    QTest::addColumn<QString>("basse");
    QTest::addColumn<QString>("haute");
    QTest::addColumn<QString>("vide");
    // The default bounds are the first and last rows in the current order: dates when sorted by
    // date, titles when sorted by title. The message for an empty range changes its wording
    // likewise.
    QTest::newRow("by date") << 0 << QStringLiteral("2025-01-05") << QStringLiteral("2025-03-12")
                             << QStringLiteral("Aucun achat ne se situe entre les dates choisies.");
    QTest::newRow("by title") << -1 << QStringLiteral("Alpha") << QStringLiteral("Zeta")
                              << QStringLiteral("Aucun achat ne se situe entre les titres choisis.");
  }
  void impression() {
    QFETCH(int, ordre);
    QFETCH(QString, basse);
    QFETCH(QString, haute);
    QFETCH(QString, vide);
    // Set before the screen is opened, because the columns and the default bounds follow it.
    paramètres().OrdreHistorique = ordre;
    EcranHistacha *e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(e->Frame1->isVisible());
    // Printing and deleting share this frame; the deletion choices must be hidden when it serves
    // for printing.
    QVERIFY(!e->Option1(0)->isVisible());
    QCOMPARE(e->Text2(0)->text(), basse);
    QCOMPARE(e->Text2(1)->text(), haute);
    QVERIFY(e->Text2(0)->hasFocus());
    // When the variable is set, the printout also goes to that folder as a PDF to look at. The
    // checks that follow are the same either way.
    if (!qEnvironmentVariableIsEmpty("FOYALIS_CAPTURES"))
      imprimante().forcerPdf(qEnvironmentVariable("FOYALIS_CAPTURES"));
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
    const DocumentImprimé &d = imprimante().documentsCapturés()[0];
    QCOMPARE(d.pages.size(), 1);
    QCOMPARE(d.pages[0].orientation, static_cast<int>(vbPRORLandscape));
    const QByteArray tout = d.toutLeTexte();
    QVERIFY(tout.contains(cp("Achats de l'année 2025")));
    QVERIFY(tout.contains("Alpha") && tout.contains("Moyen") && tout.contains("Zeta"));
    QVERIFY(e->Grille2->hasFocus());

    imprimante().forcerPdf(QString());
    cliquerÀGauche(e->Commande1(1));
    // A range between two rows: nothing.
    const QString b = ordre ? QStringLiteral("B") : QStringLiteral("2025-02-01");
    const QString h = ordre ? QStringLiteral("C") : QStringLiteral("2025-02-28");
    taper(e->Text2(0), b);
    QTest::keyClick(e->Text2(0), Qt::Key_Return);
    QVERIFY(e->Text2(1)->hasFocus());
    taper(e->Text2(1), h);
    QTest::keyClick(e->Text2(1), Qt::Key_Return);
    Boites::répondre(vbOK);
    cliquerÀGauche(e->Command1(0));
    QCOMPARE(Boites::vues().last().texte, vide);
    // Still the one document of the first printing: the empty range printed nothing.
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
  }

  // Printed as a PDF (no printer), the year's journal keeps the apostrophe
  // of its title in the file's name.
  void nomDuPdf() {
    EcranHistacha *e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(e->Frame1->isVisible());
    // A folder apart from the data folder, so that the PDF is the only file found in it.
    DossierTest sortie;
    imprimante().forcerPdf(sortie.chemin());
    cliquerÀGauche(e->Command1(0));
    QVERIFY(Boites::vues().isEmpty());
    const QStringList pdf = QDir(sortie.chemin()).entryList(QDir::Files);
    QCOMPARE(pdf.size(), 1);
    QVERIFY2(pdf[0].startsWith(QString::fromUtf8("Achats de l'année 2025 ")) && pdf[0].endsWith(QStringLiteral(".pdf")),
             qPrintable(pdf[0]));
    QCOMPARE(imprimante().dernierPdf(), QDir(sortie.chemin()).filePath(pdf[0]));
  }

  // The wheel moves the top row, not the current row.
  void molette() {
    QByteArray grand;
    // The days run from 10 to 27 and start again, so they always have two digits. All 60 purchases
    // are in one year, which gives 61 rows with the headings, enough to scroll.
    for (int i = 0; i < 60; ++i) grand += ficheAchat("2025-01-" + QByteArray::number(10 + i % 18) + "|T" + QByteArray::number(i));
    écrireJournal({grand});
    EcranHistacha *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(e->Grille2->Rows(), 61);
    QTest::mouseMove(e->Grille2->viewport(), e->Grille2->rectangleCellule(1, 1).center());
    // The wheel acts only once the pointer is known to be over the grid, so the test waits for
    // this state before turning it.
    ATTENDRE_EGAL(MoletteActive, qint16(-1));
    tournerMolette(e, -120);
    tournerMolette(e, -120);
    // Two notches down bring the top row to 3, and the current row is then 3 as well. The notch up
    // that follows moves the top row alone, to 2, and leaves the current row at 3.
    QCOMPARE(e->Grille2->TopRow(), 3);
    QCOMPARE(e->Grille2->Row(), 3);
    tournerMolette(e, 120);
    QCOMPARE(e->Grille2->TopRow(), 2);
    QCOMPARE(e->Grille2->Row(), 3);
    // The year box's focus stops the wheel.
    cliquerÀGauche(e->Combo1->lineEdit());
    QVERIFY(e->Combo1->hasFocus());
    ATTENDRE_EGAL(MoletteActive, qint16(0));
    // The event goes directly to the grid, yet the top row must stay at 2: it is the wheel state,
    // now 0, that blocks it, not the place where the event arrives.
    tournerMolette(e, -120);
    QCOMPARE(e->Grille2->TopRow(), 2);
  }
};

// Supplies the main function with its QApplication. The moc output is included after it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestEcranHistacha)
#include "tst_histacha.moc"
