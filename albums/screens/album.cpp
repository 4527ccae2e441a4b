/*
 * Runs the album screen in one of two layouts, view or edit, chosen at construction from
 * ModeAlbum. The constructor reads the settings and places the controls, aprèsChargement fills
 * them, and Commande3Click then sends each numbered button to its action. The open album is one
 * text in magasinAlbum(): edits change it in place and raise AlbumModifié, and écrireAlbum sends
 * it to disk. Before the edit mode closes, switches mode or opens another album, laisserAlbum must
 * agree, since the text may then be replaced.
 */
#include "albums/screens/album.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <optional>
#include <utility>

#include "albums/album.h"
#include "albums/gestionalbums.h"
#include "albums/gravure.h"
#include "albums/listediapo.h"
#include "albums/screens/album2.h"
#include "albums/screens/album_outils.h"
#include "albums/screens/panneauoptions.h"
#include "core/conteneur.h"
#include "core/echecsdifferes.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"

using namespace album_outils;

namespace {

constexpr int LongueurNomTapé = 28;  // a box holding more takes no key but Backspace


// Named section slots of the album text, sorted by name.
QList<CaseSection> sectionsTriées(const QByteArray &texte) {
  QList<CaseSection> cases;
  for (int s : SectionsNommées(texte)) cases.append(LireCaseSection(texte, s));
  // Names that differ only in case are separated by their exact bytes, which keeps the order the
  // same from one listing to the next. The section box and Combo2 are both filled in this order,
  // and index arithmetic between them relies on it.
  std::stable_sort(cases.begin(), cases.end(), [](const CaseSection &a, const CaseSection &b) {
    const QByteArray ka = majuscules(a.nom), kb = majuscules(b.nom);
    return ka != kb ? ka < kb : a.nom < b.nom;
  });
  return cases;
}

// The entry of a box whose text equals t regardless of case, -1 when none.
int entréeÉgale(const QComboBox *b, const QString &t) {
  const QByteArray clé = depuisÉcran(t.trimmed());
  for (int i = 0; i < b->count(); ++i)
    if (mêmeClé(depuisÉcran(b->itemText(i)), clé)) return i;
  return -1;
}

// An entry of the box is chosen: its text is one of the entries.
bool entréeChoisie(const QComboBox *b) {
  // Typing in an editable box leaves currentIndex where it was, so the index alone would accept a
  // name that has since been typed over.
  return b->currentIndex() >= 0 && b->itemText(b->currentIndex()) == b->currentText();
}

QList<QByteArray> albumsTriés() {
  // Read from the folder at each call, so a list filled from it shows the albums present at that
  // moment.
  QList<QByteArray> noms = AlbumsDuDossier(dossierAlbums());
  trier(noms);
  return noms;
}

}  // namespace

// ---- Loading and layouts
// -------------------------------------------------------

Album::Album() : Ecran(9480, 8340) {
  setObjectName(QStringLiteral("Album"));
  m_copie.avis = montrerAvis;
  auto &é = état();
  auto &p = paramètres();
  // Loaded again by a mode switch, or opened.
  const bool changementDeMode = écranOuvert(QStringLiteral("Album"));
  // On a mode switch the text is still in the store, and aprèsChargement keeps it in edit mode
  // instead of reading the file again.
  m_gardeTexte = changementDeMode && !magasinAlbum().TexteAlbum.isEmpty();
  if (!changementDeMode) avisÉcartés() = {};

  LireParamètresAlbum();
  // Taken before the default is filled in on the next line, after which a first use could no
  // longer be told from a folder already chosen. While it is false the folder panel opens by
  // itself and cannot be cancelled.
  m_dossierAlbumsLu = !p.DossierAlbums.isEmpty();
  if (p.DossierAlbums.isEmpty()) p.DossierAlbums = p.DossierDonnées;
  {
    const QString albums = dossierAlbums();
    p.DossierGravure = albums.isEmpty() ? QString() : albums + QStringLiteral("~DISQUE~/");
  }
  magasinAlbum().TailleLecteur = TailleFichiersLecteur(dossierLogiciel(), dossierBundleLecteur());

  const QList<QByteArray> albums = albumsTriés();
  // With no last album the first name in sorted order is taken; when the last album no longer
  // exists, the last name in that order. With no album in the folder the setting is left as it
  // was.
  if (p.DernierAlbum.isEmpty()) {
    if (!albums.isEmpty()) p.DernierAlbum = albums.first();
  } else if (!AlbumExiste(dossierAlbums(), p.DernierAlbum) && !albums.isEmpty()) {
    p.DernierAlbum = albums.last();
  }
  m_verrouillé = false;
  magasinAlbum().AlbumModifié = false;
  m_itemModifié = false;
  // The view mode needs an album to show, so without one, or without a folder, the screen falls
  // back to editing. The next line also reads any value other than ModeVisionnement as editing.
  if (p.DernierAlbum.isEmpty() || p.DossierAlbums.isEmpty()) é.ModeAlbum = ModeÉdition;
  m_mode = é.ModeAlbum == ModeVisionnement ? ModeVisionnement : ModeÉdition;

  // A single shot after 1 ms lets the click that started it finish first, so Timer2Timer sees the
  // list and its selection in their final state.
  Timer2.setSingleShot(true);
  Timer2.setInterval(1);
  connect(&Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });

  if (m_mode == ModeVisionnement)
    disposerVisionnement();
  else
    disposerÉdition();
  Commande3.surClic([this](int i) { Commande3Click(i); });

  // The viewer's source photos are the edit mode's source list.
  QPointer<Album> moi(this);
  définirPhotosSourceDiapo([moi] {
    QStringList l;
    if (moi && moi->List1(0))
      for (int i = 0; i < moi->List1(0)->count(); ++i) l << moi->List1(0)->item(i)->text();
    return l;
  });
}

Album::~Album() = default;

QPushButton *Album::bouton(int i, const QString &légende, double gauche, double haut, double largeur, double hauteur,
                           const QString &texteBulle, bool gras) {
  auto *b = placer(new QPushButton(légende), gauche, haut, largeur, hauteur);
  policeDe(b, 8, true, gras);
  b->setAutoDefault(false);
  Commande3.ajouter(i, b);
  // The tooltip is set through Commande3(i), so the button has to be registered before this call.
  if (!texteBulle.isEmpty()) bulle(i, texteBulle);
  return b;
}

QLabel *Album::étiquette(int i, const QString &texte, double gauche, double haut, double largeur, double hauteur) {
  auto *l = placer(new QLabel(texte), gauche, haut, largeur, hauteur);
  Label2.ajouter(i, l);
  return l;
}

void Album::bulle(int i, const QString &texte) {
  if (QPushButton *b = Commande3(i)) b->setToolTip(m_marge + texte + m_marge);
}

namespace {

QLabel *bandeau(Ecran *e, const QString &texte) {
  auto *l = e->barreTitre(texte, QColor(0, 0, 128));
  Formes::texteDe(l, Qt::white);
  l->setAutoFillBackground(true);
  return l;
}

}  // namespace

