/*
 * Plays a user's clicks, keys, pastes and mouse moves on the Feuille1 window, then checks what it
 * shows, the message boxes it raised and the portfolio and symbol stores behind it. Before a test,
 * init empties those shared stores and writes the data file "Maison" with two accounts and
 * thirteen records. A test then sets the open file's name and fills the hand-over, and charger
 * loads the screen with them: the more of account, type and title is given, the further along its
 * steps the screen opens. Answers to message boxes are queued before the action that raises them,
 * and cleanup requires that none is left over.
 */
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QtTest>

#include "core/calcul.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/miseenpage.h"
#include "core/gfichier.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/dispositionachat.h"
#include "portfolio/screens/feuille1.h"
#include "quotes/symboles.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"
#include "portfolio/fichierportefeuille.h"

// The hand-over the next load of the screen gets, as its opener gives it.
Ouverture remise;

namespace {

// Text bound for the stores is converted to their byte encoding first, so that LSet pads by stored
// bytes and not by those of the UTF-8 source.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// Code of "Banque", the first account of "Maison"; the next accounts take 162, 163 and so on. It
// is a char because a plain 161 would not compare equal to a stored byte where char is signed.
const char Compte1 = char(161);

// Builds a record from its key: one byte for the account, one for the type and 30 for the title,
// 32 in all. CodeType turns a type number, even one of two digits such as 24, into its single
// byte.
QByteArray fiche(char compte, int type, const QByteArray &titre) {
  return NouvelleFiche(FaireClé(compte, CodeType(type), titre));
}

// The 13 types, one record each, in the account "Banque".
QList<QByteArray> unParType() {
  // The place in this list becomes the slot of the record in the portfolio. Type 4 comes fourth
  // and so lies in slot 3, and the first free slot is 13; several tests below count on both
  // numbers.
  QList<QByteArray> l;
  for (int t : {0, 1, 2, 4, 5, 6, 10, 11, 14, 17, 21, 23, 24}) l << fiche(Compte1, t, "Titre " + QByteArray::number(t));
  return l;
}

// The click goes to the line edit inside the box, the part that takes the text and the focus.
void cliquerBoîte(ComboTrie *b) { cliquer(b->lineEdit()); }

void entrée(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

// Empties a box that has the focus as the user does: all selected, deleted.
void vider(ComboTrie *b) {
  // The focus is required first: keys sent by the test would reach a box without focus too, and
  // hide that the user could not have typed there.
  QVERIFY2(b->isVisible() && b->hasFocus(), qPrintable(b->objectName()));
  QTest::keyClick(b->lineEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(b->lineEdit(), Qt::Key_Delete);
  QCOMPARE(b->currentText(), QString());
}

// Describes the fields shown as "index:longest text", for example "1:60" for Texte1(1) with room
// for 60 characters. One comparison of lists then tells which fields are shown and how much they
// take.
QStringList visibles(const Tableau<QLineEdit> &t) {
  QStringList l;
  for (auto it = t.begin(); it != t.end(); ++it)
    if (it.value()->isVisible()) l << QString::number(it.key()) + ":" + QString::number(it.value()->maxLength());
  return l;
}

// Describes the captions shown as "index=text". Those whose left edge is at or before 2400 design
// units are left out, so that the lists of the tests hold the captions of the investment's own
// part of the window.
QStringList légendesVisibles(const Tableau<QLabel> &t) {
  QStringList l;
  for (auto it = t.begin(); it != t.end(); ++it)
    if (it.value()->isVisible() && it.value()->x() > Formes::px(2400))
      l << QString::number(it.key()) + "=" + it.value()->text();
  return l;
}

}  // namespace

// The slots work on stores and settings shared by the whole program, so a test may rely on what
// init sets again but not on what an earlier test left.
class TestFeuille1 : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  QString chemin(const QString &nom) const { return dossier->chemin(nom); }

  // A data file written to disk with these accounts and records.
  void écrireFichier(const QByteArray &nom, const QByteArray &comptes, const QList<QByteArray> &fiches) {
    // Fills the shared portfolio, has the program's own code save it, then empties it. The place
    // of a record in the list is its slot. The data folder must be set before the call, since the
    // file's name alone is given here.
    auto &é = état();
    é.NomFichier = nom;
    CréerFichier();
    Portefeuille &p = portefeuille();
    p.ListeComptes = comptes;
    for (int i = 0; i < fiches.size(); ++i) p.Placements[i] = fiches[i];
    é.NbTitres = static_cast<int>(fiches.size());
    // The accounts and records are put in by hand, so the store is marked as changed before the
    // save.
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    // Memory is emptied and the file's name cleared, so that a screen loaded next must get its
    // accounts and records from the disk.
    ViderPortefeuille(p);
    é.NomFichier.clear();
    é.NbTitres = 0;
  }

  // Loads the screen and returns it once its window is active, or null when the load or the
  // activation fails; the tests check the result before they use it. Without an active window
  // hasFocus would be false for all its fields.
  Feuille1 *charger() {
    // The exchange hands the values over and leaves an empty hand-over behind, so a second load in
    // the same test starts from nothing unless the test fills it again.
    Feuille1 *f = qobject_cast<Feuille1 *>(rechargerÉcran(QStringLiteral("Feuille1"), std::exchange(remise, {})));
    if (!f) return nullptr;
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f, attente::Borne)) return nullptr;
    QCoreApplication::processEvents();
    return f;
  }

  // Saves a picture of the window, and does so when FOYALIS_CAPTURES names a folder. The checks do
  // not depend on it.
  void capturer(QWidget *w, const QString &nom) {
    const QString dossierCaptures = qEnvironmentVariable("FOYALIS_CAPTURES");
    if (dossierCaptures.isEmpty()) return;
    QCoreApplication::processEvents();
    w->grab().save(dossierCaptures + "/feuille1_" + nom + ".png");
  }

 private slots:
  void initTestCase() {
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAchat();
  }

  // The order counts: the stores are reset, then a new folder is made and named as both software
  // and data folder, and "Maison" is written last because the save needs that folder.
  void init() {
    réinitialiserPourTests();
    Formes::définirFacteurÉcran(1.0);
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    // Zero leaves the help balloons on; aideDesChamps shows the value -1 that hides them.
    paramètres().AideCachéeAchat = 0;
    auto &é = état();
    é.DateConfirmée = false;
    aucunÉcranOuvert();
    é.NomFichier.clear();
    remise = {};
    // -1 means that no investment is open; slots count from 0, so 0 would name the first record.
    portefeuille().PlacementCourant = -1;
    magasinSymboles().TexteSymboles.clear();
    magasinSymboles().SymbolesModifiés = false;
    ViderPortefeuille(portefeuille());
    // An account takes 31 bytes, its code and a name padded to 30. The list is therefore 62 bytes
    // long, with "Banque" under 161 and "Épargne" under 162; all thirteen records belong to
    // "Banque".
    écrireFichier("Maison", Chr(161) + LSet("Banque", 30) + Chr(162) + LSet(cp("Épargne"), 30), unParType());
  }

  void cleanup() {
    // The screen is unloaded before the boxes are checked, so that an answer used while it closes
    // still counts.
    déchargerÉcran(QStringLiteral("Feuille1"));
    QCoreApplication::processEvents();
    // A queued answer that nobody used means that an expected question was not asked.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  // ---- Loading ----------------------------------------------------------------

  void chargementSansFichier() {
    Feuille1 *f = charger();
    QVERIFY(f);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("Feuille1"));
    QCOMPARE(f->Label3->text(), depuisUtf8(" Acheter ou modifier des placements"));
    QVERIFY(f->ListeModifiable1(0)->hasFocus());
    QVERIFY(f->ListeModifiable1(1)->isHidden());
    QVERIFY(f->Liste1->isHidden());
    QCOMPARE(f->Liste1->count(), 13);
    // Rows follow the order of the types in unParType: row 3, the fourth, is type 4.
    QCOMPARE(f->Liste1->item(3)->text(), depuisUtf8("Certificats à taux fixe"));
    capturer(f, "0_fichier");
    // The first data file is proposed; Enter on an emptied box: its balloon, no message.
    QCOMPARE(f->ListeModifiable1(0)->currentText(), depuisUtf8("Maison"));
    // The box comes filled with "Maison", and Enter would open that file; it must be emptied to
    // see what the screen does without a name.
    vider(f->ListeModifiable1(0));
    entrée(f->ListeModifiable1(0));
    QCOMPARE(f->BulleÀAfficher, 0);
    QVERIFY(f->Image1->isVisible());
    QVERIFY(f->Etiquette2->text().startsWith(depuisUtf8("Pour créer un fichier,\nécrire son nom")));
    QVERIFY(f->Etiquette2->text().endsWith(depuisUtf8("celui du propriétaire des placements.")));
    QVERIFY(Boites::vues().isEmpty());
  }

  void chargementAvecFichier() {
    // With a file already open the file step is passed: its name is shown and the account box is
    // ready with the two stored accounts, but the list of types waits for an account.
    état().NomFichier = "Maison";
    Feuille1 *f = charger();
    QVERIFY(f);
    QCOMPARE(f->ListeModifiable1(0)->currentText(), depuisUtf8("Maison"));
    QVERIFY(f->ListeModifiable1(1)->isVisible());
    QVERIFY(f->ListeModifiable1(1)->hasFocus());
    QCOMPARE(f->ListeModifiable1(1)->éléments(), (QStringList{"Banque", depuisUtf8("Épargne")}));
    QVERIFY(f->Liste1->isHidden());
  }

  void remiseDeValeurs_data() {
    QTest::addColumn<QByteArray>("compte");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("titre");
    QTest::addColumn<QString>("focus");  // "compte", "types", "titre", "champ"
    QTest::addColumn<int>("placement");
    // Account 170 is not in "Maison", which knows 161 and 162, so the user stays at the account.
    QTest::newRow("compte inconnu") << Chr(170) << QByteArray() << QByteArray() << "compte" << -1;
    QTest::newRow("compte seul") << Chr(161) << QByteArray() << QByteArray() << "types" << -1;
    // No type has the code "3", so the load stops at the list of types, as if the type had not
    // been given.
    QTest::newRow("compte et type inconnu") << Chr(161) << QByteArray("3") << QByteArray() << "types" << -1;
    QTest::newRow("compte et type") << Chr(161) << QByteArray("4") << QByteArray() << "titre" << -1;
    // "TITRE 4" finds "Titre 4": titles are compared without regard to case. The record lies in
    // slot 3, as the fourth one that unParType writes.
    QTest::newRow("les trois, titre connu") << Chr(161) << QByteArray("4") << LSet("TITRE 4", 30) << "champ" << 3;
  }
  void remiseDeValeurs() {
    QFETCH(QByteArray, compte);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, titre);
    QFETCH(QString, focus);
    QFETCH(int, placement);
    auto &é = état();
    é.NomFichier = "Maison";
    remise.compte = compte;
    remise.type = type;
    remise.titre = titre;
    Feuille1 *f = charger();
    QVERIFY(f);
    // The focus tells how far the load went: the account box, the list of types, the title box, or
    // the first field of an investment that is open.
    QWidget *attendu = focus == "compte"  ? static_cast<QWidget *>(f->ListeModifiable1(1))
                       : focus == "types" ? static_cast<QWidget *>(f->Liste1)
                       : focus == "titre" ? static_cast<QWidget *>(f->ListeModifiable1(2))
                                          : static_cast<QWidget *>(f->Texte1(1));
    QVERIFY(attendu->hasFocus());
    QCOMPARE(portefeuille().PlacementCourant, placement);
    if (focus != "compte") QCOMPARE(f->ListeModifiable1(1)->currentText(), depuisUtf8("Banque"));
    if (focus == "titre" || focus == "champ")
      QCOMPARE(f->Label3->text(), depuisUtf8(" Acheter ou modifier des CERTIFICATS À TAUX FIXE"));
    // Whatever part of the hand-over is unknown in these rows, the load stops at its step without
    // a message.
    QVERIFY(Boites::vues().isEmpty());
  }

  void remiseDeValeursTitreInconnu() {
    auto &é = état();
    é.NomFichier = "Maison";
    remise.compte = Chr(161);
    remise.type = "4";
    remise.titre = LSet("Nouveau", 30);
    // The question comes during the load itself, so its answer has to be queued before charger.
    Boites::répondre(vbYes);
    Feuille1 *f = charger();
    QVERIFY(f);
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte,
             depuisUtf8("Le placement « Nouveau » n'existe pas.\r\nDésirez-vous ouvrir ce nouveau placement?"));
    // The mask keeps the icon's bits alone, so the check does not depend on which buttons the box
    // offers.
    QCOMPARE(Boites::vues()[0].boutons & vbExclamation, int(vbExclamation));
    const int i = portefeuille().PlacementCourant;
    // Slots 0 to 12 hold the records of "Maison", which makes 13 the first free one.
    QCOMPARE(i, 13);
    QCOMPARE(portefeuille().Placements[i].size(), 300);
    // The new record begins with its key: the account byte, the type '4' and "Nouveau" padded to
    // 30.
    QCOMPARE(Left(portefeuille().Placements[i], 32), FaireClé(Compte1, '4', "Nouveau"));
    // The information field first; the settlement date shows today.
    QVERIFY(f->Texte1(1)->hasFocus());
    QCOMPARE(f->Texte1(2)->text(), QString::fromLatin1(DateDuJour()));
  }

  // ---- The steps ------------------------------------------------------------------

  void nouveauFichier() {
    Feuille1 *f = charger();
    QVERIFY(f);
    QCOMPARE(f->ListeModifiable1(0)->éléments(), QStringList{"Maison"});
    // "Maison" is proposed in the box; with all of it selected, the first letter typed replaces
    // it.
    f->ListeModifiable1(0)->lineEdit()->selectAll();
    frapper(f->ListeModifiable1(0), depuisUtf8("Chalet"));
    // Answering no must leave everything as it was: no open file, nothing on the disk and no
    // account box.
    Boites::répondre(vbNo);
    entrée(f->ListeModifiable1(0));
    QCOMPARE(Boites::vues().last().texte,
             depuisUtf8("Le fichier « Chalet » n'existe pas.\r\nDésirez-vous créer un fichier au nom de « Chalet ».?"));
    QVERIFY(état().NomFichier.isEmpty());
    QVERIFY(!QFileInfo::exists(chemin("Chalet.ACH")));
    QVERIFY(f->ListeModifiable1(1)->isHidden());

    // The refused name is still in the box, so Enter alone asks the same question again.
    Boites::répondre(vbYes);
    entrée(f->ListeModifiable1(0));
    QVERIFY(QFileInfo::exists(chemin("Chalet.ACH")));
    QCOMPARE(état().NomFichier, QByteArray("Chalet"));
    QVERIFY(f->ListeModifiable1(0)->éléments().contains("Chalet"));
    QVERIFY(f->ListeModifiable1(1)->hasFocus());
    // A file just created has no account, whereas "Maison" would list two here.
    QCOMPARE(f->ListeModifiable1(1)->count(), 0);
    // An empty account list shows the box's balloon.
    QCOMPARE(f->BulleÀAfficher, 1);
    capturer(f, "1_compte");
  }

  void fichierListeSansEgardALaCasse() {
    // Name and extension both change case. The file must still be listed, under its name as it is
    // on the disk, and open without the question about a new file.
    QVERIFY(QFile::rename(chemin("Maison.ACH"), chemin("maison.ach")));
    Feuille1 *f = charger();
    QVERIFY(f);
    QCOMPARE(f->ListeModifiable1(0)->éléments(), QStringList{"maison"});
    entrée(f->ListeModifiable1(0));
    QVERIFY(Boites::vues().isEmpty());
    QCOMPARE(état().NomFichier, QByteArray("maison"));
    // The two accounts show that the renamed file was read; a new file would have none.
    QCOMPARE(f->ListeModifiable1(1)->count(), 2);
  }

  // A pasted name passes the key filter; a name that gets past it (a file
  // on disk whose name holds a refused character, chosen in the list) is
  // checked whole before it becomes a path.
  void nomDeFichierRefuse() {
    QVERIFY(dossier->écrire(QStringLiteral("a,b.ACH"), QByteArray()));
    Feuille1 *f = charger();
    QVERIFY(f);
    ComboTrie *b = f->ListeModifiable1(0);
    QCOMPARE(b->éléments(), (QStringList{depuisUtf8("a,b"), depuisUtf8("Maison")}));
    b->lineEdit()->selectAll();
    QApplication::clipboard()->setText(depuisUtf8("../../etc"));
    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    // The dots and slashes are dropped one by one and the letters stay, so "../../etc" becomes
    // "etc" and not an empty box.
    QCOMPARE(b->currentText(), depuisUtf8("etc"));
    // Taken from the list, the name is not typed, so the comma reaches the box in spite of the key
    // filter.
    QVERIFY(choisirDansListe(b, depuisUtf8("a,b")));
    QCOMPARE(b->currentText(), depuisUtf8("a,b"));
    Boites::répondre(vbOK);
    entrée(b->lineEdit());
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, MessageNomRefusé(depuisUtf8("a,b")));
    // The refusal comes before the file is opened, so no name is kept as the open file's.
    QVERIFY(état().NomFichier.isEmpty());
    ATTENDRE(b->hasFocus());
  }

  // The password is asked after the file is read and before the booking
  // writes the revenue file; refused, nothing is written and no file opens.
  void motDePasseAvantInscription_data() {
    QTest::addColumn<bool>("accepté");
    QTest::newRow("refusé") << false;
    QTest::newRow("accepté") << true;
  }
  void motDePasseAvantInscription() {
    QFETCH(bool, accepté);
    QByteArray c = NouvelleFiche(FaireClé(Compte1, '4', "Certificat"));
    // Writes a value left-aligned in its field, padded with spaces to the field's width. Positions
    // count from 1, so the last field, at 294 over 7 bytes, ends at 300, the last byte of the
    // record.
    const auto poser = [&c](int position, int largeur, const QByteArray &v) {
      MidSet(c, position, largeur, LSet(v, largeur));
    };
    poser(113, 16, "10000");
    poser(129, 16, "10000");
    poser(161, 8, "20240131");
    poser(169, 8, "20260131");
    poser(186, 7, "3.6");
    poser(193, 2, "1");
    poser(294, 7, QByteArray::number(NuméroJour(2024, 2, 28)));
    écrireFichier("Banque", Chr(161) + LSet("Banque", 30), {c});
    QVERIFY(!QFileInfo::exists(chemin("Banque.VEN")));
    // The fixed day lies between the day written at 294, 28 February 2024, and the date of 2026 in
    // the record, so that opening the file has revenue to book. Without it the result would depend
    // on the day the test runs.
    fixerAujourdhui(QDate(2024, 6, 1));
    état().DateConfirmée = true;
    bool demandé = false, revenusÉcrits = true;
    // Stands for the password question. It notes whether the revenue file exists at the moment it
    // is called, and plays a refusal by clearing the name of the open file.
    InstallerContrôleMotPasse([&] {
      demandé = true;
      revenusÉcrits = QFileInfo::exists(chemin("Banque.VEN"));
      if (!accepté) état().NomFichier.clear();
    });
    Feuille1 *f = charger();
    QVERIFY(f);
    QVERIFY(choisirDansListe(f->ListeModifiable1(0), depuisUtf8("Banque")));
    entrée(f->ListeModifiable1(0)->lineEdit());
    // The control holds references to local variables and the fixed day is shared, so both are
    // taken away before the checks that follow: a failed one leaves the function at once.
    InstallerContrôleMotPasse({});
    fixerAujourdhui(QDate());
    QVERIFY(demandé);
    QVERIFY(!revenusÉcrits);
    // The revenue file is there after the opening when the password was accepted, and absent after
    // a refusal. Together with the check above, this places the booking after the question.
    QCOMPARE(QFileInfo::exists(chemin("Banque.VEN")), accepté);
    QCOMPARE(f->ListeModifiable1(1)->isVisible(), accepté);
    QCOMPARE(état().NomFichier.isEmpty(), !accepté);
  }

  void comptes() {
    état().NomFichier = "Maison";
    Feuille1 *f = charger();
    QVERIFY(f);
    ComboTrie *b = f->ListeModifiable1(1);
    // Another case selects the stored account.
    vider(b);
    // Both the accented first letter and the others have the opposite case of "Épargne", so the
    // match must ignore case for accents too.
    frapper(b, depuisUtf8("éPARGNE"));
    QTest::keyClick(b, Qt::Key_Tab);  // Tab takes the step as Enter does
    QVERIFY(Boites::vues().isEmpty());
    QCOMPARE(f->CompteCourant, char(162));
    QVERIFY(f->Liste1->hasFocus());

    // A new name: the question, then the first free code, stored as typed.
    cliquerBoîte(b);
    vider(b);
    frapper(b, depuisUtf8("courtier"));
    // The question is asked twice, with no first: the name stays in the box and the list must not
    // have grown, still 2 x 31 = 62 bytes.
    Boites::répondre(vbNo);
    entrée(b);
    QCOMPARE(Boites::vues().last().texte,
             depuisUtf8("Le compte « courtier » n'existe pas.\r\nDésirez-vous ouvrir ce nouveau compte?"));
    QCOMPARE(portefeuille().ListeComptes.size(), 62);
    Boites::répondre(vbYes);
    entrée(b);
    // 161 and 162 are taken, so the new account gets 163.
    QCOMPARE(f->CompteCourant, char(163));
    // The third account starts at byte 63 with its code; its name fills bytes 64 to 93 as typed,
    // without a capital.
    QCOMPARE(Mid(portefeuille().ListeComptes, 64, 30), LSet("courtier", 30));
    QCOMPARE(magasinPortefeuille().PortefeuilleModifié, true);
  }

  void vingtCinqComptes() {
    QByteArray l;
    // Twenty-four accounts with the codes 161 to 184, one short of the limit, so that the test
    // sees the last one accepted and the next one refused.
    for (int i = 0; i < 24; ++i) l += Chr(161 + i) + LSet("C" + QByteArray::number(i), 30);
    écrireFichier("Plein", l, {});
    état().NomFichier = "Plein";
    Feuille1 *f = charger();
    QVERIFY(f);
    ComboTrie *b = f->ListeModifiable1(1);
    vider(b);
    frapper(b, depuisUtf8("Vingt-cinq"));
    Boites::répondre(vbYes);
    entrée(b);
    // The twenty-fifth account gets the next code, 161 + 24 = 185.
    QCOMPARE(f->CompteCourant, char(185));
    cliquerBoîte(b);
    vider(b);
    frapper(b, depuisUtf8("Vingt-six"));
    // Two answers for one Enter: yes to opening the account, then OK to the message that the file
    // is full.
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    entrée(b);
    QCOMPARE(Boites::vues().last().texte,
             depuisUtf8("Le fichier « Plein » contient 25 comptes différents; c'est le maximum.\r\nCréer un nouveau fichier."));
    // The refused name has added nothing: 25 accounts of 31 bytes, 775 in all.
    QCOMPARE(portefeuille().ListeComptes.size(), 25 * 31);
    QVERIFY(b->hasFocus());
  }

  void aucunTypeChoisi() {
    état().NomFichier = "Maison";
    remise.compte = Chr(161);
    Feuille1 *f = charger();
    QVERIFY(f);
    QVERIFY(f->Commande1(27)->isVisible());
    QCOMPARE(f->Liste1->currentRow(), 0);
    // Clearing the selection leaves the current row at 0. The message therefore shows that
    // "Choisir" goes by the selected type and not by the current row.
    f->Liste1->clearSelection();
    Boites::répondre(vbOK);
    cliquer(f->Commande1(27));
    QCOMPARE(Boites::vues().last().texte,
             depuisUtf8("Cliquer sur l'un des types de placements ci-dessus.\r\nPuis appuyer sur le bouton « Choisir »."));
    cliquer(f->Commande1(28));
    // This balloon has a named code of its own, outside the numbers used for the boxes, columns,
    // buttons and fields.
    QCOMPARE(f->BulleÀAfficher, int(BulleTypes));
    capturer(f, "2_types");
  }

  void doubleClicListeDefilee() {
    état().NomFichier = "Maison";
    remise.compte = Chr(161);
    Feuille1 *f = charger();
    QVERIFY(f);
    QVERIFY(f->Liste1->hasFocus());
    // "Aide" gives the focus to "Choisir"; the list is scrolled while it has none.
    cliquer(f->Commande1(28));
    QVERIFY(!f->Liste1->hasFocus());
    // The list is cut to about five rows so that it can scroll; at full height all the types might
    // fit and the row under the mouse would prove nothing.
    f->Liste1->setFixedHeight(f->Liste1->visualItemRect(f->Liste1->item(0)).height() * 5);
    f->Liste1->scrollToItem(f->Liste1->item(5), QAbstractItemView::PositionAtTop);
    // Row 5 is now the first one shown, which puts row 7 third. Taking the place on screen for the
    // row number would give row 2, another type.
    QCOMPARE(f->Liste1->indexAt(QPoint(1, 1)).row(), 5);
    // The third row shown is "Obligations à coupons" (row 7).
    const QRect r = f->Liste1->visualItemRect(f->Liste1->item(7));
    // The rectangle was taken after the scroll and is in viewport coordinates, so the double click
    // lands on the row where it is now seen.
    QTest::mouseDClick(f->Liste1->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(f->TypeCourant, CodeType(TypeCoupons));
    QVERIFY(f->ListeModifiable1(2)->hasFocus());
  }

  // Scrolled by the user while it has the focus: the row under the mouse.
  void doubleClicApresDefilement() {
    état().NomFichier = "Maison";
    remise.compte = Chr(161);
    Feuille1 *f = charger();
    QVERIFY(f);
    QVERIFY(f->Liste1->hasFocus());
    // Same layout as in the test above, five rows high and scrolled to row 5, but the focus stays
    // on the list this time.
    f->Liste1->setFixedHeight(f->Liste1->visualItemRect(f->Liste1->item(0)).height() * 5);
    f->Liste1->scrollToItem(f->Liste1->item(5), QAbstractItemView::PositionAtTop);
    QCOMPARE(f->Liste1->indexAt(QPoint(1, 1)).row(), 5);
    const QRect r = f->Liste1->visualItemRect(f->Liste1->item(7));
    QTest::mouseDClick(f->Liste1->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(f->TypeCourant, CodeType(TypeCoupons));
  }

  // Every slot taken: no new investment, the message, the title box again.
  void plusDePlaceLibre() {
    QList<QByteArray> fiches;
    // As many records as there are slots, all of one account and one type, so that the title box
    // lists the whole file.
    for (int i = 0; i < NbFiches; ++i) fiches << fiche(Compte1, 4, "T" + QByteArray::number(i));
    écrireFichier("Complet", Chr(161) + LSet("Banque", 30), fiches);
    état().NomFichier = "Complet";
    remise.compte = Chr(161);
    remise.type = "4";
    Feuille1 *f = charger();
    QVERIFY(f);
    ComboTrie *b = f->ListeModifiable1(2);
    QVERIFY(b->hasFocus());
    QCOMPARE(b->count(), NbFiches);
    vider(b);
    frapper(b, depuisUtf8("Autre"));
    // One answer is enough: the lack of room is told at once, without first asking whether to open
    // the investment.
    Boites::répondre(vbOK);
    entrée(b);
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, depuisUtf8("Le fichier « Complet » contient 250 titres de placements; c'est le "
                                        "maximum.\r\nCréer un nouveau fichier."));
    QCOMPARE(portefeuille().PlacementCourant, -1);
    QVERIFY(b->hasFocus());
    QVERIFY(f->Texte1(2)->isHidden());
  }

  // A cash account has its own wording for the question, capital letters and spaces included; the
  // two texts are compared whole.
  void nouveauPlacementEtEncaisse_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("question");
    QTest::newRow("certificat")
        << 4 << depuisUtf8("Le placement « Dépôt » n'existe pas.\r\nDésirez-vous ouvrir ce nouveau placement?");
    QTest::newRow("encaisse") << 24
                              << depuisUtf8("L'encaisse « Dépôt » n'existe pas.\r\ndésirez-vous ouvrir ce nouvel encaisse ?");
  }
  void nouveauPlacementEtEncaisse() {
    QFETCH(int, type);
    QFETCH(QString, question);
    état().NomFichier = "Maison";
    remise.compte = Chr(161);
    // The type is handed over as its one-byte code, since 24 written in digits would be two bytes.
    remise.type = QByteArray(1, CodeType(type));
    Feuille1 *f = charger();
    QVERIFY(f);
    ComboTrie *b = f->ListeModifiable1(2);
    QVERIFY(b->hasFocus());
    // The box offers the titles of the account and type chosen, here one of the thirteen.
    QCOMPARE(b->éléments(), QStringList{depuisUtf8("Titre ") + QString::number(type)});
    vider(b);
    frapper(b, depuisUtf8("Dépôt"));
    Boites::répondre(vbYes);
    entrée(b);
    QCOMPARE(Boites::vues().last().texte, question);
    const int i = portefeuille().PlacementCourant;
    QCOMPARE(i, 13);
    // The accented title is stored in the byte encoding of the stores, hence cp for the expected
    // key, while the box is compared with the text as displayed.
    QCOMPARE(Left(portefeuille().Placements[i], 32), FaireClé(Compte1, CodeType(type), cp("Dépôt")));
    QVERIFY(b->éléments().contains(depuisUtf8("Dépôt")));
    QVERIFY(f->Texte1(1)->hasFocus());
    capturer(f, type == TypeEncaisse ? "4_encaisse" : "4_certificat");
  }

  // The box reached by the keyboard offers its first item selected: what
  // is typed replaces it.
  void premierTitreOffertSelectionne() {
    état().NomFichier = "Maison";
    remise.compte = Chr(161);
    Feuille1 *f = charger();
    QVERIFY(f);
    QVERIFY(f->Liste1->hasFocus());
    QCOMPARE(f->Liste1->currentRow(), 0);  // actions
    // Enter on the list chooses the current row, the first type, and moves on to the title box.
    entrée(f->Liste1);
    ComboTrie *b = f->ListeModifiable1(2);
    QVERIFY(b->isVisible() && b->hasFocus());
    QCOMPARE(b->currentText(), depuisUtf8("Titre 0"));
    QCOMPARE(b->lineEdit()->selectedText(), depuisUtf8("Titre 0"));
    // The very title on offer is typed again: were it not selected, the box would end with the
    // text twice.
    frapper(b, depuisUtf8("Titre 0"));
    QCOMPARE(b->currentText(), depuisUtf8("Titre 0"));
    entrée(b);
    QVERIFY(Boites::vues().isEmpty());
    // Slot 0 is the record of type 0, the first that unParType writes.
    QCOMPARE(portefeuille().PlacementCourant, 0);
    QVERIFY(f->grille2->isVisible());
  }

  // The first title of an account typed at typing speed, with no known title
  // to list: no question until Enter, then the whole title is opened.
  void premierTitreTape_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("actions") << 0;
    QTest::newRow("fonds communs") << 1;
    QTest::newRow("marché monétaire") << 2;
    QTest::newRow("certificat") << 4;
    QTest::newRow("encaisse") << 24;
  }
  void premierTitreTape() {
    QFETCH(int, type);
    état().NomFichier = "Maison";
    remise.compte = Chr(162);  // no title yet in this account
    remise.type = QByteArray(1, CodeType(type));
    Feuille1 *f = charger();
    QVERIFY(f);
    ComboTrie *b = f->ListeModifiable1(2);
    QVERIFY(b->hasFocus());
    QCOMPARE(b->count(), 0);
    // The 25 milliseconds between keys let timers and queued events run while the title is being
    // typed, as they do for a person.
    QTest::keyClicks(b, depuisUtf8("Banque Royale"), Qt::NoModifier, 25);
    // Leaves time for a late reaction to the last key before checking that no question was asked.
    QTest::qWait(50);
    QCOMPARE(Boites::vues().size(), 0);
    QVERIFY(b->isVisible() && b->hasFocus());
    QCOMPARE(b->currentText(), depuisUtf8("Banque Royale"));
    QCOMPARE(portefeuille().PlacementCourant, -1);
    // The answer is queued after the typing has been checked, so an early question could not have
    // used it.
    Boites::répondre(vbYes);
    entrée(b);
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte,
             type == TypeEncaisse
                 ? depuisUtf8("L'encaisse « Banque Royale » n'existe pas.\r\ndésirez-vous ouvrir ce nouvel encaisse ?")
                 : depuisUtf8("Le placement « Banque Royale » n'existe pas.\r\nDésirez-vous ouvrir ce nouveau placement?"));
    const int i = portefeuille().PlacementCourant;
    QVERIFY(i >= 0);
    QCOMPARE(Left(portefeuille().Placements[i], 32), FaireClé(char(162), CodeType(type), "Banque Royale"));
    // Lets waiting events run before the second count: the question must not come back after the
    // title is open.
    QCoreApplication::processEvents();
    QCOMPARE(Boites::vues().size(), 1);
  }

  void nouvelleActionInscriteAuxSymboles() {
    // Three entries of 42 bytes, the middle one free. The free place is what the new title should
    // take.
    magasinSymboles().TexteSymboles = FicheSymbole("Alcan", "AL") + CaseLibreSymbole() + FicheSymbole("Bell");
    état().NomFichier = "Maison";
    remise.compte = Chr(161);
    remise.type = "0";
    Feuille1 *f = charger();
    QVERIFY(f);
    ComboTrie *b = f->ListeModifiable1(2);
    vider(b);
    frapper(b, depuisUtf8("Sears"));
    Boites::répondre(vbYes);
    entrée(b);
    // The second entry starts at byte 42 + 1 = 43, so "Sears" went into the free place and was not
    // added at the end.
    QCOMPARE(Mid(magasinSymboles().TexteSymboles, 43, 42), FicheSymbole("Sears"));
    QCOMPARE(magasinSymboles().SymbolesModifiés, true);
    QVERIFY(f->Texte1(0)->hasFocus());
    QVERIFY(f->grille2->isVisible());
    QCOMPARE(f->grille2->TextMatrix(0, 3), QByteArray("Actions"));
    // An existing title shows its symbol and gains no second entry.
    cliquerBoîte(b);
    vider(b);
    frapper(b, depuisUtf8("alcan"));
    // The title is in the symbol list but has no investment in this account, so the question still
    // comes.
    Boites::répondre(vbYes);
    entrée(b);
    QCOMPARE(f->Texte1(0)->text(), depuisUtf8("AL"));
    // The list keeps its three entries, 3 x 42 = 126 bytes: "alcan" was recognised as "Alcan" in
    // spite of the case.
    QCOMPARE(magasinSymboles().TexteSymboles.size(), 3 * 42);
  }

  void listeDesTitresConnus() {
    // The entries are stored out of order on purpose; the list must sort them and put "Énergie" by
    // its letter E, after "Bell".
    magasinSymboles().TexteSymboles = FicheSymbole("Bell") + FicheSymbole("Alcan", "AL") + FicheSymbole(cp("Énergie"));
    état().NomFichier = "Maison";
    remise.compte = Chr(162);  // no title yet in this account
    remise.type = "0";
    Feuille1 *f = charger();
    QVERIFY(f);
    QVERIFY(f->Liste2->isVisible());
    QCOMPARE(f->Liste2->éléments(), (QStringList{"Alcan", "Bell", depuisUtf8("Énergie")}));
    QCOMPARE(f->BulleÀAfficher, 2);
    QCOMPARE(f->Etiquette2->text(), depuisUtf8("Vous pouvez choisir votre titre\nboursier dans la liste ci-dessous.\nS'il "
                                      "n'est pas dans cette liste,\nécrivez-le."));
    // A plain "e" moves the list to row 2, "Énergie": the search ignores both the accent and the
    // case.
    frapper(f->ListeModifiable1(2), depuisUtf8("e"));
    QCOMPARE(f->Liste2->currentRow(), 2);
    capturer(f, "3_titres");
    Boites::répondre(vbYes);
    cliquer(f->Commande1(16));
    // The title is opened some time after the click, hence the wait; the events run next would
    // bring out a second question if there were one.
    ATTENDRE(portefeuille().PlacementCourant >= 0);
    QCoreApplication::processEvents();
    QCOMPARE(Boites::vues().size(), 1);  // opened once
    QCOMPARE(Mid(portefeuille().Placements[portefeuille().PlacementCourant], 3, 30), LSet(cp("Énergie"), 30));
    QVERIFY(f->Liste2->isHidden());
  }

  void tranchesDansLaGrille() {
    QByteArray action = fiche(Compte1, 0, "Alcan");
    // Two tranches whose amounts agree with quantity and price, 10 x 123.45 = 1234.5 and 2.5 x 40
    // = 100, and whose last value differs to give one "Oui" and one "Non".
    action += CoderTranche({20080315, 1234.5, 10, 123.45, 1});
    action += CoderTranche({20090102, 100, 2.5, 40, 0});
    écrireFichier("Actions", Chr(161) + LSet("Banque", 30), {action});
    état().NomFichier = "Actions";
    remise.compte = Chr(161);
    remise.type = "0";
    remise.titre = LSet("Alcan", 30);
    Feuille1 *f = charger();
    QVERIFY(f);
    Grille *g = f->grille2;
    // Row 0 holds the headings, so tranche 1 is row 1. The date 20080315 is shown with dashes, the
    // amount with a decimal comma and two places, and the quantity with four.
    QCOMPARE(g->TextMatrix(1, 1), QByteArray("2008-03-15"));
    QCOMPARE(g->TextMatrix(1, 2), QByteArray("1234,50"));
    QCOMPARE(g->TextMatrix(2, 3), QByteArray("2,5000"));
    QCOMPARE(g->TextMatrix(1, 5), QByteArray("Oui"));
    QCOMPARE(g->TextMatrix(2, 5), QByteArray("Non"));
    // The last tranche is the current row while the grid still starts at the first.
    QCOMPARE(g->Row(), 2);
    QCOMPARE(g->TopRow(), 1);
    QCOMPARE(portefeuille().TranchesInitiales[0], Left(action, 192));
    // The table of values counts its rows like the grid: row 2, column 4 is the price of the
    // second tranche.
    QCOMPARE(portefeuille().TableValeurs[2][4], 40.0);
    capturer(f, "5_actions");
  }

  // ---- Key filter ---------------------------------------------------------------

  void filtreDesBoites_data() {
    // The rows give the box by its index, 0 for the file, 1 for the account and 2 for the title;
    // the three do not refuse the same characters.
    QTest::addColumn<int>("boîte");
    QTest::addColumn<QString>("voie");  // "frappe", "collage", "saisie"
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    const QString trente = QString(30, 'x');
    const struct {
      const char *nom;
      int boîte;
      const char *voie, *texte, *attendu;
    } cas[] = {
        {"fichier: ponctuation refusée", 0, "frappe", "a.b,c:d;e&f?g%h$i#j!k/l^m¸n`o*p\\q\"r", "abcdefghijklmnopqr"},
        {"fichier: accents permis", 0, "frappe", "Été", "Été"},
        {"compte: ponctuation permise", 1, "frappe", "a.b/c", "a.b/c"},
        {"compte: À et Ç refusés, É permis", 1, "frappe", "ÀÇÉé", "Éé"},
        {"titre: codes 160 à 199 refusés", 2, "frappe", "a\u00A0b¡c°dÆe", "abcde"},
        {"titre: collage filtré", 2, "collage", "Ça\tva.", "ava."},
        {"fichier: collage filtré", 0, "collage", "../x", "x"},
        {"compte: saisie par méthode d'entrée", 1, "saisie", "ÀB", "B"},
        {"titre: collage coupé à 30", 2, "collage", "0123456789012345678901234567890123",
         "012345678901234567890123456789"},
    };
    for (const auto &c : cas) QTest::newRow(c.nom) << c.boîte << depuisUtf8(c.voie) << depuisUtf8(c.texte) << depuisUtf8(c.attendu);
    // Two letters more than the 30 a name can take are typed, and both must be lost.
    QTest::newRow("compte: rien au-delà de 30") << 1 << depuisUtf8("frappe") << trente + "yz" << trente;
  }
  // The screen is loaded as far as the title box, so that all three boxes are shown; each row then
  // clicks into the one it tests and empties it.
  void filtreDesBoites() {
    QFETCH(int, boîte);
    QFETCH(QString, voie);
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    état().NomFichier = "Maison";
    remise.compte = Chr(161);
    remise.type = "4";
    Feuille1 *f = charger();
    QVERIFY(f);
    ComboTrie *b = f->ListeModifiable1(boîte);
    cliquerBoîte(b);
    vider(b);
    if (voie == "frappe") {
      frapper(b, texte);
    } else if (voie == "collage") {
      QApplication::clipboard()->setText(texte);
      QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    } else {
      // A text committed by an input method arrives without key presses, so a filter placed on the
      // keys alone would let the "À" through.
      QInputMethodEvent e;
      e.setCommitString(texte);
      QApplication::sendEvent(b->lineEdit(), &e);
    }
    QCOMPARE(b->currentText(), attendu);
    // Backspace still works at 30.
    if (attendu.size() == 30) {
      // A full box must refuse new letters but not the key that makes room: 30 characters become
      // 29.
      QTest::keyClick(b, Qt::Key_Backspace);
      QCOMPARE(b->currentText().size(), 29);
    }
  }

  // ---- Layout per type ---------------------------------------------------------------

  void disposition_data() {
    // The expected fields, captions and grid widths of one type per row. The same index means
    // different things from one type to the next, so the lists have to be read with their row.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("bande");
    QTest::addColumn<QStringList>("champs");    // index:max length
    QTest::addColumn<QStringList>("légendes");  // visible labels from 2
    QTest::addColumn<QList<int>>("colonnes");   // grid widths, empty without grid
    // The widths shared by the types bought in tranches. Column 0 has no width, so the first
    // column seen is column 1.
    const QList<int> tranches{0, 1150, 1500, 1500, 1500, 500};
    const QString b = depuisUtf8(" Acheter ou modifier des ");
    QTest::newRow("actions") << 0 << b + depuisUtf8("ACTIONS") << QStringList{"0:11", "1:60", "2:9"}
                             << QStringList{depuisUtf8("2=Description du titre"), "3=Symbole (code)",
                                            depuisUtf8("4=Informations supplémentaires"), "7=Cours actuel"}
                             << tranches;
    // As for shares, but without the symbol: neither field 0 nor caption 3.
    QTest::newRow("marché monétaire") << 2 << b + depuisUtf8("FONDS DU MARCHÉ MONÉTAIRE") << QStringList{"1:60", "2:9"}
                                      << QStringList{depuisUtf8("2=Description du titre"), depuisUtf8("4=Informations supplémentaires"),
                                                     "7=Cours actuel"}
                                      << tranches;
    QTest::newRow("taux fixe") << 4 << b + depuisUtf8("CERTIFICATS À TAUX FIXE")
                               << QStringList{"1:60", "2:10", "3:16", "4:10", "5:7", "6:2"}
                               << QStringList{depuisUtf8("2=Description du titre"),
                                              depuisUtf8("4=Informations supplémentaires"),
                                              depuisUtf8("17=Données à l'achat"),
                                              depuisUtf8("18=Date du règlement"),
                                              depuisUtf8("19=Coût d'achat"),
                                              depuisUtf8("20=Date de l'échéance"),
                                              depuisUtf8("21=Taux des intérêts"),
                                              depuisUtf8("22=Les intérêts sont versés à tous les "),
                                              depuisUtf8("23= mois.")}
                               << QList<int>{};
    // The rates have a grid of two columns here, so there is no single rate field, and field 5 is
    // the interval in months that a fixed rate has in field 6.
    QTest::newRow("taux variable") << 5 << b + depuisUtf8("CERTIFICATS À TAUX VARIABLE")
                                   << QStringList{"1:60", "2:10", "3:16", "4:10", "5:2"}
                                   << QStringList{depuisUtf8("2=Description du titre"),
                                                  depuisUtf8("4=Informations supplémentaires"),
                                                  depuisUtf8("17=Données à l'achat"),
                                                  depuisUtf8("18=Date du règlement"),
                                                  depuisUtf8("19=Coût d'achat"),
                                                  depuisUtf8("20=Date de l'échéance"),
                                                  depuisUtf8("21=Taux des intérêts"),
                                                  depuisUtf8("22=Les intérêts sont versés à tous les "),
                                                  depuisUtf8("23= mois.")}
                                   << QList<int>{1130, 850};
    QTest::newRow("indiciel") << 6 << b + depuisUtf8("CERTIFICATS BOURSIERS")
                              << QStringList{"1:60", "2:10", "3:16", "4:10", "5:9", "6:7", "7:10", "8:9"}
                              << QStringList{depuisUtf8("2=Description du titre"),
                                             depuisUtf8("4=Informations supplémentaires"),
                                             depuisUtf8("17=Données à l'achat"),
                                             depuisUtf8("18=Date du règlement"),
                                             depuisUtf8("19=Coût d'achat"),
                                             depuisUtf8("20=Date de l'échéance"),
                                             depuisUtf8("21=Cours à l'achat"),
                                             "22=Cours actuel",
                                             depuisUtf8("23=Le taux de participation est de "),
                                             "24= %.",
                                             "25=Date",
                                             depuisUtf8("26=Mise à jour")}
                              << QList<int>{};
    QTest::newRow("obligations négociables")
        << 10 << b + depuisUtf8("OBLIGATIONS NÉGOCIABLES")
        << QStringList{"0:11", "1:60", "2:10", "3:16", "4:9", "5:10", "6:16", "7:7", "8:2", "9:9"}
        << QStringList{depuisUtf8("2=Description du titre"),
                       "3=Symbole (code)",
                       depuisUtf8("4=Informations supplémentaires"),
                       depuisUtf8("17=Données à l'achat"),
                       depuisUtf8("18=Date du règlement"),
                       depuisUtf8("19=Coût d'achat"),
                       depuisUtf8("20=Cours à l'achat"),
                       depuisUtf8("21=Date de l'échéance"),
                       depuisUtf8("22=Valeur à l'échéance"),
                       "23=Coupons (taux)",
                       depuisUtf8("24=Mise à jour"),
                       "25=Cours actuel",
                       depuisUtf8("26=Les intérêts sont versés à tous les "),
                       depuisUtf8("27= mois.")}
        << QList<int>{};
    // The same fields as the row above less the symbol, but caption 22 reads "Quantité" where the
    // bonds have the value at maturity.
    QTest::newRow("hypothécaires") << 14 << b + depuisUtf8("TITRES HYPOTHÉCAIRES")
                                   << QStringList{"1:60", "2:10", "3:16", "4:9", "5:10", "6:16", "7:7", "8:2", "9:9"}
                                   << QStringList{depuisUtf8("2=Description du titre"),
                                                  depuisUtf8("4=Informations supplémentaires"),
                                                  depuisUtf8("17=Données à l'achat"),
                                                  depuisUtf8("18=Date du règlement"),
                                                  depuisUtf8("19=Coût d'achat"),
                                                  depuisUtf8("20=Cours à l'achat"),
                                                  depuisUtf8("21=Date de l'échéance"),
                                                  depuisUtf8("22=Quantité"),
                                                  "23=Coupons (taux)",
                                                  depuisUtf8("24=Mise à jour"),
                                                  "25=Cours actuel",
                                                  depuisUtf8("26=Les intérêts sont versés à tous les "),
                                                  depuisUtf8("27= mois.")}
                                   << QList<int>{};
    // Without the interval in months, the current price moves from field 9 to field 8 and the
    // captions stop at 25.
    QTest::newRow("bons du trésor") << 17 << b + depuisUtf8("BONS DU TRÉSOR")
                                    << QStringList{"1:60", "2:10", "3:16", "4:9", "5:10", "6:16", "7:7", "8:9"}
                                    << QStringList{depuisUtf8("2=Description du titre"),
                                                   depuisUtf8("4=Informations supplémentaires"),
                                                   depuisUtf8("17=Données à l'achat"),
                                                   depuisUtf8("18=Date du règlement"),
                                                   depuisUtf8("19=Coût d'achat"),
                                                   depuisUtf8("20=Cours à l'achat"),
                                                   depuisUtf8("21=Date de l'échéance"),
                                                   depuisUtf8("22=Valeur à l'échéance"),
                                                   "23=Coupons (taux)",
                                                   depuisUtf8("24=Mise à jour"),
                                                   "25=Cours actuel"}
                                    << QList<int>{};
    // Captions and fields do not follow the same order here: the maturity has the last caption,
    // 23, but field 4, ahead of the update's date in field 5 and value in field 6.
    QTest::newRow("fonds protégé") << 21 << b + depuisUtf8("FONDS PROTÉGÉS")
                                   << QStringList{"1:60", "2:10", "3:16", "4:10", "5:10", "6:16"}
                                   << QStringList{depuisUtf8("2=Description du titre"),
                                                  depuisUtf8("4=Informations supplémentaires"),
                                                  depuisUtf8("17=Données à l'achat"),
                                                  depuisUtf8("18=Date du règlement"),
                                                  depuisUtf8("19=Coût d'achat"),
                                                  depuisUtf8("20=Mise à jour"),
                                                  "21=Date",
                                                  depuisUtf8("22=Valeur à jour"),
                                                  depuisUtf8("23=Date de l'échéance")}
                                   << QList<int>{};
    QTest::newRow("divers") << 23 << b + depuisUtf8("TITRES DIVERS") << QStringList{"1:60", "2:10", "3:16", "4:10", "5:16"}
                            << QStringList{depuisUtf8("2=Description du titre"),
                                           depuisUtf8("4=Informations supplémentaires"),
                                           depuisUtf8("17=Données à l'achat"),
                                           depuisUtf8("18=Date du règlement"),
                                           depuisUtf8("19=Coût d'achat"),
                                           depuisUtf8("20=Mise à jour"),
                                           "21=Date",
                                           depuisUtf8("22=Valeur à jour")}
                            << QList<int>{};
    // The band has its own wording, without the beginning shared by the other types.
    QTest::newRow("encaisse") << 24 << depuisUtf8(" Modifier l'encaisse") << QStringList{"1:60", "2:10", "3:16"}
                              << QStringList{depuisUtf8("2=Description de l'encaisse"), depuisUtf8("4=Informations supplémentaires"),
                                             depuisUtf8("17=Mise à jour"), "18=Date", "19=Montant"}
                              << QList<int>{};
  }
  void disposition() {
    QFETCH(int, type);
    QFETCH(QString, bande);
    QFETCH(QStringList, champs);
    QFETCH(QStringList, légendes);
    QFETCH(QList<int>, colonnes);
    état().NomFichier = "Maison";
    remise.compte = Chr(161);
    // The title handed over is the one unParType gave the record of this type, so the investment
    // opens at once and without a question.
    remise.type = QByteArray(1, CodeType(type));
    remise.titre = LSet("Titre " + QByteArray::number(type), 30);
    Feuille1 *f = charger();
    QVERIFY(f);
    QVERIFY(portefeuille().PlacementCourant >= 0);
    QCOMPARE(f->Label3->text(), bande);
    QCOMPARE(visibles(f->Texte1), champs);
    QCOMPARE(légendesVisibles(f->Etiquette1), légendes);
    QCOMPARE(f->grille2->isVisible(), !colonnes.isEmpty());
    if (!colonnes.isEmpty()) {
      QCOMPARE(f->grille2->Cols(), colonnes.size());
      for (int c = 0; c < colonnes.size(); ++c) {
        QCOMPARE(LargeursColonnes[c], colonnes[c]);
        // The widths asked for are compared exactly, but the grid's own may differ by less than 15
        // units.
        QVERIFY(qAbs(f->grille2->ColWidth(c) - colonnes[c]) < 15);
      }
      QCOMPARE(f->grille2->ColAlignment(1), int(Grille::GaucheCentre));
    }
    // Captions of fields are black, frame captions blue; a cash account keeps them all blue.
    const QColor légende18 = f->Etiquette1(18)->palette().color(QPalette::WindowText);
    // The types below the fixed rate have a grid of tranches and show neither caption 17 nor 18,
    // so their colours are left out.
    if (type >= TypeTauxFixe) QCOMPARE(légende18, type == TypeEncaisse ? QColor(Qt::blue) : QColor(Qt::black));
    if (type >= TypeTauxFixe) QCOMPARE(f->Etiquette1(17)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // The frequency field follows its caption on the same line.
    if (type == TypeTauxFixe) {
      QCOMPARE(f->Texte1(6)->x(), f->Etiquette1(22)->x() + f->Etiquette1(22)->width());
      QCOMPARE(f->Etiquette1(23)->x(), f->Texte1(6)->x() + f->Texte1(6)->width());
    }
    // Frame captions are centred on their frame.
    if (type >= TypeTauxFixe) {
      const QFrame *s = f->Shape1(0);
      const QLabel *l = f->Etiquette1(17);
      // Both centres are halves rounded down to whole pixels, so one pixel of difference is
      // allowed.
      QVERIFY(qAbs((l->x() + l->width() / 2) - (s->x() + s->width() / 2)) <= 1);
    }
    capturer(f, "type_" + QString::number(type));
  }

  void dispositionAGrandeEchelle() {
    // Set before the screen is loaded, since the positions are worked out for the factor of the
    // moment; init puts it back to 1 for the next test.
    Formes::définirFacteurÉcran(1.6);
    état().NomFichier = "Maison";
    remise.compte = Chr(161);
    for (int type : {0, 4, 6, 10, 21, 24}) {
      état().NomFichier = "Maison";
      // The file and the hand-over are set again on each turn, because charger uses the hand-over
      // up.
      remise.compte = Chr(161);
      remise.type = QByteArray(1, CodeType(type));
      remise.titre = LSet("Titre " + QByteArray::number(type), 30);
      Feuille1 *f = charger();
      QVERIFY(f);
      QCOMPARE(f->width(), Formes::px(9105));
      // The expected positions are design units passed through px, so they hold whatever the
      // factor is.
      QCOMPARE(f->Texte1(2)->geometry().left(), Formes::px(type == TypeActions        ? 7760
                                                           : type == TypeEncaisse     ? 3320
                                                           : type == TypeFondsProtégé ? 2670
                                                                                      : 2650));
      capturer(f, "echelle16_type_" + QString::number(type));
      déchargerÉcran(QStringLiteral("Feuille1"));
      QCoreApplication::processEvents();
    }
  }

  // ---- Balloons ---------------------------------------------------------------------

  // Rows: the balloon's code, the investment's type, what the user does to
  // bring it up, its text's start, its colours, where it goes.
  void bulles_data() {
    // The codes tell what a balloon belongs to: 0 to 2 the three boxes, 5 + column for a grid of
    // tranches, 20 + index for a button of the bar, 40 + index for a field. Column 3 thus gives 8,
    // button 2 gives 22 and field 4 gives 44.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("type");
    // "chargement" (the first field at load), "titre vide" (Enter on the
    // emptied title box), "cellule N" (a click in the grid's column N),
    // "survol" (the mouse on the bar's button), "aide types" (the types
    // list's "Aide"), "champ N" (a click in field N), "achat récent" (an
    // action bought 10 days ago opened).
    QTest::addColumn<QString>("geste");
    // The beginning of the text is enough to recognise it; a '/' stands for a line break.
    QTest::addColumn<QString>("début");
    QTest::addColumn<QColor>("fond");
    QTest::addColumn<bool>("gras");
    QTest::addColumn<QString>(
        "place");  // "coin", "grille", "grille10", "bouton", "bouton22", "types", "second", "titre"
    const QColor blanc(Qt::white), jaune(255, 255, 128), magenta(255, 0, 255);
    QTest::newRow("titre, encaisse") << 2 << 24 << "titre vide" << depuisUtf8("Pour créer un nouvel encaisse,/écrire son nom")
                                     << blanc << false << "titre";
    QTest::newRow("titre, action") << 2 << 0 << "titre vide" << depuisUtf8("Pour créer un nouveau titre,") << blanc << false
                                   << "titre";
    QTest::newRow("colonne date") << 6 << 0 << "cellule 1" << depuisUtf8("Écrire la date du règlement.") << jaune << true
                                  << "grille";
    QTest::newRow("colonne O/N en parts") << 10 << 1 << "cellule 5" << depuisUtf8("Ces parts sont-elles") << jaune << true
                                          << "grille10";
    QTest::newRow("colonne quantité en actions")
        << 8 << 0 << "cellule 3" << depuisUtf8("Indiquer le nombre d'actions achetées.") << jaune << true << "grille";
    QTest::newRow("fermer") << 20 << 4 << "survol" << depuisUtf8("Fermer cette fenêtre.") << blanc << false << "bouton";
    QTest::newRow("bilan des revenus") << 22 << 4 << "survol" << depuisUtf8("Présenter le bilan des/revenus") << blanc
                                       << false << "bouton22";
    QTest::newRow("types") << 101 << 4 << "aide types" << depuisUtf8("Cliquer sur un des types") << blanc << false
                           << "types";
    // The code 999 is not compared with anything: the second balloon leaves BulleÀAfficher to the
    // first.
    QTest::newRow("durée") << 999 << 0 << "achat récent" << depuisUtf8("Si la durée du placement") << magenta << true
                           << "second";
    QTest::newRow("champ informations indiciel")
        << 41 << 6 << "chargement" << depuisUtf8("Écrire d'autres informations") << blanc << false << "coin";
    QTest::newRow("champ 44 du fonds protégé: l'échéance")
        << 44 << 21 << "champ 4" << depuisUtf8("Indiquer la date où/ce placement se termine.") << blanc << false << "coin";
    QTest::newRow("champ 45 du fonds protégé: la mise à jour")
        << 45 << 21 << "champ 5" << depuisUtf8("Écrire la date/de la mise à jour.") << blanc << false << "coin";
    QTest::newRow("champ 46 du fonds protégé: la valeur")
        << 46 << 21 << "champ 6" << depuisUtf8("Écrire la valeur de/ce titre") << blanc << false << "coin";
    // The same code, 45, as the protected fund's update date above, with another text: the text
    // depends on the type as well as on the field.
    QTest::newRow("fréquence du taux variable")
        << 45 << 5 << "champ 5" << depuisUtf8("Indiquer, en mois, à quelle") << blanc << false << "coin";
    QTest::newRow("taux variables") << 60 << 5 << "cellule 1" << depuisUtf8("Écrire le taux des/intérêts à chaque année.")
                                    << blanc << false << "coin";
  }
  void bulles() {
    QFETCH(int, code);
    QFETCH(int, type);
    QFETCH(QString, geste);
    QFETCH(QString, début);
    QFETCH(QColor, fond);
    QFETCH(bool, gras);
    QFETCH(QString, place);
    const QByteArray titre = "Titre " + QByteArray::number(type);
    // Clicks in a grid of tranches and the recent purchase need a tranche, which the records of
    // "Maison" do not have. The grid of variable rates does without, as its type lies above the
    // limit.
    const bool tranche = type <= TypeMarchéMonétaire && (geste.startsWith("cellule") || geste == "achat récent");
    if (tranche) {
      // One tranche to click in, bought ten days ago, with a price.
      QByteArray a = fiche(Compte1, type, titre);
      MidSet(a, 104, 9, LSet("90", 9));
      a += CoderTranche({20261205, 1000, 10, 100, 0});
      écrireFichier("Tranche", Chr(161) + LSet("Banque", 30), {a});
      // Ten days after the purchase of 5 December 2026, as the "achat récent" row requires
      // whatever the real date.
      fixerAujourdhui(QDate(2026, 12, 15));
      état().DateConfirmée = true;
    }
    état().NomFichier = tranche ? "Tranche" : "Maison";
    remise.compte = Chr(161);
    // What is left out of the hand-over decides where the screen stops: without a type at the
    // list, without a title at the title box.
    if (geste != "aide types") remise.type = QByteArray(1, CodeType(type));
    if (geste != "aide types" && geste != "titre vide") remise.titre = LSet(titre, 30);
    Feuille1 *f = charger();
    QVERIFY(f);
    if (geste == "titre vide") {
      vider(f->ListeModifiable1(2));
      entrée(f->ListeModifiable1(2));
    } else if (geste.startsWith("cellule")) {
      // The column follows the eight characters of "cellule " with its space: "cellule 5" gives 5.
      // For "champ 4" six are skipped.
      const int c = geste.mid(8).toInt();
      const QRect r = f->grille2->rectangleCellule(1, c);
      QVERIFY(!r.isEmpty());
      QTest::mouseMove(f->grille2->viewport(), r.center());
      QTest::mouseClick(f->grille2->viewport(), Qt::LeftButton, {}, r.center());
    } else if (geste == "survol") {
      // The mouse is first put elsewhere, so that it truly enters the button; a pointer already
      // lying there would bring no balloon.
      QTest::mouseMove(f->Label3);
      QTest::mouseMove(f->Commande1(code - 20));
    } else if (geste == "aide types") {
      QVERIFY(f->Liste1->hasFocus());
      cliquer(f->Commande1(28));
    } else if (geste.startsWith("champ")) {
      cliquer(f->Texte1(geste.mid(6).toInt()));
    }
    const bool second = place == "second";
    QFrame *bulle = second ? f->Image1b : f->Image1;
    QLabel *texte = second ? f->Etiquette2b : f->Etiquette2;
    // The bar's balloons come after the mouse delay.
    ATTENDRE2(bulle->isVisible() && texte->text().startsWith(QString(début).replace('/', '\n')),
                 qPrintable(texte->text()));
    // The second balloon comes with the valuation, beside the first field's.
    if (!second) QCOMPARE(f->BulleÀAfficher, code);
    QCOMPARE(bulle->palette().color(QPalette::Window), fond);
    QCOMPARE(texte->font().bold(), gras);
    // The balloon keeps a fixed margin around its text, so its width follows the text's.
    QCOMPARE(bulle->width(), texte->width() + Formes::px(170));
    QPoint attendu;
    if (place == "coin") {
      attendu = {f->width() - bulle->width() - Formes::px(120), f->height() - bulle->height() - Formes::px(140)};
    } else if (place == "titre") {
      const QWidget *b = f->ListeModifiable1(2);
      attendu = {b->x() + b->width() + Formes::px(50), b->y() + Formes::px(610)};
    } else if (place == "grille" || place == "grille10") {
      attendu = {f->grille2->x() + Formes::px(800) - (place == "grille10" ? 47 : 0), f->grille2->y() - Formes::px(250)};
    } else if (place == "bouton" || place == "bouton22") {
      const QWidget *b = f->Commande1(code - 20);
      attendu = {b->x() + Formes::px(100) - (place == "bouton22" ? 33 : 0), b->y() + Formes::px(250)};
    } else if (place == "types") {
      attendu = {f->Liste1->x() + f->Liste1->width() - Formes::px(300), f->Liste1->y() + Formes::px(300)};
    } else {
      attendu = {Formes::px(30), Formes::px(4350)};
    }
    // At its anchor unless a box there would cover a control: then beside it,
    // over none.
    const auto couvre = [&](const QRect &r) {
      // Controls may lie inside other widgets, so their corners are brought to the window's
      // coordinates before they are compared with the balloon's rectangle.
      for (QWidget *w : contrôlesÀDécouvert(bulle, f))
        if (QRect(w->mapTo(f, QPoint(0, 0)), w->size()).intersects(r)) return true;
      return false;
    };
    // A field's, a cell's, a button's or the title's balloon: beside what it
    // tells of, over nothing else while a free place lies there.
    QRect ancre;
    if (geste.startsWith("champ")) {
      const QWidget *c = f->Texte1(geste.mid(6).toInt());
      ancre = QRect(c->mapTo(f, QPoint(0, 0)), c->size());
    } else if (geste == "survol") {
      ancre = f->Commande1(code - 20)->geometry();
    } else if (geste == "titre vide") {
      ancre = f->ListeModifiable1(2)->geometry();
    } else if (geste.startsWith("cellule")) {
      const QRect r = f->grille2->rectangleCellule(1, geste.mid(8).toInt());
      ancre = QRect(f->grille2->mapTo(f, r.topLeft()), r.size());
    } else if (geste == "chargement" && code >= 40 && code < 60) {
      // The field the load put the user in.
      const QWidget *c = QApplication::focusWidget();
      QVERIFY(c && f->isAncestorOf(c));
      ancre = QRect(c->mapTo(f, QPoint(0, 0)), c->size());
    }
    if (ancre.isValid() && !second) {
      // Returns what is wrong with the balloon's place as a text, empty when nothing is; the text
      // then serves as the failure message.
      const QString défaut = défautBulle(bulle, f, ancre);
      QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
      QVERIFY2(!bulle->geometry().intersects(ancre), qPrintable(texte->text()));
    } else if (!couvre(QRect(attendu, bulle->size()))) {
      // The exact place is required when the balloon covers no control there; otherwise it is
      // enough that it covers none where it went.
      QCOMPARE(bulle->pos(), attendu);
    } else {
      QVERIFY2(!couvre(bulle->geometry()), qPrintable(texte->text()));
    }
    if (place == "coin") {
      // CadreRouge has no meta-object of its own: findChild would take any widget.
      const QList<QWidget *> enfants = bulle->findChildren<QWidget *>();
      QVERIFY(std::any_of(enfants.cbegin(), enfants.cend(),
                          [](QWidget *w) { return dynamic_cast<CadreRouge *>(w) && w->isVisible(); }));
    }
    if (code == 41 || code == 60) capturer(f, "bulle_" + QString::number(code));
  }

  // The balloon on show is not drawn again when its field gets the focus
  // back with the window; a field with no text hides it.
  void bulleDejaAfficheeEtSansTexte() {
    état().NomFichier = "Maison";
    remise.compte = Chr(161);
    remise.type = QByteArray(1, CodeType(21));
    remise.titre = LSet("Titre 21", 30);
    Feuille1 *f = charger();
    QVERIFY(f);
    // The load leaves the focus on field 1, whose own balloon must give way to that of field 2
    // below.
    QVERIFY(f->Texte1(1)->hasFocus());
    // The mouse off the command bar, and the balloon of a bar button it lay
    // on at the load come and gone.
    QTest::mouseMove(f->Texte1(2));
    ATTENDRE(!f->Timer1.isActive());
    cliquer(f->Texte1(2));
    QVERIFY(f->Texte1(2)->hasFocus());
    QVERIFY(f->Image1->isVisible());
    QCOMPARE(f->BulleÀAfficher, 42);
    // A mark that no balloon has as its text: if the balloon were drawn again, its own words would
    // replace it.
    f->Etiquette2->setText("marque");
    // Another window takes the activation; the user comes back to this one.
    QWidget autre;
    autre.setWindowTitle(QStringLiteral("Autre programme"));
    autre.resize(200, 100);
    autre.show();
    autre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&autre, attente::Borne));
    QVERIFY(!f->Texte1(2)->hasFocus());
    autre.close();
    f->activateWindow();  // the window system's part: a click on the window
    QVERIFY(QTest::qWaitForWindowActive(f, attente::Borne));
    // The focus comes back with the window's activation, possibly a little after it, hence the
    // wait.
    ATTENDRE(f->Texte1(2)->hasFocus());
    QVERIFY(f->Image1->isVisible());
    QCOMPARE(f->Etiquette2->text(), depuisUtf8("marque"));  // not drawn again
    cliquer(f->Texte1(3));                          // no text for the cost of a protected fund
    QVERIFY(f->Texte1(3)->hasFocus());
    QVERIFY(f->Image1->isHidden());
    // -1 means that no balloon is on show. It must be set along with the hiding, so that the code
    // does not still name field 2.
    QCOMPARE(f->BulleÀAfficher, -1);
  }

  // With the help on, a field that gets the focus shows its balloon; the
  // toggle turns it off.
  void aideDesChamps() {
    état().NomFichier = "Maison";
    remise.compte = Chr(161);
    remise.type = "4";
    remise.titre = LSet("Titre 4", 30);
    Feuille1 *f = charger();
    QVERIFY(f);
    QVERIFY(f->Texte1(1)->hasFocus());
    QCOMPARE(f->BulleÀAfficher, 41);
    // Enter leads to the next field, and the balloon's code follows: 40 + 1 = 41, then 40 + 2 =
    // 42.
    entrée(f->Texte1(1));
    QVERIFY(f->Texte1(2)->hasFocus());
    QCOMPARE(f->BulleÀAfficher, 42);
    QCOMPARE(f->Etiquette2->text(), depuisUtf8("Écrire la date\ndu règlement.\nExemple : 2000-09-25"));
    QCOMPARE(f->Commande1(24)->text(), depuisUtf8("Cacher l'aide"));
    cliquer(f->Commande1(24));
    QCOMPARE(f->Commande1(24)->text(), depuisUtf8("Afficher l'aide"));
    // Kept in the settings as -1 for hidden, so the choice outlasts the window.
    QCOMPARE(paramètres().AideCachéeAchat, -1);
    cliquer(f->Texte1(3));
    // The field now has the focus, but its balloon stays away while the help is off.
    QVERIFY(f->Image1->isHidden());
    cliquer(f->Commande1(24));
    cliquer(f->Texte1(5));
    // Back on, the help follows the focus again: field 5 gives 45.
    QCOMPARE(f->BulleÀAfficher, 45);
  }

  void bulleDeLaBarreApresLeDelai() {
    Feuille1 *f = charger();
    QVERIFY(f);
    // The mouse crosses one button and stops on the next. The balloon that comes after the delay
    // must be that of the last one, 20 + 2 = 22, and needs no open file.
    QTest::mouseMove(f->Commande1(1));
    QTest::mouseMove(f->Commande1(2));
    ATTENDRE(f->Image1->isVisible());
    QCOMPARE(f->BulleÀAfficher, 22);
  }
};

QTEST_MAIN(TestFeuille1)
#include "tst_feuille1.moc"
