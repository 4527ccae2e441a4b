// The souvenirs and each collection as their editor and their search read
// them: the header and its categories, the record list of every category,
// each record's fields, the word search over the store with the result
// rows, and the editor's edits. The first byte chooses the kind.
#include "catalogues/catalogue.h"
#include "catalogues/recherche.h"
#include "catalogues/recherchecatalogue.h"
#include "fuzz/commun.h"
#include "platform/texte.h"

#include <algorithm>

void cible(const QByteArray &entrée) {
  if (entrée.isEmpty()) return;
  const int type = static_cast<unsigned char>(entrée[0]) % 7;
  const QList<QByteArray> p = fuzz::parts(entrée.mid(1), 3);
  QByteArray texte = p[0], texte2 = p[1];
  const QByteArray &saisie = p[2];
  Catalogue c(type, texte, type >= 5 ? &texte2 : nullptr);
  const int taille = c.tailleFiche();

  // The search runs on the texts as read, before the editor prepares them.
  const QList<QByteArray> mots = saisie.split('|');
  auto mot = [&](int i) { return LireCritère(i < mots.size() ? mots[i] : QByteArray()); };
  QList<int> positions;
  if (type == 0) {
    QByteArray du = Left(mot(1).mot, 10), au = Mid(mot(1).mot, 11, 10), moisJour = Left(mot(2).mot, 5);
    const LectureDates d = LireCritèreDates(saisie.size() % 2, du, au, moisJour);
    CritèresSouvenir cs;
    cs.mots = mot(0);
    if (d.valide) cs.dates = d.critère;
    positions = ParcourirMagasin(texte, taille, [&](int pos) { return FiltreSouvenir(texte, pos, cs); });
  } else {
    CritèresCollection cc;
    cc.catégorie = saisie.size() % 3 ? ToutesCatégories : 0;
    cc.titre = mot(0);
    cc.champ1 = mot(1);
    cc.champ2 = mot(2);
    cc.description = mot(3);
    cc.court = mot(4);
    positions =
        ParcourirMagasin(texte, taille, [&](int pos) { return FiltreCollection(texte, texte2, pos, cc); });
  }
  for (const LigneRésultat &l : LignesRésultats(type, texte, texte2, positions)) (void)DateEnLettres(l.date);
  for (int pos = LongueurEntêteCatalogue; pos < std::min<qsizetype>(texte.size(), 100000); pos += taille)
    (void)MotTrouvé(Mid(texte, pos + 1, taille), mot(0).mot, mot(0).préfixe);

  // The editor.
  c.PréparerEntête();
  QList<char> codes{0};
  for (const Catégorie &k : c.catégories()) {
    codes << k.code;
    (void)c.codeDeNom(k.nom);
    (void)c.nomDeCode(k.code);
  }
  int courante = -1, listée = -1;
  for (char code : codes) {
    const QList<LigneFiche> fiches = c.ListerFiches(code, false, courante, listée);
    for (qsizetype k = 0; k < std::min<qsizetype>(fiches.size(), 40); ++k) {
      const int pos = fiches[k].position;
      if (!c.ficheValide(pos)) continue;
      for (int i = 0; i < c.genre().champs.size(); ++i) (void)c.LireChamp(pos, i);
      (void)c.codeCatégorie(pos);
      if (courante < 0) courante = pos;
    }
  }
  const int place = c.PlaceLibre();
  if (place >= 0) {
    for (int i = 0; i < c.genre().champs.size(); ++i) c.ÉcrireChamp(place, i, Mid(saisie, 1 + 30 * i, 1200));
    c.ÉcrireCatégorie(place, c.CréerCatégorie(Left(saisie, LongueurNomCatégorie + 2)));
  }
  const QList<Catégorie> catégories = c.catégories();
  if (!catégories.isEmpty()) {
    c.RenommerCatégorie(catégories.first().nom, Mid(saisie, 4, 32));
    c.SupprimerCatégorie(catégories.last().nom);
  }
  if (courante >= 0) {
    c.BlanchirFiche(courante);
    c.SupprimerFiche(courante);
  }
}
