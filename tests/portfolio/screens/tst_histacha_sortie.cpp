// The purchase journal left or changed while a correction is being typed:
// every command keeps the correction (it goes into the journal file), but
// "Annuler", the user's own choice to drop it. Driven through the shown
// main window.
#include <QApplication>
#include <QComboBox>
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
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/screens/feuille1.h"
#include "portfolio/screens/histacha.h"
#include "support/controles.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/fichesachat.h"
#include "support/support.h"

namespace {

// A journal line holds the purchases of one year as records of 100 bytes set end to end; init()
// puts CR LF between the years. Zeta stands first in Bloc2025 although the grid shows Moyen in row
// 1, so moyenSurDisque() finds Moyen at p = 100.
const QByteArray Bloc2024 = ficheAchat("2024-07-01|Vieux|1|50|5|10");
const QByteArray Bloc2025 = ficheAchat("2025-03-12|Zeta|0|1234.5|100|12.345") + ficheAchat("2025-01-05|Moyen|4|500|500");

// Empties the box with the keys a user would press, then types. The click comes first because the
// keys need the focus; a failed QVERIFY leaves this helper alone, so the calling test goes on with
// the failure recorded.
void taper(QLineEdit *t, const QString &texte) {
  QTest::mouseClick(t, Qt::LeftButton);
  QVERIFY(t->hasFocus());
  QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(t, Qt::Key_Delete);
  frapper(t, texte);
}

}  // namespace

