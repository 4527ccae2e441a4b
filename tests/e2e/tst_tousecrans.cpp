// Every screen of the three programs at three screen sizes: each fits the
// room it is shown in, no caption, grid header or cell is cut, and no help
// balloon lies over a control. Measured on the widgets themselves with the
// fonts the programs load at start.
#include "albums/importdisque.h"
#include "albums/screens/album2.h"
#include "catalogues/screens/editeurcatalogue.h"
#include "core/screens/depart.h"
#include "core/screens/copiefic.h"
#include "core/screens/document.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "core/screens/motpasse.h"
#include "core/screens/parametre.h"
#include "organizer/bottin.h"
#include "organizer/memento.h"
#include "household/screens/budget.h"
#include "household/screens/inventaire.h"
#include "household/screens/emprunt.h"
#include "platform/chemins.h"
#include "organizer/screens/ecranbottin.h"
#include "organizer/screens/memento.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/screens/feuille1.h"
#include "portfolio/screens/ventes.h"
#include "quotes/configcotes.h"
#include "quotes/symboles.h"
#include "quotes/screens/cotes.h"
#include "quotes/screens/hiscours.h"
#include "portfolio/screens/histacha.h"
#include "quotes/screens/symboles.h"
#include "reports/screens/bilanven.h"
#include "reports/screens/grevenu.h"
#include "reports/screens/rapport1.h"
#include "reports/screens/ractif.h"
#include "platform/apparence.h"
#include "catalogues/screens/recherchecatalogue.h"
#include "platform/ajustement.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "platform/grille.h"
#include "player/screens/diapo0.h"
#include "reminder/rappel.h"
#include "reminder/screens/memento2.h"
#include "support/fichesrevenu.h"
#include "support/support.h"
#include "catalogues/catalogue.h"
#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "portfolio/placement.h"
#include "programs/ecrans_foyalis.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

QString sansEsperluette(QString t) {
  t.replace(QLatin1String("&&"), QLatin1String("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t;
}

QString nomDe(const QWidget *w) {
  QString n = QString::fromLatin1(w->metaObject()->className());
  if (auto *l = qobject_cast<const QLabel *>(w)) n += QStringLiteral(" «%1»").arg(l->text().left(40));
  if (auto *b = qobject_cast<const QAbstractButton *>(w)) n += QStringLiteral(" «%1»").arg(b->text());
  return n;
}

// The controls of a screen: buttons, boxes, lists, grids, labels with a text.
QList<QPair<QWidget *, QString>> contrôlesDe(Ecran *e) {
  QList<QPair<QWidget *, QString>> l;
  for (QWidget *w : e->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(e) || w == e->Image1 || e->Image1->isAncestorOf(w) || w == e->Label40 || w == e->Texte3)
      continue;
    // Parts of a control (a grid's viewport, a box's editor) go with it.
    bool partie = false;
    for (QWidget *p = w->parentWidget(); p && p != e && !partie; p = p->parentWidget())
      partie = qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QComboBox *>(p) ||
               qobject_cast<QAbstractSpinBox *>(p);
    if (partie) continue;
    auto *étiquette = qobject_cast<QLabel *>(w);
    const bool contrôle = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                          qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractScrollArea *>(w) ||
                          qobject_cast<QAbstractSpinBox *>(w) || (étiquette && !étiquette->text().trimmed().isEmpty());
    if (contrôle) l.append({w, nomDe(w)});
  }
  return l;
}

// The controls a balloon must leave uncovered, in the screen's pixels.
QList<QPair<QRect, QString>> contrôles(Ecran *e) {
  QList<QPair<QRect, QString>> l;
  for (const auto &[w, nom] : contrôlesDe(e)) {
    const QRect r(w->mapTo(e, QPoint(0, 0)), w->size());
    if (r.intersects(e->rect())) l.append({r, nom});
  }
  return l;
}

// The room of a caption: what the control leaves to its text (a list's box:
// what its line edit leaves).
QRect placeTexte(QWidget *w) {
  if (auto *l = qobject_cast<QLabel *>(w)) {
    const int m = l->margin();
    return l->contentsRect().adjusted(m + std::max(0, l->indent()), m, -m, -m);
  }
  if (auto *t = qobject_cast<QLineEdit *>(w)) return placeDansLigne(t);
  auto *b = qobject_cast<QAbstractButton *>(w);
  QStyleOptionButton o;
  o.initFrom(b);
  o.text = b->text();
  if (qobject_cast<QCheckBox *>(b)) return b->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, b);
  if (qobject_cast<QRadioButton *>(b)) return b->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, b);
  // A push button: inside its frame and bevel.
  return b->rect().adjusted(3, 2, -3, -2);
}

