/*
 * Keeps the agenda as one text of 160-character records, each either used (first byte 30) or a
 * free slot (blanks closed by byte 31), and searches, writes, moves, purges and merges them.
 * Positions are 1-based offsets of a record's first character, so removing a record shifts the
 * later ones. A pattern with x in its repeated parts says when an event recurs, and its dates are
 * worked out from that pattern and the options. The editor functions change an ÉditionMémento and
 * write it back through VérifieChang21. The store loads the file, remembers the text as read, and
 * brings in outside changes before saving.
 */
#include "organizer/memento.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/avertissements.h"
#include "core/calcul.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/conteneur.h"
#include "platform/chemins.h"
#include "platform/texte.h"

namespace {

using Champ = ChampMémento;
constexpr char DébutFiche = 30;

int fin(const QByteArray &texte) { return static_cast<int>(texte.size()); }

// Both p and champ count from 1, hence the 2: p = 161 and champ = 35 read index 194. Outside the
// text the result is char(0), which matches none of the digits the callers test.
char caractère(const QByteArray &texte, int p, int champ) {
  const int i = p + champ - 2;
  return i >= 0 && i < texte.size() ? texte.at(i) : char(0);
}

QByteArray deuxChiffres(int n) { return QByteArray::number(n).rightJustified(2, '0'); }

// -1 means "not a number", as the xx of a monthly pattern gives; DateAbaissée refuses it as a
// month or a day.
int valeur(QByteArrayView chiffres) {
  bool bon = false;
  const int v = chiffres.toInt(&bon);
  return bon ? v : -1;
}

// The parts of a record the merge keeps apart, as (position, width) runs.
using Runs = std::initializer_list<std::pair<int, int>>;
const Runs Quand = {{2, 20}, {35, 1}};  // pattern, event date, repetition: moved together
const Runs Options = {{32, 3}};         // days of notice, display
const Runs Libellé = {{40, 120}};       // description
const Runs Reste = {{1, 1}, {36, 4}, {160, 1}};
const Runs Avertir = {{22, 10}};  // follows the date and the options

QByteArray extrait(const QByteArray &fiche, Runs parts) {
  QByteArray r;
  for (const auto &[p, n] : parts) r += Mid(fiche, p, n);
  return r;
}
void poser(QByteArray &fiche, const QByteArray &source, Runs parts) {
  for (const auto &[p, n] : parts) MidSet(fiche, p, Mid(source, p, n));
}

// A cut-off last record counts as unused; égal, which compares without checking bounds, relies on
// this test coming first.
bool ficheUtilisée(const QByteArray &f) { return f.size() == LongueurFicheMémento && f.at(0) == DébutFiche; }

// The parts alike in two whole records (no copy: the alignment asks often).
bool égal(const QByteArray &a, const QByteArray &b, Runs parts) {
  for (const auto &[p, n] : parts)
    if (std::memcmp(a.constData() + p - 1, b.constData() + p - 1, size_t(n)) != 0) return false;
  return true;
}

// Two texts of one event: same pattern or same description.
bool mêmeÉvénement(const QByteArray &a, const QByteArray &b) {
  return ficheUtilisée(a) && ficheUtilisée(b) &&
         (égal(a, b, {{Champ::Motif, 10}}) || égal(a, b, {{Champ::Description, LongueurDescriptionMémento}}));
}

QList<QByteArray> fiches(const QByteArray &t) {
  QList<QByteArray> r;
  for (int p = 1; p <= t.size(); p += LongueurFicheMémento) r.append(Mid(t, p, LongueurFicheMémento));
  return r;
}

// For each record of a, its counterpart in b (index, -1 none): the order kept,
// equal records first, then records of one event, the closest preferred.
QList<int> apparier(const QList<QByteArray> &a, const QList<QByteArray> &b) {
  const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
  QList<int> r(n, -1);
  // Equal records at both ends are paired first, which leaves the costly alignment with the
  // changed middle. The backward loop stops at début, so no record is paired twice.
  int début = 0;
  while (début < n && début < m && a[début] == b[début]) r[début] = début, ++début;
  int fa = n, fb = m;
  while (fa > début && fb > début && a[fa - 1] == b[fb - 1]) --fa, --fb, r[fa] = fb;
  const int la = fa - début, lb = fb - début;
  // Identical records weigh 16. Two texts of one event weigh 1 plus 1 for each group alike, 5 at
  // most; unrelated records weigh 0 and are never paired. One identical pair thus outweighs three
  // partial ones (15).
  auto poids = [&](int i, int j) {
    const QByteArray &x = a[début + i], &y = b[début + j];
    if (x == y) return 16;
    if (!mêmeÉvénement(x, y)) return 0;
    int w = 1;
    for (Runs g : {Quand, Options, Libellé, Avertir}) w += égal(x, y, g);
    return w;
  };
  if (la == 0 || lb == 0) return r;
  // Two middles of 1999 records make exactly 4,000,000 cells and are aligned; two of 2000 are not.
  // The product is taken in 64 bits because it could overflow an int.
  if (qint64(la + 1) * (lb + 1) > 4'000'000) {
    // Too long to align: records at the same place only.
    for (int i = 0; i < std::min(la, lb); ++i)
      if (poids(i, i)) r[début + i] = début + i;
    return r;
  }
  // The heaviest alignment of the middle parts, from their ends.
  std::vector<int> s(size_t(la + 1) * (lb + 1), 0);
  // S(i, j) is the best total weight for the records from i on in a and from j on in b. The last
  // row and column stay 0, nothing being left on one side, so the table is filled backwards.
  auto S = [&](int i, int j) -> int & { return s[size_t(i) * (lb + 1) + j]; };
  for (int i = la - 1; i >= 0; --i)
    for (int j = lb - 1; j >= 0; --j) {
      int v = std::max(S(i + 1, j), S(i, j + 1));
      if (const int w = poids(i, j)) v = std::max(v, w + S(i + 1, j + 1));
      S(i, j) = v;
    }
  // Reads the choices back from the start: a pair is taken where it reaches the best weight, even
  // in a tie; otherwise the side that loses nothing by skipping moves on.
  for (int i = 0, j = 0; i < la && j < lb;) {
    const int w = poids(i, j);
    if (w && S(i, j) == w + S(i + 1, j + 1)) {
      r[début + i] = début + j;
      ++i, ++j;
    } else if (S(i, j) == S(i + 1, j)) {
      ++i;
    } else {
      ++j;
    }
  }
  return r;
}

QByteArray avertirDe(const QByteArray &f) {
  const char a = f.at(Champ::Affichage - 1);
  return DateAvertissement(Mid(f, Champ::DateÉvénement, 10), a, a == '2' ? JoursMémento(f, 1) : 0);
}

}  // namespace

