/*
 * Holds the table of stores and moves their texts to and from disk, telling the user when that
 * fails. Callers act on a store through the callbacks of its entry, and lireMagasin and the écrire
 * functions do the file work. A failed read can put a path in one of two sets of blocked files,
 * which the writes consult before touching the disk. A failed write ends in signalerÉchecÉcriture,
 * which shows a box or, while an ÉchecsÉcritureDifférés lives, collects the path so that laisser
 * can ask one question. EnregistrerTout saves in enum order; LaisserSection and LaisserÉcran must
 * return true before a text is replaced.
 */
#include "core/magasins.h"
#include "core/echecsdifferes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/entierlu.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/parametres.h"
#include "core/avertissements.h"
#include "platform/chemins.h"
#include "platform/texte.h"

ÉtatMagasins &magasins() {
  static ÉtatMagasins m;
  return m;
}

namespace {

// The open screen, as the screen change last told it.
QString &écranAnnoncé() {
  static QString e;
  return e;
}

}  // namespace

// ---------------------------------------------------------------------------
// The list of stores

EntréeMagasin &magasin(NomMagasin nom) {
  // The enum value is the index, so the table's size depends on Symboles staying last: it is 9
  // today, which gives 10 entries. An enumerator added after it would index past the end.
  static EntréeMagasin liste[static_cast<int>(NomMagasin::Symboles) + 1];
  return liste[static_cast<int>(nom)];
}

namespace {

constexpr int NombreMagasins = static_cast<int>(NomMagasin::Symboles) + 1;

// A range test on the enum order: Inventaire (5) to Portefeuille (8). A store that is not a
// section must not be placed between them, or EnregistrerTout and LaisserÉcran would treat it as
// one.
bool estSection(NomMagasin nom) { return nom >= NomMagasin::Inventaire && nom <= NomMagasin::Portefeuille; }

}  // namespace

// Section numbers do not follow the enum order: section 1 is Portefeuille, enum value 8, while
// section 2 is Inventaire, value 5. Convert through this switch, never by a cast.
EntréeMagasin *magasinDeSection(int section) {
  switch (section) {
    case 1: return &magasin(NomMagasin::Portefeuille);
    case 2: return &magasin(NomMagasin::Inventaire);
    case 3: return &magasin(NomMagasin::Budget);
    case 4: return &magasin(NomMagasin::Emprunts);
    default: return nullptr;
  }
}

ServicesFichierDonnées &servicesFichierDonnées() {
  static ServicesFichierDonnées s;
  return s;
}

ServicesAgenda &servicesAgenda() {
  static ServicesAgenda s;
  return s;
}

bool portefeuilleChargé() { return état().SectionChargée == 1; }

bool portefeuilleEnAttente() { return portefeuilleChargé() && magasinModifié(NomMagasin::Portefeuille); }

bool sectionEnAttente(int section) {
  const EntréeMagasin *m = magasinDeSection(section);
  // The cheap state tests come first, and the store's own callback is asked last. A data file
  // without a name counts as nothing pending, even when the store is marked changed.
  return m && m->modifié && !état().NomFichier.isEmpty() && état().SectionChargée == section && m->modifié();
}

bool fichierEnAttente(const QString &chemin) {
  const QString absolu = QFileInfo(chemin).absoluteFilePath();
  for (int i = 0; i < NombreMagasins; ++i) {
    const EntréeMagasin &m = magasin(static_cast<NomMagasin>(i));
    // Both sides are made absolute before the comparison, so a relative and a full path to one
    // file match. The comparison itself is case-sensitive.
    if (m.fichier && m.modifié && m.modifié() && QFileInfo(m.fichier()).absoluteFilePath() == absolu) return true;
  }
  return false;
}

// The name is kept for EnregistrerTout, which later compares it with écrans. A store that does not
// list the new screen is told "", which is how it learns that its own screen is no longer the open
// one.
void annoncerÉcranOuvert(const QString &écran) {
  écranAnnoncé() = écran;
  for (int i = 0; i < NombreMagasins; ++i) {
    const EntréeMagasin &m = magasin(static_cast<NomMagasin>(i));
    if (m.surÉcran) m.surÉcran(m.écrans.contains(écran) ? écran : QString());
  }
}

