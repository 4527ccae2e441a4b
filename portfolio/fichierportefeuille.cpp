#include "portfolio/fichierportefeuille.h"

#include "core/avertissements.h"
#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/entierlu.h"
#include "core/document.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/motspasse.h"
#include "core/nombrerapide.h"
#include "core/parametres.h"
#include "platform/chemins.h"
#include "platform/hasard.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/champsachat.h"
#include "portfolio/evaluation.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>

namespace {


double nombre(const QByteArray &fiche, int position, int largeur) {
  return LireNombreÀ(fiche, position, largeur);
}

// Decimal text of a number with its leading blank trimmed, on the stack.
struct TexteSansBlanc {
  char t[40];
  int n;
  explicit TexteSansBlanc(double v) : n(TexteNombreDans(v, t)) {}
  QByteArrayView vue() const {
    int début = 0, fin = n;
    while (début < fin && t[début] == ' ') ++début;
    while (fin > début && t[fin - 1] == ' ') --fin;
    return QByteArrayView(t + début, fin - début);
  }
};

// An integer's decimal text, on the stack.
struct TexteEntier {
  char t[16];
  int n;
  explicit TexteEntier(qint64 v) : n(static_cast<int>(std::to_chars(t, t + sizeof t, v).ptr - t)) {}
  QByteArrayView vue() const { return QByteArrayView(t, n); }
};

// MidSet(fiche, position, largeur, LSet(valeur, largeur)), without the copies.
void poser(QByteArray &fiche, int position, int largeur, QByteArrayView valeur) {
  if (position < 1 || position > fiche.size() || largeur <= 0) return;
  const qsizetype n = std::min<qsizetype>(largeur, fiche.size() - position + 1);
  char *d = fiche.data() + position - 1;
  const qsizetype copiés = std::min(n, valeur.size());
  std::memcpy(d, valeur.data(), static_cast<size_t>(copiés));
  std::memset(d + copiés, ' ', static_cast<size_t>(n - copiés));
}

// Mid(fiche, position, largeur) in place.
QByteArrayView vue(const QByteArray &fiche, int position, int largeur) {
  if (position < 1) position = 1;
  if (position > fiche.size()) return {};
  return QByteArrayView(fiche).sliced(position - 1, std::min<qsizetype>(largeur, fiche.size() - position + 1));
}

QByteArray deuxChiffres(int n) { return QByteArray::number(n).rightJustified(2, '0'); }

// "yyyy-mm-dd" written at the position: the year on four digits at least,
// month and day on two.
void poserDate(QByteArray &fiche, int position, int y, int m, int d) {
  if (y < 0 || y > 9999 || m < 0 || m > 99 || d < 0 || d > 99) {
    poser(fiche, position, 10,
          QByteArray::number(y).rightJustified(4, '0') + '-' + deuxChiffres(m) + '-' + deuxChiffres(d));
    return;
  }
  const char date[10] = {char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10), char('0' + y % 10),
                         '-', char('0' + m / 10), char('0' + m % 10), '-', char('0' + d / 10), char('0' + d % 10)};
  poser(fiche, position, 10, QByteArrayView(date, 10));
}

// The lines of a text, each without its CR LF; text behind the last line
// break is left out. The first line is the text cut short, in the text's own
// block when no one else holds it (a store read: its one year is not copied).
QList<QByteArray> lignesComplètes(QByteArray texte, int maximum) {
  QList<qsizetype> fins;
  for (qsizetype début = 0; fins.size() < maximum;) {
    const qsizetype fin = FinDeLigne(texte, début);
    if (fin < 0) break;
    fins.append(fin);
    début = fin + 2;
  }
  QList<QByteArray> lignes(fins.size());
  for (qsizetype i = fins.size() - 1; i > 0; --i) lignes[i] = texte.mid(fins[i - 1] + 2, fins[i] - fins[i - 1] - 2);
  if (!fins.isEmpty()) {
    texte.truncate(fins[0]);
    // A block held mostly for the other lines is not kept.
    if (texte.size() < texte.capacity() / 2) texte.squeeze();
    lignes[0] = std::move(texte);
  }
  return lignes;
}

void fixerPlacementCourant(int i) { portefeuille().PlacementCourant = i; }

// ---------------------------------------------------------------------------
// Booking of interest payments

