/*
 * Tests the catalogue's operations directly on byte texts, without any screen. A text is a header
 * of 1650 bytes with the category table, followed by records of 550 bytes for souvenirs or 1180
 * for collections; recipes and notes continue their description in a second text of the same
 * length. Most tests build a Magasin, change it through its Catalogue and then check the raw bytes
 * as well as the values read back. Positions given to Catalogue count from 0, while Mid and MidSet
 * count from 1, hence the many + 1. Deleted records are often just blanked, and a later listing
 * removes them one at a time.
 */
#include <QtTest>

#include "catalogues/catalogue.h"
#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "support/fichiersfaits.h"
#include "support/support.h"

namespace {


// A prepared store of the kind with n records "Titre i" of category code.
struct Magasin {
  // Declared before c, which is built on these two texts and writes into them. A copied Magasin
  // would have a catalogue still working on the texts of the first one, so it is used in place.
  QByteArray texte, texte2;
  Catalogue c;
  // Record k gets the title "Titre k", so a test can tell by the title which record has moved to a
  // given position.
  explicit Magasin(int type, int n = 0, char code = 'A') : c(type, texte, &texte2) {
    c.PréparerEntête();
    for (int i = 0; i < n; ++i) ajouter("Titre " + QByteArray::number(i), code);
  }
  // Returns the negative value of PlaceLibre when the store is full. The title must be written
  // before the next call, because a record with a blank title counts as free and would be handed
  // out again.
  int ajouter(const QByteArray &titre, char code = 'A') {
    const int p = c.PlaceLibre();
    if (p < 0) return p;
    c.ÉcrireChamp(p, 0, titre);
    c.ÉcrireCatégorie(p, code);
    return p;
  }
  // For a collection, position(2) is 1650 + 2 * 1180 = 4010; for souvenirs, position(1) is 1650 +
  // 550 = 2200.
  int position(int k) const { return LongueurEntêteCatalogue + k * c.tailleFiche(); }
  // Code 0 lists every category and -1 means that no record is held. courante is a copy here, so a
  // caller that wants to see its position follow a removal calls ListerFiches directly.
  QList<LigneFiche> lister(char code = 0, int courante = -1, bool attente = false) {
    int listée = -1;
    return c.ListerFiches(code, attente, courante, listée);
  }
};

QStringList titres(const QList<LigneFiche> &l) {
  QStringList r;
  for (const auto &f : l) r << versÉcran(f.titre);
  return r;
}

}  // namespace

