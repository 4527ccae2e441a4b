/*
 * Tests the sale or withdrawal of a placement from typing to recording. LireTranchesVente reads
 * the purchase tranches, VérifierChampVente corrects a typed field and names the next step,
 * CalculVente turns a SaisieVente into a RésultatVente, and AppliquerVente carries that result
 * into the placement and the year lines. Shares and funds are sold by tranches; the other types
 * are computed from fields of their record, which the helpers write by position. Expected day
 * counts leave out 29 February, so four years are 1460 days. Separators are global settings that
 * init() restores before each case.
 */
#include <QTest>

#include "core/calcul.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"
#include "portfolio/vente.h"
#include "support/support.h"

namespace {

// A single account with code 161, the code that the record helpers put in their keys. The sale
// record takes the account name from this list.
const QByteArray comptes = QByteArray(1, char(161)) + LSet("Courtier Nord", 30);

TrancheAchat tranche(double date, double quantité, double prix, int réinvesti, double montant = -1) {
  TrancheAchat t;
  t.date = date;
  t.quantité = quantité;
  t.prix = prix;
  // A negative amount, the default, stands for quantity times price: tranche(20200110, 4, 10, 0)
  // costs 40. An amount of 0 given explicitly is kept.
  t.montant = montant < 0 ? quantité * prix : montant;
  t.réinvesti = réinvesti;
  return t;
}

// A share or fund record with its tranches and the valuation's totals.
QByteArray titre(int type, const QList<TrancheAchat> &tranches, double jourMoyen = 0) {
  // The totals must agree with the tranches appended here, because a sale of everything takes its
  // cost and its reinvested part from the record while a partial sale works through the tranches.
  QByteArray f = NouvelleFiche(FaireClé(char(161), CodeType(type), "Banque Alpha"));
  double Q = 0, C = 0, R = 0;
  for (const TrancheAchat &t : tranches) {
    Q += t.quantité;
    C += t.montant;
    // Reinvested amounts count in the cost C as well as in R. For troisPrix() this gives C = 40 +
    // 80 + 60 = 180 and R = 60.
    if (t.réinvesti == 1) R += t.montant;
    f += CoderTranche(t);
  }
  ÉcrireNombre(f, Champs::Quantité, Q);
  ÉcrireNombre(f, Champs::Coût, C);
  ÉcrireNombre(f, Champs::Réinvesti, R);
  // For these types the settlement field carries the mean purchase day as a day number, not a
  // date8. A sale of everything counts its days from it.
  ÉcrireChamp(f, Champs::Règlement, " " + QByteArray::number(jourMoyen));
  ÉcrireChamp(f, Champs::Cours, "25");
  return f;
}

// Three share tranches at 10, 20 and 15, the last one reinvested.
QList<TrancheAchat> troisPrix() {
  // The price order 10, 15, 20 differs from the date order, so a sale that took the tranches by
  // date would give other costs than the ones expected.
  return {tranche(20200110, 4, 10, 0), tranche(20210315, 4, 20, 0), tranche(20220620, 4, 15, 1)};
}

// 1000 units of a money-market fund, 200 of them reinvested.
QList<TrancheAchat> monétaire() {
  // The amounts are 500, 110, 360 and 130. Purchases come to 800 units for 860 and reinvestments
  // to 200 units for 240, which is the 80 % and 20 % split used in the expected values.
  return {tranche(20200110, 500, 1, 0), tranche(20200610, 100, 1.1, 1), tranche(20210110, 300, 1.2, 0),
          tranche(20210610, 100, 1.3, 1)};
}

// Another type's record from "position=text" pairs.
QByteArray fiche(int type, const QList<std::pair<ChampFiche, QByteArray>> &champs) {
  // Takes positions from the Champs constants, where ficheDe() takes them as text. No tranches are
  // added, so LireTranchesVente has none to find in these records.
  QByteArray f = NouvelleFiche(FaireClé(char(161), CodeType(type), "Banque Alpha"));
  for (const auto &[c, t] : champs) ÉcrireChamp(f, c, t);
  return f;
}

// Writes tranches as "date:quantity:amount" in the order received, so comparing the text also
// checks the order. Twelve significant digits hide the rounding residue of a subtraction such as
// 110 - 6.6667 x 1.1, shown as 102.66663.
QString sortie(const QList<TrancheAchat> &tranches) {
  QStringList l;
  for (const TrancheAchat &t : tranches)
    l << QString::number(qint64(t.date)) + QLatin1Char(':') + QString::number(t.quantité, 'g', 12) +
             QLatin1Char(':') + QString::number(t.montant, 'g', 12);
  return l.join(QLatin1Char(' '));
}

// A record of another type from "position:width=text|..." (yearly rates
// past 300 included).
QByteArray ficheDe(int type, const QByteArray &champs) {
  // The record is lengthened before the fields are written, since the yearly rates start at
  // position 301, past the 300 bytes of a new record.
  QByteArray f = LSet(NouvelleFiche(FaireClé(char(161), CodeType(type), "Banque Alpha")), LongueurFicheTaux);
  for (const QByteArray &c : champs.split('|')) {
    if (c.isEmpty()) continue;
    // The first ':' ends the position and the first '=' ends the width: "161:8=20200115" writes
    // 20200115 in the 8 characters from 161. What follows '=' is taken as it is, without its own
    // '|'.
    const int deux = static_cast<int>(c.indexOf(':')), égal = static_cast<int>(c.indexOf('='));
    ÉcrireChamp(f, ChampFiche{c.left(deux).toInt(), c.mid(deux + 1, égal - deux - 1).toInt()}, c.mid(égal + 1));
  }
  return f;
}

// An interest record of the test account's "Banque Alpha" of a type.
QByteArray intérêtBooké(int type, const QByteArray &date, const QByteArray &règlement, const QByteArray &compte = "Courtier Nord") {
  FicheRevenu f;
  f.poser(ChampsRevenu::Compte, compte);
  f.poser(ChampsRevenu::Type, QByteArray(1, CodeType(type)));
  f.poser(ChampsRevenu::Titre, "Banque Alpha");
  // "i91" and 45.5 are fixed marks of a booking made in advance. They differ from the interest
  // computed in these tests, such as i40 and 8, so the two can be told apart in a year line.
  f.poser(ChampsRevenu::Nature, "i91");
  f.poser(ChampsRevenu::Montant, "45.5");
  f.poser(ChampsRevenu::Date, date);
  f.poser(ChampsRevenu::Règlement, règlement);
  return f.texte();
}

// The records of a year line as "date:nature:amount".
QStringList contenu(const QByteArray &ligne) {
  // Reading starts after the four characters of the year and goes on while a whole record fits. An
  // empty line or a line with its year alone gives an empty list.
  QStringList l;
  for (qsizetype i = 4; i + LongueurFicheRevenu <= ligne.size(); i += LongueurFicheRevenu) {
    const FicheRevenu f(ligne.mid(i, LongueurFicheRevenu));
    // A sale keeps its net proceeds where an interest record keeps "i" and its days. A sale thus
    // reads "2022-03-10:5000:" and interest reads "2022-05-25:i40:8".
    l << QString::fromLatin1(f.champ(ChampsRevenu::Date) + ':' + Trim(f.champ(ChampsRevenu::Nature)) + ':' +
                             Trim(f.champ(ChampsRevenu::Montant)));
  }
  return l;
}

}  // namespace

// Functions ending in _data give the rows and the function of the same name runs once for each
// row. Rows go from simple rules to whole sales; the expected numbers are written out by hand so
// that they do not depend on the code being tested.
class TestVente : public QObject {
  Q_OBJECT
 private slots:
  // The filtre and redresser tests change the separators. Setting them again here, before each
  // row, keeps later cases from reading "12,5" or printing results in another format.
  void init() {
    réinitialiserPourTests();
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
  }

  // ---- The sale of shares and funds ------------------------------------------

