// The data-file chooser of the budget, inventory and loan screens, reached
// with an edit typed and not committed, then each of its commands: the edit
// is in the data file it was typed for, or the user was asked and chose to
// drop it (the file deleted).
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <cerrno>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fond.h"
#include "core/screens/motpasse.h"
#include "household/budget.h"
#include "household/inventaire.h"
#include "household/screens/budget.h"
#include "household/screens/choixfichier.h"
#include "household/screens/emprunt.h"
#include "household/screens/inventaire.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/listestriees.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "sorties.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"
#include "household/emprunt.h"

namespace {

const char *const six[] = {".ACH", ".VEN", ".HIS", ".INV", ".BUD", ".EMP"};

// Works on any widget that takes the keys, so it serves the combos as well as the loan's text
// fields.
void taper(QWidget *w, const QString &texte) {
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w, Qt::Key_Backspace);
  frapper(w, texte);
}

// One loan as a fixed-width record of 130 characters: 30 + 30 + 20 + 10 + 12 + 1 + 5 + 2 + 12 + 7
// + 1. The second field, at offset 30, holds "Banque"; it is the one éditer() replaces and
// saisieSurDisque() reads back, so a change of width here must be made there too.
QByteArray loan(const char *description) {
  return LSet(description, 30) + LSet("Banque", 30) + LSet("A-1", 20) + LSet("2000-09-25", 10) + LSet("10000", 12) +
         '3' + LSet("5", 5) + "  " + LSet("0", 12) + LSet("6", 7) + '1';
}

enum EcranT { Budget, Inventaire_, Emprunt };
enum Commande { OuvrirMeme, OuvrirAutre, Nouveau, Supprimer, Renommer };

}  // namespace

// Each test types an edit, goes to the chooser, gives one command, closes the screen, and only
// then reads the files. éditer() and saisieSurDisque() hide what differs between the three
// screens, so that the tests themselves are written once.
class TestSortiesChoixFichier : public QObject {
  Q_OBJECT
  FenetreEssai fenêtre;

  QString chemin(const QString &nom) const { return fenêtre.données(nom); }
  // The edit as the data file nom holds it; empty when not there.
  QByteArray saisieSurDisque(int écran, const QString &nom) {
    if (écran == Budget) {
      const QByteArray texte = lireMagasin(chemin(nom + ".BUD"));
      QByteArray bloc;
      for (const QByteArray &l : texte.split('\n'))
        if (l.startsWith("2026")) bloc = l.endsWith('\r') ? l.chopped(1) : l;
      // No block of 2026, or no .BUD file, counts as no edit.
      if (bloc.isEmpty()) return {};
      // Looks for the first item with a planned amount in March. The result reads as name, "=",
      // amount, for example an item followed by "=7", the form éditer() builds in attendu.
      for (int s = 1; s <= NbItemsBudget; ++s)
        if (MontantPrévu(bloc, DébutRevenusBudget, s, 3) != 0)
          return NomItem(bloc, DébutRevenusBudget, s) + "=" + Trim(TexteNombre(MontantPrévu(bloc, DébutRevenusBudget, s, 3)));
      return {};
    }
    if (écran == Inventaire_) {
      const QByteArray texte = lireMagasin(chemin(nom + ".INV"));
      // Skips the header and the 40-character name of the first item, then takes the 130
      // characters of its information. When the file is absent the text is empty and so is the
      // result.
      return Trim(texte.mid(LongueurEntêteInventaire + 40, 130));
    }
    QByteArray t;
    // If the file cannot be read, t stays empty and the result is empty too, which is what the
    // checks on "chalet" expect.
    LireFichierCompressé(t, chemin(nom + ".EMP"));
    return Trim(t.mid(30, 30));
  }

