// The purchase screen's layout per investment type and its help balloons.
#include <QPainter>

#include "core/calcul.h"
#include "core/magasins.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "platform/ajustement.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/dispositionachat.h"
#include "portfolio/screens/feuille1.h"

// Lays out the purchase screen for the investment type chosen and shows its help balloons, some of
// them with a red frame. DisposerType takes positions and texts from DispositionAchat and records
// the type in m_typeDisposé. montrerChampsDuType and placerCommandesÉtape read that member, so the
// layout must have been made before they run. AfficherBulle gathers text, style, size and anchor
// for a balloon code and hands the placing to poserBulle. It leaves the code in BulleÀAfficher, or
// -1 when there is no text.
void CadreRouge::paintEvent(QPaintEvent *) {
  QPainter p(this);
  QPen crayon(Qt::red);
  crayon.setWidth(épaisseur);
  crayon.setJoinStyle(Qt::MiterJoin);
  p.setPen(crayon);
  const int d = épaisseur / 2;
  p.drawRect(rect().adjusted(d, d, -d - (épaisseur % 2 ? 0 : 1), -d - (épaisseur % 2 ? 0 : 1)));
}

// ---------------------------------------------------------------------------
// Layout per type

void Feuille1::DisposerType() {
  Portefeuille &p = portefeuille();
  const int type = NuméroType(TypeCourant);
  p.TypePlacement = type;
  m_typeDisposé = type;
  p.LongueursSaisie.fill(0);
  const DispositionType d = DispositionAchat(type);
  Label3->setText(d.bandeTitre);

  // Labels 17 to 32 may still be black from the type laid out before; the loop below recolours
  // just those that the new layout uses.
  for (int i = 17; i <= 32; ++i) Formes::texteDe(Etiquette1(i), Qt::blue);
  QWidget *précédent = nullptr;
  for (const ÉlémentDisposé &e : d.éléments) {
    QWidget *w = nullptr;
    // A negative left edge means right after the element before it: one at x 100, 40 wide, puts
    // the next at 140. The order of d.éléments therefore matters, and a label must have its final
    // width before the next element is placed.
    const int x = e.gauche < 0 && précédent ? précédent->x() + précédent->width() : Formes::px(e.gauche);
    const int y = Formes::px(e.haut);
    switch (e.sorte) {
      case ÉlémentDisposé::Étiquette: {
        QLabel *l = Etiquette1(e.index);
        l->setFont(police());
        l->setText(e.légende);
        l->adjustSize();
        Formes::texteDe(l, e.bleu ? QColor(Qt::blue) : QColor(Qt::black));
        l->move(x, y);
        w = l;
        break;
      }
      case ÉlémentDisposé::Champ: {
        QLineEdit *t = Texte1(e.index);
        t->setMaxLength(e.longueurMax);
        t->setGeometry(x, y, Formes::px(e.largeur), Formes::px(285));
        w = t;
        break;
      }
      case ÉlémentDisposé::Option: {
        QRadioButton *o = Option1(e.index);
        o->setText(e.légende);
        o->setGeometry(x, y, Formes::px(e.largeur), Formes::px(e.hauteur));
        w = o;
        break;
      }
    }
    précédent = w;
  }
  for (const CadreDisposé &c : d.cadres) {
    QFrame *s = Shape1(c.index);
    déplacer(s, c.gauche, c.haut, c.largeur, c.hauteur);
    // The frames go to the bottom of the stacking order so that they don't cover the fields;
    // Forme1 is lowered after them and so ends up below.
    s->lower();
    if (Forme1) Forme1->lower();
    QLabel *l = Etiquette1(c.étiquette);
    l->adjustSize();
    // Centres the caption on the frame: a frame at x 100, 200 wide, with a caption 60 wide puts it
    // at 100 + 70 = 170. The caption must have its final size first.
    l->move(s->x() + (s->width() - l->width()) / 2, Formes::px(HautLégendeCadre));
  }
  const GrilleDisposée &g = d.grille;
  if (g.présente) {
    déplacer(grille2, g.gauche, g.haut, g.largeur, g.hauteur);
    grille2->setCols(static_cast<int>(g.largeursColonnes.size()));
    grille2->setFixedCols(0);
    LargeursColonnes.fill(0);
    for (int c = 0; c < g.largeursColonnes.size(); ++c) {
      grille2->setColWidth(c, static_cast<int>(Arrondi(g.largeursColonnes[c] * Formes::facteurÉcran())));
      if (c < static_cast<int>(LargeursColonnes.size())) LargeursColonnes[c] = g.largeursColonnes[c];
    }
    grille2->setColAlignment(1, Grille::GaucheCentre);
    grille2->setScrollBars(Grille::BarreVerticale);
    for (int c = 1; c <= 5; ++c) p.LongueursSaisie[c] = g.longueursSaisie[c];
  }
}

