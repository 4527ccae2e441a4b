/*
 * Reads and writes the portfolio's fixed-width records: a blank-padded fixed part, followed for
 * some types by 45-byte tranches or by yearly rate boxes. Field helpers work on 1-based positions,
 * and the account, tranche, rate and weekly quote codecs build on the same layouts. On saving,
 * ValiderPlacement fills in or rejects the current record and CopierGrille turns the work table
 * into the record's tail. Both act on the slot PlacementCourant, which becomes -1 once that record
 * is dropped. A record and its quote line share one index, so whatever moves or clears one must do
 * the same to the other.
 */
#include "portfolio/placement.h"

#include "core/calcul.h"
#include "core/entierlu.h"
#include "core/etat.h"
#include "core/nombrerapide.h"
#include "core/parametres.h"
#include "platform/texte.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// The two number forms of the records, from the core's helpers.
QByteArray nombre(double v) { return TexteNombre(v); }
double lire(const QByteArray &t) { return LireNombre(t); }

QByteArray cp1252(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

double arrondi(double v) { return Arrondi(v); }

}  // namespace

// ---------------------------------------------------------------------------
// Investment types

const std::array<QByteArray, NombreTypesPlacement> &TypesPlacement() {
  // Built on the first call and then shared. Each entry is the one-character type code followed
  // directly by the name.
  static const std::array<QByteArray, NombreTypesPlacement> table = [] {
    std::array<QByteArray, NombreTypesPlacement> t;
    // Slots without a type keep this filler, so that each entry still has a first character for
    // CodesTypes.
    for (auto &e : t) e = "Z";
    const char *noms[13][2] = {
        {"0", "Actions"},
        {"1", "Fonds communs (FCP)"},
        {"2", "Fonds du marché monétaire"},
        {"4", "Certificats à taux fixe"},
        {"5", "Certificats à taux variable"},
        {"6", "Certificats boursiers"},
        {":", "Obligations négociables"},
        {";", "Obligations à coupons"},
        {">", "Titres hypothécaires"},
        {"A", "Bons du Trésor"},
        {"E", "Fonds protégés"},
        {"G", "Titres divers"},
        {"H", "Encaisse"},
    };
    for (int i = 0; i < 12; ++i) t[i] = QByteArray(noms[i][0]) + cp1252(noms[i][1]);
    // The thirteenth type sits apart at index 24; indexes 12 to 23 remain fillers.
    t[24] = QByteArray(noms[12][0]) + cp1252(noms[12][1]);
    return t;
  }();
  return table;
}

// One character per table slot, fillers included, so a position in this string is also an index in
// the table.
QByteArray CodesTypes() {
  QByteArray codes;
  for (const auto &e : TypesPlacement()) codes += e.left(1);
  return codes;
}

int NuméroType(const QByteArray &code) { return code.isEmpty() ? -1 : NuméroType(code.at(0)); }

// The type code is the second byte of the key, after the account code, hence the minimum of 2
// bytes.
int TypeFiche(const QByteArray &fiche) { return fiche.size() < 2 ? -1 : NuméroType(fiche.at(1)); }

bool TypeConnu(int numéro) {
  switch (numéro) {
    case TypeActions: case TypeFondsCommuns: case TypeMarchéMonétaire:
    case TypeTauxFixe: case TypeTauxVariable: case TypeBoursier:
    case TypeObligation: case TypeCoupons: case TypeHypothécaire: case TypeBonsTrésor:
    case TypeFondsProtégé: case TypeDivers: case TypeEncaisse:
      return true;
    default:
      return false;
  }
}

QByteArray NomType(int numéro) {
  if (!TypeConnu(numéro)) return {};
  for (const auto &e : TypesPlacement())
    if (!e.isEmpty() && NuméroType(e.at(0)) == numéro) return e.mid(1);
  return {};
}

// ---------------------------------------------------------------------------
// Fields

QByteArray Champ(const QByteArray &fiche, ChampFiche c) { return Mid(fiche, c.position, c.largeur); }

