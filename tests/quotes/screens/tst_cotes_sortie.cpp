// The quote update screen left or changed while a cell is being typed (a
// new price, a symbol, a target): every command and every way out keeps
// what was typed in the data file. Driven through the shown main window.
#include <QGroupBox>
#include <QApplication>
#include <QMenuBar>
#include <QtTest>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/screens/feuille1.h"
#include "portfolio/screens/ventes.h"
#include "quotes/configcotes.h"
#include "quotes/screens/cotes.h"
#include "quotes/screens/hiscours.h"
#include "reports/screens/bilanven.h"
#include "reports/screens/rapport1.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"
#include "portfolio/fichierportefeuille.h"

namespace {

// Same code as the first byte of ListeComptes in init, Chr(161), so the keys built with it belong
// to the account "Banque".
const char Banque = char(161);

// The cell rectangle is in the grid's coordinates while the click goes to the viewport, hence the
// subtraction of the viewport's position. QVERIFY in a helper leaves only the helper: after a null
// rectangle the calling test runs on, already marked as failed, without a click.
void cliquerCellule(Grille *g, int r, int c) {
  const QRect rc = g->rectangleCellule(r, c);
  QVERIFY(!rc.isNull());
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rc.center() - g->viewport()->pos());
}

// Looks for the title in column 0 from row 1 on, row 0 being skipped. Returns -1 when the title is
// missing, so callers need a result above 0 before they click.
int rangée(Grille *g, const QByteArray &titre) {
  for (int r = 1; r < g->Rows(); ++r)
    if (Trim(g->TextMatrix(r, 0)) == titre) return r;
  return -1;
}

}  // namespace

class TestCotesSortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  // Both references are bound to members of essai, so essai has to stay declared above them.
  FenetrePrincipale *&fenêtre = essai.f;
  int &quitter = essai.quitter;

  // The share's record in the data file on disk.
  QByteArray acmeSurDisque() {
    // Reads the saved file, not the portfolio in memory, so it proves what a command really wrote.
    // Records are looked for at split positions 3, 5, 7 and so on; the match is on the whole key
    // (account, type, title). An empty result means the record was not found, which sortie reports
    // as a failure.
    const QList<QByteArray> lignes = lireMagasin(essai.données("Maison.ACH")).split('\n');
    for (int i = 3; i < lignes.size(); i += 2)
      if (lignes[i].startsWith(FaireClé(Banque, CodeType(0), "Acme"))) return lignes[i];
    return {};
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransAchat();
    enregistrerÉcransVente();
    enregistrerÉcransCotes();
    enregistrerÉcransHistoriqueCours();
    enregistrerÉcransRapportActif();
    enregistrerÉcranBilanRevenus();
    essai.installer();
    essai.montrer(QSize(1280, 1000));
  }
  void cleanupTestCase() { essai.fermer(); }
  void init() {
    réinitialiserPourTests();
    essai.préparer(QDate(2008, 3, 5));
    calculerDatesDuJour();
    // With the comma as decimal mark and the space for thousands, the typed "12,5" has to reach
    // the disk as 12.5.
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
    paramètres().DernierMarché = 0;
    EffaceTables();
    auto &é = état();
    é.DateConfirmée = false;
    é.NomFichier = "Maison";
    CréerFichier();
    Portefeuille &p = portefeuille();
    p.ListeComptes = Chr(161) + LSet("Banque", 30);
    for (const auto &[type, titre, symbole] : {std::tuple{0, "Acme", "ACM"}, std::tuple{10, "Oblig", "OBL"}}) {
      QByteArray f = NouvelleFiche(FaireClé(Banque, CodeType(type), titre));
      ÉcrireChamp(f, Champs::Symbole, symbole);
      ÉcrireChamp(f, Champs::Cours, "20");
      ÉcrireChamp(f, Champs::Quantité, "10");
      ÉcrireChamp(f, Champs::Coût, "200");
      // Type 0 goes to slot 0 and type 10 to slot 1; the two slots match NbTitres = 2 below.
      p.Placements[type ? 1 : 0] = f;
    }
    é.NbTitres = 2;
    // The records were put straight into memory, so the modified mark is set by hand before the
    // save. The portfolio is then emptied, which leaves the file as the place the screen gets its
    // rows from.
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    ViderPortefeuille(p);
    é.SectionChargée = 0;
  }
  // The screens close first and their pending events run, then the held date is released. An
  // answer still queued means an expected box never came, and that fails the test.
  void cleanup() {
    FermerÉcrans(0);
    QCoreApplication::processEvents();
    fixerAujourdhui(QDate());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  // Rows: the column typed into on Acme's row (1 symbol, 3 new price, 6
  // target) and its text, the command; the field expected on disk.
  void sortie_data() {
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("commande");
    const std::pair<const char *, const char *> commandes[] = {
        {"Entrée", "entrée"},
        {"Fermer", "fermer"},
        {"Bilan de l'actif", "bilan"},
        {"Évolution du cours", "évolution"},
        {"Acheter ou modifier", "acheter"},
        {"Vendre ou retirer", "vendre"},
        {"Bilan des revenus", "revenus"},
        {"Modifier le pays du marché, Annuler", "pays"},
        {"Mettre à jour sans marché", "internet"},
        {"clic sur une autre case", "case"},
        {"clic sur le fond", "fond"},
        {"menu vers un autre écran", "menu"},
        {"Quitter le logiciel", "quitter"},
    };
    // Three columns by thirteen commands give 39 rows, named like "cours, Fermer".
    for (const auto &[colonne, texte, nom] : {std::tuple{1, "ACX", "symbole, "}, std::tuple{3, "12,5", "cours, "},
                                             std::tuple{6, "30", "cible, "}})
      for (const auto &[c, commande] : commandes)
        QTest::newRow((QByteArray(nom) + c).constData()) << colonne << QString::fromLatin1(texte) << commande;
  }
  // Opens the screen, types into one cell of Acme's row without leaving the editor, runs the
  // command, then compares the cell, if the quote screen is still loaded, and the record on disk.
  // Only the row "entrée" confirms the text with Enter; in the others the command itself has to
  // take it over.
  void sortie() {
    QFETCH(int, colonne);
    QFETCH(QString, texte);
    QFETCH(QString, commande);

    QVERIFY(choisirMenu(fenêtre->Opération, 2));
    auto *e = qobject_cast<EcranCotes *>(écranChargé(QStringLiteral("cotes")));
    QVERIFY(e);
    const int r = rangée(e->Grille2, "Acme");
    QVERIFY(r > 0);
    cliquerCellule(e->Grille2, r, colonne);
    ATTENDRE(e->Texte2->isVisible() && e->Texte2->hasFocus());
    // The editor may open with the cell's old value, 20 for the price; selecting and deleting it
    // first keeps the typed text from being added to it.
    QTest::keyClick(e->Texte2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e->Texte2, Qt::Key_Delete);
    QTest::keyClicks(e->Texte2, texte);

    if (commande == "entrée") {
      QTest::keyClick(e->Texte2, Qt::Key_Return);
    } else if (commande == "fermer") {
      cliquer(e->Commande1(0));
    } else if (commande == "bilan") {
      cliquer(e->Commande1(1));
      ATTENDRE(écranChargé(QStringLiteral("rapport1")));
    } else if (commande == "évolution") {
      cliquer(e->Commande1(2));
      ATTENDRE(écranChargé(QStringLiteral("hiscours")));
    } else if (commande == "acheter") {
      cliquer(e->Commande1(3));
      ATTENDRE(écranChargé(QStringLiteral("Feuille1")));
    } else if (commande == "vendre") {
      cliquer(e->Commande1(4));
      ATTENDRE(écranChargé(QStringLiteral("ventes")));
    } else if (commande == "revenus") {
      cliquer(e->Commande1(5));
      ATTENDRE(écranChargé(QStringLiteral("bilanven")));
    } else if (commande == "pays") {
      cliquer(e->Commande1(8));
      ATTENDRE(e->Frame1->isVisible());
      cliquer(e->Command1(1));
    } else if (commande == "internet") {
      // The answer is queued before the click because the box opens while the click is being
      // handled.
      Boites::répondre(vbOK);  // no market chosen yet
      cliquer(e->Commande1(6));
      ATTENDRE(e->Frame1->isVisible());
      cliquer(e->Command1(1));
    } else if (commande == "case") {
      cliquerCellule(e->Grille2, rangée(e->Grille2, "Oblig"), 4);
    } else if (commande == "fond") {
      QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 5, e->height() - 5));
    } else if (commande == "menu") {
      QVERIFY(choisirMenu(fenêtre->Opération, 0));
      QVERIFY(écranChargé(QStringLiteral("Feuille1")));
    } else if (commande == "quitter") {
      QVERIFY(choisirMenu(fenêtre->fichier, 25));
      QCOMPARE(quitter, 1);
    }
    QCoreApplication::processEvents();
    // On screen, while the quote screen stays: the cell shows what was typed.
    if (auto *c = qobject_cast<EcranCotes *>(écranChargé(QStringLiteral("cotes")))) {
      // The editor, when it still holds a text, shows it over its cell.
      const bool ouvert = c->Texte2->isVisible() && !c->Texte2->text().isEmpty() && c->rangéeÉditeur() == rangée(c->Grille2, "Acme") &&
                          c->colonneÉditeur() == colonne;
      const QByteArray cellule =
          Trim(ouvert ? depuisÉcran(c->Texte2->text()) : c->Grille2->TextMatrix(rangée(c->Grille2, "Acme"), colonne));
      // The grid may format the number, so blanks go and the comma becomes a point: "12,50" is
      // read as 12.5. The symbol is compared as text.
      if (colonne == 1) QCOMPARE(cellule, QByteArray("ACX"));
      else QCOMPARE(LireNombre(QByteArray(cellule).replace(' ', "").replace(',', '.')), texte == "30" ? 30.0 : 12.5);
      // A command that leaves the quote screen open need not have saved yet, so the quit entry of
      // the file menu is chosen before the disk is read. The row "quitter" has already done so.
      if (commande != "quitter") QVERIFY(choisirMenu(fenêtre->fichier, 25));
    }
    const QByteArray f = acmeSurDisque();
    QVERIFY(!f.isEmpty());
    if (colonne == 1) QCOMPARE(Trim(Champ(f, Champs::Symbole)), QByteArray("ACX"));
    if (colonne == 3) QCOMPARE(LireNombre(Champ(f, Champs::Cours)), 12.5);
    if (colonne == 6) QCOMPARE(LireNombre(Champ(f, Champs::Cible)), 30.0);
  }
};

QTEST_MAIN(TestCotesSortie)
#include "tst_cotes_sortie.moc"
