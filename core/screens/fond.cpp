/*
 * Builds the home panel, runs its buttons and brings the user back to it from other screens. The
 * constructor places one button per row of a fixed table, and the row number travels with each
 * press or hover, so that the panel can find the hint, the target screen and the files to read. A
 * press leaves and saves what is open, closes the screens, loads the section needed, then opens
 * the target. The free function ClickFond does the leaving part alone. The loaded section and the
 * collection type live in the shared state, not in the panel.
 */
#include "core/screens/fond.h"
#include "core/screens/fin.h"

#include "core/screens/depart.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fondicones.h"
#include "core/parametres.h"
#include "platform/molette.h"
#include "platform/texte.h"
#include "core/tableecrans.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

constexpr int LargeurBouton = 780;  // design twips of a picture button
constexpr int HauteurBouton = 855;
const QColor FondPanneau(0, 64, 192);
const QColor EncreLégende(0, 0, 128);

// Runs a hook only when one is set: calling an empty std::function throws, and the hooks may be
// left empty.
void appeler(const std::function<void()> &f) {
  if (f) f();
}

// Shared by the button and by the camera picture inside it, so that both dim alike.
const double OpacitéIndisponible = 0.45;

// The camera inside the photo albums button: a press on it is a press on the button.
class ImageAppareil : public QWidget {
 public:
  explicit ImageAppareil(BoutonAccueil *bouton) : QWidget(bouton), m_bouton(bouton) {
    setMouseTracking(true);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    // Availability and inversion are read from the button at each paint, so the camera keeps no
    // state that could differ from it.
    if (!m_bouton->disponible()) p.setOpacity(OpacitéIndisponible);
    Icones::dessinerAppareilPhoto(p, QRectF(rect()));
    if (m_bouton->inversé()) {
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p.fillRect(rect(), Qt::white);
    }
  }
  void mousePressEvent(QMouseEvent *e) override {
    e->accept();
    // Sends the button's own signal with its index, 34, so the panel handles the picture and the
    // button through the same connection.
    emit m_bouton->presse(34);
  }
  void mouseMoveEvent(QMouseEvent *e) override {
    e->accept();
    emit m_bouton->survole(34);
  }
  // Taken here, otherwise the release would go on to the parent widgets.
  void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }

 private:
  BoutonAccueil *m_bouton;
};

}  // namespace

// ---- Buttons ---------------------------------------------------------------

