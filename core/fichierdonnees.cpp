/*
 * Keeps the head of the portfolio file consistent, creates empty data files, and passes opening
 * and journal calls on to the routines the portfolio plugs in. The password block carries two
 * fields copied from the accounts line, so both functions that write it to disk pass it through
 * AvecChampsCohérence first. State is shared through function statics, état() and magasins(),
 * where ÉchecOuverture says whether a creation or an opening failed.
 */
#include "core/fichierdonnees.h"

#include "core/conteneur.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/avertissements.h"
#include "platform/chemins.h"
#include "platform/texte.h"

#include <QFileInfo>
#include <utility>

namespace {

std::function<void()> &contrôleMotPasse() {
  static std::function<void()> f;
  return f;
}


}  // namespace

DonnéesFichier &donnéesFichier() {
  static DonnéesFichier d;
  return d;
}

LignesRevenus &BlocsRevenus() {
  static LignesRevenus l;
  return l;
}

QByteArray AvecChampsCohérence(QByteArray bloc, const QByteArray &listeComptes) {
  if (bloc.size() < LongueurBlocMotPasse) bloc = LSet(bloc, LongueurBlocMotPasse);
  // With an accounts line of two entries (62 bytes), position 450 gets its bytes 1 to 10 and
  // position 50 its bytes 32 to 41, the start of the last entry.
  MidSet(bloc, 450, 10, LSet(Left(listeComptes, 10), 10));
  MidSet(bloc, 50, 10, LSet(Left(Right(listeComptes, LongueurCaseCompte), 10), 10));
  return bloc;
}

bool BlocCohérent(const QByteArray &bloc, const QByteArray &listeComptes) {
  const QByteArray attendu = AvecChampsCohérence(Space(LongueurBlocMotPasse), listeComptes);
  return Mid(bloc, 50, 10) == Mid(attendu, 50, 10) && Mid(bloc, 450, 10) == Mid(attendu, 450, 10);
}

void InstallerContrôleMotPasse(std::function<void()> contrôle) { contrôleMotPasse() = std::move(contrôle); }

const std::function<void()> &contrôleMotPasseFichier() { return contrôleMotPasse(); }

const QByteArray &ModèleBloc() {
  // A fixed filler of codes 48 to 89, the same in every run and installation.
  static const QByteArray modèle = [] {
    // Data files hold this filler, so a change of seed or step would make a file without password
    // look protected.
    QByteArray b(LongueurBlocMotPasse, ' ');
    quint32 x = 0x2F6D1C3Bu;
    for (int i = 0; i < LongueurBlocMotPasse; ++i) {
      x = x * 1103515245u + 12345u;
      b[i] = static_cast<char>(48 + (x >> 16) % 42);
    }
    return b;
  }();
  return modèle;
}

bool RemplacerBlocMotPasse(const QByteArray &bloc) {
  DonnéesFichier &d = donnéesFichier();
  const QString chemin = cheminFichierDonnées(QStringLiteral(".ACH"));
  QByteArray texte;
  if (chemin.isEmpty() || LireFichierCompressé(texte, chemin) != ÉtatLecture::Lu) return false;
  const qsizetype fin1 = FinDeLigne(texte, 0);
  const qsizetype fin2 = fin1 < 0 ? -1 : FinDeLigne(texte, fin1 + 2);
  const qsizetype fin3 = fin2 < 0 ? -1 : FinDeLigne(texte, fin2 + 2);
  // Stops when the block on disk is no longer the one in memory, so a file whose block changed
  // since it was read is not overwritten.
  if (fin3 < 0 || texte.left(fin1) != d.BlocMotPasse) return false;
  const QByteArray neuf = AvecChampsCohérence(bloc, texte.mid(fin2 + 2, fin3 - fin2 - 2));
  texte.replace(0, fin1, neuf);
  if (EcrireFichierCompressé(texte, chemin, QString(), Droits::Personnels) != RésultatÉcriture::Écrit) return false;
  // Memory follows only once the write has succeeded.
  d.BlocMotPasse = neuf;
  return true;
}

