#include "core/calcul.h"
#include "core/nombrerapide.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <QVarLengthArray>

#include "core/entierlu.h"
#include "core/occupation.h"
#include "core/parametres.h"
#include "platform/texte.h"

namespace {

struct DatesDuJour {
  bool calculées = false;
  qint32 jour = 0;
  QByteArray date;
  QByteArray limite;
};

DatesDuJour &valeursDuJour() {
  static DatesDuJour d;
  return d;
}

std::optional<QDate> &dateImposée() {
  static std::optional<QDate> d;
  return d;
}

const DatesDuJour &datesDuJour() {
  if (!valeursDuJour().calculées) calculerDatesDuJour();
  return valeursDuJour();
}

QByteArray deuxChiffres(qint64 n) { return QByteArray::number(n).rightJustified(2, '0'); }

QByteArray dateTirets(qint64 année, qint64 mois, qint64 jour) {
  return QByteArray::number(année) + '-' + deuxChiffres(mois) + '-' + deuxChiffres(jour);
}

// Moved away from zero by e (zero stays).
double écarter(double x, double e) { return x > 0 ? x + e : (x < 0 ? x - e : x); }

bool blanc(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// 10^0 to 10^15, exact as doubles.
constexpr double PuissancesDix[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// 10^0 to 10^19.
constexpr quint64 PuissancesDixEntières[] = {1ull,
                                             10ull,
                                             100ull,
                                             1000ull,
                                             10000ull,
                                             100000ull,
                                             1000000ull,
                                             10000000ull,
                                             100000000ull,
                                             1000000000ull,
                                             10000000000ull,
                                             100000000000ull,
                                             1000000000000ull,
                                             10000000000000ull,
                                             100000000000000ull,
                                             1000000000000000ull,
                                             10000000000000000ull,
                                             100000000000000000ull,
                                             1000000000000000000ull,
                                             10000000000000000000ull};

__extension__ typedef unsigned __int128 Entier128;
static_assert(std::endian::native == std::endian::little, "the digits are laid out in little-endian words");

// Division by 10^j (1 <= j <= 19) of a number below 2^53, as a multiplication:
// m = floor(2^(64+s) / 10^j) + 1 with 2^s <= 10^j < 2^(s+1) errs by less than
// 2^53 / 2^(64+s), below 1 / 10^j, so the quotient is exact.
struct Inverse {
  quint64 m;
  int décalage;
};
constexpr std::array<Inverse, 20> InversesDix = [] {
  std::array<Inverse, 20> t{};
  for (int j = 1; j < 20; ++j) {
    const Entier128 d = PuissancesDixEntières[j];
    int s = 0;
    while ((static_cast<Entier128>(1) << (s + 1)) <= d) ++s;
    t[j] = {static_cast<quint64>(((static_cast<Entier128>(1) << (64 + s)) / d) + 1), 64 + s};
  }
  return t;
}();
quint64 diviserParDix(quint64 x, int j) {
  if (j == 0) return x;
  return static_cast<quint64>((static_cast<Entier128>(x) * InversesDix[j].m) >> InversesDix[j].décalage);
}

// x < 10^8 as its eight digits (leading zeros), the first in the lowest
// byte: each step splits every lane in two by a multiplication, in parallel.
quint64 huitChiffres(quint32 x) {
  quint64 v = (x / 10000) | (static_cast<quint64>(x % 10000) << 32);
  quint64 h = ((v * 10486) >> 20) & 0x0000007F0000007Full;  // /100 in each 32-bit lane
  v = h | ((v - h * 100) << 16);
  h = ((v * 103) >> 10) & 0x000F000F000F000Full;  // /10 in each 16-bit lane
  v = h | ((v - h * 10) << 8);
  return v + 0x3030303030303030ull;
}

// x < 10^16 in decimal at t (16 bytes of room), without leading zeros
// ("0" for 0); its length.
int écrireEntier(quint64 x, char *t) {
  const int largeur = 64 - __builtin_clzll(x | 1), approché = (largeur * 1233) >> 12;
  const int n = std::max(1, approché + (x >= PuissancesDixEntières[approché] ? 1 : 0));
  if (x < 100000000) {
    const quint64 gardés = huitChiffres(static_cast<quint32>(x)) >> (8 * (8 - n));
    std::memcpy(t, &gardés, 8);
    return n;
  }
  const Entier128 chiffres =
      (static_cast<Entier128>(huitChiffres(static_cast<quint32>(x % 100000000))) << 64) |
      huitChiffres(static_cast<quint32>(x / 100000000));
  const Entier128 gardés = chiffres >> (8 * (16 - n));
  const quint64 début = static_cast<quint64>(gardés), fin = static_cast<quint64>(gardés >> 64);
  std::memcpy(t, &début, 8);
  std::memcpy(t + 8, &fin, 8);
  return n;
}

// The 15 significant digits of a > 0 that is not a whole number, as
// to_chars writes them (correctly rounded, ties to even): a is near
// M × 10^(exposant - 14) with 10^14 <= M < 10^15. a is m × 2^-d exactly, so
// m × 10^k is exact in 128 bits and its shift by d rounds without error.
// false outside 10^-5 <= a < 10^15 (the caller converts those itself).
bool quinzeChiffres(double a, quint64 &M, int &exposant) {
  quint64 bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int champ = static_cast<int>(bits >> 52) & 0x7FF;
  if (champ == 0 || champ == 0x7FF) return false;
  const int d = 1075 - champ;
  if (d <= 0 || d >= 120) return false;
  const quint64 m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
  // floor(log10(2) × binary exponent): the decimal exponent or one below it.
  int e = ((champ - 1023) * 1233) >> 12;
  Entier128 x = 0, entier = 0;
  for (int essais = 0;; ++essais) {
    const int k = 14 - e;
    if (k < 0 || k > 19 || essais == 3) return false;
    x = static_cast<Entier128>(m) * PuissancesDixEntières[k];
    entier = x >> d;
    if (entier >= PuissancesDixEntières[15]) ++e;
    else if (entier < PuissancesDixEntières[14]) --e;
    else break;
  }
  const Entier128 reste = x & ((static_cast<Entier128>(1) << d) - 1), moitié = static_cast<Entier128>(1) << (d - 1);
  quint64 r = static_cast<quint64>(entier);
  if (reste > moitié || (reste == moitié && (r & 1))) ++r;
  if (r == PuissancesDixEntières[15]) {
    r = PuissancesDixEntières[14];
    ++e;
  }
  M = r;
  exposant = e;
  return true;
}

}  // namespace

QByteArray NomMois(int mois) {
  // "\351" (octal): a hexadecimal escape would take the "c" behind it.
  static const char *const noms[12] = {"Janvier",
                                       "F\xe9vrier",
                                       "Mars",
                                       "Avril",
                                       "Mai",
                                       "Juin",
                                       "Juillet",
                                       "Ao\xfbt",
                                       "Septembre",
                                       "Octobre",
                                       "Novembre",
                                       "D\351cembre"};
  return mois >= 1 && mois <= 12 ? QByteArray(noms[mois - 1]) : QByteArray();
}

// --- Today ------------------------------------------------------------------

QDate aujourdhui() { return dateImposée() ? *dateImposée() : QDate::currentDate(); }

void fixerAujourdhui(const QDate &date) {
  if (date.isValid())
    dateImposée() = date;
  else
    dateImposée().reset();
  calculerDatesDuJour();
}

void calculerDatesDuJour() {
  DatesDuJour &d = valeursDuJour();
  const QDate j = aujourdhui();
  d.jour = NuméroJour(j.year(), j.month(), j.day());
  d.date = dateTirets(j.year(), j.month(), j.day());
  int a, m, jj;
  JoursEnDate(d.jour + 25, a, m, jj);
  d.limite = dateTirets(a, m, jj);
  d.calculées = true;
}

qint32 JourDuJour() { return datesDuJour().jour; }
QByteArray DateDuJour() { return datesDuJour().date; }
QByteArray DateLimite() { return datesDuJour().limite; }

// --- Numbers ----------------------------------------------------------------

double LireNombreGénéral(QByteArrayView texte) {
  const qsizetype fin = texte.size();
  const char *octets = texte.data();
  // Up to 15 digits with or without a point, blanks among them: their whole
  // number and a power of ten are exact, so one division rounds as the
  // conversion below does.
  {
    qint64 v = 0;
    int chiffres = 0, décimales = 0;
    bool signe = false, négatif = false, point = false;
    qsizetype k = 0;
    for (; k < fin; ++k) {
      const char o = octets[k];
      if (blanc(o)) continue;
      if (o >= '0' && o <= '9') {
        if (++chiffres > 15) break;
        v = v * 10 + (o - '0');
        décimales += point;
      } else if (o == '.' && !point) {
        point = true;
      } else if ((o == '+' || o == '-') && chiffres == 0 && !signe && !point) {
        signe = true;
        négatif = o == '-';
      } else {
        break;
      }
    }
    if (k == fin && chiffres > 0) {
      double r = static_cast<double>(v);
      if (décimales > 0) r /= PuissancesDix[décimales];
      return négatif ? -r : r;
    }
  }
  // The number's characters without the blanks, then one conversion. The
  // characters are gathered on the stack (longer texts only go to the heap).
  QVarLengthArray<char, 64> n;
  qsizetype i = 0;
  auto suivant = [&]() -> char {
    while (i < fin && blanc(octets[i])) ++i;
    return i < fin ? octets[i] : '\0';
  };
  char c = suivant();
  if (c == '+' || c == '-') {
    n.append(c);
    ++i;
    c = suivant();
  }
  bool chiffres = false;
  while (c >= '0' && c <= '9') {
    n.append(c);
    chiffres = true;
    ++i;
    c = suivant();
  }
  if (c == '.') {
    n.append(c);
    ++i;
    c = suivant();
    while (c >= '0' && c <= '9') {
      n.append(c);
      chiffres = true;
      ++i;
      c = suivant();
    }
  }
  if (!chiffres) return 0;
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    const qsizetype avant = i, mantisse = n.size();
    n.append('e');
    ++i;
    c = suivant();
    if (c == '+' || c == '-') {
      n.append(c);
      ++i;
      c = suivant();
    }
    bool chiffresExposant = false;
    while (c >= '0' && c <= '9') {
      n.append(c);
      chiffresExposant = true;
      ++i;
      c = suivant();
    }
    if (!chiffresExposant) {
      n.resize(mantisse);
      i = avant;
    }
  }
  // from_chars reads "." whatever the C locale (a French one writes ",").
  const char *premier = n.constData(), *dernier = premier + n.size();
  if (premier != dernier && *premier == '+') ++premier;
  double v = 0;
  if (std::from_chars(premier, dernier, v).ec != std::errc()) return 0.0;
  return std::isfinite(v) ? v : 0.0;
}


double LireNombre(QByteArrayView texte) { return LireNombreEnLigne(texte); }

int TexteNombreDans(double valeur, char *r) {
  if (!std::isfinite(valeur) || valeur == 0) {
    r[0] = ' ', r[1] = '0';
    return 2;
  }
  // Whole numbers of up to 15 digits are their own digits.
  if (std::fabs(valeur) < 1e15 && static_cast<double>(static_cast<qint64>(valeur)) == valeur) {
    r[0] = valeur < 0 ? '-' : ' ';
    return 1 + écrireEntier(static_cast<quint64>(std::fabs(valeur)), r + 1);
  }
  // 15 significant digits, correctly rounded.
  char chiffres[24];
  int nc = 0, exposant = 0;
  quint64 M = 0;
  if (quinzeChiffres(std::fabs(valeur), M, exposant)) {
    nc = écrireEntier(M, chiffres);
  } else {
    char tampon[48];
    // to_chars writes "." whatever the C locale.
    const auto fin =
        std::to_chars(tampon, tampon + sizeof tampon - 1, std::fabs(valeur), std::chars_format::scientific, 14);
    *fin.ptr = 0;
    // tampon: d.dddddddddddddde±XX.
    const char *p = tampon;
    for (; *p && *p != 'e'; ++p)
      if (*p != '.') chiffres[nc++] = *p;
    // The exponent's sign and digits, read without the C library's locale.
    const char *e = *p ? p + 1 : p;
    if (*e == '+') ++e;
    std::from_chars(e, fin.ptr, exposant);
  }
  while (nc > 1 && chiffres[nc - 1] == '0') --nc;
  // At most a sign, 15 digits, a point and four zeros, or the exponent form.
  int nr = 0;
  const auto mettre = [&](char c) { r[nr++] = c; };
  const auto copier = [&](int de, int à) {
    for (int k = de; k < à; ++k) r[nr++] = chiffres[k];
  };
  mettre(valeur < 0 ? '-' : ' ');
  if (exposant < -4 || exposant >= 15) {
    mettre(chiffres[0]);
    if (nc > 1) {
      mettre('.');
      copier(1, nc);
    }
    mettre('E');
    mettre(exposant < 0 ? '-' : '+');
    const auto e = std::to_chars(r + nr, r + 40, std::abs(exposant));
    const int ne = static_cast<int>(e.ptr - (r + nr));
    if (ne < 2) {
      r[nr + 1] = r[nr];
      r[nr] = '0';
      ++nr;
    }
    nr += ne;
  } else if (exposant >= 0) {
    if (nc <= exposant + 1) {
      copier(0, nc);
      for (int k = nc; k < exposant + 1; ++k) mettre('0');
    } else {
      copier(0, exposant + 1);
      mettre('.');
      copier(exposant + 1, nc);
    }
  } else {
    mettre('.');
    for (int k = 0; k < -exposant - 1; ++k) mettre('0');
    copier(0, nc);
  }
  return nr;
}

QByteArray TexteNombre(double valeur) {
  char r[40];
  return QByteArray(r, TexteNombreDans(valeur, r));
}

Séparateurs SéparateursAffichage() {
  const Paramètres &p = paramètres();
  return {p.SéparateurDécimal, p.SéparateurMilliers};
}

double ValeurSaisieAvec(QByteArrayView saisie, const Séparateurs &s) {
  QVarLengthArray<char, 64> t(saisie.size());
  qsizetype n = 0;
  for (const char c : saisie) {
    if (c == '>' || c == '%') continue;
    if (c == s.décimal)
      t[n++] = '.';
    else if (c != s.milliers)
      t[n++] = c;
  }
  return LireNombre(QByteArrayView(t.constData(), n));
}

double ValeurSaisie(const QByteArray &saisie) { return ValeurSaisieAvec(saisie, SéparateursAffichage()); }

namespace {
QByteArray formatNombre(const QByteArray &texte, int décimales, bool estNombre, const Séparateurs &s) {
  const char sd = s.décimal;
  const char sm = s.milliers;
  QByteArray t = texte;
  if (estNombre) {
    const double v = LireNombre(t);
    // Tiny values would come in exponent form.
    if (std::fabs(v) < 0.1) t = TexteNombre(Arrondi(v * 10000) / 10000);
    const int point = t.indexOf('.');
    if (point >= 0) t[point] = sd;
  }
  t = Trim(t);
  const int séparateur = t.indexOf(sd);
  QByteArray entiers = séparateur < 0 ? t : t.left(séparateur);
  entiers.replace(QByteArray(1, sm), QByteArray());

  QByteArray décimalesTexte(1, sd);
  bool retenue = false;
  const int n = std::max(décimales, 0);
  if (séparateur >= 0) {
    QByteArray quatre = t.mid(séparateur + 1, 4);
    quatre = quatre.leftJustified(4, '0');
    if (n == 2) {
      // Typed decimals may read as an exponent ("5e29"): one that fits no int gives no cents.
      int centièmes = EntierLu<int>(Arrondi(LireNombre(quatre) / 100)).value_or(0);
      if (centièmes >= 100) {
        centièmes = 0;
        retenue = true;
      }
      décimalesTexte += deuxChiffres(centièmes);
    } else {
      décimalesTexte += quatre.left(n).leftJustified(n, '0');
    }
  } else {
    décimalesTexte += QByteArray(n, '0');
  }

  // The sign stays out of the grouping: -1234 shows like 1234.
  const QByteArray entiersNets = Trim(entiers);
  const bool négatif = entiersNets.startsWith('-');
  double grandeur = std::trunc(std::fabs(LireNombre(entiersNets)));
  if (retenue) grandeur += 1;
  QByteArray chiffres = QByteArray::number(grandeur, 'f', 0);
  const int g = chiffres.size();
  if (g >= 7) {
    chiffres.insert(g - 3, sm);
    chiffres.insert(g - 6, sm);
  } else if (g >= 5) {
    chiffres.insert(g - 3, sm);
  }
  bool décimalesNulles = true;
  for (int i = 1; i < décimalesTexte.size(); ++i)
    if (décimalesTexte[i] != '0') décimalesNulles = false;
  if (grandeur == 0 && décimalesNulles) return {};
  QByteArray r = (négatif ? QByteArray("-") : QByteArray()) + chiffres + décimalesTexte;
  return r.left(14);
}

// The general path's text into r (at most 14 bytes).
int copierFormat(const QByteArray &texte, char *r) {
  const int n = static_cast<int>(std::min<qsizetype>(texte.size(), 14));
  std::memcpy(r, texte.constData(), static_cast<size_t>(n));
  return n;
}
}  // namespace

QByteArray FormatNombre(const QByteArray &texte, int décimales, bool estNombre) {
  return formatNombre(texte, décimales, estNombre, SéparateursAffichage());
}

int FormatNombreDans(double valeur, int décimales, const Séparateurs &s, char *sortie) {
  // Zero and what is not a number show as the empty text.
  if (!std::isfinite(valeur) || valeur == 0) return 0;
  const char sd = s.décimal;
  const char sm = s.milliers;
  const int n = std::max(décimales, 0);
  const auto généralement = [&] {
    char t[40];
    const int nt = TexteNombreDans(valeur, t);
    return copierFormat(formatNombre(QByteArray(t, nt), décimales, true, s), sortie);
  };
  // Separators that could be taken for the number's own characters, the
  // exponent forms and values below 0.1 in size take the general path.
  const bool sdOrdinaire = sd != ' ' && sd != '-' && (sd < '0' || sd > '9');
  if (!sdOrdinaire || n > 62) return généralement();

  // The number's text (TexteNombre) as the digits of its whole part and its
  // first four decimals (the missing ones are zeros).
  const double a = std::fabs(valeur);
  char m[24];
  const char *chiffres = m;
  int g = 0, quatre = 0;
  if (a < 1e15 && static_cast<double>(static_cast<qint64>(a)) == a) {
    g = écrireEntier(static_cast<quint64>(a), m);
  } else {
    quint64 M = 0;
    int e = 0;
    // Below 0.1 the text reads " .0…", from 10^15 or below 0.0001 it has an exponent.
    if (!quinzeChiffres(a, M, e) || e < -1 || e >= 15) return généralement();
    // 14 - e decimals.
    const int f = 14 - e;
    const quint64 entier = diviserParDix(M, f), fraction = M - entier * PuissancesDixEntières[f];
    quatre = static_cast<int>(f >= 4 ? diviserParDix(fraction, f - 4) : fraction * PuissancesDixEntières[4 - f]);
    g = écrireEntier(entier, m);
  }
  // The decimals: two rounded from the four halves to even, with carry;
  // any other count cut from the four, then zeros.
  int centièmes = 0;
  bool décimalesNulles = true;
  char retenue[24];
  if (n == 2) {
    centièmes = quatre / 100;
    const int reste = quatre % 100;
    if (reste > 50 || (reste == 50 && (centièmes & 1))) ++centièmes;
    if (centièmes >= 100) {
      centièmes = 0;
      // One more to the whole part.
      std::memmove(retenue + 1, chiffres, static_cast<size_t>(g));
      retenue[0] = '0';
      int k = g;
      for (; retenue[k] == '9'; --k) retenue[k] = '0';
      ++retenue[k];
      chiffres = retenue[0] == '0' ? retenue + 1 : retenue;
      g += retenue[0] == '0' ? 0 : 1;
    }
    décimalesNulles = centièmes == 0;
  } else if (n > 0) {
    static constexpr int gardés[5] = {1, 1000, 100, 10, 1};
    décimalesNulles = quatre / gardés[std::min(n, 4)] == 0;
  }
  if (chiffres[0] == '0' && décimalesNulles) return 0;

  // At most 14 bytes are kept: a sign, 16 digits and two separators fill them.
  char *r = sortie;
  int nr = 0;
  if (valeur < 0) r[nr++] = '-';
  for (int k = 0; k < g && nr < 14; ++k) {
    // Two separators at most: before the last three digits and the three before them.
    if ((g >= 5 && k == g - 3) || (g >= 7 && k == g - 6)) {
      r[nr++] = sm;
      if (nr == 14) break;
    }
    r[nr++] = chiffres[k];
  }
  if (nr < 14) {
    r[nr++] = sd;
    if (n == 2) {
      if (nr < 14) r[nr++] = static_cast<char>('0' + centièmes / 10);
      if (nr < 14) r[nr++] = static_cast<char>('0' + centièmes % 10);
    } else {
      const char q[4] = {static_cast<char>('0' + quatre / 1000), static_cast<char>('0' + quatre / 100 % 10),
                         static_cast<char>('0' + quatre / 10 % 10), static_cast<char>('0' + quatre % 10)};
      for (int k = 0; k < n && nr < 14; ++k) r[nr++] = k < 4 ? q[k] : '0';
    }
  }
  return nr;
}

QByteArray FormatNombreRapide(double valeur, int décimales) {
  return FormatNombreCourt(valeur, décimales, SéparateursAffichage()).octets();
}

// --- Interest and yields -----------------------------------------------------

double CalculIntérêts(double jours, double capital, double tauxPourcent) {
  if (jours <= 365) return capital * tauxPourcent / 100 * jours / 365;
  return capital * std::pow(1 + tauxPourcent / 100, jours / 365) - capital;
}

double CalculIntérêtsType(const QByteArray &mode, double capital, double tauxPourcent, double jours) {
  if (mode == "1" && jours > 370) return capital * std::pow(1 + tauxPourcent / 100, jours / 365) - capital;
  return capital * tauxPourcent / 100 * jours / 365;
}

namespace {
void zéroSiVide(TexteCourt &t) {
  if (t.n == 0) {
    t.t[0] = '0';
    t.n = 1;
  }
}
}  // namespace

void RendementAnnuelCourt(double gain, double montant, double &jours, const Séparateurs &s, TexteCourt &texte,
                          double &rendementPourcent) {
  texte.n = 0;
  if (montant == 0) return;
  if (jours < 1) jours = 1;
  const double gainAnnuel = gain * 365 / jours;
  const double r = écarter(gainAnnuel / montant, 0.000001);
  double rendement = r * 100;
  if (std::fabs(rendement) < 0.1) rendement = 0;
  rendementPourcent = rendement;
  texte.n = FormatNombreDans(rendement, 2, s, texte.t);
  zéroSiVide(texte);
}

void RendementAnnuel(double gain, double montant, double &jours, QByteArray &texte, double &rendementPourcent) {
  TexteCourt t;
  RendementAnnuelCourt(gain, montant, jours, SéparateursAffichage(), t, rendementPourcent);
  texte = t.octets();
}

void CalculRendementCourt(double &gain, double &coût, double jours, int typePlacement, const Séparateurs &s,
                          TexteCourt &texteTotal, TexteCourt &texteAnnuel, double &annuel) {
  texteTotal.n = 0;
  texteAnnuel.n = 0;
  double d = jours;
  if (RendementSurUnMoisAuMoins(typePlacement) && d < 30) d = 30;
  if (coût <= 0) return;
  if (std::fabs(gain) < 0.03) gain = 0;
  gain = ValeurSaisieAvec(FormatNombreCourt(gain, 2, s).vue(), s);
  coût = ValeurSaisieAvec(FormatNombreCourt(coût, 2, s).vue(), s);
  // A cost that rounds to nothing gives no yield.
  if (coût <= 0) return;
  const double r = écarter(gain / coût, 0.000001);
  double total = r * 100;
  if (std::fabs(total) < 0.1) total = 0;
  texteTotal.n = FormatNombreDans(total, 2, s, texteTotal.t);
  if (d < 1) d = 1;
  double a;
  if (d < 365) {
    a = r * 365 / d;
  } else {
    const double signe = gain < 0 ? -1 : 1;
    a = signe * (std::pow((coût + std::fabs(gain)) / coût, 365 / d) - 1);
  }
  if (!std::isfinite(a)) return;  // an overflow of the power keeps what was computed
  a = écarter(a, 0.00001);
  annuel = a;
  double pourcent = a * 100;
  if (std::fabs(pourcent) < 0.1) pourcent = 0;
  texteAnnuel.n = FormatNombreDans(pourcent, 2, s, texteAnnuel.t);
  zéroSiVide(texteAnnuel);
  zéroSiVide(texteTotal);
}

void CalculRendement(double &gain, double &coût, double jours, int typePlacement, QByteArray &texteTotal,
                     QByteArray &texteAnnuel, double &annuel) {
  TexteCourt total, annuelTexte;
  CalculRendementCourt(gain, coût, jours, typePlacement, SéparateursAffichage(), total, annuelTexte, annuel);
  texteTotal = total.octets();
  texteAnnuel = annuelTexte.octets();
}

// --- Dates ------------------------------------------------------------------

void DateEnJours(QByteArrayView texte, qint32 &jour) {
  const double v = Arrondi(LireNombre(texte));
  if (std::fabs(v) > 9e15) return;
  const qint64 n = static_cast<qint64>(v);
  const qint64 mois = (n % 10000) / 100;
  qint64 j = (n % 10000) - mois * 100;
  if (mois < 1 || mois > 13) return;
  if (mois == 2 && j == 29) j = 28;
  const qint64 r = (n / 10000) * 365 + JoursCumulés[mois] + j;
  if (r < INT32_MIN || r > INT32_MAX) return;
  jour = static_cast<qint32>(r);
}

void JoursEnDate(qint32 n, int &année, int &mois, int &jour) {
  année = n / 365;
  mois = 12;
  jour = 31;
  if (année * 365 == n) {
    année -= 1;
    return;
  }
  int r = n - année * 365;
  for (int m = 1; m <= 12; ++m) {
    if (JoursMois[m] >= r) {
      jour = r;
      mois = m;
      return;
    }
    r -= JoursMois[m];
  }
}

QByteArray DateAvecTirets(const QByteArray &texte) {
  const double v = Arrondi(LireNombre(texte));
  const qint64 n = std::fabs(v) > 9e15 ? 0 : static_cast<qint64>(v);
  return dateTirets(n / 10000, (n % 10000) / 100, n % 100);
}

bool VérifierDate(const QByteArray &saisie, QByteArray &normalisée) { return VérifierDate(saisie, normalisée, 1900); }

bool VérifierDate(const QByteArray &saisie, QByteArray &normalisée, int annéeMinimale) {
  normalisée.clear();
  if (LireNombre(Left(saisie, 4)) < annéeMinimale || LireNombre(Left(saisie, 5)) > 9999) return false;
  normalisée = Left(saisie, 5);
  if (Mid(saisie, 5, 1) != "-") return false;
  const double mois = LireNombre(Mid(saisie, 6, 2));
  if (mois < 1 || mois > 12) return false;
  normalisée += deuxChiffres(static_cast<qint64>(Arrondi(mois)));
  const int tiret = InStr(7, saisie, "-");
  if (tiret == 0) return false;
  const double jour = LireNombre(Mid(saisie, tiret + 1, 2));
  if (jour < 1 || jour > 31) return false;
  normalisée += '-' + deuxChiffres(static_cast<qint64>(Arrondi(jour)));
  return true;
}

QByteArray ChaîneAsciiz(const QByteArray &octets) {
  if (RequêteEnCours()) return {};
  const int zéro = octets.indexOf('\0');
  return zéro < 0 ? octets : octets.left(zéro);
}