struct DateCal {
  int a = 0, m = 0, j = 0;
};

// Wraps a month into 1..12 (moving the year) and caps the day at 28 in
// February and at 30 in the 30-day months.
DateCal dateAjustée(int a, int m, int j) {
  while (m < 1) {
    m += 12;
    --a;
  }
  while (m > 12) {
    m -= 12;
    ++a;
  }
  return {a, m, JourPlafonné(j, m)};
}

qint32 jourDe(const DateCal &d) { return NuméroJour(d.a, d.m, d.j); }

bool àOuAprès(const DateCal &d, const DateCal &échéance) {
  if (d.a != échéance.a) return d.a > échéance.a;
  if (d.m != échéance.m) return d.m > échéance.m;
  return d.j >= échéance.j;
}

// A date8 field that reads as a real date.
bool lireDate8(const QByteArray &fiche, int position, DateCal &d) {
  const std::optional<qint64> lu = EntierLu<qint64>(Arrondi(nombre(fiche, position, 8)));
  if (!lu) return false;
  const qint64 n = *lu;
  d = {static_cast<int>(n / 10000), static_cast<int>(n % 10000 / 100), static_cast<int>(n % 100)};
  return d.a > 0 && d.m >= 1 && d.m <= 12 && d.j >= 1 && d.j <= 31;
}

// The account name (30 bytes) of an account code, "" when no entry holds it.
// Codes are looked for only at the entries' first bytes: names may hold
// the same bytes.
std::optional<QByteArrayView> nomDuCompte(const QByteArray &liste, int code) {
  for (int p = 1; p <= liste.size(); p += LongueurCaseCompte)
    if (CodeÀ(liste, p) == code) return vue(liste, p + 1, 30);
  return std::nullopt;
}

bool fréquenceAdmise(int f) { return f == 1 || f == 2 || f == 3 || f == 4 || f == 6 || f == 12; }

// The interest modes most records hold, made once.
const QByteArray &Mode1() {
  static const QByteArray m("1");
  return m;
}
const QByteArray &ModeBlanc() {
  static const QByteArray m(" ");
  return m;
}

// One pass on a record: books its next payment into the revenue record
// `revenu` and moves its interest days on. Returns false when the record
// gives no further payment to look at.
enum class Passe { Terminé, Suivante, Inscrite };

