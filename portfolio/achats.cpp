/*
 * Builds fixed-width purchase records and files them into year blocks held in memory. A purchase
 * becomes a FicheAchat either from one tranche of a record or from the fields of a whole
 * investment, and TranchesNouvelles picks out the tranches added since a snapshot. JoindreAchat
 * then puts the record's text in the block of its year, and CompacterAchats sorts and trims the
 * blocks. The blocks carry no header, so the first four bytes of each serve as its key in both
 * functions. Positions in Mid and MidSet count from 1.
 */
#include "portfolio/achats.h"

#include "core/entierlu.h"
#include "platform/texte.h"
#include "portfolio/placement.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

double lireNombre(const QByteArray &texte) {
  return ChampNombre(texte, ChampFiche{1, static_cast<int>(texte.size())});
}

std::optional<int> annéeLue(const QByteArray &texte) { return EntierLu<int>(lireNombre(Left(texte, 4))); }
int annéeDe(const QByteArray &texte) { return annéeLue(texte).value_or(0); }

QByteArray deuxChiffres(qint64 n) { return QByteArray::number(n).rightJustified(2, '0'); }

// What identifies a tranche as one purchase: date, amount, quantity, price
// (the reinvested-dividend flag is not journaled).
QByteArray empreinteTranche(const QByteArray &tranche) {
  // The trimming makes alignment irrelevant to the match, and the '|' keeps the end of one field
  // from running into the next.
  return Trim(Mid(tranche, 1, 10)) + '|' + Trim(Mid(tranche, 11, 12)) + '|' + Trim(Mid(tranche, 23, 12)) + '|' +
         Trim(Mid(tranche, 35, 8));
}

}  // namespace

FicheAchat::FicheAchat() : t(Space(LongueurFicheAchat)) {}

FicheAchat::FicheAchat(const QByteArray &texte) : t(LSet(texte, LongueurFicheAchat)) {}

QByteArray FicheAchat::champ(ChampAchat c) const { return Mid(t, c.position, c.largeur); }

void FicheAchat::poser(ChampAchat c, const QByteArray &valeur) {
  // LSet pads the value to the full width, so a shorter value leaves no remnant of the previous
  // one and a longer one cannot spill into the next field.
  MidSet(t, c.position, c.largeur, LSet(valeur, c.largeur));
}

BlocsAchatsTable &BlocsAchats() {
  static BlocsAchatsTable blocs;
  return blocs;
}

QByteArray DateTiretsDe(const QByteArray &date8) {
  // 20240315 splits into 2024, 3 and 15 and gives "2024-03-15"; a number that does not convert
  // counts as 0 and gives "0-00-00".
  const qint64 n = EntierLu<qint64>(std::nearbyint(lireNombre(date8))).value_or(0);
  return QByteArray::number(n / 10000) + '-' + deuxChiffres(n % 10000 / 100) + '-' + deuxChiffres(n % 100);
}

FicheAchat FicheAchatTranche(const QByteArray &fiche, const QByteArray &tranche) {
  FicheAchat a;
  a.poser(ChampsAchat::Date, DateTiretsDe(Mid(tranche, 1, 8)));
  a.poser(ChampsAchat::Titre, Mid(fiche, 3, 30));
  a.poser(ChampsAchat::Type, Mid(fiche, 2, 1));
  // Cost, quantity and price keep the tranche's widths (12, 12, 8).
  a.poser(ChampAchat{42, 12}, Mid(tranche, 11, 12));
  a.poser(ChampAchat{58, 12}, Mid(tranche, 23, 12));
  a.poser(ChampAchat{74, 8}, Mid(tranche, 35, 8));
  return a;
}