void Album::disposerVisionnement() {
  m_fond = Formes::couleurBGR(0xFFFF00);
  Formes::fondDe(this, m_fond);
  Label2.ajouter(3, bandeau(this, QStringLiteral("Visionner les items des albums")));
  étiquette(0, QStringLiteral("Liste des albums"), 120, 620, 2775, 210);
  List3 = placer(new QListWidget, 120, 830, 2775, 1100);
  étiquette(1, QStringLiteral("Liste des sections"), 120, 2030, 2775, 210);
  auto *sections = placer(new QListWidget, 120, 2240, 2775, 3600);
  // In this mode a click toggles one entry and leaves the others alone, so several sections can be
  // chosen without a modifier key. Timer2Timer adds the behaviour of the first entry.
  sections->setSelectionMode(QAbstractItemView::MultiSelection);
  List1.ajouter(1, sections);

  // Buttons 23 and 24 get no tooltip here: Timer2Timer writes theirs from the current selection.
  bouton(23, QStringLiteral("Visionner les sections choisies"), 120, 5960, 2775, 375);
  // Two lines: the caption is wider than the column.
  bouton(24, QStringLiteral("Ajouter au diaporama\nsur CD ou DVD"), 120, 6380, 2775, 500);
  bouton(21, QStringLiteral("Gérer les albums à graver"), 120, 6940, 2775, 375,
         QStringLiteral("Lire et gérer le dossier contenant les albums à graver."));
  bouton(22, QStringLiteral("Ajouter des photos à l'album"), 120, 7375, 2775, 375,
         QStringLiteral("Entrer des items, les modifier, en supprimer ou créer "
                        "un autre album"));
  bouton(20, QStringLiteral("Fermer"), 120, 7810, 2775, 375,
         QStringLiteral("Fermer cette fenêtre et retourner au menu de départ."));

  Options = new PanneauOptions(this, 3000, 420);
  Options->définirFond(m_fond);
  Options->show();

  // Signal itemClicked comes from the mouse alone, so code that selects an album itself must also
  // call clicList3, as aprèsChargement does.
  connect(List3, &QListWidget::itemClicked, this, [this] { clicList3(); });
  connect(sections, &QListWidget::itemClicked, this, [this] { clicList1(); });
  construirePanneau();
}

void Album::disposerÉdition() {
  m_fond = Formes::couleurBGR(0xFFFFC0);
  Formes::fondDe(this, m_fond);
  Label2.ajouter(8, bandeau(this, QStringLiteral("Ajouter des items aux albums")));

  // Albums and sections, at the left.
  étiquette(9, QStringLiteral("Noms des albums"), 120, 360, 2775, 210);
  auto *albums = placer(new QComboBox, 120, 570, 2775, 315);
  étiquette(3, QStringLiteral("Liste des sections"), 120, 1740, 2775, 210);
  auto *sections = placer(new QComboBox, 120, 1950, 2775, 315);
  for (QComboBox *c : {albums, sections}) {
    c->setEditable(true);
    // Enter in an editable box would otherwise add the typed text as an entry. Here a name joins
    // the list only when the code puts it there.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(12);
  }
  Combo1.ajouter(0, albums);
  Combo1.ajouter(1, sections);
  bouton(1, QStringLiteral("Nouveau"), 120, 930, 900, 330);
  bouton(2, QStringLiteral("Aide"), 1057, 930, 900, 330);
  bouton(3, QStringLiteral("Ouvrir"), 1995, 930, 900, 330);
  bouton(4, QStringLiteral("Supprimer"), 120, 1290, 1365, 330);
  bouton(5, QStringLiteral("Renommer"), 1530, 1290, 1365, 330);
  bouton(17, QStringLiteral("Choisir"), 120, 2310, 1365, 330);
  bouton(19, QStringLiteral("Nouvelle"), 1530, 2310, 1365, 330,
         QStringLiteral("Pour créer une des 200 sections (un événement, un "
                        "lieu, un thème, etc.)"));
  bouton(12, QStringLiteral("Supprimer"), 120, 2670, 1365, 330);
  bouton(13, QStringLiteral("Renommer"), 1530, 2670, 1365, 330);

  étiquette(6, QString(), 120, 3120, 2775, 210);
  List2 = placer(new QListWidget, 120, 3330, 2775, 2700);
  bouton(14, QStringLiteral("Supprimer"), 120, 6090, 900, 330, QStringLiteral("Enlever de l'album les items cochés."));
  bouton(15, QStringLiteral("Visionner"), 1057, 6090, 900, 330,
         QStringLiteral("Cochez les items que désirez visionner."));
  bouton(26, QStringLiteral("Expédier"), 1995, 6090, 900, 330,
         QStringLiteral("Cochez les items que désirez expédier par courriel (Mail)."));
  bouton(29, QStringLiteral("Sélectionner tout"), 120, 6450, 2775, 330,
         QStringLiteral("Cochez tous les items ci-dessus."));
  bouton(28, QStringLiteral("Copier des items"), 120, 6810, 2775, 330,
         QStringLiteral("Copier les items choisis dans une section d'un autre album."));
  bouton(21, QStringLiteral("Dossier des albums"), 120, 7230, 2775, 330,
         QStringLiteral("Modifier le dossier où vos albums sont conservés."));
  bouton(30, QStringLiteral("Importer des albums"), 120, 7590, 2775, 330,
         QStringLiteral("Ajouter d'autres albums créés avec Foyalis."));
  bouton(22, QStringLiteral("Visionner un album"), 120, 7950, 2775, 330,
         QStringLiteral("Choisir les éléments et les options d'un diaporama."));

  // Both calls come before the wiring further down, which uses Combo2, a box this method does not
  // create itself.
  disposerÉditeur();
  disposerPhotos();

  // The album help text and its frame.
  auto *cadre = placer(new QLabel, 0, 0, 10, 10);
  cadre->setFrameShape(QFrame::Box);
  cadre->setLineWidth(2);
  Formes::fondDe(cadre, QColor(255, 255, 224));
  cadre->setAutoFillBackground(true);
  Label1.ajouter(1, cadre);
  auto *aide = placer(new QLabel, 0, 0, 10, 10);
  Label1.ajouter(0, aide);
  cadre->hide();
  aide->hide();

  // The albums-folder panel.
  Picture2 = placer(new QFrame, 2300, 1420, 5200, 2500);
  Picture2->setFrameShape(QFrame::Panel);
  Picture2->setFrameShadow(QFrame::Raised);
  Picture2->setLineWidth(2);
  Formes::fondDe(Picture2, QColor(192, 192, 192));
  Picture2->setAutoFillBackground(true);
  auto dansPanneau = [](QWidget *w, double x, double y, double l, double h) {
    // The size is the difference between two rounded edges, not a rounded length, so controls that
    // share an edge in screen units also share it in pixels. The coordinates are relative to
    // Picture2.
    const int px = Formes::px(x), py = Formes::px(y);
    w->setGeometry(px, py, Formes::px(x + l) - px, Formes::px(y + h) - py);
  };
  Label4 = new QLabel(QStringLiteral("Comme les albums contiennent des photos, "
                                     "ils occuperont beaucoup d'espace sur le "
                                     "disque rigide.\n\nLes albums seront "
                                     "enregistrés dans le dossier suivant :"),
                      Picture2);
  Label4->setWordWrap(true);
  Label4->setFont(policeÉcran(8));
  dansPanneau(Label4, 180, 150, 4840, 1000);
  Text4 = new QLineEdit(Picture2);
  Text4->setFont(policeÉcran(8));
  dansPanneau(Text4, 180, 1250, 4840, 300);
  auto *enregistrer = new QPushButton(QStringLiteral("Enregistrer"), Picture2);
  auto *annuler = new QPushButton(QStringLiteral("Annuler"), Picture2);
  for (QPushButton *b : {enregistrer, annuler}) {
    b->setFont(policeÉcran(8));
    b->setAutoDefault(false);
  }
  dansPanneau(enregistrer, 1500, 1850, 1000, 375);
  dansPanneau(annuler, 2700, 1850, 1000, 375);
  Command1.ajouter(0, enregistrer);
  Command1.ajouter(1, annuler);
  Command1.surClic([this](int i) {
    if (i == 0)
      enregistrerDossier();
    else {
      fermerPanneauDossier();
      if (Combo1(0)->isVisible()) Combo1(0)->setFocus();
    }
  });
  Picture2->hide();

  // Field codes: Enter acts, Tab comes back through Texte3 as Enter.
  champ(albums, 0);
  champ(sections, 1);
  champ(Combo2, 5);

  // Typing filters (installed after the field codes: they see the keys first).
  Combo1.surTouche([this](int i, QKeyEvent *e) { return toucheNom(i, e); });
  Combo1.surFocus([this](int i) {
    if (retourDeFocus(Combo1(i))) return;
    focusBoîte(i);
  });
  Combo1.surSignal(&QComboBox::activated, [this](int i, int) {
    // The flag is used up by the first activation, which does nothing else; later ones bring the
    // focus back to the box.
    if (std::exchange(m_premierClic, false)) return;
    if (QComboBox *c = Combo1(i)) c->setFocus();
  });
  auto *filtre2 = new FiltreEvenements(Combo2);
  filtre2->gestionnaire = [this](QObject *, QEvent *e) {
    // A true result stops the key from reaching the box, whereas focus events are passed on in
    // either case.
    if (e->type() == QEvent::KeyPress) return toucheNom(5, static_cast<QKeyEvent *>(e));
    if (e->type() == QEvent::FocusIn && !retourDeFocus(Combo2)) focusSectionItem();
    return false;
  };
  Combo2->installEventFilter(filtre2);
  // The section as read is taken when the box is entered, never on a choice
  // in its list: the final check compares the choice with it.

  // A box that lost the focus to its own list or to another window (a
  // message box) gets it back without being entered anew.
  for (QWidget *w :
       {static_cast<QWidget *>(albums), static_cast<QWidget *>(sections), static_cast<QWidget *>(Combo2)}) {
    auto *f = new FiltreEvenements(w);
    f->gestionnaire = [this, w](QObject *, QEvent *e) {
      if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        // Noted when the focus goes and used up by retourDeFocus when it returns. Without this,
        // opening the box's own list would count as a new entry on return, and focusBoîte would
        // clear the very list the user is choosing from.
        if (r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason) m_retours.insert(w);
      }
      return false;
    };
    w->installEventFilter(f);
  }
}

