/*
 * Checks the contact directory, one byte string made of a 1000-byte header (category slots, return
 * address) followed by contacts of 500 bytes. Most tests build such a text with bottin(), act on
 * it through the directory functions, then read it back by field or by raw column. Two kinds of
 * position are in play: contact positions are offsets from 0, while Mid and MidSet count
 * characters from 1. The later tests follow positions held by the caller while contacts are
 * blanked in place or cut out, and the last ones check the links made from e-mail and web fields.
 */
#include <QtTest>

#include "core/parametres.h"
#include "organizer/bottin.h"
#include "platform/texte.h"
#include "support/fichiersfaits.h"
#include "support/support.h"

namespace {


// A prepared directory with contacts named "Nom i" of category code.
QByteArray bottin(int n, char code = 'A') {
  QByteArray t;
  PréparerEntêteBottin(t);
  for (int i = 0; i < n; ++i) {
    // The name must be written before the next search: a slot left blank counts as free and would
    // be found again.
    const int p = PlaceLibreBottin(t);
    ÉcrireChampContact(t, p, ContactNom, "Nom " + QByteArray::number(i));
    // Offset 499 is the contact's 500th character, its category code. It is written raw because
    // the field writer takes a category name, not a code, and this lets a test use any code
    // without its category.
    t[p + 499] = code;
  }
  return t;
}

// Offset from 0 of contact k, itself counted from 0: position(0) is 1000 and position(2) is 2000.
// Add 1 before giving it to Mid. With k equal to the number of contacts it is also the expected
// size of the text.
int position(int k) { return LongueurEntêteBottin + LongueurFicheContact * k; }

}  // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row.
class TestBottin : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls initTestCase once, before the first test, and init before each test function and
  // again before each data row, so a row does not inherit what réinitialiserPourTests resets.
  void initTestCase() { préparerBoîtesDeTest(); }
  void init() { réinitialiserPourTests(); }

  void categoriesParDefaut() {
    QByteArray t;
    QVERIFY(PréparerEntêteBottin(t));
    QCOMPARE(t.size(), 1000);
    // A category slot has 31 characters: the code, the name on 29, one blank. Slot k starts at
    // column 31 * k + 1, so code F, in slot 5, is read from column 156.
    QCOMPARE(Mid(t, 1, 31), "A" + LSet("Amis et parents", 29) + " ");
    QCOMPARE(Mid(t, 5 * 31 + 1, 12), "FEntreprises");
    QStringList noms;
    for (const auto &c : CatégoriesBottin(t)) noms << versÉcran(c.nom);
    // The list comes back in order of name, not of slot: Entreprises has code F, in slot 5, but is
    // second here.
    QCOMPARE(noms, QStringList({"Amis et parents", "Entreprises", "Particuliers", "Professionnels",
                                "Services financiers", "Services publics"}));
    // False means the header was already there and nothing had to be built; bottin() ignores this
    // result.
    QVERIFY(!PréparerEntêteBottin(t));
    // A table of blank slots is rebuilt with the whole header: the return address goes.
    QByteArray u = Space(1000) + LSet("Contact", 500);
    MidSet(u, 801, "Moi\r\n12 rue Haute");
    QVERIFY(PréparerEntêteBottin(u));
    QCOMPARE(Mid(u, 801, 140), Space(140));
    QCOMPARE(CatégoriesBottin(u).size(), 6);
    // Rebuilding touches the first 1000 characters only, so the contact behind the header is still
    // at column 1001.
    QCOMPARE(Mid(u, 1001, 7), "Contact");
  }

  // Bottin.foy laid out by hand: the header, then two contacts of 500.
  void lectureDUnFichierFait() {
    DossierTest dossier;
    // The folder is set before LireBottin, which takes no argument and must find Bottin.foy
    // through the settings.
    paramètres().DossierDonnées = depuisÉcran(dossier.chemin() + "/");
    QByteArray entête = enregistrementFait(1000, {
        {1, "B" "Famille"},                      // slot 0: code, name on 29
        {3 * 31 + 1, "A" "Amis"},                // slot 3
        {801, "Moi\r\n12 rue Haute"},           // return address, 801-940
    });
    // The numbers are columns counted from 1 within the contact, so in the whole text this
    // contact's column 311 is 1000 + 311.
    const QByteArray premier = enregistrementFait(500, {
        {1, "Brossac"},                           // name, 1-30
        {31, "12 rue Haute\r\nQu\xE9" "bec"},    // address, 31-170
        {171, "Code 4"},                          // information, 171-310
        {311, "555-1234"},                        // telephone 1, 311-330
        {331, "555-2222"},                        // telephone 2, 331-350
        {351, "555-3333"},                        // mobile, 351-370
        {371, "555-4444"},                        // fax, 371-390
        {391, "leon@exemple.org"},                // e-mail, 391-430
        {431, "www.exemple.org"},                 // web site without http://, 431-490
        {491, "\x2F\x24\x35\x29\x2A\x26"},       // last call: 14, 3, 20, 8, 9, 5 each + 33
        {498, "\xA1\xA5"},                        // quick dial: mark 161, slot 162 + 3
        {500, "B"},                               // category code
    });
    const QByteArray second = enregistrementFait(500, {{1, "Albert"}, {311, "555-0000"}, {500, "A"}});
    QVERIFY(poserConteneur(dossier.chemin("Bottin.foy"), entête + premier + second));

    // The text is read into the shared store, and t below refers to that store rather than to a
    // copy: ListerContacts works on the loaded directory itself.
    LireBottin();
    QByteArray &t = magasinBottin().TexteBottin;
    QCOMPARE(t.size(), 2000);
    const QList<CatégorieBottin> catégories = CatégoriesBottin(t);
    QCOMPARE(catégories.size(), 2);
    // Slot 0 holds Famille and slot 3 Amis, with unused slots between and after them. The list
    // skips the unused ones and puts Amis first by name.
    QCOMPARE(catégories[0].code, 'A');
    QCOMPARE(catégories[0].nom, QByteArray("Amis"));
    QCOMPARE(catégories[1].code, 'B');
    QCOMPARE(catégories[1].nom, QByteArray("Famille"));
    QCOMPARE(NomCatégorieBottin(t, 'B'), QByteArray("Famille"));
    QCOMPARE(CodeDuContact(t, 1000), 'B');
    QCOMPARE(CodeDuContact(t, 1500), 'A');
    // The literal is split after \xE9 because b, e and c are hexadecimal digits too: in one piece
    // the escape would swallow them. The order of this list is that of the field numbers, 0 to 8,
    // used in the loop below.
    const QList<QByteArray> attendus = {"Brossac", "12 rue Haute\r\nQu\xE9" "bec", "Code 4", "555-1234", "555-2222",
                                        "555-3333", "555-4444", "leon@exemple.org", "www.exemple.org"};
    for (int i = 0; i < attendus.size(); ++i) QCOMPARE(LireChampContact(t, 1000, i), attendus[i]);
    // Mid counts from 1, so the contact's offset 1000 is added to the field's column 491 without
    // any correction.
    QCOMPARE(TexteDernierAppel(Mid(t, 1000 + 491, 6)), "14 mars 2008 à 9 h 05");
    const QList<ContactListé> noms = ListerContacts(t, 0, {});
    QCOMPARE(noms.size(), 2);
    // Albert is the second contact in the file but first by name; its position still tells where
    // the record lies.
    QCOMPARE(noms[0].nom, QByteArray("Albert"));
    QCOMPARE(noms[0].position, 1500);
    // Code 0 above lists every category, while a letter keeps the contacts of that code: only
    // Brossac has B.
    QCOMPARE(ListerContacts(t, 'B', {}).size(), 1);
    const QList<ContactListé> rangs = RangsAppelRapide(t);
    QCOMPARE(rangs.size(), 10);
    // The rank comes from the second quick dial character: 165 - 162 = 3. A rank that no contact
    // holds has position -1, as rank 0 does.
    QCOMPARE(rangs[3].position, 1000);
    QCOMPARE(rangs[0].position, -1);
  }

  void categorieParSonNom_data() {
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<char>("code");
    // Outer blanks and capitals do not count when a category is looked up by name.
    QTest::newRow("autres capitales") << QByteArray("  AMIS ET PARENTS ") << 'A';
    // Publics is also the end of Services publics, code B. The answer must be H, the category
    // bearing exactly that name, created in the test below.
    QTest::newRow("fin d'un autre nom") << QByteArray("publics") << 'H';
    // Here only Amis et parents ends this way and no category has the name alone, so the answer is
    // 0 and not A.
    QTest::newRow("fin d'un autre nom, avec blancs") << QByteArray("Parents") << char(0);
    QTest::newRow("inconnu") << QByteArray("Voisins") << char(0);
    QTest::newRow("accents") << depuisÉcran("ÉCOLE") << 'G';
  }
  void categorieParSonNom() {
    QFETCH(QByteArray, nom);
    QFETCH(char, code);
    QByteArray t = bottin(0);
    // The six default categories use A to F, so the first two created get G and H. The rows above
    // rely on this order.
    QCOMPARE(CréerCatégorieBottin(t, depuisÉcran("École")), 'G');
    QCOMPARE(CréerCatégorieBottin(t, "Publics"), 'H');
    QCOMPARE(CodeCatégorieBottin(t, nom), code);
    // The field writer takes the same code, or "A".
    const int p = PlaceLibreBottin(t);
    ÉcrireChampContact(t, p, ContactCatégorie, nom);
    // An unknown name does not leave the contact without a code: the writer falls back to A, where
    // CodeCatégorieBottin answers 0.
    QCOMPARE(CodeDuContact(t, p), code ? code : 'A');
  }

  void limiteDesCategories() {
    QByteArray t = bottin(0);
    // Six categories exist at the start and 19 more, numbered 6 to 24, fill the 25 slots. The last
    // one gets Y, the 25th letter, at column 24 * 31 + 1 = 745.
    for (int i = 6; i < 25; ++i) QVERIFY(CréerCatégorieBottin(t, "Sorte " + QByteArray::number(i)));
    QCOMPARE(Mid(t, 24 * 31 + 1, 1), "Y");
    // With the table full, creation returns code 0 and there is no letter after Y.
    QCOMPARE(CréerCatégorieBottin(t, "De trop"), char(0));
  }

  void suppressionDeCategorieCaseParCase() {
    QByteArray t = bottin(2, 'B');
    // "publics" ends "Services publics" (code B): it names no category.
    QVERIFY(!SupprimerCatégorieBottin(t, "publics"));
    // The refused deletion must not have touched the contacts, both of which carry code B.
    QCOMPARE(LireChampContact(t, position(0), ContactNom), "Nom 0");
    QVERIFY(SupprimerCatégorieBottin(t, "services PUBLICS"));
    // Slot 1, the one of code B, becomes 31 blanks; the other categories keep their slots and
    // codes.
    QCOMPARE(Mid(t, 31 + 1, 31), Space(31));
    // The contacts of the deleted category are blanked where they stand, all 500 characters, and
    // not cut out, so positions after them stay right.
    QCOMPARE(Mid(t, position(1) + 1, 500), Space(500));
    QCOMPARE(CatégoriesBottin(t).size(), 5);
    // The freed code is given again.
    QCOMPARE(CréerCatégorieBottin(t, "Voisins"), 'B');
  }

  void renommer_data() {
    QTest::addColumn<QByteArray>("nouveau");
    QTest::addColumn<int>("résultat");
    // A change of capitals alone is answered as a name already in use, although the only category
    // bearing it is the one being renamed. The identical name is a separate result, SansEffet.
    QTest::newRow("autres capitales") << QByteArray("particuliers") << int(RenommageBottin::Existe);
    QTest::newRow("nom pris") << QByteArray("ENTREPRISES") << int(RenommageBottin::Existe);
    QTest::newRow("nouveau nom") << QByteArray("Clients") << int(RenommageBottin::Fait);
    QTest::newRow("même nom") << QByteArray("Particuliers") << int(RenommageBottin::SansEffet);
  }
  void renommer() {
    QFETCH(QByteArray, nouveau);
    QFETCH(int, résultat);
    QByteArray t = bottin(1, 'D');
    QCOMPARE(int(RenommerCatégorieBottin(t, "Particuliers", nouveau)), résultat);
    // Contacts refer to their category by code, so renaming changes the header slot only and the
    // contact keeps D.
    const char d = CodeDuContact(t, position(0));
    QCOMPARE(d, 'D');
    QCOMPARE(NomCatégorieBottin(t, 'D'), résultat == int(RenommageBottin::Fait) ? nouveau : QByteArray("Particuliers"));
  }

  void placeLibreEtLimite_data() {
    QTest::addColumn<int>("contacts");
    QTest::addColumn<bool>("libre");
    QTest::addColumn<int>("attendue");
    // 2499 contacts leave room for exactly one more, at the end. With 2500 the answer is -1,
    // unless a blank slot can be used again.
    QTest::newRow("2499") << 2499 << false << position(2499);
    QTest::newRow("2500") << 2500 << false << -1;
    QTest::newRow("2500 dont une libre") << 2500 << true << position(17);
  }
  void placeLibreEtLimite() {
    QFETCH(int, contacts);
    QFETCH(bool, libre);
    QFETCH(int, attendue);
    QByteArray t = bottin(0) + LSet("X", 500).repeated(contacts);
    // LSet padded the X with blanks, so clearing this one character leaves contact 17 entirely
    // blank.
    if (libre) t[position(17)] = ' ';
    QCOMPARE(PlaceLibreBottin(t), attendue);
    // Finding a place at the end also appends the blank contact: 1000 + 2500 * 500 = 1251000
    // characters.
    if (attendue == position(2499)) QCOMPARE(t.size(), 1251000);
  }

  void champs_data() {
    QTest::addColumn<int>("champ");
    QTest::addColumn<QByteArray>("tapé");
    QTest::addColumn<QByteArray>("gardé");
    // Blanks are trimmed before the cut at 30 characters; cutting first would lose the r of
    // plombier to the leading blank.
    QTest::newRow("nom coupé") << int(ContactNom) << QByteArray(" Brossac Léon et fils, plombiers associés ")
                               << depuisÉcran("Brossac Léon et fils, plombier");
    QTest::newRow("adresse") << int(ContactAdresse) << QByteArray("\r\n\r\n 12 rue Haute\r\nQuébec \r\n")
                             << depuisÉcran("12 rue Haute\r\nQuébec");
    QTest::newRow("informations") << int(ContactInformations) << QByteArray("\r\nCode 4\r\n\r\nPorte")
                                  << QByteArray("Code 4\r\n\r\nPorte");
    QTest::newRow("téléphone") << int(ContactTéléphone1) << QByteArray(" (418) 555-1234, poste 12 ")
                               << QByteArray("(418) 555-1234, post");
    // The telephone field holds 20 characters, which ends the text in the middle of the word
    // poste.
    QTest::newRow("courriel") << int(ContactCourriel) << QByteArray("leon@exemple.org")
                              << QByteArray("leon@exemple.org");
    QTest::newRow("site sans http") << int(ContactSiteWeb) << QByteArray("http://www.exemple.org/")
                                    << QByteArray("www.exemple.org/");
    QTest::newRow("site vide") << int(ContactSiteWeb) << QByteArray("http://") << QByteArray();
  }
  void champs() {
    QFETCH(int, champ);
    QFETCH(QByteArray, tapé);
    QFETCH(QByteArray, gardé);
    QByteArray t = bottin(2);
    // The rows typed with accents are UTF-8 literals, where é takes two bytes starting with C3.
    // They are converted to the directory's one-byte characters first, or the cut at 30 would fall
    // too early.
    if (tapé.contains("\xC3")) tapé = depuisÉcran(tapé.constData());
    ÉcrireChampContact(t, position(1), champ, tapé);
    QCOMPARE(LireChampContact(t, position(1), champ), gardé);
    // Writing a field keeps the length of the text and leaves the neighbouring contact alone,
    // however long the typed value is.
    QCOMPARE(t.size(), position(2));
    QCOMPARE(LireChampContact(t, position(0), ContactNom), "Nom 0");
    // A position at the text's end appends a contact first.
    ÉcrireChampContact(t, position(2), champ, tapé);
    QCOMPARE(t.size(), position(3));
    QCOMPARE(LireChampContact(t, position(2), champ), gardé);
  }

  void appelRapideRetire_data() {
    QTest::addColumn<QByteArray>("cellulaire");
    QTest::addColumn<bool>("retiré");
    QTest::newRow("sans numéro") << QByteArray() << true;
    QTest::newRow("cellulaire seul") << QByteArray("555-9876") << false;
  }
  void appelRapideRetire() {
    QFETCH(QByteArray, cellulaire);
    QFETCH(bool, retiré);
    QByteArray t = bottin(3);
    const int p = position(1);
    ÉcrireChampContact(t, p, ContactTéléphone1, "555-1234");
    // Offsets 497 and 498 are columns 498 and 499: the mark 161, then rank 3 as 162 + 3.
    t[p + 497] = char(161);
    t[p + 498] = char(165);
    ÉcrireChampContact(t, p, ContactTéléphone1, "");
    ÉcrireChampContact(t, p, ContactCellulaire, cellulaire);
    ÉcrireChampContact(t, p, ContactTélécopieur, "555-0000");  // not dialable
    // The quick dial entry goes only if no number that can be dialled is left. A mobile number
    // alone keeps it, a fax number does not.
    QCOMPARE(RetirerAppelRapideSansNuméro(t, p), retiré);
    QCOMPARE(Mid(t, p + 498, 2), retiré ? QByteArray("  ") : QByteArray("\xA1\xA5"));
    QCOMPARE(LireChampContact(t, p, ContactNom), "Nom 1");
    QCOMPARE(LireChampContact(t, position(2), ContactNom), "Nom 2");
  }

  void dernierAppel() {
    const QByteArray tampon = TamponDernierAppel(QDateTime(QDate(2008, 3, 14), QTime(9, 5)));
    // Each part is stored as its value + 33, in the order day, month, century, year, hour, minute:
    // 14 gives 47, and 2008 gives 20 and 8, so 53 and 41.
    QCOMPARE(tampon, QByteArray("\x2F\x24\x35\x29\x2A\x26"));  // 47 36 53 41 42 38
    QCOMPARE(TexteDernierAppel(tampon), "14 mars 2008 à 9 h 05");
    QCOMPARE(TexteDernierAppel(TamponDernierAppel(QDateTime(QDate(2001, 12, 1), QTime(23, 59)))),
             "1 décembre 2001 à 23 h 59");
    // A blank is 32, one below the smallest stored value, so a contact never called gives an empty
    // text and not a date.
    QCOMPARE(TexteDernierAppel(Space(6)), QString());
    QCOMPARE(TexteDernierAppel("\x2F\x2E\x35\x29\x2A\x26"), QString());  // month 13
  }

  void rafraichissementRetireUnBlanc() {
    QByteArray t = bottin(5);
    BlanchirContact(t, position(1));
    BlanchirContact(t, position(3));
    // These variables are handed over by address: ListerContacts corrects them itself when it cuts
    // a record out, so they must outlive each call that uses tenues.
    int tenue = position(4), retenue = position(1), avant = position(0);
    const PositionsTenues tenues{{&tenue, &retenue, &avant}};
    auto l = ListerContacts(t, 0, tenues);
    QCOMPARE(l.size(), 3);
    // One listing cuts out one blank contact at most, here the one at position(1). The contact
    // held at position(4) moves down by 500, and the one before the cut does not move.
    QCOMPARE(t.size(), position(4));
    QCOMPARE(tenue, position(3));
    QCOMPARE(retenue, -1);  // the removed slot: reserved anew at the next commit
    QCOMPARE(avant, position(0));
    QCOMPARE(LireChampContact(t, tenue, ContactNom), "Nom 4");
    ListerContacts(t, 0, tenues);
    // The second listing removes the other blank and the third finds nothing left to remove.
    QCOMPARE(t.size(), position(3));
    ListerContacts(t, 0, tenues);
    QCOMPARE(t.size(), position(3));
  }

  void listeParCategorie() {
    QByteArray t = bottin(2, 'B');
    int p = PlaceLibreBottin(t);
    ÉcrireChampContact(t, p, ContactNom, "Sans code");
    p = PlaceLibreBottin(t);
    ÉcrireChampContact(t, p, ContactNom, depuisÉcran("Émile"));
    t[p + 499] = 'C';
    QStringList noms;
    for (const auto &c : ListerContacts(t, 'C', {})) noms << versÉcran(c.nom);
    // Sans code has had no code written, yet it is listed under C, so that a contact without a
    // code is not lost from view. Émile sorts as if it began with E; by byte value it would come
    // after Sans.
    QCOMPARE(noms, QStringList({"Émile", "Sans code"}));
    noms.clear();
    for (const auto &c : ListerContacts(t, 0, {})) noms << versÉcran(c.nom);
    QCOMPARE(noms, QStringList({"Émile", "Nom 0", "Nom 1", "Sans code"}));
  }

  void suppressionDeContact() {
    QByteArray t = bottin(3);
    int courante = position(2), listée = position(1);
    QVERIFY(SupprimerContact(t, position(1), {{&courante, &listée}}));
    // Unlike a category's deletion, this one cuts the 500 characters out: a position after the cut
    // moves down, and a position on the deleted contact becomes -1.
    QCOMPARE(courante, position(1));
    QCOMPARE(listée, -1);
    QCOMPARE(LireChampContact(t, courante, ContactNom), "Nom 2");
    // Offset 999 lies in the header and t.size() is just past the last contact, so neither
    // designates a contact and nothing is deleted.
    QVERIFY(!SupprimerContact(t, 999, {}));
    QVERIFY(!SupprimerContact(t, t.size(), {}));
  }

  // Damaged texts (any bytes, any length) go through every operation
  // without reaching outside them.
  void textesQuelconques() {
    // The fixed seed gives the same 300 texts at each run, so a failure can be repeated.
    QRandomGenerator aléa(37);
    for (int essai = 0; essai < 300; ++essai) {
      QByteArray t(aléa.bounded(4000), Qt::Uninitialized);
      for (char &c : t) c = static_cast<char>(aléa.bounded(256));
      // With a size given, fill also resizes: every third text becomes exactly 1000 blanks, the
      // case where the header has to be rebuilt.
      if (essai % 3 == 0) t.fill(' ', 1000);
      PréparerEntêteBottin(t);
      const auto catégories = CatégoriesBottin(t);
      int courante = PlaceLibreBottin(t), listée = 1500;
      for (int i = 0; i < NombreChampsContact; ++i) ÉcrireChampContact(t, courante, i, "Valeur");
      RetirerAppelRapideSansNuméro(t, courante);
      RangsAppelRapide(t);
      ListerContacts(t, catégories.isEmpty() ? 0 : catégories[0].code, {{&courante, &listée}});
      if (!catégories.isEmpty()) SupprimerCatégorieBottin(t, catégories.last().nom);
      TexteDernierAppel(Mid(t, 1491, 6));
      // 1003 is past the header but not on a contact boundary, since contacts start at 1000, 1500,
      // 2000 and so on.
      SupprimerContact(t, 1003, {});
      // Whatever was deleted, the header must still be whole.
      QVERIFY(t.size() >= 1000);
    }
  }

  // The contact of the last call is forgotten once its record is blanked or
  // cut out; another contact keeps it.
  void contactPerdu_data() {
    QTest::addColumn<QString>("cas");
    QTest::addColumn<bool>("gardé");
    QTest::newRow("fiche intacte") << "intacte" << true;
    QTest::newRow("nom effacé") << "blanchie" << false;
    QTest::newRow("fiche retirée") << "retirée" << false;
    QTest::newRow("bottin vidé") << "vidé" << false;
    QTest::newRow("catégorie supprimée") << "catégorie" << false;
    QTest::newRow("autre catégorie supprimée") << "autre catégorie" << true;
  }
  void contactPerdu() {
    QFETCH(QString, cas);
    QFETCH(bool, gardé);
    QByteArray t;
    PréparerEntêteBottin(t);
    int positions[2];
    for (int k = 0; k < 2; ++k) {
      positions[k] = PlaceLibreBottin(t);
      ÉcrireChampContact(t, positions[k], 0, k == 0 ? "Alice" : "Bruno");
      ÉcrireChampContact(t, positions[k], ContactCatégorie, k == 0 ? "Particuliers" : "Professionnels");
    }
    QVERIFY(CodeDuContact(t, positions[0]) != CodeDuContact(t, positions[1]));
    // If the two contacts did not follow each other, -1 would make the next check fail before the
    // cases are tried.
    int dernier = positions[1] == positions[0] + LongueurFicheContact ? positions[0] : -1;
    QVERIFY(dernier >= 1000);
    if (cas == "blanchie") BlanchirContact(t, positions[0]);
    // Cutting the text at the first contact removes both, so the remembered position is now the
    // end of the text.
    if (cas == "retirée") t.truncate(positions[0]);
    if (cas == "vidé") t.clear();
    if (cas == "catégorie") QVERIFY(SupprimerCatégorieBottin(t, "Particuliers"));
    if (cas == "autre catégorie") QVERIFY(SupprimerCatégorieBottin(t, "Professionnels"));
    OublierContactPerdu(t, dernier);
    // Here 0 means no contact, which no real position can equal since contacts start at 1000.
    QCOMPARE(dernier, gardé ? positions[0] : 0);
    // A number that was no contact's stays as it is.
    int aucun = 0;
    OublierContactPerdu(t, aucun);
    QCOMPARE(aucun, 0);
  }

  void liens_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("courriel");
    QTest::addColumn<QString>("adresse");
    QTest::newRow("courriel") << " leon@exemple.org " << true << "mailto:leon@exemple.org";
    QTest::newRow("courriel vide") << "  " << true << "";
    // An e-mail address needs an @; without one the link is empty, whatever scheme the text begins
    // with.
    QTest::newRow("courriel sans @") << "leon" << true << "";
    QTest::newRow("courriel avec schéma") << "file:/etc/passwd" << true << "";
    // The mail link carries the address alone.
    QTest::newRow("courriel avec pièce jointe") << "ami@x.org?attach=/home/u/.ssh/id_rsa" << true << "mailto:ami@x.org";
    QTest::newRow("courriel avec copie et texte") << "ami@x.org?cc=b@y.org&body=salut" << true << "mailto:ami@x.org";
    QTest::newRow("courriel avec fragment") << "ami@x.org#fichier" << true << "mailto:ami@x.org";
    QTest::newRow("site") << "http://www.exemple.org/a?b=1" << false << "http://www.exemple.org/a?b=1";
    QTest::newRow("site https") << "https://exemple.org" << false << "https://exemple.org";
    // The prefix alone, with no host behind it, gives no link.
    QTest::newRow("site vide") << "http://" << false << "";
    QTest::newRow("autre schéma") << "file:///etc/passwd" << false << "";
    QTest::newRow("commande") << "http://;rm -rf ~" << false << "";
  }
  void liens() {
    QFETCH(QString, texte);
    QFETCH(bool, courriel);
    QFETCH(QString, adresse);
    const QUrl u = AdresseLien(texte, courriel);
    // An address that was refused is compared as an empty text, the value its rows expect.
    QCOMPARE(u.isValid() ? u.toString() : QString(), adresse);
  }
};

QTEST_GUILESS_MAIN(TestBottin)
#include "tst_bottin.moc"