void relireMagasin(NomMagasin nom) {
  if (const auto &f = magasin(nom).lire) f();
}

void enregistrerMagasin(NomMagasin nom) {
  if (const auto &f = magasin(nom).enregistrer) f();
}

void marquerMagasin(NomMagasin nom, bool modifié) {
  if (const auto &f = magasin(nom).marquer) f(modifié);
}

bool magasinModifié(NomMagasin nom) {
  const auto &f = magasin(nom).modifié;
  return f && f();
}

// Empties first and clears the flag last, so the store ends as unchanged even if emptying touched
// its flag. The edits are lost without a question; use laisser's path when they must be offered
// for saving.
void oublierMagasin(NomMagasin nom) {
  if (const auto &f = magasin(nom).vider) f();
  marquerMagasin(nom, false);
}

// ---------------------------------------------------------------------------
// Paths

QString dossierDonnées() { return dossierDonnéesNatif(); }

QString cheminDeBase(const QString &dossier, const QString &base, const QString &extension) {
  // Refusing here is what keeps a name from leading out of the folder. The "" returned is carried
  // on by the callers: lireMagasin reads it as no file and écrireMagasin reports a failure.
  if (dossier.isEmpty() || !nomDeBaseSûr(base)) return {};
  QString d = dossier;
  if (!d.endsWith(QLatin1Char('/'))) d += QLatin1Char('/');
  // The slash is added just when it is lacking, so "/d" and "/d/" with base "ab" and ".ACH" both
  // look up "/d/ab.ACH".
  return trouverFichier(d + base + extension);
}

QString cheminDeBase(const QString &dossier, const QByteArray &base, const QString &extension) {
  // The bytes are checked before conversion and the converted text is checked again by the other
  // overload, so a name must pass in both forms.
  if (!nomDeBaseSûr(base)) return {};
  return cheminDeBase(dossier, versÉcran(base), extension);
}

QString cheminDonnées(const QString &nom) { return cheminDeBase(dossierDonnées(), nom, QString()); }

QString cheminFichierDonnées(const QString &extension) {
  return cheminDeBase(dossierDonnées(), état().NomFichier, extension);
}

// ---------------------------------------------------------------------------
// One store file

namespace {

// Damaged files that could not be copied aside. Unlike fichiersIllisibles, a later good read does
// not take a path out of this set; it stays until réinitialiser.
QSet<QString> &fichiersProtégés() {
  static QSet<QString> s;
  return s;
}

// Files that were there but could not be read in this run: not written
// until a read of them succeeds.
QSet<QString> &fichiersIllisibles() {
  static QSet<QString> s;
  return s;
}

// Counts up and is not reset by a good read, so a caller learns whether its own reads failed by
// comparing the value before and after them.
quint32 g_lecturesRefusées = 0;

// Damaged contents already told in this run, by path and digest.
QHash<QString, QString> &abîmésSignalés() {
  // The value is the path of the copy made, or "" when none could be made. An entry is stored in
  // both cases, so a failed copy is not announced again either.
  static QHash<QString, QString> h;
  return h;
}

}  // namespace

void magasins_essai::réinitialiser() {
  fichiersProtégés().clear();
  fichiersIllisibles().clear();
  g_lecturesRefusées = 0;
  abîmésSignalés().clear();
}

