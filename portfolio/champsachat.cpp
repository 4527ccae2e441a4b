/*
 * Drives the purchase screen's fields from one table, défChamp, which gives for a type and a field
 * index the rule to apply, the place in the record and the decimals. RemplirChampsAchat reads the
 * record through it to produce the texts, and EntrerChampAchat goes through a family routine to
 * entrer, which checks one text, writes it into the record and may then recompute the purchase
 * price. A refused field leaves the record as it was. Some defaults are put in the texts alone, so
 * texts and record can differ until those fields are stored too. The last functions tell whether
 * an investment is complete, some from the texts and one from the record.
 */
#include "portfolio/champsachat.h"

#include <cmath>

#include "core/calcul.h"
#include "core/entierlu.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/dispositionachat.h"
#include "portfolio/placement.h"

namespace {


// What a field is, beyond its kind.
enum class Rôle {
  // Also the default of DéfChamp: a field with this role is absent from the type, and entrer
  // ignores it.
  Aucun,
  Informations,
  Symbole,
  Nombre,
  Règlement,
  Échéance,
  MiseÀJourIndice,   // type 6: not before the settlement
  MiseÀJourFonds,    // types 21, 23
  MiseÀJourEncaisse, // type 24
  Fréquence,
  IndiceAchat,       // type 6: an empty current index takes it
  PrixPlafonné,      // types 11, 17: at most 100
  ValeurÉchéance,    // types 11, 17: not below the cost
  TauxCoupon,        // types 11, 17: zero shows 0,00
  ValeurActuelle,    // types 21, 23: zero shows 0,00
};

struct DéfChamp {
  Rôle rôle = Rôle::Aucun;
  ChampFiche place{0, 0};
  int décimales = 0;
};

bool famille(int type, std::initializer_list<int> types) {
  for (int t : types)
    if (t == type) return true;
  return false;
}

// The index is the one used in TextesChamps. The checks in entrer, prixDérivé and
// RemplirChampsAchat address other fields by fixed numbers (2 settlement, 3 cost, 4 price or
// maturity, 6 value at maturity), so moving a field here means changing them as well. An index
// that no case handles ends at the empty definition.
DéfChamp défChamp(int type, int i) {
  using namespace Champs;
  const DéfChamp info{Rôle::Informations, Informations, 0};
  const DéfChamp règlement{Rôle::Règlement, Champs::Règlement, 0};
  const DéfChamp coût{Rôle::Nombre, Coût, 2};
  // Field 1 is the same for all known types, so the cases below leave it out.
  if (i == 1 && TypeConnu(type)) return info;
  switch (type) {
    case TypeActions:
    case TypeFondsCommuns:
    case TypeMarchéMonétaire:
      if (i == 0 && type != TypeMarchéMonétaire) return {Rôle::Symbole, Symbole, 0};
      if (i == 2) return {Rôle::Nombre, Cours, 4};
      break;
    case TypeTauxFixe:
    case TypeTauxVariable:
      if (i == 2) return règlement;
      if (i == 3) return coût;
      if (i == 4) return {Rôle::Échéance, Échéance, 0};
      if (type == TypeTauxFixe && i == 5) return {Rôle::Nombre, Taux, 3};
      // The variable-rate type has no rate field here, which moves its frequency up from 6 to 5.
      if ((type == TypeTauxFixe && i == 6) || (type == TypeTauxVariable && i == 5))
        return {Rôle::Fréquence, Fréquence, 0};
      break;
    case TypeBoursier:
      if (i == 2) return règlement;
      if (i == 3) return coût;
      // The maturity of this type lives in ÉchéanceIndexée, because the Échéance place holds the
      // update date (field 7). The protected fund does the same, and the other funds and cash also
      // keep their update date in Échéance.
      if (i == 4) return {Rôle::Échéance, ÉchéanceIndexée, 0};
      if (i == 5) return {Rôle::IndiceAchat, PrixAchat, 4};
      if (i == 6) return {Rôle::Nombre, Taux, 3};
      if (i == 7) return {Rôle::MiseÀJourIndice, Échéance, 0};
      if (i == 8) return {Rôle::Nombre, Cours, 4};
      break;
    case TypeObligation:
    case TypeHypothécaire:
    case TypeCoupons:
    case TypeBonsTrésor: {
      const bool coupons = EstTitreÀEscompte(type);
      if (i == 0 && EstObligationCotée(type)) return {Rôle::Symbole, Symbole, 0};
      if (i == 2) return règlement;
      if (i == 3) return coût;
      if (i == 4) return {coupons ? Rôle::PrixPlafonné : Rôle::Nombre, PrixAchat, 4};
      if (i == 5) return {Rôle::Échéance, Échéance, 0};
      if (i == 6) return {coupons ? Rôle::ValeurÉchéance : Rôle::Nombre, Quantité, 2};
      if (i == 7) return {coupons ? Rôle::TauxCoupon : Rôle::Nombre, Taux, 3};
      if (!coupons && i == 8) return {Rôle::Fréquence, Fréquence, 0};
      // Types without a frequency field have their current price at 8, the others at 9.
      if ((!coupons && i == 9) || (coupons && i == 8)) return {coupons ? Rôle::PrixPlafonné : Rôle::Nombre, Cours, 4};
      break;
    }
    case TypeFondsProtégé:
    case TypeDivers: {
      // The protected fund has a maturity at 4, which pushes the next two fields down by one:
      // update date and value are at 5 and 6 for it, at 4 and 5 for TypeDivers.
      const int d = type == TypeFondsProtégé ? 1 : 0;
      if (i == 2) return règlement;
      if (i == 3) return coût;
      if (d && i == 4) return {Rôle::Échéance, ÉchéanceIndexée, 0};
      if (i == 4 + d) return {Rôle::MiseÀJourFonds, Échéance, 0};
      if (i == 5 + d) return {Rôle::ValeurActuelle, Quantité, 2};
      break;
    }
    case TypeEncaisse:
      if (i == 2) return {Rôle::MiseÀJourEncaisse, Échéance, 0};
      if (i == 3) return coût;
      break;
    default:
      break;
  }
  return {};
}

// Both entrer and SorteChampAchat rely on this list: a new date role left out of it would be
// filtered and stored as a number.
bool estDate(Rôle r) {
  return r == Rôle::Règlement || r == Rôle::Échéance || r == Rôle::MiseÀJourIndice || r == Rôle::MiseÀJourFonds ||
         r == Rôle::MiseÀJourEncaisse;
}

QByteArray zéroAffiché() { return QByteArray("0") + paramètres().SéparateurDécimal + "00"; }

// The shown text without the decimal separator FormatNombre leaves after
// an integer.
QByteArray entierAffiché(double valeur) {
  QByteArray t = FormatNombre(TexteNombre(Arrondi(valeur)), 0, true);
  if (t.endsWith(paramètres().SéparateurDécimal)) t.chop(1);
  return t;
}

const QString TropLong = depuisUtf8("Ce nombre est trop grand pour ce champ.");

// The shown form of a typed number, never cut into another number: when the
// display (14 characters) or the record field (largeur) cannot hold it, it
// loses its decimals (rounded); when even that does not fit, it is refused.
bool affichéSûr(const QByteArray &valeur, int décimales, int largeur, QByteArray &affiché, IssueChamp &r) {
  const Paramètres &p = paramètres();
  // The width is tested on the form that goes into the record, not on the displayed one with its
  // separators.
  const auto stocké = [&](const QByteArray &a) { return NormaliserNombre(a, p.SéparateurDécimal, p.SéparateurMilliers); };
  const double v = ValeurSaisie(valeur);
  affiché = FormatNombre(valeur, décimales, false);
  // Rounding to two decimals moves a value by at most 0.005, so 0.006 accepts 1234.567 shown as
  // 1234.57 but rejects a display that lost digits.
  if (std::fabs(ValeurSaisie(affiché) - v) <= 0.006 && stocké(affiché).size() <= largeur) return true;
  const QByteArray entier = entierAffiché(v);
  // The whole number must read back exactly as the rounded value, otherwise it was cut too.
  if (ValeurSaisie(entier) == Arrondi(v) && stocké(entier).size() <= largeur) {
    affiché = entier;
    return true;
  }
  r.messages << TropLong;
  r.erreur = true;
  return false;
}

void prixDérivé(QByteArray &fiche, int type, TextesChamps &t, IssueChamp &r) {
  const double c = ChampNombre(fiche, Champs::Coût);
  const double v = ChampNombre(fiche, Champs::Quantité);
  // Without a positive cost and value there is no price to derive; written this way, the test also
  // stops on a value that is not a number.
  if (!(c > 0) || !(v > 0)) return;
  const bool coupons = EstTitreÀEscompte(type);
  // Both forms amount to 100 × cost / value: a cost of 950 for a value of 1000 gives 95. The added
  // 0.00005 is half a unit of the fourth decimal.
  const double prix = coupons ? c * 100 / v + 0.00005 : 100 + (c - v) / v * 100 + 0.00005;
  // A price close to the derived one is left as typed: against 95, 95.01 stays and 95.05 is
  // replaced.
  if (!(std::fabs(ChampNombre(fiche, Champs::PrixAchat) - prix) > 0.02)) return;
  const QByteArray affiché = FormatNombre(prix, 4);
  // The price is read back from its displayed form, so that the record receives the rounded figure
  // and not the hidden decimals.
  const double relu = ValeurSaisie(affiché);
  QByteArray texte = Trim(TexteNombre(relu));
  if (texte.size() > Champs::PrixAchat.largeur) texte = Trim(TexteNombre(Arrondi(relu)));
  // A price too wide even as a whole number leaves both the text and the record unchanged. The
  // message is given without setting erreur, since the field just entered was itself accepted.
  if (texte.size() > Champs::PrixAchat.largeur) {
    r.messages << TropLong;
    return;
  }
  t[4] = affiché;
  ÉcrireChamp(fiche, Champs::PrixAchat, texte);
}

// Used both for a record with no frequency and for an entry that entrer cannot accept, so the two
// give the same default.
int fréquenceParDéfaut(int type) {
  if (type == TypeObligation) return 6;
  if (type == TypeHypothécaire) return 1;
  return 12;
}

// The one routine behind the family names.
IssueChamp entrer(QByteArray &fiche, int type, TextesChamps &t, int champ, bool bulle, const ContexteSaisie &c) {
  IssueChamp r;
  // The index is checked before it is used on t. The result is then an empty outcome, neither an
  // error nor a message.
  if (fiche.size() < LongueurFiche || champ < 0 || champ >= NbChampsAchat) return r;
  const DéfChamp d = défChamp(type, champ);
  if (d.rôle == Rôle::Aucun) return r;
  const QByteArray valeur = LSet(t[champ], LongueurChampAchat(type, champ));
  const bool fonds = EstTitreÀValeurCourante(type);
  const bool coupons = EstTitreÀEscompte(type);

  // Plain texts and the frequency are stored here; dates and numbers fall through to the two
  // branches below. A symbol returns at once, as it has no bearing on the price.
  switch (d.rôle) {
    case Rôle::Symbole:
      ÉcrireChamp(fiche, d.place, valeur);
      return r;
    case Rôle::Informations:
      ÉcrireChamp(fiche, d.place, valeur);
      break;
    case Rôle::Fréquence: {
      const auto lu = EntierLu<int>(LireNombre(valeur));
      int f = lu.value_or(0);
      // Only the divisors of 12 are accepted (1, 2, 3, 4, 6, 12): 5 or an unreadable text is
      // replaced by the type's default without a message. The test for f below 1 comes first and
      // so protects the modulo from zero.
      if (f < 1 || f > 12 || 12 % f != 0) f = fréquenceParDéfaut(type);
      t[champ] = QByteArray::number(f);
      ÉcrireChamp(fiche, d.place, t[champ]);
      break;
    }
    default:
      break;
  }

  if (estDate(d.rôle)) {
    QByteArray date;
    if (!VérifierDate(valeur, date, 1900)) {
      // Funds and cash report an unreadable date whatever bulle says. For the other types with
      // bulle false, the routine returns without an error and the record keeps its former date.
      if (bulle || fonds || type == TypeEncaisse) {
        r.bulle = true;
        r.erreur = true;
      }
      return r;
    }
    // The settlement comes from the displayed text, not from the record. Dates are compared as
    // text, which works because "yyyy-mm-dd" sorts in calendar order.
    const QByteArray règlement = Trim(t[2]);
    const auto refuser = [&](const char *message) {
      r.messages << depuisUtf8(message);
      r.erreur = true;
    };
    switch (d.rôle) {
      case Rôle::Règlement:
        if (date > c.dateLimite)
          refuser("Le moment du règlement ne peut pas se situer plus de 25 jours après la date d'aujourd'hui.");
        break;
      case Rôle::Échéance:
        // The maturity must be strictly later: the settlement day itself is refused. While the
        // settlement is empty, any maturity passes this test.
        if (!règlement.isEmpty() && date <= règlement)
          refuser("La date de l'échéance doit se situer après celle du règlement.");
        break;
      case Rôle::MiseÀJourIndice:
        // Here the settlement day itself is accepted, unlike for a maturity.
        if (date < règlement) refuser("La date de mise à jour doit se situer après celle du règlement.");
        break;
      case Rôle::MiseÀJourFonds:
        if (date > c.dateLimite)
          refuser("La mise à jour ne peut pas se situer plus de 25 jours après la date d'aujourd'hui.");
        if (date < règlement) refuser("La mise à jour ne peut pas se situer avant la date d'achat.");
        // The maturity in t[4] must be filled before the update date, since an empty text sorts
        // before any date. This refusal can add its message to one given above.
        if (type == TypeFondsProtégé && date > Trim(t[4]))
          refuser("La mise à jour ne peut pas se situer après la date de l'échéance");
        break;
      case Rôle::MiseÀJourEncaisse:
        if (date > c.dateLimite)
          refuser("La mise à jour ne peut pas se situer plus de 25 jours après la date d'aujourd'hui");
        break;
      default:
        break;
    }
    if (r.erreur) {
      // Funds show the balloon in addition to the warning box.
      if (fonds) r.bulle = true;
      return r;
    }
    // Text and record change together, once all the checks have passed; the record takes the date
    // without its dashes.
    t[champ] = date;
    ÉcrireChamp(fiche, d.place, TexteDate8(date));
    // An empty update date takes the settlement date, in the text alone: the record receives it
    // when field 7 is itself stored.
    if (type == TypeBoursier && d.rôle == Rôle::Règlement && Trim(t[7]).isEmpty()) t[7] = t[2];
  } else if (d.rôle != Rôle::Fréquence && d.rôle != Rôle::Informations) {
    QByteArray affiché;
    if (!affichéSûr(valeur, d.décimales, d.place.largeur, affiché, r)) return r;
    if ((d.rôle == Rôle::TauxCoupon || d.rôle == Rôle::ValeurActuelle) && affiché.isEmpty()) affiché = zéroAffiché();
    // Equality is allowed: a cost of 950 accepts a value of 950 and refuses 900. The refused value
    // stays displayed in its formatted form, but the record is not written.
    if (d.rôle == Rôle::ValeurÉchéance && ValeurSaisie(t[3]) > ValeurSaisie(affiché)) {
      t[champ] = affiché;
      r.messages << depuisUtf8("Pour les obligations à coupons et des bons du trésor, la valeur à l'échéance doit être plus "
                      "grande que son coût à l'achat.");
      r.erreur = true;
      return r;
    }
    // Too high a price is not a refusal: the user is warned, and 100 is displayed and stored in
    // its place.
    if (d.rôle == Rôle::PrixPlafonné && ValeurSaisie(affiché) > 100) {
      const double àÉchéance = ValeurSaisie(t[6]);
      // A value at maturity below the cost is raised to the cost on display: with a cost of 1050
      // and a value of 1000, t[6] becomes 1050.
      if (ValeurSaisie(t[3]) > àÉchéance && àÉchéance > 0) t[6] = t[3];
      r.messages << depuisUtf8("Le cours des obligations à coupons et des bons du trésor ne peut pas dépasser 100.") +
                        depuisUtf8("\r\n\r\n") +
                        depuisUtf8("Si le cours de vos placements dépasse 100, ce sont probablement des obligations "
                          "négociables ou des titres hypothécaires.") +
                        depuisUtf8("\r\n\r\n") +
                        depuisUtf8("Pour mieux connaître la différence entre ces types de placements, cliquer sur "
                          "«Informations», puis sur «Type de placements».");
      affiché = FormatNombre("100", 4, false);
    }
    t[champ] = affiché;
    // The record is written from the displayed text, not from the typed one, so both hold the same
    // number after rounding.
    ÉcrireChamp(fiche, d.place, NormaliserNombre(affiché, paramètres().SéparateurDécimal, paramètres().SéparateurMilliers));
    // As with the update date, an empty current index is filled on display, and field 8 still has
    // to be stored.
    if (d.rôle == Rôle::IndiceAchat && Trim(t[8]).isEmpty()) t[8] = t[5];
  }
  // This must follow the writes above, since prixDérivé reads cost and value from the record. It
  // also runs after the price itself is entered, so a typed price that disagrees with cost and
  // value is replaced.
  if (EstObligationÀTaux(type) || coupons) prixDérivé(fiche, type, t, r);
  return r;
}

}  // namespace

