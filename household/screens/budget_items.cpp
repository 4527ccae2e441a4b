// The budget editor's panels that change a list as a whole: the recreation
// of a year (Frame2) and the move and delete tiles (Cadre).
#include <QPointer>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/magasins.h"
#include "household/editionbudget.h"
#include "household/screens/budget.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "portfolio/revenus.h"
#include "household/budget.h"

namespace {

const QColor FondPanneau(236, 240, 248);
const QColor Rouge(255, 0, 0);

// Tile codes start at 65 and not at 0: each code is kept as one byte in OrdreCarreaux, and 0 in
// CarreauChoisi means that no tile is chosen.
constexpr int PremierCarreau = 65;

}  // namespace

// Both panels are built once and stay hidden. ouvrirRecréation and ouvrirCarreaux use their
// controls without testing them, so this has to run before either is called.
void EcranBudget::construireItems(const QFont &police) {
  // Not bold, whatever the panel's caption is.
  QFont simple = police;
  simple.setBold(false);
  // The parent is set before the show, so the control never appears as a window of its own. As the
  // panel is hidden at that moment, the control comes into view only with it.
  auto dans = [&, simple](QWidget *cadre, auto *w, double g, double h, double l, double ht) {
    w->setParent(cadre);
    déplacer(w, g, h, l, ht);
    w->setFont(simple);
    w->show();
    return w;
  };
  auto panneau = [&](const char *nom, double g, double h, double l, double ht) {
    auto *p = new QGroupBox(this);
    p->setObjectName(QString::fromLatin1(nom));
    QFont titre = police;  // the caption; the controls take the plain font
    titre.setBold(true);
    p->setFont(titre);
    p->setAutoFillBackground(true);
    Formes::fondDe(p, FondPanneau);
    déplacer(p, g, h, l, ht);
    p->setMouseTracking(true);
    p->installEventFilter(this);
    p->hide();
    return p;
  };

  // Recreate a year.
  Frame2 = panneau("Frame2", 2100, 1310, 5060, 3000);
  Label1 = dans(Frame2, new QLabel, 120, 240, 4820, 860);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (int k = 0; k < 4; ++k) {
    // The option's number is the choice that finirRecréation reads back: 0 and 1 are the two other
    // years, 2 the starting list, 3 no items at all.
    auto *o = dans(Frame2, new QRadioButton, 120, 1180 + 300 * k, 4815, 300);
    o->installEventFilter(this);
    Option2.ajouter(k, o);
  }
  Command2.ajouter(0, dans(Frame2, new QPushButton(QStringLiteral("Appliquer")), 2500, 2520, 1095, 300));
  Command2.ajouter(1, dans(Frame2, new QPushButton(QStringLiteral("Annuler")), 3720, 2520, 1095, 300));
  Command2.surClic([this](int k) { finirRecréation(k == 0); });

  // Move and delete items.
  Cadre = panneau("Cadre", 50, 630, 9180, 5020);
  Etiquette1.ajouter(1, dans(Cadre, new QLabel, 120, 300, 8900, 620));
  Etiquette1(1)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // All the tiles are made at the same place, hidden. ouvrirCarreaux shows as many as there are
  // items and PlacerCarreaux moves them into position.
  for (int c = PremierCarreau; c < PremierCarreau + NbItemsBudget; ++c) {
    auto *t = dans(Cadre, new QLabel, 100, 960, 2175, 280);
    t->setFrameShape(QFrame::Box);
    t->setAutoFillBackground(true);
    t->setMouseTracking(true);
    t->installEventFilter(this);
    t->hide();
    Label4.ajouter(c, t);
  }
  static const char *const boutons[] = {"Appliquer", "Supprimer", "Annuler"};
  for (int k = 0; k < 3; ++k)
    Command1.ajouter(k, dans(Cadre, new QPushButton(QString::fromUtf8(boutons[k])), 7400, 3500 + 350 * k, 1095, 300));
  // Only "Supprimer" leaves the panel open, so that several tiles can go in one session. The two
  // other buttons end it, with true for "Appliquer" and false for "Annuler".
  Command1.surClic([this](int k) {
    if (k == 1) supprimerCarreau();
    else finirCarreaux(k == 0);
  });
}

// Frame3 is left out: the repeat panel does not count as blocking. The null tests allow a call
// before the panels are built.
bool EcranBudget::panneauBloquant() const { return (Frame2 && Frame2->isVisible()) || (Cadre && Cadre->isVisible()); }

void EcranBudget::cacherPanneaux() {
  for (QWidget *p : {static_cast<QWidget *>(Frame2), static_cast<QWidget *>(Cadre), static_cast<QWidget *>(Frame3)})
    if (p) p->hide();
}

