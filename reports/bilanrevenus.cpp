/*
 * Builds the income report of one year, and lists, measures and deletes what it shows. A year is
 * one text line: four characters of year, then fixed-length records from position 5.
 * ConstruireBilanRevenus turns the records into rows with sort keys, adds the displayed amounts to
 * group sums, folds these into the group rows and the totals, and sorts last. Rows keep the byte
 * position of their record, and the deletion functions blank records by it, so positions hold only
 * for the line the report was built from. The overloads with fewer parameters take their input
 * from the program's settings and state.
 */
#include "reports/bilanrevenus.h"

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/miseenpage.h"
#include "core/nombrerapide.h"
#include "core/parametres.h"
#include "platform/texte.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"

#include <algorithm>
#include <climits>
#include <map>

namespace {

QByteArray c(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// The record that opens a series counts towards this limit. Matches beyond it are not blanked in
// the working copy, so the main loop meets them later and opens another series.
constexpr int NbGroupéeMax = 61;  // records of one series

char séparateur() { return paramètres().SéparateurDécimal; }

QByteArray zéroDeuxDécimales() { return QByteArray("0") + séparateur() + "00"; }

// The formatter can give an empty text, which the end of ConstruireBilanRevenus also uses as its
// test for "nothing to show"; a label needs a figure, so it becomes "0,00" with the user's
// separator.
QByteArray montant(double v) {
  QByteArray t = FormatNombreRapide(v, 2);
  return t.isEmpty() ? zéroDeuxDécimales() : t;
}

// The first addition makes the sum set, even when it adds 0. The group rows test this state, so a
// group with a dividend of 0 still gets a total cell while one without dividends does not.
void ajouter(std::optional<double> &s, double v) { s = s.value_or(0) + v; }

// The sort: group, then sub-group (the group row first, its spacer last),
// then the sub-group row before its records, then the title regardless of
// case, then "mm-dd".
struct CléTri {
  // The group row has sousGroupe -1 and the spacer INT_MAX, which puts them around the real
  // sub-groups. Within a sub-group, rang is 0 for its heading and 1 for a record.
  int groupe = 0, sousGroupe = 0, rang = 0;
  QByteArray texte, suffixe;
};

// Titles equal in upper case are then compared byte by byte, so two spellings of one title do not
// interleave their dates. The suffix orders one title within the year: "03-15" comes before
// "11-02".
bool avant(const CléTri &a, const CléTri &b) {
  if (a.groupe != b.groupe) return a.groupe < b.groupe;
  if (a.sousGroupe != b.sousGroupe) return a.sousGroupe < b.sousGroupe;
  if (a.rang != b.rang) return a.rang < b.rang;
  const QByteArray ma = majuscules(a.texte), mb = majuscules(b.texte);
  if (ma != mb) return ma < mb;
  if (a.texte != b.texte) return a.texte < b.texte;
  return a.suffixe < b.suffixe;
}

// rangées and clés run in parallel: the key of row i is clés[i]. Add rows through nouvelleRangée
// only, or the final sort pairs rows with the wrong keys.
struct Travail {
  BilanRevenus &b;
  const OptionsBilanRevenus &o;
  std::vector<RangéeRevenus> rangées;
  std::vector<CléTri> clés;
  std::map<std::pair<int, int>, bool> sousGroupes;  // (group sort, sub-group sort) seen
  std::vector<int> groupeDuTri;                      // group sort value -> group index (by type)
  std::map<int, int> indexGroupe;                    // group sort value -> index into b.groupes

  // The reference points into a vector and dies at the next call, which may move the rows. Finish
  // filling one row before asking for another.
  RangéeRevenus &nouvelleRangée(GenreRangéeRevenus g, const CléTri &k, int groupe) {
    rangées.emplace_back();
    clés.push_back(k);
    RangéeRevenus &r = rangées.back();
    r.genre = g;
    r.groupe = groupe;
    return r;
  }
};

QByteArray nomType(int type) { return Left(NomType(type), 30); }

// Yield cells of a listed row.
QByteArray texteRendementTotal(const QByteArray &t) {
  // The bound is tested on the number read back from the text, since no fraction is passed here.
  if (t.isEmpty()) return "0";
  const double v = ValeurSaisie(t);
  if (v > 999) return "     >999";
  if (v < -999) return "     <-999";
  return t;
}

// The bound is tested on the fraction and before the empty text, so 12.5, that is 1250 %, shows as
// ">999" whatever the text holds.
QByteArray texteRendementAnnuel(const QByteArray &t, double fraction) {
  if (fraction * 100 > 999) return "      >999";
  if (fraction * 100 < -999) return "      <-999";
  if (t.isEmpty()) return "0";
  return t;
}

}  // namespace

// The last column has an empty title and, below, a width of 0: it is part of each row's cells but
// takes no room in the drawing.
const std::array<QByteArray, NbColonnesRevenus> &TitresColonnesRevenus() {
  static const std::array<QByteArray, NbColonnesRevenus> t = {
      c("Titres des placements"), c("Date"),         c("Coût d'achat"), c("Prix de vente"),
      c("Quantité"),              c("Cours"),        c("Gain capital"), c("Intérêts / div."),
      c("Rend.simple"),           c("Rend.annuel"),  c("Durée/jrs"),    QByteArray()};
  return t;
}

const std::array<int, NbColonnesRevenus> &LargeursDessinRevenus() {
  static const std::array<int, NbColonnesRevenus> l = {1720, 1000, 1150, 1120, 980, 900,
                                                       1030, 1110, 960,  1010, 760, 0};
  return l;
}

// Only the decimals can be dropped: with a width of 9, "1234567,89" becomes "1234567", but a
// longer whole part stays as it is. The value is read back after the cut, so sums built from it
// agree with the figures on screen.
void PlacerValeur(QByteArray &texte, int largeur, double &valeur) {
  if (largeur < texte.size()) {
    const int p = InStr(texte, QByteArray(1, séparateur()));
    if (p > 0) texte = Left(texte, p - 1);
  }
  valeur = ValeurSaisie(texte);
}

namespace {

// One amount into a cell through PlacerValeur; the value shown comes back.
double placerCellule(RangéeRevenus &r, int colonne, double v, int décimales, int largeur) {
  // Callers must add the returned value, not v: the two differ by the rounding and by any decimals
  // cut.
  QByteArray t = FormatNombreRapide(v, décimales);
  double lu = 0;
  PlacerValeur(t, largeur, lu);
  r.cellules[colonne] = t;
  return lu;
}

// The yield of a row through CalculRendement, into columns 8 (types 0 and 1)
// and 9, and into the group's yield sums.
void rendementRangée(RangéeRevenus &r, SommesRevenus &g, double numérateur, double base, double jours, int type) {
  // The weighted sum divides out later: a base of 1000 at 5 % gives 50 and one of 3000 at 10 %
  // gives 300, so together 350 on 4000. The calculation gets copies, which leaves the base used
  // for the sums as the caller passed it.
  QByteArray total, annuel;
  double fraction = 0;
  double n = numérateur, bs = base;
  if (base > 0) CalculRendement(n, bs, jours, type, total, annuel, fraction);
  // Without a positive base or an annual result, texts and fraction are reset together, so the
  // cell shows 0 and the weighted sum gets nothing. The yearly capital is still added.
  if (base <= 0 || annuel.isEmpty()) {
    total = "0";
    annuel = "0";
    fraction = 0;
  }
  ajouter(g.CapitalAnnuel, 365 * base);
  g.RendementPondéré += base * fraction;
  if (EstActionOuFondsCommun(type)) r.cellules[8] = texteRendementTotal(total) + " %";
  r.cellules[9] = texteRendementAnnuel(annuel, fraction) + " %";
}

// Padding to the full length lets the callers read fixed offsets with at() even when the line ends
// inside its last record.
QByteArray fiche(const QByteArray &ligne, int position) { return LSet(Mid(ligne, position, LongueurFicheRevenu), LongueurFicheRevenu); }

double nombre(const QByteArray &f, int position, int longueur) { return LireNombreÀ(f, position, longueur); }

}  // namespace

// One pass over the records serves three results: sums per title, a whole year with sums but no
// rows, or a period with sorted rows. The filters come first, then the per-title branch, then
// groups and the rules per type.
BilanRevenus ConstruireBilanRevenus(std::span<const QByteArray> lignes, const OptionsBilanRevenus &o) {
  BilanRevenus b;
  b.année = o.année;
  b.début = o.annéeEntière ? o.année + "-01-01" : o.début;
  b.fin = o.annéeEntière ? o.année + "-12-31" : o.fin;
  // A bound too short to hold a year is replaced first, because the year is then written over its
  // first four characters. A kept start of 2023-03-01 in a report of 2024 becomes 2024-03-01.
  if (b.début.size() < 4) b.début = o.année + "-01-01";
  if (b.fin.size() < 4) b.fin = o.année + "-12-31";
  MidSet(b.début, 1, 4, LSet(o.année, 4));
  MidSet(b.fin, 1, 4, LSet(o.année, 4));
  b.titre = c(" Bilan des revenus encaissés ou prévisibles (du ") + b.début + " au " + b.fin + ")";

  QByteArray ligne;
  // Only the first 25 lines can match, as in ligneDeLAnnée, so a deletion reaches the line that
  // was shown. An empty year is refused because it would equal the start of an empty line.
  for (size_t i = 0; i < lignes.size() && i < 25; ++i)
    if (!o.année.isEmpty() && Left(lignes[i], 4) == o.année) {
      ligne = lignes[i];
      b.ligneTrouvée = true;
      break;
    }

  // Account ranks: the distinct stored names in byte order.
  std::vector<QByteArray> comptes;
  // Names are padded to 30 characters here and at the lookup, so one account gives one rank.
  // Records outside the period count too; that only leaves gaps in the ranks, and just their order
  // matters.
  for (int p = 5; p <= ligne.size(); p += LongueurFicheRevenu) comptes.push_back(LSet(Mid(ligne, p, 30), 30));
  std::sort(comptes.begin(), comptes.end());
  comptes.erase(std::unique(comptes.begin(), comptes.end()), comptes.end());
  auto rang = [&](const QByteArray &nom) {
    return int(std::lower_bound(comptes.begin(), comptes.end(), nom) - comptes.begin());
  };

  Travail w{b, o, {}, {}, {}, {}, {}};
  // The whole year keeps every decimal of the amounts it adds.
  const auto placer = [&o](RangéeRevenus &r, int colonne, double v, int décimales, int largeur) {
    return placerCellule(r, colonne, v, décimales, o.annéeEntière ? INT_MAX : largeur);
  };
  QByteArray copie = ligne;  // series members are blanked here as they are gathered

  // Per-title sums, in order of first sale.
  struct SommeTitre {
    QByteArray titre;
    double produit = 0, coût = 0, quantité = 0;
  };
  std::vector<SommeTitre> titres;

  // The loop reads the working copy: records already taken into a series are blank there, have an
  // empty title and are skipped.
  for (int p = 5; p <= copie.size(); p += LongueurFicheRevenu) {
    const QByteArray f = fiche(copie, p);
    const QByteArray titre = Trim(Mid(f, 32, 30));
    const QByteArray date = Mid(f, 140, 10);
    const QByteArray compte = Mid(f, 1, 30);
    const unsigned char codeType = static_cast<unsigned char>(f.at(30));
    // Dates are compared as text, which works because they are written year, month, day. Both
    // bounds are included.
    const bool horsPériode = !o.annéeEntière && (date < b.début || date > b.fin);
    // The test on the type code keeps the subtraction below from giving a negative type. A record
    // outside the period is skipped before any series begins, so a series is opened by a record
    // inside it.
    if (titre.isEmpty() || horsPériode || codeType < '0' || Trim(compte).isEmpty()) continue;
    const int type = codeType - 48;
    // This byte opens the field at position 94. The letters 'i' and 'r' mark income records; for a
    // sale the same 16 characters hold the proceeds, so the byte is then part of a number.
    const char nature = f.at(93);

    // Only share and fund records whose field at 94 starts like a number are summed. They produce
    // no groups or rows here; the rows are made from the sums after the loop.
    if (o.parTitre) {
      if (!EstActionOuFondsCommun(type) ||
          !(std::isdigit(static_cast<unsigned char>(nature)) || nature == '-' || nature == '.'))
        continue;
      auto it = std::find_if(titres.begin(), titres.end(), [&](const SommeTitre &s) { return s.titre == titre; });
      if (it == titres.end()) it = titres.insert(titres.end(), SommeTitre{titre});
      it->produit += nombre(f, 94, 16);
      it->coût += nombre(f, 78, 16);
      it->quantité += nombre(f, 62, 16);
      continue;
    }

    // A type the table does not name has no group to show it.
    if (!TypeConnu(type)) continue;
    // The same two values, account rank and type, swap places with the grouping chosen, and the
    // code after this needs no other distinction for the sort.
    const int rangCompte = rang(LSet(compte, 30));
    const int triGroupe = o.parType ? type : rangCompte;
    const int triSousGroupe = o.parType ? rangCompte : type;

    // Groups are stored in the order they are first met, not in display order. Rows refer to them
    // by this index, which the sort does not change.
    auto [itG, nouveau] = w.indexGroupe.try_emplace(triGroupe, int(b.groupes.size()));
    const int g = itG->second;
    // The heading and the spacer are added together at the first record of a group; their keys
    // send them to its two ends at the sort.
    if (nouveau) {
      b.groupes.emplace_back();
      b.groupes[g].nom = o.parType ? nomType(type) : Trim(compte);
      b.groupes[g].tri = triGroupe;
      RangéeRevenus &rg = w.nouvelleRangée(GenreRangéeRevenus::Groupe, {triGroupe, -1, 0, {}, {}}, g);
      rg.cellules[0] = b.groupes[g].nom;
      rg.cellules[ColonneMarqueurRevenus] = "1";
      rg.aspects[0] = AspectRevenus::Gras;
      w.nouvelleRangée(GenreRangéeRevenus::Séparation, {triGroupe, INT_MAX, 0, {}, {}}, g);
    }
    if (!w.sousGroupes[{triGroupe, triSousGroupe}]) {
      w.sousGroupes[{triGroupe, triSousGroupe}] = true;
      RangéeRevenus &rs = w.nouvelleRangée(GenreRangéeRevenus::SousGroupe, {triGroupe, triSousGroupe, 0, {}, {}}, g);
      rs.cellules[0] = o.parType ? Trim(compte) : nomType(type);
      rs.cellules[ColonneMarqueurRevenus] = "2";
      rs.aspects[0] = AspectRevenus::Rouge;
    }
    // This reference is taken after the group may have been appended, as growing the vector would
    // invalidate it. The last type met is the one passed to the group's yield calculation.
    SommesRevenus &G = b.groupes[g];
    G.dernierType = type;

    // Makes the row shared by the two paths below and records its position twice: in the row, and
    // in the group so that the group can be deleted when its records are not displayed. The key's
    // last part is the month and day, five characters into the date.
    auto rangéeFiche = [&](const QByteArray &ff, int position) -> RangéeRevenus & {
      RangéeRevenus &r = w.nouvelleRangée(GenreRangéeRevenus::Fiche,
                                          {triGroupe, triSousGroupe, 1, titre, Mid(ff, 145, 5)}, g);
      r.position = position;
      r.cellules[0] = titre;
      r.cellules[1] = Mid(ff, 140, 10);
      // A record holds its position here behind a space, while headings hold "1" or "2";
      // ChoisirSuppressionRevenus tells them apart by this cell.
      r.cellules[ColonneMarqueurRevenus] = " " + QByteArray::number(position);
      const double jours = nombre(ff, 119, 5);
      // The limit of 1e15 keeps the conversion to a 64-bit integer in range. Zero or negative days
      // leave the cell empty.
      if (jours > 0) r.cellules[10] = QByteArray::number(qint64(Arrondi(std::min(jours, 1e15))));
      G.positions.push_back(position);
      return r;
    };

    // Each record of such an investment repeats its cost, so the records are gathered and the cost
    // is added once: three interest records on 1000 add 1000 to the group, not 3000. This is why
    // the branch ends with its own continue.
    if (PorteIntérêts(type)) {
      // A series: this record and the later ones of the same investment and amounts.
      const QByteArray clé = Mid(f, 1, 61);
      const double valeur = nombre(f, 62, 16), coûtSérie = nombre(f, 78, 16);
      std::vector<int> membres{p};
      MidSet(copie, p, LongueurFicheRevenu, Space(LongueurFicheRevenu));
      // Account, type and title must match byte for byte, while the two amounts are compared as
      // numbers, so a different spacing does not split a series. A last record too short for the
      // quick comparison is padded and compared in full.
      for (int q = p + LongueurFicheRevenu; q <= copie.size() && int(membres.size()) < NbGroupéeMax; q += LongueurFicheRevenu) {
        // Most records differ in their first 61 bytes: those are compared in place.
        if (q - 1 + 61 <= copie.size() && QByteArrayView(copie.constData() + q - 1, 61) != QByteArrayView(clé))
          continue;
        const QByteArray h = fiche(copie, q);
        if (Mid(h, 1, 61) == clé && nombre(h, 62, 16) == valeur && nombre(h, 78, 16) == coûtSérie) {
          membres.push_back(q);
          MidSet(copie, q, LongueurFicheRevenu, Space(LongueurFicheRevenu));
        }
      }
      // Interest and gains are summed apart, each with its days, because their yields are computed
      // by different functions after the loop.
      double sommeIntérêts = 0, joursIntérêts = 0, sommeGains = 0, joursVentes = 0;
      for (int q : membres) {
        // The member is read from the untouched line, since its copy has been blanked. Its date is
        // tested again because gathering did not look at the period.
        const QByteArray h = fiche(ligne, q);
        const QByteArray d = Mid(h, 140, 10);
        if (!o.annéeEntière && (d < b.début || d > b.fin)) continue;
        RangéeRevenus &r = rangéeFiche(h, q);
        double valeurRangée = 0, joursRangée = 0;
        if (h.at(93) != 'i') {
          placer(r, 2, coûtSérie, 2, 13);
          joursRangée = nombre(h, 119, 5);
          joursVentes += joursRangée;
          const double gain = placer(r, 6, nombre(h, 150, 16), 2, 11);
          ajouter(G.Gain, gain);
          sommeGains += gain;
          placer(r, 5, nombre(h, 110, 9), 4, 10);
          placer(r, 3, nombre(h, 94, 16), 2, 13);
          valeurRangée = gain;
        } else {
          const double intérêt = nombre(h, 124, 16);
          // With the flag '1' the row shows the amount at 62 and that amount plus the interest.
          // Otherwise the sale column holds words: a date later than today is still to be
          // received, today's date counts as received.
          if (h.at(179) != '1') {
            r.cellules[3] = r.cellules[1].isEmpty()   ? c("Intérêts")
                            : r.cellules[1] > o.dateDuJour ? c("Int. à recevoir")
                                                           : c("Intérêts reçus");
          } else {
            placer(r, 2, nombre(h, 62, 16), 2, 13);
            placer(r, 3, nombre(h, 62, 16) + intérêt, 2, 13);
          }
          // For an interest record the days stand right after the 'i', in the field a sale uses
          // for its proceeds. Above 370 days the interest is replaced, for the yield alone, by its
          // one-year equivalent: a cost of 1000 and a fraction of 0.05 give 50 over 365 days.
          double jours = nombre(h, 95, 15);
          double équivalent = intérêt;
          const bool long_ = jours > 370;
          if (long_) {
            QByteArray t1, t2;
            double fraction = 0, i = intérêt, cs = coûtSérie;
            CalculRendement(i, cs, jours, type, t1, t2, fraction);
            équivalent = coûtSérie * fraction;
            jours = 365;
          }
          joursIntérêts += jours;
          joursRangée = jours;
          // The cell and the group's interest take the real amount; the one-year equivalent goes
          // only into the yield.
          const double montré = placer(r, 7, intérêt, 2, 11);
          ajouter(G.Intérêts, montré);
          valeurRangée = long_ ? équivalent : montré;
          sommeIntérêts += valeurRangée;
        }
        placer(r, 4, valeur, 2, 11);
        QByteArray texte;
        double pourcent = 0;
        // RendementAnnuel answers in percent and CalculRendement in a fraction, hence the division
        // by 100 here and for y1 below, but not for y2.
        RendementAnnuel(valeurRangée, coûtSérie, joursRangée, texte, pourcent);
        r.cellules[9] = texteRendementAnnuel(texte, pourcent / 100) + " %";
      }
      double pondéré = 0;
      // Interest counts towards the yield only when positive. Gains count whenever they are not
      // zero, so a loss lowers the series' weighted yield.
      if (sommeIntérêts > 0) {
        QByteArray t;
        double y1 = 0;
        RendementAnnuel(sommeIntérêts, coûtSérie, joursIntérêts, t, y1);
        pondéré += coûtSérie * y1 / 100;
      }
      if (sommeGains != 0) {
        QByteArray t1, t2;
        double y2 = 0, gs = sommeGains, cs = coûtSérie;
        CalculRendement(gs, cs, joursVentes, type, t1, t2, y2);
        pondéré += coûtSérie * y2;
      }
      G.RendementPondéré += pondéré;
      // The cost stands for 365 days once per series, however many records it has, to match the
      // single addition of the cost below.
      ajouter(G.CapitalAnnuel, 365 * coûtSérie);
      ajouter(G.Coût, coûtSérie);
      continue;
    }

    RangéeRevenus &r = rangéeFiche(f, p);
    const double jours = nombre(f, 119, 5);
    // The cost is placed first because the cases below use its displayed value. An 'r' record does
    // not add it to the group, and autreRevenu then empties the cell.
    const double coût = placer(r, 2, nombre(f, 78, 16), 2, 13);
    if (nature != 'r') ajouter(G.Coût, coût);
    const int décimalesQuantité = EstTitreÀTranches(type) ? 4 : 2;
    // This income goes to its own sum and calls no yield function, so it appears in the totals
    // without changing the rates.
    auto autreRevenu = [&] {
      G.Autres += placer(r, 7, nombre(f, 124, 16), 2, 11);
      r.cellules[2].clear();
      r.cellules[3] = "Autre revenu";
    };
    switch (type) {
      case TypeActions:
      case TypeFondsCommuns:
      case TypeMarchéMonétaire:
        placer(r, 4, nombre(f, 62, 16), décimalesQuantité, 11);
        if (nature == 'r') {
          autreRevenu();
        } else {
          double revenu = placer(r, 7, nombre(f, 124, 16), 2, 11);
          placer(r, 5, nombre(f, 110, 9), 4, 10);
          const double produit = placer(r, 3, nombre(f, 94, 16), 2, 13);
          if (EstActionOuFondsCommun(type)) {
            ajouter(G.Dividendes, revenu);
            // Reinvested dividends are already inside the cost, so they are taken out of the base
            // and added to the gain for the yield. With a cost of 1050 including 50 of dividends
            // and proceeds of 1200, the gain is 150 and the yield is 200 on 1000.
            const double gain = placer(r, 6, produit - coût, 2, 11);
            ajouter(G.Gain, gain);
            rendementRangée(r, G, gain + revenu, coût - revenu, jours, type);
          } else {
            if (revenu < 0) r.cellules[7] = "0";
            ajouter(G.Intérêts, std::max(revenu, 0.0));
            // Here the income is part of the proceeds, so it is subtracted to leave the gain:
            // proceeds of 1030 on a cost of 1000 with 30 of income give a gain of 0 and a yield on
            // 30.
            const double gain = placer(r, 6, produit - coût - revenu, 2, 11);
            ajouter(G.Gain, gain);
            rendementRangée(r, G, gain + std::max(revenu, 0.0), coût, jours, type);
          }
        }
        break;
      case TypeBoursier: {
        // The proceeds shown are derived as cost plus interest, not read from the record. Without
        // positive interest the row shows "0 %" but its capital still counts in the group.
        const double intérêt = placer(r, 7, nombre(f, 124, 16), 2, 11);
        placer(r, 3, coût + intérêt, 2, 13);
        ajouter(G.Intérêts, intérêt);
        if (intérêt > 0) {
          rendementRangée(r, G, intérêt, coût, jours, type);
        } else {
          ajouter(G.CapitalAnnuel, 365 * coût);
          r.cellules[9] = "0 %";
        }
        break;
      }
      case TypeCoupons:
      case TypeBonsTrésor: {
        placer(r, 4, nombre(f, 62, 16), 2, 11);
        placer(r, 5, nombre(f, 110, 9), 4, 10);
        const double produit = placer(r, 3, nombre(f, 94, 16), 2, 13);
        const double intérêt = placer(r, 7, nombre(f, 124, 16), 2, 11);
        ajouter(G.Intérêts, intérêt);
        // The interest is removed from the gain but not from the yield: cost 900, proceeds 980 and
        // interest 50 give a gain of 30 and a yield on 80.
        const double gain = placer(r, 6, produit - coût - intérêt, 2, 11);
        ajouter(G.Gain, gain);
        rendementRangée(r, G, produit - coût, coût, jours, type);
        break;
      }
      case TypeFondsProtégé:
      case TypeDivers:
        if (nature == 'r') {
          autreRevenu();
        } else {
          const double produit = placer(r, 3, nombre(f, 94, 16), 2, 13);
          // The difference lands in one column only: from 0 upwards it counts as interest, below 0
          // as a capital loss. The yield takes it with its sign in both cases.
          const double croissance = produit - coût;
          if (croissance >= 0)
            ajouter(G.Intérêts, placer(r, 7, croissance, 2, 11));
          else
            ajouter(G.Gain, placer(r, 6, croissance, 2, 11));
          rendementRangée(r, G, croissance, coût, jours, type);
        }
        break;
      case TypeEncaisse:
        if (nature == 'i') autreRevenu();
        break;
      default:
        break;
    }
  }

  // The per-title report returns from this branch, so group totals, notes and the keyed sort do
  // not apply to it.
  if (o.parTitre) {
    std::vector<RangéeRevenus> rangées;
    double sommeGains = 0;
    for (const SommeTitre &s : titres) {
      RangéeRevenus r;
      r.genre = GenreRangéeRevenus::Titre;
      r.cellules[0] = s.titre;
      const double coût = placer(r, 2, s.coût, 2, 13);
      QByteArray q = FormatNombreRapide(s.quantité, 0);
      // A separator left at the end by the format without decimals is removed. The value read back
      // below is not used; that call only fits the text to the cell.
      if (q.endsWith(séparateur())) q.chop(1);
      double lu = 0;
      PlacerValeur(q, 11, lu);
      r.cellules[4] = q;
      const double produit = placer(r, 3, s.produit, 2, 13);
      sommeGains += placer(r, 6, produit - coût, 2, 13);
      rangées.push_back(std::move(r));
    }
    std::stable_sort(rangées.begin(), rangées.end(), [](const RangéeRevenus &a, const RangéeRevenus &z) {
      const QByteArray ma = majuscules(a.cellules[0]), mz = majuscules(z.cellules[0]);
      return ma != mz ? ma < mz : a.cellules[0] < z.cellules[0];
    });
    b.gain = sommeGains;
    b.étiquettes[0] = "Gain en capital : " + montant(sommeGains);
    // Shading follows the sorted order, so it must come after the sort. A whole-year report keeps
    // the gain and its label but no rows.
    for (size_t i = 0; i < rangées.size(); ++i) rangées[i].ombrée = i % 2 == 0;
    if (!o.annéeEntière) b.rangées = std::move(rangées);
    return b;
  }

  // Group totals into the group rows, and the report's sums.
  for (size_t i = 0; i < w.rangées.size(); ++i) {
    RangéeRevenus &r = w.rangées[i];
    if (r.genre != GenreRangéeRevenus::Groupe) continue;
    SommesRevenus &G = b.groupes[r.groupe];
    if (G.Dividendes || G.Intérêts || G.Autres != 0) {
      QByteArray t = FormatNombreRapide(G.Dividendes.value_or(0) + G.Intérêts.value_or(0) + G.Autres, 2);
      double lu = 0;
      PlacerValeur(t, 9, lu);
      r.cellules[7] = t;
      r.aspects[7] = AspectRevenus::TotalBleu;
    }
    if (G.Gain) {
      QByteArray t = FormatNombreRapide(*G.Gain, 2);
      double lu = 0;
      PlacerValeur(t, 9, lu);
      r.cellules[6] = t;
      r.aspects[6] = AspectRevenus::TotalBleu;
    }
    if (G.CapitalAnnuel) {
      const double coût = G.Coût.value_or(0);
      // The base leaves out the dividends, as each share row did. Yearly capital divided by cost
      // gives the average days: 1460000 on a cost of 4000 gives 365. A cost of 0 passes 0 days
      // instead of dividing.
      double n = G.RendementPondéré, base = coût - G.Dividendes.value_or(0);
      QByteArray total, annuel;
      double fraction = 0;
      CalculRendement(n, base, coût != 0 ? *G.CapitalAnnuel / coût : 0, G.dernierType, total, annuel, fraction);
      if (!annuel.isEmpty()) {
        if (fraction * 100 > 999) annuel = "   >999";
        else if (fraction * 100 < -999) annuel = "   <-999";
        r.cellules[9] = annuel + " %";
        r.aspects[9] = AspectRevenus::TotalBleu;
      }
    }
    b.gain += G.Gain.value_or(0);
    b.intérêts += G.Intérêts.value_or(0);
    b.dividendes += G.Dividendes.value_or(0);
    b.autres += G.Autres;
    b.coût += G.Coût.value_or(0);
    b.capitalAnnuel += G.CapitalAnnuel.value_or(0);
    b.rendementPondéré += G.RendementPondéré;
  }

  b.étiquettes[0] = "Gain en capital : " + montant(b.gain);
  b.étiquettes[1] = "Autres revenus : " + montant(b.autres);
  b.étiquettes[2] = c("Intérêts : ") + montant(b.intérêts);
  b.étiquettes[4] = c("Dividendes réinvestis : ") + montant(b.dividendes);
  {
    QByteArray t = FormatNombreRapide(b.gain + b.intérêts + b.dividendes + b.autres, 2);
    b.étiquettes[3] = "Revenu total : " + (t.isEmpty() ? QByteArray("0") : t);
  }
  if (b.capitalAnnuel != 0) {
    // The portfolio rate follows the groups' method on the sums of all groups. It is weighted by
    // capital, not an average of the group rates.
    double n = b.rendementPondéré, base = b.coût - b.dividendes;
    QByteArray total, annuel;
    double fraction = 0;
    CalculRendement(n, base, b.coût != 0 ? b.capitalAnnuel / b.coût : 0, 2, total, annuel, fraction);
    if (!annuel.isEmpty()) {
      if (fraction * 100 > 999) annuel = ">999";
      else if (fraction * 100 < -999) annuel = "<-999";
      b.étiquettes[5] = "Rendement annuel : " + annuel + " %";
    }
  }
  // An empty text means that the amount shows nothing at two decimals, so a tiny remainder from
  // the additions does not bring up a note.
  const bool avecIntérêts = !FormatNombreRapide(b.intérêts, 2).isEmpty();
  const bool avecDividendes = !FormatNombreRapide(b.dividendes, 2).isEmpty();
  if (avecDividendes && avecIntérêts) {
    b.note = c("Les dividendes réinvestis sont dans le coût d'achat.  Le taux ne considère pas les «Autres revenus».");
    b.noteCentrée = false;
  } else if (avecDividendes) {
    b.note = c("Les dividendes réinvestis sont inclus dans le coût d'achat.");
  } else if (avecIntérêts) {
    b.note = c("Le taux de rendement ne tient pas compte des «Autres revenus».");
  }

  if (o.annéeEntière) return b;

  // The one sort, then the abridged view keeps the group rows.
  std::vector<size_t> ordre(w.rangées.size());
  // Indexes are sorted instead of rows, since the comparison needs rows and keys to stay aligned.
  // The rows are moved out afterwards, once each.
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t z) { return avant(w.clés[a], w.clés[z]); });
  for (size_t i : ordre) {
    if (o.abrégé && w.rangées[i].genre != GenreRangéeRevenus::Groupe) continue;
    b.rangées.push_back(std::move(w.rangées[i]));
  }
  for (size_t i = 0; i < b.rangées.size(); ++i) {
    b.rangées[i].ombrée = i % 2 == 0;
    // The grid row is counted from 1 and is known only after the sort and the abridging.
    if (b.rangées[i].genre == GenreRangéeRevenus::Groupe) b.groupes[b.rangées[i].groupe].rangée = int(i) + 1;
  }
  return b;
}

