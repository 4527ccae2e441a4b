/*
 * Drives the telephone organizer's modem code against simulated modems on pseudo-terminals: number
 * clean-up, dialling mode read from TELEPHON.INI, port search, waiting for OK, whole calls and the
 * COM port table. Each test plugs a simulator into a COM number, then hooks the modem code's
 * pauses so that the simulator reads and answers while the code under test waits. Results are read
 * from what the simulator received, from the callbacks, from the recorded message boxes and from
 * the global settings and directory. Because those globals are shared, init() rebuilds them before
 * each row and cleanup() drops the hooks before freeing the simulators.
 */
#include <QSerialPort>
#include <QtTest>


#include "core/calcul.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "organizer/bottin.h"
#include "organizer/modem.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/portserie.h"
#include "platform/texte.h"
#include "support/modemsimule.h"
#include "support/support.h"

namespace {

// Framed by CR LF like a modem result code. The call rows use it either as the immediate answer or
// as the delayed second part.
const QByteArray Busy = "\r\nBUSY\r\n";

}  // namespace

class TestModem : public QObject {
  Q_OBJECT
  DossierTest *dossier = nullptr;
  // Owned here: brancher() adds to the list and cleanup() deletes the entries after each row.
  // Tests only borrow the pointers.
  QList<ModemSimulé *> modems;

  // COM numbers map to these pseudo-terminals; the others to no device.
  ModemSimulé *brancher(int com) {
    // Replaces the absent path that init() gave this COM number, so opening the port reaches the
    // simulator's slave end.
    auto *m = new ModemSimulé;
    modems << m;
    portserie_essai::substituer(com, m->esclave());
    return m;
  }
  // Everything runs in one thread, so a simulator can answer only when the modem code pauses. The
  // hook reads the list at each pause, so simulators plugged in later are served too.
  void servirÀChaquePause() {
    modem_essai::àChaquePause([this](double t) {
      for (ModemSimulé *m : modems) m->servir(t);
    });
  }
  // One extra pass for bytes written after the last pause, which the hook would leave unread.
  void servirMaintenant() {
    for (ModemSimulé *m : modems) m->servir(modem_essai::maintenant());
  }

 private slots:
  void initTestCase() { préparerBoîtesDeTest(); }
  // Runs before each data row, not just each test function. The fresh folder matters: a
  // TELEPHON.INI written by one row of recherche() must not be found by the next, which expects no
  // file.
  void init() {
    réinitialiserPourTests();
    delete dossier;
    dossier = new DossierTest;
    fixerDossierLogiciel(dossier->chemin() + QLatin1Char('/'));
    // Points all sixteen COM numbers at paths that don't exist in the test folder, so no test
    // opens a real serial device. A test that needs a port overrides its own number through
    // brancher().
    for (int i = 1; i <= 16; ++i) portserie_essai::substituer(i, dossier->chemin(QStringLiteral("absent%1").arg(i)));
    modem_essai::horlogeVirtuelle(0.05);
    // The stamp written for a call is compared with this date in appel().
    fixerAujourdhui(QDate(2026, 6, 15));
    état().DateConfirmée = true;
  }
  // Runs even when a check has failed midway, so it must undo whatever the test left hooked. The
  // pause and box callbacks capture locals and simulators, hence they go before qDeleteAll(). The
  // last check catches a queued box answer that no box consumed.
  void cleanup() {
    Boites::surBoiteSansReponse({});
    modem_essai::réinitialiser();
    qDeleteAll(modems);
    modems.clear();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }
  void cleanupTestCase() { delete dossier; }

