/*
 * Exercises the program's start-up, from the loading of the main window to the home panel. A test
 * usually writes settings files, calls demarrer() to load the main window and then the start
 * screen, and moves the sequence on with tic(), which runs the timer's step without the wait.
 * Depending on the settings, that step leads to the first-run notice, the date question, the
 * password window or the home panel. The results are read from the screens loaded,
 * état().ÉtapeDépart, the settings, the files on disk and the calls recorded in journal. Other
 * tests check the logon entry, the forbidden locations, the date in the menu bar and the screen
 * scale.
 */
#include "core/screens/fond.h"
#include "core/calcul.h"
#include "core/screens/depart.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <sodium.h>
#include <QLineEdit>
#include <QtTest>

#include <memory>
#include "household/budget.h"

// init() rebuilds the temporary folder, the main window and the global state for every test and
// data row; cleanup() takes them down in the reverse order of dependence.
class TestDemarrage : public QObject {
  Q_OBJECT
  std::unique_ptr<DossierTest> dossier;
  // Declared after the folder, so it is destroyed before it.
  std::unique_ptr<FenetrePrincipale> f;
  // Names of the services called, in order. The replacements set in init() only record, so a test
  // can tell how far the start-up went without opening a data file.
  QStringList journal;
  // Counts the requests to quit; the replaced service does not end the test program.
  int quitter = 0;
  const QDate aujourdhuiEssai{2026, 12, 15};

  // The folder functions add the final slash, so callers append a bare file name.
  QString programme() const { return dossier->chemin(QStringLiteral("programme")) + QLatin1Char('/'); }
  QString donnees() const { return dossier->chemin(QStringLiteral("donnees")) + QLatin1Char('/'); }
  // Lies under "config" because init() points XDG_CONFIG_HOME there; the user's own autostart
  // folder is not touched.
  QString entree() const { return dossier->chemin(QStringLiteral("config/autostart/Mémento Foyalis.desktop")); }

  // Null when the screen is not loaded, so it also serves as the test of its presence.
  EcranDepart *depart() { return qobject_cast<EcranDepart *>(écranChargé(QStringLiteral("depart"))); }

  // Settings of a data file already chosen, with the last use n days ago.
  void ecrireReglages(int joursDepuis, const QByteArray &version) {
    // Fills the global settings, has them written to the program folder, then forgets them. The
    // folder must already be set by fixerDossierLogiciel.
    auto &p = paramètres();
    p.DossierDonnées = QDir::toNativeSeparators(donnees()).toUtf8();
    p.VersionInstallée = version;
    QVERIFY(EcrireParamètres());
    // -1000 stands for "never used" and stores 0. A negative count gives a last use in the future:
    // -5 stores today's number plus 5.
    p.DernierJour = joursDepuis == -1000 ? 0 : JourDuJour() - joursDepuis;
    QVERIFY(EcrireParamètresAffichage());
    // With memory back to its defaults, the start-up can only find these values by reading the
    // files.
    p = Paramètres{};
  }

  // The main window's loading comes first, as in the program. The result is null if another kind
  // of screen was loaded, which tic() turns into a failure.
  EcranDepart *demarrer() {
    ChargementFenêtrePrincipale(f.get());
    return qobject_cast<EcranDepart *>(chargerÉcran(QStringLiteral("depart")));
  }

  // The start screen's timer, moved on to its tick (3 s after the load on a
  // display, at once back from the albums); a tick already run is not run again.
  static bool tic(EcranDepart *d) {
    // Lets a test write QVERIFY(tic(demarrer())) and get a failed check where a null screen would
    // otherwise crash.
    if (!d) return false;
    // Pending events run first and may already fire a very short timer, such as the 1 ms one used
    // on return from the albums; hence the check that follows.
    QApplication::processEvents();
    if (d->Minuterie1.isActive()) {
      // Stopped before the direct call, so the same step cannot be fired a second time by the
      // event loop.
      d->Minuterie1.stop();
      d->Minuterie1Timer();
    }
    return true;
  }

