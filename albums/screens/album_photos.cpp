// The album screen's source photos: the list of a source folder, its
// preview, the folder panel with its tree, giving an item its photo, and the
// viewing and deletion of source photos.
#include <QButtonGroup>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "albums/editeuritem.h"
#include "albums/photossource.h"
#include "albums/screens/album.h"
#include "albums/screens/album_outils.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "platform/arbredossiers.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"

using namespace album_outils;

namespace {

// The preview box, in design twips.
constexpr double AperçuGauche = 6742, AperçuHaut = 3990, AperçuLargeur = 2295, AperçuHauteur = 1730;

// Expects twips already multiplied by the screen's factor and turns them into pixels, 15 to one.
// Rounding is to the nearest, a tie going to the even number: 22.5 twips and 37.5 twips both give
// 2.
int pxRéel(double twips) { return static_cast<int>(std::nearbyint(twips / 15.0)); }

// Returns the names of the checked rows from top to bottom. When places is given, the row numbers
// are appended to it in the same order, so it must arrive empty to match the names one for one.
QStringList cochées(const QListWidget *l, QList<int> *places = nullptr) {
  QStringList noms;
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->checkState() == Qt::Checked) {
      noms << l->item(i)->text();
      if (places) places->append(i);
    }
  return noms;
}

}  // namespace

