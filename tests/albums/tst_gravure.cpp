#include <QDir>
#include <QFile>
#include <QtTest>

#include "albums/album.h"
#include "albums/gravure.h"
#include "core/conteneur.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

struct Item {
  char section;
  QByteArray photo, titre;
};
// Sections "-" Été, "." Hiver, "/" Vide; then the items.
QByteArray album(const QList<Item> &items) {
  QByteArray t = Space(LongueurEntêteAlbum);
  const QList<QPair<char, QByteArray>> s = {{'-', "Ete"}, {'.', "Hiver"}, {'/', "Vide"}};
  for (int i = 0; i < s.size(); ++i) {
    MidSet(t, 1 + LongueurCaseSection * i, QByteArray(1, s[i].first));
    MidSet(t, 2 + LongueurCaseSection * i, LSet(s[i].second, 30));
  }
  for (const Item &i : items) {
    const int p = t.size();
    t += Space(LongueurItem);
    if (i.titre.isEmpty()) continue;  // a free slot
    ÉcrireChampItem(t, p, ChampItem::Photo, i.photo);
    ÉcrireChampItem(t, p, ChampItem::Titre, i.titre);
    ÉcrireChampItem(t, p, ChampItem::Section, QByteArray(1, i.section));
  }
  return t;
}

}  // namespace

