#include "quotes/miseajourcours.h"
#include "support/certificats.h"
#include "support/serveurhttp.h"
#include "support/support.h"

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "platform/http.h"
#include "quotes/configcotes.h"
#include "quotes/connexioncotes.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <map>

using Issue = MiseAJourCours::Issue;
Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {
using Champs = std::map<int, QByteArray>;

// Market 1 of AdressesInternet from its fields.
void configurer(const Champs &champs) {
  for (const auto &[n, v] : champs) AdressesInternet()[n][1] = v;
}

// Symbols by grid row (row 0 is the header).
QVector<QByteArray> rangées(const QList<QByteArray> &symboles) {
  QVector<QByteArray> r{QByteArray()};
  for (const QByteArray &s : symboles) r.append(s);
  return r;
}

struct Run {
  MiseAJourCours run;
  std::map<int, QByteArray> stockés;  // row -> value
  std::optional<Issue> issue;
  int misÀJour = -1;
  bool ouverte = false;
  Run() {
    run.rappels.connexionOuverte = [this] { ouverte = true; };
    run.rappels.stocker = [this](int r, const QByteArray &v) {
      if (LireNombre(v) == 0) return false;
      stockés[r] = v;
      return true;
    };
    run.rappels.finie = [this](Issue i, int n) {
      issue = i;
      misÀJour = n;
      QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
    };
  }
  bool attendre() {
    return QTest::qWaitFor([this] { return issue.has_value(); }, attente::Borne);
  }
};

// The system's proxy, as the environment names it, for http and https.
struct MandataireSystème {
  explicit MandataireSystème(const QByteArray &m) {
    qputenv("http_proxy", m);
    qputenv("https_proxy", m);
  }
  ~MandataireSystème() {
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
  }
};

// The page of one request, once it is over.
QByteArray télécharger(const QByteArray &adresse) {
  Inet inet;
  QSignalSpy fin(&inet, &Inet::terminee);
  if (!inet.Execute(adresse) || !fin.wait(attente::Borne)) return "(pas de fin)";
  return inet.Page();
}
}  // namespace

