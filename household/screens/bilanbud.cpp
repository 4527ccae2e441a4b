/*
 * Lays out the budget report screen and answers its controls. Opening it reads the budget and
 * selects a year and a kind; RemplirBilanBudget then turns the checked options into m_bilan and
 * the grid rows. The kind and the shown columns live in paramètres(), while the year is chosen
 * afresh at each opening. Frame1 serves printing as well as deletion: opening it saves the grid's
 * current cell, and the caption of Command1(0) tells which of the two jobs a click confirms.
 */
#include "household/screens/bilanbud.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "household/budget.h"
#include "platform/ajustement.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "portfolio/revenus.h"

namespace {

const QColor CouleurAlternée(192, 255, 255);
const QColor FondPanneau(236, 240, 248);

int arrondi(double v) { return static_cast<int>(Arrondi(v)); }

// A view of the first three elements behind BlocsRevenus(), not a copy: clearing a block through
// it clears the shared one. The length is fixed here, so the container must hold at least three
// elements.
std::span<QByteArray> blocsBudget() { return {BlocsRevenus().data(), 3}; }

}  // namespace

EcranBilanBudget::EcranBilanBudget() : Ecran(9480, 6300) {
  const double f = Formes::facteurÉcran();
  barreTitre(QStringLiteral("Bilan des budgets"));
  TailleCaractères = std::max(1, arrondi(8 * f));

  // Command bar: the font lowered until "Bilan de l'actif" fits its button.
  struct B {
    const char *légende;
    int g, h, l;
  };
  // The position in this table is the command number that commande() switches on, and 20 plus that
  // position is the balloon number in texteBulle(). Moving a row means changing both. The numbers
  // are left, top and width.
  static const B boutons[] = {{"Fermer", 40, 290, 650},           {"Imprimer", 40, 560, 770},
                              {"Bilan de l'actif", 720, 290, 1130}, {"Gérer le budget", 1870, 290, 1300},
                              {"Gérer les colonnes", 840, 560, 1470}, {"Supprimer", 2340, 560, 880}};
  const int taille = TaillePoliceQuiTient(QStringLiteral("Bilan de l'actif"), TailleCaractères, 1130);
  const QFont policeBoutons(Formes::police(), taille);
  for (int i = 0; i < 6; ++i) {
    auto *b = placer(new QPushButton(QString::fromUtf8(boutons[i].légende)), boutons[i].g, boutons[i].h, boutons[i].l, 240);
    b->setFont(policeBoutons);
    b->setFocusPolicy(Qt::ClickFocus);
    Commande1.ajouter(i, b);
    aide(b, 20 + i);
  }
  Commande1.surClic([this](int i) { commande(i); });
  margesBulle(70, 20, 180, 110);

  const QFont police(Formes::police(), TailleCaractères);
  auto *années = Frame2.ajouter(0, placer(new QGroupBox(QStringLiteral("Années")), 3400, 250, 1050, 790));
  auto *genres = Frame2.ajouter(1, placer(new QGroupBox(QStringLiteral("Opérations")), 4550, 250, 4800, 790));
  // The caption on the frame's top line, so that the three years fit under it.
  const QString styleCadre =
      QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: %1px; }"
                     "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: %2px;"
                     " padding: 0 %3px; }")
          .arg(Formes::px(90))
          .arg(Formes::px(100))
          .arg(Formes::px(30));
  années->setStyleSheet(styleCadre);
  genres->setStyleSheet(styleCadre);
  const int Y = aujourdhui().year();
  // The years run from last year to next year: with Y = 2010 the captions read 2009, 2010 and
  // 2011. RemplirBilanBudget reads the caption back as the year to look for, so this text is data
  // as well as a label.
  for (int k = 0; k < 3; ++k) {
    auto *o = new QRadioButton(QString::number(Y - 1 + k), années);
    déplacer(o, 150, 185 + 180 * k, 800, 190);
    Option2.ajouter(k, o);
  }
  // Two kinds to a column: 3 and 4 on the left, 5 and 6 on the right. For k = 6, (6 - 3) % 2 is 1,
  // which gives left 2450 and top 460.
  for (int k = 3; k <= 6; ++k) {
    auto *o = new QRadioButton(versÉcran(LibelléGenreBilan(k)), genres);
    déplacer(o, k <= 4 ? 150 : 2450, 220 + 240 * ((k - 3) % 2), 2250, 230);
    Option2.ajouter(k, o);
  }
  for (QWidget *w : {static_cast<QWidget *>(années), static_cast<QWidget *>(genres)}) {
    w->setFont(police);
    // Without tracking, Qt sends mouse moves only while a button is held, and eventFilter could
    // not hide the balloon on a plain hover.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  for (QRadioButton *o : Option2) {
    o->setFont(police);
    o->setMouseTracking(true);
    o->installEventFilter(this);
  }

  Grille2 = placer(new Grille, 0, 1050, 9480, 5100);
  Grille2->setObjectName(QStringLiteral("Grille2"));
  // FacteurTaille enlarges the grid on top of the screen's own factor. LargeursBilan applies it to
  // the column widths too, so that text and columns grow together.
  Grille2->setFont(QFont(Formes::police(), std::max(1, arrondi(TailleCaractères * paramètres().FacteurTaille))));
  // Column 0 holds the row's name, 1 the portion, 2 the year's total and 3 to 14 the months, so
  // month m is in column m + 2.
  Grille2->setCols(DernièreColonneBilan + 1);
  Grille2->setRows(2);
  Grille2->setFixedCols(1);
  Grille2->setColAlignment(0, Grille::GaucheHaut);
  // The portion is a figure like the others: right-aligned.
  for (int c = 1; c <= DernièreColonneBilan; ++c) Grille2->setColAlignment(c, Grille::DroiteCentre);
  for (int c = 0; c <= DernièreColonneBilan; ++c) Grille2->setFixedAlignment(c, Grille::CentreHaut);
  Grille2->setTextMatrix(0, 1, "Portion");
  Grille2->setTextMatrix(0, 2, depuisÉcran(QStringLiteral("Année")));
  for (int m = 1; m <= 12; ++m) Grille2->setTextMatrix(0, m + 2, NomMois(m));
  Grille2->setMouseTracking(true);
  Grille2->installEventFilter(this);
  connect(Grille2, &Grille::MouseMove, this, [this](int, int, int, int) {
    MoletteActive = -1;
    CacherBulle();
  });
  // Row 0 is the heading and is never highlighted; a click outside the body rows is ignored in the
  // same way.
  connect(Grille2, &Grille::Click, this, [this] {
    const int r = Grille2->MouseRow();
    if (r >= 1 && r < Grille2->Rows()) surligner(r);
  });
  connect(Grille2, &Grille::SelChange, this, [this] { LigneChoisie = Grille2->Row(); });
  // When scrolling down leaves the current row above the view, the top visible row becomes
  // current. A current row below the view is left where it is.
  connect(Grille2, &Grille::Scroll, this, [this] {
    if (Grille2->Row() < Grille2->TopRow()) Grille2->setRow(Grille2->TopRow());
  });

  // The column panel.
  auto panneau = [&](const char *nom, double g, double h, double l, double ht) {
    auto *p = new QGroupBox(this);
    p->setObjectName(QString::fromLatin1(nom));
    QFont titre = police;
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
  // The panel's title is bold, and in Qt a child inherits the font attributes it has not set
  // itself. Calling setBold(false) marks the weight as set, so the controls inside stay plain.
  QFont simple = police;
  simple.setBold(false);
  // Puts a control inside a panel. setParent() hides the widget it moves, hence the show() at the
  // end; the control still appears only once its panel does.
  auto dans = [&, simple](QWidget *cadre, auto *w, double g, double h, double l, double ht) {
    w->setParent(cadre);
    déplacer(w, g, h, l, ht);
    w->setFont(simple);
    w->show();
    return w;
  };
  Cadre = panneau("Cadre", 2750, 1350, 4055, 2950);
  Cadre->setTitle(QStringLiteral("Les informations présentées"));
  Etiquette1 = dans(Cadre, new QLabel(QStringLiteral("Ce bilan affichera les colonnes suivantes :")), 120, 300, 3800, 240);
  // Check1(i) stands for grid column i + 1: box 0 is the portion, 1 the year's total, and box 2 is
  // month 1 in column 3. Seven boxes make a column, so i = 6 sits at top 2040 and i = 7 starts
  // again at 600 on the right.
  for (int i = 0; i < DernièreColonneBilan; ++i) {
    const QString légende = i == 0   ? QStringLiteral("la portion")
                            : i == 1 ? QStringLiteral("le total de l'année")
                                     : versÉcran(NomMois(i - 1));
    auto *c = dans(Cadre, new QCheckBox(légende), i < 7 ? 120 : 2400, 600 + 240 * (i % 7), i < 7 ? 2200 : 1550, 240);
    c->setFocusPolicy(Qt::ClickFocus);
    c->installEventFilter(this);
    Check1.ajouter(i, c);
  }
  Command1.ajouter(2, dans(Cadre, new QPushButton(QStringLiteral("Appliquer")), 1480, 2420, 1095, 375));

  // The delete panel.
  Frame1 = panneau("Frame1", 2130, 1430, 5795, 1575);
  Label3.ajouter(0, dans(Frame1, new QLabel, 120, 360, 5550, 600));
  Label3(0)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Command1.ajouter(0, dans(Frame1, new QPushButton(QStringLiteral("Supprimer")), 1330, 1080, 1215, 375));
  Command1.ajouter(1, dans(Frame1, new QPushButton(QStringLiteral("Annuler")), 3370, 1080, 1095, 375));
  // Button 0 has two jobs, and its caption is the mode: ouvrirImpression and ouvrirSuppression set
  // it, and the comparison here must use the very same word.
  Command1.surClic([this](int i) {
    if (i == 2) appliquerColonnes();
    else if (i == 1) fermerPanneau();
    else if (Command1(0)->text() == QStringLiteral("Imprimer")) Imprimer();
    else supprimer();
  });

  WheelCtl1 = new WheelCtl(this, 20);
  WheelCtl1->relierGrille(Grille2);
  setMouseTracking(true);
}