QString DécrireÉvénementMémento(const QByteArray &f) {
  const QByteArray date = Mid(f, Champ::DateÉvénement, 10);
  // A blank date is what DéplacerÉvénement leaves when there is no next occurrence.
  QString r = Trim(date).isEmpty() ? QStringLiteral("retiré (sans date)") : versÉcran(date);
  switch (RépétitionMémento(f, 1)) {
    case '4':
      r += QStringLiteral(", chaque mois");
      break;
    case '5':
      r += QStringLiteral(", chaque année");
      break;
    default:
      r += QStringLiteral(", une fois");
  }
  switch (AffichageMémento(f, 1)) {
    case '1':
      r += QStringLiteral(", montré au démarrage le jour même");
      break;
    case '2':
      r += QStringLiteral(", montré au démarrage %1 jour(s) avant").arg(JoursMémento(f, 1));
      break;
    default:
      r += QStringLiteral(", jamais montré au démarrage");
  }
  return r + QStringLiteral(" : « ") + versÉcran(DescriptionMémento(f, 1)) + QStringLiteral(" »");
}

// Three-way merge: avant is the common origin, après one changed version of it, cible the other,
// which receives the result. avant and après are compared place by place and must have the same
// layout; in cible, records may have been added, removed or shifted, which apparier makes up for.
// Records are replaced by others of the same length, so the places found in leurs at the start
// hold to the end.
IssueFusionMémento FusionnerMémento(QByteArray &cible, const QByteArray &avant, const QByteArray &après,
                                    const FusionMémento &f) {
  const int L = LongueurFicheMémento;
  IssueFusionMémento issue;
  const QList<QByteArray> lus = fiches(avant), leurs = fiches(cible);
  QList<int> apparié;
  bool aligné = false;
  for (int i = 0; i * L + L <= std::min(avant.size(), après.size()); ++i) {
    const int p = i * L + 1;
    const QByteArray b = lus[i], t = Mid(après, p, L);
    if (b == t) continue;
    if (!aligné) apparié = apparier(lus, leurs), aligné = true;
    // When f.réponse says no for a record, no question is asked and it is not listed as
    // unreported; cible's side stands wherever both changed it.
    const bool réponse = !f.réponse || f.réponse(p);
    const int j = apparié[i];
    if (j < 0 || leurs[j].size() != L) {
      if (réponse) issue.nonReportées.append(p);
      continue;
    }
    const QByteArray m = leurs[j];
    QByteArray r = m;
    // cible did not touch the record, so the whole new text is taken, a deletion included.
    if (m == b) {
      r = t;
    } else if (!ficheUtilisée(b) || !ficheUtilisée(t)) {
      // A slot emptied or filled on one side and changed on the other: cible's stands.
      if (réponse) issue.nonReportées.append(p);
      continue;
    } else {
      // This program's and the other's text of the record.
      const QByteArray &mien = f.cibleÀCeProgramme ? m : t, &autre = f.cibleÀCeProgramme ? t : m;
      // A Runs refers to its pairs without owning them; those kept here are the namespace-level
      // ones, which last as long as the program.
      QList<Runs> conflits;
      struct Groupe {
        Runs g;
        bool demandé;
      };
      for (const auto &[g, demandé] :
           {Groupe{Quand, true}, Groupe{Options, true}, Groupe{Libellé, true}, Groupe{Reste, false}}) {
        // Each group is compared as one value. If cible changed the description and après the
        // date, the result has both changes and no question is asked. A group that après left
        // alone, or changed to the same value as cible, needs nothing.
        const QByteArray vb = extrait(b, g), vm = extrait(m, g), vt = extrait(t, g);
        if (vt == vb || vt == vm) continue;
        if (vm == vb)
          poser(r, t, g);
        else if (demandé)  // both changed it: asked; the reserved bytes keep cible's
          conflits.append(g);
      }
      if (!conflits.isEmpty()) {
        // Both versions start from r, which already holds the groups merged without conflict, so
        // they differ in the disputed groups alone and one question settles them all.
        QByteArray versionMienne = r, versionAutre = r;
        for (Runs g : conflits) poser(versionMienne, mien, g), poser(versionAutre, autre, g);
        bool garderMienne = f.cibleÀCeProgramme;  // not an answer: cible's stands
        if (réponse) {
          const Avis a{QStringLiteral("L'événement « ") + versÉcran(DescriptionMémento(b, 1)) +
                           QStringLiteral(" » a été changé à la fois dans ") + f.ceProgramme +
                           QStringLiteral(" et dans ") + f.autreProgramme + QStringLiteral(".\r\n\r\n1. Dans ") +
                           f.ceProgramme + QStringLiteral(" :\r\n") + DécrireÉvénementMémento(versionMienne) +
                           QStringLiteral("\r\n\r\n2. Dans ") + f.autreProgramme + QStringLiteral(" :\r\n") +
                           DécrireÉvénementMémento(versionAutre) +
                           QStringLiteral("\r\n\r\nVoulez-vous garder la version 1 ?\r\n"
                                          "(Oui : la version 1 ; Non : la version 2.)"),
                       vbYesNo | vbQuestion};
          garderMienne = montrer(f.montrer, a) != vbNo;
        }
        r = garderMienne ? versionMienne : versionAutre;
      }
      // The warn-from date of the side whose date and options stand, else computed again.
      const QByteArray dateOptions = Mid(r, Champ::DateÉvénement, 10) + extrait(r, Options);
      if (dateOptions == Mid(m, Champ::DateÉvénement, 10) + extrait(m, Options))
        poser(r, m, Avertir);
      else if (dateOptions == Mid(t, Champ::DateÉvénement, 10) + extrait(t, Options))
        poser(r, t, Avertir);
      else
        MidSet(r, Champ::DateAvertir, avertirDe(r));
    }
    if (r == m) continue;
    // The place is j, not i: the record may stand elsewhere in cible than in avant.
    MidSet(cible, j * L + 1, r);
    issue.changé = true;
  }
  return issue;
}

