/*
 * Turns what is typed in the purchase grid into matching cell texts and numbers, for purchase
 * tranches or for the yearly rates of a variable-rate investment. PréparerGrille sets up an empty
 * grid; then, for each cell, PréparerÉditeur gives the starting text, FiltrerToucheGrille screens
 * the keys, EntrerCellule checks and stores the entry with the cells derived from it, and
 * AvancerÉditeur moves on. A cell exists twice, as text in the GrilleAchat and as a number in
 * TableValeurs, and the completeness tests read only the numbers, so both must change together.
 * Splits and revenue entries work on the record that PlacementCourant selects.
 */
#include "portfolio/grilleachat.h"

#include <cmath>
#include <optional>

#include "core/calcul.h"
#include "core/entierlu.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/revenus.h"

namespace {


// Indexed by column, 0 to 5. The limits 12, 12 and 8 of columns 2 to 4 are repeated in the suivre
// calls of EntrerCellule, so change them together.
const std::array<int, 6> LongueursTranches{0, 10, 12, 12, 8, 3};

// A derived value in a cell of longueur characters: with its decimals, or
// rounded to fewer when that is what fits; nothing when even its whole part
// does not fit.
std::optional<QByteArray> celluleAjustée(double valeur, int décimales, int longueur) {
  // Drops one decimal per pass until the text fits: with grouped thousands, 1234.5678 in 8
  // characters fails at 4 and 3 decimals and fits as 1 234.57.
  for (int d = décimales; d >= 0; --d) {
    const double e = std::pow(10.0, d);
    QByteArray t = FormatNombre(d == décimales ? valeur : std::round(valeur * e) / e, d);
    // No decimals: no separator after the whole part.
    if (d == 0 && !t.isEmpty() && (t.back() < '0' || t.back() > '9')) t.chop(1);
    if (t.size() <= longueur) return t;
  }
  return std::nullopt;
}

// The split has no way back: a value that does not fit is shown whole.
QByteArray cellule(double valeur, int décimales, int longueur) {
  return celluleAjustée(valeur, décimales, longueur).value_or(FormatNombre(valeur, décimales));
}

// Columns 2, 3 and 4 hold the amount, quantity and price. EntrerCellule derives no others, so the
// default case is the price.
QString celluleTropLongue(int colonne) {
  switch (colonne) {
    case 2:
      return depuisUtf8("Le montant calculé est trop grand pour la grille.");
    case 3:
      return depuisUtf8("La quantité calculée est trop grande pour la grille.");
    default:
      return depuisUtf8("Le prix calculé est trop grand pour la grille.");
  }
}

double lue(const QByteArray &texte) { return ValeurSaisie(Trim(texte)); }

// The pointer leads into p.Placements, so writing through it changes the record in memory. Null
// means no valid selection or a record too short for its fixed fields; callers must test it.
QByteArray *ficheOuverte(Portefeuille &p) {
  if (p.PlacementCourant < 0 || p.PlacementCourant >= NbFiches) return nullptr;
  QByteArray &f = p.Placements[p.PlacementCourant];
  return f.size() >= LongueurFiche ? &f : nullptr;
}

// The cell takes its text and the work table its value; true when the row
// became complete with a changed text.
bool stocker(GrilleAchat &g, Portefeuille &p, int r, int c, const QByteArray &texte, const ContexteGrille &x) {
  // Compared before poser overwrites the old text, so that committing an unchanged cell asks for
  // no new evaluation. RangéeComplète reads TableValeurs and therefore has to come last.
  const bool changé = g.texte(r, c) != texte;
  g.poser(r, c, texte);
  p.TableValeurs[r][c] = ValeurCellule(c, g.taux, texte, x);
  return changé && RangéeComplète(g, p, r);
}

}  // namespace

QByteArray GrilleAchat::texte(int r, int c) const {
  if (r < 0 || r >= static_cast<int>(cellules.size()) || c < 0 || c > 5) return {};
  return cellules[r][c];
}

// A position outside the grid is ignored without notice, just as texte() answers it with an empty
// text.
void GrilleAchat::poser(int r, int c, const QByteArray &t) {
  if (r < 0 || r >= static_cast<int>(cellules.size()) || c < 0 || c > 5) return;
  cellules[r][c] = t;
}

