// Screens opened through their menu command with their store at the limit
// of its format (the agenda, which sets none, at 16 000 events): the time
// from the command to the screen shown and filled, against reading and
// inflating the same store, in pairs whose order alternates; then the same
// screen with a store of a typical size, for the growth (a ratio of the
// times near the ratio of the sizes when it is linear).
//
// Every other screen of a menu item is opened too, with its store at the
// limit where this bench writes one (the data file's investments and
// revenues, the contacts, the agenda, the inventory), as left otherwise;
// then the reminder's window over the agenda and the player's window.
//
//   bench_ecrans [pairs [screen]]   (screen: agenda, journal, inventory,
//   recipes, search, loan, album, view, or the form name of another screen:
//   Feuille1, ventes, cotes, ..., Tivane, Diapo; all when left out)
#include <benchmark/benchmark.h>

#include "core/avertissements.h"
#include "bench/jeuportefeuille.h"
#include "bench/paires.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>

#include "albums/album.h"
#include "albums/importdisque.h"
#include "core/screens/copiefic.h"
#include "core/screens/document.h"
#include "core/screens/motpasse.h"
#include "core/screens/parametre.h"
#include "core/tableecrans.h"
#include "household/screens/budget.h"
#include "organizer/bottin.h"
#include "organizer/screens/ecranbottin.h"
#include "platform/apparence.h"
#include "platform/boitesdialogue.h"
#include "platform/sortieimprimante.h"
#include "player/lecteur.h"
#include "player/screens/diapo0.h"
#include "portfolio/evaluation.h"
#include "portfolio/placement.h"
#include "portfolio/screens/feuille1.h"
#include "portfolio/screens/ventes.h"
#include "quotes/configcotes.h"
#include "quotes/screens/cotes.h"
#include "quotes/screens/hiscours.h"
#include "quotes/screens/symboles.h"
#include "reminder/screens/memento2.h"
#include "reports/screens/bilanven.h"
#include "reports/screens/grevenu.h"
#include "reports/screens/rapport1.h"
#include "reports/screens/ractif.h"
#include "albums/screens/album.h"
#include "albums/screens/album2.h"
#include "catalogues/catalogue.h"
#include "catalogues/screens/editeurcatalogue.h"
#include "catalogues/screens/recherchecatalogue.h"
#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/depart.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fond.h"
#include "household/inventaire.h"
#include "household/screens/emprunt.h"
#include "household/screens/inventaire.h"
#include "organizer/memento.h"
#include "organizer/screens/histmemo.h"
#include "organizer/screens/memento.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "platform/grille.h"
#include "platform/listestriees.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/screens/histacha.h"
#include "programs/ecrans_foyalis.h"
#include "household/emprunt.h"
#include "quotes/symboles.h"
#include "programs/magasins_foyalis.h"

