/*
 * Drives a loan sheet as its screen would: a test fills the boxes of FeuilleEmprunt, calls a
 * write, a final check or a load, then compares the boxes, the stored text and the warnings shown.
 * The loans lie end to end in one global text, in records of 130 characters, and PositionEmprunt
 * is the zero-based offset of the sheet's record, or -1 while it has none. Screen actions are
 * replaced by hooks that count calls or note the focus. Answers to message boxes are queued before
 * the call that opens them, and cleanup checks that none is left over.
 */
#include <QtTest>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "household/emprunt.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

struct Notation {
  char décimal, milliers;
  int choix;
};
// 0 decimal comma and blank, 1 point and comma, 2 comma and point.
const Notation notations[] = {{',', ' ', 0}, {'.', ',', 1}, {',', '.', 2}};

// VirguleDécimale is derived from the separator, -1 for a comma and 0 for a point, so the two
// options can't disagree.
void choisirNotation(int n) {
  auto &p = paramètres();
  p.SéparateurDécimal = notations[n].décimal;
  p.SéparateurMilliers = notations[n].milliers;
  p.ChoixMilliers = notations[n].choix;
  p.VirguleDécimale = notations[n].décimal == ',' ? -1 : 0;
}

// "D" and "M" stand for the notation's decimal and thousands separators.
QByteArray enNotation(QByteArray t, int n) {
  // Works on a copy. A "." in an expected text is left alone, which lets a row ask for a point in
  // every notation.
  for (char &c : t) {
    if (c == 'D') c = notations[n].décimal;
    else if (c == 'M') c = notations[n].milliers;
  }
  return t;
}

// The program's texts are bytes in its own encoding while the sources are UTF-8, so an accented
// label has to be converted before it is compared.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// Reads one field of the record that starts at the zero-based offset given; Mid counts from 1, and
// so do the positions in ChampsEmprunt. The padding is kept, so callers trim when they compare a
// text.
QByteArray champ(int position, int code) {
  const PlaceChampEmprunt c = ChampsEmprunt[static_cast<size_t>(code)];
  return Mid(magasinEmprunts().TexteEmprunts, position + c.position, c.largeur);
}

// Fields 0 to 5 are in Text1, 7 and 8 in Text2. Fields 6 and 9 are lists and must not be passed:
// they would land on the payment box. The result is a reference, so a test can type through it.
QByteArray &boîte(FeuilleEmprunt &f, int code) {
  return code <= 5 ? f.Text1[static_cast<size_t>(code)] : f.Text2[code == 7 ? 0 : 1];
}

// Builds a whole record: 30 + 30 + 20 + 10 + 12 + 1 + 5 + 2 + 12 + 7 + 1 = 130 characters. The
// widths must follow ChampsEmprunt, or each field after the wrong one is read out of place. The
// two blanks after the duration are the reserved characters 109 and 110.
QByteArray fiche(const char *description, const char *date = "2000-09-25", const char *montant = "10000",
                 char fréquence = '3', const char *durée = "5", const char *paiement = "0", const char *taux = "6",
                 char pays = '1') {
  return LSet(description, 30) + LSet("Banque", 30) + LSet("A-1", 20) + LSet(date, 10) + LSet(montant, 12) +
         fréquence + LSet(durée, 5) + "  " + LSet(paiement, 12) + LSet(taux, 7) + pays;
}

}  // namespace

// One sheet serves all the tests and is replaced before each one; the hooks capture this object,
// whose counters they update.
class TestEmprunt : public QObject {
  Q_OBJECT
  FeuilleEmprunt f;
  // The focus starts at -1 because 0 is a real field, the description.
  int effacements = 0, paiements = 0, bulles = 0, focus = -1;

