// The album screen's item editor: its fields and colour chooser, the commit
// of the item into the album text, the item list and its commands.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>
#include <cmath>

#include "albums/album.h"
#include "albums/copieitems.h"
#include "albums/editeuritem.h"
#include "albums/gestionalbums.h"
#include "albums/photossource.h"
#include "albums/screens/album.h"
#include "albums/screens/album_outils.h"
#include "catalogues/catalogue.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"

using namespace album_outils;

namespace {

// The photo box, in design twips.
constexpr double BoîteGauche = 3060, BoîteHaut = 4560, BoîteLargeur = 3180, BoîteHauteur = 2200;
// The caption is 180 twips high, so at rest it ends at 4530, 30 twips above the photo box.
// AffPhoto moves it to sit on top of a shown photo, and EffaceInfo brings it back here.
constexpr double HautÉtiquettePhoto = 4350;
// Counted in bytes of the stored form, where a line break takes two (CR LF), not in characters on
// the screen.
constexpr int LongueurDescription = 1500;

// The description as stored: CR LF between its lines.
QByteArray descriptionStockée(const QString &t) {
  QString s = t;
  // Existing CR LF pairs become a lone LF first; without this step the next replacement would turn
  // them into CR CR LF.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return depuisÉcran(s);
}
QString descriptionÉcran(const QByteArray &t) {
  QString s = versÉcran(t);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

// A picture's size shrunk by steps of 0.99, rounded to whole twips, until it
// fits the box (real twips).
QSizeF ajuster(double largeur, double hauteur, double boîteL, double boîteH) {
  // Both sides shrink together, which roughly keeps the proportions, and a picture that already
  // fits is returned unchanged, not enlarged. The "minus 1" makes the loop end: below 50 twips
  // rounding alone would stall, since 49 * 0.99 = 48.51 rounds back to 49. A very long, thin
  // picture can bring its short side to zero or less, so AffPhoto raises the result to at least
  // one pixel.
  while (largeur > boîteL || hauteur > boîteH) {
    const double l = std::nearbyint(largeur * 0.99), h = std::nearbyint(hauteur * 0.99);
    largeur = std::min(l, largeur - 1);
    hauteur = std::min(h, hauteur - 1);
  }
  return {largeur, hauteur};
}

// Takes real twips, already multiplied by the screen factor, at 15 to the pixel; the callers here
// do that multiplication themselves. Design twips go through Formes::px or déplacer instead.
int pxRéel(double twips) { return static_cast<int>(std::nearbyint(twips / 15.0)); }

}  // namespace

// Empty when no album is open. LireItem and EcrireChampItem test for that before they join a file
// name to it, otherwise the name alone would be taken as a path.
QString Album::dossierAlbum() const {
  const QByteArray nom = magasinAlbum().NomAlbum;
  return nom.isEmpty() ? QString() : DossierPhotosAlbum(dossierAlbums(), nom);
}

// ---- Layout ----------------------------------------------------------------------

void Album::disposerÉditeur() {
  étiquette(0, QStringLiteral("Titre de l'item"), 3060, 360, 3180, 210);
  auto *titre = placer(new QLineEdit, 3060, 570, 3180, 285);
  titre->setMaxLength(50);
  Texte2.ajouter(0, titre);
  étiquette(1, QStringLiteral("Description ou commentaire"), 3060, 930, 3180, 210);
  Text1 = placer(new QPlainTextEdit, 3060, 1140, 3180, 1900);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab leaves the description for the next field instead of typing a tab into the text.
  Text1->setTabChangesFocus(true);
  étiquette(2, QStringLiteral("Référence"), 3060, 3120, 3180, 210);
  auto *référence = placer(new QLineEdit, 3060, 3330, 3180, 285);
  référence->setMaxLength(168);
  Texte2.ajouter(1, référence);
  étiquette(5, QStringLiteral("Section"), 3060, 3690, 3180, 210);
  Combo2 = placer(new QComboBox, 3060, 3900, 1500, 315);
  Combo2->setEditable(true);
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  bouton(6, QStringLiteral("Choisir"), 4620, 3900, 780, 315);
  bouton(7, QStringLiteral("Nouvelle"), 5460, 3900, 780, 315,
         QStringLiteral("Pour créer une des 200 sections (un "
                        "événement, un lieu, un thème, etc.)"));
  étiquette(4, QStringLiteral("Photo de l'item"), 3060, HautÉtiquettePhoto, 3180, 180);
  auto *photo = placer(new QLabel, BoîteGauche, BoîteHaut, BoîteLargeur, BoîteHauteur);
  photo->setScaledContents(true);
  Image1.ajouter(0, photo);

  // The help message about photos sits in the empty photo box.
  auto *aideAjout = étiquette(11, QString(), BoîteGauche + 100, BoîteHaut + 100, BoîteLargeur - 200, BoîteHauteur - 200);
  aideAjout->setWordWrap(true);
  aideAjout->setAlignment(Qt::AlignCenter);
  aideAjout->setFont(policeÉcran(8));

  // The colour chooser: its caption and the six squares of the slideshow's
  // text colours.
  Picture3 = placer(new QFrame, BoîteGauche, 6800, 3120, 330);
  {
    auto *l = new QLabel(QStringLiteral("Couleur du texte"), Picture3);
    l->setFont(policeÉcran(8));
    l->setGeometry(0, 0, Formes::px(1500), Formes::px(330));
    for (int k = 0; k < 6; ++k) {
      auto *carré = new QLabel(Picture3);
      // The squares are 240 wide with 30 between them; the last one runs from 2850 to 3090 and so
      // stays inside the 3120 of the frame. The index k is also the colour number kept in
      // m_couleurTexte and the place in TableCouleurs.
      const double x = 1500 + k * 270;
      carré->setGeometry(Formes::px(x), Formes::px(45), Formes::px(240), Formes::px(240));
      carré->setFrameShape(QFrame::Box);
      Formes::fondDe(carré, QColor(static_cast<QRgb>(RvbDeCouleur(TableCouleurs[static_cast<size_t>(k)]))));
      carré->setAutoFillBackground(true);
      carré->setCursor(Qt::PointingHandCursor);
      Label5.ajouter(11 + k, carré);
      auto *f = new FiltreEvenements(carré);
      f->gestionnaire = [this, k](QObject *, QEvent *e) {
        if (e->type() == QEvent::MouseButtonPress) clicCouleur(k);
        // The press is not consumed, so the square still gets its normal handling after the colour
        // is chosen.
        return false;
      };
      carré->installEventFilter(f);
    }
  }
  Picture3->hide();

  bouton(8, QStringLiteral("Ajouter un autre item"), 3060, 7260, 3180, 375,
         QStringLiteral("Maximum : 5000 items par album"), true);
  bouton(16, QStringLiteral("Vider les lignes"), 3060, 7680, 3180, 375,
         QStringLiteral("Effacer le texte tapé. Les modifications ne seront pas conservées."), true);

  // The colour sample, laid over the photo.
  auto *échantillon = étiquette(12, QString(), BoîteGauche, BoîteHaut, BoîteLargeur, 400);
  échantillon->setFont(policeÉcran(10, true, true));
  échantillon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The sample covers the top of the photo; clicks must go through it to what lies below.
  échantillon->setAttribute(Qt::WA_TransparentForMouseEvents);
  échantillon->hide();

  // Field codes first: the filters below see the keys before them.
  champ(titre, 2);
  champ(référence, 4);
  // Box numbers shared by toucheTexte and focusTexte: 0 the title, 1 the reference, 2 the
  // description. A true from toucheTexte swallows the key.
  Texte2.surTouche([this](int i, QKeyEvent *e) { return toucheTexte(i == 0 ? 0 : 1, e); });
  Texte2.surFocus([this](int i) { focusTexte(i == 0 ? 0 : 1); });
  auto *filtre = new FiltreEvenements(Text1);
  filtre->gestionnaire = [this](QObject *, QEvent *e) {
    if (e->type() == QEvent::FocusIn) {
      focusTexte(2);
    } else if (e->type() == QEvent::KeyPress) {
      auto *k = static_cast<QKeyEvent *>(e);
      // Down on the last line goes on to the reference.
      if (k->key() == Qt::Key_Down && k->modifiers() == Qt::NoModifier &&
          !Text1->textCursor().block().next().isValid()) {
        // The last line means the last paragraph of the text, however many rows it wraps to. With
        // a modifier, such as Shift to extend the selection, the key stays in the description.
        Texte2(1)->setFocus();
        return true;
      }
      return toucheTexte(2, k);
    }
    return false;
  };
  Text1->installEventFilter(filtre);
  for (QLineEdit *l : {titre, référence})
    connect(l, &QLineEdit::textChanged, this, [this] {
      // m_lectureItem is true while the code itself fills the fields, so loading or emptying an
      // item does not count as a change by the user.
      if (!m_lectureItem) marquerChangement();
    });
  connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
    // A paste beyond the field's width is cut to it.
    if (descriptionStockée(Text1->toPlainText()).size() > LongueurDescription) {
      // The text is shortened from its end, one character at a time, because screen length and
      // stored length differ: 1490 letters and 20 line breaks are 1510 characters here but 1530
      // bytes when stored.
      QString t = Text1->toPlainText();
      while (!t.isEmpty() && descriptionStockée(t).size() > LongueurDescription) t.chop(1);
      // setPlainText emits textChanged again and re-enters this handler; the flag keeps that inner
      // call from marking a change. The former value is put back rather than false, because
      // LireItem may be the one filling the field, and its own flag must survive.
      const bool avant = std::exchange(m_lectureItem, true);
      Text1->setPlainText(t);
      Text1->moveCursor(QTextCursor::End);
      m_lectureItem = avant;
    }
    if (!m_lectureItem) marquerChangement();
  });

  // The item list.
  connect(List2, &QListWidget::itemClicked, this, [this] { clicList2(); });
  auto *filtreListe = new FiltreEvenements(List2);
  filtreListe->gestionnaire = [this](QObject *, QEvent *e) {
    // The keys act on release, once the list has moved its current entry. Releases made by
    // auto-repeat are skipped, so holding an arrow down loads the entry finally reached and not
    // those passed on the way.
    if (e->type() == QEvent::KeyRelease) {
      switch (static_cast<QKeyEvent *>(e)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Space:
          if (!static_cast<QKeyEvent *>(e)->isAutoRepeat()) clicList2();
          break;
        default:
          break;
      }
    }
    return false;
  };
  List2->installEventFilter(filtreListe);

  construirePanneau();
}