  void chaine_data() {
    QTest::addColumn<QByteArray>("numéro");
    QTest::addColumn<QByteArray>("chaîne");
    QTest::addColumn<double>("impulsion");
    // The pulse time fits 2.5 s, plus 0.68 s per digit, plus 0.095 s per pulse, with 0 counting as
    // ten pulses. Here ten digits total 35 pulses: 2.5 + 6.8 + 3.325 = 12.625.
    QTest::newRow("blancs, tirets, parenthèses") << QByteArray("(514) 555-1234") << QByteArray("5145551234") << 12.625;
    // Each comma adds 2 s: eight digits and 34 pulses give 2.5 + 5.44 + 3.23 = 11.17, and two
    // commas bring it to 15.17.
    QTest::newRow("virgules gardées") << QByteArray("9,,5551234") << QByteArray("9,,5551234") << 15.17;
    // Letters, signs and the carriage return go, but digits inside the commands stay: 555, then 0,
    // 1 and 2. The 0 is worth ten pulses, hence 15 + 10 + 1 + 2 = 28.
    QTest::newRow("commandes du modem retirées")
        << QByteArray("555;+++ATH0 &F1-2\rATZ") << QByteArray("555012") << 2.5 + 0.68 * 6 + 0.095 * 28;
    QTest::newRow("rien à composer") << QByteArray(" -.() ") << QByteArray() << 2.5;
  }
  void chaine() {
    QFETCH(QByteArray, numéro);
    QFETCH(QByteArray, chaîne);
    QFETCH(double, impulsion);
    const ChaîneComposée c = ChaîneNumérotation(numéro);
    QCOMPARE(c.chaîne, chaîne);
    // Mode 0 is tone, which needs no dialling wait; mode 1 is pulse.
    QCOMPARE(AttenteNumérotation(c, 0), 0.0);
    QVERIFY(qAbs(AttenteNumérotation(c, 1) - impulsion) < 1e-9);
  }