ContexteGrille ContexteGrilleDuJour() {
  const Paramètres &p = paramètres();
  // The fields are filled by position, so this order must follow the declaration of
  // ContexteGrille.
  return {p.SéparateurDécimal, p.SéparateurMilliers, DateDuJour(), DateLimite(), JourDuJour()};
}

void PréparerGrille(GrilleAchat &g, Portefeuille &p, int type) {
  g.type = type;
  g.taux = type == TypeTauxVariable;
  for (auto &rangée : g.cellules)
    for (QByteArray &t : rangée) t.clear();
  g.rangée = g.colonne = g.haut = 1;
  for (auto &r : p.TableValeurs) {
    for (int c = 0; c <= 4; ++c) r[c] = 0;
    // Column 5 needs -1 for "not answered", because 0 is the value of a real answer, "Non".
    r[5] = -1;
  }
  if (g.taux) {
    // In the rate grid only column 1 can be typed in.
    p.LongueursSaisie = {0, 7, 0, 0, 0, 0};
  } else {
    p.LongueursSaisie = LongueursTranches;
  }
}

// A zero in columns 1 to 4 counts as missing, so a tranche with a zero amount or price is never
// complete. The row is checked before the table is indexed.
bool RangéeComplète(const GrilleAchat &g, const Portefeuille &p, int r) {
  if (r < 1 || r > 151) return false;
  const auto &v = p.TableValeurs[r];
  if (g.taux) return v[1] != 0;
  return v[1] != 0 && v[2] != 0 && v[3] != 0 && v[4] != 0 && v[5] != -1;
}

// Returns 0 when nothing is missing. The row is not checked here, so the caller must pass a valid
// one.
int PremièreColonneIncomplète(const Portefeuille &p, int r) {
  const auto &v = p.TableValeurs[r];
  for (int c = 1; c <= 4; ++c)
    if (v[c] == 0) return c;
  return v[5] == -1 ? 5 : 0;
}

bool ReculerRangée(GrilleAchat &g, const Portefeuille &p) {
  bool bougé = false;
  // Keeps the rows free of gaps: with rows 1 and 2 complete and row 3 not, a cursor on row 5 goes
  // back to row 3, the first one still to fill.
  while (g.rangée >= 2 && !RangéeComplète(g, p, g.rangée - 1)) {
    --g.rangée;
    g.colonne = 1;
    bougé = true;
  }
  if (g.rangée < g.haut) {
    g.haut = std::max(1, g.rangée - 1);
    bougé = true;
  }
  if (g.rangée > g.rangées() - 1) g.rangée = g.rangées() - 1;
  return bougé;
}

Éditeur PréparerÉditeur(GrilleAchat &g, Portefeuille &p, const ContexteGrille &c) {
  Éditeur e;
  e.texte = g.texte(g.rangée, g.colonne);
  // A cell text longer than the column's typing length is shown whole, so
  // that Enter over it commits it unchanged.
  e.longueur = std::max(p.LongueursSaisie[std::clamp(g.colonne, 0, 5)], static_cast<int>(e.texte.size()));
  if (g.taux || !e.texte.isEmpty()) return e;
  // The offered date or "Non" goes into TableValeurs at once, but into the grid's text only when
  // EntrerCellule commits it. Until then the number is ahead of the text.
  if (g.colonne == 1) {
    e.texte = c.dateDuJour;
    e.offert = true;
    p.TableValeurs[g.rangée][1] = ValeurCellule(1, false, c.dateDuJour, c);
  } else if (g.colonne == 5) {
    e.texte = "Non";
    p.TableValeurs[g.rangée][5] = 0;
    e.bulle = 10;
  }
  return e;
}

// The dashes of a date become spaces first, so "2024-03-15" reaches LireNombre as "2024 03 15". In
// column 5 any text other than exactly "Oui" counts as no.
double ValeurCellule(int colonne, bool taux, const QByteArray &texte, const ContexteGrille &c) {
  if (!taux && colonne == 1) {
    QByteArray d = texte;
    if (d.size() >= 5) d[4] = ' ';
    if (d.size() >= 8) d[7] = ' ';
    return LireNombre(d);
  }
  if (!taux && colonne == 5) return texte == "Oui" ? 1 : 0;
  return LireNombre(NormaliserNombre(texte, c.décimal, c.milliers));
}

