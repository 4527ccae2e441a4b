#pragma once
// What the slideshow viewer shows and when, apart from its window: the entry
// at a place of its source (album items, every source photo, checked source
// photos), the walk from entry to entry, and the automatic change, the
// scrolling and the pause on a monotonic clock (seconds), so that a show that
// runs past midnight keeps changing photo.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Modes: 0 album, photo at the left; 1 album, text over the photo; 2 every
// source photo ("DOSSIER"); 3 checked source photos ("#" entries).
struct SourceDiapo {
  int mode = 0;
  QByteArray liste;       // the entries (modes 0, 1, 3)
  QStringList fichiers;   // the source photo list, in its order (modes 2, 3)
  QByteArray texteAlbum;  // the album (modes 0, 1)
  QString dossierAlbum;   // the album's photo folder, a native path with a final "/"
  QString dossierPhotos;  // the source folder, a native path with a final "/"
  // A disc: an item's photo is shown only when it and the album's folder are
  // a regular file and a folder themselves, never through a link.
  bool fichiersOrdinaires = false;
};
// The mode a source gives: "DOSSIER" 2, "#" entries 3, else DispositionPhoto.
int ModeDeSource(const QByteArray &source, int dispositionPhoto);

struct EntréeVue {
  enum État { Fin, SansTitre, Montrée } état = Fin;
  QString chemin;  // the picture's path, "" when the item has none
  int couleur = 0;
  QByteArray titre, description, référence;
};
// The entry at a place: an entry offset (modes 0, 1, 3) or a list index (2).
EntréeVue LireEntréeDiapo(const SourceDiapo &s, int position);
// One entry further (sens 1) or back (-1): 1 in mode 2, 5 otherwise.
int PasEntrée(const SourceDiapo &s);
// The place of the entry to show when moving from position by sens, untitled
// items skipped in the direction of travel; going back never passes the first
// entry (the first titled one is shown again). -1: the source is exhausted.
int EntréeSuivante(const SourceDiapo &s, int position, int sens);
// The first entry to show, -1 when there is none.
int PremièreEntrée(const SourceDiapo &s);

// The automatic change, the scrolling and the pause.
class MinuterieDiapo {
 public:
  // At the start of each entry: every timer stopped, then the change armed
  // (unless by click) and the scrolling started for a long text (unless by click).
  void démarrerEntrée(double maintenant, int duréeSecondes, bool photoParClic, bool défilementParClic, bool texteLong);
  // The change's 100 ms tick: true when the next entry is due (deadline past
  // and the scrolling idle); the change stops itself then.
  bool ticChangement(double maintenant);
  // The scrolling's tick: true when the text must move one step; call
  // finAtteinte() when that step brought its end to the bottom.
  bool ticDéfilement();
  void finAtteinte() { m_étatDéfilement = -1; }
  // Any key while the change runs leaves at least five seconds.
  void touche(double maintenant);
  // Starts a pause, or ends it; true when a pause started.
  bool pause(double maintenant);
  void arrêter();

  bool changementActif() const { return m_changement; }
  bool défilementActif() const { return m_défilement; }
  bool enPause() const { return m_restantPause != PasDePause; }
  double échéance() const { return m_échéance; }
  double restantPause() const { return m_restantPause; }
  int étatDéfilement() const { return m_étatDéfilement; }

 private:
  static constexpr double PasDePause = 9999, SansÉchéance = -9999;
  bool m_changement = false, m_défilement = false, m_défilementSuspendu = false;
  double m_échéance = 0, m_restantPause = PasDePause;
  int m_étatDéfilement = 5;  // 5 idle, 0 scrolling, -1 the end was shown
};
