/*
 * Exercises the reading, writing, repair and fallback of the program's settings files against
 * exact bytes: defaut with its copy defaut1, defaut2 for display choices and defaut3 for the photo
 * album. The settings under test are global objects reached through paramètres() and état(), so
 * the fixture resets them and makes a fresh directory before a test runs, and the tests then
 * change only what they check. Most round trips write a file, blank the globals, read the file
 * back and write it again to compare bytes. Write failures are injected through chemins_essai, and
 * message boxes are answered and counted through Boites.
 */
#include <QDir>
#include <QtTest>

#include "core/etat.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "support/support.h"

namespace {

// A bare \r separates values on one line and \r\n ends the line. Numbers carry a leading blank or
// minus sign and a trailing blank, as in " 21 " or "-1 ", while text such as 6 or Mars 2008 has no
// padding. The first line holds the two folders, the second the decimal and thousands choices.
const QByteArray défautType =
    "/home/u/Foyalis/\rA:\\\r\n"
    "-1 \r 0 \r\n"
    "Mars 2008\r 0 \r6\r 21 \r 0 \r 9 \r\n"
    " 1 \r-1 \r 0 \r\n";

// Must stay in step with défautType: writing these values has to give exactly those bytes. The
// whole object is reset first, so a field not assigned here keeps its default and cannot leak in
// from an earlier test.
void valeursType() {
  Paramètres &p = paramètres();
  p = Paramètres();
  p.DossierDonnées = "/home/u/Foyalis/";
  p.DossierCopie = "A:\\";
  p.VirguleDécimale = -1;
  p.ChoixMilliers = 0;
  p.VersionInstallée = "Mars 2008";
  p.MémentoAuDémarrage = "6";
  p.JoursAvisÉchéance = 21;
  p.OuvrirBilanDépart = 0;
  p.DuréeMémento = 9;
  p.OptionTaille = 1;
  p.MotPasseSortieAlbum = -1;
}

// Every defaut2 value set to something that tells it from its neighbours.
void affichageType() {
  Paramètres &p = paramètres();
  int v = 1;
  // The test and the increment come before the value is used, so the fields receive 2, -3, 4, -5
  // and so on down to -29. Alternating signs also cover both number layouts, " 2 " and "-3 ". The
  // order of this list fixes the values expected further down: ActifParType is ninth and gets 10.
  for (int *c : {&p.AideCachéeAchat,
                 &p.DernierMarché,
                 &p.BilanAbrégé,
                 &p.DernierBilan,
                 &p.AffichageÉvénement,
                 &p.AideCachéeVente,
                 &p.GrouperParType,
                 &p.OrdreHistorique,
                 &p.ActifParType,
                 &p.ActifEnBarres,
                 &p.RevenusParType,
                 &p.RevenusEnBarres,
                 &p.InventaireParCatégorie,
                 &p.AideCachéeBudget,
                 &p.DernierModeBudget,
                 &p.DernierBilanBudget,
                 &p.PortModem,
                 &p.DernierContact,
                 &p.ModeNumérotation,
                 &p.CatégorieBottin,
                 &p.AideCachéeBottin,
                 &p.EnveloppePouces,
                 &p.EnveloppePaysage,
                 &p.AideCachéeEmprunts,
                 &p.DernierPays,
                 &p.DernièreFréquence,
                 &p.AideCachéeSouvenirs,
                 &p.CatégorieSouvenirs})
    *c = (v++ % 2) ? v : -v;
  // Collections are numbered from 1 to 10, and index 0 is left alone. The category rows become 3,
  // 6 and so on up to 30.
  for (int k = 1; k <= 10; ++k) {
    p.AideCachéeCollections[k] = -1;
    p.CatégoriesCollections[k] = k * 3;
  }
  p.DernierJour = 733000;
  // The file name is kept in état() rather than in Paramètres, yet it is saved in defaut2, so
  // resetting the settings does not clear it. The \xe9 is a single non-ASCII byte that must
  // survive unchanged, without conversion to UTF-8.
  état().NomFichier = "Famille Dupr\xe9";
  // The lengths matter: the asset mask has eleven characters and the revenue mask ten, and a mask
  // of another length is replaced on reading.
  p.ColonnesActif = "10101010101";
  p.ColonnesRevenus = "0101010101";
  p.ColonnesBudget = "11001100110011";
  p.ChoixCopie = "1111000011110000";
  // This text, the phone number and the envelope sizes contain commas on purpose. They come back
  // whole only if the reader takes the full line instead of splitting it at commas.
  p.DateCopie = "5 mars 2008, 14 h";
  p.DernierNuméro = "01 23, 45 67";
  p.HauteurEnveloppe = "4,125";
  p.LargeurEnveloppe = "9,5";
  p.ChoixImpressionBottin = "110110110";
}

}  // namespace

