/*
 * Tests how a slide show's play list is built from an album's text, shuffled, read back and
 * announced to the user. The helpers write album texts item by item, and the expected lists are
 * strings of five-byte entries, a section byte followed by a four-digit item number. The first
 * tests call the list functions directly; the later ones run PréparerVisionnement with a context
 * whose pointers lead to variables the test can read afterwards. Answers to message boxes must be
 * queued before the call that shows them, and init() resets the shared fields before each data
 * row.
 */
#include <QtTest>

#include "albums/album.h"
#include "albums/listediapo.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/hasard.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// Goes through QString so that accented literals reach the album and the search boxes in the same
// encoding.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// The last two fields default to empty so that rows can leave them out; k is the item's number in
// the album, code its section byte.
struct Item {
  int k;
  char code;
  QByteArray titre;
  QByteArray description = {};
  QByteArray référence = {};
};

}  // namespace
// QtTest carries the items column through the meta-type system. The declaration must stand at
// global scope, hence the anonymous namespace closed and reopened around it.
Q_DECLARE_METATYPE(Item)
namespace {

// Starts from a blank header and writes each item's fields at fixed offsets from DébutItem(k).
// Skipped numbers stay blank: items 12 and 1234 leave 1221 blank items between them, which must
// give no entry.
QByteArray album(const QList<Item> &items) {
  QByteArray t = Space(LongueurEntêteAlbum);
  for (const Item &i : items) {
    const int o = DébutItem(i.k);
    // Grows the text to the end of this item before its fields are written; an item within the
    // present length adds nothing, so items may come in any order.
    if (t.size() < o + LongueurItem) t += Space(o + LongueurItem - t.size());
    MidSet(t, o + 81, i.titre);
    MidSet(t, o + 131, i.description);
    MidSet(t, o + 1631, i.référence);
    MidSet(t, o + 1799, QByteArray(1, i.code));
  }
  return t;
}

QByteArray entrées(std::initializer_list<const char *> l) {
  QByteArray r;
  for (const char *e : l) r += e;
  return r;
}

}  // namespace

class TestListeDiapo : public QObject {
  Q_OBJECT

  int écritures = 0;
  // Holds "ancienne" when a test starts, which tells a list left alone from one emptied or
  // rebuilt.
  QByteArray liste;
  bool avis = false;
  bool vu = false;
  QByteArray texte;

  // Lends the fixture's fields by address, so the effects of a call can be read there. With
  // avisUneFois false both flag pointers are null, and the question is then expected on every
  // call.
  ContexteVisionnement contexte(int aléatoire = 0, bool avisUneFois = true) {
    ContexteVisionnement c;
    c.avis = montrerAvis;
    c.texteAlbum = &texte;
    c.ordreAléatoire = aléatoire;
    c.liste = &liste;
    c.avisTouchesDonné = avisUneFois ? &avis : nullptr;
    c.albumVisionné = avisUneFois ? &vu : nullptr;
    c.écrireParamètres = [this] { ++écritures; };
    return c;
  }

 private slots:
  void init() {
    réinitialiserPourTests();
    écritures = 0;
    liste = "ancienne";
    avis = vu = false;
    texte.clear();
  }
  // Runs after each data row; an answer still queued means that an expected box never appeared.
  void cleanup() { QCOMPARE(Boites::réponsesEnAttente(), 0); }