// Every control inside the room, every caption whole, every balloon free.
void vérifierÉcran(Ecran *e, const QSize &zone, const QString &quoi) {
  QVERIFY2(e->width() <= zone.width() && e->height() <= zone.height(),
           qPrintable(QStringLiteral("%1: %2 x %3 dans %4 x %5")
                          .arg(quoi)
                          .arg(e->width())
                          .arg(e->height())
                          .arg(zone.width())
                          .arg(zone.height())));
  QStringList fautes;
  const QList<QPair<QWidget *, QString>> contrôlesÀ = contrôlesDe(e);
  for (QWidget *w : e->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(e) || w == e->Texte3 || e->Image1->isAncestorOf(w)) continue;
    const QRect r(w->mapTo(e, QPoint(0, 0)), w->size());
    // A control the design puts wholly outside is not shown; one may bleed
    // over the edges by the few twips the design gives (-20, -50).
    const bool montré = std::any_of(contrôlesÀ.cbegin(), contrôlesÀ.cend(), [w](const auto &c) { return c.first == w; });
    if (montré && r.intersects(e->rect()) && !e->rect().adjusted(-4, -4, 4, 4).contains(r))
      fautes << QStringLiteral("%1 hors de l'écran (%2,%3 %4 x %5 dans %6 x %7)")
                    .arg(nomDe(w))
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .arg(e->width())
                    .arg(e->height());
    QString texte;
    bool retour = false;
    if (auto *l = qobject_cast<QLabel *>(w)) {
      if (l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()) || !l->pixmap().isNull()) continue;
      texte = l->text();
      retour = l->wordWrap();
    } else if (auto *b = qobject_cast<QAbstractButton *>(w); b && (qobject_cast<QPushButton *>(b) ||
                                                               qobject_cast<QCheckBox *>(b) ||
                                                               qobject_cast<QRadioButton *>(b))) {
      texte = sansEsperluette(b->text());
    } else if (auto *t = qobject_cast<QLineEdit *>(w); t && qobject_cast<QComboBox *>(t->parentWidget())) {
      texte = t->text();
    }
    // Cut at the readable size: an ellipsis, the whole text on hover.
    if (!texte.trimmed().isEmpty() && w->toolTip().contains(texte.simplified().left(20))) continue;
    if (!texte.trimmed().isEmpty()) {
      const QRect place = placeTexte(w);
      const QFontMetrics fm(w->font());
      if (retour) {
        const QRect b = fm.boundingRect(QRect(0, 0, place.width(), 100000), Qt::TextWordWrap, texte);
        if (b.width() > place.width() || b.height() > place.height() + 2)
          fautes << QStringLiteral("%1 coupé (%2 x %3 pour %4 x %5)")
                        .arg(nomDe(w))
                        .arg(b.width())
                        .arg(b.height())
                        .arg(place.width())
                        .arg(place.height());
      } else {
        const QStringList lignes = texte.split(QLatin1Char('\n'));
        int large = 0;
        for (const QString &ligne : lignes) large = std::max(large, fm.horizontalAdvance(ligne));
        if (large > place.width())
          fautes << QStringLiteral("%1 coupé (%2 pour %3)").arg(nomDe(w)).arg(large).arg(place.width());
      }
    }
    if (auto *g = qobject_cast<Grille *>(w)) {
      for (int rg = 0; rg < g->Rows(); ++rg)
        for (int c = 0; c < g->Cols(); ++c) {
          if (g->ColWidth(c) <= 0) continue;
          QString t = versÉcran(g->TextMatrix(rg, c));
          t.remove(QLatin1Char('\r'));
          if (t.isEmpty() || t.contains(QLatin1Char('\n')) || g->WordWrap()) continue;
          const QFont police = g->policeCellule(rg, c);
          const int large = QFontMetrics(police).horizontalAdvance(t);
          const int place = g->ColWidth(c) / 15 - 4;
          if (police.pointSizeF() > 0 && police.pointSizeF() < 7 - 0.01)
            fautes << QStringLiteral("grille, cellule %1,%2 «%3» en %4 points").arg(rg).arg(c).arg(t).arg(police.pointSizeF());
          // A text that does not fit at the readable floor is cut with an
          // ellipsis and shown whole on hover.
          const bool auPlancher = police.pointSizeF() <= policePlancher(g->font()).pointSizeF() + 0.01;
          if (large > place && !auPlancher)
            fautes << QStringLiteral("grille, cellule %1,%2 «%3» coupée (%4 pour %5)")
                          .arg(rg)
                          .arg(c)
                          .arg(t)
                          .arg(large)
                          .arg(place);
        }
    }
  }
  // Balloons: the mouse over each control that has one, then the delay.
  for (int i : e->indicesAide()) {
    QWidget *c = e->contrôleAide(i);
    if (!c || !c->isVisibleTo(e) || !c->isEnabled()) continue;
    e->CacherBulle();
    QTest::mouseMove(c, c->rect().center());
    for (int k = 0; k < 10 && !e->bulleVisible(); ++k) e->tic();
    if (!e->bulleVisible()) continue;
    // In the screen's pixels, wherever the balloon went.
    const QRect bulle(e->mapFromGlobal(e->Image1->mapToGlobal(QPoint(0, 0))), e->Image1->size());
    if (!e->placeDesBulles().contains(bulle)) fautes << QStringLiteral("bulle %1 hors de la fenêtre").arg(i);
    // A balloon that finds no free room at the readable size may lie over a
    // static text, never over a control the user acts on.
    for (const auto &[r, nom] : contrôles(e))
      if (r.intersects(bulle) && !nom.startsWith(QLatin1String("QLabel"))) {
        fautes << QStringLiteral("bulle %1 (%2,%3 %4 x %5) sur %6")
                      .arg(i)
                      .arg(bulle.x())
                      .arg(bulle.y())
                      .arg(bulle.width())
                      .arg(bulle.height())
                      .arg(nom);
        break;
      }
    e->CacherBulle();
  }
  fautes.removeDuplicates();
  QVERIFY2(fautes.isEmpty(), qPrintable(quoi + QStringLiteral(":\n  ") + fautes.join(QStringLiteral("\n  "))));
}