 private slots:
  void initTestCase() {
    // Zero means just initialised and 1 already initialised; only a negative result is a failure.
    QVERIFY(sodium_init() >= 0);
    // The lowest cost libsodium accepts keeps the password tests quick; the number of rounds is
    // not what they check.
    RéglerCoûtEmpreinte(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    enregistrerÉcransDémarrage();
  }

  void init() {
    réinitialiserPourTests();
    préparerBoîtesDeTest();
    // Replaces the folder of the previous test, so no settings file or logon entry carries over.
    dossier = std::make_unique<DossierTest>();
    QDir().mkpath(programme());
    QDir().mkpath(donnees());
    fixerDossierLogiciel(programme());
    // Another current folder, which no path may take.
    QDir::setCurrent(donnees());
    // Must be set before the start-up looks for the autostart folder.
    qputenv("XDG_CONFIG_HOME", dossier->chemin(QStringLiteral("config")).toUtf8());
    // A fixed size makes the factor independent of the display the tests run on; some tests set
    // another before they call demarrer().
    fixerMesureÉcran(MesureÉcran{800, 600, 15});
    fixerAujourdhui(aujourdhuiEssai);
    // Assigned whole, so a setting added later is reset too.
    paramètres() = Paramètres{};
    état() = ÉtatProgramme{};
    journal.clear();
    quitter = 0;
    // The lambdas capture this object, which outlives the tests. They are put in place before the
    // main window is made and can call them.
    auto &s = servicesÉcrans();
    s.OuvrirFichier = [this](Lecture) { journal << QStringLiteral("OuvrirFichier"); };
    s.VérifierMotPasse = [this] { journal << QStringLiteral("VérifierMotPasse"); };
    s.ClickFond = [this] { journal << QStringLiteral("ClickFond"); };
    s.Quitter = [this] { ++quitter; };
    f = std::make_unique<FenetrePrincipale>();
    f->show();
  }

  void cleanup() {
    // The screens are closed and their pending events handled while the main window still exists;
    // only then is it destroyed.
    for (const QString &n : écransChargés()) déchargerÉcran(n);
    QApplication::processEvents();
    f.reset();
    // Fails a test that queued an answer for a box that never came.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // With no settings file, follows the first run from the notice through the options to the home
  // panel.
  void premierDepart() {
    EcranDepart *d = demarrer();
    QVERIFY(d);
    // The menus stay closed until the sequence ends; they are checked again, enabled, once the
    // step is back to 0.
    QVERIFY(!f->fichier->isEnabled() && !f->Opération->isEnabled() && !f->Aide->isEnabled());
    QCOMPARE(d->Minuterie1.interval(), 3000);
    QVERIFY(tic(d));
    // Notice shown, nothing further.
    QCOMPARE(état().ÉtapeDépart, -98);
    // The notice and its button take the place of the label shown until then, and the home panel
    // waits.
    QVERIFY(!d->Etiquette1(0)->isHidden());
    QVERIFY(d->Etiquette1(0)->text().startsWith(QStringLiteral("Comme vous utilisez ce logiciel pour la première fois")));
    QVERIFY(!d->Commande1(0)->isHidden());
    QVERIFY(d->Etiquette3->isHidden());
    QVERIFY(!écranChargé(QStringLiteral("fond")));
    // Both settings files were written, the logon entry too, then the label stored.
    QVERIFY(QFile::exists(programme() + "defaut") && QFile::exists(programme() + "defaut1"));
    // The entry comes before the label, so a stored label means that the entry has been dealt
    // with.
    QVERIFY(QFile::exists(entree()));
    QCOMPARE(paramètres().VersionInstallée, LégendeVersion());
    // The data folder starts as the program folder, never the current one.
    QCOMPARE(paramètres().DossierDonnées, depuisÉcran(programme()));
    // Defaults for a user who has chosen nothing yet.
    QCOMPARE(paramètres().DossierCopie, QByteArray("A:\\"));
    QCOMPARE(paramètres().JoursAvisÉchéance, 21);
    // A click on the background brings the notice back, never the home panel.
    QVERIFY(cliquerFondZone(f->zone()));
    QVERIFY(depart());
    // No file opened, no password checked: the click did not enter the program.
    QVERIFY(journal.isEmpty());
    // "&Continuer", once the notice shows again: the options stand-in.
    ATTENDRE(depart() && depart()->Commande1(0)->isVisible());
    QVERIFY(cliquerBouton(depart()->Commande1(0)));
    // From -98, notice shown, to -99, options opened; the start screen is gone in between.
    QCOMPARE(état().ÉtapeDépart, -99);
    QVERIFY(!depart());
    Ecran *options = écranChargé(QStringLiteral("parametre"));
    QVERIFY(options && options->fenêtreSéparée());
    // Saving the options starts the start-up again, which now goes on to the home panel.
    QPushButton *enregistrer = nullptr;
    // The button is found by its caption, since this test knows the options only as a general
    // Ecran.
    for (auto *b : options->findChildren<QPushButton *>())
      if (b->text() == QLatin1String("&Enregistrer")) enregistrer = b;
    QVERIFY(enregistrer);
    QVERIFY(cliquerBouton(enregistrer));
    QVERIFY(!écranChargé(QStringLiteral("parametre")));
    // The start screen is a new one, loaded by the saving of the options; it needs its own tick.
    QVERIFY(depart());
    QVERIFY(tic(depart()));
    QVERIFY(écranChargé(QStringLiteral("fond")));
    // The end of the sequence comes through the event loop after the home panel is loaded, hence
    // the waits.
    ATTENDRE_EGAL(état().ÉtapeDépart, 0);
    ATTENDRE(!depart());
    QVERIFY(f->Aide->isEnabled() && f->fichier->isEnabled() && f->Opération->isEnabled());
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("fond"));
  }

  // The limit lies between 90 and 91 days since the last use. A last use in the future, or none at
  // all, raises no question.
  void controleDeLaDate_data() {
    QTest::addColumn<int>("jours");
    QTest::addColumn<int>("réponse");  // 0: no question
    QTest::addColumn<bool>("confirmée");
    QTest::newRow("90 jours") << 90 << 0 << true;
    QTest::newRow("91 jours, non") << 91 << int(vbNo) << false;
    QTest::newRow("91 jours, oui") << 91 << int(vbYes) << true;
    QTest::newRow("date reculée") << -5 << 0 << true;
    QTest::newRow("jamais utilisé") << -1000 << 0 << true;
  }
  void controleDeLaDate() {
    QFETCH(int, jours);
    QFETCH(int, réponse);
    QFETCH(bool, confirmée);
    // The label is the current one, so this start is neither a first run nor a change of version.
    ecrireReglages(jours, LégendeVersion());
    EcranDepart *d = demarrer();
    // Queued before the tick, because the question is asked inside it.
    if (réponse) Boites::répondre(réponse);
    QVERIFY(tic(d));
    QCOMPARE(état().DateConfirmée, confirmée);
    QCOMPARE(Boites::vues().size(), réponse ? 1 : 0);
    if (réponse) {
      const auto &v = Boites::vues()[0];
      QCOMPARE(v.texte, QStringLiteral("La date indiquée par cet ordinateur est le 15 décembre 2026.\r\n\r\n"
                                       "Est-ce vraiment la date du jour?"));
      // The second button, No, is the default: pressing Enter without reading does not confirm the
      // date.
      QCOMPARE(v.boutons, vbYesNo | vbExclamation | vbDefaultButton2);
      QCOMPARE(v.titre, QStringLiteral("Message"));
    }
    // A confirmed date becomes the last day used. After a refusal the stored day stays, 91 days
    // back, so the next start can ask again.
    QCOMPARE(paramètres().DernierJour, confirmée ? JourDuJour() : JourDuJour() - jours);
    // Then the home panel, which enters the program.
    QVERIFY(écranChargé(QStringLiteral("fond")));
    // Refusing the date does not bar the way: every row goes on to open the data file.
    ATTENDRE(journal.contains(QStringLiteral("OuvrirFichier")));
    QCOMPARE(état().ÉtapeDépart, 0);
    // The version label did not change: no logon entry written.
    QVERIFY(!QFile::exists(entree()));
  }

  // A main settings file too damaged to read is replaced by the second one, and the start goes on
  // as usual.
  void defautIllisibleRepliSurDefaut1() {
    ecrireReglages(10, LégendeVersion());
    QFile::remove(programme() + "defaut");
    QVERIFY(dossier->écrire(QStringLiteral("programme/defaut"), "abc"));
    EcranDepart *d = demarrer();
    QVERIFY(tic(d));
    QCOMPARE(paramètres().DossierDonnées, QDir::toNativeSeparators(donnees()).toUtf8());
    // The damaged file has been rewritten from its twin, not just skipped for this run.
    QCOMPARE(dossier->lire(QStringLiteral("programme/defaut")), dossier->lire(QStringLiteral("programme/defaut1")));
    QVERIFY(écranChargé(QStringLiteral("fond")));
    // The label read from the second file is the current one, so there was no reason to write the
    // entry.
    QVERIFY(!QFile::exists(entree()));
  }

  // The new version label is stored only after the logon entry has been dealt with, so a failed
  // attempt is repeated at the next start.
  void etiquetteStockeeApresLEntree() {
    ecrireReglages(10, "ancienne");
    // The autostart folder cannot be made: a file stands in its place.
    QVERIFY(dossier->écrire(QStringLiteral("config"), "x"));
    EcranDepart *d = demarrer();
    QVERIFY(tic(d));
    // The old label stays, both in memory and on disk, and makes the next start try again.
    QCOMPARE(paramètres().VersionInstallée, QByteArray("ancienne"));
    QVERIFY(dossier->lire(QStringLiteral("programme/defaut")).contains("ancienne"));
    // Next start, the folder can be made: the entry, then the new label.
    for (const QString &n : écransChargés()) déchargerÉcran(n);
    QFile::remove(dossier->chemin(QStringLiteral("config")));
    paramètres() = Paramètres{};
    d = demarrer();
    QVERIFY(tic(d));
    QVERIFY(QFile::exists(entree()));
    QCOMPARE(paramètres().VersionInstallée, LégendeVersion());
    QVERIFY(dossier->lire(QStringLiteral("programme/defaut")).contains(LégendeVersion()));
  }

  void entreeDeSession() {
    // The function returns an optional; an empty text in its place makes the first check fail
    // plainly.
    const QByteArray c = contenuEntréeSession(QStringLiteral("/opt/mes progs/$x\"q/")).value_or(QByteArray());
    QVERIFY(c.startsWith("[Desktop Entry]\n"));
    QVERIFY(c.contains("\nType=Application\n"));
    QVERIFY(c.contains(QStringLiteral("\nName=Mémento Foyalis\n").toUtf8()));
    QVERIFY(c.contains(QStringLiteral("\nComment=Mémento de Foyalis\n").toUtf8()));
    // The path holds a space, a dollar and a quote. Inside the quoted argument the last two each
    // get a backslash, which the file's string rules double, so the line reads "/opt/mes
    // progs/\\$x\\"q/Tivane".
    QVERIFY(c.contains("\nExec=\"/opt/mes progs/\\\\$x\\\\\"q/Tivane\"\n"));
    // This key takes a plain path, so neither quotes nor backslashes are added.
    QVERIFY(c.contains("\nTryExec=/opt/mes progs/$x\"q/Tivane\n"));
    // The same folder as given, without its final slash.
    QVERIFY(c.contains("\nPath=/opt/mes progs/$x\"q\n"));
  }

  // A name with a control character cannot be carried by an entry's line.
  void entreeDeSessionRefusee_data() {
    QTest::addColumn<QString>("dossier");
    // Written as it is, this name would cut the Exec line and begin a second one with its own
    // command.
    QTest::newRow("retour à la ligne") << QStringLiteral("/opt/a\nExec=/bin/sh -c x/");
    QTest::newRow("retour chariot") << QStringLiteral("/opt/a\rb/");
    QTest::newRow("tabulation") << QStringLiteral("/opt/a\tb/");
  }
  void entreeDeSessionRefusee() {
    QFETCH(QString, dossier);
    // A refusal is an empty optional, which the caller must tell apart from a text.
    QVERIFY(!contenuEntréeSession(dossier));
  }

  // Started from such a folder: told once, no entry, the label kept so that
  // the next start does not tell it again.
  void entreeDeSessionRefuseeAuDepart() {
    const QString prog = dossier->chemin(QStringLiteral("pro\ngramme")) + QLatin1Char('/');
    // init() made only the usual program folder; this one, with a line feed in its name, has to
    // exist before the settings are written in it.
    QVERIFY(QDir().mkpath(prog));
    // Set before ecrireReglages(), so the files are written where this start will look for them.
    fixerDossierLogiciel(prog);
    ecrireReglages(10, "ancienne");
    Boites::répondre(vbOK);
    QVERIFY(tic(demarrer()));
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues().first().texte.contains(QStringLiteral("ne pourra pas s'ouvrir avec la session")));
    QVERIFY(!QFile::exists(entree()));
    // Unlike a failed write, this obstacle would be the same at every start, so the label is
    // stored although no entry exists.
    QCOMPARE(paramètres().VersionInstallée, LégendeVersion());
  }

