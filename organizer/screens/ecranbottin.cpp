/*
 * Lets the user browse, edit and delete the contacts held in one shared text, where each contact
 * is a record known by its position. An accepted key marks the card as changed; VérifierFinal then
 * copies the boxes into the record, and EnregistrerBottin saves the text later. Toolbar and screen
 * buttons, double clicks and Enter in the two left lists go through that copy first, because the
 * actions that follow may empty or refill the boxes. The names list and m_positionsNoms must stay
 * in step, row for row. Categories are handled by a one-letter code, since their ranks and names
 * can change.
 */
#include "organizer/screens/ecranbottin.h"

#include <QMouseEvent>
#include <QTextCursor>

#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/liens.h"
#include "platform/texte.h"
#include "organizer/bottin.h"

namespace {

const QString Http = QStringLiteral("http://");

// Hands out the shared text itself, not a copy: a change made through this reference is at once a
// change of the directory in memory.
QByteArray &texte() { return magasinBottin().TexteBottin; }

// Numbers boxes 3 to 5 are dialable; 7 and 8 are the links.
int boutonDuChamp(int i) {
  // Box 6, the fax, has no button, hence -1. Callers use the result as an index into Command2
  // without a test, so they must pass only the boxes listed here.
  switch (i) {
    case 3:
      return 0;
    case 4:
      return 1;
    case 5:
      return 2;
    case 7:
      return 3;
    case 8:
      return 4;
    default:
      return -1;
  }
}

}  // namespace

// construire comes first: the filters below are installed on boxes and lists that exist only once
// it has run.
EcranBottin::EcranBottin() : EditeurFiches(9480, 6165) {
  construire();
  suivreSurvols();
  // A press in a field box, in the category box or in a list hides the frames.
  QList<QWidget *> cibles{Combo2, Combo2->lineEdit()};
  for (QLineEdit *t : Text1) cibles << t;
  // Text boxes and lists that scroll receive their mouse presses on the viewport, so a filter on
  // the widget itself would miss them.
  for (QPlainTextEdit *t : Text2) cibles << t->viewport();
  for (QListWidget *l : List1) cibles << l->viewport();
  for (QWidget *w : cibles) {
    auto *f = new FiltreEvenements(w);
    // The filter returns false so that the press still reaches the box and places the cursor or
    // selects a row.
    f->gestionnaire = [this](QObject *, QEvent *e) {
      if (e->type() == QEvent::MouseButtonPress) cacherCadres();
      return false;
    };
    w->installEventFilter(f);
  }
}

bool EcranBottin::cadreAffiché() const {
  return Frame1->isVisible() || Frame2->isVisible() || Frame3->isVisible();
}

bool EcranBottin::focusNextPrevChild(bool next) {
  // While a frame is shown, Tab from a field of the sheet does nothing; the
  // print frame's own fields keep their Enter.
  const QWidget *f = focusWidget();
  // Returning true tells Qt that the focus has been dealt with, which swallows the Tab. ChampActif
  // from 0 to 9 means a box of the sheet; other values go on to the base class.
  if (f && f->isVisible() && f->isEnabled() && ChampActif >= 0 && ChampActif <= 9 && cadreAffiché()) return true;
  return Ecran::focusNextPrevChild(next);
}

EcranBottin::~EcranBottin() {
  // A call that is still waiting keeps the modem alive after this destructor. With its callbacks
  // emptied it can no longer reach the destroyed screen.
  if (m_modem) m_modem->rappels = {};
}

// Gives the box of a field number: 1 and 2 are the multiline boxes, 9 is the category box and the
// others are single lines. The same numbers index placeChampContact and the record's fields.
QWidget *EcranBottin::boîteChamp(int i) const {
  if (i == 1 || i == 2) return Text2(i);
  if (i == 9) return Combo2;
  return Text1(i);
}

