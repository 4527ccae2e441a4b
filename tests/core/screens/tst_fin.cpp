#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <algorithm>
#include <csignal>

#include "core/screens/fond.h"
#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "organizer/memento.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/fichiersfaits.h"
#include "support/gestes.h"
#include "support/support.h"
#include "organizer/bottin.h"
#include "quotes/connexioncotes.h"

namespace {

// One agenda record: pattern, event date (10 characters, blanks allowed), text.
QByteArray fiche(const QByteArray &motif, const QByteArray &date, const QByteArray &texte) {
  QByteArray f = Chr(30) + motif + date + Space(12) + "1" + "3" + Space(4) + LSet(texte, 120) + Chr(31);
  return f;
}
QByteArray ficheLibre() { return Space(159) + Chr(31); }

// The agenda file as the container's format lays it out, and read back the
// same way (tests/support), apart from the program's reader and writer.
QByteArray lireAgenda(const QString &chemin) {
  QFile f(chemin);
  return texteDuConteneur(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
}
void écrireAgenda(const QString &chemin, const QByteArray &texte) { QVERIFY(poserConteneur(chemin, texte)); }
QByteArray lireBrut(const QString &chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestFin : public QObject {
  Q_OBJECT
  DossierTest dossier;
  int quitter = 0;

  QString agenda() const { return dossier.chemin(QStringLiteral("donnees/Memento.foy")); }
  QString stamp() const { return dossier.chemin(QStringLiteral("prog/Memento.dat")); }

  // Today 31 March 2026, one month kept: the limit is 2026-02-28.
  QByteArray agendaType() const {
    return fiche("2026/02/28", "2026-02-28", "garde: le jour limite") +
           fiche("2026/02/27", "2026-02-27", "part: la veille") + fiche("xxxx/01/05", "2024-01-05", "garde: annuel") +
           fiche("2025/12/01", Space(10), "part: retire par le rappel") + ficheLibre() +
           fiche("2026/04/02", "2026-04-02", "garde: a venir");
  }

 private slots:
  void initTestCase() {
    QDir().mkpath(dossier.chemin(QStringLiteral("prog")));
    QDir().mkpath(dossier.chemin(QStringLiteral("donnees")));
    fixerDossierLogiciel(dossier.chemin(QStringLiteral("prog")));
    enregistrerÉcransRemplaçants();
    servicesÉcrans().Quitter = [this] { ++quitter; };
    installerFinProgramme(QCoreApplication::instance());
  }

  void init() {
    réinitialiserPourTests();
    brancherAgenda();
    paramètres().DossierDonnées = depuisÉcran(dossier.chemin(QStringLiteral("donnees/")));
    fixerAujourdhui(QDate(2026, 3, 31));
    calculerDatesDuJour();
    état().DateConfirmée = true;
    connexioncotes_essai::état().MiseÀJourEnCours = false;
    paramètres().DuréeMémento = 9;
    QFile::remove(stamp());
    QFile::remove(agenda());
    magasinMémento().MémentoModifié = false;
    magasinMémento().TexteMémento.clear();
  }

  void finPurgeEtStamp() {
    écrireAgenda(agenda(), agendaType());
    ExécuterFin();
    const QByteArray reste = lireAgenda(agenda());
    QCOMPARE(reste.size(), 3 * 160);
    QVERIFY(!reste.contains("part:"));
    QCOMPARE(lireBrut(stamp()), DateHeureFichier(agenda()) + "\r\n");

    // A second end without any change does not rewrite the agenda.
    const QDateTime avant = QFileInfo(agenda()).lastModified();
    QTest::qWait(20);
    ExécuterFin();
    QCOMPARE(QFileInfo(agenda()).lastModified(), avant);
  }

  void dateNonConfirmee() {
    écrireAgenda(agenda(), agendaType());
    état().DateConfirmée = false;
    ExécuterFin();
    QCOMPARE(lireAgenda(agenda()), agendaType());
    QVERIFY(!QFileInfo::exists(stamp()));
  }

  // A run whose date was never accepted (a box shown before the date check
  // still waits when the end comes) purges nothing.
  void dateJamaisConfirmee() {
    écrireAgenda(agenda(), agendaType());
    const ÉtatProgramme gardé = état();
    état() = ÉtatProgramme();
    ExécuterFin();
    état() = gardé;
    QCOMPARE(lireAgenda(agenda()), agendaType());
    QVERIFY(!QFileInfo::exists(stamp()));
  }

  // An end from outside (SIGTERM, end of session): a damaged agenda told
  // during the purge does not wait for an answer; its text goes to the
  // standard error output, the purge stops and the rest of the end is done.
  void finExterneSansAttente() {
    QVERIFY(remplacerFichier(agenda(), "texte simple sans conteneur"));
    QFile::remove(dossier.chemin(QStringLiteral("donnees/Bottin.foy")));
    magasinBottin().TexteBottin = LSet("Dupont", 400);
    magasinBottin().BottinModifié = true;
    int attentes = 0;
    Boites::surBoiteSansReponse([&](const Boites::Vue &) { ++attentes; });
    static QStringList messages;
    messages.clear();
    const QtMessageHandler avant = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &m) { messages << m; });
    quitter = 0;
    FinExterne();
    qInstallMessageHandler(avant);
    Boites::surBoiteSansReponse({});
    QCOMPARE(attentes, 0);
    QCOMPARE(quitter, 1);
    QVERIFY(FinEffectuée());
    QVERIFY(!Boites::sansAttente());
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(std::any_of(messages.cbegin(), messages.cend(), [](const QString &m) { return m.contains(QStringLiteral("abîmé")); }));
    QCOMPARE(lireBrut(agenda()), QByteArray("texte simple sans conteneur"));
    QVERIFY(QFileInfo::exists(dossier.chemin(QStringLiteral("donnees/Bottin.foy"))));
    QFile::remove(agenda() + QStringLiteral(".abime"));
    magasinBottin().TexteBottin.clear();
  }

  // Memento.dat laid out by hand: one line, the agenda file's modification
  // as "yyyy-mm-dd hh:mm:ss.zzz" (local time), CR LF. The same date-time:
  // the agenda did not change since the last purge and is left; another: purged.
  void stampFaitALaMain_data() {
    QTest::addColumn<QByteArray>("ligne");
    QTest::addColumn<bool>("purgé");
    QTest::newRow("même date") << QByteArray("2026-03-10 14:05:07.250\r\n") << false;
    QTest::newRow("même date sans fin de ligne") << QByteArray("2026-03-10 14:05:07.250") << false;
    QTest::newRow("une milliseconde plus tard") << QByteArray("2026-03-10 14:05:07.251\r\n") << true;
  }
  void stampFaitALaMain() {
    QFETCH(QByteArray, ligne);
    QFETCH(bool, purgé);
    écrireAgenda(agenda(), agendaType());
    {
      QFile f(agenda());
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.setFileTime(QDateTime(QDate(2026, 3, 10), QTime(14, 5, 7, 250)), QFileDevice::FileModificationTime));
    }
    QVERIFY(poserFichier(stamp(), ligne));
    QCOMPARE(PurgeMémento(), purgé ? RésultatPurge::Purgée : RésultatPurge::Aucune);
    QCOMPARE(lireAgenda(agenda()).size(), purgé ? 3 * 160 : agendaType().size());
  }

