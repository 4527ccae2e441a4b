/*
 * Checks how purchase records for the journal are built from portfolio records, which tranches of
 * a record count as new purchases, and how the journal's year blocks are filled and trimmed. The
 * helpers build fixed-width records byte by byte, with positions counted from 1, and the tests
 * compare the resulting fields with their padding. The tests do not depend on one another: the
 * state is reset before each of them.
 */
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/placement.h"
#include "support/support.h"

#include <QTest>

namespace {

// A tranche is 10 + 12 + 12 + 8 + 3 = 45 bytes, each value padded with blanks on the right. The
// order and widths must match what FicheAchatTranche cuts out.
QByteArray tranche(const QByteArray &date, const QByteArray &montant, const QByteArray &quantité,
                   const QByteArray &prix, const QByteArray &réinvesti = "0") {
  return LSet(date, 10) + LSet(montant, 12) + LSet(quantité, 12) + LSet(prix, 8) + LSet(réinvesti, 3);
}

// A record of type '0' is a fresh header followed by its tranches, end to end and in the order
// given; the tests on new tranches rely on that order.
QByteArray action(const QList<QByteArray> &tranches) {
  QByteArray r = NouvelleFiche(FaireClé(char(161), '0', "Société générale"));
  for (const QByteArray &t : tranches) r += t;
  return r;
}

// Pads the value to the full width first, so that nothing of the old field is left behind a
// shorter value.
void poser(QByteArray &r, int position, int largeur, const QByteArray &v) { MidSet(r, position, largeur, LSet(v, largeur)); }

// A complete record of type 4 to 23 with every field the journal may take.
QByteArray placement(char code) {
  // The fields hold different values so that a test can tell which one was read: the date at 145
  // is 2029-06-15, the one at 169 is 2030-01-10. The rate has a blank on both sides to show that
  // it gets trimmed.
  QByteArray r = NouvelleFiche(FaireClé(char(161), code, "Titre"));
  poser(r, 113, 16, " 10000");
  poser(r, 129, 16, " 9800.5");
  poser(r, 145, 8, "20290615");
  poser(r, 161, 8, "20240110");
  poser(r, 169, 8, "20300110");
  poser(r, 177, 9, "98.005");
  poser(r, 186, 7, " 4.250 ");
  poser(r, 193, 2, "6");
  return r;
}

}  // namespace

class TestAchats : public QObject {
  Q_OBJECT
 private slots:
  void init() { réinitialiserPourTests(); }
  void achatDUneTranche() {
    const QByteArray t = tranche("20240305", "1234.56", "100", "12.3456", "1");
    const QByteArray r = action({t});
    // The title comes from the record; date, cost, quantity and price come from the tranche.
    const FicheAchat a = FicheAchatTranche(r, t);
    // Fixed length: joindreUnAchat counts on it when two purchases make 200 bytes.
    QCOMPARE(a.texte().size(), 100);
    QCOMPARE(a.champ(ChampsAchat::Date), QByteArray("2024-03-05"));
    QCOMPARE(a.champ(ChampsAchat::Titre), LSet("Société générale", 30));
    QCOMPARE(a.champ(ChampsAchat::Type), QByteArray("0"));
    // Cost, quantity and price in 12, 12 and 8 bytes, the rest of each field blank.
    QCOMPARE(a.champ(ChampsAchat::Coût), LSet("1234.56", 16));
    // The cost starts at byte 42, after 10 of date, 30 of title and 1 of type. The tranche fills
    // 12 bytes, up to 53, so 54 to 57 stay blank.
    QCOMPARE(Mid(a.texte(), 54, 4), Space(4));
    QCOMPARE(a.champ(ChampsAchat::Quantité), LSet("100", 16));
    QCOMPARE(a.champ(ChampsAchat::Prix), LSet("12.3456", 9));
    // A tranche has no maturity and no rate, so the end of the record, bytes 83 to 100, is blank.
    QCOMPARE(Mid(a.texte(), 83, 18), Space(18));
  }