ContexteSaisie ContexteDuJour() { return {DateDuJour(), DateLimite(), JourDuJour()}; }

SorteChamp SorteChampAchat(int type, int champ) {
  const DéfChamp d = défChamp(type, champ);
  switch (d.rôle) {
    case Rôle::Aucun:
      return SorteChamp::Absent;
    case Rôle::Informations:
    case Rôle::Symbole:
      return SorteChamp::Libre;
    case Rôle::Fréquence:
      return SorteChamp::Chiffres;
    default:
      return estDate(d.rôle) ? SorteChamp::Date : SorteChamp::Nombre;
  }
}

int LongueurChampAchat(int type, int champ) {
  for (const ÉlémentDisposé &e : DispositionAchat(type).éléments)
    if (e.sorte == ÉlémentDisposé::Champ && e.index == champ) return e.longueurMax;
  // Length 0 means that the layout of the type has no such field.
  return 0;
}

char FiltrerCaractèreChamp(int type, int champ, char c, const QByteArray &texte, int curseur) {
  const bool chiffre = c >= '0' && c <= '9';
  switch (SorteChampAchat(type, champ)) {
    case SorteChamp::Libre:
      return c;
    case SorteChamp::Chiffres:
      return chiffre ? c : 0;
    case SorteChamp::Date:
      return chiffre || c == '-' ? c : 0;
    case SorteChamp::Nombre:
      break;
    case SorteChamp::Absent:
      return 0;
  }
  // Spaces are let through in numbers, and the minus sign for cash alone.
  if (chiffre || c == ' ' || (c == '-' && type == TypeEncaisse)) return c;
  if (c != ',' && c != '.') return 0;
  const Paramètres &p = paramètres();
  // With ChoixMilliers at 0, either key gives the user's decimal separator; otherwise the
  // character stays as typed.
  if (p.ChoixMilliers == 0) c = p.VirguleDécimale ? ',' : '.';
  const auto séparateur = [](char x) { return x == ',' || x == '.'; };
  const int n = static_cast<int>(texte.size());
  // A separator may not touch another one on either side of the caret. In "12,5" it is refused at
  // carets 2 and 3 but accepted at 1, because only the neighbours are examined, not the whole
  // text.
  if (curseur > 0 && curseur <= n && séparateur(texte[curseur - 1])) return 0;
  if (curseur >= 0 && curseur < n && séparateur(texte[curseur])) return 0;
  return c;
}

