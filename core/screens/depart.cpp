/*
 * Takes the program from its main window to its first working screen. The main window's load sets
 * the scale and the dates; the start screen then waits on a timer, and Minuterie1Timer reads the
 * parameters, checks the date and chooses between the first-run notice, the password and the home
 * screen. The password and options screens come back through the free functions at the end, which
 * may run the timer's sequence again. Two file-level flags remember, across those screens, that a
 * first run is pending and that its password was given. ÉtapeDépart in état() goes from 1 to 0 on
 * entry, or through -98 (notice) and -99 (options) in a first run.
 */
#include "core/screens/depart.h"

#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "core/recuperation.h"
#include "core/version.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/entreebureau.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "core/tableecrans.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <cmath>
#include <utility>

namespace {

// When set, it replaces the reading of the real screen; fixerMesureÉcran with an empty value
// brings the real reading back.
std::optional<MesureÉcran> g_mesure;
// The program password was given in this run while the first run was pending.
bool g_motPasseDonnéPremierDépart = false;
// The first-run notice waits for the program password.
bool g_avisAprèsMotPasse = false;

void menusPrincipaux(bool actifs) {
  if (auto *f = fenêtrePrincipale()) f->activerMenus(actifs);
}

}  // namespace

// Lowers this one flag; the pending notice and the fixed measure keep their values.
void depart_essai::réinitialiser() { g_motPasseDonnéPremierDépart = false; }

MesureÉcran mesureÉcran() {
  if (g_mesure) return *g_mesure;
  MesureÉcran m;
  // Without a screen the defaults of MesureÉcran are returned. At 96 per inch the figure is 1440 /
  // 96 = 15, at 144 it is 10; the floor of 1 avoids a division by zero.
  if (QScreen *s = QGuiApplication::primaryScreen()) {
    m.largeurPixels = s->size().width();
    m.hauteurPixels = s->size().height();
    // Logical pixels at 96 per inch are 15 twips each.
    m.twipsParPixel = 1440.0 / std::max(1.0, s->logicalDotsPerInch());
  }
  return m;
}

void fixerMesureÉcran(std::optional<MesureÉcran> m) { g_mesure = m; }

QByteArray LégendeVersion() { return QByteArray(VersionFoyalis); }

// Slashes are unified first, so one form of each path is enough. The second test stops at "desk"
// and so takes "windows\desktop" as well.
bool emplacementInterdit(const QString &dossier) {
  QString d = dossier;
  d.replace(QLatin1Char('/'), QLatin1Char('\\'));
  return d.contains(QLatin1String("windows\\bureau")) || d.contains(QLatin1String("windows\\desk"));
}

// False means that the program is leaving: callers stop there, having set nothing further.
bool Initialiser() {
  if (emplacementInterdit(dossierLogiciel())) {
    MsgBox(QStringLiteral("Foyalis est installé sur le bureau.") + FinLigne +
               QStringLiteral("Désinstaller le logiciel et installez-le dans le dossier proposé."),
           vbExclamation, TitreMessage);
    if (servicesÉcrans().Quitter) servicesÉcrans().Quitter();
    return false;
  }
  // The tables themselves are constants built on first use.
  (void)Couleurs();
  (void)ModèleBloc();
  return true;
}

void ChargementFenêtrePrincipale(FenetrePrincipale *f) {
  if (!Initialiser()) return;
  const MesureÉcran m = mesureÉcran();
  // The factor functions take whole twips a pixel: 1440 / 120 gives 12. The floor of 1 keeps a
  // very dense screen from giving 0.
  const int tpp = std::max(1, static_cast<int>(std::nearbyint(m.twipsParPixel)));
  const double pixel = Formes::calculerFacteurPixel(tpp);
  const double facteur = Formes::calculerFacteurÉcran(m.largeurPixels, m.hauteurPixels, tpp);
  Formes::définirFacteurPixel(pixel);
  Formes::définirFacteurÉcran(facteur);
  // The factors are kept in two places, Formes for drawing and état() for the rest; they are
  // written together so that they agree.
  état().FacteurPixel = pixel;
  état().FacteurÉcran = facteur;
  // Today: the real date in DateDuJour; 29 February counts as 28 only in
  // the day number.
  calculerDatesDuJour();
  if (f) {
    // The window is sized after the factor is known: at 1.5 it is 960 x 720.
    f->resize(static_cast<int>(640 * facteur), static_cast<int>(480 * facteur));
    f->afficherDate(DateDuJour());
  }
}

