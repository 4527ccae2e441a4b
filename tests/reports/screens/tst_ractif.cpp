/*
 * Opens the asset diagram screen on a small portfolio of two accounts and checks its pies, bars,
 * balloons and buttons. Records are built field by field and put straight into the shared
 * portfolio, which the screen reads when it is loaded, so the data and settings must be ready
 * before ouvrir is called. Tests then click the buttons and compare the Diagramme, the stored
 * settings and the rendered pixels. Switching the grouping replaces the screen, after which actif
 * gives the new pointer.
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
#include "portfolio/placement.h"
#include "reports/screens/ractif.h"
#include "reports/screens/rapport1.h"
#include "reports/screens/toilediagramme.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

EcranRactif *diagrammes() { return qobject_cast<EcranRactif *>(écranChargé(QStringLiteral("ractif"))); }

// Builds one placement record by chained calls. The constructor makes a new record under a key of
// account, type code and title, each call then writes one field and returns the same object, and
// the conversion hands the bytes to Placements.
struct Fiche {
  QByteArray f;
  Fiche(char compte, int type, const QByteArray &titre) : f(NouvelleFiche(FaireClé(compte, CodeType(type), titre))) {}
  Fiche &operator()(ChampFiche c, const QByteArray &v) {
    ÉcrireChamp(f, c, v);
    return *this;
  }
  operator QByteArray() const { return f; }
};

// Shares settled exactly 365 days before today, so that the yearly rate equals the plain gain: 10
// shares at 110 that cost 1000 give +10 %. The settlement is written as a day number here, whereas
// the bill in portefeuilleType takes dates such as 20260101.
QByteArray actions(char compte, const QByteArray &titre, const char *coût, const char *quantité, const char *cours) {
  return Fiche(compte, 0, titre)(Champs::Coût, coût)(Champs::Quantité, quantité)(Champs::Cours, cours)(
      Champs::Règlement, QByteArray::number(JourDuJour() - 365));
}

QString nomCouleur(const QColor &c) { return c.name(); }

}  // namespace

// The colour inside each slice and each bar, and on the zero line, as drawn
// offscreen; never on a text.
void vérifierDessin(ToileDiagramme *toile) {
  const QImage image = toile->grab().toImage();
  const Diagramme &d = toile->diagramme();
  auto pixel = [&](double x, double y) {
    const QPoint p = ToileDiagramme::point(x, y).toPoint();
    return image.pixelColor(p);
  };
  if (!d.barres) {
    for (const Secteur &s : d.secteurs) {
      // A full circle is sampled at a fixed angle, any other slice halfway between its start and
      // its end.
      const double milieu = s.cercle ? 3.5 : (s.début + s.fin) / 2;
      // The minus sign turns an angle that grows upwards into a y that grows downwards.
      const double x = d.centreX + 0.6 * d.rayon * std::cos(milieu), y = d.centreY - 0.6 * d.rayon * std::sin(milieu);
      QCOMPARE(nomCouleur(pixel(x, y)), nomCouleur(s.couleur));
    }
    return;
  }
  for (const BarreDiagramme &b : d.barresDessinées)
    QCOMPARE(nomCouleur(pixel(b.x + b.largeur / 2, b.haut + b.hauteur / 2)), nomCouleur(b.couleur));
  // With no bars at all, as in sansPlacement, the loop above checks nothing, and the zero line and
  // the grey lines are all that is verified.
  QCOMPARE(nomCouleur(pixel(9100, d.zéro)), nomCouleur(QColor(0, 0, 255)));
  // A grey scale line away from the bars and their marks.
  for (const LigneÉchelle &l : d.lignes)
    if (!l.zéro) QCOMPARE(nomCouleur(pixel(9100, l.y)), nomCouleur(QColor(192, 192, 192)));
}

class TestEcranRactif : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;

  // Zinc (created first: group 0 by account): shares at -10 % and a cash
  // balance of -600; Atlas: shares at +10 % and +400 %.
  void portefeuilleType() {
    auto &p = portefeuille();
    // The number that CréerCompte returns is cast to a single character, the form in which the
    // account goes into the record key.
    const char zinc = char(CréerCompte(p.ListeComptes, "Zinc"));
    const char atlas = char(CréerCompte(p.ListeComptes, "Atlas"));
    // The shares are worth 1100, 500 and 450, so 2050 in all.
    p.Placements[0] = actions(atlas, "Acier", "1000", "10", "110");
    p.Placements[1] = actions(atlas, "Envol", "100", "1", "500");
    p.Placements[2] = actions(zinc, "Zeta", "500", "5", "90");
    p.Placements[3] = Fiche(zinc, 24, "Caisse")(Champs::Coût, "-600");
    // A bill is priced per 100 of face value: 10000 at 98 is worth 9800.
    p.Placements[4] = Fiche(atlas, 17, "Bon")(Champs::Coût, "9700")(Champs::Quantité, "10000")(
        Champs::PrixAchat, "97")(Champs::Taux, "3")(Champs::Règlement, "20260101")(Champs::Échéance, "20261231")(
        Champs::Cours, "98");
    état().SectionChargée = 1;
  }

  // Returns null when the screen cannot be loaded or its window does not become active in time.
  // Focus checks and clicks rely on that active window.
  EcranRactif *ouvrir() {
    déchargerÉcran(QStringLiteral("ractif"));
    auto *e = qobject_cast<EcranRactif *>(chargerÉcran(QStringLiteral("ractif")));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    return e;
  }
  // After a reload the screen is a new one.
  EcranRactif *actif() {
    EcranRactif *e = diagrammes();
    if (e) {
      e->activateWindow();
      if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    }
    return e;
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    // Both screens are registered because commandes goes from the diagrams to the asset report and
    // back.
    enregistrerÉcransRapportActif();
    enregistrerÉcranDiagrammesActif();
  }
  void init() {
    réinitialiserPourTests();
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    fixerAujourdhui(QDate(2026, 5, 5));
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    EffaceTables();
    état().DateConfirmée = false;
    état().NomFichier = "Maison";
    CréerFichier();
    // Comes last: the settlement dates are counted from the date fixed above, and the accounts
    // must go into the portfolio of the file just created.
    portefeuilleType();
  }
  void cleanup() {
    déchargerÉcran(QStringLiteral("ractif"));
    déchargerÉcran(QStringLiteral("rapport1"));
  }

  // The pie by type, the bars by type, the bars by account, the pie by
  // account: switched with the two commands, kept in the settings.
  void modes() {
    EcranRactif *e = ouvrir();
    QVERIFY(e);
    // Opening the screen records it as the last report shown.
    QCOMPARE(paramètres().DernierBilan, 9);
    QCOMPARE(e->Commande1(3)->text(), QStringLiteral("Taux de rendement"));
    QCOMPARE(e->Commande1(5)->text(), QStringLiteral("Illustrer l'ensemble des comptes"));
    const Diagramme &type = e->Toile->diagramme();
    QVERIFY(!type.barres);
    // Shares 2050, the bill 9800, cash -600 in red without a slice.
    QCOMPARE(type.secteurs.size(), size_t(2));
    QCOMPARE(type.légende.back().index, 24);
    QVERIFY(type.légende.back().rouge);
    // The share is taken over the positive groups only: -600 over 2050 + 9800 = 11850 is -5,06 %,
    // shown as -5,1 %. Over the net total of 11250 it would read -5,3 %.
    QCOMPARE(versÉcran(type.légende.back().valeur.texte), QStringLiteral("-5,1 %"));
    vérifierDessin(e->Toile);
    QVERIFY(capturer(e, "ractif-pointe-type.png"));

    cliquerÀGauche(e->Commande1(3));
    QCOMPARE(paramètres().ActifEnBarres, -1);
    // The caption announces what the next click will show, here the pie again.
    QCOMPARE(e->Commande1(3)->text(), QStringLiteral("Valeur du portefeuille"));
    QVERIFY(e->Commande1(6)->hasFocus());
    const Diagramme &barresType = e->Toile->diagramme();
    QVERIFY(barresType.barres);
    // Cash (group 24) gets no bar.
    QCOMPARE(barresType.légende.size(), size_t(2));
    QVERIFY(std::any_of(barresType.barresDessinées.begin(), barresType.barresDessinées.end(),
                        [](const BarreDiagramme &b) { return b.cassée; }));
    vérifierDessin(e->Toile);
    QVERIFY(capturer(e, "ractif-barres-type.png"));

    cliquerÀGauche(e->Commande1(5));
    QCOMPARE(paramètres().ActifParType, 0);
    // The click above loaded a new screen, so the old pointer is given up.
    e = actif();
    QVERIFY(e);
    QCOMPARE(e->Commande1(5)->text(), QStringLiteral("Illustrer les types de placements"));
    const Diagramme &barresCompte = e->Toile->diagramme();
    QVERIFY(barresCompte.barres);
    QCOMPARE(barresCompte.légende.size(), size_t(2));
    // Groups follow the order in which accounts were created, not the alphabet, so Zinc comes
    // before Atlas.
    QCOMPARE(versÉcran(barresCompte.légende[0].nom.texte), QStringLiteral("Zinc"));
    QVERIFY(barresCompte.légende[0].rouge);
    vérifierDessin(e->Toile);
    QVERIFY(capturer(e, "ractif-barres-compte.png"));

    cliquerÀGauche(e->Commande1(3));
    QCOMPARE(paramètres().ActifEnBarres, 0);
    const Diagramme &compte = e->Toile->diagramme();
    QVERIFY(!compte.barres);
    QCOMPARE(versÉcran(compte.textes[1].texte), QStringLiteral("Répartition de l'actif selon les comptes"));
    // Zinc: 450 - 600.
    QVERIFY(compte.légende[0].rouge);
    // Zinc stands at -150 and gets no slice. Atlas, at 1100 + 500 + 9800 = 11400, is left alone
    // and fills the whole circle, which is the case flagged by cercle.
    QCOMPARE(compte.secteurs.size(), size_t(1));
    QVERIFY(compte.secteurs[0].cercle);
    vérifierDessin(e->Toile);
    QVERIFY(capturer(e, "ractif-pointe-compte.png"));
  }

  // What was drawn stays when a window covered it and went away.
  void dessinPersistant() {
    EcranRactif *e = ouvrir();
    QVERIFY(e);
    auto *cache = new QWidget(e);
    // A plain child widget paints no background of its own by default; without this line it would
    // not really cover the drawing.
    cache->setAutoFillBackground(true);
    cache->setGeometry(e->rect());
    cache->show();
    cache->raise();
    // Lets the cover be shown and painted before it is deleted; the second call lets the uncovered
    // area be repainted.
    QCoreApplication::processEvents();
    delete cache;
    QCoreApplication::processEvents();
    vérifierDessin(e->Toile);
  }

  void bulles_data() {
    QTest::addColumn<int>("bouton");
    QTest::addColumn<QString>("début");
    // The expected left edge of the balloon in form units, which the test converts to pixels with
    // Formes::px.
    QTest::addColumn<double>("gauche");
    QTest::newRow("fermer") << 0 << "Fermer cette fenêtre." << 80.0;
    QTest::newRow("taux") << 3 << "Présenter sous forme de" << 5400.0;
    QTest::newRow("acheter") << 4 << "Inscrire un nouveau placement" << 3370.0;
  }
  void bulles() {
    QFETCH(int, bouton);
    QFETCH(QString, début);
    QFETCH(double, gauche);
    EcranRactif *e = ouvrir();
    QVERIFY(e);
    QTest::mouseMove(e->Commande1(bouton), QPoint(5, 5));
    ATTENDRE(e->bulleVisible());
    QVERIFY2(e->texteBulleAffichée().startsWith(début), qPrintable(e->texteBulleAffichée()));
    QCOMPARE(e->Image1->pos().x(), Formes::px(gauche));
    QCOMPARE(e->Image1->pos().y(), Formes::px(500));
    // The same button is clicked in every row, so a balloon must also vanish when another button
    // than its own is pressed.
    cliquerÀGauche(e->Commande1(3));
    QVERIFY(!e->bulleVisible());
  }

  void commandes() {
    EcranRactif *e = ouvrir();
    QVERIFY(e);
    QVERIFY(!e->Commande1(2)->isEnabled());  // the revenue report is not registered here
    cliquerÀGauche(e->Commande1(1));
    QVERIFY(!diagrammes());
    QVERIFY(écranChargé(QStringLiteral("rapport1")));
    // The asset report's "Diagrammes" comes back.
    auto *r = qobject_cast<EcranRapport1 *>(écranChargé(QStringLiteral("rapport1")));
    r->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(r, attente::Borne));
    // The report leads back to the diagrams and is itself closed. The new diagram screen is then
    // fetched with actif, because the first one was unloaded on the way out.
    cliquerÀGauche(r->Commande1(10));
    e = actif();
    QVERIFY(e);
    QVERIFY(!écranChargé(QStringLiteral("rapport1")));
    cliquerÀGauche(e->Commande1(0));
    QVERIFY(!diagrammes());
    QVERIFY(!unÉcranOuvert());
  }

  void sansPlacement() {
    portefeuille().Placements[0].clear();
    // Each record is emptied in place; the slots themselves stay in the portfolio.
    for (auto &f : portefeuille().Placements) f.clear();
    // Set before the screen opens, so that it starts directly with bars.
    paramètres().ActifEnBarres = -1;
    EcranRactif *e = ouvrir();
    QVERIFY(e);
    const Diagramme &d = e->Toile->diagramme();
    QVERIFY(d.barresDessinées.empty());
    // With nothing invested there is no cost to divide by, and the rate must still read as a plain
    // zero.
    QCOMPARE(versÉcran(d.textes[1].texte), QStringLiteral("Rendement annuel : 0,0 %"));
    vérifierDessin(e->Toile);
    cliquerÀGauche(e->Commande1(3));
    QCOMPARE(versÉcran(e->Toile->diagramme().textes[0].texte), QStringLiteral("Valeur du portefeuille : 0"));
  }
};

QTEST_MAIN(TestEcranRactif)
#include "tst_ractif.moc"