void EcranBottin::construire() {
  Formes::fondDe(this, QColor(232, 236, 224));
  Label2 = barreTitre(QStringLiteral("Bottin des contacts"));

  const QStringList barre = {"Fermer",         "Paramètres de communication", "Appels rapides",
                             "Supprimer tout", "Imprimer des enveloppes",     "Imprimer une liste"};
  // Widths after the captions, so that every caption shows whole.
  const int largeurs[6] = {800, 2300, 1340, 1340, 1980, 1600};
  // Each button starts 12 units after the one before: 60, 872, 3184, 4536, 5888 and 7880. The last
  // is 1600 wide and so ends at 9480, the window's width; widening a caption means narrowing
  // another.
  double x = 60;
  for (int i = 0; i < 6; ++i) {
    auto *b = placer(new QPushButton(barre[i]), x, 290, largeurs[i], 300);
    policeDe(b, 7);
    x += largeurs[i] + 12;
    Commande1.ajouter(i, b);
    // Toolbar button i takes help text 20 + i, which is why texteBulle answers for 20 to 25.
    aide(b, 20 + i);
  }
  Commande1.surClic([this](int i) { commande(i); });

  auto étiquette = [this](int i, const QString &t, double g, double h, double l, bool gras = false) {
    auto *w = placer(new QLabel(t), g, h, l, 240);
    policeDe(w, 8, true, gras);
    Label3.ajouter(i, w);
    return w;
  };
  auto nouveauBouton = [this](int i, const QString &t, double g, double h, double l, double haut = 285) {
    auto *b = placer(new QPushButton(t), g, h, l, haut);
    Command2.ajouter(i, b);
    return b;
  };

  // Left column.
  étiquette(0, QStringLiteral("Catégories"), 60, 650, 2940, true);
  List1.ajouter(0, placer(new QListWidget, 60, 890, 2940, 1450));
  nouveauBouton(7, QStringLiteral("Choisir"), 60, 2370, 960);
  nouveauBouton(8, QStringLiteral("Renommer"), 1050, 2370, 960);
  nouveauBouton(9, QStringLiteral("Supprimer"), 2040, 2370, 960);
  // Created empty: AffCatégories and AffItems write the name of the chosen category here, above
  // the names it contains.
  Formes::texteDe(étiquette(1, QString(), 60, 2750, 2940, true), QColor(0, 0, 192));
  List1.ajouter(1, placer(new QListWidget, 60, 2990, 2940, 2480));
  nouveauBouton(10, QStringLiteral("Choisir"), 60, 5500, 1450);
  nouveauBouton(11, QStringLiteral("Supprimer"), 1550, 5500, 1450);

  // Middle column.
  étiquette(2, QStringLiteral("Nom de la personne ou de l'entreprise"), 3120, 650, 4560);
  Text1.ajouter(0, placer(new QLineEdit, 3120, 890, 4560, 285));
  étiquette(3, QStringLiteral("Adresse postale"), 3120, 1220, 4560);
  Text2.ajouter(1, placer(new ChampMultiligne([] { return placeChampContact(1).largeur; }), 3120, 1460, 4560, 760));
  étiquette(4, QStringLiteral("Informations supplémentaires"), 3120, 2260, 4560);
  Text2.ajouter(2, placer(new ChampMultiligne([] { return placeChampContact(2).largeur; }), 3120, 2500, 4560, 760));

  // Numbers, two columns.
  const struct {
    int label, boîte;
    const char *texte;
    double gauche, haut;
    bool composer;
  } numéros[] = {{5, 3, "Téléphone", 3120, 3410, true},
                 {6, 4, "Téléphone", 3120, 3750, true},
                 {7, 5, "Cellulaire", 6280, 3410, true},
                 {8, 6, "Télécopieur", 6280, 3750, false}};
  // Each row is laid out from its left edge. From 3120 the box covers 4070 to 5270 and the button
  // 5300 to 6260, just short of the second column at 6280, whose buttons end at 9420.
  for (const auto &n : numéros) {
    étiquette(n.label, QString::fromUtf8(n.texte), n.gauche, n.haut + 30, 950);
    Text1.ajouter(n.boîte, placer(new QLineEdit, n.gauche + 950, n.haut, 1200, 285));
    if (n.composer) nouveauBouton(boutonDuChamp(n.boîte), QStringLiteral("Composer"), n.gauche + 2180, n.haut, 960);
  }
  étiquette(9, QStringLiteral("Courriel"), 3120, 4120, 950);
  Text1.ajouter(7, placer(new QLineEdit, 4070, 4090, 4430, 285));
  nouveauBouton(3, QStringLiteral("Ouvrir"), 8540, 4090, 880);
  étiquette(10, QStringLiteral("Site Web"), 3120, 4460, 950);
  Text1.ajouter(8, placer(new QLineEdit, 4070, 4430, 4430, 285));
  nouveauBouton(4, QStringLiteral("Ouvrir"), 8540, 4430, 880);
  étiquette(11, QStringLiteral("Catégorie"), 3120, 4800, 950);
  Combo2 = placer(new QComboBox, 4070, 4770, 3000, 315);
  Combo2->setEditable(true);
  // Without this, Enter would add the typed text to the box's list. ConfirmerCatégorie decides
  // instead, after a question, whether the category is created.
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  Combo2->setMaxVisibleItems(16);
  nouveauBouton(5, QStringLiteral("Choisir"), 7160, 4770, 1100, 315);
  nouveauBouton(6, QStringLiteral("Nouvelle"), 8320, 4770, 1100, 315);
  // This caption and the date beside it stay hidden until LireItem finds a last call in the
  // record.
  étiquette(12, QStringLiteral("Dernier appel : "), 3120, 5160, 1250)->hide();
  étiquette(13, QString(), 4420, 5160, 3000)->hide();

  // Right column: the quick dials.
  étiquette(14, QStringLiteral("Appels rapides"), 7800, 650, 1620, true);
  auto *rapides = placer(new QListWidget, 7800, 890, 1620, 2370);
  List1.ajouter(2, rapides);
  policeDe(rapides, 9, true, true);
  rapides->setStyleSheet(QStringLiteral("QListWidget { background: #008080; color: white; }"));

  // Lower right.
  for (int i : {12, 13, 14}) {
    const double g = i == 12 ? 3120 : i == 13 ? 5200 : 7300;
    auto *b = nouveauBouton(i,
                            i == 12   ? QStringLiteral("Fermer la ligne")
                            : i == 13 ? QStringLiteral("Ajouter un nom")
                                      : QString(),
                            g, 5640, i == 14 ? 2120 : 2000, 375);
    policeDe(b, 9, true, true);
  }
  Command2(12)->hide();
  // The five buttons beside the boxes start hidden, as the boxes are empty; the textChanged
  // handlers below show them when there is something to dial or open.
  for (int i = 0; i <= 4; ++i) Command2(i)->hide();
  Command2.surClic([this](int i) { bouton(i); });

  // Field boxes.
  for (int i : {0, 3, 4, 5, 6, 7, 8}) {
    // Boxes 1 and 2 are absent from this list because QPlainTextEdit has no maximum length;
    // filtrerTouche and couperÀLongueur limit them instead.
    Text1(i)->setMaxLength(placeChampContact(i).longueurBoîte);
    champ(Text1(i), i, i);
  }
  Text1.surTouche([this](int i, QKeyEvent *e) { return filtrerTouche(i, e); });
  Text1.surFocus([this](int i) {
    m_dernierChamp = i;
    QPointer<QLineEdit> t = Text1(i);
    // The cursor is moved once the focus event is over, so that what Qt does with the cursor or
    // selection during that event does not undo it. The guarded pointer covers a box destroyed in
    // between.
    QTimer::singleShot(0, this, [t] {
      if (t) t->end(false);
    });
  });
  for (int i : {1, 2}) {
    // Tab leaves the box instead of inserting a tab character into the text.
    Text2(i)->setTabChangesFocus(true);
    Text2(i)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    brancherTexte(i);
    // Pasted text is cut to the field's width.
    connect(Text2(i), &QPlainTextEdit::textChanged, this,
            [this, i] { couperÀLongueur(Text2(i), placeChampContact(i).largeur); });
  }
  champ(Combo2, 9, 9);
  auto *filtreCombo = new FiltreEvenements(Combo2);
  filtreCombo->gestionnaire = [this](QObject *, QEvent *e) {
    if (e->type() == QEvent::KeyPress) return filtrerTouche(9, static_cast<QKeyEvent *>(e));
    if (e->type() == QEvent::FocusIn) {
      m_dernierChamp = 9;
      if (Combo2->count() == 0 && Combo2->currentText().isEmpty()) AffCatégories(false);
      const QString t = Combo2->currentText().trimmed();
      if (const int k = Combo2->findText(t, Qt::MatchExactly); k >= 0 && !t.isEmpty()) Combo2->setCurrentIndex(k);
      m_catégorieLue = depuisÉcran(Combo2->currentText());
    }
    return false;
  };
  Combo2->installEventFilter(filtreCombo);
  // A category picked in the box's list changes the contact, as typing does:
  // the saves of the core commit it.
  connect(Combo2, &QComboBox::activated, this, [this] {
    // Picking again the category that was last read is no change, so the card stays unmarked.
    if (!m_remplissage && depuisÉcran(Combo2->currentText()) != m_catégorieLue) marquer();
  });
  // A double click in the box commits it, as Enter does.
  surDoubleClicDiffere(Combo2->lineEdit(), [this] { ConfirmerCatégorie(); });

  // Buttons beside the boxes follow their text.
  for (int i : {3, 4, 5, 7})
    connect(Text1(i), &QLineEdit::textChanged, this,
            [this, i](const QString &t) { Command2(boutonDuChamp(i))->setVisible(!t.trimmed().isEmpty()); });
  // The web box keeps its "http://" unless the address has its own scheme.
  // Its signals after a change come after textChanged: the state noted is
  // the one before the edit.
  const auto noterSite = [this] {
    QLineEdit *w = Text1(8);
    m_siteAvant = w->text();
    // Typing over a selection replaces it from its start, so that start, and not the cursor, is
    // where the next edit begins.
    m_débutSite = w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
  };
  connect(Text1(8), &QLineEdit::selectionChanged, this, noterSite);
  connect(Text1(8), &QLineEdit::cursorPositionChanged, this, noterSite);
  connect(Text1(8), &QLineEdit::textChanged, this, [this, noterSite](const QString &t) {
    QLineEdit *w = Text1(8);
    const SaisieSiteWeb r = CorrigerSaisieSiteWeb(m_siteAvant, m_débutSite, t, w->cursorPosition());
    if (r.texte != t) {
      // Signals are blocked while the corrected text is set, otherwise setText would call this
      // same handler again.
      const QSignalBlocker b(w);
      w->setText(r.texte);
      w->setCursorPosition(r.curseur);
    }
    // Called by hand because the blocked signals did not note the corrected text; the next edit
    // would be compared with an outdated state.
    noterSite();
    // A box holding no more than the scheme has no address to open, so its button is hidden.
    Command2(4)->setVisible(w->text().size() > LongueurSchémaWeb(w->text()));
  });
  // A click into a box enables its button again (it is disabled while its
  // number is dialed or its address opened).
  for (int i : {3, 4, 5, 7, 8}) {
    auto *f = new FiltreEvenements(Text1(i));
    f->gestionnaire = [this, i](QObject *, QEvent *e) {
      if (e->type() == QEvent::MouseButtonPress) Command2(boutonDuChamp(i))->setEnabled(true);
      return false;
    };
    Text1(i)->installEventFilter(f);
  }

  // Lists.
  for (int l = 0; l < 3; ++l) List1(l)->setSelectionMode(QAbstractItemView::SingleSelection);
  // The card is saved before the choice is carried out, since choosing empties the boxes. The save
  // may rebuild the lists, so it also puts the double-clicked row back.
  connect(List1(0), &QListWidget::itemDoubleClicked, this, [this] {
    validerEnGardantLesChoix();
    choisirCatégorie();
  });
  connect(List1(1), &QListWidget::itemDoubleClicked, this, [this] {
    validerEnGardantLesChoix();
    choisirContact();
  });
  List1.surTouche([this](int l, QKeyEvent *e) {
    // Only the categories and the names react to Enter here. The key is then consumed; in the
    // quick dials list it passes through.
    if (l < 2 && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
      validerEnGardantLesChoix();
      if (l == 0)
        choisirCatégorie();
      else
        choisirContact();
      return true;
    }
    return false;
  });

  construireImpression();
  construireAppel();
  const bool aideCachée = paramètres().AideCachéeBottin != 0;
  aideAutomatique(!aideCachée);
  Command2(14)->setText(légendeAide(!aideCachée));
}

