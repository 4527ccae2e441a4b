#pragma once
// Purchase-journal records built field by field for the tests.
#include <QByteArray>
#include <QList>

#include "portfolio/achats.h"

// "date|title|code|cost|quantity|price|maturity|rate"; fields left out stay
// blank, the code "0".
inline QByteArray ficheAchat(const QByteArray &champs) {
  const QList<QByteArray> c = champs.split('|');
  FicheAchat f;
  f.poser(ChampsAchat::Date, c.value(0));
  f.poser(ChampsAchat::Titre, c.value(1));
  f.poser(ChampsAchat::Type, c.value(2, "0"));
  f.poser(ChampsAchat::Coût, c.value(3));
  f.poser(ChampsAchat::Quantité, c.value(4));
  f.poser(ChampsAchat::Prix, c.value(5));
  f.poser(ChampsAchat::Échéance, c.value(6));
  f.poser(ChampsAchat::Taux, c.value(7));
  return f.texte();
}
