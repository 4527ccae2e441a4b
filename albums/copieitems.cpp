/*
 * Copies checked records from the open album into a section of another one. choisirCible saves the
 * source if it changed, sets it aside in the class and makes the target the open album; copier
 * then works on that target and writes it to disk, and annuler gives up. These three end with
 * rétablir putting the source back, or do so on a refusal. The free functions work on the raw
 * album text, a header followed by fixed-length records, so offsets and slot numbers matter
 * throughout.
 */
#include "albums/copieitems.h"

#include <QDir>
#include <QFileInfo>

#include "albums/album.h"
#include "albums/editeuritem.h"
#include "albums/gestionalbums.h"
#include "albums/gravure.h"
#include "core/conventions.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/avis.h"
#include "platform/chemins.h"
#include "platform/texte.h"

namespace {
// Integer division leaves out a partial record at the end of the text; a text shorter than the
// header counts as having none.
int recordsEntiers(const QByteArray &t) {
  return t.size() < LongueurEntêteAlbum ? 0 : static_cast<int>((t.size() - LongueurEntêteAlbum) / LongueurItem);
}
}  // namespace

// The numbers come out in ascending order, which is the order in which CopierItems fills the
// slots.
QList<int> CasesLibres(const QByteArray &texte) {
  QList<int> l;
  for (int k = 0; k < recordsEntiers(texte); ++k)
    if (ItemLibre(texte, DébutItem(k))) l << k;
  return l;
}

// Free slots lie inside records already counted, so just the overflow adds to the total. With 4998
// records, 3 of them free, copying 5 gives 4998 + 2 = 5000, accepted; copying 6 gives 5001,
// refused.
bool CopieDansLaLimite(const QByteArray &cible, int n) {
  const int libres = static_cast<int>(CasesLibres(cible).size());
  return recordsEntiers(cible) + std::max(0, n - libres) <= MaximumItems;
}

QList<QPair<QByteArray, unsigned char>> SectionsCible(const QByteArray &texte) {
  QList<QPair<QByteArray, unsigned char>> l;
  // p is a 1-based position, as Mid expects. The bound on the text's size also guarantees that
  // caseS holds at least the code character read below.
  for (int p = 1; p <= 6399 && p <= texte.size(); p += LongueurCaseSection) {
    const QByteArray caseS = Mid(texte, p, 31);
    if (Trim(caseS).isEmpty()) continue;
    const QByteArray nom = Trim(Mid(caseS, 2, 30));
    // A slot with a code but a blank name is left out, so the list can be shorter than the number
    // of used slots.
    if (!nom.isEmpty()) l.append({nom, static_cast<unsigned char>(caseS[0])});
  }
  return l;
}

int CopierItems(QByteArray &cible, const QByteArray &source, const QList<int> &offsets, unsigned char code,
                const QString &dossierSource, const QString &dossierCible, double &compteurPhotos) {
  DonnerEntêteAlbum(cible);
  // Cuts a partial record off the end. Without this, an appended record would start off a record
  // boundary and could not be found by its number.
  cible.truncate(DébutItem(recordsEntiers(cible)));
  QList<int> libres = CasesLibres(cible);
  if (!dossierCible.isEmpty()) QDir().mkpath(dossierCible);
  int copiées = 0;
  for (int offset : offsets) {
    // Offsets are 0-based. One that falls in the header or past the end is skipped without
    // stopping the copy.
    if (offset < LongueurEntêteAlbum || offset >= source.size()) continue;
    // Mid counts from 1, hence offset + 1. LSet pads a source record cut short to the full length,
    // so the target keeps whole records.
    QByteArray fiche = LSet(Mid(source, offset + 1, LongueurItem), LongueurItem);
    // The copy takes the section chosen in the target in place of its section in the source.
    fiche[1798] = static_cast<char>(code);
    int place;
    if (!libres.isEmpty()) {
      place = DébutItem(libres.takeFirst());
      MidSet(cible, place + 1, LongueurItem, fiche);
    } else {
      place = static_cast<int>(cible.size());
      cible += fiche;
    }
    const QByteArray photo = NomPhotoItem(cible, place);
    // The record is already in the target here, so an item without a photo, or without a folder,
    // is still copied.
    if (photo.isEmpty() || dossierSource.isEmpty() || dossierCible.isEmpty()) continue;
    QByteArray nom = photo;
    // The check sees photos copied earlier in this same loop too, so two checked items sharing a
    // photo name end up with two separate files.
    if (QFileInfo::exists(trouverFichier(dossierCible + versÉcran(nom)))) {
      const double n = CompteurPhotoSuivant(compteurPhotos, LireCompteurAlbum(cible));
      // The new value goes both to the caller's counter and into the target's header, so the next
      // collision starts from it.
      compteurPhotos = n;
      ÉcrireCompteurAlbum(cible, n);
      nom = NomPhotoNouvelle(LireFicheItem(cible, place).titre, photo, n);
      // When the title makes the name too long for the record's photo field, the name is rebuilt
      // without the title.
      if (nom.size() > PlaceDuChamp(ChampItem::Photo).largeur) nom = NomPhotoNouvelle(QByteArray(), photo, n);
      ÉcrireChampItem(cible, place, ChampItem::Photo, nom);
    }
    // Reads under the source name and writes under the possibly new one. A failure just leaves the
    // count unchanged; the record stays.
    if (NomPhotoAcceptable(nom) &&
        CopierFichierAlbum(trouverFichier(dossierSource + versÉcran(photo)), dossierCible + versÉcran(nom)))
      ++copiées;
  }
  return copiées;
}