  void achatDUnPlacement_data() {
    QTest::addColumn<char>("code");
    QTest::addColumn<QByteArray>("prix");
    QTest::addColumn<QByteArray>("échéance");
    QTest::addColumn<QByteArray>("taux");
    // The code is the character '0' plus the type number: ':' is 10, 'A' is 17, 'G' is 23. An
    // empty value in a row means that the field must come out blank although placement() fills it.
    QTest::newRow("taux fixe") << '4' << QByteArray() << QByteArray("2030-01-10") << QByteArray("4.250");
    QTest::newRow("taux variable") << '5' << QByteArray() << QByteArray("2030-01-10") << QByteArray("4.250");
    // Here and for 'E' the maturity is the date at 145; the other types that have one take it from
    // 169.
    QTest::newRow("boursier") << '6' << QByteArray("98.005") << QByteArray("2029-06-15") << QByteArray("4.250");
    QTest::newRow("obligation") << ':' << QByteArray("98.005") << QByteArray("2030-01-10") << QByteArray("4.250");
    QTest::newRow("coupons") << ';' << QByteArray("98.005") << QByteArray("2030-01-10") << QByteArray("4.250");
    QTest::newRow("hypothécaire") << '>' << QByteArray("98.005") << QByteArray("2030-01-10") << QByteArray("4.250");
    QTest::newRow("bons du Trésor") << 'A' << QByteArray("98.005") << QByteArray("2030-01-10") << QByteArray("4.250");
    QTest::newRow("fonds protégé") << 'E' << QByteArray() << QByteArray("2029-06-15") << QByteArray();
    QTest::newRow("divers") << 'G' << QByteArray() << QByteArray() << QByteArray();
  }
  void achatDUnPlacement() {
    QFETCH(char, code);
    QFETCH(QByteArray, prix);
    QFETCH(QByteArray, échéance);
    QFETCH(QByteArray, taux);
    FicheAchat a;
    QVERIFY(FicheAchatPlacement(placement(code), a));
    QCOMPARE(a.champ(ChampsAchat::Date), QByteArray("2024-01-10"));
    QCOMPARE(a.champ(ChampsAchat::Type), QByteArray(1, code));
    // Cost and quantity keep their leading blank, unlike the rate, which is trimmed.
    QCOMPARE(a.champ(ChampsAchat::Coût), LSet(" 9800.5", 16));
    QCOMPARE(a.champ(ChampsAchat::Quantité), LSet(" 10000", 16));
    // LSet turns an empty expected value into nine blanks, so a price carried over for a type that
    // has none would fail.
    QCOMPARE(a.champ(ChampsAchat::Prix), LSet(prix, 9));
    QCOMPARE(a.champ(ChampsAchat::Échéance), LSet(échéance, 10));
    QCOMPARE(a.champ(ChampsAchat::Taux), LSet(taux, 7));
  }

  void champRequisVide_data() {
    QTest::addColumn<char>("code");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("largeur");
    // Each row names one field of placement(), by position and width, that its type cannot do
    // without. For 'E' that is the date at 145, for ':' the one at 169.
    QTest::newRow("obligation sans échéance") << ':' << 169 << 8;
    QTest::newRow("certificat sans règlement") << '4' << 161 << 8;
    QTest::newRow("divers sans coût") << 'G' << 129 << 16;
    QTest::newRow("certificat sans taux") << '4' << 186 << 7;
    QTest::newRow("boursier sans indice d'achat") << '6' << 177 << 9;
    QTest::newRow("fonds protégé sans échéance") << 'E' << 145 << 8;
    QTest::newRow("bon sans valeur à l'échéance") << 'A' << 113 << 16;
  }
  void champRequisVide() {
    QFETCH(char, code);
    QFETCH(int, position);
    QFETCH(int, largeur);
    QByteArray r = placement(code);
    // Blanks the field without shortening the record, so the fields after it stay in place.
    MidSet(r, position, largeur, Space(largeur));
    FicheAchat a;
    QVERIFY(!FicheAchatPlacement(r, a));
  }

