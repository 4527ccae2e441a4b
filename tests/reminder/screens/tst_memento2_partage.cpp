// The agenda shared by the reminder's window and the main program's agenda
// editor, open at the same time: an event answered in one and edited in the
// other keeps both changes where they touch different fields; the same field
// is asked by the program that saves last, and an answer the reminder cannot
// carry is told.
#include <QDir>
#include <QFile>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "organizer/memento.h"
#include "organizer/screens/memento.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "reminder/screens/memento2.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

QByteArray fiche(const QByteArray &motif, const QByteArray &date, const QByteArray &texte) {
  QByteArray avertir = motif;
  avertir.replace('/', '-');
  return Chr(30) + motif + date + avertir + " 0" + '1' + '3' + Space(4) + LSet(texte, 120) + Chr(31);
}
const QByteArray vide = Space(159) + Chr(31);

// Tuesday 10 March 2026: both events are due today.
const QDate Aujourdhui(2026, 3, 10);
const QByteArray a = fiche("2026/03/10", "2026-03-10", "a dentiste");
const QByteArray b = fiche("2026/03/10", "2026-03-10", "b garage");
// What each program makes of a: retired by the reminder; its text or its date changed in the editor.
const QByteArray aRetiré = fiche("2026/03/10", Space(10), "a dentiste");
const QByteArray aTexteRetiré = fiche("2026/03/10", Space(10), "a dentiste 10h");
const QByteArray aTexte = fiche("2026/03/10", "2026-03-10", "a dentiste 10h");
const QByteArray aDate = fiche("2026/03/15", "2026-03-15", "a dentiste");

}  // namespace

class TestMemento2Partage : public QObject {
  Q_OBJECT
  std::unique_ptr<DossierTest> dossier;
  std::unique_ptr<Memento2> rappel;

  QString agenda() const { return dossier->chemin(QStringLiteral("donnees/Memento.foy")); }
  QByteArray surDisque() const {
    QByteArray t;
    LireFichierCompressé(t, agenda());
    return t;
  }

  // The reminder started: its window shown and active.
  void lancerRappel() {
    rappel = std::make_unique<Memento2>();
    ATTENDRE(rappel->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(rappel.get(), attente::Borne));
  }
  // The user turns to the reminder's window (the click activates it) and
  // refuses the dentist.
  void refuserDansLeRappel() {
    Grille *g = rappel->Grille2;
    int r = -1;
    for (int i = 1; i < g->Rows(); ++i)
      if (g->TextMatrix(i, 2) == "a dentiste") r = i;
    QVERIFY(r > 0);
    const QRect rc = g->rectangleCellule(r, 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->viewport()->mapFrom(g, rc.center()),
                      QApplication::doubleClickInterval() + 1);
    QVERIFY(QTest::qWaitForWindowActive(rappel.get(), attente::Borne));
    QCOMPARE(Trim(g->TextMatrix(r, 1)), QByteArray("NON"));
  }
  void quitterLeRappel() {
    QVERIFY(rappel->Command1->isVisible() && rappel->Command1->isEnabled());
    QTest::mouseClick(rappel->Command1, Qt::LeftButton);
    QCOMPARE(rappel->fin(), Memento2::Fin::Quitté);
  }

