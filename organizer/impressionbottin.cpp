/*
 * Prints contacts two ways, both through one Imprimante whose font and cursor are shared state.
 * For envelopes, the size is turned into twips and a first font size, then each recipient's block
 * is shrunk until it fits and centred, with the return address in the corner. For the list,
 * BlocListe turns a contact into lines wrapped with the printer's current font, and
 * ImpressionListe places these blocks down the pages. imprimerLignes draws the lines for both, so
 * font changes must be undone before the next block is measured.
 */
#include "organizer/impressionbottin.h"

#include <algorithm>
#include <cmath>

#include "core/calcul.h"
#include "organizer/bottin.h"
#include "organizer/historique.h"
#include "organizer/memento.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

namespace {

int proche(double x) { return static_cast<int>(std::nearbyint(x)); }

QByteArray texteValeur(double v) { return QByteArray::number(v, 'g', 12); }

QByteArray avecSéparateur(QByteArray t, char séparateur) {
  const qsizetype i = t.indexOf('.');
  if (i >= 0) t[i] = séparateur;
  return t;
}

QList<QByteArray> lignesDe(const QByteArray &bloc) {
  QByteArray t = bloc;
  t.replace("\r\n", "\n");
  return t.split('\n');
}

// Printed width of a block (its longest line) and height.
double largeurBloc(const Imprimante &p, const QList<QByteArray> &lignes) {
  double l = 0;
  for (const QByteArray &x : lignes) l = std::max(l, p.TextWidth(x));
  return l;
}
double hauteurBloc(const Imprimante &p, const QList<QByteArray> &lignes) {
  return p.TextHeight() * static_cast<double>(lignes.size());
}

// The line rule: from x, one line under the other from y; a column marker
// more than five characters before the line's end prints the rest at column
// 50; bold ends after the second line.
void imprimerLignes(Imprimante &p, const QList<QByteArray> &lignes, double x, double y) {
  // Measured from the page's left edge, not from x, with the font in force at the first line.
  const double colonne50 = 49 * p.TextWidth("0");
  for (int i = 0; i < lignes.size(); ++i) {
    if (i == 2) p.FontBold = false;
    const QByteArray &ligne = lignes[i];
    p.CurrentX = x;
    p.CurrentY = y;
    const qsizetype m = ligne.indexOf(MarqueColonne);
    // The label "Téléphone : " alone counts 12 characters after the marker, so a pair whose second
    // number is empty still prints both labels.
    if (m > 0 && ligne.size() - (m + 1) > 5) {
      p.PrintSuite(ligne.left(m));
      // A first part that already runs past column 50 sends the second one line lower instead of
      // printing over it.
      if (p.CurrentX > colonne50) p.CurrentY += p.TextHeight();
      p.CurrentX = colonne50;
      p.Print(ligne.mid(m + 1));
    } else {
      p.Print(ligne);
    }
    y = p.CurrentY;
  }
}

}  // namespace

double MinimumEnveloppe(int index, bool pouces) {
  if (pouces) return index == 0 ? 3.5 : 6.5;
  return index == 0 ? 8.5 : 16.5;
}

void DimensionsParDéfaut(QByteArray &hauteur, QByteArray &largeur, bool pouces) {
  if (LireNombre(largeur) < MinimumEnveloppe(1, pouces)) largeur = pouces ? "9.5" : "24";
  if (LireNombre(hauteur) < MinimumEnveloppe(0, pouces)) hauteur = pouces ? "4.125" : "10.5";
}

ContrôleDimension VérifierDimensionEnveloppe(const QByteArray &saisie, int index, bool pouces, char séparateur) {
  QByteArray t = Trim(saisie);
  const qsizetype i = t.indexOf(séparateur);
  if (i >= 0) t[i] = '.';
  double v = LireNombre(t);
  ContrôleDimension c;
  const double minimum = MinimumEnveloppe(index, pouces);
  // Written as a negation so that a value that is not a number is refused too.
  if (!(v >= minimum)) {
    v = minimum;
    c.accepté = false;
  }
  c.valeur = texteValeur(v);
  // An accepted size is rewritten as well: "10,50" with a comma as separator gives valeur "10.5"
  // and affiché "10,5".
  c.affiché = avecSéparateur(c.valeur, séparateur);
  if (!c.accepté)
    c.message = QStringLiteral("La ") + (index == 0 ? QStringLiteral("hauteur") : QStringLiteral("largeur")) +
                QStringLiteral(" minimum de l'enveloppe est de ") + versÉcran(c.affiché) +
                (pouces ? QStringLiteral(" pouces.") : QStringLiteral(" centimètres."));
  return c;
}

char CaractèreDimension(char c, char séparateur) {
  if (c == ',' || c == '.') return séparateur;
  return c >= '0' && c <= '9' ? c : char(0);
}

