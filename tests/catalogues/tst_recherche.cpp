/*
 * Checks the catalogue search from the reading of a search box up to the filtering of a whole
 * store of fixed-size records. Box text goes through LireCritère, or LireCritèreDates for dates.
 * The resulting criteria are tried on bare fields first, then inside CritèresCollection and
 * CritèresSouvenir, which a filter callback applies at the record positions handed out by
 * ParcourirMagasin. The stores are built in memory, a header followed by records whose fields are
 * written at fixed columns, so the expected values depend on the header and record sizes as well
 * as on the matching rules.
 */
#include <QtTest>

#include "catalogues/recherche.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// Accented test text goes through here so that it reaches the search in the byte form depuisÉcran
// gives, not as the UTF-8 of the source; the plain ASCII rows use QByteArray directly.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// A store of one header and the given records, each made by remplir.
QByteArray magasin(int taille, const QList<std::function<void(QByteArray &)>> &fiches) {
  QByteArray t = Space(EntêteCatalogue);
  for (const auto &f : fiches) {
    QByteArray r = Space(taille);
    f(r);
    // Records are joined with nothing between them, so record i starts at EntêteCatalogue + i *
    // taille only while each filler leaves its record at exactly taille bytes.
    t += r;
  }
  return t;
}

}  // namespace