Passe passe(QByteArray &R, const QByteArray &liste, qint32 borne, QByteArray &revenu) {
  // An interest day that does not read (1E+30) gives no payment.
  const std::optional<qint32> jourLu = EntierLu<qint32>(nombre(R, 294, 7));
  if (!jourLu) return Passe::Terminé;
  const qint32 P = *jourLu;
  if (P < 700002 || P > borne) return Passe::Terminé;
  int y = 0, m = 0, d = 0;
  JoursEnDate(P, y, m, d);
  if (m < 1 || d < 1) return Passe::Terminé;
  const std::optional<QByteArrayView> nom = nomDuCompte(liste, CodeÀ(R, 1));
  if (!nom) return Passe::Terminé;
  const int type = CodeÀ(R, 2) - 48;

  revenu.fill(' ', LongueurFicheRevenu);
  poser(revenu, 1, 30, *nom);
  poser(revenu, 31, 1, vue(R, 2, 1));
  poser(revenu, 32, 30, vue(R, 3, 30));
  poserDate(revenu, 140, y, m, d);
  poser(revenu, 78, 16, vue(R, 129, 16));
  const double taux = nombre(R, 186, 7);
  const double capital = nombre(R, 129, 16);
  qint32 L = EntierLu<qint32>(nombre(R, 287, 7)).value_or(0);

  if (!PorteIntérêts(type)) {
    poser(R, 287, 7, TexteEntier(P).vue());
    return Passe::Terminé;
  }
  poser(revenu, 62, 16, vue(R, 113, 16));

  // Dates and frequency come from the file: a record whose dates or
  // frequency do not read is left alone rather than looped on.
  DateCal échéance, règlement;
  if (!lireDate8(R, 169, échéance) || !lireDate8(R, 161, règlement)) return Passe::Terminé;
  const qint32 M = jourDe(dateAjustée(échéance.a, échéance.m, échéance.j));
  const qint32 S = jourDe(dateAjustée(règlement.a, règlement.m, règlement.j));
  int f = EntierLu<int>(nombre(R, 193, 2)).value_or(0);
  const char codeMode = R.size() >= 177 ? R.at(176) : '\0';
  const QByteArray &mode = codeMode == '1' ? Mode1() : codeMode == ' ' ? ModeBlanc() : Mid(R, 177, 1);
  const bool àÉchéance = EstCertificatÀTaux(type) && mode == "1";
  if (!àÉchéance && !fréquenceAdmise(f)) return Passe::Terminé;
  int n = f > 0 ? 12 / f : 0;
  poser(R, 287, 7, TexteEntier(P).vue());
  // Interest paid at maturity is booked once, for the whole term, on the
  // maturity: an interest day before it only moves on to it.
  if (àÉchéance && P < M) {
    poser(R, 294, 7, TexteEntier(M).vue());
    return Passe::Suivante;
  }

  bool partiel = false;
  DateCal suivante;
  if (EstCertificatÀTaux(type)) {
    if (àÉchéance) {
      n = 0;
      f = 13;
    }
    if (L < 700000 && f < 13) L = jourDe(dateAjustée(y, m - f, règlement.j));
    if (f > 12 || L < S) {
      L = S;
      partiel = true;
    }
    suivante = f < 13 ? dateAjustée(y, m + f, règlement.j) : échéance;
  } else if (type == TypeHypothécaire) {
    if (L < 700000 || L > P) L = jourDe(dateAjustée(y, m - f, 15));
    if (L < S) {
      L = S;
      partiel = true;
    }
    suivante = dateAjustée(y, m + f, 15);
  } else {  // negotiable bond: coupons on the maturity day
    if (L < 70000 || L > P) L = jourDe(dateAjustée(y, m - f, échéance.j));
    if (L < S) {
      L = S;
      partiel = true;
    }
    suivante = dateAjustée(y, m + f, échéance.j);
  }
  if (àOuAprès(suivante, échéance)) suivante = échéance;
  qint32 D = P - L;
  qint32 prochain;
  if (M <= P) {
    D = M - L;
    partiel = true;
    prochain = 700001;
  } else {
    prochain = jourDe(suivante);
    // Each pass must move the day on, else the record would loop.
    if (prochain <= P) return Passe::Terminé;
  }
  poser(R, 294, 7, TexteEntier(prochain).vue());

  double I = 0;
  double C = 0;
  if (EstObligationÀTaux(type)) {
    I = CalculIntérêts(365, nombre(R, 113, 16), taux);
    if (partiel) {
      I = I * D / 365;
      C = D;
    } else if (n > 0) {
      I = I / n;
      C = 365.0 / n;
    }
  } else if (type == TypeTauxFixe) {
    if (!partiel && n != 0) {
      I = CalculIntérêtsType(mode, capital, taux, 365) / n;
      C = 365.0 / n;
    } else {
      I = CalculIntérêtsType(mode, capital, taux, D);
      C = D;
    }
    if (D == 0 || I == 0) return Passe::Suivante;
    poser(revenu, 62, 16, vue(R, 129, 16));
    poser(revenu, 180, 1, mode);
  } else {  // variable rate: one rate per year of the certificate
    DateCal plafond{y, m, d};
    if (plafond.a > échéance.a) plafond.a = échéance.a;
    if (plafond.a == échéance.a && plafond.m > échéance.m) plafond.m = échéance.m;
    if (plafond.a == échéance.a && plafond.m == échéance.m && plafond.j > échéance.j) plafond.j = échéance.j;
    int aL = 0, mL = 0, jL = 0;
    JoursEnDate(L, aL, mL, jL);
    const int k0 = aL - règlement.a;
    int k = plafond.a - règlement.a;
    if (k > 0 && !(plafond.m > mL || (plafond.m == mL && plafond.j > jL))) --k;
    const auto tauxAnnée = [&](int j) { return TauxAnnée(R, std::clamp(j, 0, NbCasesTaux - 1)); };
    if (!partiel && mode != "1" && n != 0) {
      I = CalculIntérêtsType(mode, capital, tauxAnnée(k), 365) / n;
      C = 365.0 / n;
    } else {
      double K = capital;
      I = 0;
      for (int j = k0; j <= k; ++j) {
        const double jours = j == k ? (mode == "1" ? D - 365.0 * j : D) : 365.0;
        const double i = CalculIntérêtsType(" ", K, tauxAnnée(j), jours);
        K += i;
        I += i;
      }
      C = D;
    }
    if (D == 0 || I == 0) return Passe::Suivante;
    poser(revenu, 62, 16, vue(R, 129, 16));
    poser(revenu, 180, 1, mode);
  }

  poser(revenu, 119, 5, TexteSansBlanc(D).vue());
  poser(revenu, 124, 16, TexteSansBlanc(I).vue());
  const TexteSansBlanc c(C);
  char nature[42] = {'i', ' '};
  const QByteArrayView cv = c.vue();
  std::memcpy(nature + 2, cv.data(), static_cast<size_t>(cv.size()));
  poser(revenu, 94, 16, QByteArrayView(nature, cv.size() + 2));
  poser(revenu, 166, 8, vue(R, 161, 8));
  return Passe::Inscrite;
}

}  // namespace