TextesChamps RemplirChampsAchat(const QByteArray &fiche, int type, const ContexteSaisie &c, bool &àÉchéance,
                                std::array<bool, NbChampsAchat> *offerts) {
  TextesChamps t;
  // Both outputs are reset before the type is tested, so an unknown type does not leave the caller
  // with values from an earlier record.
  àÉchéance = false;
  if (offerts) offerts->fill(false);
  if (!TypeConnu(type)) return t;
  const auto date = [&](ChampFiche f, bool aujourdhui) {
    const QByteArray v = Trim(Champ(fiche, f));
    return v.isEmpty() ? (aujourdhui ? c.dateDuJour : QByteArray()) : DateAvecTirets(v);
  };
  const auto défaut = [&](int i, ChampFiche f) {
    // The mark reflects the record, not the text: the text already shows the default, while the
    // record still has nothing stored.
    if (offerts) (*offerts)[static_cast<std::size_t>(i)] = Trim(Champ(fiche, f)).isEmpty();
  };
  for (int i = 0; i < NbChampsAchat; ++i) {
    const DéfChamp d = défChamp(type, i);
    switch (d.rôle) {
      case Rôle::Aucun:
        break;
      case Rôle::Informations:
      case Rôle::Symbole:
        t[i] = Trim(Champ(fiche, d.place));
        break;
      case Rôle::Fréquence: {
        const QByteArray f = Trim(Champ(fiche, d.place));
        t[i] = f.isEmpty() ? QByteArray::number(fréquenceParDéfaut(type)) : f;
        défaut(i, d.place);
        break;
      }
      case Rôle::Règlement:
      case Rôle::MiseÀJourFonds:
      case Rôle::MiseÀJourEncaisse:
        t[i] = date(d.place, true);
        défaut(i, d.place);
        break;
      case Rôle::Échéance:
      case Rôle::MiseÀJourIndice:
        // A missing maturity or index update date stays empty, with no offer of today's date.
        t[i] = date(d.place, false);
        break;
      default:
        t[i] = FormatNombre(Trim(Champ(fiche, d.place)), d.décimales, true);
        break;
    }
  }
  if (EstCertificatÀTaux(type)) àÉchéance = Champ(fiche, Champs::ModeIntérêts) == "1";
  if (EstObligationÀTaux(type) || EstTitreÀEscompte(type)) {
    // The index of the current price, as défChamp places it.
    const int prix = EstTitreÀEscompte(type) ? 8 : 9;
    qint32 jour = 0;
    const QByteArray échéance = Trim(Champ(fiche, Champs::Échéance));
    if (!échéance.isEmpty()) {
      DateEnJours(échéance, jour);
      // A bond that matures today or earlier shows a current price of 100 whatever the record
      // holds; the record itself is not changed.
      if (jour <= c.jourDuJour) t[prix] = "100";
    }
  }
  return t;
}