namespace {

// A damaged file may be of any size: it is hashed and compared a chunk at a time.
constexpr qint64 MorceauLecture = 1 << 20;

QByteArray empreinteFichier(const QString &chemin, bool *lu = nullptr) {
  QFile f(chemin);
  QCryptographicHash h(QCryptographicHash::Sha1);
  const bool bon = f.open(QIODevice::ReadOnly) && h.addData(&f);
  // The flag tells a failed read from a result; an empty file still has a digest of 40 hex digits,
  // so "" means failure.
  if (lu) *lu = bon;
  return bon ? h.result().toHex() : QByteArray();
}

bool mêmesOctets(const QString &a, const QString &b) {
  QFile fa(a), fb(b);
  // Different sizes settle the matter before any byte is read.
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
  QByteArray ma(MorceauLecture, Qt::Uninitialized), mb(MorceauLecture, Qt::Uninitialized);
  for (;;) {
    // Both files advance in step. With 2.5 MiB each, the reads give 1 MiB, 1 MiB, 0.5 MiB and then
    // 0, which is the one way to reach true.
    const qint64 na = fa.read(ma.data(), MorceauLecture), nb = fb.read(mb.data(), MorceauLecture);
    if (na != nb || na < 0) return false;
    if (na == 0) return true;
    if (std::memcmp(ma.constData(), mb.constData(), static_cast<size_t>(na)) != 0) return false;
  }
}

QString nomAffiché(const QString &chemin) { return QDir::toNativeSeparators(chemin); }

// Copies the file at absolu to the first free copy name, or finds a copy that
// already holds these very bytes; "" when none could be made.
QString garderCopie(const QString &absolu) {
  for (int n = 1; n < 1000; ++n) {
    const QString nom = absolu + QLatin1String(SuffixeAbîmé) + (n > 1 ? QString::number(n) : QString());
    if (QFileInfo::exists(nom)) {
      // An identical earlier copy is reused, so a file that stays damaged does not gain a new copy
      // at each run. A copy with other bytes is left alone and the next number is tried.
      if (mêmesOctets(nom, absolu)) return nom;
      continue;
    }
    // Without room for a copy, the damaged file itself is moved aside.
    if (QFile::copy(absolu, nom) || QFile::rename(absolu, nom)) return nom;
    // The first free name is the only one attempted: if neither copy nor move works there, another
    // number in the same folder is not tried.
    break;
  }
  return {};
}

}  // namespace

bool fichierProtégé(const QString &chemin) {
  const QString absolu = QFileInfo(chemin).absoluteFilePath();
  return fichiersProtégés().contains(absolu) || fichiersIllisibles().contains(absolu);
}

quint32 lecturesRefusées() { return g_lecturesRefusées; }

void signalerMagasinIllisible(const QString &chemin, int erreur) {
  // The block is set before the box is shown, so a save that runs while the box is open already
  // finds the file protected.
  fichiersIllisibles().insert(QFileInfo(chemin).absoluteFilePath());
  avertir({QStringLiteral("Le fichier « ") + nomAffiché(chemin) + QStringLiteral(" » ne peut pas être lu : ") +
               raisonErreur(erreur) + QStringLiteral(".\r\n") +
               QStringLiteral("Il n'est pas ouvert et ne sera pas modifié pendant cette séance."),
           vbExclamation, QStringLiteral("Message")});
}

void magasinLisible(const QString &chemin) { fichiersIllisibles().remove(QFileInfo(chemin).absoluteFilePath()); }

namespace {
ÉchecsÉcritureDifférés *g_différés = nullptr;
}

// The live objects form a stack linked through m_précédent, with g_différés at its top. They must
// be destroyed in the reverse order of their creation, as local variables are, or g_différés would
// point to a dead one.
ÉchecsÉcritureDifférés::ÉchecsÉcritureDifférés() : m_précédent(g_différés) { g_différés = this; }

ÉchecsÉcritureDifférés::~ÉchecsÉcritureDifférés() { g_différés = m_précédent; }

bool échecsÉcritureDifférésEnCours() { return g_différés != nullptr; }

void ÉchecsÉcritureDifférés::ajouter(const QString &fichier) {
  // A file that fails twice is named once in the question.
  if (!m_fichiers.contains(fichier)) m_fichiers.append(fichier);
}

QString FichiersNonEnregistrés(const QStringList &fichiers) {
  QString texte = fichiers.size() == 1 ? QStringLiteral("Les modifications de ce fichier n'ont pas pu être enregistrées :")
                                       : QStringLiteral("Les modifications de ces fichiers n'ont pas pu être enregistrées :");
  for (const QString &f : fichiers) texte += QStringLiteral("\r\n« ") + nomAffiché(f) + QStringLiteral(" »");
  return texte;
}

