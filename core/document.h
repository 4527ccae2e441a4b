#pragma once
// The documentation viewer "document": one topic of the guide per item of
// the menu "&Informations", or the text of one investment type, read from
// foyalis.inf of the program folder; shown in a separate window and printed
// in portrait.
#include "platform/formes.h"

#include <QByteArray>
#include <QString>

class Imprimante;
class QListWidget;
class QPlainTextEdit;

// Section key of a topic mode (the index of the "&Informations" item), -1
// for mode 1 (the type texts) and for an unknown mode.
int CléDocumentation(int mode);
// Subject of a topic mode ("le portefeuille de placements", ...), cp1252.
QByteArray SujetDocumentation(int mode);

// What the text routine takes from the file for a mode.
struct TexteDocumentation {
  bool trouvé = false;     // the markers were found
  bool défectueux = false; // a type text without a line break or final "#"
  QByteArray texte;        // cp1252, line breaks CR LF
  QByteArray titre;        // title strip without its leading blank
};
// Topic modes (0, 3 to 18): the text between "?#" key "#?" and "!#" key
// "#!". Mode 1: the text of type number type ("#" + three digits), from 7
// characters after the marker to the next "#".
TexteDocumentation ExtraireDocumentation(const QByteArray &fichier, int mode, int type);

// Prints a text in portrait: words wrapped to the page, "_" lines as page
// breaks, tabs every 1200 twips, page numbers from page 2 on.
void ImprimerDocumentation(Imprimante &p, const QByteArray &texte, const QString &police);

class EcranDocument : public Ecran {
  Q_OBJECT
 public:
  EcranDocument();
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
