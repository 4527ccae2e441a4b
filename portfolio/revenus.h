#pragma once
// Revenue records (the .VEN file): one FicheRevenu of 180 bytes per sale,
// withdrawal, interest or other revenue, grouped in year lines. A year line
// is the four-byte year followed by that year's records in the order they
// were added (record n at 5 + 180 (n - 1)); an empty text is a free line.
#include "core/fichierdonnees.h"

#include <QByteArray>

#include <array>
#include <span>

inline constexpr int LongueurFicheRevenu = 180;
inline constexpr int PremièreAnnéeRevenus = 1981;

struct ChampRevenu {
  int position;
  int largeur;
};

namespace ChampsRevenu {
inline constexpr ChampRevenu Compte{1, 30};       // account name, not its code
inline constexpr ChampRevenu Type{31, 1};         // type code of the investment
inline constexpr ChampRevenu Titre{32, 30};
inline constexpr ChampRevenu Clé{1, 61};          // account, type and title
inline constexpr ChampRevenu Quantité{62, 16};    // quantity or capital sold, face value, capital
inline constexpr ChampRevenu Coût{78, 16};
inline constexpr ChampRevenu Nature{94, 16};      // proceeds of a sale, or "i"/"r" and the days
inline constexpr ChampRevenu PrixVente{110, 9};
inline constexpr ChampRevenu Jours{119, 5};
inline constexpr ChampRevenu Montant{124, 16};    // interest or dividends
inline constexpr ChampRevenu Date{140, 10};       // "yyyy-mm-dd": its year picks the line
inline constexpr ChampRevenu Gain{150, 16};
inline constexpr ChampRevenu Règlement{166, 8};   // settlement date of the investment, date8
inline constexpr ChampRevenu ModeIntérêts{180, 1};
}  // namespace ChampsRevenu

// A revenue record: 180 bytes, blank where its kind uses no field.
class FicheRevenu {
 public:
  FicheRevenu();
  // Blank-padded or cut to 180 bytes.
  explicit FicheRevenu(const QByteArray &texte);

  const QByteArray &texte() const { return t; }
  QByteArray champ(ChampRevenu c) const;
  // Left-justified, blank-padded or cut to the field.
  void poser(ChampRevenu c, const QByteArray &valeur);

  QByteArray clé() const { return champ(ChampsRevenu::Clé); }
  QByteArray année() const;  // the first four bytes of the date
  bool estIntérêt() const { return t.at(93) == 'i'; }
  bool estAutreRevenu() const { return t.at(93) == 'r'; }
  bool estVente() const { return !estIntérêt() && !estAutreRevenu(); }

 private:
  QByteArray t;
};

// The key of a revenue record: the account name padded to 30, the type code
// and the title padded to 30.
QByteArray CléRevenu(const QByteArray &nomCompte, char codeType, const QByteArray &titre);

// The year lines are BlocsRevenus() of core/fichierdonnees.h.

// Joins a record to the line of its year (the first line whose trimmed
// first four bytes equal it), else to the first free line, which then starts
// with the year. False when the record is not stored: its year is missing or
// before 1981, or every line holds another year. Writes nothing.
bool JoindreRevenu(std::span<QByteArray> lignes, const QByteArray &fiche);
// The same on the data file's lines, then the revenue file is written.
bool AjouterRevenu(const QByteArray &fiche);

// Moves to the front, in order, the lines longer than 4 bytes once trimmed
// whose year reads above 1980, empties the others, and sorts the kept lines by
// year. Returns the number of lines kept. No line is dropped: the revenue
// file keeps every year that memory holds.
int CompacterRevenus(std::span<QByteArray> lignes);

// Removes the interest booked for an investment whose key data changed, so
// that the next opening books it afresh: in every line from the purchase
// year on, each "i" record whose key equals clé (cp1252 upper case) and whose
// settlement date equals the purchase date. date comes in as "yyyy-mm-dd" and
// goes back as date8. Returns the number of records removed.
int RetirerIntérêtsVentes(std::span<QByteArray> lignes, QByteArray &date, const QByteArray &clé);
// The same on the data file's lines, then the revenue file is written
// (nothing when no data file is open or date or key is empty).
void RetirerIntérêtsVentes(QByteArray &date, const QByteArray &clé);