// The tightest of three limits wins. For an area of 1024 x 700 the width allows 1024 x 15 / 9645 =
// 1.59 and the height 700 x 15 / 6690 = 1.57, so the result is at most 1.57. At 640 x 480 the
// width gives 0.995, raised to 1: below that the screens are not shrunk further.
double FacteurÉcranDeLaZone(const QSize &zone, double twipsParPixel) {
  const int tpp = std::max(1, static_cast<int>(std::nearbyint(twipsParPixel)));
  double f = Formes::calculerFacteurÉcran(zone.width(), zone.height(), tpp);
  // The home panel is 9645 x 6690 twips at factor 1: a little wider than 640 pixels.
  f = std::min({f, zone.width() * 15.0 / 9645.0, zone.height() * 15.0 / 6690.0});
  return std::clamp(f, 1.0, 3.2);
}

namespace {

// The screen factor of the area as it is now, and the screens' font; true
// when the factor changed.
bool facteurDeLaZone(FenetrePrincipale *f) {
  Formes::définirZoneÉcrans(f->zone()->contentsRect().size());
  const double facteur = FacteurÉcranDeLaZone(f->zone()->viewport()->size(), mesureÉcran().twipsParPixel);
  // Compared before the new factor is stored, or the answer would be false at each call. The font
  // is applied even without a change.
  const bool changé = facteur != Formes::facteurÉcran();
  Formes::définirFacteurÉcran(facteur);
  état().FacteurÉcran = facteur;
  Formes::appliquerPoliceÉcran();
  return changé;
}

// The window manager maximises the window after it is shown: until the
// start screen is gone (three seconds at most), each new size of the area
// sets the factor again and lays the start screen out anew at it.
class SuiviDeLaZone : public QObject {
 public:
  // The main window owns the follower, which goes with it if the window closes before the start is
  // over.
  explicit SuiviDeLaZone(FenetrePrincipale *f) : QObject(f), m_fenêtre(f) {
    m_depuis.start();
    f->zone()->viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject *, QEvent *e) override {
    // False is returned on each path, so the area still handles its own resize.
    if (e->type() != QEvent::Resize || m_fini) return false;
    Ecran *départ = écranChargé(QStringLiteral("depart"));
    // Resizes may come before the start screen is loaded. Its absence ends the follow-up only
    // after it has been seen once.
    if (départ) m_départVu = true;
    if ((!départ && m_départVu) || m_depuis.elapsed() > 3000) {
      // deleteLater acts at a later turn of the event loop; m_fini keeps the resizes that arrive
      // in between from being handled.
      m_fini = true;
      deleteLater();
      return false;
    }
    // The factor is set first in the condition, so it follows the area even when no start screen
    // is there. m_relayage gathers a burst of resizes into one reload.
    if (facteurDeLaZone(m_fenêtre) && départ && !m_relayage) {
      // After the resize has been handled; the start sequence is begun again.
      m_relayage = true;
      QTimer::singleShot(0, this, [this] {
        m_relayage = false;
        auto *d = qobject_cast<EcranDepart *>(écranChargé(QStringLiteral("depart")));
        // The screen is looked up again, as it may have changed since the call was queued. A
        // stopped timer means that its sequence has begun and a reload would run it twice; an
        // equal width means that the screen already has the right size.
        if (d && d->Minuterie1.isActive() && d->width() != Formes::px(6795)) rechargerÉcran(QStringLiteral("depart"));
      });
    }
    return false;
  }

 private:
  FenetrePrincipale *m_fenêtre;
  QElapsedTimer m_depuis;
  bool m_départVu = false, m_fini = false, m_relayage = false;
};

}  // namespace