IssueChamp EntrerChampTitre(QByteArray &fiche, int type, TextesChamps &t, int champ) {
  if (!famille(type, {TypeActions, TypeFondsCommuns, TypeMarchéMonétaire})) return {};
  // An empty context is enough, because none of these types has a date field to compare with
  // today.
  return entrer(fiche, type, t, champ, true, ContexteSaisie{});
}

IssueChamp EntrerChampCertificat(QByteArray &fiche, int type, TextesChamps &t, int champ, bool bulle,
                                 const ContexteSaisie &c) {
  if (!famille(type, {TypeTauxFixe, TypeTauxVariable})) return {};
  return entrer(fiche, type, t, champ, bulle, c);
}

IssueChamp EntrerChampBoursier(QByteArray &fiche, TextesChamps &t, int champ, bool bulle, const ContexteSaisie &c) {
  return entrer(fiche, TypeBoursier, t, champ, bulle, c);
}

IssueChamp EntrerChampObligation(QByteArray &fiche, int type, TextesChamps &t, int champ, bool bulle,
                                 const ContexteSaisie &c) {
  if (!famille(type, {TypeObligation, TypeHypothécaire})) return {};
  return entrer(fiche, type, t, champ, bulle, c);
}

IssueChamp oblig_coupon(QByteArray &fiche, int type, TextesChamps &t, int champ, bool bulle,
                        const ContexteSaisie &c) {
  if (!famille(type, {TypeCoupons, TypeBonsTrésor})) return {};
  return entrer(fiche, type, t, champ, bulle, c);
}

