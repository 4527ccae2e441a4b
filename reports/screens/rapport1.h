#pragma once
// The asset report "rapport1" (screen 3): the model of reports/bilanactif.h
// in Grille2, the totals labels, the command bar, the print frame Frame1,
// the column frame Cadre, the price editor Texte2 laid over a current-price
// cell and the hover box Picture1 that shows a long title.
#include <QLineEdit>

#include "core/magasins.h"
#include "reports/bilanactif.h"
#include "reports/screens/ecranbilan.h"

class EcranRapport1 : public EcranBilan {
  Q_OBJECT
 public:
  EcranRapport1();
  ~EcranRapport1() override;
  void aprèsChargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;

  // Label1(6): the note on reinvested dividends.
  QLabel *Label2 = nullptr;     // "Des titres seront bientôt échus."
  QLineEdit *Texte2 = nullptr;  // the price editor

  const BilanActif &bilan() const { return m_bilan; }
  int LigneÉditée = 0;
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
  bool eventFilter(QObject *o, QEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void entrée(int code) override;
  void commande(int i) override;
  void boutonCadre(int i) override;
  void cliquerGrille(int boutons, int shift) override;
  void survolerGrille(int x, int y) override;
  void avantDéfilement() override;
  void ouvrirImpression() override;

 private:
  void construire();
  void remplirRangée(int r);
  void préparerCommande();
  void ouvrirColonnes();
  bool toucheÉditeur(QKeyEvent *e);
  void déplacerÉditeur(int sens);
  void commitÉditeur();
  BilanActif m_bilan;
  QList<int> m_largeurs;  // widths as laid out (twips)
  int m_couleurMarquée = SansCouleur;
  int m_premièreGroupe = 1, m_dernièreGroupe = 1;
  bool m_éditeurOuvert = false;
  bool m_validation = false;
  // A save while this screen is open takes the price being typed.
};

// Registers "rapport1".
void enregistrerÉcransRapportActif();
