/*
 * Checks the reminder store, a byte string cut into records of 160 characters addressed by 1-based
 * positions (1, 161, 321 and so on). The tests build such strings by hand, let the functions
 * write, find, move, purge or merge records in them, and compare the resulting bytes or
 * descriptions. A record holds a pattern that says when the event recurs and a separate event date
 * that the reminder moves or blanks; much of the behaviour tested follows from which of the two is
 * read. Apart from the file-reading test, the text is passed as an argument, and today's date is
 * passed in wherever it matters.
 */
#include <QtTest>

#include "core/parametres.h"
#include "organizer/memento.h"
#include "platform/texte.h"
#include "support/fichiersfaits.h"
#include "support/support.h"

namespace {

// One record from its fields (days as text, already justified).
QByteArray fiche(const QByteArray &motif, const QByteArray &date, const QByteArray &avertir = Space(10),
                 const QByteArray &jours = " 0", char affichage = '1', char répétition = '3',
                 const QByteArray &texte = "evenement") {
  // The parts add up to 160: marker at 1, pattern at 2, event date at 12, warn-from date at 22,
  // days of notice at 32, display at 34, repetition at 35, four reserved characters at 36,
  // description at 40 and end mark at 160. Only the description is padded here, so the pattern and
  // both dates must be given exactly 10 characters wide and the days 2. Display is '0' never, '1'
  // on the day, '2' some days before; repetition is '3' once, '4' monthly, '5' yearly.
  return Chr(30) + motif + date + avertir + jours + affichage + répétition + Space(4) + LSet(texte, 120) + Chr(31);
}
// A free slot has blanks everywhere, even in place of the starting marker, and keeps only the end
// mark.
const QByteArray vide = Space(159) + Chr(31);

// Turns positions into readable descriptions, so a failed comparison names the events instead of
// showing numbers.
QStringList descriptions(const QByteArray &texte, const QList<int> &positions) {
  QStringList r;
  for (int p : positions) r << QString::fromLatin1(DescriptionMémento(texte, p));
  return r;
}

}  // namespace

