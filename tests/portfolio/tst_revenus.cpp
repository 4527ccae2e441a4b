/*
 * Checks with QtTest how income records are built and stored in an array of year lines, where a
 * line is a four-character year followed by fixed 180-byte records. The helper revenu() fills a
 * record through FicheRevenu; the tests hand it to JoindreRevenu, CompacterRevenus or
 * RetirerIntérêtsVentes, then read the lines back by position. Each test works on its own local
 * lines, so the order of the tests does not matter to them.
 */
#include "platform/texte.h"
#include "portfolio/revenus.h"
#include "support/support.h"

#include <QTest>

namespace {

// A revenue record of an investment: key, kind letter at 94 ("" for a sale),
// date "yyyy-mm-dd" and settlement date8.
QByteArray revenu(const QByteArray &compte, char type, const QByteArray &titre, const QByteArray &nature,
                  const QByteArray &date, const QByteArray &règlement = "20200115") {
  // The amount is left unset and stays blank. The default settlement 20200115 is the one the
  // withdrawal test passes as its date, so records built without the last argument match it.
  FicheRevenu f;
  f.poser(ChampsRevenu::Compte, compte);
  f.poser(ChampsRevenu::Type, QByteArray(1, type));
  f.poser(ChampsRevenu::Titre, titre);
  f.poser(ChampsRevenu::Nature, nature);
  f.poser(ChampsRevenu::Date, date);
  f.poser(ChampsRevenu::Règlement, règlement);
  return f.texte();
}

// The four bytes of the year are taken off first: a line of 364 bytes gives (364 - 4) / 180 = 2. A
// line holding just its year gives 0.
int nombreFiches(const QByteArray &ligne) { return (ligne.size() - 4) / LongueurFicheRevenu; }

}  // namespace

class TestRevenus : public QObject {
  Q_OBJECT
 private slots:
  // QtTest calls init() before each test function and again before each data row.
  void init() { réinitialiserPourTests(); }
  void ficheVierge() {
    FicheRevenu f;
    QCOMPARE(f.texte(), Space(180));
    f.poser(ChampsRevenu::Montant, "12.5");
    // The amount sits at position 124, counted from 1, and is padded with blanks to 16 characters.
    QCOMPARE(Mid(f.texte(), 124, 16), QByteArray("12.5            "));
    // A blank nature makes the record a sale; an "i" followed by the number of days makes it
    // interest.
    QVERIFY(f.estVente());
    f.poser(ChampsRevenu::Nature, "i 30");
    QVERIFY(f.estIntérêt());
    // Longer input is cut to the record length, so a record cannot shift those that follow it in a
    // line.
    QCOMPARE(FicheRevenu(QByteArray(200, 'x')).texte().size(), 180);
  }

