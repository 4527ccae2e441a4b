/*
 * Sets up the process once for a whole fuzzing run, then hands each input to cible() in emptied
 * folders. LLVMFuzzerInitialize creates the offscreen Qt application, the work folder, the boxes'
 * test mode and a fixed date. LLVMFuzzerTestOneInput then resets the folders, the boxes and the
 * data folder setting before each call. The path helpers build on racine(), which is empty until
 * the initialization sets it, so they must not be used earlier.
 */
#include "core/avertissements.h"
#include "fuzz/commun.h"

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/boitesdialogue.h"
#include "platform/chemins.h"
#include "platform/sortieimprimante.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstdint>
#include <unistd.h>

namespace {

QString &racine() {
  static QString r;
  return r;
}

// Empties a folder; most inputs of most targets leave nothing to remove.
void viderDossier(const QString &chemin) {
  QDir d(chemin);
  // Hidden and system entries count as content, so a folder holding just a dot file is still
  // emptied. A missing folder goes on to mkpath, which creates it.
  if (d.exists() && d.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) return;
  d.removeRecursively();
  QDir().mkpath(chemin);
}

}  // namespace

namespace fuzz {

QString dossier() { return racine(); }
QString programme() { return racine() + QStringLiteral("prog/"); }
QString données() { return racine() + QStringLiteral("donnees/"); }

void écrire(const QString &chemin, const QByteArray &octets) {
  QDir().mkpath(QFileInfo(chemin).path());
  QFile f(chemin);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(octets);
}

void écrireConteneur(const QString &chemin, const QByteArray &texte) {
  // The text is cut to the container's limit, and an empty one becomes a single space, so the
  // writer gets between one byte and the maximum.
  QByteArray t = texte.left(static_cast<qsizetype>(LongueurMaximaleTexte));
  if (t.isEmpty()) t = " ";
  EcrireFichierCompressé(t, chemin, QString());
}

// Splits at '$' and reads the costs from the fourth part. "$a$b$m=1024,t=3,p=1" splits into "",
// "a", "b" and "m=1024,t=3,p=1", and gives true; t=4 gives false, as does a number that cannot be
// read or t written before m.
bool empreinteÀBasCoût(const QByteArray &empreinte) {
  const QList<QByteArray> parties = empreinte.split('$');
  if (parties.size() < 4) return false;
  const QList<QByteArray> coûts = parties[3].split(',');
  if (coûts.size() < 2 || !coûts[0].startsWith("m=") || !coûts[1].startsWith("t=")) return false;
  bool bonM = false, bonT = false;
  const qulonglong m = coûts[0].mid(2).toULongLong(&bonM), t = coûts[1].mid(2).toULongLong(&bonT);
  return bonM && bonT && m <= 1024 && t <= 3;
}

// Pads with empty parts up to n, so callers may index p[n - 1] unchecked. With n = 3, "a",
// separator, "b" gives "a", "b" and "". Once n - 1 parts are cut, later separators stay in the
// last part.
QList<QByteArray> parts(const QByteArray &entrée, int n) {
  QList<QByteArray> r;
  qsizetype début = 0;
  while (r.size() < n - 1) {
    const qsizetype fin = entrée.indexOf("\x01\x02", début);
    if (fin < 0) break;
    r.append(entrée.mid(début, fin - début));
    début = fin + 2;
  }
  r.append(entrée.mid(début));
  while (r.size() < n) r.append(QByteArray());
  return r;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  // QApplication keeps a reference to argc and uses argv for its whole life, so these are static
  // instead of local.
  static int qtArgc = 1;
  static char nom[] = "fuzz";
  static char *qtArgv[] = {nom, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  new QApplication(qtArgc, qtArgv);
  brancherBoîtesDialogue();
  avertissements() = {montrerAvis, [] { return Boites::sansAttente(); }};
  brancherSortieImprimante();
  // A folder of this process in the per-user Temp folder (fuzz.sh gives each
  // target a cache folder of its own and removes it after the run).
  racine() = dossierTemp() + QStringLiteral("travail-") + QString::number(::getpid()) + QLatin1Char('/');
  // Creates the folder as well as emptying it; racine() must be set by then, as programme() below
  // depends on it.
  viderDossier(racine());
  QDir().mkpath(fuzz::programme());
  fixerDossierLogiciel(fuzz::programme());
  Boites::activerModeTest();
  Boites::surBoiteSansReponse([](const Boites::Vue &) {});
  // A fixed day makes an input give the same result whenever it is replayed.
  fixerAujourdhui(QDate(2025, 6, 15));
  calculerDatesDuJour();
  // Digests made here must not cost the per-input time.
  RéglerCoûtEmpreinte(1, 8192);
  (void)argc;
  (void)argv;
  return 0;
}

// Other global state carries over from one input to the next, so a target that depends on a
// setting must set it itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *données, size_t taille) {
  viderDossier(fuzz::programme());
  viderDossier(fuzz::données());
  Boites::effacer();
  paramètres().DossierDonnées = QFile::encodeName(fuzz::données());
  cible(QByteArray(reinterpret_cast<const char *>(données), static_cast<qsizetype>(taille)));
  return 0;
}