  void ordreParSection_data() {
    QTest::addColumn<QList<Item>>("items");
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QByteArray>("attendu");
    // Items are grouped by section, highest number first inside a group: A holds 0 and 2, giving
    // A0002 then A0000, before B0003 and B0001.
    QTest::newRow("A1 B1 A2 B2") << QList<Item>{{0, 'A', "A1"}, {1, 'B', "B1"}, {2, 'A', "A2"}, {3, 'B', "B2"}}
                                 << QByteArray("AB") << entrées({"A0002", "A0000", "B0003", "B0001"});
    QTest::newRow("une section choisie") << QList<Item>{{0, 'A', "A1"}, {1, 'B', "B1"}, {2, 'A', "A2"}}
                                         << QByteArray("B") << entrées({"B0001"});
    // Digit codes also occur inside item numbers: only entry starts count.
    QTest::newRow("codes chiffres") << QList<Item>{{10, '0', "a"}, {11, '1', "b"}, {12, '0', "c"}, {1234, '1', "d"}}
                                    << QByteArray("01") << entrées({"00012", "00010", "11234", "10011"});
    // Groups do not follow the order of codes: '-' is given first, yet the \x81 entries lead, as
    // \x81 comes first in the album. The literals are split because a hex escape would swallow the
    // digits after it.
    QTest::newRow("code sans caractère") << QList<Item>{{0, '\x81', "x"}, {1, '-', "y"}, {2, '\x81', "z"}}
                                         << QByteArray("-\x81")
                                         << entrées({"\x81"
                                                     "0002",
                                                     "\x81"
                                                     "0000",
                                                     "-0001"});
    // A blank section byte means no section, so the item stays out even when codes contains a
    // blank.
    QTest::newRow("code blanc jamais") << QList<Item>{{0, ' ', "sans section"}, {1, 'A', "a"}} << QByteArray(" A")
                                       << entrées({"A0001"});
    // Item 0 has no title but its description is enough to list it; item 1 has neither and is left
    // out.
    QTest::newRow("description en tête") << QList<Item>{{0, 'A', "", "Sans titre"}, {1, 'A', ""}} << QByteArray("A")
                                         << entrées({"A0000"});
    // The only text starts at the 81st byte of the description, too far to count, so the item
    // passes for empty.
    QTest::newRow("description au-delà de 80")
        << QList<Item>{{0, 'A', "", QByteArray(80, ' ') + "loin"}} << QByteArray("A") << QByteArray();
  }
  void ordreParSection() {
    QFETCH(QList<Item>, items);
    QFETCH(QByteArray, codes);
    QFETCH(QByteArray, attendu);
    // Empty search words filter nothing; false asks for grouping by section, true for plain text
    // order.
    const QByteArray l = ConstruireListeDiapo(album(items), codes, {}, false);
    QCOMPARE(l, attendu);
    QCOMPARE(l.size() % LongueurEntréeDiapo, 0);
  }

  // Each box is matched against its own field (entries in text order).
  void motsRecherches_data() {
    QTest::addColumn<QList<QByteArray>>("boîtes");
    QTest::addColumn<QByteArray>("attendu");
    using L = QList<QByteArray>;
    // A box holding only a blank counts as empty.
    QTest::newRow("aucun mot") << L{"", " ", ""} << entrées({"A0000", "A0001", "A0002", "A0003"});
    // Case, the apostrophe in "l'été" and the final s of "Étés" do not prevent a match, whereas
    // "chat" needs the star to reach "Chaton".
    QTest::newRow("titre été") << L{cp("été"), "", ""} << entrées({"A0000", "A0001"});
    QTest::newRow("titre chat") << L{"chat", "", ""} << entrées({"A0002"});
    QTest::newRow("titre chat*") << L{"chat*", "", ""} << entrées({"A0002", "A0003"});
    QTest::newRow("commentaire") << L{"", "plage", ""} << entrées({"A0000"});
    QTest::newRow("commentaire sur plusieurs lignes") << L{"", "nice", ""} << entrées({"A0000"});
    QTest::newRow("référence") << L{"", "", "IMG*"} << entrées({"A0001"});
    // The boxes combine with "and": the title alone keeps items 0 and 1, the comment only item 0.
    QTest::newRow("titre et commentaire") << L{cp("été"), "nice", ""} << entrées({"A0000"});
    QTest::newRow("étoile seule") << L{"*", "", ""} << entrées({"A0000", "A0001", "A0002", "A0003"});
    QTest::newRow("titre pas dans la description") << L{"plage", "", ""} << QByteArray();
  }
  void motsRecherches() {
    QFETCH(QList<QByteArray>, boîtes);
    QFETCH(QByteArray, attendu);
    const QByteArray t = album({{0, 'A', cp("l'été"), "La plage\r\nde Nice"},
                                {1, 'A', cp("Étés passés"), "", "img_0042"},
                                {2, 'A', "Le chat."},
                                {3, 'A', "Chaton", "", "photo"}});
    const MotsRecherche mots = LireMotsRecherche(boîtes[0], boîtes[1], boîtes[2]);
    // Appended in text order (the random order's first step).
    QCOMPARE(ConstruireListeDiapo(t, "A", mots, true), attendu);
  }

  void ordreAleatoire() {
    QList<Item> items;
    for (int k = 0; k < 12; ++k) items.append({k, char('A' + k % 3), "item"});
    const QByteArray t = album(items);
    const QByteArray parTexte = ConstruireListeDiapo(t, "ABC", {}, true);
    // Grouping would have put A0009 first, the highest of A's items 0, 3, 6 and 9.
    QCOMPARE(parTexte.left(15), entrées({"A0000", "B0001", "C0002"}));  // appended, not grouped

    fixerGraineHasard(7);
    QByteArray l1 = parTexte;
    MélangerListeDiapo(l1);
    // Reseeding with the same value must replay the same shuffle.
    fixerGraineHasard(7);
    QByteArray l2 = parTexte;
    MélangerListeDiapo(l2);
    QCOMPARE(l1, l2);
    QVERIFY(l1 != parTexte);
    QStringList a, b;
    // Cut into whole entries and sorted, both lists must agree: shuffling may move entries but
    // never lose, repeat or split one.
    for (int i = 0; i < 12; ++i)
      a << QString::fromLatin1(l1.mid(i * 5, 5)), b << QString::fromLatin1(parTexte.mid(i * 5, 5));
    a.sort();
    b.sort();
    QCOMPARE(a, b);

    // A single entry has nowhere to go, whatever the seed.
    QByteArray seule = "-0042";
    for (int graine = 0; graine < 5; ++graine) {
      fixerGraineHasard(graine);
      MélangerListeDiapo(seule);
      QCOMPARE(seule, QByteArray("-0042"));
    }
  }