  // Replacing the sheet also drops its hooks, so they are installed again, and before the first
  // method that might call one. The counters restart here too, so a test counts its own calls.
  void nouvelleFeuille() {
    f = FeuilleEmprunt();
    f.raccords.Effacegrille = [this] { ++effacements; };
    f.raccords.AffPaiement = [this] { ++paiements; };
    f.raccords.bulleDate = [this] { ++bulles; };
    f.raccords.focusChamp = [this](int c) { focus = c; };
    f.raccords.avis = montrerAvis;
    effacements = paiements = bulles = 0;
    focus = -1;
    f.ListerEmprunts();
    f.NouvelleFiche();
  }
  QStringList textesVus() const {
    QStringList l;
    for (const Boites::Vue &v : Boites::vues()) l << v.texte;
    return l;
  }

 private slots:
  void initTestCase() { préparerBoîtesDeTest(); }
  // The date is fixed before the sheet is made, since a new sheet is dated today and the tests
  // expect 2026-03-15.
  void init() {
    réinitialiserPourTests();
    fixerAujourdhui(QDate(2026, 3, 15));
    annoncerÉcranOuvert(QStringLiteral("emprunt"));
    nouvelleFeuille();
  }
  void cleanup() {
    fixerAujourdhui(QDate());
    // An answer still waiting means that an expected box never opened. Checking it here covers
    // each row without a line in every test.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // Each field's checks and replacements, in each notation, outside and in
  // the silent mode.
  void champs_data() {
    QTest::addColumn<int>("notation");
    QTest::addColumn<bool>("muet");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("tape");
    QTest::addColumn<QByteArray>("boite");    // the box afterwards ("D", "M" the separators)
    QTest::addColumn<QByteArray>("stocke");   // the record's field, trimmed
    QTest::addColumn<QString>("avertissement");
    const QString montant = QStringLiteral("Le montant de l'emprunt doit être supérieur à 199.");
    const QString taux = QStringLiteral("Le taux des intérêts doit se situer entre 1 et 90 %.");
    const QString durée = QStringLiteral("La durée de l'emprunt doit se situer entre 3 mois (0,25 an) et 40 ans.");
    const QString paiement = QStringLiteral("Le montant des paiements doit être égal ou supérieur à 2.");
    const QString date = QStringLiteral("Écrire l'année, le mois et le jour\r\nde la date de l'emprunt.\r\nExemple : 2000-09-25");
    for (int n = 0; n < 3; ++n) {
      // Adds the number of the notation to the name, so that the three passes give distinct rows.
      auto ligne = [n](const char *nom) -> QTestData & { return QTest::newRow(qPrintable(QString::number(n) + ": " + QString::fromUtf8(nom))); };
      ligne("description") << n << false << 0 << QByteArray("  Auto  ") << QByteArray("Auto") << QByteArray("Auto") << QString();
      // The box shows the grouped amount with two decimals; the record keeps the bare number,
      // "12500", with a point if it has decimals. With four digits, as in the next row, there is
      // no grouping.
      ligne("montant groupé") << n << false << 4 << QByteArray("12500") << QByteArray("12M500D00") << QByteArray("12500") << QString();
      ligne("montant de quatre chiffres") << n << false << 4 << QByteArray("1500") << QByteArray("1500D00") << QByteArray("1500") << QString();
      // 1234.565 lies halfway between two cents and goes to the even one, 1234.56.
      ligne("montant au cent pair") << n << false << 4 << QByteArray("1234D565") << QByteArray("1234D56") << QByteArray("1234.56") << QString();
      // The limit itself is refused and 199.50 passes, so an amount must be strictly above 199. A
      // refused amount is replaced by 200 in both the box and the record, which keeps the register
      // within its limits.
      ligne("montant de 199 refusé") << n << false << 4 << QByteArray("199") << QByteArray("200D00") << QByteArray("200") << montant;
      ligne("montant de 199,50 accepté") << n << false << 4 << QByteArray("199D50") << QByteArray("199D50") << QByteArray("199.5") << QString();
      ligne("montant vide muet") << n << true << 4 << QByteArray("") << QByteArray("") << QByteArray("0") << QString();
      // The silent mode formats and stores an amount that the ordinary mode would refuse, with no
      // warning and no replacement.
      ligne("montant bas muet gardé") << n << true << 4 << QByteArray("50") << QByteArray("50D00") << QByteArray("50") << QString();
      ligne("taux de 0,5 refusé") << n << false << 5 << QByteArray("0D5") << QByteArray("1D00") << QByteArray("1") << taux;
      ligne("taux de 95 refusé") << n << false << 5 << QByteArray("95") << QByteArray("1D00") << QByteArray("1") << taux;
      ligne("taux de 90 accepté") << n << false << 5 << QByteArray("90") << QByteArray("90D00") << QByteArray("90") << QString();
      ligne("taux de 9,25") << n << false << 5 << QByteArray("9D25") << QByteArray("9D25") << QByteArray("9.25") << QString();
      ligne("taux hors limites muet") << n << true << 5 << QByteArray("95") << QByteArray("95D00") << QByteArray("95") << QString();
      // Unlike the amounts, a duration is stored with the separator of the notation in force, as
      // "D" in the stored column shows. A whole number of years gets no decimals.
      ligne("durée de 2,5") << n << false << 7 << QByteArray("2D5") << QByteArray("2D50") << QByteArray("2D50") << QString();
      ligne("durée de 40") << n << false << 7 << QByteArray("40") << QByteArray("40") << QByteArray("40") << QString();
      ligne("durée d'un quart") << n << false << 7 << QByteArray("0D25") << QByteArray("0D25") << QByteArray("0D25") << QString();
      ligne("durée de 0,2 refusée") << n << false << 7 << QByteArray("0D2") << QByteArray("1") << QByteArray("1") << durée;
      ligne("durée de 41 refusée") << n << false << 7 << QByteArray("41") << QByteArray("1") << QByteArray("1") << durée;
      // An empty duration is no fault at this stage, since a payment can take its place; the final
      // check decides when both are missing.
      ligne("durée vide") << n << false << 7 << QByteArray("") << QByteArray("") << QByteArray("") << QString();
      ligne("durée trop longue muette") << n << true << 7 << QByteArray("50") << QByteArray("50") << QByteArray("50") << QString();
      ligne("paiement") << n << false << 8 << QByteArray("193D33") << QByteArray("193D33") << QByteArray("193.33") << QString();
      ligne("paiement de 1 refusé") << n << false << 8 << QByteArray("1") << QByteArray("2D00") << QByteArray("2") << paiement;
      ligne("paiement vide") << n << false << 8 << QByteArray("") << QByteArray("") << QByteArray("0") << QString();
      ligne("date courte") << n << false << 3 << QByteArray("2000-9-5") << QByteArray("2000-09-05") << QByteArray("2000-09-05") << QString();
      // The stored column isn't read for this row: champs() returns early once it has seen that
      // nothing was written.
      ligne("date refusée") << n << false << 3 << QByteArray("2000-13-01") << QByteArray("2000-13-01") << QByteArray("") << date;
      // In the silent mode the box takes the normalised text, even a refused one.
      ligne("date incomplète muette") << n << true << 3 << QByteArray("2000-13-01") << QByteArray("2000-") << QByteArray("2000-") << QString();
      ligne("date courte muette") << n << true << 3 << QByteArray("2000-9-5") << QByteArray("2000-09-05") << QByteArray("2000-09-05") << QString();
    }
    // A big amount is cut before its decimals (two separators at most).
    QTest::newRow("montant de 12 caractères et plus") << 0 << false << 4 << QByteArray("123456789012") << QByteArray("123456 789 012") << QByteArray("123456789012") << QString();
  }
  void champs() {
    QFETCH(int, notation);
    QFETCH(bool, muet);
    QFETCH(int, code);
    QFETCH(QByteArray, tape);
    QFETCH(QByteArray, boite);
    QFETCH(QByteArray, stocke);
    QFETCH(QString, avertissement);
    choisirNotation(notation);
    boîte(f, code) = enNotation(tape, notation);
    // Must come before the write, which opens the box and takes its answer at once.
    if (!avertissement.isEmpty()) Boites::répondre(vbOK);
    const bool accepté = f.EcrireChampEmprunt(code, muet ? Vérification::Silencieuse : Vérification::Ordinaire);
    QCOMPARE(accepté, avertissement.isEmpty());
    QCOMPARE(textesVus(), avertissement.isEmpty() ? QStringList() : QStringList{avertissement});
    if (!avertissement.isEmpty()) {
      QCOMPARE(Boites::vues().first().boutons, int(vbExclamation));
      // A refusal sends the focus back to the field at fault.
      QCOMPARE(focus, code);
    }
    QCOMPARE(boîte(f, code), enNotation(boite, notation));
    if (code == 3 && !accepté) {
      QVERIFY(magasinEmprunts().TexteEmprunts.isEmpty());  // a refused date is not written and claims nothing
      QCOMPARE(bulles, 1);
      return;
    }
    // Writing on a sheet without a record claims the first slot, here offset 0 of an empty
    // register, and the record has its full length from the first field on.
    QCOMPARE(f.PositionEmprunt, 0);
    QCOMPARE(magasinEmprunts().TexteEmprunts.size(), LongueurFicheEmprunt);
    QCOMPARE(Trim(champ(0, code)), enNotation(stocke, notation));
    // The payment is worked out again after an accepted entry in the ordinary mode; a silent or
    // refused write must leave it alone.
    QCOMPARE(paiements, muet || !accepté ? 0 : 1);
  }

  // The lists: Chr(48 + index); a change raises the flags outside the silent
  // mode and clears the schedule in every mode.
  void listes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("muet");
    QTest::addColumn<QByteArray>("stocke");
    QTest::addColumn<bool>("change");
    QTest::newRow("fréquence changée") << 6 << 5 << false << QByteArray("5") << true;
    QTest::newRow("fréquence muette") << 6 << 5 << true << QByteArray("5") << true;
    QTest::newRow("fréquence gardée") << 6 << 3 << false << QByteArray("3") << false;
    // No choice counts as index 0. The last choice was 3, so this is a change, and the last choice
    // becomes 0 rather than -1.
    QTest::newRow("fréquence sans choix") << 6 << -1 << false << QByteArray("0") << true;
    QTest::newRow("pays changé") << 9 << 0 << false << QByteArray("0") << true;
    QTest::newRow("pays gardé") << 9 << 1 << false << QByteArray("1") << false;
  }
  void listes() {
    QFETCH(int, code);
    QFETCH(int, index);
    QFETCH(bool, muet);
    QFETCH(QByteArray, stocke);
    QFETCH(bool, change);
    // These are the values a new index is compared with: 3 and 1 again mean no change. Setting
    // them here keeps the rows independent of the defaults.
    paramètres().DernièreFréquence = 3;
    paramètres().DernierPays = 1;
    (code == 6 ? f.Fréquence : f.Pays) = index;
    QVERIFY(f.EcrireChampEmprunt(code, muet ? Vérification::Silencieuse : Vérification::Ordinaire));
    QCOMPARE(champ(0, code), stocke);
    QCOMPARE(effacements, change ? 1 : 0);
    // The silent mode leaves both flags down although it writes the record, remembers the choice
    // and clears the schedule.
    QCOMPARE(f.ChoixModifié, change && !muet);
    QCOMPARE(magasinEmprunts().EmpruntsModifiés, change && !muet);
    QCOMPARE(code == 6 ? paramètres().DernièreFréquence : paramètres().DernierPays, std::max(0, index));
  }

