/*
 * Builds the player's form, its fixed window and the start sequence that joins them. Picking an
 * album loads its text, refills the section list and counts the photos; picking sections starts a
 * short timer that updates the selection and the button's tooltip; the button prepares a slide
 * list and loads the viewer under the name Diapo1. The form's album name, text, folder and slide
 * list are the shared state, read by the function registered for Diapo1 when it runs. The start
 * sets the screen factor before building the form, and reads the settings before listing albums,
 * since the last album comes from them.
 */
#include "player/screens/diapo0.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "albums/album.h"
#include "albums/listediapo.h"
#include "albums/screens/album2.h"
#include "albums/screens/panneauoptions.h"
#include "core/conventions.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "player/lecteur.h"

namespace {

const QString TexteToutesSections = QStringLiteral("< Toutes les sections >");
constexpr int DonnéeToutes = -1;
// Blue in the high byte, red in the low: 0xFFFF00 is cyan here, not yellow.
constexpr quint32 Cyan = 0xFFFF00;
constexpr quint32 FondAideLecteur = 0xE0E0E0;

}  // namespace

Diapo0::Diapo0(const QString &dossierDiapo) : Ecran(Largeur, Hauteur), DossierDiapo(dossierDiapo) {
  const QColor fond = Formes::couleurBGR(Cyan);
  setAutoFillBackground(true);
  Formes::fondDe(this, fond);
  const QFont police = policeÉcran(8);
  auto étiquette = [&](int i, const QString &t, double haut) {
    auto *l = placer(new QLabel(t), 120, haut, 2775, 210);
    l->setFont(police);
    Label2.ajouter(i, l);
  };
  étiquette(0, QStringLiteral("Liste des albums"), 240);
  List3 = placer(new QListWidget, 120, 460, 2775, 1450);
  étiquette(1, QStringLiteral("Liste des sections"), 460 + 1450 + 70);
  auto *sections = placer(new QListWidget, 120, 460 + 1450 + 250, 2775, 3600);
  sections->setSelectionMode(QAbstractItemView::MultiSelection);
  List1.ajouter(1, sections);
  Commande3 = placer(new QPushButton(QStringLiteral("Visionner les sections choisies")), 270,
                     460 + 1450 + 250 + 3600, 2440, 250);
  for (QWidget *w : std::initializer_list<QWidget *>{List3, sections, Commande3, Label2(0), Label2(1)}) {
    w->setFont(police);
    w->setFocusPolicy(w == Commande3 ? Qt::ClickFocus : Qt::StrongFocus);
  }
  Options = new PanneauOptions(this, 3000, 240);
  Options->définirFond(fond);
  Options->show();

  // One shot after 1 ms: the handler runs from the event loop, once the list has finished with the
  // click.
  Timer2.setInterval(1);
  Timer2.setSingleShot(true);
  connect(&Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
  connect(List3, &QListWidget::itemClicked, this, [this] { clicList3(); });
  connect(sections, &QListWidget::itemClicked, this, [this] { clicList1(); });
  connect(Commande3, &QPushButton::clicked, this, [this] { visionner(); });
}

void Diapo0::listerAlbums() {
  DossierAlbums = DossierAlbumsLecteur(DossierDiapo);
  paramètres().DossierAlbums = depuisÉcran(DossierAlbums);
  const AlbumsLecteur a = ListerAlbumsLecteur(DossierAlbums, paramètres().DernierAlbum);
  List3->clear();
  for (const QByteArray &nom : a.albums) List3->addItem(versÉcran(nom));
  paramètres().DernierAlbum = a.dernier;
  NomAlbum = a.dernier;
  for (int i = 0; i < List3->count(); ++i)
    if (depuisÉcran(List3->item(i)->text()) == NomAlbum) {
      // setCurrentRow() does not emit itemClicked, so the click handler is called by hand. A name
      // that is not in the list loads nothing.
      List3->setCurrentRow(i);
      clicList3();
      break;
    }
}

void Diapo0::clicList3() {
  if (!List3->currentItem()) return;
  NomAlbum = depuisÉcran(List3->currentItem()->text());
  paramètres().DernierAlbum = NomAlbum;
  TexteAlbum = OuvrirAlbumLecteur(DossierAlbums, NomAlbum);
  QListWidget *l = List1(1);
  l->clear();
  m_toutesChoisies = false;
  // A text of 6400 bytes or fewer, the empty one of a failed opening included, leaves the section
  // list empty.
  if (TexteAlbum.size() > 6400) {
    auto *toutes = new QListWidgetItem(TexteToutesSections);
    toutes->setData(Qt::UserRole, DonnéeToutes);
    l->addItem(toutes);
    QList<CaseSection> cases;
    for (int s : SectionsNommées(TexteAlbum)) cases.append(LireCaseSection(TexteAlbum, s));
    // Names that differ only in case share a key and fall back on their raw bytes, so their order
    // does not depend on the album's. Comparison is by byte: "Été" comes after "Zoo".
    std::stable_sort(cases.begin(), cases.end(), [](const CaseSection &a, const CaseSection &b) {
      const QByteArray ka = majuscules(a.nom), kb = majuscules(b.nom);
      return ka != kb ? ka < kb : a.nom < b.nom;
    });
    for (const CaseSection &s : cases) {
      auto *e = new QListWidgetItem(versÉcran(s.nom));
      e->setData(Qt::UserRole, int(s.code));
      l->addItem(e);
    }
  }
  m_comptes = CompterPhotosSections(TexteAlbum, DossierAlbums + versÉcran(NomAlbum) + QLatin1Char('/'));
  // Called directly, so the tooltip matches the new album at once and a wait left by an earlier
  // click is ended.
  Timer2Timer();
}

void Diapo0::clicList1() {
  // Further clicks during the wait are dropped; Timer2Timer reads the whole selection anyway and
  // clears the flag.
  if (m_calculEnCours) return;
  m_calculEnCours = true;
  Timer2.start();
}

void Diapo0::Timer2Timer() {
  Timer2.stop();
  QListWidget *l = List1(1);
  // Row 0 stands for all sections and acts only while it is the current row. Deselecting a single
  // section leaves row 0 selected and m_toutesChoisies true, so the next click on row 0 deselects
  // it and clears the rest.
  if (l->count() > 0 && l->currentRow() == 0) {
    const bool choisie = l->item(0)->isSelected();
    if (choisie)
      for (int i = 1; i < l->count(); ++i) l->item(i)->setSelected(true);
    else if (m_toutesChoisies)
      for (int i = 1; i < l->count(); ++i) l->item(i)->setSelected(false);
    m_toutesChoisies = choisie;
  }
  int photos = 0, sections = 0;
  for (int i = 1; i < l->count(); ++i) {
    if (!l->item(i)->isSelected()) continue;
    // Code 44 is index 0 of the counts. A code outside them adds no photos, but its section still
    // counts.
    const int k = l->item(i)->data(Qt::UserRole).toInt() - 44;
    if (k >= 0 && k < static_cast<int>(m_comptes.photos.size())) photos += m_comptes.photos[static_cast<size_t>(k)];
    ++sections;
  }
  Commande3->setToolTip(BulleVisionnerSections(photos, sections));
  m_calculEnCours = false;
}

void Diapo0::visionner() {
  const DemandeVisionnement demande = DemandeSectionsChoisies(List1(1), *Options);
  ContexteVisionnement c;
  c.avis = montrerAvis;
  c.texteAlbum = &TexteAlbum;
  c.ordreAléatoire = paramètres().OrdreAléatoire;
  c.liste = &ListeDiapo;
  c.écrireParamètres = [] { EcrireParamètresLecteur(); };
  if (PréparerVisionnement(demande, c) != IssueVisionnement::ÀOuvrir) return;
  // The viewer's factor is fixed from its first load on.
  Formes::définirFacteurÉcran(1.25);
  // The cast holds because démarrerLecteur registers an Album2 under this name; a null result is
  // passed over.
  auto *v = static_cast<Album2 *>(rechargerÉcran(QStringLiteral("Diapo1")));
  if (v) Formes::fondDe(v->Picture2, Formes::couleurBGR(FondAideLecteur));
}

FenetreDiapo::FenetreDiapo(Diapo0 *diapo) : m_diapo(diapo) {
  setWindowTitle(QStringLiteral("Albums de photos créés avec Foyalis"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  QMenuBar *barre = menuBar();
  barre->setNativeMenuBar(false);
  menuQuitter = barre->addAction(QStringLiteral("&Quitter"));
  menuAide = barre->addAction(QStringLiteral("&Aide"));
  menuInformations = barre->addAction(QStringLiteral("&Informations"));
  connect(menuQuitter, &QAction::triggered, this, [this] { quitter(); });
  connect(menuAide, &QAction::triggered, this, [] { MsgBox(MessageUsageLecteur(), vbExclamation); });
  connect(menuInformations, &QAction::triggered, this,
          [] { MsgBox(MessageInformationsLecteur(), vbExclamation); });
  setCentralWidget(diapo);
  // Below the controls the window keeps the start window's colour.
  setAutoFillBackground(true);
  Formes::fondDe(this, Formes::couleurBGR(Cyan));
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(10.5);
  barre->setFont(f);
}

void FenetreDiapo::quitter() { close(); }

void FenetreDiapo::closeEvent(QCloseEvent *e) {
  // The settings are saved and the screens unloaded once, even if a second close event arrives.
  if (!m_fini) {
    m_fini = true;
    EcrireParamètresLecteur();
    for (const QString &nom : écransChargés()) déchargerÉcran(nom);
  }
  e->accept();
}

// Takes the usual factor unless the form would then be too tall. At factor 1 a pixel is 15 twips:
// 768 pixels with a 24-pixel menu leave 744, or 11160 twips, which divided by the form's height
// plus 10 gives the largest factor that fits. The result does not go below 0.5.
double FacteurFenêtreLecteur(QSize écran, int hauteurDisponible, int menu) {
  const double f = Formes::calculerFacteurÉcran(écran.width(), écran.height());
  // The window is the screen's height less 10 x f twips; the form and the menu bar fit in it.
  const double plus = (hauteurDisponible - menu) * 15.0 / (Diapo0::Hauteur + 10);
  // Below 1 on a screen too short for the form at 1.
  return std::max(0.5, std::min(f, plus));
}

FenetreDiapo *démarrerLecteur(const QString &dossierDiapo) {
  QString dossier = dossierDiapo;
  if (!dossier.endsWith(QLatin1Char('/'))) dossier += QLatin1Char('/');
  if (QScreen *s = QGuiApplication::primaryScreen()) {
    // A throwaway menu bar gives the height to set aside, as the real one does not exist yet.
    QMenuBar barre;
    barre.addMenu(QStringLiteral("&Quitter"));
    Formes::définirFacteurÉcran(
        FacteurFenêtreLecteur(s->size(), Formes::zoneFenêtres().height(), barre.sizeHint().height()));
  }
  Formes::définirPolice(QStringLiteral("Arial"));
  const bool absents = LireParamètresLecteur(dossier);
  if (ConsommerMarqueurImport()) return nullptr;

  auto *diapo = new Diapo0(dossier);
  diapo->ParamètresAbsents = absents;
  diapo->Options->activer(true);
  auto *fenêtre = new FenetreDiapo(diapo);
  // The window deletes itself on closing, and the form with it as its central widget; the returned
  // pointer must not be used after that.
  fenêtre->setAttribute(Qt::WA_DeleteOnClose);
  // Runs when the viewer is loaded, not here, so it takes the list and album of that moment. The
  // bare pointer needs the form to be alive then.
  enregistrerÉcran(QStringLiteral("Diapo1"), [diapo] {
    SourceDiapo s;
    s.liste = diapo->ListeDiapo;
    s.texteAlbum = diapo->TexteAlbum;
    s.dossierAlbum = diapo->DossierAlbums + versÉcran(diapo->NomAlbum) + QLatin1Char('/');
    s.fichiersOrdinaires = true;
    return new Album2(s, &diapo->ListeDiapo);
  });
  const double f = Formes::facteurÉcran();
  // The window's frame (its title bar) stays on the screen too.
  const QSize écran = QGuiApplication::primaryScreen() ? Formes::zoneFenêtres() : QSize(640, 480);
  // 10 x f twips in pixels: at 1.25 that is 0.83, rounded to 1, so 768 gives 767. The floor is
  // 200.
  const int hauteur = std::max(200, écran.height() - static_cast<int>(std::lround(10 * f / 15)));
  fenêtre->setFixedSize(diapo->width(), hauteur);
  fenêtre->move(std::max(0, (écran.width() - diapo->width()) / 2), 0);
  fenêtre->show();
  // No settings read: the defaults of the panel.
  diapo->Options->charger();
  diapo->listerAlbums();
  if (absents) MsgBox(MessageUsageLecteur(), vbExclamation);
  return fenêtre;
}
