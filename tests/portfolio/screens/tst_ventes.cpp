/*
 * Drives the sale screen from the choice of a data file up to the stored sale, and checks the
 * texts, the focus, the message boxes and the files on disk. init() writes a data file named
 * Maison into a new temporary folder; charger() loads the screen, jusquAuTitre() walks through
 * file, account and type, and ouvrir() adds the title and stops at the sale date. The tests share
 * the program's global state, portfolio and settings, which init() puts back to known values. A
 * reply has to be queued with Boites::répondre() before the action that opens the box, and
 * cleanup() fails if one is left over.
 */
#include <QtTest>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/gfichier.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"
#include "portfolio/screens/ventes.h"
#include "support/controles.h"
#include "support/fichiersfaits.h"
#include "support/gestes.h"
#include "support/support.h"
#include "portfolio/fichierportefeuille.h"

// The hand-over the next load of the screen gets, as its opener gives it.
Ouverture remise;

namespace {

// Gives the bytes that the records hold for a text written in UTF-8 here. The fields have fixed
// widths in bytes, so accented names go through this before they are padded or stored.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// The code of the account Banque. It has to agree with the account list that init() writes, where
// each entry is one code byte followed by a name padded to 30 bytes: Chr(161) for Banque, Chr(162)
// for Épargne.
const char Compte1 = char(161);

// The date is a number of the form yyyymmdd, such as 20200110. The amount is derived from quantity
// and price, so the two cannot disagree; réinvesti set to 1 makes titre() count that amount in its
// reinvested total as well.
TrancheAchat tranche(double date, double quantité, double prix, int réinvesti) {
  TrancheAchat t;
  t.date = date;
  t.quantité = quantité;
  t.prix = prix;
  t.montant = quantité * prix;
  t.réinvesti = réinvesti;
  return t;
}

// Builds a record whose totals agree with its tranches, since the screen shows both the total and
// prices per tranche. For Alpha the loop gives Q = 4 + 4 + 4 = 12, C = 40 + 80 + 60 = 180 and R =
// 60, the last tranche being the reinvested one.
QByteArray titre(int type, const QByteArray &nom, const QList<TrancheAchat> &tranches) {
  QByteArray f = NouvelleFiche(FaireClé(Compte1, CodeType(type), nom));
  double Q = 0, C = 0, R = 0;
  for (const TrancheAchat &t : tranches) {
    Q += t.quantité;
    C += t.montant;
    if (t.réinvesti == 1) R += t.montant;
    f += CoderTranche(t);
  }
  ÉcrireNombre(f, Champs::Quantité, Q);
  ÉcrireNombre(f, Champs::Coût, C);
  ÉcrireNombre(f, Champs::Réinvesti, R);
  // Here the field gets a day number with a blank before it, while autre() writes the same field
  // as yyyymmdd text: the two kinds of records store it differently.
  ÉcrireChamp(f, Champs::Règlement, " " + QByteArray::number(NuméroJour(2021, 1, 1)));
  // The price of 25 is what the panel proposes: 12 shares of Alpha at 25 give the 300,00 expected
  // in remiseDeValeurs().
  ÉcrireChamp(f, Champs::Cours, "25");
  return f;
}

// Builds a record without tranches: 5000 bought for 4800 on 2020-01-01, due on 2030-01-01. A type
// other than the two tested below gets no rate, so a certificate made here earns no interest,
// which correctionsCertificat() and terminer() count on.
QByteArray autre(int type, const QByteArray &nom) {
  QByteArray f = NouvelleFiche(FaireClé(Compte1, CodeType(type), nom));
  ÉcrireChamp(f, Champs::Quantité, " 5000");
  ÉcrireChamp(f, Champs::Coût, " 4800");
  ÉcrireChamp(f, Champs::Règlement, "20200101");
  ÉcrireChamp(f, Champs::Échéance, "20300101");
  ÉcrireChamp(f, Champs::ÉchéanceIndexée, "20300101");
  if (type == TypeBonsTrésor) ÉcrireChamp(f, Champs::Taux, "4");
  // The bond's figures fit together: 96 % of 5000 is the cost of 4800, and 7.3 % of 5000 is 365 a
  // year, or 1.00 a day, which keeps the expected interest easy to work out by hand.
  if (type == TypeObligation) {
    ÉcrireChamp(f, Champs::Cours, "101");
    ÉcrireChamp(f, Champs::PrixAchat, "96");
    ÉcrireChamp(f, Champs::Taux, "7.3");
    ÉcrireChamp(f, Champs::Fréquence, "6");
  }
  return f;
}

// Each record serves a case of the tests. Alpha has tranches at 10, 20 and 15, Pareil two tranches
// at the same price, and Monétaire two prices in a type that still offers no choice of tranche.
// Alpha has to stay first: remiseDeValeurs() expects it at index 0.
QList<QByteArray> fiches() {
  return {titre(0, "Alpha", {tranche(20200110, 4, 10, 0), tranche(20210315, 4, 20, 0), tranche(20220620, 4, 15, 1)}),
          titre(0, "Pareil", {tranche(20200110, 4, 10, 0), tranche(20210315, 4, 10, 0)}),
          titre(1, "Fonds", {tranche(20200110, 10, 5, 0)}),
          titre(2, cp("Monétaire"), {tranche(20200110, 500, 1, 0), tranche(20200610, 100, 1.1, 1)}),
          autre(4, "Certificat"),
          autre(10, "Obligation"),
          autre(21, cp("Protégé")),
          autre(17, "Bon")};
}

// The click goes to the edit field inside the box, the part a user clicks in order to type.
void cliquerBoîte(ComboTrie *b) { cliquer(b->lineEdit()); }

void entrée(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

// Selects the old text by code and types over it, so the result does not depend on what was
// selected before. Tests about the selection itself call frapper() directly, because this helper
// would hide a missing selection.
void taper(ComboTrie *b, const QString &texte) {
  b->lineEdit()->selectAll();
  frapper(b->lineEdit(), texte);
}

void taper(QLineEdit *t, const QString &texte) {
  t->selectAll();
  frapper(t, texte);
}

}  // namespace

// Each test runs on its own folder: init() replaces dossier, and with it the files left by the
// previous test. The helpers that return a screen give a null pointer when a step fails, so their
// callers check the pointer before using it.
class TestVentes : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  // Writes a data file through the program's own storage code, then empties the global portfolio
  // and the file name, so that the screen has to open and read the file itself. It can be called
  // again in a test for a second file or for other contents.
  void écrireFichier(const QByteArray &nom, const QByteArray &comptes, const QList<QByteArray> &liste) {
    auto &é = état();
    é.NomFichier = nom;
    CréerFichier();
    Portefeuille &p = portefeuille();
    p.ListeComptes = comptes;
    for (int i = 0; i < liste.size(); ++i) p.Placements[i] = liste[i];
    é.NbTitres = static_cast<int>(liste.size());
    // The records were put straight into the portfolio, so the flag that marks it as changed is
    // set by hand before saving.
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    // This comes after the save, which takes its contents from the portfolio.
    ViderPortefeuille(p);
    é.NomFichier.clear();
    é.NbTitres = 0;
  }

