/*
 * Checks the options screen: what its boxes accept, how folder names are normalised, and what
 * saving does to settings, files and passwords. A typical test loads the screen, fills boxes,
 * queues the answers to the message boxes in the order they will appear, then clicks the save
 * button. A save counts as accepted when the screen has gone, and the result is read back from the
 * global settings or from disk. Settings are reset before each test, but the folder on disk is
 * shared by them all.
 */
#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include "core/screens/depart.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/motspasse.h"
#include "core/screens/parametre.h"
#include "core/screens/motpasse.h"
#include "core/parametres.h"
#include "core/magasins.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/support.h"
#include "support/saisie.h"
#include "quotes/symboles.h"

// The mode the next load of the window gets, as its opener gives it.
Ouverture remise;


// The one test folder lasts for the whole run, so folders made by a test are still there for the
// next. A test that checks that a folder is created or absent therefore needs a name no other test
// uses, such as "ailleurs".
class TestOptions : public QObject {
  Q_OBJECT
  DossierTest dossier;

  // Reloads the screen, so nothing typed earlier remains. Gives null if the screen is of another
  // class or its timer is still active when the time limit is reached.
  EcranParametre *ouvrir() {
    auto *e = qobject_cast<EcranParametre *>(rechargerÉcran(QStringLiteral("parametre")));
    // The fill runs on the window's first timer tick.
    if (e && !QTest::qWaitFor([e] { return !e->Minuterie1.isActive(); }, attente::Borne)) return nullptr;
    return e;
  }
  // The window shown and active, for real keys and clicks.
  EcranParametre *ouvrirActive() {
    auto *e = ouvrir();
    return QTest::qWaitForWindowActive(e, attente::Borne) ? e : nullptr;
  }
  // True means the click saved and unloaded the screen; false means a refusal, or a button that is
  // hidden or disabled. The screen is looked up right after the click, so answers to any box must
  // be queued before the call. After true, e must not be used again.
  bool cliquerEnregistrer(EcranParametre *e) {
    QPushButton *b = e->Commande1(0);
    if (!b->isVisible() || !b->isEnabled()) return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return !écranChargé(QStringLiteral("parametre"));
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    // Two operations and 8 MiB of memory for a password hash, a low cost that keeps the password
    // tests quick.
    RéglerCoûtEmpreinte(2, 8192 * 1024);
    QDir().mkpath(dossier.chemin(QStringLiteral("prog")));
    fixerDossierLogiciel(dossier.chemin(QStringLiteral("prog")));
    enregistrerÉcransRemplaçants();
    enregistrerÉcransOptions();
  }
  void init() {
    réinitialiserPourTests();
    remise = {};
    Boites::effacer();
    auto &p = paramètres();
    p.DossierDonnées = depuisÉcran(dossier.chemin(QStringLiteral("donnees/")));
    QDir().mkpath(dossier.chemin(QStringLiteral("donnees")));
    // Known starting values: the tests of refused saves compare against this copies folder and the
    // 21 days to show that nothing was changed.
    p.DossierCopie = "A:\\";
    p.ChoixMilliers = 0;
    p.VirguleDécimale = -1;
    p.JoursAvisÉchéance = 21;
    // 0 stands for an ordinary start; tests that need the first run put -99 here.
    état().ÉtapeDépart = 0;
    état().NomFichier = "Maison";
  }

