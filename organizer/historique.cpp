/*
 * Turns the memento's records into a dated history, answers questions about it and prints it.
 * OccurrencesÉvénements gives each record its dated rows and sorts them; PériodeOccurrences then
 * finds a period as one run of that sorted list, and TexteOccurrenceHistorique makes a cell's text
 * only when asked. Rows hold a record's position, counted from 1, and not its text, so they are
 * good only for the text they were built from. Dates are ten-character texts with the year first,
 * which puts byte order and time order in step.
 */
#include "organizer/historique.h"

#include <algorithm>
#include <cstring>

#include "core/calcul.h"
#include "organizer/memento.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

// Weeks start on Sunday: Qt numbers it 7, which the remainder turns into 0 days back, while a
// Wednesday (3) goes back three days.
QDate DébutSemaine(const QDate &jour) { return jour.addDays(-(jour.dayOfWeek() % 7)); }

QByteArray DébutPériode(const QByteArray &saisie, const QByteArray &débutCourant) {
  QByteArray date;
  // A text that is no date, or one that still gives an invalid day below, leaves the current start
  // in place.
  if (!VérifierDate(Trim(saisie), date)) return débutCourant;
  const QDate d = DateAbaissée(date.left(4).toInt(), date.mid(5, 2).toInt(), date.mid(8, 2).toInt());
  return d.isValid() ? TexteDate(d) : débutCourant;
}

QByteArray FinPériode(const QByteArray &début, int option) {
  const QDate d = LireDate(début);
  // Option 4 is answered before the start is checked, so it works even with an unreadable start.
  // The other ends are inclusive: from 2008-03-14, option 1 gives 2008-03-20, option 2 gives
  // 2008-04-13 and option 3 gives 2009-03-13.
  if (option == 4) return FinTousÉvénements;
  if (!d.isValid()) return début;
  switch (option) {
    case 1:
      return TexteDate(d.addDays(6));
    case 2:
      return TexteDate(d.addMonths(1).addDays(-1));
    case 3:
      return TexteDate(d.addYears(1).addDays(-1));
    default:
      return début;
  }
}

QByteArray DateEnMots(const QByteArray &date) {
  const QDate d = LireDate(date);
  if (!d.isValid()) return {};
  QByteArray mois = NomMois(d.month());
  mois[0] = static_cast<char>(minuscule(static_cast<unsigned char>(mois[0])));
  return QByteArray::number(d.day()) + ' ' + mois + ' ' + QByteArray::number(d.year());
}

QByteArray TexteAffichageHistorique(const QByteArray &texte, int p) {
  switch (AffichageMémento(texte, p)) {
    // The fixed texts are made once and shared by every row.
    case '0': {
      static const QByteArray pas = "Pas affich\xe9 au d\xe9marrage";
      return pas;
    }
    case '1': {
      static const QByteArray àLaDate = "\xc0 la date de l'\xe9v\xe9nement";
      return àLaDate;
    }
    case '2': {
      // Both the position and the field's number count from 1, hence the - 1.
      const QByteArray jours = Trim(Mid(texte, p + ChampMémento::Jours - 1, 2));
      return jours + (jours == "1" ? " jour" : " jours") + " avant sa date";
    }
    default:
      return {};
  }
}

QByteArray TexteRépétitionHistorique(char répétition) {
  switch (répétition) {
    case '3': {
      static const QByteArray aucune = "aucune";
      return aucune;
    }
    case '4': {
      static const QByteArray mensuelle = "mensuelle";
      return mensuelle;
    }
    case '5': {
      static const QByteArray annuelle = "annuelle";
      return annuelle;
    }
    default:
      return {};
  }
}