// Reads the layout again from m_typeDisposé, so what is shown is what DisposerType placed, even if
// TypeCourant has changed since.
void Feuille1::montrerChampsDuType() {
  const DispositionType d = DispositionAchat(m_typeDisposé);
  for (const ÉlémentDisposé &e : d.éléments) {
    switch (e.sorte) {
      case ÉlémentDisposé::Étiquette:
        Etiquette1(e.index)->show();
        break;
      case ÉlémentDisposé::Champ:
        Texte1(e.index)->show();
        break;
      case ÉlémentDisposé::Option:
        Option1(e.index)->show();
        break;
    }
  }
  for (const CadreDisposé &c : d.cadres) {
    Shape1(c.index)->show();
    Etiquette1(c.étiquette)->raise();
  }
  if (d.grille.présente) grille2->show();
  for (int c : {24, 26}) Commande1(c)->show();
  // Types up to TypeMarchéMonétaire are the ones for which placerCommandesÉtape gives buttons 19
  // and 25 a place; the two tests must stay alike.
  if (m_typeDisposé <= TypeMarchéMonétaire) {
    Commande1(25)->show();
    Commande1(19)->show();
  }
  // Button 18 is shown for the three cases in which placerCommandesÉtape places it: a purchase
  // grid, TypeDivers and TypeEncaisse.
  if (m_typeDisposé <= TypeMarchéMonétaire || m_typeDisposé == TypeDivers || m_typeDisposé == TypeEncaisse)
    Commande1(18)->show();
}

// Works in twips: it finds the top t and left edge x of a common row, sets the captions, lays the
// buttons out left to right, then moves apart those that some types want elsewhere. For types with
// a purchase grid t is measured from grille2, so DisposerType must already have placed it.
void Feuille1::placerCommandesÉtape() {
  const int type = m_typeDisposé;
  const bool encaisse = type == TypeEncaisse;
  const bool grille = type <= TypeMarchéMonétaire;
  int t = 3730;
  if (grille)
    t = static_cast<int>(Formes::twips(grille2->y())) + 1260;
  else if (encaisse)
    t = 2860;
  else if (type == TypeTauxFixe || type == TypeObligation || type == TypeCoupons || type == TypeHypothécaire ||
           type == TypeBonsTrésor)
    t = 3370;
  else if (type == TypeBoursier)
    t = 3760;
  else if (type == TypeTauxVariable)
    t = 3570;
  int x = 2550;
  if (type == TypeDivers)
    x = 3100;
  else if (type == TypeFondsProtégé)
    x = 4300;
  else if (encaisse)
    x = 6750;
  else if (type >= TypeTauxFixe && type <= TypeBonsTrésor)
    x = 7360;

  const bool parts = EstEnParts(type);
  Commande1(24)->setText(légendeAide(!paramètres().AideCachéeAchat));
  Commande1(19)->setText(depuisUtf8("Diviser les ") + depuisUtf8(parts ? "parts" : "actions"));
  Commande1(18)->setText(encaisse ? depuisUtf8("Entrer un revenu d'intérêts") : depuisUtf8("Entrer un revenu non réinvesti"));
  Commande1(26)->setText(encaisse ? depuisUtf8("Terminer") : depuisUtf8("Terminer ce placement"));

  int g = x;
  // Each call puts a button at g and moves g past it plus a gap of 30. With a grid, x is 2550, so
  // button 24 starts at 2550, 19 at 3680, 25 at 5130 and 26 at 7210.
  auto poser = [&](int index, int largeur) {
    déplacer(Commande1(index), g, t, largeur, 280);
    g += largeur + 30;
  };
  poser(24, 1100);
  if (grille) {
    poser(19, 1420);
    poser(25, 2050);
  }
  poser(26, 1780);
  if (type == TypeTauxFixe || type == TypeObligation || type == TypeCoupons || type == TypeHypothécaire ||
      type == TypeBonsTrésor)
    déplacer(Commande1(26), 7000, 3700, 1780, 280);
  else if (type == TypeTauxVariable)
    déplacer(Commande1(26), 7000, 4100, 1780, 280);
  else if (type == TypeBoursier)
    déplacer(Commande1(26), 7000, 4130, 1780, 280);
  if (grille)
    déplacer(Commande1(18), 6620, t + 310, 2380, 280);
  else if (type == TypeDivers)
    déplacer(Commande1(18), 6050, t, 2380, 280);
  // For TypeEncaisse button 24 keeps the row at 2860, with button 26 above it at 2400 and button
  // 18 below it at 3310.
  if (encaisse) {
    déplacer(Commande1(18), 6250, 3310, 2100, 280);
    déplacer(Commande1(26), 6900, 2400, 800, 280);
  }
  for (int c : {18, 19, 24, 25, 26}) Commande1(c)->raise();
}

// ---------------------------------------------------------------------------
// Balloons

