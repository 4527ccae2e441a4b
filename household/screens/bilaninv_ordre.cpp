// The category order editor of the inventory report: one tile per category
// in the present order, moved by two clicks.
#include "core/magasins.h"
#include "core/parametres.h"
#include "household/screens/bilaninv.h"
#include "platform/texte.h"
#include "household/inventaire.h"

// The new order starts as 0, 1, 2..., so tile k stands at position k until a move. Hiding all the
// tiles first keeps those of an earlier opening from showing when there are now fewer categories.
// Tiles run down columns of nine: tile 10 lands at 3010, 1080.
void EcranBilaninv::ouvrirOrdre() {
  OrdreCarreaux.clear();
  CarreauChoisi = -1;
  for (int i = 0; i < NombreCasesInventaire; ++i) {
    QLabel *t = Label4(65 + i);
    t->hide();
    déplacer(t, 100 + (i / 9) * 2910, 800 + (i % 9) * 280, 2810, 280);
    Formes::fondDe(t, Qt::white);
    Formes::texteDe(t, Qt::black);
  }
  const QList<QByteArray> noms = CarreauxOrdre(magasinInventaire().TexteInventaire);
  for (int i = 0; i < noms.size(); ++i) {
    QLabel *t = Label4(65 + i);
    t->setText(versÉcran(noms[i]));
    t->show();
    OrdreCarreaux.append(i);
  }
  Cadre->show();
  Cadre->raise();
  Command1(5)->setFocus();
}

void EcranBilaninv::clicCarreau(int index) {
  const int i = index - 65;
  if (i < 0 || i >= NombreCasesInventaire) return;
  if (CarreauChoisi < 0) {
    // The first click only remembers and reddens the tile. What is kept is the tile's own number,
    // not its position, which OrdreCarreaux gives. A second click on the same tile just deselects
    // it.
    CarreauChoisi = i;
    Formes::fondDe(Label4(index), Qt::red);
    Formes::texteDe(Label4(index), Qt::white);
    return;
  }
  QLabel *choisi = Label4(65 + CarreauChoisi);
  Formes::fondDe(choisi, Qt::white);
  Formes::texteDe(choisi, Qt::black);
  if (i != CarreauChoisi) {
    DéplacerCarreau(OrdreCarreaux, CarreauChoisi, i);
    disposerCarreaux(true);
  }
  CarreauChoisi = -1;
}

void EcranBilaninv::disposerCarreaux(bool étroit) {
  for (int k = 0; k < OrdreCarreaux.size(); ++k)
    déplacer(Label4(65 + OrdreCarreaux[k]), 100 + (k / 9) * (étroit ? 2310 : 2910), 800 + (k % 9) * 280,
             étroit ? 2210 : 2810, 280);
}

// The captions are read in display order, so the texts themselves carry the new order. Without
// categories nothing is saved and the panel merely closes. The report is rebuilt only when it is
// grouped by category.
void EcranBilaninv::appliquerOrdre() {
  if (!OrdreCarreaux.isEmpty()) {
    QList<QByteArray> noms;
    for (int k : OrdreCarreaux) noms << depuisÉcran(Label4(65 + k)->text());
    AppliquerOrdreCatégories(magasinInventaire().TexteInventaire, noms);
    magasinInventaire().InventaireModifié = true;
    EnregistrerInventaire();
    Ordre = Inventaire::courant().LireOrdreCatégories();
  }
  Cadre->hide();
  ChampActif = 0;
  if (!OrdreCarreaux.isEmpty() && paramètres().InventaireParCatégorie) ConstruireBilan();
}
