/*
 * Runs the entry screen of the souvenirs and of the six collection kinds: categories and records
 * listed on the left, the fields of one record on the right. m_courante is the position of the
 * record being typed, m_listée that of the record tied to a row of the list. Typing mostly just
 * calls marquer(); VérifierFinal later writes the fields through EcrireChamp, and has to run
 * before a command, an action or a list click replaces what is on the screen. m_remplissage is
 * raised while code fills the boxes, so that this does not count as typing.
 */
#include "catalogues/screens/editeurcatalogue.h"

#include <utility>
#include "catalogues/screens/recherchecatalogue.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "catalogues/catalogue.h"

namespace {

// The "s" comes from 2 on, as French wants: "0 item", "1 item", "2 items". It suits only words
// with a regular plural.
QString pluriel(int n, const char *mot) {
  return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(mot) + (n > 1 ? QStringLiteral("s") : QString());
}

}  // namespace

// m_type is set before construire runs, since the controls are built from the kind that magasin()
// returns. The title and account passed on hold numbers here, a record position and a category
// rank, which finDeChargement reads once the lists exist.
EditeurCatalogue::EditeurCatalogue(bool souvenirs, const Ouverture &ouverture)
    : EditeurFiches(9600, 6600),
      m_souvenirs(souvenirs),
      m_type(souvenirs ? 0 : std::clamp(ouverture.typeCollection, 1, 6)),
      m_titreTransmis(ouverture.titre),
      m_codeTransmis(ouverture.compte) {
  construire();
  suivreSurvols();
}

EditeurCatalogue::~EditeurCatalogue() = default;

// Gives a new Catalogue object at each call, but they work on the same shared store: a change made
// through a temporary one, as in SupprimerTout, is seen by the next.
Catalogue EditeurCatalogue::magasin() const {
  if (m_souvenirs) return Catalogue(0, magasinSouvenirs().TexteSouvenirs);
  return Catalogue(m_type, magasinCollection().TexteCollection, &magasinCollection().TexteCollection2);
}

// Returned by reference, so that assigning to drapeau() sets the modified flag of the store
// itself, the one that tells whether the catalogue has to be written.
bool &EditeurCatalogue::drapeau() const {
  return m_souvenirs ? magasinSouvenirs().SouvenirsModifiés : magasinCollection().CollectionModifiée;
}

// The chosen category lives in the settings, one rank for the souvenirs and one for each
// collection kind. Rank 0 stands for all the categories; rank r from 1 on is entry r - 1 of
// Combo2, which has no such first line.
int &EditeurCatalogue::rangParamètre() const {
  return m_souvenirs ? paramètres().CatégorieSouvenirs : paramètres().CatégoriesCollections[m_type];
}

int &EditeurCatalogue::aideParamètre() const {
  return m_souvenirs ? paramètres().AideCachéeSouvenirs : paramètres().AideCachéeCollections[m_type];
}

// The category is not counted. With n fields, the one-line boxes are 0 to n - 2, the description
// is n - 1 and the category box answers to n.
int EditeurCatalogue::nombreChamps() const { return static_cast<int>(magasin().genre().champs.size()); }

int EditeurCatalogue::rangChoisi() const { return rangParamètre(); }

char EditeurCatalogue::codeChoisi() const { return codeDuRang(rangParamètre()); }

QWidget *EditeurCatalogue::boîteChamp(int i) const {
  if (i == indexDescription()) return Text2(i);
  if (i == indexCatégorie()) return Combo2;
  return Text1(i);
}

// ---------------------------------------------------------------------------
// Controls