  // The box numbers match those of Texte1: 0 for the data folder, 1 for the copies folder, 2 for
  // the password and 3 for the days.
  void saisie_data() {
    QTest::addColumn<int>("boite");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("garde");
    QTest::newRow("dossier: separateur") << 0 << "c:\\donnees\\2026" << "c:/donnees/2026";
    QTest::newRow("dossier: tout nom natif") << 1 << "/a.b,c;d&e?f%g$h#i!j^k`l*m\"n\u00B8o" << "/a.b,c;d&e?f%g$h#i!j^k`l*m\"n\u00B8o";
    // The tab, the control character and the ideograph, which Windows-1252 cannot hold, are
    // dropped; the four plain letters stay.
    QTest::newRow("dossier: controles et hors cp1252") << 0 << "/a\tb\u0001c\u4E2Dd" << "/abcd";
    QTest::newRow("dossier: casse gardee") << 0 << "/home/Moi/Données" << "/home/Moi/Données";
    // Accents go and letters are raised, while the hyphen and the exclamation mark are dropped.
    // Folder names, by contrast, keep their case and accents in the row above.
    QTest::newRow("mot de passe") << 2 << "éte-9z!Ç" << "ETE9ZC";
    QTest::newRow("jours") << 3 << "1a4" << "14";
  }
  void saisie() {
    QFETCH(int, boite);
    QFETCH(QString, tape);
    QFETCH(QString, garde);
    QCOMPARE(filtrerSaisieOptions(boite, tape), garde);
  }

  // An empty expected text means that the name is refused. A kept path has its outer spaces
  // removed and ends with one slash.
  void normalisation_data() {
    QTest::addColumn<bool>("copie");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("donnees absolu") << false << " /srv/foyer/donnees " << "/srv/foyer/donnees/";
    QTest::newRow("donnees barre finale") << false << "/srv/foyer/" << "/srv/foyer/";
    // A drive is written as a capital letter with a colon and a backslash, so "a:" becomes "A:\".
    // The rows accept A and B and refuse C.
    QTest::newRow("donnees lecteur A") << false << "a:" << "A:\\";
    QTest::newRow("donnees B court") << false << "B:\\" << "B:\\";
    QTest::newRow("donnees lettre C") << false << "C:/DONNEES" << "";
    QTest::newRow("donnees relatif") << false << "donnees" << "";
    // An empty level and a step up through ".." are refused, not tidied up into another path.
    QTest::newRow("donnees niveau vide") << false << "/srv//x" << "";
    QTest::newRow("donnees remontee") << false << "/srv/../etc" << "";
    QTest::newRow("copie B:\\COPIES") << true << "B:\\COPIES" << "B:\\";
    QTest::newRow("copie lettre seule A") << true << "a" << "A:\\";
    QTest::newRow("copie DSAUVE") << true << "DSAUVE" << "";
    QTest::newRow("copie DX") << true << "DX" << "";
    QTest::newRow("copie absolu") << true << "/media/sauve" << "/media/sauve/";
  }
  void normalisation() {
    QFETCH(bool, copie);
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    QCOMPARE(copie ? normaliserDossierCopie(texte) : normaliserDossierDonnées(texte), attendu);
  }

  // Typing filters the typed characters only: the points already in the
  // folder stay, and the limit of 80 applies to typing, not to the folder.
  void saisieAuClavier() {
    // The name holds a point in ".local", so the comparison below would show any filtering of the
    // text that was already in the box.
    const QString avecPoints = dossier.chemin(QStringLiteral(".local/share/foyalis/"));
    QDir().mkpath(avecPoints);
    paramètres().DossierDonnées = depuisÉcran(avecPoints);
    auto *e = ouvrirActive();
    QVERIFY(e);
    QLineEdit *t = e->Texte1(0);
    QTest::mouseClick(t, Qt::LeftButton);
    // Moves the caret to the end without selecting; with a selection the first key would replace
    // the folder instead of adding to it.
    t->end(false);
    QTest::keyClicks(t, QStringLiteral("x.y\\z"));
    QCOMPARE(t->text(), avecPoints + QStringLiteral("x.y/z"));
    QLineEdit *jours = e->Texte1(3);
    jours->clear();
    QTest::mouseClick(jours, Qt::LeftButton);
    QTest::keyClicks(jours, QStringLiteral("1a45"));
    // The letter is dropped, and the 5 no longer fits because the box takes two digits.
    QCOMPARE(jours->text(), QStringLiteral("14"));
    déchargerÉcran(QStringLiteral("parametre"));
  }

