/*
 * Edits the agenda one day at a time: two calendars choose the date, a list shows its events, and
 * a text box with option buttons holds the event being written. That event lives in m_é, where
 * PositionÉvénement locates its record in the text, 0 standing for a new one, and ÉvénementModifié
 * tells that the controls have to be taken over. A click on a day or on the list, and most
 * buttons, commit it through VérifieChang21() before the display changes. MémentoModifié concerns
 * the whole text and stays up until it is written. The end of the code registers this screen and
 * the history screen by name.
 */
#include "organizer/screens/memento.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTimer>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "organizer/historique.h"
#include "organizer/screens/histmemo.h"
#include "platform/ajustement.h"
#include "platform/texte.h"
#include "organizer/memento.h"

namespace {

QByteArray &texte() { return magasinMémento().TexteMémento; }
// Raises the flag of the whole text only; the flag of the event, m_é.ÉvénementModifié, is raised
// separately where its content changes.
void marquerChangé() { magasinMémento().MémentoModifié = true; }

const QString TitreListe = QStringLiteral("Liste des événements");
const QString TitreDescription = QStringLiteral("Description de l'événement choisi.");
// Starts with Sunday, in step with the offset that dessinerUn() computes for the first of the
// month.
const char *const Initiales[7] = {"D", "L", "M", "M", "J", "V", "S"};

QString dateEnMots(const QDate &d) { return versÉcran(DateEnMots(TexteDate(d))); }

}  // namespace

// ---------------------------------------------------------------------------
// Calendar

CalendrierMemento::CalendrierMemento(QWidget *parent) : QFrame(parent) {
  setMouseTracking(true);
  setAutoFillBackground(true);
  Formes::fondDe(this, QColor(255, 255, 255));
}

void CalendrierMemento::définirTitre(const QString &titre) {
  m_titre = titre;
  update();
}

void CalendrierMemento::paintEvent(QPaintEvent *e) {
  // The frame is drawn first, then the title, initials and rules over it. The day numbers are not
  // painted here: they are child labels placed below the second rule.
  QFrame::paintEvent(e);
  QPainter p(this);
  p.setFont(font());
  p.setPen(Qt::black);
  const QFontMetrics m(font());
  if (!m_titre.isEmpty()) {
    const int x = (width() - m.horizontalAdvance(m_titre)) / 2;
    p.drawText(x, Formes::px(20) + m.ascent(), m_titre);
  }
  for (int c = 0; c < 7; ++c) {
    const QString l = QString::fromLatin1(Initiales[c]);
    // The step of 370 is that of the day labels, so each initial falls over its column. drawText()
    // takes the baseline, which is why the ascent is added to the height below.
    const int x = Formes::px(c * 370 + 205) - m.horizontalAdvance(l) / 2;
    p.drawText(x, Formes::px(260) + m.ascent(), l);
  }
  p.drawLine(0, Formes::px(240), width(), Formes::px(240));
  p.drawLine(0, Formes::px(460), width(), Formes::px(460));
}

// ---------------------------------------------------------------------------
// Controls

EcranMemento::EcranMemento() : Ecran(9480, 6165) {
  margesBulle(90, 55, 180, 110);
  Timer1.setInterval(1);
  construire();
}

EcranMemento::~EcranMemento() = default;

template <class W>
W *EcranMemento::dans(QWidget *cadre, W *w, double gauche, double haut, double largeur, double hauteur) {
  // setParent() hides the widget in Qt, so show() has to follow. Size 8 is set here, and the
  // calendars and day labels set theirs afterwards.
  w->setParent(cadre);
  déplacer(w, gauche, haut, largeur, hauteur);
  w->setFont(policeÉcran(8));
  w->show();
  return w;
}

void EcranMemento::cacherSurSurvol(QWidget *w) {
  // Without tracking, Qt sends moves only while a button is held. The filter returns false, so
  // other filters on the same widget and the widget itself still get the event.
  w->setMouseTracking(true);
  auto *f = new FiltreEvenements(w);
  f->gestionnaire = [this](QObject *, QEvent *e) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) CacherBulle();
    return false;
  };
  w->installEventFilter(f);
}