// Indexes 0 to 9 are the field numbers and 20 to 25 the toolbar buttons. Index 10 is the one text
// that varies: it is read from m_texteRecherche at the time of the call.
QString EcranBottin::texteBulle(int index) const {
  switch (index) {
    case 0:
      return QStringLiteral(
          "Si vous tapez d'abord le nom de famille de la personne,/vos contacts seront ordonnés à partir "
          "de leur nom de famille/(Exemple : Brossac Léon).");
    case 1:
      return QStringLiteral(
          "À la fin de chaque ligne de l'adresse, appuyer sur le/touche « ENTRÉE »./Pour accéder à la "
          "fenêtre suivante, appuyer sur « TAB ».");
    case 2:
      return QStringLiteral(
          "À la fin de chaque information, appuyer sur le/touche « ENTRÉE »./Pour accéder à la fenêtre "
          "suivante, appuyer sur « TAB ».");
    case 3:
    case 4:
    case 5:
    case 6:
      return QStringLiteral(
          "Écrire tous les chiffres pour établir la communication./Écrire le premier chiffre d'un "
          "interurbain (1 par exemple)/et le chiffre pour atteindre une centrale (9 par exemple).");
    case 7:
      return QStringLiteral(
          "Pour écrire et expédier immédiatement un message/à cette adresse, cliquer sur le bouton « Ouvrir ».");
    case 8:
      return QStringLiteral("Pour accéder immédiatement à ce site Internet,/cliquer sur le bouton « Ouvrir ».");
    case 9:
      return QStringLiteral(
          "Cliquer sur la flèche pour voir toutes les catégories./Pour créer une catégorie, cliquer sur "
          "le bouton «Nouvelle».");
    case 10:
      return m_texteRecherche;
    case 19:
      return QStringLiteral(" Décrocher le combiné du téléphone.");
    case 20:
      return TexteFermer;
    case 21:
      return QStringLiteral("Modifier le port du modem et/le type de ligne téléphonique.");
    case 22:
      return QStringLiteral("Modifier le contenu de la liste/des appels rapides présentée/à droite de l'écran.");
    case 23:
      return QStringLiteral("Supprimer TOUS les noms et les catégories/de ce bottin de contacts.");
    case 24:
      return QStringLiteral("Imprimer sur une enveloppe/l'adresse d'une ou plusieurs/personnes ou entreprises.");
    case 25:
      return QStringLiteral("Imprimer les informations recueillies/sur les personnes ou entreprises/choisies.");
    default:
      return {};
  }
}

