#include "quotes/historiquecours.h"
#include "support/serveurhttp.h"
#include "support/support.h"

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "platform/chemins.h"
#include "quotes/configcotes.h"
#include "quotes/connexioncotes.h"

#include <QtTest>

#include <memory>
#include <optional>

using Issue = TelechargementHistorique::Issue;
using Départ = TelechargementHistorique::Départ;

namespace {
QByteArray Décaler(QByteArray t) {
  for (char &c : t) c = static_cast<char>(c + DécalageMarqueurs);
  return t;
}
const QByteArray PageHistorique = "<d>15/03/07</d>|1|12,5</p><d>22/03/07</d>|1|13</p>";

// A market 1 on the test server: the test at /t?zzz9zzz, the history at /h?....
void configurer(const ServeurHttp &s) {
  auto &a = AdressesInternet();
  a[2][1] = s.base() + "/t?";
  a[17][1] = s.base() + "/h?d=j1.m1.aaa2&s=";
  a[19][1] = "321";
  a[20][1] = Décaler("<D>") + "/</D>";
  a[21][1] = "|/" + Décaler("</P>");
  a[23][1] = "2";
}

struct Run {
  TelechargementHistorique run;
  QList<QByteArray> ajoutés;
  std::optional<Issue> issue;
  int points = -1;
  bool ouverte = false, misÀJourPendantFin = false;
  Run() {
    run.rappels.connexionOuverte = [this] { ouverte = true; };
    run.rappels.ajouter = [this](const QByteArray &d, const QByteArray &p) { ajoutés << d + "=" + p.trimmed(); };
    run.rappels.finie = [this](Issue i, int n) {
      issue = i;
      points = n;
      misÀJourPendantFin = étatConnexionCotes().MiseÀJourEnCours;
      QVERIFY(!étatConnexionCotes().RequêteEnCours);
    };
  }
  bool attendre() {
    return QTest::qWaitFor([this] { return issue.has_value(); }, attente::Borne);
  }
};

QStringList dossierProgramme() { return QDir(dossierLogiciel()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
}  // namespace

class TestTelechargementHistorique : public QObject {
  Q_OBJECT
  // A program folder of its own: the build folder is shared by the other
  // test programs, which run meanwhile.
  std::unique_ptr<DossierTest> programme;

 private slots:
  void init() {
    réinitialiserPourTests();
    programme = std::make_unique<DossierTest>();
    fixerDossierLogiciel(programme->chemin() + QLatin1Char('/'));
    fixerAujourdhui(QDate(2008, 3, 5));
  }

  // The test page, then the history address for today and the symbol.
  void complet() {
    ServeurHttp s;
    configurer(s);
    s.servir("/t?zzz9zzz", "ok");
    s.servir("/h?d=05.03.2008&s=AB%26C", PageHistorique);
    const QStringList avant = dossierProgramme();
    Run r;
    QCOMPARE(r.run.démarrer(1, " AB&C  "), Départ::Lancé);
    QVERIFY(étatConnexionCotes().MiseÀJourEnCours && étatConnexionCotes().RequêteEnCours);
    QVERIFY(r.attendre());
    QCOMPARE(*r.issue, Issue::Terminée);
    QVERIFY(r.ouverte);
    QCOMPARE(r.points, 2);
    QCOMPARE(r.ajoutés, QList<QByteArray>({"2007-03-15=12.5", "2007-03-22=13"}));
    QCOMPARE(s.requêtes(), QList<QByteArray>({"/t?zzz9zzz", "/h?d=05.03.2008&s=AB%26C"}));
    QVERIFY(r.misÀJourPendantFin);  // the screen ends the session in the callback
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
    QCOMPARE(dossierProgramme(), avant);  // the page is never written to a file
  }

  // Every way a run can end; the flags are clear after each.
  void issues_data() {
    QTest::addColumn<QByteArray>("test");
    QTest::addColumn<int>("tailleHistorique");  // 0: the page below
    QTest::addColumn<QByteArray>("historique");
    QTest::addColumn<int>("issue");
    QTest::addColumn<int>("requêtes");
    QTest::newRow("test vide") << QByteArray() << 0 << PageHistorique << int(Issue::ÉchecConnexion) << 1;
    QTest::newRow("sans marqueur de date") << QByteArray("ok") << 0 << QByteArray("<html>rien</html>")
                                           << int(Issue::SansMarqueur) << 2;
    // A failed history page is an empty page: no date marker in it.
    QTest::newRow("page d'historique vide") << QByteArray("ok") << 0 << QByteArray() << int(Issue::SansMarqueur)
                                            << 2;
    QTest::newRow("réponse au-delà de la borne")
        << QByteArray("ok") << int(Inet::TailleMaximale + 1) << QByteArray() << int(Issue::SansMarqueur) << 2;
  }
  void issues() {
    QFETCH(QByteArray, test);
    QFETCH(int, tailleHistorique);
    QFETCH(QByteArray, historique);
    QFETCH(int, issue);
    QFETCH(int, requêtes);
    ServeurHttp s;
    configurer(s);
    s.servir("/t?zzz9zzz", test);
    if (tailleHistorique > 0) {
      QByteArray grande = PageHistorique;
      grande += QByteArray(tailleHistorique - grande.size(), ' ');
      s.servir("/h?d=05.03.2008&s=X", grande);
    } else {
      s.servir("/h?d=05.03.2008&s=X", historique);
    }
    const QStringList avant = dossierProgramme();
    Run r;
    QCOMPARE(r.run.démarrer(1, "X"), Départ::Lancé);
    QVERIFY(r.attendre());
    QCOMPARE(int(*r.issue), issue);
    QVERIFY(r.ajoutés.isEmpty());
    QCOMPARE(s.requêtes().size(), requêtes);
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
    QCOMPARE(dossierProgramme(), avant);
  }

  // A history answer that fails on the wire gives an empty page, never the
  // part that came: the run ends as a page without a date marker.
  void pagesEchouees_data() {
    QTest::addColumn<QByteArray>("octets");  // the whole raw answer
    QTest::addColumn<int>("délai");          // ms before it is sent
    const QByteArray entête = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
    QTest::newRow("connexion coupée sans réponse") << QByteArray() << 0;
    QTest::newRow("réponse qui n'est pas HTTP") << "BONJOUR\r\n\r\n" + PageHistorique << 0;
    QTest::newRow("corps plus court qu'annoncé")
        << entête + "Content-Length: " + QByteArray::number(PageHistorique.size() + 40) + "\r\n\r\n" + PageHistorique
        << 0;
    QTest::newRow("délai dépassé")
        << entête + "Content-Length: " + QByteArray::number(PageHistorique.size()) + "\r\n\r\n" + PageHistorique
        << ServeurHttp::Retenue;
  }
  void pagesEchouees() {
    QFETCH(QByteArray, octets);
    QFETCH(int, délai);
    http_essai::fixerMillisecondesParSeconde(20);  // the deadline of 90 s lasts 1.8 s
    ServeurHttp s;
    configurer(s);
    s.servir("/t?zzz9zzz", "ok");
    s.servir("/h?d=05.03.2008&s=X", ServeurHttp::Page::brute(octets, délai));
    Run r;
    QCOMPARE(r.run.démarrer(1, "X"), Départ::Lancé);
    QVERIFY(r.attendre());
    QCOMPARE(*r.issue, Issue::SansMarqueur);
    QCOMPARE(r.points, 0);
    QVERIFY(r.ajoutés.isEmpty());
    // A connection closed without a word may be asked again by the network layer.
    QVERIFY(s.requêtes().size() >= 2);
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
  }

  // A history address of the file: scheme is never read: the prices of the
  // file are not added and the run ends as a failed history page.
  void historiqueFichier() {
    DossierTest d;
    QVERIFY(d.écrire("historique", PageHistorique));
    ServeurHttp s;
    configurer(s);
    s.servir("/t?zzz9zzz", "ok");
    AdressesInternet()[17][1] = QUrl::fromLocalFile(d.chemin("historique")).toEncoded() + "?d=j1.m1.aaa2&s=";
    Run r;
    QCOMPARE(r.run.démarrer(1, "X"), Départ::Lancé);
    QVERIFY(r.attendre());
    QCOMPARE(*r.issue, Issue::SansMarqueur);
    QCOMPARE(r.points, 0);
    QVERIFY(r.ajoutés.isEmpty());
    QCOMPARE(s.requêtes(), QList<QByteArray>{"/t?zzz9zzz"});
  }

  // Nothing starts without a usable configuration or a symbol.
  void depart_data() {
    QTest::addColumn<int>("marché");
    QTest::addColumn<int>("champ");
    QTest::addColumn<QByteArray>("valeur");
    QTest::addColumn<QByteArray>("symbole");
    QTest::addColumn<int>("départ");
    QTest::newRow("sans symbole") << 1 << 0 << QByteArray() << QByteArray("   ") << int(Départ::SansSymbole);
    QTest::newRow("marché 0") << 0 << 0 << QByteArray() << QByteArray("X") << int(Départ::Rien);
    QTest::newRow("marché 21") << 21 << 0 << QByteArray() << QByteArray("X") << int(Départ::Rien);
    QTest::newRow("ordre des dates invalide") << 1 << 19 << QByteArray("124") << QByteArray("X") << int(Départ::Rien);
    QTest::newRow("marqueurs de date sans barre") << 1 << 20 << QByteArray("<D>") << QByteArray("X")
                                                  << int(Départ::Rien);
    QTest::newRow("marqueur de prix vide") << 1 << 21 << QByteArray("|/") << QByteArray("X") << int(Départ::Rien);
  }
  void depart() {
    QFETCH(int, marché);
    QFETCH(int, champ);
    QFETCH(QByteArray, valeur);
    QFETCH(QByteArray, symbole);
    QFETCH(int, départ);
    ServeurHttp s;
    configurer(s);
    if (champ > 0) AdressesInternet()[champ][1] = valeur;
    Run r;
    QCOMPARE(int(r.run.démarrer(marché, symbole)), départ);
    QVERIFY(!r.run.enCours());
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
    QTest::qWait(50);
    QVERIFY(s.requêtes().isEmpty());
    QVERIFY(!r.issue);
  }

  // A stop during the test waits for it to return, then ends; no history request.
  void arretPendantTest() {
    ServeurHttp s;
    configurer(s);
    s.servir("/t?zzz9zzz", ServeurHttp::Page{"ok", 200, ServeurHttp::Retenue});
    s.servir("/h?d=05.03.2008&s=X", PageHistorique);
    Run r;
    r.run.démarrer(1, "X");
    ATTENDRE(s.requêtes().size() == 1);
    QVERIFY(r.run.pendantTest());
    r.run.arrêter();
    QVERIFY(!étatConnexionCotes().RequêteEnCours);
    QVERIFY(étatConnexionCotes().MiseÀJourEnCours);
    QCOMPARE(r.run.inet().RequestTimeout(), 40);
    QVERIFY(!r.issue);
    s.libérer();
    QVERIFY(r.attendre());
    QCOMPARE(*r.issue, Issue::ArrêtéePendantTest);
    QVERIFY(r.ajoutés.isEmpty());
    QCOMPARE(s.requêtes(), QList<QByteArray>{"/t?zzz9zzz"});
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours);
  }

  // A stop during the history request ends the run at once.
  void arretPendantHistorique() {
    ServeurHttp s;
    configurer(s);
    s.servir("/t?zzz9zzz", "ok");
    s.servir("/h?d=05.03.2008&s=X", ServeurHttp::Page{PageHistorique, 200, ServeurHttp::Retenue});
    Run r;
    r.run.démarrer(1, "X");
    QVERIFY(QTest::qWaitFor([&] { return r.ouverte; }, attente::Borne));
    ATTENDRE(s.requêtes().size() == 2);
    r.run.arrêter();
    QVERIFY(r.issue);
    QCOMPARE(*r.issue, Issue::Arrêtée);
    QVERIFY(r.misÀJourPendantFin);
    QVERIFY(r.ajoutés.isEmpty());
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
  }

  // The screen closing: no callback after it, the flags clear at once.
  void arretNet() {
    ServeurHttp s;
    configurer(s);
    s.servir("/t?zzz9zzz", ServeurHttp::Page{"ok", 200, ServeurHttp::Retenue});
    s.servir("/h?d=05.03.2008&s=X", PageHistorique);
    {
      Run r;
      r.run.démarrer(1, "X");
      ATTENDRE(s.requêtes().size() == 1);
      r.run.arrêterNet();
      QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
      QTest::qWait(400);
      QVERIFY(!r.issue);
      QVERIFY(!r.run.enCours());
    }
    // A run deleted while it works leaves nothing behind.
    auto *run = new TelechargementHistorique;
    bool appelé = false;
    run->rappels.finie = [&](Issue, int) { appelé = true; };
    run->démarrer(1, "X");
    delete run;
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
    QTest::qWait(400);
    QVERIFY(!appelé);
  }
};

QTEST_GUILESS_MAIN(TestTelechargementHistorique)
#include "tst_telechargementhistorique.moc"