bool Album::retourDeFocus(QWidget *w) {
  // The removal succeeds only if the box was noted, so one loss of focus excuses one return and
  // the next arrival runs the full handler.
  return m_retours.remove(w);
}

// The editor may hold a choice it has not marked yet (the item's section
// chosen in its list): its check marks it, before the album is written.
SaisieEnCours Album::saisieEnCours() const { return m_écritureAlbum ? SaisieEnCours::Aucune : SaisieEnCours::Fiche; }

bool Album::validerSaisie() {
  TitrerEnPartant();
  VérifierFinal();
  return true;
}

void Album::ouvrirDiaporama() {
  Ouverture o;
  // The play list travels with the opening request, so m_listeDiapo must be filled before this
  // call.
  o.listeDiapo = m_listeDiapo;
  rechargerÉcran(QStringLiteral("Album2"), o);
}

ContexteVisionnementCochés Album::contexteVisionnement() {
  ContexteVisionnementCochés c = ContexteVisionnementProgramme(montrerAvis, m_listeDiapo);
  // The album written before the viewer takes what is typed first.
  c.enregistrerAlbum = [this, écrire = c.enregistrerAlbum] {
    if (magasinAlbum().AlbumModifié) validerSiSaisie();
    écrire();
  };
  return c;
}

void Album::aprèsChargement() {
  auto &p = paramètres();
  if (m_mode == ModeVisionnement) {
    Options->charger();
    magasinAlbum().NomAlbum = p.DernierAlbum;
    for (const QByteArray &nom : albumsTriés()) List3->addItem(versÉcran(nom));
    // The last album is selected regardless of case. Selecting a row in code emits no click, hence
    // the direct call that reads the album and lists its sections.
    for (int i = 0; i < List3->count(); ++i)
      if (mêmeClé(depuisÉcran(List3->item(i)->text()), p.DernierAlbum)) {
        List3->setCurrentRow(i);
        clicList3();
        break;
      }
  } else {
    if (!p.DossierPhotos.isEmpty()) listerDossier();
    ChampActif = -1;
    EffaceObjets(true);
    montrerBoutons({1, 2, 3, 4, 5, 12, 13, 17, 19}, false);
    if (!p.DernierAlbum.isEmpty()) {
      Combo1(0)->setEditText(versÉcran(p.DernierAlbum));
      magasinAlbum().NomAlbum = p.DernierAlbum;
      // With m_gardeTexte the text in the store is newer than or equal to the file, so reading
      // would only risk dropping edits.
      if (!m_gardeTexte) LireAlbum();
      if (magasinAlbum().AlbumAbîmé) {
        // A damaged album is not opened: nothing may be written over it.
        magasinAlbum().NomAlbum.clear();
        Combo1(1)->hide();
        Label2(3)->hide();
        Combo1(0)->setFocus();
      } else if (!queDesBlancs(magasinAlbum().TexteAlbum)) {
        int drapeau = -1;
        ListeSections(drapeau);
        EffaceInfo();
        AfficheObjets();
        ListeItems();
        Texte2(0)->setFocus();
      } else {
        Combo1(1)->setFocus();
      }
    } else {
      Combo1(1)->hide();
      Label2(3)->hide();
      Combo1(0)->setFocus();
    }
  }
  // Raised last on purpose: until then focusBoîte and focusSectionItem return at once, so the
  // focus changes above neither clear the boxes nor write the album.
  m_chargé = true;
  // First use: the albums' folder is asked before anything else. The album
  // box took the focus while loading, so its focus handler does not run.
  if (m_mode == ModeÉdition && !m_dossierAlbumsLu) ouvrirPanneauDossier();
  // Album files whose names the code page cannot hold are not listed: said
  // once while the screen is open, and again when their number changes.
  const int n = AlbumsÉcartés(dossierAlbums());
  // Folder and count together form the key of the notice. It is kept outside the screen object, so
  // a reload for a mode switch does not repeat the message, while a fresh opening clears it in the
  // constructor.
  const QString avis = n > 0 ? dossierAlbums() + QLatin1Char('|') + QString::number(n) : QString();
  if (avis != avisÉcartés().albums) {
    avisÉcartés().albums = avis;
    if (n > 0) MsgBox(MessageAlbumsÉcartés(n), vbExclamation, QStringLiteral("Message"));
  }
}

// ---- Command bar
// -------------------------------------------------------------------

