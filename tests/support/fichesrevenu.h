/*
 * Builds the texts of revenue records, and of year lines made of them, for the tests. Setters
 * change the Rev in place and return it, so calls chain and a test names only the fields it cares
 * about; texte() then pours them into a FicheRevenu.
 */
#pragma once
// Revenue records and year lines built field by field for the tests.
#include <QByteArray>
#include <QList>

#include "portfolio/revenus.h"

// A revenue record; amounts as stored texts, blank fields left blank.
struct Rev {
  QByteArray compte = "Banque", type = "0", titre = "Alpha";
  QByteArray quantité, coût, nature, prix, jours, montant, date = "2026-03-10", gain, mode;
  Rev &t(const char *v) { type = v; return *this; }
  Rev &cpt(const QByteArray &v) { compte = v; return *this; }
  Rev &ti(const QByteArray &v) { titre = v; return *this; }
  Rev &q(const char *v) { quantité = v; return *this; }
  Rev &co(const char *v) { coût = v; return *this; }
  Rev &n(const char *v) { nature = v; return *this; }
  Rev &px(const char *v) { prix = v; return *this; }
  Rev &j(const char *v) { jours = v; return *this; }
  Rev &m(const char *v) { montant = v; return *this; }
  Rev &d(const char *v) { date = v; return *this; }
  Rev &g(const char *v) { gain = v; return *this; }
  Rev &mo(const char *v) { mode = v; return *this; }
  // Starts from a new FicheRevenu each time and leaves the Rev unchanged, so one Rev can be
  // altered and written again.
  QByteArray texte() const {
    FicheRevenu f;
    f.poser(ChampsRevenu::Compte, compte);
    f.poser(ChampsRevenu::Type, type);
    f.poser(ChampsRevenu::Titre, titre);
    f.poser(ChampsRevenu::Quantité, quantité);
    f.poser(ChampsRevenu::Coût, coût);
    f.poser(ChampsRevenu::Nature, nature);
    f.poser(ChampsRevenu::PrixVente, prix);
    f.poser(ChampsRevenu::Jours, jours);
    f.poser(ChampsRevenu::Montant, montant);
    f.poser(ChampsRevenu::Date, date);
    f.poser(ChampsRevenu::Gain, gain);
    f.poser(ChampsRevenu::ModeIntérêts, mode);
    return f.texte();
  }
};

// Adds no separator: "2026" with two records gives the year, then both texts end to end; an empty
// list gives the year alone.
inline QByteArray ligne(const QByteArray &année, const QList<Rev> &fiches) {
  QByteArray l = année;
  for (const Rev &r : fiches) l += r.texte();
  return l;
}
