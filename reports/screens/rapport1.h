#pragma once
// The asset report "rapport1" (screen 3): the model of reports/bilanactif.h
// in Grille2, the totals labels, the command bar, the print frame Frame1,
// the column frame Cadre, the price editor Texte2 laid over a current-price
// cell and the hover box Picture1 that shows a long title.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/magasins.h"
#include "platform/formes.h"
#include "reports/bilanactif.h"

class Grille;
class WheelCtl;

class EcranRapport1 : public Ecran {
  Q_OBJECT
 public:
  EcranRapport1();
  ~EcranRapport1() override;
  void aprèsChargement() override;

  Tableau<QPushButton> Commande1;  // the command bar, 0 to 10
  Grille *Grille2 = nullptr;
  QLabel *Label2 = nullptr;        // "Des titres seront bientôt échus."
  Tableau<QLabel> Label1;          // the totals, 0 to 6
  QGroupBox *Frame1 = nullptr;     // "Impression"
  Tableau<QRadioButton> Option1;   // 0 every group, 1 the group of the current row
  Tableau<QPushButton> Command1;   // 0 "Imprimer", 1 "Annuler" (Frame1), 2 "Appliquer" (Cadre)
  QGroupBox *Cadre = nullptr;      // "Les informations présentées"
  QLabel *Etiquette1 = nullptr;
  Tableau<QCheckBox> Check1;       // columns 1 to 11
  QLineEdit *Texte2 = nullptr;     // the price editor
  QLabel *Picture1 = nullptr;      // the hover box
  WheelCtl *WheelCtl1 = nullptr;

  const BilanActif &bilan() const { return m_bilan; }
  int LigneÉditée = 0;
  int LigneMarquée = 0;
  int LigneRetenue = 0;
  QByteArray TexteÉchange;

  // Column widths from the column mask (and the abridged rule).
  void LargeursBilanActif();
  void AfficherTotauxActif();
  // Commits the price editor when it is open; then it is hidden.
  void ValiderCoursActuel();
  void PlacerÉditeurCours();
  // The printout of rows début to fin.
  void Imprimer(int début, int fin);

 protected:
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  bool eventFilter(QObject *o, QEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void entrée(int code) override;

 private:
  void construire();
  void remplirRangée(int r);
  void commande(int i);
  void préparerCommande();
  void ouvrirImpression();
  void ouvrirColonnes();
  void boutonCadre(int i);
  void cacherCadres();
  void cliquerGrille(int boutons, int shift);
  void survolerGrille(int x, int y);
  bool toucheÉditeur(QKeyEvent *e);
  void déplacerÉditeur(int sens);
  void commitÉditeur();
  BilanActif m_bilan;
  QList<int> m_largeurs;  // widths as laid out (twips)
  int m_couleurMarquée = SansCouleur;
  int m_ligneSurvolée = -1;
  int m_rangéeGardée = 1, m_colonneGardée = 1;
  int m_premièreGroupe = 1, m_dernièreGroupe = 1;
  bool m_éditeurOuvert = false;
  bool m_validation = false;
  // A save while this screen is open takes the price being typed.
  InscriptionVérification m_vérification{QStringLiteral("rapport1"), [this] { ValiderCoursActuel(); }};
};

// Registers "rapport1".
void enregistrerÉcransRapportActif();