EcranBilanBudget::~EcranBilanBudget() = default;

// Sets the options before the first fill. Checking a radio button from code does not go through
// ChoisirOption, which eventFilter calls on a press or Enter, so the grid is filled once, by the
// explicit call.
void EcranBilanBudget::aprèsChargement() {
  auto &é = état();
  auto &p = paramètres();
  LigneSurlignée = 0;
  ChampActif = 0;
  BulleÀAfficher = -1;
  p.DernierBilan = 20;
  // The report reads the budget again every time it opens.
  if (é.NomFichier.isEmpty()) {
    // Without an open file the three blocks are emptied, so that the report cannot show what an
    // earlier read left in them.
    for (QByteArray &b : blocsBudget()) b.clear();
  } else {
    LireBudget();
  }
  Option2(1)->setChecked(true);
  // The kind comes from the settings and is used as an index into Option2, so an invalid one is
  // replaced by 3 first.
  int genre = p.DernierBilanBudget;
  if (!GenreBilanValide(genre)) genre = 3;
  Option2(genre)->setChecked(true);
  RemplirBilanBudget();
  WheelCtl1->installer();
}

// Applies the column choice as widths. LargeursColonnes gets the unscaled values, the grid the
// scaled ones, and the grid itself shrinks to its columns plus 360, at most 9480: a sum of 6000
// with FacteurTaille 1 gives 6360. The leading :: reaches the free function that this member's
// name hides.
void EcranBilanBudget::LargeursBilan() {
  const double f = Formes::facteurÉcran() * paramètres().FacteurTaille;
  const auto l = ::LargeursBilan(paramètres().ColonnesBudget);
  int largeur = 0;
  for (int c = 0; c <= DernièreColonneBilan; ++c) {
    LargeursColonnes[static_cast<size_t>(c)] = l[static_cast<size_t>(c)];
    Grille2->setColWidth(c, arrondi(l[static_cast<size_t>(c)] * f));
    largeur += l[static_cast<size_t>(c)];
  }
  déplacer(Grille2, 0, 1050, std::min(largeur * paramètres().FacteurTaille + 360, 9480.0), 5100);
}

