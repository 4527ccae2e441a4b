/*
 * Reads, checks and writes the program password and the data-file password, as Argon2id digests
 * for new ones and in two older clear forms. The readers turn raw bytes into a MotPasseStocké,
 * whose form decides how correspond compares a typed text; both acceptance checks then fall back
 * on the recovery code. State kept for the run sits in function-local statics, while état()
 * carries the accepted texts and the flags. MotPasseDépartAccepté compares with the record last
 * loaded or written, so LireMotPasseDépart has to run before it.
 */
#include "core/motspasse.h"

#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/avertissements.h"
#include "platform/chemins.h"
#include "platform/texte.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <sodium.h>

namespace {

// sodium_init runs once, on the first call; it returns 1 when the library was already initialised,
// hence the test for >= 0.
bool sodiumPrêt() {
  static const bool prêt = sodium_init() >= 0;
  return prêt;
}

// These costs also feed the ceilings in coûtsAdmis, so raising them widens what is accepted on
// reading.
unsigned long long coûtOpérations = crypto_pwhash_OPSLIMIT_INTERACTIVE;
std::size_t coûtMémoire = crypto_pwhash_MEMLIMIT_INTERACTIVE;

const QByteArray préfixeEmpreinte = QByteArrayLiteral("$argon2id$");

// "ÂÀÉÈÊÎÔÛÙÇ" in cp1252.
const QByteArray lettresAccentuées = QByteArray("\xC2\xC0\xC9\xC8\xCA\xCE\xD4\xDB\xD9\xC7");

// Whole number at the start of a text, blanks skipped (0 when none).
int nombreEnTête(const QByteArray &s) {
  int n = 0;
  bool vu = false;
  for (char c : s) {
    if (c == ' ' && !vu) continue;
    if (c < '0' || c > '9') break;
    vu = true;
    n = n * 10 + (c - '0');
    // Stops long digit runs before they overflow an int: n never goes beyond 1000009.
    if (n > 100000) break;
  }
  return n;
}

// Random whole number 0 to n - 1.
int auHasard(int n) { return static_cast<int>(randombytes_uniform(static_cast<uint32_t>(n))); }

// A file that cannot be opened and an empty one both give an empty result; callers treat the two
// alike.
QByteArray lireFichier(const QString &chemin, qint64 maximum) {
  QFile f(trouverFichier(chemin));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(maximum);
}

// The safe replace: a failed flush leaves the old file whole and says so; the
// file is the user's alone.
bool écrireFichier(const QString &chemin, const QByteArray &contenu) {
  return remplacerFichier(chemin, contenu, Droits::Personnels);
}

QString fichierDépart() { return trouverFichier(dossierLogiciel() + QStringLiteral("dessiner.der")); }

MotPasseStocké &départStocké() {
  static MotPasseStocké s;
  return s;
}

QByteArray &identifiantGardé() {
  static QByteArray gardé;
  return gardé;
}

}  // namespace

// ---- Digests ---------------------------------------------------------------

void RéglerCoûtEmpreinte(unsigned long long opérations, std::size_t mémoire) {
  coûtOpérations = opérations;
  coûtMémoire = mémoire;
}

