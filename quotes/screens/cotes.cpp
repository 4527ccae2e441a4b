/*
 * Shows the quoted titles of the portfolio in a grid, lets prices, targets and symbols be typed
 * there, and runs the Internet update. One row stands for all the records that share a title and
 * symbol; m_clés holds the key of each record, and pourLesFiches uses it to carry a change in a
 * row back to them. A single line edit floats over the active cell, and vérifie1 must commit it
 * before the cell changes. Typed prices and those found by m_run meet in stockerPrix. The run
 * reports through callbacks set in the constructor, which either restore this screen or reload it.
 */
#include "quotes/screens/cotes.h"

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "platform/boites.h"
#include "platform/grille.h"
#include "platform/liens.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "quotes/configcotes.h"
#include "quotes/symboles.h"
#include "portfolio/fichierportefeuille.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {
const QColor rangéeImpaire = Formes::couleurBGR(0xFFFFC0);

// Positions are in the layout units that Formes::px turns into pixels; `ligne` picks the upper (0)
// or lower (1) row of buttons.
struct Commande {
  const char *légende;
  int x, largeur, ligne;
};
// The position in this table is the command number used by commande, texteBulle and placeBulle, so
// reordering it means changing all three. Accents are cp1252 bytes: a letter from a to f right
// after such an escape would be read as part of it.
const Commande Commandes[9] = {
    {"Fermer", 20, 660, 0},
    {"Bilan de l'actif", 6670, 1150, 0},
    {"\xC9volution du cours", 700, 1450, 0},
    {"Acheter ou modifier", 2190, 1580, 0},
    {"Vendre ou retirer", 3800, 1400, 0},
    {"Bilan des revenus", 5230, 1410, 0},
    {"Mettre \xE0 jour des cours via Internet", 20, 2700, 1},
    {"Rechercher les symboles des titres", 4860, 2640, 1},
    {"Modifier le pays du march\xE9", 2740, 2080, 1},
};

// The type is one character counted from "0", whose code is 48: "3" gives 3 and "A" gives 17.
int typeDe(const QByteArray &fiche) { return CodeÀ(fiche, 2) - 48; }

// The first 9 characters with the user's separators turned into "." and a blank.
QByteArray texteStocké(const QByteArray &affiché) {
  QByteArray p = Left(affiché, 9);
  const char d = paramètres().SéparateurDécimal, m = paramètres().SéparateurMilliers;
  // Both separators are replaced in one sweep, so that a point just written is not taken for a
  // thousands mark. With a decimal comma and a thousands point, "1.234,50" becomes "1 234.50" and
  // one blank to fill the 9 characters.
  for (char &c : p) {
    if (c == d) c = '.';
    else if (c == m) c = ' ';
  }
  return LSet(p, 9);
}

QString écran(const char *cp1252) { return versÉcran(QByteArray(cp1252)); }
}  // namespace

// Case, blanks and the title's points do not count: "Abc Inc." with "xy z" gives "ABCINC XYZ". The
// blank between the halves cannot occur inside either one, so two different pairs cannot run
// together into the same key. Points in the symbol do count.
QByteArray CléLigne(const QByteArray &titre, const QByteArray &symbole) {
  QByteArray t = titre, s = symbole;
  t.replace(' ', "").replace('.', "");
  s.replace(' ', "");
  return majuscules(t) + ' ' + majuscules(s);
}

// A text too long for its cell loses its decimals, not its leading digits: with room for 9,
// "12345,6789" becomes "12345". The value is read after the cut, so it agrees with what is shown.
// `valeur` may be null.
QByteArray ÉcrireCellule(const QByteArray &texte, int longueur, double *valeur) {
  QByteArray t = texte;
  if (t.size() > longueur) {
    const int p = t.indexOf(paramètres().SéparateurDécimal);
    if (p >= 0) t = t.left(p);
  }
  if (valeur) *valeur = ValeurSaisie(t);
  return t;
}

