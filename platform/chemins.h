#pragma once
// Paths. Settings and records speak of folders the Windows way; this module
// turns them into native paths once, and finds files regardless of case.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The program folder: the folder of the running program (its executable, links
// resolved), wherever it was started from, with a final "/". The current
// folder is never taken for it.
QString dossierLogiciel();
// For tests and for programs that set it themselves.
void fixerDossierLogiciel(const QString &dossier);

// The per-user folder that stands for "Temp of the Windows folder":
// $XDG_CACHE_HOME/foyalis/Temp/ (else ~/.cache/foyalis/Temp/), created on
// demand with mode 0700; never the shared /tmp.
QString dossierTemp();
// The per-user folder of what the programs keep for the user when no other
// place will take it (the copy of edits an end could not save):
// $XDG_DATA_HOME/foyalis-recuperation/ (else ~/.local/share/...), created on
// demand with mode 0700; "" when it cannot be made.
QString dossierRécupération();
// This program's process number, and the name the system gives the program
// running under a number ("" when no process has it).
qint64 numéroProcessus();
QByteArray nomProcessus(qint64 numéro);

// An existing path that equals chemin regardless of case, component by
// component (an exact match first, else the first match in name order); chemin
// itself when none exists. Writers keep the names they are given.
QString trouverFichier(const QString &chemin);
// Every file of the folder whose name equals nom regardless of case, in name order.
QStringList orthographesDe(const QString &dossier, const QString &nom);

// Roots of mounted removable media, in name order: the mount points found
// directly under /run/media/$USER, /media/$USER, /media and /mnt.
QStringList racinesAmovibles();
// The folders whose mount points racinesAmovibles() looks at, in that order.
QStringList lieuxAmovibles();
// The mount points found directly under the given folders, in that order.
QStringList racinesAmoviblesSous(const QStringList &lieux);
// Tests replace the list (an empty optional list restores the real search).
void fixerRacinesAmovibles(const QStringList &racines, bool actif = true);

// A folder text from the settings made native, with a final "/":
// - "\" becomes "/", and a missing final separator is added;
// - "A:" and "B:" are the first and second removable media: the rest of the
//   path goes under that medium's root, and nothing ("") when none is mounted;
// - any other drive letter names nothing here ("");
// - an empty text stays empty.
QString dossierNatif(const QString &texte);
QString dossierNatif(const QByteArray &texte);
// True when the text names drive A: or B: (a removable medium).
bool estAmovible(const QString &texte);

// A base name that can be put after a folder to make a path: not empty, not
// "." or "..", no "/" or "\", no control character (nor the five undefined
// bytes of the code page, which become controls).
bool nomDeBaseSûr(const QString &nom);
bool nomDeBaseSûr(const QByteArray &nom);
// A character such a base name may hold.
bool caractèreDeNomSûr(QChar c);

// Who may read a file written: Hérités keeps the permissions of the file
// replaced (a new one takes those the umask leaves); Personnels makes it the
// user's alone (0600), whatever the replaced file's were: password digests,
// the installation identifier and the data files.
enum class Droits { Hérités, Personnels };

// How a write treats a symbolic link that stands where its file goes.
enum class Liens {
  // Written through when it leads to a file of the same folder (the link
  // stays); a link that leads out of the folder, or nowhere, is replaced by
  // the file itself: nothing is written out of the folder.
  DuDossier,
  // Never followed (backup media, discs): a link is replaced by the file.
  Aucun,
};

// Replaces a file's whole content safely: a temporary file in the same folder,
// flushed to disk, renamed over the target (a link as liens says), with the
// permissions droits says. On failure the old file is whole and no temporary
// file is left. Parent folders are not created. The first success in a folder
// in a run removes the temporary files that interrupted replaces of earlier
// runs left there (".name.XXXXXX" beside "name").
bool remplacerFichier(const QString &chemin, const QByteArray &contenu, Droits droits = Droits::Hérités,
                      Liens liens = Liens::DuDossier);
bool remplacerFichier(const QString &chemin, const char *données, qint64 taille, Droits droits = Droits::Hérités,
                      Liens liens = Liens::DuDossier);

// While one lives, remplacerFichier flushes each file but not its folder:
// every folder written to is flushed once, when the last one ends (a save of
// several files in one folder syncs that folder once). Each file is still
// replaced whole, old or new.
class DossiersSynchronisésEnFin {
 public:
  DossiersSynchronisésEnFin();
  ~DossiersSynchronisésEnFin();
  DossiersSynchronisésEnFin(const DossiersSynchronisésEnFin &) = delete;
  DossiersSynchronisésEnFin &operator=(const DossiersSynchronisésEnFin &) = delete;
};

// Files saved together: one commit of several files of one folder. Every
// new file is written and flushed under a temporary name first, then a small
// record of the renames to do is written and flushed in that folder (the
// commit point), then the files are renamed over their targets (or removed)
// in order, and the record goes. A failure before the commit point changes
// nothing; a rename that fails gives the files already replaced their old
// content back. A program killed after the commit point leaves the record:
// the next reading of a file of that folder, by any program, finishes the
// commit (terminerEngagements), so the files are all old or all new.
// enÉchec receives the index of the file whose step failed (-1: none).
struct FichierEnsemble {
  QString chemin;
  std::optional<QByteArray> contenu;  // none: the file is removed
  // The modification time the new file takes (none: the time of the write).
  std::optional<QDateTime> date = std::nullopt;
};
bool engagerFichiers(const QList<FichierEnsemble> &fichiers, Droits droits = Droits::Hérités, int *enÉchec = nullptr);
bool remplacerFichiers(const QList<QPair<QString, QByteArray>> &fichiers, Droits droits = Droits::Hérités,
                       int *enÉchec = nullptr);