// The closing byte 31 pins a search for this text to the start of a free slot; a used record,
// which begins with byte 30, does not match.
const QByteArray &FicheMémentoVide() {
  static const QByteArray vide = Space(LongueurFicheMémento - 1) + Chr(31);
  return vide;
}

QByteArray MotifMémento(const QByteArray &texte, int p) { return Mid(texte, p + Champ::Motif - 1, 10); }
QByteArray DateÉvénementMémento(const QByteArray &texte, int p) { return Mid(texte, p + Champ::DateÉvénement - 1, 10); }
QByteArray DateAvertirMémento(const QByteArray &texte, int p) { return Mid(texte, p + Champ::DateAvertir - 1, 10); }
int JoursMémento(const QByteArray &texte, int p) {
  return std::max(0, valeur(Trim(Mid(texte, p + Champ::Jours - 1, 2))));
}
char AffichageMémento(const QByteArray &texte, int p) { return caractère(texte, p, Champ::Affichage); }
char RépétitionMémento(const QByteArray &texte, int p) { return caractère(texte, p, Champ::Répétition); }
QByteArray DescriptionMémento(const QByteArray &texte, int p) {
  return Trim(Mid(texte, p + Champ::Description - 1, LongueurDescriptionMémento));
}

namespace {

// TexteDate into ten bytes.
void écrireDate(const QDate &d, std::array<char, 10> &t) {
  int année = 0, mois = 0, jour = 0;
  d.getDate(&année, &mois, &jour);
  if (!d.isValid() || année < 1 || année > 9999) {
    t.fill(' ');
    return;
  }
  t = {char('0' + année / 1000), char('0' + année / 100 % 10), char('0' + année / 10 % 10),
       char('0' + année % 10),   '-',
       char('0' + mois / 10),    char('0' + mois % 10),        '-',
       char('0' + jour / 10),    char('0' + jour % 10)};
}

}  // namespace

