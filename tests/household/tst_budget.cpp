/*
 * Checks the household budget from its saved text to the figures the editor shows. A year is one
 * fixed-width block of 27009 bytes, with positions counted from 1: 50 revenue slots start at 6 and
 * 50 expense slots at 13506, 270 bytes apiece. A slot holds a letter, a 29-byte name, then twelve
 * real and twelve planned amounts of 10 bytes. Tests of loading and saving go through the shared
 * blocks and settings that init resets; the others build a block of their own and pass it straight
 * to the functions under test.
 */
#include <QtTest>

#include <QFile>
#include <QFileInfo>

#include <clocale>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "household/budget.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/revenus.h"
#include "support/fichiersfaits.h"
#include "support/support.h"

namespace {

// A block of the year with one revenue item carrying amounts and a marked expense.
QByteArray blocÀMontants(int année) {
  QByteArray b = NouveauBlocBudget(année);
  // The letter, the name and 18 spaces fill the slot's first 30 bytes, so "1234.5" padded to 10
  // lands in January's real amount and ".5" in February's. One space more or less would shift both
  // amounts out of their fields.
  MidSet(b, 6, "AMon salaire" + Space(18) + "1234.5    .5");
  // 13506 is 6 + 50 x 270, the first expense slot. It gets a letter and a name but no amount.
  MidSet(b, 13506, "BLoyer");
  return b;
}

}  // namespace

