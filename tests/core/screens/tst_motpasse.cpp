/*
 * Drives the password dialog with typed keys and clicks, then checks the state it leaves in memory
 * and on disk. A test puts a mode in the shared remise and loads the dialog, or opens a protected
 * data file, which brings the dialog up from inside the opening call. In that second case the
 * typing must be queued beforehand, because the call returns once the question is settled. Answers
 * to message boxes are likewise queued before the click that raises them. Before a test runs,
 * memory is reset and a new unprotected file "Maison" is created in a new folder; afterwards no
 * queued answer may be left.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>

#include <sodium.h>

#include "core/conteneur.h"
#include "core/screens/motpasse.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fond.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"
#include "portfolio/fichierportefeuille.h"

// The mode the next load of the window gets, as its opener gives it.
Ouverture remise;

namespace {

// Null when the screen is not loaded or is of another class, so the tests also use it to ask
// whether the dialog is still open.
EcranMotPasse *dialogue() { return qobject_cast<EcranMotPasse *>(écranChargé(QStringLiteral("motpasse"))); }

// Runs f once the dialog is on show (inside the wait of VérifierMotPasse).
void quandDialogue(std::function<void(EcranMotPasse *)> f) {
  // The zero delay puts f off until an event loop runs, which happens inside the wait of the
  // opening call. The timer keeps its own copy of f, but what f captures by reference must still
  // exist then. A QFAIL in here leaves this lambda, not the test function that queued it.
  QTimer::singleShot(0, [f] {
    EcranMotPasse *d = dialogue();
    if (!d) {
      QFAIL("no password dialog");
      return;
    }
    f(d);
  });
}

// The box may start with the remembered password, so it is emptied first and ends up holding just
// the new text.
void taper(EcranMotPasse *d, const QString &texte) {
  d->Texte1->clear();
  frapper(d->Texte1, texte);
}

// Gives the uncompressed text of a data file. It starts with the password block, which runs up to
// the first line end, so the tests can compare that block with the one in memory.
QByteArray texteACH(const QString &dossier, const QString &nom) {
  QByteArray t;
  LireFichierCompressé(t, dossier + "/" + nom + ".ACH");
  return t;
}

}  // namespace

// One object runs all the tests in turn, so whatever a test changes in the global state must be
// put back by init, by cleanup or by the test itself.
class TestDialogueMotPasse : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;
  // Set by the Quitter service that initTestCase installs: a request to end the program is noted
  // here and the test carries on.
  bool quitté = false;

  // The file to open is passed through the global state, not as an argument. If the password is
  // refused or cancelled, NomFichier is empty on return, which is how the tests tell a failed
  // opening.
  void ouvrir(const QByteArray &nom) {
    état().NomFichier = nom;
    OuvrirFichier();
  }

 private slots:
  void initTestCase() {
    RéglerCoûtEmpreinte(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    enregistrerÉcransRemplaçants();
    enregistrerÉcransMotsPasse();
    servicesÉcrans().Quitter = [this] { quitté = true; };
  }

  // Both remembered passwords are cleared, since either one can open a protected file without a
  // question and would hide a missing dialog in the next test. The folders are set before
  // CréerFichier, which writes "Maison" there for the tests to open.
  void init() {
    réinitialiserPourTests();
    remise = {};
    préparerBoîtesDeTest();
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    auto &e = état();
    e.MotPasseDépart.clear();
    e.MotPasseTapé.clear();
    e.DateConfirmée = false;
    e.AccèsRefusé = false;
    e.MotPasseEnAttente = false;
    aucunÉcranOuvert();
    quitté = false;
    e.NomFichier = "Maison";
    CréerFichier();
    QCOMPARE(magasins().ÉchecOuverture, false);
  }

  void cleanup() {
    déchargerÉcran(QStringLiteral("motpasse"));
    QCoreApplication::processEvents();
    // An answer still queued means that a box the test expected did not appear, so the test fails
    // here even if its own checks passed.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  void frappeFiltree() {
    ouvrir("Maison");
    remise.mode = 1;
    EcranMotPasse *d = qobject_cast<EcranMotPasse *>(chargerÉcran("motpasse", remise));
    QVERIFY(d);
    frapper(d->Texte1, QString::fromUtf8("é-a 1ç"));
    // Accents are dropped and letters raised, while the hyphen and the space are refused: é gives
    // E, a gives A, 1 stays and ç gives C.
    QCOMPARE(d->Texte1->text(), QStringLiteral("EA1C"));
    QTest::keyClicks(d->Texte1, "abcdefghijklmnop");
    // Four characters are already in the box, so just the first eight of these sixteen letters get
    // in.
    QCOMPARE(d->Texte1->text().size(), 12);
    QCOMPARE(d->Texte1->echoMode(), QLineEdit::Password);
  }

  // Setting, asking (wrong, then right), cancelling, and removing a data file's password.
  void motPasseFichier() {
    ouvrir("Maison");
    QVERIFY(!état().FichierProtégé);
    remise.mode = 1;
    EcranMotPasse *d = qobject_cast<EcranMotPasse *>(chargerÉcran("motpasse", remise));
    QVERIFY(d);
    QVERIFY(d->Commande1(2)->isDefault());
    QCOMPARE(d->Commande1(1)->text(), QStringLiteral("&Confirmer"));
    taper(d, "secret1");
    Boites::répondre(vbNo);  // not confirmed: nothing changes
    QVERIFY(cliquerBouton(d->Commande1(1)));
    QVERIFY(dialogue());
    QVERIFY(!état().FichierProtégé);
    Boites::répondre(vbYes);
    QVERIFY(cliquerBouton(d->Commande1(1)));
    QVERIFY(!dialogue());
    QVERIFY(état().FichierProtégé);
    QCOMPARE(état().MotPasseTapé, QByteArray("SECRET1"));
    const QByteArray texte = texteACH(dossier->chemin(), "Maison");
    // The block in memory must be the very one that was saved, at the head of the file. The
    // password must not be readable in the uncompressed text, nor in the raw bytes checked two
    // lines below.
    QVERIFY(texte.startsWith(donnéesFichier().BlocMotPasse));
    QVERIFY(!texte.contains("SECRET1"));
    QVERIFY(!dossier->lire("Maison.ACH").contains("SECRET1"));
    // The block is the first line of the file and is 528 bytes long; ancienBloc relies on that
    // length when it swaps the block.
    QCOMPARE(Left(texte, texte.indexOf("\r\n")).size(), 528);

    // Remembered: no question.
    ouvrir("Maison");
    QVERIFY(!dialogue());
    QCOMPARE(état().NomFichier, QByteArray("Maison"));

    // Asked: a wrong password any number of times, then the right one.
    état().MotPasseTapé.clear();
    int essais = 0;
    // Each refusal leaves the dialog open in the same wait, so the function queues itself again
    // before returning. It captures itself and essais by reference, which holds because ouvrir
    // returns before they go out of scope. Four wrong tries are made to show that a data file does
    // not share the three-try limit of the program password.
    std::function<void(EcranMotPasse *)> essayer = [&](EcranMotPasse *d) {
      QVERIFY(état().NomFichier.isEmpty());  // no data file counts as open meanwhile
      QVERIFY(état().MotPasseAffiché);
      if (essais < 4) {
        ++essais;
        taper(d, "FAUX");
        Boites::répondre(vbOK);
        QVERIFY(cliquerBouton(d->Commande1(1)));
        QVERIFY(d->Texte1->text().isEmpty());
        quandDialogue(essayer);
        return;
      }
      taper(d, "secret1");
      QVERIFY(cliquerBouton(d->Commande1(1)));
    };
    quandDialogue(essayer);
    ouvrir("Maison");
    QCOMPARE(essais, 4);
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    QVERIFY(!état().MotPasseEnAttente);
    QCOMPARE(état().MotPasseTapé, QByteArray("SECRET1"));
    // The two questions from setting the password (answered No, then Yes) plus four refusals. The
    // accepted try shows no box.
    QCOMPARE(Boites::vues().size(), 4 + 2);
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Le mot de passe est incorrect."));

    // Cancelled: the data file is closed and its tables emptied.
    état().MotPasseTapé.clear();
    Boites::effacer();
    // The box told of here, "Annulation du mot de passe", is raised by the click on the cancel
    // button, so its answer is queued just before.
    quandDialogue([](EcranMotPasse *d) {
      QCOMPARE(d->Commande1(2)->text(), QStringLiteral("&Annuler"));
      Boites::répondre(vbOK);
      QVERIFY(cliquerBouton(d->Commande1(2)));
    });
    ouvrir("Maison");
    QVERIFY(état().NomFichier.isEmpty());
    QVERIFY(!état().MotPasseEnAttente);
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Annulation du mot de passe"));

    // Removed: the box starts with the remembered password; emptied, the block is the template.
    état().MotPasseTapé = "SECRET1";
    ouvrir("Maison");
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    remise.mode = 1;
    d = qobject_cast<EcranMotPasse *>(chargerÉcran("motpasse", remise));
    QCOMPARE(d->Texte1->text(), QStringLiteral("SECRET1"));
    // Confirming an empty box is how a password is taken off. No answer is queued for this click,
    // unlike the one that sets a password.
    d->Texte1->clear();
    QVERIFY(cliquerBouton(d->Commande1(1)));
    QVERIFY(!état().FichierProtégé);
    QCOMPARE(donnéesFichier().BlocMotPasse, donnéesFichier().BlocSansMotPasse);
    // With nothing remembered, opening without a dialog shows that the file on disk really has no
    // password left.
    état().MotPasseTapé.clear();
    ouvrir("Maison");
    QVERIFY(!dialogue());
    QVERIFY(!état().FichierProtégé);
  }

  // A data file's password changed as a person does it: the box shows the
  // password, selected with the caret at its end, and the new one typed in
  // lower case replaces it; the next start opens the file with it.
  void changementDuMotPasseFichier() {
    ouvrir("Maison");
    // Loads the dialog and waits until it is active, because typing over the selected password
    // depends on the focus. A null return covers both a failed load and a window that did not
    // become active in time.
    const auto montrer = [](int mode) -> EcranMotPasse * {
      remise.mode = mode;
      auto *d = qobject_cast<EcranMotPasse *>(chargerÉcran("motpasse", remise));
      if (!d) return nullptr;
      return QTest::qWaitForWindowActive(d, attente::Borne) ? d : nullptr;
    };
    EcranMotPasse *d = montrer(1);
    QVERIFY(d);
    QTest::keyClicks(d->Texte1, "qwertye12");
    Boites::répondre(vbYes);
    QVERIFY(cliquerBouton(d->Commande1(1)));
    QVERIFY(!dialogue());
    d = montrer(1);
    QVERIFY(d);
    QCOMPARE(d->Texte1->text(), QStringLiteral("QWERTYE12"));
    QCOMPARE(d->Texte1->selectedText(), QStringLiteral("QWERTYE12"));
    QCOMPARE(d->Texte1->cursorPosition(), 9);
    // The box is not cleared first: the old password is selected, so the first key must replace
    // it. If it did not, the text would begin with QWERTYE12.
    QTest::keyClicks(d->Texte1, "nouveau7");
    QCOMPARE(d->Texte1->text(), QStringLiteral("NOUVEAU7"));
    Boites::répondre(vbYes);
    QVERIFY(cliquerBouton(d->Commande1(1)));
    QVERIFY(!dialogue());

    // The next start: nothing remembered, the file read again from disk.
    motspasse_essai::réinitialiser();
    état().MotPasseTapé.clear();
    EffaceTables();
    QStringList refus;
    // Collects the text of boxes for which no answer was queued; any text found here means the new
    // password was refused. The handler refers to the local list, so it is taken off again right
    // after the opening.
    Boites::surBoiteSansReponse([&refus](const Boites::Vue &v) { refus << v.texte; });
    quandDialogue([](EcranMotPasse *d) {
      QVERIFY(QTest::qWaitForWindowActive(d, attente::Borne));
      QTest::keyClicks(d->Texte1, "nouveau7");
      QVERIFY(cliquerBouton(d->Commande1(1)));
      // A refused password would keep the dialog, and with it the opening call, waiting.
      // Cancelling lets ouvrir return so that the checks below can report the failure.
      if (dialogue()) QVERIFY(cliquerBouton(d->Commande1(2)));  // refused: give up
    });
    ouvrir("Maison");
    Boites::surBoiteSansReponse({});
    QCOMPARE(refus, QStringList());
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    QVERIFY(état().FichierProtégé);
  }

  void memeMotPasseQueLeLogiciel() {
    ouvrir("Maison");
    auto &d = donnéesFichier();
    // The block is built directly, without the dialog, and the portfolio is marked as modified
    // before saving so that the block reaches the disk. MotPasseTapé was emptied by init, so it is
    // the program password set below that lets the file open unasked.
    d.BlocMotPasse = BlocAvecMotPasse(ModèleBloc(), "COMMUN", IdentifiantInstallation());
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    état().MotPasseDépart = "COMMUN";
    ouvrir("Maison");
    QVERIFY(!dialogue());
    QVERIFY(état().FichierProtégé);
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
  }

  // A block of the older form: identifier, n, o, the password at 70 + o.
  // Once accepted, the file holds its digest instead; the rest of the file
  // is unchanged, the same password opens it again, a wrong one does not.
  void ancienBloc() {
    QByteArray texte = texteACH(dossier->chemin(), "Maison");
    // Positions count from 1. The fifteen letters fill 1 to 15; position 16 holds 48 + 5, the
    // length of VIEUX, and position 17 holds 48 + 123, the offset, so the password starts at 70 +
    // 123 = 193. AvecChampsCohérence comes last, on the filled block. The result replaces the 528
    // bytes of the current block and leaves the rest of the file in place.
    QByteArray bloc = ModèleBloc();
    MidSet(bloc, 1, "ABCDEFGHIJKLMNO");
    MidSet(bloc, 16, Chr(48 + 5));
    MidSet(bloc, 17, Chr(48 + 123));
    MidSet(bloc, 70 + 123, "VIEUX");
    bloc = AvecChampsCohérence(bloc, QByteArray());
    texte.replace(0, 528, bloc);
    const QByteArray avant = texte;
    QCOMPARE(EcrireFichierCompressé(texte, dossier->chemin("Maison.ACH"), dossier->chemin() + "/"),
             RésultatÉcriture::Écrit);
    quandDialogue([](EcranMotPasse *d) {
      taper(d, "vieux");
      QVERIFY(cliquerBouton(d->Commande1(1)));
    });
    ouvrir("Maison");
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    QVERIFY(état().FichierProtégé);
    QCOMPARE(état().MotPasseTapé, QByteArray("VIEUX"));

    const QByteArray après = texteACH(dossier->chemin(), "Maison");
    const qsizetype fin = après.indexOf("\r\n");
    // In the old text the line end follows the 528 bytes of the block, so both sides start at that
    // line end and compare everything after the block.
    QCOMPARE(après.mid(fin), avant.mid(528));
    const QByteArray blocAprès = après.left(fin);
    QCOMPARE(blocAprès.size(), 528);
    QVERIFY(!après.contains("VIEUX"));
    QCOMPARE(donnéesFichier().BlocMotPasse, blocAprès);
    const MotPasseStocké s = LireBlocMotPasse(blocAprès, donnéesFichier().BlocSansMotPasse);
    QCOMPARE(s.forme, MotPasseStocké::Empreinte);
    QVERIFY(s.correspond("VIEUX"));
    QVERIFY(!s.correspond("FAUX"));

    // Opened again from disk: asked, a wrong password refused, the same one accepted.
    état().MotPasseTapé.clear();
    int refus = 0;
    // Same pattern as in motPasseFichier: the refused try queues the next one before it returns to
    // the wait.
    std::function<void(EcranMotPasse *)> essayer = [&](EcranMotPasse *d) {
      if (refus == 0) {
        ++refus;
        taper(d, "FAUX");
        Boites::répondre(vbOK);
        QVERIFY(cliquerBouton(d->Commande1(1)));
        quandDialogue(essayer);
        return;
      }
      taper(d, "vieux");
      QVERIFY(cliquerBouton(d->Commande1(1)));
    };
    quandDialogue(essayer);
    ouvrir("Maison");
    QCOMPARE(refus, 1);
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    QCOMPARE(état().MotPasseTapé, QByteArray("VIEUX"));
    // Opening a file that already holds a digest must leave its contents as they were; the
    // conversion happens once.
    QCOMPARE(texteACH(dossier->chemin(), "Maison"), après);
  }

  // A program password of the older form (each character shifted, then the
  // check sum): once accepted, dessiner.der holds its digest, the bytes
  // before the record kept; the same password still opens, a wrong one not.
  void ancienMotPasseLogiciel() {
    // The filler of 210 bytes stands for what comes before the record. The record is then 19
    // bytes: twelve for the password, a space, four for the sum and two spaces. Padding spaces are
    // not shifted but do count in the sum: VIEUX9 gives 458 and its six spaces 192, so 650 is
    // stored as "650 ".
    QByteArray ancien(210, '\x07');
    const QByteArray clair = LSet("VIEUX9", 12);
    int somme = 0;
    for (int i = 1; i <= 12; ++i) {
      const int c = CodeÀ(clair, i);
      somme += c;
      ancien += Chr(c == ' ' ? ' ' : c + DécalageAncienRecord(i));
    }
    ancien += ' ' + LSet(QByteArray::number(somme), 4) + "  ";
    QVERIFY(dossier->écrire("dessiner.der", ancien));
    QVERIFY(LireMotPasseDépart());
    QCOMPARE(MotPasseDépartStocké().forme, MotPasseStocké::Clair);

    remise.mode = 2;
    EcranMotPasse *d = qobject_cast<EcranMotPasse *>(chargerÉcran("motpasse", remise));
    QVERIFY(d);
    taper(d, "FAUX");
    Boites::répondre(vbOK);
    QVERIFY(cliquerBouton(d->Commande1(1)));
    QCOMPARE(dossier->lire("dessiner.der"), ancien);  // a refused try changes nothing
    taper(d, "vieux9");
    QVERIFY(cliquerBouton(d->Commande1(1)));
    QVERIFY(!dialogue());
    QVERIFY(!état().AccèsRefusé);
    // An accepted program password opens the home panel, which would otherwise stay loaded for the
    // tests that follow.
    déchargerÉcran("fond");

    const QByteArray après = dossier->lire("dessiner.der");
    QCOMPARE(après.left(210), ancien.left(210));
    // The twelve shifted bytes must be gone as well, since the password could be worked out from
    // them.
    QVERIFY(!après.contains(ancien.mid(210, 12)));
    bool trouvé = false;
    const MotPasseStocké s = LireRecordDépart(après, trouvé);
    QVERIFY(trouvé);
    QCOMPARE(s.forme, MotPasseStocké::Empreinte);
    QVERIFY(s.correspond("VIEUX9"));
    QVERIFY(!s.correspond("FAUX"));
    // The remembered password is dropped and the record read again, so acceptance now rests on the
    // digest on disk. "VIEUX", the start of the right password, must not be enough.
    état().MotPasseDépart.clear();
    QVERIFY(LireMotPasseDépart());
    QVERIFY(MotPasseDépartAccepté("VIEUX9"));
    QVERIFY(!MotPasseDépartAccepté("VIEUX"));
  }

  // The program password: two wrong tries leave the dialog, the third ends the program.
  void motPasseLogiciel() {
    QVERIFY(ÉcrireMotPasseDépart("LOGI1"));
    état().MotPasseDépart.clear();
    QVERIFY(LireMotPasseDépart());
    QVERIFY(état().MotPasseDépartDéfini);
    remise.mode = 2;
    EcranMotPasse *d = qobject_cast<EcranMotPasse *>(chargerÉcran("motpasse", remise));
    QVERIFY(d);
    // Access counts as refused from the moment the dialog loads and is granted by the right
    // password alone.
    QVERIFY(état().AccèsRefusé);
    QCOMPARE(d->Commande1(2)->text(), QStringLiteral("&Quitter"));
    QVERIFY(cliquerBouton(d->Commande1(1)));  // empty box: nothing
    QCOMPARE(d->essaisRefusés(), 0);
    for (int i = 0; i < 2; ++i) {
      taper(d, "FAUX");
      Boites::répondre(vbOK);
      QVERIFY(cliquerBouton(d->Commande1(1)));
      QVERIFY(dialogue());
      QVERIFY(d->Texte1->text().isEmpty());
      QVERIFY(!quitté);
    }
    taper(d, "FAUX");
    // The third wrong try raises two boxes, the refusal and then the closing message, so two
    // answers are queued.
    Boites::répondre(vbOK);
    Boites::répondre(vbOK);
    QVERIFY(cliquerBouton(d->Commande1(1)));
    QVERIFY(quitté);
    QVERIFY(Boites::vues().last().texte.startsWith(QStringLiteral("Comme vous n'avez pas écrit le bon mot de passe,")));

    // The right one.
    quitté = false;
    // Quitter just sets a flag in these tests, so the dialog is unloaded by hand before a new one
    // starts with no refused tries.
    déchargerÉcran("motpasse");
    remise.mode = 2;
    d = qobject_cast<EcranMotPasse *>(chargerÉcran("motpasse", remise));
    taper(d, "logi1");
    QVERIFY(cliquerBouton(d->Commande1(1)));
    QVERIFY(!quitté);
    QVERIFY(!état().AccèsRefusé);
    QCOMPARE(état().MotPasseDépart, QByteArray("LOGI1"));
    QVERIFY(!dialogue());
    déchargerÉcran("fond");

    // "&Quitter" ends at once.
    remise.mode = 2;
    d = qobject_cast<EcranMotPasse *>(chargerÉcran("motpasse", remise));
    QVERIFY(cliquerBouton(d->Commande1(2)));
    QVERIFY(quitté);
    // Leaving by "&Quitter" does not grant access, so the flag is still set and is cleared here.
    état().AccèsRefusé = false;
  }

  // The right program password typed in a shown main window: the home panel
  // keeps its own size in the area, with no band above or below it.
  void accueilASaTailleApresLeMotDePasse() {
    // The real home panel is needed here, as the test measures its size and place in the main
    // window.
    enregistrerÉcransAccueil();
    FenetrePrincipale fenêtre;
    fenêtre.resize(1100, 800);
    fenêtre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenêtre, attente::Borne));
    QVERIFY(ÉcrireMotPasseDépart("LOGI1"));
    état().MotPasseDépart.clear();
    QVERIFY(LireMotPasseDépart());
    remise.mode = 2;
    EcranMotPasse *d = qobject_cast<EcranMotPasse *>(chargerÉcran("motpasse", remise));
    QVERIFY(d);
    QVERIFY(QTest::qWaitForWindowActive(d->window(), attente::Borne));
    QTest::keyClicks(d->Texte1, "LOGI1");
    QTest::keyClick(d->Texte1, Qt::Key_Return);
    ATTENDRE(!dialogue());
    Ecran *accueil = écranChargé(QStringLiteral("fond"));
    QVERIFY(accueil);
    // The panel sits in a sub-window of the main area. Equal sizes and a panel at (0, 0) mean that
    // the sub-window adds no border or band; pending events are run first so that the layout has
    // settled.
    auto *s = qobject_cast<QMdiSubWindow *>(accueil->parentWidget());
    QVERIFY(s);
    QApplication::processEvents();
    QCOMPARE(s->size(), accueil->size());
    QCOMPARE(accueil->pos(), QPoint(0, 0));
    const QSize zone = fenêtre.zone()->viewport()->size();
    QCOMPARE(s->pos(), accueil->position(zone));
    déchargerÉcran("fond");
    // Back to the registrations of initTestCase.
    enregistrerÉcransRemplaçants();
    enregistrerÉcransMotsPasse();
  }

  void captures() {
    const QString dossierCaptures = qEnvironmentVariable("FOYALIS_CAPTURES");
    if (dossierCaptures.isEmpty()) QSKIP("FOYALIS_CAPTURES not set");
    ouvrir("Maison");
    // The file name is set again on each turn because loading the dialog may have emptied it.
    // Images are named after the mode, for example motpasse2.png.
    for (int mode : {0, 1, 2}) {
      état().NomFichier = "Maison";
      remise.mode = mode;
      auto *d = qobject_cast<EcranMotPasse *>(rechargerÉcran("motpasse", remise));
      QTest::keyClicks(d->Texte1, "AB12");
      QVERIFY(d->grab().save(dossierCaptures + QStringLiteral("/motpasse%1.png").arg(mode)));
      déchargerÉcran("motpasse");
    }
    // The last turn loads mode 2 and unloads it without a password, which leaves access refused.
    état().AccèsRefusé = false;
    état().NomFichier = "Maison";
  }
};

QTEST_MAIN(TestDialogueMotPasse)
#include "tst_motpasse.moc"