// Puts the user back in the cell that was being edited. The row is held within 1 to 50, whatever
// the caller kept.
void EcranBudget::reprendreÉdition(int rangée, int colonne) {
  LigneÉditée = std::clamp(rangée, 1, 50);
  ColonneÉditée = colonne;
  // isHidden tells whether the grid itself was hidden, not whether its window can be seen. The row
  // and column above are recorded even then.
  if (Grille2->isHidden()) return;
  Grille2->setRow(LigneÉditée);
  Grille2->setCol(std::max(1, ColonneÉditée));
  if (ColonneÉditée == 1 || ColonneÉditée == 2) PlacerÉditeurCellule();
}

// ---------------------------------------------------------------------------

void EcranBudget::ouvrirRecréation() {
  Frame3->hide();
  Cadre->hide();
  const QString y = versÉcran(annéeChoisie());
  Frame2->setTitle(QStringLiteral("Recréer le budget de l'année ") + y);
  Label1->setText(QStringLiteral("Cette option détruit toutes les données du budget de l'année ") + y +
                  QStringLiteral(".\r\nElle permet également de copier le nom des items des revenus et des "
                                 "dépenses d'une autre année."));
  int n = 0;
  // The years offered elsewhere on the screen, less the one shown, fill the first two options.
  // With 2023, 2024 and 2025 offered and 2024 shown, Option2(0) gets 2023 and Option2(1) gets
  // 2025. AutresAnnées keeps them under the same numbers.
  for (int k = 0; k < 3; ++k) {
    const QString autre = Option1(k)->text();
    if (autre == y || n >= 2) continue;
    AutresAnnées[static_cast<size_t>(n)] = autre.toInt();
    Option2(n)->setText(QStringLiteral("Les items seront ceux du budget de l'année ") + autre + QStringLiteral("."));
    ++n;
  }
  Option2(2)->setText(QStringLiteral("Les items seront ceux de la liste de départ."));
  Option2(3)->setText(QStringLiteral("Aucun item ne sera déjà copié."));
  // The choices that do the least are set in advance: no item copied, and "Annuler" as the default
  // button with the focus.
  Option2(3)->setChecked(true);
  Frame2->raise();
  Frame2->show();
  Command2(1)->setDefault(true);
  Command2(1)->setFocus(Qt::OtherFocusReason);
}

// Answering no to the question still closes the panel, without touching the budget. finirCarreaux
// differs here: its panel stays open after a no.
void EcranBudget::finirRecréation(bool appliquer) {
  const int rangée = LigneÉditée, colonne = ColonneÉditée;
  if (appliquer) {
    const QByteArray y = annéeChoisie();
    int choix = 3;
    for (int k = 0; k < 4; ++k)
      if (Option2(k)->isChecked()) choix = k;
    // AutresAnnées is read for choices 0 and 1 only. For 2 and 3 the choice is no index into it,
    // and the year stays empty.
    const QByteArray autre = choix <= 1 ? TexteAnnée(AutresAnnées[static_cast<size_t>(choix)]) : QByteArray();
    // The message box runs its own event loop, in which the screen can be destroyed. The pointer
    // then turns null, and it is tested before any member is used.
    QPointer<EcranBudget> moi(this);
    const int réponse =
        MsgBox(QuestionRecréation(y, choix, autre), vbYesNo | vbExclamation | vbDefaultButton2, TitreMessage);
    if (!moi || déchargé()) return;
    if (réponse == vbYes) {
      QByteArray source;
      if (choix <= 1) {
        // The year to copy is looked for in the first three blocks. If it is not found, source
        // stays empty and is passed on as such.
        const std::span<const QByteArray> blocs(BlocsRevenus().data(), 3);
        if (const int i = BlocDeLAnnée(blocs, autre); i >= 0) source = blocs[static_cast<size_t>(i)];
      }
      RecréerAnnéeBudget(bloc(), choix <= 1   ? ItemsRecréés::Copiés
                                 : choix == 2 ? ItemsRecréés::ParDéfaut
                                              : ItemsRecréés::Aucun,
                         source);
      // The grid shows the block just rewritten, so it is refilled after the change and before the
      // editing position is restored.
      RemplirGrilleBudget();
      magasinBudget().BudgetModifié = true;
    }
  } else {
    Grille2->setFocus(Qt::OtherFocusReason);
  }
  Frame2->hide();
  reprendreÉdition(rangée, colonne);
}

// ---------------------------------------------------------------------------

void EcranBudget::colorerCarreau(int code, bool choisi) {
  QLabel *t = Label4(code);
  if (!t) return;
  Formes::fondDe(t, choisi ? Rouge : QColor(Qt::white));
  Formes::texteDe(t, choisi ? QColor(Qt::white) : QColor(Qt::black));
}

