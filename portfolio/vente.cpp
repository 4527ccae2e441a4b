#include "portfolio/vente.h"

#include <cmath>

#include "core/calcul.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/revenus.h"

namespace {

QString u(const char *texte) { return QString::fromUtf8(texte); }

// The record's numbers: the shortest text of the value, "." as the point.
QByteArray nombre(double v) { return Trim(TexteNombre(v)); }

QString montant(double v) { return versÉcran(FormatNombre(v, 2)); }
QString quantité4(double v) { return versÉcran(FormatNombre(v, 4)); }

qint32 jourDate8(double date8) {
  int a = 0, m = 0, j = 0;
  DécomposerDate8(date8, a, m, j);
  if (m < 1 || m > 12) return 0;
  return NuméroJour(a, m, j);
}

bool titreBoursier(int type) { return type >= TypeActions && type <= TypeMarchéMonétaire; }

// Units of the tranches taken in one pass, oldest or cheapest first
// (descendre: from the last row up). Only the tranches `prise` accepts are
// walked; `compter` receives each amount taken with its tranche.
template <class Prise, class Compter>
void prendre(QList<TrancheAchat> &tranches, double K, bool descendre, Prise prise, Compter compter) {
  if (K <= 0) return;
  double T = 0;
  const int n = static_cast<int>(tranches.size());
  for (int k = 0; k < n; ++k) {
    TrancheAchat &t = tranches[descendre ? n - 1 - k : k];
    if (!prise(t)) continue;
    const double q = t.quantité;
    if (K <= q + T) {
      const double unités = K - T;
      t.quantité = q - unités;
      t.montant = t.quantité * t.prix;
      compter(t, unités * t.prix);
      return;
    }
    compter(t, t.montant);
    t.montant = 0;
    // A tranche sold whole holds nothing for a pass from the other end.
    t.quantité = 0;
    T += q;
  }
}

}  // namespace

QByteArray TitreVente(int type) {
  QByteArray nom;
  for (int i = 0; i <= 23; ++i) {
    const QByteArray &e = TypesPlacement()[i];
    if (!e.isEmpty() && NuméroType(e.at(0)) == type) {
      nom = e.mid(1);
      break;
    }
  }
  if (nom.isEmpty()) nom = TypesPlacement()[0].mid(1);
  QByteArray début;
  if (type >= 0 && type <= 2)
    début = " Vendre des ";
  else if ((type >= 4 && type <= 6) || type == TypeFondsProtégé)
    début = " Retirer des ";
  else
    début = " Vendre ou retirer des ";
  return début + majuscules(nom);
}

QList<int> TypesÀVendre() {
  QList<int> types;
  for (int i = 0; i <= 23; ++i) {
    const QByteArray &e = TypesPlacement()[i];
    if (e.size() > 1 && !Trim(Mid(e, 2, 30)).isEmpty()) types << NuméroType(e.at(0));
  }
  return types;
}

TranchesVente LireTranchesVente(const QByteArray &fiche) {
  TranchesVente t;
  t.tranches = LireTranches(fiche);
  for (const TrancheAchat &a : t.tranches) {
    t.prixMinimum = std::min(t.prixMinimum, a.prix);
    t.prixMaximum = std::max(t.prixMaximum, a.prix);
  }
  if (TypeFiche(fiche) == TypeMarchéMonétaire) t.prixMinimum = t.prixMaximum;
  return t;
}

bool ChoixTranchesDemandé(int type, const TranchesVente &t) {
  return (type == TypeActions || type == TypeFondsCommuns) && !t.prixÉgaux();
}

QByteArray DébutFicheVente(const QByteArray &listeComptes, const QByteArray &fiche, const QByteArray &date) {
  QByteArray f(LongueurFicheVente, ' ');
  // The stored spellings, whatever case the steps accepted: the revenue
  // lines of one investment must share one key.
  const int code = fiche.isEmpty() ? 0 : static_cast<unsigned char>(fiche.at(0));
  MidSet(f, ChampsRevenu::Compte.position, LSet(NomCompte(listeComptes, code), 30));
  MidSet(f, ChampsRevenu::Type.position, Mid(LSet(fiche, 2), 2, 1));
  MidSet(f, ChampsRevenu::Titre.position, LSet(Champ(fiche, Champs::Titre), 30));
  MidSet(f, ChampsRevenu::Date.position, LSet(date, ChampsRevenu::Date.largeur));
  return f;
}