// Builds the source list, its buttons, the preview and the folder panel, and wires their events.
// The widgets are registered by number in List1, Image1, Label3 and Option1, through which the
// other methods here reach them, so this must run before any of those. The folder panel stays
// hidden until ouvrirPanneauPhotos.
void Album::disposerPhotos() {
  étiquette(7, QStringLiteral("Dossier source des photos"), 6420, 360, 2940, 210);
  auto *source = placer(new QListWidget, 6420, 570, 2940, 2600);
  List1.ajouter(0, source);
  const QString dossier = versÉcran(paramètres().DossierPhotos);
  // The tooltip quotes the folder as it is now; okPanneauPhotos rebuilds it, and that of button
  // 11, when the choice may have changed.
  bouton(0, QStringLiteral("Relire"), 6420, 3230, 960, 330,
         dossier.isEmpty() ? QStringLiteral("Relire le dossier de vos photos.")
                           : QStringLiteral("Relire le dossier « ") + dossier +
                                 QStringLiteral(" » et enlever les crochets."));
  bouton(11, QStringLiteral("Dossier des photos"), 7410, 3230, 1950, 330,
         QStringLiteral("Changer le dossier où vous allez choisir vos photos.") +
             (dossier.isEmpty() ? QString() : QStringLiteral(" Dossier actuel : ") + dossier));
  bouton(24, QStringLiteral("Visionner"), 6420, 3590, 960, 330,
         QStringLiteral("Cochez les photos que vous désirez visionner à la "
                        "grandeur de l'écran."));
  bouton(25, QStringLiteral("Expédier"), 7410, 3590, 960, 330);
  bouton(27, QStringLiteral("Supprimer"), 8400, 3590, 960, 330,
         QStringLiteral("Enlever du dossier ci-dessus les photos cochées."));
  auto *aperçu = placer(new QLabel, AperçuGauche, AperçuHaut, AperçuLargeur, AperçuHauteur);
  aperçu->setScaledContents(true);
  aperçu->setCursor(Qt::PointingHandCursor);
  aperçu->hide();
  Image1.ajouter(1, aperçu);
  bouton(18, QStringLiteral("Choisir la photo"), 6420, 5800, 2940, 330,
         QStringLiteral("Placer la photo choisie ci-dessus dans l'album."));
  bouton(23, QStringLiteral("Visionner le dossier des photos"), 6420, 6180, 2940, 330,
         QStringLiteral("Présenter, à la grandeur de l'écran, toutes les "
                        "images du dossier source des photos."));
  bouton(20, QStringLiteral("Fermer"), 8040, 7860, 1320, 375,
         QStringLiteral("Fermer cette fenêtre et retourner au menu de départ."));

  connect(source, &QListWidget::itemClicked, this, [this] { clicSource(); });
  connect(source, &QListWidget::itemDoubleClicked, this, [this] { donnerPhoto(false); });
  auto *filtre = new FiltreEvenements(source);
  filtre->gestionnaire = [this](QObject *, QEvent *e) {
    // Acting on the release means the list has already moved its current row or toggled its box
    // when clicSource reads them. Repeats are skipped, so holding an arrow key does not load an
    // image for every row passed.
    if (e->type() != QEvent::KeyRelease || static_cast<QKeyEvent *>(e)->isAutoRepeat()) return false;
    switch (static_cast<QKeyEvent *>(e)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Space:
        clicSource();
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        donnerPhoto(false);
        break;
      default:
        break;
    }
    return false;
  };
  source->installEventFilter(filtre);
  auto *filtreAperçu = new FiltreEvenements(aperçu);
  filtreAperçu->gestionnaire = [this](QObject *, QEvent *e) {
    // A press on the preview works like a double click in the list, but passes true, which also
    // lets an empty title be filled from the file's name.
    if (e->type() == QEvent::MouseButtonPress && !m_verrouillé) donnerPhoto(true);
    return false;
  };
  aperçu->installEventFilter(filtreAperçu);

  // The folder panel.
  Picture1 = placer(new QFrame, 2200, 420, 4900, 5900);
  Picture1->setFrameShape(QFrame::Box);
  Picture1->setLineWidth(std::max(1, Formes::px(5)));
  Formes::fondDe(Picture1, QColor(224, 224, 224));
  Picture1->setAutoFillBackground(true);
  auto dans = [](QWidget *w, double x, double y, double l, double h) {
    const int px = Formes::px(x), py = Formes::px(y);
    // The size is the difference between two converted edges rather than a converted size. Widgets
    // that share an edge in twips, like the radio buttons 230 apart and 230 high, then share it in
    // pixels too, with no gap or overlap from rounding.
    w->setGeometry(px, py, Formes::px(x + l) - px, Formes::px(y + h) - py);
  };
  auto *invite = new QLabel(QStringLiteral("Cliquez sur le dossier où vous choisirez vos images."), Picture1);
  invite->setFont(policeÉcran(8));
  dans(invite, 120, 90, 4640, 250);
  Label3.ajouter(0, invite);
  TreeView1 = new ArbreDossiers(Picture1);
  TreeView1->setFont(policeÉcran(8));
  dans(TreeView1, 120, 350, 4640, 3850);
  auto *compte = new QLabel(Picture1);
  compte->setFont(policeÉcran(8));
  Formes::texteDe(compte, Qt::red);
  compte->setWordWrap(true);
  compte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  dans(compte, 120, 4240, 4640, 400);
  Label3.ajouter(2, compte);
  auto *ordre = new QLabel(QStringLiteral("Les fichiers images contenus dans le dossier choisi seront affichés ..."),
                           Picture1);
  ordre->setFont(policeÉcran(8));
  ordre->setWordWrap(true);
  ordre->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  dans(ordre, 120, 4640, 4640, 400);
  Label3.ajouter(1, ordre);
  auto *groupe = new QButtonGroup(Picture1);
  const QStringList ordres = {QStringLiteral("en respectant l'ordre alphabétique."),
                              QStringLiteral("en commençant par le plus récent."),
                              QStringLiteral("en commençant par le plus ancien.")};
  for (int i = 0; i < 3; ++i) {
    auto *b = new QRadioButton(ordres[i], Picture1);
    b->setFont(policeÉcran(8));
    dans(b, 240, 5050 + 230 * i, 3250, 230);
    // The number of the button is the value stored in OrdrePhotos, so the order of these captions
    // must not change alone.
    groupe->addButton(b, i);
    Option1.ajouter(i, b);
  }
  QPushButton *ok = bouton(9, QStringLiteral("O&K"), 0, 0, 1000, 375);
  QPushButton *annuler = bouton(10, QStringLiteral("&Annuler"), 0, 0, 1000, 375);
  for (QPushButton *b : {ok, annuler}) b->setParent(Picture1);
  // Placed only after setParent, which moves a widget to (0, 0) in its new parent.
  dans(ok, 3600, 5050, 1100, 330);
  dans(annuler, 3600, 5430, 1100, 330);
  connect(TreeView1, &ArbreDossiers::dossierClique, this, [this](const QString &c) { clicDossier(c); });
  Picture1->hide();
}

// ---- Listing the folder --------------------------------------------------------------

void Album::listerDossier() {
  auto &p = paramètres();
  QListWidget *l = List1(0);
  // Listing again drops every check mark and the current row, as all rows are created anew and
  // unchecked.
  l->clear();
  for (const QString &nom : ListerPhotosSource(dossierPhotos(), p.OrdrePhotos)) {
    auto *e = new QListWidgetItem(nom);
    e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
    e->setCheckState(Qt::Unchecked);
    l->addItem(e);
  }
  // A one-time signal to clicSource, called next: it resets the tooltips to their state for no
  // checked photo, without measuring files or touching the preview.
  m_relectureDossier = 25;
  clicSource();
  if (Label2(11)->isVisible()) montrerMessageAjout();
  // Photos whose names the code page cannot hold are not listed: said once
  // for a folder while the screen is open, and again when their number changes.
  const QString dossier = dossierPhotos();
  const int écartées = PhotosÉcartées(dossier);
  // Folder and count joined, such as "photos/|3", or empty when nothing is left out. Comparing it
  // with the last one kept decides whether to speak; a count back to zero is recorded silently, so
  // a later rise is announced again.
  const QString avis = écartées > 0 ? dossier + QLatin1Char('|') + QString::number(écartées) : QString();
  if (avis != avisÉcartés().photos) {
    avisÉcartés().photos = avis;
    if (écartées > 0) MsgBox(MessagePhotosÉcartées(écartées), vbExclamation, QStringLiteral("Message"));
  }
}