EcranCotes::EcranCotes() : Ecran(9480, 6400) {
  setObjectName(QStringLiteral("cotes"));
  const double f = Formes::facteurÉcran();
  Label2.ajouter(4, barreTitre(QStringLiteral("Mise à jour des cotes")));

  for (int i = 0; i < 9; ++i) {
    const Commande &c = Commandes[i];
    Commande1.ajouter(i, placer(new QPushButton(écran(c.légende)), c.x, c.ligne ? 540 : 270, c.largeur, 240));
    aide(Commande1(i), i);
  }
  // The buttons' type drops until "Bilan de l'actif" fits its button.
  int points = qRound(8 * f);
  // The room of 20 units is kept for the button's border, and the size does not go below 4 points
  // even if the caption still does not fit.
  while (points > 4 && QFontMetrics(policeÉcran(points / f, false)).horizontalAdvance(Commande1(1)->text()) +
                               Formes::px(20) > Commande1(1)->width())
    --points;
  for (int i = 0; i < 9; ++i) Commande1(i)->setFont(policeÉcran(points / f, false));
  Commande1.surClic([this](int i) { commande(i); });
  margesBulle(90, 40, 180, 110);

  Grille2 = placer(new Grille, 0, 850, 9450, 3900);
  Grille2->setCols(8);
  Grille2->setRows(1);
  const char *titres[8] = {"Titres boursiers", "Symboles (codes)", "Cours actuel", "Cours \xE0 jour",
                           "Modifi\xE9",         "Gain",             "Objectif",     "Atteint"};
  const int largeurs[8] = {3080, 1360, 1020, 1020, 600, 700, 760, 640};
  for (int c = 0; c < 8; ++c) {
    Grille2->setColWidth(c, qRound(largeurs[c] * f));
    Grille2->setTextMatrix(0, c, titres[c]);
    Grille2->setFixedAlignment(c, Grille::CentreCentre);
  }
  Grille2->setColAlignment(0, Grille::GaucheCentre);
  Grille2->setColAlignment(1, Grille::GaucheCentre);
  Grille2->setColAlignment(4, Grille::CentreCentre);
  Grille2->setColAlignment(7, Grille::CentreCentre);
  Grille2->setFont(policeÉcran(points / f, false));

  // One editor serves all the cells; it has the same parent as the grid so that it can be laid
  // over it.
  Texte2 = new QLineEdit(Grille2->parentWidget());
  Texte2->setFrame(false);
  Texte2->hide();
  Texte2->setFont(Grille2->font());
  champ(Texte2, 1);

  Label2.ajouter(3, placer(new QLabel, 120, 4850, 3300, 500));
  Label2(3)->setWordWrap(true);
  Label2(3)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2.ajouter(2, placer(new QLabel, 3540, 4850, 5900, 420));
  Label2(2)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2(2)->setWordWrap(true);
  Text1 = placer(new QPlainTextEdit, 3540, 5280, 5900, 1000);
  Text1->setReadOnly(true);
  Text1->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // The frame of the run and of the market chooser.
  Frame1 = placer(new QGroupBox, 120, 4720, 3300, 1300);
  Formes::fondDe(Frame1, QColor(192, 192, 192));
  Frame1->setAutoFillBackground(true);
  // Coordinates inside the frame count from the frame's own corner.
  const auto dans = [](QWidget *w, double x, double y, double l, double h) {
    w->setGeometry(Formes::px(x), Formes::px(y), Formes::px(l), Formes::px(h));
  };
  Label2.ajouter(0, new QLabel(Frame1));
  dans(Label2(0), 120, 250, 3000, 250);
  Label2.ajouter(1, new QLabel(Frame1));
  dans(Label2(1), 120, 500, 3000, 450);
  // The market and site names come from internet.txt: shown as they are written.
  for (int i : {0, 1}) Label2(i)->setTextFormat(Qt::PlainText);
  Label2(1)->setWordWrap(true);
  Label2(1)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Combo1 = new QComboBox(Frame1);
  dans(Combo1, 120, 520, 2700, 300);
  const char *boutons[3] = {"&Arr\xEAter", "&Annuler", "&Choisir"};
  for (int i = 0; i < 3; ++i) Command1.ajouter(i, new QPushButton(écran(boutons[i]), Frame1));
  dans(Command1(0), 1250, 960, 800, 280);
  // This button and the next lie beyond the frame's present width of 3300; étapeMarché widens it
  // to 4215 before they are needed.
  dans(Command1(1), 2950, 860, 1100, 300);
  dans(Command1(2), 2950, 500, 1100, 300);
  // The casts give the list a single element type, without which it would not compile.
  for (QWidget *w : {static_cast<QWidget *>(Label2(0)), static_cast<QWidget *>(Label2(1)),
                     static_cast<QWidget *>(Combo1), static_cast<QWidget *>(Command1(0)),
                     static_cast<QWidget *>(Command1(1)), static_cast<QWidget *>(Command1(2))})
    policeDe(w, 8);
  Command1.surClic([this](int i) { commandeCadre(i); });
  Frame1->hide();

  auto *filtre = new FiltreEvenements(this);
  filtre->gestionnaire = [this](QObject *, QEvent *e) {
    // Returning true keeps the key from the editor. Other events pass through.
    return e->type() == QEvent::KeyPress && toucheÉditeur(static_cast<QKeyEvent *>(e));
  };
  Texte2->installEventFilter(filtre);
  // This signal also fires when the program fills the editor, hence the m_remplissage flag that
  // changementÉditeur tests.
  connect(Texte2, &QLineEdit::textChanged, this, [this] { changementÉditeur(); });

  connect(Grille2, &Grille::Click, this, [this] {
    // A negative mouse cell means the click gave none, and the current cell is taken instead.
    const int r = Grille2->MouseRow() >= 0 ? Grille2->MouseRow() : Grille2->Row();
    const int c = Grille2->MouseCol() >= 0 ? Grille2->MouseCol() : Grille2->Col();
    cliquerCellule(r, c);
  });
  connect(Grille2, &Grille::Scroll, this, [this] {
    // The editor does not move with the cells, so its text is committed while m_rangée still names
    // the right row, then it is hidden.
    if (Texte2->isVisible()) {
      vérifie1();
      Texte2->hide();
    }
    if (Grille2->Row() < Grille2->TopRow()) Grille2->setRow(Grille2->TopRow());
  });
  connect(Grille2, &Grille::MouseMove, this, [this](int, int, int, int) {
    CacherBulle();
    MoletteActive = -1;
  });
  auto *survolInfo = new FiltreEvenements(this);
  survolInfo->gestionnaire = [](QObject *, QEvent *e) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) MoletteActive = 0;
    return false;
  };
  // Without tracking, moves arrive only while a button is held. The filter sits on the viewport
  // because that is the widget that receives the mouse events of the text area.
  Text1->setMouseTracking(true);
  Text1->viewport()->setMouseTracking(true);
  Text1->viewport()->installEventFilter(survolInfo);
  setMouseTracking(true);

  // Keep-in-front while a stopped run waits for its test request.
  Timer2.setInterval(100);
  connect(&Timer2, &QTimer::timeout, this, [this] {
    Grille2->setFocus();
    Frame1->show();
    Frame1->raise();
  });

  m_run.rappels.connexionOuverte = [this] {
    QString t = QStringLiteral("Recherche du site Internet\n");
    if (const QByteArray site = ChampMarché(14, MarchéDeLigne(donnéesFichier().LigneMarché)); !site.isEmpty())
      t += QStringLiteral("« ") + versÉcran(site) + QStringLiteral(" »");
    Label2(1)->setText(t);
  };
  // True makes the run count the title; a refused value leaves the count as it was.
  m_run.rappels.stocker = [this](int r, const QByteArray &v) { return stockerValeurTrouvée(r, v); };
  m_run.rappels.progression = [this](int n) {
    Label2(1)->setText(QStringLiteral("Titres mis à jour : ") + QString::number(n) + versÉcran(m_texteCompte));
    Label2(1)->repaint();
  };
  // A failed or stopped run reloads the screen. A finished one keeps it, shows the buttons again
  // and goes back to the cell that was current before the run.
  m_run.rappels.finie = [this](MiseAJourCours::Issue issue, int n) {
    using I = MiseAJourCours::Issue;
    Timer2.stop();
    switch (issue) {
      case I::ÉchecConnexion:
        TerminerMiseÀJour();
        Avertir(QStringLiteral("La communication avec le site demandé a échoué."));
        recharger();
        return;
      case I::ArrêtéePendantTest:
      case I::Arrêtée:
        TerminerMiseÀJour();
        recharger();
        return;
      case I::Terminée:
        TerminerMiseÀJour();
        Avertir(QStringLiteral("Nombre de titres mis à jour : ") + QString::number(n) + versÉcran(m_texteCompte));
        Text1->show();
        Label2(2)->show();
        montrerCommandes(true);
        restaurerCellule();
        Grille2->setFocus();
        return;
    }
  };
  // These two hooks are global and hold `this`, so the destructor has to clear them.
  ArrêtMiseÀJour() = [this] { m_run.arrêterNet(); };
  crochetsAccueil().vérifie1Cotes = [this] {
    if (magasinPortefeuille().PortefeuilleModifié && Texte2->isVisible()) vérifie1();
  };

  WheelCtl1 = new WheelCtl(this, 4);
  WheelCtl1->relierGrille(Grille2);
}