// The shared panel: the copy of items (edit mode) and the burn folder (view mode).
void Album::construirePanneau() {
  // One frame with its two labels, two lists and three buttons serves several dialogs; the method
  // that opens one sets the texts, the places and m_modePanneau.
  Picture4 = placer(new QFrame, 2380, 1700, 4800, 3000);
  Picture4->setFrameShape(QFrame::Panel);
  Picture4->setFrameShadow(QFrame::Raised);
  Picture4->setLineWidth(2);
  Formes::fondDe(Picture4, QColor(192, 192, 192));
  Picture4->setAutoFillBackground(true);
  for (int i : {0, 1}) {
    auto *l = new QLabel(Picture4);
    l->setFont(policeÉcran(8));
    l->setWordWrap(true);
    Label6.ajouter(i, l);
  }
  List4 = new QListWidget(Picture4);
  List5 = new QListWidget(Picture4);
  for (QListWidget *l : {List4, List5}) l->setFont(policeÉcran(8));
  for (int i : {0, 1, 2}) {
    auto *b = new QPushButton(Picture4);
    b->setFont(policeÉcran(8));
    b->setAutoDefault(false);
    Command2.ajouter(i, b);
  }
  Command2.surClic([this](int i) {
    // The mode is read at the moment of the click: 0 is the burn folder, 1 the choice of the
    // target album of a copy, 2 the choice of its section, 3 the search for albums to import, 4
    // their copy. With -1, set when the copy panel closes, no branch applies. Button 1 closes the
    // panel in each of these modes.
    if (m_modePanneau == 3 || m_modePanneau == 4) {
      if (i == 1) fermerPanneauImport();
      if (i == 0 && m_modePanneau == 3) chercherAlbumsImport();
      else if (i == 0) copierAlbumsImport();
    } else if (m_modePanneau == 0) {
      if (i == 0) enleverAlbumsGravure();
      if (i == 1) fermerPanneauGravure();
      if (i == 2) viderGravure();
    } else if ((m_modePanneau == 1 || m_modePanneau == 2) && i == 1) {
      // The copy is cancelled before the panel closes, since fermerPanneauCopie deals with the
      // display and not with m_copie.
      m_copie.annuler();
      fermerPanneauCopie();
    } else if (m_modePanneau == 1 && i == 0) {
      choisirAlbumCopie();
    } else if (m_modePanneau == 2 && i == 0) {
      choisirSectionCopie();
    }
  });
  Picture4->hide();
}