// QtTest runs the private slots as tests and pairs a slot with the one of the same name plus
// _data, which supplies its rows. QFETCH finds a column by the name given to addColumn, so both
// places must change together.
class TestRecherche : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init before each test function and again before each data row, so no row starts
  // with state left by the one before.
  void init() { réinitialiserPourTests(); }
  void motTrouve_data() {
    QTest::addColumn<QByteArray>("champ");
    QTest::addColumn<QByteArray>("boîte");
    QTest::addColumn<bool>("trouvé");
    // Case is ignored, a plural s is accepted after the word, and a letter on either side
    // otherwise rules the match out unless the box ends in a star.
    QTest::newRow("chat Chat") << QByteArray("Chat") << QByteArray("chat") << true;
    QTest::newRow("chat chats") << QByteArray("des chats") << QByteArray("chat") << true;
    QTest::newRow("chat CHATS!") << QByteArray("CHATS!") << QByteArray("chat") << true;
    QTest::newRow("chat le chat.") << QByteArray("le chat.") << QByteArray("chat") << true;
    QTest::newRow("pas chaton") << QByteArray("chaton") << QByteArray("chat") << false;
    QTest::newRow("pas achat") << QByteArray("achat") << QByteArray("chat") << false;
    QTest::newRow("pas chatte") << QByteArray("chatte") << QByteArray("chat") << false;
    QTest::newRow("chat* chaton") << QByteArray("chaton") << QByteArray("chat*") << true;
    QTest::newRow("chat* chatte") << QByteArray("une chatte") << QByteArray("chat*") << true;
    // The star frees only the end of the word: the letter before "chat" in "achat" still prevents
    // a match.
    QTest::newRow("chat* pas achat") << QByteArray("achat") << QByteArray("chat*") << false;
    QTest::newRow("mer au début") << QByteArray("mer du Nord") << QByteArray("mer") << true;
    QTest::newRow("mers à la fin") << QByteArray("les sept mers") << QByteArray("mer") << true;
    QTest::newRow("mer au bout du champ") << QByteArray("la mer") << QByteArray("mer") << true;
    // The first "art" lies inside "partir" and is refused, so the search has to go on to the
    // later, separate one.
    QTest::newRow("art dedans puis entier") << QByteArray("partir et art") << QByteArray("art") << true;
    QTest::newRow("art dedans seulement") << QByteArray("partir et parti") << QByteArray("art") << false;
    // Two s after the word still count as an ending, while in "pasta" the s is followed by another
    // letter and the match fails.
    QTest::newRow("pa pass") << QByteArray("pass") << QByteArray("pa") << true;
    QTest::newRow("pa pas") << QByteArray("pas") << QByteArray("pa") << true;
    QTest::newRow("pa pasta") << QByteArray("pasta") << QByteArray("pa") << false;
    QTest::newRow("voyage (voyage)") << QByteArray("(voyage)") << QByteArray("voyage") << true;
    QTest::newRow("voyage VOYAGES.") << QByteArray("VOYAGES.") << QByteArray("voyage") << true;
    QTest::newRow("pas voyageur") << QByteArray("voyageur") << QByteArray("voyage") << false;
    QTest::newRow("voyage* voyageur") << QByteArray("voyageur") << QByteArray("voyage*") << true;
    QTest::newRow("été dans l'été") << cp("l'été") << cp("été") << true;
    QTest::newRow("été dans ÉTÉS") << cp("les ÉTÉS") << cp("été") << true;
    // An accented letter acts as a boundary here: the ë ends "no", just as the é in "cafébar" lets
    // "bar" begin. Accents are not folded either, so "ete" does not find "été".
    QTest::newRow("no dans noël") << cp("noël") << QByteArray("no") << true;
    QTest::newRow("e n'est pas é") << cp("été") << QByteArray("ete") << false;
    QTest::newRow("é sépare les mots") << cp("cafébar") << QByteArray("bar") << true;
    // A digit may follow the word, but a word made of digits still cannot start right after a
    // letter, as the next row shows.
    QTest::newRow("chiffres séparent") << QByteArray("photo2024") << QByteArray("photo") << true;
    QTest::newRow("pas après une lettre") << QByteArray("photo2024") << QByteArray("2024") << false;
    QTest::newRow("saut de ligne sépare") << QByteArray("un\r\nchat\r\n") << QByteArray("chat") << true;
    QTest::newRow("blancs de fin du champ") << QByteArray("chat      ") << QByteArray("chat") << true;
    QTest::newRow("absent") << QByteArray("chien") << QByteArray("chat") << false;
    // A lone star leaves an empty word with the prefix flag set, which matches whatever the field
    // holds.
    QTest::newRow("étoile seule") << QByteArray("rien") << QByteArray("*") << true;
  }
  void motTrouve() {
    QFETCH(QByteArray, champ);
    QFETCH(QByteArray, boîte);
    QFETCH(bool, trouvé);
    const Critère c = LireCritère(boîte);
    // Each row needs a box that is not blank, since a criterion that is not applied would stop the
    // row here.
    QVERIFY(c.appliqué);
    QCOMPARE(MotTrouvé(champ, c.mot, c.préfixe), trouvé);
    // The criterion must give the same answer as the direct word search, so each expected value is
    // checked along both paths.
    QCOMPARE(CritèrePasse(c, champ), trouvé);
  }

  void lectureDesBoites_data() {
    QTest::addColumn<QByteArray>("boîte");
    QTest::addColumn<bool>("appliqué");
    QTest::addColumn<QByteArray>("mot");
    QTest::addColumn<bool>("préfixe");
    QTest::newRow("vide") << QByteArray() << false << QByteArray() << false;
    QTest::newRow("un blanc") << QByteArray(" ") << false << QByteArray() << false;
    QTest::newRow("rogné") << QByteArray("  chat ") << true << QByteArray("chat") << false;
    // Blanks are trimmed before the star is looked for: " chat* " becomes "chat*", then the word
    // "chat" with the prefix flag.
    QTest::newRow("préfixe") << QByteArray(" chat* ") << true << QByteArray("chat") << true;
    QTest::newRow("étoile seule") << QByteArray("*") << true << QByteArray() << true;
    // Inner blanks are kept, so two words form one phrase rather than two separate criteria.
    QTest::newRow("deux mots") << QByteArray("le chat") << true << QByteArray("le chat") << false;
  }
  void lectureDesBoites() {
    QFETCH(QByteArray, boîte);
    QFETCH(bool, appliqué);
    QFETCH(QByteArray, mot);
    QFETCH(bool, préfixe);
    const Critère c = LireCritère(boîte);
    QCOMPARE(c.appliqué, appliqué);
    QCOMPARE(c.mot, mot);
    QCOMPARE(c.préfixe, préfixe);
    // A blank box must let any field through; otherwise leaving a box empty would hide records.
    if (!appliqué) QVERIFY(CritèrePasse(c, "n'importe quoi"));
  }

  void champCourt_data() {
    QTest::addColumn<QByteArray>("boîte");
    QTest::addColumn<QByteArray>("champ");
    QTest::addColumn<bool>("passe");
    // The short field is compared as a whole once its outer blanks are dropped, not searched word
    // by word: "cd1" refuses "CD12" although a digit may follow a word in the other search. With a
    // star, only the start has to agree.
    QTest::newRow("CD* cd12") << QByteArray("CD*") << QByteArray("cd12      ") << true;
    QTest::newRow("CD* CD 7") << QByteArray("CD*") << QByteArray("  CD 7    ") << true;
    QTest::newRow("cd1 CD1") << QByteArray("cd1") << QByteArray("CD1       ") << true;
    QTest::newRow("cd1 pas CD12") << QByteArray("cd1") << QByteArray("CD12      ") << false;
    QTest::newRow("cd1 pas xCD1") << QByteArray("cd1") << QByteArray("xCD1      ") << false;
    QTest::newRow("accents") << cp("été") << cp("ÉTÉ") << true;
    QTest::newRow("vide non appliqué") << QByteArray("") << QByteArray("quoi") << true;
  }
  void champCourt() {
    QFETCH(QByteArray, boîte);
    QFETCH(QByteArray, champ);
    QFETCH(bool, passe);
    QCOMPARE(CritèreCourtPasse(LireCritère(boîte), champ), passe);
  }

  // The collection filter: category, the four word boxes, then the short field;
  // the description of kinds 5 and 6 goes on in the second text.
  void filtreCollection_data() {
    QTest::addColumn<int>("catégorie");
    QTest::addColumn<QList<QByteArray>>("boîtes");
    QTest::addColumn<bool>("secondTexte");
    QTest::addColumn<QList<int>>("positions");
    // The five boxes are, in order, title, first field, second field, description and short field.
    // The test indexes up to boîtes[4], so each row must give all five.
    const QList<QByteArray> vides{"", "", "", "", ""};
    // Positions count from 0: the first record follows the 1650-byte header and the next ones come
    // 1180 bytes apart, at 2830 and 4010.
    QTest::newRow("tout") << ToutesCatégories << vides << false << QList<int>{1650, 2830, 4010};
    QTest::newRow("catégorie B") << int('B') << vides << false << QList<int>{2830};
    // "bleu" finds "Kind of Bleu" and, through the plural s, "Bleus", but not "Blue Train". The
    // next row adds "miles" and keeps only the first, since all applied boxes must agree.
    QTest::newRow("titre") << ToutesCatégories << QList<QByteArray>{"bleu", "", "", "", ""} << false
                           << QList<int>{1650, 4010};
    QTest::newRow("titre et champ 1") << ToutesCatégories << QList<QByteArray>{"bleu", "miles", "", "", ""} << false
                                      << QList<int>{1650};
    QTest::newRow("champ 2") << ToutesCatégories << QList<QByteArray>{"", "", "columbia", "", ""} << false
                             << QList<int>{2830};
    QTest::newRow("description") << ToutesCatégories << QList<QByteArray>{"", "", "", "trompette", ""} << false
                                 << QList<int>{1650};
    // "finale" stands only in the second text, at the third record. The next row passes an empty
    // second text and must find nothing.
    QTest::newRow("suite de la description")
        << ToutesCatégories << QList<QByteArray>{"", "", "", "final*", ""} << true << QList<int>{4010};
    QTest::newRow("sans second texte") << ToutesCatégories << QList<QByteArray>{"", "", "", "final*", ""} << false
                                       << QList<int>{};
    QTest::newRow("référence") << ToutesCatégories << QList<QByteArray>{"", "", "", "", "cd*"} << false
                               << QList<int>{1650, 2830};
    // The star is an applied criterion that passes every title, so the category alone decides
    // between the records.
    QTest::newRow("étoile seule") << int('A') << QList<QByteArray>{"*", "", "", "", ""} << false
                                  << QList<int>{1650, 4010};
  }
  void filtreCollection() {
    QFETCH(int, catégorie);
    QFETCH(QList<QByteArray>, boîtes);
    QFETCH(bool, secondTexte);
    QFETCH(QList<int>, positions);
    auto fiche = [](QByteArray titre, QByteArray court, QByteArray c1, QByteArray c2, QByteArray desc, char cat) {
      // The filler captures by copy because it runs later, inside magasin, when the parameters of
      // fiche no longer exist.
      return [=](QByteArray &r) {
        // MidSet columns count from 1. Each value must fit before the next field: the short field,
        // for instance, has the 10 bytes from 51 to 60, and the category is a single byte at 1179.
        MidSet(r, 1, titre);
        MidSet(r, 51, court);
        MidSet(r, 61, c1);
        MidSet(r, 111, c2);
        MidSet(r, 171, desc);
        MidSet(r, 1179, QByteArray(1, cat));
      };
    };
    const QByteArray texte =
        magasin(TailleCollection, {fiche("Kind of Bleu", "CD12", "Miles Davis", "Sony", "La trompette", 'A'),
                                   fiche("Blue Train", "cd 7", "Coltrane", "Columbia", "Saxo", 'B'),
                                   fiche("Bleus", "LP3", "Divers", "", "Recueil", 'A')});
    QByteArray texte2;
    if (secondTexte) {
      texte2 = Space(texte.size());
      // The second text is laid out like the first, so a record's continuation sits at the same
      // position; the 1 added turns the 0-based position into a MidSet column.
      MidSet(texte2, 4010 + 1, "le finale du disque");
    }
    CritèresCollection c;
    c.catégorie = catégorie;
    c.titre = LireCritère(boîtes[0]);
    c.champ1 = LireCritère(boîtes[1]);
    c.champ2 = LireCritère(boîtes[2]);
    c.description = LireCritère(boîtes[3]);
    c.court = LireCritère(boîtes[4]);
    QCOMPARE(ParcourirMagasin(texte, TailleCollection, [&](int p) { return FiltreCollection(texte, texte2, p, c); }),
             positions);
  }

  void critereDeDates_data() {
    QTest::addColumn<bool>("moisEtJour");
    QTest::addColumn<QList<QByteArray>>("boîtes");
    QTest::addColumn<bool>("valide");
    QTest::addColumn<int>("fautive");
    QTest::addColumn<QList<QByteArray>>("réécrites");
    QTest::addColumn<int>("genre");
    using L = QList<QByteArray>;
    // The expected values are the validity, the index of the faulty box or -1, the boxes as
    // rewritten, and the kind of criterion. Three empty boxes are valid and mean no date
    // criterion.
    QTest::newRow("aucune") << false << L{"", "", ""} << true << -1 << L{"", "", ""} << int(CritèreDates::Aucun);
    // Accepted dates are padded in place: "2001-1-1" comes back as "2001-01-01".
    QTest::newRow("entre") << false << L{"2001-1-1", "2001-12-31", ""} << true << -1
                           << L{"2001-01-01", "2001-12-31", ""} << int(CritèreDates::Entre);
    QTest::newRow("an mille") << false << L{"1000-01-01", "1099-12-31", ""} << true << -1
                              << L{"1000-01-01", "1099-12-31", ""} << int(CritèreDates::Entre);
    // A range needs both ends; when one is empty, the empty box is the one reported, here index 1.
    QTest::newRow("seconde vide") << false << L{"2001-01-01", "", ""} << false << 1 << L{"2001-01-01", "", ""}
                                  << int(CritèreDates::Aucun);
    QTest::newRow("première vide") << false << L{"", "2001-01-01", ""} << false << 0 << L{"", "2001-01-01", ""}
                                   << int(CritèreDates::Aucun);
    // A refused date is cut back to the part before the error: month 13 leaves "2001-", and day 32
    // in "12-32" leaves "12".
    QTest::newRow("mois faux") << false << L{"2001-13-01", "2001-12-31", ""} << false << 0
                               << L{"2001-", "2001-12-31", ""} << int(CritèreDates::Aucun);
    // In month-and-day mode the first two boxes are neither checked nor rewritten, so even "x"
    // passes.
    QTest::newRow("mois et jour") << true << L{"x", "", "12-25"} << true << -1 << L{"x", "", "12-25"}
                                  << int(CritèreDates::MoisJour);
    // 29 February is accepted, as no year is given to rule it out.
    QTest::newRow("29 février") << true << L{"", "", "2-29"} << true << -1 << L{"", "", "02-29"}
                                << int(CritèreDates::MoisJour);
    QTest::newRow("mois et jour vide") << true << L{"2001-01-01", "", ""} << true << -1 << L{"2001-01-01", "", ""}
                                       << int(CritèreDates::Aucun);
    QTest::newRow("jour faux") << true << L{"", "", "12-32"} << false << 2 << L{"", "", "12"}
                               << int(CritèreDates::Aucun);
  }
  void critereDeDates() {
    QFETCH(bool, moisEtJour);
    QFETCH(QList<QByteArray>, boîtes);
    QFETCH(bool, valide);
    QFETCH(int, fautive);
    QFETCH(QList<QByteArray>, réécrites);
    QFETCH(int, genre);
    const LectureDates l = LireCritèreDates(moisEtJour, boîtes[0], boîtes[1], boîtes[2]);
    QCOMPARE(l.valide, valide);
    QCOMPARE(l.boîteFautive, fautive);
    // LireCritèreDates rewrites the boxes it receives, so this comparison must come after the
    // call. QFETCH made a local copy, which leaves the row's own data intact.
    QCOMPARE(boîtes, réécrites);
    QCOMPARE(int(l.critère.genre), genre);
  }

  void filtreSouvenir_data() {
    QTest::addColumn<int>("catégorie");
    QTest::addColumn<QByteArray>("mots");
    QTest::addColumn<QList<QByteArray>>("dates");  // du, au, mois-jour ("" all: none)
    QTest::addColumn<QList<int>>("fiches");
    using L = QList<QByteArray>;
    QTest::newRow("tout") << ToutesCatégories << QByteArray() << L{"", "", ""} << QList<int>{0, 1, 2, 3};
    QTest::newRow("catégorie") << int('B') << QByteArray() << L{"", "", ""} << QList<int>{2};
    // One word box covers both title and description: "noel" is found in two titles, "plage" in a
    // description.
    QTest::newRow("titre") << ToutesCatégories << QByteArray("noel") << L{"", "", ""} << QList<int>{0, 3};
    QTest::newRow("description") << ToutesCatégories << QByteArray("plage") << L{"", "", ""} << QList<int>{1};
    QTest::newRow("année 2001") << ToutesCatégories << QByteArray() << L{"2001-01-01", "2001-12-31", ""}
                                << QList<int>{0, 1};
    // Ends in the wrong order are still read as valid and are not swapped; the range simply holds
    // no date.
    QTest::newRow("dates inversées") << ToutesCatégories << QByteArray() << L{"2001-12-31", "2001-01-01", ""}
                                     << QList<int>{};
    // Month and day match in any year, here 2001 and 1975.
    QTest::newRow("chaque Noël") << ToutesCatégories << QByteArray() << L{"", "", "12-25"} << QList<int>{0, 3};
    QTest::newRow("Noël et mots") << ToutesCatégories << QByteArray("noel*") << L{"", "", "12-25"} << QList<int>{0, 3};
  }
  void filtreSouvenir() {
    QFETCH(int, catégorie);
    QFETCH(QByteArray, mots);
    QFETCH(QList<QByteArray>, dates);
    QFETCH(QList<int>, fiches);
    auto fiche = [](QByteArray titre, QByteArray date, QByteArray desc, char cat) {
      return [=](QByteArray &r) {
        MidSet(r, 1, titre);
        MidSet(r, 41, date);
        MidSet(r, 51, desc);
        MidSet(r, 549, QByteArray(1, cat));
      };
    };
    const QByteArray texte =
        magasin(TailleSouvenir, {fiche("Noel a Paris", "2001-12-25", "En famille", 'A'),
                                 fiche("Vacances", "2001-07-14", "La plage\r\nde Nice", 'A'),
                                 fiche("Mariage", "1999-06-05", "", 'B'), fiche("Noel", "1975-12-25", "Neige", 'C')});
    CritèresSouvenir c;
    c.catégorie = catégorie;
    c.mots = LireCritère(mots);
    // LireCritèreDates may rewrite its boxes, so it is given named variables. A filled third box
    // is what selects month-and-day mode, so a row that fills it gets no range from the first two.
    QByteArray du = dates[0], au = dates[1], mj = dates[2];
    const LectureDates l = LireCritèreDates(!mj.isEmpty(), du, au, mj);
    QVERIFY(l.valide);
    c.dates = l.critère;
    QList<int> trouvées;
    for (int p : ParcourirMagasin(texte, TailleSouvenir, [&](int p) { return FiltreSouvenir(texte, p, c); }))
      trouvées << (p - EntêteCatalogue) / TailleSouvenir;
    QCOMPARE(trouvées, fiches);
  }

  // Records are scanned while their position is at most the length less 100.
  void parcoursDuMagasin() {
    // The length is 1650 + 1100 + 100 = 2850, so the last allowed position is 2750: a third record
    // counts although only 100 of its 550 bytes are there.
    QByteArray t = Space(EntêteCatalogue + 2 * TailleSouvenir + 100);
    QCOMPARE(ParcourirMagasin(t, TailleSouvenir, [](int) { return true; }), (QList<int>{1650, 2200, 2750}));
    // One byte less moves the limit to 2749, and the record at 2750 drops out.
    t.chop(1);
    QCOMPARE(ParcourirMagasin(t, TailleSouvenir, [](int) { return true; }).size(), 2);
    // With 2600 records and a filter that accepts everything, the result stops at MaximumFiches.
    // The test store must stay larger than that limit, or the cap would not be exercised.
    const QByteArray grand = Space(EntêteCatalogue + 2600 * TailleSouvenir);
    QCOMPARE(ParcourirMagasin(grand, TailleSouvenir, [](int) { return true; }).size(), MaximumFiches);
  }
};

// Runs the tests on a QCoreApplication, without a GUI. The .moc include below is needed because a
// class with Q_OBJECT is defined in a source file, and its name must follow that file's name.
QTEST_GUILESS_MAIN(TestRecherche)
#include "tst_recherche.moc"
