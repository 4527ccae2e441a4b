// The purchase screen's two panels: the revenue not reinvested (Frame2) and
// the split of shares or units (Frame3).
#include <QKeyEvent>
#include <QPointer>

#include "core/conventions.h"
#include "core/calcul.h"
#include "core/magasins.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/screens/feuille1.h"
#include "portfolio/fichierportefeuille.h"

// Builds both panels once from three small helpers and wires their buttons. The number given to
// ajouter is how the other methods find a control, so it matters more than the order of the calls:
// Label1(4) is added first, yet it is the title that ouvrirFractionnement rewrites.
void Feuille1::créerPanneaux() {
  auto étiquette = [this](QWidget *parent, const QString &texte, int g, int h, int l, int ht) {
    auto *e = new QLabel(texte, parent);
    e->setFont(police());
    // A width of 0 means a label sized to its text and only moved into place; a positive width
    // gives it a fixed rectangle in which the text wraps.
    e->setWordWrap(l > 0);
    if (l > 0) déplacer(e, g, h, l, ht);
    else {
      e->adjustSize();
      e->move(Formes::px(g), Formes::px(h));
    }
    return e;
  };
  auto boîte = [this](QWidget *parent, int longueur, int g, int h, int l) {
    auto *t = new QLineEdit(parent);
    t->setFont(police());
    t->setMaxLength(longueur);
    déplacer(t, g, h, l, 285);
    // The typed keys of these boxes are watched by the screen itself, which is why toucheRevenu
    // and toucheFractionnement can be told the box index.
    t->installEventFilter(this);
    return t;
  };
  auto bouton = [this](QWidget *parent, const QString &texte, int g, int h, int l) {
    auto *b = new QPushButton(texte, parent);
    b->setFont(police());
    // An auto-default button would answer Enter in a dialog, while Enter in these boxes serves to
    // check a value and change box.
    b->setAutoDefault(false);
    déplacer(b, g, h, l, 300);
    return b;
  };

  // The panels hide what lies under them.
  for (QFrame *cadre : {Frame2, Frame3}) Formes::fondDe(cadre, Formes::couleurBGR(0xE0E0E0));
  Label2.ajouter(0, étiquette(Frame2, depuisUtf8("Revenu non réinvesti"), 100, 60, 2700, 250))->setFont(police(true));
  Label2.ajouter(1, étiquette(Frame2, depuisUtf8("Ce revenu sera inclus seulement dans le bilan des revenus encaissés."), 100,
                              300, 2700, 620));
  Label2.ajouter(2, étiquette(Frame2, depuisUtf8("Date :"), 150, 990, 0, 0));
  Text2.ajouter(0, boîte(Frame2, 10, 1100, 950, 1300));
  Label2.ajouter(3, étiquette(Frame2, depuisUtf8("Montant :"), 150, 1310, 0, 0));
  Text2.ajouter(1, boîte(Frame2, 16, 1100, 1270, 1300));
  Command2.ajouter(0, bouton(Frame2, depuisUtf8("Entrer ce revenu"), 100, 1580, 1600));
  Command2.ajouter(1, bouton(Frame2, depuisUtf8("Annuler"), 1800, 1580, 1000));
  Command2.surClic([this](int i) {
    if (i == 0) entrerRevenu();
    else fermerPanneau(true);
  });

  Label1.ajouter(4, étiquette(Frame3, depuisUtf8("Diviser les actions"), 100, 60, 2800, 250))->setFont(police(true));
  Label1.ajouter(0, étiquette(Frame3, QString(), 100, 400, 2800, 250));
  Label1.ajouter(1, étiquette(Frame3, depuisUtf8("Après le fractionnement, il aura"), 100, 750, 0, 0));
  Text1.ajouter(0, boîte(Frame3, 16, 2000, 710, 900));
  Label1.ajouter(2, étiquette(Frame3, depuisUtf8(" actions."), 2930, 750, 0, 0));
  Label1.ajouter(3, étiquette(Frame3, depuisUtf8("Cours actuel après le fractionnement :"), 100, 1130, 0, 0));
  Text1.ajouter(1, boîte(Frame3, 8, 2000, 1090, 900));
  Command1.ajouter(0, bouton(Frame3, depuisUtf8("Effectuer la modification"), 100, 1420, 1900));
  Command1.ajouter(1, bouton(Frame3, depuisUtf8("Annuler"), 2100, 1420, 800));
  Command1.surClic([this](int i) {
    if (i == 0) fractionner();
    else fermerPanneau(false);
  });
  // Done last, since findChildren sees just the controls that exist by now. Tab no longer stops
  // inside the panels; the key methods move the focus instead.
  for (QWidget *w : Frame2->findChildren<QWidget *>()) w->setFocusPolicy(Qt::ClickFocus);
  for (QWidget *w : Frame3->findChildren<QWidget *>()) w->setFocusPolicy(Qt::ClickFocus);
}

