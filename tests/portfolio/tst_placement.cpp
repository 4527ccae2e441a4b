/*
 * Checks how holdings are kept as fixed-width text: account lists, purchase tranches, yearly
 * rates, record fields and weekly quote points. The tests on records share one global portfolio,
 * which init and portefeuilleVide reset. They put a record in Placements, point PlacementCourant
 * at it, fill the grid or the fields, call CopierGrille or ValiderPlacement, then read the stored
 * text back by position. PlacementCourant has to be set before those calls, and it comes back as
 * -1 when the record was removed. Account lists and most quote lines are tested on local byte
 * arrays, without the portfolio.
 */
#include "core/etat.h"
#include "portfolio/placement.h"

#include "core/calcul.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "support/support.h"

#include <QTest>

namespace {

// Accented text goes through depuisÉcran before it is stored or compared, so that both sides hold
// the same bytes; plain ASCII literals are used directly.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// A share record with the key and `n` tranches written as CopierGrille writes them.
Portefeuille &portefeuilleVide() {
  Portefeuille &p = portefeuille();
  ViderPortefeuille(p);
  ViderTableValeurs(p);
  // Entry 1 must not be 0, or CopierGrille leaves a share record as it is. Entries 1 to 5 are also
  // the column widths of a stored tranche: 10 + 12 + 12 + 8 + 3 = 45 characters.
  p.LongueursSaisie = {0, 10, 12, 12, 8, 3};
  p.ZonesÉcranAchat = nullptr;
  return p;
}

// Columns 1 to 5 are date, amount, quantity, unit price and the reinvested flag, and column 0
// stays 0. Tests that spoil a single cell use these column numbers. Rows are filled from 1
// upwards.
void rangée(Portefeuille &p, int r, double date, double montant, double quantité, double prix, int flag) {
  p.TableValeurs[r] = {0, date, montant, quantité, prix, static_cast<double>(flag)};
}

// Gives a bare record of 300 characters under account code 161, without tranches or rates; those
// start at position 301.
QByteArray fiche(char type, const QByteArray &titre) { return NouvelleFiche(FaireClé(char(161), type, titre)); }

}  // namespace

class TestPlacement : public QObject {
  Q_OBJECT
 private slots:
  void init() { réinitialiserPourTests(); }
  void typesEtCodes() {
    QCOMPARE(CodesTypes(), QByteArray("012456:;>AEGZZZZZZZZZZZZH"));
    // The type number is the distance of the code from '0' in ASCII, not its place in CodesTypes:
    // ':' is 58 and '0' is 48, which gives 10, though ':' stands seventh in the list.
    QCOMPARE(NuméroType(':'), 10);
    QCOMPARE(NuméroType('>'), 14);
    QCOMPARE(NuméroType('H'), 24);
    QCOMPARE(NomType(TypeObligation), cp("Obligations négociables"));
    QCOMPARE(NomType(TypeEncaisse), cp("Encaisse"));
    QVERIFY(NomType(3).isEmpty());
    QCOMPARE(TypeFiche(fiche('A', "x")), 17);
    // The field that holds the due date depends on the type, so its position has to be asked for
    // and cannot be taken as fixed.
    QCOMPARE(ChampÉchéance(TypeBoursier).position, 145);
    QCOMPARE(ChampÉchéance(TypeCoupons).position, 169);
  }

  void comptes() {
    QByteArray liste;
    QCOMPARE(CréerCompte(liste, cp("Épargne")), 161);
    QCOMPARE(CréerCompte(liste, "Courant"), 162);
    // An entry is one code byte and a name padded to 30, so two accounts take 2 x 31 = 62 bytes.
    QCOMPARE(liste.size(), 62);
    // Found in upper case, accents included; the name keeps its case.
    QCOMPARE(CodeCompte(liste, cp("éPARGNE")), 161);
    QCOMPARE(CréerCompte(liste, "COURANT"), 162);
    QCOMPARE(NomCompte(liste, 162), QByteArray("Courant"));
    QCOMPARE(CodeCompte(liste, "Autre"), 0);
    QCOMPARE(NomsComptes(liste), (QList<QByteArray>{cp("Épargne"), "Courant"}));
  }

  void compteReprendLePremierCodeLibre() {
    // The account of code 162 was removed: a new one takes 162 again.
    QByteArray liste = Chr(161) + LSet("A", 30) + Chr(163) + LSet("C", 30);
    QCOMPARE(CréerCompte(liste, "D"), 162);
    // The freed code is used again, but the entry itself goes to the end: 62 bytes are taken, so
    // it starts at position 63. The list is therefore not sorted by code.
    QCOMPARE(Mid(liste, 63, 1), Chr(162));
  }