void ÉchelleDeLaZone(FenetrePrincipale *f) {
  if (f) {
    static QPointer<SuiviDeLaZone> suivi;
    // Only one follower at a time. The QPointer is null when the former one has already deleted
    // itself, and deleting null does nothing.
    delete suivi;
    // The area as it is now, its window's layout done (a shown window lays
    // its area out only at its next events): the start screen shows at once
    // at its size, and follows.
    if (f->layout()) f->layout()->activate();
    facteurDeLaZone(f);
    suivi = new SuiviDeLaZone(f);
  } else {
    // Without a main window there is no area to measure: the factor stays and the font alone is
    // applied.
    Formes::appliquerPoliceÉcran();
  }
}

// --- logon entry ------------------------------------------------------------

QString cheminEntréeSession() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative value is ignored, as the XDG base directory rules ask, and the usual folder under
  // the home is taken.
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/autostart/Mémento Foyalis.desktop");
}

std::optional<QByteArray> contenuEntréeSession(const QString &dossierProgramme) {
  // Cleaned so that a closing slash does not double: "/opt/foyalis/" gives "/opt/foyalis/Tivane".
  // The result is empty when the folder's name cannot be written in such an entry.
  const QString dossier = QDir::cleanPath(dossierProgramme);
  EntréeBureau e;
  e.nom = QStringLiteral("Mémento Foyalis");
  e.commentaire = QStringLiteral("Mémento de Foyalis");
  e.programme = dossier + QStringLiteral("/Tivane");
  e.dossier = dossier;
  return texteEntréeBureau(e);
}

bool CreateShortcut(const QByteArray &légendeVersion) {
  auto &p = paramètres();
  // The stored version tells that the entry was dealt with, so the file is written once for each
  // version and not at each start. The parameters must have been loaded before this is asked.
  if (légendeVersion == p.VersionInstallée) return true;
  const QString chemin = cheminEntréeSession();
  const std::optional<QByteArray> contenu = contenuEntréeSession(dossierLogiciel());
  if (!contenu) {
    // Told once for this version: the folder's name will not change by itself.
    MsgBox(QStringLiteral("Le mémento ne pourra pas s'ouvrir avec la session : le nom du dossier du programme "
                          "contient un caractère de commande (retour à la ligne, tabulation…) qu'une entrée "
                          "de démarrage ne peut pas porter.") +
               FinLigne + QStringLiteral("Installez Foyalis dans un dossier dont le nom n'en contient pas."),
           vbExclamation, TitreMessage);
    p.VersionInstallée = légendeVersion;
    EcrireParamètres();
    return false;
  }
  // A folder that cannot be made leaves the stored version as it was, which brings another try at
  // the next start.
  if (!QDir().mkpath(QFileInfo(chemin).absolutePath())) return false;
  // The safe replace: QSaveFile reports success after a failed flush.
  if (!remplacerFichier(chemin, *contenu)) return false;
  // Stored only now: a failed write is tried again at the next start.
  p.VersionInstallée = légendeVersion;
  EcrireParamètres();
  return true;
}

// --- start screen -----------------------------------------------------------