ChoixAprèsÉchec DemanderAprèsÉchec(const QStringList &fichiers, bool fin) {
  QString texte = FichiersNonEnregistrés(fichiers);
  texte += QStringLiteral("\r\n\r\nOui : essayer de nouveau de les enregistrer.\r\n");
  texte += fin ? QStringLiteral("Non : quitter le logiciel sans elles ; ces modifications seront perdues.\r\n"
                                "Annuler : revenir au logiciel.")
               : QStringLiteral("Non : ouvrir l'écran demandé sans elles ; ces modifications seront perdues.\r\n"
                                "Annuler : rester sur cet écran.");
  const int réponse = avertir({texte, vbYesNoCancel | vbExclamation, QStringLiteral("Message")});
  // Nobody may be there to answer (the session ends): the text was shown,
  // the edits go.
  if (const auto &personne = avertissements().personne; personne && personne())
    return ChoixAprèsÉchec::Abandonner;
  switch (réponse) {
    case vbYes: return ChoixAprèsÉchec::Réessayer;
    case vbNo: return ChoixAprèsÉchec::Abandonner;
    default: return ChoixAprèsÉchec::Rester;
  }
}

void signalerÉchecÉcriture(const QString &chemin) {
  // Comes before the other cases, so while failures are being collected no box appears, whatever
  // the reason for the failure.
  if (g_différés) {
    g_différés->ajouter(chemin);
    return;
  }
  if (fichiersIllisibles().contains(QFileInfo(chemin).absoluteFilePath())) {
    avertir({QStringLiteral("Le fichier « ") + nomAffiché(chemin) +
                 QStringLiteral(" » n'est pas enregistré : il n'a pas pu être lu pendant cette séance, et il n'est "
                                "pas remplacé."),
             vbExclamation, QStringLiteral("Message")});
    return;
  }
  // A file the user made read-only stays as it is, its mode too.
  const QString raison = fichierEnLectureSeule(chemin) ? QStringLiteral(" : il est en lecture seule.") : QStringLiteral(".");
  avertir({QStringLiteral("Le fichier « ") + nomAffiché(chemin) + QStringLiteral(" » n'a pas pu être enregistré") + raison +
               QStringLiteral("\r\n") +
               QStringLiteral("Vos modifications sont gardées en mémoire et seront enregistrées à la prochaine "
                              "sauvegarde."),
           vbExclamation, QStringLiteral("Message")});
}

QString signalerMagasinAbîmé(const QString &chemin) {
  bool lu = false;
  const QByteArray empreinte = empreinteFichier(chemin, &lu);
  if (!lu) return {};
  const QString absolu = QFileInfo(chemin).absoluteFilePath();
  // Path and digest together make the key: the same damage is told once, but the same file damaged
  // in another way is copied and told again.
  const QString clé = absolu + QLatin1Char('\n') + QString::fromLatin1(empreinte);
  if (auto it = abîmésSignalés().constFind(clé); it != abîmésSignalés().constEnd()) return *it;

  const QString copie = garderCopie(absolu);
  QString texte = QStringLiteral("Le fichier « ") + nomAffiché(absolu) + QStringLiteral(" » est abîmé : il ne peut pas être lu.\r\n");
  if (copie.isEmpty()) {
    // With no copy, the file on disk is the last trace of the data, so writes to it are refused
    // from here on.
    fichiersProtégés().insert(absolu);
    texte += QStringLiteral("Il n'a pas pu être copié ; il ne sera pas remplacé pendant cette séance.");
  } else {
    texte += QStringLiteral("Une copie en est gardée sous le nom « ") + nomAffiché(copie) + QStringLiteral(" ».\r\n") +
             QStringLiteral("Le logiciel continue sans les données de ce fichier.");
  }
  avertir({texte, vbExclamation, QStringLiteral("Message")});
  abîmésSignalés().insert(clé, copie);
  return copie;
}