namespace {

QTemporaryDir &dossier() {
  static QTemporaryDir d;
  return d;
}
QString donnees() { return dossier().path() + "/donnees/"; }
QString albums() { return dossier().path() + "/albums/"; }

const char *const Mots[] = {"rendez-vous", "dentiste", "anniversaire", "Montr\xe9" "al", "r\xe9union", "assurance",
                            "\xe9" "picerie", "chocolat", "recette", "vacances", "garage", "facture", "Tremblay",
                            "Gagnon", "C\xf4t\xe9", "Laval"};
QByteArray mot(QRandomGenerator &g) { return Mots[g.bounded(16)]; }

// Events are let through until the condition holds (ten seconds at most).
bool attendre(const std::function<bool()> &prêt, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!prêt()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

template <typename T>
T *écran(const char *nom) {
  Ecran *e = écranChargé(QString::fromUtf8(nom));
  return e && e->isVisible() ? qobject_cast<T *>(e) : nullptr;
}

// One screen of the bench: its store written at a size, its opening by the
// menu command until it is filled, and the store file its baseline reads.
struct Cas {
  const char *nom, *quoi;
  int typique, limite;
  std::function<void(int)> préparer;
  std::function<bool()> ouvrir;  // true once shown and filled
  std::function<QString()> fichier;
};

// The screens closed (their stores saved when changed), then the stores let
// go, so that each opening reads its store as the first of a session does.
void fermer() {
  FermerÉcrans(0);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QByteArray *t : {&magasinMémento().TexteMémento, &magasinBottin().TexteBottin, &magasinSouvenirs().TexteSouvenirs, &magasinSymboles().TexteSymboles, &magasinCollection().TexteCollection,
                        &magasinCollection().TexteCollection2, &magasinInventaire().TexteInventaire, &magasinEmprunts().TexteEmprunts})
    t->clear();
  état().SectionChargée = 0;
  état().NbTitres = 0;
}

double ouverture(const Cas &c) {
  fermer();
  bool ok = false;
  const double s = chronométrer([&] { ok = c.ouvrir(); });
  if (!ok) std::printf("  %s: the screen did not fill\n", c.nom);
  return s;
}

double lecture(const Cas &c) {
  const QString f = c.fichier ? c.fichier() : QString();
  if (f.isEmpty() || !QFile::exists(f)) return 0;  // a screen of no store
  return chronométrer([&] {
    QByteArray t;
    benchmark::DoNotOptimize(LireFichierCompressé(t, f));
    benchmark::DoNotOptimize(t.size());
  });
}

FenetrePrincipale *fenêtre() { return fenêtrePrincipale(); }

// Resident size of this process, in MB.
double résidentMo() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> champs = f.readAll().split(' ');
  return champs.size() > 1 ? champs[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
}

// ---- Stores --------------------------------------------------------------

void agenda(int n) {
  QRandomGenerator g(n);
  QByteArray t;
  const QDate départ(2025, 1, 1);
  for (int i = 0; i < n; ++i) {
    const int p = static_cast<int>(t.size()) + 1;
    t += Space(LongueurFicheMémento);
    ÉcrireÉvénement(t, p, départ.addDays(g.bounded(730)), mot(g) + ' ' + mot(g), '2', 3, "   45"[g.bounded(5)]);
  }
  magasinMémento().TexteMémento = t;
  magasinMémento().MémentoModifié = true;
  EnregistrerMémento();
  magasinMémento().TexteMémento.clear();
}

// A journal year of n share tranches bought in 2025.
void journal(int n) {
  QByteArray b;
  for (int k = 0; k < n; ++k) {
    const int i = k / 150, t = k % 150;
    FicheAchat f;
    f.poser(ChampsAchat::Date, "2025-" + jeu::deux(1 + (t * 7 + i) % 12) + '-' + jeu::deux(1 + (t * 13 + i) % 28));
    f.poser(ChampsAchat::Titre, "Placement " + QByteArray::number(i));
    f.poser(ChampsAchat::Type, "0");
    f.poser(ChampsAchat::Coût, QByteArray::number(100 + (i * 37 + t * 11) % 90000) + ".25");
    f.poser(ChampsAchat::Quantité, QByteArray::number(1 + t % 90));
    f.poser(ChampsAchat::Prix, QByteArray::number(10 + i % 80) + ".125");
    b += f.texte();
  }
  écrireMagasin(b + CRLF, donnees() + "Maison.HIS", donnees());
}

void inventaire(int n) {
  QRandomGenerator g(n);
  QByteArray t;
  Inventaire inv(t);
  inv.PréparerEntête();
  const char codes[] = {'A', 'B', 'C'};
  for (const char *nom : {"Meubles", "Outils", "\xc9lectronique"}) inv.CréerCatégorie(nom);
  for (int i = 0; i < n; ++i) {
    const int p = inv.AjouterBien();
    inv.InitialiserBien(p, mot(g) + ' ' + QByteArray::number(i), "2020-" + jeu::deux(1 + i % 12) + '-' + jeu::deux(1 + i % 28));
    inv.écrireChamp(p, ChampPrixBien, QByteArray::number(g.bounded(100000) / 100.0));
    inv.écrireChamp(p, ChampInformationBien, mot(g) + ' ' + mot(g) + ' ' + mot(g));
    inv.PoserCatégorie(p, codes[i % 3]);
  }
  état().SectionChargée = 2;
  magasinInventaire().TexteInventaire = t;
  magasinInventaire().InventaireModifié = true;
  EnregistrerInventaire();
  magasinInventaire().TexteInventaire.clear();
  état().SectionChargée = 0;
}

void recettes(int n) {
  QRandomGenerator g(n);
  magasinCollection().TexteCollection.clear();
  magasinCollection().TexteCollection2.clear();
  état().TypeCollection = 5;
  Catalogue c(5, magasinCollection().TexteCollection, &magasinCollection().TexteCollection2);
  c.PréparerEntête();
  const QList<Catégorie> catégories = c.catégories();
  for (int i = 0; i < n; ++i) {
    const int p = c.PlaceLibre();
    if (p < 0) break;
    c.ÉcrireChamp(p, 0, mot(g) + ' ' + mot(g) + ' ' + QByteArray::number(i));
    c.ÉcrireChamp(p, 1, "R" + QByteArray::number(i));
    c.ÉcrireChamp(p, 2, mot(g));
    c.ÉcrireChamp(p, 3, mot(g) + ' ' + mot(g));
    QByteArray d;
    while (d.size() < 1500) d += mot(g) + ' ';
    c.ÉcrireChamp(p, 4, d);  // the description
    c.ÉcrireCatégorie(p, catégories[i % catégories.size()].code);
  }
  magasinCollection().CollectionModifiée = true;
  EnregistrerCollection();
  magasinCollection().TexteCollection.clear();
  magasinCollection().TexteCollection2.clear();
}

int annéesEmprunt = 40;

// A weekly loan of n payments.
void emprunts(int n) {
  annéesEmprunt = n / 52;
  const QByteArray fiche = LSet("Maison", 30) + LSet("Banque", 30) + LSet("A-1", 20) + LSet("2026-01-05", 10) +
                           LSet("250000", 12) + '0' + LSet(QByteArray::number(annéesEmprunt), 5) + "  " + LSet("0", 12) + LSet("6", 7) + '1';
  magasinEmprunts().TexteEmprunts = fiche;
  magasinEmprunts().EmpruntsModifiés = true;
  état().SectionChargée = 4;
  EnregistrerEmprunts();
  magasinEmprunts().TexteEmprunts.clear();
  état().SectionChargée = 0;
}

// An album of n items whose stored photo names differ in case from the files.
void album(int n) {
  QDir(albums() + "Voyage").removeRecursively();
  QDir().mkpath(albums() + "Voyage");
  QByteArray t = Space(LongueurEntêteAlbum);
  const char codes[] = {'-', '.', '/'};
  for (int s = 0; s < 3; ++s) {
    MidSet(t, 1 + LongueurCaseSection * s, 1, QByteArray(1, codes[s]));
    MidSet(t, 2 + LongueurCaseSection * s, 30, LSet("Section " + QByteArray::number(s + 1), 30));
  }
  QRandomGenerator g(n);
  for (int i = 0; i < n; ++i) {
    const int offset = static_cast<int>(t.size());
    const QByteArray photo = "IMG_" + QByteArray::number(i) + ".jpg";
    ÉcrireChampItem(t, offset, ChampItem::Photo, photo);
    ÉcrireChampItem(t, offset, ChampItem::Titre, mot(g) + ' ' + QByteArray::number(i));
    ÉcrireChampItem(t, offset, ChampItem::Section, QByteArray(1, codes[i % 3]));
    QFile f(albums() + "Voyage/IMG_" + QString::number(i) + ".JPG");
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(64 + i % 100, 'x'));
  }
  magasinAlbum().NomAlbum = "Voyage";
  magasinAlbum().TexteAlbum = t;
  magasinAlbum().AlbumModifié = true;
  EnregistrerAlbum(albums());
  magasinAlbum().TexteAlbum.clear();
}