EcranDepart::EcranDepart() : Ecran(6795, 3735) {
  auto &é = état();
  é.AlbumVisionné = false;
  Minuterie1.setSingleShot(true);
  // Asked before aucunÉcranOuvert is called below. Coming from the albums, the user has already
  // seen this screen, so it waits 1 millisecond instead of 3 seconds.
  m_depuisAlbums = écranOuvert(QStringLiteral("Album"));
  Minuterie1.setInterval(m_depuisAlbums ? 1 : 3000);
  connect(&Minuterie1, &QTimer::timeout, this, &EcranDepart::Minuterie1Timer);
  aucunÉcranOuvert();
  é.AccèsRefusé = false;
  é.ÉtapeDépart = 1;
  // The menus stay off until EntrerDansLeLogiciel, so that no screen is opened before the password
  // and the parameters.
  menusPrincipaux(false);

  Formes::fondDe(this, QColor(192, 255, 255));
  setObjectName(QStringLiteral("depart"));

  Image1Départ = placer(new QLabel, 240, 360, 1455, 2775);
  Formes::fondDe(Image1Départ, QColor(0, 64, 192));
  Image1Départ->setFrameShape(QFrame::Panel);
  Image1Départ->setFrameShadow(QFrame::Sunken);
  {
    // A house under the sun.
    QPixmap image(Image1Départ->size());
    image.fill(QColor(0, 64, 192));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is in fractions of the label's size and so follows the screen factor. The base
    // of the roof and the top of the walls share 0.55 of the height, which joins them.
    const double w = image.width(), h = image.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 0));
    p.drawEllipse(QPointF(w * 0.72, h * 0.2), w * 0.12, w * 0.12);
    p.setBrush(QColor(192, 0, 0));
    p.drawPolygon(QPolygonF({QPointF(w * 0.1, h * 0.55), QPointF(w * 0.5, h * 0.35), QPointF(w * 0.9, h * 0.55)}));
    p.setBrush(QColor(255, 255, 192));
    p.drawRect(QRectF(w * 0.18, h * 0.55, w * 0.64, h * 0.3));
    p.setBrush(QColor(0, 128, 0));
    p.drawRect(QRectF(w * 0.44, h * 0.67, w * 0.14, h * 0.18));
    p.setBrush(QColor(128, 255, 255));
    p.drawRect(QRectF(w * 0.25, h * 0.61, w * 0.12, h * 0.08));
    p.drawRect(QRectF(w * 0.64, h * 0.61, w * 0.12, h * 0.08));
    p.setBrush(QColor(0, 192, 0));
    p.drawRect(QRectF(0, h * 0.85, w, h * 0.15));
    // p lives to the end of the block, so it is ended by hand: a pixmap should not be handed on
    // while a painter is active on it.
    p.end();
    Image1Départ->setPixmap(image);
  }

  // The left edge given here is provisional; the two halves are set side by side below, once their
  // text can be measured.
  auto titre = [this](int i, const QString &t, double gauche) {
    auto *l = placer(new QLabel(t), gauche, 600, 2700, 1000);
    QFont f(Polices()[0]);
    f.setPointSizeF(39.75 * Formes::facteurÉcran());
    f.setBold(true);
    l->setFont(f);
    Formes::texteDe(l, QColor(0, 0, 128));
    EtiquetteTitre.ajouter(i, l);
  };
  titre(0, QStringLiteral("Foya"), 2300);
  titre(1, QStringLiteral("lis"), 4290);
  // The two halves read as one word.
  {
    QLabel *a = EtiquetteTitre(0), *b = EtiquetteTitre(1);
    // Centres both halves as one word in the band of the captions beneath. If px(2040) is 136,
    // px(4500) is 300 and the halves measure 120 and 60, the first starts at 136 + (300 - 180) / 2
    // = 196 and the second at 316. The 2 extra pixels keep the last letter from being cut.
    const int la = a->fontMetrics().horizontalAdvance(a->text()), lb = b->fontMetrics().horizontalAdvance(b->text());
    const int gauche = Formes::px(2040) + (Formes::px(4500) - la - lb) / 2;
    a->setGeometry(gauche, a->y(), la + 2, a->height());
    b->setGeometry(gauche + la, b->y(), lb + 2, b->height());
    Formes::texteDe(b, QColor(0, 128, 0));
  }

  Etiquette3 = placer(new QLabel(versÉcran(LégendeVersion())), 2040, 2040, 4500, 375);
  policeDe(Etiquette3, 12, true, true);
  Etiquette3->setAlignment(Qt::AlignCenter);
  Formes::texteDe(Etiquette3, QColor(0, 0, 128));
  Etiquette4 = placer(new QLabel(QStringLiteral("Gestion du foyer")), 2040, 2640, 4500, 375);
  policeDe(Etiquette4, 10);
  Etiquette4->setAlignment(Qt::AlignCenter);

  // The notice, its frame and its button are built hidden; montrerAvis brings them out in a first
  // run.
  Forme1 = placer(new QFrame, 1920, 240, 4635, 2655);
  Forme1->setFrameShape(QFrame::StyledPanel);
  Forme1->setStyleSheet(QStringLiteral("QFrame { background: white; border: 1px solid #000080; border-radius: %1px; }")
                            .arg(Formes::px(180)));
  Forme1->hide();
  auto *avis = placer(new QLabel, 2100, 420, 4275, 2295);
  avis->setWordWrap(true);
  avis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  avis->setStyleSheet(QStringLiteral("background: transparent;"));
  avis->hide();
  Etiquette1.ajouter(0, avis);

  auto *continuer = placer(new QPushButton(QStringLiteral("&Continuer")), 3720, 3075, 1455, 420);
  policeDe(continuer, 9);
  continuer->hide();
  Commande1.ajouter(0, continuer);
  Commande1.surClic([this](int) { Continuer(); });

  // Font probe: Tahoma when the system has it, else Ms Sans Serif.
  if (!Initialiser()) return;
  // The probe sets the font on a real label and asks which family is used in fact. The size it
  // leaves there is replaced by policeDe after the choice.
  QFont sonde(QStringLiteral("Tahoma"));
  sonde.setPointSizeF(8 * Formes::facteurÉcran());
  avis->setFont(sonde);
  QString police = QStringLiteral("Tahoma");
  if (QFontInfo(avis->font()).family() != QLatin1String("Tahoma")) police = QStringLiteral("Ms Sans Serif");
  é.PoliceÉcran = police;
  Formes::définirPolice(police);
  Formes::appliquerPoliceÉcran();
  policeDe(avis, 10);

  // A QLabel has no click signal, so the release is caught by a filter. Each filter belongs to its
  // label and is destroyed with it.
  for (QLabel *l : {Image1Départ, Etiquette3, Etiquette4, avis, EtiquetteTitre(0), EtiquetteTitre(1)}) {
    auto *f = new FiltreEvenements(l);
    f->gestionnaire = [this](QObject *, QEvent *e) {
      if (e->type() == QEvent::MouseButtonRelease) clicÉtiquette();
      return false;
    };
    l->installEventFilter(f);
  }
}

