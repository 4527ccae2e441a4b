/*
 * Checks the report on household goods: building its rows from the inventory text, deleting goods
 * from it, printing it and changing the category order. The inventory is one byte string, an
 * 800-character header of category slots followed by 200-character goods, and the helpers build
 * such strings field by field. A row's hidden last column carries the good's position in that
 * string, which links what is displayed to what a deletion removes. Printing goes to a shared
 * printer in capture mode, so a print test clears earlier documents and then reads texts,
 * positions and rules from the captured one.
 */
#include <QtTest>

#include "core/calcul.h"
#include "core/parametres.h"
#include "household/bilaninventaire.h"
#include "household/inventaire.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// The report holds bytes in the program's own encoding, so an expected text with accents must be
// converted from the UTF-8 of this source before it is compared.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// Header slots given as "code|name|order letter".
QByteArray entête(const QList<QByteArray> &cases) {
  // The header starts as blanks, so slots not listed read as empty.
  QByteArray t = Space(LongueurEntêteInventaire);
  int k = 0;
  for (const QByteArray &c : cases) {
    const QList<QByteArray> p = c.split('|');
    // A slot takes 31 characters: code at 0, name at 1 to 29, order letter at 30. LSet pads or
    // cuts to the exact width; a replacement of another length would shift the slots and goods
    // behind it.
    t.replace(31 * k++, 31, LSet(p.value(0), 1) + LSet(p.value(1), 29) + LSet(p.value(2), 1));
  }
  return t;
}

// Builds one 200-character good. The fields lie at 0 (name, 40), 40 (information, 130), 170 (date,
// 10), 180 (price, 12), 192 (reference, 7) and 199 (category code), and the widths must add up or
// the goods after it move.
QByteArray bien(const QByteArray &nom, char code = 'Z', const QByteArray &date = "2020-01-02",
                const QByteArray &prix = "10", const QByteArray &info = "", const QByteArray &réf = "") {
  QByteArray r = Space(LongueurBien);
  r.replace(0, 40, LSet(nom, 40));
  r.replace(40, 130, LSet(info, 130));
  r.replace(170, 10, LSet(date, 10));
  r.replace(180, 12, LSet(prix, 12));
  r.replace(192, 7, LSet(réf, 7));
  r[199] = code;
  return r;
}

// The rows as "col0/col2/col5" joined by " ; ".
QByteArray rangées(const BilanInventaire &b) {
  QList<QByteArray> l;
  // Column 5 is "1" for a group header and "2" for an end row; for a good it is the offset plus
  // one. The first good, at offset 800, therefore shows 801 and the next 1001.
  for (const auto &r : b.lignes) l << r.colonnes[0] + '/' + r.colonnes[2] + '/' + r.colonnes[5];
  return l.join(" ; ");
}

// Slot order and display order differ on purpose: the letters put Cuisine before Salon. This
// constant must stay above mélange, because globals of one file are initialised in the order they
// are written.
const QByteArray catégories = entête({"A|Salon|B", "B|Cuisine|A", "C|Garage|C"});

// Both presentations and their keys.
const QByteArray mélange = catégories + bien("Table", 'A', "2003-05-02", "100") +
                           bien("Four", 'B', "2004-01-01", "250.5") + bien("Chaise", 'A', "2005-03-03", "20") +
                           bien("Vase", 'Z', "2008-01-15", "5") + bien("bouilloire", 'B', "2006-06-06", "") +
                           bien("Scie", 'C', "2007-01-01", "30");

}  // namespace