QByteArray TexteDate(const QDate &d) {
  std::array<char, 10> t;
  écrireDate(d, t);
  return QByteArray(t.data(), 10);
}

// The digits are checked one by one because toInt would also take a sign, as in "+5". A day the
// month lacks still gives an invalid QDate.
QDate LireDate(const QByteArray &texte) {
  if (texte.size() != 10 || texte[4] != '-' || texte[7] != '-') return {};
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (texte[i] < '0' || texte[i] > '9') return {};
  return QDate(valeur(texte.left(4)), valeur(texte.mid(5, 2)), valeur(texte.mid(8, 2)));
}

// Display 1 warns on the day itself, display 2 the given days before: 2024-03-05 with 7 days gives
// 2024-02-27. Other displays, or an unreadable date, give ten blanks.
QByteArray DateAvertissement(const QByteArray &dateÉvénement, char affichage, int jours) {
  const QDate d = LireDate(dateÉvénement);
  if (!d.isValid()) return Space(10);
  if (affichage == '1') return TexteDate(d);
  if (affichage == '2') return TexteDate(d.addDays(-jours));
  return Space(10);
}

// Needs a valid jour and a whole record at p, used or free, since the fields are overwritten in
// place.
void ÉcrireÉvénement(QByteArray &texte, int p, const QDate &jour, const QByteArray &description, char affichage,
                     int jours, char répétition) {
  const QByteArray date = TexteDate(jour);
  const QByteArray année = date.left(4), mois = date.mid(5, 2), j = date.mid(8, 2);
  MidSet(texte, p + Champ::Description - 1, LSet(Trim(description), LongueurDescriptionMémento));
  MidSet(texte, p + Champ::DateÉvénement - 1, date);
  MidSet(texte, p + Champ::Répétition - 1, QByteArray(1, répétition));
  // 2024-03-05 gives 2024/03/05 for a single event, xxxx/03/05 for a yearly one and xxxx/xx/05 for
  // a monthly one. MotifsDuJour builds the same three forms to find them.
  const QByteArray motif = (répétition == '4' || répétition == '5' ? QByteArray("xxxx") : année) + '/' +
                           (répétition == '4' ? QByteArray("xx") : mois) + '/' + j;
  MidSet(texte, p, Chr(DébutFiche) + motif);
  MidSet(texte, p + Champ::Affichage - 1, QByteArray(1, affichage));
  const int n = affichage == '2' ? jours : 0;
  MidSet(texte, p + Champ::Jours - 1, RSet(QByteArray::number(n), 2));
  MidSet(texte, p + Champ::DateAvertir - 1, DateAvertissement(date, affichage, n));
}

int PositionFicheVide(const QByteArray &texte) { return InStr(texte, FicheMémentoVide()); }

// Reuses the first free slot, else adds one. A cut-off tail is dropped first to keep the records
// aligned: 330 characters become 320, then 480, and the new slot is at 321.
int PlaceLibre(QByteArray &texte) {
  if (const int p = PositionFicheVide(texte)) return p;
  texte.truncate(texte.size() / LongueurFicheMémento * LongueurFicheMémento);
  texte += FicheMémentoVide();
  return fin(texte) - LongueurFicheMémento + 1;
}

// The slot stays in place, so the positions of the other records hold; RetirerÉvénement instead
// moves the later ones down by 160.
void EffacerÉvénement(QByteArray &texte, int p) { MidSet(texte, p, FicheMémentoVide()); }

void RetirerÉvénement(QByteArray &texte, int p) {
  if (p >= 1 && p <= texte.size()) texte.remove(p - 1, LongueurFicheMémento);
}

// Byte 30 in front ties the pattern to a record's start, so that 2024/03/05 typed in a description
// is not taken for an event.
QList<QByteArray> MotifsDuJour(int année, int mois, int jour) {
  const QByteArray début = Chr(DébutFiche);
  const QByteArray mm = deuxChiffres(mois), dd = deuxChiffres(jour);
  return {début + QByteArray::number(année).rightJustified(4, '0') + '/' + mm + '/' + dd,
          début + "xxxx/" + mm + '/' + dd, début + "xxxx/xx/" + dd};
}

