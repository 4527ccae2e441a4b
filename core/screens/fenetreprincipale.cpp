/*
 * Builds the main window with its menus and screen area, and carries the user from one screen to
 * another. A menu click is refused while an update runs; otherwise its index gives a form name,
 * and ouvrirSansVérification commits what is typed, saves, reads the section needed, closes the
 * old screens and loads the new one. That order matters, since reading a section replaces the one
 * in memory. The work on files goes through the function table of servicesÉcrans, and the steps
 * share the flags of état(). The window registers itself as host of the screens, so loading and
 * unloading come back to montrer and retirer.
 */
#include "core/screens/fenetreprincipale.h"

#include "core/calcul.h"
#include "core/screens/ecrans.h"
#include "core/screens/fin.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/occupation.h"
#include "core/parametres.h"
#include "platform/imprimante.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "core/tableecrans.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcutEvent>

#include <cstdlib>
#include <optional>

namespace {

FenetrePrincipale *g_fenêtre = nullptr;

const QString FinLigne = QStringLiteral("\r\n");

QString texteOccupé() {
  return QStringLiteral("Cette option sera à nouveau disponible dans un moment. Ce délai peut atteindre deux minutes.");
}

// Some entries of the table, such as FinProgramme, ClickFond and VérifierMotPasse, get no default
// below; an empty one is passed over instead of throwing.
void appeler(const std::function<void()> &f) {
  if (f) f();
}

void ouvrirFichier(Lecture lecture) {
  if (const auto &f = servicesÉcrans().OuvrirFichier) f(lecture);
}

}  // namespace

// One table is built at the first call and returned by reference, so an entry replaced by a caller
// is the one used from then on.
ServicesÉcrans &servicesÉcrans() {
  static ServicesÉcrans s = [] {
    ServicesÉcrans d;
    d.EnregistrerTout = [] { EnregistrerTout(AprèsEnregistrement::ViderTextes); };
    d.EnregistrerToutSansFermer = [] { EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert); };
    d.OuvrirFichier = [](Lecture lecture) {
      OuvrirFichier(lecture);
      // The history goes with a full reading only; a reading of the head alone leaves it as it is.
      if (lecture == Lecture::Tout) LireHistorique();
    };
    d.LireInventaire = [] { relireMagasin(NomMagasin::Inventaire); };
    d.LireBudget = [] { relireMagasin(NomMagasin::Budget); };
    d.EffaceTables = [] { EffaceTables(); };
    d.FermerDocument = [] { déchargerÉcran(QStringLiteral("document")); };
    d.ViderCollection = [] {
      if (const auto &f = magasin(NomMagasin::Collection).vider) f();
    };
    d.RestaurerImprimante = [] {
      // The sizes were read in portrait at start.
      imprimante().setOrientation(vbPRORPortrait);
      // Set after the orientation, because the height and width held belong to a portrait page.
      imprimante().setHeight(état().HauteurImprimante);
      imprimante().setWidth(état().LargeurImprimante);
    };
    d.ÉchecOuverture = [] { return magasins().ÉchecOuverture; };
    d.InventaireVide = [] {
      const auto &t = magasin(NomMagasin::Inventaire).texte;
      // A store without a text function counts as empty, which makes chargerCible read the
      // inventory again.
      return !t || t()->isEmpty();
    };
    d.ViderBlocMotPasse = [] { donnéesFichier().BlocMotPasse.clear(); };
    d.MotPasseSortieAlbum = [] { return paramètres().MotPasseSortieAlbum != 0; };
    // The stores were saved by the caller when they had to be: end at once,
    // so nothing runs after a refused access.
    d.Quitter = [] { std::exit(0); };
    return d;
  }();
  return s;
}

namespace {

// The collection screens keep the collection in memory.
bool écranHorsCollection() { return unÉcranOuvert() && !écranOuvert({"disque", "rechdisq"}); }

}  // namespace

// Run through the hook the constructor gives to Ecran::surCacherBulle. It empties the collection
// once another numbered screen is open; with no numbered screen open, the collection is kept.
void CacherBulleNoyau(Ecran *) {
  auto &é = état();
  if (écranHorsCollection()) {
    if (servicesÉcrans().ViderCollection) servicesÉcrans().ViderCollection();
    é.TypeCollection = 0;
  }
}

void MessageOccupé() { MsgBox(texteOccupé(), vbExclamation, QStringLiteral("Message")); }

// True means refused, and the user has been told: the caller must return at once, before it saves
// or closes anything.
bool RefuserSiOccupé() {
  if (!MiseÀJourEnCours()) return false;
  const bool cotes = écranOuvert(QStringLiteral("cotes"));
  if (cotes || écranOuvert(QStringLiteral("hiscours"))) {
    if (Ecran *e = écranChargé(cotes ? QStringLiteral("cotes") : QStringLiteral("hiscours"))) {
      // A screen inside the area is wrapped in a subwindow, and that wrapper must be raised; a
      // separate window is raised itself.
      QWidget *w = e->parentWidget() && qobject_cast<QMdiSubWindow *>(e->parentWidget()) ? e->parentWidget() : e;
      w->show();
      w->raise();
      if (auto *s = qobject_cast<QMdiSubWindow *>(w); s && s->mdiArea()) s->mdiArea()->setActiveSubWindow(s);
    }
  }
  MessageOccupé();
  return true;
}