// Rebuilds the whole grid from the checked options. When the year is not found, the grid keeps one
// blank row and BlocAffiché stays -1. The grid is hidden meanwhile so that no half-filled state is
// painted.
void EcranBilanBudget::RemplirBilanBudget() {
  LargeursBilan();
  Grille2->hide();
  Grille2->setRows(2);
  for (int c = 0; c <= DernièreColonneBilan; ++c) Grille2->setTextMatrix(1, c, {});
  LigneSurlignée = 0;
  BlocAffiché = -1;

  QByteArray année;
  for (int k = 0; k < 3; ++k)
    if (Option2(k)->isChecked()) année = depuisÉcran(Option2(k)->text());
  // With no year checked, the middle option, the current year at the time the screen was built, is
  // used.
  if (année.isEmpty()) année = depuisÉcran(Option2(1)->text());
  int genre = 3;
  for (int k = 3; k <= 6; ++k)
    if (Option2(k)->isChecked()) genre = k;
  m_bilan = ::RemplirBilanBudget(blocsBudget(), année, genre);
  if (m_bilan.trouvé) {
    BlocAffiché = BlocDeLAnnée(blocsBudget(), année);
    Label40->setText(versÉcran(m_bilan.bandeau));
    Grille2->setTextMatrix(0, 0, m_bilan.entête0);
    const int n = static_cast<int>(m_bilan.rangées.size());
    Grille2->setRows(n + 1);
    for (int r = 1; r <= n; ++r) {
      const RangéeBilan &rangée = m_bilan.rangées[r - 1];
      for (int c = 0; c <= DernièreColonneBilan; ++c) {
        Grille2->setTextMatrix(r, c, rangée.cellules[static_cast<size_t>(c)]);
        Grille2->setCellFontBold(r, c, rangée.gras);
      }
      Grille2->colorerRangée(r, 0, DernièreColonneBilan, r % 2 ? CouleurAlternée : Grille2->BackColor());
    }
  }
  Grille2->show();
  Grille2->setFocus(Qt::OtherFocusReason);
  Grille2->setTopRow(1);
  // Row 1 becomes current only when a report was found and has rows; otherwise the heading row
  // does. The column depends on the column settings, because some columns may be hidden.
  Grille2->setRow(Grille2->Rows() > 1 && m_bilan.trouvé ? 1 : 0);
  Grille2->setCol(PremièreColonneBilan(paramètres().ColonnesBudget));
}

