// An album file's text as the album screen and the slideshow read it: the
// header and its sections, every item record and its photo name, the view
// mode's counts, the play list built from the chosen sections and words and
// walked by the viewer, and the edits of the sections.
#include "albums/album.h"
#include "albums/calculsdiapo.h"
#include "albums/deroulementdiapo.h"
#include "albums/gestionalbums.h"
#include "albums/listediapo.h"
#include "albums/vuealbum.h"
#include "fuzz/commun.h"
#include "platform/chemins.h"
#include "platform/texte.h"

#include <QDir>

#include <algorithm>

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 2);
  QByteArray texte = p[0];
  const QByteArray &saisie = p[1];
  const QString photos = fuzz::dossier() + QStringLiteral("photos/");
  QDir().mkpath(photos);

  // Read as it stands: the view mode and the play list.
  (void)CompterPhotosSections(texte, photos);
  (void)LireCompteurAlbum(texte);
  QByteArray codes;
  for (int s : SectionsNommées(texte)) codes += static_cast<char>(LireCaseSection(texte, s).code);
  const QList<QByteArray> mots = saisie.split('|');
  auto mot = [&](int i) { return i < mots.size() ? mots[i] : QByteArray(); };
  const MotsRecherche m = LireMotsRecherche(mot(0), mot(1), mot(2));
  for (bool aléatoire : {false, true}) {
    SourceDiapo s;
    s.liste = ConstruireListeDiapo(texte, codes, m, aléatoire);
    if (aléatoire) MélangerListeDiapo(s.liste);
    s.texteAlbum = texte;
    s.dossierAlbum = photos;
    s.mode = aléatoire ? 1 : 0;
    int position = PremièreEntrée(s);
    for (int pas = 0; position >= 0 && pas < 60; ++pas) {
      const EntréeVue e = LireEntréeDiapo(s, position);
      // A photo is only ever looked for in the album's folder.
      if (!e.chemin.isEmpty() && !e.chemin.startsWith(photos)) __builtin_trap();
      position = EntréeSuivante(s, position, 1);
    }
  }
  const int n = std::min(NombreItems(texte), MaximumItems);
  for (int k = 0; k < n; ++k) {
    const FicheItem f = LireFicheItem(texte, DébutItem(k));
    const QByteArray nom = f.NomPhoto();
    if (!nom.isEmpty() && !nomDeBaseSûr(nom)) __builtin_trap();
    (void)CaseDuCode(texte, f.section);
  }

  // The album screen prepares the text, then the section edits.
  DonnerEntêteAlbum(texte);
  DonnerSectionParDéfaut(texte);
  const QList<int> nommées = SectionsNommées(texte);
  for (int s : nommées) (void)TrouverSection(texte, LireCaseSection(texte, s).nom);
  NouvelleSection(texte, Left(saisie, 30));
  ÉcrireCompteurAlbum(texte, LireCompteurAlbum(texte) + 1);
  if (!nommées.isEmpty()) {
    (void)RenommerSection(texte, LireCaseSection(texte, nommées.first()).nom, Mid(saisie, 3, 30));
    const SuppressionSection r = SupprimerSection(texte, LireCaseSection(texte, nommées.last()).nom);
    for (const QByteArray &photo : r.photos)
      if (!nomDeBaseSûr(photo)) __builtin_trap();
  }
  const CaseItem c = TrouverCaseItem(texte, -1);
  if (c.position >= 0) ÉcrireChampItem(texte, c.position, ChampItem::Titre, Left(saisie, 50));
}
