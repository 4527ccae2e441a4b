/*
 * Leads the user through three boxes, data file, account and title, then charts the price history
 * of the chosen title and can download that history. Each box has a focus step (focusBoîte), which
 * refills it and hides what depends on it, and a validation step (validerBoîte), which shows the
 * next box or the chart. The steps share portefeuille().PlacementCourant, the index of the
 * investment on show, negative when there is none. A download started by CréerHistorique reports
 * through the callbacks set in the constructor and ends in finTéléchargement, which validates the
 * title again to redraw the chart.
 */
#include "quotes/screens/hiscours.h"

#include <QDir>
#include <QFontInfo>
#include <QPointer>

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/messages.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/gfichier.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/selectionachat.h"
#include "portfolio/titreshistorique.h"
#include "quotes/configcotes.h"
#include "quotes/screens/graphiquecours.h"
#include "portfolio/fichierportefeuille.h"

// Does nothing when no quote session is under way, so the ending paths can call it freely. The
// question is asked only when no request is running, with No as the default button; whatever the
// answer, the session is then finished.
void TerminerRecherche() {
  const ÉtatConnexionCotes &é = étatConnexionCotes();
  if (!é.MiseÀJourEnCours) return;
  if (!é.RequêteEnCours &&
      MsgBox(QStringLiteral("Désirez-vous fermer la communication téléphonique?"),
             vbYesNo | vbExclamation | vbDefaultButton2) == vbYes)
    RaccrocherInternet();
  FinirSessionCotes();
}

namespace {


// One button of the command bar, its left edge and width in twips. Its rank in Barre is also its
// index in Commande1 and the number that commande() receives, so the three must stay in step.
struct BoutonBarre {
  const char *légende;
  int gauche, largeur;
  const char *cible;  // the screen it opens (nullptr: none)
};
const BoutonBarre Barre[6] = {{"Fermer", 0, 630, nullptr},
                              {"Bilan de l'actif", 6870, 1130, "rapport1"},
                              {"Bilan des revenus", 8040, 1420, "bilanven"},
                              {"Vendre ou retirer", 3860, 1380, "ventes"},
                              {"Acheter ou modifier", 5280, 1550, "Feuille1"},
                              {"Créer l'historique de ce titre", 660, 2150, nullptr}};
// Unlike the five buttons before it, this one starts hidden: étapeTitre shows it once a title is
// charted and its market and symbol allow a download.
constexpr int CommandeHistorique = 5;
// Balloon codes of the bar start here, clear of the codes 0 to 2 of the boxes: button 3 has the
// code 303.
constexpr int BulleBarre = 300;

QStringList versListe(const QList<QByteArray> &noms) {
  QStringList l;
  for (const QByteArray &n : noms) l << versÉcran(n);
  return l;
}

}  // namespace

Hiscours::Hiscours(const Ouverture &ouverture) : Ecran(9520, 5250), m_transmis(SélectionTransmise::reçue(ouverture)) {
  setObjectName(QStringLiteral("hiscours"));
  définirNuméro(7);
  Formes::fondDe(this, Formes::couleurBGR(0xFFFF80));
  créerContrôles();

  m_run.rappels.connexionOuverte = [this] {
    QString t = depuisUtf8("Recherche du site Internet\n");
    if (const QByteArray site = ChampMarché(14, m_marché); !site.isEmpty())
      t += depuisUtf8("« ") + versÉcran(site) + depuisUtf8(" »");
    Label2(1)->setText(t);
  };
  // The points go to the index noted when the download started, not to PlacementCourant, which can
  // be reset in the meantime. A negative index means that no download is expected, and the point
  // is dropped.
  m_run.rappels.ajouter = [this](const QByteArray &date, const QByteArray &prix) {
    const int i = m_placementTéléchargé;
    if (i < 0) return;
    QByteArray p = prix;
    AjouterCours(date, p, i);
    magasinPortefeuille().PortefeuilleModifié = true;
  };
  m_run.rappels.finie = [this](TelechargementHistorique::Issue issue, int points) {
    finTéléchargement(issue, points);
  };
}

