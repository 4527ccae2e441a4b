/*
 * Drives the data-file window through its four modes (0 create, 1 open, 2 rename, 3 delete) with
 * simulated typing and clicks, then checks the folder, the shared state from état() and the boxes
 * shown. Before each test, init() resets the global state and fills a fresh folder with three
 * dated files. A test then loads the window with charger() or from the main menu, and queues box
 * answers or a password handler before the click that needs them. cleanup() unloads the screens
 * and fails the test if a queued answer was never used.
 */
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>

#include <sodium.h>

#include "core/conteneur.h"
#include "core/screens/motpasse.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/fichierdonnees.h"
#include "core/screens/gfichier.h"
#include "core/magasins.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "support/controles.h"
#include "support/fenetres.h"
#include "support/gestes.h"
#include "support/support.h"
#include "support/saisie.h"
#include "organizer/memento.h"

// The mode the next load of the window gets, as its opener gives it.
Ouverture remise;

namespace {

// Null when the window is not loaded, so the tests read !fenêtre() as "the window has closed".
EcranGfichier *fenêtre() { return qobject_cast<EcranGfichier *>(écranChargé(QStringLiteral("gfichier"))); }

// The mode goes into remise before the reload, because the window receives it while loading;
// changing it afterwards would leave the loaded window in its old mode.
EcranGfichier *charger(int mode) {
  remise.mode = mode;
  return qobject_cast<EcranGfichier *>(rechargerÉcran(QStringLiteral("gfichier"), remise));
}

// Keeps the rows in display order, so comparing the result also checks the sorting.
QStringList lignesListe(EcranGfichier *f) {
  QStringList l;
  for (int i = 0; i < f->List1->count(); ++i) l << f->List1->item(i)->text();
  return l;
}

// The match is exact, case included: "CHALET" does not find "chalet". Returns -1 when no row has
// the name.
int rangée(EcranGfichier *f, const QString &nom) {
  for (int i = 0; i < f->List1->count(); ++i)
    if (f->List1->item(i)->text() == nom) return i;
  return -1;
}

}  // namespace