  void dossierLongGardeEntier() {
    // Sixty letters on top of the test folder bring the path over 80 characters, which the next
    // line makes sure of.
    const QString long_ = dossier.chemin(QStringLiteral("un-dossier-dont-le-nom-est-long/") + QString(60, QLatin1Char('n')) + QLatin1Char('/'));
    QVERIFY(long_.size() > 80);
    QVERIFY(QDir().mkpath(long_));
    paramètres().DossierDonnées = depuisÉcran(long_);
    // A copies folder inside the test folder, so that saving does not depend on drive A.
    paramètres().DossierCopie = depuisÉcran(dossier.chemin(QStringLiteral("copies/")));
    auto *e = ouvrirActive();
    QVERIFY(e);
    QLineEdit *t = e->Texte1(0);
    QCOMPARE(t->text(), long_);
    QTest::mouseClick(t, Qt::LeftButton);
    t->end(false);
    // The path is already over the limit for typing, so this key must add nothing and, above all,
    // cut nothing off.
    QTest::keyClick(t, Qt::Key_Z);
    QCOMPARE(t->text(), long_);
    QVERIFY(cliquerEnregistrer(e));
    QCOMPARE(versÉcran(paramètres().DossierDonnées), long_);
    // The folder was saved back unchanged, so the question about a modified folder must not
    // appear.
    QVERIFY(Boites::vues().isEmpty());
  }

  // The question comes before the text is checked; "Non" keeps the old folder
  // and the rest is saved; a refusal further on changes nothing.
  void dossierQuestionPuisControle_data() {
    QTest::addColumn<QString>("donnees");
    QTest::addColumn<QString>("copie");
    QTest::addColumn<int>("reponse");
    QTest::addColumn<bool>("enregistre");
    QTest::addColumn<QString>("dernier");
    // With No the bad name is dropped before it is checked, so the save goes through. With Yes the
    // same name is refused. In the last row the name is good, but the copies folder is the new
    // data folder, a check that comes after the question.
    QTest::newRow("invalide, non") << "rel" << "copies" << int(vbNo) << true << "";
    QTest::newRow("invalide, oui") << "rel" << "copies" << int(vbYes) << false << "Impossible de créer le dossier indiqué.";
    QTest::newRow("copie = nouveau dossier") << "neuf" << "neuf" << int(vbYes) << false
                                             << "Le dossier des copies de sécurité ne peut pas être";
  }
  void dossierQuestionPuisControle() {
    QFETCH(QString, donnees);
    QFETCH(QString, copie);
    QFETCH(int, reponse);
    QFETCH(bool, enregistre);
    QFETCH(QString, dernier);
    // "rel" is typed as it stands, since it has to stay a relative name; the other names are
    // placed in the test folder.
    const auto chemin = [this](const QString &n) { return n == QLatin1String("rel") ? n : dossier.chemin(n); };
    const QByteArray ancien = paramètres().DossierDonnées;
    auto *e = ouvrirActive();
    QVERIFY(e);
    remplacerTexte(e->Texte1(0), chemin(donnees));
    remplacerTexte(e->Texte1(1), chemin(copie));
    // The number of days shows whether the rest was saved: 9 after an accepted save, still 21
    // after a refusal.
    remplacerTexte(e->Texte1(3), QStringLiteral("9"));
    Boites::répondre(reponse);
    // Answers are used in order: the question about the folder comes first, and a second box
    // follows only when the save is refused.
    if (!enregistre) Boites::répondre(vbOK);
    QCOMPARE(cliquerEnregistrer(e), enregistre);
    QVERIFY(Boites::vues().first().texte.startsWith(QStringLiteral("Le nom du dossier des fichiers a été modifié.")));
    if (!dernier.isEmpty()) QVERIFY(Boites::vues().last().texte.startsWith(dernier));
    QCOMPARE(paramètres().DossierDonnées, ancien);
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    QCOMPARE(paramètres().JoursAvisÉchéance, enregistre ? 9 : 21);
    QCOMPARE(paramètres().DossierCopie, enregistre ? depuisÉcran(chemin(copie) + QLatin1Char('/')) : QByteArray("A:\\"));
    déchargerÉcran(QStringLiteral("parametre"));
  }