  void toutPurge() {
    QVERIFY(remplacerFichier(stamp(), "ancienne ligne\r\n"));
    écrireAgenda(agenda(), fiche("2020/01/01", "2020-01-01", "vieux") + ficheLibre());
    QCOMPARE(PurgeMémento(), RésultatPurge::Purgée);
    QVERIFY(!QFileInfo::exists(agenda()));
    QCOMPARE(lireBrut(stamp()), QByteArray("ancienne ligne\r\n"));
  }

  void agendaAbsentOuIllisible() {
    QCOMPARE(PurgeMémento(), RésultatPurge::Aucune);
    // A file that does not read is left alone (the store copies it aside).
    QVERIFY(remplacerFichier(agenda(), "texte simple sans conteneur"));
    Boites::répondre(vbOK);
    QCOMPARE(PurgeMémento(), RésultatPurge::Aucune);
    QCOMPARE(lireBrut(agenda()), QByteArray("texte simple sans conteneur"));
    QFile::remove(agenda() + QStringLiteral(".abime"));
  }

  // The reminder rewrites the agenda while the screens close: its moves and
  // retirements are what gets purged, not the text read before.
  void rappelPendantLaPurge() {
    écrireAgenda(agenda(), agendaType());
    const QByteArray duRappel = fiche("xxxx/xx/05", "2026-04-05", "garde: deplace par le rappel") +
                                fiche("2026/03/20", Space(10), "part: refuse au rappel") +
                                fiche("2026/03/21", "2026-03-21", "garde: recent");
    QTimer::singleShot(0, [this, duRappel] { écrireAgenda(agenda(), duRappel); });
    QCOMPARE(PurgeMémento(), RésultatPurge::Purgée);
    const QByteArray reste = lireAgenda(agenda());
    QCOMPARE(reste, duRappel.left(160) + duRappel.mid(320, 160));
  }

