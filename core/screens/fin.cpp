#include "core/screens/fin.h"

#include "core/screens/fond.h"
#include "core/avertissements.h"
#include "core/calcul.h"
#include "core/conventions.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/screens/fenetreprincipale.h"
#include "core/magasins.h"
#include "core/occupation.h"
#include "core/tableecrans.h"
#include "core/parametres.h"
#include "core/recuperation.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool g_finEffectuée = false;
bool g_finAnnulée = false;

// What tells a rewrite of the agenda apart within this run: date-time and size.
QByteArray signature(const QString &chemin) {
  const QFileInfo f(chemin);
  if (!f.exists()) return {};
  return DateHeureFichier(chemin) + ' ' + QByteArray::number(f.size());
}

QByteArray lireStamp() {
  QFile f(trouverFichier(FichierStampMémento()));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray ligne = f.readLine(4096);
  while (ligne.endsWith('\n') || ligne.endsWith('\r')) ligne.chop(1);
  return ligne;
}

void appeler(const std::function<void()> &f) {
  if (f) f();
}

int g_tubeSignal[2] = {-1, -1};

void surSignal(int) {
  const char c = 't';
  const ssize_t n = ::write(g_tubeSignal[0], &c, 1);
  (void)n;
}

}  // namespace

std::function<void()> &ArrêtMiseÀJour() {
  static std::function<void()> f;
  return f;
}

void FinExterne() {
  // The session's end and SIGTERM cannot be refused: a quote update stops first.
  if (MiseÀJourEnCours() && ArrêtMiseÀJour()) ArrêtMiseÀJour()();
  // Nobody may be there to answer a box: none waits.
  Boites::sansAttente(true);
  FinProgramme();
  Boites::sansAttente(false);
  appeler(servicesÉcrans().Quitter);
}

QByteArray DateHeureFichier(const QString &chemin) {
  if (chemin.isEmpty()) return {};
  const QFileInfo f(chemin);
  if (!f.exists()) return {};
  return f.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
}

QString FichierStampMémento() { return dossierLogiciel() + QStringLiteral("Memento.dat"); }

RésultatPurge PurgeMémento() {
  EntréeMagasin &m = magasin(NomMagasin::Mémento);
  const auto purger = servicesAgenda().Purger;
  if (!purger || !m.texte || !m.lire || !m.fichier || !m.enregistrer) return RésultatPurge::Aucune;
  const QString agenda = m.fichier();
  if (agenda.isEmpty() || !QFileInfo::exists(agenda)) return RésultatPurge::Aucune;
  if (DateHeureFichier(agenda) == lireStamp()) return RésultatPurge::Aucune;

  m.lire();
  QByteArray lue = signature(agenda);
  // A file that could not be read (damaged, copied aside) is left as it is.
  if (m.texte()->isEmpty()) return RésultatPurge::Aucune;

  FermerÉcrans(0);
  déchargerÉcran(QStringLiteral("gfichier"));
  if (m.texte()->size() > 160000) {
    auto *fond = qobject_cast<EcranFond *>(écranChargé(QStringLiteral("fond")));
    if (fond && fond->isVisible()) fond->cacherPourMiseÀJour(QStringLiteral("Mise à jour du Mémento"));
  }

  const QDate jour = aujourdhui();
  const int durée = paramètres().DuréeMémento;

  // The reminder may rewrite the agenda meanwhile: purge what is there now.
  QByteArray gardé;
  for (int essai = 0; essai < 10; ++essai) {
    gardé = *m.texte();
    if (!purger(gardé, jour, durée)) return RésultatPurge::Aucune;
    const QByteArray maintenant = signature(agenda);
    if (maintenant == lue) break;
    m.lire();
    lue = maintenant;
    if (m.texte()->isEmpty()) return RésultatPurge::Aucune;
  }

  *m.texte() = gardé;
  m.marquer(true);
  m.enregistrer();
  if (m.modifié()) return RésultatPurge::ÉchecÉcriture;
  const QByteArray nouvelle = DateHeureFichier(agenda);
  if (nouvelle.isEmpty()) return RésultatPurge::Purgée;
  remplacerFichier(trouverFichier(FichierStampMémento()), nouvelle + "\r\n");
  return RésultatPurge::Purgée;
}

