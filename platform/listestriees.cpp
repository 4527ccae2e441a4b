/*
 * Keeps the items of a combo box and of a list in order, and limits what can be typed in the
 * combo. Filling sorts everything, while adding looks up one place with placeDansOrdre under the
 * same m_ordre. FiltreSaisie corrects an edit by comparing it with the last accepted text,
 * m_précédent; the combo lifts this through m_libre while the program itself changes the text.
 */
#include "platform/listestriees.h"

#include <QLineEdit>
#include <algorithm>

int placeDansOrdre(const QStringList &éléments, const QString &texte, const OrdreListe &ordre) {
  const auto avant = ordre ? ordre : OrdreListe([](const QString &a, const QString &b) { return a < b; });
  // The items must already be sorted by this order. An equal text goes after those present: "b"
  // into a, b, b, c gets 3.
  const auto it = std::upper_bound(éléments.cbegin(), éléments.cend(), texte, avant);
  return static_cast<int>(it - éléments.cbegin());
}

QValidator::State FiltreSaisie::validate(QString &texte, int &position) const {
  if (m_libre || (estÉlément && estÉlément(texte))) {
    m_précédent = texte;
    return Acceptable;
  }
  const QString ancien = m_précédent;
  // The edit replaced ancien[p, ancien.size() - s) by texte[p, texte.size() - s).
  qsizetype p = 0;
  while (p < ancien.size() && p < texte.size() && ancien[p] == texte[p]) ++p;
  qsizetype s = 0;
  // Bounded by p so that the common start and end do not overlap: from "aa" to "aaa", p is 2, s is
  // 0 and one "a" is inserted.
  while (s < ancien.size() - p && s < texte.size() - p && ancien[ancien.size() - 1 - s] == texte[texte.size() - 1 - s])
    ++s;
  const QString inséré = texte.mid(p, texte.size() - p - s);
  if (inséré.isEmpty()) {
    m_précédent = texte;
    return Acceptable;
  }
  if (ancien.size() >= m_max) {
    texte = ancien;
    position = static_cast<int>(std::min<qsizetype>(p, ancien.size()));
    return Acceptable;
  }
  const qsizetype retiré = ancien.size() - p - s;
  // With a limit of 4 and a digits filter, pasting "3a45" after "12" gives 4 - 2 = 2 places: gardé
  // is "34", the text "1234", the cursor at 4.
  const qsizetype place = m_max - (ancien.size() - retiré);
  QString gardé;
  for (const QChar c : inséré)
    if (gardé.size() < place && (!m_filtre || m_filtre(c))) gardé += c;
  texte = ancien.left(p) + gardé + ancien.right(s);
  position = static_cast<int>(p + gardé.size());
  m_précédent = texte;
  return Acceptable;
}

ComboTrie::ComboTrie(QWidget *parent) : QComboBox(parent) {
  setEditable(true);
  // Otherwise Enter would add the typed text at the end of the items, out of order.
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setMaxVisibleItems(12);
}

void ComboTrie::définirFiltre(FiltreCaractère filtre, int longueurMax) {
  m_filtreSaisie = new FiltreSaisie(std::move(filtre), longueurMax, this);
  m_filtreSaisie->m_précédent = currentText();
  m_filtreSaisie->estÉlément = [this](const QString &t) { return findText(t, Qt::MatchExactly) >= 0; };
  lineEdit()->setValidator(m_filtreSaisie);
}

void ComboTrie::remplir(const QStringList &éléments) {
  QStringList triés = éléments;
  if (m_ordre)
    std::stable_sort(triés.begin(), triés.end(), m_ordre);
  else
    std::stable_sort(triés.begin(), triés.end());
  // Emptying and refilling changes the edit text, so it is put back; m_libre lets it through even
  // where the filter would cut it.
  const QString gardé = currentText();
  if (m_filtreSaisie) m_filtreSaisie->m_libre = true;
  clear();
  addItems(triés);
  setEditText(gardé);
  if (m_filtreSaisie) m_filtreSaisie->m_libre = false;
}

void ComboTrie::ajouterTrié(const QString &texte) {
  const QString gardé = currentText();
  if (m_filtreSaisie) m_filtreSaisie->m_libre = true;
  insertItem(placeDansOrdre(éléments(), texte, m_ordre), texte);
  setEditText(gardé);
  if (m_filtreSaisie) m_filtreSaisie->m_libre = false;
}

QStringList ComboTrie::éléments() const {
  QStringList l;
  for (int i = 0; i < count(); ++i) l << itemText(i);
  return l;
}

void ComboTrie::définirTexte(const QString &texte) {
  if (m_filtreSaisie) m_filtreSaisie->m_libre = true;
  setEditText(texte);
  if (m_filtreSaisie) m_filtreSaisie->m_libre = false;
}

ListeTriee::ListeTriee(QWidget *parent) : QListWidget(parent) {}

void ListeTriee::remplir(const QStringList &éléments) {
  QStringList triés = éléments;
  if (m_ordre)
    std::stable_sort(triés.begin(), triés.end(), m_ordre);
  else
    std::stable_sort(triés.begin(), triés.end());
  // Deletes the old items: a pointer to one kept from before is no longer valid.
  clear();
  addItems(triés);
}

void ListeTriee::ajouterTrié(const QString &texte) { insertItem(placeDansOrdre(éléments(), texte, m_ordre), texte); }

QStringList ListeTriee::éléments() const {
  QStringList l;
  for (int i = 0; i < count(); ++i) l << item(i)->text();
  return l;
}
