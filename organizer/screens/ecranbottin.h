#pragma once
// The contacts screen "bottin" (screen 25): categories, the names of the
// chosen category, the ten fields of one contact and the quick-dial list.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "core/magasins.h"
#include "organizer/bottin.h"
#include "platform/formes.h"

class EcranBottin : public Ecran {
  Q_OBJECT
 public:
  EcranBottin();
  ~EcranBottin() override;
  void aprèsChargement() override;

  Tableau<QPushButton> Commande1;
  Tableau<QPushButton> Command2;
  Tableau<QLabel> Label3;
  Tableau<QListWidget> List1;     // 0 categories, 1 names, 2 quick dials
  Tableau<QLineEdit> Text1;       // 0 and 3 to 8
  Tableau<QPlainTextEdit> Text2;  // 1 and 2
  QComboBox *Combo2 = nullptr;
  QLabel *Label2 = nullptr;

  // Commits the pending edit of the current contact.
  void VérifierFinal();

  int positionFiche() const { return m_positionFiche; }
  int positionListée() const { return m_positionListée; }
  bool chargementTerminé() const { return m_chargé; }
  QWidget *boîteChamp(int i) const;

 protected:
  void entrée(int code) override;
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  bool bulleEncadrée(int index) const override { return index < 20; }
  // The background, labels, lists and line boxes hide a command's balloon,
  // not a field's.
  void mouseMoveEvent(QMouseEvent *e) override;

 private:
  void construire();
  void cacherBulleCommande();
  void AffCatégories(bool remplir);
  void AffItems();
  void AppelRapide();
  void LireItem(bool depuisListe);
  void EffaceInfo();
  void PlaceLibre();
  bool EcrireChamp(int i);
  void ConfirmerCatégorie();
  void choisirCatégorie();
  void choisirContact();
  void RenommerCatégorie();
  void SupprimerCatégorie();
  void SupprimerContact();
  void SupprimerTout();
  void ouvrirLien(bool courriel);
  void basculerAide();
  void commande(int i);
  void bouton(int i);
  void marquer();
  void revenirAuChamp();
  void focusChamp(int i);
  QString texteChamp(int i) const;
  void fixerChamp(int i, const QString &t);
  bool filtrerTouche(int i, QKeyEvent *e);
  void actualiserBoutons();
  PositionsTenues tenues();

  std::unique_ptr<InscriptionVérification> m_vérification;
  QList<char> m_codesListe;  // row 0: 0
  QList<int> m_positionsNoms;
  int m_positionFiche = -1;
  int m_positionListée = -1;
  bool m_ficheModifiée = false;
  bool m_catégorieChangée = false;
  bool m_messagesPermis = false;
  bool m_chargé = false;
  bool m_remplissage = false;
  QByteArray m_catégorieLue;
  int m_dernierChamp = 0;
};

void enregistrerÉcransContacts();