EcranCotes::~EcranCotes() {
  // Ended without callbacks, as these would work on a screen being destroyed.
  m_run.arrêterNet();
  ArrêtMiseÀJour() = nullptr;
  crochetsAccueil().vérifie1Cotes = nullptr;
}

// A price being typed goes into its record before the portfolio is written.
SaisieEnCours EcranCotes::saisieEnCours() const {
  return magasinPortefeuille().PortefeuilleModifié && Texte2->isVisible() ? SaisieEnCours::Fiche : SaisieEnCours::Aucune;
}

bool EcranCotes::validerSaisie() {
  // Does nothing when the editor is hidden.
  vérifie1();
  return true;
}

void EcranCotes::aprèsChargement() {
  auto &é = état();
  Timer2.stop();
  ChampActif = -1;
  OublierPlacement();
  CacherBulle();
  if (!é.NomFichier.isEmpty() && é.SectionChargée != 1 && servicesÉcrans().OuvrirFichier)
    servicesÉcrans().OuvrirFichier(Lecture::Tout);
  Combo1->clear();
  // Unnamed markets are left out, so a position in the list is not a market number; the number
  // travels as the item's data.
  for (int m = 1; m <= MarchésMaximum; ++m)
    if (const QByteArray nom = ChampMarché(0, m); !nom.isEmpty()) Combo1->addItem(versÉcran(nom), m);
  remplir();
  QByteArray &ligne = donnéesFichier().LigneMarché;
  // `ligne` is a reference, so the corrected line replaces the one in the file data.
  ligne = LigneMarchéValide(ligne);
  Label2(2)->setText(QStringLiteral("Informations sur le marché des transactions et sur les symboles (les codes)\n\n"));
  Label2(3)->setText(versÉcran(TexteDernièreMiseÀJour(ligne)));
  int marché = MarchéDeLigne(ligne);
  // A portfolio without a market shows the last one chosen; a number out of range becomes 0, for
  // which AfficherMarché shows the "not chosen" text.
  if (marché == 0) marché = paramètres().DernierMarché;
  AfficherMarché(marché >= 1 && marché <= MarchésMaximum ? marché : 0);
  m_colonne = 3;
  // With the heading row alone there is no cell to edit.
  if (Grille2->Rows() > 1) {
    m_rangée = 1;
    Grille2->setTopRow(1);
    PlacerÉditeur();
  }
  if (!WheelCtl1->installer()) WheelCtl1->unHook();
}