IssueChamp EntrerChampFonds(QByteArray &fiche, int type, TextesChamps &t, int champ, const ContexteSaisie &c) {
  if (!famille(type, {TypeFondsProtégé, TypeDivers})) return {};
  return entrer(fiche, type, t, champ, true, c);
}

IssueChamp EntrerChampEncaisse(QByteArray &fiche, TextesChamps &t, int champ, const ContexteSaisie &c) {
  return entrer(fiche, TypeEncaisse, t, champ, true, c);
}

IssueChamp EntrerChampAchat(QByteArray &fiche, int type, TextesChamps &t, int champ, bool bulle,
                            const ContexteSaisie &c) {
  // An unknown type gives an empty outcome and leaves record and texts alone.
  switch (type) {
    case TypeActions:
    case TypeFondsCommuns:
    case TypeMarchéMonétaire:
      return EntrerChampTitre(fiche, type, t, champ);
    case TypeTauxFixe:
    case TypeTauxVariable:
      return EntrerChampCertificat(fiche, type, t, champ, bulle, c);
    case TypeBoursier:
      return EntrerChampBoursier(fiche, t, champ, bulle, c);
    case TypeObligation:
    case TypeHypothécaire:
      return EntrerChampObligation(fiche, type, t, champ, bulle, c);
    case TypeCoupons:
    case TypeBonsTrésor:
      return oblig_coupon(fiche, type, t, champ, bulle, c);
    case TypeFondsProtégé:
    case TypeDivers:
      return EntrerChampFonds(fiche, type, t, champ, c);
    case TypeEncaisse:
      return EntrerChampEncaisse(fiche, t, champ, c);
    default:
      return {};
  }
}