// Access keys shown at once in one window: the screen's controls and, for a
// screen inside the main window, the menu bar's titles. Each key one owner.
QStringList touchesEnDouble(Ecran *e, QMenuBar *barre) {
  QMap<QString, QStringList> parTouche;
  const auto noter = [&](const QString &texte, const QString &nom) {
    const QKeySequence touche = QKeySequence::mnemonic(texte);
    if (!touche.isEmpty()) parTouche[touche.toString()] << nom;
  };
  if (barre)
    for (QAction *a : barre->actions())
      if (a->isVisible()) noter(a->text(), QStringLiteral("menu ") + a->text());
  for (QWidget *w : e->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(e)) continue;
    if (auto *b = qobject_cast<QAbstractButton *>(w)) noter(b->text(), nomDe(w));
    else if (auto *g = qobject_cast<QGroupBox *>(w)) noter(g->title(), QStringLiteral("cadre ") + g->title());
    else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy()) noter(l->text(), nomDe(w));
  }
  QStringList fautes;
  for (auto it = parTouche.cbegin(); it != parTouche.cend(); ++it)
    if (it.value().size() > 1) fautes << it.key() + QStringLiteral(" : ") + it.value().join(QStringLiteral(", "));
  return fautes;
}

// A record of the portfolio, field by field.
struct FichePlacement {
  QByteArray f;
  FichePlacement(char compte, int type, const QByteArray &titre)
      : f(NouvelleFiche(FaireClé(compte, CodeType(type), titre))) {}
  FichePlacement &operator()(ChampFiche c, const QByteArray &v) {
    ÉcrireChamp(f, c, v);
    return *this;
  }
};

