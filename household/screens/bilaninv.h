#pragma once
// The inventory report "bilaninv" (screen 18): the goods bought in a period,
// alphabetical or grouped by category, their totals, the period panel, the
// print and delete panel, the information pop-up and the category order
// editor. It edits magasinInventaire().TexteInventaire (household/bilaninventaire.h).
#include <QByteArray>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "household/bilaninventaire.h"
#include "platform/formes.h"
#include "household/inventaire.h"

class Grille;
class WheelCtl;

class EcranBilaninv : public Ecran {
  Q_OBJECT
 public:
  EcranBilaninv();
  ~EcranBilaninv() override;
  void aprèsChargement() override;

  Tableau<QPushButton> Commande1;  // command bar 0 to 7
  // 0 Imprimer/Supprimer and 1 Annuler of Frame1; 4 Appliquer and 3 Annuler
  // of Frame2; 2 Appliquer and 5 Annuler of Cadre.
  Tableau<QPushButton> Command1;
  Tableau<QRadioButton> Option1;
  Tableau<QLabel> Label1;    // the totals
  Tableau<QLabel> Label3;    // the period's captions
  Tableau<QLineEdit> Text2;  // the period's bounds
  Tableau<QLabel> Label4;    // the order editor's tiles, 65 to 89
  QGroupBox *Frame1 = nullptr;
  QGroupBox *Frame2 = nullptr;
  QGroupBox *Cadre = nullptr;
  QLabel *Etiquette1 = nullptr;
  QFrame *Picture1 = nullptr;
  QLabel *Label2 = nullptr;
  Grille *Grille2 = nullptr;
  WheelCtl *WheelCtl1 = nullptr;

  OrdreCatégories Ordre;
  BilanInventaire Bilan;
  int LigneSurlignée = 0;
  // The order editor's tiles in display order (0 for Label4(65)) and the
  // selected one (-1 none).
  QList<int> OrdreCarreaux;
  int CarreauChoisi = -1;
  // The row whose information the pop-up shows (-1 none).
  int RangéeInformation = -1;

  void ConstruireBilan();
  // Showing a balloon hides the information pop-up.
  void AfficherBulle(int index) override;

 protected:
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  void mousePressEvent(QMouseEvent *e) override;

 private:
  void construire();
  void construireGrille();
  void construirePanneaux();
  void construireOrdre();
  template <class W>
  W *dans(QWidget *cadre, W *w, double gauche, double haut, double largeur, double hauteur);
  void commande(int i);
  void bouton(int i);
  void cacherPanneaux();
  bool rangéeDuCorps(int r) const;
  void clicGrille();
  void survolGrille(int x, int y);
  // Whether the information pop-up may show: no password box, no panel over the report.
  bool informationPermise() const;
  void cacherInformation();
  void montrerPériode();
  void vérifierBorne(int i);
  bool toucheBorne(int i, QKeyEvent *k);
  void appliquerPériode();
  void montrerSuppression();
  void montrerImpression();
  void supprimer();
  void imprimer();
  void ouvrirBien();
  void retrouverCellule();
  void ouvrirOrdre();
  void clicCarreau(int index);
  void disposerCarreaux(bool étroit);
  void appliquerOrdre();
  QByteArray colonne(int r, int c) const;

  QByteArray m_légendes[2];  // the options' captions as stored
  bool m_suppression = false;
  int m_premièreGroupe = 1, m_dernièreGroupe = 1;
  int m_rangée = 1, m_colonne = 0;  // the last selection change
  int m_rangéePanneau = -1, m_colonnePanneau = -1;
  FiltreEvenements *m_filtreCadre = nullptr;
};

// Registers "bilaninv".
void enregistrerBilanInventaire();