// ---- Openings --------------------------------------------------------------

bool ouvrirHistorique() {
  fenêtre()->hist->cliquer(3);
  EcranHistmemo *e = nullptr;
  if (!attendre([&] { return (e = écran<EcranHistmemo>("histmemo")) && e->Grille2->isVisible(); })) return false;
  // Every event: the period panel's last choice.
  e->Commande1(4)->click();
  e->Option1(4)->setChecked(true);
  e->Command1(0)->click();
  return attendre([&] { return e->Grille2->isVisible() && e->Grille2->Rows() > 1; });
}

bool ouvrirJournal() {
  fenêtre()->hist->cliquer(1);
  return attendre([] {
    auto *e = écran<EcranHistacha>("histacha");
    return e && e->Grille2->isVisible() && e->Grille2->Rows() > 1;
  });
}

bool ouvrirInventaire() {
  fenêtre()->Opération->cliquer(7);
  EcranInventaire *e = nullptr;
  if (!attendre([&] { return (e = écran<EcranInventaire>("Inventaire")) != nullptr; })) return false;
  // The goods' box takes the focus: the list fills.
  e->choixBien()->setFocus(Qt::MouseFocusReason);
  return attendre([&] { return e->choixBien()->count() > 0; });
}

bool ouvrirRecettes() {
  fenêtre()->Opération->cliquer(21);
  return attendre([] {
    auto *e = écran<EditeurCatalogue>("disque");
    return e && e->chargementTerminé();
  });
}

