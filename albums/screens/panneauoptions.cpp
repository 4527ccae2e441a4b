/*
 * Lays out nine frames of slideshow controls from top to bottom and ties them straight to the
 * shared settings returned by paramètres(). The tables give each control a fixed key, and that
 * key, not its place on the panel, decides which setting a signal writes. charger goes the other
 * way, from settings to controls, and its changes pass through the same handlers. The search words
 * stay in their boxes until DemandeSectionsChoisies reads them for a viewing request. Enter goes
 * through entrée for both the options and the text boxes.
 */
#include "albums/screens/panneauoptions.h"

#include <QKeyEvent>
#include <QListWidget>
#include <cmath>

#include "albums/reglagesdiapo.h"
#include "core/parametres.h"
#include "platform/texte.h"

namespace {

// The options of each group, in the order Enter walks them.
constexpr int GroupeDe[11] = {0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4};

}  // namespace

// Coordinates are in twips and h is the running top of the next frame, raised by each frame's
// height plus écart. The last frame is 1460 high and starts at 6250, so it ends at 7710, exactly
// Hauteur; a row added anywhere means raising Hauteur too. The signals are connected last, once
// the tables are filled.
PanneauOptions::PanneauOptions(QWidget *parent, double gauche, double haut) : QWidget(parent) {
  m_police = QFont(Formes::police());
  // Qt accepts only a point size above zero, hence the floor of 1 on small screen factors.
  m_police.setPointSizeF(std::max(1.0, std::nearbyint(8 * Formes::facteurÉcran())));
  const int x = Formes::px(gauche), y = Formes::px(haut);
  setGeometry(x, y, Formes::px(gauche + Largeur) - x, Formes::px(haut + Hauteur) - y);
  setFont(m_police);

  // Frames down the panel; a frame's first line stands under its caption.
  const double pleine = Largeur, demi = 3130, droite = Largeur - demi;
  constexpr double haut1 = 270, ligne = 210, marge = 80, écart = 40;
  auto hauteur = [&](int lignes) { return haut1 + lignes * ligne + marge; };
  double h = 0;
  // Photo size.
  QGroupBox *f = cadre(0, QStringLiteral("Taille de la photo"), 0, h, pleine, hauteur(3));
  étiquette(0, f, QStringLiteral("Quand vous allez visionner un album, ..."), 120, haut1, pleine - 240, ligne);
  option(0, f, QStringLiteral("la photo sera présentée à gauche et le texte à sa droite."), 240, haut1 + ligne,
         pleine - 360);
  option(1, f, QStringLiteral("la photo occupera tout l'écran et le texte sera écrit dessus. "), 240, haut1 + 2 * ligne,
         pleine - 360);
  h += hauteur(3) + écart;
  // Photo change: the two options side by side.
  f = cadre(4, QStringLiteral("Changement de photo"), 0, h, pleine, hauteur(2));
  étiquette(3, f, QStringLiteral("L'affichage de la photo suivante ..."), 120, haut1, pleine - 240, ligne);
  option(2, f, QStringLiteral("s'effectuera automatiquement."), 240, haut1 + ligne, 2900);
  // The last control of a row gets what is left less a margin: 3300 + (6360 - 3420) ends at 6240,
  // 120 short of the frame's edge.
  option(3, f, QStringLiteral("s'effectuera en cliquant dessus."), 3300, haut1 + ligne, pleine - 3420);
  h += hauteur(2) + écart;
  // Text size: three options in a row.
  f = cadre(1, QStringLiteral("Taille des caractères du texte"), 0, h, pleine, hauteur(2));
  étiquette(1, f, QStringLiteral("Le texte sera écrit en utilisant une ..."), 120, haut1, pleine - 240, ligne);
  option(4, f, QStringLiteral("petite police."), 240, haut1 + ligne, 1900);
  option(5, f, QStringLiteral("police moyenne."), 2300, haut1 + ligne, 1900);
  option(6, f, QStringLiteral("grande police."), 4360, haut1 + ligne, pleine - 4480);
  h += hauteur(2) + écart;
  // Order.
  f = cadre(3, QStringLiteral("Ordre de présentation"), 0, h, pleine, hauteur(2));
  option(7, f, QStringLiteral("Les items seront présentés par section."), 240, haut1, pleine - 360);
  option(8, f, QStringLiteral("Les items seront vus au hasard."), 240, haut1 + ligne, pleine - 360);
  h += hauteur(2) + écart;
  // Long texts.
  f = cadre(2, QStringLiteral("Lecture des textes longs"), 0, h, pleine, hauteur(3));
  étiquette(2, f, QStringLiteral("Quand tout le texte ne pourra pas être écrit à l'écran, ..."), 120, haut1,
            pleine - 240, ligne);
  option(9, f, QStringLiteral("son déroulement s'effectuera automatiquement."), 240, haut1 + ligne, pleine - 360);
  option(10, f, QStringLiteral("la suite du texte s'affichera en cliquant dessus."), 240, haut1 + 2 * ligne,
         pleine - 360);
  h += hauteur(3) + écart;
  // The informations shown with the photo, in a row.
  f = cadre(8, QStringLiteral("Informations présentées"), 0, h, pleine, hauteur(2));
  étiquette(17, f, QStringLiteral("La photo sera accompagnée de ..."), 120, haut1, pleine - 240, ligne);
  const char *infos[3] = {"son titre,", "sa description ou commentaire,", "sa référence."};
  const double placesInfos[3][2] = {{240, 1250}, {1550, 3150}, {4760, pleine - 4880}};
  for (int i = 0; i < 3; ++i) {
    auto *c = new QCheckBox(QString::fromUtf8(infos[i]), f);
    c->setFont(m_police);
    placer(c, placesInfos[i][0], haut1 + ligne, placesInfos[i][1], ligne);
    Check1.ajouter(i, c);
  }
  h += hauteur(2) + écart;
  // Reading speed and minimum delay side by side, their labels wrapped.
  const double hauteurNombres = haut1 + 3 * 200 + 60;
  f = cadre(5, QStringLiteral("Vitesse de lecture"), 0, h, demi, hauteurNombres);
  QLabel *l = étiquette(4, f, QStringLiteral("Indiquez la vitesse de lecture désirée (0 = lente ;  9 = rapide)."), 120,
                        haut1 - 20, demi - 780, 620);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto *t = new QLineEdit(f);
  // The scale runs from 0 to 9, so one character is enough; touche relies on this limit when a new
  // digit replaces the old one.
  t->setMaxLength(1);
  placer(t, demi - 600, haut1 + 160, 420, 285);
  Text2.ajouter(0, t);
  f = cadre(6, QStringLiteral("Délai minimum de l'affichage"), droite, h, demi, hauteurNombres);
  l = étiquette(5, f, QStringLiteral("Indiquez le délai minimum entre chaque photo (en secondes)."), 120, haut1 - 20,
                demi - 780, 620);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  t = new QLineEdit(f);
  t->setMaxLength(2);
  placer(t, demi - 600, haut1 + 160, 420, 285);
  Text2.ajouter(1, t);
  h += hauteurNombres + écart;
  // The search words.
  f = cadre(7, QStringLiteral("Recherche dans les textes"), 0, h, pleine, haut1 + ligne + 3 * 300 + marge);
  étiquette(7, f, QStringLiteral("Dans les sections choisies, ne seront visionnés que les items dont ..."), 120, haut1,
            pleine - 240, ligne);
  const char *recherches[3] = {"le titre contiendra l'expression ...", "le commentaire contiendra ... ",
                               "la référence contiendra ... "};
  // Label key 7 is already taken by this frame's heading, which is why the three keys do not
  // follow each other.
  const int étiquettes[3] = {6, 8, 9};
  for (int i = 0; i < 3; ++i) {
    const double y = haut1 + ligne + 300 * i;
    étiquette(étiquettes[i], f, QString::fromUtf8(recherches[i]), 240, y + 30, 2900, ligne);
    t = new QLineEdit(f);
    t->setMaxLength(30);
    placer(t, 3200, y, pleine - 3320, 285);
    // Keys 0 and 1 are the two number boxes, so the search boxes take 2, 3 and 4, the keys
    // motTitre, motCommentaire and motRéférence read.
    Text2.ajouter(2 + i, t);
  }

  // Qt applies auto-exclusion among buttons of the same parent. Each option is a child of its
  // frame, so checking one leaves the other frames' choices alone.
  for (auto it = Option2.begin(); it != Option2.end(); ++it) it.value()->setAutoExclusive(true);
  // Reaching an option by focus is enough to choose it, without a click or the space bar.
  Option2.surFocus([this](int i) { choisirOption(i); });
  // toggled also fires for the option being switched off; only the one switched on may write the
  // setting.
  Option2.surSignal(&QRadioButton::toggled, [this](int i, bool oui) {
    if (oui) choisirOption(i);
  });
  Option2.surTouche([this](int i, QKeyEvent *e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    return entrée(Option2(i));
  });
  Text2.surTouche([this](int i, QKeyEvent *e) { return touche(i, e); });
  // Entering any of the five boxes refreshes the two number boxes from the stored settings.
  Text2.surFocus([this](int) { remettreNombres(); });
  // Only the speed and delay are written as they change; keys 2 to 4 fall through because the
  // search words have no setting here.
  Text2.surSignal(&QLineEdit::textChanged, [](int i, const QString &texte) {
    Paramètres &p = paramètres();
    if (i == 0) p.VitesseLecture = VitesseSaisie(depuisÉcran(texte));
    if (i == 1) p.DélaiMinimum = DélaiSaisi(depuisÉcran(texte));
  });
  // The index 0 to 2 given to ChoisirInfo is the one charger passes to InfoChoisie to read the
  // choice back.
  Check1.surClic([this](int i) { ChoisirInfo(paramètres(), i, Check1(i)->isChecked()); });
}

