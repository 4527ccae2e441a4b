#pragma once
// The purchase screen's layout per investment type and its balloon texts,
// as data: the screen applies them to its controls. Places and sizes are
// design twips (before the screen factor).
#include <QList>
#include <QString>
#include <array>

struct ÉlémentDisposé {
  enum Sorte { Étiquette, Champ, Option };
  Sorte sorte = Étiquette;
  int index = 0;
  QString légende;  // label or option caption
  int gauche = 0;   // -1: right after the element before it
  int haut = 0;
  int largeur = 0;      // fields and options
  int hauteur = 0;      // options
  int longueurMax = 0;  // fields
  bool bleu = false;    // labels: blue caption (else black)
};

struct CadreDisposé {
  int index = 0;      // Shape1(index)
  int étiquette = 0;  // Etiquette1 of its caption, centred on its top
  QString légende;
  int gauche = 0, haut = 0, largeur = 0, hauteur = 0;
};

struct GrilleDisposée {
  bool présente = false;
  int gauche = 0, haut = 0, largeur = 0, hauteur = 0;
  QList<int> largeursColonnes;  // from column 0
  bool colonne0Cachée = false;
  // Input lengths of columns 1 to 5 (entry 0 unused).
  std::array<int, 6> longueursSaisie{};
};

// Top of every frame caption.
inline constexpr int HautLégendeCadre = 2220;

struct DispositionType {
  QString bandeTitre;
  QList<ÉlémentDisposé> éléments;  // in placing order
  QList<CadreDisposé> cadres;
  GrilleDisposée grille;
};

// The layout of a type number; empty for a number that names no type.
DispositionType DispositionAchat(int type);

// Balloon codes of the screen.
inline constexpr int BulleGrilleTaux = 60;
inline constexpr int BulleTypes = 101;
inline constexpr int BulleDurée = 999;

// The text of a balloon ("/" a line break; "" none) for the type number on
// show; listeTitres: the list of known titles is shown.
QString TexteBulleAchat(int code, int type, bool listeTitres);

struct StyleBulle {
  bool second = false;           // the second balloon (code 999)
  unsigned int fond = 0xFFFFFF;  // &HBBGGRR
  unsigned int texte = 0;
  bool gras = false;
  bool coinÉcran = false;  // lower right corner of the screen, red frame
};
StyleBulle StyleBulleAchat(int code);
