#pragma once
// Copying the checked items of the open album into a section of another
// album: the target's free slots and its item limit, its sections, the copy
// of the records and of their photos. While the target is chosen it is the
// open album (magasinAlbum().NomAlbum, TexteAlbum); the source comes back at the
// end, on a refusal and on a cancel.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include "albums/album.h"
#include "platform/avis.h"

// The record numbers of the target's free slots (title's first character blank).
QList<int> CasesLibres(const QByteArray &texte);
// True when n records more, filling the free slots first, stay within the
// item limit (a target brought to exactly 5000 items is accepted).
bool CopieDansLaLimite(const QByteArray &cible, int n);
// The target's sections: each header slot that is not blank, its name
// (characters 2 to 31, trimmed, when not empty) and its code.
QList<QPair<QByteArray, unsigned char>> SectionsCible(const QByteArray &texte);

// Copies the records at offsets of source into cible with the section code:
// the free slots first, in order, then appended after the last whole record.
// Each photo is copied from dossierSource to dossierCible; a name already
// taken there gives the copy a new counter name (written into the record and
// the album's counter) so that no photo of the target is lost. A failed copy
// is skipped. Returns the number of photos copied.
int CopierItems(QByteArray &cible, const QByteArray &source, const QList<int> &offsets, unsigned char code,
                const QString &dossierSource, const QString &dossierCible, double &compteurPhotos);

QString MessageAucunAlbumCopie();
QString MessageAucuneSectionCopie();
QString MessageLimiteCopie(const QByteArray &cible);
QString MessageCibleIllisible(const QByteArray &cible);
QString TexteSectionsCible(const QByteArray &cible, int sections);
QString MessageCopieTerminée();

// The copy as the panel runs it, on the open album of the stores.
class CopieItems {
 public:
  // Continue with the target chosen: a changed open album is saved, set
  // aside, and the target opened. false: refused (message shown, source back).
  bool choisirCible(const QByteArray &cible, int items);
  // Continue with the section chosen: the checked items copied and the
  // target saved, then the source is back.
  void copier(unsigned char code, const QList<int> &offsets, double &compteurPhotos);
  // Cancel after the target was opened: the source is back.
  void annuler();
  bool cibleOuverte() const { return m_ouverte; }
  // Shows the two refusals and the end of the copy.
  Montrer avis;

 private:
  void rétablir();
  QByteArray m_nomSource, m_texteSource;
  bool m_ouverte = false;
};