void FermerÉcrans(int) {
  static const QStringList ordre1 = ordreFermeture(1);
  static const QStringList ordre2 = ordreFermeture(2);
  auto &é = état();
  auto &s = servicesÉcrans();
  // Unloading does not change which screen is the open one, so the first pass can still ask about
  // it. If there was one, it is then forgotten and a second pass closes what remains; with none,
  // one pass is enough.
  for (int passe = 0; passe < 2; ++passe) {
    Formes::laisserPasser();
    for (const QString &n : ordre1) déchargerÉcran(n);
    for (const QString &n : ordre2) déchargerÉcran(n);
    // Leaving the albums after viewing photos: the program password again.
    if (écranOuvert(QStringLiteral("Album")) && (é.MotPasseDépartDéfini || !é.MotPasseDépart.isEmpty()) && s.MotPasseSortieAlbum &&
        s.MotPasseSortieAlbum() && é.AlbumVisionné) {
      // The home panel goes and the start screen comes back to ask the password.
      // ouvrirSansVérification sees it by comparing whether "depart" was loaded before and after
      // this call.
      déchargerÉcran(QStringLiteral("fond"));
      rechargerÉcran(QStringLiteral("depart"));
    }
    // Must come before aucunÉcranOuvert below: once no screen is open the test is false and the
    // collection would stay in memory.
    if (écranHorsCollection()) {
      appeler(s.ViderCollection);
      é.TypeCollection = 0;
    }
    é.MotPasseAffiché = false;
    if (!unÉcranOuvert()) break;
    aucunÉcranOuvert();
  }
  é.AnnéeChoisie.clear();
  é.PériodeBilanDébut.clear();
  é.PériodeBilanFin.clear();
  OublierPlacement();
  Formes::laisserPasser();
  // A height of 0 means no printer size is held, and restoring it would write that 0 to the
  // printer.
  if (é.HauteurImprimante > 0) appeler(s.RestaurerImprimante);
}

void FermerÉcranOuvert() {
  // Forgotten first, so FermerÉcrans finds no open screen: it skips the album's password and the
  // emptying of the collection, and needs a single pass.
  aucunÉcranOuvert();
  FermerÉcrans(0);
}

void VérifierAccès() {
  auto &é = état();
  if (é.AccèsRefusé) {
    MsgBox(QStringLiteral("Comme vous n'avez pas écrit le bon mot de passe,") + FinLigne +
               QStringLiteral("vous ne pouvez pas accéder au logiciel."),
           vbExclamation, QStringLiteral("Message"));
    appeler(servicesÉcrans().Quitter);
    // Quitter is a replaceable entry and may come back, so the rest must not run on a refused
    // access.
    return;
  }
  // A password still awaited means the file may not be used: its name, password block, title count
  // and tables are emptied before the start screen and the dialog go.
  if (é.MotPasseEnAttente) {
    é.NomFichier.clear();
    appeler(servicesÉcrans().ViderBlocMotPasse);
    é.NbTitres = 0;
    appeler(servicesÉcrans().EffaceTables);
    déchargerÉcran(QStringLiteral("depart"));
    déchargerÉcran(QStringLiteral("motpasse"));
    é.MotPasseAffiché = false;
  }
}

// A name without a row in the screen table gives aucune, so it makes no section load.
SectionCible sectionDe(const QString &c) {
  const FicheÉcran *f = ficheÉcran(c);
  return f ? f->section : SectionCible::aucune;
}