void EditeurCatalogue::construire() {
  const GenreCatalogue &g = magasin().genre();
  Formes::fondDe(this, m_souvenirs ? QColor(240, 232, 214) : QColor(222, 232, 240));
  Label2 = barreTitre(g.légende.mid(1));
  const int n = nombreChamps();

  // Top buttons.
  const QStringList légendes = {QStringLiteral("Fermer"),         QStringLiteral("Explorer ") + g.nom,
                                QStringLiteral("Supprimer tout"), QStringLiteral("Copier"),
                                QStringLiteral("Coller"),         QStringLiteral("Couper")};
  const int largeurs[6] = {1000, 2900, 1500, 1100, 1100, 1100};
  double x = 120;
  for (int i = 0; i < 6; ++i) {
    auto *b = placer(new QPushButton(légendes[i]), x, 350, largeurs[i], 375);
    x += largeurs[i] + 120;
    Commande1.ajouter(i, b);
    aide(b, 20 + i);
    // The clipboard buttons leave the focus and the selection in the field.
    if (i >= 3) b->setFocusPolicy(Qt::NoFocus);
  }
  // The three clipboard buttons are left out here because they act on pressed below; without this
  // test each would run twice.
  Commande1.surClic([this](int i) {
    if (i < 3) commande(i);
  });
  // Acting on the press lets the command run while the field still has its selection.
  for (int i = 3; i < 6; ++i) connect(Commande1(i), &QPushButton::pressed, this, [this, i] { commande(i); });

  // Left column.
  auto étiquette = [this](int i, const QString &t, double gauche, double haut, double largeur, bool gras = false) {
    auto *l = placer(new QLabel(t), gauche, haut, largeur, 240);
    policeDe(l, 8, true, gras);
    Label3.ajouter(i, l);
    return l;
  };
  étiquette(0, QStringLiteral("Catégories"), 120, 850, 3500, true);
  auto *catégories = placer(new QListWidget, 120, 1090, 3500, 1850);
  List1.ajouter(0, catégories);
  m_compteurCatégories = étiquette(m_souvenirs ? 7 : 9, QString(), 120, 3010, 1300);
  étiquette(1, QString(), 120, 3420, 3500, true);
  auto *fiches = placer(new QListWidget, 120, 3660, 3500, 2050);
  List1.ajouter(1, fiches);
  m_compteurFiches = étiquette(m_souvenirs ? 6 : 8, QString(), 120, 5780, 1300);

  // Command2 by index: caption, action, place.
  struct B {
    int index;
    const char *légende;
    ActionÉditeur action;
    double gauche, haut, largeur;
    bool gras;
  };
  // The index of a button does not give its action: 8 is the help for the souvenirs but "Vider les
  // lignes" for the collections. m_actions keeps the link, and the click handler goes through it.
  QList<B> boutons = {
      {0, "Choisir", ActionÉditeur::Choisir, 7160, 5480, 1100, false},
      {1, "Nouvelle", ActionÉditeur::Nouvelle, 8380, 5480, 1100, false},
      {3, "Renommer", ActionÉditeur::Renommer, 1480, 2970, 1050, false},
      {4, "Supprimer", ActionÉditeur::SupprimerCatégorie, 2570, 2970, 1050, false},
      {5, "Modifier", ActionÉditeur::Modifier, 1480, 5740, 1050, false},
      {6, "Supprimer", ActionÉditeur::SupprimerFiche, 2570, 5740, 1050, false},
  };
  if (m_souvenirs) {
    boutons += {{7, "Ajouter un souvenir", ActionÉditeur::Ajouter, 120, 6150, 2600, true},
                {2, "Vider les lignes", ActionÉditeur::Vider, 2840, 6150, 2000, true},
                {8, "", ActionÉditeur::Aide, 4960, 6150, 2000, true}};
  } else {
    boutons += {{7, "Ajouter un autre item", ActionÉditeur::Ajouter, 120, 6150, 2600, true},
                {8, "Vider les lignes", ActionÉditeur::Vider, 2840, 6150, 2000, true},
                {9, "", ActionÉditeur::Aide, 4960, 6150, 2000, true}};
  }
  for (const B &b : boutons) {
    auto *w =
        placer(new QPushButton(QString::fromUtf8(b.légende)), b.gauche, b.haut, b.largeur, b.haut >= 6150 ? 375 : 330);
    policeDe(w, 8, true, b.gras);
    Command2.ajouter(b.index, w);
    m_actions.insert(b.index, b.action);
  }
  if (!m_souvenirs) {
    // The collections have no visible button at index 2. This hidden one takes the place and has
    // no entry in m_actions, so it triggers nothing.
    auto *caché = placer(new QPushButton, 0, 0, 10, 10);
    caché->hide();
    Command2.ajouter(2, caché);
  }
  Command2.surClic([this](int i) {
    if (m_actions.contains(i)) action(m_actions.value(i));
  });

  // Right column: the fields of the kind.
  struct Place {
    double haut, largeur, hauteur;
  };
  // There must be one place for each field of the kind, in the same order, because the loop below
  // reads places[i] up to n: three for the souvenirs, five for the collections. The two index
  // tables follow the same rule.
  const QList<Place> places =
      m_souvenirs
          ? QList<Place>{{850, 5640, 300}, {1450, 1500, 300}, {2050, 5640, 3100}}
          : QList<Place>{{850, 5640, 300}, {1450, 1800, 300}, {2050, 5640, 300}, {2650, 5640, 300}, {3250, 5640, 1940}};
  const int indexÉtiquettes[5] = {2, 3, 6, 7, 4};
  const int indexÉtiquettesSouvenirs[3] = {2, 3, 4};
  for (int i = 0; i < n; ++i) {
    const Place &p = places[i];
    étiquette(m_souvenirs ? indexÉtiquettesSouvenirs[i] : indexÉtiquettes[i], g.étiquettes[i], 3840, p.haut, 5640);
    if (i == n - 1) {
      auto *t = placer(new ChampMultiligne([this] { return magasin().genre().longueurDescription; }), 3840,
                       p.haut + 240, p.largeur, p.hauteur - 240);
      t->setTabChangesFocus(true);
      t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      Text2.ajouter(i, t);
    } else {
      auto *t = placer(new QLineEdit, 3840, p.haut + 240, p.largeur, p.hauteur);
      // The box takes no more than the field's width in the record, so a typed text fits its fixed
      // slot.
      t->setMaxLength(g.champs[i].largeur);
      Text1.ajouter(i, t);
      champ(t, i, i);
    }
  }
  étiquette(5, QStringLiteral("Catégorie"), 3840, 5240, 3200);
  Combo2 = placer(new QComboBox, 3840, 5480, 3200, 330);
  Combo2->setEditable(true);
  // A name typed in the box does not enter the list by itself; a category is created only by
  // ConfirmerCatégorie, after a question.
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  Combo2->setMaxVisibleItems(16);
  champ(Combo2, n, n);

  // Focus and keys of the fields.
  brancherTexte(n - 1);
  Text1.surTouche([this](int i, QKeyEvent *e) { return filtrerTouche(i, e); });
  Text1.surFocus([this](int i) { m_dernierChamp = i; });
  auto *filtreCombo = new FiltreEvenements(Combo2);
  filtreCombo->gestionnaire = [this, n](QObject *, QEvent *e) {
    if (e->type() == QEvent::KeyPress) return filtrerTouche(n, static_cast<QKeyEvent *>(e));
    if (e->type() == QEvent::FocusIn) {
      // Copy, cut and paste do not serve the category box: with -1 they return at once.
      m_dernierChamp = -1;
      if (Combo2->count() == 0 && Combo2->currentText().isEmpty()) AffCatégories(false);
      const QString t = Combo2->currentText().trimmed();
      if (t.isEmpty())
        Combo2->setCurrentIndex(-1);
      else if (const int k = Combo2->findText(t, Qt::MatchExactly); k >= 0)
        Combo2->setCurrentIndex(k);
      // Remembers the name as it stood on arrival. VérifierFinal compares the box with it to
      // notice another category, even where no key was counted.
      m_nomLu = depuisÉcran(Combo2->currentText());
    }
    return false;
  };
  Combo2->installEventFilter(filtreCombo);
  // A double click in the box confirms it, as Enter does.
  surDoubleClicDiffere(Combo2->lineEdit(), [this] { ConfirmerCatégorie(); });
  connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (!m_remplissage) marquer();
  });

  // Changes of the texts.
  if (!m_souvenirs) {
    // For the collections any change of text marks the record. The souvenirs are marked from
    // filtrerTouche and the clipboard commands instead, so a change made by another road in their
    // screen needs its own call to marquer().
    for (int i = 0; i < n - 1; ++i)
      connect(Text1(i), &QLineEdit::textChanged, this, [this] {
        if (!m_remplissage) marquer();
      });
    connect(Combo2, &QComboBox::editTextChanged, this, [this] {
      if (!m_remplissage) marquer();
    });
  }
  // The length is checked for both sorts of catalogue, the marking is done for the collections
  // only.
  connect(Text2(n - 1), &QPlainTextEdit::textChanged, this, [this, n] {
    // Text pasted past the limit is cut.
    couperÀLongueur(Text2(n - 1), magasin().genre().longueurDescription);
    if (!m_souvenirs && !m_remplissage) marquer();
  });

  // The lists.
  for (int l = 0; l < 2; ++l) {
    List1(l)->setSelectionMode(QAbstractItemView::SingleSelection);
    List1(l)->setFocusPolicy(Qt::StrongFocus);
  }
  List1.surFocus([this](int) { m_dernierChamp = -1; });
  connect(catégories, &QListWidget::itemClicked, this,
          [this, catégories](QListWidgetItem *it) { clicCatégories(catégories->row(it)); });
  connect(catégories, &QListWidget::itemDoubleClicked, this,
          [this, catégories](QListWidgetItem *it) { clicCatégories(catégories->row(it)); });
  connect(fiches, &QListWidget::itemClicked, this, [this] { clicFiches(false); });
  connect(fiches, &QListWidget::itemDoubleClicked, this, [this] { clicFiches(true); });
  List1.surTouche([this](int l, QKeyEvent *e) {
    // Enter on a category acts as a click on it and stops there. The arrow keys only move the
    // highlight in this list; the records follow on Enter or a click.
    if (l == 0 && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
      clicCatégories(List1(0)->currentRow());
      return true;
    }
    if (l == 1) {
      // The key moves the selection first, then the record is read.
      QPointer<EditeurCatalogue> moi(this);
      // The screen can be closed before the timer fires: moi becomes null if the object is gone,
      // and déchargé() covers a screen that is unloaded but not yet deleted.
      QTimer::singleShot(0, this, [moi] {
        if (moi && !moi->déchargé()) moi->clicFiches(false);
      });
    }
    return false;
  });
  // These buttons act on the screen as a whole, so the field last used is forgotten. The clipboard
  // buttons are not in these loops because Copier and Coller need it.
  for (QPushButton *b : Command2) connect(b, &QPushButton::pressed, this, [this] { m_dernierChamp = -1; });
  for (int i = 0; i < 3; ++i) connect(Commande1(i), &QPushButton::pressed, this, [this] { m_dernierChamp = -1; });

  // The help toggle and the "Coller" button's state.
  const bool aideCachée = aideParamètre() != 0;
  aideAutomatique(!aideCachée);
  Command2(m_souvenirs ? 8 : 9)->setText(légendeAide(!aideCachée));
  // The clipboard can be filled from another program, so the button's state follows the
  // clipboard's own signal and not just this screen's commands.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { actualiserColler(); });
  actualiserColler();
}

