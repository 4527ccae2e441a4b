/*
 * Checks the editing of memo events, kept in one byte string of 160-character records whose
 * positions count from 1. An edit goes through three steps: OuvrirÉvénement or nouvel fills an
 * ÉditionMémento, VérifieChang21 writes it to the text if it is marked as modified, and ÉtapeListe
 * then brings the day's list into line. ListerJour, which gives that list, also cuts blank records
 * out of the text, so positions read before it may no longer hold. The other tests cover typed
 * dates, repetition patterns, options and the columns they are stored in.
 */
#include <QtTest>

#include "core/magasins.h"
#include "core/parametres.h"
#include "organizer/memento.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// Builds one record: Chr(30), pattern in columns 2 to 11, event date 12 to 21, warning date 22 to
// 31, days 32 and 33, display 34, repetition 35, four blanks, description 40 to 159, Chr(31) in
// 160.
QByteArray fiche(const QByteArray &motif, const QByteArray &texte, char affichage = '1', char répétition = '3',
                 const QByteArray &jours = " 0") {
  QByteArray date = motif;
  date.replace('/', '-');
  // The x parts of a repeating pattern get a real year and month: xxxx/xx/05 gives 2026-03-05. The
  // year is replaced first, as the next line would otherwise turn xxxx into 0303.
  if (date.startsWith("xxxx")) date = "2026" + date.mid(4);
  date.replace("xx", "03");
  return Chr(30) + motif + date + date + jours + affichage + répétition + Space(4) + LSet(texte, 120) + Chr(31);
}
// A deleted record keeps its length and its closing Chr(31), so the records after it stay on
// multiples of 160.
const QByteArray vide = Space(159) + Chr(31);

QStringList descriptions(const QList<ÉvénementListé> &l) {
  QStringList r;
  for (const auto &e : l) r << versÉcran(e.description);
  return r;
}

// A new event typed on a day: description, display, days, repetition.
ÉditionMémento nouvel(const QDate &jour, const QByteArray &description, char affichage = '1', int jours = 3,
                      char répétition = '3') {
  ÉditionMémento é;
  é.jour = jour;
  é.description = description;
  é.affichage = affichage;
  é.jours = jours;
  é.répétition = répétition;
  // Without this mark VérifieChang21 would write nothing.
  é.ÉvénementModifié = true;
  return é;
}

}  // namespace