  // The comparison is case-sensitive and accepts both separators: "Windows\Bureau" passes, while
  // "windows\bureau" and "windows/desktop" are refused.
  void emplacementSurLeBureau_data() {
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<bool>("interdit");
    QTest::newRow("capitales admises") << "C:\\Windows\\Bureau\\Foyalis\\" << false;
    QTest::newRow("windows\\bureau") << "c:\\windows\\bureau\\Foyalis\\" << true;
    QTest::newRow("windows/desktop") << "/home/u/windows/desktop/foyalis/" << true;
    QTest::newRow("ordinaire") << "/home/u/.local/share/foyalis/" << false;
  }
  void emplacementSurLeBureau() {
    QFETCH(QString, dossier);
    QFETCH(bool, interdit);
    QCOMPARE(emplacementInterdit(dossier), interdit);
  }

  void initialiserRefuseLeBureau() {
    fixerDossierLogiciel(dossier->chemin(QStringLiteral("windows/bureau")));
    Boites::répondre(vbOK);
    // Both signs are needed: the false result stops the caller, and the service is asked to quit
    // exactly once.
    QVERIFY(!Initialiser());
    QCOMPARE(quitter, 1);
    QCOMPARE(Boites::vues()[0].texte, QStringLiteral("Foyalis est installé sur le bureau.\r\n"
                                                     "Désinstaller le logiciel et installez-le dans le dossier proposé."));
  }

