/*
 * Drives the agenda history screen with simulated clicks and keys, then checks its grid, its title
 * and the agenda text behind it. Each test starts from a fresh data folder with today fixed, and
 * puts records built by fiche straight into magasinMémento().TexteMémento before ouvrir loads the
 * screen, since the first rows are built from that text. After a click that rebuilds the grid,
 * construite has to be awaited before rangées reads it. Questions take their answers from a queue
 * filled beforehand, and cleanup checks that none is left over.
 */
#include <QDir>
#include <QFile>
#include <QWheelEvent>
#include <QtTest>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "organizer/memento.h"
#include "organizer/screens/histmemo.h"
#include "organizer/screens/memento.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// A record; jours " 0" unless given.
QByteArray fiche(const QByteArray &motif, const QString &texte, char affichage = '1', char répétition = '3',
                 const QByteArray &jours = " 0") {
  // Both date fields are derived from the pattern, and xxxx has to be replaced first: replacing xx
  // alone would turn that year into 0606. So xxxx/xx/16 gives 2026-06-16. The result is not
  // checked against the calendar: xxxx/xx/31 gives 2026-06-31. With a pattern of ten characters
  // the record is 160 bytes long: 1 + 10 + 10 + 10 + 2 + 1 + 1 + 4 + 120 + 1.
  QByteArray date = motif;
  date.replace('/', '-');
  if (date.startsWith("xxxx")) date = "2026" + date.mid(4);
  date.replace("xx", "06");
  return Chr(30) + motif + date + date + jours + affichage + répétition + Space(4) + LSet(depuisÉcran(texte), 120) +
         Chr(31);
}
const QByteArray vide = Space(159) + Chr(31);

}  // namespace

class TestEcranHistmemo : public QObject {
  Q_OBJECT
  DossierTest *dossier = nullptr;