void EcranBudget::ouvrirCarreaux() {
  Frame3->hide();
  Frame2->hide();
  // What an earlier opening left is dropped, otherwise finirCarreaux would apply its removals to
  // this list.
  OrdreCarreaux.clear();
  CarreauxEnlevés.clear();
  CarreauChoisi = 0;
  Cadre->setTitle(QStringLiteral("Déplacer ou supprimer les items des ") +
                  (GenreOpération(Opération) == GenreBudget::Revenus ? QStringLiteral("revenus")
                                                                    : QStringLiteral("dépenses")));
  Etiquette1(1)->setText(
      QStringLiteral("Pour déplacer ou supprimer un item, cliquer d'abord dessus pour colorer son carreau en rouge.\r\n"
                     "Pour déplacer l'item choisi, cliquer sur le carreau de la nouvelle position.\r\n"
                     "Pour supprimer l'item, cliquer sur le bouton « Supprimer »."));
  // There may be fewer items than last time, so every tile is first hidden and set back to white.
  for (int c : Label4.indices()) {
    Label4(c)->hide();
    colorerCarreau(c, false);
  }
  // The positions found here stay in their first order while tiles are moved or removed. A tile's
  // code less PremierCarreau therefore keeps pointing to its item in the block.
  PositionCarreau = PositionsCarreaux(bloc(), DébutItems);
  NbCarreaux = 0;
  // Three items get the codes 65, 66 and 67, so OrdreCarreaux starts as "ABC".
  for (int p : PositionCarreau) {
    const int c = PremierCarreau + NbCarreaux;
    OrdreCarreaux += static_cast<char>(c);
    Label4(c)->setText(versÉcran(Trim(Mid(bloc(), p + 1, 29))));
    Label4(c)->show();
    ++NbCarreaux;
  }
  PlacerCarreaux();
  Cadre->raise();
  Cadre->show();
  Command1(2)->setFocus(Qt::OtherFocusReason);
}

void EcranBudget::PlacerCarreaux() {
  // Places are counted from 1, the bytes of OrdreCarreaux from 0. The unsigned cast keeps a code
  // above 127 from becoming a negative index.
  for (int i = 0; i < OrdreCarreaux.size(); ++i) {
    const QPoint p = PlaceCarreau(i + 1);
    déplacer(Label4(static_cast<unsigned char>(OrdreCarreaux[i])), p.x(), p.y(), 2175, 280);
  }
}

// The first click chooses a tile, the second ends the choice: on another tile it moves the chosen
// one, on the same tile it only removes the red.
void EcranBudget::cliquerCarreau(int code) {
  if (!CarreauChoisi) {
    colorerCarreau(code, true);
    CarreauChoisi = code;
    return;
  }
  colorerCarreau(CarreauChoisi, false);
  if (code != CarreauChoisi) {
    DéplacerCarreau(OrdreCarreaux, static_cast<char>(CarreauChoisi), static_cast<char>(code));
    PlacerCarreaux();
  }
  CarreauChoisi = 0;
}

void EcranBudget::supprimerCarreau() {
  if (!CarreauChoisi) return;
  const char c = static_cast<char>(CarreauChoisi);
  OrdreCarreaux.remove(OrdreCarreaux.indexOf(c), 1);
  // The removal is only noted here. The block changes when "Appliquer" is confirmed, so "Annuler"
  // gives every item back.
  CarreauxEnlevés += c;
  Label4(CarreauChoisi)->hide();
  colorerCarreau(CarreauChoisi, false);
  CarreauChoisi = 0;
  PlacerCarreaux();
  Command1(2)->setFocus(Qt::OtherFocusReason);
}

void EcranBudget::finirCarreaux(bool appliquer) {
  const int rangée = LigneÉditée, colonne = ColonneÉditée;
  if (appliquer) {
    // Without items "Appliquer" does nothing and the panel stays open; "Annuler" closes it.
    if (NbCarreaux == 0) return;
    // Moves alone are applied without a question. After a no, the panel stays open with its tiles
    // as they were.
    if (!CarreauxEnlevés.isEmpty()) {
      QPointer<EcranBudget> moi(this);
      const int réponse = MsgBox(QuestionSuppressionCarreaux(static_cast<int>(CarreauxEnlevés.size())),
                                 vbYesNo | vbExclamation | vbDefaultButton2, TitreMessage);
      if (!moi || déchargé() || réponse != vbYes) return;
    }
    // The block is rewritten from three things: the order of the tiles left, the codes removed,
    // and the first positions that these codes refer to.
    AppliquerCarreaux(bloc(), OrdreCarreaux, CarreauxEnlevés, PositionCarreau);
    magasinBudget().BudgetModifié = true;
    Cadre->hide();
    ChampActif = 0;
    RemplirGrilleBudget();
  } else {
    CarreauxEnlevés.clear();
    Cadre->hide();
    Grille2->setFocus(Qt::OtherFocusReason);
  }
  reprendreÉdition(rangée, colonne);
}