void Album::montrerMessageAjout() {
  QLabel *l = Label2(11);
  // The wording depends on whether the list is empty, which is why listerDossier refreshes a
  // visible message after filling the list.
  const MessageAjout m = MessageAjoutItem(List1(0)->count() == 0);
  QString t = m.texte;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  l->setText(t);
  l->setFont(policeÉcran(8, true, m.gras));
  l->show();
  l->raise();
}

// Brings the preview and the three tooltips in line with the list, after a click, a key or a new
// listing. After a listing, poids keeps its initial state; otherwise it is measured from the
// checked photos.
void Album::clicSource() {
  QListWidget *l = List1(0);
  PoidsCochés poids;
  if (m_relectureDossier == 25) {
    m_relectureDossier = 0;
  } else {
    // Hidden before trying the new one: montrerAperçu returns without showing anything when the
    // image cannot be loaded, and the previous photo would otherwise stay beside the wrong name.
    Image1(1)->hide();
    if (QListWidgetItem *it = l->currentItem(); it && it->isSelected()) montrerAperçu();
    poids = MesurerPhotosCochées(dossierPhotos(), cochées(l));
  }
  const BullesPhotos b = BullesPhotosSource(poids.photos, poids.octets);
  Commande3(27)->setToolTip(b.supprimer);
  Commande3(25)->setToolTip(b.expédier);
  Commande3(24)->setToolTip(b.visionner);
}

