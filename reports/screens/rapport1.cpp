#include "reports/screens/rapport1.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/miseenpage.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/ajustement.h"
#include "platform/clavier.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "reports/impressionbilan.h"
#include "portfolio/fichierportefeuille.h"

namespace {

int arrondi(double v) { return static_cast<int>(Arrondi(v)); }
QString u(const char *s) { return QString::fromUtf8(s); }
QColor couleur(int bgr) { return bgr == SansCouleur ? QColor() : Formes::couleurBGR(static_cast<unsigned>(bgr)); }
int codeCouleur(const QColor &c) {
  if (!c.isValid()) return SansCouleur;
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

struct Colonne {
  const char *titre;
  int largeur;
  bool abrégé;
};
const Colonne Colonnes[ColonnesBilanActif] = {
    {"Titres des placements", 1620, true}, {"Échéance", 960, false},       {"Coût d'achat", 1150, true},
    {"Valeur à jour", 1120, true},         {"Quantité", 980, false},       {"Cours à l'achat", 1150, false},
    {"Cours actuel", 990, false},          {"Gain capital", 1030, true},   {"Intérêts / div.", 1100, true},
    {"Rend.simple", 960, false},           {"Rend.annuel", 1010, true},    {"Durée/jrs", 760, false}};

struct Bouton {
  const char *légende;
  int gauche;
  bool rangéeB;
  int largeur;
};
const Bouton Boutons[11] = {{"Fermer", -20, false, 660},
                            {"Imprimer", 8700, false, 790},
                            {"Mise à jour des cours", 670, false, 1670},
                            {"Acheter ou modifier", 6870, false, 1560},
                            {"Bilan des revenus", 4200, true, 1410},
                            {"Vendre ou retirer", 5450, false, 1390},
                            {"Évolution des cours", 2370, false, 1540},
                            {"Bilan abrégé", 5640, true, 1060},
                            {"Gérer les colonnes", 3940, false, 1470},
                            {"Regrouper par type de placements", 6740, true, 2750},
                            {"Diagrammes", 3150, true, 1020}};
// The screens the command bar opens (nullptr: none).
const char *const Cibles[11] = {nullptr, nullptr, "cotes", "Feuille1", "bilanven", "ventes",
                                "hiscours", nullptr, nullptr, nullptr, "ractif"};

const char *const Libellés[11] = {"l'échéance",         "le coût d'achat",   "la valeur à jour",
                                  "la quantité",        "le cours à l'achat", "le cours actuel",
                                  "le gain en capital", "les intérêts et dividendes", "le rendement simple",
                                  "le rendement annuel", "la durée du placement"};

const QByteArray ColonnesToutes = "11111111111";

}  // namespace

EcranRapport1::EcranRapport1() : Ecran(9480, 6250) {
  setObjectName(QStringLiteral("rapport1"));
  définirNuméro(3);
  construire();
}

EcranRapport1::~EcranRapport1() = default;

void EcranRapport1::construire() {
  const double f = Formes::facteurÉcran();
  const auto &par = paramètres();
  barreTitre(u("Bilan de l'actif du portefeuille"));
  const int base = std::max(1, arrondi(8 * f));

  Label2 = placer(new QLabel(u(" Des titres seront bientôt échus.")), 20, 520, 2600, 220);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(QFont(Formes::police(), base));
  Formes::texteDe(Label2, Qt::red);
  Label2->hide();

  // Command bar; the font lowered until button 2's caption fits.
  for (int i = 0; i < 11; ++i) {
    const Bouton &b = Boutons[i];
    auto *w = placer(new QPushButton(u(b.légende)), b.gauche, b.rangéeB ? 510 : 250, b.largeur, 240);
    w->setObjectName(QStringLiteral("Commande1_%1").arg(i));
    w->setFocusPolicy(Qt::ClickFocus);
    Commande1.ajouter(i, w);
    aide(w, i);
  }
  if (par.BilanAbrégé) Commande1(7)->setText(u("Bilan détaillé"));
  if (par.GrouperParType) Commande1(9)->setText(u("Regrouper les titres par compte"));
  const int taille = TaillePoliceQuiTient(Commande1(2)->text(), base, Boutons[2].largeur);
  for (QPushButton *b : Commande1) b->setFont(QFont(Formes::police(), taille));
  Commande1.surClic([this](int i) { commande(i); });
  margesBulle(90, 40, 180, 110);

  Grille2 = placer(new Grille, 0, 780, 9480, 4650);
  Grille2->setObjectName(QStringLiteral("Grille2"));
  Grille2->setFont(QFont(Formes::police(), std::max(1, arrondi(base * par.FacteurTaille))));
  Grille2->setCols(ColonnesBilanActif);
  Grille2->setRows(1);
  Grille2->setFixedCols(0);
  Grille2->setColAlignment(0, Grille::GaucheCentre);
  for (int c = 1; c < ColonnesBilanActif; ++c) Grille2->setColAlignment(c, Grille::DroiteCentre);
  for (int c = 0; c < ColonnesBilanActif; ++c) Grille2->setFixedAlignment(c, Grille::CentreHaut);
  Grille2->setMouseTracking(true);
  Grille2->installEventFilter(this);
  connect(Grille2, &Grille::MouseDown, this, [this](int boutons, int shift, int, int) { cliquerGrille(boutons, shift); });
  connect(Grille2, &Grille::MouseMove, this, [this](int, int, int x, int y) { survolerGrille(x, y); });
  connect(Grille2, &Grille::DblClick, this, [this] {
    const int r = Grille2->MouseRow(), c = Grille2->MouseCol();
    if (r < 1 || r >= Grille2->Rows()) return;
    if (c == 6 && !Grille2->TextMatrix(r, 6).isEmpty()) return;
    Grille2->setRow(r);
    QPointer<EcranRapport1> moi(this);
    QTimer::singleShot(0, this, [moi] {
      if (moi && !moi->déchargé()) moi->commande(3);
    });
  });
  connect(Grille2, &Grille::Scroll, this, [this] {
    if (m_éditeurOuvert) {
      ValiderCoursActuel();
    }
    const int haut = Grille2->TopRow();
    if (haut > 1 && Grille2->Row() > 1 && Grille2->Row() < haut) Grille2->setRow(haut);
  });

  for (int i = 0; i < 6; ++i) {
    auto *l = placer(new QLabel, (i / 2) * 3120, 5470 + (i % 2) * 220, 3120, 200);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(QFont(Formes::police(), base));
    Label1.ajouter(i, l);
  }
  auto *l6 = placer(new QLabel(u("(Les dividendes réinvestis sont inclus dans le coût d'achat.)")), 2100, 5940, 0, 0);
  l6->setFont(QFont(Formes::police(), base));
  l6->adjustSize();
  Label1.ajouter(6, l6);

  // Hover box of long titles.
  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setTextFormat(Qt::PlainText);  // a title as typed, never markup
  Picture1->setFont(QFont(Formes::police(), std::max(1, arrondi(8 * f))));
  Picture1->setAutoFillBackground(true);
  Picture1->setFrameShape(QFrame::Box);
  Formes::fondDe(Picture1, QColor(255, 255, 225));
  Picture1->setContentsMargins(Formes::px(30), Formes::px(15), 0, 0);
  Picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
  Picture1->hide();

  // Price editor.
  Texte2 = new QLineEdit(Grille2);
  Texte2->setObjectName(QStringLiteral("Texte2"));
  Texte2->setFrame(false);
  Texte2->setMaxLength(9);
  Texte2->setAlignment(Qt::AlignRight);
  Texte2->installEventFilter(this);
  Texte2->hide();
  connect(Texte2, &QLineEdit::textEdited, this, [this](const QString &) {
    magasinPortefeuille().PortefeuilleModifié = -1;
    const char sd = paramètres().SéparateurDécimal, sm = paramètres().SéparateurMilliers;
    if (!((sd == '.' && sm == ',') || (sd == ',' && sm == '.'))) return;
    QString t = Texte2->text();
    const qsizetype d = t.indexOf(QLatin1Char(sd)), m = t.lastIndexOf(QLatin1Char(sm));
    if (d >= 0 && m > d) {
      // The two separators swap in one mapping.
      const qsizetype ld = t.lastIndexOf(QLatin1Char(sd));
      const int curseur = Texte2->cursorPosition();
      t[ld] = QLatin1Char(sm);
      t[m] = QLatin1Char(sd);
      Texte2->setText(t);
      Texte2->setCursorPosition(curseur);
    }
  });
  champ(Texte2, 9);

  auto cadre = [&](const QString &titre, double g, double h, double l, double ht) {
    auto *c = new QGroupBox(titre, this);
    c->setFont(QFont(Formes::police(), std::max(1, arrondi(10 * f))));
    c->setAutoFillBackground(true);
    déplacer(c, g, h, l, ht);
    c->hide();
    return c;
  };
  auto dans = [&](QWidget *parent, auto *w, double g, double h, double l, double ht) {
    w->setParent(parent);
    déplacer(w, g, h, l, ht);
    w->setFont(QFont(Formes::police(), std::max(1, arrondi(10 * f))));
    w->show();
    return w;
  };
  Frame1 = cadre(u("Impression"), 2280, 1930, 5295, 2415);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Option1.ajouter(0, dans(Frame1, new QRadioButton(u("Imprimer tous les comptes")), 240, 480, 4950, 495));
  Option1.ajouter(1, dans(Frame1, new QRadioButton, 240, 960, 4935, 855));
  Command1.ajouter(0, dans(Frame1, new QPushButton(u("Imprimer")), 1080, 1800, 1215, 375));
  Command1.ajouter(1, dans(Frame1, new QPushButton(u("Annuler")), 3120, 1800, 1095, 375));

  Cadre = cadre(u("Les informations présentées"), 2280, 1550, 5055, 2735);
  Cadre->setObjectName(QStringLiteral("Cadre"));
  Etiquette1 = dans(Cadre, new QLabel(u("Le bilan de l'actif affichera les informations suivantes :")), 120, 300,
                    4800, 240);
  Etiquette1->adjustSize();
  for (int i = 0; i < 11; ++i) {
    auto *c = dans(Cadre, new QCheckBox(u(Libellés[i])), i < 6 ? 120 : 2400, (i % 6) * 240 + 600,
                   i < 6 ? 2000 : 2600, 300);
    c->installEventFilter(this);
    Check1.ajouter(i, c);
  }
  Command1.ajouter(2, dans(Cadre, new QPushButton(u("Appliquer")), 1800, 2200, 1335, 375));
  Command1.surClic([this](int i) { boutonCadre(i); });

  WheelCtl1 = new WheelCtl(this, 3);
  WheelCtl1->relierGrille(Grille2);
  setMouseTracking(true);
}

void EcranRapport1::aprèsChargement() {
  auto &é = état();
  auto &par = paramètres();
  if (é.NomFichier.isEmpty()) EffaceTables();
  ChampActif = 0;
  portefeuille().PlacementCourant = -1;
  LigneMarquée = 0;
  LigneRetenue = 0;
  par.DernierBilan = 3;
  BulleÀAfficher = -1;
  m_ligneSurvolée = -1;
  é.TexteÉchange.clear();
  if (!é.NomFichier.isEmpty() && é.SectionChargée != 1) OuvrirAvecHistorique();
  LargeursBilanActif();
  m_bilan = ConstruireBilanActif(portefeuille(), par.GrouperParType != 0, par.BilanAbrégé != 0, jourBilan());
  Grille2->setRedraw(false);
  Grille2->setRows(1 + m_bilan.rangées());
  for (int r = 1; r <= m_bilan.rangées(); ++r) remplirRangée(r);
  Grille2->setRedraw(true);
  AfficherTotauxActif();
  const bool lignes = m_bilan.rangées() > 0;
  if (lignes) Grille2->setTopRow(1);
  int colonne = 1;
  while (colonne < ColonnesBilanActif && Grille2->ColWidth(colonne) == 0) ++colonne;
  Grille2->setCol(std::min(colonne, ColonnesBilanActif - 1));
  Grille2->setRow(lignes ? 1 : 0);
  Label2->setVisible(m_bilan.bannière);
  for (int i = 2; i <= 10; ++i)
    if (Cibles[i]) Commande1(i)->setEnabled(écranEnregistré(QString::fromLatin1(Cibles[i])));
  Grille2->setFocus(Qt::OtherFocusReason);
  if (!WheelCtl1->installer()) WheelCtl1->unHook();
}

void EcranRapport1::remplirRangée(int r) {
  if (r < 1 || r > m_bilan.rangées()) return;
  const LigneActif &l = m_bilan.lignes[r - 1];
  for (int c = 0; c < ColonnesBilanActif; ++c) {
    const auto k = static_cast<size_t>(c);
    Grille2->setTextMatrix(r, c, l.cellules[k]);
    Grille2->setCellBackColor(r, c, couleur(l.fond[k]));
    Grille2->setCellForeColor(r, c, couleur(l.encre[k]));
    Grille2->setCellFontBold(r, c, l.gras[k]);
  }
}

void EcranRapport1::LargeursBilanActif() {
  const auto &par = paramètres();
  const double f = Formes::facteurÉcran(), t = par.FacteurTaille;
  const QByteArray masque = par.ColonnesActif.size() >= 11 ? par.ColonnesActif : ColonnesToutes;
  LargeursColonnes.fill(0);
  for (int c = 0; c < ColonnesBilanActif; ++c) {
    int l = Colonnes[c].largeur;
    if (c >= 1 && masque[c - 1] == '0') l = 0;
    // The abridged view shows only the columns a group header fills.
    if (par.BilanAbrégé && !Colonnes[c].abrégé) l = 0;
    LargeursColonnes[static_cast<size_t>(c)] = l;
    const double facteur = c == 0 && t < 1 ? 0.825 : t;
    Grille2->setColWidth(c, arrondi(l * f * facteur));
    const bool titre = !(par.BilanAbrégé && !Colonnes[c].abrégé);
    Grille2->setTextMatrix(0, c, titre ? depuisÉcran(u(Colonnes[c].titre)) : QByteArray());
  }
}

void EcranRapport1::AfficherTotauxActif() {
  for (int i = 0; i < 6; ++i) Label1(i)->setText(versÉcran(m_bilan.libellés[static_cast<size_t>(i)]));
}

// --- Typed prices -----------------------------------------------------------

void EcranRapport1::entrée(int code) {
  if (code == 9 && Texte2->isVisible() && Grille2->isVisible()) déplacerÉditeur(1);
}

void EcranRapport1::PlacerÉditeurCours() {
  const int r = LigneÉditée;
  if (r < 1 || r >= Grille2->Rows() || Grille2->TextMatrix(r, 6).isEmpty()) return;
  Grille2->setRow(r);
  Grille2->setCol(6);
  if (!Grille2->RowIsVisible(r)) Grille2->setTopRow(r);
  Grille2->placerSurCellule(Texte2, r, 6);
  Texte2->setFont(Grille2->font());
  TexteÉchange = Grille2->TextMatrix(r, 6);
  Texte2->setText(versÉcran(TexteÉchange));
  m_éditeurOuvert = true;
  Texte2->show();
  Texte2->setFocus(Qt::OtherFocusReason);
  Texte2->selectAll();
}

void EcranRapport1::ValiderCoursActuel() {
  if (!m_éditeurOuvert || m_validation) return;
  m_validation = true;
  commitÉditeur();
  m_éditeurOuvert = false;
  Texte2->hide();
  m_validation = false;
}

void EcranRapport1::commitÉditeur() {
  const int r = LigneÉditée;
  RésultatCours res = ::ValiderCoursActuel(m_bilan, portefeuille(), r, TexteÉchange, depuisÉcran(Texte2->text()));
  if (res.relancer) {
    Texte2->setText(QStringLiteral("100"));
    res = ::ValiderCoursActuel(m_bilan, portefeuille(), r, TexteÉchange, "100");
  }
  if (r >= 1 && r <= m_bilan.rangées()) {
    const int marquée = LigneMarquée == r ? codeCouleur(Grille2->CellBackColor(r, 1)) : SansCouleur;
    remplirRangée(r);
    // A marked row keeps its paint.
    if (marquée != SansCouleur) Grille2->colorerRangée(r, 0, 11, couleur(marquée));
  }
  if (res.rangéeEntête > 0) {
    const int e = res.rangéeEntête;
    const LigneActif &l = m_bilan.lignes[e - 1];
    for (int c : {2, 3, 7, 8, 10}) {
      Grille2->setTextMatrix(e, c, l.cellules[static_cast<size_t>(c)]);
      Grille2->setCellFontBold(e, c, l.gras[static_cast<size_t>(c)]);
      Grille2->setCellForeColor(e, c, couleur(l.encre[static_cast<size_t>(c)]));
    }
  }
  AfficherTotauxActif();
  TexteÉchange = Grille2->TextMatrix(r, 6);
  if (r >= 1 && r < Grille2->Rows()) {
    Grille2->setRow(r);
    Grille2->setCol(6);
  }
}

// Enter or Down (sens 1), Up (-1): commits and opens the editor on the next
// price cell that way.
void EcranRapport1::déplacerÉditeur(int sens) {
  ValiderCoursActuel();
  int r = LigneÉditée + sens;
  while (r >= 1 && r < Grille2->Rows() && Grille2->TextMatrix(r, 6).isEmpty()) r += sens;
  if (r >= 1 && r < Grille2->Rows()) {
    LigneÉditée = r;
    PlacerÉditeurCours();
    return;
  }
  ChampActif = 0;
  Grille2->setCol(1);
  Grille2->setRow(sens > 0 ? std::max(1, std::min(LigneÉditée, Grille2->Rows() - 1)) : 1);
  Grille2->setFocus(Qt::OtherFocusReason);
}

bool EcranRapport1::toucheÉditeur(QKeyEvent *e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: déplacerÉditeur(1); return true;
    case Qt::Key_Up: déplacerÉditeur(-1); return true;
    default: break;
  }
  const QString t = e->text();
  if (t.size() != 1 || t[0].unicode() < 30) return false;
  QChar c = t[0];
  if (!QStringLiteral("0123456789,. ").contains(c)) return true;
  const auto &par = paramètres();
  if (par.ChoixMilliers == 0) {
    if (c == QLatin1Char('.') && par.VirguleDécimale) c = QLatin1Char(',');
    else if (c == QLatin1Char(',') && !par.VirguleDécimale) c = QLatin1Char('.');
  }
  if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
    const QString s = Texte2->text();
    const int p = Texte2->hasSelectedText() ? Texte2->selectionStart() : Texte2->cursorPosition();
    const int fin = Texte2->hasSelectedText() ? p + static_cast<int>(Texte2->selectedText().size()) : p;
    auto séparateur = [](QChar x) { return x == QLatin1Char(',') || x == QLatin1Char('.'); };
    if ((p > 0 && séparateur(s[p - 1])) || (fin < s.size() && séparateur(s[fin]))) return true;
  }
  if (c != t[0]) {
    QKeyEvent remplacé(QEvent::KeyPress, 0, e->modifiers(), QString(c));
    QApplication::sendEvent(Texte2, &remplacé);
    return true;
  }
  return false;
}

