// The album screen's burn folder (view mode): placing the chosen sections
// there with its progress box, and the panel of the albums placed with their
// sizes, their removal and the emptying of the folder.
#include <QApplication>
#include <QListWidget>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <utility>

#include "albums/gravure.h"
#include "albums/importdisque.h"
#include "albums/screens/album.h"
#include "albums/screens/album_outils.h"
#include "albums/screens/panneauoptions.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "albums/album.h"
#include "platform/texte.h"

using namespace album_outils;

namespace {

// Shows the burn folder's contents in Picture4 and carries out removals from it, then reuses the
// same box for progress while sections are placed. Opening fills List4 with checkable rows;
// removal reads the checked rows back and reopens the panel, while emptying closes it. Placement
// gathers the screen's state into a PlacementGravure whose callbacks return to progrèsGravure and
// finPlacementGravure. Both uses lock the screen with GérerContrôle(-1) and must release it with
// GérerContrôle(0). m_travailEnCours tells whether the progress box is up.
int pxRéel(double twips) { return static_cast<int>(std::nearbyint(twips / 15.0)); }

}  // namespace

void Album::ouvrirPanneauGravure() {
  const ContenuGravure c = LireContenuGravure(versÉcran(paramètres().DossierAlbums), magasinAlbum().TailleLecteur);
  const double f = Formes::facteurÉcran();
  // Takes design twips: the factor f scales them to the screen, then 15 twips make a pixel. With f
  // = 1.5, x = 120 gives 180 twips, so 12 pixels.
  auto dans = [f](QWidget *w, double x, double y, double l, double h) {
    w->setGeometry(pxRéel(x * f), pxRéel(y * f), pxRéel(l * f), pxRéel(h * f));
  };
  const QFont police = policeÉcran(8);
  List5->hide();
  // The panel is opened again after each removal, so the rows of the previous reading must go
  // first.
  List4->clear();
  for (const EntréeGravure &e : c.entrées) {
    // The row's text is also its key: enleverAlbumsGravure gets the entry's name back from it
    // through NomEntréeGravure, so both must change together.
    auto *it = new QListWidgetItem(e.texte);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
    List4->addItem(it);
  }
  // The fonts come before any measuring: hauteurTexte and sizeHint below both depend on them, and
  // the progress box leaves other settings on Label6(0) while it is up.
  for (QWidget *w : {static_cast<QWidget *>(Label6(0)), static_cast<QWidget *>(Label6(1)),
                     static_cast<QWidget *>(List4), static_cast<QWidget *>(Command2(0)),
                     static_cast<QWidget *>(Command2(1)), static_cast<QWidget *>(Command2(2))})
    w->setFont(police);
  QString instruction = c.instruction, consignes = c.consignes;
  instruction.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  consignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Label6(0)->setText(instruction);
  Label6(0)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label6(1)->setText(consignes);
  Label6(1)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The panel's base width less a margin of 120 on each side, 5060.
  const double largeur = 5300 - 240;
  // The texts take the height they need at the screen's font.
  const double hTexte = hauteurTexte(Label6(0), largeur, f);
  dans(Label6(0), 120, 120, largeur, hTexte);
  // Everything below hangs on the height of the text: for hTexte = 600 the list starts at 920 and
  // the buttons at 2250.
  const double yListe = 120 + hTexte + 200;
  dans(List4, 250, yListe, 4740, 1300);
  const double yBoutons = yListe + 1300 + 30;
  Command2(0)->setText(QStringLiteral("Enlever les albums choisis"));
  Command2(0)->setToolTip(QStringLiteral("  Retire les albums du dossier à graver mais ne les détruit pas.  "));
  Command2(2)->setText(QStringLiteral("Vider tout le dossier"));
  Command2(1)->setText(QStringLiteral("Annuler"));
  // The buttons in a row, each at least as wide as its caption.
  double x = 250;
  for (const auto &[i, l] : {std::pair{0, 2120.0}, std::pair{2, 1750.0}, std::pair{1, 750.0}}) {
    // sizeHint is in real pixels, so it is brought back to design twips by 15 / f, since dans
    // applies f again. With f = 1, a hint of 150 gives 154 * 15 = 2310, which beats the minimum of
    // 2120.
    const double w = std::max(l, (Command2(i)->sizeHint().width() + 4) * 15.0 / f);
    dans(Command2(i), x, yBoutons, w, 250);
    x += w + 50;
  }
  const double hConsignes = hauteurTexte(Label6(1), largeur, f);
  dans(Label6(1), 120, yBoutons + 400, largeur, hConsignes);
  // Shown one by one because the import panel and the progress box hide several of these shared
  // widgets.
  for (QWidget *w : {static_cast<QWidget *>(Label6(0)), static_cast<QWidget *>(Label6(1)),
                     static_cast<QWidget *>(List4), static_cast<QWidget *>(Command2(0)),
                     static_cast<QWidget *>(Command2(1)), static_cast<QWidget *>(Command2(2))})
    w->show();
  // Wider when the captions need it.
  déplacer(Picture4, 2150, 400, std::max(5300.0, x - 50 + 250), yBoutons + 400 + hConsignes + 200);
  GérerContrôle(-1);
  // Tells which panel occupies Picture4: 0 for this one, 3 and 4 for the two steps of the import,
  // -1 once closed.
  m_modePanneau = 0;
  Picture4->show();
  Picture4->raise();
}