  // The schedule is cleared when a box it depends on changed since its focus.
  void effacementsDeGrille() {
    // The comparison uses the text after formatting: "10000" becomes "10 000,00", the same as on
    // entry, so the schedule stays. The rate enters as "6" and leaves as "6,00", which counts as a
    // change.
    f.Text1[4] = "10000";
    f.TexteÀLEntrée = "10 000,00";
    QVERIFY(f.EcrireChampEmprunt(4));
    QCOMPARE(effacements, 0);
    f.TexteÀLEntrée = f.Text1[5] = "6";
    QVERIFY(f.EcrireChampEmprunt(5));
    QCOMPARE(effacements, 1);  // "6" shows "6,00"
    f.TexteÀLEntrée = "";
    f.Text1[1] = "Banque";
    QVERIFY(f.EcrireChampEmprunt(1));
    QCOMPARE(effacements, 1);  // the lender is not in the schedule
  }

  // Writing is blocked while a list has the focus.
  void saisieBloquee() {
    f.SaisieBloquée = true;
    f.Text1[0] = "Auto";
    // The call reports success although it wrote nothing, so a blocked write isn't taken for a
    // refusal.
    QVERIFY(f.EcrireChampEmprunt(0));
    QVERIFY(magasinEmprunts().TexteEmprunts.isEmpty());
    QCOMPARE(f.PositionEmprunt, -1);
  }