bool ouvrirRecherche() {
  fenêtre()->recher->cliquer(6);
  RechercheCatalogue *e = nullptr;
  if (!attendre([&] { return (e = écran<RechercheCatalogue>("rechdisq")) != nullptr; })) return false;
  e->Command1(2)->click();  // "Chercher", every recipe
  return attendre([&] { return e->Grille2->isVisible() && e->Grille2->Rows() > 1; });
}

bool ouvrirEmprunt() {
  fenêtre()->Opération->cliquer(5);
  EcranEmprunt *e = nullptr;
  if (!attendre([&] { return (e = écran<EcranEmprunt>("emprunt")) != nullptr; })) return false;
  e->Text1(0)->setText("Maison");
  e->Text1(4)->setText("250000");
  e->Text1(5)->setText("6");
  e->ListeModifiable1(2)->setCurrentIndex(0);
  e->Text2(0)->setText(QString::number(annéesEmprunt));
  e->Text2(1)->clear();
  e->Commande1(4)->click();
  return attendre([&] { return e->Grille2(0)->isVisible() && e->Grille2(0)->Rows() > annéesEmprunt * 52 - 5; });
}

bool ouvrirAlbum(int mode) {
  état().ModeAlbum = mode;
  paramètres().DernierAlbum = "Voyage";
  paramètres().DossierAlbums = depuisÉcran(albums());
  EcrireParamètresAlbum();
  fenêtre()->Opération->cliquer(24);
  return attendre([] {
    auto *a = écran<Album>("Album");
    return a && !a->Timer2.isActive() && (!a->List2 || !a->List2->isVisible() || a->List2->count() > 0);
  });
}

// A data file of n shares and funds (12 tranches and three years of weekly
// quotes each), 26 revenue years of n revenue records each and a journal
// year of 150 purchases for each (the purchase, sales and quotes screens
// read the journal as they open).
void portefeuilleDe(int n) {
  QRandomGenerator g(static_cast<quint32>(n));
  QByteArray comptes;
  for (int k = 0; k < 25; ++k) comptes += Chr(161 + k) + LSet("Compte " + QByteArray::number(k + 1), 30);
  QByteArray ach = AvecChampsCohérence(ModèleBloc(), comptes) + CRLF + QByteArray(50, '0') + CRLF + comptes + CRLF;
  for (int i = 0; i < n; ++i) {
    QByteArray r = NouvelleFiche(FaireClé(char(161 + i % 25), i % 2 ? '0' : '1', "Placement " + QByteArray::number(i)));
    ÉcrireChamp(r, Champs::Cours, QByteArray::number(10 + i % 37) + ".25");
    for (int t = 0; t < 12; ++t) r += jeu::tranche(g, (2000 + t) * 10000 + (1 + t % 12) * 100 + 10, t);
    ach += r + CRLF + jeu::cours(g, 2023) + CRLF;
  }
  QByteArray ven;
  for (int y = 2001; y <= 2026; ++y) ven += jeu::ligneRevenus(g, y, n);
  EcrireFichierCompressé(ach, donnees() + "Maison.ACH", donnees());
  EcrireFichierCompressé(ven, donnees() + "Maison.VEN", donnees());
  journal(n * 150);
  état().SectionChargée = 0;
  état().NbTitres = 0;
}

// A contacts book of n contacts of 500 bytes.
void bottin(int n) {
  QRandomGenerator g(n);
  QByteArray t;
  PréparerEntêteBottin(t);
  for (int i = 0; i < n; ++i) {
    QByteArray f = LSet(mot(g) + ' ' + mot(g) + ' ' + QByteArray::number(i), 30);
    while (f.size() < 420) f += mot(g) + ' ';
    f = LSet(f, 499) + char('A' + g.bounded(6));
    t += f;
  }
  magasinBottin().TexteBottin = t;
  magasinBottin().BottinModifié = true;
  EnregistrerBottin();
  magasinBottin().TexteBottin.clear();
}

void rien(int) {}

