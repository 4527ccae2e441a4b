/*
 * Lists the goods of an inventory text, deletes those picked from the list, prints them and edits
 * the order of the categories. ConstruireBilanInventaire cuts the text after its header into
 * fixed-length records, gives each line a sort key, sorts, then strips the key's two-character
 * prefix from the description. A hidden column carries each good's offset plus one, which
 * PositionsÀSupprimer turns back into offsets for SupprimerBiensBilan; they hold just for the text
 * the list was built from. The category functions read and write the order letter that ends each
 * category slot of the header.
 */
#include "household/bilaninventaire.h"

#include <algorithm>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/parametres.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

namespace {

bool lettre(char c) { return c >= 'A' && c <= 'Z'; }

// Upper case without accent, one byte for one byte, for the name's order.
unsigned char lettreDeBase(unsigned char c) {
  c = majuscule(c);
  if (c >= 0xC0 && c <= 0xC6) return 'A';
  if (c == 0xC7) return 'C';
  if (c >= 0xC8 && c <= 0xCB) return 'E';
  if (c >= 0xCC && c <= 0xCF) return 'I';
  if (c == 0xD1) return 'N';
  if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8 || c == 0x8C) return 'O';
  if (c >= 0xD9 && c <= 0xDC) return 'U';
  if (c == 0xDD || c == 0x9F) return 'Y';
  if (c == 0x8A) return 'S';
  if (c == 0x8E) return 'Z';
  return c;
}

QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

}  // namespace

// The value is read from the shortened text, so totals add up what is displayed. With a limit of 9
// and '.' as separator, "1234567.89" has 10 characters and becomes "1234567"; a long text without
// a separator is kept whole.
QByteArray ÉcrireMontant(const QByteArray &montant, int limite, double &valeur) {
  QByteArray t = montant;
  if (t.size() > limite) {
    const int i = t.indexOf(paramètres().SéparateurDécimal);
    if (i >= 0) t = t.left(i);
  }
  valeur = ValeurSaisie(t);
  return t;
}

// Group letter and line kind are compared first as raw bytes, then the names without accents:
// "École" goes before "Ecran". A shorter name precedes a longer one that begins with it. Names
// still equal, such as "Ecole" and "École", are settled by their bytes, so different keys never
// tie.
bool AvantDansBilan(const QByteArray &a, const QByteArray &b) {
  const QByteArray ta = a.left(2), tb = b.left(2);
  if (ta != tb) return ta < tb;
  const QByteArray na = a.mid(2), nb = b.mid(2);
  const qsizetype n = std::min(na.size(), nb.size());
  for (qsizetype i = 0; i < n; ++i) {
    const unsigned char x = lettreDeBase(static_cast<unsigned char>(na[i]));
    const unsigned char y = lettreDeBase(static_cast<unsigned char>(nb[i]));
    if (x != y) return x < y;
  }
  if (na.size() != nb.size()) return na.size() < nb.size();
  return na < nb;
}