void EcranMemento::construire() {
  Formes::fondDe(this, QColor(236, 233, 216));
  Label3.ajouter(3, barreTitre(QStringLiteral("Agenda et mémento")));
  policeDe(Label3(3), 9, true, true);
  cacherSurSurvol(Label3(3));

  // The number n is the code handled by commande(), independent of the place on screen. An
  // ampersand marks the letter of the keyboard shortcut.
  const struct {
    int n;
    const char *légende;
    double g, h, l, ht;
  } boutons[] = {
      // Widths after the captions, so that every caption shows whole.
      {0, "Fermer", 20, 250, 650, 240},
      {1, "Modifier les options", 700, 250, 1800, 240},
      {3, "Règles de l'agenda", 2530, 250, 1750, 240},
      {2, "Historique de l'agenda et du mémento", 4310, 250, 3350, 240},
      {11, "Mois &précédents", 60, 5140, 1480, 280},
      {12, "Mois &suivants", 1590, 5140, 1330, 280},
      {6, "A&nnée précédente", 60, 5460, 1480, 280},
      {7, "Année s&uivante", 1590, 5460, 1330, 280},
      {8, "&Ajouter un événement", 3040, 2950, 1950, 280},
      {9, "Suppri&mer l'événement ci-dessus", 5020, 2950, 2700, 280},
      {10, "&Terminer cette date", 7750, 2950, 1620, 280},
      {13, "&Changer la date\nde l'événement choisi", 7750, 4650, 1600, 480},
  };
  for (const auto &b : boutons) {
    auto *w = placer(new QPushButton(QString::fromUtf8(b.légende)), b.g, b.h, b.l, b.ht);
    Commande1.ajouter(b.n, w);
    // Only the buttons of the top row have balloons, with indexes 20 to 23.
    if (b.n <= 3) aide(w, 20 + b.n);
    if (b.n == 9 || b.n == 10 || b.n == 13) policeDe(w, 7);
  }
  // Shown only while an existing event is open and its description has the focus; see the focus
  // filter of Text1.
  Commande1(13)->hide();
  Commande1.surClic([this](int n) { commande(n); });

  // The calendars.
  Cadre = placer(new QFrame, 80, 860, 2850, 4250);
  Cadre->setFrameShape(QFrame::Panel);
  Cadre->setFrameShadow(QFrame::Sunken);
  cacherSurSurvol(Cadre);
  for (int c = 0; c < 2; ++c) {
    auto *cal = dans(Cadre, new CalendrierMemento, 95, c == 0 ? 60 : 2200, 2655, 1985);
    cal->setFont(policeÉcran(9));
    Picture1.ajouter(c, cal);
    cacherSurSurvol(cal);
    Tableau<QLabel> &jours = c == 0 ? Label1 : Label2;
    // Six weeks of seven cells hold any month: 31 days starting on a Saturday reach the 37th cell.
    // Cell 9 is column 2 of the second week, at 780 across and 720 down.
    for (int k = 0; k < 42; ++k) {
      auto *l = dans(cal, new QLabel, (k % 7) * 370 + 40, (k / 7) * 240 + 480, 300, 240);
      l->setFont(policeÉcran(9));
      l->setAlignment(Qt::AlignCenter);
      l->setLineWidth(1);
      l->hide();
      jours.ajouter(k, l);
      auto *f = new FiltreEvenements(l);
      // A left press on a day is consumed, so it does not go on to the calendar behind the label.
      f->gestionnaire = [this, c, k](QObject *, QEvent *e) {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
          pressionJour(c, k);
          return true;
        }
        return false;
      };
      l->installEventFilter(f);
    }
    // A click into a calendar outside the days hides the change-date panel.
    auto *f = new FiltreEvenements(cal);
    f->gestionnaire = [this](QObject *, QEvent *e) {
      if (e->type() == QEvent::MouseButtonPress) Frame3->hide();
      return false;
    };
    cal->installEventFilter(f);
  }

  // The list and the description.
  Label3.ajouter(0, placer(new QLabel(TitreListe), 3040, 630, 6330, 210));
  List1 = placer(new QListWidget, 3040, 840, 6330, 1230);
  List1->setFocusPolicy(Qt::ClickFocus);
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  cacherSurSurvol(List1->viewport());
  auto *filtreListe = new FiltreEvenements(List1->viewport());
  // Press, double click and release are all consumed: the list never selects by itself. The press
  // commits the event in progress, which may rebuild the list, and only the release opens the
  // event chosen.
  filtreListe->gestionnaire = [this](QObject *, QEvent *e) {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        List1->setFocus(Qt::MouseFocusReason);
        pressionListe(static_cast<QMouseEvent *>(e));
        return true;
      case QEvent::MouseButtonDblClick:
        // Qt sends a second release after a double click. This mark makes that release give the
        // focus back to the text without opening the event again.
        m_marque = true;
        return true;
      case QEvent::MouseButtonRelease:
        relâchementListe();
        return true;
      default:
        return false;
    }
  };
  List1->viewport()->installEventFilter(filtreListe);

  Label3.ajouter(1, placer(new QLabel(TitreDescription), 3040, 2210, 6330, 210));
  for (int i : {0, 1}) cacherSurSurvol(Label3(i));
  Text1 = placer(new QTextEdit, 3040, 2420, 6330, 495);
  // Typed text only; its lines apart.
  Text1->setAcceptRichText(false);
  espacerLignes(Text1);
  Text1->setFocusPolicy(Qt::ClickFocus);
  Text1->setTabChangesFocus(false);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *filtreTexte = new FiltreEvenements(Text1);
  filtreTexte->gestionnaire = [this](QObject *, QEvent *e) {
    switch (e->type()) {
      case QEvent::KeyPress:
        return toucheTexte(static_cast<QKeyEvent *>(e));
      case QEvent::FocusIn:
        // The change-date button makes sense only for an event already recorded, hence the test on
        // the position. The code 100 is the one entrée() knows for this box.
        Commande1(13)->setVisible(m_é.PositionÉvénement > 0);
        ChampActif = 100;
        return false;
      default:
        return false;
    }
  };
  Text1->installEventFilter(filtreTexte);
  auto *filtreClic = new FiltreEvenements(Text1->viewport());
  filtreClic->gestionnaire = [this](QObject *, QEvent *e) {
    // Without a chosen day the press is swallowed, so the box does not take the focus and nothing
    // can be typed that would belong to no date.
    if (e->type() == QEvent::MouseButtonPress && !jourChoisi()) {
      messageSansJour();
      return true;
    }
    return false;
  };
  Text1->viewport()->installEventFilter(filtreClic);
  connect(Text1, &QTextEdit::textChanged, this, [this] {
    QString t = Text1->toPlainText();
    if (t.size() > LongueurDescriptionMémento) {
      // At most 120 characters, however they came in.
      const QSignalBlocker b(Text1);
      // Signals are blocked during the replacement, since setPlainText() would otherwise call this
      // same handler again.
      t.truncate(LongueurDescriptionMémento);
      Text1->setPlainText(t);
      Text1->moveCursor(QTextCursor::End);
    }
    // m_programme is up while the code itself fills or empties the box, so opening an event does
    // not count as a change. The two panels below are updated in either case.
    if (!m_programme) {
      m_é.ÉvénementModifié = true;
      marquerChangé();
    }
    const bool plein = !t.isEmpty();
    Frame1(0)->setVisible(plein);
    Frame1(1)->setVisible(plein);
  });

  // Start-up display and repetition.
  auto *présentation = Frame1.ajouter(
      0, placer(new QGroupBox(QStringLiteral("Présentation de cet événement à l'ouverture de session")), 3040, 3380,
                6330, 1080));
  Option1.ajouter(0, dans(présentation, new QRadioButton(QStringLiteral(
                                            "Ne pas afficher cet événement à l'ouverture de session.")),
                          150, 250, 6000, 260));
  Option1.ajouter(1, dans(présentation, new QRadioButton(QStringLiteral(
                                            "Afficher cet événement seulement le jour de sa date.")),
                          150, 510, 6000, 260));
  Option1.ajouter(2, dans(présentation, new QRadioButton(QStringLiteral("Afficher cet événement")), 150, 770, 2050,
                          260));
  Combo1 = dans(présentation, new QComboBox, 2220, 745, 700, 300);
  for (int n : JoursAvisMémento) Combo1->addItem(QString::number(n));
  Combo1->setCurrentText(QStringLiteral("3"));
  Combo1->setFocusPolicy(Qt::ClickFocus);
  Label4 = dans(présentation, new QLabel(QStringLiteral("jour(s) avant sa date.")), 3000, 770, 2500, 260);
  auto *répétition =
      Frame1.ajouter(1, placer(new QGroupBox(QStringLiteral("Répétition de cet événement")), 3040, 4480, 3700, 1040));
  const char *const répétitions[3] = {"Ne pas répéter l'événement.", "Répéter l'événement à chaque mois.",
                                      "Répéter l'événement à tous les ans."};
  // Option1 holds several exclusive groups in one array, because Qt excludes radio buttons by
  // parent: 0 to 2 for display, 3 to 5 for repetition, 6 and 7 for start-up, 8 to 11 for the
  // delay. These numbers are also the stored values.
  for (int i = 0; i < 3; ++i)
    Option1.ajouter(3 + i, dans(répétition, new QRadioButton(QString::fromUtf8(répétitions[i])), 150,
                                250 + 250 * i, 3450, 250));
  for (QGroupBox *g : Frame1) {
    g->setFont(policeÉcran(8, true, true));
    for (QWidget *w : g->findChildren<QWidget *>()) w->setFont(policeÉcran(8));
    g->hide();
  }
  // Field codes are the option number plus 10; entrée() subtracts it again. The day box has code
  // 20.
  for (int n = 0; n <= 5; ++n) champ(Option1(n), 10 + n);
  champ(Combo1, 20);
  auto *filtreCombo = new FiltreEvenements(Combo1);
  filtreCombo->gestionnaire = [this](QObject *, QEvent *e) {
    // Merely entering the box marks the event as changed, so its number of days is taken over at
    // the next commit.
    if (e->type() == QEvent::FocusIn) {
      m_é.ÉvénementModifié = true;
      marquerChangé();
    }
    return false;
  };
  Combo1->installEventFilter(filtreCombo);
  // activated comes from a choice by the user, not from setCurrentText(). Picking a number of days
  // implies the option to show the event that many days ahead, so option 2 is checked with it.
  connect(Combo1, &QComboBox::activated, this, [this](int) {
    Frame3->hide();
    Option1(2)->setChecked(true);
  });

  auto *instructions = placer(
      new QLabel(QStringLiteral("Une date encadrée contient des événements.\nPour écrire un événement, cliquer sur sa "
                                "date; puis, taper sa description.\nPour modifier ou lire un événement, cliquer "
                                "dessus dans la liste du haut.")),
      3040, 5520, 6330, 600);
  Formes::texteDe(instructions, Qt::black);
  instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label3.ajouter(2, instructions);

  construireOptions();
  construireChangementDate();

  // clicked does not fire on setChecked(), so the code can set the buttons while opening an event
  // without marking it changed or moving the focus.
  Option1.surSignal(&QRadioButton::clicked, [this](int n, bool) {
    Frame3->hide();
    ChoisirOption(n);
  });
}