QPoint EcranDepart::position(const QSize &zone) const {
  // Six tenths of half the free height: in an area 400 higher than the screen, the top is 200 x
  // 0.6 = 120, a little above the centre.
  return {std::max(0, (zone.width() - width()) / 2), std::max(0, static_cast<int>((zone.height() - height()) / 2 * 0.6))};
}

void LirePageImprimante() {
  const Imprimante &imp = imprimante();
  // A negative measure counts as 0 before rounding.
  état().HauteurImprimante = static_cast<int>(std::nearbyint(std::max(0.0, imp.Height())));
  état().LargeurImprimante = static_cast<int>(std::nearbyint(std::max(0.0, imp.Width())));
}

// The wait starts once the screen is loaded, so the time taken to build it is not taken from the
// three seconds.
void EcranDepart::aprèsChargement() { Minuterie1.start(); }

void EcranDepart::clicÉtiquette() {
  // After a refused password the start screen stays; a click on one of its labels asks for it
  // again. At other times the click does nothing.
  if (état().AccèsRefusé) VérifierAccès();
}

void EcranDepart::Minuterie1Timer() {
  // AprèsMotPasseDépart also calls this directly; stopping the timer here keeps the sequence from
  // running a second time.
  Minuterie1.stop();
  // The printer is asked for its page once the start screen is painted: the
  // probe may wait on a print server.
  LirePageImprimante();
  QPointer<EcranDepart> moi(this);
  auto &é = état();
  auto &p = paramètres();
  if (LecteurAdressesInternet()) LecteurAdressesInternet()(trouverFichier(dossierLogiciel() + QStringLiteral("internet.txt")));
  if (auto *f = fenêtrePrincipale()) {
    f->rapport->setEnabled(false);
    f->Opération->setEnabled(false);
    f->hist->setEnabled(false);
    f->fichier->setEnabled(false);
  }
  // The order counts: CreateShortcut compares with the version read from the parameters and may
  // write them back, so they must be loaded first.
  ChargerParamètres();
  CreateShortcut(LégendeVersion());
  RéparerParamètres();
  // Edits the last run's end could not write: where their copies are, once.
  if (const QString avis = MessageRécupérations(PrendreRécupérations()); !avis.isEmpty()) {
    MsgBox(avis, vbExclamation, TitreMessage);
    if (!moi || moi->déchargé()) return;
  }
  if (p.DossierDonnées.isEmpty()) {
    // First run.
    p.DossierDonnées = depuisÉcran(dossierLogiciel());
    p.DossierCopie = "A:\\";
    // Starting values held in memory; the options screen that follows the notice lets the user
    // change them.
    p.JoursAvisÉchéance = 21;
    p.VirguleDécimale = -1;
    p.ChoixMilliers = 0;
    p.OuvrirBilanDépart = 0;
    p.MotPasseSortieAlbum = 0;
    é.ÉtapeDépart = -98;
    // A stored program password is asked before the first-run options
    // (which can change it) are reached.
    if (!g_motPasseDonnéPremierDépart && LireMotPasseDépart() && é.MotPasseDépartDéfini) {
      // The flag sends the end of the password screen back to this method rather than into the
      // program. The second pass finds the password already given and does not ask again.
      g_avisAprèsMotPasse = true;
      chargerÉcran(QStringLiteral("motpasse"), Ouverture::enMode(2));
      return;
    }
    montrerAvis();
    return;
  }
  // The folder must end in a separator, as file names are put straight after it: "C:\DATA" becomes
  // "C:\DATA\". On a removable drive only the root is kept: "A:\DATA\" becomes "A:\".
  if (!p.DossierDonnées.endsWith('\\') && !p.DossierDonnées.endsWith('/')) p.DossierDonnées += '\\';
  if (estAmovible(versÉcran(p.DossierDonnées.left(2)))) p.DossierDonnées = p.DossierDonnées.left(2) + "\\";
  {
    // defaut2 holds the values of the run's start, not the run's own.
    const QByteArray nomFichier = é.NomFichier, dateCopie = p.DateCopie;
    LireParamètresAffichage();
    // Reading the display settings overwrites both values. Back from the albums the run is already
    // under way, so its own file name and copy date are put back.
    if (m_depuisAlbums) {
      é.NomFichier = nomFichier;
      p.DateCopie = dateCopie;
    }
  }
  relireMagasin(NomMagasin::Symboles);
  if (servicesÉcrans().AffFichiersRécents) servicesÉcrans().AffFichiersRécents();
  if (!moi) return;
  contrôleDate();
  if (!moi || moi->déchargé()) return;
  // Program password, unless it was given earlier in this first run (before
  // the notice): it is asked once.
  const bool déjàDonné = std::exchange(g_motPasseDonnéPremierDépart, false);
  // The exchange above has lowered the flag, so the exemption serves once: a later pass asks for
  // the password as usual.
  if (!déjàDonné && LireMotPasseDépart() && é.MotPasseDépartDéfini) {
    chargerÉcran(QStringLiteral("motpasse"), Ouverture::enMode(2));
    return;
  }
  chargerÉcran(QStringLiteral("fond"));
  if (FenetrePrincipale *f = fenêtrePrincipale()) f->arrangerÉcrans();
}