namespace {

// Steps 6 and 7: the section of the inventory or budget, the mode values,
// the load.
bool chargerCible(const QString &cible, const Ouverture &ouverture) {
  auto &é = état();
  auto &s = servicesÉcrans();
  const SectionCible section = sectionDe(cible);
  // Section 2 is the inventory. It is read when another section is loaded, and also when it is the
  // loaded one but its store is empty.
  if (section == SectionCible::inventaire && (é.SectionChargée != 2 || (s.InventaireVide && s.InventaireVide())))
    appeler(s.LireInventaire);
  if (section == SectionCible::budget && é.SectionChargée != 3) appeler(s.LireBudget);
  if (cible == QLatin1String("disque") || cible == QLatin1String("rechdisq")) {
    // Going from collection 1 to 2 empties the store so that the first is not shown as the second;
    // opening the same type again keeps what is in memory.
    if (é.TypeCollection != ouverture.typeCollection) {
      appeler(s.ViderCollection);
      é.TypeCollection = ouverture.typeCollection;
    }
  }
  return chargerÉcran(cible, ouverture) != nullptr;
}

bool ouvrirSansVérification(const QString &cible, const Ouverture &ouverture, bool avecPortefeuille) {
  // Tested before anything is saved or closed, so an unregistered screen leaves the current one
  // untouched.
  if (!écranEnregistré(cible)) return false;
  auto &é = état();
  auto &s = servicesÉcrans();
  // Another section of the data file replaces the loaded one: its edits that
  // cannot be written are not let go without the user's word.
  // The section numbers of état().SectionChargée, in SectionCible's order.
  const int section = avecPortefeuille ? 1 : static_cast<int>(sectionDe(cible));
  // The portfolio, read again or emptied by the next screen, neither.
  const bool autreSection = section > 0 && section != é.SectionChargée;
  // What is typed on the screen that closes goes into its store first; the
  // section and the album being edited are left.
  if (!quitterÉcranOuvert(Engagement::Fermeture, autreSection)) return false;
  // By now the typed text is in the stores; it must reach the disk before a reading below replaces
  // the section.
  appeler(s.EnregistrerTout);
  // Leaving the album screen: its settings (the slideshow options, the last
  // album and section) are written, as the home panel's return does.
  if (écranOuvert(QStringLiteral("Album"))) EcrireParamètresAlbum();
  OublierPlacement();
  // The count of refused readings is kept to be compared at the end, so a refusal during the
  // reading, the closing or the load is noticed.
  const quint32 refusées = lecturesRefusées();
  bool lu = false;
  // A full reading is needed only when the portfolio is wanted and section 1 is not the loaded
  // one. lu remembers that this call did it and that it succeeded.
  if ((avecPortefeuille || sectionDe(cible) == SectionCible::portefeuille) && é.SectionChargée != 1) {
    ouvrirFichier(Lecture::Tout);
    lu = é.SectionChargée == 1 && !magasins().ÉchecOuverture;
  }
  // Taken before the closing, because only a start screen that appears during FermerÉcrans stops
  // the opening.
  const bool départAvant = écranChargé(QStringLiteral("depart")) != nullptr;
  FermerÉcrans(0);
  // The start screen came back to ask the program password: nothing opens
  // behind it.
  if (!départAvant && écranChargé(QStringLiteral("depart"))) return false;
  std::optional<LectureFraîche> fraîche;
  // The object lives just for the load of the target, and only when this call has read the
  // portfolio. The section is tested again because screens were unloaded in between.
  if (lu && é.SectionChargée == 1) fraîche.emplace();
  const bool chargé = chargerCible(cible, ouverture);
  fraîche.reset();
  // A store the screen shows could not be read (the user was told): the
  // screen does not open, so nothing can be typed into an empty copy of it.
  if (lecturesRefusées() != refusées && numéroÉcranDe(cible) > 0) {
    // The screen is taken down again and the home panel put back, so the user is not left before
    // an empty area.
    déchargerÉcran(cible);
    if (écranEnregistré(QStringLiteral("fond"))) chargerÉcran(QStringLiteral("fond"));
    return false;
  }
  return chargé;
}

}  // namespace

// Has no busy test: a caller that may run during an update uses ChangerÉcran, which refuses first.
bool OuvrirÉcran(const QString &cible, const Ouverture &ouverture) {
  return ouvrirSansVérification(cible, ouverture, false);
}

bool ChangerÉcran(const QString &cible, const Ouverture &ouverture) {
  if (RefuserSiOccupé()) return false;
  return ouvrirSansVérification(cible, ouverture, false);
}

// ---------------------------------------------------------------------------

namespace {

// The access keys of the screen on show come before the menu titles': Alt
// and a letter press the screen's own button that has it, whichever of the
// two Qt hands the key to.
class TouchesEcran : public QObject {
 public:
  // The window is the parent, so the filter goes with it and does not outlive the two pointers it
  // keeps.
  TouchesEcran(QMainWindow *fenêtre, QMdiArea *zone) : QObject(fenêtre), m_fenêtre(fenêtre), m_zone(zone) {}

 protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    // Installed on the application, it sees the events of all its objects, so other kinds leave at
    // once.
    if (e->type() != QEvent::Shortcut) return false;
    auto *destinataire = qobject_cast<QWidget *>(o);
    // Shortcuts bound for a separate window are left to that window.
    if (!destinataire || destinataire->window() != m_fenêtre) return false;
    auto *se = static_cast<QShortcutEvent *>(e);
    const QKeySequence touche = se->key();
    // Only a single stroke with Alt alone is handled; Alt+Shift and sequences of several strokes
    // go on to Qt.
    if (touche.count() != 1 || touche[0].keyboardModifiers() != Qt::AltModifier) return false;
    QWidget *écran = écranMontré();
    if (!écran) return false;
    QAbstractButton *sien = nullptr;
    for (QAbstractButton *b : écran->findChildren<QAbstractButton *>()) {
      // mnemonic turns "&Ouvrir" into Alt+O. Hidden and disabled buttons are passed over, which
      // leaves the key to the menu that has the same letter.
      if (!b->isVisible() || !b->isEnabled() || QKeySequence::mnemonic(b->text()) != touche) continue;
      // Two of the screen's own buttons: Qt's turn between them stands.
      if (sien) return false;
      sien = b;
    }
    // When Qt already sends the key to this button alone, its own handling is enough. An ambiguous
    // shortcut would only give the button the focus, so it is clicked here instead.
    if (!sien || (destinataire == sien && !se->isAmbiguous())) return false;
    sien->animateClick();
    return true;
  }