void EcranMemento::construireOptions() {
  Frame2 = placer(new QGroupBox(QStringLiteral("Options du mémento")), 1320, 1460, 6735, 3500);
  Frame2->setFont(policeÉcran(10, true, true));
  Frame2->setAutoFillBackground(true);
  Formes::fondDe(Frame2, QColor(255, 255, 224));
  cacherSurSurvol(Frame2);
  // Two frames are needed, not one: each is the parent of its own radio buttons and so keeps the
  // start-up choice apart from the deletion delay.
  QFrame *images[2];
  for (int i = 0; i < 2; ++i) {
    images[i] = dans(Frame2, new QFrame, 120, i == 0 ? 330 : 1450, 6495, i == 0 ? 1050 : 1400);
    images[i]->setFrameShape(QFrame::Panel);
    images[i]->setFrameShadow(QFrame::Sunken);
    cacherSurSurvol(images[i]);
    auto *f = new FiltreEvenements(images[i]);
    f->gestionnaire = [this](QObject *, QEvent *e) {
      if (e->type() == QEvent::MouseButtonPress) Frame3->hide();
      return false;
    };
    images[i]->installEventFilter(f);
  }
  dans(images[0], new QLabel(QStringLiteral("Les événements seront-ils présentés à l'ouverture de session?")), 120, 90,
       6200, 240);
  Option1.ajouter(6, dans(images[0], new QRadioButton(QStringLiteral(
                                         "Oui, si cette option est choisie lors de l'écriture des messages.")),
                          240, 380, 6100, 260));
  Option1.ajouter(7, dans(images[0], new QRadioButton(QStringLiteral(
                                         "Non, même si cette option est choisie lors de l'écriture des messages.")),
                          240, 660, 6100, 260));
  dans(images[1], new QLabel(QStringLiteral("Les événements qui ne se répètent pas seront supprimés ...")), 120, 90,
       6200, 240);
  // Delay i is Option1(8 + i), and DuréeMémento keeps that number, 8 to 11. The first two go in
  // the left column, the last two in the right: i = 3 lies at 3300 across and 610 down.
  const char *const délais[4] = {"le lendemain de leur date.", "un mois après leur date.",
                                 "trois mois après leur date.", "un an après leur date."};
  // Buttons of two columns, one group: the four exclude one another.
  for (int i = 0; i < 4; ++i)
    Option1.ajouter(8 + i, dans(images[1], new QRadioButton(QString::fromUtf8(délais[i])), i < 2 ? 240 : 3300,
                                360 + 250 * (i % 2), 2900, 250));
  auto *avis = dans(images[1],
                    new QLabel(QStringLiteral("Vous devez supprimer vous-mêmes les événements qui se répètent\nà tous "
                                              "les mois ou à tous les ans.")),
                    120, 860, 6200, 480);
  avis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Command1.ajouter(0, dans(Frame2, new QPushButton(QStringLiteral("Appliquer")), 1900, 2980, 1300, 375));
  Command1.ajouter(1, dans(Frame2, new QPushButton(QStringLiteral("Annuler")), 3500, 2980, 1300, 375));
  Command1.surClic([this](int i) {
    Frame3->hide();
    if (i == 0)
      appliquerOptions();
    else
      Frame2->hide();
  });
  for (int n = 6; n <= 11; ++n) {
    QRadioButton *b = Option1(n);
    auto *f = new FiltreEvenements(b);
    // Enter on one of these buttons acts like a click: ChoisirOption() checks it and moves the
    // focus on to the delay or to the apply button.
    f->gestionnaire = [this, n](QObject *, QEvent *e) {
      if (e->type() == QEvent::FocusIn) ChampActif = 10 + n;
      if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
          ChoisirOption(n);
          return true;
        }
      }
      return false;
    };
    b->installEventFilter(f);
  }
  Frame2->hide();
}