void Album::Commande3Click(int i) {
  // While a panel has locked the screen, only buttons 9, 10 and 20 still act. The buttons
  // themselves stay enabled; this test is what refuses them.
  if (m_travailEnCours || (m_verrouillé && i != 9 && i != 10 && i != 20)) return;
  m_nouveauNom = false;
  // These commands act on the album or leave the item, so what is being typed is committed first.
  // A true answer from TitrerAvantCommande drops the command.
  if ((i >= 1 && i <= 5) || i == 14 || i == 15 || (i >= 20 && i <= 23) || i == 26 || i == 30) {
    if (TitrerAvantCommande()) return;
    // Leaving the screen or the mode asks once about a write that fails.
    std::optional<ÉchecsÉcritureDifférés> différés;
    // The optional object lives until the end of this block and so covers VérifierFinal alone;
    // laisserAlbum sets up its own deferral later.
    if (i == 20 || i == 22) différés.emplace();
    VérifierFinal();
  }
  if (i == 17) montrerBoutons({12, 13, 17, 19}, false);
  if (i == 3) montrerBoutons({1, 2, 3, 4, 5}, false);
  auto &p = paramètres();
  const bool édition = m_mode == ModeÉdition;
  switch (i) {
    case 1:
      Combo1(0)->setEditText(QString());
      // Set before the focus moves: focusBoîte finds the flag and leaves the box empty for a new
      // name, instead of listing the albums and choosing one.
      m_nouveauNom = true;
      Combo1(0)->setFocus();
      break;
    case 2:
      EffaceObjets(true);
      montrerAide();
      break;
    case 3:
      // ListeSections takes over whatever text Combo2 holds, so a section name from the previous
      // album must not remain in it.
      Combo2->clear();
      p.SectionCourante = 0;
      entréeAlbum();
      break;
    case 4:
      supprimerAlbum(false);
      break;
    case 5:
      renommerAlbum();
      break;
    case 6:
      entréeSectionItem();
      break;
    case 7:
      Combo2->setEditText(QString());
      Combo2->setFocus();
      break;
    case 12:
      supprimerSection();
      break;
    case 13:
      renommerSection();
      break;
    case 17:
      entréeSection();
      break;
    case 19:
      Combo1(1)->setEditText(QString());
      m_nouveauNom = true;
      Combo1(1)->setFocus();
      break;
    case 20:
      fermer();
      break;
    case 21:
      // Numbers 21, 23 and 24 exist in both layouts with different meanings, so the mode chooses
      // the action.
      if (édition)
        ouvrirPanneauDossier();
      else
        ouvrirPanneauGravure();
      break;
    case 22:
      changerMode();
      break;
    case 23:
      if (édition)
        visionnerDossier();
      else
        visionnerSections();
      break;
    case 0:
      if (édition) listerDossier();
      break;
    case 8:
      ajouterUnAutreItem();
      break;
    case 9:
      okPanneauPhotos();
      break;
    case 10:
      annulerPanneauPhotos();
      break;
    case 11:
      ouvrirPanneauPhotos();
      break;
    case 14:
      supprimerItems();
      break;
    case 15:
      visionnerItems();
      break;
    case 16:
      viderLignes();
      break;
    case 18:
      if (Texte2(0) && Texte2(0)->isVisible()) donnerPhoto(false);
      break;
    case 24:
      if (édition)
        visionnerPhotos();
      else
        placerSectionsGravure();
      break;
    case 25:
      if (édition) expédierPhotos();
      break;
    case 26:
      if (édition) expédierItems();
      break;
    case 27:
      supprimerPhotos();
      break;
    case 28:
      copierItems();
      break;
    case 29:
      sélectionnerTout();
      break;
    case 30:
      if (édition) ouvrirPanneauImport();
      break;
    default:
      break;
  }
}

void Album::GérerContrôle(int drapeau) {
  m_verrouillé = drapeau != 0;
  const bool actif = drapeau == 0;
  QList<QWidget *> contrôles = {List3,     List2,     Image1(0), Image1(1), List1(0), List1(1),
                                Texte2(0), Texte2(1), Combo1(0), Combo1(1), Text1,    Combo2};
  // Each layout creates part of these controls only; the others are null and skipped. Any nonzero
  // drapeau locks, 0 unlocks.
  for (QWidget *w : contrôles)
    if (w) w->setEnabled(actif);
  if (Options) Options->activer(actif);
}

void Album::montrerBoutons(std::initializer_list<int> boutons, bool oui) {
  for (int i : boutons)
    if (QPushButton *b = Commande3(i)) {
      b->setVisible(oui);
      if (oui) b->raise();
    }
}

void Album::montrerAide() {
  QLabel *aide = Label1(0), *cadre = Label1(1);
  if (!aide) return;
  const QStringList lignes = {QStringLiteral("Pour créer un nouvel album,"),
                              QStringLiteral("écrire son nom et cliquer"),
                              QStringLiteral("sur le bouton «Ouvrir»."),
                              QString(),
                              QStringLiteral("Pour ouvrir, renommer ou"),
                              QStringLiteral("supprimer un album,"),
                              QStringLiteral("cliquez sur la flèche,"),
                              QStringLiteral("choisissez un nom dans la liste et"),
                              QStringLiteral("cliquez sur le bouton «Ouvrir»,"),
                              QStringLiteral("«Renommer» ou «Supprimer»."),
                              QString(),
                              QStringLiteral("Le bouton «Nouveau» permet"),
                              QStringLiteral("de créer un autre album.")};
  aide->setText(lignes.join(QLatin1Char('\n')));
  aide->setFont(policeÉcran(8));
  Formes::fondDe(aide, QColor(255, 255, 224));
  aide->setAutoFillBackground(true);
  const double gauche = 120 + 2775 + 160, haut = 570 + 640;
  // 13 is the number of entries in lignes, blank ones included, at 200 units a line plus 160 of
  // margin: 2760. Adding a line means changing this figure. The frame is then 40 units larger on
  // each side.
  const double largeur = 3000, hauteur = 13 * 200 + 160;
  déplacer(aide, gauche, haut, largeur, hauteur);
  aide->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  aide->setContentsMargins(Formes::px(120), Formes::px(80), 0, 0);
  déplacer(cadre, gauche - 40, haut - 40, largeur + 80, hauteur + 80);
  // The frame is raised first and the text after it; in the other order the filled frame would
  // cover the text.
  cadre->show();
  cadre->raise();
  aide->show();
  aide->raise();
}

void Album::cacherAide() {
  if (Label1(0)) Label1(0)->hide();
  if (Label1(1)) Label1(1)->hide();
}

void Album::enregistrerSiModifié() {
  // Must come first: it can commit typed text and so raise AlbumModifié, which écrireAlbum tests.
  VérifierFinal();
  écrireAlbum();
}

void Album::écrireAlbum() {
  auto &m = magasinAlbum();
  // An album without a name has no file to go to, which is why a refused or deleted album gets its
  // NomAlbum cleared. The last test stops a write from starting inside another.
  if (!m.AlbumModifié || m.NomAlbum.isEmpty() || m_écritureAlbum) return;
  // While this is set, saisieEnCours reports nothing pending, so the write does not set off a new
  // check of the editor.
  const bool avant = std::exchange(m_écritureAlbum, true);
  if (m.TexteAlbum == m_échecTexteAlbum && !échecsÉcritureDifférésEnCours()) {
    // Nothing new since the failure was told: tried again quietly.
    ÉchecsÉcritureDifférés différés;
    EnregistrerAlbum(dossierAlbums());
  } else {
    EnregistrerAlbum(dossierAlbums());
  }
  // AlbumModifié still raised after the call is the sign of failure. The text that failed is
  // remembered, so a retry of the same text stays quiet while a further edit makes the texts
  // differ and lets a failure be told again.
  if (m.AlbumModifié) m_échecTexteAlbum = m.TexteAlbum;
  else m_échecTexteAlbum.clear();
  m_écritureAlbum = avant;
}

bool Album::laisserAlbum() {
  // The view mode has no edits to settle. In edit mode a false result means the user stays, and
  // the caller must leave text, name and mode as they are.
  if (m_mode != ModeÉdition) return true;
  {
    // A write that fails here is asked about below.
    ÉchecsÉcritureDifférés différés;
    VérifierFinal();
  }
  // Typed text is committed before LaisserÉcran decides, so that its answer covers the latest
  // edits.
  validerSiSaisie();
  return LaisserÉcran();
}

void Album::changerMode() {
  auto &é = état();
  if (m_mode == ModeÉdition && !laisserAlbum()) return;
  EcrireParamètresAlbum();
  if (m_mode == ModeÉdition) {
    é.ModeAlbum = ModeVisionnement;
  } else {
    é.ModeAlbum = ModeÉdition;
  }
  // The new mode must be stored by now, because the constructor of the reloaded screen reads it.
  // The album text is left in the store for that screen, unlike in fermer.
  rechargerÉcran(QStringLiteral("Album"));
}

void Album::fermer() {
  if (!laisserAlbum()) return;
  EcrireParamètresAlbum();
  // Emptied only after laisserAlbum has agreed. The next opening therefore starts without a kept
  // text and reads the file.
  magasinAlbum().TexteAlbum.clear();
  FermerÉcrans(0);
  déchargerÉcran(QStringLiteral("Album"));
}

