/*
 * Turns pie values and yield texts into finished coordinates, colours and captions.
 * CalculerDiagramme keeps no state between calls: it sums the positive values, then takes one of
 * two branches. The pie branch turns running sums into angles and returns early. The bar branch
 * gets its step and top value from CalculerÉchelle, finds the zero line among the scale lines, and
 * only then can place the bars. Bar heights are read back from the legend's own yield texts, so a
 * bar and its entry agree.
 */
#include "reports/diagramme.h"

#include <algorithm>
#include <cmath>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/parametres.h"

namespace {

constexpr double Pi = 3.1428;  // the pie's own value, kept so that the slices meet where they always did
// Ten steps of 250 twips fill the grid exactly: 3050 + 10 * 250 = 5550. Change the three together,
// since bars are cut at both edges.
constexpr double HautGrille = 3050, BasGrille = 5550, PasGrille = 250;
const QColor Bleu(0, 0, 255);
const QColor Rouge(255, 0, 0);

// The clamp comes before the cast because converting a double outside the int range is undefined.
int arrondi(double v) { return static_cast<int>(std::clamp(Arrondi(v), -1e9, 1e9)); }

QColor couleurGroupe(int k) { return Couleurs()[static_cast<size_t>(std::clamp(k, 0, NbGroupesDiagramme - 1))]; }

TexteDiagramme texte(const QByteArray &t, double x, double y, Alignement a, bool gras = false,
                     const QColor &c = Qt::black) {
  TexteDiagramme d;
  d.texte = t;
  d.x = x;
  d.y = y;
  d.alignement = a;
  d.gras = gras;
  d.couleur = c;
  return d;
}

}  // namespace

QByteArray TexteZéroRendement() { return QByteArray("0") + paramètres().SéparateurDécimal + "0"; }

int PasLégende(int n, bool barres) {
  if (barres) return n < 15 ? 460 : n <= 19 ? 400 : 340;
  return n <= 19 ? 260 : n <= 22 ? 240 : n <= 24 ? 220 : 210;
}

QByteArray TextePart(double valeur, double somme) {
  QByteArray t;
  // A sum of 0 leaves t empty, so the zero text stands in and nothing is divided by 0.
  if (somme > 0) {
    const double part = valeur * 100 / somme;
    t = FormatNombre(part + (part < 0 ? -0.05 : 0.05), 1);
  }
  if (t.isEmpty()) t = TexteZéroRendement();
  return t + " %";
}

QByteArray TexteRendementGroupe(double pourcent) {
  if (pourcent > 999) return ">999";
  if (pourcent < -999) return "<-999";
  const QByteArray t = FormatNombre(pourcent, 1);
  return t.isEmpty() ? TexteZéroRendement() : t;
}

double RendementDuTexte(const QByteArray &texte) {
  QByteArray t = texte.trimmed();
  t.replace(paramètres().SéparateurDécimal, '.');
  // ">999" is read as 999 and "<-999" as -999, so a yield beyond the limits still gives a bar.
  if (t.startsWith('>') || t.startsWith('<')) t.remove(0, 1);
  return LireNombre(t);
}

ÉchelleBarres CalculerÉchelle(double bas, double haut) {
  ÉchelleBarres é;
  // Both ends are stretched to include 0 and held within 150 of it. The loop then shrinks them
  // together: -100 and 100 span 200, then 180, 162 and 145.8, where it stops with hi at 72.9.
  double lo = std::max(std::min(bas, 0.0), -150.0);
  double hi = std::min(std::max(haut, 0.0), 150.0);
  while (Arrondi(hi - lo) >= 151) {
    hi *= 0.9;
    if (lo < 0) lo *= 0.9;
  }
  é.bas = lo;
  é.haut = hi;
  // At least 1, because crans divides by it; two yields of 0 would otherwise give a span of 0.
  é.étendue = std::max(1, arrondi(hi - lo));
  é.w = arrondi(é.étendue / 12.0);
  if (é.w > 10) {
    é.pas = 20;
    é.base = 10;
  } else if (é.w >= 6) {
    é.pas = 10;
    é.base = 5;
  } else if (é.w >= 4) {
    é.pas = 5;
    é.base = 3;
  } else if (é.w == 3) {
    é.pas = 3;
    é.base = 2;
  } else {
    é.pas = 2;
    é.base = 2;
  }
  if (é.étendue < 8 * é.base) é.pas = é.base;
  // Integer division tells how many of the ten steps lie above zero: 729 / 146 gives 4, so a step
  // of 20 puts 80 on the top line. The cap serves tiny spans: hi = 1.4 gives 14 / 1, cut to 10.
  é.crans = std::min(10, arrondi(hi * 10) / é.étendue);
  é.valeurHaute = é.pas * é.crans;
  return é;
}