void EcranMemento::construireChangementDate() {
  Frame3 = placer(new QGroupBox(QStringLiteral("Modifier la date d'un événement")), 4400, 2950, 3500, 1900);
  Frame3->setFont(policeÉcran(8, true, true));
  Frame3->setAutoFillBackground(true);
  Formes::fondDe(Frame3, QColor(255, 255, 224));
  auto *consigne = dans(Frame3,
                        new QLabel(QStringLiteral(
                            "Indiquer une autre date (année-mois-jour) pour l'événement choisi ci-dessus.")),
                        150, 300, 3200, 520);
  consigne->setWordWrap(true);
  Label5.ajouter(2, consigne);
  Label5.ajouter(3, dans(Frame3, new QLabel(QStringLiteral("Date :")), 500, 990, 600, 260));
  Text2.ajouter(0, dans(Frame3, new QLineEdit, 1150, 950, 1300, 300));
  Text2(0)->setMaxLength(10);
  // Returning true refuses the key. Enter is refused as well, so the date is applied with the
  // button.
  Text2.surTouche([](int, QKeyEvent *e) {
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return true;
    const QString t = e->text();
    // Keys without text, such as the arrows, and control characters, such as backspace, must pass
    // or the field could not be edited.
    if (t.isEmpty() || t.at(0).unicode() < 32) return false;
    // isDigit() also accepts the digits of other scripts, hence the limit to codes below 128.
    // appliquerDate() still checks that the whole is a date.
    for (QChar c : t)
      if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('-')) return true;
    return false;
  });
  Command2.ajouter(0, dans(Frame3, new QPushButton(QStringLiteral("Appliquer")), 400, 1420, 1200, 350));
  Command2.ajouter(1, dans(Frame3, new QPushButton(QStringLiteral("Annuler")), 1900, 1420, 1200, 350));
  Command2.surClic([this](int i) {
    if (i == 0)
      appliquerDate();
    else
      Frame3->hide();
  });
  Frame3->hide();
}

// ---------------------------------------------------------------------------
// Load

// The record being typed goes into the agenda before it is written.
SaisieEnCours EcranMemento::saisieEnCours() const {
  return magasinMémento().MémentoModifié ? SaisieEnCours::Fiche : SaisieEnCours::Aucune;
}

bool EcranMemento::validerSaisie() {
  // Answers true in every case: an event in progress is put into the text and never holds up the
  // closing.
  VérifieChang21();
  return true;
}

void EcranMemento::aprèsChargement() {
  // A text already in memory is kept, whether left by the history screen or by a write that
  // failed.
  if (texte().isEmpty()) LireMémento();
  m_é = {};
  ChampActif = 0;
  BulleÀAfficher = -1;
  Option1(2)->setChecked(true);
  Option1(3)->setChecked(true);
  const QDate jour = aujourdhui();
  int mois = jour.month(), année = jour.year();
  // Stored before the drawing, because DessinerCalendriers() moves its arguments on to the
  // following month.
  m_mois[0] = mois;
  m_année[0] = année;
  DessinerCalendriers(mois, année);
  // Opens on today's events, so the user can type at once without choosing a day.
  if (QLabel *l = étiquetteDuJour(0, jour.day())) ListerÉvénementsDuJour(0, Label1.indexDe(l));
  // The focus is given once control is back in the event loop. By then the screen may be gone or
  // unloaded, hence the guarded pointer and the test.
  QPointer<EcranMemento> moi(this);
  QTimer::singleShot(0, this, [moi] {
    if (!moi || moi->déchargé()) return;
    if (moi->jourChoisi()) moi->Text1->setFocus(Qt::OtherFocusReason);
    moi->m_chargé = true;
  });
}