int InscrireIntérêts(Portefeuille &p, int nbTitres, std::span<QByteArray> lignes, int annéeCourante) {
  const qint32 borne = (annéeCourante + 4) * 365;
  // Interest records already in the lines: a payment found there was booked
  // by an earlier opening whose portfolio write did not reach the disk.
  // Built only once a payment falls due: most openings book nothing.
  std::optional<QSet<QByteArray>> déjàLus;
  const auto déjà = [&]() -> const QSet<QByteArray> & {
    if (!déjàLus) {
      déjàLus.emplace();
      for (const QByteArray &l : lignes)
        for (int q = 5; q + LongueurFicheRevenu - 1 <= l.size(); q += LongueurFicheRevenu)
          if (l.at(q + 92) == 'i') déjàLus->insert(Mid(l, q, LongueurFicheRevenu));
    }
    return *déjàLus;
  };

  int rencontrés = 0;
  const int fin = std::min(nbTitres, NbFiches);
  for (int i = 0; i < fin; ++i) {
    QByteArray &R = p.Placements[i];
    if (R.size() < LongueurFiche) continue;
    // A pass changes the record's head only: the head before the pass is
    // kept on the stack, to stop when a pass changed nothing and to put it
    // back when the payment finds no line.
    std::array<char, LongueurFiche> avant;
    bool premier = true;
    QByteArray revenu;
    for (;;) {
      if (!premier && std::memcmp(avant.data(), R.constData(), LongueurFiche) == 0) break;
      premier = false;
      std::memcpy(avant.data(), R.constData(), LongueurFiche);
      const Passe résultat = passe(R, p.ListeComptes, borne, revenu);
      if (résultat == Passe::Terminé) break;
      if (résultat == Passe::Suivante) continue;
      if (déjà().contains(revenu)) {
        ++rencontrés;
        continue;
      }
      if (!JoindreRevenu(lignes, revenu)) {
        // No line for its year: the payment stays due rather than lost.
        std::memcpy(R.data(), avant.data(), LongueurFiche);
        break;
      }
      ++rencontrés;
    }
  }
  return rencontrés;
}

// ---------------------------------------------------------------------------

QByteArray TexteFichierVentes() {
  LignesRevenus &lignes = BlocsRevenus();
  const int n = CompacterRevenus(lignes);
  qsizetype taille = 0;
  for (int i = 0; i < n; ++i) taille += lignes[i].size() + 2;
  QByteArray texte;
  texte.reserve(taille);
  for (int i = 0; i < n; ++i)
    if (!queDesBlancs(lignes[i])) texte.append(lignes[i]).append(CRLF);
  return texte;
}


bool EnregistrerVentes() {
  if (état().NomFichier.isEmpty()) return false;
  auto &m = magasinPortefeuille();
  // Kept for the next save until a write succeeds.
  m.VentesEnAttente = true;
  if (!écrireMagasin(TexteFichierVentes(), cheminFichierDonnées(QStringLiteral(".VEN")), dossierDonnées()))
    return false;
  m.VentesEnAttente = false;
  return true;
}

QByteArray TexteJournal() {
  BlocsAchatsTable &blocs = BlocsAchats();
  const int n = CompacterAchats(blocs, MaxLignesAchats);
  QByteArray texte;
  for (int i = 0; i < n; ++i)
    if (!Trim(blocs[i]).isEmpty()) texte += blocs[i] + CRLF;
  return texte;
}