Diagramme CalculerDiagramme(const DonnéesDiagramme &d) {
  Diagramme g;
  g.barres = d.barres;
  const int n = static_cast<int>(d.groupes.size());
  g.pas = PasLégende(n, d.barres);
  const double p = g.pas, h = g.hauteurTexte;
  for (const GroupeDiagramme &gr : d.groupes)
    if (gr.valeur > 0) g.somme += gr.valeur;
  const double S = g.somme;

  if (!d.barres) {
    if (d.rienSansPositif && n > 0 && !(S > 0)) return g;
    double précédent = 0.00001, cumul = 0;
    bool plein = false;
    int r = 0;
    for (const GroupeDiagramme &gr : d.groupes) {
      // No share of a sum that is not positive: no slice, and the zero text.
      if (S > 0 && gr.valeur > 0 && !plein) {
        cumul += gr.valeur;
        // Values 1 and 3 end their slices at 0.5 Pi and 1.999 Pi; the cap keeps the last one short
        // of a full turn.
        const double fin = std::min(cumul / S * 2, 1.999) * Pi;
        // A group holding 99.9 % of the sum becomes a full circle, and plein stops any later slice
        // while the legend goes on.
        if (gr.valeur >= 0.999 * S) {
          g.secteurs.push_back({gr.index, 0, 2 * M_PI, true, couleurGroupe(gr.index)});
          plein = true;
        } else if (fin > précédent) {
          g.secteurs.push_back({gr.index, précédent, fin, false, couleurGroupe(gr.index)});
        }
        précédent = fin;
      }
      EntréeLégende e;
      e.index = gr.index;
      e.rouge = gr.valeur < 0;
      const QColor encre = e.rouge ? Rouge : QColor(Qt::black);
      const double y = p * r + 630;
      // The figures end at the right of their 780-twip box, so none is cut at the window's edge.
      e.valeur = texte(TextePart(gr.valeur, S), 780, y, Alignement::Droite, false, encre);
      e.valeur.largeur = 780;
      e.valeur.hauteur = h;
      e.carréX = 800;
      e.carréY = y;
      e.couleur = couleurGroupe(gr.index);
      e.nom = texte(gr.nom, 1180, y, Alignement::Gauche, false, encre);
      e.nom.largeur = 3000;
      e.nom.hauteur = h;
      g.légende.push_back(e);
      ++r;
    }
    g.textes.push_back(texte(d.total, 6500, 5630, Alignement::Centré, true));
    g.textes.push_back(texte(d.titre, 6500, 700, Alignement::Centré, true, Bleu));
    return g;
  }

  // Bars.
  const double milieuFenêtre = LargeurFenêtreDiagramme / 2.0;
  TexteDiagramme taux = texte("Taux", 80, 2750, Alignement::Gauche, true);
  taux.points = 9;
  g.textes.push_back(taux);
  // From 20 groups on, the pitch is 340 and the legend's third column, starting at x 6260, grows
  // down towards the total, which therefore moves lower.
  g.textes.push_back(texte(d.total, 6750, g.pas == 340 ? 2430 : 1550, Alignement::Gauche, true));
  g.textes.push_back(texte(d.titre, milieuFenêtre, 2700, Alignement::Centré, true, Bleu));
  g.textes.push_back(texte(d.légendeAxe, milieuFenêtre, 5710, Alignement::Centré));

  g.échelle = CalculerÉchelle(d.bas, d.haut);
  const int a = g.échelle.pas;
  g.zéro = HautGrille;
  for (int k = 0; k <= 10; ++k) {
    LigneÉchelle l;
    l.y = HautGrille + PasGrille * k;
    l.valeur = g.échelle.valeurHaute - k * a;
    // valeurHaute is 0 to 10 whole steps, so one of the eleven lines falls on 0 and becomes the
    // base of the bars.
    l.zéro = l.valeur == 0;
    if (l.zéro) g.zéro = l.y;
    l.étiquette = texte(QByteArray::number(l.valeur), 500, l.y - 100, Alignement::Droite);
    g.lignes.push_back(l);
  }
  const double Z = g.zéro;
  int r = 0;
  for (const GroupeDiagramme &gr : d.groupes) {
    // r does not advance here, so a skipped group leaves no gap between the slots.
    if (gr.index > 23) continue;
    const double x = p * r + 700;
    if (!gr.rendement.isEmpty()) {
      // Fifteen steps are 3750 twips, more than the whole grid, so a clamped bar still crosses the
      // edge and gets its break mark.
      const double F = std::clamp(RendementDuTexte(gr.rendement) / a, -15.0, 15.0);
      const double H = std::floor(F * 250 + 0.5);
      if (H != 0) {
        BarreDiagramme b;
        b.index = gr.index;
        b.x = x;
        b.largeur = 0.8 * p;
        b.couleur = couleurGroupe(gr.index);
        if (H > 0) {
          // A yield of 12.5 with step 5 gives H = 625; from a zero line at 4050 the bar starts at
          // 3426 and is 624 high, ending on the line.
          b.haut = Z - H + 1;
          if (Z - H < 3049) {
            b.haut = HautGrille;
            b.cassée = true;
            b.bord = HautGrille;
            b.pointe = HautGrille - 100;
          }
          b.hauteur = Z - b.haut;
        } else {
          b.haut = Z;
          b.hauteur = -H;
          if (Z - H > BasGrille) {
            b.hauteur = BasGrille - Z;
            b.cassée = true;
            b.bord = BasGrille;
            b.pointe = BasGrille + 100;
          }
        }
        g.barresDessinées.push_back(b);
      }
    }
    EntréeLégende e;
    e.index = gr.index;
    e.rouge = !gr.rendement.isEmpty() && RendementDuTexte(gr.rendement) < 0;
    const QColor encre = e.rouge ? Rouge : QColor(Qt::black);
    const double lx = 3150.0 * (r / 9) - 40, ly = 230.0 * (r % 9) + 590;
    e.valeur = texte(gr.rendement.isEmpty() ? QByteArray() : gr.rendement + " %", lx + 780, ly, Alignement::Droite,
                     false, encre);
    e.valeur.largeur = 780;
    e.valeur.hauteur = h;
    e.carréX = lx + 800;
    e.carréY = ly;
    e.couleur = couleurGroupe(gr.index);
    e.nom = texte(gr.nom, lx + 1180, ly, Alignement::Gauche, false, encre);
    e.nom.largeur = 1980;
    e.nom.hauteur = h;
    g.légende.push_back(e);
    ++r;
  }
  return g;
}