// Looks at the bytes in place instead of copying the field. A field that starts beyond the
// record's end counts as blank, and one cut off by that end is judged on the part that exists.
bool ChampVide(const QByteArray &fiche, ChampFiche c) {
  if (c.position < 1 || c.largeur <= 0) return Trim(Champ(fiche, c)).isEmpty();
  if (c.position > fiche.size()) return true;
  const char *d = fiche.constData() + c.position - 1;
  const qsizetype n = std::min<qsizetype>(c.largeur, fiche.size() - c.position + 1);
  for (qsizetype i = 0; i < n; ++i)
    if (d[i] != ' ') return false;
  return true;
}

double ChampNombre(const QByteArray &fiche, ChampFiche c) { return LireNombreÀ(fiche, c.position, c.largeur); }

// Padding to the full width wipes what a longer earlier text would leave behind.
void ÉcrireChamp(QByteArray &fiche, ChampFiche c, const QByteArray &texte) {
  MidSet(fiche, c.position, c.largeur, LSet(texte, c.largeur));
}

// Writes in place and does not lengthen the record: text too long for the field or the record is
// cut, and a shorter one is completed with blanks.
void ÉcrireOctetsChamp(QByteArray &fiche, ChampFiche c, const char *texte, int longueur) {
  if (c.position < 1 || c.position > fiche.size() || c.largeur <= 0) return;
  const qsizetype n = std::min<qsizetype>(c.largeur, fiche.size() - c.position + 1);
  char *d = fiche.data() + c.position - 1;
  for (qsizetype i = 0; i < n; ++i) d[i] = i < longueur ? texte[i] : ' ';
}

// The null pointer is not read, since a length of 0 makes each byte take the blank branch.
void ViderChamp(QByteArray &fiche, ChampFiche c) { ÉcrireOctetsChamp(fiche, c, nullptr, 0); }

void ÉcrireNombre(QByteArray &fiche, ChampFiche c, double valeur) {
  char t[40];
  ÉcrireOctetsChamp(fiche, c, t, TexteNombreDans(valeur, t));
}

void ÉcrireNombreSansBlanc(QByteArray &fiche, ChampFiche c, double valeur) {
  // The number text has a blank in front of a value >= 0 and none behind.
  char t[40];
  const int n = TexteNombreDans(valeur, t);
  const int blanc = t[0] == ' ' ? 1 : 0;
  ÉcrireOctetsChamp(fiche, c, t + blanc, n - blanc);
}

ChampFiche ChampÉchéance(int type) {
  return AÉchéanceIndexée(type) ? Champs::ÉchéanceIndexée : Champs::Échéance;
}

// The result has exactly the fixed length, so LireTranches finds no tranche in it.
QByteArray NouvelleFiche(const QByteArray &clé) {
  QByteArray f = Space(LongueurFiche);
  MidSet(f, 1, 32, LSet(clé, 32));
  return f;
}

QByteArray CléFiche(const QByteArray &fiche) { return Left(fiche, 32); }

// Account byte, type byte and 30 title bytes give the 32 bytes that CléFiche takes from a record.
QByteArray FaireClé(char compte, char type, const QByteArray &titre) {
  return QByteArray(1, compte) + QByteArray(1, type) + LSet(titre, 30);
}

// ---------------------------------------------------------------------------
// Number and date forms

QByteArray NormaliserNombre(const QByteArray &texte, char séparateurDécimal, char séparateurMilliers) {
  // One pass decides each character once, so a decimal point just written is not taken for a
  // thousands separator. With ',' and '.' as separators, "1.234,50" becomes "1 234.50".
  QByteArray r = texte;
  for (char &c : r) {
    if (c == séparateurDécimal) c = '.';
    else if (c == séparateurMilliers) c = ' ';
  }
  return r;
}

QByteArray NombreStocké(const QByteArray &saisie, int décimales) {
  const Paramètres &p = paramètres();
  // The stored text must not depend on the current settings, so their separators are turned into a
  // point and blanks.
  return NormaliserNombre(FormatNombre(saisie, décimales, false), p.SéparateurDécimal, p.SéparateurMilliers);
}

// The trim removes the blank that a number text has in front of a value >= 0.
QByteArray TexteDate8(const QByteArray &date) { return Trim(nombre(Date8DeTirets(date))); }

double Date8DeTirets(const QByteArray &date) {
  // The separators are blanked by position, whatever character they are: "2024-03-15" reaches the
  // number reader as "2024 03 15".
  QByteArray d = date;
  if (d.size() >= 5) d[4] = ' ';
  if (d.size() >= 8) d[7] = ' ';
  return lire(d);
}

