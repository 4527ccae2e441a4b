/*
 * Drives the inventory screen with real keys and clicks and checks three places: what the widgets
 * show, the inventory text in memory, and the file on disk. Helpers build that text as an 800-byte
 * head of category slots followed by 200-byte goods, so a good's position is a byte offset: 800,
 * 1000, 1200. A test usually writes the file first, opens the screen, chooses a good, confirms its
 * category and then edits its fields. Answers to message boxes are queued before the action that
 * opens them, and cleanup checks that none is left over.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/motpasse.h"
#include "household/inventaire.h"
#include "household/screens/choixfichier.h"
#include "household/screens/inventaire.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "platform/listestriees.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/fichiersfaits.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// The extensions of the files that make up one data file. The fichiers() test expects a rename or
// a deletion to act on all six together.
const char *const six[] = {".ACH", ".VEN", ".HIS", ".INV", ".BUD", ".EMP"};

// Turns a UTF-8 literal of this source into the bytes the store holds. Accented names need it
// before LSet, which pads and cuts bytes.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// A slot "code|name|order".
QByteArray entête(const QList<QByteArray> &cases) {
  // Slots are 31 bytes: letter, 29 for the name, 1 for the order. Each replace puts in as many
  // bytes as it takes out, so the head keeps its length; 25 slots take 775 of its 800 bytes. A
  // part missing from the text gives blanks.
  QByteArray t = Space(LongueurEntêteInventaire);
  int k = 0;
  for (const QByteArray &c : cases) {
    const QList<QByteArray> p = c.split('|');
    t.replace(31 * k++, 31, LSet(p.value(0), 1) + LSet(p.value(1), 29) + LSet(p.value(2), 1));
  }
  return t;
}

QByteArray bien(const QByteArray &nom, char code = 'Z', const QByteArray &info = "",
                const QByteArray &date = "2020-01-02", const QByteArray &prix = "10", const QByteArray &réf = "") {
  // Name at 0, information at 40, date at 170, price at 180, reference at 192, and the category
  // letter in the last byte, 199. The default letter 'Z' marks a good without a category. The
  // tests read the file by these same offsets.
  QByteArray r = Space(LongueurBien);
  r.replace(0, 40, LSet(nom, 40));
  r.replace(40, 130, LSet(info, 130));
  r.replace(170, 10, LSet(date, 10));
  r.replace(180, 12, LSet(prix, 12));
  r.replace(192, 7, LSet(réf, 7));
  r[199] = code;
  return r;
}

}  // namespace

// The members before the slots open the screen and play the user's gestures. Each test gets its
// own temporary folder and a fresh data file "Maison" from init().
class TestEcranInventaire : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  QString chemin(const QString &nom) const { return dossier->chemin(nom); }
  // The data file's inventory as its file holds it.
  QByteArray fichierInventaire(const QString &nom = QStringLiteral("Maison")) {
    return lireMagasin(chemin(nom + ".INV"));
  }
  // Writes straight to disk, past the screen and the store in memory, so it has to come before
  // ouvrir(), which reads the file.
  void écrireInventaire(const QByteArray &texte) {
    QVERIFY(écrireMagasin(texte, chemin("Maison.INV"), dossier->chemin() + "/"));
  }
  // Loads the section, drops any screen left from before, then waits until the new window is
  // active and has started. Returns null when one of these steps fails.
  EcranInventaire *ouvrir(bool protocole = true) {
    if (protocole && !état().NomFichier.isEmpty()) LireInventaire();  // the screen change loads the section
    déchargerÉcran(QStringLiteral("Inventaire"));
    auto *e = qobject_cast<EcranInventaire *>(chargerÉcran(QStringLiteral("Inventaire")));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    // Enter and Tab do nothing until the screen has started, as bienTransmis() checks, so keys
    // sent earlier would be lost.
    if (!QTest::qWaitFor([e] { return e->démarré(); }, attente::Borne)) return nullptr;
    QCoreApplication::processEvents();
    return e;
  }
  // Replaces a box's text by typing.
  void taper(QWidget *w, const QString &texte) {
    // The text goes in key by key after the box is emptied, so the key filters and length limits
    // of the screen apply as they do for a user.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    frapper(w, texte);
  }
  void entrer(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
  // Box 1 is the date, 2 the price and 3 the reference. The information, which holds several
  // lines, is reached through information() and texteChamp(0) instead.
  QLineEdit *champ(EcranInventaire *e, int i) { return qobject_cast<QLineEdit *>(e->Texte1(i)); }
  // True only when the four fields and button 16 are all visible. A false result means at least
  // one is hidden, not that every one is.
  bool ficheMontrée(EcranInventaire *e) {
    for (int i = 0; i <= 3; ++i)
      if (!e->Texte1(i)->isVisible()) return false;
    return e->Commande1(16)->isVisible();
  }
  // A good typed into the good chooser and confirmed.
  void choisirBien(EcranInventaire *e, const QString &nom) {
    taper(e->choixBien(), nom);
    entrer(e->choixBien());
  }
  Inventaire inventaire() { return Inventaire::courant(); }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransMotsPasse();
    enregistrerÉcransInventaire();
  }

  void init() {
    réinitialiserPourTests();
    // The new folder comes before the paths below, which are built from it, and replaces the
    // folder of the previous test.
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    // Goes with the decimal comma set above: prix() uses the same pair, -1 for a comma and 0 for a
    // point.
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
    EffaceTables();
    état().DateConfirmée = false;
    // New goods take this day as their purchase date, and the date tests count "after today" from
    // it.
    fixerAujourdhui(QDate(2026, 3, 15));
    // The name is set before CréerFichier(), which takes no argument; the tests then find "Maison"
    // among the data files.
    état().NomFichier = "Maison";
    CréerFichier();
  }
  void cleanup() {
    // The screens go first, so that none is still open when the next init() replaces the folder.
    déchargerÉcran(QStringLiteral("Inventaire"));
    déchargerÉcran(QStringLiteral("bilaninv"));
    déchargerÉcran(QStringLiteral("rapport1"));
    QCoreApplication::processEvents();
    fixerAujourdhui(QDate());
    // The captures test changes the scale factor; put back here, it does not alter the sizes in
    // later tests.
    Formes::définirFacteurÉcran(1);
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // No data file: the command bar and the data-file chooser alone.
  void sansFichier() {
    // With no name, ouvrir() does not load the section. The "x" is a leftover that the screen has
    // to empty by itself, which is checked below.
    état().NomFichier.clear();
    magasinInventaire().TexteInventaire = "x";
    EcranInventaire *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("Inventaire"));
    QVERIFY(magasinInventaire().TexteInventaire.isEmpty());
    QVERIFY(e->choix()->ListeModifiable1->hasFocus());
    // The data file still exists on disk; only the current name was cleared, so the chooser can
    // offer it.
    QCOMPARE(e->choix()->noms(), QStringList{"Maison"});
    QVERIFY(!e->choixBien()->isVisible());
    QVERIFY(!e->choixCatégorie()->isVisible());
    QVERIFY(!e->Texte1(0)->isVisible());
    QVERIFY(e->choix()->bouton(8)->isVisible());
    for (int i = 0; i <= 2; ++i) QVERIFY(e->Commande1(i)->isVisible());
    QVERIFY(!e->Etiquette1(15)->isVisible() && !e->Etiquette1(16)->isVisible());
    // Opening the data file shows the good chooser.
    taper(e->choix()->ListeModifiable1, "Maison");
    entrer(e->choix()->ListeModifiable1);
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    QCOMPARE(état().SectionChargée, 2);
    // 800 blanks are a head without categories and no good after it.
    QCOMPARE(magasinInventaire().TexteInventaire, Space(800));
    QVERIFY(e->choixBien()->isVisible() && e->choixBien()->hasFocus());
    QVERIFY(!e->choix()->bouton(8)->isVisible());
    QCOMPARE(e->Commande1(9)->text(), QStringLiteral("Choisir"));
    QVERIFY(e->bulleVisible());  // an empty good list shows its balloon
    QCOMPARE(e->bulleAffichée(), 2);
  }

  // The chooser is entered with its name selected: a name typed at once
  // replaces it, and Enter opens that file without a question.
  void nomTapeRemplaceLeNomPropose() {
    // The second file's name has an accent, so the test also covers the conversion between the
    // text typed and the stored name.
    état().NomFichier = cp("Ménage");
    CréerFichier();
    état().NomFichier.clear();
    EcranInventaire *e = ouvrir();
    QVERIFY(e);
    QComboBox *c = e->choix()->ListeModifiable1;
    QVERIFY(c->hasFocus());
    QCOMPARE(c->currentText(), QStringLiteral("Maison"));
    // Typed without clearing the box first: if the offered name were not selected, the new one
    // would be added to "Maison" instead of taking its place.
    frapper(c, QStringLiteral("Ménage"));
    QCOMPARE(c->currentText(), QStringLiteral("Ménage"));
    entrer(c);
    QVERIFY(Boites::vues().isEmpty());
    QCOMPARE(état().NomFichier, cp("Ménage"));
    QVERIFY(e->choixBien()->isVisible());
  }

  // A new good: today's date, no category, its fields only after a category
  // is confirmed; a category made from the chooser's question.
  void nouveauBien() {
    EcranInventaire *e = ouvrir();
    QVERIFY(e);
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "Lampe de chevet");
    QVERIFY(e->choixCatégorie()->isVisible() && e->choixCatégorie()->hasFocus());
    QVERIFY(!ficheMontrée(e));
    // The position is the record's byte offset in the inventory text. The file has no goods, so
    // the first one starts right after the head, at 800.
    const int p = e->PositionBien;
    QCOMPARE(p, 800);
    // The record is already in memory with its name, today's date and the letter 'Z' before any
    // category is confirmed.
    QCOMPARE(inventaire().champ(p, ChampNomBien), LSet("Lampe de chevet", 40));
    QCOMPARE(inventaire().champ(p, ChampDateBien), QByteArray("2026-03-15"));
    QCOMPARE(inventaire().codeCatégorie(p), 'Z');
    QCOMPARE(magasinInventaire().InventaireModifié, true);

    taper(e->choixCatégorie(), "Chambre");
    // After "Non" nothing is made and the typed name stays in the chooser, so the second Enter
    // asks the same question again and can be answered "Oui".
    Boites::répondre(vbNo);
    entrer(e->choixCatégorie());
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte,
             QStringLiteral("La catégorie « Chambre » n'existe pas.\r\nDésirez-vous créer cette nouvelle catégorie?"));
    QVERIFY(!ficheMontrée(e));
    QVERIFY(e->choixCatégorie()->hasFocus());
    Boites::répondre(vbYes);
    entrer(e->choixCatégorie());
    // The first category made takes the letter 'A', and the good's own letter changes from 'Z' to
    // it.
    QCOMPARE(inventaire().nomCatégorie('A'), QByteArray("Chambre"));
    QCOMPARE(inventaire().codeCatégorie(p), 'A');
    QVERIFY(ficheMontrée(e));
    QVERIFY(e->information()->hasFocus());
    QCOMPARE(champ(e, 1)->text(), QStringLiteral("2026-03-15"));
    QVERIFY(e->Etiquette1(16)->isVisible());
    QCOMPARE(e->Etiquette1(16)->text(), QStringLiteral("Nombre de catégories : 1"));
    QVERIFY(e->bulleVisible());
    QCOMPARE(e->bulleAffichée(), 40);
    // Renommer and Supprimer alone beside the good chooser.
    QVERIFY(e->Commande1(11)->isVisible() && e->Commande1(12)->isVisible());
    QVERIFY(!e->Commande1(9)->isVisible() && !e->Commande1(13)->isVisible());
    capturer(e, "inventaire_bien.png");

    // The four fields, Enter and Tab moving on.
    frapper(e->information(), "Garantie");
    // In the information Enter adds a line instead of moving on; Tab is the key that leaves the
    // box.
    entrer(e->information());
    frapper(e->information(), "2 ans");
    QTest::keyClick(e->information(), Qt::Key_Tab);
    QVERIFY(champ(e, 1)->hasFocus());
    // Month and day typed with one digit are padded with zeros when Enter takes the date.
    taper(champ(e, 1), "2008-2-3");
    entrer(champ(e, 1));
    QCOMPARE(champ(e, 1)->text(), QStringLiteral("2008-02-03"));
    QVERIFY(champ(e, 2)->hasFocus());
    frapper(champ(e, 2), "1234.5");  // the point becomes the decimal comma
    QTest::keyClick(champ(e, 2), Qt::Key_Down);
    QCOMPARE(champ(e, 2)->text(), QStringLiteral("1234,50"));
    QVERIFY(champ(e, 3)->hasFocus());
    frapper(champ(e, 3), "F-12");
    QTest::keyClick(champ(e, 3), Qt::Key_Tab);
    QVERIFY(e->information()->hasFocus());  // back to the information
    QTest::keyClick(e->information(), Qt::Key_Up);
    QVERIFY(e->information()->hasFocus());  // none before it
    cliquerÀGauche(e->Commande1(16));
    QVERIFY(e->choixBien()->hasFocus());
    QVERIFY(e->choixBien()->currentText().isEmpty());
    QVERIFY(!ficheMontrée(e));
    // The store keeps its own forms whatever the screen shows: a line break is two bytes, "\r\n",
    // and the price "1234,50" on screen is "1234.5", with a point and no trailing zero.
    const Inventaire inv = inventaire();
    QCOMPARE(inv.champ(p, ChampInformationBien), LSet("Garantie\r\n2 ans", 130));
    QCOMPARE(inv.champ(p, ChampDateBien), QByteArray("2008-02-03"));
    QCOMPARE(inv.champ(p, ChampPrixBien), LSet("1234.5", 12));
    QCOMPARE(inv.champ(p, ChampRéférenceBien), LSet("F-12", 7));
    QCOMPARE(e->Etiquette1(15)->text(), QStringLiteral("Nombre de biens : 1"));

    // Saved by "Fermer".
    cliquerÀGauche(e->Commande1(0));
    ATTENDRE(!écranChargé(QStringLiteral("Inventaire")));
    // Until here the good was checked in memory. Closing the screen writes it to the file and
    // empties the store, so the file is read for this check.
    QCOMPARE(fichierInventaire().mid(800, 200).left(40), LSet("Lampe de chevet", 40));
    QVERIFY(magasinInventaire().TexteInventaire.isEmpty());
  }

  // An existing good typed in other capitals is shown; no second record.
  void bienExistant() {
    écrireInventaire(entête({"A|Salon|"}) + bien("Lampe", 'A', cp("Halogène"), "2019-05-06", "45.5", "R7"));
    EcranInventaire *e = ouvrir();
    QVERIFY(e);
    ATTENDRE(e->choixBien()->hasFocus());
    QVERIFY(e->choixBien()->currentText().isEmpty());
    QCOMPARE(e->choixBien()->count(), 1);
    QCOMPARE(e->Etiquette1(15)->text(), QStringLiteral("Nombre de biens : 1"));
    choisirBien(e, "LAMPE");
    QCOMPARE(e->PositionBien, 800);
    // 800 for the head and 200 for the one good: the name in capitals found the existing record
    // and added none.
    QCOMPARE(magasinInventaire().TexteInventaire.size(), 1000);
    QVERIFY(ficheMontrée(e));
    QCOMPARE(e->choixCatégorie()->currentText(), QStringLiteral("Salon"));
    QCOMPARE(e->texteChamp(0), QStringLiteral("Halogène"));
    QCOMPARE(champ(e, 1)->text(), QStringLiteral("2019-05-06"));
    QCOMPARE(champ(e, 2)->text(), QStringLiteral("45,50"));
    QCOMPARE(champ(e, 3)->text(), QStringLiteral("R7"));
    // Showing a good, even with its price formatted from "45.5" to "45,50", does not count as a
    // change to save.
    QCOMPARE(magasinInventaire().InventaireModifié, false);
  }

  // A good typed with leading blanks is stored without them, so it is no free record.
  void blancsDeTete() {
    // A record whose name began with a blank could pass for a free one and be given to the next
    // new good. The test adds "Table" after it to see that this does not happen.
    écrireInventaire(entête({"A|Salon|"}));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "   Lampe");
    QCOMPARE(inventaire().champ(800, ChampNomBien), LSet("Lampe", 40));
    taper(e->choixCatégorie(), "Salon");
    entrer(e->choixCatégorie());
    cliquerÀGauche(e->Commande1(16));
    choisirBien(e, "Table");
    QCOMPARE(e->PositionBien, 1000);  // the first good was not taken
    QCOMPARE(inventaire().nombreBiens(), 2);
    QCOMPARE(inventaire().champ(800, ChampNomBien), LSet("Lampe", 40));
    // The search drops leading blanks and ignores capitals, so this finds the first good at 800
    // and makes no third record.
    choisirBien(e, " lampe");
    QCOMPARE(e->PositionBien, 800);
  }

  // The field rules: key filters, prices in each notation, dates.
  void prix_data() {
    // Two characters: the decimal separator, then the thousands separator.
    QTest::addColumn<QString>("notation");
    QTest::addColumn<int>("milliers");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("champ");  // the text once typed
    QTest::addColumn<QString>("affiche");
    QTest::addColumn<QByteArray>("stocke");
    QTest::newRow("virgule décimale") << ", " << 0 << "1234,5"
                                      << "1234,5"
                                      << "1234,50" << QByteArray("1234.5");
    QTest::newRow("lettres refusées") << ", " << 0 << "12a-b3"
                                      << "123"
                                      << "123,00" << QByteArray("123");
    QTest::newRow("deux séparateurs refusés") << ", " << 0 << "12,,5"
                                              << "12,5"
                                              << "12,50" << QByteArray("12.5");
    // With six digits the amount shown is grouped and loses its decimals, and the stored price
    // loses them too: "123456,78" becomes "123456".
    QTest::newRow("six chiffres et décimales") << ", " << 0 << "123456,78"
                                               << "123456,78"
                                               << "123 456" << QByteArray("123456");
    // An empty price stays empty on screen but is stored as "0".
    QTest::newRow("vide") << ", " << 0 << ""
                          << ""
                          << "" << QByteArray("0");
    // The comma typed is turned into the decimal point of this notation as it goes in.
    QTest::newRow("point décimal") << ". " << 0 << "99,9"
                                   << "99.9"
                                   << "99.90" << QByteArray("99.9");
    // The thousands separator is accepted while typing, then left out both on screen and in the
    // store.
    QTest::newRow("milliers en virgule") << ".," << 1 << "1,234.5"
                                         << "1,234.5"
                                         << "1234.50" << QByteArray("1234.5");
    // The number text of every store: no "0" before the point.
    QTest::newRow("demi") << ", " << 0 << "0,5"
                          << "0,5"
                          << "0,50" << QByteArray(".5");
  }

  // The price takes digits only, whatever modifier goes with a letter.
  void prixAvecModificateur_data() {
    // The key is pressed after "12" is typed. Letters leave the text alone even with Alt or Meta,
    // while Alt with 5 still adds the digit and gives "125".
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<QString>("reste");
    QTest::addColumn<QByteArray>("stocke");
    QTest::newRow("Alt et lettre") << int(Qt::Key_X) << int(Qt::AltModifier) << "12" << QByteArray("12");
    QTest::newRow("Méta et lettre") << int(Qt::Key_Q) << int(Qt::MetaModifier) << "12" << QByteArray("12");
    QTest::newRow("Alt et chiffre") << int(Qt::Key_5) << int(Qt::AltModifier) << "125" << QByteArray("125");
  }
  void prixAvecModificateur() {
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    QFETCH(QString, reste);
    QFETCH(QByteArray, stocke);
    écrireInventaire(entête({"A|Salon|"}) + bien("Lampe", 'A'));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "Lampe");
    entrer(e->choixCatégorie());
    cliquerÀGauche(champ(e, 2));
    taper(champ(e, 2), "12");
    // Sent as one key with its modifiers, since frapper() types plain text.
    QTest::keyClick(champ(e, 2), Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
    QCOMPARE(champ(e, 2)->text(), reste);
    entrer(champ(e, 2));
    QCOMPARE(inventaire().champ(800, ChampPrixBien), LSet(stocke, 12));
  }

  // The choosers' balloons come by "Aide", Enter or the focus of an empty
  // chooser; the mouse resting on a chooser shows none.
  void survolDesChoix_data() {
    QTest::addColumn<int>("choix");  // 0 data file, 2 good
    QTest::newRow("fichiers") << 0;
    QTest::newRow("biens") << 2;
  }
  void survolDesChoix() {
    QFETCH(int, choix);
    écrireInventaire(entête({"A|Salon|"}) + bien("Lampe", 'A'));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    QComboBox *c = choix == 0 ? e->choix()->ListeModifiable1 : e->choixBien();
    QVERIFY(c->isVisible());
    // The list holds a good, so the focus alone has shown no balloon. One seen after the wait
    // could then come only from the mouse.
    QVERIFY(!e->bulleVisible());
    // Two moves inside the chooser leave the pointer at rest over it, as a hand would.
    QTest::mouseMove(c, QPoint(10, c->height() / 2));
    QTest::mouseMove(c, QPoint(14, c->height() / 2));
    QTest::qWait(1200);  // well past the balloon's delay
    QVERIFY(!e->bulleVisible());
  }
  void prix() {
    QFETCH(QString, notation);
    QFETCH(int, milliers);
    QFETCH(QString, tape);
    QFETCH(QString, champ);
    QFETCH(QString, affiche);
    QFETCH(QByteArray, stocke);
    // These replace the values from init() and are set before the screen opens, so it works with
    // the row's notation from the start.
    paramètres().SéparateurDécimal = notation[0].toLatin1();
    paramètres().SéparateurMilliers = notation[1].toLatin1();
    paramètres().VirguleDécimale = notation[0] == QLatin1Char(',') ? -1 : 0;
    paramètres().ChoixMilliers = milliers;
    écrireInventaire(entête({"A|Salon|"}) + bien("Lampe", 'A'));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "Lampe");
    entrer(e->choixCatégorie());
    QVERIFY(e->information()->hasFocus());
    // The fetched column champ hides the method of the same name, hence this-> here and below.
    cliquerÀGauche(this->champ(e, 2));
    QVERIFY(this->champ(e, 2)->hasFocus());
    taper(this->champ(e, 2), tape);
    // Three stages are checked apart: the text as the key filter lets it through, the text
    // formatted by Enter, and the price as stored.
    QCOMPARE(this->champ(e, 2)->text(), champ);
    entrer(this->champ(e, 2));
    QCOMPARE(this->champ(e, 2)->text(), affiche);
    QCOMPARE(inventaire().champ(800, ChampPrixBien), LSet(stocke, 12));
  }

  // A date that is taken lets the focus move on; one that is refused keeps it. The message column
  // marks the refusal told in a box, for a day after today; the other refusals show only a
  // balloon.
  void dates_data() {
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("champ");
    QTest::addColumn<bool>("valide");
    QTest::addColumn<bool>("message");
    QTest::newRow("un chiffre") << "2008-2-3"
                                << "2008-02-03" << true << false;
    QTest::newRow("30 février") << "2008-02-30"
                                << "2008-02-30" << true << false;
    // The slash, the point and the letter are dropped as they are typed. The eight digits left
    // have no hyphens and are refused.
    QTest::newRow("seuls chiffres et tiret") << "2008/02.x03"
                                             << "20080203" << false << false;
    QTest::newRow("avant 1900") << "1899-01-01"
                                << "1899-01-01" << false << false;
    // One day after the day fixed by init().
    QTest::newRow("demain") << "2026-03-16"
                            << "2026-03-16" << false << true;
  }
  void dates() {
    QFETCH(QString, tape);
    QFETCH(QString, champ);
    QFETCH(bool, valide);
    QFETCH(bool, message);
    écrireInventaire(entête({"A|Salon|"}) + bien("Lampe", 'A'));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "Lampe");
    entrer(e->choixCatégorie());
    QTest::keyClick(e->information(), Qt::Key_Tab);
    QLineEdit *d = this->champ(e, 1);
    QVERIFY(d->hasFocus());
    taper(d, tape);
    if (message) Boites::répondre(vbOK);
    QTest::keyClick(d, Qt::Key_Tab);
    QCOMPARE(d->text(), champ);
    QCOMPARE(d->hasFocus(), !valide);
    // A refused date stays in the box, but the record keeps the one it had, "2020-01-02", the
    // default of bien().
    QCOMPARE(inventaire().champ(800, ChampDateBien), valide ? champ.toLatin1() : QByteArray("2020-01-02"));
    QCOMPARE(Boites::vues().size(), message ? 1 : 0);
    if (message)
      QCOMPARE(Boites::vues()[0].texte,
               QStringLiteral("Le moment de l'achat ne peut pas se situer après la date du jour."));
    if (!valide) QCOMPARE(e->bulleAffichée(), 41);
  }

  // The purchase date offers today at its ten-character limit: a new good's
  // and a good stored without a date. The date typed over it, whether the
  // box is reached by Tab or by a click, is the one the file keeps.
  void dateProposeeRemplacee_data() {
    QTest::addColumn<bool>("nouveau");
    QTest::addColumn<bool>("clic");
    QTest::newRow("bien nouveau, par tabulation") << true << false;
    QTest::newRow("bien nouveau, par clic") << true << true;
    QTest::newRow("bien sans date, par tabulation") << false << false;
    QTest::newRow("bien sans date, par clic") << false << true;
  }
  void dateProposeeRemplacee() {
    QFETCH(bool, nouveau);
    QFETCH(bool, clic);
    // For the new good the file has no record, so choosing "Lampe" makes one. Otherwise the record
    // exists with a blank date. Both must offer today's date.
    écrireInventaire(entête({"A|Salon|"}) + (nouveau ? QByteArray() : bien("Lampe", 'A', "", "")));
    EcranInventaire *e = ouvrir();
    QVERIFY(e);
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "Lampe");
    QVERIFY(e->choixCatégorie()->hasFocus());
    entrer(e->choixCatégorie());
    QVERIFY(ficheMontrée(e) && e->information()->hasFocus());
    QLineEdit *date = champ(e, 1);
    QCOMPARE(date->text(), QStringLiteral("2026-03-15"));
    // The ten characters offered already fill the box. Unless they are selected when the box is
    // entered, nothing typed could go in, so the test checks the limit before typing.
    QCOMPARE(date->maxLength(), 10);
    if (clic)
      cliquerÀDroite(date);
    else
      QTest::keyClick(e->information(), Qt::Key_Tab);
    QVERIFY(date->hasFocus());
    // frapper() and not taper(): selecting the text first would hide the very thing under test.
    frapper(date, "2025-11-20");
    QCOMPARE(date->text(), QStringLiteral("2025-11-20"));
    QTest::keyClick(date, Qt::Key_Tab);
    QVERIFY(champ(e, 2)->hasFocus());
    cliquerÀGauche(e->Commande1(0));  // "Fermer" saves
    ATTENDRE(!écranChargé(QStringLiteral("Inventaire")));
    // The first good's record starts after the 800-byte head; its date is
    // at offset 170, ten characters.
    const QByteArray fichier = texteDuConteneur(dossier->lire("Maison.INV"));
    QCOMPARE(fichier.mid(800, 40), LSet("Lampe", 40));
    QCOMPARE(fichier.mid(800 + 170, 10), QByteArray("2025-11-20"));
  }

  // The information keeps its line breaks inside, within 130 characters.
  void information() {
    écrireInventaire(entête({"A|Salon|"}) + bien("Lampe", 'A', "Ligne 1\r\nLigne 2"));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "Lampe");
    entrer(e->choixCatégorie());
    QCOMPARE(e->texteChamp(0), QStringLiteral("Ligne 1\nLigne 2"));
    QTest::keyClick(e->information(), Qt::Key_End, Qt::ControlModifier);
    entrer(e->information());
    entrer(e->information());
    frapper(e->information(), QString(200, QLatin1Char('x')));
    // A line break is one character in the box but two in the store, so each is counted twice.
    // Here the three breaks and 14 letters, digits and blanks take 20 bytes, which leaves room for
    // 110 of the 200 "x".
    QCOMPARE(e->texteChamp(0).size() + e->texteChamp(0).count(QLatin1Char('\n')), 130);
    QTest::keyClick(e->information(), Qt::Key_Tab);
    const QByteArray info = inventaire().champ(800, ChampInformationBien);
    QVERIFY(info.startsWith("Ligne 1\r\nLigne 2\r\n\r\nxxx"));
    QCOMPARE(info.size(), 130);
    QCOMPARE(info.count("\r\n"), 3);
    // Line breaks at the end do not stay.
    cliquerÀGauche(e->information());
    QTest::keyClick(e->information(), Qt::Key_A, Qt::ControlModifier);
    // Typed over the whole selected text, so "Neuf" and the two empty lines after it are all that
    // is left to record.
    frapper(e->information(), "Neuf");
    entrer(e->information());
    entrer(e->information());
    QTest::keyClick(e->information(), Qt::Key_Tab);
    QCOMPARE(inventaire().champ(800, ChampInformationBien), LSet("Neuf", 130));
  }

  // The category chooser proposes the category shown last, else the first of its list.
  void categorieProposee() {
    écrireInventaire(entête({"A|Salon|", "B|Cuisine|"}) + bien("Lampe", 'A'));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "Table");
    // The new good has no category, and none was shown before it: the first name of the list is
    // offered. "Cuisine" comes before "Salon" there, although the head holds "Salon" first.
    QCOMPARE(e->choixCatégorie()->currentText(), QStringLiteral("Cuisine"));
    cliquerÀGauche(e->choixBien());
    choisirBien(e, "Lampe");
    QCOMPARE(e->choixCatégorie()->currentText(), QStringLiteral("Salon"));
    cliquerÀGauche(e->choixBien());
    choisirBien(e, "Chaise");
    // "Lampe" was shown just before with "Salon", so that category is now offered in place of the
    // first one.
    QCOMPARE(e->choixCatégorie()->currentText(), QStringLiteral("Salon"));
    entrer(e->choixCatégorie());
    QCOMPARE(inventaire().codeCatégorie(e->PositionBien), 'A');
  }

  // The text a chooser offers as it takes the focus is selected: a name typed
  // at once replaces it. A category typed over the offered one is made on
  // "Oui" and the good filed under it; a good typed over the offered one is
  // a new good.
  void texteProposeRemplace_data() {
    QTest::addColumn<int>("choix");  // 1 category, 2 good
    QTest::newRow("catégorie") << 1;
    QTest::newRow("bien") << 2;
  }
  void texteProposeRemplace() {
    QFETCH(int, choix);
    écrireInventaire(entête({"A|Salon|"}) + bien("Lampe", 'A'));
    // Opened with a file, the good chooser starts empty. To see it offer a name, the screen is
    // opened without one and the file is then chosen by Enter.
    if (choix == 2) état().NomFichier.clear();
    EcranInventaire *e = ouvrir();
    QVERIFY(e);
    if (choix == 1) {
      ATTENDRE(e->choixBien()->hasFocus());
      choisirBien(e, "Table");
      QVERIFY(e->choixCatégorie()->hasFocus());
      QCOMPARE(e->choixCatégorie()->currentText(), QStringLiteral("Salon"));
      QCOMPARE(e->choixCatégorie()->lineEdit()->selectedText(), QStringLiteral("Salon"));
      // Sent to whatever widget has the focus, as real keys are, so the test also fails if the
      // focus is not on the chooser.
      frapper(QApplication::focusWidget(), QStringLiteral("Cuisine"));
      QCOMPARE(e->choixCatégorie()->currentText(), QStringLiteral("Cuisine"));
      Boites::répondre(vbYes);
      entrer(QApplication::focusWidget());
      QCOMPARE(Boites::vues().size(), 1);
      QVERIFY(Boites::vues()[0].texte.startsWith(QStringLiteral("La catégorie « Cuisine » n'existe pas.")));
      const Inventaire inv = inventaire();
      QCOMPARE(inv.champ(e->PositionBien, ChampNomBien), LSet("Table", 40));
      // Goes from the good's letter to the name in the head, which proves the link whatever letter
      // the new category was given. "Salon" must still be there under 'A', not renamed.
      QCOMPARE(inv.nomCatégorie(inv.codeCatégorie(e->PositionBien)), QByteArray("Cuisine"));
      QCOMPARE(inv.nomCatégorie('A'), QByteArray("Salon"));
    } else {
      QComboBox *fichiers = e->choix()->ListeModifiable1;
      QVERIFY(fichiers->hasFocus());
      entrer(fichiers);
      QVERIFY(e->choixBien()->hasFocus());
      QCOMPARE(e->choixBien()->currentText(), QStringLiteral("Lampe"));
      QCOMPARE(e->choixBien()->lineEdit()->selectedText(), QStringLiteral("Lampe"));
      frapper(QApplication::focusWidget(), QStringLiteral("Table"));
      QCOMPARE(e->choixBien()->currentText(), QStringLiteral("Table"));
      entrer(QApplication::focusWidget());
      // The offered good was not renamed: "Table" is a second record, 200 bytes after "Lampe".
      QCOMPARE(e->PositionBien, 1000);
      QCOMPARE(inventaire().nombreBiens(), 2);
      QCOMPARE(inventaire().champ(1000, ChampNomBien), LSet("Table", 40));
      QCOMPARE(inventaire().champ(800, ChampNomBien), LSet("Lampe", 40));
      // The category chooser then offers its first name, selected too.
      QVERIFY(e->choixCatégorie()->hasFocus());
      QCOMPARE(e->choixCatégorie()->lineEdit()->selectedText(), QStringLiteral("Salon"));
    }
  }

  // Limits of the choosers' texts.
  void longueurs() {
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    taper(e->choixBien(), QString(45, QLatin1Char('b')));
    // The limits are the widths of the stored fields: 40 bytes for a good's name, and 29 for a
    // category's, whose slot gives the other two to its letter and order.
    QCOMPARE(e->choixBien()->currentText().size(), 40);
    // The accented capitals are refused as they are typed, and only the "a" goes in.
    taper(e->choixBien(), QStringLiteral("ÀÇa"));
    QCOMPARE(e->choixBien()->currentText(), QStringLiteral("a"));
    entrer(e->choixBien());
    taper(e->choixCatégorie(), QString(35, QLatin1Char('c')));
    QCOMPARE(e->choixCatégorie()->currentText().size(), 29);
  }

  // Renames of a good and a category, with their refusals.
  void renommages() {
    écrireInventaire(entête({"A|Salon|", "B|Cuisine|"}) + bien("Lampe", 'A') + bien("Four", 'B'));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    taper(e->choixBien(), "Lampe");
    // The new name is trimmed and compared without regard to capitals, so it meets the existing
    // "Four". Two boxes follow, the one asking for the name and the refusal, hence the two
    // answers.
    Boites::répondreSaisie("  four ");
    Boites::répondre(vbOK);
    cliquerÀGauche(e->Commande1(11));
    QCOMPARE(Boites::vues().size(), 2);
    QCOMPARE(Boites::vues()[0].titre, QStringLiteral("Renommer un titre"));
    QCOMPARE(Boites::vues()[0].défaut, QStringLiteral("Lampe"));
    QCOMPARE(Boites::vues()[1].texte,
             QStringLiteral("Le bien «Lampe» ne peut pas être remplacé par «four» car ce dernier existe déjà."));
    QCOMPARE(inventaire().champ(800, ChampNomBien), LSet("Lampe", 40));
    Boites::vues().clear();
    // The good to rename is also found whatever its capitals; the store held "Lampe".
    taper(e->choixBien(), "lampe");
    Boites::répondreSaisie("Lampe halogène");
    cliquerÀGauche(e->Commande1(11));
    QCOMPARE(inventaire().champ(800, ChampNomBien), LSet(cp("Lampe halogène"), 40));
    QCOMPARE(e->choixBien()->currentText(), QStringLiteral("Lampe halogène"));
    QCOMPARE(magasinInventaire().InventaireModifié, true);
    // The list is built again at the next focus.
    cliquerÀGauche(e->choix()->ListeModifiable1);
    // Moving to the data-file chooser saved the inventory, so the new name is already in the file
    // before it is opened again.
    QCOMPARE(fichierInventaire().mid(800, 40), LSet(cp("Lampe halogène"), 40));
    taper(e->choix()->ListeModifiable1, "Maison");
    entrer(e->choix()->ListeModifiable1);
    ATTENDRE(e->choixBien()->hasFocus());
    QVERIFY(e->choixBien()->findText(QStringLiteral("Lampe halogène")) >= 0);
    QCOMPARE(e->choixBien()->findText(QStringLiteral("Lampe")), -1);

    // Categories: the case alone is refused; another name is taken.
    choisirBien(e, "Four");
    // The same button renames a good or a category, depending on the chooser in use. Choosing
    // "Four" has moved the focus to the category chooser, so the next click is about "Cuisine".
    QVERIFY(e->choixCatégorie()->hasFocus());
    Boites::vues().clear();
    Boites::répondreSaisie("CUISINE");
    Boites::répondre(vbOK);
    cliquerÀGauche(e->Commande1(11));
    QCOMPARE(Boites::vues()[0].titre, QStringLiteral("Renommer la catégorie ou le lieu"));
    QCOMPARE(Boites::vues()[1].texte, QStringLiteral("La catégorie «Cuisine» ne peut pas être remplacée par «CUISINE» "
                                                     "car cette dernière existe déjà."));
    cliquerÀGauche(e->choixCatégorie());
    Boites::répondreSaisie("Cuisine d'été");
    cliquerÀGauche(e->Commande1(11));
    QCOMPARE(inventaire().nomCatégorie('B'), cp("Cuisine d'été"));
    QCOMPARE(e->choixCatégorie()->currentText(), QStringLiteral("Cuisine d'été"));
    // Goods refer to their category by letter. The rename changes the name in the head and leaves
    // the good's record as it was.
    QCOMPARE(inventaire().codeCatégorie(1000), 'B');
  }

  // Deletions of a good and of a category with its goods.
  void suppressions() {
    // The goods start at 800, 1000, 1200 and 1400. "Table" has no category, so it must survive the
    // deletion of "Salon" below.
    écrireInventaire(entête({"A|Salon|", "B|Cuisine|"}) + bien("Lampe", 'A') + bien("Four", 'B') + bien("Vase", 'A') +
                     bien("Table"));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    QCOMPARE(e->Etiquette1(15)->text(), QStringLiteral("Nombre de biens : 4"));
    QVERIFY(choisirDansListe(e->choixBien(), QStringLiteral("Four")));  // chosen from the list
    Boites::répondre(vbNo);
    cliquerÀGauche(e->Commande1(12));
    QCOMPARE(Boites::vues()[0].texte, QStringLiteral("Désirez-vous supprimer le bien\r\n« Four » ?"));
    // The second button is the default, so Enter pressed without reading answers "Non".
    QCOMPARE(Boites::vues()[0].boutons & vbDefaultButton2, int(vbDefaultButton2));
    QCOMPARE(inventaire().nombreBiens(), 4);
    QVERIFY(choisirDansListe(e->choixBien(), QStringLiteral("Four")));
    Boites::répondre(vbYes);
    cliquerÀGauche(e->Commande1(12));
    // Deleting one good cuts its 200 bytes out, and the goods after it move up: "Vase" goes from
    // 1200 to 1000. A position kept from before the deletion would no longer be right.
    QCOMPARE(magasinInventaire().TexteInventaire.size(), 800 + 3 * 200);
    QCOMPARE(inventaire().ChercherBien("Vase"), 1000);  // moved up
    QCOMPARE(e->choixBien()->findText("Four"), -1);
    ATTENDRE(e->choixBien()->hasFocus());
    QCOMPARE(e->Etiquette1(15)->text(), QStringLiteral("Nombre de biens : 3"));

    // The category "Salon" goes with "Lampe" and "Vase".
    choisirBien(e, "Lampe");
    // With the focus on the category chooser, the delete button now acts on the category and no
    // longer on the good.
    QVERIFY(e->choixCatégorie()->hasFocus());
    QCOMPARE(e->choixCatégorie()->currentText(), QStringLiteral("Salon"));
    Boites::vues().clear();
    Boites::répondre(vbYes);
    cliquerÀGauche(e->Commande1(12));
    QCOMPARE(Boites::vues()[0].texte,
             QStringLiteral("La suppression d'une catégorie détruit toutes les informations sur les biens appartenant "
                            "à cette catégorie.\r\n\r\nDésirez-vous supprimer la catégorie \r\n« Salon » ?"));
    QCOMPARE(inventaire().NomsCatégories(), QList<QByteArray>{"Cuisine"});
    QCOMPARE(inventaire().nombreBiens(), 1);
    ATTENDRE(e->choixBien()->hasFocus());
    // -1 stands for no good on show; the one that was shown has gone with its category.
    QCOMPARE(e->PositionBien, -1);
    QVERIFY(!ficheMontrée(e));
    QCOMPARE(e->Etiquette1(16)->text(), QStringLiteral("Nombre de catégories : 1"));
    // Freed in place, then the good list built again at its focus cut out the first of them.
    QCOMPARE(e->choixBien()->count(), 1);
    // Three records were left: "Lampe", "Vase" and "Table". The first two were blanked and one of
    // them was then cut out, so 800 + 400 bytes remain, with the blank record at 800 and "Table"
    // after it.
    QCOMPARE(magasinInventaire().TexteInventaire.size(), 800 + 2 * 200);
    QCOMPARE(magasinInventaire().TexteInventaire.mid(800, 200), Space(200));
    QCOMPARE(e->Etiquette1(15)->text(), QStringLiteral("Nombre de biens : 1"));
  }

  // The 26th category is refused with its message.
  void vingtSixCategories() {
    QList<QByteArray> cases;
    // Letters 'A' to 'Y', which leaves 'Z' for goods without a category.
    for (int i = 0; i < 25; ++i) cases << QByteArray(1, char('A' + i)) + "|Lieu " + QByteArray::number(i) + "|";
    écrireInventaire(entête(cases) + bien("Lampe", 'A'));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "Lampe");
    taper(e->choixCatégorie(), "Garage");
    // Two boxes follow each other: the question whether to make the category, then the message
    // that the maximum is reached.
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    entrer(e->choixCatégorie());
    QCOMPARE(Boites::vues()[1].texte,
             QStringLiteral("Le fichier « Maison » contient 25 catégories différentes; c'est le maximum."));
    QCOMPARE(inventaire().nombreCatégories(), 25);
    QVERIFY(e->choixCatégorie()->hasFocus());
    // The refused category does not touch the good, which stays filed under its old one.
    QCOMPARE(inventaire().codeCatégorie(800), 'A');
  }

  // The 2501st good is refused; the data-file chooser takes the focus.
  void limiteBiens() {
    QByteArray t = entête({"A|Salon|"});
    // The list is filled up to the limit exactly, so the very next new name is the one refused.
    for (int i = 0; i < MaximumBiens; ++i) t += bien("Bien " + QByteArray::number(i), 'A');
    écrireInventaire(t);
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    QCOMPARE(e->NombreBiens, 2500);
    Boites::répondre(vbOK);
    choisirBien(e, "Encore un");
    QCOMPARE(Boites::vues()[0].texte, QStringLiteral("L'inventaire du fichier «Maison» contient 2500 biens; c'est le "
                                                     "maximum.\r\nCréer un nouveau fichier."));
    ATTENDRE(e->choix()->ListeModifiable1->hasFocus());
    QVERIFY(magasinInventaire().TexteInventaire.isEmpty());  // unloaded by the chooser's focus
    // The same length as the text written at the start: the refused good left no record in the
    // file.
    QCOMPARE(fichierInventaire().size(), t.size());
    QVERIFY(!e->choixBien()->isVisible());
  }

  // The core's save commits the good as Enter takes each field: a date
  // refused (not a date, or after today, whose message is told) keeps the
  // whole good on screen and writes nothing of it; its box has the focus.
  void verificationALaSauvegarde_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("ecrite");
    QTest::addColumn<bool>("message");
    QTest::newRow("invalide") << "20-3" << false << false;
    QTest::newRow("valide") << "2011-4-5" << true << false;
    QTest::newRow("après aujourd'hui") << "2027-01-01" << false << true;
  }
  void verificationALaSauvegarde() {
    QFETCH(QString, date);
    QFETCH(bool, ecrite);
    QFETCH(bool, message);
    écrireInventaire(entête({"A|Salon|"}) + bien("Lampe", 'A'));
    // The file as it stood before any edit, to be compared byte for byte when the date is refused.
    const QByteArray avant = fichierInventaire();
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "Lampe");
    entrer(e->choixCatégorie());
    frapper(e->information(), "Neuve");
    QTest::keyClick(e->information(), Qt::Key_Tab);
    taper(champ(e, 1), date);
    cliquerÀGauche(champ(e, 3));
    frapper(champ(e, 3), "P9");
    // Queued only now, after the click from the date to the reference: the message has to come
    // from the save's check and not from leaving the box.
    if (message) Boites::répondre(vbOK);
    // Refused, the save's caller goes no further.
    QCOMPARE(engagerÉcranOuvert(Engagement::Enregistrement), ecrite);
    if (ecrite) EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
    QCOMPARE(Boites::vues().size(), message ? 1 : 0);
    if (message) QCOMPARE(Boites::vues()[0].texte, QStringLiteral("Le moment de l'achat ne peut pas se situer après la date du jour."));
    const QByteArray f = fichierInventaire();
    if (!ecrite) {
      // Neither the bad date nor the information and reference, which are correct, have reached
      // the file: the good is written whole or not at all.
      QCOMPARE(f, avant);
      QVERIFY(ficheMontrée(e));
      ATTENDRE(champ(e, 1)->hasFocus());
      return;
    }
    QCOMPARE(f.mid(800 + 170, 10), QByteArray("2011-04-05"));
    QCOMPARE(f.mid(800 + 40, 5), QByteArray("Neuve"));
    QCOMPARE(f.mid(800 + 192, 7), LSet("P9", 7));
    QCOMPARE(magasinInventaire().InventaireModifié, false);
    QVERIFY(!ficheMontrée(e));
  }

  // The good handed over by the report is shown once; Enter and Tab wait for it.
  void bienTransmis_data() {
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<int>("focus");  // 0 information, 1 category chooser, 2 good chooser
    QTest::newRow("avec catégorie") << QByteArray("Lampe") << 0;
    QTest::newRow("sans catégorie") << QByteArray("Table") << 1;
    QTest::newRow("disparu") << QByteArray("Buffet") << 2;
  }
  void bienTransmis() {
    QFETCH(QByteArray, nom);
    QFETCH(int, focus);
    // "Lampe" has a category, "Table" has none, and "Buffet" is in no record: these are the three
    // cases of the table.
    écrireInventaire(entête({"A|Salon|"}) + bien("Lampe", 'A', "Info") + bien("Table"));
    LireInventaire();
    déchargerÉcran(QStringLiteral("Inventaire"));
    // ouvrir() is not used because it waits for the start, and the test needs the moment before
    // it. The name is handed over padded to 40, as the record holds it.
    auto *e = qobject_cast<EcranInventaire *>(chargerÉcran(QStringLiteral("Inventaire"), Ouverture::sur({}, {}, LSet(nom, 40))));
    QVERIFY(e);
    QCOMPARE(e->titreTransmis(), LSet(nom, 40));
    // Before the one-shot start, Enter and Tab do nothing.
    QVERIFY(!e->démarré());
    QTest::keyClick(e->choix()->ListeModifiable1, Qt::Key_Return);
    QTest::keyClick(e->choix()->ListeModifiable1, Qt::Key_Tab);
    QVERIFY(Boites::vues().isEmpty());
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    e->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e, attente::Borne));
    ATTENDRE(e->démarré());
    // The name is emptied once used, so the good is not brought up a second time.
    QVERIFY(e->titreTransmis().isEmpty());
    QCOMPARE(e->choixBien()->currentText(), focus == 2 ? QString() : QString::fromLatin1(nom));
    // The casts give the three branches one common pointer type, which the conditional operator
    // needs.
    QWidget *attendu = focus == 0   ? static_cast<QWidget *>(e->information())
                       : focus == 1 ? static_cast<QWidget *>(e->choixCatégorie())
                                    : static_cast<QWidget *>(e->choixBien());
    ATTENDRE(attendu->hasFocus());
    QCOMPARE(ficheMontrée(e), focus == 0);
    if (focus == 0) {
      QCOMPARE(e->texteChamp(0), QStringLiteral("Info"));
      QCOMPARE(e->choixCatégorie()->currentText(), QStringLiteral("Salon"));
    }
    if (focus == 1) {
      // "Table" had no category, so "Salon" is offered; Enter alone files the good, the second
      // record at 1000, and opens its fields.
      entrer(e->choixCatégorie());
      QCOMPARE(inventaire().codeCatégorie(1000), 'A');
      QVERIFY(e->information()->hasFocus());
    }
  }

  // The command bar's reports: the inventory stays loaded for its report;
  // the portfolio section is loaded for the asset report.
  void bilans() {
    écrireInventaire(entête({"A|Salon|"}) + bien("Lampe", 'A'));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "Lampe");
    entrer(e->choixCatégorie());
    cliquerÀGauche(champ(e, 3));
    // The reference is typed and not confirmed. Leaving for the report must still record it, which
    // is checked in the file below.
    frapper(champ(e, 3), "Z1");
    cliquerÀGauche(e->Commande1(1));
    ATTENDRE(écranChargé(QStringLiteral("bilaninv")));
    QVERIFY(!écranChargé(QStringLiteral("Inventaire")));
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("bilaninv"));
    QCOMPARE(état().SectionChargée, 2);
    QCOMPARE(fichierInventaire().mid(800 + 192, 2), QByteArray("Z1"));
    QVERIFY(!magasinInventaire().TexteInventaire.isEmpty());

    // The screen was unloaded by the report, so the old pointer is replaced before it is used
    // again.
    e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    cliquerÀGauche(e->Commande1(2));
    ATTENDRE(écranChargé(QStringLiteral("rapport1")));
    // The portfolio section takes the place of the inventory, whose text is emptied, while the
    // data file stays the same.
    QCOMPARE(état().SectionChargée, 1);
    QVERIFY(magasinInventaire().TexteInventaire.isEmpty());
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
  }

  // The data-file chooser's focus saves and unloads the inventory; a data
  // file is renamed (its six files) and deleted from this screen.
  void fichiers() {
    // Files that do not exist yet are filled with a placeholder so that all six are there for the
    // rename to move. The real inventory is written after this loop.
    for (const char *x : six)
      if (!QFileInfo::exists(chemin(QStringLiteral("Maison") + x)))
        QVERIFY(dossier->écrire(QStringLiteral("Maison") + x, "x"));
    écrireInventaire(entête({"A|Salon|"}) + bien("Lampe", 'A'));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "Lampe");
    entrer(e->choixCatégorie());
    frapper(e->information(), "Vue");
    cliquerÀGauche(e->choix()->ListeModifiable1);
    QVERIFY(magasinInventaire().TexteInventaire.isEmpty());
    // Offset 840 is the information of the first good, 40 bytes into its record. It was typed
    // without leaving the box by Tab, and the click on the chooser saved it.
    QCOMPARE(fichierInventaire().mid(840, 3), QByteArray("Vue"));
    QVERIFY(!e->choixBien()->isVisible());
    QVERIFY(!e->Etiquette1(15)->isVisible());
    capturer(e, "inventaire_fichiers.png");
    QVERIFY(e->choix()->bouton(12)->isVisible());
    QVERIFY(e->choix()->bouton(12)->y() > e->choix()->bouton(10)->y());  // stacked

    taper(e->choix()->ListeModifiable1, "Maison");
    // Answers the box that asks for the new name; the loop below then expects every file under
    // "Villa" and none under "Maison".
    Boites::répondreSaisie("Villa");
    cliquerÀGauche(e->choix()->bouton(12));
    for (const char *x : six) {
      QVERIFY(QFileInfo::exists(chemin(QStringLiteral("Villa") + x)));
      QVERIFY(!QFileInfo::exists(chemin(QStringLiteral("Maison") + x)));
    }
    QVERIFY(magasinInventaire().TexteInventaire.isEmpty());
    ATTENDRE(e->choix()->ListeModifiable1->hasFocus());
    QCOMPARE(e->choix()->noms(), QStringList{"Villa"});

    taper(e->choix()->ListeModifiable1, "Villa");
    Boites::répondre(vbYes);
    cliquerÀGauche(e->choix()->bouton(9));
    for (const char *x : six) QVERIFY(!QFileInfo::exists(chemin(QStringLiteral("Villa") + x)));
    // The current name is emptied with the deletion, so no later save can be made under a data
    // file that is gone.
    QVERIFY(état().NomFichier.isEmpty());
    QVERIFY(magasinInventaire().TexteInventaire.isEmpty());
  }

  // A click on a field while the category chooser is empty goes to the chooser.
  void clicSansCategorie() {
    écrireInventaire(entête({"A|Salon|"}) + bien("Lampe", 'A'));
    EcranInventaire *e = ouvrir();
    ATTENDRE(e->choixBien()->hasFocus());
    choisirBien(e, "Lampe");
    entrer(e->choixCatégorie());
    QVERIFY(e->information()->hasFocus());
    // The good still has its category in the record; only the chooser's text is emptied. That
    // alone sends the click on the price back to the chooser.
    taper(e->choixCatégorie(), "");
    cliquerÀGauche(champ(e, 2));
    QVERIFY(e->choixCatégorie()->hasFocus());
  }

  // Grabs of each chooser active and of a good shown, at two scale factors.
  void captures_data() {
    QTest::addColumn<double>("facteur");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.6") << 1.6;
  }
  void captures() {
    QFETCH(double, facteur);
    // Set before the screen is opened, so that it is built at this scale.
    Formes::définirFacteurÉcran(facteur);
    écrireInventaire(entête({"A|Salon|", "B|Cuisine|"}) + bien("Lampe", 'A', cp("Garantie 2 ans\r\nSérie 123")) +
                     bien("Four", 'B'));
    EcranInventaire *e = ouvrir();
    QVERIFY(e);
    ATTENDRE(e->choixBien()->hasFocus());
    // The factor goes into the file names, "1" or "1.6", so the second row does not overwrite the
    // images of the first.
    const QString s = QString::number(facteur);
    QVERIFY(capturer(e, "inventaire_biens_" + s + ".png"));
    choisirBien(e, "Lampe");
    QVERIFY(capturer(e, "inventaire_categories_" + s + ".png"));
    entrer(e->choixCatégorie());
    QVERIFY(capturer(e, "inventaire_fiche_" + s + ".png"));
    cliquerÀGauche(e->choix()->ListeModifiable1);
    QVERIFY(capturer(e, "inventaire_fichiers_" + s + ".png"));
    // The right edge of button 8 must stay inside the window at both scales.
    QVERIFY(e->choix()->bouton(8)->geometry().right() < e->width());
  }
};

// Makes the application object that widgets need and runs the slots. The moc file comes after it
// because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestEcranInventaire)
#include "tst_inventaire.moc"
