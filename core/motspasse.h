#pragma once
// Passwords: the program password (a record of "dessiner.der" in the program
// folder) and each data file's password (the password block, line 1 of its
// portfolio file). New passwords are stored as Argon2id digests
// (crypto_pwhash_str); the older clear forms are still read and accepted.
// Nothing here keeps a password in the clear: MotPasseDépart and MotPasseTapé
// (core/etat.h) hold only what was typed and accepted in this run.
//
// Widget-free; the dialog that asks is core/screens/motpasse.h.
#include <QByteArray>
#include <QString>

#include <cstddef>

// ---- Digests ---------------------------------------------------------------

// Cost of new digests (Argon2id operations and memory in bytes). The default is
// libsodium's "interactive" limits (2 passes over 64 MiB, about 0.2 s here):
// a file's opening may verify two remembered passwords and the typed one.
// A digest carries its own cost: any digest verifies whatever the setting.
void RéglerCoûtEmpreinte(unsigned long long opérations, std::size_t mémoire);

// A salted digest of the password ("" when it cannot be made, e.g. out of memory).
QByteArray CréerEmpreinte(const QByteArray &motPasse);
// True when e has the form of a digest this module makes, with memory and
// time costs of at most four times those it writes.
bool EmpreinteValide(const QByteArray &e);
// True when the password matches the digest. Costly: call once per check.
bool VérifierEmpreinte(const QByteArray &empreinte, const QByteArray &motPasse);

// ---- Password text -----------------------------------------------------------

inline constexpr int LongueurMaxMotPasse = 12;
// "AAEEEIOUUC": the plain capitals that replace "ÂÀÉÈÊÎÔÛÙÇ" in that order.
extern const QByteArray LettresSansAccent;
// Typing filter of the password box on a cp1252 key code: Backspace (8)
// passes; any other key is upper-cased, an accented capital of "ÂÀÉÈÊÎÔÛÙÇ"
// becomes its plain letter, and the result is kept when it is 0-9 or A-Z.
// Returns the code to keep, 0 when the key is dropped.
int FiltrerToucheMotPasse(int code);
// Applies the filter to a whole text (a paste); the result is cut to 12.
QByteArray FiltrerMotPasse(const QByteArray &texte);

// ---- A stored password, in either form ------------------------------------------

struct MotPasseStocké {
  enum Forme {
    Aucun,      // no password
    Clair,      // older form: the password itself
    Empreinte,  // the digest of the password
    Illisible,  // a password is set but cannot be read: nothing typed matches it
  };
  Forme forme = Aucun;
  QByteArray valeur;  // the password (Clair) or the digest (Empreinte)

  bool défini() const { return forme != Aucun; }
  // True when the text is the stored password; an empty text never matches.
  bool correspond(const QByteArray &tapé) const;
};

// ---- Password block (line 1 of the portfolio file) ----------------------------------

inline constexpr int LongueurBloc = 528;
// Where the digest field starts in a block, from the offset character 17:
// position 70 + o; the field is 128 characters, blank-padded.
inline constexpr int LongueurChampEmpreinte = 128;

// Reads the password of a block. A block equal to blocSansMotPasse (the
// template with the file's consistency fields) has none. Otherwise the digest
// form is recognised by the digest at 70 + o; else the older form is read:
// n = code of character 16 - 48, o = code of character 17 - 48, the password
// at 70 + o to 69 + o + n.
// A digest field that is damaged, or claims a cost out of bounds, makes the
// block Illisible.
MotPasseStocké LireBlocMotPasse(const QByteArray &bloc, const QByteArray &blocSansMotPasse);
// True when the block's digest field is there but damaged (or of unbounded cost).
bool EmpreinteDuBlocAbîmée(const QByteArray &bloc);

// A block carrying the digest of motPasse, built from the template: 100
// random characters (codes 48 to 89) at random positions, characters 1-15
// the installation identifier, 16 the length character (always that of 12
// characters, so the length does not show), 17 the offset character of a
// random o (0 to 200) and the digest field at 70 + o. The consistency fields
// are left to the portfolio save, which rewrites them. "" when the template is
// not 528 characters, the password is not valid or the digest fails.
QByteArray BlocAvecMotPasse(const QByteArray &modèle, const QByteArray &motPasse,
                            const QByteArray &identifiant);

