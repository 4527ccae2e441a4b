#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "albums/album.h"
#include "albums/calculsdiapo.h"
#include "albums/listediapo.h"
#include "albums/reglagesdiapo.h"
#include "albums/screens/album2.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "platform/boites.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/support.h"

namespace {

double g_horloge = 1000;

struct Item {
  QByteArray photo, titre, description, référence;
  int couleur = 0;
};

QByteArray album(const QList<Item> &items) {
  QByteArray t = Space(LongueurEntêteAlbum);
  auto o = [](const QByteArray &utf8) { return depuisÉcran(QString::fromUtf8(utf8)); };
  for (const Item &i : items) {
    QByteArray r = Space(LongueurItem);
    MidSet(r, 1, o(i.photo));
    MidSet(r, 66, QByteArray::number(i.couleur));
    MidSet(r, 81, o(i.titre));
    MidSet(r, 131, o(i.description));
    MidSet(r, 1631, o(i.référence));
    t += r;
  }
  return t;
}

// The same place and size within a twip (a centred photo may sit half a twip apart).
bool proche(const Cadre &a, const Cadre &b) {
  return qAbs(a.x - b.x) <= 1 && qAbs(a.y - b.y) <= 1 && qAbs(a.l - b.l) <= 1 && qAbs(a.h - b.h) <= 1;
}

QByteArray liste(int n) {
  QByteArray l;
  for (int k = 0; k < n; ++k) l += EntréeDiapo('A', k);
  return l;
}

// A long text of words.
QByteArray mots(int n) {
  QByteArray t;
  for (int i = 0; i < n; ++i) t += "mot" + QByteArray::number(i % 10) + ' ';
  return t.trimmed();
}

}  // namespace

// The viewer driven by keys and clicks in its shown, active window, under a
// clock the tests move.
class TestAlbum2 : public QObject {
  Q_OBJECT
  DossierTest *dossier = nullptr;

  static Album2 *viewer() { return qobject_cast<Album2 *>(écranChargé("Album2")); }
  // The album (items) and the source (entries), then the viewer loaded afresh.
  Album2 *ouvrir(const QList<Item> &items, const QByteArray &source) {
    magasinAlbum().TexteAlbum = album(items);
    Ouverture o;
    o.listeDiapo = source;
    auto *v = qobject_cast<Album2 *>(rechargerÉcran("Album2", o));
    if (!v) return nullptr;
    v->activateWindow();
    if (!QTest::qWaitForWindowActive(v, attente::Borne)) return nullptr;
    return v;
  }
  Album2 *ouvrir(const QList<Item> &items) { return ouvrir(items, liste(static_cast<int>(items.size()))); }
  // The clock moves on; each running timer of the viewer gets its turn.
  static void avancer(double secondes) {
    g_horloge += secondes;
    Album2 *v = viewer();
    if (!v) return QTest::qWait(140);
    // A timer that goes with its viewer before its turn has had it.
    std::vector<std::pair<QPointer<QTimer>, std::unique_ptr<QSignalSpy>>> tours;
    for (int i : {0, 1})
      if (QTimer *t = v->Timer1(i); t && t->isActive())
        tours.emplace_back(t, std::make_unique<QSignalSpy>(t, &QTimer::timeout));
    if (!QTest::qWaitFor(
            [&] {
              return std::all_of(tours.begin(), tours.end(), [](const auto &t) { return !t.first || t.second->count() > 0; });
            },
            attente::Borne))
      qWarning("%s", attente::abandon("the viewer's timers").constData());
  }
  static void touche(QWidget *w, Qt::Key k, const QString &texte = QString()) {
    QKeyEvent appui(QEvent::KeyPress, k, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relâche(QEvent::KeyRelease, k, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &relâche);
  }
  static void molette(QWidget *w, int delta) {
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
  }
  void image(const QString &nom, int l, int h, const char *format) {
    QImage i(l, h, QImage::Format_RGB32);
    i.fill(QColor(40, 120, 200));
    for (int x = 0; x < l; ++x) i.setPixel(x, h / 2, qRgb(250, 250, 0));
    QVERIFY(i.save(dossier->chemin("albums/Noel/" + nom), format));
  }
  static QColor couleur(QLabel *l) { return l->palette().color(QPalette::WindowText); }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAlbums();
  }
  void init() {
    déchargerÉcran("Album2");
    ATTENDRE(!viewer());
    delete dossier;
    dossier = new DossierTest;
    QDir().mkpath(dossier->chemin("albums/Noel"));
    QDir().mkpath(dossier->chemin("photos"));
    réinitialiserPourTests();
    g_horloge = 1000;
    album2_essai::fixerHorloge([] { return g_horloge; });
    Paramètres &p = paramètres();
    DéfautsDiaporama(p);
    p.DispositionPhoto = 1;
    p.DossierAlbums = depuisÉcran(dossier->chemin("albums/"));
    p.DossierPhotos = depuisÉcran(dossier->chemin("photos/"));
    magasinAlbum().NomAlbum = "Noel";
    image("grande.jpg", 400, 300, "JPG");
    image("petite.bmp", 40, 90, "BMP");
    QVERIFY(QFile::copy(QStringLiteral(FOYALIS_SOURCE_DIR "/tests/albums/screens/donnees/photo.gif"),
                        dossier->chemin("albums/Noel/photo.gif")));
  }
  void cleanup() {
    déchargerÉcran("Album2");
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }
  void cleanupTestCase() {
    déchargerÉcran("Album2");
    delete dossier;
  }