void EcranDepart::contrôleDate() {
  auto &é = état();
  auto &p = paramètres();
  é.DateConfirmée = false;
  const qint32 jour = JourDuJour();
  // No stored day, or fewer than 91 days since it, is accepted unasked. With 1000 stored, day 1090
  // passes (90) and day 1091 is asked about. An earlier day gives a negative difference and passes
  // too.
  if (p.DernierJour < 1 || jour - p.DernierJour < 91) {
    p.DernierJour = jour;
    é.DateConfirmée = true;
    return;
  }
  const QDate d = aujourdhui();
  const QString texte = QStringLiteral("La date indiquée par cet ordinateur est le ") +
                        QLocale(QLocale::French).toString(d, QStringLiteral("d MMMM yyyy")) + QStringLiteral(".") +
                        FinLigne + FinLigne + QStringLiteral("Est-ce vraiment la date du jour?");
  // No is the default button, so a hasty Enter does not confirm. After No the stored day stays and
  // DateConfirmée remains false.
  if (MsgBox(texte, vbYesNo | vbExclamation | vbDefaultButton2, TitreMessage) == vbYes) {
    p.DernierJour = jour;
    é.DateConfirmée = true;
  }
}

void EcranDepart::montrerAvis() {
  Minuterie1.stop();
  Etiquette3->hide();
  Etiquette4->hide();
  // The frame is raised first, then the text and the button, so that its white ground does not
  // cover the text.
  Forme1->raise();
  Forme1->show();
  QLabel *avis = Etiquette1(0);
  avis->setText(QStringLiteral("Comme vous utilisez ce logiciel pour la première fois, nous allons vous demander de "
                               "définir certaines options du logiciel.") +
                QStringLiteral("\n\n") + QStringLiteral("Vous pourrez toujours modifier ces choix."));
  avis->raise();
  avis->show();
  Commande1(0)->raise();
  Commande1(0)->show();
  Commande1(0)->setFocus();
  état().ÉtapeDépart = -98;
}