  // Gives nullptr when the window does not become active or the grid does not show within
  // attente::Borne, so callers test the result first. The window must be active because the tests
  // check keyboard focus.
  EcranHistmemo *ouvrir() {
    auto *e = qobject_cast<EcranHistmemo *>(chargerÉcran("histmemo"));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    if (!QTest::qWaitFor([e] { return e->Grille2->isVisible(); }, attente::Borne)) return nullptr;
    return e;
  }
  static QStringList rangées(EcranHistmemo *e) {
    QStringList r;
    for (int i = 1; i < e->Grille2->Rows(); ++i)
      r << versÉcran(e->Grille2->TextMatrix(i, 0) + ' ' + e->Grille2->TextMatrix(i, 1));
    return r;
  }
  // The grid shown again after a build.
  static bool construite(EcranHistmemo *e) {
    return QTest::qWaitFor([e] { return e->Grille2->isVisible() && !e->Timer2.isActive(); }, attente::Borne);
  }
  // The delay, one millisecond more than the double-click interval, keeps this click from joining
  // an earlier one into a double-click. A check that fails in here leaves only the helper: the
  // calling test is marked failed but goes on.
  static void choisirRangée(EcranHistmemo *e, int r) {
    const QRect rc = e->Grille2->rectangleCellule(r, 1);
    QVERIFY(!rc.isEmpty());
    QTest::mouseClick(e->Grille2->viewport(), Qt::LeftButton, {}, rc.center(),
                      QApplication::doubleClickInterval() + 1);
    QCOMPARE(e->Grille2->Row(), r);
  }
  static void choisirPériode(EcranHistmemo *e, int option, const QString &date) {
    cliquer(e->Commande1(4));
    QVERIFY(e->Frame1->isVisible());
    QVERIFY(e->Option1(0)->isChecked());
    QCOMPARE(e->Text1->text(), versÉcran(DateDuJour()));
    cliquer(e->Option1(option));
    QTest::mouseClick(e->Text1, Qt::LeftButton);
    QTest::keyClick(e->Text1, Qt::Key_End);
    QTest::keyClick(e->Text1, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(e->Text1, Qt::Key_Backspace);
    frapper(e->Text1, date);
    cliquer(e->Command1(0));
    QVERIFY(e->Frame1->isHidden());
    QVERIFY(construite(e));
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAgenda();
  }
  void init() {
    // Screens are closed before the folder they work in is deleted. Monday 15 June 2026 makes the
    // current week 14 to 20 June, which many expected rows below depend on.
    FermerÉcrans(0);
    delete dossier;
    dossier = new DossierTest;
    QDir().mkpath(dossier->chemin("donnees"));
    réinitialiserPourTests();
    état().ÉtapeDépart = 0;
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin("donnees/"));
    fixerAujourdhui(QDate(2026, 6, 15));
    imprimante().activerCapture(true);
    imprimante().documentsCapturés().clear();
  }
  void cleanup() {
    FermerÉcrans(0);
    imprimante().forcerPdf(QString());
    // An answer still queued here means that an expected question was never asked.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }
  void cleanupTestCase() { delete dossier; }

  void ouvertureSurLaSemaine_data() {
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QStringList>("attendues");
    QTest::addColumn<QString>("titre");
    // The events sit on both sides of each edge of the week: Saturday 26 December and Sunday 3
    // January fall just outside, 27 December and 2 January just inside. Today on Wednesday the
    // 30th or on Sunday the 27th must bring up the same week, so a Sunday opens its own week.
    const QByteArray finAnnée = fiche("2026/12/26", "samedi avant") + fiche("2026/12/27", "dimanche") +
                                fiche("2027/01/02", "samedi") + fiche("2027/01/03", "dimanche après");
    QTest::newRow("semaine a cheval sur deux annees")
        << QDate(2026, 12, 30) << finAnnée << QStringList{"2026-12-27 dimanche", "2027-01-02 samedi"}
        << " Historique de l'agenda et du mémento (du 27 décembre 2026 au 2 janvier 2027)";
    QTest::newRow("un dimanche") << QDate(2026, 12, 27) << finAnnée
                                 << QStringList{"2026-12-27 dimanche", "2027-01-02 samedi"}
                                 << " Historique de l'agenda et du mémento (du 27 décembre 2026 au 2 janvier 2027)";
    QTest::newRow("aucun evenement dans la semaine")
        << QDate(2026, 6, 15) << finAnnée << QStringList() << " Historique de l'agenda et du mémento";
    QTest::newRow("agenda vide") << QDate(2026, 6, 15) << QByteArray() << QStringList()
                                 << " Historique de l'agenda et du mémento";
  }
  void ouvertureSurLaSemaine() {
    QFETCH(QDate, aujourdhui);
    QFETCH(QByteArray, texte);
    QFETCH(QStringList, attendues);
    QFETCH(QString, titre);
    fixerAujourdhui(aujourdhui);
    magasinMémento().TexteMémento = texte;
    auto *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("histmemo"));
    QCOMPARE(rangées(e), attendues);
    QCOMPARE(e->Label2->text(), titre);
    QVERIFY(e->Grille2->hasFocus());
    QCOMPARE(e->Grille2->Col(), 1);
    if (!attendues.isEmpty()) QCOMPARE(e->Grille2->Row(), 1);
    QCOMPARE(e->Grille2->TextMatrix(0, 0), depuisÉcran("Date de l'événement"));
    // Column 4 carries the position of the row's record in the text, as colonnes checks; width 0
    // hides it.
    QCOMPARE(e->Grille2->ColWidth(4), 0);
    QVERIFY(Molette::crochetsInstallés() == 1);
    if (QTest::currentDataTag() == QByteArray("semaine a cheval sur deux annees")) capturer(e, "histmemo_semaine.png");
  }

