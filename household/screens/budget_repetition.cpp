// The budget editor's repeat panel Frame3: an amount added to an item on
// every week, two weeks or month between two dates of the year shown, with
// its month calendar Picture1.
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/magasins.h"
#include "household/editionbudget.h"
#include "household/screens/budget.h"
#include "platform/grille.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "household/budget.h"

namespace {

const QColor FondPanneau(236, 240, 248);
const QColor Cyan(0, 255, 255);

// The first and last dates a field falls back to.
const QByteArray DateDébutDéfaut = "01-03";
const QByteArray DateFinDéfaut = "12-31";

// Both numbers are padded to two digits: month 3 and day 7 give "03-07", the form the date fields
// hold.
QString mm_jj(int mois, int jour) {
  return QStringLiteral("%1-%2").arg(mois, 2, 10, QLatin1Char('0')).arg(jour, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Only the frame, the title and the weekday letters are painted here. The day numbers are the
// Label3 labels that lie on top, filled by DessinerCalendrierMois.
void CalendrierMois::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(Qt::black);
  // A drawn outline reaches one pixel past its rectangle on the right and at the bottom, so the
  // rectangle is made smaller to keep these edges inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setFont(font());
  const int haut = Formes::px(180), bas = Formes::px(350);
  p.drawText(QRect(0, 0, width(), haut), Qt::AlignHCenter | Qt::AlignVCenter, m_titre);
  static const char lettres[] = "DLMMJVS";
  // The letters must stay centred over the day cells. Column k has its centre at 20 + 125 + 270k
  // here and at 30 + 115 + 270k for the cells, which is 145 for the first column in both.
  for (int k = 0; k < 7; ++k)
    p.drawText(QRect(Formes::px(20 + 270 * k), haut, Formes::px(250), bas - haut), Qt::AlignCenter,
               QString(QLatin1Char(lettres[k])));
  p.drawLine(0, haut, width(), haut);
}

// ---------------------------------------------------------------------------

void EcranBudget::construireRépétition(const QFont &police) {
  // Not bold, whatever the panel's caption is.
  QFont simple = police;
  simple.setBold(false);
  auto dans = [&, simple](QWidget *cadre, auto *w, double g, double h, double l, double ht) {
    w->setParent(cadre);
    déplacer(w, g, h, l, ht);
    w->setFont(simple);
    w->show();
    return w;
  };
  // The field a label leads to starts right after its text.
  auto après = [&](QLabel *l) { return 120 + Formes::twips(QFontMetrics(police).horizontalAdvance(l->text())) + 30; };

  Frame3 = new QGroupBox(this);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  QFont titre = police;  // the caption; the controls take the plain font
  titre.setBold(true);
  Frame3->setFont(titre);
  Frame3->setAutoFillBackground(true);
  Formes::fondDe(Frame3, FondPanneau);
  déplacer(Frame3, 2550, 660, 5060, 4460);
  Frame3->setMouseTracking(true);
  Frame3->installEventFilter(this);

  auto étiquette = [&](int i, double g, double h, double l, double ht) {
    // Each label is registered under its number, by which ouvrirRépétition and CalculMontant find
    // it again to write its text.
    auto *e = dans(Frame3, new QLabel, g, h, l, ht);
    Label2.ajouter(i, e);
    return e;
  };
  étiquette(0, 120, 300, 4820, 450)->setWordWrap(true);
  étiquette(1, 120, 880, 1800, 240);
  Combo1 = dans(Frame3, new QComboBox, 1900, 840, 3000, 315);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setMaxVisibleItems(16);
  étiquette(2, 120, 1300, 1800, 240);
  Text1.ajouter(0, dans(Frame3, new QLineEdit, 1900, 1270, 1300, 285));
  étiquette(3, 120, 1720, 1800, 240);
  static const char *const fréquences[] = {"à chaque semaine.", "à toutes les 2 semaines.", "à chaque mois."};
  // The order of the buttons has to follow the values of Fréquence, because CalculMontant casts
  // the number of the checked button to it.
  for (int k = 0; k < 3; ++k)
    Option3.ajouter(k, dans(Frame3, new QRadioButton(QString::fromUtf8(fréquences[k])), 1900, 1700 + 240 * k, 2500,
                            240));
  étiquette(4, 120, 2620, 800, 240)->setText(QStringLiteral("À partir du "));
  étiquette(5, 120, 2980, 800, 240)->setText(QStringLiteral("jusqu'au "));
  // Both date fields start at the same place, after the longer of their two labels. The width is
  // measured from the text, so the two labels must have theirs by now.
  const double champDates = std::max(après(Label2(4)), après(Label2(5)));
  for (int k = 1; k <= 2; ++k) {
    Text1.ajouter(k, dans(Frame3, new QLineEdit, champDates, 2590 + 360 * (k - 1), 600, 285));
  }
  étiquette(6, champDates, 3300, 900, 240)->setText(QStringLiteral("mois-jour"));
  étiquette(7, 120, 3640, 1800, 480)->setWordWrap(true);
  static const char *const boutons[] = {"Appliquer", "Annuler"};
  for (int k = 0; k < 2; ++k)
    Command3.ajouter(k, dans(Frame3, new QPushButton(QString::fromUtf8(boutons[k])), 3950, 3700 + 350 * k, 1000, 300));
  Command3.surClic([this](int k) { appliquerRépétition(k == 0); });

  // The calendar.
  Picture1 = dans(Frame3, new CalendrierMois, 1960, 2700, 1930, 1700);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  // Six rows of seven cells hold any month: 31 days that begin in the last column end at cell 36.
  // Cell 15 is in column 1 of row 2, at x 300 and y 750.
  for (int j = 0; j < 42; ++j) {
    auto *c = dans(Picture1, new QLabel, 30 + 270 * (j % 7), 350 + 200 * (j / 7), 230, 200);
    c->setAlignment(Qt::AlignCenter);
    // The cyan is set once for every cell, and setAutoFillBackground then decides which one shows
    // it. This is how the chosen day is marked.
    Formes::fondDe(c, Cyan);
    c->installEventFilter(this);
    Label3.ajouter(j, c);
  }
  static const char *const flèches[] = {"<<", "<", ">", ">>"};
  static const int gauches[] = {560, 930, 1210, 1500}, largeurs[] = {340, 250, 250, 340};
  // The arrows lie over the last row of cells. When the 1st is in the top row, the last day is at
  // most in column 1 there, whose right edge at 530 is left of the first arrow at 560.
  for (int i = 0; i < 4; ++i) {
    auto *b = dans(Picture1, new QPushButton(QString::fromUtf8(flèches[i])), gauches[i], 1360, largeurs[i], 260);
    b->setFocusPolicy(Qt::NoFocus);  // the date field keeps the focus
    b->raise();
    Command4.ajouter(i, b);
  }
  Command4.surClic([this](int i) { boutonCalendrier(i); });
  Picture1->hide();

  // Focus codes for the Tab relay; Enter runs entrée().
  champ(Combo1, 11);
  // The three text fields get the codes 20, 21 and 22. boutonCalendrier and cliquerJour compare
  // ChampActif with 21 and 22, and subtract 20 to find the date field.
  for (int k = 0; k < 3; ++k) champ(Text1(k), 20 + k);
  for (int k = 0; k < 3; ++k) champ(Option3(k), 30 + k);
  for (QWidget *w : std::initializer_list<QWidget *>{Combo1, Text1(0), Text1(1), Text1(2), Option3(0), Option3(1),
                                                      Option3(2)})
    w->installEventFilter(this);
  // Every two weeks the first time; then the one chosen before.
  Option3(1)->setChecked(true);
  // With false, a change of frequency only renews the count shown in Label2(7); the budget is not
  // touched.
  Option3.surClic([this](int) { CalculMontant(false); });
  StopFrame3();
  Frame3->hide();
}

// ClickFocus takes these controls out of Qt's own Tab order, while a click can still give them the
// focus.
void EcranBudget::StopFrame3() {
  for (QWidget *w : std::initializer_list<QWidget *>{Combo1, Text1(0), Text1(1), Text1(2), Option3(0), Option3(1),
                                                      Option3(2), Command3(0), Command3(1)})
    w->setFocusPolicy(Qt::ClickFocus);
}

void EcranBudget::ouvrirRépétition() {
  Frame2->hide();
  Cadre->hide();
  Frame3->raise();
  Frame3->show();
  CacherBulle();
  BulleÀAfficher = -1;

  const bool revenus = GenreOpération(Opération) == GenreBudget::Revenus;
  const QString genre = versÉcran(MotsGenre(Opération));
  const QString item = revenus ? QStringLiteral("du revenu") : QStringLiteral("de la dépense ");
  Frame3->setTitle(QStringLiteral("Répéter des ") + genre);
  Label2(0)->setText(QStringLiteral("Le montant indiqué ci-dessous sera ajouté à ceux déjà écrits dans les ") + genre +
                     QStringLiteral("."));
  Label2(1)->setText(QStringLiteral("Item ") + item);
  Label2(2)->setText(QStringLiteral("Montant ") + item + QStringLiteral(" "));
  Label2(3)->setText(QStringLiteral("Répéter ") + (revenus ? QStringLiteral("ce revenu") : QStringLiteral("cette dépense")) +
                     QStringLiteral(" ..."));
  Label2(7)->clear();

  Combo1->clear();
  // The list ends at the first row without a name, so the combo's index i always stands for grid
  // row i + 1. CalculMontant relies on this to find the item.
  for (int r = 1; r <= 50 && !Grille2->TextMatrix(r, 1).isEmpty(); ++r)
    Combo1->addItem(versÉcran(Grille2->TextMatrix(r, 1)));
  Text1(0)->clear();
  offrirValeur(Text1(1), QString::fromLatin1(DateDébutDéfaut));
  offrirValeur(Text1(2), QString::fromLatin1(DateFinDéfaut));
  Picture1->hide();
  // -1 means that no day cell is marked yet.
  CaseJour = -1;
  // The year is read from the block once per opening. The calendar and the list of dates both work
  // with this value.
  AnnéeRépétition = AnnéeBloc(bloc()).toInt();
  // The item being edited is offered first: row 4 selects index 3. A row outside the list falls
  // back to the first item.
  if (Combo1->count() > 0)
    Combo1->setCurrentIndex(LigneÉditée >= 1 && LigneÉditée <= Combo1->count() ? LigneÉditée - 1 : 0);
  StopFrame3();
  Text1(0)->setFocus(Qt::OtherFocusReason);
}

// The panel is hidden before the calculation, so a refusal is reported with the panel already
// closed. The editing then resumes in column 2 of the same row.
void EcranBudget::appliquerRépétition(bool appliquer) {
  const int rangée = LigneÉditée;
  Frame3->hide();
  if (appliquer) CalculMontant(true);
  reprendreÉdition(rangée, 2);
}

void EcranBudget::règleMontant() {
  const MontantVérifié v = VérifieMontant(depuisÉcran(Text1(0)->text()));
  Text1(0)->setText(versÉcran(v.forme));
}

// k is 1 for the first date and 2 for the last. The field is rewritten with the date that
// DateRépétition makes of it, given that field's own default.
void EcranBudget::règleDate(int k) {
  const QByteArray défaut = k == 1 ? DateDébutDéfaut : DateFinDéfaut;
  Text1(k)->setText(QString::fromLatin1(DateRépétition(depuisÉcran(Text1(k)->text()), défaut, AnnéeRépétition)));
}

// Serves both the preview and the real thing. With false it writes in Label2(7) how many times the
// amount would be added; with true it adds the amount to the block.
void EcranBudget::CalculMontant(bool appliquer) {
  const QByteArray x = Trim(depuisÉcran(Text1(0)->text()));
  Label2(7)->clear();
  if (x.isEmpty()) return;
  int s = 0;
  if (appliquer) {
    const int i = Combo1->currentIndex();
    // The combo counts from 0 and CaseLigne is read by grid row, so index 2 reads CaseLigne[3]. A
    // row without a positive entry ends the call with nothing changed.
    if (i < 0 || i + 1 > NbLignes) return;
    s = CaseLigne[static_cast<size_t>(i + 1)];
    if (s <= 0) return;
  }
  Fréquence f = Fréquence::Semaine;
  for (int k = 0; k < 3; ++k)
    if (Option3(k)->isChecked()) f = static_cast<Fréquence>(k);
  // The fields go through DateRépétition again here, so the calculation does not depend on
  // règleDate having rewritten them first.
  const QByteArray premier = DateRépétition(depuisÉcran(Text1(1)->text()), DateDébutDéfaut, AnnéeRépétition);
  const QByteArray dernier = DateRépétition(depuisÉcran(Text1(2)->text()), DateFinDéfaut, AnnéeRépétition);
  const QList<QDate> dates = OccurrencesRépétition(AnnéeRépétition, premier, dernier, f);
  if (dates.isEmpty()) return;
  if (!appliquer) {
    Label2(7)->setText(versÉcran(TexteCompteRépétition(static_cast<int>(dates.size()), x)));
    return;
  }
  const bool réel = Opération == 3 || Opération == 6;
  const RésultatSaisie r = AppliquerRépétition(bloc(), DébutItems, s, réel, dates, x);
  // A refusal leaves before the budget is marked as modified and before the grid is refilled.
  if (!r.accepté) {
    Avertir(r.message);
    return;
  }
  magasinBudget().BudgetModifié = true;
  RemplirGrilleBudget();
}

// The month and day are taken from the field as far as it is typed. "03-15" gives both; "4" has no
// hyphen, so it gives month 4 and the day keeps its earlier value.
void EcranBudget::DessinerCalendrierMois(int champ) {
  const QByteArray t = depuisÉcran(Text1(champ)->text());
  const int tiret = t.indexOf('-');
  const QByteArray mois = tiret < 0 ? t : t.left(tiret), jour = tiret < 0 ? QByteArray() : t.mid(tiret + 1, 2);
  if (!Trim(mois).isEmpty()) MoisCalendrier = static_cast<int>(LireNombre(mois));
  if (!Trim(jour).isEmpty()) JourCalendrier = static_cast<int>(LireNombre(jour));
  if (MoisCalendrier < 1 || MoisCalendrier > 12) MoisCalendrier = 1;
  const int N = JoursCalendrier(AnnéeRépétition, MoisCalendrier);
  // The day is limited once the length of the month is known: 31 in a month of 30 days becomes 30.
  // This keeps the cell computed below on a real day.
  JourCalendrier = std::clamp(JourCalendrier, 1, N);
  // The two backward arrows are off in January, the two forward ones in December.
  for (int i = 0; i < 4; ++i) Command4(i)->setEnabled(i <= 1 ? MoisCalendrier >= 2 : MoisCalendrier <= 11);

  // w is the cell of the 1st. With w = 3, cell 3 shows 1 and a month of 31 days ends at cell 33;
  // the cells outside stay blank.
  const int w = PremierJourCalendrier(AnnéeRépétition, MoisCalendrier);
  Picture1->définirTitre(versÉcran(NomMois(MoisCalendrier)) + QLatin1Char(' ') + QString::number(AnnéeRépétition));
  for (int j = 0; j < 42; ++j) {
    QLabel *c = Label3(j);
    c->setAutoFillBackground(false);
    const int d = j - w + 1;
    c->setText(d >= 1 && d <= N ? QString::number(d) : QString());
  }
  // The inverse of the formula above: with w = 3, day 15 is in cell 17.
  CaseJour = w + JourCalendrier - 1;
  Label3(CaseJour)->setAutoFillBackground(true);
  for (int i = 0; i < 4; ++i) Command4(i)->raise();
  Picture1->raise();
  Picture1->show();
}

void EcranBudget::boutonCalendrier(int i) {
  switch (i) {
    case 0: MoisCalendrier = 1; break;
    case 1: MoisCalendrier = std::max(1, MoisCalendrier - 1); break;
    case 2: MoisCalendrier = std::min(12, MoisCalendrier + 1); break;
    default: MoisCalendrier = 12; break;
  }
  // The arrows take no focus, so ChampActif still tells which date field the calendar belongs to.
  if (ChampActif == 21 || ChampActif == 22) {
    const int k = ChampActif - 20;
    // A day the new month lacks is lowered until it exists.
    Text1(k)->setText(QString::fromLatin1(
        DateRépétition(mm_jj(MoisCalendrier, JourCalendrier).toLatin1(), k == 1 ? DateDébutDéfaut : DateFinDéfaut,
                       AnnéeRépétition)));
    Text1(k)->setFocus(Qt::OtherFocusReason);
    // Giving the focus to a field that already has it sends no FocusIn, so the calendar is redrawn
    // explicitly.
    DessinerCalendrierMois(k);
  }
  CalculMontant(false);
}

void EcranBudget::cliquerJour(int j) {
  const QString t = Label3(j)->text();
  // Blank cells and the day already marked are ignored; in these cases the calendar stays open.
  if (t.isEmpty() || j == CaseJour) return;
  if (CaseJour >= 0) Label3(CaseJour)->setAutoFillBackground(false);
  CaseJour = j;
  Label3(j)->setAutoFillBackground(true);
  JourCalendrier = t.toInt();
  // The chosen day is written with the month on display, and the calendar closes.
  if (ChampActif == 21 || ChampActif == 22) {
    Text1(ChampActif - 20)->setText(mm_jj(MoisCalendrier, JourCalendrier));
    Picture1->hide();
  }
  CalculMontant(false);
}

// Events of the panels' controls: true stops the event.
bool EcranBudget::filtrePanneaux(QObject *o, QEvent *e) {
  const QEvent::Type type = e->type();
  const bool clic =
      type == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton;
  if (o == Frame3 || o == Frame2 || o == Cadre || Label4.indexDe(o) >= 0) {
    if (type == QEvent::MouseMove || type == QEvent::Enter) {
      MoletteActive = 0;
      // Over Cadre or a tile, a bubble numbered 20 to 29 is hidden. Over Frame2 and Frame3 it
      // stays.
      if (o != Frame3 && o != Frame2 && bulleAffichée() >= 20 && bulleAffichée() <= 29) CacherBulle();
    }
    if (const int tuile = Label4.indexDe(o); tuile >= 0 && clic) {
      cliquerCarreau(tuile);
      return true;
    }
    return false;
  }
  if (const int j = Label3.indexDe(o); j >= 0) {
    if (!clic) return false;
    cliquerJour(j);
    return true;
  }
  if (Option2.indexDe(o) >= 0) {
    if (type != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent *>(e)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
    // "Annuler" is the panel's default button.
    Command2(1)->click();
    return true;
  }
  const int k = Text1.indexDe(o);
  if (o != Combo1 && k < 0 && Option3.indexDe(o) < 0) return false;
  if (type == QEvent::FocusIn) {
    if (o == Combo1) MoletteActive = 0;
    // The calendar goes with the two date fields only: the focus entering the amount, the item
    // list or a frequency hides it.
    if (k == 1 || k == 2) DessinerCalendrierMois(k);
    else Picture1->hide();
  } else if (type == QEvent::FocusOut && k >= 0) {
    // The field is put in its final form first, so that the count is made from the text the user
    // now sees.
    if (k == 0) règleMontant();
    else règleDate(k);
    CalculMontant(false);
  } else if (type == QEvent::KeyPress && k >= 0) {
    auto *touche = static_cast<QKeyEvent *>(e);
    // The limits are 11 characters for the amount and 5 for a date, as in "12-31".
    if (saisiePleine(Text1(k), touche, k == 0 ? 11 : 5)) return true;
    if (k == 0) return toucheMontant(Text1(0), touche);
    // The dates: the digits and "-".
    const QString t = touche->text();
    // True stops the key. Control characters below code 30, such as Backspace, and shortcuts pass,
    // as do a single digit or hyphen; a letter is stopped.
    return !t.isEmpty() && !raccourci(touche) && t[0].unicode() >= 30 && !(t.size() == 1 && (t[0] == u'-' || (t[0] >= u'0' && t[0] <= u'9')));
  }
  return false;
}
