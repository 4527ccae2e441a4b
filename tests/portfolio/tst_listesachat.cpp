/*
 * Checks the renaming and deletion of accounts, titles, symbols and purchase tranches, on a shared
 * portfolio that préparé empties and gives two accounts. Placements refer to an account by a
 * one-byte code, revenue records by its padded name, so a renaming has to rewrite the revenue
 * lines as well. The tests compare the stored bytes at fixed positions and check that refused
 * operations change nothing.
 */
#include <QTest>

#include "platform/texte.h"
#include "portfolio/listesachat.h"
#include "portfolio/revenus.h"
#include "quotes/symboles.h"
#include "support/support.h"

namespace {

QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// These codes must agree with the ones préparé writes in ListeComptes, where each code stands just
// before its account's name.
const char Banque = char(161), Courtier = char(162);

// The key puts the account code and the type in the first two bytes, so the title starts at
// position 3.
QByteArray fiche(char compte, int type, const QByteArray &titre) {
  return NouvelleFiche(FaireClé(compte, CodeType(type), titre));
}

// A revenue record of an account name, a type and a title.
QByteArray revenu(const QByteArray &compte, int type, const QByteArray &titre, char nature) {
  // The record is 180 bytes long, with the account name in 1 to 30, the type at 31 and the title
  // from 32. The tests below compute their positions from this.
  FicheRevenu r;
  r.poser(ChampsRevenu::Compte, compte);
  r.poser(ChampsRevenu::Type, QByteArray(1, CodeType(type)));
  r.poser(ChampsRevenu::Titre, titre);
  r.poser(ChampsRevenu::Nature, QByteArray(1, nature));
  r.poser(ChampsRevenu::Date, "2024-03-05");
  return r.texte();
}

// Returns the shared portfolio, not a copy, so a test must call this before setting placements.
// Each account takes 31 bytes: its code, then its name padded to 30.
Portefeuille &préparé() {
  Portefeuille &p = portefeuille();
  ViderPortefeuille(p);
  p.ListeComptes = Chr(161) + LSet("Banque", 30) + Chr(162) + LSet("Courtier", 30);
  return p;
}

}  // namespace

class TestListesAchat : public QObject {
  Q_OBJECT
 private slots:
  void init() { réinitialiserPourTests(); }

  // Blanks around the name do not count, and 30 characters is the limit because names are stored
  // in fields of that width. A character in the account code range would look like the start of
  // another account in ListeComptes.
  void nomPermis_data() {
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<bool>("permis");
    QTest::newRow("simple") << cp("Épargne") << true;
    QTest::newRow("blancs autour") << QByteArray("  Banque  ") << true;
    QTest::newRow("vide") << QByteArray("   ") << false;
    QTest::newRow("30 caractères") << QByteArray(30, 'a') << true;
    QTest::newRow("31 caractères") << QByteArray(31, 'a') << false;
    QTest::newRow("code de compte") << (QByteArray("A") + char(161)) << false;
    QTest::newRow("À") << cp("À vue") << false;
    QTest::newRow("tabulation") << QByteArray("a\tb") << false;
    QTest::newRow("barre et points") << QByteArray("../x") << true;  // names no file
  }
  void nomPermis() {
    QFETCH(QByteArray, nom);
    QFETCH(bool, permis);
    QCOMPARE(NomDeListePermis(nom), permis);
  }