  void vingtCinqComptesAuPlus() {
    QByteArray liste;
    // Codes run from 161 to 185, and 25 entries of 31 bytes make the 775 checked below. Once the
    // list is full, a new name gets 0 and the list keeps its size.
    for (int i = 0; i < 25; ++i) QCOMPARE(CréerCompte(liste, "Compte " + QByteArray::number(i)), 161 + i);
    QVERIFY(ListeComptesPleine(liste));
    QCOMPARE(CréerCompte(liste, "Encore un"), 0);
    QCOMPARE(liste.size(), 775);
    QCOMPARE(CodeCompte(liste, "compte 24"), 185);
  }

  void nomNeDeborde() {
    // A name that would match across two entries is not an account.
    QByteArray liste = Chr(161) + LSet("AB", 30) + Chr(162) + LSet("CD", 30);
    // The searched text is 30 bytes long and does occur in the list, from the padding of "AB" to
    // the first letter of "CD". A plain substring search would find it, so the match has to
    // respect entry boundaries.
    QCOMPARE(CodeCompte(liste, Space(28) + Chr(162) + "C"), 0);
  }

  void tranches() {
    const TrancheAchat t{20080315, 1234.5, 100, 12.345, 1};
    const QByteArray texte = CoderTranche(t);
    // The date takes 10 characters, the amount 12, the quantity 12, the price 8 and the flag 3.
    // The flag therefore starts at character 43, which is why the last check keeps the first 42
    // and adds its own flag.
    QCOMPARE(texte, QByteArray("20080315  1234.5      100         12.345  1  "));
    QCOMPARE(texte.size(), LongueurTranche);
    const TrancheAchat lu = LireTranche(texte);
    QCOMPARE(lu.date, 20080315.0);
    QCOMPARE(lu.montant, 1234.5);
    QCOMPARE(lu.prix, 12.345);
    QCOMPARE(lu.réinvesti, 1);
    // The four characters "2010" at the end are less than a whole tranche of 45, so they are
    // ignored and two tranches are read.
    QByteArray f = fiche('0', "x") + texte + CoderTranche({20090101, 5, 1, 5, 0}) + "2010";
    QCOMPARE(LireTranches(f).size(), 2);
    // A hand-edited flag that fits no integer reads as "not reinvested".
    QCOMPARE(LireTranche(Left(texte, 42) + "9E9").réinvesti, 0);
  }

  void copierGrilleEcritLesTranchesTriees() {
    Portefeuille &p = portefeuilleVide();
    p.Placements[0] = fiche('0', "Titre") + CoderTranche({20000101, 1, 1, 1, 0});
    p.PlacementCourant = 0;
    rangée(p, 1, 20080310, 1000, 80, 12.5, 0);
    rangée(p, 2, 20070105, 500, 50, 10, 1);
    rangée(p, 3, 20080101, 300, 20, 15, 0);
    // The grid replaces the tranches already in the record: the one dated 20000101 is gone
    // afterwards, and the size is 300 + 3 x 45 = 435.
    CopierGrille(p, SaisiePlacement::Achat, TypeActions);
    const QList<TrancheAchat> t = LireTranches(p.Placements[0]);
    QCOMPARE(p.Placements[0].size(), 300 + 3 * 45);
    QCOMPARE(t.size(), 3);
    QCOMPARE(t[0].date, 20070105.0);
    QCOMPARE(t[1].date, 20080101.0);
    QCOMPARE(t[2].date, 20080310.0);
    // Unit price of the earliest tranche, rounded.
    QCOMPARE(Champ(p.Placements[0], Champs::PrixPremièreTranche), QByteArray("10      "));
  }

  void prixDeLaPremiereTrancheArrondiAuPair_data() {
    QTest::addColumn<double>("prix");
    QTest::addColumn<QByteArray>("attendu");
    // A half goes to the even neighbour, so 12.5 becomes 12 while 13.5 becomes 14. The third row
    // shows that anything above the half goes up.
    QTest::newRow("12.5") << 12.5 << QByteArray("12");
    QTest::newRow("13.5") << 13.5 << QByteArray("14");
    QTest::newRow("12.51") << 12.51 << QByteArray("13");
  }
  void prixDeLaPremiereTrancheArrondiAuPair() {
    QFETCH(double, prix);
    QFETCH(QByteArray, attendu);
    Portefeuille &p = portefeuilleVide();
    p.Placements[0] = fiche('1', "Fonds");
    p.PlacementCourant = 0;
    // Amount and quantity play no part in the rounding, but they must not be 0, or the row would
    // count as incomplete and the record would be emptied.
    rangée(p, 1, 20080310, 100, 8, prix, 0);
    CopierGrille(p, SaisiePlacement::Achat, TypeFondsCommuns);
    QCOMPARE(Trim(Champ(p.Placements[0], Champs::PrixPremièreTranche)), attendu);
  }

