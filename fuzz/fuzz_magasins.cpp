// Each store reader, on the bytes of its file or (through the container) on
// its text; the first byte chooses the reader and the form.
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "fuzz/commun.h"
#include "platform/texte.h"
#include "albums/album.h"

#include <QDir>
#include "organizer/memento.h"
#include "organizer/bottin.h"
#include "quotes/symboles.h"
#include "catalogues/catalogue.h"
#include "household/inventaire.h"
#include "household/emprunt.h"
#include "household/budget.h"

// Places the input's body under the file name one store reader expects, then calls that reader,
// which finds it through the shared state and settings filled in first. The first byte decides
// both the reader and whether the body is written as it stands or wrapped in a container. The
// state's file name and collection type are reset at the end, so that the next input doesn't
// inherit them.
void cible(const QByteArray &entrée) {
  if (entrée.isEmpty()) return;
  const int choix = static_cast<unsigned char>(entrée[0]);
  const QByteArray corps = entrée.mid(1);
  // The high bit stays in the number the switch divides, so it moves the reader too: 0x04 is
  // reader 4 through the container, 0x84 (132) is 132 % 11 = 0, the symbols as raw bytes.
  const bool brut = choix & 0x80;
  auto &é = état();
  const QString d = fuzz::données();
  auto poser = [&](const QString &chemin) {
    if (brut) fuzz::écrire(chemin, corps);
    else fuzz::écrireConteneur(chemin, corps);
  };
  // The data file's head, for the section readers.
  é.NomFichier = "Maison";
  QByteArray tête = AvecChampsCohérence(ModèleBloc(), QByteArray()) + CRLF + QByteArray(50, '0') + CRLF + CRLF;
  fuzz::écrireConteneur(d + QStringLiteral("Maison.ACH"), tête);
  paramètres().DossierAlbums = QFile::encodeName(d + QStringLiteral("albums/"));
  paramètres().DossierGravure = d + QStringLiteral("gravure/");

  switch (choix % 11) {
    case 0: poser(d + QStringLiteral("Symboles.foy")); LireSymboles(); break;
    case 1: poser(d + QStringLiteral("Memento.foy")); LireMémento(); break;
    case 2: poser(d + QStringLiteral("Bottin.foy")); LireBottin(); break;
    case 3: poser(d + QStringLiteral("Souvenir.foy")); LireSouvenirs(); break;
    case 4:
    case 5: {
      // Gives 1 to 6 from the bits above the low three: 4 gives 1, 15 gives 1 + 1 = 2. Only
      // remainder 5 also writes the second file, for the kinds that have one.
      é.TypeCollection = 1 + (choix >> 3) % 6;
      const QString deuxième = fichierCollection2(é.TypeCollection);
      poser(d + fichierCollection(é.TypeCollection));
      if (!deuxième.isEmpty() && choix % 11 == 5) poser(d + deuxième);
      LireCollection();
      break;
    }
    case 6: poser(d + QStringLiteral("Maison.INV")); LireInventaire(); break;
    case 7: poser(d + QStringLiteral("Maison.EMP")); LireEmprunts(); break;
    case 8: poser(d + QStringLiteral("Maison.BUD")); LireBudget(); break;
    case 9: {
      // An album and the description files of the burn folder.
      QDir().mkpath(d + QStringLiteral("albums"));
      QDir().mkpath(d + QStringLiteral("gravure"));
      magasinAlbum().NomAlbum = "Vacances";
      poser(d + QStringLiteral("albums/Vacances.ALB"));
      fuzz::écrire(d + QStringLiteral("gravure/Vacances.inf"), corps);
      fuzz::écrire(d + QStringLiteral("gravure/Autre.inf"), corps.mid(corps.size() / 2));
      LireAlbum();
      break;
    }
    default: {
      QDir().mkpath(d + QStringLiteral("gravure"));
      fuzz::écrire(d + QStringLiteral("gravure/Disque.inf"), corps);
      QByteArray ligne;
      double taille = 0;
      qint16 nombre = 0;
      LireInfoDisque(QStringLiteral("Disque.inf"), ligne, taille, nombre);
      break;
    }
  }
  é.NomFichier.clear();
  é.TypeCollection = 0;
}