// Indexes below 20 are the fields, with the category at 3 for the souvenirs and 5 for the
// collections; 20 and more are the top buttons, 20 plus their place. An index without a text gives
// an empty string.
QString EditeurCatalogue::texteBulle(int index) const {
  if (index == 20) return TexteFermer;
  if (index == 23) return QStringLiteral("Copier le texte sélectionné/dans le presse-papiers.");
  if (index == 24)
    return QStringLiteral("Insérer le contenu du presse-papiers/à la position indiquée par le curseur.");
  if (m_souvenirs) {
    switch (index) {
      case 0:
        return QStringLiteral(
            "Ce titre servira à retracer le souvenir/dans la liste de gauche./Exemple : Naissance de Maëlle Tirand");
      case 1:
        return QStringLiteral("Indiquer la date de l'événement./Exemple : 2000-09-25.");
      case 2:
        return QStringLiteral(
            "À la fin de chaque paragraphe,/appuyer sur le touche « ENTRÉE »./Pour accéder à la fenêtre "
            "suivante,/appuyer sur « TAB ».");
      case 3:
        return QStringLiteral(
            "Cliquer sur la flèche pour voir toutes les catégories./Pour créer une catégorie, cliquer sur le "
            "bouton «Nouvelle»./Les souvenirs peuvent être classés en 50 catégories.");
      case 21:
        return QStringLiteral("Présenter les souvenirs qui/répondent à certains critères.");
      case 22:
        return QStringLiteral("Supprimer TOUS les souvenirs/et les catégories.");
      case 25:
        return QStringLiteral("Copier le texte sélectonné/dans le presse-papiers/avant de l'effacer.");
      default:
        return {};
    }
  }
  const int k = m_type;  // 1 to 6
  // Picks the text of the current kind, so each list must have six entries in the order of the
  // kinds. An empty string holds the place of a kind that was answered before: with k = 3 the
  // third entry is returned.
  auto parGenre = [k](std::initializer_list<const char *> textes) {
    return QString::fromUtf8(*(textes.begin() + (k - 1)));
  };
  switch (index) {
    case 0:
      if (k == 1)
        return QStringLiteral(
            "Écrire le titre du disque ou de la cassette./Ce titre servira à retracer le document dans la liste "
            "de gauche./Exemple : Neuvième symphonie de Varenko");
      return parGenre({"", "Écrire le titre du document vidéo.", "Écrire le titre du livre, de la revue ou de l'article.",
                       "Écrire le titre du logiciel.", "Écrire le nom de la recette.",
                       "Écrire le sujet de la note, de l'information."}) +
             QStringLiteral("/Ce titre servira à retracer le document dans la liste de gauche.");
    case 1:
      if (k == 5) return QStringLiteral("Indiquer combien de portions donne cette recette./Exemple : 10 à 15");
      if (k == 6) return QStringLiteral("Indiquer l'année ou la date de cette information/si c'est utile.");
      return QStringLiteral("Indiquer la cote que vous avez donnée ") +
             parGenre({"au disque ou à la cassette./Exemples : CD234 ; CAS80 ; DVD38",
                       "à ce document vidéo./Exemples : CAS347 ; DVD583", "au livre ou à la revue.",
                       "au logiciel./Exemples : CD567 ; DVD93 ; FICH00001", "", ""});
    case 2:
      return parGenre({"Indiquer le nom du chanteur, du groupe, de l'orchestre, etc.",
                       "Indiquer les noms des principaux acteurs d'un film/ou des auteurs d'un documentaire.",
                       "Indiquer l'auteur du livre ou de l'article.",
                       "Indiquer le nom de la compagnie/ou de la personne qui a produit ce logiciel.",
                       "Indiquer d'où vient cette recette : le nom de l'auteur ou le titre du livre.",
                       "Indiquer le nom de la personne ou de l'organisme/qui vous a fourni cette information."});
    case 3:
      return parGenre(
          {"Écrire le nom de l'auteur de la musique ou des chansons.", "Écrire le nom du réalisateur du document vidéo.",
           "Pour un livre, écrire le nom de son éditeur;/pour un article, écrire le titre de la revue et les numéros "
           "des pages.",
           "Écrire un site Internet pour obtenir des informations/sur ce logiciel ou pour le télécharger.",
           "Écrire 1 à 3 ingrédients qui caractérisent cette recette,/qui lui donnent sa saveur particulière.",
           "Écrire un moyen de rejoindre la personne ou l'organisme/ qui vous a fourni cette information :  son "
           "numéro de téléphone,/son E-Mail ou l'adresse de son site Internet."});
    case 4:
      if (k == 1)
        return QStringLiteral(
            "À la fin de chaque pièce musicale, appuyer sur le touche « ENTRÉE »./Pour accéder à la fenêtre "
            "suivante, appuyer sur « TAB »./Exemple : Hymne à la joie (Varenko)");
      return parGenre({"", "Résumer le contenu de ce document vidéo/et justifier votre évaluation.",
                       "Résumer le livre ou l'article./Noter votre évaluation personnelle.",
                       "Énumérer les fonctions de ce logiciels./Donner votre évaluation personnelle.",
                       "Énumérer brièvement les ingrédients de cette recette/et décrire les étapes à suivre.(Maximum : "
                       "2200 caractères)",
                       "Résumer l'information que vous désirez conserver./(Maximum : 2200 caractères)"}) +
             QStringLiteral("/Pour accéder à la fenêtre suivante, appuyer sur « TAB ».");
    // The participle agrees with the kind: the recipes and the notes (5 and 6) give "classées",
    // the others "classés".
    case 5:
      return QStringLiteral(
                 "Cliquer sur la flèche pour voir toutes les catégories./Pour créer une catégorie, cliquer sur le "
                 "bouton « Nouvelle »./") +
             parGenre({"Les disques et les cassettes", "Les films et les émissions de TV", "Les livres et les revues",
                       "Les logiciels", "Les recettes", "Les notes du carnet"}) +
             QStringLiteral(" peuvent être classé") + (k >= 5 ? QStringLiteral("e") : QString()) +
             QStringLiteral("s en 50 catégories.");
    case 21:
      return parGenre({"Présenter les disques ou les cassettes", "Présenter les documents vidéo",
                       "Présenter les livres ou les articles", "Présenter les logiciels", "Présenter les recettes",
                       "Présenter les notes du carnet"}) +
             QStringLiteral("/qui répondent à certains critères.");
    // Kinds 5 and 6 need the contracted "du", so their names are written out; the others put "de "
    // before the name of the kind, article included.
    case 22:
      return QStringLiteral("Supprimer TOUTES les données/") +
             (k == 5   ? QStringLiteral("du livre de recettes")
              : k == 6 ? QStringLiteral("du carnet de notes")
                       : QStringLiteral("de ") + magasin().genre().nom) +
             QLatin1Char('.');
    case 25:
      return QStringLiteral("Copier le texte sélectionné/dans le presse-papiers/avant de l'effacer.");
    default:
      return {};
  }
}