  // The symbol edits are saved into the old folder before the new folder's list is read.
  void changementDeDossierGardeLesSymboles() {
    // One entry is 42 bytes: the mark 0x1F, a name padded to 30 and a symbol padded to 11. The
    // flag set below marks the list as having edits still to be saved.
    magasinSymboles().TexteSymboles = (QByteArray("\x1f") + LSet("Vinci", 30) + LSet("DG.PA", 11));
    magasinSymboles().SymbolesModifiés = true;
    auto *e = ouvrirActive();
    QVERIFY(e);
    remplacerTexte(e->Texte1(0), dossier.chemin(QStringLiteral("nouveau")));
    remplacerTexte(e->Texte1(1), dossier.chemin(QStringLiteral("copies")));
    Boites::répondre(vbYes);
    QVERIFY(cliquerEnregistrer(e));
    QVERIFY(QFileInfo::exists(dossier.chemin(QStringLiteral("donnees/Symboles.foy"))));
    // The new folder has no symbol file, so the list in memory must be empty; keeping the old one
    // would carry it over into the new folder.
    QVERIFY(magasinSymboles().TexteSymboles.isEmpty());
    // Back to the old folder, to read from disk what was saved there before the change.
    paramètres().DossierDonnées = depuisÉcran(dossier.chemin(QStringLiteral("donnees/")));
    LireSymboles();
    QCOMPARE(magasinSymboles().TexteSymboles, (QByteArray("\x1f") + LSet("Vinci", 30) + LSet("DG.PA", 11)));
  }

  // Escape leaves without saving; on the first run the options stay.
  void echappement() {
    auto *e = ouvrirActive();
    QVERIFY(e);
    // A change is needed here, or the check that 21 is kept would prove nothing.
    remplacerTexte(e->Texte1(3), QStringLiteral("5"));
    QTest::keyClick(e->Texte1(3), Qt::Key_Escape);
    QVERIFY(!écranChargé(QStringLiteral("parametre")));
    QCOMPARE(paramètres().JoursAvisÉchéance, 21);
    état().ÉtapeDépart = -99;
    e = ouvrirActive();
    QVERIFY(e);
    QTest::keyClick(e->Texte1(3), Qt::Key_Escape);
    QVERIFY(écranChargé(QStringLiteral("parametre")));
    // On the first run Escape leaves the screen loaded, so the test unloads it itself.
    déchargerÉcran(QStringLiteral("parametre"));
  }

  void guideDesSeparateurs() {
    auto *e = ouvrir();
    // Buttons 0 to 2 are the thousands choices, numbered as in ChoixMilliers; 3 and 4 are the
    // decimal ones. The settings made by init give 0 and 3.
    QVERIFY(e->Option1(0)->isChecked() && e->Option1(3)->isChecked());
    QTest::mouseClick(e->Option1(1), Qt::LeftButton);
    // The comma cannot serve both purposes: taking it for thousands moves the decimal choice from
    // 3 to 4 and hides 3. Going back to 0 shows 1 and 3 again.
    QVERIFY(e->Option1(4)->isChecked());
    QVERIFY(e->Option1(3)->isHidden() && e->Option1(2)->isHidden());
    QTest::mouseClick(e->Option1(0), Qt::LeftButton);
    QVERIFY(!e->Option1(1)->isHidden() && !e->Option1(3)->isHidden());
    // Decimal comma: the thousands comma goes, unchecked.
    QTest::mouseClick(e->Option1(3), Qt::LeftButton);
    QVERIFY(e->Option1(1)->isHidden() && !e->Option1(1)->isChecked());
    déchargerÉcran(QStringLiteral("parametre"));
  }