// For a tranche, the entry is checked and all dependent cells are worked out before anything is
// stored, so a refused entry leaves the texts, the numbers and the record as they were.
IssueCellule EntrerCellule(GrilleAchat &g, Portefeuille &p, const QByteArray &saisie, QByteArray &cours,
                           const ContexteGrille &c) {
  IssueCellule issue;
  const int r = g.rangée, col = g.colonne;
  if (r < 1 || r > g.dernièreUtilisable()) return issue;
  QByteArray *fiche = ficheOuverte(p);

  if (g.taux) {
    const QByteArray texte = FormatNombre(saisie, 3, false);
    g.poser(r, 1, texte);
    p.TableValeurs[r][1] = ValeurCellule(1, true, texte, c);
    // The rate boxes lie behind the fixed part of the record; they are written only when the
    // record is long enough to hold them all. The first rate is also copied into the record's own
    // rate field.
    if (fiche && fiche->size() > LongueurFiche + NbCasesTaux * LongueurCaseTaux - 1) {
      ÉcrireCaseTaux(*fiche, r, p.TableValeurs[r][1]);
      if (r == 1) ÉcrireChamp(*fiche, Champs::Taux, Trim(TexteNombre(p.TableValeurs[r][1])));
    }
    issue.évaluer = true;
    return issue;
  }

  QByteArray texte = saisie;
  switch (col) {
    case 1: {
      QByteArray date;
      // The dates can be compared as texts because the normalised form runs from year to day. An
      // unreadable date sets only the bubble, one too far ahead also a message.
      if (!VérifierDate(saisie, date)) {
        issue.erreur = true;
      } else if (date > c.dateLimite) {
        issue.erreur = true;
        issue.message = depuisUtf8("Le moment du règlement ne peut pas se situer plus de 25 jours après la date d'aujourd'hui.");
      }
      if (issue.erreur) {
        issue.bulle = 6;
        g.colonne = 1;
        return issue;
      }
      texte = date;
      break;
    }
    case 2:
      texte = FormatNombre(saisie, 2, false);
      break;
    case 3:
    case 4:
      texte = FormatNombre(saisie, 4, false);
      break;
    case 5:
      if (Trim(saisie).isEmpty()) {
        issue.erreur = true;
        issue.bulle = 10;
        return issue;
      }
      break;
    default:
      return issue;
  }

  // The cells that follow, read with the typed cell's new text; one that
  // does not fit refuses the commit and the editor keeps what was typed.
  const auto textePosé = [&](int k) { return k == col ? texte : g.texte(r, k); };
  const auto vide = [&](int k) { return Trim(textePosé(k)).isEmpty(); };
  // A is the amount, Q the quantity and P the price, counting the cell being committed with its
  // new text.
  const double A = lue(textePosé(2)), Q = lue(textePosé(3)), P = lue(textePosé(4));
  QList<QPair<int, QByteArray>> suites;
  int tropLongue = 0;
  // Queues a derived cell without storing it and remembers the first column whose value does not
  // fit.
  const auto suivre = [&](int k, double valeur, int décimales, int longueur) {
    if (const std::optional<QByteArray> t = celluleAjustée(valeur, décimales, longueur)) suites.append({k, *t});
    else if (!tropLongue) tropLongue = k;
  };
  if (col == 2) {
    const double prixFonds = lue(cours);
    // A money market purchase takes its price from cours when quantity and price are both blank:
    // 1000 at a price of 10 gives a quantity of 100. Without a usable price nothing is derived.
    if (g.type == TypeMarchéMonétaire && vide(4) && vide(3)) {
      if (prixFonds > 0 && A > 0) {
        suivre(4, prixFonds, 4, 8);
        suivre(3, A / prixFonds, 4, 12);
      }
    } else if (vide(4) || !vide(3)) {
      // A known quantity is kept and the price follows: 1000 for 50 units gives 20. The quantity
      // is derived only when it is blank and a price is there.
      if (Q > 0) suivre(4, A / Q, 4, 8);
    } else if (P > 0) {
      suivre(3, A / P, 4, 12);
    }
  } else if (col == 3) {
    if (vide(4) || !vide(2)) {
      // Half a unit of the fourth decimal is added to the quotient. A zero amount gives exactly 0,
      // since 0.00005 would make the price count as filled.
      if (Q > 0) suivre(4, A == 0 ? 0 : A / Q + 0.00005, 4, 8);
    } else {
      suivre(2, P * Q, 2, 12);
    }
  } else if (col == 4) {
    if (!vide(3)) {
      const double montant = p.TableValeurs[r][2];
      // The amount is kept when the product differs by at most 0.005 %. With 100 for 3 units,
      // committing 33.3333 gives 99.9999, and the amount stays 100 instead of drifting through
      // rounding.
      if (!(montant > 0 && std::abs(montant - P * Q) <= 0.00005 * montant)) suivre(2, P * Q, 2, 12);
    } else if (P > 0) {
      suivre(3, A / P, 4, 12);
    }
  }
  if (tropLongue) {
    issue.erreur = true;
    issue.message = celluleTropLongue(tropLongue);
    return issue;
  }

  // The first price typed while cours is blank also becomes the investment's quote. A money market
  // record that already has one keeps it.
  if (col == 4 && Trim(cours).isEmpty() && !Trim(texte).isEmpty()) {
    cours = texte;
    issue.coursPosé = true;
    if (fiche && (g.type != TypeMarchéMonétaire || ChampVide(*fiche, Champs::Cours)))
      ÉcrireChamp(*fiche, Champs::Cours, Trim(NormaliserNombre(texte, c.décimal, c.milliers)));
  }
  issue.évaluer = stocker(g, p, r, col, texte, c);
  // A derived cell may be the one that completes the row, so the results are combined; |= still
  // runs stocker for every cell.
  for (const auto &[k, t] : suites) issue.évaluer |= stocker(g, p, r, k, t, c);
  return issue;
}

