#pragma once
// The slideshow option panel: nine frames of options, boxes and check boxes
// that edit the settings of defaut3 (paramètres()). The album screen's view
// mode and the player's start window both carry it.
#include <QByteArray>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "albums/listediapo.h"
#include "platform/formes.h"

class QListWidget;

class PanneauOptions : public QWidget {
 public:
  // Design size of the panel, in twips.
  static constexpr int Largeur = 6360;
  static constexpr int Hauteur = 7710;

  // Placed at design twips inside its screen.
  PanneauOptions(QWidget *parent, double gauche, double haut);

  // Loading: the defaults when nothing was read, then the controls from the
  // settings; the photo-size option takes the focus.
  void charger();
  // All the controls on or off (off while another panel of the screen is open).
  void activer(bool oui);
  // Frames, options and check boxes take the screen's colour.
  void définirFond(const QColor &c);

  // The three search boxes (title, comment, reference) as typed, in the code page.
  QByteArray motTitre() const;
  QByteArray motCommentaire() const;
  QByteArray motRéférence() const;

  // Enter on one of the panel's controls (also the Tab replay of the screen):
  // true when it moved the focus.
  bool entrée(QWidget *depuis);

  Tableau<QGroupBox> Frame1;
  Tableau<QLabel> Label5;
  Tableau<QRadioButton> Option2;
  Tableau<QLineEdit> Text2;
  Tableau<QCheckBox> Check1;

 private:
  void placer(QWidget *w, double gauche, double haut, double largeur, double hauteur);
  QGroupBox *cadre(int i, const QString &titre, double gauche, double haut, double largeur, double hauteur);
  QLabel *étiquette(int i, QWidget *cadre, const QString &texte, double gauche, double haut, double largeur,
                    double hauteur);
  void option(int i, QWidget *cadre, const QString &texte, double gauche, double haut, double largeur);
  void choisirOption(int i);
  void remettreNombres();
  bool touche(int i, QKeyEvent *e);
  QFont m_police;
};

// The viewing request of the sections chosen in a section list (its entry 0
// is "< Toutes les sections >", the others carry their code), with the
// panel's search words.
DemandeVisionnement DemandeSectionsChoisies(const QListWidget *sections, const PanneauOptions &options);
