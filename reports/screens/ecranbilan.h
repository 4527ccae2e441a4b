#pragma once
// What the asset report (rapport1) and the revenue report (bilanven) share:
// the command bar of eleven buttons on two rows, the grid Grille2 with its
// double click, scroll and hover box Picture1 of long titles, the six total
// labels, the print frame Frame1, the column frame Cadre and the landscape
// printout of the grid. Each screen keeps its own figures, commands and rows.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <functional>

#include "platform/formes.h"

class Grille;
class WheelCtl;

// A button of the command bar: caption, left and width (twips), on row B or
// A, its balloon ("Fermer"'s when nullptr) and how far left of the button it
// stands, its height, bold.
struct BoutonBilan {
  const char *légende;
  int gauche, largeur;
  bool rangéeB;
  const char *bulle;
  int retraitBulle = 0;
  int hauteur = 240;
  bool gras = false;
};

class EcranBilan : public Ecran {
  Q_OBJECT
 public:
  ~EcranBilan() override;

  Tableau<QPushButton> Commande1;  // the command bar, 0 to 10
  Grille *Grille2 = nullptr;
  Tableau<QLabel> Label1;         // 0 to 5 the totals, then the screen's own
  QGroupBox *Frame1 = nullptr;    // printing (and deleting)
  Tableau<QRadioButton> Option1;  // 0 everything, 1 the group of the current row
  Tableau<QPushButton> Command1;  // 0 and 1 (Frame1), 2 "Appliquer" (Cadre), then the screen's
  QGroupBox *Cadre = nullptr;     // "Les informations présentées"
  QLabel *Etiquette1 = nullptr;
  Tableau<QCheckBox> Check1;   // the columns
  QLabel *Picture1 = nullptr;  // the hover box
  WheelCtl *WheelCtl1 = nullptr;
  int LigneMarquée = 0;

 protected:
  // The screen of that form name and number, 9480 x 6250 twips.
  EcranBilan(const char *nom, int numéro);

  // The eleven buttons of the table, row B at hautB; the abridged and
  // grouping switches read as the settings are; the font drops until
  // button 2's caption fits.
  void construireCommandes(const BoutonBilan *boutons, double hautB, int boutonAbrégé, int boutonGroupement);
  // Grille2 across the window, the base size times FacteurTaille.
  void construireGrille(int colonnes, double haut, double hauteur);
  // The six total labels, two by two, pas apart.
  void construireTotaux(double pas, double haut);
  void construireSurvol();
  // Frame1 "Impression": its two options and "Imprimer" / "Annuler".
  void construireImpression(double haut, double hautOption, double hauteurOption, double hautBoutons,
                            const QString &option0 = {});
  // Cadre: the explanation, one box a caption in two columns, "Appliquer".
  void construireColonnes(const QString &explication, const char *const *libellés, int n, double hauteur,
                          double gaucheBouton, double hautBouton);
  // A hidden frame of the screen in the frames' font.
  QGroupBox *cadre(const QString &titre, double gauche, double haut, double largeur, double hauteur);
  // A control inside a frame, in the frames' font.
  template <class W>
  W *dansCadre(QWidget *parent, W *w, double gauche, double haut, double largeur, double hauteur) {
    w->setParent(parent);
    déplacer(w, gauche, haut, largeur, hauteur);
    w->setFont(policeCadres());
    w->show();
    return w;
  }
  QFont policeCadres() const;
  int tailleBase() const;

  // The row newly under the pointer (x, y in the grid) over the titles, up
  // to largeurTitres pixels; -1 otherwise, the box hidden off the rows.
  int rangéeSurvolée(int x, int y, double largeurTitres);
  // The hover box shows titre below row r, gauche pixels from the left;
  // hidden when the title is empty.
  void montrerTitre(int r, const QByteArray &titre, int gauche);
  void cacherCadres();
  // Cadre with the boxes of the column mask (all of them when it is short).
  void montrerColonnes(QByteArray &masque, const QByteArray &toutes);
  static QString texteImprimerTous(bool parType);
  static QString texteImprimerSeulement(bool parType, const QByteArray &nom);
  // The -1 / 0 setting switched, then the screen loaded again.
  void basculerEtRecharger(int &réglage);
  // Commands 0 "Fermer" and 1 "Imprimer" (when the grid has rows); false
  // for the screen's others.
  bool fermerOuImprimer(int i);

  // The kind of a printed row: an investment's (first cell shortened) or
  // a group header.
  struct GenreImprimé {
    bool titre = false, entête = false;
  };
  // The landscape printout of rows début to fin, columns 0 to dernière.
  void imprimerGrille(const QByteArray &titre, int dernière, int début, int fin,
                      const std::function<GenreImprimé(int)> &genre, const std::array<QByteArray, 6> &totaux,
                      const QString &document);

  virtual void commande(int i) = 0;
  virtual void ouvrirImpression() = 0;
  virtual void boutonCadre(int i) = 0;
  virtual void cliquerGrille(int boutons, int shift) = 0;
  virtual void survolerGrille(int x, int y) = 0;
  virtual void avantDéfilement() {}

  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  bool eventFilter(QObject *o, QEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;

  int m_ligneSurvolée = -1;
  int m_rangéeGardée = 0, m_colonneGardée = 0;

 private:
  const BoutonBilan *m_boutons = nullptr;
};