// ---- Albums-folder panel
// -----------------------------------------------------------

void Album::ouvrirPanneauDossier() {
  montrerBoutons({1, 2, 3, 4, 5}, false);
  cacherAide();
  // The open album is written while dossierAlbums() still gives the old folder; after a change its
  // edits would go to the new one.
  enregistrerSiModifié();
  GérerContrôle(-1);
  offrirValeur(Text4, versÉcran(paramètres().DossierAlbums));
  // On first use there is no earlier folder to return to, so the panel can be left only by saving
  // one.
  Command1(1)->setEnabled(m_dossierAlbumsLu);
  Picture2->show();
  Picture2->raise();
  Text4->setFocus();
}

void Album::enregistrerDossier() {
  auto &p = paramètres();
  const QString texte = Text4->text().trimmed();
  bool changé = false;
  if (texte != versÉcran(p.DossierAlbums)) {
    bool oui = true;
    // No confirmation on first use, since no albums are being left behind. Answering No keeps the
    // old folder and still closes the panel.
    if (m_dossierAlbumsLu) {
      const QString fin = QStringLiteral("\r\n");
      oui = MsgBox(QStringLiteral("Le nom du dossier des albums a été modifié.") + fin + fin +
                       QStringLiteral("Tous albums du dossier") + fin + QStringLiteral("« ") + versÉcran(p.DossierAlbums) +
                       QStringLiteral(" »") + fin +
                       QStringLiteral("ne pourront plus être utilisés. Toutefois, "
                                      "ces fichiers ne seront pas détruits.") +
                       fin + fin +
                       QStringLiteral("Voulez-vous toujours modifier le nom du "
                                      "dossier des albums?"),
                   vbYesNo | vbDefaultButton2 | vbQuestion, QStringLiteral("Message")) == vbYes;
    }
    if (oui) {
      const QString gardé = représentable(texte) ? créerDossierSaisi(texte) : QString();
      // Empty means that the code page cannot hold the path or that the folder could not be
      // created. The panel stays open with the typed text, and no setting has been touched.
      if (gardé.isEmpty()) {
        MsgBox(QStringLiteral("Impossible de créer le dossier indiqué."), vbExclamation, QStringLiteral("Message"));
        Text4->setFocus();
        return;
      }
      p.DossierAlbums = depuisÉcran(gardé);
      const QString albums = dossierAlbums();
      // The burn folder is always a subfolder of the albums' folder, as in the constructor, so it
      // has to follow the change.
      p.DossierGravure = albums.isEmpty() ? QString() : albums + QStringLiteral("~DISQUE~/");
      changé = true;
    }
  }
  m_dossierAlbumsLu = true;
  // The albums' folder chosen outlives a crash.
  EcrireParamètresAlbum();
  fermerPanneauDossier();
  // After a change the focus goes to the album box, whose handler lists the albums of the new
  // folder. Otherwise the user returns to the item, if one is displayed.
  if (changé || !Texte2(0)->isVisible())
    Combo1(0)->setFocus();
  else
    Texte2(0)->setFocus();
}

void Album::fermerPanneauDossier() {
  Picture2->hide();
  GérerContrôle(0);
  Command1(1)->setEnabled(true);
}

// ---- Album and section boxes
// -------------------------------------------------------

bool Album::toucheNom(int boîte, QKeyEvent *e) {
  const int k = e->key();
  const bool entréeTouche = k == Qt::Key_Return || k == Qt::Key_Enter;
  // The flag is still up when the box already had the focus, because no focus event has cleared
  // it. Enter is then swallowed, and the first other key lowers the flag and is treated normally.
  if (boîte != 5 && m_nouveauNom) {
    if (entréeTouche) return true;
    m_nouveauNom = false;
  }
  if (entréeTouche || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Backspace) return false;
  const QString t = e->text();
  // Arrows, function keys and shortcuts carry no text to check and pass through. Pasted text is
  // not filtered here either, so entréeAlbum checks the whole name again.
  if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  QComboBox *c = boîte == 5 ? Combo2 : Combo1(boîte);
  for (QChar ch : t) {
    unsigned char octet = 0;
    if (!octetDe(ch.unicode(), octet)) return true;
    if (CaractèreRefuséNom(octet, boîte == 0)) return true;
  }
  // A box of 28 characters still takes one more key, and at 29 a further character is swallowed.
  return c && c->currentText().size() > LongueurNomTapé;
}

void Album::focusBoîte(int boîte) {
  if (m_mode != ModeÉdition || !m_chargé) return;
  QComboBox *c = Combo1(boîte);
  // Reached through "Nouveau" or "Nouvelle": the flag is used up and the empty box left alone,
  // with the help shown for an album name.
  if (m_nouveauNom) {
    m_nouveauNom = false;
    if (boîte == 0) montrerAide();
    return;
  }
  if (TitrerAvantCommande()) return;
  enregistrerSiModifié();
  // Read after the save and before clear(), which empties the edit field as well; the name is
  // looked up again once the list is refilled.
  const QString retenu = c->currentText().trimmed();
  ChampActif = boîte;
  c->clear();
  EffaceObjets(boîte == 1);
  m_sectionLue.clear();
  if (boîte == 1) {
    cacherAide();
    montrerBoutons({1, 2, 3, 4, 5}, false);
    List2->clear();
    int drapeau = -1;
    ListeSections(drapeau);
  } else {
    Combo1(1)->clear();
    Combo1(1)->hide();
    Label2(3)->hide();
    montrerBoutons({12, 13, 17, 19}, false);
    List2->clear();
    listerAlbums(c);
    if (!m_dossierAlbumsLu) {
      ouvrirPanneauDossier();
      return;
    }
  }
  // Entry 0 of the section box stands for all sections, so the default there is entry 1, the first
  // real section; in the album box it is entry 0. The name held before wins over the default if it
  // is found with exactly the same letters, case included.
  const int premier = boîte == 1 ? 1 : 0;
  int choisi = c->count() > premier ? premier : -1;
  if (const int i = entréeÉgale(c, retenu); i >= 0 && c->itemText(i) == retenu) choisi = i;
  if (choisi >= 0) {
    c->setCurrentIndex(choisi);
  } else {
    c->setEditText(QString());
  }
  if (QLineEdit *l = c->lineEdit()) l->end(false);
  if (boîte == 0 && c->count() == 0) montrerAide();
  if (boîte == 1)
    montrerBoutons({12, 13, 17, 19}, true);
  else
    montrerBoutons({1, 2, 3, 4, 5}, true);
}

void Album::listerAlbums(QComboBox *boîte) {
  boîte->clear();
  for (const QByteArray &nom : albumsTriés()) boîte->addItem(versÉcran(nom));
}

