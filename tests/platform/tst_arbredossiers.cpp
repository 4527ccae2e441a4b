/*
 * Drives the folder tree with real mouse clicks and key presses, then compares its model, current
 * index and click signals with a small set of folders built on disk. Every test gets a new folder
 * and a new tree filled with two named roots, Photos and Vide, under a virtual Bureau node.
 * Helpers find rows by their displayed name and act on them as a user would. Sub-folders are
 * listed only when their parent is first opened, so a test opens a node before it looks for rows
 * below it.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "platform/arbredossiers.h"
#include "support/controles.h"
#include "support/support.h"

class TestArbreDossiers : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;
  // Null between tests: cleanup deletes the tree and resets it, so the delete in init then does
  // nothing. The folder d stays until the next init or cleanupTestCase, and so outlives the tree
  // that shows it.
  ArbreDossiers *arbre = nullptr;

  // A QVERIFY that fails in a helper marks the test as failed but by default returns from the
  // helper alone, so the caller runs on.
  void dossier(const QString &chemin) { QVERIFY(QDir().mkpath(d->chemin(chemin))); }
  void fichier(const QString &chemin) { QVERIFY(d->écrire(chemin, "x")); }

  QModelIndex racine() const { return arbre->modele()->index(0, 0); }
  // Gives an invalid index when no row has that name. Qt takes an invalid parent as the top level,
  // so a misspelt name passed on as a parent reads the root's row, not an empty list.
  QModelIndex enfant(const QModelIndex &parent, const QString &nom) const {
    const QAbstractItemModel *m = arbre->modele();
    for (int r = 0; r < m->rowCount(parent); ++r)
      if (m->index(r, 0, parent).data().toString() == nom) return m->index(r, 0, parent);
    return {};
  }
  QStringList noms(const QModelIndex &parent) const {
    QStringList r;
    for (int i = 0; i < arbre->modele()->rowCount(parent); ++i)
      r << arbre->modele()->index(i, 0, parent).data().toString();
    return r;
  }
  // A click on the node's text in the shown tree.
  void cliquerNœud(const QModelIndex &i) {
    // Scrolling comes first: a row outside the viewport has no place where a click could land.
    arbre->scrollTo(i);
    const QRect r = arbre->visualRect(i);
    QVERIFY(r.isValid());
    QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(arbre->currentIndex(), i);
  }
  // The user opens or closes the node with the keyboard.
  void ouvrir(const QModelIndex &i) {
    // The click makes the node current, and the arrow key acts on the current node. Expansion is
    // not checked here, because indicateurRetire opens a node that turns out to have no children.
    cliquerNœud(i);
    QTest::keyClick(arbre, Qt::Key_Right);
  }
  void fermer(const QModelIndex &i) {
    cliquerNœud(i);
    QTest::keyClick(arbre, Qt::Key_Left);
    QVERIFY(!arbre->isExpanded(i));
  }

 private slots:
  void init() {
    réinitialiserPourTests();
    delete arbre;
    delete d;
    d = new DossierTest;
    // photos/: folders in a mixed order, a hidden one, a file; vide/ holds files only.
    for (const char *s :
         {"photos/b", "photos/.cachee", "photos/A", "photos/c10", "photos/c9", "photos/A/Noël", "vide", "autre"})
      dossier(s);
    fichier("photos/f.txt");
    fichier("photos/A/image.jpg");
    fichier("vide/note.txt");
    arbre = new ArbreDossiers;
    arbre->resize(320, 400);
    arbre->FillTree("Bureau", {{"Photos", d->chemin("photos")}, {"Vide", d->chemin("vide")}});
    arbre->show();
    arbre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(arbre, attente::Borne));
  }
  void cleanup() {
    delete arbre;
    arbre = nullptr;
  }
  void cleanupTestCase() { delete d; }

  void racineVirtuelleOuverte() {
    QCOMPARE(arbre->currentIndex(), racine());
    QVERIFY(arbre->isExpanded(racine()));
    QCOMPARE(noms(racine()), (QStringList{"Photos", "Vide"}));
    QSignalSpy clics(arbre, &ArbreDossiers::dossierClique);
    cliquerNœud(racine());
    cliquerNœud(enfant(racine(), "Photos"));
    // The root was already current, yet its click counts: the signal follows clicks, not changes
    // of the current node.
    QCOMPARE(clics.size(), 2);
    QCOMPARE(clics[0][0].toString(), QString());  // a virtual node has no folder
    QCOMPARE(clics[1][0].toString(), d->chemin("photos"));
  }

  void dossiersSeulsCachesComprisEnOrdreHumain() {
    const QModelIndex photos = enfant(racine(), "Photos");
    QVERIFY(arbre->modele()->hasChildren(photos));
    QCOMPARE(arbre->modele()->rowCount(photos), 0);  // not listed before its expansion
    ouvrir(photos);
    QVERIFY(arbre->isExpanded(photos));
    // Numbers sort by value, so c9 comes before c10, where plain character order would reverse
    // them. The file f.txt is left out.
    QCOMPARE(noms(photos), (QStringList{".cachee", "A", "b", "c9", "c10"}));
    QSignalSpy clics(arbre, &ArbreDossiers::dossierClique);
    const QModelIndex a = enfant(photos, "A");
    cliquerNœud(a);
    QCOMPARE(clics.last()[0].toString(), d->chemin("photos/A"));
    ouvrir(a);
    QCOMPARE(noms(a), QStringList{"Noël"});
    cliquerNœud(enfant(a, "Noël"));
    QCOMPARE(clics.last()[0].toString(), d->chemin("photos/A/Noël"));
  }

  void enfantsListesUneSeuleFois() {
    const QModelIndex photos = enfant(racine(), "Photos");
    ouvrir(photos);
    const int vivants = arbre->modele()->nœudsVivants();
    dossier("photos/nouveau");  // appears only at a refill
    fermer(photos);
    ouvrir(photos);
    QVERIFY(arbre->isExpanded(photos));
    QCOMPARE(noms(photos), (QStringList{".cachee", "A", "b", "c9", "c10"}));
    // An equal count of live nodes shows that reopening neither listed the folder again nor left
    // spare nodes behind.
    QCOMPARE(arbre->modele()->nœudsVivants(), vivants);
  }

  void indicateurRetire() {
    // Files only: no indicator from the start.
    QVERIFY(!arbre->modele()->hasChildren(enfant(racine(), "Vide")));
    // A folder whose sub-folder went away before its first expansion.
    const QModelIndex photos = enfant(racine(), "Photos");
    ouvrir(photos);
    const QModelIndex b = enfant(photos, "b");
    QVERIFY(!arbre->modele()->hasChildren(b));
    const QModelIndex a = enfant(photos, "A");
    QVERIFY(arbre->modele()->hasChildren(a));
    // Opening Photos gave A its indicator while Noël still existed. Noël goes before A is opened,
    // so only that opening can find A empty and drop the indicator.
    QVERIFY(QDir(d->chemin("photos/A/Noël")).removeRecursively());
    ouvrir(a);
    QVERIFY(!arbre->modele()->hasChildren(a));
    QCOMPARE(arbre->modele()->rowCount(a), 0);
    capturer(arbre, "arbredossiers.png");
  }

  void nouveauRemplissageSansReste() {
    const QModelIndex photos = enfant(racine(), "Photos");
    ouvrir(photos);
    ouvrir(enfant(photos, "A"));
    // The root, its 2 named folders, the 5 under Photos and Noël under A: 9 nodes.
    QCOMPARE(arbre->modele()->nœudsVivants(), 1 + 2 + 5 + 1);
    arbre->FillTree("Bureau", {{"Autre", d->chemin("autre")}});
    // The new root and Autre alone remain; the 9 earlier nodes are gone.
    QCOMPARE(arbre->modele()->nœudsVivants(), 2);
    QCOMPARE(arbre->modele()->rowCount(), 1);
    QCOMPARE(noms(racine()), QStringList{"Autre"});
  }

  void racinesDuBureau() {
    const QList<RacineDossier> r = ArbreDossiers::racinesBureau();
    QStringList chemins;
    for (const RacineDossier &x : r) {
      QVERIFY(QFileInfo(x.chemin).isDir());
      QVERIFY(!x.nom.isEmpty());
      chemins << x.chemin;
    }
    QVERIFY(chemins.contains(QDir::cleanPath(QDir::homePath())));
    QVERIFY(chemins.contains("/"));
    // removeDuplicates returns how many entries it took out, so 0 means that no folder is offered
    // twice.
    QCOMPARE(chemins.removeDuplicates(), 0);
    arbre->FillTree();
    QCOMPARE(arbre->Tag(racine()), QString());
    QCOMPARE(arbre->modele()->rowCount(racine()), r.size());
    QCOMPARE(arbre->Tag(arbre->modele()->index(0, 0, racine())), r.first().chemin);
  }
};

QTEST_MAIN(TestArbreDossiers)
#include "tst_arbredossiers.moc"