  void enregistrementCreeLeDossier() {
    auto *e = ouvrir();
    // Neither level exists yet, so saving has to create the parent as well as the folder itself.
    const QString nouveau = dossier.chemin(QStringLiteral("autre/niveau"));
    remplacerTexte(e->Texte1(0), nouveau);
    remplacerTexte(e->Texte1(1), dossier.chemin(QStringLiteral("copies")));
    // An empty box for the days is saved as 0, which replaces the 21 set by init.
    e->Texte1(3)->clear();
    QTest::mouseClick(e->Option1(2), Qt::LeftButton);
    Boites::répondre(vbYes);
    QVERIFY(cliquerEnregistrer(e));
    auto &p = paramètres();
    QCOMPARE(versÉcran(p.DossierDonnées), nouveau + QLatin1Char('/'));
    QVERIFY(QFileInfo(nouveau).isDir());
    QCOMPARE(versÉcran(p.DossierCopie), dossier.chemin(QStringLiteral("copies/")));
    QCOMPARE(p.JoursAvisÉchéance, 0);
    QCOMPARE(p.ChoixMilliers, 2);
    QCOMPARE(p.SéparateurDécimal, ',');
    // After a move to another folder no data file counts as open, since "Maison" belonged to the
    // old one.
    QVERIFY(état().NomFichier.isEmpty());
    // The settings themselves are written in the program folder, not in the data folder.
    QVERIFY(QFileInfo::exists(dossier.chemin(QStringLiteral("prog/defaut"))));
    QVERIFY(Boites::vues().first().texte.startsWith(QStringLiteral("Le nom du dossier des fichiers a été modifié.")));
  }

  void refusNonGardeLeDossier() {
    auto *e = ouvrir();
    const QByteArray ancien = paramètres().DossierDonnées;
    remplacerTexte(e->Texte1(0), dossier.chemin(QStringLiteral("ailleurs")));
    remplacerTexte(e->Texte1(1), dossier.chemin(QStringLiteral("copies")));
    Boites::répondre(vbNo);
    QVERIFY(cliquerEnregistrer(e));
    // No keeps the folder, the open file and the disk as they were, yet the screen still closes as
    // saved.
    QCOMPARE(paramètres().DossierDonnées, ancien);
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    QVERIFY(!QFileInfo::exists(dossier.chemin(QStringLiteral("ailleurs"))));
  }