bool FicheAchatPlacement(const QByteArray &fiche, FicheAchat &achat) {
  const int type = TypeFiche(fiche);
  const auto vide = [&](ChampFiche c) { return ChampVide(fiche, c); };
  const bool avecValeur = EstTitreÀValeurNominale(type);
  const bool avecPrix = type == TypeBoursier || avecValeur;
  const bool avecÉchéanceIndexée = AÉchéanceIndexée(type);
  const bool avecÉchéance = EstCertificatÀTaux(type) || avecValeur;
  const bool avecTaux = avecÉchéance || type == TypeBoursier;

  // Every required field is tested before anything is built, and achat is assigned at the very
  // end, so a false result leaves the caller's record untouched.
  if (vide(Champs::Règlement) || vide(Champs::Coût)) return false;
  if (avecValeur && vide(Champs::Quantité)) return false;
  if (avecPrix && vide(Champs::PrixAchat)) return false;
  if (avecÉchéanceIndexée && vide(Champs::ÉchéanceIndexée)) return false;
  if (avecÉchéance && vide(Champs::Échéance)) return false;
  if (avecTaux && vide(Champs::Taux)) return false;

  FicheAchat a;
  a.poser(ChampsAchat::Date, DateTiretsDe(Champ(fiche, Champs::Règlement)));
  a.poser(ChampsAchat::Titre, Champ(fiche, Champs::Titre));
  a.poser(ChampsAchat::Type, Champ(fiche, Champs::Type));
  a.poser(ChampsAchat::Coût, Champ(fiche, Champs::Coût));
  a.poser(ChampsAchat::Quantité, Champ(fiche, Champs::Quantité));
  if (avecPrix) a.poser(ChampsAchat::Prix, Champ(fiche, Champs::PrixAchat));
  if (avecÉchéanceIndexée) a.poser(ChampsAchat::Échéance, DateTiretsDe(Champ(fiche, Champs::ÉchéanceIndexée)));
  if (avecÉchéance) a.poser(ChampsAchat::Échéance, DateTiretsDe(Champ(fiche, Champs::Échéance)));
  if (avecTaux) a.poser(ChampsAchat::Taux, Trim(Champ(fiche, Champs::Taux)));
  achat = a;
  return true;
}

QList<QByteArray> TranchesNouvelles(const QByteArray &fiche, std::span<const QByteArray> initiales) {
  // A count per imprint, not a mere set: with two identical purchases in the snapshot and three in
  // the record, two are used up and the third is reported as new.
  QHash<QByteArray, int> déjà;
  for (const QByteArray &t : initiales)
    if (!Trim(t).isEmpty()) ++déjà[empreinteTranche(t)];
  QList<QByteArray> nouvelles;
  // The tranches follow the fixed part of the record; an incomplete one at the end is not read.
  for (int p = LongueurFiche + 1; p + LongueurTranche - 1 <= fiche.size(); p += LongueurTranche) {
    const QByteArray tranche = Mid(fiche, p, LongueurTranche);
    if (Trim(tranche).isEmpty()) continue;
    auto it = déjà.find(empreinteTranche(tranche));
    if (it != déjà.end() && it.value() > 0) {
      --it.value();
      continue;
    }
    nouvelles.append(tranche);
  }
  return nouvelles;
}

bool JoindreAchat(std::span<QByteArray> blocs, const QByteArray &fiche) {
  const QByteArray année = Left(fiche, 4);
  // A year that does not read counts as 0 and is refused here, whereas CompacterAchats keeps such
  // a block.
  if (Trim(année).isEmpty() || annéeDe(année) < 1981) return false;
  int libre = -1;
  // The search goes on past an empty block, because the year's own block may sit after a gap;
  // stopping early would split a year in two.
  for (int i = 0; i < static_cast<int>(blocs.size()); ++i) {
    if (blocs[i].isEmpty()) {
      if (libre < 0) libre = i;
      continue;
    }
    if (Left(blocs[i], 4) == année) {
      blocs[i].append(LSet(fiche, LongueurFicheAchat));
      return true;
    }
  }
  if (libre < 0) return false;
  blocs[libre] = LSet(fiche, LongueurFicheAchat);
  return true;
}

int CompacterAchats(std::span<QByteArray> blocs, int maximum) {
  QList<QByteArray> gardés;
  for (QByteArray &b : blocs) {
    // A block whose year does not read is kept as it is, not dropped.
    const std::optional<int> année = annéeLue(b);
    if (Trim(b).size() > 10 && (!année || *année >= 1981)) gardés.append(b);
    b.clear();
  }
  // The years compare as four-character text, and the stable sort keeps blocks of the same year in
  // their former order.
  std::stable_sort(gardés.begin(), gardés.end(),
                   [](const QByteArray &a, const QByteArray &b) { return Left(a, 4) < Left(b, 4); });
  // The journal keeps its newest years.
  while (gardés.size() > maximum) gardés.removeFirst();
  const int n = std::min<int>(gardés.size(), static_cast<int>(blocs.size()));
  for (int i = 0; i < n; ++i) blocs[i] = gardés[i];
  return n;
}