namespace {

// The parts waiting for a write, with the portfolio file itself when avecFiches.
QList<TexteÀÉcrire> partiesÀÉcrire(bool avecFiches) {
  const auto &m = magasinPortefeuille();
  QList<TexteÀÉcrire> textes;
  if (avecFiches) textes.append({cheminFichierDonnées(QStringLiteral(".ACH")), TexteFichierPortefeuille()});
  if (m.JournalEnAttente) textes.append({cheminFichierDonnées(QStringLiteral(".HIS")), TexteJournal()});
  if (m.VentesEnAttente) textes.append({cheminFichierDonnées(QStringLiteral(".VEN")), TexteFichierVentes()});
  return textes;
}

}  // namespace

bool ÉcrirePartiesEnAttente() {
  auto &m = magasinPortefeuille();
  if (état().NomFichier.isEmpty()) return false;
  const QList<TexteÀÉcrire> textes = partiesÀÉcrire(false);
  if (textes.isEmpty()) return true;
  if (!écrireEnsembleMagasins(textes, dossierDonnées())) return false;
  m.JournalEnAttente = m.VentesEnAttente = false;
  return true;
}

void LireJournalAchats() {
  BlocsAchatsTable &blocs = BlocsAchats();
  for (QByteArray &b : blocs) b.clear();
  const QString chemin = cheminFichierDonnées(QStringLiteral(".HIS"));
  if (chemin.isEmpty()) return;
  const QList<QByteArray> lignes = lignesComplètes(lireMagasin(chemin), MaxLignesAchats);
  for (int i = 0; i < lignes.size(); ++i) blocs[i] = lignes[i];
}

void EnregistrerHistorique(qint16 &mode) {
  ÉtatProgramme &é = état();
  Portefeuille &p = portefeuille();
  BlocsAchatsTable &blocs = BlocsAchats();
  if (mode == 0) {
    const int courant = p.PlacementCourant;
    if (p.Saisie != SaisiePlacement::Achat || é.NomFichier.isEmpty() || courant < 0 || courant >= NbFiches) return;
    QByteArray &R = p.Placements[courant];
    const int type = TypeFiche(R);
    if (type < 0 || type >= TypeEncaisse) return;
    QList<FicheAchat> achats;
    if (EstTitreÀTranches(type)) {
      if (p.TranchesMarquées) {
        for (const QByteArray &t : p.TranchesÀJournaliser) achats.append(FicheAchatTranche(R, t));
        p.TranchesÀJournaliser.clear();
      } else {
        const std::span<const QByteArray> initiales(p.TranchesInitiales.data() + 1,
                                                    p.TranchesInitiales.size() - 1);
        for (const QByteArray &t : TranchesNouvelles(R, initiales)) achats.append(FicheAchatTranche(R, t));
      }
    } else {
      if (!Trim(p.TranchesInitiales[0]).isEmpty()) return;
      FicheAchat a;
      if (FicheAchatPlacement(R, a))
        achats.append(a);
      else
        R.clear();  // a new investment without its required values is not kept
    }
    if (achats.isEmpty()) return;
    for (const FicheAchat &a : achats) JoindreAchat(blocs, a.texte());
  }
  auto &m = magasinPortefeuille();
  m.JournalEnAttente = true;
  // The portfolio's save writes the new purchases with the portfolio file.
  if (mode == 0) return;
  if (écrireMagasin(TexteJournal(), cheminFichierDonnées(QStringLiteral(".HIS")), dossierDonnées()))
    m.JournalEnAttente = false;
}

// ---------------------------------------------------------------------------
// Opening