  void vente_data() {
    QTest::addColumn<QByteArray>("fiche");
    // Enum values are passed as plain int and cast back in vente(); choix 3 is used for the
    // greatest gain, 4 for the mean gain and 5 for the smallest.
    QTest::addColumn<int>("objet");  // 0 Tout, 1 part, 2 amount
    QTest::addColumn<double>("saisie");
    QTest::addColumn<int>("choix");
    QTest::addColumn<double>("prix");
    QTest::addColumn<double>("frais");
    QTest::addColumn<double>("quantité");
    QTest::addColumn<double>("coût");
    QTest::addColumn<double>("réinvesti");
    QTest::addColumn<double>("jours");
    QTest::addColumn<QString>("restantes");

    // At 25 with 5 of fees, selling 7 by lowest price takes 4 at 10 and 3 at 15: cost 85, of which
    // 45 reinvested. Days are weighted by cost: (40 x 1460 + 45 x 569) / 85 = 988.3, kept as 988.
    const QByteArray actions = titre(0, troisPrix(), NuméroJour(2021, 3, 1));
    // Sorted by price: 2020 at 10, 2022 at 15, 2021 at 20.
    QTest::newRow("plus grand gain: les moins chères d'abord")
        << actions << 1 << 7.0 << 3 << 25.0 << 5.0 << 7.0 << 85.0 << 45.0 << 988.0
        << "20200110:0:0 20220620:1:15 20210315:4:80";
    // Half of the 7 comes from the cheapest end and half from the dearest: 3.5 x 10 + 3.5 x 20 =
    // 105. The reinvested tranche in the middle is not touched, so 0 is reinvested, and the days
    // are (35 x 1460 + 70 x 1031) / 105 = 1174.
    QTest::newRow("gain moyen: 3,5 de chaque bout")
        << actions << 1 << 7.0 << 4 << 25.0 << 5.0 << 7.0 << 105.0 << 0.0 << 1174.0
        << "20200110:0.5:5 20220620:4:60 20210315:0.5:10";
    // The dearest go first: 4 at 20 and 3 at 15 cost 125. The remaining tranches are still listed
    // by rising price, and (80 x 1031 + 45 x 569) / 125 = 864.7 gives 865 days.
    QTest::newRow("plus petit gain: les plus chères d'abord")
        << actions << 1 << 7.0 << 5 << 25.0 << 5.0 << 7.0 << 125.0 << 45.0 << 865.0
        << "20200110:4:40 20220620:1:15 20210315:0:0";
    // (145 + 5) / 25 = 6 units: 4 at 10 and 2 at 15 cost 70, with 30 reinvested. The 0 in the days
    // column is a filler, since vente() does not compare days when an amount is typed.
    QTest::newRow("un montant: (montant + frais) / cours")
        << actions << 2 << 145.0 << 3 << 25.0 << 5.0 << 6.0 << 70.0 << 30.0 << 0.0 << "20200110:0:0 20220620:2:30 20210315:4:80";
    // Everything: the record's totals and its mean purchase day.
    QTest::newRow("tout") << actions << 0 << 0.0 << 4 << 25.0 << 5.0 << 12.0 << 180.0 << 60.0
                          << double(NuméroJour(2024, 1, 10) - NuméroJour(2021, 3, 1))
                          << "20200110:0:0 20210315:0:0 20220620:0:0";

    // Equal prices leave nothing to choose between, so the oldest go first: 4 from 2020 and 2 from
    // the 2023-01-10 tranche. The days are (40 x 1460 + 20 x 365) / 60 = 1095.
    const QByteArray égaux =
        titre(1, {tranche(20200110, 4, 10, 0), tranche(20230110, 4, 10, 0), tranche(20230111, 4, 10, 0)});
    QTest::newRow("même prix: par date, quel que soit le choix")
        << égaux << 1 << 6.0 << 5 << 25.0 << 0.0 << 6.0 << 60.0 << 0.0 << 1095.0
        << "20200110:0:0 20230110:2:20 20230111:4:40";
    // (40 x 365 + 40 x 364) / 80 = 364.5, to the even day.
    const QByteArray deuxJours = titre(1, {tranche(20230110, 4, 10, 0), tranche(20230111, 4, 10, 0)});
    QTest::newRow("jours moyens: la moitié vers le pair")
        << deuxJours << 1 << 8.0 << 4 << 25.0 << 0.0 << 8.0 << 80.0 << 0.0 << 364.0
        << "20230110:0:0 20230111:0:0";

    // Money-market units are split in the proportion held, 80 % bought and 20 % reinvested, and
    // choix has no effect on them. The cost given for these sales covers the bought units alone;
    // the reinvested amount is reported apart.
    const QByteArray fonds = titre(2, monétaire(), NuméroJour(2021, 1, 10));
    // 80 units leave the first purchase at 1.00 and 20 leave the first reinvestment at 1.10, for
    // 80 and 22. Days follow the bought units alone, hence the full 1460 although the reinvestment
    // is more recent.
    QTest::newRow("marché monétaire: 80 achetées et 20 réinvesties")
        << fonds << 1 << 100.0 << 4 << 1.5 << 0.0 << 100.0 << 80.0 << 22.0 << 1460.0
        << "20200110:420:420 20200610:80:88 20210110:300:360 20210610:100:130";
    // 560 bought units use up the 500 of 2020 and take 60 at 1.20, for 572; 140 reinvested units
    // take 100 at 1.10 and 40 at 1.30, for 162. The days are (500 x 1460 + 72 x 1095) / 572 =
    // 1414.
    QTest::newRow("marché monétaire: chaque passe par date")
        << fonds << 1 << 700.0 << 4 << 1.5 << 0.0 << 700.0 << 572.0 << 162.0 << 1414.0
        << "20200110:0:0 20200610:0:0 20210110:240:288 20210610:60:78";
    // 33.3333 x 0.8 = 26.66664 cut to 26.6666; 6.6667 reinvested.
    QTest::newRow("marché monétaire: part achetée coupée à 4 décimales")
        << fonds << 1 << 33.3333 << 4 << 1.5 << 0.0 << 33.3333 << 26.6666 << 6.6667 * 1.1 << 1460.0
        << "20200110:473.3334:473.3334 20200610:93.3333:102.66663 20210110:300:360 20210610:100:130";
    // The record's cost of 1100 includes the 240 reinvested, so 860 is left for the purchases.
    // Days come from the mean day stored in the record, 2021-01-10, three years before the sale.
    QTest::newRow("marché monétaire: tout, coût sans le réinvesti")
        << fonds << 0 << 0.0 << 4 << 1.5 << 0.0 << 1000.0 << 860.0 << 240.0 << 1095.0
        << "20200110:0:0 20200610:0:0 20210110:0:0 20210610:0:0";
  }
  void vente() {
    QFETCH(QByteArray, fiche);
    QFETCH(int, objet);
    QFETCH(double, saisie);
    QFETCH(int, choix);
    QFETCH(double, prix);
    QFETCH(double, frais);
    SaisieVente s;
    s.date = "2024-01-10";
    s.prix = prix;
    s.frais = frais;
    s.objet = static_cast<ObjetVente>(objet);
    // The typed number goes to the one field that objet selects and the other stays 0, as a user
    // would leave it. For a sale of everything both are 0.
    s.quantité = objet == 1 ? saisie : 0;
    s.montant = objet == 2 ? saisie : 0;
    s.choix = static_cast<ChoixTranches>(choix);
    const RésultatVente r = CalculVente(fiche, comptes, LireTranchesVente(fiche), s);
    QFETCH(double, quantité);
    QFETCH(double, coût);
    QFETCH(double, réinvesti);
    QFETCH(double, jours);
    QFETCH(QString, restantes);
    // The quantity is compared before the amounts because cost, proceeds and days all derive from
    // it; a wrong quantity then shows itself as the cause.
    QCOMPARE(r.quantité, quantité);
    // An absolute tolerance is needed: these sums of products carry rounding residue, and the
    // expected value can be 0, where a relative comparison would reject a tiny remainder.
    QVERIFY2(qAbs(r.coût - coût) < 1e-9, qPrintable(QString::number(r.coût, 'g', 17)));
    QVERIFY2(qAbs(r.réinvesti - réinvesti) < 1e-9, qPrintable(QString::number(r.réinvesti, 'g', 17)));
    // Fees are taken off the proceeds and are not added to the cost: 7 x 25 - 5 = 170.
    QCOMPARE(r.produitNet, quantité * prix - frais);
    if (objet != 2) QCOMPARE(r.jours, jours);
    QCOMPARE(sortie(r.tranchesRestantes), restantes);
  }

  // The record and the lines of one sale, by position.
  void ficheEtLignes() {
    // Uses the same sale as the first row of vente_data, so its 7 units, cost of 85, reinvested 45
    // and 988 days are already explained there. What is checked here is where they land in the
    // record and how they read on the screen.
    const QByteArray f = titre(0, troisPrix(), NuméroJour(2021, 3, 1));
    SaisieVente s;
    s.date = "2024-01-10";
    s.prix = 25;
    s.frais = 5;
    s.objet = ObjetVente::Partie;
    s.quantité = 7;
    s.choix = ChoixTranches::PlusGrandGain;
    const RésultatVente r = CalculVente(f, comptes, LireTranchesVente(f), s);
    const FicheRevenu v(r.fiche);
    QCOMPARE(r.fiche.size(), 180);
    QCOMPARE(v.champ(ChampsRevenu::Compte), LSet("Courtier Nord", 30));
    QCOMPARE(v.champ(ChampsRevenu::Type), QByteArray("0"));
    QCOMPARE(v.champ(ChampsRevenu::Titre), LSet("Banque Alpha", 30));
    QCOMPARE(v.champ(ChampsRevenu::Quantité), LSet("7", 16));
    QCOMPARE(v.champ(ChampsRevenu::Coût), LSet("85", 16));
    // In a sale the nature field carries the net proceeds as a number. Since it does not begin
    // with "i", estVente() below can tell the record from an interest record.
    QCOMPARE(v.champ(ChampsRevenu::Nature), LSet("170", 16));
    QCOMPARE(v.champ(ChampsRevenu::PrixVente), LSet("25", 9));
    QCOMPARE(v.champ(ChampsRevenu::Jours), QByteArray("988  "));
    QCOMPARE(v.champ(ChampsRevenu::Montant), LSet("45", 16));
    QCOMPARE(v.champ(ChampsRevenu::Date), QByteArray("2024-01-10"));
    // Positions 150 to 180 stay blank for shares. Other types put their gain at 150, their
    // settlement date at 166 and their payment mode at 180.
    QCOMPARE(Mid(r.fiche, 150, 31), QByteArray(31, ' '));
    QVERIFY(v.estVente());

    // The value is that of the whole holding before the sale, 12 x 25, not of the 7 units sold.
    QCOMPARE(r.valeurTitre, QString::fromUtf8("Valeur du titre : 300,00"));
    QCOMPARE(r.lignes[0], QString::fromUtf8("Actions vendues : 7,0000"));
    QCOMPARE(r.lignes[1], QString::fromUtf8("Montant net de la vente : 170,00"));
    QCOMPARE(r.lignes[2], QString::fromUtf8("Coût d'achat : 85,00"));
    QCOMPARE(r.lignes[3], QString::fromUtf8("Gain en capital : 85,00"));
    // Gain and dividends 130 over the money put in, 40.
    QCOMPARE(r.lignes[4], QString::fromUtf8("Rendement simple : 325,00 %"));
    // The yearly rate is compounded: 4.25 to the power 365 / 988 is about 1.707. Comparing the
    // start of the text leaves the decimals free.
    QVERIFY(r.lignes[5].startsWith(QString::fromUtf8("Rendement annuel : 70,")));
    QCOMPARE(r.lignes[6], QString::fromUtf8("Montant des dividendes reçus : 45,00"));
  }

  // Stored numbers keep every decimal; the lines show cents.
  void nombresNonArrondis() {
    // A type 1 record changes the first caption from "Actions" to "Parts". The objet field is not
    // set, and its default sells the whole holding of 3.
    const QByteArray f = titre(1, {tranche(20200110, 3, 10, 0)}, NuméroJour(2020, 1, 10));
    SaisieVente s;
    s.date = "2024-01-10";
    s.prix = 10.3333;
    s.frais = 0.125;
    const RésultatVente r = CalculVente(f, comptes, LireTranchesVente(f), s);
    const FicheRevenu v(r.fiche);
    // 3 x 10.3333 - 0.125 = 30.8749. Rounding it before storage would lose a quarter of a cent at
    // each sale, so rounding is left to the displayed lines.
    QCOMPARE(Trim(v.champ(ChampsRevenu::Nature)), QByteArray("30.8749"));
    QCOMPARE(Trim(v.champ(ChampsRevenu::PrixVente)), QByteArray("10.3333"));
    QCOMPARE(r.lignes[0], QString::fromUtf8("Parts vendues : 3,0000"));
    QCOMPARE(r.lignes[1], QString::fromUtf8("Montant net de la vente : 30,87"));
    QCOMPARE(r.lignes[3], QString::fromUtf8("Gain en capital : 0,87"));
    // Nothing was reinvested, so the line of dividends received is empty instead of showing 0.
    QVERIFY(r.lignes[6].isEmpty());
  }

