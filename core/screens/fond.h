#pragma once
// The home panel "fond" (screen 11): 35 picture buttons leading to every
// screen, the product title, the status line (hints, backup status) and 18
// group labels. It stays loaded under every screen; its entry timer enters
// the program at start-up (EntrerDansLeLogiciel, core/screens/depart.h). A click
// on its background, or on the main window's background, returns to it
// (ClickFond).
//
// enregistrerÉcransAccueil() registers "fond" (replacing the core's
// stand-in), hands ClickFond to the main window and the current screen
// number to the wheel forwarding.
#include "platform/formes.h"

#include <QLabel>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>

// One home button (Image5(i)); the photo albums button holds the picture
// Image34, which acts as the button too.
class BoutonAccueil : public QWidget {
  Q_OBJECT
 public:
  BoutonAccueil(int index, QWidget *parent = nullptr);
  int index() const { return m_index; }
  // Its screen is built (registered): else it shows dimmed and does nothing.
  bool disponible() const;
  // The button in inverse colours while its action runs.
  bool inversé() const { return m_inversé; }
  void inverser();
  // The captions drawn on the picture, with their design places.
  struct Légende {
    QString texte;
    double x, y;  // pixels before the screen and pixel factors (y of 3's caption: x FacteurÉcran only)
    bool gras;
    QColor couleur;
  };
  QList<Légende> légendes() const;

 signals:
  void presse(int index);
  void survole(int index);

 protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  // Taken here, so that it never reaches the panel as a background click.
  void mouseReleaseEvent(QMouseEvent *e) override;

 private:
  int m_index;
  bool m_inversé = false;
};

class EcranFond : public Ecran {
  Q_OBJECT
 public:
  EcranFond();
  ~EcranFond() override;
  void aprèsChargement() override;

  // The 35 buttons and their data.
  static constexpr int NombreBoutons = 35;
  struct Bouton {
    int gauche, haut;   // design twips
    int groupe;         // Label2 index
    const char *indice; // hint (UTF-8)
    int arg;            // opening mode of the window targets (0, 16, 17)
    int collection;     // collection of the catalogue buttons, 0 otherwise
  };
  static const std::array<Bouton, NombreBoutons> &boutons();
  // Form name of a button's target, from the screen table ("" for the quit button).
  static QString cibleDe(int index);
  // Collection of a catalogue button: (index - 20) / 2 when even, (index - 21) / 2 when odd.
  static int collectionDe(int index);
  static const QStringList &groupes();

  // Home button i (mouse button pressed on Image5(i), or on Image34 for 34).
  void boutonAccueil(int i);
  // Mouse over button i: the hint, once per button.
  void survolBouton(int i);
  // The backup status on the status line; no button hovered.
  void affsécurité();
  void ClickFond();
  // The first tick of the entry timer.
  void Minuterie1Timer();
  // The end sequence's long agenda purge: buttons and labels hidden, the
  // text on the status line.
  void cacherPourMiseÀJour(const QString &texte);

  int dernierSurvol() const { return m_dernierSurvol; }
  QString texteÉtat() const { return Label1->text(); }

  Tableau<BoutonAccueil> Image5;
  QWidget *Image34 = nullptr;
  QLabel *Label1 = nullptr;  // status line
  QLabel *Label3 = nullptr;  // product title
  Tableau<QLabel> Label2;    // group labels
  QTimer Minuterie1;

 protected:
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;

 private:
  int m_dernierSurvol = -1;
  QStringList m_indices;
};

// The return to the home panel (the panel's background, the main window's
// background): busy check, pending price of the quote screen, save of every
// changed store, albums' settings, every screen closed, access check.
void ClickFond();

// Work of screens that others build, called by the home panel. Each may be
// empty; the defaults call the real routine where it exists.
struct CrochetsAccueil {
  // On the quote update screen: commits the price being typed when the
  // portfolio changed and the price editor shows (the screen checks both).
  std::function<void()> vérifie1Cotes;
  // Leaving the photo albums: their settings are written.
  std::function<void()> EcrireParamètresAlbum;
};
CrochetsAccueil &crochetsAccueil();

void enregistrerÉcransAccueil();