// Grouping and abridging come from the settings, the period from the program state. A per-title
// report is marked abridged whatever the setting says.
OptionsBilanRevenus OptionsBilanRevenusCourantes(const QByteArray &année, bool parTitre) {
  const ÉtatProgramme &é = état();
  OptionsBilanRevenus o;
  o.année = année;
  o.début = é.PériodeBilanDébut;
  o.fin = é.PériodeBilanFin;
  o.parType = paramètres().GrouperParType != 0;
  o.parTitre = parTitre;
  o.abrégé = paramètres().BilanAbrégé != 0 || o.parTitre;
  o.dateDuJour = DateDuJour();
  return o;
}

// The default period must be filled before the options read it. The bounds are stored back as the
// report adjusted them, so choosing another year keeps the months and days and changes only the
// year.
BilanRevenus ConstruireBilanRevenus(const QByteArray &année, bool parTitre) {
  ÉtatProgramme &é = état();
  PériodeRevenusParDéfaut(aujourdhui().year());
  BilanRevenus b = ConstruireBilanRevenus(BlocsRevenus(), OptionsBilanRevenusCourantes(année, parTitre));
  é.AnnéeChoisie = année;
  é.PériodeBilanDébut = b.début;
  é.PériodeBilanFin = b.fin;
  return b;
}

