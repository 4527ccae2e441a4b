/*
 * Runs the inventory screen: the user opens a data file, chooses or types a good, gives it a
 * category and fills in its four fields. The data live in one shared text,
 * magasinInventaire().TexteInventaire, which the methods reach through short-lived Inventaire
 * objects; PositionBien is the offset of the good on show and InventaireModifié tells that the
 * text has unsaved changes. Focus arriving on a chooser goes through eventFilter to focusChoix,
 * which refreshes its list, and Enter goes to entréeChoix, which finds or creates the entry and
 * opens the next step. Keys in a field go to toucheChamp, and EnregistrerChamp checks the value
 * and writes it into the text. VérifierFinal takes all four fields and the category at once and
 * closes the sheet, so it has to run before the inventory is saved or another good is chosen.
 */
#include "household/screens/inventaire.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "household/choixfichier.h"
#include "household/inventaire.h"
#include "household/screens/bilaninv.h"
#include "household/screens/choixfichier.h"
#include "household/screens/rapportremplacant.h"
#include "platform/boites.h"
#include "platform/clavier.h"
#include "platform/listestriees.h"
#include "platform/texte.h"
#include "household/emprunt.h"
#include "portfolio/fichierportefeuille.h"

namespace {

int arrondi(double v) { return static_cast<int>(Arrondi(v)); }

// The stored form of a shown text: line breaks are CR LF.
QByteArray stocké(const QString &t) {
  QString s = t;
  // Every kind of line break is first reduced to LF. Without this step the next replacement would
  // turn an existing CR LF into CR CR LF.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return depuisÉcran(s);
}
// The reverse of stocké for the text box, whose line breaks are a single LF; the length check in
// construire counts each of them as two.
QString affiché(const QByteArray &t) {
  QString s = versÉcran(t);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

// The byte code of a text of exactly one character, or -1 when it is empty, longer or has no byte
// form. toucheChamp relies on -1 to tell such keys from codes it can filter.
int codeDe(const QString &t) {
  unsigned char o = 0;
  if (t.size() != 1 || !octetDe(t[0].unicode(), o)) return -1;
  return o;
}

// Field widths of the design, in characters typed.
const int LongueursChamps[4] = {130, 10, 12, 7};

}  // namespace

// The name of a good handed over by the opener is just kept here; démarrer looks it up once the
// screen is loaded. Until it is cleared, Enter in the choosers does nothing.
EcranInventaire::EcranInventaire(const Ouverture &ouverture) : Ecran(9105, 5280), m_titreTransmis(ouverture.titre) {
  // With no data file open, the stores of the data file go.
  if (état().NomFichier.isEmpty()) {
    magasinInventaire().TexteInventaire.clear();
    magasinEmprunts().TexteEmprunts.clear();
    EffaceTables();
  }
  margesBulle(70, 70, 200, 150);
  construire();
}

EcranInventaire::~EcranInventaire() = default;

// Centres the screen across the zone and puts it above the middle: with a zone 800 high, a screen
// 400 high and a scale of 1, the top is at 400 / 2 * 0.4 = 80. A screen larger than the zone
// starts at 0.
QPoint EcranInventaire::position(const QSize &zone) const {
  const double haut = (zone.height() - height()) / 2.0 * 0.4 * Formes::facteurÉcran();
  return {std::max(0, (zone.width() - width()) / 2), std::max(0, static_cast<int>(haut))};
}

void EcranInventaire::construire() {
  const double f = Formes::facteurÉcran();
  Formes::fondDe(this, Formes::couleurBGR(0xFFFF80));
  setAutoFillBackground(true);
  barreTitre(QStringLiteral("Ajouter un bien à l'inventaire"));
  Label40->installEventFilter(this);
  Label40->setMouseTracking(true);

  // The size at which "Noms des fichiers" stays within 195 twips; the widest
  // captions must fit their controls too, the fonts found here being wider
  // than the one the layout was drawn for.
  TailleCaractères = std::max(1, arrondi(8 * f));
  // The first three are button captions, measured against the button's width less 90 twips; the
  // last is a label and may use its full 3200.
  const std::pair<const char *, int> légendes[] = {{"Bilan de l'inventaire", 1540 - 90},
                                                   {"Bilan de l'actif", 1150 - 90},
                                                   {"Terminer cette entrée", 1780 - 90},
                                                   {"Informations supplémentaires", 3200}};
  // Goes down one point size at a time until the line height and all the captions fit. Pixels
  // count 15 twips: at a scale of 1 a height of 13 pixels gives 195 and fits, 14 gives 210 and
  // does not. Size 1 is taken without a test, so the loop ends with any font.
  while (TailleCaractères > 1) {
    const QFontMetrics m(QFont(Formes::police(), TailleCaractères));
    bool tient = m.height() * 15 <= 195 * f;
    for (const auto &[texte, largeur] : légendes)
      tient = tient && m.horizontalAdvance(QString::fromUtf8(texte)) * 15 <= largeur * f;
    if (tient) break;
    --TailleCaractères;
  }
  const QFont police(Formes::police(), TailleCaractères);

  Forme1 = placer(new QFrame, -50, 200, 2540, 6750);
  Forme1->setAutoFillBackground(true);
  Formes::fondDe(Forme1, Formes::couleurBGR(0xC0FFFF));
  // Mouse moves over the panel then reach the screen itself, whose mouseMoveEvent takes down the
  // chooser's balloon.
  Forme1->setAttribute(Qt::WA_TransparentForMouseEvents);
  Forme1->lower();

  // The data-file chooser and its buttons, stacked beside it.
  ChoixFichier::Raccords r;
  // Tells whether an open file has an inventory text in memory, not whether it was changed:
  // InventaireModifié is not looked at.
  r.modifié = [] { return !état().NomFichier.isEmpty() && !magasinInventaire().TexteInventaire.isEmpty(); };
  // The order matters: VérifierFinal first moves what is still in the boxes into the inventory
  // text, then the text is written, and it is dropped from memory after that if the write cleared
  // its flag.
  r.enregistrer = [this] {
    m_titreTransmis.clear();
    VérifierFinal();
    EnregistrerInventaire();
    viderSiEnregistré();
  };
  r.masquer = [this] {
    m_titreTransmis.clear();
    CacherFiche(false);
    m_catégories->définirTexte(QString());
    m_biens->définirTexte(QString());
    Etiquette1(15)->hide();
    Etiquette1(16)->hide();
  };
  // BiensListés at 0 makes the next focus on the goods chooser rebuild its list, which would
  // otherwise still show the goods of the previous file.
  r.lire = [this] {
    BiensListés = 0;
    LireInventaire();
  };
  // Drops the text and its flag without condition, unlike viderSiEnregistré, which keeps a text
  // that still has unsaved changes.
  r.vider = [] {
    magasinInventaire().TexteInventaire.clear();
    magasinInventaire().InventaireModifié = false;
  };
  // The focus given last runs focusChoix(2), which fills the goods list and then corrects the
  // number of goods shown.
  r.afficher = [this] {
    AfficherNombres(false);
    Etiquette1(2)->show();
    m_biens->show();
    donnerFocus(m_biens);
  };
  r.bulle = [this] { AfficherBulle(0); };
  r.bulleMontrée = [this] { return bulleVisible() && bulleAffichée() == 0; };
  r.cacherBulles = [this] { CacherBulle(); };
  m_choix = new ChoixFichier(this, 30, 650, 870, 2435, r);
  // The chooser's own label and list take index 0, so that choixDe and texteChoix work with the
  // same numbers 0 to 2 as ListeCourante.
  Etiquette1.ajouter(0, m_choix->Etiquette);
  ListeModifiable1.ajouter(0, m_choix->ListeModifiable1);
  // Ouvrir, Nouveau, Renommer, Supprimer, Aide from its top down.
  const int ordre[5] = {8, 10, 12, 9, 11};
  for (int k = 0; k < 5; ++k) {
    QPushButton *b = m_choix->bouton(ordre[k]);
    déplacer(b, 30 + 2435 + 20, 870 + 300 * k, 980, 270);
    b->setFont(police);
    b->setFocusPolicy(Qt::ClickFocus);
    connect(b, &QPushButton::clicked, this, [this, i = ordre[k]] {
      CacherBulle();
      m_titreTransmis.clear();
      m_choix->commande(i);
    });
  }
  // Enter and Tab wait for the one-shot start when a good was handed over.
  m_choix->ListeModifiable1->installEventFilter(this);
  m_choix->ListeModifiable1->lineEdit()->installEventFilter(this);

  auto étiquette = [&](int i, const char *texte, double x, double y, double l) {
    auto *e = placer(new QLabel(QString::fromUtf8(texte)), x, y, l, 200);
    Etiquette1.ajouter(i, e);
    return e;
  };
  auto combo = [&](int i, double x, double y, int longueur) {
    auto *c = placer(new ComboTrie, x, y, 5400, 300);
    c->setObjectName(QStringLiteral("ListeModifiable1_%1").arg(i));
    // Names are compared in their stored form by the inventory's own rule, so the list shows them
    // in that order rather than in Qt's.
    c->définirOrdre(
        [](const QString &a, const QString &b) { return AvantDansLaListe(depuisÉcran(a), depuisÉcran(b)); });
    // A typed character must have a byte form and be accepted in a name; the length limit is that
    // of the record's name field, so a typed name is not cut when stored.
    c->définirFiltre(
        [](QChar ch) {
          unsigned char o = 0;
          return octetDe(ch.unicode(), o) && CaractèreNomBienAccepté(o);
        },
        longueur);
    c->setFocusPolicy(Qt::StrongFocus);
    c->installEventFilter(this);
    c->lineEdit()->installEventFilter(this);
    ListeModifiable1.ajouter(i, c);
    return c;
  };
  étiquette(2, "Description précise du bien", 2550, 650, 5400);
  m_biens = combo(2, 2550, 870, LongueurNomBien);
  Formes::fondDe(m_biens, Qt::white);
  étiquette(1, "Catégories ou lieux", 2550, 1370, 5400);
  m_catégories = combo(1, 2550, 1580, LongueurNomCatégorieInventaire);
  // Another category chosen or typed for the good on show is a change the
  // next commit (the good chooser's focus, the core's save) must not skip.
  auto catégorieChangée = [this] {
    if (!m_remplissage && bienCourant() && !m_information->isHidden()) marquerModifié();
  };
  connect(m_catégories, &QComboBox::activated, this, catégorieChangée);
  connect(m_catégories->lineEdit(), &QLineEdit::textEdited, this, catégorieChangée);

  étiquette(4, "Informations supplémentaires", 2550, 2130, 3200);
  m_information = placer(new QPlainTextEdit, 2550, 2330, 3200, 1480);
  m_information->setObjectName(QStringLiteral("Texte1_0"));
  m_information->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab does not serve as a character or as Qt's focus change here: toucheChamp receives it first,
  // takes the field and chooses the next box.
  m_information->setTabChangesFocus(false);
  Texte1.ajouter(0, m_information);
  connect(m_information, &QPlainTextEdit::textChanged, this, [this] {
    if (m_remplissage) return;
    // At most 130 characters as stored, a line break counting two.
    const QString t = m_information->toPlainText();
    // size() already counts a line break once and count() adds the second: 129 characters with 2
    // line breaks make 131, one more than fits, and the previous text comes back.
    if (t.size() + t.count(QLatin1Char('\n')) > LongueursChamps[0]) {
      // Without the blocker, putting the old text back would send textChanged and run this handler
      // again from within itself.
      const QSignalBlocker b(m_information);
      const int curseur = m_information->textCursor().position();
      m_information->setPlainText(m_informationValide);
      QTextCursor c = m_information->textCursor();
      // The cursor goes back to where it was, but not past the end of the restored text, which can
      // be shorter than the refused one.
      c.setPosition(std::min<int>(curseur, static_cast<int>(m_informationValide.size())));
      m_information->setTextCursor(c);
      return;
    }
    m_informationValide = t;
    changerChamp(0);
  });
  étiquette(5, "Date de l'achat", 6200, 2130, 2000);
  étiquette(6, "Prix du bien", 6200, 2720, 2000);
  étiquette(7, "Numéro de référence", 6200, 3300, 2000);
  const double placesChamps[3][3] = {{6200, 2330, 1200}, {6200, 2920, 1600}, {6200, 3510, 1200}};
  for (int i = 1; i <= 3; ++i) {
    auto *l = placer(new QLineEdit, placesChamps[i - 1][0], placesChamps[i - 1][1], placesChamps[i - 1][2], 285);
    l->setObjectName(QStringLiteral("Texte1_%1").arg(i));
    l->setMaxLength(LongueursChamps[i]);
    Texte1.ajouter(i, l);
    // textEdited follows the user's typing and not setText, so filling the boxes from a record
    // does not mark the inventory as changed.
    connect(l, &QLineEdit::textEdited, this, [this, i] { changerChamp(i); });
  }
  for (QWidget *w : Texte1) {
    w->setFont(police);
    w->setFocusPolicy(Qt::StrongFocus);
    w->installEventFilter(this);
    // Mouse presses in a QPlainTextEdit arrive at its viewport, not at the box, so eventFilter
    // needs both to see clicks in the information field.
    if (auto *t = qobject_cast<QPlainTextEdit *>(w)) t->viewport()->installEventFilter(this);
  }

  // Buttons.
  auto bouton = [&](int i, const QString &légende, double x, double y, double l, double h) {
    auto *b = placer(new QPushButton(légende), x, y, l, h);
    b->setFocusPolicy(Qt::ClickFocus);
    Commande1.ajouter(i, b);
    return b;
  };
  bouton(0, QStringLiteral("Fermer"), 0, 250, 670, 240);
  bouton(1, QStringLiteral("Bilan de l'inventaire"), 700, 250, 1540, 240);
  bouton(2, QStringLiteral("Bilan de l'actif"), 7950, 250, 1150, 240);
  // Buttons 0 to 2 have balloons 20 to 22; their words are in texteBulle, and eventFilter takes
  // down numbers 20 to 29 when the mouse moves over the title bar.
  for (int i = 0; i <= 2; ++i) aide(Commande1(i), 20 + i);
  static const char *const légendesChoix[5] = {"Choisir", "Nouveau", "Renommer", "Supprimer", "Aide"};
  // One set of five buttons serves both the categories and the goods. They all start at the same
  // spot; placerBoutons moves them beside the chooser in use and adapts their captions.
  for (int i = 9; i <= 13; ++i) bouton(i, QString::fromUtf8(légendesChoix[i - 9]), 7970, 870, 980, 270);
  bouton(16, QStringLiteral("Terminer cette entrée"), 3240, 3830, 1780, 240);
  Commande1.surClic([this](int i) { commande(i); });

  étiquette(15, "", 40, 4250, 2400);
  étiquette(16, "", 40, 4650, 2400);

  for (QLabel *l : Etiquette1) l->setFont(police);
  for (QComboBox *c : ListeModifiable1) c->setFont(police);
  for (QPushButton *b : Commande1) b->setFont(police);
  for (int i = 8; i <= 12; ++i) m_choix->bouton(i)->setFont(police);
  Etiquette2->setFont(police);

  setMouseTracking(true);
  // Only the command bar, the file panel and the data-file chooser show.
  CacherFiche(false);
  Etiquette1(15)->hide();
  Etiquette1(16)->hide();
}

// The name typed as a category that the inventory does not have yet. It is empty when the chooser
// is hidden, when nothing is typed or when the category already exists, so a non-empty result
// means a creation still to be confirmed.
QByteArray EcranInventaire::catégorieTapée() const {
  if (m_catégories->isHidden()) return {};
  const QByteArray nom = texteChoix(1);
  return nom.isEmpty() || Inventaire::courant().TrouverCatégorie(nom) ? QByteArray() : nom;
}

// A typed category counts as an entry in progress even before it touches the inventory text,
// because sectionEnAttente alone would not report it.
SaisieEnCours EcranInventaire::saisieEnCours() const {
  return sectionEnAttente(2) || !catégorieTapée().isEmpty() ? SaisieEnCours::Fiche : SaisieEnCours::Aucune;
}

// The inventory with the good as typed, each field as it stands.
std::pair<QString, QByteArray> EcranInventaire::saisieDeSecours() const {
  if (!bienCourant() || m_information->isHidden()) return {};
  // Works on a copy of the text, so the inventory in memory stays as it is. The values are trimmed
  // but do not go through the date and price checks, since no question can be asked here.
  QByteArray texte = magasinInventaire().TexteInventaire;
  Inventaire inv(texte);
  inv.écrireChamp(PositionBien, ChampInformationBien, InformationBien(Trim(stocké(m_information->toPlainText()))));
  const std::pair<int, ChampBien> champs[] = {{1, ChampDateBien}, {2, ChampPrixBien}, {3, ChampRéférenceBien}};
  for (const auto &[i, c] : champs) inv.écrireChamp(PositionBien, c, Trim(depuisÉcran(texteChamp(i))));
  return {cheminFichierDonnées(QStringLiteral(".INV")), texte};
}

// The good being typed goes into the inventory as Enter takes each field; a
// category typed is asked about as "Choisir" asks ("Non": left out).
bool EcranInventaire::validerSaisie() {
  // entréeCatégorie can open a message box, and the screen may be closed while it is up; moi then
  // becomes null and no member may be used any more.
  QPointer<EcranInventaire> moi(this);
  if (const QByteArray nom = catégorieTapée(); !nom.isEmpty()) {
    entréeCatégorie();
    if (!moi || déchargé()) return true;
    // Not created: the good keeps its own category.
    Inventaire inv = Inventaire::courant();
    if (!inv.TrouverCatégorie(nom))
      m_catégories->définirTexte(bienCourant() ? versÉcran(inv.nomCatégorie(inv.codeCatégorie(PositionBien))) : QString());
  }
  return VérifierFinal();
}

void EcranInventaire::aprèsChargement() {
  BiensListés = 0;
  magasinInventaire().InventaireModifié = false;
  magasinPortefeuille().PortefeuilleModifié = false;
  BulleÀAfficher = -1;
  // -1 stands for no field and, in PositionBien, for no good; bienCourant is then false and the
  // field methods have nothing to write to.
  ChampActif = -1;
  CodeCatégorie = 0;
  PositionBien = -1;
  // No chooser takes the focus before the one-shot start.
  setFocus(Qt::OtherFocusReason);
  QPointer<EcranInventaire> moi(this);
  // The start waits for the event loop, so the loading is over when démarrer runs. The timer is
  // tied to this screen, and the déchargé test covers a screen unloaded but not yet deleted.
  QTimer::singleShot(1, this, [moi] {
    if (moi && !moi->déchargé()) moi->démarrer();
  });
}

void EcranInventaire::démarrer() {
  auto &é = état();
  auto &m = magasins();
  CacherFiche(false);
  m_démarré = true;
  if (!é.NomFichier.isEmpty()) {
    // The file is not read again when section 2 is loaded and its text is in memory: a new read
    // would replace changes not yet saved.
    if (!(é.SectionChargée == 2 && !magasinInventaire().TexteInventaire.isEmpty())) LireInventaire();
    // The file name is tested a second time because the read in between may fail or leave no file
    // open; the focus then goes to the file chooser at the end.
    if (!m.ÉchecOuverture && !é.NomFichier.isEmpty()) {
      AfficherNombres(false);
      m_choix->montrerNom(é.NomFichier);
      Etiquette1(2)->show();
      m_biens->show();
      if (!Trim(m_titreTransmis).isEmpty()) {
        m_biens->définirTexte(versÉcran(Trim(m_titreTransmis)));
        const int p = Inventaire::courant().ChercherBien(m_titreTransmis);
        if (p >= 0) {
          // Set before AfficherBien, which reads the good through PositionBien and shows nothing
          // without a valid one.
          PositionBien = p;
          AfficherBien(true);
          m_titreTransmis.clear();
          const char code = Inventaire::courant().codeCatégorie(p);
          // Category codes are the letters 'A' to 'Y'. A good with any other code has no category
          // yet, so its fields, just shown by AfficherBien, are hidden again until entréeCatégorie
          // has given it one.
          if (code >= 'A' && code <= 'Y') {
            donnerFocus(m_information);
          } else {
            Etiquette1(1)->show();
            m_catégories->show();
            for (int i = 0; i <= 3; ++i) Texte1(i)->hide();
            for (int i = 4; i <= 7; ++i) Etiquette1(i)->hide();
            Commande1(16)->hide();
            donnerFocus(m_catégories);
          }
          return;
        }
      }
      m_titreTransmis.clear();
      donnerFocus(m_biens);
      // Emptied after the focus, not before: focusChoix selects the first good of the list when it
      // does not find the previous text, and that name would stay in the box.
      m_biens->définirTexte(QString());
      return;
    }
  }
  m_titreTransmis.clear();
  donnerFocus(m_choix->ListeModifiable1);
}

// ---------------------------------------------------------------------------

QComboBox *EcranInventaire::choixDe(int i) const { return ListeModifiable1(i); }

QByteArray EcranInventaire::texteChoix(int i) const { return Trim(depuisÉcran(choixDe(i)->currentText())); }

// Index 0 belongs to the chooser object and goes through it; 1 and 2 were created by construire as
// ComboTrie, which is what makes the cast valid.
void EcranInventaire::montrerTexteChoix(int i, const QByteArray &t) {
  if (i == 0)
    m_choix->montrerNom(t);
  else
    static_cast<ComboTrie *>(choixDe(i))->définirTexte(versÉcran(t));
}

QString EcranInventaire::texteChamp(int i) const {
  // Field 0 is the multi-line box and the other three are line edits, hence the two ways of
  // reading them.
  if (i == 0) return m_information->toPlainText();
  auto *l = qobject_cast<QLineEdit *>(Texte1(i));
  return l ? l->text() : QString();
}

bool EcranInventaire::bienCourant() const {
  // The offset must lie past the header and still point at a valid record of the present text. It
  // is tested anew on each call because deletions move or remove records.
  return PositionBien >= LongueurEntêteInventaire && Inventaire::courant().bienValide(PositionBien);
}

void EcranInventaire::marquerModifié() { magasinInventaire().InventaireModifié = true; }

// Callers count on focusChoix or focusChamp having run afterwards, since these refresh the list,
// the buttons, ListeCourante and ChampActif. The branches cover the cases where Qt sends no
// FocusIn event of its own.
void EcranInventaire::donnerFocus(QWidget *w) {
  if (déchargé() || !w) return;
  // The focus already there: its handler runs as the focus's arrival would.
  if (w->hasFocus()) {
    const int i = ListeModifiable1.indexDe(w);
    if (i == 1 || i == 2) focusChoix(i);
    const int c = Texte1.indexDe(w);
    if (c >= 0) focusChamp(c);
    if (auto *l = qobject_cast<QLineEdit *>(w)) curseurAuBout(l);
    return;
  }
  w->setFocus(Qt::OtherFocusReason);
  // A window not yet active takes the focus later, with no handler to run then.
  if (!w->hasFocus() && !isActiveWindow()) {
    const int i = ListeModifiable1.indexDe(w);
    if (i == 1 || i == 2) focusChoix(i);
    const int c = Texte1.indexDe(w);
    if (c >= 0) focusChamp(c);
  }
}

void EcranInventaire::viderSiEnregistré() {
  // A text whose write failed stays with its flag: its edits are not lost.
  if (!magasinInventaire().InventaireModifié) magasinInventaire().TexteInventaire.clear();
}

// With biensSeulement the category count is left alone, as when only the goods list was rebuilt. A
// count of 0 hides its label instead of showing it.
void EcranInventaire::AfficherNombres(bool biensSeulement) {
  QLabel *biens = Etiquette1(15);
  biens->setText(QStringLiteral("Nombre de biens : ") + QString::number(NombreBiens));
  biens->setVisible(NombreBiens > 0);
  if (biensSeulement) return;
  const int n = Inventaire::courant().nombreCatégories();
  Etiquette1(16)->setText(QStringLiteral("Nombre de catégories : ") + QString::number(n));
  Etiquette1(16)->setVisible(n > 0);
}

// Hiding the information box also tells VérifierFinal and saisieDeSecours that there is no sheet
// to take. So the fields must be committed before this call, or what was typed in them is left
// out. garderBien leaves the goods chooser on the screen.
void EcranInventaire::CacherFiche(bool garderBien) {
  Etiquette1(1)->hide();
  m_catégories->hide();
  for (int i = 0; i <= 3; ++i) Texte1(i)->hide();
  for (int i = 4; i <= 7; ++i) Etiquette1(i)->hide();
  Commande1(16)->hide();
  for (int i = 9; i <= 13; ++i) Commande1(i)->hide();
  m_choix->cacherBoutons();
  if (garderBien) return;
  m_biens->hide();
  Etiquette1(2)->hide();
}

void EcranInventaire::ListerCatégories() {
  QStringList noms;
  // Unused category places come back as empty names and are left out of the list.
  for (const QByteArray &n : Inventaire::courant().NomsCatégories())
    if (!n.isEmpty()) noms << versÉcran(n);
  m_catégories->remplir(noms);
}

void EcranInventaire::AfficherBien(bool avecCatégorie) {
  if (!bienCourant()) return;
  const Inventaire inv = Inventaire::courant();
  // While this flag is up, the change handlers ignore the text put into the boxes; otherwise
  // showing a good would mark the inventory as modified.
  m_remplissage = true;
  // The last accepted text is set along with the box, so that the first refused keystroke restores
  // this good's information and not that of the good shown before.
  m_informationValide = affiché(Trim(inv.champ(PositionBien, ChampInformationBien)));
  m_information->setPlainText(m_informationValide);
  const QByteArray date = Trim(inv.champ(PositionBien, ChampDateBien));
  auto *boîteDate = static_cast<QLineEdit *>(Texte1(1));
  // An absent date, or the date entréeBien gave a good just created, is offered through
  // offrirValeur; a date that was really recorded is set as ordinary text.
  if (date.isEmpty() || (PositionBien == m_bienNouveau && date == DateDuJour())) {
    offrirValeur(boîteDate, versÉcran(DateDuJour()));
  } else {
    retirerOffre(boîteDate);
    boîteDate->setText(versÉcran(date));
  }
  static_cast<QLineEdit *>(Texte1(2))->setText(versÉcran(PrixAffiché(inv.champ(PositionBien, ChampPrixBien))));
  static_cast<QLineEdit *>(Texte1(3))->setText(versÉcran(Trim(inv.champ(PositionBien, ChampRéférenceBien))));
  m_remplissage = false;
  for (int i = 0; i <= 3; ++i) Texte1(i)->show();
  for (int i = 4; i <= 7; ++i) Etiquette1(i)->show();
  Commande1(16)->show();
  // entréeCatégorie passes false because the category chooser already shows the name just chosen.
  if (!avecCatégorie) return;
  const char code = inv.codeCatégorie(PositionBien);
  if (code >= 'A' && code <= 'Y') {
    m_catégories->définirTexte(versÉcran(inv.nomCatégorie(code)));
    Etiquette1(1)->show();
    m_catégories->show();
  }
}

// ---------------------------------------------------------------------------
// Choosers

void EcranInventaire::placerBoutons(int i) {
  QComboBox *c = choixDe(i);
  // The buttons stand 20 twips to the right of the chooser, 300 apart. For the goods chooser x is
  // 2550 + 5400 + 20 = 7970, and the tops run 870, 1170, 1470, 1770, 2070.
  const double x = Formes::twips(c->x() + c->width()) + 20, y = Formes::twips(c->y());
  Commande1(9)->setText(i == 0 ? QStringLiteral("Ouvrir") : QStringLiteral("Choisir"));
  Commande1(10)->setText(i == 1 ? QStringLiteral("Nouvelle") : QStringLiteral("Nouveau"));
  for (int k = 9; k <= 13; ++k) {
    déplacer(Commande1(k), x, y + 300 * (k - 9), 980, 270);
    Commande1(k)->show();
    Commande1(k)->raise();
  }
}

void EcranInventaire::focusChoix(int i) {
  // A balloon belonging to this very chooser stays up, so that asking for help and then getting
  // the focus does not make it vanish at once.
  if (!bulleVisible() || bulleAffichée() != i) CacherBulle();
  ChampActif = i;
  // Buttons 9 to 13 act on the list noted here, since a click on one of them does not say which
  // chooser it is meant for.
  ListeCourante = i;
  m_choix->cacherBoutons();
  ComboTrie *c = static_cast<ComboTrie *>(choixDe(i));
  // m_garder serves once: commande sets it after emptying the box, so that this focus does not
  // refill it with the previous or the first name.
  if (m_garder) {
    m_garder = false;
  } else {
    // Read before the list is rebuilt, because the rebuild can change the text; the same name is
    // looked for afterwards.
    const QString avant = c->currentText();
    if (i == 1) {
      ListerCatégories();
    } else {
      // Returning to the goods closes the sheet. With changes and the fields on show,
      // VérifierFinal takes them and hides the sheet itself; otherwise hiding is enough.
      if (magasinInventaire().InventaireModifié && !Texte1(3)->isHidden())
        VérifierFinal();
      else
        CacherFiche(true);
      if (déchargé()) return;
      Etiquette1(2)->show();
      // 0 means that the list is out of date. Renaming, deleting and reading a file set it back to
      // 0, and an inventory without goods leaves it there, so its list is rebuilt at each focus.
      if (BiensListés == 0) {
        NombreBiens = 0;
        Inventaire inv = Inventaire::courant();
        // ListerBiens receives the address of PositionBien and may change it, so an offset read
        // before this line should not be used after it.
        const QList<LigneBien> biens = inv.ListerBiens(&PositionBien);
        QStringList noms;
        for (const LigneBien &b : biens) noms << versÉcran(b.nom);
        c->remplir(noms);
        // Each good's position on the first row of its name, found in one pass.
        QHash<QString, int> rangs;
        rangs.reserve(c->count());
        // Going from the last row to the first lets insert replace higher rows by lower ones: with
        // the same name on rows 4 and 5, the hash ends with 4.
        for (int k = c->count() - 1; k >= 0; --k) rangs.insert(c->itemText(k), k);
        for (int i = 0; i < biens.size(); ++i)
          if (const auto k = rangs.constFind(noms[i]); k != rangs.cend()) c->setItemData(*k, biens[i].position);
        NombreBiens = static_cast<int>(biens.size());
        AfficherNombres(true);
        BiensListés = c->count();
      }
    }
    const int k = c->findText(avant, Qt::MatchExactly);
    if (k >= 0)
      c->setCurrentIndex(k);
    else if (c->count() > 0)
      c->setCurrentIndex(0);
    // Selected, so that a name typed at once replaces it.
    c->lineEdit()->selectAll();
    if (c->count() == 0) AfficherBulle(i);
  }
  placerBoutons(i);
}

// The codes are those put in ChampActif: 0 to 2 for the choosers, 100 to 103 for the fields. After
// a field is accepted the next one gets the focus, and 103 leads back to field 0 by (3 + 1) % 4.
void EcranInventaire::entrée(int code) {
  if (code >= 0 && code <= 2)
    entréeChoix(code);
  else if (code >= 100 && code <= 103 && bienCourant() && EnregistrerChamp(code - 100, false))
    donnerFocus(Texte1((code - 100 + 1) % 4));
}

// A name handed over and not yet treated by démarrer blocks Enter, as does a hidden chooser:
// neither has an entry the user chose.
void EcranInventaire::entréeChoix(int i) {
  if (!m_titreTransmis.isEmpty() || choixDe(i)->isHidden()) return;
  if (i == 0) {
    m_choix->commande(8);
    return;
  }
  CacherBulle();
  if (texteChoix(i).isEmpty()) {
    AfficherBulle(i);
    donnerFocus(choixDe(i));
    return;
  }
  if (i == 1)
    entréeCatégorie();
  else
    entréeBien();
}

void EcranInventaire::entréeCatégorie() {
  QPointer<EcranInventaire> moi(this);
  Inventaire inv = Inventaire::courant();
  inv.PréparerEntête();
  const QByteArray nom = texteChoix(1);
  // A code of 0 means that the name is unknown. It leads to the question below, and the category
  // is created after a yes.
  char code = inv.TrouverCatégorie(nom);
  if (!code) {
    const int r = MsgBox(QuestionCréationCatégorie(nom), vbYesNo | vbExclamation, TitreMessage);
    if (!moi || déchargé()) return;
    if (r != vbYes) {
      donnerFocus(m_catégories);
      return;
    }
    code = inv.CréerCatégorie(Left(nom, LongueurNomCatégorieInventaire));
    // No code after the creation means that no category could be added; the user is told the
    // maximum is reached and nothing is marked as changed.
    if (!code) {
      Avertir(MessageMaximumCatégories(depuisÉcran(m_choix->ListeModifiable1->currentText())));
      if (moi) donnerFocus(m_catégories);
      return;
    }
    marquerModifié();
    AfficherNombres(false);
    ListerCatégories();
    m_catégories->définirTexte(versÉcran(inv.nomCatégorie(code)));
  }
  CodeCatégorie = code;
  // Without a good on show the work ends here: the category exists in the list but no record
  // refers to it yet.
  if (!bienCourant()) return;
  // Choosing the category the good already has leaves the record and the modified flag untouched.
  if (inv.codeCatégorie(PositionBien) != code) {
    inv.PoserCatégorie(PositionBien, code);
    marquerModifié();
  }
  AfficherBien(false);
  donnerFocus(m_information);
}

void EcranInventaire::entréeBien() {
  QPointer<EcranInventaire> moi(this);
  Inventaire inv = Inventaire::courant();
  inv.PréparerEntête();
  // A name's leading blanks would make its record a free one.
  const QByteArray nom = LTrim(depuisÉcran(m_biens->currentText()));
  // Three outcomes follow: no position, and a record is added; nouveau, and the record found is
  // set up without adding one; otherwise an existing good, which is shown with its fields.
  const Inventaire::Recherche r = inv.TrouverBien(nom);
  Etiquette1(1)->show();
  m_catégories->show();
  if (r.position < 0 || r.nouveau) {
    for (int i = 0; i <= 3; ++i) Texte1(i)->hide();
    for (int i = 4; i <= 7; ++i) Etiquette1(i)->hide();
    Commande1(16)->hide();
    // The limit matters just when a record must be added, so a search that answered nouveau skips
    // the test.
    if (!r.nouveau && !inv.ajoutPossible(NombreBiens)) {
      Avertir(MessageMaximumBiens(depuisÉcran(m_choix->ListeModifiable1->currentText())));
      if (!moi || déchargé()) return;
      CacherFiche(false);
      donnerFocus(m_choix->ListeModifiable1);
      return;
    }
    const QByteArray nomListé = Trim(Left(nom, LongueurNomBien));
    const int position = r.nouveau ? r.position : inv.AjouterBien();
    // The new name and its position go straight into the list, which spares a rebuild; supprimer
    // later uses the position stored with the row.
    m_biens->ajouterTrié(versÉcran(nomListé));
    const int k = m_biens->findText(versÉcran(nomListé), Qt::MatchExactly);
    if (k >= 0) m_biens->setItemData(k, position);
    ++NombreBiens;
    marquerModifié();
    PositionBien = position;
    // Remembered so that AfficherBien can tell today's date put in automatically from one the user
    // recorded.
    m_bienNouveau = position;
    inv.InitialiserBien(position, nom, DateDuJour());
  } else {
    PositionBien = r.position;
    m_bienNouveau = -1;
    AfficherBien(true);
  }
  // The category comes next for a new good: its fields stay hidden until entréeCatégorie calls
  // AfficherBien.
  donnerFocus(m_catégories);
}

// ---------------------------------------------------------------------------
// Buttons

void EcranInventaire::commande(int i) {
  CacherBulle();
  // A button click cancels a name handed over at opening. Otherwise entréeChoix would return at
  // once and "Choisir" would do nothing.
  m_titreTransmis.clear();
  switch (i) {
    case 0:
    case 1:
    case 2:
      quitter(i);
      break;
    case 9:
      entréeChoix(ListeCourante);
      break;
    case 10: {
      montrerTexteChoix(ListeCourante, {});
      // Must be set before the focus is given, since focusChoix reads it on arrival and would
      // otherwise put a name back into the emptied box.
      m_garder = true;
      donnerFocus(choixDe(ListeCourante));
      break;
    }
    case 11:
      renommer();
      break;
    case 12:
      supprimer();
      break;
    case 13:
      AfficherBulle(ListeCourante);
      break;
    case 16:
      VérifierFinal();
      m_biens->définirTexte(QString());
      m_garder = true;
      donnerFocus(m_biens);
      break;
    default:
      break;
  }
}

void EcranInventaire::quitter(int i) {
  auto &é = état();
  // A refused date keeps the screen open, with the focus on the date box, and nothing is saved or
  // closed.
  if (!VérifierFinal()) return;
  EnregistrerInventaire();
  PositionBien = -1;
  if (i == 0) {
    viderSiEnregistré();
    FermerÉcranOuvert();
    return;
  }
  // From here on the screen itself may be gone, so the rest uses i, é and the shared stores and no
  // member.
  FermerÉcrans(0);
  if (i == 1) {
    chargerÉcran(QStringLiteral("bilaninv"));
    return;
  }
  // The asset report reads the portfolio section, loaded here.
  if (!magasinInventaire().InventaireModifié) magasinInventaire().TexteInventaire.clear();
  if (!é.NomFichier.isEmpty()) OuvrirAvecHistorique();
  chargerÉcran(QStringLiteral("rapport1"));
}

void EcranInventaire::renommer() {
  QPointer<EcranInventaire> moi(this);
  // Copied before the input box opens: ListeCourante can change through focus events while the
  // dialogue is up.
  const int i = ListeCourante;
  if (i == 0) return;
  const QByteArray actuel = texteChoix(i);
  if (actuel.isEmpty()) return;
  Inventaire inv = Inventaire::courant();
  const double f = Formes::facteurÉcran();
  const QPoint coin = mapToGlobal(QPoint(0, 0));
  auto demander = [&](const char *texte, const char *titre, double x, double y, int largeur) {
    // InputBox is placed in twips: the screen's corner in pixels times 15, plus a scaled offset.
    // With the corner at 100, x = 2500 and a scale of 1, that is 1500 + 2500 = 4000.
    const QString réponse = InputBox(QString::fromUtf8(texte), QString::fromUtf8(titre), versÉcran(actuel),
                                     coin.x() * 15 + qRound(x * f), coin.y() * 15 + qRound(y * f));
    return Left(Trim(depuisÉcran(réponse)), largeur);
  };
  if (i == 1) {
    // The category is found by the spelling its list shows.
    if (!inv.NomsCatégories().contains(actuel)) return;
    const QByteArray nouveau = demander("Écrire le nouveau nom de la catégorie ou du lieu.",
                                        "Renommer la catégorie ou le lieu", 2500, 1500, LongueurNomCatégorieInventaire);
    // Cancelling, an empty answer and the unchanged name all end here without marking the
    // inventory as modified.
    if (!moi || déchargé() || nouveau.isEmpty() || nouveau == actuel) return;
    switch (inv.RenommerCatégorie(actuel, nouveau)) {
      case Inventaire::Renommage::Existe:
        Avertir(MessageCatégorieExistante(actuel, nouveau));
        break;
      case Inventaire::Renommage::Introuvable:
        break;
      case Inventaire::Renommage::Fait:
        marquerModifié();
        ListerCatégories();
        m_catégories->définirTexte(versÉcran(nouveau));
        break;
    }
    return;
  }
  const int p = inv.ChercherBien(actuel);
  if (p < 0) return;
  const QByteArray nouveau =
      demander("Écrire le nouveau nom du titre.", "Renommer un titre", 3800, 2200, LongueurNomBien);
  if (!moi || déchargé() || nouveau.isEmpty() || nouveau == actuel) return;
  // A new name that finds a good already in the inventory is refused, since goods are looked up by
  // name.
  if (inv.ChercherBien(nouveau) >= 0) {
    Avertir(MessageBienExistant(actuel, nouveau));
    return;
  }
  marquerModifié();
  inv.écrireChamp(p, ChampNomBien, nouveau);
  // The list still has the old name in its old place; the next focus on the chooser rebuilds it in
  // order.
  BiensListés = 0;
  m_biens->définirTexte(versÉcran(nouveau));
}

void EcranInventaire::supprimer() {
  QPointer<EcranInventaire> moi(this);
  const int i = ListeCourante;
  if (i == 0) return;
  const QByteArray nom = texteChoix(i);
  if (nom.isEmpty()) return;
  Inventaire inv = Inventaire::courant();
  if (i == 1) {
    if (!inv.NomsCatégories().contains(nom)) return;
    // vbDefaultButton2 puts the default on "Non", so a hasty Enter deletes nothing.
    const int r = MsgBox(QuestionSuppressionCatégorie(nom), vbYesNo | vbExclamation | vbDefaultButton2, TitreMessage);
    if (!moi || déchargé()) return;
    if (r != vbYes) {
      donnerFocus(m_catégories);
      return;
    }
    marquerModifié();
    inv.SupprimerCatégorie(nom);
    // The good on show went with its category.
    if (bienCourant() && inv.texte().at(PositionBien) == ' ') {
      PositionBien = -1;
      CacherFiche(true);
    }
    AfficherNombres(false);
    // Goods may have gone with the category, so the goods list has to be rebuilt as well.
    BiensListés = 0;
    m_catégories->définirTexte(QString());
    m_biens->définirTexte(QString());
    donnerFocus(m_biens);
    return;
  }
  const int r = MsgBox(QuestionSuppressionBien(nom), vbYesNo | vbExclamation | vbDefaultButton2, TitreMessage);
  if (!moi || déchargé()) return;
  if (r == vbYes) {
    marquerModifié();
    int p = -1;
    // Several goods can bear one name, so the position stored with the selected row is preferred
    // to a search. Earlier deletions may have made it out of date, which is why the record must be
    // valid and still bear that name; failing this, ChercherBien decides.
    const int k = m_biens->currentIndex();
    if (k >= 0 && m_biens->itemText(k) == m_biens->currentText()) {
      const int donnée = m_biens->itemData(k).toInt();
      if (inv.bienValide(donnée) && mêmeClé(inv.champ(donnée, ChampNomBien), Inventaire::CléBien(nom))) p = donnée;
    }
    if (p < 0) p = inv.ChercherBien(nom);
    BiensListés = 0;
    if (p >= 0 && inv.RetirerBien(p)) {
      // Removing a record moves those behind it down by one record length. A good on show at p + 2
      // * LongueurBien is then found at p + LongueurBien, while one before p keeps its offset.
      if (PositionBien == p)
        PositionBien = -1;
      else if (PositionBien > p)
        PositionBien -= LongueurBien;
      --NombreBiens;
      const int j = m_biens->findText(versÉcran(nom), Qt::MatchFixedString);
      if (j >= 0) m_biens->removeItem(j);
      AfficherNombres(false);
    }
  }
  // The good on show, when it is still there, keeps what was typed into it.
  if (bienCourant()) VérifierFinal();
  m_biens->définirTexte(QString());
  CacherFiche(true);
  donnerFocus(m_biens);
}

// ---------------------------------------------------------------------------
// Fields

void EcranInventaire::changerChamp(int) {
  // Text put in by the program comes with m_remplissage up and is no change; the field number is
  // not needed because one flag covers the whole inventory.
  if (m_remplissage) return;
  marquerModifié();
}

void EcranInventaire::focusChamp(int champ) {
  if (!bienCourant()) return;
  m_titreTransmis.clear();
  AfficherBulle(40 + champ);
  // True when "Renommer" and "Supprimer" already stand alone beside the goods chooser, so moving
  // from field to field does not place them again.
  const bool seuls = Commande1(11)->isVisible() && Commande1(12)->isVisible() && Commande1(9)->isHidden();
  if (!seuls) {
    for (int k = 9; k <= 13; ++k) Commande1(k)->hide();
    m_choix->cacherBoutons();
    const double x = Formes::twips(m_biens->x() + m_biens->width()) + 20, y = Formes::twips(m_biens->y());
    déplacer(Commande1(11), x, y, 980, 270);
    déplacer(Commande1(12), x, y + 300, 980, 270);
    Commande1(11)->show();
    Commande1(12)->show();
    // Both buttons now concern the good on show, even if the categories were the last list used.
    ListeCourante = 2;
  }
  // The offset of 100 keeps the fields apart from the choosers 0 to 2; entrée takes it off again.
  ChampActif = 100 + champ;
}

bool EcranInventaire::EnregistrerChamp(int champ, bool silencieux) {
  Inventaire inv = Inventaire::courant();
  const bool courant = bienCourant();
  auto écrire = [&](ChampBien c, const QByteArray &v) {
    if (!courant) return;
    const QByteArray avant = inv.champ(PositionBien, c);
    inv.écrireChamp(PositionBien, c, v);
    // The stored field is compared before and after the write, in the form the record keeps, so
    // passing through an unchanged field does not mark the inventory as modified.
    if (inv.champ(PositionBien, c) != avant) marquerModifié();
  };
  auto montrer = [&](int i, const QByteArray &t) {
    m_remplissage = true;
    static_cast<QLineEdit *>(Texte1(i))->setText(versÉcran(t));
    m_remplissage = false;
  };
  const QByteArray texte = Trim(champ == 0 ? stocké(m_information->toPlainText()) : depuisÉcran(texteChamp(champ)));
  switch (champ) {
    case 0:
      écrire(ChampInformationBien, InformationBien(texte));
      return true;
    case 1: {
      QPointer<EcranInventaire> moi(this);
      const DateAchat d = VérifierDateAchat(texte, DateDuJour(), silencieux);
      if (d.future) Avertir(MessageDateFuture());
      // The warning about a future date opens a box during which the screen may close; false then
      // stops the caller from going on to the next field.
      if (!moi || déchargé()) return false;
      if (!d.valide) {
        AfficherBulle(41);
        return false;
      }
      // The box shows the date as the check returned it, and the same value is written, so screen
      // and record agree.
      montrer(1, d.date);
      écrire(ChampDateBien, d.date);
      return true;
    }
    case 2: {
      // A price has two forms: one shown in the box and one written into the record. Text that
      // goes into the record must be the second.
      const PrixBien prix = VérifierPrix(texte);
      montrer(2, prix.affiché);
      écrire(ChampPrixBien, prix.stocké);
      return true;
    }
    case 3:
      écrire(ChampRéférenceBien, texte);
      return true;
    default:
      return true;
  }
}

bool EcranInventaire::VérifierFinal(Vérification mode) {
  // Nothing to take counts as success, so callers can use this freely; after a successful run the
  // sheet is hidden and a second call ends here.
  if (!bienCourant() || m_information->isHidden()) return true;
  QPointer<EcranInventaire> moi(this);
  const bool silencieux = mode == Vérification::Silencieuse;
  // The date first, the one field that can be refused: refused, nothing of
  // the good is written and its box has the focus.
  for (int c : {1, 0, 2, 3}) {
    const bool pris = EnregistrerChamp(c, silencieux);
    // A screen closed during a message returns true, so that no caller is held back by a refusal
    // nobody can correct.
    if (!moi || déchargé()) return true;
    if (!pris) {
      donnerFocus(Texte1(c));
      return false;
    }
  }
  Inventaire inv = Inventaire::courant();
  // Takes a category picked in the list without Enter. An unknown name gives code 0 and leaves the
  // good's category as it was; creating one is up to entréeCatégorie.
  if (const char code = inv.TrouverCatégorie(texteChoix(1)); code && inv.codeCatégorie(PositionBien) != code) {
    inv.PoserCatégorie(PositionBien, code);
    marquerModifié();
  }
  AfficherNombres(false);
  CacherFiche(true);
  return true;
}

bool EcranInventaire::toucheChamp(int champ, QKeyEvent *k) {
  const int touche = k->key();
  const bool tab = touche == Qt::Key_Tab || touche == Qt::Key_Backtab;
  // Tab is swallowed when there is no good, so that Qt does not move the focus to some other
  // control.
  if (tab && !bienCourant()) return true;
  if (!bienCourant()) return false;
  const bool entrer = touche == Qt::Key_Return || touche == Qt::Key_Enter;
  // Goes back one field without checking the current one; its text stays in the box until
  // VérifierFinal takes it. From field 0 the key is consumed and nothing moves.
  auto précédent = [&] {
    if (champ > 0) donnerFocus(Texte1(champ - 1));
    return true;
  };
  if (touche == Qt::Key_Up) return précédent();
  // Left changes field just when the cursor is already at the start; with Shift it stays a
  // selection key of the box.
  if (touche == Qt::Key_Left && !(k->modifiers() & Qt::ShiftModifier)) {
    const int curseur =
        champ == 0 ? m_information->textCursor().position() : static_cast<QLineEdit *>(Texte1(champ))->cursorPosition();
    if (curseur == 0) return précédent();
    return false;
  }
  // In the information field Enter and Down keep their use in a multi-line text, so Tab is the way
  // forward there. Elsewhere all three take the field and go on, field 3 leading back to field 0.
  if (tab || ((entrer || touche == Qt::Key_Down) && champ != 0)) {
    QPointer<EcranInventaire> moi(this);
    if (EnregistrerChamp(champ, false)) {
      if (moi && !déchargé()) donnerFocus(Texte1((champ + 1) % 4));
    } else if (moi && champ != 0) {
      static_cast<QLineEdit *>(Texte1(champ))->end(false);
    }
    return true;
  }
  if (entrer) return false;  // a line break of the information
  if (Clavier::raccourciÉdition(k)) return false;  // editing shortcuts
  const int code = codeDe(k->text());
  // Keys without text, such as the arrows, pass. A character without a byte form is swallowed in
  // the date and the price but passes in the two free-text fields.
  if (code < 0) return !k->text().isEmpty() && champ != 0 && champ != 3;
  // Control characters such as Backspace must reach the box, or nothing could be erased.
  if (code < 32) return false;
  if (champ == 1) return !ToucheDateAcceptée(code);
  if (champ == 2) {
    auto *l = static_cast<QLineEdit *>(Texte1(2));
    const QString t = l->text();
    const int p = l->cursorPosition();
    auto voisin = [&](int j) { return j >= 0 && j < t.size() ? codeDe(t.mid(j, 1)) : 0; };
    // The filter sees the characters on both sides of the cursor, 0 standing for none. It may
    // return the same code, which the box then handles, another code, inserted in its place, or 0,
    // which drops the key.
    const int gardé = FiltrerTouchePrix(code, voisin(p - 1), voisin(p));
    if (gardé == code) return false;
    if (gardé) l->insert(QString(QChar(gardé)));
    if (gardé) changerChamp(2);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Events

bool EcranInventaire::eventFilter(QObject *o, QEvent *e) {
  if (o == Label40 && e->type() == QEvent::MouseMove) {
    if (bulleAffichée() >= 20 && bulleAffichée() <= 29) CacherBulle();
    return false;
  }
  // The title label has this filter before construire creates the chooser, so events can arrive
  // while m_choix is still null.
  QComboBox *fichiers = m_choix ? m_choix->ListeModifiable1 : nullptr;
  if (fichiers && (o == fichiers || o == fichiers->lineEdit())) {
    if (e->type() == QEvent::FocusIn && o == fichiers) {
      ListeCourante = 0;
      // The file chooser has its own buttons in this role; the shared set would offer actions for
      // another list.
      for (int k = 9; k <= 13; ++k) Commande1(k)->hide();
    }
    if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent *>(e)->key();
      const bool validation = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab;
      if (validation && !m_titreTransmis.isEmpty()) return true;
    }
    return Ecran::eventFilter(o, e);
  }
  for (int i = 1; i <= 2; ++i) {
    QComboBox *c = choixDe(i);
    if (!c || (o != c && o != c->lineEdit())) continue;
    if (e->type() == QEvent::FocusIn && o == c) {
      const auto raison = static_cast<QFocusEvent *>(e)->reason();
      // Closing the drop-down list or coming back to the window also sends FocusIn. Treating these
      // as arrivals would rebuild the list and close the sheet in the middle of an entry.
      if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason) focusChoix(i);
      return false;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
      entréeChoix(i);
      return true;
    }
    if (e->type() == QEvent::KeyPress) {
      auto *k = static_cast<QKeyEvent *>(e);
      const int t = k->key();
      if (t == Qt::Key_Return || t == Qt::Key_Enter || t == Qt::Key_Tab || t == Qt::Key_Backtab) {
        // Tab validates like Enter, so the path through the choosers is the same with either key;
        // returning true keeps Qt from moving the focus as well.
        entréeChoix(i);
        return true;
      }
    }
    return false;
  }
  for (int i = 0; i <= 3; ++i) {
    QWidget *w = Texte1(i);
    if (!w || (o != w && !(i == 0 && o == m_information->viewport()))) continue;
    if (e->type() == QEvent::FocusIn && o == w) {
      const auto raison = static_cast<QFocusEvent *>(e)->reason();
      if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason) focusChamp(i);
      return false;
    }
    // A click in a field while the category is still empty leads to the category chooser first,
    // keeping the order of good, category, fields.
    if (e->type() == QEvent::MouseButtonPress && texteChoix(1).isEmpty() && !m_catégories->isHidden()) {
      donnerFocus(m_catégories);
      return true;
    }
    if (e->type() == QEvent::KeyPress && o == w) return toucheChamp(i, static_cast<QKeyEvent *>(e));
    return false;
  }
  return Ecran::eventFilter(o, e);
}