  void centCinquanteTranches() {
    Portefeuille &p = portefeuilleVide();
    p.Placements[0] = fiche('0', "Titre");
    p.PlacementCourant = 0;
    // These are rising numbers rather than calendar dates, the last being 20000251; the copy keeps
    // them as they are. At 45 characters each, 150 tranches take 6750.
    for (int r = 1; r <= 150; ++r) rangée(p, r, 20000101 + r, 10, 1, 10, 0);
    CopierGrille(p, SaisiePlacement::Achat, TypeActions);
    QCOMPARE(p.Placements[0].size(), 300 + 6750);
    QCOMPARE(LireTranches(p.Placements[0]).size(), 150);
  }

  void tranchesIncompletes_data() {
    QTest::addColumn<int>("colonne");
    QTest::addColumn<double>("valeur");
    QTest::newRow("montant nul") << 2 << 0.0;
    QTest::newRow("quantité nulle") << 3 << 0.0;
    QTest::newRow("prix nul") << 4 << 0.0;
    QTest::newRow("O/N sans réponse") << 5 << -1.0;
  }
  void tranchesIncompletes() {
    QFETCH(int, colonne);
    QFETCH(double, valeur);
    Portefeuille &p = portefeuilleVide();
    p.Placements[0] = fiche('0', "Titre");
    p.PlacementCourant = 0;
    for (int r = 1; r <= 4; ++r) rangée(p, r, 20080100 + r, 10, 1, 10, 0);
    // The fault in row 2 stays (a complete row follows), in rows 3 and 4 it goes.
    p.TableValeurs[2][colonne] = valeur;
    p.TableValeurs[3][colonne] = valeur;
    p.TableValeurs[4][colonne] = valeur;
    // Row 3 is made complete again, so the fault remains in rows 2 and 4. Row 4 has no complete
    // row after it and is dropped; row 2 is kept because row 3 follows. Three tranches are left,
    // the second dated 20080102.
    rangée(p, 3, 20080103, 10, 1, 10, 0);
    CopierGrille(p, SaisiePlacement::Achat, TypeActions);
    const QList<TrancheAchat> t = LireTranches(p.Placements[0]);
    QCOMPARE(t.size(), 3);
    QCOMPARE(t[1].date, 20080102.0);
  }

  void memeDateGardeLOrdre() {
    Portefeuille &p = portefeuilleVide();
    p.Placements[0] = fiche('0', "Titre");
    p.PlacementCourant = 0;
    rangée(p, 1, 20080301, 111, 1, 1, 0);
    rangée(p, 2, 20080301, 222, 1, 1, 0);
    rangée(p, 3, 20080101, 333, 1, 1, 0);
    CopierGrille(p, SaisiePlacement::Achat, TypeActions);
    const QList<TrancheAchat> t = LireTranches(p.Placements[0]);
    QCOMPARE(t.size(), 3);
    // Row 3 is exchanged with row 1, then row 2 (222) with row 1's old place:
    // the exchange sort of the grid, not a stable one.
    QCOMPARE(t[0].montant, 333.0);
    QCOMPARE(t[1].montant, 222.0);
    QCOMPARE(t[2].montant, 111.0);

    // With no third tranche between them, equal dates keep their order.
    portefeuilleVide();
    // p still refers to the same global portfolio, which the call above has just emptied, so the
    // record and the current index must be set again.
    p.Placements[0] = fiche('0', "Titre");
    p.PlacementCourant = 0;
    // The earliest date is already in front, so nothing is exchanged. An exchange on equal dates
    // would turn 111 and 222 round here.
    rangée(p, 1, 20080101, 333, 1, 1, 0);
    rangée(p, 2, 20080301, 111, 1, 1, 0);
    rangée(p, 3, 20080301, 222, 1, 1, 0);
    CopierGrille(p, SaisiePlacement::Achat, TypeActions);
    const QList<TrancheAchat> u = LireTranches(p.Placements[0]);
    QCOMPARE(u[1].montant, 111.0);
    QCOMPARE(u[2].montant, 222.0);
  }

  void sansTrancheLaFicheDisparaitAvecSesCours() {
    Portefeuille &p = portefeuilleVide();
    p.Placements[0] = fiche('0', "Ancien");
    p.HistoriqueCours[0] = "abcdef";
    p.Placements[1] = fiche('0', "Suivant");
    p.PlacementCourant = 0;
    // With a quantity of 0 this single row is incomplete, so no tranche is left. The record and
    // its quotes are emptied in place and the next record stays at index 1.
    rangée(p, 1, 20080101, 10, 0, 10, 0);
    CopierGrille(p, SaisiePlacement::Achat, TypeActions);
    QVERIFY(p.Placements[0].isEmpty());
    QVERIFY(p.HistoriqueCours[0].isEmpty());
    QCOMPARE(p.PlacementCourant, -1);
    QCOMPARE(CléFiche(p.Placements[1]), FaireClé(char(161), '0', "Suivant"));
  }

