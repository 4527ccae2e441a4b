// The purchase screen left or changed while a field holds typed text: every
// command that leaves the open investment keeps what was typed, or drops it
// only after the user said so. Driven through the shown main window.
#include <QDir>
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
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/screens/feuille1.h"
#include "portfolio/screens/histacha.h"
#include "support/controles.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"
#include "portfolio/fichierportefeuille.h"

namespace {

// The one-byte code of the account "Banque": écrireFichier puts the same byte in front of that
// name in ListeComptes, so the keys built here belong to an account the file lists.
const char Compte1 = char(161);
// Keys from here differ by title alone, since account and type are fixed. Type 24 is the cash
// entry picked as "Encaisse" in the list of types.
QByteArray clé(const QByteArray &titre) { return FaireClé(Compte1, CodeType(24), titre); }

// Opens a menu of the bar by a click and clicks its item.
// The record of that key in the data file on disk (empty when none).
QByteArray ficheSurDisque(const QString &chemin, const QByteArray &k) {
  // Records sit on every second line, from index 3 on. An empty result means no such record, which
  // the deletion and rename checks rely on.
  const QList<QByteArray> lignes = lireMagasin(chemin).split('\n');
  for (int i = 3; i < lignes.size(); i += 2)
    if (majuscules(lignes[i].left(32)) == majuscules(k)) return lignes[i].trimmed();
  return {};
}

}  // namespace