// Highlights row r and gives the former row its colour back. The restoring must come first: on a
// second click on the same row, CellBackColor would otherwise return yellow, and yellow would be
// saved as the normal colour. LigneSurlignée 0 means no row, since row 0 is the heading.
void EcranBilanBudget::surligner(int r) {
  if (LigneSurlignée > 0 && LigneSurlignée < Grille2->Rows()) {
    Grille2->colorerRangée(LigneSurlignée, 1, DernièreColonneBilan, CouleurLigne);
    Grille2->setCellBackColor(LigneSurlignée, 0, Grille2->BackColor());
  }
  CouleurLigne = Grille2->CellBackColor(r, 1);
  Grille2->colorerRangée(r, 0, DernièreColonneBilan, QColor(255, 255, 0));
  LigneSurlignée = r;
}

// Options 0 to 2 change the year, 3 to 6 the kind. Only the kind goes into the settings; after a
// choice of year the focus is given to the checked kind.
void EcranBilanBudget::ChoisirOption(int index) {
  fermerPanneau();
  CacherBulle();
  if (index <= 2) {
    for (int k = 3; k <= 6; ++k)
      if (Option2(k)->isChecked()) Option2(k)->setFocus(Qt::OtherFocusReason);
  } else {
    paramètres().DernierBilanBudget = index;
  }
  // eventFilter calls this before the radio button has handled the press, so the option is checked
  // here for RemplirBilanBudget to see the new choice.
  Option2(index)->setChecked(true);
  RemplirBilanBudget();
}

