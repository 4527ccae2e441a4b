/*
 * Takes the reminder from settings and an agenda on disk to its ending, then compares the file
 * with what the answers should have left. Before each test init builds a folder with prog and
 * donnees, pins today's date and writes the settings; a test then writes its agenda and calls
 * lancer, since the window reads the file as it starts. Records are blocks of 160 bytes counted
 * from 1, so expected texts are patched with MidSet at a multiple of 160 plus 12, where the event
 * date begins. Some tests also play the main program in the same process, and one runs the
 * installed program.
 */
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/depart.h"
#include "organizer/memento.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "platform/texte.h"
#include "reminder/rappel.h"
#include "reminder/screens/memento2.h"
#include "support/fichiersfaits.h"
#include "support/support.h"

namespace {

// Positions from 1: mark 1, motif 2-11, date 12-21, avertir 22-31, jours 32-33, affichage 34,
// répétition 35, spaces 36-39, text 40-159, end mark 160. Only the text is padded: the other
// arguments must come at full width, such as " 0" for jours or Space(10) for no warning date, or
// the record loses its length.
QByteArray fiche(const QByteArray &motif, const QByteArray &date, const QByteArray &avertir, const QByteArray &jours,
                 char affichage, char répétition, const QByteArray &texte) {
  return Chr(30) + motif + date + avertir + jours + affichage + répétition + Space(4) + LSet(texte, 120) + Chr(31);
}
// A one-time event shown on its day.
QByteArray uneFois(const QByteArray &date, const QByteArray &texte) {
  // The pattern is the date itself with slashes, 2026-03-10 giving 2026/03/10, without the x that
  // stands for a free part in repeating events. The warning date equals the event date, in keeping
  // with " 0" days.
  QByteArray motif = date;
  motif.replace('-', '/');
  return fiche(motif, date, date, " 0", '1', '3', texte);
}
// A blank slot as long as a record but without the opening Chr(30). It keeps the records after it
// at their positions.
const QByteArray vide = Space(159) + Chr(31);

// Today is Tuesday 10 March 2026.
const QDate Aujourdhui(2026, 3, 10);

// The agenda file as the container's format lays it out (tests/support).
QByteArray enConteneur(const QByteArray &texte) { return conteneurFait(texte); }

}  // namespace

class TestTivane : public QObject {
  Q_OBJECT
  std::unique_ptr<DossierTest> dossier;
  // Declared after dossier so that it is destroyed before the folder it works in.
  std::unique_ptr<Memento2> fenêtre;
  bool montrée = false;

  QString prog() const { return dossier->chemin(QStringLiteral("prog/")); }
  QString agenda() const { return dossier->chemin(QStringLiteral("donnees/Memento.foy")); }

  // Saves the settings, then empties the copy in memory, so the values can reach the reminder
  // through the file alone. The program folder must be set before the call. Tests that later need
  // paramètres() in this process have to fill it again.
  void réglages(const QByteArray &option) {
    Paramètres &p = paramètres();
    p = Paramètres{};
    p.DossierDonnées = QFile::encodeName(dossier->chemin(QStringLiteral("donnees/")));
    p.MémentoAuDémarrage = option;
    QVERIFY(EcrireParamètres());
    p = Paramètres{};
  }
  void écrireAgenda(const QByteArray &texte) {
    QVERIFY(dossier->écrire(QStringLiteral("donnees/Memento.foy"), enConteneur(texte)));
  }
  QByteArray brut() const { return dossier->lire(QStringLiteral("donnees/Memento.foy")); }
  // What the reminder wrote, inflated apart from the program's reader.
  QByteArray lu() const { return texteDuConteneur(brut()); }

