/*
 * Drives the editing screen of the catalogues as a user would, with clicks and keys, then checks
 * the widgets, the stores in memory and the files. Kind 0 is the souvenir album with its own
 * store; kinds 1 to 6 share the collection store, and état().TypeCollection tells which one it
 * holds. A test opens a screen with ouvrir, types records with saisir or nouvelleFiche, and
 * commits the record in hand by a click elsewhere or by closing the screen. Message boxes are
 * answered from a queue filled before the gesture that opens them, and cleanup checks that no
 * answer is left over.
 */
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#include "catalogues/catalogue.h"
#include "catalogues/screens/editeurcatalogue.h"
#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"
#include "support/fenetres.h"

namespace {


// Returns 0 for a file stat cannot reach. encodeName turns the path into the bytes the file system
// uses, which accented names need.
quint64 inode(const QString &chemin) {
  struct stat s {};
  return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 ? quint64(s.st_ino) : 0;
}

}  // namespace

class TestEditeurCatalogue : public QObject {
  Q_OBJECT
  DossierTest *dossier = nullptr;

  QString donnée(const QString &nom) const { return dossier->chemin(QStringLiteral("donnees/") + nom); }

  // Opens the editor for a kind and returns it once it is active and loaded, or nullptr, which the
  // callers check. The collection store is emptied when the kind changes, so the new screen does
  // not take over records laid out for another kind. When TypeCollection already has that kind the
  // texts are kept: limites and transmissionDepuisUneRecherche set it beforehand, so that the
  // store they built reaches the screen.
  EditeurCatalogue *ouvrir(int type, const Ouverture &ouverture = {}) {
    if (type > 0) {
      if (état().TypeCollection != type) {
        magasinCollection().TexteCollection.clear();
        magasinCollection().TexteCollection2.clear();
      }
      état().TypeCollection = type;
    }
    // The caller's Ouverture is const, often the default one, so the kind is set in a copy.
    Ouverture o = ouverture;
    o.typeCollection = type;
    auto *e = qobject_cast<EditeurCatalogue *>(chargerÉcran(type == 0 ? "souvenir" : "disque", o));
    if (!e) return nullptr;
    e->activateWindow();
    // Focus checks and typed keys need an active window, and the loading may still be going on
    // after that, hence two waits, each with a limit.
    if (!QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    if (!QTest::qWaitFor([e] { return e->chargementTerminé(); }, attente::Borne)) return nullptr;
    return e;
  }
  static void cliquerLigne(QListWidget *l, int rang, bool double_ = false) {
    QListWidgetItem *it = l->item(rang);
    // A row of -1 from rangDe gives no item and fails here. QVERIFY leaves only this helper: the
    // caller goes on with its next line.
    QVERIFY(it);
    // visualItemRect gives viewport coordinates, so a row out of view has to be scrolled in first.
    // The click goes to the viewport because that is the widget that receives the mouse in a list.
    l->scrollToItem(it);
    const QPoint p = l->visualItemRect(it).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    if (double_) QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
  }
  // Exact text, first match, -1 when absent. In the category list row 0 is the line for all
  // categories, so a real category has a row above 0.
  static int rangDe(QListWidget *l, const QString &texte) {
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == texte) return i;
    return -1;
  }
  static QStringList lignes(QListWidget *l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
  // Clicks into the field, types, then Enter.
  static void saisir(QWidget *champ, const QString &texte, bool entrée = true) {
    QTest::mouseClick(champ, Qt::LeftButton);
    QVERIFY(champ->hasFocus());
    // The old content is selected so that the typing replaces it; a combo box has a text to select
    // only when it is editable.
    if (auto *l = qobject_cast<QLineEdit *>(champ)) l->selectAll();
    if (auto *l = qobject_cast<QPlainTextEdit *>(champ)) l->selectAll();
    if (auto *c = qobject_cast<QComboBox *>(champ); c && c->lineEdit()) c->lineEdit()->selectAll();
    // An empty text has no key to press, so Backspace deletes the selection.
    if (texte.isEmpty()) QTest::keyClick(champ, Qt::Key_Backspace);
    // Each line break is sent as a Return key. An empty text still splits into one empty piece, so
    // the loop runs once without a Return.
    const QStringList paragraphes = texte.split(QLatin1Char('\n'));
    for (int i = 0; i < paragraphes.size(); ++i) {
      if (i > 0) QTest::keyClick(champ, Qt::Key_Return);
      frapper(champ, paragraphes[i]);
    }
    if (entrée) QTest::keyClick(champ, Qt::Key_Return);
  }
  // A record typed from the title to the category box, then committed by a
  // click on the category list's current row.
  void nouvelleFiche(EditeurCatalogue *e, const QStringList &champs, const QString &catégorie) {
    // Commits the record in hand, if there is one, and prepares a blank one. The record typed
    // below stays uncommitted until the next such click or the closing of the screen, so a caller
    // that wants it in the store has to do one or the other.
    cliquer(e->Command2(e->indexDescription() == 2 ? 7 : 7));
    // A null QString skips the field and leaves what the screen proposed, such as today's date; an
    // empty but non-null one would clear it. Enter follows each field before the description,
    // where Return would add a line break instead.
    for (int i = 0; i < champs.size(); ++i)
      if (!champs[i].isNull()) saisir(e->boîteChamp(i), champs[i], i < e->indexDescription());
    // With no category given the box keeps what it shows.
    if (!catégorie.isEmpty()) saisir(e->Combo2, catégorie);
  }
  // Counts the slots in the store, not the rows of the list: a blanked record counts until it is
  // cut out, and the blank slot kept for the next record can count too.
  int nombreFiches(int type) {
    return type == 0 ? Catalogue::souvenirs().nombreFiches() : Catalogue::collection().nombreFiches();
  }

 private slots:
  // chargerÉcran finds a screen by its name, so the screens are registered once, before any test
  // runs.
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransCatalogues();
  }
  void init() {
    // Screens still open save into the data folder when they close, so they are closed before that
    // folder is deleted.
    FermerÉcrans(0);
    delete dossier;
    dossier = new DossierTest;
    QDir().mkpath(dossier->chemin("donnees"));
    réinitialiserPourTests();
    état().ÉtapeDépart = 0;
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin("donnees/"));
    // A fixed day lets the tests compare the proposed date, and the one put for an empty entry,
    // with 2026-06-15.
    fixerAujourdhui(QDate(2026, 6, 15));
    QGuiApplication::clipboard()->clear();
  }
  void cleanup() {
    FermerÉcrans(0);
    // An answer still queued means that an expected message box never opened, which fails the test
    // even if its own checks passed.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }
  void cleanupTestCase() {
    delete dossier;
    dossier = nullptr;
  }

  void ouvertureDUnMagasinVide_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("légende");
    QTest::addColumn<QString>("compteur");
    QTest::newRow("souvenirs") << 0 << " Ajouter ou modifier des souvenirs"
                               << "11 catégories";
    QTest::newRow("musique") << 1 << " Modifier la musicothèque"
                             << "15 catégories";
    QTest::newRow("recettes") << 5 << " Modifier le livre de recettes"
                              << "27 catégories";
  }
  void ouvertureDUnMagasinVide() {
    QFETCH(int, type);
    QFETCH(QString, légende);
    QFETCH(QString, compteur);
    auto *e = ouvrir(type);
    QVERIFY(e);
    QCOMPARE(nomÉcranOuvert(), type == 0 ? QStringLiteral("souvenir") : QStringLiteral("disque"));
    QCOMPARE(e->Label2->text(), légende);
    // The counters sit at other indexes in the two layouts: Label3 6 and 7 for the souvenirs, 8
    // and 9 for the collections. The category counter leaves out the row for all categories.
    QCOMPARE(e->Label3(type == 0 ? 7 : 9)->text(), compteur);
    QCOMPARE(e->List1(0)->item(0)->text(), " Toutes les catégories ");
    QCOMPARE(e->List1(1)->count(), 0);
    QCOMPARE(e->Label3(type == 0 ? 6 : 8)->text(), "0 item");
    QCOMPARE(e->Commande1(1)->text(), "Explorer " + genreCatalogue(type).nom);
    QVERIFY(e->boîteChamp(0)->hasFocus());
    // Positions are offsets from 0 in the store's text: the header takes the first 1650
    // characters, so an empty store offers its first slot there.
    QCOMPARE(e->positionCourante(), 1650);
    if (type == 0) QCOMPARE(e->Text1(1)->text(), "2026-06-15");
    // Labels of the kind.
    QCOMPARE(e->Label3(2)->text(), genreCatalogue(type).étiquettes[0]);
  }

  void ficheTapeeEnregistreeEtListee_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("champs");
    QTest::newRow("souvenirs") << 0 << QStringList{"Naissance de Maëlle", "2001-3-4", "Un beau jour."};
    QTest::newRow("musique") << 1 << QStringList{"Neuvième symphonie", "CD234", "Orchestre", "Varenko", "Hymne"};
    QTest::newRow("carnet") << 6 << QStringList{"Code du garage", "2020", "Voisin", "555-1234", "Porte 2"};
  }
  void ficheTapeeEnregistreeEtListee() {
    QFETCH(int, type);
    QFETCH(QStringList, champs);
    auto *e = ouvrir(type);
    QVERIFY(e);
    // Enter goes through the fields, then the category is confirmed.
    for (int i = 0; i < champs.size(); ++i) {
      QVERIFY(e->boîteChamp(i)->hasFocus());
      if (type == 0 && i == 1) e->Text1(1)->selectAll();  // today's date is proposed
      frapper(e->boîteChamp(i), champs[i]);
      // Enter moves on from each field but the description; there Tab leads to the category box,
      // and a second Tab back to the title.
      if (i < e->indexDescription()) QTest::keyClick(e->boîteChamp(i), Qt::Key_Return);
    }
    QTest::keyClick(e->boîteChamp(e->indexDescription()), Qt::Key_Tab);
    ATTENDRE(e->Combo2->hasFocus());
    QTest::keyClick(e->Combo2, Qt::Key_Tab);
    ATTENDRE(e->boîteChamp(0)->hasFocus());
    QVERIFY(e->ficheModifiée());
    cliquer(e->Command2(7));  // "Ajouter ..." commits the record first
    QCOMPARE(lignes(e->List1(1)), QStringList{champs[0]});
    QCOMPARE(e->Label3(type == 0 ? 6 : 8)->text(), "1 item");
    Catalogue c = type == 0 ? Catalogue::souvenirs() : Catalogue::collection();
    QCOMPARE(c.titre(1650), depuisÉcran(champs[0]));
    // Typed as 2001-3-4, the date is stored with a two-digit month and day.
    if (type == 0) QCOMPARE(c.LireChamp(1650, 1), "2001-03-04");
    QCOMPARE(c.LireChamp(1650, e->indexDescription()), depuisÉcran(champs.last()));
    // The category was never touched, so the record takes the first one in the box's list, stored
    // as a code rather than a name.
    QCOMPARE(c.codeCatégorie(1650), c.codeDeNom(depuisÉcran(e->Combo2->itemText(0))));
    // Committing moves the editor on to the slot right after, one record length further.
    QCOMPARE(e->positionCourante(), 1650 + c.tailleFiche());
    // Saved when the screen closes.
    cliquer(e->Commande1(0));
    QVERIFY(QFile::exists(donnée(fichierCatalogue(type))));
    QVERIFY(!écranChargé(type == 0 ? "souvenir" : "disque"));
    if (type == 0) QVERIFY(magasinSouvenirs().TexteSouvenirs.isEmpty());
  }

  // A collection opened and left without a key typed is not written again.
  void ouvertureSansSaisieNEcritRien_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("musique") << 1;
    QTest::newRow("recettes") << 5;
    QTest::newRow("carnet") << 6;
  }
  void ouvertureSansSaisieNEcritRien() {
    QFETCH(int, type);
    auto *e = ouvrir(type);
    QVERIFY(e);
    nouvelleFiche(e, {"Tarte au sucre", "2020"}, QString());
    // Closing commits the pending record and writes the files, which gives the state to compare
    // with.
    cliquer(e->Commande1(0));
    QVERIFY(!écranChargé("disque"));
    // The files as saved, by their inodes (a replace makes a new one).
    const auto inodes = [this] {
      QMap<QString, quint64> r;
      for (const QFileInfo &f : QDir(donnée("")).entryInfoList(QDir::Files)) r[f.fileName()] = inode(f.filePath());
      return r;
    };
    const QMap<QString, quint64> avant = inodes();
    QVERIFY(avant.contains(fichierCatalogue(type)));
    // ouvrir keeps the store when the kind is unchanged, so it is emptied here to make the second
    // opening read the files.
    magasinCollection().TexteCollection.clear();
    magasinCollection().TexteCollection2.clear();
    e = ouvrir(type);
    QVERIFY(e);
    QCOMPARE(magasinCollection().CollectionModifiée, false);
    QVERIFY(!e->ficheModifiée());
    cliquer(e->Commande1(0));
    QVERIFY(!écranChargé("disque"));
    QCOMPARE(magasinCollection().CollectionModifiée, false);
    // Comparing whole maps also catches a file added or removed, not only one replaced.
    QCOMPARE(inodes(), avant);
    LireCollection();
    QCOMPARE(Catalogue::collection().titre(1650), "Tarte au sucre");
  }

  void changementDeCategorieDeplaceLaFiche() {
    auto *e = ouvrir(1);
    QVERIFY(e);
    nouvelleFiche(e, {"Abbey Road", "CD1"}, "Rock");
    nouvelleFiche(e, {"Kind of Blue"}, "Jazz");
    cliquer(e->Command2(7));
    // List the rock records only.
    cliquerLigne(e->List1(0), rangDe(e->List1(0), "Rock"));
    QCOMPARE(e->Label3(1)->text(), "Rock");
    QCOMPARE(lignes(e->List1(1)), QStringList{"Abbey Road"});
    QCOMPARE(e->Combo2->currentText(), "Rock");
    // Reading it, changing only its category, then another click commits.
    cliquerLigne(e->List1(1), 0);
    QCOMPARE(e->Text1(1)->text(), "CD1");
    // No Enter here: the click on the list below has to commit the change by itself.
    saisir(e->Combo2, "Pop", false);
    cliquerLigne(e->List1(1), 0);
    // The record was committed as a Pop one before the list was shown again, so nothing is left
    // under Rock.
    QCOMPARE(lignes(e->List1(1)), QStringList{});
    Catalogue c = Catalogue::collection();
    QCOMPARE(c.nomDeCode(c.codeCatégorie(1650)), "Pop");
    cliquerLigne(e->List1(0), rangDe(e->List1(0), "Pop"));
    QCOMPARE(lignes(e->List1(1)), QStringList{"Abbey Road"});
  }

  // Reached from the description by Tab, the category box offers its text
  // to be typed over; Ctrl+A selects it again.
  void categorieAtteinteAuClavier_data() {
    QTest::addColumn<bool>("toutChoisir");
    QTest::newRow("tapée par-dessus") << false;
    QTest::newRow("Ctrl+A puis tapée") << true;
  }
  void categorieAtteinteAuClavier() {
    QFETCH(bool, toutChoisir);
    auto *e = ouvrir(1);
    QVERIFY(e);
    nouvelleFiche(e, {"Abbey Road"}, "Rock");
    cliquer(e->Command2(7));
    QVERIFY(e->boîteChamp(0)->hasFocus());
    frapper(e->boîteChamp(0), "Kind of Blue");
    for (int i = 0; i < e->indexDescription(); ++i) {
      QVERIFY(e->boîteChamp(i)->hasFocus());
      QTest::keyClick(e->boîteChamp(i), Qt::Key_Return);
    }
    QTest::keyClick(e->boîteChamp(e->indexDescription()), Qt::Key_Tab);
    ATTENDRE(e->Combo2->hasFocus());
    // A new record starts with the category of the one before.
    QCOMPARE(e->Combo2->currentText(), "Rock");
    if (toutChoisir) {
      // End drops the selection made on arrival; without Ctrl+A the letters would then follow the
      // old text, as in RockJazz.
      QTest::keyClick(e->Combo2, Qt::Key_End);
      QTest::keyClick(e->Combo2, Qt::Key_A, Qt::ControlModifier);
    }
    frapper(e->Combo2, "Jazz");
    QCOMPARE(e->Combo2->currentText(), "Jazz");
    QTest::keyClick(e->Combo2, Qt::Key_Return);
    ATTENDRE(e->boîteChamp(0)->hasFocus());
    cliquer(e->Command2(7));  // commits the record
    Catalogue c = Catalogue::collection();
    // Abbey Road holds the first slot, so the new record is one record length after it.
    const int p = 1650 + c.tailleFiche();
    QCOMPARE(c.titre(p), "Kind of Blue");
    QCOMPARE(c.nomDeCode(c.codeCatégorie(p)), "Jazz");
  }

  void titreVideBlanchitLaFiche() {
    auto *e = ouvrir(0);
    QVERIFY(e);
    nouvelleFiche(e, {"Premier", QString(), "Un"}, QString());
    nouvelleFiche(e, {"Second", QString(), "Deux"}, QString());
    cliquer(e->Command2(7));
    QCOMPARE(lignes(e->List1(1)), QStringList({"Premier", "Second"}));
    cliquerLigne(e->List1(1), 0);
    saisir(e->Text1(0), QString(), false);
    cliquerLigne(e->List1(1), 1);
    QCOMPARE(e->Text1(0)->text(), "Second");
    // Mid counts from 1, so 1651 is offset 1650. A record committed without a title becomes 550
    // spaces in place: the positions of those after it do not move yet.
    QCOMPARE(Mid(magasinSouvenirs().TexteSouvenirs, 1651, 550), Space(550));
    // The next refresh of the list cuts it out; the record read follows.
    const int avant = nombreFiches(0);
    cliquerLigne(e->List1(0), 0);
    QCOMPARE(nombreFiches(0), avant - 1);
    QCOMPARE(lignes(e->List1(1)), QStringList({"Second"}));
    // Once the blank is cut out, Second slides down into the first slot; a position kept from
    // before the refresh would no longer point to the same record.
    QCOMPARE(Catalogue::souvenirs().titre(1650), "Second");
  }

  void renommerUneCategorie() {
    auto *e = ouvrir(1);
    QVERIFY(e);
    nouvelleFiche(e, {"Abbey Road"}, "Rock");
    cliquer(e->Command2(7));
    cliquerLigne(e->List1(0), rangDe(e->List1(0), "Rock"));
    // Forgets the boxes seen so far, so the indexes below start at 0.
    Boites::effacer();
    // A change of case only is refused with its message.
    Boites::répondreSaisie("rock");
    // Answers are used in the order of the boxes: the name entry first, then OK on the refusal.
    Boites::répondre(vbOK);
    cliquer(e->Command2(3));
    QCOMPARE(Boites::vues().size(), 2);
    QCOMPARE(Boites::vues()[0].titre, "Renommer la catégorie");
    QCOMPARE(Boites::vues()[0].défaut, "Rock");
    QCOMPARE(Boites::vues()[1].texte,
             "La catégorie «Rock» ne peut pas être remplacée par «rock» car cette dernière existe déjà.");
    QVERIFY(rangDe(e->List1(0), "Rock") > 0);
    // A new name keeps the code: the records follow, the category stays chosen.
    Boites::répondreSaisie("Rock alternatif");
    cliquer(e->Command2(3));
    QCOMPARE(rangDe(e->List1(0), "Rock"), -1);
    const int r = rangDe(e->List1(0), "Rock alternatif");
    QVERIFY(r > 0);
    QCOMPARE(e->List1(0)->currentRow(), r);
    QCOMPARE(e->rangChoisi(), r);
    cliquerLigne(e->List1(0), r);
    QCOMPARE(lignes(e->List1(1)), QStringList{"Abbey Road"});
    // Row 0 cannot be renamed.
    Boites::répondre(vbOK);
    cliquerLigne(e->List1(0), 0);
    cliquer(e->Command2(3));
    // The boxes of the steps before are still in the list, so the newest one is read with last().
    QCOMPARE(Boites::vues().last().texte, "La catégorie « Toutes les catégories » ne peut pas être renommée.");
  }

  // A new name that sorts before the chosen category pushes that category one row down, so a row
  // number kept from before would point to its neighbour. The count goes from the 15 default
  // categories to 16.
  void nouvelleCategorieAvantLaCategorieChoisie() {
    auto *e = ouvrir(1);
    QVERIFY(e);
    cliquerLigne(e->List1(0), rangDe(e->List1(0), "Techno"));
    Boites::effacer();
    // Queued for the question asked when the unknown name is confirmed with Enter.
    Boites::répondre(vbYes);
    // "Nouvelle" empties the box for the new name.
    cliquer(e->Command2(1));
    QVERIFY(e->Combo2->hasFocus());
    QCOMPARE(e->Combo2->currentText(), "");
    frapper(e->Combo2, "Acid jazz");
    QTest::keyClick(e->Combo2, Qt::Key_Return);
    QCOMPARE(Boites::vues()[0].texte,
             "La catégorie « Acid jazz » n'existe pas.\r\nDésirez-vous créer cette nouvelle catégorie?");
    QCOMPARE(e->Label3(9)->text(), "16 catégories");
    // The chosen category is still Techno, found again by its code.
    QCOMPARE(e->List1(0)->item(e->rangChoisi())->text(), "Techno");
    QCOMPARE(e->Combo2->currentText(), "Acid jazz");
    QVERIFY(e->Text1(0)->hasFocus());
    // Refused: the box keeps the focus.
    Boites::répondre(vbNo);
    saisir(e->Combo2, "Ska");
    QVERIFY(e->Combo2->hasFocus());
    QCOMPARE(e->Label3(9)->text(), "16 catégories");
  }

  void limites_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fiches");
    QTest::addColumn<QString>("catégories");
    QTest::newRow("souvenirs") << 0 << "L'album des souvenirs contient 2500 événements; c'est le maximum."
                               << "L'album des souvenirs contient 50 catégories différentes; c'est le maximum.";
    QTest::newRow("recettes") << 5 << "Le livre de recettes contient 2500 items; c'est le maximum."
                              << "Le livre de recettes contient 50 catégories différentes; c'est le maximum.";
  }
  void limites() {
    QFETCH(int, type);
    QFETCH(QString, fiches);
    QFETCH(QString, catégories);
    // A full store with 50 categories.
    QByteArray t, t2;
    // The store is built through Catalogue on local texts rather than typed. Categories are added
    // to the defaults until there are 50.
    Catalogue c(type, t, &t2);
    c.PréparerEntête();
    for (int k = c.catégories().size(); k < 50; ++k) c.CréerCatégorie("Sorte " + QByteArray::number(k));
    // LSet pads the title with spaces to a full record, so only the title and the category code
    // are filled in. positionCatégorie counts from 1, hence the -1 for the index.
    QByteArray fiche = LSet("Plein", c.tailleFiche());
    fiche[c.genre().positionCatégorie - 1] = 'A';
    t += fiche.repeated(2500);
    if (type == 0)
      magasinSouvenirs().TexteSouvenirs = t;
    else {
      magasinCollection().TexteCollection = t;
      // The second text goes in as blanks. TypeCollection is set just after, because ouvrir would
      // empty both texts if it saw another kind there.
      magasinCollection().TexteCollection2 = Space(t.size());
      état().TypeCollection = type;
    }
    auto *e = ouvrir(type);
    QVERIFY(e);
    // -1 means that no free slot was left to edit.
    QCOMPARE(e->positionCourante(), -1);
    QVERIFY(Boites::vues().isEmpty());  // no message while the screen loads
    // The first character typed into the empty title is refused.
    Boites::répondre(vbOK);
    QTest::mouseClick(e->Text1(0), Qt::LeftButton);
    QTest::keyClicks(e->Text1(0), "N");
    QCOMPARE(e->Text1(0)->text(), "");
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, fiches);
    QCOMPARE(Boites::vues()[0].titre, "Message");
    QCOMPARE(Boites::vues()[0].boutons, int(vbExclamation));
    // A 51st category is refused; the box keeps the name.
    Boites::répondre(vbYes);
    // Two boxes follow: the offer to create the category, accepted, then the refusal at 50.
    Boites::répondre(vbOK);
    saisir(e->Combo2, "Encore une");
    QCOMPARE(Boites::vues().last().texte, catégories);
    QCOMPARE(e->Combo2->currentText(), "Encore une");
    QVERIFY(e->Combo2->hasFocus());
    QCOMPARE(nombreFiches(type), 2500);
    // "Vider les lignes" at the limit tells it again.
    Boites::répondre(vbOK);
    cliquer(e->Command2(type == 0 ? 2 : 8));
    QCOMPARE(Boites::vues().last().texte, fiches);
  }

  void supprimerTout_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("question");
    QTest::newRow("souvenirs") << 0
                               << "Vous êtes sur le point de détruire TOUS les souvenirs.\r\n\r\n"
                                  "Désirez-vous supprimer TOUS les souvenirs?";
    QTest::newRow("recettes") << 5
                              << "Vous êtes sur le point de détruire TOUTES les données du livre de recettes.\r\n\r\n"
                                 "Désirez-vous supprimer TOUTES ces données?";
    QTest::newRow("livres") << 3
                            << "Vous êtes sur le point de détruire TOUTES les données de la bibliothèque.\r\n\r\n"
                               "Désirez-vous supprimer TOUTES ces données?";
  }
  void supprimerTout() {
    QFETCH(int, type);
    QFETCH(QString, question);
    auto *e = ouvrir(type);
    QVERIFY(e);
    nouvelleFiche(e, {"Un"}, QString());
    nouvelleFiche(e, {"Deux"}, QString());
    // Closing commits the second record and writes the file that the deletion has to remove.
    cliquer(e->Commande1(0));
    QVERIFY(QFile::exists(donnée(fichierCatalogue(type))));
    e = ouvrir(type);
    QVERIFY(e);
    QCOMPARE(e->List1(1)->count(), 2);
    // No: nothing goes.
    Boites::répondre(vbNo);
    cliquer(e->Commande1(2));
    QCOMPARE(Boites::vues()[0].texte, question);
    // The second button, No, is the default, so a stray Enter destroys nothing.
    QCOMPARE(Boites::vues()[0].boutons, int(vbYesNo | vbExclamation | vbDefaultButton2));
    QCOMPARE(e->List1(1)->count(), 2);
    // Yes: the files go, the defaults come back, a new record is the first.
    Boites::répondre(vbYes);
    cliquer(e->Commande1(2));
    QVERIFY(!QFile::exists(donnée(fichierCatalogue(type))));
    // The recipes' second file must not stay behind with text of records that no longer exist.
    if (type == 5) QVERIFY(!QFile::exists(donnée("Recette2.foy")));
    QCOMPARE(e->List1(1)->count(), 0);
    QCOMPARE(e->positionCourante(), 1650);
    // One row for each default category, plus the row for all of them.
    QCOMPARE(e->List1(0)->count(), genreCatalogue(type).catégoriesParDéfaut.size() + 1);
    QVERIFY(e->Text1(0)->hasFocus());
    nouvelleFiche(e, {"Trois"}, QString());
    cliquer(e->Command2(7));
    QCOMPARE(lignes(e->List1(1)), QStringList{"Trois"});
    QCOMPARE(nombreFiches(type), 2);  // the new record and the slot for the next
  }

  void datesDesSouvenirs_data() {
    QTest::addColumn<QString>("tapée");
    QTest::addColumn<QString>("gardée");
    QTest::addColumn<bool>("refusée");
    QTest::newRow("forme courte") << "2000-9-5"
                                  << "2000-09-05" << false;
    QTest::newRow("vide: aujourd'hui") << ""
                                       << "2026-06-15" << false;
    // 1000 and 999 stand on either side of the smallest year accepted.
    QTest::newRow("an 1000") << "1000-01-01"
                             << "1000-01-01" << false;
    QTest::newRow("an 999") << "999-01-01"
                            << "" << true;
    QTest::newRow("mois 13") << "2000-13-01"
                             << "" << true;
    // The letter o never enters the field, so 2o00-01-02 becomes 200-01-02 and is refused for its
    // year, like 999.
    QTest::newRow("lettres refusées à la frappe") << "2o00-01-02"
                                                  << "200-01-02" << true;
  }
  void datesDesSouvenirs() {
    QFETCH(QString, tapée);
    QFETCH(QString, gardée);
    QFETCH(bool, refusée);
    auto *e = ouvrir(0);
    QVERIFY(e);
    saisir(e->Text1(0), "Voyage");
    // A refused date opens its message as soon as Enter is pressed, so the answer has to be ready
    // before the typing.
    if (refusée) Boites::répondre(vbOK);
    saisir(e->Text1(1), tapée);
    if (!refusée) {
      QCOMPARE(e->Text1(1)->text(), gardée);
      QVERIFY(e->Text2(2)->hasFocus());
      cliquer(e->Command2(7));
      QCOMPARE(Catalogue::souvenirs().LireChamp(1650, 1), depuisÉcran(gardée));
      QVERIFY(Boites::vues().isEmpty());
      return;
    }
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte,
             "Écrire l'année, le mois et le jour\r\nde la date de l'événement.\r\nExemple : 2000-09-25");
    QVERIFY(e->Text1(1)->hasFocus());
    // The commit is stopped: the list click is not carried out.
    Boites::répondre(vbOK);
    // The click tries to commit, meets the same refusal and gives up: no record is listed and the
    // typed title stays.
    cliquer(e->Command2(7));
    QCOMPARE(e->List1(1)->count(), 0);
    QCOMPARE(e->Text1(0)->text(), "Voyage");
    QVERIFY(e->ficheModifiée());
    // Asked before the core's save, the screen commits silently with the
    // date as read (today's).
    engagerÉcranOuvert(Engagement::Fermeture);
    EnregistrerTout();
    // Still two boxes, one from Enter and one from the click: the commit for the closing asked
    // nothing.
    QCOMPARE(Boites::vues().size(), 2);
    LireSouvenirs();
    Catalogue c = Catalogue::souvenirs();
    QCOMPARE(c.titre(1650), "Voyage");
    QCOMPARE(c.LireChamp(1650, 1), "2026-06-15");
  }

  // Opens the editor the way a search hands over a record, with the category row and the position
  // as decimal texts. Records of kind 5 take 1180 characters, so the third one is at 1650 + 2 *
  // 1180 = 4010.
  void transmissionDepuisUneRecherche() {
    // A store whose last category holds the record handed over.
    QByteArray t, t2;
    Catalogue c(5, t, &t2);
    c.PréparerEntête();
    for (int i = 0; i < 4; ++i) {
      const int p = c.PlaceLibre();
      c.ÉcrireChamp(p, 0, "Recette " + QByteArray::number(i));
      c.ÉcrireCatégorie(p, i == 2 ? 'I' : 'A');
    }
    // 2100 letters exceed a whole record of 1180, so part of the description has to live in the
    // second text, and the screen must show both parts as one.
    c.ÉcrireChamp(1650 + 2 * 1180, 4, QByteArray(2100, 'v'));
    c.BlanchirFiche(1650);  // a blank record before it: not removed while pending
    // Row 0 is the line for all categories, so the last of n categories is on row n.
    const int rang = static_cast<int>(c.catégories().size());
    QCOMPARE(c.catégories().last().code, 'I');  // "Volailles et gibiers" sorts last
    état().TypeCollection = 5;
    magasinCollection().TexteCollection = t;
    magasinCollection().TexteCollection2 = t2;
    auto *e = ouvrir(5, Ouverture::sur(QByteArray::number(rang), {}, QByteArray::number(1650 + 2 * 1180)));
    QVERIFY(e);
    QCOMPARE(e->rangChoisi(), rang);
    QCOMPARE(e->List1(0)->currentRow(), rang);
    QCOMPARE(lignes(e->List1(1)), QStringList{"Recette 2"});
    QCOMPARE(e->Text1(0)->text(), "Recette 2");
    QCOMPARE(e->Text2(4)->toPlainText(), QString(2100, 'v'));
    QCOMPARE(e->Combo2->currentText(), "Volailles et gibiers");
    // Cutting out the blank record at this stage would have moved this one from 4010 to 2830, and
    // the position handed over would have been wrong.
    QCOMPARE(e->positionListée(), 1650 + 2 * 1180);
    // Committed, it is listed once.
    cliquer(e->Command2(7));
    QCOMPARE(lignes(e->List1(1)), QStringList{"Recette 2"});
    // The chosen row is remembered for each kind.
    QCOMPARE(paramètres().CatégoriesCollections[5], rang);
  }

  void presseParpiers() {
    auto *e = ouvrir(3);
    QVERIFY(e);
    saisir(e->Text1(0), "Les Misérables", false);
    // Copy the selection: the field keeps it whole.
    e->Text1(0)->setSelection(4, 10);
    // The selection starts at 4 and is 10 long, the word after the article. The click on the
    // button must leave the field its focus and its text; the caret ends at the start of the
    // selection.
    cliquer(e->Commande1(3));
    QCOMPARE(QGuiApplication::clipboard()->text(), "Misérables");
    QCOMPARE(e->Text1(0)->text(), "Les Misérables");
    QVERIFY(e->Text1(0)->hasFocus());
    QCOMPARE(e->Text1(0)->cursorPosition(), 4);
    QVERIFY(e->Commande1(4)->isEnabled());
    // Paste at the caret of the description.
    saisir(e->Text2(4), "Roman de ", false);
    // The caret is at the end of the typed text, so the pasted word lands there.
    cliquer(e->Commande1(4));
    QCOMPARE(e->Text2(4)->toPlainText(), "Roman de Misérables");
    // Cut from the title.
    QTest::mouseClick(e->Text1(0), Qt::LeftButton);
    e->Text1(0)->setSelection(0, 4);
    cliquer(e->Commande1(5));
    QCOMPARE(e->Text1(0)->text(), "Misérables");
    QCOMPARE(QGuiApplication::clipboard()->text(), "Les ");
    cliquer(e->Command2(7));
    // The cut title and the pasted text have to reach the record, not only the fields on the
    // screen.
    QCOMPARE(Catalogue::collection().titre(1650), depuisÉcran("Misérables"));
    QCOMPARE(Catalogue::collection().LireChamp(1650, 4), depuisÉcran("Roman de Misérables"));
    // An empty clipboard disables "Coller".
    QGuiApplication::clipboard()->clear();
    ATTENDRE(!e->Commande1(4)->isEnabled());
  }

  // A pasted text longer than the field's room: what fits goes in at the
  // caret (a line break counting two in the description) and the text after
  // the caret stays, by the button "Coller" and by the keyboard.
  void collageCoupeAuCurseur_data() {
    QTest::addColumn<bool>("description");
    QTest::addColumn<bool>("clavier");
    QTest::newRow("description, Coller") << true << false;
    QTest::newRow("description, Ctrl+V") << true << true;
    QTest::newRow("titre, Coller") << false << false;
    QTest::newRow("titre, Ctrl+V") << false << true;
  }
  void collageCoupeAuCurseur() {
    QFETCH(bool, description);
    QFETCH(bool, clavier);
    auto *e = ouvrir(0);
    QVERIFY(e);
    QWidget *champ = description ? static_cast<QWidget *>(e->Text2(2)) : e->Text1(0);
    saisir(champ, "Les Misérables", false);
    // Ten steps left put the caret before Misérables, so that there is text on both sides of it.
    for (int k = 0; k < 10; ++k) QTest::keyClick(champ, Qt::Key_Left);
    QString collé;  // 40 lines of 49 letters
    // The letter changes from line to line, so the result shows where the text was cut; 49 letters
    // and \r\n make 51 characters.
    for (int k = 0; k < 40; ++k) collé += QString(49, QLatin1Char('a' + k % 26)) + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(collé);
    if (clavier) {
      QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
    } else {
      ATTENDRE(e->Commande1(4)->isEnabled());
      cliquer(e->Commande1(4));
    }
    QString attendu = QStringLiteral("Les ");
    if (description) {
      // 498 - 14: nine lines of 51 as stored, then 25 letters.
      for (int k = 0; k < 9; ++k) attendu += QString(49, QLatin1Char('a' + k)) + QLatin1Char('\n');
      attendu += QString(25, QLatin1Char('j')) + QStringLiteral("Misérables");
      QCOMPARE(e->Text2(2)->toPlainText(), attendu);
    } else {
      // The title holds 40 characters: 40 - 14 leaves 26, and the first pasted line alone has 49
      // letters, so the cut falls inside it.
      attendu += QString(26, QLatin1Char('a')) + QStringLiteral("Misérables");
      QCOMPARE(e->Text1(0)->text(), attendu);
    }
  }

  void caracteresReservesEtLongueurs() {
    auto *e = ouvrir(0);
    QVERIFY(e);
    // The four reserved signs are dropped and the letters around them stay. These five letters
    // plus the 50 typed next would make 55, cut at 40.
    frapper(e->Text1(0), QString::fromUtf8("a¡b¾c«d»e"));
    QCOMPARE(e->Text1(0)->text(), "abcde");
    frapper(e->Text1(0), QString(50, 'x'));
    QCOMPARE(e->Text1(0)->text().size(), 40);
    frapper(e->Text2(2), QString(600, 'y'));
    QCOMPARE(e->Text2(2)->toPlainText().size(), 498);
    frapper(e->Combo2, QString(40, 'z'));
    QCOMPARE(e->Combo2->currentText().size(), 29);
  }

  void supprimerUneCategorieChoisie() {
    auto *e = ouvrir(0);
    QVERIFY(e);
    nouvelleFiche(e, {"Paris", QString(), "Tour"}, "Voyages");
    nouvelleFiche(e, {"Emploi", QString(), "Usine"}, "Emplois");
    cliquer(e->Command2(7));
    cliquerLigne(e->List1(0), rangDe(e->List1(0), "Voyages"));
    QVERIFY(e->rangChoisi() > 0);
    Boites::répondre(vbYes);
    cliquer(e->Command2(4));
    QCOMPARE(Boites::vues()[0].texte,
             "La suppression d'une catégorie détruit tous les souvenirs appartenant à cette catégorie.\r\n\r\n"
             "Désirez-vous supprimer la catégorie \r\n« Voyages » ?");
    // A deleted category cannot stay chosen, so the screen goes back to row 0 and lists what is
    // left. Paris went with its category, and the count drops from 11 to 10.
    QCOMPARE(e->rangChoisi(), 0);
    QCOMPARE(rangDe(e->List1(0), "Voyages"), -1);
    QCOMPARE(lignes(e->List1(1)), QStringList{"Emploi"});
    QCOMPARE(e->Label3(7)->text(), "10 catégories");
    // Deleting a record asks first.
    cliquerLigne(e->List1(1), 0);
    Boites::répondre(vbYes);
    cliquer(e->Command2(6));
    QCOMPARE(Boites::vues()[1].texte, "Désirez-vous supprimer le souvenir\r\n« Emploi » ?");
    QCOMPARE(e->List1(1)->count(), 0);
    Boites::répondre(vbOK);
    // After the deletion no record is chosen any more, so the button explains instead of asking.
    cliquer(e->Command2(6));
    QCOMPARE(Boites::vues()[2].texte,
             "Aucun souvenir n'a été choisi.\r\nDans la liste de gauche, cliquer sur le souvenir que vous désirez "
             "supprimer.");
  }

  void magasinAbimeGarde() {
    // What follows the prefix is not zlib data, so the store cannot be unpacked.
    QVERIFY(dossier->écrire("donnees/Souvenir.foy", QByteArray("\x16") + "100    " + "pas du zlib"));
    Boites::répondre(vbOK);
    auto *e = ouvrir(0);
    QVERIFY(e);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("abîmé")));
    nouvelleFiche(e, {"Nouveau"}, QString());
    // Closing writes a new Souvenir.foy over the unreadable one, so the old bytes survive only if
    // they were copied under another name.
    cliquer(e->Commande1(0));
    // The damaged bytes are kept aside; the new text is saved.
    QCOMPARE(dossier->lire("donnees/Souvenir.foy.abime"), QByteArray("\x16") + "100    " + "pas du zlib");
    LireSouvenirs();
    QCOMPARE(Catalogue::souvenirs().titre(1650), "Nouveau");
  }

  // Opening the screen while a password is pending has to empty the file name set beforehand.
  void controleDAccesALOuverture() {
    état().MotPasseEnAttente = true;
    état().NomFichier = "Maison";
    auto *e = ouvrir(2);
    QVERIFY(e);
    QVERIFY(état().NomFichier.isEmpty());
  }

  void explorerOuvreLaRecherche() {
    auto *e = ouvrir(4);
    QVERIFY(e);
    nouvelleFiche(e, {"Tableur"}, QString());
    // Leaving for the search commits the record and saves Logiciel.foy, while the store stays in
    // memory under the same kind.
    cliquer(e->Commande1(1));
    QVERIFY(écranChargé("rechdisq"));
    QCOMPARE(nomÉcranOuvert(), QStringLiteral("rechdisq"));
    QCOMPARE(état().TypeCollection, 4);
    QCOMPARE(Catalogue::collection().titre(1650), "Tableur");
    QVERIFY(QFile::exists(donnée("Logiciel.foy")));
  }

  // A slash stands for a line break of the balloon; bulles makes the same replacement before it
  // compares. The category box comes right after the description: for kind 6 the description is 4
  // and the category 5.
  void bulles_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("texte");
    QTest::newRow("souvenir, titre") << 0 << 0
                                     << "Ce titre servira à retracer le souvenir/dans la liste de gauche./Exemple : "
                                        "Naissance de Maëlle Tirand";
    QTest::newRow("souvenir, date") << 0 << 1 << "Indiquer la date de l'événement./Exemple : 2000-09-25.";
    QTest::newRow("musique, titre en trois lignes")
        << 1 << 0
        << "Écrire le titre du disque ou de la cassette./Ce titre servira à retracer le document dans la liste de "
           "gauche./Exemple : Neuvième symphonie de Varenko";
    QTest::newRow("livres, référence") << 3 << 1 << "Indiquer la cote que vous avez donnée au livre ou à la revue.";
    QTest::newRow("recettes, description")
        << 5 << 4
        << "Énumérer brièvement les ingrédients de cette recette/et décrire les étapes à suivre.(Maximum : 2200 "
           "caractères)/Pour accéder à la fenêtre suivante, appuyer sur « TAB ».";
    QTest::newRow("carnet, catégorie")
        << 6 << 5
        << "Cliquer sur la flèche pour voir toutes les catégories./Pour créer une catégorie, cliquer sur le bouton « "
           "Nouvelle »./Les notes du carnet peuvent être classées en 50 catégories.";
    QTest::newRow("logiciels, site") << 4 << 3
                                     << "Écrire un site Internet pour obtenir des informations/sur ce logiciel ou pour "
                                        "le télécharger.";
  }
  void bulles() {
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(QString, texte);
    // In the main window, as the user sees it.
    FenetrePrincipaleMontree fenêtre;
    QVERIFY(fenêtre.active());
    auto *e = ouvrir(type);
    QVERIFY(e && !e->isWindow());
    QWidget *champ = e->boîteChamp(index);
    // The category box is editable, so the click has to reach the line edit inside it.
    QTest::mouseClick(champ == e->Combo2 ? e->Combo2->lineEdit() : champ, Qt::LeftButton);
    QCOMPARE(e->bulleAffichée(), index);
    QCOMPARE(e->texteBulleAffichée().replace(QLatin1Char('\n'), QLatin1Char('/')), texte);
    // A field's balloon: its design place is the lower right corner; it
    // goes beside its field, over no control, inside the screen or beside
    // it in the main window's area, framed in red.
    const QString défaut = défautBulle(e->Image1, e, champ);
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
    bool cadre = false;
    // One visible frame among the balloon's children is enough.
    for (auto *f : e->Image1->findChildren<QFrame *>()) cadre |= f->isVisible();
    QVERIFY(cadre);
    capturer(e, QStringLiteral("bulle-champ-%1-%2.png").arg(type).arg(index));
  }

  void bullesAvecAideCachee() {
    // In the main window, as the user sees it.
    FenetrePrincipaleMontree fenêtre;
    QVERIFY(fenêtre.active());
    auto *e = ouvrir(2);
    QVERIFY(e && !e->isWindow());
    cliquer(e->Command2(9));
    QCOMPARE(e->Command2(9)->text(), "Afficher l'aide");
    // The choice is kept for each kind, with -1 for hidden.
    QCOMPARE(paramètres().AideCachéeCollections[2], -1);
    QTest::mouseClick(e->Text1(1), Qt::LeftButton);
    QVERIFY(!e->bulleVisible());
    // A top button's balloon still comes after the delay.
    QTest::mouseMove(e->Commande1(1), QPoint(10, 10));
    // A second, different point, so that the pointer moves inside the button after entering it.
    QTest::mouseMove(e->Commande1(1), QPoint(12, 11));
    // Balloons of buttons and of fields are told apart by one series of numbers: 21 belongs to
    // Commande1(1).
    QVERIFY(QTest::qWaitFor([e] { return e->bulleAffichée() == 21; }, attente::Borne));
    QCOMPARE(e->texteBulleAffichée().replace(QLatin1Char('\n'), QLatin1Char('/')),
             "Présenter les documents vidéo/qui répondent à certains critères.");
    // Near its button, over no control, inside the screen (or beside it in
    // the main window's area).
    const QString défaut = défautBulle(e->Image1, e, e->Commande1(1));
    QVERIFY2(défaut.isEmpty(), qPrintable(défaut));
    capturer(e, QStringLiteral("bulle-bouton.png"));
    // A move over the record list hides it.
    QTest::mouseMove(e->List1(1)->viewport(), QPoint(20, 20));
    QTest::mouseMove(e->List1(1)->viewport(), QPoint(25, 30));
    QVERIFY(!e->bulleVisible());
  }

  // Unlike the button's balloon in bullesAvecAideCachee, the one opened by a click in a field
  // outlives moves over the record list.
  void bulleDeChampResteSurLaListe() {
    auto *e = ouvrir(0);
    QVERIFY(e);
    QTest::mouseClick(e->Text1(1), Qt::LeftButton);
    QCOMPARE(e->bulleAffichée(), 1);
    QTest::mouseMove(e->List1(1)->viewport(), QPoint(20, 20));
    QTest::mouseMove(e->List1(1)->viewport(), QPoint(25, 30));
    QCOMPARE(e->bulleAffichée(), 1);
    QVERIFY(e->bulleVisible());
    // A click on the balloon hides it.
    QTest::mouseClick(e->Image1, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!e->bulleVisible());
  }

  // Makes pictures for a person to look at, so it is skipped unless the variable names a folder.
  // Both layouts are taken at two screen factors, and the file name carries the kind and the
  // factor.
  void captures() {
    const QString dossierCaptures = qEnvironmentVariable("FOYALIS_CAPTURES");
    if (dossierCaptures.isEmpty()) QSKIP("FOYALIS_CAPTURES not set");
    for (double facteur : {1.0, 1.6}) {
      // The factor is set before the screen is opened, so that the screen is built with it.
      Formes::définirFacteurÉcran(facteur);
      for (int type : {0, 5}) {
        auto *e = ouvrir(type);
        QVERIFY(e);
        const QStringList champs =
            type == 0
                ? QStringList{"Naissance de Maëlle Tirand", "2019-04-21",
                              "Née à 6 h 40 à l'hôpital Sainte-Justine.\nTrois kilos et demi."}
                : QStringList{
                      "Tarte au sucre", "8", "Grand-mère Lucie", "Sirop d'érable, crème",
                      "Mélanger la cassonade et la crème.\nVerser dans l'abaisse.\nCuire 35 minutes à 180 degrés."};
        nouvelleFiche(e, champs, type == 0 ? "Naissances" : "Pâtes et tartes");
        cliquer(e->Command2(7));
        cliquerLigne(e->List1(1), 0);
        QVERIFY(e->grab().save(dossierCaptures +
                               QStringLiteral("/%1-%2.png").arg(type == 0 ? "souvenir" : "recette").arg(facteur)));
        FermerÉcrans(0);
        // init does not run between the rounds of the loop, so the screen is closed and the stores
        // are replaced by new ones here.
        magasins() = ÉtatMagasins{};
      }
    }
    // Put back to 1 so that a screen opened afterwards has its normal size.
    Formes::définirFacteurÉcran(1.0);
  }
};

QTEST_MAIN(TestEditeurCatalogue)
#include "tst_editeurcatalogue.moc"