// Returns the key to insert, possibly changed, or 0 to drop it.
char FiltrerToucheGrille(const GrilleAchat &g, char touche, const QByteArray &texte, int curseur,
                         const ContexteGrille &c) {
  // Where char is signed, accented characters are negative and would pass the control key test
  // without this cast.
  const unsigned char o = static_cast<unsigned char>(touche);
  if (o < 30) return touche;
  if (!g.taux && g.colonne == 5) {
    if (touche == 'O' || touche == 'o') return 'O';
    if (touche == 'N' || touche == 'n') return 'N';
    return 0;
  }
  bool permis = touche >= '0' && touche <= '9';
  const bool séparateurs = g.taux || g.colonne >= 2;
  if (!g.taux && g.colonne == 1 && touche == '-') permis = true;
  if (séparateurs && (touche == ',' || touche == '.' || touche == ' ')) permis = true;
  if (!permis) return 0;
  if (touche == ',' || touche == '.') {
    // Refuses a separator directly beside another one, on either side of the cursor.
    const auto sép = [&](int i) { return i >= 0 && i < texte.size() && (texte[i] == '.' || texte[i] == ','); };
    if (sép(curseur - 1) || sép(curseur)) return 0;
    // With a space between thousands, comma and point can both only mean the decimal separator.
    // Otherwise either may be the thousands separator and stays as typed.
    if (c.milliers == ' ') return c.décimal;
  }
  return touche;
}

char FiltrerToucheMontant(char touche, const ContexteGrille &c) {
  const unsigned char o = static_cast<unsigned char>(touche);
  if (o < 30) return touche;
  if (touche >= '0' && touche <= '9') return touche;
  if (touche == ',' || touche == '.') return c.milliers == ' ' ? c.décimal : touche;
  return touche == ' ' ? touche : 0;
}