// ---------------------------------------------------------------------------

void EcranBilanBudget::commande(int i) {
  // A command closes Frame1 first. The cases that leave the screen do nothing with its members
  // after the closing call.
  Frame1->hide();
  ChampActif = 0;
  CacherBulle();
  switch (i) {
    case 0:
      FermerÉcranOuvert();
      break;
    case 2:
      FermerÉcrans(0);
      chargerÉcran(QStringLiteral("rapport1"));
      break;
    case 3:
      FermerÉcrans(0);
      chargerÉcran(QStringLiteral("budget"));
      break;
    case 1: ouvrirImpression(); break;
    case 4: ouvrirColonnes(); break;
    case 5: ouvrirSuppression(); break;
    default: break;
  }
}

void EcranBilanBudget::ouvrirColonnes() {
  auto &c = paramètres().ColonnesBudget;
  // The stored string is normalised and written back before at(i) reads it, which needs at least
  // DernièreColonneBilan characters. A '1' at position i shows column i + 1.
  c = ColonnesBilan(c);
  for (int i = 0; i < DernièreColonneBilan; ++i) Check1(i)->setChecked(c.at(i) == '1');
  Cadre->raise();
  Cadre->show();
  Check1(0)->setFocus(Qt::OtherFocusReason);
}

// Changing the columns needs no new fill: hidden columns hold their text too, and only the widths
// change. The row is read before the column moves and set again afterwards.
void EcranBilanBudget::appliquerColonnes() {
  Cadre->hide();
  std::array<bool, DernièreColonneBilan> cochées{};
  for (int i = 0; i < DernièreColonneBilan; ++i) cochées[static_cast<size_t>(i)] = Check1(i)->isChecked();
  const QByteArray valeur = ColonnesDesCases(cochées);
  const int r = Grille2->Row();
  if (valeur != paramètres().ColonnesBudget) {
    paramètres().ColonnesBudget = valeur;
    LargeursBilan();
    Grille2->setCol(PremièreColonneBilan(valeur));
  }
  if (r >= 0 && r < Grille2->Rows()) Grille2->setRow(r);
  Grille2->setFocus(Qt::OtherFocusReason);
}

void EcranBilanBudget::ouvrirSuppression() {
  Frame1->setTitle(QStringLiteral("Suppression des budgets"));
  Command1(0)->setText(QStringLiteral("Supprimer"));
  Label3(0)->setText(QStringLiteral("Désirez-vous détruire TOUS les budgets du fichier\r\n« ") +
                     versÉcran(état().NomFichier) + QStringLiteral(" » ?"));
  // The current cell is kept for remettreCellule. "Annuler" is made the default and gets the
  // focus, so that a hasty Enter deletes nothing, and supprimer() asks a second time.
  m_rangéeCourante = Grille2->Row();
  m_colonneCourante = Grille2->Col();
  Frame1->raise();
  Frame1->show();
  Command1(1)->setDefault(true);
  Command1(1)->setFocus(Qt::OtherFocusReason);
}

// Called on clicks and option changes whether or not the panel is open. The early return keeps
// those calls from moving the grid to a cell saved long before.
void EcranBilanBudget::fermerPanneau() {
  if (Frame1->isHidden()) return;
  Frame1->hide();
  remettreCellule();
}

void EcranBilanBudget::remettreCellule() {
  // The row is checked because the grid may have fewer rows than when the cell was saved.
  if (m_rangéeCourante >= 0 && m_rangéeCourante < Grille2->Rows()) Grille2->setRow(m_rangéeCourante);
  Grille2->setCol(m_colonneCourante);
  Grille2->setFocus(Qt::OtherFocusReason);
}