void Feuille1::fermerPanneau(bool revenu) {
  QWidget *cible = nullptr;
  if (revenu) {
    Frame2->hide();
    const int type = m_typeDisposé;
    // The focus returns to a box that depends on the type of holding: box 1 for the money market,
    // box 2 for current-value types and for cash, box 0 otherwise.
    cible = Texte1(type == TypeMarchéMonétaire ? 1 : EstTitreÀValeurCourante(type) || type == TypeEncaisse ? 2 : 0);
  } else {
    Frame3->hide();
    cible = Texte1(1);
  }
  if (cible && cible->isVisible()) cible->setFocus();
}

// ---------------------------------------------------------------------------
// Revenue not reinvested

void Feuille1::ouvrirRevenu() {
  // A negative index means that no holding is current, so there is nothing to attach a revenue to.
  if (portefeuille().PlacementCourant < 0) return;
  CacherBulle();
  Label2(0)->setText(m_typeDisposé == TypeEncaisse ? depuisUtf8("Intérêts reçus") : depuisUtf8("Revenu non réinvesti"));
  offrirValeur(Text2(0), versÉcran(DateDuJour()));
  Text2(1)->clear();
  Frame2->raise();
  Frame2->show();
  Text2(0)->setFocus();
}

// Returns true when the key has been dealt with here and false when the box should handle it
// itself. Box 0 is the date and box 1 the amount.
bool Feuille1::toucheRevenu(int i, QKeyEvent *e) {
  const int k = e->key();
  if (i == 1 && k == Qt::Key_Up) {
    Text2(0)->setFocus();
    return true;
  }
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
    if (i == 0) {
      QByteArray date = depuisÉcran(Text2(0)->text());
      // A refused date keeps the focus in its box. An accepted one is written back from the
      // variable the check worked on, before moving to the amount.
      if (const QString m = VérifierDateRevenu(date, ContexteGrilleDuJour()); !m.isEmpty()) {
        MsgBox(m, vbExclamation, TitreMessage);
        Text2(0)->setFocus();
        return true;
      }
      Text2(0)->setText(versÉcran(date));
      Text2(1)->setFocus();
    } else {
      // Enter on the amount formats it to two decimals and goes back to the date. It records
      // nothing; that takes the button.
      Text2(1)->setText(versÉcran(FormatNombre(depuisÉcran(Text2(1)->text()), 2, false)));
      Text2(0)->setFocus();
    }
    return true;
  }
  const QString t = e->text();
  // Control characters, Delete and shortcuts with Ctrl, Alt or Meta go to the box, so that editing
  // and copying still work.
  if (t.size() != 1 || t.at(0).unicode() < 30 || t.at(0).unicode() == 127 ||
      (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  // A character outside ASCII becomes 0, which the date test just below then swallows.
  const char o = static_cast<char>(t.at(0).unicode() < 128 ? t.at(0).unicode() : 0);
  char c = 0;
  if (i == 0) c = (o >= '0' && o <= '9') || o == '-' ? o : 0;
  else c = FiltrerToucheMontant(o, ContexteGrilleDuJour());
  if (c == 0) return true;
  // The filter may answer with another character than the one typed. That one is inserted by hand
  // and the key is swallowed, otherwise both would appear.
  if (c != o) {
    Text2(i)->insert(QString(QChar(c)));
    return true;
  }
  return false;
}

void Feuille1::entrerRevenu() {
  Portefeuille &p = portefeuille();
  if (p.PlacementCourant < 0) return;
  const IssueRevenu r =
      EntrerRevenu(p, depuisÉcran(Text2(0)->text()), depuisÉcran(Text2(1)->text()), ContexteGrilleDuJour());
  // The message is shown before the outcome is looked at, so an accepted entry can carry one too.
  // The panel closes only on acceptance; a refusal leaves what was typed in place.
  if (!r.message.isEmpty()) MsgBox(r.message, vbExclamation, TitreMessage);
  if (r.dateÀRevoir) {
    Text2(0)->setFocus();
    return;
  }
  if (!r.accepté) return;
  fermerPanneau(true);
}

// ---------------------------------------------------------------------------
// Split

void Feuille1::ouvrirFractionnement() {
  Portefeuille &p = portefeuille();
  if (p.PlacementCourant < 0 || p.PlacementCourant >= NbFiches) return;
  if (vérifie_final(false)) return;
  CacherBulle();
  const QString nom = EstEnParts(m_typeDisposé) ? depuisUtf8("parts") : depuisUtf8("actions");
  Label1(4)->setText(depuisUtf8("Diviser les ") + nom);
  const QByteArray &f = p.Placements[p.PlacementCourant];
  // Kept in a member because fractionner needs the old quantity later, when the button is pressed.
  // Zero or less leaves nothing to split and the panel stays closed.
  m_quantitéAvantFractionnement = LireNombre(Champ(f, Champs::Quantité));
  if (m_quantitéAvantFractionnement <= 0) return;
  Label1(0)->setText(depuisUtf8("Ce titre contient actuellement ") +
                     versÉcran(FormatNombre(m_quantitéAvantFractionnement, 4)) + depuisUtf8(" ") + nom + depuisUtf8("."));
  Label1(2)->setText(depuisUtf8(" ") + nom + depuisUtf8("."));
  // The label was created with a fixed width and wrapping. Both must go before it is measured, as
  // its one-line width decides how wide the panel becomes.
  Label1(0)->setWordWrap(false);
  Label1(0)->adjustSize();
  Label1(1)->adjustSize();
  Label1(2)->adjustSize();
  Label1(3)->adjustSize();
  // The sentence is laid out around its box: label, 50 twips, box, 30 twips, then the word for
  // shares or units. The labels must have been resized first, since these positions come from
  // their widths.
  Text1(0)->move(Label1(1)->x() + Label1(1)->width() + Formes::px(50), Label1(1)->y() - Formes::px(40));
  Label1(2)->move(Text1(0)->x() + Text1(0)->width() + Formes::px(30), Label1(1)->y());
  Text1(1)->move(Label1(3)->x() + Label1(3)->width() + Formes::px(50), Label1(3)->y() - Formes::px(40));
  const int droite = std::max(Label1(0)->x() + Label1(0)->width(), Label1(2)->x() + Label1(2)->width());
  // The panel is never narrower than 3000 twips; a longer sentence widens it to 100 twips past its
  // right edge.
  Frame3->resize(std::max(Formes::px(3000), droite + Formes::px(100)), Frame3->height());
  Text1(0)->clear();
  offrirValeur(Text1(1), Texte1(2)->text());
  Frame3->raise();
  Frame3->show();
  Text1(0)->setFocus();
}

bool Feuille1::toucheFractionnement(int i, QKeyEvent *e) {
  const int k = e->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    // Enter swaps the two boxes: 1 - 0 gives 1 and 1 - 1 gives 0.
    Text1(1 - i)->setFocus();
    return true;
  }
  const QString t = e->text();
  if (t.size() != 1 || t.at(0).unicode() < 30 || t.at(0).unicode() == 127 ||
      (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  const char o = static_cast<char>(t.at(0).unicode() < 128 ? t.at(0).unicode() : 0);
  const ContexteGrille c = ContexteGrilleDuJour();
  char r = FiltrerToucheMontant(o, c);
  // Here both separators turn into the decimal one, whatever the thousands.
  if (r == '.' || r == ',') r = c.décimal;
  if (r == 0) return true;
  // With a decimal comma, a typed point arrives here as a comma and is inserted in its place. A
  // typed comma is unchanged and goes through the box as usual.
  if (r != o) {
    Text1(i)->insert(QString(QChar(r)));
    return true;
  }
  return false;
}

void Feuille1::fractionner() {
  Portefeuille &p = portefeuille();
  if (p.PlacementCourant < 0) return;
  // A price left blank or at zero falls back on the price shown on the purchase screen.
  if (ValeurSaisie(depuisÉcran(Text1(1)->text())) == 0) Text1(1)->setText(Texte1(2)->text());
  // This is the total held after the split, not a ratio: 100 shares split two for one are entered
  // as 200. Zero does nothing and leaves the panel open.
  const double nouvelle = ValeurSaisie(depuisÉcran(Text1(0)->text()));
  if (nouvelle == 0) return;
  // The second button, No, is the default, so a stray Enter does not split the holding.
  if (MsgBox(depuisUtf8("Désirez-vous effectuer ce fractionnement?"), vbYesNo | vbExclamation | vbDefaultButton2,
             TitreMessage) != vbYes) {
    fermerPanneau(false);
    return;
  }
  const QString prix = Text1(1)->text().trimmed();
  // The screen's price box takes the new price before the lots are split, and the grid and
  // valuation are refreshed after, so that they show the new figures.
  Texte1(2)->setText(prix);
  FractionnerTranches(m_grille, p, m_quantitéAvantFractionnement, nouvelle, depuisÉcran(prix), ContexteGrilleDuJour());
  magasinPortefeuille().PortefeuilleModifié = true;
  montrerGrille();
  AfficherÉvaluation();
  fermerPanneau(false);
}
