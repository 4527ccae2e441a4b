#pragma once
// The data-file chooser that the budget, inventory and loan screens carry:
// the label "Noms des fichiers", the editable sorted combo ListeModifiable1(0)
// and, while the combo has the focus, the buttons "Ouvrir", "Supprimer",
// "Nouveau", "Renommer" and "Aide" (Commande1(8) to (12) of the screen). The
// combo's focus saves the screen's store and hides the screen; opening a name
// loads its section, offering to create a data file that does not exist.
//
// The screen builds it, adds the five buttons to its own command array and
// hands over its part in Raccords:
//   m_choix = new ChoixFichier(this, 60, 650, 870, 2600, raccords);
//   for (int i = 8; i <= 12; ++i) Commande1.ajouter(i, m_choix->bouton(i));
//   ... Commande1 click 8 to 12: m_choix->commande(i);
#include <QByteArray>
#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QPushButton>

#include <functional>

class Ecran;

class ChoixFichier : public QObject {
  Q_OBJECT
 public:
  struct Raccords {
    std::function<bool()> modifié;     // the store has unsaved changes
    std::function<void()> enregistrer; // commit the pending edit and save the store
    std::function<void()> masquer;     // hide the store's view (grids, panels, cell editor)
    std::function<void()> lire;        // load the section of NomFichier (ÉchecOuverture tells)
    std::function<void()> vider;       // forget the store in memory
    std::function<void()> afficher;    // show the store of the data file opened
    std::function<void()> bulle;       // show the chooser's help balloon
    std::function<bool()> bulleMontrée;  // that balloon is on show
    std::function<void()> cacherBulles;  // hide the screen's balloons
  };

  // Places the label at (gauche, hautÉtiquette) and the combo at (gauche,
  // hautListe) with its width, in design twips.
  ChoixFichier(Ecran *écran, double gauche, double hautÉtiquette, double hautListe, double largeur,
               Raccords raccords);

  QLabel *Etiquette = nullptr;           // "Noms des fichiers"
  QComboBox *ListeModifiable1 = nullptr; // index 0 of the design
  // Commande1(8) "Ouvrir", (9) "Supprimer", (10) "Nouveau", (11) "Aide", (12) "Renommer".
  QPushButton *bouton(int i) const;

  // A click on Commande1(i), i from 8 to 12.
  void commande(int i);
  // Hides the five buttons (the screen's view is back).
  void cacherBoutons();
  // The combo's text (trimmed, cp1252) and its list.
  QByteArray nom() const;
  QStringList noms() const;
  void montrerNom(const QByteArray &nom);
  bool actif() const { return m_actif; }

 protected:
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  void focusReçu();
  void ouvrir();
  void supprimer();
  void nouveau();
  void renommer();
  void lister();
  void ajouterNom(const QByteArray &nom);
  void donnerFocus();   // the combo is entered (its list read again)
  void garderFocus();   // the combo keeps the focus as it is
  bool nomAccepté(const QByteArray &nom);

  Ecran *m_écran;
  Raccords m_r;
  QPushButton *m_boutons[5] = {};
  bool m_nouveauNom = false;  // NouveauNom: the next focus only clears it
  bool m_actif = false;
};