class TestGravure : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;
  QString albums, gravure, logiciel, bundle;

  void fichier(const QString &chemin, const QByteArray &contenu) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }
  PlacementGravure placement(const QByteArray &texte, const QByteArray &codes) {
    PlacementGravure p;
    p.nomAlbum = "Vacances";
    p.texteAlbum = texte;
    p.codes = codes;
    p.tailleCalculée = 3000000;
    p.dossierAlbums = albums;
    p.dossierGravure = gravure;
    p.dossierLogiciel = logiciel;
    p.dossierBundle = bundle;
    return p;
  }
  QStringList contenu(const QString &dossier) const {
    return QDir(dossier).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  }

 private slots:
  void init() {
    réinitialiserPourTests();
    delete d;
    d = new DossierTest;
    albums = d->chemin("albums/");
    gravure = albums + "~DISQUE~/";
    logiciel = d->chemin("prog/");
    bundle = logiciel + "lecteur/";
    QDir().mkpath(albums);
    for (const char *f : {"defaut3", "Diapo", "Diapo.sh", "ZORVIK.ICO"}) fichier(logiciel + f, f);
    fichier(bundle + "libQt6Core.so.6", "qt");
    paramètres().DossierAlbums = depuisÉcran(albums);
    paramètres().DossierGravure = gravure;
    fixerDossierLogiciel(logiciel);
  }
  void cleanupTestCase() { delete d; }

  void ficheGravure() {
    QCOMPARE(ContenuFicheGravure("-.", 1234567, 3), QByteArray("\"-.\"\r\n 1234567 \r\n 3 \r\n"));
    QCOMPARE(ContenuFicheGravure("", 0, 0), QByteArray("\"\"\r\n 0 \r\n 0 \r\n"));
  }

  // The player's size is that of the fixed entries that are there.
  void tailleDuLecteur() {
    QCOMPARE(TailleFichiersLecteur(logiciel, bundle), 7.0 + 5 + 8 + 10 + 2);
    QFile::remove(logiciel + "Diapo.sh");
    QCOMPARE(TailleFichiersLecteur(logiciel, bundle), 7.0 + 5 + 10 + 2);
    QCOMPARE(TailleFichiersLecteur(logiciel, d->chemin("absent/")), 7.0 + 5 + 10);
  }

  // The reduced album, the photos of kept items copied, the .inf file's
  // lines, the fixed entries (a missing one skipped) and the album in memory whole.
  void placer() {
    const QByteArray texte = album({{'-', "a.jpg", "A"},
                                    {'.', "b.jpg", "B"},
                                    {'-', "", "Sans photo"},
                                    {' ', "", ""},
                                    {'-', "manque.jpg", "Manque"},
                                    {'-', "c.jpg", "C"}});
    fichier(albums + "Vacances/a.jpg", QByteArray(1000, 'a'));
    fichier(albums + "Vacances/b.jpg", QByteArray(500, 'b'));
    fichier(albums + "Vacances/c.jpg", QByteArray(300, 'c'));
    QByteArray copie = texte;
    QCOMPARE(EcrireFichierCompressé(copie, albums + "Vacances.ALB", albums), RésultatÉcriture::Écrit);
    QFile::remove(logiciel + "Diapo.sh");  // a fixed entry missing: skipped

    PlacementGravure p = placement(texte, "-");
    QList<int> progrès;
    p.progrès = [&](int v) { progrès << v; };
    bool enregistré = false;
    p.enregistrer = [&] { enregistré = true; };
    qsizetype boîtesÀLaFin = -1;
    p.fin = [&] { boîtesÀLaFin = Boites::vues().size(); };
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    const IssuePlacement r = PlacerSectionsGravure(p);
    QVERIFY(r.placé);
    QVERIFY(enregistré);
    QCOMPARE(boîtesÀLaFin, qsizetype(1));  // after the question, before the closing message
    QCOMPARE(p.texteAlbum, texte);
    QCOMPARE(r.photos, 2);
    QCOMPARE(r.sansPhoto, 1);
    QVERIFY(Boites::vues()[0].texte.contains("contiennent 3 items."));
    QVERIFY(Boites::vues()[1].texte.startsWith("1 des items n'a pas été inclus"));

    QCOMPARE(contenu(gravure + "Vacances"), QStringList({"a.jpg", "c.jpg"}));
    QCOMPARE(contenu(gravure), QStringList({"Diapo", "Vacances", "Vacances.ALB", "Vacances.inf", "ZORVIK.ICO",
                                            "defaut3", "libQt6Core.so.6"}));
    QByteArray réduit;
    QCOMPARE(LireFichierCompressé(réduit, gravure + "Vacances.ALB"), ÉtatLecture::Lu);
    QCOMPARE(réduit, r.texteRéduit);
    QCOMPARE(réduit.size(), texte.size());
    QCOMPARE(LireFicheItem(réduit, DébutItem(0)).titre, QByteArray("A"));
    QVERIFY(LireFicheItem(réduit, DébutItem(1)).libre());  // another section
    QVERIFY(LireFicheItem(réduit, DébutItem(2)).libre());  // no photo
    QCOMPARE(LireFicheItem(réduit, DébutItem(4)).titre, QByteArray("Manque"));  // not copied, kept
    QCOMPARE(LireCaseSection(réduit, 0).code, (unsigned char)'-');
    QVERIFY(LireCaseSection(réduit, 1).libre());
    QVERIFY(LireCaseSection(réduit, 2).libre());

    const double total = 1000 + 300 + QFileInfo(gravure + "Vacances.ALB").size();
    QCOMPARE(QFile(gravure + "Vacances.inf").size() > 0, true);
    QFile inf(gravure + "Vacances.inf");
    QVERIFY(inf.open(QIODevice::ReadOnly));
    QCOMPARE(inf.readAll(), "\"-\"\r\n " + QByteArray::number(total, 'f', 0) + " \r\n 2 \r\n");
    QVERIFY(!progrès.isEmpty());
    for (int i = 1; i < progrès.size(); ++i) QCOMPARE(progrès[i] - progrès[i - 1], 5);
  }

  void refus_data() {
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<bool>("mots");
    QTest::addColumn<QString>("message");
    QTest::newRow("aucune section") << QByteArray() << false << MessageAucuneSectionGravure();
    QTest::newRow("mots de recherche") << QByteArray("-") << true << MessageMotsRechercheGravure();
    QTest::newRow("sans photos") << QByteArray("/") << false << MessageSectionsSansItems();
  }
  void refus() {
    QFETCH(QByteArray, codes);
    QFETCH(bool, mots);
    QFETCH(QString, message);
    PlacementGravure p = placement(album({{'/', "", "Sans photo"}, {'-', "a.jpg", "A"}}), codes);
    p.motsRecherche = mots;
    Boites::répondre(vbOK);
    QVERIFY(!PlacerSectionsGravure(p).placé);
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, message);
    QVERIFY(!QDir(gravure).exists());
  }

  // Placed again after Yes: its folder is emptied first; No places nothing.
  void placerDeNouveau() {
    const QByteArray texte = album({{'-', "a.jpg", "A"}, {'.', "b.jpg", "B"}});
    fichier(albums + "Vacances/a.jpg", "a");
    fichier(albums + "Vacances/b.jpg", "b");
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    QVERIFY(PlacerSectionsGravure(placement(texte, "-.")).placé);
    QCOMPARE(contenu(gravure + "Vacances"), QStringList({"a.jpg", "b.jpg"}));

    PlacementGravure p = placement(texte, ".");
    p.ligneGravure = "\"-.\"";
    Boites::répondre(vbNo);
    QVERIFY(!PlacerSectionsGravure(p).placé);
    QCOMPARE(contenu(gravure + "Vacances"), QStringList({"a.jpg", "b.jpg"}));
    Boites::répondre(vbYes);
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    QVERIFY(PlacerSectionsGravure(p).placé);
    QCOMPARE(contenu(gravure + "Vacances"), QStringList({"b.jpg"}));
  }

  void messageFin_data() {
    QTest::addColumn<int>("sansPhoto");
    QTest::addColumn<QString>("début");
    QTest::newRow("aucun") << 0 << "Avant de graver";
    QTest::newRow("un") << 1 << "1 des items n'a pas été inclus dans le diaporama à graver\r\n";
    QTest::newRow("trois") << 3 << "3 des items n'ont pas été inclus dans le diaporama à graver\r\n";
  }
  void messageFin() {
    QFETCH(int, sansPhoto);
    QFETCH(QString, début);
    QVERIFY2(MessageFinPlacement(sansPhoto).startsWith(début), qPrintable(MessageFinPlacement(sansPhoto)));
  }

  // The panel: entries with sizes and counts, the size with and without the
  // player's files, the instruction for one and two albums, a removal, the emptying.
  void panneau() {
    ContenuGravure c = LireContenuGravure(albums, 2441649);
    QCOMPARE(c.texteTaille, QString("0 Meg"));
    QVERIFY(c.entrées.isEmpty());
    fichier(gravure + "ZORVIK.ICO", "i");
    QCOMPARE(LireContenuGravure(albums, 2441649).texteTaille, QString("2,32 Megs"));

    fichier(gravure + "Vacances.inf", ContenuFicheGravure("-", 13107200, 34));
    fichier(gravure + "Vacances.ALB", "x");
    fichier(gravure + "Vacances/a.jpg", "a");
    c = LireContenuGravure(albums, 2441649);
    QCOMPARE(c.entrées.size(), 1);
    QCOMPARE(c.entrées[0].texte, QString("Vacances  (12,5 Megs ; 34 items)"));
    QVERIFY(c.consignes.contains("les 3 fichiers et le dossier contenu dans"));
    QVERIFY(c.instruction.contains("occupera 14,82 Megs sur un disque."));

    fichier(gravure + "Noël.inf", ContenuFicheGravure("-", 1048576, 1));
    fichier(gravure + "Noël.ALB", "x");
    fichier(gravure + "Noël/b.jpg", "b");
    c = LireContenuGravure(albums, 2441649);
    QCOMPARE(c.entrées.size(), 2);
    QCOMPARE(c.entrées[0].texte, QString("Noël  (1 Meg ; 1 item)"));
    QVERIFY(c.consignes.contains("les 5 fichiers et les 2 dossiers contenus dans"));
    QCOMPARE(NomEntréeGravure(c.entrées[0].texte), depuisÉcran("Noël"));
    QCOMPARE(NomEntréeGravure("Un (deux)  (1 Meg ; 1 item)"), QByteArray("Un (deux)"));

    EnleverAlbumGravure(gravure, depuisÉcran("Noël"));
    QCOMPARE(contenu(gravure), QStringList({"Vacances", "Vacances.ALB", "Vacances.inf", "ZORVIK.ICO"}));
    EnleverAlbumGravure(gravure, "..");  // never leaves the folder
    QVERIFY(QDir(gravure).exists());
    ViderDossierGravure(gravure);
    QVERIFY(!QDir(gravure).exists());
    QVERIFY(QDir(albums).exists());
  }
};

QTEST_GUILESS_MAIN(TestGravure)
#include "tst_gravure.moc"
