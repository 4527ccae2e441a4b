/*
 * Shows the occurrences of agenda events within a period as rows of a grid, and lets the user
 * change the period, delete events or print the rows. Button presses go through commande(), which
 * either sets m_début and m_fin and rebuilds the grid, or opens a panel whose own buttons finish
 * the work. ConstruireHistorique() hides the grid, refills it and starts Timer2, which shows it
 * again and puts the cursor back. Reading and deletion both work on the text held by
 * magasinMémento(), and MémentoModifié tells whether that text still has to be written.
 */
#include "organizer/screens/histmemo.h"

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/magasins.h"
#include "core/miseenpage.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "organizer/historique.h"
#include "organizer/memento.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/molette.h"
#include "platform/texte.h"

namespace {

// Returns a reference to the store's own text, so supprimer() edits the agenda itself and the
// other screen sees the result.
QByteArray &texte() { return magasinMémento().TexteMémento; }

// The date column a little wider than designed, so that dates show whole in
// this font; the description gives up the difference.
constexpr int Largeurs[5] = {1150, 5910, 1120, 860, 0};
const QString TousLesÉvénements = QStringLiteral("Supprimer tous les événements présentés dans ce tableau.");

// Rounds to the nearest pixel instead of cutting off: with a factor of 1/15, 1150 gives 76.67 and
// so 77.
int tw(double twips) { return static_cast<int>(std::nearbyint(twips * Formes::facteurÉcran())); }

}  // namespace

EcranHistmemo::EcranHistmemo() : Ecran(9480, 6210) {
  construire();
  // A single shot lets the rebuild finish and control return to the event loop before the grid is
  // shown. Starting the timer again before it fires only restarts it, so two rebuilds in a row
  // give one display.
  Timer2.setInterval(1);
  Timer2.setSingleShot(true);
  connect(&Timer2, &QTimer::timeout, this, [this] { montrerGrille(); });
}

EcranHistmemo::~EcranHistmemo() = default;

template <class W>
W *EcranHistmemo::dans(QWidget *cadre, W *w, double gauche, double haut, double largeur, double hauteur) {
  // setParent() hides a widget in Qt, hence the show() at the end. The font is forced to size 8
  // here, so a caller that wants another must set it after this call, as Label1(0) does.
  w->setParent(cadre);
  déplacer(w, gauche, haut, largeur, hauteur);
  w->setFont(policeÉcran(8));
  w->show();
  return w;
}

