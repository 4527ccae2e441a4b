#pragma once
// Memento2: the reminder's one window. Hidden while it loads; its timer runs
// the whole work once; it is shown only when some agenda event is due, and
// ends the program at each of its four ends (never a message box).
#include <QDate>
#include <QPushButton>
#include <QTimer>

#include "platform/formes.h"
#include "platform/grille.h"
#include "reminder/rappel.h"

class Memento2 : public Ecran {
  Q_OBJECT
 public:
  // Builds the hidden window at Formes::facteurÉcran() and switches its
  // timer on; the work runs at its first tick, with today from the core.
  Memento2();

  enum class Fin {
    EnCours,     // not ended yet
    Option,      // the settings do not ask for the agenda at logon
    TexteCourt,  // no agenda, or less than one record, or unreadable
    RienDû,      // nothing due: nothing written
    Quitté,      // the user quit (the agenda written when it changed)
  };
  Fin fin() const { return m_fin; }
  Rappel::Écriture écriture() const { return m_écriture; }

  QTimer Minuterie1;  // the 1 ms timer of the load
  QPushButton *Command1 = nullptr;
  Grille *Grille2 = nullptr;
  Tableau<QLabel> Label1;

  // The run of the first tick (public for the entry point's tests).
  void Timer1Timer();
  // Quit: the refusals applied, the agenda written, the end.
  void Command1Click();

 signals:
  // The program ends (the entry point quits the event loop).
  void termine();

 protected:
  void closeEvent(QCloseEvent *e) override;

 private:
  void Grille2MouseDown(int boutons, int shift, int x, int y);
  void terminer(Fin fin);

  Rappel m_rappel;
  QDate m_aujourdhui;
  int m_colonne1Gauche = 0, m_colonne1Droite = 0;
  Fin m_fin = Fin::EnCours;
  Rappel::Écriture m_écriture = Rappel::Écriture::Rien;
};