class TestCatalogue : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { préparerBoîtesDeTest(); }
  void init() { réinitialiserPourTests(); }

  // The first and last names are those of the table's own order, by code, and not of the sorted
  // list that catégories() returns.
  void categoriesParDefaut_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QString>("première");
    QTest::addColumn<QString>("dernière");
    QTest::newRow("souvenirs") << 0 << 11 << "Voyages"
                               << "Premières expériences";
    QTest::newRow("musique") << 1 << 15 << "Classique"
                             << "Musique pour enfants";
    QTest::newRow("films") << 2 << 14 << "Action"
                           << "Science-fiction";
    QTest::newRow("livres") << 3 << 30 << "Roman"
                            << "Sciences de la nature";
    QTest::newRow("logiciels") << 4 << 18 << "Outils pour Internet"
                               << "Comptabilité";
    QTest::newRow("recettes") << 5 << 27 << "Pains"
                              << "Ragoûts";
    QTest::newRow("carnet") << 6 << 23 << "Jeux de société"
                            << "Villes";
  }
  void categoriesParDefaut() {
    QFETCH(int, type);
    QFETCH(int, nombre);
    QFETCH(QString, première);
    QFETCH(QString, dernière);
    // An empty text, a short one and a header of blank slots all get the defaults.
    for (const QByteArray &départ : {QByteArray(), QByteArray("ABC"), Space(1650) + Space(550)}) {
      QByteArray t = départ, t2;
      Catalogue c(type, t, &t2);
      QVERIFY(c.PréparerEntête());
      // A text shorter than the header is brought to 1650 bytes, and a longer one keeps its
      // length. The blank text of 2200 bytes therefore holds one souvenir record, but no complete
      // record of 1180.
      QCOMPARE(t.size(), départ.size() >= 1650 ? départ.size() : 1650);
      QCOMPARE(t2.size(), c.genre().deuxièmeTexte ? t.size() : 0);
      QCOMPARE(c.catégories().size(), nombre);
      QCOMPARE(Mid(t, 1, 32), "A" + LSet(depuisÉcran(première), 30) + " ");
      // Codes follow the slots from A: 11 categories end at Chr(75), "K". The 30 book categories
      // run past "Z" and end at Chr(94), "^", so a code is not necessarily a letter.
      QCOMPARE(Mid(t, 32 * (nombre - 1) + 1, 31), Chr(64 + nombre) + LSet(depuisÉcran(dernière), 30));
      QCOMPARE(Mid(t, 32 * nombre + 1, 1650 - 32 * nombre), Space(1650 - 32 * nombre));
      QCOMPARE(c.nombreFiches(), départ.size() >= 1650 ? int(départ.size() - 1650) / c.tailleFiche() : 0);
      // A second preparation keeps the table.
      MidSet(t, 2, LSet("Mon choix", 30));
      // False means that the header already had its table, so the renamed category is not
      // overwritten by the default.
      QVERIFY(!c.PréparerEntête());
      QCOMPARE(c.nomDeCode('A'), "Mon choix");
    }
  }

  // Accents are ignored, which puts "Études" after "Emplois" instead of after "Voyages". Its code
  // is still 'E', from slot 4 of the table: sorting changes the list and not the codes.
  void listeTrieeSansTenirCompteDesAccents() {
    Magasin m(0);
    QStringList noms;
    for (const auto &k : m.c.catégories()) noms << versÉcran(k.nom);
    QCOMPARE(noms,
             QStringList({"Décès", "Emplois", "Études", "Événements internationaux", "Événements nationaux",
                          "Festivités", "Mariages", "Naissances", "Premières expériences", "Rencontres", "Voyages"}));
    QCOMPARE(m.c.catégories()[2].code, 'E');
  }

  void nouvelleCategorie() {
    Magasin m(1);  // codes A to O in slots 0 to 14
    // A freed slot is taken first, with the first code no slot carries.
    m.c.SupprimerCatégorie("Rock");
    MidSet(m.texte, 32 * 20 + 1, "P");  // a used slot with a blank name keeps its code
    // Slot 2 and the code 'C' are both free again after the removal of "Rock", so the new name
    // takes them, with the blanks around it removed.
    const char code = m.c.CréerCatégorie("  Musique actuelle ");
    QCOMPARE(code, 'C');
    QCOMPARE(Mid(m.texte, 32 * 2 + 1, 32), "C" + LSet("Musique actuelle", 30) + " ");
    // The next free slot is 15. Its code is 'Q' because 'A' to 'O' are in use and slot 20 carries
    // 'P', even though that slot has no name.
    QCOMPARE(m.c.CréerCatégorie("Gospel"), 'Q');
    QCOMPARE(Mid(m.texte, 32 * 15 + 1, 1), "Q");
    QCOMPARE(m.c.codeDeNom("GOSPEL"), 'Q');
    // Until 50 slots are used.
    for (int i = 0; i < 33; ++i) QVERIFY(m.c.CréerCatégorie("Genre " + QByteArray::number(i)) != 0);
    // The count so far is 15 slots with 'C' refilled, one for 'P', one for "Gospel" and 33 in the
    // loop, which makes 50. One more is refused with code 0.
    QCOMPARE(m.c.CréerCatégorie("De trop"), char(0));
    QCOMPARE(m.c.catégories().size(), 49);  // the blank-named slot is not listed
  }

  void renommer_data() {
    QTest::addColumn<QByteArray>("nouveau");
    QTest::addColumn<int>("résultat");
    QTest::addColumn<QByteArray>("nomCaseC");
    QTest::newRow("autre nom") << QByteArray("Rock alternatif") << int(Catalogue::Renommage::Fait)
                               << QByteArray("Rock alternatif");
    // A change of case alone is refused as well: the comparison ignores case and finds the
    // category's own name already taken.
    QTest::newRow("changement de casse") << QByteArray("rock") << int(Catalogue::Renommage::Existe)
                                         << QByteArray("Rock");
    QTest::newRow("nom pris") << QByteArray("JAZZ") << int(Catalogue::Renommage::Existe) << QByteArray("Rock");
    QTest::newRow("vide") << QByteArray("   ") << int(Catalogue::Renommage::SansEffet) << QByteArray("Rock");
    // Without its outer blanks the name has 32 characters, and the last two are dropped. The limit
    // counts bytes of the stored text, where an accented letter takes one.
    QTest::newRow("coupé à 30") << QByteArray(" Rock progressif et psychédélique ") << int(Catalogue::Renommage::Fait)
                                << QByteArray("Rock progressif et psychédéliq");
  }
  void renommer() {
    QFETCH(QByteArray, nouveau);
    QFETCH(int, résultat);
    QFETCH(QByteArray, nomCaseC);
    // The two records carry the code 'C' and not the name, which is why a rename does not have to
    // touch them.
    Magasin m(1, 2, 'C');
    QCOMPARE(int(m.c.RenommerCatégorie("Rock", depuisÉcran(nouveau.constData()))), résultat);
    QCOMPARE(m.c.nomDeCode('C'), depuisÉcran(nomCaseC.constData()));
    // The records follow their code.
    QCOMPARE(m.lister('C').size(), 2);
  }

  void placeLibre() {
    Magasin m(5, 3);
    QCOMPARE(m.texte.size(), 1650 + 3 * 1180);
    QCOMPARE(m.texte2.size(), m.texte.size());
    // A blank slot is reused and blanked whole, in both texts.
    m.c.ÉcrireChamp(m.position(1), 4, QByteArray(2000, 'x'));
    // Blanks the title and leaves the long description in both texts. PlaceLibre has to wipe that
    // too, or the next record would begin life with the old text.
    MidSet(m.texte, m.position(1) + 1, Space(50));
    QCOMPARE(m.c.PlaceLibre(), m.position(1));
    QCOMPARE(Mid(m.texte, m.position(1) + 1, 1180), Space(1180));
    QCOMPARE(Mid(m.texte2, m.position(1) + 1, 1180), Space(1180));
    // A text of a partial record is cut to whole records before appending.
    m.c.ÉcrireChamp(m.position(1), 0, "Repris");
    // Six stray bytes after the last whole record. If they were kept, the appended record and
    // those after it would be out of step with the positions.
    m.texte += "débris";
    m.texte2 += "débris";
    QCOMPARE(m.c.PlaceLibre(), m.position(3));
    QCOMPARE(m.texte.size(), 1650 + 4 * 1180);
    QCOMPARE(m.texte2.size(), m.texte.size());
  }

  // The limit of 2500 counts the slots present. A full store still accepts a record when one of
  // its slots is free.
  void limiteDesFiches_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fiches");
    QTest::addColumn<bool>("libre");
    QTest::addColumn<bool>("accepté");
    QTest::newRow("souvenirs 2499") << 0 << 2499 << false << true;
    QTest::newRow("souvenirs 2500") << 0 << 2500 << false << false;
    QTest::newRow("souvenirs 2500 dont une libre") << 0 << 2500 << true << true;
    QTest::newRow("musique 2499") << 1 << 2499 << false << true;
    QTest::newRow("musique 2500") << 1 << 2500 << false << false;
    QTest::newRow("recettes 2500") << 5 << 2500 << false << false;
    QTest::newRow("recettes 2500 dont une libre") << 5 << 2500 << true << true;
  }
  void limiteDesFiches() {
    QFETCH(int, type);
    QFETCH(int, fiches);
    QFETCH(bool, libre);
    QFETCH(bool, accepté);
    Magasin m(type);
    // One padded record is repeated to fill the store at once, instead of going through PlaceLibre
    // up to 2500 times.
    QByteArray fiche = LSet("Un titre", m.c.tailleFiche());
    m.texte += fiche.repeated(fiches);
    // The second text is written by hand here, so it must be padded to the length of the main one,
    // as the catalogue itself keeps it.
    if (m.c.genre().deuxièmeTexte) m.texte2 = LSet(m.texte2, m.texte.size());
    // A blank first character is enough for the slot to count as free, although "n titre" still
    // follows it.
    if (libre) MidSet(m.texte, m.position(1234) + 1, " ");
    const qsizetype avant = m.texte.size();
    const int p = m.c.PlaceLibre();
    QCOMPARE(p >= 0, accepté);
    if (libre) QCOMPARE(p, m.position(1234));
    // The text grows by one record only when none could be reused: 2499 souvenirs become 1650 +
    // 2500 * 550 bytes. A refusal leaves the length as it was.
    QCOMPARE(m.texte.size(), accepté && !libre ? avant + m.c.tailleFiche() : avant);
  }

  // A recipe or a note keeps 1008 + 1170 = 2178 characters, another collection 1008 and a souvenir
  // 498. The note of 1009 puts a single character in the second text.
  void descriptionEnDeuxTextes_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("longueur");
    QTest::addColumn<int>("gardé");
    QTest::newRow("recette de 2178") << 5 << 2178 << 2178;
    QTest::newRow("recette trop longue") << 5 << 2300 << 2178;
    QTest::newRow("note de 1009") << 6 << 1009 << 1009;
    QTest::newRow("livre coupé à 1008") << 3 << 2178 << 1008;
    QTest::newRow("souvenir coupé à 498") << 0 << 600 << 498;
  }
  void descriptionEnDeuxTextes() {
    QFETCH(int, type);
    QFETCH(int, longueur);
    QFETCH(int, gardé);
    Magasin m(type, 2);
    QByteArray d;
    for (int i = 0; d.size() < longueur; ++i) d += "Ligne " + QByteArray::number(i) + ",\r\n";
    // Ends on a letter, so that trimming on write cannot shorten the text and hide an error of one
    // character at the limit.
    d = d.left(longueur - 1) + "z";
    const int description = m.c.genre().champs.size() - 1;
    // Blanks and line breaks around it go.
    m.c.ÉcrireChamp(m.position(1), description, "\r\n  \r\n" + d + " \r\n\r\n ");
    // Trim is applied to the expected value because a cut at the limit can fall just after a
    // blank, which is not returned on reading.
    QCOMPARE(m.c.LireChamp(m.position(1), description), Trim(d.left(gardé)));
    if (type == 5 || type == 6) {
      // The description starts at character 171 of the record. The rest starts at character 1 of
      // the same slot in the second text and fills 1170 of its 1180 places, so the last ten stay
      // blank.
      QCOMPARE(Mid(m.texte, m.position(1) + 171, 1008), d.left(1008));
      QCOMPARE(Mid(m.texte2, m.position(1) + 1, 1170), LSet(d.mid(1008), 1170));
      QCOMPARE(Mid(m.texte2, m.position(1) + 1171, 10), Space(10));
    }
    // The record beside it is untouched.
    QCOMPARE(m.c.titre(m.position(0)), "Titre 0");
    QCOMPARE(m.c.LireChamp(m.position(0), description), QByteArray());
  }

  void ecrireEnFinDeTexte() {
    // A position at the text's end appends a blank record first.
    Magasin m(6, 1);
    // With one record the text ends at 1650 + 1180 = 2830, which is exactly the position of the
    // next one. Both texts are extended.
    m.c.ÉcrireChamp(m.texte.size(), 0, "Nouvelle note");
    QCOMPARE(m.c.nombreFiches(), 2);
    QCOMPARE(m.texte2.size(), m.texte.size());
    QCOMPARE(m.c.titre(m.position(1)), "Nouvelle note");
    // A position past the end writes nothing.
    const QByteArray avant = m.texte;
    m.c.ÉcrireChamp(m.texte.size() + 1180, 0, "Perdu");
    // 1651 is one byte past the start of the first record. A position off a record boundary is
    // ignored and not rounded.
    m.c.ÉcrireChamp(1651, 0, "Décalé");
    QCOMPARE(m.texte, avant);
  }

  // A listing removes one blank record at most. The held position falls from record 5 to 4, 3 and
  // then 2, and still points to "Titre 5", while the rows listed are the same three each time.
  void nettoyageUneFicheParRafraichissement() {
    Magasin m(1, 6);
    for (int k : {1, 2, 4}) m.c.BlanchirFiche(m.position(k));
    int courante = -1, listée = m.position(5);
    // Three refreshes remove the three blank records one by one, each
    // lowering the positions held after them.
    for (int n = 1; n <= 3; ++n) {
      const auto l = m.c.ListerFiches(0, false, courante, listée);
      QCOMPARE(l.size(), 3);
      QCOMPARE(m.c.nombreFiches(), 6 - n);
    }
    QCOMPARE(listée, m.position(2));
    QCOMPARE(m.c.titre(listée), "Titre 5");
    QCOMPARE(m.lister().size(), 3);
    QCOMPARE(m.c.nombreFiches(), 3);
  }

  // The free slot just handed out has no title yet and looks like a deleted record. Passing its
  // position as the current one keeps it: the first listing removes blank record 3, and the second
  // finds nothing it may remove.
  void nettoyageEpargneLaFicheTenue() {
    Magasin m(5, 5);
    for (int k : {1, 3}) m.c.BlanchirFiche(m.position(k));
    // A record typed meanwhile goes into the first blank slot, which is held.
    int courante = m.c.PlaceLibre(), listée = -1;
    QCOMPARE(courante, m.position(1));
    m.lister(0, courante);
    QCOMPARE(m.c.nombreFiches(), 4);
    QCOMPARE(m.texte2.size(), m.texte.size());
    m.c.ListerFiches(0, false, courante, listée);
    QCOMPARE(courante, m.position(1));  // nothing moved under it
    QCOMPARE(m.c.nombreFiches(), 4);
    // A pending hand-over removes nothing.
    m.c.BlanchirFiche(m.position(0));
    // The true argument stands for the pending hand-over: record 0 is blank and not held, yet the
    // count stays at four.
    m.lister(0, courante, true);
    QCOMPARE(m.c.nombreFiches(), 4);
  }

  // A record without a code is listed under whichever category is asked for. Clean-up is limited
  // to the category listed, so the blank record of 'B' survives the listing of 'A' and goes with
  // that of 'B'.
  void nettoyageParCategorie() {
    Magasin m(0, 3, 'B');
    m.ajouter(depuisÉcran("Sans catégorie"), ' ');
    m.ajouter("Voyage", 'A');
    m.c.BlanchirFiche(m.position(0));
    // The code is put back by hand because blanking erased it. It is character 549 of a souvenir.
    MidSet(m.texte, m.position(0) + 549, "B");  // a blank record of category B
    // Category A lists its own and the uncoded record, and leaves B's blank.
    QCOMPARE(titres(m.lister('A')), QStringList({"Sans catégorie", "Voyage"}));
    QCOMPARE(m.c.nombreFiches(), 5);
    QCOMPARE(titres(m.lister('B')), QStringList({"Sans catégorie", "Titre 1", "Titre 2"}));
    QCOMPARE(m.c.nombreFiches(), 4);
  }

  void suppressionDeCategorie() {
    Magasin m(5, 5, 'C');
    m.ajouter("Autre", 'D');
    // Gives the third record text in both stores, so that the check on the second one has
    // something to find erased.
    m.c.ÉcrireChamp(m.position(2), 4, QByteArray(1500, 'r'));
    m.c.SupprimerCatégorie(depuisÉcran("ENTRÉES ET HORS-D'OEUVRE"));  // regardless of case
    // The slot loses its code and its name, 31 characters, which makes it free for a new category.
    // The "Autre" record of category 'D' is left alone.
    QCOMPARE(Mid(m.texte, 32 * 2 + 1, 31), Space(31));
    for (int k = 0; k < 5; ++k) QCOMPARE(Mid(m.texte, m.position(k) + 1, 1180), Space(1180));
    QCOMPARE(Mid(m.texte2, m.position(2) + 1, 1180), Space(1180));
    // Five refreshes take the five blank records away.
    for (int n = 0; n < 5; ++n) QCOMPARE(titres(m.lister()), QStringList({"Autre"}));
    QCOMPARE(m.c.nombreFiches(), 1);
    QCOMPARE(m.texte2.size(), m.texte.size());
  }

  // Here the record is cut out at once, not blanked, and those after it move down. The 1200
  // characters of the third record's note, 192 of them in the second text, must move with it.
  void suppressionDeFiche() {
    Magasin m(6, 3);
    m.c.ÉcrireChamp(m.position(2), 4, QByteArray(1200, 'n'));
    QVERIFY(m.c.SupprimerFiche(m.position(1)));
    QCOMPARE(m.c.nombreFiches(), 2);
    QCOMPARE(m.c.titre(m.position(1)), "Titre 2");
    QCOMPARE(m.c.LireChamp(m.position(1), 4), QByteArray(1200, 'n'));
    QVERIFY(!m.c.SupprimerFiche(m.texte.size()));
    QVERIFY(!m.c.SupprimerFiche(100));                // never the header
    QVERIFY(!m.c.SupprimerFiche(m.position(1) + 3));  // never across records
    QCOMPARE(m.c.catégories().size(), 23);
  }

  // The first two kinds use a second file and the third does not, so the same steps check both
  // layouts.
  void magasinsPartagesEtFichiers_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("fichier2");
    QTest::newRow("recettes") << 5 << "Recettes.foy"
                              << "Recette2.foy";
    QTest::newRow("carnet") << 6 << "Carnet.foy"
                            << "Carnet2.foy";
    QTest::newRow("logiciels") << 4 << "Logiciel.foy"
                               << "";
  }
  void magasinsPartagesEtFichiers() {
    QFETCH(int, type);
    QFETCH(QString, fichier);
    QFETCH(QString, fichier2);
    DossierTest d;
    paramètres().DossierDonnées = depuisÉcran(d.chemin()) + "/";
    état().TypeCollection = type;
    QCOMPARE(fichierCatalogue(type), fichier);
    // A main file without its second file reads with a blank second text.
    QByteArray t = Space(1650) + LSet("Gardée", 1180).repeated(2);
    MidSet(t, 1, "A" + LSet("Ma catégorie", 30));
    QVERIFY(poserConteneur(d.chemin(fichier), t));
    LireCollection();
    Catalogue c = Catalogue::collection();
    QCOMPARE(c.nombreFiches(), 2);
    // The second text must have the length of the main one, 1650 + 2 * 1180 = 4010, because the
    // same positions are used in both.
    if (!fichier2.isEmpty()) QCOMPARE(magasinCollection().TexteCollection2, Space(t.size()));
    QVERIFY(!c.PréparerEntête());
    c.ÉcrireChamp(1650 + 1180, 4, QByteArray(1500, 'q'));
    magasinCollection().CollectionModifiée = true;
    EnregistrerCollection();
    // Reads the files again before checking, so the value comes from disk and not from memory. The
    // long field comes back whole with two files and cut to 1008 characters with one.
    LireCollection();
    QCOMPARE(Catalogue::collection().LireChamp(1650 + 1180, 4), QByteArray(fichier2.isEmpty() ? 1008 : 1500, 'q'));
    // Emptied, the store leaves no file and comes back with its defaults.
    Catalogue::collection().ViderTout();
    magasinCollection().CollectionModifiée = true;
    EnregistrerCollection();
    QVERIFY(!QFile::exists(d.chemin(fichier)));
    if (!fichier2.isEmpty()) QVERIFY(!QFile::exists(d.chemin(fichier2)));
    LireCollection();
    QVERIFY(Catalogue::collection().PréparerEntête());
    // The settings are shared by all the tests, and the folder they name goes away with d at the
    // end of this one.
    paramètres() = Paramètres{};
  }

  // Store files laid out by hand: the header's slots of 32 (code, name on
  // 30, blank) from 1, then the records from 1651.
  void lectureDUnFichierFait_data() {
    // Records are given as pairs of a character position, counted from 1, and the text placed
    // there, so that reading is checked without relying on the catalogue's own writing.
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<QByteArray>("fiche2");  // its slot in the second text
    QTest::addColumn<QList<QByteArray>>("champs");
    QTest::addColumn<QByteArray>("description");
    // Souvenir of 550: title 1-40, date 41-50, description 51-548, code 549.
    QTest::newRow("souvenirs") << 0
                               << enregistrementFait(550, {{1, "Voyage"}, {41, "2008-03-14"}, {51, "Au bord\r\nde la mer"}, {549, "B"}})
                               << QByteArray() << QList<QByteArray>{"Voyage", "2008-03-14"} << QByteArray("Au bord\r\nde la mer");
    // Collection of 1180: title 1-50, short field 51-60, field 1 61-110,
    // field 2 111-170, description 171-1178, code 1179.
    QTest::newRow("musique") << 1
                             << enregistrementFait(1180, {{1, "Les Saisons"}, {51, "REF-12"}, {61, "Vivaldi"},
                                                          {111, "Orchestre"}, {171, "Concertos"}, {1179, "B"}})
                             << QByteArray() << QList<QByteArray>{"Les Saisons", "REF-12", "Vivaldi", "Orchestre"}
                             << QByteArray("Concertos");
    // Recipes: the description's characters 1009 on are the second text's
    // slot at the record's position (1-1170).
    QTest::newRow("recettes") << 5
                              << enregistrementFait(1180, {{1, "Tarte"}, {51, "6"}, {61, "Grand-m\xE8re"},
                                                           {111, "Pommes"}, {171, QByteArray(1008, 'a')}, {1179, "B"}})
                              << enregistrementFait(1180, {{1, "cuire"}})
                              << QList<QByteArray>{"Tarte", "6", "Grand-m\xE8re", "Pommes"} << QByteArray(1008, 'a') + "cuire";
  }
  void lectureDUnFichierFait() {
    QFETCH(int, type);
    QFETCH(QByteArray, fiche);
    QFETCH(QByteArray, fiche2);
    QFETCH(QList<QByteArray>, champs);
    QFETCH(QByteArray, description);
    DossierTest d;
    paramètres().DossierDonnées = depuisÉcran(d.chemin()) + "/";
    QByteArray entête(1650, ' ');
    // replace counts from 0, so slot 0 starts at 0 and slot 2 at 64. Slot 1 is left blank to show
    // that a gap in the table is skipped and does not end it.
    entête.replace(0, 31, "B" + LSet("Famille", 30));                // slot 0
    entête.replace(2 * 32, 31, "A" + LSet(depuisÉcran("Été"), 30));  // slot 2
    QVERIFY(poserConteneur(d.chemin(fichierCatalogue(type)), entête + fiche));
    if (!fiche2.isEmpty()) QVERIFY(poserConteneur(d.chemin(fichierCollection2(type)), Space(1650) + fiche2));
    if (type == 0) {
      LireSouvenirs();
    } else {
      état().TypeCollection = type;
      LireCollection();
    }
    // PréparerEntête is not called: the table must be read as it stands in the file, with its two
    // categories.
    const Catalogue c = type == 0 ? Catalogue::souvenirs() : Catalogue::collection();
    QCOMPARE(c.nombreFiches(), 1);
    const QList<Catégorie> catégories = c.catégories();
    QCOMPARE(catégories.size(), 2);
    // Sorted by name regardless of accents: "Été" before "Famille".
    QCOMPARE(catégories[0].code, 'A');
    QCOMPARE(catégories[0].nom, depuisÉcran("Été"));
    QCOMPARE(catégories[0].case_, 2);
    QCOMPARE(catégories[1].code, 'B');
    QCOMPARE(catégories[1].nom, QByteArray("Famille"));
    QCOMPARE(catégories[1].case_, 0);
    for (int i = 0; i < champs.size(); ++i) QCOMPARE(c.LireChamp(1650, i), champs[i]);
    // The description is the last field, so its index is the number of the fields before it: 2 for
    // souvenirs and 4 for collections.
    QCOMPARE(c.LireChamp(1650, champs.size()), description);
    QCOMPARE(c.codeCatégorie(1650), 'B');
    paramètres() = Paramètres{};
  }

  // Damaged texts (any bytes, any length) go through every operation
  // without reaching outside them.
  void textesQuelconques() {
    // The fixed seed makes the same texts at every run, so a failure can be repeated.
    QRandomGenerator aléa(38);
    for (int essai = 0; essai < 300; ++essai) {
      const int type = essai % 7;
      QByteArray t(aléa.bounded(5000), Qt::Uninitialized), t2(aléa.bounded(5000), Qt::Uninitialized);
      for (char &c : t) c = static_cast<char>(aléa.bounded(256));
      for (char &c : t2) c = static_cast<char>(aléa.bounded(256));
      // One run in three starts from a blank header instead of random bytes. As 3 and 7 have no
      // common factor, each of the seven kinds gets both sorts of text.
      if (essai % 3 == 0) t.fill(' ', 1650);
      Catalogue c(type, t, &t2);
      c.PréparerEntête();
      const auto catégories = c.catégories();
      // The random text is under 5000 bytes, far below the record limit, so PlaceLibre finds or
      // adds a slot. listée may lie past the end, which the listing has to bear.
      int courante = c.PlaceLibre(), listée = 1650 + c.tailleFiche();
      for (int i = 0; i < c.genre().champs.size(); ++i) c.ÉcrireChamp(courante, i, "Valeur");
      c.ÉcrireCatégorie(courante, 'B');
      c.ListerFiches(catégories.isEmpty() ? 0 : catégories[0].code, false, courante, listée);
      if (!catégories.isEmpty()) c.SupprimerCatégorie(catégories.last().nom);
      c.RenommerCatégorie("X", "Y");
      c.CréerCatégorie("Nouvelle");
      // 1657 is inside the first record and not at its start, so the call has to be refused
      // whatever the text holds.
      c.SupprimerFiche(1650 + 7);
      QVERIFY(t.size() >= 1650);
      if (c.genre().deuxièmeTexte) QCOMPARE(t2.size(), t.size());
    }
  }

  // The limits quoted are those tested above, 2500 records and 50 categories. Souvenirs say
  // "événements" where collections say "items", and the name of the store depends on the kind.
  void messagesParGenre_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fiches");
    QTest::addColumn<QString>("catégories");
    QTest::newRow("souvenirs") << 0 << "L'album des souvenirs contient 2500 événements; c'est le maximum."
                               << "L'album des souvenirs contient 50 catégories différentes; c'est le maximum.";
    QTest::newRow("musique") << 1 << "La musicothèque contient 2500 items; c'est le maximum."
                             << "La musicothèque contient 50 catégories différentes; c'est le maximum.";
    QTest::newRow("recettes") << 5 << "Le livre de recettes contient 2500 items; c'est le maximum."
                              << "Le livre de recettes contient 50 catégories différentes; c'est le maximum.";
  }
  void messagesParGenre() {
    QFETCH(int, type);
    QFETCH(QString, fiches);
    QFETCH(QString, catégories);
    QCOMPARE(MessageLimiteFiches(type), fiches);
    QCOMPARE(MessageLimiteCatégories(type), catégories);
  }
};

// No graphical application is created, so this program runs without a display.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
