#pragma once
// The word rule of the searches and the record filters of the souvenir and
// collection searches. The album play list uses the word rule too. Pure
// functions over the stored Windows-1252 fields.
#include <QByteArray>
#include <QList>
#include <functional>

// A word criterion read from a search box.
struct Critère {
  bool appliqué = false;  // an empty (or blank) box gives no criterion
  QByteArray mot;         // trimmed, without its final "*"
  bool préfixe = false;   // the trimmed text ended with "*"
};
Critère LireCritère(const QByteArray &boîte);

// True when a letter for the word rule: one of the 26 unaccented letters.
bool EstLettre(unsigned char c);

// True when mot occurs in champ as a whole word (case ignored, accented
// letters folded by the code page's upper case), with an optional plural "S"
// after it; with préfixe, as the beginning of a word. Only the 26 unaccented
// letters are letters: any other byte, and the end of the field, separates
// words. The scan goes on after an occurrence inside a word.
bool MotTrouvé(const QByteArray &champ, const QByteArray &mot, bool préfixe);
// The criterion on a field; a criterion not applied passes.
bool CritèrePasse(const Critère &c, const QByteArray &champ);
// The short field of the collections (reference, portions or date): the field
// trimmed and the word upper-cased, then equal, or beginning with the word
// for a prefix. Not applied: passes.
bool CritèreCourtPasse(const Critère &c, const QByteArray &champCourt);

// Category value of "Toutes les catégories" in the search screens' lists.
inline constexpr int ToutesCatégories = 30;

inline constexpr int EntêteCatalogue = 1650;
inline constexpr int TailleSouvenir = 550;
inline constexpr int TailleCollection = 1180;
inline constexpr int MaximumFiches = 2500;

// The collection search: the category, the title, field 1, field 2, the
// description (boxes 1 to 4, by the word rule) and the short field (box 5).
struct CritèresCollection {
  int catégorie = ToutesCatégories;
  Critère titre, champ1, champ2, description, court;
};
// position: characters before the record (1650 for the first). texte2 is the
// second text of kinds 5 and 6 (empty for the other kinds): its slot at the
// same position continues the description.
bool FiltreCollection(const QByteArray &texte, const QByteArray &texte2, int position, const CritèresCollection &c);

// The date criterion of the souvenir search.
struct CritèreDates {
  enum Genre { Aucun, Entre, MoisJour } genre = Aucun;
  QByteArray du, au;    // "yyyy-mm-dd", for Entre
  QByteArray moisJour;  // "mm-dd", for MoisJour
};
// Reads the date boxes: moisEtJour tells the selected option ("le mois et le
// jour suivant"). The checked forms are written back into the boxes' texts
// (the screen shows them). On a bad date, false with boîteFautive 0 (du),
// 1 (au) or 2 (month and day).
struct LectureDates {
  bool valide = true;
  int boîteFautive = -1;
  CritèreDates critère;
};
LectureDates LireCritèreDates(bool moisEtJour, QByteArray &du, QByteArray &au, QByteArray &moisJour);

struct CritèresSouvenir {
  int catégorie = ToutesCatégories;
  Critère mots;  // on the title, or else on the description
  CritèreDates dates;
};
bool FiltreSouvenir(const QByteArray &texte, int position, const CritèresSouvenir &c);

// The positions of the records that pass, in store order: from 1650 in steps
// of taille, every record whose position is at most the length less 100; at
// most 2500.
QList<int> ParcourirMagasin(const QByteArray &texte, int taille, const std::function<bool(int)> &passe);