void Album::enleverAlbumsGravure() {
  QList<QListWidgetItem *> cochés;
  for (int i = 0; i < List4->count(); ++i)
    if (List4->item(i)->checkState() == Qt::Checked) cochés << List4->item(i);
  if (cochés.isEmpty()) {
    MsgBox(MessageAucunAlbumÀEnlever(), vbExclamation, QStringLiteral("Message"));
    return;
  }
  if (MsgBox(QuestionEnleverAlbums(static_cast<int>(cochés.size())), vbYesNo | vbDefaultButton2 | vbExclamation,
             QStringLiteral("Message")) != vbYes)
    return;
  // The item pointers gathered above stay valid here because List4 is cleared only by the
  // reopening below.
  for (QListWidgetItem *it : cochés) EnleverAlbumGravure(paramètres().DossierGravure, NomEntréeGravure(it->text()));
  Picture4->hide();
  GérerContrôle(0);
  // Reopening reads the folder again, so the rows and the texts show what is really left. The
  // unlocking just before pairs with the lock that the reopening takes.
  ouvrirPanneauGravure();
}

// A refusal leaves the panel open as it was; after a yes the panel closes, as there is nothing
// left to choose.
void Album::viderGravure() {
  if (MsgBox(QuestionViderGravure(), vbYesNo | vbDefaultButton2 | vbExclamation, QStringLiteral("Message")) != vbYes)
    return;
  ViderDossierGravure(paramètres().DossierGravure);
  fermerPanneauGravure();
}

void Album::fermerPanneauGravure() {
  SupprimerMarqueurAlbum();
  GérerContrôle(0);
  Picture4->hide();
  m_modePanneau = -1;
}

void Album::placerSectionsGravure() {
  QListWidget *sections = List1(1);
  // A list with a single row is treated like an empty one: no placement starts and no box appears.
  if (!sections || sections->count() <= 1) return;
  const DemandeVisionnement demande = DemandeSectionsChoisies(sections, *Options);
  PlacementGravure g;
  g.avis = montrerAvis;
  g.nomAlbum = magasinAlbum().NomAlbum;
  g.texteAlbum = magasinAlbum().TexteAlbum;
  g.codes = demande.codes;
  // True as soon as one of the three search boxes holds more than spaces.
  g.motsRecherche = !Trim(demande.boîteTitre).isEmpty() || !Trim(demande.boîteCommentaire).isEmpty() ||
                    !Trim(demande.boîteRéférence).isEmpty();
  g.ligneGravure = magasinAlbum().LigneGravureAlbum;
  g.tailleCalculée = tailleCalculée();
  g.dossierAlbums = dossierAlbums();
  g.dossierGravure = paramètres().DossierGravure;
  g.dossierLogiciel = dossierLogiciel();
  g.dossierBundle = dossierBundleLecteur();
  g.enregistrer = [this] { enregistrerSiModifié(); };
  g.progrès = [this](int pourcent) { progrèsGravure(pourcent); };
  g.fin = [this] { finPlacementGravure(); };
  PlacerSectionsGravure(g);
  // Covers a placement that ends without calling g.fin. If the callback has already run,
  // m_travailEnCours is false and this second call does nothing.
  finPlacementGravure();
}

// 0 opens the progress box (the hourglass, the screen locked); then the
// percentage, with events let run so that it is drawn.
void Album::progrèsGravure(int pourcent) {
  // Only the first call builds the box; later ones just change the text. This also keeps
  // setOverrideCursor to one call, matched by the single restoreOverrideCursor at the end.
  if (!m_travailEnCours) {
    m_travailEnCours = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    GérerContrôle(-1);
    for (QWidget *w : {static_cast<QWidget *>(Label6(1)), static_cast<QWidget *>(List4),
                       static_cast<QWidget *>(List5), static_cast<QWidget *>(Command2(0)),
                       static_cast<QWidget *>(Command2(1)), static_cast<QWidget *>(Command2(2))})
      w->hide();
    const double f = Formes::facteurÉcran();
    Label6(0)->setFont(policeÉcran(12));
    Label6(0)->setAlignment(Qt::AlignCenter);
    Label6(0)->clear();
    // The label spans the box's full width of 2980, so the centred text sits in its middle.
    Label6(0)->setGeometry(0, pxRéel(340 * f), pxRéel(2980 * f), pxRéel(400 * f));
    Label6(0)->show();
    déplacer(Picture4, 3200, 2500, 2980, 1000);
    Picture4->show();
    Picture4->raise();
  }
  if (pourcent > 0) Label6(0)->setText(QString::number(pourcent) + QStringLiteral(" % d'exécuter"));
  QApplication::processEvents();
}

// The album read again (its burn-folder sums with it), the box hidden, the
// pointer back and the screen unlocked; nothing when no box was shown.
void Album::finPlacementGravure() {
  // Without this test a second call would restore a cursor never overridden and read the album
  // again for nothing.
  if (!m_travailEnCours) return;
  LireAlbum();
  Picture4->hide();
  Label6(0)->setFont(policeÉcran(8));
  QApplication::restoreOverrideCursor();
  GérerContrôle(0);
  m_travailEnCours = false;
  Timer2.start();
}