// --- Mouse ---------------------------------------------------------------------

void EcranRapport1::cliquerGrille(int, int shift) {
  cacherCadres();
  ChampActif = 0;
  ValiderCoursActuel();
  Formes::laisserPasser();
  if (shift & 1) return;
  const int r = Grille2->MouseRow(), c = Grille2->MouseCol();
  if (c >= 0) Grille2->setCol(c);
  if (r < 1 || r >= Grille2->Rows() || c < 0) return;
  LigneÉditée = r;
  // Marking: the previous row gets its colours back, its title only when not kept.
  if (LigneMarquée >= 1 && LigneMarquée < Grille2->Rows()) {
    Grille2->colorerRangée(LigneMarquée, 1, 11, couleur(m_couleurMarquée));
    if (LigneMarquée != LigneRetenue) Grille2->setCellBackColor(LigneMarquée, 0, QColor());
  }
  const bool ctrl = shift & 2;
  LigneRetenue = ctrl || Clavier::verrouMajuscules() ? r : 0;
  m_couleurMarquée = codeCouleur(Grille2->CellBackColor(r, 1));
  Grille2->colorerRangée(r, 0, 11, couleur(CouleurMarquée));
  LigneMarquée = r;
  Grille2->setCol(c);
  if (c == 6 && !Grille2->TextMatrix(r, 6).isEmpty()) {
    // The editor opens once the grid has taken the press.
    QMetaObject::invokeMethod(this, [this, r] {
      if (déchargé() || LigneÉditée != r) return;
      PlacerÉditeurCours();
    }, Qt::QueuedConnection);
  }
}