class TestEditionMemento : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }

  void nouvelEvenement_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("longueur");
    const QByteArray a = fiche("2026/03/05", "09h00 autre");
    QTest::newRow("jour sans evenement, texte vide") << QByteArray() << 1 << 160;
    QTest::newRow("jour qui en a deja un, pas de place libre") << a << 161 << 320;
    // Listing the day cuts the blank record first, leaving 320 characters, so the new event is
    // appended at 321.
    QTest::newRow("une place libre, coupee par la liste") << a + vide + a << 321 << 480;
    // The listing removes one of the two blanks and the event takes the other, at 161: the text
    // stays at 480 characters.
    QTest::newRow("deux places libres, la seconde prise") << a + vide + vide + a << 161 << 480;
    // The three stray characters do not make a record. They are dropped, and the event starts at
    // 161 and not at 164.
    QTest::newRow("texte coupe a un nombre entier de fiches") << a + QByteArray("abc") << 161 << 320;
  }
  void nouvelEvenement() {
    QFETCH(QByteArray, texte);
    QFETCH(int, position);
    QFETCH(int, longueur);
    // The list is taken before the commit because ListerJour may shorten texte, which decides
    // where the event goes.
    QList<ÉvénementListé> liste = ListerJour(texte, QDate(2026, 3, 5));
    const qsizetype avant = liste.size();
    ÉditionMémento é = nouvel(QDate(2026, 3, 5), "  10h00 dentiste ");
    VérifieChang21(texte, é);
    QCOMPARE(é.PositionÉvénement, position);
    // The commit clears the mark and stores the new position in é, which is why a second commit
    // changes nothing.
    QVERIFY(!é.ÉvénementModifié);
    QCOMPARE(texte.size(), longueur);
    QCOMPARE(MotifMémento(texte, position), QByteArray("2026/03/05"));
    QCOMPARE(DescriptionMémento(texte, position), QByteArray("10h00 dentiste"));
    QVERIFY(ÉtapeListe(texte, liste, é));
    QCOMPARE(liste.size(), avant + 1);
    QVERIFY(JourAÉvénements(texte, 2026, 3, 5));
    // A second commit of the same event writes nothing more.
    const QByteArray écrit = texte;
    VérifieChang21(texte, é);
    QCOMPARE(texte, écrit);
  }

  void changementDeDescription() {
    QByteArray texte = fiche("2026/03/05", "b rendez-vous") + fiche("2026/03/05", "c courses");
    QList<ÉvénementListé> liste = ListerJour(texte, QDate(2026, 3, 5));
    QCOMPARE(descriptions(liste), (QStringList{"b rendez-vous", "c courses"}));
    ÉditionMémento é = OuvrirÉvénement(texte, 161, QDate(2026, 3, 5));
    QCOMPARE(é.description, QByteArray("c courses"));
    é.description = "a courses";
    é.ÉvénementModifié = true;
    VérifieChang21(texte, é);
    QVERIFY(ÉtapeListe(texte, liste, é));
    QCOMPARE(texte.size(), 320);
    QCOMPARE(descriptions(liste), (QStringList{"a courses", "b rendez-vous"}));
    // The event moves up in the list by its description, but its record stays at 161.
    QCOMPARE(liste[0].position, 161);
    // Upper and lower case sort together.
    é.description = "B suite";
    é.ÉvénementModifié = true;
    VérifieChang21(texte, é);
    ÉtapeListe(texte, liste, é);
    // Compared without capitals, r comes before s. By byte value B would come before b and the
    // order would be reversed.
    QCOMPARE(descriptions(liste), (QStringList{"b rendez-vous", "B suite"}));
  }

  void descriptionVidee() {
    QByteArray texte = fiche("xxxx/xx/05", "loyer", '1', '4') + fiche("2026/03/06", "autre jour");
    QList<ÉvénementListé> liste = ListerJour(texte, QDate(2026, 3, 5));
    QCOMPARE(liste.size(), 1);
    ÉditionMémento é = OuvrirÉvénement(texte, 1, QDate(2026, 3, 5));
    é.description = "   ";
    é.ÉvénementModifié = true;
    VérifieChang21(texte, é);
    // A description of blanks deletes the event, and for a monthly event the whole series goes
    // with its single record. The record is blanked in place, so the next one is still at 161.
    QCOMPARE(Mid(texte, 1, 160), vide);
    // The mark stays set after this deletion, unlike after a normal commit, and ÉtapeListe answers
    // false once the row is gone.
    QVERIFY(é.ÉvénementModifié);
    QVERIFY(!ÉtapeListe(texte, liste, é));
    QVERIFY(liste.isEmpty());
    QVERIFY(!JourAÉvénements(texte, 2026, 3, 5));
    QCOMPARE(DescriptionMémento(texte, 161), QByteArray("autre jour"));
  }

  void changementDeDate_data() {
    QTest::addColumn<char>("répétition");
    QTest::addColumn<QByteArray>("motif");
    QTest::newRow("une fois") << '3' << QByteArray("2026/04/30");
    QTest::newRow("mensuel") << '4' << QByteArray("xxxx/xx/30");
    QTest::newRow("annuel") << '5' << QByteArray("xxxx/04/30");
  }
  void changementDeDate() {
    QFETCH(char, répétition);
    QFETCH(QByteArray, motif);
    // The blank record in front must survive: a change of date writes in place and does not
    // compact the text.
    QByteArray texte = vide + fiche("2026/03/05", "dentiste", '2', '3', " 7") + fiche("2026/03/05", "suivant");
    ÉditionMémento é = OuvrirÉvénement(texte, 161, QDate(2026, 3, 5));
    QCOMPARE(é.jours, 7);
    QCOMPARE(é.affichage, '2');
    // The repetition decides which parts of the new date become x in the pattern; the event date
    // itself is kept in full.
    é.répétition = répétition;
    // 31 April typed: the 30th.
    const QDate d = DateSaisieAbaissée(" 2026-04-31 ");
    QCOMPARE(d, QDate(2026, 4, 30));
    QVERIFY(ChangerDateÉvénement(texte, é, d));
    QCOMPARE(texte.size(), 480);
    QCOMPARE(Mid(texte, 1, 160), vide);
    QCOMPARE(MotifMémento(texte, 161), motif);
    QCOMPARE(DateÉvénementMémento(texte, 161), QByteArray("2026-04-30"));
    // The warning date follows the event: 7 days before 30 April is 23 April.
    QCOMPARE(DateAvertirMémento(texte, 161), QByteArray("2026-04-23"));
    QCOMPARE(DescriptionMémento(texte, 161), QByteArray("dentiste"));
    QCOMPARE(DescriptionMémento(texte, 321), QByteArray("suivant"));
    // A new event has no record to move.
    ÉditionMémento nouveau = nouvel(QDate(2026, 3, 5), "x");
    const QByteArray avant = texte;
    // Without a record the change is refused and the text stays as it was.
    QVERIFY(!ChangerDateÉvénement(texte, nouveau, d));
    QCOMPARE(texte, avant);
  }

  void dateSaisie_data() {
    QTest::addColumn<QByteArray>("saisie");
    QTest::addColumn<QDate>("date");
    QTest::newRow("valide") << QByteArray("2026-3-5") << QDate(2026, 3, 5);
    // A day up to 31 is lowered to the last day of its month, leap years included. Day 32, month
    // 13 or a year before 1900 gives an invalid date instead.
    QTest::newRow("30 fevrier commun") << QByteArray("2026-02-30") << QDate(2026, 2, 28);
    QTest::newRow("31 fevrier bissextile") << QByteArray("2028-02-31") << QDate(2028, 2, 29);
    QTest::newRow("31 juin") << QByteArray("2026-06-31") << QDate(2026, 6, 30);
    QTest::newRow("jour 32") << QByteArray("2026-01-32") << QDate();
    QTest::newRow("mois 13") << QByteArray("2026-13-01") << QDate();
    QTest::newRow("avant 1900") << QByteArray("1899-12-31") << QDate();
    QTest::newRow("vide") << QByteArray() << QDate();
  }
  void dateSaisie() {
    QFETCH(QByteArray, saisie);
    QFETCH(QDate, date);
    QCOMPARE(DateSaisieAbaissée(saisie), date);
  }

  void affichageParDefaut() {
    paramètres().AffichageÉvénement = 7;
    QCOMPARE(AffichageParDéfaut(), '2');
    // A setting outside the options is brought back to 2, and the corrected value is also stored
    // in the settings.
    QCOMPARE(paramètres().AffichageÉvénement, 2);
    ÉditionMémento é;
    ChoisirOptionMémento(é, 0);
    QVERIFY(é.ÉvénementModifié);
    QCOMPARE(é.affichage, '0');
    QCOMPARE(AffichageParDéfaut(), '0');
    // N days before is never the default.
    ChoisirOptionMémento(é, 2);
    QCOMPARE(é.affichage, '2');
    QCOMPARE(AffichageParDéfaut(), '0');
    ChoisirOptionMémento(é, 1);
    QCOMPARE(AffichageParDéfaut(), '1');
    // Options 0 to 2 choose the display, and 5 chooses the yearly repetition. Choosing a
    // repetition leaves the display alone.
    ChoisirOptionMémento(é, 5);
    QCOMPARE(é.répétition, '5');
    QCOMPARE(é.affichage, '1');
  }

  void ouverture_data() {
    QTest::addColumn<QByteArray>("jours");
    QTest::addColumn<char>("affichage");
    QTest::addColumn<char>("répétition");
    QTest::addColumn<int>("joursLus");
    QTest::addColumn<char>("affichageLu");
    QTest::addColumn<char>("répétitionLue");
    QTest::newRow("quatorze jours") << QByteArray("14") << '2' << '4' << 14 << '2' << '4';
    QTest::newRow("zero jour") << QByteArray(" 0") << '1' << '5' << 1 << '1' << '5';
    // A number of days that is not among those offered, like 0 or unreadable text, opens as 1.
    QTest::newRow("quatre jours, hors liste") << QByteArray(" 4") << '2' << '3' << 1 << '2' << '3';
    QTest::newRow("illisible") << QByteArray("ab") << '0' << '3' << 1 << '0' << '3';
    // Unknown codes open as display 0 and repetition 3, the one-time event, while the valid number
    // of days is kept.
    QTest::newRow("codes hors bornes") << QByteArray(" 3") << '9' << '7' << 3 << '0' << '3';
  }
  void ouverture() {
    QFETCH(QByteArray, jours);
    QFETCH(char, affichage);
    QFETCH(char, répétition);
    QFETCH(int, joursLus);
    QFETCH(char, affichageLu);
    QFETCH(char, répétitionLue);
    const QByteArray texte = fiche("2026/03/05", "  texte ", affichage, répétition, jours);
    const ÉditionMémento é = OuvrirÉvénement(texte, 1, QDate(2026, 3, 5));
    QCOMPARE(é.PositionÉvénement, 1);
    QCOMPARE(é.description, QByteArray("texte"));
    QCOMPARE(é.jours, joursLus);
    QCOMPARE(é.affichage, affichageLu);
    QCOMPARE(é.répétition, répétitionLue);
    QVERIFY(!é.ÉvénementModifié);
  }

  void ecritureDesOptions_data() {
    QTest::addColumn<char>("affichage");
    QTest::addColumn<int>("jours");
    QTest::addColumn<char>("répétition");
    QTest::addColumn<QByteArray>("motif");
    QTest::addColumn<QByteArray>("champs");  // positions 22 to 35
    // Display 0 leaves the warning date blank. The 7 days are stored as 0 here and in the next
    // row, since they count only for display 2.
    QTest::newRow("jamais, annuel") << '0' << 7 << '5' << QByteArray("xxxx/03/05") << Space(10) + " 005";
    QTest::newRow("le jour, mensuel") << '1' << 7 << '4' << QByteArray("xxxx/xx/05") << QByteArray("2026-03-05 014");
    // 21 days before 5 March 2026 is 12 February, followed by days 21, display 2 and repetition 3.
    QTest::newRow("21 jours avant") << '2' << 21 << '3' << QByteArray("2026/03/05") << QByteArray("2026-02-122123");
  }
  void ecritureDesOptions() {
    QFETCH(char, affichage);
    QFETCH(int, jours);
    QFETCH(char, répétition);
    QFETCH(QByteArray, motif);
    QFETCH(QByteArray, champs);
    QByteArray texte;
    ÉditionMémento é = nouvel(QDate(2026, 3, 5), "x", affichage, jours, répétition);
    VérifieChang21(texte, é);
    QCOMPARE(MotifMémento(texte, 1), motif);
    QCOMPARE(Mid(texte, 22, 14), champs);
  }

  void anneeSurQuatreChiffres() {
    QByteArray texte;
    // Year 101 must be written 0101: with three digits the dates would be too short and shift the
    // fields after them.
    ÉditionMémento é = nouvel(QDate(101, 1, 9), "an 101", '2', 5);
    VérifieChang21(texte, é);
    QCOMPARE(texte.size(), 160);
    QCOMPARE(MotifMémento(texte, 1), QByteArray("0101/01/09"));
    QCOMPARE(DateÉvénementMémento(texte, 1), QByteArray("0101-01-09"));
    QCOMPARE(DateAvertirMémento(texte, 1), QByteArray("0101-01-04"));
    // Offset 159 is the record's last character, so the closing mark proves that the length is
    // right.
    QCOMPARE(texte.at(159), char(31));
    QCOMPARE(ListerJour(texte, QDate(101, 1, 9)).size(), 1);
  }

  void listerCompacteSansMarquer() {
    QByteArray texte = fiche("2026/03/05", "a") + vide + fiche("2026/03/05", "b") + vide;
    magasinMémento().MémentoModifié = false;
    const QList<ÉvénementListé> liste = ListerJour(texte, QDate(2026, 3, 5));
    QCOMPARE(texte.size(), 480);
    // Compacting loses no event, so it must not mark the memo as modified.
    QCOMPARE(magasinMémento().MémentoModifié, false);
    // Positions read after the cut.
    QCOMPARE(liste.size(), 2);
    // b was at 321 before the blank record in front of it was cut, and the list gives its new
    // position.
    QCOMPARE(liste[1].position, 161);
    QCOMPARE(DescriptionMémento(texte, liste[1].position), QByteArray("b"));
    ListerJour(texte, QDate(2026, 3, 6));
    // One blank record goes per listing: 640 characters become 480, then 320, then stay there.
    QCOMPARE(texte.size(), 320);
    ListerJour(texte, QDate(2026, 3, 6));
    QCOMPARE(texte.size(), 320);
  }

  void jourDesRepetitions() {
    // Monthly on the 31st, yearly on 29 February, a retired one-time event.
    QByteArray retiré = fiche("2026/04/10", "retire");
    // Columns 12 to 21 are the event date. The event is still listed on 10 April because the day
    // is matched against the pattern.
    MidSet(retiré, 12, Space(10));
    const QByteArray texte = fiche("xxxx/xx/31", "mensuel", '1', '4') + fiche("xxxx/02/29", "annuel", '1', '5') + retiré;
    auto n = [&texte](int a, int m, int j) {
      // ListerJour may change the text it is given, so each call works on its own copy.
      QByteArray t = texte;
      return ListerJour(t, QDate(a, m, j)).size();
    };
    QCOMPARE(n(2026, 3, 31), 1);
    // The day is compared as written: an event on the 31st does not show on 30 April, nor one of
    // 29 February on the 28th.
    QCOMPARE(n(2026, 4, 30), 0);
    QCOMPARE(n(2024, 2, 29), 1);
    QCOMPARE(n(1990, 2, 28), 0);
    QCOMPARE(n(1904, 2, 29), 1);
    QCOMPARE(n(2026, 4, 10), 1);
  }
};

QTEST_GUILESS_MAIN(TestEditionMemento)
#include "tst_editionmemento.moc"