QString Feuille1::texteBulle(int code) const {
  const int type = TypeCourant ? NuméroType(TypeCourant) : -1;
  return TexteBulleAchat(code, type, !Liste2->isHidden());
}

QPoint Feuille1::placeBulleAchat(int code, const QSize &taille) const {
  // Offsets that the design gives in twips of the screen, unscaled.
  const auto brut = [](int twips) { return static_cast<int>(Arrondi(twips / 15.0)); };
  if (code >= 40 && code <= 60)
    return {width() - taille.width() - Formes::px(120), height() - taille.height() - Formes::px(140)};
  if (code == 0 || code == 1) {
    const QWidget *b = ListeModifiable1(code);
    return {b->x() + b->width() + Formes::px(50), b->y() + Formes::px(580)};
  }
  if (code == 2) {
    const QWidget *b = ListeModifiable1(2);
    return {b->x() + b->width() + Formes::px(50), b->y() + Formes::px(610)};
  }
  if (code >= 6 && code <= 10) {
    int x = grille2->x() + Formes::px(800);
    if (code == 10) x -= brut(700);
    return {x, grille2->y() - Formes::px(250)};
  }
  if (code >= 20 && code <= 29) {
    const QWidget *b = Commande1(code - 20);
    int x = b->x() + Formes::px(100);
    if (code == 22) x -= brut(500);
    return {x, b->y() + Formes::px(250)};
  }
  if (code == BulleTypes) return {Liste1->x() + Liste1->width() - Formes::px(300), Liste1->y() + Formes::px(300)};
  if (code == BulleDurée) return {Formes::px(30), Formes::px(4350)};
  return {Formes::px(100), Formes::px(350)};
}

void Feuille1::AfficherBulle(int code) {
  // A balloon already recorded is not rebuilt; to have it redrawn, BulleÀAfficher must first be
  // set to another value.
  if (code == BulleÀAfficher && code >= 0) return;
  const StyleBulle style = StyleBulleAchat(code);
  QFrame *bulle = style.second ? Image1b : Image1;
  QLabel *texte = style.second ? Etiquette2b : Etiquette2;
  const QString t = texteBulle(code);
  QFont f = police(style.gras && !(code >= 20 && code <= 29));
  texte->setFont(f);
  bulle->hide();
  m_cadreRouge->hide();
  // Reset before the test for empty text, so that a code without text isn't recorded as the one on
  // show.
  BulleÀAfficher = -1;
  if (t.isEmpty()) return;
  texte->setText(QString(t).replace(QLatin1Char('/'), QLatin1Char('\n')));
  // At its text's size, as every balloon.
  mesurerÉtiquetteBulle(texte);
  texte->move(Formes::px(70), Formes::px(40));
  Formes::fondDe(bulle, Formes::couleurBGR(style.fond));
  Formes::texteDe(texte, Formes::couleurBGR(style.texte));
  // The text starts at 70 and 40, so these sums leave a margin of 100 to its right and 80 below
  // it.
  const QSize taille(texte->width() + Formes::px(170), texte->height() + Formes::px(120));
  bulle->resize(taille);
  // Beside what it tells of: its button, list or grid cell (a field's:
  // the field the user is in).
  QRect ancre;
  const auto place = [this](const QWidget *w) { return QRect(w->mapTo(this, QPoint(0, 0)), w->size()); };
  if (code >= 20 && code <= 29 && Commande1(code - 20)) ancre = place(Commande1(code - 20));
  else if (code >= 0 && code <= 2 && ListeModifiable1(code)) ancre = place(ListeModifiable1(code));
  else if (((code >= 6 && code <= 10) || code == BulleGrilleTaux) && grille2->isVisible()) {
    // Codes 6 to 10 are columns 1 to 5 of the current row, so code 8 gives column 3. A cell with
    // an empty rectangle leaves the anchor null, and poserBulle then has just the place from
    // placeBulleAchat.
    const QRect r = grille2->rectangleCellule(grille2->Row(), code == BulleGrilleTaux ? grille2->Col() : code - 5);
    if (!r.isEmpty()) ancre = QRect(grille2->mapTo(this, r.topLeft()), r.size());
  }
  poserBulle(bulle, placeBulleAchat(code, taille), ancre);
  if (style.coinÉcran && !style.second) {
    auto *cadre = static_cast<CadreRouge *>(m_cadreRouge);
    cadre->épaisseur = std::max(1, static_cast<int>(Arrondi(2 * Formes::facteurÉcran())));
    cadre->setGeometry(Formes::px(10), Formes::px(10), bulle->width() - Formes::px(40) - Formes::px(10) + 1,
                       bulle->height() - Formes::px(35) - Formes::px(10) + 1);
    cadre->show();
    cadre->raise();
  }
  bulle->raise();
  bulle->show();
  BulleÀAfficher = code;
}
