/*
 * Drives the loan screen through real clicks and key presses, then checks what it shows, what the
 * loan store holds, what reaches the disk and what is printed. init builds a fresh folder, fixed
 * settings and an open data file before each test, and a test that needs stored loans writes
 * records made by fiche before it calls ouvrir. From there choisir loads a loan from the list or
 * remplir types one in, and the test acts on the buttons. Message boxes are answered from a queue
 * filled beforehand, so the answer has to be queued before the action that raises the question.
 */
#include <QtTest>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/motpasse.h"
#include "household/emprunt.h"
#include "household/screens/choixfichier.h"
#include "household/screens/emprunt.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// Looks the screen up again on each call and gives null once it is no longer loaded. The
// interruption test relies on this to see that the screen has gone.
EcranEmprunt *écran() { return qobject_cast<EcranEmprunt *>(écranChargé(QStringLiteral("emprunt"))); }

// Grid cells hold bytes in the program's own encoding, so they are converted before being compared
// with QString literals.
QString texte(const Grille *g, int r, int c) { return versÉcran(g->TextMatrix(r, c)); }

// Builds one fixed-width loan record of 130 bytes: description at 1, institution at 31, number at
// 61, date at 81, amount at 91, frequency at 103, duration at 104, two blanks, payment at 111,
// rate at 123 and country at 130. The Mid positions and the sizes 130 and 260 used in the tests
// come from this layout, so a changed width must be carried into them. Records are simply
// concatenated, with no separator.
QByteArray fiche(const char *description, const char *durée = "5", const char *paiement = "0",
                 const char *montant = "10000") {
  return LSet(description, 30) + LSet("Banque", 30) + LSet("A-1", 20) + LSet("2000-09-25", 10) + LSet(montant, 12) +
         '3' + LSet(durée, 5) + "  " + LSet(paiement, 12) + LSet("6", 7) + '1';
}

// Requires the focus to be on the box already, so each use also proves that the preceding Enter or
// click moved it there. A failed QVERIFY returns from this helper alone: the failure is recorded
// and the calling test goes on.
void taper(QLineEdit *b, const QString &t) {
  QVERIFY(b->isVisible() && b->hasFocus());
  frapper(b, t);
}

// Sends the key to the given widget without checking that it has the focus, unlike taper.
void entrée(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

}  // namespace