QByteArray AdresseDeRetour(const QByteArray &saisie) {
  // The breaks are dropped before LSet pads the text: with blanks after them, those at the end
  // would no longer be found.
  QByteArray t = saisie;
  while (t.startsWith("\r\n")) t.remove(0, 2);
  while (t.endsWith("\r\n")) t.chop(2);
  return LSet(t, 140);
}

GabaritEnveloppe CalculerEnveloppe(double hauteur, double largeur, bool pouces) {
  const double u = pouces ? 1440 : 566.92913;
  GabaritEnveloppe g;
  g.hauteur = hauteur * u;
  g.largeur = largeur * u;
  g.xRetour = proche(g.largeur * 0.03);
  g.yRetour = proche(g.hauteur * 0.03);
  // proche returns an int, so the division by 567 (about one centimetre) drops the fraction. For
  // 24 x 10.5 cm: 13606 / 567 is 23, times 0.8 rounds to 18; 5953 / 567 is 10, times 1.2 gives 12;
  // the smaller, 12, lies within 10 to 14 and stands.
  const int taille = std::min(proche((proche(g.largeur) / 567) * 0.8), proche((proche(g.hauteur) / 567) * 1.2));
  g.tailleDépart = std::clamp(taille, 10, 14);
  g.yCentre = proche(g.hauteur * 0.48);
  return g;
}

QByteArray TexteDestinataire(const QByteArray &bottin, int position) {
  QByteArray t = LireChampContact(bottin, position, ContactNom);
  const QByteArray adresse = LireChampContact(bottin, position, ContactAdresse);
  if (!adresse.isEmpty()) t += "\r\n" + adresse;
  return t;
}

bool ImprimerEnveloppes(Imprimante &p, const QByteArray &bottin, const QList<int> &positions, const ChoixEnveloppes &c) {
  p.setOrientation(c.paysage ? vbPRORLandscape : vbPRORPortrait);
  p.ForeColor = Qt::black;
  p.FontBold = false;
  p.FontItalic = false;
  const GabaritEnveloppe g = CalculerEnveloppe(c.hauteur, c.largeur, c.pouces);
  const QByteArray retour = Trim(c.adresseRetour);
  bool première = true;
  for (int position : positions) {
    const QByteArray texte = TexteDestinataire(bottin, position);
    // Skipped before NewPage, so a contact without a text leaves no blank page.
    if (texte.isEmpty()) continue;
    if (!première) p.NewPage();
    première = false;
    p.setFontName(c.police);
    const QList<QByteArray> lignes = lignesDe(texte);
    int taille = g.tailleDépart;
    for (;;) {
      p.FontSize = taille;
      // The size is set before this test, so a block still too wide or too high at 10 prints at
      // 10. From 12, the tries are 12, 11, then 10.
      if (taille < 11) break;
      if (largeurBloc(p, lignes) > g.largeur * 0.6 || hauteurBloc(p, lignes) > g.hauteur * 0.4)
        --taille;
      else
        break;
    }
    const double x = proche(g.largeur - largeurBloc(p, lignes)) / 2;
    const double y = g.yCentre - proche(hauteurBloc(p, lignes)) / 2;
    imprimerLignes(p, lignes, x, y);
    if (!retour.isEmpty()) {
      // Four points below the recipient's, kept within 8 to 10: 14 gives 10, 13 gives 9, 12 or
      // less gives 8.
      p.FontSize = std::clamp(taille - 4, 8, 10);
      imprimerLignes(p, lignesDe(retour), g.xRetour, g.yRetour);
    }
  }
  return p.EndDoc();
}

QByteArray ChoixListe(const QByteArray &choix) { return choix.size() < 9 ? QByteArray(9, '1') : choix; }

