// Every store of the programs against the faults of its files: absent,
// unreadable, a folder in its place, damaged, a full disk, a failed flush or
// rename, a save stopped before it. Each row checks that the old bytes stay
// whole, that the user is told once, and that the edit stays in memory until a
// save can write it.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <optional>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "player/lecteur.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/placement.h"
#include "reminder/rappel.h"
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

using chemins_essai::Étape;

// A container made here, apart from the program's writer: byte 22, the text's
// length in hexadecimal on seven places, then the zlib stream.
QByteArray enConteneur(const QByteArray &texte) {
  return char(22) + QByteArray::number(texte.size(), 16).toUpper().leftJustified(7, ' ') + qCompress(texte).mid(4);
}

// The text a container file holds, inflated here.
QByteArray texteDe(const QByteArray &octets) {
  if (octets.size() < 8 || octets.at(0) != 22) return "<pas un conteneur>";
  bool bon = false;
  const quint32 n = octets.mid(1, 7).trimmed().toUInt(&bon, 16);
  if (!bon) return "<tête illisible>";
  QByteArray longueur(4, '\0');
  qToBigEndian(n, longueur.data());
  return qUncompress(longueur + octets.mid(8));
}

// In the format by its first byte, but its stream does not inflate.
const QByteArray Abîmés = QByteArray("\x16" "40     ") + "\x78\x9c pas un flux";

const QByteArray Comptes = QByteArray(1, char(161)) + LSet("Banque", 30) + QByteArray(1, char(162)) + LSet("Caisse", 30);
const QByteArray NouveauxComptes = Comptes + QByteArray(1, char(163)) + LSet("Coffre", 30);

// A data file's portfolio file of two accounts and no investment.
QByteArray texteACH() {
  return AvecChampsCohérence(ModèleBloc(), Comptes) + CRLF + QByteArray(50, '0') + CRLF + Comptes + CRLF;
}

QByteArray blocBudget(int année, char marque) {
  QByteArray b = QByteArray::number(année) + Space(27005);
  MidSet(b, 6, "AMon salaire" + Space(18) + "1234.5    .5");
  MidSet(b, 13506, QByteArray(1, marque) + "Loyer");
  return b;
}
QByteArray budget(char marque) {
  return blocBudget(2025, marque) + CRLF + blocBudget(2026, marque) + CRLF + blocBudget(2027, marque) + CRLF;
}

// defaut as the program writes it for these values.
const QByteArray défautType =
    "/home/u/Foyalis/\rA:\\\r\n"
    "-1 \r 0 \r\n"
    "Mars 2008\r 0 \r6\r 21 \r 0 \r 9 \r\n"
    " 1 \r-1 \r 0 \r\n";

enum class Genre {
  Magasin,   // a container of the main program: told when it does not read or write
  Réglages,  // a settings file: plain text, told once, never damaged
  Rappel,    // the reminder's agenda: its engine only says what happened
};

enum Panne { Absent, Refusé, ErreurLecture, Dossier, Abîmé, Plein, VidageRaté, RenommageRaté, Arrêté, LectureSeule };

const char *nomPanne(Panne p) {
  switch (p) {
    case Absent: return "absent";
    case Refusé: return "illisible";
    case ErreurLecture: return "erreur de lecture";
    case Dossier: return "dossier à sa place";
    case Abîmé: return "abîmé";
    case Plein: return "disque plein";
    case VidageRaté: return "vidage raté";
    case RenommageRaté: return "renommage raté";
    case Arrêté: return "arrêté avant lui";
    case LectureSeule: return "en lecture seule";
  }
  return "";
}

// One file of a store: its place under the test folder, its old text (or
// bytes, for settings), what it holds once the edit is saved (for settings:
// a text the file then holds).
struct Fichier {
  QString chemin;
  QByteArray ancien, nouveau;
};

struct Magasin {
  QString nom;  // of its rows
  Genre genre = Genre::Magasin;
  QList<Fichier> fichiers;  // the faults strike the first
  // Files its writer replaces before the first: a stop before it lets them through.
  int remplacésAvant = 0;
  // The file a failed write names (the store's first; "" for the first of fichiers).
  QString ditÀLÉcriture;
  // A failed read closes the data file (an unreadable file; a damaged one).
  bool fermeSiIllisible = false, fermeSiAbîmé = false;
  std::function<void()> préparer, lire, modifier, enregistrer;
  std::function<QByteArray()> mémoire;  // the store in memory
  QByteArray ancienEnMémoire;           // once the old files are read
  std::function<bool()> vide;           // nothing read
  std::function<bool()> enAttente;      // the edit is in memory with its flag
  // The written text is right (default: equal to nouveau).
  std::function<bool(const QByteArray &)> écritBon;
};

}  // namespace

