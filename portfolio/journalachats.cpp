/*
 * Sorts, formats, corrects, deletes and prints fixed-length purchase records packed end to end in
 * one byte string per year. For display, record indexes are sorted on upper-case keys, then each
 * cell is read from its record, and column 8 carries the record's 1-based byte position. The edit
 * and delete functions take that position back; a deletion or a move to another year shifts the
 * records behind it, so positions read earlier go stale and the rows must be built again. Printing
 * works on rows already built and tracks its height on the page in one small class.
 */
#include "portfolio/journalachats.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <numeric>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/miseenpage.h"
#include "core/nombrerapide.h"
#include "core/parametres.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/placement.h"

namespace {

QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

constexpr int BlocsLus = MaxLignesAchats; // blocks 0 to 20 are the file's

// Strictly above 1980, so 1981 is the first year listed; CorrigerAchat refuses earlier years with
// the same threshold, and the two must stay in step.
bool annéeValable(const QByteArray &bloc) {
  return LireNombre(bloc.left(4)) > 1980;
}

// A field's number for the grid, without its decimals beyond the limit.
QByteArray nombreAffiché(QByteArrayView champ, int décimales, int limite) {
  QByteArray t = FormatNombreRapide(LireNombre(champ), décimales);
  // A limit of 0 means no limit. The decimals are cut, not rounded: under a limit of 9 the ten
  // bytes "12345,6789" become "12345". A whole part longer than the limit stays entire, since a
  // shortened one would read as another number.
  if (limite > 0 && t.size() > limite) {
    const int s = t.indexOf(paramètres().SéparateurDécimal);
    if (s >= 0) t.truncate(s);
  }
  return t;
}

// Bytes compare as unsigned, so accented letters come after the ASCII ones. When one text begins
// the other, the shorter comes first.
int comparerOctets(const QByteArray &x, const QByteArray &y) {
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  if (const int r = std::memcmp(x.constData(), y.constData(), static_cast<size_t>(n))) return r < 0 ? -1 : 1;
  return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}


// Number of years the blocks hold once compacted (none dropped).
int annéesGardées(std::span<const QByteArray> blocs) {
  // Compacting rewrites the array it is given, so the count is made on a copy and the caller's
  // blocks keep their places.
  std::array<QByteArray, NbBlocsAchats> copie;
  std::copy_n(blocs.begin(), std::min<size_t>(blocs.size(), copie.size()),
              copie.begin());
  return CompacterAchats(copie, NbBlocsAchats);
}

} // namespace

std::array<int, ColonnesJournal> LargeursJournalPour(bool parTitre) {
  auto l = LargeursJournal;
  if (parTitre)
    std::swap(l[0], l[1]);
  return l;
}

std::array<QByteArray, ColonnesJournal> EntêtesJournal(bool parTitre) {
  std::array<QByteArray, ColonnesJournal> e{cp("Date d'achat"),
                                            cp("Titres des placements"),
                                            cp("Coût d'achat"),
                                            cp("Quantité"),
                                            cp("Cours"),
                                            cp("Échéance"),
                                            cp("Taux"),
                                            cp("Type"),
                                            {}};
  if (parTitre)
    std::swap(e[0], e[1]);
  return e;
}

AnnéesAchats ListeAnnéesAchats(std::span<const QByteArray> blocs,
                               const QByteArray &choisie, int annéeCourante) {
  AnnéesAchats r;
  const int n = std::min<int>(BlocsLus, static_cast<int>(blocs.size()));
  for (int i = 0; i < n; ++i) {
    const QByteArray année = blocs[i].left(4);
    // The size test skips empty or truncated blocks, and a year held by two blocks is listed once.
    if (année.size() == 4 && annéeValable(année) && !r.années.contains(année))
      r.années.append(année);
  }
  std::sort(r.années.begin(), r.années.end());
  if (r.années.isEmpty())
    return r;
  if (!choisie.isEmpty() && r.années.contains(choisie)) {
    r.proposée = choisie;
    return r;
  }
  // The years are ascending and the last match wins: with 2019, 2021 and 2030 listed and 2024 as
  // the current year, 2021 is proposed.
  for (const QByteArray &a : r.années)
    if (LireNombre(a) <= annéeCourante)
      r.proposée = a;
  if (r.proposée.isEmpty())
    r.proposée = r.années.first();
  return r;
}