BoutonAccueil::BoutonAccueil(int index, QWidget *parent) : QWidget(parent), m_index(index) {
  // Without tracking, Qt sends moves only while a mouse button is held, and the hints would not
  // follow the pointer.
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

// Index 4 quits and has no target screen, so it is exempt from the lookup. The others are looked
// up at each call, which lets a screen registered later light up its button.
bool BoutonAccueil::disponible() const { return m_index == 4 || écranEnregistré(EcranFond::cibleDe(m_index)); }

// Toggles, so a caller that wants normal colours back must test inversé() first. It uses repaint()
// and not update(), because the action that follows may keep the event loop busy and the change
// has to show before it. Children are repainted too, since the camera draws its own inversion.
void BoutonAccueil::inverser() {
  m_inversé = !m_inversé;
  repaint();
  for (QWidget *w : findChildren<QWidget *>()) w->repaint();
}

QList<BoutonAccueil::Légende> BoutonAccueil::légendes() const {
  // The sample quotes follow the user's setting: '.' gives 58.478, whatever else is set gives
  // 58,478. The list is rebuilt at each paint, so a changed setting shows at the next one.
  const QString sép = QString(QChar(paramètres().SéparateurDécimal == '.' ? '.' : ','));
  const QColor noir(0, 0, 0);
  switch (m_index) {
    case 14: return {{QStringLiteral("Revenus"), 10, 43, true, EncreLégende}};
    case 15: return {{QStringLiteral("Actif"), 18, 44, true, EncreLégende}};
    case 3:
      return {{QStringLiteral("Cours"), 14, 5, true, EncreLégende},
              {QStringLiteral("58") + sép + QStringLiteral("478"), 14, 18, false, noir},
              {QStringLiteral("96") + sép + QStringLiteral("25"), 14, 30, false, noir},
              {QStringLiteral("63") + sép + QStringLiteral("925"), 14, 42, false, noir}};
    case 1: return {{QStringLiteral("Achat"), 8, 5, true, EncreLégende}};
    case 5: return {{QStringLiteral("Vente"), 8, 5, true, EncreLégende}};
    case 2: return {{QStringLiteral("Actif"), 8, 5, true, EncreLégende}};
    case 6: return {{QStringLiteral("Revenus"), 8, 5, true, EncreLégende}};
    case 7: return {{QStringLiteral("Cours"), 15, 46, true, EncreLégende}};
    default: return {};
  }
}

void BoutonAccueil::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // Filled before the opacity is lowered, so that a dimmed picture blends into the panel's blue.
  p.fillRect(rect(), FondPanneau);
  // A target not built yet shows dimmed and does nothing.
  if (!disponible()) p.setOpacity(OpacitéIndisponible);
  Icones::dessinerBoutonAccueil(p, m_index, QRectF(rect()));
  const double fé = Formes::facteurÉcran();
  // Positions are in pixels and need both factors. The font size is in points and takes the screen
  // factor alone.
  const double f = fé * Formes::facteurPixel();
  QFont police(Formes::police());
  // Where the screen font is missing, a face of the same width before the wide default.
  police.setFamilies({Formes::police(), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  // Qt refuses a point size of 0 or less, hence the floor of 1. A screen factor of 1.25 gives 10
  // points.
  police.setPointSize(std::max(1, static_cast<int>(std::lround(8 * fé))));
  p.setRenderHint(QPainter::TextAntialiasing);
  for (const Légende &l : légendes()) {
    QFont pl = police;
    pl.setBold(l.gras);
    double x = l.x * f, y = l.y * f;
    // Only the heading of the quote button matches, as its numbers start at y 18 or lower. Its x
    // is rounded to a whole pixel and its y ignores the pixel factor: with a screen factor of 1.5
    // it sits at 7.5.
    if (m_index == 3 && l.y == 5) {
      x = std::nearbyint(14 * f);
      y = 5 * fé;
    }
    // A caption wider than the picture is narrowed, never cut.
    const double place = width() - x - 3 * fé, large = QFontMetricsF(pl).horizontalAdvance(l.texte);
    // The stretch is a percentage: a text of 50 pixels with room for 40 gets 80. With room for 20
    // it would get 40, which the floor raises to 60.
    if (large > place && place > 0) pl.setStretch(std::max(60, static_cast<int>(100 * place / large)));
    p.setFont(pl);
    p.setPen(l.couleur);
    // drawText() takes the baseline, so the ascent is added to make y the top of the caption.
    p.drawText(QPointF(x, y + QFontMetricsF(pl).ascent()), l.texte);
  }
  if (m_inversé) {
    // Full opacity again, then XOR with white flips every colour bit: the panel blue (0, 64, 192)
    // turns into (255, 191, 63).
    p.setOpacity(1);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(rect(), Qt::white);
  }
}

// The action starts on the press, not on the release.
void BoutonAccueil::mousePressEvent(QMouseEvent *e) {
  e->accept();
  emit presse(m_index);
}

void BoutonAccueil::mouseMoveEvent(QMouseEvent *e) {
  e->accept();
  emit survole(m_index);
}

void BoutonAccueil::mouseReleaseEvent(QMouseEvent *e) { e->accept(); }

// ---- The panel ---------------------------------------------------------------

const std::array<EcranFond::Bouton, EcranFond::NombreBoutons> &EcranFond::boutons() {
  static const std::array<Bouton, NombreBoutons> t = {{
      {6060, 3720, 9, "Ouvrir un fichier existant.", 1, 0},
      {480, 720, 0, "Acheter ou modifier des titres.", 0, 0},
      {1320, 720, 0, "Présenter le bilan des actifs.", 0, 0},
      {3000, 720, 0, "Mettre à jour le cours des titres boursiers.", 0, 0},
      {6900, 3720, 10, "Quitter le logiciel.", 0, 0},
      {480, 1665, 0, "Vendre ou retirer des titres.", 0, 0},
      {1320, 1665, 0, "Présenter le bilan des revenus encaissés et prévisibles.", 0, 0},
      {3000, 1665, 0, "Présenter l'évolution du cours des titres.", 0, 0},
      {180, 4660, 1, "Présenter le bilan de l'inventaire des biens.", 0, 0},
      {180, 3720, 1, "Ajouter un bien à l'inventaire.", 0, 0},
      {1020, 4650, 2, "Présenter le bilan détaillé des budgets.", 0, 0},
      {1020, 3720, 2, "Ajouter des revenus ou des dépenses au budget.", 0, 0},
      {7740, 4660, 3, "Lire tous les événements de l'agenda ou du mémento (aide-mémoire).", 0, 0},
      {7740, 3720, 3, "Ajouter des événements à l'agenda ou au mémento (aide-mémoire).", 0, 0},
      {2160, 1665, 0, "Comparer les éléments du bilan des revenus à l'aide de graphiques.", 0, 0},
      {2160, 720, 0, "Comparer les éléments du bilan de l'actif à l'aide de graphiques.", 0, 0},
      {5220, 3720, 8, "Présenter la documentation complète du logiciel.", 0, 0},
      {4380, 3720, 7, "Effectuer une copie de sécurité de vos fichiers.", 1, 0},
      {2700, 3720, 4, "Ajouter ou modifier des noms dans le bottin, composer un numéro de téléphone.", 0, 0},
      {3540, 3720, 5, "Entrer ou modifier un emprunt; calculer les intérêts et les remboursements d'un prêt.", 0, 0},
      {8580, 4660, 6, "Effectuer une recherche dans l'album des souvenirs.", 0, 0},
      {8580, 3720, 6, "Ajouter ou modifier un événement dont on désire se rappeler.", 0, 0},
      {4080, 720, 11,
       "Ajouter un disque ou une cassette dans la musicothèque ou modifier un item déjà inscrit.", 0, 1},
      {4080, 1665, 11, "Effectuer une recherche dans la musicothèque.", 0, 1},
      {4920, 720, 12,
       "Ajouter un film ou une émission de TV dans la vidéothèque ou modifier un item déjà inscrit.", 0, 2},
      {4920, 1665, 12, "Effectuer une recherche dans la vidéothèque.", 0, 2},
      {5760, 720, 13, "Ajouter un livre ou un article dans la bibliothèque ou modifier un item déjà inscrit.", 0, 3},
      {5760, 1665, 13, "Effectuer une recherche dans la bibliothèque.", 0, 3},
      {6600, 720, 14, "Ajouter un logiciel dans la logithèque ou modifier un item déjà inscrit.", 0, 4},
      {6600, 1665, 14, "Effectuer une recherche dans la logithèque.", 0, 4},
      {7440, 720, 15, "Ajouter une recette dans le livre des recettes ou modifier un item déjà inscrit.", 0, 5},
      {7440, 1665, 15, "Effectuer une recherche dans le livre de recettes.", 0, 5},
      {8280, 720, 16, "Ajouter une information dans le carnet de notes ou modifier un item déjà inscrit.", 0, 6},
      {8280, 1665, 16, "Effectuer une recherche dans le carnet de notes.", 0, 6},
      {1860, 3720, 17, "Créer ou visionner des albums de photos.", 0, 0},
  }};
  return t;
}

QString EcranFond::cibleDe(int index) { return écranDuBouton(index); }

// Each collection has two neighbouring buttons, the even one to add and the odd one to search: 26
// and 27 both give 3. Indices outside 22 to 33 give 0, meaning no collection.
int EcranFond::collectionDe(int index) {
  if (index < 22 || index > 33) return 0;
  return index % 2 == 0 ? (index - 20) / 2 : (index - 21) / 2;
}

// The order matters: the position in this list is the group number stored in the button table and
// the key of Label2.
const QStringList &EcranFond::groupes() {
  static const QStringList g = {
      QStringLiteral("Portefeuille de placements"), QStringLiteral("Inventaire"), QStringLiteral("Budget"),
      QStringLiteral("Agenda"), QStringLiteral("Bottin"), QStringLiteral("Emprunt"), QStringLiteral("Souvenirs"),
      QStringLiteral("Copie"), QStringLiteral("Guide"), QStringLiteral("Fichiers"), QStringLiteral("Quitter"),
      QStringLiteral("Musique"), QStringLiteral("Films"), QStringLiteral("Livres"), QStringLiteral("Logiciels"),
      QStringLiteral("Recettes"), QStringLiteral("Notes"), QStringLiteral("Photos")};
  return g;
}

EcranFond::EcranFond() : Ecran(9645, 6690) {
  Formes::fondDe(this, FondPanneau);
  setMouseTracking(true);

  // Each button enters Image5 under its table index before its signals are connected, because the
  // handlers look it up there.
  for (int i = 0; i < NombreBoutons; ++i) {
    m_indices << QString::fromUtf8(boutons()[i].indice);
    auto *b = placer(new BoutonAccueil(i), boutons()[i].gauche, boutons()[i].haut, LargeurBouton, HauteurBouton);
    b->setFont(policeÉcran(8));
    Image5.ajouter(i, b);
    connect(b, &BoutonAccueil::presse, this, [this](int k) { boutonAccueil(k); });
    connect(b, &BoutonAccueil::survole, this, [this](int k) { survolBouton(k); });
  }
  {
    // Done after the loop, because the camera needs button 34 already placed and at its final
    // size. The button is its parent, so it owns the camera and inverser() finds it among its
    // children.
    BoutonAccueil *photos = Image5(34);
    Image34 = new ImageAppareil(photos);
    const QRectF z = Icones::zoneAppareilPhoto();
    // Converts the camera zone from drawing units to pixels with the same scale as the button's
    // own picture, which keeps the camera aligned on its tile.
    const double sx = photos->width() / Icones::largeurDessin, sy = photos->height() / Icones::hauteurDessin;
    Image34->setGeometry(QRectF(z.left() * sx, z.top() * sy, z.width() * sx, z.height() * sy).toRect());
    Image34->show();
  }

  Label3 = placer(new QLabel(QStringLiteral("Foyalis")), 1900, 120, 5695, 520);
  Label3->setFont(policeÉcran(18, false, true));
  Label3->setAlignment(Qt::AlignCenter);
  Formes::texteDe(Label3, QColor(0, 255, 255));
  Label3->setMouseTracking(true);

  // Status line: no mouse tracking, so that moving over it keeps the hint.
  Label1 = placer(new QLabel, 0, 6150, 9645, 330);
  Label1->setFont(policeÉcran(10, false));
  Label1->setAlignment(Qt::AlignCenter);
  Formes::texteDe(Label1, QColor(255, 255, 192));

  // Group labels under their buttons: the span of the group's columns,
  // below its lowest button.
  for (int g = 0; g < groupes().size(); ++g) {
    // The left edge starts huge so that the first button of the group replaces it. This relies on
    // each group having at least one button.
    int gauche = 1 << 30, droite = 0, bas = 0;
    for (const Bouton &b : boutons())
      if (b.groupe == g) {
        gauche = std::min(gauche, b.gauche);
        droite = std::max(droite, b.gauche + LargeurBouton);
        bas = std::max(bas, b.haut + HauteurBouton);
      }
    // The label overhangs the columns by 60 twips on each side. For group 0 the buttons run from
    // 480 to 3780 and end at 2520, so the label goes to x 420, y 2550, with a width of 3420.
    auto *l = placer(new QLabel(groupes()[g]), gauche - 60, bas + 30, droite - gauche + 120, 240);
    l->setFont(policeÉcran(9, false));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Formes::texteDe(l, QColor(255, 255, 255));
    l->setMouseTracking(true);
    Label2.ajouter(g, l);
  }
  // Label3 and Label2 pass their mouse moves and clicks on to the panel;
  // Label1 its clicks.

  Minuterie1.setSingleShot(true);
  // The tick comes only once control is back in the event loop, so the program is entered after
  // the loading of the panel has returned.
  Minuterie1.setInterval(1);
  connect(&Minuterie1, &QTimer::timeout, this, [this] { Minuterie1Timer(); });
}

EcranFond::~EcranFond() = default;

// Clears the hover memory and turns a start step of -99 into 0 before the timer is started, since
// its tick goes on to EntrerDansLeLogiciel().
void EcranFond::aprèsChargement() {
  m_dernierSurvol = -1;
  if (état().ÉtapeDépart == -99) état().ÉtapeDépart = 0;
  Minuterie1.start();
}

void EcranFond::Minuterie1Timer() {
  // Matters when the method is called directly: the pending tick is dropped and the entry does not
  // run twice.
  Minuterie1.stop();
  // Undoes cacherPourMiseÀJour(), which may have left buttons and labels hidden.
  for (auto it = Image5.begin(); it != Image5.end(); ++it)
    if (it.value()) it.value()->show();
  for (auto it = Label2.begin(); it != Label2.end(); ++it)
    if (it.value()) it.value()->show();
  show();
  EntrerDansLeLogiciel();
}

void EcranFond::cacherPourMiseÀJour(const QString &texte) {
  for (auto it = Image5.begin(); it != Image5.end(); ++it)
    if (it.value()) it.value()->hide();
  for (auto it = Label2.begin(); it != Label2.end(); ++it)
    if (it.value()) it.value()->hide();
  Label1->setText(texte);
  // Painted at once, because the long work that follows may not return to the event loop.
  Label1->repaint();
}

void EcranFond::survolBouton(int i) {
  // Moves arrive in a stream, so the text is set only when the pointer reaches another button. The
  // range test protects the access to m_indices.
  if (i == m_dernierSurvol || i < 0 || i >= NombreBoutons) return;
  m_dernierSurvol = i;
  const BoutonAccueil *b = Image5(i);
  Label1->setText(!b || b->disponible() ? m_indices[i]
                                        : QStringLiteral("Ce module n'est pas encore disponible dans cette version."));
}

void EcranFond::affsécurité() {
  const QByteArray &date = paramètres().DateCopie;
  Label1->setText(date.isEmpty()
                      ? QStringLiteral("Aucune copie de sécurité des fichiers n'a été effectuée.")
                      : QStringLiteral("La dernière copie de sécurité a été réalisée le ") + versÉcran(date) +
                            QStringLiteral("."));
  // Forgetting the last button lets its hint come back when the pointer returns to the same one.
  m_dernierSurvol = -1;
}

void EcranFond::mouseMoveEvent(QMouseEvent *e) {
  affsécurité();
  Ecran::mouseMoveEvent(e);
}

void EcranFond::mouseReleaseEvent(QMouseEvent *e) {
  // A click counts when the left button is released inside the panel. A press dragged outside
  // before the release does nothing.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) ClickFond();
}

// The leading :: selects the free function. Without it the method would call itself endlessly.
void EcranFond::ClickFond() { ::ClickFond(); }

// Refusals come first, before anything changes: bad index, unregistered target, program busy. From
// the inversion on, steps run in a fixed order: leave the open screen, save, close, check access,
// read the section, open the target.
void EcranFond::boutonAccueil(int i) {
  if (i < 0 || i >= NombreBoutons) return;
  const Bouton &b = boutons()[i];
  const QString cible = cibleDe(i);
  if (i != 4 && !écranEnregistré(cible)) return;
  if (RefuserSiOccupé()) return;
  auto &é = état();
  auto &s = servicesÉcrans();
  // Closing and loading screens can destroy the panel or the button. QPointer becomes null then,
  // and encore() is asked again after the steps that could do it.
  QPointer<EcranFond> moi(this);
  QPointer<BoutonAccueil> bouton = Image5(i);
  if (bouton) bouton->inverser();
  auto encore = [&moi] { return moi && !moi->déchargé(); };

  // Buttons 1, 2, 3, 5, 6, 7, 14 and 15, the same as group 0 of the table. 4 lies inside the range
  // but quits.
  const bool portefeuille = i == 14 || i == 15 || (i >= 1 && i <= 7 && i != 4);
  // The section the button's screen reads (1 to 4; 0 none).
  const int section = portefeuille ? 1 : i == 8 || i == 9 ? 2 : i == 10 || i == 11 ? 3 : static_cast<int>(sectionDe(cible));
  // A button without a section (0) never counts as a change. With section 1 loaded, button 8
  // (section 2) does, button 2 does not.
  const bool autreSection = section > 0 && section != é.SectionChargée;
  // The loaded section gives way to another one, even after a click on the
  // background left it loaded: its edits are not let go without a word.
  if (!quitterÉcranOuvert(Engagement::Fermeture, autreSection) || !encore()) {
    if (bouton && bouton->inversé()) bouton->inverser();
    return;
  }
  // Saved while the old section is still loaded, before the reads below bring in another one.
  appeler(s.EnregistrerTout);
  OublierPlacement();
  FermerÉcrans(0);
  VérifierAccès();
  if (!encore() || é.AccèsRefusé) return;
  if (é.SectionChargée != 1 && portefeuille && s.OuvrirFichier) s.OuvrirFichier(Lecture::Tout);
  // The inventory is read unless section 2 is loaded and holds something. A missing InventaireVide
  // hook counts as not empty.
  if ((i == 8 || i == 9) && !(é.SectionChargée == 2 && !(s.InventaireVide && s.InventaireVide())))
    appeler(s.LireInventaire);
  if ((i == 10 || i == 11) && é.SectionChargée != 3) appeler(s.LireBudget);
  FermerÉcrans(0);
  if (!encore()) return;

  if (i == 4) {
    // Back to normal colours before the end sequence, after which the panel may no longer be
    // there.
    if (bouton) bouton->inverser();
    // The quit menu item's end: the end sequence once, then the program ends.
    if (FenetrePrincipale *f = fenêtrePrincipale()) {
      f->fichier->cliquer(25);
    } else {
      // Without a main window the two steps are run here, and a cancelled end skips the second.
      appeler(s.FinProgramme);
      if (!FinAnnulée()) appeler(s.Quitter);
    }
    return;
  }
  // These three take an opening mode from the table: 1 for buttons 0 and 17, 0 for 16.
  if (i == 0 || i == 16 || i == 17) {
    rechargerÉcran(cible, Ouverture::enMode(b.arg));
  } else {
    if (b.collection != 0) {
      // Emptied while TypeCollection still holds the old type. Going from button 22 to 24 empties
      // collection 1, going from 22 to 23 keeps it loaded.
      if (é.TypeCollection != b.collection) appeler(s.ViderCollection);
      é.TypeCollection = b.collection;
    }
    Ouverture ouverture;
    ouverture.typeCollection = b.collection;
    chargerÉcran(cible, ouverture);
  }
  if (encore() && bouton && bouton->inversé()) bouton->inverser();
}

// ---- Return to the home panel ----------------------------------------------

CrochetsAccueil &crochetsAccueil() {
  // One shared set of hooks, filled on the first call. vérifie1Cotes starts empty, and appeler()
  // skips it until a screen sets it.
  static CrochetsAccueil c = [] {
    CrochetsAccueil d;
    d.EcrireParamètresAlbum = [] { EcrireParamètresAlbum(); };
    return d;
  }();
  return c;
}

void ClickFond() {
  if (RefuserSiOccupé()) return;
  auto &s = servicesÉcrans();
  // Runs before the leaving check and the save, so that a price still being typed is part of what
  // gets saved.
  if (écranOuvert(QStringLiteral("cotes"))) appeler(crochetsAccueil().vérifie1Cotes);
  // The album being edited whose edits cannot be written: asked, it may stay.
  if (!quitterÉcranOuvert(Engagement::Fermeture)) return;
  appeler(s.EnregistrerTout);
  OublierPlacement();
  // Noted before FermerÉcrans(), after which the album screen would no longer be found open. The
  // access check below is skipped when coming from it.
  const bool depuisAlbums = écranOuvert(QStringLiteral("Album"));
  if (depuisAlbums) appeler(crochetsAccueil().EcrireParamètresAlbum);
  FermerÉcrans(0);
  if (!depuisAlbums) VérifierAccès();
  Formes::laisserPasser();
}

void enregistrerÉcransAccueil() {
  enregistrerÉcran(QStringLiteral("fond"), [] { return new EcranFond; });
  servicesÉcrans().ClickFond = [] { ClickFond(); };
  // The widget's object name is compared with the open screens, so a screen must carry its
  // registered name as object name for this to match.
  Molette::définirÉcranOuvert([](const QWidget *e) { return écranOuvert(e->objectName()); });
}
