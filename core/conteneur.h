#pragma once
// The container of every store: the byte 22, the text's length as upper-case
// hexadecimal left-justified in 7 blank-padded bytes, then the zlib stream of
// the text (one-shot compress, default level). Paths are native.
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/chemins.h"

// Longest text the container accepts, written or read: what the head's seven
// hexadecimal digits can say (a journal at its limits takes 79 MB).
inline constexpr qint64 LongueurMaximaleTexte = 0xFFFFFFF;

enum class RésultatÉcriture {
  Écrit,   // the new file is in place
  Effacé,  // empty text: the file is gone (or was never there)
  Échec,   // nothing changed on disk: the previous file, if any, is whole
};

enum class ÉtatLecture {
  Lu,          // a sound text (or a partial read that inflated something)
  Absent,      // no such file (or no such folder on the way)
  Illisible,   // the file is there but cannot be read (ErreurLecture() says why)
  Vide,        // an empty file, or a whole read of 7 bytes or fewer not in the format
  HorsFormat,  // the first byte is not 22 (a file longer than 7 bytes, or any read with a limite above 7)
  Endommagé,   // in the format but cut, corrupted, or with a length that cannot be right
};

// Writes texte as a container file at chemin, after creating the folders of
// dossier. The new content goes to a temporary file of the same folder, is
// flushed to disk and renamed over the old file, so a failure leaves the old
// file whole. An empty text deletes the file. texte is always empty on return:
// callers pass a copy of their store's text. A text longer than
// LongueurMaximaleTexte is refused (Échec), since it could not be read back.
// droits: who may read the file (platform/chemins.h); the data files are
// the user's alone.
RésultatÉcriture EcrireFichierCompressé(QByteArray &texte, const QString &chemin, const QString &dossier,
                                        Droits droits = Droits::Hérités);

// Writes several container files of one folder as one commit (platform/
// chemins.h, engagerFichiers): after any stop, all old or all new. An empty
// text removes its file (every spelling of it). enÉchec: the index of the
// file that could not be written (-1 none). Échec changes nothing on disk.
struct TexteÀÉcrire {
  QString chemin;
  QByteArray texte;
};
RésultatÉcriture EcrireFichiersCompressés(const QList<TexteÀÉcrire> &textes, const QString &dossier,
                                          Droits droits = Droits::Hérités, int *enÉchec = nullptr);

// The container's bytes for a text of 1 to LongueurMaximaleTexte bytes;
// false (sortie empty) otherwise.
bool ContenuCompressé(const QByteArray &texte, QByteArray &sortie);

// Reads the container at chemin (found regardless of case) into texte.
// limite 0 reads the whole file, which must inflate exactly to the length of
// its head, else it reads as damaged with an empty text; a positive limite reads
// only the first limite bytes and keeps what they inflate to (at most
// limite × 1.01 + 12 bytes, rounded half to even).
ÉtatLecture LireFichierCompressé(QByteArray &texte, const QString &chemin, qint32 limite = 0);
// The same with the format flag: 0 when the file is not in the format, else -1.
ÉtatLecture LireFichierCompressé(QByteArray &texte, const QString &chemin, qint32 limite, qint16 &format);

// Byte length of the last file that LireFichierCompressé opened (unchanged
// when it could not be opened).
qint32 LongueurFichier();
// Why the last LireFichierCompressé could not read its file (an errno value,
// see raisonErreur); 0 when it could.
int ErreurLecture();

// Creates, outermost first, every folder level of chemin that ends at a "/"
// (the part after the last "/" is not created). An existing level is no
// error; false when some level could not be created (the others are still tried).
bool CréerDossier(const QString &chemin);

// Test seam of the writes (platform/chemins.h): chemins_essai::échecAprèsOctets.
