/*
 * Searches the souvenirs or one collection held in memory, shows the matches in a grid, and
 * prints, deletes or hands them to the editor. aprèsChargement() fills the category box,
 * Chercher() turns the criteria into a list of record positions, and RemplirGrille() turns that
 * list into sorted rows whose zero-width last column keeps the position. Printing, deleting,
 * editing and the description pop-up all go from the row to that position, then to the record's
 * bytes in the shared store. Deletions change the store in memory, and enregistrer() is called on
 * closing or on leaving for the editor. m_souvenirs chooses the offsets, columns and controls.
 */
#include "catalogues/screens/recherchecatalogue.h"

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>

#include "catalogues/catalogue.h"
#include "catalogues/recherche.h"
#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/ajustement.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "household/inventaire.h"
#include "portfolio/fichierportefeuille.h"

namespace {


const QString LigneToutes = QStringLiteral(" Toutes les catégories ");

}  // namespace

// Type 0 stands for the souvenirs. A collection type is forced into 1 to 6, so an opening that
// carries 0 or 9 gives 1 or 6.
RechercheCatalogue::RechercheCatalogue(bool souvenirs, const Ouverture &ouverture)
    : Ecran(9600, 6600), m_souvenirs(souvenirs), m_type(souvenirs ? 0 : std::clamp(ouverture.typeCollection, 1, 6)) {
  margesBulle(90, 40, 180, 110);
  construire();
}

RechercheCatalogue::~RechercheCatalogue() = default;

// Returns the store itself, not a copy. The positions in m_trouvés and in the grid are offsets
// into these bytes, so they hold only while the records keep their places.
QByteArray &RechercheCatalogue::texte() const {
  return m_souvenirs ? magasinSouvenirs().TexteSouvenirs : magasinCollection().TexteCollection;
}
QByteArray &RechercheCatalogue::texte2() const { return magasinCollection().TexteCollection2; }
int RechercheCatalogue::taille() const { return m_souvenirs ? LongueurFicheSouvenir : LongueurFicheCollection; }

// setParent() leaves a widget hidden, hence the explicit show(). The coordinates are relative to
// the frame, not to the screen.
template <class W>
W *RechercheCatalogue::dans(QWidget *cadre, W *w, double gauche, double haut, double largeur, double hauteur) {
  w->setParent(cadre);
  déplacer(w, gauche, haut, largeur, hauteur);
  w->setFont(policeÉcran(8));
  w->show();
  return w;
}

// ---------------------------------------------------------------------------
// Controls

void RechercheCatalogue::construire() {
  const TextesRecherche &x = textesRecherche(m_type);
  Formes::fondDe(this, m_souvenirs ? QColor(240, 232, 214) : QColor(222, 232, 240));
  barreTitre(QStringLiteral("Explorer ") + x.nom);

  const QStringList légendes = {QStringLiteral("Fermer"), QStringLiteral("Imprimer"),
                                QStringLiteral("Effectuer une recherche"), QStringLiteral("Supprimer"),
                                m_souvenirs ? QStringLiteral("Modifier ou ajouter un souvenir")
                                            : QStringLiteral("Modifier ou ajouter un item")};
  // Each button starts 120 after the end of the one before: the left edges are 120, 1240, 2460,
  // 4880 and 6200, and the last button ends at 9100 on a screen 9600 wide.
  const int largeurs[5] = {1000, 1100, 2300, 1200, 2900};
  double gauche = 120;
  for (int i = 0; i < 5; ++i) {
    auto *b = placer(new QPushButton(légendes[i]), gauche, 280, largeurs[i], 285);
    gauche += largeurs[i] + 120;
    Commande1.ajouter(i, b);
    // The balloon numbers 20 to 24 are the button index plus 20; texteBulle() and placeBulle()
    // rely on this offset.
    aide(b, 20 + i);
  }
  Commande1.surClic([this](int i) { commande(i); });

  construireGrille();

  // Result labels.
  const int n = m_souvenirs ? 4 : 7;
  // The souvenirs use two columns filled row by row, so label 3 lands at 5260, 5970. A collection
  // fills its first six labels column by column, so label 4 lands at 4820, 5860, and the seventh,
  // the count, has a place of its own.
  for (int i = 0; i < n; ++i) {
    double g, h;
    if (m_souvenirs) {
      g = 160 + 5100 * (i % 2);
      h = 5750 + 220 * (i / 2);
    } else if (i < 6) {
      g = (i / 3) * 4740 + 80;
      h = (i % 3) * 220 + 5640;
    } else {
      g = 7700;
      h = 6080;
    }
    // The right-hand column stops at the screen's edge.
    const double largeur = i == 6 ? 1800 : std::min(4600.0, largeurDessin() - g - 80);
    auto *l = placer(new QLabel, g, h, largeur, 220);
    l->hide();
    Label1.ajouter(i, l);
  }

  // Description pop-up.
  if (m_souvenirs) {
    Picture1 = new QFrame(this);
    Picture1->setFrameShape(QFrame::Box);
    Formes::fondDe(Picture1, QColor(255, 255, 192));
    Label2 = new QLabel(Picture1);
    Label2->setFont(policeÉcran(8));
    Label2->setMouseTracking(true);
    Picture1->hide();
    auto *f = new FiltreEvenements(Picture1);
    // The pop-up goes away as soon as the mouse moves onto it or presses it, which uncovers the
    // grid cells below.
    f->gestionnaire = [this](QObject *, QEvent *e) {
      if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove) cacherPopup();
      return false;
    };
    Picture1->installEventFilter(f);
    Label2->installEventFilter(f);
  } else {
    TexteDescription = new QPlainTextEdit(this);
    TexteDescription->setFont(policeÉcran(8));
    TexteDescription->setFixedSize(Formes::px(5000), Formes::px(3200));
    TexteDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TexteDescription->setReadOnly(true);
    TexteDescription->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #00ffff; color: black; }"));
    TexteDescription->hide();
    auto *f = new FiltreEvenements(TexteDescription);
    f->gestionnaire = [](QObject *, QEvent *e) {
      if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Only the keys that move through the text get past this filter; the others, Tab and
        // Escape included, are swallowed while the pop-up has the focus.
        return !(k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_End || k == Qt::Key_Home ||
                 k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down);
      }
      // The mouse over the pop-up: the wheel scrolls it, not the grid.
      if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) MoletteActive = 0;
      return false;
    };
    TexteDescription->installEventFilter(f);
    // The mouse events of a scrolling text box arrive at its viewport, so the filter is needed
    // there as well as on the box.
    TexteDescription->viewport()->installEventFilter(f);
  }

  // Print and delete panel.
  Frame1 = new QGroupBox(this);
  Frame1->setFont(policeÉcran(8, true, true));
  déplacer(Frame1, 2280, 1500, 5200, 2000);
  Formes::fondDe(Frame1, QColor(255, 255, 224));
  Frame1->setAutoFillBackground(true);
  // The two options and the first button get their text in ouvrirPanneau(), because the same panel
  // serves for printing and for deleting.
  Option1.ajouter(0, dans(Frame1, new QRadioButton, 200, 350, 4800, 300));
  Option1.ajouter(1, dans(Frame1, new QRadioButton, 200, 750, 4800, 600));
  Command1.ajouter(0, dans(Frame1, new QPushButton, 1200, 1480, 1300, 375));
  Command1.ajouter(1, dans(Frame1, new QPushButton(QStringLiteral("Annuler")), 2700, 1480, 1300, 375));
  Frame1->hide();

  construireCritères();
  // Command1 spans both panels: 0 and 1 are in the print and delete panel, 2 to 4 in the criteria
  // panel. The handler is set once construireCritères() has added the last three.
  Command1.surClic([this](int i) { bouton(i); });

  auto *survolCadre = new FiltreEvenements(this);
  survolCadre->gestionnaire = [this](QObject *, QEvent *e) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
      MoletteActive = 0;
      cacherPopup();
    }
    return false;
  };
  for (QGroupBox *f : {Frame1, Frame2}) {
    f->setMouseTracking(true);
    f->installEventFilter(survolCadre);
  }

  WheelCtl1 = new WheelCtl(this, m_souvenirs ? 28 : 30);
  WheelCtl1->relierGrille(Grille2);
}

