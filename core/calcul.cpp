#include "core/calcul.h"
#include "core/nombrerapide.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <QVarLengthArray>

#include "core/entierlu.h"
#include "core/etat.h"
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

qint32 NuméroJour(int année, int mois, int jour) {
  if (mois < 1 || mois > 13) return 0;
  if (mois == 2 && jour == 29) jour = 28;
  return 365 * année + JoursCumulés[mois] + jour;
}

qint32 JourDuJour() { return datesDuJour().jour; }
QByteArray DateDuJour() { return datesDuJour().date; }
QByteArray DateLimite() { return datesDuJour().limite; }

// --- Numbers ----------------------------------------------------------------

double Arrondi(double valeur) { return std::nearbyint(valeur); }

double LireNombre(QByteArrayView texte) {
  const qsizetype fin = texte.size();
  const char *octets = texte.data();
  // A whole number of up to 15 digits (the common field) is its own value.
  {
    qint64 v = 0;
    int chiffres = 0;
    bool signe = false, négatif = false;
    qsizetype k = 0;
    for (; k < fin; ++k) {
      const char o = octets[k];
      if (blanc(o)) continue;
      if (o >= '0' && o <= '9') {
        if (++chiffres > 15) break;
        v = v * 10 + (o - '0');
      } else if ((o == '+' || o == '-') && chiffres == 0 && !signe) {
        signe = true;
        négatif = o == '-';
      } else {
        break;
      }
    }
    if (k == fin && chiffres > 0) return négatif ? -static_cast<double>(v) : static_cast<double>(v);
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

double LireNombreÀ(const QByteArray &s, int position, int longueur) {
  if (position < 1) position = 1;
  if (position > s.size()) return 0;
  const qsizetype reste = s.size() - (position - 1);
  return LireNombre(QByteArrayView(s.constData() + position - 1, longueur < 0 ? reste : std::min<qsizetype>(longueur, reste)));
}

int TexteNombreDans(double valeur, char *r) {
  if (!std::isfinite(valeur) || valeur == 0) {
    r[0] = ' ', r[1] = '0';
    return 2;
  }
  // Whole numbers of up to 15 digits are their own digits.
  if (std::fabs(valeur) < 1e15 && valeur == std::trunc(valeur)) {
    r[0] = valeur < 0 ? '-' : ' ';
    return static_cast<int>(std::to_chars(r + 1, r + 40, static_cast<qint64>(std::fabs(valeur))).ptr - r);
  }
  char tampon[48];
  // to_chars writes "." whatever the C locale.
  const auto fin =
      std::to_chars(tampon, tampon + sizeof tampon - 1, std::fabs(valeur), std::chars_format::scientific, 14);
  *fin.ptr = 0;
  // tampon: d.dddddddddddddde±XX, 15 significant digits, correctly rounded.
  char chiffres[24];
  int nc = 0;
  const char *p = tampon;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') chiffres[nc++] = *p;
  const int exposant = std::atoi(p + 1);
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

double ValeurSaisie(const QByteArray &saisie) {
  const Paramètres &p = paramètres();
  QByteArray t;
  t.reserve(saisie.size());
  for (const char c : saisie) {
    if (c == '>' || c == '%') continue;
    if (c == p.SéparateurDécimal)
      t += '.';
    else if (c != p.SéparateurMilliers)
      t += c;
  }
  return LireNombre(t);
}

QByteArray FormatNombre(const QByteArray &texte, int décimales, bool estNombre) {
  const Paramètres &p = paramètres();
  const char sd = p.SéparateurDécimal;
  const char sm = p.SéparateurMilliers;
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

QByteArray FormatNombreRapide(double valeur, int décimales) {
  // Zero and what is not a number show as the empty text.
  if (!std::isfinite(valeur) || valeur == 0) return {};
  char t[40];
  const int nt = TexteNombreDans(valeur, t);
  const Paramètres &p = paramètres();
  const char sd = p.SéparateurDécimal;
  const char sm = p.SéparateurMilliers;
  // The exponent forms, values below 0.1 in size and separators that could
  // be taken for the number's own characters take the general path.
  const bool sdOrdinaire = sd != ' ' && sd != '-' && (sd < '0' || sd > '9');
  if (!sdOrdinaire || std::memchr(t, 'E', static_cast<size_t>(nt)) || (t[1] == '.' && nt > 2 && t[2] == '0'))
    return FormatNombre(QByteArray(t, nt), décimales, true);

  const bool négatif = t[0] == '-';
  const char *const fin = t + nt;
  const char *point = static_cast<const char *>(std::memchr(t, '.', static_cast<size_t>(nt)));
  const char *const finEntiers = point ? point : fin;
  qint64 grandeur = 0;
  for (const char *c = t + 1; c < finEntiers; ++c) grandeur = grandeur * 10 + (*c - '0');

  const int n = std::max(décimales, 0);
  char décimalesTexte[64];
  int nd = 0;
  décimalesTexte[nd++] = sd;
  if (point) {
    char quatre[4] = {'0', '0', '0', '0'};
    for (int k = 0; k < 4 && point + 1 + k < fin; ++k) quatre[k] = point[1 + k];
    if (n == 2) {
      const int entier = (quatre[0] - '0') * 1000 + (quatre[1] - '0') * 100 + (quatre[2] - '0') * 10 + (quatre[3] - '0');
      int centièmes = static_cast<int>(Arrondi(entier / 100.0));
      if (centièmes >= 100) {
        centièmes = 0;
        ++grandeur;
      }
      décimalesTexte[nd++] = static_cast<char>('0' + centièmes / 10);
      décimalesTexte[nd++] = static_cast<char>('0' + centièmes % 10);
    } else {
      for (int k = 0; k < n && nd < 63; ++k) décimalesTexte[nd++] = k < 4 ? quatre[k] : '0';
    }
  } else {
    for (int k = 0; k < n && nd < 63; ++k) décimalesTexte[nd++] = '0';
  }
  if (n > 62) return FormatNombre(QByteArray(t, nt), décimales, true);

  bool décimalesNulles = true;
  for (int i = 1; i < nd; ++i)
    if (décimalesTexte[i] != '0') décimalesNulles = false;
  if (grandeur == 0 && décimalesNulles) return {};

  char chiffres[24];
  const int g = static_cast<int>(std::to_chars(chiffres, chiffres + sizeof chiffres, grandeur).ptr - chiffres);
  char r[96];
  int nr = 0;
  if (négatif) r[nr++] = '-';
  for (int k = 0; k < g; ++k) {
    // Two separators at most: before the last three digits and the three before them.
    if ((g >= 5 && k == g - 3) || (g >= 7 && k == g - 6)) r[nr++] = sm;
    r[nr++] = chiffres[k];
  }
  for (int k = 0; k < nd; ++k) r[nr++] = décimalesTexte[k];
  return QByteArray(r, std::min(nr, 14));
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

void RendementAnnuel(double gain, double montant, double &jours, QByteArray &texte, double &rendementPourcent) {
  texte.clear();
  if (montant == 0) return;
  if (jours < 1) jours = 1;
  const double gainAnnuel = gain * 365 / jours;
  const double r = écarter(gainAnnuel / montant, 0.000001);
  double rendement = r * 100;
  if (std::fabs(rendement) < 0.1) rendement = 0;
  rendementPourcent = rendement;
  texte = FormatNombreRapide(rendement, 2);
  if (texte.isEmpty()) texte = "0";
}

void CalculRendement(double &gain, double &coût, double jours, int typePlacement, QByteArray &texteTotal,
                     QByteArray &texteAnnuel, double &annuel) {
  texteTotal.clear();
  texteAnnuel.clear();
  double d = jours;
  if (typePlacement < 2 && d < 30) d = 30;
  if (coût <= 0) return;
  if (std::fabs(gain) < 0.03) gain = 0;
  gain = ValeurSaisie(FormatNombreRapide(gain, 2));
  coût = ValeurSaisie(FormatNombreRapide(coût, 2));
  // A cost that rounds to nothing gives no yield.
  if (coût <= 0) return;
  const double r = écarter(gain / coût, 0.000001);
  double total = r * 100;
  if (std::fabs(total) < 0.1) total = 0;
  texteTotal = FormatNombreRapide(total, 2);
  if (d < 1) d = 1;
  double a;
  if (d < 365) {
    a = r * 365 / d;
  } else {
    const double s = gain < 0 ? -1 : 1;
    a = s * (std::pow((coût + std::fabs(gain)) / coût, 365 / d) - 1);
  }
  if (!std::isfinite(a)) return;  // an overflow of the power keeps what was computed
  a = écarter(a, 0.00001);
  annuel = a;
  double pourcent = a * 100;
  if (std::fabs(pourcent) < 0.1) pourcent = 0;
  texteAnnuel = FormatNombreRapide(pourcent, 2);
  if (texteAnnuel.isEmpty()) texteAnnuel = "0";
  if (texteTotal.isEmpty()) texteTotal = "0";
}

// --- Dates ------------------------------------------------------------------

void DateEnJours(const QByteArray &texte, qint32 &jour) {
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

bool VérifierDate(const QByteArray &saisie, QByteArray &normalisée) {
  const int numéro = état().NuméroÉcran;
  return VérifierDate(saisie, normalisée, (numéro == 27 || numéro == 28) ? 1000 : 1900);
}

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
  if (état().RequêteEnCours) return {};
  const int zéro = octets.indexOf('\0');
  return zéro < 0 ? octets : octets.left(zéro);
}
