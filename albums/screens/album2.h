#pragma once
// The slideshow viewer: a frameless window over the whole screen that shows
// the entries of its source one after another (album items, every source
// photo, checked source photos), each photo fitted to its area with its text
// beside it or over it. The change is automatic or by click, a long text
// scrolls by thirds, the photo zooms and pans, the text changes colour or
// hides; a pause and a key list panel. Times come from a monotonic clock.
//
// The opener hands it its play list (SourceDiapo::liste), unloads a viewer
// still loaded and loads a new one; the player's list is emptied when the
// viewer ends (Esc, or the source exhausted).
#include <QByteArray>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>

#include "albums/calculsdiapo.h"
#include "albums/deroulementdiapo.h"
#include "platform/formes.h"

class WheelCtl;

class Album2 : public Ecran {
  Q_OBJECT
 public:
  // The source's play list, album, folders and photo list; àVider, when
  // given, is emptied at the end.
  explicit Album2(const SourceDiapo &source, QByteArray *àVider = nullptr);
  // The play list it shows.
  const QByteArray &liste() const { return m_source.liste; }
  ~Album2() override;

  void aprèsChargement() override;
  void avantDéchargement() override;

  // Shows the entry at PositionDiapo.
  void NouvellePhoto();
  // Starts or ends a pause.
  void Pause();

  // The controls (Ecran's balloon Image1 and Timer1 are not used here).
  QWidget *Picture1 = nullptr;  // mode 0: the photo's panel at the left
  Tableau<QLabel> Image1;       // 0 the photo of modes 1 to 3, 1 the photo of mode 0
  QLabel *Label1 = nullptr;     // the text
  Tableau<QLabel> Label2;       // the pause notice: 0 on the window, 1 in Picture1
  QFrame *Picture2 = nullptr;   // the key list panel
  QPlainTextEdit *Text1 = nullptr;
  QPushButton *Command1 = nullptr;
  Tableau<QTimer> Timer1;       // 0 scrolling, 1 automatic change
  QTimer *Timer2 = nullptr;     // middle-button drag
  WheelCtl *WheelCtl1 = nullptr;

  // What tests read.
  int ModeDiapo() const { return m_source.mode; }
  int PositionDiapo() const { return m_position; }
  // Sizes and places in twips.
  const Cadre &ZonePhoto() const { return m_zone; }
  const Ajustement &TailleAjustée() const { return m_ajustement; }
  const Cadre &CadrePhoto() const { return m_photo; }
  double HautTexte() const { return m_hautTexte; }
  double HauteurTexte() const { return m_hauteurTexte; }
  double HauteurFenêtre() const { return m_hauteur; }
  double LargeurFenêtre() const { return m_largeur; }
  int LargeurTexte() const { return m_largeurTexte; }
  bool TexteLong() const { return m_texteLong; }
  // The assembled text (its length makes the display time) and the caption.
  const QByteArray &TexteAssemblé() const { return m_assemblé; }
  int IndexCouleur() const { return m_couleur.index; }
  const MinuterieDiapo &Minuterie() const { return m_minuterie; }
  int PasDéfilementMs() const { return m_pas; }

 protected:
  void keyPressEvent(QKeyEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;
  // No Tab moves: every key is the viewer's (or the key list's).
  bool focusNextPrevChild(bool next) override;

 private:
  void disposer();
  void Terminer();
  void aller(int sens);
  void tiersSuivant();
  void tiersPrécédent();
  void zoomer(bool avant);
  void flèche(int dx, int dy);
  void couleur();
  void aide();
  void retourAide();
  void ticChangement();
  void ticDéfilement();
  void ticGlisser();
  bool toucheAide(QObject *o, QKeyEvent *e);
  bool souris(QObject *o, QMouseEvent *e);
  QLabel *photo() const;
  Vue vue() const;
  void placerPhoto();
  void placerTexte();
  void montrerTexte(bool oui);
  double largeurLigne(const QByteArray &ligne) const;

  SourceDiapo m_source;
  QByteArray *m_àVider;
  int m_position = 0;
  int m_génération = 0;  // entries shown so far
  bool m_fini = false;
  double m_largeur = 0, m_hauteur = 0;  // the window, twips
  double m_facteur = 1;
  int m_largeurTexte = 0;
  int m_points = 0;
  QFont m_policeFenêtre;
  Cadre m_zone;
  Ajustement m_ajustement;
  Cadre m_photo;
  double m_hautTexte = 0, m_hauteurTexte = 0;
  bool m_texteLong = false;
  QByteArray m_assemblé;
  CouleurTexte m_couleur;
  MinuterieDiapo m_minuterie;
  int m_pas = 0;               // scrolling step, ms
  double m_prochainPas = 0;    // clock time of the next scrolling step
  bool m_finAtteinte = false;  // End reached the end of the text
  double m_dernierPas = 0;     // last End or Home step, or the entry's display
  bool m_pauseParAide = false; // the key list's F1 started the pause on show
  QPoint m_glisserAvant, m_glisserDernier;
  bool m_glisser = false;
};

// The main program's viewer: the play list its opening hands it, the open
// album, the settings' folders and the album screen's source photo list.
Album2 *créerAlbum2(const QByteArray &liste);
// The album screen's list of source photos (List1(0)), in its order.
void définirPhotosSourceDiapo(std::function<QStringList()> liste);
// Registers the album screen "Album" and its viewer "Album2" (screen 31).
void enregistrerÉcransAlbums();

namespace album2_essai {
// The monotonic clock in seconds (tests advance their own).
void fixerHorloge(std::function<double()> horloge);
void réinitialiser();
}  // namespace album2_essai
