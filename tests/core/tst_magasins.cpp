#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/resource.h>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/tableecrans.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"
#include "support/fichiersfaits.h"
#include "support/support.h"
#include "albums/album.h"
#include "catalogues/catalogue.h"
#include "household/budget.h"
#include "household/emprunt.h"
#include "household/inventaire.h"
#include "organizer/bottin.h"
#include "organizer/memento.h"
#include "quotes/symboles.h"

namespace {

// Records of a store: a header then n fixed-width records, each with a key,
// a date and a run of every byte value (the code page's undefined bytes too).
QByteArray fiches(int entête, int largeur, int n) {
  // The result is entête + n * largeur bytes long: fiches(1650, 1180, 1) gives 2830. Key, label
  // and date take 1 + 30 + 10 = 41 bytes and the filler takes the rest, so a record of 42 has a
  // single filler byte, and one record holds a full run of 256 values only from a width of 297.
  // The run starts at i * 7, so neighbouring records differ.
  QByteArray t = LSet("ACatégorie une BDeux", entête);
  for (int i = 0; i < n; ++i) {
    QByteArray f = Chr(161 + i % 30) + LSet("Élément " + QByteArray::number(i), 30) + "2026-03-1" +
                   QByteArray::number(i % 10);
    for (int k = 0; f.size() < largeur; ++k) f += Chr((i * 7 + k) % 256);
    t += f.left(largeur);
  }
  return t;
}

// A full block is 4 + 27005 = 27009 bytes. Positions are counted from 1: the income items start at
// 6 and the expense items at 13506, which leaves room for 50 items of 270 bytes in between. The
// label with its letter fills 30 bytes ("AMon salaire" is 12, plus 18 blanks), so the amounts
// begin at position 36.
QByteArray blocBudget(int année, char marque) {
  QByteArray b = QByteArray::number(année) + Space(27005);
  MidSet(b, 6, "AMon salaire" + Space(18) + "1234.5    .5");
  MidSet(b, 13506, QByteArray(1, marque) + "Loyer");
  return b;
}

// A file that is missing or cannot be opened gives the same empty result as an empty file, so
// tests that care about the difference ask QFileInfo::exists as well.
QByteArray contenu(const QString &chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts the bytes on the disk without going through the program's own writer, so a test can lay
// down damaged, foreign or foreseen content. An existing file is cut to nothing first.
bool écrireBrut(const QString &chemin, const QByteArray &octets) {
  QFile f(chemin);
  return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// The container as the format lays it out (tests/support), not as the writer makes it.
QByteArray conteneur(const QByteArray &texte) { return conteneurFait(texte); }

// The values travel through the test tables as int, a type QTest columns take without any
// declaration, and come back as the case labels of the two tests that share those tables.
enum Magasin { Symboles, Mémento, Bottin, Souvenirs, Collection, Album, Inventaires, Emprunts };

}  // namespace

// The fixture behind the store tests. The journal, the counter and the failure switch are filled
// or read by the lambdas that init installs, which hold a pointer to this object; the folder is
// made anew by init and deleted by cleanup, so no test may keep a path from the one before.
class TestMagasins : public QObject {
  Q_OBJECT

  DossierTest *dossier = nullptr;
  QStringList journal;  // checks called and portfolio saves, in order
  int ouvertures = 0;
  bool échecStandIn = false;

  QString donnée(const QString &nom) const { return dossier->chemin(QStringLiteral("donnees/") + nom); }
  void réinitialiser() {
    magasins() = ÉtatMagasins{};
    état() = ÉtatProgramme{};
    magasinPortefeuille().PortefeuilleModifié = false;
    for (QByteArray &b : BlocsRevenus()) b.clear();
    journal.clear();
    ouvertures = 0;
    échecStandIn = false;
    Boites::effacer();
  }
  // Stand-in for the open screen asked to commit before a save, as the
  // screen change asks it (engagerÉcranOuvert): logs a silent commit, or
  // the flag an ordinary one sees, and commits an edit; the contacts screen
  // hangs up first.
  void engagerÉcran(const QString &nom, bool raccrocher = false) {
    if (raccrocher) journal << QStringLiteral("raccrocher");
    struct É {
      int n;
      bool *drapeau;
      QByteArray *texte;
    };
    // Ties each screen number to the flag and the text of its store. The budget (19) has no single
    // text: its content lives in the blocks of BlocsRevenus, hence the null pointer and the
    // separate branch below.
    const QList<É> écrans = {{17, &magasinInventaire().InventaireModifié, &magasinInventaire().TexteInventaire}, {19, &magasinBudget().BudgetModifié, nullptr},
                             {21, &magasinMémento().MémentoModifié, &magasinMémento().TexteMémento},      {23, &magasinSymboles().SymbolesModifiés, &magasinSymboles().TexteSymboles},
                             {25, &magasinBottin().BottinModifié, &magasinBottin().TexteBottin},        {26, &magasinEmprunts().EmpruntsModifiés, &magasinEmprunts().TexteEmprunts},
                             {27, &magasinSouvenirs().SouvenirsModifiés, &magasinSouvenirs().TexteSouvenirs}, {29, &magasinCollection().CollectionModifiée, &magasinCollection().TexteCollection},
                             {31, &magasinAlbum().AlbumModifié, &magasinAlbum().TexteAlbum}};
    const QList<int> silencieux = {17, 26, 27, 29};
    for (const É &e : écrans) {
      // Two conditions must hold before anything is logged: the screen is the open one and its
      // store is already marked changed. So the flag logged for an ordinary commit is -1 here, and
      // an unchanged store leaves the journal empty.
      if (nomÉcranDe(e.n) != nom || !*e.drapeau) continue;
      journal << (silencieux.contains(e.n) ? QStringLiteral("vérif %1 silencieuse").arg(e.n)
                                           : QStringLiteral("vérif %1 drapeau %2").arg(e.n).arg(*e.drapeau ? -1 : 0));
      // The edit leaves a mark that can be found again in the file: "+saisie" at the end of a
      // text, or a Z in the second budget block. Index 6 counted from 0 is position 7 counted from
      // 1, just after the letter of the first income item.
      if (e.texte) e.texte->append("+saisie");
      else BlocsRevenus()[1].replace(6, 1, "Z");
    }
  }

 private slots:
  // The date is fixed because the budget's window of three years is taken from it: mid-2026 gives
  // 2025, 2026 and 2027, the years the budget tests expect.
  void initTestCase() {
    préparerBoîtesDeTest();
    fixerAujourdhui(QDate(2026, 6, 15));
  }

  void init() {
    réinitialiserPourTests();
    // Takes the place of the real opening of the data file, so a section can be read without one.
    // It insists that only the head is asked for, and it sets the loaded section to 0, so a
    // section number seen after a read was put there by the reader and not left over from before.
    servicesFichierDonnées().OuvrirFichier = [this](Lecture lecture) {
      ++ouvertures;
      QVERIFY(lecture == Lecture::Entête);
      magasins().ÉchecOuverture = échecStandIn;
      état().SectionChargée = 0;
    };
    // Stand-in for the portfolio section's save.
    EntréeMagasin &portefeuille = magasin(NomMagasin::Portefeuille);
    // Logs a line only when the portfolio is marked changed, so the journal shows real saves and
    // not mere calls. OublierPlacement follows as the last step of the save.
    portefeuille.enregistrer = [this] {
      if (magasinPortefeuille().PortefeuilleModifié) {
        journal << QStringLiteral("portefeuille");
        OublierPlacement();
      }
      return true;
    };
    // Unlike the save above, this one answers false when there was nothing to write, and true only
    // after it has logged a save.
    portefeuille.écrireAvantDeLaisser = [this] {
      if (!magasinPortefeuille().PortefeuilleModifié) return false;
      journal << QStringLiteral("portefeuille");
      OublierPlacement();
      return true;
    };
    dossier = new DossierTest;
    QDir().mkpath(dossier->chemin(QStringLiteral("donnees")));
    QDir().mkpath(dossier->chemin(QStringLiteral("albums/~DISQUE~")));
    réinitialiser();
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin(QStringLiteral("donnees/")));
    paramètres().DossierAlbums = depuisÉcran(dossier->chemin(QStringLiteral("albums/")));
    paramètres().DossierGravure = dossier->chemin(QStringLiteral("albums/~DISQUE~/"));
    état().NomFichier = "Maison";
  }

  // An answer still waiting means a box that the test announced never opened, which is a failure
  // even if every other check passed. The byte limit goes back to -1, no injected failure, so that
  // it cannot reach the writes of the next test.
  void cleanup() {
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    chemins_essai::échecAprèsOctets = -1;
    delete dossier;
    dossier = nullptr;
  }

  // Each store is written whole through the container and reads back byte for byte.
  void allerRetour_data() {
    // The album row has no file name because its file lies in the album folder under the album's
    // own name, which the test builds itself. The type matters only to the collections, where it
    // picks the file; types 5 and 6 also have a second one.
    QTest::addColumn<int>("magasin");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QByteArray>("texte");
    QTest::newRow("symboles") << int(Symboles) << 0 << "Symboles.foy" << fiches(0, 42, 40);
    QTest::newRow("agenda") << int(Mémento) << 0 << "Memento.foy" << fiches(0, 160, 25);
    QTest::newRow("contacts") << int(Bottin) << 0 << "Bottin.foy" << fiches(1000, 500, 12);
    QTest::newRow("souvenirs") << int(Souvenirs) << 0 << "Souvenir.foy" << fiches(1650, 550, 9);
    QTest::newRow("musique") << int(Collection) << 1 << "Musique.foy" << fiches(1650, 1180, 5);
    QTest::newRow("films") << int(Collection) << 2 << "Films.foy" << fiches(1650, 1180, 2);
    QTest::newRow("livres") << int(Collection) << 3 << "Livres.foy" << fiches(1650, 1180, 3);
    QTest::newRow("logiciels") << int(Collection) << 4 << "Logiciel.foy" << fiches(1650, 1180, 1);
    QTest::newRow("recettes") << int(Collection) << 5 << "Recettes.foy" << fiches(1650, 1180, 4);
    QTest::newRow("carnet") << int(Collection) << 6 << "Carnet.foy" << fiches(1650, 1180, 4);
    QTest::newRow("album") << int(Album) << 0 << "" << fiches(6800, 1800, 6);
    QTest::newRow("inventaire") << int(Inventaires) << 0 << "Maison.INV" << fiches(800, 200, 30);
    QTest::newRow("emprunts") << int(Emprunts) << 0 << "Maison.EMP" << fiches(0, 130, 7);
  }
  // Two comparisons close the test: the text read back, and the file's bytes against a container
  // built by the test support. The second is needed because a writer and a reader that shared one
  // mistake would still agree with each other. It also proves the write in the cases that do not
  // clear the text before reading.
  void allerRetour() {
    QFETCH(int, magasin);
    QFETCH(int, type);
    QFETCH(QString, fichier);
    QFETCH(QByteArray, texte);
    auto &m = magasins();
    QString chemin = donnée(fichier);
    QByteArray relu;
    switch (magasin) {
      case Symboles:
        magasinSymboles().TexteSymboles = texte, magasinSymboles().SymbolesModifiés = true;
        EnregistrerSymboles();
        QCOMPARE(magasinSymboles().SymbolesModifiés, false);
        magasinSymboles().TexteSymboles.clear();
        LireSymboles();
        relu = magasinSymboles().TexteSymboles;
        break;
      case Mémento:
        magasinMémento().TexteMémento = texte, magasinMémento().MémentoModifié = true;
        EnregistrerMémento();
        magasinMémento().TexteMémento.clear();
        LireMémento();
        relu = magasinMémento().TexteMémento;
        break;
      case Bottin:
        magasinBottin().TexteBottin = texte, magasinBottin().BottinModifié = true;
        EnregistrerBottin();
        LireBottin();
        relu = magasinBottin().TexteBottin;
        break;
      case Souvenirs:
        magasinSouvenirs().TexteSouvenirs = texte, magasinSouvenirs().SouvenirsModifiés = true;
        EnregistrerSouvenirs();
        LireSouvenirs();
        relu = magasinSouvenirs().TexteSouvenirs;
        break;
      case Collection: {
        état().TypeCollection = type;
        // The second text is given the length of the first, since a pair of unequal lengths is
        // taken by the reader as two files that were not saved together. For types below 5 it is
        // set too, to show that it is neither written nor kept after the read.
        const QByteArray second = Mid(fiches(1650, 1180, 4), 1, texte.size());
        magasinCollection().TexteCollection = texte, magasinCollection().TexteCollection2 = second, magasinCollection().CollectionModifiée = true;
        EnregistrerCollection();
        LireCollection();
        relu = magasinCollection().TexteCollection;
        QCOMPARE(magasinCollection().TexteCollection2, type >= 5 ? second : QByteArray());
        QCOMPARE(QFileInfo::exists(donnée(type == 5 ? "Recette2.foy" : "Carnet2.foy")), type >= 5);
        break;
      }
      case Album:
        magasinAlbum().NomAlbum = depuisÉcran(QStringLiteral("Été 2025"));
        chemin = dossier->chemin(QStringLiteral("albums/Été 2025.ALB"));
        magasinAlbum().TexteAlbum = texte, magasinAlbum().AlbumModifié = true;
        EnregistrerAlbum(dossier->chemin(QStringLiteral("albums/")));
        QCOMPARE(magasinAlbum().AlbumModifié, false);
        LireAlbum();
        QCOMPARE(m.ÉchecOuverture, false);
        relu = magasinAlbum().TexteAlbum;
        break;
      case Inventaires:
        // The section must be the loaded one before its writer is called, 2 for the inventory and
        // 4 for the loans further down; otherwise the writer leaves the file alone and there would
        // be nothing to read back.
        état().SectionChargée = 2;
        magasinInventaire().TexteInventaire = texte, magasinInventaire().InventaireModifié = true;
        EnregistrerInventaire();
        LireInventaire();
        QCOMPARE(état().SectionChargée, 2);
        relu = magasinInventaire().TexteInventaire;
        break;
      case Emprunts:
        état().SectionChargée = 4;
        magasinEmprunts().TexteEmprunts = texte, magasinEmprunts().EmpruntsModifiés = true;
        EnregistrerEmprunts();
        LireEmprunts();
        relu = magasinEmprunts().TexteEmprunts;
        break;
    }
    QCOMPARE(relu, texte);
    QCOMPARE(contenu(chemin), conteneur(texte));
    QVERIFY(Boites::vues().isEmpty());
  }

  // Each store reads a file made as the format says, not by its writer.
  void lectureDUnFichierFait_data() { allerRetour_data(); }
  // Goes through the same rows as the round trip, but the program's writer plays no part: the file
  // is laid down byte by byte. A change of format made in both reader and writer would therefore
  // still fail here. The loaded section is not set beforehand, as reading a section does that
  // itself.
  void lectureDUnFichierFait() {
    QFETCH(int, magasin);
    QFETCH(int, type);
    QFETCH(QString, fichier);
    QFETCH(QByteArray, texte);
    const QString chemin =
        magasin == Album ? dossier->chemin(QStringLiteral("albums/Été 2025.ALB")) : donnée(fichier);
    QVERIFY(écrireBrut(chemin, conteneur(texte)));
    QByteArray relu;
    switch (magasin) {
      case Symboles:
        LireSymboles();
        relu = magasinSymboles().TexteSymboles;
        break;
      case Mémento:
        LireMémento();
        relu = magasinMémento().TexteMémento;
        break;
      case Bottin:
        LireBottin();
        relu = magasinBottin().TexteBottin;
        break;
      case Souvenirs:
        LireSouvenirs();
        relu = magasinSouvenirs().TexteSouvenirs;
        break;
      case Collection: {
        // The second text of the recipes and the notebook: its own file, of the first's length.
        const QByteArray second = LSet("Seconde", texte.size());
        if (type >= 5) QVERIFY(écrireBrut(donnée(type == 5 ? "Recette2.foy" : "Carnet2.foy"), conteneur(second)));
        état().TypeCollection = type;
        LireCollection();
        relu = magasinCollection().TexteCollection;
        QCOMPARE(magasinCollection().TexteCollection2, type >= 5 ? second : QByteArray());
        break;
      }
      case Album:
        magasinAlbum().NomAlbum = depuisÉcran(QStringLiteral("Été 2025"));
        LireAlbum();
        QCOMPARE(magasins().ÉchecOuverture, false);
        relu = magasinAlbum().TexteAlbum;
        break;
      case Inventaires:
        LireInventaire();
        relu = magasinInventaire().TexteInventaire;
        break;
      case Emprunts:
        LireEmprunts();
        relu = magasinEmprunts().TexteEmprunts;
        break;
    }
    QCOMPARE(relu, texte);
    QVERIFY(Boites::vues().isEmpty());
  }

  // A file found under another case is read, and rewritten under its own name.
  void nomSansCasse() {
    // On a file system that tells case apart, BOTTIN.FOY and Bottin.foy are two files. The folder
    // must hold just the first after the save; a second name beside it would mean that the next
    // read has two candidates.
    QVERIFY(écrireBrut(donnée("BOTTIN.FOY"), conteneur("abc")));
    LireBottin();
    QCOMPARE(magasinBottin().TexteBottin, QByteArray("abc"));
    magasinBottin().TexteBottin = "abcd";
    magasinBottin().BottinModifié = true;
    EnregistrerBottin();
    QCOMPARE(QDir(dossier->chemin("donnees")).entryList(QDir::Files), QStringList{"BOTTIN.FOY"});
  }

  // Asked first, the open screen commits its edit (silent, or seeing its
  // store changed); the writer then writes what its store holds.
  void verificationsDesEcrivains_data() {
    QTest::addColumn<int>("écran");
    QTest::addColumn<QString>("vu");
    QTest::newRow("inventaire, silencieux") << 17 << "vérif 17 silencieuse";
    QTest::newRow("emprunts, silencieux") << 26 << "vérif 26 silencieuse";
    QTest::newRow("souvenirs") << 27 << "vérif 27 silencieuse";
    QTest::newRow("collection") << 29 << "vérif 29 silencieuse";
    QTest::newRow("budget") << 19 << "vérif 19 drapeau -1";
    QTest::newRow("agenda") << 21 << "vérif 21 drapeau -1";
    QTest::newRow("contacts") << 25 << "vérif 25 drapeau -1";
    QTest::newRow("symboles") << 23 << "vérif 23 drapeau -1";
    QTest::newRow("album") << 31 << "vérif 31 drapeau -1";
  }
  void verificationsDesEcrivains() {
    QFETCH(int, écran);
    QFETCH(QString, vu);
    annoncerÉcranOuvert(nomÉcranDe(écran));
    état().TypeCollection = 1;
    QByteArray *texte = nullptr;
    QString fichier;
    switch (écran) {
      case 17: état().SectionChargée = 2, magasinInventaire().InventaireModifié = true, texte = &magasinInventaire().TexteInventaire, fichier = "Maison.INV";
        *texte = Space(800), engagerÉcran(nomÉcranDe(écran)), EnregistrerInventaire(); break;
      case 26: état().SectionChargée = 4, magasinEmprunts().EmpruntsModifiés = true, texte = &magasinEmprunts().TexteEmprunts, fichier = "Maison.EMP";
        *texte = "E", engagerÉcran(nomÉcranDe(écran)), EnregistrerEmprunts(); break;
      case 27: magasinSouvenirs().SouvenirsModifiés = true, texte = &magasinSouvenirs().TexteSouvenirs, fichier = "Souvenir.foy";
        *texte = "S", engagerÉcran(nomÉcranDe(écran)), EnregistrerSouvenirs(); break;
      case 29: magasinCollection().CollectionModifiée = true, texte = &magasinCollection().TexteCollection, fichier = "Musique.foy";
        *texte = "C", engagerÉcran(nomÉcranDe(écran)), EnregistrerCollection(); break;
      case 19:
        // LireBudget finds no file and makes the three blocks that the commit needs. It also
        // lowers the changed flag, so the flag can only be raised after it. The text pointer stays
        // null, which sends the check below to the Z in the second block.
        LireBudget(), magasinBudget().BudgetModifié = true, fichier = "Maison.BUD", engagerÉcran(nomÉcranDe(écran)), EnregistrerBudget(); break;
      case 21: magasinMémento().MémentoModifié = true, texte = &magasinMémento().TexteMémento, fichier = "Memento.foy";
        *texte = "M", engagerÉcran(nomÉcranDe(écran)), EnregistrerMémento(); break;
      case 25: magasinBottin().BottinModifié = true, texte = &magasinBottin().TexteBottin, fichier = "Bottin.foy";
        *texte = "B", engagerÉcran(nomÉcranDe(écran)), EnregistrerBottin(); break;
      case 23: magasinSymboles().SymbolesModifiés = true, texte = &magasinSymboles().TexteSymboles, fichier = "Symboles.foy";
        *texte = "Y", engagerÉcran(nomÉcranDe(écran)), EnregistrerSymboles(); break;
      case 31: magasinAlbum().AlbumModifié = true, magasinAlbum().NomAlbum = "A", texte = &magasinAlbum().TexteAlbum;
        *texte = "L", engagerÉcran(nomÉcranDe(écran)), EnregistrerAlbum(dossier->chemin("albums/")); break;
    }
    QCOMPARE(journal, QStringList{vu});
    // What the screen committed is what reached the file, and the flag is clear.
    QByteArray lu;
    LireFichierCompressé(lu, écran == 31 ? dossier->chemin("albums/A.ALB") : donnée(fichier));
    // The Z is looked for past the first block and its line end: 27009 + 2 + 7 = 27018, counted
    // from 1, is position 7 of the second block.
    if (texte) QVERIFY(lu.endsWith("+saisie"));
    else QCOMPARE(Mid(lu, 27009 + 2 + 7, 1), QByteArray("Z"));
    // The flags are joined with a bitwise or, so one comparison with 0 covers all nine: a single
    // one left up makes it fail.
    QCOMPARE(magasinInventaire().InventaireModifié | magasinEmprunts().EmpruntsModifiés | magasinSouvenirs().SouvenirsModifiés | magasinCollection().CollectionModifiée |
                 magasinBudget().BudgetModifié | magasinMémento().MémentoModifié | magasinBottin().BottinModifié | magasinSymboles().SymbolesModifiés | magasinAlbum().AlbumModifié,
             0);
    // On another screen no check runs.
    journal.clear();
    annoncerÉcranOuvert(QStringLiteral("rapport1"));
    magasinBottin().BottinModifié = true;
    EnregistrerBottin();
    QVERIFY(journal.isEmpty());
  }

  // The save order of every store, shown by a data folder that cannot be
  // written: each failed write names its file, in turn.
  void ordreDeEnregistrerTout_data() {
    // The rows differ by the loaded section. The shared stores come first and in the same order,
    // then the section's own file. With the inventory or the loans loaded the portfolio is still
    // saved after a failed write; with the budget loaded and its write failing, it is not.
    QTest::addColumn<int>("section");
    QTest::addColumn<QStringList>("attendu");
    // The recipes and their second text are one save, told once.
    const QStringList partagés = {"Memento.foy", "Vacances.ALB", "Bottin.foy", "Souvenir.foy", "Recettes.foy"};
    QTest::newRow("inventaire") << 2 << (partagés + QStringList{"Maison.INV", "portefeuille"});
    QTest::newRow("budget") << 3 << (partagés + QStringList{"Maison.BUD"});
    QTest::newRow("emprunts") << 4 << (partagés + QStringList{"Maison.EMP", "portefeuille"});
  }
  void ordreDeEnregistrerTout() {
    QFETCH(int, section);
    QFETCH(QStringList, attendu);
    // "bloque" is an ordinary file, so a path that uses it as a folder cannot be opened for
    // writing. This makes every write fail whatever rights the tests run with, which a folder
    // without write permission would not do for an administrator.
    QVERIFY(écrireBrut(dossier->chemin("bloque"), "x"));
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin("bloque/"));
    paramètres().DossierAlbums = depuisÉcran(dossier->chemin("bloque/"));
    auto &é = état();
    annoncerÉcranOuvert(QStringLiteral("Album"));
    é.TypeCollection = 5;
    é.SectionChargée = section;
    magasinAlbum().NomAlbum = "Vacances";
    BlocsRevenus()[0] = blocBudget(2026, 'A');
    for (QByteArray *t : {&magasinMémento().TexteMémento, &magasinAlbum().TexteAlbum, &magasinBottin().TexteBottin, &magasinSouvenirs().TexteSouvenirs, &magasinCollection().TexteCollection,
                          &magasinCollection().TexteCollection2, &magasinInventaire().TexteInventaire, &magasinEmprunts().TexteEmprunts})
      *t = "texte";
    for (bool *d : {&magasinMémento().MémentoModifié, &magasinAlbum().AlbumModifié, &magasinBottin().BottinModifié, &magasinSouvenirs().SouvenirsModifiés,
                      &magasinCollection().CollectionModifiée, &magasinInventaire().InventaireModifié, &magasinEmprunts().EmpruntsModifiés})
      *d = true;
    magasinBudget().BudgetModifié = section == 3;
    magasinPortefeuille().PortefeuilleModifié = true;
    for (const QString &a : attendu)
      if (a != QStringLiteral("portefeuille")) Boites::répondre(vbOK);
    journal.clear();
    engagerÉcran(QStringLiteral("Album"));
    EnregistrerTout();

    QStringList vus;
    for (const Boites::Vue &v : Boites::vues()) {
      QCOMPARE(v.titre, QStringLiteral("Message"));
      // Takes the path from between the quotation marks: the index of "« " plus 2 is its first
      // character, and the length runs up to " »". From « /d/Maison.INV » it keeps /d/Maison.INV,
      // then only the file name, as the folder changes from run to run.
      const int a = v.texte.indexOf(QStringLiteral("« ")) + 2;
      vus << QFileInfo(v.texte.mid(a, v.texte.indexOf(QStringLiteral(" »")) - a)).fileName();
    }
    // The portfolio's save shows in the journal and not in a box, so it is added after the file
    // names. The comparison thus tells whether it ran; its last place in the list comes from this
    // loop.
    for (const QString &j : journal)
      if (j == QStringLiteral("portefeuille")) vus << j;
    QCOMPARE(vus, attendu);
    // Only the open screen committed (the album, before its write).
    QCOMPARE(journal.first(), QStringLiteral("vérif 31 drapeau -1"));
    QCOMPARE(journal.count(QStringLiteral("portefeuille")), int(attendu.contains("portefeuille")));
    // One line for the album's commit and at most one for the portfolio: a commit logged for any
    // other store would make the journal longer.
    QCOMPARE(journal.size(), 1 + int(attendu.contains("portefeuille")));
    // Every store whose write failed keeps its flag and its text.
    for (QByteArray *t : {&magasinMémento().TexteMémento, &magasinBottin().TexteBottin, &magasinSouvenirs().TexteSouvenirs, &magasinCollection().TexteCollection})
      QVERIFY(t->startsWith("texte"));
    QCOMPARE(magasinMémento().MémentoModifié, true);
    QCOMPARE(magasinAlbum().AlbumModifié, true);
    QCOMPARE(magasinCollection().CollectionModifiée, true);
    // Only the loaded section's flag is looked at, because the other two sections are not written
    // in that run and their flags say nothing about a failed write.
    QCOMPARE(section == 2 ? magasinInventaire().InventaireModifié : section == 3 ? magasinBudget().BudgetModifié : magasinEmprunts().EmpruntsModifiés, true);
  }