  void renommerCompte_data() {
    QTest::addColumn<QByteArray>("nouveau");
    QTest::addColumn<int>("issue");
    QTest::newRow("fait") << QByteArray("Maison") << int(IssueRenommage::Fait);
    // The comparison ignores case, so a change of case alone meets the account's own name and is
    // reported as existing, not as done.
    QTest::newRow("casse seule") << QByteArray("BANQUE") << int(IssueRenommage::Existe);
    QTest::newRow("nom d'un autre") << QByteArray("courtier") << int(IssueRenommage::Existe);
    QTest::newRow("le même") << QByteArray(" Banque ") << int(IssueRenommage::Inchangé);
    QTest::newRow("refusé") << (QByteArray("x") + char(170)) << int(IssueRenommage::Refusé);
  }
  void renommerCompte() {
    QFETCH(QByteArray, nouveau);
    QFETCH(int, issue);
    Portefeuille &p = préparé();
    // Each line is a four-character year followed by revenue records, so the first record starts
    // at position 5 and the second at 185.
    std::array<QByteArray, 2> lignes{"2024" + revenu("Banque", 4, "Dépôt", 'i') + revenu("Courtier", 4, "Dépôt", 'i'),
                                     "2025" + revenu("Banque", 0, "Alcan", ' ')};
    const auto avant = lignes;
    const QByteArray listeAvant = p.ListeComptes;
    QCOMPARE(int(RenommerCompte(p.ListeComptes, lignes, 161, nouveau)), issue);
    // For any outcome but success, both the account list and the revenue lines must be byte for
    // byte what they were.
    if (issue != int(IssueRenommage::Fait)) {
      QCOMPARE(p.ListeComptes, listeAvant);
      QCOMPARE(lignes, avant);
      return;
    }
    QCOMPARE(NomCompte(p.ListeComptes, 161), Trim(nouveau));
    QCOMPARE(NomCompte(p.ListeComptes, 162), QByteArray("Courtier"));
    QCOMPARE(Mid(lignes[0], 5, 30), LSet(Trim(nouveau), 30));
    QCOMPARE(Mid(lignes[0], 5 + 180, 30), LSet("Courtier", 30));
    QCOMPARE(Mid(lignes[1], 5, 30), LSet(Trim(nouveau), 30));
    // The new name is padded to the old field width, so no later record shifts.
    QCOMPARE(lignes[0].size(), avant[0].size());
  }

  void renommerTitreEnPlace() {
    Portefeuille &p = préparé();
    // "Autre" has the same account and type as the title to rename, so it blocks that name later.
    // "Nouveau" belongs to the other account and must not block it.
    p.Placements[1] = fiche(Banque, 4, "Autre");
    p.Placements[2] = fiche(Courtier, 4, "Nouveau");
    std::array<QByteArray, 1> lignes;
    // Only the first record matches on account, type and title, the title without regard to case.
    // The others each differ in one of the three.
    lignes[0] = "2024" + revenu("Banque", 4, cp("DÉPÔT"), 'i') + revenu("Banque", 4, "Autre", 'i') +
                revenu("Courtier", 4, cp("Dépôt"), 'i') + revenu("Banque", 10, cp("Dépôt"), 'i');
    p.Placements[0] = fiche(Banque, 4, cp("Dépôt"));
    MidSet(p.Placements[0], 287, 14, "  739000739365");
    QCOMPARE(RenommerTitre(p, 0, lignes, "Nouveau"), IssueRenommage::Fait);
    QCOMPARE(Mid(p.Placements[0], 3, 30), LSet("Nouveau", 30));
    // The booking fields stay: the interest is not booked a second time.
    QCOMPARE(Mid(p.Placements[0], 287, 14), QByteArray("  739000739365"));
    // The index n counts records from 0: for n = 1 the title is read at 5 + 180 + 31 = 216.
    const auto titre = [&](int n) { return Trim(Mid(lignes[0], 5 + 180 * n + 31, 30)); };
    QCOMPARE(titre(0), QByteArray("Nouveau"));
    QCOMPARE(titre(1), QByteArray("Autre"));
    QCOMPARE(titre(2), cp("Dépôt"));  // another account
    QCOMPARE(titre(3), cp("Dépôt"));  // another type
    QCOMPARE(RenommerTitre(p, 0, lignes, "autre"), IssueRenommage::Existe);
    QCOMPARE(RenommerTitre(p, 0, lignes, "NOUVEAU"), IssueRenommage::Existe);  // case alone
    QCOMPARE(RenommerTitre(p, 0, lignes, "Nouveau"), IssueRenommage::Inchangé);
    // Slot 5 was emptied by préparé, so there is no title to rename.
    QCOMPARE(RenommerTitre(p, 5, lignes, "X"), IssueRenommage::Introuvable);
  }

