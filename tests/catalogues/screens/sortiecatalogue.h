#pragma once
// The small store the leaving tests of the catalogue screens start from.
#include "catalogues/catalogue.h"

#include <QByteArray>

// Two records: "Alpha" ("A1", "Premier") in the first category named,
// "Beta" ("B2", "Second") in the second.
inline QByteArray magasinDeDépart(int type, const QByteArray &catégorieAlpha, const QByteArray &catégorieBeta) {
  QByteArray t, t2;
  Catalogue c(type, t, &t2);
  c.PréparerEntête();
  const auto fiche = [&](const QByteArray &titre, const QByteArray &court, const QByteArray &description,
                         const QByteArray &catégorie) {
    const int p = c.PlaceLibre();
    c.ÉcrireChamp(p, 0, titre);
    c.ÉcrireChamp(p, 1, court);
    c.ÉcrireChamp(p, static_cast<int>(c.genre().champs.size()) - 1, description);
    c.ÉcrireCatégorie(p, c.codeDeNom(catégorie));
  };
  fiche("Alpha", type == 0 ? "2001-02-03" : "A1", "Premier", catégorieAlpha);
  fiche("Beta", type == 0 ? "2004-05-06" : "B2", "Second", catégorieBeta);
  return t;
}

// The record of that title in the store's file (-1 none).
inline int positionDe(Catalogue &c, const QByteArray &titre) {
  for (int p = LongueurEntêteCatalogue; c.ficheValide(p); p += c.tailleFiche())
    if (c.titre(p) == titre) return p;
  return -1;
}