  // On the contacts screen the modem is hung up before the contacts are saved.
  void raccrocherAvantLesContacts() {
    annoncerÉcranOuvert(QStringLiteral("bottin"));
    magasinMémento().MémentoModifié = true;
    magasinMémento().TexteMémento = "m";
    magasinBottin().BottinModifié = true;
    magasinBottin().TexteBottin = "b";
    // The second argument logs the hang-up before the screen's check, and the journal must keep
    // that order. The agenda is changed as well but adds no line, since its screen is not the open
    // one.
    engagerÉcran(QStringLiteral("bottin"), true);
    EnregistrerTout();
    QCOMPARE(journal, (QStringList{"raccrocher", "vérif 25 drapeau -1"}));
    QVERIFY(QFileInfo::exists(donnée("Memento.foy")) && QFileInfo::exists(donnée("Bottin.foy")));
    // Two files in one folder: the folder is flushed once, after both.
    QCOMPARE(chemins_essai::synchronisationsDeDossier, 1);
  }

  // No changed store: nothing written, the texts the next screen reads again are emptied.
  void rienAEnregistrer() {
    // The texts are filled but no flag is raised, so whatever happens to them comes from the
    // emptying that ends a save and not from a write. The album's text is among those that must
    // stay.
    for (QByteArray *t : {&magasinMémento().TexteMémento, &magasinBottin().TexteBottin, &magasinSouvenirs().TexteSouvenirs, &magasinCollection().TexteCollection,
                          &magasinInventaire().TexteInventaire, &magasinEmprunts().TexteEmprunts, &magasinAlbum().TexteAlbum, &magasinSymboles().TexteSymboles})
      *t = "x";
    état().TypeCollection = 2;
    EnregistrerTout();
    QVERIFY(QDir(dossier->chemin("donnees")).isEmpty());
    for (QByteArray *t : {&magasinMémento().TexteMémento, &magasinBottin().TexteBottin, &magasinSouvenirs().TexteSouvenirs, &magasinInventaire().TexteInventaire, &magasinEmprunts().TexteEmprunts})
      QVERIFY(t->isEmpty());
    // The collection, the album and the symbols are not emptied by a save, unlike the five texts
    // above, so they must still hold their "x".
    for (QByteArray *t : {&magasinCollection().TexteCollection, &magasinAlbum().TexteAlbum, &magasinSymboles().TexteSymboles}) QCOMPARE(*t, QByteArray("x"));
    QVERIFY(journal.isEmpty());
    // Without a data file the section texts are left alone.
    état().NomFichier.clear();
    // The name of the data file is now blank, and both section texts must come through the save
    // unchanged: the two "y" joined give "yy".
    magasinInventaire().TexteInventaire = magasinEmprunts().TexteEmprunts = "y";
    EnregistrerTout();
    QCOMPARE(magasinInventaire().TexteInventaire + magasinEmprunts().TexteEmprunts, QByteArray("yy"));
  }