class TestMemento : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }

  void ecriture_data() {
    QTest::addColumn<QDate>("jour");
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<char>("affichage");
    QTest::addColumn<int>("jours");
    QTest::addColumn<char>("répétition");
    QTest::addColumn<QByteArray>("attendu");
    // The description is trimmed, and the 7 days of notice are stored as 0 because an event shown
    // on its own day has no use for them; its warn-from date equals the event date.
    QTest::newRow("une fois, le jour meme")
        << QDate(2026, 3, 5) << QByteArray("  09h45 dentiste  ") << '1' << 7 << '3'
        << fiche("2026/03/05", "2026-03-05", "2026-03-05", " 0", '1', '3', "09h45 dentiste");
    // A monthly pattern keeps only the day and a yearly one the month and day, while the event
    // date stays complete. Three days before 2 March 2026 is 27 February, since that February has
    // 28 days.
    QTest::newRow("mensuel, trois jours avant")
        << QDate(2026, 3, 2) << QByteArray("loyer") << '2' << 3 << '4'
        << fiche("xxxx/xx/02", "2026-03-02", "2026-02-27", " 3", '2', '4', "loyer");
    // An event that is never shown gets a blank warn-from date and 0 days, whatever was passed.
    QTest::newRow("annuel, jamais montre") << QDate(2026, 1, 10) << QByteArray("fete") << '0' << 5 << '5'
                                           << fiche("xxxx/01/10", "2026-01-10", Space(10), " 0", '0', '5', "fete");
    QTest::newRow("quatorze jours, fin d'annee")
        << QDate(2027, 1, 5) << QByteArray("impots") << '2' << 14 << '3'
        << fiche("2027/01/05", "2027-01-05", "2026-12-22", "14", '2', '3', "impots");
    // The 130 characters are cut to the 120 the record has room for, so the end mark stays at 160.
    QTest::newRow("description trop longue")
        << QDate(2026, 12, 31) << QByteArray(130, 'a') << '1' << 0 << '5'
        << fiche("xxxx/12/31", "2026-12-31", "2026-12-31", " 0", '1', '5', QByteArray(120, 'a'));
  }
  void ecriture() {
    QFETCH(QDate, jour);
    QFETCH(QByteArray, description);
    QFETCH(char, affichage);
    QFETCH(int, jours);
    QFETCH(char, répétition);
    QFETCH(QByteArray, attendu);
    // A used record stands in front so that the free slot is at 161 and a confusion of record
    // start and text start would show.
    QByteArray texte = fiche("2020/01/01", "2020-01-01") + vide;
    const int p = PlaceLibre(texte);
    QCOMPARE(p, 161);
    ÉcrireÉvénement(texte, p, jour, description, affichage, jours, répétition);
    QCOMPARE(texte.size(), 320);
    // mid counts from 0, so offset 160 is the record at position 161.
    QCOMPARE(texte.mid(160), attendu);
    // Rewriting a used slot keeps its reserved characters and its end.
    QByteArray autre = attendu;
    // Positions 36 to 39 and 160 are given values the writer would not produce itself, to prove
    // that it leaves them as found.
    MidSet(autre, 36, "ABCD");
    MidSet(autre, 160, "#");
    ÉcrireÉvénement(autre, 1, jour, description, affichage, jours, répétition);
    QCOMPARE(Mid(autre, 36, 4), QByteArray("ABCD"));
    QCOMPARE(Mid(autre, 160, 1), QByteArray("#"));
  }

  void placeLibre_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("longueur");
    const QByteArray a = fiche("2026/01/01", "2026-01-01");
    // With no free slot a new one is appended, even to an empty text: position 1, length 160.
    QTest::newRow("texte vide") << QByteArray() << 1 << 160;
    QTest::newRow("que des fiches vides") << vide + vide << 1 << 320;
    QTest::newRow("fiche vide au milieu") << a + vide + a << 161 << 480;
    QTest::newRow("sans fiche vide") << a + a << 321 << 480;
    // Characters left over after the last whole record do not shift the new slot: it starts at
    // 321, right after the two records, and takes their place.
    QTest::newRow("caracteres apres la derniere fiche") << a + a + "xyz" << 321 << 480;
    // A record cut at 100 characters is not kept; its place becomes a whole free slot, which
    // brings the text from 260 to 320 characters.
    QTest::newRow("fiche entamee") << a + a.left(100) << 161 << 320;
  }
  // Memento.foy laid out by hand: records of 160, Chr(30) and Chr(31) at
  // their ends, a free slot between them.
  void lectureDUnFichierFait() {
    DossierTest dossier;
    // The data folder has to be set before LireMémento, which looks for Memento.foy there; the
    // path is given with its closing slash.
    paramètres().DossierDonnées = depuisÉcran(dossier.chemin() + "/");
    // The fields are placed by position without the helper above, so a mistake in that helper's
    // layout cannot hide the same mistake in the reading functions.
    const QByteArray annuel = enregistrementFait(160, {
        {1, "\x1E"},
        {2, "xxxx/03/14"},    // pattern: yearly
        {12, "2026-03-14"},   // event date
        {22, "2026-03-07"},   // warn from
        {32, " 7"},           // days of notice
        {34, "2"},            // shown N days before
        {35, "5"},            // yearly
        {40, "Anniversaire de L\xE9on"},
        {160, "\x1F"},
    });
    const QByteArray libre = enregistrementFait(160, {{160, "\x1F"}});
    const QByteArray retiré = enregistrementFait(160, {
        {1, "\x1E"}, {2, "2025/12/01"}, {34, "1"}, {35, "3"}, {40, "Dentiste"}, {160, "\x1F"},
    });  // event date and warn-from blank: retired by the reminder
    QVERIFY(poserConteneur(dossier.chemin("Memento.foy"), annuel + libre + retiré));
    LireMémento();
    // Reading fills the shared store, and this reference looks straight into it.
    const QByteArray &t = magasinMémento().TexteMémento;
    QCOMPARE(t.size(), 480);
    QCOMPARE(MotifMémento(t, 1), QByteArray("xxxx/03/14"));
    QCOMPARE(DateÉvénementMémento(t, 1), QByteArray("2026-03-14"));
    QCOMPARE(LireDate(DateÉvénementMémento(t, 1)), QDate(2026, 3, 14));
    QCOMPARE(DateAvertirMémento(t, 1), QByteArray("2026-03-07"));
    QCOMPARE(JoursMémento(t, 1), 7);
    QCOMPARE(AffichageMémento(t, 1), '2');
    QCOMPARE(RépétitionMémento(t, 1), '5');
    QCOMPARE(DescriptionMémento(t, 1), QByteArray("Anniversaire de L\xE9on"));
    // The slot made only of blanks and an end mark is recognised as free between two used records.
    QCOMPARE(PositionFicheVide(t), 161);
    QCOMPARE(MotifMémento(t, 321), QByteArray("2025/12/01"));
    // A retired event keeps its pattern and description; only the blank date, which LireDate turns
    // into an invalid QDate, tells that it is done.
    QCOMPARE(DateÉvénementMémento(t, 321), Space(10));
    QVERIFY(!LireDate(DateÉvénementMémento(t, 321)).isValid());
    QCOMPARE(DescriptionMémento(t, 321), QByteArray("Dentiste"));
  }

  void placeLibre() {
    QFETCH(QByteArray, texte);
    QFETCH(int, position);
    QFETCH(int, longueur);
    // The call may lengthen or repair the text, so the size is checked after it, and the slot
    // returned must be entirely blank.
    QCOMPARE(PlaceLibre(texte), position);
    QCOMPARE(texte.size(), longueur);
    QCOMPARE(texte.mid(position - 1, 160), vide);
  }

  void suppressions() {
    const QByteArray a = fiche("2026/01/01", "2026-01-01", Space(10), " 0", '1', '3', "a");
    const QByteArray b = fiche("2026/01/02", "2026-01-02", Space(10), " 0", '1', '3', "b");
    QByteArray t = a + b + a;
    // Erasing blanks the record in place, so the positions of the others stay valid;
    // RetirerÉvénement below cuts out its 160 characters, and each later record moves forward by
    // that much.
    EffacerÉvénement(t, 161);
    QCOMPARE(t, a + vide + a);
    t = a + b + a;
    RetirerÉvénement(t, 1);
    QCOMPARE(t, b + a);
    // The blank record is found as a whole, not as a record starting with a blank.
    QByteArray presque = vide;
    // One character in the middle makes the slot used, so the search goes on to the third record
    // at 321.
    presque[100] = 'x';
    t = presque + b + vide;
    QCOMPARE(PositionFicheVide(t), 321);
    // The free slot is cut out and the result tells whether one was found; the second call has
    // nothing left to remove and leaves the text alone.
    QVERIFY(CompacterFicheVide(t));
    QCOMPARE(t, presque + b);
    QVERIFY(!CompacterFicheVide(t));
  }

  void jour_data() {
    QTest::addColumn<QDate>("jour");
    QTest::addColumn<QStringList>("attendus");
    // Events come out by kind, one-time first, then yearly, then monthly, and not in the order of
    // their records, where the monthly one stands first.
    QTest::newRow("31 mars: une fois, annuel, mensuel")
        << QDate(2026, 3, 31) << QStringList{"une fois", "annuel 31/03", "mensuel 31"};
    // Only the pattern counts for a yearly event: it also appears in 2025, before the year of its
    // stored date.
    QTest::newRow("annuel avant l'annee ecrite") << QDate(2025, 3, 31) << QStringList{"annuel 31/03", "mensuel 31"};
    // A retired event still appears on its day, because its pattern is intact. The monthly event
    // of the 31st is not brought down to the 30th here.
    QTest::newRow("30 avril: retire et mensuel 30, pas le 31")
        << QDate(2026, 4, 30) << QStringList{"retire", "mensuel 30"};
    QTest::newRow("30 avril d'une autre annee") << QDate(2027, 4, 30) << QStringList{"mensuel 30"};
    // Neither the 29th, the 30th nor the 31st is moved to the 28th, unlike in the history and in
    // the moving of dates tested further on.
    QTest::newRow("28 fevrier: aucun jour abaisse") << QDate(2026, 2, 28) << QStringList{};
    // The monthly event of the 29th has display '0', which concerns the reminder at startup and
    // does not hide it from the day's list.
    QTest::newRow("29 fevrier bissextile") << QDate(2024, 2, 29) << QStringList{"annuel 29/02", "mensuel 29"};
  }
  void jour() {
    QFETCH(QDate, jour);
    QFETCH(QStringList, attendus);
    const QByteArray t = fiche("xxxx/xx/31", "2026-01-31", Space(10), " 0", '1', '4', "mensuel 31") +
                         fiche("xxxx/02/29", "2024-02-29", Space(10), " 0", '1', '5', "annuel 29/02") + vide +
                         fiche("2026/03/31", "2026-03-31", Space(10), " 0", '1', '3', "une fois") +
                         fiche("xxxx/xx/30", "2026-01-30", Space(10), " 0", '1', '4', "mensuel 30") +
                         fiche("xxxx/03/31", "2026-03-31", Space(10), " 0", '1', '5', "annuel 31/03") +
                         fiche("2026/04/30", Space(10), Space(10), " 0", '1', '3', "retire") +
                         fiche("xxxx/xx/29", "2026-01-29", Space(10), " 0", '0', '4', "mensuel 29");
    const QList<int> p = ÉvénementsDuJour(t, jour.year(), jour.month(), jour.day());
    QCOMPARE(descriptions(t, p), attendus);
    // The quick yes-or-no question must agree with the full list for each day.
    QCOMPARE(JourAÉvénements(t, jour.year(), jour.month(), jour.day()), !attendus.isEmpty());
  }

  void historique_data() {
    QTest::addColumn<QByteArray>("motif");
    QTest::addColumn<char>("répétition");
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<QList<QByteArray>>("attendus");
    // A repeating event gives three dates, for the previous, current and next month, or year for a
    // yearly one. Day 31 is lowered to the last day of a shorter month, so January 2026 gives 31
    // December, 31 January and 28 February.
    QTest::newRow("mensuel 31 en janvier") << QByteArray("xxxx/xx/31") << '4' << QDate(2026, 1, 15)
                                           << QList<QByteArray>{"2025-12-31", "2026-01-31", "2026-02-28"};
    QTest::newRow("mensuel 31 en mars bissextile") << QByteArray("xxxx/xx/31") << '4' << QDate(2024, 3, 10)
                                                   << QList<QByteArray>{"2024-02-29", "2024-03-31", "2024-04-30"};
    QTest::newRow("mensuel en decembre") << QByteArray("xxxx/xx/05") << '4' << QDate(2026, 12, 1)
                                         << QList<QByteArray>{"2026-11-05", "2026-12-05", "2027-01-05"};
    QTest::newRow("annuel 29 fevrier") << QByteArray("xxxx/02/29") << '5' << QDate(2025, 6, 1)
                                       << QList<QByteArray>{"2024-02-29", "2025-02-28", "2026-02-28"};
    QTest::newRow("une fois, le motif") << QByteArray("2025/12/01") << '3' << QDate(2026, 3, 1)
                                        << QList<QByteArray>{"2025-12-01"};
    // Month 13 yields no date at all rather than one moved into another month.
    QTest::newRow("annuel sans mois possible")
        << QByteArray("xxxx/13/01") << '5' << QDate(2026, 3, 1) << QList<QByteArray>{};
    QTest::newRow("fiche vide") << QByteArray(10, ' ') << ' ' << QDate(2026, 3, 1) << QList<QByteArray>{};
  }
  void historique() {
    QFETCH(QByteArray, motif);
    QFETCH(char, répétition);
    QFETCH(QDate, aujourdhui);
    QFETCH(QList<QByteArray>, attendus);
    // A retired event (blank date) shows by its pattern.
    const QByteArray t = vide + fiche(motif, Space(10), Space(10), " 0", '1', répétition);
    QCOMPARE(OccurrencesHistorique(t, 161, aujourdhui), attendus);
  }

  // The next date of a repeating event: a passed one on or after today, a
  // refused one after its own date.
  void prochaine_data() {
    QTest::addColumn<QByteArray>("motif");
    QTest::addColumn<char>("répétition");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<bool>("refusé");
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<QByteArray>("attendue");
    QTest::addColumn<QByteArray>("avertir");
    const QDate mars10(2026, 3, 10);
    // From 10 March the first 31st on or after that day is 31 March, and the notice of 3 days puts
    // the warning on the 28th. The months missed since January are skipped.
    QTest::newRow("passe, occurrence du mois a venir")
        << QByteArray("xxxx/xx/31") << '4' << QByteArray("2026-01-31") << false << mars10 << QByteArray("2026-03-31")
        << QByteArray("2026-03-28");
    QTest::newRow("passe, aujourd'hui meme") << QByteArray("xxxx/xx/10") << '4' << QByteArray("2025-11-10") << false
                                             << mars10 << QByteArray("2026-03-10") << QByteArray("2026-03-07");
    // The 5th of March is already past on the 10th, so the event moves on to April.
    QTest::newRow("passe, mois suivant") << QByteArray("xxxx/xx/05") << '4' << QByteArray("2026-02-05") << false
                                         << mars10 << QByteArray("2026-04-05") << QByteArray("2026-04-02");
    QTest::newRow("passe, 31 en avril") << QByteArray("xxxx/xx/31") << '4' << QByteArray("2026-03-31") << false
                                        << QDate(2026, 4, 2) << QByteArray("2026-04-30") << QByteArray("2026-04-27");
    QTest::newRow("refuse au mois courant, abaisse")
        << QByteArray("xxxx/xx/31") << '4' << QByteArray("2026-01-31") << true << QDate(2026, 1, 29)
        << QByteArray("2026-02-28") << QByteArray("2026-02-25");
    // The next date is worked out from the pattern, not from the lowered date: after 28 February
    // the event returns to 31 March instead of staying on the 28th.
    QTest::newRow("refuse apres un mois abaisse")
        << QByteArray("xxxx/xx/31") << '4' << QByteArray("2026-02-28") << true << QDate(2026, 2, 26)
        << QByteArray("2026-03-31") << QByteArray("2026-03-28");
    // A refusal counts from the event's own date, 10 April, and so leads to May even though today
    // is still in March.
    QTest::newRow("refuse, date du mois suivant") << QByteArray("xxxx/xx/10") << '4' << QByteArray("2026-04-10") << true
                                                  << mars10 << QByteArray("2026-05-10") << QByteArray("2026-05-07");
    QTest::newRow("refuse en decembre") << QByteArray("xxxx/xx/15") << '4' << QByteArray("2026-12-15") << true
                                        << QDate(2026, 12, 14) << QByteArray("2027-01-15") << QByteArray("2027-01-12");
    QTest::newRow("annuel passe, 29 fevrier commun")
        << QByteArray("xxxx/02/29") << '5' << QByteArray("2024-02-29") << false << QDate(2025, 1, 10)
        << QByteArray("2025-02-28") << QByteArray("2025-02-25");
    // On 1 March 2025 the lowered date of 28 February has just passed, so the event goes to 28
    // February 2026.
    QTest::newRow("annuel passe, annee suivante")
        << QByteArray("xxxx/02/29") << '5' << QByteArray("2024-02-29") << false << QDate(2025, 3, 1)
        << QByteArray("2026-02-28") << QByteArray("2026-02-25");
    QTest::newRow("annuel refuse vers bissextile")
        << QByteArray("xxxx/02/29") << '5' << QByteArray("2027-02-28") << true << QDate(2027, 2, 27)
        << QByteArray("2028-02-29") << QByteArray("2028-02-26");
    QTest::newRow("annuel refuse, date de l'an prochain")
        << QByteArray("xxxx/01/05") << '5' << QByteArray("2027-01-05") << true << QDate(2026, 12, 20)
        << QByteArray("2028-01-05") << QByteArray("2028-01-02");
    // With no possible date both the event date and the warn-from date are blanked, so the event
    // is no longer due.
    QTest::newRow("motif sans date possible") << QByteArray("xxxx/13/05") << '5' << QByteArray("2026-01-05") << false
                                              << mars10 << QByteArray(10, ' ') << QByteArray(10, ' ');
  }
  void prochaine() {
    QFETCH(QByteArray, motif);
    QFETCH(char, répétition);
    QFETCH(QByteArray, date);
    QFETCH(bool, refusé);
    QFETCH(QDate, aujourdhui);
    QFETCH(QByteArray, attendue);
    QFETCH(QByteArray, avertir);
    QByteArray t = vide + fiche(motif, date, Space(10), " 3", '2', répétition);
    // A refused event searches from its own date and leaves that date out; a passed one searches
    // from today and may fall on today. For refused rows the value of today is therefore not used.
    const QDate depuis = refusé ? LireDate(date) : aujourdhui;
    DéplacerÉvénement(t, 161, depuis, refusé);
    QCOMPARE(DateÉvénementMémento(t, 161), attendue);
    QCOMPARE(DateAvertirMémento(t, 161), avertir);
    // The neighbouring record must be untouched and the total length the same, since other
    // positions depend on it.
    QCOMPARE(t.left(160), vide);
    QCOMPARE(t.size(), 320);
  }

  // An event is due from its warn-from date on, and the selection also moves repeating events
  // whose date has passed. The two results are independent: an event can be due, moved, both or
  // neither.
  void dus_data() {
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<bool>("dû");
    QTest::addColumn<bool>("déplacé");
    QTest::addColumn<QByteArray>("date");
    // Today is 2026-03-10.
    QTest::newRow("le jour meme") << fiche("2026/03/10", "2026-03-10", "2026-03-10") << true << false
                                  << QByteArray("2026-03-10");
    QTest::newRow("au jour, demain") << fiche("2026/03/11", "2026-03-11", "2026-03-11") << false << false
                                     << QByteArray("2026-03-11");
    QTest::newRow("trois jours avant, atteint")
        << fiche("2026/03/13", "2026-03-13", "2026-03-10", " 3", '2') << true << false << QByteArray("2026-03-13");
    QTest::newRow("trois jours avant, pas encore")
        << fiche("2026/03/14", "2026-03-14", "2026-03-11", " 3", '2') << false << false << QByteArray("2026-03-14");
    // Display '0' is never due, even on the day itself, and in the monthly row that follows its
    // passed date is not moved either.
    QTest::newRow("affichage 0 le jour meme")
        << fiche("2026/03/10", "2026-03-10", Space(10), " 0", '0') << false << false << QByteArray("2026-03-10");
    QTest::newRow("affichage 0 mensuel passe")
        << fiche("xxxx/xx/01", "2025-01-01", Space(10), " 0", '0', '4') << false << false << QByteArray("2025-01-01");
    // A one-time event that has passed is neither due nor moved, having no next date.
    QTest::newRow("une fois, passe") << fiche("2026/03/09", "2026-03-09", "2026-03-09") << false << false
                                     << QByteArray("2026-03-09");
    QTest::newRow("une fois, retire") << fiche("2026/03/12", Space(10), "2026-03-12") << false << false
                                      << QByteArray(10, ' ');
    // Moved from 10 February to 10 March, which is today, so the same call also reports it as due.
    QTest::newRow("mensuel passe, tombe aujourd'hui")
        << fiche("xxxx/xx/10", "2026-02-10", "2026-02-10", " 0", '1', '4') << true << true << QByteArray("2026-03-10");
    QTest::newRow("mensuel passe, plus tard")
        << fiche("xxxx/xx/05", "2026-02-05", "2026-02-05", " 0", '1', '4') << false << true << QByteArray("2026-04-05");
    // The move to 20 March 2026 gives a new warn-from date 14 days earlier, 6 March, which is
    // already reached on the 10th; the event is therefore due as well.
    QTest::newRow("annuel passe, avertissement atteint")
        << fiche("xxxx/03/20", "2025-03-20", "2025-03-06", "14", '2', '5') << true << true << QByteArray("2026-03-20");
    QTest::newRow("fiche vide") << vide << false << false << QByteArray(10, ' ');
  }
  void dus() {
    // This variable hides the helper function of the same name for the rest of the test.
    QFETCH(QByteArray, fiche);
    QFETCH(bool, dû);
    QFETCH(bool, déplacé);
    QFETCH(QByteArray, date);
    QByteArray t = vide + fiche;
    // The selection changes the text it is given when it moves an event, which is why the date is
    // read back from t afterwards.
    const ÉvénementsDus r = SélectionnerDus(t, QDate(2026, 3, 10));
    QCOMPARE(r.positions, dû ? QList<int>{161} : QList<int>{});
    QCOMPARE(r.déplacés, déplacé ? QList<int>{161} : QList<int>{});
    QCOMPARE(DateÉvénementMémento(t, 161), date);
    // Where nothing was moved, not a single character may differ.
    if (!déplacé) QCOMPARE(t, vide + fiche);
  }

  void dusTexteCourt() {
    // A cut last record is read no further than the text.
    QByteArray t = fiche("2026/03/10", "2026-03-10", "2026-03-10") + fiche("xxxx/xx/01", "2026-01-01").left(34);
    const ÉvénementsDus r = SélectionnerDus(t, QDate(2026, 3, 10));
    QCOMPARE(r.positions, QList<int>{1});
    // 160 + 34: the second record ends just before its repetition character at 35. It may neither
    // be reported nor completed.
    QCOMPARE(t.size(), 194);
  }

  void avertir_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<char>("affichage");
    QTest::addColumn<int>("jours");
    QTest::addColumn<QByteArray>("attendu");
    // Counts back over the month's end: three days before 2 March 2026 is 27 February.
    QTest::newRow("fin de mois") << QByteArray("2026-03-02") << '2' << 3 << QByteArray("2026-02-27");
    QTest::newRow("bissextile") << QByteArray("2024-03-01") << '2' << 1 << QByteArray("2024-02-29");
    QTest::newRow("fin d'annee") << QByteArray("2027-01-05") << '2' << 28 << QByteArray("2026-12-08");
    // The days of notice count only with display '2'; on the day itself the 3 is ignored, and with
    // '0' the result is ten blanks.
    QTest::newRow("au jour") << QByteArray("2026-03-02") << '1' << 3 << QByteArray("2026-03-02");
    QTest::newRow("jamais") << QByteArray("2026-03-02") << '0' << 3 << QByteArray(10, ' ');
    QTest::newRow("date blanche") << QByteArray(10, ' ') << '2' << 3 << QByteArray(10, ' ');
  }
  void avertir() {
    QFETCH(QByteArray, date);
    QFETCH(char, affichage);
    QFETCH(int, jours);
    QFETCH(QByteArray, attendu);
    QCOMPARE(DateAvertissement(date, affichage, jours), attendu);
  }

  void limite_data() {
    QTest::addColumn<QDate>("jour");
    QTest::addColumn<int>("durée");
    QTest::addColumn<QByteArray>("attendu");
    // The duration is a code: 8 is one day, 9 one month, 10 three months and 11 one year. Any
    // other tested code gives an empty limit.
    QTest::newRow("un jour") << QDate(2026, 3, 1) << 8 << QByteArray("2026-02-28");
    // A day the target month lacks is lowered to its last day: one month before 31 March 2026 is
    // 28 February.
    QTest::newRow("un mois, fin de fevrier") << QDate(2026, 3, 31) << 9 << QByteArray("2026-02-28");
    QTest::newRow("un mois, bissextile") << QDate(2024, 3, 30) << 9 << QByteArray("2024-02-29");
    QTest::newRow("un mois, janvier") << QDate(2026, 1, 15) << 9 << QByteArray("2025-12-15");
    QTest::newRow("trois mois") << QDate(2026, 5, 31) << 10 << QByteArray("2026-02-28");
    QTest::newRow("un an depuis le 29 fevrier") << QDate(2024, 2, 29) << 11 << QByteArray("2023-02-28");
    QTest::newRow("autre duree") << QDate(2026, 3, 31) << 12 << QByteArray();
  }
  void limite() {
    QFETCH(QDate, jour);
    QFETCH(int, durée);
    QFETCH(QByteArray, attendu);
    QCOMPARE(DateLimitePurge(jour, durée), attendu);
  }

  void purge_data() {
    QTest::addColumn<int>("durée");
    QTest::addColumn<QStringList>("gardés");
    // Today is 2026-03-31.
    const QStringList toujours{"mensuel ancien", "annuel"};
    // An event dated on the limit itself is kept. One day before 31 March is the 30th, so "hier"
    // stays; likewise one month gives 28 February and one year gives 31 March 2025.
    QTest::newRow("un jour") << 8 << QStringList{"hier"} + toujours;
    QTest::newRow("un mois") << 9 << QStringList{"hier", "28 fevrier"} + toujours;
    QTest::newRow("trois mois") << 10 << QStringList{"hier", "28 fevrier", "31 decembre"} + toujours;
    QTest::newRow("un an") << 11 << QStringList{"hier", "28 fevrier", "31 decembre", "il y a un an"} + toujours;
    // With an unknown code nothing is purged: the retired event and the free slot, whose
    // description is empty, stay too.
    QTest::newRow("duree inconnue") << 12
                                    << QStringList{
                                           "hier",   "28 fevrier", "31 decembre",    "il y a un an", "un an et un jour",
                                           "retire", "",           "mensuel ancien", "annuel"};
  }
  void purge() {
    QFETCH(int, durée);
    QFETCH(QStringList, gardés);
    const QByteArray t = fiche("2026/03/30", "2026-03-30", Space(10), " 0", '1', '3', "hier") +
                         fiche("2026/02/28", "2026-02-28", Space(10), " 0", '1', '3', "28 fevrier") +
                         fiche("2025/12/31", "2025-12-31", Space(10), " 0", '1', '3', "31 decembre") +
                         fiche("2025/03/31", "2025-03-31", Space(10), " 0", '1', '3', "il y a un an") +
                         fiche("2025/03/30", "2025-03-30", Space(10), " 0", '1', '3', "un an et un jour") +
                         fiche("2026/03/20", Space(10), Space(10), " 0", '1', '3', "retire") + vide +
                         fiche("xxxx/xx/01", "2019-01-01", Space(10), " 0", '1', '4', "mensuel ancien") +
                         fiche("xxxx/05/01", "2019-05-01", Space(10), " 0", '0', '5', "annuel");
    // The five extra characters stand for a cut last record, and the check on multiples of 160
    // shows that they are dropped. The row with code 12, which purges nothing, goes without them.
    const QByteArray g = PurgerMémento(t + (durée == 12 ? "" : "queue"), QDate(2026, 3, 31), durée);
    QCOMPARE(g.size() % 160, 0);
    QList<int> positions;
    for (int p = 1; p <= g.size(); p += 160) positions << p;
    QCOMPARE(descriptions(g, positions), gardés);
  }

  void purgeTexte() {
    // The limit is given directly as a date. Kept are an event on that day, a later one and a
    // repeating one; the day before, the retired event, the free slot and the short tail go.
    const QByteArray t = fiche("2026/02/28", "2026-02-28", Space(10), " 0", '1', '3', "garde: le jour limite") +
                         fiche("2026/02/27", "2026-02-27", Space(10), " 0", '1', '3', "part: la veille") +
                         fiche("xxxx/01/05", "2024-01-05", Space(10), " 0", '1', '5', "garde: annuel") +
                         fiche("2025/12/01", Space(10), Space(10), " 0", '1', '3', "part: retire par le rappel") +
                         vide + fiche("2026/04/02", "2026-04-02", Space(10), " 0", '1', '3', "garde: a venir") +
                         QByteArray("court");
    const QByteArray g = PurgerTexteMémento(t, "2026-02-28");
    QCOMPARE(g.size(), 3 * 160);
    QVERIFY(g.contains("garde: le jour limite") && g.contains("garde: annuel") && g.contains("garde: a venir"));
    QVERIFY(!g.contains("part:"));
  }

  // The text is cut into records of 160 characters, the last one maybe
  // shorter; that one stays by the same rules as the others.
  void purgeFicheCourte_data() {
    QTest::addColumn<QByteArray>("dernière");
    QTest::addColumn<bool>("gardée");
    const QByteArray mensuel = fiche("xxxx/xx/01", "2019-01-01", Space(10), " 0", '1', '4', "mensuel");
    const QByteArray àVenir = fiche("2026/04/02", "2026-04-02", Space(10), " 0", '1', '3', "a venir");
    const QByteArray ancienne = fiche("2025/01/01", "2025-01-01", Space(10), " 0", '1', '3', "ancienne");
    QTest::newRow("repetitive de 100 caracteres") << mensuel.left(100) << true;
    // The marker and the first "x" of the pattern are enough to recognise a repeating event.
    QTest::newRow("repetitive de 2 caracteres") << mensuel.left(2) << true;
    // The event date ends at position 21, so it is just complete here and can be compared with the
    // limit; cut at 16 it reads "2026-" and the record is dropped.
    QTest::newRow("a venir, date entiere") << àVenir.left(21) << true;
    QTest::newRow("a venir, date coupee") << àVenir.left(16) << false;
    QTest::newRow("ancienne") << ancienne.left(120) << false;
    QTest::newRow("blancs") << Space(159) << false;
  }
  // The two writers' merge: avant as both read it, après the reminder's text
  // (in place), cible the main program's; the later writer is "this program".
  void fusion_data() {
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QByteArray>("cible");
    QTest::addColumn<QByteArray>("apres");
    QTest::addColumn<bool>("cibleACeProgramme");
    QTest::addColumn<QList<int>>("reponses");  // the answered records; {-1}: every record
    QTest::addColumn<int>("reponse");          // to the question; 0: none asked
    QTest::addColumn<QStringList>("montre");   // what the question shows of versions 1 and 2
    QTest::addColumn<QByteArray>("attendu");
    QTest::addColumn<QList<int>>("nonReportees");
    // A list holding -1 means that no answer filter is set; an empty list means that a filter is
    // set and no record passes it.
    const QList<int> tous{-1};
    // Each variant below differs from its base, r or m, in the fields one program might have
    // changed: the date removed, the text, the day or the days of notice. o is a neighbour that
    // stays as it is, n an event added meanwhile.
    const QByteArray r = fiche("2026/03/10", "2026-03-10", "2026-03-10", " 0", '1', '3', "a dentiste");
    const QByteArray rRetiré = fiche("2026/03/10", Space(10), "2026-03-10", " 0", '1', '3', "a dentiste");
    const QByteArray rTexte = fiche("2026/03/10", "2026-03-10", "2026-03-10", " 0", '1', '3', "a dentiste 10h");
    const QByteArray rTexteRetiré = fiche("2026/03/10", Space(10), "2026-03-10", " 0", '1', '3', "a dentiste 10h");
    const QByteArray rDate = fiche("2026/03/15", "2026-03-15", "2026-03-15", " 0", '1', '3', "a dentiste");
    const QByteArray m = fiche("xxxx/xx/10", "2026-03-10", "2026-03-07", " 3", '2', '4', "loyer");
    const QByteArray mDéplacé = fiche("xxxx/xx/10", "2026-04-10", "2026-04-07", " 3", '2', '4', "loyer");
    const QByteArray mSept = fiche("xxxx/xx/10", "2026-03-10", "2026-03-03", " 7", '2', '4', "loyer");
    const QByteArray mJourMême = fiche("xxxx/xx/10", "2026-03-10", "2026-03-10", " 0", '1', '4', "loyer");
    const QByteArray m15 = fiche("xxxx/xx/15", "2026-03-15", "2026-03-12", " 3", '2', '4', "loyer");
    const QByteArray o = fiche("2026/05/02", "2026-05-02", "2026-05-02", " 0", '1', '3', "b autre");
    const QByteArray n = fiche("2026/06/01", "2026-06-01", "2026-06-01", " 0", '1', '3', "c nouveau");
    const QStringList rien;

    // Different fields of one event: both kept, nothing asked.
    QTest::newRow("retire la-bas, texte ici")
        << r + o << rTexte + o << rRetiré + o << true << tous << 0 << rien << rTexteRetiré + o << QList<int>{};
    QTest::newRow("texte la-bas, retire ici")
        << r + o << rTexte + o << rRetiré + o << false << tous << 0 << rien << rTexteRetiré + o << QList<int>{};
    // A move and new days of notice: the warn-from date follows both.
    QTest::newRow("deplace, jours changes")
        << m << mSept << mDéplacé << true << tous << 0 << rien
        << fiche("xxxx/xx/10", "2026-04-10", "2026-04-03", " 7", '2', '4', "loyer") << QList<int>{};
    QTest::newRow("deplace, montre le jour meme")
        << m << mJourMême << mDéplacé << false << tous << 0 << rien
        << fiche("xxxx/xx/10", "2026-04-10", "2026-04-10", " 0", '1', '4', "loyer") << QList<int>{};
    // The same field: asked, each answer kept.
    const QString daté = "2026-03-15, une fois, montré au démarrage le jour même : « a dentiste »",
                  retiré = "retiré (sans date), une fois, montré au démarrage le jour même : « a dentiste »";
    // Both sides changed the date, so the question is asked. Yes keeps version 1 and No version 2;
    // version 1 is the target when the target belongs to this program, otherwise the reminder's
    // text, which the rows below with false show.
    QTest::newRow("date ici, retire la-bas, oui")
        << r << rDate << rRetiré << true << tous << int(vbYes) << QStringList{daté, retiré} << rDate << QList<int>{};
    QTest::newRow("date ici, retire la-bas, non")
        << r << rDate << rRetiré << true << tous << int(vbNo) << QStringList{daté, retiré} << rRetiré << QList<int>{};
    QTest::newRow("retire ici, date la-bas, oui")
        << r << rDate << rRetiré << false << tous << int(vbYes) << QStringList{retiré, daté} << rRetiré << QList<int>{};
    QTest::newRow("retire ici, date la-bas, non")
        << r << rDate << rRetiré << false << tous << int(vbNo) << QStringList{retiré, daté} << rDate << QList<int>{};
    QTest::newRow("deplace, jour change, non")
        << m << m15 << mDéplacé << true << tous << int(vbNo)
        << QStringList{"2026-03-15, chaque mois, montré au démarrage 3 jour(s) avant : « loyer »",
                       "2026-04-10, chaque mois, montré au démarrage 3 jour(s) avant : « loyer »"}
        << mDéplacé << QList<int>{};
    // The same change on both sides, or a conflict on a record that is no answer: nothing asked.
    QTest::newRow("meme changement") << r << rRetiré << rRetiré << true << tous << 0 << rien << rRetiré << QList<int>{};
    // The same conflict outside the answered records is settled without a question: the target's
    // version stays.
    QTest::newRow("pas une reponse: le fichier reste")
        << m << m15 << mDéplacé << false << QList<int>{} << 0 << rien << m15 << QList<int>{};
    // The event gone from cible: not carried, told for an answer only.
    QTest::newRow("supprime ici") << r + o << vide + o << rRetiré + o << true << tous << 0 << rien << vide + o
                                  << QList<int>{1};
    QTest::newRow("coupe la-bas") << o + r << o << o + rRetiré << false << QList<int>{161} << 0 << rien << o
                                  << QList<int>{161};
    // The lost change was no answer of the user, so it is dropped without being reported.
    QTest::newRow("deplacement d'un evenement coupe")
        << o + m << o << o + mDéplacé << false << QList<int>{} << 0 << rien << o << QList<int>{};
    // The slot at the same position now holds an unrelated event, so records are matched by
    // content as well as place, and the new event must not receive the change.
    QTest::newRow("un autre evenement a sa place")
        << r + o << n + o << rRetiré + o << false << tous << 0 << rien << n + o << QList<int>{1};
    // Records moved forward (a free slot cut out) and one appended: each found again.
    QTest::newRow("fiche vide coupee, texte change") << vide + o + r << o + rTexte + n << vide + o + rRetiré << true
                                                     << tous << 0 << rien << o + rTexteRetiré + n << QList<int>{};
    QTest::newRow("evenement coupe avant le change")
        << o + m + r << m + rTexte << o + m + rRetiré << false << tous << 0 << rien << m + rTexteRetiré << QList<int>{};
  }
  void fusion() {
    QFETCH(QByteArray, avant);
    QFETCH(QByteArray, cible);
    QFETCH(QByteArray, apres);
    QFETCH(bool, cibleACeProgramme);
    QFETCH(QList<int>, reponses);
    QFETCH(int, reponse);
    QFETCH(QStringList, montre);
    QFETCH(QByteArray, attendu);
    QFETCH(QList<int>, nonReportees);
    QList<Avis> vus;
    FusionMémento f;
    f.cibleÀCeProgramme = cibleACeProgramme;
    f.ceProgramme = QStringLiteral("ICI");
    f.autreProgramme = QStringLiteral("LA-BAS");
    // Stands in for the message box: it records the question and gives the row's answer. If a
    // question comes where none is expected, it returns 0 and the count below fails.
    f.montrer = [&](const Avis &a) {
      vus.append(a);
      return reponse;
    };
    // Left unset for -1, in which case each record counts as answered.
    if (reponses != QList<int>{-1}) f.réponse = [reponses](int p) { return reponses.contains(p); };
    // The merge writes into cible, so a copy is needed to check the reported change flag against
    // what really changed.
    const QByteArray initiale = cible;
    const IssueFusionMémento issue = FusionnerMémento(cible, avant, apres, f);
    QCOMPARE(cible, attendu);
    QCOMPARE(issue.changé, cible != initiale);
    QCOMPARE(issue.nonReportées, nonReportees);
    QCOMPARE(vus.size(), reponse ? 1 : 0);
    // Rows without a question have an empty montre, so indexing it or vus further down would go
    // out of range.
    if (!reponse) return;
    QCOMPARE(vus[0].titre, QStringLiteral("Message"));
    // The low three bits hold the set of buttons; the mask leaves out other flags such as the
    // icon.
    QCOMPARE(vus[0].boutons & 7, int(vbYesNo));
    // Version 1 is this program's, version 2 the other's: both shown whole.
    const QString &t = vus[0].texte;
    QVERIFY2(t.startsWith(QStringLiteral("L'événement « ")), qPrintable(t));
    const qsizetype un = t.indexOf(QStringLiteral("1. Dans ICI :\r\n")),
                    deux = t.indexOf(QStringLiteral("2. Dans LA-BAS :\r\n"));
    QVERIFY2(un > 0 && deux > un, qPrintable(t));
    QCOMPARE(t.mid(un, deux - un).section(QStringLiteral("\r\n"), 1, 1), montre[0]);
    QCOMPARE(t.mid(deux).section(QStringLiteral("\r\n"), 1, 1), montre[1]);
  }

  void purgeFicheCourte() {
    QFETCH(QByteArray, dernière);
    QFETCH(bool, gardée);
    const QByteArray première = fiche("2026/03/30", "2026-03-30", Space(10), " 0", '1', '3', "hier");
    // A whole, recent record goes in front, so the result shows that only the short last one is
    // judged and that it is kept at its original length, without padding.
    const QByteArray g = PurgerTexteMémento(première + dernière, "2026-02-28");
    QCOMPARE(g, gardée ? première + dernière : première);
  }
};

// These tests work on byte strings and files only, so the main without a GUI is enough.
QTEST_GUILESS_MAIN(TestMemento)
#include "tst_memento.moc"