  // The photo fitted to the whole window (text over it) or to the left panel;
  // every picture format, and the text at the bottom or beside the photo.
  void disposition_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QSize>("naturelle");
    QTest::newRow("texte sur la photo, JPEG agrandi") << 1 << QByteArray("grande.jpg") << QSize(400, 300);
    QTest::newRow("texte sur la photo, BMP étroit") << 1 << QByteArray("petite.bmp") << QSize(40, 90);
    QTest::newRow("texte sur la photo, GIF") << 1 << QByteArray("photo.gif") << QSize(16, 8);
    QTest::newRow("photo à gauche, JPEG") << 0 << QByteArray("grande.jpg") << QSize(400, 300);
    QTest::newRow("photo à gauche, GIF") << 0 << QByteArray("PHOTO.GIF") << QSize(16, 8);
  }
  void disposition() {
    QFETCH(int, mode);
    QFETCH(QByteArray, fichier);
    QFETCH(QSize, naturelle);
    paramètres().DispositionPhoto = mode;
    Album2 *v = ouvrir({{fichier, "Le sapin", "Décoré la veille.", "Réf. 12", 3}});
    QVERIFY(v);
    QCOMPARE(v->ModeDiapo(), mode);
    QVERIFY(v->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(v->isActiveWindow());
    QCOMPARE(v->geometry().topLeft(), QPoint(0, 0));
    const QRect écran = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(v->width(), écran.width());
    QCOMPARE(v->height(), qRound((écran.height() * 15 - 10) / 15.0));  // the screen less 10 twips
    QLabel *photo = mode == 0 ? v->Image1(1) : v->Image1(0);
    QVERIFY(photo->isVisible() && !photo->pixmap().isNull());
    QCOMPARE(photo->pixmap().size(), naturelle);
    const Cadre zone = v->ZonePhoto();
    if (mode == 0) {
      QVERIFY(v->Picture1->isVisible());
      QCOMPARE(zone.l, v->Picture1->width() * 15.0);
      QCOMPARE(v->Picture1->width(), qRound((12000 - 3400 + 140) / 15.0));
    } else {
      QVERIFY(!v->Picture1->isVisible());
      QCOMPARE(zone.l, 12000.0);
    }
    QCOMPARE(zone.h, v->HauteurFenêtre());
    // Fitted: inside the area, one side against it, centred, the proportions kept.
    const Cadre c = v->CadrePhoto();
    QVERIFY(c.l <= zone.l && c.h <= zone.h);
    QVERIFY(c.l >= 0.98 * zone.l || c.h >= 0.98 * zone.h);
    QVERIFY(qAbs(c.x - (zone.l - c.l) / 2) <= 1 && qAbs(c.y - (zone.h - c.h) / 2) <= 1);
    // The 1 % steps round each side: a tiny picture drifts a little.
    QVERIFY(qAbs(c.l / c.h - double(naturelle.width()) / naturelle.height()) < 0.12);
    QCOMPARE(photo->geometry(), QRect(qRound(c.x / 15), qRound(c.y / 15), photo->width(), photo->height()));
    QVERIFY(qAbs(photo->width() - c.l / 15) <= 1);

    // The text: black and not bold beside the photo, in the item's colour and
    // bold over it; at the bottom, or vertically centred beside the photo.
    QVERIFY(v->Label1->isVisible());
    QVERIFY(v->Label1->text().contains("Le sapin"));
    QVERIFY(v->Label1->text().contains("Décoré la veille."));
    QVERIFY(v->Label1->text().contains("Réf. 12"));
    QCOMPARE(v->Label1->width(), qRound((mode == 0 ? 3400 : 4800) / 15.0));
    QCOMPARE(v->Label1->font().bold(), mode != 0);
    QCOMPARE(couleur(v->Label1), mode == 0 ? QColor(Qt::black) : QColor(Qt::cyan));
    QVERIFY(!v->TexteLong());
    const double bas = v->HautTexte() + v->HauteurTexte();
    if (mode == 0) {
      QCOMPARE(v->Label1->x(), v->Picture1->width() + 4);
      QVERIFY(qAbs(v->HautTexte() - (v->HauteurFenêtre() - v->HauteurTexte()) / 2) < 1);
    } else {
      QCOMPARE(v->Label1->x(), (écran.width() - 320) / 2);
      QCOMPARE(bas, v->HauteurFenêtre());
    }
    QVERIFY(capturer(v, QString("album2_mode%1_%2.png").arg(mode).arg(QString(fichier).section('.', 1))));
  }

  // The end: Page Down, "3" or a click on the photo after the only entry, the
  // display time, or Esc; the exchange text is emptied.
  void fin_data() {
    QTest::addColumn<QString>("geste");
    QTest::newRow("page suivante") << "pgdn";
    QTest::newRow("chiffre 3") << "3";
    QTest::newRow("clic sur la photo") << "clic";
    QTest::newRow("durée d'affichage écoulée") << "temps";
    QTest::newRow("Échap") << "esc";
  }
  void fin() {
    QFETCH(QString, geste);
    paramètres().DélaiMinimum = "8";
    Album2 *v = ouvrir({{"grande.jpg", "Seule", "", ""}});
    QVERIFY(v);
    QCOMPARE(Molette::crochetsInstallés(), 1);
    QPointer<Album2> garde(v);
    if (geste == "pgdn") QTest::keyClick(v, Qt::Key_PageDown);
    else if (geste == "3") QTest::keyClick(v, Qt::Key_3);
    else if (geste == "clic") QTest::mouseClick(v->Image1(0), Qt::LeftButton);
    else if (geste == "esc") QTest::keyClick(v, Qt::Key_Escape);
    else {
      avancer(7.5);
      QVERIFY(viewer());
      avancer(0.6);
    }
    ATTENDRE(!garde);
    QVERIFY(!viewer());
    QCOMPARE(Molette::crochetsInstallés(), 0);
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("Album"));
  }

  // Untitled items are never shown, going forward or back; a source made of
  // them ends at once; Page Up at the first entry shows it again.
  void sansTitre() {
    paramètres().PhotoParClic = 1;
    Album2 *v = ouvrir({{"", "", "x", ""}, {"grande.jpg", "Deux", "", ""}, {"", "", "", ""}, {"", "Quatre", "", ""}});
    QVERIFY(v);
    QCOMPARE(v->PositionDiapo(), 5);
    QTest::keyClick(v, Qt::Key_PageDown);
    QCOMPARE(v->PositionDiapo(), 15);
    QVERIFY(v->Label1->text().contains("Quatre"));
    QTest::keyClick(v, Qt::Key_9);
    QCOMPARE(v->PositionDiapo(), 5);
    QTest::keyClick(v, Qt::Key_PageUp);
    QCOMPARE(v->PositionDiapo(), 5);
    QVERIFY(v->Label1->text().contains("Deux"));

    QVERIFY(!ouvrir({{"grande.jpg", "", "", ""}, {"", "", "", ""}}));
    QVERIFY(!viewer());
    QVERIFY(!ouvrir({}, ""));
  }

  // A missing or unreadable picture leaves the photo empty; its text shows.
  void photoIllisible_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::newRow("absente") << QByteArray("absente.jpg");
    QTest::newRow("pas une image") << QByteArray("faux.jpg");
    QTest::newRow("nom qui sort du dossier") << QByteArray("../Noel/grande.jpg");
  }
  void photoIllisible() {
    QFETCH(QByteArray, fichier);
    QVERIFY(dossier->écrire("albums/Noel/faux.jpg", "ceci n'est pas une image"));
    Album2 *v = ouvrir({{fichier, "Sans photo", "Le texte reste.", ""}, {"grande.jpg", "Suite", "", ""}});
    QVERIFY(v);
    QVERIFY(v->Image1(0)->pixmap().isNull());
    QVERIFY(v->Label1->isVisible());
    QVERIFY(v->Label1->text().contains("Le texte reste."));
    QTest::keyClick(v, Qt::Key_PageDown);
    QCOMPARE(v->PositionDiapo(), 5);
    QVERIFY(!v->Image1(0)->pixmap().isNull());
  }

  // A key pressed shortly before the deadline leaves five seconds.
  void toucheAvantLEcheance() {
    paramètres().DélaiMinimum = "8";
    Album2 *v = ouvrir({{"grande.jpg", "Un", "", ""}, {"grande.jpg", "Deux", "", ""}});
    QVERIFY(v);
    QCOMPARE(v->Minuterie().échéance(), 1008.0);
    avancer(6);
    QTest::keyClick(v, Qt::Key_X);
    QCOMPARE(v->Minuterie().échéance(), 1011.0);
    avancer(3);  // past the first deadline
    QCOMPARE(v->PositionDiapo(), 0);
    avancer(2.2);
    ATTENDRE_EGAL(v->PositionDiapo(), 5);
    // Far from the deadline a key changes nothing.
    const double é = v->Minuterie().échéance();
    QTest::keyClick(v, Qt::Key_X);
    QCOMPARE(v->Minuterie().échéance(), é);
  }

  // The display time comes from the assembled text and the reading speed.
  void dureeAffichage_data() {
    QTest::addColumn<QByteArray>("infos");
    QTest::addColumn<QByteArray>("vitesse");
    QTest::addColumn<QByteArray>("délai");
    QTest::addColumn<int>("durée");
    QTest::newRow("rien d'affiché, vitesse 0, 2 s") << QByteArray("000") << QByteArray("0") << QByteArray("2") << 3;
    QTest::newRow("rien d'affiché, vitesse 4") << QByteArray("000") << QByteArray("4") << QByteArray("2") << 2;
    QTest::newRow("longue description, vitesse 4") << QByteArray("111") << QByteArray("4") << QByteArray("8") << 0;
  }
  void dureeAffichage() {
    QFETCH(QByteArray, infos);
    QFETCH(QByteArray, vitesse);
    QFETCH(QByteArray, délai);
    QFETCH(int, durée);
    Paramètres &p = paramètres();
    p.InfosAffichées = infos;
    p.VitesseLecture = vitesse;
    p.DélaiMinimum = délai;
    p.DéfilementParClic = 1;
    Album2 *v = ouvrir({{"grande.jpg", "Titre", QByteArray(1500, 'a'), "R"}});
    QVERIFY(v);
    if (infos == "000") {
      QCOMPARE(v->TexteAssemblé(), QByteArray("\r\n") + Space(10));
      QVERIFY(v->Label1->text().trimmed().isEmpty());
    }
    // 1800 × L / (1550 × 13) for the long text: past two minutes.
    const int attendue = durée ? durée : int(ArrondiPair(1800.0 * v->TexteAssemblé().size() / (1550.0 * 13)));
    if (!durée) QVERIFY(attendue > 120);
    QCOMPARE(v->Minuterie().échéance(), 1000.0 + attendue);
  }

  // A long text scrolling by itself: the change waits until its end was
  // brought to the bottom and one more step passed, even past the deadline.
  void texteLongDefilant() {
    Paramètres &p = paramètres();
    p.DélaiMinimum = "2";
    p.VitesseLecture = "9";
    Album2 *v = ouvrir({{"grande.jpg", "Long", mots(700), ""}, {"grande.jpg", "Après", "", ""}});
    QVERIFY(v);
    QVERIFY(v->TexteLong());
    QCOMPARE(v->HautTexte(), 0.0);
    QVERIFY(v->HauteurTexte() > 1.5 * v->HauteurFenêtre());
    const double pas = v->PasDéfilementMs() / 1000.0;
    const double H = v->HauteurFenêtre();
    int étapes = 0;
    double haut = 0;
    while (v->HautTexte() + v->HauteurTexte() > H) {
      QVERIFY(++étapes < 40);
      avancer(pas + 0.01);
      ATTENDRE(v->HautTexte() < haut);
      QCOMPARE(v->PositionDiapo(), 0);
      QVERIFY(v->HautTexte() == ArrondiPair(haut - ArrondiPair(0.33 * H)) ||
              v->HautTexte() == H - v->HauteurTexte());
      haut = v->HautTexte();
    }
    QCOMPARE(v->HautTexte() + v->HauteurTexte(), H);
    QVERIFY(g_horloge > v->Minuterie().échéance() || étapes > 0);
    g_horloge = std::max(g_horloge, v->Minuterie().échéance() + 1);
    QTest::qWait(250);
    QCOMPARE(v->PositionDiapo(), 0);  // one more step first
    avancer(pas + 0.01);
    ATTENDRE_EGAL(v->PositionDiapo(), 5);
  }

  // End and Home by thirds, at most one step each 0.2 s; a click on a long
  // text shows its next third.
  void tiers() {
    paramètres().PhotoParClic = 1;
    paramètres().DéfilementParClic = 1;
    Album2 *v = ouvrir({{"grande.jpg", "Long", mots(700), ""}});
    QVERIFY(v && v->TexteLong());
    const double H = v->HauteurFenêtre();
    const double tiers = ArrondiPair(0.33 * H);
    QTest::keyClick(v, Qt::Key_End);
    QCOMPARE(v->HautTexte(), 0.0);  // too soon after the display
    g_horloge += 0.3;
    QTest::keyClick(v, Qt::Key_End);
    QCOMPARE(v->HautTexte(), -tiers);
    QCOMPARE(v->Label1->y(), qRound(-tiers / 15));
    QVERIFY(capturer(v, "album2_texte_long.png"));
    QTest::keyClick(v, Qt::Key_1);
    QCOMPARE(v->HautTexte(), -tiers);
    g_horloge += 0.3;
    QTest::mouseClick(v->Label1, Qt::LeftButton, {}, QPoint(10, 300));
    QCOMPARE(v->HautTexte(), -2 * tiers);
    for (int i = 0; i < 40 && v->HautTexte() + v->HauteurTexte() > H; ++i) {
      g_horloge += 0.3;
      QTest::keyClick(v, Qt::Key_End);
    }
    QCOMPARE(v->HautTexte(), H - v->HauteurTexte());
    g_horloge += 0.3;
    QTest::keyClick(v, Qt::Key_End);
    QCOMPARE(v->HautTexte(), H - v->HauteurTexte());
    const double bas = v->HautTexte();
    g_horloge += 0.3;
    QTest::keyClick(v, Qt::Key_Home);
    QCOMPARE(v->HautTexte(), std::min(0.0, bas + tiers));
    for (int i = 0; i < 40; ++i) {
      g_horloge += 0.3;
      QTest::keyClick(v, Qt::Key_7);
    }
    QCOMPARE(v->HautTexte(), 0.0);
    QCOMPARE(v->PositionDiapo(), 0);
  }

  // A pause keeps the time left; in the by-click mode a pause during the
  // scrolling never changes the photo.
  void pause() {
    paramètres().DélaiMinimum = "8";
    Album2 *v = ouvrir({{"grande.jpg", "Un", "", ""}, {"grande.jpg", "Deux", "", ""}});
    QVERIFY(v);
    avancer(3);
    QTest::keyClick(v, Qt::Key_Pause);
    QVERIFY(v->Label2(0)->isVisible());
    QCOMPARE(v->Label2(0)->text(), QString("Pour continuer, appuyez\n sur la touche « Pause »."));
    QVERIFY(capturer(v, "album2_pause.png"));
    avancer(100);
    QCOMPARE(v->PositionDiapo(), 0);
    QTest::keyClick(v, Qt::Key_Pause);
    QVERIFY(!v->Label2(0)->isVisible());
    QCOMPARE(v->Minuterie().échéance(), g_horloge + 5);
    avancer(4.8);
    QCOMPARE(v->PositionDiapo(), 0);
    avancer(0.4);
    ATTENDRE_EGAL(v->PositionDiapo(), 5);

    paramètres().PhotoParClic = 1;
    v = ouvrir({{"grande.jpg", "Long", mots(700), ""}, {"grande.jpg", "Deux", "", ""}});
    QVERIFY(v && v->TexteLong());
    const double pas = v->PasDéfilementMs() / 1000.0;
    QTest::keyClick(v, Qt::Key_Pause);
    avancer(pas + 0.01);
    QCOMPARE(v->HautTexte(), 0.0);  // the scrolling is held
    QTest::keyClick(v, Qt::Key_Pause);
    for (int i = 0; i < 20; ++i) avancer(pas + 0.01);
    QVERIFY(v->HautTexte() < 0);
    QCOMPARE(v->PositionDiapo(), 0);

    // With both by click, Pause does nothing.
    paramètres().DéfilementParClic = 1;
    v = ouvrir({{"grande.jpg", "Un", "", ""}});
    QTest::keyClick(v, Qt::Key_Pause);
    QVERIFY(!v->Label2(0)->isVisible());
    QVERIFY(!v->Minuterie().enPause());
  }

  // F1 opens the key list and pauses; the keys go to the list; its button
  // (or Enter) resumes; a pause the user made stays on.
  void aide() {
    paramètres().DélaiMinimum = "8";
    Album2 *v = ouvrir({{"grande.jpg", "Un", "", ""}, {"grande.jpg", "Deux", "", ""}});
    QVERIFY(v);
    avancer(2);
    QTest::keyClick(v, Qt::Key_F1);
    QVERIFY(v->Picture2->isVisible());
    ATTENDRE(v->Text1->hasFocus());
    QVERIFY(v->Text1->toPlainText().startsWith("Liste des fonctions du diaporama\n\nPour terminer"));
    QVERIFY(v->Minuterie().enPause());
    QVERIFY(!v->Label2(0)->isVisible());
    QVERIFY(capturer(v, "album2_aide.png"));
    // Typing and Page Down act on the list only.
    const QString texte = v->Text1->toPlainText();
    QTest::keyClicks(v->Text1, "3x");
    QTest::keyClick(v->Text1, Qt::Key_PageDown);
    QCOMPARE(v->Text1->toPlainText(), texte);
    QCOMPARE(v->Text1->textCursor().position(), std::min(2000, int(texte.size())));
    QTest::keyClick(v->Text1, Qt::Key_Home);
    QCOMPARE(v->Text1->textCursor().position(), 0);
    QTest::mouseClick(v->Image1(0), Qt::LeftButton, {}, QPoint(5, 5));
    avancer(50);
    QCOMPARE(v->PositionDiapo(), 0);
    QVERIFY(viewer());
    QVERIFY(v->Command1->isVisible() && v->Command1->isEnabled());
    QTest::mouseClick(v->Command1, Qt::LeftButton);
    QVERIFY(!v->Picture2->isVisible());
    QVERIFY(!v->Minuterie().enPause());
    QCOMPARE(v->Minuterie().échéance(), g_horloge + 6);

    // Enter closes the list too; the user's own pause outlives it.
    QTest::keyClick(v, Qt::Key_Pause);
    QTest::keyClick(v, Qt::Key_F1);
    QVERIFY(v->Picture2->isVisible());
    ATTENDRE(v->Text1->hasFocus());
    QTest::keyClick(v->Text1, Qt::Key_Return);
    QVERIFY(!v->Picture2->isVisible());
    QVERIFY(v->Minuterie().enPause());
    QVERIFY(v->Label2(0)->isVisible());

    // Esc on the panel's button ends the viewer.
    QTest::keyClick(v, Qt::Key_F1);
    ATTENDRE(v->Text1->hasFocus());
    // Tab stays in the text: the button takes the focus from a press that
    // slides off it before the release (no click).
    QTest::keyClick(v->Text1, Qt::Key_Tab);
    QVERIFY(v->Text1->hasFocus());
    const QPoint dehors(v->Command1->width() / 2, -v->Command1->height());
    QTest::mousePress(v->Command1, Qt::LeftButton, {}, v->Command1->rect().center());
    QTest::mouseMove(v->Command1, dehors);
    QTest::mouseRelease(v->Command1, Qt::LeftButton, {}, dehors);
    QVERIFY(v->Picture2->isVisible());
    QVERIFY(v->Command1->hasFocus());
    QPointer<Album2> garde(v);
    QTest::keyClick(v->Command1, Qt::Key_Escape);
    ATTENDRE(!garde);
  }

  // Esc while the key list shows ends the slideshow, as everywhere in the viewer.
  void echapPendantLAide() {
    Album2 *v = ouvrir({{"grande.jpg", "Un", "", ""}, {"grande.jpg", "Deux", "", ""}});
    QVERIFY(v);
    QTest::keyClick(v, Qt::Key_F1);
    QVERIFY(v->Picture2->isVisible());
    ATTENDRE(v->Text1->hasFocus());
    QPointer<Album2> garde(v);
    QTest::keyClick(v->Text1, Qt::Key_Escape);
    ATTENDRE(!garde);
  }

  // The wheel zooms in (above 0) and out, not while the key list shows;
  // "+" stops at twenty areas wide, "-" snaps back to the fitted size.
  void zoom() {
    paramètres().PhotoParClic = 1;
    Album2 *v = ouvrir({{"grande.jpg", "Un", "", ""}});
    QVERIFY(v);
    const Cadre ajusté = v->TailleAjustée().cadre;
    molette(v, 120);
    QVERIFY(v->CadrePhoto().l > ajusté.l);
    const Cadre c = v->CadrePhoto();
    QCOMPARE(v->Image1(0)->width(), int(std::nearbyint((c.x + c.l) / 15) - std::nearbyint(c.x / 15)));
    molette(v, -120);
    QVERIFY(proche(v->CadrePhoto(), ajusté));
    QTest::keyClick(v, Qt::Key_F1);
    molette(v->Text1, 120);
    QVERIFY(proche(v->CadrePhoto(), ajusté));
    QTest::mouseClick(v->Command1, Qt::LeftButton);

    for (int i = 0; i < 100; ++i) QTest::keyClick(v, Qt::Key_Plus);
    const double l = v->CadrePhoto().l;
    QVERIFY(l >= 20 * v->ZonePhoto().l && l < 22 * v->ZonePhoto().l);
    QTest::keyClick(v, Qt::Key_Equal);
    QCOMPARE(v->CadrePhoto().l, l);
    for (int i = 0; i < 100; ++i) QTest::keyClick(v, Qt::Key_Minus);
    QVERIFY(proche(v->CadrePhoto(), ajusté));
  }

  // An enlarged photo moves by the arrows and the digits, its edges held to
  // the area's, and by a middle-button drag.
  void deplacements() {
    paramètres().PhotoParClic = 1;
    Album2 *v = ouvrir({{"grande.jpg", "Un", "", ""}});
    QVERIFY(v);
    const Cadre zone = v->ZonePhoto();
    for (int i = 0; i < 8; ++i) QTest::keyClick(v, Qt::Key_Plus);
    Cadre c = v->CadrePhoto();
    QVERIFY(c.l > zone.l && c.h > zone.h);
    QTest::keyClick(v, Qt::Key_Left);
    QCOMPARE(v->CadrePhoto().x, ArrondiPair(c.x - PasFlèche(zone.l)));
    QTest::keyClick(v, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(v->CadrePhoto().x, ArrondiPair(c.x - PasFlèche(zone.l)));
    for (int i = 0; i < 60; ++i) QTest::keyClick(v, Qt::Key_4);
    QCOMPARE(v->CadrePhoto().x, zone.l - c.l);  // right edge on the area's
    for (int i = 0; i < 60; ++i) QTest::keyClick(v, Qt::Key_6);
    QCOMPARE(v->CadrePhoto().x, 0.0);
    for (int i = 0; i < 60; ++i) QTest::keyClick(v, Qt::Key_Down);
    QCOMPARE(v->CadrePhoto().y, 0.0);
    for (int i = 0; i < 60; ++i) QTest::keyClick(v, Qt::Key_8);
    QCOMPARE(v->CadrePhoto().y, zone.h - c.h);

    // The middle button drags: the text hides, the photo follows the moves.
    c = v->CadrePhoto();
    QLabel *photo = v->Image1(0);
    const QPoint départ = photo->mapFromGlobal(v->mapToGlobal(QPoint(400, 300)));
    QTest::mousePress(photo, Qt::MiddleButton, {}, départ);
    QVERIFY(!v->Label1->isVisible());
    QCOMPARE(photo->cursor().shape(), Qt::SizeAllCursor);
    QMouseEvent bouge(QEvent::MouseMove, départ + QPoint(-100, 0), photo->mapToGlobal(départ + QPoint(-100, 0)),
                      Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(photo, &bouge);
    ATTENDRE_EGAL(v->CadrePhoto().x, DéplacerAxe(c.x, c.l, zone.l, 0.7 * 1500));
    QTest::mouseRelease(photo, Qt::MiddleButton, {}, départ + QPoint(-100, 0));
    QCOMPARE(photo->cursor().shape(), Qt::ArrowCursor);
    // The colour key shows the text again.
    QTest::keyClick(v, Qt::Key_5);
    QVERIFY(v->Label1->isVisible());
  }

  // The colour key and the right click: white, black, yellow, cyan, magenta,
  // green, hidden, then green again, then white.
  void couleurs() {
    paramètres().PhotoParClic = 1;
    Album2 *v = ouvrir({{"grande.jpg", "Un", "", "", 0}});
    QVERIFY(v);
    QCOMPARE(couleur(v->Label1), QColor(Qt::white));
    const QList<QColor> suite = {Qt::black, Qt::yellow, Qt::cyan, Qt::magenta, Qt::green};
    for (int i = 0; i < suite.size(); ++i) {
      if (i % 2) QTest::mouseClick(v->Image1(0), Qt::RightButton, {}, QPoint(5, 5));
      else QTest::keyClick(v, i == 0 ? Qt::Key_C : Qt::Key_5);
      QVERIFY(v->Label1->isVisible());
      QCOMPARE(couleur(v->Label1), suite[i]);
    }
    QTest::keyClick(v, Qt::Key_Clear);
    QVERIFY(!v->Label1->isVisible());
    QCOMPARE(v->IndexCouleur(), -1);
    QTest::keyClick(v, Qt::Key_5);
    QVERIFY(v->Label1->isVisible());
    QCOMPARE(couleur(v->Label1), QColor(Qt::green));
    QTest::mouseClick(v->Label1, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(couleur(v->Label1), QColor(Qt::white));
  }

  // Every source photo ("DOSSIER") or the checked ones ("#" entries): the
  // name less its extension as title, white, none for a short name.
  void photosSource() {
    for (const QString n : {"Plage.jpg", "abc", "Été 2001.bmp"}) {
      QImage i(30, 20, QImage::Format_RGB32);
      i.fill(Qt::darkGreen);
      QVERIFY(i.save(dossier->chemin("photos/" + n), "BMP"));
    }
    définirPhotosSourceDiapo([] { return QStringList{"Plage.jpg", "abc", "Été 2001.bmp"}; });
    paramètres().PhotoParClic = 1;
    paramètres().DispositionPhoto = 0;
    Album2 *v = ouvrir({}, "DOSSIER");
    QVERIFY(v);
    QCOMPARE(v->ModeDiapo(), 2);
    QVERIFY(!v->Picture1->isVisible());
    QCOMPARE(v->Label1->text().trimmed(), QString("Plage"));
    QCOMPARE(couleur(v->Label1), QColor(Qt::white));
    QVERIFY(!v->Image1(0)->pixmap().isNull());
    QTest::keyClick(v, Qt::Key_PageDown);
    QCOMPARE(v->PositionDiapo(), 1);
    QVERIFY(v->Label1->text().trimmed().isEmpty());
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(3, 3));  // the window itself
    QCOMPARE(v->PositionDiapo(), 2);
    QCOMPARE(v->Label1->text().trimmed(), QString("Été 2001"));
    QPointer<Album2> garde(v);
    QTest::keyClick(v, Qt::Key_PageDown);
    ATTENDRE(!garde);

    v = ouvrir({}, "#0002#0000");
    QVERIFY(v);
    QCOMPARE(v->ModeDiapo(), 3);
    QCOMPARE(v->Label1->text().trimmed(), QString("Été 2001"));
    QTest::keyClick(v, Qt::Key_PageDown);
    QCOMPARE(v->PositionDiapo(), 5);
    QCOMPARE(v->Label1->text().trimmed(), QString("Plage"));
  }

  // Each load starts anew.
  void rechargement() {
    paramètres().PhotoParClic = 1;
    Album2 *v = ouvrir({{"grande.jpg", "Un", "", ""}, {"grande.jpg", "Deux", "", "", 2}});
    QVERIFY(v);
    QTest::keyClick(v, Qt::Key_PageDown);
    QTest::keyClick(v, Qt::Key_Plus);
    QTest::keyClick(v, Qt::Key_5);
    v = ouvrir({{"grande.jpg", "Un", "", ""}, {"grande.jpg", "Deux", "", "", 2}});
    QVERIFY(v);
    QCOMPARE(v->PositionDiapo(), 0);
    QVERIFY(proche(v->CadrePhoto(), v->TailleAjustée().cadre));
    QCOMPARE(v->IndexCouleur(), 0);
    QCOMPARE(écransChargés().count("Album2"), 1);
    QCOMPARE(Molette::crochetsInstallés(), 1);
  }
};

QTEST_MAIN(TestAlbum2)
#include "tst_album2.moc"
