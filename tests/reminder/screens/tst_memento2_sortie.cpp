// The reminder keeps the user's answers through every way out of its window:
// the button, its key and the close box; an answer given back leaves the
// event as it was.
#include <QDir>
#include <QFile>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/parametres.h"
#include "organizer/memento.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "reminder/screens/memento2.h"
#include "support/support.h"

namespace {

// Builds one record of 160 bytes: the mark, 10 for motif, 10 for each date, two digits, two flags,
// four spaces, 120 of text and the end mark. Nothing pads motif or date, so both must be exactly
// ten characters or the later fields shift.
QByteArray fiche(const QByteArray &motif, const QByteArray &date, char répétition, const QByteArray &texte) {
  return Chr(30) + motif + date + date + " 0" + '1' + répétition + Space(4) + LSet(texte, 120) + Chr(31);
}

// Tuesday 10 March 2026: both events are due today.
const QDate Aujourdhui(2026, 3, 10);

// The agenda as "date description".
QStringList résumé(const QByteArray &t) {
  // p counts from 1 while at() counts from 0, hence p - 1. The bound takes whole records alone:
  // with 320 bytes p is 1, then 161, and stops at 321.
  QStringList r;
  for (int p = 1; p + LongueurFicheMémento - 1 <= t.size(); p += LongueurFicheMémento)
    if (t.at(p - 1) == char(30))
      r << versÉcran(DateÉvénementMémento(t, p)) + QLatin1Char(' ') + versÉcran(DescriptionMémento(t, p));
  return r;
}

}  // namespace

// Each row of sortie starts a new window, gives the refusals, leaves by one way and reads the
// agenda back from disk, so the answers are judged by the file and not by the grid.
class TestMemento2Sortie : public QObject {
  Q_OBJECT
  std::unique_ptr<DossierTest> dossier;
  // Declared after dossier, so it is destroyed first and the window is gone before its folder.
  std::unique_ptr<Memento2> fenêtre;

  QString agenda() const { return dossier->chemin(QStringLiteral("donnees/Memento.foy")); }
  int rangéeDe(const QByteArray &description) const {
    for (int r = 1; r < fenêtre->Grille2->Rows(); ++r)
      if (fenêtre->Grille2->TextMatrix(r, 2) == description) return r;
    return -1;
  }
  // The cell rectangle is in grid coordinates and the click goes to the viewport, hence mapFrom.
  // The delay exceeds the double-click interval, so two clicks on one cell, as in "refus repris",
  // stay two single clicks.
  void cliquerRéponse(const QByteArray &description) {
    Grille *g = fenêtre->Grille2;
    const int r = rangéeDe(description);
    QVERIFY(r > 0);
    const QRect rc = g->rectangleCellule(r, 1);
    QVERIFY(!rc.isEmpty());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->viewport()->mapFrom(g, rc.center()),
                      QApplication::doubleClickInterval() + 1);
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
  }
  void init() {
    réinitialiserPourTests();
    fenêtre.reset();
    dossier = std::make_unique<DossierTest>();
    QVERIFY(QDir().mkpath(dossier->chemin(QStringLiteral("prog"))));
    QVERIFY(QDir().mkpath(dossier->chemin(QStringLiteral("donnees"))));
    fixerDossierLogiciel(dossier->chemin(QStringLiteral("prog/")));
    fixerAujourdhui(Aujourdhui);
    Formes::définirFacteurÉcran(1);
    Paramètres &p = paramètres();
    p = Paramètres{};
    p.DossierDonnées = QFile::encodeName(dossier->chemin(QStringLiteral("donnees/")));
    p.MémentoAuDémarrage = "6";
    QVERIFY(EcrireParamètres());
    // Clears the settings in memory, so that the reminder has to read them from the file just
    // written.
    p = Paramètres{};
    QByteArray t = fiche("2026/03/10", "2026-03-10", '3', "Dentiste") + fiche("xxxx/xx/10", "2026-03-10", '4', "Loyer");
    QVERIFY(EcrireFichierCompressé(t, agenda(), QString()) != RésultatÉcriture::Échec);
  }
  void cleanup() {
    fenêtre.reset();
    // The reminder makes the program folder current: back to the test program's.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QVERIFY(Boites::vues().isEmpty());
  }

  void sortie_data() {
    QTest::addColumn<QByteArrayList>("refus");  // rows clicked in the answer column, in order
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QStringList>("attendu");
    // The expected lists have the form résumé gives. A blanked date still counts ten spaces,
    // eleven with the separator.
    const QStringList rien = {"2026-03-10 Dentiste", "2026-03-10 Loyer"};
    // A refused one-time event keeps its record without its date.
    const QStringList uneFois = {QString(11, QLatin1Char(' ')) + QStringLiteral("Dentiste"), "2026-03-10 Loyer"};
    // The monthly pattern xxxx/xx/10 moves on from 10 March to 10 April.
    const QStringList mensuel = {"2026-03-10 Dentiste", "2026-04-10 Loyer"};
    for (const char *c : {"bouton", "touche", "fermeture"}) {
      const QString n = QString::fromLatin1(c);
      QTest::newRow(qPrintable("aucun refus / " + n)) << QByteArrayList{} << n << rien;
      QTest::newRow(qPrintable("une fois refuse / " + n)) << QByteArrayList{"Dentiste"} << n << uneFois;
      QTest::newRow(qPrintable("mensuel refuse / " + n)) << QByteArrayList{"Loyer"} << n << mensuel;
      QTest::newRow(qPrintable("refus repris / " + n)) << QByteArrayList{"Loyer", "Loyer"} << n << rien;
    }
  }
  void sortie() {
    QFETCH(QByteArrayList, refus);
    QFETCH(QString, commande);
    QFETCH(QStringList, attendu);
    fenêtre = std::make_unique<Memento2>();
    ATTENDRE(fenêtre->isVisible());
    // Alt+Q is matched as a shortcut only in an active window.
    fenêtre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenêtre.get(), attente::Borne));
    for (const QByteArray &d : refus) cliquerRéponse(d);
    // Each click turns the answer over, so parity decides: no click or two give OUI, one gives
    // NON.
    for (const QByteArray &d : {QByteArray("Dentiste"), QByteArray("Loyer")})
      QCOMPARE(Trim(fenêtre->Grille2->TextMatrix(rangéeDe(d), 1)),
               QByteArray(refus.count(d) % 2 ? "NON" : "OUI"));
    // The close box is played through the QWindow beneath the widget, not by calling close() on
    // the widget itself.
    if (commande == QLatin1String("bouton"))
      QTest::mouseClick(fenêtre->Command1, Qt::LeftButton);
    else if (commande == QLatin1String("touche"))
      QTest::keyClick(fenêtre.get(), Qt::Key_Q, Qt::AltModifier);
    else
      fenêtre->windowHandle()->close();
    ATTENDRE_EGAL(fenêtre->fin(), Memento2::Fin::Quitté);
    QVERIFY(!fenêtre->isVisible());
    QByteArray t;
    LireFichierCompressé(t, agenda());
    QCOMPARE(résumé(t), attendu);
  }
};

QTEST_MAIN(TestMemento2Sortie)
#include "tst_memento2_sortie.moc"