class TestBilanInventaire : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    réinitialiserPourTests();
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
    // A fixed date keeps the results from depending on the day of the run.
    fixerAujourdhui(QDate(2026, 3, 15));
  }

  void lignes_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<bool>("parCatégorie");
    QTest::addColumn<QByteArray>("début");
    QTest::addColumn<QByteArray>("fin");
    QTest::addColumn<QByteArray>("attendu");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QByteArray>("total");
    // Étagère sorts as if written with a plain e, between Chaise and Four, and the lower-case
    // bouilloire comes first. Its price of 1 brings the total to 406,50.
    QTest::newRow("alphabétique, sans casse ni accent")
        << mélange + bien(cp("Étagère"), 'A', "2003-06-01", "1") << false << QByteArray() << QByteArray()
        << cp("bouilloire//1601 ; Chaise/20,00/1201 ; Étagère/1,00/2001 ; "
              "Four/250,50/1001 ; Scie/30,00/1801 ; "
              "Table/100,00/801 ; Vase/5,00/1401 ; //2")
        << 7 << cp("Prix total des achats affichés : 406,50");
    // A group is a header with its subtotal, its goods by name, then an end row. Salon shows 100 +
    // 20 = 120,00, and unclassified goods form the last group.
    QTest::newRow("par catégories dans l'ordre des lettres")
        << mélange << true << QByteArray() << QByteArray()
        << cp("Cuisine/250,50/1 ; bouilloire//1601 ; Four/250,50/1001 ; //2 ; "
              "Salon/120,00/1 ; Chaise/20,00/1201 ; Table/100,00/801 ; //2 ; "
              "Garage/30,00/1 ; Scie/30,00/1801 ; //2 ; "
              "Biens non-classés/5,00/1 ; Vase/5,00/1401 ; //2")
        << 6 << cp("Prix total des achats affichés : 405,50");
    // Q is a letter without a category and 3 is no letter; grouped by category, both goods vanish
    // from the rows, the count and the total. Pot keeps position 1201 because the skipped goods
    // still take up space.
    QTest::newRow("code hors lettres ou hors catégories")
        << catégories + bien("Lampe", 'Q') + bien("Clou", '3') + bien("Pot", 'A') << true << QByteArray()
        << QByteArray() << QByteArray("Salon/10,00/1 ; Pot/10,00/1201 ; //2") << 1
        << cp("Prix total des achats affichés : 10,00");
    // Without grouping, a good under an unknown letter is listed, but one whose code is not a
    // letter is still left out.
    QTest::newRow("code hors lettres, alphabétique")
        << catégories + bien("Lampe", 'Q') + bien("Clou", '3') << false << QByteArray() << QByteArray()
        << QByteArray("Lampe/10,00/801 ; //2") << 1 << cp("Prix total des achats affichés : 10,00");
    // Both ends are inclusive: Four is dated on the first day and bouilloire on the last.
    QTest::newRow("période") << mélange << false << QByteArray("2004-01-01") << QByteArray("2006-06-06")
                             << QByteArray("bouilloire//1601 ; Chaise/20,00/1201 ; Four/250,50/1001 ; //2") << 3
                             << cp("Prix total des achats affichés : 270,50");
    // A start later than the end gives no rows and no labels; the dates are not swapped.
    QTest::newRow("période à l'envers") << mélange << false << QByteArray("2006-01-01") << QByteArray("2005-01-01")
                                        << QByteArray() << 0 << QByteArray();
    QTest::newRow("aucun bien") << catégories << true << QByteArray() << QByteArray() << QByteArray() << 0
                                << QByteArray();
    QTest::newRow("sans en-tête") << QByteArray() << false << QByteArray() << QByteArray() << QByteArray() << 0
                                  << QByteArray();
    // "123 456,78" has ten characters, one too many, so its decimals are cut and not rounded. The
    // total adds the amounts as displayed, 123 456 + 0,50, and not the stored 123456.78.
    QTest::newRow("prix sans décimales au-delà de 9")
        << catégories + bien("Piano", 'A', "2003-01-01", "123456.78") + bien("Lit", 'A', "2003-01-01", "0.5") << true
        << QByteArray() << QByteArray() << QByteArray("Salon/123 456/1 ; Lit/0,50/1001 ; Piano/123 456/801 ; //2") << 2
        << cp("Prix total des achats affichés : 123 456,50");
    // A total of exactly 1 leaves both labels empty although two goods are listed and counted.
    QTest::newRow("total de 1 caché") << catégories + bien("Pot", 'A', "2003-01-01", "1") +
                                             bien("Bol", 'A', "2003-01-01", "")
                                      << false << QByteArray() << QByteArray()
                                      << QByteArray("Bol//1001 ; Pot/1,00/801 ; //2") << 2 << QByteArray();
    // A blank record is a freed place: it gives no row, but the good behind it keeps its position
    // of 1001.
    QTest::newRow("biens libres sautés") << catégories + Space(200) + bien("Pot", 'A') << false << QByteArray()
                                         << QByteArray() << QByteArray("Pot/10,00/1001 ; //2") << 1
                                         << cp("Prix total des achats affichés : 10,00");
  }
  void lignes() {
    QFETCH(QByteArray, texte);
    QFETCH(bool, parCatégorie);
    QFETCH(QByteArray, début);
    QFETCH(QByteArray, fin);
    QFETCH(QByteArray, attendu);
    QFETCH(int, nombre);
    QFETCH(QByteArray, total);
    Inventaire inv(texte);
    const OrdreCatégories o = inv.LireOrdreCatégories();
    const BilanInventaire b = ConstruireBilanInventaire(texte, o, début, fin, parCatégorie);
    QCOMPARE(rangées(b), attendu);
    QCOMPARE(b.nombre, nombre);
    QCOMPARE(b.libelléTotal, total);
    // The two labels appear or stay empty together.
    QCOMPARE(b.libelléNombre.isEmpty(), total.isEmpty());
    if (!total.isEmpty()) QCOMPARE(b.libelléNombre, cp("Nombre de biens affichés : ") + QByteArray::number(nombre));
    for (const auto &r : b.lignes) {
      // The row kind and the hidden column must agree, since the kind drives printing and the
      // column drives deletion.
      QCOMPARE(r.genre == GenreLigneBilan::EnTête, r.colonnes[5] == "1");
      QCOMPARE(r.genre == GenreLigneBilan::Fin, r.colonnes[5] == "2");
      QCOMPARE(r.colonnes[0].isEmpty(), r.genre == GenreLigneBilan::Fin);
    }
  }

  // The keys before their first two characters go: sort letter, kind, name.
  void cles() {
    QByteArray t = mélange;
    const OrdreCatégories o = Inventaire(t).LireOrdreCatégories();
    const BilanInventaire g = ConstruireBilanInventaire(t, o, {}, {}, true);
    // The second character is a blank for a header, 1 for a good and Z for an end row. In that
    // character order a group's header comes first and its end row last, whatever the names are.
    QCOMPARE(g.lignes[0].clé, QByteArray("A Cuisine"));
    QCOMPARE(g.lignes[1].clé, QByteArray("A1bouilloire"));
    QCOMPARE(g.lignes[3].clé, QByteArray("AZ"));
    // Unclassified goods sort under the letter Z, so their end row closes the report.
    QCOMPARE(g.lignes.last().clé, cp("ZZ"));
    const BilanInventaire a = ConstruireBilanInventaire(t, o, {}, {}, false);
    // Without grouping, the rows share the letter A and only the names decide the order.
    QCOMPARE(a.lignes[0].clé, QByteArray("A1bouilloire"));
    QCOMPARE(a.lignes.last().clé, QByteArray("AZ"));
  }

  // The other columns of a good's row.
  void colonnes() {
    QByteArray t = catégories + bien("  Lampe  ", 'A', "2003-01-01", "12", "\r\n\r\n Garantie\r\n2 ans  ", " F12 ");
    const BilanInventaire b = ConstruireBilanInventaire(t, Inventaire(t).LireOrdreCatégories(), {}, {}, false);
    // The name loses blanks on both sides, the reference only those on the right. The information
    // loses blank lines and spaces around it but keeps the line break inside.
    QCOMPARE(b.lignes[0].colonnes[0], QByteArray("Lampe"));
    QCOMPARE(b.lignes[0].colonnes[1], QByteArray("2003-01-01"));
    QCOMPARE(b.lignes[0].colonnes[3], QByteArray(" F12"));
    QCOMPARE(b.lignes[0].colonnes[4], QByteArray("Garantie\r\n2 ans"));
  }

  // The period and title: taken from the goods when none is set; kept when
  // set; switching presentation keeps it.
  void periode() {
    QByteArray t = mélange;
    const OrdreCatégories o = Inventaire(t).LireOrdreCatégories();
    const BilanInventaire b = ConstruireBilanInventaire(t, o, {}, {}, false);
    // The earliest and latest dates among the goods, which are not stored in date order.
    QCOMPARE(b.début, QByteArray("2003-05-02"));
    QCOMPARE(b.fin, QByteArray("2008-01-15"));
    QCOMPARE(b.titre, QByteArray(" Bilan de l'inventaire des biens (du 2003-05-02 au 2008-01-15)"));
    const BilanInventaire g = ConstruireBilanInventaire(t, o, b.début, b.fin, true);
    QCOMPARE(g.début, b.début);
    QCOMPARE(g.fin, b.fin);
    QCOMPARE(g.nombre, 6);
    // With no goods there is no date to take, so the period stays empty and the title drops its
    // bracket.
    const BilanInventaire vide = ConstruireBilanInventaire(catégories, o, {}, {}, false);
    QCOMPARE(vide.début, QByteArray());
    QCOMPARE(vide.titre, QByteArray(" Bilan de l'inventaire des biens"));
  }

  void bornes_data() {
    QTest::addColumn<QByteArray>("saisie");
    QTest::addColumn<QByteArray>("borne");
    QTest::addColumn<QByteArray>("attendu");
    // A typed date replaces the bound only if it is valid and falls in the same year as the bound;
    // in the other cases the bound is returned.
    QTest::newRow("même année") << QByteArray("2003-06-01") << QByteArray("2003-05-02") << QByteArray("2003-06-01");
    QTest::newRow("normalisée") << QByteArray(" 2003-6-1 ") << QByteArray("2003-05-02") << QByteArray("2003-06-01");
    QTest::newRow("autre année") << QByteArray("2004-01-01") << QByteArray("2003-05-02") << QByteArray("2003-05-02");
    QTest::newRow("pas une date") << QByteArray("2003-13-01") << QByteArray("2003-05-02") << QByteArray("2003-05-02");
    QTest::newRow("vide") << QByteArray() << QByteArray("2008-01-15") << QByteArray("2008-01-15");
  }
  void bornes() {
    QFETCH(QByteArray, saisie);
    QFETCH(QByteArray, borne);
    QFETCH(QByteArray, attendu);
    QCOMPARE(BornePériode(saisie, borne), attendu);
  }

  // The hidden column becomes store offsets; headers and end rows give none.
  void positions() { QCOMPARE(PositionsÀSupprimer({"1", "801", "1001", "2", "", "800"}), (QList<int>{800, 1000})); }

  void suppressions_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("uneRangée");
    QTest::addColumn<QByteArray>("attendu");
    const QByteArray a = bien("A"), b = bien("B"), c = bien("C");
    // With the flag set the record is cut out and the goods behind it move up by 200.
    QTest::newRow("un bien retiré") << catégories + a + b + c << QList<int>{1000} << true << catégories + a + c;
    QTest::newRow("le dernier retiré") << catégories + a + b << QList<int>{1000} << true << catégories + a;
    // Without the flag the record is only blanked, so the positions held for other goods stay
    // valid, even when several are deleted in one call.
    QTest::newRow("catégorie d'un seul bien: libéré")
        << catégories + a + b << QList<int>{1000} << false << catégories + a + Space(200);
    QTest::newRow("plusieurs libérés") << catégories + a + b + c << QList<int>{800, 1200} << false
                                       << catégories + Space(200) + b + Space(200);
    // Once no named good is left, the text is cut back to its header instead of keeping blank
    // records; the next case shows the same when an older free place remains.
    QTest::newRow("tous: l'en-tête reste") << catégories + a + b << QList<int>{800, 1000} << false << catégories;
    QTest::newRow("le seul bien: l'en-tête reste")
        << catégories + Space(200) + b << QList<int>{1000} << true << catégories;
    // Offset 1000 is the end of this text and 1400 lies beyond it; neither changes anything.
    QTest::newRow("hors des biens") << catégories + a << QList<int>{1000, 1400} << false << catégories + a;
  }
  void suppressions() {
    QFETCH(QByteArray, texte);
    QFETCH(QList<int>, positions);
    QFETCH(bool, uneRangée);
    QFETCH(QByteArray, attendu);
    SupprimerBiensBilan(texte, positions, uneRangée);
    QCOMPARE(texte, attendu);
  }

  void question() {
    // The first letter becomes lower case and the final full stop a question mark; the rest, TOUS
    // included, is left as it is.
    QCOMPARE(QuestionSuppressionBilan(cp("Supprimer le bien\r\n« Lampe ».")),
             cp("Désirez-vous ...\r\nsupprimer le bien\r\n« Lampe »?"));
    QCOMPARE(QuestionSuppressionBilan(cp("Supprimer TOUS les biens affichés.")),
             cp("Désirez-vous ...\r\nsupprimer TOUS les biens affichés?"));
  }

  // ---- Printout ----

  void impression_data() {
    QTest::addColumn<int>("biens");
    QTest::addColumn<int>("pages");
    QTest::newRow("une page") << 10 << 1;
    QTest::newRow("plusieurs pages") << 120 << 3;
  }
  void impression() {
    QFETCH(int, biens);
    QFETCH(int, pages);
    Imprimante &p = imprimante();
    p.activerCapture(true);
    // The printer is shared between tests, so documents of an earlier one must go before index 0
    // can mean this printout.
    p.documentsCapturés().clear();
    ImpressionBilan b{"Maison",
                      "2003-01-01",
                      "2008-12-31",
                      cp("Prix total des achats affichés : 1 000,00"),
                      cp("Nombre de biens affichés : 3"),
                      {}};
    for (int i = 0; i < biens; ++i)
      b.lignes.append(
          {{"Bien " + QByteArray::number(i + 1000), "2003-01-01", "10,00", " F1"}, {}, GenreLigneBilan::Bien});
    b.lignes.append({{}, {}, GenreLigneBilan::Fin});
    QVERIFY(ImprimerBilanInventaire(p, b));
    QCOMPARE(p.documentsCapturés().size(), 1);
    const DocumentImprimé &d = p.documentsCapturés()[0];
    QCOMPARE(d.pages.size(), pages);
    QCOMPARE(d.pages[0].orientation, int(vbPRORPortrait));
    // Rows must start above this line, 1800 twips from the bottom edge; the page number is
    // expected 500 below it.
    const double limite = d.pages[0].hauteur - 1800;
    int vus = 0;
    for (int page = 1; page <= pages; ++page) {
      const QList<PassageTexte> t = d.textesDeLaPage(page);
      // A page of rows starts with the title and the headers (a last page
      // may hold the totals alone).
      if (std::any_of(t.begin(), t.end(), [](const PassageTexte &x) { return x.texte.startsWith("Bien "); })) {
        QCOMPARE(t[0].texte, cp("Inventaire des biens de « Maison » (du "
                                "2003-01-01 au 2008-12-31)"));
        QCOMPARE(t[0].x, 850.0);
        QCOMPARE(t[0].y, 800.0);
        QCOMPARE(t[0].taille, 11.0);
        QVERIFY(t[0].gras);
        QVERIFY(std::any_of(t.begin(), t.end(), [](const PassageTexte &x) {
          return x.texte == "Description des biens" && x.y == 1300 && x.gras;
        }));
      }
      bool numéro = false;
      for (const PassageTexte &x : t) {
        if (x.texte.startsWith("Bien ")) {
          ++vus;
          QVERIFY(x.y < limite);
          QCOMPARE(x.x, 850.0);
        }
        // Dates, prices and references are right-aligned, so the test checks left edge plus width,
        // with a small tolerance for rounding.
        if (x.texte == "2003-01-01") QVERIFY(std::abs(x.x + x.largeur - 7938) < 0.01);
        if (x.texte == "10,00") QVERIFY(std::abs(x.x + x.largeur - 9606) < 0.01);
        if (x.texte == " F1") QVERIFY(std::abs(x.x + x.largeur - 10940) < 0.01);
        if (x.y == limite + 500) {
          numéro = true;
          QCOMPARE(x.texte, QByteArray::number(page));
          QCOMPARE(x.x, d.pages[0].largeur / 2 - 200);
          QVERIFY(!x.gras);
        }
      }
      // The first page carries no number.
      QCOMPARE(numéro, page > 1);
    }
    QCOMPARE(vus, biens);
    // The totals on the last page, bold.
    const QList<PassageTexte> fin = d.textesDeLaPage(pages);
    const auto total =
        std::find_if(fin.begin(), fin.end(), [](const PassageTexte &x) { return x.texte.startsWith("Prix total"); });
    QVERIFY(total != fin.end());
    QVERIFY(total->gras);
    QCOMPARE(total->x, 850.0);
    QVERIFY(std::any_of(fin.begin(), fin.end(), [&](const PassageTexte &x) {
      return x.texte.startsWith("Nombre de biens") && x.x == 6350 && x.y == total->y;
    }));
    // A rule under every second good of a run (the last good before the end row
    // has none).
    int traits = 0;
    for (const TraitImprimé &r : d.traits) {
      QCOMPARE(r.x1, 850.0);
      QCOMPARE(r.x2, 11022.0);
      ++traits;
    }
    // With 10 goods the rules lie under the 2nd, 4th, 6th and 8th, and (10 - 1) / 2 is 4 in
    // integer division. With 120 goods the result is 59.
    QCOMPARE(traits, (biens - 1) / 2);
  }

  // A group header and the totals that would fall in the last 780 twips go to
  // the next page; a page never starts with an end row.
  void deplacements() {
    Imprimante &p = imprimante();
    p.activerCapture(true);
    p.documentsCapturés().clear();
    const double limite = p.Height() - 1800;
    // Rows from 1560 every 260: the first row at or past limite - 780.
    const int place = static_cast<int>(std::floor((limite - 780 - 1560) / 260.0)) + 1;
    ImpressionBilan b{"Maison", "2003-01-01", "2008-12-31", cp("Prix total : 9"), cp("Nombre : 9"), {}};
    for (int i = 0; i < place; ++i)
      b.lignes.append({{"Bien " + QByteArray::number(i + 1000), "", "", ""}, {}, GenreLigneBilan::Bien});
    // After place goods, this header falls exactly on the first row past the mark and must move
    // with its goods. The flags make its name and price bold.
    b.lignes.append({{"Salon", "", "1,00", ""}, {true, false, true, false}, GenreLigneBilan::EnTête});
    b.lignes.append({{"Chaise", "", "1,00", ""}, {}, GenreLigneBilan::Bien});
    b.lignes.append({{}, {}, GenreLigneBilan::Fin});
    QVERIFY(ImprimerBilanInventaire(p, b));
    const DocumentImprimé &d = p.documentsCapturés()[0];
    QCOMPARE(d.pages.size(), 2);
    const QList<PassageTexte> t2 = d.textesDeLaPage(2);
    const auto salon = std::find_if(t2.begin(), t2.end(), [](const PassageTexte &x) { return x.texte == "Salon"; });
    QVERIFY(salon != t2.end());
    QCOMPARE(salon->y, 1560.0);
    QVERIFY(salon->gras);
    QVERIFY(std::any_of(t2.begin(), t2.end(), [](const PassageTexte &x) { return x.texte == "1,00" && x.gras; }));
    QVERIFY(std::any_of(t2.begin(), t2.end(), [](const PassageTexte &x) { return x.texte == "Chaise" && !x.gras; }));

    // Totals alone pushed over: the rows fill the page just short of them.
    p.documentsCapturés().clear();
    b.lignes.clear();
    // One good fewer than before, so that the totals after the end row are the first thing to
    // cross the mark.
    for (int i = 0; i < place - 1; ++i)
      b.lignes.append({{"Bien " + QByteArray::number(i + 1000), "", "", ""}, {}, GenreLigneBilan::Bien});
    b.lignes.append({{}, {}, GenreLigneBilan::Fin});
    QVERIFY(ImprimerBilanInventaire(p, b));
    const DocumentImprimé &e = p.documentsCapturés()[0];
    QCOMPARE(e.pages.size(), 2);
    const QList<PassageTexte> u = e.textesDeLaPage(2);
    // A page with totals alone carries neither title nor column headers.
    QCOMPARE(u.size(), 3);  // the totals at 800 + 260 and the page number
    QCOMPARE(u[0].y, 1060.0);
    QCOMPARE(u[0].texte, cp("Prix total : 9"));
    QCOMPARE(u[2].texte, QByteArray("2"));

    // An end row due at a page's top is skipped.
    p.documentsCapturés().clear();
    b.lignes.clear();
    // Number of rows that start above limite. With limite at 15038, 13478 / 260 is 51,8 and gives
    // 52: the last row stands at 14820, the next would be at 15080.
    const int parPage = static_cast<int>(std::ceil((limite - 1560) / 260.0));
    for (int i = 0; i < parPage; ++i)
      b.lignes.append({{"Bien " + QByteArray::number(i + 1000), "", "", ""}, {}, GenreLigneBilan::Bien});
    b.lignes.append({{}, {}, GenreLigneBilan::Fin});
    b.lignes.append({{"Garage", "", "", ""}, {true, false, false, false}, GenreLigneBilan::EnTête});
    b.lignes.append({{"Scie", "", "", ""}, {}, GenreLigneBilan::Bien});
    b.lignes.append({{}, {}, GenreLigneBilan::Fin});
    QVERIFY(ImprimerBilanInventaire(p, b));
    const QList<PassageTexte> v = p.documentsCapturés()[0].textesDeLaPage(2);
    const auto garage = std::find_if(v.begin(), v.end(), [](const PassageTexte &x) { return x.texte == "Garage"; });
    QVERIFY(garage != v.end());
    // Had the end row taken a line on the new page, Garage would stand at 1820.
    QCOMPARE(garage->y, 1560.0);
  }

  // A good's description is cut to its column; a header row's never.
  void descriptions() {
    Imprimante &p = imprimante();
    p.activerCapture(true);
    p.documentsCapturés().clear();
    const QByteArray long_ = QByteArray("Commode ") + QByteArray(80, 'M');
    ImpressionBilan b{"Maison", "2003-01-01", "2003-12-31", {}, {}, {}};
    b.lignes.append({{long_, "", "", ""}, {true, false, false, false}, GenreLigneBilan::EnTête});
    b.lignes.append({{long_, "2003-01-01", "", ""}, {}, GenreLigneBilan::Bien});
    b.lignes.append({{}, {}, GenreLigneBilan::Fin});
    QVERIFY(ImprimerBilanInventaire(p, b));
    const DocumentImprimé &d = p.documentsCapturés()[0];
    QList<PassageTexte> commodes;
    for (const PassageTexte &x : d.textes)
      if (x.texte.startsWith("Commode")) commodes << x;
    QCOMPARE(commodes.size(), 2);
    QCOMPARE(commodes[0].texte, long_);
    // The good's text must be a true beginning of the full description, shortened and not
    // otherwise changed.
    QVERIFY(commodes[1].texte.size() < long_.size() && long_.startsWith(commodes[1].texte));
    QVERIFY(commodes[1].largeur < (4860 + 200) * 0.8 * 1.45);
    // TextWidth measures in the printer's current font, so the size and weight of a good's row are
    // set first. One more character would reach the limit of 5869,6 twips, which proves that the
    // cut keeps as much as fits.
    p.FontSize = 10;
    p.FontBold = false;
    QVERIFY(p.TextWidth(long_.left(commodes[1].texte.size() + 1)) >= (4860 + 200) * 0.8 * 1.45);
    // No totals when their labels are empty, nor any information header.
    QVERIFY(!d.toutLeTexte().contains("Prix total"));
    QVERIFY(!d.toutLeTexte().contains("Informations"));
  }

  // ---- Category order ----

  void carreaux() {
    // Names come out by order letter, not by slot; blank slots and an empty text give no tile.
    QCOMPARE(CarreauxOrdre(entête({"A|Salon|C", "B|Cuisine|A", "C|Garage|B"})),
             (QList<QByteArray>{"Cuisine", "Garage", "Salon"}));
    QCOMPARE(CarreauxOrdre(Space(800)), QList<QByteArray>{});
    QCOMPARE(CarreauxOrdre(QByteArray()), QList<QByteArray>{});
  }

  void deplacer_data() {
    QTest::addColumn<int>("choisi");
    QTest::addColumn<int>("cible");
    QTest::addColumn<QList<int>>("attendu");
    // The chosen tile is taken out and put back at the target's index, and those between shift by
    // one place. Moving 0 to 3 leaves 1, 2, 3 in front of it.
    QTest::newRow("le premier sur le quatrième") << 0 << 3 << QList<int>{1, 2, 3, 0, 4, 5};
    QTest::newRow("le quatrième sur le premier") << 3 << 0 << QList<int>{3, 0, 1, 2, 4, 5};
    QTest::newRow("voisins") << 4 << 5 << QList<int>{0, 1, 2, 3, 5, 4};
    QTest::newRow("sur lui-même") << 2 << 2 << QList<int>{0, 1, 2, 3, 4, 5};
  }
  void deplacer() {
    QFETCH(int, choisi);
    QFETCH(int, cible);
    QFETCH(QList<int>, attendu);
    QList<int> ordre{0, 1, 2, 3, 4, 5};
    DéplacerCarreau(ordre, choisi, cible);
    QCOMPARE(ordre, attendu);
  }

  void appliquer() {
    QByteArray t = entête({"A|Salon|C", "B|Cuisine|A", "C|Garage|B"}) + bien("Pot", 'A');
    const QByteArray biens = t.mid(800);
    AppliquerOrdreCatégories(t, {"Garage", "Salon", "Cuisine"});
    // Only the order letters change, following the place in the list: Garage gets A, Salon B and
    // Cuisine C. Codes and names stay in their slots, so the codes stored in the goods still point
    // to the right category. The three slots compared take 3 × 31 = 93 characters.
    QCOMPARE(t.left(93), entête({"A|Salon|B", "B|Cuisine|C", "C|Garage|A"}).left(93));
    QCOMPARE(t.mid(800), biens);
    // An inventory without a header must stay empty and not gain one.
    QByteArray vide;
    AppliquerOrdreCatégories(vide, {"Salon"});
    QVERIFY(vide.isEmpty());
  }
};

QTEST_MAIN(TestBilanInventaire)
#include "tst_bilaninventaire.moc"