// ---- Year list and period --------------------------------------------------------

AnnéesRevenus ListeAnnéesRevenus(std::span<const QByteArray> lignes, const QByteArray &annéeChoisie,
                                 int annéeCourante) {
  // Without a valid choice the current year is selected, otherwise the last line, in stored order,
  // whose year is not in the future: 2022, 2025, 2023 seen in 2024 selects 2023. Only the returned
  // list is sorted.
  AnnéesRevenus a;
  QByteArray dernière;
  bool courante = false, choisie = false;
  for (size_t i = 0; i < lignes.size(); ++i) {
    const QByteArray an = Left(lignes[i], 4);
    const double v = LireNombre(an);
    if (!(v > 1980)) continue;
    a.années.append(an);
    if (!annéeChoisie.isEmpty() && an == annéeChoisie) choisie = true;
    if (!courante && v <= annéeCourante) {
      dernière = an;
      if (v == annéeCourante) courante = true;
    }
  }
  std::sort(a.années.begin(), a.années.end());
  a.choisie = choisie ? annéeChoisie : dernière;
  return a;
}

AnnéesRevenus ListeAnnéesRevenus() {
  return ListeAnnéesRevenus(BlocsRevenus(), état().AnnéeChoisie, aujourdhui().year());
}

// The old bound is kept when the entry is empty, is not a date or lies in another year. Otherwise
// the date as VerifierDate returned it is used, not the typed text.
QByteArray BornePériodeRevenus(const QByteArray &saisie, const QByteArray &borne) {
  QByteArray d;
  if (saisie.isEmpty() || !VérifierDate(saisie, d) || d.isEmpty() || Left(d, 4) != Left(borne, 4)) return borne;
  return d;
}

