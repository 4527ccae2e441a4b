// Every command that leaves or changes the loan on show, after a box typed
// and not committed by Enter: the edit is kept, or the user was asked and
// chose to drop it.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fond.h"
#include "core/screens/motpasse.h"
#include "household/emprunt.h"
#include "household/screens/choixfichier.h"
#include "household/screens/emprunt.h"
#include "household/screens/inventaire.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/listestriees.h"
#include "platform/texte.h"
#include "sorties.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// A loan record: description, lender, account, date, amount, frequency,
// duration, two blanks, payment, rate, country.
QByteArray fiche(const char *description) {
  // The widths add up to 130 bytes. The tests below read by offset: lender at 30, date at 80,
  // amount at 90, frequency at 102, and country in the last byte, 129. A changed width moves every
  // field after it.
  return LSet(description, 30) + LSet("Banque", 30) + LSet("A-1", 20) + LSet("2000-09-25", 10) + LSet("10000", 12) +
         '3' + LSet("5", 5) + "  " + LSet("0", 12) + LSet("6", 7) + '1';
}

// The record whose description is nom, empty when none.
QByteArray ficheDe(const QByteArray &texte, const QByteArray &nom) {
  // Steps by whole records, so a last piece shorter than 130 bytes is never read. The stored name
  // is padded to 30, hence the trim before comparing.
  for (int p = 0; p + 130 <= texte.size(); p += 130)
    if (Trim(texte.mid(p, 30)) == nom) return texte.mid(p, 130);
  return {};
}

// The edit left uncommitted when the command is given. The values travel through the data table as
// int columns, so sorties() compares them with the fetched int.
enum Saisie { Preteur, Montant, Frequence, Pays, NouvelEmprunt };
enum Commande {
  Fermer, SupprimerTout, AutreEntree, SupprimerCelui, AutreEmprunt, ChoixFichier_, Menu, Accueil, Quitter,
  FermerFenetre
};

}  // namespace

// Each test starts from a file holding two loans, "Auto" and "Maison". The rows of sorties() edit
// "Auto" or start "Bateau"; "Maison" is the witness that must come through unchanged unless
// everything is deleted.
class TestSortiesEmprunt : public QObject {
  Q_OBJECT
  FenetreEssai fenêtre;

