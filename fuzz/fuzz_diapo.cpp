// The slideshow's reading of an album text and a source list: the entries,
// the walk between them, and the text built and wrapped from the item fields.
#include "albums/calculsdiapo.h"
#include "albums/deroulementdiapo.h"
#include "fuzz/commun.h"
#include "platform/texte.h"

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 3);
  SourceDiapo s;
  s.liste = p[0];
  s.texteAlbum = p[1];
  s.fichiers = QString::fromLatin1(p[2]).split(QLatin1Char('\n'));
  s.dossierAlbum = fuzz::dossier();
  s.dossierPhotos = fuzz::dossier();
  // A fixed-width font, a column of 30 to 60 characters.
  const MesureTexte mesure = [](const QByteArray &t) { return 100.0 * static_cast<double>(t.size()); };
  const double largeur = 3000 + 100 * (p[0].size() % 31);
  for (int mode = 0; mode < 4; ++mode) {
    s.mode = mode;
    int position = PremièreEntrée(s);
    for (int pas = 0; position >= 0 && pas < 50; ++pas) {
      const EntréeVue e = LireEntréeDiapo(s, position);
      const QByteArray texte =
          AssemblerTexteDiapo(e.titre, e.description, e.référence, Left(p[0], 3), largeur, 1, mesure);
      CouperTexteDiapo(texte, largeur, mesure);
      DuréeAffichage("8", "4", texte.size());
      EntréeSuivante(s, position, -1);
      position = EntréeSuivante(s, position, 1);
    }
  }
}