RésultatVente VendreTitres(const QByteArray &fiche, const QByteArray &listeComptes, const TranchesVente &tv,
                           const SaisieVente &s) {
  RésultatVente r;
  FicheRevenu f(DébutFicheVente(listeComptes, fiche, s.date));
  const int type = TypeFiche(fiche);
  const bool monétaire = type == TypeMarchéMonétaire;
  const qint32 jourVente = jourDate8(Date8DeTirets(s.date));
  QList<TrancheAchat> tranches = tv.tranches;

  const double P = s.prix;
  f.poser(ChampsRevenu::PrixVente, nombre(P));
  const double Q = ChampNombre(fiche, Champs::Quantité);
  r.valeurTitre = u("Valeur du titre : ") + montant(Q * P);
  double C = ChampNombre(fiche, Champs::Coût);
  double R = ChampNombre(fiche, Champs::Réinvesti);
  if (monétaire) C -= R;
  double D = jourVente - ChampNombre(fiche, Champs::Règlement);

  double S = 0;
  switch (s.objet) {
    case ObjetVente::Tout: S = Q; break;
    case ObjetVente::Partie: S = s.quantité; break;
    case ObjetVente::Montant: S = P != 0 ? (s.montant + s.frais) / P : 0; break;
  }

  if (s.objet == ObjetVente::Tout) {
    for (TrancheAchat &t : tranches) {
      t.montant = 0;
      t.quantité = 0;
    }
  } else {
    double pondérés = 0;
    C = 0;
    R = 0;
    const auto jours = [&](const TrancheAchat &t) { return double(jourVente - jourDate8(t.date)); };
    const auto toutes = [](const TrancheAchat &) { return true; };
    if (monétaire) {
      double U = 0;
      for (const TrancheAchat &t : tranches)
        if (t.réinvesti == 1) U += t.quantité;
      const double Sb = Q != 0 ? ValeurSaisie(FormatNombre(S * (Q - U) / Q, 4)) : 0;
      const double Sr = S - Sb;
      prendre(
          tranches, Sb, false, [](const TrancheAchat &t) { return t.réinvesti != 1; },
          [&](const TrancheAchat &t, double m) {
            C += m;
            pondérés += m * jours(t);
          });
      prendre(
          tranches, Sr, false, [](const TrancheAchat &t) { return t.réinvesti == 1; },
          [&](const TrancheAchat &, double m) { R += m; });
    } else {
      const auto compter = [&](const TrancheAchat &t, double m) {
        C += m;
        pondérés += m * jours(t);
        if (t.réinvesti == 1) R += m;
      };
      if (tv.prixÉgaux()) {
        prendre(tranches, S, false, toutes, compter);
      } else {
        // The exchange sort of the unit prices, lowest first.
        const int n = static_cast<int>(tranches.size());
        if (n > 1)
          for (int i = 0; i < n - 1; ++i)
            for (int j = i + 1; j < n; ++j)
              if (tranches[i].prix > tranches[j].prix) std::swap(tranches[i], tranches[j]);
        switch (s.choix) {
          case ChoixTranches::PlusGrandGain:
            prendre(tranches, S, false, toutes, compter);
            break;
          case ChoixTranches::GainMoyen: {
            const double moitié = S / 2;
            prendre(tranches, moitié, false, toutes, compter);
            prendre(tranches, S - moitié, true, toutes, compter);
            break;
          }
          case ChoixTranches::PlusPetitGain:
            prendre(tranches, S, true, toutes, compter);
            break;
        }
      }
    }
    if (C > 0) D = pondérés / C;
    if (D < 32000) D = Arrondi(D);
  }

  f.poser(ChampsRevenu::Jours, nombre(D));
  f.poser(ChampsRevenu::Quantité, nombre(S));
  const bool actions = type == TypeActions;
  r.lignes[0] = (actions ? u("Actions") : u("Parts")) + u(" vendues : ") + quantité4(S);
  const double N = S * P - s.frais;
  f.poser(ChampsRevenu::Nature, nombre(N));
  r.lignes[1] = u("Montant net de la vente : ") + montant(N);
  f.poser(ChampsRevenu::Coût, nombre(C));
  r.lignes[2] = u("Coût d'achat : ") + montant(C);
  const double G = monétaire ? N - C - R : N - C;
  QString g = montant(G);
  if (g.isEmpty()) g = u("0");
  r.lignes[3] = u("Gain en capital : ") + g;
  double gain = G + R, coût = monétaire ? C : C - R, annuel = 0;
  QByteArray total, annuelTexte;
  CalculRendement(gain, coût, D, type, total, annuelTexte, annuel);
  r.lignes[4] = monétaire ? u("Intérêts : ") + montant(R) : u("Rendement simple : ") + versÉcran(total) + u(" %");
  r.lignes[5] = u("Rendement annuel : ") + versÉcran(annuelTexte) + u(" %");
  if (R > 0 && !monétaire) r.lignes[6] = u("Montant des dividendes reçus : ") + montant(R);
  f.poser(ChampsRevenu::Montant, nombre(R));

  r.fiche = f.texte();
  r.tranchesRestantes = tranches;
  r.quantité = S;
  r.produitNet = N;
  r.coût = C;
  r.réinvesti = R;
  r.jours = D;
  return r;
}