QLabel *EcranMemento::étiquetteDuJour(int c, int jour) const {
  // Cells outside the month are hidden and skipped. isHidden() looks at the label alone, so the
  // search also works while the window is not yet on screen, as it may not be during loading.
  for (int k = 0; k < 42; ++k) {
    QLabel *l = étiquetteJour(c, k);
    if (!l->isHidden() && l->text() == QString::number(jour)) return l;
  }
  return nullptr;
}

bool EcranMemento::jourEncadré(int c, int jour) const {
  const QLabel *l = étiquetteDuJour(c, jour);
  return l && l->frameShape() == QFrame::Box;
}

// ---------------------------------------------------------------------------
// Calendars

void EcranMemento::DessinerCalendriers(int &mois, int &année) {
  // Worked out before the month is advanced, since both arguments change below.
  const bool dernier = année == 9999 && mois == 11;
  dessinerUn(0, mois, année, false);
  // December rolls over to January: December 2002 on top gives January 2003 below.
  if (++mois > 12) {
    mois = 1;
    ++année;
  }
  // After November 9999 the second calendar stays empty: its next month has no year.
  dessinerUn(1, mois, année, dernier);
  m_mois[1] = mois;
  m_année[1] = année;
  // dessinerUn() has cleared every highlight, so there is no chosen cell to restore. m_calListé
  // and m_étiquetteListée are left alone because appliquerDate() uses them after a redraw.
  m_calChoisi = -1;
  m_étiquetteChoisie = -1;
}

// The box round a day is what marks it as having events, and jourEncadré() reads that state back
// from the label.
void EcranMemento::encadrer(QLabel *l, bool oui) { l->setFrameShape(oui ? QFrame::Box : QFrame::NoFrame); }

void EcranMemento::choisirÉtiquette(QLabel *l, bool oui) {
  l->setAutoFillBackground(oui);
  if (oui) Formes::fondDe(l, QColor(192, 192, 192));
}

void EcranMemento::dessinerUn(int c, int mois, int année, bool vide) {
  CalendrierMemento *cal = Picture1(c);
  // All 42 cells are reset first: the first of the month moves from one column to another, and a
  // cell used before may have no day now.
  for (int k = 0; k < 42; ++k) {
    QLabel *l = étiquetteJour(c, k);
    l->hide();
    encadrer(l, false);
    choisirÉtiquette(l, false);
    l->clear();
  }
  if (vide || année < 1 || année > 9999 || mois < 1 || mois > 12) {
    cal->définirTitre(QString());
    return;
  }
  cal->définirTitre(versÉcran(NomMois(mois)) + QLatin1Char(' ') + QString::number(année));
  const QDate premier(année, mois, 1);
  // Qt numbers Monday 1 to Sunday 7, and the remainder turns Sunday into 0. October 2002 begins on
  // a Tuesday: the offset is 2, and the 25th falls in cell 26, column 5, Friday.
  const int décalage = premier.dayOfWeek() % 7;
  const QByteArray &t = texte();
  for (int j = 1; j <= premier.daysInMonth(); ++j) {
    QLabel *l = étiquetteJour(c, décalage + j - 1);
    l->setText(QString::number(j));
    l->show();
    encadrer(l, JourAÉvénements(t, année, mois, j));
  }
}

// ---------------------------------------------------------------------------
// The chosen day and its events

void EcranMemento::ListerÉvénementsDuJour(int c, int k) {
  // Dropped before any check, so even a click that lists nothing leaves no record open. The caller
  // must already have committed the event in progress, as pressionJour() does.
  m_é.PositionÉvénement = 0;
  if (c < 0 || c > 1 || k < 0 || k > 41) return;
  // Remembered apart from the highlighted cell, which a redraw forgets.
  m_calListé = c;
  m_étiquetteListée = k;
  if (m_calChoisi >= 0 && m_étiquetteChoisie >= 0) choisirÉtiquette(étiquetteJour(m_calChoisi, m_étiquetteChoisie), false);
  QLabel *l = étiquetteJour(c, k);
  if (l->isHidden()) return;
  choisirÉtiquette(l, true);
  m_calChoisi = c;
  m_étiquetteChoisie = k;
  // The label holds only the day; month and year come from the calendar it belongs to.
  m_é.jour = QDate(m_année[c], m_mois[c], l->text().toInt());
  const QString date = dateEnMots(m_é.jour);
  Label3(0)->setText(TitreListe + QStringLiteral(" du ") + date);
  Label3(1)->setText(TitreDescription + QStringLiteral("  (Date : le ") + date + QLatin1Char(')'));
  m_liste = ListerJour(texte(), m_é.jour);
  afficherListe();
  viderTexte();
  // The default is a digit character: '2' - '0' gives 2, the button to check. Repetition starts at
  // option 3, no repeat.
  const char a = AffichageParDéfaut();
  Option1(a - '0')->setChecked(true);
  Option1(3)->setChecked(true);
  Text1->setFocus(Qt::OtherFocusReason);
}

void EcranMemento::afficherListe() {
  List1->clear();
  for (const ÉvénementListé &e : m_liste) {
    auto *it = new QListWidgetItem(versÉcran(e.description), List1);
    // Each item carries the position of its record in the text. Rows are found by it and not by
    // their caption, as two events may have the same description.
    it->setData(Qt::UserRole, e.position);
  }
}