class TestGfichier : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  QString chemin(const QString &nom) const { return dossier->chemin(nom); }
  // CréerFichier() takes its name from the shared state, so the name is set first and cleared at
  // the end, leaving no file current. The age is in seconds: a larger one makes an older file.
  void créer(const QByteArray &nom, int âge) {
    état().NomFichier = nom;
    CréerFichier();
    QFile f(chemin(versÉcran(nom) + ".ACH"));
    // setFileTime() needs an open file, and ReadWrite keeps the contents where WriteOnly alone
    // would truncate them.
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(-âge), QFileDevice::FileModificationTime);
    état().NomFichier.clear();
  }
  // Turns an existing file into a password-protected one by decompressing it, swapping its leading
  // block and writing it back. The file must have been made by créer() first.
  void protéger(const QByteArray &nom, const QByteArray &motPasse) {
    QByteArray texte;
    QVERIFY(LireFichierCompressé(texte, chemin(versÉcran(nom) + ".ACH")) == ÉtatLecture::Lu);
    const QByteArray bloc =
        AvecChampsCohérence(BlocAvecMotPasse(ModèleBloc(), motPasse, IdentifiantInstallation()), QByteArray());
    // Only the first 528 bytes are exchanged; the data after them stays as CréerFichier() wrote
    // it.
    texte.replace(0, 528, bloc);
    QCOMPARE(EcrireFichierCompressé(texte, chemin(versÉcran(nom) + ".ACH"), dossier->chemin() + "/"),
             RésultatÉcriture::Écrit);
  }

 private slots:
  void initTestCase() {
    // libsodium's interactive limits cost less time and memory than its moderate and sensitive
    // ones, which matters here because several tests hash a password more than once.
    RéglerCoûtEmpreinte(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    enregistrerÉcransRemplaçants();
    enregistrerÉcransMotsPasse();
  }

  // The order counts: the global state is reset first, then the folders are pointed at the new
  // directory, and only then are files created, since créer() reopens them there.
  void init() {
    réinitialiserPourTests();
    remise = {};
    préparerBoîtesDeTest();
    // A new folder per test, so files created, renamed or deleted by one test never reach the
    // next.
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    auto &e = état();
    e.MotPasseDépart.clear();
    e.MotPasseTapé.clear();
    e.DateConfirmée = false;
    aucunÉcranOuvert();
    e.NomFichier.clear();
    // Maison is the oldest and Atelier the newest, the reverse of their alphabetical order, so a
    // list sorted by date cannot pass for one sorted by name.
    créer("Maison", 300);
    créer("chalet", 200);
    créer("Atelier", 100);
  }

  // A leftover answer means that an expected box never appeared, which the test body alone might
  // not notice.
  void cleanup() {
    déchargerÉcran("gfichier");
    déchargerÉcran("motpasse");
    QCoreApplication::processEvents();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  void creer() {
    EcranGfichier *f = charger(0);
    QVERIFY(f);
    QCOMPARE(f->Label40->text(), QStringLiteral(" Créer un nouveau fichier"));
    QCOMPARE(lignesListe(f), (QStringList{"Atelier", "chalet", "Maison"}));  // sorted, any case
    frapper(f->Text1(0), QString::fromUtf8("Été 2024"));
    QCOMPARE(f->Text1(0)->text(), QString::fromUtf8("Été 2024"));
    QVERIFY(cliquerBouton(f->Command1(0)));
    QVERIFY(!fenêtre());
    // The state holds the name as one byte per character (É is C9, é is E9), while the file on
    // disk carries the Unicode name.
    QCOMPARE(état().NomFichier, QByteArray("\xC9t\xE9 2024"));
    QVERIFY(QFileInfo::exists(chemin(QString::fromUtf8("Été 2024.ACH"))));
    QVERIFY(Boites::vues().isEmpty());
    // Atelier would come first by name; the new file leads because the three others are dated at
    // least 100 seconds back.
    QCOMPARE(NomsFichiers().first(), QByteArray("\xC9t\xE9 2024"));
  }

  // Creating or opening keeps the text of the screen left open beneath
  // (here the agenda's): emptied, that screen would write an empty store.
  void ecranDessousGardeSonTexte_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("créer") << 0;
    QTest::newRow("ouvrir") << 1;
  }
  void ecranDessousGardeSonTexte() {
    QFETCH(int, mode);
    ecrans_essai::ouvrir(QStringLiteral("Memento"));
    // Set in memory only, after the agenda screen is open, so anything that empties the store or
    // reloads it shows up in the last check.
    magasinMémento().TexteMémento = "agenda en cours";
    EcranGfichier *f = charger(mode);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f, attente::Borne));
    if (mode == 0) frapper(f->Text1(0), QStringLiteral("Neuf"));
    // A hidden or disabled button would ignore the click, so this tells that case apart from a
    // click that failed to close the window. Mode 1 needs no typing, as the first row is already
    // chosen.
    QVERIFY(f->Command1(0)->isVisible() && f->Command1(0)->isEnabled());
    QTest::mouseClick(f->Command1(0), Qt::LeftButton);
    QVERIFY(!fenêtre());
    QCOMPARE(magasinMémento().TexteMémento, QByteArray("agenda en cours"));
  }

  void echappementQuitte() {
    EcranGfichier *f = charger(1);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f, attente::Borne));
    // The key goes to whichever widget has the focus, as a user's would; without the wait for
    // activation there might be no focus widget at all.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!fenêtre());
  }

  // A name that differs from an existing one only by case designates that file: creating "MAISON"
  // opens Maison.ACH. The state keeps the spelling typed, the disk keeps its own.
  void creerNomExistant() {
    EcranGfichier *f = charger(0);
    frapper(f->Text1(0), "MAISON");
    QVERIFY(cliquerBouton(f->Command1(0)));
    QVERIFY(Boites::vues().isEmpty());  // opened, no question
    QCOMPARE(état().NomFichier, QByteArray("MAISON"));
    // Relies on a file system that distinguishes case, where a second file would stand beside
    // Maison.ACH.
    QVERIFY(!QFileInfo::exists(chemin("MAISON.ACH")));
    QCOMPARE(magasins().ÉchecOuverture, false);
  }

  void nomsRefuses_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("creer") << 0;
    QTest::newRow("renommer") << 2;
  }
  // Refused names are stopped at two points: while typing, and again when the button is pressed.
  // Renaming first needs a chosen row, so that the command has a file to act on.
  void nomsRefuses() {
    QFETCH(int, mode);
    EcranGfichier *f = charger(mode);
    if (mode == 2) QVERIFY(cliquerLigne(f->List1, rangée(f, "Maison")));
    // Typing drops the refused characters.
    f->Text1(0)->clear();
    // From a,b/c.d\À:Ç"é the comma, slash, dot, backslash, À, colon, Ç and quote are dropped,
    // which leaves abcdé: the lower-case é is accepted, the accented capitals À and Ç are not.
    frapper(f->Text1(0), QString::fromUtf8("a,b/c.d\\À:Ç\"é"));
    QCOMPARE(f->Text1(0)->text(), QString::fromUtf8("abcdé"));
    // A pasted name is checked whole.
    for (const QString &collé : {QString("../Fuite"), QString("a/b"), QString("x,y"), QString("a\tb"),
                                 QString::fromUtf8("Ça")}) {
      // setText() sends no key events, so the refused characters reach the box as they would in a
      // paste.
      f->Text1(0)->setText(collé);
      // One answer per refusal: the warning uses it up and the window stays loaded for the next
      // name.
      Boites::répondre(vbOK);
      QVERIFY(cliquerBouton(f->Command1(0)));
      QVERIFY(fenêtre());
      QVERIFY(Boites::vues().last().texte.contains(QStringLiteral("ne peut pas servir de nom de fichier")));
    }
    // Still the three files of init(); the next check looks in the parent folder, where "../Fuite"
    // would have landed.
    QCOMPARE(QDir(dossier->chemin()).entryList(QDir::Files).size(), 3);
    QVERIFY(!QFileInfo::exists(dossier->chemin() + "/../Fuite.ACH"));
    QVERIFY(QFileInfo::exists(chemin("Maison.ACH")));
  }

  void ouvrir() {
    EcranGfichier *f = charger(1);
    // Being the default button, it answers to Enter.
    QVERIFY(f->Command1(0)->isDefault());
    QCOMPARE(f->Label1(3)->text(), QStringLiteral("Atelier"));  // first row chosen
    QVERIFY(cliquerLigne(f->List1, rangée(f, "chalet")));
    QCOMPARE(f->Label1(3)->text(), QStringLiteral("chalet"));
    QVERIFY(cliquerBouton(f->Command1(0)));
    QVERIFY(!fenêtre());
    QCOMPARE(état().NomFichier, QByteArray("chalet"));
    QCOMPARE(état().SectionChargée, 1);
  }

  void ouvrirProtegeDemande() {
    protéger("chalet", "CLE9");
    EcranGfichier *f = charger(1);
    QVERIFY(cliquerLigne(f->List1, rangée(f, "chalet")));
    // The handler is registered before the click that brings up the password screen. Mode 0 is the
    // one used for opening; Commande1(1) confirms and Commande1(2) cancels.
    quandMotPasse([](EcranMotPasse *d) {
      QCOMPARE(d->mode(), 0);
      // Nothing was booked or written before the password: the file is as it was.
      remplacerTexte(d->Texte1, "CLE9");
      QVERIFY(cliquerBouton(d->Commande1(1)));
    });
    // Taken after protéger() has rewritten the file and before the click, so the later comparison
    // covers only what opening does.
    const QByteArray avant = dossier->lire("chalet.ACH");
    QVERIFY(cliquerBouton(f->Command1(0)));
    QCOMPARE(état().NomFichier, QByteArray("chalet"));
    QVERIFY(état().FichierProtégé);
    QCOMPARE(dossier->lire("chalet.ACH"), avant);
    QVERIFY(!fenêtre());
  }

  void renommer() {
    // Makes Maison the current file, to check that the state follows the rename.
    état().NomFichier = "Maison";
    EcranGfichier *f = charger(2);
    QCOMPARE(f->Text1(0)->text(), QString());  // filling the list copies nothing
    QVERIFY(cliquerLigne(f->List1, rangée(f, "Maison")));
    QCOMPARE(f->Text1(0)->text(), QStringLiteral("Maison"));  // a click copies the name
    remplacerTexte(f->Text1(0), "Villa");
    QVERIFY(cliquerBouton(f->Command1(0)));
    QVERIFY(QFileInfo::exists(chemin("Villa.ACH")));
    QVERIFY(!QFileInfo::exists(chemin("Maison.ACH")));
    QCOMPARE(état().NomFichier, QByteArray("Villa"));  // still current, under its new name
    // Asked for again after the command, so the checks concern the window loaded now and not an
    // earlier pointer.
    f = fenêtre();
    QVERIFY(f);  // the window stays, refreshed
    QCOMPARE(lignesListe(f), (QStringList{"Atelier", "chalet", "Villa"}));
    QCOMPARE(f->Text1(0)->text(), QString());
  }

  // The clash is found without regard to case: "CHALET" is refused because chalet.ACH exists, and
  // neither file changes.
  void renommerSurExistant() {
    EcranGfichier *f = charger(2);
    QVERIFY(cliquerLigne(f->List1, rangée(f, "Maison")));
    remplacerTexte(f->Text1(0), "CHALET");
    Boites::répondre(vbOK);
    QVERIFY(cliquerBouton(f->Command1(0)));
    QCOMPARE(Boites::vues().last().texte,
             QStringLiteral("Le fichier «Maison» ne peut pas être remplacé par «CHALET» car ce dernier existe déjà."));
    QVERIFY(QFileInfo::exists(chemin("Maison.ACH")));
    QVERIFY(QFileInfo::exists(chemin("chalet.ACH")));
    QVERIFY(!QFileInfo::exists(chemin("CHALET.ACH")));
  }

  void renommerProtegeDemande() {
    protéger("chalet", "CLE9");
    EcranGfichier *f = charger(2);
    QVERIFY(cliquerLigne(f->List1, rangée(f, "chalet")));
    remplacerTexte(f->Text1(0), "Refuge");
    // Wrong, then "&Annuler": nothing renamed.
    quandMotPasse([](EcranMotPasse *d) {
      QCOMPARE(d->mode(), 3);
      remplacerTexte(d->Texte1, "FAUX");
      Boites::répondre(vbOK);
      QVERIFY(cliquerBouton(d->Commande1(1)));
      QVERIFY(cliquerBouton(d->Commande1(2)));
    });
    QVERIFY(cliquerBouton(f->Command1(0)));
    QVERIFY(QFileInfo::exists(chemin("chalet.ACH")));
    QVERIFY(!QFileInfo::exists(chemin("Refuge.ACH")));
    // The right one.
    quandMotPasse([](EcranMotPasse *d) {
      remplacerTexte(d->Texte1, "CLE9");
      QVERIFY(cliquerBouton(d->Commande1(1)));
    });
    QVERIFY(cliquerBouton(f->Command1(0)));
    QVERIFY(QFileInfo::exists(chemin("Refuge.ACH")));
  }

  void supprimer() {
    état().NomFichier = "Maison";
    EcranGfichier *f = charger(3);
    QVERIFY(cliquerLigne(f->List1, rangée(f, "chalet")));
    // After No the row stays chosen, so the second click, answered Yes, deletes the same file.
    Boites::répondre(vbNo);
    QVERIFY(cliquerBouton(f->Command1(0)));
    QVERIFY(QFileInfo::exists(chemin("chalet.ACH")));
    QVERIFY(Boites::vues().last().texte.contains(QStringLiteral("« chalet » ?")));
    // The second button is the default, so Enter alone does not confirm the deletion.
    QCOMPARE(Boites::vues().last().boutons & vbDefaultButton2, int(vbDefaultButton2));
    Boites::répondre(vbYes);
    QVERIFY(cliquerBouton(f->Command1(0)));
    QVERIFY(!QFileInfo::exists(chemin("chalet.ACH")));
    QCOMPARE(état().NomFichier, QByteArray("Maison"));  // another one stays open
    f = fenêtre();
    QCOMPARE(lignesListe(f), (QStringList{"Atelier", "Maison"}));
    // The current one: closed.
    QVERIFY(cliquerLigne(f->List1, rangée(f, "Maison")));
    Boites::répondre(vbYes);
    QVERIFY(cliquerBouton(f->Command1(0)));
    QVERIFY(!QFileInfo::exists(chemin("Maison.ACH")));
    // Deleting the current file leaves no file current, whereas deleting chalet above left Maison
    // open.
    QVERIFY(état().NomFichier.isEmpty());
    QVERIFY(fenêtre());
    QCOMPARE(lignesListe(fenêtre()), (QStringList{"Atelier"}));
  }

  void supprimerProtegeDemande() {
    protéger("Atelier", "CLE9");
    EcranGfichier *f = charger(3);
    QVERIFY(cliquerLigne(f->List1, rangée(f, "Atelier")));
    quandMotPasse([](EcranMotPasse *d) {
      QVERIFY(cliquerBouton(d->Commande1(2)));
    });
    QVERIFY(cliquerBouton(f->Command1(0)));  // cancelled: no question, nothing deleted
    QVERIFY(QFileInfo::exists(chemin("Atelier.ACH")));
    // Remembered from this run: no dialog.
    état().MotPasseTapé = "CLE9";
    Boites::répondre(vbYes);
    QVERIFY(cliquerBouton(f->Command1(0)));
    QVERIFY(!QFileInfo::exists(chemin("Atelier.ACH")));
  }

  // Over the main window, the window's own access keys press its buttons:
  // the menu titles with the same letter give way ("&Opérations",
  // "&Recherche"); the other titles keep theirs.
  void touchesDeLaFenetre_data() {
    // "attendu" depends on the case: the file current afterwards for mode 1 (empty when quitting),
    // the new file name for mode 2, or "menu" when the key should open a menu instead.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("touche");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("ouvrir") << 1 << "O" << "chalet";
    QTest::newRow("renommer") << 2 << "R" << "Refuge";
    QTest::newRow("quitter") << 1 << "Q" << "";
    QTest::newRow("menu des fichiers") << 1 << "F" << "menu";
  }
  void touchesDeLaFenetre() {
    QFETCH(int, mode);
    QFETCH(QString, touche);
    QFETCH(QString, attendu);
    FenetrePrincipaleMontree montrée;
    QVERIFY(montrée.active());
    FenetrePrincipale &principale = montrée.fenêtre;
    principale.activerMenus(true);
    QVERIFY(choisirMenu(principale.fichier, mode));
    EcranGfichier *f = fenêtre();
    // The window is a child of the main window here, not a window of its own, so activation is
    // awaited on the main window.
    QVERIFY(f && !f->isWindow());
    QVERIFY(QTest::qWaitForWindowActive(&principale, attente::Borne));
    QVERIFY(cliquerLigne(f->List1, rangée(f, "chalet")));
    if (mode == 2) remplacerTexte(f->Text1(0), QStringLiteral("Refuge"));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && f->isAncestorOf(focus));
    // Turns the letter into a key code: 'O' - 'A' is 14, and Key_A + 14 is Key_O.
    QTest::keyClick(focus, Qt::Key(Qt::Key_A + (touche[0].unicode() - 'A')), Qt::AltModifier);
    if (attendu == QLatin1String("menu")) {
      ATTENDRE(principale.fichier->menu()->isVisible());
      QTest::keyClick(principale.fichier->menu(), Qt::Key_Escape);
      ATTENDRE(!principale.fichier->menu()->isVisible());
      QVERIFY(fenêtre());
      return;
    }
    QVERIFY(!QApplication::activePopupWidget());
    if (mode == 1) {
      ATTENDRE(!fenêtre());
      // For "Q" the expected name is empty: the chosen row, chalet, must not be opened on the way
      // out.
      QCOMPARE(état().NomFichier, attendu.toLatin1());
    } else {
      ATTENDRE(QFileInfo::exists(chemin(attendu + ".ACH")));
      QVERIFY(!QFileInfo::exists(chemin("chalet.ACH")));
      // The keys stay with the window: the menu bar took none.
      QVERIFY(fenêtre() && fenêtre()->isAncestorOf(QApplication::focusWidget()));
      QVERIFY(!principale.menuBar()->hasFocus());
    }
  }

  // In the rename mode the clicked name goes into the box selected: what is
  // typed replaces it, after one click or a double click (whose second press
  // takes the focus to the list).
  void renommerNomCliqueSelectionne_data() {
    QTest::addColumn<bool>("double_");
    QTest::newRow("clic") << false;
    QTest::newRow("double clic") << true;
  }
  void renommerNomCliqueSelectionne() {
    QFETCH(bool, double_);
    FenetrePrincipaleMontree montrée;
    QVERIFY(montrée.active());
    montrée.fenêtre.activerMenus(true);
    QVERIFY(choisirMenu(montrée.fenêtre.fichier, 2));
    EcranGfichier *f = fenêtre();
    QVERIFY(f);
    // The first name typed is never confirmed: clicking Atelier replaces it, and the final Return
    // renames only Atelier, to Grange.
    for (const auto &[nom, tapé] : {std::pair{"Maison", "Neuf"}, std::pair{"Atelier", "Grange"}}) {
      QVERIFY(cliquerLigne(f->List1, rangée(f, nom), double_));
      QCOMPARE(f->Label1(3)->text(), QString::fromLatin1(nom));
      QVERIFY(f->Text1(0)->hasFocus());
      QCOMPARE(f->Text1(0)->selectedText(), QString::fromLatin1(nom));
      // Typed into the focused widget, not into Text1 directly, so a focus left on the list would
      // make the next check fail.
      frapper(QApplication::focusWidget(), QString::fromLatin1(tapé));
      QCOMPARE(f->Text1(0)->text(), QString::fromLatin1(tapé));
    }
    QTest::keyClick(f->Text1(0), Qt::Key_Return);
    QVERIFY(QFileInfo::exists(chemin("Grange.ACH")));
    QVERIFY(!QFileInfo::exists(chemin("Atelier.ACH")));
  }

  void fichiersRecents() {
    FenetrePrincipale principale;
    // Ages run from 10 to 19 seconds, all more recent than the files of init(). Menu items 10 to
    // 18 show the nine newest, so F0 comes first, F8 last and F9 is left out.
    for (int i = 0; i < 10; ++i) créer("F" + QByteArray::number(i), 10 + i);
    AffFichiersRécents();
    QCOMPARE(principale.fichier->item(10)->text(), QStringLiteral("&1. F0"));
    QCOMPARE(principale.fichier->item(18)->text(), QStringLiteral("&9. F8"));
    QVERIFY(principale.fichier->item(18)->isVisible());
    // Deleting F0 refreshes the menu without another call: the names move up one place and F9
    // enters at item 18.
    SupprimerFichiers("F0");
    QCOMPARE(principale.fichier->item(10)->text(), QStringLiteral("&1. F1"));
    QCOMPARE(principale.fichier->item(18)->text(), QStringLiteral("&9. F9"));
  }

  void questions() {
    état().NomFichier = "Neuf";
    Boites::répondre(vbYes);
    QCOMPARE(DemanderCréation(), int(vbYes));
    QCOMPARE(Boites::vues().last().texte,
             QStringLiteral("Le fichier « Neuf » n'existe pas.\r\nDésirez-vous créer un fichier au nom de « Neuf ».?"));
    // Here the second button is not the default, unlike in the deletion question.
    QCOMPARE(Boites::vues().last().boutons & vbDefaultButton2, 0);
    état().NomFichier.clear();
  }

  // Saves one picture per mode, gfichier0.png to gfichier3.png, in the folder named by the
  // environment variable; skipped when that is unset or empty.
  void captures() {
    const QString dossierCaptures = qEnvironmentVariable("FOYALIS_CAPTURES");
    if (dossierCaptures.isEmpty()) QSKIP("FOYALIS_CAPTURES not set");
    for (int mode : {0, 1, 2, 3}) {
      EcranGfichier *f = charger(mode);
      // Row 1 is chalet in the sorted list; the click fills the name box for the picture.
      if (mode == 2) QVERIFY(cliquerLigne(f->List1, 1));
      QVERIFY(f->grab().save(dossierCaptures + QStringLiteral("/gfichier%1.png").arg(mode)));
    }
  }
};

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestGfichier)
#include "tst_gfichier.moc"