  // On a leap day the shown date stays the 29th, but the day number is that of 28 February. Code
  // that turns the number back into a date would get the 28th.
  void vingtNeufFevrier() {
    fixerAujourdhui(QDate(2028, 2, 29));
    ChargementFenêtrePrincipale(f.get());
    QCOMPARE(DateDuJour(), QByteArray("2028-02-29"));
    QCOMPARE(JourDuJour(), NuméroJour(2028, 2, 28));
    QCOMPARE(f->affdate->title(), QStringLiteral("   Date : 2028-02-29"));
  }

  // Past midnight the caption timer's tick shows the new day in the menu
  // bar, the date the rest of the program takes then.
  void dateDuMenuApresMinuit() {
    fixerAujourdhui(QDate(2028, 2, 29));
    ChargementFenêtrePrincipale(f.get());
    // A tick on the same day must leave the title alone.
    f->ticLégende();
    QCOMPARE(f->affdate->title(), QStringLiteral("   Date : 2028-02-29"));
    fixerAujourdhui(QDate(2028, 3, 1));
    // One tick takes both the title and the program's date from 29 February to 1 March.
    f->ticLégende();
    QCOMPARE(f->affdate->title(), QStringLiteral("   Date : 2028-03-01"));
    QCOMPARE(DateDuJour(), QByteArray("2028-03-01"));
  }