QPoint EcranBottin::placeBulle(int index) const {
  // The fields' help stands above the window's bottom, from the middle column.
  if (index == 19) return {Formes::px(3450), height() - Formes::px(310) - Image1->height()};
  if (index < 20) return {Formes::px(3120), height() - Formes::px(110) - Image1->height()};
  QPoint p = Ecran::placeBulle(index);
  if (index == 25) p.rx() -= 90;  // 1350 twips, not scaled
  return p;
}

// ---------------------------------------------------------------------------

// A call in progress is hung up by every save, and the card typed kept.
SaisieEnCours EcranBottin::saisieEnCours() const { return SaisieEnCours::Fiche; }

// Puts the card into the text in memory only; writing the file is left to the caller. It returns
// true in every case, so it does not hold up the operation that asked for the save.
bool EcranBottin::validerSaisie() {
  raccrocher();
  if (magasinBottin().BottinModifié) VérifierFinal();
  return true;
}

void EcranBottin::aprèsChargement() {
  BulleÀAfficher = -1;
  ChampActif = -1;
  // PlaceLibre gives its warning only when this is set, so a full directory raises no message box
  // while the screen is still loading.
  m_messagesPermis = false;
  if (texte().isEmpty()) LireBottin();
  magasinBottin().BottinModifié = false;
  AppelRapide();
  // The categories come before AffItems, which takes the chosen rank and the caption from the list
  // filled here.
  AffCatégories(true);
  EffaceInfo();
  AffItems();
  QPointer<EcranBottin> moi(this);
  // The focus and the modem settings wait for the event loop, after loading has returned. By then
  // the screen may have been destroyed or unloaded, hence the two tests.
  QTimer::singleShot(0, this, [moi] {
    if (!moi || moi->déchargé()) return;
    moi->focusChamp(0);
    moi->m_messagesPermis = true;
    // No modem port known yet: the settings open, with a search.
    if (paramètres().PortModem == 0) moi->PhoneParametre();
    moi->m_chargé = true;
  });
}

// Gives the addresses, not the values, of the three record positions kept outside the text, so
// that a call which changes the text can correct them in place.
PositionsTenues EcranBottin::tenues() { return {{&m_positionFiche, &m_positionListée, &paramètres().DernierContact}}; }

// The category box is refilled at each call, the left list only when remplir is true, when the
// header had to be prepared or when that list is empty. It also brings the saved rank back within
// the list.
void EcranBottin::AffCatégories(bool remplir) {
  QByteArray &t = texte();
  // Read before the refill: afterwards the same rank may belong to another category, while the
  // code still names the right one.
  const char choisi = codeDuRang(paramètres().CatégorieBottin);
  if (PréparerEntêteBottin(t)) remplir = true;
  if (List1(0)->count() == 0) remplir = true;
  const QList<CatégorieBottin> liste = CatégoriesBottin(t);
  m_remplissage = true;
  // Clearing the combo box empties its edit line too, so the text shown is kept aside and put back
  // after the refill.
  const QString affiché = Combo2->currentText();
  Combo2->clear();
  for (const auto &c : liste) Combo2->addItem(versÉcran(c.nom));
  Combo2->setEditText(affiché);
  if (remplir) {
    remplirCatégories(liste);
    // The chosen category is found again by its code.
    if (choisi) paramètres().CatégorieBottin = static_cast<int>(m_codesListe.indexOf(choisi));
  }
  if (Combo2->currentText().isEmpty() && Combo2->count()) {
    Combo2->setCurrentIndex(0);
    m_catégorieLue = depuisÉcran(Combo2->currentText());
  }
  int &rang = paramètres().CatégorieBottin;
  // Also catches the -1 that indexOf gives when the chosen category no longer exists: the choice
  // then falls back to rank 0, all categories.
  if (rang < 0 || rang >= List1(0)->count()) rang = 0;
  // The combo box has no entry for all categories, so its index is one less than the list's rank:
  // rank 3 is index 2, and rank 0 has none.
  if (rang > 0) Combo2->setCurrentIndex(rang - 1);
  m_remplissage = false;
  if (remplir) {
    const QSignalBlocker b(List1(0));
    List1(0)->setCurrentRow(rang);
    Label3(1)->setText(List1(0)->item(rang)->text().trimmed());
  }
}