QString MessageAucunAlbumCopie() {
  return QStringLiteral("Aucun album n'a été choisi.") + FinLigne + FinLigne +
         QStringLiteral("Cliquez sur le nom d'un album.");
}
QString MessageAucuneSectionCopie() {
  return QStringLiteral("Aucune section n'a été choisie.") + FinLigne + FinLigne +
         QStringLiteral("Cliquez sur le titre d'une section.");
}
QString MessageLimiteCopie(const QByteArray &cible) {
  return QStringLiteral("En ajoutant les items choisis à") + FinLigne + QStringLiteral("l'album « ") + versÉcran(cible) +
         QStringLiteral(" »,") + FinLigne + QStringLiteral("ce dernier dépasserait le maximum (5000 items).");
}
QString MessageCibleIllisible(const QByteArray &cible) {
  return QStringLiteral("L'album « ") + versÉcran(cible) + QStringLiteral(" » ne peut pas être lu.") + FinLigne +
         FinLigne + QStringLiteral("Les items ne peuvent pas y être copiés.");
}
QString TexteSectionsCible(const QByteArray &cible, int sections) {
  return QStringLiteral("L'album « ") + versÉcran(cible) + QStringLiteral(" », contient ") + QString::number(sections) +
         QStringLiteral(" section") + (sections > 1 ? QStringLiteral("s") : QString()) +
         QStringLiteral(". Cliquez sur celle où vous désirez placer les items à copier.") + FinLigne +
         QStringLiteral("Votre section choisie, cliquez sur « Continuer ».");
}
QString MessageCopieTerminée() { return QStringLiteral("La copie des items est terminée."); }

// Puts the set-aside album back in the stores. The saved name and text are kept afterwards, so
// callers check m_ouverte first: a stray call would bring back an outdated album.
void CopieItems::rétablir() {
  magasinAlbum().NomAlbum = m_nomSource;
  magasinAlbum().TexteAlbum = m_texteSource;
  magasinAlbum().AlbumModifié = false;
  m_ouverte = false;
}

bool CopieItems::choisirCible(const QByteArray &cible, int items) {
  const QString dossier = dossierNatif(paramètres().DossierAlbums);
  // Must come before NomAlbum changes: the call receives just the folder, so the album it saves is
  // the one open in the stores.
  if (magasinAlbum().AlbumModifié) EnregistrerAlbum(dossier);
  m_nomSource = magasinAlbum().NomAlbum;
  m_texteSource = magasinAlbum().TexteAlbum;
  m_ouverte = true;
  magasinAlbum().NomAlbum = cible;
  // An unacceptable name empties the text, so the header-size test below refuses it like an
  // unreadable album.
  if (!NomAlbumAcceptable(cible)) magasinAlbum().TexteAlbum.clear();
  else LireAlbum();
  if (magasinAlbum().TexteAlbum.size() < LongueurEntêteAlbum) {
    rétablir();
    montrer(avis, {MessageCibleIllisible(cible), vbExclamation});
    return false;
  }
  if (!CopieDansLaLimite(magasinAlbum().TexteAlbum, items)) {
    rétablir();
    montrer(avis, {MessageLimiteCopie(cible), vbExclamation});
    return false;
  }
  return true;
}

void CopieItems::copier(unsigned char code, const QList<int> &offsets, double &compteurPhotos) {
  if (!m_ouverte) return;
  const QString dossier = dossierNatif(paramètres().DossierAlbums);
  // Works on a copy, while the offsets are read against m_texteSource, the source they were
  // checked in.
  QByteArray cible = magasinAlbum().TexteAlbum;
  CopierItems(cible, m_texteSource, offsets, code, DossierPhotosAlbum(dossier, m_nomSource),
              DossierPhotosAlbum(dossier, magasinAlbum().NomAlbum), compteurPhotos);
  // An album keeps the permissions the album screen's writes give it.
  const bool écrit = écrireMagasin(cible, FichierAlbum(dossier, magasinAlbum().NomAlbum), dossier, Droits::Hérités);
  // Comes after the write, which takes the target's name from the store that this call switches
  // back.
  rétablir();
  if (écrit) montrer(avis, {MessageCopieTerminée(), vbExclamation});
}

void CopieItems::annuler() {
  if (m_ouverte) rétablir();
}