int BlocAchatsDeLAnnée(std::span<const QByteArray> blocs,
                       const QByteArray &année) {
  // Without this test an empty year would match the first empty block, whose first four bytes are
  // empty too.
  if (année.size() != 4)
    return -1;
  const int n = std::min<int>(BlocsLus, static_cast<int>(blocs.size()));
  for (int i = 0; i < n; ++i)
    if (blocs[i].left(4) == année)
      return i;
  return -1;
}

int ComparerClés(const QByteArray &a, const QByteArray &b) { return comparerOctets(majuscules(a), majuscules(b)); }

QByteArray LettreType(const QByteArray &code) {
  if (code.isEmpty())
    return {};
  // Code "0" (48) gives "A" (65) and "9" gives "J". The upper bound "[" (91) is reached by code
  // "J" (74).
  const int lettre = 65 + static_cast<unsigned char>(code[0]) - 48;
  if (lettre < 'A' || lettre > '[')
    return {};
  return QByteArray(1, static_cast<char>(lettre));
}

QByteArray NomTypeLettre(const QByteArray &lettre) {
  if (lettre.size() != 1 || lettre[0] < 'A' || lettre[0] > 'Z')
    return {};
  // Undoes the shift of LettreType: "A" (65) less 17 is "0" (48). The place found in CodesTypes
  // indexes TypesPlacement, so both lists must keep the same order.
  const int i = CodesTypes().indexOf(static_cast<char>(lettre[0] - 17));
  if (i < 0)
    return {};
  return TypesPlacement()[static_cast<size_t>(i)].mid(1);
}

namespace {

// Rounds up so that a short last record counts: 250 bytes of 100-byte records make 3.
int fichesDuBloc(const QByteArray &bloc) {
  return static_cast<int>((bloc.size() + LongueurFicheAchat - 1) / LongueurFicheAchat);
}

// Field positions count from 1 and views from 0. The result points into the record's bytes and
// lives no longer than they do.
QByteArrayView champ(QByteArrayView f, ChampAchat c) { return f.sliced(c.position - 1, c.largeur); }

// Record i of the block; a short last record reads as blank-padded (into
// complet).
QByteArrayView ficheDuBloc(const QByteArray &bloc, int i, QByteArray &complet) {
  // The view returned points either into the block or into complet, so both must outlive it, and
  // reusing complet for another record can invalidate an earlier view.
  const qsizetype début = qsizetype(i) * LongueurFicheAchat;
  if (début + LongueurFicheAchat <= bloc.size()) return QByteArrayView(bloc).sliced(début, LongueurFicheAchat);
  complet = LSet(bloc.mid(début), LongueurFicheAchat);
  return complet;
}

// A sort key on the stack: by date yyyymmdd, "A" and five bytes of the
// title; by title the trimmed title, "A" and "mm-dd".
struct CléAchat {
  // The longest key is the one by title: 30 bytes of title, "A" and the 5 of "mm-dd", 36 in all.
  // ajouter checks no bounds, so a longer key needs a larger array here.
  std::array<char, ChampsAchat::Titre.largeur + 6> octets;
  int taille = 0;
  void ajouter(QByteArrayView v) {
    std::memcpy(octets.data() + taille, v.data(), static_cast<size_t>(v.size()));
    taille += static_cast<int>(v.size());
  }
};

// For "2021-03-15" and the title "ABCDEF", the key by date is "20210315AABCDE" and the key by
// title "ABCDEFA03-15". The year is left out by title because a block holds a single year.
CléAchat cléAchat(QByteArrayView f, bool parTitre) {
  const QByteArrayView date = champ(f, ChampsAchat::Date), titre = champ(f, ChampsAchat::Titre);
  CléAchat k;
  if (parTitre) {
    k.ajouter(titre.trimmed());
    k.ajouter("A");
    k.ajouter(date.sliced(5));
  } else {
    k.ajouter(date.first(4));
    k.ajouter(date.sliced(5, 2));
    k.ajouter(date.sliced(8, 2));
    k.ajouter("A");
    k.ajouter(titre.first(5));
  }
  return k;
}

// The date's digits as the key reads them, with dashes.
QByteArray dateAvecTirets(QByteArrayView date) {
  // Only the digit positions are copied, so the dashes show whatever separators the record stores.
  QByteArray d(10, '-');
  std::memcpy(d.data(), date.data(), 4);
  std::memcpy(d.data() + 5, date.data() + 5, 2);
  std::memcpy(d.data() + 8, date.data() + 8, 2);
  return d;
}

} // namespace