// ---- Marking changes and typing -----------------------------------------------------

void Album::marquerChangement() {
  // Two flags with two uses: AlbumModifié concerns the album as a whole, m_itemModifié the item in
  // the editor. VérifierFinal writes nothing while the second is false.
  magasinAlbum().AlbumModifié = true;
  m_itemModifié = true;
}

// Judges a key before its field sees it: true swallows the key, false lets the field act on it.
// What passes without being marked here, such as a paste or Backspace, is still marked by the
// fields' textChanged handlers.
bool Album::toucheTexte(int boîte, QKeyEvent *e) {
  const int k = e->key();
  if (boîte == 0 && (k == Qt::Key_Return || k == Qt::Key_Enter)) return false;  // the field code moves on
  // Tested before the text of the key, because Qt gives Delete a text of its own (code 127), which
  // would otherwise be judged as a typed character.
  if (k == Qt::Key_Delete) {
    marquerChangement();
    return false;
  }
  const QString t = e->text();
  if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  // Control characters such as Backspace pass. Return and Enter go on to the checks below, since
  // they add a line to the description.
  if (t.at(0).unicode() < 32 && k != Qt::Key_Return && k != Qt::Key_Enter) return false;
  for (QChar ch : t) {
    unsigned char octet = 0;
    if (ch.unicode() >= 32 && !octetDe(ch.unicode(), octet)) return true;  // the album's code page cannot hold it
  }
  // Return counts for two bytes, being stored as CR LF: at 1499 bytes a letter still fits, but
  // Return would make 1501 and is refused. With a selection the key is let through, as it replaces
  // text; the textChanged handler cuts an excess.
  if (boîte == 2 && descriptionStockée(Text1->toPlainText()).size() + (k == Qt::Key_Return ? 2 : 1) >
                        LongueurDescription &&
      !Text1->textCursor().hasSelection())
    return true;
  // The first character of a new item in a full album needs a slot.
  const bool vide = boîte == 0   ? Texte2(0)->text().isEmpty()
                    : boîte == 1 ? Texte2(1)->text().isEmpty()
                                 : Text1->toPlainText().isEmpty();
  // The count is read from the album text, so a text shorter than its header is not asked for it.
  // An item already stored (m_itemCourant not negative) needs no new slot, and neither does a box
  // that already holds text.
  if (vide && m_itemCourant < 0 && magasinAlbum().TexteAlbum.size() >= LongueurEntêteAlbum &&
      NombreItems(magasinAlbum().TexteAlbum) >= MaximumItems) {
    // From now on EffaceInfo repeats the warning when it finds no slot, until VérifierFinal clears
    // the flag. A full count is not enough to refuse the key: it is swallowed when TrouverCaseItem
    // finds no position either.
    m_avisLimite = true;
    const CaseItem c = TrouverCaseItem(magasinAlbum().TexteAlbum, m_itemCourant);
    m_positionItem = c.position;
    if (c.position < 0) {
      MsgBox(MessageLimiteItems(magasinAlbum().NomAlbum), vbExclamation, QStringLiteral("Message"));
      Texte2(0)->setFocus();
      return true;
    }
  }
  marquerChangement();
  return false;
}

// Sets ChampActif to the field's code: 2 for the title, 3 for the description, 4 for the
// reference, the same codes given to champ() for the two line fields.
void Album::focusTexte(int boîte) {
  if (boîte == 2) {
    ChampActif = 3;
  } else {
    ChampActif = boîte == 0 ? 2 : 4;
    // The cursor goes to the end with nothing selected, so that the next key adds to the text
    // instead of replacing it.
    Texte2(boîte)->end(false);
  }
  if (m_chargé && Combo2->currentText().trimmed().isEmpty()) {
    int drapeau = 0;
    ListeSections(drapeau);
  }
}

// ---- Reading, emptying and committing ----------------------------------------------------

void Album::EffaceInfo() {
  // Turns the editor into an empty new item. The value -1 means "not stored yet" and must be set
  // before TrouverCaseItem, which receives it. m_itemModifié is left as it was: a caller commits
  // the old item first, or drops the flag itself as viderLignes does.
  m_itemCourant = -1;
  QLabel *photo = Image1(0);
  photo->clear();
  photo->setToolTip(QString());
  déplacer(photo, BoîteGauche, BoîteHaut, BoîteLargeur, BoîteHauteur);
  déplacer(Label2(4), BoîteGauche, HautÉtiquettePhoto, BoîteLargeur, 180);
  m_placePhoto = QRect();
  m_photo = {};
  m_cheminPhoto.clear();
  Picture3->hide();
  {
    // The former value is restored, so the method can also run while an outer step holds the flag.
    const bool avant = std::exchange(m_lectureItem, true);
    Texte2(0)->clear();
    Texte2(1)->clear();
    Text1->clear();
    m_lectureItem = avant;
  }
  // Without this, VérifierFinal would compare the section box with the section of the previous
  // item and see a change nobody made.
  m_sectionLue.clear();
  m_positionItem = -1;
  const CaseItem c = TrouverCaseItem(magasinAlbum().TexteAlbum, m_itemCourant);
  m_positionItem = c.position;
  if (c.entêteDonnée) {
    int drapeau = -1;
    ListeSections(drapeau);
  }
  if (c.position < 0 && m_avisLimite) MsgBox(MessageLimiteItems(magasinAlbum().NomAlbum), vbExclamation, QStringLiteral("Message"));
  // The title takes the focus when there is a slot to write to and the field can be used, not
  // while the editor is hidden.
  if (m_positionItem >= 0 && Texte2(0)->isVisible() && Texte2(0)->isEnabled()) Texte2(0)->setFocus();
  Label2(12)->hide();
  Label2(12)->setToolTip(QString());
  m_couleurTexte = 0;
  montrerMessageAjout();
}

