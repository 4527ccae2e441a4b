/*
 * Gives an engine its answers even when no callback is set.
 */
#include "platform/avis.h"

#include <QList>

int boutonParDéfaut(int boutons) {
  const int groupe = boutons & 7;
  const int rang = (boutons & 768) >> 8;
  static const QList<QList<int>> ordre = {{vbOK}, {vbOK, vbCancel}, {vbAbort, vbRetry, vbIgnore},
                                          {vbYes, vbNo, vbCancel}, {vbYes, vbNo}, {vbRetry, vbCancel}};
  const auto &liste = ordre.value(groupe, {vbOK});
  // vbYesNo + vbDefaultButton2 is 260: group 4, rank 1, hence vbNo. A rank past the list gives its
  // first button.
  return liste.value(rang, liste.first());
}

int montrer(const Montrer &m, const Avis &a) { return m ? m(a) : boutonParDéfaut(a.boutons); }

QString demander(const Demander &d, const DemandeTexte &s) { return d ? d(s) : QString(); }
