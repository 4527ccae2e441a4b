// The stock-symbol list Symboles.foy, through its container and as a text.
#include "core/magasins.h"
#include "fuzz/commun.h"
#include "quotes/symboles.h"

// Takes the list from the reader when bit 0 is set, else straight from the input, then lists,
// searches, adds and removes a record on that one text, the removal using the position the
// addition returned.
void cible(const QByteArray &entrée) {
  if (entrée.isEmpty()) return;
  QByteArray texte = entrée.mid(1);
  if (entrée[0] & 1) {
    fuzz::écrire(fuzz::données() + QStringLiteral("Symboles.foy"), texte);
    LireSymboles();
    texte = magasinSymboles().TexteSymboles;
  }
  RangéesSymboles(texte);
  ChercherSymbole(texte, "Titre");
  SymboleDe(texte, "Titre");
  const int position = InscrireSymbole(texte, "Nouveau titre", "NT");
  SupprimerFicheSymbole(texte, position);
  PositionNouvelleFiche(texte);
  magasinSymboles().TexteSymboles.clear();
}