QPoint EditeurCatalogue::placeBulle(int index) const {
  // A field's balloon stands at the screen's lower right corner.
  if (index < 20)
    return {width() - Image1->width() - Formes::px(120), height() - Image1->height() - Formes::px(150)};
  return Ecran::placeBulle(index);
}

// Paste is offered only for a clipboard that holds text and is not empty; the test on d covers a
// clipboard that gives no data at all.
void EditeurCatalogue::actualiserColler() {
  const QMimeData *d = QGuiApplication::clipboard()->mimeData();
  Commande1(4)->setEnabled(d && d->hasText() && !QGuiApplication::clipboard()->text().isEmpty());
}

// ---------------------------------------------------------------------------
// Load

// The record being typed goes into the catalogue, without a word, before it
// is written.
SaisieEnCours EditeurCatalogue::saisieEnCours() const {
  // For a collection the flag alone is not enough, a kind must also be chosen in the program's
  // state. The condition after && belongs to the collection branch only.
  const bool écrit = m_souvenirs ? magasinSouvenirs().SouvenirsModifiés
                                 : magasinCollection().CollectionModifiée && état().TypeCollection > 0;
  return écrit ? SaisieEnCours::Fiche : SaisieEnCours::Aucune;
}

bool EditeurCatalogue::validerSaisie() {
  // The former value is put back, not false, so that a call made while the screen is already
  // silent does not bring the messages back too early. A refused date is then replaced by the last
  // one read instead of stopping the check.
  const bool avant = std::exchange(m_silencieuse, true);
  VérifierFinal();
  m_silencieuse = avant;
  return true;
}

void EditeurCatalogue::aprèsChargement() {
  drapeau() = false;
  m_courante = m_listée = -1;
  // No message about the record limit while the screen is still being built: EffaceInfo asks for a
  // slot before the user has done anything. finDeChargement turns the warning on.
  m_avertirLimite = false;
  if (m_souvenirs) {
    // The file is read only when the store is empty; a text already in memory is used as it is.
    if (magasinSouvenirs().TexteSouvenirs.isEmpty()) LireSouvenirs();
  } else if (magasinCollection().TexteCollection.isEmpty() && état().TypeCollection > 0) {
    LireCollection();
  }
  AffCatégories(true);
  EffaceInfo();
  QPointer<EditeurCatalogue> moi(this);
  QTimer::singleShot(1, this, [moi] {
    if (moi && !moi->déchargé()) moi->finDeChargement();
  });
}

void EditeurCatalogue::finDeChargement() {
  m_avertirLimite = true;
  int position = -1;
  if (!m_titreTransmis.isEmpty() && !m_codeTransmis.isEmpty()) {
    const int p = static_cast<int>(LireNombre(m_titreTransmis));
    const int r = static_cast<int>(LireNombre(m_codeTransmis));
    // The position may no longer match a record and the rank may no longer exist, so both are
    // checked. Rank 0 is refused because it names no category.
    if (magasin().ficheValide(p) && r >= 1 && r <= m_codesListe.size() - 1) {
      rangParamètre() = r;
      m_courante = position = p;
      List1(0)->setCurrentRow(r);
    }
  }
  // Pending events run here and one of them may close the screen, hence the test just after.
  Formes::laisserPasser();
  if (déchargé()) return;
  // Must run before the transmitted texts are cleared at the end, because AffItems looks at them
  // to tell ListerFiches that a record is awaited.
  AffItems();
  if (position >= 0) {
    LireItem(false);
    // Ties the record to its row, as a click would: VérifierFinal will then update that row and
    // not add a second one.
    m_listée = m_courante;
    for (int i = 0; i < m_positionsFiches.size(); ++i)
      if (m_positionsFiches[i] == m_listée) {
        const QSignalBlocker b(List1(1));
        List1(1)->setCurrentRow(i);
      }
  }
  focusChamp(0);
  m_codeTransmis.clear();
  m_titreTransmis.clear();
  m_chargé = true;
}

// ---------------------------------------------------------------------------
// Lists

void EditeurCatalogue::AffCatégories(bool plein) {
  // Combo2 is refilled at each call; the list on the left only when plein is true or when it is
  // still empty.
  Catalogue c = magasin();
  // The chosen category is found again by its code once the list is rebuilt.
  const char choisi = codeChoisi();
  if (c.PréparerEntête()) rangParamètre() = 0;
  const QList<Catégorie> liste = c.catégories();

  m_remplissage = true;
  const QString affiché = Combo2->currentText();
  Combo2->clear();
  for (const Catégorie &k : liste) Combo2->addItem(versÉcran(k.nom), QVariant(int(static_cast<unsigned char>(k.code))));
  if (m_souvenirs) {
    Combo2->setCurrentIndex(Combo2->count() ? 0 : -1);
    m_nomLu = depuisÉcran(Combo2->currentText());
  } else {
    // For the collections the name in the box is the user's entry and survives the refill; only an
    // empty box receives the first category. The souvenirs go back to the first one.
    Combo2->setEditText(affiché);
    m_nomLu = depuisÉcran(affiché);
    if (affiché.isEmpty() && Combo2->count()) {
      Combo2->setCurrentIndex(0);
      m_nomLu = depuisÉcran(Combo2->currentText());
    }
  }
  m_remplissage = false;

  if (plein || List1(0)->count() == 0) {
    remplirCatégories(liste);
    int rang = rangParamètre();
    if (choisi) {
      // Gives -1 when the category no longer exists; the range test below then falls back to rank
      // 0, all the categories.
      rang = static_cast<int>(m_codesListe.indexOf(choisi));
    }
    rangParamètre() = rang;
  }
  // A reference to the setting itself: a rank corrected here is corrected for the next opening
  // too.
  int &rang = rangParamètre();
  if (rang < 0 || rang >= m_codesListe.size()) rang = 0;
  if (rang != 0) {
    m_remplissage = true;
    Combo2->setCurrentIndex(rang - 1);
    m_remplissage = false;
  }
  if (plein) {
    const QSignalBlocker b(List1(0));
    List1(0)->setCurrentRow(rang);
    Label3(1)->setText(List1(0)->item(rang)->text());
  }
  // The first line, all the categories, is not a category, hence the - 1.
  m_compteurCatégories->setText(pluriel(static_cast<int>(m_codesListe.size()) - 1, "catégorie"));
}