bool JourAÉvénements(const QByteArray &texte, int année, int mois, int jour) {
  for (const QByteArray &m : MotifsDuJour(année, mois, jour))
    if (texte.contains(m)) return true;
  return false;
}

// The positions come grouped by pattern (single, yearly, monthly), not in ascending order. Each
// search resumes on the last character of the record found: after a match at 1 it starts at 160
// and can find the record at 161.
QList<int> ÉvénementsDuJour(const QByteArray &texte, int année, int mois, int jour) {
  QList<int> positions;
  for (const QByteArray &m : MotifsDuJour(année, mois, jour))
    for (int p = InStr(texte, m); p > 0; p = InStr(p + LongueurFicheMémento - 1, texte, m)) positions.append(p);
  return positions;
}

// Removes one free slot at most. Positions beyond it that were taken earlier no longer hold.
bool CompacterFicheVide(QByteArray &texte) {
  const int p = PositionFicheVide(texte);
  if (!p) return false;
  texte.remove(p - 1, LongueurFicheMémento);
  return true;
}

// A day the month lacks is lowered: 31 in February 2023 gives the 28th. A month or day below 1,
// such as the -1 of an unreadable pattern, gives an invalid date.
QDate DateAbaissée(int année, int mois, int jour) {
  if (mois < 1 || mois > 12 || jour < 1 || année < 1) return {};
  return QDate(année, mois, std::min(jour, QDate(année, mois, 1).daysInMonth()));
}

DatesHistorique DatesOccurrencesHistorique(const QByteArray &texte, int p, const QDate &aujourdhui) {
  DatesHistorique r;
  const qsizetype début = std::max(0, p + Champ::Motif - 2);  // as Mid reads it
  if (début + 10 > texte.size()) return r;
  const QByteArrayView motif = QByteArrayView(texte).sliced(début, 10);
  const int mois = valeur(motif.sliced(5, 2)), jour = valeur(motif.sliced(8, 2));
  auto ajouter = [&r](const QDate &d) {
    if (d.isValid()) écrireDate(d, r.dates[static_cast<size_t>(r.nombre++)]);
  };
  switch (RépétitionMémento(texte, p)) {
    case '3': {
      std::array<char, 10> &d = r.dates[static_cast<size_t>(r.nombre++)];
      // A single event's pattern is its date with slashes; it is copied as it stands, without
      // checking that the date exists.
      std::replace_copy(motif.begin(), motif.end(), d.begin(), '/', '-');
      break;
    }
    case '4': {
      // Last, this and next month, each with the day lowered: on 2024-03-15, day 31 gives
      // 2024-02-29, 2024-03-31 and 2024-04-30.
      const QDate premier(aujourdhui.year(), aujourdhui.month(), 1);
      for (int décalage : {-1, 0, 1}) {
        const QDate m = premier.addMonths(décalage);
        ajouter(DateAbaissée(m.year(), m.month(), jour));
      }
      break;
    }
    case '5':
      for (int décalage : {-1, 0, 1}) ajouter(DateAbaissée(aujourdhui.year() + décalage, mois, jour));
      break;
    default:
      break;
  }
  return r;
}

QList<QByteArray> OccurrencesHistorique(const QByteArray &texte, int p, const QDate &aujourdhui) {
  const DatesHistorique d = DatesOccurrencesHistorique(texte, p, aujourdhui);
  QList<QByteArray> dates;
  for (int i = 0; i < d.nombre; ++i) dates.append(QByteArray(d.dates[static_cast<size_t>(i)].data(), 10));
  return dates;
}

// Two tries are enough: when this month's or year's date is past, the next one is later than
// depuis. Day 31 strictly after 2024-01-31 gives 2024-02-29. An event that does not repeat has no
// next date, and the result is invalid.
QDate ProchaineOccurrence(const QByteArray &motif, char répétition, const QDate &depuis, bool strictement) {
  if (motif.size() < 10 || !depuis.isValid()) return {};
  const int mois = valeur(motif.mid(5, 2)), jour = valeur(motif.mid(8, 2));
  auto convient = [&](const QDate &d) { return d.isValid() && (strictement ? d > depuis : d >= depuis); };
  if (répétition == '4') {
    const QDate premier(depuis.year(), depuis.month(), 1);
    for (int décalage : {0, 1}) {
      const QDate m = premier.addMonths(décalage);
      const QDate d = DateAbaissée(m.year(), m.month(), jour);
      if (!d.isValid()) return {};
      if (convient(d)) return d;
    }
  } else if (répétition == '5') {
    for (int décalage : {0, 1}) {
      const QDate d = DateAbaissée(depuis.year() + décalage, mois, jour);
      if (!d.isValid()) return {};
      if (convient(d)) return d;
    }
  }
  return {};
}