 private:
  // The screen that holds the focus, else the area's active one.
  QWidget *écranMontré() const {
    QMdiSubWindow *s = nullptr;
    for (QWidget *w = QApplication::focusWidget(); w && !s; w = w->parentWidget())
      s = qobject_cast<QMdiSubWindow *>(w);
    // The focus may be in the menu bar or in no subwindow at all; the area's active screen then
    // answers.
    if (!s || s->mdiArea() != m_zone) s = m_zone->activeSubWindow();
    return s && s->isVisible() ? s->widget() : nullptr;
  }

  QMainWindow *m_fenêtre;
  QMdiArea *m_zone;
};

}  // namespace

FenetrePrincipale *fenêtrePrincipale() { return g_fenêtre; }

FenetrePrincipale::FenetrePrincipale() : m_zone(new QMdiArea(this)) {
  g_fenêtre = this;
  // The window does not own this hook: it is a free function and needs no instance.
  Ecran::surCacherBulle(CacherBulleNoyau);
  setObjectName(QStringLiteral("MDI1"));
  setWindowTitle(QStringLiteral("Fichier : (aucun)"));
  m_zone->setBackground(QColor(0, 64, 192));
  m_zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_zone->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Clicks and size changes of the bare area arrive at its viewport, not at the QMdiArea.
  m_zone->viewport()->installEventFilter(this);
  qApp->installEventFilter(new TouchesEcran(this, m_zone));
  setCentralWidget(m_zone);
  resize(640 * Formes::facteurÉcran(), 480 * Formes::facteurÉcran());

  QMenuBar *barre = menuBar();
  fichier = new MenuIndexe(barre, QStringLiteral("&Fichiers"), this);
  // The numbers are identifiers that menuFichier and écranDuMenu test, not positions. Moving a
  // line is harmless; changing its number makes it run another command.
  const QList<QPair<int, QString>> itemsFichier = {
      {0, "&Créer un nouveau fichier"}, {1, "&Ouvrir un fichier"}, {2, "&Renommer un fichier"},
      {3, "&Supprimer un fichier"},     {4, "-"},                  {5, "Mo&t de passe du fichier"},
      {6, "Co&pie de sécurité"},        {7, "Restaurer des &fichiers"}, {8, "&Modifier les options"},
      {9, "-"}};
  for (const auto &[i, t] : itemsFichier) fichier->ajouter(i, t);
  // Nine places for recent files, hidden until afficherFichiersRécents fills them. Index 10 gives
  // "&1. ", a prefix of four characters that ouvrirFichierRécent cuts off again.
  for (int i = 10; i <= 18; ++i) fichier->ajouter(i, QStringLiteral("&%1. ").arg(i - 9))->setVisible(false);
  fichier->ajouter(19, QStringLiteral("-"));
  fichier->ajouter(25, QStringLiteral("&Quitter le logiciel"));
  fichier->surClic([this](int i) { menuFichier(i); });

  Opération = new MenuIndexe(barre, QStringLiteral("&Opérations"), this);
  const QList<QPair<int, QString>> itemsOp = {
      {0, "&Acheter ou modifier un placement"},
      {1, "&Vendre un placement ou le retirer à son échéance"},
      {2, "Mettre à jour le &cours des titres boursiers"},
      {3, "Modifier la liste des &symboles boursiers"},
      {4, "-"},
      {5, "Entrer ou modifier un &emprunt"},
      {6, "-"},
      {7, "Ajouter un bien à l'&inventaire"},
      {8, "-"},
      {9, "&Gérer un budget"},
      {10, "-"},
      {11, "Ajouter un événement à l'agenda ou au &mémento"},
      {12, "-"},
      {13, "&Ouvrir le bottin des contacts"},
      {14, "-"},
      {15, "Ajou&ter un souvenir"},
      {16, "-"},
      {17, "Modifier la m&usicothèque"},
      {18, "Modifier la vidéothè&que"},
      {19, "Modifier la &bibliothèque"},
      {20, "Modifier la logit&hèque"},
      {21, "Modifier le livre de &recettes"},
      {22, "Modifier le carnet de &notes"},
      {23, "-"},
      {24, "Créer ou visionner des albums de &photos"}};
  for (const auto &[i, t] : itemsOp) Opération->ajouter(i, t);
  Opération->surClic([this](int i) { menuOpérations(i); });

  rapport = new MenuIndexe(barre, QStringLiteral("&Bilans"), this);
  const QList<QPair<int, QString>> itemsBilans = {{0, "Bilan de l'&actif"},
                                                  {1, "Bilan des &revenus encaissés ou prévisibles"},
                                                  {2, "Diagrammes de l'a&ctif"},
                                                  {3, "Diagrammes des re&venus"},
                                                  {4, "-"},
                                                  {5, "Bilan de l'&inventaire"},
                                                  {6, "-"},
                                                  {7, "Bilan des &budgets"}};
  for (const auto &[i, t] : itemsBilans) rapport->ajouter(i, t);
  rapport->surClic([this](int i) { menuBilans(i); });

  hist = new MenuIndexe(barre, QStringLiteral("&Historiques"), this);
  hist->ajouter(0, QStringLiteral("Évolution du &cours des titres"));
  hist->ajouter(1, QStringLiteral("Historique des &achats"));
  hist->ajouter(2, QStringLiteral("-"));
  hist->ajouter(3, QStringLiteral("Historique de l'agenda et du &mémento"));
  hist->surClic([this](int i) { menuHistoriques(i); });

  recher = new MenuIndexe(barre, QStringLiteral("&Recherche"), this);
  const QList<QPair<int, QString>> itemsRech = {{0, "Recherche dans l'album des &souvenirs"},
                                                {1, "-"},
                                                {2, "Recherche dans la &musicothèque"},
                                                {3, "Recherche dans la &vidéothèque"},
                                                {4, "Recherche dans la &bibliothèque"},
                                                {5, "Recherche dans la &logithèque"},
                                                {6, "Recherche dans le livre de &recettes"},
                                                {7, "Recherche dans le carnet de &notes"}};
  for (const auto &[i, t] : itemsRech) recher->ajouter(i, t);
  recher->surClic([this](int i) { menuRecherche(i); });

  Aide = new MenuIndexe(barre, QStringLiteral("&Informations"), this);
  // Except for 20 and 21, an entry's number is also the mode given to the documentation window, so
  // changing it opens another page.
  const QList<QPair<int, QString>> itemsAide = {
      {0, "&Guide général"},        {1, "&Types de placements"},   {2, "-"},
      {3, "&Portefeuille de placements"}, {4, "&Inventaire des biens"}, {5, "&Budget (revenus et dépenses)"},
      {6, "&Emprunts"},             {7, "&Agenda et mémento"},     {8, "Bottin des &contacts"},
      {9, "Album des &souvenirs"},  {10, "M&usicothèque"},         {11, "&Vidéothèque"},
      {12, "Bib&liothèque"},        {13, "Logit&hèque"},           {14, "Livre de &recettes"},
      {15, "Carnet de &notes"},     {16, "Albums de photos"},      {17, "&Options"},
      {18, "&Fichiers et mots de passe"}, {19, "-"},               {20, "É&diteur"},
      {21, "&Mise à jour"}};
  for (const auto &[i, t] : itemsAide) Aide->ajouter(i, t);
  Aide->surClic([this](int i) { menuInformations(i); });

  affdate = barre->addMenu(QStringLiteral("."));

  définirHôteÉcrans([this](Ecran *e) { montrer(e); }, [this](Ecran *e) { retirer(e); });
  // Set after the menus are built, because actualiserMenus goes through all six; the call that
  // follows covers the screens registered earlier.
  surEnregistrementÉcran([this] { actualiserMenus(); });
  actualiserMenus();

  // One millisecond makes the first title appear as soon as the event loop runs; ticLégende then
  // slows the timer to one second.
  Timer1.setInterval(1);
  connect(&Timer1, &QTimer::timeout, this, &FenetrePrincipale::ticLégende);
  Timer1.start();
}

