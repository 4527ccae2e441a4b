#pragma once
// The documentation viewer window "document" over core/document.h.
#include "core/document.h"
#include "core/screens/ecrans.h"
#include "platform/formes.h"

class QListWidget;
class QPlainTextEdit;

class EcranDocument : public Ecran {
  Q_OBJECT
 public:
  explicit EcranDocument(const Ouverture &ouverture = {});
  QPoint position(const QSize &zone) const override;
  void aprèsChargement() override;

  // The text routine: reads the file and shows the text of the mode.
  void AfficherTexte();
  // "&Afficher" and Enter in the list: the chosen type.
  void AfficherType();
  void Imprimer();

  int mode() const { return m_mode; }
  int type() const { return m_type; }

  Tableau<QPushButton> Commande1;
  QPlainTextEdit *Texte1 = nullptr;
  QListWidget *Liste1 = nullptr;
  QLabel *Label1 = nullptr;

 private:
  int m_mode = 0;
  int m_type = 0;
};

// Registers the viewer in the screen registry.
void enregistrerÉcransDocument();