void EcranMemento::viderTexte() {
  // clear() emits textChanged at once, so the flag must be up around it or emptying the box would
  // count as a change by the user. The same signal hides the display and repetition panels.
  m_programme = true;
  Text1->clear();
  m_programme = false;
  m_é.description.clear();
}

void EcranMemento::AfficherÉvénement(int index) {
  QListWidgetItem *it = List1->item(index);
  if (!it) return;
  const int p = it->data(Qt::UserRole).toInt();
  m_é.PositionÉvénement = p;
  if (p <= 0) return;
  // Opening replaces the whole record, so the change flag is saved and put back around it.
  const bool modifié = m_é.ÉvénementModifié;
  m_é = OuvrirÉvénement(texte(), p, m_é.jour);
  m_é.ÉvénementModifié = modifié;
  m_programme = true;
  Text1->setPlainText(versÉcran(m_é.description));
  m_programme = false;
  Combo1->setCurrentText(QString::number(m_é.jours));
  Option1(m_é.affichage - '0')->setChecked(true);
  Option1(m_é.répétition - '0')->setChecked(true);
  Text1->setFocus(Qt::OtherFocusReason);
  Text1->moveCursor(QTextCursor::End);
  // If the box already had the focus, no focus event comes to reveal the change-date button, so it
  // is set here too. The position is above zero at this point.
  Commande1(13)->setVisible(Text1->hasFocus());
}

int EcranMemento::optionCochée(int premier, int dernier) const {
  for (int n = premier; n <= dernier; ++n)
    if (Option1(n)->isChecked()) return n;
  return -1;
}

void EcranMemento::lireContrôles() {
  // Copies the controls into m_é, with the choices as digit characters: option 4 becomes '4'. With
  // nothing checked, display falls back to '0' and repetition to '3'. Text that is no number reads
  // as 0 and is raised to one day.
  m_é.description = depuisÉcran(Text1->toPlainText());
  const int a = optionCochée(0, 2);
  m_é.affichage = static_cast<char>('0' + std::max(0, a));
  const int r = optionCochée(3, 5);
  m_é.répétition = static_cast<char>('0' + (r < 0 ? 3 : r));
  m_é.jours = std::max(1, Combo1->currentText().toInt());
}

void EcranMemento::VérifieChang21() {
  // Nothing is read or written for an event left untouched. The global function of the same name
  // does the work on the text; this method only gathers the controls for it.
  if (!m_é.ÉvénementModifié) return;
  lireContrôles();
  ::VérifieChang21(texte(), m_é);
}

void EcranMemento::étapeListe() {
  List1->clearSelection();
  // The controls are read again even when nothing was changed, as ÉtapeListe() works from m_é. Its
  // result says whether the chosen day keeps its box, so a day gains or loses its frame without
  // redrawing the calendar.
  lireContrôles();
  const bool encadré = ÉtapeListe(texte(), m_liste, m_é);
  afficherListe();
  if (m_calChoisi >= 0 && m_étiquetteChoisie >= 0) encadrer(étiquetteJour(m_calChoisi, m_étiquetteChoisie), encadré);
}

void EcranMemento::quitterLeJour() {
  Label3(0)->setText(TitreListe);
  Label3(1)->setText(TitreDescription);
  m_liste.clear();
  List1->clear();
  viderTexte();
  m_é.PositionÉvénement = 0;
  // An invalid date stands for no day chosen; commande(13) refuses to open its panel in that
  // state.
  m_é.jour = QDate();
}

void EcranMemento::messageSansJour() {
  Avertir(QStringLiteral("Avant d'écrire un événement,") + FinLigne + QStringLiteral("choisir une date en cliquant") +
          FinLigne + QStringLiteral("dans calendrier de gauche."));
}

bool EcranMemento::toucheTexte(QKeyEvent *e) {
  if (!jourChoisi()) return true;
  const int k = e->key();
  // Enter and Tab lead to the display options and are not inserted.
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab) {
    focusAffichage();
    return true;
  }
  // The key has not reached the box yet, so the flag goes up before the text changes. Keys that
  // only move the cursor raise it as well.
  m_é.ÉvénementModifié = true;
  marquerChangé();
  return false;
}

void EcranMemento::focusAffichage() { Option1(std::max(0, optionCochée(0, 2)))->setFocus(Qt::OtherFocusReason); }

void EcranMemento::focusRépétition() {
  const int r = optionCochée(3, 5);
  Option1(r < 0 ? 3 : r)->setFocus(Qt::OtherFocusReason);
}

void EcranMemento::ChoisirOption(int n) {
  if (n < 0 || n > 11) return;
  ChoisirOptionMémento(m_é, n);
  marquerChangé();
  Option1(n)->setChecked(true);
  // The focus leads through the form in order: display, then repetition, then back to the text.
  // Option 2 stops first at the number of days, and the options panel goes from start-up to delay
  // to the apply button.
  if (n <= 1) {
    focusRépétition();
  } else if (n == 2) {
    if (Combo1->currentText().isEmpty()) Combo1->setCurrentText(QStringLiteral("1"));
    Combo1->setFocus(Qt::OtherFocusReason);
  } else if (n <= 5) {
    Text1->setFocus(Qt::OtherFocusReason);
  } else if (n <= 7) {
    const int d = optionCochée(8, 11);
    Option1(d < 0 ? 8 : d)->setFocus(Qt::OtherFocusReason);
  } else {
    Command1(0)->setFocus(Qt::OtherFocusReason);
  }
}

