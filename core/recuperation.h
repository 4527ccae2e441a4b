#pragma once
// Edits an end of the program could not write, kept for the user: a copy of
// the store's text in the container format (the program reads it once it
// stands in the file's place), beside the file, else in the per-user folder
// dossierRécupération() (platform/chemins.h), never over an existing file and
// readable by the user alone. Each copy is noted in the record
// Recuperation.dat of the program folder, which the next start tells once
// and forgets.
//
// The record: one line a copy, CR LF at its end: the file whose edits are
// kept, a tab, the copy (both paths in the file-name encoding).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Name of a copy: the file's name + ".recuperation" (then ".recuperation2" ...).
inline constexpr const char *SuffixeRécupération = ".recuperation";

// Writes texte as a container file named after fichier, beside it, else in
// dossierRécupération(), and notes it in the record. Returns the copy's path,
// "" when none could be made (no path, an empty text, nowhere to write).
QString garderCopieDeSecours(const QString &fichier, const QByteArray &texte);

// Every store still holding edits (its save failed and the end lets them
// go, nobody being there to answer): a copy of each of its texts
// (EntréeMagasin::textes, core/magasins.h). Returns the copies made.
QStringList garderModificationsNonEnregistrées();
// The notice of the end that kept them: the files whose edits could not be
// written, and where the copies are.
QString MessageCopiesGardées(const QStringList &fichiers, const QStringList &copies);

// Program folder + "Recuperation.dat".
QString FichierRécupérations();
struct CopieGardée {
  QString fichier;  // whose edits it holds
  QString copie;
};
// What the record names (at most its first 64 KiB; a line that is not
// two paths apart is passed over).
QList<CopieGardée> LireRécupérations();
// Reads the record, then removes it: each copy is told once.
QList<CopieGardée> PrendreRécupérations();
// The notice of the start after such an end ("" when the list is empty).
QString MessageRécupérations(const QList<CopieGardée> &copies);
