/*
 * Exercises the household inventory held as one byte string: an 800-byte header of 31-byte
 * category slots, followed by 200-byte goods records that start at 800. The tests build such a
 * text with the small helpers, wrap it in an Inventaire, call its methods, then check both the
 * returned values and the bytes left in the text. The Inventaire works directly on the caller's
 * text, so changes made on either side are seen by the other. The last tests cover the input rules
 * around it: information, purchase date, price, accepted keys and message wording. Separators and
 * the modified flag are global state, so they are set before use.
 */
#include <QtTest>

#include "core/calcul.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "household/inventaire.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// Accented literals are UTF-8 in the source, where an accented letter takes two bytes. Passing
// them through depuisÉcran gives the bytes the inventory code compares, which the rows with É or é
// need for fixed widths and capitals to be checked properly.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// Header slots given as "code|name|order letter" ("A|Meubles|C").
QByteArray entête(const QList<QByteArray> &cases) {
  QByteArray t = Space(LongueurEntêteInventaire);
  // Slot k covers bytes 31*k to 31*k+30, so "C|Salon|A" given second puts its code at 31, its name
  // at 32 to 60 and its order letter at 61. At most 25 entries fit before byte 775; the 25 bytes
  // after that stay blank.
  int k = 0;
  for (const QByteArray &c : cases) {
    const QList<QByteArray> p = c.split('|');
    // value() returns an empty array for a missing part, so an entry of "" gives a slot of 31
    // blanks, which is how the tests write a free slot. The three widths must add up to 31, or
    // replace() would change the header's length and shift the goods.
    QByteArray slot = LSet(p.value(0), 1) + LSet(p.value(1), 29) + LSet(p.value(2), 1);
    t.replace(31 * k++, 31, slot);
  }
  return t;
}

// Builds one record with the name at 0 to 39, the date at 170 to 179, the price at 180 to 191 and
// the category code in the last byte, 199. The remaining bytes are blank. The default code 'Z'
// stands for a good without category.
QByteArray bien(const QByteArray &nom, char code = 'Z', const QByteArray &date = "2020-01-02",
                const QByteArray &prix = "10") {
  QByteArray r = Space(LongueurBien);
  r.replace(0, 40, LSet(nom, 40));
  r.replace(170, 10, LSet(date, 10));
  r.replace(180, 12, LSet(prix, 12));
  r[199] = code;
  return r;
}

