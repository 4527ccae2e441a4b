/*
 * Shows one year's portfolio revenue as a pie or bar chart on a canvas that fills the window.
 * Loading opens the data if needed, fills the year box and sums the chosen year into m_figures,
 * from which the chart is drawn. Switching between pie and bars redraws from those kept sums,
 * while switching the grouping reloads the screen because the sums themselves change. The chosen
 * year lives in the shared state and the two switches in the shared settings, where nonzero means
 * on.
 */
#include "reports/screens/grevenu.h"

#include <QFontMetrics>
#include <QKeyEvent>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/ajustement.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "reports/screens/toilediagramme.h"

namespace {


// Widths in twips, paired by index with m_gauches. The last button runs from -1000 to -900, so it
// lies wholly left of the window.
const int Largeurs[6] = {660, 1410, 1850, 2440, 750, 100};

}  // namespace

EcranGrevenu::EcranGrevenu() : Ecran(LargeurFenêtreDiagramme, HauteurFenêtreDiagramme) {
  setObjectName(QStringLiteral("grevenu"));
  définirNuméro(14);
  const double f = Formes::facteurÉcran();
  Toile = placer(new ToileDiagramme, 0, 0, LargeurFenêtreDiagramme, HauteurFenêtreDiagramme);
  barreTitre(depuisUtf8("Diagrammes des revenus du portefeuille"));
  Toile->lower();

  Label6 = placer(new QLabel(depuisUtf8("Année du bilan :")), 60, 290, 0, 0);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->adjustSize();
  // The label's width comes back in pixels after adjustSize, hence the conversion. The label
  // starts at 60, so the box begins 40 twips after its end.
  const double gaucheBoîte = Formes::twips(Label6->width()) + 100;
  Combo1 = placer(new QComboBox, gaucheBoîte, 250, 900, 300);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->installEventFilter(this);
  // Must be set before the loop below places button 4. With a label 1200 twips wide the box stands
  // at 1300 and the button at 2210.
  m_gauches[4] = gaucheBoîte + 900 + 10;

  const char *textes[6] = {"Fermer", "Bilan des revenus", "", "", "Choisir", ""};
  for (int i = 0; i < 6; ++i) {
    auto *b = placer(new QPushButton(depuisUtf8(textes[i])), m_gauches[i], 250, Largeurs[i], i == 4 ? 300 : 240);
    b->setObjectName(QStringLiteral("Commande1_%1").arg(i));
    b->setFocusPolicy(i == 5 ? Qt::StrongFocus : Qt::ClickFocus);
    Commande1.ajouter(i, b);
    if (i < 5) aide(b, i);
  }
  légendes();
  // The font shrinks until the caption of button 3 fits.
  const int taille =
      TaillePoliceQuiTient(Commande1(3)->text(), std::max(1, static_cast<int>(std::lround(8 * f))), Largeurs[3]);
  for (int i = 0; i < 6; ++i) Commande1(i)->setFont(QFont(Formes::police(), taille, i == 4 ? QFont::Bold : -1));
  Commande1.surClic([this](int i) { commande(i); });
  setMouseTracking(true);
}

// Each caption names the view a click leads to, not the one on display: with bars shown, button 2
// offers the revenue chart.
void EcranGrevenu::légendes() {
  const auto &par = paramètres();
  Commande1(2)->setText(par.RevenusEnBarres ? depuisUtf8("Graphique des revenus") : depuisUtf8("Taux de rendement"));
  Commande1(3)->setText(par.RevenusParType ? depuisUtf8("Illustrer l'ensemble des comptes")
                                           : depuisUtf8("Illustrer les types de placements"));
}