void EcranMemento::entrée(int code) {
  // Codes 10 to 15 are the options 0 to 5, 20 is the number of days and 100 the description.
  if (code >= 10 && code <= 15) {
    ChoisirOption(code - 10);
  } else if (code == 20) {
    m_é.ÉvénementModifié = true;
    marquerChangé();
    focusRépétition();
  } else if (code == 100) {
    if (jourChoisi()) focusAffichage();
  }
}

// ---------------------------------------------------------------------------
// Mouse on the days and the list

void EcranMemento::pressionJour(int c, int k) {
  CacherBulle();
  Frame3->hide();
  Commande1(13)->hide();
  // The commit must come before the new day is listed, because m_é still carries the former date.
  // Code 10 also empties the list and the box.
  if (m_é.ÉvénementModifié) commande(10);
  ListerÉvénementsDuJour(c, k);
}

void EcranMemento::pressionListe(QMouseEvent *e) {
  Frame3->hide();
  if (m_marque) return;
  if (!jourChoisi()) {
    m_indexPressé = -1;
    messageSansJour();
    return;
  }
  // The item is noted before the commit below, which clears and refills the list and would leave
  // the pointer dangling. A press on the empty part gives index -1.
  QListWidgetItem *it = List1->itemAt(e->position().toPoint());
  m_indexPressé = it ? List1->row(it) : -1;
  m_positionPressée = it ? it->data(Qt::UserRole).toInt() : 0;
  // Code 8 writes the event and refreshes the list while keeping the same day chosen.
  if (m_é.ÉvénementModifié) commande(8);
}