  void copierGrilleNAgitQueSurLesEcransDAchatEtDeVente() {
    Portefeuille &p = portefeuilleVide();
    const QByteArray avant = fiche('0', "Titre") + CoderTranche({20000101, 1, 1, 1, 0});
    p.Placements[0] = avant;
    p.PlacementCourant = 0;
    rangée(p, 1, 20080101, 10, 1, 10, 0);
    CopierGrille(p, SaisiePlacement::Aucune, TypeActions);
    QCOMPARE(p.Placements[0], avant);
    // The screen is right this time, but a width of 0 in column 1 also stops the copy. With the
    // width restored, the sale screen writes the tranches just as the purchase screen does.
    p.LongueursSaisie[1] = 0;
    CopierGrille(p, SaisiePlacement::Achat, TypeActions);
    QCOMPARE(p.Placements[0], avant);
    p.LongueursSaisie[1] = 10;
    CopierGrille(p, SaisiePlacement::Vente, TypeActions);
    QVERIFY(p.Placements[0] != avant);
  }

  void copierGrilleDesTaux() {
    Portefeuille &p = portefeuilleVide();
    p.Placements[0] = fiche('5', "Certificat");
    p.PlacementCourant = 0;
    // For this type the grid holds one rate per row in column 1. Each rate goes to a slot of 7
    // characters from position 301, and a rate of 0 leaves its slot blank, hence the gap between
    // 3.25 and 4.125. The first rate is also copied to the record's own rate field.
    p.TableValeurs[1][1] = 3.25;
    p.TableValeurs[2][1] = 0;
    p.TableValeurs[3][1] = 4.125;
    CopierGrille(p, SaisiePlacement::Achat, TypeTauxVariable);
    const QByteArray &f = p.Placements[0];
    QCOMPARE(f.size(), LongueurFicheTaux);
    QCOMPARE(Mid(f, 301, 21), QByteArray("3.25          4.125  "));
    QCOMPARE(Champ(f, Champs::Taux), QByteArray("3.25   "));
    // On the sale screen the rates stay as they are.
    p.TableValeurs[1][1] = 9;
    CopierGrille(p, SaisiePlacement::Vente, TypeTauxVariable);
    QCOMPARE(TauxCase(p.Placements[0], 1), 3.25);
  }

  void tasserTaux_data() {
    QTest::addColumn<QList<QByteArray>>("avant");
    QTest::addColumn<QList<QByteArray>>("après");
    // A blank slot takes the rate before it, but just when a later slot is filled: 3.5 is repeated
    // up to the 4. Blanks at the end stay blank, and so do blanks at the start, which have no
    // earlier rate to take.
    QTest::newRow("trou entre deux taux") << QList<QByteArray>{"3.5", "", "", "4"}
                                          << QList<QByteArray>{"3.5", "3.5", "3.5", "4"};
    QTest::newRow("rien après") << QList<QByteArray>{"3.5", "4", "", ""} << QList<QByteArray>{"3.5", "4", "", ""};
    QTest::newRow("trou au début") << QList<QByteArray>{"", "2", "", "5"} << QList<QByteArray>{"", "2", "2", "5"};
  }
  void tasserTaux() {
    QFETCH(QList<QByteArray>, avant);
    QFETCH(QList<QByteArray>, après);
    Portefeuille &p = portefeuilleVide();
    // The 185 added characters give room for 25 slots of 7, which end at position 475. TasserTaux
    // needs that length and leaves a shorter record alone.
    QByteArray f = fiche('5', "C") + Space(185);
    for (int k = 0; k < avant.size(); ++k) MidSet(f, 301 + 7 * k, 7, LSet(avant[k], 7));
    MidSet(f, 301 + 7 * 24, 7, Space(7));
    p.Placements[0] = f;
    p.PlacementCourant = 0;
    TasserTaux(p);
    for (int k = 0; k < après.size(); ++k) QCOMPARE(Trim(Mid(p.Placements[0], 301 + 7 * k, 7)), après[k]);
    // A record shorter than its 25 rates is left alone.
    p.Placements[0] = fiche('5', "C");
    TasserTaux(p);
    QCOMPARE(p.Placements[0].size(), 300);
  }

  void tauxDeLAnnee() {
    QByteArray f = fiche('5', "C") + Space(185);
    ÉcrireCaseTaux(f, 1, 3);
    ÉcrireCaseTaux(f, 2, 4);
    // Years count from 0 and slots from 1, so year 0 reads slot 1. A year without a rate of its
    // own, even one past the last slot, takes the latest rate before it; year 0 has none to fall
    // back on and gives 0.
    QCOMPARE(TauxAnnée(f, 0), 3.0);
    QCOMPARE(TauxAnnée(f, 1), 4.0);
    QCOMPARE(TauxAnnée(f, 2), 4.0);  // third slot blank: the second year's rate
    QCOMPARE(TauxAnnée(f, 40), 4.0);
    MidSet(f, 301, 7, Space(7));
    QCOMPARE(TauxAnnée(f, 0), 0.0);
  }