void Album::ListeSections(int &drapeau) {
  auto &p = paramètres();
  // A text shorter than the header cannot hold the section slots, so it is replaced by a blank
  // header before they are read.
  if (magasinAlbum().TexteAlbum.size() < LongueurEntêteAlbum) {
    magasinAlbum().TexteAlbum = Space(LongueurEntêteAlbum);
    drapeau = -1;
  }
  // An album keeps at least one named section: the default one is added and marked as a change, so
  // that it reaches the file.
  if (SectionsNommées(magasinAlbum().TexteAlbum).isEmpty()) {
    drapeau = -1;
    DonnerSectionParDéfaut(magasinAlbum().TexteAlbum);
    p.SectionCourante = 0;
    magasinAlbum().AlbumModifié = true;
    m_itemModifié = true;
  }
  m_sectionLue = depuisÉcran(Combo2->currentText().trimmed());
  Combo2->clear();
  QComboBox *sections = Combo1(1);
  // drapeau works both ways: nonzero refills the section box along with Combo2, 0 refills Combo2
  // alone, and the method raises it itself when the header or default section was created or the
  // section box is empty.
  if (sections->count() == 0) drapeau = -1;
  if (drapeau) {
    sections->clear();
    sections->addItem(TexteToutesSections, DonnéeToutes);
  }
  for (const CaseSection &s : sectionsTriées(magasinAlbum().TexteAlbum)) {
    Combo2->addItem(versÉcran(s.nom), int(s.code));
    if (drapeau) sections->addItem(versÉcran(s.nom), int(s.code));
  }
  // Combo2 keeps the name it showed before the refill, or takes the first section if it showed
  // none.
  if (m_sectionLue.isEmpty() && Combo2->count() > 0) m_sectionLue = depuisÉcran(Combo2->itemText(0));
  Combo2->setEditText(versÉcran(m_sectionLue));
  if (drapeau) {
    if (p.SectionCourante < 0 || p.SectionCourante >= sections->count()) p.SectionCourante = 0;
    // Combo2 has no entry for all sections, so its indexes are one lower: SectionCourante 3 is
    // entry 3 of the section box and entry 2 of Combo2. At 0 Combo2 keeps the name set above.
    if (p.SectionCourante - 1 >= 0) Combo2->setCurrentIndex(p.SectionCourante - 1);
    sections->setCurrentIndex(p.SectionCourante);
  }
}

void Album::entrée(int code) {
  // The codes are those given to champ: 0 for the album box, 1 for the section box and 5 for
  // Combo2.
  switch (code) {
    case 0:
      entréeAlbum();
      break;
    case 1:
      entréeSection();
      break;
    case 2:
      // Enter or Down in the title: the description, caret at its end.
      Text1->setFocus();
      Text1->moveCursor(QTextCursor::End);
      break;
    case 3:
      Texte2(1)->setFocus();
      break;
    case 4:
      Combo2->setFocus();
      break;
    case 5:
      entréeSectionItem();
      break;
    default:
      break;
  }
}

void Album::entréeAlbum() {
  auto &m = magasins();
  auto &p = paramètres();
  QComboBox *c = Combo1(0);
  if (!c->isVisible() || m_verrouillé) return;
  const QByteArray nom = Trim(depuisÉcran(c->currentText()));
  if (nom.isEmpty()) {
    montrerAide();
    c->setFocus();
    return;
  }
  // A pasted name may hold what typing refuses: it must not leave the folder.
  if (!NomAlbumAcceptable(nom)) {
    MsgBox(MessageNomAlbumRefusé(nom), vbExclamation, QStringLiteral("Message"));
    c->setFocus();
    return;
  }
  // Edits of the open album that could not be written: the same album keeps
  // them; another one opens only once they are written or let go.
  const bool gardé = magasinAlbum().AlbumModifié && !magasinAlbum().NomAlbum.isEmpty() && mêmeClé(magasinAlbum().NomAlbum, nom);
  if (!gardé && !laisserAlbum()) {
    // The user chose to stay, so the box shows the album that is still open again.
    c->setEditText(versÉcran(magasinAlbum().NomAlbum));
    c->setFocus();
    return;
  }
  magasinAlbum().NomAlbum = nom;
  // Reading the file here for the same album would throw away the edits that could not be written.
  if (!gardé) LireAlbum();
  // The editor's offsets belonged to the text read before.
  m_positionItem = -1;
  m_itemCourant = -1;
  if (magasinAlbum().AlbumAbîmé) {
    // The store told the user and kept a copy; the file is not offered for
    // creation.
    magasinAlbum().NomAlbum.clear();
    m.ÉchecOuverture = false;
    c->setFocus();
    return;
  }
  // An empty text after the read means there is no album under that name, so its creation is
  // offered. Each refusal below clears NomAlbum, which keeps écrireAlbum from writing under it.
  if (magasinAlbum().TexteAlbum.isEmpty()) {
    // A folder of the user's under that name is not offered as an album's.
    if (NomOccupé(dossierAlbums(), nom)) {
      MsgBox(MessageCréationOccupée(nom), vbExclamation, QStringLiteral("Message"));
      magasinAlbum().NomAlbum.clear();
      m.ÉchecOuverture = false;
      c->setFocus();
      return;
    }
    if (MsgBox(QuestionCréerAlbum(nom), vbYesNo | vbExclamation, QStringLiteral("Message")) != vbYes) {
      magasinAlbum().NomAlbum.clear();
      m.ÉchecOuverture = false;
      c->setFocus();
      return;
    }
    m.ÉchecOuverture = false;
    if (entréeÉgale(c, versÉcran(nom)) < 0) c->addItem(versÉcran(nom));
    magasinAlbum().TexteAlbum = Space(LongueurEntêteAlbum);
    magasinAlbum().AlbumModifié = true;
    m_itemModifié = true;
    // The new album's file, before its editor's check could commit anything.
    EnregistrerAlbum(dossierAlbums());
    CréerDossierAlbum(dossierAlbums(), nom);
  }
  // Recorded only here, once the album is really open, so a refused or damaged one does not become
  // the album of the next start.
  p.DernierAlbum = nom;
  cacherAide();
  montrerBoutons({1, 2, 3, 4, 5}, false);
  Combo1(1)->show();
  Label2(3)->show();
  p.SectionCourante = 0;
  int drapeau = -1;
  ListeSections(drapeau);
  // When this moves the focus, focusBoîte lists the sections, picks one and shows the section
  // buttons.
  Combo1(1)->setFocus();
}

void Album::entréeSection() {
  auto &p = paramètres();
  QComboBox *c = Combo1(1);
  if (!c->isVisible() || m_verrouillé) return;
  // Settles the item being edited while its own section is still current.
  VérifierFinal();
  const QString tapé = c->currentText().trimmed();
  const QByteArray nom = depuisÉcran(tapé);
  if (nom.isEmpty()) {
    c->setFocus();
    return;
  }
  if (magasinAlbum().TexteAlbum.size() < LongueurEntêteAlbum) TrouverCaseItem(magasinAlbum().TexteAlbum, -1);
  if (tapé != TexteToutesSections) {
    if (TrouverSection(magasinAlbum().TexteAlbum, nom) < 0) {
      if (MsgBox(QuestionCréerSection(nom), vbYesNo | vbExclamation, QStringLiteral("Message")) != vbYes) {
        c->setFocus();
        return;
      }
      // The section is already in the album text when this returns true; the boxes do not know it
      // until ListeSections runs.
      if (!créerSection(nom, c)) return;
      int drapeau = -1;
      ListeSections(drapeau);
      // ListeSections has just replaced the text with its own choice. The typed name is put back,
      // because the search for SectionCourante below starts from it.
      c->setEditText(tapé);
    }
  } else {
    p.SectionCourante = 0;
  }
  // A name that is not found gives -1, raised to 0, the entry for all sections.
  p.SectionCourante = std::max(0, entréeÉgale(c, c->currentText()));
  ListeItems();
  EffaceInfo();
  c->setCurrentIndex(p.SectionCourante);
  if (p.SectionCourante - 1 >= 0)
    Combo2->setCurrentIndex(p.SectionCourante - 1);
  else if (Combo2->count() > 1)
    Combo2->setCurrentIndex(0);
  // Taken after Combo2 has its final entry; taken earlier, it would hold the previous section and
  // the choice would look like a change.
  m_sectionLue = depuisÉcran(Combo2->currentText());
  montrerBoutons({12, 13, 17, 19}, false);
  AfficheObjets();
  Texte2(0)->setFocus();
}