class TestPannes : public QObject {
  Q_OBJECT

  DossierTest *dossier = nullptr;
  std::optional<Rappel> rappel;
  Rappel::Lecture lectureRappel = Rappel::Lecture::Rien;
  Rappel::Écriture écritureRappel = Rappel::Écriture::Rien;

  QString chemin(const QString &relatif) const { return dossier->chemin(relatif); }
  QString affiché(const QString &relatif) const { return QDir::toNativeSeparators(chemin(relatif)); }
  QByteArray octets(const QString &relatif) const {
    if (QFileInfo(chemin(relatif)).isDir()) return "<dossier>";
    QFile f(chemin(relatif));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
  }
  void écrire(const QString &relatif, const QByteArray &o) const {
    QVERIFY(QDir().mkpath(QFileInfo(chemin(relatif)).absolutePath()));
    QVERIFY(dossier->écrire(relatif, o));
  }
  // The temporary files a failed replace of that file left beside it.
  QStringList restes(const QString &relatif) const {
    const QFileInfo i(chemin(relatif));
    return QDir(i.absolutePath()).entryList({QLatin1Char('.') + i.fileName() + QStringLiteral(".*")},
                                            QDir::Files | QDir::Hidden);
  }

  // A container store of the data folder, read and written by the main program's functions.
  Magasin simple(const QString &nom, QByteArray *texte, bool *drapeau, std::function<void()> lire,
                 std::function<void()> enregistrer, int typeCollection = 0) {
    Magasin m;
    m.nom = nom;
    const QByteArray a = "Ancienne fiche de " + nom.toLatin1(), n = "Fiche saisie dans " + nom.toLatin1();
    m.fichiers = {{QStringLiteral("donnees/") + nom, a, n}};
    m.préparer = [typeCollection] { état().TypeCollection = typeCollection; };
    m.lire = std::move(lire);
    m.enregistrer = std::move(enregistrer);
    m.mémoire = [texte] { return *texte; };
    m.ancienEnMémoire = a;
    m.vide = [texte] { return texte->isEmpty(); };
    m.modifier = [texte, drapeau, n] { *texte = n, *drapeau = true; };
    m.enAttente = [texte, drapeau, n] { return *drapeau && *texte == n; };
    return m;
  }

  // A catalogue of two texts, with the faults on its first file or on its second.
  Magasin paire(const QString &premier, const QString &second, int typeCollection, bool surLeSecond) {
    auto &mg = magasins();
    // Three records of ten, then one of them deleted.
    const QByteArray a = "Rec-un    Rec-deux  Rec-trois ", a2 = "note-un   note-deux note-trois";
    const QByteArray n = "Rec-un    Rec-trois ", n2 = "note-un   note-trois";
    Magasin m;
    m.nom = surLeSecond ? second : premier;
    const Fichier f1{QStringLiteral("donnees/") + premier, a, n}, f2{QStringLiteral("donnees/") + second, a2, n2};
    m.fichiers = surLeSecond ? QList<Fichier>{f2, f1} : QList<Fichier>{f1, f2};
    m.remplacésAvant = surLeSecond ? 1 : 0;
    m.préparer = [typeCollection] { état().TypeCollection = typeCollection; };
    m.lire = [] { LireCollection(); };
    m.enregistrer = [] { EnregistrerCollection(); };
    m.mémoire = [&mg] { return magasinCollection().TexteCollection + '|' + magasinCollection().TexteCollection2; };
    m.ancienEnMémoire = a + '|' + a2;
    // Without its first the second is not read; without its second the first has a blank one.
    const QByteArray vide = surLeSecond ? a + '|' + Space(a.size()) : QByteArray("|");
    m.vide = [m, vide] { return m.mémoire() == vide; };
    m.modifier = [&mg, n, n2] { magasinCollection().TexteCollection = n, magasinCollection().TexteCollection2 = n2, magasinCollection().CollectionModifiée = true; };
    m.enAttente = [m, &mg, n, n2] { return magasinCollection().CollectionModifiée && m.mémoire() == n + '|' + n2; };
    return m;
  }