  // A lender on a new sheet claims a slot; the final check blanks it again.
  void preteurSeul() {
    f.Text1[1] = "Banque";
    QVERIFY(f.EcrireChampEmprunt(1));
    QCOMPARE(f.PositionEmprunt, 0);
    QCOMPARE(Trim(champ(0, 1)), QByteArray("Banque"));
    // A duration is given so that the empty amount is what stops the check.
    f.Text2[0] = "5";
    Boites::répondre(vbOK);  // the empty amount
    QVERIFY(!f.VérifierFinal());
    // The record is blanked even though the check failed, because a record without description
    // isn't kept. The slot stays in the text as 130 blanks and isn't counted in the label.
    QCOMPARE(magasinEmprunts().TexteEmprunts, Space(130));
    QCOMPARE(f.ÉtiquetteListe, cp("Emprunts enregistrés (0)"));
  }

  // A freed slot is taken by the next loan; a removed record leaves no gap;
  // a text with a cut record is made whole before a new one.
  void places() {
    auto &t = magasinEmprunts().TexteEmprunts;
    // The middle slot, at offset 130, is free. The new loan must go there rather than to the end,
    // so the text keeps its three records.
    t = fiche("Auto") + Space(130) + fiche("Maison");
    f.Text1[0] = "Bateau";
    QVERIFY(f.EcrireChampEmprunt(0));
    QCOMPARE(f.PositionEmprunt, 130);
    QCOMPARE(Mid(t, 131, 30), LSet("Bateau", 30));
    QCOMPARE(Mid(t, 161, 100), Space(100));  // the rest of the slot as it was
    f.PositionEmprunt = 0;
    f.RetirerFiche();
    // Removing a record takes its 130 characters out, so the following ones move down: the boat
    // goes from offset 130 to 0 and the house from 260 to 130. An offset kept from before the
    // removal is no longer valid.
    QCOMPARE(t.size(), 260);
    QCOMPARE(Mid(t, 1, 6), QByteArray("Bateau"));
    QCOMPARE(Mid(t, 131, 6), QByteArray("Maison"));
    // 133 characters aren't a whole number of records. The new loan must start at 130, on a record
    // boundary, and leave 260 characters; starting at 133 would put its fields out of step with
    // the positions.
    t = fiche("Auto") + "xyz";
    f.PositionEmprunt = -1;
    QVERIFY(f.EcrireChampEmprunt(0));
    QCOMPARE(f.PositionEmprunt, 130);
    QCOMPARE(t.size(), 260);
  }

