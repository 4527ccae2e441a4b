/*
 * Finds what a slideshow position shows, walks to its neighbours and times the automatic change.
 * LireEntréeDiapo is the reader the walk relies on: EntréeSuivante and PremièreEntrée call it
 * until it gives a shown entry or the end. MinuterieDiapo reads no clock itself, so callers pass
 * the time in seconds. Its two ticks share m_étatDéfilement, which holds the change back until a
 * long text has finished scrolling.
 */
#include "albums/deroulementdiapo.h"

#include <cmath>

#include "albums/album.h"
#include "albums/calculsdiapo.h"
#include "albums/listediapo.h"
#include "platform/chemins.h"
#include "platform/texte.h"

int ModeDeSource(const QByteArray &source, int dispositionPhoto) {
  if (SourceEstDossier(source)) return 2;
  if (source.startsWith(MarquePhotoSource)) return 3;
  return dispositionPhoto == 1 ? 1 : 0;
}

namespace {

// The 4 digits of the entry at offset p; -1 when missing.
int chiffres(const QByteArray &liste, int p) {
  const QByteArray c = Mid(liste, p + 2, 4);
  if (c.isEmpty()) return -1;
  bool bon = false;
  const int n = c.toInt(&bon);
  // A field that is not a number, or is negative, counts as missing, so the reader takes it as the
  // end of the source.
  return bon && n >= 0 ? n : -1;
}

}  // namespace

EntréeVue LireEntréeDiapo(const SourceDiapo &s, int position) {
  EntréeVue e;
  if (position < 0) return e;
  if (s.mode == 0 || s.mode == 1) {
    const int k = chiffres(s.liste, position);
    if (k < 0) return e;
    const int o = DébutItem(k);
    const FicheItem f = LireFicheItem(s.texteAlbum, o);
    // An untitled item has its own state, distinct from Fin, so that the walk steps over it
    // instead of stopping.
    if (f.titre.isEmpty()) {
      e.état = EntréeVue::SansTitre;
      return e;
    }
    e.état = EntréeVue::Montrée;
    e.titre = f.titre;
    e.description = f.description;
    e.référence = f.référence;
    // Written on the window's light background in mode 0.
    e.couleur = s.mode == 0 ? 1 : f.couleur;
    const QByteArray nom = f.NomPhoto();
    if (!nom.isEmpty() && !s.dossierAlbum.isEmpty()) e.chemin = s.dossierAlbum + versÉcran(nom);
    if (s.fichiersOrdinaires && !e.chemin.isEmpty()) {
      const QString photo = trouverFichier(e.chemin);
      // A refused file or folder only clears the path: the item is still shown with its texts.
      if (!dossierOrdinaire(trouverFichier(s.dossierAlbum)) || !fichierOrdinaire(photo)) e.chemin.clear();
      else e.chemin = photo;
    }
    return e;
  }
  int index = position;
  if (s.mode == 3) {
    index = chiffres(s.liste, position);
    if (index < 0) return e;
  } else if (position >= s.fichiers.size()) {
    return e;
  }
  e.état = EntréeVue::Montrée;
  // value() gives an empty name for a number outside the list, so such a mode 3 entry is shown
  // without a picture and does not end the show.
  const QString nom = s.fichiers.value(index);
  if (!nom.isEmpty() && !s.dossierPhotos.isEmpty()) e.chemin = s.dossierPhotos + nom;
  e.titre = TitreDeFichier(depuisÉcran(nom));
  return e;
}

int PasEntrée(const SourceDiapo &s) { return s.mode == 2 ? 1 : LongueurEntréeDiapo; }

int EntréeSuivante(const SourceDiapo &s, int position, int sens) {
  const int pas = PasEntrée(s);
  int p = position + sens * pas;
  // Going back from the first entry lands on it again. With entries at 0 and 5 and the first
  // untitled, going back from 5 reads 0, turns forward and returns 5.
  if (sens < 0 && p < 0) p = 0;
  for (;;) {
    const EntréeVue e = LireEntréeDiapo(s, p);
    if (e.état == EntréeVue::Montrée) return p;
    if (e.état == EntréeVue::Fin) return -1;
    if (sens < 0 && p == 0) {
      // Nothing titled before: the first titled entry, going forward.
      sens = 1;
      continue;
    }
    p += sens * pas;
    if (p < 0) p = 0;
  }
}

int PremièreEntrée(const SourceDiapo &s) {
  const EntréeVue e = LireEntréeDiapo(s, 0);
  if (e.état == EntréeVue::Montrée) return 0;
  if (e.état == EntréeVue::Fin) return -1;
  return EntréeSuivante(s, 0, 1);
}

void MinuterieDiapo::démarrerEntrée(double maintenant, int durée, bool photoParClic, bool défilementParClic,
                                    bool texteLong) {
  arrêter();
  if (!photoParClic) {
    m_échéance = maintenant + durée;
    m_changement = true;
  }
  m_restantPause = PasDePause;
  m_défilementSuspendu = false;
  m_étatDéfilement = 5;
  if (!défilementParClic && texteLong) {
    m_défilement = true;
    m_étatDéfilement = 0;
  }
}

bool MinuterieDiapo::ticChangement(double maintenant) {
  // A deadline that passes during scrolling is not lost: the change stays armed and comes at the
  // first tick after the state returns to 5.
  if (!m_changement || maintenant <= m_échéance || m_étatDéfilement != 5) return false;
  m_changement = false;
  return true;
}

bool MinuterieDiapo::ticDéfilement() {
  if (!m_défilement || m_défilementSuspendu) return false;
  if (m_étatDéfilement != 0) {
    // One more step after the end was shown: the change may come now.
    m_défilement = false;
    m_étatDéfilement = 5;
    return false;
  }
  return true;
}

void MinuterieDiapo::touche(double maintenant) {
  // With the deadline at 100, a key at 98 moves it to 103; a key at 90 leaves it alone.
  if (m_changement && m_échéance - maintenant < 5) m_échéance = maintenant + 5;
}

bool MinuterieDiapo::pause(double maintenant) {
  // m_restantPause doubles as the pause flag: PasDePause means running, SansÉchéance paused with
  // no change armed, and another value the seconds left. A deadline of 107 paused at 100 keeps 7,
  // and resuming at 250 sets 257.
  if (m_restantPause == PasDePause) {
    m_restantPause = SansÉchéance;
    if (m_changement) m_restantPause = ArrondiPair(m_échéance - maintenant);
    if (m_défilement) m_défilementSuspendu = true;
    m_changement = false;
    return true;
  }
  if (m_restantPause != SansÉchéance) {
    m_échéance = maintenant + m_restantPause;
    m_changement = true;
  }
  m_restantPause = PasDePause;
  m_défilementSuspendu = false;
  return false;
}

void MinuterieDiapo::arrêter() {
  m_changement = false;
  m_défilement = false;
}