// Each bound is filled only when empty, so a period already chosen survives repeated calls.
void PériodeRevenusParDéfaut(int annéeCourante) {
  ÉtatProgramme &é = état();
  const QByteArray an = QByteArray::number(annéeCourante);
  if (é.PériodeBilanDébut.isEmpty()) é.PériodeBilanDébut = an + "-01-01";
  if (é.PériodeBilanFin.isEmpty()) é.PériodeBilanFin = an + "-12-31";
}

// ---- Columns ---------------------------------------------------------------------

QByteArray MasqueColonnesRevenus(const std::array<bool, 10> &cochées) {
  // Character i, counted from 1, stands for column i; the title column has none. With nothing
  // ticked the mask turns to all shown, so the report cannot be left with titles alone.
  QByteArray m;
  for (bool b : cochées) m += b ? '1' : '0';
  return m == "0000000000" ? QByteArray("1111111111") : m;
}

// Only an explicit "0" hides a column, so a mask that is too short leaves the rest visible. The
// views then hide more: per title keeps columns 0, 2, 3, 4 and 6 at most, abridged keeps 0, 6, 7
// and 9.
std::array<int, NbColonnesRevenus> LargeursBilanRevenus(const QByteArray &colonnes, bool abrégé, bool parTitre) {
  std::array<int, NbColonnesRevenus> l = LargeursDessinRevenus();
  for (int i = 1; i <= 10; ++i)
    if (Mid(colonnes, i, 1) == "0") l[i] = 0;
  if (parTitre) {
    for (int i : {1, 5, 7, 8, 9, 10}) l[i] = 0;
  } else if (abrégé) {
    for (int i : {1, 2, 3, 4, 5, 8, 10}) l[i] = 0;
  }
  return l;
}

