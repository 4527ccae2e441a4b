#pragma once
// The base of the record editors (contacts, souvenirs and collections): a
// categories list over a records list, the fields of one record in line
// boxes and text boxes, a category box and a command bar, built by each
// editor with the indexes of its design.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "core/magasins.h"
#include "platform/formes.h"
#include "platform/texte.h"

class EditeurFiches : public Ecran {
  Q_OBJECT
 public:
  EditeurFiches(int largeurTwips, int hauteurTwips);

  Tableau<QPushButton> Commande1;
  Tableau<QPushButton> Command2;
  Tableau<QLabel> Label3;
  Tableau<QListWidget> List1;     // 0 categories, 1 records
  Tableau<QLineEdit> Text1;       // the one-line fields
  Tableau<QPlainTextEdit> Text2;  // the multi-line fields
  QComboBox *Combo2 = nullptr;    // category box
  QLabel *Label2 = nullptr;       // title bar

  bool chargementTerminé() const { return m_chargé; }

  // Characters the stores keep for their marks (161 to 190): never typed.
  static bool caractèreRéservé(const QString &t);
  // Length of a text as stored: a line break counts two characters.
  static int longueurStockée(const QString &t);
  // The key (its text) would take the box's stored text past maximum: a
  // character or Enter, the box holding no selection.
  static bool dépasseLongueur(const QPlainTextEdit *t, const QString &texte, bool entrée, int maximum);
  // A box's text past the stored length is cut, the caret at its end; true then.
  static bool couperÀLongueur(QPlainTextEdit *t, int maximum);
  // What a box takes of a pasted text when place characters are left in it
  // (TexteÀColler): no more of it is read.
  static QString àColler(const QString &collé, int place);
  // A multi-line box's text with the stores' line breaks, and back.
  static QString texteStocké(const QPlainTextEdit *t);
  static void fixerTexteStocké(QPlainTextEdit *t, const QString &texte);
  // Row 0 of the categories list.
  static const QString &toutesCatégories();

 protected:
  bool bulleEncadrée(int index) const override { return index < 20; }
  // Only the background and the labels: a button passes its moves on too.
  void mouseMoveEvent(QMouseEvent *e) override;
  virtual bool filtrerTouche(int i, QKeyEvent *e) = 0;

  // Once the controls are built: moving over the lists and the line boxes
  // hides a command's balloon, not a field's.
  void suivreSurvols();
  // Text box i: its focus shows field i's balloon, its keys go to filtrerTouche.
  void brancherTexte(int i);
  void cacherBulleCommande();

  // Code of a categories list row (row 0: 0).
  char codeDuRang(int rang) const { return rang > 0 && rang < m_codesListe.size() ? m_codesListe[rang] : 0; }
  // The categories list: row 0 then each category (code, nom) as given.
  template <class Liste>
  void remplirCatégories(const Liste &liste) {
    const QSignalBlocker b(List1(0));
    List1(0)->clear();
    List1(0)->addItem(toutesCatégories());
    m_codesListe = {0};
    for (const auto &c : liste) {
      List1(0)->addItem(versÉcran(c.nom));
      m_codesListe << c.code;
    }
  }
  // The chosen row brought into the list and selected.
  void choisirRang(int &rang);
  // The category box shows the item named nom, else nom as its text.
  void montrerCatégorie(const QString &nom);
  // The categories list's chosen row for a rename and its name; false
  // without one, and on row 0, which is refused with refus.
  bool catégorieÀRenommer(const QString &refus, QByteArray &ancien);
  // The new name of a category, asked in its box, trimmed and cut to largeur.
  static QByteArray demanderNouveauNom(const QByteArray &ancien, int largeur);
  static QString messageNomPris(const QByteArray &ancien, const QByteArray &nouveau);
  static QString questionCréation(const QByteArray &nom);
  // The categories list's chosen row for a deletion and its name, once the
  // user said Yes to losing what it holds (objet); -1 else, No going back to
  // the field. Row 0 deletes everything (SupprimerTout).
  int catégorieÀSupprimer(const QString &objet, QByteArray &nom);
  virtual void SupprimerTout() = 0;
  // The records list's chosen row, once the user said Yes to question and
  // the row's text; -1 (aucune shown when no row is chosen).
  int ligneÀSupprimer(qsizetype lignes, const QString &aucune, const QString &question);
  // Hides or shows the help balloons (caché: the setting), button b tells which.
  void basculerAide(int &caché, QPushButton *b);
  // The fields take a new record: a free slot is reserved (PlaceLibre sets
  // position), and the first field takes the focus, or the categories list
  // without a slot.
  void nouvellePlace(int &position);
  virtual void PlaceLibre() = 0;
  virtual void revenirAuChamp() = 0;
  virtual void focusChamp(int i, bool finDuTexte = false) = 0;

  QList<char> m_codesListe;    // code of each categories row (row 0: 0)
  bool m_remplissage = false;  // the controls are filled: nothing is marked
  bool m_chargé = false;
  int m_dernierChamp = -1;
};

// A multi-line field of a record: what is pasted or dropped into it is cut to
// the room its maximum leaves (the selection it replaces counted free), the
// text after the caret kept whole.
class ChampMultiligne : public QPlainTextEdit {
 public:
  explicit ChampMultiligne(std::function<int()> maximum) : m_maximum(std::move(maximum)) {}

 protected:
  void insertFromMimeData(const QMimeData *source) override;

 private:
  std::function<int()> m_maximum;
};