Hiscours::~Hiscours() {
  // The callbacks are emptied first, so that stopping the run cannot call back into a screen being
  // destroyed. The shared stop function captures this screen as well and has to be dropped with
  // it.
  m_run.rappels = {};
  if (m_run.enCours()) {
    m_run.arrêterNet();
    ArrêtMiseÀJour() = nullptr;
  }
}

// Centres the screen across the zone and places it higher than the middle: at a screen factor of
// 1, a zone 1000 pixels high and a screen of 500 give 250 * 0.4 = 100. A zone smaller than the
// screen gives 0, never a negative position.
QPoint Hiscours::position(const QSize &zone) const {
  const int haut = static_cast<int>((zone.height() - height()) / 2.0 * 0.4 * Formes::facteurÉcran());
  return {std::max(0, (zone.width() - width()) / 2), std::max(0, haut)};
}

void Hiscours::calculerPolice() { m_taillePolice = TaillePoliceSélection(); }

QFont Hiscours::police() const { return PoliceSélection(m_taillePolice); }

QString Hiscours::texteBoîte(int boîte) const { return ListeModifiable1(boîte)->currentText(); }
QByteArray Hiscours::octetsBoîte(int boîte) const { return depuisÉcran(texteBoîte(boîte)); }

void Hiscours::créerContrôles() {
  calculerPolice();
  Label4 = barreTitre(depuisUtf8("Évolution du cours des titres"));
  Label4->setFont(policeÉcran(10));
  Label4->installEventFilter(this);
  margesBulle(90, 40, 180, 110);

  const struct {
    const char *texte;
    int gauche;
  } légendes[3] = {{"Noms des fichiers", 30}, {"Comptes", 2580}, {"Description du titre", 5120}};
  // Labels 0 to 2 are the captions of the boxes and take their size from their text. Labels 3 and
  // 4, placed below, receive the current price and the variation in étapeTitre.
  for (int i = 0; i <= 4; ++i) {
    auto *e = new QLabel(this);
    e->setFont(police());
    if (i < 3) {
      e->setText(depuisUtf8(légendes[i].texte));
      e->adjustSize();
      e->move(Formes::px(légendes[i].gauche), Formes::px(600));
    }
    e->hide();
    Etiquette1.ajouter(i, e);
  }
  Etiquette1(0)->show();
  déplacer(Etiquette1(4), 120, 1250, 6800, 250);
  déplacer(Etiquette1(3), 7000, 1250, 2400, 250);
  for (int i : {3, 4}) Formes::texteDe(Etiquette1(i), Qt::black);

  const int boîtes[3][2] = {{30, 2435}, {2580, 2435}, {5120, 3500}};
  for (int i = 0; i < 3; ++i) {
    auto *b = NouvelleBoîteSélection(
        this, police(), AvantDansListe, [i](int o) { return CaractèreSélectionPermis(i, o); }, LongueurMaxSélection,
        this);
    déplacer(b, boîtes[i][0], 820, boîtes[i][1], 315);
    champ(b, i);
    ListeModifiable1.ajouter(i, b);
  }
  ListeModifiable1(0)->show();

  Picture1 = new GraphiqueCours(this);
  déplacer(Picture1, 60, 1550, 9340, 3570);
  Picture1->show();

  // The indexes are command numbers: 0 to 5 for the bar, 12 to validate the active box, 13 to show
  // its balloon. The last two have no fixed place; placerBoutonsListe puts them beside the active
  // box.
  for (int i : {0, 1, 2, 3, 4, 5, 12, 13}) {
    auto *b = new QPushButton(this);
    b->setFont(police());
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px 1px; }"));
    b->setFocusPolicy(Qt::ClickFocus);
    b->hide();
    Commande1.ajouter(i, b);
  }
  for (int i = 0; i <= 5; ++i) {
    Commande1(i)->setText(depuisUtf8(Barre[i].légende));
    déplacer(Commande1(i), Barre[i].gauche, 250, Barre[i].largeur, 240);
    aide(Commande1(i), BulleBarre + i);
    if (i < CommandeHistorique) Commande1(i)->show();
  }
  Commande1(12)->setText(depuisUtf8("Ouvrir"));
  Commande1(13)->setText(depuisUtf8("Aide"));
  Commande1.surClic([this](int i) { commande(i); });

  Frame1 = new QGroupBox(depuisUtf8("Historique des cours via Internet"), this);
  Formes::fondDe(Frame1, QColor(192, 192, 192));
  Frame1->setAutoFillBackground(true);
  Frame1->setFont(police());
  déplacer(Frame1, 120, 3800, 3260, 1340);
  const auto dans = [](QWidget *w, double x, double y, double l, double h) {
    w->setGeometry(Formes::px(x), Formes::px(y), Formes::px(l), Formes::px(h));
  };
  for (int i = 0; i < 2; ++i) {
    Label2.ajouter(i, new QLabel(Frame1));
    // The market and site names come from internet.txt: shown as they are written.
    Label2(i)->setTextFormat(Qt::PlainText);
    Label2(i)->setFont(police());
    Label2(i)->setWordWrap(true);
    Label2(i)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  dans(Label2(0), 120, 250, 3000, 250);
  dans(Label2(1), 120, 500, 3000, 450);
  Command1 = new QPushButton(depuisUtf8("&Arrêter"), Frame1);
  Command1->setFont(police());
  Command1->setAutoDefault(false);
  dans(Command1, 1250, 960, 800, 280);
  connect(Command1, &QPushButton::clicked, this, [this] { arrêter(); });
  Frame1->hide();

  // After a stop during the connection test, until the test request ends.
  Timer2.setInterval(100);
  // Every tenth of a second the focus returns to Texte3 and the frame comes back on top, which
  // keeps the waiting message in front until the run ends.
  connect(&Timer2, &QTimer::timeout, this, [this] {
    Texte3->show();
    Texte3->setFocus();
    Frame1->show();
    Frame1->raise();
  });

  // Takes Tab focus away from the children other than Texte3 and leaves them the click. This must
  // follow the creation of the controls, since findChildren sees only those that exist.
  for (QWidget *w : findChildren<QWidget *>())
    if (w != Texte3 && w->focusPolicy() & Qt::TabFocus) w->setFocusPolicy(Qt::ClickFocus);
  // Label4 is filtered from its creation, before the boxes exist; until this flag is set,
  // eventFilter lets everything pass.
  m_prêt = true;
}