  void autresSources() {
    QVERIFY(SourceEstDossier("DOSSIER"));
    const QByteArray photos = EntréesCochées(MarquePhotoSource, {0, 12});
    QCOMPARE(photos, QByteArray("#0000#0012"));
    const QByteArray items = EntréesCochées(MarqueItemCoché, {3});
    QCOMPARE(items, QByteArray("&0003"));
    // Positions count entries from 0, so 1 is the second entry, which starts at byte 5.
    QCOMPARE(int(LireEntrée(photos, 1).genre), int(GenreEntrée::PhotoSource));
    QCOMPARE(LireEntrée(photos, 1).index, 12);
    QCOMPARE(int(LireEntrée(items, 0).genre), int(GenreEntrée::ItemCoché));
    // The '-' is a section byte, not a minus sign: the index is 1234.
    const EntréeSource e = LireEntrée("A0001-1234", 1);
    QCOMPARE(int(e.genre), int(GenreEntrée::Item));
    QCOMPARE(e.code, static_cast<unsigned char>('-'));
    QCOMPARE(e.index, 1234);
    QCOMPARE(NombreEntrées("A0001-1234"), 2);
  }

  void visionnement_data() {
    QTest::addColumn<int>("entréesListe");
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QByteArray>("boîteTitre");
    QTest::addColumn<int>("réponse");  // 0: no box expected to ask
    QTest::addColumn<int>("issue");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("écritures");
    QTest::addColumn<QByteArray>("liste");
    // A count of 1 ends the call with no box, the settings already written once; the later tests
    // go on with 2.
    QTest::newRow("aucune section dans la liste")
        << 1 << QByteArray() << QByteArray() << 0 << int(IssueVisionnement::Rien) << QString() << 1
        << QByteArray("ancienne");
    QTest::newRow("aucune section choisie")
        << 3 << QByteArray() << QByteArray() << int(vbOK) << int(IssueVisionnement::AucuneSection)
        << "Aucune section n'a été choisie.\r\n\r\nCliquez sur une ou plusieurs sections." << 1
        << QByteArray("ancienne");
    // The list ends up empty rather than "ancienne": it is replaced before the lack of items is
    // reported.
    QTest::newRow("aucun item") << 3 << QByteArray("A") << QByteArray("zèbre") << int(vbOK)
                                << int(IssueVisionnement::AucunItem)
                                << "Aucun item ne répond aux critères que vous avez indiqués." << 1 << QByteArray();
    // Opening writes the settings a second time; the other outcomes write them once.
    QTest::newRow("oui") << 3 << QByteArray("AB") << QByteArray() << int(vbYes) << int(IssueVisionnement::ÀOuvrir)
                         << "3 items répondent aux critères que vous avez indiqués.\r\n\r\n"
                            "Pour arrêter le diaporama, appuyez sur la touche «Échap» ou «Esc».\r\n"
                            "Pour connaître la fonction des touches, appuyez sur «F1».\r\n\r\n"
                            "Désirez-vous visionner ces photos?"
                         << 2 << entrées({"A0002", "A0000", "B0001"});
    QTest::newRow("un item") << 3 << QByteArray("B") << QByteArray() << int(vbYes) << int(IssueVisionnement::ÀOuvrir)
                             << "1 item répond aux critères que vous avez indiqués.\r\n\r\n"
                                "Pour arrêter le diaporama, appuyez sur la touche «Échap» ou «Esc».\r\n"
                                "Pour connaître la fonction des touches, appuyez sur «F1».\r\n\r\n"
                                "Désirez-vous visionner ces photos?"
                             << 2 << entrées({"B0001"});
    // Refusing still leaves the new list in place. The empty message means that the text is not
    // compared.
    QTest::newRow("non") << 3 << QByteArray("A") << QByteArray() << int(vbNo) << int(IssueVisionnement::Refusé)
                         << QString() << 1 << entrées({"A0002", "A0000"});
  }
  void visionnement() {
    // The fetched écritures and liste hide the fields of the same name, hence this-> in the
    // comparisons below.
    QFETCH(int, entréesListe);
    QFETCH(QByteArray, codes);
    QFETCH(QByteArray, boîteTitre);
    QFETCH(int, réponse);
    QFETCH(int, issue);
    QFETCH(QString, message);
    QFETCH(int, écritures);
    QFETCH(QByteArray, liste);
    texte = album({{0, 'A', "a"}, {1, 'B', "b"}, {2, 'A', "c"}});
    if (réponse) Boites::répondre(réponse);
    const DemandeVisionnement d{entréesListe, codes, boîteTitre, {}, {}};
    QCOMPARE(int(PréparerVisionnement(d, contexte())), issue);
    QCOMPARE(Boites::vues().size(), réponse ? 1 : 0);
    if (réponse) {
      const Boites::Vue v = Boites::vues().first();
      if (!message.isEmpty()) QCOMPARE(v.texte, message);
      QCOMPARE(v.titre, QString("Message"));
      // The notices are expected with vbExclamation, the question with vbYesNo.
      QCOMPARE(v.boutons, réponse == vbOK ? int(vbExclamation) : int(vbYesNo));
    }
    QCOMPARE(this->écritures, écritures);
    QCOMPARE(this->liste, liste);
    QCOMPARE(vu, issue == int(IssueVisionnement::ÀOuvrir));
    // Either answer to the question sets the flag; the notices do not.
    QCOMPARE(avis, réponse == vbYes || réponse == vbNo);
  }

