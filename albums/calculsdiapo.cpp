/*
 * Computes the slideshow's layout and timing with no drawing of its own: picture fitting and zoom,
 * text assembly and wrapping, display time, scrolling and colour changes. Text widths come from a
 * measuring function the caller supplies. AjusterPhoto gives the fitted frame and its ratio, which
 * ZoomAvant and ZoomArrière take as their reference, while Vue supplies the sizes of the zone and
 * the visible part. Positions are relative to the zone, so a picture or text larger than it has a
 * negative position once moved.
 */
#include "albums/calculsdiapo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "albums/album.h"
#include "core/calcul.h"
#include "core/entierlu.h"
#include "platform/texte.h"

// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double ArrondiPair(double v) { return std::nearbyint(v); }

int LargeurTexteDiapo(int mode, double facteurÉcran) {
  return static_cast<int>(ArrondiPair((mode == 0 ? 3400 : 4800) * facteurÉcran));
}

int PointsTexteDiapo(int taillePolice, double facteurÉcran) {
  return static_cast<int>(ArrondiPair((3 * taillePolice + 11) * facteurÉcran));
}

// Drops four characters whatever they are: "lac.jpg" gives "lac", and a name of four or fewer
// gives nothing.
QByteArray TitreDeFichier(const QByteArray &nom) { return nom.size() > 4 ? nom.left(nom.size() - 4) : QByteArray(); }

Ajustement AjusterPhoto(double w, double h, double zl, double zh) {
  Ajustement a;
  if (w <= 0 || h <= 0 || zl <= 0 || zh <= 0) {
    a.cadre = {0, 0, 0, 0};
    return a;
  }
  // Grows until one side reaches the zone, or else shrinks until both fit. A 100 by 50 picture in
  // a 103 by 100 zone goes through 101 by 51 and 102 by 52 to 103 by 53, and is then placed at y =
  // 24.
  if (w < zl && h < zh) {
    while (w < zl && h < zh) {
      // Below 50 twips 1 % rounds to nothing: a tiny picture grows a twip a step.
      w = std::max(ArrondiPair(w * 1.01), w + 1);
      h = std::max(ArrondiPair(h * 1.01), h + 1);
    }
  } else {
    while ((w > zl || h > zh) && w > 1 && h > 1) {
      w = std::min(ArrondiPair(w * 0.99), w - 1);
      h = std::min(ArrondiPair(h * 0.99), h - 1);
    }
  }
  // The last enlarging step can overshoot the zone, and shrinking stops once a side is down to 1,
  // so both sides are cut to the zone here.
  w = std::min(w, zl);
  h = std::min(h, zh);
  a.cadre.l = w;
  a.cadre.h = h;
  a.cadre.x = w < zl ? ArrondiPair((zl - w) / 2) : 0;
  a.cadre.y = h < zh ? ArrondiPair((zh - h) / 2) : 0;
  // The ratio is that of the rounded frame and not of the source picture, so zooming keeps to the
  // shape on screen.
  a.rapport = w / h;
  return a;
}

namespace {

QByteArray sansSautsFinals(QByteArray t) {
  while (t.endsWith("\r\n")) t.chop(2);
  return t;
}

// A segment with line breaks is as wide as its widest line.
double largeurSegment(const QByteArray &s, const MesureTexte &mesure) {
  double max = 0;
  for (const QByteArray &ligne : s.split('\n')) {
    QByteArray l = ligne;
    if (l.endsWith('\r')) l.chop(1);
    max = std::max(max, mesure(l));
  }
  return max;
}

}  // namespace

