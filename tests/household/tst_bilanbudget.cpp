/*
 * Checks the budget report from its rows and totals to the way its printout is split over sheets.
 * Short amount strings become a budget block for 2026, which is placed between default blocks for
 * 2025 and 2027; the filled report is then flattened back to text and compared. Number separators
 * and column widths reach the tested code through shared state, the settings and the
 * LargeursColonnes array, so a test must set them before its call. Qt Test feeds a test from the
 * function of the same name ending in _data and runs it once per row.
 */
#include <QtTest>

#include "core/magasins.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "household/bilanbudget.h"
#include "household/budget.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// A default block of 2026 with amounts: "r5p3=50" puts 50 into the planned
// amount of March of revenue slot 5; "d9r1=7" the real amount of January of
// expense slot 9; entries are separated by ";".
QByteArray bloc(const QByteArray &montants) {
  QByteArray b = NouveauBlocBudget(2026);
  CatégoriesBudget(b);
  for (const QByteArray &e : montants.split(';')) {
    // Splitting an empty string gives an empty entry, and e[0] below needs at least one character.
    if (e.isEmpty()) continue;
    const int début = e[0] == 'r' ? DébutRevenusBudget : DébutDépensesBudget;
    // The search for 'r' starts at 1 so that the leading 'r' of a revenue entry is not taken for
    // the real-amount mark. In "d40r12=5" p is 3 and égal is 6, so mid(1, 2) gives slot 40 and
    // mid(4, 2) gives month 12.
    const int p = e.indexOf('p') > 0 ? e.indexOf('p') : e.indexOf('r', 1);
    const int égal = e.indexOf('=');
    const int s = e.mid(1, p - 1).toInt(), m = e.mid(p + 1, égal - p - 1).toInt();
    const double v = e.mid(égal + 1).toDouble();
    if (e[p] == 'p') PoserMontantPrévu(b, début, s, m, v);
    else PoserMontantRéel(b, début, s, m, v);
  }
  return b;
}

// A row as "*name|portion|year|Jan|...|Dec" ("*" for bold), trailing empty cells left out.
QString rangée(const RangéeBilan &r) {
  QStringList c;
  // Only the tail is trimmed afterwards: an empty cell between filled ones keeps its bar, so the
  // number of bars before an amount tells which column it stands in.
  for (const QByteArray &x : r.cellules) c << versÉcran(x);
  while (!c.isEmpty() && c.last().isEmpty()) c.removeLast();
  return (r.gras ? "*" : "") + c.join('|');
}

}  // namespace