// Fills the editor from the slot at m_positionItem, which the caller sets first. Nothing is read
// during a "select all", nor from a position inside the header or beyond the text. m_itemCourant
// is left to the caller.
void Album::LireItem() {
  if (m_sélectionEnCours || m_positionItem < LongueurEntêteAlbum || m_positionItem >= magasinAlbum().TexteAlbum.size()) return;
  m_lectureItem = true;
  const FicheItem f = LireFicheItem(magasinAlbum().TexteAlbum, m_positionItem);
  m_photo = PhotoDeItem(magasinAlbum().TexteAlbum, m_positionItem);
  // The colour indexes TableCouleurs in AffPhoto, so a stored value outside 0 to 5 is brought to
  // the nearest end: 9 becomes 5.
  m_couleurTexte = std::clamp(f.couleur, 0, 5);
  Texte2(0)->setText(versÉcran(f.titre));
  Text1->setPlainText(descriptionÉcran(f.description));
  Texte2(1)->setText(versÉcran(f.référence));
  // Kept so that ajouterUnAutreItem can tell a changed title and sort the list again.
  m_titreLu = f.titre;
  const QString album = dossierAlbum();
  // The path stays empty when the item has no stored photo or no album is open; AffPhoto then
  // shows the empty box.
  m_cheminPhoto = m_photo.enregistrée.isEmpty() || album.isEmpty() ? QString()
                                                                    : trouverFichier(album + versÉcran(m_photo.enregistrée));
  AffPhoto();
  const QString bulle = m_cheminPhoto.isEmpty() ? QString() : m_marge + m_cheminPhoto + m_marge;
  Image1(0)->setToolTip(bulle);
  Label2(12)->setToolTip(bulle);
  // Stays empty when the code leads to no known section; VérifierFinal then makes no comparison,
  // and the section box keeps what it showed.
  m_sectionLue.clear();
  m_lectureItem = false;
  if (f.section >= PremierCodeSection && f.section <= 244) {
    const int s = CaseDuCode(magasinAlbum().TexteAlbum, f.section);
    if (s >= 0) {
      const QByteArray nom = LireCaseSection(magasinAlbum().TexteAlbum, s).nom;
      // A name present in the list is selected by an exact match, case included; another is
      // written into the box as typed text, which works because the box is editable.
      if (const int i = Combo2->findText(versÉcran(nom), Qt::MatchFixedString | Qt::MatchCaseSensitive); i >= 0)
        Combo2->setCurrentIndex(i);
      else
        Combo2->setEditText(versÉcran(nom));
      m_sectionLue = nom;
    }
  }
}

// Commits the editor into the album text: it finds a slot if the item has none, writes the six
// fields, brings the list up to date and saves the album. Commands that empty the editor or load
// another item call it first. It returns early, with nothing written, when nothing changed, no
// slot is left or the title of a visible editor is blank.
void Album::VérifierFinal() {
  if (m_mode != ModeÉdition || !Texte2(0)) return;
  const QByteArray section = Trim(depuisÉcran(Combo2->currentText()));
  // The section box does not mark its own changes through the text fields' handlers; a difference
  // from the section read with the item is found here.
  if (!m_sectionLue.isEmpty() && section != m_sectionLue) marquerChangement();
  if (!m_itemModifié) return;
  // A position equal to the size is kept: EcrireChampItem accepts it too, as a slot that begins at
  // the end of the text.
  if (m_positionItem > magasinAlbum().TexteAlbum.size()) m_positionItem = -1;  // a slot of a text since shortened
  if (m_positionItem < 0) {
    m_avisLimite = false;
    m_positionItem = TrouverCaseItem(magasinAlbum().TexteAlbum, m_itemCourant).position;
    // With no slot the item stays in the editor and m_itemModifié stays true, so a later call
    // tries again.
    if (m_positionItem < 0) return;
  }
  if (Texte2(0)->isVisible() && Trim(depuisÉcran(Texte2(0)->text())).isEmpty()) return;
  if (Trim(depuisÉcran(Combo2->currentText())).isEmpty()) {
    int drapeau = 0;
    ListeSections(drapeau);
  }
  // Cleared before the writes, because field 4 raises it when the section code differs from the
  // stored one.
  m_sectionChangée = false;
  for (int champ = 0; champ <= 5; ++champ) EcrireChampItem(champ);
  // Equal positions mean an item that was already stored. The list is rebuilt if its section
  // changed, since it may no longer belong to the section on show; this deletes the list's
  // entries, so callers must not hold pointers to them across the commit.
  if (m_itemCourant == m_positionItem) {
    if (m_sectionChangée) ListeItems();
  } else if (m_positionItem >= LongueurEntêteAlbum) {
    // The new item becomes a stored one, so the next commit takes the branch above and does not
    // add a second entry.
    m_itemCourant = m_positionItem;
    QComboBox *s = Combo1(1);
    const int choisi = s->currentIndex() >= 0 ? s->itemData(s->currentIndex()).toInt() : DonnéeToutes;
    const int code = CodeÀ(magasinAlbum().TexteAlbum, m_positionItem + PlaceDuChamp(ChampItem::Section).début);
    const bool titré = !Trim(depuisÉcran(Texte2(0)->text())).isEmpty();
    // The entry is added when the list shows all sections or the very section of this item;
    // otherwise the item is stored without appearing in the list.
    if (titré && (s->currentText() == TexteToutesSections || code == choisi)) {
      ajouterEntréeItem(Trim(depuisÉcran(Texte2(0)->text())), m_positionItem);
      NbItem();
    }
  }
  m_itemModifié = false;
  // A committed item outlives a crash.
  écrireAlbum();
}

