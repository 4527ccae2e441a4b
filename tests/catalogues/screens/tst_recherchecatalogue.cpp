/*
 * Drives the catalogue search screen with simulated mouse and keyboard input, then checks the
 * grid, the labels, the captured printouts and the shared texts. A test fills the shared texts
 * with remplir, opens the screen with ouvrir, enters its criteria, clicks Command1(2) to search
 * and reads the rows back with titres. The texts must be filled before the screen opens, and a
 * test that wants the screen inside the main window must mount that window first. The stores, the
 * settings and the print captures are shared state, which init resets before each test. Message
 * boxes take answers that are queued before the click that raises them.
 */
#include <QDir>
#include <QScopeGuard>
#include <QtTest>

#include "catalogues/catalogue.h"
#include "catalogues/screens/editeurcatalogue.h"
#include "catalogues/screens/recherchecatalogue.h"
#include "core/calcul.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"
#include "support/fenetres.h"

namespace {


// A record: the kind's text fields in order, then its category code.
struct Fiche {
  // The order is that of the catalogue's field numbers, because remplir passes the index straight
  // to ÉcrireChamp: title, reference, author, publisher, description for a book, and title, date,
  // description for a souvenir.
  QStringList champs;
  char code;
};

// Writes the records into the shared texts of the kind; an empty title
// leaves a free slot.
void remplir(int type, const QList<Fiche> &fiches) {
  // A reference to the shared text, not a copy: the writes below must land in the store that the
  // screen reads when it opens.
  QByteArray &t = type == 0 ? magasinSouvenirs().TexteSouvenirs : magasinCollection().TexteCollection;
  t.clear();
  magasinCollection().TexteCollection2.clear();
  Catalogue c = type == 0 ? Catalogue(0, t) : Catalogue(type, t, &magasinCollection().TexteCollection2);
  c.PréparerEntête();
  for (const Fiche &f : fiches) {
    // Since the text was just emptied, records with a title land in list order. In a collection
    // the one at index k starts at 1650 + k * 1180, so "Le Chat botté", index 2, is at 4010.
    // Several tests below count on these positions.
    const int p = c.PlaceLibre();
    for (int i = 0; i < f.champs.size(); ++i) c.ÉcrireChamp(p, i, depuisÉcran(f.champs[i]));
    c.ÉcrireCatégorie(p, f.code);
    if (f.champs[0].isEmpty()) c.BlanchirFiche(p);
  }
  // ouvrir hands this value to the screen. Souvenirs have a store of their own and leave it
  // unchanged.
  if (type > 0) état().TypeCollection = type;
}

// The entries are chosen to tell near matches apart: "Achats" contains "chat" without being that
// word, "Chatons et chats." has it in the plural and as a prefix, the references mix upper and
// lower case, and the last record has no category code. The list is not in title order, so a
// sorted grid differs from the stored order.
const QList<Fiche> livres = {
    {{"Les Misérables", "L12", "Victor Hugo", "Lacroix", "Un roman sur la misère."}, 'A'},
    {{"Germinal", "l13", "Émile Zola", "Charpentier", "Les mineurs du Nord."}, 'A'},
    {{"Le Chat botté", "CD 7", "Perrault", "Barbin", "Un chat rusé."}, 'Z'},
    {{"Achats malins", "cd12", "Anonyme", "Maison", "Guide des achats."}, 'B'},
    {{"Sans catégorie", "X1", "Inconnu", "", "Chatons et chats."}, ' '},
};

// Listed out of date order, with two records on 25 December of different years for the
// month-and-day search. The word "voyage" occurs once in a title and once in another record's
// description. "Sans date" is in no expected result, not even that of a search without criteria.
const QList<Fiche> souvenirs = {
    {{"Voyage à Rome", "2001-03-10", "Le Colisée."}, 'A'},
    {{"Noël chez grand-mère", "1999-12-25", "Neige."}, 'H'},
    {{"Noël 2001", "2001-12-25", ""}, 'H'},
    {{"Naissance de Léa", "2001-07-01", "Voyage de retour."}, 'B'},
    {{"Sans date", "", "Quelque part."}, 'A'},
};

}  // namespace

class TestRechercheCatalogue : public QObject {
  Q_OBJECT
  DossierTest *dossier = nullptr;