void EcranCotes::avantDéchargement() {
  // Leaving during a run ends it: nothing touches this screen afterwards.
  if (m_run.enCours()) m_run.arrêterNet();
  Timer2.stop();
  WheelCtl1->unHook();
}

// Fills the grid from the records and rebuilds m_clés. Character 1 of a record is the account, 2
// the type, 3 to 32 the title and 93 to 103 the symbol.
void EcranCotes::remplir() {
  auto &p = portefeuille();
  m_clés.fill(QByteArray());
  m_dernièreClé = -1;
  Grille2->setRows(1);
  for (int i = 0; i < NbFiches; ++i) {
    const QByteArray &fiche = p.Placements[i];
    const QByteArray titre = Trim(Mid(fiche, 3, 30));
    const int compte = CodeÀ(fiche, 1);
    // A skipped record keeps an empty key. It matches no row, since a row's key holds at least the
    // blank between its halves.
    if (Trim(Left(fiche, 32)).isEmpty() || !EstCoté(typeDe(fiche)) || compte < 161 || compte > 191 ||
        titre.isEmpty())
      continue;
    const QByteArray symbole = Trim(Mid(fiche, 93, 11));
    const QByteArray clé = CléLigne(titre, symbole);
    m_clés[i] = clé;
    m_dernièreClé = i;
    bool déjà = false;
    // A title held in several records gets one row, with the price and target of the first; the
    // later records still keep their key, so that a new price reaches them too.
    for (int j = 0; j < i && !déjà; ++j) déjà = m_clés[j] == clé;
    if (déjà) continue;
    double cours = 0, cible = 0;
    const QByteArray texteCours = ÉcrireCellule(FormatNombre(ChampNombre(fiche, Champs::Cours), 4), 9, &cours);
    const QByteArray texteCible = ÉcrireCellule(FormatNombre(ChampNombre(fiche, Champs::Cible), 2), 7, &cible);
    const QByteArray atteint = cible > 0 && cours >= cible ? "Oui" : "";
    // The empty fields are today's price (3) and the gain (5), unknown until a price is stored;
    // "Non" goes to column 4.
    Grille2->AddItem(titre + '\t' + symbole + '\t' + texteCours + "\t\tNon\t\t" + texteCible + '\t' + atteint);
  }
  if (Grille2->Rows() > 2) {
    // The selected rows are what gets sorted, on column 0. Afterwards a row number says nothing
    // about the record number, which is why rows are traced back by key.
    Grille2->setRow(1);
    Grille2->setRowSel(Grille2->Rows() - 1);
    Grille2->setCol(0);
    Grille2->setColSel(0);
    Grille2->Sort(Grille::TriGénériqueCroissant);
  }
  // Coloured after the sort, which would otherwise mix the stripes.
  for (int r = 1; r < Grille2->Rows(); ++r) Grille2->colorerRangée(r, 0, 7, r % 2 ? rangéeImpaire : QColor());
}

// Read from the cells, so a symbol cell and the keys in m_clés must change together, as vérifie1
// does.
QByteArray EcranCotes::cléDeLaRangée(int rangée) const {
  return CléLigne(Grille2->TextMatrix(rangée, 0), Grille2->TextMatrix(rangée, 1));
}

// Calls f with the index and type of each record under the key, up to the last one that has a key.
// f may change m_clés, so `clé` must not refer to one of its elements.
template <class F>
void EcranCotes::pourLesFiches(const QByteArray &clé, F f) {
  for (int i = 0; i <= m_dernièreClé; ++i)
    if (m_clés[i] == clé) f(i, typeDe(portefeuille().Placements[i]));
}

void EcranCotes::AfficherMarché(int marché) {
  if (marché < 0 || marché > MarchésMaximum) marché = 0;
  // Market 0 has no text of its own: the "not chosen" text is put in its slot, where the next line
  // picks it up.
  if (marché == 0) AdressesInternet()[1][0] = TexteMarchéNonChoisi();
  QByteArray texte = ChampMarché(1, marché);
  // The slash marks a line break in the market's text.
  texte.replace('/', '\n');
  Text1->setPlainText(versÉcran(texte));
  Text1->show();
  Label2(2)->show();
}

// Scrolls until the row of m_rangée is visible, then lays the editor over the cell and fills it.
// m_avant and m_symboleAvant keep the old contents, against which vérifie1 decides whether
// anything changed.
void EcranCotes::PlacerÉditeur() {
  if (m_rangée < 1 || m_rangée >= Grille2->Rows()) return;
  if (m_rangée < Grille2->TopRow()) Grille2->setTopRow(m_rangée);
  while (m_rangée > Grille2->dernièreRangéeVisible() && Grille2->TopRow() < Grille2->Rows() - 1)
    Grille2->setTopRow(Grille2->TopRow() + 1);
  Grille2->setRow(m_rangée);
  Grille2->setCol(m_colonne);
  Grille2->placerSurCellule(Texte2, m_rangée, m_colonne);
  // 11 is the width of the symbol in the record, 9 that of a stored price.
  Texte2->setMaxLength(m_colonne == 1 ? 11 : 9);
  if (m_colonne == 1) m_symboleAvant = Grille2->TextMatrix(m_rangée, 1);
  m_avant = Grille2->TextMatrix(m_rangée, m_colonne);
  // Filling the editor must not count as typing, which would mark the portfolio as modified.
  m_remplissage = true;
  // A price or a target is offered to be typed over; a symbol is edited.
  if (m_colonne == 1) {
    retirerOffre(Texte2);
    Texte2->setText(versÉcran(m_avant));
  } else {
    offrirValeur(Texte2, versÉcran(m_avant));
  }
  m_remplissage = false;
  Texte2->show();
  Texte2->raise();
  Texte2->setFocus();
  if (m_colonne == 1) Texte2->end(false);
}

