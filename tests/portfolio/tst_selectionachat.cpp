/*
 * Tests the steps that select a purchase: the characters allowed in a box, the files of a folder,
 * the account, the title's slot and its tranches, then the sorting and searching of lists. Several
 * tests work on the one portfolio returned by portefeuille(), so vide() has to be called first to
 * clear what an earlier test left. Records are built with FaireClé, NouvelleFiche and CoderTranche
 * and checked by byte position. Displayed numbers depend on the separators that init() sets.
 */
#include <QTest>

#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/selectionachat.h"
#include "support/support.h"

namespace {

// Literals here are UTF-8 while records hold one byte per character, so accented text must be
// converted before it is padded or compared by position.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

Portefeuille &vide() {
  Portefeuille &p = portefeuille();
  ViderPortefeuille(p);
  ViderTableValeurs(p);
  // The saved initial tranches are cleared separately, after the portfolio and the value table;
  // otherwise the checks on TranchesInitiales could see those of another test.
  for (auto &t : p.TranchesInitiales) t.clear();
  return p;
}

// An entry is 31 bytes: a code counted up from 161, then the name padded to 30. Entry 3 therefore
// has code 164.
QByteArray listeDeComptes(int n) {
  QByteArray l;
  for (int i = 0; i < n; ++i) l += Chr(161 + i) + LSet("Compte " + QByteArray::number(i), 30);
  return l;
}

}  // namespace