void EcranRapport1::survolerGrille(int x, int y) {
  if (état().MotPasseAffiché) return;
  CacherBulle();
  MoletteActive = -1;
  const double f = Formes::facteurÉcran() * std::max(paramètres().FacteurTaille, 0.825);
  const int colonne = Grille2->Col();
  if (x > LargeursColonnes[0] * f) {
    Picture1->hide();
    m_ligneSurvolée = -1;
    return;
  }
  const int r = Grille2->rangéeÀ(y / 15);
  if (r < 1 || r >= Grille2->Rows()) {
    Picture1->hide();
    return;
  }
  if (r == m_ligneSurvolée) return;
  m_ligneSurvolée = r;
  if (!m_éditeurOuvert) Grille2->setRow(r);
  const QByteArray titre = Grille2->TextMatrix(r, 0);
  if (titre.isEmpty()) {
    Picture1->hide();
  } else {
    Picture1->setText(versÉcran(titre));
    const QRect rc = Grille2->rectangleCellule(r, 0);
    const int largeur = QFontMetrics(Picture1->font()).horizontalAdvance(Picture1->text()) + Formes::px(140);
    Picture1->setGeometry(arrondi(1550 * f / 15 * Formes::facteurPixel()), Grille2->y() + rc.bottom() + Formes::px(60),
                          largeur, Formes::px(270));
    Picture1->raise();
    Picture1->show();
  }
  if (colonne != 0 && !m_éditeurOuvert) {
    Grille2->setCol(colonne);
    Grille2->setFocus(Qt::OtherFocusReason);
  }
}