  void lignesMonetaire() {
    const QByteArray f = titre(2, monétaire(), NuméroJour(2021, 1, 10));
    SaisieVente s;
    s.date = "2024-01-10";
    s.prix = 1.5;
    s.objet = ObjetVente::Partie;
    // No choice of tranches is set, as the money-market split does not use one. 80 units leave the
    // purchases and 20 the reinvestments.
    s.quantité = 100;
    const RésultatVente r = CalculVente(f, comptes, LireTranchesVente(f), s);
    QCOMPARE(r.lignes[0], QString::fromUtf8("Parts vendues : 100,0000"));
    QCOMPARE(r.lignes[2], QString::fromUtf8("Coût d'achat : 80,00"));
    // 150 - 80 - 22: the reinvested amount is interest, not gain.
    QCOMPARE(r.lignes[3], QString::fromUtf8("Gain en capital : 48,00"));
    QCOMPARE(r.lignes[4], QString::fromUtf8("Intérêts : 22,00"));
    QVERIFY(r.lignes[6].isEmpty());
    // The interest goes into the same amount field as the reinvested dividends of a share.
    QCOMPARE(Trim(FicheRevenu(r.fiche).champ(ChampsRevenu::Montant)), QByteArray("22"));
  }

  // The key comes from the stored account name and title, whatever the
  // spelling typed in the steps.
  void cleStockee() {
    // The account wanted is the second entry, with code 162, so taking the first name without
    // looking at the code would fail. Accents check that the 30-character fields are counted in
    // stored bytes.
    const QByteArray liste = QByteArray(1, char(161)) + LSet("Autre", 30) + QByteArray(1, char(162)) +
                             LSet(depuisÉcran(QString::fromUtf8("Courtier Été")), 30);
    const QByteArray f = NouvelleFiche(FaireClé(char(162), '4', depuisÉcran(QString::fromUtf8("Dépôt Garanti"))));
    const QByteArray v = DébutFicheVente(liste, f, "2024-01-10");
    QCOMPARE(Left(v, 30), LSet(depuisÉcran(QString::fromUtf8("Courtier Été")), 30));
    QCOMPARE(Mid(v, 31, 1), QByteArray("4"));
    QCOMPARE(Mid(v, 32, 30), LSet(depuisÉcran(QString::fromUtf8("Dépôt Garanti")), 30));
    // Positions 62 to 139, from the quantity up to the date, must be blank in the start of the
    // record: a sale without figures would otherwise carry stray values.
    QCOMPARE(Mid(v, 62, 78), QByteArray(78, ' '));
    // Another type: the start only, no line until its computation exists.
    SaisieVente s;
    s.date = "2024-01-10";
    // This certificate has no capital in its record, as in the first row of sansChiffres_data. The
    // result therefore stops at the start of the record, without figures or lines.
    const RésultatVente r = CalculVente(f, liste, {}, s);
    QCOMPARE(r.fiche, v);
    for (const QString &l : r.lignes) QVERIFY(l.isEmpty());
  }

  void lectureTranches() {
    const QByteArray f = titre(0, troisPrix());
    const TranchesVente t = LireTranchesVente(f);
    QCOMPARE(t.tranches.size(), 3);
    // The two price limits let the caller see whether the tranches differ in price, which is when
    // the order of sale can change the gain.
    QCOMPARE(t.prixMinimum, 10.0);
    QCOMPARE(t.prixMaximum, 20.0);
    QVERIFY(ChoixTranchesDemandé(0, t));
    // Type 2 never asks for a choice, even with tranches whose prices differ as they do here.
    QVERIFY(!ChoixTranchesDemandé(2, t));
    const TranchesVente m = LireTranchesVente(titre(2, monétaire()));
    // For the money market both limits are the highest price, 1.3, although the purchases start at
    // 1. Equal limits say that there is nothing to choose between.
    QCOMPARE(m.prixMinimum, m.prixMaximum);
    QCOMPARE(m.prixMaximum, 1.3);
    // Up to the first tranche dated 0.
    QByteArray coupé = titre(0, troisPrix());
    // replace() counts from 0, so 300 + 45 skips the record and the first tranche and hits the
    // date of the second. The third tranche still has its date but lies behind the zero and is not
    // read.
    coupé.replace(300 + 45, 10, LSet("0", 10));
    QCOMPARE(LireTranchesVente(coupé).tranches.size(), 1);
  }

  // ---- Selection -----------------------------------------------------------

  void titreVente_data() {
    // The verb changes with the type: some are sold, some withdrawn, and bonds can be either. The
    // leading blank is part of the caption.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("titre");
    QTest::newRow("actions") << 0 << QString::fromUtf8(" Vendre des ACTIONS");
    QTest::newRow("marché monétaire") << 2 << QString::fromUtf8(" Vendre des FONDS DU MARCHÉ MONÉTAIRE");
    QTest::newRow("certificats") << 5 << QString::fromUtf8(" Retirer des CERTIFICATS À TAUX VARIABLE");
    QTest::newRow("fonds protégés") << 21 << QString::fromUtf8(" Retirer des FONDS PROTÉGÉS");
    QTest::newRow("obligations") << 10 << QString::fromUtf8(" Vendre ou retirer des OBLIGATIONS NÉGOCIABLES");
    QTest::newRow("titres divers") << 23 << QString::fromUtf8(" Vendre ou retirer des TITRES DIVERS");
  }
  void titreVente() {
    QFETCH(int, type);
    QFETCH(QString, titre);
    QCOMPARE(versÉcran(TitreVente(type)), titre);
  }

  void typesAVendre() {
    const QList<int> t = TypesÀVendre();
    // The list fixes both the types offered and their order. Types missing from it, such as 3, are
    // not proposed for a sale.
    QCOMPARE(t, (QList<int>{0, 1, 2, 4, 5, 6, 10, 11, 14, 17, 21, 23}));
  }

  // ---- Typing ----------------------------------------------------------------

  void filtre_data() {
    // Fields are numbered 0 date, 1 price, 2 fees, 3 quantity and 4 amount, the same indexes as in
    // TextesVente. An expected '\0' means that the key is refused.
    QTest::addColumn<int>("champ");
    QTest::addColumn<char>("décimal");
    QTest::addColumn<char>("milliers");
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("curseur");
    QTest::addColumn<char>("tapé");
    QTest::addColumn<char>("inséré");
    QTest::newRow("date: chiffre") << 0 << ',' << ' ' << QByteArray("2024") << 4 << '5' << '5';
    QTest::newRow("date: tiret") << 0 << ',' << ' ' << QByteArray("2024") << 4 << '-' << '-';
    QTest::newRow("date: virgule refusée") << 0 << ',' << ' ' << QByteArray("2024") << 4 << ',' << '\0';
    QTest::newRow("prix: lettre refusée") << 1 << ',' << ' ' << QByteArray("12") << 2 << 'a' << '\0';
    QTest::newRow("prix: blanc") << 1 << ',' << ' ' << QByteArray("12") << 2 << ' ' << ' ';
    // With a blank for thousands, a point and a comma can both mean just the decimal separator, so
    // either key is turned into the one set. This helps a user whose numeric keypad types the
    // other sign.
    QTest::newRow("milliers blanc: point devient virgule") << 1 << ',' << ' ' << QByteArray("12") << 2 << '.' << ',';
    QTest::newRow("milliers blanc: virgule devient point") << 2 << '.' << ' ' << QByteArray("12") << 2 << ',' << '.';
    // Once the point separates thousands it has a meaning of its own and must not be turned into
    // the decimal comma.
    QTest::newRow("milliers point: le point reste") << 1 << ',' << '.' << QByteArray("12") << 2 << '.' << '.';
    QTest::newRow("après un séparateur") << 3 << ',' << ' ' << QByteArray("12,") << 3 << ',' << '\0';
    // The cursor stands between "12" and ".5". A separator typed there would touch the one that
    // follows, so both neighbours of the cursor have to be looked at, not just the one before it.
    QTest::newRow("avant un séparateur") << 4 << ',' << '.' << QByteArray("12.5") << 2 << ',' << '\0';
    QTest::newRow("tiret dans un montant") << 4 << ',' << ' ' << QByteArray("12") << 0 << '-' << '\0';
  }
  void filtre() {
    QFETCH(int, champ);
    QFETCH(char, décimal);
    QFETCH(char, milliers);
    QFETCH(QByteArray, texte);
    QFETCH(int, curseur);
    QFETCH(char, tapé);
    QFETCH(char, inséré);
    // These settings replace those of init() for this row alone; they must be set before the
    // filter is called, which reads them.
    paramètres().SéparateurDécimal = décimal;
    paramètres().SéparateurMilliers = milliers;
    QCOMPARE(FiltrerCaractèreVente(champ, tapé, texte, curseur), inséré);
  }