  // Returns null if the loaded screen has another class or its window does not become active in
  // time, so callers check the result first. The window has to be active because a widget reports
  // focus only inside the active window, and many checks here rest on focus.
  RechercheCatalogue *ouvrir(bool souvenirs) {
    // The collection in memory, as the screen change hands it.
    Ouverture o;
    o.typeCollection = état().TypeCollection;
    auto *e = qobject_cast<RechercheCatalogue *>(chargerÉcran(souvenirs ? "histsouv" : "rechdisq", o));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    return e;
  }
  // Clears the box before typing, so it can replace existing text. A failed QVERIFY in a helper
  // leaves the helper, not the calling test, although the test is still recorded as failed.
  static void taper(QLineEdit *t, const QString &texte) {
    QTest::mouseClick(t, Qt::LeftButton);
    QVERIFY(t->hasFocus());
    t->selectAll();
    QTest::keyClick(t, Qt::Key_Backspace);
    frapper(t, texte);
  }
  // Looks the name up first, so a missing category fails here and not later as a wrong result. The
  // final comparison confirms that picking from the list really changed the current index.
  static void choisirCatégorie(RechercheCatalogue *e, const QString &nom) {
    const int k = e->Combo1->findText(nom);
    QVERIFY(k >= 0);
    QVERIFY(choisirDansListe(e->Combo1, nom));
    QCOMPARE(e->Combo1->currentIndex(), k);
  }
  // Starts at row 1 because row 0 is the header, which Rows() counts too: a grid without results
  // has one row and gives an empty list.
  static QStringList titres(RechercheCatalogue *e) {
    QStringList r;
    for (int i = 1; i < e->Grille2->Rows(); ++i) r << versÉcran(e->Grille2->TextMatrix(i, e->colonneTitre()));
    return r;
  }
  // Point of a cell inside the grid's viewport.
  static QPoint centre(Grille *g, int r, int c) { return g->rectangleCellule(r, c).center(); }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransCatalogues();
  }
  // Open screens are closed before the folder of the previous test goes. The data folder, the date
  // and the capture mode are set after the reset, so the reset cannot undo them. Today's date is
  // pinned to keep results independent of the day of the run, and the capture list is emptied
  // because the printing tests expect exactly one document.
  void init() {
    FermerÉcrans(0);
    delete dossier;
    dossier = new DossierTest;
    QDir().mkpath(dossier->chemin("donnees"));
    réinitialiserPourTests();
    état().ÉtapeDépart = 0;
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin("donnees/"));
    fixerAujourdhui(QDate(2026, 6, 15));
    imprimante().activerCapture(true);
    imprimante().documentsCapturés().clear();
  }
  // An answer still queued means that a test expected a message box which never came, so it fails
  // here instead of answering a box in the next test.
  void cleanup() {
    FermerÉcrans(0);
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }
  void cleanupTestCase() { delete dossier; }

  // The strings of "boîtes" go to Text1(0) onwards: title, author, publisher, description,
  // reference. Shorter lists leave the remaining boxes empty. Expected titles are in alphabetical
  // order.
  void rechercheDansUneCollection_data() {
    QTest::addColumn<QString>("catégorie");
    QTest::addColumn<QStringList>("boîtes");
    QTest::addColumn<QStringList>("attendus");
    const QString toutes = " Toutes les catégories ";
    QTest::newRow("tout vide") << toutes << QStringList()
                               << QStringList{"Achats malins", "Germinal", "Le Chat botté", "Les Misérables",
                                              "Sans catégorie"};
    // A record without a code belongs to no category: only "Toutes" shows it.
    QTest::newRow("une catégorie, sans les fiches sans code")
        << "Roman" << QStringList() << QStringList{"Germinal", "Les Misérables"};
    // Words are matched whole: "chat" finds "Le Chat botté" but not "Achats malins", which merely
    // contains those letters.
    QTest::newRow("mot du titre") << toutes << QStringList{"chat"} << QStringList{"Le Chat botté"};
    // "chat" also finds the plural: "Sans catégorie" matches through "chats" in "Chatons et
    // chats.", while "Guide des achats." does not match.
    QTest::newRow("mot de la description, pluriel")
        << toutes << QStringList{"", "", "", "chat"} << QStringList{"Le Chat botté", "Sans catégorie"};
    QTest::newRow("préfixe") << toutes << QStringList{"", "", "", "chat*"}
                             << QStringList{"Le Chat botté", "Sans catégorie"};
    QTest::newRow("auteur accentué") << toutes << QStringList{"", "émile"} << QStringList{"Germinal"};
    QTest::newRow("éditeur") << toutes << QStringList{"", "", "barbin"} << QStringList{"Le Chat botté"};
    QTest::newRow("référence égale") << toutes << QStringList{"", "", "", "", "l12"} << QStringList{"Les Misérables"};
    // Case is ignored and the star stands for any ending, so "CD*" takes both "CD 7" and "cd12".
    QTest::newRow("référence préfixe") << toutes << QStringList{"", "", "", "", "CD*"}
                                       << QStringList{"Achats malins", "Le Chat botté"};
    // Without a star the whole reference must be equal: "cd1" is the beginning of "cd12" and still
    // finds nothing.
    QTest::newRow("référence exacte sans fiche") << toutes << QStringList{"", "", "", "", "cd1"} << QStringList();
    QTest::newRow("catégorie et mot") << "Arts" << QStringList{"achats"} << QStringList{"Achats malins"};
  }
  void rechercheDansUneCollection() {
    QFETCH(QString, catégorie);
    QFETCH(QStringList, boîtes);
    QFETCH(QStringList, attendus);
    remplir(3, livres);
    auto *e = ouvrir(false);
    QVERIFY(e);
    // The criteria panel and the grid exclude each other: the panel shows on opening, and a search
    // swaps the two.
    QVERIFY(e->Frame2->isVisible() && e->Grille2->isHidden());
    QCOMPARE(e->Combo1->itemText(0), " Toutes les catégories ");
    choisirCatégorie(e, catégorie);
    for (int i = 0; i < boîtes.size(); ++i)
      if (!boîtes[i].isEmpty()) taper(e->Text1(i), boîtes[i]);
    cliquer(e->Command1(2));
    QVERIFY(e->Frame2->isHidden() && e->Grille2->isVisible());
    QCOMPARE(titres(e), attendus);
    QCOMPARE(e->Label1(0)->text(), "Catégorie : " + catégorie);
    // value(i) gives an empty string when the row lists fewer boxes, so an unused criterion is
    // expected as its label with nothing after it.
    QCOMPARE(e->Label1(1)->text(), "Titre : " + boîtes.value(0));
    QCOMPARE(e->Label1(2)->text(), "Auteur : " + boîtes.value(1));
    QCOMPARE(e->Label1(5)->text(), "Référence : " + boîtes.value(4));
    QCOMPARE(e->Label1(6)->text(), "Nombre d'items : " + QString::number(attendus.size()));
    // Rows 2, 4, ... are tinted.
    if (attendus.size() >= 2) {
      // Row 2 exists only with two results or more, hence the guard. Row 1 is checked as well, to
      // show that the tint alternates and does not cover the whole grid.
      QCOMPARE(e->Grille2->CellBackColor(2, 0), Formes::couleurBGR(0xFFFFC0));
      QCOMPARE(e->Grille2->CellBackColor(1, 0), QColor(Qt::white));
    }
  }

  // Expected titles are in date order, not in title order: the Christmas of 1999 precedes the
  // March and July records of 2001. "réécrites" is what the date boxes hold after the search, once
  // short entries have been completed.
  void rechercheDesSouvenirs_data() {
    QTest::addColumn<bool>("moisJour");
    QTest::addColumn<QStringList>("dates");  // du, au, mois-jour
    QTest::addColumn<QString>("mots");
    QTest::addColumn<QStringList>("attendus");
    QTest::addColumn<QString>("étiquetteDate");
    QTest::addColumn<QStringList>("réécrites");
    QTest::newRow("aucun critère") << false << QStringList{"", "", ""} << ""
                                   << QStringList{"Noël chez grand-mère", "Voyage à Rome", "Naissance de Léa",
                                                  "Noël 2001"}
                                   << "Date : aucune" << QStringList{"", "", ""};
    QTest::newRow("année 2001") << false << QStringList{"2001-01-01", "2001-12-31", ""} << ""
                                << QStringList{"Voyage à Rome", "Naissance de Léa", "Noël 2001"}
                                << "Date : du 1 janvier 2001 au 31 décembre 2001"
                                << QStringList{"2001-01-01", "2001-12-31", ""};
    // Single digits are accepted and padded in the box: "2001-1-1" becomes "2001-01-01". The upper
    // bound of 30 June leaves out the record of 1 July.
    QTest::newRow("dates tapées courtes") << false << QStringList{"2001-1-1", "2001-6-30", ""} << ""
                                          << QStringList{"Voyage à Rome"} << "Date : du 1 janvier 2001 au 30 juin 2001"
                                          << QStringList{"2001-01-01", "2001-06-30", ""};
    QTest::newRow("Noël de toutes les années")
        << true << QStringList{"", "", "12-25"} << "" << QStringList{"Noël chez grand-mère", "Noël 2001"}
        << "Date : le 25 décembre" << QStringList{"", "", "12-25"};
    // No year is given, so 29 February is accepted as a valid day. It is completed to "02-29" and
    // simply finds no record.
    QTest::newRow("mois et jour courts") << true << QStringList{"", "", "2-29"} << "" << QStringList()
                                         << "Date : le 29 février" << QStringList{"", "", "02-29"};
    // A reversed range is not refused: no message box appears, the dates stay as typed and the
    // result is empty.
    QTest::newRow("première date après la seconde")
        << false << QStringList{"2002-01-01", "2001-01-01", ""} << "" << QStringList()
        << "Date : du 1 janvier 2002 au 1 janvier 2001" << QStringList{"2002-01-01", "2001-01-01", ""};
    QTest::newRow("mot du titre ou de la description")
        << false << QStringList{"", "", ""} << "voyage" << QStringList{"Voyage à Rome", "Naissance de Léa"}
        << "Date : aucune" << QStringList{"", "", ""};
  }
  void rechercheDesSouvenirs() {
    QFETCH(bool, moisJour);
    QFETCH(QStringList, dates);
    QFETCH(QString, mots);
    QFETCH(QStringList, attendus);
    QFETCH(QString, étiquetteDate);
    QFETCH(QStringList, réécrites);
    remplir(0, souvenirs);
    auto *e = ouvrir(true);
    QVERIFY(e);
    // The month-and-day box, Text2(2), is used with this option. It has to be chosen before
    // anything is typed there.
    if (moisJour) cliquer(e->Option2(1));
    for (int i = 0; i < 3; ++i)
      if (!dates[i].isEmpty()) taper(e->Text2(i), dates[i]);
    if (!mots.isEmpty()) taper(e->Text1(0), mots);
    cliquer(e->Command1(2));
    QVERIFY(e->Grille2->isVisible());
    QCOMPARE(titres(e), attendus);
    for (int i = 0; i < 3; ++i) QCOMPARE(e->Text2(i)->text(), réécrites[i]);
    // The double space is expected: the label's own space is followed by the one that begins the
    // combo's first entry.
    QCOMPARE(e->Label1(0)->text(), "Catégorie :  Toutes les catégories ");
    QCOMPARE(e->Label1(1)->text(), étiquetteDate);
    QCOMPARE(e->Label1(2)->text(),
             "Suite de caractères : " + (mots.isEmpty() ? QStringLiteral("(aucun caractère)") : mots));
    QCOMPARE(e->Label1(3)->text(), "Nombre de souvenirs : " + QString::number(attendus.size()));
  }

  // A range needs both dates or neither, so one empty box counts as a wrong date and is quoted as
  // empty in the message. "boîte" is the index of the box that must receive the focus.
  void dateQuiNeConvientPas_data() {
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<int>("boîte");
    QTest::addColumn<QString>("tapée");
    QTest::newRow("seconde date vide") << QStringList{"2001-01-01", ""} << 1 << "";
    QTest::newRow("première date vide") << QStringList{"", "2001-01-01"} << 0 << "";
    QTest::newRow("mois 13") << QStringList{"2001-13-01", "2001-12-31"} << 0 << "2001-13-01";
    QTest::newRow("année sous 1000") << QStringList{"2001-01-01", "999-01-01"} << 1 << "999-01-01";
  }
  void dateQuiNeConvientPas() {
    QFETCH(QStringList, dates);
    QFETCH(int, boîte);
    QFETCH(QString, tapée);
    remplir(0, souvenirs);
    auto *e = ouvrir(true);
    QVERIFY(e);
    for (int i = 0; i < 2; ++i)
      if (!dates[i].isEmpty()) taper(e->Text2(i), dates[i]);
    // The answer is queued before the click, because the box opens while the click is being
    // handled.
    Boites::répondre(vbOK);
    cliquer(e->Command1(2));
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, "La date « " + tapée + " » ne convient pas.\r\nVérifier cette date.");
    // A refused date stops the search before any result shows, and the criteria stay on screen to
    // be corrected.
    QVERIFY(e->Frame2->isVisible() && e->Grille2->isHidden());
    QVERIFY(e->Text2(boîte)->hasFocus());
  }

  // Follows Enter from the category list through the two dates and the words to the search button.
  // Text2(2) is passed over, since the month-and-day option is not chosen. With the letter
  // refused, the first box holds "2001-2-3", which Enter completes to "2001-02-03". An empty
  // second date does not stop the move.
  void toucheEntreeDeBoiteEnBoite() {
    remplir(0, souvenirs);
    auto *e = ouvrir(true);
    QVERIFY(e);
    QVERIFY(e->Combo1->hasFocus());
    QTest::keyClick(e->Combo1, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([e] { return e->Text2(0)->hasFocus(); }, attente::Borne));
    frapper(e->Text2(0), "2001-2x-3");  // the letter is refused
    QTest::keyClick(e->Text2(0), Qt::Key_Return);
    QCOMPARE(e->Text2(0)->text(), "2001-02-03");
    QVERIFY(e->Text2(1)->hasFocus());
    QTest::keyClick(e->Text2(1), Qt::Key_Return);
    QVERIFY(e->Text1(0)->hasFocus());
    QTest::keyClick(e->Text1(0), Qt::Key_Return);
    QVERIFY(e->Command1(2)->hasFocus());
  }

  // Kinds 3 and 5 are both needed: a recipe's description continues in a second text, which must
  // be blanked together with the first.
  void suppression_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("tous");
    QTest::newRow("un livre") << 3 << false;
    QTest::newRow("tous les livres") << 3 << true;
    QTest::newRow("une recette, deux textes") << 5 << false;
    QTest::newRow("toutes les recettes") << 5 << true;
  }
  void suppression() {
    QFETCH(int, type);
    QFETCH(bool, tous);
    QList<Fiche> fiches = livres;
    // 2000 characters exceed the 1008 that fit in the first text, so 992 go to the second. Without
    // them the later check on TexteCollection2 would pass on a slot that was blank from the start.
    if (type == 5) fiches[1].champs[4] = QString(2000, QLatin1Char('r'));
    remplir(type, fiches);
    // A copy by value, taken before the deletion. The reference t further down reads the live
    // store, and the two are compared.
    const QByteArray avant = magasinCollection().TexteCollection;
    auto *e = ouvrir(false);
    QVERIFY(e);
    cliquer(e->Command1(2));
    QCOMPARE(titres(e).size(), 5);
    // The second row: "Germinal", the record at 1650 + 1180.
    QTest::mouseClick(e->Grille2->viewport(), Qt::LeftButton, {}, centre(e->Grille2, 2, 0));
    QCOMPARE(e->Grille2->Row(), 2);
    cliquer(e->Commande1(3));
    QVERIFY(e->Frame1->isVisible());
    QCOMPARE(e->Frame1->title(), "Supprimer des items");
    QCOMPARE(e->Option1(1)->text(), "Supprimer seulement l'item\n« Germinal ».");
    // With a current row, the choice for the single item is preselected. Option1(0) has to be
    // clicked to delete all the rows.
    QVERIFY(e->Option1(1)->isChecked());
    if (tous) cliquer(e->Option1(0));
    Boites::répondre(vbYes);
    cliquer(e->Command1(0));
    QCOMPARE(Boites::vues()[0].texte, tous ? QString("Désirez-vous ...\r\nsupprimer TOUS les items affichés?")
                                           : QString("Désirez-vous ...\r\nsupprimer seulement l'item\r\n« Germinal »?"));
    const QByteArray &t = magasinCollection().TexteCollection;
    QCOMPARE(t.size(), avant.size());  // blanked in place
    QCOMPARE(magasinCollection().CollectionModifiée, true);
    const int germinal = 1650 + 1180;
    QCOMPARE(Mid(t, germinal + 1, 1180), Space(1180));
    if (type == 5) QCOMPARE(Mid(magasinCollection().TexteCollection2, germinal + 1, 1180), Space(1180));
    if (tous) {
      QCOMPARE(e->Grille2->Rows(), 1);
      QCOMPARE(e->Label1(6)->text(), "Nombre d'items : 0");
    } else {
      QCOMPARE(titres(e), QStringList({"Achats malins", "Le Chat botté", "Les Misérables", "Sans catégorie"}));
      // The other rows keep their records.
      for (int r = 1; r < e->Grille2->Rows(); ++r) {
        // The grid keeps the zero-based position of each record as text in this column. Mid counts
        // from 1, hence p + 1.
        const int p = static_cast<int>(LireNombre(e->Grille2->TextMatrix(r, e->colonnePosition())));
        QCOMPARE(Mid(t, p + 1, 1180), Mid(avant, p + 1, 1180));
      }
      QCOMPARE(e->Label1(6)->text(), "Nombre d'items : 4");
    }
    // The editor's refreshes then cut the blank records out, one at a time.
    QByteArray copie = t, copie2 = magasinCollection().TexteCollection2;
    // Works on copies, so the store behind the open screen stays as the deletion left it. The two
    // positions are -1 because no record is held that the clean-up would have to spare.
    Catalogue c(type, copie, &copie2);
    int courante = -1, listée = -1;
    const int blancs = tous ? 5 : 1;
    for (int i = 0; i < blancs; ++i) c.ListerFiches(0, false, courante, listée);
    // Five records make 1650 + 5 * 1180 = 7550 bytes. One deletion ends at 6370, and deleting all
    // five leaves the header's 1650.
    QCOMPARE(copie.size(), avant.size() - blancs * 1180);
    if (type == 5) QCOMPARE(copie2.size(), copie.size());
  }

  // Checks that the editor opens on the double-clicked record itself, and not merely on its kind:
  // the record's position, its category in the list and the combo must all agree.
  void doubleClicOuvreLEditeur() {
    remplir(3, livres);
    auto *e = ouvrir(false);
    QVERIFY(e);
    choisirCatégorie(e, "Contes et légendes");
    cliquer(e->Command1(2));
    QCOMPARE(titres(e), QStringList({"Le Chat botté"}));
    // The header row does nothing.
    QTest::mouseDClick(e->Grille2->viewport(), Qt::LeftButton, {}, centre(e->Grille2, 0, 0));
    QVERIFY(écranChargé("rechdisq") == e);
    QTest::mouseDClick(e->Grille2->viewport(), Qt::LeftButton, {}, centre(e->Grille2, 1, 0));
    QVERIFY(QTest::qWaitFor([] { return écranChargé("disque") != nullptr; }, attente::Borne));
    auto *d = qobject_cast<EditeurCatalogue *>(écranChargé("disque"));
    QVERIFY(d);
    QVERIFY(QTest::qWaitFor([d] { return d->chargementTerminé(); }, attente::Borne));
    QCOMPARE(d->Text1(0)->text(), "Le Chat botté");
    // "Le Chat botté" is the third record stored although it is the first row shown, so the
    // position comes from the record and not from the row number.
    QCOMPARE(d->positionCourante(), 1650 + 2 * 1180);
    QCOMPARE(d->List1(0)->currentItem()->text(), "Contes et légendes");
    QCOMPARE(d->List1(1)->count(), 2);  // with the record without a code
    QCOMPARE(d->Combo2->currentText(), "Contes et légendes");
  }

  void popupDeLaDescription_data() {
    QTest::addColumn<bool>("souvenirs");
    QTest::newRow("collection") << false;
    QTest::newRow("souvenirs") << true;
  }
  // Hovering over a description makes its row current and shows the popup. Thirty records are
  // enough to scroll, which brings the last row near the bottom, where the popup has to be kept
  // inside the limits of its screen.
  void popupDeLaDescription() {
    QFETCH(bool, souvenirs);
    QList<Fiche> fiches;
    for (int i = 0; i < 30; ++i) {
      const QString n = QString::number(i).rightJustified(2, QLatin1Char('0'));
      // The modulo keeps the day between 01 and 28: index 27 gives 28 and index 28 starts again at
      // 01. The dates are therefore valid for the whole loop.
      fiches << (souvenirs ? Fiche{{"Souvenir " + n, "2001-01-" + QString::number(1 + i % 28).rightJustified(2, '0'),
                                     "Une description assez longue pour la bulle, numéro " + n + "."},
                                    'A'}
                           : Fiche{{"Disque " + n, "R" + n, "Interprète", "Compositeur", "Pièces du disque " + n},
                                   'A'});
    }
    remplir(souvenirs ? 0 : 1, fiches);
    auto *e = ouvrir(souvenirs);
    QVERIFY(e);
    cliquer(e->Command1(2));
    Grille *g = e->Grille2;
    QCOMPARE(g->Rows(), 31);
    const int colonne = e->colonneDescription();
    QTest::mouseMove(g->viewport(), centre(g, 1, colonne));
    QVERIFY(QTest::qWaitFor([e] { return e->popupAffiché() != nullptr; }, attente::Borne));
    QCOMPARE(g->Row(), 1);
    // The last row, scrolled into view near the bottom of the grid.
    g->setTopRow(g->Rows() - 1);
    QTest::mouseMove(g->viewport(), centre(g, g->Rows() - 1, colonne));
    // The popup for row 1 may still be up after the move, so the test waits for the current row to
    // change before it takes the popup to measure.
    QVERIFY(QTest::qWaitFor([g] { return g->Row() == g->Rows() - 1; }, attente::Borne));
    QWidget *p = e->popupAffiché();
    QVERIFY(p);
    const int bas = souvenirs ? Formes::px(6160) : Formes::px(6000);
    QVERIFY(p->y() + p->height() <= bas);
    QVERIFY(p->y() >= (souvenirs ? Formes::px(540) : 0));
    QVERIFY(p->x() >= 0);
    // Outside the description column it goes.
    QTest::mouseMove(g->viewport(), centre(g, g->Rows() - 1, e->colonneTitre()));
    QVERIFY(QTest::qWaitFor([e] { return e->popupAffiché() == nullptr; }, attente::Borne));
  }

  // Prints with the choice that is preselected when a row is current. Row 2 is "Voyage à Rome"
  // because souvenirs are listed by date. The absence of "Naissance", a title from another row,
  // shows that the other records stay out of the document.
  void impressionDeLaSeuleFiche() {
    remplir(0, souvenirs);
    auto *e = ouvrir(true);
    QVERIFY(e);
    cliquer(e->Command1(2));
    QTest::mouseClick(e->Grille2->viewport(), Qt::LeftButton, {}, centre(e->Grille2, 2, 1));
    cliquer(e->Commande1(1));
    QCOMPARE(e->Frame1->title(), "Impression des souvenirs affichés");
    QCOMPARE(e->Option1(1)->text(), "Imprimer seulement le souvenir\n« Voyage à Rome ».");
    cliquer(e->Command1(0));
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
    const QByteArray tout = imprimante().documentsCapturés()[0].toutLeTexte();
    QVERIFY(tout.contains("Titre du souvenir : Voyage"));
    QVERIFY(!tout.contains("Naissance"));
    QVERIFY(tout.contains(depuisÉcran("Critères de la recherche")));
    QVERIFY(tout.contains(depuisÉcran("Date : aucune")));
  }

  // A description prints whole inside the margin: a run with no blank is cut
  // at the margin, a last word that would cross it goes to the next line.
  void descriptionDansLaMarge_data() {
    QTest::addColumn<QString>("description");
    // 2178 is the full length of a recipe's description, 1008 characters in the first text and
    // 1170 in the second, here with no blank to break a line at.
    QTest::newRow("recette sans blancs") << QString(2178, QLatin1Char('x'));
    // Replacing each of the 24 letters gives "mot " 24 times, 96 characters, followed by a word of
    // 60 that should move down whole rather than be cut.
    QTest::newRow("dernier mot") << QString(24, QLatin1Char('x')).replace("x", "mot ") + QString(60, QLatin1Char('z'));
    QTest::newRow("mot long entre deux") << "Avant " + QString(300, QLatin1Char('y')) + " et après.";
  }
  void descriptionDansLaMarge() {
    QFETCH(QString, description);
    remplir(5, {{{"Pain", "4", "Mamie", "Farine", description}, 'A'}});
    auto *e = ouvrir(false);
    QVERIFY(e);
    cliquer(e->Command1(2));
    QCOMPARE(e->Grille2->Rows(), 2);
    cliquer(e->Commande1(1));
    cliquer(e->Command1(0));
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
    const DocumentImprimé &d = imprimante().documentsCapturés()[0];
    QByteArray imprimée;
    bool dans = false;
    for (const PassageTexte &t : d.textes) {
      // Page numbers in the passages start at 1, while the list of pages starts at 0.
      const PageImprimée &page = d.pages[t.page - 1];
      QVERIFY2(t.x + t.largeur <= page.largeur - 1400 + 1, t.texte.constData());
      // Collecting starts at the description's heading and takes the passages indented by eight
      // blanks, which leaves out the titles and fields printed before it.
      if (t.texte == depuisÉcran("Description de la recette")) dans = true;
      else if (dans && t.texte.startsWith("        ")) imprimée += t.texte;
    }
    imprimée.replace(' ', "");
    // Blanks are dropped on both sides because line breaks and indents change them. What remains
    // must match character for character, so a cut that loses or repeats a letter fails.
    QCOMPARE(imprimée, depuisÉcran(description).replace(' ', ""));
  }

  // The screen is opened after the main window is mounted, and isWindow() confirms that it is
  // embedded. Two moves to different points of the same button bring up its balloon.
  void bullesDesBoutons() {
    remplir(3, livres);
    // In the main window, as the user sees it.
    FenetrePrincipaleMontree fenêtre;
    QVERIFY(fenêtre.active());
    auto *e = ouvrir(false);
    QVERIFY(e && !e->isWindow());
    QTest::mouseMove(e->Commande1(3), QPoint(10, 10));
    QTest::mouseMove(e->Commande1(3), QPoint(12, 11));
    // Balloon numbers follow the button's index from 20: Commande1(3) gives 23, and Commande1(0)
    // gives 20 in the next test.
    QVERIFY(QTest::qWaitFor([e] { return e->bulleAffichée() == 23; }, attente::Borne));
    // Line breaks are turned into slashes so that the places where the text wraps are compared
    // along with its words.
    QCOMPARE(e->texteBulleAffichée().replace(QLatin1Char('\n'), QLatin1Char('/')),
             "Enlever de la bibliothèque tous les items/contenus dans le tableau ci-dessous/ou seulement celui "
             "placé sur/la même ligne que le rectangle mobile.");
    // Near its button, over no control, inside the screen (or beside it in
    // the main window's area).
    const QString défaut = défautBulle(e->Image1, e, e->Commande1(3));
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
  }

  // The music search's «Fermer» balloon beside its button, gone when the
  // criteria panel's «Chercher» runs.
  void bulleFermerCacheeParChercher() {
    remplir(1, livres);
    FenetrePrincipaleMontree fenêtre;
    QVERIFY(fenêtre.active());
    auto *e = ouvrir(false);
    QVERIFY(e && !e->isWindow());
    QTest::mouseMove(e->Commande1(0), QPoint(10, 10));
    QTest::mouseMove(e->Commande1(0), QPoint(12, 11));
    QVERIFY(QTest::qWaitFor([e] { return e->bulleAffichée() == 20; }, attente::Borne));
    const QString défaut = défautBulle(e->Image1, e, e->Commande1(0));
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
    QVERIFY(e->Command1(2)->isVisible() && e->Command1(2)->isEnabled());
    QTest::mouseMove(e->Command1(2), QPoint(10, 10));
    QTest::mouseClick(e->Command1(2), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(e->Grille2->isVisible());
    // The balloon must be gone as soon as the click has been handled; there is no wait here.
    QVERIFY(!e->bulleVisible());
  }

  // Nothing is written to the store, so it has no category table. The list stays empty, without
  // even its entry for all categories, and a search hides the criteria without showing a grid.
  void magasinVide() {
    état().TypeCollection = 2;
    auto *e = ouvrir(false);
    QVERIFY(e);
    QCOMPARE(e->Combo1->count(), 0);
    cliquer(e->Command1(2));
    QVERIFY(e->Frame2->isHidden() && e->Grille2->isHidden());
  }

  // Produces pictures and printouts to look at and compares nothing with a reference. It is
  // skipped unless the environment variable names a folder.
  void captures() {
    const QString dossierCaptures = qEnvironmentVariable("FOYALIS_CAPTURES");
    if (dossierCaptures.isEmpty()) QSKIP("FOYALIS_CAPTURES not set");
    for (bool s : {true, false}) {
      QList<Fiche> fiches = s ? souvenirs : livres;
      remplir(s ? 0 : 3, fiches);
      auto *e = ouvrir(s);
      QVERIFY(e);
      cliquer(e->Command1(2));
      Grille *g = e->Grille2;
      QTest::mouseMove(g->viewport(), centre(g, 2, e->colonneDescription()));
      QTest::qWait(100);
      QVERIFY(e->grab().save(dossierCaptures + (s ? "/histsouv.png" : "/rechdisq.png")));
      // The printout of every row, as a PDF.
      imprimante().forcerPdf(dossierCaptures);
      cliquer(e->Commande1(1));
      cliquer(e->Option1(0));
      cliquer(e->Command1(0));
      imprimante().forcerPdf(QString());
      // Closes the screen before the second pass, which refills a store and opens the other kind
      // of search.
      FermerÉcrans(0);
    }
  }
};

QTEST_MAIN(TestRechercheCatalogue)
#include "tst_recherchecatalogue.moc"