  // Searches the boxes shown so far in this test, not just the last one.
  static bool vue(const QString &texte) {
    for (const Boites::Vue &b : Boites::vues())
      if (b.texte.contains(texte)) return true;
    return false;
  }
  static QString nomDe(int écran) {
    return écran == Budget ? "budget" : écran == Inventaire_ ? "Inventaire" : "emprunt";
  }
  // The screen by its menu item, its edit typed and not committed.
  void éditer(int ecran, Ecran *&écran, ChoixFichier *&choix, QPushButton *&fermer, QByteArray &attendu) {
    // The results come back through the reference parameters. A failed check leaves this function
    // only, so callers look at QTest::currentTestFailed() before using the pointers.
    QVERIFY(choisirMenu(fenêtre.f->Opération, ecran == Budget ? 9 : ecran == Inventaire_ ? 7 : 5));
    écran = écranChargé(nomDe(ecran));
    QVERIFY(écran);
    if (auto *b = qobject_cast<EcranBudget *>(écran)) {
      ATTENDRE(b->Grille2->isVisible());
      const QRect rc = b->Grille2->rectangleCellule(1, 2);
      QTest::mouseClick(b->Grille2->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
      ATTENDRE(b->Texte2->hasFocus());
      frapper(b->Texte2, QStringLiteral("7"));
      // The name is taken from the grid row that received the amount, so the check also proves
      // that the 7 went to the right item.
      attendu = b->Grille2->TextMatrix(1, 1) + "=7";
      choix = b->choix();
      fermer = b->Commande1(0);
    } else if (auto *i = qobject_cast<EcranInventaire *>(écran)) {
      ATTENDRE(i->choixBien()->hasFocus());
      // "Lampe" is the item init() wrote to the file. Enter in this combo and then in the category
      // leads to its information field.
      taper(i->choixBien(), QStringLiteral("Lampe"));
      QTest::keyClick(i->choixBien(), Qt::Key_Return);
      QTest::keyClick(i->choixCatégorie(), Qt::Key_Return);
      ATTENDRE(i->information()->hasFocus());
      // Goes to the end of the text first, so that the typing is added to "Ancienne" and gives
      // "Ancienne bleue".
      QTest::keyClick(i->information(), Qt::Key_End, Qt::ControlModifier);
      frapper(i->information(), QStringLiteral(" bleue"));
      attendu = "Ancienne bleue";
      choix = i->choix();
      fermer = i->Commande1(0);
    } else {
      auto *m = qobject_cast<EcranEmprunt *>(écran);
      QVERIFY(m);
      ATTENDRE(m->Text1(0)->hasFocus());
      QVERIFY(choisirDansListe(m->ListeModifiable1(1), QStringLiteral("Auto")));
      QTest::keyClick(m->ListeModifiable1(1), Qt::Key_Return);
      ATTENDRE_EGAL(m->Text1(0)->text(), QStringLiteral("Auto"));
      // Choosing the loan moves the focus to this list. Waiting for it before the next click keeps
      // that move from taking the focus away from the field being edited.
      ATTENDRE(m->ListeModifiable1(3)->hasFocus());
      cliquerÀGauche(m->Text1(1));
      ATTENDRE(m->Text1(1)->hasFocus());
      taper(m->Text1(1), QStringLiteral("Caisse"));
      attendu = "Caisse";
      choix = m->choix();
      fermer = m->Commande1(0);
    }

  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransMotsPasse();
    enregistrerÉcransBudget();
    enregistrerÉcransInventaire();
    enregistrerÉcranEmprunt();
    fenêtre.installer();
  }
  void init() {
    réinitialiserPourTests();
    fenêtre.préparer(QDate(2026, 3, 15));
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    // Mode 5 makes the amount typed in the grid a planned one for the month, which is what
    // saisieSurDisque() looks for.
    paramètres().DernierModeBudget = 5;
    paramètres().DernièreFréquence = 3;
    paramètres().DernierPays = 1;
    paramètres().AideCachéeEmprunts = -1;
    EffaceTables();
    état().DateConfirmée = false;
    // "chalet" is created first and "Maison" second, so that "Maison" is the one left open and
    // "chalet" can serve as the other data file.
    état().NomFichier = "chalet";
    CréerFichier();
    état().NomFichier = "Maison";
    CréerFichier();
    // Builds the inventory file by hand: a header with one category, then one item. Each
    // replacement has the length of what it replaces (1 + 29 + 1 = 31 in the header), so the fixed
    // offsets still hold.
    QByteArray inv = Space(LongueurEntêteInventaire);
    inv.replace(0, 31, "A" + LSet("Salon", 29) + " ");
    QByteArray lampe = Space(LongueurBien);
    lampe.replace(0, 40, LSet("Lampe", 40));
    lampe.replace(40, 130, LSet("Ancienne", 130));
    lampe.replace(170, 10, "2020-01-02");
    lampe[199] = 'A';
    QVERIFY(écrireMagasin(inv + lampe, chemin("Maison.INV"), fenêtre.données() + "/"));
    // The loan is saved by the program's own function, with the modified flag and the loaded
    // section set for that call. Both the text and the section are then cleared, so that the
    // screen has to read the loan from disk.
    magasinEmprunts().TexteEmprunts = loan("Auto");
    magasinEmprunts().EmpruntsModifiés = true;
    état().SectionChargée = 4;
    EnregistrerEmprunts();
    magasinEmprunts().TexteEmprunts.clear();
    état().SectionChargée = 0;
    fenêtre.montrer(QSize(1100, 860));
  }
  void cleanup() {
    // Removed before the window closes, so that a fault left by a failed row does not disturb the
    // saves made on closing.
    chemins_essai::retirerPannes();
    fenêtre.fermer();
    fixerAujourdhui(QDate());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  void commandes_data() {
    QTest::addColumn<int>("ecran");
    QTest::addColumn<int>("commande");
    QTest::addColumn<int>("reponse");
    QTest::addColumn<QString>("fichier");  // where the edit is; empty: dropped by the user
    const QList<QPair<EcranT, const char *>> écrans = {
        {Budget, "budget"}, {Inventaire_, "inventaire"}, {Emprunt, "emprunt"}};
    struct C { Commande c; int réponse; const char *fichier; const char *nom; };
    // For Renommer the answer is not a button: 1 means a new name is entered and 0 that the input
    // is cancelled. With three screens and eight commands this makes 24 rows.
    const QList<C> commandes = {
        {OuvrirMeme, 0, "Maison", "Ouvrir le meme"},
        {OuvrirAutre, 0, "Maison", "Ouvrir un autre"},
        {Nouveau, vbYes, "Maison", "Nouveau: cree"},
        {Nouveau, vbNo, "Maison", "Nouveau: pas cree"},
        {Supprimer, vbYes, "", "Supprimer: oui"},
        {Supprimer, vbNo, "Maison", "Supprimer: non"},
        {Renommer, 1, "Manoir", "Renommer: nouveau nom"},
        {Renommer, 0, "Maison", "Renommer: annule"},
    };
    for (const auto &[é, né] : écrans)
      for (const C &c : commandes)
        QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(QString::fromUtf8(né), QString::fromUtf8(c.nom))))
            << int(é) << int(c.c) << c.réponse << QString::fromUtf8(c.fichier);
  }
  void commandes() {
    QFETCH(int, ecran);
    QFETCH(int, commande);
    QFETCH(int, reponse);
    QFETCH(QString, fichier);
    const QString nomÉcran = nomDe(ecran);
    Ecran *écran = nullptr;
    ChoixFichier *choix = nullptr;
    QPushButton *fermer = nullptr;
    QByteArray attendu;
    éditer(ecran, écran, choix, fermer, attendu);
    if (QTest::currentTestFailed()) return;

    QComboBox *liste = choix->ListeModifiable1;
    // The click takes the focus away from the field being edited, which is the moment the
    // uncommitted edit has to be kept.
    cliquerÀGauche(liste);
    ATTENDRE(choix->bouton(8)->isVisible());
    switch (commande) {
      case OuvrirMeme:
      case OuvrirAutre:
        taper(liste, commande == OuvrirMeme ? QStringLiteral("Maison") : QStringLiteral("chalet"));
        cliquerÀGauche(choix->bouton(8));
        break;
      case Nouveau:
        cliquerÀGauche(choix->bouton(10));
        QVERIFY(liste->currentText().isEmpty());
        frapper(liste, QStringLiteral("Neuf"));
        Boites::répondre(reponse);
        QTest::keyClick(liste, Qt::Key_Return);
        // The new data file exists only after "Oui"; in both cases the edit must be found in
        // "Maison" and not in "Neuf".
        QCOMPARE(QFileInfo::exists(chemin("Neuf.ACH")), reponse == vbYes);
        break;
      case Supprimer:
        taper(liste, QStringLiteral("Maison"));
        Boites::répondre(reponse);
        cliquerÀGauche(choix->bouton(9));
        break;
      case Renommer:
        taper(liste, QStringLiteral("Maison"));
        // A null string stands for a cancelled input box.
        Boites::répondreSaisie(reponse ? QStringLiteral("Manoir") : QString());
        cliquerÀGauche(choix->bouton(12));
        break;
    }
    // The answer must have been used by the command itself, before the screen is closed.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(écranChargé(nomÉcran), écran);
    cliquerÀGauche(fermer);
    ATTENDRE(!écranChargé(nomÉcran));

    if (fichier.isEmpty()) {
      // Checked after the screen has closed: a late save of the dropped edit would bring back a
      // file of "Maison" and fail here.
      for (const char *x : six) QVERIFY(!QFileInfo::exists(chemin(QStringLiteral("Maison") + x)));
      QVERIFY(état().NomFichier.isEmpty());
    } else {
      QCOMPARE(saisieSurDisque(ecran, fichier), attendu);
    }
    // Applies to the renaming to "Manoir": the old name must be gone, and not written again by the
    // closing screen.
    if (fichier != QLatin1String("Maison") && !fichier.isEmpty()) QVERIFY(!QFileInfo::exists(chemin("Maison.ACH")));
    // Nothing landed in another data file.
    QCOMPARE(saisieSurDisque(ecran, QStringLiteral("chalet")), QByteArray());
  }