void EcranInventaire::mouseMoveEvent(QMouseEvent *e) {
  // Only a balloon above the data-file chooser goes when the mouse moves over
  // the background.
  if (QWidget *w = childAt(e->position().toPoint()); w && w != this && w != Forme1) {
    QWidget::mouseMoveEvent(e);
    return;
  }
  if (bulleVisible() && Image1->y() < m_choix->ListeModifiable1->y()) CacherBulle();
  QWidget::mouseMoveEvent(e);
}

// ---------------------------------------------------------------------------
// Balloons

QString EcranInventaire::texteBulle(int index) const {
  // Balloons 0 to 2 go with the choosers, 20 to 22 with the command buttons and 40 to 43 with the
  // fields, which is why focusChamp adds 40 to the field number.
  switch (index) {
    case 0:
      return QStringLiteral(
          "Pour créer un fichier, écrire son nom et cliquer sur le bouton "
          "«Ouvrir».//Pour ouvrir, renommer ou "
          "supprimer un fichier,/cliquer sur la flèche qui descend vers le bas, "
          "choisir un nom dans la liste/et "
          "appuyer sur le bouton «Ouvrir», «Renommer» ou «Supprimer».//En "
          "cliquant sur le bouton «Nouveau», vous "
          "effacez la ligne afin d'y écrire le nom du fichier.//Le nom du "
          "fichier pourrait être celui du "
          "propriétaire des biens.");
    case 1:
      return QStringLiteral(
          "Pour créer une catégorie ou un lieu, écrire son nom et cliquer sur le "
          "bouton «Choisir».//Pour choisir, "
          "renommer ou supprimer une catégorie, cliquer sur la flèche qui "
          "descend vers le bas,/choisir un nom dans "
          "la liste et appuyer sur le bouton «Choisir», «Renommer» ou "
          "«Supprimer».//Vous pouvez classer vos biens "
          "selon leur catégorie (meubles, vêtements, appareils, outils, divers, "
          "etc)/ou selon le lieu où il se "
          "trouve (salon, cuisine, chambre, etc).//En cliquant sur le bouton "
          "«Nouvelle», vous effacez la ligne afin "
          "d'y écrire une nouvelle catégorie.");
    case 2:
      return QStringLiteral(
          "Pour inscrire un bien, l'identifier avec précision/(Exemple : "
          "Téléviseur Telvora modèle 2045)./Cliquer "
          "ensuite sur le bouton «Choisir».//Pour choisir, renommer ou supprimer "
          "un bien,/cliquer sur la flèche qui "
          "descend vers le bas, choisir un nom dans la liste/et appuyer sur le "
          "bouton «Choisir», «Renommer» ou "
          "«Supprimer».//En cliquant sur le bouton «Nouveau», vous effacez la "
          "ligne afin de pouvoir/y inscrire un "
          "nouveau bien");
    case 20:
      return TexteFermer;
    case 21:
      return QStringLiteral("Présenter tous les biens de/l'inventaire et sa valeur totale.");
    case 22:
      return QStringLiteral("Présenter le bilan des/différents placements.");
    case 40:
      return QStringLiteral(
          "Écrire d'autres renseignements : garantie,/numéro de série, endroit "
          "de l'achat, etc./À la fin de chaque "
          "ligne de l'adresse,/appuyer sur la touche « ENTRÉE »./Pour accéder à "
          "la fenêtre suivante,/appuyer sur "
          "« TAB ».");
    case 41:
      return QStringLiteral("Indiquer la date d'achat de ce bien./Exemple : 2000-09-25");
    case 42:
      return QStringLiteral("Écrire le montant payé pour acquérir ce bien.");
    case 43:
      return QStringLiteral(
          "Si une facture accompagne ce bien, vous pourriez "
          "indiquer le numéro/de la fiche où vous l'avez "
          "déposée.//Si vous collez vos factures dans un "
          "cahier, écrire le numéro de la page.");
    default:
      return {};
  }
}