  // The question comes once per run of the program, whatever the answer; the
  // player asks it every time.
  void questionUneFoisParSeance() {
    texte = album({{0, 'A', "a"}});
    const DemandeVisionnement d{2, "A", {}, {}, {}};
    Boites::répondre(vbNo);
    QCOMPARE(int(PréparerVisionnement(d, contexte())), int(IssueVisionnement::Refusé));
    // No second answer is queued: the flag set by the refusal lets this call open without asking.
    QCOMPARE(int(PréparerVisionnement(d, contexte())), int(IssueVisionnement::ÀOuvrir));
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(liste, QByteArray("A0000"));

    // Forgets the box already shown, so that the count below covers only the next two calls.
    Boites::effacer();
    Boites::répondre(vbYes);
    Boites::répondre(vbYes);
    QCOMPARE(int(PréparerVisionnement(d, contexte(0, false))), int(IssueVisionnement::ÀOuvrir));
    QCOMPARE(int(PréparerVisionnement(d, contexte(0, false))), int(IssueVisionnement::ÀOuvrir));
    QCOMPARE(Boites::vues().size(), 2);
  }

  // The random order shuffles after the question, with the program's generator.
  void visionnementAuHasard() {
    QList<Item> items;
    for (int k = 0; k < 8; ++k) items.append({k, 'A', "x"});
    texte = album(items);
    const DemandeVisionnement d{2, "A", {}, {}, {}};
    // With the flag already set no question is asked, so no answer has to be queued.
    avis = true;
    fixerGraineHasard(3);
    QCOMPARE(int(PréparerVisionnement(d, contexte(1))), int(IssueVisionnement::ÀOuvrir));
    // Copied because the next call rewrites liste.
    const QByteArray premier = liste;
    QVERIFY(premier != ConstruireListeDiapo(texte, "A", {}, true));
    fixerGraineHasard(3);
    QCOMPARE(int(PréparerVisionnement(d, contexte(1))), int(IssueVisionnement::ÀOuvrir));
    QCOMPARE(liste, premier);
  }

  // The main program's values: TexteAlbum, OrdreAléatoire, the play list
  // given and the two flags; the settings go to defaut3.
  void contexteDuProgramme() {
    DossierTest dossier;
    // Sends defaut3 into the temporary folder, where it is read back at the end.
    fixerDossierLogiciel(dossier.chemin() + "/");
    magasinAlbum().TexteAlbum = album({{0, 'A', "a"}, {1, 'A', "b"}});
    paramètres().OrdreAléatoire = 0;
    paramètres().VitesseLecture = "6";
    // Hides the field: the context must fill the list it is given.
    QByteArray liste;
    état().AvisTouchesDonné = false;
    état().AlbumVisionné = false;
    Boites::répondre(vbYes);
    QCOMPARE(int(PréparerVisionnement({2, "A", {}, {}, {}}, ContexteProgramme(montrerAvis, liste))),
             int(IssueVisionnement::ÀOuvrir));
    QCOMPARE(liste, entrées({"A0001", "A0000"}));
    QVERIFY(état().AvisTouchesDonné);
    QVERIFY(état().AlbumVisionné);
    // The carriage returns on both sides make sure that 6 is a whole value, not a digit of another
    // one.
    QVERIFY(dossier.lire("defaut3").contains("\r6\r"));
  }
};

// Runs with no GUI application. The .moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_GUILESS_MAIN(TestListeDiapo)
#include "tst_listediapo.moc"
