#pragma once
// Sorted list controls: an editable combo box and a list box whose items
// keep the order of one comparison given by the screen, and, for the combo
// box, a filter that judges each character entering its text, whatever the
// way it comes (typing, paste, drop, input method).
#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <QValidator>
#include <functional>

// a before b in the list.
using OrdreListe = std::function<bool(const QString &, const QString &)>;
// True when the character may enter the box's text.
using FiltreCaractère = std::function<bool(QChar)>;

// Index at which a text goes into a list kept in that order (after its equals).
int placeDansOrdre(const QStringList &éléments, const QString &texte, const OrdreListe &ordre);

// Keeps the characters the filter accepts among those an edit inserts, and no
// more than the maximum length; once the text is at the maximum nothing is
// inserted. Deletions always pass. Texts set by the program pass untouched.
class FiltreSaisie : public QValidator {
  Q_OBJECT
 public:
  FiltreSaisie(FiltreCaractère filtre, int longueurMax, QObject *parent = nullptr)
      : QValidator(parent), m_filtre(std::move(filtre)), m_max(longueurMax) {}
  State validate(QString &texte, int &position) const override;
  // A text that is one of the box's items passes untouched (a choice in
  // the drop-down list).
  std::function<bool(const QString &)> estÉlément;

 private:
  FiltreCaractère m_filtre;
  int m_max;
  mutable QString m_précédent;
  mutable bool m_libre = false;
  friend class ComboTrie;
};

class ComboTrie : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboTrie(QWidget *parent = nullptr);
  void définirOrdre(OrdreListe ordre) { m_ordre = std::move(ordre); }
  void définirFiltre(FiltreCaractère filtre, int longueurMax);
  // Empties the list and fills it in order.
  void remplir(const QStringList &éléments);
  // Adds one item at its place.
  void ajouterTrié(const QString &texte);
  QStringList éléments() const;
  // The edit text, set by the program (the filter lets it pass).
  void définirTexte(const QString &texte);
  QString texte() const { return currentText(); }

 private:
  OrdreListe m_ordre;
  FiltreSaisie *m_filtreSaisie = nullptr;
};

class ListeTriee : public QListWidget {
  Q_OBJECT
 public:
  explicit ListeTriee(QWidget *parent = nullptr);
  void définirOrdre(OrdreListe ordre) { m_ordre = std::move(ordre); }
  void remplir(const QStringList &éléments);
  void ajouterTrié(const QString &texte);
  QStringList éléments() const;

 private:
  OrdreListe m_ordre;
};