// Fills the names list for the chosen category and notes each contact's position in the same
// order, so that row r of the list is the record at m_positionsNoms[r].
void EcranBottin::AffItems() {
  int &rang = paramètres().CatégorieBottin;
  choisirRang(rang);
  if (auto *it = List1(0)->item(rang)) Label3(1)->setText(it->text().trimmed());
  const char code = codeDuRang(rang);
  const int avant = static_cast<int>(texte().size());
  const auto contacts = ListerContacts(texte(), code, tenues());
  // Listing the contacts can change the text. A different length shows that it did, and the quick
  // dials are then read again.
  if (texte().size() != avant) AppelRapide();
  const QSignalBlocker b(List1(1));
  List1(1)->clear();
  m_positionsNoms.clear();
  for (const auto &c : contacts) {
    List1(1)->addItem(versÉcran(c.nom));
    m_positionsNoms << c.position;
  }
}

// With depuisListe the record is that of the selected row; otherwise m_positionFiche must already
// be set. Without a row or a valid contact the boxes keep what they hold.
void EcranBottin::LireItem(bool depuisListe) {
  Label3(12)->hide();
  Label3(13)->hide();
  if (depuisListe) {
    const int r = List1(1)->currentRow();
    if (r < 0 || r >= m_positionsNoms.size()) return;
    m_positionFiche = m_positionsNoms[r];
  }
  const QByteArray &t = texte();
  if (!ContactValide(t, m_positionFiche)) return;
  // Marks the boxes as being filled by the program, so that handlers testing the flag do not take
  // this for a change by the user.
  m_remplissage = true;
  for (int i = 0; i <= 8; ++i) {
    const QByteArray v = LireChampContact(t, m_positionFiche, i);
    fixerChamp(i, versÉcran(i == 8 ? AdresseSiteWeb(v) : v));
  }
  const char code = CodeDuContact(t, m_positionFiche);
  // The 25 letters A to Y match the limit of 25 categories. With any other code the category box
  // is left as it was.
  if (code >= 'A' && code <= 'Y') {
    const QString nom = versÉcran(NomCatégorieBottin(t, code));
    montrerCatégorie(nom);
    m_catégorieLue = depuisÉcran(nom);
  }
  m_remplissage = false;
  // The last call is read from six characters at offset 491 of the record. When they give no text,
  // the two labels hidden at the start stay hidden.
  const QString appel = TexteDernierAppel(Mid(t, m_positionFiche + 491, 6));
  if (!appel.isEmpty()) {
    Label3(13)->setText(appel);
    Label3(12)->show();
    Label3(13)->show();
  }
  // Cleared after the boxes are filled, so that a card just read does not count as edited.
  m_ficheModifiée = false;
  focusChamp(0);
}

// Prepares the boxes for a new contact. The category box is left alone, so the new contact starts
// in the category shown.
void EcranBottin::EffaceInfo() {
  // With no listed record, the next save treats the card as new to the list and inserts a line for
  // it.
  m_positionListée = -1;
  m_remplissage = true;
  for (int i = 0; i <= 7; ++i) fixerChamp(i, QString());
  fixerChamp(8, Http);
  m_remplissage = false;
  for (int i = 0; i <= 4; ++i) Command2(i)->hide();
  Label3(12)->hide();
  Label3(13)->hide();
  nouvellePlace(m_positionFiche);
}

void EcranBottin::PlaceLibre() {
  // A position at or beyond the header's length is already a record, so the card keeps it.
  if (m_positionFiche >= LongueurEntêteBottin) return;
  // A text shorter than the header cannot receive records yet; AffCatégories has the header
  // prepared before a place is looked for.
  if (texte().size() < LongueurEntêteBottin) AffCatégories(true);
  m_positionFiche = PlaceLibreBottin(texte());
  if (m_positionFiche < 0 && m_messagesPermis) {
    Avertir(QStringLiteral("Le bottin contient 2500 noms; c'est le maximum."));
    focusChamp(0);
  }
}

QString EcranBottin::texteChamp(int i) const {
  if (i == 1 || i == 2) return texteStocké(Text2(i));
  if (i == 9) return Combo2->currentText();
  return Text1(i)->text();
}

void EcranBottin::fixerChamp(int i, const QString &t) {
  if (i == 1 || i == 2)
    fixerTexteStocké(Text2(i), t);
  else if (i == 9)
    Combo2->setEditText(t);
  else
    Text1(i)->setText(t);
}

// Writes one box into the record and returns false only when the card has no record. Whether the
// category really changed is remembered for VérifierFinal, which then rebuilds the list.
bool EcranBottin::EcrireChamp(int i) {
  if (m_positionFiche < 0) return false;
  const bool changée = ÉcrireChampContact(texte(), m_positionFiche, i, depuisÉcran(texteChamp(i)));
  if (i == 9 && changée) m_catégorieChangée = true;
  return true;
}

// Two levels of change: the first flag says the boxes are ahead of the record and is cleared by
// VérifierFinal, the second says the directory needs saving and outlasts it.
void EcranBottin::marquer() {
  m_ficheModifiée = true;
  magasinBottin().BottinModifié = true;
}