// A free record is wholly blank here, but blanks ending in 'Z' also count as free: that is the
// state of a record just claimed or appended, before a name is written into it.
const QByteArray libre = Space(LongueurBien);

}  // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, running it once per row. The names given to addColumn must match the QFETCH variables
// exactly, and so must the types.
class TestInventaire : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and each data row. The settings are global, and the price tests change
  // separators and key choices, so without this reset one row's notation would leak into the next.
  // The starting point is a decimal comma with a blank between thousands.
  void init() {
    réinitialiserPourTests();
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
  }

  // Finding a good by its name, or claiming a free record for it.
  void trouverBien_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("nouveau");
    const QByteArray h = entête({});
    // With no record at all the search returns -1 and leaves the text alone: TrouverBien reuses
    // free records but does not append one. Appending is left to AjouterBien.
    QTest::newRow("vide") << h << QByteArray("Lampe") << -1 << false;
    QTest::newRow("même nom") << h + bien("Lampe") + bien("Table") << QByteArray("Table") << 1000 << false;
    QTest::newRow("autres capitales") << h + bien("Lampe") + bien(cp("Télé")) << cp("TÉLÉ") << 1000 << false;
    QTest::newRow("blancs de tête ôtés") << h + bien("Lampe") << QByteArray("   Lampe") << 800 << false;
    QTest::newRow("blancs de fin") << h + bien("Lampe") << QByteArray("Lampe   ") << 800 << false;
    QTest::newRow("nom coupé à 40") << h + bien(QByteArray(40, 'x')) << QByteArray(45, 'x') << 800 << false;
    // Lampe is at 800 and the free records are at 1000 and 1200, so the first free one, 1000, is
    // claimed although Table still follows at 1400.
    QTest::newRow("libre repris") << h + bien("Lampe") + libre + libre + bien("Table") << QByteArray("Chaise") << 1000
                                  << true;
    // A free record met first must not end the search, or a good stored further on would be
    // duplicated. Here 800 is free, yet the match at 1000 is returned and nothing is claimed.
    QTest::newRow("le bien avant le libre") << h + libre + bien("Lampe") << QByteArray("lampe") << 1000 << false;
    QTest::newRow("aucun libre") << h + bien("Lampe") << QByteArray("Chaise") << -1 << false;
  }
  void trouverBien() {
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, nom);
    QFETCH(int, position);
    QFETCH(bool, nouveau);
    QByteArray t = texte;
    Inventaire inv(t);
    const Inventaire::Recherche r = inv.TrouverBien(nom);
    QCOMPARE(r.position, position);
    QCOMPARE(r.nouveau, nouveau);
    QCOMPARE(t.size(), texte.size());
    if (nouveau) {
      // Claiming writes only the 'Z' code into the record; the name is still blank, so the caller
      // must fill it in with InitialiserBien.
      QCOMPARE(t.mid(position, LongueurBien), Space(199) + "Z");
      QCOMPARE(inv.ChercherBien(nom), -1);  // a claimed record stays free
    } else {
      QCOMPARE(t, texte);
      QCOMPARE(inv.ChercherBien(nom), position);
    }
  }

  // A new good: appended at the last whole record, its name and today's date.
  void nouveauBien_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("position");
    const QByteArray h = entête({"A|Meubles|"});
    QTest::newRow("inventaire vide") << h << 800;
    QTest::newRow("après un bien") << h + bien("Lampe") << 1000;
    // The three stray bytes start at 1000, where no whole record fits. They are dropped and the
    // new record takes their place; keeping them would misalign it and those after it.
    QTest::newRow("fin abîmée coupée") << h + bien("Lampe") + "xyz" << 1000;
    // A text shorter than the header is brought up to 800 bytes first, so the first record still
    // lands at 800.
    QTest::newRow("texte trop court") << QByteArray("abc") << 800;
  }
  void nouveauBien() {
    QFETCH(QByteArray, texte);
    QFETCH(int, position);
    QByteArray t = texte;
    Inventaire inv(t);
    QCOMPARE(inv.AjouterBien(), position);
    // The size is checked against the position rather than the old length, because a damaged tail
    // or a short header makes the growth differ from 200.
    QCOMPARE(t.size(), position + LongueurBien);
    QCOMPARE(t.right(LongueurBien), Space(199) + "Z");
    inv.InitialiserBien(position, "  Lampe de chevet", "2026-03-15");
    QCOMPARE(inv.champ(position, ChampNomBien), LSet("Lampe de chevet", 40));
    QCOMPARE(inv.champ(position, ChampDateBien), QByteArray("2026-03-15"));
    QCOMPARE(inv.champ(position, ChampPrixBien), Space(12));  // never committed
    QCOMPARE(inv.codeCatégorie(position), 'Z');
    // "Lampe" occurs once in each named record, the new "Lampe de chevet" included, so counting
    // the word in the text gives the expected number of goods for each row.
    QCOMPARE(inv.nombreBiens(), t.count("Lampe"));
  }

  // The goods limit: counted goods and the text's length; a free record is
  // taken even beyond them.
  void limiteBiens_data() {
    QTest::addColumn<int>("biens");
    QTest::addColumn<int>("longueur");
    QTest::addColumn<bool>("possible");
    QTest::newRow("2499") << 2499 << 800 + 2499 * 200 << true;
    // This length, 500800, is under the 500900 accepted in the next row, so the count of 2500
    // alone causes the refusal. The last row is the reverse: 100 goods, refused for the length
    // alone.
    QTest::newRow("2500") << 2500 << 800 + 2500 * 200 << false;
    QTest::newRow("texte à la limite") << 100 << 500900 << true;
    QTest::newRow("texte au-delà") << 100 << 501000 << false;
  }
  void limiteBiens() {
    QFETCH(int, biens);
    QFETCH(int, longueur);
    QFETCH(bool, possible);
    QByteArray t = Space(longueur);
    QCOMPARE(Inventaire(t).ajoutPossible(biens), possible);
  }
  void limiteAvecLibre() {
    QByteArray t = entête({});
    for (int i = 0; i < MaximumBiens; ++i) t += bien("Bien " + QByteArray::number(i));
    // Record 7 starts at 800 + 200 * 7 = 2200. Blanking it leaves 2499 goods in a text that still
    // has its full length, so the new good can go in only by taking that record back.
    t.replace(800 + 200 * 7, 200, libre);
    Inventaire inv(t);
    QCOMPARE(inv.nombreBiens(), MaximumBiens - 1);
    const Inventaire::Recherche r = inv.TrouverBien("Nouveau");
    QCOMPARE(r.position, 800 + 200 * 7);
    QVERIFY(r.nouveau);
    // No free record left: the next one is refused.
    inv.InitialiserBien(r.position, "Nouveau", "2026-01-01");
    QCOMPARE(inv.TrouverBien("Encore").position, -1);
    QVERIFY(!inv.ajoutPossible(inv.nombreBiens()));
  }

  // Removing cuts the record out; freeing blanks it in place; offsets outside
  // the records are never cut or written.
  void retirerLiberer_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("valide");
    QTest::newRow("premier") << 800 << true;
    QTest::newRow("dernier") << 1200 << true;
    // 600 is a multiple of 200 but lies in the header, so alignment alone does not make an offset
    // valid. It must also be at least 800, fall on a record start and have 200 whole bytes after
    // it.
    QTest::newRow("dans l'entête") << 600 << false;
    QTest::newRow("juste avant") << 799 << false;
    QTest::newRow("négatif") << -1 << false;
    QTest::newRow("fin du texte") << 1400 << false;
    QTest::newRow("au milieu d'un bien") << 900 << false;
    QTest::newRow("bien tronqué") << 1400 << false;
  }
  void retirerLiberer() {
    QFETCH(int, position);
    QFETCH(bool, valide);
    const QByteArray texte = entête({"A|Meubles|B"}) + bien("Un") + bien("Deux") + bien("Trois") +
                             QByteArray(QTest::currentDataTag() == QByteArray("bien tronqué") ? "abc" : "");
    QByteArray t = texte;
    Inventaire inv(t);
    QCOMPARE(inv.LibérerBien(position), valide);
    // These writes follow LibérerBien on the same record and are still expected to succeed: a
    // position is judged by its place in the text, not by whether the record holds a good.
    QCOMPARE(inv.écrireChamp(position, ChampRéférenceBien, "R12"), valide);
    QCOMPARE(inv.PoserCatégorie(position, 'A'), valide);
    if (!valide) {
      QCOMPARE(t, texte);
      // An invalid position gives an empty array, whereas a blank field of a valid record comes
      // back as blanks of its full width. Callers can tell the two apart by size.
      QVERIFY(inv.champ(position, ChampNomBien).isEmpty());
    }
    // The text is restored so that RetirerBien starts from intact records. The same Inventaire
    // then works on the new content, since it keeps no separate copy.
    t = texte;
    QCOMPARE(inv.RetirerBien(position), valide);
    QCOMPARE(t.size(), valide ? texte.size() - 200 : texte.size());
    if (valide)
      QCOMPARE(t, texte.left(position) + texte.mid(position + 200));
    else
      QCOMPARE(t, texte);
  }

  // Each build of the list cuts out the first free record it meets, no more.
  void compaction() {
    QByteArray t = entête({}) + bien("Un") + libre + bien("Deux") + Space(199) + "Z" + bien("Trois");
    Inventaire inv(t);
    // Five records start at 800, 1000, 1200, 1400 and 1600. The first listing cuts the free one at
    // 1000, moving Trois to 1400; the second cuts the one now at 1200, moving it there. The
    // tracked offset must follow, or the caller would go on using another record's bytes.
    int suivie = 1600;  // "Trois"
    QList<LigneBien> l = inv.ListerBiens(&suivie);
    QCOMPARE(t.size(), 800 + 4 * 200);
    QCOMPARE(l.size(), 3);
    QCOMPARE(l[0].nom, QByteArray("Un"));
    QCOMPARE(l[0].position, 800);
    QCOMPARE(l[1].nom, QByteArray("Deux"));
    QCOMPARE(l[1].position, 1000);
    // The free record at 1200 is still in the text but is left out of the list, so list indexes
    // and record numbers can differ until later listings have cut out the rest.
    QCOMPARE(l[2].position, 1400);
    QCOMPARE(suivie, 1400);
    l = inv.ListerBiens();
    QCOMPARE(t.size(), 800 + 3 * 200);
    QCOMPARE(l[2].position, 1200);
    suivie = 1200;
    l = inv.ListerBiens(&suivie);
    QCOMPARE(t.size(), 800 + 3 * 200);  // nothing left to cut
    QCOMPARE(suivie, 1200);
    // The followed record cut itself.
    QByteArray u = entête({}) + libre + bien("Un");
    int p = 800;
    Inventaire(u).ListerBiens(&p);
    QCOMPARE(p, -1);
  }

  // Categories: created in the first free slot with the first free code.
  void creationCategories() {
    QByteArray t;
    // Starting from an empty text checks that the first creation also builds the 800-byte header.
    Inventaire inv(t);
    for (int i = 0; i < NombreCasesInventaire; ++i) {
      const char code = inv.CréerCatégorie("Lieu " + QByteArray::number(i));
      // The codes run from 'A' to 'Y' for the 25 slots. 'Z' is never handed out, as it marks goods
      // without category, so the 26th creation returns 0 and leaves the bytes from 775 on blank.
      QCOMPARE(code, char('A' + i));
    }
    QCOMPARE(t.size(), 800);
    QCOMPARE(inv.nombreCatégories(), 25);
    QCOMPARE(inv.CréerCatégorie("Vingt-sixième"), char(0));
    QCOMPARE(inv.nombreCatégories(), 25);
    QCOMPARE(t.mid(775), Space(25));
    // A freed slot is taken again, with the first code no slot uses.
    QVERIFY(inv.SupprimerCatégorie("Lieu 3"));
    QCOMPARE(inv.CréerCatégorie("Garage"), 'D');
    QCOMPARE(inv.TrouverCatégorie("GARAGE"), 'D');
    QCOMPARE(t.mid(31 * 3, 31), "D" + LSet("Garage", 29) + " ");
  }

  void chercherCategorie_data() {
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<char>("code");
    QTest::newRow("même nom") << QByteArray("Salon") << 'C';
    QTest::newRow("autres capitales") << cp("CUISINE ÉTÉ") << 'B';
    QTest::newRow("blancs de fin") << QByteArray("Salon   ") << 'C';
    QTest::newRow("coupé à 29") << QByteArray(29, 'x') + "yz" << 'E';
    QTest::newRow("vide") << QByteArray("") << char(0);
    QTest::newRow("blancs") << QByteArray("   ") << char(0);
    QTest::newRow("absent") << QByteArray("Garage") << char(0);
  }
  void chercherCategorie() {
    QFETCH(QByteArray, nom);
    QFETCH(char, code);
    // The category codes do not follow the slot positions here: B is in the second slot and E in
    // the fifth, with blank slots between. A search for a blank name must return 0 instead of
    // matching one of those blank slots.
    QByteArray t = entête({"", cp("B|Cuisine été|A"), "C|Salon|", "", "E|" + QByteArray(29, 'x') + "|"});
    QCOMPARE(Inventaire(t).TrouverCatégorie(nom), code);
  }

  // Renaming: the stored spelling is found; a name that exists, the
  // category's own in other capitals among them, is refused.
  void renommerCategorie_data() {
    QTest::addColumn<QByteArray>("ancien");
    QTest::addColumn<QByteArray>("nouveau");
    QTest::addColumn<int>("resultat");  // 0 done, 1 exists, 2 not found
    QTest::newRow("nom libre") << QByteArray("Salon") << QByteArray("  Grand salon  ") << 0;
    QTest::newRow("casse seule") << QByteArray("Salon") << QByteArray("SALON") << 1;
    QTest::newRow("autre catégorie") << QByteArray("Salon") << QByteArray("cuisine") << 1;
    // The old name must match the stored spelling exactly, unlike TrouverCatégorie, which ignores
    // capitals. The test for an existing new name does ignore them, which is why "cuisine" is
    // refused above.
    QTest::newRow("ancien dans une autre casse") << QByteArray("salon") << QByteArray("Séjour") << 2;
    QTest::newRow("ancien absent") << QByteArray("Garage") << QByteArray("Séjour") << 2;
    QTest::newRow("coupé à 29") << QByteArray("Salon") << QByteArray(35, 'y') << 0;
  }
  void renommerCategorie() {
    QFETCH(QByteArray, ancien);
    QFETCH(QByteArray, nouveau);
    QFETCH(int, resultat);
    const QByteArray texte = entête({"A|Cuisine|B", "C|Salon|A"}) + bien("Sofa", 'C');
    QByteArray t = texte;
    Inventaire inv(t);
    // The cast ties the expected numbers to the order of the enumeration, so reordering its values
    // breaks this test.
    QCOMPARE(int(inv.RenommerCatégorie(ancien, nouveau)), resultat);
    if (resultat != 0) {
      QCOMPARE(t, texte);
      return;
    }
    const QByteArray nom = Left(Trim(nouveau), 29);
    QCOMPARE(t.mid(31, 31), "C" + LSet(nom, 29) + "A");  // code and order letter kept
    // A good stores only the category's code, so keeping that code through a rename is enough for
    // the Sofa to show the new name without its record being rewritten.
    QCOMPARE(inv.nomCatégorie(inv.codeCatégorie(800)),
             nom);  // its goods follow it
  }

  // Deleting: the slot and its order letter go, its goods are freed in place.
  void supprimerCategorie() {
    const QByteArray texte = entête({"A|Cuisine|B", "C|Salon|A"}) + bien("Sofa", 'C') + bien("Four", 'A') +
                             bien("Lampe", 'C') + bien("Vase");
    QByteArray t = texte;
    Inventaire inv(t);
    QVERIFY(!inv.SupprimerCatégorie("salon"));  // the stored spelling only
    QCOMPARE(t, texte);
    QVERIFY(inv.SupprimerCatégorie("Salon"));
    // Records are blanked rather than cut, so Four stays at 1000 and Vase at 1400 and offsets held
    // by callers remain good. The space is recovered later, one record per listing.
    QCOMPARE(t.size(), texte.size());
    QCOMPARE(t.mid(31, 31), Space(31));
    QCOMPARE(t.mid(800, 200), libre);
    QCOMPARE(t.mid(1200, 200), libre);
    QCOMPARE(inv.champ(1000, ChampNomBien), LSet("Four", 40));
    QCOMPARE(inv.codeCatégorie(1400), 'Z');
    QCOMPARE(inv.nombreBiens(), 2);
    QCOMPARE(inv.NomsCatégories(), QList<QByteArray>{"Cuisine"});
    // The next build of the list cuts out the first of them.
    inv.ListerBiens();
    QCOMPARE(t.size(), texte.size() - 200);
    QCOMPARE(inv.champ(800, ChampNomBien), LSet("Four", 40));
  }

  // The order letters: missing ones given in the header, the flag untouched;
  // the goods without category come last.
  void ordreCategories_data() {
    QTest::addColumn<QList<QByteArray>>("cases");
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QByteArray>("lettres");
    QTest::newRow("aucune catégorie") << QList<QByteArray>{} << QByteArray("Z") << QByteArray("Z");
    QTest::newRow("lettres présentes") << QList<QByteArray>{"A|Cuisine|B", "B|Salon|A"} << QByteArray("ABZ")
                                       << QByteArray("BAZ");
    // Letters already present are kept, and the missing ones take the lowest unused letter in slot
    // order. Salon holds A, so Cuisine gets B and Garage gets C, which reads BAC in slot order
    // before the closing Z.
    QTest::newRow("lettres données") << QList<QByteArray>{"A|Cuisine|", "B|Salon|A", "C|Garage|"} << QByteArray("ABCZ")
                                     << QByteArray("BACZ");
    QTest::newRow("case libérée reprise")
        << QList<QByteArray>{"A|Cuisine|C", "", "D|Garage|"} << QByteArray("ADZ") << QByteArray("CAZ");
    // A slot whose code is not a letter is left out of the result altogether, and the A it holds
    // is not passed on to Salon, which keeps its B.
    QTest::newRow("code qui n'est pas une lettre")
        << QList<QByteArray>{"1|Cuisine|A", "B|Salon|B"} << QByteArray("BZ") << QByteArray("BZ");
    QTest::newRow("lettre qui n'en est pas une")
        << QList<QByteArray>{"A|Cuisine|*", "B|Salon|A"} << QByteArray("ABZ") << QByteArray("BAZ");
  }
  void ordreCategories() {
    QFETCH(QList<QByteArray>, cases);
    QFETCH(QByteArray, codes);
    QFETCH(QByteArray, lettres);
    const QByteArray texte = entête(cases) + bien("Sofa");
    QByteArray t = texte;
    // The flag is shared by the whole program, so it is cleared first. Filling in missing letters
    // happens on a mere reading and must not make the inventory look edited by the user.
    magasinInventaire().InventaireModifié = false;
    Inventaire inv(t);
    const OrdreCatégories o = inv.LireOrdreCatégories();
    QCOMPARE(o.codes, codes);
    QCOMPARE(o.lettres, lettres);
    QCOMPARE(o.noms.last(), cp("Biens non-classés"));
    QCOMPARE(o.noms.size(), codes.size());
    QCOMPARE(magasinInventaire().InventaireModifié, false);
    // Only the order letters changed in the text; a second reading gives the
    // same.
    QCOMPARE(t.size(), texte.size());
    // A slot's last byte is its order letter, at offsets 30, 61, 92 and so on; a difference
    // anywhere else fails and reports its offset. The Z checks below confirm that the entry for
    // unclassified goods exists only in the result, not in the header.
    for (int i = 0; i < t.size(); ++i)
      if (t[i] != texte[i]) QVERIFY2(i < 775 && i % 31 == 30, qPrintable(QString::number(i)));
    QCOMPARE(inv.LireOrdreCatégories().lettres, lettres);
    QVERIFY(!t.left(775).contains('Z'));
  }

  // The information: trimmed, no line break at its ends, never one cut in two.
  void information_data() {
    QTest::addColumn<QByteArray>("saisie");
    QTest::addColumn<QByteArray>("stockee");
    QTest::newRow("simple") << QByteArray("  Garantie 2 ans ") << QByteArray("Garantie 2 ans");
    QTest::newRow("sauts aux bouts") << QByteArray("\r\n\r\n Garantie\r\nSérie 12 \r\n\r\n")
                                     << QByteArray("Garantie\r\nSérie 12");
    QTest::newRow("saut au milieu gardé") << QByteArray("a\r\n\r\nb") << QByteArray("a\r\n\r\nb");
    // The limit of 130 bytes falls just after the CR, so the cut leaves 129 letters and a lone CR.
    // That CR must go as well, which means ends are cleaned after the cut and not only before it.
    QTest::newRow("coupé entre CR et LF") << QByteArray(129, 'x') + "\r\nyy" << QByteArray(129, 'x');
    QTest::newRow("coupé à 130") << QByteArray(140, 'x') << QByteArray(130, 'x');
    QTest::newRow("vide") << QByteArray("\r\n ") << QByteArray();
  }
  void information() {
    QFETCH(QByteArray, saisie);
    QFETCH(QByteArray, stockee);
    QCOMPARE(InformationBien(saisie), stockee);
  }

  void dateAchat_data() {
    QTest::addColumn<QByteArray>("saisie");
    QTest::addColumn<bool>("silencieux");
    QTest::addColumn<bool>("valide");
    QTest::addColumn<bool>("future");
    QTest::addColumn<QByteArray>("date");
    QTest::newRow("complète") << QByteArray("2008-02-03") << false << true << false << QByteArray("2008-02-03");
    QTest::newRow("un chiffre") << QByteArray("2008-2-3") << false << true << false << QByteArray("2008-02-03");
    // The day is checked against 1 to 31 whatever the month, so 30 February is accepted as typed
    // while day 32 is refused.
    QTest::newRow("30 février pris") << QByteArray("2008-02-30") << false << true << false << QByteArray("2008-02-30");
    QTest::newRow("aujourd'hui") << QByteArray("2026-03-15") << false << true << false << QByteArray("2026-03-15");
    QTest::newRow("avant 1900") << QByteArray("1899-12-31") << false << false << false << QByteArray();
    QTest::newRow("mois 13") << QByteArray("2008-13-01") << false << false << false << QByteArray();
    QTest::newRow("jour 32") << QByteArray("2008-01-32") << false << false << false << QByteArray();
    QTest::newRow("vide") << QByteArray("") << false << false << false << QByteArray();
    QTest::newRow("demain") << QByteArray("2026-03-16") << false << false << true << QByteArray();
    // In silent mode an unreadable date is replaced by today's and reported valid. A future date
    // is still refused, as the next row shows, so callers must test valide in both modes.
    QTest::newRow("silencieux invalide") << QByteArray("20-1") << true << true << false << QByteArray("2026-03-15");
    QTest::newRow("silencieux demain") << QByteArray("2026-03-16") << true << false << true << QByteArray();
  }
  void dateAchat() {
    QFETCH(QByteArray, saisie);
    QFETCH(bool, silencieux);
    QFETCH(bool, valide);
    QFETCH(bool, future);
    QFETCH(QByteArray, date);
    const DateAchat d = VérifierDateAchat(saisie, "2026-03-15", silencieux);
    QCOMPARE(d.valide, valide);
    QCOMPARE(d.future, future);
    QCOMPARE(d.date, date);
  }

  // The price shown and stored in each notation: the value stored is the one
  // shown.
  void prix_data() {
    QTest::addColumn<QString>("notation");  // decimal and thousands separators
    QTest::addColumn<QByteArray>("saisie");
    QTest::addColumn<QByteArray>("affiche");
    QTest::addColumn<QByteArray>("stocke");
    QTest::newRow("virgule") << ", " << QByteArray("1234,5") << QByteArray("1234,50") << QByteArray("1234.5");
    // Two decimals do not fit beside six digits in this display, so they are dropped, and the
    // stored value loses them too. Keeping .78 in the store would make the price differ from what
    // the user sees.
    QTest::newRow("six chiffres et décimales")
        << ", " << QByteArray("123456,78") << QByteArray("123 456") << QByteArray("123456");
    QTest::newRow("vide") << ", " << QByteArray("") << QByteArray("") << QByteArray("0");
    QTest::newRow("zéro") << ", " << QByteArray("0") << QByteArray("") << QByteArray("0");
    // Rounding to cents carries over: 9,995 is shown as 10,00, and the store keeps just "10",
    // without the useless zeros.
    QTest::newRow("centimes arrondis") << ", " << QByteArray("9,995") << QByteArray("10,00") << QByteArray("10");
    QTest::newRow("point et virgule") << ".," << QByteArray("1,234.5") << QByteArray("1234.50") << QByteArray("1234.5");
    QTest::newRow("virgule et point") << ",." << QByteArray("12.345,25") << QByteArray("12.345,25")
                                      << QByteArray("12345.25");
    // The number text of the other stores: no "0" before the point.
    QTest::newRow("point et blanc") << ". " << QByteArray("0.5") << QByteArray("0.50") << QByteArray(".5");
    QTest::newRow("demi en virgule") << ", " << QByteArray("0,5") << QByteArray("0,50") << QByteArray(".5");
    QTest::newRow("cinq centimes") << ", " << QByteArray(",05") << QByteArray("0,05") << QByteArray(".05");
    // Twelve digits fill the stored field exactly. The display has only two separators, leaving
    // the first six digits together.
    QTest::newRow("douze chiffres") << ", " << QByteArray("123456789012") << QByteArray("123456 789 012")
                                    << QByteArray("123456789012");
    QTest::newRow("décimales en exposant") << ", " << QByteArray(",5e294") << QByteArray("") << QByteArray("0");
  }
  void prix() {
    QFETCH(QString, notation);
    QFETCH(QByteArray, saisie);
    QFETCH(QByteArray, affiche);
    QFETCH(QByteArray, stocke);
    paramètres().SéparateurDécimal = notation[0].toLatin1();
    paramètres().SéparateurMilliers = notation[1].toLatin1();
    const PrixBien p = VérifierPrix(saisie);
    QCOMPARE(p.affiché, affiche);
    QCOMPARE(p.stocké, stocke);
    // The price field of a record is 12 bytes wide; a longer text would be cut on writing and read
    // back as another amount.
    QVERIFY(p.stocké.size() <= 12);
    QCOMPARE(PrixAffiché(p.stocké), FormatNombre(stocke, 2, true));
    QCOMPARE(PrixAffiché(Space(12)), QByteArray());
    // A price written "0.5" by an earlier version still reads as a half.
    QCOMPARE(PrixAffiché("0.5"), PrixAffiché(".5"));
  }

  void touchesPrix_data() {
    QTest::addColumn<int>("milliers");  // ChoixMilliers
    QTest::addColumn<int>("virgule");   // VirguleDécimale
    QTest::addColumn<int>("code");
    // avant and apres are the characters on either side of the cursor, with 0 for none. A
    // separator is refused next to another one, whichever side it is on.
    QTest::addColumn<int>("avant");
    QTest::addColumn<int>("apres");
    QTest::addColumn<int>("resultat");
    QTest::newRow("chiffre") << 0 << -1 << int('7') << 0 << 0 << int('7');
    QTest::newRow("blanc") << 0 << -1 << int(' ') << 0 << 0 << int(' ');
    QTest::newRow("lettre") << 0 << -1 << int('a') << 0 << 0 << 0;
    QTest::newRow("moins") << 0 << -1 << int('-') << 0 << 0 << 0;
    // The typed separator is replaced by the decimal one in use: VirguleDécimale at -1 turns a
    // point into a comma, and 0 turns a comma into a point. Backspace, code 8, must pass through
    // or the field could not be corrected.
    QTest::newRow("point devient virgule") << 0 << -1 << int('.') << int('1') << 0 << int(',');
    QTest::newRow("virgule devient point") << 0 << 0 << int(',') << int('1') << 0 << int('.');
    QTest::newRow("milliers virgule: point gardé") << 1 << 0 << int('.') << int('1') << 0 << int('.');
    QTest::newRow("après un séparateur") << 0 << -1 << int(',') << int('.') << 0 << 0;
    QTest::newRow("avant un séparateur") << 1 << 0 << int('.') << int('1') << int(',') << 0;
    QTest::newRow("retour arrière") << 0 << -1 << 8 << 0 << 0 << 8;
  }
  void touchesPrix() {
    QFETCH(int, milliers);
    QFETCH(int, virgule);
    QFETCH(int, code);
    QFETCH(int, avant);
    QFETCH(int, apres);
    QFETCH(int, resultat);
    paramètres().ChoixMilliers = milliers;
    paramètres().VirguleDécimale = virgule;
    QCOMPARE(FiltrerTouchePrix(code, avant, apres), resultat);
  }

  void touchesNoms() {
    QVERIFY(ToucheDateAcceptée('5') && ToucheDateAcceptée('-') && !ToucheDateAcceptée('/') && !ToucheDateAcceptée('a'));
    // Codes are single bytes here: 0xE9 is accepted, while 0xC0, 0xA0 and the tab are refused, so
    // being above the ASCII range does not decide the matter.
    QVERIFY(CaractèreNomBienAccepté('a') && CaractèreNomBienAccepté(' ') && CaractèreNomBienAccepté(0xE9));
    QVERIFY(!CaractèreNomBienAccepté(0xC0) && !CaractèreNomBienAccepté(0xA0) && !CaractèreNomBienAccepté(9));
  }

  void messages() {
    // The name is trimmed before being quoted, and the whole text is compared, line breaks and the
    // spacing inside the guillemets included, so any change of wording must be made here too.
    QCOMPARE(QuestionCréationCatégorie(" Salon "),
             QStringLiteral("La catégorie « Salon » n'existe pas.\r\nDésirez-vous "
                            "créer cette nouvelle catégorie?"));
    QCOMPARE(MessageMaximumBiens("Maison"), QStringLiteral("L'inventaire du fichier «Maison» contient 2500 biens; "
                                                           "c'est le maximum.\r\nCréer un nouveau fichier."));
    QCOMPARE(QuestionSuppressionBien("Lampe"), QStringLiteral("Désirez-vous supprimer le bien\r\n« Lampe » ?"));
  }
};

// Runs the tests under a core application, without a display. The .moc include must stay, as the
// Q_OBJECT class is defined in this source file and its meta-object code has to be compiled with
// it.
QTEST_GUILESS_MAIN(TestInventaire)
#include "tst_inventaire.moc"