  void tranchesNouvellesParLeContenu() {
    const QByteArray t1 = tranche("20200110", "1000", "10", "100");
    const QByteArray t2 = tranche("20210110", "2000", "20", "100");
    // The tranches as they were before the change; slots not filled stay empty and match nothing.
    std::array<QByteArray, 150> initiales;
    initiales[0] = t1;
    initiales[1] = t2;
    // Added with a date before both: sorted first, it is still the new one.
    const QByteArray t0 = tranche("20190601", "500", "5", "100");
    QCOMPARE(TranchesNouvelles(action({t0, t1, t2}), initiales), QList<QByteArray>{t0});
    // A second purchase identical to an existing one is new too.
    QCOMPARE(TranchesNouvelles(action({t1, t1, t2}), initiales), QList<QByteArray>{t1});
    // Answering the reinvested flag of an existing tranche buys nothing.
    QCOMPARE(TranchesNouvelles(action({tranche("20200110", "1000", "10", "100", "1"), t2}), initiales).size(), 0);
    // A new investment: every tranche.
    QCOMPARE(TranchesNouvelles(action({t1, t2}), std::array<QByteArray, 150>{}).size(), 2);
  }

  void joindreUnAchat() {
    BlocsAchatsTable blocs;
    FicheAchat a;
    // The year at the head of the date chooses the block: both 2023 purchases go into block 0, and
    // 2024 opens block 1.
    a.poser(ChampsAchat::Date, "2023-05-01");
    QVERIFY(JoindreAchat(blocs, a.texte()));
    a.poser(ChampsAchat::Date, "2023-07-01");
    QVERIFY(JoindreAchat(blocs, a.texte()));
    QCOMPARE(blocs[0].size(), 200);
    a.poser(ChampsAchat::Date, "2024-01-02");
    QVERIFY(JoindreAchat(blocs, a.texte()));
    QCOMPARE(Left(blocs[1], 4), QByteArray("2024"));
    a.poser(ChampsAchat::Date, "1980-12-31");
    // A year that is refused is reported by the return value, which the caller has to check.
    QVERIFY(!JoindreAchat(blocs, a.texte()));
  }

  void journalGardeVingtEtUneAnnees() {
    BlocsAchatsTable blocs;
    // Blocks 0 to 21 hold 2022 down to 2001, newest first, each 10 + 90 = 100 bytes. That is one
    // year more than is kept, and in the reverse of the order expected afterwards.
    for (int i = 0; i < 22; ++i) blocs[i] = QByteArray::number(2022 - i) + "-01-01" + LSet("Titre", 90);
    blocs[24] = "2023";  // 10 bytes or fewer once trimmed: dropped
    // Of the 22 full blocks 21 remain, sorted from oldest to newest and packed from index 0: 2002
    // at 0, 2022 at 20, and nothing at 21.
    QCOMPARE(CompacterAchats(blocs), 21);
    QCOMPARE(Left(blocs[0], 4), QByteArray("2002"));  // 2001, the oldest, is gone
    QCOMPARE(Left(blocs[20], 4), QByteArray("2022"));
    QVERIFY(blocs[21].isEmpty());
  }

  // A year block whose year does not read (hand-edited) is kept as it is.
  void journalGardeUneAnneeIllisible() {
    BlocsAchatsTable blocs;
    blocs[0] = "2022-01-01" + LSet("Titre", 90);
    // "9E99" is no year, yet a lenient number reader could take it for 9 with exponent 99, far
    // above 2022; the block of 2022 must not be dropped on its account.
    blocs[1] = "9E99-01-01" + LSet("Titre", 90);
    QCOMPARE(CompacterAchats(blocs), 2);
    // Where the unreadable block is sorted is left open; it must only still be there.
    QVERIFY(Left(blocs[0], 4) == "9E99" || Left(blocs[1], 4) == "9E99");
  }
};

// No application object is created: these tests handle bytes only and need neither window nor
// event loop.
QTEST_APPLESS_MAIN(TestAchats)
#include "tst_achats.moc"
