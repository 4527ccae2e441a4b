/*
 * Drives the contacts screen with simulated mouse clicks and keys, then checks both what its
 * widgets show and the bytes left in magasinBottin().TexteBottin. A typical test fills that text
 * first, since the screen reads it at load, calls ouvrir(), queues the answers to the message
 * boxes it expects, acts, and compares. Calls go to simulated modems on pseudo-terminals under a
 * virtual clock, while prints and opened links are captured in memory. Screens, modems, settings
 * and captures are shared through globals, so init() rebuilds them before each test and cleanup()
 * closes screens before the modems are deleted.
 */
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QClipboard>
#include <QtTest>

#include "core/calcul.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "organizer/bottin.h"
#include "organizer/screens/ecranbottin.h"
#include "platform/boites.h"
#include "organizer/modem.h"
#include "platform/chemins.h"
#include "platform/imprimante.h"
#include "platform/portserie.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/modemsimule.h"
#include "support/gestes.h"
#include "support/support.h"

// Records what the desktop would have opened.
class Ouvertures : public QObject {
  Q_OBJECT
 public:
  // Emptied by init(), so its size counts the links opened by the current test alone.
  QList<QUrl> adresses;
 public slots:
  // QDesktopServices calls this by the name "ouvrir" given to setUrlHandler, so it must stay a
  // slot taking one QUrl; renaming it would break the link only at run time.
  void ouvrir(const QUrl &u) { adresses << u; }
};

namespace {


// A directory of named contacts of category code ("" names a blank record).
QByteArray bottin(const QStringList &noms, char code = 'A') {
  // The header comes first, then one record of LongueurFicheContact bytes per name. The tests
  // count on a header of 1000 bytes and records of 500, so the names land at 1000, 1500, 2000 and
  // so on.
  QByteArray t;
  PréparerEntêteBottin(t);
  for (const QString &n : noms) {
    t += Space(LongueurFicheContact);
    // The record was just appended, so its start is the new size less one record. For the second
    // name the text has grown to 2000 bytes and p is 2000 - 500 = 1500.
    const int p = static_cast<int>(t.size()) - LongueurFicheContact;
    // A blank record stays all spaces, category byte included, but still takes up its 500 bytes,
    // so the names after it keep their later positions.
    if (n.isEmpty()) continue;
    ÉcrireChampContact(t, p, ContactNom, depuisÉcran(n));
    // The number carries the record's original position: the first contact gets 555-1000, the
    // second 555-1500. A test can then tell which record it is looking at after a deletion has
    // moved it.
    ÉcrireChampContact(t, p, ContactTéléphone1, "555-" + QByteArray::number(p));
    // The category code is the last byte of the record, index 499, just after the two bytes of the
    // quick-dial mark.
    t[p + 499] = code;
  }
  return t;
}

}  // namespace

// Qt runs init() before and cleanup() after every test function and every data row, so no test
// depends on what another left. The helpers below use QVERIFY, which on failure returns only from
// the helper: the test goes on, already marked as failed.
class TestEcranBottin : public QObject {
  Q_OBJECT
  DossierTest *dossier = nullptr;
  // Receives the links for as long as the handlers are set; cleanupTestCase() unsets them before
  // this object is destroyed with the class.
  Ouvertures ouvertures;
  // Owns the modems created by brancher(). The pause hook set in init() walks this list, so a
  // modem added in the middle of a test is served from the next pause on.
  QList<ModemSimulé *> modems;
  // What a test wants done while a call or a port search is running, given the virtual time. A
  // click that dials returns only when the call is over, so this is the way to look at the screen
  // or click on it meanwhile.
  std::function<void(double)> pendantAppel;

  // COM n opens a pseudo-terminal that plays the modem.
  ModemSimulé *brancher(int com) {
    // Call it before the screen uses the port. The pointer belongs to the list and is good until
    // cleanup().
    auto *m = new ModemSimulé;
    modems << m;
    portserie_essai::substituer(com, m->esclave());
    return m;
  }
  // Marks the contact at position with quick-dial slot s.
  static void marquer(QByteArray &t, int position, int s) { MidSet(t, position + 498, QByteArray(1, '\xa1') + char(162 + s)); }