void CréerFichier() {
  ÉtatProgramme &é = état();
  ÉtatMagasins &mg = magasins();
  DonnéesFichier &d = donnéesFichier();
  // Its destructor clears FichierEnCréation on every way out, the early returns included.
  struct FinCréation {
    ~FinCréation() { état().FichierEnCréation = false; }
  } fin;
  mg.ÉchecOuverture = false;
  if (const auto &f = magasin(NomMagasin::Inventaire).vider) f();
  if (const auto &f = magasin(NomMagasin::Emprunts).vider) f();
  EffaceTables();
  é.MotPasseEnAttente = false;

  const QString dossier = dossierDonnées();
  const QString échec =
      QStringLiteral("Impossible de créer le fichier « ") + dossier + versÉcran(é.NomFichier) + QStringLiteral(" ».");
  // A data file is created only where none of its six files is: an existing
  // file, damaged or not, is never replaced by an empty one.
  bool existe = false;
  for (const char *extension : ExtensionsFichierDonnées) {
    const QString chemin = cheminFichierDonnées(QString::fromLatin1(extension));
    if (chemin.isEmpty()) {
      avertir({échec, vbExclamation});
      mg.ÉchecOuverture = true;
      return;
    }
    existe = existe || QFileInfo::exists(chemin);
  }
  if (existe) {
    avertir({échec + QStringLiteral("\r\nUn fichier de ce nom existe déjà dans ce dossier; il n'est pas remplacé."),
             vbExclamation});
    mg.ÉchecOuverture = true;
    return;
  }

  CréerDossier(dossier);
  // No accounts yet, so both fields are blank; two equal blocks mean no password.
  d.BlocMotPasse = AvecChampsCohérence(ModèleBloc(), QByteArray());
  d.BlocSansMotPasse = d.BlocMotPasse;
  d.LigneMarché = QByteArray(LongueurLigneMarché, '0');
  // The last CRLF ends an empty accounts line: RemplacerBlocMotPasse needs three line ends to
  // accept the file.
  QByteArray texte = d.BlocMotPasse + CRLF + d.LigneMarché + CRLF + CRLF;
  if (EcrireFichierCompressé(texte, cheminFichierDonnées(QStringLiteral(".ACH")), dossier, Droits::Personnels) !=
      RésultatÉcriture::Écrit) {
    avertir({échec, vbExclamation});
    mg.ÉchecOuverture = true;
    return;
  }
  é.NbTitres = 0;
  OublierPlacement();
}

// ---------------------------------------------------------------------------
// What the portfolio lends

namespace {

// The data file a living LectureFraîche holds as read, and what of it is
// still to be skipped once.
struct Fraîcheur {
  bool active = false, fichier = false, historique = false;
  QByteArray nom;
};
Fraîcheur &fraîcheur() {
  static Fraîcheur f;
  return f;
}

// The exchange uses the flag up even when the checks after it fail, so each kind of read can be
// skipped only at its first call.
bool lectureÉvitée(bool Fraîcheur::*quoi) {
  Fraîcheur &f = fraîcheur();
  if (!f.active || !std::exchange(f.*quoi, false)) return false;
  return état().SectionChargée == 1 && état().NomFichier == f.nom && !magasins().ÉchecOuverture;
}

}  // namespace

// Takes the name at construction, so it must be made after the file was opened. One record serves
// every instance: two must not overlap.
LectureFraîche::LectureFraîche() { fraîcheur() = {true, true, true, état().NomFichier}; }

LectureFraîche::~LectureFraîche() { fraîcheur() = {}; }

void OuvrirFichier(Lecture lecture) {
  if (lectureÉvitée(&Fraîcheur::fichier)) return;
  if (const auto &f = servicesFichierDonnées().OuvrirFichier) f(lecture);
}

void LireHistorique() {
  if (lectureÉvitée(&Fraîcheur::historique)) return;
  if (const auto &f = servicesFichierDonnées().LireHistorique) f();
}

IssueOuverture OuvrirAvecHistorique() {
  const auto &é = état();
  auto &mg = magasins();
  OuvrirFichier();
  // Tested in this order, a missing file is told apart from one closed during opening, which
  // leaves the name empty; the journal is read only past both tests.
  if (mg.ÉchecOuverture) return IssueOuverture::Absent;
  if (é.NomFichier.isEmpty()) return IssueOuverture::Fermé;
  LireHistorique();
  return IssueOuverture::Ouvert;
}

void OublierPlacement() {
  if (const auto &f = servicesFichierDonnées().OublierPlacement) f();
}

int TypePlacementCourant() {
  const auto &f = servicesFichierDonnées().TypePlacement;
  return f ? f() : 0;
}