  // A window that opens over a screen keeps that screen's own text.
  void ecranGardeOuvert_data() {
    // The second column holds the letters of the texts that must survive. Some screens go in pairs
    // over one store: 21 and 22 keep the agenda, 27 and 28 the souvenirs, 17 and 18 the inventory.
    // The start screen keeps none.
    QTest::addColumn<int>("écran");
    QTest::addColumn<QString>("gardés");
    QTest::newRow("agenda") << 21 << "M";
    QTest::newRow("historique") << 22 << "M";
    QTest::newRow("contacts") << 25 << "B";
    QTest::newRow("souvenirs") << 27 << "S";
    QTest::newRow("recherche") << 28 << "S";
    QTest::newRow("inventaire") << 17 << "I";
    QTest::newRow("bilan") << 18 << "I";
    QTest::newRow("emprunts") << 26 << "E";
    QTest::newRow("accueil") << 11 << "";
  }
  void ecranGardeOuvert() {
    QFETCH(int, écran);
    QFETCH(QString, gardés);
    annoncerÉcranOuvert(nomÉcranDe(écran));
    état().SectionChargée = écran == 26 ? 4 : 2;
    // Every text is one letter, so what remains can be joined and compared at once. The inventory
    // has 800 blanks before its I; Trim takes them away again below.
    magasinMémento().TexteMémento = "M", magasinBottin().TexteBottin = "B", magasinSouvenirs().TexteSouvenirs = "S", magasinInventaire().TexteInventaire = Space(800) + "I",
    magasinEmprunts().TexteEmprunts = "E";
    magasinInventaire().InventaireModifié = true;
    EnregistrerTout(AprèsEnregistrement::GarderÉcranOuvert);
    QString restants;
    for (QByteArray *t : {&magasinMémento().TexteMémento, &magasinBottin().TexteBottin, &magasinSouvenirs().TexteSouvenirs, &magasinInventaire().TexteInventaire, &magasinEmprunts().TexteEmprunts})
      restants += QString::fromLatin1(Trim(*t));
    QCOMPARE(restants, gardés);
    QCOMPARE(magasinInventaire().InventaireModifié, false);
    // On the loans screen the loaded section is 4, so the inventory is not written although its
    // flag was up, and the flag is still lowered. On all the other rows section 2 is loaded and
    // the file appears.
    QCOMPARE(QFileInfo::exists(donnée("Maison.INV")), écran != 26);
    // The same save without the argument empties all five texts, including the one the open screen
    // had just kept.
    EnregistrerTout();
    QVERIFY((magasinMémento().TexteMémento + magasinBottin().TexteBottin + magasinSouvenirs().TexteSouvenirs + magasinInventaire().TexteInventaire + magasinEmprunts().TexteEmprunts).isEmpty());
  }