void EcranHistmemo::construire() {
  Formes::fondDe(this, QColor(236, 233, 216));
  Label2 = barreTitre(QStringLiteral("Historique de l'agenda et du mémento"));
  policeDe(Label2, 10, true, true);

  // The number n is the code given to commande(), not the place in the row: the fields are listed
  // from left to right, while the codes run 0, 2, 3, 4, 6, 5, 1.
  const struct {
    int n;
    const char *légende;
    double g, l;
  } boutons[] = {
      {0, "Fermer", 0, 660},
      {2, "Ajouter un événement", 690, 1830},
      {3, "Supprimer", 2550, 920},
      {4, "Afficher une période", 3500, 1650},
      {6, "Afficher cette semaine", 5170, 1800},
      {5, "Afficher aujourd'hui", 7010, 1650},
      {1, "Imprimer", 8700, 760},
  };
  for (const auto &b : boutons) {
    auto *w = placer(new QPushButton(QString::fromUtf8(b.légende)), b.g, 250, b.l, 250);
    policeDe(w, 7);  // every caption shows whole
    Commande1.ajouter(b.n, w);
    // Balloon indexes are the button code plus 20; texteBulle() and placeBulle() undo the same
    // shift.
    aide(w, 20 + b.n);
  }
  Commande1.surClic([this](int n) { commande(n); });

  construireGrille();

  auto survolCadre = [this](QWidget *w) {
    w->setMouseTracking(true);
    auto *f = new FiltreEvenements(w);
    // Returning false lets the widget still handle the event; the filter only watches. It is a
    // child of w and goes away with it.
    f->gestionnaire = [this](QObject *, QEvent *e) {
      if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
        CacherBulle();
        MoletteActive = 0;
      }
      return false;
    };
    w->installEventFilter(f);
  };

  // Period panel.
  Frame1 = placer(new QGroupBox(QStringLiteral("Choix de la période")), 2700, 1200, 3900, 3160);
  Frame1->setFont(policeÉcran(10, true, true));
  Frame1->setAutoFillBackground(true);
  Formes::fondDe(Frame1, QColor(255, 255, 224));
  const char *const périodes[5] = {"Afficher les événements d'une journée", "Afficher les événements d'une semaine",
                                   "Afficher les événements d'un mois", "Afficher les événements d'une année",
                                   "Afficher tous les événements"};
  for (int i = 0; i < 5; ++i)
    Option1.ajouter(i, dans(Frame1, new QRadioButton(QString::fromUtf8(périodes[i])), 120, 360 + 300 * i, 3700, 300));
  Label1.ajouter(0, dans(Frame1, new QLabel(QStringLiteral("à partir du ")), 960, 2010, 800, 260));
  policeDe(Label1(0), 8, true, true);
  Text1 = dans(Frame1, new QLineEdit, 1760, 1980, 1150, 290);
  Text1->setMaxLength(10);
  Label1.ajouter(1, dans(Frame1, new QLabel(QStringLiteral("année-mois-jour")), 1760, 2290, 1500, 240));
  Command1.ajouter(0, dans(Frame1, new QPushButton(QStringLiteral("Appliquer")), 540, 2660, 1110, 350));
  Command1.ajouter(1, dans(Frame1, new QPushButton(QStringLiteral("Annuler")), 2280, 2660, 1110, 350));
  // Both buttons close the panel, but only the first reads it. After a cancel the period and the
  // grid stay as they were.
  Command1.surClic([this](int i) {
    Frame1->hide();
    if (i == 0) appliquerPériode();
  });
  survolCadre(Frame1);
  Frame1->hide();

  // Print and delete panel.
  Frame2 = placer(new QGroupBox, 2000, 1440, 5600, 1820);
  Frame2->setFont(policeÉcran(10, true, true));
  Frame2->setAutoFillBackground(true);
  Formes::fondDe(Frame2, QColor(255, 255, 224));
  // These two buttons and Label3 lie over the same part of the panel. commande() shows one set and
  // hides the other, depending on whether the panel serves to print or to delete.
  Option2.ajouter(0, dans(Frame2, new QRadioButton, 240, 360, 5260, 300));
  Option2.ajouter(1, dans(Frame2, new QRadioButton, 240, 720, 5260, 510));
  Label3 = dans(Frame2, new QLabel, 360, 400, 4700, 600);
  Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Made without a caption: commande() writes Imprimer or Supprimer on it each time the panel
  // opens.
  Command2.ajouter(0, dans(Frame2, new QPushButton, 1200, 1320, 1090, 350));
  Command2.ajouter(1, dans(Frame2, new QPushButton(QStringLiteral("Annuler")), 3120, 1320, 1090, 350));
  Command2.surClic([this](int i) { boutonPanneau(i); });
  survolCadre(Frame2);
  Frame2->hide();

  WheelCtl1 = new WheelCtl(this, 22);
  WheelCtl1->relierGrille(Grille2);
}

void EcranHistmemo::construireGrille() {
  double largeur = 0;
  // The four visible columns add up to 1150 + 5910 + 1120 + 860 = 9040, so the grid is 9350 wide.
  // The fifth column has zero width and is left out; it carries the positions that supprimer()
  // reads.
  for (int c = 0; c < 4; ++c) largeur += Largeurs[c];
  Grille2 = placer(new Grille, 40, 600, largeur + 310, 5550);
  Grille2->setCols(5);
  Grille2->setRows(1);
  Grille2->setFixedRows(1);
  for (int c = 0; c < 5; ++c) {
    LargeursColonnes[c] = Largeurs[c];
    Grille2->setColWidth(c, tw(Largeurs[c]));
    Grille2->setFixedAlignment(c, Grille::CentreCentre);
  }
  const char *const entêtes[4] = {"Date de l'événement", "Événements", "Affichage au démarrage", "Répétition"};
  for (int c = 0; c < 4; ++c) Grille2->setTextMatrix(0, c, depuisÉcran(QString::fromUtf8(entêtes[c])));
  Grille2->setColAlignment(-1, Grille::GaucheCentre);
  Grille2->setRowHeight(0, tw(450));
  Grille2->setWordWrap(true);
  Grille2->setForeColorFixed(Formes::couleurBGR(0xC00000));
  Grille2->setBackColorBkg(Qt::white);
  Grille2->setFont(policeÉcran(8));
  Grille2->setMouseTracking(true);
  Grille2->hide();
  connect(Grille2, &Grille::MouseMove, this, [this](int, int, int, int) {
    CacherBulle();
    MoletteActive = -1;
  });
  connect(Grille2, &Grille::Scroll, this, [this] {
    // When scrolling down leaves the current row above the view, the cursor follows to the first
    // visible row: row 3 with row 10 on top becomes row 10. A cursor on row 1 is left there.
    if (Grille2->Row() < Grille2->TopRow() && Grille2->Row() > 1 && Grille2->TopRow() > 1)
      Grille2->setRow(Grille2->TopRow());
  });
}