int DernierChampAchat(int type, bool àÉchéance) {
  switch (type) {
    case TypeTauxFixe:
      return àÉchéance ? 5 : 6;
    case TypeTauxVariable:
      return àÉchéance ? 4 : 5;
    case TypeBoursier:
      return 8;
    case TypeObligation:
    case TypeHypothécaire:
      return 9;
    case TypeCoupons:
    case TypeBonsTrésor:
      return 8;
    case TypeFondsProtégé:
      return 6;
    case TypeDivers:
      return 5;
    case TypeEncaisse:
      return 3;
    default:
      // Types 0 to 2 end at their quote, field 2; an unknown type gets the same answer.
      return 2;
  }
}

bool ChampsRequisRemplis(const TextesChamps &t, int type, bool àOuverture, bool àÉchéance, bool premierTaux) {
  int dernier = 0;
  switch (type) {
    case TypeTauxFixe:
      dernier = àÉchéance ? 5 : 6;
      break;
    case TypeTauxVariable:
      // The rates of this type are not among the texts, so the caller has to say whether there is
      // a first one.
      if (!premierTaux) return false;
      dernier = àÉchéance ? 4 : 5;
      break;
    case TypeBoursier:
      // At the opening, the update date and the current index (7 and 8) may still be empty.
      dernier = àOuverture ? 6 : 8;
      break;
    case TypeObligation:
    case TypeHypothécaire:
      // The current price, field 9, is not required; coupon bonds likewise stop at 7, before
      // theirs.
      dernier = 8;
      break;
    case TypeCoupons:
    case TypeBonsTrésor:
      dernier = 7;
      break;
    case TypeFondsProtégé:
      dernier = 6;
      break;
    case TypeDivers:
      dernier = 5;
      break;
    default:
      return false;
  }
  // The loop starts at 2, so the symbol and the information text are never required.
  for (int i = 2; i <= dernier; ++i)
    if (Trim(t[i]).isEmpty()) return false;
  return true;
}