// ---------------------------------------------------------------------------
// Loading

void Hiscours::aprèsChargement() {
  Timer2.stop();
  BulleÀAfficher = -1;
  ChampActif = -1;
  CompteCourant = 0;
  TypeCourant = 0;
  portefeuille().PlacementCourant = -1;
  // A button is enabled only if the screen it opens is registered. Button 0 closes this screen and
  // has no target, hence the start at 1.
  for (int i = 1; i <= 4; ++i) Commande1(i)->setEnabled(écranEnregistré(QString::fromLatin1(Barre[i].cible)));
  FinChargementSélection(m_transmis, ListeModifiable1(0), [this] { chargerAvecFichier(); });
}

// Replays the selection handed over by the opening screen: file, then account, then title. A step
// that fails ends the replay there and leaves the user to go on by hand.
void Hiscours::chargerAvecFichier() {
  MasquerSélection(2);
  if (!OuvrirFichierNommé(this, ListeModifiable1(0))) return;
  const SélectionTransmise t = m_transmis.prendre();
  const Portefeuille &p = portefeuille();
  const CompteTransmis compte = CompteDuCode(p.ListeComptes, t.code);
  CompteCourant = compte.code;
  if (!MontrerCompteTransmis(Etiquette1(1), ListeModifiable1(1), compte.code, compte.nom)) return;
  Etiquette1(2)->show();
  ListeModifiable1(2)->show();
  // The title is taken over only with a type of exactly one character that EstTitreÀTranches
  // accepts, and if it is not blank. Otherwise, or if no investment matches, the title box is
  // emptied and receives the focus.
  if (t.type.size() == 1 && EstTitreÀTranches(NuméroType(t.type[0])) && !Trim(t.titre).isEmpty()) {
    TypeCourant = t.type[0];
    m_titres = TitresHistorique(p, CompteCourant);
    ListeModifiable1(2)->définirTexte(versÉcran(Trim(t.titre)));
    if (TrouverPlacement()) {
      // A plain setFocus would run focusBoîte, which resets the PlacementCourant that
      // TrouverPlacement has just set; donnerFocus avoids that step.
      donnerFocus(2);
      validerBoîte(2);
      return;
    }
  }
  ListeModifiable1(2)->définirTexte(QString());
  ListeModifiable1(2)->setFocus();
}