  void validerRetireUnCertificatSansCout() {
    Portefeuille &p = portefeuilleVide();
    p.Placements[0] = fiche('0', "Action");
    p.HistoriqueCours[0] = "cours0";
    p.Placements[1] = fiche('4', "Sans capital");
    p.Placements[2] = fiche('1', "Fonds");
    p.HistoriqueCours[2] = "cours2";
    p.Placements[250] = fiche('0', "Dernier");
    p.HistoriqueCours[250] = "cours250";
    p.PlacementCourant = 1;
    // The current record has no cost, so it is taken out and the later ones move down one place,
    // each with its quotes: index 2 goes to 1 and 250 goes to 249. Quotes moved out of step with
    // the records would end up under another security. Index 0 is not touched.
    ValiderPlacement(p, SaisiePlacement::Achat, TypeTauxFixe, ',', ' ');
    QCOMPARE(CléFiche(p.Placements[1]), FaireClé(char(161), '1', "Fonds"));
    QCOMPARE(p.HistoriqueCours[1], QByteArray("cours2"));
    QCOMPARE(p.HistoriqueCours[0], QByteArray("cours0"));
    QCOMPARE(CléFiche(p.Placements[249]), FaireClé(char(161), '0', "Dernier"));
    QCOMPARE(p.HistoriqueCours[249], QByteArray("cours250"));
    QVERIFY(p.Placements[250].isEmpty());
    QVERIFY(p.HistoriqueCours[250].isEmpty());
    QCOMPARE(p.PlacementCourant, -1);
  }

  void validerCompleteLesFiches() {
    Portefeuille &p = portefeuilleVide();
    // Index-linked certificate: the index and its date come from the purchase.
    QByteArray f = fiche('6', "Indice");
    ÉcrireChamp(f, Champs::Coût, " 5000");
    ÉcrireChamp(f, Champs::Règlement, "20080115");
    ÉcrireChamp(f, Champs::PrixAchat, "4 512.25");
    p.Placements[0] = f;
    p.PlacementCourant = 0;
    ValiderPlacement(p, SaisiePlacement::Achat, TypeBoursier, ',', ' ');
    // Nothing was written to this field or to the quote beforehand: the settlement date and the
    // purchase price fill them. The price keeps its space between thousands.
    QCOMPARE(Champ(p.Placements[0], Champs::Échéance), QByteArray("20080115"));
    QCOMPARE(Champ(p.Placements[0], Champs::Cours), QByteArray("4 512.25 "));
    QCOMPARE(p.PlacementCourant, 0);

    // Miscellaneous security: its value and date come from the cost and settlement.
    f = fiche('G', "Divers");
    ÉcrireChamp(f, Champs::Coût, " 1200");
    ÉcrireChamp(f, Champs::Règlement, "19991231");
    p.Placements[1] = f;
    p.PlacementCourant = 1;
    ValiderPlacement(p, SaisiePlacement::Achat, TypeDivers, ',', ' ');
    QCOMPARE(Trim(Champ(p.Placements[1], Champs::Quantité)), QByteArray("1200"));
    QCOMPARE(Champ(p.Placements[1], Champs::Échéance), QByteArray("19991231"));
  }

  void validerVideSansDeplacer_data() {
    QTest::addColumn<char>("type");
    QTest::addColumn<QByteArray>("coût");
    QTest::addColumn<QByteArray>("règlement");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<bool>("vidée");
    QTest::addColumn<bool>("déplacée");
    QTest::newRow("divers sans coût") << 'G' << QByteArray() << QByteArray("20080101") << QByteArray() << true << false;
    QTest::newRow("fonds protégé daté de 1899") << 'E' << QByteArray("10") << QByteArray("18991231") << QByteArray()
                                               << true << false;
    QTest::newRow("divers complet") << 'G' << QByteArray("10") << QByteArray("20080101") << QByteArray() << false
                                    << false;
    QTest::newRow("encaisse sans montant") << 'H' << QByteArray() << QByteArray() << QByteArray("20080101") << true
                                           << false;
    // A missing date removes the cash record and moves the next one down, while a missing amount
    // only empties it in place. The row after this one shows that a negative amount is valid.
    QTest::newRow("encaisse sans date") << 'H' << QByteArray("-25") << QByteArray() << QByteArray() << true << true;
    QTest::newRow("encaisse négative") << 'H' << QByteArray("-25") << QByteArray() << QByteArray("20080101") << false
                                       << false;
  }
  void validerVideSansDeplacer() {
    QFETCH(char, type);
    QFETCH(QByteArray, coût);
    QFETCH(QByteArray, règlement);
    QFETCH(QByteArray, date);
    QFETCH(bool, vidée);
    QFETCH(bool, déplacée);
    Portefeuille &p = portefeuilleVide();
    QByteArray f = fiche(type, "T");
    ÉcrireChamp(f, Champs::Coût, coût);
    ÉcrireChamp(f, Champs::Règlement, règlement);
    ÉcrireChamp(f, Champs::Échéance, date);
    p.Placements[0] = f;
    p.Placements[1] = fiche('0', "Suivant");
    p.PlacementCourant = 0;
    ValiderPlacement(p, SaisiePlacement::Achat, NuméroType(type), ',', ' ');
    // When the next record has moved into slot 0 that slot is not empty, so the expected move
    // stands in for the emptiness. The following line tells the two cases apart: slot 1 is empty
    // after a move and still filled when the record was emptied in place.
    QCOMPARE(p.Placements[0].isEmpty() || déplacée, vidée);
    if (vidée) QCOMPARE(p.Placements[1].isEmpty(), déplacée);
    if (déplacée) QCOMPARE(CléFiche(p.Placements[0]), FaireClé(char(161), '0', "Suivant"));
  }