void EcranGrevenu::aprèsChargement() {
  auto &é = état();
  if (é.NomFichier.isEmpty()) EffaceTables();
  portefeuille().PlacementCourant = -1;
  BulleÀAfficher = -1;
  // Comes before the year list and the sums, which are both taken from BlocsRevenus().
  if (!é.NomFichier.isEmpty() && é.SectionChargée != 1) OuvrirAvecHistorique();
  Commande1(1)->setEnabled(écranEnregistré(QStringLiteral("bilanven")));
  const AnnéesRevenus a = ListeAnnéesDiagrammes(BlocsRevenus(), é.AnnéeChoisie, aujourdhui().year());
  // Without this a reload would add the years a second time.
  Combo1->clear();
  for (const QByteArray &an : a.années) Combo1->addItem(versÉcran(an));
  if (a.choisie.isEmpty()) {
    Toile->effacer();
    return;
  }
  Combo1->setCurrentIndex(Combo1->findText(versÉcran(a.choisie)));
  CalculerRevenusAnnée(a.choisie);
}

void EcranGrevenu::CalculerRevenusAnnée(const QByteArray &année) {
  état().AnnéeChoisie = année;
  // The :: is needed because the member of the same name hides the free function.
  m_figures = ::CalculerRevenusAnnée(BlocsRevenus(), année, paramètres().RevenusParType != 0, DateDuJour());
  m_calculé = true;
  DessinerDiagrammeRevenus();
}

void EcranGrevenu::DessinerDiagrammeRevenus() {
  Commande1(5)->setFocus(Qt::OtherFocusReason);
  // Button 2 can be pressed when no year could be calculated; the canvas is then left alone.
  if (!m_calculé) return;
  Toile->afficher(CalculerDiagramme(DonnéesDiagrammeRevenus(m_figures, paramètres().RevenusEnBarres != 0)));
}

void EcranGrevenu::commande(int i) {
  CacherBulle();
  auto &par = paramètres();
  switch (i) {
    case 0:
      FermerÉcranOuvert();
      return;
    case 1: {
      portefeuille().PlacementCourant = -1;
      FermerÉcrans(0);
      OuvrirÉcran(QStringLiteral("bilanven"));
      return;
    }
    case 2:
      par.RevenusEnBarres = par.RevenusEnBarres ? 0 : -1;
      légendes();
      DessinerDiagrammeRevenus();
      return;
    case 3:
      par.RevenusParType = par.RevenusParType ? 0 : -1;
      rechargerÉcran(QStringLiteral("grevenu"));
      return;
    case 4:
      // currentIndex is -1 while the box is empty.
      if (Combo1->currentIndex() >= 0) CalculerRevenusAnnée(depuisÉcran(Combo1->currentText()));
      return;
    default: return;
  }
}

bool EcranGrevenu::eventFilter(QObject *o, QEvent *e) {
  // Enter in the year box acts as button 4, and returning true keeps the key from going further.
  if (o == Combo1 && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent *>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      commande(4);
      return true;
    }
  }
  return Ecran::eventFilter(o, e);
}

QString EcranGrevenu::texteBulle(int index) const {
  switch (index) {
    case 0: return TexteFermer;
    case 1: return depuisUtf8("Présenter le bilan des/revenus encaissés/pendant une année.");
    case 2:
      return depuisUtf8("Présenter sous forme de/diagrammes le revenu ou/le taux de rendement/des comptes et/des types de "
               "placements.");
    case 3:
      return depuisUtf8("Choisir les informations qui seront/présentées dans les diagrammes :/les comptes ou les types de "
               "placements.");
    case 4: return depuisUtf8("Afficher le bilan de l'année/indiquée à gauche.");
    default: return {};
  }
}

QPoint EcranGrevenu::placeBulle(int index) const {
  if (index < 0 || index > 4) return Ecran::placeBulle(index);
  double gauche = m_gauches[index] + 100;
  // Button 3 is the rightmost, ending at 9480, so its balloon starts at 7040 + 100 - 700 = 6440.
  if (index == 3) gauche -= 700;
  return {Formes::px(gauche), Formes::px(500)};
}

void enregistrerÉcranDiagrammesRevenus() {
  enregistrerÉcran(QStringLiteral("grevenu"), [] { return new EcranGrevenu; });
}