int JourDuChamp(const QByteArray &fiche, ChampFiche c) {
  // This 0 is what the caller gets when the field starts beyond the end of the record.
  qint32 jour = 0;
  if (c.position < 1 || c.largeur < 0) DateEnJours(Champ(fiche, c), jour);
  else if (c.position <= fiche.size())
    DateEnJours(QByteArrayView(fiche.constData() + c.position - 1,
                               std::min<qsizetype>(c.largeur, fiche.size() - c.position + 1)),
                jour);
  return jour;
}

// February is capped at 28 in leap years too, as no year is passed. Day 31 in April gives 30; a
// day within the month comes back unchanged.
int JourPlafonné(int jour, int mois) {
  if (mois == 2 && jour > 28) return 28;
  if ((mois == 4 || mois == 6 || mois == 9 || mois == 11) && jour > 30) return 30;
  return jour;
}

// ---------------------------------------------------------------------------
// Accounts

namespace {
// The integer division leaves a cut-off entry at the end of the list out of all the loops below.
int nbCasesCompte(const QByteArray &liste) { return liste.size() / LongueurCaseCompte; }
}  // namespace

int CodeCompte(const QByteArray &liste, const QByteArray &nom) {
  // Matched entry by entry, so that a name can never match across two entries.
  const QByteArray cherché = majuscules(LSet(nom, 30));
  for (int e = 0; e < nbCasesCompte(liste); ++e) {
    const int début = e * LongueurCaseCompte + 1;
    if (majuscules(Mid(liste, début + 1, 30)) == cherché) return CodeÀ(liste, début);
  }
  // 0 stands for no such account, which lets callers use the result as a condition.
  return 0;
}

QByteArray NomCompte(const QByteArray &liste, int code) {
  for (int e = 0; e < nbCasesCompte(liste); ++e) {
    const int début = e * LongueurCaseCompte + 1;
    // The first entry with the code decides. The name loses its padding here, so it must be padded
    // again before it is compared with a stored field.
    if (CodeÀ(liste, début) == code) return Trim(Mid(liste, début + 1, 30));
  }
  return {};
}

QList<QByteArray> NomsComptes(const QByteArray &liste) {
  QList<QByteArray> noms;
  // Position + 1 of an entry is its code byte, so the name starts at + 2.
  for (int e = 0; e < nbCasesCompte(liste); ++e) noms << Trim(Mid(liste, e * LongueurCaseCompte + 2, 30));
  return noms;
}

// A new account is accepted while the list is shorter than 751 bytes.
bool ListeComptesPleine(const QByteArray &liste) { return liste.size() >= 751; }