// Commits the editor to the grid and the records, according to the column. A text equal to the old
// one changes no record, so walking through the cells adds no price to the history. It works on
// m_rangée and m_colonne, so call it before they move.
void EcranCotes::vérifie1() {
  if (!Texte2->isVisible()) return;
  const int r = m_rangée, c = m_colonne;
  if (r < 1 || r >= Grille2->Rows()) return;
  const QByteArray nouveau = Trim(depuisÉcran(Texte2->text()));
  const auto finir = [this, r, c] {
    m_remplissage = true;
    Texte2->clear();
    m_remplissage = false;
    Grille2->setRow(r);
    Grille2->setCol(c);
  };
  auto &p = portefeuille();
  if (c == 1) {
    Grille2->setTextMatrix(r, 1, nouveau);
    if (nouveau != m_symboleAvant) {
      // The records are still under the old symbol, while the cell already shows the new one.
      const QByteArray ancienneClé = CléLigne(Grille2->TextMatrix(r, 0), m_symboleAvant);
      bool actionsOuFonds = false;
      pourLesFiches(ancienneClé, [&](int i, int type) {
        if (!EstCoté(type)) return;
        ÉcrireChamp(p.Placements[i], Champs::Symbole, nouveau);
        // The key follows the record; otherwise later prices for this row would no longer find it.
        m_clés[i] = CléLigne(Trim(Mid(p.Placements[i], 3, 30)), nouveau);
        actionsOuFonds = actionsOuFonds || EstActionOuFondsCommun(type);
      });
      if (actionsOuFonds) {
        InscrireSymbole(magasinSymboles().TexteSymboles, LSet(Grille2->TextMatrix(r, 0), 30), nouveau);
        magasinSymboles().SymbolesModifiés = true;
      }
      m_symboleAvant = nouveau;
    }
  } else if (c == 3) {
    if (nouveau != Trim(m_avant)) {
      const QByteArray affiché = FormatNombre(nouveau, 4, false);
      m_remplissage = true;
      Texte2->setText(versÉcran(affiché));
      m_remplissage = false;
      const QByteArray prixTexte = texteStocké(affiché);
      const double prix = LireNombre(prixTexte);
      // An empty or zero price is dropped, and the cell keeps what it had.
      if (!nouveau.isEmpty() && prix != 0) stockerPrix(r, prixTexte, prix, affiché);
    }
  } else if (c == 6) {
    if (nouveau != Trim(m_avant)) {
      const QByteArray affiché = FormatNombre(nouveau, 2, false);
      QByteArray t = texteStocké(affiché);
      double cible = LireNombre(t);
      QByteArray cellule;
      if (cible <= 0) {
        // A target of 0 or less is removed: blanks go to the record and the cell is left empty.
        t = Space(9);
        cible = 0;
      } else {
        cellule = ÉcrireCellule(affiché, 7);
      }
      Grille2->setTextMatrix(r, 6, cellule);
      const double cours = ValeurSaisie(Grille2->TextMatrix(r, 3));
      Grille2->setTextMatrix(r, 7, cible > 0 && cible <= cours ? "Oui" : "");
      pourLesFiches(cléDeLaRangée(r), [&](int i, int type) {
        if (EstActionOuFondsCommun(type)) ÉcrireChamp(p.Placements[i], Champs::Cible, t);
      });
    }
  }
  finir();
}

// Stores one price for a row: the grid cells, the records under its key and the date of the last
// update. `prixTexte` is the 9-character record form with a point, `affiché` the form in the
// user's separators.
void EcranCotes::stockerPrix(int r, const QByteArray &prixTexte, double prix, const QByteArray &affiché) {
  auto &p = portefeuille();
  Grille2->setTextMatrix(r, 3, affiché);
  Grille2->setTextMatrix(r, 4, "Oui");
  const double cible = ValeurSaisie(Grille2->TextMatrix(r, 6));
  Grille2->setTextMatrix(r, 7, cible > 0 && prix >= cible ? "Oui" : "");
  // Column 2 keeps the price read when the grid was filled, so a second update in the same session
  // still measures the gain from there.
  double gain = prix - ValeurSaisie(Grille2->TextMatrix(r, 2));
  // Moves the gain away from zero so that a half cent held slightly low in binary still rounds
  // outward: 1.005 becomes 1.0055.
  gain += gain > 0 ? 0.0005 : -0.0005;
  Grille2->setTextMatrix(r, 5, FormatNombre(gain, 2));
  const QByteArray date = DateDuJour();
  pourLesFiches(cléDeLaRangée(r), [&](int i, int type) {
    // A listed bond gets its new price alone; a share or fund also gets a dated entry through
    // AjouterCours.
    if (EstObligationCotée(type)) {
      ÉcrireChamp(p.Placements[i], Champs::Cours, LTrim(prixTexte));
    } else if (EstActionOuFondsCommun(type)) {
      // AjouterCours gets a copy, so prixTexte stays as it is for this record and the following
      // ones.
      QByteArray prixCours = prixTexte;
      AjouterCours(date, prixCours, i);
      ÉcrireChamp(p.Placements[i], Champs::Cours, prixTexte);
    }
  });
  // The date of the last update goes with a price stored, not with a keystroke.
  Label2(3)->setText(versÉcran(DaterMiseÀJour(donnéesFichier().LigneMarché, date)));
  magasinPortefeuille().PortefeuilleModifié = true;
}

