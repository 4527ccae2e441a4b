/*
 * Checks the calculations behind the asset report without any window, with today fixed at 5 May
 * 2026. Small records are built field by field, then either evaluated alone through évaluer() or
 * put in a Portefeuille from which ConstruireBilanActif makes the whole report. The first tests
 * cover one row: its cells, sums, maturity mark and yield limits. The next ones cover row order,
 * groups, totals and the lookups made from a row number. The last ones type prices with
 * ValiderCoursActuel and check that record, row, group header and totals move together. Row
 * numbers start at 1 while b.lignes starts at 0, so row 7 is b.lignes[6].
 */
#include "reports/bilanactif.h"

#include <QTest>

#include "core/calcul.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "support/support.h"
#include "portfolio/fichierportefeuille.h"

namespace {

// A record built field by field.
struct Fiche {
  QByteArray f;
  Fiche(char compte, int type, const QByteArray &titre) : f(NouvelleFiche(FaireClé(compte, CodeType(type), titre))) {
    // A variable-rate record is longer than the others; it is padded with blanks up to its full
    // length before taux() writes into the yearly rates.
    if (type == TypeTauxVariable) f += Space(LongueurFicheTaux - f.size());
  }
  // Returns the record itself, so that fields can be chained in one expression.
  Fiche &operator()(ChampFiche c, const QByteArray &v) {
    ÉcrireChamp(f, c, v);
    return *this;
  }
  Fiche &taux(int année, double t) {
    ÉcrireCaseTaux(f, année, t);
    return *this;
  }
  // QTest compares the type of each value with that of its column, so the data rows convert
  // explicitly with QByteArray(...); elsewhere this conversion applies by itself.
  operator QByteArray() const { return f; }
};

// A settlement date given as a day number counted from today. Records may hold this form or a
// yyyymmdd date, and the tests use both.
QByteArray jourTexte(int décalage) { return QByteArray::number(JourDuJour() + décalage); }

// A calendar date some days from today, as yyyymmdd.
QByteArray dans(int jours) { return aujourdhui().addDays(jours).toString(QStringLiteral("yyyyMMdd")).toLatin1(); }


// One evaluated row with all its results: the cells shown, the sums it adds to its group, and the
// values its yields are made from.
struct Ligne {
  LigneActif l;
  SommesActif s;
  ValeurLigne v;
};

// Evaluates one record outside any report. The type and the days held are filled in before
// ÉvaluerLigne, which receives the row and may replace cells; the yields are placed last, from the
// values it returns.
Ligne évaluer(const QByteArray &fiche) {
  Ligne r;
  r.l.type = TypeFiche(fiche);
  r.l.cellules[11] = JoursDétenus(fiche, jourBilan());
  r.v = ÉvaluerLigne(fiche, r.l.type, jourBilan(), r.l, r.s);
  PlacerRendements(r.l, r.v);
  return r;
}

const char Banque = char(161);

// Today of every test, also for the data tables (built before init()).
void fixerJour() { fixerAujourdhui(QDate(2026, 5, 5)); }

}  // namespace