// The pattern is left alone, so a monthly event of the 31st moved to February 29 returns to the
// 31st in March. Without a next occurrence both dates become blank.
void DéplacerÉvénement(QByteArray &texte, int p, const QDate &depuis, bool strictement) {
  const QDate d = ProchaineOccurrence(MotifMémento(texte, p), RépétitionMémento(texte, p), depuis, strictement);
  const QByteArray date = TexteDate(d);
  const char affichage = AffichageMémento(texte, p);
  MidSet(texte, p + Champ::DateÉvénement - 1, date);
  MidSet(texte, p + Champ::DateAvertir - 1,
         DateAvertissement(date, affichage, affichage == '2' ? JoursMémento(texte, p) : 0));
}

ÉvénementsDus SélectionnerDus(QByteArray &texte, const QDate &aujourdhui) {
  ÉvénementsDus r;
  const QByteArray jour = TexteDate(aujourdhui);
  for (int p = 1; p <= texte.size(); p += LongueurFicheMémento) {
    const char affichage = AffichageMémento(texte, p);
    if (affichage == '0') continue;
    // The texts compare in date order. A past event is passed over unless it repeats; a repeating
    // one is moved to today or later, which changes the text and is reported in déplacés.
    if (DateÉvénementMémento(texte, p) < jour) {
      const char répétition = RépétitionMémento(texte, p);
      if (répétition != '4' && répétition != '5') continue;
      DéplacerÉvénement(texte, p, aujourdhui, false);
      r.déplacés.append(p);
      // Moved onto a date that is still before today (a pattern that makes no date): not due.
      if (DateÉvénementMémento(texte, p) < jour) continue;
    }
    // An event on 2024-03-10 with 3 days of notice is due from 2024-03-07 through the 10th.
    if (jour >= DateAvertirMémento(texte, p)) r.positions.append(p);
  }
  return r;
}

// The limit lies one day, one month, three months or one year back for codes 8 to 11. Another code
// gives an empty limit, which the callers read as no purge. One month before 2024-03-31 is
// 2024-02-29.
QByteArray DateLimitePurge(const QDate &aujourdhui, int duréeMémento) {
  QDate d;
  switch (duréeMémento) {
    case 8:
      d = aujourdhui.addDays(-1);
      break;
    case 9:
      d = aujourdhui.addMonths(-1);
      break;
    case 10:
      d = aujourdhui.addMonths(-3);
      break;
    case 11:
      d = aujourdhui.addYears(-1);
      break;
    default:
      return {};
  }
  return TexteDate(d);
}

QByteArray PurgerTexteMémento(const QByteArray &texte, const QByteArray &limite) {
  QByteArray gardé;
  gardé.reserve(texte.size());
  // Records of 160 characters; the last one may be shorter and is judged alike.
  for (int p = 1; p <= texte.size(); p += LongueurFicheMémento) {
    const QByteArray fiche = Mid(texte, p, LongueurFicheMémento);
    // Repeating events stay whatever their date, and the limit day itself is kept. A free slot has
    // a blank date, below any real limit, so it goes too and the later records shift.
    if (Mid(fiche, Champ::Motif, 1) == "x" || Mid(fiche, Champ::DateÉvénement, 10) >= limite) gardé += fiche;
  }
  return gardé;
}

QByteArray PurgerMémento(const QByteArray &texte, const QDate &aujourdhui, int duréeMémento) {
  const QByteArray limite = DateLimitePurge(aujourdhui, duréeMémento);
  return limite.isEmpty() ? texte : PurgerTexteMémento(texte, limite);
}

void brancherAgenda() {
  servicesAgenda().Purger = [](QByteArray &texte, const QDate &aujourdhui, int duréeMémento) {
    const QByteArray limite = DateLimitePurge(aujourdhui, duréeMémento);
    // True says that a limit applied, even if no record was old enough to go.
    if (limite.isEmpty()) return false;
    texte = PurgerTexteMémento(texte, limite);
    return true;
  };
}

// ---- The agenda editor's model -----------------------------------------------

void InsérerDansListe(QList<ÉvénementListé> &liste, const ÉvénementListé &e) {
  // The order ignores case; an event goes after those with the same description, so equal ones
  // keep their order of insertion.
  const QByteArray clé = majuscules(e.description);
  qsizetype i = 0;
  while (i < liste.size() && majuscules(liste[i].description) <= clé) ++i;
  liste.insert(i, e);
}