// The filled data every screen opens on: long titles and names in every store.
QByteArray o(const char *t) { return depuisÉcran(QString::fromUtf8(t)); }

void remplirDonnées() {
  auto &p = portefeuille();
  const char banque = char(CréerCompte(p.ListeComptes, "Banque populaire du Centre-Est"));
  const char courtier = char(CréerCompte(p.ListeComptes, o("Courtier en ligne de Montréal")));
  const QByteArray règlement = QByteArray::number(JourDuJour() - 400);
  int i = 0;
  auto titres = [&](char compte, int type, const QByteArray &titre) {
    p.Placements[i++] = FichePlacement(compte, type, titre)(Champs::Coût, "12345678")(Champs::Quantité, "123456")(
                            Champs::Cours, "123.4567")(Champs::Règlement, règlement)
                            .f;
    // Two purchases of big amounts in the grid.
    for (const TrancheAchat &t : {TrancheAchat{20240315, 6172839, 61728, 99.9999, 0},
                                  TrancheAchat{20250915, 6172839, 61728, 100.0001, 1}})
      p.Placements[i - 1] += CoderTranche(t);
  };
  titres(banque, TypeActions, o("Titres des placements Québec"));
  titres(courtier, TypeActions, o("Compagnie minière du Nord-Ouest"));
  titres(banque, TypeFondsCommuns, o("Fonds commun équilibré mondial"));
  titres(courtier, TypeMarchéMonétaire, o("Marché monétaire canadien plus"));
  auto échéance = [&](char compte, int type, const QByteArray &titre) {
    p.Placements[i++] = FichePlacement(compte, type, titre)(Champs::Coût, "9876543")(Champs::Quantité, "10000000")(
                            Champs::PrixAchat, "97.25")(Champs::Taux, "4.125")(Champs::Règlement, "20260115")(
                            Champs::Échéance, "20291231")(Champs::Cours, "98.5")
                            .f;
  };
  échéance(banque, TypeTauxFixe, o("Certificats à taux fixe garanti"));
  échéance(courtier, TypeTauxVariable, o("Certificats à taux variable 5 a"));
  échéance(banque, TypeBoursier, o("Dépôt indiciel boursier mondial"));
  échéance(courtier, TypeObligation, o("Obligations négociables d'État"));
  échéance(banque, TypeCoupons, o("Coupons détachés d'obligations"));
  échéance(courtier, TypeHypothécaire, o("Titres hypothécaires assurés L"));
  échéance(banque, TypeBonsTrésor, o("Bons du Trésor à 364 jours Can"));
  échéance(courtier, TypeFondsProtégé, o("Fonds à capital protégé 2029 X"));
  échéance(banque, TypeDivers, "Placements divers immobiliers");
  p.Placements[i++] = FichePlacement(courtier, TypeEncaisse, "Encaisse du compte de courtage")(Champs::Coût, "-98765.43").f;
  état().SectionChargée = 1;
  // On disk too, for the screens that read the data file again.
  magasinPortefeuille().PortefeuilleModifié = -1;
  EnregistrerPortefeuille();

  BlocsRevenus()[0] = ligne("2025", {Rev().cpt("Banque populaire du Centre-Est").ti(o("Titres des placements Québec"))
                                         .q("1000").co("123456.78").px("234567.89").d("2025-11-30")});
  BlocsRevenus()[1] =
      ligne("2026", {Rev().cpt("Banque populaire du Centre-Est").ti(o("Titres des placements Québec")).q("123456")
                         .co("12345678").px("23456789").d("2026-12-01"),
                     Rev().cpt(o("Courtier en ligne de Montréal")).t("4").ti(o("Certificats à taux fixe garanti"))
                         .co("9876543").n("i365").m("407382.41").d("2026-12-15"),
                     Rev().cpt(o("Courtier en ligne de Montréal")).t("1").ti(o("Fonds commun équilibré mondial"))
                         .d("2026-06-30").m("123456.78")});

  EnregistrerVentes();

  QByteArray &agenda = magasinMémento().TexteMémento;
  const QByteArray long1 = o("Afficher cet événement : rendez-vous chez le notaire pour la signature de l'acte de vente de la maison familiale");
  ÉcrireÉvénement(agenda, PlaceLibre(agenda), QDate(2026, 12, 19), long1, '1', 0, '3');
  ÉcrireÉvénement(agenda, PlaceLibre(agenda), QDate(2026, 12, 16),
                  o("Anniversaire de mariage de Marie-Hélène et de Jean-François, réserver le restaurant"), '2', 7, '2');
  ÉcrireÉvénement(agenda, PlaceLibre(agenda), QDate(2026, 12, 24), o("Réveillon de Noël chez les grands-parents"), '1', 0,
                  '3');

  QByteArray &symboles = magasinSymboles().TexteSymboles;
  InscrireSymbole(symboles, o("Titres des placements Québec"), "TPQ.TO");
  InscrireSymbole(symboles, o("Compagnie minière du Nord-Ouest"), "CMNO.V");

  QByteArray &bottin = magasinBottin().TexteBottin;
  PréparerEntêteBottin(bottin);
  for (const char *nom : {"Marie-Hélène Tremblay-Bouchard, notaire", "Jean-François Desrosiers"}) {
    const int p = PlaceLibreBottin(bottin);
    ÉcrireChampContact(bottin, p, ContactNom, o(nom));
    ÉcrireChampContact(bottin, p, ContactAdresse, o("1234, boulevard René-Lévesque Ouest\r\nMontréal (Québec)\r\nH3B 4W8"));
    ÉcrireChampContact(bottin, p, ContactTéléphone1, "(514) 555-1234");
    ÉcrireChampContact(bottin, p, ContactCourriel, "marie-helene.tremblay@notaires-associes.example");
  }

  auto remplirCatalogue = [](int type, QByteArray &t, QByteArray *t2, const QList<QList<QByteArray>> &fiches) {
    t.clear();
    if (t2) t2->clear();
    Catalogue c = t2 ? Catalogue(type, t, t2) : Catalogue(type, t);
    c.PréparerEntête();
    for (const auto &champs : fiches) {
      const int pos = c.PlaceLibre();
      for (int k = 0; k < champs.size(); ++k) c.ÉcrireChamp(pos, k, champs[k]);
      c.ÉcrireCatégorie(pos, 'A');
    }
  };
  remplirCatalogue(0, magasinSouvenirs().TexteSouvenirs, nullptr,
                   {{o("Voyage en Gaspésie avec toute la famille Tremblay"), "2026-07-14",
                     o("Le rocher Percé au lever du soleil, puis la traversée vers l'île Bonaventure.")},
                    {o("Noël chez grand-mère"), "2025-12-25", "Neige."}});
  remplirCatalogue(1, magasinCollection().TexteCollection, &magasinCollection().TexteCollection2,
                   {{"Les quatre saisons, concertos pour violon et orchestre", "CD 1234",
                     o("Orchestre symphonique de Montréal"), "Deutsche Grammophon", "Enregistrement de 1998."},
                    {"Chansons de la Belle Province", "CD 7", o("Félix Leclerc"), "Philips", o("Réédition.")}});
  état().TypeCollection = 1;
}