BilanInventaire ConstruireBilanInventaire(const QByteArray &texte, const OrdreCatégories &ordre,
                                          const QByteArray &début, const QByteArray &fin, bool parCatégorie) {
  BilanInventaire b;
  b.début = début;
  b.fin = fin;
  const bool périodeFixée = !début.isEmpty();
  QByteArray premier = "9999", dernier = "0";
  bool datée = false;
  std::array<double, 26> totaux{};
  QByteArray groupes;  // code letters in the order met
  QList<LigneBilanInventaire> lignes;
  auto ligne = [](const QByteArray &clé, GenreLigneBilan g, const QByteArray &caché) {
    LigneBilanInventaire l;
    l.clé = clé;
    l.colonnes[0] = clé;
    l.colonnes[5] = caché;
    l.genre = g;
    return l;
  };
  for (int p = LongueurEntêteInventaire; p + LongueurBien <= texte.size(); p += LongueurBien) {
    const QByteArray r = texte.mid(p, LongueurBien);
    const QByteArray nom = Trim(Mid(r, ChampNomBien.début, ChampNomBien.largeur));
    if (nom.isEmpty()) continue;
    const QByteArray date = Mid(r, ChampDateBien.début, ChampDateBien.largeur);
    if (périodeFixée && (date > fin || date < début)) continue;
    const char code = r[PositionCodeBien - 1];
    if (!lettre(code)) continue;
    char tri = 'A';
    int groupe = 0;
    if (parCatégorie) {
      const int k = static_cast<int>(ordre.codes.indexOf(code));
      if (k < 0) continue;
      tri = ordre.lettres.at(k);
      groupe = static_cast<int>(groupes.indexOf(code));
      if (groupe < 0) {
        groupe = static_cast<int>(groupes.size());
        groupes.append(code);
        // The first good of a group adds both its header and its closing line. The second key
        // character places them after the sort: ' ' for the header, '1' for goods, 'Z' for the
        // closing line.
        lignes.append(
            ligne(QByteArray(1, tri) + ' ' + ordre.noms.at(k), GenreLigneBilan::EnTête, QByteArrayLiteral("1")));
        lignes.append(ligne(QByteArray(1, tri) + 'Z', GenreLigneBilan::Fin, QByteArrayLiteral("2")));
      }
    }
    // p + 1 exceeds the header length, while the "1" and "2" hidden in header and closing lines do
    // not; PositionsÀSupprimer tells goods apart by this.
    LigneBilanInventaire l = ligne(QByteArray(1, tri) + '1' + nom, GenreLigneBilan::Bien, QByteArray::number(p + 1));
    ++b.nombre;
    l.colonnes[1] = date;
    if (!périodeFixée && !Trim(date).isEmpty()) {
      datée = true;
      if (date < premier) premier = date;
      if (date > dernier) dernier = date;
    }
    double valeur = 0;
    l.colonnes[2] = ÉcrireMontant(PrixAffiché(Mid(r, ChampPrixBien.début, ChampPrixBien.largeur)), 9, valeur);
    totaux[static_cast<size_t>(groupe)] += valeur;
    l.colonnes[3] = ' ' + Trim(Mid(r, ChampRéférenceBien.début, ChampRéférenceBien.largeur));
    QByteArray info = Mid(r, ChampInformationBien.début, ChampInformationBien.largeur);
    while (info.startsWith('\r') || info.startsWith('\n')) info.remove(0, 1);
    l.colonnes[4] = Trim(info);
    lignes.append(l);
  }
  if (!parCatégorie && b.nombre > 0) lignes.append(ligne("AZ", GenreLigneBilan::Fin, QByteArrayLiteral("2")));

  for (double t : totaux) b.total += t;
  if (parCatégorie) {
    // Each header takes its group's total (the groups in the order met).
    int g = 0;
    // Must run before the sort: the headers still stand in the order their groups were met, which
    // is the order of totaux.
    for (LigneBilanInventaire &l : lignes) {
      if (l.genre != GenreLigneBilan::EnTête) continue;
      double v = 0;
      l.colonnes[2] = ÉcrireMontant(FormatNombre(totaux[static_cast<size_t>(g++)], 2), 9, v);
    }
  }
  // Stable, so goods with identical names keep their order in the text.
  std::stable_sort(lignes.begin(), lignes.end(), [](const LigneBilanInventaire &x, const LigneBilanInventaire &y) {
    return AvantDansBilan(x.clé, y.clé);
  });
  // Closing lines, whose key is the prefix alone, end up with an empty description.
  for (LigneBilanInventaire &l : lignes) l.colonnes[0] = l.colonnes[0].mid(2);
  b.lignes = std::move(lignes);

  if (b.total > 1) {
    b.libelléTotal = cp("Prix total des achats affichés : ") + FormatNombre(b.total, 2);
    b.libelléNombre = cp("Nombre de biens affichés : ") + QByteArray::number(b.nombre);
  }
  if ((b.début.isEmpty() || b.fin.isEmpty()) && datée) {
    b.début = premier;
    b.fin = dernier;
  }
  b.titre = cp(" Bilan de l'inventaire des biens");
  if (!b.début.isEmpty() && !b.fin.isEmpty()) b.titre += " (du " + b.début + " au " + b.fin + ")";
  return b;
}

// A typed date is kept only if it is valid and in the same year as borne; anything else gives
// borne back.
QByteArray BornePériode(const QByteArray &saisie, const QByteArray &borne) {
  QByteArray d;
  if (VérifierDate(Trim(saisie), d) && d.left(4) == borne.left(4)) return d;
  return borne;
}

