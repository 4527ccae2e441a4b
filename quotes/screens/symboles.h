#pragma once
// The screen "symboles" (screen 23): the stock-symbol list of quotes/symboles.h
// in a grid, edited in place, and its printout.
#include "platform/formes.h"
#include "quotes/symboles.h"

#include <memory>

class Grille;
class WheelCtl;

class EcranSymboles : public Ecran {
  Q_OBJECT
 public:
  EcranSymboles();
  ~EcranSymboles() override;
  void aprèsChargement() override;
  void avantDéchargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;

  void RemplirListeSymboles();
  void AjusterCellule();
  void PlacerÉditeur();
  // Commits the editor into the grid and TexteSymboles.
  void vérifiechang23();
  // Commands and the print frame.
  void commande(int index);
  void commandeImpression(int index);

  // Target / edited cell.
  int rangée() const { return m_rangée; }
  int colonne() const { return m_colonne; }
  bool tapé() const { return m_tapé; }
  // Click on a grid cell (as the grid's Click does).
  void cliquerCellule(int rangée, int colonne);
  // Rows with a title in the grid.
  QList<RangéeSymbole> rangéesDeLaGrille() const;

  Grille *Grille1 = nullptr;
  QLineEdit *Texte2 = nullptr;
  Tableau<QPushButton> Commande1;
  Tableau<QPushButton> Command2;
  QFrame *Frame2 = nullptr;
  QLabel *Label3 = nullptr;
  Tableau<QLabel> Etiquette1;
  WheelCtl *WheelCtl1 = nullptr;

 protected:
  QString texteBulle(int index) const override;
  // Tab replays Enter on the editor.
  void entrée(int code) override;
  void mousePressEvent(QMouseEvent *e) override;

 private:
  bool toucheÉditeur(QKeyEvent *e);
  void aller(int rangée, int colonne);
  void auDelàDeLaFin();
  void restaurerGrille();

  int m_rangée = 1, m_colonne = 1;
  QByteArray m_avant;
  bool m_tapé = false;
  int m_rangéeImpression = 1, m_colonneImpression = 1;
};

void enregistrerÉcransSymboles();
