/*
 * Checks the purchase grid of a portfolio: typed cells, derived amounts, cursor moves, anniversary
 * rates, unit splits, income entries and the save back into the record. Tests that need a record
 * open it in slot 0, act on the grid, then compare the grid's text, the numbers in TableValeurs
 * and the fields of the record, which must agree. The portfolio is shared state reached through
 * portefeuille(), so it is reset before each test, with the current day pinned. Where a test has a
 * _data partner, that partner supplies the rows and the test runs once for each.
 */
#include <QDate>
#include <QTest>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/grilleachat.h"
#include "portfolio/listesachat.h"
#include "portfolio/revenus.h"
#include "support/support.h"

namespace {

// Starts from the day's context, then forces both separators, so expected texts such as "1000,00"
// do not depend on the settings of the machine. It is built anew at each call, hence after init()
// has pinned the date.
ContexteGrille contexte(char décimal = ',', char milliers = ' ') {
  ContexteGrille c = ContexteGrilleDuJour();
  c.décimal = décimal;
  c.milliers = milliers;
  return c;
}

// A record of the type opened in slot 0.
QByteArray &ouvrir(Portefeuille &p, int type, GrilleAchat &g) {
  // The key starts with char(161), the same character that opens the account list in revenu();
  // that is how the record is tied to the account "Banque".
  p.Placements[0] = NouvelleFiche(FaireClé(char(161), CodeType(type), "Titre"));
  // A variable-rate record is longer than the others: the blanks make room for the rates of the
  // anniversary rows, which TauxCase reads back.
  if (type == TypeTauxVariable) p.Placements[0] += Space(LongueurFicheTaux - LongueurFiche);
  p.PlacementCourant = 0;
  p.TypePlacement = type;
  PréparerGrille(g, p, type);
  // Returns the slot itself, not a copy: a test that writes a field through this reference changes
  // the record the grid functions work on, and sees what they write there.
  return p.Placements[0];
}

// Types the texts into cells of row 1, in order ("c:texte").
void taper(GrilleAchat &g, Portefeuille &p, const QStringList &saisies, QByteArray &cours) {
  // Each text is split at its first colon only: "4:12,5" goes to column 4 as "12,5". The cursor is
  // put back on row 1 each time, and cours is passed by reference so that a price set by one entry
  // is seen by the next. A failed QVERIFY returns from this helper alone; the calling test still
  // goes on to its own checks.
  for (const QString &s : saisies) {
    g.rangée = 1;
    g.colonne = s.section(':', 0, 0).toInt();
    const IssueCellule r = EntrerCellule(g, p, s.section(':', 1).toLatin1(), cours, contexte());
    QVERIFY(!r.erreur);
  }
}

}  // namespace