// Column order is a contract with RemplirGrille(): date, title, description and position for the
// souvenirs; title, two fields, short field, description and position for a collection. The
// position column has width 0, so the user doesn't see it while the code can still read it.
void RechercheCatalogue::construireGrille() {
  const double f = Formes::facteurÉcran();
  auto tw = [f](double t) { return static_cast<int>(std::nearbyint(t * f)); };
  const TextesRecherche &x = textesRecherche(m_type);
  if (m_souvenirs) {
    Grille2 = placer(new Grille, 120, 580, 8860, 5100);
    Grille2->setCols(4);
    // The third width is already scaled by tw(), unlike the others, which is why the loop leaves
    // it as it is. The description column grows faster than the screen factor: at 1.5 it is (1920
    // + 140) * 1.5 = 3090, where plain scaling would give 2880.
    const int largeurs[4] = {1000, 5550, tw(1920 + 280 * (f - 1)) , 0};
    for (int c = 0; c < 4; ++c) Grille2->setColWidth(c, c == 2 ? largeurs[2] : tw(largeurs[c]));
    const char *entêtes[3] = {"Date", "Titres des souvenirs", "Descriptions"};
    for (int c = 0; c < 3; ++c) Grille2->setTextMatrix(0, c, depuisÉcran(QString::fromUtf8(entêtes[c])));
    Grille2->setColAlignment(0, Grille::CentreCentre);
    Grille2->setColAlignment(1, Grille::GaucheCentre);
    Grille2->setColAlignment(2, Grille::GaucheCentre);
  } else {
    Grille2 = placer(new Grille, 20, 580, 9460, 5000);
    Grille2->setCols(6);
    const int largeurs[6] = {2170, 1900, 1900, 1250, 0, 0};
    for (int c = 0; c < 6; ++c) Grille2->setColWidth(c, tw(largeurs[c]));
    // Replaces the 0 given to the description column by the loop above; only the position column
    // stays at 0.
    Grille2->setColWidth(4, tw(1900 + 280 * (f - 1)));
    const QStringList entêtes = {x.entêtes[0], x.entêtes[1], x.entêtes[2], x.nomCourt, x.entêtes[3]};
    for (int c = 0; c < 5; ++c) Grille2->setTextMatrix(0, c, depuisÉcran(entêtes[c]));
    Grille2->setColAlignment(-1, Grille::GaucheCentre);
    Grille2->setRowHeight(-1, tw(450));
  }
  for (int c = 0; c < Grille2->Cols(); ++c) Grille2->setFixedAlignment(c, Grille::CentreCentre);
  // Row 0 is the header, so results start at row 1 and the number found is Rows() - 1. Tests such
  // as r >= 1 throughout the screen keep the header from being taken for a record.
  Grille2->setRows(1);
  Grille2->setFixedRows(1);
  Grille2->setSelectionMode(Grille::SélectionParRangée);
  // The descriptions show whole in the screen's own pop-up.
  Grille2->survolParLÉcran(colonneDescription());
  Grille2->hide();
  Grille2->setMouseTracking(true);

  connect(Grille2, &Grille::MouseMove, this, [this](int, int, int, int) { survolGrille(); });
  connect(Grille2, &Grille::Click, this, [this] {
    Frame1->hide();
    ChampActif = 0;
  });
  // Keeps the last chosen cell, which imprimer() and supprimer() use for the single-record choice.
  // bouton() reads it from the grid again just before calling them.
  connect(Grille2, &Grille::RowColChange, this, [this] {
    m_rangéeSél = Grille2->Row();
    m_colonneSél = Grille2->Col();
  });
  connect(Grille2, &Grille::DblClick, this, [this] {
    // A double click on the header, or in a grid without results, doesn't open the editor.
    if (Grille2->MouseRow() >= 1 && Grille2->Rows() > 1) modifier();
  });
  connect(Grille2, &Grille::Scroll, this, [this] {
    // Keeps the current row from staying above the visible part: with row 3 current and row 8
    // scrolled to the top, row 8 becomes current. Row 1 is left alone.
    if (Grille2->Row() < Grille2->TopRow() && Grille2->Row() > 1 && Grille2->TopRow() > 1)
      Grille2->setRow(Grille2->TopRow());
  });
}