  // 800 / 640 and 600 / 480 both give 1.25. The large screen would give 2000 / 480, about 4.17,
  // but gets 3.2, so the factor has an upper limit.
  void echelleDeLEcran_data() {
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("facteur");
    QTest::newRow("800x600") << 800 << 600 << 1.25;
    QTest::newRow("640x480") << 640 << 480 << 1.0;
    QTest::newRow("3000x2000") << 3000 << 2000 << 3.2;
  }
  void echelleDeLEcran() {
    QFETCH(int, l);
    QFETCH(int, h);
    QFETCH(double, facteur);
    fixerMesureÉcran(MesureÉcran{l, h, 15});
    // Replaces the measure set by init(); it has to come before demarrer(), which computes the
    // factor.
    EcranDepart *d = demarrer();
    QCOMPARE(état().FacteurÉcran, facteur);
    // The factor is held in two places, the program's state and the forms' library, and they must
    // agree.
    QCOMPARE(Formes::facteurÉcran(), facteur);
    QCOMPARE(d->width(), Formes::px(6795));
    d->Minuterie1.stop();  // the start sequence is not this test's
  }

  // The factor comes from the main window's area: the home panel fits in it
  // without scroll bars, and the boxes and menus take the screens' font.
  void echelleDeLaZone_data() {
    QTest::addColumn<QSize>("fenêtre");
    QTest::newRow("800x600") << QSize(800, 560);
    QTest::newRow("1280x1024") << QSize(1280, 980);
    QTest::newRow("1920x1080") << QSize(1920, 1040);
  }
  void echelleDeLaZone() {
    QFETCH(QSize, fenêtre);
    f->resize(fenêtre);
    // Before the window is exposed, the viewport may not yet have the size that the layout gives
    // it.
    QVERIFY(QTest::qWaitForWindowExposed(f.get(), attente::Borne));
    ÉchelleDeLaZone(f.get());
    const QSize zone = f->zone()->viewport()->size();
    const double fé = Formes::facteurÉcran();
    // At factor 1 the panel takes 9645 / 15 = 643 by 6690 / 15 = 446 pixels. At 1.25 it needs
    // about 804 by 558, and both must fit in the area.
    QVERIFY2(9645 * fé / 15 <= zone.width() && 6690 * fé / 15 <= zone.height(), qPrintable(QString::number(fé)));
    // As large as the rule allows.
    QVERIFY(9645 * fé / 15 > zone.width() - 2 || 6690 * fé / 15 > zone.height() - 2 ||
            qFuzzyCompare(fé, Formes::calculerFacteurÉcran(zone.width(), zone.height())));
    // The font is rounded to whole points: a factor of 1.25 gives 10.
    QCOMPARE(QApplication::font().pointSizeF(), std::nearbyint(8 * fé));
  }

