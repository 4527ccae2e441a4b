/*
 * Drives the data-file chooser of the budget screen by keyboard and mouse, then compares the
 * outcome with the files in a test folder and with the name held in état().NomFichier. init()
 * builds a new folder with two data files, "Maison" and "chalet", and leaves none open, so that
 * ouvrir() brings the screen up with the chooser active. Answers to message boxes, input boxes and
 * the password screen are queued before the click or key that brings them up. cleanup() unloads
 * the screens and fails the test if an answer was left unused.
 */
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <sodium.h>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/screens/motpasse.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "household/budget.h"
#include "household/choixfichier.h"
#include "household/screens/budget.h"
#include "household/screens/choixfichier.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"
#include "support/controles.h"
#include "support/fenetres.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// One data file is a set of six files sharing a base name; deleting and renaming are checked on
// the whole set.
const char *const six[] = {".ACH", ".VEN", ".HIS", ".INV", ".BUD", ".EMP"};

}  // namespace

// Covers the list of names, what may be typed or pasted, and the opening, creating, deleting and
// renaming of data files, with or without a password.
class TestChoixFichier : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  QString chemin(const QString &nom) const { return dossier->chemin(nom); }
  // CréerFichier() takes its name from état().NomFichier. The name is cleared afterwards so that
  // no data file counts as open and the next screen loaded starts on its chooser.
  void créer(const QByteArray &nom) {
    état().NomFichier = nom;
    CréerFichier();
    état().NomFichier.clear();
  }
  // Puts a password on an existing data file: the .ACH text is read, its first 528 bytes are
  // replaced by a block made from the password and this installation's identifier, and the text is
  // written back with the rest unchanged. The data file must have been created first.
  void protéger(const QByteArray &nom, const QByteArray &motPasse) {
    QByteArray texte;
    QVERIFY(LireFichierCompressé(texte, chemin(versÉcran(nom) + ".ACH")) == ÉtatLecture::Lu);
    const QByteArray bloc =
        AvecChampsCohérence(BlocAvecMotPasse(ModèleBloc(), motPasse, IdentifiantInstallation()), QByteArray());
    texte.replace(0, 528, bloc);
    QCOMPARE(EcrireFichierCompressé(texte, chemin(versÉcran(nom) + ".ACH"), dossier->chemin() + "/"),
             RésultatÉcriture::Écrit);
  }
  // The screen with no data file open: the chooser is active.
  EcranBudget *ouvrir() {
    // Any screen left from before is unloaded, so that the new one lists the folder as it is now.
    // Files a test needs in the list must therefore be written before this call.
    déchargerÉcran(QStringLiteral("budget"));
    auto *e = qobject_cast<EcranBudget *>(chargerÉcran(QStringLiteral("budget")));
    if (!e) return nullptr;
    e->activateWindow();
    // Typed keys and focus checks depend on an active window, so the wait comes before any typing.
    // Null is returned when the screen does not load or the window does not become active within
    // the bound.
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    QCoreApplication::processEvents();
    return e;
  }
  // Differs from the test slot liste() by its parameter. The chooser's buttons go by number in
  // these tests: 8 opens, 9 deletes, 10 is "Nouveau", 11 is "Aide" and 12 renames.
  QComboBox *liste(EcranBudget *e) { return e->choix()->ListeModifiable1; }
  // Replaces the combo's text by typing.
  void taper(EcranBudget *e, const QString &texte) {
    // The combo can already hold a name, as it opens on the first of the list, so it is emptied
    // first. Typing sends real keys through the combo's character filter, which setting the text
    // directly would not do.
    QTest::keyClick(liste(e), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(liste(e), Qt::Key_Backspace);
    frapper(liste(e), texte);
  }
  // True only when the six files are there; a set with one missing gives false.
  bool fichiersDe(const QString &nom) const {
    for (const char *x : six)
      if (!QFileInfo::exists(chemin(nom + x))) return false;
    return true;
  }
  void sixFichiers(const QByteArray &nom) {
    // The .ACH file is made by CréerFichier(), so that it is a real one. The others are filled in
    // with a dummy byte where missing, and existing files keep their content.
    if (!QFileInfo::exists(chemin(versÉcran(nom) + ".ACH"))) créer(nom);
    for (const char *x : six)
      if (!QFileInfo::exists(chemin(versÉcran(nom) + x))) QVERIFY(dossier->écrire(versÉcran(nom) + x, "x"));
  }
  void répondreMotPasse(const QByteArray &tapé, bool annuler) {
    // Must be called before the click that opens the password screen, since it only leaves a
    // handler to run then. The handler captures its values by copy because it runs after this
    // function has returned.
    quandMotPasse([tapé, annuler](EcranMotPasse *d) {
      QCOMPARE(d->mode(), 3);
      if (annuler) {
        QVERIFY(cliquerBouton(d->Commande1(2)));
        return;
      }
      QTest::mouseClick(d->Texte1, Qt::LeftButton);
      frapper(d->Texte1, QString::fromLatin1(tapé));
      QCOMPARE(d->Texte1->text(), QString::fromLatin1(tapé));
      QVERIFY(cliquerBouton(d->Commande1(1)));
    });
  }

 private slots:
  void initTestCase() {
    // Uses libsodium's interactive limits, lower than its moderate and sensitive ones, so that the
    // password hashes in fichierProtege() do not slow the run.
    RéglerCoûtEmpreinte(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransMotsPasse();
    enregistrerÉcransBudget();
  }

  void init() {
    réinitialiserPourTests();
    // A new folder for each test row. It comes first because the paths below are taken from it,
    // and the two data files created at the end of init() go into it.
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    état().DateConfirmée = false;
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    // Mode 3 is set before the screen is loaded, so that a mode left by another test does not
    // decide what the budget shows.
    paramètres().DernierModeBudget = 3;
    EffaceTables();
    fixerAujourdhui(QDate(2026, 3, 15));
    créer("Maison");
    créer("chalet");
  }
  void cleanup() {
    // The screens go before the folder does: the next init() replaces the folder, and a screen
    // still loaded would point to files that no longer exist.
    déchargerÉcran(QStringLiteral("budget"));
    déchargerÉcran(QStringLiteral("motpasse"));
    QCoreApplication::processEvents();
    fixerAujourdhui(QDate());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // The ".ACH" files of the folder, any case, the name before the first ".".
  void liste() {
    // Each file written here tests one rule. "Mon.budget.ACH" gives "Mon" and "Zoé.ach" gives
    // "Zoé"; ".ACH" has no name before its dot, "Autre.INV" has another extension and
    // "Copie.ACH.bak" does not end in .ACH, so these three give nothing.
    QVERIFY(dossier->écrire("Mon.budget.ACH", "x"));
    QVERIFY(dossier->écrire("Zoé.ach", "x"));
    QVERIFY(dossier->écrire(".ACH", "x"));
    QVERIFY(dossier->écrire("Autre.INV", "x"));
    QVERIFY(dossier->écrire("Copie.ACH.bak", "x"));
    // The order ignores case: "chalet" comes before "Maison", although a byte comparison would put
    // the capital first. It is also why the combo opens on "chalet".
    const QStringList attendus{"chalet", "Maison", "Mon", "Zoé"};
    QStringList trouvés;
    for (const QByteArray &n : NomsDesFichiersDonnées(dossier->chemin())) trouvés << versÉcran(n);
    QCOMPARE(trouvés, attendus);
    EcranBudget *e = ouvrir();
    QVERIFY(e);
    QVERIFY(!e->Grille2->isVisible());
    ATTENDRE(e->choix()->bouton(8)->isVisible());
    QCOMPARE(e->choix()->noms(), attendus);
    QCOMPARE(liste(e)->currentText(), QStringLiteral("chalet"));
    QVERIFY(!e->bulleVisible());
  }

  void dossierVide() {
    // Removes what init() created, leaving a folder with no data file to list.
    for (const char *x : six) {
      QFile::remove(chemin(QStringLiteral("Maison") + x));
      QFile::remove(chemin(QStringLiteral("chalet") + x));
    }
    EcranBudget *e = ouvrir();
    ATTENDRE(e->bulleVisible());
    // Balloon 0 belongs to the combo. With nothing to choose from it comes up by itself, while in
    // liste(), where names exist, it must stay hidden.
    QCOMPARE(e->bulleAffichée(), 0);
    QVERIFY(e->texteBulleAffichée().startsWith(QStringLiteral("Pour créer un fichier,")));
    QVERIFY(liste(e)->currentText().isEmpty());
  }

  void touches_data() {
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("reste");
    // A refused character is dropped and the typing goes on: "a.b" leaves "ab".
    QTest::newRow("point") << "a.b" << "ab";
    QTest::newRow("ponctuation") << "a,:;&?%$#!/^`*\\\"b" << "ab";
    QTest::newRow("cédille") << "a¸b" << "ab";
    // The filter does not refuse accents as such: "ÀÁÇb" leaves "b", but "Été" in the next row is
    // kept whole.
    QTest::newRow("À à Ç refusés") << "ÀÁÇb" << "b";
    QTest::newRow("é passe") << "Été" << "Été";
    // The limit is 30 characters: of 31 typed, the last one is ignored.
    QTest::newRow("31e caractère") << QString(31, QLatin1Char('x')) << QString(30, QLatin1Char('x'));
  }
  void touches() {
    QFETCH(QString, tape);
    QFETCH(QString, reste);
    EcranBudget *e = ouvrir();
    taper(e, tape);
    QCOMPARE(liste(e)->currentText(), reste);
  }

  // A pasted name is checked whole where it is used.
  void nomColleRefuse_data() {
    QTest::addColumn<QString>("colle");
    QTest::addColumn<int>("bouton");
    // Pasting gets past the key filter, so the buttons must refuse the name themselves. This one
    // would lead out of the data folder.
    QTest::newRow("ouvrir") << "../Maison" << 8;
    QTest::newRow("supprimer") << "a/b" << 9;
    QTest::newRow("trop long") << QString(31, QLatin1Char('y')) << 8;
    QTest::newRow("À") << "Àla" << 8;
  }
  void nomColleRefuse() {
    QFETCH(QString, colle);
    QFETCH(int, bouton);
    // Counted before the screen opens; the same count at the end shows that the refused command
    // neither created nor removed a file.
    const int avant = static_cast<int>(QDir(dossier->chemin()).entryList(QDir::Files).size());
    EcranBudget *e = ouvrir();
    QApplication::clipboard()->setText(colle);
    QTest::keyClick(liste(e), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(liste(e), Qt::Key_V, Qt::ControlModifier);
    // The pasted text arrives unchanged, which proves that the refusal below comes from the button
    // and not from the combo.
    QCOMPARE(liste(e)->currentText(), colle);
    Boites::répondre(vbOK);
    cliquerÀGauche(e->choix()->bouton(bouton));
    // Exactly one box: the refusal comes before any question about creating or deleting.
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("ne peut pas servir de nom de fichier")));
    QVERIFY(état().NomFichier.isEmpty());
    QVERIFY(QFileInfo::exists(chemin("Maison.ACH")));
    QCOMPARE(QDir(dossier->chemin()).entryList(QDir::Files).size(), avant);
  }

  // The combo's balloon is no hover help: the mouse resting on the combo
  // shows nothing, with the chooser active or the budget on show; "Aide"
  // still shows it.
  void survolDuChoix_data() {
    QTest::addColumn<bool>("budgetAffiché");
    QTest::newRow("choix actif") << false;
    QTest::newRow("budget affiché") << true;
  }
  void survolDuChoix() {
    QFETCH(bool, budgetAffiché);
    EcranBudget *e = ouvrir();
    ATTENDRE(e->choix()->bouton(8)->isVisible());
    if (budgetAffiché) {
      taper(e, "Maison");
      QTest::keyClick(liste(e), Qt::Key_Return);
      QVERIFY(e->Grille2->isVisible());
    }
    // The budget on show keeps the field help of its cell editor.
    const int avant = e->bulleVisible() ? e->bulleAffichée() : -1;
    QCOMPARE(avant, budgetAffiché ? 40 : -1);
    // Two positions four pixels apart, so that the pointer moves within the combo and does not
    // merely arrive on it.
    QTest::mouseMove(liste(e), QPoint(10, liste(e)->height() / 2));
    QTest::mouseMove(liste(e), QPoint(14, liste(e)->height() / 2));
    QTest::qWait(1200);  // well past the balloon's delay
    QCOMPARE(e->bulleVisible() ? e->bulleAffichée() : -1, avant);
    if (!budgetAffiché) {
      cliquerÀGauche(e->choix()->bouton(11));
      QCOMPARE(e->bulleAffichée(), 0);
    }
  }

  // The window coming back after the create question (the message box took
  // the focus) leaves the chooser as it was: the name typed stays, and a
  // second Enter asks about it again instead of opening the first name.
  void nomGardeApresLaQuestion_data() {
    QTest::addColumn<bool>("parNouveau");
    QTest::newRow("après « Nouveau »") << true;
    QTest::newRow("nom tapé par-dessus") << false;
  }
  void nomGardeApresLaQuestion() {
    QFETCH(bool, parNouveau);
    EcranBudget *e = ouvrir();
    ATTENDRE(e->choix()->bouton(8)->isVisible());
    if (parNouveau) {
      cliquerÀGauche(e->choix()->bouton(10));
      QVERIFY(liste(e)->currentText().isEmpty());
      frapper(liste(e), "Neuf");
    } else {
      taper(e, "Neuf");
    }
    // Boxes shown add up in Boites::vues(), so its size equals the turn number. The second turn
    // presses Enter without typing again: it passes only if the name is still in the combo.
    for (int fois = 1; fois <= 2; ++fois) {
      Boites::répondre(vbNo);
      QTest::keyClick(liste(e), Qt::Key_Return);
      QCOMPARE(Boites::vues().size(), fois);
      QVERIFY(Boites::vues().last().texte.startsWith(QStringLiteral("Le fichier « Neuf » n'existe pas.")));
      // The box gives the window back its activation and the combo its focus.
      ATTENDRE(QApplication::activeWindow() == e);
      QVERIFY(liste(e)->hasFocus());
      QCOMPARE(liste(e)->currentText(), QStringLiteral("Neuf"));
      QVERIFY(état().NomFichier.isEmpty());
      QVERIFY(!e->Grille2->isVisible());
    }
    QVERIFY(!QFileInfo::exists(chemin("Neuf.ACH")));
  }

  // Enter on an unknown name offers to create it.
  void creation() {
    EcranBudget *e = ouvrir();
    taper(e, "Neuf");
    // "Non" first: the refusal must leave no file, no open name and the focus on the combo, so
    // that the second Enter below works on the name already typed.
    Boites::répondre(vbNo);
    QTest::keyClick(liste(e), Qt::Key_Return);
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, QStringLiteral("Le fichier « Neuf » n'existe pas.\r\nDésirez-vous créer un "
                                                     "fichier au nom de « Neuf ».?"));
    QVERIFY(état().NomFichier.isEmpty());
    QVERIFY(!QFileInfo::exists(chemin("Neuf.ACH")));
    QVERIFY(!e->Grille2->isVisible());
    QVERIFY(liste(e)->hasFocus());

    Boites::répondre(vbYes);
    QTest::keyClick(liste(e), Qt::Key_Return);
    QCOMPARE(état().NomFichier, QByteArray("Neuf"));
    QVERIFY(QFileInfo::exists(chemin("Neuf.ACH")));
    QVERIFY(e->Grille2->isVisible());
    QVERIFY(!e->choix()->bouton(8)->isVisible());
    // A new data file starts with five items, the first being the pension checked on the next
    // line.
    QCOMPARE(e->NbLignes, 5);
    QCOMPARE(versÉcran(e->Grille2->TextMatrix(1, 1)), QStringLiteral("Pension de vieillesse"));
    QVERIFY(e->choix()->noms().contains("Neuf"));
    // With the date fixed in 2026, block 0 is the year before; block 1, used by other tests here,
    // is the current year.
    QCOMPARE(AnnéeBloc(BlocsRevenus()[0]), QByteArray("2025"));
    QVERIFY(!QFileInfo::exists(chemin("Neuf.BUD")));  // nothing changed yet
  }

  // The main window's title names a new file only once it is open: not
  // while its creation is asked, nor after "Non".
  void titrePendantLaQuestion_data() {
    QTest::addColumn<int>("réponse");
    QTest::addColumn<QString>("après");
    // Either answer gives "(aucun)" while the question is on show; only after "Oui" does the title
    // take the new name.
    QTest::newRow("oui") << int(vbYes) << "Fichier : Neuf  -- Accès sans mot de passe";
    QTest::newRow("non") << int(vbNo) << "Fichier : (aucun)";
  }
  void titrePendantLaQuestion() {
    QFETCH(int, réponse);
    QFETCH(QString, après);
    FenetrePrincipaleMontree montrée;
    QVERIFY(montrée.active());
    FenetrePrincipale &f = montrée.fenêtre;
    EcranBudget *e = ouvrir();
    // The screen must be inside the main window and not a window of its own, since the title
    // checked is the main window's.
    QVERIFY(e && !e->isWindow());
    taper(e, "Neuf");
    // The caption timer's tick while the question is on show.
    QString pendant;
    int essais = 0;
    QObject garde;  // its end drops the ticks still pending
    // The key press below does not return while the question is open, so the title has to be read
    // from the event loop. This function re-arms itself with a zero timer until a modal window
    // exists, then ticks the caption and notes the title. It gives up after 1000 tries.
    std::function<void()> guetter = [&] {
      if (QApplication::activeModalWidget()) {
        f.ticLégende();
        pendant = f.windowTitle();
      } else if (++essais < 1000) {
        QTimer::singleShot(0, &garde, guetter);
      }
    };
    QTimer::singleShot(0, &garde, guetter);
    Boites::répondre(réponse);
    QTest::keyClick(liste(e), Qt::Key_Return);
    QCOMPARE(Boites::vues().size(), 1);
    // If the question never came up, this text would still be empty and the comparison would fail.
    QCOMPARE(pendant, QStringLiteral("Fichier : (aucun)"));
    f.ticLégende();
    QCOMPARE(f.windowTitle(), après);
  }

  // An existing name opens: the focus on the combo saved the budget first.
  void ouvertureEtEnregistrement() {
    EcranBudget *e = ouvrir();
    taper(e, "Maison");
    cliquerÀGauche(e->choix()->bouton(8));
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    QVERIFY(e->Grille2->isVisible());
    // The amount is written straight into the current year's block, past the screen, so
    // BudgetModifié has to be set by hand for the save to take place.
    PoserMontantRéel(BlocsRevenus()[1], DébutRevenusBudget, 1, 3, 9);
    magasinBudget().BudgetModifié = true;
    // Giving the focus to the combo is what triggers the save and brings the chooser back in place
    // of the grid.
    cliquerÀGauche(liste(e));
    QVERIFY(QFileInfo::exists(chemin("Maison.BUD")));
    QCOMPARE(magasinBudget().BudgetModifié, false);
    QVERIFY(!e->Grille2->isVisible());
    QCOMPARE(liste(e)->currentText(), QStringLiteral("Maison"));  // the name shown is kept
    // "Nouveau" empties the combo without listing again.
    cliquerÀGauche(e->choix()->bouton(10));
    QVERIFY(liste(e)->currentText().isEmpty());
    QVERIFY(liste(e)->hasFocus());
  }

  // "Supprimer" deletes the six files and closes the open data file.
  void suppression() {
    // init() creates the data file without its full set, so the missing files are added to check
    // that each of the six is deleted.
    sixFichiers("chalet");
    EcranBudget *e = ouvrir();
    taper(e, "Maison");
    cliquerÀGauche(e->choix()->bouton(8));
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    // Clicking the combo makes the chooser active again, which its delete button requires now that
    // the budget is on show.
    cliquerÀGauche(liste(e));
    taper(e, "chalet");
    Boites::répondre(vbNo);
    cliquerÀGauche(e->choix()->bouton(9));
    QVERIFY(fichiersDe("chalet"));
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    taper(e, "chalet");
    Boites::répondre(vbYes);
    cliquerÀGauche(e->choix()->bouton(9));
    // The question must have its second button as the default, so that a bare Enter does not take
    // the first.
    QCOMPARE(Boites::vues().last().boutons & vbDefaultButton2, int(vbDefaultButton2));
    for (const char *x : six) QVERIFY(!QFileInfo::exists(chemin(QStringLiteral("chalet") + x)));
    // The data file deleted is "chalet", while "Maison" was open: it is closed and its six blocks
    // are emptied, yet its files stay on disk.
    QVERIFY(état().NomFichier.isEmpty());  // the open one is closed too
    for (int i = 0; i < 6; ++i) QVERIFY(BlocsRevenus()[i].isEmpty());
    QVERIFY(QFileInfo::exists(chemin("Maison.ACH")));
    ATTENDRE_EGAL(e->choix()->noms(), QStringList{"Maison"});
  }

  void renommage_data() {
    QTest::addColumn<QString>("cible");
    QTest::addColumn<QString>("present");  // a file of the target there before
    QTest::addColumn<bool>("renomme");
    QTest::newRow("nom libre") << "Refuge" << "" << true;
    QTest::newRow("sur un fichier existant") << "Maison" << "" << false;
    // A single file of the target set is enough to refuse the renaming, as going on would
    // overwrite it.
    QTest::newRow("sur une partie de fichier") << "Refuge" << "Refuge.BUD" << false;
    QTest::newRow("même nom") << "chalet" << "" << false;
  }
  void renommage() {
    QFETCH(QString, cible);
    QFETCH(QString, present);
    QFETCH(bool, renomme);
    sixFichiers("chalet");
    if (!present.isEmpty()) QVERIFY(dossier->écrire(present, "autre"));
    EcranBudget *e = ouvrir();
    taper(e, "chalet");
    Boites::répondreSaisie(cible);
    // A refusal shows a second box that needs its own answer. Renaming "chalet" to "chalet"
    // changes nothing and shows none, so an answer queued for it would be left over and fail
    // cleanup().
    if (!renomme && cible != "chalet") Boites::répondre(vbOK);
    cliquerÀGauche(e->choix()->bouton(12));
    const Boites::Vue saisie = Boites::vues().first();
    QVERIFY(saisie.saisie);
    QCOMPARE(saisie.titre, QStringLiteral("Renommer un fichier"));
    QCOMPARE(saisie.texte, QStringLiteral("Écrire le nouveau nom du fichier."));
    QCOMPARE(saisie.défaut, QStringLiteral("chalet"));
    QVERIFY(saisie.gauche >= 2500 && saisie.haut >= 500);
    // For the target "Maison" false is expected although that data file exists: init() made it
    // without a .BUD file, so its set is incomplete, and it must remain so after the refusal.
    QCOMPARE(fichiersDe(cible), renomme || cible == "chalet");
    QCOMPARE(fichiersDe("chalet"), !renomme);
    if (!renomme && cible != "chalet")
      QCOMPARE(Boites::vues().last().texte, "Le fichier «chalet» ne peut pas être remplacé par «" + cible +
                                                 "» car ce dernier existe déjà.");
    if (!present.isEmpty()) QCOMPARE(dossier->lire(present), QByteArray("autre"));
    QCOMPARE(portefeuille().PlacementCourant, -1);
    ATTENDRE(liste(e)->hasFocus());
  }

  // The open data file follows its new name.
  void renommerLeFichierOuvert() {
    EcranBudget *e = ouvrir();
    taper(e, "Maison");
    QTest::keyClick(liste(e), Qt::Key_Return);
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    cliquerÀGauche(liste(e));
    taper(e, "Maison");
    Boites::répondreSaisie("Villa");
    cliquerÀGauche(e->choix()->bouton(12));
    QVERIFY(QFileInfo::exists(chemin("Villa.ACH")));
    QVERIFY(!QFileInfo::exists(chemin("Maison.ACH")));
    QCOMPARE(état().NomFichier, QByteArray("Villa"));
    // An edit made after the renaming has to be saved under the new name, which shows that the
    // open data file was really moved and not just copied.
    PoserMontantRéel(BlocsRevenus()[1], DébutRevenusBudget, 1, 3, 9);
    magasinBudget().BudgetModifié = true;
    EnregistrerBudget();
    QVERIFY(QFileInfo::exists(chemin("Villa.BUD")));
  }

  // A protected data file asks its password before it is deleted or renamed.
  void fichierProtege() {
    protéger("chalet", "CLE9");
    EcranBudget *e = ouvrir();
    taper(e, "chalet");
    // A cancelled password stops the deletion before its confirmation, so no box answer is queued
    // here.
    répondreMotPasse("", true);
    cliquerÀGauche(e->choix()->bouton(9));
    QVERIFY(QFileInfo::exists(chemin("chalet.ACH")));
    QVERIFY(Boites::vues().isEmpty());  // no confirmation asked
    // The password screen took the activation; the keys typed next need the main one active again.
    ATTENDRE(QApplication::activeWindow() == e);

    taper(e, "chalet");
    Boites::répondreSaisie("Refuge");
    répondreMotPasse("", true);
    cliquerÀGauche(e->choix()->bouton(12));
    QVERIFY(QFileInfo::exists(chemin("chalet.ACH")));
    QVERIFY(!QFileInfo::exists(chemin("Refuge.ACH")));
    ATTENDRE(QApplication::activeWindow() == e);

    taper(e, "chalet");
    Boites::répondreSaisie("Refuge");
    // The right password this time. The renamed file keeps its protection, and the deletion at the
    // end goes by the password already given.
    répondreMotPasse("CLE9", false);
    cliquerÀGauche(e->choix()->bouton(12));
    QVERIFY(QFileInfo::exists(chemin("Refuge.ACH")));
    ATTENDRE(QApplication::activeWindow() == e);

    // The password given is remembered for the run: the deletion only confirms.
    taper(e, "Refuge");
    Boites::répondre(vbYes);
    cliquerÀGauche(e->choix()->bouton(9));
    QVERIFY(!QFileInfo::exists(chemin("Refuge.ACH")));
  }
};

QTEST_MAIN(TestChoixFichier)
#include "tst_choixfichier.moc"