// Besides returning the widths, this replaces the shared LargeursColonnes. It is cleared first so
// that entries beyond this report's columns do not keep old widths.
std::array<int, NbColonnesRevenus> LargeursBilanRevenus(bool parTitre) {
  const auto l = LargeursBilanRevenus(paramètres().ColonnesRevenus, paramètres().BilanAbrégé != 0, parTitre);
  LargeursColonnes.fill(0);
  std::copy(l.begin(), l.end(), LargeursColonnes.begin());
  return l;
}

// Column 0, the title, is the answer when columns 1 to 9 are all hidden.
int PremièreColonneRevenus(const std::array<int, NbColonnesRevenus> &largeurs) {
  for (int i = 1; i <= 9; ++i)
    if (largeurs[i] != 0) return i;
  return 0;
}

// ---- Deletions -------------------------------------------------------------------

ChoixSuppressionRevenus ChoisirSuppressionRevenus(const BilanRevenus &b, int rangée, bool parType) {
  // rangée counts from 1. A row outside the grid or an empty one gets only the option for the
  // whole year, with an empty text for the rows.
  ChoixSuppressionRevenus s;
  s.optionAnnée = "Supprimer TOUT le bilan des revenus de " + b.année + ".";
  const int n = int(b.rangées.size());
  s.début = s.fin = rangée;
  if (rangée < 1 || rangée > n || b.rangées[rangée - 1].cellules[0].isEmpty()) return s;
  const RangéeRevenus &r = b.rangées[rangée - 1];
  const QByteArray &marqueur = r.cellules[ColonneMarqueurRevenus];
  if (marqueur != "1" && marqueur != "2") {
    s.optionRangées = "Supprimer le titre\r\n" + c("« ") + r.cellules[0] + c(" »") + "\r\nvendu le " + r.cellules[1] + ".";
    return s;
  }
  // The abridged view has no spacer rows: a group row stands for its own group.
  const bool abrégée = r.genre == GenreRangéeRevenus::Groupe &&
                       (rangée == n || b.rangées[rangée].genre == GenreRangéeRevenus::Groupe);
  if (abrégée) {
    s.optionRangées = "Supprimer " + QByteArray(parType ? "les" : "le compte") + c(" «") + r.cellules[0] + c("».");
    return s;
  }
  // In the full view a heading, even of a sub-group, selects its whole group, found by walking to
  // the empty spacers on both sides. With a group in rows 1 to 4 and its spacer in row 5, a click
  // on a sub-group in row 2 gives rows 1 to 4.
  int haut = rangée;
  while (haut >= 1 && !b.rangées[haut - 1].cellules[0].isEmpty()) --haut;
  s.début = haut + 1;  // 1 when nothing above is empty
  const QByteArray nom = b.rangées[s.début - 1].cellules[0];
  s.optionRangées = "Supprimer " + QByteArray(parType ? "les" : "le compte") + c(" «") + nom + c("».");
  int bas = s.début + 1;
  while (bas <= n && !b.rangées[bas - 1].cellules[0].isEmpty()) ++bas;
  s.fin = bas <= n ? bas - 1 : n - 1;
  if (s.fin < s.début) s.fin = s.début;
  return s;
}

