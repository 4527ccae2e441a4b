#pragma once
// The inventory editor "Inventaire" (screen 17): the data-file chooser
// (household/screens/choixfichier.h), the good and category choosers with
// their five buttons beside the one that has the focus, and the four fields
// of the good on show (information, purchase date, price, reference). It
// edits magasinInventaire().TexteInventaire in place (household/inventaire.h); the
// core's save commits the good on show through VérifierFinal.
#include <QByteArray>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "core/magasins.h"
#include "core/screens/ecrans.h"
#include "platform/formes.h"
#include "household/inventaire.h"

class ChoixFichier;
class ComboTrie;
class QComboBox;

class EcranInventaire : public Ecran {
  Q_OBJECT
 public:
  explicit EcranInventaire(const Ouverture &ouverture = {});
  ~EcranInventaire() override;

  QPoint position(const QSize &zone) const override;
  void aprèsChargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;
  std::pair<QString, QByteArray> saisieDeSecours() const override;

  // Controls of the design.
  Tableau<QPushButton> Commande1;       // 0 to 2 command bar; 9 to 13 chooser
                                        // buttons; 16 "Terminer cette entrée"
  Tableau<QLabel> Etiquette1;           // 0, 1, 2, 4 to 7 labels; 15, 16 the counts
  Tableau<QComboBox> ListeModifiable1;  // 0 data files, 1 categories, 2 goods
  Tableau<QWidget> Texte1;              // 0 information (QPlainTextEdit), 1 date, 2 price, 3 reference
  QFrame *Forme1 = nullptr;
  ChoixFichier *choix() const { return m_choix; }
  ComboTrie *choixCatégorie() const { return m_catégories; }
  ComboTrie *choixBien() const { return m_biens; }
  QPlainTextEdit *information() const { return m_information; }
  // The text of field i as shown.
  QString texteChamp(int i) const;

  // Screen state.
  int PositionBien = -1;
  int NombreBiens = 0;
  int BiensListés = 0;
  int ListeCourante = 0;
  char CodeCatégorie = 0;
  int TailleCaractères = 8;
  // The good's name handed over by the report, until the one-shot start took
  // it.
  const QByteArray &titreTransmis() const { return m_titreTransmis; }
  bool démarré() const { return m_démarré; }

  // Commits the good on show into the text and goes back to the good chooser.
  // false: a field refused (told, its box has the focus), nothing written.
  bool VérifierFinal(Vérification mode = Vérification::Ordinaire);
  void AfficherBien(bool avecCatégorie);
  void CacherFiche(bool garderBien);
  void AfficherNombres(bool biensSeulement);
  void ListerCatégories();

 protected:
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  bool bulleEncadrée(int index) const override;
  void entrée(int code) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  void construire();
  void démarrer();
  void commande(int i);
  void focusChoix(int i);
  void entréeChoix(int i);
  void entréeCatégorie();
  void entréeBien();
  void renommer();
  void supprimer();
  void placerBoutons(int i);
  void donnerFocus(QWidget *w);
  bool EnregistrerChamp(int champ, bool silencieux);
  void focusChamp(int champ);
  bool toucheChamp(int champ, QKeyEvent *k);
  void changerChamp(int champ);
  void quitter(int i);
  void viderSiEnregistré();
  bool bienCourant() const;
  QComboBox *choixDe(int i) const;
  QByteArray texteChoix(int i) const;
  // A category typed in its box that is none of the inventory's ("" none).
  QByteArray catégorieTapée() const;
  void montrerTexteChoix(int i, const QByteArray &t);
  void marquerModifié();

  ChoixFichier *m_choix = nullptr;
  ComboTrie *m_catégories = nullptr;
  ComboTrie *m_biens = nullptr;
  QPlainTextEdit *m_information = nullptr;
  QString m_informationValide;
  QByteArray m_titreTransmis;
  bool m_garder = false;       // the next chooser focus leaves its list and text
  bool m_remplissage = false;  // the program is setting a field's text
  int m_bienNouveau = -1;      // the good just created: its date, today's, is offered
  bool m_démarré = false;
};

// Registers "Inventaire", its report "bilaninv" and the asset report's
// stand-in.
void enregistrerÉcransInventaire();