FenetrePrincipale::~FenetrePrincipale() {
  // Both hooks hold this window's pointer, so they are emptied before a later load or registration
  // can call into a destroyed window.
  définirHôteÉcrans({}, {});
  surEnregistrementÉcran({});
  if (g_fenêtre == this) g_fenêtre = nullptr;
}

void FenetrePrincipale::afficherDate(const QByteArray &dateDuJour) {
  affdate->setTitle(QStringLiteral("   Date : ") + versÉcran(dateDuJour));
  // The day shown is what ticLégende compares with the clock; until this first call it is invalid
  // and no renewal is made.
  m_jourAffiché = aujourdhui();
}

void FenetrePrincipale::activerMenus(bool actifs) {
  for (MenuIndexe *m : {Opération, fichier, rapport, hist, recher, Aide}) m->setEnabled(actifs);
}

void FenetrePrincipale::actualiserMenus() {
  const QList<QPair<MenuPrincipal, MenuIndexe *>> menus = {
      {MenuPrincipal::Fichiers, fichier},   {MenuPrincipal::Opérations, Opération},
      {MenuPrincipal::Bilans, rapport},     {MenuPrincipal::Historiques, hist},
      {MenuPrincipal::Recherche, recher},   {MenuPrincipal::Informations, Aide}};
  for (const auto &[genre, m] : menus)
    for (int i : m->indices()) {
      const QString nom = écranDuMenu(genre, i);
      // Separators and commands without a screen give an empty name and keep their state.
      if (!nom.isEmpty())
        if (QAction *a = m->item(i)) a->setEnabled(écranEnregistré(nom));
    }
}

void FenetrePrincipale::afficherFichiersRécents(const QList<QByteArray> &noms) {
  for (int i = 10; i <= 18; ++i) {
    QAction *a = fichier->item(i);
    const int k = i - 10;
    // Index 12 is the third name (k = 2) and shows "&3. " before it. A missing or empty name hides
    // its entry, and names past the ninth are not shown.
    if (k < noms.size() && !noms[k].isEmpty()) {
      a->setText(QStringLiteral("&%1. ").arg(k + 1) + versÉcran(noms[k]));
      a->setVisible(true);
    } else {
      a->setText(QStringLiteral("&%1. ").arg(k + 1));
      a->setVisible(false);
    }
  }
}

