#pragma once
// The loan screen "emprunt" (screen 26): the data-file chooser
// (household/screens/choixfichier.h), the list of the loans saved in the
// open data file, the sheet of one loan with its payment, the amortisation
// schedule and its totals, and the printout of the sheet and its schedule.
// The sheet's rules are household/emprunt.h, the payment and the schedule
// household/echeancier.h.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/magasins.h"
#include "household/emprunt.h"
#include "platform/formes.h"

class ChoixFichier;
class Grille;
class WheelCtl;

class EcranEmprunt : public Ecran {
  Q_OBJECT
 public:
  EcranEmprunt();
  ~EcranEmprunt() override;

  void aprèsChargement() override;
  void avantDéchargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;

  // Controls of the design.
  Tableau<QPushButton> Commande1;
  Tableau<QLabel> Etiquette1;
  Tableau<QComboBox> ListeModifiable1;  // 0 the chooser, 1 the loans, 2 the frequency, 3 the country
  Tableau<QLineEdit> Text1;
  Tableau<QLineEdit> Text2;
  Tableau<QLabel> Label1;
  QGroupBox *Frame1 = nullptr;
  Tableau<Grille> Grille2;  // 0 the schedule, 1 its totals
  WheelCtl *WheelCtl1 = nullptr;
  ChoixFichier *choix() const { return m_choix; }

  // The sheet and its rules.
  FeuilleEmprunt &feuille() { return m_f; }
  // A schedule is being computed.
  bool calculEnCours() const { return m_enCours; }

  void AfficherFiche(bool visible, int premièreListe);
  void NouvelleFiche();
  void AffPaiement();
  void Effacegrille();
  void VérifierFinal(Vérification mode = Vérification::Ordinaire);
  void CalculerSoldes();
  void Imprimer();

 protected:
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  bool bulleEncadrée(int index) const override { return index >= 40 && index <= 50; }
  void AfficherBulle(int index) override;
  void entrée(int code) override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  // The register's text goes once written; kept with its flag otherwise.
  void garderSiNonEnregistré();
  void construire();
  void commande(int i);
  void lireFeuille();    // the boxes into the sheet
  void montrerFeuille(); // the sheet into the boxes
  void montrerListe();
  void focusListeEmprunts();
  // The sheet's boxes written as the core's save writes them (silent check).
  void écrireEnSilence();
  // enPartant: the list lost the focus to another control, which keeps it.
  void choisirEmprunt(bool enPartant = false);
  void placerChoisir(bool prèsDesEmprunts);
  void activerCommandes(bool oui);  // Commande1(1) to (7)
  void focusChamp(int code);
  void écrireEtAvancer(int code, bool enArrière);
  bool toucheBoîte(QLineEdit *boîte, int code, QKeyEvent *k);
  void remettreGrilles();
  void verrouillerFeuille(bool oui);
  bool contrôleDeFeuille(QObject *o) const;

  ChoixFichier *m_choix = nullptr;
  FeuilleEmprunt m_f;
  bool m_listeActive = false;   // the loan list has the focus, "Choisir" beside it
  bool m_enCours = false;       // the schedule is being computed
  bool m_arrêt = false;         // the screen closes: the computation ends
  bool m_soldesCalculés = false;  // a schedule was just completed
  bool m_synchro = false;       // the boxes are being filled from the sheet
  int m_taille = 8;
};

// Registers "emprunt".
void enregistrerÉcranEmprunt();