void EditeurCatalogue::AffItems() {
  int &rang = rangParamètre();
  choisirRang(rang);
  if (QListWidgetItem *it = List1(0)->item(rang)) Label3(1)->setText(it->text());
  Catalogue c = magasin();
  const bool attente = !m_titreTransmis.isEmpty() || !m_codeTransmis.isEmpty();
  const QList<LigneFiche> lignes = c.ListerFiches(codeChoisi(), attente, m_courante, m_listée, &m_cliquée);
  // Stays in force to the end of the method, so that neither the clearing nor the new selection
  // sends signals from the list.
  const QSignalBlocker b(List1(1));
  List1(1)->clear();
  m_positionsFiches.clear();
  for (const LigneFiche &l : lignes) {
    List1(1)->addItem(versÉcran(l.titre));
    // Row r of the list and m_positionsFiches[r] must name the same record. Any code that adds or
    // removes a row has to do the same to this list.
    m_positionsFiches << l.position;
  }
  for (int i = 0; i < m_positionsFiches.size(); ++i)
    if (m_positionsFiches[i] == m_listée && m_listée >= 0) List1(1)->setCurrentRow(i);
  mettreCompteurFiches();
}

void EditeurCatalogue::mettreCompteurFiches() {
  m_compteurFiches->setText(pluriel(static_cast<int>(m_positionsFiches.size()), "item"));
}

// From the list, the selected row sets m_courante; otherwise the caller has set it already, as
// finDeChargement does.
void EditeurCatalogue::LireItem(bool depuisListe) {
  if (depuisListe) {
    const int r = List1(1)->currentRow();
    if (List1(1)->count() == 0 || r < 0 || r >= m_positionsFiches.size()) return;
    m_courante = m_positionsFiches[r];
  }
  Catalogue c = magasin();
  const int n = nombreChamps();
  m_remplissage = true;
  for (int i = 0; i < n; ++i) {
    QString t = versÉcran(c.LireChamp(m_courante, i));
    if (m_souvenirs && i == 1) {
      // The date is kept as stored: EcrireChamp falls back on it when a wrong date cannot be
      // discussed with the user. One shorter than 10 characters is incomplete, so the box stays
      // empty.
      m_dateLue = c.LireChamp(m_courante, 1);
      if (m_dateLue.size() < 10) t.clear();
    }
    fixerChamp(i, t);
  }
  m_nomLu.clear();
  const char code = c.codeCatégorie(m_courante);
  // With a code outside this range the category box keeps what it showed, and m_nomLu stays empty
  // so that VérifierFinal does not see a change of category.
  if (code >= 'A' && code < 't') {
    const QByteArray nom = c.nomDeCode(code);
    montrerCatégorie(versÉcran(nom));
    m_nomLu = nom;
  }
  m_remplissage = false;
}

void EditeurCatalogue::EffaceInfo() {
  // What is typed next is no longer tied to a row, so VérifierFinal will treat it as a new record
  // and insert it.
  m_listée = -1;
  const int n = nombreChamps();
  // Emptying the fields changes no record: nothing is marked.
  m_remplissage = true;
  for (int i = 0; i < n; ++i) fixerChamp(i, QString());
  if (m_souvenirs) {
    // The day's date is offered in the box and also kept as the value to fall back on.
    m_dateLue = DateDuJour();
    offrirValeur(Text1(1), versÉcran(m_dateLue));
  }
  m_remplissage = false;
  m_nomLu.clear();
  nouvellePlace(m_courante);
}

void EditeurCatalogue::PlaceLibre() {
  // A slot already held is kept; a caller that wants another one sets m_courante to -1 first.
  if (m_courante >= 0) return;
  // A text shorter than its header has no category table yet. AffCatégories has it prepared, and
  // this must come before a slot is looked for.
  if (magasin().texte().size() < LongueurEntêteCatalogue) AffCatégories(true);
  Catalogue c = magasin();
  const int p = c.PlaceLibre();
  if (p >= 0) {
    m_courante = p;
    return;
  }
  // Without a free slot m_courante stays at -1, which the callers test; the message depends on
  // whether warnings are allowed at that moment.
  if (m_avertirLimite) {
    Avertir(MessageLimiteFiches(type()));
    focusChamp(0);
  }
}

// ---------------------------------------------------------------------------
// Fields

QString EditeurCatalogue::texteChamp(int i) const {
  if (i == indexDescription()) return texteStocké(Text2(i));
  if (i == indexCatégorie()) return Combo2->currentText();
  return Text1(i)->text();
}

void EditeurCatalogue::fixerChamp(int i, const QString &texte) {
  if (i == indexDescription()) {
    fixerTexteStocké(Text2(i), texte);
  } else {
    // The value offered in the box is withdrawn first, so that it cannot be mistaken for the text
    // set here.
    retirerOffre(Text1(i));
    Text1(i)->setText(texte);
  }
}

bool EditeurCatalogue::EcrireChamp(int i) {
  // Without a slot there is nowhere to write; true lets the caller go on. The only false comes
  // from a refused date.
  if (m_courante < 0) return true;
  Catalogue c = magasin();
  if (i == indexCatégorie()) {
    char code = c.codeDeNom(depuisÉcran(Combo2->currentText()));
    // A name that matches no category files the record under 'A'; nothing is created here.
    if (!code) code = 'A';
    // A record that changes category may have to leave the list shown, so VérifierFinal will
    // rebuild it instead of touching one row.
    if (code != c.codeCatégorie(m_courante)) m_rafraîchirListe = true;
    c.ÉcrireCatégorie(m_courante, code);
    return true;
  }
  QByteArray valeur = depuisÉcran(texteChamp(i));
  if (m_souvenirs && i == 1) {
    valeur = Trim(valeur);
    bool bonne = true;
    if (valeur.isEmpty()) {
      // An empty date box counts as today, not as an error.
      valeur = DateDuJour();
    } else {
      QByteArray vérifiée;
      bonne = VérifierDate(valeur, vérifiée, m_souvenirs ? 1000 : 1900);
      if (bonne) valeur = vérifiée;
    }
    if (!bonne) {
      if (!silencieux()) {
        AfficherBulle(1);
        Avertir(QStringLiteral("Écrire l'année, le mois et le jour") + FinLigne +
                QStringLiteral("de la date de l'événement.") + FinLigne + QStringLiteral("Exemple : 2000-09-25"));
        focusChamp(1);
        return false;
      }
      // Nobody can be asked, so the date last read or offered is written and the other fields are
      // still saved.
      valeur = m_dateLue;
    } else {
      // The checked form goes back into the box without marking a change. The flag returns to its
      // former value because this may run inside a longer filling.
      const bool avant = m_remplissage;
      m_remplissage = true;
      Text1(1)->setText(versÉcran(valeur));
      m_remplissage = avant;
    }
  }
  c.ÉcrireChamp(m_courante, i, valeur);
  return true;
}

// Two flags with different lives: m_changé says that the boxes differ from the record and ends
// with VérifierFinal, drapeau() says that the store must be written to disk.
void EditeurCatalogue::marquer() {
  m_changé = true;
  drapeau() = true;
}

void EditeurCatalogue::focusChamp(int i, bool finDuTexte) {
  QWidget *w = boîteChamp(i);
  if (!w) return;
  w->setFocus(Qt::OtherFocusReason);
  if (finDuTexte && i == indexDescription()) Text2(i)->moveCursor(QTextCursor::End);
  // Reached by Enter or Tab, the category box offers its text to be typed over.
  if (w == Combo2 && Combo2->lineEdit() && Combo2->hasFocus()) Combo2->lineEdit()->selectAll();
}

void EditeurCatalogue::revenirAuChamp() { focusChamp(m_dernierChamp >= 0 ? m_dernierChamp : 0); }