std::vector<int> OrdreHistoriqueAchats(const QByteArray &bloc, bool parTitre) {
  const int n = fichesDuBloc(bloc);
  // The keys in upper case, made once; the records sorted by their index.
  std::vector<CléAchat> plis(static_cast<size_t>(n));
  QByteArray complet;
  for (int i = 0; i < n; ++i) {
    CléAchat &k = plis[static_cast<size_t>(i)];
    // The key copies its bytes out of the record, which is why complet can serve again for the
    // next one.
    k = cléAchat(ficheDuBloc(bloc, i, complet), parTitre);
    for (int j = 0; j < k.taille; ++j)
      k.octets[static_cast<size_t>(j)] =
          static_cast<char>(majuscule(static_cast<unsigned char>(k.octets[static_cast<size_t>(j)])));
  }
  std::vector<int> ordre(static_cast<size_t>(n));
  std::iota(ordre.begin(), ordre.end(), 0);
  // Equal keys keep the records' order.
  std::sort(ordre.begin(), ordre.end(), [&](int a, int b) {
    const CléAchat &x = plis[static_cast<size_t>(a)], &y = plis[static_cast<size_t>(b)];
    if (const int r = std::memcmp(x.octets.data(), y.octets.data(), static_cast<size_t>(std::min(x.taille, y.taille))))
      return r < 0;
    // std::sort is not stable by itself; the index as last criterion settles ties and gives the
    // same order at each call.
    return x.taille != y.taille ? x.taille < y.taille : a < b;
  });
  return ordre;
}

QByteArray CelluleHistoriqueAchats(const QByteArray &bloc, int fiche, int colonne, bool parTitre) {
  if (fiche < 0 || fiche >= fichesDuBloc(bloc)) return {};
  QByteArray complet;
  const QByteArrayView f = ficheDuBloc(bloc, fiche, complet);
  switch (colonne) {
  case 0:
    return parTitre ? champ(f, ChampsAchat::Titre).trimmed().toByteArray()
                    : dateAvecTirets(champ(f, ChampsAchat::Date));
  case 1:
    return champ(f, parTitre ? ChampsAchat::Date : ChampsAchat::Titre).trimmed().toByteArray();
  case 2:
    return nombreAffiché(champ(f, ChampsAchat::Coût), 2, 12);
  case 3:
    return nombreAffiché(champ(f, ChampsAchat::Quantité), 4, 11);
  case 4:
    return nombreAffiché(champ(f, ChampsAchat::Prix), 4, 9);
  case 5:
    return champ(f, ChampsAchat::Échéance).trimmed().toByteArray();
  case 6:
    return nombreAffiché(champ(f, ChampsAchat::Taux), 3, 7);
  case 7:
    return LettreType(champ(f, ChampsAchat::Type).toByteArray());
  case 8:
    // Record 2 gives 201, the form of position that SaisieDeFiche, CorrigerAchat and
    // SupprimerAchat expect.
    return QByteArray::number(1 + fiche * LongueurFicheAchat);
  default:
    return {};
  }
}

QList<RangéeAchat> RemplirHistoriqueAchats(const QByteArray &bloc, bool parTitre) {
  const std::vector<int> ordre = OrdreHistoriqueAchats(bloc, parTitre);
  QList<RangéeAchat> rangées(static_cast<qsizetype>(ordre.size()));
  for (size_t j = 0; j < ordre.size(); ++j)
    for (int c = 0; c < ColonnesJournal; ++c)
      rangées[static_cast<qsizetype>(j)][static_cast<size_t>(c)] =
          CelluleHistoriqueAchats(bloc, ordre[j], c, parTitre);
  return rangées;
}

