#pragma once
// Purchase-journal records (the .HIS file): one FicheAchat of 100 bytes per
// purchase, grouped in year blocks with no prefix (a block's first four bytes
// are the year of its first record; record n at 1 + 100 (n - 1)).
#include <QByteArray>
#include <QList>

#include <array>
#include <span>

inline constexpr int LongueurFicheAchat = 100;
inline constexpr int NbBlocsAchats = 26;  // blocks 0 to 25 in memory
inline constexpr int MaxLignesAchats = 21;  // lines the journal file keeps

struct ChampAchat {
  int position;
  int largeur;
};

namespace ChampsAchat {
inline constexpr ChampAchat Date{1, 10};       // "yyyy-mm-dd"
inline constexpr ChampAchat Titre{11, 30};
inline constexpr ChampAchat Type{41, 1};
inline constexpr ChampAchat Coût{42, 16};
inline constexpr ChampAchat Quantité{58, 16};  // quantity, face value or value
inline constexpr ChampAchat Prix{74, 9};
inline constexpr ChampAchat Échéance{83, 10};  // "yyyy-mm-dd"
inline constexpr ChampAchat Taux{93, 7};
}  // namespace ChampsAchat

// A purchase record: 100 bytes, blank where its type uses no field.
class FicheAchat {
 public:
  FicheAchat();
  explicit FicheAchat(const QByteArray &texte);  // blank-padded or cut to 100

  const QByteArray &texte() const { return t; }
  QByteArray champ(ChampAchat c) const;
  void poser(ChampAchat c, const QByteArray &valeur);
  QByteArray année() const { return t.left(4); }

 private:
  QByteArray t;
};

using BlocsAchatsTable = std::array<QByteArray, NbBlocsAchats>;
// The journal's year blocks of the data file in memory (BlocsAchats).
BlocsAchatsTable &BlocsAchats();

// "yyyy-mm-dd" of a number yyyymmdd read leniently from the text.
QByteArray DateTiretsDe(const QByteArray &date8);

// The journal record of one purchase tranche (types 0 to 2) of the record.
FicheAchat FicheAchatTranche(const QByteArray &fiche, const QByteArray &tranche);
// The journal record of a new investment of types 4 to 23; false when one of
// the fields its type requires is blank (the investment cannot be kept).
bool FicheAchatPlacement(const QByteArray &fiche, FicheAchat &achat);

// The tranches of the record that are new against the snapshot taken when
// the investment was opened (entries 1 to 150 of initiales): each tranche
// whose date, amount, quantity and price are not among the snapshot's, the
// snapshot's tranches being matched once each. Recognised by content, so a
// tranche added with an earlier date than the others is found all the same.
QList<QByteArray> TranchesNouvelles(const QByteArray &fiche, std::span<const QByteArray> initiales);

// Appends a record to the block of its year, else to the first empty block;
// false when its year is blank or before 1981, or no block is free.
bool JoindreAchat(std::span<QByteArray> blocs, const QByteArray &fiche);

// Moves to the front, in order, the blocks longer than 10 bytes once trimmed
// whose year reads above 1980, empties the others, sorts them by year, and
// drops the oldest while more than maximum remain. Returns the number kept.
int CompacterAchats(std::span<QByteArray> blocs, int maximum = MaxLignesAchats);