// Qt Test runs the private slots in turn, with init and cleanup around each test and around each
// row of a data-driven one. A slot ending in _data supplies the rows for the slot of the same
// name.
class TestParametres : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;

 private slots:
  // The order counts: the directory must exist before the software folder and the cache are
  // pointed at it, and valeursType comes last so that tests start from the values behind
  // défautType. Redirecting XDG_CACHE_HOME keeps the temporary folder derived by the album reader
  // inside the test directory. A limit of -1 means no injected write failure.
  void init() {
    réinitialiserPourTests();
    d = new DossierTest;
    fixerDossierLogiciel(d->chemin());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d->chemin("cache")));
    chemins_essai::échecAprèsOctets = -1;
    état() = ÉtatProgramme();
    valeursType();
  }
  // Runs even when a check has made the test return early, so a write limit set by a failing test
  // does not carry over to the next one.
  void cleanup() {
    chemins_essai::échecAprèsOctets = -1;
    delete d;
  }

  // One call writes both the main file and its copy, with identical bytes.
  void ecritureExacte() {
    QVERIFY(EcrireParamètres());
    QCOMPARE(d->lire("defaut"), défautType);
    QCOMPARE(d->lire("defaut1"), défautType);
  }

  // The settings are blanked before reading, so the values compared can only come from the file.
  // The final write also covers what is not compared field by field, since a lost value would
  // change the bytes.
  void relecture() {
    QVERIFY(d->écrire("defaut", défautType));
    paramètres() = Paramètres();
    QVERIFY(LireParamètres(d->chemin("defaut")));
    const Paramètres &p = paramètres();
    QCOMPARE(p.DossierDonnées, QByteArray("/home/u/Foyalis/"));
    QCOMPARE(p.DossierCopie, QByteArray("A:\\"));
    QCOMPARE(p.VirguleDécimale, -1);
    QCOMPARE(p.ChoixMilliers, 0);
    QCOMPARE(p.VersionInstallée, QByteArray("Mars 2008"));
    QCOMPARE(p.MémentoAuDémarrage, QByteArray("6"));
    QCOMPARE(p.JoursAvisÉchéance, 21);
    QCOMPARE(p.DuréeMémento, 9);
    QCOMPARE(p.OptionTaille, 1);
    QCOMPARE(p.MotPasseSortieAlbum, -1);
    QVERIFY(EcrireParamètres());
    QCOMPARE(d->lire("defaut"), défautType);
  }

  // Reading succeeds once the first three lines are there; the fourth is optional. Without it the
  // result is true, the duration is 9 from line three and the size option keeps its preset 2. With
  // two lines or none the result is false and the duration keeps its preset 5.
  void lecturesPartielles_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<bool>("lu");
    QTest::addColumn<int>("optionTaille");
    QTest::addColumn<int>("duréeMémento");
    const int pos4 = défautType.indexOf(" 1 \r-1");
    const int pos3 = défautType.indexOf("Mars");
    QTest::newRow("trois lignes") << défautType.left(pos4) << true << 2 << 9;
    // Dropping two more bytes removes the final \r\n, so the last value of line three ends at the
    // end of the file and must still be read as 9.
    QTest::newRow("trois lignes sans fin") << défautType.left(pos4 - 2) << true << 2 << 9;
    QTest::newRow("deux lignes") << défautType.left(pos3) << false << 2 << 5;
    QTest::newRow("vide") << QByteArray() << false << 2 << 5;
    // Lines ended by \n alone are accepted as well; the duration is 10 here so that it cannot be
    // confused with the 9 of the other rows.
    QTest::newRow("fins de ligne seules")
        << QByteArray("/d/\rA:\\\n-1 \r 0 \nV\r 0 \r6\r 21 \r 0 \r 10 \n") << true << 2 << 10;
  }
  void lecturesPartielles() {
    QFETCH(QByteArray, contenu);
    QFETCH(bool, lu);
    QFETCH(int, optionTaille);
    QFETCH(int, duréeMémento);
    QVERIFY(d->écrire("defaut", contenu));
    // init has already set these fields to 1 and 9, the very values in the file. Presetting 2 and
    // 5 makes a value that was read distinguishable from one left untouched.
    paramètres().OptionTaille = 2;
    paramètres().DuréeMémento = 5;
    QCOMPARE(LireParamètres(d->chemin("defaut")), lu);
    QCOMPARE(paramètres().OptionTaille, optionTaille);
    QCOMPARE(paramètres().DuréeMémento, duréeMémento);
  }

  // The folder is written as it stands, but a comma ends a value on reading, so "/home/u/A,B/"
  // comes back as "/home/u/A". The remainder "B/" shifts the values after it, which is why the
  // check accepts either result from the read and pins down only the folder.
  void virguleDansLeDossier() {
    paramètres().DossierDonnées = "/home/u/A,B/";
    QVERIFY(EcrireParamètres());
    QVERIFY(!LireParamètres(d->chemin("defaut")) || paramètres().DossierDonnées == "/home/u/A");
    QCOMPARE(paramètres().DossierDonnées, QByteArray("/home/u/A"));
  }

  // With no file the read fails. A file named DEFAUT is then found under the requested name
  // defaut, which matters on file systems that distinguish case.
  void absentEtCasse() {
    QVERIFY(!LireParamètres(d->chemin("defaut")));
    QVERIFY(d->écrire("DEFAUT", défautType));
    QVERIFY(LireParamètres(d->chemin("defaut")));
  }

  // With only defaut1 present, loading takes its values, reports Copie and recreates defaut from
  // them. The second load therefore finds the main file and reports Lu.
  void repliSurLaCopie() {
    QVERIFY(d->écrire("defaut1", défautType));
    paramètres() = Paramètres();
    QCOMPARE(ChargerParamètres(), ChargementParamètres::Copie);
    QCOMPARE(paramètres().VersionInstallée, QByteArray("Mars 2008"));
    QCOMPARE(d->lire("defaut"), défautType);
    QCOMPARE(d->lire("defaut1"), défautType);
    QCOMPARE(ChargerParamètres(), ChargementParamètres::Lu);
  }

  // With neither file present, loading reports Aucun and writes the current defaults to both
  // files.
  void premierDemarrage() {
    paramètres() = Paramètres();
    QCOMPARE(ChargerParamètres(), ChargementParamètres::Aucun);
    QVERIFY(paramètres().DossierDonnées.isEmpty());
    QVERIFY(QFile::exists(d->chemin("defaut")));
    QCOMPARE(d->lire("defaut1"), d->lire("defaut"));
    // An empty data folder is written and read back as such: the next start is a first run again.
    paramètres().DossierDonnées = "x";
    QVERIFY(LireParamètres(d->chemin("defaut")));
    QVERIFY(paramètres().DossierDonnées.isEmpty());
  }

  void echecEcritureGardeLesFichiers() {
    QVERIFY(d->écrire("defaut", "ancien"));
    QVERIFY(d->écrire("defaut1", "ancien1"));
    // The write breaks off after ten bytes, less than the full content. Both old files must keep
    // their text, so a partial write may not replace an existing file. The copy is attempted
    // first, hence defaut1 in the message.
    chemins_essai::échecAprèsOctets = 10;
    Boites::répondre(vbOK);
    QVERIFY(!EcrireParamètres());
    QCOMPARE(d->lire("defaut1"), QByteArray("ancien1"));
    QCOMPARE(d->lire("defaut"), QByteArray("ancien"));  // nothing more after the first failure
    // The user is told, once, which file could not be written.
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QDir::toNativeSeparators(d->chemin("defaut1"))));
    // A second failure still returns false but opens no further box: the count stays at 1.
    QVERIFY(!EcrireParamètres());
    QCOMPARE(Boites::vues().size(), 1);
  }

  // defaut2 of the data folder: a failed write is told too, the values stay.
  void echecEcritureAffichageDite() {
    paramètres().DossierDonnées = QFile::encodeName(d->chemin() + "/");
    paramètres().TaillePolice = 12;
    // Zero makes the write fail at the first byte, unlike -1, which turns the failure off. No
    // empty defaut2 may be left behind.
    chemins_essai::échecAprèsOctets = 0;
    Boites::répondre(vbOK);
    QVERIFY(!EcrireParamètresAffichage());
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("defaut2")));
    QCOMPARE(paramètres().TaillePolice, 12);
    QVERIFY(!QFile::exists(d->chemin("defaut2")));
  }

  // The rows bracket the accepted values. Durations 8 and 11 stay while 7, 12 and 0 become 9. For
  // the reminder text, 7 and 65 stay, while an empty text, 5, 8 and 70 become 6. The two fields
  // are repaired independently: "65 reste" keeps its text although its duration changes.
  void reparations_data() {
    QTest::addColumn<QByteArray>("mémento");
    QTest::addColumn<int>("durée");
    QTest::addColumn<QByteArray>("mémentoRéparé");
    QTest::addColumn<int>("duréeRéparée");
    QTest::newRow("vide") << QByteArray() << 8 << QByteArray("6") << 8;
    QTest::newRow("8") << QByteArray("8") << 11 << QByteArray("6") << 11;
    QTest::newRow("5") << QByteArray("5") << 7 << QByteArray("6") << 9;
    QTest::newRow("65 reste") << QByteArray("65") << 12 << QByteArray("65") << 9;
    QTest::newRow("7 reste") << QByteArray("7") << 10 << QByteArray("7") << 10;
    QTest::newRow("70") << QByteArray("70") << 0 << QByteArray("6") << 9;
  }
  void reparations() {
    QFETCH(QByteArray, mémento);
    QFETCH(int, durée);
    QFETCH(QByteArray, mémentoRéparé);
    QFETCH(int, duréeRéparée);
    Paramètres &p = paramètres();
    p.MémentoAuDémarrage = mémento;
    p.DuréeMémento = durée;
    // Zero is not kept for this field and becomes 2, whatever the other two columns hold.
    p.AffichageÉvénement = 0;
    RéparerParamètres();
    QCOMPARE(p.MémentoAuDémarrage, mémentoRéparé);
    QCOMPARE(p.DuréeMémento, duréeRéparée);
    QCOMPARE(p.AffichageÉvénement, 2);
  }

  // Any non-zero decimal choice gives a comma, as both -1 and 5 show, and zero gives a point.
  // Thousands choices 0, 1 and 2 give a blank, a comma and a point; sizes 0, 1 and 2 give 1.0,
  // 0.825 and 0.7. Out of range, 7 and 9 fall back to the results for 0.
  void derivees_data() {
    QTest::addColumn<int>("virgule");
    QTest::addColumn<int>("milliers");
    QTest::addColumn<int>("taille");
    QTest::addColumn<char>("sd");
    QTest::addColumn<char>("sm");
    QTest::addColumn<double>("facteur");
    QTest::newRow("français") << -1 << 0 << 0 << ',' << ' ' << 1.0;
    QTest::newRow("point et virgule") << 0 << 1 << 1 << '.' << ',' << 0.825;
    QTest::newRow("virgule et point") << 5 << 2 << 2 << ',' << '.' << 0.7;
    QTest::newRow("hors plage") << 0 << 7 << 9 << '.' << ' ' << 1.0;
  }
  void derivees() {
    QFETCH(int, virgule);
    QFETCH(int, milliers);
    QFETCH(int, taille);
    Paramètres &p = paramètres();
    p.VirguleDécimale = virgule;
    p.ChoixMilliers = milliers;
    p.OptionTaille = taille;
    // The separators and the size factor are not set by the caller: this call derives them from
    // the three choices, so it has to run after a choice changes. QTEST fetches the expected
    // column itself.
    RéparerParamètres();
    QTEST(p.SéparateurDécimal, "sd");
    QTEST(p.SéparateurMilliers, "sm");
    QTEST(p.FacteurTaille, "facteur");
  }

  void affichageAllerRetour() {
    paramètres().DossierDonnées = QFile::encodeName(d->chemin() + "/");
    affichageType();
    // A copy, not a reference, because the global object is blanked before the comparison.
    const Paramètres avant = paramètres();
    QVERIFY(EcrireParamètresAffichage());
    const QByteArray octets = d->lire("defaut2");
    QVERIFY(octets.startsWith(" 2 \r\n-3 \r\n 4 \r\n"));
    QVERIFY(
        octets.contains("\r\nFamille Dupr\xe9\r\n10101010101\r\n0101010101\r\n11001100110011\r\n"
                        "1111000011110000\r\n 733000 \r\n"));
    // The zero just before the backup date is a placeholder line that the reader skips; it is the
    // 26th value in the hand-made file below.
    QVERIFY(octets.contains("\r\n 0 \r\n5 mars 2008, 14 h\r\n"));
    QVERIFY(
        octets.endsWith("\r\n-1   3 \r\n-1   6 \r\n-1   9 \r\n-1   12 \r\n-1   15 \r\n-1   18 \r\n-1   21 \r\n"
                        "-1   24 \r\n-1   27 \r\n-1   30 \r\n"));
    // Values 1 to 41 take one line each and the ten collections one line each with two values, so
    // 41 + 10 = 51 line ends, the last line included.
    QCOMPARE(octets.count("\r\n"), 51);

    paramètres() = Paramètres();
    // The data folder has to be put back before reading, since it tells the reader where defaut2
    // is.
    paramètres().DossierDonnées = avant.DossierDonnées;
    état().NomFichier.clear();
    QVERIFY(LireParamètresAffichage());
    const Paramètres &p = paramètres();
    QCOMPARE(état().NomFichier, QByteArray("Famille Dupr\xe9"));
    QCOMPARE(p.DateCopie, avant.DateCopie);
    QCOMPARE(p.DernierNuméro, avant.DernierNuméro);
    QCOMPARE(p.HauteurEnveloppe, avant.HauteurEnveloppe);
    QCOMPARE(p.ColonnesActif, avant.ColonnesActif);
    QCOMPARE(p.ColonnesRevenus, avant.ColonnesRevenus);
    QCOMPARE(p.ColonnesBudget, avant.ColonnesBudget);
    QCOMPARE(p.ChoixImpressionBottin, avant.ChoixImpressionBottin);
    QCOMPARE(p.DernierJour, avant.DernierJour);
    QCOMPARE(p.CatégorieSouvenirs, avant.CatégorieSouvenirs);
    QCOMPARE(p.DernièreFréquence, avant.DernièreFréquence);
    QCOMPARE(p.AideCachéeCollections, avant.AideCachéeCollections);
    QCOMPARE(p.CatégoriesCollections, avant.CatégoriesCollections);
    // Writing again from the reloaded values must give the same bytes, which also covers the
    // fields not compared above.
    QVERIFY(EcrireParamètresAffichage());
    QCOMPARE(d->lire("defaut2"), octets);
  }

  // defaut2 laid out by hand: values 1 to 41 a line each, then ten lines of
  // two values apart by blanks. Every value is told from its neighbours.
  void affichageDUnFichierFait() {
    Paramètres &p = paramètres();
    p.DossierDonnées = QFile::encodeName(d->chemin() + "/");
    QByteArray f;
    // Value v is stored as 100 + v, so a field read from the wrong line shows which line it came
    // from: 105 belongs to the fifth.
    for (int v = 1; v <= 16; ++v) f += " " + QByteArray::number(100 + v) + " \r\n";  // 1-16
    f += " 0 \r\n";                    // 17, ignored
    f += " 9 \r\n";                    // 18 modem port
    f += "Famille Dupr\xe9\r\n";        // 19 last data file, by line
    f += "10101010100\r\n";             // 20 asset columns, by line
    f += "0101010101\r\n";              // 21 revenue columns
    f += "11001100110010\r\n";          // 22 budget columns
    f += "1111000011110000\r\n";        // 23 backup choices, by line
    f += " 733000 \r\n";                // 24 last day
    f += " 1500 \r\n";                  // 25 last contact
    f += " 0 \r\n";                     // 26, ignored
    f += "5 mars 2008, 14 h\r\n";       // 27 last backup, by line
    f += " 1 \r\n";                     // 28 dialing
    f += " 4 \r\n";                     // 29 contacts' category row
    f += "-1 \r\n";                     // 30 contacts' help
    f += "01 23, 45 67\r\n";            // 31 last number, by line
    f += "-1 \r\n";                     // 32 inches
    f += " 0 \r\n";                     // 33 portrait
    f += " 5 \r\n";                     // 34 loans' help
    f += "4,125\r\n";                   // 35 envelope height, by line
    f += "9,5\r\n";                     // 36 envelope width, by line
    f += "101010101\r\n";               // 37 contacts list parts
    f += " 3 \r\n";                     // 38 country
    f += " 12 \r\n";                    // 39 frequency
    f += " 6 \r\n";                     // 40 souvenirs' help
    f += " 7 \r\n";                     // 41 souvenirs' category row
    // Collection 1 gives " 21   41 " and collection 10 gives " 30   50 ". Help values and category
    // rows use separate number ranges, so swapping the two would be noticed.
    for (int k = 1; k <= 10; ++k)       // 42-61: collection k's help and category row
      f += " " + QByteArray::number(20 + k) + "   " + QByteArray::number(40 + k) + " \r\n";
    QVERIFY(d->écrire("defaut2", f));
    état().NomFichier.clear();
    QVERIFY(LireParamètresAffichage());
    // The list follows the order of the lines in the file; it is indexed from 0 and the lines are
    // counted from 1, hence v - 1.
    const QList<int> premiers = {p.AideCachéeAchat, p.DernierMarché, p.BilanAbrégé, p.DernierBilan,
                                 p.AffichageÉvénement, p.AideCachéeVente, p.GrouperParType, p.OrdreHistorique,
                                 p.ActifParType, p.ActifEnBarres, p.RevenusParType, p.RevenusEnBarres,
                                 p.InventaireParCatégorie, p.AideCachéeBudget, p.DernierModeBudget, p.DernierBilanBudget};
    for (int v = 1; v <= 16; ++v) QCOMPARE(premiers[v - 1], 100 + v);
    QCOMPARE(p.PortModem, 9);
    QCOMPARE(état().NomFichier, QByteArray("Famille Dupr\xe9"));
    QCOMPARE(p.ColonnesActif, QByteArray("10101010100"));
    QCOMPARE(p.ColonnesRevenus, QByteArray("0101010101"));
    QCOMPARE(p.ColonnesBudget, QByteArray("11001100110010"));
    QCOMPARE(p.ChoixCopie, QByteArray("1111000011110000"));
    QCOMPARE(p.DernierJour, 733000);
    QCOMPARE(p.DernierContact, 1500);
    QCOMPARE(p.DateCopie, QByteArray("5 mars 2008, 14 h"));
    QCOMPARE(p.ModeNumérotation, 1);
    QCOMPARE(p.CatégorieBottin, 4);
    QCOMPARE(p.AideCachéeBottin, -1);
    QCOMPARE(p.DernierNuméro, QByteArray("01 23, 45 67"));
    QCOMPARE(p.EnveloppePouces, -1);
    QCOMPARE(p.EnveloppePaysage, 0);
    QCOMPARE(p.AideCachéeEmprunts, 5);
    QCOMPARE(p.HauteurEnveloppe, QByteArray("4,125"));
    QCOMPARE(p.LargeurEnveloppe, QByteArray("9,5"));
    QCOMPARE(p.ChoixImpressionBottin, QByteArray("101010101"));
    QCOMPARE(p.DernierPays, 3);
    QCOMPARE(p.DernièreFréquence, 12);
    QCOMPARE(p.AideCachéeSouvenirs, 6);
    QCOMPARE(p.CatégorieSouvenirs, 7);
    for (int k = 1; k <= 10; ++k) {
      QCOMPARE(p.AideCachéeCollections[k], 20 + k);
      QCOMPARE(p.CatégoriesCollections[k], 40 + k);
    }
  }

  void affichageDefautsEtReparations() {
    Paramètres &p = paramètres();
    p.DossierDonnées = QFile::encodeName(d->chemin() + "/");
    affichageType();
    QVERIFY(EcrireParamètresAffichage());
    QByteArray octets = d->lire("defaut2");
    // Cut after value 20, with a ten-column asset mask.
    octets.replace("10101010101", "1010101010");
    // The shortened mask is ten characters long, so adding 12 keeps it together with its \r\n and
    // drops what follows.
    octets.truncate(octets.indexOf("1010101010") + 12);
    QVERIFY(d->écrire("defaut2", octets));
    // Presets that differ from the file and from the defaults, to tell three outcomes apart: read
    // from the file, replaced by a default, or left alone.
    p.ActifParType = 5;
    p.ColonnesRevenus = "1";
    p.DernierJour = 42;
    QVERIFY(!LireParamètresAffichage());
    QCOMPARE(p.ActifParType, 10);  // read before the cut
    // A ten-character mask has the wrong length for the asset columns and is replaced by eleven
    // ones, which turns them all on.
    QCOMPARE(p.ColonnesActif, QByteArray(11, '1'));
    QCOMPARE(p.ColonnesRevenus, QByteArray(10, '1'));  // default
    QCOMPARE(p.DernierJour, 42);                       // not read: keeps its value

    // With a data folder but no file, the display choices return to their defaults, so the 4
    // becomes 0, and the read still reports failure.
    QFile::remove(d->chemin("defaut2"));
    p.ActifEnBarres = 4;
    QVERIFY(!LireParamètresAffichage());
    QCOMPARE(p.ActifEnBarres, 0);

    p.DossierDonnées.clear();
    p.ActifEnBarres = 4;
    QVERIFY(!LireParamètresAffichage());
    QCOMPARE(p.ActifEnBarres, 4);  // no data folder: nothing is touched
  }

  void album() {
    Paramètres &p = paramètres();
    p.DispositionPhoto = 1;
    p.OrdreAléatoire = 0;
    p.DossierPhotos = "/home/u/Images/";
    p.DernierAlbum = "Vacances";
    p.DossierAlbums = QFile::encodeName(d->chemin("albums"));
    p.VitesseLecture = "4";
    p.DélaiMinimum = "8";
    p.TaillePolice = 2;
    p.DéfilementParClic = 0;
    p.PhotoParClic = 1;
    p.SectionCourante = 3;
    p.OrdrePhotos = -1;
    p.InfosAffichées = "101";
    // The counter is a double, as the comparison below shows, and must be written with its nine
    // digits in full, without an exponent.
    p.CompteurPhotos = 123456789;
    QVERIFY(EcrireParamètresAlbum());
    const QByteArray attendu = " 1 \r 0 \r\n/home/u/Images/\rVacances\r\n" + p.DossierAlbums +
                               "\r4\r8\r 2 \r 0 \r 1 \r\n 3 \r-1 \r-1 \r\n101\r 0 \r 0 \r 0 \r\n"
                               " 123456789 \r 0 \r 0 \r 0 \r\n 0 \r\n";
    QCOMPARE(d->lire("defaut3"), attendu);

    const Paramètres avant = p;
    p = Paramètres();
    QVERIFY(LireParamètresAlbum());
    QCOMPARE(p.DispositionPhoto, 1);
    QCOMPARE(p.DossierPhotos, avant.DossierPhotos);
    QCOMPARE(p.DernierAlbum, avant.DernierAlbum);
    QCOMPARE(p.VitesseLecture, QByteArray("4"));
    QCOMPARE(p.DélaiMinimum, QByteArray("8"));
    QCOMPARE(p.TaillePolice, 2);
    QCOMPARE(p.PhotoParClic, 1);
    QCOMPARE(p.SectionCourante, 3);
    QCOMPARE(p.OrdrePhotos, -1);
    QCOMPARE(p.InfosAffichées, QByteArray("101"));
    QCOMPARE(p.CompteurPhotos, 123456789.0);
    // Both folders are derived during the read and do not appear in the file. The burning folder
    // is the albums folder plus ~DISQUE~, with a slash added here because the albums folder has
    // none at its end. The temporary folder lies under the cache folder set in init, and the read
    // also creates it on disk.
    QCOMPARE(p.DossierGravure, d->chemin("albums") + "/~DISQUE~/");
    QCOMPARE(p.DossierTemp, d->chemin("cache") + "/foyalis/Temp/");
    QVERIFY(QFileInfo(p.DossierTemp).isDir());
    QVERIFY(EcrireParamètresAlbum());
    QCOMPARE(d->lire("defaut3"), attendu);
  }

  // A failed read still has to leave a usable temporary folder. The burning folder stays empty
  // because there is no albums folder to derive it from.
  void albumAbsent() {
    Paramètres &p = paramètres();
    p.DossierAlbums.clear();
    QVERIFY(!LireParamètresAlbum());
    QVERIFY(!p.DossierTemp.isEmpty());
    QVERIFY(!p.DossierTemp.startsWith("/tmp/foyalis"));
    QVERIFY(p.DossierGravure.isEmpty());
    // Cut on line 5: what was read stays.
    QVERIFY(d->écrire("defaut3", " 1 \r 1 \r\nP\rA\r\n/al/\r4\r8\r 2 \r 0 \r 1 \r\n 3 \r"));
    QVERIFY(!LireParamètresAlbum());
    QCOMPARE(p.SectionCourante, 3);
    QCOMPARE(p.DossierGravure, QString("/al/~DISQUE~/"));
  }
};

// Runs the tests under QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestParametres)
#include "tst_parametres.moc"