int ChampManquantÀLaSauvegarde(const QByteArray &fiche, int type) {
  if (fiche.size() < LongueurFiche) return -1;
  // The date is tested as the number yyyymmdd: 20240315 passes, and anything below 19000101 counts
  // as missing.
  const auto dateLue = [&](ChampFiche c) { return ChampNombre(fiche, c) >= 19000101; };
  switch (type) {
    case TypeFondsProtégé:
    case TypeDivers:
      // The date is tested before the cost, so when both are missing the answer is 2.
      if (!dateLue(Champs::Règlement)) return 2;
      return ChampVide(fiche, Champs::Coût) ? 3 : -1;
    case TypeTauxFixe:
    case TypeTauxVariable:
    case TypeBoursier:
    case TypeObligation:
    case TypeCoupons:
    case TypeHypothécaire:
    case TypeBonsTrésor:
      return ChampVide(fiche, Champs::Coût) ? 3 : -1;
    case TypeEncaisse:
      // Cash keeps its date in the Échéance place, though the screen shows it as field 2.
      if (!dateLue(Champs::Échéance)) return 2;
      return ChampVide(fiche, Champs::Coût) ? 3 : -1;
    default:
      return -1;
  }
}

int ChampManquantDuPlacementOuvert(const Portefeuille &p, int type) {
  // An index outside the table, like a record that is too short, gives -1, the same answer as a
  // complete investment.
  if (p.PlacementCourant < 0 || p.PlacementCourant >= NbFiches) return -1;
  const QByteArray &f = p.Placements[static_cast<size_t>(p.PlacementCourant)];
  if (f.size() < LongueurFiche) return -1;
  // Types with tranches are judged by the tranches kept, not by the fields of the record, and are
  // reported when LongueursSaisie[1] is not zero and none is kept.
  if (EstTitreÀTranches(type))
    return p.LongueursSaisie[1] != 0 && TranchesGardées(p) == 0 ? AucunAchatComplet : -1;
  return ChampManquantÀLaSauvegarde(f, type);
}