// Moves the card from the boxes into the text and updates the names list to match. It does nothing
// for an unchanged card. When the directory has no room it returns with the flag still set, so a
// later call tries again.
void EcranBottin::VérifierFinal() {
  // filtrerTouche does not mark the card for keys typed in the category box, so a category typed
  // but not confirmed is detected here by comparison.
  if (depuisÉcran(Combo2->currentText()) != m_catégorieLue) marquer();
  if (!m_ficheModifiée) return;
  if (m_positionFiche < 0) PlaceLibre();
  if (m_positionFiche < 0) return;
  QByteArray &t = texte();
  // A contact cannot exist without a name: an empty one blanks the whole record, whatever the
  // other boxes hold. The remembered last contact is then checked, as it may be this one.
  if (Trim(depuisÉcran(Text1(0)->text())).isEmpty()) {
    BlanchirContact(t, m_positionFiche);
    OublierContactPerdu(t, paramètres().DernierContact);
    return;
  }
  // Makes AffCatégories put a category in an empty box before the fields are written.
  if (Combo2->currentText().trimmed().isEmpty()) AffCatégories(false);
  m_catégorieChangée = false;
  for (int i = 0; i <= 9; ++i) EcrireChamp(i);
  // A contact left without a number cannot remain a quick dial; the list on the right is refreshed
  // when one was removed.
  if (RetirerAppelRapideSansNuméro(t, m_positionFiche)) AppelRapide();
  if (m_positionListée == m_positionFiche && m_catégorieChangée) {
    // The contact may have entered or left the category on display, so the whole list is rebuilt.
    AffItems();
  } else if (m_positionListée != m_positionFiche) {
    m_positionListée = m_positionFiche;
    const char code = codeDuRang(paramètres().CatégorieBottin);
    if (code == 0 || code == CodeDuContact(t, m_positionFiche)) {
      const QByteArray nom = LireChampContact(t, m_positionFiche, ContactNom);
      // Finds the row by passing every name that sorts before or equals the new one, ignoring
      // case. In Anne, Luc, Zoé, a new "luc" passes two names and goes in at row 2, before Zoé.
      int r = 0;
      while (r < List1(1)->count() && List1(1)->item(r)->text().compare(versÉcran(nom), Qt::CaseInsensitive) <= 0) ++r;
      const QSignalBlocker b(List1(1));
      List1(1)->insertItem(r, versÉcran(nom));
      // Inserted at the same rank as the line above; otherwise every later row would open the
      // wrong contact.
      m_positionsNoms.insert(r, m_positionFiche);
    }
  }
  m_ficheModifiée = false;
}

void EcranBottin::validerEnGardantLesChoix() {
  const int catégorie = List1(0)->currentRow();
  const int rang = List1(1)->currentRow();
  // The contact is remembered by its position in the text, not by its row: saving a new name above
  // it moves the row, and a rebuild clears the selection.
  const int position = rang >= 0 && rang < m_positionsNoms.size() ? m_positionsNoms[rang] : -1;
  VérifierFinal();
  if (catégorie >= 0 && catégorie < List1(0)->count() && List1(0)->currentRow() != catégorie) {
    const QSignalBlocker b(List1(0));
    List1(0)->setCurrentRow(catégorie);
  }
  const int k = position >= 0 ? static_cast<int>(m_positionsNoms.indexOf(position)) : -1;
  if (k >= 0 && List1(1)->currentRow() != k) {
    const QSignalBlocker b(List1(1));
    List1(1)->setCurrentRow(k);
  }
}

// ---------------------------------------------------------------------------
// Keys

void EcranBottin::focusChamp(int i, bool) {
  if (QWidget *w = boîteChamp(i)) w->setFocus(Qt::OtherFocusReason);
  if (i == 1 || i == 2)
    Text2(i)->moveCursor(QTextCursor::End);
  else if (i != 9)
    Text1(i)->end(false);
}

// Returns to the last box that had the focus, or to the name when there is none among fields 0 to
// 9.
void EcranBottin::revenirAuChamp() { focusChamp(m_dernierChamp >= 0 && m_dernierChamp <= 9 ? m_dernierChamp : 0); }

// Returning true swallows the key, returning false lets the box have it. Keys that pass and alter
// a field also mark the card, so refused keys must return before marquer.
bool EcranBottin::filtrerTouche(int i, QKeyEvent *e) {
  const int k = e->key();
  const QString t = e->text();
  const bool entrée = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return false;
  if (k == Qt::Key_Delete) {
    if (i != 9) marquer();
    return false;
  }
  if (i == 9) {
    if (entrée || t.isEmpty()) return false;
    // Let through before the next test, which would refuse Backspace when its text is a control
    // character or when the box is already full.
    if (k == Qt::Key_Backspace) return false;
    // The limit is 29 characters: with 28 in the box one more is accepted, with 29 the key is
    // refused.
    if (Combo2->currentText().size() >= 29 || caractèreRéservé(t) || t.at(0).unicode() < 32) return true;
    return false;
  }
  if (i == 1 || i == 2) {
    if (caractèreRéservé(t) || dépasseLongueur(Text2(i), t, entrée, placeChampContact(i).largeur)) return true;
    if (!t.isEmpty() || entrée) marquer();
    return false;
  }
  // Neither key changes a single-line box, so the card is not marked.
  if (entrée || k == Qt::Key_Down) return false;
  if (t.isEmpty()) return false;
  if (caractèreRéservé(t)) return true;
  // Characters below 32, such as those of Backspace or Ctrl+V, skip the digit test but still mark
  // the card, as they can change the text.
  const bool contrôle = t.at(0).unicode() < 32;
  if (!contrôle && i >= 3 && i <= 5)
    for (QChar c : t)
      if (!QStringLiteral(" 1234567890.,-()").contains(c)) return true;
  // At the first character of a name, when the text has reached its limit, a place is sought at
  // once. The user thus learns that the directory is full before filling the card, and the key is
  // refused.
  if (!contrôle && i == 0 && Text1(0)->text().isEmpty() && texte().size() > LimiteAjoutBottin - 1) {
    const bool avant = m_messagesPermis;
    m_messagesPermis = true;
    PlaceLibre();
    m_messagesPermis = avant;
    if (m_positionFiche < 0) return true;
  }
  marquer();
  return false;
}