// Returning true swallows the key, false lets the box handle it. Changes are marked here before
// the box has acted on the key.
bool EditeurCatalogue::filtrerTouche(int i, QKeyEvent *e) {
  const int n = nombreChamps();
  const int k = e->key();
  const QString t = e->text();
  const bool entrée = k == Qt::Key_Return || k == Qt::Key_Enter;
  // Handled before the tests on the typed text, so that an erasure counts in whichever field it
  // happens.
  if (k == Qt::Key_Delete) {
    marquer();
    return false;
  }
  if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return false;
  if (i == n) {  // category box: Enter confirms through the field's key-down
    if (entrée) return false;
    if (t.isEmpty()) return false;
    if (k == Qt::Key_Backspace) {
      marquer();
      return false;
    }
    if (t.at(0).unicode() < 32) return false;  // Ctrl+A, Ctrl+C ...: the box's editing keys
    // The selected characters will be replaced, so they do not count. A box of 29 characters takes
    // no more, but with 3 of them selected only 26 count and the key passes.
    const int sélection = Combo2->lineEdit() ? static_cast<int>(Combo2->lineEdit()->selectedText().size()) : 0;
    if (Combo2->currentText().size() - sélection > 28 || caractèreRéservé(t)) return true;
    marquer();
    return false;
  }
  if (i == indexDescription()) {
    if (caractèreRéservé(t)) return true;
    if (dépasseLongueur(Text2(i), t, entrée, magasin().genre().longueurDescription)) return true;
    // The textChanged handler marks the description for the collections only, so the souvenirs are
    // marked here.
    if (m_souvenirs && (!t.isEmpty() || k == Qt::Key_Backspace)) marquer();
    return false;
  }
  // One-line boxes: Enter and Down are the field's (see champ()).
  if (entrée || k == Qt::Key_Down) return false;
  if (t.isEmpty() || (t.at(0).unicode() < 32 && k != Qt::Key_Backspace)) return false;
  if (caractèreRéservé(t)) return true;
  if (m_souvenirs && i == 1 && k != Qt::Key_Backspace) {
    for (QChar c : t)
      if (!QStringLiteral("1234567890-").contains(c)) return true;
  }
  // First character of a title while no slot is held and the catalogue is full: a last search is
  // made with the warning allowed, and the key is refused if it finds nothing, so that a record
  // that cannot be kept is not begun.
  if (i == 0 && k != Qt::Key_Backspace && Text1(0)->text().isEmpty() && m_courante < 0 &&
      magasin().nombreFiches() >= MaximumFichesCatalogue) {
    const bool avant = m_avertirLimite;
    m_avertirLimite = true;
    PlaceLibre();
    m_avertirLimite = avant;
    if (m_courante < 0) return true;
  }
  if (m_souvenirs) marquer();
  return false;
}

void EditeurCatalogue::entrée(int code) {
  const int n = nombreChamps();
  if (code == n) {
    ConfirmerCatégorie();
    return;
  }
  if (code < 0 || code > n) return;
  // A refused date has already taken the focus back to its box, so moving on would hide the error.
  if (!EcrireChamp(code)) return;
  // With five fields, Enter in field 3 leads to the description (4) with the caret at its end, and
  // from there to the category box (5), where Enter confirms.
  if (code == n - 1)
    focusChamp(n);
  else
    focusChamp(code + 1, code + 1 == n - 1);
}

// ---------------------------------------------------------------------------
// Final check

bool EditeurCatalogue::VérifierFinal() {
  // On false the caller must give up what it was about to do: the date was refused and the entry
  // is still only on the screen. Commands, actions and list clicks all begin with this check.
  Catalogue c = magasin();
  // Catches a category changed without a counted key. An empty m_nomLu means that no name was
  // read, so there is nothing to compare with.
  if (depuisÉcran(Combo2->currentText()) != m_nomLu && !m_nomLu.isEmpty()) marquer();
  if (!m_changé) return true;
  // At the limit an empty record has nothing to keep: no second message.
  if (m_courante < 0 && Trim(depuisÉcran(Text1(0)->text())).isEmpty()) return true;
  if (m_courante < 0) PlaceLibre();
  if (m_courante < 0) return true;
  if (Trim(depuisÉcran(Text1(0)->text())).isEmpty()) {
    // The title is what makes a record exist: once it is erased, the slot is blanked and the other
    // fields are not written.
    c.BlanchirFiche(m_courante);
    return true;
  }
  if (Combo2->currentText().isEmpty()) AffCatégories(false);
  m_rafraîchirListe = false;
  // Taken before the fields are written, since afterwards the record holds only the new title.
  const QByteArray ancienTitre = c.ficheValide(m_courante) ? c.titre(m_courante) : QByteArray();
  for (int i = 0; i <= nombreChamps(); ++i)
    if (!EcrireChamp(i)) return false;
  if (m_courante == m_listée && m_rafraîchirListe) {
    // Three outcomes follow: a listed record that changed category has the list rebuilt, a listed
    // record with a new title has its row rewritten in place, and a record not yet listed is
    // inserted.
    AffItems();
  } else if (m_courante == m_listée) {
    // A new title shows at once in the list.
    const QByteArray titre = c.titre(m_courante);
    if (titre != ancienTitre)
      for (int r = 0; r < m_positionsFiches.size(); ++r)
        if (m_positionsFiches[r] == m_courante) List1(1)->item(r)->setText(versÉcran(titre));
  } else {
    // From now on the record has its row, so a second check before another record is opened will
    // update it instead of inserting it again.
    m_listée = m_courante;
    const char code = c.codeCatégorie(m_courante);
    const QByteArray titre = c.titre(m_courante);
    // The row appears only if the list shows all the categories or the record's own; otherwise the
    // record is stored without being shown.
    if ((rangParamètre() == 0 || code == codeChoisi()) && !titre.isEmpty()) {
      // Looks for the first title that must come after the new one, which keeps the list in order
      // without rebuilding it.
      int r = 0;
      while (r < List1(1)->count() && !avantDansListe(titre, depuisÉcran(List1(1)->item(r)->text()))) ++r;
      const QSignalBlocker b(List1(1));
      List1(1)->insertItem(r, versÉcran(titre));
      m_positionsFiches.insert(r, m_courante);
      List1(1)->setCurrentRow(r);
      mettreCompteurFiches();
    }
  }
  // Cleared only when every field has been written, so the next check returns at once if nothing
  // else is typed.
  m_changé = false;
  return true;
}

// ---------------------------------------------------------------------------
// Categories

void EditeurCatalogue::ConfirmerCatégorie() {
  // The names are looked up in the header's table, which does not exist yet in an empty catalogue;
  // PlaceLibre has it prepared.
  if (magasin().texte().size() < LongueurEntêteCatalogue) PlaceLibre();
  marquer();
  const QByteArray nom = Trim(depuisÉcran(Combo2->currentText()));
  Catalogue c = magasin();
  // An empty box takes the first category: a category needs a name.
  if (nom.isEmpty())
    AffCatégories(false);
  else if (c.caseDeNom(nom) < 0) {
    // A name not found is either a new category or a typing error, so the user decides. On a
    // refusal the text stays in the box to be corrected.
    if (MsgBox(questionCréation(nom), vbYesNo | vbExclamation, TitreMessage) != vbYes) {
      Combo2->setFocus();
      return;
    }
    if (!c.CréerCatégorie(nom)) {
      Avertir(MessageLimiteCatégories(type()));
      Combo2->setFocus();
      return;
    }
    drapeau() = true;
    const QString gardé = versÉcran(nom);
    AffCatégories(true);
    m_remplissage = true;
    montrerCatégorie(gardé);
    m_remplissage = false;
    // The new name becomes the reference, so that VérifierFinal does not take it for a further
    // change.
    m_nomLu = nom;
  }
  focusChamp(0);
}

