#pragma once
// The backup window "copiefic" (opening mode 1 backup, 0 restore) over
// the backup engine of core/copiefic.h.
#include "core/copiefic.h"
#include "core/screens/ecrans.h"
#include "platform/formes.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// After a restore: when the current data file, defaut2 or a shared store came
// back, every screen is closed and what the program holds of them is dropped,
// to be read again from the restored files. True when it closed the screens.
bool aprèsRestauration(const QStringList &noms);

// ---- The window --------------------------------------------------------------

class EcranCopiefic : public Ecran {
  Q_OBJECT
 public:
  explicit EcranCopiefic(const Ouverture &ouverture = {});
  QPoint position(const QSize &zone) const override;
  bool sauvegarde() const { return m_sauvegarde; }

  // Backup.
  void stocker();
  void copier();
  // Restore.
  void remplirListe();
  void restaurer();

  QLabel *Label1 = nullptr;
  Tableau<QLabel> Label2;
  Tableau<QRadioButton> Option1;
  Tableau<QCheckBox> Check1;
  Tableau<QPushButton> Command1;
  QListWidget *List1 = nullptr;
  CopieSécurité copie;

 private:
  void commande(int i);
  void montrerRestauration(bool oui);
  bool m_sauvegarde;
};

void enregistrerÉcransSauvegarde();
