/*
 * Turns typed or listed names into accounts and holdings, and prepares the chosen record for
 * entry. A holding is a fixed-width record whose first 32 characters are its key: account, type
 * and a 30-character title. ChercherPlacement finds that record or a free slot, and
 * PréparerNouveauPlacement writes the key into it. RetenirPlacementInitial clears the kept copies
 * that ChargerTranches then fills, so it has to run first. The list functions share one
 * accent-blind sort key, on which the search by halves depends.
 */
#include "portfolio/selectionachat.h"

#include <algorithm>

#include "core/calcul.h"
#include "core/entierlu.h"
#include "core/gfichier.h"
#include "platform/texte.h"

// Besides control characters, codes 160 to 199 are refused in every box: É (201) can pass, À (192)
// cannot.
bool CaractèreSélectionPermis(int boîte, int code) {
  if (code < 32 || code == 127) return false;
  if (code >= 160 && code <= 199) return false;
  if (boîte == BoîteFichier) return CaractèreNomPermis(code);
  return true;
}

QList<QByteArray> NomsFichiersAchats(const QStringList &fichiers) {
  QList<QByteArray> noms;
  for (const QString &f : fichiers) {
    if (!représentable(f)) continue;
    const QByteArray nom = depuisÉcran(f);
    if (!majuscules(nom).endsWith(".ACH")) continue;
    // "Epargne.ach" gives "Epargne"; a file named just ".ACH" leaves nothing and is dropped.
    const QByteArray base = Trim(nom.left(nom.indexOf('.')));
    if (!base.isEmpty()) noms << base;
  }
  return noms;
}

CompteTransmis CompteDuCode(const QByteArray &listeComptes, const QByteArray &code) {
  if (code.isEmpty()) return {};
  const QByteArray nom = NomCompte(listeComptes, CodeÀ(code, 1));
  if (nom.isEmpty()) return {};
  return {code[0], nom};
}

// Titles come in slot order, not sorted.
QList<QByteArray> TitresDuCompte(const Portefeuille &p, char compte, char type) {
  QList<QByteArray> titres;
  for (int i = 0; i < NbFiches; ++i) {
    const QByteArray &f = p.Placements[i];
    if (f.size() >= 2 && f[0] == compte && f[1] == type) titres << Trim(Mid(f, 3, 30));
  }
  return titres;
}

PlacementTrouvé ChercherPlacement(const Portefeuille &p, char compte, char type, const QByteArray &titre) {
  const int i = TrouverPlacement(p, FaireClé(compte, type, titre));
  if (i >= 0) return {i, false};
  return {CaseLibre(p), true};
}

void PréparerNouveauPlacement(Portefeuille &p, int index, char compte, char type, const QByteArray &titre) {
  if (index < 0 || index >= NbFiches) return;
  QByteArray &f = p.Placements[index];
  // A record that is too short is replaced by blanks; a long enough one keeps everything after its
  // key.
  if (f.size() < LongueurFiche) f = Space(LongueurFiche);
  MidSet(f, 1, 32, FaireClé(compte, type, titre));
}

int CompteExistant(const Portefeuille &p, const QByteArray &nom) { return CodeCompte(p.ListeComptes, nom); }

RésultatCompte OuvrirCompte(Portefeuille &p, const QByteArray &nom) {
  // Looked up before the limit is tested, so an existing account still opens when the list is
  // full.
  if (const int code = CompteExistant(p, nom)) return {RésultatCompte::Trouvé, code};
  if (p.ListeComptes.size() / LongueurCaseCompte >= MaxComptes) return {RésultatCompte::Plein, 0};
  const int code = CréerCompte(p.ListeComptes, nom);
  if (!code) return {RésultatCompte::Plein, 0};
  return {RésultatCompte::Créé, code};
}