  void validerCopieLesZonesDUneAction() {
    Portefeuille &p = portefeuilleVide();
    p.Placements[0] = fiche('0', "Action") + CoderTranche({20080101, 10, 1, 10, 0});
    p.PlacementCourant = 0;
    // Without the screen's boxes nothing is overwritten.
    const QByteArray avant = p.Placements[0];
    ValiderPlacement(p, SaisiePlacement::Achat, TypeActions, ',', '.');
    QCOMPARE(p.Placements[0], avant);
    ZonesAchat zones{"BNP.PA", 11, cp("Compte-titres à la banque"), "1.234,5"};
    // The two characters are the decimal and the thousands separator. With ',' and '.', the box
    // text "1.234,5" is stored as "1 234.5".
    ValiderPlacement(p, SaisiePlacement::Achat, TypeActions, ',', '.', &zones);
    // This is a reference to slot 0, so the later checks see what each new call has written
    // without fetching the record again.
    const QByteArray &f = p.Placements[0];
    QCOMPARE(Champ(f, Champs::Symbole), QByteArray("BNP.PA     "));
    QCOMPARE(Trim(Champ(f, Champs::Informations)), cp("Compte-titres à la banque"));
    QCOMPARE(Champ(f, Champs::Cours), QByteArray("1 234.5  "));
    // On the sale screen nothing is copied; for a money-market fund no symbol.
    zones.cours = "9";
    ValiderPlacement(p, SaisiePlacement::Vente, TypeActions, ',', '.', &zones);
    QCOMPARE(Champ(f, Champs::Cours), QByteArray("1 234.5  "));
    zones = {"X", 0, "", "2"};
    ValiderPlacement(p, SaisiePlacement::Achat, TypeMarchéMonétaire, ',', '.', &zones);
    QCOMPARE(Champ(f, Champs::Symbole), QByteArray("BNP.PA     "));
    QCOMPARE(Champ(f, Champs::Cours), QByteArray("2        "));

    // The save's call reads the boxes through the screen's reader.
    p.Saisie = SaisiePlacement::Achat;
    p.TypePlacement = TypeActions;
    // Called without arguments, ValiderPlacement takes the screen and the type from the portfolio
    // and calls this reader for the boxes, so the three members must be set first.
    p.ZonesÉcranAchat = [] { return ZonesAchat{"AIR.PA", 11, "", "7,25"}; };
    ValiderPlacement();
    QCOMPARE(Champ(f, Champs::Symbole), QByteArray("AIR.PA     "));
    QCOMPARE(Champ(f, Champs::Cours), QByteArray("7.25     "));
    // The portfolio outlives this test, so the reader and the screen are put back for the tests
    // that follow.
    p.ZonesÉcranAchat = nullptr;
    p.Saisie = SaisiePlacement::Aucune;
  }

