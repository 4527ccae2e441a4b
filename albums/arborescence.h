#pragma once
// Files and folders of the albums, the burn folder and a disc, taken as they
// are: a symbolic link is an entry of its own, never followed. Reading keeps
// to regular files, deleting removes a link itself and never leaves the
// folder it empties, and a group of renames can be undone.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What stands at a path, the last level not followed.
enum class NatureEntrée { Absente, Fichier, Dossier, Lien, Autre };
NatureEntrée NatureDe(const QString &chemin);

// The entries of a folder by kind, in name order; a folder that is itself a
// link, or no folder, lists nothing.
struct EntréesDossier {
  QStringList fichiers, dossiers, liens, autres;
};
EntréesDossier EntréesDe(const QString &dossier);

// Deletes what stands at chemin: a link or a file itself, a folder with all
// it holds, sub-folders included. Nothing reached through a link is touched.
// False when something stayed.
bool SupprimerEntrée(const QString &chemin);
// The same for everything a folder holds, the folder itself kept.
bool ViderDossierSansLiens(const QString &dossier);

// Copies a regular file of source (never through a link) over cible, through
// the file seam, a flushed whole copy. 0 on success, else why (an errno value:
// ELOOP for a link, EINVAL for anything but a regular file).
int CopierFichierRégulier(const QString &source, const QString &cible);

// Renames made one after another, undone in reverse order.
class Déplacements {
 public:
  // Renames de into vers (vers must not exist); false and nothing done on failure.
  bool déplacer(const QString &de, const QString &vers);
  void défaire();
  void oublier() { m_faits.clear(); }

 private:
  QList<QPair<QString, QString>> m_faits;
};