  // The start screen shows at the area's first size; when the window manager
  // then gives the window its maximised size, the factor follows and the
  // start screen is laid out anew at it, its start sequence still to come.
  void ecranDeDepartSuitLaZone_data() {
    QTest::addColumn<QSize>("premier");
    QTest::addColumn<QSize>("agrandi");
    QTest::newRow("640x480 puis 1280x1024") << QSize(640, 460) << QSize(1280, 980);
    QTest::newRow("800x600 puis 1920x1080") << QSize(800, 560) << QSize(1920, 1040);
  }
  void ecranDeDepartSuitLaZone() {
    QFETCH(QSize, premier);
    QFETCH(QSize, agrandi);
    f->resize(premier);
    QVERIFY(QTest::qWaitForWindowExposed(f.get(), attente::Borne));
    ÉchelleDeLaZone(f.get());
    const double avant = Formes::facteurÉcran();
    // The factor is taken from the viewport, smaller than the window by its menu bar and frame.
    QCOMPARE(avant, FacteurÉcranDeLaZone(f->zone()->viewport()->size(), 15));
    auto *d = qobject_cast<EcranDepart *>(chargerÉcran(QStringLiteral("depart")));
    QVERIFY(d);
    QCOMPARE(d->width(), Formes::px(6795));
    f->resize(agrandi);
    // Predicts the new factor: the margin between window and viewport is taken off the new window
    // size. It must exceed the first, or the wait below would prove nothing.
    const double après = FacteurÉcranDeLaZone(agrandi - (f->size() - f->zone()->viewport()->size()), 15);
    QVERIFY(après > avant);
    ATTENDRE_EGAL(Formes::facteurÉcran(), FacteurÉcranDeLaZone(f->zone()->viewport()->size(), 15));
    QCOMPARE(état().FacteurÉcran, Formes::facteurÉcran());
    QCOMPARE(QApplication::font().pointSizeF(), std::nearbyint(8 * Formes::facteurÉcran()));
    // Looks the screen up by name each time, because a new layout may mean a new object; the
    // pointer d is not used again.
    ATTENDRE(écranChargé(QStringLiteral("depart")) &&
                écranChargé(QStringLiteral("depart"))->width() == Formes::px(6795));
    auto *nouveau = qobject_cast<EcranDepart *>(écranChargé(QStringLiteral("depart")));
    QVERIFY(nouveau->isVisible());
    // The timer still runs, so the change of size has neither skipped nor used up the start
    // sequence.
    QVERIFY(nouveau->Minuterie1.isActive());
    QVERIFY(état().ÉtapeDépart != 0);
    // Stopped so that the sequence does not go on during the teardown.
    nouveau->Minuterie1.stop();
  }

  // An open album screen tells the loading that this is a return and not a start: the delay is 1
  // ms where a start takes 3000.
  void rechargeDepuisLesAlbums() {
    ecrans_essai::ouvrir(QStringLiteral("Album"));
    EcranDepart *d = demarrer();
    QCOMPARE(d->Minuterie1.interval(), 1);
    // The loading has also cleared the mark of the open screen.
    QVERIFY(!unÉcranOuvert());
    QVERIFY(état().ÉtapeDépart != 0);
    d->Minuterie1.stop();  // the start sequence is not this test's
  }

  // Back from the albums, the run's data file and backup date stay; a fresh
  // start reads them from the settings.
  void rechargeDepuisLesAlbumsGardeLeFichier_data() {
    QTest::addColumn<bool>("depuisAlbums");
    QTest::newRow("depuis les albums") << true;
    QTest::newRow("démarrage") << false;
  }
  void rechargeDepuisLesAlbumsGardeLeFichier() {
    QFETCH(bool, depuisAlbums);
    // These values go into the files; the ones set after ecrireReglages() are those of the run in
    // progress. The order matters, because the helper resets the settings once it has written
    // them.
    état().NomFichier = "ANCIEN";
    paramètres().DateCopie = "01/02/2020";
    ecrireReglages(1, LégendeVersion());
    état().NomFichier = "COURANT";
    paramètres().DateCopie = "10/12/2026";
    // The only difference between the two rows: with the album open the memory wins, without it
    // the files do.
    if (depuisAlbums) ecrans_essai::ouvrir(QStringLiteral("Album"));
    EcranDepart *d = demarrer();
    QVERIFY(d);
    QVERIFY(tic(d));
    QCOMPARE(état().NomFichier, QByteArray(depuisAlbums ? "COURANT" : "ANCIEN"));
    QCOMPARE(paramètres().DateCopie, QByteArray(depuisAlbums ? "10/12/2026" : "01/02/2020"));
  }

