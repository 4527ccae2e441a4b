/*
 * Runs the budget entry rules (amounts, keys, repetitions, dates, tiles, questions) on blocks of
 * text built in memory, with no window. A test with a table comes as a pair: the _data slot fills
 * the rows, its twin fetches one row, calls the function under test and compares the result. The
 * separators live in the global options, so a notation has to be chosen before a call that reads
 * or formats an amount. The block is one fixed-length text patched in place, and its amounts keep
 * "." as decimal separator whatever the notation.
 */
#include <QtTest>

#include "core/parametres.h"
#include "household/budget.h"
#include "household/editionbudget.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// The three notations of the options: decimal separator, thousands separator.
struct Notation {
  // Goes at the head of each row name in montants_data, where montants() finds it again; no name
  // may be the start of another one.
  const char *nom;
  char décimal, milliers;
  int virgule, choix;
};
const Notation notations[] = {{"virgule et blanc", ',', ' ', -1, 0},
                              {"point et virgule", '.', ',', 0, 1},
                              {"virgule et point", ',', '.', -1, 2}};

// Writes through a reference to the global options, so the choice lasts until the next call or
// until init() resets them.
void choisirNotation(const Notation &n) {
  auto &p = paramètres();
  p.SéparateurDécimal = n.décimal;
  p.SéparateurMilliers = n.milliers;
  p.VirguleDécimale = n.virgule;
  p.ChoixMilliers = n.choix;
}

// "D" and "M" stand for the notation's decimal and thousands separators.
QByteArray enNotation(QByteArray t, const Notation &n) {
  // The array came by value, so the template in the row stays as it was. Capital D and M are
  // replaced wherever they stand, so a typed text can't use them as ordinary letters.
  for (char &c : t) {
    if (c == 'D') c = n.décimal;
    else if (c == 'M') c = n.milliers;
  }
  return t;
}

// Reads the twelve months of item s as one string, so that a single comparison also proves the
// untouched months. Each ten-character field is trimmed and closed with a bar: an empty item gives
// twelve bars, and 150 in January gives "150" followed by twelve bars.
QByteArray champs(const QByteArray &bloc, int début, int s, bool réel) {
  QByteArray t;
  for (int m = 1; m <= 12; ++m)
    t += Trim(Mid(bloc, (réel ? PositionRéel(début, s, m) : PositionPrévu(début, s, m)), 10)) + "|";
  return t;
}

}  // namespace