void OuvrirPortefeuille(Lecture quoi) {
  // The slideshow's random order draws from the generator seeded here.
  Randomize();
  ÉtatProgramme &é = état();
  ÉtatMagasins &mg = magasins();
  Portefeuille &p = portefeuille();
  DonnéesFichier &d = donnéesFichier();
  mg.ÉchecOuverture = false;
  é.MotPasseEnAttente = false;
  EffaceTables();
  for (QByteArray &l : BlocsRevenus()) l.clear();
  for (QByteArray &b : BlocsAchats()) b.clear();
  d.BlocMotPasse.clear();
  d.BlocSansMotPasse.clear();
  d.LigneMarché.clear();
  é.SectionChargée = 0;
  const bool entête = quoi == Lecture::Entête;

  const QString chemin = cheminFichierDonnées(QStringLiteral(".ACH"));
  QByteArray texte;
  ÉtatLecture lecture = ÉtatLecture::Absent;
  if (!chemin.isEmpty()) lecture = LireFichierCompressé(texte, chemin, entête ? LimiteEntête : 0);
  if (!chemin.isEmpty() && lecture != ÉtatLecture::Illisible) magasinLisible(chemin);
  if (texte.isEmpty()) {
    é.NbTitres = 0;
    if (lecture == ÉtatLecture::Absent) {
      mg.ÉchecOuverture = true;
      return;
    }
    // A portfolio file that is there but does not read is kept aside and the
    // data file closed: nothing may offer to create a new one over it.
    if (lecture == ÉtatLecture::Illisible)
      signalerMagasinIllisible(chemin, ErreurLecture());
    else
      signalerMagasinAbîmé(chemin);
    é.NomFichier.clear();
    return;
  }

  const QList<QByteArray> têtes = lignesComplètes(texte, 3);
  d.BlocMotPasse = têtes.value(0);
  d.LigneMarché = têtes.value(1);
  p.ListeComptes = têtes.value(2);
  d.BlocSansMotPasse = AvecChampsCohérence(ModèleBloc(), p.ListeComptes);
  if (têtes.size() == 3) {
    if (!BlocCohérent(d.BlocMotPasse, p.ListeComptes)) {
      p.ListeComptes.clear();
      const QString nom = versÉcran(é.NomFichier);
      avertir({QStringLiteral("Le fichier «") + nom + QStringLiteral("» est abîmé.\r\nRecopier dans le dossier «") +
                   dossierDonnées() + QStringLiteral("»\r\nle fichier\r\n« ") + nom + QStringLiteral(".ACH »."),
               vbExclamation, QStringLiteral("Message")});
      é.NomFichier.clear();
      é.NbTitres = 0;
      return;
    }
    if (entête) return;

    if (const auto &f = magasin(NomMagasin::Inventaire).vider) f();
    if (const auto &f = magasin(NomMagasin::Emprunts).vider) f();
    int n = 0;
    qsizetype pos = 0;
    for (int k = 0; k < 3; ++k) pos = FinDeLigne(texte, pos) + 2;
    while (n < NbFiches) {
      const qsizetype fin = FinDeLigne(texte, pos);
      if (fin < 0) break;
      const QByteArray ligne = texte.mid(pos, fin - pos);
      pos = fin + 2;
      const int code = CodeÀ(ligne, 1);
      if (code < PremierCodeCompte || code > 191) continue;  // not an investment
      p.Placements[n] = ligne;
      const qsizetype finCours = FinDeLigne(texte, pos);
      if (finCours < 0) {
        ++n;
        break;
      }
      p.HistoriqueCours[n] = texte.mid(pos, finCours - pos);
      pos = finCours + 2;
      ++n;
    }
    é.NbTitres = n;
  } else if (entête) {
    return;
  }
  é.SectionChargée = 1;

  // Every year line the file holds is read: none is dropped by a long history.
  const quint32 refusées = lecturesRefusées();
  const QList<QByteArray> lignes =
      lignesComplètes(lireMagasin(cheminFichierDonnées(QStringLiteral(".VEN"))), NbLignesRevenus);
  if (lecturesRefusées() != refusées) {
    // A revenue file that cannot be read: the data file is not opened.
    EffaceTables();
    é.SectionChargée = 0;
    é.NomFichier.clear();
    é.NbTitres = 0;
    return;
  }
  for (int i = 0; i < lignes.size(); ++i) BlocsRevenus()[i] = lignes[i];

  // The password is asked before the booking may write anything.
  if (const auto &contrôle = contrôleMotPasseFichier()) {
    contrôle();
    if (é.NomFichier.isEmpty()) return;
  }
  if (!é.DateConfirmée) return;
  // The records and lines as read: when the revenue file cannot take the
  // payments, their interest days are not moved on either, and the next
  // opening books them again.
  const auto placementsLus = p.Placements;
  const LignesRevenus lignesLues = BlocsRevenus();
  if (InscrireIntérêts(p, é.NbTitres, BlocsRevenus(), aujourdhui().year()) > 0) {
    // The payments and the interest days moved on: one commit, so that no
    // stop between the two files books them twice.
    const QList<TexteÀÉcrire> textes{{cheminFichierDonnées(QStringLiteral(".VEN")), TexteFichierVentes()},
                                     {cheminFichierDonnées(QStringLiteral(".ACH")), TexteFichierPortefeuille()}};
    if (const int échec = écrireEnsembleSansAvis(textes, dossierDonnées()); échec >= 0) {
      p.Placements = placementsLus;
      BlocsRevenus() = lignesLues;
      const QString extension = échec == 0 ? QStringLiteral(".VEN") : QStringLiteral(".ACH");
      const QString nom = textes[échec].chemin.isEmpty() ? dossierDonnées() + versÉcran(é.NomFichier) + extension
                                                           : textes[échec].chemin;
      avertir({QStringLiteral("Le fichier « ") + QDir::toNativeSeparators(nom) +
               QStringLiteral(" » n'a pas pu être enregistré.\r\nLes intérêts échus n'ont pas été inscrits : "
                              "ils le seront à la prochaine ouverture de ce fichier."),
               vbExclamation, QStringLiteral("Message")});
      return;
    }
    EnregistrerTout();
    fixerPlacementCourant(-1);
  }
}