void EditeurCatalogue::RenommerCatégorie() {
  QByteArray ancien;
  if (!catégorieÀRenommer(
          QStringLiteral("La catégorie «") + toutesCatégories() + QStringLiteral("» ne peut pas être renommée."),
          ancien))
    return;
  const QByteArray nouveau = demanderNouveauNom(ancien, LongueurNomCatégorie);
  if (nouveau.isEmpty() || nouveau == ancien) return;
  Catalogue c = magasin();
  // The shown category is remembered by its code, because its name may be the one about to change.
  const char montré = c.codeDeNom(depuisÉcran(Combo2->currentText()));
  switch (c.RenommerCatégorie(ancien, nouveau)) {
    case Catalogue::Renommage::Existe:
      Avertir(messageNomPris(ancien, nouveau));
      break;
    case Catalogue::Renommage::Fait:
      drapeau() = true;
      break;
    case Catalogue::Renommage::SansEffet:
      break;
  }
  AffCatégories(true);
  // The box shows again the category it showed, found by its code.
  m_remplissage = true;
  // When the box showed no known category, it goes to the first one, code 'A'.
  const QByteArray nom = c.nomDeCode(montré ? montré : 'A');
  if (const int k = Combo2->findText(versÉcran(nom), Qt::MatchExactly); k >= 0) Combo2->setCurrentIndex(k);
  m_nomLu = depuisÉcran(Combo2->currentText());
  m_remplissage = false;
}

void EditeurCatalogue::SupprimerCatégorie() {
  QByteArray nom;
  const int r = catégorieÀSupprimer(m_souvenirs ? QStringLiteral("souvenirs") : QStringLiteral("items"), nom);
  if (r < 0) return;
  // Without its category the list has nothing left to show, so the choice returns to all the
  // categories.
  if (r == rangParamètre()) rangParamètre() = 0;
  marquer();
  EffaceInfo();
  Catalogue c = magasin();
  // The slot taken by EffaceInfo may be a record of that category: it is
  // blanked with them and stays the slot held.
  c.SupprimerCatégorie(nom);
  // AffCatégories keeps the text of the box for the collections, so the deleted name would stay
  // there. Once emptied, the box receives the first category. The souvenirs return to the first
  // one anyway.
  if (!m_souvenirs && Trim(depuisÉcran(Combo2->currentText())) == nom) {
    m_remplissage = true;
    Combo2->setEditText(QString());
    m_remplissage = false;
  }
  AffCatégories(true);
  AffItems();
  focusChamp(0);
}

// ---------------------------------------------------------------------------
// Records

void EditeurCatalogue::SupprimerFiche() {
  const int r = ligneÀSupprimer(
      m_positionsFiches.size(),
      m_souvenirs ? QStringLiteral("Aucun souvenir n'a été choisi.") + FinLigne +
                        QStringLiteral("Dans la liste de gauche, cliquer sur le souvenir que vous désirez supprimer.")
                  : QStringLiteral("Aucun item n'a été choisi.") + FinLigne +
                        QStringLiteral("Dans la liste de gauche, cliquer sur l'item que vous désirez supprimer."),
      m_souvenirs ? QStringLiteral("Désirez-vous supprimer le souvenir")
                  : QStringLiteral("Désirez-vous supprimer l'item"));
  if (r < 0) return;
  drapeau() = true;
  const int p = m_positionsFiches[r];
  Catalogue c = magasin();
  if (p >= LongueurEntêteCatalogue && p < c.texte().size()) {
    // The following records close the gap by one record size: with 550-character souvenirs,
    // deleting 2200 brings the one at 2750 to 2200. The row and its position are removed together,
    // then the later positions corrected.
    c.SupprimerFiche(p);
    delete List1(1)->takeItem(r);
    m_positionsFiches.removeAt(r);
    // The positions after it moved forward.
    for (int &q : m_positionsFiches)
      if (q > p) q -= c.tailleFiche();
    // The old position may now belong to the next record, and m_changé is cleared so that the
    // fields of the deleted one are not written over it.
    m_courante = -1;
    m_changé = false;
    EffaceInfo();
    AffItems();
    focusChamp(0);
  }
}

void EditeurCatalogue::SupprimerTout() {
  const QString texte = m_souvenirs
                            ? QStringLiteral("Vous êtes sur le point de détruire TOUS les souvenirs.") + FinLigne +
                                  FinLigne + QStringLiteral("Désirez-vous supprimer TOUS les souvenirs?")
                            : QStringLiteral("Vous êtes sur le point de détruire TOUTES les données ") +
                                  (m_type == 5   ? QStringLiteral("du livre de recettes")
                                   : m_type == 6 ? QStringLiteral("du carnet de notes")
                                                 : QStringLiteral("de ") + magasin().genre().nom) +
                                  QStringLiteral(".") + FinLigne + FinLigne +
                                  QStringLiteral("Désirez-vous supprimer TOUTES ces données?");
  if (!Question(texte)) {
    revenirAuChamp();
    return;
  }
  m_remplissage = true;
  for (int i = 0; i < nombreChamps(); ++i) fixerChamp(i, QString());
  m_remplissage = false;
  List1(1)->clear();
  m_positionsFiches.clear();
  m_courante = m_listée = -1;
  // Cleared before enregistrer below, which validates a pending entry: the old fields must not
  // come back into the emptied catalogue.
  m_changé = false;
  magasin().ViderTout();
  drapeau() = true;
  // The empty catalogue is written at once, without waiting for the screen to be closed.
  enregistrer();
  AffCatégories(true);
  AffItems();
  // PlaceLibre does nothing while a slot is held, so it is released first.
  m_courante = -1;
  PlaceLibre();
  if (m_souvenirs) {
    m_dateLue = DateDuJour();
    m_remplissage = true;
    offrirValeur(Text1(1), versÉcran(m_dateLue));
    m_remplissage = false;
  }
  focusChamp(0);
}

void EditeurCatalogue::enregistrer() {
  // The record being typed must enter the store before the store goes to disk.
  validerSiSaisie();
  if (m_souvenirs)
    EnregistrerSouvenirs();
  else
    EnregistrerCollection();
}

// ---------------------------------------------------------------------------
// Clipboard