QList<int> PositionsÀSupprimer(const QList<QByteArray> &colonnesCachées) {
  QList<int> l;
  for (const QByteArray &c : colonnesCachées) {
    bool ok = false;
    const int p = Trim(c).toInt(&ok);
    if (ok && p > LongueurEntêteInventaire) l.append(p - 1);
  }
  return l;
}

void SupprimerBiensBilan(QByteArray &texte, const QList<int> &positions, bool uneRangée) {
  Inventaire inv(texte);
  if (uneRangée && positions.size() == 1) {
    inv.RetirerBien(positions.first());
  } else {
    // The offsets were all taken before the first call, so this relies on LibérerBien leaving the
    // other records in place.
    for (int p : positions) inv.LibérerBien(p);
  }
  if (texte.size() > LongueurEntêteInventaire && inv.nombreBiens() == 0) texte.truncate(LongueurEntêteInventaire);
}

QByteArray QuestionSuppressionBilan(const QByteArray &légende) {
  QByteArray l = légende;
  if (!l.isEmpty()) {
    l[0] = static_cast<char>(minuscule(static_cast<unsigned char>(l[0])));
    l.chop(1);
  }
  return cp("Désirez-vous ...") + CRLF + l + '?';
}

// ---------------------------------------------------------------------------
// Printout

std::array<QByteArray, 5> EntêtesBilanInventaire() {
  return {cp("Description des biens"), cp("Date"), cp("Prix d'achat"), cp("Référence"), cp("Informations +")};
}

namespace {

constexpr double Marge = 850;
constexpr double Haut = 800;
constexpr double Pas = 260;
constexpr double Réserve = 780;
constexpr double LargeurDescription = (4860 + 200) * 0.8 * 1.45;
constexpr double Bords[4] = {850, 7938, 9606, 10940};
constexpr double FinTrait = 11022;

}  // namespace

// Walks the lines with t as the vertical position. Putting t back to Haut is what makes the loop
// print the title and column headings again, so a page break just calls finDePage and the same
// line is then handled on the new page. The result is that of EndDoc.
bool ImprimerBilanInventaire(Imprimante &p, const ImpressionBilan &b) {
  const std::array<QString, 4> &polices = Polices();
  auto police = [&] {
    if (!p.setFontName(polices[0])) p.setFontName(polices[1]);
  };
  p.setTitreDocument(QStringLiteral("Inventaire des biens"));
  p.setOrientation(vbPRORPortrait);
  p.DrawWidth = 1;
  p.ForeColor = Qt::black;
  p.FontBold = false;
  p.FontSize = 10;
  police();
  const double limite = p.Height() - 1800;
  p.Print();
  int pages = 0;
  double t = Haut;

  LigneImpriméeBilan entêtes;
  const auto noms = EntêtesBilanInventaire();
  for (int c = 0; c < 4; ++c) {
    entêtes.colonnes[static_cast<size_t>(c)] = noms[static_cast<size_t>(c)];
    entêtes.gras[static_cast<size_t>(c)] = true;
  }
  auto imprimer = [&](const LigneImpriméeBilan &l, bool couper) {
    for (int c = 0; c < 4; ++c) {
      QByteArray x = l.colonnes[static_cast<size_t>(c)];
      if (x.isEmpty()) continue;
      // Set before TextWidth is called, as bold changes the width on which clipping and right
      // alignment depend.
      p.FontBold = l.gras[static_cast<size_t>(c)];
      if (c == 0 && couper)
        while (!x.isEmpty() && p.TextWidth(x) >= LargeurDescription) x.chop(1);
      p.CurrentX = c == 0 ? Marge : Bords[c] - p.TextWidth(x);
      p.CurrentY = t;
      p.Print(x);
    }
    p.FontBold = false;
    t += Pas;
  };
  auto finDePage = [&](bool dernière) {
    ++pages;
    if (pages > 1) {
      p.FontSize = 10;
      p.FontBold = false;
      p.CurrentX = p.Width() / 2 - 200;
      p.CurrentY = limite + 500;
      p.Print(QByteArray::number(pages));
    }
    if (dernière) return;
    p.NewPage();
    p.Print();
    police();
    t = Haut;
  };

  const int n = static_cast<int>(b.lignes.size());
  int compteur = 0;
  for (int i = 0; i < n;) {
    if (t >= limite) finDePage(false);
    const LigneImpriméeBilan &l = b.lignes[i];
    if (t == Haut) {
      p.CurrentX = Marge;
      p.CurrentY = t;
      p.FontSize = 11;
      p.FontBold = true;
      p.Print(cp("Inventaire des biens de « ") + b.nomFichier + cp(" » (du ") + b.début + " au " + b.fin + ")");
      p.FontSize = 10;
      p.FontBold = false;
      t += 500;
      imprimer(entêtes, false);
      // A closing line that would open a page is dropped, unless it is the last line.
      if (b.lignes[i].colonnes[0].isEmpty() && i < n - 1) {
        ++i;
        continue;
      }
    } else if (l.genre != GenreLigneBilan::Bien && limite - t < Réserve) {
      // A header or closing line needs 780 free, three rows of 260, which keeps a header from
      // ending a page alone. The line is taken again on the new page, where t == Haut bypasses
      // this test.
      finDePage(false);
      continue;
    }
    const double haut = t;
    imprimer(l, l.genre == GenreLigneBilan::Bien);
    // Rules go under each second line of a run, but not just above a closing line: with five goods
    // then a closing line, the second and fourth are underlined and the fifth resets the count.
    if (l.genre != GenreLigneBilan::EnTête && i + 1 < n && !b.lignes[i + 1].colonnes[0].isEmpty())
      ++compteur;
    else
      compteur = 0;
    if (compteur == 2) {
      p.Line(Marge, haut + 240, FinTrait, haut + 240);
      compteur = 0;
    }
    ++i;
  }
  if (limite - t < Réserve) finDePage(false);
  p.FontSize = 10;
  p.FontBold = true;
  if (!b.libelléTotal.isEmpty()) {
    p.CurrentX = Marge;
    p.CurrentY = t + Pas;
    p.Print(b.libelléTotal);
  }
  if (!b.libelléNombre.isEmpty()) {
    p.CurrentX = 6350;
    p.CurrentY = t + Pas;
    p.Print(b.libelléNombre);
  }
  p.FontBold = false;
  finDePage(true);
  return p.EndDoc();
}