  // Names a file in the directory that init() gives to paramètres().DossierDonnées, so the tests
  // look where the directory is saved.
  QString donnée(const QString &nom) const { return dossier->chemin(QStringLiteral("donnees/") + nom); }
  // Returns null at the first step that fails, and the caller checks it with QVERIFY(e): that
  // macro can't be used here, as it returns without a value. The window must be active or no focus
  // check could hold, and the load must be over because it rebuilds the lists and may cut records
  // out of the text.
  EcranBottin *ouvrir() {
    auto *e = qobject_cast<EcranBottin *>(chargerÉcran("bottin"));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    if (!QTest::qWaitFor([e] { return e->chargementTerminé(); }, attente::Borne)) return nullptr;
    return e;
  }
  // A click then a double click, which is how the screen takes a contact or a category as its
  // current one. The item is checked first because rangDe() gives -1 for a text not found, and
  // item(-1) is null. visualItemRect() is in viewport coordinates, so the events go to the
  // viewport and not to the list.
  static void choisirLigne(QListWidget *l, int rang) {
    QListWidgetItem *it = l->item(rang);
    QVERIFY(it);
    const QPoint p = l->visualItemRect(it).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
  }
  // Option buttons and check boxes take a click on their indicator.
  static void cocher(QAbstractButton *b) {
    // A hidden or disabled button would not react to the click, and the test would then fail
    // further on, far from the cause.
    QVERIFY(b->isVisible() && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  // One click without the double click. In the lists of the frames it adds a row to the selection
  // or takes it out; in the categories list it points at the row that "rename" and "delete" will
  // work on, without choosing that category.
  static void basculerLigne(QListWidget *l, int rang) {
    QListWidgetItem *it = l->item(rang);
    QVERIFY(it);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(it).center());
  }
  // Three contacts with addresses, the second without information.
  static QByteArray troisContacts() {
    // The records stand at 1000, 1500 and 2000 in an order that is not alphabetical, so a list
    // sorted by name differs from the storage order.
    QByteArray t = bottin({"Brossac Léon", "Tirand Maëlle", "Aubry Zoé"}, 'A');
    ÉcrireChampContact(t, 1000, ContactAdresse, depuisÉcran("12, rue des Érables\r\nQuébec (Québec)\r\nG1R 2B5"));
    ÉcrireChampContact(t, 1000, ContactInformations, depuisÉcran("Plombier, disponible le samedi."));
    ÉcrireChampContact(t, 1500, ContactAdresse, depuisÉcran("3, chemin du Lac\r\nMagog"));
    ÉcrireChampContact(t, 2000, ContactInformations, depuisÉcran("Voisine."));
    return t;
  }
  // Pages count from 1 here, while the pages list of the document counts from 0: the text of
  // pages[0] is textesDePage(d, 1).
  static QList<PassageTexte> textesDePage(const DocumentImprimé &d, int page) { return d.textesDeLaPage(page); }
  // Compares the whole text, spaces included, and gives -1 when nothing matches. Tests that expect
  // a category check for > 0, since row 0 is the "all" row and never a real category.
  static int rangDe(QListWidget *l, const QString &t) {
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == t) return i;
    return -1;
  }
  static QStringList lignes(QListWidget *l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
  // The click gives the focus as a user would, so the screen's own focus handling runs too. Pass
  // false for entrée to leave the caret in the box without confirming the entry.
  static void saisir(QWidget *w, const QString &t, bool entrée = true) {
    QTest::mouseClick(w, Qt::LeftButton);
    QVERIFY(w->hasFocus());
    frapper(w, t);
    if (entrée) QTest::keyClick(w, Qt::Key_Return);
  }
  // A new contact: "Ajouter un nom", the name, telephone 1, the category.
  static void nouveauContact(EcranBottin *e, const QString &nom, const QString &catégorie = QString()) {
    // This button files the sheet being filled, if there is one, and starts a blank one. The
    // contact typed here is therefore still on the sheet when the function returns; tests click
    // the button once more before they compare the stored names.
    cliquer(e->Command2(13));
    saisir(e->Text1(0), nom, false);
    saisir(e->Text1(3), "555-0101", false);
    // Without a category the contact takes the one already shown in the combo box.
    if (!catégorie.isEmpty()) {
      QTest::mouseClick(e->Combo2->lineEdit(), Qt::LeftButton);
      QVERIFY(e->Combo2->hasFocus());
      // End, then Shift+Home, selects the whole text so that the new name replaces it. Return then
      // confirms it; an unknown name brings up a question, whose answer the caller must have
      // queued beforehand.
      QTest::keyClick(e->Combo2, Qt::Key_End);
      QTest::keyClick(e->Combo2, Qt::Key_Home, Qt::ShiftModifier);
      frapper(e->Combo2, catégorie);
      QTest::keyClick(e->Combo2, Qt::Key_Return);
    }
  }
  // Reads the names straight from the stored text, in storage order, whatever category the screen
  // shows. A record whose first byte is a space counts as blank.
  QStringList nomsDuTexte() const {
    QStringList r;
    const QByteArray &t = magasinBottin().TexteBottin;
    // The test on p + 500 leaves out an incomplete last record. Mid counts from 1, so the name
    // that starts at index p is read from p + 1.
    for (int p = 1000; p + 500 <= t.size(); p += 500)
      if (t.at(p) != ' ') r << versÉcran(Trim(Mid(t, p + 1, 30)));
    return r;
  }

 private slots:
  // The screens are registered here, before ouvrir() asks for one by name. The three schemes are
  // diverted for the whole run, otherwise a click on a link button would start the real mail
  // program or browser.
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransContacts();
    for (const char *s : {"mailto", "http", "https"}) QDesktopServices::setUrlHandler(s, &ouvertures, "ouvrir");
  }
  // Screens left open are closed before their directory is deleted. The settings are made after
  // réinitialiserPourTests(), so that they stand on the reset state and are not undone by it.
  void init() {
    FermerÉcrans(0);
    delete dossier;
    dossier = new DossierTest;
    QDir().mkpath(dossier->chemin("donnees"));
    réinitialiserPourTests();
    état().ÉtapeDépart = 0;
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin("donnees/"));
    // Today is set to 15 June 2026, the date appelRapideApresUneSuppression() expects in the stamp
    // of a call.
    fixerAujourdhui(QDate(2026, 6, 15));
    ouvertures.adresses.clear();
    imprimante().activerCapture(true);
    imprimante().documentsCapturés().clear();
    paramètres().PortModem = 2;  // the settings open by themselves only without a port
    fixerDossierLogiciel(dossier->chemin() + QLatin1Char('/'));
    // Pauses advance a virtual clock, so a call that lasts seconds takes almost no real time, and
    // its length can be compared exactly.
    modem_essai::horlogeVirtuelle(0.05);
    pendantAppel = nullptr;
    // Runs at each pause of the modem code. The modems answer first, so pendantAppel sees what
    // they have received up to that moment.
    modem_essai::àChaquePause([this](double t) {
      for (ModemSimulé *m : modems) m->servir(t);
      if (pendantAppel) pendantAppel(t);
    });
  }
  // The order matters: the screens close first, as one may still be using its port, then the
  // hook's module is reset, and only then are the modems that the hook walks deleted.
  void cleanup() {
    FermerÉcrans(0);
    modem_essai::réinitialiser();
    qDeleteAll(modems);
    modems.clear();
    // An answer left in the queue means a message box the test expected never came up. This check
    // makes that a failure even when all the test's own comparisons passed.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }
  void cleanupTestCase() {
    // The handlers point at the ouvertures member, so they must be gone before the test object is.
    for (const char *s : {"mailto", "http", "https"}) QDesktopServices::unsetUrlHandler(s);
    delete dossier;
  }

  // Shows what a first use looks like: the "all" row and six categories, the sheet ready for a
  // name, no frame open.
  void ouvertureDUnBottinVide() {
    auto *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("bottin"));
    QCOMPARE(e->Label2->text(), " Bottin des contacts");
    QCOMPARE(lignes(e->List1(0)),
             QStringList({" Toutes les catégories ", "Amis et parents", "Entreprises", "Particuliers", "Professionnels",
                          "Services financiers", "Services publics"}));
    QCOMPARE(e->Combo2->currentText(), "Amis et parents");
    QCOMPARE(e->Text1(8)->text(), "http://");
    QVERIFY(e->Text1(0)->hasFocus());
    // Ten quick-dial rows, 0 to 9, and row 10 for calling the last number again.
    QCOMPARE(e->List1(2)->count(), 11);
    for (int i = 0; i <= 5; ++i) QVERIFY(e->Commande1(i)->isEnabled());
    QVERIFY(!e->Frame3->isVisible());
    // Nothing is written until something changes.
    cliquer(e->Commande1(0));
    QVERIFY(!QFile::exists(donnée("Bottin.foy")));
  }

  // The three records stand at 1000, 1500 (blank) and 2000. Cutting the blank one out moves
  // "Après" from 2000 to 1500, and its number 555-2000 shows that the whole record moved and not
  // just the name.
  void voisinsIntactsApresUnBlanc() {
    magasinBottin().TexteBottin = bottin({"Avant", "", "Après"});
    auto *e = ouvrir();
    QVERIFY(e);
    // The refresh at load cut the blank record out, the one reserved for the fields.
    QCOMPARE(nomsDuTexte(), QStringList({"Avant", "Après"}));
    saisir(e->Text1(0), "Nouveau", false);
    cliquer(e->Command2(13));
    QCOMPARE(nomsDuTexte(), QStringList({"Avant", "Après", "Nouveau"}));
    QCOMPARE(LireChampContact(magasinBottin().TexteBottin, 1500, ContactTéléphone1), "555-2000");
    QCOMPARE(lignes(e->List1(1)), QStringList({"Après", "Avant", "Nouveau"}));
    // A deletion, then two new contacts.
    choisirLigne(e->List1(1), 1);
    QCOMPARE(e->Text1(0)->text(), "Avant");
    Boites::répondre(vbYes);
    cliquer(e->Command2(11));
    QCOMPARE(Boites::vues()[0].texte, "Désirez-vous supprimer les informations au sujet de\r\n« Avant » ?");
    nouveauContact(e, "Premier");
    nouveauContact(e, "Second");
    cliquer(e->Command2(13));
    // With "Avant" gone, "Après" has moved down again, to 1000, still with 555-2000, and the new
    // contacts were appended after "Nouveau" without overwriting a neighbour.
    QCOMPARE(nomsDuTexte().mid(0, 4), QStringList({"Après", "Nouveau", "Premier", "Second"}));
    QCOMPARE(LireChampContact(magasinBottin().TexteBottin, 1000, ContactTéléphone1), "555-2000");
  }

  void nomsParCategorie() {
    // mid(1000) drops the second directory's header so that only its record is appended, at 2000.
    // Codes 'B' and 'E' are the categories shown as "Services publics" and "Professionnels".
    magasinBottin().TexteBottin = bottin({"Anne", "Bruno"}, 'B') + bottin({"Carole"}, 'E').mid(1000);
    auto *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(lignes(e->List1(1)), QStringList({"Anne", "Bruno", "Carole"}));
    choisirLigne(e->List1(0), rangDe(e->List1(0), "Professionnels"));
    QCOMPARE(e->Label3(1)->text(), "Professionnels");
    QCOMPARE(lignes(e->List1(1)), QStringList({"Carole"}));
    QCOMPARE(e->Combo2->currentText(), "Professionnels");
    // A contact typed now is listed at once; another category's is not.
    nouveauContact(e, "Denis");
    nouveauContact(e, "Eva", "Entreprises");
    cliquer(e->Command2(13));
    QCOMPARE(lignes(e->List1(1)), QStringList({"Carole", "Denis"}));
    // The setting holds the row in the categories list and not the letter code: 4 for
    // "Professionnels".
    QCOMPARE(paramètres().CatégorieBottin, rangDe(e->List1(0), "Professionnels"));
  }

  void nouvelleCategorieEtLimite() {
    auto *e = ouvrir();
    QVERIFY(e);
    // Answers are queued before the action that brings up the box, because the action returns only
    // once the box has been answered.
    Boites::répondre(vbYes);
    nouveauContact(e, "Zoé");
    cliquer(e->Command2(6));  // "Nouvelle" empties the box for the new name
    QVERIFY(e->Combo2->hasFocus());
    QCOMPARE(e->Combo2->currentText(), "");
    frapper(e->Combo2, "Voisins");
    QTest::keyClick(e->Combo2, Qt::Key_Return);
    QCOMPARE(Boites::vues()[0].texte,
             "La catégorie « Voisins » n'existe pas.\r\nDésirez-vous créer cette nouvelle catégorie?");
    QCOMPARE(Boites::vues()[0].boutons, int(vbYesNo | vbExclamation | vbDefaultButton1));
    QVERIFY(rangDe(e->List1(0), "Voisins") > 0);
    QVERIFY(e->Text1(0)->hasFocus());
    cliquer(e->Command2(13));
    // The contact's code byte is turned back into a name, which shows that the new category
    // reached both the header and the record.
    QCOMPARE(NomCatégorieBottin(magasinBottin().TexteBottin, CodeDuContact(magasinBottin().TexteBottin, 1000)), "Voisins");
    // The same name in other capitals is that category.
    nouveauContact(e, "Yves", "VOISINS");
    // Still one box seen since the start: "VOISINS" was matched to "Voisins" without a question.
    QCOMPARE(Boites::vues().size(), 1);
    // 25 categories: the 26th is refused.
    for (int i = 8; i <= 25; ++i) CréerCatégorieBottin(magasinBottin().TexteBottin, "Sorte " + QByteArray::number(i));
    // Two boxes follow each other, so two answers: yes to creating the category, then OK to the
    // refusal.
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    QTest::mouseClick(e->Combo2->lineEdit(), Qt::LeftButton);
    QVERIFY(e->Combo2->hasFocus());
    QTest::keyClick(e->Combo2, Qt::Key_End);
    QTest::keyClick(e->Combo2, Qt::Key_Home, Qt::ShiftModifier);
    frapper(e->Combo2, "De trop");
    QTest::keyClick(e->Combo2, Qt::Key_Return);
    QCOMPARE(Boites::vues().last().texte,
             "Le « bottin des contacts » contient 25 catégories différentes; c'est le maximum.");
    QVERIFY(e->Combo2->hasFocus());
  }

  // The new name differs from the old one only by its capitals and still counts as taken.
  void renommerRefuse() {
    auto *e = ouvrir();
    QVERIFY(e);
    basculerLigne(e->List1(0), rangDe(e->List1(0), "Entreprises"));
    Boites::répondreSaisie("ENTREPRISES");
    Boites::répondre(vbOK);
    cliquer(e->Command2(8));
    // The input box that asks for the name is view 0, so the refusal is view 1. The "all" row is
    // turned down without asking for a name, which makes its message view 2.
    QCOMPARE(Boites::vues()[1].texte,
             "La catégorie «Entreprises» ne peut pas être remplacée par «ENTREPRISES» car cette dernière existe déjà.");
    QVERIFY(rangDe(e->List1(0), "Entreprises") > 0);
    basculerLigne(e->List1(0), 0);
    Boites::répondre(vbOK);
    cliquer(e->Command2(8));
    QCOMPARE(Boites::vues()[2].texte, "La catégorie «Toutes les catégories» ne peut pas être renommée.");
    // A new name is taken.
    basculerLigne(e->List1(0), rangDe(e->List1(0), "Entreprises"));
    Boites::répondreSaisie("Fournisseurs");
    cliquer(e->Command2(8));
    QVERIFY(rangDe(e->List1(0), "Fournisseurs") > 0);
  }

  // Anne and Bruno are in "Services publics", Carole is not. Deleting the category removes the
  // first two and leaves no chosen category, so the screen goes back to row 0 and shows all that
  // remains.
  void supprimerCategories() {
    magasinBottin().TexteBottin = bottin({"Anne", "Bruno"}, 'B') + bottin({"Carole"}, 'E').mid(1000);
    auto *e = ouvrir();
    QVERIFY(e);
    choisirLigne(e->List1(0), rangDe(e->List1(0), "Services publics"));
    Boites::répondre(vbYes);
    cliquer(e->Command2(9));
    QCOMPARE(Boites::vues()[0].texte,
             "La suppression d'une catégorie détruit tous les noms appartenant à cette catégorie.\r\n\r\n"
             "Désirez-vous supprimer la catégorie \r\n« Services publics » ?");
    QCOMPARE(paramètres().CatégorieBottin, 0);
    QCOMPARE(e->List1(0)->currentRow(), 0);
    QCOMPARE(lignes(e->List1(1)), QStringList({"Carole"}));
    // The "all" row asks for the whole directory.
    basculerLigne(e->List1(0), 0);
    Boites::répondre(vbNo);
    cliquer(e->Command2(9));
    QCOMPARE(Boites::vues()[1].texte,
             "Vous êtes sur le point de détruire toutes les informations du bottin des contacts.\r\n\r\n"
             "Désirez-vous supprimer TOUT le contenu du bottin?");
    QCOMPARE(lignes(e->List1(1)), QStringList({"Carole"}));
  }

  // Nothing was picked in the names list, so the sheet has no stored contact to delete; the
  // message sends the user to the list, which gets the focus.
  void supprimerSansChoix() {
    magasinBottin().TexteBottin = bottin({"Anne"});
    auto *e = ouvrir();
    QVERIFY(e);
    Boites::répondre(vbOK);
    cliquer(e->Command2(11));
    QCOMPARE(Boites::vues()[0].texte,
             "Aucun nom n'a été choisi.\r\nDans la liste de gauche, cliquer sur le nom que vous désirez supprimer.");
    QVERIFY(e->List1(1)->hasFocus());
    QCOMPARE(nomsDuTexte().first(), "Anne");
  }

  void siteWebGardeHttp() {
    auto *e = ouvrir();
    QVERIFY(e);
    QLineEdit *w = e->Text1(8);
    QTest::mouseClick(w, Qt::LeftButton);
    QVERIFY(!e->Command2(4)->isVisible());
    QTest::keyClicks(w, "exemple.org");
    QCOMPARE(w->text(), "http://exemple.org");
    QVERIFY(e->Command2(4)->isVisible());
    // Deleting into "http://" puts it back; the site after it stays.
    QTest::keyClick(w, Qt::Key_Home);
    for (int k = 0; k < 7; ++k) QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_Backspace);
    QCOMPARE(w->text(), "http://exemple.org");
    QCOMPARE(w->cursorPosition(), 7);
    QTest::keyClick(w, Qt::Key_Home);
    QTest::keyClick(w, Qt::Key_Delete);
    QCOMPARE(w->text(), "http://exemple.org");
    QTest::keyClick(w, Qt::Key_End);
    QTest::keyClick(w, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    QCOMPARE(w->text(), "http://");
    QCOMPARE(w->cursorPosition(), 7);
    QVERIFY(!e->Command2(4)->isVisible());
    // Numbers boxes take only their characters; the marks are refused everywhere.
    frapper(e->Text1(3), QString::fromUtf8("(418) 555-12ab34"));
    QCOMPARE(e->Text1(3)->text(), "(418) 555-1234");
    QVERIFY(e->Command2(0)->isVisible());
    // The character ¡ has the code of the first byte of a quick-dial mark, and « has 171, the
    // second byte for slot 9 (162 + 9). Neither may get into a field.
    frapper(e->Text1(0), QString::fromUtf8("Lé¡on«"));
    QCOMPARE(e->Text1(0)->text(), "Léon");
  }

  // Typing or pasting into the web box: what goes over a selection replaces
  // it after the box's "http://"; an address typed or pasted whole with its
  // own scheme stays as it is. The box's address is stored, opened and shown
  // again as typed.
  void siteWebSaisi_data() {
    // Each row is one history of the box. For an http address "stocké" is the site without its
    // scheme, and for an https one it is the whole address, which is how the screen knows what to
    // show again.
    QTest::addColumn<QString>("avant");       // the site typed first, after "http://"
    QTest::addColumn<QString>("sélection");  // "tout", "n,l": l characters from n, "" none
    QTest::addColumn<QString>("tapé");
    QTest::addColumn<bool>("collé");
    QTest::addColumn<QString>("attendu");     // the box; the site stored, the address opened
    QTest::addColumn<QString>("stocké");
    const QString page = QStringLiteral("https://example.org/a");
    QTest::newRow("tout choisi, http tapé") << "" << "tout" << "http://example.org" << false << "http://example.org"
                                            << "example.org";
    QTest::newRow("tout choisi sur un site, http tapé")
        << "vieux.org" << "tout" << "http://example.org" << false << "http://example.org" << "example.org";
    QTest::newRow("https tapé") << "" << "" << "https://example.org" << false << "https://example.org"
                                << "https://example.org";
    QTest::newRow("tout choisi, https tapé") << "vieux.org" << "tout" << "https://example.org" << false
                                             << "https://example.org" << "https://example.org";
    QTest::newRow("https collé") << "" << "" << page << true << page << page;
    QTest::newRow("tout choisi, https collé") << "vieux.org" << "tout" << page << true << page << page;
    QTest::newRow("nom tapé") << "" << "" << "example.org" << false << "http://example.org" << "example.org";
    QTest::newRow("tout choisi, nom tapé") << "vieux.org" << "tout" << "example.org" << false
                                           << "http://example.org" << "example.org";
    QTest::newRow("tout choisi, nom collé") << "vieux.org" << "tout" << "example.org" << true
                                            << "http://example.org" << "example.org";
    QTest::newRow("choix à cheval sur http://") << "vieux.org" << "5,4" << "n" << false << "http://neux.org"
                                                << "neux.org";
    QTest::newRow("choix dans le site") << "vieux.org" << "7,5" << "neuf" << false << "http://neuf.org"
                                        << "neuf.org";
    QTest::newRow("https collé dans le site") << "vieux.org" << "7,9" << page << true << page << page;
    // The record holds 60 characters of the site: an https address takes them whole.
    const QString long_ = QStringLiteral("https://") + QString(52, QLatin1Char('a'));
    QTest::newRow("https au-delà de la place") << "" << "" << long_ + QStringLiteral("bcd") << false << long_
                                               << long_;
    QTest::newRow("https collé au-delà de la place")
        << "" << "tout" << long_ + QStringLiteral("bcd") << true << long_ << long_;
  }
  void siteWebSaisi() {
    QFETCH(QString, avant);
    QFETCH(QString, sélection);
    QFETCH(QString, tapé);
    QFETCH(bool, collé);
    QFETCH(QString, attendu);
    QFETCH(QString, stocké);
    auto *e = ouvrir();
    QVERIFY(e);
    // The contact needs a name to appear in the list, where it is chosen again at the end.
    saisir(e->Text1(0), "Brossac Léon", false);
    QLineEdit *w = e->Text1(8);
    QTest::mouseClick(w, Qt::LeftButton);
    QVERIFY(w->hasFocus());
    QCoreApplication::processEvents();
    frapper(w, avant);
    QCOMPARE(w->text(), "http://" + avant);
    // "tout" selects with Ctrl+A. A pair such as "5,4" goes 5 characters right from the start,
    // then extends the selection by 4.
    if (sélection == QLatin1String("tout")) {
      QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    } else if (!sélection.isEmpty()) {
      QTest::keyClick(w, Qt::Key_Home);
      for (int k = 0; k < sélection.section(',', 0, 0).toInt(); ++k) QTest::keyClick(w, Qt::Key_Right);
      for (int k = 0; k < sélection.section(',', 1, 1).toInt(); ++k) QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
    }
    if (collé) {
      QGuiApplication::clipboard()->setText(tapé);
      QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    } else {
      frapper(w, tapé);
    }
    QCOMPARE(w->text(), attendu);
    QVERIFY(e->Command2(4)->isVisible());
    cliquer(e->Command2(4));
    QCOMPARE(ouvertures.adresses.size(), 1);
    QCOMPARE(ouvertures.adresses[0].toString(), attendu);
    // Taken before the blank sheet replaces this contact, since positionFiche() follows the sheet.
    // The same position after choosing row 0 shows that the contact was read back and not copied
    // to another record.
    const int p = e->positionFiche();
    QCOMPARE(versÉcran(LireChampContact(magasinBottin().TexteBottin, p, ContactSiteWeb)), stocké);
    // Shown again as it was typed.
    cliquer(e->Command2(13));
    QCOMPARE(w->text(), QStringLiteral("http://"));
    choisirLigne(e->List1(1), 0);
    QCOMPARE(e->positionFiche(), p);
    QCOMPARE(w->text(), attendu);
  }

  // A full address (140 characters as stored, a line break counting two)
  // takes no more keys, wherever the caret stands: nothing typed earlier is lost.
  void adressePleineRefuseLesTouches() {
    // The limit is on the stored length, where a line break takes two bytes, so it can't be a
    // plain count of the characters shown.
    auto *e = ouvrir();
    QVERIFY(e);
    saisir(e->Text1(0), "Brossac Léon", false);
    QPlainTextEdit *a = e->Text2(1);
    QTest::mouseClick(a->viewport(), Qt::LeftButton);
    QVERIFY(a->hasFocus());
    // 70 letters, a line break stored as two bytes, and 68 letters: 70 + 2 + 68 = 140, with 139
    // characters on the screen.
    const QString pleine = QString(70, QLatin1Char('a')) + QLatin1Char('\n') + QString(68, QLatin1Char('b'));
    frapper(a, QString(70, QLatin1Char('a')));
    QTest::keyClick(a, Qt::Key_Return);
    frapper(a, QString(68, QLatin1Char('b')));
    QCOMPARE(a->toPlainText(), pleine);
    QTest::keyClick(a, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(a, Qt::Key_X);
    QTest::keyClick(a, Qt::Key_Return);
    QCOMPARE(a->toPlainText(), pleine);
    QCOMPARE(a->textCursor().position(), 0);
    // Over a selection the key replaces it.
    QTest::keyClick(a, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(a, Qt::Key_X);
    QCOMPARE(a->toPlainText(), QLatin1Char('x') + pleine.mid(1));
    cliquer(e->Command2(13));
    const QByteArray &t = magasinBottin().TexteBottin;
    // The name takes the first 30 bytes of the record, so the address starts at its 31st, counted
    // from 1. The break is stored as CR LF.
    QCOMPARE(Mid(t, 1000 + 31, 140), "x" + QByteArray(69, 'a') + "\r\n" + QByteArray(68, 'b'));
  }

  // A pasted address longer than the room left: what fits goes in at the
  // caret, line breaks counting two, and the text after the caret stays;
  // over a selection the paste takes its room.
  void adresseColleeCoupeeAuCurseur_data() {
    QTest::addColumn<bool>("sélection");
    QTest::newRow("au curseur") << false;
    QTest::newRow("sur une sélection") << true;
  }
  void adresseColleeCoupeeAuCurseur() {
    QFETCH(bool, sélection);
    auto *e = ouvrir();
    QVERIFY(e);
    saisir(e->Text1(0), "Brossac Léon", false);
    QPlainTextEdit *a = e->Text2(1);
    QTest::mouseClick(a->viewport(), Qt::LeftButton);
    QVERIFY(a->hasFocus());
    frapper(a, QStringLiteral("12 rue Haute"));
    // "Haute" has five letters. Without Shift the caret stops in front of it; with Shift the word
    // is selected and will be replaced.
    for (int k = 0; k < 5; ++k) QTest::keyClick(a, Qt::Key_Left, sélection ? Qt::ShiftModifier : Qt::NoModifier);
    QString collé;  // 40 lines of 20 letters
    for (int k = 0; k < 40; ++k) collé += QString(20, QLatin1Char('a' + k % 26)) + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(collé);
    QTest::keyClick(a, Qt::Key_V, Qt::ControlModifier);
    // Room: 140 - 12 = 128, five lines of 22 as stored and 18 letters; over
    // the selection 133, six lines and one letter.
    QString attendu = QStringLiteral("12 rue ");
    for (int k = 0; k < (sélection ? 6 : 5); ++k) attendu += QString(20, QLatin1Char('a' + k)) + QLatin1Char('\n');
    attendu += sélection ? QStringLiteral("g") : QString(18, QLatin1Char('f')) + QStringLiteral("Haute");
    QCOMPARE(a->toPlainText(), attendu);
    QCOMPARE(EditeurFiches::longueurStockée(a->toPlainText()), 140);
    // The caret ends after the pasted text: in front of the five letters of "Haute" when they were
    // kept, at the very end when they were replaced.
    QCOMPARE(a->textCursor().position(), attendu.size() - (sélection ? 0 : 5));
  }

  // The file is first written for real, so that its absence afterwards proves the button removed
  // it. The categories come back to the starting seven rows, and the sheet to the first record
  // position, 1000.
  void supprimerToutEffaceLeFichier() {
    magasinBottin().TexteBottin = bottin({"Anne", "Bruno"});
    // The text was assigned directly, without going through the screen, so the modified flag is
    // set by hand before saving.
    magasinBottin().BottinModifié = true;
    EnregistrerBottin();
    QVERIFY(QFile::exists(donnée("Bottin.foy")));
    auto *e = ouvrir();
    QVERIFY(e);
    Boites::répondre(vbYes);
    cliquer(e->Commande1(3));
    QVERIFY(!QFile::exists(donnée("Bottin.foy")));
    QCOMPARE(e->List1(1)->count(), 0);
    QCOMPARE(e->List1(0)->count(), 7);
    QCOMPARE(e->positionFiche(), 1000);
    QVERIFY(e->Text1(0)->hasFocus());
  }

  // An empty "ouvert" means the address must be refused with a message and nothing opened. Field 7
  // is the e-mail box and field 8 the web box.
  void liens_data() {
    QTest::addColumn<int>("champ");
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<QString>("ouvert");
    QTest::newRow("courriel") << 7 << "leon@exemple.org"
                              << "mailto:leon@exemple.org";
    QTest::newRow("site") << 8 << "www.exemple.org/page"
                          << "http://www.exemple.org/page";
    QTest::newRow("courriel refusé") << 7 << "leon"
                                     << "";
    QTest::newRow("site refusé") << 8 << "/etc/passwd"
                                 << "";
  }
  void liens() {
    QFETCH(int, champ);
    QFETCH(QString, saisi);
    QFETCH(QString, ouvert);
    auto *e = ouvrir();
    QVERIFY(e);
    saisir(e->Text1(champ), saisi, false);
    // An answer is queued only for the rows that are refused; one left over would fail cleanup().
    if (ouvert.isEmpty()) Boites::répondre(vbOK);
    cliquer(e->Command2(champ == 7 ? 3 : 4));
    QCOMPARE(ouvertures.adresses.size(), ouvert.isEmpty() ? 0 : 1);
    if (!ouvert.isEmpty())
      QCOMPARE(ouvertures.adresses[0].toString(), ouvert);
    else
      QVERIFY(Boites::vues()[0].texte.startsWith("L'adresse « "));
    // The button stays usable after a refusal too, so the user can correct the address and try
    // again.
    QVERIFY(e->Command2(champ == 7 ? 3 : 4)->isEnabled());
  }

  // A click into a number, e-mail or web box leaves its button usable.
  void clicDansUneBoiteGardeSonBouton_data() {
    QTest::addColumn<int>("champ");
    QTest::addColumn<int>("bouton");
    QTest::addColumn<QString>("saisi");
    QTest::newRow("téléphone 1") << 3 << 0 << "555-0101";
    QTest::newRow("téléphone 2") << 4 << 1 << "555-0102";
    QTest::newRow("cellulaire") << 5 << 2 << "555-0103";
    QTest::newRow("courriel") << 7 << 3 << "anne@exemple.org";
    QTest::newRow("site") << 8 << 4 << "www.exemple.org";
  }
  // The box is left for the name and then clicked again: the button must survive the loss of the
  // focus as well as its return.
  void clicDansUneBoiteGardeSonBouton() {
    QFETCH(int, champ);
    QFETCH(int, bouton);
    QFETCH(QString, saisi);
    magasinBottin().TexteBottin = bottin({"Anne"});
    auto *e = ouvrir();
    QVERIFY(e);
    choisirLigne(e->List1(1), 0);
    saisir(e->Text1(champ), saisi, false);
    QVERIFY(e->Command2(bouton)->isVisible() && e->Command2(bouton)->isEnabled());
    QTest::mouseClick(e->Text1(0), Qt::LeftButton);
    QTest::mouseClick(e->Text1(champ), Qt::LeftButton);
    QVERIFY(e->Text1(champ)->hasFocus());
    QVERIFY(e->Command2(bouton)->isVisible());
    QVERIFY(e->Command2(bouton)->isEnabled());
  }

  // Balloons are known by number: a field uses its own index, 3 for Text1(3), and the command
  // Commande1(3) uses 23.
  void bulles() {
    magasinBottin().TexteBottin = bottin({"Anne"});
    auto *e = ouvrir();
    QVERIFY(e);
    // A field's balloon: at once on the focus, framed, from the middle column.
    QTest::mouseClick(e->Text1(3), Qt::LeftButton);
    QCOMPARE(e->bulleAffichée(), 3);
    QVERIFY(e->texteBulleAffichée().startsWith("Écrire tous les chiffres"));
    const QFrame *cadre = nullptr;
    for (auto *f : e->Image1->findChildren<QFrame *>())
      if (f != e->Image1 && f->isVisible()) cadre = f;
    QVERIFY(cadre);
    // Beside its field, at the free place nearest its design place (the
    // middle column, its bottom 110 twips above the window's bottom): over
    // no other field box while a free place lies beside it.
    const QString défaut = défautBulle(e->Image1, e, e->Text1(3));
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
    // Moving over the names list keeps a field's balloon ...
    QTest::mouseMove(e->List1(1)->viewport(), QPoint(20, 20));
    // A second move to a different point makes sure the list receives a real movement, as a
    // pointer that stays in place may send nothing.
    QTest::mouseMove(e->List1(1)->viewport(), QPoint(25, 30));
    QCOMPARE(e->bulleAffichée(), 3);
    // ... and hides a command's.
    QTest::mouseMove(e->Commande1(3), QPoint(10, 10));
    QTest::mouseMove(e->Commande1(3), QPoint(12, 11));
    // A command's balloon is waited for, while a field's is expected as soon as the field has the
    // focus.
    QVERIFY(QTest::qWaitFor([e] { return e->bulleAffichée() == 23; }, attente::Borne));
    QVERIFY(e->texteBulleAffichée().startsWith("Supprimer TOUS les noms"));
    QTest::mouseMove(e->List1(1)->viewport(), QPoint(20, 20));
    QTest::mouseMove(e->List1(1)->viewport(), QPoint(25, 30));
    QVERIFY(!e->bulleVisible());
  }

  void enveloppesDesNomsChoisis() {
    magasinBottin().TexteBottin = troisContacts();
    // The separator is set because the boxes show numbers with it: 10,5 here, though the setting
    // keeps 10.5.
    paramètres().SéparateurDécimal = ',';
    auto *e = ouvrir();
    QVERIFY(e);
    choisirLigne(e->List1(1), rangDe(e->List1(1), "Tirand Maëlle"));
    cliquer(e->Commande1(4));
    QVERIFY(e->Frame3->isVisible());
    QCOMPARE(e->Frame3->title(), "Imprimer des enveloppes");
    QCOMPARE(e->Label6(0)->text(), "Une enveloppe sera adressée aux personnes ou entreprises choisies dans la liste.");
    QVERIFY(e->Text3(0)->isVisible() && !e->Check1(1)->isVisible());
    // The defaults, the names of the screen's list with the chosen one selected.
    QCOMPARE(e->Text3(0)->text(), "10,5");
    QCOMPARE(e->Text3(1)->text(), "24");
    QVERIFY(e->Option1(0)->isChecked() && e->Option1(0)->hasFocus() && e->Option3(0)->isChecked());
    QCOMPARE(lignes(e->List3), lignes(e->List1(1)));
    QCOMPARE(e->Label6(3)->text(), "1 nom choisi");
    // A click adds to the selection: Tirand Maëlle came selected from the main list, and Brossac
    // Léon makes two.
    basculerLigne(e->List3, rangDe(e->List3, "Brossac Léon"));
    QCOMPARE(e->Label6(3)->text(), "2 noms choisis");
    // The return address, the landscape option, and the print.
    QTest::mouseClick(e->Text4, Qt::LeftButton);
    QVERIFY(e->Text4->hasFocus());
    // The mark character is dropped in this box too, so "Moi¡ Même" is stored as "Moi Même".
    frapper(e->Text4, QString::fromUtf8("Moi¡ Même"));
    QTest::keyClick(e->Text4, Qt::Key_Return);
    frapper(e->Text4, "Sherbrooke");
    QTest::keyClick(e->Text4, Qt::Key_Return);
    cocher(e->Option3(1));
    capturer(e, "bottin-enveloppes.png");
    cliquer(e->Command4(2));
    QVERIFY(!e->Frame3->isVisible());
    // The return address is kept in the directory's header, 140 bytes from the 801st, and so is
    // saved with the contacts. That is why printing also marks the directory as modified.
    QCOMPARE(Trim(Mid(magasinBottin().TexteBottin, 801, 140)), depuisÉcran("Moi Même\r\nSherbrooke"));
    QCOMPARE(magasinBottin().BottinModifié, true);
    // Yes-or-no settings hold -1 for yes and 0 for no.
    QCOMPARE(paramètres().EnveloppePaysage, -1);
    QCOMPARE(paramètres().HauteurEnveloppe, "10.5");
    QCOMPARE(paramètres().LargeurEnveloppe, "24");
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
    const DocumentImprimé &d = imprimante().documentsCapturés()[0];
    QCOMPARE(d.pages.size(), 2);
    QCOMPARE(d.pages[0].orientation, int(vbPRORLandscape));
    // One page per recipient in the list's order, the return address in the corner.
    QCOMPARE(textesDePage(d, 1)[0].texte, depuisÉcran("Moi Même"));
    QCOMPARE(textesDePage(d, 1)[0].x, 408.0);
    QVERIFY(d.toutLeTexte().indexOf(depuisÉcran("Brossac Léon")) < d.toutLeTexte().indexOf(depuisÉcran("Tirand Maëlle")));
    bool vu = false;
    for (const PassageTexte &p : textesDePage(d, 2)) vu = vu || p.texte == depuisÉcran("Tirand Maëlle");
    QVERIFY(vu);
    // The address is read back at the next opening.
    cliquer(e->Commande1(4));
    QCOMPARE(e->Text4->toPlainText(), QString::fromUtf8("Moi Même\nSherbrooke"));
    QVERIFY(e->Option3(1)->isChecked());
    // This button closes the frame without printing: there is still just the one document.
    cliquer(e->Command4(3));
    QVERIFY(!e->Frame3->isVisible());
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
  }

  // "montré" is what the box shows with the user's separator, and "gardé" is what the setting
  // holds, with a point whatever the separator. An empty message means the size is accepted.
  void dimensionsAuClavier_data() {
    QTest::addColumn<bool>("pouces");
    QTest::addColumn<char>("séparateur");
    QTest::addColumn<int>("boîte");
    QTest::addColumn<QString>("frappé");
    QTest::addColumn<QString>("montré");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("gardé");
    // 16 is under the minimum of 16,5 for a width in centimetres, so the box is raised to 16,5
    // after the message.
    QTest::newRow("largeur 16 cm") << false << ',' << 1 << "16" << "16,5"
                                   << "La largeur minimum de l'enveloppe est de 16,5 centimètres." << QByteArray("16.5");
    QTest::newRow("hauteur 3 po, point") << true << '.' << 0 << "3" << "3.5"
                                         << "La hauteur minimum de l'enveloppe est de 3.5 pouces." << QByteArray("3.5");
    // The point typed becomes the user's comma and the x is refused, so 9.2x5 ends as 9,25.
    QTest::newRow("point tapé devient virgule") << false << ',' << 0 << "9.2x5" << "9,25" << QString()
                                                << QByteArray("9.25");
    QTest::newRow("virgule tapée devient point") << true << '.' << 1 << "7,5" << "7.5" << QString()
                                                 << QByteArray("7.5");
    QTest::newRow("24 po sans conversion") << true << ',' << 1 << "24" << "24" << QString() << QByteArray("24");
  }
  void dimensionsAuClavier() {
    QFETCH(bool, pouces);
    QFETCH(char, séparateur);
    QFETCH(int, boîte);
    QFETCH(QString, frappé);
    QFETCH(QString, montré);
    QFETCH(QString, message);
    QFETCH(QByteArray, gardé);
    paramètres().SéparateurDécimal = séparateur;
    magasinBottin().TexteBottin = troisContacts();
    auto *e = ouvrir();
    QVERIFY(e);
    cliquer(e->Commande1(4));
    // The unit is switched by its option; the boxes keep their numbers.
    const QString avant = e->Text3(boîte)->text();
    if (pouces) cocher(e->Option1(1));
    QCOMPARE(paramètres().EnveloppePouces, pouces ? -1 : 0);
    QCOMPARE(e->Text3(boîte)->text(), avant);
    QLineEdit *t = e->Text3(boîte);
    QTest::mouseClick(t, Qt::LeftButton);
    QVERIFY(t->hasFocus());
    QTest::keyClick(t, Qt::Key_End);
    // The old number is selected first, so that the typed one replaces it.
    QTest::keyClick(t, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(t, frappé);
    if (!message.isEmpty()) Boites::répondre(vbOK);
    QTest::keyClick(t, Qt::Key_Return);
    QCOMPARE(t->text(), montré);
    QCOMPARE(boîte == 0 ? paramètres().HauteurEnveloppe : paramètres().LargeurEnveloppe, gardé);
    if (message.isEmpty()) {
      QVERIFY(Boites::vues().isEmpty());
      // Enter on an accepted size goes on, from the height to the width and from the width to the
      // first orientation option. A size that was refused keeps the focus in its box.
      QVERIFY(boîte == 0 ? e->Text3(1)->hasFocus() : e->Option3(0)->hasFocus());
    } else {
      QCOMPARE(Boites::vues().size(), 1);
      QCOMPARE(Boites::vues()[0].texte, message);
      QVERIFY(t->hasFocus());
    }
  }

  // The size is typed without Enter, so clicking the print button is what checks it; the message
  // stops the print and the frame stays open.
  void enveloppeTropPetiteNonImprimee() {
    magasinBottin().TexteBottin = troisContacts();
    auto *e = ouvrir();
    QVERIFY(e);
    cliquer(e->Commande1(4));
    // Selects all the names of the list, here three.
    cliquer(e->Command4(0));
    QCOMPARE(e->Label6(3)->text(), "3 noms choisis");
    QTest::mouseClick(e->Text3(0), Qt::LeftButton);
    QTest::keyClick(e->Text3(0), Qt::Key_End);
    QTest::keyClick(e->Text3(0), Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(e->Text3(0), "5");
    Boites::répondre(vbOK);
    cliquer(e->Command4(2));
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, "La hauteur minimum de l'enveloppe est de 8,5 centimètres.");
    QVERIFY(e->Frame3->isVisible() && e->Text3(0)->hasFocus());
    QVERIFY(imprimante().documentsCapturés().isEmpty());
    // Corrected, it prints; "Annuler la sélection" empties the choice.
    cliquer(e->Command4(1));
    QCOMPARE(e->Label6(3)->text(), "0 nom choisi");
    basculerLigne(e->List3, 0);
    // The height was raised to the minimum by the refusal, so the same button now prints: one name
    // chosen, one page.
    cliquer(e->Command4(2));
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
    QCOMPARE(imprimante().documentsCapturés()[0].pages.size(), 1);
  }

  // Each character of the setting is one box, 1 for checked, at the box's index. Unchecking
  // Check1(2) turns 111111112 into 110111112. The name's box, index 0, is checked and can't be
  // changed.
  void listeDesInformationsCochees() {
    magasinBottin().TexteBottin = troisContacts();
    paramètres().ChoixImpressionBottin = "111111112";
    auto *e = ouvrir();
    QVERIFY(e);
    cliquer(e->Commande1(5));
    QCOMPARE(e->Frame3->title(), "Imprimer les informations sur les personnes ou entreprises");
    QVERIFY(!e->Text3(0)->isVisible() && !e->Text4->isVisible() && e->Check1(7)->isVisible());
    QVERIFY(e->Check1(0)->isChecked() && !e->Check1(0)->isEnabled());
    QVERIFY(e->Check1(1)->hasFocus());
    // Enter walks the boxes, from the last back to the second.
    for (int i = 1; i < 7; ++i) QTest::keyClick(e->Check1(i), Qt::Key_Return);
    QVERIFY(e->Check1(7)->hasFocus());
    QTest::keyClick(e->Check1(7), Qt::Key_Return);
    QVERIFY(e->Check1(1)->hasFocus());
    cocher(e->Check1(2));  // no information
    QCOMPARE(paramètres().ChoixImpressionBottin, "110111112");
    cliquer(e->Command4(0));
    capturer(e, "bottin-liste.png");
    cliquer(e->Command4(2));
    QVERIFY(!e->Frame3->isVisible());
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
    const QByteArray tout = imprimante().documentsCapturés()[0].toutLeTexte();
    QVERIFY(tout.contains(depuisÉcran("Nom : Aubry Zoé")));
    QVERIFY(tout.contains(depuisÉcran("Adresse : 3, chemin du Lac")));
    QVERIFY(!tout.contains(depuisÉcran("Informations supplémentaires")));
    QVERIFY(tout.contains(depuisÉcran("Catégorie : Amis et parents")));
    // The choice is kept; its ninth character is never touched.
    cliquer(e->Commande1(5));
    QVERIFY(!e->Check1(2)->isChecked() && e->Check1(3)->isChecked());
    // Another command hides the frame.
    cliquer(e->Command2(13));
    QVERIFY(!e->Frame3->isVisible());
    QCOMPARE(paramètres().ChoixImpressionBottin, "110111112");
  }

  // With no port in the settings, the load itself searches for the modem and opens the frame. The
  // only modem is on Com3, so that is the port found and kept.
  void parametresDeCommunication() {
    paramètres().PortModem = 0;
    paramètres().ModeNumérotation = 0;
    QVERIFY(dossier->écrire("telephon.ini", "[Locations]\r\nLocation0=\"Ici\",\"\",\"\",\"\",1,0,0,,0,0,1,0\r\n"));
    ModemSimulé *m = brancher(3);
    m->script = {{"ATI", "\r\nOK\r\n"}};
    // The load searches the port and shows what it found.
    auto *e = ouvrir();
    QVERIFY(e);
    QVERIFY(e->Frame1->isVisible());
    QCOMPARE(e->Frame1->title(), "Paramètres de communication");
    QCOMPARE(e->Combo1(0)->count(), 16);
    QCOMPARE(e->Combo1(0)->currentText(), "Com3");
    QVERIFY(e->Option2(1)->isChecked());
    QCOMPARE(paramètres().PortModem, 3);
    QVERIFY(!e->bulleVisible());
    capturer(e, "bottin-communication.png");
    // A new search keeps sixteen rows; its steps show in blue bold.
    bool bleue = false;
    // The steps of the search are on show only while it runs, so they are observed at the pauses.
    // The flag stays true once a step was seen with the right colour and weight.
    pendantAppel = [&](double) {
      if (e->bulleAffichée() == 10 && e->texteBulleAffichée().contains("Recherche du port"))
        bleue = bleue || (e->policeBulleAffichée().bold() && e->couleurBulleAffichée() == QColor(0, 0, 255));
    };
    cliquer(e->Command1(1));
    pendantAppel = nullptr;
    QVERIFY(bleue);
    QCOMPARE(e->Combo1(0)->count(), 16);
    QVERIFY(e->Command1(0)->hasFocus());
    // Each search sends ATI1 then ATI3; the one at load and the one asked by the button make four
    // commands.
    QCOMPARE(m->commandes, QList<QByteArray>({"ATI1", "ATI3", "ATI1", "ATI3"}));
    // The user's choice.
    QVERIFY(choisirDansListe(e->Combo1(0), "Com5"));
    QCOMPARE(e->Combo1(0)->currentText(), "Com5");
    cocher(e->Option2(0));
    cliquer(e->Command1(0));
    QVERIFY(!e->Frame1->isVisible());
    QCOMPARE(paramètres().PortModem, 5);
    QCOMPARE(paramètres().ModeNumérotation, 0);
    QVERIFY(e->Text1(0)->hasFocus());
    // "Annuler" changes nothing.
    cliquer(e->Commande1(1));
    QVERIFY(e->Frame1->isVisible());
    QCOMPARE(e->Combo1(0)->currentText(), "Com5");
    // The combo box moves off Com5 and then the change is given up, so the setting must still be
    // 5.
    QTest::keyClick(e->Combo1(0), Qt::Key_Up);
    cliquer(e->Command1(2));
    QCOMPARE(paramètres().PortModem, 5);
  }

  // A press in a box or a list of the sheet hides whatever frame is shown.
  void pressionHorsDuCadre_data() {
    // The button says which frame opens: 2 for the quick-dial choice (Frame2), 4 for the envelopes
    // and 5 for the list (both in Frame3).
    QTest::addColumn<int>("bouton");
    QTest::addColumn<QString>("cible");
    QTest::newRow("choix des appels, nom") << 2 << "Text1(0)";
    QTest::newRow("choix des appels, information") << 2 << "Text2(1)";
    QTest::newRow("choix des appels, catégorie") << 2 << "Combo2";
    QTest::newRow("choix des appels, liste des noms") << 2 << "List1(1)";
    QTest::newRow("enveloppes, téléphone") << 4 << "Text1(3)";
    QTest::newRow("enveloppes, catégories") << 4 << "List1(0)";
    QTest::newRow("liste, appels rapides") << 5 << "List1(2)";
    QTest::newRow("liste, adresse") << 5 << "Text2(2)";
  }
  void pressionHorsDuCadre() {
    QFETCH(int, bouton);
    QFETCH(QString, cible);
    magasinBottin().TexteBottin = bottin({"Anne", "Bruno"});
    auto *e = ouvrir();
    QVERIFY(e);
    choisirLigne(e->List1(1), 0);
    cliquer(e->Commande1(bouton));
    QGroupBox *cadre = bouton == 2 ? e->Frame2 : e->Frame3;
    QVERIFY(cadre->isVisible());
    // Mouse events go to the widget that really receives them: the viewport for lists and text
    // areas, the inner line edit for the combo box. A target name not tested here falls through to
    // List1(2), so a new row in the data needs its own case.
    QWidget *w = cible == "Text1(0)"   ? static_cast<QWidget *>(e->Text1(0))
                 : cible == "Text1(3)" ? static_cast<QWidget *>(e->Text1(3))
                 : cible == "Text2(1)" ? e->Text2(1)->viewport()
                 : cible == "Text2(2)" ? e->Text2(2)->viewport()
                 : cible == "Combo2"   ? static_cast<QWidget *>(e->Combo2->lineEdit())
                 : cible == "List1(0)" ? e->List1(0)->viewport()
                 : cible == "List1(1)" ? e->List1(1)->viewport()
                                       : e->List1(2)->viewport();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!e->Frame1->isVisible() && !e->Frame2->isVisible() && !e->Frame3->isVisible());
  }

  // While a frame is shown, Tab from a field of the sheet moves nothing.
  void tabulationSousUnCadre() {
    magasinBottin().TexteBottin = bottin({"Anne", "Bruno"});
    auto *e = ouvrir();
    QVERIFY(e);
    choisirLigne(e->List1(1), 0);
    QTest::mouseClick(e->Text1(3), Qt::LeftButton);
    QVERIFY(e->Text1(3)->hasFocus());
    cliquer(e->Commande1(2));
    QVERIFY(e->Frame2->isVisible());
    // Whatever has the focus once the frame is open is where a user's Tab would go.
    QWidget *avant = QApplication::focusWidget();
    QVERIFY(avant);
    QTest::keyClick(avant, Qt::Key_Tab);
    // Leaves time for a focus change made a little later, which would otherwise be missed.
    QTest::qWait(20);
    QCOMPARE(QApplication::focusWidget(), avant);
    QVERIFY(e->Frame2->isVisible());
    // Once the frame is gone, Tab goes on to the next field.
    cliquer(e->Command3(1));
    QVERIFY(!e->Frame2->isVisible());
    QTest::mouseClick(e->Text1(3), Qt::LeftButton);
    QTest::keyClick(e->Text1(3), Qt::Key_Tab);
    ATTENDRE(e->Text1(4)->hasFocus());
  }

  void choisirLesAppelsRapides() {
    QByteArray t = bottin({"Anne", "Bruno", "Carole", "Denis"});
    // The records are Anne at 1000, Bruno at 1500, Carole at 2000 and Denis at 2500; Carole loses
    // her number.
    ÉcrireChampContact(t, 2000, ContactTéléphone1, "");
    // A mark is two bytes, 161 then 162 plus the slot: slot 3 gives 161, 165. It sits just before
    // the category byte.
    marquer(t, 1500, 3);
    marquer(t, 2000, 5);  // no number: its mark goes at the rebuild
    magasinBottin().TexteBottin = t;
    auto *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(e->List1(2)->count(), 11);
    QCOMPARE(e->List1(2)->item(3)->text(), "Bruno");
    QCOMPARE(e->List1(2)->item(5)->text(), " ");
    QCOMPARE(Mid(magasinBottin().TexteBottin, 2000 + 498, 2), "  ");
    cliquer(e->Commande1(2));
    QVERIFY(e->Frame2->isVisible());
    // Carole has no number to dial, so she isn't offered.
    QCOMPARE(lignes(e->List2(0)), QStringList({"Anne", "Bruno", "Denis"}));
    QCOMPARE(e->List2(1)->count(), 10);
    QCOMPARE(e->List2(1)->item(3)->text(), "Bruno");
    // Bruno is selected along with the others though he already has slot 3. He keeps it and isn't
    // added twice, while Anne and Denis take the first free slots, 0 and 1.
    for (int r = 0; r < 3; ++r) basculerLigne(e->List2(0), r);
    cliquer(e->Command3(2));
    QCOMPARE(lignes(e->List2(1)).mid(0, 4), QStringList({"Anne", "Denis", " ", "Bruno"}));
    QVERIFY(e->List2(0)->selectedItems().isEmpty());
    // Bruno is taken out of slot 3. The slot becomes empty and the others don't shift.
    basculerLigne(e->List2(1), 3);
    cliquer(e->Command3(3));
    QCOMPARE(e->List2(1)->item(3)->text(), " ");
    capturer(e, "bottin-appels-rapides.png");
    cliquer(e->Command3(0));
    QVERIFY(!e->Frame2->isVisible());
    QVERIFY(e->Text1(0)->hasFocus());
    const QByteArray &u = magasinBottin().TexteBottin;
    // Slot 0 is stored as 161, 162 and slot 1 as 161, 163. Until this button is clicked the choice
    // lives in the frame's lists; Bruno's mark is cleared at the same moment.
    QCOMPARE(Mid(u, 1000 + 498, 2), QByteArray("\xa1\xa2"));
    QCOMPARE(Mid(u, 2500 + 498, 2), QByteArray("\xa1\xa3"));
    QCOMPARE(Mid(u, 1500 + 498, 2), "  ");
    QCOMPARE(magasinBottin().BottinModifié, true);
    QCOMPARE(lignes(e->List1(2)).mid(0, 4), QStringList({"Anne", "Denis", " ", " "}));
    // "Annuler" writes nothing.
    cliquer(e->Commande1(2));
    basculerLigne(e->List2(1), 0);
    cliquer(e->Command3(3));
    cliquer(e->Command3(1));
    QCOMPARE(Mid(magasinBottin().TexteBottin, 1000 + 498, 2), QByteArray("\xa1\xa2"));
  }

  // Eleven contacts, of which "Nom A" to "Nom J" fill slots 0 to 9. Adding "Nom K" changes nothing
  // and shows no message; its selection is simply dropped.
  void dixAppelsRapidesPleins() {
    QStringList noms;
    for (int i = 0; i < 11; ++i) noms << QStringLiteral("Nom %1").arg(QChar('A' + i));
    QByteArray t = bottin(noms);
    for (int s = 0; s < 10; ++s) marquer(t, 1000 + 500 * s, s);
    magasinBottin().TexteBottin = t;
    auto *e = ouvrir();
    QVERIFY(e);
    cliquer(e->Commande1(2));
    const QStringList avant = lignes(e->List2(1));
    basculerLigne(e->List2(0), rangDe(e->List2(0), "Nom K"));
    cliquer(e->Command3(2));
    QCOMPARE(lignes(e->List2(1)), avant);
    QVERIFY(e->List2(0)->selectedItems().isEmpty());
    QVERIFY(Boites::vues().isEmpty());
  }

  void rappelDuDernierNumero() {
    paramètres().DernierNuméro = "(514) 555-1234";
    // 0 means the last number belongs to no contact: contacts start at 1000.
    paramètres().DernierContact = 0;
    état().DateConfirmée = true;
    magasinBottin().TexteBottin = bottin({"Anne"});
    ModemSimulé *m = brancher(2);
    auto *e = ouvrir();
    QVERIFY(e);
    QListWidget *l = e->List1(2);
    QCOMPARE(l->item(10)->text(), "Rappeler au (514) 555-1234");
    bool ligneMontrée = false;
    // The button that hangs up is visible only while the line is in use, so it can be seen only
    // from the pause hook.
    pendantAppel = [&](double) { ligneMontrée = ligneMontrée || e->Command2(12)->isVisible(); };
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(10)).center());
    // A last read, for what the program sent to the port after the final pause.
    m->servir(modem_essai::maintenant());
    // Only the digits are dialled; the brackets, space and hyphen of the displayed number are left
    // out.
    QCOMPARE(m->reçu, "ATDT5145551234\r");
    QVERIFY(ligneMontrée);
    QVERIFY(!e->Command2(12)->isVisible());
    QVERIFY(m->raccrochéÀ > 0);
    // No contact was dialed: none is stamped.
    QCOMPARE(Mid(magasinBottin().TexteBottin, 1000 + 491, 6), Space(6));
    QCOMPARE(l->item(10)->text(), "Rappeler au (514) 555-1234");
  }

  // The contact of the last call goes with its record: a contact typed
  // afterwards into the freed slot is not the redial's.
  void rappelApresLaPerteDuContact_data() {
    QTest::addColumn<QString>("perte");
    QTest::newRow("supprimer tout") << "tout";
    QTest::newRow("catégorie supprimée") << "catégorie";
    QTest::newRow("nom effacé") << "nom";
  }
  void rappelApresLaPerteDuContact() {
    QFETCH(QString, perte);
    magasinBottin().TexteBottin = bottin({"Anne"}, 'B');
    paramètres().DernierNuméro = "555-1000";
    // The last call was to Anne, known by her position in the text. Each row removes her in
    // another way, and Zoé is then typed where that position could point at her.
    paramètres().DernierContact = 1000;
    état().DateConfirmée = true;
    ModemSimulé *m = brancher(2);
    auto *e = ouvrir();
    QVERIFY(e);
    if (perte == "tout") {
      Boites::répondre(vbYes);
      cliquer(e->Commande1(3));
    } else if (perte == "catégorie") {
      choisirLigne(e->List1(0), rangDe(e->List1(0), "Services publics"));
      Boites::répondre(vbYes);
      cliquer(e->Command2(9));
    } else {
      choisirLigne(e->List1(1), rangDe(e->List1(1), "Anne"));
      QCOMPARE(e->Text1(0)->text(), "Anne");
      // The name is emptied by hand and the contact is not deleted with the button; the blank
      // sheet asked for by nouveauContact() then leaves it behind.
      QTest::mouseClick(e->Text1(0), Qt::LeftButton);
      QTest::keyClick(e->Text1(0), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(e->Text1(0), Qt::Key_Backspace);
    }
    nouveauContact(e, "Zoé");
    QListWidget *l = e->List1(2);
    QCOMPARE(l->item(10)->text(), "Rappeler au 555-1000");
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(10)).center());
    m->servir(modem_essai::maintenant());
    QCOMPARE(m->reçu, "ATDT5551000\r");
    QVERIFY(nomsDuTexte().contains("Zoé"));
    const QByteArray &t = magasinBottin().TexteBottin;
    // The number is still called, but no record may get the stamp: every record is looked at, as
    // the new contact may stand at any position.
    for (int p = 1000; p + 500 <= t.size(); p += 500)
      QVERIFY2(Mid(t, p + 491, 6) == Space(6), qPrintable(versÉcran(Trim(Mid(t, p + 1, 30)))));
    // Below 1000 lies the header, so such a value points at no contact.
    QVERIFY(paramètres().DernierContact < 1000);
  }

  void appelRapideApresUneSuppression() {
    QByteArray t = bottin({"Anne", "Bruno"});
    ÉcrireChampContact(t, 1000, ContactTéléphone1, "111");
    ÉcrireChampContact(t, 1500, ContactTéléphone1, "");
    // The first telephone is empty, so the quick dial must fall back on the cellular number,
    // 222-3.
    ÉcrireChampContact(t, 1500, ContactCellulaire, "222-3");
    marquer(t, 1500, 0);
    magasinBottin().TexteBottin = t;
    état().DateConfirmée = true;
    ModemSimulé *m = brancher(2);
    auto *e = ouvrir();
    QVERIFY(e);
    choisirLigne(e->List1(1), rangDe(e->List1(1), "Anne"));
    Boites::répondre(vbYes);
    cliquer(e->Command2(11));
    // Bruno moved into Anne's place; its quick dial followed it.
    QCOMPARE(Trim(Mid(magasinBottin().TexteBottin, 1001, 30)), "Bruno");
    QListWidget *l = e->List1(2);
    QCOMPARE(l->item(0)->text(), "Bruno");
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
    m->servir(modem_essai::maintenant());
    QCOMPARE(m->reçu, "ATDT2223\r");
    QCOMPARE(e->Text1(0)->text(), "Bruno");
    // The position is the one Bruno has after the deletion, 1000, and not the 1500 he was marked
    // at.
    QCOMPARE(paramètres().DernierContact, 1000);
    QCOMPARE(paramètres().DernierNuméro, "222-3");
    QVERIFY(TexteDernierAppel(Mid(magasinBottin().TexteBottin, 1000 + 491, 6)).startsWith("15 juin 2026 à "));
    QCOMPARE(l->item(10)->text(), "Rappeler au 222-3");
  }

  // Ends a call with the button shown during it. The number dialled is Anne's, 555-1000 from her
  // position.
  void fermerLaLigne() {
    magasinBottin().TexteBottin = bottin({"Anne"});
    ModemSimulé *m = brancher(2);
    auto *e = ouvrir();
    QVERIFY(e);
    choisirLigne(e->List1(1), 0);
    bool combiné = false;
    pendantAppel = [&](double t) {
      // Waits until one virtual second after the modem's first recorded moment, so the call is
      // under way, and stops acting once the button is hidden.
      if (m->moments.isEmpty() || t < m->moments[0] + 1 || !e->Command2(12)->isVisible()) return;
      // The balloon asking to pick up the receiver must be up at the time of the click: number 19,
      // bold, red, its size following the screen factor.
      combiné = e->bulleAffichée() == 19 && e->texteBulleAffichée() == " Décrocher le combiné du téléphone." &&
                e->policeBulleAffichée().bold() && e->couleurBulleAffichée() == QColor(255, 0, 0) &&
                e->policeBulleAffichée().pointSizeF() == std::nearbyint(10 * Formes::facteurÉcran());
      capturer(e, "bottin-appel.png");
      QTest::mouseClick(e->Command2(12), Qt::LeftButton);
    };
    QVERIFY(!e->Command2(12)->isVisible());
    cliquer(e->Command2(0));
    m->servir(modem_essai::maintenant());
    QCOMPARE(m->reçu, "ATDT5551000\r");
    QVERIFY(combiné);
    // The click comes one second after the first moment, so hanging up before 1.2 shows that the
    // call stopped at once and didn't run to its normal end.
    QVERIFY(m->raccrochéÀ - m->moments[0] < 1.2);
    QVERIFY(!e->Command2(12)->isVisible());
    QVERIFY(e->Command2(0)->isEnabled());
    QVERIFY(e->Text1(0)->hasFocus() || e->Text1(3)->hasFocus());
  }

  void fermerLEcranPendantUnAppel() {
    magasinBottin().TexteBottin = bottin({"Anne"});
    état().DateConfirmée = true;
    ModemSimulé *m = brancher(2);
    // A QPointer, because closing destroys the screen while this test still runs; it turns null by
    // itself, and the hook checks it before each use.
    QPointer<EcranBottin> e = ouvrir();
    QVERIFY(e);
    choisirLigne(e->List1(1), 0);
    pendantAppel = [&](double t) {
      if (!e || m->moments.isEmpty() || t < m->moments[0] + 1 || !e->Commande1(0)->isVisible()) return;
      QTest::mouseClick(e->Commande1(0), Qt::LeftButton);
    };
    cliquer(e->Command2(0));
    m->servir(modem_essai::maintenant());
    // The screen isn't necessarily deleted when the click returns, so the test waits for the
    // pointer to become null.
    QVERIFY(QTest::qWaitFor([&e] { return e.isNull(); }, attente::Borne));
    QCOMPARE(m->reçu, "ATDT5551000\r");
    QVERIFY(m->raccrochéÀ >= 0 && m->raccrochéÀ - m->moments[0] < 1.2);
    // The number called is kept for the redial even though the screen closed before the call was
    // over.
    QCOMPARE(paramètres().DernierNuméro, "555-1000");
  }

  // Makes pictures of the filled screen, at normal size and at 1.6 times, into the directory named
  // by the environment variable; without it the test is skipped.
  void captures() {
    const QString dossierCaptures = qEnvironmentVariable("FOYALIS_CAPTURES");
    if (dossierCaptures.isEmpty()) QSKIP("FOYALIS_CAPTURES not set");
    for (double facteur : {1.0, 1.6}) {
      // The factor is set before the screen is loaded, as the screen is laid out with it.
      Formes::définirFacteurÉcran(facteur);
      paramètres().AideCachéeBottin = -1;  // the layout without the field balloon
      QByteArray t = bottin({"Brossac Léon", "Tirand Maëlle"}, 'A');
      ÉcrireChampContact(t, 1000, ContactAdresse, depuisÉcran("12, rue des Érables\r\nQuébec (Québec)\r\nG1R 2B5"));
      ÉcrireChampContact(t, 1000, ContactInformations, depuisÉcran("Plombier, disponible le samedi."));
      ÉcrireChampContact(t, 1000, ContactCellulaire, "418 555-9876");
      ÉcrireChampContact(t, 1000, ContactCourriel, "leon@exemple.org");
      ÉcrireChampContact(t, 1000, ContactSiteWeb, "http://www.exemple.org");
      MidSet(t, 1000 + 491, TamponDernierAppel(QDateTime(QDate(2026, 3, 14), QTime(9, 5))));
      magasinBottin().TexteBottin = t;
      auto *e = ouvrir();
      QVERIFY(e);
      choisirLigne(e->List1(1), 0);
      QVERIFY(e->grab().save(dossierCaptures + QStringLiteral("/bottin-%1.png").arg(facteur)));
      // Closes the screen so that the next turn loads a new one at the other factor.
      FermerÉcrans(0);
    }
    // The factor is global and init() doesn't set it, so it is put back for any test run
    // afterwards.
    Formes::définirFacteurÉcran(1.0);
  }
};

// Supplies main() with a QApplication and runs the private slots. The moc file is included after
// it because the Q_OBJECT classes are defined in this source and not in a header.
QTEST_MAIN(TestEcranBottin)
#include "tst_ecranbottin.moc"