int CréerCompte(QByteArray &liste, const QByteArray &nom) {
  // Creating a name that exists, in whatever case, returns its code and leaves the list unchanged.
  if (const int existant = CodeCompte(liste, nom)) return existant;
  if (ListeComptesPleine(liste)) return 0;
  // Takes the lowest code not in use, so the code of a deleted account is given out again. The
  // entry goes to the end, and the list need not be in code order.
  for (int code = PremierCodeCompte; code < PremierCodeCompte + MaxComptes; ++code) {
    bool pris = false;
    for (int e = 0; e < nbCasesCompte(liste) && !pris; ++e) pris = CodeÀ(liste, e * LongueurCaseCompte + 1) == code;
    if (!pris) {
      liste += Chr(code) + LSet(nom, 30);
      return code;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Tranches

QByteArray CoderTranche(const TrancheAchat &t, const std::array<int, 5> &longueurs) {
  const double valeurs[5] = {t.date, t.montant, t.quantité, t.prix, static_cast<double>(t.réinvesti)};
  QByteArray r;
  // The trim drops the leading blank of the number text; each value then fills its column, and
  // digits beyond the width are cut.
  for (int c = 0; c < 5; ++c) r += LSet(Trim(nombre(valeurs[c])), longueurs[c]);
  return r;
}

namespace {
// The tranche whose 45 bytes start at `début`, its fields read in place.
TrancheAchat trancheÀ(const QByteArray &s, int début) {
  TrancheAchat t;
  // The widths 10, 12, 12, 8 and 3 add up to the 45 bytes of a tranche; each offset is the sum of
  // the widths before it.
  t.date = LireNombreÀ(s, début, 10);
  t.montant = LireNombreÀ(s, début + 10, 12);
  t.quantité = LireNombreÀ(s, début + 22, 12);
  t.prix = LireNombreÀ(s, début + 34, 8);
  // Rounded before the conversion; a value that does not convert to an int counts as 0.
  t.réinvesti = EntierLu<int>(arrondi(LireNombreÀ(s, début + 42, 3))).value_or(0);
  return t;
}
}  // namespace

TrancheAchat LireTranche(const QByteArray &texte45) { return trancheÀ(texte45, 1); }

QList<TrancheAchat> LireTranches(const QByteArray &fiche) {
  // Room for every tranche the record's length holds, given back at the end.
  const qsizetype place = std::clamp<qsizetype>((fiche.size() - LongueurFiche) / LongueurTranche, 0, MaxTranches);
  QList<TrancheAchat> tranches(place);
  TrancheAchat *lues = tranches.data();
  qsizetype n = 0;
  for (int i = 0; i < place; ++i) {
    const int début = LongueurFiche + 1 + i * LongueurTranche;
    if (fiche.size() < début + LongueurTranche - 1) break;
    const TrancheAchat t = trancheÀ(fiche, début);
    // A zero date ends the list, so tranches stored after such a gap are not returned.
    if (t.date == 0) break;
    lues[n++] = t;
  }
  tranches.resize(n);
  return tranches;
}

// ---------------------------------------------------------------------------
// Yearly rates

namespace {
// Boxes count from 1 and start right after the fixed part, where the other types keep their
// tranches.
ChampFiche caseTaux(int k) { return {LongueurFiche + 1 + LongueurCaseTaux * (k - 1), LongueurCaseTaux}; }
}  // namespace

double TauxCase(const QByteArray &fiche, int k) {
  if (k < 1 || k > NbCasesTaux) return 0;
  return ChampNombre(fiche, caseTaux(k));
}

bool CaseTauxVide(const QByteArray &fiche, int k) {
  if (k < 1 || k > NbCasesTaux) return true;
  return ChampVide(fiche, caseTaux(k));
}

void ÉcrireCaseTaux(QByteArray &fiche, int k, double taux) {
  if (k < 1 || k > NbCasesTaux) return;
  // A rate of 0 or less is stored as blanks, which is what CaseTauxVide looks for.
  ÉcrireChamp(fiche, caseTaux(k), taux > 0 ? Trim(nombre(taux)) : QByteArray());
}

double TauxAnnée(const QByteArray &fiche, int année) {
  // Year 0 reads box 1. A box without a rate falls back on the nearest earlier one: with 5 in box
  // 1 and nothing in boxes 2 and 3, year 2 gives 5. Years beyond the last box start from that box.
  for (int k = std::clamp(année + 1, 1, NbCasesTaux); k >= 1; --k) {
    const double t = TauxCase(fiche, k);
    if (t != 0 || k == 1) return t;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Weekly quotes

int SemaineDe(int mois, int jour) {
  // 29 February shares the place of the 28th, so the weeks fall on the same dates in all years.
  if (mois == 2 && jour == 29) jour = 28;
  // Adding 6 rounds up to a started week: day 7 of the year gives 13 / 7 = 1, day 8 gives 14 / 7 =
  // 2. Day 365 would give 53, hence the cap at 52.
  const int semaine = (JoursCumulés[std::clamp(mois, 1, 12)] + jour + 6) / 7;
  return std::clamp(semaine, 1, 52);
}

QByteArray CoderPointCours(int année, int semaine, int entiers, int décimales) {
  // Price parts are split in base 200 and shifted by 33, which keeps them above the blank and
  // within a byte (at most 199 + 33 = 232). For 1234.5678, 1234 gives 6 and 34, stored as 39 and
  // 67; 5678 gives 28 and 78, stored as 61 and 111. The caller must have checked the ranges.
  QByteArray p(LongueurPointCours, ' ');
  p[0] = static_cast<char>(année - 1995 + 33);
  p[1] = static_cast<char>(semaine + 33);
  p[2] = static_cast<char>(entiers / 200 + 33);
  p[3] = static_cast<char>(entiers % 200 + 33);
  p[4] = static_cast<char>(décimales / 200 + 33);
  p[5] = static_cast<char>(décimales % 200 + 33);
  return p;
}

PointCours LirePointCours(const QByteArray &point) {
  PointCours p;
  // Takes off the shift of 33 that CoderPointCours added, with n counted from 1. The codes 39, 67,
  // 61 and 111 give 6 * 200 + 34 + 5678 / 10000 = 1234.5678.
  auto c = [&](int n) { return CodeÀ(point, n) - 33; };
  p.année = c(1) + 1995;
  p.semaine = c(2);
  p.prix = c(3) * 200 + c(4) + (c(5) * 200 + c(6)) / 10000.0;
  return p;
}

QList<PointCours> LireLigneCours(const QByteArray &ligne) {
  QList<PointCours> points;
  for (int i = 0; i + LongueurPointCours <= ligne.size(); i += LongueurPointCours)
    points << LirePointCours(ligne.mid(i, LongueurPointCours));
  return points;
}

bool AjouterCours(QByteArray &ligne, const QByteArray &date, QByteArray &prix, char séparateurDécimal) {
  // The caller's price text is normalised before the first refusal, so it comes back changed even
  // when the result is false.
  if (const int p = prix.indexOf(séparateurDécimal); p >= 0) prix[p] = '.';
  prix = LTrim(prix);
  if (date.isEmpty()) return false;

  const int année = EntierLu<int>(arrondi(lire(Mid(date, 1, 4)))).value_or(0);
  const int y = année - 1995;
  // Accepts the years 1996 to 2216; the last one gives 221 + 33 = 254, which still fits in the
  // year byte.
  if (y < 1 || y > 221) return false;
  const QByteArray texteMois = Trim(Mid(date, 6, 2)), texteJour = Trim(Mid(date, 9, 2));
  if (texteMois.isEmpty() || texteJour.isEmpty()) return false;
  const int mois = EntierLu<int>(arrondi(lire(texteMois))).value_or(0);
  const int jour = EntierLu<int>(arrondi(lire(texteJour))).value_or(0);
  if (mois < 1 || mois > 12 || jour < 1 || jour > 31) return false;
  const int semaine = SemaineDe(mois, jour);

  // Counted from 1, with 0 for no point. A point at 6 or later means at least five characters
  // before it.
  const int point = InStr(prix, ".");
  if (point >= 6) return false;
  int décimales = 0;
  QByteArray texteEntiers = prix;
  if (point > 0) {
    // The decimals become ten-thousandths by padding on the right: "5" gives 5000 and "25" gives
    // 2500. Further digits are cut, not rounded.
    QByteArray d = Trim(Mid(prix, point + 1, 4));
    while (d.size() < 4) d += '0';
    // Decimals that do not convert give -1, which the range test below refuses.
    décimales = EntierLu<int>(lire(d)).value_or(-1);
    texteEntiers = Left(prix, point - 1);
  }
  const double entiers = arrondi(lire(texteEntiers));
  // A negative price cannot be encoded in a point.
  if (entiers > 32767 || entiers < 0 || décimales < 0 || décimales > 9999) return false;

  const QByteArray nouveau = CoderPointCours(année, semaine, static_cast<int>(entiers), décimales);
  // A partial point at the end of a damaged line would shift every point after it.
  ligne.truncate(ligne.size() - ligne.size() % LongueurPointCours);
  bool placé = false;
  for (int i = 0; i + LongueurPointCours <= ligne.size(); i += LongueurPointCours) {
    const QByteArray clé = ligne.mid(i, 2);
    // The first two bytes are year and week, so a second price in the same week replaces the
    // first. Otherwise the point goes before the first later one, which keeps the line in date
    // order.
    if (clé == nouveau.left(2)) {
      ligne.replace(i, LongueurPointCours, nouveau);
      placé = true;
      break;
    }
    // Byte values compare unsigned: the keys are codes 34 and up.
    if (static_cast<unsigned char>(clé[0]) > static_cast<unsigned char>(nouveau[0]) ||
        (clé[0] == nouveau[0] && static_cast<unsigned char>(clé[1]) > static_cast<unsigned char>(nouveau[1]))) {
      ligne.insert(i, nouveau);
      placé = true;
      break;
    }
  }
  if (!placé) ligne += nouveau;
  // With the points in date order, keeping the right end drops the oldest ones.
  if (ligne.size() > MaxLigneCours) ligne = ligne.right(MaxLigneCours);
  return true;
}

// ---------------------------------------------------------------------------
// The portfolio in memory

Portefeuille &portefeuille() {
  // The single portfolio that the functions without a portfolio argument work on.
  static Portefeuille p;
  return p;
}

void ViderPortefeuille(Portefeuille &p) {
  for (auto &f : p.Placements) f.clear();
  for (auto &l : p.HistoriqueCours) l.clear();
  p.ListeComptes.clear();
  // -1 means that no investment is current; ficheOuverte and TasserTaux test for it.
  p.PlacementCourant = -1;
  for (auto &t : p.TranchesInitiales) t.clear();
  p.TranchesMarquées = false;
  p.TranchesÀJournaliser.clear();
}

void ViderTableValeurs(Portefeuille &p) {
  for (auto &rangée : p.TableValeurs) {
    for (int c = 0; c < 5; ++c) rangée[c] = 0;
    // Value 5 is empty at -1 because 0 is a real entry there; TranchesGardées relies on the
    // difference.
    rangée[5] = -1;
  }
}

// Ignores case and pads a short key to 32, so a key with its title trimmed still matches.
int TrouverPlacement(const Portefeuille &p, const QByteArray &clé) {
  const QByteArray cherchée = majuscules(LSet(clé, 32));
  for (int i = 0; i < NbFiches; ++i)
    if (!p.Placements[i].isEmpty() && majuscules(Left(p.Placements[i], 32)) == cherchée) return i;
  return -1;
}

int CaseLibre(const Portefeuille &p) {
  for (int i = 0; i < NbFiches; ++i)
    if (p.Placements[i].isEmpty()) return i;
  return -1;
}

void RetirerPlacement(Portefeuille &p, int index) {
  if (index < 0 || index >= NbFiches) return;
  // Records and quote lines move down together to keep their shared index. The arrays have one
  // extra slot, NbFiches, which the last step copies and which is cleared afterwards. Indexes
  // above the removed one are out of date after this call.
  for (int i = index; i < NbFiches; ++i) {
    p.Placements[i] = p.Placements[i + 1];
    p.HistoriqueCours[i] = p.HistoriqueCours[i + 1];
  }
  p.Placements[NbFiches].clear();
  p.HistoriqueCours[NbFiches].clear();
}

namespace {

// The minimum length guarantees that the fields of the fixed part exist before they are written in
// place.
bool ficheOuverte(const Portefeuille &p, SaisiePlacement saisie) {
  return saisie != SaisiePlacement::Aucune && p.PlacementCourant >= 0 && p.PlacementCourant < NbFiches &&
         p.Placements[p.PlacementCourant].size() >= LongueurFiche;
}

// The record lacks a required value: its slot becomes free, its quote line
// goes with it (a later record in that slot must not inherit it), and the
// screen's current investment is forgotten.
void libérer(Portefeuille &p) {
  p.Placements[p.PlacementCourant].clear();
  p.HistoriqueCours[p.PlacementCourant].clear();
  p.PlacementCourant = -1;
}

// Unlike libérer, this closes the gap, so the later investments each move down one index.
void retirer(Portefeuille &p) {
  RetirerPlacement(p, p.PlacementCourant);
  p.PlacementCourant = -1;
}

}  // namespace

void ValiderPlacement(Portefeuille &p, SaisiePlacement saisie, int type, char séparateurDécimal,
                      char séparateurMilliers, const ZonesAchat *zones) {
  if (!ficheOuverte(p, saisie)) return;
  // Once libérer or retirer has run, this reference no longer stands for the investment, so each
  // such call must end the function.
  QByteArray &f = p.Placements[p.PlacementCourant];
  // Dates compare as yyyymmdd numbers, so a date before 1 January 1900 counts as missing.
  auto dateValide = [&](ChampFiche c) { return ChampNombre(f, c) >= 19000101; };

  switch (type) {
    case TypeActions:
    case TypeFondsCommuns:
    case TypeMarchéMonétaire:
      // These types take the contents of the purchase boxes, so there is nothing to do for other
      // entries or without a screen.
      if (saisie != SaisiePlacement::Achat || !zones) return;
      // An empty symbol box leaves the stored symbol as it is.
      if (zones->longueurSymbole > 0)
        MidSet(f, Champs::Symbole.position, zones->longueurSymbole, LSet(zones->symbole, zones->longueurSymbole));
      ÉcrireChamp(f, Champs::Informations, zones->informations);
      ÉcrireChamp(f, Champs::Cours, NormaliserNombre(zones->cours, séparateurDécimal, séparateurMilliers));
      return;
    case TypeFondsProtégé:
    case TypeDivers:
      // The cost is tested first because it is also the default for a blank quantity; likewise the
      // settlement date is checked before it serves as maturity.
      if (ChampVide(f, Champs::Coût)) return libérer(p);
      if (ChampVide(f, Champs::Quantité)) ÉcrireChamp(f, Champs::Quantité, Champ(f, Champs::Coût));
      if (!dateValide(Champs::Règlement)) return libérer(p);
      if (ChampVide(f, Champs::Échéance)) ÉcrireChamp(f, Champs::Échéance, Champ(f, Champs::Règlement));
      return;
    case TypeTauxFixe:
    case TypeTauxVariable:
    case TypeBoursier:
    case TypeObligation:
    case TypeCoupons:
    case TypeHypothécaire:
    case TypeBonsTrésor:
      if (type == TypeBoursier) {
        // For this type a missing maturity takes the settlement date and a missing quote the
        // purchase price, before the cost decides whether the record stays.
        if (ChampVide(f, Champs::Échéance)) ÉcrireChamp(f, Champs::Échéance, Champ(f, Champs::Règlement));
        if (ChampVide(f, Champs::Cours)) ÉcrireChamp(f, Champs::Cours, Champ(f, Champs::PrixAchat));
      }
      if (ChampVide(f, Champs::Coût)) retirer(p);
      return;
    case TypeEncaisse:
      // A missing cost just empties the slot, while a missing date also moves the later records
      // down.
      if (ChampVide(f, Champs::Coût)) return libérer(p);
      if (!dateValide(Champs::Échéance)) retirer(p);
      return;
    default:
      return;
  }
}

void CopierGrille(Portefeuille &p, SaisiePlacement saisie, int type) {
  // A width of 0 for column 1 would encode the rows without their dates, so nothing is copied
  // then.
  if (!ficheOuverte(p, saisie) || p.LongueursSaisie[1] == 0) return;
  QByteArray &f = p.Placements[p.PlacementCourant];
  auto &t = p.TableValeurs;

  if (type == TypeTauxVariable) {
    if (saisie != SaisiePlacement::Achat) return;
    // The rate boxes are written in place, so a record that is too short is first extended with
    // blanks.
    if (f.size() < LongueurFiche + NbCasesTaux * LongueurCaseTaux)
      f += Space(LongueurFicheTaux - f.size());
    for (int k = 1; k <= NbCasesTaux; ++k) ÉcrireCaseTaux(f, k, t[k][1]);
    // The rate field of the fixed part repeats box 1, whichever form CaseTaux gave it.
    ÉcrireChamp(f, Champs::Taux, Champ(f, caseTaux(1)));
    return;
  }
  if (!EstTitreÀTranches(type)) return;

  const int n = TranchesGardées(p);
  // Without one complete row there is no purchase to keep, so the slot is freed.
  if (n == 0) return libérer(p);

  // The rows typed since the opening are known by their blank initial
  // entry, which follows its row through the sort.
  const bool marquer = saisie == SaisiePlacement::Achat;
  std::array<bool, 152> nouvelle{};
  for (int r = 1; r <= n; ++r) nouvelle[r] = p.TranchesInitiales[std::min(r, MaxTranches)].isEmpty();
  // Sorts by date, moving whole rows, so that row 1 is the earliest purchase. The new-row marks
  // are swapped along with the rows, or the wrong tranches would be journaled.
  for (int i = 1; i < n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (t[i][1] > t[j][1]) {
        for (int c = 1; c <= 5; ++c) std::swap(t[i][c], t[j][c]);
        std::swap(nouvelle[i], nouvelle[j]);
      }

  QByteArray queue;
  queue.reserve(n * LongueurTranche);
  if (marquer) p.TranchesÀJournaliser.clear();
  for (int r = 1; r <= n; ++r) {
    QByteArray tranche;
    // Uses the same column form as CoderTranche, but with the widths set for the grid.
    for (int c = 1; c <= 5; ++c) tranche += LSet(Trim(nombre(t[r][c])), p.LongueursSaisie[c]);
    queue += tranche;
    if (!marquer) continue;
    if (nouvelle[r]) p.TranchesÀJournaliser.append(tranche);
    // Journaled once: a later save of the same opening finds it known.
    p.TranchesInitiales[r] = tranche;
  }
  if (marquer) {
    // Entries past the last kept row are cleared, so that a row typed there later counts as new.
    for (int r = n + 1; r <= MaxTranches; ++r) p.TranchesInitiales[r].clear();
    p.TranchesMarquées = true;
  }
  // The whole tail is replaced, so tranches deleted from the grid disappear from the record as
  // well.
  f = f.left(LongueurFiche) + queue;

  // Read after the sort, so this is the rounded price of the earliest tranche.
  if (type != TypeMarchéMonétaire) ÉcrireChamp(f, Champs::PrixPremièreTranche, Trim(nombre(arrondi(t[1][4]))));
}

int TranchesGardées(const Portefeuille &p) {
  const auto &t = p.TableValeurs;
  // Counts the dated rows from the top, then drops incomplete ones from the end. With three dated
  // rows of which the third has no price, 2 are kept. An incomplete row above a complete one
  // stays.
  int n = 0;
  while (n < MaxTranches && t[n + 1][1] != 0) ++n;
  auto incomplète = [&](int r) { return t[r][2] == 0 || t[r][3] == 0 || t[r][4] == 0 || t[r][5] == -1; };
  while (n > 0 && incomplète(n)) --n;
  return n;
}

void TasserTaux(Portefeuille &p) {
  if (p.PlacementCourant < 0 || p.PlacementCourant >= NbFiches) return;
  QByteArray &f = p.Placements[p.PlacementCourant];
  if (f.size() < LongueurFiche + NbCasesTaux * LongueurCaseTaux) return;
  // Stops two boxes before the end, since a gap needs a filled box after it.
  for (int k = 1; k <= NbCasesTaux - 2; ++k) {
    if (CaseTauxVide(f, k) || !CaseTauxVide(f, k + 1)) continue;
    bool suite = false;
    for (int s = k + 2; s <= NbCasesTaux && !suite; ++s) suite = !CaseTauxVide(f, s);
    // Fills a gap with the rate before it, and the box just filled serves the next step: 5, blank,
    // blank, 6 becomes 5, 5, 5, 6. Blanks after the last rate stay blank.
    if (suite) ÉcrireChamp(f, caseTaux(k + 1), Champ(f, caseTaux(k)));
  }
}

// ---------------------------------------------------------------------------
// On the program's portfolio

void ValiderPlacement() {
  Portefeuille &p = portefeuille();
  ZonesAchat zones;
  // Without a registered screen function a null pointer is passed on, and the types that need the
  // boxes leave their record untouched.
  if (p.ZonesÉcranAchat) zones = p.ZonesÉcranAchat();
  ValiderPlacement(p, p.Saisie, p.TypePlacement, paramètres().SéparateurDécimal,
                   paramètres().SéparateurMilliers, p.ZonesÉcranAchat ? &zones : nullptr);
}

void CopierGrille() { CopierGrille(portefeuille(), portefeuille().Saisie, portefeuille().TypePlacement); }

void TasserTaux() { TasserTaux(portefeuille()); }

void AjouterCours(const QByteArray &date, QByteArray &prix, int index) {
  // Stands in for a quote line when the index is out of range; the empty date ends the call before
  // anything is added to it.
  QByteArray ligne;
  if (index >= 0 && index < NbFiches) {
    AjouterCours(portefeuille().HistoriqueCours[index], date, prix, paramètres().SéparateurDécimal);
  } else {
    // Only the price text is normalised, as for a valid index.
    AjouterCours(ligne, QByteArray(), prix, paramètres().SéparateurDécimal);
  }
}