// Qt Test runs the private slots as tests, so a plain helper belongs in the namespace above and
// not in that section. Since the class is declared in a .cpp, the moc output has to be included at
// the end.
class TestBilanBudget : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each data row, not just once per test function.
  void init() { réinitialiserPourTests(); }

  void portions_data() {
    QTest::addColumn<double>("item");
    QTest::addColumn<double>("total");
    QTest::addColumn<char>("decimal");
    QTest::addColumn<QString>("portion");
    QTest::newRow("un tiers") << 333.33 << 1000.0 << ',' << "33,3 %";
    QTest::newRow("zéro") << 0.0 << 1000.0 << ',' << "0,0 %";
    // 99,996 % rounds up to a full 100,0 % although the item is less than the total.
    QTest::newRow("presque tout") << 999.96 << 1000.0 << ',' << "100,0 %";
    QTest::newRow("au dixième près") << 12.34 << 100.0 << ',' << "12,3 %";
    QTest::newRow("arrondi vers le haut") << 12.36 << 100.0 << '.' << "12.4 %";
    QTest::newRow("négatif") << -50.0 << 1000.0 << ',' << "-5,0 %";
  }
  void portions() {
    QFETCH(double, item);
    QFETCH(double, total);
    QFETCH(char, decimal);
    QFETCH(QString, portion);
    // PortionBilan takes no format arguments; the decimal mark it writes comes from these
    // settings.
    paramètres().SéparateurDécimal = decimal;
    paramètres().SéparateurMilliers = ' ';
    QCOMPARE(versÉcran(PortionBilan(item, total)), portion);
  }

  // The rows of one year and kind.
  void rangees_data() {
    QTest::addColumn<int>("genre");
    QTest::addColumn<QByteArray>("montants");
    QTest::addColumn<QStringList>("attendu");
    const QStringList revenus = {"Pension de vieillesse", "Régime de retraite", "Rentes de l'état",
                                 "Revenus de placements", "Salaires"};
    // With no amounts the items keep only their names, and the summary rows after the blank one
    // disappear.
    QTest::newRow("sans montants") << 3 << QByteArray() << (revenus + QStringList{"*Total des revenus réels", ""});
    // Salaires adds up to 600 + 66,67 = 666,67, or 66,7 % of 1000. The planned 10 stays out of the
    // real rows and portions, and shows only in the planned total at the bottom.
    QTest::newRow("portions et total")
        << 3 << QByteArray("r1r1=333.33;r5r1=600;r5r2=66.67;r5p1=10")
        << QStringList{"Pension de vieillesse|33,3 %|333,33|333,33",
                       "Régime de retraite|0,0 %",
                       "Rentes de l'état|0,0 %",
                       "Revenus de placements|0,0 %",
                       "Salaires|66,7 %|666,67|600,00|66,67",
                       "*Total des revenus réels||1000,00|933,33|66,67",
                       "",
                       "Total des revenus réels||1000,00|933,33|66,67",
                       "Total des revenus prévus ||10,00|10,00",
                       ""};
    // With a year's total of 0,50 the item shows neither portion nor year amount, only its April
    // cell; the total rows still show the year.
    QTest::newRow("total de l'année sous 1")
        << 4 << QByteArray("r2p4=0.5") << QStringList{"Pension de vieillesse", "Régime de retraite||||||0,50",
                                                      "Rentes de l'état", "Revenus de placements", "Salaires",
                                                      "*Total des revenus prévus||0,50||||0,50", "",
                                                      "Total des revenus prévus ||0,50||||0,50", ""};
    // Expenses only: no empty row after the revenues. An unnamed expense is
    // passed over; an unnamed revenue counts in its kind's total.
    const QString décembre = QString(11, '|') + "|20,00";
    // The text décembre puts twelve bars between the year and its amount, which lands in the last
    // month. The 5 in the unnamed expense slot 40 is left out, so the total is 20 and not 25,
    // while the 7 in revenue slot 9 is counted.
    QTest::newRow("dépenses seulement")
        << 5 << QByteArray("d1r12=20;d40r12=5;r9r1=7")
        << QStringList{"Ameublements|100,0 %|20,00" + décembre, "*Total des dépenses réelles||20,00" + décembre, "",
                       "Total des revenus réels||7,00|7,00", "Total des dépenses réelles||20,00" + décembre};
  }
  void rangees() {
    QFETCH(int, genre);
    QFETCH(QByteArray, montants);
    QFETCH(QStringList, attendu);
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    // The neighbouring years hold no amounts set here, so amounts in the result can only come from
    // the middle block, chosen by its year.
    const std::array<QByteArray, 3> blocs = {NouveauBlocBudget(2025), bloc(montants), NouveauBlocBudget(2027)};
    const BilanBudget b = RemplirBilanBudget(blocs, "2026", genre);
    QVERIFY(b.trouvé);
    QStringList vu;
    for (const RangéeBilan &r : b.rangées) vu << rangée(r);
    if (genre == 5) {
      // 32 items: the first, then "Articles ménagers" and the others at 0 %.
      QCOMPARE(vu.size(), 32 + 4);
      QCOMPARE(vu.first(), attendu.first());
      QCOMPARE(vu.at(1), QStringLiteral("Articles ménagers|0,0 %"));
      // Drops the 32 items already sampled above; what remains is the bold total, the blank row
      // and the two summary rows, matching the expected list without its first entry.
      vu = vu.mid(32);
      attendu = attendu.mid(1);
      // Totals are indexed by kind, then by month, with 0 for the whole year: kind 5 in December,
      // then kind 3 for the year.
      QCOMPARE(b.totaux[5][12], 20.0);
      QCOMPARE(b.totaux[3][0], 7.0);
    }
    QCOMPARE(vu, attendu);
  }

  // Banner and headers; a block too short or missing shows nothing.
  void entetes_data() {
    QTest::addColumn<int>("genre");
    QTest::addColumn<int>("longueur");
    QTest::addColumn<QString>("bandeau");
    QTest::addColumn<QString>("entete");
    QTest::newRow("revenus réels") << 3 << 27009 << " Budget des revenus réels pour l'année 2026" << "Items des revenus (2026)";
    QTest::newRow("revenus prévus, deux blancs") << 4 << 27009 << " Budget des revenus prévus  pour l'année 2026"
                                                 << "Items des revenus (2026)";
    // 27004 characters is the shortest block still accepted; the row with 27003 below pins the
    // other side of that limit.
    QTest::newRow("dépenses prévues, 27004") << 6 << 27004 << " Budget des dépenses prévues pour l'année 2026"
                                             << "Items des dépenses (2026)";
    // A kind outside the known ones falls back to kind 3, real revenues.
    QTest::newRow("genre hors limites") << 9 << 27009 << " Budget des revenus réels pour l'année 2026"
                                        << "Items des revenus (2026)";
    QTest::newRow("27003 caractères") << 3 << 27003 << "" << "";
    QTest::newRow("année absente") << 3 << 0 << "" << "";
  }
  void entetes() {
    QFETCH(int, genre);
    QFETCH(int, longueur);
    QFETCH(QString, bandeau);
    QFETCH(QString, entete);
    QByteArray b = bloc({});
    // A length of 0 stands for a year without any block; the other lengths cut the block from its
    // end.
    b = longueur ? b.left(longueur) : QByteArray();
    const std::array<QByteArray, 3> blocs = {NouveauBlocBudget(2025), b, NouveauBlocBudget(2027)};
    const BilanBudget r = RemplirBilanBudget(blocs, "2026", genre);
    QCOMPARE(r.trouvé, !bandeau.isEmpty());
    QCOMPARE(versÉcran(r.bandeau), bandeau);
    QCOMPARE(versÉcran(r.entête0), entete);
    if (!r.trouvé) QVERIFY(r.rangées.isEmpty());
  }

  void colonnes_data() {
    QTest::addColumn<QByteArray>("reglage");
    QTest::addColumn<QByteArray>("valeur");
    QTest::addColumn<int>("premiere");
    QTest::newRow("toutes") << QByteArray("11111111111111") << QByteArray("11111111111111") << 1;
    // A setting shorter than the 14 columns is replaced as a whole by "all shown"; its zeros are
    // not kept.
    QTest::newRow("trop court") << QByteArray("0000") << QByteArray("11111111111111") << 1;
    QTest::newRow("les mois seulement") << QByteArray("00111111111111") << QByteArray("00111111111111") << 3;
    // With no column visible the first one is reported as 0, so a caller must not take it for a
    // real data column.
    QTest::newRow("aucune") << QByteArray("00000000000000") << QByteArray("00000000000000") << 0;
  }
  void colonnes() {
    QFETCH(QByteArray, reglage);
    QFETCH(QByteArray, valeur);
    QFETCH(int, premiere);
    QCOMPARE(ColonnesBilan(reglage), valeur);
    const auto l = LargeursBilan(ColonnesBilan(reglage));
    QCOMPARE(l[0], 2400);
    // Character c - 1 of the setting governs column c, because column 0, the item name, cannot be
    // hidden. A hidden column has width 0, the portion 800 and the other columns 1150.
    for (int c = 1; c <= 14; ++c) QCOMPARE(l[c], valeur.at(c - 1) == '0' ? 0 : (c == 1 ? 800 : 1150));
    QCOMPARE(PremièreColonneBilan(ColonnesBilan(reglage)), premiere);
  }

  void casesDuPanneau() {
    std::array<bool, 14> c{};
    QCOMPARE(ColonnesDesCases(c), QByteArray(14, '1'));  // none checked gives all
    c[0] = c[13] = true;
    QCOMPARE(ColonnesDesCases(c), QByteArray("10000000000001"));
  }

  // The printout's parts and page count on a landscape sheet of that width
  // and height.
  void partiesImpression_data() {
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<QByteArray>("reglage");
    QTest::addColumn<int>("rangees");
    QTest::addColumn<int>("fin");
    QTest::addColumn<int>("taille");
    QTest::addColumn<int>("pages");
    // All 14 columns take 18755 twips with the margins.
    QTest::newRow("toutes à 9 points") << 21596 << 11906 << QByteArray(14, '1') << 30 << 14 << 9 << 1;
    // One twip narrower than the row above, and December moves to a second part, which doubles the
    // page count.
    QTest::newRow("une colonne de trop") << 21595 << 11906 << QByteArray(14, '1') << 30 << 13 << 9 << 2;
    // Columns count from 1 for the portion and 2 for the year, so January is 3 and an end at 9
    // means July.
    QTest::newRow("A4 : jusqu'à juillet") << 16838 << 11906 << QByteArray(14, '1') << 30 << 9 << 9 << 2;
    QTest::newRow("étroite : jusqu'à mai") << 13546 << 11906 << QByteArray(14, '1') << 30 << 7 << 9 << 2;
    // One twip below the narrowest width for May at 9 points, the split stays at May and the type
    // drops to 8.
    QTest::newRow("trop étroite : mai à 8 points") << 13545 << 11906 << QByteArray(14, '1') << 30 << 7 << 8 << 2;
    // Hidden months have no width: 2400 + 800 + 7 × 1150 = 11250 twips of columns fit on one
    // sheet, and the part runs through to 14.
    QTest::newRow("mois cachés : une partie") << 16838 << 11906 << QByteArray("11111111000000") << 30 << 14 << 9 << 1;
    QTest::newRow("deux pages") << 21596 << 11906 << QByteArray(14, '1') << 41 << 14 << 9 << 2;
    QTest::newRow("juste une page") << 21596 << 11906 << QByteArray(14, '1') << 40 << 14 << 9 << 1;
    // 41 rows need two pages, and the two parts make that four.
    QTest::newRow("deux pages doublées") << 16838 << 11906 << QByteArray(14, '1') << 41 << 9 << 9 << 4;
    QTest::newRow("grille vide") << 16838 << 11906 << QByteArray(14, '1') << 2 << 9 << 9 << 2;
  }
  void partiesImpression() {
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(QByteArray, reglage);
    QFETCH(int, rangees);
    QFETCH(int, fin);
    QFETCH(int, taille);
    QFETCH(int, pages);
    Imprimante p;
    p.setOrientation(vbPRORLandscape);
    p.setWidth(largeur);
    p.setHeight(hauteur);
    const auto l = LargeursBilan(reglage);
    // The print functions receive only the printer and read the widths from this shared array, so
    // it must be filled before either is called.
    for (int c = 0; c <= 14; ++c) LargeursColonnes[c] = l[c];
    const PartiesBilan parties = PartiesImpressionBilan(p);
    QCOMPARE(parties.finPremière, fin);
    QCOMPARE(parties.taille, taille);
    QCOMPARE(parties.deuxParties(), fin < 14);
    QCOMPARE(PagesImpressionBilan(p, rangees), pages);
    QCOMPARE(p.Orientation(), int(vbPRORLandscape));
  }
};

// Starts a QCoreApplication only, so code run from these tests cannot rely on Qt fonts or widgets.
QTEST_GUILESS_MAIN(TestBilanBudget)
#include "tst_bilanbudget.moc"