// ---------------------------------------------------------------------------
// The portfolio save

void EnregistrerPortefeuille() {
  Portefeuille &p = portefeuille();
  const int courant = p.PlacementCourant;
  const bool ouvert = p.Saisie == SaisiePlacement::Achat && courant >= 0 && courant < NbFiches;
  const int type = ouvert ? TypeFiche(p.Placements[courant]) : -1;
  const bool certificat = PorteIntérêts(type);
  if (ouvert && certificat && ChampVide(p.Placements[courant], Champs::ProchainIntérêt)) ÉvaluerPlacement();
  magasinPortefeuille().PortefeuilleModifié = false;

  const QByteArray clé = ouvert ? CléFiche(p.Placements[courant]) : QByteArray();
  if (!p.SuppressionEnCours) {
    // An investment the save would remove for a missing value (for shares
    // and funds, no complete purchase left in the grid) may be kept: then
    // the record stays as it was stored.
    const int typeOuvert = ouvert ? TypeFiche(p.Placements[courant]) : -1;
    const bool tranches = EstTitreÀTranches(typeOuvert);
    const bool garder =
        ouvert && p.RetraitPermis && ChampManquantDuPlacementOuvert(p, typeOuvert) >= 0 && !p.RetraitPermis();
    if (!(garder && tranches)) CopierGrille();
    if (!garder) ValiderPlacement();
  }
  // The journal takes the purchases of the investment that was open, not of
  // the record that moved into its slot after a removal.
  if (ouvert && !p.SuppressionEnCours && !p.Placements[courant].isEmpty() &&
      mêmeClé(CléFiche(p.Placements[courant]), clé)) {
    qint16 mode = 0;
    EnregistrerHistorique(mode);
  }

  // The portfolio file, its new purchases in the journal and revenue lines
  // waiting for a write: one commit.
  auto &m = magasinPortefeuille();
  const bool écrit = écrireEnsembleMagasins(partiesÀÉcrire(true), dossierDonnées());
  if (écrit) m.JournalEnAttente = m.VentesEnAttente = false;
  else m.PortefeuilleModifié = true;  // kept in memory for the next save

  // A certificate or bond saved on the purchase screen gets its interest
  // booked at once; not after a failed write, which would reload the old file.
  if (ouvert && certificat && écrit) {
    fixerPlacementCourant(-1);
    OuvrirPortefeuille();
    LireJournalAchats();
  }
  fixerPlacementCourant(-1);
}

