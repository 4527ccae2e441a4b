/*
 * Files each revenue record under its year and later sorts, counts or removes what is stored. The
 * functions given a span change only the lines passed to them; the overloads without one work on
 * BlocsRevenus() and then call EnregistrerVentes(). JoindreRevenu appends whole 180-byte records
 * after the four-byte year, and RetirerIntérêtsVentes walks a line by that same step, so both
 * depend on the fixed length. Years are read leniently, and each caller decides what an unreadable
 * one means.
 */
#include "portfolio/revenus.h"

#include "core/entierlu.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "platform/texte.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/placement.h"

#include <algorithm>

namespace {

// Lenient reading of a few bytes (a year, a date8).
double lireNombre(const QByteArray &texte) {
  return ChampNombre(texte, ChampFiche{1, static_cast<int>(texte.size())});
}

// Year of the first four bytes, read leniently; 0 when they hold none,
// nullopt when they hold a number that is no integer (9E99).
std::optional<int> annéeLue(const QByteArray &texte) { return EntierLu<int>(lireNombre(Left(texte, 4))); }
int annéeDe(const QByteArray &texte) { return annéeLue(texte).value_or(0); }

}  // namespace

// The text is 180 bytes long from construction on; estIntérêt and estAutreRevenu read its byte 93
// without testing the size.
FicheRevenu::FicheRevenu() : t(Space(LongueurFicheRevenu)) {}

FicheRevenu::FicheRevenu(const QByteArray &texte) : t(LSet(texte, LongueurFicheRevenu)) {}

QByteArray FicheRevenu::champ(ChampRevenu c) const { return Mid(t, c.position, c.largeur); }

void FicheRevenu::poser(ChampRevenu c, const QByteArray &valeur) {
  // LSet brings the value to exactly the field's width, so neighbouring fields and the record's
  // length stay unchanged.
  MidSet(t, c.position, c.largeur, LSet(valeur, c.largeur));
}

QByteArray FicheRevenu::année() const { return Mid(t, ChampsRevenu::Date.position, 4); }

QByteArray CléRevenu(const QByteArray &nomCompte, char codeType, const QByteArray &titre) {
  return LSet(nomCompte, 30) + QByteArray(1, codeType) + LSet(titre, 30);
}

namespace {

// Trim(Left(ligne, 4)) read in place, without the two copies.
QByteArrayView annéeDeLigne(const QByteArray &ligne) {
  qsizetype début = 0, fin = std::min<qsizetype>(ligne.size(), 4);
  while (début < fin && ligne[début] == ' ') ++début;
  while (fin > début && ligne[fin - 1] == ' ') --fin;
  // The view points into the line's own bytes, so it must be used before that line changes;
  // JoindreRevenu compares it first and appends afterwards.
  return QByteArrayView(ligne.constData() + début, fin - début);
}

}  // namespace

bool JoindreRevenu(std::span<QByteArray> lignes, const QByteArray &fiche) {
  const QByteArray année = Mid(fiche, ChampsRevenu::Date.position, 4);
  // annéeDe gives 0 for a year that reads as no integer, so the test that refuses 1980 refuses it
  // too.
  if (Trim(année).isEmpty() || annéeDe(année) < PremièreAnnéeRevenus) return false;
  int libre = -1;
  for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
    if (lignes[i].isEmpty()) {
      // The search goes on past a free line, because the year's own line may stand further down;
      // stopping here could start a second line for the same year.
      if (libre < 0) libre = i;
      continue;
    }
    if (annéeDeLigne(lignes[i]) == année) {
      // A record of another length is padded or cut first, otherwise every record appended after
      // it would be off the 180-byte step.
      if (fiche.size() == LongueurFicheRevenu) lignes[i].append(fiche);
      else lignes[i].append(LSet(fiche, LongueurFicheRevenu));
      return true;
    }
  }
  if (libre < 0) return false;
  lignes[libre] = année + LSet(fiche, LongueurFicheRevenu);
  return true;
}

bool AjouterRevenu(const QByteArray &fiche) {
  const bool joint = JoindreRevenu(BlocsRevenus(), fiche);
  if (joint) EnregistrerVentes();
  return joint;
}

int CompacterRevenus(std::span<QByteArray> lignes) {
  QList<QByteArray> gardées;
  for (QByteArray &l : lignes) {
    // A line whose year does not read is kept as it is, not dropped.
    const std::optional<int> année = annéeLue(l);
    if (Trim(l).size() > 4 && (!année || *année >= PremièreAnnéeRevenus)) gardées.append(l);
    l.clear();
  }
  // The sort is stable, so two lines of the same year keep their relative order.
  std::stable_sort(gardées.begin(), gardées.end(),
                   [](const QByteArray &a, const QByteArray &b) { return Left(a, 4) < Left(b, 4); });
  const int n = std::min<int>(gardées.size(), static_cast<int>(lignes.size()));
  for (int i = 0; i < n; ++i) lignes[i] = gardées[i];
  return n;
}

int RetirerIntérêtsVentes(std::span<QByteArray> lignes, QByteArray &date, const QByteArray &clé) {
  if (date.isEmpty() || clé.isEmpty()) return 0;
  // Taken before date is overwritten: "2008-03-15" gives "2008" here and goes back as "20080315",
  // even when no record matches.
  const QByteArray annéeAchat = Left(date, 4);
  QByteArray date8 = Space(8);
  ÉcrireNombreSansBlanc(date8, ChampFiche{1, 8}, Date8DeTirets(date));
  date = RTrim(date8);
  const QByteArray cléRecherchée = LSet(clé, 61);
  int retirés = 0;
  for (QByteArray &ligne : lignes) {
    if (ligne.size() < 5 || Left(ligne, 4) < annéeAchat) continue;
    int p = 5;
    while (p <= ligne.size()) {
      const QByteArray fiche = Mid(ligne, p, LongueurFicheRevenu);
      // Keys compare in upper case: the caller's key comes from what was
      // typed, the record's from the stored account and title.
      if (mêmeClé(Left(fiche, 61), cléRecherchée) && Mid(fiche, 94, 1) == "i" &&
          Mid(fiche, ChampsRevenu::Règlement.position, 8) == date8) {
        // remove counts from 0, hence p - 1. p itself stays, because the next record slides into
        // its place.
        ligne.remove(p - 1, LongueurFicheRevenu);
        ++retirés;
      } else {
        p += LongueurFicheRevenu;
      }
    }
  }
  return retirés;
}

void RetirerIntérêtsVentes(QByteArray &date, const QByteArray &clé) {
  if (état().NomFichier.isEmpty() || date.isEmpty() || clé.isEmpty()) return;
  RetirerIntérêtsVentes(BlocsRevenus(), date, clé);
  EnregistrerVentes();
}