  // The final check: the walk's order, both boxes, the missing duration.
  void verificationFinale_data() {
    QTest::addColumn<QByteArray>("duree");
    QTest::addColumn<QByteArray>("paiement");
    QTest::addColumn<bool>("muet");
    QTest::addColumn<bool>("accepte");
    QTest::addColumn<QByteArray>("dureeStockee");
    QTest::addColumn<QByteArray>("paiementStocke");
    QTest::addColumn<QByteArray>("boiteDuree");
    QTest::addColumn<QByteArray>("boitePaiement");
    QTest::newRow("durée seule") << QByteArray("5") << QByteArray() << false << true << QByteArray("5") << QByteArray("0") << QByteArray("5") << QByteArray();
    QTest::newRow("paiement seul") << QByteArray() << QByteArray("150") << false << true << QByteArray() << QByteArray("150") << QByteArray() << QByteArray("150,00");
    // Duration and payment exclude each other, since one follows from the other. With both filled,
    // the payment box is emptied and 0 is stored.
    QTest::newRow("les deux: la durée gagne") << QByteArray("5") << QByteArray("150") << false << true << QByteArray("5") << QByteArray("0") << QByteArray("5") << QByteArray();
    QTest::newRow("ni l'un ni l'autre") << QByteArray() << QByteArray() << false << false << QByteArray() << QByteArray("0") << QByteArray() << QByteArray();
    // The silent mode lets the missing pair through, where the ordinary mode of the row above
    // warns and refuses.
    QTest::newRow("ni l'un ni l'autre, muet") << QByteArray() << QByteArray() << true << true << QByteArray() << QByteArray("0") << QByteArray() << QByteArray();
  }
  void verificationFinale() {
    QFETCH(QByteArray, duree);
    QFETCH(QByteArray, paiement);
    QFETCH(bool, muet);
    QFETCH(bool, accepte);
    QFETCH(QByteArray, dureeStockee);
    QFETCH(QByteArray, paiementStocke);
    QFETCH(QByteArray, boiteDuree);
    QFETCH(QByteArray, boitePaiement);
    f.Text1[0] = "Auto";
    f.Text1[4] = "10000";
    f.Text1[5] = "6";
    f.Text2[0] = duree;
    f.Text2[1] = paiement;
    if (!accepte) Boites::répondre(vbOK);
    QCOMPARE(f.VérifierFinal(muet ? Vérification::Silencieuse : Vérification::Ordinaire), accepte);
    if (!accepte) {
      QCOMPARE(textesVus(), QStringList{QStringLiteral("Indiquer la durée du prêt ou le montant des paiements.")});
      // Of the two empty boxes, the focus goes to the duration.
      QCOMPARE(focus, 7);
    }
    // These comparisons also run for the refused row: its fields were already written when the
    // missing pair was found.
    QCOMPARE(Trim(champ(0, 7)), dureeStockee);
    QCOMPARE(Trim(champ(0, 8)), paiementStocke);
    QCOMPARE(f.Text2[0], boiteDuree);
    QCOMPARE(f.Text2[1], boitePaiement);
    // No row types a date or a frequency; they come from the new sheet, today's date and choice 0.
    QCOMPARE(Trim(champ(0, 3)), QByteArray("2026-03-15"));
    QCOMPARE(champ(0, 6), QByteArray("0"));
    QCOMPARE(Mid(magasinEmprunts().TexteEmprunts, 109, 2), QByteArray("  "));  // reserved
    // The list was built for the new description, the sheet's loan selected.
    QCOMPARE(f.DescriptionListée, QByteArray("Auto"));
    // The line of dashes comes first, so the one loan is at index 1.
    QCOMPARE(f.Liste.size(), 2);
    QCOMPARE(f.LigneChoisie, 1);
  }