// Carries out Enter according to the code of the box that has it. On the sheet it goes from field
// 0 up to 9, where the category is confirmed and the focus returns to the name.
void EcranBottin::entrée(int code) {
  switch (code) {
    case 0:
      focusChamp(1);
      break;
    case 1:
      focusChamp(2);
      break;
    case 2:
      focusChamp(3);
      break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      focusChamp(code + 1);
      break;
    case 8:
      focusChamp(9);
      break;
    case 9:
      ConfirmerCatégorie();
      break;
    case 30:
    case 31:
      EntréeText3(code - 30);
      break;
    case 32:
    case 33:
      // The two envelope options are stored as -1 for yes and 0 for no.
      paramètres().EnveloppePouces = code == 33 ? -1 : 0;
      Text3(0)->setFocus();
      break;
    case 34:
    case 35:
      paramètres().EnveloppePaysage = code == 35 ? -1 : 0;
      Text4->setFocus();
      break;
    // Check box n has code 40 + n: 41 leads to box 2, 46 to box 7, and 47 back to box 1.
    default:
      // The list's check boxes, 41 to 47: the next one, after the last the first.
      if (code >= 41 && code <= 47) Check1(code == 47 ? 1 : code - 39)->setFocus();
      break;
  }
}

// ---------------------------------------------------------------------------
// Categories

void EcranBottin::ConfirmerCatégorie() {
  // Marked before anything else, because the end of this method takes the new category as the one
  // read; VérifierFinal would then see no difference and skip the card.
  marquer();
  const QByteArray nom = Trim(depuisÉcran(Combo2->currentText()));
  QByteArray &t = texte();
  if (nom.isEmpty()) {
    AffCatégories(false);
    focusChamp(0);
    return;
  }
  if (CodeCatégorieBottin(t, nom)) {
    focusChamp(0);
    return;
  }
  // On refusal the typed text stays in the box with the focus, ready to be corrected.
  if (!Question(questionCréation(nom), true)) {
    Combo2->setFocus();
    return;
  }
  if (!CréerCatégorieBottin(t, nom)) {
    Avertir(QStringLiteral("Le « bottin des contacts » contient 25 catégories différentes; c'est le maximum."));
    Combo2->setFocus();
    return;
  }
  magasinBottin().BottinModifié = true;
  AffCatégories(true);
  m_remplissage = true;
  // The search uses the first 29 characters, the most that can be typed in the box.
  if (const int k = Combo2->findText(versÉcran(Left(nom, 29)), Qt::MatchExactly); k >= 0) Combo2->setCurrentIndex(k);
  m_remplissage = false;
  m_catégorieLue = depuisÉcran(Combo2->currentText());
  focusChamp(0);
}

// Shows the contacts of the selected category. The card must have been saved by the caller,
// because EffaceInfo empties the boxes; the rank is stored first because AffItems reads it.
void EcranBottin::choisirCatégorie() {
  const int r = List1(0)->currentRow();
  if (r < 0) return;
  paramètres().CatégorieBottin = r;
  if (r > 0) {
    // Choosing a category changes no contact.
    Combo2->setCurrentIndex(r - 1);
    m_catégorieLue = depuisÉcran(Combo2->currentText());
  }
  AffItems();
  EffaceInfo();
  focusChamp(0);
}

void EcranBottin::choisirContact() {
  LireItem(true);
  // The contact already has its line in the list; noting it here keeps the next save from
  // inserting a second one.
  m_positionListée = m_positionFiche;
}

void EcranBottin::RenommerCatégorie() {
  QByteArray ancien;
  if (!catégorieÀRenommer(QStringLiteral("La catégorie «Toutes les catégories» ne peut pas être renommée."), ancien))
    return;
  QByteArray &t = texte();
  const QByteArray nouveau = demanderNouveauNom(ancien, LongueurNomCatégorieBottin);
  // Remembers the category shown in the box by its code, as its name may be the very one being
  // changed.
  const char montré = CodeCatégorieBottin(t, depuisÉcran(Combo2->currentText()));
  if (!nouveau.isEmpty() && nouveau != ancien) {
    switch (RenommerCatégorieBottin(t, ancien, nouveau)) {
      case RenommageBottin::Existe:
        Avertir(messageNomPris(ancien, nouveau));
        break;
      case RenommageBottin::Fait:
        magasinBottin().BottinModifié = true;
        break;
      case RenommageBottin::SansEffet:
        break;
    }
  }
  AffCatégories(true);
  m_remplissage = true;
  // The name is read again from the code, so a renamed category appears under its new name.
  // Without a known code the box shows category A.
  const QString nom = versÉcran(NomCatégorieBottin(t, montré ? montré : 'A'));
  if (const int k = Combo2->findText(nom, Qt::MatchExactly); k >= 0) Combo2->setCurrentIndex(k);
  m_remplissage = false;
  m_catégorieLue = depuisÉcran(Combo2->currentText());
}

void EcranBottin::SupprimerCatégorie() {
  QByteArray nom;
  const int r = catégorieÀSupprimer(QStringLiteral("noms"), nom);
  if (r < 0) return;
  // When the deleted category is the one on display, the choice returns to all categories.
  if (r == paramètres().CatégorieBottin) paramètres().CatégorieBottin = 0;
  magasinBottin().BottinModifié = true;
  EffaceInfo();
  // The deletion can affect contacts as well, hence the check of the last contact and the refresh
  // of quick dials, categories and names.
  if (SupprimerCatégorieBottin(texte(), nom)) {
    OublierContactPerdu(texte(), paramètres().DernierContact);
    AppelRapide();
    AffCatégories(true);
    AffItems();
  }
  focusChamp(0);
}