QByteArray AssemblerTexteDiapo(const QByteArray &titre, const QByteArray &description, const QByteArray &référence,
                               const QByteArray &infos, double largeurTexte, double facteurÉcran,
                               const MesureTexte &mesure) {
  // The first three characters of infos switch the title, description and reference on with "1"; a
  // missing character counts as off.
  auto montré = [&](int i) { return Mid(infos, i + 1, 1) == "1"; };
  QByteArray texte;
  const QByteArray t = sansSautsFinals(titre), d = sansSautsFinals(description), r = sansSautsFinals(référence);
  if (montré(0) && !t.isEmpty()) {
    const double largeur = mesure(t);
    QByteArray centré = t;
    if (largeur < largeurTexte - 20 * facteurÉcran) {
      // Centring is done with leading blanks, so the goal is the title's width plus half the room
      // left: 400 in 1000 gives 700, of which 300 are blanks.
      const double but = (largeurTexte + largeur) / 2;
      // Each blank widens the title: a blank of no width would never get there.
      while (mesure(centré) < but && centré.size() < t.size() + 10000) centré.prepend(' ');
    }
    texte += centré + "\r\n\r\n";
  }
  if (montré(1) && !d.isEmpty()) texte += d + "\r\n\r\n";
  if (montré(2)) texte += r;
  return texte + "\r\n" + Space(10);
}

QByteArray CouperTexteDiapo(const QByteArray &t, double largeur, const MesureTexte &mesure) {
  // The carriage return is excluded so that a CR LF pair is never split; the line feed serves as
  // the break point.
  auto coupure = [](unsigned char c) { return c < 33 && c != '\r'; };
  auto finDeMot = [](unsigned char c) { return c == ' ' || (c < 32 && c != '\r'); };
  QByteArray résultat;
  qsizetype début = 0, dernière = -1;
  const qsizetype n = t.size();
  for (qsizetype i = 0; i + 1 < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (coupure(c)) dernière = i;
    // Width is measured only where a word ends. With room for 8 equal characters, "un deux trois "
    // is found too wide at the end of "trois" and cut after the blank that follows "deux".
    if (!finDeMot(static_cast<unsigned char>(t[i + 1]))) continue;
    if (largeurSegment(t.mid(début, i - début + 1), mesure) <= largeur) continue;
    // With no break point since the line began, the word itself is cut. The loop below gives up
    // characters until the piece fits but keeps at least one, so the text always advances.
    qsizetype fin = dernière >= début ? dernière : i;
    while (fin > début && largeurSegment(t.mid(début, fin - début + 1), mesure) > largeur) --fin;
    const QByteArray ligne = t.mid(début, fin - début + 1);
    résultat += ligne;
    if (!ligne.endsWith("\r\n")) résultat += "\r\n";
    début = fin + 1;
  }
  // Copies up to the last break point seen, and the final character is never examined as one. The
  // line break and ten blanks that AssemblerTexteDiapo adds put such a point behind the last word,
  // which would otherwise be left out.
  if (dernière >= début) résultat += t.mid(début, dernière - début + 1);
  while (résultat.endsWith(' ')) résultat.chop(1);
  return sansSautsFinals(résultat);
}

// A setting of 5 gives 15; at -2.5 the result is 0, which the callers treat apart because they
// divide by it.
double VitesseDiapo(const QByteArray &vitesseLecture) { return 2 * LireNombre(vitesseLecture) + 5; }

int DuréeAffichage(const QByteArray &délaiMinimum, const QByteArray &vitesseLecture, qsizetype longueurTexte) {
  // The settings file may hold any number: a delay that fits no int does not read.
  const int d = EntierLu<int>(ArrondiPair(LireNombre(délaiMinimum))).value_or(0);
  const double v = VitesseDiapo(vitesseLecture);
  // For 775 characters at setting 5, 1800 * 775 / (1550 * 15) gives 60. That is returned if the
  // minimum delay is 10, while a minimum of 90 wins over it.
  const double lecture = v > 0 ? 1800.0 * static_cast<double>(longueurTexte) / (1550.0 * v) : 0;
  if (lecture <= d) return d;
  // A speed just above -2.5 makes the reading time endless: the longest an int holds.
  return EntierLu<int>(ArrondiPair(lecture)).value_or(std::numeric_limits<int>::max());
}