void RechercheCatalogue::construireCritères() {
  const TextesRecherche &x = textesRecherche(m_type);
  Frame2 = new QGroupBox(QStringLiteral("Recherche dans ") + x.nom, this);
  Frame2->setFont(policeÉcran(8, true, true));
  Formes::fondDe(Frame2, QColor(255, 255, 224));
  Frame2->setAutoFillBackground(true);
  déplacer(Frame2, 600, 700, 8400, 4650);
  auto étiquette = [this](int i, const QString &t, double g, double h, double l, double ht = 240) {
    auto *e = dans(Frame2, new QLabel(t), g, h, l, ht);
    Label3.ajouter(i, e);
    return e;
  };
  étiquette(0,
            QStringLiteral("Indiquer les critères de votre recherche.") + QLatin1Char('\n') +
                QStringLiteral("Compléter seulement les cases que vous désirez."),
            200, 300, 8000, 450);
  Combo1 = dans(Frame2, new QComboBox, 200, 1100, 3800, 315);
  Combo1->setMaxVisibleItems(16);
  // The second argument is the code that entrée() tests to choose the next box: 10 for the
  // category, 0 and up for the text boxes, 20 to 22 for the date boxes.
  champ(Combo1, 10);
  if (m_souvenirs) {
    étiquette(1, QStringLiteral("Les souvenirs appartiendront à la catégorie ..."), 200, 850, 5000);
    Frame3 = dans(Frame2, new QGroupBox(QStringLiteral("Les souvenirs se situeront ...")), 200, 1550, 8000, 1650);
    Option2.ajouter(0, dans(Frame3, new QRadioButton(QStringLiteral("entre les deux dates suivantes :")), 150, 320,
                            3000, 285));
    Option2.ajouter(1, dans(Frame3, new QRadioButton(QStringLiteral("le mois et le jour suivant : ")), 150, 1050,
                            3000, 285));
    Option2(0)->setChecked(true);
    dans(Frame3, new QLabel(QStringLiteral("du")), 3200, 340, 300, 240);
    dans(Frame3, new QLabel(QStringLiteral("au")), 5000, 340, 300, 240);
    Text2.ajouter(0, dans(Frame3, new QLineEdit, 3500, 320, 1300, 300));
    Text2.ajouter(1, dans(Frame3, new QLineEdit, 5300, 320, 1300, 300));
    Text2.ajouter(2, dans(Frame3, new QLineEdit, 3500, 1050, 800, 300));
    dans(Frame3, new QLabel(QStringLiteral("année-mois-jour")), 3500, 640, 1500, 240);
    dans(Frame3, new QLabel(QStringLiteral("année-mois-jour")), 5300, 640, 1500, 240);
    dans(Frame3, new QLabel(QStringLiteral("mois-jour")), 3500, 1370, 1200, 240);
    // Five characters hold a month and a day such as 12-25.
    Text2(2)->setMaxLength(5);
    for (int i = 0; i < 3; ++i) champ(Text2(i), 20 + i);
    // Rejects a typed character other than a digit or a hyphen. Keys without text and control
    // characters, such as Backspace, are let through so that editing still works.
    Text2.surTouche([](int, QKeyEvent *e) {
      const QString t = e->text();
      if (t.isEmpty() || t.at(0).unicode() < 32) return false;
      for (QChar c : t)
        if (!QStringLiteral("0123456789-").contains(c)) return true;
      return false;
    });
    // A click in a date box selects its option.
    Text2.surFocus([this](int i) { Option2(i == 2 ? 1 : 0)->setChecked(true); });
    // The option's focus selects it and moves on to its first box.
    Option2.surFocus([this](int i) {
      Option2(i)->setChecked(true);
      // The move to the box waits until the current focus change is over. The QPointer covers the
      // case where the box is destroyed before the delayed call runs.
      QPointer<QLineEdit> t = Text2(i == 0 ? 0 : 2);
      QTimer::singleShot(0, this, [t] {
        if (t) t->setFocus(Qt::OtherFocusReason);
      });
    });
    étiquette(2, QStringLiteral("Les souvenirs contiendront cette suite de caractères."), 200, 3350, 6000);
    Text1.ajouter(0, dans(Frame2, new QLineEdit, 200, 3590, 5000, 300));
    Text1(0)->setMaxLength(30);
    champ(Text1(0), 0);
  } else {
    étiquette(1, x.article + QStringLiteral(" appartiendra à la catégorie ..."), 200, 850, 5000);
    // The box order matters to the rest of the screen: chercherCollection() reads boxes 0 to 3 as
    // title, first field, second field and description, and box 4 as the short field. Label k + 1
    // repeats box k above the results.
    for (int i = 0; i < 4; ++i) {
      étiquette(2 + i, x.critères[i], 200, 1550 + i * 620, 7000);
      Text1.ajouter(i, dans(Frame2, new QLineEdit, 200, 1790 + i * 620, 6000, 300));
      Text1(i)->setMaxLength(40);
      champ(Text1(i), i);
    }
    étiquette(6, x.nomCourt + QStringLiteral(" : "), 200, 4130, 1400);
    Text1.ajouter(4, dans(Frame2, new QLineEdit, 1650, 4090, 1500, 300));
    Text1(4)->setMaxLength(10);
    champ(Text1(4), 4);
  }
  Command1.ajouter(2, dans(Frame2, new QPushButton(QStringLiteral("&Chercher")), 3400, 4090, 1300, 375));
  Command1.ajouter(4, dans(Frame2, new QPushButton(QStringLiteral("&Effacer les cases")), 4820, 4090, 1900, 375));
  Command1.ajouter(3, dans(Frame2, new QPushButton(QStringLiteral("&Annuler")), 6840, 4090, 1300, 375));
  for (int i : {2, 3, 4}) Command1(i)->setFont(policeÉcran(8));
}