class TestMiseAJourCours : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    réinitialiserPourTests();
    // A pause "second" lasts 20 ms here.
    miseajourcours_essai::fixerMillisecondesParSeconde(20);
  }

  // Batches of `count` symbols with no trailing separator, the connection test first.
  void requetes() {
    ServeurHttp s;
    s.servir("/q", "<html>ok</html>");
    configurer({{2, s.base() + "/q?s="}, {10, ",/"}, {11, "/3"}, {15, "1/1"}});
    Run r;
    r.run.démarrer(1, rangées({"a", "b", "", "c", "d", "e", "f", "g"}));
    QVERIFY(étatConnexionCotes().MiseÀJourEnCours && étatConnexionCotes().RequêteEnCours);
    QVERIFY(r.attendre());
    QCOMPARE(*r.issue, Issue::Terminée);
    QVERIFY(r.ouverte);
    QCOMPARE(s.requêtes(), (QList<QByteArray>{"/q?s=zzz9zzz", "/q?s=A,B,C", "/q?s=D,E,F", "/q?s=G"}));
    QCOMPARE(r.misÀJour, 0);
  }

  // The filter splits the symbols into the two passes.
  void passes_data() {
    QTest::addColumn<QByteArray>("filtre");
    QTest::addColumn<QList<QByteArray>>("attendues");
    QTest::newRow("finit par .PA")
        << QByteArray("9.PA") << QList<QByteArray>{"/un?ABC", "/un?XYZ", "/deux?ABC.PA"};
    QTest::newRow("commence par X")
        << QByteArray("0X") << QList<QByteArray>{"/un?ABC", "/un?ABC.PA", "/deux?XYZ"};
    QTest::newRow("contient B")
        << QByteArray("4B") << QList<QByteArray>{"/un?XYZ", "/deux?ABC", "/deux?ABC.PA"};
    QTest::newRow("sans filtre") << QByteArray() << QList<QByteArray>{"/un?ABC", "/un?ABC.PA", "/un?XYZ"};
    QTest::newRow("autre chiffre: les deux passes")
        << QByteArray("5") << QList<QByteArray>{"/un?ABC", "/un?ABC.PA", "/un?XYZ", "/deux?ABC", "/deux?ABC.PA",
                                                 "/deux?XYZ"};
  }
  void passes() {
    QFETCH(QByteArray, filtre);
    QFETCH(QList<QByteArray>, attendues);
    ServeurHttp s;
    s.servir("/un", "page");
    s.servir("/deux", "page");
    configurer({{2, s.base() + "/un?"}, {3, filtre}, {6, s.base() + "/deux?"}, {15, "0/0"}});
    Run r;
    r.run.démarrer(1, rangées({"abc", "abc.pa", "xyz"}));
    QVERIFY(r.attendre());
    QList<QByteArray> vues = s.requêtes();
    QCOMPARE(vues.takeFirst(), QByteArray("/un?zzz9zzz"));
    QCOMPARE(vues, attendues);
  }

  // Pass 2 on the fixed host: symbols lose three characters, in the address
  // and in the page; pass 2 keeps pass 1's separator when field 12 is empty.
  void coupeTroisCaracteres() {
    ServeurHttp s;
    configcotes_essai::fixerHôteCoupe("127.0.0.1");
    s.servir("/un", "x");
    s.servir("/deux?PA_ABC;PA_DEF", "<p>pa_abc:1,5< pa_def:2,25<");
    configurer({{2, s.base() + "/un?"}, {3, "0PA_"}, {6, s.base() + "/deux?"}, {8, ":"}, {10, ";/"}, {11, "/5"},
                {15, "0/0"}});
    Run r;
    r.run.démarrer(1, rangées({"pa_pa_abc", "pa_pa_def"}));
    QVERIFY(r.attendre());
    QCOMPARE(s.requêtes().last(), QByteArray("/deux?PA_ABC;PA_DEF"));
    QCOMPARE(r.stockés, (std::map<int, QByteArray>{{1, "1.5"}, {2, "2.25"}}));
    QCOMPARE(r.misÀJour, 2);
  }

  // What a page gives for each symbol: start and value markers, prefix and
  // suffix, fractions, values too long or reading 0.
  void pages_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("valeurA");
    QTest::addColumn<QByteArray>("valeurB");
    QTest::newRow("simple") << QByteArray("<DEBUT>[a] px=12,5< [b] px=7.25<") << QByteArray("12.5")
                            << QByteArray("7.25");
    QTest::newRow("minuscules de la page") << QByteArray("<debut>[a] PX=3< [b] px=4<") << QByteArray("3")
                                           << QByteArray("4");
    QTest::newRow("avant le début ignoré") << QByteArray("[a] px=9< <DEBUT> [b] px=4<") << QByteArray()
                                           << QByteArray("4");
    QTest::newRow("sans marqueur de début") << QByteArray("[a] px=12< [b] px=7<") << QByteArray() << QByteArray();
    QTest::newRow("fraction") << QByteArray("<DEBUT>[a] px=12<sup>3</sup>/<sub>8</sub> [b] px=1<")
                              << QByteArray("12.3750") << QByteArray("1");
    QTest::newRow("fraction sans dénominateur")
        << QByteArray("<DEBUT>[a] px=12<sup>3</sup> [b] px=1<") << QByteArray("12") << QByteArray("1");
    QTest::newRow("valeur de 15 caractères") << QByteArray("<DEBUT>[a] px=123456789012345< [b] px=<")
                                             << QByteArray("123456789012345") << QByteArray();
    QTest::newRow("valeur de 16 caractères ignorée")
        << QByteArray("<DEBUT>[a] px=1234567890123456< [b] px=2<") << QByteArray() << QByteArray("2");
    QTest::newRow("valeur lue 0 non comptée") << QByteArray("<DEBUT>[a] px=0,00< [b] px=n/d<") << QByteArray()
                                               << QByteArray();
    QTest::newRow("symbole absent") << QByteArray("<DEBUT>[c] px=1< [b] px=2<") << QByteArray() << QByteArray("2");
  }
  void pages() {
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, valeurA);
    QFETCH(QByteArray, valeurB);
    ServeurHttp s;
    s.servir("/t", "test");
    s.servir("/t?A+B", page);
    configurer({{2, s.base() + "/t?"}, {4, "<DEBUT>"}, {5, "PX="}, {10, "+/["}, {11, "]/2"}});
    Run r;
    r.run.démarrer(1, rangées({"a", "b"}));
    QVERIFY(r.attendre());
    QCOMPARE(*r.issue, Issue::Terminée);
    std::map<int, QByteArray> attendu;
    if (!valeurA.isEmpty()) attendu[1] = valeurA;
    if (!valeurB.isEmpty()) attendu[2] = valeurB;
    QCOMPARE(r.stockés, attendu);
    QCOMPARE(r.misÀJour, int(attendu.size()));
  }

  // The connection test fails on an empty page; a 404 with a body counts.
  void testConnexion_data() {
    QTest::addColumn<int>("statut");
    QTest::addColumn<QByteArray>("corps");
    QTest::addColumn<int>("issue");
    QTest::newRow("page vide") << 200 << QByteArray() << int(Issue::ÉchecConnexion);
    QTest::newRow("404 avec un corps") << 404 << QByteArray("introuvable") << int(Issue::Terminée);
    QTest::newRow("500 vide") << 500 << QByteArray() << int(Issue::ÉchecConnexion);
  }
  void testConnexion() {
    QFETCH(int, statut);
    QFETCH(QByteArray, corps);
    ServeurHttp s;
    s.servir("/t?zzz9zzz", ServeurHttp::Page{corps, statut});
    configurer({{2, s.base() + "/t?"}});
    Run r;
    r.run.démarrer(1, rangées({"a"}));
    QVERIFY(r.attendre());
    QTEST(int(*r.issue), "issue");
  }

  void sansServeur() {
    // A port nobody listens on, an empty address: the test fails.
    quint16 port;
    { ServeurHttp s; port = s.port(); }
    for (const QByteArray &adresse : {"http://127.0.0.1:" + QByteArray::number(port) + "/t?", QByteArray()}) {
      configurer({{2, adresse}});
      Run r;
      r.run.démarrer(1, rangées({"a"}));
      QVERIFY(r.attendre());
      QCOMPARE(*r.issue, Issue::ÉchecConnexion);
    }
  }

  // An answer slower than the deadline is a failed request: the server
  // never answers, only the deadline ends it.
  void delai() {
    http_essai::fixerMillisecondesParSeconde(5);  // 90 s -> 450 ms
    ServeurHttp s;
    s.servir("/t", ServeurHttp::Page{"lent", 200, ServeurHttp::Retenue});
    configurer({{2, s.base() + "/t?"}});
    Run r;
    r.run.démarrer(1, rangées({"a"}));
    QVERIFY(r.attendre());
    QCOMPARE(*r.issue, Issue::ÉchecConnexion);
  }

  // A stop during the test waits for it to return; the deadline becomes 40.
  void arretPendantTest() {
    ServeurHttp s;
    s.servir("/t?zzz9zzz", ServeurHttp::Page{"ok", 200, ServeurHttp::Retenue});
    s.servir("/t?A", "A=5<");
    configurer({{2, s.base() + "/t?"}, {5, "A="}});
    Run r;
    r.run.démarrer(1, rangées({"a"}));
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
    QVERIFY(r.stockés.empty());
    QCOMPARE(s.requêtes(), QList<QByteArray>{"/t?zzz9zzz"});
  }

  // A stop during a pause: no request after it.
  void arretPendantPause() {
    miseajourcours_essai::fixerMillisecondesParSeconde(100);
    ServeurHttp s;
    s.servir("/t", "x");
    s.servir("/t?A", "A=5<");
    configurer({{2, s.base() + "/t?"}, {5, "A="}, {15, "5/5"}});
    Run r;
    r.run.démarrer(1, rangées({"a", "b"}));
    QVERIFY(QTest::qWaitFor([&] { return r.stockés.size() == 1; }, attente::Borne));
    QVERIFY(étatConnexionCotes().MiseÀJourEnCours);
    r.run.arrêter();
    QVERIFY(r.issue);
    QCOMPARE(*r.issue, Issue::Arrêtée);
    QTest::qWait(700);
    QCOMPARE(s.requêtes(), (QList<QByteArray>{"/t?zzz9zzz", "/t?A"}));
  }

  // A stop during a request: the deadline drops to 1 and the run ends before the next.
  void arretPendantRequete() {
    http_essai::fixerMillisecondesParSeconde(100);
    ServeurHttp s;
    s.servir("/t", "x");
    s.servir("/t?A", ServeurHttp::Page{"A=5<", 200, ServeurHttp::Retenue});
    configurer({{2, s.base() + "/t?"}, {5, "A="}, {15, "0/0"}});
    Run r;
    r.run.démarrer(1, rangées({"a", "b"}));
    QVERIFY(QTest::qWaitFor([&] { return s.requêtes().size() == 2; }, attente::Borne));
    r.run.arrêter();
    QCOMPARE(r.run.inet().RequestTimeout(), 1);
    QVERIFY(étatConnexionCotes().MiseÀJourEnCours);
    QVERIFY(r.attendre());
    QCOMPARE(*r.issue, Issue::Arrêtée);
    QVERIFY(r.stockés.empty());
    QCOMPARE(s.requêtes().size(), 2);
  }

  // An answer over the bound stores nothing.
  void tropGrand() {
    ServeurHttp s;
    s.servir("/t", "x");
    s.servir("/t?A", "A=5<" + QByteArray(Inet::TailleMaximale, ' '));
    configurer({{2, s.base() + "/t?"}, {5, "A="}});
    Run r;
    r.run.démarrer(1, rangées({"a"}));
    QVERIFY(r.attendre());
    QCOMPARE(*r.issue, Issue::Terminée);
    QVERIFY(r.stockés.empty());
  }

  // Only http and https are fetched: a file of prices named by a file:
  // address is never read, and the run fails as a download does.
  void adresseFichier() {
    DossierTest d;
    QVERIFY(d.écrire("cours", "A=5<"));
    const QByteArray adresse = QUrl::fromLocalFile(d.chemin("cours")).toEncoded() + "?";
    configurer({{2, adresse}, {5, "A="}});
    Run r;
    r.run.démarrer(1, rangées({"a"}));
    QVERIFY(r.attendre());
    QCOMPARE(*r.issue, Issue::ÉchecConnexion);
    QVERIFY(r.stockés.empty());
    QVERIFY(!r.ouverte);
  }

  // Each address Inet refuses ends with an empty page and one terminee();
  // Cancel before it comes tells it once; an http request then works.
  void adressesRefusees_data() {
    QTest::addColumn<QByteArray>("adresse");
    QTest::addColumn<bool>("annulée");
    QTest::newRow("file") << QByteArray("file:///etc/hostname") << false;
    QTest::newRow("file annulée") << QByteArray("file:///etc/hostname") << true;
    QTest::newRow("data") << QByteArray("data:text/plain,A=5%3C") << false;
    QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1/cours") << false;
    QTest::newRow("http sans hôte") << QByteArray("http:///cours") << false;
    QTest::newRow("vide") << QByteArray() << false;
  }
  void adressesRefusees() {
    QFETCH(QByteArray, adresse);
    QFETCH(bool, annulée);
    ServeurHttp s;
    s.servir("/ok", "suivie");
    Inet inet;
    QSignalSpy fin(&inet, &Inet::terminee);
    QVERIFY(inet.Execute(adresse));
    QVERIFY(inet.StillExecuting());
    QVERIFY(!inet.Execute(s.base() + "/ok"));  // one request at a time
    if (annulée) inet.Cancel();
    QVERIFY(fin.wait(attente::Borne));
    QCOMPARE(inet.Page(), QByteArray());
    QVERIFY(!inet.StillExecuting());
    QVERIFY(inet.Execute(s.base() + "/ok"));
    QVERIFY(fin.wait(attente::Borne));
    QCOMPARE(fin.size(), 2);
    QCOMPARE(inet.Page(), QByteArray("suivie"));
    QTest::qWait(50);
    QCOMPARE(fin.size(), 2);
  }

  // A UTF-8 page is compared byte for byte with markers written the same way.
  void pageUtf8() {
    ServeurHttp s;
    s.servir("/t", "x");
    s.servir("/t?A", QStringLiteral("<p>Cours de clôture été A : 42,10</p>").toUtf8());
    // "ô" and "é" keep their second byte in capitals; the first is already one.
    configurer({{2, s.base() + "/t?"}, {4, QStringLiteral("CLôTURE éTé").toUtf8()}, {5, " : "}});
    Run r;
    r.run.démarrer(1, rangées({"a"}));
    QVERIFY(r.attendre());
    QCOMPARE(r.stockés, (std::map<int, QByteArray>{{1, "42.10"}}));
  }

  // Symbols are percent-encoded in the address and searched as they are.
  void symboleACoder() {
    ServeurHttp s;
    s.servir("/t", "x");
    s.servir("/t?s=A%26B%20%23C%3F%2F", "<td>A&B #C?/</td><td>=8,5<");
    configurer({{2, s.base() + "/t?s="}, {5, "="}});
    Run r;
    r.run.démarrer(1, rangées({"a&b #c?/"}));
    QVERIFY(r.attendre());
    QCOMPARE(s.requêtes().last(), QByteArray("/t?s=A%26B%20%23C%3F%2F"));
    QCOMPARE(r.stockés, (std::map<int, QByteArray>{{1, "8.5"}}));
  }

  // Closing mid-run ends it at once, flags clear, no callback.
  void arretNet() {
    ServeurHttp s;
    s.servir("/t", ServeurHttp::Page{"x", 200, ServeurHttp::Retenue});
    configurer({{2, s.base() + "/t?"}});
    Run r;
    r.run.démarrer(1, rangées({"a"}));
    r.run.arrêterNet();
    QVERIFY(!étatConnexionCotes().MiseÀJourEnCours && !étatConnexionCotes().RequêteEnCours);
    QTest::qWait(50);
    QVERIFY(!r.issue);
  }

  void redirections_data() {
    QTest::addColumn<QString>("depuis");
    QTest::addColumn<QString>("vers");
    QTest::addColumn<bool>("permise");
    QTest::newRow("http vers https") << "http://a/x" << "https://a/y" << true;
    QTest::newRow("https vers https") << "https://a/x" << "https://b/y" << true;
    QTest::newRow("http vers http") << "http://a/x" << "http://b/y" << true;
    QTest::newRow("https vers http") << "https://a/x" << "http://a/y" << false;
    QTest::newRow("vers file") << "http://a/x" << "file:///etc/passwd" << false;
    QTest::newRow("vers ftp") << "http://a/x" << "ftp://a/y" << false;
  }
  void redirections() {
    QFETCH(QString, depuis);
    QFETCH(QString, vers);
    QTEST(redirectionPermise(QUrl(depuis), QUrl(vers)), "permise");
  }

  // A redirect to another scheme fails the request; one on http is followed.
  void redirectionServeur() {
    ServeurHttp s;
    s.servir("/ailleurs", "suivie");
    s.servir("/http", ServeurHttp::Page{"", 302, 0, s.base() + "/ailleurs"});
    s.servir("/fichier", ServeurHttp::Page{"", 302, 0, "file:///etc/hostname"});
    Inet inet;
    QSignalSpy fin(&inet, &Inet::terminee);
    QVERIFY(inet.Execute(s.base() + "/http"));
    QVERIFY(!inet.Execute(s.base() + "/http"));  // one request at a time
    QVERIFY(fin.wait(attente::Borne));
    QCOMPARE(inet.Page(), QByteArray("suivie"));
    QVERIFY(inet.Execute(s.base() + "/fichier"));
    QVERIFY(fin.wait(attente::Borne));
    QCOMPARE(inet.Page(), QByteArray());
  }

  // A chain of redirects, each Location in another form, is followed up to
  // the tenth; the eleventh gives an empty page and is not asked for.
  void chaineRedirections_data() {
    QTest::addColumn<int>("sauts");
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("10 redirections") << 10 << QByteArray("fin");
    QTest::newRow("11 redirections") << 11 << QByteArray();
  }
  void chaineRedirections() {
    QFETCH(int, sauts);
    ServeurHttp s;
    const int statuts[] = {301, 302, 303, 307, 308};
    QList<QByteArray> attendues;
    for (int i = 0; i < sauts; ++i) {
      const QByteArray suivante = "r" + QByteArray::number(i + 1);
      const QByteArray formes[] = {suivante, "/" + suivante, s.base() + "/" + suivante,
                                   "//127.0.0.1:" + QByteArray::number(s.port()) + "/" + suivante};
      s.servir("/r" + QByteArray::number(i), ServeurHttp::Page{"", statuts[i % 5], 0, formes[i % 4]});
      attendues << "/r" + QByteArray::number(i);
    }
    s.servir("/r" + QByteArray::number(sauts), "fin");
    if (sauts <= 10) attendues << "/r" + QByteArray::number(sauts);
    Inet inet;
    QSignalSpy fin(&inet, &Inet::terminee);
    QVERIFY(inet.Execute(s.base() + "/r0"));
    QVERIFY(fin.wait(attente::Borne));
    QTEST(inet.Page(), "page");
    QCOMPARE(s.requêtes(), attendues);
  }

  // Raw answers: the body as its framing says, and an empty page, at once,
  // for a header block over 64 KiB or 100 lines (the trailers of chunks
  // counted in), a malformed status line or header, or a body cut short.
  void reponsesBrutes_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("morceau");  // bytes every 5 ms; 0: all at once
    QTest::addColumn<QByteArray>("page");
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray quatre = "Content-Length: 4\r\n\r\nA=5<";
    // A block of `octets` bytes from the status line to the empty line, of
    // `lignes` header lines, the last one "Content-Length: 4".
    auto bloc = [&](int octets, int lignes) {
      QByteArray b = ok;
      for (int i = 1; i < lignes - 1; ++i) b += "X-Ligne-" + QByteArray::number(i) + ": 1\r\n";
      const QByteArray fin = "Content-Length: 4\r\n\r\n";
      const QByteArray début = "X-Remplissage: ";
      b += début + QByteArray(octets - b.size() - début.size() - 2 - fin.size(), 'x') + "\r\n" + fin;
      return b + "A=5<";
    };
    QTest::newRow("longueur annoncée") << ok + quatre << 0 << QByteArray("A=5<");
    QTest::newRow("longueur annoncée, octets en trop") << ok + quatre + "XYZ" << 0 << QByteArray("A=5<");
    QTest::newRow("lu jusqu'à la fermeture") << QByteArray("HTTP/1.0 200 OK\r\nServer: t\r\n\r\nA=5<") << 0
                                             << QByteArray("A=5<");
    QTest::newRow("fins de ligne LF") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 4\n\nA=5<") << 0
                                      << QByteArray("A=5<");
    QTest::newRow("ligne repliée") << ok + "X-Long: a\r\n b\r\n" + quatre << 0 << QByteArray("A=5<");
    QTest::newRow("réponse 100 puis 200") << "HTTP/1.1 100 Continue\r\n\r\n" + ok + quatre << 0
                                          << QByteArray("A=5<");
    const QByteArray morceaux = ok + "Transfer-Encoding: chunked\r\n\r\n4\r\nA=5<\r\n1A;x=y\r\n" +
                                QByteArray(26, 'b') + "\r\n0\r\nX-Suite: 1\r\n\r\n";
    const QByteArray corps = "A=5<" + QByteArray(26, 'b');
    QTest::newRow("morceaux entiers") << morceaux << 0 << corps;
    QTest::newRow("morceaux entiers, 3 octets à la fois") << morceaux << 3 << corps;
    QTest::newRow("morceaux et longueur annoncée")
        << ok + "Content-Length: 2\r\nTransfer-Encoding: Chunked\r\n\r\n4\r\nA=5<\r\n0\r\n\r\n" << 0
        << QByteArray("A=5<");
    QTest::newRow("morceau coupé") << ok + "Transfer-Encoding: chunked\r\n\r\n4\r\nA=5<\r\n10\r\nabc" << 0
                                   << QByteArray();
    QTest::newRow("sans le dernier morceau") << ok + "Transfer-Encoding: chunked\r\n\r\n4\r\nA=5<\r\n" << 0
                                             << QByteArray();
    QTest::newRow("taille de morceau illisible") << ok + "Transfer-Encoding: chunked\r\n\r\n4\r\nA=5<\r\nz\r\n" << 0
                                                 << QByteArray();
    QTest::newRow("codage de transfert inconnu") << ok + "Transfer-Encoding: gzip\r\n\r\nA=5<" << 0 << QByteArray();
    QTest::newRow("ligne d'état malformée") << "HTTP/1.1 2OO OK\r\n" + quatre << 0 << QByteArray();
    QTest::newRow("ligne d'état sans code") << "HTTP/1.1\r\n" + quatre << 0 << QByteArray();
    QTest::newRow("en-tête sans deux-points") << ok + "Server t\r\n" + quatre << 0 << QByteArray();
    QTest::newRow("longueur illisible") << ok + "Content-Length: 4x\r\n\r\nA=5<" << 0 << QByteArray();
    QTest::newRow("deux longueurs") << ok + "Content-Length: 3\r\n" + quatre << 0 << QByteArray();
    QTest::newRow("en-tête sans fin") << ok + "Server: t\r\n" << 0 << QByteArray();
    QTest::newRow("bloc de 64 Kio en 100 lignes") << bloc(65536, 100) << 0 << QByteArray("A=5<");
    QTest::newRow("bloc de 64 Kio et un octet") << bloc(65537, 100) << 0 << QByteArray();
    QTest::newRow("101 lignes") << bloc(4000, 101) << 0 << QByteArray();
    QByteArray remorques = ok;
    for (int i = 0; i < 98; ++i) remorques += "X-Ligne: 1\r\n";
    QTest::newRow("101 lignes avec les remorques")
        << remorques + "Transfer-Encoding: chunked\r\n\r\n4\r\nA=5<\r\n0\r\nX-R1: 1\r\nX-R2: 1\r\n\r\n" << 0
        << QByteArray();
    QTest::newRow("une ligne d'en-tête de 1 Mo") << ok + "X-Grande: " + QByteArray(1 << 20, 'x') + "\r\n" + quatre
                                                 << 0 << QByteArray();
    QByteArray lignes = ok;
    for (int i = 0; i < 100000; ++i) lignes += "X-A: 1\r\n";
    QTest::newRow("100 000 lignes au compte-gouttes") << lignes + quatre << 1024 << QByteArray();
  }
  void reponsesBrutes() {
    QFETCH(QByteArray, octets);
    QFETCH(int, morceau);
    ServeurHttp s;
    s.servir("/brut", ServeurHttp::Page::goutteÀGoutte(octets, morceau));
    Inet inet;
    QSignalSpy fin(&inet, &Inet::terminee);
    QVERIFY(inet.Execute(s.base() + "/brut"));
    QVERIFY(fin.wait(attente::Borne));
    QTEST(inet.Page(), "page");
    // A refused answer is judged as its bytes come: its trickle had not ended.
    if (morceau > 0 && inet.Page().isEmpty()) QCOMPARE(s.gouttesFinies(), 0);
    QTest::qWait(20);
    QCOMPARE(fin.size(), 1);
  }

  // TLS is never skipped: an https address on a server in the clear fails.
  void httpsSansTls() {
    QTcpServer clair;
    QVERIFY(clair.listen(QHostAddress::LocalHost));
    connect(&clair, &QTcpServer::newConnection, &clair, [&clair] {
      while (QTcpSocket *c = clair.nextPendingConnection()) {
        c->write("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nen clair");
        c->disconnectFromHost();
      }
    });
    Inet inet;
    QSignalSpy fin(&inet, &Inet::terminee);
    QVERIFY(inet.Execute("https://127.0.0.1:" + QByteArray::number(clair.serverPort()) + "/ok"));
    QVERIFY(fin.wait(attente::Borne));
    QCOMPARE(inet.Page(), QByteArray());
  }

  // Through the system's HTTP proxy a plain http address is asked of the
  // proxy by its whole address.
  void mandataire() {
    ServeurHttp mandataire;
    mandataire.servir("http://cours.invalid:8080/q?s=A", "A=5<");
    struct Environnement {
      Environnement(const QByteArray &m) { qputenv("http_proxy", m); }
      ~Environnement() { qunsetenv("http_proxy"); }
    } env(mandataire.base());
    Inet inet;
    QSignalSpy fin(&inet, &Inet::terminee);
    QVERIFY(inet.Execute("http://cours.invalid:8080/q?s=A#haut"));
    QVERIFY(fin.wait(attente::Borne));
    QCOMPARE(inet.Page(), QByteArray("A=5<"));
    QCOMPARE(mandataire.requêtes(), QList<QByteArray>{"http://cours.invalid:8080/q?s=A"});
  }

  // https: the server's certificate is checked against the authorities (the
  // test's own here, else the system's store) and the address's host; a
  // server refused is never asked for the page.
  void https_data() {
    QTest::addColumn<QByteArray>("certificat");
    QTest::addColumn<bool>("autorité");
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("signé par l'autorité") << certificats_essai::Serveur << true << QByteArray("A=5<");
    QTest::newRow("autorité hors du magasin du système") << certificats_essai::Serveur << false << QByteArray();
    QTest::newRow("signé pour un autre nom") << certificats_essai::AutreNom << true << QByteArray();
    QTest::newRow("auto-signé") << certificats_essai::AutoSigné << true << QByteArray();
  }
  void https() {
    QFETCH(QByteArray, certificat);
    QFETCH(bool, autorité);
    QFETCH(QByteArray, page);
    ServeurHttp s({certificat, certificats_essai::Clé});
    s.servir("/q", "A=5<");
    if (autorité) http_essai::fixerAutorités(certificats_essai::Autorité);
    QCOMPARE(télécharger(s.base() + "/q"), page);
    QCOMPARE(s.requêtes(), page.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{"/q"});
  }

  // Redirects on the wire between the schemes: to https and within it they
  // are followed, from https to http never (that server is not asked).
  void redirectionsEntreSchemas_data() {
    QTest::addColumn<bool>("depuisHttps");
    QTest::addColumn<bool>("versHttps");
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("http vers https") << false << true << QByteArray("en https");
    QTest::newRow("https vers https") << true << true << QByteArray("en https");
    QTest::newRow("https vers http") << true << false << QByteArray();
  }
  void redirectionsEntreSchemas() {
    QFETCH(bool, depuisHttps);
    QFETCH(bool, versHttps);
    QFETCH(QByteArray, page);
    http_essai::fixerAutorités(certificats_essai::Autorité);
    ServeurHttp clair, sûr({certificats_essai::Serveur, certificats_essai::Clé});
    clair.servir("/fin", "en http");
    sûr.servir("/fin", "en https");
    ServeurHttp &départ = depuisHttps ? sûr : clair, &arrivée = versHttps ? sûr : clair;
    départ.servir("/r", ServeurHttp::Page{"", 302, 0, arrivée.base() + "/fin"});
    QCOMPARE(télécharger(départ.base() + "/r"), page);
    QCOMPARE(arrivée.requêtes().contains("/fin"), !page.isEmpty());
  }

  // Through the system's proxy with its login: plain http in the absolute
  // form, https through a CONNECT tunnel (or a SOCKS5 one, asked for the
  // host by its name), the certificate checked for the address's host; a
  // wrong login is refused by the proxy (its answer to a plain request is the
  // page, as any status's body).
  void mandataireIdentifiant_data() {
    QTest::addColumn<bool>("socks");
    QTest::addColumn<QByteArray>("adresse");
    QTest::addColumn<QByteArray>("motDePasse");
    QTest::addColumn<QByteArray>("demandée");  // as the proxy logs it (a SOCKS5 one, after the login)
    QTest::addColumn<QByteArray>("page");
    const QByteArray clair = "http://cours.invalid:8080/q?s=A", sûre = "https://cours.invalid/q?s=A";
    const QByteArray bon = "s3cret", mauvais = "faux", tunnel = "cours.invalid:443";
    QTest::newRow("forme absolue") << false << clair << bon << clair << QByteArray("A=5<");
    QTest::newRow("forme absolue, mauvais identifiant") << false << clair << mauvais << clair << QByteArray("refusé");
    QTest::newRow("tunnel") << false << sûre << bon << tunnel << QByteArray("A=5<");
    QTest::newRow("tunnel, mauvais identifiant") << false << sûre << mauvais << tunnel << QByteArray();
    QTest::newRow("socks5") << true << sûre << bon << tunnel << QByteArray("A=5<");
    QTest::newRow("socks5, mauvais identifiant") << true << sûre << mauvais << QByteArray() << QByteArray();
  }
  void mandataireIdentifiant() {
    QFETCH(bool, socks);
    QFETCH(QByteArray, adresse);
    QFETCH(QByteArray, motDePasse);
    QFETCH(QByteArray, demandée);
    QFETCH(QByteArray, page);
    http_essai::fixerAutorités(certificats_essai::Autorité);
    ServeurHttp sûr({certificats_essai::Serveur, certificats_essai::Clé});
    sûr.servir("/q?s=A", "A=5<");
    ServeurHttp mandataire;
    mandataire.servir("http://cours.invalid:8080/q?s=A", "A=5<");
    mandataire.tunnelVers(sûr.port());
    mandataire.exigerIdentifiant("essai", "s3cret");
    if (socks) mandataire.jouerSocks5();
    MandataireSystème env((socks ? "socks5://essai:" : "http://essai:") + motDePasse + "@127.0.0.1:" +
                          QByteArray::number(mandataire.port()));
    QCOMPARE(télécharger(adresse), page);
    QCOMPARE(mandataire.requêtes(), demandée.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{demandée});
  }
};

QTEST_GUILESS_MAIN(TestMiseAJourCours)
#include "tst_miseajourcours.moc"
