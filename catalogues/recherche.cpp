/*
 * Turns the contents of search boxes into criteria and tests records against them directly in the
 * store's text. The criteria are read once; ParcourirMagasin then steps through the records and
 * hands each position to a filter. Positions count the characters before a record, so filters add
 * 1 to reach its first character.
 */
#include "catalogues/recherche.h"

#include "core/calcul.h"
#include "platform/texte.h"

// An empty box gives a criterion that lets everything pass. A lone "*" is applied with an empty
// word, which every field also satisfies.
Critère LireCritère(const QByteArray &boîte) {
  Critère c;
  QByteArray mot = Trim(boîte);
  if (mot.isEmpty()) return c;
  c.appliqué = true;
  if (mot.endsWith('*')) {
    c.préfixe = true;
    mot.chop(1);
  }
  c.mot = mot;
  return c;
}

bool EstLettre(unsigned char c) {
  const unsigned char m = majuscule(c);
  return m >= 'A' && m <= 'Z';
}

// Looks for the word at the start of a word, and up to its end unless préfixe is set. "chat" finds
// "chats", as one final S is skipped, but not "chaton", where the O goes on with the word.
bool MotTrouvé(const QByteArray &champ, const QByteArray &mot, bool préfixe) {
  if (mot.isEmpty()) return true;
  const QByteArray texte = majuscules(champ);
  const QByteArray cherché = majuscules(mot);
  auto à = [&](qsizetype i) -> unsigned char {  // 0-based; 0 past the end
    return i >= 0 && i < texte.size() ? static_cast<unsigned char>(texte[i]) : 0;
  };
  qsizetype début = 0;
  for (;;) {
    const qsizetype h = texte.indexOf(cherché, début);
    if (h < 0) return false;
    // Moved on before the tests, so each retry advances by one character and the loop ends.
    début = h + 1;
    if (h > 0 && EstLettre(à(h - 1))) continue;  // inside a word
    if (préfixe) return true;
    qsizetype après = h + cherché.size();
    unsigned char c = à(après);
    if (c == 'S') c = à(après + 1);
    if (c == 'S' || !EstLettre(c)) return true;
  }
}

bool CritèrePasse(const Critère &c, const QByteArray &champ) {
  return !c.appliqué || MotTrouvé(champ, c.mot, c.préfixe);
}

// Compares the whole field, not its words: "A1" rejects "A12", while "A*" accepts it.
bool CritèreCourtPasse(const Critère &c, const QByteArray &champCourt) {
  if (!c.appliqué) return true;
  const QByteArray champ = majuscules(Trim(champCourt));
  const QByteArray mot = majuscules(c.mot);
  return c.préfixe ? champ.startsWith(mot) : champ == mot;
}

namespace {

// A record with a blank code gets no exception here, unlike in ListerFiches.
bool catégoriePasse(int catégorie, int code) { return catégorie == ToutesCatégories || catégorie == code; }

}  // namespace

bool FiltreCollection(const QByteArray &texte, const QByteArray &texte2, int position, const CritèresCollection &c) {
  const int p = position + 1;
  if (!catégoriePasse(c.catégorie, CodeÀ(texte, p + 1178))) return false;
  if (!CritèrePasse(c.titre, Mid(texte, p, 50))) return false;
  if (!CritèrePasse(c.champ1, Mid(texte, p + 60, 50))) return false;
  if (!CritèrePasse(c.champ2, Mid(texte, p + 110, 60))) return false;
  if (c.description.appliqué) {
    // Joined first, so that a word split between the two texts is still found.
    QByteArray description = Mid(texte, p + 170, 1008);
    if (!texte2.isEmpty()) description += Mid(texte2, p, 1170);
    if (!CritèrePasse(c.description, description)) return false;
  }
  return CritèreCourtPasse(c.court, Mid(texte, p + 50, 10));
}

// Rewrites the boxes with the dates as VérifierDate returns them, even when one is refused;
// boîteFautive is 0 for du, 1 for au, 2 for moisJour.
LectureDates LireCritèreDates(bool moisEtJour, QByteArray &du, QByteArray &au, QByteArray &moisJour) {
  LectureDates r;
  if (moisEtJour) {
    if (moisJour.isEmpty()) return r;
    QByteArray date;
    // 2000 is a leap year, so 02-29 is a valid day.
    const bool bon = VérifierDate("2000-" + moisJour, date, 1000);
    moisJour = Mid(date, 6, 5);
    if (!bon) {
      r.valide = false;
      r.boîteFautive = 2;
      return r;
    }
    r.critère.genre = CritèreDates::MoisJour;
    r.critère.moisJour = moisJour;
    return r;
  }
  if (du.isEmpty() && au.isEmpty()) return r;
  QByteArray *boîtes[2] = {&du, &au};
  for (int i = 0; i < 2; ++i) {
    QByteArray date;
    const bool bon = VérifierDate(*boîtes[i], date, 1000);
    *boîtes[i] = date;
    if (!bon) {
      r.valide = false;
      r.boîteFautive = i;
      return r;
    }
  }
  r.critère.genre = CritèreDates::Entre;
  r.critère.du = du;
  r.critère.au = au;
  return r;
}

bool FiltreSouvenir(const QByteArray &texte, int position, const CritèresSouvenir &c) {
  const int p = position + 1;
  if (!catégoriePasse(c.catégorie, CodeÀ(texte, p + 548))) return false;
  if (c.mots.appliqué && !CritèrePasse(c.mots, Mid(texte, p, 40)) && !CritèrePasse(c.mots, Mid(texte, p + 50, 498)))
    return false;
  const QByteArray date = Mid(texte, p + 40, 10);
  switch (c.dates.genre) {
    case CritèreDates::Aucun:
      return true;
    case CritèreDates::Entre:
      // Comparing as text works because year, month and day come in that order at fixed widths;
      // both bounds are included.
      return date >= c.dates.du && date <= c.dates.au;
    case CritèreDates::MoisJour:
      return Mid(date, 6, 5) == c.dates.moisJour;
  }
  return true;
}

// Returns positions in store order and stops at MaximumFiches matches. A last record cut short is
// still tested if at least 100 characters of it remain.
QList<int> ParcourirMagasin(const QByteArray &texte, int taille, const std::function<bool(int)> &passe) {
  QList<int> r;
  for (qsizetype p = EntêteCatalogue; p <= texte.size() - 100 && r.size() < MaximumFiches; p += taille)
    if (passe(static_cast<int>(p))) r.append(static_cast<int>(p));
  return r;
}