QString FenetrePrincipale::légendeCalculée() {
  const auto &é = état();
  const QString accès = é.FichierProtégé ? QStringLiteral("Accès avec") : QStringLiteral("Accès sans");
  QString compte = QStringLiteral(" ");
  // The portfolio's screens tell how many investments are active.
  if (sectionÉcranOuvert() == SectionCible::portefeuille && !é.NomFichier.isEmpty() && é.NbTitres > 0) {
    const QString s = é.NbTitres > 1 ? QStringLiteral("s") : QString();
    // The second arg fills both %2 marks: 1 gives " (1 titre actif)", 3 gives " (3 titres
    // actifs)".
    compte = QStringLiteral(" (%1 titre%2 actif%2)").arg(é.NbTitres).arg(s);
  }
  // While the program password is asked, or a new file's creation, nothing is open yet.
  if (é.NomFichier.isEmpty() || é.AccèsRefusé || é.FichierEnCréation) return QStringLiteral("Fichier : (aucun)");
  return QStringLiteral("Fichier : ") + versÉcran(é.NomFichier) + compte + QStringLiteral(" -- ") + accès +
         QStringLiteral(" mot de passe");
}

void FenetrePrincipale::ticLégende() {
  // Past midnight the dates of the day are taken again.
  if (m_jourAffiché.isValid() && aujourdhui() != m_jourAffiché) {
    // Calculated before being shown; afficherDate then stores the new day, so this runs once for
    // each change of date.
    calculerDatesDuJour();
    afficherDate(DateDuJour());
  }
  const QString l = légendeCalculée();
  if (l != m_dernièreLégende) {
    // The first tick always finds a new caption, since none is ever empty, and brings the 1 ms
    // interval to 1000. Later changes set the same second again.
    if (!m_dernièreLégende.isNull() || Timer1.interval() == 1) Timer1.setInterval(1000);
    m_dernièreLégende = l;
    setWindowTitle(l);
  }
}

void FenetrePrincipale::clicFond() {
  if (RefuserSiOccupé()) return;
  auto &é = état();
  déchargerÉcran(QStringLiteral("motpasse"));
  é.MotPasseAffiché = false;
  if (é.AccèsRefusé) {
    VérifierAccès();
    return;
  }
  // At steps -98 and -99 a click brings back the start screen or the options window. While the
  // step is not 0 the click ends there; only at 0 does it reach ClickFond.
  if (é.ÉtapeDépart == -98) rechargerÉcran(QStringLiteral("depart"));
  else if (é.ÉtapeDépart == -99) rechargerÉcran(QStringLiteral("parametre"));
  // Until the start-up has finished the home panel's return would enter the
  // program without the first run or the program password.
  if (é.ÉtapeDépart != 0) return;
  appeler(servicesÉcrans().ClickFond);
}

bool FenetrePrincipale::demanderFermeture() {
  // The program cannot end during an update: the user is told, and closeEvent ignores the close.
  if (MiseÀJourEnCours()) {
    MessageOccupé();
    return false;
  }
  appeler(servicesÉcrans().FinProgramme);
  return !FinAnnulée();
}

void FenetrePrincipale::closeEvent(QCloseEvent *e) {
  // The end sequence has already run, from here or from the Quit command, so a further close event
  // is accepted without asking or saving a second time.
  if (m_fin) {
    e->accept();
    return;
  }
  if (!demanderFermeture()) {
    e->ignore();
    return;
  }
  // Set before quitting, because the end of the application can send the window another close
  // event.
  m_fin = true;
  e->accept();
  // Closed while some code waits (a password being asked): that code must
  // not go on after the end sequence.
  if (Formes::attentesEnCours() > 0) {
    appeler(servicesÉcrans().Quitter);
    return;
  }
  QCoreApplication::quit();
}

bool FenetrePrincipale::eventFilter(QObject *o, QEvent *e) {
  // The area changed size (maximised, restored): the screens keep their place in it.
  if (o == m_zone->viewport() && e->type() == QEvent::Resize) {
    // The new area is recorded before the screens are placed. The event is not swallowed, so the
    // area still lays itself out.
    Formes::définirZoneÉcrans(m_zone->contentsRect().size());
    arrangerÉcrans();
  }
  // A left click on the area's background acts as a return to the home panel, and is kept from the
  // area.
  if (o == m_zone->viewport() && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
    clicFond();
    return true;
  }
  return QMainWindow::eventFilter(o, e);
}