void EcranHistmemo::aprèsChargement() {
  // The text is read only when none is held. A text whose write failed is still in memory with its
  // changes, and reading again would lose them.
  if (texte().isEmpty()) LireMémento();
  commande(6);
  WheelCtl1->installer();
}

// ---------------------------------------------------------------------------
// The grid

void EcranHistmemo::ConstruireHistorique() {
  // Hidden, with redraw off, until the rows, heights and colours are all in place; montrerGrille()
  // brings the grid back.
  Grille2->hide();
  Grille2->setRedraw(false);
  Grille2->setRows(1);
  const QDate jour = aujourdhui();
  // QByteArray shares its buffer until one side writes. As a copy is held here, a write to the
  // store's text moves that text to another buffer, so comparing address and size finds a change
  // without reading the bytes. The day is compared too, because the list is made for a given day.
  if (!m_occurrences || m_texteDesOccurrences.constData() != texte().constData() ||
      m_texteDesOccurrences.size() != texte().size() || m_jourDesOccurrences != jour) {
    m_texteDesOccurrences = texte();
    m_jourDesOccurrences = jour;
    m_occurrences = std::make_shared<const std::vector<OccurrenceHistorique>>(
        OccurrencesÉvénements(m_texteDesOccurrences, jour));
  }
  // Keeps the latest date met so far. Comparing as text follows the calendar because the year
  // comes first: "2002-10-25" is greater than "2002-09-30", and the initial "0000" is below both.
  if (!m_occurrences->empty()) {
    const QByteArray plusTard = TexteOccurrenceHistorique(m_texteDesOccurrences, m_occurrences->back(), 0);
    if (plusTard > m_dernière) m_dernière = plusTard;
  }
  // The period's run of occurrences; a cell's text is made when it is painted or read.
  const auto [premier, après] = PériodeOccurrences(*m_occurrences, m_début, m_fin);
  // The bounds are captured under names of their own: clang 14 captures no structured binding.
  for (int c = 0; c < 5; ++c)
    Grille2->setTexteÀLaDemande(c, [t = m_texteDesOccurrences, o = m_occurrences, de = premier, à = après, c](int r) {
      // Row 0 holds the headings, so row 1 is entry "de": with de = 12, row 3 reads entry 14. The
      // closure owns its copy of the text and a share of the list, so the cells stay readable
      // after the store changes.
      const qsizetype i = de + r - 1;
      if (r < 1 || i >= à) return QByteArray("");
      const QByteArray cellule = TexteOccurrenceHistorique(t, (*o)[static_cast<size_t>(i)], c);
      return cellule.isNull() ? QByteArray("") : cellule;  // made once, even when empty
    });
  const int n = static_cast<int>(après - premier);
  Grille2->setRows(1 + n);
  Grille2->setRowHeight(-1, tw(450));  // every row, the titles' too, at once
  const QColor teinte = Formes::couleurBGR(0xFFFFC0);
  for (int r = 1; r <= n; ++r) Grille2->colorerRangée(r, 0, 4, r % 2 == 1 ? teinte : Grille2->BackColorBkg());
  Grille2->setRedraw(true);
  const bool avecLignes = n > 0;
  // An open end is replaced by the last known date so that the title names a real day. This must
  // come after the run of occurrences is chosen and before the title is made. Later rebuilds then
  // use that date as the end.
  if (avecLignes && m_fin == FinTousÉvénements) m_fin = m_dernière;
  m_titre = TitreHistorique(m_début, m_fin, avecLignes);
  Label2->setText(versÉcran(m_titre));
  Timer2.start();
}

void EcranHistmemo::montrerGrille() {
  // Starts on the first event, description column, so that Supprimer has a target even before a
  // click. With only the headings there is no row 1 to select. A remembered cell then takes
  // precedence.
  Grille2->show();
  Grille2->setFocus();
  Grille2->setCol(1);
  Grille2->setColSel(1);
  if (Grille2->Rows() > 1) {
    Grille2->setTopRow(1);
    Grille2->setRow(1);
    Grille2->setRowSel(1);
  }
  retrouverCellule();
}

