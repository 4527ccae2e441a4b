/*
 * Applies what the user enters in the budget editor to the text block that holds the budget. Typed
 * amounts pass through VérifieMontant, which gives the value as displayed, and are written by
 * AppliquerMontantSaisi; repeated ones go from DateRépétition to OccurrencesRépétition to
 * AppliquerRépétition. Both writing paths check that a result fits its field before the caller's
 * block changes, and answer with a RésultatSaisie. The tile functions work as a sequence:
 * PositionsCarreaux sorts the block and notes the positions, DéplacerCarreau rearranges only a
 * string of tile codes, and AppliquerCarreaux writes the outcome to the block.
 */
#include "household/editionbudget.h"

#include <algorithm>
#include <cmath>

#include "core/calcul.h"
#include "core/parametres.h"
#include "platform/texte.h"

namespace {

QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

bool tient(double valeur) { return MontantTientDansChamp(valeur); }

QByteArray formeAffichée(double v) { return FormatMontant(v); }

}  // namespace

// ---------------------------------------------------------------------------

MontantVérifié VérifieMontant(const QByteArray &saisie) {
  const Paramètres &p = paramètres();
  MontantVérifié m;
  m.forme = FormatNombre(Trim(saisie), 2, false);
  // Drops the decimals, not the leading digits: "123 456,78" has 10 characters and stays, "1 234
  // 567,89" has 12 and becomes "1 234 567". The value is read from the cut form, so the lost cents
  // are not stored either.
  if (m.forme.size() > 10) {
    const int i = m.forme.indexOf(p.SéparateurDécimal);
    if (i >= 0) m.forme.truncate(i);
  }
  // One pass: each separator changed once.
  m.normalisé.reserve(m.forme.size());
  for (char c : m.forme) m.normalisé += c == p.SéparateurDécimal ? '.' : c == p.SéparateurMilliers ? ' ' : c;
  m.valeur = LireNombre(m.normalisé);
  return m;
}

int FiltrerToucheMontant(int code, int avant, int après) {
  if (code < 30) return code;
  const bool séparateur = code == ',' || code == '.';
  if (!(séparateur || code == '-' || code == ' ' || (code >= '0' && code <= '9'))) return 0;
  if (séparateur) {
    auto voisin = [](int c) { return c == ',' || c == '.'; };
    if (voisin(avant) || voisin(après)) return 0;
    const Paramètres &p = paramètres();
    // The two keys are interchangeable only when neither can be a thousands separator; in the
    // other notations the typed character is kept.
    if (p.ChoixMilliers == 0) return p.VirguleDécimale ? ',' : '.';
  }
  return code;
}

QByteArray CorrigerSéparateurs(const QByteArray &texte) {
  const Paramètres &p = paramètres();
  const char sd = p.SéparateurDécimal, sm = p.SéparateurMilliers;
  // The exchange makes sense only when the two separators are the point and the comma; with a
  // blank for the thousands the text comes back as it is.
  if (!((sd == '.' && sm == ',') || (sd == ',' && sm == '.'))) return texte;
  const int d = texte.lastIndexOf(sd), m = texte.lastIndexOf(sm);
  if (d < 0 || m < 0 || d > m) return texte;
  QByteArray t = texte;
  // With "," for decimals and "." for thousands, "1,234.56" has its comma at 1 and its point at 5,
  // and becomes "1.234,56".
  t[d] = sm;
  t[m] = sd;
  return t;
}

double ArrondiAffiché(double valeur) { return ValeurSaisie(FormatMontant(valeur)); }

QString MessageMontantTropGrand(const QByteArray &forme) {
  return QStringLiteral("Le montant « ") + versÉcran(forme) +
         QStringLiteral(" » est trop grand pour le budget : un mois peut recevoir au plus 9 999 999 999.") +
         QStringLiteral("\r\nLe montant du mois reste le même.");
}