// A screen opened by a menu item, until it is shown and its events let through.
std::function<bool()> parMenu(MenuIndexe *FenetrePrincipale::*menu, int item, const char *nom) {
  return [menu, item, nom] {
    (fenêtre()->*menu)->cliquer(item);
    Ecran *e = nullptr;
    if (!attendre([&] { return (e = écran<Ecran>(nom)) != nullptr; }, 3000)) return false;
    QCoreApplication::processEvents();
    return true;
  };
}

// The reminder's window over the agenda: made, its load run, shown.
bool ouvrirRappel() {
  auto fenêtre = std::make_unique<Memento2>();
  return attendre([&] { return fenêtre->isVisible() || fenêtre->fin() != Memento2::Fin::EnCours; }) &&
         fenêtre->isVisible();
}

// The player's window on a disc's folder.
bool ouvrirLecteur() {
  SupprimerMarqueurAlbum();
  // Without the player's settings the usage box shows: its answer is ready.
  if (!QFile::exists(CheminParamètresLecteur())) Boites::répondre(vbOK);
  QPointer<FenetreDiapo> f = démarrerLecteur(dossier().path() + "/programme");
  if (!f) return false;
  QCoreApplication::processEvents();
  const bool vu = f->isVisible();
  f->close();
  delete f;
  return vu;
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // bench_ecrans [pairs [screen]], bench_ecrans rss [screen [times]], bench_ecrans first screen
  const QByteArray mode = argc > 1 && !std::isdigit(static_cast<unsigned char>(argv[1][0])) ? argv[1] : "";
  const int paires = mode.isEmpty() && argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const QByteArray seul = argc > 2 ? QByteArray(argv[2]) : QByteArray();
  const int fois = mode == "rss" && argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;

  QDir().mkpath(donnees());
  QDir().mkpath(albums());
  QDir().mkpath(dossier().path() + "/programme");
  // The guide the information screen shows, as shipped.
  QFile::copy(QStringLiteral(FOYALIS_SOURCE_DIR "/shipped/foyalis.inf"), dossier().path() + "/programme/foyalis.inf");
  fixerDossierLogiciel(dossier().path() + "/programme/");
  auto &p = paramètres();
  p.DossierDonnées = QFile::encodeName(donnees());
  p.SéparateurDécimal = ',';
  p.SéparateurMilliers = ' ';
  p.VirguleDécimale = -1;
  état().NomFichier = "Maison";
  état().DateConfirmée = true;
  état().ÉtapeDépart = 0;
  fixerAujourdhui(QDate(2026, 12, 15));
  Boites::activerModeTest(true);  // a message box answers at once
  // The program's boxes and printer, style, screen fonts and caption
  // fitting, its engines and screens.
  brancherBoîtesDialogue();
  avertissements() = {montrerAvis, [] { return Boites::sansAttente(); }};
  brancherSortieImprimante();
  installerStyle();
  brancherPortefeuille();
  brancherAgenda();
  brancherCotes();
  inscrireMagasins();
  enregistrerÉcransFoyalis();
  p.MémentoAuDémarrage = "6";  // the reminder shows the agenda
  p.PortModem = 2;  // a modem port known: the ports' search of a first use is no opening of the contacts book
  EcrireParamètres();

  // The data file the journal, inventory and loans belong to.
  {
    QByteArray comptes;
    for (int k = 0; k < 25; ++k) comptes += Chr(161 + k) + LSet("Compte " + QByteArray::number(k + 1), 30);
    QByteArray ach = AvecChampsCohérence(ModèleBloc(), comptes) + CRLF + QByteArray(50, '0') + CRLF + comptes + CRLF;
    EcrireFichierCompressé(ach, donnees() + "Maison.ACH", donnees());
  }
  FenetrePrincipale f;
  ChargementFenêtrePrincipale(&f);
  f.resize(1280, 1000);
  f.show();
  ÉchelleDeLaZone(&f);
  f.activerMenus(true);
  f.actualiserMenus();
  QCoreApplication::processEvents();

  const auto fichierDonnées = [](const char *nom) { return [nom] { return trouverFichier(donnees() + nom); }; };
  const std::vector<Cas> cas = {
      {"agenda", "agenda history, every event", 1000, 16000, agenda, ouvrirHistorique,
       fichierDonnées("Memento.foy")},
      {"journal", "purchase journal, the fullest year", 2500, 251 * 150, journal, ouvrirJournal,
       fichierDonnées("Maison.HIS")},
      {"inventory", "inventory editor, every good listed", 150, MaximumBiens, inventaire, ouvrirInventaire,
       fichierDonnées("Maison.INV")},
      {"recipes", "recipe editor", 150, MaximumFichesCatalogue, recettes, ouvrirRecettes,
       [] { return trouverFichier(donnees() + fichierCatalogue(5)); }},
      {"search", "recipe search, every recipe", 150, MaximumFichesCatalogue, recettes, ouvrirRecherche,
       [] { return trouverFichier(donnees() + fichierCatalogue(5)); }},
      {"loan", "loan schedule, weekly payments", 260, 2080, emprunts, ouvrirEmprunt,
       fichierDonnées("Maison.EMP")},
      {"album", "album editor, every item", 300, MaximumItems, album, [] { return ouvrirAlbum(ModeÉdition); },
       [] { return albums() + "Voyage.ALB"; }},
      {"view", "album view mode, names in another case", 300, MaximumItems, album,
       [] { return ouvrirAlbum(ModeVisionnement); }, [] { return albums() + "Voyage.ALB"; }},
      // Every other screen of a menu item, its store at the limit where it has one.
      {"Feuille1", "purchase screen (250 investments)", 25, NbFiches - 1, portefeuilleDe,
       parMenu(&FenetrePrincipale::Opération, 0, "Feuille1"), fichierDonnées("Maison.ACH")},
      {"ventes", "sales screen (250 investments)", 25, NbFiches - 1, portefeuilleDe,
       parMenu(&FenetrePrincipale::Opération, 1, "ventes"), fichierDonnées("Maison.ACH")},
      {"cotes", "quotes update (250 investments)", 25, NbFiches - 1, portefeuilleDe,
       parMenu(&FenetrePrincipale::Opération, 2, "cotes"), fichierDonnées("Maison.ACH")},
      {"symboles", "quote symbols", 0, 0, rien, parMenu(&FenetrePrincipale::Opération, 3, "symboles"),
       fichierDonnées("Symboles.foy")},
      {"budget", "budget", 0, 0, rien, parMenu(&FenetrePrincipale::Opération, 9, "budget"),
       fichierDonnées("Maison.BUD")},
      {"Memento", "agenda", 1000, 16000, agenda, parMenu(&FenetrePrincipale::Opération, 11, "Memento"),
       fichierDonnées("Memento.foy")},
      {"bottin", "contacts book (2 500 contacts)", 150, LimiteAjoutBottin / 500, bottin,
       parMenu(&FenetrePrincipale::Opération, 13, "bottin"), fichierDonnées("Bottin.foy")},
      {"souvenir", "souvenirs", 0, 0, rien, parMenu(&FenetrePrincipale::Opération, 15, "souvenir"),
       fichierDonnées("Souvenir.foy")},
      {"rapport1", "asset report (250 investments)", 25, NbFiches - 1, portefeuilleDe,
       parMenu(&FenetrePrincipale::rapport, 0, "rapport1"), fichierDonnées("Maison.ACH")},
      {"bilanven", "revenue report (250 a year, 26 years)", 25, NbFiches - 1, portefeuilleDe,
       parMenu(&FenetrePrincipale::rapport, 1, "bilanven"), fichierDonnées("Maison.VEN")},
      {"ractif", "asset charts (250 investments)", 25, NbFiches - 1, portefeuilleDe,
       parMenu(&FenetrePrincipale::rapport, 2, "ractif"), fichierDonnées("Maison.ACH")},
      {"grevenu", "revenue charts (250 a year, 26 years)", 25, NbFiches - 1, portefeuilleDe,
       parMenu(&FenetrePrincipale::rapport, 3, "grevenu"), fichierDonnées("Maison.VEN")},
      {"bilaninv", "inventory report", 150, MaximumBiens, inventaire,
       parMenu(&FenetrePrincipale::rapport, 5, "bilaninv"), fichierDonnées("Maison.INV")},
      {"bilanbud", "budget report", 0, 0, rien, parMenu(&FenetrePrincipale::rapport, 7, "bilanbud"),
       fichierDonnées("Maison.BUD")},
      {"hiscours", "quote history (250 investments)", 25, NbFiches - 1, portefeuilleDe,
       parMenu(&FenetrePrincipale::hist, 0, "hiscours"), fichierDonnées("Maison.ACH")},
      {"histsouv", "souvenir search", 0, 0, rien, parMenu(&FenetrePrincipale::recher, 0, "histsouv"),
       fichierDonnées("Souvenir.foy")},
      {"gfichier", "data files", 0, 0, rien, parMenu(&FenetrePrincipale::fichier, 1, "gfichier"), nullptr},
      {"motpasse", "file password", 0, 0, rien, parMenu(&FenetrePrincipale::fichier, 5, "motpasse"), nullptr},
      {"copiefic", "backup copy", 0, 0, rien, parMenu(&FenetrePrincipale::fichier, 6, "copiefic"), nullptr},
      {"parametre", "options", 0, 0, rien, parMenu(&FenetrePrincipale::fichier, 8, "parametre"), nullptr},
      {"document", "general guide", 0, 0, rien, parMenu(&FenetrePrincipale::Aide, 0, "document"), nullptr},
      {"Tivane", "reminder window, every event due", 1000, 16000, agenda, ouvrirRappel,
       fichierDonnées("Memento.foy")},
      {"Diapo", "player window", 0, 0, rien, ouvrirLecteur, nullptr},
  };

  const auto trouver = [&](const QByteArray &nom) -> const Cas * {
    for (const Cas &c : cas)
      if (nom == c.nom) return &c;
    return nullptr;
  };

  // One opening at the store's limit as the first screen of this process.
  if (mode == "first") {
    const Cas *c = trouver(seul);
    if (!c) return 2;
    c->préparer(c->limite);
    fermer();
    std::printf("%.3f\n", ouverture(*c) * 1e3);
    return 0;
  }

  // Each grid screen opened and closed again, the resident size after each closing.
  if (mode == "rss") {
    std::printf("grid screens at their store's limit opened and closed %d times: resident MB after each closing\n",
                fois);
    for (const char *nom : {"journal", "agenda", "search", "recipes", "inventory", "loan", "album", "view"}) {
      if (!seul.isEmpty() && seul != nom) continue;
      const Cas &c = *trouver(nom);
      c.préparer(c.limite);
      fermer();
      const double avant = résidentMo();
      std::vector<double> après;
      for (int i = 0; i <= fois; ++i) {
        ouverture(c);
        fermer();
        après.push_back(résidentMo());
      }
      const double croissance = après.back() - après.front();
      std::printf("%-10s before %.1f, after the first %.1f:", nom, avant, après.front());
      for (size_t i = 1; i < après.size(); ++i) std::printf(" %.1f", après[i]);
      std::printf("; growth after the first %+.1f MB (goal within 5 MB: %s)\n", croissance,
                  std::abs(croissance) <= 5 ? "met" : "NOT MET");
    }
    return 0;
  }

  std::printf("screens opened by their menu command, shown and filled, against reading and inflating their "
              "store; %d pairs, order alternating, medians; \"first\" is one opening at the limit as the first "
              "screen of a process of its own\n",
              paires);
  std::printf("%-44s %7s %9s %8s %8s %8s %8s %8s\n", "screen", "size", "ms", "first", "x read", "goal", "size x",
              "time x");
  for (const Cas &c : cas) {
    if (!seul.isEmpty() && seul != c.nom) continue;
    // The first opening of a run, in a process of its own.
    double première = -1;
    if (c.limite > 0) {
      QProcess p;
      p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("first"), QString::fromUtf8(c.nom)});
      if (p.waitForFinished(120000) && p.exitCode() == 0) première = p.readAllStandardOutput().trimmed().toDouble();
    }
    const auto mesurer = [&] {
      return mesurerPaires(paires, [&] { return ouverture(c); }, [&] { return std::max(lecture(c), 1e-9); });
    };
    c.préparer(c.typique);
    const MesurePaires typique = mesurer();
    c.préparer(c.limite);
    const MesurePaires limite = c.limite == c.typique ? typique : mesurer();
    fermer();
    // A screen of no store, or of a store left as it is, has no growth to show.
    const bool lu = limite.base > 1e-5, croît = c.limite != c.typique;
    const double pire = std::max(limite.travail, première);
    std::printf("%-44s %7d %9.1f %8s %8s %8s %8s %8s\n", c.quoi, c.limite, limite.travail,
                première >= 0 ? qPrintable(QString::number(première, 'f', 1)) : "-",
                lu ? qPrintable(QString::number(limite.ratio, 'f', 1)) : "-", pire <= 100 ? "met" : "NOT MET",
                croît ? qPrintable(QString::number(double(c.limite) / c.typique, 'f', 2)) : "-",
                croît ? qPrintable(QString::number(limite.travail / typique.travail, 'f', 2)) : "-");
  }
  return 0;
}