  void redresser_data() {
    QTest::addColumn<char>("décimal");
    QTest::addColumn<char>("milliers");
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("redressé");
    // When both signs are present in the wrong order they are swapped: with ',' as decimal sign,
    // "1,234.5" becomes "1.234,5". A single separator, or a blank for thousands, gives no such
    // proof of a mix-up and the text is left alone.
    QTest::newRow("virgule avant le point") << ',' << '.' << QByteArray("1,234.5") << QByteArray("1.234,5");
    QTest::newRow("point avant la virgule") << '.' << ',' << QByteArray("1.234,5") << QByteArray("1,234.5");
    QTest::newRow("déjà dans l'ordre") << ',' << '.' << QByteArray("1.234,5") << QByteArray("1.234,5");
    QTest::newRow("un seul séparateur") << ',' << '.' << QByteArray("1,5") << QByteArray("1,5");
    QTest::newRow("milliers blanc") << ',' << ' ' << QByteArray("1,2 3") << QByteArray("1,2 3");
  }
  void redresser() {
    QFETCH(char, décimal);
    QFETCH(char, milliers);
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, redressé);
    paramètres().SéparateurDécimal = décimal;
    paramètres().SéparateurMilliers = milliers;
    // The expected answer has to be worked out before the call, because RedresserSéparateurs
    // changes texte in place. Afterwards the two texts would be equal and the comparison would
    // expect false.
    const bool changé = texte != redressé;
    QCOMPARE(RedresserSéparateurs(texte), changé);
    QCOMPARE(texte, redressé);
  }

  // ---- Field checks ----------------------------------------------------------

  void champs_data() {
    // The columns échec and bulle are independent: an unreadable date shows a hint without
    // failing, a price left empty fails with a hint, and a date before the purchase fails with a
    // message. The column calculer says whether the result can be worked out at once, and suite
    // names the next step.
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<int>("champ");
    QTest::addColumn<QByteArray>("préalable");  // fields 1 and 2: "price|fees"
    QTest::addColumn<QByteArray>("tapé");
    QTest::addColumn<bool>("échec");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("bulle");
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<bool>("calculer");
    QTest::addColumn<int>("suite");

    using S = SuiteVente;
    // Steps go into the table as int, so no metatype has to be registered for SuiteVente; champs()
    // casts the actual step the same way.
    const auto n = [](S s) { return static_cast<int>(s); };
    const QByteArray actions = titre(0, troisPrix());
    const QByteArray parts = titre(1, troisPrix());
    const QByteArray fonds = titre(2, monétaire());
    const QString dernier = QString::fromUtf8("La date de la vente ne doit pas être antérieure à celle du dernier achat (2022-06-20).");
    const QString avant = QString::fromUtf8("La date indiquée est antérieure à celle de l'achat.");
    const QString grand = QString::fromUtf8("Le montant indiqué est trop grand.");
    const QString petit = QString::fromUtf8("Le montant indiqué est trop petit.");
    const QByteArray certificat =
        fiche(4, {{Champs::Coût, " 1000"}, {Champs::Règlement, "20200101"}, {Champs::Échéance, "20250101"}});
    // This type has two dates past the settlement. Échéance, earlier here, carries the date of the
    // index and is the one that limits the sale.
    const QByteArray indexé = fiche(6, {{Champs::Coût, " 1000"}, {Champs::Règlement, "20200101"},
                                        {Champs::ÉchéanceIndexée, "20270101"}, {Champs::Échéance, "20240630"}});
    // The dates are laid out as for the index-linked record, but for this type ÉchéanceIndexée is
    // the limit. Mixing up the two fields would give 2024-01-01 instead of 2026-01-01.
    const QByteArray protégé = fiche(21, {{Champs::Quantité, " 1000"}, {Champs::Règlement, "20200101"},
                                          {Champs::ÉchéanceIndexée, "20260101"}, {Champs::Échéance, "20240101"}});
    const QByteArray divers = fiche(23, {{Champs::Quantité, " 1000"}, {Champs::Règlement, "20200101"},
                                         {Champs::Échéance, "20240101"}});
    const QByteArray obligation = fiche(10, {{Champs::Quantité, " 5000"}, {Champs::Règlement, "20200101"},
                                             {Champs::Échéance, "20300101"}});
    const QByteArray coupons = fiche(11, {{Champs::Quantité, " 5000"}, {Champs::Règlement, "20200101"}});
    const QByteArray bons = fiche(17, {{Champs::Quantité, " 5000"}, {Champs::Règlement, "20200101"}});

    // Date
    QTest::newRow("date normalisée") << actions << 0 << QByteArray() << QByteArray("2024-1-5") << false << QString()
                                     << -1 << QByteArray("2024-01-05") << true << n(S::Prix);
    // A sale on the day of the last purchase is allowed; the next row goes one day back and is
    // refused. The limit comes from the latest tranche, since the sale may draw on it.
    QTest::newRow("date le jour du dernier achat") << actions << 0 << QByteArray() << QByteArray("2022-06-20") << false
                                                   << QString() << -1 << QByteArray("2022-06-20") << true << n(S::Prix);
    QTest::newRow("date avant le dernier achat") << actions << 0 << QByteArray() << QByteArray("2022-06-19") << true
                                                 << dernier << -1 << QByteArray("2022-06-19") << false << n(S::Rester);
    QTest::newRow("date illisible: bulle, pas d'échec") << actions << 0 << QByteArray() << QByteArray("2024-13-01")
                                                        << false << QString() << 6 << QByteArray("2024-13-01") << false
                                                        << n(S::Rester);
    // Records without tranches use their settlement date, 2020-01-01, as the earliest day, and the
    // message does not repeat it.
    QTest::newRow("date avant le règlement") << certificat << 0 << QByteArray() << QByteArray("2019-12-31") << true
                                             << avant << -1 << QByteArray("2019-12-31") << false << n(S::Rester);
    // A date past the maturity is corrected, not refused: the capital is returned at maturity, so
    // that day replaces the typed one and the computation goes on.
    QTest::newRow("certificat: échéance dépassée") << certificat << 0 << QByteArray() << QByteArray("2026-03-01")
                                                   << false << QString() << -1 << QByteArray("2025-01-01") << true
                                                   << n(S::Prix);
    QTest::newRow("boursier: date de l'indice") << indexé << 0 << QByteArray() << QByteArray("2025-01-01") << false
                                                << QString() << -1 << QByteArray("2024-06-30") << true << n(S::Prix);
    QTest::newRow("fonds protégé: son échéance") << protégé << 0 << QByteArray() << QByteArray("2026-06-01") << false
                                                 << QString() << -1 << QByteArray("2026-01-01") << true << n(S::Prix);
    // 2025-01-01 lies between the value date of 2024 and the maturity of 2026 and must stay
    // unchanged.
    QTest::newRow("fonds protégé: après la date de valeur") << protégé << 0 << QByteArray() << QByteArray("2025-01-01")
                                                            << false << QString() << -1 << QByteArray("2025-01-01")
                                                            << true << n(S::Prix);
    // The record does hold an Échéance of 2024-01-01, but type 23 has no maturity, so the date
    // must not be brought back to it.
    QTest::newRow("titre divers: pas d'échéance") << divers << 0 << QByteArray() << QByteArray("2030-01-01") << false
                                                  << QString() << -1 << QByteArray("2030-01-01") << true << n(S::Prix);
    QTest::newRow("obligation: échéance") << obligation << 0 << QByteArray() << QByteArray("2031-01-01") << false
                                          << QString() << -1 << QByteArray("2030-01-01") << true << n(S::Prix);
    // Capital withdrawn
    QTest::newRow("capital 0: le capital détenu") << certificat << 1 << QByteArray() << QByteArray("0") << false
                                                  << QString() << 7 << QByteArray("1000,00") << false << n(S::Rester);
    // One cent too much is enough. As with 0, the text is replaced by the whole capital held and
    // the user stays in the field to confirm it; no failure is raised.
    QTest::newRow("capital trop grand") << certificat << 1 << QByteArray() << QByteArray("1000,01") << false
                                        << QString() << 7 << QByteArray("1000,00") << false << n(S::Rester);
    // After the capital, a certificate has no fees or quantity to ask for, so the next step goes
    // back to the date.
    QTest::newRow("capital partiel") << certificat << 1 << QByteArray() << QByteArray("500") << false << QString()
                                     << -1 << QByteArray("500,00") << true << n(S::Date);
    // For type 6 this field is the amount received, which can exceed the capital of 1000. It is
    // therefore neither limited nor reformatted.
    QTest::newRow("boursier: montant reçu") << indexé << 1 << QByteArray() << QByteArray("1234") << false << QString()
                                            << -1 << QByteArray("1234") << true << n(S::Date);
    // Price or value
    QTest::newRow("cours à 4 décimales") << actions << 1 << QByteArray() << QByteArray("12,5") << false << QString()
                                         << -1 << QByteArray("12,5000") << true << n(S::Frais);
    // A price of 0 is valid, for a title that has lost its value, and is written with two decimals
    // while other prices get four. An empty field is different: the next row fails.
    QTest::newRow("cours nul") << actions << 1 << QByteArray() << QByteArray("0") << false << QString() << -1
                               << QByteArray("0,00") << true << n(S::Frais);
    QTest::newRow("cours vide") << actions << 1 << QByteArray() << QByteArray("") << true << QString() << 7
                                << QByteArray() << false << n(S::Rester);
    QTest::newRow("obligation à coupons au-dessus de 100") << coupons << 1 << QByteArray() << QByteArray("120")
                                                           << false << QString() << -1 << QByteArray("100,0000")
                                                           << true << n(S::Frais);
    QTest::newRow("bon du Trésor au-dessus de 100") << bons << 1 << QByteArray() << QByteArray("100,5") << false
                                                    << QString() << -1 << QByteArray("100,0000") << true
                                                    << n(S::Frais);
    // Types 11 and 17 are limited to 100 because they are worth 100 at maturity and pay nothing
    // before. A bond with coupons can trade above 100, so its 120 is kept.
    QTest::newRow("obligation négociable au-dessus de 100") << obligation << 1 << QByteArray() << QByteArray("120")
                                                            << false << QString() << -1 << QByteArray("120,0000")
                                                            << true << n(S::Frais);
    // Type 21 asks for a total value and not a unit price, hence cents instead of four decimals.
    QTest::newRow("valeur à 2 décimales") << protégé << 1 << QByteArray() << QByteArray("1234,567") << false
                                          << QString() << -1 << QByteArray("1234,57") << true << n(S::Frais);
    // Fees
    QTest::newRow("frais vides") << actions << 2 << QByteArray() << QByteArray("") << false << QString() << -1
                                 << QByteArray("0") << true << n(S::Option);
    // Empty fees become "0" and are accepted, unlike an empty price. Other fees are rounded to
    // cents before they are used.
    QTest::newRow("frais arrondis") << actions << 2 << QByteArray() << QByteArray("3,456") << false << QString() << -1
                                    << QByteArray("3,46") << true << n(S::Option);
    // Quantity
    QTest::newRow("quantité trop grande: actions") << actions << 3 << QByteArray() << QByteArray("13") << true
                                                   << QString::fromUtf8("Ce titre ne contient pas 13 actions.") << -1
                                                   << QByteArray("13") << false << n(S::Rester);
    // The message repeats the quantity as it was typed and takes its noun from the type; the bond
    // in the next row gets no noun.
    QTest::newRow("quantité trop grande: parts") << parts << 3 << QByteArray() << QByteArray("12,5") << true
                                                 << QString::fromUtf8("Ce titre ne contient pas 12,5 parts.") << -1
                                                 << QByteArray("12,5") << false << n(S::Rester);
    QTest::newRow("quantité trop grande: obligations") << obligation << 3 << QByteArray() << QByteArray("6000")
                                                       << true << QString::fromUtf8("Ce titre ne contient pas 6000.")
                                                       << -1 << QByteArray("6000") << false << n(S::Rester);
    // Selling all 12 through this field still leads to the choice of tranches, and the computation
    // waits for that answer.
    QTest::newRow("toute la quantité") << actions << 3 << QByteArray() << QByteArray("12") << false << QString() << -1
                                       << QByteArray("12") << false << n(S::Tranches);
    // 0 means that the user would rather give an amount, so the field is emptied and the amount
    // option opens. A bond has no such option: the next row turns 0 into a sale of everything and
    // computes at once.
    QTest::newRow("quantité 0: un montant") << actions << 3 << QByteArray() << QByteArray("0") << false << QString()
                                            << -1 << QByteArray() << false << n(S::OptionMontant);
    QTest::newRow("quantité 0 d'une obligation: tout") << obligation << 3 << QByteArray() << QByteArray("0,0")
                                                       << false << QString() << -1 << QByteArray() << true
                                                       << n(S::Tout);
    // With no tranche order to ask for, the money-market sale can be computed right after the
    // quantity.
    QTest::newRow("marché monétaire: pas de choix") << fonds << 3 << QByteArray() << QByteArray("100") << false
                                                    << QString() << -1 << QByteArray("100") << true << n(S::Date);
    // Amount: 12 shares at 25 are worth 300.
    QTest::newRow("montant plus frais au-dessus de la valeur")
        << actions << 4 << QByteArray("25|5") << QByteArray("296") << true << grand << 10 << QByteArray("296")
        << false << n(S::Rester);
    // 295 + 5 is exactly the 300 held and passes; 296 in the row before makes 301. The fees are
    // added because the amount typed is what the seller receives net.
    QTest::newRow("montant plus frais égal à la valeur") << actions << 4 << QByteArray("25|5") << QByteArray("295")
                                                         << false << QString() << -1 << QByteArray("295,00") << false
                                                         << n(S::Tranches);
    // An amount of 4 cannot even cover the 5 of fees.
    QTest::newRow("montant sous les frais") << actions << 4 << QByteArray("25|5") << QByteArray("4") << true << petit
                                            << 10 << QByteArray("4") << false << n(S::Rester);
    QTest::newRow("montant 0: tout") << actions << 4 << QByteArray("25|5") << QByteArray("0") << false << QString()
                                     << -1 << QByteArray() << true << n(S::Tout);
    // The ceiling is the 1000 held, not the 1500 typed in field 1: 999 + 2 = 1001 is refused, and
    // 998 + 2 = 1000 is accepted in the next row.
    QTest::newRow("titre divers: sur la valeur détenue") << divers << 4 << QByteArray("1500|2") << QByteArray("999")
                                                         << true << grand << 10 << QByteArray("999") << false
                                                         << n(S::Rester);
    QTest::newRow("titre divers: montant permis") << divers << 4 << QByteArray("1500|2") << QByteArray("998") << false
                                                  << QString() << -1 << QByteArray("998,00") << true << n(S::Date);
  }
  void champs() {
    QFETCH(QByteArray, fiche);
    QFETCH(int, champ);
    QFETCH(QByteArray, préalable);
    QFETCH(QByteArray, tapé);
    TextesVente t;
    // Splitting an empty text gives a list of one empty element, so rows without earlier fields
    // skip this block and leave price and fees empty.
    const QList<QByteArray> p = préalable.split('|');
    if (p.size() == 2) {
      t[1] = p[0];
      t[2] = p[1];
    }
    t[static_cast<std::size_t>(champ)] = tapé;
    // The tranches are read from the same record as the one checked, since they supply the date
    // limit and the prices that decide on the next step.
    const IssueChampVente r = VérifierChampVente(fiche, champ, t, LireTranchesVente(fiche));
    QFETCH(bool, échec);
    QFETCH(QString, message);
    QFETCH(int, bulle);
    QFETCH(QByteArray, texte);
    QFETCH(bool, calculer);
    QFETCH(int, suite);
    QCOMPARE(r.message, message);
    QCOMPARE(r.échec, échec);
    QCOMPARE(r.bulle, bulle);
    QCOMPARE(r.texte, texte);
    QCOMPARE(r.calculer, calculer);
    QCOMPARE(static_cast<int>(r.suite), suite);
  }

  // Withdrawals and sales of the types without tranches: the record's
  // fields by position, the result lines ("?" not compared), the date and
  // field 1 as corrected, and what stays for the commit.
  void retrait_data() {
    // The meaning of champ1 and frais changes with the type: champ1 is a capital for certificates,
    // a price for bonds and a value for type 21, and frais is the capital left for type 14. The
    // rows list just the positions that matter to them.
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("champ1");  // empty: the stored price is taken
    QTest::addColumn<double>("frais");       // field 2
    QTest::addColumn<int>("objet");          // 0 Tout, 1 part, 2 amount
    QTest::addColumn<double>("saisie");
    QTest::addColumn<QByteArray>("dateUtilisée");
    QTest::addColumn<QByteArray>("champs");  // "position:width=text|..."
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<double>("coûtRestant");
    QTest::addColumn<double>("quantitéRestante");

    // 5000 at 3.65 %: 0.50 a day; quarterly on the 15th from January.
    const QByteArray fixe =
        ficheDe(4, "129:16=5000|161:8=20200115|169:8=20250115|177:1=0|186:7=3.65|193:2=3");
    // The last payment was on 2022-04-15, 40 days earlier. On the 2000 withdrawn, 3.65 % is 0.20 a
    // day, so 8.00 is owed. The nature "i40" and the field at 119 both carry those days, and 3000
    // of capital remains.
    QTest::newRow("certificat: milieu de période, 40 jours sur 2000")
        << fixe << QByteArray("2022-05-25") << QByteArray("2000") << 0.0 << 0 << 0.0
        << QByteArray("2022-05-25")
        << QByteArray("62:16=2000|78:16=2000|94:16=i40|119:5=40|124:16=8|166:8=20200115|180:1=0")
        << QStringList{"Capital vendu : 2000,00", "Intérêts : 8,00", "Montant net de la vente : 2008,00"}
        << 3000.0 << 0.0;
    // A capital of 0 means the whole 5000. The last payment falls on the maturity itself, so
    // nothing has accrued and the day count in the nature is 0.
    QTest::newRow("certificat: après l'échéance, daté à l'échéance, sans intérêts")
        << fixe << QByteArray("2026-03-01") << QByteArray("0") << 0.0 << 0 << 0.0 << QByteArray("2025-01-15")
        << QByteArray("62:16=5000|94:16=i0|124:16=0")
        << QStringList{"Capital vendu : 5000,00", "Intérêts : 0", "Montant net de la vente : 5000,00"} << 0.0
        << 0.0;
    // Matured by today, but withdrawn on a date before the maturity: the
    // interest up to that date is owed.
    const QByteArray échu =
        ficheDe(4, "129:16=5000|161:8=20200115|169:8=20220115|177:1=0|186:7=3.65|193:2=3");
    // From the payment of 2021-10-15 to 2021-11-25 there are 41 days at 0.50, that is 20.50. What
    // counts is the date of the withdrawal and not whether the certificate has matured by today,
    // which retrait() fixes at 2023-03-01.
    QTest::newRow("certificat échu, retrait antidaté: intérêts jusqu'à la date")
        << échu << QByteArray("2021-11-25") << QByteArray("") << 0.0 << 0 << 0.0 << QByteArray("2021-11-25")
        << QByteArray("94:16=i41|124:16=20.5")
        << QStringList{"Capital vendu : 5000,00", "Intérêts : 20,50", "Montant net de la vente : 5020,50"} << 0.0
        << 0.0;
    // Monthly, settled on the 31st: 3650 at 10 % is 1.00 a day.
    const QByteArray mensuel =
        ficheDe(4, "129:16=3650|161:8=20210131|169:8=20260131|177:1=0|186:7=10|193:2=1");
    // April has no 31st, so the payment falls on the 30th and 10 days have run by 10 May. Moving
    // it to 1 May would give 9.
    QTest::newRow("mensuel du 31: payé le 30 avril")
        << mensuel << QByteArray("2021-05-10") << QByteArray("") << 0.0 << 0 << 0.0 << QByteArray("2021-05-10")
        << QByteArray("119:5=10|124:16=10") << QStringList{"?", "Intérêts : 10,00", "?"} << 0.0 << 0.0;
    // The day comes from the original 31 and is limited again for each month: 28 February gives 10
    // days, while an overflow into March would give fewer.
    QTest::newRow("mensuel du 31: payé le 28 février")
        << mensuel << QByteArray("2021-03-10") << QByteArray("") << 0.0 << 0 << 0.0 << QByteArray("2021-03-10")
        << QByteArray("119:5=10|124:16=10") << QStringList{"?", "Intérêts : 10,00", "?"} << 0.0 << 0.0;
    // Yearly rates: 3.65 the first year, 7.3 the second, the third blank.
    const QByteArray variable = ficheDe(
        5, "129:16=5000|161:8=20190601|169:8=20290601|177:1=0|193:2=12|301:7=3.65|308:7=7.3");
    // The rate year starts on the anniversary of the settlement. On 2021-08-11 the third year has
    // begun without a rate, so 7.3 % still applies: 1.00 a day for the 71 days since 2021-06-01.
    QTest::newRow("taux variable: troisième année vide, le taux d'avant")
        << variable << QByteArray("2021-08-11") << QByteArray("") << 0.0 << 0 << 0.0 << QByteArray("2021-08-11")
        << QByteArray("119:5=71|124:16=71") << QStringList{"?", "Intérêts : 71,00", "?"} << 0.0 << 0.0;
    // On 2020-05-21 the first anniversary has not come, so the first rate holds: 354 days at 0.50
    // make 177. Taking the difference of the calendar years alone would apply 7.3 % and give 354.
    QTest::newRow("taux variable: avant l'anniversaire, l'année d'avant")
        << variable << QByteArray("2020-05-21") << QByteArray("") << 0.0 << 0 << 0.0 << QByteArray("2020-05-21")
        << QByteArray("119:5=354|124:16=177") << QStringList{"?", "Intérêts : 177,00", "?"} << 0.0 << 0.0;
    // Paid at maturity: 10 % the first year (365), then 20 % on 4015 for
    // 182 days (400.40).
    const QByteArray capitalisé =
        ficheDe(5, "129:16=3650|161:8=20190101|169:8=20240101|177:1=1|301:7=10|308:7=20");
    // The 1 at position 177 marks payment at maturity, so no payment interrupts the period and
    // i547 counts from the settlement: 365 + 182 days. The first year's interest joins the
    // capital, 3650 + 365 = 4015, before the second rate applies.
    QTest::newRow("taux variable payé à l'échéance: capitalisé chaque année")
        << capitalisé << QByteArray("2020-07-02") << QByteArray("") << 0.0 << 0 << 0.0
        << QByteArray("2020-07-02") << QByteArray("94:16=i547|124:16=765.4|180:1=1")
        << QStringList{"Capital vendu : 3650,00", "Intérêts : 765,40", "Montant net de la vente : 4415,40"} << 0.0
        << 0.0;

    // Index-linked: capital 4000, index 5000 at purchase, 80 % of the rise.
    const QByteArray indexé = "129:16=4000|145:8=20260301|161:8=20200301|177:9=5000|186:7=80|104:9=";
    // From 5000 to 4500 the index has lost 10 %, but the interest stops at 0 and the capital of
    // 4000 comes back whole. The days run from the purchase: 730 for two years.
    QTest::newRow("indexé: l'indice a baissé, le capital rendu")
        << ficheDe(6, indexé + "4500") << QByteArray("2022-03-01") << QByteArray("") << 0.0 << 0 << 0.0
        << QByteArray("2022-03-01") << QByteArray("62:16=4000|78:16=4000|119:5=730|124:16=0|166:8=20200301")
        << QStringList{"Intérêts reçus : 0", "?"} << 0.0 << 0.0;
    // (6000 - 5000) / 5000 = 20 %, of which 80 % is 16 %, and 16 % of 4000 is 640. The 100 typed
    // in field 1 does not enter into it.
    QTest::newRow("indexé: 80 % de la hausse de 20 %")
        << ficheDe(6, indexé + "6000") << QByteArray("2022-03-01") << QByteArray("100") << 0.0 << 0 << 0.0
        << QByteArray("2022-03-01") << QByteArray("124:16=640") << QStringList{"Intérêts reçus : 640,00", "?"}
        << 0.0 << 0.0;

    // A bond of 5000 at 7.3 % (1.00 a day), coupons every 6 months on the
    // 10th (March, September), cost 4900.
    const QByteArray obligation = "113:16=5000|129:16=4900|169:8=20300310|177:9=98|186:7=7.3|193:2=";
    // Held 850 days; 71 days since the coupon of 10 March: V = 5100 + 71,
    // G = 200. Half sold: gain 100 - 10 of fees; the yield from that gain
    // and the coupons of the half over 850 days (425), on a cost of 2450:
    // 515 * 365 / 850 / 2450 = 9.03 %.
    QTest::newRow("obligation: la moitié, coût, intérêts et gain partagés, frais déduits du gain")
        << ficheDe(10, obligation + "6|161:8=20200120") << QByteArray("2022-05-20") << QByteArray("102") << 10.0
        << 1 << 2500.0 << QByteArray("2022-05-20")
        << QByteArray("62:16=2500|78:16=2450|94:16=2575.5|110:9=102|119:5=850|124:16=35.5|150:16=90")
        << QStringList{"Montant net de la vente : 2575,50", "Coût d'achat : 2450,00", "Intérêts : 35,50",
                       "Gain en capital : 90,00", "Rendement depuis l'achat : 9,03 %"}
        << 2450.0 << 2500.0;
    // Bought 30 days before the sale, 71 days after the last coupon.
    QTest::newRow("obligation achetée après le dernier coupon")
        << ficheDe(10, obligation + "6|161:8=20220420") << QByteArray("2022-05-20") << QByteArray("102") << 0.0
        << 0 << 0.0 << QByteArray("2022-05-20")
        << QByteArray("62:16=5000|94:16=5171|119:5=30|124:16=30|150:16=200")
        << QStringList{"Montant net de la vente : 5171,00", "Coût d'achat : 4900,00", "Intérêts : 71,00",
                       "Gain en capital : 200,00", "?"}
        << 0.0 << 0.0;
    // The sale is brought back to 2030-03-10, which is also a coupon day, so nothing has accrued.
    // The price at maturity is 100 and replaces the 95 typed: 5000 - 4900 leaves a gain of 100.
    QTest::newRow("obligation à l'échéance: à 100, sans coupon couru")
        << ficheDe(10, obligation + "6|161:8=20200120") << QByteArray("2031-01-01") << QByteArray("95") << 0.0
        << 0 << 0.0 << QByteArray("2030-03-10") << QByteArray("94:16=5000|110:9=100|124:16=0|150:16=100")
        << QStringList{"Montant net de la vente : 5000,00", "Coût d'achat : 4900,00", "Intérêts : 0",
                       "Gain en capital : 100,00", "?"}
        << 0.0 << 0.0;
    // The same with 20 of fees: gain 80; held 3699 days, coupons 3699:
    // 3779 * 365 / 3699 / 4900 = 7.61 %.
    QTest::newRow("obligation à l'échéance avec frais: le rendement du gain net")
        << ficheDe(10, obligation + "6|161:8=20200120") << QByteArray("2031-01-01") << QByteArray("95") << 20.0
        << 0 << 0.0 << QByteArray("2030-03-10") << QByteArray("94:16=4980|119:5=3699|150:16=80")
        << QStringList{"Montant net de la vente : 4980,00", "Coût d'achat : 4900,00", "Intérêts : 0",
                       "Gain en capital : 80,00", "Rendement depuis l'achat : 7,61 %"}
        << 0.0 << 0.0;

    // A mortgage security of 5000 face, 4000 of capital left (field 2),
    // paid on the 15th of March, June, September and December.
    const QByteArray hypothécaire =
        "113:16=5000|129:16=3900|161:8=20200115|169:8=20351215|177:9=100|186:7=7.3|193:2=3";
    // From 15 March to 10 June there are 87 days at 1.00, the daily interest on the 5000 of face
    // value. The price applies to the 4000 of capital left, so the net is 4000 + 87 and the gain
    // 4000 - 3900.
    QTest::newRow("hypothécaire avant le paiement de juin: couru depuis le 15 mars")
        << ficheDe(14, hypothécaire) << QByteArray("2022-06-10") << QByteArray("100") << 4000.0 << 0 << 0.0
        << QByteArray("2022-06-10") << QByteArray("94:16=4087|124:16=87|150:16=100")
        << QStringList{"Montant net de la vente : 4087,00", "?", "Intérêts : 87,00", "Gain en capital : 100,00", "?"}
        << 0.0 << 0.0;
    // On a payment day the period starts again: the payment itself covers the interest up to that
    // day, and counting it here too would pay it twice.
    QTest::newRow("hypothécaire le jour du paiement: rien de couru")
        << ficheDe(14, hypothécaire) << QByteArray("2022-06-15") << QByteArray("100") << 4000.0 << 0 << 0.0
        << QByteArray("2022-06-15") << QByteArray("94:16=4000|124:16=0|150:16=100")
        << QStringList{"Montant net de la vente : 4000,00", "?", "Intérêts : 0", "Gain en capital : 100,00", "?"}
        << 0.0 << 0.0;
    // The last payment lies in the previous year. From 15 December to 20 January there are 36
    // days, so the search for it must be able to step back over 1 January.
    QTest::newRow("hypothécaire en janvier: depuis le 15 décembre")
        << ficheDe(14, hypothécaire) << QByteArray("2022-01-20") << QByteArray("100") << 4000.0 << 0 << 0.0
        << QByteArray("2022-01-20") << QByteArray("124:16=36")
        << QStringList{"Montant net de la vente : 4036,00", "?", "Intérêts : 36,00", "?", "?"} << 0.0 << 0.0;

    // A bill of 5000 at maturity bought 4800.
    QTest::newRow("bon du Trésor à l'échéance: sa valeur à l'échéance")
        << ficheDe(17, "113:16=5000|129:16=4800|161:8=20220101|169:8=20220701|177:9=96|186:7=4")
        << QByteArray("2022-08-01") << QByteArray("") << 0.0 << 0 << 0.0 << QByteArray("2022-07-01")
        << QByteArray("94:16=5000|110:9=100|119:5=181|124:16=200")
        << QStringList{"Montant net de la vente : 5000,00", "Coût d'achat : 4800,00", "Intérêts : 200,00",
                       "Gain en capital : 0", "?"}
        << 0.0 << 0.0;
    // A coupon bond: 4000 at 5 % for a year is 4200, 84 % of 5000.
    const QByteArray coupons = ficheDe(11, "113:16=5000|129:16=4000|161:8=20200101|169:8=20300101|177:9=80|186:7=5");
    // No price is typed, so it is deduced from the rate. The whole rise of 200 counts as interest
    // and the capital gain is 0, since the sale is made at the expected value.
    QTest::newRow("obligation à coupons: le prix implicite")
        << coupons << QByteArray("2021-01-01") << QByteArray("") << 0.0 << 0 << 0.0 << QByteArray("2021-01-01")
        << QByteArray("94:16=4200|110:9=84|124:16=200")
        << QStringList{"Montant net de la vente : 4200,00", "Coût d'achat : 4000,00", "Intérêts : 200,00",
                       "Gain en capital : 0", "?"}
        << 0.0 << 0.0;
    // The interest stays at the 200 earned by the rate; what the price brings beyond that, 5000 -
    // 4000 - 200 = 800, is a capital gain.
    QTest::newRow("obligation à coupons: un prix au-dessus de 100 ramené à 100")
        << coupons << QByteArray("2021-01-01") << QByteArray("120") << 0.0 << 0 << 0.0 << QByteArray("2021-01-01")
        << QByteArray("94:16=5000|110:9=100")
        << QStringList{"Montant net de la vente : 5000,00", "Coût d'achat : 4000,00", "Intérêts : 200,00",
                       "Gain en capital : 800,00", "?"}
        << 0.0 << 0.0;

    // With no value typed the stored 5000 is used, and 20 of fees leave 4980. Against a cost of
    // 6000 this is a loss of 1020, shown as a negative capital gain, not as negative interest.
    QTest::newRow("fonds protégé vendu à perte: sous le gain en capital")
        << ficheDe(21, "113:16=5000|129:16=6000|145:8=20300101|161:8=20200101") << QByteArray("2021-01-01")
        << QByteArray("") << 20.0 << 0 << 0.0 << QByteArray("2021-01-01") << QByteArray("78:16=6000|94:16=4980|119:5=365")
        << QStringList{"Montant net de la vente : 4980,00", "Coût d'achat : 6000,00", "Gain en capital : -1020,00",
                       "?"}
        << 0.0 << 0.0;
    // 2480 net plus 20 of fees is 2500, half of the 5000 held. Half of the cost is 2000 and the
    // profit is 480; the other halves, 2000 and 2500, stay in the placement.
    QTest::newRow("titre divers: un montant net des frais")
        << ficheDe(23, "113:16=5000|129:16=4000|161:8=20200101") << QByteArray("2021-01-01") << QByteArray("")
        << 20.0 << 2 << 2480.0 << QByteArray("2021-01-01") << QByteArray("78:16=2000|94:16=2480")
        << QStringList{"Montant net de la vente : 2480,00", "Coût d'achat : 2000,00", "Intérêts : 480,00", "?"}
        << 2000.0 << 2500.0;
  }
  void retrait() {
    QFETCH(QByteArray, fiche);
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, champ1);
    QFETCH(double, frais);
    QFETCH(int, objet);
    QFETCH(double, saisie);
    // The current date is fixed so that the results do not change with the day of the run. It lies
    // after the maturity of the back-dated certificate, as that row requires.
    fixerAujourdhui(QDate(2023, 3, 1));
    SaisieVente s;
    s.date = date;
    s.prix = ValeurSaisie(champ1);
    // An empty field and a typed 0 would both read as the number 0. The flag keeps them apart:
    // empty asks for the stored or deduced price.
    s.prixVide = champ1.isEmpty();
    s.frais = frais;
    s.objet = static_cast<ObjetVente>(objet);
    s.quantité = objet == 1 ? saisie : 0;
    s.montant = objet == 2 ? saisie : 0;
    // No tranches are passed, since these types are computed from the record alone.
    const RésultatVente r = CalculVente(fiche, comptes, {}, s);
    QFETCH(QByteArray, dateUtilisée);
    QFETCH(QByteArray, champs);
    QFETCH(QStringList, lignes);
    QFETCH(double, coûtRestant);
    QFETCH(double, quantitéRestante);
    QVERIFY(r.chiffres);
    QCOMPARE(r.date, dateUtilisée);
    // The corrected date must reach the record too, at position 140, and not just the result shown
    // to the user.
    QCOMPARE(Mid(r.fiche, 140, 10), dateUtilisée);
    // The type letter follows the account code in the placement, at position 2, and follows the
    // 30-character account name in the sale record, at position 31.
    QCOMPARE(Mid(r.fiche, 31, 1), Mid(fiche, 2, 1));
    for (const QByteArray &c : champs.split('|')) {
      const int deux = static_cast<int>(c.indexOf(':')), égal = static_cast<int>(c.indexOf('='));
      // Blanks around the field are trimmed, so the check covers the value and its position but
      // not its padding.
      const QByteArray lu = Trim(Mid(r.fiche, c.left(deux).toInt(), c.mid(deux + 1, égal - deux - 1).toInt()));
      QVERIFY2(lu == c.mid(égal + 1), qPrintable(c + " lu " + lu));
    }
    // Lines past the expected list must be empty, which catches a leftover line. Lines and record
    // can differ on purpose: the bond bought 30 days before its sale stores 30 of interest but
    // shows the 71 accrued since the coupon.
    for (int i = 0; i < 7; ++i) {
      const QString attendu = i < lignes.size() ? lignes[i] : QString();
      if (attendu != QLatin1String("?")) QCOMPARE(r.lignes[static_cast<std::size_t>(i)], attendu);
    }
    // What remains is compared within a tolerance, as it is a difference of products, and 0 is the
    // expected value after a full sale.
    QVERIFY2(qAbs(r.coûtRestant - coûtRestant) < 1e-6, qPrintable(QString::number(r.coûtRestant, 'g', 17)));
    QVERIFY2(qAbs(r.quantitéRestante - quantitéRestante) < 1e-6,
             qPrintable(QString::number(r.quantitéRestante, 'g', 17)));
  }

  // Captions and corrected fields of each family.
  void libelles() {
    SaisieVente s;
    // This date is past the certificate's maturity, so the third caption shows the maturity and
    // the whole capital is proposed in field 1.
    s.date = "2026-01-01";
    s.prixVide = true;
    RésultatVente r = CalculVente(ficheDe(4, "129:16=5000|161:8=20200115|169:8=20250115|193:2=3"), comptes, {}, s);
    QCOMPARE(r.libellé2, QString::fromUtf8("Capital : 5000,00"));
    QCOMPARE(r.libellé3, QString::fromUtf8("Date d'échéance : 2025-01-15"));
    QCOMPARE(r.champ1, QByteArray("5000,00"));
    // The second date falls inside the life of the next two records, so that they are valued as
    // running and not as matured.
    s.date = "2021-01-01";
    r = CalculVente(ficheDe(17, "113:16=5000|129:16=4800|161:8=20200101|169:8=20300101|104:9=97.5"), comptes, {}, s);
    QCOMPARE(r.libellé2, QString::fromUtf8("Quantité : 5000"));
    // The opening price is the stored 97.5 written with four decimals and the decimal comma, ready
    // to be edited in the field.
    QCOMPARE(r.prixOuverture, QByteArray("97,5000"));
    // The record has no rate, so no interest is added and the present value equals the cost of
    // 4800.
    QCOMPARE(r.libellé3, QString::fromUtf8("Valeur actuelle : 4800,00"));
    r = CalculVente(ficheDe(10, "113:16=5000|129:16=4800|161:8=20200101|169:8=20300101|186:7=5|193:2=6|104:9=101"),
                    comptes, {}, s);
    QCOMPARE(r.libellé2, QString::fromUtf8("Obligations : 5000"));
    QCOMPARE(r.prixOuverture, QByteArray("101,0000"));
  }

  // Nothing to sell: a capital or face of 0, or a bond without a usable
  // frequency.
  void sansChiffres_data() {
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<bool>("fréquence");
    // Two different reasons leave a sale without figures. The flag fréquence tells them apart,
    // because a wrong frequency can be corrected by the user and has its own message.
    QTest::newRow("certificat sans capital") << ficheDe(4, "161:8=20200115|169:8=20250115|193:2=3") << false;
    QTest::newRow("bon sans valeur") << ficheDe(17, "129:16=100|161:8=20200101|169:8=20300101") << false;
    QTest::newRow("obligation sans fréquence")
        << ficheDe(10, "113:16=5000|129:16=4900|161:8=20200101|169:8=20300101|186:7=5|193:2=0") << true;
    // A frequency must be from 1 to 12 months; 13 is the first value above the range and the 0 of
    // the row before is just below it.
    QTest::newRow("hypothécaire à fréquence 13")
        << ficheDe(14, "113:16=5000|129:16=4900|161:8=20200101|169:8=20300101|186:7=5|193:2=13") << true;
  }
  void sansChiffres() {
    QFETCH(QByteArray, fiche);
    QFETCH(bool, fréquence);
    SaisieVente s;
    s.date = "2021-06-01";
    s.prix = 100;
    const RésultatVente r = CalculVente(fiche, comptes, {}, s);
    QVERIFY(!r.chiffres);
    QCOMPARE(r.fréquenceInvalide, fréquence);
    for (const QString &l : r.lignes) QVERIFY(l.isEmpty());
    // The date and the key may be present, but no quantity, cost or amount may be written between
    // positions 62 and 139.
    QCOMPARE(Trim(Mid(r.fiche, 62, 78)), QByteArray());
  }

  // The commit in memory: what joins the year line, what stays of the
  // record and its interest days.
  void appliquer_data() {
    // ligneAnnée lists the records expected in the line of the sale's year, as contenu() writes
    // them. An empty face means that the field is not compared, whereas an empty cost means that
    // the field must be blank.
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("champ1");
    QTest::addColumn<double>("frais");
    QTest::addColumn<int>("objet");
    QTest::addColumn<double>("saisie");
    QTest::addColumn<QByteArrayList>("lignes");
    QTest::addColumn<QStringList>("ligneAnnée");  // the sale year's line after
    QTest::addColumn<QByteArray>("coût");
    QTest::addColumn<QByteArray>("face");
    QTest::addColumn<QByteArray>("dernier");
    QTest::addColumn<QByteArray>("prochain");

    const QByteArray obligation =
        "113:16=5000|129:16=4900|161:8=20200120|169:8=20300310|177:9=98|186:7=7.3|193:2=6";
    // The result's single record becomes two in the year line: the sale, whose amount is blanked,
    // and the interest of 35.50 for 71 days. Keeping the interest in both would count it twice. No
    // line has the year 2022, so a free one is started.
    QTest::newRow("obligation avec intérêts: la vente et l'intérêt")
        << ficheDe(10, obligation) << QByteArray("2022-05-20") << QByteArray("102") << 10.0 << 1 << 2500.0
        << QByteArrayList{"2021"} << QStringList{"2022-05-20:2575.5:", "2022-05-20:i71:35.5"} << QByteArray("2450")
        << QByteArray("2500") << QByteArray() << QByteArray();
    // Nothing has accrued on the coupon day, so no interest record is added. After a full sale the
    // cost is left blank while the face value is written as 0.
    QTest::newRow("obligation le jour du coupon: la vente seule, la face à 0 écrite")
        << ficheDe(10, obligation) << QByteArray("2022-03-10") << QByteArray("100") << 0.0 << 0 << 0.0
        << QByteArrayList{} << QStringList{"2022-03-10:5000:"} << QByteArray() << QByteArray("0") << QByteArray()
        << QByteArray();

    // Quarterly on the 15th from January; interest booked ahead to 2022-10-15.
    const QByteArray certificat = "129:16=5000|161:8=20200115|169:8=20250115|177:1=0|186:7=3.65|193:2=3|287:7=";
    const QByteArray réglé = "20200115";
    // The interest was booked in advance for the whole capital. Bookings after the withdrawal no
    // longer hold and have to be removed, while those up to it were really paid.
    const QByteArrayList réservé{"2022" + intérêtBooké(4, "2022-04-15", réglé) + intérêtBooké(4, "2022-07-15", réglé) +
                                 intérêtBooké(4, "2022-10-15", réglé)};
    // April stays, July and October go, and the 40 days on the 2000 withdrawn are added. The next
    // payment becomes 2022-07-15, so the interest on the remaining 3000 can be booked again. A
    // certificate adds no sale record.
    QTest::newRow("certificat avec intérêts: capital restant, intérêts ultérieurs retirés")
        << ficheDe(4, certificat + QByteArray::number(NuméroJour(2022, 10, 15))) << QByteArray("2022-05-25")
        << QByteArray("2000") << 0.0 << 0 << 0.0 << réservé
        << QStringList{"2022-04-15:i91:45.5", "2022-05-25:i40:8"} << QByteArray("3000") << QByteArray()
        << QByteArray() << QByteArray::number(NuméroJour(2022, 7, 15));
    // On a payment day: that day's payment stays, the next is the following.
    QTest::newRow("retrait partiel un jour de paiement: rien en double")
        << ficheDe(4, certificat + QByteArray::number(NuméroJour(2022, 10, 15))) << QByteArray("2022-04-15")
        << QByteArray("2000") << 0.0 << 0 << 0.0 << réservé << QStringList{"2022-04-15:i91:45.5"}
        << QByteArray("3000") << QByteArray() << QByteArray() << QByteArray::number(NuméroJour(2022, 7, 15));
    // Both bookings have the same date; the one in capitals goes because the account is compared
    // without regard to case. The other stays because its settlement date, 20190101, belongs to
    // another certificate.
    QTest::newRow("compte écrit dans une autre casse: intérêts ultérieurs retirés quand même")
        << ficheDe(4, certificat + QByteArray::number(NuméroJour(2022, 10, 15))) << QByteArray("2022-04-15")
        << QByteArray("") << 0.0 << 0 << 0.0
        << QByteArrayList{"2022" + intérêtBooké(4, "2022-07-15", réglé, "COURTIER NORD") +
                          intérêtBooké(4, "2022-07-15", "20190101")}
        << QStringList{"2022-07-15:i91:45.5"} << QByteArray() << QByteArray() << QByteArray()
        << QByteArray::number(NuméroJour(2022, 7, 15));
    // Matured: the back-dated withdrawal gets its interest and the booking
    // at maturity goes.
    QTest::newRow("certificat échu retiré à une date antérieure")
        << ficheDe(4, "129:16=5000|161:8=20200115|169:8=20220115|177:1=0|186:7=3.65|193:2=3|287:7=" +
                          QByteArray::number(NuméroJour(2022, 1, 15)))
        << QByteArray("2021-11-25") << QByteArray("") << 0.0 << 0 << 0.0
        << QByteArrayList{"2021" + intérêtBooké(4, "2021-10-15", réglé), "2022" + intérêtBooké(4, "2022-01-15", réglé)}
        << QStringList{"2021-10-15:i91:45.5", "2021-11-25:i41:20.5"} << QByteArray() << QByteArray() << QByteArray()
        << QByteArray::number(NuméroJour(2022, 1, 15));

    // The payments have been entered up to 2023-03-15, beyond the sale. The two rows check that
    // the next payment is set back to the first one after the sale.
    const QByteArray hypothécaire = "113:16=5000|129:16=3900|161:8=20200115|169:8=20351215|177:9=100|186:7=7.3|193:2=3|287:7=" +
                                    QByteArray::number(NuméroJour(2023, 3, 15));
    // The payment of 15 June still lies ahead of the sale of 10 June, so it becomes the next one.
    // The sale and the 87 of accrued interest are recorded separately.
    QTest::newRow("hypothécaire avant son paiement de clôture: le prochain est le 15 juin")
        << ficheDe(14, hypothécaire) << QByteArray("2022-06-10") << QByteArray("100") << 4000.0 << 0 << 0.0
        << QByteArrayList{} << QStringList{"2022-06-10:4087:", "2022-06-10:i87:87"} << QByteArray()
        << QByteArray("0") << QByteArray() << QByteArray::number(NuméroJour(2022, 6, 15));
    // Half the face value is sold: half of the 4000 of capital left gives 2000, and half of the
    // cost, 1950, stays. The payment of that day is due already, so the next one moves on to 15
    // September.
    QTest::newRow("hypothécaire le jour de son paiement: le prochain est le 15 septembre")
        << ficheDe(14, hypothécaire) << QByteArray("2022-06-15") << QByteArray("100") << 4000.0 << 1 << 2500.0
        << QByteArrayList{} << QStringList{"2022-06-15:2000:"} << QByteArray("1950") << QByteArray("2500")
        << QByteArray() << QByteArray::number(NuméroJour(2022, 9, 15));
    // A year without a line: a free line starts with it.
    QTest::newRow("fonds protégé dans une année sans ligne")
        << ficheDe(21, "113:16=5000|129:16=6000|145:8=20300101|161:8=20200101") << QByteArray("2021-01-01")
        << QByteArray("") << 20.0 << 0 << 0.0 << QByteArrayList{"2020", "2022"} << QStringList{"2021-01-01:4980:"}
        << QByteArray() << QByteArray("0") << QByteArray() << QByteArray();
  }
  void appliquer() {
    QFETCH(QByteArray, fiche);
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, champ1);
    QFETCH(double, frais);
    QFETCH(int, objet);
    QFETCH(double, saisie);
    QFETCH(QByteArrayList, lignes);
    SaisieVente s;
    s.date = date;
    s.prix = ValeurSaisie(champ1);
    s.prixVide = champ1.isEmpty();
    s.frais = frais;
    s.objet = static_cast<ObjetVente>(objet);
    s.quantité = objet == 1 ? saisie : 0;
    const RésultatVente r = CalculVente(fiche, comptes, {}, s);
    std::array<QByteArray, 26> l;
    // The lines given take the first places and the rest stay empty, which leaves room for a year
    // without a line of its own.
    for (int i = 0; i < lignes.size(); ++i) l[static_cast<std::size_t>(i)] = lignes[i];
    QString message;
    QByteArray placement = fiche;
    // The placement and the lines are changed in place, so the test works on a copy of the record
    // and keeps the original for the comparisons below.
    QVERIFY(AppliquerVente(placement, l, r, message));
    QCOMPARE(message, QString());
    QFETCH(QStringList, ligneAnnée);
    QStringList trouvée;
    for (const QByteArray &x : l)
      if (x.left(4) == date.left(4)) trouvée = contenu(x);
    QCOMPARE(trouvée, ligneAnnée);
    QFETCH(QByteArray, coût);
    QFETCH(QByteArray, face);
    QFETCH(QByteArray, dernier);
    QFETCH(QByteArray, prochain);
    QCOMPARE(Trim(Champ(placement, Champs::Coût)), coût);
    if (!face.isEmpty()) QCOMPARE(Trim(Champ(placement, Champs::Quantité)), face);
    // The last and next interest days are compared just for records that had a last booking to
    // begin with; the others have no bookings to set back.
    if (!ChampVide(fiche, Champs::DernièreInscription)) {
      QCOMPARE(Trim(Champ(placement, Champs::DernièreInscription)), dernier);
      QCOMPARE(Trim(Champ(placement, Champs::ProchainIntérêt)), prochain);
    }
    // Nothing but the record's values and interest days moved.
    QCOMPARE(Mid(placement, 1, 112), Mid(fiche, 1, 112));
    // The area from 301 on holds the yearly rates of certificates, which a sale must not disturb.
    QCOMPARE(Mid(placement, 301, 185), Mid(fiche, 301, 185));
  }

  // Refused sales change neither the record nor the lines.
  void appliquerRefus_data() {
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<bool>("pleines");
    QTest::addColumn<QString>("message");
    // The settlement in 1975 puts the purchase before the 1980 sale, so the refusal can come from
    // the 1981 limit alone.
    const QByteArray fonds = ficheDe(21, "113:16=5000|129:16=6000|145:8=20300101|161:8=19750101");
    QTest::newRow("avant 1981") << fonds << QByteArray("1980-06-01") << false
                                << QString::fromUtf8("La date de la vente doit être en 1981 ou après.");
    QTest::newRow("plus de ligne libre")
        << fonds << QByteArray("2021-06-01") << true
        << QString::fromUtf8("Le fichier des revenus n'a plus de place pour l'année 2021 : la vente n'est pas enregistrée.");
    // The computation itself fails here, without figures, and the commit must refuse such a result
    // with a message that tells the user where to correct the frequency.
    QTest::newRow("obligation sans fréquence")
        << ficheDe(10, "113:16=5000|129:16=4900|161:8=20200101|169:8=20300101|186:7=5|193:2=0")
        << QByteArray("2021-06-01") << false
        << QString::fromUtf8("La fréquence des paiements de ce placement doit être entre 1 et 12 mois : "
                             "la corriger dans l'écran des achats avant de le vendre.");
  }
  void appliquerRefus() {
    QFETCH(QByteArray, fiche);
    QFETCH(QByteArray, date);
    QFETCH(bool, pleines);
    QFETCH(QString, message);
    SaisieVente s;
    s.date = date;
    s.prixVide = true;
    const RésultatVente r = CalculVente(fiche, comptes, {}, s);
    std::array<QByteArray, 26> l;
    if (pleines)
      for (int i = 0; i < 26; ++i) l[static_cast<std::size_t>(i)] = QByteArray::number(1990 + i);
    // Both the placement and the lines are compared with their state before the call: a refusal
    // must come before the first change, or a sale would be half recorded.
    const std::array<QByteArray, 26> avant = l;
    QByteArray placement = fiche;
    QString reçu;
    QVERIFY(!AppliquerVente(placement, l, r, reçu));
    QCOMPARE(reçu, message);
    QCOMPARE(placement, fiche);
    QVERIFY(l == avant);
  }

  void montantMonetaireSansChoix() {
    const QByteArray f = titre(2, monétaire());
    TextesVente t;
    // The holding of 1000 units at 1.5 is worth 1500, so an amount of 100 without fees is well
    // within it and the check reaches the step that follows.
    t[1] = "1,5";
    t[2] = "0";
    t[4] = "100";
    const IssueChampVente r = VérifierChampVente(f, 4, t, LireTranchesVente(f));
    // The flag asks for the tranche prices to be set to 0, as the money market offers no choice
    // between them; the next step is then the date instead of the tranches.
    QVERIFY(r.prixTranchesÀZéro);
    QCOMPARE(r.suite, SuiteVente::Date);
    QVERIFY(!VérifierChampVente(titre(0, troisPrix()), 4, t, {}).prixTranchesÀZéro);
  }
};

// This main creates a QCoreApplication without a graphical interface, so the tests run without a
// display. The .moc include after it is needed because a Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestVente)
#include "tst_vente.moc"