void EcranMemento::relâchementListe() {
  if (m_marque) {
    // Second release of a double click: the mark is taken down so that the next press counts
    // again.
    m_marque = false;
    Text1->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!jourChoisi()) return;
  if (m_indexPressé < 0 || m_indexPressé >= List1->count()) {
    Text1->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The commit of the press may have moved the items: the event pressed is
  // found again by its record. When that commit removed it (its description
  // emptied), no other event is opened in its place.
  if (m_positionPressée > 0) {
    int trouvé = -1;
    for (int i = 0; i < List1->count(); ++i)
      if (List1->item(i)->data(Qt::UserRole).toInt() == m_positionPressée) trouvé = i;
    if (trouvé < 0) {
      Text1->setFocus(Qt::OtherFocusReason);
      return;
    }
    m_indexPressé = trouvé;
  }
  List1->setCurrentRow(m_indexPressé);
  AfficherÉvénement(m_indexPressé);
}

// ---------------------------------------------------------------------------
// Buttons

void EcranMemento::commande(int n) {
  Frame3->hide();
  // Codes 1, 3 and 13 leave the open event in place, so its change-date button may stay.
  if (n != 1 && n != 3 && n != 13) Commande1(13)->hide();
  ChampActif = 0;
  CacherBulle();
  // Code 9 is about to delete the event, so writing it first would be pointless. For code 13,
  // appliquerDate() reads the controls itself when the new date is applied.
  if (n != 9 && n != 13) VérifieChang21();
  // These commands leave the day. Its list and frame are brought up to date first, because
  // quitterLeJour() then forgets the date.
  if (n == 0 || n == 2 || n == 6 || n == 7 || n == 10 || n == 11 || n == 12) {
    étapeListe();
    quitterLeJour();
  }
  switch (n) {
    case 0:
      validerSiSaisie();
      EnregistrerMémento();
      // A text whose write failed stays, with its flag, for the next save.
      if (!magasinMémento().MémentoModifié) texte().clear();
      FermerÉcrans(0);
      return;
    case 1:
      ouvrirOptions();
      return;
    case 2:
      // The text stays in memory after the save, so the history screen lists from it directly.
      validerSiSaisie();
      EnregistrerMémento();
      FermerÉcrans(0);
      chargerÉcran(QStringLiteral("histmemo"));
      return;
    case 3:
      Avertir(QStringLiteral("Pour que les événements soient ordonnés selon leur heure, il faut respecter les "
                             "conventions ci-dessous.") +
              FinLigne + FinLigne +
              QStringLiteral("-Les premiers caractères de la description de l'événement indiqueront son heure") +
              FinLigne + QStringLiteral("(Exemple : 11h15 Rendez-vous chez le dentiste).") + FinLigne +
              QStringLiteral("-Pour indiquer l'heure, vous devrez toujours écrire deux chiffres. Si l'heure est plus "
                             "petite que 10, vous la précédez d'un zéro (Exemple : 09h45 Téléphoner à Talo).") +
              FinLigne +
              QStringLiteral("-Si vous utilisez seulement les douze premiers nombres pour indiquer l'heure, vous "
                             "précisez le moment de la journée en tapant «*AM» ou «*PM» devant l'heure (Exemple : "
                             "*AM09h45 Appeler Bruvel).") +
              FinLigne + QStringLiteral("-Pour séparer les heures des minutes, utilisez toujours le même caractère") +
              FinLigne + QStringLiteral("(Exemples : 13:35  ou 13h35).") + FinLigne + FinLigne +
              QStringLiteral("Le menu «Historiques - Historique de l'agenda» permet d'imprimer votre agenda."));
      return;
    case 6:
    case 7: {
      // The year stops at 9998 because the second calendar may need the next one: December 9998 is
      // followed by January 9999. Local copies are passed since the drawing advances them.
      int mois = m_mois[0], année = std::clamp(m_année[0] + (n == 6 ? -1 : 1), 101, 9998);
      m_mois[0] = mois;
      m_année[0] = année;
      DessinerCalendriers(mois, année);
      return;
    }
    case 8:
      // The event typed so far is already committed above. The position goes back to 0 below, so
      // the next text starts a new event on the same day.
      étapeListe();
      viderTexte();
      m_é.PositionÉvénement = 0;
      Text1->setFocus(Qt::OtherFocusReason);
      return;
    case 9: {
      const QString description = Text1->toPlainText().trimmed();
      // There must be a recorded event on display; text typed but never committed has position 0
      // and is not touched.
      if (m_é.PositionÉvénement <= 0 || description.isEmpty()) return;
      if (Question(QStringLiteral("Désirez-vous supprimer l'événement ...") + FinLigne + QStringLiteral("«") +
                   description + QStringLiteral("» ?"))) {
        EffacerÉvénement(texte(), m_é.PositionÉvénement);
        // Emptied before étapeListe(), which reads the controls again: with the description still
        // in the box, the deleted event would be handed back.
        viderTexte();
        étapeListe();
        marquerChangé();
        m_é.PositionÉvénement = 0;
      }
      Text1->setFocus(Qt::OtherFocusReason);
      return;
    }
    case 11:
    case 12: {
      // Moves by two months so that both calendars change: from January 2003, going back gives
      // month -1, corrected to November 2002.
      int mois = m_mois[0] + (n == 11 ? -2 : 2), année = m_année[0];
      if (mois < 1) {
        mois += 12;
        --année;
      } else if (mois > 12) {
        mois -= 12;
        ++année;
      }
      if (année < 101) {
        année = 101;
        mois = 1;
      } else if (année > 9998) {
        année = 9999;
        mois = 11;
      }
      m_mois[0] = mois;
      m_année[0] = année;
      DessinerCalendriers(mois, année);
      return;
    }
    case 13:
      if (!m_é.jour.isValid()) return;
      offrirValeur(Text2(0), versÉcran(TexteDate(m_é.jour)));
      Frame3->show();
      Frame3->raise();
      Text2(0)->setFocus(Qt::OtherFocusReason);
      curseurAuBout(Text2(0));
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------------------
// Panels

void EcranMemento::appliquerDate() {
  // An impossible day is brought down to the end of its month: 2002-02-30 becomes 2002-02-28.
  // Input that is no date is invalid and leaves the panel open for another try.
  const QDate d = DateSaisieAbaissée(depuisÉcran(Text2(0)->text()));
  if (!d.isValid()) {
    Avertir(QStringLiteral("Écrire l'année, le mois et le jour") + FinLigne + QStringLiteral("de la date.") +
            FinLigne + QStringLiteral("Exemple : 2002-10-25"));
    Text2(0)->setFocus(Qt::OtherFocusReason);
    Text2(0)->end(false);
    return;
  }
  // A day its month lacks was lowered: the box shows the date used.
  Text2(0)->setText(versÉcran(TexteDate(d)));
  marquerChangé();
  // Text and options not yet committed are read first, since the date change works from m_é.
  lireContrôles();
  if (!ChangerDateÉvénement(texte(), m_é, d)) return;
  int mois = m_mois[0], année = m_année[0];
  // Redrawn because the move can change the frame of both the old and the new day. The day listed
  // before is then listed again, so the view does not follow the event to its new date.
  DessinerCalendriers(mois, année);
  ListerÉvénementsDuJour(m_calListé, m_étiquetteListée);
  viderTexte();
  m_é.PositionÉvénement = 0;
  Frame3->hide();
}

void EcranMemento::ouvrirOptions() {
  const int démarrage = paramètres().MémentoAuDémarrage == "7" ? 7 : 6;
  // A reference to the parameter itself: a value outside 8 to 11 is replaced by 9, one month, in
  // the parameters and not just on screen.
  int &durée = paramètres().DuréeMémento;
  if (durée < 8 || durée > 11) durée = 9;
  Option1(démarrage)->setChecked(true);
  Option1(durée)->setChecked(true);
  Frame2->show();
  Frame2->raise();
  Option1(démarrage)->setFocus(Qt::OtherFocusReason);
}

void EcranMemento::appliquerOptions() {
  Frame2->hide();
  paramètres().MémentoAuDémarrage = Option1(7)->isChecked() ? "7" : "6";
  const int d = optionCochée(8, 11);
  paramètres().DuréeMémento = d < 0 ? 8 : d;
  // Flags the agenda text as well, so it is written at the next save; the parameters are written
  // at once.
  marquerChangé();
  EcrireParamètres();
}

// ---------------------------------------------------------------------------
// Balloons

QString EcranMemento::texteBulle(int index) const {
  switch (index) {
    case 20:
      return TexteFermer;
    case 21:
      return QStringLiteral(
          "Choisir si les événements seront ou non/affichés à l'ouverture de session/et indiquer le délai avant la "
          "suppression/des événements.");
    case 22:
      return QStringLiteral("Présenter tous les événements/en ordre chronologique.");
    case 23:
      return QStringLiteral("Liste des conventions à/respecter dans la rédaction/d'un agenda.");
    default:
      return {};
  }
}

QPoint EcranMemento::placeBulle(int index) const {
  // The balloons share one height, 540, just under the top row of buttons, which ends at 490.
  // Other indexes go to the base class.
  if (const QPushButton *b = Commande1(index - 20); b && index >= 20 && index <= 23)
    return {b->x() + Formes::px(100), Formes::px(540)};
  return Ecran::placeBulle(index);
}

void enregistrerÉcransAgenda() {
  // The names must match those given to chargerÉcran() by the two screens, capitals included. Each
  // function builds a new screen when called.
  enregistrerÉcran(QStringLiteral("Memento"), [] { return new EcranMemento; });
  enregistrerÉcran(QStringLiteral("histmemo"), [] { return new EcranHistmemo; });
}