namespace {

// The trimmed description of the record at p, in the text.
QByteArrayView vueDescription(const QByteArray &texte, int p) {
  // Two counts from 1 make one offset from 0, hence the - 2. The view points into texte's own
  // bytes and is good only while texte is neither changed nor destroyed.
  const qsizetype début = std::max(0, p + ChampMémento::Description - 2);
  if (début >= texte.size()) return {};
  QByteArrayView v =
      QByteArrayView(texte).sliced(début, std::min<qsizetype>(LongueurDescriptionMémento, texte.size() - début));
  while (!v.isEmpty() && v.front() == ' ') v = v.sliced(1);
  while (!v.isEmpty() && v.back() == ' ') v.chop(1);
  return v;
}

// Byte order, then the shorter first (the order of QByteArray).
int comparerVues(QByteArrayView a, QByteArrayView b) {
  const qsizetype n = std::min(a.size(), b.size());
  // memcmp compares bytes as unsigned, so accented letters come after the plain ones. It is
  // skipped for an empty view, whose pointer may be null.
  if (const int r = n > 0 ? std::memcmp(a.data(), b.data(), static_cast<size_t>(n)) : 0) return r;
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QByteArrayView dateDe(const OccurrenceHistorique &o) { return QByteArrayView(o.date.data(), 10); }

}  // namespace

std::vector<OccurrenceHistorique> OccurrencesÉvénements(const QByteArray &texte, const QDate &aujourdhui) {
  std::vector<OccurrenceHistorique> occurrences;
  occurrences.reserve(static_cast<size_t>(3 * (texte.size() / LongueurFicheMémento + 1)));  // at most three a record
  for (int p = 1; p <= texte.size(); p += LongueurFicheMémento) {
    const DatesHistorique dates = DatesOccurrencesHistorique(texte, p, aujourdhui);
    if (dates.nombre == 0) continue;
    OccurrenceHistorique o;
    o.position = p;
    const QByteArrayView description = vueDescription(texte, p);
    // The first ten characters are copied into the row so that sorting neither reads the text
    // again nor allocates; longueurDébut tells how many of them count.
    const QByteArrayView début = description.first(std::min<qsizetype>(10, description.size()));
    std::copy(début.begin(), début.end(), o.début.begin());
    o.longueurDébut = static_cast<int>(début.size());
    // The rows of one record differ only by their date; they share its position and description.
    for (int i = 0; i < dates.nombre; ++i) {
      o.date = dates.dates[static_cast<size_t>(i)];
      occurrences.push_back(o);
    }
  }
  // The key "a", the date and the description's first ten characters; the
  // records' order among equal keys (a record's dates differ).
  std::sort(occurrences.begin(), occurrences.end(), [](const OccurrenceHistorique &a, const OccurrenceHistorique &b) {
    if (const int r = comparerVues(dateDe(a), dateDe(b))) return r < 0;
    if (const int r = comparerVues(QByteArrayView(a.début.data(), a.longueurDébut),
                                   QByteArrayView(b.début.data(), b.longueurDébut)))
      return r < 0;
    return a.position < b.position;
  });
  return occurrences;
}

// Gives the first row and the one after the last, with both début and fin included. For rows dated
// the 1st, 5th, 5th and 9th, a period from the 5th to the 8th gives {1, 3}. The second search
// starts at the first row found, so a fin before début gives an empty run and not a negative one.
std::pair<qsizetype, qsizetype> PériodeOccurrences(const std::vector<OccurrenceHistorique> &occurrences,
                                                   const QByteArray &début, const QByteArray &fin) {
  // Sorted by date: the period's rows are one run.
  const auto premier = std::partition_point(occurrences.begin(), occurrences.end(), [&](const OccurrenceHistorique &o) {
    return comparerVues(dateDe(o), début) < 0;
  });
  const auto après = std::partition_point(premier, occurrences.end(), [&](const OccurrenceHistorique &o) {
    return comparerVues(dateDe(o), fin) <= 0;
  });
  return {premier - occurrences.begin(), après - occurrences.begin()};
}

QByteArray TexteOccurrenceHistorique(const QByteArray &texte, const OccurrenceHistorique &o, int colonne) {
  switch (colonne) {
    case 0:
      return QByteArray(o.date.data(), 10);
    case 1:
      return DescriptionMémento(texte, o.position);
    case 2:
      return TexteAffichageHistorique(texte, o.position);
    case 3:
      return TexteRépétitionHistorique(RépétitionMémento(texte, o.position));
    case 4:
      return ' ' + QByteArray::number(o.position);
    default:
      return {};
  }
}

QList<LigneHistorique> ConstruireHistorique(const QByteArray &texte, const QByteArray &début, const QByteArray &fin,
                                            const QDate &aujourdhui, QByteArray &dernière) {
  const std::vector<OccurrenceHistorique> occurrences = OccurrencesÉvénements(texte, aujourdhui);
  if (!occurrences.empty()) {
    // The list is sorted, so its last row has the latest date of all events, inside the period or
    // not. dernière is only ever raised here.
    const QByteArray plusTard = TexteOccurrenceHistorique(texte, occurrences.back(), 0);
    if (plusTard > dernière) dernière = plusTard;
  }
  const auto [premier, après] = PériodeOccurrences(occurrences, début, fin);
  QList<LigneHistorique> lignes;
  lignes.reserve(après - premier);
  for (qsizetype i = premier; i < après; ++i) {
    const OccurrenceHistorique &o = occurrences[static_cast<size_t>(i)];
    LigneHistorique l;
    l.date = TexteOccurrenceHistorique(texte, o, 0);
    l.description = TexteOccurrenceHistorique(texte, o, 1);
    l.clé = "a" + l.date + l.description.left(10);
    l.affichage = TexteOccurrenceHistorique(texte, o, 2);
    l.répétition = TexteOccurrenceHistorique(texte, o, 3);
    l.position = o.position;
    lignes.append(l);
  }
  return lignes;
}

QByteArray TitreHistorique(const QByteArray &début, const QByteArray &fin, bool avecLignes) {
  QByteArray t = " Historique de l'agenda et du m\xe9mento";
  if (avecLignes) t += " (du " + DateEnMots(début) + " au " + DateEnMots(fin) + ")";
  return t;
}

QByteArray TexteCourtHistorique(const QByteArray &description) {
  // The cut falls on the first blank from character 30 to 45, which is kept; otherwise at 45. With
  // a blank at 37 the result has 37 characters, and a description shorter than 30 comes back
  // whole.
  const int blanc = InStr(30, description, " ");
  return blanc > 0 && blanc < 46 ? Left(description, blanc) : Left(description, 45);
}

QByteArray LégendeSupprimerUn(const QByteArray &description) {
  return QByteArray("Supprimer seulement l'\xe9v\xe9nement") + CRLF + "\xab " + TexteCourtHistorique(description) +
         "... \xbb .";
}

QByteArray QuestionSuppression(const QByteArray &légende) {
  QByteArray l = Trim(légende);
  if (l.isEmpty()) return "D\xe9sirez-vous  ?";
  l[0] = static_cast<char>(minuscule(static_cast<unsigned char>(l[0])));
  // Drops the caption's closing period: "Supprimer tout." becomes "Désirez-vous supprimer tout ?".
  // Any caption given here must therefore end with a character that can go.
  l.chop(1);
  return "D\xe9sirez-vous " + l + " ?";
}

// The loop uses the positions as they were given, so erasing must leave every record in its place.
// RetirerÉvénement is called only for a single position, when no other one is waiting that a shift
// could make wrong.
void SupprimerLignes(QByteArray &texte, const QList<int> &positions) {
  for (int p : positions)
    if (p >= 1) EffacerÉvénement(texte, p);
  if (positions.size() == 1 && positions.first() >= 1) RetirerÉvénement(texte, positions.first());
}

// Gives one or two lines; the second is not cut again. Widths are measured with the printer's
// current font, so the caller sets size and weight first.
QList<QByteArray> CouperCelluleHistorique(const Imprimante &p, const QByteArray &texte, double largeur) {
  if (texte.size() < 5 || p.TextWidth(texte) <= largeur) return {texte};
  int coupe = 0;
  // Goes on to the end so that the last blank that still fits wins. Starting at 4 keeps at least
  // four characters on the first line.
  for (int i = 4; i < texte.size(); ++i)
    if (texte[i] == ' ' && p.TextWidth(texte.left(i)) <= largeur) coupe = i;
  if (coupe == 0) {
    // No blank to cut at: as many characters as fit, at least one.
    coupe = 1;
    while (coupe < texte.size() && p.TextWidth(texte.left(coupe + 1)) <= largeur) ++coupe;
  }
  return {Trim(texte.left(coupe)), Trim(texte.mid(coupe))};
}

namespace {

constexpr double GaucheDate = 850, LargeurDate = 960 * 1.45;
// The text column starts at 850 + 1392 = 2242 and ends at 11087, just short of the rule's end.
constexpr double GaucheTexte = GaucheDate + LargeurDate, LargeurTexte = 6100 * 1.45;
constexpr double FinTrait = 11180;  // (960 + 6100 + 650) x 1.45, rounded
// A step of 520 holds two lines of text, at 0 and 260, and the rule at 500.
constexpr double HautPage = 800, PasLigne = 520;

// Prints the pages from top to bottom, with y as the top of the next row. Call page() first, then
// rangée for each row, then numéro for the last page.
class ImpressionHistorique {
 public:
  ImpressionHistorique(Imprimante &p, const QByteArray &titre) : p(p), titre(titre), limite(p.Height() - 1800) {}