// The limit of 0 keeps the decimals however long the number: these texts go back into the record
// through NombreCorrigé, and a cut made for display would be saved as the amount.
SaisieAchat SaisieDeFiche(const QByteArray &bloc, int position) {
  const FicheAchat f(Mid(bloc, position, LongueurFicheAchat));
  return {Trim(f.champ(ChampsAchat::Titre)),
          Trim(f.champ(ChampsAchat::Date)),
          nombreAffiché(f.champ(ChampsAchat::Coût), 2, 0),
          nombreAffiché(f.champ(ChampsAchat::Quantité), 4, 0),
          nombreAffiché(f.champ(ChampsAchat::Prix), 4, 0),
          Trim(f.champ(ChampsAchat::Échéance)),
          nombreAffiché(f.champ(ChampsAchat::Taux), 3, 0)};
}

QByteArray NombreCorrigé(const QByteArray &saisie, int largeur) {
  const char sd = paramètres().SéparateurDécimal,
             sm = paramètres().SéparateurMilliers;
  QByteArray t = saisie;
  // Each character is replaced at most once, so swapped separators do not interfere: with "." for
  // decimals and "," for thousands, "1,234.50" becomes "1 234.50".
  for (char &c : t) {
    if (c == sd)
      c = '.';
    else if (c == sm)
      c = ' ';
  }
  return LSet(t, largeur);
}

QByteArray MarquerTitre(const QByteArray &titre) {
  if (titre.startsWith('\x9E') || titre.startsWith('\x80'))
    return titre;
  return '\x9E' + titre;
}

bool VérifierDateAchat(const QByteArray &saisie, QByteArray &normalisée,
                       int annéeCourante) {
  if (!VérifierDate(saisie, normalisée))
    return false;
  // A date refused only for its year has already been written to normalisée, so the result must be
  // tested before using it.
  return LireNombre(normalisée.left(4)) <= annéeCourante;
}

RésultatCorrection CorrigerAchat(std::span<QByteArray> blocs, int bloc,
                                 int position, const SaisieAchat &s,
                                 int annéeCourante) {
  RésultatCorrection r;
  // A record starts only at 1, 101, 201 and so on; any other position would write across two
  // records.
  if (bloc < 0 || bloc >= static_cast<int>(blocs.size()) || position < 1 ||
      (position - 1) % LongueurFicheAchat ||
      position > blocs[static_cast<size_t>(bloc)].size()) {
    r.message = QStringLiteral("Cet achat n'est plus dans l'historique.");
    return r;
  }
  QByteArray date;
  if (!VérifierDate(s.date, date)) {
    r.message = QStringLiteral("La date d'achat « %1 » n'est pas valide.")
                    .arg(versÉcran(s.date));
    return r;
  }
  const int annéeAchat = static_cast<int>(LireNombre(date.left(4)));
  if (annéeAchat > annéeCourante) {
    r.message =
        QStringLiteral("La date d'achat ne peut pas dépasser l'année %1.")
            .arg(annéeCourante);
    return r;
  }
  if (annéeAchat < 1981) {
    r.message = QStringLiteral(
        "L'historique des achats ne garde pas les achats faits avant 1981.");
    return r;
  }
  QByteArray &source = blocs[static_cast<size_t>(bloc)];
  // The edits go to a separate record, and fields without a box, such as the type, keep their
  // stored values.
  FicheAchat f(Mid(source, position, LongueurFicheAchat));
  f.poser(ChampsAchat::Titre, LSet(s.titre, ChampsAchat::Titre.largeur));
  f.poser(ChampsAchat::Date, LSet(date, ChampsAchat::Date.largeur));
  f.poser(ChampsAchat::Coût, NombreCorrigé(s.coût, ChampsAchat::Coût.largeur));
  f.poser(ChampsAchat::Quantité,
          NombreCorrigé(s.quantité, ChampsAchat::Quantité.largeur));
  f.poser(ChampsAchat::Prix, NombreCorrigé(s.cours, ChampsAchat::Prix.largeur));
  f.poser(ChampsAchat::Échéance,
          LSet(s.échéance, ChampsAchat::Échéance.largeur));
  f.poser(ChampsAchat::Taux, NombreCorrigé(s.taux, ChampsAchat::Taux.largeur));

  const QByteArray année = f.année();
  if (année == source.left(4)) {
    // The count stops at the block's end for a short last record: with 250 bytes and position 201,
    // the 50 remaining bytes are replaced by the full record.
    source.replace(
        position - 1,
        std::min<qsizetype>(LongueurFicheAchat, source.size() - position + 1),
        f.texte());
    r.accepté = true;
    return r;
  }
  // The move is tried on a copy: refused, nothing changes.
  std::array<QByteArray, NbBlocsAchats> essai;
  std::copy_n(blocs.begin(), std::min<size_t>(blocs.size(), essai.size()),
              essai.begin());
  QByteArray &départ = essai[static_cast<size_t>(bloc)];
  départ.remove(position - 1, LongueurFicheAchat);
  const int avant = annéesGardées(blocs);
  // The limit is the larger of MaxLignesAchats and the count before the move, so a journal already
  // over it can still be corrected if the count does not grow. With 21 years held, moving one of
  // several purchases to a new year would make 22 and is refused; moving a year's only purchase
  // there leaves 21 and passes.
  if (!JoindreAchat(essai, f.texte()) ||
      annéesGardées(essai) > std::max(MaxLignesAchats, avant)) {
    r.message =
        QStringLiteral("L'historique des achats garde au plus %1 années : "
                       "l'achat ne peut pas passer à l'année %2.")
            .arg(MaxLignesAchats)
            .arg(versÉcran(année));
    return r;
  }
  std::copy_n(essai.begin(), std::min<size_t>(blocs.size(), essai.size()),
              blocs.begin());
  r.accepté = true;
  r.déplacé = true;
  return r;
}