// init() rebuilds two data files, Porte and Autre; sortie() then opens a correction of Moyen in
// Porte, gives one command and reads the journal back from disk. Both files hold the same
// purchases of 2025, so a correction written to the wrong file would show in Autre.
class TestHistachaSortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  // References into essai have to be declared after it, since members are initialised in the order
  // of their declaration.
  FenetrePrincipale *&fenêtre = essai.f;
  int &quitter = essai.quitter;

  // The purchase of 2025-01-05 in the journal file: its title and cost.
  QPair<QByteArray, double> moyenSurDisque(const QString &fichier = QStringLiteral("Porte.HIS")) {
    // The test p + 100 <= size leaves out a shorter end: two records and a CR make 201 bytes, so p
    // takes 0 and 100 and stops at 200.
    for (const QByteArray &l : lireMagasin(essai.données(fichier)).split('\n'))
      for (qsizetype p = 0; l.startsWith("2025") && p + 100 <= l.size(); p += 100) {
        const FicheAchat f(l.mid(p, 100));
        if (f.champ(ChampsAchat::Date) == "2025-01-05")
          return {Trim(f.champ(ChampsAchat::Titre)), LireNombre(f.champ(ChampsAchat::Coût))};
      }
    // A lost purchase gives an empty title and 0, which matches none of the expected pairs.
    return {};
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransAchat();
    enregistrerÉcranHistoriqueAchats();
    enregistrerÉcranFichiers();
    essai.installer();
    essai.montrer(QSize(1280, 1000));
  }
  void cleanupTestCase() { essai.fermer(); }
  // CréerFichier() takes no name, so état().NomFichier is set before each call. Porte is named
  // again at the end, to be the file in use when the test starts.
  void init() {
    réinitialiserPourTests();
    essai.préparer(QDate(2026, 3, 15));
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
    paramètres().OrdreHistorique = 0;
    EffaceTables();
    état().DateConfirmée = false;
    état().NomFichier = "Porte";
    CréerFichier();
    état().SectionChargée = 0;
    QVERIFY(écrireMagasin(Bloc2024 + "\r\n" + Bloc2025 + "\r\n", essai.données("Porte.HIS"),
                          essai.données() + "/"));
    // Another data file with the same purchases of 2025.
    état().NomFichier = "Autre";
    CréerFichier();
    QVERIFY(écrireMagasin(Bloc2025 + "\r\n", essai.données("Autre.HIS"), essai.données() + "/"));
    état().NomFichier = "Porte";
    état().SectionChargée = 0;
    fenêtre->afficherFichiersRécents({"Porte", "Autre"});
  }
  // A prepared reply still waiting here means that an expected box did not open.
  void cleanup() {
    FermerÉcrans(0);
    QCoreApplication::processEvents();
    fixerAujourdhui(QDate());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  // Rows: the box typed into (0 title, 2 cost), its text, the command,
  // whether the correction is in the journal file afterwards.
  void sortie_data() {
    QTest::addColumn<int>("boîte");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("commande");
    QTest::addColumn<bool>("gardé");
    // Two boxes times fourteen commands make 28 rows; only the two Annuler rows expect the
    // correction to be dropped.
    for (const auto &[boîte, texte] : {std::pair{0, QStringLiteral("Moyen bis")}, std::pair{2, QStringLiteral("750")}}) {
      const QByteArray n = boîte ? "coût, " : "titre, ";
      auto ligne = [&](const char *nom) -> QTestData & { return QTest::newRow((n + nom).constData()); };
      ligne("Modifier") << boîte << texte << "modifier" << true;
      ligne("Annuler") << boîte << texte << "annuler" << false;
      ligne("Fermer") << boîte << texte << "fermer" << true;
      ligne("Imprimer") << boîte << texte << "imprimer" << true;
      ligne("Bilan de l'actif") << boîte << texte << "bilan" << true;
      ligne("Supprimer") << boîte << texte << "supprimer" << true;
      ligne("autre année, Choisir") << boîte << texte << "année" << true;
      ligne("Ordonner selon les titres") << boîte << texte << "ordre" << true;
      ligne("clic sur le fond") << boîte << texte << "fond" << true;
      ligne("menu vers un autre écran") << boîte << texte << "menu" << true;
      ligne("Quitter le logiciel") << boîte << texte << "quitter" << true;
      ligne("fichier récent") << boîte << texte << "récent" << true;
      ligne("Ouvrir un fichier, un autre") << boîte << texte << "ouvrir" << true;
      ligne("Créer un nouveau fichier") << boîte << texte << "créer" << true;
    }
  }
  void sortie() {
    QFETCH(int, boîte);
    QFETCH(QString, texte);
    QFETCH(QString, commande);
    QFETCH(bool, gardé);
    // Only the box typed into changes: the cost with Fermer expects Moyen and 750, the title with
    // Fermer expects Moyen bis and 500, and Annuler expects Moyen and 500 for both boxes.
    const QByteArray titre = gardé && boîte == 0 ? "Moyen bis" : "Moyen";
    const double coût = gardé && boîte == 2 ? 750 : 500;

    QVERIFY(choisirMenu(fenêtre->hist, 1));
    auto *e = qobject_cast<EcranHistacha *>(écranChargé(QStringLiteral("histacha")));
    QVERIFY(e);
    QCOMPARE(e->Combo1->currentText(), QStringLiteral("2025"));
    // Row 1 is Moyen (2025-01-05): its correction opened by a double click.
    const QRect rc = e->Grille2->rectangleCellule(1, 1);
    // The delay, one millisecond longer than the double-click interval, keeps this click from
    // being paired with an earlier one.
    QTest::mouseClick(e->Grille2->viewport(), Qt::LeftButton, {}, rc.center(), QApplication::doubleClickInterval() + 1);
    QTest::mouseDClick(e->Grille2->viewport(), Qt::LeftButton, {}, rc.center());
    ATTENDRE(e->Frame2->isVisible());
    QCOMPARE(e->Text1(0)->text(), QStringLiteral("Moyen"));
    taper(e->Text1(boîte), texte);

    if (commande == "modifier") {
      cliquerÀGauche(e->Command2(0));
    } else if (commande == "annuler") {
      cliquerÀGauche(e->Command2(1));
    } else if (commande == "fermer") {
      cliquerÀGauche(e->Commande1(0));
      ATTENDRE(!écranChargé(QStringLiteral("histacha")));
    } else if (commande == "imprimer") {
      cliquerÀGauche(e->Commande1(1));
      QVERIFY(e->Frame1->isVisible());
    } else if (commande == "bilan") {
      cliquerÀGauche(e->Commande1(2));
      ATTENDRE(!écranChargé(QStringLiteral("histacha")));
    } else if (commande == "supprimer") {
      cliquerÀGauche(e->Commande1(3));
      QVERIFY(e->Frame1->isVisible());
    } else if (commande == "année") {
      // Choosing in the list is half of the command and the button applies it. The journal then
      // stays on 2024, so the grid check at the end is passed over.
      QVERIFY(choisirDansListe(e->Combo1, QStringLiteral("2024")));
      cliquerÀGauche(e->Commande1(4));
      QCOMPARE(e->Combo1->currentText(), QStringLiteral("2024"));
    } else if (commande == "ordre") {
      cliquerÀGauche(e->Commande1(5));
      // The new order loads the screen again as another object, so the wait is for a pointer other
      // than e, which is then taken anew.
      ATTENDRE(écranChargé(QStringLiteral("histacha")) && écranChargé(QStringLiteral("histacha")) != e);
      e = qobject_cast<EcranHistacha *>(écranChargé(QStringLiteral("histacha")));
    } else if (commande == "fond") {
      QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 5, e->height() - 5));
    } else if (commande == "menu") {
      QVERIFY(choisirMenu(fenêtre->Opération, 0));
      QVERIFY(écranChargé(QStringLiteral("Feuille1")));
    } else if (commande == "récent") {
      QVERIFY(choisirMenu(fenêtre->fichier, 11));
      QCOMPARE(état().NomFichier, QByteArray("Autre"));
      // The other file's journal is not touched.
      QCOMPARE(moyenSurDisque(QStringLiteral("Autre.HIS")), qMakePair(QByteArray("Moyen"), 500.0));
    } else if (commande == "ouvrir" || commande == "créer") {
      QVERIFY(essai.autreFichier(commande == "créer", commande == "créer" ? QStringLiteral("Neuf") : QStringLiteral("Autre")));
      ATTENDRE(!écranChargé(QStringLiteral("gfichier")));
      QCOMPARE(état().NomFichier, commande == "créer" ? QByteArray("Neuf") : QByteArray("Autre"));
      QCOMPARE(moyenSurDisque(QStringLiteral("Autre.HIS")), qMakePair(QByteArray("Moyen"), 500.0));
    } else if (commande == "quitter") {
      QVERIFY(choisirMenu(fenêtre->fichier, 25));
      QCOMPARE(quitter, 1);
    }
    // Read by name from Porte.HIS, whichever file is open by now. The costs 500 and 750 are exact
    // in a double, so they can be compared for equality.
    QCOMPARE(moyenSurDisque(), qMakePair(titre, coût));
    // On screen, when the journal stays on 2025: the grid shows what is on
    // disk and no correction waits.
    if (auto *h = qobject_cast<EcranHistacha *>(écranChargé(QStringLiteral("histacha")));
        h && h->Combo1->currentText() == "2025" && état().NomFichier == "Porte") {
      QVERIFY(!h->Frame2->isVisible());
      QStringList titres;
      // Row 0 is left out as the heading. Columns 0 and 1 are both gathered, so the check does not
      // depend on which of them holds the titles after Ordonner.
      for (int r = 1; r < h->Grille2->Rows(); ++r)
        titres << versÉcran(h->Grille2->TextMatrix(r, 0)) << versÉcran(h->Grille2->TextMatrix(r, 1));
      QVERIFY2(titres.contains(versÉcran(titre)), qPrintable(titres.join('|')));
    }
  }
};

QTEST_MAIN(TestHistachaSortie)
#include "tst_histacha_sortie.moc"