// One window serves the whole class, while the data files and the program's state are rebuilt
// before each test row. The sortie rows type an amount without Enter, leave by one command, then
// judge by the file on disk.
class TestFeuille1Sortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  // Bound to the pointer inside essai, not a copy, so it follows the window that essai installs
  // later. It must stay declared after essai, as members are initialised in that order.
  FenetrePrincipale *&fenêtre = essai.f;
  int &quitter = essai.quitter;

  // Builds a data file through the program's own save. Name, investments and count go into the
  // shared state, are saved, then are emptied again, so a test sees only what it reads back from
  // disk.
  void écrireFichier(const QByteArray &nom, const QList<QByteArray> &fiches) {
    auto &é = état();
    é.NomFichier = nom;
    CréerFichier();
    Portefeuille &p = portefeuille();
    // One account entry is the code byte followed by the name padded to 30 characters, 31 bytes in
    // all.
    p.ListeComptes = Chr(161) + LSet("Banque", 30);
    for (int i = 0; i < fiches.size(); ++i) p.Placements[i] = fiches[i];
    é.NbTitres = static_cast<int>(fiches.size());
    // The investments were put straight into memory rather than through a screen, so the modified
    // flag is raised by hand before the save.
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    ViderPortefeuille(p);
    é.NbTitres = 0;
    é.NomFichier.clear();
    é.SectionChargée = 0;
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransAchat();
    enregistrerÉcranHistoriqueAchats();
    essai.installer();
    essai.montrer(QSize(1280, 1000));
  }
  void cleanupTestCase() { essai.fermer(); }

  // Qt Test runs this before each data row too, so a row that renames or deletes "Caisse" leaves
  // nothing for the next one.
  void init() {
    réinitialiserPourTests();
    essai.préparer(QDate(2026, 12, 15));
    paramètres().AideCachéeAchat = -1;
    état().DateConfirmée = false;
    QByteArray caisse = NouvelleFiche(clé("Caisse"));
    // The stored amount is 80.00 and the rows type 95, so the final check tells a kept entry from
    // the old value.
    ÉcrireChamp(caisse, Champs::Coût, "80.00");
    ÉcrireChamp(caisse, Champs::Échéance, "20261201");
    écrireFichier("Autre", {NouvelleFiche(clé("Ailleurs"))});
    écrireFichier("Maison", {caisse});
    // The order counts: the recent-file row clicks item 11 and expects "Autre", the second name
    // given here.
    fenêtre->afficherFichiersRécents({"Maison", "Autre"});
  }

  void cleanup() {
    FermerÉcrans(0);
    QCoreApplication::processEvents();
    fixerAujourdhui(QDate());
    // An answer left in the queue means that a question the test expected was never asked.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  // Rows: the edit (an existing cash amount typed, or a new cash account
  // with its amount typed), the command, the answers queued, the title the
  // investment has on disk afterwards (empty: dropped after the question).
  void sortie_data() {
    QTest::addColumn<bool>("nouveau");
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QList<int>>("réponses");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QByteArray>("titre");
    // Eleven commands run once on the existing investment and once on a new one, 22 rows in all;
    // the prefix in n keeps their names apart.
    for (const bool nouveau : {false, true}) {
      const QByteArray t = nouveau ? "Neuf" : "Caisse";
      const char *n = nouveau ? "nouvelle encaisse, " : "montant, ";
      auto ligne = [&](const char *nom) -> QTestData & { return QTest::newRow((QByteArray(n) + nom).constData()); };
      ligne("menu vers un autre écran") << nouveau << "menu" << QList<int>{} << QString() << t;
      ligne("Fermer") << nouveau << "fermer" << QList<int>{} << QString() << t;
      ligne("bouton Historique des achats") << nouveau << "historique" << QList<int>{} << QString() << t;
      ligne("clic dans la boîte des comptes") << nouveau << "compte" << QList<int>{} << QString() << t;
      ligne("clic dans la liste des types") << nouveau << "types" << QList<int>{} << QString() << t;
      ligne("Quitter le logiciel") << nouveau << "quitter" << QList<int>{} << QString() << t;
      ligne("fichier récent") << nouveau << "récent" << QList<int>{} << QString() << t;
      ligne("Renommer") << nouveau << "renommer" << QList<int>{} << QStringLiteral("Compte courant")
                        << QByteArray("Compte courant");
      // The same command with an empty typed answer stands for Cancel: the title stays, and the
      // typed amount must still be kept.
      ligne("Renommer, Annuler") << nouveau << "renommer" << QList<int>{} << QString() << t;
      ligne("Supprimer, Non") << nouveau << "supprimer" << QList<int>{int(vbNo)} << QString() << t;
      ligne("Supprimer, Oui") << nouveau << "supprimer" << QList<int>{int(vbYes)} << QString() << QByteArray();
    }
  }
  // Opens an investment by keyboard, types an amount without validating it, gives the row's
  // command, closes the screen if it is still there and reads the record from disk.
  void sortie() {
    QFETCH(bool, nouveau);
    QFETCH(QString, commande);
    QFETCH(QList<int>, réponses);
    QFETCH(QString, saisie);
    QFETCH(QByteArray, titre);

    QVERIFY(choisirMenu(fenêtre->Opération, 0));
    auto *f = qobject_cast<Feuille1 *>(écranChargé(QStringLiteral("Feuille1")));
    QVERIFY(f);
    // Each choice validated with Enter moves the focus on: file, account, type, then title.
    // Waiting for that focus shows the choice was taken before the next keys are sent.
    ATTENDRE(f->ListeModifiable1(0)->hasFocus());
    QVERIFY(choisirDansListe(f->ListeModifiable1(0), QStringLiteral("Maison")));
    QTest::keyClick(f->ListeModifiable1(0)->lineEdit(), Qt::Key_Return);
    ATTENDRE(f->ListeModifiable1(1)->hasFocus());
    QVERIFY(choisirDansListe(f->ListeModifiable1(1), QStringLiteral("Banque")));
    QTest::keyClick(f->ListeModifiable1(1)->lineEdit(), Qt::Key_Return);
    ATTENDRE(f->Liste1->hasFocus());
    QTest::keyClick(f->Liste1, Qt::Key_End);
    QCOMPARE(f->Liste1->currentItem()->text(), QStringLiteral("Encaisse"));
    QTest::keyClick(f->Liste1, Qt::Key_Return);
    ATTENDRE(f->ListeModifiable1(2)->hasFocus());
    QLineEdit *boîteTitre = f->ListeModifiable1(2)->lineEdit();
    QTest::keyClick(boîteTitre, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(boîteTitre, Qt::Key_Delete);
    // Queued before the keys, because the question comes up while Enter is being handled. An
    // existing title asks nothing, and an answer queued for it would be left over.
    if (nouveau) Boites::répondre(vbYes);  // the new investment's question
    QTest::keyClicks(boîteTitre, nouveau ? "Neuf" : "Caisse");
    QTest::keyClick(boîteTitre, Qt::Key_Return);
    QVERIFY(portefeuille().PlacementCourant >= 0);

    // The amount typed, without Enter.
    QLineEdit *montant = f->Texte1(3);
    cliquer(montant);
    QVERIFY(montant->hasFocus());
    QTest::keyClick(montant, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(montant, Qt::Key_Delete);
    QTest::keyClicks(montant, "95");

    // Answers go in before the command, since its boxes consume them while the click is still
    // being handled.
    for (int r : réponses) Boites::répondre(r);
    if (commande == "renommer") Boites::répondreSaisie(saisie);
    if (commande == "menu") {
      QVERIFY(choisirMenu(fenêtre->hist, 1));
      QVERIFY(écranChargé(QStringLiteral("histacha")));
    } else if (commande == "fermer") {
      cliquer(f->Commande1(0));
      ATTENDRE(!écranChargé(QStringLiteral("Feuille1")));
    } else if (commande == "historique") {
      cliquer(f->Commande1(5));
      ATTENDRE(écranChargé(QStringLiteral("histacha")));
    } else if (commande == "compte") {
      cliquer(f->ListeModifiable1(1)->lineEdit());
      ATTENDRE(f->ListeModifiable1(1)->hasFocus());
    } else if (commande == "types") {
      QTest::mouseClick(f->Liste1->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
      ATTENDRE(f->Liste1->hasFocus());
    } else if (commande == "quitter") {
      QVERIFY(choisirMenu(fenêtre->fichier, 25));
      // Quitting is only recorded in essai, so the test goes on and can look at the file.
      QCOMPARE(quitter, 1);
    } else if (commande == "récent") {
      QVERIFY(choisirMenu(fenêtre->fichier, 11));
      QCOMPARE(état().NomFichier, QByteArray("Autre"));
    } else if (commande == "renommer") {
      cliquer(f->Commande1(20));
    } else if (commande == "supprimer") {
      cliquer(f->Commande1(22));
    }
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    // The title typed at opening. It differs from the expected title after a rename, and it stands
    // in for it when the investment was deleted.
    const QByteArray tapé = nouveau ? "Neuf" : "Caisse";
    // On screen, when the purchase screen stays: its title box lists the
    // titles kept; then it is closed, which saves.
    if (écranChargé(QStringLiteral("Feuille1")) == f) {
      if (f->ListeModifiable1(2)->isVisible()) {
        const QStringList l = f->ListeModifiable1(2)->éléments();
        // One comparison for both outcomes: the expected title must be listed, or, after a
        // deletion, the typed one must not be.
        QCOMPARE(l.contains(QString::fromLatin1(titre.isEmpty() ? tapé : titre)), !titre.isEmpty());
      }
      cliquer(f->Commande1(0));
      ATTENDRE(!écranChargé(QStringLiteral("Feuille1")));
    }

    const QString ach = essai.données(QStringLiteral("Maison.ACH"));
    const QByteArray surDisque = ficheSurDisque(ach, clé(titre.isEmpty() ? tapé : titre));
    if (titre.isEmpty()) {
      QVERIFY(surDisque.isEmpty());
    } else {
      QVERIFY2(!surDisque.isEmpty(), titre.constData());
      QCOMPARE(LireNombre(Champ(surDisque, Champs::Coût)), 95.0);
      // After a rename the record must have moved, not been copied: nothing may remain under the
      // old key.
      if (titre != tapé) QVERIFY(ficheSurDisque(ach, clé(tapé)).isEmpty());
    }
  }

  // Opened from the menu with a data file chosen but not yet read: the screen
  // change reads it, and the screen shows its accounts and records.
  void menuAvecFichierChoisi() {
    état().NomFichier = "Maison";
    QCOMPARE(état().SectionChargée, 0);
    QVERIFY(choisirMenu(fenêtre->Opération, 0));
    auto *f = qobject_cast<Feuille1 *>(écranChargé(QStringLiteral("Feuille1")));
    QVERIFY(f);
    // With the file already chosen, the focus starts on the account box instead of the file box.
    ATTENDRE(f->ListeModifiable1(1)->hasFocus());
    QCOMPARE(état().SectionChargée, 1);
    QCOMPARE(f->ListeModifiable1(0)->currentText(), QStringLiteral("Maison"));
    QCOMPARE(f->ListeModifiable1(1)->éléments(), QStringList{QStringLiteral("Banque")});
    QCOMPARE(état().NbTitres, 1);
    QVERIFY(Boites::vues().isEmpty());
  }
};

// The class is declared in a source file, so its moc output has to be included after it for the
// link to succeed.
QTEST_MAIN(TestFeuille1Sortie)
#include "tst_feuille1_sortie.moc"