// Position is relative to the parent of w. Width and height are differences of converted edges,
// not converted sizes, so two controls sharing an edge in twips also share it in pixels whatever
// the rounding.
void PanneauOptions::placer(QWidget *w, double gauche, double haut, double largeur, double hauteur) {
  const int x = Formes::px(gauche), y = Formes::px(haut);
  w->setGeometry(x, y, Formes::px(gauche + largeur) - x, Formes::px(haut + hauteur) - y);
}

// The panel owns the frame through Qt parentage. Registering it in Frame1 is what lets activer and
// définirFond reach it.
QGroupBox *PanneauOptions::cadre(int i, const QString &titre, double gauche, double haut, double largeur,
                                 double hauteur) {
  auto *f = new QGroupBox(titre, this);
  f->setFont(m_police);
  placer(f, gauche, haut, largeur, hauteur);
  Frame1.ajouter(i, f);
  return f;
}

QLabel *PanneauOptions::étiquette(int i, QWidget *cadre, const QString &texte, double gauche, double haut,
                                  double largeur, double hauteur) {
  auto *l = new QLabel(texte, cadre);
  l->setFont(m_police);
  placer(l, gauche, haut, largeur, hauteur);
  Label5.ajouter(i, l);
  return l;
}

// The cadre passed here sets the exclusive group as well as the origin of the coordinates. The key
// i must agree with GroupeDe and with the offsets subtracted in choisirOption.
void PanneauOptions::option(int i, QWidget *cadre, const QString &texte, double gauche, double haut, double largeur) {
  auto *o = new QRadioButton(texte, cadre);
  o->setFont(m_police);
  placer(o, gauche, haut, largeur, 220);
  Option2.ajouter(i, o);
}

