#pragma once
// Backup copy and restore of the user's files between the data folder and
// the backup folder ("copiefic"; état().ArgFormulaire 1 backup, 0 restore).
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
#include <QStringList>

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

 private:
  enum class Résultat { Copié, Absent, Échec, Interrompu, Terminer };
  Résultat copierUn(const QString &nom);
  bool préparer();
  QString lieu() const;
  bool m_amovible = false;
  QString m_source, m_cible;
};

// Copies the chosen files of the backup folder into the data folder, then reads
// the symbol list again. Returns the names that could not be copied. The
// backup folder may be anyone's medium: only its regular files are copied,
// and one message tells the links left out. avis shows each file's failure
// and that message.
QStringList restaurerFichiers(const QStringList &noms, const std::function<void(const QString &)> &étiquette,
                              const Montrer &avis);
// That message, for the names of the links left out.
QString MessageLiensRestauration(const QStringList &noms);