void Album::EcrireChampItem(int champ) {
  QByteArray &t = magasinAlbum().TexteAlbum;
  const int position = m_positionItem;
  // The end of the text is allowed, for an item added there; a position in the header is refused,
  // as writing there would damage it.
  if (position < LongueurEntêteAlbum || position > t.size()) return;
  switch (champ) {
    case 0:
      ÉcrireChampItem(t, position, ChampItem::Titre, depuisÉcran(Texte2(0)->text()));
      break;
    case 1:
      ÉcrireChampItem(t, position, ChampItem::Référence, depuisÉcran(Texte2(1)->text()));
      break;
    case 2: {
      const LieuxPhotos lieux{dossierPhotos(), dossierAlbum()};
      const QByteArray titre = Trim(depuisÉcran(Texte2(0)->text()));
      const IssuePhotoItem r = ÉcrirePhotoItem(t, position, titre, m_photo, paramètres().CompteurPhotos, lieux);
      // The selected entry takes the new title in place, without being sorted again;
      // ajouterUnAutreItem rebuilds the list for that.
      if (r.renommée)
        if (QListWidgetItem *it = List2->currentItem(); it && it->isSelected()) it->setText(versÉcran(titre));
      // The photo may now go by another name in the album's folder, and the path must follow it.
      if (!r.nom.isEmpty() && !lieux.dossierAlbum.isEmpty()) m_cheminPhoto = lieux.dossierAlbum + versÉcran(r.nom);
      if (!r.message.isEmpty()) MsgBox(r.message, vbExclamation, QStringLiteral("Message"));
      break;
    }
    case 3:
      ÉcrireChampItem(t, position, ChampItem::Description, descriptionStockée(Text1->toPlainText()));
      break;
    case 4: {
      const QByteArray nom = Trim(depuisÉcran(Combo2->currentText()));
      const int s = nom.isEmpty() ? -1 : TrouverSection(t, nom);
      const CaseSection c = s >= 0 ? LireCaseSection(t, s) : CaseSection{};
      // A blank or unknown section gives a free record, and the item is then stored with '-' as
      // its section code.
      const unsigned char code = c.libre() ? '-' : c.code;
      const int place = position + PlaceDuChamp(ChampItem::Section).début;
      // Compared before the write; afterwards the two codes would be equal and the change would go
      // unseen.
      if (CodeÀ(t, place) != code) m_sectionChangée = true;
      ÉcrireChampItem(t, position, ChampItem::Section, QByteArray(1, static_cast<char>(code)));
      break;
    }
    case 5:
      ÉcrireChampItem(t, position, ChampItem::Couleur, QByteArray::number(m_couleurTexte));
      break;
    default:
      break;
  }
}

bool Album::TitreVide() {
  if (m_mode != ModeÉdition || !Texte2(0)) return false;
  // The leading :: is needed, as the member of the same name would otherwise hide the free
  // function. montrerAvis lets that function speak to the user, whereas TitreÀDemander passes the
  // same fields without it.
  return ::TitreVide(Texte2(0)->isVisible(), depuisÉcran(Texte2(0)->text()), m_itemCourant, descriptionStockée(Text1->toPlainText()),
                     depuisÉcran(Texte2(1)->text()), montrerAvis);
}

// A new item with a long text and no title: its commit would drop it.
bool Album::TitreÀDemander() {
  if (m_mode != ModeÉdition || !Texte2(0)) return false;
  return TitreVideÀDemander(Texte2(0)->isVisible(), depuisÉcran(Texte2(0)->text()), m_itemCourant,
                            descriptionStockée(Text1->toPlainText()), depuisÉcran(Texte2(1)->text()));
}

// The untitled item let go: its text leaves the editor.
void Album::OublierItemSansTitre() {
  // The fields are emptied under the flag so that this does not mark a change, and m_itemModifié
  // is dropped so that the text let go does not cause a commit.
  const bool avant = std::exchange(m_lectureItem, true);
  Text1->clear();
  Texte2(1)->clear();
  m_lectureItem = avant;
  m_itemModifié = false;
}

// Before a command that commits the editor: a new item its commit would drop
// for want of a title may be titled first (true: the command waits); when
// the user lets it go, its text leaves the editor.
bool Album::TitrerAvantCommande() {
  // Read before TitreVide, which may put the question to the user. If it was true and TitreVide
  // then returns false, the user let the item go.
  const bool demandé = TitreÀDemander();
  if (TitreVide()) {
    ChampActif = -1;
    Texte2(0)->setFocus();
    return true;
  }
  if (demandé) OublierItemSansTitre();
  return false;
}

// When the screen is left, a command can no longer wait for the title: asked,
// the user types it in a box and the item is kept; otherwise it is dropped.
void Album::TitrerEnPartant() {
  if (!TitreÀDemander()) return;
  QString titre;
  if (MsgBox(QuestionTitreVide(), vbYesNo, QStringLiteral("Message")) == vbYes)
    titre = InputBox(QStringLiteral("Écrire le titre de l'item."), QStringLiteral("Titre de l'item")).trimmed();
  // A "no", a cancelled box and a title of spaces all end here.
  if (titre.isEmpty()) {
    OublierItemSansTitre();
    return;
  }
  Texte2(0)->setText(titre);
  marquerChangement();
}

// ---- Showing and hiding the editor ----------------------------------------------------

void Album::AfficheObjets() {
  cacherAide();
  // Buttons 12, 13, 17 and 19 are left as they are, and so are buttons whose parent is not the
  // screen itself.
  for (int i = 6; i <= 30; ++i)
    if (i != 12 && i != 13 && i != 17 && i != 19)
      if (QPushButton *b = Commande3(i); b && b->parentWidget() == this) b->show();
  montrerBoutons({1, 2, 3, 4, 5}, false);
  // The help message about photos only where no photo is shown.
  for (int i = 0; i <= 11; ++i)
    if (QLabel *l = Label2(i); l && !(i == 11 && Image1(0)->isVisible() && !m_placePhoto.isEmpty())) l->show();
  for (QWidget *w : {static_cast<QWidget *>(Combo1(1)), static_cast<QWidget *>(List2),
                     static_cast<QWidget *>(Combo2), static_cast<QWidget *>(Texte2(0)),
                     static_cast<QWidget *>(Texte2(1)), static_cast<QWidget *>(Text1)})
    w->show();
  QLabel *photo = Image1(0);
  if (!photo->isVisible()) {
    // Back from the hidden editor: an empty box.
    photo->clear();
    déplacer(photo, BoîteGauche, BoîteHaut, BoîteLargeur, BoîteHauteur);
    m_placePhoto = QRect();
    Label2(12)->hide();
    Picture3->hide();
  }
  photo->show();
  Label2(12)->raise();
}

// Hides the editor and its list but leaves m_placePhoto and the loaded fields alone; AfficheObjets
// empties the photo box when it comes back. With garderSections, the section list and its caption
// (label 3) stay visible.
void Album::EffaceObjets(bool garderSections) {
  Image1(0)->hide();
  for (int i : {6, 7, 8, 12, 13, 14, 15, 16, 17, 19, 26, 28, 29})
    if (QPushButton *b = Commande3(i)) b->hide();
  for (int i : {0, 1, 2, 3, 4, 5, 6, 10, 11, 12})
    if (QLabel *l = Label2(i); l && !(garderSections && i == 3)) l->hide();
  if (!garderSections) Combo1(1)->hide();
  for (QWidget *w : {static_cast<QWidget *>(List2), static_cast<QWidget *>(Combo2),
                     static_cast<QWidget *>(Texte2(0)), static_cast<QWidget *>(Texte2(1)),
                     static_cast<QWidget *>(Text1), static_cast<QWidget *>(Picture3)})
    w->hide();
  cacherAide();
}