bool SupprimerAchat(QByteArray &bloc, int position) {
  if (position < 1 || (position - 1) % LongueurFicheAchat ||
      position > bloc.size())
    return false;
  // The record is blanked, then the block is rebuilt from the records that are not blank. Reading
  // in steps of one record length keeps the rest aligned; the block ends up empty when its last
  // purchase goes.
  MidSet(bloc, position, LongueurFicheAchat, Space(LongueurFicheAchat));
  QByteArray reste;
  reste.reserve(bloc.size());
  for (int p = 1; p <= bloc.size(); p += LongueurFicheAchat) {
    const QByteArray f = Mid(bloc, p, LongueurFicheAchat);
    if (!Trim(f).isEmpty())
      reste += f;
  }
  bloc = reste;
  return true;
}

QString QuestionSuppressionAchats(const QString &légende) {
  QString t = légende;
  if (!t.isEmpty()) {
    t[0] = t[0].toLower();
    // Drops the caption's final period, so a caption must end with one: "Supprimer TOUS les titres
    // de l'année 2020." gives "Désirez-vous supprimer TOUS les titres de l'année 2020?".
    t.chop(1);
  }
  return QStringLiteral("Désirez-vous ") + t + QStringLiteral("?");
}

QString LégendeSuppressionAnnée(const QByteArray &année) {
  return QStringLiteral("Supprimer TOUS les titres de l'année ") +
         versÉcran(année) + QStringLiteral(".");
}

QString LégendeSuppressionTitre(const QByteArray &titre,
                                const QByteArray &date) {
  return QStringLiteral("Supprimer le titre") + FinLigne +
         QStringLiteral("« ") + versÉcran(titre) + QStringLiteral(" »") +
         FinLigne + QStringLiteral("acheté le ") + versÉcran(date) +
         QStringLiteral(".");
}

QByteArray BorneDateImpression(const QByteArray &saisie,
                               const QByteArray &défaut) {
  QByteArray d;
  if (Trim(saisie).isEmpty() || !VérifierDate(saisie, d) ||
      d.left(4) != défaut.left(4))
    return défaut;
  return d;
}

// The keys must already be ascending in the order of ComparerClés, since each end is the first
// match met from its side. Bounds falling between two neighbours cross over: keys 03-01 and 06-01
// with bounds 04-01 and 05-01 give premier 1 and dernier 0, hence false.
bool PlageImpression(const QList<QByteArray> &clés,
                     const QByteArray &borneBasse, const QByteArray &borneHaute,
                     int &premier, int &dernier) {
  premier = dernier = -1;
  for (int i = 0; i < clés.size(); ++i)
    if (ComparerClés(clés[i], borneBasse) >= 0) {
      premier = i;
      break;
    }
  for (int i = static_cast<int>(clés.size()) - 1; i >= 0; --i)
    if (ComparerClés(clés[i], borneHaute) <= 0) {
      dernier = i;
      break;
    }
  return premier >= 0 && dernier >= premier;
}

// ---------------------------------------------------------------------------
// Printout

