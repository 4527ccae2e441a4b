// The slideshow options typed in the player's start window, then another
// album chosen, a slideshow run or the player ended, by clicks and keys in
// its shown, active window: the player's settings file holds the option at
// the end.
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QtTest>

#include "albums/album.h"
#include "albums/screens/panneauoptions.h"
#include "core/conteneur.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "platform/boites.h"
#include "platform/formes.h"
#include "platform/texte.h"
#include "player/lecteur.h"
#include "player/screens/diapo0.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// The values travel through the data table as int, the type its columns declare, and meet these
// names again in the switches and comparisons of sorties.
enum Édition { Vitesse, Délai, Disposition, Information };
enum Commande { AutreAlbum, VisionnerNon, VisionnerOui, Quitter, FermetureFenêtre };

}  // namespace

class TestDiapo0Sortie : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;
  QString disque;

  // An album of one section '-' Été and one item with a photo.
  void placerAlbum(const QString &nom) {
    // Positions count from 1 here: byte 1 holds the section code '-' and bytes 2 to 31 its name,
    // padded to 30. The item starts right after the header, at offset LongueurEntêteAlbum, and
    // refers to its section by the same code.
    QByteArray t = Space(LongueurEntêteAlbum);
    MidSet(t, 1, "-" + LSet(depuisÉcran(QString::fromUtf8("Été")), 30));
    t += Space(LongueurItem);
    ÉcrireChampItem(t, LongueurEntêteAlbum, ChampItem::Titre, "Plage");
    ÉcrireChampItem(t, LongueurEntêteAlbum, ChampItem::Photo, "Plage.png");
    ÉcrireChampItem(t, LongueurEntêteAlbum, ChampItem::Section, "-");
    QCOMPARE(EcrireFichierCompressé(t, disque + nom + ".ALB", disque), RésultatÉcriture::Écrit);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QDir().mkpath(disque + nom);
    QVERIFY(image.save(disque + nom + "/Plage.png"));
  }
  static void cliquerLigne(QListWidget *l, const QString &texte) {
    const auto t = l->findItems(texte, Qt::MatchExactly);
    QVERIFY2(!t.isEmpty(), qPrintable(texte));
    QVERIFY(l->isVisible() && l->isEnabled());
    // visualItemRect answers in viewport coordinates, so the click is sent to the viewport and not
    // to the list around it.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(t.first()).center());
  }
  // Replaces the text of a box by mouse and keys alone. The cursor goes to the end first because
  // Backspace erases what lies before it: from the middle, the loop would never see an empty box.
  static void taper(QLineEdit *w, const QString &texte) {
    QVERIFY(w->isVisible() && w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() / 2));
    ATTENDRE(w->hasFocus());
    QTest::keyClick(w, Qt::Key_End);
    while (!w->text().isEmpty()) QTest::keyClick(w, Qt::Key_Backspace);
    frapper(w, texte);
  }

 private slots:
  void initTestCase() { préparerBoîtesDeTest(); }
  void init() {
    réinitialiserPourTests();
    for (const QString &n : écransChargés()) déchargerÉcran(n);
    // The screens are unloaded above before the former folder goes, so none stays open on files
    // that are deleted under it.
    delete d;
    d = new DossierTest;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d->chemin("cache")));
    disque = d->chemin("disque/");
    QDir().mkpath(disque);
    Formes::définirFacteurÉcran(1);
  }
  void cleanup() {
    for (const QString &n : écransChargés()) déchargerÉcran(n);
    // An answer still queued means that a message box the row counted on never opened.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }
  void cleanupTestCase() { delete d; }

  // Crosses the options with the commands: 4 x 5 = 20 rows, named after both.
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
                                                           {"menu Quitter", Quitter},
                                                           {"bouton de fermeture", FermetureFenêtre}};
    for (const auto &[né, e] : éditions)
      for (const auto &[nc, c] : commandes) QTest::addRow("%s, %s", né, nc) << e << c;
  }
  void sorties() {
    QFETCH(int, édition);
    QFETCH(int, commande);
    placerAlbum("Vacances");
    placerAlbum("Noces");
    // Settings already in the Temp folder: no usage message.
    paramètres().VitesseLecture = "4";
    paramètres().DélaiMinimum = "8";
    paramètres().InfosAffichées = "111";
    paramètres().DernierAlbum = "Vacances";
    QVERIFY(EcrireParamètresLecteur());
    // Emptied after the save, so that the player can get 4, 8 and 111 from the file alone.
    paramètres() = Paramètres{};
    // The pointer turns null when the window is deleted, which is how the end of the player is
    // noticed below.
    QPointer<FenetreDiapo> f = démarrerLecteur(disque);
    QVERIFY(f);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f, attente::Borne));
    Diapo0 *diapo = f->diapo();
    PanneauOptions *o = diapo->Options;
    // Typing starts once the first focus has settled; a focus set later would take the keys away
    // from the box.
    ATTENDRE(o->Option2(0)->hasFocus());

    switch (édition) {
      case Vitesse:
        taper(o->Text2(0), "7");
        break;
      case Délai:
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
        cliquerLigne(diapo->List3, "Noces");
        ATTENDRE_EGAL(diapo->NomAlbum, QByteArray("Noces"));
        break;
      case VisionnerNon:
      case VisionnerOui:
        cliquerLigne(diapo->List1(1), QString::fromUtf8("Été"));
        // The answer is queued before the click because the box opens and is answered while
        // cliquer runs; the next check already finds it among the boxes seen.
        Boites::répondre(commande == VisionnerOui ? vbYes : vbNo);
        cliquer(diapo->Commande3);
        QVERIFY(!Boites::vues().isEmpty() && Boites::vues().last().texte.contains("visionner"));
        if (commande == VisionnerOui) {
          ATTENDRE(écranChargé("Diapo1"));
          QWidget *v = écranChargé("Diapo1");
          ATTENDRE(v->isActiveWindow());
          QTest::keyClick(v, Qt::Key_Escape);
          ATTENDRE(!écranChargé("Diapo1"));
        }
        break;
      // Both end the player in the common part below. The other commands leave the window open and
      // then quit by the menu, so that all rows reach the same reading of the file.
      case Quitter:
      case FermetureFenêtre:
        break;
    }
    if (f && commande != Quitter && commande != FermetureFenêtre) {
      // On screen: the option as typed.
      switch (édition) {
        case Vitesse: QCOMPARE(o->Text2(0)->text(), QString("7")); break;
        // Shown as typed until a box of the panel is entered again.
        case Délai: QCOMPARE(o->Text2(1)->text(), QString("1")); break;
        case Disposition: QVERIFY(o->Option2(1)->isChecked()); break;
        case Information: QVERIFY(!o->Check1(2)->isChecked()); break;
      }
    }
    QVERIFY(f);
    if (commande == FermetureFenêtre) {
      // What the window system sends when its close button is pressed.
      QCloseEvent fermeture;
      // Sent to the QWindow behind the widget, so that the close takes Qt's own way from the
      // window to FenetreDiapo.
      QCoreApplication::sendEvent(f->windowHandle(), &fermeture);
    } else {
      QMenuBar *barre = f->menuBar();
      QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(f->menuQuitter).center());
    }
    // The settings are read back after the window is gone, so that what is saved while it closes
    // counts too.
    ATTENDRE(!f);

    // The settings file as the next start reads it.
    paramètres() = Paramètres{};
    QVERIFY(!LireParamètresLecteur(disque));
    const Paramètres &p = paramètres();
    QCOMPARE(p.VitesseLecture, QByteArray(édition == Vitesse ? "7" : "4"));
    // The 1 typed stays 1 on screen but is stored as 2; a row that leaves the box alone keeps the
    // 8 written at the start.
    QCOMPARE(p.DélaiMinimum, QByteArray(édition == Délai ? "2" : "8"));
    QCOMPARE(p.DispositionPhoto, édition == Disposition ? 1 : 0);
    // One digit per check box: unchecking Check1(2) changes the third, from 111 to 110.
    QCOMPARE(p.InfosAffichées, QByteArray(édition == Information ? "110" : "111"));
  }
};

QTEST_MAIN(TestDiapo0Sortie)
#include "tst_diapo0_sortie.moc"
