#pragma once
// The titles of the price history screen: its title list and the lookup of
// the investment of the title shown.
#include "portfolio/placement.h"

#include <QByteArray>
#include <QList>

// The history screen's title list: for each record of type 0 or 1 of the
// account, its title (30 characters) followed by its type code, in title
// order regardless of case.
QList<QByteArray> TitresHistorique(const Portefeuille &p, char compte);

struct TitreTrouvé {
  int index = -1;     // -1: not found
  char type = 0;      // the type code used for the key
  QByteArray titre;   // the title padded to 30
};
// Finds the investment of the title shown in the title combo. The type comes
// from the title list: the item chosen (choisi ≥ 0), else the first item of
// that title; with no list item it stays `type`, which lets a handed-over
// type "2" title be found though the list holds only types 0 and 1.
TitreTrouvé TrouverPlacementHistorique(const Portefeuille &p, char compte, char type, const QByteArray &texte,
                                       const QList<QByteArray> &titres, int choisi);
