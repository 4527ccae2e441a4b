/*
 * Opens the revenue diagram screen on a few made-up entries for 2026 and 2025 and checks what it
 * draws, stores and opens. Before each test, init builds a new folder, settings and revenue
 * blocks; the test then loads the screen by name, clicks its buttons and reads back the Diagramme
 * and, for the drawings, the rendered pixels. The display modes live in the settings rather than
 * in the screen, and the grouping switch replaces the screen object, so a test must fetch its
 * pointer again after that click. cleanup unloads the screens.
 */
#include <QtTest>

#include <QImage>

#include <cmath>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/revenus.h"
#include "reports/screens/grevenu.h"
#include "reports/screens/toilediagramme.h"
#include "support/controles.h"
#include "support/fichesrevenu.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// Null when no such screen is loaded, which the tests also use as proof that a button closed it.
EcranGrevenu *diagrammes() { return qobject_cast<EcranGrevenu *>(écranChargé(QStringLiteral("grevenu"))); }

// Comparing names makes a failed QCOMPARE print a readable colour such as #0000ff, and leaves the
// alpha channel out.
QString nomCouleur(const QColor &c) { return c.name(); }

// Samples one pixel for each slice or bar and compares it with the colour recorded in the
// Diagramme. A failed QCOMPARE leaves only this helper: the failure is recorded, but the calling
// test goes on to its next line.
void vérifierDessin(ToileDiagramme *toile) {
  const QImage image = toile->grab().toImage();
  const Diagramme &d = toile->diagramme();
  auto pixel = [&](double x, double y) { return image.pixelColor(ToileDiagramme::point(x, y).toPoint()); };
  if (!d.barres) {
    for (const Secteur &s : d.secteurs) {
      // A slice is sampled halfway between its two angles, for example at 0.5 for a slice from 0
      // to 1. A full circle takes the fixed angle 3.5 instead, a point to the left of the centre
      // and a little below it.
      const double milieu = s.cercle ? 3.5 : (s.début + s.fin) / 2;
      // At 0.6 of the radius the point keeps clear of the centre, where slices meet, and of the
      // outer edge. The sine is subtracted because y grows downwards on the canvas.
      const double x = d.centreX + 0.6 * d.rayon * std::cos(milieu), y = d.centreY - 0.6 * d.rayon * std::sin(milieu);
      QCOMPARE(nomCouleur(pixel(x, y)), nomCouleur(s.couleur));
    }
    return;
  }
  for (const BarreDiagramme &b : d.barresDessinées)
    QCOMPARE(nomCouleur(pixel(b.x + b.largeur / 2, b.haut + b.hauteur / 2)), nomCouleur(b.couleur));
  // The zero line must be blue at this abscissa, whatever bars were drawn.
  QCOMPARE(nomCouleur(pixel(9100, d.zéro)), nomCouleur(QColor(0, 0, 255)));
}

// Whether the last revenue report opened was by title.
bool parTitreReçu = false;
class FauxBilan : public Ecran {
 public:
  explicit FauxBilan(const Ouverture &o) : Ecran(3000, 2000) { parTitreReçu = o.parTitre; }
};

}  // namespace