QList<ÉvénementListé> ListerJour(QByteArray &texte, const QDate &jour) {
  // Done before the positions are taken, since removing a slot shifts the records after it. The
  // caller's text can change even for an invalid day.
  CompacterFicheVide(texte);
  QList<ÉvénementListé> liste;
  if (!jour.isValid()) return liste;
  for (int p : ÉvénementsDuJour(texte, jour.year(), jour.month(), jour.day()))
    InsérerDansListe(liste, {DescriptionMémento(texte, p), p});
  return liste;
}

char AffichageParDéfaut() {
  // Taken by reference: an out-of-range value is set to 2 in the settings as well.
  int &a = paramètres().AffichageÉvénement;
  if (a < 0 || a > 2) a = 2;
  return static_cast<char>('0' + a);
}

void ChoisirOptionMémento(ÉditionMémento &é, int option) {
  é.ÉvénementModifié = true;
  if (option >= 0 && option <= 2) {
    é.affichage = static_cast<char>('0' + option);
    // Displays 0 and 1 become the saved default; 2 applies to this event and leaves the default as
    // it was.
    if (option < 2) paramètres().AffichageÉvénement = option;
  } else if (option >= 3 && option <= 5) {
    é.répétition = static_cast<char>('0' + option);
  }
}

ÉditionMémento OuvrirÉvénement(const QByteArray &texte, int p, const QDate &jour) {
  ÉditionMémento é;
  é.jour = jour;
  if (p <= 0 || p > texte.size()) return é;
  é.PositionÉvénement = p;
  é.description = DescriptionMémento(texte, p);
  const int n = JoursMémento(texte, p);
  // Days absent from JoursAvisMémento become 1; likewise, an unknown display below becomes 0 and
  // an unknown repetition 3.
  é.jours = std::find(std::begin(JoursAvisMémento), std::end(JoursAvisMémento), n) != std::end(JoursAvisMémento)
                ? n
                : 1;
  const char a = AffichageMémento(texte, p), r = RépétitionMémento(texte, p);
  é.affichage = a >= '0' && a <= '2' ? a : '0';
  é.répétition = r >= '3' && r <= '5' ? r : '3';
  return é;
}

// An empty description frees the record but leaves PositionÉvénement as it was, so that ÉtapeListe
// can still find the event's row. The changed flag is cleared after a write alone: with an invalid
// day nothing is written and the change stays pending.
void VérifieChang21(QByteArray &texte, ÉditionMémento &é) {
  if (!é.ÉvénementModifié) return;
  const QByteArray description = Trim(é.description);
  if (description.isEmpty()) {
    if (é.PositionÉvénement > 0) EffacerÉvénement(texte, é.PositionÉvénement);
    return;
  }
  if (!é.jour.isValid()) return;
  if (é.PositionÉvénement <= 0) é.PositionÉvénement = PlaceLibre(texte);
  ÉcrireÉvénement(texte, é.PositionÉvénement, é.jour, description, é.affichage, é.jours, é.répétition);
  é.ÉvénementModifié = false;
}

// Comes after VérifieChang21: a new event has no position before that and would not be listed. A
// known row is removed and inserted anew, because a changed description can alter its place in the
// order.
bool ÉtapeListe(QByteArray &texte, QList<ÉvénementListé> &liste, const ÉditionMémento &é) {
  const QByteArray description = Trim(é.description);
  const auto porte = [&é](const ÉvénementListé &e) { return e.position == é.PositionÉvénement; };
  const auto it = std::find_if(liste.begin(), liste.end(), porte);
  if (it == liste.end()) {
    if (!description.isEmpty() && é.PositionÉvénement > 0) InsérerDansListe(liste, {description, é.PositionÉvénement});
  } else {
    liste.erase(it);
    if (!description.isEmpty())
      InsérerDansListe(liste, {description, é.PositionÉvénement});
    else if (é.PositionÉvénement > 0)
      EffacerÉvénement(texte, é.PositionÉvénement);
  }
  return !liste.isEmpty();
}

// nouveau must be a valid day: the record is blanked first, and VérifieChang21 writes nothing for
// an invalid one. The event goes back to the same position with the pattern of its new day. An
// event without a record just takes the date, and the result is false.
bool ChangerDateÉvénement(QByteArray &texte, ÉditionMémento &é, const QDate &nouveau) {
  é.jour = nouveau;
  if (é.PositionÉvénement <= 0) return false;
  EffacerÉvénement(texte, é.PositionÉvénement);
  é.ÉvénementModifié = true;
  VérifieChang21(texte, é);
  return true;
}

