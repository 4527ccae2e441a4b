#pragma once
// The editor of the souvenirs (screen 27, "souvenir") and of the collection
// its opening names (screen 29, "disque"): the category list, the
// record list of the chosen category and the fields of one record.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "catalogues/catalogue.h"
#include "core/magasins.h"
#include "core/screens/ecrans.h"
#include "core/screens/editeurfiches.h"

// What a Command2 button does (their indexes differ between the two editors).
enum class ActionÉditeur {
  Choisir,
  Nouvelle,
  Renommer,
  SupprimerCatégorie,
  Modifier,
  SupprimerFiche,
  Ajouter,
  Vider,
  Aide
};

class EditeurCatalogue : public EditeurFiches {
  Q_OBJECT
 public:
  // The souvenirs, or the collection of the opening (Ouverture::typeCollection).
  explicit EditeurCatalogue(bool souvenirs, const Ouverture &ouverture = {});
  ~EditeurCatalogue() override;

  void aprèsChargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;

  // Commande1: 0 Fermer ... 5 Couper; Text2: the description.

  // The final check: commits the record when it changed. False when the
  // souvenir date was refused (never in the silent mode).
  bool VérifierFinal();

  // Screen state, for tests.
  int positionCourante() const { return m_courante; }
  int positionListée() const { return m_listée; }
  bool ficheModifiée() const { return m_changé; }
  int rangChoisi() const;
  // Index of the description and of the category box in the field order.
  int indexDescription() const { return nombreChamps() - 1; }
  int indexCatégorie() const { return nombreChamps(); }
  // The text box of field i (0 to indexDescription()).
  QWidget *boîteChamp(int i) const;

 protected:
  void entrée(int code) override;
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;

 private:
  Catalogue magasin() const;
  bool &drapeau() const;
  int &rangParamètre() const;
  int &aideParamètre() const;
  int nombreChamps() const;
  int type() const { return m_souvenirs ? 0 : m_type; }
  bool silencieux() const { return m_silencieuse; }
  char codeChoisi() const;

  void construire();
  void AffCatégories(bool plein);
  void AffItems();
  void LireItem(bool depuisListe);
  void EffaceInfo();
  void PlaceLibre() override;
  bool EcrireChamp(int i);
  void ConfirmerCatégorie();
  void RenommerCatégorie();
  void SupprimerCatégorie();
  void SupprimerFiche();
  void SupprimerTout() override;
  void Copier(bool couper);
  void Coller();
  void commande(int index);
  void action(ActionÉditeur a);
  void clicCatégories(int rang);
  void clicFiches(bool double_);
  void marquer();
  void focusChamp(int i, bool finDuTexte = false) override;
  void revenirAuChamp() override;
  void actualiserColler();
  QString texteChamp(int i) const;
  void fixerChamp(int i, const QString &texte);
  bool filtrerTouche(int i, QKeyEvent *e) override;
  void finDeChargement();
  void enregistrer();
  void mettreCompteurFiches();

  const bool m_souvenirs;
  const int m_type;
  // The save's check runs: no warning, nothing asked.
  bool m_silencieuse = false;
  QList<int> m_positionsFiches;
  QLabel *m_compteurFiches = nullptr;
  QLabel *m_compteurCatégories = nullptr;
  QMap<int, ActionÉditeur> m_actions;

  int m_courante = -1;
  int m_listée = -1;
  int m_cliquée = -1;
  bool m_changé = false;
  bool m_rafraîchirListe = false;
  bool m_avertirLimite = false;
  QByteArray m_nomLu;
  QByteArray m_dateLue;
  QByteArray m_titreTransmis;
  QByteArray m_codeTransmis;
};

// Registers "souvenir" and "disque", and the two search screens.
void enregistrerÉcransCatalogues();
