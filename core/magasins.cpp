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
#include <vector>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/entierlu.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"

ÉtatMagasins &magasins() {
  static ÉtatMagasins m;
  return m;
}

// ---------------------------------------------------------------------------
// Final checks

namespace {

struct Inscription {
  int ticket;
  int écran;
  GenreVérification genre;
  std::function<void()> vérification;
};

std::vector<Inscription> &inscriptions() {
  static std::vector<Inscription> v;
  return v;
}

}  // namespace

int inscrireVérification(int numéroÉcran, std::function<void()> vérification, GenreVérification genre) {
  static int dernier = 0;
  auto &v = inscriptions();
  std::erase_if(v, [&](const Inscription &i) { return i.écran == numéroÉcran && i.genre == genre; });
  v.push_back({++dernier, numéroÉcran, genre, std::move(vérification)});
  return dernier;
}

void retirerVérification(int ticket) {
  std::erase_if(inscriptions(), [&](const Inscription &i) { return i.ticket == ticket; });
}

bool appelerVérification(int numéroÉcran, GenreVérification genre) {
  if (état().NuméroÉcran != numéroÉcran) return false;
  for (const Inscription &i : inscriptions()) {
    if (i.écran == numéroÉcran && i.genre == genre && i.vérification) {
      // A copy: the check may register or withdraw checks while it runs.
      const std::function<void()> f = i.vérification;
      f();
      return true;
    }
  }
  return false;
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

// ---------------------------------------------------------------------------
// Paths

namespace {

QString dossierDonnées() { return dossierDonnéesNatif(); }
QString dossierAlbums() { return dossierNatif(paramètres().DossierAlbums); }
QString dossierGravure() { return paramètres().DossierGravure; }

}  // namespace

QString cheminDeBase(const QString &dossier, const QString &base, const QString &extension) {
  if (dossier.isEmpty() || !nomDeBaseSûr(base)) return {};
  QString d = dossier;
  if (!d.endsWith(QLatin1Char('/'))) d += QLatin1Char('/');
  return trouverFichier(d + base + extension);
}

QString cheminDeBase(const QString &dossier, const QByteArray &base, const QString &extension) {
  if (!nomDeBaseSûr(base)) return {};
  return cheminDeBase(dossier, versÉcran(base), extension);
}

QString cheminDonnées(const QString &nom) { return cheminDeBase(dossierDonnées(), nom, QString()); }

QString cheminFichierDonnées(const QString &extension) {
  return cheminDeBase(dossierDonnées(), état().NomFichier, extension);
}

QString FichierMémento() { return cheminDonnées(QStringLiteral("Memento.foy")); }

QString fichierCollection(int type) {
  static const char *const noms[] = {"Musique", "Films", "Livres", "Logiciel", "Recettes", "Carnet"};
  if (type < 1 || type > 6) return {};
  return QString::fromLatin1(noms[type - 1]) + QStringLiteral(".foy");
}

QString fichierCollection2(int type) {
  if (type == 5) return QStringLiteral("Recette2.foy");
  if (type == 6) return QStringLiteral("Carnet2.foy");
  return {};
}

// ---------------------------------------------------------------------------
// One store file

namespace {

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

quint32 g_lecturesRefusées = 0;

// Damaged contents already told in this run, by path and digest.
QHash<QString, QString> &abîmésSignalés() {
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
  if (lu) *lu = bon;
  return bon ? h.result().toHex() : QByteArray();
}

bool mêmesOctets(const QString &a, const QString &b) {
  QFile fa(a), fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
  QByteArray ma(MorceauLecture, Qt::Uninitialized), mb(MorceauLecture, Qt::Uninitialized);
  for (;;) {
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
      if (mêmesOctets(nom, absolu)) return nom;
      continue;
    }
    // Without room for a copy, the damaged file itself is moved aside.
    if (QFile::copy(absolu, nom) || QFile::rename(absolu, nom)) return nom;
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
  fichiersIllisibles().insert(QFileInfo(chemin).absoluteFilePath());
  MsgBox(QStringLiteral("Le fichier « ") + nomAffiché(chemin) + QStringLiteral(" » ne peut pas être lu : ") +
             raisonErreur(erreur) + QStringLiteral(".\r\n") +
             QStringLiteral("Il n'est pas ouvert et ne sera pas modifié pendant cette séance."),
         vbExclamation, QStringLiteral("Message"));
}

void magasinLisible(const QString &chemin) { fichiersIllisibles().remove(QFileInfo(chemin).absoluteFilePath()); }

namespace {
ÉchecsÉcritureDifférés *g_différés = nullptr;
}

ÉchecsÉcritureDifférés::ÉchecsÉcritureDifférés() : m_précédent(g_différés) { g_différés = this; }

ÉchecsÉcritureDifférés::~ÉchecsÉcritureDifférés() { g_différés = m_précédent; }

bool échecsÉcritureDifférésEnCours() { return g_différés != nullptr; }

void ÉchecsÉcritureDifférés::ajouter(const QString &fichier) {
  if (!m_fichiers.contains(fichier)) m_fichiers.append(fichier);
}

ChoixAprèsÉchec DemanderAprèsÉchec(const QStringList &fichiers, bool fin) {
  QString texte = fichiers.size() == 1 ? QStringLiteral("Les modifications de ce fichier n'ont pas pu être enregistrées :")
                                       : QStringLiteral("Les modifications de ces fichiers n'ont pas pu être enregistrées :");
  for (const QString &f : fichiers) texte += QStringLiteral("\r\n« ") + nomAffiché(f) + QStringLiteral(" »");
  texte += QStringLiteral("\r\n\r\nOui : essayer de nouveau de les enregistrer.\r\n");
  texte += fin ? QStringLiteral("Non : quitter le logiciel sans elles ; ces modifications seront perdues.\r\n"
                                "Annuler : revenir au logiciel.")
               : QStringLiteral("Non : ouvrir l'écran demandé sans elles ; ces modifications seront perdues.\r\n"
                                "Annuler : rester sur cet écran.");
  const int réponse = MsgBox(texte, vbYesNoCancel | vbExclamation, QStringLiteral("Message"));
  // Nobody may be there to answer (the session ends): the text was shown,
  // the edits go.
  if (Boites::sansAttente()) return ChoixAprèsÉchec::Abandonner;
  switch (réponse) {
    case vbYes: return ChoixAprèsÉchec::Réessayer;
    case vbNo: return ChoixAprèsÉchec::Abandonner;
    default: return ChoixAprèsÉchec::Rester;
  }
}

void signalerÉchecÉcriture(const QString &chemin) {
  if (g_différés) {
    g_différés->ajouter(chemin);
    return;
  }
  if (fichiersIllisibles().contains(QFileInfo(chemin).absoluteFilePath())) {
    MsgBox(QStringLiteral("Le fichier « ") + nomAffiché(chemin) +
               QStringLiteral(" » n'est pas enregistré : il n'a pas pu être lu pendant cette séance, et il n'est "
                              "pas remplacé."),
           vbExclamation, QStringLiteral("Message"));
    return;
  }
  MsgBox(QStringLiteral("Le fichier « ") + nomAffiché(chemin) + QStringLiteral(" » n'a pas pu être enregistré.") +
             QStringLiteral("\r\n") +
             QStringLiteral("Vos modifications sont gardées en mémoire et seront enregistrées à la prochaine "
                            "sauvegarde."),
         vbExclamation, QStringLiteral("Message"));
}

QString signalerMagasinAbîmé(const QString &chemin) {
  bool lu = false;
  const QByteArray empreinte = empreinteFichier(chemin, &lu);
  if (!lu) return {};
  const QString absolu = QFileInfo(chemin).absoluteFilePath();
  const QString clé = absolu + QLatin1Char('\n') + QString::fromLatin1(empreinte);
  if (auto it = abîmésSignalés().constFind(clé); it != abîmésSignalés().constEnd()) return *it;

  const QString copie = garderCopie(absolu);
  QString texte = QStringLiteral("Le fichier « ") + nomAffiché(absolu) + QStringLiteral(" » est abîmé : il ne peut pas être lu.\r\n");
  if (copie.isEmpty()) {
    fichiersProtégés().insert(absolu);
    texte += QStringLiteral("Il n'a pas pu être copié ; il ne sera pas remplacé pendant cette séance.");
  } else {
    texte += QStringLiteral("Une copie en est gardée sous le nom « ") + nomAffiché(copie) + QStringLiteral(" ».\r\n") +
             QStringLiteral("Le logiciel continue sans les données de ce fichier.");
  }
  MsgBox(texte, vbExclamation, QStringLiteral("Message"));
  abîmésSignalés().insert(clé, copie);
  return copie;
}

void signalerPaireDésaccordée(const QString &premier, const QString &second) {
  const QString a = QFileInfo(premier).absoluteFilePath(), b = QFileInfo(second).absoluteFilePath();
  const QString clé = a + QLatin1Char('\n') + QString::fromLatin1(empreinteFichier(a)) + QLatin1Char('\n') + b +
                      QLatin1Char('\n') + QString::fromLatin1(empreinteFichier(b));
  if (abîmésSignalés().contains(clé)) return;
  const QString copieA = garderCopie(a), copieB = garderCopie(b);
  QString texte = QStringLiteral("Les fichiers « ") + nomAffiché(a) + QStringLiteral(" » et « ") + nomAffiché(b) +
                  QStringLiteral(" » ne vont pas ensemble : le second n'a pas été enregistré avec le premier.\r\n");
  if (copieA.isEmpty() || copieB.isEmpty()) {
    fichiersProtégés().insert(a);
    fichiersProtégés().insert(b);
    texte += QStringLiteral("Ils n'ont pas pu être copiés ; ils ne seront pas remplacés pendant cette séance.");
  } else {
    texte += QStringLiteral("Une copie en est gardée sous les noms « ") + nomAffiché(copieA) +
             QStringLiteral(" » et « ") + nomAffiché(copieB) + QStringLiteral(" ».\r\n") +
             QStringLiteral("Le logiciel continue avec le premier fichier, sans les textes du second.");
  }
  MsgBox(texte, vbExclamation, QStringLiteral("Message"));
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
  fichiersIllisibles().remove(QFileInfo(trouverFichier(chemin)).absoluteFilePath());
  if (é == ÉtatLecture::Endommagé || é == ÉtatLecture::HorsFormat) {
    signalerMagasinAbîmé(trouverFichier(chemin));
    return {};
  }
  return é == ÉtatLecture::Lu ? texte : QByteArray();
}

bool écrireMagasin(const QByteArray &texte, const QString &chemin, const QString &dossier, Droits droits) {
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

bool écrireMagasins(const QByteArray &premier, const QString &chemin1, const QByteArray &second,
                    const QString &chemin2, const QString &dossier) {
  for (const QString &c : {chemin1, chemin2})
    if (c.isEmpty() || fichierProtégé(c)) {
      signalerÉchecÉcriture(c);
      return false;
    }
  // An emptied store leaves no file: the first goes first, and a second
  // without its first is never read.
  if (premier.isEmpty() || second.isEmpty())
    return écrireMagasin(premier, chemin1, dossier) && écrireMagasin(second, chemin2, dossier);
  QByteArray a, b;
  const bool prêts = ContenuCompressé(premier, a) && ContenuCompressé(second, b);
  if (!dossier.isEmpty()) CréerDossier(dossier);
  if (!prêts || !remplacerFichiers({{chemin1, a}, {chemin2, b}}, Droits::Personnels)) {
    signalerÉchecÉcriture(chemin1);
    return false;
  }
  return true;
}

namespace {

// A store's write; a failure sets its flag back to changed. chemin "" stands
// for a base name that cannot make a path: affiché names it in the message.
void écrireStore(qint16 &drapeau, const QByteArray &texte, const QString &chemin, const QString &dossier,
                 const QString &affiché) {
  if (chemin.isEmpty()) {
    signalerÉchecÉcriture(affiché);
    drapeau = -1;
    return;
  }
  if (!écrireMagasin(texte, chemin, dossier)) drapeau = -1;
}

QString affichéDonnées(const QByteArray &base, const QString &extension) {
  return dossierDonnées() + versÉcran(base) + extension;
}

bool queDesBlancs(const QByteArray &t) {
  return std::all_of(t.cbegin(), t.cend(), [](char c) { return c == ' '; });
}

// Before a section reader: the head of the portfolio file is checked.
void ouvrirEntête() {
  auto &m = magasins();
  m.LectureEntête = -1;
  if (const auto &f = servicesFichierDonnées().OuvrirFichier) f();
  m.LectureEntête = 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared stores of the data folder

void LireSymboles() { magasins().TexteSymboles = lireMagasin(cheminDonnées(QStringLiteral("Symboles.foy"))); }

void EnregistrerSymboles() {
  auto &m = magasins();
  if (!m.SymbolesModifiés) return;
  appelerVérification(23);
  m.SymbolesModifiés = 0;
  const QString nom = QStringLiteral("Symboles.foy");
  écrireStore(m.SymbolesModifiés, m.TexteSymboles, cheminDonnées(nom), dossierDonnées(), dossierDonnées() + nom);
}

void LireMémento() {
  auto &m = magasins();
  m.MémentoModifié = 0;
  m.SignatureMémento = signatureFichier(trouverFichier(FichierMémento()));
  m.TexteMémento = lireMagasin(FichierMémento());
  m.MémentoLu = m.TexteMémento;
}

namespace {

// The agenda file rewritten since it was read here (the reminder answered
// meanwhile): its records that were not edited here take its changes. False
// when the file cannot be merged and the user keeps it as it is.
bool ReporterRéécritureMémento() {
  auto &m = magasins();
  const QString chemin = trouverFichier(FichierMémento());
  const auto &reporter = servicesAgenda().Reporter;
  if (!reporter || m.SignatureMémento.isEmpty() || signatureFichier(chemin) == m.SignatureMémento) return true;
  QByteArray maintenant;
  if (LireFichierCompressé(maintenant, chemin, 0) != ÉtatLecture::Lu) return true;
  if (maintenant.size() == m.MémentoLu.size()) {
    reporter(m.TexteMémento, m.MémentoLu, maintenant);
    return true;
  }
  // Laid out anew elsewhere: no record-wise merge, the user chooses.
  const int r = MsgBox(QStringLiteral("L'agenda « ") + nomAffiché(chemin) +
                           QStringLiteral(" » a été modifié par un autre programme depuis que Foyalis l'a lu.\r\n"
                                          "Voulez-vous le remplacer par vos modifications ?\r\n"
                                          "(Non : l'agenda garde les modifications de l'autre programme et perd les vôtres.)"),
                       vbYesNo | vbExclamation, QStringLiteral("Agenda"));
  if (r == vbYes) return true;
  m.TexteMémento = maintenant;
  m.MémentoLu = maintenant;
  m.SignatureMémento = signatureFichier(chemin);
  return false;
}

}  // namespace

void EnregistrerMémento() {
  auto &m = magasins();
  if (!m.MémentoModifié) return;
  m.MémentoModifié = 0;
  appelerVérification(21);
  m.MémentoModifié = 0;
  if (!ReporterRéécritureMémento()) return;
  // A blank agenda leaves no file.
  if (queDesBlancs(m.TexteMémento)) m.TexteMémento.clear();
  écrireStore(m.MémentoModifié, m.TexteMémento, FichierMémento(), dossierDonnées(),
              dossierDonnées() + QStringLiteral("Memento.foy"));
  if (m.MémentoModifié == 0) {
    m.MémentoLu = m.TexteMémento;
    m.SignatureMémento = signatureFichier(trouverFichier(FichierMémento()));
  }
}

void LireBottin() {
  auto &m = magasins();
  m.TexteBottin.clear();
  magasins().PortefeuilleModifié = 0;
  m.BottinModifié = 0;
  m.TexteBottin = lireMagasin(cheminDonnées(QStringLiteral("Bottin.foy")));
}

void EnregistrerBottin() {
  auto &m = magasins();
  if (!m.BottinModifié) return;
  appelerVérification(25);
  m.BottinModifié = 0;
  const QString nom = QStringLiteral("Bottin.foy");
  écrireStore(m.BottinModifié, m.TexteBottin, cheminDonnées(nom), dossierDonnées(), dossierDonnées() + nom);
}

void LireSouvenirs() {
  auto &m = magasins();
  m.TexteSouvenirs.clear();
  magasins().PortefeuilleModifié = 0;
  m.BottinModifié = 0;
  m.TexteSouvenirs = lireMagasin(cheminDonnées(QStringLiteral("Souvenir.foy")));
}

void EnregistrerSouvenirs() {
  auto &m = magasins();
  if (!m.SouvenirsModifiés) return;
  if (état().NuméroÉcran == 27) {
    m.SouvenirsModifiés = 10;
    appelerVérification(27);
  }
  m.SouvenirsModifiés = 0;
  const QString nom = QStringLiteral("Souvenir.foy");
  écrireStore(m.SouvenirsModifiés, m.TexteSouvenirs, cheminDonnées(nom), dossierDonnées(), dossierDonnées() + nom);
}

void LireCollection() {
  auto &m = magasins();
  m.TexteCollection.clear();
  m.TexteCollection2.clear();
  m.CollectionModifiée = 0;
  magasins().PortefeuilleModifié = 0;
  m.BottinModifié = 0;
  const int type = état().TypeCollection;
  const QString nom = fichierCollection(type);
  if (nom.isEmpty()) return;
  m.TexteCollection = lireMagasin(cheminDonnées(nom));
  const QString nom2 = fichierCollection2(type);
  if (nom2.isEmpty()) return;
  m.TexteCollection2 = lireMagasin(cheminDonnées(nom2));
  // The second text runs beside the first: same length. Two that differ
  // were not saved together (a save stopped between the two files).
  const qsizetype n = m.TexteCollection.size();
  if (n > 0 && !m.TexteCollection2.isEmpty() && m.TexteCollection2.size() != n) {
    signalerPaireDésaccordée(cheminDonnées(nom), cheminDonnées(nom2));
    m.TexteCollection2.clear();
  }
  if (m.TexteCollection2.size() > n)
    m.TexteCollection2.truncate(n);
  else
    m.TexteCollection2.append(Space(static_cast<int>(n - m.TexteCollection2.size())));
}

void EnregistrerCollection() {
  auto &m = magasins();
  const int type = état().TypeCollection;
  if (!m.CollectionModifiée || type <= 0) return;
  if (état().NuméroÉcran == 29) {
    m.CollectionModifiée = 10;
    appelerVérification(29);
  }
  m.CollectionModifiée = 0;
  const QString nom = fichierCollection(type);
  if (nom.isEmpty()) return;  // kinds 7 to 10 have no file
  const QString nom2 = fichierCollection2(type);
  if (nom2.isEmpty()) {
    écrireStore(m.CollectionModifiée, m.TexteCollection, cheminDonnées(nom), dossierDonnées(),
                dossierDonnées() + nom);
    return;
  }
  // The two texts are written as one save.
  const QString chemin = cheminDonnées(nom), chemin2 = cheminDonnées(nom2);
  if (chemin.isEmpty() || chemin2.isEmpty()) {
    signalerÉchecÉcriture(dossierDonnées() + (chemin.isEmpty() ? nom : nom2));
    m.CollectionModifiée = -1;
    return;
  }
  if (!écrireMagasins(m.TexteCollection, chemin, m.TexteCollection2, chemin2, dossierDonnées()))
    m.CollectionModifiée = -1;
}

// ---------------------------------------------------------------------------
// Albums

void LireInfoDisque(const QString &nom, QByteArray &ligne, double &taille, qint16 &nombre) {
  ligne.clear();
  taille = 0;
  nombre = 0;
  const QString chemin = cheminDeBase(dossierGravure(), nom, QString());
  if (chemin.isEmpty()) return;
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return;
  const QByteArray t = f.readAll();

  // Line 1 whole, then two values each ended by a comma or a line break.
  qsizetype i = 0;
  while (i < t.size() && t[i] != '\r' && t[i] != '\n') ++i;
  ligne = t.left(i);
  if (i < t.size() && t[i] == '\r') ++i;
  if (i < t.size() && t[i] == '\n') ++i;

  auto valeur = [&](double &v) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\r' || t[i] == '\n')) ++i;
    if (i >= t.size()) return false;
    qsizetype j = i;
    while (j < t.size() && t[j] != ',' && t[j] != '\r' && t[j] != '\n') ++j;
    bool bon = false;
    v = Trim(t.mid(i, j - i)).toDouble(&bon);
    i = j < t.size() && t[j] == ',' ? j + 1 : j;
    return bon;
  };
  double v = 0;
  if (!valeur(v) || !std::isfinite(v)) return;
  taille = v;
  if (!valeur(v)) return;
  // "nan", "inf" and 1E+30 read as numbers but give no count.
  if (const std::optional<qint16> n = EntierLu<qint16>(v)) nombre = *n;
}

void LireAlbum() {
  auto &m = magasins();
  m.ÉchecOuverture = 0;
  m.TexteAlbum.clear();
  m.AlbumModifié = 0;
  m.AlbumAbîmé = 0;
  // A damaged album is not a missing one: the screen must not offer to
  // create it over the file.
  const QString chemin = cheminDeBase(dossierAlbums(), m.NomAlbum, QStringLiteral(".ALB"));
  QByteArray texte;
  const ÉtatLecture é = chemin.isEmpty() ? ÉtatLecture::Absent : LireFichierCompressé(texte, chemin, 0);
  if (é != ÉtatLecture::Illisible && !chemin.isEmpty()) magasinLisible(trouverFichier(chemin));
  if (é == ÉtatLecture::Illisible) {
    // Not opened either: nothing may be written over it.
    signalerMagasinIllisible(trouverFichier(chemin), ErreurLecture());
    m.AlbumAbîmé = -1;
  } else if (é == ÉtatLecture::Endommagé || é == ÉtatLecture::HorsFormat) {
    signalerMagasinAbîmé(trouverFichier(chemin));
    m.AlbumAbîmé = -1;
  } else if (é == ÉtatLecture::Lu) {
    m.TexteAlbum = texte;
  }
  if (m.TexteAlbum.isEmpty() && !m.AlbumAbîmé) m.ÉchecOuverture = -1;

  m.LigneGravureAlbum.clear();
  m.TailleGravure = m.TailleAutresAlbums = m.TailleLecteur;
  const QString gravure = dossierGravure();
  if (gravure.isEmpty()) return;
  const QString propre = versÉcran(m.NomAlbum) + QStringLiteral(".inf");
  const QStringList noms = QDir(gravure).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString &nom : noms) {
    if (!nom.trimmed().endsWith(QStringLiteral(".inf"))) continue;
    QByteArray ligne;
    double taille = 0;
    qint16 nombre = 0;
    LireInfoDisque(nom, ligne, taille, nombre);
    m.TailleGravure += taille;
    if (nom == propre)
      m.LigneGravureAlbum = ligne;
    else
      m.TailleAutresAlbums += taille;
  }
}

void EnregistrerAlbum(const QString &dossier) {
  auto &m = magasins();
  if (m.AlbumModifié) appelerVérification(31);
  if (!m.AlbumModifié || dossier.isEmpty()) return;
  m.AlbumModifié = 0;
  écrireStore(m.AlbumModifié, m.TexteAlbum, cheminDeBase(dossier, m.NomAlbum, QStringLiteral(".ALB")), dossier,
              dossier + versÉcran(m.NomAlbum) + QStringLiteral(".ALB"));
}

// ---------------------------------------------------------------------------
// Sections of the data file. A section writer writes only while its section
// is the loaded one: otherwise its text is not the current data file's.

void LireInventaire() {
  auto &m = magasins();
  ouvrirEntête();
  m.TexteInventaire.clear();
  magasins().PortefeuilleModifié = 0;
  m.InventaireModifié = 0;
  if (m.ÉchecOuverture || état().NomFichier.isEmpty()) return;
  m.TexteInventaire = lireMagasin(cheminFichierDonnées(QStringLiteral(".INV")));
  if (m.TexteInventaire.size() < 800) m.TexteInventaire = Space(800);
  état().SectionChargée = 2;
}

void EnregistrerInventaire() {
  auto &m = magasins();
  if (!m.InventaireModifié) return;
  m.InventaireModifié = 0;
  if (état().NomFichier.isEmpty() || état().SectionChargée != 2) return;
  if (état().NuméroÉcran == 17) {
    m.InventaireModifié = 10;
    appelerVérification(17);
    m.InventaireModifié = 0;
  }
  const QString ext = QStringLiteral(".INV");
  écrireStore(m.InventaireModifié, m.TexteInventaire, cheminFichierDonnées(ext), dossierDonnées(),
              affichéDonnées(état().NomFichier, ext));
}

void LireEmprunts() {
  auto &m = magasins();
  ouvrirEntête();
  magasins().PortefeuilleModifié = 0;
  m.EmpruntsModifiés = 0;
  m.TexteEmprunts.clear();
  if (m.ÉchecOuverture || état().NomFichier.isEmpty()) return;
  m.TexteEmprunts = lireMagasin(cheminFichierDonnées(QStringLiteral(".EMP")));
  état().SectionChargée = 4;
}

void EnregistrerEmprunts() {
  auto &m = magasins();
  // Also the stop request of a running loan schedule.
  état().ArgFormulaire = 4000;
  ++m.AppelsEnregistrerEmprunts;
  if (!m.EmpruntsModifiés) return;
  m.EmpruntsModifiés = 0;
  if (état().NomFichier.isEmpty() || état().SectionChargée != 4) return;
  if (état().NuméroÉcran == 26) {
    m.EmpruntsModifiés = 10;
    appelerVérification(26);
  }
  m.EmpruntsModifiés = 0;
  const QString ext = QStringLiteral(".EMP");
  écrireStore(m.EmpruntsModifiés, m.TexteEmprunts, cheminFichierDonnées(ext), dossierDonnées(),
              affichéDonnées(état().NomFichier, ext));
}

namespace {

const char *const RevenusParDéfaut[] = {"Pension de vieillesse", "Régime de retraite", "Rentes de l'état",
                                        "Revenus de placements", "Salaires"};
const char *const DépensesParDéfaut[] = {
    "Ameublements",      "Articles ménagers",    "Assurance-vie",     "Assurance-maladie", "Auto -paiements",
    "Auto -essence",     "Auto -assurance",      "Auto -entretien",   "Auto -immatriculation",
    "Cadeaux donnés",    "Divers",               "Dons",              "Électricité",       "Épicerie",
    "Frais bancaires",   "Frais médicaux",       "Huile et gaz",      "Hypothèque",        "Impôts sur le revenu",
    "Internet et câble", "Livres et revues",     "Loyer",             "Loisirs",           "Maison -assurance",
    "Maison -entretien", "Régime de retraite",   "Restaurant",        "Taxes municipales", "Téléphone",
    "Vêtements",         "Vacances",             "Voyages"};

void poserItems(QByteArray &bloc, int début, const char *const *noms, int nombre) {
  for (int k = 0; k < nombre; ++k) {
    const QByteArray item = Chr(65 + k) + LSet(depuisÉcran(QString::fromUtf8(noms[k])), 29);
    MidSet(bloc, début + LongueurItemBudget * k, 30, item);
  }
}

}  // namespace

void CatégoriesBudget(QByteArray &bloc) {
  if (bloc.size() <= 26999) return;
  poserItems(bloc, DébutRevenusBudget, RevenusParDéfaut, std::size(RevenusParDéfaut));
  poserItems(bloc, DébutDépensesBudget, DépensesParDéfaut, std::size(DépensesParDéfaut));
}

void CatégoriesBudget(int index) {
  if (index < 0 || index > 2) return;
  CatégoriesBudget(BlocsRevenus()[static_cast<size_t>(index)]);
}

void LireBudget() {
  auto &m = magasins();
  ouvrirEntête();
  magasins().PortefeuilleModifié = 0;
  m.BudgetModifié = 0;
  if (m.ÉchecOuverture) return;
  auto &blocs = BlocsRevenus();
  for (int i = 0; i <= 4; ++i) blocs[static_cast<size_t>(i)].clear();
  état().SectionChargée = 3;

  // At most three lines, each ended by CR LF.
  const QByteArray texte = lireMagasin(cheminFichierDonnées(QStringLiteral(".BUD")));
  int lus = 0;
  for (qsizetype début = 0; lus < 3;) {
    const qsizetype fin = FinDeLigne(texte, début);
    if (fin < 0) break;
    blocs[static_cast<size_t>(lus++)] = texte.mid(début, fin - début);
    début = fin + 2;
  }

  // Last, this and next year: the last block of that year, else a new one
  // behind the others. Every block created here gets the default items.
  const int année = aujourdhui().year();
  int suivant = lus;
  bool créé = false;
  int indices[3];
  for (int k = 0; k < 3; ++k) {
    const QByteArray a = QByteArray::number(année - 1 + k).rightJustified(4, '0');
    int trouvé = -1;
    for (int i = 0; i < suivant; ++i)
      if (blocs[static_cast<size_t>(i)].left(4) == a) trouvé = i;
    if (trouvé < 0) trouvé = suivant++;
    QByteArray &bloc = blocs[static_cast<size_t>(trouvé)];
    if (bloc.left(4) != a || bloc.size() < 27005) {
      bloc = a + Space(27005);
      CatégoriesBudget(bloc);
      créé = true;
    }
    indices[k] = trouvé;
  }
  if (!créé) return;
  // Only the three years stay, in year order.
  QByteArray gardés[3];
  for (int k = 0; k < 3; ++k) gardés[k] = blocs[static_cast<size_t>(indices[k])];
  for (int i = 0; i <= 5; ++i) blocs[static_cast<size_t>(i)].clear();
  for (int k = 0; k < 3; ++k) blocs[static_cast<size_t>(k)] = gardés[k];
}

void EnregistrerBudget() {
  auto &m = magasins();
  if (!m.BudgetModifié) return;
  m.BudgetModifié = 0;
  if (état().NomFichier.isEmpty() || état().SectionChargée != 3) return;
  appelerVérification(19);
  m.BudgetModifié = 0;
  QByteArray texte;
  const auto &blocs = BlocsRevenus();
  for (int i = 0; i < 3; ++i) {
    const QByteArray &b = blocs[static_cast<size_t>(i)];
    if (!queDesBlancs(b)) texte += b + CRLF;
  }
  const QString ext = QStringLiteral(".BUD");
  écrireStore(m.BudgetModifié, texte, cheminFichierDonnées(ext), dossierDonnées(),
              affichéDonnées(état().NomFichier, ext));
}

// ---------------------------------------------------------------------------

bool LaisserSection() {
  auto &m = magasins();
  for (;;) {
    ÉchecsÉcritureDifférés échecs;
    qint16 *drapeau = nullptr;
    switch (état().SectionChargée) {
      case 1:
        drapeau = &m.PortefeuilleModifié;
        if (*drapeau) {
          if (const auto &f = servicesFichierDonnées().EnregistrerPortefeuille) f();
          OublierPlacement();
        }
        break;
      case 2:
        drapeau = &m.InventaireModifié;
        if (*drapeau) EnregistrerInventaire();
        break;
      case 3:
        drapeau = &m.BudgetModifié;
        if (*drapeau) EnregistrerBudget();
        break;
      case 4:
        drapeau = &m.EmpruntsModifiés;
        if (*drapeau) EnregistrerEmprunts();
        break;
      default:
        return true;
    }
    if (!*drapeau || échecs.fichiers().isEmpty()) return true;
    switch (DemanderAprèsÉchec(échecs.fichiers(), false)) {
      case ChoixAprèsÉchec::Réessayer:
        continue;
      case ChoixAprèsÉchec::Abandonner:
        *drapeau = 0;
        return true;
      case ChoixAprèsÉchec::Rester:
        return false;
    }
  }
}

bool LaisserAlbum() {
  auto &m = magasins();
  if (état().NuméroÉcran != 31) return true;
  for (;;) {
    ÉchecsÉcritureDifférés échecs;
    if (!m.AlbumModifié) appelerVérification(31);
    if (!m.AlbumModifié || m.NomAlbum.isEmpty()) return true;
    const QString albums = dossierAlbums();
    // An album folder on a medium that is gone: the edits stay, and the user is asked.
    if (albums.isEmpty()) signalerÉchecÉcriture(versÉcran(paramètres().DossierAlbums + m.NomAlbum) + QStringLiteral(".ALB"));
    EnregistrerAlbum(albums);
    if (!m.AlbumModifié || échecs.fichiers().isEmpty()) return true;
    switch (DemanderAprèsÉchec(échecs.fichiers(), false)) {
      case ChoixAprèsÉchec::Réessayer:
        continue;
      case ChoixAprèsÉchec::Abandonner:
        m.AlbumModifié = 0;
        return true;
      case ChoixAprèsÉchec::Rester:
        return false;
    }
  }
}

void EffaceTables() {
  for (QByteArray &b : BlocsRevenus()) b.clear();
  if (const auto &f = servicesFichierDonnées().EffacerPortefeuille) f();
}

void EnregistrerTout(AprèsEnregistrement après) {
  // Each folder is flushed once, after all its files.
  const DossiersSynchronisésEnFin synchro;
  auto &m = magasins();
  auto &é = état();
  const int écran = é.NuméroÉcran;
  // A text goes unless its edits are still unsaved or its screen stays open.
  auto vider = [&](QByteArray &texte, qint16 drapeau, std::initializer_list<int> écransDuTexte) {
    if (drapeau) return;
    if (après == AprèsEnregistrement::GarderÉcranOuvert &&
        std::find(écransDuTexte.begin(), écransDuTexte.end(), écran) != écransDuTexte.end())
      return;
    texte.clear();
  };

  // The sale screen offers to commit a sale typed there before a change of
  // screen saves and closes it.
  if (écran == 6 && après == AprèsEnregistrement::ViderTextes) appelerVérification(6);
  if (m.MémentoModifié) EnregistrerMémento();
  vider(m.TexteMémento, m.MémentoModifié, {21, 22});
  if (écran == 25) appelerVérification(25, GenreVérification::Raccrocher);
  // The album screen's editor may hold a choice it has not marked yet (the
  // item's section chosen in its list): its check marks it.
  if (écran == 31 && !m.AlbumModifié) appelerVérification(31);
  if (écran == 31 && m.AlbumModifié) {
    const QString albums = dossierAlbums();
    // An album folder on a medium that is gone: the edits stay, and the user knows.
    if (albums.isEmpty() && !paramètres().DossierAlbums.isEmpty())
      signalerÉchecÉcriture(versÉcran(paramètres().DossierAlbums + m.NomAlbum) + QStringLiteral(".ALB"));
    EnregistrerAlbum(albums);
  }
  if (m.BottinModifié) EnregistrerBottin();
  vider(m.TexteBottin, m.BottinModifié, {25});
  if (m.SouvenirsModifiés) EnregistrerSouvenirs();
  vider(m.TexteSouvenirs, m.SouvenirsModifiés, {27, 28});
  if (é.TypeCollection > 0 && m.CollectionModifiée) EnregistrerCollection();

  if (é.NomFichier.isEmpty()) return;
  if (m.InventaireModifié) EnregistrerInventaire();
  vider(m.TexteInventaire, m.InventaireModifié, {17, 18});
  // Only one section of the data file is loaded at a time: a loaded budget
  // is the only section to save. The flag of a budget no longer loaded (its
  // write failed before another section came in) stops nothing.
  if (m.BudgetModifié) {
    const bool budgetChargé = é.SectionChargée == 3;
    EnregistrerBudget();
    if (budgetChargé) return;
  }
  if (m.EmpruntsModifiés) EnregistrerEmprunts();
  vider(m.TexteEmprunts, m.EmpruntsModifiés, {26});
  if (magasins().PortefeuilleModifié) {
    if (const auto &f = servicesFichierDonnées().EnregistrerPortefeuille) f();
    OublierPlacement();
  }
}
