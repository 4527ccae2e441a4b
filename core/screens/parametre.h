#pragma once
// The options window "parametre": separators, data and backup folders, the
// program password, days of warning before a maturity, last report at start,
// report font size, the password again on leaving the albums. Saving writes
// the settings (EcrireParamètres of core/parametres.h), the program password
// (core/motspasse.h) when it changed, then closes every screen; on the first
// run the start-up runs again.
#include "platform/formes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// Typing filter of box i (0 data folder, 1 backup folder, 2 password, 3 days)
// applied to the characters typed (or pasted).
QString filtrerSaisieOptions(int boîte, const QString &texte);
// The text of box i after an edit turned avant into après: only the typed
// part is filtered and cut to the box's limit (80, 80, 12, 2 characters);
// the rest stays as it was. curseur receives the caret's place.
QString saisieOptions(int boîte, const QString &avant, const QString &après, int *curseur = nullptr);

class EcranParametre : public Ecran {
  Q_OBJECT
 public:
  EcranParametre();
  void aprèsChargement() override;

  // Minuterie1's tick, and "&Annuler les modifications".
  void remplir();
  // Enter on option i, or the mouse released over it.
  void guideOption(int i);
  // "&Enregistrer ces paramètres". False when the save stopped on a refusal.
  bool enregistrer();

  QTimer Minuterie1;
  QLabel *Etiquette2 = nullptr;
  Tableau<QFrame> Cadre;
  Tableau<QLabel> Etiquette1;
  Tableau<QRadioButton> Option1;
  Tableau<QLineEdit> Texte1;
  Tableau<QPushButton> Commande1;

 private:
  void décocher(int i);
  void focusOption(int i);
  bool toucheTexte(int i, QKeyEvent *e);
  // The password box still holds the password of the fill.
  bool m_motPasseMontré = false;
};

void enregistrerÉcransOptions();