// Shows the photo at m_cheminPhoto, fitted and centred in its box, with the caption above, the
// colour sample over it and the chooser below. An empty path or a file that does not load leaves
// the empty box and the help message.
void Album::AffPhoto() {
  const double f = Formes::facteurÉcran();
  QLabel *photo = Image1(0);
  QLabel *échantillon = Label2(12);
  photo->hide();
  photo->clear();
  échantillon->hide();
  Picture3->hide();
  // The box returns to full size first; otherwise a failed load would keep the frame of the
  // previous photo.
  déplacer(photo, BoîteGauche, BoîteHaut, BoîteLargeur, BoîteHauteur);
  m_placePhoto = QRect();
  QImage image;
  if (!m_cheminPhoto.isEmpty() && image.load(m_cheminPhoto) && !image.isNull()) {
    // Sizes in real twips: a pixel is 15 twips.
    const QSizeF t = ajuster(image.width() * 15.0, image.height() * 15.0, BoîteLargeur * f, BoîteHauteur * f);
    // Half of the unused room goes on each side. At factor 1, a picture of 100 by 100 pixels is
    // 1500 by 1500 twips: left 3060 + (3180 - 1500) / 2 = 3900, or pixel 260, and top 4560 + (2200
    // - 1500) / 2 = 4910, or pixel 327.
    const double gauche = BoîteGauche * f + (BoîteLargeur * f - t.width()) / 2;
    const double haut = BoîteHaut * f + (BoîteHauteur * f - t.height()) / 2;
    // At least one pixel each way, as an empty rectangle means "no photo" to AfficheObjets.
    m_placePhoto = QRect(pxRéel(gauche), pxRéel(haut), std::max(1, pxRéel(t.width())), std::max(1, pxRéel(t.height())));
    photo->setPixmap(QPixmap::fromImage(
        image.scaled(m_placePhoto.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    photo->setGeometry(m_placePhoto);
    Label2(4)->setGeometry(m_placePhoto.left(), m_placePhoto.top() - pxRéel(180 * f), m_placePhoto.width(),
                           pxRéel(180 * f));

    // The sample: "Texte" down the photo in the item's colour, at most 16 lines.
    Formes::texteDe(échantillon, QColor(static_cast<QRgb>(
                                     RvbDeCouleur(TableCouleurs[static_cast<size_t>(m_couleurTexte)]))));
    // Room is kept at the foot of the photo: 300 twips, or 20 pixels at factor 1, so a photo 100
    // pixels high allows 80 pixels of text.
    const int limite = m_placePhoto.height() - pxRéel(300 * f);
    QString texte = QStringLiteral("\nTexte");
    int lignes = 1;
    échantillon->setText(texte);
    // A line is tried on the label itself and kept if the label's wanted height stays within the
    // limit. The first line is kept even when too tall; the geometry below then cuts it to the
    // photo.
    while (lignes < 16) {
      const QString plus = texte + QStringLiteral("\nTexte");
      échantillon->setText(plus);
      if (échantillon->sizeHint().height() > limite) break;
      texte = plus;
      ++lignes;
    }
    // The label may still hold the try that was too tall, so the last text that fitted is put
    // back.
    échantillon->setText(texte);
    m_lignesÉchantillon = lignes;
    échantillon->setGeometry(m_placePhoto.left(), m_placePhoto.top(), m_placePhoto.width(),
                             std::min(m_placePhoto.height(), échantillon->sizeHint().height()));

    // The chooser centred under the photo.
    const int l = Picture3->width();
    const int boîteG = Formes::px(BoîteGauche), boîteD = Formes::px(BoîteGauche + BoîteLargeur);
    // The chooser follows the centre of the photo but stays within the box: 3120 wide in a box of
    // 3180, it has 60 twips of play. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp requires.
    const int x = std::clamp(m_placePhoto.center().x() - l / 2, boîteG, std::max(boîteG, boîteD - l));
    Picture3->move(x, m_placePhoto.bottom() + 1 + pxRéel(10 * f));
    Picture3->show();
    échantillon->show();
    échantillon->raise();
    Label2(11)->hide();
  } else {
    m_lignesÉchantillon = 0;
    montrerMessageAjout();
  }
  photo->show();
}

// Changes the sample at once; the colour reaches the album text at the next commit, through field
// 5.
void Album::clicCouleur(int k) {
  if (m_verrouillé || k < 0 || k > 5) return;
  m_couleurTexte = k;
  Formes::texteDe(Label2(12), QColor(static_cast<QRgb>(RvbDeCouleur(TableCouleurs[static_cast<size_t>(k)]))));
  marquerChangement();
}

// ---- The item list -------------------------------------------------------------------

void Album::ajouterEntréeItem(const QByteArray &titre, int offset) {
  auto *e = new QListWidgetItem(versÉcran(titre));
  e->setData(Qt::UserRole, offset);
  e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
  e->setCheckState(Qt::Unchecked);
  // The entry goes before the first title that sorts after it, so equal titles keep their order of
  // arrival, in line with the stable sort in ListeItems.
  int i = 0;
  while (i < List2->count() && !avantDansListe(titre, depuisÉcran(List2->item(i)->text()))) ++i;
  List2->insertItem(i, e);
}

void Album::ListeItems() {
  auto &p = paramètres();
  QComboBox *s = Combo1(1);
  // A remembered section that the list no longer has falls back to the first entry.
  if (p.SectionCourante < 0 || p.SectionCourante >= s->count()) p.SectionCourante = 0;
  AfficheObjets();
  int code = DonnéeToutes;
  if (s->count() > 0) {
    s->setCurrentIndex(p.SectionCourante);
    code = s->itemData(p.SectionCourante).toInt();
  }
  List2->clear();
  // The editor's three positions are handed to ListerItems and copied back, so that any of them it
  // changes stays in step with the album text.
  PlacesÉditeur éditeur{m_positionItem, m_itemCourant, m_itemCliqué};
  const ListeDesItems l = ListerItems(magasinAlbum().TexteAlbum, static_cast<unsigned char>(code), éditeur);
  m_positionItem = éditeur.positionItem;
  m_itemCourant = éditeur.itemCourant;
  m_itemCliqué = éditeur.cliqué;
  QList<EntréeItem> entrées = l.entrées;
  std::stable_sort(entrées.begin(), entrées.end(),
                   [](const EntréeItem &a, const EntréeItem &b) { return avantDansListe(a.titre, b.titre); });
  // The list is rebuilt with nothing checked, so the checked items must be read before a call that
  // lists again.
  for (const EntréeItem &e : entrées) {
    auto *it = new QListWidgetItem(versÉcran(e.titre));
    it->setData(Qt::UserRole, e.offset);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
    List2->addItem(it);
  }
  NbItem();
  appliquerBullesItems(AideListeItem(0, 0));
}

void Album::NbItem() { Label2(6)->setText(TexteNombreItems(List2->count())); }

void Album::appliquerBullesItems(const BullesItems &b) {
  Commande3(28)->setToolTip(b.copier);
  Commande3(26)->setToolTip(b.expédier);
  Commande3(14)->setToolTip(b.supprimer);
  Commande3(15)->setToolTip(b.visionner);
}

// The pointers come in list order and die when the list is rebuilt; a caller that commits or lists
// again takes the offsets first.
QList<QListWidgetItem *> Album::itemsCochés() const {
  QList<QListWidgetItem *> l;
  for (int i = 0; i < List2->count(); ++i)
    if (List2->item(i)->checkState() == Qt::Checked) l << List2->item(i);
  return l;
}

void Album::clicList2() {
  // 99 means that sélectionnerTout is still checking the entries.
  if (m_sélectionEnCours == 99) return;
  m_nouveauNom = false;
  toucheList2();
  // Read after toucheList2, whose commit may have rebuilt the list and its entries.
  QList<int> offsets;
  for (QListWidgetItem *it : itemsCochés()) offsets << it->data(Qt::UserRole).toInt();
  const PoidsCochés poids = MesurerItemsCochés(magasinAlbum().TexteAlbum, offsets, dossierAlbum());
  appliquerBullesItems(AideListeItem(poids.photos, poids.octets));
}

void Album::toucheList2() {
  // An untitled item keeps the editor: the clicked one is not loaded and the title gets the focus.
  if (TitreVide()) {
    ChampActif = -1;
    Texte2(0)->setFocus();
    return;
  }
  // The entry clicked, taken before the commit: an item whose section
  // changed is listed again, and the list's entries with it.
  QListWidgetItem *it = List2->currentItem();
  // Kept in a member rather than a local, so that ListeItems can correct it if the commit lists
  // the items again.
  m_itemCliqué = it && it->isSelected() ? it->data(Qt::UserRole).toInt() : -1;
  VérifierFinal();
  const int cliqué = std::exchange(m_itemCliqué, -1);
  // Nothing chosen, or a "select all" under way: the commit is done but no item is loaded.
  if (cliqué < 0 || m_sélectionEnCours) return;
  // The list relisted: the entry clicked is the chosen one again.
  it = List2->currentItem();
  if (!it || it->data(Qt::UserRole).toInt() != cliqué || !it->isSelected())
    for (int i = 0; i < List2->count(); ++i)
      if (List2->item(i)->data(Qt::UserRole).toInt() == cliqué) {
        List2->setCurrentItem(List2->item(i));
        break;
      }
  m_positionItem = cliqué;
  LireItem();
  // Marks the loaded item as stored, so its next commit updates it instead of adding an entry.
  m_itemCourant = m_positionItem;
}

// ---- Commands ----------------------------------------------------------------------------

void Album::ajouterUnAutreItem() {
  const bool titrer = TitreVide();
  ChampActif = -1;
  Texte2(0)->setFocus();
  if (titrer) return;
  // Must come before EffaceInfo, which empties the fields and forgets the position.
  VérifierFinal();
  List2->setCurrentItem(nullptr);
  List2->clearSelection();
  // A new title may belong elsewhere in the sorted list, so the list is rebuilt; a commit alone
  // changes the entry's text at most.
  if (!m_titreLu.isEmpty() && m_titreLu != Trim(depuisÉcran(Texte2(0)->text()))) ListeItems();
  const QString section = Combo1(1)->currentText();
  // The committed item is looked for when the section on show can contain it. This relies on
  // m_positionItem, hence before EffaceInfo.
  if (section == TexteToutesSections || section == Combo2->currentText())
    for (int i = 0; i < List2->count(); ++i)
      if (List2->item(i)->data(Qt::UserRole).toInt() == m_positionItem) {
        List2->scrollToItem(List2->item(i), QAbstractItemView::PositionAtTop);
        break;
      }
  EffaceInfo();
  montrerMessageAjout();
}

void Album::viderLignes() {
  EffaceInfo();
  // What was typed is not kept.
  m_itemModifié = false;
  // The stored item itself is untouched: the editor merely lets go of it and starts a new one.
  Texte2(0)->setFocus();
}

void Album::supprimerItems() {
  const QList<QListWidgetItem *> cochés = itemsCochés();
  if (cochés.isEmpty()) {
    MsgBox(MessageAucunItemÀSupprimer(), vbExclamation, QStringLiteral("Message"));
    List2->setFocus();
    return;
  }
  // "No" is the default button, so a hasty Enter deletes nothing.
  if (MsgBox(QuestionSupprimerItems(static_cast<int>(cochés.size())), vbYesNo | vbDefaultButton2 | vbExclamation,
             QStringLiteral("Message")) != vbYes)
    return;
  marquerChangement();
  // The row and the offsets are taken now, because ListeItems below deletes the entries these
  // pointers lead to.
  const int premier = List2->row(cochés.first());
  QList<int> offsets;
  for (QListWidgetItem *it : cochés) offsets << it->data(Qt::UserRole).toInt();
  // The editor's slot may move with the removal: it is claimed again below.
  m_positionItem = -1;
  m_itemCourant = -1;
  SupprimerItemsCochés(magasinAlbum().TexteAlbum, offsets, dossierAlbum());
  EffaceInfo();
  ListeItems();
  // Their photos are gone: the records go too.
  écrireAlbum();
  // The view returns to where the first deleted entry was: with ten entries and row 3 deleted,
  // nine remain and row 3 is the one that followed. At the last row or past the end nothing is
  // scrolled.
  if (premier < List2->count() - 1) List2->scrollToItem(List2->item(premier), QAbstractItemView::PositionAtTop);
}

void Album::visionnerItems() {
  if (List2->count() == 0) return;
  QList<int> indices;
  // The slideshow works with item indexes, while the list keeps offsets into the album text.
  for (QListWidgetItem *it : itemsCochés()) indices << IndexItem(it->data(Qt::UserRole).toInt());
  if (VisionnerItemsCochés(indices, contexteVisionnement())) ouvrirDiaporama();
}

void Album::sélectionnerTout() {
  // While the value is 99, clicList2 returns at once, so checking a long list does not commit and
  // measure for each entry.
  m_sélectionEnCours = 99;
  const int n = List2->count();
  for (int i = 0; i < n; ++i) {
    // With -1 the clicList2 call below runs, commits the editor and refreshes the tool tips, but
    // as the value is still not zero, toucheList2 loads no item.
    if (i == n - 1) m_sélectionEnCours = -1;
    List2->item(i)->setCheckState(Qt::Checked);
  }
  if (n > 0) clicList2();
  List2->viewport()->update();
  m_sélectionEnCours = 0;
}

void Album::copierItems() {
  const QList<QListWidgetItem *> cochés = itemsCochés();
  if (cochés.isEmpty()) {
    MsgBox(MessageAucunItemÀCopier(), vbExclamation, QStringLiteral("Message"));
    List2->setFocus();
    return;
  }
  const int n = static_cast<int>(cochés.size());
  // The size in bytes of the item records alone: their number times the length of one.
  m_tailleCopie = n * LongueurItem;
  const double f = Formes::facteurÉcran();
  // Places a control inside the panel from design twips, scaled by the screen factor.
  auto dans = [f](QWidget *w, double x, double y, double l, double h) {
    w->setGeometry(pxRéel(x * f), pxRéel(y * f), pxRéel(l * f), pxRéel(h * f));
  };
  QString texte = TexteCopieItems(n);
  texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Label6(0)->setText(texte);
  Label6(0)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  dans(Label6(0), 120, 120, 4560, 900);
  List5->clear();
  const QByteArray ouvert = magasinAlbum().NomAlbum;
  QList<QByteArray> albums = AlbumsDuDossier(dossierAlbums());
  trier(albums);
  for (const QByteArray &nom : albums)
    if (nom != ouvert) List5->addItem(versÉcran(nom));
  dans(List5, 700, 1100, 3400, 1300);
  Command2(0)->setText(QStringLiteral("Continuer"));
  Command2(1)->setText(QStringLiteral("Annuler"));
  dans(Command2(0), 1200, 2600, 1100, 330);
  dans(Command2(1), 2500, 2600, 1100, 330);
  for (QWidget *w : {static_cast<QWidget *>(Label6(0)), static_cast<QWidget *>(List5),
                     static_cast<QWidget *>(Command2(0)), static_cast<QWidget *>(Command2(1))})
    w->show();
  for (QWidget *w : {static_cast<QWidget *>(Command2(2)), static_cast<QWidget *>(List4),
                     static_cast<QWidget *>(Label6(1))})
    w->hide();
  déplacer(Picture4, 2380, 1700, 4800, 2600 + 330 + 540);
  // Undone by GérerContrôle(0) in fermerPanneauCopie. The check marks in the list must last until
  // then, because the next two steps read them again.
  GérerContrôle(-1);
  m_modePanneau = 1;
  Picture4->show();
  Picture4->raise();
}

void Album::choisirAlbumCopie() {
  const QList<QListWidgetItem *> choisis = List5->selectedItems();
  if (choisis.isEmpty()) {
    MsgBox(MessageAucunAlbumCopie(), vbExclamation, QStringLiteral("Message"));
    return;
  }
  // The album is written before the target is read: what is typed goes first.
  if (magasinAlbum().AlbumModifié) validerSiSaisie();
  // A refusal has said why and put the source back; the panel stays.
  if (!m_copie.choisirCible(depuisÉcran(choisis.first()->text()), static_cast<int>(itemsCochés().size()))) return;
  // The album store now holds the target, so the sections and the name used below are those of the
  // target, while List2 still lists the items of the source.
  const QList<QPair<QByteArray, unsigned char>> sections = SectionsCible(magasinAlbum().TexteAlbum);
  Picture4->hide();
  List5->clear();
  for (const auto &[nom, code] : sections) {
    auto *e = new QListWidgetItem(versÉcran(nom));
    // The section's code travels with its entry; choisirSectionCopie reads it back from there.
    e->setData(Qt::UserRole, static_cast<int>(code));
    List5->addItem(e);
  }
  QString texte = TexteSectionsCible(magasinAlbum().NomAlbum, static_cast<int>(sections.size()));
  texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Label6(0)->setText(texte);
  const double f = Formes::facteurÉcran();
  auto dans = [f](QWidget *w, double x, double y, double l, double h) {
    w->setGeometry(pxRéel(x * f), pxRéel(y * f), pxRéel(l * f), pxRéel(h * f));
  };
  dans(Label6(0), 120, 120, 4560, 700);
  dans(List5, 700, 1020, 3400, 3200);
  dans(Command2(0), 1200, 4370, 1100, 330);
  dans(Command2(1), 2500, 4370, 1100, 330);
  // The height is the top of the buttons plus their 330 and a margin of 540, which gives 5240; the
  // panel also starts higher than in the first step to make room.
  déplacer(Picture4, 2380, 1000, 4800, 4370 + 330 + 540);
  m_modePanneau = 2;
  Picture4->show();
  Picture4->raise();
}

void Album::choisirSectionCopie() {
  const QList<QListWidgetItem *> choisies = List5->selectedItems();
  if (choisies.isEmpty()) {
    MsgBox(MessageAucuneSectionCopie(), vbExclamation, QStringLiteral("Message"));
    return;
  }
  const auto code = static_cast<unsigned char>(choisies.first()->data(Qt::UserRole).toInt());
  // These offsets come from the list, which was filled from the source album, and the copy takes
  // them as such.
  QList<int> offsets;
  for (QListWidgetItem *it : itemsCochés()) offsets << it->data(Qt::UserRole).toInt();
  // A second click during the copy must not start another or cancel this one.
  Command2(0)->setEnabled(false);
  Command2(1)->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_copie.copier(code, offsets, paramètres().CompteurPhotos);
  // Qt stacks override cursors, so this call has to match the one above or the wait cursor would
  // stay.
  QApplication::restoreOverrideCursor();
  Command2(0)->setEnabled(true);
  Command2(1)->setEnabled(true);
  fermerPanneauCopie();
}

void Album::fermerPanneauCopie() {
  Picture4->hide();
  GérerContrôle(0);
  // No dialog owns the panel any more, and its buttons do nothing until a mode is set again.
  m_modePanneau = -1;
}