bool Album::créerSection(const QByteArray &nom, QWidget *boîte) {
  // A negative result means that no slot is left. In that case nothing has changed, the user is
  // told and the box the name came from gets the focus back. A new section is written at once.
  if (NouvelleSection(magasinAlbum().TexteAlbum, nom) < 0) {
    MsgBox(MessageLimiteSections(paramètres().DernierAlbum), vbExclamation, QStringLiteral("Message"));
    boîte->setFocus();
    return false;
  }
  magasinAlbum().AlbumModifié = true;
  m_itemModifié = true;
  écrireAlbum();
  return true;
}

void Album::focusSectionItem() {
  if (!m_chargé) return;
  ChampActif = 5;
  const QString t = Combo2->currentText().trimmed();
  if (t.isEmpty()) {
    Combo2->setEditText(QString());
  } else if (const int i = Combo2->findText(t); i >= 0) {
    // Selecting the matching entry makes the drop-down list open on the item's section; a text
    // without an entry stays as it is.
    Combo2->setCurrentIndex(i);
    if (QLineEdit *l = Combo2->lineEdit()) l->end(false);
  }
  m_sectionLue = depuisÉcran(Combo2->currentText());
}

void Album::entréeSectionItem() {
  if (m_verrouillé) return;
  if (magasinAlbum().TexteAlbum.size() < LongueurEntêteAlbum) TrouverCaseItem(magasinAlbum().TexteAlbum, -1);
  const QByteArray nom = Trim(depuisÉcran(Combo2->currentText()));
  // A known section needs nothing more here than moving on to the title. An unknown one is created
  // on request, and a No restores the name read on entering the box.
  if (TrouverSection(magasinAlbum().TexteAlbum, nom) < 0) {
    if (MsgBox(QuestionCréerSection(nom), vbYesNo | vbExclamation, QStringLiteral("Message")) != vbYes) {
      Combo2->setEditText(versÉcran(m_sectionLue));
      Combo2->setFocus();
      return;
    }
    if (!créerSection(nom, Combo2)) return;
    const QString tapé = versÉcran(nom);
    // 0 refills Combo2 alone, so the section box keeps its choice while an item is edited. It gets
    // the new name when focusBoîte next rebuilds it.
    int drapeau = 0;
    ListeSections(drapeau);
    Combo2->setEditText(tapé);
    m_sectionLue = nom;
  }
  Texte2(0)->setFocus();
}

void Album::supprimerAlbum(bool depuisSections) {
  QComboBox *c = Combo1(0);
  // From the section box's "all" entry: the open album, and the focus back
  // there.
  QComboBox *retour = depuisSections ? Combo1(1) : c;
  if (depuisSections ? magasinAlbum().NomAlbum.isEmpty() : !entréeChoisie(c)) return;
  const QByteArray nom = depuisSections ? magasinAlbum().NomAlbum : Trim(depuisÉcran(c->currentText()));
  if (!NomAlbumAcceptable(nom)) {
    MsgBox(MessageNomAlbumRefusé(nom), vbExclamation, QStringLiteral("Message"));
    c->setFocus();
    return;
  }
  if (MsgBox(QuestionSupprimerAlbum(nom), vbYesNo | vbDefaultButton2 | vbExclamation, QStringLiteral("Message")) !=
      vbYes) {
    retour->setFocus();
    return;
  }
  EffaceInfo();
  Combo1(1)->clear();
  List2->clear();
  // Lowered before the files go: the focus changes that follow call enregistrerSiModifié, which
  // would otherwise write the deleted album back.
  magasinAlbum().AlbumModifié = false;
  m_itemModifié = false;
  c->clear();
  c->setEditText(QString());
  // The text is passed only if it belongs to the album being deleted; for an album that is not
  // open an empty one goes instead.
  SupprimerFichiersAlbum(dossierAlbums(), nom, mêmeClé(magasinAlbum().NomAlbum, nom) ? magasinAlbum().TexteAlbum : QByteArray());
  // The text of a deleted album is not kept for a later write.
  if (mêmeClé(magasinAlbum().NomAlbum, nom)) magasinAlbum().TexteAlbum.clear();
  magasinAlbum().NomAlbum.clear();
  // Nor is it the last album any more.
  if (auto &p = paramètres(); mêmeClé(p.DernierAlbum, nom)) {
    p.DernierAlbum.clear();
    p.SectionCourante = 0;
    // Written at once, so that the settings on disk no longer name the deleted album.
    EcrireParamètresAlbum();
  }
  c->setFocus();
}

void Album::renommerAlbum() {
  auto &p = paramètres();
  QComboBox *c = Combo1(0);
  if (!entréeChoisie(c)) return;
  const QByteArray ancien = Trim(depuisÉcran(c->currentText()));
  const double f = Formes::facteurÉcran();
  const QString réponse =
      InputBox(QStringLiteral("Écrire le nouveau nom de l'album."), QStringLiteral("Renommer l'album"), versÉcran(ancien),
               static_cast<int>(2500 * f), static_cast<int>(1500 * f));
  // The name is cut to 30 characters before filtering, then trimmed again because removed
  // characters can leave blanks at the ends.
  QByteArray nouveau = Left(Trim(depuisÉcran(réponse)), 30);
  if (!nouveau.isEmpty()) nouveau = Trim(FiltrerNomAlbum(nouveau));
  // The comparison is exact, so a change of case alone counts as a new name. Cancelling gives an
  // empty answer and ends here.
  if (nouveau.isEmpty() || nouveau == ancien) {
    c->setFocus();
    return;
  }
  if (!NomAlbumAcceptable(nouveau) || !NomAlbumAcceptable(ancien)) {
    MsgBox(MessageNomAlbumRefusé(NomAlbumAcceptable(ancien) ? nouveau : ancien), vbExclamation,
           QStringLiteral("Message"));
    c->setFocus();
    return;
  }
  const bool ouvert = mêmeClé(magasinAlbum().NomAlbum, ancien);
  const IssueRenommage r =
      RenommerFichiersAlbum(dossierAlbums(), ancien, nouveau, ouvert ? magasinAlbum().TexteAlbum : QByteArray());
  // On failure the store, the settings and the box still hold the old name, since they are updated
  // only further down.
  if (r.état != IssueRenommage::Renommé) {
    MsgBox(r.message, vbExclamation, QStringLiteral("Message"));
    c->setFocus();
    return;
  }
  // Its copy in the burn folder bore the old name: placed again, it would be there twice.
  EnleverAncienNomGravure(p.DossierGravure, ancien);
  p.SectionCourante = 0;
  if (p.DernierAlbum == ancien) p.DernierAlbum = nouveau;
  if (ouvert) magasinAlbum().NomAlbum = nouveau;
  c->setEditText(versÉcran(nouveau));
  if (QApplication::focusWidget() == c) {
    // Already in the box: list the names again as its focus would.
    listerAlbums(c);
    if (const int i = entréeÉgale(c, versÉcran(nouveau)); i >= 0) c->setCurrentIndex(i);
  } else {
    c->setFocus();
  }
}

void Album::supprimerSection() {
  auto &p = paramètres();
  QComboBox *c = Combo1(1);
  if (!entréeChoisie(c)) return;
  // Deleting the entry for all sections means deleting the whole album, which asks its own
  // question.
  if (c->currentIndex() == 0 && c->currentText() == TexteToutesSections) {
    supprimerAlbum(true);
    return;
  }
  const QByteArray nom = Trim(depuisÉcran(c->currentText()));
  if (nom.isEmpty()) {
    c->setFocus();
    return;
  }
  if (MsgBox(QuestionSupprimerSection(nom), vbYesNo | vbDefaultButton2 | vbExclamation, QStringLiteral("Message")) !=
      vbYes) {
    c->setFocus();
    return;
  }
  p.SectionCourante = 0;
  magasinAlbum().AlbumModifié = true;
  m_itemModifié = true;
  // The editor is emptied before the section's items leave the text, so it does not keep showing a
  // record that is gone.
  EffaceInfo();
  const SuppressionSection s = SupprimerSection(magasinAlbum().TexteAlbum, nom);
  if (s.trouvée) SupprimerPhotos(DossierPhotosAlbum(dossierAlbums(), magasinAlbum().NomAlbum), s.photos);
  écrireAlbum();
  c->clear();
  c->setEditText(QString());
  // A box that already has the focus gets no focus event, so its list is rebuilt here; otherwise
  // setFocus leads to focusBoîte, which does it.
  if (QApplication::focusWidget() == c) {
    int drapeau = -1;
    ListeSections(drapeau);
  } else {
    c->setFocus();
  }
}