// After a rebuild: the cell remembered by the panel, when its row is still a data row.
void EcranHistmemo::retrouverCellule() {
  // A value of -1 means that no cell is waiting to be restored.
  if (m_rangée < 1) return;
  if (m_rangée < Grille2->Rows()) {
    // Leaves up to five rows of context above: row 12 puts row 7 on top, row 3 puts row 1 there.
    Grille2->setTopRow(std::max(1, m_rangée - 5));
    Grille2->setRow(m_rangée);
    Grille2->setRowSel(m_rangée);
    Grille2->setCol(m_colonne);
    Grille2->setColSel(m_colonne);
  }
  // The cell serves once; otherwise a later change of period would jump to a row of the former
  // table.
  m_rangée = -1;
}

// ---------------------------------------------------------------------------
// Buttons and panels

void EcranHistmemo::commande(int n) {
  // Any command first closes both panels. Cases 1 and 3 then prepare Frame2 and break to the
  // common display at the end, while the other cases return.
  Frame1->hide();
  Frame2->hide();
  CacherBulle();
  switch (n) {
    case 0:
      EnregistrerMémento();
      // A text whose write failed stays, with its flag, for the next save.
      if (!magasinMémento().MémentoModifié) texte().clear();
      FermerÉcrans(0);
      return;
    case 1: {
      const int données = Grille2->Rows() - 1;
      if (données < 1) return;
      Frame2->setTitle(QStringLiteral("Imprimer"));
      int lignes = données - 1;
      Label3->setText(QStringLiteral("Imprimer les événements présentés dans ce tableau.") + QLatin1Char('\n') +
                      versÉcran(NombrePagesPortrait(520, lignes)));
      Label3->show();
      Option2(0)->hide();
      Option2(1)->hide();
      m_suppression = false;
      Command2(0)->setText(QStringLiteral("Imprimer"));
      break;
    }
    case 2:
      // The text is saved but not emptied, so the next screen finds it in memory and need not read
      // it again.
      EnregistrerMémento();
      FermerÉcrans(0);
      chargerÉcran(QStringLiteral("Memento"));
      return;
    case 3: {
      const int r = Grille2->Row();
      // Deletion needs a data row with a description; on the headings or an empty table nothing
      // opens.
      if (r < 1 || r >= Grille2->Rows() || Grille2->TextMatrix(r, 1).isEmpty()) return;
      Frame2->setTitle(QStringLiteral("Supprimer"));
      Label3->hide();
      Option2(0)->setText(TousLesÉvénements);
      // Kept in the store's encoding because the question asked by supprimer() is built from it;
      // the button gets a converted copy with plain line feeds.
      m_légendeUn = LégendeSupprimerUn(Grille2->TextMatrix(r, 1));
      Option2(1)->setText(versÉcran(m_légendeUn).replace(FinLigne, QStringLiteral("\n")));
      Option2(0)->show();
      Option2(1)->show();
      Option2(1)->setChecked(true);
      m_suppression = true;
      Command2(0)->setText(QStringLiteral("Supprimer"));
      break;
    }
    case 4:
      Option1(0)->setChecked(true);
      offrirValeur(Text1, versÉcran(DateDuJour()));
      Frame1->show();
      Frame1->raise();
      Command1(0)->setFocus();
      return;
    case 5:
      m_début = m_fin = DateDuJour();
      ConstruireHistorique();
      return;
    case 6: {
      // The week runs from Sunday to Saturday, both included, hence six days added: for Friday
      // 2002-10-25 it goes from 2002-10-20 to 2002-10-26.
      const QDate d = DébutSemaine(LireDate(DateDuJour()));
      m_début = TexteDate(d);
      m_fin = TexteDate(d.addDays(6));
      ConstruireHistorique();
      return;
    }
    default:
      return;
  }
  Frame2->show();
  Frame2->raise();
  Command2(0)->setFocus();
}