void EcranRapport1::mousePressEvent(QMouseEvent *e) {
  ValiderCoursActuel();
  cacherCadres();
  Ecran::mousePressEvent(e);
}

bool EcranRapport1::eventFilter(QObject *o, QEvent *e) {
  if (o == Texte2 && e->type() == QEvent::KeyPress) return toucheÉditeur(static_cast<QKeyEvent *>(e));
  if (o == Texte2 && e->type() == QEvent::FocusIn) ChampActif = 9;
  if (e->type() == QEvent::KeyPress) {
    auto *k = static_cast<QKeyEvent *>(e);
    const int i = Check1.indexDe(o);
    if (i >= 0 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      Check1((i + 1) % 11)->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  if (o == Grille2 && e->type() == QEvent::Leave) Picture1->hide();
  return Ecran::eventFilter(o, e);
}

// --- Commands ------------------------------------------------------------------

void EcranRapport1::cacherCadres() {
  Frame1->hide();
  Cadre->hide();
}

void EcranRapport1::préparerCommande() {
  cacherCadres();
  ChampActif = 0;
  ValiderCoursActuel();
  EnregistrerTout();
  portefeuille().PlacementCourant = -1;
  CacherBulle();
}

void EcranRapport1::commande(int i) {
  préparerCommande();
  auto &é = état();
  auto &par = paramètres();
  switch (i) {
    case 0:
      FermerÉcranOuvert();
      return;
    case 1:
      if (m_bilan.rangées() > 0) ouvrirImpression();
      return;
    case 7:
      par.BilanAbrégé = par.BilanAbrégé ? 0 : -1;
      rechargerÉcran(QStringLiteral("rapport1"));
      return;
    case 8: ouvrirColonnes(); return;
    case 9:
      par.GrouperParType = par.GrouperParType ? 0 : -1;
      rechargerÉcran(QStringLiteral("rapport1"));
      return;
    default: break;
  }
  if (!Cibles[i]) return;
  ModeCible mode;
  if (i == 3 || i == 5 || i == 6) {
    const TransfertBilan t = TransfertLigne(m_bilan, Grille2->Row());
    é.TransfertCompte = t.compte;
    é.TransfertType = t.type;
    é.TransfertTitre = t.titre;
  }
  if (i == 4) mode.totalParTitreÀZéro = true;
  const QString cible = QString::fromLatin1(Cibles[i]);
  FermerÉcrans(0);
  OuvrirÉcran(cible, mode);
}

void EcranRapport1::ouvrirImpression() {
  m_rangéeGardée = Grille2->Row();
  m_colonneGardée = Grille2->Col();
  const bool parType = m_bilan.parType;
  PlageGroupe(m_bilan, Grille2->Row(), m_premièreGroupe, m_dernièreGroupe);
  Imprimante &p = imprimante();
  LargeursBilanActif();
  int lignes = DernièreRangéePleine(m_bilan);
  Option1(0)->setText(u("Imprimer tous les ") + (parType ? u("types de placements.") : u("comptes.")) +
                      versÉcran(NombrePages(p, 11, lignes)));
  const QByteArray nom = Trim(m_bilan.LignesClés(m_premièreGroupe).mid(3, 30));
  if (!m_bilan.abrégé && !nom.isEmpty()) {
    int n = m_dernièreGroupe - m_premièreGroupe + 1;
    Option1(1)->setText(u("Imprimer seulement ") + (parType ? u("les") : u("le compte")) + u(" «") + versÉcran(nom) +
                        u("».") + versÉcran(NombrePages(p, 11, n)));
    Option1(1)->show();
  } else {
    Option1(1)->hide();
  }
  Option1(0)->setChecked(true);
  Frame1->raise();
  Frame1->show();
  Option1(0)->setFocus(Qt::OtherFocusReason);
  Command1(0)->setDefault(true);
}

void EcranRapport1::ouvrirColonnes() {
  auto &par = paramètres();
  if (par.ColonnesActif.size() < 11) par.ColonnesActif = ColonnesToutes;
  m_rangéeGardée = Grille2->Row();
  m_colonneGardée = Grille2->Col();
  for (int i = 0; i < 11; ++i) Check1(i)->setChecked(par.ColonnesActif[i] == '1');
  Cadre->raise();
  Cadre->show();
  Check1(0)->setFocus(Qt::OtherFocusReason);
}

void EcranRapport1::boutonCadre(int i) {
  const bool unGroupe = !Option1(1)->isHidden() && Option1(1)->isChecked();
  cacherCadres();
  Command1(0)->setDefault(false);
  if (i == 2) {
    auto &par = paramètres();
    QByteArray masque;
    for (int k = 0; k < 11; ++k) masque += Check1(k)->isChecked() ? '1' : '0';
    if (masque == "00000000000") masque = ColonnesToutes;
    if (masque != par.ColonnesActif) {
      par.ColonnesActif = masque;
      LargeursBilanActif();
      int c = 1;
      while (c < ColonnesBilanActif - 1 && Grille2->ColWidth(c) == 0) ++c;
      m_colonneGardée = c;
    }
  } else if (i == 0) {
    if (unGroupe) Imprimer(m_premièreGroupe, m_dernièreGroupe);
    else Imprimer(1, DernièreRangéePleine(m_bilan));
  }
  if (m_rangéeGardée >= 0 && m_rangéeGardée < Grille2->Rows()) Grille2->setRow(m_rangéeGardée);
  Grille2->setCol(m_colonneGardée);
  Grille2->setFocus(Qt::OtherFocusReason);
}

void EcranRapport1::Imprimer(int début, int fin) {
  if (m_bilan.rangées() == 0 || début < 1 || fin < début) return;
  Imprimante &p = imprimante();
  LargeursBilanActif();
  PréparerImpressionPaysage(p);
  int année = 0, mois = 0, jour = 0;
  JoursEnDate(JourDuJour(), année, mois, jour);
  TableauImprimé t;
  t.titre = "Bilan de l'actif du portefeuille \xAB " + état().NomFichier + " \xBB  (" +
            DateEnLettres(année, mois, jour) + ")";
  t.dernièreColonne = 11;
  for (int c = 0; c < ColonnesBilanActif; ++c) t.entêtes << Grille2->TextMatrix(0, c);
  for (int r = début; r <= fin && r <= m_bilan.rangées(); ++r) {
    RangéeImprimée ri;
    for (int c = 0; c < ColonnesBilanActif; ++c) {
      ri.cellules << Grille2->TextMatrix(r, c);
      ri.gras << Grille2->CellFontBold(r, c);
    }
    const LigneActif &l = m_bilan.lignes[r - 1];
    ri.titre = l.genre == GenreLigne::Placement;
    ri.entête = l.genre == GenreLigne::Entête;
    t.rangées << ri;
  }
  for (int i = 0; i < 6; ++i) t.totaux[static_cast<size_t>(i)] = m_bilan.libellés[static_cast<size_t>(i)];
  p.setTitreDocument(u("Bilan de l'actif"));
  ImprimerTableauPaysage(p, t);
}

// --- Balloons --------------------------------------------------------------------

QString EcranRapport1::texteBulle(int index) const {
  switch (index) {
    case 0: return TexteFermer;
    case 1: return u("Imprimer tout le bilan/ou seulement le compte/placé sur la même ligne/que le rectangle mobile.");
    case 2:
      return u("Pour entrer le cours actuel/du placement, vous pouvez soit :/-cliquer sur la valeur du cours/"
               "actuel dans la grille ci-dessous/-soit appuyer sur ce bouton.");
    case 3:
      return u("Inscrire un nouveau placement/ou apporter des changements/au placement ou au compte/placé sur la "
               "même ligne/que le rectangle mobile.//On peut aussi accéder aux titres/et aux comptes en cliquant/"
               "deux fois sur la ligne d'un titre/ou d'un compte.");
    case 4: return u("Présenter le bilan des/revenus encaissés/pendant une année.");
    case 5:
      return u("Accéder au module/permettant la vente/d'un placement/ou le retrait d'un titre/déjà échu.");
    case 6:
      return u("Présenter l'évolution de la valeur/du cours du titre placé sur la même/ligne que le rectangle mobile.");
    case 7:
      return u("Modifier la présentation/du bilan de l'actif :/-le bilan abrégé contient/seulement le sommaire/"
               "des comptes,/-le bilan détaillé présente/les comptes accompagnés/de chacun de ses titres.");
    case 8: return u("Choisir les informations/qui sont présentées dans ce bilan.");
    case 9:
      return u("Modifier le critère de/regroupement des titres./Ceux-ci peuvent être assemblés/selon le compte/"
               "ou le type de placements/(actions, FCP, obligations, etc).");
    case 10:
      return u("À l'aide de diagrammes,/illustrer la valeur actuelle/et le taux de rendement/des comptes ou des "
               "différents/types de placements.");
    default: return {};
  }
}

QPoint EcranRapport1::placeBulle(int index) const {
  if (index < 0 || index > 10) return Ecran::placeBulle(index);
  double gauche = Boutons[index].gauche + 100;
  if (index == 1) gauche -= 1300;
  if (index == 3) gauche -= 500;
  return {Formes::px(gauche), Formes::px(750)};
}

void enregistrerÉcransRapportActif() {
  enregistrerÉcran(QStringLiteral("rapport1"), [] { return new EcranRapport1; });
}
