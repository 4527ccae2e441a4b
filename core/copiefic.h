#pragma once
// Backup copy and restore of the user's files between the data folder and
// the backup folder ("copiefic"; opened in mode 1 backup, 0 restore).
// Plain file copies, streamed; in the backup folder a link is never written
// through nor read. A backup folder "A:\" or "B:\" is a removable medium
// (the first or second one mounted), handled as a floppy: a write test file,
// numbered media, a new medium asked for when one is full.
//
// The backup deletes beforehand, in the backup folder, only the files it
// writes itself that could be stale: the six data-file sections, defaut2 and
// its own test file; never other files or subfolders.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include "core/magasins.h"
#include "platform/avis.h"

#include <functional>

// A name with one of the six data-file extensions (".ACH" ... ".EMP", any case).
bool estSectionDonnées(const QString &nom);

// Size and free space of the file system of a folder, in blocks.
struct EspaceDisque {
  bool valide = false;
  qint64 blocsTotal = 0;
  qint64 blocsLibres = 0;
  qint64 tailleBloc = 0;
};
EspaceDisque espaceDisque(const QString &dossier);
namespace copiefic_essai {
// Replaces espaceDisque (a small medium in the tests); empty: the real query.
extern std::function<EspaceDisque(const QString &)> espace;
}

// A backup folder on a removable medium: its first letter, in capitals, before "C".
bool copieAmovible(const QByteArray &dossierCopie);
// The backup mask: sixteen "1" when shorter than 16 characters.
QByteArray masqueCopie(const QByteArray &choix);
// Base names of every data file of the data folder (every ".ACH"), in name order.
QList<QByteArray> tousLesFichiersDonnées();
// The files a backup copies, in order, with their canonical names.
QStringList fichiersÀCopier(const QByteArray &choix, const QList<QByteArray> &fichiers);
// "d mmmm yyyy" (the home panel shows it).
QByteArray DateCopieDu(const QDate &jour);
// The restore list's description of a file name ("" when it is not listed).
QString descriptionRestauration(const QString &nom);
// The restore list's text of a file: "Maison.ach  (fichier obligatoire)".
QString élémentRestauration(const QString &nom);
// The name that a restored file takes in the data folder: an existing file
// of that name regardless of case, else the canonical spelling.
QString nomRestauré(const QString &nom);

class CopieSécurité {
 public:
  // Labels Label2(1) and (2) of the window; events let run after each file.
  std::function<void(const QString &)> étiquette1, étiquette2;
  std::function<void()> laisserPasser;
  // Called once the first target is ready ("&Arrêter" shows).
  std::function<void()> prêt;
  // Shows the checks' refusals, the questions on the medium, each file's
  // failure and the end of the copy, in order; the copy goes on with the answer.
  Montrer avis;

  enum class Fin {
    Fermer,  // the window closes
    Rester,  // the click ended, the window stays
  };
  // "&Copier les fichiers": the checks, the target, every file. seulementCourant:
  // only the current data file.
  Fin copier(bool seulementCourant);

  bool arrêt = false;
  int disquettes = 0;
  QStringList copiés;
  QStringList échecs;
  // Files whose edits, kept in memory, could not be written before the copy
  // (set by the caller): the end says the copy lacks them.
  QStringList sansModifications;

 private:
  enum class Résultat { Copié, Absent, Échec, Interrompu, Terminer };
  Résultat copierUn(const QString &nom);
  bool préparer();
  QString lieu() const;
  bool m_amovible = false;
  QString m_source, m_cible;
};

// Before a backup, edits the save could not write: the user is asked, naming
// their files, to try again (Réessayer), to make the copy without them
// (Abandonner: they stay in memory) or to make no copy (Rester). Nobody to
// answer: no copy.
ChoixAprèsÉchec DemanderAvantCopie(const QStringList &fichiers, const Montrer &avis);

// The restore list's text of a file with the date of its backup copy:
// "Maison.ach  (fichier obligatoire)  05/12/2026 14:30".
QString élémentRestauration(const QString &nom, const QDateTime &date);
// Dates as the restore shows them: "dd/mm/yyyy hh:mm".
QString DateRestauration(const QDateTime &date);

// Where a restore keeps the files it replaces, in the data folder, until the
// next restore that replaces files (which empties it first).
inline constexpr char NomDossierAvantRestauration[] = "avant restauration";
QString dossierAvantRestauration();

// A data-folder file is newer than its backup copy when its time is more than
// this later (backup media round times: FAT to 2 s).
inline constexpr qint64 ToléranceDatesMs = 2000;

// The signatures of the data-folder files the chosen names would replace,
// taken before the screen beneath is saved: a file that this save rewrites
// holds an edit the backup copy lacks, and counts as newer whatever its time.
QHash<QString, QByteArray> signaturesAvantRestauration(const QStringList &noms);

struct Restauration {
  QStringList restaurés;  // the chosen names that came back
  QStringList échecs;     // names not restored for a failure (links among them)
  QStringList gardés;     // data-folder names kept in dossierAvantRestauration()
  QStringList refusés;    // newer files the user chose to keep
};

// Copies the chosen files of the backup folder into the data folder, then reads
// the symbol list again. Before a file newer than its backup copy is replaced
// the user is asked, both dates named (No keeps it). Every file replaced is
// first copied aside (dossierAvantRestauration); then the restored files are
// written as one commit: all of them or none. The backup folder may be
// anyone's medium: only its regular files are copied, and one message tells
// the links left out. avis shows the questions, each failure and that
// message; avant: signaturesAvantRestauration's.
Restauration restaurerFichiers(const QStringList &noms, const std::function<void(const QString &)> &étiquette,
                               const Montrer &avis, const QHash<QString, QByteArray> &avant = {});
// That message, for the names of the links left out.
QString MessageLiensRestauration(const QStringList &noms);
// The notice at the end of a restore that kept files aside: where they are.
QString MessageFinRestauration(bool avecGardés);