// Swaps the separators when they were typed the other way round: with a decimal comma, "1,234.56"
// becomes "1.234,56". Both must be present, and the decimal one must come first.
bool CorrigerSéparateurs(QByteArray &texte, const ContexteGrille &c) {
  const bool couple = (c.décimal == '.' && c.milliers == ',') || (c.décimal == ',' && c.milliers == '.');
  if (!couple) return false;
  const int d = static_cast<int>(texte.lastIndexOf(c.décimal)), m = static_cast<int>(texte.lastIndexOf(c.milliers));
  if (d < 0 || m < 0 || d > m) return false;
  std::swap(texte[d], texte[m]);
  return true;
}

Déplacement AvancerÉditeur(GrilleAchat &g, const Portefeuille &p, bool bas) {
  Déplacement d;
  if (!bas && g.colonne < g.dernièreColonne()) {
    ++g.colonne;
  } else {
    // Down keeps the column; Enter on the last one starts the next row.
    if (!bas) g.colonne = 1;
    if (g.rangée >= g.dernièreUtilisable()) {
      d.dépassé = true;
    } else {
      ++g.rangée;
      d.reculé = ReculerRangée(g, p);
    }
  }
  // A rate row without an anniversary date in column 0 takes no rate, so the cursor goes back to
  // the last dated row.
  if (g.taux)
    while (g.rangée > 1 && g.texte(g.rangée, 0).isEmpty()) --g.rangée;
  if (g.rangée > g.haut + 3) ++g.haut;
  return d;
}

void AprèsDéfilement(GrilleAchat &g, const Portefeuille &p, int hautVisible) {
  // std::clamp needs its upper bound to be at least 1, so the grid must have five rows or more.
  g.rangée = std::clamp(hautVisible, 1, g.rangées() - 4);
  g.haut = g.rangée;
  g.colonne = 1;
  if (!g.taux && g.rangée >= 1 && !RangéeComplète(g, p, g.rangée) && p.TableValeurs[g.rangée][1] != 0)
    g.colonne = PremièreColonneIncomplète(p, g.rangée);
}

// Returns the difference in calendar years, not the number of rows filled; a negative one leaves
// the grid untouched. From 2020-03-15 to 2023-03-15, rows 1 to 3 get the 2020, 2021 and 2022 dates
// and the result is 3. With maturity on 2023-06-01 a fourth row is filled, but the result is still
// 3.
int RemplirAnniversaires(GrilleAchat &g, Portefeuille &p, const QByteArray &fiche) {
  if (fiche.size() < LongueurFiche) return 0;
  const QByteArray règlement = Champ(fiche, Champs::Règlement), échéance = Champ(fiche, Champs::Échéance);
  // A year that is no year (an edited "2D40" reads as 2E+40) reads as a blank one.
  auto année = [](const QByteArray &date) {
    const int a = EntierLu<int>(LireNombre(date.left(4))).value_or(0);
    return a >= 0 && a <= 9999 ? a : 0;
  };
  const int ys = année(règlement);
  const QByteArray moisJour = "-" + Mid(règlement, 5, 2) + "-" + Mid(règlement, 7, 2);
  const int ym = année(échéance);
  const QByteArray fin = DateAvecTirets(échéance);
  const int résultat = ym - ys;
  if (résultat < 0) return résultat;
  int compte = 0;
  for (int y = ys; y <= std::min(ym, ys + 24); ++y) {
    const QByteArray a = QByteArray::number(y) + moisJour;
    if (a < fin) {
      g.poser(y - ys + 1, 0, a);
      compte = y - ys + 1;
    }
  }
  // Rates of rows past the last anniversary are cleared with their dates, in text and number, so
  // that none outlives a shortened term.
  for (int r = compte + 1; r <= 25; ++r) {
    g.poser(r, 0, {});
    g.poser(r, 1, {});
    p.TableValeurs[r][1] = 0;
  }
  return résultat;
}