int PasDéfilement(qsizetype longueurTexte, double hauteurTexte, double hauteurFenêtre,
                  const QByteArray &vitesseLecture) {
  const double v = VitesseDiapo(vitesseLecture);
  if (hauteurTexte <= 0 || hauteurFenêtre <= 0 || v <= 0) return 65535;
  // t is the text's height in thirds of the window's share: a height of 6000 in a window of 1000
  // gives 2. With 900 characters and setting 5, the step is 450 * 200 / 15 = 6000.
  const double t = hauteurTexte / (3 * hauteurFenêtre);
  const double pas = (static_cast<double>(longueurTexte) / t) * 200 / v;
  return static_cast<int>(std::clamp(ArrondiPair(pas), 1.0, 65535.0));
}

double ÉchéanceAprèsTouche(double échéance, double maintenant) {
  // Less than 5 left is raised to 5 from now: 102 at time 100 becomes 105, while 110 stays. The
  // deadline is never brought nearer.
  return échéance - maintenant < 5 ? ArrondiPair(maintenant + 5) : échéance;
}

double TiersSuivant(double haut, double hauteurTexte, double hauteurFenêtre, bool &fin) {
  double nouveau = ArrondiPair(haut - ArrondiPair(0.33 * hauteurFenêtre));
  // In a window of 1000, a text of 1800 goes from 0 to -330 and -660; the next step, -990, would
  // leave a gap below, so it stops at -800. fin is only ever set to true here, so the caller must
  // clear it.
  if (nouveau < 0 && nouveau + hauteurTexte <= hauteurFenêtre) {
    nouveau = hauteurFenêtre - hauteurTexte;
    fin = true;
  }
  return nouveau;
}

double TiersPrécédent(double haut, double hauteurFenêtre) {
  return std::min(0.0, ArrondiPair(haut + ArrondiPair(0.33 * hauteurFenêtre)));
}

namespace {

void centrer(Cadre &p, const Vue &v) {
  if (p.l < v.largeurZone) p.x = (v.largeurZone - p.l) / 2;
  if (p.h < v.hauteurZone) p.y = (v.hauteurZone - p.h) / 2;
}

}  // namespace

bool ZoomAvant(Cadre &p, const Ajustement &a, const Vue &v) {
  if (!(p.l < 20 * v.largeurZone) || p.h <= 0 || p.l <= 0) return false;
  Cadre n;
  n.h = ArrondiPair(p.h + ArrondiPair(p.h * 0.1));
  // The point of the picture at the middle of the view should stay there. With height 1000, y 0
  // and a view of 600, cy is 300; the new height of 1100 moves y to -30, and that point, now at
  // 330, shows at 300 again.
  const double cy = ArrondiPair(std::abs(p.y) + v.hauteurVue / 2);
  n.y = ArrondiPair(p.y - ArrondiPair((n.h - p.h) * cy / p.h));
  n.l = ArrondiPair(n.h * a.rapport);
  const double cx = ArrondiPair(std::abs(p.x) + v.largeurVue / 2);
  n.x = ArrondiPair(p.x - ArrondiPair((n.l - p.l) * cx / p.l));
  centrer(n, v);
  // Close to the fitted width the exact fitted frame is restored, so rounding errors from repeated
  // zooms don't pile up.
  if (n.l > 0.95 * a.cadre.l && n.l < 1.05 * a.cadre.l) n = a.cadre;
  p = n;
  return true;
}