void signalerPaireDésaccordée(const QString &premier, const QString &second) {
  const QString a = QFileInfo(premier).absoluteFilePath(), b = QFileInfo(second).absoluteFilePath();
  // The key holds both paths and both digests, so a change in either file makes the mismatch news
  // again.
  const QString clé = a + QLatin1Char('\n') + QString::fromLatin1(empreinteFichier(a)) + QLatin1Char('\n') + b +
                      QLatin1Char('\n') + QString::fromLatin1(empreinteFichier(b));
  if (abîmésSignalés().contains(clé)) return;
  const QString copieA = garderCopie(a), copieB = garderCopie(b);
  QString texte = QStringLiteral("Les fichiers « ") + nomAffiché(a) + QStringLiteral(" » et « ") + nomAffiché(b) +
                  QStringLiteral(" » ne vont pas ensemble : le second n'a pas été enregistré avec le premier.\r\n");
  // One missing copy is enough to protect both files, since half a pair would not let the user
  // restore the store.
  if (copieA.isEmpty() || copieB.isEmpty()) {
    fichiersProtégés().insert(a);
    fichiersProtégés().insert(b);
    texte += QStringLiteral("Ils n'ont pas pu être copiés ; ils ne seront pas remplacés pendant cette séance.");
  } else {
    texte += QStringLiteral("Une copie en est gardée sous les noms « ") + nomAffiché(copieA) +
             QStringLiteral(" » et « ") + nomAffiché(copieB) + QStringLiteral(" ».\r\n") +
             QStringLiteral("Le logiciel continue avec le premier fichier, sans les textes du second.");
  }
  avertir({texte, vbExclamation, QStringLiteral("Message")});
  abîmésSignalés().insert(clé, copieA);
}

QByteArray lireMagasin(const QString &chemin) {
  if (chemin.isEmpty()) return {};
  QByteArray texte;
  const ÉtatLecture é = LireFichierCompressé(texte, chemin, 0);
  if (é == ÉtatLecture::Illisible) {
    ++g_lecturesRefusées;
    signalerMagasinIllisible(trouverFichier(chemin), ErreurLecture());
    return {};
  }
  // Any outcome other than Illisible lifts the block, a missing or damaged file included; damage
  // is then handled by its own copy or protection.
  fichiersIllisibles().remove(QFileInfo(trouverFichier(chemin)).absoluteFilePath());
  if (é == ÉtatLecture::Endommagé || é == ÉtatLecture::HorsFormat) {
    signalerMagasinAbîmé(trouverFichier(chemin));
    return {};
  }
  // A missing file ends here as an empty text, without a message.
  return é == ÉtatLecture::Lu ? texte : QByteArray();
}

bool écrireMagasin(const QByteArray &texte, const QString &chemin, const QString &dossier, Droits droits) {
  // The refusal still goes through signalerÉchecÉcriture, so a protected file is reported or
  // collected like a failed write and the caller keeps its edits.
  if (chemin.isEmpty() || fichierProtégé(chemin)) {
    signalerÉchecÉcriture(chemin);
    return false;
  }
  QByteArray copie = texte;
  if (EcrireFichierCompressé(copie, chemin, dossier, droits) == RésultatÉcriture::Échec) {
    signalerÉchecÉcriture(chemin);
    return false;
  }
  return true;
}

int écrireEnsembleSansAvis(const QList<TexteÀÉcrire> &textes, const QString &dossier, Droits droits) {
  // Every path is checked before anything is written, so one blocked file stops the whole set with
  // the disk untouched.
  for (int i = 0; i < textes.size(); ++i)
    if (textes[i].chemin.isEmpty() || fichierProtégé(textes[i].chemin)) return i;
  int échec = -1;
  // The writer may leave the index at -1 when no single file is to blame. It is raised to 0
  // because -1 would read as success.
  if (EcrireFichiersCompressés(textes, dossier, droits, &échec) == RésultatÉcriture::Échec) return std::max(échec, 0);
  return -1;
}

bool écrireEnsembleMagasins(const QList<TexteÀÉcrire> &textes, const QString &dossier, Droits droits) {
  const int échec = écrireEnsembleSansAvis(textes, dossier, droits);
  if (échec < 0) return true;
  // The question on leaving names every file of the set: none was written.
  if (échecsÉcritureDifférésEnCours())
    for (const TexteÀÉcrire &t : textes) signalerÉchecÉcriture(t.chemin);
  else
    signalerÉchecÉcriture(textes[échec].chemin);
  return false;
}

bool écrireMagasins(const QByteArray &premier, const QString &chemin1, const QByteArray &second,
                    const QString &chemin2, const QString &dossier) {
  return écrireEnsembleMagasins({{chemin1, premier}, {chemin2, second}}, dossier);
}