// The helpers ouvrir and actif return null on failure, so their result must pass a QVERIFY before
// it is used. The folder object lives until the next init replaces it.
class TestEcranGrevenu : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  // Unloads a screen left open first, so that the test gets one built from the present data and
  // settings.
  EcranGrevenu *ouvrir() {
    déchargerÉcran(QStringLiteral("grevenu"));
    auto *e = qobject_cast<EcranGrevenu *>(chargerÉcran(QStringLiteral("grevenu")));
    return e && actif() ? e : nullptr;
  }
  // Looks the screen up again instead of relying on an older pointer, then waits for its window to
  // become active, because the focus checks and key presses need an active window.
  EcranGrevenu *actif() {
    EcranGrevenu *e = diagrammes();
    if (!e) return nullptr;
    e->activateWindow();
    return QTest::qWaitForWindowActive(e, attente::Borne) ? e : nullptr;
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcranDiagrammesRevenus();
  }
  // Today's date and the separators are fixed here, so the expected years and texts do not depend
  // on the machine that runs the tests.
  void init() {
    réinitialiserPourTests();
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    fixerAujourdhui(QDate(2026, 5, 5));
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    EffaceTables();
    état().NomFichier = "Maison";
    CréerFichier();
    état().SectionChargée = 1;
    // A fund sold at a loss (a red share without a slice), a protected fund
    // at 500 % (a broken bar), cash interest (in the pie only).
    BlocsRevenus()[0] = ligne("2026", {Rev().t("6").co("1000").j("365").m("123.4"),
                                       Rev().cpt("Caisse").t("0").q("10").co("500").n("600").j("365"),
                                       Rev().cpt("Caisse").t("1").q("10").co("500").n("400").j("365"),
                                       Rev().t("H").n("i").m("60"),
                                       Rev().cpt("Courtier").t("E").co("100").n("600").j("365")});
    // A second year with a single entry gives Combo1 two years to choose from.
    BlocsRevenus()[1] = ligne("2025", {Rev().t("6").co("1000").j("365").m("50").d("2025-05-05")});
  }
  void cleanup() {
    déchargerÉcran(QStringLiteral("grevenu"));
    déchargerÉcran(QStringLiteral("bilanven"));
    // The test commandes registers a fake screen under this name; it must not remain for the tests
    // that follow.
    ecrans_essai::oublier(QStringLiteral("bilanven"));
  }

  // Visits the four displays in turn: pie by type, bars by type, bars by account, pie by account.
  // Each click starts from the state left by the one before, so the steps cannot be reordered.
  void modes() {
    EcranGrevenu *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(e->Combo1->count(), 2);
    QCOMPARE(e->Combo1->currentText(), QStringLiteral("2026"));
    const Diagramme &pointe = e->Toile->diagramme();
    QVERIFY(!pointe.barres);
    QCOMPARE(versÉcran(pointe.textes[1].texte), QStringLiteral("Revenus de l'année 2026 par types de placements"));
    // Funds: a red share, no slice; cash has its slice.
    const auto fonds = std::find_if(pointe.légende.begin(), pointe.légende.end(),
                                    [](const EntréeLégende &l) { return l.index == 1; });
    // The comparison with end() must come first: it keeps a missing legend entry from being
    // dereferenced.
    QVERIFY(fonds != pointe.légende.end() && fonds->rouge);
    QVERIFY(std::none_of(pointe.secteurs.begin(), pointe.secteurs.end(), [](const Secteur &s) { return s.index == 1; }));
    QVERIFY(std::any_of(pointe.secteurs.begin(), pointe.secteurs.end(), [](const Secteur &s) { return s.index == 24; }));
    vérifierDessin(e->Toile);
    QVERIFY(capturer(e, "grevenu-pointe-type.png"));

    cliquerÀGauche(e->Commande1(2));
    // The setting holds -1 when bars are on, not 1.
    QCOMPARE(paramètres().RevenusEnBarres, -1);
    // The caption names the display that the next click will give, not the one now shown.
    QCOMPARE(e->Commande1(2)->text(), QStringLiteral("Graphique des revenus"));
    QVERIFY(e->Commande1(5)->hasFocus());
    const Diagramme &barres = e->Toile->diagramme();
    QVERIFY(barres.barres);
    QVERIFY(std::none_of(barres.légende.begin(), barres.légende.end(),
                         [](const EntréeLégende &l) { return l.index == 24; }));
    QVERIFY(std::any_of(barres.barresDessinées.begin(), barres.barresDessinées.end(),
                        [](const BarreDiagramme &b) { return b.cassée && b.index == 10; }));
    vérifierDessin(e->Toile);
    QVERIFY(capturer(e, "grevenu-barres-type.png"));

    cliquerÀGauche(e->Commande1(3));
    QCOMPARE(paramètres().RevenusParType, 0);
    // The grouping switch reloads the screen, so the former pointer must not be used any more.
    e = actif();
    QVERIFY(e);
    QCOMPARE(e->Commande1(3)->text(), QStringLiteral("Illustrer les types de placements"));
    QVERIFY(e->Toile->diagramme().barres);
    QCOMPARE(e->Toile->diagramme().légende.size(), size_t(3));
    vérifierDessin(e->Toile);
    QVERIFY(capturer(e, "grevenu-barres-compte.png"));

    cliquerÀGauche(e->Commande1(2));
    QVERIFY(!e->Toile->diagramme().barres);
    vérifierDessin(e->Toile);
    QVERIFY(capturer(e, "grevenu-pointe-compte.png"));
  }

  // "Choisir" and Enter in the year box compute the year shown in the box;
  // the grouping switch keeps it.
  void choixAnnee() {
    EcranGrevenu *e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Combo1);
    // Escape closes the list just opened. The key goes to whichever widget has the focus, since
    // the open list may have taken it from the box.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : e->Combo1, Qt::Key_Escape);
    QVERIFY(choisirDansListe(e->Combo1, QStringLiteral("2025")));
    QCOMPARE(e->Combo1->currentText(), QStringLiteral("2025"));
    // Picking a year changes only the text of the box; the figures stay on 2026 until the button
    // is clicked.
    QCOMPARE(e->figures().année, QByteArray("2026"));
    cliquerÀGauche(e->Commande1(4));
    QCOMPARE(e->figures().année, QByteArray("2025"));
    QCOMPARE(état().AnnéeChoisie, QByteArray("2025"));
    QCOMPARE(versÉcran(e->Toile->diagramme().textes[1].texte), QStringLiteral("Revenus de l'année 2025 par types de placements"));
    QVERIFY(choisirDansListe(e->Combo1, QStringLiteral("2026")));
    QVERIFY(e->Combo1->hasFocus());
    QCOMPARE(e->figures().année, QByteArray("2025"));
    QTest::keyClick(e->Combo1, Qt::Key_Return);
    QCOMPARE(e->figures().année, QByteArray("2026"));
    QVERIFY(e->Commande1(5)->hasFocus());
    QVERIFY(choisirDansListe(e->Combo1, QStringLiteral("2025")));
    cliquerÀGauche(e->Commande1(4));
    cliquerÀGauche(e->Commande1(3));
    e = actif();
    QVERIFY(e);
    // The year has to survive the replacement of the screen, so it is read from the new one.
    QCOMPARE(e->Combo1->currentText(), QStringLiteral("2025"));
    QCOMPARE(e->figures().année, QByteArray("2025"));
  }

  void bulles_data() {
    QTest::addColumn<int>("bouton");
    QTest::addColumn<QString>("début");
    QTest::newRow("taux") << 2 << "Présenter sous forme de";
    QTest::newRow("choisir") << 4 << "Afficher le bilan de l'année";
  }
  void bulles() {
    QFETCH(int, bouton);
    QFETCH(QString, début);
    EcranGrevenu *e = ouvrir();
    QVERIFY(e);
    QTest::mouseMove(e->Commande1(bouton), QPoint(5, 5));
    // The balloon need not appear at once after the mouse move, hence the wait.
    ATTENDRE(e->bulleVisible());
    QVERIFY2(e->texteBulleAffichée().startsWith(début), qPrintable(e->texteBulleAffichée()));
    // The last button's balloon: over no control, within the screen, near
    // its anchor below the button.
    if (bouton == 4) {
      const QRect bulle = e->Image1->geometry();
      QWidget *sous = contrôleSousBulle(e->Image1, e);
      QVERIFY2(!sous, qPrintable(sous ? sous->objectName() : QString()));
      QVERIFY(e->rect().contains(bulle));
      const QPoint ancre(e->Commande1(4)->x() + Formes::px(100), Formes::px(500));
      // manhattanLength adds the horizontal and vertical offsets. A balloon of 200 by 80 pixels
      // may thus lie up to 280 pixels in all from its anchor, which leaves it room to move off the
      // controls.
      QVERIFY2((bulle.topLeft() - ancre).manhattanLength() <= bulle.width() + bulle.height(),
               qPrintable(QStringLiteral("%1,%2").arg(bulle.x()).arg(bulle.y())));
    } else {
      QCOMPARE(e->Image1->pos().y(), Formes::px(500));
    }
    cliquerÀGauche(e->Commande1(bouton));
    QVERIFY(!e->bulleVisible());
  }

  void commandes() {
    // Registered before the screen opens, so that the target of the button already exists when the
    // screen is built.
    enregistrerÉcran(QStringLiteral("bilanven"), [](const Ouverture &o) { return new FauxBilan(o); });
    EcranGrevenu *e = ouvrir();
    QVERIFY(e);
    // Set to the opposite of the expected value, so that false below proves the fake screen was
    // really constructed.
    parTitreReçu = true;
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(!diagrammes());
    QVERIFY(écranChargé(QStringLiteral("bilanven")));
    QCOMPARE(parTitreReçu, false);
    déchargerÉcran(QStringLiteral("bilanven"));
    e = ouvrir();
    QVERIFY(e);
    cliquerÀGauche(e->Commande1(0));
    QVERIFY(!diagrammes());
    QVERIFY(!unÉcranOuvert());
  }

  // Without any revenue there is no year to offer. The canvas must stay empty on opening and also
  // after the switch to the other kind of diagram.
  void sansAnnee() {
    for (auto &l : BlocsRevenus()) l.clear();
    EcranGrevenu *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(e->Combo1->count(), 0);
    QVERIFY(e->Toile->vide());
    cliquerÀGauche(e->Commande1(2));
    QVERIFY(e->Toile->vide());
  }
};

QTEST_MAIN(TestEcranGrevenu)
#include "tst_grevenu.moc"