  void motDePasseDemandeAuPremierDepart() {
    QVERIFY(ÉcrireMotPasseDépart("SECRET1"));
    // Only the file holds the password now, so the start-up has to read it from there.
    état().MotPasseDépart.clear();
    EcranDepart *d = demarrer();
    QVERIFY(tic(d));
    // The password comes before the first-run notice and the options.
    QVERIFY(écranChargé(QStringLiteral("motpasse")));
    // Access stays refused as long as the password has not been given.
    QVERIFY(état().AccèsRefusé);
    QVERIFY(d->Commande1(0)->isHidden());
    // For the box that the click on the background brings; the click then ends in a request to
    // quit, not in the home panel.
    Boites::répondre(vbOK);
    QVERIFY(cliquerFondZone(f->zone()));
    QCOMPARE(quitter, 1);
    QVERIFY(journal.isEmpty());
  }

  void motDePasseJustePuisAvis() {
    QVERIFY(ÉcrireMotPasseDépart("SECRET1"));
    état().MotPasseDépart.clear();
    EcranDepart *d = demarrer();
    QVERIFY(tic(d));
    // The password typed into its window, then Enter.
    Ecran *motPasse = écranChargé(QStringLiteral("motpasse"));
    QVERIFY(motPasse);
    // Keys typed before the window is active would go to another one.
    ATTENDRE(motPasse->isActiveWindow());
    QLineEdit *saisie = nullptr;  // the window's own box, not its focus box
    // The window has two line edits, and the inherited Texte3 only receives the focus; typing
    // there would not enter the password.
    for (auto *l : motPasse->findChildren<QLineEdit *>())
      if (l != motPasse->Texte3) saisie = l;
    QVERIFY(saisie && saisie->isVisible());
    QTest::mouseClick(saisie, Qt::LeftButton);
    ATTENDRE2(saisie->hasFocus(), qPrintable(QStringLiteral("%1").arg(
                                         QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                                      : QStringLiteral("aucune"))));
    QTest::keyClicks(saisie, QStringLiteral("SECRET1"));
    QTest::keyClick(saisie, Qt::Key_Return);
    ATTENDRE(!écranChargé(QStringLiteral("motpasse")));
    QVERIFY(depart());
    // The right password leads to the notice, since no settings exist yet, and not straight to the
    // home panel.
    QCOMPARE(état().ÉtapeDépart, -98);
    QVERIFY(!depart()->Commande1(0)->isHidden());
    QVERIFY(!écranChargé(QStringLiteral("fond")));
    // The options saved, the start-up goes on to the home panel without asking again.
    QVERIFY(cliquerBouton(depart()->Commande1(0)));
    Ecran *options = écranChargé(QStringLiteral("parametre"));
    QVERIFY(options);
    for (auto *b : options->findChildren<QPushButton *>())
      if (b->text() == QLatin1String("&Enregistrer")) QVERIFY(cliquerBouton(b));
    QVERIFY(depart());
    QVERIFY(tic(depart()));
    // The password given once holds for the whole run, although the start screen has been loaded
    // again.
    QVERIFY(!écranChargé(QStringLiteral("motpasse")));
    QVERIFY(écranChargé(QStringLiteral("fond")));
  }

  void motDePasseDuProgrammeAvantLAccueil() {
    // The dialog's stand-in keeps the mode its opening gives it.
    static int modeMotPasse;
    modeMotPasse = -1;
    enregistrerÉcran(QStringLiteral("motpasse"), [](const Ouverture &o) {
      modeMotPasse = o.mode;
      return new Ecran(3000, 2000);
    });
    struct Remettre {
      ~Remettre() { enregistrerÉcransDémarrage(); }
    } remettre;
    ecrireReglages(10, LégendeVersion());
    QVERIFY(ÉcrireMotPasseDépart("SECRET1"));
    état().MotPasseDépart.clear();
    EcranDepart *d = demarrer();
    QVERIFY(tic(d));
    QVERIFY(écranChargé(QStringLiteral("motpasse")));
    QVERIFY(!écranChargé(QStringLiteral("fond")));
    // The start-up asks in mode 2, and the home panel has not been loaded behind the window.
    QCOMPARE(modeMotPasse, 2);
  }

