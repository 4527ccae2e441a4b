/*
 * Charts the portfolio's assets, grouped by account or by investment type, as a pie of values or
 * bars of yields. Loading builds the group sums once into m_figures; the pie or bars switch
 * redraws from them, while the grouping switch reloads the screen to build them again. The
 * commands that lead to other screens share one path at the end of commande, which closes the open
 * screens before opening the target.
 */
#include "reports/screens/ractif.h"

#include <QFontMetrics>

#include "core/conventions.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "reports/screens/toilediagramme.h"
#include "platform/texte.h"

namespace {


struct Bouton {
  int gauche, largeur;
};
// Indexed by command number, not by position: button 4 (3270 to 4830) stands left of button 3
// (5300 to 7010). The last one ends at -900, outside the window.
const Bouton Boutons[7] = {{-20, 660},   {670, 1120},  {1830, 1410}, {5300, 1710},
                           {3270, 1560}, {7040, 2440}, {-1000, 100}};

}  // namespace

EcranRactif::EcranRactif() : Ecran(LargeurFenêtreDiagramme, HauteurFenêtreDiagramme) {
  setObjectName(QStringLiteral("ractif"));
  définirNuméro(9);
  Toile = placer(new ToileDiagramme, 0, 0, LargeurFenêtreDiagramme, HauteurFenêtreDiagramme);
  barreTitre(depuisUtf8("Diagrammes de l'actif du portefeuille"));
  // The canvas covers the whole window, so it goes behind the title bar and the buttons.
  Toile->lower();
  const char *textes[6] = {"Fermer", "Bilan de l'actif", "Bilan des revenus", "", "Acheter ou modifier", ""};
  for (int i = 0; i < 7; ++i) {
    // textes has six entries for seven buttons, so the last one gets an empty caption without
    // reading past the array.
    auto *b = placer(new QPushButton(i < 6 ? depuisUtf8(textes[i]) : QString()), Boutons[i].gauche, 250, Boutons[i].largeur,
                     240);
    b->setObjectName(QStringLiteral("Commande1_%1").arg(i));
    b->setFocusPolicy(i == 6 ? Qt::StrongFocus : Qt::ClickFocus);
    Commande1.ajouter(i, b);
    if (i < 6) aide(b, i);
  }
  légendes();
  // The font shrinks until the caption of button 2 fits.
  const double f = Formes::facteurÉcran();
  int taille = std::max(1, static_cast<int>(std::lround(8 * f)));
  // The caption plus a margin of 20 * f pixels must fit the 1410 twips of button 2; the loop gives
  // up at size 1, since a font size must stay positive.
  while (taille > 1 && QFontMetrics(QFont(Formes::police(), taille)).horizontalAdvance(Commande1(2)->text()) +
                               20 * f >
                           Formes::px(Boutons[2].largeur))
    --taille;
  for (int i = 0; i < 6; ++i) Commande1(i)->setFont(QFont(Formes::police(), taille));
  Commande1.surClic([this](int i) { commande(i); });
  setMouseTracking(true);
}

// The captions offer the other view: with yields in bars, button 3 proposes the portfolio's value.
void EcranRactif::légendes() {
  const auto &par = paramètres();
  Commande1(3)->setText(par.ActifEnBarres ? depuisUtf8("Valeur du portefeuille") : depuisUtf8("Taux de rendement"));
  Commande1(5)->setText(par.ActifParType ? depuisUtf8("Illustrer l'ensemble des comptes")
                                         : depuisUtf8("Illustrer les types de placements"));
}

void EcranRactif::aprèsChargement() {
  auto &é = état();
  auto &par = paramètres();
  if (é.NomFichier.isEmpty()) EffaceTables();
  // The number of this screen, as given to définirNuméro; the asset report stores 3 in the same
  // setting.
  par.DernierBilan = 9;
  BulleÀAfficher = -1;
  portefeuille().PlacementCourant = -1;
  // Comes before ConstruireDiagrammeActif, which reads the portfolio.
  if (!é.NomFichier.isEmpty() && é.SectionChargée != 1) OuvrirAvecHistorique();
  for (int i = 2; i <= 4; i += 2)
    Commande1(i)->setEnabled(écranEnregistré(i == 2 ? QStringLiteral("bilanven") : QStringLiteral("Feuille1")));
  Commande1(1)->setEnabled(écranEnregistré(QStringLiteral("rapport1")));
  m_figures = ConstruireDiagrammeActif(portefeuille(), par.ActifParType != 0, jourBilan());
  DessinerDiagramme();
}

void EcranRactif::DessinerDiagramme() {
  Commande1(6)->setFocus(Qt::OtherFocusReason);
  Toile->afficher(CalculerDiagramme(DonnéesDiagrammeActif(m_figures, paramètres().ActifEnBarres != 0)));
}

void EcranRactif::commande(int i) {
  CacherBulle();
  auto &par = paramètres();
  switch (i) {
    case 0:
      FermerÉcranOuvert();
      return;
    case 3:
      par.ActifEnBarres = par.ActifEnBarres ? 0 : -1;
      légendes();
      DessinerDiagramme();
      return;
    case 5:
      par.ActifParType = par.ActifParType ? 0 : -1;
      rechargerÉcran(QStringLiteral("ractif"));
      return;
    default: break;
  }
  // Buttons 1, 2 and 4 arrive here; button 6 has no target and does nothing.
  const char *cible = i == 1 ? "rapport1" : i == 2 ? "bilanven" : i == 4 ? "Feuille1" : nullptr;
  if (!cible) return;
  portefeuille().PlacementCourant = -1;
  FermerÉcrans(0);
  OuvrirÉcran(QString::fromLatin1(cible));
}

QString EcranRactif::texteBulle(int index) const {
  switch (index) {
    case 0: return TexteFermer;
    case 1: return depuisUtf8("Présenter le bilan des/titres du portefeuille.");
    case 2: return depuisUtf8("Présenter le bilan des/revenus encaissés/pendant une année.");
    case 3:
      return depuisUtf8("Présenter sous forme de/diagrammes le taux de rendement/ou la valeur des comptes/et des types de "
               "placements.");
    case 4: return depuisUtf8("Inscrire un nouveau placement/ou apporter des changements/à un titre existant.");
    case 5:
      return depuisUtf8("Choisir les informations qui seront/présentées dans les diagrammes :/les comptes ou les types de "
               "placements.");
    default: return {};
  }
}

QPoint EcranRactif::placeBulle(int index) const {
  if (index < 0 || index > 5) return Ecran::placeBulle(index);
  double gauche = Boutons[index].gauche + 100;
  // From 7040 + 100 to 6340, because button 5 ends at the far right, at 9480.
  if (index == 5) gauche -= 800;
  return {Formes::px(gauche), Formes::px(500)};
}

void enregistrerÉcranDiagrammesActif() {
  enregistrerÉcran(QStringLiteral("ractif"), [] { return new EcranRactif; });
}
