/*
 * Checks the history of events over a chosen period, from the typed date to the printed table.
 * DébutPériode and FinPériode give the bounds, ConstruireHistorique turns the 160-character memo
 * records into dated rows, and SupprimerLignes works on the record positions those rows carry. One
 * repeating record can give several rows, which all share its position. The last tests check how
 * cells are cut to a column's width and where text and rules land on the captured pages.
 */
#include <QtTest>

#include "organizer/historique.h"
#include "organizer/memento.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// Here the date field keeps the x of a repeating pattern and the warning date is left blank, so
// the history has to work out the occurrences itself.
QByteArray fiche(const QByteArray &motif, char affichage, const QByteArray &jours, char répétition,
                 const QByteArray &texte) {
  QByteArray date = motif;
  date.replace('/', '-');
  return Chr(30) + motif + date + Space(10) + jours + affichage + répétition + Space(4) + LSet(texte, 120) + Chr(31);
}
const QByteArray vide = Space(159) + Chr(31);

}  // namespace

class TestHistorique : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }

  void semaine_data() {
    QTest::addColumn<QDate>("jour");
    QTest::addColumn<QByteArray>("fin");
    QTest::newRow("un mardi") << QDate(2026, 3, 10) << QByteArray("2026-03-14");
    // A week runs from Sunday to Saturday, so a Sunday starts its own week and a Saturday ends it.
    QTest::newRow("un dimanche") << QDate(2026, 3, 8) << QByteArray("2026-03-14");
    QTest::newRow("un samedi") << QDate(2026, 3, 14) << QByteArray("2026-03-14");
    QTest::newRow("fin d'annee") << QDate(2026, 12, 31) << QByteArray("2027-01-02");
  }
  void semaine() {
    QFETCH(QDate, jour);
    QFETCH(QByteArray, fin);
    const QByteArray début = TexteDate(DébutSemaine(jour));
    // In Qt day 7 is Sunday.
    QCOMPARE(LireDate(début).dayOfWeek(), 7);
    QCOMPARE(FinPériode(début, 1), fin);
  }

  void periode_data() {
    QTest::addColumn<QByteArray>("saisie");
    QTest::addColumn<int>("option");
    QTest::addColumn<QByteArray>("début");
    QTest::addColumn<QByteArray>("fin");
    QTest::newRow("un jour") << QByteArray(" 2026-03-05 ") << 0 << QByteArray("2026-03-05") << QByteArray("2026-03-05");
    // The end is the day before the same date one month later. 31 January plus a month is lowered
    // to 28 February, so the period ends on the 27th.
    QTest::newRow("un mois depuis le 31 janvier")
        << QByteArray("2026-01-31") << 2 << QByteArray("2026-01-31") << QByteArray("2026-02-27");
    QTest::newRow("31 avril abaisse") << QByteArray("2026-04-31") << 2 << QByteArray("2026-04-30")
                                      << QByteArray("2026-05-29");
    QTest::newRow("30 fevrier, un an") << QByteArray("2024-2-30") << 3 << QByteArray("2024-02-29")
                                       << QByteArray("2025-02-27");
    // This end is no real date, but compared as text it comes after any date of four-digit years.
    QTest::newRow("tout") << QByteArray("2026-03-01") << 4 << QByteArray("2026-03-01") << QByteArray("9999-88-88");
    // Text that is not a date, or a year before 1900, is replaced by the default start that the
    // test passes, 2026-03-08.
    QTest::newRow("date invalide") << QByteArray("demain") << 0 << QByteArray("2026-03-08") << QByteArray("2026-03-08");
    QTest::newRow("avant 1900") << QByteArray("1899-12-31") << 1 << QByteArray("2026-03-08")
                                << QByteArray("2026-03-14");
  }
  void periode() {
    QFETCH(QByteArray, saisie);
    QFETCH(int, option);
    QFETCH(QByteArray, début);
    QFETCH(QByteArray, fin);
    const QByteArray d = DébutPériode(saisie, "2026-03-08");
    QCOMPARE(d, début);
    QCOMPARE(FinPériode(d, option), fin);
  }

  void lignes() {
    // Today 2026-01-15: monthly events show in December, January and February.
    const QByteArray t =
        fiche("xxxx/xx/31", '2', " 1", '4', "09h00 mensuel 31") + vide +
        fiche("2026/01/10", '0', " 0", '3', "10h00 une fois") + fiche("2026/01/10", '1', " 0", '3', "08h30 plus tot") +
        fiche("xxxx/02/29", '2', "14", '5', "annuel 29 fevrier") + fiche("2024/06/01", '1', " 0", '3', "ancien");
    // Starts below any date as text, so that the first occurrence found replaces it.
    QByteArray dernière = "0000";
    const QList<LigneHistorique> l = ConstruireHistorique(t, "2025-12-01", "2026-02-28", QDate(2026, 1, 15), dernière);
    QStringList vues;
    for (const auto &x : l) vues << QString::fromLatin1(x.date + ' ' + x.description);
    // The 31st becomes 28 February in a short month, as does 29 February in a common year. On 10
    // January the 08h30 row comes first although its record is the later one.
    QCOMPARE(vues, (QStringList{"2025-12-31 09h00 mensuel 31", "2026-01-10 08h30 plus tot", "2026-01-10 10h00 une fois",
                                "2026-01-31 09h00 mensuel 31", "2026-02-28 09h00 mensuel 31",
                                "2026-02-28 annuel 29 fevrier"}));
    // This is the latest occurrence found, even outside the period: the yearly event falls again
    // on 28 February 2027, after the period's end.
    QCOMPARE(dernière, QByteArray("2027-02-28"));
    QCOMPARE(l[0].affichage, QByteArray("1 jour avant sa date"));
    QCOMPARE(l[0].répétition, QByteArray("mensuelle"));
    // Each row carries the position of its record, counted from 1, which deletion needs.
    QCOMPARE(l[0].position, 1);
    QCOMPARE(l[1].affichage, QByteArray("\xc0 la date de l'\xe9v\xe9nement"));
    QCOMPARE(l[2].affichage, QByteArray("Pas affich\xe9 au d\xe9marrage"));
    QCOMPARE(l[2].répétition, QByteArray("aucune"));
    QCOMPARE(l[5].affichage, QByteArray("14 jours avant sa date"));
    QCOMPARE(l[5].répétition, QByteArray("annuelle"));
    // A period two years back: one-time events only.
    QByteArray d2 = "0000";
    // Repeating events are worked out around today's date, not around the period, so 2024 shows
    // none of them.
    const QList<LigneHistorique> passé = ConstruireHistorique(t, "2024-01-01", "2024-12-31", QDate(2026, 1, 15), d2);
    QCOMPARE(passé.size(), 1);
    QCOMPARE(passé[0].description, QByteArray("ancien"));
  }

  // Rows whose date and first ten characters agree keep the records' order,
  // a monthly event's among them; the characters after the tenth do not count.
  void memesClesDansLOrdreDesFiches() {
    const QByteArray t = fiche("2026/01/20", '1', " 0", '3', "rendez-vous Z") +
                         fiche("xxxx/xx/20", '1', " 0", '4', "rendez-vous M") +
                         fiche("2026/01/20", '1', " 0", '3', "rendez-vous A") +
                         fiche("2026/01/20", '1', " 0", '3', "rendez-vou");
    QByteArray dernière = "0000";
    QStringList vues;
    for (const auto &x : ConstruireHistorique(t, "2026-01-20", "2026-01-20", QDate(2026, 1, 15), dernière))
      vues << QString::fromLatin1(x.description + ' ' + QByteArray::number(x.position));
    // Cut to ten characters the four descriptions are all rendez-vou. Compared in full, the last
    // record would come first and Z last.
    QCOMPARE(vues, (QStringList{"rendez-vous Z 1", "rendez-vous M 161", "rendez-vous A 321", "rendez-vou 481"}));
    QCOMPARE(dernière, QByteArray("2026-02-20"));
  }

  void titre() {
    QCOMPARE(TitreHistorique("2026-03-08", "2026-03-14", true),
             QByteArray(" Historique de l'agenda et du m\xe9mento (du 8 mars 2026 au 14 mars 2026)"));
    // A period of one day still names both dates, and the first of the month is written as a plain
    // 1.
    QCOMPARE(TitreHistorique("2026-08-01", "2026-08-01", true),
             QByteArray(" Historique de l'agenda et du m\xe9mento (du 1 ao\xfbt 2026 au 1 ao\xfbt 2026)"));
    QCOMPARE(TitreHistorique("2026-03-08", "2026-03-14", false),
             QByteArray(" Historique de l'agenda et du m\xe9mento"));
  }

  void texteCourt_data() {
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QByteArray>("court");
    QTest::newRow("court") << QByteArray("09h45 dentiste") << QByteArray("09h45 dentiste");
    // The text is cut at the first blank from the 35th character on, and that blank is kept. The
    // later blank at the 44th would fit too but is not used.
    QTest::newRow("blanc au 35e") << QByteArray(34, 'a') + " suite du texte" << QByteArray(34, 'a') + " ";
    // The blank lies beyond the limit of 45 characters, so the cut falls at 45 as if there were
    // none.
    QTest::newRow("blanc au 46e") << QByteArray(45, 'a') + " suite" << QByteArray(45, 'a');
    QTest::newRow("sans blanc") << QByteArray(60, 'b') << QByteArray(45, 'b');
  }
  void texteCourt() {
    QFETCH(QByteArray, description);
    QFETCH(QByteArray, court);
    QCOMPARE(TexteCourtHistorique(description), court);
  }

  void question() {
    // The question is made from the button's caption, so the two functions must agree on its
    // wording: the caption's text is reused and the question closes it.
    QCOMPARE(QuestionSuppression(LégendeSupprimerUn("09h45 dentiste")),
             QByteArray("D\xe9sirez-vous supprimer seulement l'\xe9v\xe9nement\r\n\xab 09h45 dentiste... \xbb  ?"));
    QCOMPARE(QuestionSuppression("Supprimer tous les \xe9v\xe9nements pr\xe9sent\xe9s dans ce tableau."),
             QByteArray("D\xe9sirez-vous supprimer tous les \xe9v\xe9nements pr\xe9sent\xe9s dans ce tableau ?"));
  }

  void suppression() {
    const QByteArray a = fiche("2026/01/10", '1', " 0", '3', "a");
    const QByteArray b = fiche("xxxx/xx/05", '1', " 0", '4', "b");
    const QByteArray c = fiche("2026/01/12", '1', " 0", '3', "c");
    QByteArray t = a + b + c;
    SupprimerLignes(t, {161});
    // A single position is cut out of the text, and c moves up to 161.
    QCOMPARE(t, a + c);
    t = a + b + c;
    // Every row shown: blanked in place, the three occurrences of b included.
    SupprimerLignes(t, {1, 161, 161, 161, 0});
    // With several positions the records are blanked and keep their place. Were they cut out one
    // by one, removing a would bring b to 1 and c to 161, and the repeated 161 would then hit c.
    // The 0 stands for no record and changes nothing.
    QCOMPARE(t, vide + vide + c);
  }

  void coupure_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<double>("largeur");
    QTest::addColumn<QByteArray>("premier");  // "" when the cut depends on the font only
    QTest::addColumn<QByteArray>("second");
    QTest::newRow("tient") << QByteArray("2026-03-05") << 1392.0 << QByteArray("2026-03-05") << QByteArray();
    QTest::newRow("entete en deux") << QByteArray("Date de l'\xe9v\xe9nement") << 1392.0 << QByteArray("Date de")
                                    << QByteArray("l'\xe9v\xe9nement");
    QTest::newRow("dernier blanc qui tient") << QByteArray("Affichage au d\xe9marrage") << 1624.0
                                             << QByteArray("Affichage au") << QByteArray("d\xe9marrage");
    // Four characters are never split, even in a column far too narrow for them.
    QTest::newRow("moins de cinq caracteres") << QByteArray("WWWW") << 100.0 << QByteArray("WWWW") << QByteArray();
    // A blank among the first characters is not used for the cut, which would leave a very short
    // first line.
    QTest::newRow("blanc avant le cinquieme") << QByteArray("ab cdefghijklmnopqrstuvwxyz") << 900.0 << QByteArray()
                                              << QByteArray();
    QTest::newRow("sans blanc") << QByteArray(40, 'W') << 1392.0 << QByteArray() << QByteArray();
  }
  void coupure() {
    QFETCH(QByteArray, texte);
    QFETCH(double, largeur);
    QFETCH(QByteArray, premier);
    QFETCH(QByteArray, second);
    Imprimante p;
    QVERIFY(p.setFontName("Arial"));
    // Size and weight are set before the cut, since the widths are measured with the printer's
    // current font.
    p.FontSize = 10;
    p.FontBold = true;
    const QList<QByteArray> l = CouperCelluleHistorique(p, texte, largeur);
    if (!premier.isEmpty()) {
      QCOMPARE(l.value(0), premier);
      // The blank at the cut belongs to neither line. For a text that fits, value(1) gives an
      // empty result instead of failing.
      QCOMPARE(l.value(1), second);
      QCOMPARE(l.size(), second.isEmpty() ? 1 : 2);
      return;
    }
    // No blank to cut at: the first line is as long as fits, the rest follows.
    QCOMPARE(l.size(), 2);
    QVERIFY(l[0].size() > 3);
    QVERIFY(p.TextWidth(l[0]) <= largeur);
    // One character more would be too wide, so the first line is the longest that fits.
    QVERIFY(p.TextWidth(texte.left(l[0].size() + 1)) > largeur);
    // When the cut is not at a blank, no character may be lost.
    QCOMPARE(l[0] + l[1], texte);
  }

  void impression() {
    Imprimante &p = imprimante();
    p.activerCapture(true);
    // The printer object is shared, so documents captured earlier are removed or the count below
    // would be wrong.
    p.documentsCapturés().clear();
    QList<LigneImpriméeHistorique> lignes;
    for (int i = 0; i < 40; ++i)
      lignes.append({QByteArray("2026-03-") + QByteArray::number(10 + i % 20),
                     "Ligne " + QByteArray::number(i + 1) + (i == 0 ? ' ' + QByteArray(30, 'x') + " " + QByteArray(200, 'y').replace("yyyyy", "yyyy ") : QByteArray())});
    const QByteArray titre = " Historique de l'agenda et du m\xe9mento (du 1 mars 2026 au 31 mars 2026)";
    QVERIFY(ImprimerHistorique(p, titre, lignes));
    QCOMPARE(p.documentsCapturés().size(), 1);
    const DocumentImprimé &d = p.documentsCapturés()[0];
    QCOMPARE(d.pages.size(), 2);
    QCOMPARE(d.pages[0].orientation, int(vbPRORPortrait));
    const double limite = d.pages[0].hauteur - 1800;
    // Rows start at 1820 and are 520 apart, and a row is printed if its top is strictly above the
    // limit. With a limit of 14040, for example, 12219 / 520 gives 23, so 24 rows, the last at
    // 13780.
    const int parPage = static_cast<int>((limite - 1820 - 1) / 520) + 1;
    int lignesVues = 0;
    for (int page = 1; page <= 2; ++page) {
      const QList<PassageTexte> t = d.textesDeLaPage(page);
      // The title is the first text of both pages, not of the first one alone.
      QCOMPARE(t[0].texte, titre);
      QCOMPARE(t[0].y, 800.0);
      QCOMPARE(t[0].x, 850.0);
      QVERIFY(t[0].gras);
      QCOMPARE(t[0].taille, 11.0);
      QList<QByteArray> entête;
      double xSecond = 0;
      for (const PassageTexte &x : t) {
        if (x.y == 1300 || x.y == 1560) entête << x.texte;
        if (x.y == 1560 && x.texte == "l'\xe9v\xe9nement") xSecond = x.x;
        if (x.texte.startsWith("Ligne ")) ++lignesVues;
      }
      // Two cells make three texts: the date heading takes two lines, at 1300 and 1560, and the
      // other takes one.
      QCOMPARE(entête.size(), 3);
      QVERIFY(entête.contains("Date de") && entête.contains("\xc9v\xe9nements"));
      // The header's second line is centred in its column.
      QVERIFY(xSecond > 850 && xSecond < 850 + 1392);
      // Page numbers from page 2, at the bottom.
      bool numéro = false;
      for (const PassageTexte &x : t)
        if (x.y == limite + 500) {
          numéro = true;
          QCOMPARE(x.texte, QByteArray::number(page));
          QCOMPARE(x.x, d.pages[0].largeur / 2 - 200);
          QVERIFY(!x.gras);
        }
      // The first page must carry no number at all.
      QCOMPARE(numéro, page == 2);
    }
    // Rows are recognised by their first word, so the second line of the long description is not
    // counted as another row, and none is lost or repeated at the page break.
    QCOMPARE(lignesVues, 40);
    // Page 1 holds as many rows as start above the limit.
    int surLaPage1 = 0;
    for (const PassageTexte &x : d.textesDeLaPage(1))
      if (x.texte.startsWith("Ligne ")) ++surLaPage1;
    QCOMPARE(surLaPage1, parPage);
    // The long description is on two lines, the first within its column.
    const QList<PassageTexte> t = d.textesDeLaPage(1);
    // The blank after the 1 keeps rows 10 to 19 from matching.
    const auto premier = std::find_if(t.begin(), t.end(), [](const PassageTexte &x) { return x.texte.startsWith("Ligne 1 "); });
    QVERIFY(premier != t.end());
    // The description column starts where the date column ends: 850 + 1392 = 2242.
    QCOMPARE(premier->x, 850.0 + 1392);
    QCOMPARE(premier->y, 1820.0);
    QVERIFY(premier->largeur <= 8845);
    QVERIFY(!premier->gras);
    // The second line of a cell is 260 below the first, 1820 + 260 = 2080, and so still within the
    // row's 520.
    QVERIFY(std::any_of(t.begin(), t.end(), [](const PassageTexte &x) { return x.y == 2080.0 && x.texte.startsWith("y"); }));
    // A rule under each row, 500 twips below its top.
    int traits = 0;
    for (const TraitImprimé &r : d.traits)
      if (r.page == 1 && r.x1 == 850 && r.x2 == 11180) ++traits;
    // The page has one more full-width rule than it has rows.
    QCOMPARE(traits, parPage + 1);
  }
};

// Unlike the guiless form, QTEST_MAIN starts a GUI application when the build includes Qt Gui, and
// Qt's font classes need one to measure text.
QTEST_MAIN(TestHistorique)
#include "tst_historique.moc"