  // Reads the file again at each call, so a check made on it proves what was written and not what
  // is still in memory.
  QByteArray disque() {
    QByteArray t;
    LireFichierCompressé(t, fenêtre.données("Maison.EMP"));
    return t;
  }
  // Empties the box with one Backspace per character counted from the end, then types. No Enter
  // follows: the edit must still be uncommitted when the command under test is given.
  void remplacer(QLineEdit *b, const QString &texte) {
    cliquerÀGauche(b);
    ATTENDRE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_End);
    for (int n = b->text().size(); n > 0; --n) QTest::keyClick(b, Qt::Key_Backspace);
    QCOMPARE(b->text(), QString());
    frapper(b, texte);
  }
  // A loan chosen in the list by a click, the arrow keys and Enter, then "Choisir".
  void choisirEmprunt(EcranEmprunt *e, const QString &nom) {
    QComboBox *l = e->ListeModifiable1(1);
    QVERIFY(choisirDansListe(l, nom));
    ATTENDRE(l->hasFocus());
    QTest::keyClick(l, Qt::Key_Return);
    // The description shows that the loan was loaded, and the focus on list 3 that the choice has
    // run to its end. Typing before that could be overtaken by the focus change.
    ATTENDRE_EGAL(e->Text1(0)->text(), nom);
    ATTENDRE(e->ListeModifiable1(3)->hasFocus());
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransMotsPasse();
    enregistrerÉcranEmprunt();
    enregistrerÉcransInventaire();
    fenêtre.installer();
  }
  void init() {
    réinitialiserPourTests();
    // The fixed day is the date that a new loan is expected to carry in sorties(), "2026-03-15".
    fenêtre.préparer(QDate(2026, 3, 15));
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    // Frequency 3 and country 1 match the bytes written by fiche(), so the choices made in
    // sorties(), stored as "8" and "0", differ from both the record and these last-used values.
    paramètres().DernièreFréquence = 3;
    paramètres().DernierPays = 1;
    paramètres().AideCachéeEmprunts = -1;
    EffaceTables();
    état().DateConfirmée = false;
    état().NomFichier = "Maison";
    CréerFichier();
    magasinEmprunts().TexteEmprunts = fiche("Auto") + fiche("Maison");
    // The text was put into the store directly, not through the screen, so the changed flag and
    // the loaded section are set by hand before the save.
    magasinEmprunts().EmpruntsModifiés = true;
    état().SectionChargée = 4;
    EnregistrerEmprunts();
    // Emptied so that the loans shown later have to come from the file. The 260 bytes checked next
    // are two records of 130.
    magasinEmprunts().TexteEmprunts.clear();
    QCOMPARE(disque().size(), 260);
    fenêtre.montrer(QSize(1100, 860));
  }
  void cleanup() {
    fenêtre.fermer();
    fixerAujourdhui(QDate());
    // An answer still queued means that a question the test expected was never asked.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  void sorties_data() {
    QTest::addColumn<int>("saisie");
    QTest::addColumn<int>("commande");
    QTest::addColumn<int>("reponse");
    QTest::addColumn<bool>("gardee");
    const QList<QPair<Saisie, const char *>> saisies = {
        {Preteur, "preteur"}, {Montant, "montant"}, {Frequence, "periode choisie"}, {Pays, "pays choisi"}, {NouvelEmprunt, "nouvel emprunt"}};
    struct C { Commande c; int réponse; bool gardée; const char *nom; };
    // Answer 0 stands for rows where no answer is taken from the table. The edit is lost only in
    // the two rows answered vbYes.
    const QList<C> commandes = {
        {Fermer, 0, true, "Fermer"},
        {SupprimerTout, vbNo, true, "Supprimer tout: non"},
        {SupprimerTout, vbYes, false, "Supprimer tout: oui"},
        {AutreEntree, 0, true, "Entrer un autre emprunt"},
        {SupprimerCelui, vbNo, true, "Supprimer cet emprunt: non"},
        {SupprimerCelui, vbYes, false, "Supprimer cet emprunt: oui"},
        {AutreEmprunt, 0, true, "autre emprunt choisi"},
        {ChoixFichier_, 0, true, "choix du fichier"},
        {Menu, 0, true, "menu vers l'inventaire"},
        {Accueil, 0, true, "fond vers l'accueil"},
        {Quitter, 0, true, "Quitter le logiciel"},
        {FermerFenetre, 0, true, "fermeture de la fenetre"},
    };
    // Five edits by twelve command rows make 60; the two rows skipped below for a new loan leave
    // 58.
    for (const auto &[s, ns] : saisies)
      for (const C &c : commandes) {
        // A new loan is no saved one: "Supprimer cet emprunt" takes it back without a question.
        if (s == NouvelEmprunt && c.c == SupprimerCelui) continue;
        QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(QString::fromUtf8(ns), QString::fromUtf8(c.nom))))
            << int(s) << int(c.c) << c.réponse << c.gardée;
      }
  }
  void sorties() {
    QFETCH(int, saisie);
    QFETCH(int, commande);
    QFETCH(int, reponse);
    QFETCH(bool, gardee);
    QVERIFY(choisirMenu(fenêtre.f->Opération, 5));
    auto *e = qobject_cast<EcranEmprunt *>(écranChargé(QStringLiteral("emprunt")));
    QVERIFY(e);
    ATTENDRE(e->Text1(0)->hasFocus());

    // The record looked up in the file at the end: the new loan's own name, or the loan that was
    // edited.
    const QByteArray nom = saisie == NouvelEmprunt ? "Bateau" : "Auto";
    if (saisie == NouvelEmprunt) {
      frapper(e->Text1(0), QStringLiteral("Bateau"));
    } else {
      choisirEmprunt(e, QStringLiteral("Auto"));
      QCOMPARE(e->Text1(0)->text(), QStringLiteral("Auto"));
      if (saisie == Preteur) remplacer(e->Text1(1), QStringLiteral("Caisse"));
      else if (saisie == Montant) remplacer(e->Text1(4), QStringLiteral("12000"));
      else if (saisie == Frequence) QVERIFY(choisirDansListe(e->ListeModifiable1(2), QStringLiteral("À chaque année")));
      else QVERIFY(choisirDansListe(e->ListeModifiable1(3), QStringLiteral("Canada")));
    }

    // Tells whether the loan screen is expected to survive the command. When it does, the test
    // closes it itself further down, so the file is read after a close in those rows too.
    bool resteOuvert = true;
    switch (commande) {
      case Fermer: cliquerÀGauche(e->Commande1(0)); resteOuvert = false; break;
      // The answer is queued before the click, because the box opens while the click is being
      // handled.
      case SupprimerTout: Boites::répondre(reponse); cliquerÀGauche(e->Commande1(1)); break;
      case AutreEntree:
        if (saisie == NouvelEmprunt) Boites::répondre(vbOK);  // neither a duration nor a payment
        cliquerÀGauche(e->Commande1(5));
        break;
      case SupprimerCelui: Boites::répondre(reponse); cliquerÀGauche(e->Commande1(6)); break;
      case AutreEmprunt:
        choisirEmprunt(e, QStringLiteral("Maison"));
        break;
      case ChoixFichier_: cliquerÀGauche(e->choix()->ListeModifiable1); break;
      case Menu: QVERIFY(sorties::sortir(fenêtre, sorties::Menu, 7)); resteOuvert = false; break;
      case Accueil: QVERIFY(sorties::sortir(fenêtre, sorties::Accueil, 0)); resteOuvert = false; break;
      case Quitter: QVERIFY(sorties::sortir(fenêtre, sorties::Quitter, 0)); resteOuvert = false; break;
      case FermerFenetre: QVERIFY(sorties::sortir(fenêtre, sorties::FermerFenetre, 0)); resteOuvert = false; break;
    }
    // Checked before the closing click below, so an answer meant for this command cannot be used
    // up by a question asked on closing.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    QCoreApplication::processEvents();
    if (resteOuvert) {
      QCOMPARE(écranChargé(QStringLiteral("emprunt")), e);
      cliquerÀGauche(e->Commande1(0));
    }
    if (commande != Quitter && commande != FermerFenetre) ATTENDRE(!écranChargé(QStringLiteral("emprunt")));

    const QByteArray texte = disque();
    // The other loan keeps its lender "Banque" whatever was done to the first one. After
    // "Supprimer tout" is confirmed its record is gone, and mid() on the empty result gives an
    // empty text.
    QCOMPARE(Trim(ficheDe(texte, "Maison").mid(30, 30)), commande == SupprimerTout && !gardee ? QByteArray() : QByteArray("Banque"));
    const QByteArray f = ficheDe(texte, nom);
    if (!gardee) {
      QVERIFY(f.isEmpty());
      return;
    }
    QVERIFY2(!f.isEmpty(), nom.constData());
    // Each edit is read at its offset in the record. The amount is stored as plain digits, without
    // the separators used on screen.
    switch (saisie) {
      case Preteur: QCOMPARE(Trim(f.mid(30, 30)), QByteArray("Caisse")); break;
      case Montant: QCOMPARE(Trim(f.mid(90, 12)), QByteArray("12000")); break;
      case Frequence: QCOMPARE(f.mid(102, 1), QByteArray("8")); break;
      case Pays: QCOMPARE(f.right(1), QByteArray("0")); break;
      case NouvelEmprunt: QCOMPARE(f.mid(80, 10), QByteArray("2026-03-15")); break;
    }
    // A field that was not edited must not change with the others: "Banque" stays for "Auto", and
    // "Bateau", given only a description, has a blank lender.
    if (saisie != Preteur) QCOMPARE(Trim(f.mid(30, 30)), saisie == NouvelEmprunt ? QByteArray() : QByteArray("Banque"));
  }
  // A data file created or opened through the screen's chooser, the screen
  // shown in the main window as the menu shows it: Enter in the fields
  // formats, checks and records as with a file open before the screen.
  void saisieApresLeChoixDuFichier_data() {
    QTest::addColumn<bool>("nouveau");
    QTest::addColumn<int>("aide");
    QTest::newRow("fichier créé") << true << -1;
    QTest::newRow("fichier ouvert") << false << -1;
    QTest::newRow("fichier créé, aide montrée") << true << 0;
    QTest::newRow("fichier ouvert, aide montrée") << false << 0;
  }
  void saisieApresLeChoixDuFichier() {
    QFETCH(bool, nouveau);
    QFETCH(int, aide);
    paramètres().AideCachéeEmprunts = aide;
    // With no data file named, the screen opens on its file chooser instead of on the loan's
    // description.
    état().NomFichier.clear();
    QVERIFY(choisirMenu(fenêtre.f->Opération, 5));
    auto *e = qobject_cast<EcranEmprunt *>(écranChargé(QStringLiteral("emprunt")));
    QVERIFY(e);
    QComboBox *c = e->choix()->ListeModifiable1;
    ATTENDRE(c->hasFocus());
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    frapper(c, nouveau ? QStringLiteral("Chalet") : QStringLiteral("Maison"));
    // Only a name not yet on disk brings a question. "Maison" was created by init(), so it opens
    // with no box, which the count below checks.
    if (nouveau) Boites::répondre(vbYes);
    QTest::keyClick(c, Qt::Key_Return);
    QCOMPARE(Boites::vues().size(), nouveau ? 1 : 0);
    ATTENDRE(e->Text1(0)->hasFocus());
    frapper(e->Text1(0), QStringLiteral("Bateau"));
    QTest::keyClick(e->Text1(0), Qt::Key_Return);
    QVERIFY(e->Text1(1)->hasFocus());
    // Enter on the three boxes left as they are moves from one to the next, up to the amount.
    for (int i = 1; i <= 3; ++i) QTest::keyClick(e->Text1(i), Qt::Key_Return);
    QVERIFY(e->Text1(4)->hasFocus());
    frapper(e->Text1(4), QStringLiteral("10000"));
    QTest::keyClick(e->Text1(4), Qt::Key_Return);
    QCOMPARE(e->Text1(4)->text(), QStringLiteral("10 000,00"));
    QVERIFY(e->Text1(5)->hasFocus());
    frapper(e->Text1(5), QStringLiteral("95"));
    Boites::répondre(vbOK);
    QTest::keyClick(e->Text1(5), Qt::Key_Return);
    // The boxes seen add up over the test: the creation question, if there was one, then the
    // refusal of 95, which lies outside 1 to 90.
    QCOMPARE(Boites::vues().size(), nouveau ? 2 : 1);
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Le taux des intérêts doit se situer entre 1 et 90 %."));
    QVERIFY(e->Text1(5)->hasFocus());
    // Read from the store in memory, not from the file: the amount was recorded by Enter in its
    // own box, although the rate after it was refused.
    const QByteArray f = ficheDe(magasinEmprunts().TexteEmprunts, "Bateau");
    QVERIFY(!f.isEmpty());
    QCOMPARE(Trim(f.mid(90, 12)), QByteArray("10000"));
  }
};

// The class is declared in a .cpp file, so the code moc makes for Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(TestSortiesEmprunt)
#include "tst_emprunt_sortie.moc"