  void ecritureRatee() {
    écrireAgenda(agenda(), agendaType());
    chemins_essai::échecAprèsOctets = 0;
    Boites::répondre(vbOK);
    const RésultatPurge r = PurgeMémento();
    chemins_essai::échecAprèsOctets = -1;
    QCOMPARE(r, RésultatPurge::ÉchecÉcriture);
    QVERIFY(!QFileInfo::exists(stamp()));
    QCOMPARE(lireAgenda(agenda()), agendaType());
  }

  // Every exit runs the one sequence once: the changed store reaches its file.
  void sorties_data() {
    QTest::addColumn<int>("sortie");
    QTest::newRow("menu Quitter") << 0;
    QTest::newRow("fermeture de la fenetre") << 1;
    QTest::newRow("bouton Quitter de l'accueil") << 2;
    QTest::newRow("SIGTERM") << 3;
    QTest::newRow("fin de session") << 4;
    QTest::newRow("fermeture pendant une attente") << 5;
  }
  void sorties() {
    QFETCH(int, sortie);
    QFile::remove(dossier.chemin(QStringLiteral("donnees/Bottin.foy")));
    écrireAgenda(agenda(), agendaType());
    magasinBottin().TexteBottin = LSet("Dupont", 400);
    magasinBottin().BottinModifié = true;
    quitter = 0;
    auto *f = new FenetrePrincipale;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f, attente::Borne));
    switch (sortie) {
      case 0: QVERIFY(choisirMenu(f->menuBar(), f->fichier->menu(), f->fichier->item(25))); break;
      case 1: f->close(); break;
      case 2: {
        EcranFond fond;
        fond.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fond, attente::Borne));
        QTest::mousePress(fond.Image5(4), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        break;
      }
      case 3:
        std::raise(SIGTERM);
        ATTENDRE(FinEffectuée());
        break;
      case 4: QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"); break;
      case 5: {
        // The window closed while a password is being asked.
        QObject garde;
        QTimer::singleShot(0, f, [f] { f->close(); });
        Formes::attendreTantQue(&garde, [] { return !FinEffectuée(); });
        break;
      }
    }
    QVERIFY(FinEffectuée());
    QVERIFY(QFileInfo::exists(dossier.chemin(QStringLiteral("donnees/Bottin.foy"))));
    QVERIFY(QFileInfo::exists(dossier.chemin(QStringLiteral("donnees/defaut2"))));
    QCOMPARE(lireAgenda(agenda()).size(), 3 * 160);
    if (sortie == 0 || sortie == 2 || sortie == 3 || sortie == 5) QCOMPARE(quitter, 1);
    // Once only.
    const QDateTime avant = QFileInfo(dossier.chemin(QStringLiteral("donnees/defaut2"))).lastModified();
    FinProgramme();
    QCOMPARE(QFileInfo(dossier.chemin(QStringLiteral("donnees/defaut2"))).lastModified(), avant);
    delete f;
  }

  // A store that cannot be written at the end: one question names it, and
  // the user tries again, quits without it, or goes back to the program with
  // the edit still in memory. The old file stays whole unless written.
  void finApresEchec_data() {
    QTest::addColumn<int>("réponse");
    QTest::addColumn<int>("pannes");  // failed writes before one succeeds
    QTest::newRow("annuler: retour au logiciel") << int(vbCancel) << -1;
    QTest::newRow("non: quitter sans ces modifications") << int(vbNo) << -1;
    QTest::newRow("oui: réessayer") << int(vbYes) << 1;
  }
  void finApresEchec() {
    QFETCH(int, réponse);
    QFETCH(int, pannes);
    const QString bottin = dossier.chemin(QStringLiteral("donnees/Bottin.foy"));
    const QString défaut2 = dossier.chemin(QStringLiteral("donnees/defaut2"));
    QByteArray ancien = LSet("Ancien", 400);
    QVERIFY(EcrireFichierCompressé(ancien, bottin, QString()) == RésultatÉcriture::Écrit);
    const QByteArray octetsAnciens = lireBrut(bottin);
    QFile::remove(défaut2);
    magasinBottin().TexteBottin = LSet("Dupont", 400);
    magasinBottin().BottinModifié = true;
    quitter = 0;
    chemins_essai::poserPanne(QStringLiteral("Bottin.foy"), chemins_essai::Étape::Écriture, ENOSPC, pannes);
    auto *f = new FenetrePrincipale;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f, attente::Borne));
    Boites::répondre(réponse);
    QVERIFY(choisirMenu(f->menuBar(), f->fichier->menu(), f->fichier->item(25)));
    QCOMPARE(Boites::vues().size(), 1);
    const QString question = Boites::vues()[0].texte;
    QVERIFY(question.contains(QDir::toNativeSeparators(bottin)));
    QVERIFY(question.contains(QStringLiteral("Annuler : revenir au logiciel")));
    QVERIFY(!question.contains(QStringLiteral("prochaine sauvegarde")));
    if (réponse == vbCancel) {
      QCOMPARE(quitter, 0);
      QVERIFY(!FinEffectuée() && FinAnnulée());
      QCOMPARE(magasinBottin().TexteBottin, LSet("Dupont", 400));
      QCOMPARE(magasinBottin().BottinModifié, true);
      QCOMPARE(lireBrut(bottin), octetsAnciens);
      QVERIFY(!QFileInfo::exists(défaut2));  // nothing after the save ran
      // Later, with room again, quitting writes the edit.
      chemins_essai::retirerPannes();
      QVERIFY(choisirMenu(f->menuBar(), f->fichier->menu(), f->fichier->item(25)));
      QCOMPARE(Boites::vues().size(), 1);
    }
    QCOMPARE(quitter, 1);
    QVERIFY(FinEffectuée());
    QVERIFY(QFileInfo::exists(défaut2));
    QByteArray lu;
    LireFichierCompressé(lu, bottin);
    QCOMPARE(lu, réponse == vbNo ? LSet("Ancien", 400) : LSet("Dupont", 400));
    delete f;
  }

  void occupeRefuse() {
    connexioncotes_essai::état().MiseÀJourEnCours = true;
    auto *f = new FenetrePrincipale;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f, attente::Borne));
    Boites::répondre(vbOK);
    f->close();
    QVERIFY(!FinEffectuée());
    connexioncotes_essai::état().MiseÀJourEnCours = false;
    delete f;
  }

  void accesRefuse_data() {
    QTest::addColumn<bool>("entréPlusTôt");
    QTest::newRow("jamais entré") << false;
    // Asked again on leaving the albums: the run's work is saved.
    QTest::newRow("entré plus tôt") << true;
  }
  void accesRefuse() {
    QFETCH(bool, entréPlusTôt);
    QFile::remove(dossier.chemin(QStringLiteral("donnees/Bottin.foy")));
    écrireAgenda(agenda(), agendaType());
    magasinBottin().TexteBottin = LSet("Dupont", 400);
    magasinBottin().BottinModifié = true;
    état().AccèsAccordé = entréPlusTôt;
    état().AccèsRefusé = true;
    FinProgramme();
    état().AccèsRefusé = false;
    QCOMPARE(QFileInfo::exists(dossier.chemin(QStringLiteral("donnees/Bottin.foy"))), entréPlusTôt);
    if (!entréPlusTôt) QCOMPARE(lireAgenda(agenda()), agendaType());
    magasinBottin().BottinModifié = false;
    magasinBottin().TexteBottin.clear();
  }

  void raccrocherSansConnexion() {
    étatRas().ConnexionÀRaccrocher = "Fournisseur";
    étatRas().RésultatRas = 5;
    connexioncotes_essai::état().RequêteEnCours = true;
    RaccrocherInternet();
    QCOMPARE(étatRas().RésultatRas, 5);
    connexioncotes_essai::état().RequêteEnCours = false;
    RaccrocherInternet();
    QCOMPARE(étatRas().RésultatRas, 0);
    QCOMPARE(étatRas().ConnexionsTrouvées, 0);
  }
};

QTEST_MAIN(TestFin)
#include "tst_fin.moc"