  // A refused field ends the walk; the fields after it are not written.
  void verificationArreteeAuRefus() {
    f.Text1[0] = "Auto";
    f.Text1[4] = "150";
    f.Text1[5] = "6";
    f.Text2[0] = "5";
    Boites::répondre(vbOK);
    QVERIFY(!f.VérifierFinal());
    QCOMPARE(focus, 4);
    // The refused amount is still written, as its replacement 200. The rate comes later in the
    // walk, and its blank field shows that the walk stopped here.
    QCOMPARE(Trim(champ(0, 4)), QByteArray("200"));
    QCOMPARE(Trim(champ(0, 5)), QByteArray());
  }

  // Entering a payment empties the duration box at once; the record keeps
  // its duration until field 7 is written again. Loading such a record
  // shows both; the next final check keeps the duration.
  void dureeEtPaiement() {
    f.Text1[0] = "Auto";
    f.Text1[4] = "10000";
    f.Text1[5] = "6";
    f.Text2[0] = "5";
    QVERIFY(f.VérifierFinal());
    f.Text2[1] = "150";
    QVERIFY(f.EcrireChampEmprunt(8));
    QVERIFY(f.Text2[0].isEmpty());
    // From here the record holds both values while the boxes show the payment alone, the state
    // that the rest of the test relies on.
    QCOMPARE(Trim(champ(0, 7)), QByteArray("5"));
    QCOMPARE(Trim(champ(0, 8)), QByteArray("150"));
    // The list's silent check writes nothing.
    f.SaisieBloquée = true;
    // Checked while blocked because an ordinary write of field 7 would store the emptied box and
    // lose the duration.
    QVERIFY(f.VérifierFinal(Vérification::Silencieuse));
    f.SaisieBloquée = false;
    f.LigneChoisie = 1;
    f.AfficherEmprunt();
    QCOMPARE(f.Text2[0], QByteArray("5"));
    QCOMPARE(f.Text2[1], QByteArray("150,00"));
    // The load filled both boxes, so the rule of the final check applies again: 5 years stay and
    // the payment returns to 0.
    QVERIFY(f.VérifierFinal());
    QCOMPARE(f.Text2[0], QByteArray("5"));
    QVERIFY(f.Text2[1].isEmpty());
    QCOMPARE(Trim(champ(0, 8)), QByteArray("0"));
  }

