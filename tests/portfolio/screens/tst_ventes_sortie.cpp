// The sale screen left or changed while a sale is typed and not committed:
// every way out asks whether to make the transaction; Yes stores the sale,
// No drops it. "Annuler" is the user's own choice to drop it. Driven
// through the shown main window.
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
#include "core/screens/gfichier.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/screens/feuille1.h"
#include "portfolio/screens/ventes.h"
#include "reports/screens/rapport1.h"
#include "support/controles.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"
#include "portfolio/fichierportefeuille.h"

namespace {

// First byte of the certificate's key. It is the same byte that opens the account's entry in
// ListeComptes in init, which ties the certificate to "Banque".
const char Compte1 = char(161);
// Compared whole with the text of the boxes shown, so a change of wording in the program has to be
// made here too, or the count of questions drops to 0.
const QString Question = QString::fromUtf8("Désirez-vous effectuer cette transaction?");

// A failed QVERIFY leaves this helper but not the test that called it; the caller carries on, and
// its next wait for the focus then fails as well.
void choisirEtEntrée(ComboTrie *b, const QString &texte) {
  QVERIFY(choisirDansListe(b, texte));
  QTest::keyClick(b->lineEdit(), Qt::Key_Return);
}

}  // namespace

// For each row, init writes a fresh data file to disk and empties the memory; sortie then types a
// sale, takes one way out and checks how often the question came up, what the disk holds and, if
// the sale screen is still there, that its first frame is hidden. The main window is shared by the
// rows.
class TestVentesSortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  // References, so that they follow what essai stores later on. They are bound to its members,
  // hence essai is declared before them.
  FenetrePrincipale *&fenêtre = essai.f;
  int &quitter = essai.quitter;

  // The certificate's capital in the data file on disk.
  double capitalSurDisque() {
    // Reads the file itself and not the portfolio in memory, so a sale made on screen but never
    // saved does not count. Maison.ACH is named outright because some rows have switched to
    // another file by then.
    const QList<QByteArray> lignes = lireMagasin(essai.données("Maison.ACH")).split('\n');
    // Records are looked for on every second line from index 3 on, and the first one whose start
    // matches the key gives the capital.
    for (int i = 3; i < lignes.size(); i += 2)
      if (lignes[i].startsWith(FaireClé(Compte1, CodeType(4), "Certificat")))
        return LireNombre(Champ(lignes[i], Champs::Coût));
    // No such record: -1 matches neither 3800 nor 4800, so the comparison in sortie fails.
    return -1;
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransAchat();
    enregistrerÉcransVente();
    enregistrerÉcransRapportActif();
    enregistrerÉcranFichiers();
    essai.installer();
    essai.montrer(QSize(1280, 1000));
  }
  void cleanupTestCase() { essai.fermer(); }
  void init() {
    réinitialiserPourTests();
    essai.préparer(QDate(2024, 1, 10));
    paramètres().AideCachéeVente = -1;
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    auto &é = état();
    é.DateConfirmée = false;
    // Another data file, for the data-file window's ways out.
    é.NomFichier = "Autre";
    // CréerFichier works on the name set just before it. "Maison" comes second so that it is the
    // current file when the certificate is saved below.
    CréerFichier();
    é.NomFichier = "Maison";
    CréerFichier();
    Portefeuille &p = portefeuille();
    p.ListeComptes = Chr(161) + LSet("Banque", 30);
    QByteArray f = NouvelleFiche(FaireClé(Compte1, CodeType(4), "Certificat"));
    ÉcrireChamp(f, Champs::Quantité, " 5000");
    // The sale of 1000 is measured against this capital: 4800 - 1000 = 3800 when it is stored,
    // 4800 when it is dropped.
    ÉcrireChamp(f, Champs::Coût, " 4800");
    ÉcrireChamp(f, Champs::Règlement, "20200101");
    ÉcrireChamp(f, Champs::Échéance, "20300101");
    p.Placements[0] = f;
    é.NbTitres = 1;
    // The record was put straight into memory, so the changed flag is set by hand before saving.
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    // With the file on disk, the copy in memory, the file name and the counters are cleared, so
    // the row has to open "Maison" through the sale screen as a user would.
    ViderPortefeuille(p);
    é.NomFichier.clear();
    é.NbTitres = 0;
    é.SectionChargée = 0;
  }
  void cleanup() {
    FermerÉcrans(0);
    QCoreApplication::processEvents();
    fixerAujourdhui(QDate());
    // An answer still queued means that a question expected by the row never came up. This also
    // covers rows that stopped before their own check.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  // Rows: the command run while 1000 of the certificate's capital is typed
  // (no Enter), the answer to the question (0: no question), whether the
  // sale is on disk afterwards (capital 3800 rather than 4800).
  void sortie_data() {
    QTest::addColumn<QString>("commande");
    QTest::addColumn<int>("réponse");
    QTest::addColumn<bool>("vendu");
    QTest::newRow("Terminer, Oui") << "terminer" << int(vbYes) << true;
    QTest::newRow("Annuler") << "annuler" << 0 << false;
    // Each of these nine commands gives two rows, Oui and Non, which makes 20 rows with the two
    // above.
    const std::pair<const char *, const char *> commandes[] = {
        {"Fermer", "fermer"},
        {"Bilan de l'actif", "bilan"},
        {"Acheter ou modifier", "acheter"},
        {"clic dans la boîte des comptes", "compte"},
        {"clic dans la boîte des titres", "titre"},
        {"menu vers un autre écran", "menu"},
        {"Quitter le logiciel", "quitter"},
        {"Ouvrir un fichier, un autre", "ouvrir"},
        {"Créer un nouveau fichier", "créer"},
    };
    for (const auto &[nom, commande] : commandes) {
      QTest::newRow((QByteArray(nom) + ", Oui").constData()) << commande << int(vbYes) << true;
      QTest::newRow((QByteArray(nom) + ", Non").constData()) << commande << int(vbNo) << false;
    }
  }
  // Goes through the sale screen in order: file, account, type of investment, title, amount. Each
  // wait for the focus proves that the previous step has been taken in before the next one is
  // typed.
  void sortie() {
    QFETCH(QString, commande);
    QFETCH(int, réponse);
    QFETCH(bool, vendu);

    QVERIFY(choisirMenu(fenêtre->Opération, 1));
    // The last check looks the screen up again by name rather than through this pointer, since a
    // way out may have closed it.
    auto *v = qobject_cast<Ventes *>(écranChargé(QStringLiteral("ventes")));
    QVERIFY(v);
    ATTENDRE(v->ListeModifiable1(0)->hasFocus());
    choisirEtEntrée(v->ListeModifiable1(0), QStringLiteral("Maison"));
    ATTENDRE(v->ListeModifiable1(1)->hasFocus());
    choisirEtEntrée(v->ListeModifiable1(1), QStringLiteral("Banque"));
    ATTENDRE(v->Liste1->hasFocus());
    const auto types = v->Liste1->findItems(QString::fromUtf8("Certificats à taux fixe"), Qt::MatchExactly);
    // Guards types[0] below against an empty result.
    QCOMPARE(types.size(), 1);
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(v->Liste1->viewport(), Qt::LeftButton, {}, v->Liste1->visualItemRect(types[0]).center());
    cliquer(v->Commande1(14));
    ATTENDRE(v->ListeModifiable1(2)->hasFocus());
    choisirEtEntrée(v->ListeModifiable1(2), QStringLiteral("Certificat"));
    ATTENDRE(v->Text1(0)->hasFocus());
    cliquer(v->Text1(1));
    // Selects what the box already holds, so that 1000 replaces it instead of being added to it.
    QTest::keyClick(v->Text1(1), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(v->Text1(1), "1000");

    // Queued before the command runs, because the question comes up while the command is being
    // handled. 0 queues nothing.
    if (réponse) Boites::répondre(réponse);
    if (commande == "terminer") {
      cliquer(v->Commande1(10));
    } else if (commande == "annuler") {
      // The sale screen stays open and goes back to the choice of title.
      cliquer(v->Commande1(11));
      ATTENDRE(v->ListeModifiable1(2)->hasFocus());
    } else if (commande == "fermer") {
      cliquer(v->Commande1(0));
      ATTENDRE(!écranChargé(QStringLiteral("ventes")));
    } else if (commande == "bilan") {
      cliquer(v->Commande1(1));
      ATTENDRE(écranChargé(QStringLiteral("rapport1")));
    } else if (commande == "acheter") {
      cliquer(v->Commande1(4));
      ATTENDRE(écranChargé(QStringLiteral("Feuille1")));
    } else if (commande == "compte") {
      // The screen is not left here: moving to the account box is what abandons the sale, and the
      // focus must still arrive there after the answer.
      cliquer(v->ListeModifiable1(1)->lineEdit());
      ATTENDRE(v->ListeModifiable1(1)->hasFocus());
    } else if (commande == "titre") {
      cliquer(v->ListeModifiable1(2)->lineEdit());
      ATTENDRE(v->ListeModifiable1(2)->hasFocus());
    } else if (commande == "menu") {
      QVERIFY(choisirMenu(fenêtre->Opération, 0));
      QVERIFY(écranChargé(QStringLiteral("Feuille1")));
    } else if (commande == "ouvrir" || commande == "créer") {
      // "Autre" was created by init, "Neuf" does not exist yet. The sale belongs to "Maison", so
      // with Oui it must be stored there and not in the file being opened.
      QVERIFY(essai.autreFichier(commande == "créer", commande == "créer" ? QStringLiteral("Neuf") : QStringLiteral("Autre")));
      ATTENDRE(!écranChargé(QStringLiteral("gfichier")));
      QCOMPARE(état().NomFichier, commande == "créer" ? QByteArray("Neuf") : QByteArray("Autre"));
    } else if (commande == "quitter") {
      QVERIFY(choisirMenu(fenêtre->fichier, 25));
      // The request to quit is recorded in this counter, and the row goes on to check the disk.
      QCOMPARE(quitter, 1);
    }
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    QStringList questions;
    // Other boxes may have been shown; counting this text alone also catches a question asked
    // twice.
    for (const Boites::Vue &b : Boites::vues())
      if (b.texte == Question) questions << b.texte;
    QCOMPARE(questions.size(), réponse ? 1 : 0);
    QCOMPARE(capitalSurDisque(), vendu ? 3800.0 : 4800.0);
    // On screen, when the sale screen stays: the title step, no pending sale.
    if (auto *s = qobject_cast<Ventes *>(écranChargé(QStringLiteral("ventes"))); s && commande != "quitter")
      QVERIFY(s->Frame1(0)->isHidden());
  }
};

QTEST_MAIN(TestVentesSortie)
#include "tst_ventes_sortie.moc"