// Qt Test runs the private slots as tests, except init(), which it calls before each test and
// before each data row, and the _data slots, which only fill the table for the test of the same
// name.
class TestGrilleAchat : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    réinitialiserPourTests();
    // The date cases are counted from this day: 5 June 2024 is 26 days later, 20 May is 10 days
    // later and 20 July is 71. Changing it means working out those rows again.
    fixerAujourdhui(QDate(2024, 5, 10));
  }

  // Amount, quantity and price are columns 2, 3 and 4, and two of them give the third. The order
  // of typing decides which one moves: after 1000 and 40 the price is 25, then typing a price of
  // 26 keeps the quantity and makes the amount 40 x 26 = 1040.
  void cellulesDerivees_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("cours");
    QTest::addColumn<QStringList>("saisies");
    QTest::addColumn<QByteArray>("montant");
    QTest::addColumn<QByteArray>("quantité");
    QTest::addColumn<QByteArray>("prix");
    QTest::newRow("montant puis quantité") << 0 << QByteArray() << QStringList{"2:1000", "3:40"}
                                           << QByteArray("1000,00") << QByteArray("40,0000")
                                           << QByteArray("25,0000");
    QTest::newRow("puis un prix change le montant")
        << 0 << QByteArray() << QStringList{"2:1000", "3:40", "4:26"} << QByteArray("1040,00")
        << QByteArray("40,0000") << QByteArray("26,0000");
    QTest::newRow("prix puis montant") << 0 << QByteArray() << QStringList{"4:20", "2:1000"}
                                       << QByteArray("1000,00") << QByteArray("50,0000") << QByteArray("20,0000");
    // The third entry is a quantity, so the amount stands and the price gives way: 1000 / 40 = 25
    // replaces the 20 typed first.
    QTest::newRow("puis quantité refait le prix")
        << 1 << QByteArray() << QStringList{"4:20", "2:1000", "3:40"} << QByteArray("1000,00")
        << QByteArray("40,0000") << QByteArray("25,0000");
    QTest::newRow("quantité puis prix") << 0 << QByteArray() << QStringList{"3:10", "4:12,5"}
                                        << QByteArray("125,00") << QByteArray("10,0000") << QByteArray("12,5000");
    // 3 x 333,3333 is 999,9999, which differs from 1000 only by the rounding of the price to four
    // decimals, so the typed amount must not be rewritten.
    QTest::newRow("prix presque égal garde le montant")
        << 0 << QByteArray() << QStringList{"2:1000", "3:3", "4:333,3333"} << QByteArray("1000,00")
        << QByteArray("3,0000") << QByteArray("333,3333");
    // Type 2 needs no typed price: the current quote of 10 turns an amount of 500 into 50 units.
    // With no quote, as in the next row, quantity and price stay empty.
    QTest::newRow("marché monétaire au cours du jour")
        << 2 << QByteArray("10") << QStringList{"2:500"} << QByteArray("500,00") << QByteArray("50,0000")
        << QByteArray("10,0000");
    QTest::newRow("marché monétaire sans cours") << 2 << QByteArray() << QStringList{"2:500"}
                                                 << QByteArray("500,00") << QByteArray() << QByteArray();
  }
  void cellulesDerivees() {
    QFETCH(int, type);
    QFETCH(QByteArray, cours);
    QFETCH(QStringList, saisies);
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    ouvrir(p, type, g);
    taper(g, p, saisies, cours);
    QTEST(g.texte(1, 2), "montant");
    QTEST(g.texte(1, 3), "quantité");
    QTEST(g.texte(1, 4), "prix");
    // The text shown and the number kept for the same cell must not drift apart, whichever of the
    // two was derived.
    QCOMPARE(p.TableValeurs[1][2], ValeurSaisie(g.texte(1, 2)));
  }

  // The first price typed while there is no quote becomes the quote. It is handed back in grid
  // form with a comma, "12,5000", but stored in the record with a point, "12.5000".
  void premierPrixDevientLeCours() {
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    QByteArray &f = ouvrir(p, TypeActions, g);
    QByteArray cours;
    taper(g, p, {"4:12,5"}, cours);
    QCOMPARE(cours, QByteArray("12,5000"));
    QCOMPARE(Trim(Champ(f, Champs::Cours)), QByteArray("12.5000"));
    taper(g, p, {"4:13"}, cours);
    QCOMPARE(cours, QByteArray("12,5000"));  // only the first typed price
  }

  // Opening the editor on an empty cell already writes its default into the number table: the
  // current day as year x 10000 + month x 100 + day, here 20240510, and "Non" as 0.
  void dateEtDrapeau() {
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    ouvrir(p, TypeActions, g);
    const Éditeur d = PréparerÉditeur(g, p, contexte());
    QCOMPARE(d.texte, QByteArray("2024-05-10"));
    QCOMPARE(p.TableValeurs[1][1], 20240510.0);
    g.colonne = 5;
    const Éditeur o = PréparerÉditeur(g, p, contexte());
    QCOMPARE(o.texte, QByteArray("Non"));
    QCOMPARE(o.bulle, 10);
    QCOMPARE(p.TableValeurs[1][5], 0.0);
  }

  // Both dates are refused with the same bubble, but only the well-formed one that lies too far
  // ahead also brings a message.
  void dateRefusee_data() {
    QTest::addColumn<QByteArray>("saisie");
    QTest::addColumn<bool>("message");
    QTest::newRow("invalide") << QByteArray("2024-13-40") << false;
    QTest::newRow("26 jours après") << QByteArray("2024-06-05") << true;
  }
  void dateRefusee() {
    QFETCH(QByteArray, saisie);
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    ouvrir(p, TypeActions, g);
    QByteArray cours;
    const IssueCellule r = EntrerCellule(g, p, saisie, cours, contexte());
    QVERIFY(r.erreur);
    QCOMPARE(r.bulle, 6);
    QTEST(!r.message.isEmpty(), "message");
    // A refused entry leaves the cell empty; the text must not be kept half accepted.
    QVERIFY(g.texte(1, 1).isEmpty());
    g.colonne = 5;
    QVERIFY(EntrerCellule(g, p, "", cours, contexte()).erreur);
  }

  // The row reached is the smaller of the starting row and the first incomplete one. With two
  // complete rows, 9 goes back to 3, while with four, a start on 2 stays on 2: the move never goes
  // down.
  void reculerRangee_data() {
    QTest::addColumn<int>("complètes");
    QTest::addColumn<int>("départ");
    QTest::addColumn<int>("arrivée");
    QTest::newRow("grille vide") << 0 << 6 << 1;
    QTest::newRow("après deux rangées") << 2 << 9 << 3;
    QTest::newRow("sur la première incomplète") << 2 << 3 << 3;
    QTest::newRow("plus haut reste") << 4 << 2 << 2;
  }
  void reculerRangee() {
    QFETCH(int, complètes);
    QFETCH(int, départ);
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    ouvrir(p, TypeActions, g);
    // Index 0 is left at zero; the columns follow from 1: date, amount, quantity, price and the
    // yes/no flag. Amount equals quantity times price, so the row counts as complete.
    for (int r = 1; r <= complètes; ++r) p.TableValeurs[r] = {0, 20240101, 100, 1, 100, 0};
    p.TableValeurs[complètes + 1] = {0, 20240101, 100, 0, 0, -1};  // begun
    g.rangée = départ;
    g.haut = départ;
    ReculerRangée(g, p);
    QTEST(g.rangée, "arrivée");
    // The first visible row must follow the cursor upwards, or the current row would lie above the
    // displayed part.
    QVERIFY(g.haut <= g.rangée);
  }

  // Row 150 is the last of the grid. Leaving its last column while it is complete reports dépassé,
  // keeps the row and brings the cursor back to column 1 instead of going on to a row 151.
  void cent_cinquante_achats() {
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    ouvrir(p, TypeActions, g);
    for (int r = 1; r <= 150; ++r) p.TableValeurs[r] = {0, 20240101, 100, 1, 100, 0};
    g.rangée = 150;
    g.colonne = 5;
    g.haut = 147;
    const Déplacement d = AvancerÉditeur(g, p, false);
    QVERIFY(d.dépassé);
    QCOMPARE(g.rangée, 150);
    QCOMPARE(g.colonne, 1);
  }

  // With true the cursor goes down a row in the same column; with false it goes to the next cell,
  // wrapping to column 1 after column 5.
  void basGardeLaColonne() {
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    ouvrir(p, TypeActions, g);
    p.TableValeurs[1] = {0, 20240101, 100, 1, 100, 0};
    g.colonne = 3;
    AvancerÉditeur(g, p, true);
    QCOMPARE(g.rangée, 2);
    QCOMPARE(g.colonne, 3);
    g.rangée = 2;
    g.colonne = 5;
    AvancerÉditeur(g, p, false);
    QCOMPARE(g.rangée, 2);  // row 2 is not complete: it cannot be left
    QCOMPARE(g.colonne, 1);
  }

  // The result is the difference between the two years, while the rows filled are limited to 25.
  // For 15 June 2020 to 10 June 2025 it is 5, and row 1 carries the settlement date itself; a
  // sixth row would fall on 15 June 2025, after maturity.
  void anniversaires_data() {
    QTest::addColumn<QByteArray>("règlement");
    QTest::addColumn<QByteArray>("échéance");
    QTest::addColumn<int>("années");
    QTest::addColumn<int>("rangées");
    QTest::newRow("cinq ans moins cinq jours") << QByteArray("20200615") << QByteArray("20250610") << 5 << 5;
    QTest::newRow("quarante ans") << QByteArray("20000101") << QByteArray("20400101") << 40 << 25;
    QTest::newRow("échéance avant") << QByteArray("20200615") << QByteArray("20190610") << -1 << 0;
  }
  void anniversaires() {
    QFETCH(QByteArray, règlement);
    QFETCH(QByteArray, échéance);
    QFETCH(int, rangées);
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    QByteArray &f = ouvrir(p, TypeTauxVariable, g);
    ÉcrireChamp(f, Champs::Règlement, règlement);
    ÉcrireChamp(f, Champs::Échéance, échéance);
    // All 25 rows get a rate beforehand, so that the checks below can tell rows that were cleared
    // from rows that were empty from the start.
    for (int r = 1; r <= 25; ++r) {
      g.poser(r, 1, "3,000");
      p.TableValeurs[r][1] = 3;
    }
    QTEST(RemplirAnniversaires(g, p, f), "années");
    if (rangées == 0) return;
    QCOMPARE(g.texte(1, 0), DateAvecTirets(règlement));
    QVERIFY(!g.texte(rangées, 0).isEmpty());
    // Past the last anniversary, date, rate text and rate number must all be gone, or an old rate
    // would outlive a shortened term. With 25 rows there is no next row to look at.
    if (rangées < 25) {
      QVERIFY(g.texte(rangées + 1, 0).isEmpty());
      QVERIFY(g.texte(rangées + 1, 1).isEmpty());
      QCOMPARE(p.TableValeurs[rangées + 1][1], 0.0);
    }
  }

  // Damaged years of a record read as blank ones: no conversion out of range.
  void anniversairesAnneesIllisibles_data() {
    QTest::addColumn<QByteArray>("règlement");
    QTest::addColumn<QByteArray>("échéance");
    QTest::addColumn<int>("années");
    QTest::newRow("échéance 2D40") << QByteArray("      20") << QByteArray("2D401102") << 0;
    QTest::newRow("règlement 9D99") << QByteArray("9D990615") << QByteArray("20250610") << 2025;
    // Read with D as an exponent mark, these years would be -2 and 2 thousand million: each fits
    // in an int, but their difference of 4 thousand million does not. Both must count as 0.
    QTest::newRow("écart hors des entiers") << QByteArray("-2D90301") << QByteArray("2D9 0610") << 0;
  }
  void anniversairesAnneesIllisibles() {
    QFETCH(QByteArray, règlement);
    QFETCH(QByteArray, échéance);
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    QByteArray &f = ouvrir(p, TypeTauxVariable, g);
    ÉcrireChamp(f, Champs::Règlement, règlement);
    ÉcrireChamp(f, Champs::Échéance, échéance);
    QTEST(RemplirAnniversaires(g, p, f), "années");
  }

  // Each rate goes to its own place in the record, and the one of row 1 also to the Taux field,
  // which the entry of 4 on row 2 must leave at 3.5.
  void tauxEcritDansLaFiche() {
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    QByteArray &f = ouvrir(p, TypeTauxVariable, g);
    QByteArray cours;
    g.rangée = 1;
    EntrerCellule(g, p, "3,5", cours, contexte());
    g.rangée = 2;
    EntrerCellule(g, p, "4", cours, contexte());
    QCOMPARE(g.texte(1, 1), QByteArray("3,500"));
    QCOMPARE(TauxCase(f, 1), 3.5);
    QCOMPARE(TauxCase(f, 2), 4.0);
    QCOMPARE(Trim(Champ(f, Champs::Taux)), QByteArray("3.5"));
    QCOMPARE(p.TableValeurs[2][1], 4.0);
  }

  // Going from 100 to 200 units doubles each quantity and halves each price: 100 at 50 becomes 200
  // at 25, still worth 5000. The quote history is left with a single point at the new price, and
  // an old quantity of zero is refused, since no ratio can be drawn from it.
  void fractionnement() {
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    QByteArray &f = ouvrir(p, TypeActions, g);
    QByteArray cours;
    taper(g, p, {"1:2020-01-10", "2:5000", "3:100", "4:50", "5:Non"}, cours);
    p.HistoriqueCours[0] = "ancien";
    QVERIFY(FractionnerTranches(g, p, 100, 200, "25", contexte()));
    QCOMPARE(p.TableValeurs[1][3], 200.0);
    QCOMPARE(p.TableValeurs[1][4], 25.0);
    QCOMPARE(p.TableValeurs[1][2], 5000.0);  // amounts and dates stay
    QCOMPARE(g.texte(1, 3), QByteArray("200,0000"));
    QCOMPARE(g.texte(1, 4), QByteArray("25,0000"));
    QCOMPARE(p.TableValeurs[2][3], 0.0);
    QCOMPARE(LireLigneCours(p.HistoriqueCours[0]).size(), 1);
    QCOMPARE(LireLigneCours(p.HistoriqueCours[0]).at(0).prix, 25.0);
    QCOMPARE(Trim(Champ(f, Champs::Cours)), QByteArray("25"));
    QVERIFY(!FractionnerTranches(g, p, 0, 200, "25", contexte()));
  }

  // The text is corrected in place when its two separators are swapped with respect to the
  // context. With a blank as thousands separator it is left as typed, even "1,234.5".
  void separateurs_data() {
    QTest::addColumn<char>("décimal");
    QTest::addColumn<char>("milliers");
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("corrigé");
    QTest::newRow("virgule et point") << ',' << '.' << QByteArray("1,234.5") << QByteArray("1.234,5");
    QTest::newRow("point et virgule") << '.' << ',' << QByteArray("1.234,5") << QByteArray("1,234.5");
    QTest::newRow("déjà juste") << ',' << '.' << QByteArray("1.234,5") << QByteArray("1.234,5");
    QTest::newRow("milliers blancs") << ',' << ' ' << QByteArray("1,234.5") << QByteArray("1,234.5");
  }
  void separateurs() {
    QFETCH(char, décimal);
    QFETCH(char, milliers);
    QFETCH(QByteArray, texte);
    CorrigerSéparateurs(texte, contexte(décimal, milliers));
    QTEST(texte, "corrigé");
  }

  // The result is the character to insert, which may differ from the key: a point becomes the
  // decimal comma of the context and 'o' becomes 'O'. A zero character means the key is dropped,
  // as for a second separator after "12,".
  void touches_data() {
    QTest::addColumn<int>("colonne");
    QTest::addColumn<char>("touche");
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<char>("résultat");
    QTest::newRow("chiffre") << 2 << '5' << QByteArray() << '5';
    QTest::newRow("tiret dans la date") << 1 << '-' << QByteArray("2024") << '-';
    QTest::newRow("tiret dans le montant") << 2 << '-' << QByteArray() << char(0);
    QTest::newRow("point devient virgule") << 2 << '.' << QByteArray("12") << ',';
    QTest::newRow("deux séparateurs") << 2 << ',' << QByteArray("12,") << char(0);
    QTest::newRow("lettre") << 3 << 'a' << QByteArray() << char(0);
    QTest::newRow("o dans O/N") << 5 << 'o' << QByteArray() << 'O';
    QTest::newRow("N dans O/N") << 5 << 'N' << QByteArray() << 'N';
    QTest::newRow("chiffre dans O/N") << 5 << '1' << QByteArray() << char(0);
  }
  void touches() {
    QFETCH(int, colonne);
    QFETCH(char, touche);
    QFETCH(QByteArray, texte);
    GrilleAchat g;
    g.colonne = colonne;
    QTEST(FiltrerToucheGrille(g, touche, texte, static_cast<int>(texte.size()), contexte()), "résultat");
  }

  void revenu_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("montant");
    QTest::addColumn<bool>("accepté");
    QTest::addColumn<QString>("message");
    // A refusal does not always explain itself: a zero amount is turned down with an empty
    // message, while each refused date has its own text. "2024-5-1" is accepted and stored as
    // "2024-05-01".
    QTest::newRow("dividende") << 0 << QByteArray("2024-05-01") << QByteArray("12,5") << true << QString();
    QTest::newRow("intérêts d'encaisse") << 24 << QByteArray("2024-5-1") << QByteArray("3") << true << QString();
    QTest::newRow("montant nul") << 0 << QByteArray("2024-05-01") << QByteArray("0") << false << QString();
    QTest::newRow("après aujourd'hui")
        << 0 << QByteArray("2024-05-20") << QByteArray("3") << false
        << QString::fromUtf8("La date ne doit pas dépasser celle du jour.");
    QTest::newRow("plus de 25 jours")
        << 0 << QByteArray("2024-07-20") << QByteArray("3") << false
        << QString::fromUtf8("La date ne peut pas se situer plus de 25 jours après la date d'aujourd'hui.");
    QTest::newRow("invalide") << 0 << QByteArray("2024-13-01") << QByteArray("3") << false
                              << QString::fromUtf8("La date n'est pas exacte");
    QTest::newRow("avant 1981")
        << 0 << QByteArray("1975-03-01") << QByteArray("3") << false
        << QString::fromUtf8("La date du revenu doit être postérieure à 1980 : le bilan des revenus commence en 1981.");
  }
  void revenu() {
    QFETCH(int, type);
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, montant);
    QFETCH(bool, accepté);
    Portefeuille &p = portefeuille();
    p.ListeComptes = Chr(161) + LSet("Banque", 30);
    GrilleAchat g;
    QByteArray &f = ouvrir(p, type, g);
    ÉcrireChamp(f, Champs::Quantité, "100");
    ÉcrireChamp(f, Champs::Coût, "5000");
    const IssueRevenu r = EntrerRevenu(p, date, montant, contexte());
    QCOMPARE(r.accepté, accepté);
    QTEST(r.message, "message");
    // The blocks are joined so that the check covers all the stored income: after a refusal
    // nothing but blanks may be found there.
    QByteArray tout;
    for (const QByteArray &l : BlocsRevenus()) tout += l;
    if (!accepté) {
      QVERIFY(Trim(tout).isEmpty());
      return;
    }
    const FicheRevenu v(Mid(tout, 5, LongueurFicheRevenu));
    QCOMPARE(v.champ(ChampsRevenu::Nature).at(0), type == TypeEncaisse ? 'i' : 'r');
    QCOMPARE(v.champ(ChampsRevenu::Date), QByteArray("2024-05-01"));
    QCOMPARE(v.champ(ChampsRevenu::Montant).at(0), ' ');  // the plain number keeps its blank
    QCOMPARE(Trim(v.champ(ChampsRevenu::Quantité)), QByteArray("100"));
    // The account and title as stored.
    QCOMPARE(v.champ(ChampsRevenu::Compte), LSet("Banque", 30));
    QCOMPARE(v.champ(ChampsRevenu::Titre), LSet("Titre", 30));
  }

  // A record whose last tranche went frees its slot with its quote line.
  void derniereTrancheSupprimee() {
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    ouvrir(p, TypeActions, g);
    // The quote line is filled first, so that finding it empty at the end proves it was cleared.
    // The row is removed before CopierGrille, which then has no tranche left to save; no record
    // stays current, hence -1.
    p.HistoriqueCours[0] = CoderPointCours(2020, 2, 100, 0);
    p.TableValeurs[1] = {0, 20200110, 1000, 10, 100, 0};
    p.TranchesInitiales[1] = "connue";
    SupprimerRangéeTranche(p, 1);
    CopierGrille(p, SaisiePlacement::Achat, TypeActions);
    QVERIFY(p.Placements[0].isEmpty());
    QVERIFY(p.HistoriqueCours[0].isEmpty());
    QCOMPARE(p.PlacementCourant, -1);
  }

  // Only the rows typed since the opening reach the journal, whatever their
  // date and whatever the corrections of the rows that were there.
  void journalDesNouvellesRangees() {
    Portefeuille &p = portefeuille();
    GrilleAchat g;
    ouvrir(p, TypeActions, g);
    p.Saisie = SaisiePlacement::Achat;
    for (int r = 1; r <= 2; ++r) {
      p.TableValeurs[r] = {0, 20200110.0 + 10000 * r, 1000, 10, 100, 0};
      // A non-empty entry here marks a row as present at the opening. Row 3 gets none, which makes
      // it the only new one.
      p.TranchesInitiales[r] = "connue";
    }
    // The two rows hold 10 + 10 = 20 units, so the split to 40 alters both of them. They were
    // known at the opening and must still stay out of the journal.
    QVERIFY(FractionnerTranches(g, p, 20, 40, "50", contexte()));
    p.TableValeurs[3] = {0, 20190601, 500, 5, 100, 1};  // typed, earlier than the others
    CopierGrille(p, SaisiePlacement::Achat, TypeActions);
    QCOMPARE(p.TranchesÀJournaliser.size(), 1);
    QCOMPARE(LireTranche(p.TranchesÀJournaliser[0]).date, 20190601.0);
    QCOMPARE(LireTranches(p.Placements[0]).at(0).date, 20190601.0);  // sorted by date
    // A second save of the same opening journals nothing again.
    CopierGrille(p, SaisiePlacement::Achat, TypeActions);
    QVERIFY(p.TranchesÀJournaliser.isEmpty());
  }
};

// Runs the tests without a graphical application, so no display is needed. The .moc file is
// included after the class because Q_OBJECT is used in a source file rather than in a header.
QTEST_GUILESS_MAIN(TestGrilleAchat)
#include "tst_grilleachat.moc"