// Takes a value found by the run. False means that nothing was stored.
bool EcranCotes::stockerValeurTrouvée(int r, const QByteArray &valeur) {
  if (r < 1 || r >= Grille2->Rows()) return false;
  if (!PrixDeLaPage(Trim(valeur))) return false;
  QByteArray prixTexte = LSet(Trim(valeur), 9);
  // Read again after the cut to 9 characters, since that is what gets stored: "0.00000001" passes
  // the first test but is cut to "0.0000000" and refused here.
  const double prix = LireNombre(prixTexte);
  if (!(prix > 0)) return false;
  if (const int d = prixTexte.indexOf(paramètres().SéparateurDécimal); d >= 0 && paramètres().SéparateurDécimal != ' ')
    prixTexte[d] = '.';
  stockerPrix(r, prixTexte, prix, FormatNombre(prixTexte, 4, true));
  return true;
}

void EcranCotes::changementÉditeur() {
  if (m_remplissage) return;
  magasinPortefeuille().PortefeuilleModifié = true;
  if (m_colonne != 3 && m_colonne != 6) return;
  const char d = paramètres().SéparateurDécimal, m = paramètres().SéparateurMilliers;
  // The swap makes sense only when comma and point are the two separators, in either order.
  if (!((d == ',' && m == '.') || (d == '.' && m == ','))) return;
  QString t = Texte2->text();
  const int pd = t.indexOf(QLatin1Char(d)), pm = t.lastIndexOf(QLatin1Char(m));
  if (pd < 0 || pm < 0 || pd > pm) return;
  // The separator typed last is the decimal one.
  t[pd] = QLatin1Char(m);
  t[pm] = QLatin1Char(d);
  const int curseur = Texte2->cursorPosition();
  // setText fires this handler again, and it also moves the cursor to the end, hence the position
  // kept above.
  m_remplissage = true;
  Texte2->setText(t);
  m_remplissage = false;
  Texte2->setCursorPosition(curseur);
}

// Returns true when the key is used up here. Return and the arrows change row in the same column;
// in the price and target columns other keys are limited to digits, separators and blanks.
bool EcranCotes::toucheÉditeur(QKeyEvent *e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: aller(m_rangée + 1, m_colonne); return true;
    case Qt::Key_Up: aller(std::max(1, m_rangée - 1), m_colonne); return true;
    default: break;
  }
  if (m_colonne == 1) return false;
  const QString t = e->text();
  // Control characters such as backspace go on to the editor.
  if (t.isEmpty() || t[0].unicode() < 30) return false;
  if (t.size() != 1 || !QStringLiteral("0123456789,. ").contains(t[0])) return true;
  if (t[0] == QLatin1Char('.') || t[0] == QLatin1Char(',')) {
    const QString x = Texte2->text();
    const int c = Texte2->hasSelectedText() ? Texte2->selectionStart() : Texte2->cursorPosition();
    const int fin = Texte2->hasSelectedText() ? Texte2->selectionEnd() : c;
    const auto séparateur = [](QChar q) { return q == QLatin1Char('.') || q == QLatin1Char(','); };
    // Refuses a separator next to another one. With a selection its two ends are compared, since
    // the typed character will replace it.
    if ((c > 0 && séparateur(x[c - 1])) || (fin < x.size() && séparateur(x[fin]))) return true;
    // When blanks separate the thousands, a point or a comma can only mean the decimal separator,
    // so either key types the user's own.
    if (paramètres().SéparateurMilliers == ' ') {
      Texte2->insert(QString(QLatin1Char(paramètres().SéparateurDécimal)));
      return true;
    }
  }
  return false;
}

void EcranCotes::entrée(int code) {
  if (code == 1) aller(m_rangée + 1, m_colonne);
}

void EcranCotes::aller(int rangée, int colonne) {
  // Before m_rangée and m_colonne change, as the text belongs to the cell being left.
  vérifie1();
  // Past the last row editing ends: the editor goes away and the grid takes the focus.
  if (rangée > Grille2->Rows() - 1) {
    Texte2->hide();
    Grille2->setRow(Grille2->Rows() - 1);
    Grille2->setCol(4);
    Grille2->setFocus();
    return;
  }
  m_rangée = std::max(1, rangée);
  m_colonne = colonne;
  PlacerÉditeur();
}

void EcranCotes::cliquerCellule(int rangée, int colonne) {
  CacherBulle();
  if (Texte2->isVisible()) vérifie1();
  Texte2->hide();
  if (rangée < 1 || rangée >= Grille2->Rows()) {
    Grille2->setFocus();
    return;
  }
  // A click on the title edits today's price. Columns 1, 3 and 6 are the ones that can be edited.
  if (colonne == 0) colonne = 3;
  if (colonne == 1 || colonne == 3 || colonne == 6) {
    m_rangée = rangée;
    m_colonne = colonne;
    PlacerÉditeur();
  } else {
    Grille2->setFocus();
  }
}

