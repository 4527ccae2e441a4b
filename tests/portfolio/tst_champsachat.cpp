/*
 * Drives the purchase-entry routines with a fixed-width record and an array of field texts, then
 * checks both sides plus the returned outcome. Storing moves a typed text into the record with a
 * decimal point and writes it back to the screen text with the user's separators; filling goes the
 * other way. The remaining tests cover the price derived from cost and value, the key filter, and
 * the two completeness checks, one reading texts and the other the record. Settings and the
 * current date are shared global state, so they are reset before a test body runs, and tests that
 * change them rely on that reset.
 */
#include <QTest>

#include "core/calcul.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/champsachat.h"
#include "portfolio/placement.h"
#include "support/support.h"

namespace {


// A fresh record holding just a key for the given type. The 161 here is a character code and has
// nothing to do with the record position 161 used in the tables.
QByteArray nouvelle(int type) { return NouvelleFiche(FaireClé(char(161), CodeType(type), "Titre")); }

// "2=2008-03-05|3=1000" into field texts.
TextesChamps textes(const QByteArray &préalable) {
  // Fields that are not named keep their default text. An empty input still yields one empty piece
  // from split, which has no equals sign and is skipped, so it gives an array with nothing filled
  // in.
  TextesChamps t;
  for (const QByteArray &paire : préalable.split('|')) {
    const int égal = paire.indexOf('=');
    // The cut is made at the first equals sign, so a value may contain another one but not a
    // vertical bar. The number before it is used directly as an index and must be a valid field
    // number.
    if (égal > 0) t[paire.left(égal).toInt()] = paire.mid(égal + 1);
  }
  return t;
}

// Joining lets a single comparison check the number, order and exact wording of the messages. No
// message gives an empty string, which compares equal to the QString() in the tables.
QString messages(const IssueChamp &r) { return r.messages.join(QStringLiteral("|")); }

}  // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs the body once per
// row. Column names and types must match the QFETCH lines exactly, or the fetch fails at run time.
class TestChampsAchat : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this before a test body, data rows included, so the separators changed by filtre
  // and autresSeparateurs cannot leak into the next row.
  void init() {
    réinitialiserPourTests();
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    // These two must agree with the characters set above: -1 goes with a decimal comma and 0 with
    // a decimal point, while for thousands 0 goes with the blank and 1 with the comma.
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
    // Sixteen days to the end of December plus nine in January make the 25 days quoted in the
    // messages. Without a pinned date the limit rows and the default dates would change from day
    // to day.
    fixerAujourdhui(QDate(2026, 12, 15));  // the limit is 2027-01-09
  }

  // ---- Storing one field ----------------------------------------------------

  void stockage_data() {
    // The type decides what a field number means and where it is stored, so position and width are
    // spelled out per row. A refused entry is expected to leave the record area blank while the
    // screen keeps what was entered.
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("préalable");  // other fields shown
    QTest::addColumn<int>("champ");
    QTest::addColumn<QByteArray>("tapé");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<QByteArray>("stocké");  // trimmed
    QTest::addColumn<QByteArray>("affiché");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("erreur");

    // Messages are compared character for character, final punctuation included, so the rows that
    // spell out their own text are not interchangeable with these three.
    const QString règlement =
        QString::fromUtf8("Le moment du règlement ne peut pas se situer plus de 25 jours après la date d'aujourd'hui.");
    const QString échéance = QString::fromUtf8("La date de l'échéance doit se situer après celle du règlement.");
    const QString trop = QString::fromUtf8("Ce nombre est trop grand pour ce champ.");
    // Dates
    QTest::newRow("règlement à la limite") << 4 << QByteArray() << 2 << QByteArray("2027-01-09") << 161 << 8
                                           << QByteArray("20270109") << QByteArray("2027-01-09") << QString() << false;
    // One day past the limit is enough for a refusal: nothing is stored, and the typed date stays
    // visible so that it can be corrected.
    QTest::newRow("règlement un jour après") << 4 << QByteArray() << 2 << QByteArray("2027-01-10") << 161 << 8
                                             << QByteArray() << QByteArray("2027-01-10") << règlement << true;
    QTest::newRow("règlement d'une obligation après") << 10 << QByteArray() << 2 << QByteArray("2027-01-10") << 161
                                                      << 8 << QByteArray() << QByteArray("2027-01-10") << règlement
                                                      << true;
    // The screen text is rewritten as well as the record: 2008-3-5 gains its zeros in both, as
    // 2008-03-05 and 20080305.
    QTest::newRow("date normalisée") << 5 << QByteArray() << 2 << QByteArray("2008-3-5") << 161 << 8
                                     << QByteArray("20080305") << QByteArray("2008-03-05") << QString() << false;
    // Month 13 cannot be read as a date. This is an error without a message, unlike a readable
    // date that breaks a rule.
    QTest::newRow("date illisible") << 6 << QByteArray() << 2 << QByteArray("2008-13-01") << 161 << 8 << QByteArray()
                                    << QByteArray("2008-13-01") << QString() << true;
    // The due date must be strictly later, so equality is refused; the next row shows that one day
    // more is accepted.
    QTest::newRow("échéance égale au règlement") << 4 << QByteArray("2=2008-03-05") << 4 << QByteArray("2008-03-05")
                                                 << 169 << 8 << QByteArray() << QByteArray("2008-03-05") << échéance
                                                 << true;
    QTest::newRow("échéance le lendemain") << 4 << QByteArray("2=2008-03-05") << 4 << QByteArray("2008-03-06") << 169
                                           << 8 << QByteArray("20080306") << QByteArray("2008-03-06") << QString()
                                           << false;
    // With no settlement date to compare against, the order check does not apply, and even a date
    // far in the past is stored.
    QTest::newRow("échéance sans règlement") << 4 << QByteArray() << 4 << QByteArray("2001-01-01") << 169 << 8
                                             << QByteArray("20010101") << QByteArray("2001-01-01") << QString()
                                             << false;
    // Type 6 keeps its due date at 145, because 169 holds its update date, as the two update rows
    // below show. Type 4 uses the same field number 4 but stores it at 169.
    QTest::newRow("échéance d'un certificat boursier") << 6 << QByteArray("2=2008-03-05") << 4
                                                       << QByteArray("2012-03-05") << 145 << 8
                                                       << QByteArray("20120305") << QByteArray("2012-03-05")
                                                       << QString() << false;
    QTest::newRow("échéance d'une obligation avant") << 11 << QByteArray("2=2008-03-05") << 5
                                                     << QByteArray("2008-01-01") << 169 << 8 << QByteArray()
                                                     << QByteArray("2008-01-01") << échéance << true;
    // Unlike a due date, an update on the settlement day itself is accepted; the day before is
    // refused.
    QTest::newRow("mise à jour boursière le jour du règlement")
        << 6 << QByteArray("2=2008-03-05") << 7 << QByteArray("2008-03-05") << 169 << 8 << QByteArray("20080305")
        << QByteArray("2008-03-05") << QString() << false;
    QTest::newRow("mise à jour boursière avant")
        << 6 << QByteArray("2=2008-03-05") << 7 << QByteArray("2008-03-04") << 169 << 8 << QByteArray()
        << QByteArray("2008-03-04")
        << QString::fromUtf8("La date de mise à jour doit se situer après celle du règlement.") << true;
    // A missing due date makes the update date fail here, whereas a missing settlement date lets a
    // due date through in the row for type 4. The next row fills field 4 and the same update is
    // accepted.
    QTest::newRow("fonds protégé sans échéance")
        << 21 << QByteArray("2=2008-03-05") << 5 << QByteArray("2009-01-01") << 169 << 8 << QByteArray()
        << QByteArray("2009-01-01")
        << QString::fromUtf8("La mise à jour ne peut pas se situer après la date de l'échéance") << true;
    QTest::newRow("fonds protégé, mise à jour permise")
        << 21 << QByteArray("2=2008-03-05|4=2012-01-01") << 5 << QByteArray("2009-01-01") << 169 << 8
        << QByteArray("20090101") << QByteArray("2009-01-01") << QString() << false;
    // The checks do not stop at the first failure. January 12 is past the January 9 limit, before
    // the January 15 purchase, and has no due date to stay under, which gives three messages in
    // this order.
    QTest::newRow("fonds protégé, trois refus")
        << 21 << QByteArray("2=2027-01-15") << 5 << QByteArray("2027-01-12") << 169 << 8 << QByteArray()
        << QByteArray("2027-01-12")
        << QString::fromUtf8("La mise à jour ne peut pas se situer plus de 25 jours après la date d'aujourd'hui.|"
                             "La mise à jour ne peut pas se situer avant la date d'achat.|"
                             "La mise à jour ne peut pas se situer après la date de l'échéance")
        << true;
    QTest::newRow("titre divers, mise à jour avant l'achat")
        << 23 << QByteArray("2=2008-03-05") << 4 << QByteArray("2008-01-01") << 169 << 8 << QByteArray()
        << QByteArray("2008-01-01") << QString::fromUtf8("La mise à jour ne peut pas se situer avant la date d'achat.")
        << true;
    // For type 24, field 2 is stored at 169 rather than 161, and its limit message has its own
    // wording.
    QTest::newRow("encaisse après la limite")
        << 24 << QByteArray() << 2 << QByteArray("2027-01-10") << 169 << 8 << QByteArray() << QByteArray("2027-01-10")
        << QString::fromUtf8("La mise à jour ne peut pas se situer plus de 25 jours après la date d'aujourd'hui")
        << true;
    // Frequencies
    QTest::newRow("fréquence 5 d'un certificat") << 4 << QByteArray() << 6 << QByteArray("5") << 193 << 2
                                                 << QByteArray("12") << QByteArray("12") << QString() << false;
    QTest::newRow("fréquence 4 gardée") << 4 << QByteArray() << 6 << QByteArray("4") << 193 << 2 << QByteArray("4")
                                        << QByteArray("4") << QString() << false;
    QTest::newRow("fréquence 0 à taux variable") << 5 << QByteArray() << 5 << QByteArray("0") << 193 << 2
                                                 << QByteArray("12") << QByteArray("12") << QString() << false;
    QTest::newRow("fréquence 24") << 4 << QByteArray() << 6 << QByteArray("24") << 193 << 2 << QByteArray("12")
                                  << QByteArray("12") << QString() << false;
    QTest::newRow("fréquence 5 d'une obligation") << 10 << QByteArray() << 8 << QByteArray("5") << 193 << 2
                                                  << QByteArray("6") << QByteArray("6") << QString() << false;
    QTest::newRow("fréquence 5 d'un titre hypothécaire") << 14 << QByteArray() << 8 << QByteArray("5") << 193 << 2
                                                         << QByteArray("1") << QByteArray("1") << QString() << false;
    // Amounts, prices and rates
    QTest::newRow("coût") << 4 << QByteArray() << 3 << QByteArray("1234,5") << 129 << 16 << QByteArray("1234.50")
                          << QByteArray("1234,50") << QString() << false;
    QTest::newRow("taux") << 4 << QByteArray() << 5 << QByteArray("3,5") << 186 << 7 << QByteArray("3.500")
                          << QByteArray("3,500") << QString() << false;
    // Extra decimals are cut, not rounded: 234,56789 keeps four of them and ends in 5678 rather
    // than 5679.
    QTest::newRow("indice à l'achat") << 6 << QByteArray() << 5 << QByteArray("234,56789") << 177 << 9
                                      << QByteArray("234.5678") << QByteArray("234,5678") << QString() << false;
    // The minus sign survives for type 24, in line with the key filter, which lets it be typed in
    // this field.
    QTest::newRow("encaisse négative") << 24 << QByteArray() << 3 << QByteArray("-12,5") << 129 << 16
                                       << QByteArray("-12.50") << QByteArray("-12,50") << QString() << false;
    // An empty coupon rate is turned into an explicit zero with two decimals, although a typed
    // rate gets three.
    QTest::newRow("coupon sans taux") << 11 << QByteArray() << 7 << QByteArray() << 186 << 7 << QByteArray("0.00")
                                      << QByteArray("0,00") << QString() << false;
    QTest::newRow("valeur à jour nulle") << 23 << QByteArray() << 5 << QByteArray("0") << 113 << 16
                                         << QByteArray("0.00") << QByteArray("0,00") << QString() << false;
    // The entry is compared with the cost text in field 3, whose thousands blank must be
    // understood. The value is refused, yet the screen still shows it formatted, as 950,00.
    QTest::newRow("valeur à l'échéance sous le coût")
        << 11 << QByteArray("3=1 000,00") << 6 << QByteArray("950") << 113 << 16 << QByteArray()
        << QByteArray("950,00")
        << QString::fromUtf8("Pour les obligations à coupons et des bons du trésor, la valeur à l'échéance doit être "
                             "plus grande que son coût à l'achat.")
        << true;
    // Equality with the cost is accepted, so just a value strictly below it is refused.
    QTest::newRow("valeur à l'échéance égale au coût") << 17 << QByteArray("3=1 000,00") << 6 << QByteArray("1000")
                                                       << 113 << 16 << QByteArray("1000.00")
                                                       << QByteArray("1000,00") << QString() << false;
    // Never cut into another number
    QTest::newRow("cours trop long sans décimales") << 10 << QByteArray() << 9 << QByteArray("12345,678") << 104 << 9
                                                    << QByteArray("12 346") << QByteArray("12 346") << QString()
                                                    << false;
    // Nine bare digits would fit in 9 places, but the grouped form, 123 456 789, takes 11. No
    // decimals are left to drop, so the entry is refused.
    QTest::newRow("cours trop long refusé") << 10 << QByteArray() << 9 << QByteArray("123456789") << 104 << 9
                                            << QByteArray() << QByteArray("123456789") << trop << true;
    QTest::newRow("montant que l'affichage couperait") << 4 << QByteArray() << 3 << QByteArray("1234567890123456")
                                                       << 129 << 16 << QByteArray() << QByteArray("1234567890123456")
                                                       << trop << true;
    // Grouped with two decimals, this amount takes 17 characters for 16 places. Without them it
    // takes 14, and ,75 rounds the last digit up to 013.
    QTest::newRow("montant sans ses décimales") << 4 << QByteArray() << 3 << QByteArray("123456789012,75") << 129
                                                << 16 << QByteArray("123456 789 013") << QByteArray("123456 789 013")
                                                << QString() << false;
    // 1234.567 is 8 characters for 7 places, so it is rounded to 1235. Four-digit numbers carry no
    // thousands blank in these tables, while 12 346 does.
    QTest::newRow("taux trop long sans décimales") << 4 << QByteArray() << 5 << QByteArray("1234,567") << 186 << 7
                                                   << QByteArray("1235") << QByteArray("1235") << QString() << false;
    // Texts
    QTest::newRow("symbole d'une obligation") << 10 << QByteArray() << 0 << QByteArray("XS123") << 93 << 11
                                              << QByteArray("XS123") << QByteArray("XS123") << QString() << false;
    // A long text is cut in the record alone: the screen keeps its 70 characters, and there is
    // neither an error nor a message.
    QTest::newRow("informations coupées à 60") << 24 << QByteArray() << 1 << QByteArray(70, 'x') << 33 << 60
                                               << QByteArray(60, 'x') << QByteArray(70, 'x') << QString() << false;
  }
  void stockage() {
    QFETCH(int, type);
    QFETCH(QByteArray, préalable);
    QFETCH(int, champ);
    QFETCH(QByteArray, tapé);
    QFETCH(int, position);
    QFETCH(int, largeur);
    QFETCH(QByteArray, stocké);
    QFETCH(QByteArray, affiché);
    QFETCH(QString, message);
    QFETCH(bool, erreur);
    QByteArray f = nouvelle(type);
    TextesChamps t = textes(préalable);
    // Set after the other fields so that the typed text wins if the row also names this field.
    t[champ] = tapé;
    const IssueChamp r = EntrerChampAchat(f, type, t, champ, true, ContexteDuJour());
    QCOMPARE(Trim(Mid(f, position, largeur)), stocké);
    // Storing must overwrite in place. A record that grew or shrank would shift the fields that
    // follow, even if the one just checked looked right.
    QCOMPARE(f.size(), qsizetype(LongueurFiche));
    QCOMPARE(t[champ], affiché);
    QCOMPARE(messages(r), message);
    QCOMPARE(r.erreur, erreur);
  }

  // For types 4 and 14 the caller's flag decides whether a refused date is reported; types 23 and
  // 24 report it whatever the flag says.
  void dateRefuseeSelonLeMode_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("bulle");
    QTest::addColumn<bool>("erreur");
    QTest::newRow("certificat, bulle") << 4 << true << true;
    QTest::newRow("certificat, silencieux") << 4 << false << false;
    QTest::newRow("obligation, silencieux") << 14 << false << false;
    QTest::newRow("fonds, toujours la bulle") << 23 << false << true;
    QTest::newRow("encaisse, toujours la bulle") << 24 << false << true;
  }
  void dateRefuseeSelonLeMode() {
    QFETCH(int, type);
    QFETCH(bool, bulle);
    QFETCH(bool, erreur);
    QByteArray f = nouvelle(type);
    MidSet(f, 161, 8, "20080305");
    // The whole record is compared afterwards, so a write at another position would show too. An
    // empty entry must not wipe the date already stored.
    const QByteArray avant = f;
    TextesChamps t;
    t[2] = "";
    const IssueChamp r = EntrerChampAchat(f, type, t, 2, bulle, ContexteDuJour());
    QCOMPARE(f, avant);
    QCOMPARE(r.erreur, erreur);
    // The error and the bubble go together here, and the message list stays empty in both modes.
    QCOMPARE(r.bulle, erreur);
    QVERIFY(r.messages.isEmpty());
  }

  // Validating field 2 or 5 of type 6 also fills the text of its counterpart, field 7 or 8, when
  // that one is empty. The copy takes the normalised text, not the typed one.
  void copiesDuBoursier() {
    QByteArray f = nouvelle(6);
    TextesChamps t;
    t[2] = "2008-3-5";
    EntrerChampBoursier(f, t, 2, true, ContexteDuJour());
    QCOMPARE(t[7], QByteArray("2008-03-05"));
    QVERIFY(ChampVide(f, Champs::Échéance));  // stored when its own field is validated
    t[5] = "1500";
    EntrerChampBoursier(f, t, 5, true, ContexteDuJour());
    QCOMPARE(t[8], QByteArray("1500,0000"));
    // A counterpart that is already filled is left exactly as it is: 1600 is neither replaced by
    // 1500,0000 nor reformatted.
    t[8] = "1600";
    EntrerChampBoursier(f, t, 5, true, ContexteDuJour());
    QCOMPARE(t[8], QByteArray("1600"));
  }

  // The last row differs from the second in having a cost. A value of 900,00 below it takes over
  // the cost text, whereas without a cost 900 is left alone.
  void coursPlafonne_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("champ");
    QTest::addColumn<QByteArray>("coût");
    QTest::addColumn<QByteArray>("valeur");
    QTest::addColumn<QByteArray>("valeurAprès");
    QTest::newRow("bon du trésor, cours à l'achat") << 17 << 4 << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("coupons, cours actuel") << 11 << 8 << QByteArray() << QByteArray("900") << QByteArray("900");
    QTest::newRow("valeur sous le coût reprend le coût")
        << 11 << 4 << QByteArray("1 000,00") << QByteArray("900,00") << QByteArray("1 000,00");
  }
  void coursPlafonne() {
    QFETCH(int, type);
    QFETCH(int, champ);
    QFETCH(QByteArray, coût);
    QFETCH(QByteArray, valeur);
    QFETCH(QByteArray, valeurAprès);
    QByteArray f = nouvelle(type);
    TextesChamps t;
    t[3] = coût;
    t[6] = valeur;
    t[champ] = "100,5";
    const IssueChamp r = oblig_coupon(f, type, t, champ, true, ContexteDuJour());
    // Checked before indexing: QCOMPARE leaves the function on failure, so an empty list never
    // reaches messages[0].
    QCOMPARE(r.messages.size(), 1);
    QVERIFY(r.messages[0].startsWith(QString::fromUtf8("Le cours des obligations à coupons et des bons du trésor ne "
                                                       "peut pas dépasser 100.\r\n\r\nSi le cours")));
    QVERIFY(r.messages[0].endsWith(QString::fromUtf8("puis sur «Type de placements».")));
    // Going over 100 is corrected rather than refused. 100,5 is stored and shown as 100 with one
    // message, and the error flag stays off.
    QVERIFY(!r.erreur);
    QCOMPARE(t[champ], QByteArray("100,0000"));
    // Field 4 is the purchase price, stored at 177; the other field tried here, 8, is the current
    // price, stored at 104.
    QCOMPARE(Trim(Mid(f, champ == 4 ? 177 : 104, 9)), QByteArray("100.0000"));
    QCOMPARE(t[6], valeurAprès);
  }

  // ---- Derived purchase price -------------------------------------------------

  void prixDerive_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("coût");    // typed into field 3
    QTest::addColumn<QByteArray>("valeur");  // stored at 113
    QTest::addColumn<QByteArray>("prix");    // stored at 177 before
    QTest::addColumn<QByteArray>("affiché");
    QTest::addColumn<QByteArray>("stocké");
    // The price is the cost divided by the value, times 100: 950 / 1000 gives 95. The screen shows
    // four decimals, while the record receives the bare number without trailing zeros.
    QTest::newRow("coupons 950 pour 1000") << 11 << QByteArray("950") << QByteArray("1 000.00") << QByteArray()
                                           << QByteArray("95,0000") << QByteArray("95");
    QTest::newRow("négociable 1020 pour 1000") << 10 << QByteArray("1020") << QByteArray("1 000.00") << QByteArray()
                                               << QByteArray("102,0000") << QByteArray("102");
    QTest::newRow("hypothécaire 1000 pour 1000") << 14 << QByteArray("1000") << QByteArray("1000") << QByteArray()
                                                 << QByteArray("100,0000") << QByteArray("100");
    // The derived price is 102, just 0.015 from the stored 102.0150, so the stored price stays.
    // Field 4 is not touched either and keeps the marker text 101,5.
    QTest::newRow("prix tapé à moins de 0,02 gardé") << 10 << QByteArray("1020") << QByteArray("1000")
                                                     << QByteArray("102.0150") << QByteArray("101,5")
                                                     << QByteArray("102.0150");
    // Here the gap between 94.9 and 95 is 0.1, beyond the tolerance, so the derived price replaces
    // the stored one in both places.
    QTest::newRow("prix tapé plus loin remplacé") << 17 << QByteArray("950") << QByteArray("1000")
                                                  << QByteArray("94.9000") << QByteArray("95,0000")
                                                  << QByteArray("95");
    // Without a value there is nothing to divide by, so neither the text nor the record changes.
    QTest::newRow("sans valeur, rien") << 11 << QByteArray("950") << QByteArray() << QByteArray()
                                       << QByteArray("101,5") << QByteArray();
    QTest::newRow("prix en tiers") << 11 << QByteArray("1000") << QByteArray("3000") << QByteArray()
                                   << QByteArray("33,3333") << QByteArray("33.3333");
  }
  void prixDerive() {
    QFETCH(int, type);
    QFETCH(QByteArray, coût);
    QFETCH(QByteArray, valeur);
    QFETCH(QByteArray, prix);
    QFETCH(QByteArray, affiché);
    QFETCH(QByteArray, stocké);
    QByteArray f = nouvelle(type);
    // Value and price go straight into the record and field 6 is left empty, so the derivation has
    // to read the value from the record, not from the screen.
    ÉcrireChamp(f, Champs::Quantité, valeur);
    ÉcrireChamp(f, Champs::PrixAchat, prix);
    TextesChamps t;
    t[3] = coût;
    // Marker text: if it is still there afterwards, the routine left the price field alone.
    t[4] = "101,5";
    EntrerChampAchat(f, type, t, 3, true, ContexteDuJour());
    QCOMPARE(t[4], affiché);
    QCOMPARE(Trim(Champ(f, Champs::PrixAchat)), stocké);
  }

  // Not every field triggers the derivation. With cost and value both stored, validating the
  // symbol leaves the price empty, and validating field 1 then computes 1020 / 1000 x 100 = 102.
  void symboleSansPrixDerive() {
    QByteArray f = nouvelle(10);
    ÉcrireChamp(f, Champs::Coût, "1020");
    ÉcrireChamp(f, Champs::Quantité, "1000");
    TextesChamps t;
    t[0] = "XS1";
    EntrerChampObligation(f, 10, t, 0, true, ContexteDuJour());
    QVERIFY(ChampVide(f, Champs::PrixAchat));
    t[1] = "note";
    EntrerChampObligation(f, 10, t, 1, true, ContexteDuJour());
    QCOMPARE(Trim(Champ(f, Champs::PrixAchat)), QByteArray("102"));
  }

  // The user's separators affect the screen alone. The record keeps a blank for thousands and a
  // point for decimals, so 12,345.50 on screen is stored as 12 345.50.
  void autresSeparateurs() {
    paramètres().SéparateurDécimal = '.';
    paramètres().SéparateurMilliers = ',';
    paramètres().VirguleDécimale = 0;
    paramètres().ChoixMilliers = 1;
    QByteArray f = nouvelle(23);
    TextesChamps t;
    t[3] = "12345.5";
    EntrerChampFonds(f, 23, t, 3, ContexteDuJour());
    QCOMPARE(t[3], QByteArray("12,345.50"));
    QCOMPARE(Trim(Champ(f, Champs::Coût)), QByteArray("12 345.50"));
  }

  void familleEtFicheCourte() {
    QByteArray f = nouvelle(4);
    TextesChamps t;
    t[3] = "100";
    // Another family's routine does nothing; so does any on a short record.
    EntrerChampObligation(f, 4, t, 3, true, ContexteDuJour());
    QVERIFY(ChampVide(f, Champs::Coût));
    // The routine now matches the type, so the shortened record is the sole reason left for doing
    // nothing. Cutting the untouched record again gives the reference to compare with.
    QByteArray court = Left(f, 299);
    EntrerChampCertificat(court, 4, t, 3, true, ContexteDuJour());
    QCOMPARE(court, Left(f, 299));
  }

  // ---- Key filter ----------------------------------------------------------------

  void filtre_data() {
    // A zero character in the last column means that the key is swallowed; otherwise the column
    // holds the character to insert, which may differ from the one typed.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("champ");
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("curseur");
    QTest::addColumn<int>("virgule");   // VirguleDécimale
    QTest::addColumn<int>("milliers");  // ChoixMilliers
    QTest::addColumn<char>("tapé");
    QTest::addColumn<char>("reçu");
    QTest::newRow("chiffres seulement, lettre") << 4 << 6 << QByteArray() << 0 << -1 << 0 << 'a' << '\0';
    QTest::newRow("chiffres seulement, tiret") << 10 << 8 << QByteArray() << 0 << -1 << 0 << '-' << '\0';
    QTest::newRow("chiffres seulement, chiffre") << 5 << 5 << QByteArray() << 0 << -1 << 0 << '7' << '7';
    QTest::newRow("date, tiret") << 6 << 7 << QByteArray("2008") << 4 << -1 << 0 << '-' << '-';
    QTest::newRow("date, virgule") << 21 << 5 << QByteArray() << 0 << -1 << 0 << ',' << '\0';
    QTest::newRow("nombre, blanc") << 14 << 9 << QByteArray("1") << 1 << -1 << 0 << ' ' << ' ';
    // The minus sign is refused in the cost of type 4 but accepted in the amount of type 24, which
    // may be negative.
    QTest::newRow("nombre, moins refusé") << 4 << 3 << QByteArray() << 0 << -1 << 0 << '-' << '\0';
    QTest::newRow("encaisse, moins permis") << 24 << 3 << QByteArray() << 0 << -1 << 0 << '-' << '-';
    // The other decimal sign is converted to the configured one, so either key can be used. Two
    // rows below, with the comma chosen for thousands, the point passes unchanged.
    QTest::newRow("point devient virgule") << 4 << 3 << QByteArray("12") << 2 << -1 << 0 << '.' << ',';
    QTest::newRow("virgule devient point") << 4 << 3 << QByteArray("12") << 2 << 0 << 0 << ',' << '.';
    QTest::newRow("point gardé, milliers virgule") << 4 << 3 << QByteArray("12") << 2 << 0 << 1 << '.' << '.';
    // A separator may not touch another one on either side of the cursor: here the neighbour is on
    // the left, in the next row it is on the right.
    QTest::newRow("après un séparateur") << 4 << 3 << QByteArray("12,") << 3 << -1 << 0 << '.' << '\0';
    QTest::newRow("avant un séparateur") << 4 << 3 << QByteArray("12,5") << 2 << -1 << 1 << '.' << '\0';
    // At position 4 the neighbour is a 5, so the key is accepted. The point is not turned into a
    // comma because the thousands choice is 1 rather than 0.
    QTest::newRow("loin d'un séparateur") << 4 << 3 << QByteArray("1,25") << 4 << -1 << 1 << '.' << '.';
    QTest::newRow("symbole sans filtre") << 0 << 0 << QByteArray() << 0 << -1 << 0 << '$' << '$';
    // Text fields pass bytes above the ASCII range unchanged, which accented letters need.
    QTest::newRow("informations sans filtre") << 24 << 1 << QByteArray() << 0 << -1 << 0 << char(0xE9)
                                              << char(0xE9);
    QTest::newRow("cours d'une action") << 0 << 2 << QByteArray() << 0 << -1 << 0 << 'x' << '\0';
    // A field number that the type does not have refuses even a digit.
    QTest::newRow("champ absent") << 23 << 6 << QByteArray() << 0 << -1 << 0 << '1' << '\0';
  }
  void filtre() {
    QFETCH(int, type);
    QFETCH(int, champ);
    QFETCH(QByteArray, texte);
    QFETCH(int, curseur);
    QFETCH(int, virgule);
    QFETCH(int, milliers);
    QFETCH(char, tapé);
    QFETCH(char, reçu);
    // These are set after init has run. The decimal character itself stays a comma, so the rows
    // expecting a point show that the filter goes by VirguleDécimale.
    paramètres().VirguleDécimale = virgule;
    paramètres().ChoixMilliers = milliers;
    QCOMPARE(FiltrerCaractèreChamp(type, champ, tapé, texte, curseur), reçu);
  }

  // ---- Filling ---------------------------------------------------------------------

  void remplissage_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("champs");  // "position:text" pairs written into the record
    QTest::addColumn<QByteArray>("attendus");
    QTest::addColumn<bool>("àÉchéance");
    // A blank record is not shown blank: the purchase date defaults to the pinned day and the
    // frequency to that of the type.
    QTest::newRow("certificat vide") << 4 << QByteArray() << QByteArray("2=2026-12-15|6=12") << false;
    // This row alone expects the held-to-maturity flag to come back true. The 1 at 177 does not
    // appear among the texts, although for type 6 the same position feeds field 5.
    QTest::newRow("certificat à l'échéance")
        << 4 << QByteArray("161:20080305|129:1 234.5|169:20100305|177:1|186:3.5|193:6")
        << QByteArray("2=2008-03-05|3=1234,50|4=2010-03-05|5=3,500|6=6") << true;
    QTest::newRow("taux variable") << 5 << QByteArray("193:3") << QByteArray("2=2026-12-15|5=3") << false;
    // The due date comes from 145 and the update date from 169, the same places that storing uses
    // for type 6.
    QTest::newRow("boursier")
        << 6 << QByteArray("161:20080305|145:20120305|177:1500|186:80|169:20090101|104:1600.5")
        << QByteArray("2=2008-03-05|4=2012-03-05|5=1500,0000|6=80,000|7=2009-01-01|8=1600,5000") << false;
    QTest::newRow("obligation en cours")
        << 10 << QByteArray("93:XS1|161:20080305|169:20300305|104:99.5")
        << QByteArray("0=XS1|2=2008-03-05|5=2030-03-05|8=6|9=99,5000") << false;
    // Once the due date has passed, the current price is shown as 100 instead of the stored 99.5.
    QTest::newRow("obligation échue") << 10 << QByteArray("169:20260301|104:99.5")
                                      << QByteArray("2=2026-12-15|5=2026-03-01|8=6|9=100") << false;
    // Falling due on the current day already counts as due. Type 17 has its current price in field
    // 8, where type 10 has its frequency.
    QTest::newRow("échue aujourd'hui") << 17 << QByteArray("169:20261215|104:99")
                                       << QByteArray("2=2026-12-15|5=2026-12-15|8=100") << false;
    QTest::newRow("hypothécaire") << 14 << QByteArray() << QByteArray("2=2026-12-15|8=1") << false;
    // Purchase and update dates both default to the pinned day, while the due date comes from the
    // record.
    QTest::newRow("fonds protégé") << 21 << QByteArray("145:20300101|113:1000")
                                   << QByteArray("2=2026-12-15|4=2030-01-01|5=2026-12-15|6=1000,00") << false;
    QTest::newRow("encaisse") << 24 << QByteArray("33:compte courant|129:-5")
                              << QByteArray("1=compte courant|2=2026-12-15|3=-5,00") << false;
    // Type 0 gets no default date or frequency; the texts hold nothing but what the record
    // contains.
    QTest::newRow("action") << 0 << QByteArray("93:AIR|104:12.5") << QByteArray("0=AIR|2=12,5000") << false;
  }
  void remplissage() {
    QFETCH(int, type);
    QFETCH(QByteArray, champs);
    QFETCH(QByteArray, attendus);
    QFETCH(bool, àÉchéance);
    QByteArray f = nouvelle(type);
    for (const QByteArray &paire : champs.split('|')) {
      const int d = paire.indexOf(':');
      // The width passed is the length of the text after the colon, so no more than that is
      // overwritten. For 193:6 that is 5 - 3 - 1 = 1 byte.
      if (d > 0) MidSet(f, paire.left(d).toInt(), static_cast<int>(paire.size()) - d - 1, paire.mid(d + 1));
    }
    // Starts at the opposite of the expected result, so the check passes only if the routine
    // really sets the flag.
    bool échéance = !àÉchéance;
    const TextesChamps t = RemplirChampsAchat(f, type, ContexteDuJour(), échéance);
    QCOMPARE(échéance, àÉchéance);
    const TextesChamps attendu = textes(attendus);
    // Fields absent from the expected list must be empty, so an unwanted default fails as surely
    // as a wrong value.
    for (int i = 0; i < NbChampsAchat; ++i) QCOMPARE(t[i], attendu[i]);
  }

  // ---- Completeness ----------------------------------------------------------------

  void requis_data() {
    // The digits in the second column are the numbers of the filled fields; 23456 means fields 2
    // to 6.
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("remplis");
    QTest::addColumn<bool>("ouverture");
    QTest::addColumn<bool>("àÉchéance");
    QTest::addColumn<bool>("taux");
    QTest::addColumn<bool>("complet");
    QTest::newRow("fixe complet") << 4 << QByteArray("23456") << true << false << false << true;
    QTest::newRow("fixe sans fréquence") << 4 << QByteArray("2345") << true << false << false << false;
    // Compared with the row above, holding to maturity removes the need for the frequency in field
    // 6.
    QTest::newRow("fixe à l'échéance") << 4 << QByteArray("2345") << true << true << false << true;
    // The same four fields are incomplete or complete for type 5 depending on the rate flag alone.
    QTest::newRow("variable sans taux") << 5 << QByteArray("2345") << true << false << false << false;
    QTest::newRow("variable avec taux") << 5 << QByteArray("2345") << true << false << true << true;
    // For type 6, fields 2 to 6 suffice when the form opens but no longer do afterwards.
    QTest::newRow("boursier à l'ouverture") << 6 << QByteArray("23456") << true << false << false << true;
    QTest::newRow("boursier après Entrée") << 6 << QByteArray("23456") << false << false << false << false;
    QTest::newRow("obligation") << 10 << QByteArray("2345678") << false << false << false << true;
    QTest::newRow("coupons") << 11 << QByteArray("234567") << false << false << false << true;
    QTest::newRow("divers") << 23 << QByteArray("2345") << false << false << false << true;
    QTest::newRow("protégé incomplet") << 21 << QByteArray("2345") << false << false << false << false;
    // Type 24 is reported incomplete even with its three fields filled, so a caller cannot wait
    // for this result to turn true.
    QTest::newRow("encaisse jamais") << 24 << QByteArray("123") << false << false << false << false;
  }
  void requis() {
    QFETCH(int, type);
    QFETCH(QByteArray, remplis);
    QFETCH(bool, ouverture);
    QFETCH(bool, àÉchéance);
    QFETCH(bool, taux);
    QFETCH(bool, complet);
    TextesChamps t;
    // One digit gives one index, so this notation reaches fields 0 to 9. The text 1 is just a
    // filler that makes a field non-empty.
    for (char c : remplis) t[c - '0'] = "1";
    QCOMPARE(ChampsRequisRemplis(t, type, ouverture, àÉchéance, taux), complet);
  }

  // This check reads the record, not the texts. It gives the number of the field still to be
  // filled, or -1 when nothing blocks saving.
  void manquantALaSauvegarde_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("champs");
    QTest::addColumn<int>("manquant");
    QTest::newRow("certificat sans coût") << 4 << QByteArray("161:20080305") << 3;
    // A cost without a purchase date is enough for type 4, while type 23 also requires the date,
    // as the next row shows.
    QTest::newRow("certificat complet") << 4 << QByteArray("129:1000") << -1;
    QTest::newRow("divers sans date") << 23 << QByteArray("129:1000") << 2;
    QTest::newRow("divers sans coût") << 23 << QByteArray("161:20080305") << 3;
    QTest::newRow("divers complet") << 23 << QByteArray("161:20080305|129:5") << -1;
    // The date of type 24 is looked up at 169, where its entry routine stores it, and not at 161.
    QTest::newRow("encaisse sans date") << 24 << QByteArray("129:5") << 2;
    QTest::newRow("encaisse sans montant") << 24 << QByteArray("169:20080305") << 3;
    QTest::newRow("actions") << 0 << QByteArray() << -1;
  }
  void manquantALaSauvegarde() {
    QFETCH(int, type);
    QFETCH(QByteArray, champs);
    QFETCH(int, manquant);
    QByteArray f = nouvelle(type);
    // An empty list still produces one empty piece. It has no colon and is skipped, which leaves
    // the record with its key alone.
    for (const QByteArray &paire : champs.split('|')) {
      const int d = paire.indexOf(':');
      if (d > 0) MidSet(f, paire.left(d).toInt(), static_cast<int>(paire.size()) - d - 1, paire.mid(d + 1));
    }
    QCOMPARE(ChampManquantÀLaSauvegarde(f, type), manquant);
  }
};

// Runs on a core application without a window system, so the tests work on a machine with no
// display. The moc output is included below because the Q_OBJECT class is defined in a source file
// rather than a header.
QTEST_GUILESS_MAIN(TestChampsAchat)
#include "tst_champsachat.moc"