  // Loads the screen with the pending hand-over and empties it in the same step, so that a second
  // load in the same test starts from nothing. The window has to become active, because Qt reports
  // hasFocus() as true only in the active window and nearly every test relies on the focus.
  Ventes *charger() {
    auto *v = qobject_cast<Ventes *>(rechargerÉcran(QStringLiteral("ventes"), std::exchange(remise, {})));
    if (!v) return nullptr;
    v->activateWindow();
    if (!QTest::qWaitForWindowActive(v, attente::Borne)) return nullptr;
    QCoreApplication::processEvents();
    return v;
  }

  // The steps walked with the mouse and the keyboard, up to the title box.
  Ventes *jusquAuTitre(const QString &compte, const QString &type) {
    // Each step ends with a look at the focus: reaching the next box proves that the value was
    // accepted. The first miss returns null, so a failure shows up as a failed QVERIFY(v) in the
    // caller and not as a puzzling error later in the test.
    Ventes *v = charger();
    if (!v) return nullptr;
    cliquerBoîte(v->ListeModifiable1(0));
    taper(v->ListeModifiable1(0), depuisUtf8("Maison"));
    entrée(v->ListeModifiable1(0));
    if (!v->ListeModifiable1(1)->hasFocus()) return nullptr;
    taper(v->ListeModifiable1(1), compte);
    entrée(v->ListeModifiable1(1));
    if (!v->Liste1->hasFocus()) return nullptr;
    // The type has to be found exactly once by its full text, so a misspelt name in a test stops
    // here and does not click on some other type.
    const auto trouvés = v->Liste1->findItems(type, Qt::MatchExactly);
    if (trouvés.size() != 1) return nullptr;
    // Clicking a line only selects the type; the button Choisir, number 14, confirms it and leads
    // to the title box.
    QTest::mouseClick(v->Liste1->viewport(), Qt::LeftButton, {}, v->Liste1->visualItemRect(trouvés[0]).center());
    QTest::mouseClick(v->Commande1(14), Qt::LeftButton);
    if (!v->ListeModifiable1(2)->hasFocus()) return nullptr;
    return v;
  }

  // Goes on from the title box to the sale panel of one title in the account Banque. The focus in
  // the date field is the sign that the title was found and the panel opened; for an unknown title
  // the result is null.
  Ventes *ouvrir(const QString &type, const QString &nom) {
    Ventes *v = jusquAuTitre(depuisUtf8("Banque"), type);
    if (!v) return nullptr;
    taper(v->ListeModifiable1(2), nom);
    entrée(v->ListeModifiable1(2));
    return v->Text1(0)->hasFocus() ? v : nullptr;
  }

 private slots:
  // Apart from the replacement screens, only those of the sale are registered, which is why
  // chargementSansFichier() finds commands 1 to 4 disabled.
  void initTestCase() {
    enregistrerÉcransRemplaçants();
    enregistrerÉcransVente();
  }

  // The folder and the settings come first, since écrireFichier() at the end writes into them.
  // Today is fixed at 2024-01-10, the date the panel proposes, so the expected texts do not change
  // from one day to the next.
  void init() {
    réinitialiserPourTests();
    // tailleDePolice() changes this factor and puts back the font alone, so the factor is set
    // again for each test.
    Formes::définirFacteurÉcran(1.0);
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    paramètres().AideCachéeVente = 0;
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    fixerAujourdhui(QDate(2024, 1, 10));
    auto &é = état();
    é.DateConfirmée = false;
    aucunÉcranOuvert();
    é.NomFichier.clear();
    // A hand-over left by a test that stopped before loading the screen must not reach the next
    // one.
    remise = {};
    ViderPortefeuille(portefeuille());
    écrireFichier("Maison", Chr(161) + LSet("Banque", 30) + Chr(162) + LSet(cp("Épargne"), 30), fiches());
  }

  // The screen is unloaded first and the events still pending are handled, before the next init()
  // removes the folder it worked on. A reply still waiting means that a box expected by the test
  // did not open.
  void cleanup() {
    déchargerÉcran(QStringLiteral("ventes"));
    QCoreApplication::processEvents();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  // ---- Loading ----------------------------------------------------------------

  void chargementSansFichier() {
    Ventes *v = charger();
    QVERIFY(v);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("ventes"));
    QCOMPARE(v->Label4->text(), depuisUtf8(" Vendre un titre ou le retirer à son échéance"));
    QVERIFY(v->ListeModifiable1(0)->hasFocus());
    QVERIFY(v->ListeModifiable1(1)->isHidden());
    QVERIFY(v->Liste1->isHidden());
    // The list is made from the data files in the folder, and init() wrote a single one.
    QCOMPARE(v->ListeModifiable1(0)->éléments(), QStringList{"Maison"});
    // No screen of the command bar is registered in this program.
    for (int i = 1; i <= 4; ++i) QVERIFY(!v->Commande1(i)->isEnabled());
    QVERIFY(v->Commande1(0)->isEnabled());
  }

  // The controls' font steps down while "Noms des fichiers" stands higher
  // than 195 twips x the factor on the display, in a stand-in font too.
  void tailleDePolice_data() {
    QTest::addColumn<double>("facteur");
    QTest::addColumn<QString>("police");
    QTest::newRow("police de l'écran, 1,2") << 1.2 << QStringLiteral("Tahoma");
    QTest::newRow("remplaçante, 1,2") << 1.2 << QStringLiteral("Police absente");
    QTest::newRow("remplaçante, 1,75") << 1.75 << QStringLiteral("Police absente");
  }

  void tailleDePolice() {
    QFETCH(double, facteur);
    QFETCH(QString, police);
    const QString avant = Formes::police();
    // Puts the font back on the way out, even when a QVERIFY returns early; otherwise a failure
    // here would change the font of the tests that follow.
    const auto remettre = qScopeGuard([&] { Formes::définirPolice(avant); });
    Formes::définirFacteurÉcran(facteur);
    Formes::définirPolice(police);
    Ventes *v = charger();
    QVERIFY(v);
    // The helper returns a description of what is wrong with the font, and an empty text when the
    // size is right, so the description can serve as the failure message.
    const QString défaut = défautTaillePolice(v->ListeModifiable1(0)->font(), facteur);
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
  }