// Needs Q_OBJECT because QtTest finds the slots to run, and their _data partners, through the
// meta-object.
class TestEditionBudget : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this before each row as well as before each plain test, so a notation chosen by
  // one row can't leak into the next.
  void init() { réinitialiserPourTests(); }

  // The amount rules of the six operations, in each notation.
  void montants_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("mois");
    QTest::addColumn<QByteArray>("avant");   // the month's field before
    QTest::addColumn<QByteArray>("tape");
    QTest::addColumn<QByteArray>("apres");   // the twelve fields of the kind touched, "|"-separated
    QTest::addColumn<bool>("accepte");
    // Eleven bars: a row that writes January adds its own. A later month puts its leading bars
    // first and cuts as many here, so February uses mid(1) and March mid(2), and the total stays
    // twelve.
    const QByteArray vide = "|||||||||||";
    struct Cas {
      const char *nom;
      int op, mois;
      QByteArray avant, tapé, après;
      bool accepté;
    };
    // Operations 3 and 6 add to the real field: 200 - 538.56 is below zero and gives 0, 12.5 +
    // 0.255 gives 12.76, 999999.5 + 1.25 loses its decimals and gives 1000000, and 50 + 9999999999
    // needs eleven characters and is refused. Operations 5 and 8 replace the planned field.
    // Operations 4 and 7 spread a year: 1000 / 12 gives eleven times 83.33, which makes 916.63,
    // and December takes the remaining 83.37 so that the sum is exact.
    const Cas cas[] = {
        {"réel ajouté au mois", 3, 1, "50", "100", "150|" + vide, true},
        {"réel négatif ramené à zéro", 6, 1, "200", "-538D56", "0|" + vide, true},
        {"réel arrondi au pair", 3, 2, "12.5", "0D255", "|12.76|" + vide.mid(1), true},
        {"réel illisible garde le mois", 3, 1, "50", "abc", "50|" + vide, true},
        {"total sans décimales", 6, 1, "999999.5", "1D25", "1000000|" + vide, true},
        {"réel trop grand refusé", 3, 1, "50", "9999999999", "50|" + vide, false},
        {"prévu du mois remplacé", 5, 3, "40", "75", "||75|" + vide.mid(2), true},
        {"prévu illisible mis à zéro", 8, 3, "40", "abc", "||0|" + vide.mid(2), true},
        {"prévu trop long refusé", 8, 3, "40", "12345678901", "||40|" + vide.mid(2), false},
        {"année de 1000", 4, 0, "", "1M000", "83.33|83.33|83.33|83.33|83.33|83.33|83.33|83.33|83.33|83.33|83.33|83.37|",
         true},
        {"année de 100", 7, 0, "", "100", "8.33|8.33|8.33|8.33|8.33|8.33|8.33|8.33|8.33|8.33|8.33|8.37|", true},
        {"année de zéro", 4, 0, "7", "0", "0|0|0|0|0|0|0|0|0|0|0|0|", true},
        {"année négative", 7, 0, "", "-12", "0|0|0|0|0|0|0|0|0|0|0|0|", true},
    };
    // Thirteen cases in three notations make 39 rows. What is typed changes with the notation, but
    // the expected fields don't, which shows that the stored form is independent of the options.
    for (const Notation &n : notations)
      for (const Cas &c : cas)
        QTest::addRow("%s, %s", n.nom, c.nom)
            << c.op << c.mois << c.avant << enNotation(c.tapé, n) << c.après << c.accepté;
  }
  void montants() {
    QFETCH(int, operation);
    QFETCH(int, mois);
    QFETCH(QByteArray, avant);
    QFETCH(QByteArray, tape);
    QFETCH(QByteArray, apres);
    QFETCH(bool, accepte);
    // The row carries no column for its notation, so it is recovered from the start of the row's
    // name.
    const QString ligne = QString::fromUtf8(QTest::currentDataTag());
    for (const Notation &n : notations)
      if (ligne.startsWith(QString::fromUtf8(n.nom))) choisirNotation(n);
    const bool réel = operation == 3 || operation == 6;
    const int D = DébutListe(GenreOpération(operation));
    QByteArray b = NouveauBlocBudget(2026);
    MidSet(b, DébutItem(D, 2), "BItem");
    if (!avant.isEmpty()) {
      // The whole-year rows have month 0, which has no field of its own; their old amount goes
      // into January. "année de zéro" thus starts with 7 there and must end with 0.
      const int p = réel ? PositionRéel(D, 2, std::max(1, mois)) : PositionPrévu(D, 2, std::max(1, mois));
      MidSet(b, p, 10, LSet(avant, 10));
    }
    // Taken before the call, to compare with the same twelve fields afterwards.
    const QByteArray autre = réel ? champs(b, D, 2, false) : champs(b, D, 2, true);
    const RésultatSaisie r = AppliquerMontantSaisi(b, D, 2, operation, mois, tape);
    QCOMPARE(r.accepté, accepte);
    // A message must come with a refusal and must be absent from an accepted entry.
    QCOMPARE(r.message.isEmpty(), accepte);
    QCOMPARE(champs(b, D, 2, réel), apres);
    QCOMPARE(réel ? champs(b, D, 2, false) : champs(b, D, 2, true), autre);  // the other kind of field stays
    // The length must not move: positions are computed from fixed widths, so one extra character
    // would shift the fields behind it.
    QCOMPARE(b.size(), 27009);
  }

  void verifieMontant_data() {
    QTest::addColumn<int>("notation");
    QTest::addColumn<QByteArray>("tape");
    QTest::addColumn<QByteArray>("forme");
    QTest::addColumn<double>("valeur");
    QTest::newRow("blanc: milliers") << 0 << QByteArray("12345,678") << QByteArray("12 345,68") << 12345.68;
    // The full form "1,234,567.50" has twelve characters, over the ten of a field, so
    // verifieMontant() expects it cut before the decimal separator: "1,234,567". The value follows
    // the cut form, hence 1234567.0 and not 1234567.5.
    QTest::newRow("point: milliers") << 1 << QByteArray("1,234,567.5") << QByteArray("1,234,567.50") << 1234567.0;
    QTest::newRow("virgule-point: une passe") << 2 << QByteArray("1.234,5") << QByteArray("1234,50") << 1234.5;
    QTest::newRow("vide") << 0 << QByteArray() << QByteArray() << 0.0;
  }
  void verifieMontant() {
    QFETCH(int, notation);
    QFETCH(QByteArray, tape);
    QFETCH(QByteArray, forme);
    QFETCH(double, valeur);
    choisirNotation(notations[notation]);
    const MontantVérifié m = VérifieMontant(tape);
    // The rows give the complete form and the cut is worked out here: "12 345,68" has nine
    // characters and stays whole, while a form over ten loses its decimal separator and what
    // follows.
    QCOMPARE(m.forme, forme.size() > 10 ? forme.left(forme.indexOf(notations[notation].décimal)) : forme);
    QCOMPARE(m.valeur, valeur);
  }

  void touches_data() {
    QTest::addColumn<int>("notation");
    QTest::addColumn<QByteArray>("avant");  // text before the caret
    QTest::addColumn<char>("touche");
    // Declared as int, so the rows convert their characters with int(); a plain char would not
    // match the column's type.
    QTest::addColumn<int>("garde");          // code kept, 0 refused
    QTest::newRow("chiffre") << 0 << QByteArray("1") << '5' << int('5');
    QTest::newRow("lettre") << 0 << QByteArray("1") << 'a' << 0;
    QTest::newRow("retour arrière") << 0 << QByteArray("1") << '\b' << 8;
    // A separator right after another one is refused, even when the two differ.
    QTest::newRow("deux séparateurs") << 1 << QByteArray("1.") << ',' << 0;
    // With a blank for thousands, the point has no use as a separator and turns into the decimal
    // comma. The next row is the mirror case; where both signs have a role, the typed one is kept.
    QTest::newRow("blanc: point devient virgule") << 0 << QByteArray("1") << '.' << int(',');
    QTest::newRow("point décimal et blanc") << 3 << QByteArray("1") << ',' << int('.');
    QTest::newRow("point et virgule: gardé") << 1 << QByteArray("1") << ',' << int(',');
    QTest::newRow("moins") << 2 << QByteArray() << '-' << int('-');
  }
  void touches() {
    QFETCH(int, notation);
    QFETCH(QByteArray, avant);
    QFETCH(char, touche);
    QFETCH(int, garde);
    // The table of notations has three entries, so index 3 would read past its end; this fourth
    // combination is set by hand.
    if (notation == 3) {  // point decimal, blank thousands
      paramètres().SéparateurDécimal = '.';
      paramètres().SéparateurMilliers = ' ';
      paramètres().VirguleDécimale = 0;
      paramètres().ChoixMilliers = 0;
    } else {
      choisirNotation(notations[notation]);
    }
    // The filter gets the last character before the caret, not the whole text. The test for empty
    // comes first because back() needs at least one character; 0 stands for nothing before the
    // caret.
    QCOMPARE(FiltrerToucheMontant(touche, avant.isEmpty() ? 0 : avant.back(), 0), garde);
  }

  void separateursEchanges() {
    choisirNotation(notations[1]);
    // The last separator of "1.234,5" is the comma, the thousands sign of this notation, so the
    // two signs trade places. The next line checks that a text already in order isn't swapped
    // back.
    QCOMPARE(CorrigerSéparateurs("1.234,5"), QByteArray("1,234.5"));
    QCOMPARE(CorrigerSéparateurs("1,234.5"), QByteArray("1,234.5"));
    choisirNotation(notations[0]);
    QCOMPARE(CorrigerSéparateurs("1.234,5"), QByteArray("1.234,5"));
  }

  void occurrences_data() {
    QTest::addColumn<int>("frequence");
    QTest::addColumn<QByteArray>("premier");
    QTest::addColumn<QByteArray>("dernier");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QStringList>("bornes");  // first, second and last dates
    // 3 January 2008 plus 51 weeks is 25 December, which makes 52 dates; one more week would fall
    // in 2009. Every second week, 25 steps of 14 days end on 18 December.
    QTest::newRow("chaque semaine") << 0 << QByteArray("01-03") << QByteArray("12-31") << 52
                                    << QStringList{"2008-01-03", "2008-01-10", "2008-12-25"};
    QTest::newRow("deux semaines") << 1 << QByteArray("01-03") << QByteArray("12-31") << 26
                                   << QStringList{"2008-01-03", "2008-01-17", "2008-12-18"};
    // Each date is stepped from the one before: 31 January becomes 29 February, and the day then
    // stays 29 up to December. Stepping from the first date would give 31 December instead.
    QTest::newRow("chaque mois depuis une fin de mois")
        << 2 << QByteArray("01-31") << QByteArray("12-31") << 12
        << QStringList{"2008-01-31", "2008-02-29", "2008-12-29"};
    QTest::newRow("un seul jour") << 2 << QByteArray("05-05") << QByteArray("05-05") << 1
                                  << QStringList{"2008-05-05", "", "2008-05-05"};
    QTest::newRow("premier après dernier") << 0 << QByteArray("06-01") << QByteArray("05-31") << 0 << QStringList{};
  }
  void occurrences() {
    QFETCH(int, frequence);
    QFETCH(QByteArray, premier);
    QFETCH(QByteArray, dernier);
    QFETCH(int, nombre);
    QFETCH(QStringList, bornes);
    const QList<QDate> d = OccurrencesRépétition(2008, premier, dernier, static_cast<Fréquence>(frequence));
    QCOMPARE(d.size(), nombre);
    // An empty list has no first or last date, and its row has no bounds to index either.
    if (!nombre) return;
    QCOMPARE(d.first().toString(Qt::ISODate), bornes[0]);
    if (nombre > 1) QCOMPARE(d[1].toString(Qt::ISODate), bornes[1]);
    QCOMPARE(d.last().toString(Qt::ISODate), bornes[2]);
  }

  // Each occurrence adds to its month; stored decimals read with ".".
  void repetition() {
    choisirNotation(notations[2]);  // comma decimal, point thousands
    QByteArray b = NouveauBlocBudget(2008);
    const int D = DébutDépensesBudget;
    // Stored with a point although the chosen decimal separator is the comma; the sum below fails
    // if the stored text is read with the options.
    MidSet(b, PositionPrévu(D, 3, 1), "12.5");
    const QList<QDate> d = OccurrencesRépétition(2008, "01-03", "12-31", Fréquence::Semaine);
    QVERIFY(AppliquerRépétition(b, D, 3, false, d, "10,25").accepté);
    // January holds the 3rd, 10th, 17th, 24th and 31st: 12.5 + 51.25 = 63.75. February has four
    // Thursdays, so 41.
    QCOMPARE(MontantPrévu(b, D, 3, 1), 12.5 + 5 * 10.25);  // five Thursdays in January 2008
    QCOMPARE(MontantPrévu(b, D, 3, 2), 4 * 10.25);
    QVERIFY(SansMontants(b, DébutRevenusBudget, 3));
    QCOMPARE(Trim(Mid(b, PositionRéel(D, 3, 1), 10)), QByteArray());  // planned fields only
    // Subtracting clamps each month at 0; a month that would overflow refuses it all.
    QVERIFY(AppliquerRépétition(b, D, 3, false, d, "-100").accepté);
    QCOMPARE(Trim(Mid(b, PositionPrévu(D, 3, 1), 10)), QByteArray("0"));
    const QByteArray avant = b;
    // Five January dates at 5 000 000 000 make 25 000 000 000, eleven digits for a field of ten.
    // The block must come back unchanged, so no month may be written before all have been checked.
    QVERIFY(!AppliquerRépétition(b, D, 3, true, d, "5.000.000.000").accepté);
    QCOMPARE(b, avant);
    choisirNotation(notations[0]);
    QCOMPARE(TexteCompteRépétition(52, "100,00"), QByteArray("52 fois 100,00 = 5200,00"));
  }

  void dates_data() {
    QTest::addColumn<QByteArray>("tape");
    QTest::addColumn<int>("annee");
    QTest::addColumn<QByteArray>("date");
    // The second argument of DateRépétition, "12-31", is the answer for a text that isn't a date:
    // no hyphen, month 13 or day 40. A day up to 31 that is too long for its month is instead
    // brought back to the month's last day, which depends on the year.
    QTest::newRow("forme courte") << QByteArray("3-5") << 2026 << QByteArray("03-05");
    QTest::newRow("mois 13") << QByteArray("13-05") << 2026 << QByteArray("12-31");
    QTest::newRow("sans tiret") << QByteArray("05") << 2026 << QByteArray("12-31");
    QTest::newRow("jour 40") << QByteArray("5-40") << 2026 << QByteArray("12-31");
    QTest::newRow("30 février") << QByteArray("02-30") << 2026 << QByteArray("02-28");
    QTest::newRow("29 février bissextile") << QByteArray("2-29") << 2008 << QByteArray("02-29");
    QTest::newRow("29 février commune") << QByteArray("02-29") << 2026 << QByteArray("02-28");
    QTest::newRow("31 avril") << QByteArray("04-31") << 2026 << QByteArray("04-30");
  }
  void dates() {
    QFETCH(QByteArray, tape);
    QFETCH(int, annee);
    QFETCH(QByteArray, date);
    QCOMPARE(DateRépétition(tape, "12-31", annee), date);
  }

  void calendrier() {
    // Weekdays count from 0 for Sunday, so Friday is 5.
    QCOMPARE(PremierJourCalendrier(2008, 2), 5);  // a Friday
    QCOMPARE(JoursCalendrier(2008, 2), 29);
    QCOMPARE(PremierJourCalendrier(2026, 3), 0);  // a Sunday
    QCOMPARE(JoursCalendrier(2026, 2), 28);
    QCOMPARE(MotsGenre(4), depuisÉcran(QStringLiteral("revenus prévus")));
    QCOMPARE(MotsGenre(6), depuisÉcran(QStringLiteral("dépenses réelles")));
  }

  void carreaux_data() {
    QTest::addColumn<char>("choisi");
    QTest::addColumn<char>("cible");
    QTest::addColumn<QByteArray>("ordre");
    // The moved tile takes the place of its target. Moving back, it lands before the target;
    // moving forward, the tiles between close up first and it lands after it.
    QTest::newRow("le cinquième sur le deuxième") << 'E' << 'B' << QByteArray("AEBCD");
    QTest::newRow("le deuxième sur le cinquième") << 'B' << 'E' << QByteArray("ACDEB");
    QTest::newRow("sur lui-même") << 'C' << 'C' << QByteArray("ABCDE");
  }
  void carreaux() {
    QFETCH(char, choisi);
    QFETCH(char, cible);
    QFETCH(QByteArray, ordre);
    QByteArray o = "ABCDE";
    DéplacerCarreau(o, choisi, cible);
    QCOMPARE(o, ordre);
  }

  // Fifty items: four columns of 14, 14, 14 and 8; applying renumbers.
  void appliquerCarreaux() {
    QByteArray b = NouveauBlocBudget(2026);
    const int D = DébutDépensesBudget;
    // The letters run against the slots: slot 50 gets the first letter and slot 1 the last.
    // PositionsCarreaux must therefore sort the block itself, after which slot 1 holds "Item 50"
    // and slot 3 "Item 48".
    for (int s = 1; s <= 50; ++s) MidSet(b, DébutItem(D, s), LettreDePlace(50 - s) + ("Item " + QByteArray::number(s)));
    const QList<int> p = PositionsCarreaux(b, D);
    QCOMPARE(p.size(), 50);
    QCOMPARE(NomItem(b, D, 1), QByteArray("Item 50"));  // sorted by letter first
    // Tiles count from 1 and fill a column downwards, 280 apart; columns are 2250 apart. Tile 43
    // is 3 × 14 + 1, the top of the fourth column, and tile 50 is eight rows down.
    QCOMPARE(PlaceCarreau(14), QPoint(100, 960 + 280 * 13));
    QCOMPARE(PlaceCarreau(15), QPoint(2350, 960));
    QCOMPARE(PlaceCarreau(43), QPoint(100 + 2250 * 3, 960));
    QCOMPARE(PlaceCarreau(50), QPoint(100 + 2250 * 3, 960 + 280 * 7));

    // Each tile is named by a character, "A" for the first sorted slot. After the move and the
    // removals the order starts C, A, D, so slots 3, 1 and 4 receive the letters A, B and C, and
    // slots 2 and 5 are blanked.
    QByteArray ordre;
    for (int i = 0; i < 50; ++i) ordre += char(65 + i);
    DéplacerCarreau(ordre, 'C', 'A');   // the third first
    ordre.remove(ordre.indexOf('B'), 1);  // two removed
    ordre.remove(ordre.indexOf('E'), 1);
    AppliquerCarreaux(b, ordre, "BE", p);
    QCOMPARE(FicheItem(b, D, 2), "s" + Space(269));
    QCOMPARE(FicheItem(b, D, 5), "s" + Space(269));
    QCOMPARE(LettreItem(b, D, 3), 'A');
    QCOMPARE(LettreItem(b, D, 1), 'B');
    QCOMPARE(LettreItem(b, D, 4), 'C');
    // The letters alone changed so far; the records move here. The 48 remaining items fill the
    // first slots and the two blanked ones, marked "s", go behind them.
    TrierItemsBudget(b, D);
    QCOMPARE(NomItem(b, D, 1), QByteArray("Item 48"));
    QCOMPARE(NomItem(b, D, 2), QByteArray("Item 50"));
    QCOMPARE(LettreItem(b, D, 48), LettreDePlace(47));
    QCOMPARE(LettreItem(b, D, 49), 's');

    QCOMPARE(QuestionSuppressionCarreaux(1), QStringLiteral("Désirez-vous supprimer l'item enlevé?"));
    QCOMPARE(QuestionSuppressionCarreaux(2), QStringLiteral("Désirez-vous supprimer les 2 items enlevés?"));
  }

  void questions() {
    QCOMPARE(QuestionRecréation("2026", 0, "2025"),
             QStringLiteral("Désirez-vous recréer le budget de l'année 2026 en utilisant des items de l'année 2025?"));
    QCOMPARE(QuestionRecréation("2026", 2, ""),
             QStringLiteral("Désirez-vous recréer le budget de l'année 2026 en utilisant les items de la liste de "
                            "départ?"));
    QCOMPARE(QuestionRecréation("2026", 3, ""), QStringLiteral("Désirez-vous recréer le budget de l'année 2026?"));
    QCOMPARE(QuestionSuppressionItem("Loyer"), QStringLiteral("Désirez-vous supprimer l'item\r\n« Loyer » ?"));
  }
};

// Builds a main() with a QCoreApplication, so no display is needed. The .moc below is included
// because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestEditionBudget)
#include "tst_editionbudget.moc"