// ---------------------------------------------------------------------------
// Load

void RechercheCatalogue::aprèsChargement() {
  ChampActif = -1;
  magasinPortefeuille().PortefeuilleModifié = false;
  if (état().NomFichier.isEmpty()) {
    magasinInventaire().TexteInventaire.clear();
    EffaceTables();
  }
  // Reads the file only when the store is empty, so a store that is already loaded is used as it
  // stands, with the changes it may hold. commande() empties the souvenirs on closing for this
  // reason: the next opening then reads them again.
  if (texte().isEmpty()) {
    if (m_souvenirs)
      LireSouvenirs();
    else if (état().TypeCollection > 0)
      LireCollection();
  }
  remplirCatégories();
  Frame2->show();
  Frame2->raise();
  if (Combo1->count() > 0) {
    Combo1->setCurrentIndex(0);
    Combo1->setFocus();
  }
  if (!WheelCtl1->installer()) WheelCtl1->unHook();
}

void RechercheCatalogue::remplirCatégories() {
  Combo1->clear();
  // A store shorter than its header has no category table to read. The box then stays empty,
  // without even the line for all the categories, and Chercher() only closes the panel.
  if (texte().size() < LongueurEntêteCatalogue) return;
  // Sorted as the editors' lists, so that a row hands over the same category.
  QByteArray copie = texte(), copie2;
  // The catalogue is opened on local copies, so nothing done to list the categories reaches the
  // store. The second text can stay empty, since only categories are read here.
  Catalogue c(m_type, copie, &copie2);
  Combo1->addItem(LigneToutes, ValeurToutesCatégories);
  // The code goes through unsigned char so that a byte such as 0xE9 is kept as 233 and not as -23.
  // modifier() converts the record's byte in the same way before comparing.
  for (const Catégorie &k : c.catégories()) Combo1->addItem(versÉcran(k.nom), int(static_cast<unsigned char>(k.code)));
}

// ---------------------------------------------------------------------------
// Search

void RechercheCatalogue::Chercher() {
  // No current line means that remplirCatégories() found nothing to list, so there is nothing to
  // search.
  if (Combo1->currentIndex() < 0) {
    Frame2->hide();
    return;
  }
  if (m_souvenirs)
    chercherSouvenirs();
  else
    chercherCollection();
}

// Counts the grid's rows, so it must be called after RemplirGrille(); before that it would give
// the count of the previous search.
QString RechercheCatalogue::nombreTrouvés() const {
  const int n = Grille2->Rows() - 1;
  return (m_souvenirs ? QStringLiteral("Nombre de souvenirs :") : QStringLiteral("Nombre d'items :")) +
         QLatin1Char(' ') + QString::number(n);
}

// The criteria are read once, then each record must pass both the category test and
// FiltreCollection(). The labels are hidden during the work and shown again at the end, when the
// count is known.
void RechercheCatalogue::chercherCollection() {
  const TextesRecherche &x = textesRecherche(m_type);
  Label1(0)->setText(QStringLiteral("Catégorie : ") + Combo1->currentText());
  CritèresCollection c;
  c.titre = LireCritère(depuisÉcran(Text1(0)->text()));
  c.champ1 = LireCritère(depuisÉcran(Text1(1)->text()));
  c.champ2 = LireCritère(depuisÉcran(Text1(2)->text()));
  c.description = LireCritère(depuisÉcran(Text1(3)->text()));
  // The short field is put in capitals before it becomes a criterion; the other criteria are
  // passed as typed.
  c.court = LireCritère(majuscules(depuisÉcran(Text1(4)->text())));
  for (QLabel *l : Label1) l->hide();
  Frame2->hide();
  const int valeur = Combo1->currentData().toInt();
  const QByteArray &t = texte();
  // Only types 5 and 6 use the second text; the others give the filter an empty one.
  const QByteArray t2 = m_type >= 5 ? texte2() : QByteArray();
  m_trouvés = ParcourirMagasin(t, LongueurFicheCollection, [&](int p) {
    // The category code of a collection record is the byte 1178 after its start. modifier() reads
    // the same byte, so both places must change together.
    return CatégorieConvient(valeur, t.at(p + 1178)) && FiltreCollection(t, t2, p, c);
  });
  for (int i = 0; i < 4; ++i) Label1(1 + i)->setText(x.noms[i] + QStringLiteral(" : ") + Text1(i)->text());
  Label1(5)->setText(x.nomCourt + QStringLiteral(" : ") + Text1(4)->text());
  RemplirGrille();
  Label1(6)->setText(nombreTrouvés());
  for (QLabel *l : Label1) l->show();
}