void EcranCotes::mousePressEvent(QMouseEvent *e) {
  CacherBulle();
  Ecran::mousePressEvent(e);
}

QString EcranCotes::texteBulle(int index) const {
  switch (index) {
    case 0: return TexteFermer;
    case 1: return QStringLiteral("Présenter le bilan de l'actif/de ce portefeuille/en tenant compte des/modifications apportées.");
    case 2: return QStringLiteral("Présenter l'évolution du cours/du titre placé sur la ligne active.");
    case 3: return QStringLiteral("Inscrire un nouveau placement/ou apporter des changements/à un titre existant.");
    case 4: return QStringLiteral("Accéder au module/permettant la vente/d'un placement/ou le retrait d'un titre/déjà échu.");
    case 5: return QStringLiteral("Présenter le bilan des/revenus encaissés/pendant une année.");
    case 6: return QStringLiteral("Cette mise à jour des cotes est possible/si vous avez accès à Internet et si vous/avez indiqué le symbole des titres.");
    case 7: return QStringLiteral("Pour effectuer la mise à jour/des cotes par Internet,/chaque titre doit posséder/son symbole. Vous trouverez/ce symbole sur un site Internet.");
    case 8: return QStringLiteral("Permet de modifier le marché/à partir duquel les cours/sont mis à jour.");
    default: return {};
  }
}

QPoint EcranCotes::placeBulle(int index) const {
  const QPushButton *b = Commande1(index);
  if (!b) return Ecran::placeBulle(index);
  // 780 is the foot of the lower button row (540 + 240). The bubble of button 1 starts 1000 units
  // further left than the others would.
  return {b->x() + Formes::px(index == 1 ? 100 - 1100 : 100), Formes::px(780)};
}

void EcranCotes::montrerCommandes(bool oui) {
  for (int i = 0; i < 9; ++i) Commande1(i)->setVisible(oui);
}

void EcranCotes::restaurerCellule() {
  // The bounds are checked because the kept cell may no longer exist in the grid.
  if (m_rangéeGardée >= 1 && m_rangéeGardée < Grille2->Rows()) Grille2->setRow(m_rangéeGardée);
  if (m_colonneGardée >= 0 && m_colonneGardée < 8) Grille2->setCol(m_colonneGardée);
}

void EcranCotes::recharger() {
  // After the run's callback has returned: the reload deletes this screen.
  QTimer::singleShot(0, qApp, [] {
    if (écranChargé(QStringLiteral("cotes"))) rechargerÉcran(QStringLiteral("cotes"));
  });
}

void EcranCotes::commande(int index) {
  // The typed text is committed before the save, so that the screens opened next work from it.
  if (Texte2->isVisible()) vérifie1();
  Texte2->hide();
  Timer2.stop();
  if (servicesÉcrans().EnregistrerTout) servicesÉcrans().EnregistrerTout();
  OublierPlacement();
  CacherBulle();
  const auto ouvrir = [](const char *cible, const Ouverture &ouverture = {}) {
    FermerÉcrans(0);
    OuvrirÉcran(QString::fromLatin1(cible), ouverture);
  };
  switch (index) {
    case 0:
      FermerÉcranOuvert();
      déchargerÉcran(QStringLiteral("cotes"));
      return;
    case 1: return ouvrir("rapport1");
    case 2:
    case 3:
    case 4: {
      const int r = Grille2->Row();
      Ouverture ouverture;
      // On the heading row the next screen opens without a preselected title.
      if (r >= 1 && r < Grille2->Rows()) {
        const QByteArray clé = cléDeLaRangée(r);
        // The first record under the key is chosen, even when the title is held in several
        // accounts.
        for (int i = 0; i <= m_dernièreClé; ++i)
          if (m_clés[i] == clé) {
            const QByteArray &fiche = portefeuille().Placements[i];
            ouverture.compte = Mid(fiche, 1, 1);
            ouverture.type = Mid(fiche, 2, 1);
            ouverture.titre = Mid(fiche, 3, 30);
            break;
          }
      }
      return ouvrir(index == 2 ? "hiscours" : index == 3 ? "Feuille1" : "ventes", ouverture);
    }
    case 5: return ouvrir("bilanven");
    default: return étapeMarché(index);
  }
}

