/*
 * Fills in the slideshow settings that are missing and brings typed or damaged values back into
 * range.
 */
#include "albums/reglagesdiapo.h"

#include <algorithm>

#include "core/calcul.h"
#include "core/parametres.h"
#include "platform/texte.h"

void DéfautsDiaporama(Paramètres &p) {
  if (p.VitesseLecture.isEmpty()) {
    p.DispositionPhoto = 0;
    p.TaillePolice = 1;
    p.DéfilementParClic = 0;
    p.OrdreAléatoire = 0;
    p.PhotoParClic = 0;
    p.VitesseLecture = "4";
    p.DélaiMinimum = "8";
  }
  if (p.InfosAffichées.size() < 3) p.InfosAffichées = "111";
  // A damaged file may hold any size: the nearest of the three the panel shows.
  p.TaillePolice = std::clamp(p.TaillePolice, 0, 2);
}

// Not left empty, because DéfautsDiaporama takes an empty speed for settings that were not read
// and would reset the others.
QByteArray VitesseSaisie(const QByteArray &texte) { return texte.isEmpty() ? QByteArray("0") : texte; }

QByteArray DélaiSaisi(const QByteArray &texte) { return LireNombre(texte) < 2 ? QByteArray("2") : texte; }

void ChoisirInfo(Paramètres &p, int i, bool coché) {
  if (i < 0 || i > 2) return;
  // Filled first: the write below needs character i, at most 2, to exist.
  if (p.InfosAffichées.size() < 3) p.InfosAffichées = "111";
  p.InfosAffichées[i] = coché ? '1' : '0';
}

bool InfoChoisie(const Paramètres &p, int i) { return Mid(p.InfosAffichées, i + 1, 1) == "1"; }