void Album::montrerAperçu() {
  QListWidgetItem *it = List1(0)->currentItem();
  QLabel *aperçu = Image1(1);
  if (!it) return;
  // The folder already ends with "/", so the name is simply joined to it. An empty folder gives an
  // empty path, which the test below refuses.
  const QString chemin = dossierPhotos().isEmpty() ? QString() : dossierPhotos() + it->text();
  QImage image;
  // The tests run from left to right: the file is read only when there is a path and nomDeBaseSûr
  // has accepted the name.
  if (chemin.isEmpty() || !nomDeBaseSûr(it->text()) || !image.load(chemin) || image.isNull()) return;
  const double f = Formes::facteurÉcran();
  const double boîteL = AperçuLargeur * f, boîteH = AperçuHauteur * f;
  // One image pixel counts as one screen pixel, 15 twips. An image smaller than the box therefore
  // keeps its size, as the loop only shrinks.
  double largeur = image.width() * 15.0, hauteur = image.height() * 15.0;
  // Both sides lose about 1% per turn until the image fits, which roughly keeps its proportions.
  // At f = 1, a photo of 800 by 600 starts at 12000 by 9000 twips and ends near 152 by 114 pixels.
  while (largeur > boîteL || hauteur > boîteH) {
    // Taking off at least 1 guarantees that the loop ends: 40 * 0.99 rounds back to 40 and would
    // stay there, whereas 40 - 1 gives 39.
    largeur = std::min(std::nearbyint(largeur * 0.99), largeur - 1);
    hauteur = std::min(std::nearbyint(hauteur * 0.99), hauteur - 1);
  }
  // Centred by adding half of the space left on each axis. The minimum of 1 pixel matters for very
  // long, thin images, whose short side can shrink to zero or below in the loop.
  const QRect place(pxRéel(AperçuGauche * f + (boîteL - largeur) / 2), pxRéel(AperçuHaut * f + (boîteH - hauteur) / 2),
                    std::max(1, pxRéel(largeur)), std::max(1, pxRéel(hauteur)));
  // The proportions are already settled in place, so the image is scaled to exactly that size and
  // the label has no stretching left to do.
  aperçu->setPixmap(QPixmap::fromImage(image.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  aperçu->setGeometry(place);
  aperçu->setToolTip(m_marge + chemin + m_marge);
  aperçu->show();
}

// ---- Giving the item its photo ---------------------------------------------------------

void Album::donnerPhoto(bool depuisAperçu) {
  if (m_verrouillé) return;
  marquerChangement();
  QListWidgetItem *it = List1(0)->currentItem();
  if (it && it->isSelected()) {
    // Kept as bytes in the album's encoding; supprimerPhotos converts the listed names the same
    // way to see whether this photo is about to be deleted.
    m_photo.choisie = depuisÉcran(it->text());
    m_cheminPhoto = dossierPhotos().isEmpty() ? QString() : dossierPhotos() + it->text();
    AffPhoto();
    Texte2(0)->setFocus();
    // Only an empty title is filled, so one already typed is never replaced.
    if (depuisAperçu && Texte2(0)->text().isEmpty()) Texte2(0)->setText(TitreDePhoto(it->text()));
  }
}

// ---- Deleting and viewing source photos -----------------------------------------------------

void Album::supprimerPhotos() {
  const QStringList noms = cochées(List1(0));
  if (noms.isEmpty()) {
    MsgBox(MessageAucunePhotoÀSupprimer(), vbExclamation, QStringLiteral("Message"));
    return;
  }
  if (MsgBox(QuestionSupprimerPhotos(static_cast<int>(noms.size())), vbYesNo | vbDefaultButton2 | vbExclamation,
             QStringLiteral("Message")) != vbYes)
    return;
  // The photo given to the item being typed is copied at its commit: the
  // item is written before its source goes.
  if (!m_photo.choisie.isEmpty() &&
      std::any_of(noms.begin(), noms.end(), [this](const QString &n) { return depuisÉcran(n) == m_photo.choisie; })) {
    // A true result abandons the deletion before any file is touched.
    if (TitrerAvantCommande()) return;
    VérifierFinal();
  }
  SupprimerPhotosSource(dossierPhotos(), noms);
  // The photo shown may just have been deleted, and the listing that follows does not hide the
  // preview, since its signal makes clicSource skip that part.
  Image1(1)->hide();
  listerDossier();
}

void Album::visionnerDossier() {
  // The slide show opens only if the preparation returns true; the count is passed as it is, so
  // the case of an empty list is left to that function.
  if (VisionnerDossierPhotos(List1(0)->count(), contexteVisionnement())) ouvrirDiaporama();
}

void Album::visionnerPhotos() {
  if (List1(0)->count() == 0) return;
  QList<int> places;
  // Only the row numbers matter here, so the returned names are dropped. No checked row gives an
  // empty list of places.
  cochées(List1(0), &places);
  if (VisionnerPhotosCochées(places, contexteVisionnement())) ouvrirDiaporama();
}

// ---- The folder panel --------------------------------------------------------------------

void Album::ouvrirPanneauPhotos() {
  auto &p = paramètres();
  // The folder in force is kept for okPanneauPhotos, and the clicked one is emptied, so that
  // confirming without a click in the tree changes only the order.
  m_dossierPhotosAvant = p.DossierPhotos;
  m_dossierCliqué.clear();
  TreeView1->FillTree();
  Label3(2)->clear();
  Image1(1)->hide();
  GérerContrôle(-1);
  // The stored order is brought into 0 to 2 before it serves as an index: 7 selects the last
  // button, -1 the first.
  if (QRadioButton *b = Option1(std::clamp(p.OrdrePhotos, 0, 2))) b->setChecked(true);
  Picture1->show();
  Picture1->raise();
  TreeView1->setFocus();
}

// Only remembers the folder and shows its number of photos. The settings are not touched until
// okPanneauPhotos, which is what lets the panel be cancelled.
void Album::clicDossier(const QString &chemin) {
  const QString dossier = DossierDuNœud(chemin);
  m_dossierCliqué = dossier;
  Label3(2)->setText(MessageNombrePhotos(CompterPhotosDossier(dossier)));
}

void Album::okPanneauPhotos() {
  auto &p = paramètres();
  Picture1->hide();
  GérerContrôle(0);
  for (int i = 0; i < 3; ++i)
    if (Option1(i)->isChecked()) p.OrdrePhotos = i;
  // Starts from the folder saved at the opening; a clicked folder replaces it only if its name can
  // be stored as bytes. When it cannot, the message is given and the folder stays, but the chosen
  // order is still saved.
  p.DossierPhotos = m_dossierPhotosAvant;
  if (!m_dossierCliqué.isEmpty()) {
    if (représentable(m_dossierCliqué))
      p.DossierPhotos = depuisÉcran(m_dossierCliqué);
    else
      MsgBox(QStringLiteral("Le nom du dossier « ") + m_dossierCliqué +
                 QStringLiteral(" » contient des caractères qu'un album ne peut pas conserver.") +
                 QStringLiteral("\r\n\r\nLe dossier des photos reste le même."),
             vbExclamation, QStringLiteral("Message"));
  }
  // The folder chosen outlives a crash.
  EcrireParamètresAlbum();
  const QString dossier = versÉcran(p.DossierPhotos);
  Commande3(11)->setToolTip(BulleDossierPhotos(dossier));
  Commande3(0)->setToolTip(BulleRelire(dossier));
  // The list is read again even when the folder is the same, since the order may have changed.
  listerDossier();
}

// Nothing has to be undone, as no setting changes while the panel is open; the folder clicked is
// forgotten at the next opening.
void Album::annulerPanneauPhotos() {
  Picture1->hide();
  GérerContrôle(0);
}
