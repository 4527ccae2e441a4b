/*
 * Checks the list of titles offered for an account's history and the way back from a title, picked
 * or typed, to its slot in the portfolio. RemplirTitres() fills a local portfolio;
 * TitresHistorique() makes the sorted list from it, and TrouverPlacementHistorique() needs that
 * same list to interpret the chosen position.
 */
#include "portfolio/titreshistorique.h"
#include "support/support.h"

#include "platform/texte.h"

#include <QtTest>

class TestTitresHistorique : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }

  // Account A: two shares, a money-market fund (type 2) and a bond (type 3);
  // account B: one share.
  static void RemplirTitres(Portefeuille &p) {
    // A record begins with account, type and a title of 30. Slots are out of alphabetical order,
    // so a list position differs from a slot index.
    p.Placements[0] = "A1" + LSet("zinc mines", 30) + "rest";
    p.Placements[1] = "A0" + LSet("Banque Nord", 30);
    p.Placements[2] = "A2" + LSet("Fonds monetaire", 30);
    p.Placements[3] = "A3" + LSet("Obligation", 30);
    p.Placements[5] = "B0" + LSet("Alpha", 30);
    p.Placements[6] = "A0" + LSet("alpha", 30);
  }

  void titres() {
    Portefeuille p;
    RemplirTitres(p);
    const QList<QByteArray> t = TitresHistorique(p, 'A');
    // Types 2 and 3 are left out, and the type follows the 30 characters of the title.
    QCOMPARE(t, (QList<QByteArray>{LSet("alpha", 30) + '0', LSet("Banque Nord", 30) + '0', LSet("zinc mines", 30) + '1'}));
    QVERIFY(TitresHistorique(p, 'C').isEmpty());
  }

  void trouverPlacement_data() {
    QTest::addColumn<char>("type");
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("choisi");
    QTest::addColumn<int>("index");
    QTest::addColumn<char>("typeTrouvé");
    // List position 2 is "zinc mines", stored in slot 0.
    QTest::newRow("choisi dans la liste") << '\0' << QByteArray("zinc mines") << 2 << 0 << '1';
    QTest::newRow("tapé, casse différente") << '\0' << QByteArray("BANQUE NORD") << -1 << 1 << '0';
    QTest::newRow("fonds monétaire remis") << '2' << QByteArray("Fonds monetaire") << -1 << 2 << '2';
    // The list wins over the type passed in: '2' becomes '1'.
    QTest::newRow("type remis, titre de la liste") << '2' << QByteArray("zinc mines") << -1 << 0 << '1';
    QTest::newRow("autre compte") << '0' << QByteArray("Nulle part") << -1 << -1 << '0';
    QTest::newRow("sans type") << '\0' << QByteArray("Obligation") << -1 << -1 << '\0';
  }
  void trouverPlacement() {
    QFETCH(char, type);
    QFETCH(QByteArray, texte);
    QFETCH(int, choisi);
    QFETCH(int, index);
    QFETCH(char, typeTrouvé);
    Portefeuille p;
    RemplirTitres(p);
    const TitreTrouvé r = TrouverPlacementHistorique(p, 'A', type, texte, TitresHistorique(p, 'A'), choisi);
    QCOMPARE(r.index, index);
    QCOMPARE(r.type, typeTrouvé);
    QCOMPARE(r.titre, LSet(texte, 30));
  }
};

QTEST_GUILESS_MAIN(TestTitresHistorique)
#include "tst_titreshistorique.moc"