  void semaines_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<int>("semaine");
    QTest::newRow("1er janvier") << QByteArray("2008-01-01") << 1;
    QTest::newRow("7 janvier") << QByteArray("2008-01-07") << 1;
    QTest::newRow("8 janvier") << QByteArray("2008-01-08") << 2;
    // Weeks are blocks of seven days from 1 January, so 8 January opens week 2. The last day of
    // the year would start a 53rd block but is kept in week 52, and 29 February counts as the
    // 28th.
    QTest::newRow("31 décembre") << QByteArray("2008-12-31") << 52;
    QTest::newRow("29 février") << QByteArray("2008-02-29") << SemaineDe(2, 28);
  }
  void semaines() {
    QFETCH(QByteArray, date);
    QFETCH(int, semaine);
    QByteArray ligne, prix = "10";
    QVERIFY(AjouterCours(ligne, date, prix, ','));
    const PointCours p = LirePointCours(ligne);
    QCOMPARE(p.année, 2008);
    QCOMPARE(p.semaine, semaine);
  }

  void prixDesPoints_data() {
    QTest::addColumn<QByteArray>("prix");
    QTest::addColumn<bool>("inscrit");
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QByteArray>("texteAprès");
    QTest::newRow("virgule décimale") << QByteArray("  12,5") << true << 12.5 << QByteArray("12.5");
    // Decimals past the fourth are cut, not rounded: 3.141592 gives 3.1415, where rounding would
    // give 3.1416. The caller's text keeps its full length.
    QTest::newRow("quatre décimales coupées") << QByteArray("3.141592") << true << 3.1415 << QByteArray("3.141592");
    // With a decimal point, five digits before it are refused, although the whole number 12345 in
    // the next row is accepted. Whole numbers go up to 32767, the largest signed 16-bit value.
    QTest::newRow("cinq chiffres avant le point") << QByteArray("10000.5") << false << 0.0 << QByteArray("10000.5");
    QTest::newRow("entier sans point") << QByteArray("12345") << true << 12345.0 << QByteArray("12345");
    QTest::newRow("32767") << QByteArray("32767") << true << 32767.0 << QByteArray("32767");
    QTest::newRow("au-delà de 32767") << QByteArray("32768") << false << 0.0 << QByteArray("32768");
    QTest::newRow("négatif") << QByteArray("-3,5") << false << 0.0 << QByteArray("-3.5");
    QTest::newRow("quatre chiffres et quatre décimales") << QByteArray("9999,9999") << true << 9999.9999
                                                         << QByteArray("9999.9999");
  }
  void prixDesPoints() {
    QFETCH(QByteArray, prix);
    QFETCH(bool, inscrit);
    QFETCH(double, valeur);
    QFETCH(QByteArray, texteAprès);
    QByteArray ligne;
    // The price text is tidied in place even when the point is refused: "-3,5" comes back as
    // "-3.5" and the line stays empty.
    QCOMPARE(AjouterCours(ligne, "2010-06-15", prix, ','), inscrit);
    QCOMPARE(prix, texteAprès);
    QCOMPARE(ligne.isEmpty(), !inscrit);
    if (inscrit) QVERIFY(qAbs(LirePointCours(ligne).prix - valeur) < 1e-9);
  }

  void datesDesPoints_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<bool>("inscrit");
    QTest::newRow("1995") << QByteArray("1995-06-01") << false;
    QTest::newRow("1996") << QByteArray("1996-06-01") << true;
    QTest::newRow("2216") << QByteArray("2216-06-01") << true;
    QTest::newRow("2217") << QByteArray("2217-06-01") << false;
    QTest::newRow("mois 13") << QByteArray("2008-13-01") << false;
    QTest::newRow("jour 32") << QByteArray("2008-01-32") << false;
    QTest::newRow("sans jour") << QByteArray("2008-01") << false;
    QTest::newRow("vide") << QByteArray() << false;
    // Years from 1996 to 2216 are accepted. A year or month in exponent form, such as 9E99, is a
    // number far out of range and has to be refused as well, not turned into some other date.
    QTest::newRow("année 9E99") << QByteArray("9E99-06-01") << false;
    QTest::newRow("mois 9E9") << QByteArray("2008-9E9-01") << false;
  }
  void datesDesPoints() {
    QFETCH(QByteArray, date);
    QFETCH(bool, inscrit);
    QByteArray ligne, prix = "1";
    QCOMPARE(AjouterCours(ligne, date, prix, ','), inscrit);
  }

  void ligneDeCours() {
    QByteArray ligne;
    auto ajouter = [&](const char *date, const char *prix) {
      QByteArray p = prix;
      return AjouterCours(ligne, date, p, ',');
    };
    QVERIFY(ajouter("2008-03-05", "10"));
    QVERIFY(ajouter("2008-01-02", "8"));
    QVERIFY(ajouter("2008-02-05", "9"));
    // Same week: the point is replaced.
    QVERIFY(ajouter("2008-03-06", "11"));
    QList<PointCours> points = LireLigneCours(ligne);
    // Points are ordered by date whatever the order they came in. 5 and 6 March fall in the same
    // week, so the fourth quote replaces the 10 with 11 and three points remain.
    QCOMPARE(points.size(), 3);
    QCOMPARE(points[0].prix, 8.0);
    QCOMPARE(points[1].prix, 9.0);
    QCOMPARE(points[2].prix, 11.0);

    // 156 newer points: an older quote goes in at the start and is dropped.
    ligne.clear();
    for (int a = 2001; a <= 2003; ++a)
      for (int s = 1; s <= 52; ++s) ligne += CoderPointCours(a, s, 5, 0);
    QCOMPARE(ligne.size(), MaxLigneCours);
    // Three years of 52 points of 6 bytes make 936 bytes, the full length. The older quote would
    // stand first, and the cut is made at the front, so it is lost and 2001 still leads the line.
    QVERIFY(ajouter("2000-06-01", "1"));
    QCOMPARE(ligne.size(), MaxLigneCours);
    QCOMPARE(LirePointCours(ligne).année, 2001);
    // A newer one pushes the oldest out.
    QVERIFY(ajouter("2004-01-01", "7"));
    // The point of 2004 is added at the end and week 1 of 2001 falls off the front, which leaves
    // week 2 as the oldest.
    QCOMPARE(LirePointCours(ligne).semaine, 2);
    QCOMPARE(LirePointCours(ligne.right(6)).prix, 7.0);
  }

  void ligneAbimeeNeDecalePasLesPoints() {
    QByteArray ligne = CoderPointCours(2008, 1, 5, 0) + "xy";
    QByteArray prix = "6";
    QVERIFY(AjouterCours(ligne, "2008-02-01", prix, ','));
    // The two stray bytes are dropped before the new point is added: 6 + 6 = 12. Had they stayed,
    // later points would no longer start at a multiple of 6 and would be read wrongly.
    QCOMPARE(ligne.size(), 12);
    QCOMPARE(LirePointCours(ligne.mid(6)).prix, 6.0);
  }

  void ajouterCoursSurLePortefeuille() {
    Portefeuille &p = portefeuilleVide();
    QByteArray prix = " 12.5";
    AjouterCours("2008-01-10", prix, 3);
    QCOMPARE(p.HistoriqueCours[3].size(), 6);
    QCOMPARE(prix, QByteArray("12.5"));
    prix = " 13";
    AjouterCours("2008-01-10", prix, -1);
    AjouterCours("2008-01-10", prix, 300);
    // The call tidies the price whichever index it gets: " 13" loses its space even with -1 and
    // 300.
    QCOMPARE(prix, QByteArray("13"));
  }

  void nombresEtDates() {
    QCOMPARE(Date8DeTirets("2008-03-15"), 20080315.0);
    QCOMPARE(NuméroJour(2008, 2, 29), NuméroJour(2008, 2, 28));
    // A day number is the year times 365 plus the day of the year, with no leap days: 1 January
    // 2008 gives 732920 + 1. That is why 29 February shares the number of the 28th.
    QCOMPARE(NuméroJour(2008, 1, 1), 2008 * 365 + 1);
    QCOMPARE(JourPlafonné(31, 2), 28);
    QCOMPARE(JourPlafonné(31, 4), 30);
    QCOMPARE(JourPlafonné(31, 8), 31);
    QByteArray f = fiche('4', "C");
    // The month here is 14, so the field holds no valid date and its day number is 0.
    ÉcrireChamp(f, Champs::Règlement, "20081401");
    QCOMPARE(JourDuChamp(f, Champs::Règlement), 0);
    QCOMPARE(NormaliserNombre("1.234,50", ',', '.'), QByteArray("1 234.50"));
    QCOMPARE(TexteDate8("2008-03-15"), QByteArray("20080315"));
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    // The text is read with the separators set just above and stored with a space between
    // thousands and a point for decimals. Missing decimals are filled with zeros, and surplus ones
    // are cut: 3,14159 keeps 3.1415.
    QCOMPARE(NombreStocké("12345,5", 2), QByteArray("12 345.50"));
    QCOMPARE(NombreStocké("3,14159", 4), QByteArray("3.1415"));
    ÉcrireNombre(f, Champs::Coût, 1234.5);
    QCOMPARE(Champ(f, Champs::Coût), QByteArray(" 1234.5         "));
    QCOMPARE(ChampNombre(f, Champs::Coût), 1234.5);
    // A stored amount may hold a space between thousands, and reading it must skip that space, or
    // 1 234.50 would be read as 1.
    ÉcrireChamp(f, Champs::Coût, "1 234.50");
    QCOMPARE(ChampNombre(f, Champs::Coût), 1234.5);
  }

  void chercherEtCaseLibre() {
    Portefeuille &p = portefeuilleVide();
    p.Placements[0] = fiche('0', cp("Société Générale"));
    p.Placements[2] = fiche('0', "Autre");
    QCOMPARE(TrouverPlacement(p, FaireClé(char(161), '0', cp("SOCIÉTÉ GÉNÉRALE"))), 0);
    QCOMPARE(TrouverPlacement(p, FaireClé(char(161), '0', "Autre")), 2);
    QCOMPARE(TrouverPlacement(p, FaireClé(char(161), '1', "Autre")), -1);
    // The lowest empty index is returned, here the gap between records 0 and 2; with no empty slot
    // left the answer is -1.
    QCOMPARE(CaseLibre(p), 1);
    for (int i = 0; i < NbFiches; ++i) p.Placements[i] = fiche('0', QByteArray::number(i));
    QCOMPARE(CaseLibre(p), -1);
  }
};

// This macro creates no application object, so tests added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
