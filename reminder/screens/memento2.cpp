/*
 * Shows the due agenda events in a grid where the user can turn each "OUI" into "NON", and hands
 * the refusals to the Rappel object on quitting. The constructor only builds the hidden window and
 * starts a timer; the first tick reads the settings and the agenda, fills and sorts the grid, and
 * shows the window if something is due. Each end goes through terminer(), and m_fin, once set,
 * keeps the load and the quit from running again.
 */
#include "reminder/screens/memento2.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "core/calcul.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"

namespace {

constexpr int RangéesVides = 8;
const QByteArray Oui = "     OUI", Non = "     NON";

// nearbyint follows the current rounding mode, by default halves to the even number: 2.5 gives 2
// and 3.5 gives 4.
int arrondi(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

Memento2::Memento2() : Ecran(9495, 5355) {
  setObjectName(QStringLiteral("Memento2"));
  définirFenêtreSéparée(true);
  // Title, system menu, minimise and close only: without the customise hint
  // the platform gives a top-level window every button, maximise included.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  Formes::fondDe(this, Formes::couleurBGR(0xFFFFC0));
  const double f = Formes::facteurÉcran();

  // Its working folder is the program folder, as its logon entry says.
  QDir::setCurrent(dossierLogiciel());

  // Centred in height on the screen's available area, its frame and title
  // bar included (zoneFenêtres() is that area less the frame).
  if (const QScreen *écran = QGuiApplication::primaryScreen()) {
    const QRect disponible = écran->availableGeometry();
    // The maximum with 0 keeps the title bar within reach when the window is taller than the area.
    move(disponible.left(), disponible.top() + std::max(0, (Formes::zoneFenêtres().height() - height()) / 2));
  }

  Command1 = placer(new QPushButton(QStringLiteral("&Quitter")), 80, 4560, 950, 375);
  policeDe(Command1, 10);
  connect(Command1, &QPushButton::clicked, this, &Memento2::Command1Click);

  auto *aide = Label1.ajouter(0, placer(new QLabel, 1250, 4300, 7500, 975));
  policeDe(aide, 8);
  aide->setWordWrap(true);
  aide->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  aide->setText(QStringLiteral(
      "Un « OUI » dans la seconde colonne indique que l'événement sera présenté à la prochaine ouverture de session si "
      "sa date n'appartient pas alors au passé.\n\nUn « NON » dans cette colonne, retirera cet événement de la "
      "liste au prochain démarrage.\nPour modifier le « OUI » ou le « NON », cliquer dessus."));

  auto *titre = Label1.ajouter(1, new QLabel(QStringLiteral("Mémento"), this));
  titre->setGeometry(0, Formes::px(60), width(), Formes::px(350));
  titre->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  policeDe(titre, 12, false);
  Formes::texteDe(titre, QColor(0, 0, 255));

  Grille2 = placer(new Grille, 60, 430, 9000, 3700);
  Grille2->hide();
  policeDe(Grille2, 8);
  Grille2->setCols(4);
  Grille2->setRows(RangéesVides + 1);
  // The fourth column has no width: it carries each event's record position, unseen by the user.
  int largeurs[] = {arrondi(980 * f), arrondi(880 * f), arrondi(7140 * f), 0};
  {
    // A screen font wider than the design's: the dates and headers still
    // show whole, the description column giving up what they need.
    const QFontMetrics m(Grille2->font());
    auto besoin = [&m](std::initializer_list<const char *> textes) {
      int l = 0;
      for (const char *t : textes) l = std::max(l, m.horizontalAdvance(QString::fromUtf8(t)));
      // Pixels plus a margin of 8, in twips: a text 60 pixels wide needs (60 + 8) x 15 = 1020,
      // which is 40 more than a column of 980.
      return (l + 8) * 15;
    };
    const int plus0 = std::max(0, besoin({"0000-00-00", "Date de", "l'événement"}) - largeurs[0]);
    const int plus1 = std::max(0, besoin({"     NON", "     OUI", "Avertir au", "démarrage"}) - largeurs[1]);
    largeurs[0] += plus0;
    largeurs[1] += plus1;
    // The description gives up exactly what the first two columns gained, so the total width does
    // not change.
    largeurs[2] -= plus0 + plus1;
  }
  for (int c = 0; c < 4; ++c) {
    Grille2->setColWidth(c, largeurs[c]);
    Grille2->setColAlignment(c, Grille::GaucheCentre);
    Grille2->setFixedAlignment(c, Grille::CentreCentre);
  }
  Grille2->setRowHeightMin(arrondi(450 * f));
  Grille2->setTextMatrix(0, 0, depuisÉcran(QStringLiteral("Date de\r\nl'événement")));
  Grille2->setTextMatrix(0, 1, depuisÉcran(QStringLiteral("Avertir au\r\ndémarrage")));
  Grille2->setTextMatrix(0, 2, depuisÉcran(QStringLiteral("Événements")));
  connect(Grille2, &Grille::MouseDown, this, &Memento2::Grille2MouseDown);

  // The tick needs a running event loop, so the constructor returns first and its caller has time
  // to connect termine().
  Minuterie1.setSingleShot(true);
  Minuterie1.setInterval(1);
  connect(&Minuterie1, &QTimer::timeout, this, &Memento2::Timer1Timer);
  Minuterie1.start();
}

void Memento2::terminer(Fin fin) {
  // Set before the signal, so that a receiver of termine() already reads the right fin().
  m_fin = fin;
  hide();
  emit termine();
}

void Memento2::Timer1Timer() {
  Minuterie1.stop();
  if (m_fin != Fin::EnCours) return;

  m_rappel.lireparamètre(dossierLogiciel());
  if (m_rappel.MémentoAuDémarrage != "6") return terminer(Fin::Option);

  if (m_rappel.LireMémento(m_rappel.cheminAgenda()) != Rappel::Lecture::Lu) return terminer(Fin::TexteCourt);

  m_aujourdhui = aujourdhui();
  setWindowTitle(QStringLiteral("FOYALIS  (") + DateLongue(m_aujourdhui) + QLatin1Char(')'));
  // Sorted as text, a blank cell would come before the dates. The "z" here and the "a" before each
  // date put "a2026-12-15" ahead of the empty rows; both letters are removed after the sort.
  for (int r = 1; r <= RangéesVides; ++r) Grille2->setTextMatrix(r, 0, "z");

  const double f = Formes::facteurÉcran();
  const int largeur = Grille2->ColPos(2) + Grille2->ColWidth(2) + 310;
  déplacer(Grille2, 60, 430, largeur / f, 3700);

  const QList<Rappel::Ligne> dus = m_rappel.ÉvénementsDus(m_aujourdhui);
  // Repeating events may have been moved in memory by now, but saving happens only in
  // Command1Click, so this end leaves the file alone.
  if (dus.isEmpty()) return terminer(Fin::RienDû);
  int i = 1;
  for (const Rappel::Ligne &l : dus) {
    // Row 0 is the header, so the ninth event is the first to need a row beyond the eight
    // prepared.
    if (i >= Grille2->Rows()) Grille2->setRows(i + 1);
    Grille2->setTextMatrix(i, 0, "a" + l.date);
    Grille2->setTextMatrix(i, 1, Oui);
    Grille2->setTextMatrix(i, 2, l.description);
    // Kept in the row itself, so that the position follows its event through the sort.
    Grille2->setTextMatrix(i, 3, ' ' + QByteArray::number(l.position));
    ++i;
  }

  // Dates in order, the empty rows ("z") last.
  Grille2->setRow(1);
  // The selection gives the sort its range, rows 1 to the last, and its key, column 0.
  Grille2->setRowSel(Grille2->Rows() - 1);
  Grille2->setCol(0);
  Grille2->setColSel(0);
  Grille2->Sort(Grille::TriTexteCroissant);
  for (int r = 1; r < Grille2->Rows(); ++r) {
    // Removes the sorting letter; an empty row's "z" leaves a blank cell.
    Grille2->setTextMatrix(r, 0, Grille2->TextMatrix(r, 0).mid(1));
    Grille2->setCellBackColor(r, 0, r % 2 ? Formes::couleurBGR(0xFFFFC0) : Grille2->BackColorBkg());
  }

  m_colonne1Gauche = Grille2->ColPos(1);
  m_colonne1Droite = m_colonne1Gauche + Grille2->ColWidth(1);

  show();
  Grille2->show();
  Grille2->setFocus();
  Grille2->setTopRow(1);
  Grille2->setRow(1);
  Grille2->setCol(2);
  Grille2->setRowSel(1);
  Grille2->setColSel(2);
}

void Memento2::Grille2MouseDown(int, int, int x, int) {
  // Only a click within the edges of the second column, measured at the end of the load, changes
  // an answer.
  if (x < m_colonne1Gauche || x > m_colonne1Droite) return;
  const int r = Grille2->MouseRow();
  if (r < 1) return;
  const QByteArray t = Trim(Grille2->TextMatrix(r, 1));
  // An empty row holds neither word, so a click there changes nothing.
  if (t == "NON")
    Grille2->setTextMatrix(r, 1, Oui);
  else if (t == "OUI")
    Grille2->setTextMatrix(r, 1, Non);
}

void Memento2::Command1Click() {
  // closeEvent comes here too, so a close that follows the end must not apply the refusals a
  // second time.
  if (m_fin != Fin::EnCours) return;
  for (int r = 1; r < Grille2->Rows(); ++r) {
    if (Trim(Grille2->TextMatrix(r, 1)) != "NON") continue;
    // Uses the day fixed at load time, so the answers refer to the day the list was made for even
    // when the window stays open past midnight.
    m_rappel.Refuser(static_cast<int>(LireNombre(Grille2->TextMatrix(r, 3))), m_aujourdhui);
  }
  m_écriture = m_rappel.EnregistrerMémento(montrerAvis);
  // Independent of the result of the write: part of the answers may have been saved while others
  // found no event to apply to.
  if (!m_rappel.RéponsesNonRetenues.isEmpty()) {
    QString liste;
    for (const Rappel::Ligne &l : m_rappel.RéponsesNonRetenues)
      liste += QStringLiteral("\r\n") +
               (Trim(l.date).isEmpty() ? QString() : versÉcran(l.date) + QStringLiteral(" : ")) +
               versÉcran(l.description);
    MsgBox(QStringLiteral("Foyalis a changé l'agenda pendant que le mémento était ouvert. Le « NON » de ces "
                          "événements n'a pas pu être retenu, car Foyalis les a supprimés ou changés "
                          "entre-temps :\r\n") +
               liste,
           vbExclamation, QStringLiteral("Message"));
  }
  if (m_écriture == Rappel::Écriture::Échec)
    MsgBox(QStringLiteral("Le fichier « ") + QDir::toNativeSeparators(trouverFichier(m_rappel.cheminAgenda())) +
               QStringLiteral(" » n'a pas pu être enregistré.\r\nVos réponses ne sont pas retenues : les mêmes "
                              "événements seront présentés au prochain démarrage."),
           vbExclamation, QStringLiteral("Message"));
  terminer(Fin::Quitté);
}

void Memento2::closeEvent(QCloseEvent *e) {
  // Closing the window counts as quitting: the "NON" answers are kept, not dropped.
  Command1Click();
  e->accept();
}