  // A section of the data file beside a sound portfolio file.
  Magasin section(const QString &extension, QByteArray *texte, bool *drapeau, std::function<void()> lire,
                  std::function<void()> enregistrer, const QByteArray &videEnMémoire) {
    Magasin m = simple(QStringLiteral("Maison") + extension, texte, drapeau, std::move(lire), std::move(enregistrer));
    const QByteArray a = Space(800) + "ancienne section " + extension.toLatin1();
    const QByteArray n = Space(800) + "section saisie " + extension.toLatin1();
    m.fichiers.first().ancien = a;
    m.fichiers.first().nouveau = n;
    m.ancienEnMémoire = a;
    m.préparer = [this] { écrire(QStringLiteral("donnees/Maison.ACH"), enConteneur(texteACH())); };
    m.vide = [texte, videEnMémoire] { return *texte == videEnMémoire; };
    m.modifier = [texte, drapeau, n] { *texte = n, *drapeau = true; };
    m.enAttente = [texte, drapeau, n] { return *drapeau && *texte == n; };
    return m;
  }

  // A settings file: mémoire is one of its values, its edit another.
  Magasin réglages(const QString &nom, const QString &fichier, const QByteArray &ancien,
                   std::function<void()> lire, std::function<void()> enregistrer,
                   std::function<QByteArray()> mémoire, const QByteArray &ancienEnMémoire,
                   const QByteArray &videEnMémoire, std::function<void()> modifier, std::function<bool()> enAttente, const QByteArray &marque) {
    Magasin m;
    m.nom = nom;
    m.genre = Genre::Réglages;
    m.fichiers = {{fichier, ancien, marque}};
    m.lire = std::move(lire);
    m.enregistrer = std::move(enregistrer);
    m.mémoire = mémoire;
    m.ancienEnMémoire = ancienEnMémoire;
    m.vide = [mémoire, videEnMémoire] { return mémoire() == videEnMémoire; };
    m.modifier = std::move(modifier);
    m.enAttente = std::move(enAttente);
    m.écritBon = [marque](const QByteArray &o) { return o.contains(marque); };
    return m;
  }

  // Each file of the store holds its new text (settings: its new value).
  void vérifierÉcrit(const Magasin &m) {
    for (const Fichier &x : m.fichiers) {
      const QByteArray o = octets(x.chemin);
      const QByteArray t = m.genre == Genre::Réglages ? o : texteDe(o);
      if (m.écritBon)
        QVERIFY2(m.écritBon(t), t.left(300).constData());
      else
        QCOMPARE(t, x.nouveau);
      QCOMPARE(restes(x.chemin), QStringList());
    }
  }

