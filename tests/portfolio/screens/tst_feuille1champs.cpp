/*
 * Types into the purchase screen field by field and checks what reaches the investment record, the
 * interest lines and the data file. Before each test, init makes a fresh folder, fixes today at 15
 * December 2026 and writes "Maison" with ten investments; several tests replace it with their own.
 * ouvrir fills the global hand-over, charger passes it to the screen being loaded, and taper then
 * edits fields of the record that courant returns. Portfolio, program state and queued box answers
 * are shared, so an answer must be queued before the gesture that asks, and memory emptied before
 * a test reads the disk again.
 */
#include <QtTest>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fin.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/dispositionachat.h"
#include "portfolio/evaluation.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"
#include "portfolio/screens/feuille1.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"
#include "portfolio/fichierportefeuille.h"

// The hand-over the next load of the screen gets, as its opener gives it.
Ouverture remise;

namespace {


const char Compte1 = char(161);

// A new record holding little more than its key. Tests fill the other fields with MidSet at fixed
// positions counted from 1.
QByteArray fiche(int type, const QByteArray &titre) { return NouvelleFiche(FaireClé(Compte1, CodeType(type), titre)); }

// Clicks the field, replaces its text by typing and presses Enter.
void taper(Feuille1 *f, int champ, const QByteArray &texte) {
  // An empty text simply clears the field before Enter, which some tests use to make a record
  // incomplete. A failed QVERIFY here leaves only this helper: the test is marked as failed but
  // its next lines still run.
  QLineEdit *t = f->Texte1(champ);
  cliquer(t);
  QVERIFY(t->hasFocus());
  QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(t, Qt::Key_Delete);
  QTest::keyClicks(t, QString::fromLatin1(texte));
  QTest::keyClick(t, Qt::Key_Return);
}

// The interest records ("i") of the revenue lines with that settlement date.
int intérêtsRéglésLe(const QByteArray &date8) {
  int n = 0;
  // Records start at position 5 of a block, after four leading bytes, and one is read only if it
  // fits whole. at() counts from 0 and Mid from 1: for the first record, at(97) is the 98th byte
  // and the date starts at the 170th.
  for (const QByteArray &l : BlocsRevenus())
    for (int q = 5; q + LongueurFicheRevenu - 1 <= l.size(); q += LongueurFicheRevenu)
      if (l.at(q + 92) == 'i' && Mid(l, q + 165, 8) == date8) ++n;
  return n;
}

}  // namespace

