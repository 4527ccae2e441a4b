#pragma once
// Small helpers shared by the album screen's files.
#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QString>
#include <algorithm>
#include <cmath>

#include "catalogues/catalogue.h"
#include "core/parametres.h"
#include "platform/ajustement.h"
#include "platform/chemins.h"
#include "platform/texte.h"

namespace album_outils {

inline const QString TexteToutesSections = QStringLiteral("< Toutes les sections >");
inline constexpr int DonnéeToutes = 30;


// The albums' folder as a native path with a final "/" ("" when it names
// nothing here).
inline QString dossierAlbums() { return dossierNatif(paramètres().DossierAlbums); }
// The source photos' folder, the same way.
inline QString dossierPhotos() { return dossierNatif(paramètres().DossierPhotos); }

// The notices of names left out (the source photos', the album files'),
// as folder and count, given since the screen was opened: a mode switch
// loads the screen again without giving them anew.
struct AvisÉcartés {
  QString photos, albums;
};
inline AvisÉcartés &avisÉcartés() {
  static AvisÉcartés a;
  return a;
}

// Album names in the order the lists show them: French order, letters
// regardless of case and accents, then the exact bytes.
inline void trier(QList<QByteArray> &noms) { std::stable_sort(noms.begin(), noms.end(), avantDansListe); }

// The height, in design twips, that a label's text takes wrapped at the
// given width (design twips) with the screen's factor f.
inline double hauteurTexte(const QLabel *l, double largeur, double f) {
  const int px = static_cast<int>(std::nearbyint(largeur * f / 15.0));
  const QRect r = l->fontMetrics().boundingRect(QRect(0, 0, px, 100000), Qt::TextWordWrap, l->text());
  // Its lines apart.
  return (std::max(r.height(), tailleDesLignes(l->font(), l->text(), px).height()) + 4) * 15.0 / f;
}

}  // namespace album_outils
