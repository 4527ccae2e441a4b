#pragma once
// The screen "cotes" (screen 4): the quoted titles of the open data file,
// one row per title and symbol, their new prices and targets typed in the
// grid or fetched over the Internet (quotes/miseajourcours.h), the market
// chooser and the command bar.
#include "core/magasins.h"
#include "platform/formes.h"
#include "quotes/miseajourcours.h"

#include <QTimer>

#include <array>
#include <memory>

class Grille;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class WheelCtl;

// Title without blanks and full stops, a blank, symbol without blanks; capitals.
QByteArray CléLigne(const QByteArray &titre, const QByteArray &symbole);
// A number text for a cell of at most `longueur` characters: longer, its
// decimal separator and what follows are dropped. valeur: the text read.
QByteArray ÉcrireCellule(const QByteArray &texte, int longueur, double *valeur = nullptr);

class EcranCotes : public Ecran {
  Q_OBJECT
 public:
  EcranCotes();
  ~EcranCotes() override;
  void aprèsChargement() override;
  void avantDéchargement() override;
  SaisieEnCours saisieEnCours() const override;
  bool validerSaisie() override;

  // Commits the cell editor.
  void vérifie1();
  void PlacerÉditeur();
  void AfficherMarché(int marché);
  void commande(int index);
  void commandeCadre(int index);
  // The run of command 6 (market 1 to 20).
  void MettreÀJourCours(int marché);
  void TerminerMiseÀJour();
  MiseAJourCours &run() { return m_run; }
  int rangéeÉditeur() const { return m_rangée; }
  int colonneÉditeur() const { return m_colonne; }

  Grille *Grille2 = nullptr;
  QLineEdit *Texte2 = nullptr;
  QPlainTextEdit *Text1 = nullptr;
  QComboBox *Combo1 = nullptr;
  QGroupBox *Frame1 = nullptr;
  Tableau<QPushButton> Commande1;
  Tableau<QPushButton> Command1;
  Tableau<QLabel> Label2;
  QTimer Timer2;
  WheelCtl *WheelCtl1 = nullptr;

 protected:
  QString texteBulle(int index) const override;
  QPoint placeBulle(int index) const override;
  void entrée(int code) override;
  void mousePressEvent(QMouseEvent *e) override;

 private:
  void remplir();
  bool toucheÉditeur(QKeyEvent *e);
  void changementÉditeur();
  void aller(int rangée, int colonne);
  void cliquerCellule(int rangée, int colonne);
  void étapeMarché(int index);
  void montrerCommandes(bool oui);
  void restaurerCellule();
  void recharger();
  // The records of a row's key: f(index, type).
  template <class F>
  void pourLesFiches(const QByteArray &clé, F f);
  // Stores a price text P (9 characters, "." decimal) for a row.
  void stockerPrix(int rangée, const QByteArray &p, double prix, const QByteArray &affiché);
  bool stockerValeurTrouvée(int rangée, const QByteArray &valeur);
  QByteArray cléDeLaRangée(int rangée) const;

  std::array<QByteArray, 252> m_clés;
  int m_dernièreClé = -1;
  int m_rangée = 1, m_colonne = 3;
  QByteArray m_symboleAvant, m_avant;
  bool m_remplissage = false;
  int m_rangéeGardée = 1, m_colonneGardée = 3;
  QByteArray m_texteCompte;
  MiseAJourCours m_run;
};

void enregistrerÉcransCotes();