QDate DateSaisieAbaissée(const QByteArray &saisie) {
  QByteArray date;
  if (!VérifierDate(Trim(saisie), date)) return {};
  return DateAbaissée(date.left(4).toInt(), date.mid(5, 2).toInt(), date.mid(8, 2).toInt());
}

// ---- The store ------------------------------------------------------------------

ÉtatMémento &magasinMémento() {
  static ÉtatMémento m;
  return m;
}

QString FichierMémento() { return cheminDonnées(QStringLiteral("Memento.foy")); }

void LireMémento() {
  auto &m = magasinMémento();
  m.MémentoModifié = false;
  // Taken before the read, so that a file rewritten in between shows up as changed at the next
  // save.
  m.SignatureMémento = signatureFichier(trouverFichier(FichierMémento()));
  m.TexteMémento = lireMagasin(FichierMémento());
  m.MémentoLu = m.TexteMémento;
}

namespace {

// The agenda file rewritten since it was read here (the reminder answered
// meanwhile): its changes are merged into the text here. False
// when the file cannot be merged and the user keeps it as it is.
bool ReporterRéécritureMémento() {
  auto &m = magasinMémento();
  const QString chemin = trouverFichier(FichierMémento());
  if (m.SignatureMémento.isEmpty() || signatureFichier(chemin) == m.SignatureMémento) return true;
  QByteArray maintenant;
  if (LireFichierCompressé(maintenant, chemin, 0) != ÉtatLecture::Lu) return true;
  // Equal length is taken to mean that the records kept their places, as FusionnerMémento needs
  // between avant and après. MémentoLu serves as the common origin.
  if (maintenant.size() == m.MémentoLu.size()) {
    // An event changed on both sides: the user chooses where the changes meet.
    FusionMémento f;
    f.ceProgramme = QStringLiteral("Foyalis");
    f.autreProgramme = QStringLiteral("le mémento du démarrage");
    f.montrer = avertir;
    FusionnerMémento(m.TexteMémento, m.MémentoLu, maintenant, f);
    return true;
  }
  // Laid out anew elsewhere: no record-wise merge, the user chooses.
  const int r = avertir({QStringLiteral("L'agenda « ") + QDir::toNativeSeparators(chemin) +
                             QStringLiteral(" » a été modifié par un autre programme depuis que Foyalis l'a lu.\r\n"
                                            "Voulez-vous le remplacer par vos modifications ?\r\n"
                                            "(Non : l'agenda garde les modifications de l'autre programme "
                                            "et perd les vôtres.)"),
                         vbYesNo | vbExclamation, QStringLiteral("Agenda")});
  if (r == vbYes) return true;
  // The file is kept: text, origin and signature are all set to it, and false stops the save.
  m.TexteMémento = maintenant;
  m.MémentoLu = maintenant;
  m.SignatureMémento = signatureFichier(chemin);
  return false;
}

}  // namespace

void EnregistrerMémento() {
  auto &m = magasinMémento();
  if (!m.MémentoModifié) return;
  // Cleared before the merge: if the user keeps the file as it is, the save ends there with
  // nothing left to write.
  m.MémentoModifié = false;
  if (!ReporterRéécritureMémento()) return;
  // A blank agenda leaves no file.
  if (queDesBlancs(m.TexteMémento)) m.TexteMémento.clear();
  écrireMagasinSuivi(m.MémentoModifié, m.TexteMémento, FichierMémento(), dossierDonnées(),
                     dossierDonnées() + QStringLiteral("Memento.foy"));
  // Origin and signature advance if the flag is still clear after the write; otherwise the old
  // ones stay for the merge at the next attempt.
  if (!m.MémentoModifié) {
    m.MémentoLu = m.TexteMémento;
    m.SignatureMémento = signatureFichier(trouverFichier(FichierMémento()));
  }
}

void inscrireMagasinMémento() {
  EntréeMagasin &m = magasin(NomMagasin::Mémento);
  // The entry is rebuilt from empty. Its functions capture nothing and reach the store through
  // magasinMémento at each call, so they work on the current text.
  m = {};
  m.lire = [] { LireMémento(); };
  m.modifié = [] { return magasinMémento().MémentoModifié; };
  m.marquer = [](bool oui) { magasinMémento().MémentoModifié = oui; };
  m.texte = [] { return &magasinMémento().TexteMémento; };
  m.fichier = [] { return FichierMémento(); };
  m.vider = [] { magasinMémento().TexteMémento.clear(); };
  m.enregistrer = [] {
    if (magasinMémento().MémentoModifié) EnregistrerMémento();
    return true;
  };
  m.écrans = {QStringLiteral("Memento"), QStringLiteral("histmemo")};
  m.videAprèsEnregistrement = true;
}