void FenetrePrincipale::montrer(Ecran *e) {
  if (e->fenêtreSéparée()) {
    // Changing the parent and flags hides a widget in Qt, so show() has to follow.
    e->setParent(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Centred with its frame and title bar on the screen's available area.
    const QRect écran = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const QMargins cadre = Formes::cadreFenêtre();
    // The frame and title bar are taken off the space first, as position centres only the content.
    const QPoint p = e->position(écran.size() - QSize(cadre.left() + cadre.right(), cadre.top() + cadre.bottom()));
    // A window taller than the space would get a negative offset; -20 becomes 0 and its title bar
    // stays within reach.
    e->move(écran.topLeft() + QPoint(std::max(0, p.x()), std::max(0, p.y())));
    e->show();
    e->raise();
    e->activateWindow();
    return;
  }
  auto *s = m_zone->addSubWindow(e, Qt::FramelessWindowHint | Qt::SubWindow);
  // The area's subwindows would otherwise be deleted on closing, with the screen inside; here only
  // retirer disposes of them.
  s->setAttribute(Qt::WA_DeleteOnClose, false);
  // The wrapper takes the screen's size before it is placed.
  s->adjustSize();
  s->move(e->position(m_zone->viewport()->size()));
  s->show();
  m_zone->setActiveSubWindow(s);
  accueilSeulMontré();
}

void FenetrePrincipale::accueilSeulMontré() {
  // The home panel shows only when no other screen is on show: a shorter
  // screen would leave its lower part (the hint line) below it.
  QMdiSubWindow *accueil = nullptr;
  bool autre = false;
  for (QMdiSubWindow *s : m_zone->subWindowList()) {
    auto *écran = qobject_cast<Ecran *>(s->widget());
    // An unloaded screen can remain in the list until its deferred deletion, and must not keep the
    // home panel hidden.
    if (!écran || écran->déchargé()) continue;
    if (écran->objectName() == QLatin1String("fond")) accueil = s;
    else if (!s->isHidden()) autre = true;
  }
  // Acts only when the state has to change: panel shown and another screen on show hides it, panel
  // hidden and none on show brings it back.
  if (accueil && accueil->isHidden() != autre) accueil->setVisible(!autre);
}

void FenetrePrincipale::arrangerÉcrans() {
  for (QMdiSubWindow *s : m_zone->subWindowList())
    if (auto *écran = qobject_cast<Ecran *>(s->widget())) {
      // A screen whose own size has changed gets its wrapper fitted first, then its place.
      if (s->size() != écran->size()) s->adjustSize();
      s->move(écran->position(m_zone->viewport()->size()));
    }
}

void FenetrePrincipale::retirer(Ecran *e) {
  // The screen is a child of its wrapper and is deleted with it. Deletion is deferred, so a
  // handler of the screen that asked for its own unloading can finish.
  if (auto *s = qobject_cast<QMdiSubWindow *>(e->parentWidget())) {
    m_zone->removeSubWindow(s);
    s->hide();
    s->deleteLater();
    // Comes after the removal, so the screen that leaves is no longer counted as being on show.
    accueilSeulMontré();
    return;
  }
  e->deleteLater();
}

// --- menus -----------------------------------------------------------------

void FenetrePrincipale::ouvrirFenêtre(const QString &nom, int mode) { rechargerÉcran(nom, Ouverture::enMode(mode)); }

void FenetrePrincipale::menuFichier(int i) {
  if (RefuserSiOccupé()) return;
  auto &é = état();
  auto &s = servicesÉcrans();
  // Quitting is handled before the commit and save below, which serve the other commands;
  // FinProgramme runs the end sequence, and the user can still cancel it.
  if (i == 25) {
    appeler(s.FinProgramme);
    if (FinAnnulée()) return;
    m_fin = true;
    appeler(s.Quitter);
    return;
  }
  // Another data file: what is typed goes to this one, and its edits that
  // cannot be written are asked about, before the other replaces it.
  if (i >= 10 && i <= 18 ? !quitterÉcranOuvert(Engagement::AutreFichier) : !engagerÉcranOuvert(Engagement::Enregistrement))
    return;
  // The screen beneath stays open under the window to come, so the variant that keeps it is
  // called.
  appeler(s.EnregistrerToutSansFermer);
  appeler(s.FermerDocument);
  // The data-file and options windows forget the investment on show only
  // when they replace the file or close the screen: a sale typed beneath is
  // asked about then.
  if (i >= 0 && i <= 3) {
    // The first four indexes are the window's modes as they stand: 0 creates, 1 opens, 2 renames,
    // 3 deletes.
    ouvrirFenêtre(QStringLiteral("gfichier"), i);
  } else if (i == 5) {
    // No password can be set while the file's present one is still awaited.
    if (é.MotPasseEnAttente) return;
    if (é.NomFichier.isEmpty()) {
      MsgBox(QStringLiteral("Aucun fichier n'est ouvert.") + FinLigne +
                 QStringLiteral("Ouvrir ou créer un fichier avant de lui donner un mot de passe."),
             vbExclamation, QStringLiteral("Message"));
      return;
    }
    ouvrirFenêtre(QStringLiteral("motpasse"), 1);
  } else if (i == 6 || i == 7) {
    // The backup entry (6) gives mode 1 and the restore entry (7) mode 0.
    ouvrirFenêtre(QStringLiteral("copiefic"), i == 6 ? 1 : 0);
  } else if (i == 8) {
    rechargerÉcran(QStringLiteral("parametre"));
  } else if (i >= 10 && i <= 18) {
    ouvrirFichierRécent(i);
  }
}

void FenetrePrincipale::ouvrirFichierRécent(int i) {
  auto &é = état();
  auto &s = servicesÉcrans();
  QAction *a = fichier->item(i);
  if (!a) return;
  é.NbTitres = 0;
  // The name is read back from the entry's text: "&3. Maison" without its first four characters
  // gives "Maison".
  é.NomFichier = depuisÉcran(a->text().mid(4));
  // Kept now, because FermerÉcrans below forgets which screen is open and the name is needed to
  // open it again.
  const QString courant = nomÉcranOuvert();
  const SectionCible section = sectionDe(courant);
  // The household screens need only the head of the portfolio file.
  if (section == SectionCible::inventaire || section == SectionCible::budget || section == SectionCible::emprunts)
    ouvrirFichier(Lecture::Entête);
  else ouvrirFichier(Lecture::Tout);
  // A damaged file empties the name without marking the failure.
  if ((s.ÉchecOuverture && s.ÉchecOuverture()) || é.NomFichier.isEmpty()) {
    // Name and count are emptied together so that the title shows no file; the screens are not
    // closed on this path.
    é.NomFichier.clear();
    é.NbTitres = 0;
    return;
  }
  // Asked while the old screens are still there, before any of them opens on the new file.
  appeler(s.VérifierMotPasse);
  if (courant == QLatin1String("Album")) EcrireParamètresAlbum();
  FermerÉcrans(0);
  // A screen of a section of the data file opens again on the new file.
  if (section != SectionCible::aucune) {
    const QString &cible = courant;
    // The closing may have left another section loaded; a portfolio screen needs the full reading
    // before it comes back.
    if (sectionDe(cible) == SectionCible::portefeuille && é.SectionChargée != 1) ouvrirFichier(Lecture::Tout);
    // The screen opens with default arguments: the investment or record it showed belonged to the
    // former file.
    chargerCible(cible, {});
  }
}

void FenetrePrincipale::menuOpérations(int i) {
  if (RefuserSiOccupé()) return;
  const QString cible = écranDuMenu(MenuPrincipal::Opérations, i);
  if (cible.isEmpty()) return;
  Ouverture ouverture;
  // The six catalogue entries 17 to 22 give collections 1 to 6.
  if (cible == QLatin1String("disque")) ouverture.typeCollection = i - 16;
  ouvrirSansVérification(cible, ouverture, false);
}

void FenetrePrincipale::menuBilans(int i) {
  if (RefuserSiOccupé()) return;
  const QString cible = écranDuMenu(MenuPrincipal::Bilans, i);
  if (!cible.isEmpty()) ouvrirSansVérification(cible, {}, false);
}

void FenetrePrincipale::menuHistoriques(int i) {
  if (RefuserSiOccupé()) return;
  const QString cible = écranDuMenu(MenuPrincipal::Historiques, i);
  if (!cible.isEmpty()) ouvrirSansVérification(cible, {}, false);
}

void FenetrePrincipale::menuRecherche(int i) {
  if (RefuserSiOccupé()) return;
  const QString cible = écranDuMenu(MenuPrincipal::Recherche, i);
  if (cible.isEmpty()) return;
  Ouverture ouverture;
  // The search entries 2 to 7 give the same collections 1 to 6, so both menus agree on the
  // numbering.
  if (cible == QLatin1String("rechdisq")) ouverture.typeCollection = i - 1;
  // The souvenir search also needs the portfolio section.
  ouvrirSansVérification(cible, ouverture, cible == QLatin1String("histsouv"));
}

void FenetrePrincipale::menuInformations(int i) {
  if (RefuserSiOccupé()) return;
  // The two information messages return before any commit or save, as they open no screen.
  if (i == 20) {
    MsgBox(QStringLiteral("Pour vous informer sur nos logiciels,") + FinLigne +
               QStringLiteral("visitez un de nos sites Internet :") + FinLigne +
               QStringLiteral("https://www.foyalis.example/") + FinLigne + FinLigne,
           vbOKOnly, QStringLiteral("Éditeur"));
    return;
  }
  if (i == 21) {
    MsgBox(QStringLiteral("Vous pouvez effectuer la mise à jour du logiciel à partir d'une des adresses "
                          "Internet ci-dessous.") +
               FinLigne + FinLigne + QStringLiteral("Adresses Internet :") + FinLigne +
               QStringLiteral("https://www.foyalis.example/mise-a-jour/") + FinLigne,
           vbOKOnly, QStringLiteral("Mise à jour du logiciel"));
    return;
  }
  if (écranDuMenu(MenuPrincipal::Informations, i) != QLatin1String("document")) return;
  // If the screen refuses, for a field in error for instance, the documentation does not open over
  // it.
  if (!engagerÉcranOuvert(Engagement::Enregistrement)) return;
  appeler(servicesÉcrans().EnregistrerToutSansFermer);
  const int type = TypePlacementCourant();
  Ouverture ouverture = Ouverture::enMode(i);
  // The type is kept from 0 to NombreTypesPlacement, both included; -1 or a larger number becomes
  // 0. It is always given here, so the window does not fall back on the type it showed last.
  ouverture.typePlacement = (type < 0 || type > NombreTypesPlacement) ? 0 : type;
  rechargerÉcran(QStringLiteral("document"), ouverture);
}