class TestBilanActif : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    réinitialiserPourTests();
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    // Puts the edge of the maturity notice at 21 days, on which marqueEcheance relies.
    paramètres().JoursAvisÉchéance = 21;
    fixerJour();
  }

  // Cells 2, 3, 4, 5, 6, 7, 8, 10 and 11 of one row per type.
  void ligneParType_data() {
    fixerJour();
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<QStringList>("cellules");  // columns 2 3 4 5 6 7 8 10 11
    QTest::addColumn<bool>("évaluée");

    // The gain is 1100 - 1000 = 100. The yield adds the 40 of dividends and divides by the cost
    // without them: 140 / 960 over 365 days gives 14.58 %.
    QTest::newRow("action: rendement sur gain + dividendes") << QByteArray(
        Fiche(Banque, 0, "Acier")(Champs::Coût, "1000")(Champs::Réinvesti, "40")(Champs::Quantité, "10")(
            Champs::Cours, "110")(Champs::Règlement, jourTexte(-365)))
        << QStringList{"1000,00", "1100,00", "10,0000", "100,0000", "110,0000", "100,00", "40,00", "14,58 %", "365"}
        << true;
    // Same figures as the share above, but the cost shown is 1000 - 40 = 960 and the current price
    // cell stays empty. The gain is still counted from 1000, and the yield is the same.
    QTest::newRow("marché monétaire: coût sans dividendes") << QByteArray(
        Fiche(Banque, 2, "Monétaire")(Champs::Coût, "1000")(Champs::Réinvesti, "40")(Champs::Quantité, "10")(
            Champs::Cours, "110")(Champs::Règlement, jourTexte(-365)))
        << QStringList{"960,00", "1100,00", "10,0000", "100,0000", "", "100,00", "40,00", "14,58 %", "365"} << true;
    // With no quantity there is no value and no purchase price to divide out, but the loss is
    // still the whole cost: -500 / 500 over 100 days, brought to a year, is -365 %.
    QTest::newRow("action sans quantité: pas de cours d'achat") << QByteArray(
        Fiche(Banque, 0, "Vide")(Champs::Coût, "500")(Champs::Quantité, "0")(Champs::Cours, "12")(
            Champs::Règlement, jourTexte(-100)))
        << QStringList{"500,00", "", "", "", "12,0000", "-500,00", "", "-365,00 %", "100"} << true;
    // Interest runs from the last monthly payment. April has no 31st, so that was 30 April, five
    // days ago: 10000 x 3.65 % x 5 / 365 = 5.00.
    QTest::newRow("taux fixe payé le 31: le 30 en avril") << QByteArray(
        Fiche(Banque, 4, "Dépôt")(Champs::Coût, "10000")(Champs::Taux, "3.65")(Champs::Règlement, "20250131")(
            Champs::Échéance, "20280131")(Champs::Fréquence, "1"))
        << QStringList{"10 000,00", "10 005,00", "10 000,00", "", "", "", "5,00", "3,65 %", "5"} << true;
    // The third year began on 1 January 2026 and has no rate of its own, so the last one filled, 3
    // %, goes on: 10000 x 3 % x 124 / 365 = 101.92.
    QTest::newRow("taux variable: troisième taux vide") << QByteArray(
        Fiche(Banque, 5, "Progressif")(Champs::Coût, "10000")(Champs::Taux, "2")(Champs::Règlement, "20240101")(
            Champs::Échéance, "20290101")(Champs::Fréquence, "12")
            .taux(1, 2)
            .taux(2, 3))
        << QStringList{"10 000,00", "10 101,92", "10 000,00", "", "", "", "101,92", "3,00 %", "124"} << true;
    // Without a rate the row is not evaluated: the amounts stay blank, the days become 0 and
    // évaluée is false.
    QTest::newRow("taux fixe incomplet: sans taux") << QByteArray(
        Fiche(Banque, 4, "Incomplet")(Champs::Coût, "10000")(Champs::Règlement, "20250131")(Champs::Échéance,
                                                                                         "20280131"))
        << QStringList{"", "", "", "", "", "", "", "", "0"} << false;
    // Past maturity the price of 97 no longer counts. The value is the nominal 10000, the gain is
    // 10000 - 9800 = 200, and the maturity text takes the place of the nominal.
    QTest::newRow("obligation échue: 100 % du nominal, sans coupon") << QByteArray(
        Fiche(Banque, 10, "Obligation")(Champs::Coût, "9800")(Champs::Quantité, "10000")(Champs::PrixAchat, "98")(
            Champs::Taux, "5")(Champs::Règlement, "20200101")(Champs::Échéance, "20260101")(Champs::Fréquence,
                                                                                          "12")(Champs::Cours, "97"))
        << QStringList{"9800,00", "10 000,00", "      ÉCHU", "98,0000", "", "200,00", "", "5,42 %", "0"} << true;
    // Interest for 124 days is 9700 x 3 % x 124 / 365 = 98.86. The value follows the price, 9800,
    // so the gain left beside the interest is 9800 - 9700 - 98.86 = 1.14.
    QTest::newRow("bon du Trésor au cours de 98") << QByteArray(
        Fiche(Banque, 17, "Bon")(Champs::Coût, "9700")(Champs::Quantité, "10000")(Champs::PrixAchat, "97")(
            Champs::Taux, "3")(Champs::Règlement, "20260101")(Champs::Échéance, "20261231")(Champs::Cours, "98"))
        << QStringList{"9700,00", "9800,00", "10 000,00", "97,0000", "98,0000", "1,14", "98,86", "3,04 %", "124"}
        << true;
    // Without a purchase price the current price of 98 is shown but not used for the value, which
    // is cost plus interest: 9700 + 98.86 = 9798.86. The gain stays empty.
    QTest::newRow("bon du Trésor acheté à 0: coût et intérêts") << QByteArray(
        Fiche(Banque, 17, "Bon0")(Champs::Coût, "9700")(Champs::Quantité, "10000")(Champs::PrixAchat, "0")(
            Champs::Taux, "3")(Champs::Règlement, "20260101")(Champs::Échéance, "20261231")(Champs::Cours, "98"))
        << QStringList{"9700,00", "9798,86", "10 000,00", "", "98,0000", "", "98,86", "3,00 %", "124"} << true;
    // The quantity, 900, is taken as the value. The loss of 100 on 1000 runs from settlement to
    // the Échéance date, 365 days, hence -10 %.
    QTest::newRow("fonds protégé sous son coût") << QByteArray(
        Fiche(Banque, 21, "Protégé")(Champs::Coût, "1000")(Champs::Quantité, "900")(Champs::Règlement, "20250505")(
            Champs::Échéance, "20260505")(Champs::ÉchéanceIndexée, "20300101"))
        << QStringList{"1000,00", "900,00", "", "", "", "-100,00", "", "-10,00 %", "365"} << true;
    // Cash fills the value cell only, even though a settlement date is given: the cost, the yield
    // and the days held stay empty.
    QTest::newRow("encaisse: le montant seul") << QByteArray(
        Fiche(Banque, 24, "Compte")(Champs::Coût, "2500")(Champs::Règlement, jourTexte(-10)))
        << QStringList{"", "2500,00", "", "", "", "", "", "", ""} << true;
  }
  void ligneParType() {
    QFETCH(QByteArray, fiche);
    QFETCH(QStringList, cellules);
    QFETCH(bool, évaluée);
    const Ligne r = évaluer(fiche);
    QStringList vu;
    // Column 9 is left out here; its clipped form is checked in rendementsBornes.
    for (int c : {2, 3, 4, 5, 6, 7, 8, 10, 11}) vu << versÉcran(r.l.cellules[static_cast<size_t>(c)]);
    QCOMPARE(vu, cellules);
    QCOMPARE(r.v.évaluée, évaluée);
  }

  // What each row adds to its group: amounts as shown.
  void sommesParType() {
    const Ligne a = évaluer(Fiche(Banque, 0, "A")(Champs::Coût, "1000")(Champs::Réinvesti, "40")(
        Champs::Quantité, "10")(Champs::Cours, "110")(Champs::Règlement, jourTexte(-365)));
    // The same 40 goes to dividends for a share and to interest for a money market fund, never to
    // both.
    QCOMPARE(valeur(a.s.Dividendes), 40.0);
    QVERIFY(!a.s.Intérêts);
    // The weight for annual averages is the days held times the cost without reinvested dividends:
    // 365 x 960.
    QCOMPARE(valeur(a.s.CapitalAnnuel), 365 * 960.0);
    const Ligne m = évaluer(Fiche(Banque, 2, "M")(Champs::Coût, "1000")(Champs::Réinvesti, "40")(
        Champs::Quantité, "10")(Champs::Cours, "110")(Champs::Règlement, jourTexte(-365)));
    QCOMPARE(valeur(m.s.Intérêts), 40.0);
    QVERIFY(!m.s.Dividendes);
    QCOMPARE(valeur(m.s.Coût), 960.0);
    // A cost wider than its cell loses its decimals, and the sum adds what shows.
    const Ligne g = évaluer(Fiche(Banque, 24, "Gros")(Champs::Coût, "123456789012.75"));
    QCOMPARE(g.l.cellules[3], QByteArray("123456 789 012"));
    // The .75 lost on screen is lost in the sum as well, so a total always agrees with the rows
    // above it.
    QCOMPARE(valeur(g.s.Valeur), 123456789012.0);
    QVERIFY(!g.v.avecRendement);
  }

  void marqueEcheance_data() {
    QTest::addColumn<int>("jours");
    QTest::addColumn<int>("marque");
    // The limit itself is excluded: with a notice of 21 days, a title due in 21 days has no mark
    // and one due in 20 has. The due day already counts as past maturity.
    QTest::newRow("dans 21 jours: rien") << 21 << int(MarqueÉchéance::Aucune);
    QTest::newRow("dans 20 jours: bientôt") << 20 << int(MarqueÉchéance::BientôtÉchu);
    QTest::newRow("aujourd'hui: échu") << 0 << int(MarqueÉchéance::Échu);
    QTest::newRow("hier: échu") << -1 << int(MarqueÉchéance::Échu);
  }
  void marqueEcheance() {
    QFETCH(int, jours);
    QFETCH(int, marque);
    const Ligne r = évaluer(Fiche(Banque, 4, "Dépôt")(Champs::Coût, "1000")(Champs::Taux, "2")(
        Champs::Règlement, "20250101")(Champs::Échéance, dans(jours))(Champs::Fréquence, "12"));
    QCOMPARE(int(r.l.marque), marque);
    // Only a title about to mature raises the banner; one already matured gets its mark and colour
    // but no banner.
    QCOMPARE(r.v.bannière, marque == int(MarqueÉchéance::BientôtÉchu));
    const int couleur = marque == int(MarqueÉchéance::Échu)         ? CouleurÉchu
                        : marque == int(MarqueÉchéance::BientôtÉchu) ? CouleurBientôtÉchu
                                                                      : SansCouleur;
    // Columns 1 and 11 stand for the two ends of the coloured stretch of the row.
    QCOMPARE(r.l.fond[1], couleur);
    QCOMPARE(r.l.fond[11], couleur);
    // The mark's text replaces the nominal amount in column 4, which otherwise shows the 1000,00
    // invested.
    QCOMPARE(versÉcran(r.l.cellules[4]), marque == int(MarqueÉchéance::Échu)         ? QStringLiteral("      ÉCHU")
                                         : marque == int(MarqueÉchéance::BientôtÉchu) ? QStringLiteral("Bientôt échu")
                                                                                       : QStringLiteral("1000,00"));
    QCOMPARE(r.l.cellules[1], DateAvecTirets(dans(jours)));
  }

  // Yields clipped on show and bounded before weighting.
  void rendementsBornes() {
    // Bought 10, worth 160 after 100 days: far above 999 %.
    const Ligne r = évaluer(Fiche(Banque, 0, "Fusée")(Champs::Coût, "10")(Champs::Quantité, "1")(Champs::Cours,
                                                                                                 "160")(
        Champs::Règlement, jourTexte(-100)));
    // The real figure is 150 / 10 x 365 / 100, or 5475 %. The blanks in front belong to the
    // expected text and differ between columns 9 and 10.
    QCOMPARE(r.l.cellules[10], QByteArray("      >999 %"));
    QCOMPARE(r.l.cellules[9], QByteArray("     >999 %"));
    // The weighted sum takes the limit as a fraction, 9.99, times the cost of 10. Without the
    // limit one such row would swamp its group's mean.
    QCOMPARE(r.s.RendementPondéré, 10 * 9.99);
    // Reading a clipped cell gives back the limit, with its sign, and not the yield behind it.
    // Price changes depend on this, see coursTapeRendementBorne.
    QCOMPARE(RendementLu(r.l.cellules[10]), 999.0);
    QCOMPARE(RendementLu("      <-999 %"), -999.0);
    QCOMPARE(RendementLu("12,5 %"), 12.5);
  }

  // Damaged numbers give a row, never a crash.
  void fichesAbimees_data() {
    QTest::addColumn<QByteArray>("fiche");
    // Each code here must name an existing type: a record of an unknown type is left out of the
    // report, and the test would then find no rows instead of 4.
    for (int type : {0, 4, 5, 6, 10, 11, 14, 17, 21, 23, 24}) {
      // Numbers near the top of what a double can hold, a divisor close to zero, a negative day
      // number and a date with month 13.
      QTest::addRow("type %d énorme", type)
          << QByteArray(Fiche(Banque, type, "X")(Champs::Coût, "9E99")(Champs::Quantité, "9E307")(Champs::Taux, "9E9")(
                 Champs::Règlement, "-9999999")(Champs::Échéance, "99991399")(Champs::PrixAchat, "1E-300")(
                 Champs::Fréquence, "99")(Champs::Cours, "9E99")(Champs::ÉchéanceIndexée, "1"));
      // Zero in every field, so each division by a quantity, price, frequency or number of days
      // meets its worst case.
      QTest::addRow("type %d zéros", type)
          << QByteArray(Fiche(Banque, type, "Y")(Champs::Coût, "0")(Champs::Quantité, "0")(Champs::Taux, "0")(
                 Champs::Règlement, "0")(Champs::Échéance, "0")(Champs::PrixAchat, "0")(Champs::Fréquence, "0")(
                 Champs::Cours, "0")(Champs::ÉchéanceIndexée, "0"));
    }
  }
  void fichesAbimees() {
    QFETCH(QByteArray, fiche);
    Portefeuille p;
    CréerCompte(p.ListeComptes, "Banque");
    p.Placements[0] = fiche;
    const BilanActif b = ConstruireBilanActif(p, false, false, jourBilan());
    // Whatever the numbers, one record gives four rows: group header, sub-group, title and end.
    QCOMPARE(b.rangées(), 4);
    for (const auto &l : b.lignes)
      for (const auto &c : l.cellules) QVERIFY2(c.size() <= 120, c.constData());
  }

  // Rows by account: names in upper case; the group header first, then
  // each sub-group and its titles, the end row last.
  void ordreParCompte() {
    Portefeuille p;
    // The accounts are created out of alphabetical order, and one in lower case, so that the order
    // below can only come from sorting by name.
    const char zinc = char(CréerCompte(p.ListeComptes, "Zinc"));
    const char banque = char(CréerCompte(p.ListeComptes, "Banque"));
    const char avoirs = char(CréerCompte(p.ListeComptes, "avoirs"));
    auto action = [](char c, const char *t) {
      return QByteArray(Fiche(c, 0, t)(Champs::Coût, "100")(Champs::Quantité, "1")(Champs::Cours, "100"));
    };
    p.Placements[0] = action(zinc, "Zeta");
    p.Placements[1] = Fiche(banque, 24, "Caisse")(Champs::Coût, "50");
    p.Placements[2] = action(banque, "beta");
    p.Placements[3] = action(banque, "Alpha");
    p.Placements[4] = action(avoirs, "Gamma");
    const BilanActif b = ConstruireBilanActif(p, false, false, jourBilan());
    QStringList clés;
    for (const auto &l : b.lignes) clés << versÉcran(l.clé);
    // A key starts with the letter of the group's rank. The second letter is the type counted from
    // A, so Actions (0) is A and Encaisse (24) is Y; a blank there puts the header first and Z
    // puts the end row last. A 1 comes before each title.
    QCOMPARE(clés, (QStringList{"A  avoirs", "AA Actions", "AA1Gamma", "AZ ", "B  Banque", "BA Actions",
                                "BA1Alpha", "BA1beta", "BY Encaisse", "BY1Caisse", "BZ ", "C  Zinc",
                                "CA Actions", "CA1Zeta", "CZ "}));
    QCOMPARE(b.lignes[0].cellules[0], QByteArray("avoirs"));
    QVERIFY(b.lignes[0].gras[0]);
    QCOMPARE(b.lignes[1].encre[0], CouleurSousGroupe);
    // The group header carries its totals, in bold blue.
    QCOMPARE(b.lignes[4].cellules[3], QByteArray("250,00"));
    // The value of 250 is two shares at 100 plus 50 of cash, but the cost is only 200, because
    // cash shows no cost.
    QCOMPARE(b.lignes[4].cellules[2], QByteArray("200,00"));
    QCOMPARE(b.lignes[4].encre[3], CouleurTotaux);
    // LigneEntête is a row number counted from 1, so it points to b.lignes[4].
    QCOMPARE(b.groupes[1].LigneEntête, 5);
    // Odd rows are shaded unless a mark coloured them.
    QCOMPARE(b.lignes[0].fond[1], CouleurAlternée);
    QCOMPARE(b.lignes[1].fond[1], SansCouleur);
    // The account codes in the order shown, which links a group's rank to its account.
    QCOMPARE(b.ComptesTriés, QByteArray{} + avoirs + banque + zinc);
    // Four shares at 100 and 50 of cash.
    QCOMPARE(versÉcran(b.libellés[0]), QStringLiteral("Valeur à jour : 450,00"));
  }

  // By type: sub-groups are the accounts' stored names.
  void ordreParType() {
    Portefeuille p;
    const char banque = char(CréerCompte(p.ListeComptes, "Banque"));
    p.Placements[0] = Fiche(banque, 10, "Oblig")(Champs::Coût, "1000")(Champs::Quantité, "1000")(
        Champs::PrixAchat, "100")(Champs::Taux, "5")(Champs::Règlement, "20250101")(Champs::Échéance,
                                                                                  "20300101")(Champs::Fréquence, "12");
    p.Placements[1] = Fiche(banque, 0, "Acier")(Champs::Coût, "100")(Champs::Quantité, "1")(Champs::Cours, "90");
    const BilanActif b = ConstruireBilanActif(p, true, false, jourBilan());
    QStringList clés;
    for (const auto &l : b.lignes) clés << versÉcran(l.clé);
    // The sub-group title is the account name as stored, padded with blanks to 30 characters, so
    // the expected key needs the same padding.
    const QString nom = versÉcran(LSet("Banque", 30));
    QCOMPARE(clés, (QStringList{"A  Actions", "AA " + nom, "AA1Acier", "AZ ", "K  Obligations négociables",
                                "KA " + nom, "KA1Oblig", "KZ "}));
    // By type, groups are indexed by the type code itself, whereas by account they are indexed by
    // rank. Types without titles still keep their place.
    QCOMPARE(b.groupes[TypeObligation].LigneEntête, 5);
  }

  void abrege() {
    Portefeuille p;
    const char a = char(CréerCompte(p.ListeComptes, "A"));
    const char z = char(CréerCompte(p.ListeComptes, "Z"));
    p.Placements[0] = Fiche(a, 24, "C1")(Champs::Coût, "10");
    p.Placements[1] = Fiche(z, 24, "C2")(Champs::Coût, "20");
    const BilanActif b = ConstruireBilanActif(p, false, true, jourBilan());
    // The abridged form keeps only the group headers, without sub-groups, titles or end rows, so
    // header rows follow each other directly: 1, then 2.
    QCOMPARE(b.rangées(), 2);
    QCOMPARE(b.lignes[0].genre, GenreLigne::Entête);
    QCOMPARE(b.lignes[1].cellules[3], QByteArray("20,00"));
    QCOMPARE(b.groupes[1].LigneEntête, 2);
    // A group of cash shows its value and no yield.
    QVERIFY(b.lignes[1].cellules[10].isEmpty());
    // The last group is printed and counted.
    QCOMPARE(DernièreRangéePleine(b), 2);
  }

  void portefeuilleVide() {
    Portefeuille p;
    const BilanActif b = ConstruireBilanActif(p, false, false, jourBilan());
    QCOMPARE(b.rangées(), 0);
    QCOMPARE(versÉcran(b.libellés[0]), QStringLiteral("Valeur à jour : 0,00"));
    QCOMPARE(versÉcran(b.libellés[3]), QStringLiteral("Revenu total : 0,00"));
    // Without capital there is no mean to compute, so the yield label is empty while the amounts
    // show 0,00.
    QVERIFY(b.libellés[5].isEmpty());
  }

  // A record of an account not in the list, or of a type code that names no
  // type, is left out in both groupings.
  void fichesEcartees_data() {
    QTest::addColumn<bool>("parType");
    QTest::newRow("par compte") << false;
    QTest::newRow("par type") << true;
  }
  void fichesEcartees() {
    QFETCH(bool, parType);
    Portefeuille p;
    const char banque = char(CréerCompte(p.ListeComptes, "Banque"));
    // Only the code of Banque is in the list; 190 belongs to no account.
    p.Placements[0] = Fiche(char(190), 24, "Orphelin")(Champs::Coût, "10");
    p.Placements[1] = Fiche(banque, 24, "Bon")(Champs::Coût, "10");
    QByteArray inconnu = Fiche(banque, 24, "Inconnu")(Champs::Coût, "10");
    // The second byte of a record is its type, written as the character '0' plus the code: 'p' is
    // 112, and 112 - 48 = 64.
    inconnu[1] = 'p';  // type 64
    p.Placements[2] = inconnu;
    // Code 3 lies among the valid ones but names no type, so a check of the highest code alone
    // would let it through.
    p.Placements[3] = Fiche(banque, 3, "Trois")(Champs::Coût, "10");
    const BilanActif b = ConstruireBilanActif(p, parType, false, jourBilan());
    // The four rows belong to "Bon" alone, and the total of 10 shows that the three others were
    // not summed either.
    QCOMPARE(b.rangées(), 4);
    QCOMPARE(b.lignes[2].cellules[0], QByteArray("Bon"));
    QCOMPARE(valeur(b.totaux.Valeur), 10.0);
  }

  // A group's yield is the capital-weighted mean of its rows' bounded yields.
  void rendementGroupeBorne() {
    Portefeuille p;
    const char banque = char(CréerCompte(p.ListeComptes, "Banque"));
    // The real yield is 1500 %, cut to 999 % before the mean. Left uncut, the group would show
    // 750,50 %.
    p.Placements[0] = Fiche(banque, 0, "Fusée")(Champs::Coût, "100")(Champs::Quantité, "1")(Champs::Cours, "1600")(
        Champs::Règlement, jourTexte(-365));
    p.Placements[1] = Fiche(banque, 0, "Sage")(Champs::Coût, "100")(Champs::Quantité, "1")(Champs::Cours, "101")(
        Champs::Règlement, jourTexte(-365));
    const BilanActif b = ConstruireBilanActif(p, false, false, jourBilan());
    // (9.99 + 0.01) / 2 = 500 %.
    QCOMPARE(b.lignes[0].cellules[10], QByteArray("500,00 %"));
    QCOMPARE(versÉcran(b.libellés[5]), QStringLiteral("Rendement annuel : 500,00 %"));
  }

  void noticeEchu() {
    Portefeuille p;
    const char banque = char(CréerCompte(p.ListeComptes, "Banque"));
    p.Placements[0] = Fiche(banque, 4, "Vieux")(Champs::Coût, "1000")(Champs::Taux, "2")(Champs::Règlement,
                                                                                       "20200101")(
        Champs::Échéance, "20250101")(Champs::Fréquence, "12");
    const BilanActif b = ConstruireBilanActif(p, false, false, jourBilan());
    QCOMPARE(versÉcran(b.lignes[2].cellules[0]),
             QStringLiteral("Vieux **Retirer ce titre en cliquant sur le bouton «Vendre ou retirer».**"));
    // An odd row with a mark keeps its yellow.
    QCOMPARE(b.lignes[2].fond[1], CouleurÉchu);
    QVERIFY(!b.bannière);
  }

  // The hand-over of each row kind in both groupings.
  void transfert_data() {
    QTest::addColumn<bool>("parType");
    QTest::addColumn<int>("rangée");
    QTest::addColumn<QByteArray>("compte");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("titre");
    // The first account created gets code 161, which is why transfert() can use that value
    // directly.
    const QByteArray b(1, char(161));
    QTest::newRow("compte: entête") << false << 1 << b << QByteArray() << QByteArray();
    QTest::newRow("compte: sous-groupe") << false << 2 << b << QByteArray("0") << QByteArray();
    QTest::newRow("compte: titre") << false << 3 << b << QByteArray("0") << QByteArray("Acier");
    QTest::newRow("compte: fin") << false << 4 << b << QByteArray() << QByteArray();
    QTest::newRow("type: entête") << true << 1 << QByteArray() << QByteArray("0") << QByteArray();
    QTest::newRow("type: sous-groupe") << true << 2 << b << QByteArray("0") << QByteArray();
    QTest::newRow("type: titre") << true << 3 << b << QByteArray("0") << QByteArray("Acier");
    QTest::newRow("type: fin") << true << 4 << QByteArray() << QByteArray("0") << QByteArray();
    // The report has four rows, so row 9 is outside it and all three parts come back empty.
    QTest::newRow("hors des rangées") << false << 9 << QByteArray() << QByteArray() << QByteArray();
  }
  void transfert() {
    QFETCH(bool, parType);
    QFETCH(int, rangée);
    Portefeuille p;
    CréerCompte(p.ListeComptes, "Banque");
    p.Placements[0] = Fiche(char(161), 0, "Acier")(Champs::Coût, "100")(Champs::Quantité, "1");
    const BilanActif b = ConstruireBilanActif(p, parType, false, jourBilan());
    // Header and end rows hand over only their group, an account or a type depending on the
    // grouping. A sub-group gives both, and a title row adds the title.
    const TransfertBilan t = TransfertLigne(b, rangée);
    QTEST(t.compte, "compte");
    QTEST(t.type, "type");
    QTEST(t.titre, "titre");
  }

  void plageGroupe_data() {
    QTest::addColumn<int>("rangée");
    QTest::addColumn<int>("début");
    QTest::addColumn<int>("fin");
    QTest::newRow("entête du premier") << 1 << 1 << 3;
    QTest::newRow("titre du premier") << 3 << 1 << 3;
    // Each group has four rows here, and its range goes from the header to the last title, without
    // the end row. Asked from the end row itself, the range is empty: it starts at 4 and ends at
    // 3.
    QTest::newRow("fin du premier") << 4 << 4 << 3;
    QTest::newRow("titre du second") << 7 << 5 << 7;
  }
  void plageGroupe() {
    Portefeuille p;
    const char a = char(CréerCompte(p.ListeComptes, "A"));
    const char z = char(CréerCompte(p.ListeComptes, "Z"));
    p.Placements[0] = Fiche(a, 24, "C1")(Champs::Coût, "10");
    p.Placements[1] = Fiche(z, 24, "C2")(Champs::Coût, "20");
    const BilanActif b = ConstruireBilanActif(p, false, false, jourBilan());
    QFETCH(int, rangée);
    int début = 0, fin = 0;
    PlageGroupe(b, rangée, début, fin);
    QTEST(début, "début");
    QTEST(fin, "fin");
  }

  // A typed price: the record, the row, its group header and the totals follow.
  void coursTapeAction() {
    Portefeuille p;
    const char zinc = char(CréerCompte(p.ListeComptes, "Zinc"));
    const char atlas = char(CréerCompte(p.ListeComptes, "Atlas"));
    p.Placements[0] = Fiche(zinc, 0, "Acier")(Champs::Coût, "1000")(Champs::Quantité, "10")(Champs::Cours, "100")(
        Champs::Règlement, jourTexte(-365));
    p.Placements[1] = Fiche(atlas, 24, "Caisse")(Champs::Coût, "50");
    BilanActif b = ConstruireBilanActif(p, false, false, jourBilan());
    // Zinc's group is shown second: header row 5, title row 7.
    QCOMPARE(b.LignesClés(7), QByteArray("BA1Acier"));
    QCOMPARE(b.lignes[6].cellules[10], QByteArray("0 %"));
    // The arguments after the row are the text the cell held before and the text typed.
    const RésultatCours r = ValiderCoursActuel(b, p, 7, "100,0000", "12,5");
    QVERIFY(r.changé);
    QCOMPARE(r.rangéeEntête, 5);
    // The record stores the price with a decimal point and four decimals, padded to nine
    // characters, whatever separator is used on screen.
    QCOMPARE(Champ(p.Placements[0], Champs::Cours), QByteArray("12.5000  "));
    // A price change also adds a point to the history kept at the same index as the record.
    const QList<PointCours> points = LireLigneCours(p.HistoriqueCours[0]);
    QCOMPARE(points.size(), 1);
    QCOMPARE(points[0].prix, 12.5);
    // The cell keeps the text as typed, without the four decimals it had when the report was
    // built.
    QCOMPARE(b.lignes[6].cellules[6], QByteArray("12,5"));
    QCOMPARE(b.lignes[6].cellules[3], QByteArray("125,00"));
    QCOMPARE(b.lignes[6].cellules[7], QByteArray("-875,00"));
    QCOMPARE(b.lignes[4].cellules[3], QByteArray("125,00"));
    QCOMPARE(b.lignes[4].cellules[7], QByteArray("-875,00"));
    // The group holds only this share: 10 x 12.5 = 125 against a cost of 1000 is -875, or -87.5 %
    // over 365 days.
    QCOMPARE(b.lignes[4].cellules[10], QByteArray("-87,50 %"));
    // 125 for the share and 50 for the cash of the other group. Cash carries no weight in the
    // yield, so the overall yield equals that of Zinc.
    QCOMPARE(valeur(b.totaux.Valeur), 175.0);
    QCOMPARE(versÉcran(b.libellés[0]), QStringLiteral("Valeur à jour : 175,00"));
    QCOMPARE(versÉcran(b.libellés[5]), QStringLiteral("Rendement annuel : -87,50 %"));
    QCOMPARE(magasinPortefeuille().PortefeuilleModifié, true);
    // The same text again changes nothing.
    magasinPortefeuille().PortefeuilleModifié = false;
    // The flag was cleared just before, so this also shows that an unchanged price does not mark
    // the portfolio for saving.
    QVERIFY(!ValiderCoursActuel(b, p, 7, "12,5", "12,5").changé);
    QCOMPARE(magasinPortefeuille().PortefeuilleModifié, false);
    // A zero price of a share is dropped.
    QVERIFY(!ValiderCoursActuel(b, p, 7, "12,5", "0").changé);
    QCOMPARE(Champ(p.Placements[0], Champs::Cours), QByteArray("12.5000  "));
  }

  // Clipped yields read back as 999: the weighted sum moves by what it added.
  void coursTapeRendementBorne() {
    Portefeuille p;
    const char banque = char(CréerCompte(p.ListeComptes, "Banque"));
    p.Placements[0] = Fiche(banque, 0, "Chute")(Champs::Coût, "1000")(Champs::Quantité, "1")(Champs::Cours, "1")(
        Champs::Règlement, jourTexte(-10));
    BilanActif b = ConstruireBilanActif(p, false, false, jourBilan());
    // The real yield is about -3646 %: -999 / 1000 over 10 days, brought to a year. Both the cell
    // and the weighted sum hold the limit instead.
    QCOMPARE(b.lignes[2].cellules[10], QByteArray("      <-999 %"));
    QCOMPARE(b.groupes[0].RendementPondéré, 1000 * -9.99);
    // At 1000 the gain and the yield become zero. The old share of the sum, 1000 x -9.99, must be
    // taken off exactly; using the real yield would leave a large remainder.
    QVERIFY(ValiderCoursActuel(b, p, 3, "1,0000", "1000").changé);
    // The sums are changed by subtracting and adding, so a tiny rounding remainder is accepted.
    QVERIFY(qAbs(b.groupes[0].RendementPondéré) < 1e-6);
    QVERIFY(qAbs(b.totaux.RendementPondéré) < 1e-6);
  }

  void coursTapeBonsEtIndices() {
    Portefeuille p;
    const char banque = char(CréerCompte(p.ListeComptes, "Banque"));
    p.Placements[0] = Fiche(banque, 17, "Bon")(Champs::Coût, "9700")(Champs::Quantité, "10000")(Champs::PrixAchat,
                                                                                                 "97")(
        Champs::Taux, "3")(Champs::Règlement, "20260101")(Champs::Échéance, "20261231")(Champs::Cours, "98");
    p.Placements[1] = Fiche(banque, 6, "Indice")(Champs::Coût, "1000")(Champs::PrixAchat, "100")(Champs::Taux, "100")(
        Champs::Règlement, "20250101")(Champs::Échéance, "20260101")(Champs::ÉchéanceIndexée, "20300101")(
        Champs::Cours, "100");
    BilanActif b = ConstruireBilanActif(p, false, false, jourBilan());
    // Rows follow the type order, G for 6 before R for 17, and not the order of the records; these
    // two checks tie rows 3 and 5 to their titles.
    QCOMPARE(b.LignesClés(3), QByteArray("AG1Indice"));
    QCOMPARE(b.LignesClés(5), QByteArray("AR1Bon"));
    // A bill above 100 is typed again at 100.
    QVERIFY(ValiderCoursActuel(b, p, 5, "98,0000", "101").relancer);
    QCOMPARE(Champ(p.Placements[0], Champs::Cours), QByteArray("98       "));
    QVERIFY(ValiderCoursActuel(b, p, 5, "98,0000", "100").changé);
    QCOMPARE(b.lignes[4].cellules[3], QByteArray("10 000,00"));
    // An index-linked certificate also gets today's date.
    QVERIFY(ValiderCoursActuel(b, p, 3, "100,0000", "110").changé);
    QCOMPARE(Champ(p.Placements[1], Champs::Échéance), QByteArray("20260505"));
    // The index went from 100 to 110, so with the rate field at 100 the certificate earns 10 % of
    // its cost of 1000.
    QCOMPARE(b.lignes[2].cellules[8], QByteArray("100,00"));
    // The 98.86 is the bill's accrued interest, which depends on its cost, rate and days and so
    // did not move when its price was changed.
    QCOMPARE(valeur(b.groupes[0].Intérêts), 98.86 + 100);
    // A zero index empties the cell and stores blanks.
    QVERIFY(ValiderCoursActuel(b, p, 3, "110", "0").changé);
    QVERIFY(b.lignes[2].cellules[6].isEmpty());
    QVERIFY(ChampVide(p.Placements[1], Champs::Cours));
    QCOMPARE(valeur(b.groupes[0].Intérêts), 98.86);
  }
};

// No widget is used, so the test runs with a core application only and needs no display.
QTEST_GUILESS_MAIN(TestBilanActif)
#include "tst_bilanactif.moc"