  // An empty cell leaves the box as it is, "=" copies the data folder into the copies box and
  // "prog" stands for the program folder. Other texts are typed as given.
  void refus_data() {
    QTest::addColumn<QString>("donnees");
    QTest::addColumn<QString>("copie");
    QTest::addColumn<QString>("message");
    QTest::newRow("copie = donnees") << "" << "=" << "Le dossier des copies de sécurité ne peut pas être";
    QTest::newRow("copie = logiciel") << "" << "prog" << "Le dossier des copies de sécurité ne peut pas être";
    QTest::newRow("copie lettre C") << "" << "CSAUVE" << "Impossible de créer le dossier indiqué.";
    QTest::newRow("donnees relatif") << "rel" << "" << "Impossible de créer le dossier indiqué.";
  }
  void refus() {
    QFETCH(QString, donnees);
    QFETCH(QString, copie);
    QFETCH(QString, message);
    état().ÉtapeDépart = -99;  // no folder question on the first run
    auto *e = ouvrir();
    if (!donnees.isEmpty()) remplacerTexte(e->Texte1(0), donnees);
    if (copie == QLatin1String("=")) remplacerTexte(e->Texte1(1), e->Texte1(0)->text());
    else if (copie == QLatin1String("prog")) remplacerTexte(e->Texte1(1), dossier.chemin(QStringLiteral("prog")));
    else if (!copie.isEmpty()) remplacerTexte(e->Texte1(1), copie);
    Boites::répondre(vbOK);
    QVERIFY(!cliquerEnregistrer(e));
    // Exactly one box: the refusal, with no folder question before it and no second message after
    // it.
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues().first().texte.startsWith(message));
    QCOMPARE(paramètres().DossierCopie, QByteArray("A:\\"));
    déchargerÉcran(QStringLiteral("parametre"));
  }

  void motDePasse() {
    état().ÉtapeDépart = 0;
    état().MotPasseDépart.clear();
    auto *e = ouvrir();
    remplacerTexte(e->Texte1(1), dossier.chemin(QStringLiteral("copies")));
    remplacerTexte(e->Texte1(2), QStringLiteral("SECRET1"));
    QVERIFY(cliquerEnregistrer(e));
    QVERIFY(LireMotPasseDépart());
    // Read back from disk first, so the password is checked against the stored record.
    QVERIFY(MotPasseDépartAccepté("SECRET1"));

    // A failed write is told and the old password stays.
    e = ouvrir();
    remplacerTexte(e->Texte1(2), QStringLiteral("AUTRE2"));
    // A program folder that is gone: the record cannot be written.
    fixerDossierLogiciel(dossier.chemin(QStringLiteral("parti")));
    Boites::répondre(vbOK);
    Boites::répondre(vbOK);  // defaut1 cannot be written there either
    // The screen closes even though the password could not be written; the message is the one sign
    // of the failure.
    QVERIFY(cliquerEnregistrer(e));
    fixerDossierLogiciel(dossier.chemin(QStringLiteral("prog")));
    QVERIFY(Boites::vues().first().texte.startsWith(QStringLiteral("Le mot de passe n'a pas pu être enregistré.")));
    // With the right program folder back in place, the record on disk must still be that of the
    // first password.
    LireMotPasseDépart();
    QVERIFY(MotPasseDépartAccepté("SECRET1"));
    QVERIFY(!MotPasseDépartAccepté("AUTRE2"));
  }

  // A program password changed as a person does it: the password shown is
  // selected (typing replaces it), or emptied by Backspace; lower-case keys,
  // a letter twice. The new one opens at the next start, the old one not.
  void changementDuMotDePasse_data() {
    QTest::addColumn<bool>("vider");
    QTest::newRow("tapé sur le mot de passe montré") << false;
    QTest::newRow("vidé puis tapé") << true;
  }
  void changementDuMotDePasse() {
    QFETCH(bool, vider);
    // The real password dialog is needed for the simulated starts below, so it is registered over
    // what initTestCase set up.
    enregistrerÉcran(QStringLiteral("motpasse"), [](const Ouverture &o) { return new EcranMotPasse(o); });
    QVERIFY(ÉcrireMotPasseDépart("ABC1"));
    // The next start: the password read from disk, typed in its dialog.
    const auto démarrer = [](const QString &tapé) -> bool {
      motspasse_essai::réinitialiser();
      état().MotPasseDépart.clear();
      if (!LireMotPasseDépart() || !état().MotPasseDépartDéfini) return false;
      remise.mode = 2;
      auto *d = qobject_cast<EcranMotPasse *>(chargerÉcran(QStringLiteral("motpasse"), remise));
      if (!d) return false;
      if (!QTest::qWaitForWindowActive(d, attente::Borne)) return false;
      QTest::keyClicks(d->Texte1, tapé);
      QTest::keyClick(d->Texte1, Qt::Key_Return);
      const bool entré = !état().AccèsRefusé;
      déchargerÉcran(QStringLiteral("motpasse"));
      déchargerÉcran(QStringLiteral("fond"));
      état().AccèsRefusé = false;
      return entré;
    };
    QStringList refus;
    // Gathers the boxes that have no queued answer. The list must stay empty until the old
    // password is tried at the end, which is where the refusal is expected.
    Boites::surBoiteSansReponse([&refus](const Boites::Vue &v) { refus << v.texte; });
    QVERIFY(démarrer(QStringLiteral("abc1")));
    QCOMPARE(état().MotPasseDépart, QByteArray("ABC1"));
    paramètres().DossierCopie = depuisÉcran(dossier.chemin(QStringLiteral("copies/")));
    auto *e = ouvrirActive();
    QVERIFY(e);
    QLineEdit *t = e->Texte1(2);
    QCOMPARE(t->text(), QStringLiteral("ABC1"));
    QTest::mouseClick(t, Qt::LeftButton);
    ATTENDRE(t->hasFocus());
    // What the focus does to the caret has run.
    QCoreApplication::processEvents();
    if (vider) {
      // One Backspace would empty the box if the password were still selected; four also cover a
      // plain caret at the end, one for each character of ABC1.
      for (int k = 0; k < 4; ++k) QTest::keyClick(t, Qt::Key_Backspace);
      QCOMPARE(t->text(), QString());
    } else {
      // The selection may come a little after the focus, so it is waited for before typing over
      // it.
      ATTENDRE_EGAL(t->selectedText(), QStringLiteral("ABC1"));
      QCOMPARE(t->cursorPosition(), 4);
    }
    QTest::keyClicks(t, QStringLiteral("zz9"));
    QCOMPARE(t->text(), QStringLiteral("ZZ9"));
    QVERIFY(cliquerEnregistrer(e));
    QCOMPARE(refus, QStringList());
    QVERIFY(démarrer(QStringLiteral("zz9")));
    QCOMPARE(refus, QStringList());
    // The old password must now fail. No answer is queued for the refusal, so its text goes to the
    // list checked below.
    QVERIFY(!démarrer(QStringLiteral("abc1")));
    QVERIFY(refus.contains(QStringLiteral("Le mot de passe est incorrect.")));
    // The handler refers to the local list and has to be removed before the function ends. The
    // screens are then registered again as in initTestCase.
    Boites::surBoiteSansReponse({});
    enregistrerÉcransRemplaçants();
    enregistrerÉcransOptions();
  }

  // The first run: no folder question, and the start-up runs again.
  void premierDepart() {
    // Brings in the start screens, because a first save has to lead back to the start-up.
    enregistrerÉcransDémarrage();
    enregistrerÉcransOptions();
    état().ÉtapeDépart = -99;
    auto *e = ouvrir();
    remplacerTexte(e->Texte1(0), dossier.chemin(QStringLiteral("premier")));
    remplacerTexte(e->Texte1(1), dossier.chemin(QStringLiteral("copies")));
    QVERIFY(cliquerEnregistrer(e));
    QVERIFY(Boites::vues().isEmpty());
    QCOMPARE(versÉcran(paramètres().DossierDonnées), dossier.chemin(QStringLiteral("premier/")));
    // On the first run the file name survives the choice of a folder, whereas a later change of
    // folder empties it.
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    QVERIFY(écranChargé(QStringLiteral("depart")));
    QVERIFY(!écranChargé(QStringLiteral("parametre")));
    déchargerÉcran(QStringLiteral("depart"));
    état().ÉtapeDépart = 0;
  }

  void apparence() {
    auto *e = ouvrir();
    QCOMPARE(e->Etiquette1(4)->text(),
             QStringLiteral("Si vous désirez un mot de passe pour entrer dans le logiciel, tapez-le ci-dessous. Notez ce "
                            "mot de passe car sans lui vous n'aurez plus accès au logiciel."));
    // Takes a picture of the screen as it stands after loading, before any box is changed.
    capturer(e, QStringLiteral("options.png"));
    déchargerÉcran(QStringLiteral("parametre"));
  }
};

QTEST_MAIN(TestOptions)
#include "tst_parametre.moc"