class TestSelectionAchat : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    réinitialiserPourTests();
    // The decimal comma and the blank for thousands are what make 12345.5 read "12 345,50" in
    // tranchesChargees.
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
  }

  void caracteresPermis_data() {
    QTest::addColumn<int>("boîte");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("permis");
    // The same character can be allowed in one box and refused in another: a point or a slash is
    // refused in a file name but accepted in an account or a title. Code 161 is refused in a title
    // because it is an account code.
    const struct {
      const char *nom;
      int boîte, code;
      bool permis;
    } cas[] = {
        {"lettre au fichier", BoîteFichier, 'a', true},
        {"point au fichier", BoîteFichier, '.', false},
        {"barre oblique au fichier", BoîteFichier, '/', false},
        {"guillemet au fichier", BoîteFichier, '"', false},
        {"cédille seule au fichier", BoîteFichier, 0xB8, false},
        {"point au compte", BoîteCompte, '.', true},
        {"barre oblique au titre", BoîteTitre, '/', true},
        {"É majuscule au compte", BoîteCompte, 0xC9, true},
        {"À majuscule au compte", BoîteCompte, 0xC0, false},
        {"Ç majuscule au titre", BoîteTitre, 0xC7, false},
        {"espace insécable au titre", BoîteTitre, 0xA0, false},
        {"code de compte 161 au titre", BoîteTitre, 161, false},
        {"é minuscule au fichier", BoîteFichier, 0xE9, true},
        {"tabulation", BoîteTitre, 9, false},
        {"retour arrière n'est pas un caractère", BoîteCompte, 8, false},
        {"code 200", BoîteCompte, 200, true},
    };
    for (const auto &c : cas) QTest::newRow(c.nom) << c.boîte << c.code << c.permis;
  }
  void caracteresPermis() {
    QFETCH(int, boîte);
    QFETCH(int, code);
    QFETCH(bool, permis);
    QCOMPARE(CaractèreSélectionPermis(boîte, code), permis);
  }

  void fichiersDuDossier() {
    // Extensions match in either case, and the name stops at its first point, so "Vieux.copie.ACH"
    // gives "Vieux". Blanks around a name go, an empty name is skipped, and the folder's order is
    // kept.
    const QStringList dossier{"Maison.ACH",
                              "maison.VEN",
                              "Chalet.ach",
                              "Vieux.copie.ACH",
                              ".ACH",
                              " Espace .ACH",
                              "ACH",
                              "Autre.ACHX",
                              QString::fromUtf8("Épargne.Ach")};
    QCOMPARE(NomsFichiersAchats(dossier), (QList<QByteArray>{"Maison", "Chalet", "Vieux", "Espace", cp("Épargne")}));
  }

  // The name typed in another case selects the stored account; a new name is
  // stored as typed under the first unused code; the 26th is refused.
  void comptes() {
    Portefeuille &p = vide();
    // Code 162 is left unused between 161 and 163, so the new account must fill that hole instead
    // of taking 164.
    p.ListeComptes = Chr(161) + LSet(cp("Épargne"), 30) + Chr(163) + LSet("Banque", 30);
    RésultatCompte r = OuvrirCompte(p, cp("éPARGNE"));
    QCOMPARE(r.issue, RésultatCompte::Trouvé);
    QCOMPARE(r.code, 161);
    r = OuvrirCompte(p, "courtier");
    QCOMPARE(r.issue, RésultatCompte::Créé);
    QCOMPARE(r.code, 162);
    // Two entries of 31 bytes come first; position 63 holds the new code and position 64 starts
    // its name.
    QCOMPARE(Mid(p.ListeComptes, 64, 30), LSet("courtier", 30));

    // 24 accounts use codes 161 to 184, which leaves 185 for the last one.
    p.ListeComptes = listeDeComptes(24);
    r = OuvrirCompte(p, "Vingt-cinquième");
    QCOMPARE(r.issue, RésultatCompte::Créé);
    QCOMPARE(r.code, 185);
    const QByteArray avant = p.ListeComptes;
    r = OuvrirCompte(p, "Vingt-sixième");
    QCOMPARE(r.issue, RésultatCompte::Plein);
    QCOMPARE(p.ListeComptes, avant);
    // A full list still opens the accounts it already holds, whatever the case typed.
    QCOMPARE(OuvrirCompte(p, "COMPTE 3").code, 164);
  }

  void titresEtRecherche() {
    Portefeuille &p = vide();
    const char a = char(161), b = char(162);
    // Slot 2 is left empty on purpose: it is the first free one, expected below for a new title.
    p.Placements[0] = NouvelleFiche(FaireClé(a, '0', "Alcan"));
    p.Placements[1] = NouvelleFiche(FaireClé(b, '0', "Bell"));
    p.Placements[3] = NouvelleFiche(FaireClé(a, '0', cp("Énergie")));
    p.Placements[4] = NouvelleFiche(FaireClé(a, '4', "Dépôt"));
    QCOMPARE(TitresDuCompte(p, a, '0'), (QList<QByteArray>{"Alcan", cp("Énergie")}));

    PlacementTrouvé t = ChercherPlacement(p, a, '0', cp("éNERGIE"));
    QCOMPARE(t.index, 3);
    QVERIFY(!t.nouveau);
    // "Alcan" exists in account a but not in b, so it counts as new. The account, the type and the
    // title together identify a placement.
    t = ChercherPlacement(p, b, '0', "Alcan");
    QCOMPARE(t.index, 2);
    QVERIFY(t.nouveau);

    PréparerNouveauPlacement(p, t.index, b, '0', "Alcan");
    QCOMPARE(p.Placements[2].size(), 300);
    // The key is 32 bytes: account code, type and a title of 30.
    QCOMPARE(Left(p.Placements[2], 32), FaireClé(b, '0', "Alcan"));
    // A longer slot keeps its bytes after the key.
    p.Placements[5] = QByteArray(400, 'x');
    PréparerNouveauPlacement(p, 5, a, '1', "Fonds");
    QCOMPARE(p.Placements[5].size(), 400);
    QCOMPARE(Mid(p.Placements[5], 33, 1), QByteArray("x"));

    // Once the slots are all taken, a new title is still reported as new, but with index -1, which
    // must be tested before it is used as a slot.
    for (int i = 0; i < NbFiches; ++i)
      if (p.Placements[i].isEmpty()) p.Placements[i] = NouvelleFiche(FaireClé(a, '1', QByteArray::number(i)));
    t = ChercherPlacement(p, a, '0', "Nouveau");
    QCOMPARE(t.index, -1);
    QVERIFY(t.nouveau);
  }

  void tranchesChargees() {
    Portefeuille &p = vide();
    QByteArray f = NouvelleFiche(FaireClé(char(161), '0', "Alcan"));
    // A tranche is 45 bytes after the 300 of the record, given as date, amount, quantity, price
    // and reinvested flag.
    f += CoderTranche({20080315, 12345.5, 10, 123.45, 1});
    f += CoderTranche({20090102, 99.999, 2.5, 40, 0});
    f += "2010";  // a piece that starts within the record still counts
    p.Placements[7] = f;
    // With false, the first 192 bytes of the record are kept in entry 0; with true, entries 0 and
    // 1 are found empty at the end.
    RetenirPlacementInitial(p, 7, false);
    QCOMPARE(p.TranchesInitiales[0], Left(f, 192));
    const QList<RangéeTranche> r = ChargerTranches(p, 7);
    QCOMPARE(r.size(), 3);
    QCOMPARE(r[0].date, QByteArray("2008-03-15"));
    QCOMPARE(r[0].montant, QByteArray("12 345,50"));
    QCOMPARE(r[0].quantité, QByteArray("10,0000"));
    QCOMPARE(r[0].prix, QByteArray("123,4500"));
    QCOMPARE(r[0].réinvesti, QByteArray("Oui"));
    // Display rounds to cents, so 99.999 shows as 100,00; the value table keeps its numbers apart
    // from this text.
    QCOMPARE(r[1].montant, QByteArray("100,00"));
    QCOMPARE(r[1].réinvesti, QByteArray("Non"));
    // Rows and columns of the value table count from 1, while the returned list counts from 0:
    // r[0] goes with row 1.
    QCOMPARE(p.TableValeurs[1][1], 20080315.0);
    QCOMPARE(p.TableValeurs[2][3], 2.5);
    // The second tranche starts at 301 + 45 = 346.
    QCOMPARE(p.TranchesInitiales[2], Mid(f, 346, 45));
    QCOMPARE(p.TranchesInitiales[3], QByteArray("2010"));
    RetenirPlacementInitial(p, 7, true);
    QVERIFY(p.TranchesInitiales[0].isEmpty());
    QVERIFY(p.TranchesInitiales[1].isEmpty());
  }

  // A hand-edited tranche date that fits no integer reads as no date.
  void trancheADateIllisible() {
    Portefeuille &p = vide();
    p.Placements[0] = NouvelleFiche(FaireClé(char(161), '0', "Alcan")) + LSet("1E+30", 10) +
                      Mid(CoderTranche({20080315, 100, 1, 100, 1}), 11, 35);
    const QList<RangéeTranche> r = ChargerTranches(p, 0);
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].date, QByteArray("0-00-00"));
    QCOMPARE(p.TableValeurs[1][1], 0.0);
    QCOMPARE(r[0].montant, QByteArray("100,00"));
  }

  void ordreDesListes() {
    // Accents and case do not count at first: "Œuvre" sorts as "oeuvre", after "Oeil". Names that
    // are then equal, such as "BANQUE" and "banque", put the capitals first.
    QList<QByteArray> l{"banque", cp("École"), "Ecureuil", "Zinc", "alcan", cp("Œuvre"), "Oeil", "BANQUE"};
    TrierListe(l);
    QCOMPARE(l, (QList<QByteArray>{"alcan", "BANQUE", "banque", cp("École"), "Ecureuil", "Oeil", cp("Œuvre"), "Zinc"}));
  }

  void rechercheParMoitie_data() {
    QTest::addColumn<QByteArray>("tapé");
    QTest::addColumn<int>("attendu");
    QTest::newRow("vide: le premier") << QByteArray() << 0;
    QTest::newRow("début exact, premier des pareils") << QByteArray("ba") << 1;
    QTest::newRow("casse et blancs ignorés") << QByteArray("  BAN ") << 1;
    QTest::newRow("accent ignoré") << cp("éco") << 4;
    QTest::newRow("le dernier") << QByteArray("zinc") << 7;
    QTest::newRow("au-delà de la fin: le dernier") << QByteArray("zz") << 7;
    QTest::newRow("sans correspondance: où la recherche s'arrête") << QByteArray("c") << 4;
    QTest::newRow("avant le premier") << QByteArray("0") << 0;
  }
  void rechercheParMoitie() {
    QFETCH(QByteArray, tapé);
    QFETCH(int, attendu);
    // Sorted positions run from 0 for "Alcan" to 7 for "Zinc". "ba" fits both 1 and 2 and must
    // give the first; "c" fits none and gives 4, where the halving ends.
    QList<QByteArray> l{"Alcan", "Banque A", "Banque B", "Bell", cp("École"), "Ecureuil", "Sears", "Zinc"};
    TrierListe(l);
    QCOMPARE(ChercherParMoitié(l, tapé), attendu);
  }
  // An empty list has no line to select, hence -1.
  void rechercheDansListeVide() { QCOMPARE(ChercherParMoitié({}, "a"), -1); }
};

QTEST_GUILESS_MAIN(TestSelectionAchat)
#include "tst_selectionachat.moc"