  void page() {
    p.CurrentY = HautPage;
    p.CurrentX = GaucheDate;
    p.FontSize = 11;
    p.FontBold = true;
    p.Print(titre);
    y = HautPage + 500;
    rangée("Date de l'\xe9v\xe9nement", "\xc9v\xe9nements", true);
  }

  void rangée(const QByteArray &date, const QByteArray &description, bool entête) {
    // The heading skips this test: page() itself calls rangée, and the two would otherwise call
    // each other. The number goes on before NewPage because it belongs to the page being left.
    if (!entête && y >= limite) {
      numéro();
      p.NewPage();
      page();
    }
    p.FontSize = 10;
    p.FontBold = entête;
    cellule(date, GaucheDate, LargeurDate, entête);
    cellule(description, GaucheTexte, LargeurTexte, entête);
    p.Line(GaucheDate, y + 500, FinTrait, y + 500);
    y += PasLigne;
  }

  // The first page bears no number. A row starts above limite, so its rule ends above limite +
  // 500, where the number stands.
  void numéro() {
    if (p.Page() < 2) return;
    p.FontSize = 10;
    p.FontBold = false;
    p.CurrentX = p.Width() / 2 - 200;
    p.CurrentY = limite + 500;
    p.Print(QByteArray::number(p.Page()));
  }