QList<QByteArray> BlocListe(const Imprimante &p, const QByteArray &bottin, int position, const QByteArray &choix,
                            double largeur) {
  const auto coché = [&choix](int i) { return choix.size() > i && choix.at(i) == '1'; };
  const auto champ = [&](int i) { return LireChampContact(bottin, position, i); };
  QList<QByteArray> l = {QByteArray(), "Nom : " + champ(ContactNom)};
  if (coché(1) && !champ(ContactAdresse).isEmpty()) {
    const QList<QByteArray> a = lignesDe(champ(ContactAdresse));
    for (int i = 0; i < a.size(); ++i) l << RTrim((i == 0 ? QByteArray("Adresse : ") : Space(14)) + a[i]);
  }
  if (coché(2) && !champ(ContactInformations).isEmpty()) {
    const QByteArray retrait = Space(44);
    QByteArray début = "Informations suppl\xe9mentaires : ";
    for (QByteArray reste : lignesDe(champ(ContactInformations))) {
      // Each pass moves one printed line from reste to the list. coupe is at least 1 there, so
      // reste shortens at each turn and the loop ends. The label gives way to 44 blanks after the
      // first printed line, also where the source text has its own line breaks.
      while (p.TextWidth(début + reste) >= largeur) {
        // The last blank up to which the line still fits.
        qsizetype coupe = -1;
        for (qsizetype b = reste.indexOf(' '); b >= 0; b = reste.indexOf(' ', b + 1)) {
          if (p.TextWidth(début + reste.left(b)) >= largeur) break;
          coupe = b;
        }
        // No blank beyond the first character gives a part that fits: the rest stays whole, wider
        // than the column.
        if (coupe <= 0) break;
        l << RTrim(début + reste.left(coupe));
        reste = LTrim(reste.mid(coupe + 1));
        début = retrait;
      }
      l << RTrim(début + reste);
      début = retrait;
    }
  }
  const QByteArray t1 = champ(ContactTéléphone1), t2 = champ(ContactTéléphone2);
  if (coché(3) && (!t1.isEmpty() || !t2.isEmpty()))
    l << "T\xe9l\xe9phone : " + t1 + MarqueColonne + "T\xe9l\xe9phone : " + t2;
  const QByteArray cel = champ(ContactCellulaire), fax = champ(ContactTélécopieur);
  // The literal is broken after \xe9 because the c that follows is a hexadecimal digit and would
  // be read as part of the escape.
  if (coché(4) && (!cel.isEmpty() || !fax.isEmpty()))
    l << "Cellulaire : " + cel + MarqueColonne + "T\xe9l\xe9" "copieur : " + fax;
  if (coché(5) && !champ(ContactCourriel).isEmpty()) l << "Courriel : " + champ(ContactCourriel);
  if (coché(6) && !champ(ContactSiteWeb).isEmpty()) l << "Site Web : " + AdresseSiteWeb(champ(ContactSiteWeb));
  if (coché(7)) {
    const QByteArray nom = NomCatégorieBottin(bottin, CodeDuContact(bottin, position));
    if (!nom.isEmpty()) l << "Cat\xe9gorie : " + LSet(nom, LongueurNomCatégorieBottin);
  }
  return l;
}

namespace {

class ImpressionListe {
 public:
  ImpressionListe(Imprimante &p, const QDate &aujourdhui, const QString &police)
      : p(p), police(police), titre("Bottin des contacts (" + DateEnMots(TexteDate(aujourdhui)) + ")") {
    bas = p.Height() - 1650;
  }

  double hauteurTitre() {
    p.FontBold = true;
    p.FontSize = 12;
    const double h = p.TextHeight();
    p.FontBold = false;
    p.FontSize = 10;
    return h;
  }

  void bloc(const QList<QByteArray> &lignes) {
    const double h = hauteurBloc(p, lignes);
    // The page's title counts: a block never runs into the page number.
    const double enTête = y == 700 ? hauteurTitre() : 0;
    // y is 700 while the page is still untouched. Asking for y > 700 keeps a block taller than a
    // page from leaving an empty page before it.
    if (y + enTête + h > bas && y > 700) {
      finPage();
      p.NewPage();
      y = 700;
    }
    if (y == 700) {
      p.setFontName(police);
      p.FontBold = true;
      p.FontSize = 12;
      p.CurrentX = 800;
      p.CurrentY = 700;
      p.Print(titre);
      y = p.CurrentY;
      p.FontSize = 10;
    }
    // imprimerLignes drops the bold after two lines, here the blank one and the name. A block of
    // just two lines never gets there, hence the reset below.
    p.FontBold = true;
    imprimerLignes(p, lignes, 800, y);
    p.FontBold = false;
    y = p.CurrentY;
  }

  // Must run before NewPage or EndDoc, since it prints on the page still open.
  void finPage() {
    ++pages;
    if (pages > 1) {
      p.FontBold = false;
      p.FontSize = 10;
      const QByteArray n = QByteArray::number(pages);
      p.CurrentX = (p.Width() - p.TextWidth(n)) / 2;
      p.CurrentY = bas + 300;
      p.Print(n);
    }
  }

  double y = 700;

 private:
  Imprimante &p;
  const QString police;
  const QByteArray titre;
  double bas = 0;
  int pages = 0;
};

}  // namespace

bool ImprimerListe(Imprimante &p, const QByteArray &bottin, const QList<int> &positions, const QByteArray &choix,
                   const QDate &aujourdhui, const QString &police) {
  p.rétablirFormatParDéfaut();
  p.setOrientation(vbPRORPortrait);
  p.ForeColor = Qt::black;
  p.FontBold = false;
  p.FontItalic = false;
  p.FontSize = 10;
  p.setFontName(police);
  const double largeur = p.Width() - 2200;
  ImpressionListe impression(p, aujourdhui, police);
  for (int position : positions) {
    if (!ContactValide(bottin, position)) continue;
    // The block is composed before bloc runs, in size 10 and normal weight; bloc restores both on
    // its way out, and the wrapping of the next contact relies on it.
    impression.bloc(BlocListe(p, bottin, position, ChoixListe(choix), largeur));
  }
  // y leaves 700 with the first block, so a list without a valid contact has no page to finish.
  if (impression.y > 700) impression.finPage();
  return p.EndDoc();
}