void EcranBottin::SupprimerContact() {
  const int r =
      ligneÀSupprimer(m_positionsNoms.size(),
                      QStringLiteral("Aucun nom n'a été choisi.") + FinLigne +
                          QStringLiteral("Dans la liste de gauche, cliquer sur le nom que vous désirez supprimer."),
                      QStringLiteral("Désirez-vous supprimer les informations au sujet de"));
  if (r < 0) return;
  magasinBottin().BottinModifié = true;
  const int p = m_positionsNoms[r];
  // Positions up to 999 hold no contact, so such a value, or one past the end of the text, deletes
  // nothing.
  if (p > 999 && p < texte().size()) {
    ::SupprimerContact(texte(), p, tenues());
    // takeItem removes the line without destroying it, so it has to be deleted here. The position
    // goes with it to keep both lists in step.
    delete List1(1)->takeItem(r);
    m_positionsNoms.removeAt(r);
    AppelRapide();
    // Without this, the next save would write the deleted card back from the boxes.
    m_ficheModifiée = false;
    EffaceInfo();
    AffItems();
  }
  focusChamp(0);
}

void EcranBottin::SupprimerTout() {
  if (!Question(QStringLiteral("Vous êtes sur le point de détruire toutes les informations du bottin des contacts.") +
                FinLigne + FinLigne + QStringLiteral("Désirez-vous supprimer TOUT le contenu du bottin?"))) {
    revenirAuChamp();
    return;
  }
  List1(1)->clear();
  m_positionsNoms.clear();
  List1(2)->clear();
  // The old positions mean nothing once the text is empty, so they are dropped before it is
  // cleared.
  m_positionFiche = m_positionListée = -1;
  m_ficheModifiée = false;
  magasinBottin().BottinModifié = true;
  texte().clear();
  OublierContactPerdu(texte(), paramètres().DernierContact);
  VérifierFinal();
  // The emptied directory is saved at once. The header that AffCatégories prepares next comes
  // after that save.
  EnregistrerBottin();
  AffCatégories(true);
  AppelRapide();
  EffaceInfo();
  focusChamp(0);
}

void EcranBottin::ouvrirLien(bool courriel) {
  QPushButton *b = Command2(courriel ? 3 : 4);
  // Disabled so that a second click does not open the address twice. On the early return below it
  // stays so until a click in its box.
  b->setEnabled(false);
  const QString saisi = Text1(courriel ? 7 : 8)->text().trimmed();
  if (saisi.isEmpty() || (!courriel && saisi.size() <= LongueurSchémaWeb(saisi))) return;
  // Opening a link hangs up any call in progress.
  raccrocher();
  const QUrl adresse = AdresseLien(saisi, courriel);
  // Two failures are told apart: an address that cannot be valid, and a valid one for which no
  // program could be started.
  if (!adresse.isValid()) {
    Avertir(QStringLiteral("L'adresse « ") + saisi + QStringLiteral(" » n'est pas ") +
            (courriel ? QStringLiteral("une adresse de courriel valide.")
                      : QStringLiteral("celle d'un site Web (http:// ou https://).")));
  } else if (!OuvrirAdresse(adresse)) {
    Avertir(QStringLiteral("L'adresse « ") + saisi + QStringLiteral(" » ne peut pas être ouverte : ") +
            (courriel ? QStringLiteral("aucun logiciel de courriel n'est disponible.")
                      : QStringLiteral("aucun navigateur n'est disponible.")));
  }
  b->setEnabled(true);
}

// ---------------------------------------------------------------------------

void EcranBottin::commande(int i) {
  CacherBulle();
  cacherCadres();
  const bool avant = m_messagesPermis;
  // Saving the card before a toolbar command must not raise the warning of a full directory, so
  // messages are off during it and then return to their earlier state.
  m_messagesPermis = false;
  VérifierFinal();
  m_messagesPermis = avant;
  switch (i) {
    case 0:
      // A card that found no room in the silent save above is still marked. This second try runs
      // with messages restored, so the user can be told before the screen closes.
      if (magasinBottin().BottinModifié) VérifierFinal();
      EnregistrerBottin();
      // Unsaved edits (a failed write) stay in memory.
      if (!magasinBottin().BottinModifié) texte().clear();
      FermerÉcrans(0);
      return;
    case 3:
      SupprimerTout();
      return;
    case 1:
      PhoneParametre();
      return;
    case 2:
      ouvrirAppelsRapides();
      return;
    case 4:
    case 5:
      ouvrirImpression(i == 5);
      return;
    default:
      return;
  }
}

void EcranBottin::bouton(int i) {
  cacherCadres();
  // The card goes into the text before the action, since most cases read, replace or delete
  // records. The selected rows survive the save because the cases for the lists act on them.
  validerEnGardantLesChoix();
  switch (i) {
    case 0:
    case 1:
    case 2:
      composerChamp(i);
      break;
    case 12:
      raccrocher();
      revenirAuChamp();
      break;
    case 3:
      ouvrirLien(true);
      break;
    case 4:
      ouvrirLien(false);
      break;
    case 5:
      ConfirmerCatégorie();
      break;
    case 6:
      // Empties the category box and gives it the focus. Nothing is created yet: that waits for
      // Enter, a double click or the button beside it, which lead to ConfirmerCatégorie.
      m_remplissage = true;
      Combo2->setCurrentIndex(-1);
      Combo2->setEditText(QString());
      m_remplissage = false;
      Combo2->setFocus();
      break;
    case 7:
      choisirCatégorie();
      break;
    case 8:
      RenommerCatégorie();
      break;
    case 9:
      SupprimerCatégorie();
      break;
    case 10:
      choisirContact();
      break;
    case 11:
      SupprimerContact();
      break;
    case 13: {
      // The row is deselected without signals, then the boxes are emptied for a new contact; the
      // previous card was saved above.
      const QSignalBlocker b(List1(1));
      List1(1)->setCurrentRow(-1);
      List1(1)->clearSelection();
      EffaceInfo();
      break;
    }
    case 14:
      basculerAide(paramètres().AideCachéeBottin, Command2(14));
      break;
    default:
      break;
  }
}

// Registers, under the name "bottin", a function that builds the screen; no screen is made until
// that function is called.
void enregistrerÉcransContacts() {
  enregistrerÉcran(QStringLiteral("bottin"), [] { return new EcranBottin; });
}