RésultatVente CalculVente(const QByteArray &fiche, const QByteArray &listeComptes, const TranchesVente &t,
                          const SaisieVente &s) {
  const int type = TypeFiche(fiche);
  if (titreBoursier(type)) return VendreTitres(fiche, listeComptes, t, s);
  RésultatVente r;
  r.fiche = DébutFicheVente(listeComptes, fiche, s.date);
  return r;
}

// ---------------------------------------------------------------------------
// Typing

char FiltrerCaractèreVente(int champ, char c, const QByteArray &texte, int curseur) {
  const bool chiffre = c >= '0' && c <= '9';
  if (champ == 0) return chiffre || c == '-' ? c : 0;
  if (chiffre || c == ' ') return c;
  if (c != ',' && c != '.') return 0;
  const auto séparateur = [](char x) { return x == ',' || x == '.'; };
  const int n = static_cast<int>(texte.size());
  if (curseur > 0 && curseur <= n && séparateur(texte[curseur - 1])) return 0;
  if (curseur >= 0 && curseur < n && séparateur(texte[curseur])) return 0;
  const Paramètres &p = paramètres();
  if (p.SéparateurMilliers == ' ') c = p.SéparateurDécimal;
  return c;
}

bool RedresserSéparateurs(QByteArray &texte) {
  const Paramètres &p = paramètres();
  const char d = p.SéparateurDécimal, m = p.SéparateurMilliers;
  const bool pointVirgule = (d == ',' && m == '.') || (d == '.' && m == ',');
  if (!pointVirgule) return false;
  const int dd = static_cast<int>(texte.lastIndexOf(d)), dm = static_cast<int>(texte.lastIndexOf(m));
  if (dd < 0 || dm < 0 || dd > dm) return false;
  texte[dd] = m;
  texte[dm] = d;
  return true;
}

// ---------------------------------------------------------------------------
// Field checks