// Needs the finished tables. Checking an option or filling a number box runs the constructor's
// handlers, so loading also writes settings back, in the form the controls hold them.
void PanneauOptions::charger() {
  Paramètres &p = paramètres();
  DéfautsDiaporama(p);
  // Read first: checking an option writes its setting.
  const int disposition = p.DispositionPhoto, parClic = p.PhotoParClic, taille = p.TaillePolice,
            aléatoire = p.OrdreAléatoire, défilement = p.DéfilementParClic;
  auto cocher = [this](int i) {
    if (QRadioButton *o = Option2(i)) o->setChecked(true);
  };
  // Any value other than 1 selects the first option of a two-way group, here and in the three
  // similar lines.
  cocher(disposition == 1 ? 1 : 0);
  cocher(parClic == 1 ? 3 : 2);
  // A size outside 0 to 2 is brought to the nearest end: 7 becomes 2 and checks option 6, and if
  // that option was not yet checked its toggle stores 2.
  cocher(4 + std::clamp(taille, 0, 2));
  cocher(aléatoire == 1 ? 8 : 7);
  cocher(défilement == 1 ? 10 : 9);
  // Copied before the boxes are filled, since setText fires textChanged, whose handler assigns
  // these same settings.
  const QByteArray vitesse = p.VitesseLecture, délai = p.DélaiMinimum;
  Text2(0)->setText(versÉcran(vitesse));
  Text2(1)->setText(versÉcran(délai));
  for (int i = 0; i < 3; ++i) Check1(i)->setChecked(InfoChoisie(p, i));
  Option2(disposition == 1 ? 1 : 0)->setFocus();
}

// Disabling a frame disables its child controls in Qt, so the tables of options and boxes need no
// loop of their own.
void PanneauOptions::activer(bool oui) {
  for (auto it = Frame1.begin(); it != Frame1.end(); ++it) it.value()->setEnabled(oui);
}

void PanneauOptions::définirFond(const QColor &c) {
  for (auto it = Frame1.begin(); it != Frame1.end(); ++it) Formes::fondDe(it.value(), c);
}

// These three read the boxes at the moment of the call and convert the text with depuisÉcran;
// nothing is trimmed here.
QByteArray PanneauOptions::motTitre() const { return depuisÉcran(Text2(2)->text()); }
QByteArray PanneauOptions::motCommentaire() const { return depuisÉcran(Text2(3)->text()); }
QByteArray PanneauOptions::motRéférence() const { return depuisÉcran(Text2(4)->text()); }

