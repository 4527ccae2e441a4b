#pragma once
// The password dialog "motpasse", a separate window loaded with its mode as
// the opening's (chargerÉcran("motpasse", Ouverture::enMode(2))):
//   0 ask the current data file's password (VérifierMotPasse opens it),
//   1 set or remove the current data file's password (menu "&Fichiers"),
//   2 ask the program password (start-up),
//   3 ask the password of a data file about to be renamed or deleted
//     (DemanderMotPasseFichier opens it).
// The checks themselves are core/motspasse.h.
#include "core/motspasse.h"
#include "core/screens/ecrans.h"
#include "platform/formes.h"

#include <QByteArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

class EcranMotPasse : public Ecran {
  Q_OBJECT
 public:
  explicit EcranMotPasse(const Ouverture &ouverture = {});
  ~EcranMotPasse() override;

  int mode() const { return m_mode; }
  Tableau<QLabel> Etiquette1;
  QLineEdit *Texte1 = nullptr;
  Tableau<QPushButton> Commande1;

  void aprèsChargement() override;
  void avantDéchargement() override;
  // Button handlers (public for tests, as a click would run them).
  void cliquer(int index);
  // Refused tries of the program password in this dialog.
  int essaisRefusés() const { return m_refus; }

 protected:
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  void disposer();
  void cacherTout();
  void fermer();
  void continuerMode0();
  void annulerMode0();
  void confirmerMode1();
  void continuerMode2();
  void continuerMode3();
  void refuser();

  int m_mode = 0;
  int m_refus = 0;
  QByteArray m_nomGardé;  // mode 0: the data file's name while the password is awaited
  bool m_fini = false;
};

// Asks the current data file's password when it has one and no remembered
// password opens it: the dialog in mode 0, waiting
// while events run until it is given or refused. Installed into OuvrirFichier
// (core/fichierdonnees.h), so the password comes before anything is written,
// and into the screens' services.
void VérifierMotPasse();

// Asks the password of the data file nom, whose block is stored, before it is
// renamed or deleted: true when it needs none, a remembered password opens
// it, or the user gives it (or the recovery code); false on "&Annuler".
bool DemanderMotPasseFichier(const QByteArray &nom, const MotPasseStocké &stocké);

// The screens with a data-file box (1, 6, 7, 17, 19, 26) register how the
// dialog puts a name into that box (ListeModifiable1(0)) and focuses it, once
// the password was given ("" after "&Annuler"). Replaced by a later call for
// the same screen; an empty function withdraws it.
void InscrireBoîteFichier(const QString &écran, std::function<void(const QByteArray &nom)> remplir);

// Registers "motpasse" and "gfichier" and installs VérifierMotPasse; called
// once at start (core/main_foyalis.cpp).
void enregistrerÉcransMotsPasse();

// Test seam: forgets a data-file password request under way.
namespace motpasse_essai {
void réinitialiser();
}