// Checks the dates before anything on the screen changes: a bad date leaves the criteria panel
// open and the earlier results in place.
void RechercheCatalogue::chercherSouvenirs() {
  QByteArray du = depuisÉcran(Text2(0)->text()), au = depuisÉcran(Text2(1)->text()), moisJour = depuisÉcran(Text2(2)->text());
  // Keeps the text exactly as typed for the warning, since the byte arrays are handed to
  // LireCritèreDates() and come back in their checked form.
  const QString tapés[3] = {Text2(0)->text(), Text2(1)->text(), Text2(2)->text()};
  const bool parMoisJour = Option2(1)->isChecked();
  const LectureDates lecture = LireCritèreDates(parMoisJour, du, au, moisJour);
  if (!lecture.valide) {
    // The faulty box number is an index into Text2 and tapés: 0 and 1 for the two ends of the
    // period, 2 for the month and day. Giving that box the focus also selects its option again.
    const int b = lecture.boîteFautive;
    Avertir(QStringLiteral("La date « ") + tapés[b] + QStringLiteral(" » ne convient pas.") + FinLigne +
            QStringLiteral("Vérifier cette date."));
    Text2(b)->setFocus();
    return;
  }
  // The checked forms go back into the boxes.
  if (lecture.critère.genre == CritèreDates::Entre) {
    Text2(0)->setText(versÉcran(du));
    Text2(1)->setText(versÉcran(au));
  } else if (lecture.critère.genre == CritèreDates::MoisJour) {
    Text2(2)->setText(versÉcran(moisJour));
  }
  CritèresSouvenir c;
  c.mots = LireCritère(depuisÉcran(Text1(0)->text()));
  c.dates = lecture.critère;
  Label1(0)->setText(QStringLiteral("Catégorie : ") + Combo1->currentText());
  QString date = QStringLiteral("aucune");
  if (c.dates.genre == CritèreDates::Entre)
    date = QStringLiteral("du ") + versÉcran(DateEnLettres(c.dates.du)) + QStringLiteral(" au ") +
           versÉcran(DateEnLettres(c.dates.au));
  else if (c.dates.genre == CritèreDates::MoisJour)
    date = QStringLiteral("le ") + versÉcran(DateEnLettres(c.dates.moisJour));
  Label1(1)->setText(QStringLiteral("Date : ") + date);
  Label1(2)->setText(QStringLiteral("Suite de caractères : ") +
                     (c.mots.appliqué ? Text1(0)->text() : QStringLiteral("(aucun caractère)")));
  for (QLabel *l : Label1) l->hide();
  Frame2->hide();
  const int valeur = Combo1->currentData().toInt();
  const QByteArray &t = texte();
  m_trouvés = ParcourirMagasin(t, LongueurFicheSouvenir, [&](int p) {
    // In a souvenir record the category code is at offset 548, where a collection record has it at
    // 1178.
    return CatégorieConvient(valeur, t.at(p + 548)) && FiltreSouvenir(t, p, c);
  });
  RemplirGrille();
  Label1(3)->setText(nombreTrouvés());
  for (QLabel *l : Label1) l->show();
}

// Rebuilds the whole grid from m_trouvés, after a search as after a deletion. The order counts:
// rows are made from the positions, then sorted, then coloured, and the first one is selected
// last.
void RechercheCatalogue::RemplirGrille() {
  Grille2->hide();
  // Qt stacks override cursors, so this call must be matched by the restore below. A return added
  // between the two would leave the wait cursor on and the grid's redraw off.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Grille2->setRedraw(false);
  Grille2->setRows(1);
  // A description is made when its cell is painted or read.
  const QList<LigneRésultat> lignes = LignesRésultats(m_type, texte(), texte2(), m_trouvés, false);
  Grille2->setTexteÀLaDemande(colonneDescription(), [this](int r) {
    // Finds the record through the row's own position cell and not through the row number, so the
    // right description is made even after the sort has moved the rows.
    const int p = static_cast<int>(LireNombre(Grille2->TextMatrix(r, colonnePosition())));
    const QByteArray d = p > 0 ? DescriptionRésultat(m_type, texte(), texte2(), p) : QByteArray();
    return d.isNull() ? QByteArray("") : d;  // made once, even when empty
  });
  // The list is emptied only after LignesRésultats() has used it, then refilled with the positions
  // of the lines really shown.
  m_trouvés.clear();
  Grille2->setRows(1 + static_cast<int>(lignes.size()));
  if (!m_souvenirs) Grille2->setRowHeight(-1, static_cast<int>(std::nearbyint(450 * Formes::facteurÉcran())));
  int r = 1;
  for (const LigneRésultat &l : lignes) {
    m_trouvés << l.position;
    const QList<QByteArray> cellules =
        m_souvenirs ? QList<QByteArray>{l.date, l.titre, l.description, QByteArray::number(l.position)}
                    : QList<QByteArray>{l.titre, l.champ1, l.champ2, l.court, l.description,
                                        QByteArray::number(l.position)};
    for (int c = 0; c < cellules.size(); ++c) Grille2->setTextMatrix(r, c, cellules[c]);
    ++r;
  }
  // One result needs no sort. Otherwise the selection covers the rows from 1 to the last in column
  // 0, so the order follows the date for souvenirs and the title for a collection. m_trouvés isn't
  // reordered, so a row number is no index into it.
  if (Grille2->Rows() > 2) {
    Grille2->setRow(1);
    Grille2->setRowSel(Grille2->Rows() - 1);
    Grille2->setCol(0);
    Grille2->setColSel(0);
    Grille2->Sort(Grille::TriGénériqueCroissant);
  }
  const QColor teinte = Formes::couleurBGR(0xFFFFC0);
  // Coloured after the sort, otherwise the stripes would move with their rows. The souvenirs tint
  // rows 1, 3, 5 and a collection rows 2, 4, 6.
  for (int k = 1; k < Grille2->Rows(); ++k) {
    const bool teintée = m_souvenirs ? k % 2 == 1 : k % 2 == 0;
    Grille2->colorerRangée(k, 0, Grille2->Cols() - 1, teintée ? teinte : QColor(Qt::white));
  }
  Grille2->setRedraw(true);
  QApplication::restoreOverrideCursor();
  Grille2->show();
  Grille2->setFocus();
  Grille2->setCol(1);
  Grille2->setColSel(1);
  // Selects the first result, so that printing, deleting and modifying have a record to act on at
  // once. An empty result has only the header, and no row is selected.
  if (Grille2->Rows() > 1) {
    Grille2->setTopRow(1);
    Grille2->setRow(1);
    Grille2->setRowSel(1);
  }
  m_rangéePopup = -1;
  cacherPopup();
}