  void joindre_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<bool>("gardé");
    // 1981 is the first year accepted; the two dates stand on either side of that limit.
    QTest::newRow("dernier jour de 1980") << QByteArray("1980-12-31") << false;
    QTest::newRow("premier jour de 1981") << QByteArray("1981-01-01") << true;
    QTest::newRow("date vide") << QByteArray() << false;
    QTest::newRow("date illisible") << QByteArray("abcd-01-01") << false;
  }
  void joindre() {
    QFETCH(QByteArray, date);
    QFETCH(bool, gardé);
    LignesRevenus lignes;
    QCOMPARE(JoindreRevenu(lignes, revenu("Banque", '4', "Certificat", "i 30", date)), gardé);
    if (gardé) {
      QCOMPARE(Left(lignes[0], 4), Left(date, 4));
      QCOMPARE(lignes[0].size(), 4 + 180);
    } else {
      // A refused record must not leave a started line behind, not even its year.
      QVERIFY(lignes[0].isEmpty());
    }
  }

  void joindreCherchePuisPrendLaPremiereLigneLibre() {
    LignesRevenus lignes;
    lignes[0] = "2019" + Space(180);
    lignes[2] = "2020" + Space(180);
    QVERIFY(JoindreRevenu(lignes, revenu("A", '0', "T", "", "2020-05-01")));
    QCOMPARE(nombreFiches(lignes[2]), 2);
    QVERIFY(JoindreRevenu(lignes, revenu("A", '0', "T", "", "2021-05-01")));
    QCOMPARE(Left(lignes[1], 4), QByteArray("2021"));
  }

  void vingtSixLignesPrisesRefusentUneAutreAnnee() {
    LignesRevenus lignes;
    for (int i = 0; i < NbLignesRevenus; ++i) lignes[i] = QByteArray::number(1990 + i) + Space(180);
    QVERIFY(!JoindreRevenu(lignes, revenu("A", '0', "T", "", "2030-01-01")));
    QVERIFY(JoindreRevenu(lignes, revenu("A", '0', "T", "", "2000-01-01")));
  }

  void compacterGardeToutesLesAnnees() {
    // More years than the former 16 lines: none may be dropped.
    LignesRevenus lignes;
    const QByteArray fiche = LSet("Banque", 180);
    // Years go in from 2020 down to 2001, so the ascending order checked below comes from the
    // compaction itself.
    for (int i = 0; i < 20; ++i) lignes[i] = QByteArray::number(2020 - i) + fiche;
    lignes[20] = "1980" + fiche;  // before 1981: not a revenue year
    lignes[21] = "2001";          // a year without records
    lignes[23] = "2030" + fiche;
    // 20 years plus 2030 make 21. The 1980 line, the second 2001 line without records and the gap
    // at 22 disappear.
    QCOMPARE(CompacterRevenus(lignes), 21);
    QCOMPARE(Left(lignes[0], 4), QByteArray("2001"));
    QCOMPARE(Left(lignes[19], 4), QByteArray("2020"));
    QCOMPARE(Left(lignes[20], 4), QByteArray("2030"));
    for (int i = 21; i < NbLignesRevenus; ++i) QVERIFY(lignes[i].isEmpty());
  }

  void retirerInteretsDUnCertificat() {
    // These four records must survive: another title, a sale, an income whose nature is not "i",
    // and interest of another settlement date.
    const QByteArray autre = revenu("Banque", '4', "Autre", "i 30", "2021-03-15");
    const QByteArray vente = revenu("Banque", '4', "Certificat", "1000", "2021-03-15");
    const QByteArray autreRevenu = revenu("Banque", '4', "Certificat", "r", "2021-03-15");
    const QByteArray ancienRèglement = revenu("Banque", '4', "Certificat", "i 30", "2021-04-15", "20190101");
    LignesRevenus lignes;
    lignes[0] = "2019" + revenu("Banque", '4', "Certificat", "i 30", "2019-12-15");
    lignes[1] = "2020" + revenu("Banque", '4', "Certificat", "i 30", "2020-02-15") +
                revenu("Banque", '4', "Certificat", "i 30", "2020-03-15");
    lignes[2] = "2021" + autre + revenu("Banque", '4', "Certificat", "i 30", "2021-02-15") + vente + autreRevenu +
                ancienRèglement + revenu("Banque", '4', "Certificat", "i 30", "2021-03-15");
    lignes[3] = "202";  // too short: skipped

    // The key is typed in another case than the stored account and title.
    QByteArray date = "2020-01-15";
    const QByteArray clé = CléRevenu("BANQUE", '4', "certificat");
    // Two records go from 2020 and two from 2021. Interest of 2019 stays, since it precedes the
    // year of the date given.
    QCOMPARE(RetirerIntérêtsVentes(lignes, date, clé), 4);
    // The call also rewrites its date argument, from "yyyy-mm-dd" to date8, the form in which
    // settlements are stored.
    QCOMPARE(date, QByteArray("20200115"));
    QCOMPARE(nombreFiches(lignes[0]), 1);  // before the purchase year
    // An emptied line keeps its year; removing such lines is the work of CompacterRevenus.
    QCOMPARE(lignes[1], QByteArray("2020"));
    QCOMPARE(lignes[2], "2021" + autre + vente + autreRevenu + ancienRèglement);
    QCOMPARE(lignes[3], QByteArray("202"));
  }

  void retirerSansDateNiCleNeFaitRien() {
    LignesRevenus lignes;
    lignes[0] = "2020" + revenu("Banque", '4', "Certificat", "i 30", "2020-02-15");
    QByteArray vide;
    QCOMPARE(RetirerIntérêtsVentes(lignes, vide, CléRevenu("Banque", '4', "Certificat")), 0);
    QByteArray date = "2020-01-15";
    // An empty key must match nothing rather than everything.
    QCOMPARE(RetirerIntérêtsVentes(lignes, date, QByteArray()), 0);
    QCOMPARE(nombreFiches(lignes[0]), 1);
  }
};

QTEST_APPLESS_MAIN(TestRevenus)
#include "tst_revenus.moc"