QByteArray TexteFichierPortefeuille() {
  ÉtatProgramme &é = état();
  Portefeuille &p = portefeuille();
  DonnéesFichier &d = donnéesFichier();
  // A block of another length that carries a password keeps it, made 528
  // long; only a block without one starts again from the template.
  if (d.BlocMotPasse.size() != LongueurBlocMotPasse)
    d.BlocMotPasse = !d.BlocMotPasse.isEmpty() && LireBlocMotPasse(d.BlocMotPasse, d.BlocSansMotPasse).défini()
                         ? LSet(d.BlocMotPasse, LongueurBlocMotPasse)
                         : ModèleBloc();
  d.BlocMotPasse = AvecChampsCohérence(d.BlocMotPasse, p.ListeComptes);
  // Follows the accounts line, so that a block without password still equals it.
  d.BlocSansMotPasse = AvecChampsCohérence(ModèleBloc(), p.ListeComptes);
  if (d.LigneMarché.size() != LongueurLigneMarché) d.LigneMarché = QByteArray(LongueurLigneMarché, '0');

  QByteArray texte = d.BlocMotPasse + CRLF + d.LigneMarché + CRLF + p.ListeComptes + CRLF;
  qsizetype taille = texte.size();
  for (int i = 0; i < NbFiches; ++i) taille += p.Placements[i].size() + p.HistoriqueCours[i].size() + 4;
  texte.reserve(taille);
  int n = 0;
  for (int i = 0; i < NbFiches; ++i) {
    if (queDesBlancs(p.Placements[i])) continue;
    texte.append(p.Placements[i]).append(CRLF).append(p.HistoriqueCours[i]).append(CRLF);
    ++n;
  }
  é.NbTitres = n;
  return texte;
}

// ---------------------------------------------------------------------------

ÉtatMagasinPortefeuille &magasinPortefeuille() {
  static ÉtatMagasinPortefeuille m;
  return m;
}

void brancherPortefeuille() {
  ServicesFichierDonnées &s = servicesFichierDonnées();
  s.OuvrirFichier = [](Lecture lecture) { OuvrirPortefeuille(lecture); };
  s.LireHistorique = [] { LireJournalAchats(); };
  EntréeMagasin &m = magasin(NomMagasin::Portefeuille);
  m = {};
  m.modifié = [] {
    const auto &e = magasinPortefeuille();
    return e.PortefeuilleModifié || e.VentesEnAttente || e.JournalEnAttente;
  };
  m.marquer = [](bool oui) {
    auto &e = magasinPortefeuille();
    e.PortefeuilleModifié = oui;
    if (!oui) e.VentesEnAttente = e.JournalEnAttente = false;
  };
  m.fichier = [] { return cheminFichierDonnées(QStringLiteral(".ACH")); };
  m.écrans = {QStringLiteral("Feuille1"), QStringLiteral("ventes")};
  m.surÉcran = [](const QString &écran) {
    portefeuille().Saisie = écran == QLatin1String("Feuille1") ? SaisiePlacement::Achat
                            : écran == QLatin1String("ventes") ? SaisiePlacement::Vente
                                                               : SaisiePlacement::Aucune;
  };
  m.enregistrer = [] {
    if (magasinPortefeuille().PortefeuilleModifié) {
      EnregistrerPortefeuille();
      OublierPlacement();
    } else {
      ÉcrirePartiesEnAttente();
    }
    return true;
  };
  m.écrireAvantDeLaisser = [] {
    const auto &e = magasinPortefeuille();
    if (e.PortefeuilleModifié) {
      EnregistrerPortefeuille();
      OublierPlacement();
      return true;
    }
    if (!e.VentesEnAttente && !e.JournalEnAttente) return false;
    ÉcrirePartiesEnAttente();
    return true;
  };
  // The portfolio file when its records changed, and the journal and
  // revenue lines waiting for a write.
  m.textes = [] {
    if (état().NomFichier.isEmpty() || état().SectionChargée != 1) return QList<TexteÀÉcrire>();
    return partiesÀÉcrire(magasinPortefeuille().PortefeuilleModifié);
  };
  s.EffacerPortefeuille = [] {
    // The lines and blocks go: nothing of them waits for a write any more.
    magasinPortefeuille().VentesEnAttente = magasinPortefeuille().JournalEnAttente = false;
    for (QByteArray &b : BlocsAchats()) b.clear();
    Portefeuille &p = portefeuille();
    for (QByteArray &f : p.Placements) f.clear();
    for (QByteArray &h : p.HistoriqueCours) h.clear();
    p.ListeComptes.clear();
  };
  s.OublierPlacement = [] { portefeuille().PlacementCourant = -1; };
  s.TypePlacement = [] { return portefeuille().TypePlacement; };
  QList<QByteArray> &types = TypesDocumentés();
  types.clear();
  for (const QByteArray &t : TypesPlacement()) types.append(t);
}