// ---------------------------------------------------------------------------
// Category order

QList<QByteArray> CarreauxOrdre(const QByteArray &texte) {
  QList<QByteArray> l;
  if (texte.size() < LongueurEntêteInventaire) return l;
  // Letters are sought in turn, so the names come out in category order. A letter that no slot
  // carries is passed over, and of two slots with the same letter the first is taken.
  for (char c = 'A'; c <= 'Y'; ++c)
    for (int k = 0; k < NombreCasesInventaire; ++k) {
      const int d = k * LongueurCaseInventaire;
      if (texte[d + LongueurCaseInventaire - 1] != c) continue;
      l.append(Trim(texte.mid(d + 1, LongueurNomCatégorieInventaire)));
      break;
    }
  return l;
}

void DéplacerCarreau(QList<int> &ordre, int choisi, int cible) {
  // Both places are found before the removal, so the tile takes the target's old index: from 1 2 3
  // 4, moving 1 onto 3 gives 2 3 1 4, and moving 4 onto 2 gives 1 4 2 3.
  const qsizetype de = ordre.indexOf(choisi), vers = ordre.indexOf(cible);
  if (de < 0 || vers < 0 || de == vers) return;
  ordre.removeAt(de);
  ordre.insert(vers, choisi);
}

// Names are padded back to the field width because CarreauxOrdre trims them and the comparison is
// exact. A name found in no slot still uses up its letter, and a slot not named keeps the letter
// it had.
void AppliquerOrdreCatégories(QByteArray &texte, const QList<QByteArray> &noms) {
  if (texte.size() < LongueurEntêteInventaire) return;
  for (int j = 0; j < noms.size() && j < NombreCasesInventaire; ++j) {
    const QByteArray champ = LSet(noms[j], LongueurNomCatégorieInventaire);
    for (int k = 0; k < NombreCasesInventaire; ++k) {
      const int d = k * LongueurCaseInventaire;
      if (texte.mid(d + 1, LongueurNomCatégorieInventaire) != champ) continue;
      texte[d + LongueurCaseInventaire - 1] = static_cast<char>('A' + j);
      break;
    }
  }
}