  // Starts the reminder as its entry point does and waits for its end or its window.
  Memento2 *lancer() {
    // Reset for each start, since a test may call lancer more than once. The flag remembers a Show
    // even if the window is hidden again by the time the test looks.
    montrée = false;
    fenêtre = std::make_unique<Memento2>();
    auto *filtre = new FiltreEvenements(fenêtre.get());
    filtre->gestionnaire = [this](QObject *, QEvent *e) {
      if (e->type() == QEvent::Show) montrée = true;
      // False lets the event go on to the window; true would swallow it.
      return false;
    };
    fenêtre->installEventFilter(filtre);
    // QVERIFY leaves its function with a bare return, which a function returning a pointer does
    // not allow, so the waits sit in small void lambdas. A failed wait is recorded but lancer
    // still goes on and returns the window, which is why the tests check isVisible() themselves.
    [&] { ATTENDRE(fenêtre->fin() != Memento2::Fin::EnCours || fenêtre->isVisible()); }();
    if (fenêtre->isVisible()) {
      fenêtre->activateWindow();
      [&] { QVERIFY(QTest::qWaitForWindowExposed(fenêtre.get(), attente::Borne)); }();
      [&] { ATTENDRE(fenêtre->isActiveWindow()); }();
    }
    return fenêtre.get();
  }
  // Tests look rows up by text because the grid orders events by date and not as the file has
  // them. Row 0 is the header, and -1 means the event is not shown.
  int rangéeDe(const QByteArray &description) const {
    for (int r = 1; r < fenêtre->Grille2->Rows(); ++r)
      if (fenêtre->Grille2->TextMatrix(r, 2) == description) return r;
    return -1;
  }
  // A click on a cell of the grid.
  void cliquerCase(int r, int c) {
    Grille *g = fenêtre->Grille2;
    QVERIFY(g->isVisible() && g->isEnabled());
    // The rectangle comes in grid coordinates while the click is sent to the viewport, hence
    // mapFrom below. An empty rectangle would mean there is nothing to click.
    const QRect rc = g->rectangleCellule(r, c);
    QVERIFY(!rc.isEmpty());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->viewport()->mapFrom(g, rc.center()));
  }
  // The ending is checked straight after the click, without waiting, so the save and its messages
  // have to run inside the click. A test that expects a message must therefore queue its answer
  // with Boites::répondre before calling this.
  void quitter() {
    QPushButton *b = fenêtre->Command1;
    QVERIFY(b->isVisible() && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(fenêtre->fin(), Memento2::Fin::Quitté);
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
  }

  // The order matters: the old window goes before its folder, the folders exist before the program
  // folder is set, and réglages comes last because it writes into them. Option "6" lets the
  // reminder run; tests of another option call réglages again.
  void init() {
    réinitialiserPourTests();
    fenêtre.reset();
    dossier = std::make_unique<DossierTest>();
    QVERIFY(QDir().mkpath(prog()));
    QVERIFY(QDir().mkpath(dossier->chemin(QStringLiteral("donnees"))));
    fixerDossierLogiciel(prog());
    fixerAujourdhui(Aujourdhui);
    Formes::définirFacteurÉcran(1);
    chemins_essai::échecAprèsOctets = -1;
    réglages("6");
  }

  void cleanup() {
    fenêtre.reset();
    chemins_essai::échecAprèsOctets = -1;
    // The reminder makes the program folder current: back to the test program's.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // ecritureRatee takes the write permission away from this folder; without it the files inside
    // could not be deleted.
    QFile::setPermissions(dossier->chemin(QStringLiteral("donnees")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Tests that expect a message clear the list once they have checked it, so one left here was
    // not expected and fails the test.
    QVERIFY(Boites::vues().isEmpty());
  }

  void facteur_data() {
    QTest::addColumn<int>("largeur");
    QTest::addColumn<double>("facteur");
    // The factor is the width over 640, as 800 / 640 = 1.25, held between 1 and 3.2: 320 would
    // give 0.5 and is raised to 1, 3840 would give 6 and is cut to 3.2.
    QTest::newRow("640") << 640 << 1.0;
    QTest::newRow("plus petit") << 320 << 1.0;
    QTest::newRow("800") << 800 << 1.25;
    QTest::newRow("1280") << 1280 << 2.0;
    QTest::newRow("plafond") << 3840 << 3.2;
  }
  void facteur() {
    QFETCH(int, largeur);
    QFETCH(double, facteur);
    QCOMPARE(FacteurRappel(largeur), facteur);
  }

  void dateLongue() {
    // The day has no leading zero and the first of the month is plain "1", not "1er".
    QCOMPARE(DateLongue(Aujourdhui), QStringLiteral("mardi, 10 mars 2026"));
    QCOMPARE(DateLongue(QDate(2026, 8, 1)), QStringLiteral("samedi, 1 août 2026"));
    QCOMPARE(DateLongue(QDate(2027, 12, 26)), QStringLiteral("dimanche, 26 décembre 2027"));
  }

  // The ends before the window: never shown, the file untouched.
  void finsSansFenetre_data() {
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<QByteArray>("contenu");  // raw file, "-" for none
    QTest::addColumn<int>("fin");
    const int rien = int(Memento2::Fin::RienDû), court = int(Memento2::Fin::TexteCourt);
    const QByteArray dû = uneFois("2026-03-10", "aujourd'hui");
    // Two reasons for not being due: the first event falls tomorrow with no days of warning, the
    // second falls today but has '0' as its display flag and no warning date.
    QTest::newRow("rien de du") << QByteArray("6")
                                << enConteneur(uneFois("2026-03-11", "demain") +
                                               fiche("2026/03/10", "2026-03-10", Space(10), " 0", '0', '3', "jamais"))
                                << rien;
    // The event of 5 February is past and moves on to 5 April, as 5 March is past too. That is not
    // due either, so the run ends without a window and the move is not saved.
    QTest::newRow("deplacement en memoire seulement")
        << QByteArray("6") << enConteneur(fiche("xxxx/xx/05", "2026-02-05", "2026-02-05", " 0", '1', '4', "mensuel"))
        << rien;
    // An event is due here, so the option alone must end the run.
    QTest::newRow("option 7") << QByteArray("7") << enConteneur(dû) << int(Memento2::Fin::Option);
    QTest::newRow("pas d'agenda") << QByteArray("6") << QByteArray("-") << court;
    // One byte short of a record, and without the container's first byte.
    QTest::newRow("moins d'une fiche") << QByteArray("6") << dû.left(159) << court;
    // The literal is split after \x16 because a hex escape takes in all the hex digits that
    // follow, and A and 0 are such digits. The file is one byte of mark and six of length, one
    // less than the seven the length field takes.
    QTest::newRow("sept octets") << QByteArray("6")
                                 << QByteArray(
                                        "\x16"
                                        "A0    ")
                                 << court;
    QByteArray tronqué = enConteneur(dû + dû + dû);
    tronqué.chop(6);
    QTest::newRow("conteneur tronque") << QByteArray("6") << tronqué << court;
    // Bytes 1 to 7 hold the announced length; the replacement has the same width, so the stream
    // behind it is neither moved nor changed.
    QByteArray long_ = enConteneur(dû + dû);
    long_.replace(1, 7, "1E0    ");
    QTest::newRow("longueur annoncee trop grande") << QByteArray("6") << long_ << court;
    // Index 12 lies past the eight bytes of mark and length, so the damage falls in the stream.
    // XOR with a value other than zero is sure to change the byte.
    QByteArray abîmé = enConteneur(dû + dû);
    abîmé[12] = char(abîmé[12] ^ 0x5A);
    QTest::newRow("flux abime") << QByteArray("6") << abîmé << court;
  }
  void finsSansFenetre() {
    QFETCH(QByteArray, option);
    QFETCH(QByteArray, contenu);
    QFETCH(int, fin);
    réglages(option);
    if (contenu != "-") QVERIFY(dossier->écrire(QStringLiteral("donnees/Memento.foy"), contenu));
    // The time is compared as well as the bytes, since a rewrite with the same content would leave
    // the bytes equal.
    const QDateTime avant = QFileInfo(agenda()).lastModified();
    lancer();
    QCOMPARE(int(fenêtre->fin()), fin);
    QVERIFY(!montrée);
    QCOMPARE(fenêtre->écriture(), Rappel::Écriture::Rien);
    if (contenu == "-") {
      QVERIFY(!QFileInfo::exists(agenda()));
    } else {
      QCOMPARE(brut(), contenu);
      QCOMPARE(QFileInfo(agenda()).lastModified(), avant);
    }
    // The count also catches a temporary or backup file left beside the agenda.
    QCOMPARE(QDir(dossier->chemin(QStringLiteral("donnees"))).entryList(QDir::Files).size(), contenu == "-" ? 0 : 1);
  }

  // The settings come from defaut1 when defaut cannot be read.
  void reglagesDeSecours() {
    écrireAgenda(uneFois("2026-03-10", "aujourd'hui"));
    // Spoils the first settings file only. The window can then open only if the option and the
    // data folder came from the second, written when init saved the settings.
    QVERIFY(dossier->écrire(QStringLiteral("prog/defaut"), "abc"));
    lancer();
    QVERIFY(fenêtre->isVisible());
    QCOMPARE(fenêtre->Grille2->TextMatrix(1, 2), QByteArray("aujourd'hui"));
  }

  void rangees_data() {
    QTest::addColumn<int>("nombre");
    QTest::newRow("trois") << 3;
    QTest::newRow("dix") << 10;
  }
  void rangees() {
    QFETCH(int, nombre);
    // Dates from today on, written in reverse; one more not yet due, one past.
    QByteArray texte = uneFois("2026-03-01", "passe");
    // Written from the last day to the first, so that rows in date order prove the grid sorts.
    // With three events the file holds "passe", jour 2, jour 1, jour 0, "pas encore".
    for (int i = nombre - 1; i >= 0; --i) {
      const QByteArray date = TexteDate(Aujourdhui.addDays(i));
      texte += fiche(date.left(4) + '/' + date.mid(5, 2) + '/' + date.mid(8, 2), date, TexteDate(Aujourdhui), "14", '2',
                     '3', "jour " + QByteArray::number(i));
    }
    texte += uneFois("2026-04-01", "pas encore");
    écrireAgenda(texte);
    Memento2 *f = lancer();
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("FOYALIS  (mardi, 10 mars 2026)"));
    Grille *g = f->Grille2;
    // The grid has at least nine rows, the header and eight others: three events give 9, ten give
    // 11.
    QCOMPARE(g->Rows(), std::max(9, nombre + 1));
    for (int r = 1; r < g->Rows(); ++r) {
      if (r <= nombre) {
        QCOMPARE(g->TextMatrix(r, 0), TexteDate(Aujourdhui.addDays(r - 1)));
        QCOMPARE(g->TextMatrix(r, 1), QByteArray("     OUI"));
        QCOMPARE(g->TextMatrix(r, 2), "jour " + QByteArray::number(r - 1));
        // The last column holds the position of the record in the file, the link from a sorted row
        // to its record. With three events row 1 is jour 0, the fourth record, at 1 + 160 * 3 =
        // 481, and row 3 is at 161. A space stands before the number.
        QCOMPARE(g->TextMatrix(r, 3), ' ' + QByteArray::number(1 + 160 * (nombre - r + 1)));
      } else {
        QCOMPARE(g->TextMatrix(r, 0), QByteArray());
        QCOMPARE(g->TextMatrix(r, 1), QByteArray());
      }
      QCOMPARE(g->CellBackColor(r, 0), r % 2 ? QColor(192, 255, 255) : g->BackColorBkg());
    }
    // The position column has no width: it is there for the code, not for the user.
    QCOMPARE(g->ColWidth(3), 0);
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->Col(), 2);
    QVERIFY(g->hasFocus());
    // A click on an empty row or on the header changes nothing.
    if (nombre < 8) cliquerCase(nombre + 1, 1);
    cliquerCase(0, 1);
    // With three events row 4 was an empty row to click. With ten there is none, so only the
    // header was tried.
    for (int r = 1; r < g->Rows(); ++r) QCOMPARE(Trim(g->TextMatrix(r, 1)), QByteArray(r <= nombre ? "OUI" : ""));
  }

  // The window carries a title, its system menu, minimise and close, and no
  // maximise: the platform takes these buttons as given only with the
  // customise hint, else it adds every button of a top-level window.
  void fenetreSansAgrandissement() {
    écrireAgenda(uneFois("2026-03-10", "aujourd'hui"));
    Memento2 *f = lancer();
    QVERIFY(f->isVisible());
    QVERIFY(f->windowHandle());
    const Qt::WindowFlags w = f->windowHandle()->flags();
    QVERIFY(w.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!w.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!w.testFlag(Qt::WindowFullscreenButtonHint));
    QVERIFY(w.testFlag(Qt::WindowMinimizeButtonHint) && w.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(w.testFlag(Qt::WindowTitleHint) && w.testFlag(Qt::WindowSystemMenuHint));
    // Equal limits mean a window of fixed size.
    QCOMPARE(f->minimumSize(), f->maximumSize());
    quitter();
  }

  // Refusals: a one-time event retired, a repeating one moved after its
  // date; a toggled-back one and a click elsewhere leave theirs alone.
  void refus_data() {
    QTest::addColumn<bool>("parFermeture");
    QTest::newRow("Quitter") << false;
    QTest::newRow("case de fermeture") << true;
  }
  void refus() {
    QFETCH(bool, parFermeture);
    const QByteArray a = uneFois("2026-03-10", "une fois");
    // The warning date is the event date less the days: 31 March less 21 is 10 March, so this
    // event is due from today on. The next one, 12 March less 3, has been due since the 9th.
    const QByteArray b = fiche("xxxx/xx/31", "2026-03-31", "2026-03-10", "21", '2', '4', "mensuel 31");
    const QByteArray c = fiche("xxxx/03/12", "2026-03-12", "2026-03-09", " 3", '2', '5', "annuel garde");
    const QByteArray d = uneFois("2026-03-10", "autre");
    // A passed monthly event moved onto today is due in this run.
    const QByteArray e = fiche("xxxx/xx/10", "2026-02-10", "2026-02-10", " 0", '1', '4', "mensuel du jour");
    écrireAgenda(a + b + vide + c + d + e);
    lancer();
    QVERIFY(fenêtre->isVisible());
    QCOMPARE(fenêtre->Grille2->Rows(), 9);
    for (const char *n : {"une fois", "mensuel 31", "annuel garde", "autre", "mensuel du jour"})
      QVERIFY2(rangéeDe(n) > 0, n);
    cliquerCase(rangéeDe("une fois"), 1);
    // This refusal has to find its next date in April, a month without a 31st.
    cliquerCase(rangéeDe("mensuel 31"), 1);
    cliquerCase(rangéeDe("annuel garde"), 1);
    QCOMPARE(fenêtre->Grille2->TextMatrix(rangéeDe("annuel garde"), 1), QByteArray("     NON"));
    // The second click takes the refusal back, so this record must come out unchanged.
    cliquerCase(rangéeDe("annuel garde"), 1);
    // Only column 1 holds the answer; clicks on the text or the date must not turn it over.
    cliquerCase(rangéeDe("autre"), 2);
    cliquerCase(rangéeDe("mensuel du jour"), 0);
    QCOMPARE(fenêtre->Grille2->TextMatrix(rangéeDe("une fois"), 1), QByteArray("     NON"));
    QCOMPARE(fenêtre->Grille2->TextMatrix(rangéeDe("annuel garde"), 1), QByteArray("     OUI"));
    if (parFermeture) {
      fenêtre->close();
      QCOMPARE(fenêtre->fin(), Memento2::Fin::Quitté);
    } else {
      quitter();
    }
    QCOMPARE(fenêtre->écriture(), Rappel::Écriture::Écrit);
    QCOMPARE(brut().at(0), char(22));
    // Position 12 starts the event date, followed at 22 by the warning date. The refused one-time
    // event loses the first and keeps the second. The monthly one gets both anew in one write of
    // 20 characters: 31 April does not exist, so 30 April, and 21 days earlier is 9 April.
    QByteArray attendu = a + b + vide + c + d + e;
    MidSet(attendu, 12, Space(10));
    MidSet(attendu, 160 + 12, "2026-04-302026-04-09");
    // The blank slot counts as a record, so the last event is the sixth, at 5 * 160 = 800. It was
    // not refused, yet its move from 10 February to today is saved with the rest.
    MidSet(attendu, 800 + 12, "2026-03-102026-03-10");
    QCOMPARE(lu(), attendu);
  }

  // Nothing refused: the moves of the run are still written; with no move, nothing is.
  void sansRefus_data() {
    QTest::addColumn<bool>("déplacement");
    QTest::newRow("avec un deplacement") << true;
    QTest::newRow("sans rien") << false;
  }
  void sansRefus() {
    QFETCH(bool, déplacement);
    const QByteArray a = uneFois("2026-03-10", "une fois");
    // From 5 February the next 5th not yet past is 5 April. The event is moved but not due, so it
    // takes no row in the grid and the change shows in the file alone.
    const QByteArray m = fiche("xxxx/xx/05", "2026-02-05", "2026-02-05", " 0", '1', '4', "mensuel");
    écrireAgenda(déplacement ? a + m : a);
    const QByteArray avant = brut();
    lancer();
    QVERIFY(fenêtre->isVisible());
    QCOMPARE(fenêtre->Grille2->TextMatrix(2, 2), QByteArray());
    quitter();
    if (déplacement) {
      QCOMPARE(fenêtre->écriture(), Rappel::Écriture::Écrit);
      QCOMPARE(Mid(lu(), 160 + 12, 20), QByteArray("2026-04-052026-04-05"));
    } else {
      QCOMPARE(fenêtre->écriture(), Rappel::Écriture::Rien);
      QCOMPARE(brut(), avant);
    }
  }

  // An agenda may also be bare records, whose first byte is Chr(30). It is read as it is, but the
  // save turns it into a container, whose first byte is 22.
  void texteSimple() {
    const QByteArray a = uneFois("2026-03-10", "texte simple");
    QVERIFY(dossier->écrire(QStringLiteral("donnees/Memento.foy"), a + uneFois("2026-05-01", "plus tard")));
    lancer();
    QVERIFY(fenêtre->isVisible());
    cliquerCase(rangéeDe("texte simple"), 1);
    quitter();
    QCOMPARE(brut().at(0), char(22));
    QByteArray attendu = a + uneFois("2026-05-01", "plus tard");
    MidSet(attendu, 12, Space(10));
    QCOMPARE(lu(), attendu);
  }

  void ecritureRatee() {
    écrireAgenda(uneFois("2026-03-10", "refuse"));
    const QByteArray avant = brut();
    lancer();
    QVERIFY(fenêtre->isVisible());
    cliquerCase(1, 1);
    const QString donnees = dossier->chemin(QStringLiteral("donnees"));
    // The folder loses its write permission only after the window has read the agenda, so the
    // failure can come from the save alone.
    QVERIFY(QFile::setPermissions(donnees, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The superuser writes into a read-only folder: make the write fail as well.
    if (::geteuid() == 0) chemins_essai::échecAprèsOctets = 0;
    // Queued before quitter, because the message opens during the click.
    Boites::répondre(vbOK);
    quitter();
    QCOMPARE(fenêtre->écriture(), Rappel::Écriture::Échec);
    QCOMPARE(brut(), avant);
    // The user knows the answers were not kept.
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("Memento.foy")));
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("n'a pas pu être enregistré")));
    Boites::vues().clear();
    // A failed save must leave nothing behind, not even a hidden temporary file.
    QCOMPARE(QDir(donnees).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Memento.foy")});
  }

  // The main program rewrites the agenda while the window is open: its
  // events stay; the reminder's changes reach the records it answered, found
  // again where they went, a changed text kept.
  void reecritureParLeProgramme() {
    const QByteArray a = uneFois("2026-03-10", "a refuse");
    const QByteArray b = fiche("xxxx/xx/10", "2026-03-10", "2026-03-10", " 0", '1', '4', "b mensuel refuse");
    const QByteArray c = uneFois("2026-03-10", "c change ailleurs");
    // Put first so that cutting it out moves the other records 160 bytes forward: the positions
    // the window noted at its start then point to the wrong records.
    const QByteArray x = uneFois("2026-01-02", "x supprime ailleurs");
    écrireAgenda(x + a + b + c);
    lancer();
    QVERIFY(fenêtre->isVisible());
    for (const char *n : {"a refuse", "b mensuel refuse", "c change ailleurs"}) cliquerCase(rangéeDe(n), 1);
    // Meanwhile the history cut x out, the editor changed c and added n.
    const QByteArray c2 = uneFois("2026-03-10", "c corrige par l'editeur");
    const QByteArray n = uneFois("2026-03-20", "n nouveau");
    écrireAgenda(a + b + c2 + n);
    quitter();
    QCOMPARE(fenêtre->écriture(), Rappel::Écriture::Écrit);
    // The refused records are now at 1, 161 and 321 instead of 161, 321 and 481. The third has
    // lost its date although its text was changed meanwhile, and the new event is untouched.
    QByteArray attendu = a + b + c2 + n;
    MidSet(attendu, 12, Space(10));
    MidSet(attendu, 160 + 12, "2026-04-102026-04-10");
    MidSet(attendu, 320 + 12, Space(10));
    QCOMPARE(lu(), attendu);
  }

  // The agenda emptied by the main program: nothing is written and the lost answer is told.
  void agendaEffaceParLeProgramme() {
    écrireAgenda(uneFois("2026-03-10", "refuse"));
    lancer();
    QVERIFY(fenêtre->isVisible());
    cliquerCase(1, 1);
    QVERIFY(QFile::remove(agenda()));
    Boites::répondre(vbOK);
    quitter();
    // With no file left there is no record to change, so the outcome is Rien and not Échec, and
    // the agenda must not be created again.
    QCOMPARE(fenêtre->écriture(), Rappel::Écriture::Rien);
    QVERIFY(!QFileInfo::exists(agenda()));
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("n'a pas pu être retenu")));
    // The message ends with the date and text of the lost event, so the user can enter it again.
    QVERIFY(Boites::vues()[0].texte.endsWith(QStringLiteral("\r\n2026-03-10 : refuse")));
    Boites::vues().clear();
  }

  // The reminder answers while the main program has the agenda in memory:
  // the main program's next save keeps both sides' changes.
  void reponsesPendantLeProgramme_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("reponse");  // to the question of a file laid out anew; 0: no question
    QTest::newRow("un evenement ajoute") << QStringLiteral("ajout") << 0;
    QTest::newRow("un autre evenement supprime") << QStringLiteral("suppression") << 0;
    QTest::newRow("le meme evenement corrige") << QStringLiteral("meme") << 0;
    QTest::newRow("agenda refait ailleurs, remplace") << QStringLiteral("refait") << int(vbYes);
    QTest::newRow("agenda refait ailleurs, garde") << QStringLiteral("refait") << int(vbNo);
  }
  void reponsesPendantLeProgramme() {
    QFETCH(QString, edition);
    QFETCH(int, reponse);
    brancherAgenda();
    const QByteArray a = uneFois("2026-03-10", "a refuse");
    const QByteArray b = uneFois("2026-03-10", "b garde");
    const QByteArray c = uneFois("2026-05-02", "c plus tard");
    écrireAgenda(a + b + c);
    // réglages emptied the settings in memory, and LireMémento below runs in this process as the
    // main program, so it needs the data folder back.
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin(QStringLiteral("donnees/")));
    // The main program's copy is loaded before the reminder starts, so it is out of date once the
    // reminder has written.
    LireMémento();
    QCOMPARE(magasinMémento().TexteMémento, a + b + c);

    lancer();
    QVERIFY(fenêtre->isVisible());
    cliquerCase(rangéeDe("a refuse"), 1);
    quitter();
    QCOMPARE(fenêtre->écriture(), Rappel::Écriture::Écrit);
    QByteArray retiré = a;
    MidSet(retiré, 12, Space(10));
    QCOMPARE(lu(), retiré + b + c);
    // Another order and a missing record: the file no longer lines up with what the store loaded,
    // which calls for the question instead of a merge.
    if (edition == QLatin1String("refait")) écrireAgenda(c + b);
    const QByteArray fichierAvant = lu();

    // Meanwhile the agenda editor of the main program changes its copy.
    const QByteArray n = uneFois("2026-03-20", "n nouveau");
    const QByteArray a2 = uneFois("2026-03-10", "a corrige ici");
    QByteArray attendu;
    if (edition == QLatin1String("ajout")) {
      magasinMémento().TexteMémento += n;
      attendu = retiré + b + c + n;
    } else if (edition == QLatin1String("suppression")) {
      // 321 is 2 * 160 + 1, the start of the third record. The blank slot replaces it whole, so
      // the store keeps its length.
      MidSet(magasinMémento().TexteMémento, 321, vide);
      attendu = retiré + b + vide;
    } else if (edition == QLatin1String("meme")) {
      // The user's new text and the reminder's refusal touch different fields: both stay.
      MidSet(magasinMémento().TexteMémento, 1, a2);
      // The new text comes from the store and the blanked date from the file.
      attendu = a2 + b + c;
      MidSet(attendu, 12, Space(10));
    } else {
      magasinMémento().TexteMémento += n;
      // Yes writes the store's whole copy, in which the first event still has its date, as the
      // refusal was never read into it. No keeps the file, and the store then takes over the
      // file's content.
      attendu = reponse == vbYes ? a + b + c + n : fichierAvant;
    }
    magasinMémento().MémentoModifié = true;
    if (reponse) Boites::répondre(reponse);
    EnregistrerMémento();
    QCOMPARE(magasinMémento().MémentoModifié, false);
    QCOMPARE(lu(), attendu);
    QCOMPARE(magasinMémento().TexteMémento, attendu);
    if (reponse) {
      QCOMPARE(Boites::vues().size(), 1);
      QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("modifié par un autre programme")));
      Boites::vues().clear();
    }
    // Once saved, a later save writes over its own write alone.
    magasinMémento().TexteMémento += uneFois("2026-06-01", "encore");
    magasinMémento().MémentoModifié = true;
    EnregistrerMémento();
    QCOMPARE(lu(), attendu + uneFois("2026-06-01", "encore"));
  }

  // The program itself, installed in the program folder and started from
  // another folder: it reads the settings of its own folder.
  void programme_data() {
    QTest::addColumn<QByteArray>("option");
    QTest::newRow("option 7") << QByteArray("7");
    QTest::newRow("rien de du") << QByteArray("6");
  }
  void programme() {
    QFETCH(QByteArray, option);
    réglages(option);
    // The date pinned by init does not reach another process, which goes by the real day; the year
    // 2099 keeps this event from being due.
    écrireAgenda(uneFois("2099-01-01", "bien plus tard") +
                 fiche("xxxx/xx/05", "2020-01-05", "2020-01-05", " 0", '1', '4', "mensuel passe"));
    const QByteArray avant = brut();
    // A copy is run because the program takes its settings from the folder it lies in, and prog is
    // where init saved them.
    QVERIFY(QFile::copy(QStringLiteral(TIVANE), prog() + QStringLiteral("Tivane")));
    QVERIFY(QFile::setPermissions(prog() + QStringLiteral("Tivane"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcess p;
    // Starting in the data folder shows that the settings are not looked up in the current folder.
    p.setWorkingDirectory(dossier->chemin(QStringLiteral("donnees")));
    p.start(prog() + QStringLiteral("Tivane"), {});
    // A reminder that opened its window would wait for the user, so the time limit also catches a
    // window that should not be there.
    QVERIFY(p.waitForFinished(attente::Borne));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(brut(), avant);
  }

  // The start-up's logon entry starts the installed Tivane in the program folder.
  void entreeDeSession() {
    // The variable belongs to the whole process, so the old value is put back once the entry is
    // written, before the checks.
    const QByteArray ancien = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dossier->chemin(QStringLiteral("config")).toUtf8());
    paramètres().VersionInstallée = "ancienne";
    QVERIFY(CreateShortcut("nouvelle"));
    qputenv("XDG_CONFIG_HOME", ancien);
    const QByteArray entrée = dossier->lire(QStringLiteral("config/autostart/Mémento Foyalis.desktop"));
    // cleanPath drops the final slash of prog(), so the expected paths do not hold two in a row.
    const QString dossierProgramme = QDir::cleanPath(prog());
    // The line breaks on both sides make the comparison cover the whole line. The program path is
    // quoted, the folder in Path is not.
    QVERIFY(entrée.contains(("\nExec=\"" + dossierProgramme + "/Tivane\"\n").toUtf8()));
    QVERIFY(entrée.contains(("\nPath=" + dossierProgramme + "\n").toUtf8()));
  }

  void captures() {
    const QString dossierCaptures = qEnvironmentVariable("FOYALIS_CAPTURES");
    if (dossierCaptures.isEmpty()) QSKIP("FOYALIS_CAPTURES not set");
    écrireAgenda(uneFois("2026-03-10", "09h45 Rendez-vous chez le dentiste, apporter la carte") +
                 fiche("xxxx/xx/12", "2026-03-12", "2026-03-09", " 3", '2', '4', "Payer le loyer") +
                 fiche("xxxx/03/14", "2026-03-14", "2026-02-28", "14", '2', '5',
                       depuisÉcran(QStringLiteral("Anniversaire d'Hélène"))) +
                 uneFois("2026-03-10", depuisÉcran(QStringLiteral("18h00 Réunion de parents"))));
    for (double f : {1.0, 2.0}) {
      // Set before lancer, so that the window is built at this scale. The files come out as
      // memento2_1.png and memento2_2.png, each with the second row turned to NON.
      Formes::définirFacteurÉcran(f);
      lancer();
      QVERIFY(fenêtre->isVisible());
      cliquerCase(2, 1);
      QVERIFY(fenêtre->grab().save(dossierCaptures + QStringLiteral("/memento2_%1.png").arg(f)));
      fenêtre.reset();
    }
  }
};

// The class with Q_OBJECT is in this source file, so its generated code has to be included after
// it.
QTEST_MAIN(TestTivane)
#include "tst_tivane.moc"
