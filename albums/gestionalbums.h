#pragma once
// Albums as files and folders (the album file NAME.ALB and its photo folder
// NAME/ in the albums' folder): the name rule, the creation of the photo
// folder, the deletion and the renaming with their questions and messages;
// and the section operations on the album text (deletion, renaming).
#include <QByteArray>
#include <QList>
#include <QString>

// ---- Names ---------------------------------------------------------------------------

// A key the album box drops (album true) or the section boxes drop: control
// characters but Backspace, codes 161 to 190, ~ < > . ; & % $ # / ^ ¸ ` * \ and
// the double quote, and for albums , : ? ! too.
bool CaractèreRefuséNom(unsigned char c, bool album);
// The rename answer less its refused characters: the album's ~ < > . , : ; & ?
// % $ # ! / ^ ¸ ` * \ and the double quote; the section's the same without , : ? !
QByteArray FiltrerNomAlbum(const QByteArray &nom);
QByteArray FiltrerNomSection(const QByteArray &nom);
// A name that may become a file and a folder of the albums' folder: not blank,
// none of the rename's characters, no control character. Checked whole
// wherever a name is used, so that a pasted name cannot leave the folder.
bool NomAlbumAcceptable(const QByteArray &nom);
QString MessageNomAlbumRefusé(const QByteArray &nom);

// ---- Files and folders -------------------------------------------------------------------

// The album's file (found regardless of case; NAME.ALB when none exists) and
// its photo folder, in the albums' folder (a native path with a final "/").
QString FichierAlbum(const QString &dossierAlbums, const QByteArray &nom);
QString DossierPhotosAlbum(const QString &dossierAlbums, const QByteArray &nom);
// True when a file of that album exists, regardless of case.
bool AlbumExiste(const QString &dossierAlbums, const QByteArray &nom);
// True when the album's photo folder cannot be that album's: something other
// than a folder stands there (a file, a link), the folder is the player's
// bundle, or a folder that holds something is there without the album file.
bool NomOccupé(const QString &dossierAlbums, const QByteArray &nom);
// Creates the photo folder (an existing one is no error).
bool CréerDossierAlbum(const QString &dossierAlbums, const QByteArray &nom);
// Deletes the album file, the photos its records name (those of the file and
// of texteOuvert, the open album's text), then the folder when nothing else
// is left in it; a step that fails is skipped. A link is removed itself,
// never followed; the player's bundle is never emptied.
void SupprimerFichiersAlbum(const QString &dossierAlbums, const QByteArray &nom, const QByteArray &texteOuvert = {});

// Renames the album file and moves its photos into the new folder, each under
// the name its record holds (the file's own name when no record names it).
// A name whose folder is something else (NomOccupé) is refused. A move that
// fails puts back what was moved, the old file and folder whole, and says so;
// nothing is deleted.
struct IssueRenommage {
  enum État { Renommé, Existe, Occupé, Échec } état = Échec;
  QString message;  // to show (warning icon) unless Renommé
};
IssueRenommage RenommerFichiersAlbum(const QString &dossierAlbums, const QByteArray &ancien, const QByteArray &nouveau,
                                     const QByteArray &texteAlbum);

// ---- Sections -----------------------------------------------------------------------------

// Deletes the section whose name field equals nom blank-padded to 30: its
// code and name blanked, every item of its code blanked in place (the
// records stay, free). The photo names of those items come back, for the
// caller to delete from the album folder. trouvée false: nothing changed.
struct SuppressionSection {
  bool trouvée = false;
  QList<QByteArray> photos;
};
SuppressionSection SupprimerSection(QByteArray &texte, const QByteArray &nom);
// Deletes the named files of a folder; a failure is skipped.
void SupprimerPhotos(const QString &dossier, const QList<QByteArray> &photos);

// Renames a section: refused when a slot's name equals the new name
// regardless of case (the renamed section's own included).
enum class IssueRenommageSection { Renommée, Existe, Absente };
IssueRenommageSection RenommerSection(QByteArray &texte, const QByteArray &ancien, const QByteArray &nouveau);

// ---- Texts ----------------------------------------------------------------------------------

QString QuestionCréerAlbum(const QByteArray &nom);
// A name whose folder is something else than an album's (NomOccupé).
QString MessageCréationOccupée(const QByteArray &nom);
QString MessageRenommageOccupé(const QByteArray &ancien, const QByteArray &nouveau);
QString QuestionSupprimerAlbum(const QByteArray &nom);
QString MessageAlbumExiste(const QByteArray &ancien, const QByteArray &nouveau);
QString QuestionCréerSection(const QByteArray &nom);
QString QuestionSupprimerSection(const QByteArray &nom);
QString MessageSectionExiste(const QByteArray &ancien, const QByteArray &nouveau);
QString MessageToutesSectionsNonRenommée();