void EcranDepart::Continuer() {
  aucunÉcranOuvert();
  // Set before the options screen is loaded, which can then find the step of a first run. The
  // start screen unloads itself here, so no member is used afterwards.
  état().ÉtapeDépart = -99;
  déchargerÉcran(QStringLiteral("parametre"));
  déchargerÉcran(QStringLiteral("depart"));
  chargerÉcran(QStringLiteral("parametre"));
}

// --- entry into the program -------------------------------------------------

void EntrerDansLeLogiciel() {
  auto &é = état();
  auto &p = paramètres();
  auto &s = servicesÉcrans();
  // Tested before the state is touched: access to the program is not granted while the first run
  // is pending.
  if (g_avisAprèsMotPasse) {
    // The first run is still pending: its notice, not the program.
    AprèsMotPasseDépart();
    return;
  }
  é.ÉtapeDépart = 0;
  é.AccèsAccordé = true;
  // Without a data file no last report can be shown; 0 matches no case of the switch below.
  if (é.NomFichier.isEmpty()) p.DernierBilan = 0;
  if (s.OuvrirFichier) s.OuvrirFichier(Lecture::Tout);
  déchargerÉcran(QStringLiteral("depart"));
  menusPrincipaux(true);
  // An opening counts as failed when no file is named or when the service says so. The file's own
  // password is asked only for one that did open.
  const bool échec = é.NomFichier.isEmpty() || (s.ÉchecOuverture && s.ÉchecOuverture());
  if (échec) {
    é.NomFichier.clear();
    é.NbTitres = 0;
  } else if (s.VérifierMotPasse) {
    s.VérifierMotPasse();
  }
  // The home screen must be there to receive the report. A number outside the four cases opens
  // nothing.
  if (p.OuvrirBilanDépart != 0 && écranOuvert(QStringLiteral("fond"))) {
    switch (p.DernierBilan) {
      case 3: OuvrirÉcran(QStringLiteral("rapport1")); break;
      case 9: OuvrirÉcran(QStringLiteral("ractif")); break;
      case 18: OuvrirÉcran(QStringLiteral("bilaninv")); break;
      case 20: OuvrirÉcran(QStringLiteral("bilanbud")); break;
      default: break;
    }
  }
}

void AprèsMotPasseDépart() {
  auto &é = état();
  é.AccèsRefusé = false;
  é.AccèsAccordé = true;
  if (g_avisAprèsMotPasse) {
    // Changed before any screen is unloaded or loaded, so that code run by those calls sees the
    // password as given and no notice waiting.
    g_avisAprèsMotPasse = false;
    g_motPasseDonnéPremierDépart = true;
    déchargerÉcran(QStringLiteral("motpasse"));
    déchargerÉcran(QStringLiteral("fond"));
    // The start screen still loaded is used, else a new one is made. Its timer is stopped and the
    // sequence run at once, without the three seconds' wait.
    auto *d = qobject_cast<EcranDepart *>(écranChargé(QStringLiteral("depart")));
    if (!d) d = qobject_cast<EcranDepart *>(chargerÉcran(QStringLiteral("depart")));
    if (d) {
      d->Minuterie1.stop();
      d->Minuterie1Timer();
    }
    return;
  }
  déchargerÉcran(QStringLiteral("motpasse"));
  chargerÉcran(QStringLiteral("fond"));
}

// Ends the options of a first run by starting again from the start screen: its sequence then reads
// the parameters as chosen and takes the ordinary way in. The open screens are closed before the
// reload.
void AprèsOptionsPremierDépart() {
  if (auto *f = fenêtrePrincipale()) {
    f->fichier->setEnabled(true);
    f->Opération->setEnabled(true);
  }
  déchargerÉcran(QStringLiteral("parametre"));
  FermerÉcrans(0);
  rechargerÉcran(QStringLiteral("depart"));
}