void EcranBilanBudget::supprimer() {
  auto &é = état();
  // The screen can go away while the message box is up. The QPointer turns null if the object is
  // destroyed, so it is tested before any member is used.
  QPointer<EcranBilanBudget> moi(this);
  const int réponse = MsgBox(QStringLiteral("Désirez-vous supprimer tous les budgets du fichier\r\n« ") +
                                 versÉcran(é.NomFichier) + QStringLiteral(" » ?"),
                             vbYesNo | vbExclamation | vbDefaultButton2, TitreMessage);
  if (!moi || déchargé()) return;
  if (réponse != vbYes) {
    fermerPanneau();
    return;
  }
  // The file the writer wrote, whatever the case of its name.
  const QString fichier = cheminFichierDonnées(QStringLiteral(".BUD"));
  // A file that does not exist counts as deleted. Only a removal that fails gives the warning, and
  // then the loaded section and the screen stay as they are.
  if (!fichier.isEmpty() && QFileInfo::exists(fichier) && !QFile::remove(fichier)) {
    Avertir(QStringLiteral("Impossible de supprimer le fichier des budgets « ") + fichier +
            QStringLiteral(" ».\r\nLes budgets n'ont pas été supprimés."));
    fermerPanneau();
    return;
  }
  é.SectionChargée = -1;
  FermerÉcranOuvert();
}

// ---------------------------------------------------------------------------

QString EcranBilanBudget::texteBulle(int index) const {
  switch (index) {
    case 20: return TexteFermer;
    case 21: return QStringLiteral("Imprimer les informations/présentées dans la grille.");
    case 22: return QStringLiteral("Présenter le bilan des/titres du portefeuille.");
    case 23: return QStringLiteral("Entrer des revenus ou des/dépenses dans les budgets.");
    case 24: return QStringLiteral("Choisir les colonnes qui sont/présentées dans ce bilan.");
    case 25: return QStringLiteral("Supprimer tous les budgets/de ce fichier.");
    default: return {};
  }
}

// Turns the balloon number back into the button number, 23 into 3, for example. Both rows of
// buttons share one height for the balloon, and a number without a button is left to the base
// class.
QPoint EcranBilanBudget::placeBulle(int index) const {
  const QPushButton *b = Commande1(index - 20);
  if (!b) return Ecran::placeBulle(index);
  return {b->x() + Formes::px(100), Formes::px(790)};
}

void EcranBilanBudget::mousePressEvent(QMouseEvent *e) {
  fermerPanneau();
  Ecran::mousePressEvent(e);
}

// Watches the panels, check boxes, options and grid in turn. Returning true swallows the event;
// false or the base class's answer lets the control go on with it.
bool EcranBilanBudget::eventFilter(QObject *o, QEvent *e) {
  const QEvent::Type t = e->type();
  if (o == Cadre || o == Frame1) {
    if (t == QEvent::MouseMove || t == QEvent::Enter) {
      MoletteActive = 0;
      CacherBulle();
    }
    return Ecran::eventFilter(o, e);
  }
  if (const int i = Check1.indexDe(o); i >= 0) {
    if (t == QEvent::MouseMove) CacherBulle();
    if (t == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent *>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Enter moves to the next check box and wraps round: from box 13, (13 + 1) % 14 leads back
        // to box 0.
        Check1((i + 1) % DernièreColonneBilan)->setFocus(Qt::OtherFocusReason);
        return true;
      }
    }
    return Ecran::eventFilter(o, e);
  }
  if (o == Frame2(0) || o == Frame2(1) || Option2.indexDe(o) >= 0) {
    if (t == QEvent::MouseMove) CacherBulle();
    const int i = Option2.indexDe(o);
    if (i >= 0 && t == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
      ChoisirOption(i);
      return false;
    }
    if (i >= 0 && t == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent *>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        ChoisirOption(i);
        return true;
      }
      // Arrows and the Tab keys go on to Qt for moving the focus. The remaining keys are
      // swallowed, so Space does not check an option; Enter or a left click does.
      const bool flèche = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right;
      return !flèche && k != Qt::Key_Tab && k != Qt::Key_Backtab;
    }
  }
  if (o == Grille2 && t == QEvent::Enter) MoletteActive = -1;
  return Ecran::eventFilter(o, e);
}

// ---------------------------------------------------------------------------

void enregistrerÉcranBilanBudget() {
  enregistrerÉcran(QStringLiteral("bilanbud"), [] { return new EcranBilanBudget; });
}