  void symboles() {
    // Bell is the one entry without a symbol, which makes it the only one RetirerSymboleVide may
    // remove.
    QByteArray s = FicheSymbole("Alcan", "AL") + FicheSymbole("Bell") + FicheSymbole("Cascades", "CAS");
    QVERIFY(RenommerSymbole(s, "alcan", "Rio Tinto"));
    // Renaming keeps the symbol attached to the entry; the old title was found despite its
    // different case.
    QCOMPARE(SymboleDe(s, "Rio Tinto"), QByteArray("AL"));
    QVERIFY(!RenommerSymbole(s, "Inconnu", "X"));
    QVERIFY(!RetirerSymboleVide(s, "Rio Tinto"));  // it has a symbol
    QVERIFY(RetirerSymboleVide(s, "BELL"));
    QCOMPARE(s.size(), 2 * LongueurFicheSymbole);
    QVERIFY(!ChercherSymbole(s, "Bell"));
  }

  void supprimerCompte() {
    Portefeuille &p = préparé();
    p.Placements[0] = fiche(Banque, 0, "Alcan");
    p.HistoriqueCours[0] = "ligne Alcan";
    p.Placements[1] = fiche(Courtier, 0, "Bell");
    p.HistoriqueCours[1] = "ligne Bell";
    p.Placements[2] = fiche(Banque, 4, cp("Dépôt"));
    // The result is the number of placements removed, here slots 0 and 2. Slots are emptied in
    // place, so Bell and its price history stay together at index 1. An unknown account gives -1,
    // which differs from an account without placements.
    QCOMPARE(SupprimerCompte(p, 161), 2);
    QCOMPARE(p.ListeComptes, Chr(162) + LSet("Courtier", 30));
    QVERIFY(p.Placements[0].isEmpty() && p.HistoriqueCours[0].isEmpty() && p.Placements[2].isEmpty());
    QCOMPARE(p.HistoriqueCours[1], QByteArray("ligne Bell"));
    QCOMPARE(SupprimerCompte(p, 170), -1);
  }

  void supprimerRangee_data() {
    QTest::addColumn<int>("rangée");
    QTest::newRow("première") << 1;
    QTest::newRow("milieu") << 2;
    QTest::newRow("dernière") << 150;
  }
  void supprimerRangee() {
    QFETCH(int, rangée);
    Portefeuille &p = préparé();
    for (int r = 1; r <= MaxTranches; ++r) {
      // Each cell holds a value that names its origin: row 3, column 1 holds 31. After row 2 is
      // deleted, that 31 must be in row 2.
      for (int c = 1; c <= 4; ++c) p.TableValeurs[r][c] = r * 10 + c;
      p.TableValeurs[r][5] = r % 2;
      p.TranchesInitiales[r] = "t" + QByteArray::number(r);
    }
    SupprimerRangéeTranche(p, rangée);
    for (int r = 1; r < MaxTranches; ++r) {
      // Rows above the deleted one keep their content, and the others take that of the next row.
      // For 150 nothing shifts and only the last row is cleared.
      const int source = r < rangée ? r : r + 1;
      QCOMPARE(p.TableValeurs[r][1], double(source * 10 + 1));
      QCOMPARE(p.TableValeurs[r][5], double(source % 2));
      QCOMPARE(p.TranchesInitiales[r], "t" + QByteArray::number(source));
    }
    QCOMPARE(p.TableValeurs[150][1], 0.0);
    QCOMPARE(p.TableValeurs[150][4], 0.0);
    // The freed last row gets -1 in column 5, not 0, because 0 is a value that filled rows use
    // there.
    QCOMPARE(p.TableValeurs[150][5], -1.0);
    QVERIFY(p.TranchesInitiales[150].isEmpty());
  }
};

// These tests need no window, so the program runs on a QCoreApplication and works without a
// display.
QTEST_GUILESS_MAIN(TestListesAchat)
#include "tst_listesachat.moc"