namespace {

QByteArray dateTirets(double date8) { return DateAvecTirets(Trim(TexteNombre(date8))); }

// The maturity a sale date may not pass: 145 for protected funds, none for
// miscellaneous titles, 169 for the others (the index date of type 6).
bool échéanceVente(const QByteArray &fiche, int type, double &date8) {
  if (type == TypeDivers) return false;
  const ChampFiche c = type == TypeFondsProtégé ? Champs::ÉchéanceIndexée : Champs::Échéance;
  if (ChampVide(fiche, c)) return false;
  date8 = ChampNombre(fiche, c);
  return date8 > 0;
}

QByteArray zéroDeuxDécimales() { return QByteArray("0") + paramètres().SéparateurDécimal + "00"; }

IssueChampVente vérifierDate(const QByteArray &fiche, int type, const QByteArray &texte,
                             const TranchesVente &tranches) {
  IssueChampVente r;
  r.texte = texte;
  QByteArray normalisée;
  if (!VérifierDate(texte, normalisée)) {
    // The commit checks the date itself.
    r.bulle = 6;
    return r;
  }
  r.texte = normalisée;
  const double jour = Date8DeTirets(normalisée);
  if (titreBoursier(type)) {
    double dernier = 0;
    for (const TrancheAchat &t : tranches.tranches) dernier = std::max(dernier, t.date);
    if (dernier > 0 && jour < dernier) {
      r.échec = true;
      r.message = u("La date de la vente ne doit pas être antérieure à celle du dernier achat (") +
                  versÉcran(dateTirets(dernier)) + u(").");
      return r;
    }
  } else {
    if (!ChampVide(fiche, Champs::Règlement) && jour < ChampNombre(fiche, Champs::Règlement)) {
      r.échec = true;
      r.message = u("La date indiquée est antérieure à celle de l'achat.");
      return r;
    }
    double échéance = 0;
    if (échéanceVente(fiche, type, échéance) && jour > échéance) r.texte = dateTirets(échéance);
  }
  r.calculer = true;
  r.suite = SuiteVente::Prix;
  r.sélectionnerPrix = type <= TypeMarchéMonétaire || type >= TypeObligation;
  return r;
}

IssueChampVente vérifierPrix(const QByteArray &fiche, int type, const QByteArray &texte) {
  IssueChampVente r;
  r.texte = texte;
  const double v = ValeurSaisie(texte);
  if (type == TypeTauxFixe || type == TypeTauxVariable) {
    const double capital = ChampNombre(fiche, Champs::Coût);
    if (v == 0 || v > capital) {
      r.texte = FormatNombre(capital, 2);
      r.bulle = 7;
      return r;
    }
    r.texte = FormatNombre(texte, 2, false);
    r.calculer = true;
    r.suite = SuiteVente::Date;
    return r;
  }
  if (type == TypeBoursier) {
    r.calculer = true;
    r.suite = SuiteVente::Date;
    return r;
  }
  if (Trim(texte).isEmpty()) {
    // No price: nothing to sell at, the commit must stop here.
    r.échec = true;
    r.bulle = 7;
    return r;
  }
  const int décimales = type == TypeFondsProtégé || type == TypeDivers ? 2 : 4;
  if ((type == TypeCoupons || type == TypeBonsTrésor) && v > 100)
    r.texte = FormatNombre(100.0, décimales);
  else
    r.texte = FormatNombre(texte, décimales, false);
  if (r.texte.isEmpty()) r.texte = zéroDeuxDécimales();
  r.calculer = true;
  r.suite = SuiteVente::Frais;
  return r;
}

// After a quantity or an amount that is not 0.
void aprèsPartie(IssueChampVente &r, int type, const TranchesVente &tranches) {
  if (ChoixTranchesDemandé(type, tranches)) {
    r.suite = SuiteVente::Tranches;
    return;
  }
  r.calculer = true;
  r.suite = SuiteVente::Date;
}

}  // namespace

IssueChampVente VérifierChampVente(const QByteArray &fiche, int champ, const TextesVente &textes,
                                   const TranchesVente &tranches) {
  const int type = TypeFiche(fiche);
  const QByteArray &texte = textes[static_cast<std::size_t>(champ)];
  IssueChampVente r;
  r.texte = texte;
  switch (champ) {
    case 0:
      return vérifierDate(fiche, type, texte, tranches);
    case 1:
      return vérifierPrix(fiche, type, texte);
    case 2:
      r.texte = FormatNombre(texte, 2, false);
      if (r.texte.isEmpty()) r.texte = "0";
      r.calculer = true;
      r.suite = SuiteVente::Option;
      return r;
    case 3: {
      const double q = ValeurSaisie(texte);
      if (q == 0) {
        r.texte.clear();
        if (titreBoursier(type)) {
          r.suite = SuiteVente::OptionMontant;
        } else {
          r.calculer = true;
          r.suite = SuiteVente::Tout;
        }
        return r;
      }
      if (q > ChampNombre(fiche, Champs::Quantité)) {
        r.échec = true;
        QString unité;
        if (type == TypeActions)
          unité = u(" actions");
        else if (titreBoursier(type))
          unité = u(" parts");
        r.message = u("Ce titre ne contient pas ") + versÉcran(Trim(texte)) + unité + u(".");
        return r;
      }
      aprèsPartie(r, type, tranches);
      return r;
    }
    case 4: {
      const double m = ValeurSaisie(texte);
      if (m == 0) {
        r.texte.clear();
        r.calculer = true;
        r.suite = SuiteVente::Tout;
        return r;
      }
      const double frais = ValeurSaisie(textes[2]);
      const double W = titreBoursier(type) ? ChampNombre(fiche, Champs::Quantité) * ValeurSaisie(textes[1])
                                           : ChampNombre(fiche, Champs::Quantité);
      if (m + frais > W) {
        r.échec = true;
        r.bulle = 10;
        r.message = u("Le montant indiqué est trop grand.");
        return r;
      }
      if (m < frais) {
        r.échec = true;
        r.bulle = 10;
        r.message = u("Le montant indiqué est trop petit.");
        return r;
      }
      r.texte = FormatNombre(texte, 2, false);
      r.prixTranchesÀZéro = type == TypeMarchéMonétaire || type == TypeFondsProtégé || type == TypeDivers;
      aprèsPartie(r, type, tranches);
      return r;
    }
    default:
      return r;
  }
}