RésultatSaisie AppliquerMontantSaisi(QByteArray &bloc, int début, int s, int opération, int mois,
                                     const QByteArray &saisie) {
  const MontantVérifié v = VérifieMontant(saisie);
  const double a = v.valeur;
  auto refus = [&](double n) { return RésultatSaisie{false, MessageMontantTropGrand(formeAffichée(n))}; };
  switch (opération) {
    case 3:
    case 6: {
      const double c = ArrondiAffiché(MontantRéel(bloc, début, s, mois));
      // A negative entry takes away from the month but never below zero: 100 with −150 typed gives
      // 0. The sum is rounded as displayed before the test, so the value tested is the value
      // stored.
      const double n = ArrondiAffiché(std::max(0.0, c + a));
      if (!tient(n)) return refus(n);
      PoserMontantRéel(bloc, début, s, mois, n);
      break;
    }
    case 5:
    case 8: {
      const double n = std::max(0.0, a);
      if (!tient(n)) return refus(n);
      PoserMontantPrévu(bloc, début, s, mois, n);
      break;
    }
    case 4:
    case 7: {
      const double n = std::max(0.0, a);
      // A year of 1000 gives 83.33 for eleven months and 1000 − 916.63 = 83.37 for December, so
      // the cents lost in rounding are not lost from the total. On a total of a few cents the
      // twelfth may round up and make the rest negative, hence the clamp.
      const double t = std::max(0.0, ValeurSaisie(FormatNombre(n / 12, 2)));
      const double d = std::max(0.0, ValeurSaisie(FormatNombre(n - 11 * t, 2)));
      // Both amounts are tested before the first month is written, so a refusal cannot leave the
      // year half spread. The message shows the whole year's amount. The month argument plays no
      // part here.
      if (!tient(t) || !tient(d)) return refus(n);
      for (int m = 1; m <= 11; ++m) PoserMontantPrévu(bloc, début, s, m, t);
      PoserMontantPrévu(bloc, début, s, 12, d);
      break;
    }
    // An operation outside 3 to 8 changes nothing and still counts as accepted.
    default: break;
  }
  return {};
}

QString QuestionSuppressionItem(const QByteArray &nom) {
  return QStringLiteral("Désirez-vous supprimer l'item\r\n« ") + versÉcran(nom) + QStringLiteral(" » ?");
}

// ---------------------------------------------------------------------------

QByteArray MotsGenre(int opération) {
  switch (opération) {
    case 3: return cp("revenus réels");
    case 4:
    case 5: return cp("revenus prévus");
    case 6: return cp("dépenses réelles");
    default: return cp("dépenses prévues");
  }
}