  // Loading a record, and the list of the saved loans.
  void chargement() {
    auto &t = magasinEmprunts().TexteEmprunts;
    // Three slots: a complete loan at 0, a free one at 130, and at 260 a loan with leading blanks,
    // a cut date and codes outside the lists ("x" and "7"). The last one tests the replacements
    // made on loading.
    t = fiche("Maison", "2000-09-25", "12500", '5', "2,50", "0", "9.25", '0') + Space(130) +
        fiche("  Auto", "2000-9", "1234.56", 'x', "", "150.5", "6", '7');
    f.ListerEmprunts();
    QCOMPARE(f.ÉtiquetteListe, cp("Emprunts enregistrés (2)"));
    QCOMPARE(f.Liste.size(), 3);
    QCOMPARE(f.Liste[0].texte, QByteArray(LigneTirets));
    QCOMPARE(f.Liste[1].texte, QByteArray("Auto"));
    // The list is sorted by trimmed description, not by place in the text, so each line carries
    // the offset of its record. Here the first loan listed is the last one stored.
    QCOMPARE(f.Liste[1].position, 260);
    QCOMPARE(f.Liste[2].texte, QByteArray("Maison"));
    QCOMPARE(f.LigneChoisie, -1);
    paramètres().DernièreFréquence = 1;
    paramètres().DernierPays = 1;
    // AfficherEmprunt takes its record from the chosen line, so the line is set first.
    f.LigneChoisie = 2;
    f.AfficherEmprunt();
    QCOMPARE(f.PositionEmprunt, 0);
    QCOMPARE(f.Text1[0], QByteArray("Maison"));
    QCOMPARE(f.Text1[3], QByteArray("2000-09-25"));
    QCOMPARE(f.Text1[4], QByteArray("12 500,00"));
    QCOMPARE(f.Text1[5], QByteArray("9,25"));
    QCOMPARE(f.Text2[0], QByteArray("2,50"));
    // A stored payment of 0 means none and shows as an empty box.
    QVERIFY(f.Text2[1].isEmpty());
    QCOMPARE(f.Fréquence, 5);
    QCOMPARE(f.Pays, 0);
    // Loading a loan also makes its choices the last ones; the two loads below depend on that.
    QCOMPARE(paramètres().DernièreFréquence, 5);
    QCOMPARE(paramètres().DernierPays, 0);
    QCOMPARE(f.DescriptionListée, QByteArray("Maison"));
    QCOMPARE(focus, 0);
    QCOMPARE(paiements, 1);  // field 0 written
    // Invalid codes keep the last choices; a short date gives today's.
    f.LigneChoisie = 1;
    f.AfficherEmprunt();
    QCOMPARE(f.Text1[0], QByteArray("Auto"));
    QCOMPARE(f.Text1[3], QByteArray("2026-03-15"));
    QCOMPARE(f.Text1[4], QByteArray("1234,56"));
    QCOMPARE(f.Text2[1], QByteArray("150,50"));
    QCOMPARE(f.Fréquence, 5);
    QCOMPARE(f.Pays, 0);
    // The line of dashes: an empty sheet dated today with the last choices.
    f.LigneChoisie = 0;
    f.AfficherEmprunt();
    // Back to no record: the next write will claim a slot instead of changing the loan shown
    // before.
    QCOMPARE(f.PositionEmprunt, -1);
    QVERIFY(f.Text1[0].isEmpty() && f.Text1[4].isEmpty() && f.Text2[0].isEmpty());
    QCOMPARE(f.Text1[3], QByteArray("2026-03-15"));
    QCOMPARE(f.Fréquence, 5);
  }