  void telephonIni_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<int>("mode");
    // Ends just after the tenth comma, so whatever a row appends is the eleventh field, the one
    // that decides the mode. Only a 1 there gives pulse.
    const QByteArray dix = "\"Maison\",\"\",\"\",\"\",1,0,0,,0,0,";
    QTest::newRow("impulsion") << "[Locations]\r\nLocation0=" + dix + "1,0\r\n" << 1;
    QTest::newRow("tonalité") << "[Locations]\r\nLocation0=" + dix + "0,0\r\n" << 0;
    QTest::newRow("clé en minuscules") << "location0=" + dix + "1" << 1;
    // The second entry says pulse, yet the result is tone: the search stops at the first matching
    // key, whatever its case.
    QTest::newRow("première clé seulement") << "LOCATION0=" + dix + "0\r\nLocation0=" + dix + "1" << 0;
    QTest::newRow("neuf virgules") << QByteArray("Location0=,,,,,,,,,1") << 0;
    QTest::newRow("autre caractère") << "Location0=" + dix + "x" << 0;
    QTest::newRow("rien après la dixième") << "Location0=" + dix << 0;
    // The padding pushes the tenth comma and the 1 past the part of the entry that is examined, so
    // the mode falls back to tone.
    QTest::newRow("au-delà de 500 caractères") << "Location0=" + QByteArray(500, ' ') + dix + "1" << 0;
    QTest::newRow("sans clé") << QByteArray("Location1=" + dix + "1") << 0;
  }
  void telephonIni() {
    QFETCH(QByteArray, contenu);
    QFETCH(int, mode);
    QCOMPARE(ModeTelephonIni(contenu), mode);
  }

  void recherche_data() {
    QTest::addColumn<QList<int>>("muets");
    QTest::addColumn<int>("répond");  // 0: none
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("mode");
    // Port 1 opens but stays silent, so the search moves on to port 2. The ten fields a to j put
    // the 1 in eleventh place, giving pulse.
    QTest::newRow("deuxième port, impulsion") << QList<int>{1} << 2
                                              << QByteArray("[x]\r\nLOCATION0=a,b,c,d,e,f,g,h,i,j,1") << 2 << 1;
    QTest::newRow("deuxième port, sans fichier") << QList<int>{1} << 2 << QByteArray() << 2 << 0;
    // Nobody answers, but port 3 can at least be opened, so it is preferred to the default port 1
    // of the next row.
    QTest::newRow("port muet et repli") << QList<int>{3} << 0 << QByteArray() << 3 << 0;
    QTest::newRow("aucun port: le premier") << QList<int>{} << 0 << QByteArray() << 1 << 0;
  }
  void recherche() {
    QFETCH(QList<int>, muets);
    QFETCH(int, répond);
    QFETCH(QByteArray, ini);
    QFETCH(int, port);
    QFETCH(int, mode);
    if (!ini.isEmpty()) QVERIFY(dossier->écrire("TELEPHON.INI", ini));
    QMap<int, ModemSimulé *> ptys;
    for (int m : muets) ptys[m] = brancher(m);
    if (répond) {
      ptys[répond] = brancher(répond);
      ptys[répond]->script = {{"ATI1", "\r\n28800\r\n\r\nOK\r\n"}, {"ATI3", "\r\nModem V.34\r\n\r\nOK\r\n"}};
    }
    servirÀChaquePause();
    QList<int> balises;
    auto possesseur = std::make_shared<Modem>();
    Modem &modem = *possesseur;
    modem.avis = montrerAvis;
    modem.rappels.bulleRecherche = [&balises](int j) { balises << j; };
    // Starts from the opposite mode, so the check below fails if the search leaves the setting
    // untouched.
    paramètres().ModeNumérotation = 1 - mode;
    modem.ChercherPort();
    // Collects any command sent after the last pause, before the command lists are compared.
    servirMaintenant();
    QCOMPARE(paramètres().PortModem, port);
    QCOMPARE(paramètres().ModeNumérotation, mode);
    QVERIFY(!modem.port().PortOpen());
    // The balloon named each port tried, then went away.
    QCOMPARE(balises.last(), 0);
    QCOMPARE(balises.first(), 1);
    // An answer on port 2 gives 1, 2, 0, hence three calls. With no answer all sixteen ports are
    // named before the closing 0, hence seventeen.
    QCOMPARE(balises.size(), (répond ? répond : 16) + 1);
    for (int m : muets) QCOMPARE(ptys[m]->commandes.first(), "ATI1");
    if (répond) {
      QCOMPARE(ptys[répond]->commandes, QList<QByteArray>({"ATI1", "ATI3"}));
      for (int m : muets) QCOMPARE(ptys[m]->commandes, QList<QByteArray>({"ATI1"}));
    } else {
      // The fallback sends "AT" from the highest port down.
      for (int m : muets) QCOMPARE(ptys[m]->commandes, QList<QByteArray>({"ATI1", "AT"}));
    }
  }

  void attendreOKLitSesCapitales() {
    ModemSimulé *m = brancher(5);
    // The first answer is in lower case and must not count as OK. The second arrives in two parts,
    // cutting the word between O and K.
    m->script = {{"ATI1", "ok\r\n"}, {"ATI3", "\r\nO", "K\r\n", 3}};
    servirÀChaquePause();
    auto possesseur = std::make_shared<Modem>();
    Modem &modem = *possesseur;
    modem.avis = montrerAvis;
    modem.port().setCommPort(5);
    QCOMPARE(modem.port().ouvrir(), ÉchecPort::Aucun);
    const double début = modem_essai::maintenant();
    QCOMPARE(modem.port().envoyer("ATI1\r"), ÉchecPort::Aucun);
    QVERIFY(!modem.AttendreOK(2));
    // The refused answer makes the wait run its full course, about 1.5 s for an argument of 2. The
    // margin absorbs the coarse steps of the test clock.
    QVERIFY(qAbs(modem_essai::maintenant() - début - 1.5) < 0.11);
    QCOMPARE(modem.RéponsesModem(), "ok\r\n");
    // "OK" split over two reads is found in what the wait gathered.
    QCOMPARE(modem.port().envoyer("ATI3\r"), ÉchecPort::Aucun);
    QVERIFY(modem.AttendreOK(2));
    // The earlier "ok" is gone: the text kept is that of the latest wait only.
    QCOMPARE(modem.RéponsesModem(), "\r\nOK\r\n");
  }

  void appel_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("numéro");
    QTest::addColumn<QByteArray>("réponse");
    QTest::addColumn<QByteArray>("suite");
    QTest::addColumn<double>("raccrocherÀ");  // seconds after the command; -1 never
    QTest::addColumn<bool>("dateConfirmée");
    QTest::addColumn<QByteArray>("envoyé");
    QTest::addColumn<double>("durée");        // from the command to the hang-up
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("combiné");        // the handset step was reached
    QTest::addColumn<bool>("tampon");
    const QString occupé = "La ligne est occupée.\r\nEssayez de rappeler plus tard.";
    // By tone the call lasts 7 s after the command: five seconds for the handset step, then two
    // more before hanging up.
    QTest::newRow("tonalité") << 0 << QByteArray("(514) 555-1234") << QByteArray("\r\nOK\r\n") << QByteArray() << -1.0
                              << true << QByteArray("ATDT5145551234\r") << 7.0 << QString() << true << true;
    // By pulse the dialling time comes before those 7 s: 12.625 + 7 = 19.625 s.
    QTest::newRow("impulsion") << 1 << QByteArray("(514) 555-1234") << QByteArray() << QByteArray() << -1.0 << true
                               << QByteArray("ATDP5145551234\r") << 12.625 + 7 << QString() << true << true;
    QTest::newRow("impulsion, virgules") << 1 << QByteArray(" 9,,555.1234 ") << QByteArray() << QByteArray() << -1.0
                                         << true << QByteArray("ATDP9,,5551234\r") << 15.17 + 7 << QString() << true
                                         << true;
    // Only digits survive, so no second command can reach the modem: 55501, then 0 from ATH0, then
    // 0 and 1 from ATS0=1.
    QTest::newRow("commandes dans le numéro")
        << 0 << QByteArray("555-01;+++ATH0;ATS0=1") << QByteArray() << QByteArray() << -1.0 << true
        << QByteArray("ATDT55501001\r") << 7.0 << QString() << true << true;
    // With an unconfirmed date the call still counts for redialling, but the contact receives no
    // date stamp.
    QTest::newRow("date non confirmée") << 0 << QByteArray("5551234") << QByteArray() << QByteArray() << -1.0 << false
                                        << QByteArray("ATDT5551234\r") << 7.0 << QString() << true << false;
    // By pulse the answer is seen while the number is still being dialled, so the handset step is
    // never reached.
    QTest::newRow("occupé") << 1 << QByteArray("5551234") << Busy << QByteArray() << -1.0 << true
                            << QByteArray("ATDP5551234\r") << 0.05 << occupé << false << false;
    // Neither half is enough alone. The rest comes about 0.2 s after the start, so the hang-up
    // moves from 0.05 s to 0.25 s.
    QTest::newRow("occupé en deux lectures") << 1 << QByteArray("5551234") << QByteArray("\r\nBU")
                                             << QByteArray("SY\r\n") << -1.0 << true << QByteArray("ATDP5551234\r")
                                             << 0.25 << occupé << false << false;
    QTest::newRow("pas de tonalité")
        << 1 << QByteArray("5551234") << QByteArray("\r\nNO DIALTONE\r\n") << QByteArray() << -1.0 << true
        << QByteArray("ATDP5551234\r") << 0.05
        << QString("Impossible d'établir la communication.\r\n\r\nUn autre appareil est ouvert\r\nou\r\nce téléphone "
                   "n'est branché pas au modem de l'ordinateur.")
        << false << false;
    // By tone the handset step comes at once: a busy line during its five
    // seconds ends the call, noted nowhere.
    QTest::newRow("tonalité, occupé dès la numérotation")
        << 0 << QByteArray("5551234") << Busy << QByteArray() << -1.0 << true << QByteArray("ATDT5551234\r") << 0.05
        << occupé << true << false;
    QTest::newRow("tonalité, occupé pendant les cinq secondes")
        << 0 << QByteArray("5551234") << QByteArray() << Busy << -1.0 << true << QByteArray("ATDT5551234\r") << 0.25
        << occupé << true << false;
    // Closed before the handset step: no message appears, yet nothing is noted.
    QTest::newRow("fermer pendant la numérotation")
        << 1 << QByteArray("5551234") << QByteArray() << QByteArray() << 3.0 << true << QByteArray("ATDP5551234\r")
        << 3.0 << QString() << false << false;
    // Closing once the handset step has begun keeps the call noted and stamped, unlike closing
    // during pulse dialling.
    QTest::newRow("fermer pendant les cinq secondes")
        << 0 << QByteArray("5551234") << QByteArray() << QByteArray() << 2.0 << true << QByteArray("ATDT5551234\r")
        << 2.0 << QString() << true << true;
    QTest::newRow("fermer pendant les deux dernières secondes")
        << 0 << QByteArray("5551234") << QByteArray() << QByteArray() << 6.0 << true << QByteArray("ATDT5551234\r")
        << 6.0 << QString() << true << true;
  }
  void appel() {
    QFETCH(int, mode);
    QFETCH(QByteArray, numéro);
    QFETCH(QByteArray, réponse);
    QFETCH(QByteArray, suite);
    QFETCH(double, raccrocherÀ);
    QFETCH(bool, dateConfirmée);
    QFETCH(QByteArray, envoyé);
    QFETCH(double, durée);
    QFETCH(QString, message);
    QFETCH(bool, combiné);
    QFETCH(bool, tampon);
    // A reference, not a copy: the stamp that Composer() writes into the directory is read back
    // through it at the end.
    QByteArray &t = magasinBottin().TexteBottin;
    PréparerEntêteBottin(t);
    t += Space(LongueurFicheContact);
    ÉcrireChampContact(t, 1000, ContactNom, "Brossac");
    ÉcrireChampContact(t, 1000, ContactTéléphone1, numéro);
    état().DateConfirmée = dateConfirmée;
    paramètres().PortModem = 7;
    paramètres().ModeNumérotation = mode;
    // A marker value, so that an untouched redial number can be told from one that was rewritten.
    paramètres().DernierNuméro = "avant";
    ModemSimulé *m = brancher(7);
    m->script = {{"ATD", réponse, suite, 4}};
    auto possesseur = std::make_shared<Modem>();
    Modem &modem = *possesseur;
    modem.avis = montrerAvis;
    QList<bool> ligne, bulle;
    int raccrochages = 0;
    modem.rappels.ligne = [&ligne](bool v) { ligne << v; };
    modem.rappels.combiné = [&bulle](bool v) { bulle << v; };
    modem.rappels.aprèsRaccrocher = [&raccrochages] { ++raccrochages; };
    bool fermé = false;
    // Hangs up from inside a pause, so while Composer() is still running, as a user's click would.
    // The time counts from the first command received. The flag is set before raccrocher() so that
    // a pause within it can't trigger a second hang-up.
    modem_essai::àChaquePause([&](double maintenant) {
      m->servir(maintenant);
      if (raccrocherÀ >= 0 && !fermé && !m->moments.isEmpty() && maintenant >= m->moments[0] + raccrocherÀ) {
        fermé = true;
        modem.raccrocher();  // "Fermer la ligne"
      }
    });
    paramètres().DernierContact = 0;
    // A message box never shows beside the handset balloon.
    bool bulleÀLaBoîte = false;
    // Runs when a box appears with no queued answer, and records whether the balloon was still up
    // at that moment.
    Boites::surBoiteSansReponse([&bulle, &bulleÀLaBoîte](const Boites::Vue &) {
      bulleÀLaBoîte = !bulle.isEmpty() && bulle.last();
    });
    modem.Composer(numéro, 1000);
    Boites::surBoiteSansReponse({});
    QVERIFY(!bulleÀLaBoîte);
    m->servir(modem_essai::maintenant());
    QCOMPARE(m->reçu, envoyé);
    QVERIFY(!modem.port().PortOpen());
    QVERIFY(m->raccrochéÀ >= 0);
    // Measured on the simulator's side, from receiving the command to seeing the line dropped. The
    // margin covers a few 0.05 s clock steps.
    QVERIFY2(qAbs(m->raccrochéÀ - m->moments[0] - durée) <= 0.16,
             qPrintable(QString::number(m->raccrochéÀ - m->moments[0])));
    if (message.isEmpty()) {
      QVERIFY(Boites::vues().isEmpty());
    } else {
      QCOMPARE(Boites::vues().size(), 1);
      QCOMPARE(Boites::vues()[0].texte, message);
      QCOMPARE(Boites::vues()[0].titre, "Foyalis");
      QCOMPARE(Boites::vues()[0].boutons, int(vbOKOnly));
    }
    QCOMPARE(bulle.contains(true), combiné);
    QVERIFY(bulle.isEmpty() || !bulle.last());
    QCOMPARE(ligne.first(), true);
    QCOMPARE(ligne.last(), false);
    QVERIFY(raccrochages >= 1);
    // A call that ends on the modem's answer is noted nowhere, the redial included.
    const bool noté = combiné && message.isEmpty();
    // The redial number keeps its punctuation and loses only the outer blanks: " 9,,555.1234 " is
    // kept as "9,,555.1234", although "9,,5551234" was dialled.
    QCOMPARE(paramètres().DernierNuméro, noté ? Trim(numéro) : QByteArray("avant"));
    QCOMPARE(paramètres().DernierContact, noté ? 1000 : 0);
    // The contact's last-call stamp takes six bytes at offset 491 of its record; blanks mean no
    // call was ever stamped.
    QCOMPARE(Mid(t, 1000 + 491, 6) != Space(6), tampon);
    QCOMPARE(magasinBottin().BottinModifié, tampon);
    // Only the first 13 characters are compared, the date and its trailing blank, which leaves out
    // what follows them.
    if (tampon) QCOMPARE(TexteDernierAppel(Mid(t, 1000 + 491, 6)).left(13), "15 juin 2026 ");
  }

  // The modem goes away once the dial command is sent: the call is ended
  // with a word and noted nowhere.
  void modemPerdu_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("tonalité") << 0;
    QTest::newRow("impulsion") << 1;
  }
  void modemPerdu() {
    QFETCH(int, mode);
    QByteArray &t = magasinBottin().TexteBottin;
    PréparerEntêteBottin(t);
    t += Space(LongueurFicheContact);
    ÉcrireChampContact(t, 1000, ContactNom, "Brossac");
    paramètres().PortModem = 7;
    paramètres().ModeNumérotation = mode;
    paramètres().DernierNuméro = "avant";
    ModemSimulé *m = brancher(7);
    auto possesseur = std::make_shared<Modem>();
    Modem &modem = *possesseur;
    modem.avis = montrerAvis;
    QList<bool> bulle;
    modem.rappels.combiné = [&bulle](bool v) { bulle << v; };
    // Answers one last time, then unplugs as soon as the dial command has arrived, so the loss
    // falls within the call and not at opening.
    modem_essai::àChaquePause([m](double maintenant) {
      m->servir(maintenant);
      if (!m->commandes.isEmpty()) m->débrancher();
    });
    Boites::répondre(vbOK);
    modem.Composer("5551234", 1000);
    QCOMPARE(m->commandes, QList<QByteArray>{mode ? "ATDP5551234" : "ATDT5551234"});
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte,
             QStringLiteral("La communication avec le modem du port «COM7» a été perdue.\r\n\r\nL'appel n'a pas été noté."));
    QCOMPARE(Boites::vues()[0].titre, "Foyalis");
    QVERIFY(!modem.port().PortOpen());
    // By pulse the balloon may never have been shown; if it was, it must have been taken down.
    QVERIFY(bulle.isEmpty() || !bulle.last());
    QCOMPARE(paramètres().DernierNuméro, QByteArray("avant"));
    QCOMPARE(Mid(t, 1000 + 491, 6), Space(6));
    QCOMPARE(magasinBottin().BottinModifié, false);
  }

  void portOccupe() {
    ModemSimulé *m = brancher(4);
    // QSerialPort opens a device for exclusive use, so holding the slave end here makes the
    // modem's own attempt fail as busy.
    QSerialPort autre(m->esclave());
    QVERIFY(autre.open(QIODevice::ReadWrite));
    paramètres().PortModem = 4;
    servirÀChaquePause();
    auto possesseur = std::make_shared<Modem>();
    Modem &modem = *possesseur;
    modem.avis = montrerAvis;
    bool internet = false, permis = false;
    modem.rappels.raccrocherInternet = [&internet] { internet = true; };
    modem.rappels.composerPermis = [&permis] { permis = true; };
    // Yes must trigger both callbacks: dropping the Internet connection and allowing a new call.
    // The -1 passed below stands for no contact record.
    Boites::répondre(vbYes);
    modem.Composer("5551234", -1);
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte,
             "Impossible d'établir la communication.\r\n\r\nLa ligne est déjà utilisée par un autre logiciel\r\nou\r\n"
             "il n'y a pas de téléphone branché à la sortie du port «COM4».\r\n\r\nDésirez-vous fermer la "
             "communication afin de pouvoir téléphoner?");
    QCOMPARE(Boites::vues()[0].titre, "Message");
    QCOMPARE(Boites::vues()[0].boutons, int(vbYesNo | vbExclamation | vbDefaultButton2));
    QVERIFY(internet && permis);
    autre.close();
    // Serves the simulator once more so that any byte sent to the busy port would show up in the
    // next check.
    m->servir(0);
    QVERIFY(m->reçu.isEmpty());
    QVERIFY(!modem.port().PortOpen());
  }

  void portAbsent() {
    // COM9 keeps the missing path set by init(), so opening fails because there is no device,
    // rather than a busy one.
    paramètres().PortModem = 9;
    auto possesseur = std::make_shared<Modem>();
    Modem &modem = *possesseur;
    modem.avis = montrerAvis;
    Boites::répondre(vbNo);
    modem.Composer("5551234", -1);
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains("«COM9»"));
    // A call that never got a port leaves the redial number empty.
    QCOMPARE(paramètres().DernierNuméro, "");
  }

  void tableDesPorts_data() {
    QTest::addColumn<int>("com");
    QTest::addColumn<QString>("chemin");
    // The rows take both ends of each range: COM1 to 4 are ttyS0 to 3, COM5 to 10 are ttyUSB0 to
    // 5, COM11 to 16 are ttyACM0 to 5. Numbers outside 1 to 16 go to the nearest end.
    QTest::newRow("COM1") << 1 << "/dev/ttyS0";
    QTest::newRow("COM4") << 4 << "/dev/ttyS3";
    QTest::newRow("COM5") << 5 << "/dev/ttyUSB0";
    QTest::newRow("COM10") << 10 << "/dev/ttyUSB5";
    QTest::newRow("COM11") << 11 << "/dev/ttyACM0";
    QTest::newRow("COM16") << 16 << "/dev/ttyACM5";
    QTest::newRow("0 borné") << 0 << "/dev/ttyS0";
    QTest::newRow("99 borné") << 99 << "/dev/ttyACM5";
  }
  void tableDesPorts() {
    QFETCH(int, com);
    QFETCH(QString, chemin);
    // Removes the substitutions made by init(), which would otherwise hide the real table.
    portserie_essai::réinitialiser();
    // A FOYALIS_COM variable in the environment could replace the default path. The number is
    // clamped as in the table, so 99 clears FOYALIS_COM16.
    qunsetenv(QStringLiteral("FOYALIS_COM%1").arg(std::clamp(com, 1, 16)).toLatin1().constData());
    QCOMPARE(PériphériqueCom(com), chemin);
  }
};

QTEST_MAIN(TestModem)
#include "tst_modem.moc"