// The flag is only ever raised here, not cleared. A caller that clears it before the call gets it
// back on failure, and finds it still cleared after a successful write.
void écrireMagasinSuivi(bool &drapeau, const QByteArray &texte, const QString &chemin, const QString &dossier,
                        const QString &affiché) {
  if (chemin.isEmpty()) {
    signalerÉchecÉcriture(affiché);
    drapeau = true;
    return;
  }
  if (!écrireMagasin(texte, chemin, dossier)) drapeau = true;
}

void écrireSectionDonnées(bool &drapeau, const QByteArray &texte, const QString &extension) {
  // The last argument is plain concatenation and serves the message alone; the path written to is
  // the checked one from cheminFichierDonnées.
  écrireMagasinSuivi(drapeau, texte, cheminFichierDonnées(extension), dossierDonnées(),
                     dossierDonnées() + versÉcran(état().NomFichier) + extension);
}

bool queDesBlancs(const QByteArray &t) {
  return std::all_of(t.cbegin(), t.cend(), [](char c) { return c == ' '; });
}

void ouvrirEntêteFichierDonnées() {
  if (const auto &f = servicesFichierDonnées().OuvrirFichier) f(Lecture::Entête);
}

// ---------------------------------------------------------------------------

namespace {

// Writes the store before its text is let go; when it cannot, asks.
bool laisser(const EntréeMagasin &m) {
  if (!m.écrireAvantDeLaisser) return true;
  for (;;) {
    // Built anew at each turn, so a retry starts with an empty list and the question names just
    // the files that failed this time.
    ÉchecsÉcritureDifférés échecs;
    if (!m.écrireAvantDeLaisser()) return true;
    // The question needs both edits still pending and a failed write on record. An entry that sets
    // écrireAvantDeLaisser must set modifié and marquer too, as they are called here without a
    // test.
    if (!m.modifié() || échecs.fichiers().isEmpty()) return true;
    switch (DemanderAprèsÉchec(échecs.fichiers(), false)) {
      case ChoixAprèsÉchec::Réessayer:
        continue;
      case ChoixAprèsÉchec::Abandonner:
        // Clearing the flag is what gives the edits up; the text itself is not emptied here.
        m.marquer(false);
        return true;
      case ChoixAprèsÉchec::Rester:
        return false;
    }
  }
}

}  // namespace

bool LaisserSection() {
  // A section number outside 1 to 4 has no store, so there is nothing to hold the caller back.
  const EntréeMagasin *m = magasinDeSection(état().SectionChargée);
  return !m || laisser(*m);
}

bool LaisserÉcran() {
  for (int i = 0; i < NombreMagasins; ++i) {
    const auto nom = static_cast<NomMagasin>(i);
    // Stops at the first store the user chooses to stay on. Stores before it may already have been
    // written or had their edits let go, and that is not undone.
    if (!estSection(nom) && !laisser(magasin(nom))) return false;
  }
  return true;
}

void EffaceTables() {
  for (QByteArray &b : BlocsRevenus()) b.clear();
  if (const auto &f = servicesFichierDonnées().EffacerPortefeuille) f();
}

void EnregistrerTout(AprèsEnregistrement après) {
  // Each folder is flushed once, after all its files.
  const DossiersSynchronisésEnFin synchro;
  // The bound leaves out Symboles, so the walk covers values 0 to 8.
  for (int i = 0; i < static_cast<int>(NomMagasin::Symboles); ++i) {
    const auto nom = static_cast<NomMagasin>(i);
    const EntréeMagasin &m = magasin(nom);
    // The sections are those of a data file.
    if (estSection(nom) && état().NomFichier.isEmpty()) return;
    // A false result ends the whole save, so the stores after this one are neither written nor
    // emptied.
    if (m.enregistrer && !m.enregistrer()) return;
    // A text goes unless its edits are still unsaved or its screen stays open.
    if (!m.videAprèsEnregistrement || !m.vider || (m.modifié && m.modifié())) continue;
    const bool gardé = après == AprèsEnregistrement::GarderÉcranOuvert && m.écrans.contains(écranAnnoncé());
    if (!gardé) m.vider();
  }
}