// ---------------------------------------------------------------------------
// Keyboard of the criteria panel

void RechercheCatalogue::entrée(int code) {
  if (Frame2->isHidden()) return;
  if (code == 10) {
    // Focus on the checked option doesn't stay there: its focus handler passes it on to the first
    // date box of that option, or to the month and day box.
    if (m_souvenirs)
      Option2(Option2(1)->isChecked() ? 1 : 0)->setFocus(Qt::TabFocusReason);
    else
      Text1(0)->setFocus();
    return;
  }
  if (code >= 20) {
    vérifierDateBoîte(code - 20);
    // From the first date the focus goes to the second; from the second, or from the month and
    // day, it goes on to the text box.
    if (code == 20)
      Text2(1)->setFocus();
    else
      Text1(0)->setFocus();
    return;
  }
  // The souvenirs have one text box and a collection has five, so the last code is 0 or 4. After
  // it the focus reaches the search button.
  const int dernier = m_souvenirs ? 0 : 4;
  if (code < dernier)
    Text1(code + 1)->setFocus();
  else
    Command1(2)->setFocus();
}

void RechercheCatalogue::vérifierDateBoîte(int i) {
  const QByteArray saisie = depuisÉcran(Text2(i)->text());
  QByteArray vérifiée;
  if (i == 2) {
    if (saisie.isEmpty()) return;
    // A month and day is checked as a full date in 2000, a leap year, so that 02-29 has a valid
    // day to stand for. From 2000-02-29, five characters taken from the sixth give back 02-29.
    VérifierDate("2000-" + saisie, vérifiée, 1000);
    Text2(2)->setText(versÉcran(Mid(vérifiée, 6, 5)));
    return;
  }
  if (saisie.isEmpty()) return;
  VérifierDate(saisie, vérifiée, 1000);
  Text2(i)->setText(versÉcran(vérifiée));
}

// ---------------------------------------------------------------------------
// Buttons

void RechercheCatalogue::commande(int i) {
  Frame1->hide();
  ChampActif = 0;
  CacherBulle();
  // While the criteria panel is open, printing, searching and deleting are ignored. Closing and
  // going to the editor still work.
  if (!Frame2->isHidden() && i >= 1 && i <= 3) return;
  switch (i) {
    case 0: {
      enregistrer();
      // The text is dropped only when no change is left to save. If the flag is still set after
      // enregistrer(), the store keeps the changes in memory.
      if (m_souvenirs && !magasinSouvenirs().SouvenirsModifiés) magasinSouvenirs().TexteSouvenirs.clear();
      FermerÉcrans(0);
      return;
    }
    case 1:
      ouvrirPanneau(false);
      return;
    case 2:
      Frame2->show();
      Frame2->raise();
      cacherPopup();
      Combo1->setFocus();
      return;
    case 3:
      ouvrirPanneau(true);
      return;
    case 4:
      modifier();
      return;
  }
}

void RechercheCatalogue::enregistrer() {
  if (m_souvenirs)
    EnregistrerSouvenirs();
  else
    EnregistrerCollection();
}

void RechercheCatalogue::ouvrirPanneau(bool suppression) {
  // The panel needs a visible grid with at least one result, and below, a current row with a
  // title, because that title is shown in the second option.
  if (Grille2->isHidden() || Grille2->Rows() < 2) return;
  const int r = Grille2->Row();
  const QByteArray titre = r >= 1 ? Grille2->TextMatrix(r, colonneTitre()) : QByteArray();
  if (titre.isEmpty()) return;
  m_panneauSuppression = suppression;
  const QString objet = m_souvenirs ? QStringLiteral("souvenir") : QStringLiteral("item");
  const QString verbe = suppression ? QStringLiteral("Supprimer") : QStringLiteral("Imprimer");
  if (suppression)
    Frame1->setTitle(m_souvenirs ? QStringLiteral("Supprimer des souvenirs") : QStringLiteral("Supprimer des items"));
  else
    Frame1->setTitle(m_souvenirs ? QStringLiteral("Impression des souvenirs affichés")
                                 : QStringLiteral("Impression des disques affichés"));
  Command1(0)->setText(verbe);
  Option1(0)->setText(verbe + QStringLiteral(" TOUS les ") + objet + QStringLiteral("s affichés."));
  Option1(1)->setText(verbe + QStringLiteral(" seulement ") +
                      (m_souvenirs ? QStringLiteral("le souvenir") : QStringLiteral("l'item")) +
                      QLatin1Char('\n') + QStringLiteral("« ") + versÉcran(titre) + QStringLiteral(" »."));
  // The single record is chosen again at each opening, so acting on the whole list takes a
  // deliberate choice.
  Option1(1)->setChecked(true);
  déplacer(Frame1, suppression ? 2500 : 2280, 1500, 5200, 2000);
  cacherPopup();
  Frame1->show();
  Frame1->raise();
  Grille2->setRow(r);
  Command1(0)->setDefault(true);
  Command1(0)->setFocus();
}

void RechercheCatalogue::bouton(int i) {
  switch (i) {
    case 0:
    case 1: {
      // The default button is taken back on both answers, otherwise Enter could still reach a
      // button of the hidden panel.
      Command1(0)->setDefault(false);
      Frame1->hide();
      m_rangéeSél = Grille2->Row();
      m_colonneSél = Grille2->Col();
      if (i == 1) return;
      if (m_panneauSuppression)
        supprimer();
      else
        imprimer();
      if (m_rangéeSél >= 1 && m_rangéeSél < Grille2->Rows()) {
        Grille2->setRow(m_rangéeSél);
        Grille2->setCol(m_colonneSél);
      }
      Grille2->setFocus();
      return;
    }
    case 2:
      Chercher();
      return;
    case 3:
      Frame2->hide();
      return;
    case 4:
      // Text2 has boxes only for the souvenirs, so its loop does nothing for a collection. The
      // category and the date option keep their choice.
      for (QLineEdit *t : Text1) t->clear();
      for (QLineEdit *t : Text2) t->clear();
      Text1(0)->setFocus();
      return;
  }
}

