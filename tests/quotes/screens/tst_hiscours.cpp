#include "quotes/screens/hiscours.h"
#include "support/support.h"

#include "core/etat.h"
#include "core/screens/fin.h"
#include "platform/boites.h"

#include <QtTest>

class TestHiscours : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }

  // The hang-up question after a download, answered both ways; none while a
  // request runs or when no download was under way.
  void terminerRecherche_data() {
    QTest::addColumn<bool>("enCours");
    QTest::addColumn<bool>("requête");
    QTest::addColumn<int>("réponse");  // 0: no question
    QTest::addColumn<bool>("raccroché");
    QTest::newRow("oui") << true << false << int(vbYes) << true;
    QTest::newRow("non") << true << false << int(vbNo) << false;
    QTest::newRow("requête en cours") << true << true << 0 << false;
    QTest::newRow("aucun téléchargement") << false << false << 0 << false;
  }
  void terminerRecherche() {
    QFETCH(bool, enCours);
    QFETCH(bool, requête);
    QFETCH(int, réponse);
    QFETCH(bool, raccroché);
    préparerBoîtesDeTest();
    état().MiseÀJourEnCours = enCours;
    état().RequêteEnCours = requête;
    étatRas().RésultatRas = 99;  // the hang-up resets it
    if (réponse) Boites::répondre(réponse);
    TerminerRecherche();
    QCOMPARE(Boites::vues().size(), réponse ? 1 : 0);
    if (réponse) {
      const Boites::Vue &v = Boites::vues().first();
      QCOMPARE(v.texte, QStringLiteral("Désirez-vous fermer la communication téléphonique?"));
      QCOMPARE(v.boutons, vbYesNo | vbExclamation | vbDefaultButton2);
    }
    QCOMPARE(étatRas().RésultatRas == 0, raccroché);
    QVERIFY(!état().MiseÀJourEnCours);
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }
};

QTEST_MAIN(TestHiscours)
#include "tst_hiscours.moc"