// Serves three buttons: 6 updates the prices, 7 opens the symbol search page, 8 changes the
// market. Without a known market, 6 and 7 warn and then fall through to the chooser of 8.
void EcranCotes::étapeMarché(int index) {
  for (int i = 0; i < 3; ++i) Command1(i)->hide();
  Combo1->hide();
  Label2(0)->clear();
  Label2(1)->clear();
  QByteArray &ligne = donnéesFichier().LigneMarché;
  ligne = LigneMarchéValide(ligne);
  int marché = MarchéDeLigne(ligne);
  const int dernier = paramètres().DernierMarché;
  // A portfolio without a market takes over the last one chosen, and this is written into its
  // market line.
  if (marché == 0 && dernier >= 1 && dernier <= MarchésMaximum) {
    ÉcrireMarché(ligne, dernier);
    marché = dernier;
  }
  // The list opens on market 1 when none is set; an unnamed market is not in it and leaves nothing
  // selected.
  const int position = Combo1->findData(marché == 0 ? 1 : marché);
  Combo1->setCurrentIndex(position);
  AfficherMarché(marché);
  const double f = Formes::facteurÉcran();
  if (marché != 0 && index == 6) {
    Frame1->setGeometry(Formes::px(120), Formes::px(4720), Formes::px(3300), Formes::px(1300));
    Frame1->setTitle(QStringLiteral("Mise à jour des cours via Internet"));
    Label2(0)->setText(versÉcran(ChampMarché(0, marché)));
    Label2(1)->setText(QStringLiteral("Ouverture de la communication"));
    Label2(1)->move(Formes::px(120), Formes::px(500));
    Command1(0)->move(Formes::px(1250), Formes::px(960));
    Text1->hide();
    Label2(2)->hide();
    Frame1->show();
    Frame1->raise();
    MettreÀJourCours(marché);
    return;
  }
  if (marché != 0 && index == 7) {
    const QString adresse = versÉcran(ChampMarché(9, marché));
    if (!OuvrirPageWeb(adresse))
      Avertir(adresse.trimmed().isEmpty()
                  ? QStringLiteral("Aucune page de recherche des symboles n'est indiquée pour ce marché.")
                  : QStringLiteral("L'adresse « ") + adresse +
                        QStringLiteral(" » n'est pas celle d'une page Web (http:// ou https://) "
                                       "ou aucun navigateur n'est disponible."));
    return;
  }
  (void)f;
  Frame1->setTitle(QStringLiteral("Modifier le pays du marché"));
  if (index == 6 || index == 7) {
    QString légende = Commande1(index)->text();
    // The caption continues a sentence: "Mettre à jour..." becomes "Avant de mettre à jour...".
    légende[0] = légende[0].toLower();
    Avertir(QStringLiteral("Avant de ") + légende +
            QStringLiteral(", vous devez choisir le pays où vos transactions ont lieu."));
  }
  Label2(0)->setText(QStringLiteral("Marché de ce portefeuille"));
  Frame1->setGeometry(Formes::px(2800), Formes::px(3300), Formes::px(4215), Formes::px(1300));
  Command1(2)->show();
  Command1(1)->show();
  Combo1->show();
  Frame1->show();
  Frame1->raise();
  Combo1->setFocus();
}

void EcranCotes::commandeCadre(int index) {
  switch (index) {
    case 0:
      // During the test the run cannot end at once, so the frame stays, with a message in place of
      // the button, until the `finie` callback.
      if (m_run.pendantTest()) {
        Frame1->move(Formes::px(3800), Formes::px(2350));
        Command1(0)->hide();
        Label2(1)->setText(QStringLiteral(
            "La mise à jour sera annulée dans un moment. Ce délai peut atteindre deux minutes."));
        Label2(0)->clear();
        Label2(0)->repaint();
        Label2(1)->repaint();
        Timer2.start();
      } else {
        TerminerMiseÀJour();
      }
      // Comes last: in a pause it calls `finie` before returning. That callback stops Timer2, so a
      // timer started after it would keep running.
      m_run.arrêter();
      return;
    case 1:
      Frame1->hide();
      Grille2->setFocus();
      return;
    case 2: {
      // Each row keeps its block's number: an unnamed block shifts nothing.
      const int marché = Combo1->currentIndex() >= 0 ? Combo1->currentData().toInt() : 0;
      paramètres().DernierMarché = marché;
      ÉcrireMarché(donnéesFichier().LigneMarché, marché);
      magasinPortefeuille().PortefeuilleModifié = true;
      Frame1->hide();
      AfficherMarché(marché);
      Grille2->setFocus();
      return;
    }
    default: return;
  }
}

void EcranCotes::TerminerMiseÀJour() { Frame1->hide(); }

// Collects the symbols and starts the run, or warns and restores the screen if there are none.
void EcranCotes::MettreÀJourCours(int marché) {
  Command1(0)->show();
  m_rangéeGardée = Grille2->Row();
  m_colonneGardée = Grille2->Col();
  // Indexed by grid row, with entry 0 left empty for the heading. The run hands these same numbers
  // back to stockerValeurTrouvée, so the rows must keep their order until it ends.
  QVector<QByteArray> symboles(Grille2->Rows());
  int n = 0;
  for (int r = 1; r < Grille2->Rows(); ++r) {
    symboles[r] = Trim(Grille2->TextMatrix(r, 1));
    if (!symboles[r].isEmpty()) ++n;
  }
  if (n == 0) {
    Frame1->hide();
    Text1->show();
    Label2(2)->show();
    Avertir(QStringLiteral("Aucun symbole n'apparaît dans le tableau.\n\nPour être mis à jour via Internet, un titre "
                           "doit posséder un symbole."));
    restaurerCellule();
    Grille2->setFocus();
    FinirSessionCotes();
    return;
  }
  // Kept for the progress and final messages: 3 prices out of 12 symbols read "3 sur 12".
  m_texteCompte = " sur " + QByteArray::number(n);
  // Hidden before the start, so that no other command can be clicked while the run is under way.
  montrerCommandes(false);
  m_run.démarrer(marché, symboles);
}

void enregistrerÉcransCotes() {
  // The name must be the one that recharger and commande pass on to reload or unload this screen.
  enregistrerÉcran(QStringLiteral("cotes"), [] { return new EcranCotes; });
}