// The 15-character installation identifier, kept in the program folder's
// file "identifiant" (made of random capitals and digits the first time).
QByteArray IdentifiantInstallation();

// ---- Program password record (dessiner.der) --------------------------------------

// Position and width of the record in the file (1-based).
inline constexpr int DébutRecordDépart = 211;
inline constexpr int LongueurAncienRecord = 19;  // bytes 211-229
// The older form stores each of the 12 characters shifted by an amount that
// depends on its position (1 to 12); a blank stays a blank.
int DécalageAncienRecord(int position);

// Reads a record from the file's bytes. trouvé is set when a record is there:
// a digest, or an older record whose check sum matches (12 blanks included).
MotPasseStocké LireRecordDépart(const QByteArray &contenu, bool &trouvé);
// The file's new bytes with the record of empreinte (the digest form, from byte
// 211 on), or of no password when empreinte is empty (12 blanks, check sum);
// the bytes before 211 are kept (blank-padded when the file is short).
QByteArray ContenuAvecRecordDépart(const QByteArray &contenu, const QByteArray &empreinte);

// Reads the program folder's "dessiner.der": keeps the stored record, sets
// état().MotPasseDépartDéfini when a non-empty password is stored, and empties
// MotPasseDépart when the stored password is not the one typed in this run.
// Returns trouvé (a record was read). A missing, short or unreadable file, or a
// record whose check sum does not match, means no program password; a damaged
// digest (or one of unbounded cost) keeps a password that nothing typed opens,
// and the user is told once.
bool LireMotPasseDépart();
// The stored program password as last read or written.
const MotPasseStocké &MotPasseDépartStocké();
// Writes the record of motPasse ("" removes the password) into "dessiner.der",
// as a digest; false when the digest or the write failed, and then nothing
// changed, on disk or in memory. On success MotPasseDépart = motPasse.
bool ÉcrireMotPasseDépart(const QByteArray &motPasse);
// True when the typed text is the stored program password or the recovery
// code. Sets nothing.
bool MotPasseDépartAccepté(const QByteArray &tapé);

// ---- Recovery code --------------------------------------------------------------------

// The recovery code is accepted only when the program folder holds the file
// "secours" whose first line is a digest of it; by default there is none.
QString FichierCodeSecours();
bool CodeSecoursAccepté(const QByteArray &tapé);

// ---- Data-file password -----------------------------------------------------------------

// True when the data file's password must be asked (VérifierMotPasse, steps
// 1 to 4): clears MotPasseEnAttente and FichierProtégé; without a data file
// or without a password, false; else sets FichierProtégé, and false when
// the stored password matches MotPasseDépart or MotPasseTapé.
bool MotPasseFichierÀDemander(const QByteArray &bloc, const QByteArray &blocSansMotPasse);
// Checks a typed data-file password against a block. Accepted when it is
// the stored password (then MotPasseTapé takes it) or the recovery code.
bool MotPasseFichierAccepté(const QByteArray &bloc, const QByteArray &blocSansMotPasse,
                            const QByteArray &tapé);
// True when the remembered text opens the stored password; the outcome for a
// digest is kept for the run (under a hash of the pair), so reloading the
// same file does not hash again.
bool MotPasseRetenuOuvre(const MotPasseStocké &stocké, const QByteArray &texte);
// True when the remembered passwords (MotPasseDépart, MotPasseTapé) open the
// stored password, or the recovery code opened it before in this run.
bool MotPassesRetenusOuvrent(const MotPasseStocké &stocké);

// ---- Older clear passwords, once accepted ------------------------------------------

// When the stored program password is in the older clear form and tapé is it,
// the record is rewritten as the digest a new password gets
// (ÉcrireMotPasseDépart). True when it was; a failed write leaves the clear
// record, which still opens, and is tried again the next time.
bool ChiffrerMotPasseDépartClair(const QByteArray &tapé);
// The same for the open data file: when its block holds tapé in the clear,
// the portfolio file's block becomes the one a new password gets
// (BlocAvecMotPasse), on disk and in memory (RemplacerBlocMotPasse).
bool ChiffrerMotPasseFichierClair(const QByteArray &tapé);

// Test seam: forgets the program password read, the installation identifier
// and the outcomes remembered in this run.
namespace motspasse_essai {
void réinitialiser();
}
