#pragma once
// The contacts screen "bottin" (screen 25): categories, the names of the
// chosen category, the ten fields of one contact and the quick-dial list.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "core/magasins.h"
#include "core/screens/editeurfiches.h"
#include "organizer/bottin.h"
#include "organizer/modem.h"

class EcranBottin : public EditeurFiches {
  Q_OBJECT
 public:
  EcranBottin();
  ~EcranBottin() override;
  void aprèsChargement() override;
  void avantDéchargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;

  // List1: 0 categories, 1 names, 2 quick dials; Text1: 0 and 3 to 8; Text2: 1 and 2.

  // The printing frame: envelopes or a list of the chosen names.
  QGroupBox *Frame3 = nullptr;
  Tableau<QGroupBox> Frame4;        // 0 envelope size, 1 orientation
  Tableau<QLabel> Label5;
  Tableau<QLabel> Label6;           // 0 explanation, 1 category, 2 return address, 3 count
  QListWidget *List3 = nullptr;
  Tableau<QPushButton> Command4;    // 0 all, 1 none, 2 print, 3 cancel
  Tableau<QRadioButton> Option1;    // 0 cm, 1 inches
  Tableau<QRadioButton> Option3;    // 0 portrait, 1 landscape
  Tableau<QLineEdit> Text3;         // 0 height, 1 width
  QPlainTextEdit *Text4 = nullptr;  // return address
  Tableau<QCheckBox> Check1;        // the list's information
  Tableau<QLabel> Image2;           // the two orientations
  bool impressionListe() const { return m_impressionListe; }

  // Dialing: the communication settings and the quick-dial chooser.
  QGroupBox *Frame1 = nullptr;
  QGroupBox *Frame2 = nullptr;
  Tableau<QLabel> Label1;
  Tableau<QComboBox> Combo1;
  Tableau<QRadioButton> Option2;   // 0 tone, 1 pulse
  QLabel *Label7 = nullptr;
  Tableau<QPushButton> Command1;   // 0 apply, 1 search, 2 cancel
  Tableau<QLabel> Label4;
  Tableau<QListWidget> List2;      // 0 every name, 1 the ten quick dials
  Tableau<QPushButton> Command3;   // 0 apply, 1 cancel, 2 add, 3 remove
  Modem &modem() { return *m_modem; }

  // Commits the pending edit of the current contact.
  void VérifierFinal();
  // The same before a command on the lists: the rows the user chose in the
  // categories and names lists stay chosen though the commit rebuilds them.
  void validerEnGardantLesChoix();

  int positionFiche() const { return m_positionFiche; }
  int positionListée() const { return m_positionListée; }
  QWidget *boîteChamp(int i) const;

 protected:
  void entrée(int code) override;
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  // The port search's balloon in blue bold, the dialing's in red bold of 10 points.
  TypeBulle typeBulle(int index) const override {
    if (index == 10) return {8, true, QColor(0, 0, 255)};
    if (index == 19) return {10, true, QColor(255, 0, 0)};
    return {};
  }
  // The port search's and the dialing's notices tell of no field.
  bool bulleSansAncre(int index) const override { return index == 10 || index == 19; }
  // A click on the screen hides the frames shown over it.
  void mousePressEvent(QMouseEvent *e) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void construire();
  void construireImpression();
  void ouvrirImpression(bool liste);
  void TotalEnv();
  bool VérifieText3(int index);  // true on error
  void EntréeText3(int index);
  void VérifieText4();
  void imprimer();
  void fermerImpression();
  void cacherCadres();
  bool cadreAffiché() const;
  void construireAppel();
  void PhoneParametre();
  void ChercherPort();
  void raccrocher();
  void Composer(const QString &numéro, int position);
  void appelRapideCliqué(int rang);
  void composerChamp(int bouton);
  void ouvrirAppelsRapides();
  void ajouterAppelsRapides();
  void enleverAppelsRapides();
  void appliquerAppelsRapides();
  bool filtrerDimension(int index, QKeyEvent *e);
  void AffCatégories(bool remplir);
  void AffItems();
  void AppelRapide();
  void LireItem(bool depuisListe);
  void EffaceInfo();
  void PlaceLibre() override;
  bool EcrireChamp(int i);
  void ConfirmerCatégorie();
  void choisirCatégorie();
  void choisirContact();
  void RenommerCatégorie();
  void SupprimerCatégorie();
  void SupprimerContact();
  void SupprimerTout() override;
  void ouvrirLien(bool courriel);
  void commande(int i);
  void bouton(int i);
  void marquer();
  void revenirAuChamp() override;
  // The caret goes to the end of every field.
  void focusChamp(int i, bool = false) override;
  QString texteChamp(int i) const;
  void fixerChamp(int i, const QString &t);
  bool filtrerTouche(int i, QKeyEvent *e) override;
  void actualiserBoutons();
  PositionsTenues tenues();

  std::shared_ptr<Modem> m_modem;
  QList<int> m_anciensAppelsRapides;
  QString m_texteRecherche;
  QList<int> m_positionsNoms;
  int m_positionFiche = -1;
  int m_positionListée = -1;
  bool m_ficheModifiée = false;
  bool m_catégorieChangée = false;
  bool m_messagesPermis = false;
  QByteArray m_catégorieLue;
  // The web box as it stood before its next edit: its text and where an
  // edit would begin (the selection's start, else the caret).
  QString m_siteAvant;
  int m_débutSite = 0;
  bool m_impressionListe = false;
  bool m_vérifieDimension = false;
};

void enregistrerÉcransContacts();