void EcranHistmemo::appliquerPériode() {
  m_début = DébutPériode(depuisÉcran(Text1->text()), m_début);
  int option = 0;
  for (int i = 0; i < 5; ++i)
    if (Option1(i)->isChecked()) option = i;
  // The option numbers follow the order of the captions: 0 day, 1 week, 2 month, 3 year, 4
  // everything. The end is counted from the new start, so m_début must be set first.
  m_fin = FinPériode(m_début, option);
  // Forgets the former latest date, which a deletion may have removed, so that the rebuild finds
  // it afresh from the current list.
  if (option == 4) m_dernière = "0000";
  ConstruireHistorique();
}

void EcranHistmemo::boutonPanneau(int i) {
  Frame1->hide();
  Frame2->hide();
  // Noted before acting, because a rebuild sends the cursor back to row 1. Cancelling and printing
  // restore the cell here and clear it; deletion leaves it for retrouverCellule(), which runs when
  // the timer fires.
  m_rangée = Grille2->Row();
  m_colonne = Grille2->Col();
  if (i == 1) {
    if (m_rangée >= 1 && m_rangée < Grille2->Rows()) {
      Grille2->setRow(m_rangée);
      Grille2->setCol(m_colonne);
    }
    m_rangée = -1;
    Grille2->setFocus();
    return;
  }
  if (m_suppression) {
    supprimer();
    return;
  }
  imprimer();
  if (m_rangée >= 1 && m_rangée < Grille2->Rows()) {
    Grille2->setRow(m_rangée);
    Grille2->setCol(m_colonne);
  }
  m_rangée = -1;
  Grille2->setFocus();
}

void EcranHistmemo::supprimer() {
  const bool tous = Option2(0)->isChecked();
  const QByteArray légende = tous ? depuisÉcran(TousLesÉvénements) : m_légendeUn;
  if (Question(versÉcran(QuestionSuppression(légende)))) {
    // The positions are all gathered from the hidden fifth column before the text is touched,
    // since removing one record can shift those after it. The loop covers every data row or just
    // the remembered one: 1 to 8, or 5 to 5.
    QList<int> positions;
    for (int r = tous ? 1 : m_rangée; r <= (tous ? Grille2->Rows() - 1 : m_rangée); ++r)
      if (r >= 1 && r < Grille2->Rows()) positions << static_cast<int>(LireNombre(Grille2->TextMatrix(r, 4)));
    SupprimerLignes(texte(), positions);
    magasinMémento().MémentoModifié = true;
  }
  // Also done after a refusal: the rebuild is what puts the remembered cell back and clears it.
  // After a deletion the changed text makes the list of occurrences be built anew.
  ConstruireHistorique();
}

void EcranHistmemo::imprimer() {
  // Taken from the grid and not from the agenda, so the printout holds the rows and the title of
  // the period on screen.
  QList<LigneImpriméeHistorique> lignes;
  for (int r = 1; r < Grille2->Rows(); ++r) lignes.append({Grille2->TextMatrix(r, 0), Grille2->TextMatrix(r, 1)});
  imprimante().setTitreDocument(QStringLiteral("Historique de l'agenda"));
  ImprimerHistorique(imprimante(), m_titre, lignes);
}

// ---------------------------------------------------------------------------
// Balloons

QString EcranHistmemo::texteBulle(int index) const {
  switch (index) {
    case 20:
      return TexteFermer;
    case 21:
      return QStringLiteral("Imprimer tous les événements/de ce tableau.");
    case 22:
      return QStringLiteral("Ajouter ou modifier/un événement à l'agenda/ou au mémento.");
    case 23:
      return QStringLiteral("Retirer de l'agenda un ou tous les/événements du tableau ci-dessous.");
    case 24:
      return QStringLiteral(
          "À partir d'une date fixée, présenter un/tableau qui contiendra les événements/d'une journée, d'une "
          "semaine, d'un mois/ou d'une année.");
    case 25:
      return QStringLiteral("Présenter seulement les/événements d'aujourd'hui.");
    case 26:
      return QStringLiteral("Présenter tous les événements de/cette semaine (du dimanche au samedi).");
    default:
      return {};
  }
}

QPoint EcranHistmemo::placeBulle(int index) const {
  // Indexes below 20 never reach the array; they go to the base class, as does a number without a
  // button.
  const QPushButton *b = index >= 20 ? Commande1(index - 20) : nullptr;
  if (!b) return Ecran::placeBulle(index);
  // The print button stands at the right edge, so its balloon is moved left: 8700 + 100 - 1750
  // puts it at 7050.
  return {b->x() + Formes::px(100) - (index == 21 ? Formes::px(1750) : 0), b->y() + Formes::px(250)};
}