void Hiscours::avantDéchargement() {
  Timer2.stop();
  // Leaving during a download ends it: nothing touches this screen afterwards.
  if (m_run.enCours()) {
    TerminerRecherche();
    m_run.arrêterNet();
    ArrêtMiseÀJour() = nullptr;
  }
}

// ---------------------------------------------------------------------------
// Commands

void Hiscours::commande(int index) {
  if (index >= 0 && index <= 5) {
    Timer2.stop();
    CacherBulle();
    // The save can end with this screen unloaded or destroyed. The guarded pointer is therefore
    // tested before any member is used again.
    QPointer<Hiscours> moi(this);
    // The save forgets the investment on show; the download is for it.
    const int avant = portefeuille().PlacementCourant;
    // The first 32 characters of the record, copied before the save, are the key by which the
    // investment is found again afterwards. Without a valid index the key is empty and the search
    // is skipped.
    const QByteArray clé = avant >= 0 && avant < NbFiches ? Left(portefeuille().Placements[avant], 32) : QByteArray();
    EnregistrerTout();
    if (!moi || déchargé()) return;
    if (index == CommandeHistorique && !clé.isEmpty() && portefeuille().PlacementCourant < 0)
      portefeuille().PlacementCourant = ::TrouverPlacement(portefeuille(), clé);
  }
  switch (index) {
    case 0:
      portefeuille().PlacementCourant = -1;
      FermerÉcranOuvert();
      déchargerÉcran(QStringLiteral("hiscours"));
      return;
    case 1:
    case 2:
    case 3:
    case 4: {
      Ouverture ouverture;
      // Commands 1 and 2 open their report with no selection. Commands 3 and 4 hand over the
      // account, the type and the title, the last brought to exactly 30 characters by LSet; an
      // account or type still at 0 is left empty.
      if (index <= 2) {
        portefeuille().PlacementCourant = -1;
      } else {
        if (CompteCourant) ouverture.compte = QByteArray(1, CompteCourant);
        if (TypeCourant) ouverture.type = QByteArray(1, TypeCourant);
        if (ListeModifiable1(2)->isVisible()) ouverture.titre = LSet(octetsBoîte(2), 30);
      }
      FermerÉcrans(0);
      OuvrirÉcran(QString::fromLatin1(Barre[index].cible), ouverture);
      return;
    }
    case CommandeHistorique:
      CréerHistorique();
      return;
    case 12:
      validerBoîte(m_listeActive);
      return;
    case 13:
      AfficherBulle(m_listeActive);
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------------------
// Showing and hiding the steps

void Hiscours::MasquerSélection(int niveau) {
  // Level 1 hides the title step and all that comes after it; level 2 hides the account step too.
  // The file box stays visible at both levels.
  if (niveau == 2) {
    Etiquette1(1)->hide();
    ListeModifiable1(1)->hide();
  }
  if (niveau >= 1) {
    for (int i : {CommandeHistorique, 12, 13}) Commande1(i)->hide();
    for (auto it = Etiquette1.begin(); it != Etiquette1.end(); ++it)
      if (it.key() >= 2) it.value()->hide();
    ListeModifiable1(2)->hide();
  }
}

void Hiscours::effacerGraphique() {
  Commande1(CommandeHistorique)->hide();
  Picture1->effacer();
  Etiquette1(3)->hide();
  Etiquette1(4)->hide();
}

void Hiscours::placerBoutonsListe(int boîte) {
  const ComboTrie *b = ListeModifiable1(boîte);
  // déplacer takes twips, so the pixel position of the box is converted back. For the file box, at
  // 30 and 2435 wide, the buttons start near 30 + 2435 + 20 = 2485, Aide 300 below Ouvrir.
  const double x = Formes::twips(b->x() + b->width()) + 20, y = Formes::twips(b->y());
  déplacer(Commande1(12), x, y, 650, 270);
  déplacer(Commande1(13), x, y + 300, 650, 270);
  for (int i : {12, 13}) {
    Commande1(i)->raise();
    Commande1(i)->show();
  }
}

// ---------------------------------------------------------------------------
// The selection boxes

void Hiscours::donnerFocus(int boîte) {
  // The box keeps its text: its focus step (which refills it) does not run.
  m_boîteEntrée = boîte;
  // The flag is up just for the duration of setFocus, while eventFilter passes it on to
  // FiltrerBoîtes. Since focusBoîte does not run, the active box is recorded here by hand.
  m_focusSansÉtape = true;
  ListeModifiable1(boîte)->setFocus();
  m_focusSansÉtape = false;
  ChampActif = boîte;
  m_listeActive = boîte;
}

void Hiscours::focusBoîte(int i) {
  QPointer<Hiscours> moi(this);
  auto &é = état();
  Portefeuille &p = portefeuille();
  // Coming back to a box gives up the investment on show: it is saved first, then forgotten. As in
  // commande(), the screen may not survive the save.
  if (p.PlacementCourant >= 0) {
    EnregistrerTout();
    if (!moi || déchargé()) return;
    p.PlacementCourant = -1;
  }
  if (BulleÀAfficher != i) CacherBulle();
  ChampActif = i;
  m_listeActive = i;
  ComboTrie *b = ListeModifiable1(i);
  // Read before the list is refilled, so that MontrerChoixBoîte can be given the earlier text.
  const QString avant = b->currentText();
  QStringList noms;
  effacerGraphique();
  switch (i) {
    case BoîteFichier: {
      ListeModifiable1(1)->définirTexte(QString());
      ListeModifiable1(2)->définirTexte(QString());
      // Returning to the file box leaves the open file: it is saved before its name and title
      // count are cleared. Account and type belong to that file and are reset as well.
      EnregistrerTout();
      if (!moi || déchargé()) return;
      é.NomFichier.clear();
      é.NbTitres = 0;
      MasquerSélection(2);
      CompteCourant = 0;
      TypeCourant = 0;
      const QString dossier = dossierDonnéesNatif();
      // An empty path would make QDir list the working directory; the list is left empty instead.
      if (!dossier.isEmpty())
        noms = versListe(NomsFichiersAchats(QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System)));
      break;
    }
    case BoîteCompte:
      ListeModifiable1(2)->définirTexte(QString());
      MasquerSélection(1);
      CompteCourant = 0;
      TypeCourant = 0;
      noms = versListe(NomsComptes(p.ListeComptes));
      break;
    default: {
      m_titres = TitresHistorique(p, CompteCourant);
      // The title list in the box's order, so that an item's index names its entry.
      std::stable_sort(m_titres.begin(), m_titres.end(), [](const QByteArray &a, const QByteArray &c) {
        return AvantDansListe(Trim(a.left(30)), Trim(c.left(30)));
      });
      // The stable sort keeps titles of equal name in their earlier order, and item k of the box
      // stands for m_titres[k]. TrouverPlacement relies on this when it passes the chosen index
      // along with the list.
      for (const QByteArray &t : m_titres) noms << versÉcran(Trim(t.left(30)));
      break;
    }
  }
  b->remplir(noms);
  MontrerChoixBoîte(b, avant);
  placerBoutonsListe(i);
}

void Hiscours::validerBoîte(int i) {
  // The steps are given in the order of the boxes: file, account, title.
  ValiderBoîte(this, ListeModifiable1(i), i,
               {[this] { étapeFichier(); }, [this] { étapeCompte(); }, [this] { étapeTitre(); }});
}

void Hiscours::étapeFichier() {
  if (!OuvrirFichierDeBoîte(this, ListeModifiable1(0))) return;
  Commande1(CommandeHistorique)->hide();
  MontrerÉtape(Etiquette1(1), ListeModifiable1(1));
}

void Hiscours::étapeCompte() {
  // A code of 0 means that no account was retained: the current account is unchanged and the title
  // box is not shown.
  const char code = CompteChoisi(ListeModifiable1(1), CompteExistant(portefeuille(), octetsBoîte(1)));
  if (!code) return;
  CompteCourant = code;
  Commande1(CommandeHistorique)->hide();
  MontrerÉtape(Etiquette1(2), ListeModifiable1(2));
}

bool Hiscours::TrouverPlacement() {
  ComboTrie *b = ListeModifiable1(2);
  // The index of the list counts only while the text still equals that item; once the user has
  // typed something else, -1 says that no item is chosen.
  const int choisi =
      b->currentIndex() >= 0 && b->itemText(b->currentIndex()) == b->currentText() ? b->currentIndex() : -1;
  const TitreTrouvé t =
      TrouverPlacementHistorique(portefeuille(), CompteCourant, TypeCourant, octetsBoîte(2), m_titres, choisi);
  // PlacementCourant is written even on failure and then holds a negative index, while TypeCourant
  // changes only when an investment is found.
  portefeuille().PlacementCourant = t.index;
  if (t.index >= 0) TypeCourant = t.type;
  return t.index >= 0;
}

void Hiscours::étapeTitre() {
  if (!TrouverPlacement()) {
    SignalerInconnu(depuisUtf8("Le titre « ") + texteBoîte(2) + depuisUtf8(" » n'existe pas."), ListeModifiable1(2));
    return;
  }
  Portefeuille &p = portefeuille();
  const int index = p.PlacementCourant;
  p.TypePlacement = NuméroType(TypeCourant);
  Commande1(12)->hide();
  Commande1(13)->hide();
  const QByteArray &fiche = p.Placements[index];
  Etiquette1(3)->setText(depuisUtf8("Cours actuel : ") + versÉcran(FormatNombre(ChampNombre(fiche, Champs::Cours), 4)));
  Etiquette1(3)->show();
  // The market comes from the open data file, not from the title. It is kept because
  // CréerHistorique and the connection message need it later.
  m_marché = MarchéDeLigne(donnéesFichier().LigneMarché);
  // The stored history line itself is passed by reference, so the trimming done for the chart
  // applies to the portfolio's own copy. The variation shown below is read from the drawing and
  // thus needs this call first.
  Picture1->tracer(p.HistoriqueCours[index]);
  const QByteArray &variation = Picture1->dessin().variation;
  Etiquette1(4)->setText(versÉcran(variation));
  Etiquette1(4)->setVisible(!variation.isEmpty());
  // The symbol takes 11 characters of the record from position 93; the padding is removed and
  // capitals are set before the market is asked whether it allows a history.
  const QByteArray symbole = majuscules(Trim(Mid(fiche, 93, 11)));
  Commande1(CommandeHistorique)
      ->setVisible(m_marché >= 1 && m_marché <= MarchésMaximum && HistoriqueAutorisé(m_marché, symbole));
}

// ---------------------------------------------------------------------------
// The history download

void Hiscours::CréerHistorique() {
  const Portefeuille &p = portefeuille();
  if (m_marché < 1 || m_marché > MarchésMaximum || p.PlacementCourant < 0) return;
  const QByteArray symbole = Mid(p.Placements[p.PlacementCourant], 93, 11);
  // Rien leaves the screen as it is, and SansSymbole warns and restores the title. After Lancé
  // this method only prepares the waiting display; the points and the outcome arrive through the
  // callbacks of m_run.
  switch (m_run.démarrer(m_marché, symbole)) {
    case TelechargementHistorique::Départ::Rien:
      return;
    case TelechargementHistorique::Départ::SansSymbole:
      Avertir(depuisUtf8("Impossible de chercher les cours de ce titre.\n\nCe titre n'a pas de symbole (de code)."));
      finHistorique();
      return;
    case TelechargementHistorique::Départ::Lancé:
      break;
  }
  // Lets code outside this screen stop the run. It captures this screen, so each way out, the end
  // of the run, the unloading and the destructor, clears it.
  ArrêtMiseÀJour() = [this] { m_run.arrêterNet(); };
  m_placementTéléchargé = p.PlacementCourant;
  // arrêter() may have moved the frame, enlarged its second label and hidden its button during an
  // earlier run, so all three are put back at each start.
  déplacer(Frame1, 120, 3800, 3260, 1340);
  Label2(1)->resize(Label2(1)->width(), Formes::px(450));
  Label2(0)->setText(versÉcran(ChampMarché(0, m_marché)));
  Label2(1)->setText(depuisUtf8("Ouverture de la communication"));
  Command1->show();
  Frame1->show();
  Frame1->raise();
  verrouillerSélection(true);
  for (int i = 0; i <= 5; ++i) Commande1(i)->hide();
}

void Hiscours::arrêter() {
  if (!m_run.enCours()) return;
  // A stop during the connection test cannot finish at once: the frame becomes a waiting message
  // without a button, and the end comes later through finTéléchargement.
  if (m_run.pendantTest()) {
    Frame1->move(Formes::px(3500), Formes::px(2350));
    Label2(0)->clear();
    Command1->hide();
    Label2(1)->resize(Label2(1)->width(), Formes::px(800));
    Label2(1)->setText(
        depuisUtf8("La recherche des cotes sera interrompue dans un moment. Ce délai peut atteindre deux minutes."));
    // Started before the stop is asked, so that a run ending within arrêter() would still find the
    // timer going and have it stopped by finTéléchargement.
    Timer2.start();
    m_run.arrêter();
    repaint();
    return;
  }
  m_run.arrêter();
}

// The selection boxes stay as they are while a download runs (as the
// commands do): the points belong to the title on show when it started.
void Hiscours::verrouillerSélection(bool verrou) {
  // Qt moves the focus elsewhere when the control holding it is disabled. Giving it to the stop
  // button first keeps it inside the frame.
  if (verrou && Command1->isVisible()) Command1->setFocus();
  for (int i = 0; i < 3; ++i) ListeModifiable1(i)->setEnabled(!verrou);
}

// Common end of every run. The boxes are enabled before finHistorique, because a disabled box
// cannot take the focus, and the noted index returns to -1 so that no later point is stored.
void Hiscours::finTéléchargement(TelechargementHistorique::Issue issue, int points) {
  using I = TelechargementHistorique::Issue;
  Timer2.stop();
  ArrêtMiseÀJour() = nullptr;
  verrouillerSélection(false);
  m_placementTéléchargé = -1;
  switch (issue) {
    case I::ÉchecConnexion:
      Avertir(depuisUtf8("La communication avec le site demandé a échoué."));
      TerminerRecherche();
      break;
    case I::SansMarqueur:
      Avertir(depuisUtf8("Impossible de chercher les cours de ce titre.\n\n"
                "Le symbole de ce titre n'existe pas sur le site Internet\n"
                "ou l'historique des cours n'est pas encore disponible."));
      TerminerRecherche();
      break;
    case I::Terminée:
      TerminerRecherche();
      Avertir(versÉcran(MessageCotesEntrées(points)));
      break;
    // The user asked for the stop, so no message follows. Points received before it were added one
    // by one as they came and stay in the history.
    case I::ArrêtéePendantTest:
    case I::Arrêtée:
      TerminerRecherche();
      break;
  }
  finHistorique();
}

// Restores the bar and, if an investment is still current, validates its title again: this redraws
// the chart with the new points and decides anew whether the history button shows. donnerFocus
// keeps PlacementCourant from being reset on the way.
void Hiscours::finHistorique() {
  for (int i = 0; i <= 4; ++i) Commande1(i)->show();
  Timer2.stop();
  Frame1->hide();
  if (portefeuille().PlacementCourant < 0) return;
  donnerFocus(2);
  validerBoîte(2);
}

// ---------------------------------------------------------------------------
// Enter, the events and the balloons

void Hiscours::entrée(int code) {
  if (code >= 0 && code <= 2) validerBoîte(code);
}

bool Hiscours::eventFilter(QObject *o, QEvent *e) {
  if (!m_prêt) return false;
  const auto entrer = [this](int i) { focusBoîte(i); };
  const auto valider = [this](int i) { validerBoîte(i); };
  // A focus given by the program runs no step.
  if (const auto pris = FiltrerBoîtes(o, e, ListeModifiable1, m_boîteEntrée, m_focusSansÉtape, entrer, valider))
    return *pris;
  if (o == Label4 && e->type() == QEvent::MouseMove && bulleVisible()) CacherBulle();
  return false;
}

QString Hiscours::texteBulle(int code) const {
  switch (code) {
    case 0:
    case 1:
    case 2:
      return TexteBulleBoîte(code);
    case BulleBarre + 0:
      return TexteFermer;
    case BulleBarre + 1:
    case BulleBarre + 2:
    case BulleBarre + 3:
    case BulleBarre + 4:
      return BulleVersÉcran(Barre[code - BulleBarre].cible);
    case BulleBarre + 5:
      return depuisUtf8("À l'aide d'Internet, trouver les cours/de ce titre pendant les trois/dernières années afin de "
               "tracer/le graphique de son évolution.");
    default:
      return {};
  }
}

QPoint Hiscours::placeBulle(int code) const {
  if (code == 0 || code == 1) {
    const ComboTrie *b = ListeModifiable1(code);
    return {b->x() + b->width() - Formes::px(50), b->y() + Formes::px(600)};
  }
  if (code == 2) return {Formes::px(6600), ListeModifiable1(2)->y() + Formes::px(350)};
  if (code >= BulleBarre && code <= BulleBarre + 5) {
    const QPushButton *b = Commande1(code - BulleBarre);
    // Button 2 stands near the right edge, at 8040 of 9520, so its balloon starts 500 to its left,
    // at 7540. Those of the other buttons start 100 to the right of the button's edge.
    return {b->x() + Formes::px(code == BulleBarre + 2 ? -500 : 100), Formes::px(500)};
  }
  return Ecran::placeBulle(code);
}

void Hiscours::AfficherBulle(int code) {
  // A balloon already visible for the same code is left alone rather than shown again.
  if (BulleÀAfficher == code && bulleVisible()) return;
  Ecran::AfficherBulle(code);
}

// ---------------------------------------------------------------------------

void enregistrerÉcransHistoriqueCours() {
  // Registers the function that builds the screen from the selection passed to it. The name must
  // match the one that commande() gives to déchargerÉcran.
  enregistrerÉcran(QStringLiteral("hiscours"), [](const Ouverture &o) { return new Hiscours(o); });
}