// Turns an option into a question by lowering its first letter and dropping its last character,
// the full stop: "Supprimer le titre." becomes "Désirez-vous supprimer le titre?".
QByteArray QuestionSuppressionRevenus(const QByteArray &option) {
  QByteArray t = option;
  if (!t.isEmpty()) {
    t[0] = static_cast<char>(minuscule(static_cast<unsigned char>(t[0])));
    t.chop(1);
  }
  return c("Désirez-vous ") + t + "?";
}

// A group row brings the positions of all its records, which covers the abridged view. In the full
// view the record rows bring them again, so duplicates are removed. Positions up to 4 belong to
// the year and are refused.
std::vector<int> PositionsÀSupprimer(const BilanRevenus &b, int début, int fin) {
  std::vector<int> p;
  for (int i = std::max(début, 1); i <= fin && i <= int(b.rangées.size()); ++i) {
    const RangéeRevenus &r = b.rangées[i - 1];
    if (r.genre == GenreRangéeRevenus::Fiche && r.position > 4) p.push_back(r.position);
    if (r.genre == GenreRangéeRevenus::Groupe && r.groupe >= 0)
      p.insert(p.end(), b.groupes[r.groupe].positions.begin(), b.groupes[r.groupe].positions.end());
  }
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  return p;
}