bool ZoomArrière(Cadre &p, const Ajustement &a, const Vue &v) {
  if (!(p.l > a.cadre.l) || p.h <= 0 || p.l <= 0) return false;
  Cadre n;
  n.h = ArrondiPair(p.h - ArrondiPair(p.h * 0.1));
  const double cy = ArrondiPair(std::abs(p.y) + v.hauteurVue / 2);
  n.y = ArrondiPair(p.y + ArrondiPair((p.h - n.h) * cy / p.h));
  n.l = ArrondiPair(n.h * a.rapport);
  const double cx = ArrondiPair(std::abs(p.x) + v.largeurVue / 2);
  n.x = ArrondiPair(p.x + ArrondiPair((p.l - n.l) * cx / p.l));
  // The band is as wide as one step: from a width of 1001, about 901 would follow, and the fitted
  // 1000 is taken instead of a smaller picture.
  if (n.l > 0.9 * a.cadre.l && n.l < 1.1 * a.cadre.l) n = a.cadre;
  auto borner = [&](double &pos, double taille, double zone) {
    // Closes a gap at the far edge: a size of 1200 at -300 ends at 900 in a zone of 1000, so it
    // moves to -200.
    if (pos < 0 && pos + taille < zone) pos = zone - taille;
    if (pos > 30 * v.facteurÉcran && taille > zone) pos = 0;
  };
  borner(n.x, n.l, v.largeurZone);
  borner(n.y, n.h, v.hauteurZone);
  centrer(n, v);
  p = n;
  return true;
}

double DéplacerAxe(double position, double taille, double zone, double delta) {
  double p = ArrondiPair(position + delta);
  // A picture larger than the zone keeps covering it, and a smaller one stays inside. With zone
  // 1000 and size 1500, -400 moved by -200 would end at 900, so it stops at -500.
  if (p < 0 && p + taille <= zone) p = taille > zone ? zone - taille : 0;
  if (p > 0 && p + taille >= zone) p = taille > zone ? 0 : zone - taille;
  return p;
}

double PasFlèche(double zone) { return ArrondiPair(zone * 0.05); }

void ChangerCouleur(CouleurTexte &c) {
  if (!c.visible) {
    c.visible = true;
    return;
  }
  // After the last colour the text is hidden and index goes to -1, but affichée keeps that colour.
  // The next call shows it again unchanged, and the one after starts over at 0.
  ++c.index;
  if (c.index < static_cast<int>(TableCouleurs.size())) {
    c.affichée = c.index;
  } else {
    c.index = -1;
    c.visible = false;
  }
}

QByteArray TexteAideDiapo() {
  static const char *const lignes[] = {
      "Liste des fonctions du diaporama",
      "",
      "Pour terminer le diaporama : la touche «Échap» («ESC»).",
      "",
      "Pour visionner la photo suivante : ",
      "un clic sur la photo avec le bouton gauche de la souris",
      "ou la touche «Page suivante» ou le chiffre «3».",
      "",
      "Pour revoir la photo précédente :",
      "la touche «Page précédente» ou le chiffre «9».",
      "",
      "Pour afficher la suite du texte :",
      "un clic sur le texte avec le bouton de gauche de la souris",
      "ou la touche «Fin» ou le chiffre «1».",
      "",
      "Pour afficher le haut du texte :",
      "la touche «Début» ou le chiffre «7».",
      "",
      "Pour agrandir la photo :",
      "un mouvement ascendant de la roulette de souris",
      "ou la touche «+».",
      "",
      "Pour réduire la photo :",
      "un mouvement descendant de la roulette de la souris",
      "ou la touche «-».",
      "",
      "Pour déplacer une photo déjà agrandie :",
      "pression sur la roulette en déplaçant la souris,",
      "ou",
      "vers la gauche : la «flèche pointant vers la gauche» ou le chiffre «4».",
      "vers la droite : la «flèche pointant vers la droite» ou le chiffre «6».",
      "vers le haut : la «flèche pointant vers le haut» ou le chiffre «8».",
      "vers le bas : la «flèche pointant vers le bas» ou le chiffre «2».",
      "",
      "Pour modifier la couleur du texte écrit sur une photo :",
      "un clic sur le bouton de droite de la souris",
      "ou le chiffre «5».",
      "",
      "Pour effectuer une pause quand le déroulement du diaporama est en mode automatique : la touche «Pause».",
  };
  QByteArray t;
  // The literals are UTF-8 and are converted to the byte encoding used for the album texts.
  for (const char *l : lignes) t += depuisÉcran(QString::fromUtf8(l)) + "\r\n";
  return t;
}
