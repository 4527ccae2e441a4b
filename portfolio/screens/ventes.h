#pragma once
// The sale screen "ventes" (screen 6): the four selection steps (data
// file, account, investment type, title) with no creation on the way, and
// the sale panel laid out for the investment's type, whose fields are
// checked and recomputed at once by the sale engine (portfolio/vente.h).
//
//   ventes.cpp          controls, loading, command bar, the steps, balloons
//   ventes_panneau.cpp  the panel's layout per type, its fields and options,
//                       and the commit « Terminer »
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/screens/choixselection.h"
#include "platform/formes.h"
#include "platform/listestriees.h"
#include "portfolio/selectionachat.h"
#include "portfolio/vente.h"

#include <memory>


// What the sale's commit came to (Rien: nothing to commit).
enum class IssueVente { Rien, Faite, Non, Refus };

class Ventes : public Ecran {
  Q_OBJECT
 public:
  explicit Ventes(const Ouverture &ouverture = {});
  ~Ventes() override;
  QPoint position(const QSize &zone) const override;
  void aprèsChargement() override;
  void avantDéchargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;

  // Controls (names and indexes of the design).
  QLabel *Label4 = nullptr;              // title bar
  Tableau<QPushButton> Commande1;        // 0..4 command bar, 9..11 bottom row, 12..15 step buttons
  Tableau<QLabel> Etiquette1;            // 0..3 step captions, 4..10 result lines
  Tableau<ComboTrie> ListeModifiable1;   // 0 data file, 1 account, 2 title
  QListWidget *Liste1 = nullptr;         // investment types
  Tableau<QGroupBox> Frame1;             // 0 data, 1 what is sold, 2 tranche choice
  Tableau<QLabel> Label1;                // 0..5 captions of the panel
  Tableau<QLineEdit> Text1;              // 0 date, 1 price, 2 fees, 3 quantity, 4 amount
  Tableau<QRadioButton> Option1;         // 0..2 what is sold, 3..5 tranche choice
  QPushButton *Command1 = nullptr;       // "OK"
  QFrame *Forme1 = nullptr;

  char CompteCourant = 0;
  char TypeCourant = 0;
  // The pending sale record and the result of the last computation.
  const RésultatVente &vente() const { return m_vente; }
  // The type of the panel on show (-1 none).
  int typeDisposé() const { return m_typeDisposé; }
  // The last field check failed (the commit stops on it).
  bool échecChamp() const { return m_échecChamp; }

  void CacherÉtapes(int niveau);
  void ActiverPiège();
  void CalculVente();
  void AfficherBulle(int code) override;

 protected:
  QString texteBulle(int code) const override;
  QPoint placeBulle(int code) const override;
  void entrée(int code) override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  void créerContrôles();
  void créerPanneau();
  void calculerPolice();
  QFont police(bool gras = false) const;
  void chargerAvecFichier();
  void commande(int index);
  void basculerAide();
  // The steps.
  // The sale panel hidden and forgotten (the title step).
  void effacerPanneau();
  void focusBoîte(int boîte);
  void validerBoîte(int boîte);
  void étapeFichier();
  void étapeCompte();
  void étapeTitre();
  void placerBoutonsListe(int boîte);
  void focusTypes();
  void choisirType();
  void sélectionnerType(int numéro);
  bool ChercherPlacement();
  void TitreVente();
  // The panel (ventes_panneau.cpp).
  void ouvrirPanneau();
  void DisposerPanneau(int type);
  void focusChamp(int i);
  bool toucheChamp(int i, QKeyEvent *e);
  void validerChamp(int i);
  void focusOption(int i);
  void entréeOption(int i);
  void montrerChampOption(int i);
  void montrerTranches();
  // The commit; départ: the screen is being left, the focus stays where it
  // is after No or the commit.
  IssueVente Terminer(bool départ = false);
  // A sale typed and not committed is not dropped unasked: the commit's
  // question is put (Yes stores it, No forgets it). False when the commit
  // refused the sale with its message and rester is set: the panel stays.
  bool proposerVente(bool rester);
  int champDeOption(int i) const;
  int optionChoisie(int premier, int dernier) const;
  SaisieVente saisie() const;
  TextesVente textes() const;
  bool titreBoursier() const { return EstTitreÀTranches(m_typeDisposé); }
  QString texteBoîte(int boîte) const { return ListeModifiable1(boîte)->currentText(); }
  QByteArray octetsBoîte(int boîte) const;

  int m_taillePolice = 8;
  int m_typeDisposé = -1;
  int m_listeActive = 0;
  int m_boîteEntrée = -1;
  int m_premierTypeVisible = 0;
  bool m_échecChamp = false;
  bool m_prêt = false;
  bool m_calculEnCours = false;
  SélectionTransmise m_transmis;
  TranchesVente m_tranches;
  RésultatVente m_vente;
  bool m_venteSaisie = false;  // a panel field typed or an option clicked since the panel opened
};

void enregistrerÉcransVente();