bool FractionnerTranches(GrilleAchat &g, Portefeuille &p, double avant, double nouvelle, const QByteArray &prix,
                         const ContexteGrille &c) {
  QByteArray *fiche = ficheOuverte(p);
  if (!fiche || avant <= 0 || nouvelle <= 0) return false;
  const QByteArray cours = Trim(NormaliserNombre(prix, c.décimal, c.milliers));
  ÉcrireChamp(*fiche, Champs::Cours, cours);
  QByteArray &ligne = p.HistoriqueCours[p.PlacementCourant];
  // Earlier quotes are per old unit, so the history restarts with today's price.
  ligne.clear();
  QByteArray texte = prix;
  AjouterCours(ligne, c.dateDuJour, texte, c.décimal);
  // Quantity is multiplied by k and price divided by it, so the amounts need no change: 100 units
  // at 50, split two for one, become 200 at 25.
  const double k = nouvelle / avant;
  for (int r = 1; r <= MaxTranches; ++r) {
    const double q = p.TableValeurs[r][3] * k, u = p.TableValeurs[r][4] / k;
    // Stops at the first row without a quantity or price; rows are filled without gaps.
    if (q == 0 || u == 0) break;
    p.TableValeurs[r][3] = q;
    p.TableValeurs[r][4] = u;
    g.poser(r, 3, cellule(q, 4, 12));
    g.poser(r, 4, cellule(u, 4, 9));
  }
  return true;
}

// An empty result means the date is accepted. Only then is date replaced by its normalised form.
QString VérifierDateRevenu(QByteArray &date, const ContexteGrille &c) {
  QByteArray normalisée;
  if (!VérifierDate(Trim(date), normalisée)) return depuisUtf8("La date n'est pas exacte");
  if (normalisée > c.dateLimite) return depuisUtf8("La date ne peut pas se situer plus de 25 jours après la date d'aujourd'hui.");
  date = normalisée;
  return {};
}

IssueRevenu EntrerRevenu(Portefeuille &p, const QByteArray &date, const QByteArray &montant, const ContexteGrille &c) {
  IssueRevenu issue;
  QByteArray *fiche = ficheOuverte(p);
  const double m = ValeurSaisie(Trim(montant));
  // No open record or no positive amount: refused without a message.
  if (!fiche || m <= 0) return issue;
  QByteArray jour = date;
  if (const QString erreur = VérifierDateRevenu(jour, c); !erreur.isEmpty()) {
    issue.message = erreur;
    issue.dateÀRevoir = true;
    return issue;
  }
  qint32 n = 0;
  QByteArray d8 = jour;
  d8[4] = ' ';
  d8[7] = ' ';
  DateEnJours(d8, n);
  // Stricter than VérifierDateRevenu, which lets a date run up to dateLimite: revenue cannot be
  // booked ahead of today.
  if (n > c.jourDuJour) {
    issue.message = depuisUtf8("La date ne doit pas dépasser celle du jour.");
    issue.dateÀRevoir = true;
    return issue;
  }
  if (LireNombre(jour.left(4)) < PremièreAnnéeRevenus) {
    issue.message = depuisUtf8("La date du revenu doit être postérieure à 1980 : le bilan des revenus commence en 1981.");
    issue.dateÀRevoir = true;
    return issue;
  }
  FicheRevenu r;
  // The account number is the record's first byte, read as unsigned so that values above 127 do
  // not turn negative.
  r.poser(ChampsRevenu::Compte, LSet(NomCompte(p.ListeComptes, static_cast<unsigned char>(fiche->at(0))), 30));
  r.poser(ChampsRevenu::Type, QByteArray(1, fiche->at(1)));
  r.poser(ChampsRevenu::Titre, LSet(Mid(*fiche, 3, 30), 30));
  r.poser(ChampsRevenu::Date, jour);
  r.poser(ChampsRevenu::Montant, Left(TexteNombre(m), 16));
  r.poser(ChampsRevenu::Nature, NuméroType(fiche->at(1)) == TypeEncaisse ? "i" : "r");
  // Quantity and cost are copied as they stand now, so the revenue line does not depend on later
  // changes to the record.
  r.poser(ChampsRevenu::Quantité, Champ(*fiche, Champs::Quantité));
  r.poser(ChampsRevenu::Coût, Champ(*fiche, Champs::Coût));
  issue.accepté = AjouterRevenu(r.texte());
  if (!issue.accepté) issue.message = depuisUtf8("Le revenu n'a pas pu être inscrit dans le bilan des revenus.");
  return issue;
}