// Fixture of the loan screen tests. The folder is replaced before every test, so files written by
// one test are not seen by the next, and the private helpers below rely on the state that init has
// set up.
class TestEcranEmprunt : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  // Unloads the screen left by an earlier call and lets pending events run before loading a new
  // one. The window must become active because the tests check keyboard focus, which Qt gives only
  // to widgets of the active window. Returns null when loading or activation fails, so the caller
  // checks the result before using it.
  EcranEmprunt *ouvrir() {
    déchargerÉcran(QStringLiteral("emprunt"));
    QCoreApplication::processEvents();
    auto *e = qobject_cast<EcranEmprunt *>(chargerÉcran(QStringLiteral("emprunt")));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    return e;
  }
  // Puts the records in the store, then raises the changed flag and sets the loaded section before
  // asking for the save. Called before ouvrir, so that the screen opens with these loans.
  void enregistrer(const QByteArray &texte) {
    magasinEmprunts().TexteEmprunts = texte;
    magasinEmprunts().EmpruntsModifiés = true;
    état().SectionChargée = 4;
    EnregistrerEmprunts();
  }
  // Reads the loans back from disk rather than from the store, so a test sees what was really
  // saved. The name matches the data file that init opens, so it does not follow a test that
  // switches to another one.
  QByteArray fichierEmprunts() {
    QByteArray t;
    LireFichierCompressé(t, dossier->chemin("Maison.EMP"));
    return t;
  }
  // A click into the loan list, its popup moved to line, Enter in the list.
  void choisir(EcranEmprunt *e, int ligne) {
    QComboBox *l = e->ListeModifiable1(1);
    cliquerÀGauche(l);
    QVERIFY(e->Commande1(8)->isVisible());
    QCOMPARE(e->Commande1(8)->text(), QStringLiteral("Choisir"));
    QVERIFY(e->Text1(0)->isHidden());
    ATTENDRE(l->view()->isVisible());
    for (int k = 0; k < ligne; ++k) QTest::keyClick(l->view(), Qt::Key_Down);
    // This first Return only closes the popup on the chosen line. The loan is loaded by the second
    // one, sent to the list itself once it has the focus back.
    QTest::keyClick(l->view(), Qt::Key_Return);
    ATTENDRE(!l->view()->isVisible());
    ATTENDRE(l->hasFocus());
    QCOMPARE(l->currentIndex(), ligne);
    entrée(l);
  }
  // Amount, rate and duration typed with Enter from the description box.
  void remplir(EcranEmprunt *e, const QString &description, const QString &montant, const QString &durée,
               const QString &paiement = QString()) {
    QLineEdit *d = e->Text1(0);
    if (!d->hasFocus()) cliquerÀGauche(d);
    taper(d, description);
    entrée(d);
    // Institution, number and date are passed with Enter alone, so they keep what the sheet
    // proposed, today's date included.
    for (int i = 1; i <= 3; ++i) entrée(e->Text1(i));
    taper(e->Text1(4), montant);
    entrée(e->Text1(4));
    taper(e->Text1(5), QStringLiteral("6"));
    entrée(e->Text1(5));
    QVERIFY(e->ListeModifiable1(2)->hasFocus());
    entrée(e->ListeModifiable1(2));
    QVERIFY(e->Text2(0)->hasFocus());
    // An empty duration is left by Enter without typing. An empty payment ends the helper with the
    // payment box untouched, which lets a test supply one, the other or neither.
    if (!durée.isEmpty()) taper(e->Text2(0), durée);
    entrée(e->Text2(0));
    if (!paiement.isEmpty()) {
      taper(e->Text2(1), paiement);
      entrée(e->Text2(1));
    }
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransMotsPasse();
    enregistrerÉcranEmprunt();
  }

  void init() {
    réinitialiserPourTests();
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    // Empty sheets are dated from this day, so the expected 2026-03-15 and the first due date
    // 2026-04-15 depend on it. The separators set below likewise give expected amounts their form,
    // as in 10 000,00, and the last frequency, 3, is what makes typed loans monthly.
    fixerAujourdhui(QDate(2026, 3, 15));
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    paramètres().DernièreFréquence = 3;
    paramètres().DernierPays = 1;
    // Help starts hidden so that balloons do not appear in tests that are not about them; aide
    // turns it back on.
    paramètres().AideCachéeEmprunts = -1;
    EffaceTables();
    état().DateConfirmée = false;
    état().NomFichier = "Maison";
    // The data file is created under the name just set, so most tests open straight on the sheet.
    // Those that want the chooser empty NomFichier afterwards.
    CréerFichier();
    imprimante().activerCapture();
    imprimante().documentsCapturés().clear();
  }
  void cleanup() {
    déchargerÉcran(QStringLiteral("emprunt"));
    QCoreApplication::processEvents();
    fixerAujourdhui(QDate());
    // An answer still in the queue means that an expected question was never asked, so the test
    // fails here even if its own checks passed.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // No data file open: the title, "Fermer", "Supprimer tout" and the chooser
  // with the files of the folder and its five buttons.
  void sansFichier_data() {
    QTest::addColumn<bool>("fichiers");
    QTest::newRow("avec des fichiers") << true;
    QTest::newRow("dossier vide") << false;
  }
  void sansFichier() {
    QFETCH(bool, fichiers);
    if (fichiers) {
      // A second file with a dot in its name is added, yet the chooser is expected to list Maison
      // alone.
      état().NomFichier = "Maison.2008";
      CréerFichier();
    } else {
      // Removing this one file is enough to empty the chooser's list, since init created no other
      // data file.
      QFile::remove(dossier->chemin("Maison.ACH"));
    }
    état().NomFichier.clear();
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(e->Label40->text(), QStringLiteral(" Entrer ou modifier un emprunt"));
    QVERIFY(e->Commande1(0)->isVisible() && e->Commande1(1)->isVisible());
    QVERIFY(e->choix()->ListeModifiable1->hasFocus());
    for (int i = 8; i <= 12; ++i) QVERIFY(e->Commande1(i)->isVisible());
    QCOMPARE(e->Commande1(8)->text(), QStringLiteral("Ouvrir"));
    for (int i = 3; i <= 7; ++i) QVERIFY(e->Commande1(i)->isHidden());
    QVERIFY(e->Text1(0)->isHidden() && e->ListeModifiable1(1)->isHidden() && e->Grille2(0)->isHidden());
    if (fichiers) {
      QCOMPARE(e->choix()->noms(), QStringList({QStringLiteral("Maison")}));
      QVERIFY(!e->bulleVisible());
      QVERIFY(capturer(e, "emprunt-choix.png"));
    } else {
      QVERIFY(e->choix()->noms().isEmpty());
      // This balloon is expected although init hid the help.
      QCOMPARE(e->bulleAffichée(), 20);
    }
  }

  // A name typed into the chooser and Enter: the data file is created, the
  // sheet comes with the focus on the description.
  void choixDuFichier() {
    état().NomFichier.clear();
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    QLineEdit *nom = e->choix()->ListeModifiable1->lineEdit();
    nom->clear();
    frapper(nom, QStringLiteral("Chalet"));
    Boites::répondre(vbYes);
    entrée(e->choix()->ListeModifiable1);
    QCOMPARE(état().NomFichier, QByteArray("Chalet"));
    QVERIFY(e->Text1(0)->isVisible());
    ATTENDRE(e->Text1(0)->hasFocus());
    QCOMPARE(e->ListeModifiable1(1)->itemText(0), QString::fromLatin1(LigneTirets));
    QCOMPARE(e->Etiquette1(1)->text(), QStringLiteral("Emprunts enregistrés (0)"));
    QCOMPARE(e->Text1(3)->text(), QStringLiteral("2026-03-15"));
    // Button 8 is left out of the loop because the sheet uses it again: it reads Ouvrir beside the
    // chooser and Choisir while the loan list is entered.
    for (int i = 9; i <= 12; ++i) QVERIFY(e->Commande1(i)->isHidden());
  }

  // Choosing a loan shows it, the focus on the country list; the line of
  // dashes gives an empty sheet dated today with the last choices.
  void choixDUnEmprunt() {
    // Stored as Maison then Auto but listed as Auto then Maison, so a line of the list is not the
    // rank of the record. The count of 3 is the dashes plus the two loans.
    enregistrer(fiche("Maison", "2,50") + fiche("Auto", "", "150"));
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    ATTENDRE(e->Text1(0)->hasFocus());
    QComboBox *l = e->ListeModifiable1(1);
    QCOMPARE(l->count(), 3);
    QCOMPARE(l->itemText(1), QStringLiteral("Auto"));
    QCOMPARE(e->Etiquette1(1)->text(), QStringLiteral("Emprunts enregistrés (2)"));
    choisir(e, 2);
    ATTENDRE(e->ListeModifiable1(3)->hasFocus());
    QVERIFY(e->Commande1(8)->isHidden());
    QCOMPARE(e->Text1(0)->text(), QStringLiteral("Maison"));
    QCOMPARE(e->Text1(4)->text(), QStringLiteral("10 000,00"));
    QCOMPARE(e->Text1(5)->text(), QStringLiteral("6,00"));
    QCOMPARE(e->Text2(0)->text(), QStringLiteral("2,50"));
    QCOMPARE(e->ListeModifiable1(3)->currentIndex(), 1);
    QVERIFY(e->Etiquette1(12)->isVisible());
    // No payment is stored, so it is computed: 2.5 years of monthly payments make 30, and 10000 at
    // 6 % a year, 0.5 % a month, gives 10000 × 0.005 / (1 − 1.005^-30) = 359.79.
    QCOMPARE(e->Etiquette1(12)->text(), QStringLiteral("359,79"));
    // A given payment.
    choisir(e, 1);
    ATTENDRE(e->ListeModifiable1(3)->hasFocus());
    QCOMPARE(e->Text2(1)->text(), QStringLiteral("150,00"));
    QCOMPARE(e->Etiquette1(12)->text(), QStringLiteral("150,00"));
    // The dashes.
    paramètres().DernièreFréquence = 5;
    choisir(e, 0);
    ATTENDRE(e->ListeModifiable1(3)->hasFocus());
    QVERIFY(e->Text1(0)->text().isEmpty() && e->Text1(4)->text().isEmpty() && e->Text2(1)->text().isEmpty());
    QCOMPARE(e->Text1(3)->text(), QStringLiteral("2026-03-15"));
    QCOMPARE(e->ListeModifiable1(2)->currentIndex(), 5);
  }

  // Text typed and left by a click straight into the loan list is written
  // (silently, as the core's save writes it) before the list is entered.
  void saisieQuitteeParLaListe() {
    enregistrer(fiche("Maison"));
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    choisir(e, 1);
    ATTENDRE(e->ListeModifiable1(3)->hasFocus());
    cliquerÀGauche(e->Text1(1));
    e->Text1(1)->selectAll();
    taper(e->Text1(1), QStringLiteral("Caisse"));
    // The same loan is chosen again, which reloads the sheet from the store. Caisse can appear
    // only if it was written before that reading.
    choisir(e, 1);
    ATTENDRE_EGAL(e->Text1(1)->text(), QStringLiteral("Caisse"));
    QCOMPARE(Trim(Mid(magasinEmprunts().TexteEmprunts, 31, 30)), QByteArray("Caisse"));
  }

  // Enter and Up through the sheet: each field written, the focus on, a
  // refusal keeping it; the payment shown at once.
  void enterEtHaut() {
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    ATTENDRE(e->Text1(0)->hasFocus());
    taper(e->Text1(0), QStringLiteral("Rénovation"));
    entrée(e->Text1(0));
    QVERIFY(e->Text1(1)->hasFocus());
    QCOMPARE(e->feuille().PositionEmprunt, 0);
    // Ten bytes are compared, one for each letter of Rénovation: the store keeps the accented
    // letter in a single byte, hence the conversion of the expected text.
    QCOMPARE(Mid(magasinEmprunts().TexteEmprunts, 1, 10), depuisÉcran(QStringLiteral("Rénovation")));
    QTest::keyClick(e->Text1(1), Qt::Key_Up);
    QVERIFY(e->Text1(0)->hasFocus());
    QTest::keyClick(e->Text1(0), Qt::Key_Up);  // nothing before the description
    QVERIFY(e->Text1(0)->hasFocus());
    for (int i = 0; i <= 2; ++i) QTest::keyClick(e->Text1(i), Qt::Key_Down);
    QVERIFY(e->Text1(3)->hasFocus());
    // The date box takes digits and dashes only.
    e->Text1(3)->clear();
    QTest::keyClicks(e->Text1(3), "2000a-9-2x5");
    QCOMPARE(e->Text1(3)->text(), QStringLiteral("2000-9-25"));
    entrée(e->Text1(3));
    QCOMPARE(e->Text1(3)->text(), QStringLiteral("2000-09-25"));
    // A refused amount keeps the focus, replaced.
    QTest::keyClicks(e->Text1(4), "150");
    Boites::répondre(vbOK);
    entrée(e->Text1(4));
    // The amount must exceed 199, so 150 is refused and the box is given 200,00. It has to be
    // cleared before the next amount is typed.
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Le montant de l'emprunt doit être supérieur à 199."));
    QVERIFY(e->Text1(4)->hasFocus());
    QCOMPARE(e->Text1(4)->text(), QStringLiteral("200,00"));
    e->Text1(4)->clear();
    // A point becomes the decimal comma; a second separator beside it is refused.
    QTest::keyClicks(e->Text1(4), "10000.,5");
    // Traced key by key: the point gives "10000,", the comma that follows is dropped, and 5 gives
    // "10000,5". The two Backspaces then remove the 5 and the comma.
    QCOMPARE(e->Text1(4)->text(), QStringLiteral("10000,5"));
    QTest::keyClick(e->Text1(4), Qt::Key_Backspace);
    QTest::keyClick(e->Text1(4), Qt::Key_Backspace);
    QCOMPARE(e->Text1(4)->text(), QStringLiteral("10000"));
    entrée(e->Text1(4));
    QCOMPARE(e->Text1(4)->text(), QStringLiteral("10 000,00"));
    QVERIFY(e->Text1(5)->hasFocus());
    QVERIFY(e->Etiquette1(12)->isHidden());  // no rate yet
    QTest::keyClicks(e->Text1(5), "6");
    entrée(e->Text1(5));
    QVERIFY(e->ListeModifiable1(2)->hasFocus());
    entrée(e->ListeModifiable1(2));
    QVERIFY(e->Text2(0)->hasFocus());
    QTest::keyClicks(e->Text2(0), "5");
    entrée(e->Text2(0));
    QVERIFY(e->Text2(1)->hasFocus());
    QVERIFY(e->Etiquette1(12)->isVisible());
    // Five years of monthly payments at 0.5 % a month: 10000 × 0.005 / (1 − 1.005^-60) = 193.33.
    // It is shown as soon as the duration is entered, before any schedule is calculated.
    QCOMPARE(e->Etiquette1(12)->text(), QStringLiteral("193,33"));
    QTest::keyClick(e->Text2(1), Qt::Key_Up);
    QVERIFY(e->Text2(0)->hasFocus());
    QTest::keyClick(e->Text2(0), Qt::Key_Down);
    entrée(e->Text2(1));
    // Enter on the payment, the last box, brings the focus back to the description even though the
    // payment is empty.
    QVERIFY(e->Text1(0)->hasFocus());
    QCOMPARE(magasinEmprunts().EmpruntsModifiés, true);
  }

  // The chooser's focus saves the loans of the file in use and empties them.
  void choixApresSaisie() {
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    ATTENDRE(e->Text1(0)->hasFocus());
    taper(e->Text1(0), QStringLiteral("Auto"));
    entrée(e->Text1(0));
    taper(e->Text1(1), QStringLiteral("Caisse"));  // left without Enter
    cliquerÀGauche(e->choix()->ListeModifiable1);
    QVERIFY(e->choix()->actif());
    QVERIFY(e->Text1(0)->isHidden() && e->ListeModifiable1(1)->isHidden());
    QVERIFY(magasinEmprunts().TexteEmprunts.isEmpty());
    QCOMPARE(magasinEmprunts().EmpruntsModifiés, false);
    const QByteArray f = fichierEmprunts();
    // Exactly one record of 130 bytes: the institution left without Enter was added to the loan
    // already begun and did not start a second one.
    QCOMPARE(f.size(), 130);
    QCOMPARE(Trim(Mid(f, 1, 30)), QByteArray("Auto"));
    QCOMPARE(Trim(Mid(f, 31, 30)), QByteArray("Caisse"));  // kept though left without Enter
  }

  // Tab reaches the focus box, which replays Enter on the field.
  void tabulation() {
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    ATTENDRE(e->Text1(0)->hasFocus());
    taper(e->Text1(0), QStringLiteral("Auto"));
    QTest::keyClick(e->Text1(0), Qt::Key_Tab);
    // The focus is waited for because it passes through the focus box before landing on the next
    // field. The store is read afterwards, to show that Tab wrote the description just as Enter
    // does.
    ATTENDRE(e->Text1(1)->hasFocus());
    QCOMPARE(Trim(Mid(magasinEmprunts().TexteEmprunts, 1, 30)), QByteArray("Auto"));
  }

  // The help balloons of the focus, the refused date's balloon in any case,
  // and the help switched off and on.
  void aide() {
    // Set before the screen opens, since the first balloon is expected as soon as the description
    // gets the focus.
    paramètres().AideCachéeEmprunts = 0;
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    ATTENDRE(e->Text1(0)->hasFocus());
    QCOMPARE(e->bulleAffichée(), 40);
    // Beside its field.
    const QString défaut = défautBulle(e->Image1, e, e->Text1(0));
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
    QCOMPARE(e->Commande1(7)->text(), QStringLiteral("Cacher l'aide"));
    cliquerÀGauche(e->Commande1(7));
    QCOMPARE(paramètres().AideCachéeEmprunts, -1);
    QCOMPARE(e->Commande1(7)->text(), QStringLiteral("Afficher l'aide"));
    ATTENDRE(e->Text1(0)->hasFocus());
    QVERIFY(!e->bulleVisible());
    entrée(e->Text1(0));
    entrée(e->Text1(1));
    entrée(e->Text1(2));
    QVERIFY(!e->bulleVisible());
    e->Text1(3)->clear();
    QTest::keyClicks(e->Text1(3), "2000-13-01");
    Boites::répondre(vbOK);
    entrée(e->Text1(3));
    QCOMPARE(e->bulleAffichée(), 43);
    QVERIFY(e->Text1(3)->hasFocus());
    cliquerÀGauche(e->Commande1(7));
    QCOMPARE(e->Commande1(7)->text(), QStringLiteral("Cacher l'aide"));
  }

  // The schedule on show, its totals and count; a change of rate clears it.
  void calculDesSoldes() {
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    ATTENDRE(e->Text1(0)->hasFocus());
    remplir(e, QStringLiteral("Auto"), QStringLiteral("10000"), QStringLiteral("5"));
    cliquerÀGauche(e->Commande1(4));
    Grille *g = e->Grille2(0);
    QVERIFY(g->isVisible() && e->Grille2(1)->isVisible());
    // One heading row plus 60 monthly payments.
    QCOMPARE(g->Rows(), 61);
    QCOMPARE(texte(g, 1, 2), QStringLiteral("2026-04-15"));  // a month after today, the sheet's date
    // The last payment absorbs the rounding of the others: 59 × 193.33 = 11 406.47, and adding
    // 193.19 gives the total of 11 599.66 checked below.
    QCOMPARE(texte(g, 60, 3), QStringLiteral("193,19"));
    QCOMPARE(texte(g, 60, 6), QStringLiteral("0,00"));
    QCOMPARE(texte(e->Grille2(1), 1, 2), QStringLiteral("    Total"));
    QCOMPARE(texte(e->Grille2(1), 1, 3), QStringLiteral("11 599,66"));
    QCOMPARE(e->Etiquette1(13)->text(), QStringLiteral("60  (5 ans)"));
    QVERIFY(e->Etiquette1(11)->isVisible() && e->Etiquette1(13)->isVisible());
    ATTENDRE(g->hasFocus());
    for (int i : {1, 3, 4, 5, 6, 7}) QVERIFY(e->Commande1(i)->isEnabled());
    QVERIFY(capturer(e, "emprunt-echeancier.png"));
    // The rate changed: the grid empties, the count goes.
    cliquerÀGauche(e->Text1(5));
    e->Text1(5)->selectAll();
    QTest::keyClicks(e->Text1(5), "7");
    entrée(e->Text1(5));
    // 18 is the number of rows of the grid without a schedule; the tests where the calculation is
    // refused expect the same figure.
    QCOMPARE(g->Rows(), 18);
    QVERIFY(g->TextMatrix(1, 1).isEmpty());
    QVERIFY(e->Etiquette1(13)->isHidden());
    QVERIFY(e->Etiquette1(13)->text().isEmpty());
  }

  // A duration or payment box of blanks is not empty: the command goes to
  // the final check, which asks for one of them.
  void soldesAvecBoitesDeBlancs_data() {
    QTest::addColumn<int>("boîte");  // Text2(0) duration, Text2(1) payment
    QTest::newRow("durée") << 0;
    QTest::newRow("paiement") << 1;
  }
  void soldesAvecBoitesDeBlancs() {
    QFETCH(int, boîte);
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    ATTENDRE(e->Text1(0)->hasFocus());
    // Neither duration nor payment is given, so the blanks typed next are the only content of the
    // two boxes.
    remplir(e, QStringLiteral("Auto"), QStringLiteral("10000"), QString());
    cliquerÀGauche(e->Text2(boîte));
    taper(e->Text2(boîte), QStringLiteral("   "));
    Boites::répondre(vbOK);
    cliquerÀGauche(e->Commande1(4));
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, QStringLiteral("Indiquer la durée du prêt ou le montant des paiements."));
    QCOMPARE(e->Grille2(0)->Rows(), 18);
    QVERIFY(e->Etiquette1(13)->isHidden());
  }

  // A payment below one period's interest: the warning, no schedule.
  void paiementInsuffisant() {
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    ATTENDRE(e->Text1(0)->hasFocus());
    // One month's interest on 10000 at 6 % is 50, so a payment of 40 would never reduce the
    // balance.
    remplir(e, QStringLiteral("Auto"), QStringLiteral("10000"), QString(), QStringLiteral("40"));
    Boites::répondre(vbOK);
    cliquerÀGauche(e->Commande1(4));
    QCOMPARE(Boites::vues().last().texte,
             QStringLiteral("Le montant des paiements (40,00) est plus petit que celui des intérêts à payer à chaque "
                            "remboursement.\r\n\r\nAugmenter le montant du paiement."));
    QCOMPARE(e->Grille2(0)->Rows(), 18);
    QVERIFY(e->Grille2(0)->isVisible());
    QVERIFY(e->Etiquette1(13)->isHidden());
  }

  // The two deletions and their questions.
  void suppressions_data() {
    QTest::addColumn<int>("reponse");
    QTest::newRow("non") << int(vbNo);
    QTest::newRow("oui") << int(vbYes);
  }
  void suppressions() {
    QFETCH(int, reponse);
    enregistrer(fiche("Auto") + fiche("Maison"));
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    choisir(e, 1);
    ATTENDRE(e->ListeModifiable1(3)->hasFocus());
    Boites::répondre(reponse);
    cliquerÀGauche(e->Commande1(6));
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Désirez-vous supprimer l'emprunt\r\n«Auto» ?"));
    // The second button must be the default, so that a mere Enter on the question does not delete
    // the loan.
    QCOMPARE(Boites::vues().last().boutons & vbDefaultButton2, int(vbDefaultButton2));
    // The sheet is emptied whichever answer is given; only the list and the store depend on it.
    // After a yes, one record of 130 bytes and two lines remain, the dashes and Maison.
    QVERIFY(e->Text1(0)->text().isEmpty());
    ATTENDRE(e->Text1(0)->hasFocus());
    QCOMPARE(e->ListeModifiable1(1)->count(), reponse == vbYes ? 2 : 3);
    QCOMPARE(magasinEmprunts().TexteEmprunts.size(), reponse == vbYes ? 130 : 260);
    // "Supprimer tout", answered the same.
    Boites::répondre(reponse);
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(Boites::vues().last().texte.startsWith(
        QStringLiteral("Vous êtes sur le point de détruire tous les emprunts\r\ndu fichier «Maison».")));
    ATTENDRE(e->Text1(0)->hasFocus());
    if (reponse == vbYes) {
      // Deleting everything leaves one record of blanks in the file, not an empty file, while the
      // list counts no loan.
      QCOMPARE(fichierEmprunts(), Space(130));
      QCOMPARE(e->ListeModifiable1(1)->count(), 1);
      QCOMPARE(e->Etiquette1(1)->text(), QStringLiteral("Emprunts enregistrés (0)"));
    } else {
      QCOMPARE(e->ListeModifiable1(1)->count(), 3);
    }
  }

  // A run ends when "Fermer" saves the loans, when a save of every changed
  // store runs, and when a screen change that saves nothing closes the screen.
  void calculInterrompu_data() {
    QTest::addColumn<int>("moyen");
    QTest::newRow("Fermer") << 0;
    QTest::newRow("enregistrement de tout") << 1;
    QTest::newRow("changement d'écran sans enregistrement") << 2;
  }
  void calculInterrompu() {
    QFETCH(int, moyen);
    // A payment of 50 equals one month's interest, so the balance never falls and the schedule is
    // very long. That leaves time to interrupt it.
    enregistrer(fiche("Auto", "", "50"));
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    choisir(e, 1);
    ATTENDRE(e->ListeModifiable1(3)->hasFocus());
    // Choosing a loan changes nothing in the store, so the flag is raised by hand to give the
    // first two ways something to save. It stays down for the third, where closing the screens has
    // to end the run by itself.
    if (moyen < 2) magasinEmprunts().EmpruntsModifiés = true;
    // The guarded pointer turns null if closing the screen destroys the grid, which is why it is
    // tested before each use.
    QPointer<Grille> g = e->Grille2(0);
    int rangées = -1;
    int appels = 0;
    bool vu = false;
    QTimer minuterie;
    minuterie.setInterval(0);
    connect(&minuterie, &QTimer::timeout, this, [&] {
      // A zero-interval timer fires whenever the running calculation lets events through. Waiting
      // for the fifth call lets some rows be added first. vu is set before acting because the
      // click or the save may let events through and call this function again.
      if (++appels < 5 || vu) return;
      vu = true;
      EcranEmprunt *é = écran();
      QVERIFY(é && é->calculEnCours());
      if (moyen == 0) cliquerÀGauche(é->Commande1(0));
      else if (moyen == 1) EnregistrerTout();
      else {
        EnregistrerTout();
        FermerÉcrans(0);
      }
      if (g) rangées = g->Rows();
    });
    minuterie.start();
    cliquerÀGauche(e->Commande1(4));
    minuterie.stop();
    QVERIFY(vu);
    // Above 1 shows that the run had started, and below 100 that it was stopped early: left alone,
    // this loan fills 2101 rows. The initial -1 makes the check fail if the grid was never
    // measured.
    QVERIFY(rangées > 1 && rangées < 100);
    if (g) QCOMPARE(g->Rows(), rangées);  // nothing added after the close
    ATTENDRE(!écran());
    QCoreApplication::processEvents();
    if (moyen < 2) QCOMPARE(Mid(fichierEmprunts(), 1, 4), QByteArray("Auto"));
  }

  // The sheet stays as it is while the schedule runs.
  void saisiePendantLeCalcul() {
    enregistrer(fiche("Auto", "", "50"));
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    choisir(e, 1);
    ATTENDRE(e->ListeModifiable1(3)->hasFocus());
    bool vu = false;
    // Fires during the calculation, which begins inside the click below and handles events as it
    // goes. vu is set only once the run is seen to be in progress, so the check after the click
    // also covers that.
    QTimer::singleShot(0, this, [&] {
      EcranEmprunt *é = écran();
      QVERIFY(é && é->calculEnCours());
      vu = true;
      QLineEdit *montant = é->Text1(4);
      QTest::mouseClick(montant, Qt::LeftButton);
      QTest::keyClicks(montant, "9");
      QTest::keyClick(montant, Qt::Key_Return);
      QTest::keyClick(montant, Qt::Key_Tab);
      QTest::mouseClick(é->ListeModifiable1(2), Qt::LeftButton);
    });
    cliquerÀGauche(e->Commande1(4));
    QVERIFY(vu);
    QCOMPARE(e->Text1(4)->text(), QStringLiteral("10 000,00"));
    // The schedule stops at 2100 payments, 175 years of 12, plus the heading row. With nothing
    // repaid until then, the last payment is the whole balance and one month's interest: 10000 +
    // 50.
    QCOMPARE(e->Grille2(0)->Rows(), 2101);
    QCOMPARE(texte(e->Grille2(0), 2100, 3), QStringLiteral("10 050,00"));
    QCOMPARE(e->Etiquette1(13)->text(), QStringLiteral("2100  (175 ans)"));
    // The amount starts at byte 91, after 30 + 30 + 20 + 10, so this reads the stored value and
    // not only the box.
    QCOMPARE(Trim(Mid(magasinEmprunts().TexteEmprunts, 91, 12)), QByteArray("10000"));
    // The sheet takes typing again.
    cliquerÀGauche(e->Text1(1));
    QTest::keyClick(e->Text1(1), Qt::Key_End);
    QTest::keyClicks(e->Text1(1), "x");
    QCOMPARE(e->Text1(1)->text(), QStringLiteral("Banquex"));
  }

  // Printouts: the sheet without a schedule, one page, several pages.
  void impression_data() {
    QTest::addColumn<QByteArray>("duree");
    QTest::addColumn<bool>("calculer");
    QTest::addColumn<int>("pages");
    // The page count is exact when it is 1 and a minimum otherwise. Durations of 1 and 10 years
    // give 12 and 120 monthly payments.
    QTest::newRow("sans échéancier") << QByteArray("5") << false << 1;
    QTest::newRow("une page") << QByteArray("1") << true << 1;
    QTest::newRow("plusieurs pages") << QByteArray("10") << true << 3;
  }
  void impression() {
    QFETCH(QByteArray, duree);
    QFETCH(bool, calculer);
    QFETCH(int, pages);
    enregistrer(fiche("Auto", duree.constData()));
    EcranEmprunt *e = ouvrir();
    QVERIFY(e);
    choisir(e, 1);
    ATTENDRE(e->ListeModifiable1(3)->hasFocus());
    if (calculer) cliquerÀGauche(e->Commande1(4));
    const QString captures = qEnvironmentVariable("FOYALIS_CAPTURES");
    // With FOYALIS_CAPTURES set, the printout is also written there as a PDF.
    imprimante().forcerPdf(captures);
    cliquerÀGauche(e->Commande1(3));
    imprimante().forcerPdf(QString());
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
    const DocumentImprimé &d = imprimante().documentsCapturés().first();
    if (pages == 1) QCOMPARE(d.pages.size(), 1);
    else QVERIFY(d.pages.size() >= pages);
    QCOMPARE(d.pages.first().orientation, int(vbPRORPortrait));
    const QByteArray tout = d.toutLeTexte();
    QVERIFY(tout.contains("Informations sur un emprunt"));
    QVERIFY(tout.contains(depuisÉcran(QStringLiteral("Institution prêteuse"))));
    QVERIFY(tout.contains("Banque"));
    QVERIFY(tout.contains("Paiement"));
    QCOMPARE(tout.contains("Total"), calculer);
    for (int page = 1; page <= d.pages.size(); ++page) {
      const QList<PassageTexte> t = d.textesDeLaPage(page);
      QByteArrayList textes, pied;
      for (const PassageTexte &x : t) {
        textes << x.texte;
        // Any text placed in the last 1800 units of the page height is taken as the foot. The
        // comparison below then requires the page number to be the only text there from page 2,
        // and nothing at all on page 1.
        if (x.y > d.pages[page - 1].hauteur - 1800) pied << x.texte;
      }
      QVERIFY(textes.contains("Informations sur un emprunt"));
      QVERIFY(textes.contains("Solde"));
      QCOMPARE(textes.contains("Description de l'emprunt : "), page == 1);
      // Pages are numbered at their foot from the second one.
      QCOMPARE(pied, page > 1 ? QByteArrayList{QByteArray::number(page)} : QByteArrayList());
    }
    if (calculer) {
      // The first payment line: its columns on their right edges.
      for (const PassageTexte &x : d.textesDeLaPage(1)) {
        // The limit on x keeps only a "1" near the left edge, since the same text may stand
        // elsewhere on the page. Columns are checked by x plus width because they are aligned on
        // the right, here at 1647.5 with a tolerance of 2 for rounding.
        if (x.texte == "1" && x.x < 2000) QVERIFY(qAbs(x.x + x.largeur - (1865 - 217.5)) < 2);
        if (x.texte == "Date") QVERIFY(qAbs(x.x + x.largeur - 3228) < 2);
        if (x.texte == "Total") QVERIFY(qAbs(x.x + x.largeur - 3228) < 2);
      }
    } else {
      // The loan is dated 2000-09-25, so this is its first monthly due date, which appears only
      // with a schedule.
      QVERIFY(!tout.contains("2000-10-25"));
    }
  }
};

// Creates the application object and runs the private slots as tests. The moc include after it is
// needed because a Q_OBJECT class is declared in a source file rather than in a header.
QTEST_MAIN(TestEcranEmprunt)
#include "tst_emprunt.moc"