class TestFeuille1Champs : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  void écrireFichier(const QByteArray &nom, const QList<QByteArray> &fiches) {
    auto &é = état();
    QDir d(dossier->chemin());
    // Files left under that name are removed first, because tests write "Maison" again after init
    // has already done so.
    for (const QString &n : d.entryList({QString::fromLatin1(nom) + ".*"}, QDir::Files)) d.remove(n);
    é.NomFichier = nom;
    CréerFichier();
    Portefeuille &p = portefeuille();
    p.ListeComptes = Chr(161) + LSet("Banque", 30);
    for (int i = 0; i < fiches.size(); ++i) p.Placements[i] = fiches[i];
    é.NbTitres = static_cast<int>(fiches.size());
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    ViderPortefeuille(p);
    // The file name stays set here, so callers clear it themselves before opening the screen.
    é.NbTitres = 0;
  }

  Feuille1 *charger() {
    // The exchange empties remise as it hands it over, so one hand-over serves one load. Calling
    // charger alone afterwards opens the screen with no investment given.
    Feuille1 *f = qobject_cast<Feuille1 *>(rechargerÉcran(QStringLiteral("Feuille1"), std::exchange(remise, {})));
    if (!f) return nullptr;
    f->activateWindow();
    // The tests check the keyboard focus, which a widget has only in an active window. Past the
    // time limit the caller gets null and its QVERIFY fails.
    if (!QTest::qWaitForWindowActive(f, attente::Borne)) return nullptr;
    QCoreApplication::processEvents();
    return f;
  }

  // The purchase screen open on an investment handed over.
  Feuille1 *ouvrir(int type, const QByteArray &titre) {
    auto &é = état();
    é.NomFichier = "Maison";
    remise.compte = Chr(161);
    remise.type = QByteArray(1, CodeType(type));
    // Padded to 30 characters. An empty title thus becomes 30 blanks, and the screen opens with
    // the focus on the title box.
    remise.titre = LSet(titre, 30);
    return charger();
  }

  // A reference into the portfolio, looked up again at each call because the open investment can
  // change. It needs PlacementCourant to be 0 or more; -1 means none is open.
  QByteArray &courant() { return portefeuille().Placements[portefeuille().PlacementCourant]; }

  void capturer(QWidget *w, const QString &nom) {
    // Pictures are saved only when this variable names a folder; a normal run skips them.
    const QString dossierCaptures = qEnvironmentVariable("FOYALIS_CAPTURES");
    if (dossierCaptures.isEmpty()) return;
    QCoreApplication::processEvents();
    w->grab().save(dossierCaptures + "/feuille1_champs_" + nom + ".png");
  }

 private slots:
  void initTestCase() {
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAchat();
  }

  void init() {
    réinitialiserPourTests();
    Formes::définirFacteurÉcran(1.0);
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    paramètres().AideCachéeAchat = -1;
    fixerAujourdhui(QDate(2026, 12, 15));
    état().DateConfirmée = true;
    QList<QByteArray> fiches;
    // One blank record for each type listed, titled by its number, such as "Titre 17", so a test
    // can open it by type alone.
    for (int t : {4, 5, 6, 10, 11, 14, 17, 21, 23, 24}) fiches << fiche(t, "Titre " + QByteArray::number(t));
    écrireFichier("Maison", fiches);
    état().NomFichier.clear();
  }

  void cleanup() {
    // The screen is unloaded while its folder still exists, as init replaces the folder only at
    // the next test.
    déchargerÉcran(QStringLiteral("Feuille1"));
    QCoreApplication::processEvents();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  // ---- Typing every family ----------------------------------------------------

  void saisieParFamille_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArrayList>("saisies");  // "field=text", typed in order
    QTest::addColumn<QByteArrayList>("stockés");  // "position:width=trimmed text"
    QTest::addColumn<bool>("lignes");
    // The stored text is not always the typed one: 5 in field 6 must give 12 at position 193, and
    // 5 in field 8 of the bond row gives 6 there.
    QTest::newRow("taux fixe") << 4
                               << QByteArrayList{"2=2020-03-05", "3=1000", "4=2030-03-05", "5=5", "6=5"}
                               << QByteArrayList{"161:8=20200305", "129:16=1000.00", "169:8=20300305",
                                                 "186:7=5.000", "193:2=12"}
                               << true;
    QTest::newRow("boursier") << 6
                              << QByteArrayList{"2=2020-03-05", "3=1000", "4=2026-03-05", "5=1500", "6=80",
                                                "7=2026-01-02", "8=1650"}
                              << QByteArrayList{"161:8=20200305", "145:8=20260305", "177:9=1500.0000",
                                                "186:7=80.000", "169:8=20260102", "104:9=1650.0000"}
                              << true;
    // The price at 177 is never typed: it comes from the cost and the face value, 1020 / 1000 x
    // 100 = 102.
    QTest::newRow("obligation") << 10
                                << QByteArrayList{"0=XS12", "2=2020-01-15", "3=1020", "5=2030-01-15", "6=1000",
                                                  "7=4", "8=5", "9=101"}
                                << QByteArrayList{"93:11=XS12", "177:9=102", "113:16=1000.00", "193:2=6",
                                                  "104:9=101.0000"}
                                << true;
    // Here the derived price is 950 / 1000 x 100 = 95. "7=" clears field 7, which must be stored
    // as 0.00 rather than blank.
    QTest::newRow("bon du trésor") << 17
                                   << QByteArrayList{"2=2026-01-15", "3=950", "5=2027-06-15", "6=1000", "7=",
                                                     "8=99"}
                                   << QByteArrayList{"177:9=95", "186:7=0.00", "104:9=99.0000"} << true;
    QTest::newRow("fonds protégé") << 21
                                   << QByteArrayList{"2=2020-03-05", "3=1000", "4=2030-03-05", "5=2026-12-01",
                                                     "6=1100"}
                                   << QByteArrayList{"145:8=20300305", "169:8=20261201", "113:16=1100.00"} << true;
    // No value is typed, so the 500 typed as cost must appear at 113 as well as at 129.
    QTest::newRow("titre divers, valeur du coût") << 23 << QByteArrayList{"2=2020-03-05", "3=500", "4=2026-12-01"}
                                                  << QByteArrayList{"113:16=500.00", "129:16=500.00"} << true;
    // Cash takes a negative amount and shows no valuation lines, hence the false at the end.
    QTest::newRow("encaisse") << 24 << QByteArrayList{"1=courant", "2=2026-12-01", "3=-50"}
                              << QByteArrayList{"33:60=courant", "169:8=20261201", "129:16=-50.00"} << false;
  }
  void saisieParFamille() {
    QFETCH(int, type);
    QFETCH(QByteArrayList, saisies);
    QFETCH(QByteArrayList, stockés);
    QFETCH(bool, lignes);
    Feuille1 *f = ouvrir(type, "Titre " + QByteArray::number(type));
    QVERIFY(f);
    // A bond has one more field in front, field 0, so its focus starts there; the other families
    // start at field 1.
    QVERIFY(f->Texte1(type == TypeObligation ? 0 : 1)->hasFocus());
    QVERIFY(f->Etiquette1(8)->isHidden());
    for (const QByteArray &s : saisies) {
      // "2=2020-03-05" gives field 2 and the text after the sign. Only the first equals sign
      // splits the entry.
      const int égal = s.indexOf('=');
      taper(f, s.left(égal).toInt(), s.mid(égal + 1));
    }
    QVERIFY(Boites::vues().isEmpty());
    for (const QByteArray &s : stockés) {
      // "161:8=20200305" has its colon at 3 and its equals sign at 5, which gives position 161 and
      // a width of 5 - 3 - 1 = 1 digit, read as 8.
      const int deux = s.indexOf(':'), égal = s.indexOf('=');
      const int position = s.left(deux).toInt(), largeur = s.mid(deux + 1, égal - deux - 1).toInt();
      QCOMPARE(Trim(Mid(courant(), position, largeur)), s.mid(égal + 1));
    }
    // The valuation label was hidden at opening, so seeing it now proves that the typed fields
    // were enough to value the investment.
    QCOMPARE(f->Etiquette1(8)->isVisible(), lignes);
    if (lignes) QVERIFY(!f->Etiquette1(8)->text().isEmpty());
    QVERIFY(magasinPortefeuille().PortefeuilleModifié);
    capturer(f, QString::number(type));
  }

  // Field 4 is filled from the two typed amounts: 950 for 1000 shows 95,0000. A price of 100,5 in
  // field 8 brings up one box and comes back as 100,0000.
  void prixDeriveAffiche() {
    Feuille1 *f = ouvrir(17, "Titre 17");
    QVERIFY(f);
    taper(f, 3, "950");
    taper(f, 6, "1000");
    QCOMPARE(f->Texte1(4)->text(), depuisUtf8("95,0000"));
    Boites::répondre(vbOK);
    taper(f, 8, "100,5");
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(f->Texte1(8)->text(), depuisUtf8("100,0000"));
  }

  // The second option hides field 6 and is stored as "1" at position 177; the first shows the
  // field again and puts the blank back. The focus moves to field 2 after the change.
  void frequenceCacheeALEcheance() {
    Feuille1 *f = ouvrir(4, "Titre 4");
    QVERIFY(f);
    QVERIFY(f->Texte1(6)->isVisible());
    cliquer(f->Option1(1));
    QVERIFY(f->Texte1(6)->isHidden());
    QCOMPARE(Mid(courant(), 177, 1), QByteArray("1"));
    QVERIFY(f->Texte1(2)->hasFocus());
    cliquer(f->Option1(0));
    QVERIFY(f->Texte1(6)->isVisible());
    QCOMPARE(Mid(courant(), 177, 1), QByteArray(" "));
  }

  void tauxAnnuelsGardes() {
    QByteArray v = fiche(5, "Variable");
    MidSet(v, 161, 8, "20200305");
    MidSet(v, 129, 16, "1000.00");
    MidSet(v, 169, 8, "20250305");
    MidSet(v, 186, 7, "3.5");
    MidSet(v, 193, 2, "12");
    // Lengthens the record with room for yearly rates. Cells 1 and 3 are then filled and cell 2 is
    // left blank, the gap this test is about.
    v += Space(185);
    ÉcrireCaseTaux(v, 1, 3.5);
    ÉcrireCaseTaux(v, 3, 4);
    écrireFichier("Maison", {v});
    état().NomFichier.clear();
    Feuille1 *f = ouvrir(5, "Variable");
    QVERIFY(f);
    // The gap takes the rate before it: one grid row a year.
    QCOMPARE(f->grille2->TextMatrix(1, 1), QByteArray("3,500"));
    QCOMPARE(f->grille2->TextMatrix(2, 1), QByteArray("3,500"));
    QCOMPARE(f->grille2->TextMatrix(3, 1), QByteArray("4,000"));
    QCOMPARE(portefeuille().TableValeurs[3][1], 4.0);
    QCOMPARE(f->grille2->Row(), 3);
    QVERIFY(f->Etiquette1(8)->isVisible());
    taper(f, 3, "1200");
    // Going back to the title box ends the work on the investment and saves it. Memory is then
    // emptied, so the values checked below come from the disk.
    cliquer(f->ListeModifiable1(2)->lineEdit());
    ViderPortefeuille(portefeuille());
    OuvrirFichier();
    const int i = TrouverPlacement(portefeuille(), FaireClé(Compte1, CodeType(5), "Variable"));
    QVERIFY(i >= 0);
    const QByteArray &lu = portefeuille().Placements[i];
    // The rate filled into the gap is saved too, not merely shown: cell 2 was blank in the record
    // written above and now holds 3.5.
    QCOMPARE(TauxCase(lu, 2), 3.5);
    QCOMPARE(TauxCase(lu, 3), 4.0);
    QCOMPARE(Trim(Champ(lu, Champs::Coût)), QByteArray("1200.00"));
  }

  // ---- Keys -------------------------------------------------------------------------

  void separateursTapes() {
    Feuille1 *f = ouvrir(4, "Titre 4");
    QVERIFY(f);
    QLineEdit *t = f->Texte1(3);
    cliquer(t);
    // A typed point becomes the decimal comma. Once there is one, further separators and letters
    // are ignored, so "12." then ".,a" stays "12,", and Enter completes "12,5" to "12,50".
    QTest::keyClicks(t, "12.");
    QCOMPARE(t->text(), depuisUtf8("12,"));
    QTest::keyClicks(t, ".,a");
    QCOMPARE(t->text(), depuisUtf8("12,"));
    QTest::keyClicks(t, "5");
    QTest::keyClick(t, Qt::Key_Return);
    QCOMPARE(t->text(), depuisUtf8("12,50"));
    QVERIFY(f->Texte1(4)->hasFocus());
    // A letter inside a date is dropped while the rest goes through. The Up key then returns to
    // the field before.
    QTest::keyClicks(f->Texte1(4), "2030x-01-01");
    QCOMPARE(f->Texte1(4)->text(), depuisUtf8("2030-01-01"));
    QTest::keyClick(f->Texte1(4), Qt::Key_Up);
    QVERIFY(f->Texte1(3)->hasFocus());
  }

  void dateRefuseeGardeLeChamp() {
    Feuille1 *f = ouvrir(4, "Titre 4");
    QVERIFY(f);
    Boites::répondre(vbOK);
    // 10 January 2027 is 26 days after the fixed date, one too many. 9 January, typed below, is
    // exactly 25 and is accepted, with its month and day padded to two digits.
    taper(f, 2, "2027-01-10");
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte,
             depuisUtf8("Le moment du règlement ne peut pas se situer plus de 25 jours après la date d'aujourd'hui."));
    QVERIFY(f->Texte1(2)->hasFocus());
    // A refused date leaves the record untouched and the focus in place, so the user can correct
    // it at once.
    QVERIFY(ChampVide(courant(), Champs::Règlement));
    taper(f, 2, "2027-1-9");
    QCOMPARE(f->Texte1(2)->text(), depuisUtf8("2027-01-09"));
    QCOMPARE(Champ(courant(), Champs::Règlement), QByteArray("20270109"));
    QVERIFY(f->Texte1(3)->hasFocus());
  }

  // ---- Booked interest after a key change ------------------------------------------

  void interetsReinscrits_data() {
    QTest::addColumn<bool>("parLesBoîtes");
    QTest::newRow("remise de valeurs") << false;
    QTest::newRow("compte et titre tapés en majuscules") << true;
  }
  // Interest lines carry the settlement date, so moving that date must replace them. The test
  // books them for 2020, reopens the investment, moves the date to 2021 and counts both dates from
  // the disk.
  void interetsReinscrits() {
    QFETCH(bool, parLesBoîtes);
    QByteArray c = fiche(4, "Titre 4");
    MidSet(c, 161, 8, "20200305");
    MidSet(c, 129, 16, "1000.00");
    MidSet(c, 169, 8, "20300305");
    MidSet(c, 186, 7, "5.000");
    MidSet(c, 193, 2, "12");
    écrireFichier("Maison", {c});
    état().NomFichier.clear();
    // A first visit values it and books its interest.
    Feuille1 *f = ouvrir(4, "Titre 4");
    QVERIFY(f);
    taper(f, 3, "1000");
    cliquer(f->ListeModifiable1(2)->lineEdit());
    QVERIFY(intérêtsRéglésLe("20200305") > 0);
    QCOMPARE(intérêtsRéglésLe("20210305"), 0);
    // Unloading here makes the second opening start afresh, with no memory in the screen of the
    // first visit.
    déchargerÉcran(QStringLiteral("Feuille1"));

    if (parLesBoîtes) {
      état().NomFichier = "Maison";
      // No hand-over is set, so only the file name is known and the focus starts on the account
      // box. Names typed in capitals must lead to the same stored investment, not to a new one.
      f = charger();
      QVERIFY(f);
      QVERIFY(f->ListeModifiable1(1)->hasFocus());
      QTest::keyClick(f->ListeModifiable1(1)->lineEdit(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(f->ListeModifiable1(1)->lineEdit(), "BANQUE");
      QTest::keyClick(f->ListeModifiable1(1), Qt::Key_Return);
      QVERIFY(f->Liste1->hasFocus());
      QListWidgetItem *item = f->Liste1->findItems(depuisUtf8("Certificats à taux fixe"), Qt::MatchExactly).value(0);
      QVERIFY(item);
      QTest::mouseClick(f->Liste1->viewport(), Qt::LeftButton, {}, f->Liste1->visualItemRect(item).center());
      QTest::keyClick(f->Liste1, Qt::Key_Return);
      QVERIFY(f->ListeModifiable1(2)->hasFocus());
      QTest::keyClick(f->ListeModifiable1(2)->lineEdit(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(f->ListeModifiable1(2)->lineEdit(), "TITRE 4");
      QTest::keyClick(f->ListeModifiable1(2), Qt::Key_Return);
    } else {
      f = ouvrir(4, "Titre 4");
      QVERIFY(f);
    }
    QVERIFY(portefeuille().PlacementCourant >= 0);
    // Raised as soon as an existing investment is opened, by either way, and lowered once leaving
    // it has run the check.
    QVERIFY(f->PlacementÀVérifier);
    taper(f, 2, "2021-03-05");
    cliquer(f->ListeModifiable1(2)->lineEdit());
    QVERIFY(!f->PlacementÀVérifier);
    // Read again from the disk: the old payments are gone, the new ones booked.
    for (QByteArray &l : BlocsRevenus()) l.clear();
    ViderPortefeuille(portefeuille());
    OuvrirFichier();
    QCOMPARE(intérêtsRéglésLe("20200305"), 0);
    QVERIFY(intérêtsRéglésLe("20210305") > 0);
  }

  void finDuProgrammeVerifie() {
    QByteArray c = fiche(10, "Titre 10");
    MidSet(c, 161, 8, "20200115");
    MidSet(c, 129, 16, "1000");
    MidSet(c, 113, 16, "1000");
    MidSet(c, 169, 8, "20300115");
    MidSet(c, 186, 7, "4");
    MidSet(c, 193, 2, "6");
    écrireFichier("Maison", {c});
    état().NomFichier.clear();
    Feuille1 *f = ouvrir(10, "Titre 10");
    QVERIFY(f);
    // No field is edited on this visit: leaving the investment is enough to book its interest.
    cliquer(f->ListeModifiable1(2)->lineEdit());
    QVERIFY(intérêtsRéglésLe("20200115") > 0);
    déchargerÉcran(QStringLiteral("Feuille1"));
    f = ouvrir(10, "Titre 10");
    QVERIFY(f);
    // Typed without Enter: the end's final check stores it.
    cliquer(f->Texte1(2));
    QTest::keyClick(f->Texte1(2), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->Texte1(2), "2020-07-15");
    ExécuterFin();
    QCOMPARE(intérêtsRéglésLe("20200115"), 0);
    QVERIFY(intérêtsRéglésLe("20200715") > 0);
  }

  // ---- An investment the save would remove ----------------------------------------

  void retraitDemande_data() {
    QTest::addColumn<int>("réponse");
    QTest::addColumn<bool>("gardé");
    QTest::newRow("non garde le placement") << int(vbNo) << true;
    QTest::newRow("oui le supprime") << int(vbYes) << false;
  }
  // Clearing the cost leaves a record that the save would drop, so leaving must ask first. No
  // keeps the investment open with the focus on the missing cost; Yes deletes it and leaves the
  // other record alone.
  void retraitDemande() {
    QFETCH(int, réponse);
    QFETCH(bool, gardé);
    QByteArray c = fiche(23, "Titre 23");
    MidSet(c, 161, 8, "20200305");
    MidSet(c, 129, 16, "500.00");
    écrireFichier("Maison", {c, fiche(24, "Caisse")});
    état().NomFichier.clear();
    Feuille1 *f = ouvrir(23, "Titre 23");
    QVERIFY(f);
    taper(f, 3, "");
    QVERIFY(ChampVide(courant(), Champs::Coût));
    Boites::répondre(réponse);
    cliquer(f->Commande1(26));
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.startsWith(depuisUtf8("Le placement « Titre 23 » est incomplet")));
    // The second button, No, must be the default, so that pressing Enter without reading does not
    // delete anything.
    QCOMPARE(Boites::vues()[0].boutons & vbDefaultButton2, int(vbDefaultButton2));
    if (gardé) {
      QVERIFY(f->Texte1(3)->hasFocus());
      QCOMPARE(portefeuille().PlacementCourant, 0);
      QCOMPARE(Left(portefeuille().Placements[0], 32), FaireClé(Compte1, CodeType(23), "Titre 23"));
    } else {
      QCOMPARE(portefeuille().PlacementCourant, -1);
      QCOMPARE(TrouverPlacement(portefeuille(), FaireClé(Compte1, CodeType(23), "Titre 23")), -1);
      QVERIFY(TrouverPlacement(portefeuille(), FaireClé(Compte1, CodeType(24), "Caisse")) >= 0);
    }
  }

  // A new investment left incomplete goes without a second question: the count of boxes stays at
  // 1, the one asked when it was created.
  void nouveauIncompletSansQuestion() {
    Feuille1 *f = ouvrir(23, "");
    QVERIFY(f);
    QVERIFY(f->ListeModifiable1(2)->hasFocus());
    Boites::répondre(vbYes);  // the new investment's question
    QTest::keyClicks(f->ListeModifiable1(2)->lineEdit(), "Neuf");
    QTest::keyClick(f->ListeModifiable1(2), Qt::Key_Return);
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(portefeuille().PlacementCourant >= 0);
    cliquer(f->Commande1(26));
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(TrouverPlacement(portefeuille(), FaireClé(Compte1, CodeType(23), "Neuf")), -1);
  }

  void finExterneGardeSansQuestion() {
    QByteArray c = fiche(24, "Caisse");
    MidSet(c, 169, 8, "20261201");
    MidSet(c, 129, 16, "80.00");
    écrireFichier("Maison", {c});
    état().NomFichier.clear();
    Feuille1 *f = ouvrir(24, "Caisse");
    QVERIFY(f);
    taper(f, 3, "");
    // Nobody can answer (session end, SIGTERM): the investment stays.
    Boites::sansAttente(true);
    ExécuterFin();
    // Switched back before the checks, as the setting is shared and would reach the tests that
    // follow.
    Boites::sansAttente(false);
    QVERIFY(Boites::vues().isEmpty());
    ViderPortefeuille(portefeuille());
    OuvrirFichier();
    QVERIFY(TrouverPlacement(portefeuille(), FaireClé(Compte1, CodeType(24), "Caisse")) >= 0);
  }

  // ---- Valuation lines ---------------------------------------------------------------

  void lignesEnRougeEtNote() {
    QByteArray a = fiche(0, "Alcan");
    MidSet(a, 104, 9, "90");
    // The slice is dated 5 December 2026, ten days before the fixed today, which makes this a
    // recent holding.
    a += CoderTranche({20261205, 1000, 10, 100, 0});
    écrireFichier("Maison", {a});
    état().NomFichier.clear();
    Feuille1 *f = ouvrir(0, "Alcan");
    QVERIFY(f);
    QVERIFY(f->Etiquette1(8)->isVisible());
    QVERIFY(f->Etiquette1(16)->isVisible());
    QCOMPARE(f->Etiquette1(16)->text(), depuisUtf8("Le taux annuel varie selon la durée du placement."));
    // LigneEnRouge is an index into the labels, and 0 means that no line is red. It is copied
    // because the next valuation resets it, while the test still needs to find that label.
    const int rouge = évaluation().LigneEnRouge;
    QVERIFY(rouge >= 8);
    QCOMPARE(f->Etiquette1(rouge)->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(f->Etiquette1(8)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QVERIFY(f->Image1b->isVisible());
    capturer(f, "action_recente");
    // A new price validated shows the lines again.
    taper(f, 2, "120");
    QCOMPARE(Trim(Champ(courant(), Champs::Cours)), QByteArray("120.0000"));
    QCOMPARE(évaluation().LigneEnRouge, 0);
    QCOMPARE(f->Etiquette1(rouge)->palette().color(QPalette::WindowText), QColor(Qt::blue));
  }
};

// Supplies main: it creates the application object the widgets need and runs the private slots as
// tests.
QTEST_MAIN(TestFeuille1Champs)
#include "tst_feuille1champs.moc"