const QList<QSize> &tailles() {
  static const QList<QSize> t{{800, 600}, {1280, 1024}, {1920, 1080}};
  return t;
}

// What a window manager leaves a maximised main window (its title bar, a panel).
constexpr int CadreEtPanneau = 60;

}  // namespace

class TestTousEcrans : public QObject {
  Q_OBJECT
  std::unique_ptr<DossierTest> dossier;
  std::unique_ptr<FenetrePrincipale> fenêtre;
  QSize tailleFenêtre;

  void préparerTaille(const QSize &t) {
    fixerMesureÉcran(MesureÉcran{t.width(), t.height(), 15});
    formes_essai::fixerZoneFenêtres(t - QSize(0, CadreEtPanneau));
    if (!fenêtre || tailleFenêtre != t) {
      FermerÉcrans();
      fenêtre.reset();
      fenêtre = std::make_unique<FenetrePrincipale>();
      ChargementFenêtrePrincipale(fenêtre.get());
      fenêtre->setGeometry(0, 0, t.width(), t.height() - CadreEtPanneau);
      fenêtre->show();
      QVERIFY(QTest::qWaitForWindowExposed(fenêtre.get()));
      tailleFenêtre = t;
    }
    Formes::définirZoneÉcrans(fenêtre->zone()->contentsRect().size());
    Formes::définirFacteurÉcran(FacteurÉcranDeLaZone(fenêtre->zone()->viewport()->size(), 15));
    Formes::appliquerPoliceÉcran();
  }