  // The main program's agenda editor, reading the file.
  EcranMemento *ouvrirAgenda() {
    auto *e = qobject_cast<EcranMemento *>(chargerÉcran("Memento"));
    if (!e || !QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    if (!QTest::qWaitFor([e] { return e->chargementTerminé(); }, attente::Borne)) return nullptr;
    return e;
  }
  // In the editor: the dentist of the 10th opened, then edited as the row says.
  // The user turns to it by a click on the day.
  void modifierDansLAgenda(EcranMemento *e, const QString &édition) {
    QLabel *jour = e->étiquetteDuJour(0, 10);
    QVERIFY(jour && jour->isVisible());
    QTest::mouseClick(jour, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(e, attente::Borne));
    QListWidgetItem *it = e->List1->item(0);
    QVERIFY(it && it->text() == QLatin1String("a dentiste"));
    QTest::mouseClick(e->List1->viewport(), Qt::LeftButton, {}, e->List1->visualItemRect(it).center(),
                      QApplication::doubleClickInterval() + 1);
    QVERIFY(e->Text1->hasFocus());
    if (édition == QLatin1String("texte")) {
      QTest::keyClick(e->Text1, Qt::Key_End);
      frapper(e->Text1, QStringLiteral(" 10h"));
    } else if (édition == QLatin1String("date")) {
      cliquer(e->Commande1(13));
      QVERIFY(e->Text2(0)->hasFocus());
      QTest::keyClick(e->Text2(0), Qt::Key_End);
      QTest::keyClick(e->Text2(0), Qt::Key_Home, Qt::ShiftModifier);
      QTest::keyClick(e->Text2(0), Qt::Key_Backspace);
      frapper(e->Text2(0), QStringLiteral("2026-03-15"));
      cliquer(e->Command2(0));
    } else {
      Boites::répondre(vbYes);
      cliquer(e->Commande1(9));
    }
  }
  // The editor's "Fermer": the agenda saved.
  void fermerLAgenda(EcranMemento *e) {
    cliquer(e->Commande1(0));
    QVERIFY(!écranChargé("Memento"));
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAgenda();
  }
  void init() {
    FermerÉcrans(0);
    réinitialiserPourTests();
    brancherAgenda();
    rappel.reset();
    dossier = std::make_unique<DossierTest>();
    QVERIFY(QDir().mkpath(dossier->chemin(QStringLiteral("prog"))));
    QVERIFY(QDir().mkpath(dossier->chemin(QStringLiteral("donnees"))));
    état().ÉtapeDépart = 0;
    fixerDossierLogiciel(dossier->chemin(QStringLiteral("prog/")));
    fixerAujourdhui(Aujourdhui);
    Formes::définirFacteurÉcran(1);
    Paramètres &p = paramètres();
    p.DossierDonnées = QFile::encodeName(dossier->chemin(QStringLiteral("donnees/")));
    p.MémentoAuDémarrage = "6";
    QVERIFY(EcrireParamètres());
    QByteArray t = a + b;
    QVERIFY(EcrireFichierCompressé(t, agenda(), QString()) != RésultatÉcriture::Échec);
  }
  void cleanup() {
    FermerÉcrans(0);
    rappel.reset();
    // The reminder makes the program folder current: back to the test program's.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::vues().clear();
  }

  // The reminder answers and writes first; the editor, open all along, saves last.
  void rappelPuisAgenda_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("reponse");  // to the editor's question; 0: none asked
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("texte change: les deux gardes") << "texte" << 0 << aTexteRetiré + b;
    QTest::newRow("date changee, garder celle de Foyalis") << "date" << int(vbYes) << aDate + b;
    QTest::newRow("date changee, garder celle du rappel") << "date" << int(vbNo) << aRetiré + b;
    QTest::newRow("supprime dans Foyalis") << "suppression" << 0 << vide + b;
  }
  void rappelPuisAgenda() {
    QFETCH(QString, edition);
    QFETCH(int, reponse);
    QFETCH(QByteArray, attendu);
    EcranMemento *e = ouvrirAgenda();
    QVERIFY(e);
    QCOMPARE(magasinMémento().TexteMémento, a + b);
    lancerRappel();
    refuserDansLeRappel();
    quitterLeRappel();
    QCOMPARE(surDisque(), aRetiré + b);

    modifierDansLAgenda(e, edition);
    const qsizetype vues = Boites::vues().size();
    if (reponse) Boites::répondre(reponse);
    fermerLAgenda(e);
    QCOMPARE(surDisque(), attendu);
    QCOMPARE(Boites::vues().size(), vues + (reponse ? 1 : 0));
    if (reponse) {
      const Boites::Vue &q = Boites::vues().last();
      QCOMPARE(q.titre, QStringLiteral("Message"));
      QVERIFY2(q.texte.contains(QStringLiteral("1. Dans Foyalis :\r\n2026-03-15, une fois")) &&
                   q.texte.contains(QStringLiteral("2. Dans le mémento du démarrage :\r\nretiré (sans date)")),
               qPrintable(q.texte));
    }
  }

  // The editor saves first, the reminder's window open all along; the reminder quits last.
  void agendaPuisRappel_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("reponse");  // to the reminder's question; 0: none asked
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("texte change: les deux gardes") << "texte" << 0 << aTexteRetiré + b;
    QTest::newRow("date changee, garder celle du rappel") << "date" << int(vbYes) << aRetiré + b;
    QTest::newRow("date changee, garder celle de Foyalis") << "date" << int(vbNo) << aDate + b;
    QTest::newRow("supprime dans Foyalis") << "suppression" << 0 << vide + b;
  }
  void agendaPuisRappel() {
    QFETCH(QString, edition);
    QFETCH(int, reponse);
    QFETCH(QByteArray, attendu);
    lancerRappel();
    EcranMemento *e = ouvrirAgenda();
    QVERIFY(e);
    modifierDansLAgenda(e, edition);
    fermerLAgenda(e);
    const QByteArray parFoyalis = edition == QLatin1String("texte")  ? aTexte + b
                                  : edition == QLatin1String("date") ? aDate + b
                                                                     : vide + b;
    QCOMPARE(surDisque(), parFoyalis);

    refuserDansLeRappel();
    const qsizetype vues = Boites::vues().size();
    const bool perdu = edition == QLatin1String("suppression");
    if (reponse) Boites::répondre(reponse);
    if (perdu) Boites::répondre(vbOK);
    quitterLeRappel();
    QCOMPARE(surDisque(), attendu);
    // Nothing to write when Foyalis's text stands.
    QCOMPARE(rappel->écriture(), attendu == parFoyalis ? Rappel::Écriture::Rien : Rappel::Écriture::Écrit);
    QCOMPARE(Boites::vues().size(), vues + (reponse || perdu ? 1 : 0));
    if (reponse) {
      const Boites::Vue &q = Boites::vues().last();
      QCOMPARE(q.titre, QStringLiteral("Message"));
      QVERIFY2(q.texte.contains(QStringLiteral("1. Dans le mémento du démarrage :\r\nretiré (sans date)")) &&
                   q.texte.contains(QStringLiteral("2. Dans Foyalis :\r\n2026-03-15, une fois")),
               qPrintable(q.texte));
    }
    if (perdu) {
      // The refusal the reminder could not write is told, with its event.
      const Boites::Vue &m = Boites::vues().last();
      QCOMPARE(m.titre, QStringLiteral("Message"));
      QVERIFY2(m.texte.contains(QStringLiteral("n'a pas pu être retenu")) &&
                   m.texte.endsWith(QStringLiteral("\r\n2026-03-10 : a dentiste")),
               qPrintable(m.texte));
    }
  }
};

QTEST_MAIN(TestMemento2Partage)
#include "tst_memento2_partage.moc"