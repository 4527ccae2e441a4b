// The slideshow options typed in the album screen's view mode, then the
// screen left or its album changed: by its own commands, the main window's
// menus, the home panel's background click and the end of the program, all
// driven by clicks and keys in the shown, active main window. The settings
// file holds the option once the screen is left.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QRadioButton>
#include <QtTest>

#include "albums/album.h"
#include "albums/screens/album.h"
#include "albums/screens/album2.h"
#include "albums/screens/panneauoptions.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "platform/boites.h"
#include "platform/formes.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// A bare screen with only a title bar, registered below as "symboles" so that a menu command has
// another screen to lead to.
class Ailleurs : public Ecran {
 public:
  Ailleurs() : Ecran(4000, 2000) { barreTitre(QStringLiteral("Ailleurs")); }
};

// Both enums are unscoped, so their values convert to int for the test table and serve directly as
// case labels after QFETCH.
enum Édition { Vitesse, Délai, Disposition, Information };
enum Commande { AutreAlbum, VisionnerNon, VisionnerOui, Fermer, ModeÉditionCmd, Menu, Accueil, Quitter, FermetureFenêtre };

}  // namespace

// Crosses each kind of edit with each way out of the screen. Every row starts from the same saved
// settings, makes one edit, runs one command, then reads the file back and checks all four
// settings, so a lost edit and a disturbed neighbour both show.
class TestPanneauOptionsSortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  // This and the next two are references into essai, so they follow any later change of its
  // members. essai is declared before them because members are initialized in declaration order.
  FenetrePrincipale *&fenêtre = essai.f;
  int &quitter = essai.quitter;
  std::unique_ptr<DossierTest> &dossier = essai.dossier;

  QString albums() const { return dossier->chemin("albums/"); }
  // Looks the screen up afresh on each call and gives null when it is not loaded, which the tests
  // use to see whether it was left.
  static Album *écran() { return qobject_cast<Album *>(écranChargé("Album")); }

  // An album of one section '-' Divers and one item with a photo.
  void écrireAlbum(const QString &nom) {
    // Positions count from 1: the section code "-" takes position 1 and its name the 30 after it,
    // "Divers" being padded with 24 spaces. The item's fields are written from the end of the
    // header, and its Section field repeats "-" to place it in that section.
    QByteArray t = Space(LongueurEntêteAlbum);
    MidSet(t, 1, 1, "-");
    MidSet(t, 2, 30, LSet("Divers", 30));
    ÉcrireChampItem(t, LongueurEntêteAlbum, ChampItem::Titre, "Neige");
    ÉcrireChampItem(t, LongueurEntêteAlbum, ChampItem::Photo, "neige.jpg");
    ÉcrireChampItem(t, LongueurEntêteAlbum, ChampItem::Section, "-");
    QCOMPARE(EcrireFichierCompressé(t, albums() + nom + ".ALB", albums()), RésultatÉcriture::Écrit);
    // The photos sit in a folder named after the album, beside its .ALB file, and the item's Photo
    // field holds the bare file name.
    QVERIFY(QDir().mkpath(albums() + nom));
    QImage i(40, 30, QImage::Format_RGB32);
    i.fill(Qt::blue);
    QVERIFY(i.save(albums() + nom + "/neige.jpg", "JPG"));
  }
  static void cliquerLigne(QListWidget *l, const QString &texte) {
    const auto t = l->findItems(texte, Qt::MatchExactly);
    QVERIFY2(!t.isEmpty(), qPrintable(texte));
    QVERIFY(l->isVisible() && l->isEnabled());
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(t.first()).center());
  }
  static void taper(QLineEdit *w, const QString &texte) {
    QVERIFY(w->isVisible() && w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() / 2));
    ATTENDRE(w->hasFocus());
    // Backspace deletes to the left, so the cursor must be at the end for the loop to empty the
    // box and stop. The old value goes key by key, and the panel sees each intermediate text.
    QTest::keyClick(w, Qt::Key_End);
    while (!w->text().isEmpty()) QTest::keyClick(w, Qt::Key_Backspace);
    frapper(w, texte);
  }

 private slots:
  // Runs once: the test message boxes and the screens are in place before init shows a window for
  // any row.
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransAlbums();
    enregistrerÉcran(QStringLiteral("symboles"), [] { return new Ailleurs; });
    essai.installer();
  }
  void init() {
    réinitialiserPourTests();
    essai.préparer(QDate(2026, 6, 15));
    QDir().mkpath(albums());
    essai.montrer(QSize(1100, 760));
  }
  void cleanup() {
    essai.fermer();
    // An answer still queued means that the question it was meant for never appeared, so the row
    // fails even if the settings are right.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  void sorties_data() {
    QTest::addColumn<int>("édition");
    QTest::addColumn<int>("commande");
    const QList<std::pair<const char *, int>> éditions = {{"vitesse 7", Vitesse},
                                                          {"délai 1 (compté 2)", Délai},
                                                          {"photo sur tout l'écran", Disposition},
                                                          {"sans la référence", Information}};
    const QList<std::pair<const char *, int>> commandes = {{"autre album", AutreAlbum},
                                                           {"Visionner: non", VisionnerNon},
                                                           {"Visionner: oui", VisionnerOui},
                                                           {"Fermer", Fermer},
                                                           {"Ajouter des photos à l'album", ModeÉditionCmd},
                                                           {"menu vers un autre écran", Menu},
                                                           {"clic sur le fond: accueil", Accueil},
                                                           {"menu Quitter le logiciel", Quitter},
                                                           {"fermeture de la fenêtre", FermetureFenêtre}};
    // Four edits by nine commands give 36 rows, each named after both, such as "vitesse 7, autre
    // album".
    for (const auto &[né, e] : éditions)
      for (const auto &[nc, c] : commandes) QTest::addRow("%s, %s", né, nc) << e << c;
  }
  void sorties() {
    QFETCH(int, édition);
    QFETCH(int, commande);
    écrireAlbum("Noël");
    écrireAlbum("Printemps");
    auto &p = paramètres();
    p.DossierAlbums = depuisÉcran(albums());
    p.DernierAlbum = depuisÉcran(QString::fromUtf8("Noël"));
    p.VitesseLecture = "4";
    p.DélaiMinimum = "8";
    p.InfosAffichées = "111";
    // Puts known values in the file before the screen opens, so that any difference read at the
    // end comes from the edit.
    QVERIFY(EcrireParamètresAlbum());
    // The mode is set before the menu opens the screen, since the option panel is used here in
    // view mode.
    état().ModeAlbum = ModeVisionnement;
    QVERIFY(choisirMenu(fenêtre->Opération, 24));
    Album *a = écran();
    QVERIFY(a);
    PanneauOptions *o = a->Options;
    // The focus on the first option shows that the panel is loaded; typing waits for that.
    ATTENDRE(o->Option2(0)->hasFocus());

    switch (édition) {
      case Vitesse:
        taper(o->Text2(0), "7");
        break;
      case Délai:
        // The box will show "1" but the setting counts as 2, so the screen and the file are
        // checked against different values below.
        taper(o->Text2(1), "1");
        break;
      case Disposition:
        cliquerÀGauche(o->Option2(1), 6);
        QVERIFY(o->Option2(1)->isChecked());
        break;
      case Information:
        cliquerÀGauche(o->Check1(2), 6);
        QVERIFY(!o->Check1(2)->isChecked());
        break;
    }

    switch (commande) {
      case AutreAlbum:
        cliquerLigne(a->List3, "Printemps");
        // The screen stays open here, so the edit has to survive the loading of another album.
        ATTENDRE_EGAL(magasinAlbum().NomAlbum, QByteArray("Printemps"));
        break;
      case VisionnerNon:
      case VisionnerOui:
        cliquerLigne(a->List1(1), "Divers");
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        Boites::répondre(commande == VisionnerOui ? vbYes : vbNo);
        cliquerÀGauche(a->Commande3(23), 6);
        QVERIFY(Boites::vues().last().texte.contains("visionner"));
        if (commande == VisionnerOui) {
          ATTENDRE(écranChargé("Album2"));
          QWidget *v = écranChargé("Album2");
          // Escape is sent only once the viewer is active; its closing is then awaited so that the
          // later checks find the album screen again.
          ATTENDRE(v->isActiveWindow());
          QTest::keyClick(v, Qt::Key_Escape);
          ATTENDRE(!écranChargé("Album2"));
        }
        break;
      case Fermer:
        cliquerÀGauche(a->Commande3(20), 6);
        break;
      case ModeÉditionCmd:
        cliquerÀGauche(a->Commande3(22), 6);
        break;
      case Menu:
        QVERIFY(choisirMenu(fenêtre->Opération, 3));
        ATTENDRE(écranChargé("symboles"));
        break;
      case Accueil:
        // A point close to the corner of the main area hits its background; the album screen must
        // then go away by itself.
        QTest::mouseClick(fenêtre->zone()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        ATTENDRE(!écran());
        break;
      case Quitter:
        QVERIFY(choisirMenu(fenêtre->fichier, 25));
        // The request to quit is only counted, so the test goes on and can read the file.
        ATTENDRE_EGAL(quitter, 1);
        break;
      case FermetureFenêtre:
        fenêtre->close();
        ATTENDRE(FinEffectuée());
        break;
    }

    // On screen while it stays: the option as typed.
    if ((a = écran()) && a->Mode() == ModeVisionnement && commande != Quitter && commande != FermetureFenêtre) {
      // Taken again from the screen just looked up, since the command may have replaced the one
      // held before.
      o = a->Options;
      switch (édition) {
        case Vitesse: QCOMPARE(o->Text2(0)->text(), QString("7")); break;
        // Shown as typed until a box of the panel is entered again.
        case Délai: QCOMPARE(o->Text2(1)->text(), QString("1")); break;
        case Disposition: QVERIFY(o->Option2(1)->isChecked()); break;
        case Information: QVERIFY(!o->Check1(2)->isChecked()); break;
      }
      // Leaving the screen is what the file check relies on when the command kept it open.
      cliquerÀGauche(a->Commande3(20), 6);
    } else if (a && commande != Quitter && commande != FermetureFenêtre) {
      // Reached when the screen is still there in another mode, as after the command that adds
      // photos: the panel is not checked, but the screen is left the same way. After quitting or
      // closing the window neither branch runs, so the end of the program must have saved the
      // option itself.
      cliquerÀGauche(a->Commande3(20), 6);
    }

    // The settings file as the next run reads it.
    p = Paramètres{};
    // p refers to the live settings, which were just reset, so the values compared below can come
    // only from the file and not from memory.
    QVERIFY(LireParamètresAlbum());
    QCOMPARE(p.VitesseLecture, QByteArray(édition == Vitesse ? "7" : "4"));
    QCOMPARE(p.DélaiMinimum, QByteArray(édition == Délai ? "2" : "8"));
    QCOMPARE(p.DispositionPhoto, édition == Disposition ? 1 : 0);
    // Unticking the third box turns "111" into "110"; in the other rows all three characters stay.
    QCOMPARE(p.InfosAffichées, QByteArray(édition == Information ? "110" : "111"));
  }
};

QTEST_MAIN(TestPanneauOptionsSortie)
#include "tst_panneauoptions_sortie.moc"