void RechercheCatalogue::imprimer() {
  QList<int> positions;
  const bool tous = Option1(0)->isChecked();
  // The bounds cover rows 1 to the last, or the selected row alone. Positions are gathered in grid
  // order, so the list passed to the printer follows the sort.
  for (int r = tous ? 1 : m_rangéeSél; r <= (tous ? Grille2->Rows() - 1 : m_rangéeSél); ++r)
    if (r >= 1) positions << static_cast<int>(LireNombre(Grille2->TextMatrix(r, colonnePosition())));
  ImpressionRecherche i;
  i.type = m_type;
  i.aujourdhui = aujourdhui();
  i.police = état().PoliceÉcran;
  if (m_souvenirs) {
    for (int k = 0; k < 3; ++k) i.critères << depuisÉcran(Label1(k)->text());
  } else {
    i.critères << depuisÉcran(QStringLiteral("Catégorie : ") + Combo1->currentText());
    // Box k is described by label k + 1, as label 0 holds the category. Empty boxes set no
    // criterion and are left out.
    for (int k = 0; k < 5; ++k)
      if (!Text1(k)->text().isEmpty()) i.critères << depuisÉcran(Label1(k + 1)->text());
  }
  imprimante().setTitreDocument(QStringLiteral("Recherche dans ") + textesRecherche(m_type).nom);
  ImprimerRecherche(imprimante(), i, texte(), texte2(), positions);
}

void RechercheCatalogue::supprimer() {
  const int choix = Option1(0)->isChecked() ? 0 : 1;
  QString légende = Option1(choix)->text();
  // Turns the option's text into the end of the question: "Supprimer TOUS les souvenirs affichés."
  // loses its capital and its full stop, then gets a question mark.
  légende = légende.left(1).toLower() + légende.mid(1);
  légende.chop(1);
  légende.replace(QLatin1Char('\n'), FinLigne);
  if (!Question(QStringLiteral("Désirez-vous ...") + FinLigne + légende + QLatin1Char('?'))) return;
  QList<int> rangées;
  if (choix == 1)
    rangées << m_rangéeSél;
  else
    for (int r = 1; r < Grille2->Rows(); ++r) rangées << r;
  Catalogue c = m_souvenirs ? Catalogue(0, magasinSouvenirs().TexteSouvenirs) : Catalogue(m_type, magasinCollection().TexteCollection, &magasinCollection().TexteCollection2);
  // The positions of all the rows were found before the loop, so blanking one record must not
  // shift the others. Compacting the store here would make the next positions point at the wrong
  // bytes.
  for (int r : rangées) {
    if (r < 1 || r >= Grille2->Rows()) continue;
    const int p = static_cast<int>(LireNombre(Grille2->TextMatrix(r, colonnePosition())));
    if (p > 1649 && c.ficheValide(p)) c.BlanchirFiche(p);
    if (choix == 1) m_trouvés.removeAll(p);
  }
  // The deleted positions leave m_trouvés before RemplirGrille() reads it, so the search isn't run
  // again. The flag below marks the store as changed; nothing is written here.
  if (choix == 0) m_trouvés.clear();
  (m_souvenirs ? magasinSouvenirs().SouvenirsModifiés : magasinCollection().CollectionModifiée) = true;
  // Copied first, since RemplirGrille() moves the current row and the grid's RowColChange can then
  // overwrite m_rangéeSél.
  const int ancienne = m_rangéeSél;
  RemplirGrille();
  Label1(m_souvenirs ? 3 : 6)->setText(nombreTrouvés());
  // Scrolls back near the deleted row with five rows above it: 12 puts row 7 at the top, and 3 is
  // held at row 1.
  if (ancienne >= 1 && ancienne < Grille2->Rows()) Grille2->setTopRow(std::max(1, ancienne - 5));
}

// Saves, then opens the editor on the current record. The position travels as text in titre and
// the category's list row in compte: a record at 2400 in the third category gives "2400" and "3".
// Without a usable row, only the type is passed.
void RechercheCatalogue::modifier() {
  enregistrer();
  Ouverture ouverture;
  ouverture.typeCollection = m_type;
  const int r = Grille2->Row();
  if (!Grille2->isHidden() && r >= 1 && r < Grille2->Rows()) {
    const int p = static_cast<int>(LireNombre(Grille2->TextMatrix(r, colonnePosition())));
    if (p >= LongueurEntêteCatalogue && p < texte().size()) {
      ouverture.titre = QByteArray::number(p);
      const int code = static_cast<unsigned char>(texte().at(p + (m_souvenirs ? 548 : 1178)));
      for (int k = 1; k < Combo1->count(); ++k)
        if (Combo1->itemData(k).toInt() == code) ouverture.compte = QByteArray::number(k);
    }
  }
  // Copied before FermerÉcrans(), after which this object may no longer exist and its members must
  // not be read.
  const bool souvenirs = m_souvenirs;
  FermerÉcrans(0);
  chargerÉcran(souvenirs ? QStringLiteral("souvenir") : QStringLiteral("disque"), ouverture);
}

// ---------------------------------------------------------------------------
// Description pop-up, balloons, mouse

QWidget *RechercheCatalogue::popupAffiché() const {
  QWidget *w = m_souvenirs ? static_cast<QWidget *>(Picture1) : TexteDescription;
  return w->isVisible() ? w : nullptr;
}