 private:
  void cellule(const QByteArray &texte, double gauche, double largeur, bool entête) {
    const QList<QByteArray> lignes = CouperCelluleHistorique(p, texte, largeur);
    for (int i = 0; i < lignes.size(); ++i) {
      double x = gauche;
      // Only the second line of a heading is centred, and never to the left of its column.
      if (entête && i == 1) x += std::max(0.0, (largeur - p.TextWidth(lignes[i])) / 2);
      p.CurrentX = x;
      p.CurrentY = y + 260 * i;
      p.Print(lignes[i]);
    }
  }

  Imprimante &p;
  const QByteArray titre;
  const double limite;
  double y = HautPage;
};

}  // namespace

bool ImprimerHistorique(Imprimante &p, const QByteArray &titre, const QList<LigneImpriméeHistorique> &lignes) {
  p.setOrientation(vbPRORPortrait);
  if (!p.setFontName(QStringLiteral("Arial"))) p.setFontName(QStringLiteral("Times New Roman"));
  p.DrawWidth = 1;
  p.ForeColor = Qt::black;
  p.FontItalic = false;
  ImpressionHistorique impression(p, titre);
  impression.page();
  for (const LigneImpriméeHistorique &l : lignes) impression.rangée(l.date, l.description, false);
  // rangée numbers only the pages it leaves, so the last one is done here, before EndDoc closes
  // the document. Without lines, the title and the headings are still printed.
  impression.numéro();
  return p.EndDoc();
}