QByteArray CréerEmpreinte(const QByteArray &motPasse) {
  if (!sodiumPrêt() || motPasse.isEmpty()) return {};
  char sortie[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(sortie, motPasse.constData(), static_cast<unsigned long long>(motPasse.size()),
                            coûtOpérations, coûtMémoire, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return {};
  QByteArray e(sortie);
  sodium_memzero(sortie, sizeof sortie);
  // The digest goes through the same test as on reading, so one that could not be read back is
  // never handed out for storage.
  return EmpreinteValide(e) ? e : QByteArray();
}

namespace {

// The costs a digest claims ("$argon2id$v=19$m=65536,t=2,p=1$..."), within
// four times those this program writes: a hand-edited m=2097152 or t=10^6
// would make every check take gigabytes or minutes.
bool coûtsAdmis(const QByteArray &e) {
  // The leading '$' makes an empty first part, so a whole digest splits into six: empty,
  // algorithm, version, costs, salt and hash.
  const QList<QByteArray> parties = e.split('$');
  if (parties.size() != 6 || parties[2] != "v=19") return false;
  const QList<QByteArray> coûts = parties[3].split(',');
  if (coûts.size() != 3 || !coûts[0].startsWith("m=") || !coûts[1].startsWith("t=") || coûts[2] != "p=1")
    return false;
  bool bonM = false, bonT = false;
  const qulonglong m = coûts[0].mid(2).toULongLong(&bonM);
  const qulonglong t = coûts[1].mid(2).toULongLong(&bonT);
  // m is written in KiB while the limits are in bytes, hence the division: 64 MiB gives a ceiling
  // of 4 * 65536 = 262144.
  const qulonglong mMax = 4 * std::max<qulonglong>(crypto_pwhash_MEMLIMIT_INTERACTIVE, coûtMémoire) / 1024;
  const qulonglong tMax = 4 * std::max<qulonglong>(crypto_pwhash_OPSLIMIT_INTERACTIVE, coûtOpérations);
  return bonM && bonT && m >= 1 && m <= mMax && t >= 1 && t <= tMax;
}

}  // namespace

bool EmpreinteValide(const QByteArray &e) {
  // The size must stay below the field's 128, so a padded field ends in at least one blank, which
  // Trim removes on reading.
  if (!e.startsWith(préfixeEmpreinte) || e.size() >= LongueurChampEmpreinte) return false;
  for (char c : e)
    if (c <= ' ' || static_cast<unsigned char>(c) > 126) return false;
  return e.count('$') == 5 && coûtsAdmis(e);
}

bool VérifierEmpreinte(const QByteArray &empreinte, const QByteArray &motPasse) {
  // The form and costs are checked before libsodium sees the text, because verification spends
  // whatever memory and time the digest itself claims.
  if (!sodiumPrêt() || motPasse.isEmpty() || !EmpreinteValide(empreinte)) return false;
  const QByteArray chaîne = empreinte;  // NUL-terminated copy for libsodium
  return crypto_pwhash_str_verify(chaîne.constData(), motPasse.constData(),
                                  static_cast<unsigned long long>(motPasse.size())) == 0;
}

// ---- Password text -----------------------------------------------------------

const QByteArray LettresSansAccent = QByteArrayLiteral("AAEEEIOUUC");

int FiltrerToucheMotPasse(int code) {
  if (code == 8) return 8;
  if (code < 0 || code > 255) return 0;
  int c = majuscule(static_cast<unsigned char>(code));
  // The two letter lists run in parallel: É (0xC9) is at index 2, where LettresSansAccent has E.
  // Their order and length must stay matched.
  const int i = lettresAccentuées.indexOf(static_cast<char>(c));
  if (i >= 0) c = static_cast<unsigned char>(LettresSansAccent[i]);
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return c;
  return 0;
}

QByteArray FiltrerMotPasse(const QByteArray &texte) {
  QByteArray r;
  for (char c : texte) {
    const int k = FiltrerToucheMotPasse(static_cast<unsigned char>(c));
    // k > 8 leaves out both dropped keys (0) and Backspace (8), which has no meaning in a pasted
    // text. \"É-2024\" becomes \"E2024\".
    if (k > 8 && r.size() < LongueurMaxMotPasse) r.append(static_cast<char>(k));
  }
  return r;
}

// Checks without converting: lower case or accents are refused, so text must have gone through the
// typing filter before it is stored.
static bool motPasseValide(const QByteArray &p) {
  if (p.isEmpty() || p.size() > LongueurMaxMotPasse) return false;
  for (char c : p)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

// ---- A stored password ----------------------------------------------------------

bool MotPasseStocké::correspond(const QByteArray &tapé) const {
  if (tapé.isEmpty()) return false;
  switch (forme) {
    // Aucun and Illisible fall to the default and match nothing, so a damaged password is never
    // opened by typing it.
    case Clair: return !valeur.isEmpty() && valeur == tapé;
    case Empreinte: return VérifierEmpreinte(valeur, tapé);
    default: return false;
  }
}

// ---- Password block ---------------------------------------------------------------

MotPasseStocké LireBlocMotPasse(const QByteArray &bloc, const QByteArray &blocSansMotPasse) {
  MotPasseStocké s;
  if (bloc == blocSansMotPasse) return s;
  // Lengths and offsets are stored as one character, 48 plus the value. The offset is needed
  // first, as both forms start at 70 + o.
  const int o = CodeÀ(bloc, 17) - 48;
  const QByteArray champ = Mid(bloc, 70 + o, LongueurChampEmpreinte);
  if (o >= 0 && champ.startsWith(préfixeEmpreinte)) {
    const QByteArray e = Trim(champ);
    if (EmpreinteValide(e)) {
      s.forme = MotPasseStocké::Empreinte;
      s.valeur = e;
      return s;
    }
    // A damaged digest (or one of unbounded cost) is no older password.
    s.forme = MotPasseStocké::Illisible;
    return s;
  }
  // Older form. A length or offset out of the writer's range is a damaged
  // field: the file stays protected and only the recovery code opens it.
  const int n = CodeÀ(bloc, 16) - 48;
  // Illisible is set before the range test, so the early return leaves the block protected rather
  // than without a password.
  s.forme = MotPasseStocké::Illisible;
  if (n < 1 || n > LongueurMaxMotPasse || o < 0 || o > 200) return s;
  s.forme = MotPasseStocké::Clair;
  // Example: character 16 = '5' (53) gives n = 5, character 17 = 'A' (65) gives o = 17, and the
  // password is at 87 to 91.
  s.valeur = Mid(bloc, 70 + o, n);
  return s;
}

bool EmpreinteDuBlocAbîmée(const QByteArray &bloc) {
  const int o = CodeÀ(bloc, 17) - 48;
  const QByteArray champ = Mid(bloc, 70 + o, LongueurChampEmpreinte);
  // Repeats the recognition made by LireBlocMotPasse; a change to the field's place or prefix must
  // be made in both.
  return o >= 0 && champ.startsWith(préfixeEmpreinte) && !EmpreinteValide(Trim(champ));
}

QByteArray BlocAvecMotPasse(const QByteArray &modèle, const QByteArray &motPasse,
                            const QByteArray &identifiant) {
  if (modèle.size() != LongueurBloc || !motPasseValide(motPasse) || !sodiumPrêt()) return {};
  const QByteArray empreinte = CréerEmpreinte(motPasse);
  if (empreinte.isEmpty()) return {};
  QByteArray bloc = modèle;
  // The random characters go in first, as they may land anywhere in the block; the fields written
  // afterwards overwrite them and stay whole.
  for (int i = 0; i < 100; ++i) MidSet(bloc, 1 + auHasard(LongueurBloc), 1, Chr(48 + auHasard(42)));
  MidSet(bloc, 1, 15, LSet(identifiant, 15));
  MidSet(bloc, 16, 1, Chr(48 + LongueurMaxMotPasse));
  int o = auHasard(240);
  // Draws of 200 to 239 all become 200, the largest offset the reader accepts for the older form.
  // The field then ends at 70 + 200 + 127 = 397, well inside the 528 characters.
  if (o > 200) o = 200;
  MidSet(bloc, 17, 1, Chr(48 + o));
  MidSet(bloc, 70 + o, LongueurChampEmpreinte, LSet(empreinte, LongueurChampEmpreinte));
  return bloc;
}

QByteArray IdentifiantInstallation() {
  QByteArray &gardé = identifiantGardé();
  if (!gardé.isEmpty()) return gardé;
  const QString chemin = dossierLogiciel() + QStringLiteral("identifiant");
  // Both splits together keep the first line whether it ends in CR, LF or both. Anything but 15
  // capitals and digits is replaced by a new identifier.
  QByteArray lu = Trim(lireFichier(chemin, 64).split('\r').value(0).split('\n').value(0));
  bool bon = lu.size() == 15;
  for (char c : lu)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) bon = false;
  if (!bon) {
    // libsodium has to be initialised before auHasard draws from its generator.
    sodiumPrêt();
    static const char signes[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    lu.clear();
    for (int i = 0; i < 15; ++i) lu.append(signes[auHasard(36)]);
    // Unsaved (read-only folder), it is still a valid identifier for this run.
    écrireFichier(chemin, lu + CRLF);
  }
  gardé = lu;
  return gardé;
}

// ---- Program password record ---------------------------------------------------

int DécalageAncienRecord(int position) {
  // The shifts are part of the older file format: with other values, records already written would
  // decode wrongly and fail their check sum. Positions outside 1 to 12 give 0, no shift.
  static const int décalages[12] = {17, 5, 29, 11, 23, 3, 31, 13, 7, 19, 37, 2};
  return (position >= 1 && position <= 12) ? décalages[position - 1] : 0;
}

MotPasseStocké LireRecordDépart(const QByteArray &contenu, bool &trouvé) {
  MotPasseStocké s;
  // 211 + 19 - 1 = 229 bytes are the least that hold an older record. trouvé is not cleared here,
  // so the caller must start it at false.
  if (contenu.size() < DébutRecordDépart + LongueurAncienRecord - 1) return s;  // short file
  const QByteArray champ = Mid(contenu, DébutRecordDépart, LongueurChampEmpreinte);
  if (champ.startsWith(préfixeEmpreinte)) {
    const QByteArray e = Trim(champ);
    trouvé = true;
    if (EmpreinteValide(e)) {
      s.forme = MotPasseStocké::Empreinte;
      s.valeur = e;
    } else {
      // A password is set, but its digest is damaged: nothing typed opens it.
      s.forme = MotPasseStocké::Illisible;
    }
    return s;
  }
  QByteArray clair = Mid(contenu, DébutRecordDépart, 12);
  int somme = 0;
  for (int i = 1; i <= 12; ++i) {
    int c = CodeÀ(clair, i);
    // Adding 256 keeps the remainder positive when the shift exceeds the code: at position 1, 82
    // gives 65 ('A') and 5 gives 244.
    if (c != ' ') c = (c - DécalageAncienRecord(i) + 256) % 256;
    MidSet(clair, i, 1, Chr(c));
    somme += c;
  }
  // The check sum adds the decoded codes, blanks included: 'A' and 11 blanks make 65 + 352 = 417.
  // A blank sum field would read as 0, so it is refused separately.
  if (nombreEnTête(Mid(contenu, 224, 4)) != somme || Trim(Mid(contenu, 224, 4)).isEmpty()) return s;
  trouvé = true;
  clair = Trim(clair);
  // With a valid sum but twelve blanks, the record counts as found while the form stays Aucun: no
  // password is set.
  if (!clair.isEmpty()) {
    s.forme = MotPasseStocké::Clair;
    s.valeur = clair;
  }
  return s;
}

QByteArray ContenuAvecRecordDépart(const QByteArray &contenu, const QByteArray &empreinte) {
  QByteArray r = contenu;
  // Noted before the record is overwritten, since the prefix is gone afterwards and the rest of
  // the digest would no longer be recognised.
  const bool ancienneEmpreinte = Mid(r, DébutRecordDépart, préfixeEmpreinte.size()) == préfixeEmpreinte;
  // Last byte the record needs: 210 + 19 = 229 without a password, 210 + 128 = 338 with a digest.
  const int fin = DébutRecordDépart - 1 + (empreinte.isEmpty() ? LongueurAncienRecord : LongueurChampEmpreinte);
  if (r.size() < fin) r.append(Space(fin - r.size()));
  if (empreinte.isEmpty()) {
    // No password: 12 blanks, a blank, the check sum of 12 blanks, 2 blanks.
    MidSet(r, DébutRecordDépart, LongueurAncienRecord, Space(13) + LSet("384", 4) + Space(2));
    // The digest of the former password does not stay behind.
    if (ancienneEmpreinte) MidSet(r, DébutRecordDépart + LongueurAncienRecord,
                                  LongueurChampEmpreinte - LongueurAncienRecord,
                                  Space(LongueurChampEmpreinte - LongueurAncienRecord));
  } else {
    MidSet(r, DébutRecordDépart, LongueurChampEmpreinte, LSet(empreinte, LongueurChampEmpreinte));
  }
  return r;
}

bool LireMotPasseDépart() {
  bool trouvé = false;
  const MotPasseStocké lu = LireRecordDépart(lireFichier(fichierDépart(), 4096), trouvé);
  // s still holds the previous record and is compared with lu before being replaced. When nothing
  // changed, the typed password is kept without running a costly verification.
  MotPasseStocké &s = départStocké();
  auto &e = état();
  // MotPasseDépart stays only when it is still the stored password.
  if (!e.MotPasseDépart.isEmpty() && !(lu.forme == s.forme && lu.valeur == s.valeur) &&
      !lu.correspond(e.MotPasseDépart))
    e.MotPasseDépart.clear();
  if (!lu.défini()) e.MotPasseDépart.clear();
  // Static, so the warning shows once per run even though the record may be read again.
  static bool abîmeSignalé = false;
  if (lu.forme == MotPasseStocké::Illisible && !abîmeSignalé) {
    abîmeSignalé = true;
    avertir({QStringLiteral("Le mot de passe du logiciel, dans le fichier « dessiner.der », est abîmé.\r\n"
                            "Seul le code de secours permet d'entrer."),
             vbExclamation, QStringLiteral("Message")});
  }
  // Replaced last: the comparison above needs the former value.
  s = lu;
  e.MotPasseDépartDéfini = s.défini();
  return trouvé;
}

const MotPasseStocké &MotPasseDépartStocké() { return départStocké(); }

bool ÉcrireMotPasseDépart(const QByteArray &motPasse) {
  if (!motPasse.isEmpty() && !motPasseValide(motPasse)) return false;
  QByteArray empreinte;
  if (!motPasse.isEmpty()) {
    // The digest is made before the file is touched, so a failure here leaves the old record in
    // place.
    empreinte = CréerEmpreinte(motPasse);
    if (empreinte.isEmpty()) return false;
  }
  const QString chemin = fichierDépart();
  const QByteArray avant = lireFichier(chemin, 1 << 20);
  if (!écrireFichier(chemin, ContenuAvecRecordDépart(avant, empreinte))) return false;
  MotPasseStocké &s = départStocké();
  // Memory follows only after a successful write, so the stored password and état() keep matching
  // the file.
  s = MotPasseStocké();
  if (!empreinte.isEmpty()) {
    s.forme = MotPasseStocké::Empreinte;
    s.valeur = empreinte;
  }
  état().MotPasseDépartDéfini = s.défini();
  état().MotPasseDépart = motPasse;
  return true;
}

bool MotPasseDépartAccepté(const QByteArray &tapé) {
  if (tapé.isEmpty()) return false;
  // The stored password is tried first; the recovery file is read only when that fails.
  return départStocké().correspond(tapé) || CodeSecoursAccepté(tapé);
}

// ---- Older clear passwords --------------------------------------------------------

bool ChiffrerMotPasseDépartClair(const QByteArray &tapé) {
  const MotPasseStocké &s = départStocké();
  // An older password with characters outside 0-9 and A-Z stays in its clear form, as the writer
  // would refuse it; it still opens.
  if (s.forme != MotPasseStocké::Clair || !motPasseValide(tapé) || !s.correspond(tapé)) return false;
  return ÉcrireMotPasseDépart(tapé);
}

bool ChiffrerMotPasseFichierClair(const QByteArray &tapé) {
  const DonnéesFichier &d = donnéesFichier();
  const MotPasseStocké s = LireBlocMotPasse(d.BlocMotPasse, d.BlocSansMotPasse);
  if (s.forme != MotPasseStocké::Clair || !motPasseValide(tapé) || !s.correspond(tapé)) return false;
  const QByteArray bloc = BlocAvecMotPasse(ModèleBloc(), tapé, IdentifiantInstallation());
  // An empty block means the digest or template failed; the block in use is then left as it is.
  return !bloc.isEmpty() && RemplacerBlocMotPasse(bloc);
}

// ---- Recovery code ---------------------------------------------------------------

QString FichierCodeSecours() { return trouverFichier(dossierLogiciel() + QStringLiteral("secours")); }

bool CodeSecoursAccepté(const QByteArray &tapé) {
  if (tapé.isEmpty()) return false;
  // The file is read at each check, so adding or removing it takes effect without a restart. When
  // it is missing, the line is empty and EmpreinteValide refuses it.
  const QByteArray ligne = Trim(lireFichier(FichierCodeSecours(), 1024).split('\n').value(0).split('\r').value(0));
  return EmpreinteValide(ligne) && VérifierEmpreinte(ligne, tapé);
}

// ---- Data-file password -----------------------------------------------------------------

namespace {

// Outcomes of remembered passwords against digests, so that reloading the
// same data file does not run Argon2id again. Keyed by a hash of the pair:
// the cache holds no password.
QHash<QByteArray, bool> &résultatsRetenus() {
  static QHash<QByteArray, bool> h;
  return h;
}
// Stored passwords opened by the recovery code in this run.
QSet<QByteArray> &ouvertsParSecours() {
  static QSet<QByteArray> s;
  return s;
}

QByteArray cléRésultat(const QByteArray &empreinte, const QByteArray &texte) {
  unsigned char h[16];
  // The NUL marks where the digest ends. A valid digest contains none, so two different pairs
  // cannot join into the same bytes.
  const QByteArray m = empreinte + '\0' + texte;
  crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char *>(m.constData()),
                     static_cast<unsigned long long>(m.size()), nullptr, 0);
  return QByteArray(reinterpret_cast<const char *>(h), sizeof h);
}

}  // namespace

// The digest costs, état() and the flag of the damaged-record warning are not reset here.
void motspasse_essai::réinitialiser() {
  départStocké() = MotPasseStocké{};
  identifiantGardé().clear();
  résultatsRetenus().clear();
  ouvertsParSecours().clear();
}

bool MotPasseRetenuOuvre(const MotPasseStocké &s, const QByteArray &texte) {
  if (texte.isEmpty()) return false;
  // The clear form is a plain comparison, so it bypasses the cache; only digests are worth
  // remembering.
  if (s.forme != MotPasseStocké::Empreinte) return s.correspond(texte);
  if (!sodiumPrêt()) return false;
  const QByteArray clé = cléRésultat(s.valeur, texte);
  auto it = résultatsRetenus().constFind(clé);
  if (it != résultatsRetenus().constEnd()) return it.value();
  const bool oui = s.correspond(texte);
  // Refusals are kept too. An outcome cannot go stale, because a new password gets a new salted
  // digest and so another key.
  résultatsRetenus().insert(clé, oui);
  return oui;
}

bool MotPassesRetenusOuvrent(const MotPasseStocké &stocké) {
  const auto &e = état();
  // The set lookup comes first as it costs nothing next to a verification. An Illisible password
  // has an empty valeur and is never found here.
  if (!stocké.valeur.isEmpty() && ouvertsParSecours().contains(stocké.valeur)) return true;
  if (MotPasseRetenuOuvre(stocké, e.MotPasseDépart)) return true;
  // Skips the second check when both remembered texts are the same.
  return e.MotPasseTapé != e.MotPasseDépart && MotPasseRetenuOuvre(stocké, e.MotPasseTapé);
}

bool MotPasseFichierÀDemander(const QByteArray &bloc, const QByteArray &blocSansMotPasse) {
  auto &e = état();
  // Both flags are cleared before any return, so those of a previously open file do not linger.
  e.MotPasseEnAttente = false;
  e.FichierProtégé = false;
  if (e.NomFichier.isEmpty()) return false;
  const MotPasseStocké s = LireBlocMotPasse(bloc, blocSansMotPasse);
  if (!s.défini()) return false;
  // Set even when a remembered password opens the file: the flag says that it has a password, not
  // that one must be asked.
  e.FichierProtégé = true;
  return !MotPassesRetenusOuvrent(s);
}

bool MotPasseFichierAccepté(const QByteArray &bloc, const QByteArray &blocSansMotPasse,
                            const QByteArray &tapé) {
  if (tapé.isEmpty()) return false;
  const MotPasseStocké s = LireBlocMotPasse(bloc, blocSansMotPasse);
  // Without a password any non-empty text is accepted, and MotPasseTapé is left alone.
  if (!s.défini()) return true;
  if (s.correspond(tapé)) {
    état().MotPasseTapé = tapé;
    // Records the success at once, so the next load of this file finds it in the cache instead of
    // verifying again.
    if (s.forme == MotPasseStocké::Empreinte && sodiumPrêt()) résultatsRetenus().insert(cléRésultat(s.valeur, tapé), true);
    return true;
  }
  if (!CodeSecoursAccepté(tapé)) return false;
  // A damaged password has no value to remember, so the recovery code is asked again at the next
  // load. MotPasseTapé does not take the recovery code.
  if (!s.valeur.isEmpty()) ouvertsParSecours().insert(s.valeur);
  return true;
}