  void dossierDuLecteurADevientSaRacine() {
    auto &p = paramètres();
    // A data folder inside drive A is brought back to the drive's root when the settings are read:
    // "A:\SAUVE\" becomes "A:\".
    p.DossierDonnées = "A:\\SAUVE\\";
    p.VersionInstallée = LégendeVersion();
    QVERIFY(EcrireParamètres());
    p = Paramètres{};
    EcranDepart *d = demarrer();
    QVERIFY(tic(d));
    QCOMPARE(paramètres().DossierDonnées, QByteArray("A:\\"));
  }

  // The number of the last report decides which screen is opened again: 3 gives rapport1, 20 gives
  // bilanbud, and 5 gives none.
  void dernierBilanRouvert_data() {
    QTest::addColumn<int>("bilan");
    QTest::addColumn<QString>("écran");
    QTest::newRow("actif") << 3 << "rapport1";
    QTest::newRow("budget") << 20 << "bilanbud";
    QTest::newRow("revenus: rien") << 5 << "";
  }
  void dernierBilanRouvert() {
    QFETCH(int, bilan);
    QFETCH(QString, écran);
    for (const char *n : {"rapport1", "bilanbud"})
      enregistrerÉcran(QString::fromUtf8(n), [] { return new Ecran(3000, 2000); });
    // The services the home panel may call on this path do nothing, and the opening of the data
    // file is reported as successful.
    servicesÉcrans().EnregistrerTout = [] {};
    servicesÉcrans().LireBudget = [] {};
    état().NomFichier = "Maison";
    servicesÉcrans().ÉchecOuverture = [] { return false; };
    paramètres().OuvrirBilanDépart = -1;
    paramètres().DernierBilan = bilan;
    // The home panel is loaded directly, without the start screen, as the reopening takes place
    // after it.
    chargerÉcran(QStringLiteral("fond"));
    ATTENDRE_EGAL(état().ÉtapeDépart, 0);
    // The password check marks how far the entry has gone; the list of screens is compared only
    // after it.
    ATTENDRE(journal.contains(QStringLiteral("VérifierMotPasse")));
    QStringList attendu{QStringLiteral("fond")};
    if (!écran.isEmpty()) attendu << écran;
    // The whole list is compared, so a screen opened in excess fails the test as well as a missing
    // one.
    QCOMPARE(écransChargés(), attendu);
  }

  void captures() {
    // Pictures are taken only when the variable is set, as they need waits and check almost
    // nothing.
    if (qEnvironmentVariableIsEmpty("FOYALIS_CAPTURES")) QSKIP("captures on demand");
    for (int l : {800, 1600}) {
      // Both sizes are four by three: 800 by 600 and 1600 by 1200.
      fixerMesureÉcran(MesureÉcran{l, l * 3 / 4, 15});
      f->resize(l, l * 3 / 4);
      QTest::qWait(50);  // the area at its new size first
      QVERIFY(demarrer());
      QApplication::processEvents();
      capturer(f.get(), QStringLiteral("fenetre_depart_%1.png").arg(l));
      QVERIFY(tic(depart()));
      QApplication::processEvents();
      capturer(f.get(), QStringLiteral("fenetre_avis_%1.png").arg(l));
      for (const QString &n : écransChargés()) déchargerÉcran(n);
      QApplication::processEvents();
      Ecran *fond = chargerÉcran(QStringLiteral("fond"));
      QTest::qWait(20);
      // The stand-in's hidden button shown, then the mouse over it.
      QPushButton *fermer = fond->findChildren<QPushButton *>().first();
      fermer->show();
      // The mouse is first placed elsewhere on the panel, so that its arrival on the button is a
      // movement and brings up the bubble.
      QTest::mouseMove(fond, QPoint(2, 2));
      QTest::mouseMove(fermer);
      ATTENDRE(fond->bulleVisible());
      capturer(f.get(), QStringLiteral("fenetre_accueil_%1.png").arg(l));
      déchargerÉcran(QStringLiteral("fond"));
      // Another home panel is registered for a single picture; the start-up set is put back before
      // the next size.
      enregistrerÉcransAccueil();
      chargerÉcran(QStringLiteral("fond"));
      QTest::qWait(50);
      capturer(f.get(), QStringLiteral("fenetre_fond_%1.png").arg(l));
      déchargerÉcran(QStringLiteral("fond"));
      enregistrerÉcransDémarrage();
      for (const QString &n : écransChargés()) déchargerÉcran(n);
      // Without memory or settings files, the second size starts as a first run again and shows
      // the same notice.
      paramètres() = Paramètres{};
      QFile::remove(programme() + "defaut");
      QFile::remove(programme() + "defaut1");
    }
  }
};

QTEST_MAIN(TestDemarrage)
#include "tst_depart.moc"