void Album::renommerSection() {
  QComboBox *c = Combo1(1);
  if (!entréeChoisie(c)) return;
  if (c->currentIndex() == 0 && c->currentText() == TexteToutesSections) {
    MsgBox(MessageToutesSectionsNonRenommée(), vbExclamation, QStringLiteral("Message"));
    c->setFocus();
    return;
  }
  const QByteArray ancien = Trim(depuisÉcran(c->currentText()));
  const double f = Formes::facteurÉcran();
  const QString réponse =
      InputBox(QStringLiteral("Écrire le nouveau nom de la section."), QStringLiteral("Renommer la section"), versÉcran(ancien),
               static_cast<int>(2500 * f), static_cast<int>(1500 * f));
  QByteArray nouveau = Left(Trim(depuisÉcran(réponse)), 30);
  if (!nouveau.isEmpty()) nouveau = Trim(FiltrerNomSection(nouveau));
  if (!nouveau.isEmpty() && nouveau != ancien) {
    switch (RenommerSection(magasinAlbum().TexteAlbum, ancien, nouveau)) {
      case IssueRenommageSection::Existe:
        MsgBox(MessageSectionExiste(ancien, nouveau), vbExclamation, QStringLiteral("Message"));
        break;
      case IssueRenommageSection::Renommée:
        magasinAlbum().AlbumModifié = true;
        m_itemModifié = true;
        écrireAlbum();
        c->setEditText(versÉcran(nouveau));
        break;
      // The old name is no longer in the text: nothing is changed and no message appears, and the
      // list below is simply rebuilt.
      case IssueRenommageSection::Absente:
        break;
    }
  }
  if (QApplication::focusWidget() == c) {
    // Kept because ListeSections selects by SectionCourante, whose position may have shifted with
    // the new sort order. It is the new name after a success and the old one otherwise.
    const QString t = c->currentText();
    int drapeau = -1;
    ListeSections(drapeau);
    if (const int i = entréeÉgale(c, t); i >= 0) c->setCurrentIndex(i);
  } else {
    c->setFocus();
  }
}

// ---- View mode
// -----------------------------------------------------------------------

void Album::clicList3() {
  auto &p = paramètres();
  QListWidgetItem *it = List3->currentItem();
  if (!it) return;
  magasinAlbum().TexteAlbum.clear();
  magasinAlbum().NomAlbum = p.DernierAlbum = depuisÉcran(it->text());
  LireAlbum();
  // Started before the sections are listed, yet it fires only when control returns to the event
  // loop, so Timer2Timer finds the list complete.
  Timer2.start();
  ListeSectionsVue();
}

void Album::ListeSectionsVue() {
  QListWidget *l = List1(1);
  l->clear();
  m_toutesChoisies = false;
  if (magasinAlbum().TexteAlbum.size() > 6400) {
    auto *toutes = new QListWidgetItem(TexteToutesSections);
    toutes->setData(Qt::UserRole, DonnéeToutes);
    l->addItem(toutes);
    for (const CaseSection &s : sectionsTriées(magasinAlbum().TexteAlbum)) {
      auto *e = new QListWidgetItem(versÉcran(s.nom));
      // The code stored here is what tailleCalculée later turns into a place in the counts; the
      // displayed name plays no part in it.
      e->setData(Qt::UserRole, int(s.code));
      l->addItem(e);
    }
  }
  // The counts belong to the album shown before. They are made again when a size is next needed.
  m_comptes.reset();
}

void Album::clicList1() {
  // Further clicks before the timer fires are absorbed, and one calculation then covers them all.
  // Timer2Timer lowers the flag at its end.
  if (m_calculEnCours) return;
  m_calculEnCours = true;
  Timer2.start();
}

void Album::Timer2Timer() {
  Timer2.stop();
  QListWidget *l = List1(1);
  // Row 0 stands for all sections: choosing it selects the rest, and releasing it releases the
  // rest if it was chosen before. A click on another row leaves both the remaining selection and
  // m_toutesChoisies alone.
  if (l->count() > 0 && l->currentRow() == 0) {
    const bool choisie = l->item(0)->isSelected();
    if (choisie) {
      for (int i = 1; i < l->count(); ++i) l->item(i)->setSelected(true);
    } else if (m_toutesChoisies) {
      for (int i = 1; i < l->count(); ++i) l->item(i)->setSelected(false);
    }
    m_toutesChoisies = choisie;
  }
  TaillesGravure t;
  t.lecteur = magasinAlbum().TailleLecteur;
  t.longueurFichier = LongueurFichier();
  t.gravure = magasinAlbum().TailleGravure;
  int photos = 0, sections = 0;
  // The call also fills photos and sections, so it has to run before the two tooltips are built.
  t.calculée = tailleCalculée(&photos, &sections);
  Commande3(24)->setToolTip(BulleGraverSections(t, photos));
  Commande3(23)->setToolTip(BulleVisionnerSections(photos, sections));
  m_calculEnCours = false;
}

double Album::tailleCalculée(int *photos, int *sections) const {
  const QListWidget *l = List1(1);
  // Starts from what is there whatever the selection, then adds the bytes of the chosen sections'
  // photos.
  double taille = magasinAlbum().TailleAutresAlbums + LongueurFichier();
  int p = 0, s = 0;
  for (int i = 1; l && i < l->count(); ++i) {
    if (!l->item(i)->isSelected()) continue;
    // Counting looks into the photo folder, so it is done once per album, at the first selected
    // section, and kept until ListeSectionsVue resets it.
    if (!m_comptes)
      m_comptes = CompterPhotosSections(magasinAlbum().TexteAlbum,
                                        DossierPhotosAlbum(dossierAlbums(), magasinAlbum().NomAlbum));
    // The place in the counts is the section code less 44, so code 50 reads place 6. A code that
    // falls outside adds no photos or bytes, but the section is still counted below.
    const int k = l->item(i)->data(Qt::UserRole).toInt() - 44;
    if (k >= 0 && k < static_cast<int>(m_comptes->photos.size())) {
      p += m_comptes->photos[static_cast<size_t>(k)];
      taille += m_comptes->octets[static_cast<size_t>(k)];
    }
    ++s;
  }
  if (photos) *photos = p;
  if (sections) *sections = s;
  return taille;
}

void Album::visionnerSections() {
  const DemandeVisionnement demande = DemandeSectionsChoisies(List1(1), *Options);
  // The context points to m_listeDiapo, so the list is ready for ouvrirDiaporama when the answer
  // is ÀOuvrir. With any other answer this screen stays, and any message has already been shown.
  if (PréparerVisionnement(demande, ContexteProgramme(montrerAvis, m_listeDiapo)) == IssueVisionnement::ÀOuvrir)
    ouvrirDiaporama();
}

// ---- Registration
// ----------------------------------------------------------------------

Album *créerAlbum() {
  return new Album;
}

void enregistrerÉcranAlbum() {
  enregistrerÉcran(QStringLiteral("Album"), [] { return créerAlbum(); });
}

// The notice outlives the screen object, so it has to be cleared separately to be shown again.
void album_essai::réinitialiser() { avisÉcartés() = {}; }