  QList<Magasin> tousLesMagasins() {
    auto &mg = magasins();
    QList<Magasin> l;
    l << simple("Symboles.foy", &magasinSymboles().TexteSymboles, &magasinSymboles().SymbolesModifiés, LireSymboles, [] { EnregistrerSymboles(); });
    l << simple("Memento.foy", &magasinMémento().TexteMémento, &magasinMémento().MémentoModifié, LireMémento, [] { EnregistrerMémento(); });
    l << simple("Bottin.foy", &magasinBottin().TexteBottin, &magasinBottin().BottinModifié, LireBottin, [] { EnregistrerBottin(); });
    l << simple("Souvenir.foy", &magasinSouvenirs().TexteSouvenirs, &magasinSouvenirs().SouvenirsModifiés, LireSouvenirs, [] { EnregistrerSouvenirs(); });
    const QStringList catalogues = {"Musique.foy", "Films.foy", "Livres.foy", "Logiciel.foy"};
    for (int t = 1; t <= 4; ++t)
      l << simple(catalogues[t - 1], &magasinCollection().TexteCollection, &magasinCollection().CollectionModifiée, LireCollection,
                  [] { EnregistrerCollection(); }, t);
    l << paire("Recettes.foy", "Recette2.foy", 5, false) << paire("Recettes.foy", "Recette2.foy", 5, true);
    l << paire("Carnet.foy", "Carnet2.foy", 6, false) << paire("Carnet.foy", "Carnet2.foy", 6, true);

    {
      Magasin album = simple("Vacances.ALB", &magasinAlbum().TexteAlbum, &magasinAlbum().AlbumModifié, LireAlbum,
                             [] { EnregistrerAlbum(dossierNatif(paramètres().DossierAlbums)); });
      album.fichiers.first().chemin = QStringLiteral("albums/Vacances.ALB");
      album.préparer = [&mg] { magasinAlbum().NomAlbum = "Vacances"; };
      l << album;
    }

    l << section(".INV", &magasinInventaire().TexteInventaire, &magasinInventaire().InventaireModifié, LireInventaire, [] { EnregistrerInventaire(); },
                 Space(800));
    l << section(".EMP", &magasinEmprunts().TexteEmprunts, &magasinEmprunts().EmpruntsModifiés, LireEmprunts, [] { EnregistrerEmprunts(); }, {});
    {
      static QByteArray blocs;
      Magasin b = section(".BUD", &blocs, &magasinBudget().BudgetModifié, LireBudget, [] { EnregistrerBudget(); }, {});
      b.fichiers.first().ancien = b.ancienEnMémoire = budget('A');
      b.fichiers.first().nouveau = budget('N');
      b.mémoire = [] {
        const auto &r = BlocsRevenus();
        return r[0] + CRLF + r[1] + CRLF + r[2] + CRLF;
      };
      // Nothing read: the three years with their default items.
      b.vide = [] {
        const auto &r = BlocsRevenus();
        for (int i = 0; i < 3; ++i)
          if (r[i].size() != LongueurBlocBudget || Mid(r[i], 6, 22) != "APension de vieillesse" ||
              r[i].left(4) != QByteArray::number(2025 + i))
            return false;
        return true;
      };
      b.modifier = [&mg] {
        for (int i = 0; i < 3; ++i) BlocsRevenus()[i] = blocBudget(2025 + i, 'N');
        magasinBudget().BudgetModifié = true;
      };
      b.enAttente = [b, &mg] { return magasinBudget().BudgetModifié && b.mémoire() == budget('N'); };
      l << b;
    }

    {
      Magasin p;
      p.nom = "Maison.ACH";
      p.fichiers = {{"donnees/Maison.ACH", texteACH(), {}}};
      p.fermeSiIllisible = p.fermeSiAbîmé = true;
      p.lire = [&mg] {
        OuvrirPortefeuille();
      };
      p.enregistrer = [] { EnregistrerPortefeuille(); };
      p.mémoire = [] { return portefeuille().ListeComptes; };
      p.ancienEnMémoire = Comptes;
      p.vide = [] { return portefeuille().ListeComptes.isEmpty() && état().NbTitres == 0; };
      p.modifier = [&mg] { portefeuille().ListeComptes = NouveauxComptes, magasinPortefeuille().PortefeuilleModifié = true; };
      p.enAttente = [&mg] { return magasinPortefeuille().PortefeuilleModifié && portefeuille().ListeComptes == NouveauxComptes; };
      // The accounts are the third line.
      p.écritBon = [](const QByteArray &t) { return t.split('\n').value(2) == NouveauxComptes + '\r'; };
      l << p;
    }
    {
      Magasin v;
      v.nom = "Maison.VEN";
      v.fichiers = {{"donnees/Maison.VEN", "2025 ancienne ligne\r\n", "2025 ligne corrigee\r\n2026 nouvelle ligne\r\n"}};
      v.fermeSiIllisible = true;
      v.préparer = [this] { écrire(QStringLiteral("donnees/Maison.ACH"), enConteneur(texteACH())); };
      v.lire = [&mg] {
        OuvrirPortefeuille();
      };
      v.enregistrer = [] { EnregistrerVentes(); };
      v.mémoire = [] { return BlocsRevenus()[0] + '|' + BlocsRevenus()[1]; };
      v.ancienEnMémoire = "2025 ancienne ligne|";
      v.vide = [v] { return v.mémoire() == "|"; };
      v.modifier = [] { BlocsRevenus()[0] = "2025 ligne corrigee", BlocsRevenus()[1] = "2026 nouvelle ligne"; };
      // No flag: the caller keeps the lines in memory.
      v.enAttente = [v] { return v.mémoire() == "2025 ligne corrigee|2026 nouvelle ligne"; };
      l << v;
    }

    Paramètres &p = paramètres();
    auto version = [&p] { return p.VersionInstallée; };
    auto modifierVersion = [&p] { p.VersionInstallée = "Avril 2009"; };
    auto versionEnAttente = [&p] { return p.VersionInstallée == "Avril 2009"; };
    l << réglages("defaut", "prog/defaut", défautType, ChargerParamètres, EcrireParamètres, version, "Mars 2008", "",
                  modifierVersion, versionEnAttente, "Avril 2009");
    l.last().remplacésAvant = 1;  // defaut1 goes first
    l << réglages("defaut1", "prog/defaut1", défautType, ChargerParamètres, EcrireParamètres, version, "Mars 2008", "",
                  modifierVersion, versionEnAttente, "Avril 2009");
    l << réglages(
        "defaut2", "donnees/defaut2", " 7 \r\n", [] { LireParamètresAffichage(); },
        [] { EcrireParamètresAffichage(); }, [&p] { return QByteArray::number(p.AideCachéeAchat); }, "7", "0",
        [&p] { p.DernierContact = 4321; }, [&p] { return p.DernierContact == 4321; }, " 4321 ");
    auto disposition = [&p] { return QByteArray::number(p.DispositionPhoto); };
    auto modifierPhotos = [&p] { p.DossierPhotos = "/photos/nouvelles/"; };
    auto photosEnAttente = [&p] { return p.DossierPhotos == "/photos/nouvelles/"; };
    const QByteArray défaut3 = " 1 \r 1 \r\nP\rA\r\n";
    l << réglages(
        "defaut3", "prog/defaut3", défaut3, [] { LireParamètresAlbum(); }, [] { EcrireParamètresAlbum(); },
        disposition, "1", "0", modifierPhotos, photosEnAttente, "/photos/nouvelles/");
    l << réglages(
        "Temp/defaut3", "cache/foyalis/Temp/defaut3", défaut3,
        [this] { LireParamètresLecteur(chemin(QStringLiteral("diapo/"))); }, [] { EcrireParamètresLecteur(); },
        disposition, "1", "0", modifierPhotos, photosEnAttente, "/photos/nouvelles/");

    {
      Magasin r;
      r.nom = "Memento.foy (rappel)";
      r.genre = Genre::Rappel;
      // One record each.
      const QByteArray a(160, 'a'), n(160, 'n');
      r.fichiers = {{"donnees/Memento.foy", a, n}};
      r.lire = [this] {
        rappel.emplace();
        rappel->DossierDonnées = QFile::encodeName(chemin(QStringLiteral("donnees/")));
        lectureRappel = rappel->LireMémento(rappel->cheminAgenda());
      };
      r.enregistrer = [this] { écritureRappel = rappel->EnregistrerMémento(); };
      r.mémoire = [this] { return rappel->TexteMémento; };
      r.ancienEnMémoire = a;
      r.vide = [this] { return rappel->TexteMémento.isEmpty() && !rappel->MémentoModifié; };
      r.modifier = [this, n] { rappel->TexteMémento = n, rappel->MémentoModifié = true; };
      r.enAttente = [] { return true; };
      l << r;
    }
    return l;
  }