  // A stored duration reads in either notation, whatever the options say now.
  void dureeApresChangementDeNotation_data() {
    QTest::addColumn<int>("notation");
    QTest::addColumn<QByteArray>("stockee");
    QTest::addColumn<QByteArray>("montree");
    // The duration keeps the separator of the day it was stored, so reading must accept both signs
    // and show the current one: "2,50" becomes "2.50" with a decimal point.
    QTest::newRow("virgule lue en point") << 1 << QByteArray("2,50") << QByteArray("2.50");
    QTest::newRow("point lu en virgule") << 0 << QByteArray("2.50") << QByteArray("2,50");
    QTest::newRow("virgule lue en virgule") << 2 << QByteArray("0,25") << QByteArray("0,25");
    QTest::newRow("entier") << 1 << QByteArray("40") << QByteArray("40");
  }
  void dureeApresChangementDeNotation() {
    QFETCH(int, notation);
    QFETCH(QByteArray, stockee);
    QFETCH(QByteArray, montree);
    choisirNotation(notation);
    // Placed in the text directly, because writing it through the sheet would give it the notation
    // just chosen.
    magasinEmprunts().TexteEmprunts = fiche("Auto", "2000-09-25", "10000", '3', stockee.constData());
    f.ListerEmprunts();
    f.LigneChoisie = 1;
    f.AfficherEmprunt();
    QCOMPARE(f.Text2[0], montree);
  }

  // Emptying the register: the silent check the screen runs before the save
  // claims a slot for the empty sheet and blanks it, so the file holds one
  // blank record.
  void toutSupprimer() {
    // A folder for this test alone, since the data file is really written and read back.
    DossierTest d;
    paramètres().DossierDonnées = QFile::encodeName(d.chemin() + "/");
    état().NomFichier = "Maison";
    CréerFichier();
    état().SectionChargée = 4;
    magasinEmprunts().TexteEmprunts = fiche("Auto") + fiche("Maison");
    f.ListerEmprunts();
    f.NouvelleFiche();
    // Cleared behind the sheet's back, which has no record at this point, so the silent check
    // starts from an empty text.
    magasinEmprunts().TexteEmprunts.clear();
    magasinEmprunts().EmpruntsModifiés = true;
    f.VérifierFinal(Vérification::Silencieuse);
    EnregistrerEmprunts();
    QCOMPARE(magasinEmprunts().TexteEmprunts, Space(130));
    f.ListerEmprunts();
    QCOMPARE(f.Liste.size(), 1);
    QCOMPARE(f.ÉtiquetteListe, cp("Emprunts enregistrés (0)"));
    // Reads the file again, to prove that the blank record was saved and not just left in memory.
    LireEmprunts();
    QCOMPARE(magasinEmprunts().TexteEmprunts, Space(130));
  }

  // A sheet without description is not kept; blanking frees the slot.
  void descriptionVidee() {
    magasinEmprunts().TexteEmprunts = fiche("Auto") + fiche("Maison");
    f.ListerEmprunts();
    f.LigneChoisie = 1;
    f.AfficherEmprunt();
    // Emptying the box changes nothing stored yet; the final check does the blanking.
    f.Text1[0].clear();
    QVERIFY(f.VérifierFinal());
    // The slot is blanked, not taken out as RetirerFiche does, so the second loan keeps its offset
    // of 130.
    QCOMPARE(Mid(magasinEmprunts().TexteEmprunts, 1, 130), Space(130));
    QCOMPARE(f.Liste.size(), 2);
    QCOMPARE(f.Liste[1].texte, QByteArray("Maison"));
  }
};

QTEST_GUILESS_MAIN(TestEmprunt)
#include "tst_emprunt.moc"