  void periodes_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("attendues");
    QTest::addColumn<QString>("période");
    QTest::newRow("un jour") << 0 << "2026-02-28" << QStringList{"2026-02-28 annuel 29 février", "2026-02-28 c"}
                             << " (du 28 février 2026 au 28 février 2026)";
    QTest::newRow("une semaine") << 1 << "2026-2-27"
                                 << QStringList{"2026-02-27 b", "2026-02-28 annuel 29 février", "2026-02-28 c"}
                                 << " (du 27 février 2026 au 5 mars 2026)";
    // The same day next month is lowered to 28 February and the period stops the day before, on
    // the 27th, which leaves out event c. In the next row the start itself is lowered, from 31 to
    // 30 April.
    QTest::newRow("un mois depuis le 31 janvier")
        << 2 << "2026-01-31" << QStringList{"2026-01-31 a", "2026-02-27 b"} << " (du 31 janvier 2026 au 27 février 2026)";
    QTest::newRow("31 avril, le 30") << 2 << "2026-04-31" << QStringList{"2026-05-01 mai", "2026-05-29 b mai"}
                                     << " (du 30 avril 2026 au 29 mai 2026)";
    // With today in June 2026 the monthly event is expected in June and July only, although the
    // period runs to May 2027. June has no 31st, so it falls on the 30th; likewise the yearly
    // event of 29 February falls on the 28th in 2027.
    QTest::newRow("une annee") << 3 << "2026-06-01"
                               << QStringList{"2026-06-14 dimanche", "2026-06-20 samedi", "2026-06-30 mensuel 31",
                                              "2026-07-31 mensuel 31", "2027-01-30 d",
                                              "2027-02-28 annuel 29 février"}
                               << " (du 1 juin 2026 au 31 mai 2027)";
    QTest::newRow("tous depuis une date")
        << 4 << "2026-07-01" << QStringList{"2026-07-31 mensuel 31", "2027-01-30 d", "2027-02-28 annuel 29 février"}
        << " (du 1 juillet 2026 au 28 février 2027)";
    // Repeated events are not carried back: 2024 had a 29 February, yet only that year's one-time
    // event is listed.
    QTest::newRow("il y a deux ans: pas de repetition")
        << 3 << "2024-01-01" << QStringList{"2024-05-31 ancien"} << " (du 1 janvier 2024 au 31 décembre 2024)";
    // Month 13 is refused and the week counts from the start already shown, Sunday 14 June, not
    // from today, the 15th.
    QTest::newRow("date invalide: le debut courant")
        << 1 << "2026-13-01" << QStringList{"2026-06-14 dimanche", "2026-06-20 samedi"}
        << " (du 14 juin 2026 au 20 juin 2026)";
  }
  void periodes() {
    QFETCH(int, option);
    QFETCH(QString, date);
    QFETCH(QStringList, attendues);
    QFETCH(QString, période);
    // The records are out of date order with a blank slot among them, so the rows come out right
    // only if the screen sorts by date and skips blanks.
    magasinMémento().TexteMémento = fiche("2026/01/31", "a") + fiche("2026/02/27", "b") + fiche("2026/02/28", "c") +
                              fiche("2027/01/30", "d") + fiche("xxxx/xx/31", "mensuel 31", '1', '4') +
                              fiche("xxxx/02/29", "annuel 29 février", '2', '5', "14") + vide +
                              fiche("2026/05/01", "mai") + fiche("2026/05/29", "b mai") +
                              fiche("2024/05/31", "ancien") + fiche("2026/06/14", "dimanche") +
                              fiche("2026/06/20", "samedi");
    auto *e = ouvrir();
    QVERIFY(e);
    choisirPériode(e, option, date);
    QCOMPARE(rangées(e), attendues);
    QCOMPARE(e->Label2->text(), " Historique de l'agenda et du mémento" + période);
    if (option == 2 && date == "2026-01-31") capturer(e, "histmemo_mois.png");
    // "Afficher aujourd'hui" then "Afficher cette semaine".
    cliquer(e->Commande1(5));
    QVERIFY(construite(e));
    QCOMPARE(rangées(e), QStringList());
    QCOMPARE(e->Label2->text(), " Historique de l'agenda et du mémento");
    cliquer(e->Commande1(6));
    QVERIFY(construite(e));
    QCOMPARE(rangées(e), (QStringList{"2026-06-14 dimanche", "2026-06-20 samedi"}));
  }

  // The records stand at 1, 161, 321, 481 and 641 in the text. Of the two 08h30 events Autre is
  // stored last but expected first, which shows that the sort goes past the hour: "08h30 Autr"
  // comes before "08h30 le j".
  void colonnes() {
    magasinMémento().TexteMémento = fiche("2026/06/16", "09h00 jamais", '0', '3') +
                              fiche("xxxx/xx/16", "10h00 un jour avant", '2', '4', " 1") +
                              fiche("xxxx/06/17", "anniversaire", '2', '5', "14") +
                              fiche("2026/06/16", "08h30 le jour même", '1', '3') +
                              fiche("2026/06/16", "08h30 Autre", '1', '3');
    auto *e = ouvrir();
    QVERIFY(e);
    Grille *g = e->Grille2;
    // Sorted by the date and the description's first ten characters.
    QCOMPARE(rangées(e), (QStringList{"2026-06-16 08h30 Autre", "2026-06-16 08h30 le jour même",
                                      "2026-06-16 09h00 jamais", "2026-06-16 10h00 un jour avant",
                                      "2026-06-17 anniversaire"}));
    // The display digit 0 means not shown at start, 1 shown on the date, and 2 shown as many days
    // before as jours says, so 2 with 14 reads "14 jours avant sa date". The repetition digits are
    // 3 for none, 4 for monthly and 5 for yearly.
    const QStringList affichages = {"À la date de l'événement", "À la date de l'événement", "Pas affiché au démarrage",
                                    "1 jour avant sa date", "14 jours avant sa date"};
    const QStringList répétitions = {"aucune", "aucune", "aucune", "mensuelle", "annuelle"};
    const QList<int> positions = {641, 481, 1, 161, 321};
    for (int r = 1; r <= 5; ++r) {
      QCOMPARE(versÉcran(g->TextMatrix(r, 2)), affichages[r - 1]);
      QCOMPARE(versÉcran(g->TextMatrix(r, 3)), répétitions[r - 1]);
      QCOMPARE(g->TextMatrix(r, 4), ' ' + QByteArray::number(positions[r - 1]));
      QCOMPARE(g->CellBackColor(r, 3), r % 2 ? Formes::couleurBGR(0xFFFFC0) : g->BackColorBkg());
    }
  }

  // The rows follow the agenda text and today as they are at each build,
  // the screen staying open: a record changed in the text shows changed, a
  // monthly event's months move with today.
  void lignesRefaitesSurTexteEtJour() {
    magasinMémento().TexteMémento = fiche("xxxx/xx/16", "mensuel", '1', '4') + fiche("2026/06/17", "mercredi");
    auto *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(rangées(e), (QStringList{"2026-06-16 mensuel", "2026-06-17 mercredi"}));
    // The second record begins after the first 160 bytes. LSet pads the new word to the field's
    // full 120 characters, so nothing of the old one remains and the record keeps its length.
    MidSet(magasinMémento().TexteMémento, 160 + ChampMémento::Description, LSet(depuisÉcran("jeudi"), 120));
    cliquer(e->Commande1(6));
    QVERIFY(construite(e));
    QCOMPARE(rangées(e), (QStringList{"2026-06-16 mensuel", "2026-06-17 jeudi"}));
    fixerAujourdhui(QDate(2026, 9, 15));
    cliquer(e->Commande1(6));
    QVERIFY(construite(e));
    QCOMPARE(rangées(e), QStringList{"2026-09-16 mensuel"});
    QCOMPARE(e->Label2->text(), " Historique de l'agenda et du mémento (du 13 septembre 2026 au 19 septembre 2026)");
  }

  // Three deletions follow each other on one screen: refused, one row, all rows. One row cuts its
  // 160 bytes out of the text; all rows blanks each record where it stands, so the length does not
  // change. The last part checks that leaving writes these blanks too.
  void suppression() {
    const QString long_ = "Rendez-vous chez le dentiste pour un contrôle annuel";
    const QByteArray a = fiche("2026/06/15", "a lundi"), m = fiche("xxxx/xx/16", long_, '1', '4'),
                     b = fiche("2026/06/17", "b mercredi");
    magasinMémento().TexteMémento = a + m + b;
    auto *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(e->Grille2->Rows(), 4);
    choisirRangée(e, 2);
    cliquer(e->Commande1(3));
    QVERIFY(e->Frame2->isVisible());
    QCOMPARE(e->Frame2->title(), "Supprimer");
    QVERIFY(e->Label3->isHidden());
    QVERIFY(e->Option2(1)->isChecked());
    QCOMPARE(e->Option2(0)->text(), "Supprimer tous les événements présentés dans ce tableau.");
    QCOMPARE(e->Option2(1)->text(), "Supprimer seulement l'événement\n« Rendez-vous chez le dentiste pour ... » .");
    QVERIFY(e->Command2(0)->hasFocus());
    capturer(e, "histmemo_supprimer.png");
    // No: nothing goes.
    Boites::répondre(vbNo);
    cliquer(e->Command2(0));
    QCOMPARE(Boites::vues().last().texte,
             "Désirez-vous supprimer seulement l'événement\r\n« Rendez-vous chez le dentiste pour ... »  ?");
    QVERIFY(construite(e));
    QCOMPARE(magasinMémento().TexteMémento, a + m + b);
    // The row stays chosen after a refusal; the next deletion relies on that and does not click it
    // again.
    QCOMPARE(e->Grille2->Row(), 2);
    // Yes: the record is cut out, the next one moves up.
    cliquer(e->Commande1(3));
    Boites::répondre(vbYes);
    cliquer(e->Command2(0));
    QVERIFY(construite(e));
    QCOMPARE(magasinMémento().TexteMémento, a + b);
    QVERIFY(magasinMémento().MémentoModifié);
    QCOMPARE(rangées(e), (QStringList{"2026-06-15 a lundi", "2026-06-17 b mercredi"}));
    // This record stood at 321. With 160 bytes cut out before it, it starts at 161, and the hidden
    // column must follow, since it ties the row to its record.
    QCOMPARE(e->Grille2->TextMatrix(2, 4), QByteArray(" 161"));
    // Every row: blanked in place.
    cliquer(e->Commande1(3));
    cliquer(e->Option2(0));
    Boites::répondre(vbYes);
    cliquer(e->Command2(0));
    QCOMPARE(Boites::vues().last().texte, "Désirez-vous supprimer tous les événements présentés dans ce tableau ?");
    QVERIFY(construite(e));
    QCOMPARE(magasinMémento().TexteMémento, vide + vide);
    QCOMPARE(e->Grille2->Rows(), 1);
    // Nothing to delete now.
    cliquer(e->Commande1(3));
    QVERIFY(e->Frame2->isHidden());
    // "Fermer" writes the agenda, blank records and all, and empties the text.
    cliquer(e->Commande1(0));
    QCOMPARE(lireMagasin(FichierMémento()), vide + vide);
    QVERIFY(magasinMémento().TexteMémento.isEmpty());
  }

  void impression() {
    QByteArray t;
    // Forty events over thirty days: i from 0 to 29 gives days 1 to 30 at 10h00, and 30 to 39
    // gives days 1 to 10 again at 11h00. rightJustified writes day 1 as 01, to keep the date at
    // ten characters.
    for (int i = 0; i < 40; ++i)
      t += fiche("2026/06/" + QByteArray::number(1 + i % 30).rightJustified(2, '0'),
                 QStringLiteral("%1h00 événement numéro %2").arg(10 + i / 30).arg(i + 1));
    magasinMémento().TexteMémento = t;
    auto *e = ouvrir();
    QVERIFY(e);
    choisirPériode(e, 2, "2026-06-01");
    QCOMPARE(e->Grille2->Rows(), 41);
    cliquer(e->Commande1(1));
    QVERIFY(e->Frame2->isVisible());
    QCOMPARE(e->Frame2->title(), "Imprimer");
    QVERIFY(e->Option2(0)->isHidden() && e->Option2(1)->isHidden());
    QCOMPARE(e->Label3->text(), QString("Imprimer les événements présentés dans ce tableau.\n (2") + QChar(160) +
                                    "pages)");
    QCOMPARE(e->Command2(0)->text(), "Imprimer");
    if (!qEnvironmentVariableIsEmpty("FOYALIS_CAPTURES")) imprimante().forcerPdf(qEnvironmentVariable("FOYALIS_CAPTURES"));
    cliquer(e->Command2(0));
    QVERIFY(e->Frame2->isHidden());
    QVERIFY(e->Grille2->hasFocus());
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
    const DocumentImprimé &d = imprimante().documentsCapturés()[0];
    QCOMPARE(d.pages.size(), 2);
    QCOMPARE(d.pages[0].orientation, int(vbPRORPortrait));
    const QByteArray titre = depuisÉcran(e->Label2->text());
    QCOMPARE(titre, depuisÉcran(" Historique de l'agenda et du mémento (du 1 juin 2026 au 30 juin 2026)"));
    for (int page = 1; page <= 2; ++page) {
      const QList<PassageTexte> p = d.textesDeLaPage(page);
      QCOMPARE(p[0].texte, titre);
      QVERIFY(std::any_of(p.begin(), p.end(), [](const PassageTexte &x) { return x.texte == "Date de"; }));
      // Only page 2 is expected to carry its number. The vertical position is tested along with
      // the digit, so that the same digit printed elsewhere does not count.
      const bool numéro = std::any_of(p.begin(), p.end(), [&d, page](const PassageTexte &x) {
        return x.texte == QByteArray::number(page) && x.y == d.pages[0].hauteur - 1300;
      });
      QCOMPARE(numéro, page == 2);
    }
    // The rows in the grid's order, dates and descriptions only.
    const QByteArray tout = d.toutLeTexte();
    // The captured text has one byte per character, é being \xe9. "aucune" is the grid's text for
    // no repetition; its absence shows that this column is not printed.
    QVERIFY(tout.contains("2026-06-01 10h00 \xe9v\xe9nement num\xe9ro 1 "));
    QVERIFY(!tout.contains("aucune"));
    int rangs = 0;
    for (const PassageTexte &x : d.textes)
      if (x.texte.contains("\xe9v\xe9nement num")) ++rangs;
    QCOMPARE(rangs, 40);
    // No row: "Imprimer" does nothing.
    choisirPériode(e, 0, "2026-07-15");
    QCOMPARE(e->Grille2->Rows(), 1);
    cliquer(e->Commande1(1));
    QVERIFY(e->Frame2->isHidden());
  }

  void moletteEtPanneaux() {
    QByteArray t;
    for (int i = 0; i < 30; ++i) t += fiche("2026/06/16", QStringLiteral("événement %1").arg(i, 2, 10, QChar('0')));
    magasinMémento().TexteMémento = t;
    auto *e = ouvrir();
    QVERIFY(e);
    Grille *g = e->Grille2;
    QTest::mouseMove(g->viewport(), QPoint(40, 80));
    // MoletteActive is -1, the BASIC True, once the pointer is over the grid. The macro waits for
    // it, because the move takes effect through the event loop.
    ATTENDRE_EGAL(MoletteActive, qint16(-1));
    const QPoint p(40, 80);
    QWheelEvent bas(p, g->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
    QApplication::sendEvent(g->viewport(), &bas);
    QCOMPARE(g->TopRow(), 2);
    QWheelEvent haut(p, g->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(g->viewport(), &haut);
    QCOMPARE(g->TopRow(), 1);
    // Over the period panel the wheel does nothing.
    cliquer(e->Commande1(4));
    QTest::mouseMove(e->Frame1, QPoint(20, 20));
    ATTENDRE_EGAL(MoletteActive, qint16(0));
    // The event goes straight to the grid although the pointer is on the panel, so it is the
    // screen's state that stops the scrolling, not where the event lands. sendEvent does not take
    // ownership, which is why bas can be sent twice.
    QApplication::sendEvent(g->viewport(), &bas);
    QCOMPARE(g->TopRow(), 1);
    cliquer(e->Command1(1));
    QVERIFY(e->Frame1->isHidden());
    // Balloons of the command bar.
    QTest::mouseMove(e->Commande1(6));
    ATTENDRE(e->bulleVisible());
    QCOMPARE(e->texteBulleAffichée(), "Présenter tous les événements de\ncette semaine (du dimanche au samedi).");
  }

  void ajouterUnEvenement() {
    magasinMémento().TexteMémento = fiche("2026/06/16", "a");
    // The text was put in the store directly, so the flag that it has unsaved changes is set by
    // hand. The record must then be on disk, 160 bytes, once the editor has replaced this screen.
    magasinMémento().MémentoModifié = true;
    auto *e = ouvrir();
    QVERIFY(e);
    cliquer(e->Commande1(2));
    QVERIFY(écranChargé("Memento"));
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("Memento"));
    QCOMPARE(lireMagasin(FichierMémento()).size(), 160);
  }
};

// Creates the application object and runs the slots. The .moc include has to follow because a
// class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TestEcranHistmemo)
#include "tst_histmemo.moc"
