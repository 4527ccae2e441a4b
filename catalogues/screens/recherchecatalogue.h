#pragma once
// The souvenir search (screen 28, "histsouv") and the search of the
// collection its opening names (screen 30, "rechdisq"): a criteria
// panel, the result grid with its description pop-up, the print and delete
// panel, and the hand-over of a record to its editor.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "catalogues/recherchecatalogue.h"
#include "core/screens/ecrans.h"
#include "platform/formes.h"

class Grille;
class WheelCtl;

class RechercheCatalogue : public Ecran {
  Q_OBJECT
 public:
  explicit RechercheCatalogue(bool souvenirs, const Ouverture &ouverture = {});
  ~RechercheCatalogue() override;
  void aprèsChargement() override;

  // Controls, by the indexes of the design.
  Tableau<QPushButton> Commande1;  // 0 Fermer ... 4 Modifier ou ajouter
  Tableau<QPushButton> Command1;   // panels: 0 Imprimer/Supprimer, 1 Annuler, 2 Chercher, 3 Annuler, 4 Effacer
  Tableau<QLabel> Label3;
  Tableau<QLabel> Label1;          // result labels
  Tableau<QLineEdit> Text1;        // criterion boxes (souvenirs: the words box)
  Tableau<QLineEdit> Text2;        // souvenirs: the date boxes
  Tableau<QRadioButton> Option1;   // print and delete panel
  Tableau<QRadioButton> Option2;   // souvenirs: the date choice
  QGroupBox *Frame1 = nullptr;     // print and delete panel
  QGroupBox *Frame2 = nullptr;     // criteria panel
  QGroupBox *Frame3 = nullptr;     // souvenirs: the dates
  QComboBox *Combo1 = nullptr;     // category list
  Grille *Grille2 = nullptr;
  QPlainTextEdit *TexteDescription = nullptr;  // collections: the pop-up
  QFrame *Picture1 = nullptr;      // souvenirs: the pop-up
  QLabel *Label2 = nullptr;        // its text
  WheelCtl *WheelCtl1 = nullptr;

  bool souvenirs() const { return m_souvenirs; }
  QList<int> positionsTrouvées() const { return m_trouvés; }
  // The description pop-up on show (nullptr when hidden).
  QWidget *popupAffiché() const;
  // Grid columns.
  int colonneTitre() const { return m_souvenirs ? 1 : 0; }
  int colonneDescription() const { return m_souvenirs ? 2 : 4; }
  int colonnePosition() const { return m_souvenirs ? 3 : 5; }

 protected:
  void entrée(int code) override;
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;

 private:
  QByteArray &texte() const;
  QByteArray &texte2() const;
  int taille() const;
  void construire();
  void construireCritères();
  void construireGrille();
  template <class W>
  W *dans(QWidget *cadre, W *w, double gauche, double haut, double largeur, double hauteur);
  void remplirCatégories();
  void Chercher();
  void chercherSouvenirs();
  void chercherCollection();
  void RemplirGrille();
  void commande(int i);
  void bouton(int i);
  void ouvrirPanneau(bool suppression);
  void imprimer();
  void supprimer();
  void modifier();
  void enregistrer();
  void survolGrille();
  void cacherPopup();
  void montrerPopup(int rangée);
  void vérifierDateBoîte(int i);
  void cacherBulleCommande();
  QString nombreTrouvés() const;

  const bool m_souvenirs;
  const int m_type;
  bool m_panneauSuppression = false;
  QList<int> m_trouvés;
  int m_rangéePopup = -1;
  int m_rangéeSél = -1, m_colonneSél = -1;
};

// Registers "histsouv" and "rechdisq".
void enregistrerÉcransRecherche();