// Moves files of one folder to names that must not exist (.first to
// .second), as one commit: after any stop, all moved or none (a move that
// fails puts back those made). No file is ever replaced: a target that
// exists fails with EEXIST. enÉchec receives the index of the failed move.
bool déplacerFichiers(const QList<QPair<QString, QString>> &déplacements, int *enÉchec = nullptr);
// Finishes the commits that a killed program left in dossier (a commit whose
// writer still runs is left to it). Reading a file does it for its folder.
void terminerEngagements(const QString &dossier);

// A regular file without any write permission: it is never replaced (every
// write above fails with EACCES), and its mode is never changed.
bool fichierEnLectureSeule(const QString &chemin);

// How remplacerParCopie reads its source and writes its target.
struct FaçonCopie {
  Liens cible = Liens::DuDossier;
  // The source is read only when it is a regular file itself (a backup
  // medium): a link fails with ELOOP, anything else with EINVAL.
  bool sourceOrdinaire = false;
  // The copy takes the source's modification time.
  bool dateDeLaSource = false;
  // Who may read the copy (Hérités: those of the file replaced).
  Droits droits = Droits::Hérités;
};
// Copies source over cible the same way (a flushed temporary file renamed
// over it, permissions as there), a chunk at a time, whatever the file's size.
bool remplacerParCopie(const QString &source, const QString &cible, const FaçonCopie &façon = {});

// True when chemin is a regular file itself, or a folder itself, not a
// symbolic link to one (nothing followed).
bool fichierOrdinaire(const QString &chemin);
bool dossierOrdinaire(const QString &chemin);

// ---- Reading -----------------------------------------------------------------

// Reads the file at chemin (at most limite bytes when limite >= 0) into
// contenu; taille, when given, receives the file's whole length. Returns 0,
// or why it could not (an errno value): ENOENT (or ENOTDIR) when there is no
// such file, EISDIR for a folder, EACCES, EIO ... contenu is empty then.
int lireOctetsFichier(const QString &chemin, QByteArray &contenu, qint64 limite = -1, qint64 *taille = nullptr);
// The same for a regular file itself (a backup medium): a link is not
// followed (ELOOP), anything but a file fails with EINVAL; date, when given,
// receives its modification time. No commit is finished in its folder.
int lireFichierOrdinaire(const QString &chemin, QByteArray &contenu, QDateTime *date = nullptr);
// True for the failures that mean there is no such file.
bool erreurAbsence(int erreur);
// The reason of a failure as the messages say it ("accès refusé").
QString raisonErreur(int erreur);
// What tells a rewrite of the file at chemin apart: its inode (the atomic
// writers put a new file in place), time stamp and size; "" when there is none.
QByteArray signatureFichier(const QString &chemin);

// Test seam of every read and write above. Faults are made by name (the last
// level of the path, regardless of case): the step of that file fails with
// the chosen error.
namespace chemins_essai {
enum class Étape { Ouverture, Lecture, Écriture, Vidage, Renommage };
// The next fois times (negative: every time) that step runs on a file named
// nom, it fails with erreur.
void poserPanne(const QString &nom, Étape étape, int erreur, int fois = -1);
// A save stopped between two files: once this many more files were replaced,
// every later replace leaves its file as it is and fails (negative: never).
// Within a commit of several files a stop after its first rename is a kill:
// the record stays, and the next reading finishes the commit.
extern int arrêtAprèsRemplacements;
// The next commit of several files is killed at this step (then -1): 0 its
// new files flushed, 1 its record in place, 1 + k after its k-th rename.
extern int arrêtEngagementÀÉtape;
// Every write fails once this many bytes of its temporary file are written
// (ENOSPC, a full disk; negative: never).
extern qint64 échecAprèsOctets;
// How many times remplacerFichier flushed a folder.
extern qint64 synchronisationsDeDossier;
// Takes every fault away (échecAprèsOctets and arrêtAprèsRemplacements too).
void retirerPannes();
}

// ---- Folder texts typed in the options window --------------------------------
// The settings keep a data or backup folder as a native absolute path with a
// final "/", or as "A:\" / "B:\" for the first or second removable medium.

// Typing filter of the two folder boxes: "\" becomes "/"; control characters
// and characters outside Windows-1252 are refused (null QChar); everything
// else may stand in a native path. Letters keep their case: native names are
// case-sensitive.
QChar filtrerCaractèreDossier(QChar c);
QString filtrerTexteDossier(const QString &texte);
// The data folder as the settings keep it, "" when the text cannot name one:
// a text of at most three characters beginning with A or B is that medium's
// root ("A:\"); otherwise an absolute path without empty, "." or ".." levels,
// given a final "/".
QString normaliserDossierDonnées(const QString &texte);
// The backup folder: a text beginning with A or B is that medium's root;
// otherwise as the data folder. Another drive letter names nothing here ("").
QString normaliserDossierCopie(const QString &texte);
// A folder typed by the user ("\" or "/" between levels) made and kept as the
// settings keep it: an absolute path given a final "/" (or "A:\..." on a
// removable medium, given a final "\"), every level created (an existing one
// is no error). "" when it names no folder here, has two separators in a row
// or an empty, "." or ".." level, or a level could not be created.
QString créerDossierSaisi(const QString &texte);
// True when two folders of the settings are the same place (their native
// forms compared, through symbolic links when they exist).
bool mêmeDossier(const QString &a, const QString &b);