QList<RangéeTranche> ChargerTranches(Portefeuille &p, int index) {
  QList<RangéeTranche> rangées;
  if (index < 0 || index >= NbFiches) return rangées;
  const QByteArray &f = p.Placements[index];
  for (int r = 1; r <= MaxTranches; ++r) {
    // Tranches follow the fixed part of the record, and positions count from 1: tranche 1 starts
    // at LongueurFiche + 1. The first start past the end stops the loop.
    const int début = LongueurFiche + 1 + (r - 1) * LongueurTranche;
    if (début > f.size()) break;
    const QByteArray t = Mid(f, début, LongueurTranche);
    p.TranchesInitiales[r] = t;
    auto &v = p.TableValeurs[r];
    // A hand-edited date or flag that fits no integer (1E+30) reads as 0.
    const qint64 d = EntierLu<qint64>(LireNombre(Mid(t, 1, 10))).value_or(0);
    v[1] = static_cast<double>(d);
    v[2] = LireNombre(Mid(t, 11, 12));
    v[3] = LireNombre(Mid(t, 23, 12));
    v[4] = LireNombre(Mid(t, 35, 8));
    v[5] = static_cast<double>(EntierLu<qint64>(LireNombre(Mid(t, 43, 3))).value_or(0));
    RangéeTranche rangée;
    // 20240315 gives 2024, 3 and 15, shown as 2024-03-15; the padding keeps the zero of 03.
    rangée.date = QByteArray::number(d / 10000) + '-' + QByteArray::number(d / 100 % 100).rightJustified(2, '0') + '-' +
                  QByteArray::number(d % 100).rightJustified(2, '0');
    rangée.montant = FormatNombre(v[2], 2);
    rangée.quantité = FormatNombre(v[3], 4);
    rangée.prix = FormatNombre(v[4], 4);
    rangée.réinvesti = v[5] > 0 ? "Oui" : "Non";
    rangées << rangée;
  }
  return rangées;
}

void RetenirPlacementInitial(Portefeuille &p, int index, bool nouveau) {
  for (QByteArray &t : p.TranchesInitiales) t.clear();
  p.TranchesMarquées = false;
  p.TranchesÀJournaliser.clear();
  // Slot 0 keeps the start of the record, slots from 1 the tranches; for a new holding slot 0
  // stays empty.
  if (!nouveau && index >= 0 && index < NbFiches) p.TranchesInitiales[0] = Left(p.Placements[index], 192);
}

// ---------------------------------------------------------------------------
// Sorted lists

namespace {

// Capital letters of cp1252 with their accent dropped; ligatures spelled out.
QByteArray lettreSansAccent(unsigned char c) {
  switch (c) {
    case 0xC0:
    case 0xC1:
    case 0xC2:
    case 0xC3:
    case 0xC4:
    case 0xC5:
      return "A";
    case 0xC6:
      return "AE";
    case 0xC7:
      return "C";
    case 0xC8:
    case 0xC9:
    case 0xCA:
    case 0xCB:
      return "E";
    case 0xCC:
    case 0xCD:
    case 0xCE:
    case 0xCF:
      return "I";
    case 0xD0:
      return "D";
    case 0xD1:
      return "N";
    case 0xD2:
    case 0xD3:
    case 0xD4:
    case 0xD5:
    case 0xD6:
    case 0xD8:
      return "O";
    case 0xD9:
    case 0xDA:
    case 0xDB:
    case 0xDC:
      return "U";
    case 0xDD:
    case 0x9F:
      return "Y";
    case 0x8A:
      return "S";
    case 0x8E:
      return "Z";
    case 0x8C:
      return "OE";
    case 0xDF:
      return "SS";
    default:
      return QByteArray(1, static_cast<char>(c));
  }
}

}  // namespace

// Capitals come first because the accent table knows only them. The key can be longer than the
// text, as Œ becomes OE.
QByteArray CléTriListe(const QByteArray &texte) {
  QByteArray r;
  r.reserve(texte.size());
  for (const char c : majuscules(texte)) r += lettreSansAccent(static_cast<unsigned char>(c));
  return r;
}

// Accents, then case, only break ties: "epargne" and "Épargne" share the key EPARGNE, and the
// unaccented one comes first.
bool AvantDansListe(const QByteArray &a, const QByteArray &b) {
  const QByteArray ka = CléTriListe(a), kb = CléTriListe(b);
  if (ka != kb) return ka < kb;
  const QByteArray ma = majuscules(a), mb = majuscules(b);
  if (ma != mb) return ma < mb;
  return a < b;
}

void TrierListe(QList<QByteArray> &noms) { std::stable_sort(noms.begin(), noms.end(), AvantDansListe); }

// Finds the first title starting with the typed text; the list must be in TrierListe order. Among
// ALPHA, BETA, GAMMA, "be" gives 1. Without a match the next title in order is returned, so "c"
// gives 2, and "z" is held to the last, also 2. An empty list gives -1.
int ChercherParMoitié(const QList<QByteArray> &titres, const QByteArray &tapé) {
  const int n = static_cast<int>(titres.size());
  if (n == 0) return -1;
  const QByteArray cherché = CléTriListe(Trim(tapé));
  const auto début = [&](int i) { return CléTriListe(titres[i]).left(cherché.size()); };
  int bas = 0, haut = n;
  while (bas < haut) {
    const int milieu = (bas + haut) / 2;
    const QByteArray d = début(milieu);
    if (d == cherché) {
      int i = milieu;
      while (i > 0 && début(i - 1) == cherché) --i;
      return i;
    }
    if (d < cherché)
      bas = milieu + 1;
    else
      haut = milieu;
  }
  return std::min(bas, n - 1);
}