namespace {

constexpr double Gauche = 700;
constexpr double HautDePage = 800;
constexpr double Écart = 1.5;

// The height y is shared with the caller: page sets it to the first row under the header, while
// rangée prints at y without moving it. The limit is read from the printer once, at construction,
// so the orientation must be set before.
class ImpressionJournal {
public:
  ImpressionJournal(Imprimante &p, QByteArray titre, bool parTitre, int taille,
                    int h)
      : p(p), titre(std::move(titre)), colonneTitre(parTitre ? 0 : 1),
        taille(taille), H(h), limite(p.Height() - 1800) {}

  void page(const RangéeImprimée &entête) {
    y = HautDePage;
    p.CurrentX = Gauche;
    p.CurrentY = y;
    p.FontSize = 12;
    p.FontBold = true;
    p.Print(titre);
    p.FontBold = false;
    p.FontSize = taille;
    y += 500;
    rangée(entête);
    y += H;
  }

  void rangée(const RangéeImprimée &r) {
    double droite = Gauche;
    for (int c = 0; c <= 7; ++c) {
      const double largeur = LargeursColonnes[static_cast<size_t>(c)];
      const double gauche = droite;
      // Advanced before the empty-cell test, so that an empty cell still takes up its width.
      droite += largeur * Écart;
      QByteArray t = r.cellules[static_cast<size_t>(c)];
      if (t.isEmpty())
        continue;
      // The weight is set before measuring because bold text is wider, and both the cut and the
      // right alignment depend on TextWidth.
      p.FontBold = r.gras[static_cast<size_t>(c)];
      if (c == colonneTitre)
        while (!t.isEmpty() && p.TextWidth(t) >= (largeur + 200) * Écart)
          t.chop(1);
      // The date and title columns start at their left edge; the others end at their right edge.
      p.CurrentX = c <= 1 ? gauche : droite - p.TextWidth(t);
      p.CurrentY = y;
      p.Print(t);
    }
    p.FontBold = false;
  }

  bool débordera() const { return y + H > limite; }

  // Prints on the current page below the rows' limit, so it has to run before NewPage.
  void numéro() {
    if (p.Page() < 2)
      return;
    const QByteArray n = QByteArray::number(p.Page());
    p.FontBold = false;
    p.CurrentX = p.Width() / 2 - 200;
    p.CurrentY = limite + 500;
    p.Print(n);
  }

  Imprimante &p;
  const QByteArray titre;
  const int colonneTitre;
  const int taille;
  const int H;
  const double limite;
  double y = HautDePage;
};

} // namespace

bool ImprimerJournalAchats(Imprimante &p, const QByteArray &année,
                           bool parTitre, const RangéeImprimée &entête,
                           const QList<RangéeImprimée> &rangées) {
  p.ForeColor = Qt::black;
  p.FontBold = false;
  p.FontItalic = false;
  if (!p.setFontName(Polices()[0]))
    p.setFontName(Polices()[1]);
  p.setOrientation(vbPRORLandscape);
  p.DrawWidth = 1;
  int largeur = 0, taille = 8, h = 210;
  float facteur = 1;
  MiseEnPage(p, 7, largeur, taille, h, facteur);
  const double largeurImpression =
      largeur / static_cast<double>(facteur) * Écart;
  p.setTitreDocument(QStringLiteral("Achats de l'année ") + versÉcran(année));

  ImpressionJournal j(p, cp("Achats de l'année ") + année, parTitre, taille, h);
  j.page(entête);
  int compte = 0;
  for (int i = 0; i < rangées.size(); ++i) {
    if (j.débordera()) {
      j.numéro();
      p.NewPage();
      j.page(entête);
    }
    j.rangée(rangées[i]);
    if (i + 1 < rangées.size()) {
      // Looks at the next row: compte reaches 3 after the third row, a line is drawn and the count
      // restarts. A next row with an empty first cell resets it, and no line follows the last row.
      compte = rangées[i + 1].cellules[0].isEmpty() ? 0 : compte + 1;
      if (compte == 3) {
        p.Line(Gauche, j.y + h - 20, largeurImpression, j.y + h - 20);
        compte = 0;
      }
    }
    // Moves down only now, because the line above is placed from the bottom of the row just
    // printed.
    j.y += h;
  }
  j.numéro();
  return p.EndDoc();
}
