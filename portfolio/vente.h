#pragma once
// The sale screen's rules, without widgets: the selection's title bar and
// type list, the tranches of a share or fund as a sale reads them, the
// sale computation (the pending revenue record, the result lines and the
// tranches left), and the key filter and the checks of each field of the
// sale panel per investment type. Nothing here writes the portfolio.
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <span>

#include "portfolio/evaluation.h"
#include "portfolio/placement.h"

inline constexpr int LongueurFicheVente = 180;

// The title bar once a type is chosen: " Vendre des ", " Retirer des " or
// " Vendre ou retirer des " and the type's name in upper case (cp1252).
QByteArray TitreVente(int type);
// The type list of the sale: the types of the table that have a name,
// cash left out, in the table's order (type numbers).
QList<int> TypesÀVendre();

// ---------------------------------------------------------------------------
// The panel's inputs

// What is sold: everything, a quantity, or the amount to receive after fees.
enum class ObjetVente { Tout, Partie, Montant };
// The tranches a part of a share or fund is taken from (the option's index).
enum class ChoixTranches { PlusGrandGain = 3, GainMoyen = 4, PlusPetitGain = 5 };

// The tranches of a share or fund as the title opens: in stored order,
// with their lowest and highest unit price (a money-market fund's lowest
// is its highest: its tranches are never chosen by price).
struct TranchesVente {
  QList<TrancheAchat> tranches;
  double prixMinimum = 99999999;
  double prixMaximum = 0;
  bool prixÉgaux() const { return prixMinimum == prixMaximum; }
};
TranchesVente LireTranchesVente(const QByteArray &fiche);
// The tranche choice is asked only for shares and common funds whose
// tranches were bought at different prices.
bool ChoixTranchesDemandé(int type, const TranchesVente &t);

// The panel's fields as numbers (read with ValeurSaisie by the caller).
struct SaisieVente {
  QByteArray date;  // the date field, "yyyy-mm-dd"
  double prix = 0;  // field 1: price, capital, amount received or value
  bool prixVide = false;  // field 1 holds nothing: the stored price is taken
  double frais = 0; // field 2
  ObjetVente objet = ObjetVente::Tout;
  double quantité = 0;  // field 3
  double montant = 0;   // field 4
  ChoixTranches choix = ChoixTranches::GainMoyen;
};

// ---------------------------------------------------------------------------
// The computation

struct RésultatVente {
  // The pending revenue record (180 bytes).
  QByteArray fiche;
  // The blue caption under the quantity ("Valeur du titre : ..."), shares
  // and funds only.
  QString valeurTitre;
  // The result lines, top to bottom (empty where the type shows none).
  std::array<QString, 7> lignes;
  // Shares and funds: the tranches after the sale in the order the
  // computation left them; a tranche sold whole has an amount of 0.
  QList<TrancheAchat> tranchesRestantes;
  // Shares and funds: the quantity sold, net proceeds, cost sold,
  // reinvested amount sold and the days held.
  double quantité = 0, produitNet = 0, coût = 0, réinvesti = 0, jours = 0;

  // The other types.
  // The date field as the computation used it (a date after the maturity
  // becomes the maturity); field 1 rewritten where a rule corrects it
  // (empty: left as typed); the price field's text when the panel opens.
  QByteArray date, champ1, prixOuverture;
  // The captions above the fields (maturity, capital, value, quantity).
  QString libellé2, libellé3;
  // Sale figures were produced (a capital or face of 0 gives none).
  bool chiffres = false;
  // A bond or mortgage security with a frequency outside 1 to 12.
  bool fréquenceInvalide = false;
  // What stays for the commit: the cost or capital (129-144) and the face
  // or value (113-128); 0 or less means nothing stays.
  double coûtRestant = 0, quantitéRestante = 0;
  // Bonds and mortgage securities: the interest earned while held on the
  // part sold and its days, for the interest record of the commit.
  double intérêtsGagnés = 0, joursIntérêts = 0;
};