// Qt Test calls init before each data row and cleanup after it, so a row starts from fresh
// settings, a new folder and the same date. The expected years 2025 to 2027 rest on the day fixed
// in init.
class TestBudget : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  QString fichier(const QString &nom) const { return dossier->chemin(nom); }
  // The budget file as the container's format lays it out, and read back
  // the same way (tests/support), apart from the program's reader and writer.
  void écrireBudget(const QByteArray &texte) { QVERIFY(poserConteneur(fichier("Maison.BUD"), texte)); }
  QByteArray lireBudgetÉcrit() const { return texteDuConteneur(dossier->lire("Maison.BUD")); }

 private slots:
  // CréerFichier takes no argument, so the folder, the date and the file name are put in the
  // shared state first. With 2026 as the current year, the window runs from 2025 to 2027.
  void init() {
    réinitialiserPourTests();
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    fixerAujourdhui(QDate(2026, 6, 15));
    état().NomFichier = "Maison";
    CréerFichier();
  }
  // A null date takes away the fixed day. The last check makes a test fail when it has queued an
  // answer for a message box that was never shown.
  void cleanup() {
    fixerAujourdhui(QDate());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // Loading: the three years of the window, in year order when one was made.
  void chargement_data() {
    QTest::addColumn<QList<QByteArray>>("lignes");  // the file's lines ("" no file)
    QTest::addColumn<QList<int>>("ordre");          // the years of Blocs 0 to 2
    QTest::addColumn<QList<int>>("gardées");        // the years whose content stays
    // The last expense slot ends at 13506 + 13500 - 1 = 27005. Cutting at 27005 keeps both lists
    // whole, while 27004 loses the last byte of the last slot.
    const QByteArray court = blocÀMontants(2025).left(27004);
    const QByteArray juste = blocÀMontants(2025).left(27005);
    QTest::newRow("pas de fichier") << QList<QByteArray>{} << QList<int>{2025, 2026, 2027} << QList<int>{};
    QTest::newRow("cette année seule") << QList<QByteArray>{blocÀMontants(2026)} << QList<int>{2025, 2026, 2027}
                                       << QList<int>{2026};
    // 2023 and 2024 have left the window, so their places are used for new blocks. Since blocks
    // had to be made, the result is put in year order and 2025 comes first.
    QTest::newRow("écrit il y a deux ans")
        << QList<QByteArray>{blocÀMontants(2023), blocÀMontants(2024), blocÀMontants(2025)}
        << QList<int>{2025, 2026, 2027} << QList<int>{2025};
    // Nothing is missing here, so no block is made and the file's own order stays in memory. Code
    // that needs a given year must look it up by its text and not count on its index.
    QTest::newRow("fenêtre complète, ordre du fichier")
        << QList<QByteArray>{blocÀMontants(2027), blocÀMontants(2025), blocÀMontants(2026)}
        << QList<int>{2027, 2025, 2026} << QList<int>{2027, 2025, 2026};
    QTest::newRow("bloc de 27005") << QList<QByteArray>{juste, blocÀMontants(2026), blocÀMontants(2027)}
                                   << QList<int>{2025, 2026, 2027} << QList<int>{2025, 2026, 2027};
    // The block one byte short is dropped although its year is in the window, and a default 2025
    // block takes its place.
    QTest::newRow("bloc de 27004") << QList<QByteArray>{court, blocÀMontants(2026), blocÀMontants(2027)}
                                   << QList<int>{2025, 2026, 2027} << QList<int>{2026, 2027};
    // The 2025 block sits on the fourth line, past the three that are read, so its content is lost
    // to the program and a default 2025 block is made.
    QTest::newRow("quatrième ligne jamais lue")
        << QList<QByteArray>{blocÀMontants(2023), blocÀMontants(2026), blocÀMontants(2027), blocÀMontants(2025)}
        << QList<int>{2025, 2026, 2027} << QList<int>{2026, 2027};
  }
  void chargement() {
    QFETCH(QList<QByteArray>, lignes);
    QFETCH(QList<int>, ordre);
    QFETCH(QList<int>, gardées);
    QByteArray texte;
    for (const QByteArray &l : lignes) texte += l + CRLF;
    // With no lines the file isn't made at all, which is how the first row tests a missing file.
    if (!texte.isEmpty()) écrireBudget(texte);
    LireBudget();
    QCOMPARE(état().SectionChargée, 3);
    const auto &b = BlocsRevenus();
    for (int i = 0; i < 3; ++i) {
      const int a = ordre[i];
      QCOMPARE(AnnéeBloc(b[i]), TexteAnnée(a));
      // The length is held to a minimum and not to 27009, because a block read at 27005 bytes is
      // accepted too.
      QVERIFY(b[i].size() >= LongueurMinBlocBudget);
      if (gardées.contains(a)) {
        QCOMPARE(NomItem(b[i], DébutRevenusBudget, 1), QByteArray("Mon salaire"));
        QCOMPARE(MontantRéel(b[i], DébutRevenusBudget, 1, 1), 1234.5);
        QCOMPARE(MontantRéel(b[i], DébutRevenusBudget, 1, 2), 0.5);
      } else {
        // A block made during loading carries the default items, and "Pension de vieillesse" is
        // the first revenue. Finding it instead of "Mon salaire" proves the file's content wasn't
        // used.
        QCOMPARE(NomItem(b[i], DébutRevenusBudget, 1), QByteArray("Pension de vieillesse"));
        QVERIFY(SansMontants(b[i], DébutRevenusBudget, 1));
      }
    }
    // Loading a budget fills the first three blocks and must leave the other three of the array
    // empty.
    for (int i = 3; i < 6; ++i) QVERIFY(b[i].isEmpty());
    // Nothing written until a change.
    QCOMPARE(QFileInfo::exists(fichier("Maison.BUD")), !lignes.isEmpty());
  }

  // The saved text: the non-blank blocks in memory order, each with CR LF.
  void enregistrement() {
    LireBudget();
    // Taken by reference, so the changes below reach the very blocks that EnregistrerBudget
    // writes.
    auto &b = BlocsRevenus();
    PoserMontantPrévu(b[2], DébutDépensesBudget, 3, 12, 80);
    magasinBudget().BudgetModifié = true;
    EnregistrerBudget();
    QCOMPARE(magasinBudget().BudgetModifié, false);
    QCOMPARE(lireBudgetÉcrit(), b[0] + CRLF + b[1] + CRLF + b[2] + CRLF);
    // Two blocks with their CR LF come first (27009 x 2 + 4), then the expense list at 13506, two
    // slots of 270, 150 bytes of name and real amounts, and eleven planned months of 10. That is
    // December's planned amount in expense slot 3.
    QCOMPARE(Mid(lireBudgetÉcrit(), 27009 * 2 + 4 + 13506 + 270 * 2 + 150 + 110, 10), LSet("80", 10));
    // A blank block is left out.
    b[1] = Space(27009);
    magasinBudget().BudgetModifié = true;
    EnregistrerBudget();
    QCOMPARE(lireBudgetÉcrit(), b[0] + CRLF + b[2] + CRLF);
  }

  void articlesParDefaut() {
    QByteArray b = NouveauBlocBudget(2026);
    CatégoriesBudget(b);
    QStringList revenus, dépenses;
    QByteArray lettres;
    for (int s = 1; s <= NbItemsBudget; ++s) {
      if (!NomItem(b, DébutRevenusBudget, s).isEmpty()) revenus << versÉcran(NomItem(b, DébutRevenusBudget, s));
      if (!NomItem(b, DébutDépensesBudget, s).isEmpty()) {
        dépenses << versÉcran(NomItem(b, DébutDépensesBudget, s));
        lettres += LettreItem(b, DébutDépensesBudget, s);
      }
    }
    QCOMPARE(revenus, (QStringList{"Pension de vieillesse", "Régime de retraite", "Rentes de l'état",
                                   "Revenus de placements", "Salaires"}));
    QCOMPARE(dépenses.size(), 32);
    QCOMPARE(dépenses.last(), QStringLiteral("Voyages"));
    // The 32 default expenses take consecutive character codes from "A" (65) to "`" (96), so the
    // letters run on past "Z" through punctuation.
    QCOMPARE(lettres, QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"));
    // Places count from 0 here: 65 + 49 = 114, which is "r". Fifty slots thus use "A" to "r", and
    // the next character, "s", is left free to mark an empty slot.
    QCOMPARE(LettreDePlace(49), 'r');
  }

  // Sorting a list by the whole slot text: items in letter order, empties after.
  void tri() {
    QByteArray b = NouveauBlocBudget(2026);
    const int D = DébutDépensesBudget;
    MidSet(b, DébutItem(D, 1), "CTrois");
    MidSet(b, DébutItem(D, 2), " Sans lettre" + Space(18) + "12");  // a blank letter: empty slot with amounts
    MidSet(b, DébutItem(D, 3), "AUn");
    MidSet(b, DébutItem(D, 4), "zHors");                            // above "s": empty
    MidSet(b, DébutItem(D, 5), "rCinquantième");
    MidSet(b, DébutItem(D, 6), "BDeux");
    MidSet(b, DébutItem(D, 7), "BDeux");                            // the same name twice
    MidSet(b, DébutItem(D, 8), "`Accent grave");
    // Kept aside to prove that sorting the expenses doesn't move a byte of the revenues.
    const QByteArray revenus = Mid(b, DébutRevenusBudget, 13500);
    TrierItemsBudget(b, D);
    QByteArray lettres;
    for (int s = 1; s <= 8; ++s) lettres += LettreItem(b, D, s);
    // Letters sort by character code, so "`" (96) comes after "C" and before "r". Both "B" items
    // stay, and sorting doesn't close the gaps between letters. The slots with a blank letter or
    // "z" now carry "s".
    QCOMPARE(lettres, QByteArray("ABBC`rss"));
    QCOMPARE(NomItem(b, D, 5), QByteArray("Accent grave"));
    // Marked "s", a named slot sorts after the blank ones ("s" and a blank first).
    QVERIFY(NomItem(b, D, 7).isEmpty());
    // Six items take slots 1 to 6 and 42 nameless slots take 7 to 48, as a space sorts before a
    // letter. "sHors" and "sSans lettre" therefore end the list, in name order.
    QCOMPARE(NomItem(b, D, 49), QByteArray("Hors"));
    QCOMPARE(NomItem(b, D, 50), QByteArray("Sans lettre"));
    QCOMPARE(MontantRéel(b, D, 50, 1), 12.0);
    QCOMPARE(Mid(b, DébutRevenusBudget, 13500), revenus);  // the other list is untouched
    QCOMPARE(b.size(), 27009);
  }

  // Stored amounts read and write the same under a French LC_NUMERIC.
  void montantsSousLocaleFrancaise() {
    // setlocale returns a pointer that a later call may overwrite, so the name is copied into a
    // QByteArray before the locale changes.
    const QByteArray avant = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) QSKIP("no French locale here");
    const double lu = LireMontant("1234.5    ");
    const QByteArray texte = TexteNombre(0.5);
    // The locale is put back before the comparisons, because a failed QCOMPARE leaves the function
    // at once and would let the French locale reach the tests that follow.
    std::setlocale(LC_NUMERIC, avant.constData());
    QCOMPARE(lu, 1234.5);
    QCOMPARE(texte, QByteArray(" .5"));
  }

  void champMontant_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QByteArray>("champ");
    QTest::newRow("zéro") << 0.0 << QByteArray("0");
    QTest::newRow("demi") << 0.5 << QByteArray(".5");
    QTest::newRow("décimales") << 12.5 << QByteArray("12.5");
    QTest::newRow("centimes") << 1234.56 << QByteArray("1234.56");
    // 0.125 is exact in binary, so it's a true tie and goes to the even digit, .12 and not .13.
    QTest::newRow("arrondi au pair") << 0.125 << QByteArray(".12");
    QTest::newRow("entier") << 300.0 << QByteArray("300");
    QTest::newRow("négatif") << -4.0 << QByteArray("0");
    // Eleven digits don't fit the 10-byte field: the text is cut on the right, which keeps the
    // next field in place but changes the value.
    QTest::newRow("trop long") << 12345678901.0 << QByteArray("1234567890");
  }
  void champMontant() {
    QFETCH(double, valeur);
    QFETCH(QByteArray, champ);
    QCOMPARE(ChampMontant(valeur), LSet(champ, 10));
  }

  void lectureMontant_data() {
    QTest::addColumn<QByteArray>("champ");
    QTest::addColumn<double>("valeur");
    QTest::newRow("12.5") << QByteArray("12.5      ") << 12.5;
    QTest::newRow("blanc") << Space(10) << 0.0;
    QTest::newRow(".5") << QByteArray(".5        ") << 0.5;
    // A stored amount takes a point as its decimal sign. Reading stops at the comma, so "7,25x"
    // gives 7.
    QTest::newRow("arrêt au premier autre") << QByteArray("7,25x     ") << 7.0;
  }
  void lectureMontant() {
    QFETCH(QByteArray, champ);
    QFETCH(double, valeur);
    QCOMPARE(LireMontant(champ), valeur);
  }

  void formatMontant_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QByteArray>("affiché");
    QTest::newRow("zéro vide") << 0.0 << QByteArray();
    QTest::newRow("quatre chiffres sans séparateur") << 1234.5 << QByteArray("1234,50");
    QTest::newRow("demi-centime au pair") << 0.125 << QByteArray("0,12");
    QTest::newRow("négatif") << -538.56 << QByteArray("-538,56");
    QTest::newRow("milliers") << 12345.5 << QByteArray("12 345,50");
    QTest::newRow("décimales tombent") << 123456789.25 << QByteArray("123 456 789");
  }
  void formatMontant() {
    QFETCH(double, valeur);
    QFETCH(QByteArray, affiché);
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    QCOMPARE(FormatMontant(valeur), affiché);
  }

  // A run that crosses 1 January: the editor finds each year of the new
  // window and never gives away a block that holds one.
  void passageDuNouvelAn_data() {
    QTest::addColumn<QList<int>>("années");  // Blocs 0 to 2 as loaded (0: empty)
    QTest::addColumn<QList<int>>("après");
    QTest::newRow("ordre des années") << QList<int>{2025, 2026, 2027} << QList<int>{2028, 2026, 2027};
    QTest::newRow("ordre du fichier") << QList<int>{2026, 2027, 2025} << QList<int>{2026, 2027, 2028};
    QTest::newRow("vieux bloc devant") << QList<int>{1990, 2026, 2027} << QList<int>{2028, 2026, 2027};
    QTest::newRow("bloc vide") << QList<int>{2026, 0, 2027} << QList<int>{2026, 2028, 2027};
    // When 2027 is there twice, the first block gives way to 2028 and the second still holds 2027,
    // so a duplicate counts as a free place.
    QTest::newRow("année en double") << QList<int>{2027, 2027, 2026} << QList<int>{2028, 2027, 2026};
  }
  void passageDuNouvelAn() {
    QFETCH(QList<int>, années);
    QFETCH(QList<int>, après);
    std::array<QByteArray, 3> blocs;
    for (int i = 0; i < 3; ++i) blocs[i] = années[i] ? blocÀMontants(années[i]) : QByteArray();
    const std::array<QByteArray, 3> avant = blocs;
    // The window is built around the year passed in, 2027, and not around the day fixed in init.
    // 2026, 2027 and 2028 must therefore be present afterwards.
    AssurerAnnéesBudget(blocs, 2027);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(AnnéeBloc(blocs[i]), TexteAnnée(après[i]));
      // A block whose year was in place must come back byte for byte. A replaced one must equal a
      // bare new block, unlike loading, which adds the default items.
      if (après[i] == années[i] && BlocDeLAnnée(avant, TexteAnnée(années[i])) == i) QCOMPARE(blocs[i], avant[i]);
      else QCOMPARE(blocs[i], NouveauBlocBudget(après[i]));  // no default items
    }
    for (int a : {2026, 2027, 2028}) QVERIFY(BlocDeLAnnée(blocs, TexteAnnée(a)) >= 0);
    // Making the missing year doesn't count as a change, so merely opening the editor in January
    // gives no reason to save.
    QCOMPARE(magasinBudget().BudgetModifié, false);
  }

  // New item, rename, the two deletions, renumbering, recreation.
  void items() {
    QByteArray b = NouveauBlocBudget(2026);
    CatégoriesBudget(b);
    const int R = DébutRevenusBudget;
    // Slots 1 to 5 hold the default revenues. Slot 7 gets an amount but no item, to show later
    // that a new item placed there inherits it.
    PoserMontantRéel(b, R, 7, 3, 50);  // an unnamed slot with an amount
    QCOMPARE(NouvelItemBudget(b, R, "Loterie"), 6);
    QCOMPARE(LettreItem(b, R, 6), 'F');
    RenommerItemBudget(b, R, 2, "Rente");
    // Renaming keeps the slot's letter "B" and blanks what remained of the longer old name.
    QCOMPARE(Mid(b, DébutItem(R, 2), 30), LSet("BRente", 30));
    EffacerItemBudget(b, R, 1);
    QCOMPARE(FicheItem(b, R, 1), Space(270));
    // The first free letter and the first slot without item: "A" into slot 1.
    QCOMPARE(NouvelItemBudget(b, R, "Pourboires"), 1);
    QCOMPARE(LettreItem(b, R, 1), 'A');
    // Slots 1 to 6 are taken, so this goes into slot 7. The name is cut to the 29 bytes that
    // follow the letter.
    QCOMPARE(NouvelItemBudget(b, R, QByteArray(40, 'x')), 7);
    QCOMPARE(NomItem(b, R, 7), QByteArray(29, 'x'));
    QCOMPARE(MontantRéel(b, R, 7, 3), 50.0);  // the slot's amounts stay
    RetirerItemBudget(b, R, 3);
    // Unlike EffacerItemBudget, which leaves 270 spaces, this marks the slot "s". Both kinds count
    // as free for a new item.
    QCOMPARE(FicheItem(b, R, 3), "s" + Space(269));
    RenuméroterItemsBudget(b, R, {5, 2, 1});
    // Slots stay where they are and only letters change: the list {5, 2, 1} gives "A" to slot 5,
    // "B" to slot 2 and "C" to slot 1.
    QCOMPARE(QByteArray() + LettreItem(b, R, 5) + LettreItem(b, R, 2) + LettreItem(b, R, 1), QByteArray("ABC"));
    QCOMPARE(NouvelItemBudget(b, R, "n"), 3);  // the removed slot first
    for (int s = 8; s <= 49; ++s) QCOMPARE(NouvelItemBudget(b, R, "n"), s);
    QCOMPARE(NouvelItemBudget(b, R, "dernier"), 50);
    QCOMPARE(LettreItem(b, R, 50), 'r');
    // With the fifty slots taken there is no place left, and 0 says so, since slots count from 1.
    QCOMPARE(NouvelItemBudget(b, R, "plein"), 0);

    QByteArray source = NouveauBlocBudget(2025);
    MidSet(source, DébutItem(DébutDépensesBudget, 4), "DChauffage" + Space(20) + "99");
    QByteArray copie = blocÀMontants(2027);
    // The copy takes the source's names without their amounts, here the 99, and drops the items it
    // had. It keeps its own year, 2027, not the source's 2025.
    RecréerAnnéeBudget(copie, ItemsRecréés::Copiés, source);
    QCOMPARE(AnnéeBloc(copie), QByteArray("2027"));
    QCOMPARE(NomItem(copie, DébutDépensesBudget, 4), QByteArray("Chauffage"));
    QVERIFY(SansMontants(copie, DébutDépensesBudget, 4));
    QVERIFY(NomItem(copie, R, 1).isEmpty());
    RecréerAnnéeBudget(copie, ItemsRecréés::ParDéfaut);
    QCOMPARE(NomItem(copie, R, 5), QByteArray("Salaires"));
    RecréerAnnéeBudget(copie, ItemsRecréés::Aucun);
    QCOMPARE(copie, NouveauBlocBudget(2027));
  }

  // What the editor shows: rows of named slots, sums of every slot.
  void calcul() {
    QByteArray b = NouveauBlocBudget(2026);
    const int R = DébutRevenusBudget, D = DébutDépensesBudget;
    MidSet(b, DébutItem(R, 1), "ASalaire");
    for (int m = 1; m <= 12; ++m) {
      PoserMontantRéel(b, R, 1, m, 100);
      PoserMontantPrévu(b, R, 1, m, 90);
    }
    // This 7 must enter the sums though no row shows it, so a total can be larger than the rows on
    // screen add up to.
    PoserMontantRéel(b, R, 2, 2, 7);  // no name: no row, but counted
    MidSet(b, DébutItem(D, 1), "ALoyer");
    PoserMontantRéel(b, D, 1, 1, 40);
    PoserMontantPrévu(b, D, 1, 4, 45);
    const CalculBudget c = CalculerBudget(b, 3, 3);
    QCOMPARE(c.lignes.size(), 1);
    QCOMPARE(c.lignes[0].caseItem, 1);
    QCOMPARE(c.valeurs[1][1], 1200.0);
    QCOMPARE(c.valeurs[5][1], 300.0);
    QCOMPARE(c.valeurs[6][1], 270.0);
    QCOMPARE(c.valeurs[5][2], 7.0);
    QCOMPARE(c.valeurs[5][0], 0.0);  // index 0 of the kind shown stays 0
    QCOMPARE(c.valeurs[7][0], 40.0);  // the other kind's sum at index 0
    QCOMPARE(c.valeurs[8][0], 0.0);  // April is past March
    QCOMPARE(c.valeurs[4][0], 45.0);
    QCOMPARE(c.valeurs[7][1], 0.0);
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    const auto t = TotauxBudget(c.valeurs, 3);
    // 307 is 300 for the named slot plus 7 for the unnamed one, January to March. Less the 270
    // planned it leaves 37, and less the 40 of expenses it leaves 267.
    QCOMPARE(t[1][2], QByteArray("307,00"));
    QCOMPARE(t[1][4], QByteArray("37,00"));
    QCOMPARE(t[3][2], QByteArray("267,00"));
    // Asking for 4 instead of 3 totals the whole year: 1200 + 7.
    QCOMPARE(TotauxBudget(c.valeurs, 4)[1][2], QByteArray("1207,00"));
  }
};

// Runs the class without a graphical display. The generated .moc is included below because a
// Q_OBJECT class declared in a .cpp file needs its meta-object code in the same unit.
QTEST_GUILESS_MAIN(TestBudget)
#include "tst_budget.moc"