QByteArray DateRépétition(const QByteArray &saisie, const QByteArray &défaut, int année) {
  const QByteArray t = Trim(saisie);
  const int tiret = InStr(t, "-");
  // InStr counts from 1 and gives 0 when there is no "-", so this refuses both a missing dash and
  // one with nothing before it.
  if (tiret <= 1) return défaut;
  const QByteArray avant = Left(t, tiret - 1), après = Mid(t, tiret + 1, 2);
  auto chiffres = [](const QByteArray &x) {
    return !x.isEmpty() && std::all_of(x.begin(), x.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // toInt would also take a sign or blanks, so the digits are checked first. A run of digits too
  // long for an int reads as 0 and fails the month test below.
  if (!chiffres(avant) || !chiffres(après)) return défaut;
  const int mois = avant.toInt(), jour = après.toInt();
  if (mois < 1 || mois > 12 || jour < 1 || jour > 31) return défaut;
  // In 2023 "2-31" becomes "02-28".
  const int j = std::min(jour, QDate(année, mois, 1).daysInMonth());
  return QByteArray::number(mois).rightJustified(2, '0') + "-" + QByteArray::number(j).rightJustified(2, '0');
}

QList<QDate> OccurrencesRépétition(int année, const QByteArray &premier, const QByteArray &dernier, Fréquence f) {
  QList<QDate> dates;
  // The format wants two digits for the month and for the day, the form DateRépétition returns;
  // "2-5" would not read and would give an empty list.
  QDate d = QDate::fromString(QString::number(année) + "-" + QString::fromLatin1(premier), QStringLiteral("yyyy-MM-dd"));
  const QDate e =
      QDate::fromString(QString::number(année) + "-" + QString::fromLatin1(dernier), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid() || !e.isValid() || d > e) return dates;
  // The last date is included when a step lands on it. Monthly steps start from the previous date,
  // so a day once lowered stays lowered: January 31, February 28, March 28.
  while (d <= e) {
    dates.append(d);
    // QDate::addMonths keeps the day or gives the shorter month's last day.
    d = f == Fréquence::Mois ? d.addMonths(1) : d.addDays(f == Fréquence::Semaine ? 7 : 14);
  }
  return dates;
}

QByteArray TexteCompteRépétition(int nombre, const QByteArray &montant) {
  return QByteArray::number(nombre) + " fois " + montant + " = " +
         FormatNombre(ValeurSaisie(montant) * nombre, 2);
}

RésultatSaisie AppliquerRépétition(QByteArray &bloc, int début, int s, bool réel, const QList<QDate> &dates,
                                   const QByteArray &montant) {
  const double a = ValeurSaisie(montant);
  // The work is done on a copy, given back only after the last date fits. Each pass reads the
  // copy, so dates in the same month add up: five weekly dates of 50 in an empty month give 250.
  QByteArray essai = bloc;
  for (const QDate &d : dates) {
    const int m = d.month();
    // Stored fields use "." whatever the user's notation.
    const double avant = réel ? MontantRéel(essai, début, s, m) : MontantPrévu(essai, début, s, m);
    const double n = ArrondiAffiché(std::max(0.0, avant + a));
    if (!tient(n)) return {false, MessageMontantTropGrand(FormatMontant(n))};
    if (réel) PoserMontantRéel(essai, début, s, m, n);
    else PoserMontantPrévu(essai, début, s, m, n);
  }
  bloc = essai;
  return {};
}

// Qt numbers the days from 1 for Monday to 7 for Sunday; the remainder turns Sunday into 0 and
// leaves the others.
int PremierJourCalendrier(int année, int mois) { return QDate(année, mois, 1).dayOfWeek() % 7; }

int JoursCalendrier(int année, int mois) { return QDate(année, mois, 1).daysInMonth(); }

// ---------------------------------------------------------------------------

QString QuestionRecréation(const QByteArray &année, int choix, const QByteArray &autreAnnée) {
  QString q = QStringLiteral("Désirez-vous recréer le budget de l'année ") + versÉcran(année);
  if (choix == 0 || choix == 1)
    q += QStringLiteral(" en utilisant des items de l'année ") + versÉcran(autreAnnée) + QStringLiteral("?");
  else if (choix == 2)
    q += QStringLiteral(" en utilisant les items de la liste de départ?");
  else
    q += QStringLiteral("?");
  return q;
}

// ---------------------------------------------------------------------------

QList<int> PositionsCarreaux(QByteArray &bloc, int début) {
  // The sort changes the block and may move slots, so it must come before the positions are taken,
  // and the block must not be sorted again until AppliquerCarreaux has used them.
  TrierItemsBudget(bloc, début);
  QList<int> p;
  for (int s = 1; s <= NbItemsBudget; ++s) {
    const char l = LettreItem(bloc, début, s);
    if (l >= 'A' && l < LettreVide) p.append(DébutItem(début, s));
  }
  return p;
}

// Tile 14 ends the first column at (100, 4600) and tile 15 starts the second at (2350, 960).
QPoint PlaceCarreau(int i) { return {100 + 2250 * ((i - 1) / 14), 960 + 280 * ((i - 1) % 14)}; }

void DéplacerCarreau(QByteArray &ordre, char choisi, char cible) {
  const int i = ordre.indexOf(choisi), j = ordre.indexOf(cible);
  if (i < 0 || j < 0 || i == j) return;
  ordre.remove(i, 1);
  // Removing the chosen tile may shift the target, so it is looked up again. In "ABCD", A moved
  // onto C gives "BCAD", and D moved onto B gives "ADBC".
  const int k = ordre.indexOf(cible);
  ordre.insert(i > j ? k : k + 1, choisi);
}

QString QuestionSuppressionCarreaux(int nombre) {
  return QStringLiteral("Désirez-vous supprimer ") +
         (nombre == 1 ? QStringLiteral("l'item") : QStringLiteral("les ") + QString::number(nombre) +
                                                       QStringLiteral(" items")) +
         QStringLiteral(" enlevé") + (nombre > 1 ? QStringLiteral("s") : QString()) + QStringLiteral("?");
}

void AppliquerCarreaux(QByteArray &bloc, const QByteArray &ordre, const QByteArray &enlevés,
                       const QList<int> &positions) {
  // Block positions count from 1, so 0 can stand for a code that has no tile; both loops skip it.
  auto position = [&](char c) { return positions.value(static_cast<unsigned char>(c) - 65, 0); };
  for (char c : enlevés) {
    const int p = position(c);
    if (p <= 0) continue;
    MidSet(bloc, p, LongueurItemBudget, QByteArray(1, LettreVide) + Space(LongueurItemBudget - 1));
  }
  // The slots stay where they are and only their first character changes. The order must no longer
  // hold the removed tiles, or this loop would give their emptied slots a letter again.
  for (int i = 0; i < ordre.size(); ++i) {
    const int p = position(ordre[i]);
    if (p > 0) MidSet(bloc, p, 1, QByteArray(1, LettreDePlace(i)));
  }
}