// The common start of the sale record: 180 blanks, the account's name as
// the accounts list stores it, the type code, the record's stored title
// and the sale date as typed.
QByteArray DébutFicheVente(const QByteArray &listeComptes, const QByteArray &fiche, const QByteArray &date);

// The sale of a share or fund (types 0 to 2).
RésultatVente VendreTitres(const QByteArray &fiche, const QByteArray &listeComptes, const TranchesVente &t,
                           const SaisieVente &s);

// The computation of the record's type, cash left out.
RésultatVente CalculVente(const QByteArray &fiche, const QByteArray &listeComptes, const TranchesVente &t,
                          const SaisieVente &s);

// ---------------------------------------------------------------------------
// The commit, in memory

// Why a computed sale cannot be stored, asked before the confirmation: a
// bond or mortgage security whose frequency is outside 1 to 12, a sale
// dated before 1981 (French message); empty when nothing stands in the way.
QString MotifRefusVente(const RésultatVente &r);

// The sale of a record of types 4 to 23 applied to copies of the record and
// of the revenue year lines: the sale record (and a bond's interest record)
// joined to the line of the sale's year, what remains written back (a blank
// cost ends the investment at the save), the interest days of certificates
// and bonds moved to the sale date and the later interest of the investment
// removed. False with a French message when the sale cannot be stored;
// nothing is then changed.
bool AppliquerVente(QByteArray &fiche, std::span<QByteArray> lignes, const RésultatVente &r, QString &message);

// The sale of a share or fund (types 0 to 2) applied to copies: the sale
// record joined to the line of its year; the tranches left, sorted by
// purchase date and without those sold whole, written into `table` from row
// 1 (the save rebuilds the record's tranches from it and removes a record
// with none left); the record's totals valued from them as of `jour`.
// False with a French message when the sale cannot be stored; nothing is
// then changed.
bool AppliquerVenteTitres(QByteArray &fiche, TableValeursTranches &table, std::span<QByteArray> lignes,
                          const RésultatVente &r, const JourÉvaluation &jour, QString &message);

// ---------------------------------------------------------------------------
// Typing into the panel's fields (0 date, 1 price, 2 fees, 3 quantity, 4 amount)

inline constexpr int NbChampsVente = 5;
using TextesVente = std::array<QByteArray, NbChampsVente>;

// The character to insert for a printable cp1252 character typed into a
// field at the caret (0-based), 0 to refuse it.
char FiltrerCaractèreVente(int champ, char c, const QByteArray &texte, int curseur);
// After a change of an amount field: with a point and a comma as the two
// separators, a decimal separator typed before the last thousands
// separator is exchanged with it. Returns true when the text changed.
bool RedresserSéparateurs(QByteArray &texte);

// ---------------------------------------------------------------------------
// Field checks (Enter or Down in a field)

// Where the focus goes after a check.
enum class SuiteVente {
  Rester,        // the field keeps the focus
  Prix,          // field 1 (field 2 when field 1 is hidden)
  Frais,         // field 2
  Option,        // the chosen option among Tout, part, amount
  OptionMontant, // « Un montant » is chosen and gets the focus
  Tout,          // « Tout » is chosen; the date gets the focus
  Tranches,      // the tranche choice is shown; its chosen option gets the focus
  Date,          // the date field
};

struct IssueChampVente {
  // Reported to the commit: the field is refused.
  bool échec = false;
  QString message;  // a warning box, titled as the screen's messages
  int bulle = -1;   // a balloon to show
  // The field's text after the check (normalised, formatted or replaced).
  QByteArray texte;
  // Recompute the sale.
  bool calculer = false;
  SuiteVente suite = SuiteVente::Rester;
  // Field 1's text is selected when it gets the focus.
  bool sélectionnerPrix = false;
  // « Un montant » of a money-market fund or a protected or miscellaneous
  // title sets the lowest and highest tranche prices to 0.
  bool prixTranchesÀZéro = false;
};

// The check of field `champ` of the panel of the record's type; textes are
// the five fields as shown, tranches those read when the title opened.
IssueChampVente VérifierChampVente(const QByteArray &fiche, int champ, const TextesVente &textes,
                                   const TranchesVente &tranches);