void RechercheCatalogue::cacherPopup() {
  // Only one of the two pop-ups is built, depending on the mode, so each pointer is tested.
  // Resetting the row lets the same description open again.
  if (Picture1) Picture1->hide();
  if (TexteDescription) TexteDescription->hide();
  m_rangéePopup = -1;
}

void RechercheCatalogue::survolGrille() {
  if (état().MotPasseAffiché) return;
  MoletteActive = -1;
  CacherBulle();
  // With a panel open the function stops here, before it moves the current row. Hovering therefore
  // can't change the record that the print or delete panel names.
  if (!Frame1->isHidden() || !Frame2->isHidden() || Grille2->MouseCol() != colonneDescription()) {
    cacherPopup();
    return;
  }
  const int r = Grille2->MouseRow();
  // The mouse sends many moves within one cell; the pop-up is rebuilt only when the row changes.
  if (r < 0 || r >= Grille2->Rows() || r == m_rangéePopup) return;
  if (r >= 1) {
    Grille2->setRow(r);
    Grille2->setCol(colonneDescription());
  }
  montrerPopup(r);
}

void RechercheCatalogue::montrerPopup(int r) {
  const QByteArray description = r >= 1 ? Grille2->TextMatrix(r, colonneDescription()) : QByteArray();
  if (Trim(description).isEmpty()) {
    cacherPopup();
    // Set after cacherPopup(), which puts -1 there. Remembering a row without description, or the
    // header, avoids reading it again at each mouse move.
    m_rangéePopup = r;
    return;
  }
  m_rangéePopup = r;
  const QRect cellule = Grille2->rectangleCellule(r, colonneDescription());
  const QString t = versÉcran(description).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (m_souvenirs) {
    Label2->setWordWrap(false);
    Label2->setText(t);
    Label2->adjustSize();
    // The text is measured on one line first. Beyond 4000 it is wrapped at that width, and the
    // height is the larger of the label's own and that of the lines measured apart.
    if (Label2->width() > Formes::px(4000)) {
      Label2->setWordWrap(true);
      Label2->setFixedWidth(Formes::px(4000));
      // Its lines apart.
      Label2->setFixedHeight(std::max(Label2->heightForWidth(Formes::px(4000)),
                                      tailleDesLignes(Label2->font(), t, Formes::px(4000)).height()));
    } else {
      // setFixedWidth() and setFixedHeight() set limits that last from one text to the next, so
      // they are lifted before this text is measured.
      Label2->setMinimumSize(0, 0);
      Label2->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      Label2->adjustSize();
      Label2->resize(Label2->size().expandedTo(tailleDesLignes(Label2->font(), t)));
    }
    Label2->move(Formes::px(70), Formes::px(40));
    Picture1->resize(Label2->width() + Formes::px(160), Label2->height() + Formes::px(130));
    const int x = Grille2->x() + cellule.x() - Picture1->width();
    // The pop-up sits to the left of the cell and is centred on its top edge, within 540 and 6160.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids; a very tall pop-up simply starts at 540.
    const int y = std::clamp(Grille2->y() + cellule.y() - Picture1->height() / 2, Formes::px(540),
                             std::max(Formes::px(540), Formes::px(6160) - Picture1->height()));
    Picture1->move(std::max(0, x), y);
    Picture1->raise();
    Picture1->show();
  } else {
    TexteDescription->setPlainText(t);
    const int x = Grille2->x() + cellule.x() - Formes::px(5000);
    // The box is 3200 high, so 1600 centres it on the cell, and its top stays between 0 and 6000 -
    // 3200 = 2800.
    const int y = std::clamp(Grille2->y() + cellule.y() - Formes::px(1600), 0,
                             std::max(0, Formes::px(6000) - TexteDescription->height()));
    TexteDescription->move(std::max(0, x), y);
    TexteDescription->raise();
    TexteDescription->show();
  }
}

void RechercheCatalogue::cacherBulleCommande() { CacherBulle(); }

void RechercheCatalogue::mouseMoveEvent(QMouseEvent *e) {
  const QWidget *w = childAt(e->position().toPoint());
  // Bare background and plain labels count as outside the grid: the balloon and the pop-up close
  // and the wheel is released. survolGrille() sets MoletteActive back to -1 when the mouse returns
  // to the grid.
  if (!w || (qobject_cast<const QLabel *>(w) && w != Etiquette2 && w != Label2)) {
    cacherBulleCommande();
    cacherPopup();
    MoletteActive = 0;
  }
  QWidget::mouseMoveEvent(e);
}

void RechercheCatalogue::mousePressEvent(QMouseEvent *e) {
  Frame1->hide();
  QWidget::mousePressEvent(e);
}

QString RechercheCatalogue::texteBulle(int index) const {
  const TextesRecherche &x = textesRecherche(m_type);
  switch (index) {
    case 20:
      return TexteFermer;
    case 21:
      return QStringLiteral("Imprimer les résultats d'une recherche,/le contenu du tableau ci-dessous.");
    case 22:
      return x.bulleChercher;
    case 23:
      return x.bulleSupprimer;
    case 24:
      return x.bulleModifier;
    default:
      return {};
  }
}

QPoint RechercheCatalogue::placeBulle(int index) const {
  if (index >= 20 && index <= 24) {
    const QWidget *b = Commande1(index - 20);
    // The balloon starts 100 to the right of the button's left edge, except for the delete button,
    // where it starts 100 to the left.
    return {b->x() + Formes::px(100) - (index == 23 ? Formes::px(200) : 0), Formes::px(500)};
  }
  return Ecran::placeBulle(index);
}

void enregistrerÉcransRecherche() {
  // Both names build the same class and differ only in the flag. For the souvenirs the constructor
  // ignores the opening's collection type.
  enregistrerÉcran(QStringLiteral("histsouv"), [](const Ouverture &o) { return new RechercheCatalogue(true, o); });
  enregistrerÉcran(QStringLiteral("rechdisq"), [](const Ouverture &o) { return new RechercheCatalogue(false, o); });
}
