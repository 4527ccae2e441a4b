#pragma once
// The data-file window "gfichier": creates (mode 0), opens (1), renames (2)
// or deletes (3) a data file of the data folder, opened from the menu
// "&Fichiers" over the current screen with the mode as its opening's
// (Ouverture::mode). Also the shared routines around data-file names that the screens
// with a data-file box use. The names and files themselves: core/gfichier.h.
#include "core/motspasse.h"
#include "core/gfichier.h"
#include "core/screens/ecrans.h"
#include "platform/formes.h"

#include <QByteArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// ListeFichiers, then the nine recent-file items of the menu "&Fichiers"
// (items 10 to 18: "&1. name" ..., hidden when there is no name).
void AffFichiersRécents();
// Deletes the six files of nom (a missing file skipped; a file that cannot be
// deleted is told), then AffFichiersRécents.
void SupprimerFichiers(const QByteArray &nom);
// "La suppression d'un fichier détruit toutes ses données ..." Yes/No,
// default No. Returns 6 (vbYes) or 7.
int ConfirmerSuppression(const QByteArray &nom);
// "Le fichier « NomFichier » n'existe pas. ..." Yes/No, default Yes.
// Returns 6 (vbYes) or 7; on Yes the caller calls CréerFichier, which ends
// the FichierEnCréation set meanwhile.
int DemanderCréation();
// The password of the data file nom as stored in its portfolio file (the
// loaded block for the current data file, else the head of its .ACH).
MotPasseStocké MotPasseDuFichier(const QByteArray &nom);

class EcranGfichier : public Ecran {
  Q_OBJECT
 public:
  explicit EcranGfichier(const Ouverture &ouverture = {});

  int mode() const { return m_mode; }
  QPoint position(const QSize &zone) const override;
  void aprèsChargement() override;

  Tableau<QLabel> Label1;
  QListWidget *List1 = nullptr;
  Tableau<QLineEdit> Text1;
  Tableau<QPushButton> Command1;
  // -99 while the list is filled, 0 once filled, 1 after a click.
  int RemplissageListe = -99;

  // Command1(index) as a click would run it (public for tests).
  void cliquer(int index);
  // A click on the list row (as the mouse would).
  void cliquerListe(int rangée);

 protected:
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  void remplirListe();
  void rafraîchir();
  void créer();
  void ouvrir();
  void renommer();
  void supprimer();
  QByteArray nomChoisi() const;
  // nom is the open data file.
  static bool ouvert(const QByteArray &nom);

  int m_mode = 0;
};

// Registers "gfichier" (with the password dialog: enregistrerÉcransMotsPasse).
void enregistrerÉcranFichiers();
