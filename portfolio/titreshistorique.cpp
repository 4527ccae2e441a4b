/*
 * Lists an account's titles as 31-byte items, 30 bytes of title and one of type code, and reads
 * that last byte back to build the key that finds a record.
 */
#include "portfolio/titreshistorique.h"

#include "platform/texte.h"

#include <algorithm>

QList<QByteArray> TitresHistorique(const Portefeuille &p, char compte) {
  QList<QByteArray> titres;
  for (int i = 0; i < NbFiches; ++i) {
    const QByteArray &f = p.Placements[i];
    if (f.size() < 2 || f[0] != compte || !EstActionOuFondsCommun(NuméroType(f[1]))) continue;
    titres << LSet(Mid(f, 3, 30), 30) + f[1];
  }
  // The sort is stable, so titles that differ only in case keep their slot order and the search
  // below meets the lowest slot first.
  std::stable_sort(titres.begin(), titres.end(), [](const QByteArray &a, const QByteArray &b) {
    return majuscules(a.left(30)) < majuscules(b.left(30));
  });
  return titres;
}

TitreTrouvé TrouverPlacementHistorique(const Portefeuille &p, char compte, char type, const QByteArray &texte,
                                       const QList<QByteArray> &titres, int choisi) {
  TitreTrouvé r;
  r.titre = LSet(texte, 30);
  r.type = type;
  if (choisi >= 0 && choisi < titres.size() && titres[choisi].size() == 31) {
    r.type = titres[choisi][30];
  } else {
    const QByteArray cherché = majuscules(r.titre);
    for (const QByteArray &t : titres)
      if (t.size() == 31 && majuscules(t.left(30)) == cherché) {
        r.type = t[30];
        break;
      }
  }
  // Without an account or a type there is no key to look up: index stays -1, yet the padded title
  // is returned.
  if (compte == 0 || r.type == 0) return r;
  r.index = TrouverPlacement(p, QByteArray(1, compte) + r.type + r.titre);
  return r;
}