 private slots:
  void initTestCase() {
    installerStyle();
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
    brancherAgenda();
    brancherCotes();
    enregistrerÉcransFoyalis();
  }
  void init() {
    réinitialiserPourTests();
    dossier = std::make_unique<DossierTest>();
    QDir().mkpath(dossier->chemin(QStringLiteral("donnees")));
    QDir().mkpath(dossier->chemin(QStringLiteral("prog")));
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin(QStringLiteral("donnees/")));
    fixerDossierLogiciel(dossier->chemin(QStringLiteral("prog")));
    Formes::définirPolice(QStringLiteral("Tahoma"));
    fixerAujourdhui(QDate(2026, 12, 16));
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    EffaceTables();
    état().NomFichier = "Maison";
    CréerFichier();
    remplirDonnées();
  }
  void cleanup() {
    FermerÉcrans();
    for (const QString &n : écransChargés()) déchargerÉcran(n);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void cleanupTestCase() { fenêtre.reset(); }

  void ecransPrincipaux_data() {
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QString>("nom");
    const QStringList noms{QStringLiteral("fond"),     QStringLiteral("Feuille1"), QStringLiteral("Feuille1:4"),
                           QStringLiteral("Feuille1:24"), QStringLiteral("ventes:0"), QStringLiteral("ventes:10"), QStringLiteral("rapport1"),
                           QStringLiteral("cotes"),    QStringLiteral("ventes"),   QStringLiteral("bilanven"),
                           QStringLiteral("hiscours"), QStringLiteral("histacha"), QStringLiteral("ractif"),
                           QStringLiteral("grevenu"),  QStringLiteral("Inventaire"), QStringLiteral("bilaninv"),
                           QStringLiteral("budget"),   QStringLiteral("bilanbud"), QStringLiteral("histmemo"),
                           QStringLiteral("symboles"), QStringLiteral("Memento"),  QStringLiteral("bottin"),
                           QStringLiteral("emprunt"),  QStringLiteral("souvenir"), QStringLiteral("histsouv"),
                           QStringLiteral("disque"),   QStringLiteral("rechdisq"), QStringLiteral("Album"),
                           QStringLiteral("gfichier"), QStringLiteral("parametre"), QStringLiteral("motpasse"),
                           QStringLiteral("document"), QStringLiteral("copiefic"), QStringLiteral("depart")};
    for (const QSize &t : tailles())
      for (const QString &n : noms)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(n).arg(t.width()).arg(t.height()))) << t << n;
  }
  void ecransPrincipaux() {
    QFETCH(QSize, taille);
    QFETCH(QString, nom);
    préparerTaille(taille);
    for (int i = 0; i < 20; ++i) Boites::répondre(vbOK);
    // "Feuille1:4": the screen opened on the first record of type 4, handed
    // over as the reports hand it over.
    const QString écran = nom.section(QLatin1Char(':'), 0, 0);
    if (nom.contains(QLatin1Char(':'))) {
      const int type = nom.section(QLatin1Char(':'), 1).toInt();
      const auto &p = portefeuille();
      const auto fiche = std::find_if(p.Placements.cbegin(), p.Placements.cend(),
                                      [type](const QByteArray &f) { return TypeFiche(f) == type; });
      QVERIFY(fiche != p.Placements.cend());
      état().TransfertCompte = Champ(*fiche, Champs::Compte);
      état().TransfertType = Champ(*fiche, Champs::Type);
      état().TransfertTitre = Champ(*fiche, Champs::Titre);
    }
    Ecran *e = chargerÉcran(écran);
    QVERIFY2(e, qPrintable(nom));
    QCoreApplication::processEvents();
    // The search screens show their grid once the user asks for every record.
    if (auto *r = qobject_cast<RechercheCatalogue *>(e)) {
      QVERIFY(r->Command1(2)->isVisible());
      QTest::mouseClick(r->Command1(2), Qt::LeftButton);
      QVERIFY(r->Grille2->isVisible());
    }
    // The agenda editor shows its event panel once an event is chosen.
    if (auto *m = qobject_cast<EcranMemento *>(e)) {
      QVERIFY(m->List1->count() > 0);
      QTest::mouseClick(m->List1->viewport(), Qt::LeftButton, {}, m->List1->visualItemRect(m->List1->item(0)).center());
      QVERIFY(m->Option1(2)->isVisibleTo(m));
    }
    QTest::qWait(50);
    const QSize zone = e->fenêtreSéparée() ? Formes::zoneFenêtres() : fenêtre->zone()->contentsRect().size();
    capturer(e->fenêtreSéparée() ? static_cast<QWidget *>(e) : fenêtre.get(),
             QStringLiteral("%1-%2x%3.png").arg(QString(nom).replace(QLatin1Char(':'), QLatin1Char('_'))).arg(taille.width()).arg(taille.height()));
    vérifierÉcran(e, zone, nom);
    const QStringList doubles = touchesEnDouble(e, e->fenêtreSéparée() ? nullptr : fenêtre->menuBar());
    QVERIFY2(doubles.isEmpty(), qPrintable(nom + QStringLiteral(" :\n  ") + doubles.join(QStringLiteral("\n  "))));
  }

  // The player's and the reminder's windows, on the screen itself.
  void autresProgrammes_data() {
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QString>("programme");
    for (const QSize &t : tailles())
      for (const char *p : {"Diapo", "Tivane"})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(QLatin1String(p)).arg(t.width()).arg(t.height())))
            << t << QString::fromLatin1(p);
  }
  void autresProgrammes() {
    QFETCH(QSize, taille);
    QFETCH(QString, programme);
    fenêtre.reset();
    const QSize zone = taille - QSize(0, CadreEtPanneau);
    formes_essai::fixerZoneFenêtres(zone);
    for (int i = 0; i < 20; ++i) Boites::répondre(vbOK);
    if (programme == QLatin1String("Diapo")) {
      SupprimerMarqueurAlbum();
      QPointer<FenetreDiapo> f = démarrerLecteur(dossier->chemin(QStringLiteral("prog")));
      QVERIFY(f);
      QVERIFY(QTest::qWaitForWindowExposed(f));
      QVERIFY2(f->frameGeometry().height() <= zone.height(),
               qPrintable(QString::number(f->frameGeometry().height())));
      auto *diapo = qobject_cast<Ecran *>(f->centralWidget());
      QVERIFY(diapo);
      capturer(f, QStringLiteral("Diapo-%1x%2.png").arg(taille.width()).arg(taille.height()));
      vérifierÉcran(diapo, f->size(), programme);
      f->close();
      delete f;
    } else {
      Formes::définirFacteurÉcran(FacteurRappel(taille.width()));
      auto rappel = std::make_unique<Memento2>();
      rappel->show();
      QCoreApplication::processEvents();
      capturer(rappel.get(), QStringLiteral("Tivane-%1x%2.png").arg(taille.width()).arg(taille.height()));
      vérifierÉcran(rappel.get(), zone, programme);
    }
  }
};

QTEST_MAIN(TestTousEcrans)
#include "tst_tousecrans.moc"