  // The edit kept after its file refused the write (told as the chooser
  // takes the focus), then another data file opened from the chooser: the
  // edit is asked about by its file's name before the other file is read.
  void editionGardee_data() {
    QTest::addColumn<int>("ecran");
    QTest::addColumn<int>("reponse");
    // The loans screen writes its register more than once as the chooser
    // takes the focus, each refusal told: its rows would count boxes, not
    // the question.
    for (const auto &[é, né] : {std::pair{Budget, "budget"}, std::pair{Inventaire_, "inventaire"}})
      for (const auto &[r, nr] : {std::pair{int(vbYes), "Oui"}, std::pair{int(vbNo), "Non"}, std::pair{int(vbCancel), "Annuler"}})
        QTest::addRow("%s, %s", né, nr) << int(é) << r;
  }
  void editionGardee() {
    QFETCH(int, ecran);
    QFETCH(int, reponse);
    const char *extension = ecran == Budget ? ".BUD" : ecran == Inventaire_ ? ".INV" : ".EMP";
    // Read before the edit, as "Non" must leave the file like this: no amount for the budget,
    // "Ancienne" for the inventory.
    const QByteArray avant = saisieSurDisque(ecran, QStringLiteral("Maison"));
    Ecran *écran = nullptr;
    ChoixFichier *choix = nullptr;
    QPushButton *fermer = nullptr;
    QByteArray attendu;
    éditer(ecran, écran, choix, fermer, attendu);
    if (QTest::currentTestFailed()) return;
    // Refused as the chooser takes the focus, and once more (Oui: then written).
    const QString fichier = QStringLiteral("Maison") + QLatin1String(extension);
    // The save fails at its renaming step. With "Oui" it fails twice, as the chooser takes the
    // focus and again before the question, and the third attempt succeeds; with the other answers
    // it goes on failing until retirerPannes().
    chemins_essai::poserPanne(fichier, chemins_essai::Étape::Renommage, EIO, reponse == vbYes ? 2 : -1);
    QComboBox *liste = choix->ListeModifiable1;
    // The refusal told as the chooser takes the focus ("Vos modifications
    // sont gardées en mémoire ..."): its box is not what this test answers.
    Boites::sansAttente(true);
    cliquerÀGauche(liste);
    ATTENDRE(choix->bouton(8)->isVisible());
    // Switched back before the command, so that the question itself is answered from the queue.
    Boites::sansAttente(false);
    QVERIFY(vue(QStringLiteral("gardées en mémoire")));
    taper(liste, QStringLiteral("chalet"));
    Boites::répondre(reponse);
    // Annuler gives the chooser the focus back: its save is refused again.
    if (reponse == vbCancel) Boites::répondre(vbOK);
    cliquerÀGauche(choix->bouton(8));
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    QVERIFY(vue(QStringLiteral("Les modifications de ce fichier n'ont pas pu être enregistrées :\r\n« ") +
                chemin(fichier)));
    // "Annuler" stops the opening, so "Maison" stays the open data file; after "Oui" or "Non" the
    // program moves on to "chalet".
    QCOMPARE(état().NomFichier, reponse == vbCancel ? QByteArray("Maison") : QByteArray("chalet"));
    // The fault has to go before the screen closes, or the edit still waiting after "Annuler"
    // could not be written.
    chemins_essai::retirerPannes();
    QCoreApplication::processEvents();
    QCOMPARE(écranChargé(nomDe(ecran)), écran);
    // Annuler: the edit still waits, and the screen's close writes it.
    cliquerÀGauche(fermer);
    ATTENDRE(!écranChargé(nomDe(ecran)));
    // For the inventory, "Non" leaves "Ancienne", while "Oui" and "Annuler" both end with
    // "Ancienne bleue", the first written at the question and the second on closing.
    QCOMPARE(saisieSurDisque(ecran, QStringLiteral("Maison")), reponse == vbNo ? avant : attendu);
    QCOMPARE(saisieSurDisque(ecran, QStringLiteral("chalet")), QByteArray());
  }
};

QTEST_MAIN(TestSortiesChoixFichier)
#include "tst_choixfichier_sortie.moc"