 private slots:
  void initTestCase() { préparerBoîtesDeTest(); }

  void init() {
    réinitialiserPourTests();
    dossier = new DossierTest;
    for (const char *d : {"donnees", "albums/~DISQUE~", "prog", "diapo", "cache/foyalis/Temp"})
      QVERIFY(QDir().mkpath(dossier->chemin(QString::fromLatin1(d))));
    fixerDossierLogiciel(dossier->chemin(QStringLiteral("prog/")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dossier->chemin(QStringLiteral("cache"))));
    fixerAujourdhui(QDate(2026, 6, 15));
    InstallerContrôleMotPasse({});
    magasins() = ÉtatMagasins{};
    état() = ÉtatProgramme{};
    for (QByteArray &b : BlocsRevenus()) b.clear();
    paramètres() = Paramètres{};
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin(QStringLiteral("donnees/")));
    paramètres().DossierAlbums = depuisÉcran(dossier->chemin(QStringLiteral("albums/")));
    paramètres().DossierGravure = dossier->chemin(QStringLiteral("albums/~DISQUE~/"));
    état().NomFichier = "Maison";
    rappel.reset();
    Boites::effacer();
  }

  void cleanup() {
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    chemins_essai::retirerPannes();
    rappel.reset();
    delete dossier;
    dossier = nullptr;
  }

  void panneDeFichier_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("panne");
    const QList<Magasin> l = tousLesMagasins();
    for (int i = 0; i < l.size(); ++i)
      for (int p = Absent; p <= LectureSeule; ++p) {
        // A settings file is plain text: no bytes of it are damaged.
        if (l[i].genre == Genre::Réglages && p == Abîmé) continue;
        QTest::addRow("%s %s", qPrintable(l[i].nom), nomPanne(Panne(p))) << i << p;
      }
  }
  void panneDeFichier() {
    QFETCH(int, indice);
    QFETCH(int, panne);
    const Panne pa = Panne(panne);
    const Magasin m = tousLesMagasins()[indice];
    const Fichier &f = m.fichiers.first();
    const QString nom = QFileInfo(f.chemin).fileName();
    const bool illisible = pa == Refusé || pa == ErreurLecture || pa == Dossier;
    const bool rappelé = m.genre == Genre::Rappel;
    auto octetsAnciens = [&m](const Fichier &x) { return m.genre == Genre::Réglages ? x.ancien : enConteneur(x.ancien); };
    auto répondre = [](bool b) {
      if (b) Boites::répondre(vbOK);
    };
    QList<Boites::Vue> &vues = Boites::vues();

    if (m.préparer) m.préparer();
    for (const Fichier &x : m.fichiers)
      if (&x != &f || pa != Absent) écrire(x.chemin, octetsAnciens(x));
    if (pa == Dossier) {
      QVERIFY(QFile::remove(chemin(f.chemin)));
      QVERIFY(QDir().mkdir(chemin(f.chemin)));
    }
    if (pa == Abîmé) écrire(f.chemin, Abîmés);
    // Once: what keeps the file from being written afterwards is its reader's word.
    if (pa == Refusé) chemins_essai::poserPanne(nom, Étape::Ouverture, EACCES, 1);
    if (pa == ErreurLecture) chemins_essai::poserPanne(nom, Étape::Lecture, EIO, 1);

    // The read: told once, naming the file and why; nothing of it is read.
    const bool ditÀLaLecture = !rappelé && (illisible || pa == Abîmé);
    répondre(ditÀLaLecture);
    m.lire();
    QCOMPARE(vues.size(), int(ditÀLaLecture));
    if (ditÀLaLecture) {
      QCOMPARE(vues[0].titre, QStringLiteral("Message"));
      const QString raison = pa == Refusé         ? QStringLiteral("l'accès en est refusé")
                             : pa == ErreurLecture ? QStringLiteral("erreur de lecture ou d'écriture sur le disque")
                                                   : QStringLiteral("c'est un dossier");
      const QString attendu =
          (m.genre == Genre::Réglages ? QStringLiteral("Le fichier de réglages « ") : QStringLiteral("Le fichier « ")) +
          affiché(f.chemin) +
          (pa == Abîmé ? QStringLiteral(" » est abîmé") : QStringLiteral(" » ne peut pas être lu : ") + raison + '.');
      QVERIFY2(vues[0].texte.startsWith(attendu), qPrintable(vues[0].texte));
    }
    if (rappelé)
      QCOMPARE(lectureRappel, pa == Absent                  ? Rappel::Lecture::Rien
                              : illisible || pa == Abîmé ? Rappel::Lecture::Illisible
                                                         : Rappel::Lecture::Lu);
    if (pa <= Abîmé)
      QVERIFY2(m.vide(), m.mémoire().left(200).constData());
    else
      QCOMPARE(m.mémoire(), m.ancienEnMémoire);
    // The damaged bytes are kept aside (the reminder leaves them to the program).
    if (pa == Abîmé) QCOMPARE(octets(f.chemin + ".abime"), rappelé ? QByteArray("<absent>") : Abîmés);
    if (illisible ? m.fermeSiIllisible : pa == Abîmé && m.fermeSiAbîmé) {
      // The data file is closed; its name comes back for the writes below.
      QVERIFY(état().NomFichier.isEmpty());
      état().NomFichier = "Maison";
    }
    vues.clear();

    QHash<QString, QByteArray> avant;
    for (const Fichier &x : m.fichiers) avant[x.chemin] = octets(x.chemin);
    switch (pa) {
      case Plein: chemins_essai::poserPanne(nom, Étape::Écriture, ENOSPC); break;
      case VidageRaté: chemins_essai::poserPanne(nom, Étape::Vidage, EIO); break;
      case RenommageRaté: chemins_essai::poserPanne(nom, Étape::Renommage, EIO); break;
      case Arrêté: chemins_essai::arrêtAprèsRemplacements = m.remplacésAvant; break;
      case LectureSeule: QCOMPARE(::chmod(QFile::encodeName(chemin(f.chemin)).constData(), 0444), 0); break;
      default: break;
    }

    if (rappelé && (illisible || pa == Abîmé)) {
      // Nothing was shown, nothing is written.
      m.enregistrer();
      QCOMPARE(écritureRappel, Rappel::Écriture::Rien);
      QCOMPARE(octets(f.chemin), avant[f.chemin]);
    } else {
      // The save: a file not read in this run is not written over; a write
      // that fails leaves the old bytes; either is told once, and the edit stays.
      m.modifier();
      const bool échec = illisible || pa >= Plein;
      const bool dit = échec && (m.genre == Genre::Magasin || (m.genre == Genre::Réglages && !illisible));
      répondre(dit);
      m.enregistrer();
      QCOMPARE(vues.size(), int(dit));
      if (dit) {
        QCOMPARE(vues[0].titre, QStringLiteral("Message"));
        const QString nomDit = illisible || m.ditÀLÉcriture.isEmpty() ? f.chemin : m.ditÀLÉcriture;
        const QString attendu =
            m.genre == Genre::Réglages
                ? QStringLiteral("Le fichier de réglages « ") + affiché(nomDit) + QStringLiteral(" » n'a pas pu être enregistré.")
            : illisible ? QStringLiteral("Le fichier « ") + affiché(nomDit) +
                              QStringLiteral(" » n'est pas enregistré : il n'a pas pu être lu pendant cette séance")
            : pa == LectureSeule
                ? QStringLiteral("Le fichier « ") + affiché(nomDit) +
                      QStringLiteral(" » n'a pas pu être enregistré : il est en lecture seule.")
                : QStringLiteral("Le fichier « ") + affiché(nomDit) + QStringLiteral(" » n'a pas pu être enregistré.");
        QVERIFY2(vues[0].texte.startsWith(attendu), qPrintable(vues[0].texte));
      }
      if (rappelé) QCOMPARE(écritureRappel, échec ? Rappel::Écriture::Échec : Rappel::Écriture::Écrit);
      if (!échec) {
        vérifierÉcrit(m);
        if (pa == Abîmé) QCOMPARE(octets(f.chemin + ".abime"), Abîmés);
        return;
      }
      // A stop between two files of a pair is a kill: the first is through,
      // and the commit's record finishes it at the next reading.
      const bool coupée = pa == Arrêté && m.remplacésAvant > 0 && m.fichiers.size() > 1;
      for (const Fichier &x : m.fichiers) {
        if (coupée && &x != &f)
          QCOMPARE(texteDe(octets(x.chemin)), x.nouveau);
        else
          QCOMPARE(octets(x.chemin), avant[x.chemin]);
        if (!coupée) QCOMPARE(restes(x.chemin), QStringList());
      }
      // The file keeps the mode the user gave it.
      if (pa == LectureSeule) {
        struct stat é {};
        QCOMPARE(::stat(QFile::encodeName(chemin(f.chemin)).constData(), &é), 0);
        QCOMPARE(é.st_mode & 07777, 0444u);
        QCOMPARE(::chmod(QFile::encodeName(chemin(f.chemin)).constData(), 0644), 0);
      }
      if (rappelé) return;  // the reminder ends: its window told the user
      QVERIFY2(m.enAttente(), m.mémoire().left(200).constData());
      vues.clear();

      if (coupée) {
        const QByteArray premier = octets(m.fichiers[1].chemin), second = octets(f.chemin);
        chemins_essai::retirerPannes();
        // Had the program ended at the stop, the next run's reading finishes
        // the commit: both new, nothing told, nothing left.
        m.lire();
        QVERIFY(vues.isEmpty());
        QCOMPARE(m.mémoire(), m.fichiers[1].nouveau + '|' + f.nouveau);
        for (const Fichier &x : m.fichiers) QCOMPARE(restes(x.chemin), QStringList());
        QCOMPARE(QDir(chemin(QStringLiteral("donnees"))).entryList({".~engagement*"}, QDir::Files | QDir::Hidden),
                 QStringList());
        // In this run the edit is still there: the next save writes both.
        m.modifier();
        m.enregistrer();
        QVERIFY(vues.isEmpty());
        vérifierÉcrit(m);
        // Two files that do not go together all the same (copied in by hand):
        // both kept aside, told once, the first read with a blank second.
        écrire(m.fichiers[1].chemin, premier);
        écrire(f.chemin, second);
        répondre(true);
        m.lire();
        m.lire();
        QCOMPARE(vues.size(), 1);
        QVERIFY2(vues[0].texte.startsWith(QStringLiteral("Les fichiers « ") + affiché(m.fichiers[1].chemin) +
                                          QStringLiteral(" » et « ") + affiché(f.chemin) +
                                          QStringLiteral(" » ne vont pas ensemble")),
                 qPrintable(vues[0].texte));
        QCOMPARE(octets(m.fichiers[1].chemin + ".abime"), premier);
        QCOMPARE(octets(f.chemin + ".abime"), second);
        const QByteArray n = m.fichiers[1].nouveau;
        QCOMPARE(m.mémoire(), n + '|' + Space(n.size()));
        return;
      }
    }

    // The fault gone: a file that reads may be written again; the edit
    // kept in memory is written by the next save.
    chemins_essai::retirerPannes();
    vues.clear();
    if (illisible) {
      if (pa == Dossier) {
        QVERIFY(QDir().rmdir(chemin(f.chemin)));
        écrire(f.chemin, octetsAnciens(f));
      }
      m.lire();
      QVERIFY(vues.isEmpty());
      QCOMPARE(m.mémoire(), m.ancienEnMémoire);
      if (rappelé) {
        QCOMPARE(lectureRappel, Rappel::Lecture::Lu);
        return;
      }
      m.modifier();
    }
    if (rappelé) return;
    m.enregistrer();
    QVERIFY2(vues.isEmpty(), vues.isEmpty() ? "" : qPrintable(vues[0].texte));
    vérifierÉcrit(m);
  }

  // A pair killed at any step of its save: the next reading finds both old
  // or both new, whether the texts kept their length (a record deleted and
  // one added) or not, and tells nothing.
  void paireTuee_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("mêmeLongueur");
    QTest::addColumn<int>("étape");
    for (int type : {5, 6})
      for (bool même : {true, false})
        for (int étape = 0; étape <= 3; ++étape)
          QTest::addRow("%s, %s, arrêt %d", type == 5 ? "recettes" : "carnet",
                        même ? "même longueur" : "longueur changée", étape)
              << type << même << étape;
  }
  void paireTuee() {
    QFETCH(int, type);
    QFETCH(bool, mêmeLongueur);
    QFETCH(int, étape);
    const QString premier = type == 5 ? "donnees/Recettes.foy" : "donnees/Carnet.foy";
    const QString second = type == 5 ? "donnees/Recette2.foy" : "donnees/Carnet2.foy";
    const QByteArray a = "Rec-un    Rec-deux  Rec-trois ", a2 = "note-un   note-deux note-trois";
    // The second record deleted, a fourth added.
    const QByteArray n = mêmeLongueur ? "Rec-un    Rec-trois Rec-quatre" : "Rec-un    Rec-trois ";
    const QByteArray n2 = mêmeLongueur ? "note-un   note-troisnote-quatr" : "note-un   note-trois";
    écrire(premier, enConteneur(a));
    écrire(second, enConteneur(a2));
    auto &c = magasinCollection();
    état().TypeCollection = type;
    LireCollection();
    QCOMPARE(c.TexteCollection + '|' + c.TexteCollection2, a + '|' + a2);
    c.TexteCollection = n;
    c.TexteCollection2 = n2;
    c.CollectionModifiée = true;
    chemins_essai::arrêtEngagementÀÉtape = étape;
    Boites::répondre(vbOK);  // the killed save's notice: nobody sees it after a real kill
    EnregistrerCollection();
    Boites::vues().clear();
    // The next run.
    c.TexteCollection.clear();
    c.TexteCollection2.clear();
    c.CollectionModifiée = false;
    LireCollection();
    QVERIFY2(Boites::vues().isEmpty(), qPrintable(Boites::vues().value(0).texte));
    const bool nouveaux = étape > 0;
    QCOMPARE(c.TexteCollection + '|' + c.TexteCollection2, nouveaux ? n + '|' + n2 : a + '|' + a2);
    QCOMPARE(texteDe(octets(premier)), nouveaux ? n : a);
    QCOMPARE(texteDe(octets(second)), nouveaux ? n2 : a2);
    QCOMPARE(QDir(chemin("donnees")).entryList({".~engagement*"}, QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!QFile::exists(chemin(premier + ".abime")));
  }

  // An edit kept after a failed write stays to be written when another
  // screen reads its own store in the meantime.
  void attenteGardeeQuandUnAutreEstLu_data() {
    QTest::addColumn<QString>("magasin");
    QTest::addColumn<int>("lecteur");
    for (const char *m : {"Maison.ACH", "Bottin.foy"})
      for (int l = 0; l < 3; ++l) {
        if (l == 2 && QByteArray(m) == "Bottin.foy") continue;
        static const char *const noms[] = {"souvenirs", "catalogue", "contacts"};
        QTest::addRow("%s, %s lus", m, noms[l]) << QString::fromLatin1(m) << l;
      }
  }
  void attenteGardeeQuandUnAutreEstLu() {
    QFETCH(QString, magasin);
    QFETCH(int, lecteur);
    std::optional<Magasin> trouvé;
    for (const Magasin &x : tousLesMagasins())
      if (x.nom == magasin) trouvé = x;
    QVERIFY(trouvé);
    const Magasin &m = *trouvé;
    const Fichier &f = m.fichiers.first();
    if (m.préparer) m.préparer();
    for (const Fichier &x : m.fichiers) écrire(x.chemin, enConteneur(x.ancien));
    m.lire();
    m.modifier();
    chemins_essai::poserPanne(QFileInfo(f.chemin).fileName(), Étape::Écriture, ENOSPC);
    Boites::répondre(vbOK);
    m.enregistrer();
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(m.enAttente());
    chemins_essai::retirerPannes();

    if (lecteur == 0) LireSouvenirs();
    else if (lecteur == 1) {
      état().TypeCollection = 3;
      LireCollection();
    } else LireBottin();
    QVERIFY(m.enAttente());
    m.enregistrer();
    QCOMPARE(Boites::vues().size(), 1);
    vérifierÉcrit(m);
  }
};

QTEST_GUILESS_MAIN(TestPannes)
#include "tst_pannes.moc"