// Works in two passes for an unchecked option: the first checks it, toggled calls back with the
// same i, and that second call writes the setting. An option already checked goes straight to the
// write. i must lie in 0 to 10, the range of GroupeDe.
void PanneauOptions::choisirOption(int i) {
  QRadioButton *o = Option2(i);
  if (!o) return;
  if (!o->isChecked()) {
    o->setChecked(true);  // toggled comes back here
    return;
  }
  Paramètres &p = paramètres();
  // The stored value is the option's rank in its group, i less the group's first key. Option 6 is
  // in group 2 and gives TaillePolice 6 - 4 = 2; option 8 is in group 3 and gives OrdreAléatoire
  // 1.
  switch (GroupeDe[i]) {
    case 0:
      p.DispositionPhoto = i;
      break;
    case 1:
      p.PhotoParClic = i - 2;
      break;
    case 2:
      p.TaillePolice = i - 4;
      break;
    case 3:
      p.OrdreAléatoire = i - 7;
      break;
    case 4:
      p.DéfilementParClic = i - 9;
      break;
  }
}

// The walk goes from either photo group to text size, order, long texts, speed, delay, then the
// three search words. The last search box and the check boxes have no successor, so the result is
// false and the focus stays.
bool PanneauOptions::entrée(QWidget *depuis) {
  // Aims at the option already checked, because focus chooses an option: landing on the group's
  // first one would change the setting. The first serves only when none is checked.
  auto choisie = [this](int premier, int dernier) -> QWidget * {
    for (int i = premier; i <= dernier; ++i)
      if (Option2(i)->isChecked()) return Option2(i);
    return Option2(premier);
  };
  QWidget *suivant = nullptr;
  if (const int o = Option2.indexDe(depuis); o >= 0) {
    switch (GroupeDe[o]) {
      case 0:
      case 1:
        suivant = choisie(4, 6);
        break;
      case 2:
        suivant = choisie(7, 8);
        break;
      case 3:
        suivant = choisie(9, 10);
        break;
      case 4:
        suivant = Text2(0);
        break;
    }
  } else if (const int t = Text2.indexDe(depuis); t >= 0 && t <= 3) {
    suivant = Text2(t + 1);
  }
  if (!suivant) return false;
  suivant->setFocus();
  return true;
}

// Shows what VitesseSaisie and DélaiSaisi kept rather than what was typed. A box that already
// agrees is left alone, which spares its cursor and a needless textChanged.
void PanneauOptions::remettreNombres() {
  const Paramètres &p = paramètres();
  const QByteArray vitesse = p.VitesseLecture, délai = p.DélaiMinimum;
  if (Text2(0)->text() != versÉcran(vitesse)) Text2(0)->setText(versÉcran(vitesse));
  if (Text2(1)->text() != versÉcran(délai)) Text2(1)->setText(versÉcran(délai));
}

// Returning true swallows the key, false lets the line edit handle it. Enter is swallowed even in
// the last box, where entrée finds nowhere to go.
bool PanneauOptions::touche(int i, QKeyEvent *e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    entrée(Text2(i));
    return true;
  }
  // The search boxes accept free text; the digit filter below is for speed and delay.
  if (i > 1) return false;
  const QString texte = e->text();
  // Shortcuts (select all, copy) and control keys carry no typed character.
  if (texte.isEmpty() || e->key() == Qt::Key_Backspace ||
      (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  const QChar c = texte.at(0);
  // isDigit also accepts digits of other scripts, so the bound at 128 keeps 0 to 9 alone.
  if (c.isDigit() && c.unicode() < 128) {
    // A full one-character box would refuse the new digit. With 5 shown, typing 7 empties the box
    // first, then the line edit inserts 7.
    if (i == 0) Text2(0)->clear();
    return false;
  }
  // Other characters are refused; control keys (arrows, Delete) carry no text.
  return c.isPrint();
}

DemandeVisionnement DemandeSectionsChoisies(const QListWidget *sections, const PanneauOptions &options) {
  DemandeVisionnement demande;
  demande.entréesListe = sections->count();
  // Starts at 1 because entry 0 stands for all sections and has no code to add. With only that
  // entry selected, codes stays empty, while entréesListe still counts it.
  for (int i = 1; i < sections->count(); ++i)
    if (sections->item(i)->isSelected())
      demande.codes += static_cast<char>(sections->item(i)->data(Qt::UserRole).toInt());
  demande.boîteTitre = options.motTitre();
  demande.boîteCommentaire = options.motCommentaire();
  demande.boîteRéférence = options.motRéférence();
  return demande;
}
