#pragma once
// The revenue report "bilanven" (screen 5): the report of reports/bilanrevenus.h
// in Grille2, the year box Combo1, the total labels and the note, the command
// bar, the print and deletion frame Frame1, the column frame Cadre, the period
// frame Frame2 and the hover box Picture1 of long titles.
#include <QColor>
#include <QLineEdit>
#include <QTimer>

#include "core/screens/ecrans.h"
#include "reports/bilanrevenus.h"
#include "reports/screens/ecranbilan.h"

class ComboTrie;

class EcranBilanven : public EcranBilan {
  Q_OBJECT
 public:
  explicit EcranBilanven(const Ouverture &ouverture = {});
  ~EcranBilanven() override;
  void aprèsChargement() override;
  void avantDéchargement() override;

  // Label1: 6 "Année du bilan :", 7 the note; Command1(0) "Imprimer" or
  // "Supprimer", 3 "Annuler" and 4 "Appliquer" (Frame2).
  ComboTrie *Combo1 = nullptr;  // the year box
  QGroupBox *Frame2 = nullptr;  // the period
  Tableau<QLineEdit> Text2;     // 0 first day, 1 last day
  Tableau<QLabel> Label3;       // the period captions
  QTimer Timer2;                // the first build, once shown

  const BilanRevenus &bilan() const { return m_bilan; }
  // Totals by title.
  bool parTitre() const { return m_parTitre; }
  // The grid rows the open frame covers (print or delete).
  int ArgFormulaire = 0, ArgFormulaire2 = 0;

  // Builds the report of that year into the grid and the labels.
  void ConstruireBilanRevenus(const QByteArray &année);
  // Fills the year box; the year to show ("" none).
  QByteArray ListeAnnéesRevenus();
  void LargeursBilanRevenus();
  // The printout of rows début to fin.
  void Imprimer(int début, int fin);

 protected:
  bool eventFilter(QObject *o, QEvent *e) override;
  void commande(int i) override;
  void boutonCadre(int i) override;
  void cliquerGrille(int boutons, int shift) override;
  void survolerGrille(int x, int y) override;
  void ouvrirImpression() override;

 private:
  void construire();
  void construireCadres();
  void premierBilan();
  void remplirGrille();
  void viderGrille();
  void ouvrirSuppression();
  void ouvrirColonnes();
  void ouvrirPériode();
  bool supprimer(bool rangées);
  bool touchePériode(int i, QKeyEvent *e);
  QByteArray bornePériode(int i) const;
  // Loads the report again, by title or not.
  void recharger(bool parTitre);
  // Totals by title (the opening's); the screen reloads itself.
  bool m_parTitre = false, m_rechargé = false;
  BilanRevenus m_bilan;
  QColor m_couleurMarquée;
  QByteArray m_questionAnnée, m_questionRangées;
};

// Registers "bilanven".
void enregistrerÉcranBilanRevenus();