void EditeurCatalogue::Copier(bool couper) {
  // The focus is not asked here: this is the last field entered, and -1 after a list, the category
  // box or another button.
  const int i = m_dernierChamp;
  if (i < 0) return;
  QString choisi;
  if (i == indexDescription()) {
    QTextCursor k = Text2(i)->textCursor();
    choisi = k.selectedText();
    // Qt separates the paragraphs of a selection with U+2029, which other programs would not show
    // as a line break.
    choisi.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (!choisi.isEmpty()) {
      QGuiApplication::clipboard()->setText(choisi);
      const int début = k.selectionStart();
      if (couper) k.removeSelectedText();
      k.clearSelection();
      // The caret goes to where the selection began, which remains a valid place whether the text
      // was cut or only copied.
      k.setPosition(début);
      Text2(i)->setTextCursor(k);
      marquer();
    }
  } else if (QLineEdit *t = Text1(i)) {
    choisi = t->selectedText();
    if (!choisi.isEmpty()) {
      QGuiApplication::clipboard()->setText(choisi);
      const int début = t->selectionStart();
      if (couper) {
        QString s = t->text();
        s.remove(début, choisi.size());
        t->setText(s);
      }
      t->deselect();
      t->setCursorPosition(début);
      marquer();
    }
  }
  focusChamp(i);
}

void EditeurCatalogue::Coller() {
  const int i = m_dernierChamp;
  if (i < 0) return;
  // What the field can still hold of the clipboard's text, the text after the caret kept.
  const QString collé = QGuiApplication::clipboard()->text();
  if (i == indexDescription()) {
    QPlainTextEdit *d = Text2(i);
    QTextCursor k = d->textCursor();
    const int position = k.position();
    // Drops the selection first, so that the text is inserted at the caret and does not replace
    // the selected words.
    k.clearSelection();
    k.insertText(àColler(collé, magasin().genre().longueurDescription - longueurStockée(d->toPlainText())));
    // The caret returns to where it stood, that is before the pasted text, and never past the end
    // of the document.
    k.setPosition(std::min(position, static_cast<int>(d->toPlainText().size())));
    d->setTextCursor(k);
  } else if (QLineEdit *t = Text1(i)) {
    const int position = t->cursorPosition();
    QString s = t->text();
    // Room left in the box: a title of 42 characters out of 50 takes 8 more. Limiting the
    // insertion itself keeps setText from cutting the end of the old text.
    const qsizetype place = std::max<qsizetype>(0, t->maxLength() - s.size());
    QString ajout;
    // The date takes its digits and dashes only.
    const bool date = m_souvenirs && i == 1;
    for (QChar c : collé) {
      if (ajout.size() >= place) break;
      // Characters refused in a date do not use up the room: the dashes and digits after them can
      // still enter.
      if (!date || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')) ajout += c;
    }
    s.insert(position, ajout);
    t->setText(s);
    t->setCursorPosition(std::min(position, static_cast<int>(t->text().size())));
  }
  marquer();
  focusChamp(i);
}

// ---------------------------------------------------------------------------
// Commands

void EditeurCatalogue::commande(int index) {
  CacherBulle();
  // A refused date stops here even "Fermer", so the screen stays open with the message's field in
  // focus.
  if (!VérifierFinal()) return;
  switch (index) {
    case 0:
    case 1: {
      enregistrer();
      // Unsaved edits (a failed write) stay in memory.
      if (index == 0 && m_souvenirs && !magasinSouvenirs().SouvenirsModifiés) magasinSouvenirs().TexteSouvenirs.clear();
      // Copied before FermerÉcrans, which may destroy this object: after that call no member may
      // be used, only these two values.
      const bool souvenirs = m_souvenirs;
      const int type = m_type;
      FermerÉcrans(0);
      if (index == 1) {
        Ouverture ouverture;
        ouverture.typeCollection = type;
        chargerÉcran(souvenirs ? QStringLiteral("histsouv") : QStringLiteral("rechdisq"), ouverture);
      }
      return;
    }
    case 2:
      SupprimerTout();
      return;
    case 3:
      Copier(false);
      return;
    case 4:
      Coller();
      return;
    case 5:
      Copier(true);
      return;
  }
}

void EditeurCatalogue::action(ActionÉditeur a) {
  if (!VérifierFinal()) return;
  switch (a) {
    case ActionÉditeur::Choisir:
      ConfirmerCatégorie();
      break;
    case ActionÉditeur::Nouvelle:
      // Empties the box for a new name, which Enter or "Choisir" will then have confirmed. The
      // flag keeps this from marking the current record.
      m_remplissage = true;
      Combo2->setCurrentIndex(-1);
      Combo2->setEditText(QString());
      m_remplissage = false;
      Combo2->setFocus();
      break;
    case ActionÉditeur::Renommer:
      RenommerCatégorie();
      break;
    case ActionÉditeur::SupprimerCatégorie:
      SupprimerCatégorie();
      break;
    case ActionÉditeur::Modifier:
      focusChamp(0);
      break;
    case ActionÉditeur::SupprimerFiche:
      SupprimerFiche();
      break;
    case ActionÉditeur::Ajouter: {
      const QSignalBlocker b(List1(1));
      // No row stays selected, since the fields are about to leave the record shown; the signals
      // are blocked during the change.
      List1(1)->setCurrentRow(-1);
      List1(1)->clearSelection();
      EffaceInfo();
      break;
    }
    case ActionÉditeur::Vider:
      // Only the boxes are emptied. The check above has already stored the record, and EffaceInfo
      // moves on to another slot without erasing it.
      EffaceInfo();
      Formes::laisserPasser();
      focusChamp(0);
      break;
    case ActionÉditeur::Aide:
      basculerAide(aideParamètre(), Command2(m_souvenirs ? 8 : 9));
      break;
  }
}

void EditeurCatalogue::clicCatégories(int rang) {
  if (rang < 0) return;
  // Must come before the rank changes: the check decides whether the record gets a row from the
  // category still displayed.
  if (!VérifierFinal()) return;
  rangParamètre() = rang;
  // The box follows the category clicked, so that the next record is filed there. Rank 0 names
  // none and leaves it alone.
  if (rang != 0 && rang - 1 < Combo2->count()) {
    m_remplissage = true;
    Combo2->setCurrentIndex(rang - 1);
    m_remplissage = false;
  }
  AffItems();
  EffaceInfo();
  focusChamp(0);
}

void EditeurCatalogue::clicFiches(bool double_) {
  const int r = List1(1)->currentRow();
  // Notes the record and not the row, because the check that follows may insert a row or rebuild
  // the list and shift the row numbers.
  m_cliquée = r >= 0 && r < m_positionsFiches.size() ? m_positionsFiches[r] : -1;
  if (!VérifierFinal()) return;
  // The list may have been rebuilt by the check: the row clicked is found
  // again by its record.
  if (m_cliquée >= 0) {
    const QSignalBlocker b(List1(1));
    for (int i = 0; i < m_positionsFiches.size(); ++i)
      if (m_positionsFiches[i] == m_cliquée) List1(1)->setCurrentRow(i);
  }
  m_cliquée = -1;
  // Reads the row selected just above, which sets m_courante; m_listée then follows, so that later
  // changes update this row.
  LireItem(true);
  m_listée = m_courante;
  // Filling the boxes is no change made by the user, so the record starts out unmodified.
  m_changé = false;
  if (double_) focusChamp(0);
}

// ---------------------------------------------------------------------------

void enregistrerÉcransCatalogues() {
  // The six collection kinds share the name "disque"; which one opens depends on typeCollection in
  // the opening data.
  enregistrerÉcran(QStringLiteral("souvenir"), [](const Ouverture &o) { return new EditeurCatalogue(true, o); });
  enregistrerÉcran(QStringLiteral("disque"), [](const Ouverture &o) { return new EditeurCatalogue(false, o); });
  enregistrerÉcransRecherche();
}
