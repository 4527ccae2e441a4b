#pragma once
// Data-file names and the six files of a data file in the data folder:
// the list of data files (newest first), the name check of every box that
// takes a data-file name, rename and delete. Widget-free; the window is
// core/screens/gfichier.h.
#include <QByteArray>
#include <QList>
#include <QString>

inline constexpr int LongueurMaxNomFichier = 30;
// NomsFichiers holds at most this many names.
inline constexpr int NombreMaxNomsFichiers = 51;

// ---- Names ----------------------------------------------------------------

// True when a typed character (cp1252 code) may stand in a data-file name:
// not a control character (Backspace aside, which the box handles), not a
// code 160 to 199, none of . , : ; & ? % $ # ! / ^ ¸ ` * \ and ".
bool CaractèreNomPermis(int code);
// The whole-name check, for typed and pasted names alike: 1 to 30 characters
// once trimmed, every one permitted (so no separator and no ".."), and a
// base name that makes a safe path.
bool NomFichierAcceptable(const QByteArray &nom);
// Same on screen text (false when a character has no cp1252 byte).
bool NomFichierAcceptable(const QString &nom);
// The message shown for a refused name.
QString MessageNomRefusé(const QString &nom);
// Shown by RefuserNomFichier (core/screens/messages.h).

// ---- The list of data files -----------------------------------------------------

// Fills NomsFichiers from the data folder: every file whose name, trimmed and
// in capitals, ends in ".ACH" with a "." after its first character gives the
// name before its first "." (as written); sorted by last-write time, newest
// first ("yyyy mm dd hh:mm:ss", equal times keep the folder's order); the 51
// newest are kept. An unreadable or unset data folder gives an empty list.
void ListeFichiers();
// The names of the last ListeFichiers, newest first.
const QList<QByteArray> &NomsFichiers();
// Entry i (0 to 52), "" past the end.
QByteArray NomFichierListé(int i);

// ---- The six files ---------------------------------------------------------------------

// True when one of the six files of the data file exists (regardless of case).
bool FichierDonnéesExiste(const QByteArray &nom);
// Deletes data folder + nom + each of the six extensions, a missing file
// skipped. Returns false when one could not be deleted (the others still are).
bool SupprimerSixFichiers(const QByteArray &nom);

enum class RésultatRenommage {
  Renommé,
  NomRefusé,     // a name fails the check
  CibleExiste,   // a file of the new name exists: nothing was changed
  AucunFichier,  // the old name has no file
  Échec,         // a move failed: what had been moved was put back
};
// Renames the six files of ancien to nouveau, ".ACH" first, a missing file
// skipped. Every target is checked first, and no existing file is ever
// replaced. The moves are one commit (platform/chemins.h, déplacerFichiers):
// after a failure or a kill, the six files all have one name.
RésultatRenommage RenommerFichierDonnées(const QByteArray &ancien, const QByteArray &nouveau);

namespace gfichier_essai {
// Forgets the list of data files read.
void réinitialiser();
}