namespace {
QByteArray *ligneDeLAnnée(std::span<QByteArray> lignes, const QByteArray &année) {
  if (année.isEmpty()) return nullptr;
  for (size_t i = 0; i < lignes.size() && i < 25; ++i)
    if (Left(lignes[i], 4) == année) return &lignes[i];
  return nullptr;
}
}  // namespace

// Records are first blanked in place, which keeps the other positions valid, and the line is
// closed up only afterwards. Records that were already blank disappear too. The year stays even
// when no record is left, and true means only that the year was found.
bool RetirerFichesRevenus(std::span<QByteArray> lignes, const QByteArray &année, const std::vector<int> &positions) {
  QByteArray *l = ligneDeLAnnée(lignes, année);
  if (!l) return false;
  QByteArray copie = *l;
  for (int p : positions)
    if (p > 4 && p <= copie.size()) MidSet(copie, p, LongueurFicheRevenu, Space(LongueurFicheRevenu));
  QByteArray nouvelle = Left(copie, 4);
  for (int p = 5; p <= copie.size(); p += LongueurFicheRevenu) {
    const QByteArray f = Mid(copie, p, LongueurFicheRevenu);
    if (!Trim(f).isEmpty()) nouvelle += f;
  }
  *l = nouvelle;
  return true;
}

// Unlike RetirerFichesRevenus, this clears the year itself, so the line no longer matches it.
bool ViderAnnéeRevenus(std::span<QByteArray> lignes, const QByteArray &année) {
  QByteArray *l = ligneDeLAnnée(lignes, année);
  if (!l) return false;
  l->clear();
  return true;
}

namespace {
// Writes the changed lines; on failure puts them back as they were.
bool écrireOuRétablir(const LignesRevenus &avant) {
  if (EnregistrerVentes()) return true;
  BlocsRevenus() = avant;
  return false;
}
}  // namespace

// The copy is taken before the lines are changed in place, as it is what a failed write restores.
// False covers both an unknown year and a failed write.
bool SupprimerFichesBilanRevenus(const QByteArray &année, const std::vector<int> &positions) {
  const LignesRevenus avant = BlocsRevenus();
  if (!RetirerFichesRevenus(BlocsRevenus(), année, positions)) return false;
  return écrireOuRétablir(avant);
}

bool SupprimerAnnéeBilanRevenus(const QByteArray &année) {
  const LignesRevenus avant = BlocsRevenus();
  if (!ViderAnnéeRevenus(BlocsRevenus(), année)) return false;
  return écrireOuRétablir(avant);
}