  // A write that fails leaves the old file whole, keeps the flag and the
  // text, and says which file; the next save writes it.
  void ecritureEchouee() {
    const QByteArray ancien = conteneur("ancien");
    QVERIFY(écrireBrut(donnée("Souvenir.foy"), ancien));
    magasinSouvenirs().TexteSouvenirs = "nouveau";
    magasinSouvenirs().SouvenirsModifiés = true;
    // The failure comes after three bytes, so the write has begun when it breaks off. The old file
    // must be intact all the same, which rules out writing straight over it.
    chemins_essai::échecAprèsOctets = 3;
    Boites::répondre(vbOK);
    EnregistrerTout();
    QCOMPARE(magasinSouvenirs().SouvenirsModifiés, true);
    QCOMPARE(magasinSouvenirs().TexteSouvenirs, QByteArray("nouveau"));
    QCOMPARE(contenu(donnée("Souvenir.foy")), ancien);
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QDir::toNativeSeparators(donnée("Souvenir.foy"))));
    QCOMPARE(Boites::vues()[0].titre, QStringLiteral("Message"));
    chemins_essai::échecAprèsOctets = -1;
    // No flag or text is set again before this second save: what the failed one left in the store
    // is enough for it to succeed, and only then is the text emptied.
    EnregistrerTout();
    QCOMPARE(magasinSouvenirs().SouvenirsModifiés, false);
    QVERIFY(magasinSouvenirs().TexteSouvenirs.isEmpty());
    QCOMPARE(contenu(donnée("Souvenir.foy")), conteneur("nouveau"));
  }

  // A store that is there but cannot be read: told once with the reason,
  // read as empty, and kept from being written over until a read succeeds.
  void magasinIllisible_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<int>("étape");  // -1: a folder stands in the file's place
    QTest::addColumn<int>("erreur");
    QTest::addColumn<QString>("raison");
    QTest::newRow("Bottin.foy sans accès")
        << "Bottin.foy" << int(chemins_essai::Étape::Ouverture) << EACCES << "l'accès en est refusé";
    QTest::newRow("Memento.foy erreur de lecture")
        << "Memento.foy" << int(chemins_essai::Étape::Lecture) << EIO << "erreur de lecture ou d'écriture sur le disque";
    QTest::newRow("Souvenir.foy dossier") << "Souvenir.foy" << -1 << EISDIR << "c'est un dossier";
  }
  // Follows one store through three states: unreadable, protected from writing, then readable
  // again. The fault stays in force until it is withdrawn, so it covers both the first read and
  // the attempt to save. The row with a folder in the file's place stops after the second state,
  // because there is no old content to come back to.
  void magasinIllisible() {
    QFETCH(QString, fichier);
    QFETCH(int, étape);
    QFETCH(int, erreur);
    QFETCH(QString, raison);
    QByteArray *texte = fichier == "Bottin.foy" ? &magasinBottin().TexteBottin : fichier == "Memento.foy" ? &magasinMémento().TexteMémento : &magasinSouvenirs().TexteSouvenirs;
    bool *drapeau = fichier == "Bottin.foy" ? &magasinBottin().BottinModifié : fichier == "Memento.foy" ? &magasinMémento().MémentoModifié : &magasinSouvenirs().SouvenirsModifiés;
    const auto lire = [&] {
      if (fichier == "Bottin.foy") LireBottin();
      else if (fichier == "Memento.foy") LireMémento();
      else LireSouvenirs();
    };
    const auto écrire = [&] {
      if (fichier == "Bottin.foy") EnregistrerBottin();
      else if (fichier == "Memento.foy") EnregistrerMémento();
      else EnregistrerSouvenirs();
    };
    const QByteArray ancienTexte = LSet("Ancien contenu", 320);
    const QByteArray ancien = conteneur(ancienTexte);
    if (étape < 0) {
      QVERIFY(QDir().mkpath(donnée(fichier)));
    } else {
      QVERIFY(écrireBrut(donnée(fichier), ancien));
      chemins_essai::poserPanne(fichier, chemins_essai::Étape(étape), erreur);
    }
    // The count of refused reads runs on for the whole program, so it is noted first and only the
    // difference of one is checked.
    const quint32 refusées = lecturesRefusées();
    Boites::répondre(vbOK);
    lire();
    QCOMPARE(lecturesRefusées(), refusées + 1);
    QVERIFY(texte->isEmpty());
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, QStringLiteral("Le fichier « ") + QDir::toNativeSeparators(donnée(fichier)) +
                                          QStringLiteral(" » ne peut pas être lu : ") + raison +
                                          QStringLiteral(".\r\nIl n'est pas ouvert et ne sera pas modifié pendant "
                                                         "cette séance."));
    // Whatever comes into the store in this run does not go over the file.
    *texte = LSet("Nouveau", 320);
    *drapeau = true;
    Boites::effacer();
    Boites::répondre(vbOK);
    écrire();
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("n'est pas enregistré")));
    // The flag stays up, so the refused edits are still marked as not saved.
    QCOMPARE(*drapeau, true);
    if (étape < 0) {
      QVERIFY(QFileInfo(donnée(fichier)).isDir());
      return;
    }
    QCOMPARE(contenu(donnée(fichier)), ancien);
    // Readable again: it reads, and can be written.
    chemins_essai::retirerPannes();
    // A successful read is what lifts the protection. Without it the save that follows would be
    // refused as before, even though the fault is gone.
    lire();
    QCOMPARE(*texte, ancienTexte);
    *texte = LSet("Nouveau", 320);
    *drapeau = true;
    écrire();
    QCOMPARE(*drapeau, false);
    QCOMPARE(contenu(donnée(fichier)), conteneur(LSet("Nouveau", 320)));
  }

  // An album that cannot be read is not opened, and not offered for creation.
  void albumIllisible() {
    auto &m = magasins();
    const QString chemin = dossier->chemin(QStringLiteral("albums/Vacances.ALB"));
    const QByteArray ancien = conteneur(LSet("album", 6400));
    QVERIFY(écrireBrut(chemin, ancien));
    // The fault is named in lower case while the file is Vacances.ALB; the refusal expected below
    // shows that names of faults are matched without regard to case.
    chemins_essai::poserPanne(QStringLiteral("vacances.alb"), chemins_essai::Étape::Ouverture, EACCES);
    magasinAlbum().NomAlbum = "Vacances";
    Boites::répondre(vbOK);
    LireAlbum();
    // The two marks tell an unreadable album from a missing one. An album without a file sets
    // ÉchecOuverture, as the album test shows; here that stays false and AlbumAbîmé is -1, so an
    // existing album is not mistaken for a new one.
    QCOMPARE(magasinAlbum().AlbumAbîmé, qint16(-1));
    QCOMPARE(m.ÉchecOuverture, false);
    QVERIFY(magasinAlbum().TexteAlbum.isEmpty());
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("l'accès en est refusé")));
    QVERIFY(fichierProtégé(chemin));
    QCOMPARE(contenu(chemin), ancien);
  }

  // A section whose write failed is not let go when another section comes
  // in: it is written, or the user, told which file, tries again, lets the
  // edits go, or stays with them.
  void sectionNonChargee_data() {
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<int>("réponse");
    const QList<QPair<int, QString>> sections = {{2, "Maison.INV"}, {3, "Maison.BUD"}, {4, "Maison.EMP"}};
    // Three sections by three answers make nine rows. The file name is part of the row's name, so
    // a failure says at once which store and which answer it concerns.
    for (const auto &[n, f] : sections) {
      QTest::newRow(qPrintable(f + " annuler")) << n << f << int(vbCancel);
      QTest::newRow(qPrintable(f + " non")) << n << f << int(vbNo);
      QTest::newRow(qPrintable(f + " oui")) << n << f << int(vbYes);
    }
  }
  // The answer decides everything that follows. Cancel: the section stays, with its flag, its text
  // and the old file. No: it is let go, the flag is lowered and the old file remains. Yes: the
  // write is tried again and the new content reaches the file.
  void sectionNonChargee() {
    QFETCH(int, section);
    QFETCH(QString, fichier);
    QFETCH(int, réponse);
    état().SectionChargée = section;
    QByteArray attendu;
    bool *drapeau = nullptr;
    if (section == 2) {
      magasinInventaire().TexteInventaire = LSet("Piano", 800);
      attendu = magasinInventaire().TexteInventaire;
      drapeau = &magasinInventaire().InventaireModifié;
    } else if (section == 3) {
      BlocsRevenus()[0] = blocBudget(2026, 'A');
      // Only the first of the three blocks is filled, and the file holds that block and its line
      // end alone: empty blocks add no blank lines.
      attendu = blocBudget(2026, 'A') + "\r\n";
      drapeau = &magasinBudget().BudgetModifié;
    } else {
      magasinEmprunts().TexteEmprunts = LSet("Hypothèque", 300);
      attendu = magasinEmprunts().TexteEmprunts;
      drapeau = &magasinEmprunts().EmpruntsModifiés;
    }
    *drapeau = true;
    const QByteArray ancien = conteneur("ancien");
    QVERIFY(écrireBrut(donnée(fichier), ancien));
    // Oui: the first try fails, the second goes through.
    chemins_essai::poserPanne(fichier, chemins_essai::Étape::Écriture, ENOSPC, réponse == vbYes ? 1 : -1);
    Boites::répondre(réponse);
    const bool laissée = LaisserSection();
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QDir::toNativeSeparators(donnée(fichier))));
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("ces modifications seront perdues")));
    QCOMPARE(laissée, réponse != vbCancel);
    QCOMPARE(*drapeau, réponse == vbCancel);
    QCOMPARE(contenu(donnée(fichier)), réponse == vbYes ? conteneur(attendu) : ancien);
    if (réponse == vbCancel) {
      QCOMPARE(état().SectionChargée, section);
      QVERIFY(section == 3 ? BlocsRevenus()[0] == blocBudget(2026, 'A')
                           : (section == 2 ? magasinInventaire().TexteInventaire : magasinEmprunts().TexteEmprunts) == attendu);
    }
    // Nothing pending: the section goes without a word.
    Boites::effacer();
    *drapeau = false;
    QVERIFY(LaisserSection());
    QVERIFY(Boites::vues().isEmpty());
  }

  // The writers of a section that is no longer the loaded one write nothing
  // into its place (its text is not that section's any more).
  void sectionAutreNonEcrite() {
    // All three sections are marked changed while section 1 is loaded. The inventory has a file
    // that must stay as it is; the budget and the loans have none, and none may appear.
    état().SectionChargée = 1;
    magasinInventaire().InventaireModifié = true;
    magasinEmprunts().EmpruntsModifiés = true;
    magasinBudget().BudgetModifié = true;
    BlocsRevenus()[0] = "2025 revenus";
    QVERIFY(écrireBrut(donnée("Maison.INV"), conteneur(Space(800))));
    const int appels = magasinEmprunts().AppelsEnregistrerEmprunts;
    EnregistrerInventaire();
    EnregistrerEmprunts();
    EnregistrerBudget();
    QCOMPARE(contenu(donnée("Maison.INV")), conteneur(Space(800)));
    QVERIFY(!QFileInfo::exists(donnée("Maison.BUD")));
    QVERIFY(!QFileInfo::exists(donnée("Maison.EMP")));
    // The counter goes up on each call of the loans' writer, even when that call writes nothing,
    // so it counts calls and not saves.
    QCOMPARE(magasinEmprunts().AppelsEnregistrerEmprunts, appels + 1);
  }

  // A budget flag left by a failed write, once another section is loaded,
  // stops neither the loans nor the portfolio; a loaded budget keeps its flag
  // while its write fails.
  void budgetNonChargeNArretePasLaSauvegarde() {
    état().SectionChargée = 3;
    BlocsRevenus()[0] = LSet("2026", LongueurBlocBudget);
    magasinBudget().BudgetModifié = true;
    // With a limit of 0 the write fails before its first byte, which leaves the budget marked
    // changed and no file in the folder.
    chemins_essai::échecAprèsOctets = 0;
    Boites::répondre(vbOK);
    EnregistrerTout();
    chemins_essai::échecAprèsOctets = -1;
    QCOMPARE(magasinBudget().BudgetModifié, true);

    état().SectionChargée = 1;  // the portfolio is opened, then edited
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerTout();
    QCOMPARE(journal, QStringList{QStringLiteral("portefeuille")});
    // Once the portfolio is the loaded section, the old budget flag is dropped and no budget file
    // is made from it, so it cannot block later saves.
    QCOMPARE(magasinBudget().BudgetModifié, false);
    QVERIFY(!QFileInfo::exists(donnée("Maison.BUD")));
  }

  // A damaged file of any size is compared with its copies a piece at a
  // time, not read whole into memory.
  void grandFichierAbimeEnMemoireBornee() {
    // 400 MiB is far above the allowed growth, so reading either file whole would show. On Linux
    // ru_maxrss is in KiB and is the highest use so far, which makes 64 * 1024 a limit of 64 MiB
    // on the new peak.
    constexpr qint64 taille = 400LL * 1024 * 1024;
    for (const QString &nom : {donnée("Symboles.foy"), donnée("Symboles.foy.abime")}) {
      QFile f(nom);
      QVERIFY(f.open(QIODevice::WriteOnly));
      QVERIFY(f.resize(taille));  // sparse: no room taken on the disk
    }
    rusage avant {};
    getrusage(RUSAGE_SELF, &avant);
    Boites::répondre(vbOK);
    const QString copie = signalerMagasinAbîmé(donnée("Symboles.foy"));
    rusage après {};
    getrusage(RUSAGE_SELF, &après);
    // Both files read as zeros over the same length, so the copy already there is recognised as
    // the same content and its name is given back; no second copy is made.
    QCOMPARE(copie, donnée("Symboles.foy.abime"));
    QVERIFY2(après.ru_maxrss - avant.ru_maxrss < 64 * 1024,
             qPrintable(QStringLiteral("%1 Kio de plus").arg(après.ru_maxrss - avant.ru_maxrss)));
  }

  // A damaged store is copied aside, told once, read as empty, and the copy
  // survives the next save.
  void magasinAbime_data() {
    // Three kinds of damage: a container with its last 30 bytes missing, one of full length with
    // some bits of byte 20 turned over, and plain text that was never a container.
    QTest::addColumn<QByteArray>("octets");
    QByteArray coupé = conteneur(fiches(1000, 500, 20));
    coupé.chop(30);
    QByteArray faux = conteneur(fiches(1000, 500, 3));
    faux[20] = char(faux[20] ^ 0x55);
    QTest::newRow("coupé") << coupé;
    QTest::newRow("corrompu") << faux;
    QTest::newRow("hors format") << QByteArray("Texte brut du bottin\r\n");
  }
  void magasinAbime() {
    QFETCH(QByteArray, octets);
    QVERIFY(écrireBrut(donnée("Bottin.foy"), octets));
    Boites::répondre(vbOK);
    LireBottin();
    QVERIFY(magasinBottin().TexteBottin.isEmpty());
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("abîmé")));
    QCOMPARE(contenu(donnée("Bottin.foy.abime")), octets);
    LireBottin();  // told once
    QCOMPARE(Boites::vues().size(), 1);
    magasinBottin().TexteBottin = "neuf";
    magasinBottin().BottinModifié = true;
    EnregistrerBottin();
    // A damaged store may be written again, unlike one that cannot be read, because its bytes have
    // already been set aside. The copy must not follow the new content.
    QCOMPARE(contenu(donnée("Bottin.foy")), conteneur("neuf"));
    QCOMPARE(contenu(donnée("Bottin.foy.abime")), octets);
    // Damaged again, differently: a second copy, the first is kept.
    QByteArray autre = octets;
    // Two more bytes are enough to make this another content, so it gets the next free name,
    // .abime2, and a new message. The same bytes met twice had given neither.
    autre.append("zz");
    QVERIFY(écrireBrut(donnée("Bottin.foy"), autre));
    Boites::répondre(vbOK);
    LireBottin();
    QCOMPARE(contenu(donnée("Bottin.foy.abime2")), autre);
    QCOMPARE(contenu(donnée("Bottin.foy.abime")), octets);
  }

  // Empty or short files are no damage: empty stores, no message.
  void fichiersVides() {
    QVERIFY(écrireBrut(donnée("Memento.foy"), QByteArray()));
    // The literal is cut in two because a hexadecimal escape takes in every hexadecimal digit
    // after it: written in one piece, the 0 would become part of the escape.
    QVERIFY(écrireBrut(donnée("Bottin.foy"), QByteArray("\x16" "0      ")));
    LireMémento();
    LireBottin();
    QVERIFY(magasinMémento().TexteMémento.isEmpty() && magasinBottin().TexteBottin.isEmpty());
    QVERIFY(Boites::vues().isEmpty());
    QVERIFY(!QFileInfo::exists(donnée("Bottin.foy.abime")));
  }

  // An agenda of blanks only leaves no file.
  void agendaBlanc() {
    QVERIFY(écrireBrut(donnée("Memento.foy"), conteneur("ancien")));
    // The text is blank but not empty. The save treats it as nothing to keep: the old file is
    // removed, the text is emptied and the flag is lowered, as after an ordinary save.
    magasinMémento().TexteMémento = Space(320);
    magasinMémento().MémentoModifié = true;
    EnregistrerMémento();
    QVERIFY(magasinMémento().TexteMémento.isEmpty());
    QVERIFY(!QFileInfo::exists(donnée("Memento.foy")));
    QCOMPARE(magasinMémento().MémentoModifié, false);
  }

  // The second text runs beside the first. One of another length was not
  // saved with it (a save stopped between the two files): both files are
  // kept aside, the user is told, and the first goes on with a blank second.
  void collectionSeconde_data() {
    // The first text is 2830 bytes long, so 1000 and 5000 disagree with it and 2830 fits. A length
    // of 0 means that no second file is written at all, which is no disagreement.
    QTest::addColumn<int>("longueur2");
    QTest::newRow("plus courte") << 1000;
    QTest::newRow("plus longue") << 5000;
    QTest::newRow("même longueur") << 2830;
    QTest::newRow("absente") << 0;
  }
  void collectionSeconde() {
    QFETCH(int, longueur2);
    const QByteArray premier = fiches(1650, 1180, 1);  // 2830
    const QByteArray second = QByteArray(longueur2, 'r');
    QVERIFY(écrireBrut(donnée("Recettes.foy"), conteneur(premier)));
    if (longueur2) QVERIFY(écrireBrut(donnée("Recette2.foy"), conteneur(second)));
    const bool désaccord = longueur2 && longueur2 != premier.size();
    if (désaccord) Boites::répondre(vbOK);
    état().TypeCollection = 5;
    // Raised before the read to show that reading lowers it: the text just read is the one on the
    // disk, even when its second half had to be replaced by blanks.
    magasinCollection().CollectionModifiée = true;
    LireCollection();
    QCOMPARE(magasinCollection().CollectionModifiée, false);
    QCOMPARE(magasinCollection().TexteCollection, premier);
    // A missing second file also ends as 2830 blanks, through LSet of an empty text. What sets it
    // apart from a disagreement is the absence of a message and of copies.
    QCOMPARE(magasinCollection().TexteCollection2, désaccord ? Space(premier.size()) : LSet(second, premier.size()));
    QCOMPARE(Boites::vues().size(), int(désaccord));
    if (désaccord) {
      const QString texte = Boites::vues()[0].texte;
      QVERIFY(texte.contains(QStringLiteral("Recettes.foy")) && texte.contains(QStringLiteral("Recette2.foy")));
      QCOMPARE(contenu(donnée("Recettes.foy.abime")), conteneur(premier));
      QCOMPARE(contenu(donnée("Recette2.foy.abime")), conteneur(second));
      // Told once for these two files.
      LireCollection();
      QCOMPARE(Boites::vues().size(), 1);
    }
    // A kind without a file reads nothing.
    état().TypeCollection = 0;
    LireCollection();
    QVERIFY(magasinCollection().TexteCollection.isEmpty() && magasinCollection().TexteCollection2.isEmpty());
  }

  // Three ways of finding no inventory. A missing file and one shorter than 800 bytes, "court"
  // here, both give a header of 800 blanks with section 2 loaded. A failed head check gives an
  // empty text and no section, and it lowers the flags of both the inventory and the portfolio.
  void inventaire() {
    LireInventaire();  // missing file
    QCOMPARE(ouvertures, 1);
    QCOMPARE(magasinInventaire().TexteInventaire, Space(800));
    QCOMPARE(état().SectionChargée, 2);
    QVERIFY(écrireBrut(donnée("Maison.INV"), conteneur("court")));
    LireInventaire();
    QCOMPARE(magasinInventaire().TexteInventaire, Space(800));
    // The head check fails: nothing is read, the section stays as the check left it.
    échecStandIn = true;
    magasinInventaire().InventaireModifié = true;
    magasinPortefeuille().PortefeuilleModifié = true;
    LireInventaire();
    QVERIFY(magasinInventaire().TexteInventaire.isEmpty());
    QCOMPARE(état().SectionChargée, 0);
    QCOMPARE(magasinInventaire().InventaireModifié | magasinPortefeuille().PortefeuilleModifié, false);
    LireEmprunts();
    // Three reads of the inventory and one of the loans make four head checks: the failed one did
    // not keep the next reader from asking again.
    QCOMPARE(ouvertures, 4);
    QCOMPARE(état().SectionChargée, 0);
  }

  // The three-year window of the budget, every block created getting the default items.
  void budget_data() {
    QTest::addColumn<QList<int>>("années");   // lines of the file (0: a short block of 2026)
    QTest::addColumn<QList<int>>("gardées");  // years whose block keeps its content
    QTest::addColumn<bool>("ordreDuFichier");
    QTest::newRow("pas de fichier") << QList<int>{} << QList<int>{} << false;
    QTest::newRow("cette année seule") << QList<int>{2026} << QList<int>{2026} << false;
    QTest::newRow("trois années passées") << QList<int>{2023, 2024, 2025} << QList<int>{2025} << false;
    QTest::newRow("fenêtre complète") << QList<int>{2027, 2025, 2026} << QList<int>{2027, 2025, 2026} << true;
    QTest::newRow("bloc trop court") << QList<int>{2025, 0, 2027} << QList<int>{2025, 2027} << false;
    QTest::newRow("année en double") << QList<int>{2026, 2026, 2025} << QList<int>{2026, 2025} << false;
  }
  // Builds a file from the row's years and checks each block of the window, either kept byte for
  // byte or made with the default items. A year outside the window is dropped, as 2023 and 2024
  // are. With 2026 twice only one block is kept for it, and the missing 2027 is made.
  void budget() {
    QFETCH(QList<int>, années);
    QFETCH(QList<int>, gardées);
    QFETCH(bool, ordreDuFichier);
    QByteArray fichier;
    // A short block is 27004 bytes, five less than a full one of 27009; it is not repaired but
    // replaced by a new block for its year.
    for (int a : années) fichier += (a ? blocBudget(a, 'A') : blocBudget(2026, 'A').left(27004)) + CRLF;
    // The last line starts like a block of 2026 but has no line end, and it must not be taken for
    // one. In the row with the years 2023 to 2025, the 2026 block is indeed the default one.
    fichier += "2026 texte sans fin de ligne";
    if (!années.isEmpty()) QVERIFY(écrireBrut(donnée("Maison.BUD"), conteneur(fichier)));
    magasinBudget().BudgetModifié = true;
    LireBudget();
    QCOMPARE(état().SectionChargée, 3);
    QCOMPARE(magasinBudget().BudgetModifié, false);
    const auto &b = BlocsRevenus();
    // The order of the file is kept only when it already holds the three years of the window, as
    // 2027, 2025, 2026 do. In the other rows the blocks come out in ascending order of year.
    const QList<int> ordre = ordreDuFichier ? années : QList<int>{2025, 2026, 2027};
    for (int i = 0; i < 3; ++i) {
      const int a = ordre[i];
      QCOMPARE(b[i].left(4), QByteArray::number(a));
      if (gardées.contains(a)) {
        QCOMPARE(b[i], blocBudget(a, 'A'));
        continue;
      }
      // Default items are lettered from A by their place: the fifth income item is E and the sixth
      // is blank, and on the expense side place 12 gives M. Place 31 is code 65 + 31 = 96, the
      // backquote, which is why "Voyages" starts with that sign; place 32 is blank.
      QCOMPARE(b[i].size(), 27009);
      QCOMPARE(Mid(b[i], 6, 30), LSet("APension de vieillesse", 30));
      QCOMPARE(Mid(b[i], 6 + 270 * 4, 30), LSet("ESalaires", 30));
      QCOMPARE(Mid(b[i], 6 + 270 * 5, 30), Space(30));
      QCOMPARE(Mid(b[i], 13506 + 270 * 12, 30), LSet(depuisÉcran(QStringLiteral("MÉlectricité")), 30));
      QCOMPARE(Mid(b[i], 13506 + 270 * 31, 30), LSet("`Voyages", 30));
      QCOMPARE(Mid(b[i], 13506 + 270 * 32, 30), Space(30));
      QCOMPARE(Mid(b[i], 36, 240), Space(240));  // no amounts
    }
    for (int i = 3; i < 6; ++i) QVERIFY(b[i].isEmpty());
    // Nothing is written until a change; then the three blocks, each with CR LF.
    QVERIFY(années.isEmpty() == !QFileInfo::exists(donnée("Maison.BUD")));
    // The flag is needed for the writer to do anything. The file then holds the three blocks of
    // the window with their line ends and nothing of the unfinished last line.
    magasinBudget().BudgetModifié = true;
    EnregistrerBudget();
    QCOMPARE(texteDuConteneur(contenu(donnée("Maison.BUD"))), b[0] + CRLF + b[1] + CRLF + b[2] + CRLF);
  }

  // Shows both limits of the filling: a block of 4 + 26996 = 27000 bytes gets its items, one of
  // 26999 is left as it was, and so is a long enough block whose index is not between 0 and 2.
  void categoriesBudget() {
    auto &b = BlocsRevenus();
    b[0] = "2026" + Space(26996);  // 27000: filled
    b[1] = "2026" + Space(26995);  // 26999: left alone
    b[3] = "2026" + Space(27005);  // index outside 0 to 2
    CatégoriesBudget(0);
    CatégoriesBudget(1);
    CatégoriesBudget(3);
    QCOMPARE(Mid(b[0], 6, 1), QByteArray("A"));
    QCOMPARE(b[1], "2026" + Space(26995));
    QCOMPARE(b[3], "2026" + Space(27005));
  }

  // The burn folder's descriptions: this album's line, the others' sizes.
  void album() {
    auto &m = magasins();
    const QString g = dossier->chemin("albums/~DISQUE~/");
    // Vac is also the beginning of Vacances, so the names must be compared whole to tell this
    // album from the others. Autre.txt has the same layout as a description, but its extension
    // keeps its size out of the sums.
    QVERIFY(écrireBrut(g + "Vac.inf", "\"ABC\"\r\n 1000 \r\n 12 \r\n"));
    QVERIFY(écrireBrut(g + "Vacances.inf", "\"D\"\r\n 250000 \r\n 3 \r\n"));
    QVERIFY(écrireBrut(g + "Autre.txt", "\"X\"\r\n 7 \r\n 1 \r\n"));
    magasinAlbum().NomAlbum = "Vac";
    magasinAlbum().AlbumModifié = true;
    LireAlbum();  // no album file
    QCOMPARE(m.ÉchecOuverture, true);
    QCOMPARE(magasinAlbum().AlbumModifié, false);
    QCOMPARE(magasinAlbum().LigneGravureAlbum, QByteArray("\"ABC\""));
    // The total takes in 1000 + 250000 = 251000 from the two descriptions, and the other albums'
    // share leaves out the 1000 of Vac. Both start from the same fixed amount. They are worked out
    // even though the album itself has no file.
    QCOMPARE(magasinAlbum().TailleGravure, 2441649.0 + 251000);
    QCOMPARE(magasinAlbum().TailleAutresAlbums, 2441649.0 + 250000);

    // The three variables start with values other than 0 or empty, so the checks on a missing
    // description show that the reader clears them and does not just leave them alone.
    QByteArray ligne = "x";
    double taille = 1;
    qint16 nombre = 1;
    LireInfoDisque("Vacances.inf", ligne, taille, nombre);
    QCOMPARE(ligne, QByteArray("\"D\""));
    QCOMPARE(taille, 250000.0);
    QCOMPARE(nombre, qint16(3));
    // This description ends in the middle, with no line end after the size and no count. What is
    // there is read, 42, and the missing count is 0.
    QVERIFY(écrireBrut(g + "Coupe.inf", "\"E\"\r\n 42"));
    LireInfoDisque("Coupe.inf", ligne, taille, nombre);
    QCOMPARE(taille, 42.0);
    QCOMPARE(nombre, qint16(0));
    LireInfoDisque("Absent.inf", ligne, taille, nombre);
    QVERIFY(ligne.isEmpty() && taille == 0 && nombre == 0);
    // A hand-edited count that fits no integer gives none.
    for (const char *compte : {" 1E+30 ", " 9E9 ", " nan "}) {
      QVERIFY(écrireBrut(g + "Main.inf", QByteArray("\"F\"\r\n 9 \r\n") + compte + "\r\n"));
      // Set to 5 again for each text, so that the 0 expected below comes from this read and not
      // from the one before.
      nombre = 5;
      LireInfoDisque("Main.inf", ligne, taille, nombre);
      QCOMPARE(taille, 9.0);
      QCOMPARE(nombre, qint16(0));
    }

    // No folder: the album stays changed and nothing is written.
    magasinAlbum().TexteAlbum = "album";
    magasinAlbum().AlbumModifié = true;
    // An empty folder is passed directly to the writer. The flag that stays up is how the caller
    // can tell that the album has not been saved.
    EnregistrerAlbum(QString());
    QCOMPARE(magasinAlbum().AlbumModifié, true);
    // The album folder on a medium that is not there: told, the edits stay.
    fixerRacinesAmovibles({}, true);
    paramètres().DossierAlbums = "A:\\Albums\\";
    annoncerÉcranOuvert(QStringLiteral("Album"));
    Boites::répondre(vbOK);
    EnregistrerTout();
    fixerRacinesAmovibles({}, false);
    QCOMPARE(magasinAlbum().AlbumModifié, true);
    QCOMPARE(magasinAlbum().TexteAlbum, QByteArray("album"));
    QCOMPARE(Boites::vues().size(), 1);
  }

  // A base name that would lead out of its folder names no file.
  void nomsDeBaseDangereux_data() {
    QTest::addColumn<QByteArray>("nom");
    QTest::newRow("parent") << QByteArray("../dehors");
    QTest::newRow("barre") << QByteArray("a/b");
    QTest::newRow("barre inverse") << QByteArray("a\\b");
    QTest::newRow("point point") << QByteArray("..");
    QTest::newRow("contrôle") << QByteArray("nom\x01");
  }
  void nomsDeBaseDangereux() {
    QFETCH(QByteArray, nom);
    // These two files are bait: from the data folder or the album folder, "../dehors" leads
    // straight to them. The inventory one is longer than 800 bytes, so if it were read its content
    // would show, and not be put aside as too short.
    QVERIFY(écrireBrut(dossier->chemin("dehors.INV"), conteneur(Space(800) + "secret")));
    QVERIFY(écrireBrut(dossier->chemin("dehors.ALB"), conteneur("secret")));
    état().NomFichier = nom;
    magasinAlbum().NomAlbum = nom;
    QVERIFY(cheminFichierDonnées(".INV").isEmpty());
    LireInventaire();
    // The refused name gives no path, and the reader goes on as for a missing file: 800 blanks,
    // with nothing of the bait in them.
    QCOMPARE(magasinInventaire().TexteInventaire, Space(800));
    LireAlbum();
    QVERIFY(magasinAlbum().TexteAlbum.isEmpty());
    // Writing is refused and told; the edits stay.
    magasinInventaire().TexteInventaire = "x";
    magasinInventaire().InventaireModifié = true;
    magasinAlbum().TexteAlbum = "y";
    magasinAlbum().AlbumModifié = true;
    // Two answers, one for each writer called below: each refuses separately and tells the user
    // itself.
    Boites::répondre(vbOK);
    Boites::répondre(vbOK);
    EnregistrerInventaire();
    EnregistrerAlbum(dossier->chemin("albums/"));
    QCOMPARE(magasinInventaire().InventaireModifié, true);
    QCOMPARE(magasinAlbum().AlbumModifié, true);
    QCOMPARE(Boites::vues().size(), 2);
    QCOMPARE(contenu(dossier->chemin("dehors.INV")), conteneur(Space(800) + "secret"));
    // The folder above must still hold just the two files laid down at the start, so neither
    // writer made anything there under another name.
    QCOMPARE(QDir(dossier->chemin()).entryList(QDir::Files).size(), 2);
  }

  // The section readers with the real head check of a new data file.
  void avecUnVraiFichierDeDonnees() {
    const ServicesFichierDonnées standIns = servicesFichierDonnées();
    brancherPortefeuille();
    état().NomFichier = "Neuf";
    CréerFichier();
    QCOMPARE(magasins().ÉchecOuverture, false);
    LireInventaire();
    QCOMPARE(état().SectionChargée, 2);
    QCOMPARE(magasinInventaire().TexteInventaire, Space(800));
    LireBudget();
    QCOMPARE(état().SectionChargée, 3);
    QCOMPARE(BlocsRevenus()[2].left(4), QByteArray("2027"));
    // No file bears this name, so the head check itself fails. Section 3, loaded a moment before,
    // must not remain marked as loaded.
    état().NomFichier = "Absent";
    LireEmprunts();
    QCOMPARE(magasins().ÉchecOuverture, true);
    QCOMPARE(état().SectionChargée, 0);
    servicesFichierDonnées() = standIns;
  }
};

QTEST_GUILESS_MAIN(TestMagasins)
#include "tst_magasins.moc"