  // Twelve types, cash left out.
  void listeDesTypes() {
    Ventes *v = charger();
    QVERIFY(v);
    QCOMPARE(v->Liste1->count(), 12);
    QCOMPARE(v->Liste1->item(0)->text(), depuisUtf8("Actions"));
    QCOMPARE(v->Liste1->item(11)->text(), depuisUtf8("Titres divers"));
    QVERIFY(v->Liste1->findItems(depuisUtf8("Encaisse"), Qt::MatchExactly).isEmpty());
  }

  void remiseDeValeurs_data() {
    // The rows hand over one value more each time, and the focus tells how far the screen went: it
    // stops at the first step whose value is absent or not accepted. Code 170 is in neither entry
    // of the account list, and ALPHA in capitals still finds Alpha.
    QTest::addColumn<QByteArray>("compte");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("titre");
    QTest::addColumn<QString>("focus");
    QTest::newRow("compte inconnu") << Chr(170) << QByteArray("0") << QByteArray() << "compte";
    QTest::newRow("compte seul") << Chr(161) << QByteArray() << QByteArray() << "types";
    QTest::newRow("encaisse refusée") << Chr(161) << QByteArray("H") << QByteArray() << "types";
    QTest::newRow("titre inconnu") << Chr(161) << QByteArray("0") << LSet("Rien", 30) << "titre";
    QTest::newRow("les trois") << Chr(161) << QByteArray("0") << LSet("ALPHA", 30) << "date";
  }
  void remiseDeValeurs() {
    QFETCH(QByteArray, compte);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, titre);
    QFETCH(QString, focus);
    auto &é = état();
    // The hand-over has no file name in it here; the file already open is named in the global
    // state before the screen loads.
    é.NomFichier = "Maison";
    remise.compte = compte;
    remise.type = type;
    remise.titre = titre;
    Ventes *v = charger();
    QVERIFY(v);
    // The casts give the branches one common type, which the conditional operator needs: the
    // boxes, the list and the text fields are of different classes.
    QWidget *attendu = focus == "compte"  ? static_cast<QWidget *>(v->ListeModifiable1(1))
                       : focus == "types" ? static_cast<QWidget *>(v->Liste1)
                       : focus == "titre" ? static_cast<QWidget *>(v->ListeModifiable1(2))
                                          : static_cast<QWidget *>(v->Text1(0));
    QVERIFY(attendu->hasFocus());
    QVERIFY(Boites::vues().isEmpty());
    if (focus == "date") {
      QCOMPARE(v->Label4->text(), depuisUtf8(" Vendre des ACTIONS"));
      QCOMPARE(v->Text1(0)->text(), depuisUtf8("2024-01-10"));
      QCOMPARE(v->Text1(1)->text(), depuisUtf8("25,0000"));
      QCOMPARE(v->Text1(2)->text(), depuisUtf8("0"));
      QVERIFY(v->Option1(0)->isChecked());
      QCOMPARE(portefeuille().PlacementCourant, 0);
      // Tout is chosen at the opening, so the whole holding is counted: 4 + 4 + 4 = 12 shares at
      // the proposed price of 25, with fees of 0, give 300,00.
      QCOMPARE(v->Etiquette1(4)->text(), depuisUtf8("Actions vendues : 12,0000"));
      QCOMPARE(v->Etiquette1(5)->text(), depuisUtf8("Montant net de la vente : 300,00"));
      QVERIFY(v->Commande1(10)->isVisible() && v->Commande1(10)->isEnabled());
    }
    if (focus == "titre") QCOMPARE(v->Label4->text(), depuisUtf8(" Vendre des ACTIONS"));
  }

  // ---- The steps ------------------------------------------------------------------

  void inconnus_data() {
    // The step is also the index of the box typed into: 0 for the file, 1 for the account, 2 for
    // the title. One test body can thus walk to the step, type a name that does not exist and
    // check the message.
    QTest::addColumn<int>("étape");
    QTest::addColumn<QString>("tapé");
    QTest::addColumn<QString>("message");
    QTest::newRow("fichier") << 0 << depuisUtf8("Chalet") << depuisUtf8("Le fichier « Chalet » n'existe pas ou est abîmé.");
    QTest::newRow("compte") << 1 << depuisUtf8("Courtier") << depuisUtf8("Le compte « Courtier » n'existe pas.");
    QTest::newRow("titre") << 2 << depuisUtf8("Rien") << depuisUtf8("Le titre « Rien » n'existe pas.");
  }
  void inconnus() {
    QFETCH(int, étape);
    QFETCH(QString, tapé);
    QFETCH(QString, message);
    Ventes *v = étape == 2 ? jusquAuTitre(depuisUtf8("Banque"), depuisUtf8("Actions")) : charger();
    QVERIFY(v);
    if (étape == 1) {
      cliquerBoîte(v->ListeModifiable1(0));
      // Enter on the untouched box accepts the file it already offers, Maison being the only one
      // in the folder.
      entrée(v->ListeModifiable1(0));
      QVERIFY(v->ListeModifiable1(1)->hasFocus());
    }
    ComboTrie *b = v->ListeModifiable1(étape);
    taper(b, tapé);
    // Queued before Enter is pressed, because the box opens during that key press and takes its
    // answer from the queue.
    Boites::répondre(vbOK);
    entrée(b);
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, message);
    // No icon; the program's name as title.
    QCOMPARE(Boites::vues()[0].boutons, int(vbOKOnly));
    QCOMPARE(Boites::vues()[0].titre, depuisUtf8("Foyalis"));
    QVERIFY(b->hasFocus());
    QCOMPARE(portefeuille().PlacementCourant, -1);
    if (étape == 0) QVERIFY(état().NomFichier.isEmpty());
  }

  // A name that gets past the key filter (a file on disk whose name holds
  // a refused character, chosen in the list) is checked whole before it
  // becomes a path.
  void nomDeFichierRefuse() {
    // An empty file is enough here: it only has to appear in the list, and the name is refused
    // before the contents could matter.
    QVERIFY(dossier->écrire(QStringLiteral("a,b.ACH"), QByteArray()));
    Ventes *v = charger();
    QVERIFY(v);
    QVERIFY(choisirDansListe(v->ListeModifiable1(0), depuisUtf8("a,b")));
    Boites::répondre(vbOK);
    entrée(v->ListeModifiable1(0)->lineEdit());
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, MessageNomRefusé(depuisUtf8("a,b")));
    QVERIFY(état().NomFichier.isEmpty());
    QVERIFY(v->ListeModifiable1(1)->isHidden());
  }

  // The password is asked before the booking of interest writes the
  // revenue file; refused, nothing is written and no file opens.
  void motDePasseAvantInscription_data() {
    QTest::addColumn<bool>("accepté");
    QTest::newRow("refusé") << false;
    QTest::newRow("accepté") << true;
  }
  void motDePasseAvantInscription() {
    QFETCH(bool, accepté);
    QByteArray c = NouvelleFiche(FaireClé(Compte1, '4', "Certificat"));
    // Writes a value over a fixed range of the record. LSet pads it to the full width, so no old
    // bytes remain in the range and the fields after it keep their places.
    const auto poser = [&c](int position, int largeur, const QByteArray &valeur) {
      MidSet(c, position, largeur, LSet(valeur, largeur));
    };
    poser(113, 16, "10000");
    poser(129, 16, "10000");
    poser(161, 8, "20240131");
    poser(169, 8, "20260131");
    poser(186, 7, "3.6");
    poser(193, 2, "1");
    poser(294, 7, QByteArray::number(NuméroJour(2024, 2, 28)));
    écrireFichier("Banque", Chr(161) + LSet("Banque", 30), {c});
    // The revenue file must not exist yet, because its presence is the sign, in the check below
    // and at the end, that interest was booked.
    QVERIFY(!QFileInfo::exists(dossier->chemin("Banque.VEN")));
    // Today is moved past the 2024-02-28 stored in the record, so that interest is due when the
    // file opens and the accepted row has something to write.
    fixerAujourdhui(QDate(2024, 6, 1));
    état().DateConfirmée = true;
    // revenusÉcrits starts as true, the failing value: if the password check were not called, the
    // test could not pass by accident.
    bool demandé = false, revenusÉcrits = true;
    // The check looks at the disk at the very moment it is called, which proves the order of
    // password and booking. A refusal is told to the screen by emptying état().NomFichier.
    InstallerContrôleMotPasse([&] {
      demandé = true;
      revenusÉcrits = QFileInfo::exists(dossier->chemin("Banque.VEN"));
      if (!accepté) état().NomFichier.clear();
    });
    Ventes *v = charger();
    QVERIFY(v);
    QVERIFY(choisirDansListe(v->ListeModifiable1(0), depuisUtf8("Banque")));
    entrée(v->ListeModifiable1(0)->lineEdit());
    // Removed before the checks below: the function holds references to local variables, and a
    // failing check leaves the test at once.
    InstallerContrôleMotPasse({});
    QVERIFY(demandé);
    QVERIFY(!revenusÉcrits);
    QCOMPARE(QFileInfo::exists(dossier->chemin("Banque.VEN")), accepté);
    QCOMPARE(v->ListeModifiable1(1)->isVisible(), accepté);
    QCOMPARE(état().NomFichier.isEmpty(), !accepté);
    // A refused password is no unknown file.
    QVERIFY(Boites::vues().isEmpty());
  }

  void titreDeLaBarre_data() {
    // The verb depends on the type: shares are sold, certificates and protected funds are
    // withdrawn, and negotiable bonds can be either. The name of the type is set in capitals,
    // accented letters included, as in À TAUX FIXE.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("barre");
    QTest::newRow("actions") << depuisUtf8("Actions") << depuisUtf8(" Vendre des ACTIONS");
    QTest::newRow("certificats") << depuisUtf8("Certificats à taux fixe") << depuisUtf8(" Retirer des CERTIFICATS À TAUX FIXE");
    QTest::newRow("fonds protégés") << depuisUtf8("Fonds protégés") << depuisUtf8(" Retirer des FONDS PROTÉGÉS");
    QTest::newRow("obligations") << depuisUtf8("Obligations négociables")
                                 << depuisUtf8(" Vendre ou retirer des OBLIGATIONS NÉGOCIABLES");
  }
  void titreDeLaBarre() {
    QFETCH(QString, type);
    QFETCH(QString, barre);
    Ventes *v = jusquAuTitre(depuisUtf8("Banque"), type);
    QVERIFY(v);
    QCOMPARE(v->Label4->text(), barre);
    QVERIFY(v->Etiquette1(2)->isVisible());
  }

  // Choosing without a selected type warns, with the usual icon and title.
  void choisirSansType() {
    Ventes *v = charger();
    QVERIFY(v);
    cliquerBoîte(v->ListeModifiable1(0));
    entrée(v->ListeModifiable1(0));
    entrée(v->ListeModifiable1(1));
    QVERIFY(v->Liste1->hasFocus());
    // The selection is cleared by code, so the case holds whether or not the list selects a type
    // when it takes the focus.
    v->Liste1->clearSelection();
    Boites::répondre(vbOK);
    cliquer(v->Commande1(14));
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte,
             depuisUtf8("Cliquer sur l'un des types de placements.\r\nPuis appuyer sur le bouton « Choisir »."));
    // The mask keeps the icon bits. vbExclamation is 48, or 16 + 32, so the comparison fails for
    // vbCritical (16) and vbQuestion (32) although each shares a bit with it.
    QCOMPARE(Boites::vues()[0].boutons & vbExclamation, int(vbExclamation));
  }

  // Clicking the data-file box forgets the open data file.
  void boiteFichierOublieLeFichier() {
    // Starts from a fully opened panel, so that the click has something to undo: file name,
    // current title, account box and panel all have to go back to the first step.
    Ventes *v = ouvrir(depuisUtf8("Actions"), depuisUtf8("Alpha"));
    QVERIFY(v);
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    cliquerBoîte(v->ListeModifiable1(0));
    QVERIFY(état().NomFichier.isEmpty());
    QCOMPARE(portefeuille().PlacementCourant, -1);
    QVERIFY(v->ListeModifiable1(1)->isHidden());
    QVERIFY(v->Frame1(0)->isHidden());
  }

  // ---- The panel ----------------------------------------------------------------

  // The tranche choice comes only for tranches bought at different prices.
  void cadreDesTranches_data() {
    // Monétaire was bought at 1 and at 1.1 and still gets no choice, so the type counts as well as
    // the prices.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<bool>("cadre");
    QTest::newRow("prix différents") << depuisUtf8("Actions") << depuisUtf8("Alpha") << true;
    QTest::newRow("même prix") << depuisUtf8("Actions") << depuisUtf8("Pareil") << false;
    QTest::newRow("marché monétaire") << depuisUtf8("Fonds du marché monétaire") << depuisUtf8("Monétaire") << false;
  }
  void cadreDesTranches() {
    QFETCH(QString, type);
    QFETCH(QString, titre);
    QFETCH(bool, cadre);
    Ventes *v = ouvrir(type, titre);
    QVERIFY(v);
    // The frame depends on a part being sold: it is still hidden after the opening, and comes
    // after the quantity is confirmed with Enter.
    QVERIFY(v->Frame1(2)->isHidden());
    cliquer(v->Option1(1));
    QVERIFY(v->Text1(3)->isVisible() && v->Text1(3)->hasFocus());
    QVERIFY(v->Command1->isVisible());
    frapper(v->Text1(3), depuisUtf8("3"));
    entrée(v->Text1(3));
    QCOMPARE(v->Frame1(2)->isVisible(), cadre);
    if (cadre) {
      // The average gain is proposed; the computation waits for the choice.
      QVERIFY(v->Option1(4)->hasFocus() && v->Option1(4)->isChecked());
      QVERIFY(v->Label1(5)->text().contains(depuisUtf8("a varié entre 10,0000 et 20,0000.")));
      cliquer(v->Option1(3));
      // Option 3 counts the shares at the lowest price, 3 x 10 = 30,00. The average price is 180 /
      // 12 = 15 and would give 45,00, so this text proves that the choice changed the computation.
      QCOMPARE(v->Etiquette1(6)->text(), depuisUtf8("Coût d'achat : 30,00"));
      entrée(v->Option1(3));
    }
    QVERIFY(v->Text1(0)->hasFocus());
    // Only the end of the text is compared, because the word for the units in front of it depends
    // on the type.
    QVERIFY(v->Etiquette1(4)->text().endsWith(depuisUtf8(" vendues : 3,0000")));
    QVERIFY(v->Command1->isHidden());
  }

  // The title box reached from the steps offers its first title selected:
  // the title typed replaces it.
  void titreOffertSelectionne() {
    Ventes *v = jusquAuTitre(depuisUtf8("Banque"), depuisUtf8("Actions"));
    QVERIFY(v);
    ComboTrie *b = v->ListeModifiable1(2);
    QVERIFY(!b->currentText().isEmpty());
    QCOMPARE(b->lineEdit()->selectedText(), b->currentText());
    // Typed without selecting first: if the offered title were not selected, the new letters would
    // join it and the next comparison would fail.
    frapper(b, depuisUtf8("Alpha"));
    QCOMPARE(b->currentText(), depuisUtf8("Alpha"));
    entrée(b);
    QVERIFY(Boites::vues().isEmpty());
    QVERIFY(v->Text1(0)->hasFocus());
  }

  // The two option panels of a share give each access key to one option:
  // Alt and the letter choose it.
  void touchesDesOptions() {
    Ventes *v = ouvrir(depuisUtf8("Actions"), depuisUtf8("Alpha"));
    QVERIFY(v);
    cliquer(v->Option1(1));
    frapper(v->Text1(3), depuisUtf8("3"));
    entrée(v->Text1(3));
    QVERIFY(v->Frame1(2)->isVisible());
    QMap<QString, QStringList> parTouche;
    // Hidden buttons are passed over: they may share a letter with a visible one. Alpha with a
    // part sold is used because both option panels are then on the screen together.
    for (QAbstractButton *b : v->findChildren<QAbstractButton *>())
      if (b->isVisible() && !QKeySequence::mnemonic(b->text()).isEmpty())
        parTouche[QKeySequence::mnemonic(b->text()).toString()] << b->text();
    for (auto it = parTouche.cbegin(); it != parTouche.cend(); ++it)
      QVERIFY2(it.value().size() == 1, qPrintable(it.value().join(depuisUtf8(", "))));
    const struct {
      Qt::Key touche;
      int option;
    } choix[] = {{Qt::Key_P, 5}, {Qt::Key_E, 4}, {Qt::Key_G, 3}, {Qt::Key_M, 2}, {Qt::Key_A, 1}};
    for (const auto &[touche, option] : choix) {
      // The key goes to whichever widget has the focus, as it would from the keyboard, and the
      // window finds the option from the letter. The change may come after the key press returns,
      // hence the wait.
      QTest::keyClick(QApplication::focusWidget(), touche, Qt::AltModifier);
      ATTENDRE2(v->Option1(option)->isChecked(), qPrintable(v->Option1(option)->text()));
    }
  }

  // Going back to the date with an empty quantity sells everything again; a
  // quantity typed keeps the part.
  void focusDesOptions() {
    Ventes *v = ouvrir(depuisUtf8("Actions"), depuisUtf8("Alpha"));
    QVERIFY(v);
    cliquer(v->Option1(1));
    QVERIFY(v->Text1(3)->hasFocus());
    cliquer(v->Text1(0));
    QVERIFY(v->Option1(0)->isChecked());
    QVERIFY(v->Text1(3)->isHidden());
    QCOMPARE(v->Etiquette1(4)->text(), depuisUtf8("Actions vendues : 12,0000"));

    cliquer(v->Option1(2));
    QVERIFY(v->Text1(4)->hasFocus());
    QVERIFY(v->Text1(3)->isHidden());
    // An amount is typed but not confirmed; leaving for the fees must keep both the option and the
    // text, unlike the empty quantity above, which fell back to Tout.
    frapper(v->Text1(4), depuisUtf8("145"));
    cliquer(v->Text1(2));
    QVERIFY(v->Option1(2)->isChecked());
    QVERIFY(v->Text1(4)->isVisible());
    taper(v->Text1(2), depuisUtf8("5"));
    entrée(v->Text1(2));
    // The fees go to the chosen option, which passes on to its field.
    QVERIFY(v->Option1(2)->isChecked());
    QVERIFY(v->Text1(4)->hasFocus());
    QCOMPARE(v->Text1(4)->text(), depuisUtf8("145"));
    // A quantity of 0 chooses the amount.
    cliquer(v->Option1(1));
    // Selling 0 shares makes no sense as a quantity, so the screen passes to the amount option and
    // its field and hides the quantity; no message is expected.
    frapper(v->Text1(3), depuisUtf8("0"));
    entrée(v->Text1(3));
    QVERIFY(v->Option1(2)->isChecked());
    QVERIFY(v->Text1(4)->hasFocus());
    QVERIFY(v->Text1(3)->isHidden());
  }

  // A refused field keeps the focus and its message.
  void champsRefuses_data() {
    // Both values miss the limit by one: 2022-06-19 is the day before the last purchase of Alpha,
    // and 13 is one more than the 12 shares held.
    QTest::addColumn<int>("champ");
    QTest::addColumn<QString>("tapé");
    QTest::addColumn<QString>("message");
    QTest::newRow("date avant le dernier achat")
        << 0 << depuisUtf8("2022-06-19") << depuisUtf8("La date de la vente ne doit pas être antérieure à celle du dernier achat (2022-06-20).");
    QTest::newRow("quantité trop grande") << 3 << depuisUtf8("13") << depuisUtf8("Ce titre ne contient pas 13 actions.");
  }
  void champsRefuses() {
    QFETCH(int, champ);
    QFETCH(QString, tapé);
    QFETCH(QString, message);
    Ventes *v = ouvrir(depuisUtf8("Actions"), depuisUtf8("Alpha"));
    QVERIFY(v);
    // The quantity field appears once the option for a part is chosen; the date field is there
    // from the start.
    if (champ == 3) cliquer(v->Option1(1));
    taper(v->Text1(champ), tapé);
    Boites::répondre(vbOK);
    entrée(v->Text1(champ));
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, message);
    QVERIFY(v->Text1(champ)->hasFocus());
    QVERIFY(v->échecChamp());
  }

  // The keys of the fields: letters refused, the point typed becomes the
  // decimal comma with a blank thousands separator.
  void touchesDesChamps() {
    Ventes *v = ouvrir(depuisUtf8("Actions"), depuisUtf8("Alpha"));
    QVERIFY(v);
    QTest::keyClicks(v->Text1(0), "x/");
    QCOMPARE(v->Text1(0)->text(), depuisUtf8("2024-01-10"));
    cliquer(v->Text1(2));
    v->Text1(2)->clear();
    // Of the six keys, a is refused, the first point becomes the comma and the second point is
    // refused because a decimal comma is already there: 1, 2, comma and 5 remain.
    QTest::keyClicks(v->Text1(2), "1a2..5");
    QCOMPARE(v->Text1(2)->text(), depuisUtf8("12,5"));
    // Up goes to the nearest field above.
    QTest::keyClick(v->Text1(2), Qt::Key_Up);
    QVERIFY(v->Text1(1)->hasFocus());
  }

  // The sale date offers today: the date typed over it, however the box took
  // the focus, is the one the sale is stored on, in the revenue file too.
  void dateDeVenteTapee_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("à l'ouverture du panneau") << depuisUtf8("ouverture");
    QTest::newRow("par clic") << depuisUtf8("clic");
    QTest::newRow("par tabulation depuis « Tout »") << depuisUtf8("tabulation");
  }
  void dateDeVenteTapee() {
    QFETCH(QString, focus);
    Ventes *v = ouvrir(depuisUtf8("Actions"), depuisUtf8("Alpha"));
    QVERIFY(v);
    QLineEdit *date = v->Text1(0);
    QCOMPARE(date->text(), depuisUtf8("2024-01-10"));
    // The panel opens with the focus on the date, so the focus is first moved to the fees or to
    // Tout, and then comes back by the way under test.
    if (focus == depuisUtf8("clic")) {
      cliquer(v->Text1(2));
      cliquerÀDroite(date);
    } else if (focus == depuisUtf8("tabulation")) {
      cliquer(v->Option1(0));
      QTest::keyClick(v->Option1(0), Qt::Key_Tab);
    }
    ATTENDRE(date->hasFocus());
    // Typed without selecting first, as a user would: the field has to select its own text on each
    // way in, or the new date would be mixed with 2024-01-10.
    frapper(date, depuisUtf8("2023-12-10"));
    QCOMPARE(date->text(), depuisUtf8("2023-12-10"));
    entrée(date);
    QVERIFY(Boites::vues().isEmpty());
    // Queued after the check that the date raised no message, so the single box counted below is
    // the question asked by Terminer.
    Boites::répondre(vbYes);
    cliquer(v->Commande1(10));
    QCOMPARE(Boites::vues().size(), 1);
    // The revenue file (a container of CR LF lines): the sale's line, under
    // its year, carries the date typed, never today's.
    const QByteArray revenus = texteDuConteneur(dossier->lire("Maison.VEN"));
    QVERIFY(!revenus.isEmpty());
    QCOMPARE(revenus.count("2023-12-10"), 1);
    QVERIFY(!revenus.contains("2024-01-10"));
    QVERIFY(revenus.startsWith("2023"));
  }

  // The sale record carries the stored account name, whatever case typed.
  void compteDansUneAutreCasse() {
    Ventes *v = jusquAuTitre(depuisUtf8("BANQUE"), depuisUtf8("Actions"));
    QVERIFY(v);
    taper(v->ListeModifiable1(2), depuisUtf8("alpha"));
    entrée(v->ListeModifiable1(2));
    QVERIFY(v->Text1(0)->hasFocus());
    // The pending record has fixed positions counted from 1: the account in bytes 1 to 30, the
    // title in 32 to 61, the sale date in 140 to 149. The names come out as they are stored, not
    // as they were typed.
    const QByteArray &f = v->vente().fiche;
    QCOMPARE(Left(f, 30), LSet("Banque", 30));
    QCOMPARE(Mid(f, 32, 30), LSet("Alpha", 30));
    QCOMPARE(Mid(f, 140, 10), QByteArray("2024-01-10"));
    // Nothing is written before the commit.
    QVERIFY(!QFileInfo::exists(dossier->chemin("Maison.VEN")));
  }

  // Annuler goes back to the title box and forgets the pending sale.
  void annuler() {
    Ventes *v = ouvrir(depuisUtf8("Actions"), depuisUtf8("Alpha"));
    QVERIFY(v);
    cliquer(v->Commande1(11));
    QVERIFY(v->ListeModifiable1(2)->hasFocus());
    QCOMPARE(portefeuille().PlacementCourant, -1);
    QVERIFY(v->Frame1(0)->isHidden());
    QVERIFY(v->Etiquette1(4)->isHidden());
    QVERIFY(v->vente().fiche.isEmpty());
  }

  // The computation's corrections and results as the user types: a date
  // past the maturity, a capital withdrawn above the capital, a bond's
  // price proposed at the opening.
  void correctionsCertificat() {
    Ventes *v = ouvrir(depuisUtf8("Certificats à taux fixe"), depuisUtf8("Certificat"));
    QVERIFY(v);
    taper(v->Text1(0), depuisUtf8("2031-05-01"));
    entrée(v->Text1(0));
    // The record is due on 2030-01-01, so a later date is brought back to that day without a
    // message and the focus moves on.
    QCOMPARE(v->Text1(0)->text(), depuisUtf8("2030-01-01"));
    QVERIFY(v->Text1(1)->hasFocus());
    taper(v->Text1(1), depuisUtf8("1000"));
    entrée(v->Text1(1));
    // For a certificate, field 1 takes the capital withdrawn and not a price. With no rate in the
    // record the interest is 0, so the net amount equals the capital.
    QCOMPARE(v->Etiquette1(4)->text(), depuisUtf8("Capital vendu : 1000,00"));
    QCOMPARE(v->Etiquette1(5)->text(), depuisUtf8("Intérêts : 0"));
    QCOMPARE(v->Etiquette1(6)->text(), depuisUtf8("Montant net de la vente : 1000,00"));
    QCOMPARE(Trim(Mid(v->vente().fiche, 62, 16)), QByteArray("1000"));
    // The cost left is 4800 - 1000 = 3800, the figure that terminer() later finds in the stored
    // record.
    QCOMPARE(v->vente().coûtRestant, 3800.0);
  }
  void prixObligation() {
    Ventes *v = ouvrir(depuisUtf8("Obligations négociables"), depuisUtf8("Obligation"));
    QVERIFY(v);
    // The proposed price is the current one, 101, and not the purchase price of 96.
    QCOMPARE(v->Text1(1)->text(), depuisUtf8("101,0000"));
    QCOMPARE(v->Label1(2)->text(), depuisUtf8("Obligations : 5000"));
    QVERIFY(v->Label1(3)->text().startsWith(depuisUtf8("Valeur actuelle : ")));
    QVERIFY(v->Etiquette1(4)->text().startsWith(depuisUtf8("Montant net de la vente : ")));
  }

  // A bond sold with fees: the yield shown follows the gain shown, net of
  // the fees, and the pending record keeps that gain. The bond: 5000 at
  // 7.3 % (1.00 a day), cost 4800, coupons on 1 January and 1 July; sold
  // on 2021-03-01 at 102, 424 days held, 59 since the coupon: V = 5100 +
  // 59, G = 300.
  void venteObligationAvecFrais_data() {
    QTest::addColumn<QString>("partie");  // the face sold, empty for « Tout »
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("rendement");
    QTest::addColumn<QByteArray>("gainFiche");
    // 290 + 424 of coupons: 714 * 365 / 424 / 4800 = 12.81 %.
    QTest::newRow("tout") << QString() << depuisUtf8("Gain en capital : 290,00")
                          << depuisUtf8("Rendement depuis l'achat : 12,81 %") << QByteArray("290");
    // Half: 150 - 10, and 212 of coupons on a cost of 2400:
    // 352 * 365 / 424 / 2400 = 12.63 %.
    QTest::newRow("la moitié") << depuisUtf8("2500") << depuisUtf8("Gain en capital : 140,00")
                               << depuisUtf8("Rendement depuis l'achat : 12,63 %") << QByteArray("140");
  }
  void venteObligationAvecFrais() {
    QFETCH(QString, partie);
    QFETCH(QString, gain);
    QFETCH(QString, rendement);
    QFETCH(QByteArray, gainFiche);
    Ventes *v = ouvrir(depuisUtf8("Obligations négociables"), depuisUtf8("Obligation"));
    QVERIFY(v);
    // Each Enter confirms a field and moves to the next, in the order date, price, fees; the focus
    // is checked each time, so a refused value stops the test at its own field.
    taper(v->Text1(0), depuisUtf8("2021-03-01"));
    entrée(v->Text1(0));
    QVERIFY(v->Text1(1)->hasFocus());
    taper(v->Text1(1), depuisUtf8("102"));
    entrée(v->Text1(1));
    QVERIFY(v->Text1(2)->hasFocus());
    taper(v->Text1(2), depuisUtf8("10"));
    entrée(v->Text1(2));
    // An empty face leaves Tout chosen. For 2500 the part option opens the quantity field, which
    // here takes a face amount.
    if (!partie.isEmpty()) {
      cliquer(v->Option1(1));
      QVERIFY(v->Text1(3)->hasFocus());
      frapper(v->Text1(3), partie);
      entrée(v->Text1(3));
    }
    QVERIFY(Boites::vues().isEmpty());
    QCOMPARE(v->Etiquette1(7)->text(), gain);
    QCOMPARE(v->Etiquette1(8)->text(), rendement);
    QVERIFY(v->Etiquette1(8)->isVisible());
    QCOMPARE(Trim(Mid(v->vente().fiche, 150, 16)), gainFiche);
  }

  // ---- The commit ---------------------------------------------------------------

  // « Terminer » asks first; No leaves both files byte for byte and the
  // panel as it was; Yes stores the sale, forgets the title and goes back
  // to the title box, which lists what remains.
  void terminer_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("capital");  // typed into field 1 when not empty
    QTest::addColumn<int>("réponse");
    QTest::addColumn<QString>("reste");    // the title listed again, or not
    QTest::addColumn<QByteArray>("coût");  // its cost after the commit
    QTest::addColumn<bool>("revenu");      // a revenue record is written
    QTest::newRow("non: rien n'est écrit") << depuisUtf8("Certificats à taux fixe") << depuisUtf8("Certificat") << depuisUtf8("1000")
                                           << int(vbNo) << QString() << QByteArray() << false;
    // No rate: no interest, no revenue record; the capital goes down.
    QTest::newRow("oui: une partie du certificat retirée")
        << depuisUtf8("Certificats à taux fixe") << depuisUtf8("Certificat") << depuisUtf8("1000") << int(vbYes) << depuisUtf8("Certificat")
        << QByteArray("3800") << false;
    QTest::newRow("oui: le fonds protégé vendu en entier") << depuisUtf8("Fonds protégés") << depuisUtf8("Protégé") << QString()
                                                           << int(vbYes) << QString() << QByteArray() << true;
    QTest::newRow("oui: toutes les actions vendues") << depuisUtf8("Actions") << depuisUtf8("Alpha") << QString() << int(vbYes)
                                                     << QString() << QByteArray() << true;
  }
  void terminer() {
    QFETCH(QString, type);
    QFETCH(QString, titre);
    QFETCH(QString, capital);
    QFETCH(int, réponse);
    QFETCH(QString, reste);
    QFETCH(QByteArray, coût);
    QFETCH(bool, revenu);
    // Read before the screen opens, so that the later comparisons show what the commit changed.
    const QByteArray ach = dossier->lire("Maison.ACH"), ven = dossier->lire("Maison.VEN");
    Ventes *v = ouvrir(type, titre);
    QVERIFY(v);
    if (!capital.isEmpty()) {
      taper(v->Text1(1), capital);
      entrée(v->Text1(1));
    }
    Boites::répondre(réponse);
    cliquer(v->Commande1(10));
    QCOMPARE(Boites::vues().size(), 1);
    const Boites::Vue &q = Boites::vues()[0];
    QCOMPARE(q.texte, depuisUtf8("Désirez-vous effectuer cette transaction?"));
    // vbDefaultButton2 makes No the default answer, so pressing Enter too quickly does not store a
    // sale.
    QCOMPARE(q.boutons, vbYesNo | vbExclamation | vbDefaultButton2);
    QCOMPARE(q.titre, TitreMessage);
    if (réponse == vbNo) {
      QCOMPARE(dossier->lire("Maison.ACH"), ach);
      QCOMPARE(dossier->lire("Maison.VEN"), ven);
      QVERIFY(v->Text1(0)->hasFocus());
      QVERIFY(v->Frame1(0)->isVisible());
      // After No the title is still the current one, so the user can correct the panel and press
      // Terminer again. The checks that follow concern a stored sale, hence the return.
      QVERIFY(portefeuille().PlacementCourant >= 0);
      return;
    }
    QVERIFY(v->ListeModifiable1(2)->hasFocus());
    QCOMPARE(portefeuille().PlacementCourant, -1);
    QVERIFY(v->Frame1(0)->isHidden());
    QVERIFY(v->Etiquette1(4)->isHidden());
    QVERIFY(dossier->lire("Maison.ACH") != ach);
    QCOMPARE(QFileInfo::exists(dossier->chemin("Maison.VEN")), revenu);
    QCOMPARE(v->ListeModifiable1(2)->éléments().contains(titre), !reste.isEmpty());
    // Walks the portfolio in memory up to the title. A title sold whole is not found and i ends at
    // NbTitres, which matches an empty expected cost; the certificate is found, with its cost down
    // to 3800.
    int i = 0;
    while (i < état().NbTitres && Trim(Champ(portefeuille().Placements[i], Champs::Titre)) != depuisÉcran(titre)) ++i;
    QCOMPARE(i < état().NbTitres, !coût.isEmpty());
    if (!coût.isEmpty()) QCOMPARE(Trim(Champ(portefeuille().Placements[i], Champs::Coût)), coût);
    // The name is put together from the counts of titles and boxes, with _reste when the title
    // remains, so that rows with equal counts still give different pictures.
    QVERIFY(capturer(v, depuisUtf8("ventes_terminer_") + QString::number(v->ListeModifiable1(2)->éléments().size()) +
                            depuisUtf8("_") + QString::number(Boites::vues().size()) + (reste.isEmpty() ? depuisUtf8("") : depuisUtf8("_reste")) +
                            depuisUtf8(".png")));
  }

  // What « Terminer » refuses before its question, with the message and
  // the focus it gives; nothing is written.
  void terminerRefuse_data() {
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("message");
    QTest::newRow("quantité qui attend son OK") << depuisUtf8("ok") << depuisUtf8("Cliquer sur « OK » pour confirmer la quantité ou le montant.");
    QTest::newRow("vente avant 1981") << depuisUtf8("1980") << depuisUtf8("La date de la vente doit être en 1981 ou après.");
    QTest::newRow("obligation sans fréquence")
        << depuisUtf8("fréquence")
        << depuisUtf8("La fréquence des paiements de ce placement doit être entre 1 et 12 mois : la corriger dans l'écran "
             "des achats avant de le vendre.");
  }
  void terminerRefuse() {
    QFETCH(QString, cas);
    QFETCH(QString, message);
    // The file written by init() is removed before the two cases below write their own Maison; the
    // first case works on the usual one.
    if (cas != depuisUtf8("ok")) QVERIFY(QFile::remove(dossier->chemin("Maison.ACH")));
    if (cas == depuisUtf8("1980")) {
      QByteArray f = autre(21, cp("Protégé"));
      // Bought in 1975, so that a sale in 1980 comes after the purchase: the date passes the check
      // of the field and is stopped by the rule of 1981 alone.
      ÉcrireChamp(f, Champs::Règlement, "19750101");
      écrireFichier("Maison", Chr(161) + LSet("Banque", 30), {f});
    } else if (cas == depuisUtf8("fréquence")) {
      QByteArray f = autre(10, "Obligation");
      ÉcrireChamp(f, Champs::Fréquence, "0");
      écrireFichier("Maison", Chr(161) + LSet("Banque", 30), {f});
    }
    // Read after the rewriting above, so it is the file as the screen finds it.
    const QByteArray ach = dossier->lire("Maison.ACH");
    Ventes *v = cas == depuisUtf8("ok")          ? ouvrir(depuisUtf8("Actions"), depuisUtf8("Alpha"))
                : cas == depuisUtf8("1980")      ? ouvrir(depuisUtf8("Fonds protégés"), depuisUtf8("Protégé"))
                                        : ouvrir(depuisUtf8("Obligations négociables"), depuisUtf8("Obligation"));
    QVERIFY(v);
    QWidget *focus = v->Text1(0);
    if (cas == depuisUtf8("ok")) {
      cliquer(v->Option1(1));
      // No Enter follows, so the quantity is still waiting for its OK when Terminer is pressed.
      // The focus is then expected back in this field, while the other cases expect it in the
      // date.
      frapper(v->Text1(3), depuisUtf8("5"));
      focus = v->Text1(3);
    } else if (cas == depuisUtf8("1980")) {
      taper(v->Text1(0), depuisUtf8("1980-06-01"));
      entrée(v->Text1(0));
    }
    Boites::répondre(vbOK);
    cliquer(v->Commande1(10));
    // One box in all: the refusal comes in place of the question and not before it.
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, message);
    QCOMPARE(Boites::vues()[0].boutons, vbOKOnly | vbExclamation);
    QVERIFY(focus->hasFocus());
    QVERIFY(portefeuille().PlacementCourant >= 0);
    QCOMPARE(dossier->lire("Maison.ACH"), ach);
    QVERIFY(!QFileInfo::exists(dossier->chemin("Maison.VEN")));
  }

  // The panels of each family, with the tranche frame and a balloon.
  void captures_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("nom");
    QTest::newRow("actions") << depuisUtf8("Actions") << depuisUtf8("Alpha") << depuisUtf8("ventes_actions.png");
    QTest::newRow("certificat") << depuisUtf8("Certificats à taux fixe") << depuisUtf8("Certificat") << depuisUtf8("ventes_certificat.png");
    QTest::newRow("obligation") << depuisUtf8("Obligations négociables") << depuisUtf8("Obligation") << depuisUtf8("ventes_obligation.png");
    QTest::newRow("fonds protégé") << depuisUtf8("Fonds protégés") << depuisUtf8("Protégé") << depuisUtf8("ventes_protege.png");
    QTest::newRow("bon du Trésor") << depuisUtf8("Bons du Trésor") << depuisUtf8("Bon") << depuisUtf8("ventes_bon.png");
  }
  void captures() {
    QFETCH(QString, type);
    QFETCH(QString, titre);
    QFETCH(QString, nom);
    Ventes *v = ouvrir(type, titre);
    QVERIFY(v);
    QCOMPARE(v->Text1(0)->text(), depuisUtf8("2024-01-10"));
    // The date's balloon shows with the focus.
    QVERIFY(v->bulleVisible());
    QCOMPARE(v->bulleAffichée(), 6);
    // Alpha is the one title of this table with tranches at different prices. Selling 7 of its 12
    // shares brings up the frame, so the picture shows it together with a chosen option.
    if (titre == depuisUtf8("Alpha")) {
      cliquer(v->Option1(1));
      frapper(v->Text1(3), depuisUtf8("7"));
      entrée(v->Text1(3));
      QVERIFY(v->Frame1(2)->isVisible());
      cliquer(v->Option1(3));
    }
    QVERIFY(capturer(v, nom));
  }
};

// The class with Q_OBJECT is declared in this source file, so the generated .moc file has to be
// included below it, once the class is complete.
QTEST_MAIN(TestVentes)
#include "tst_ventes.moc"