bool EcranInventaire::bulleEncadrée(int index) const { return index <= 2 || (index >= 40 && index <= 43); }

QPoint EcranInventaire::placeBulle(int index) const {
  // The balloons of the choosers and fields all sit in the bottom right corner, 120 and 150 twips
  // from the edges, whatever control they speak of.
  if (bulleEncadrée(index))
    return {width() - Formes::px(120) - Image1->width(), height() - Formes::px(150) - Image1->height()};
  // The button balloons keep the base class's place. Number 22 is then moved 1000 / 15 = 66.7, so
  // 67 pixels, to the left: its button ends at 9100 of the screen's 9105 twips.
  QPoint p = Ecran::placeBulle(index);
  // Not scaled: 1000 twips.
  if (index == 22) p.rx() -= qRound(1000 / 15.0);
  return p;
}

// ---------------------------------------------------------------------------

void enregistrerÉcransInventaire() {
  // The opening data reach the constructor, which takes the name of a good to show from them. The
  // inventory's report and the replacement report are registered along with the screen, so one
  // call is enough for the three.
  enregistrerÉcran(QStringLiteral("Inventaire"), [](const Ouverture &o) { return new EcranInventaire(o); });
  enregistrerBilanInventaire();
  enregistrerRapportRemplaçant();
}