void ExécuterFin() {
  auto &é = état();
  // A run whose user never got in: nothing is written. A user let in earlier
  // and asked the password again (leaving the albums) gets the whole end.
  if (é.AccèsRefusé && !é.AccèsAccordé) return;
  // What is typed on the open screen is not lost (a sale or a journal
  // correction too); asked once, before the saves and their retries.
  g_finAnnulée = false;
  // A field refused: the user goes back to it.
  if (!engagerÉcranOuvert(Engagement::Fin)) {
    g_finAnnulée = true;
    return;
  }
  // The open screen keeps its texts: the user may go back to it.
  for (;;) {
    ÉchecsÉcritureDifférés échecs;
    if (servicesÉcrans().EnregistrerToutSansFermer) servicesÉcrans().EnregistrerToutSansFermer();
    else EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
    enregistrerMagasin(NomMagasin::Symboles);
    if (échecs.fichiers().isEmpty()) break;
    // Nobody can answer (the session ends): the edits are kept for the user.
    if (const auto &personne = avertissements().personne; personne && personne()) {
      avertir({MessageCopiesGardées(échecs.fichiers(), garderModificationsNonEnregistrées()), vbExclamation,
               TitreMessage});
      break;
    }
    const ChoixAprèsÉchec choix = DemanderAprèsÉchec(échecs.fichiers(), true);
    if (choix == ChoixAprèsÉchec::Réessayer) continue;
    if (choix == ChoixAprèsÉchec::Rester) {
      g_finAnnulée = true;
      return;
    }
    break;
  }
  OublierPlacement();
  EcrireParamètresAffichage();
  // Ended from the album screen: its settings, as leaving it writes them.
  if (écranOuvert(QStringLiteral("Album"))) EcrireParamètresAlbum();
  if (é.DateConfirmée) PurgeMémento();
}

void FinProgramme() {
  if (g_finEffectuée) return;
  g_finEffectuée = true;
  ExécuterFin();
  // The user went back to the program: a later end runs again.
  if (g_finAnnulée) g_finEffectuée = false;
}

bool FinEffectuée() { return g_finEffectuée; }

bool FinAnnulée() { return g_finAnnulée; }

namespace fin_essai {
void réarmer() {
  g_finEffectuée = false;
  g_finAnnulée = false;
}
}  // namespace fin_essai

void installerFinProgramme(QCoreApplication *app) {
  servicesÉcrans().FinProgramme = [] { FinProgramme(); };
  if (!app) return;
  QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { FinProgramme(); });
  if (auto *g = qobject_cast<QGuiApplication *>(app))
    QObject::connect(g, &QGuiApplication::commitDataRequest, g, [](QSessionManager &) { FinExterne(); },
                     Qt::DirectConnection);
  if (g_tubeSignal[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_tubeSignal) == 0) {
    auto *n = new QSocketNotifier(g_tubeSignal[1], QSocketNotifier::Read, app);
    QObject::connect(n, &QSocketNotifier::activated, app, [n] {
      char c;
      const ssize_t lu = ::read(g_tubeSignal[1], &c, 1);
      (void)lu;
      n->setEnabled(false);
      FinExterne();
    });
    struct sigaction sa {};
    sa.sa_handler = surSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
  }
}

ÉtatRas &étatRas() {
  static ÉtatRas r;
  return r;
}

void RaccrocherInternet() {
  if (RequêteEnCours()) return;
  auto &r = étatRas();
  // No dial-up service here: the enumeration succeeds and returns nothing.
  r.RésultatRas = 0;
  r.ConnexionsTrouvées = 0;
}
