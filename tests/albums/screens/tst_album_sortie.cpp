// The album screen's edit mode left or moved to another item, album or
// screen while an edit is still in the editor: by its own commands, the
// main window's menus, the home panel's background click and the end of the
// program, all driven by clicks and keys in the shown, active main window.
// Each row ends with the edit kept in its own item (on disk once the screen
// is left), or dropped after the user was asked and said so.
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QStyleOptionViewItem>
#include <QtTest>

#include "albums/album.h"
#include "albums/gestionalbums.h"
#include "albums/screens/album.h"
#include "albums/screens/album2.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {


// Sections '-' Divers and '.' Sapin; items Boule (Sapin) and Neige (Divers).
QByteArray albumNoël() {
  QByteArray t = Space(LongueurEntêteAlbum);
  MidSet(t, 1, 1, "-");
  MidSet(t, 2, 30, LSet("Divers", 30));
  MidSet(t, 1 + LongueurCaseSection, 1, ".");
  MidSet(t, 2 + LongueurCaseSection, 30, LSet("Sapin", 30));
  for (const auto &[code, titre] : {std::pair{'.', "Boule"}, std::pair{'-', "Neige"}}) {
    const int offset = static_cast<int>(t.size());
    ÉcrireChampItem(t, offset, ChampItem::Titre, titre);
    ÉcrireChampItem(t, offset, ChampItem::Section, QByteArray(1, code));
  }
  return t;
}

// The titled items of an album text, "title/section code", in their order.
QStringList items(const QByteArray &t) {
  QStringList l;
  for (int offset = LongueurEntêteAlbum; offset + LongueurItem <= t.size(); offset += LongueurItem) {
    const FicheItem f = LireFicheItem(t, offset);
    if (!Trim(f.titre).isEmpty())
      l << versÉcran(Trim(f.titre)) + QLatin1Char('/') + QLatin1Char(f.section ? char(f.section) : ' ');
  }
  return l;
}

// A screen to go to by the menu.
class Ailleurs : public Ecran {
 public:
  Ailleurs() : Ecran(4000, 2000) { barreTitre(QStringLiteral("Ailleurs")); }
};

enum Édition { Titre, Section, NouvelItem, SansTitre };
enum Commande {
  AutreItem,
  BoîteSections,
  AutreAlbum,
  Fermer,
  Visionnement,
  DossierAlbums,
  SupprimerAutre,
  VisionnerAutre,
  Menu,
  Accueil,
  Quitter,
  FermetureFenêtre
};

}  // namespace

class TestAlbumSortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  FenetrePrincipale *&fenêtre = essai.f;
  int &quitter = essai.quitter;
  std::unique_ptr<DossierTest> &dossier = essai.dossier;

  QString albums() const { return dossier->chemin("albums/"); }
  static Album *écran() { return qobject_cast<Album *>(écranChargé("Album")); }

  void écrireAlbum(const QString &nom, QByteArray texte) {
    QCOMPARE(EcrireFichierCompressé(texte, albums() + nom + ".ALB", albums()), RésultatÉcriture::Écrit);
    QVERIFY(QDir().mkpath(albums() + nom));
  }
  QByteArray lireAlbum(const QString &nom) const {
    QByteArray t;
    LireFichierCompressé(t, albums() + nom + ".ALB");
    return t;
  }
  static int ligne(QListWidget *l, const QString &texte) {
    const auto t = l->findItems(texte, Qt::MatchExactly);
    return t.isEmpty() ? -1 : l->row(t.first());
  }
  static void cliquerLigne(QListWidget *l, const QString &texte) {
    const int i = ligne(l, texte);
    QVERIFY2(i >= 0, qPrintable(texte));
    QVERIFY(l->isVisible() && l->isEnabled());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
  }
  // A click in an entry's check box; once more when the click's commit of
  // the editor filled the list again (an item moved to another section), as
  // a user whose tick went away does.
  static void cocher(QListWidget *l, const QString &texte) {
    for (int essai = 0; essai < 2; ++essai) {
      const int i = ligne(l, texte);
      QVERIFY2(i >= 0, qPrintable(texte));
      QStyleOptionViewItem opt;
      opt.initFrom(l);
      opt.rect = l->visualItemRect(l->item(i));
      opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
      opt.text = l->item(i)->text();
      const QRect c = l->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, l);
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, c.center());
      if (l->item(ligne(l, texte))->checkState() == Qt::Checked) return;
    }
    QFAIL("not checked");
  }
  // Types into a box (its text replaced), no Enter.
  static void taper(QWidget *w, const QString &texte) {
    QVERIFY(w->isVisible() && w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    ATTENDRE(w->hasFocus());
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    frapper(w, texte);
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransAlbums();
    enregistrerÉcran(QStringLiteral("symboles"), [] { return new Ailleurs; });
    essai.installer();
  }
  void init() {
    réinitialiserPourTests();
    essai.préparer(QDate(2026, 6, 15));
    QDir().mkpath(albums());
    essai.montrer(QSize(1100, 760));
  }
  void cleanup() {
    essai.fermer();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  void sorties_data() {
    QTest::addColumn<int>("édition");
    QTest::addColumn<int>("commande");
    QTest::addColumn<int>("réponse");    // to the command's question (0: none is asked)
    QTest::addColumn<QStringList>("attendu");  // the items of Noël on disk at the end
    QTest::addColumn<QStringList>("étéAttendu");  // the items of Été on disk at the end
    const QStringList noël = {"Boule/.", "Neige/-"}, été = {"Soleil/-"};
    const QStringList titre = {"Boule rouge/.", "Neige/-"}, section = {"Boule/-", "Neige/-"};
    const QStringList nouveau = noël + QStringList{"Étoile/-"}, titré = noël + QStringList{"Tempête/-"};
    const QList<std::pair<const char *, int>> commandes = {{"autre item", AutreItem},
                                                           {"boîte des sections", BoîteSections},
                                                           {"Ouvrir un autre album", AutreAlbum},
                                                           {"Fermer", Fermer},
                                                           {"Visionner un album", Visionnement},
                                                           {"Dossier des albums puis Annuler", DossierAlbums},
                                                           {"Visionner un autre item", VisionnerAutre},
                                                           {"menu vers un autre écran", Menu},
                                                           {"clic sur le fond: accueil", Accueil},
                                                           {"menu Quitter le logiciel", Quitter},
                                                           {"fermeture de la fenêtre", FermetureFenêtre}};
    for (const auto &[nom, c] : commandes) {
      QTest::addRow("titre, %s", nom) << int(Titre) << c << 0 << titre << été;
      QTest::addRow("section, %s", nom) << int(Section) << c << 0 << section << été;
      QTest::addRow("nouvel item, %s", nom) << int(NouvelItem) << c << 0 << nouveau << été;
    }
    // Removing another checked item: asked, and only that item goes.
    QTest::addRow("titre, supprimer un autre item: non") << int(Titre) << int(SupprimerAutre) << int(vbNo) << titre << été;
    QTest::addRow("titre, supprimer un autre item: oui")
        << int(Titre) << int(SupprimerAutre) << int(vbYes) << QStringList{"Boule rouge/."} << été;
    // A new item with a long description and no title is kept only when the
    // user, asked, gives it a title.
    for (const auto &[nom, c] : {std::pair{"autre item", int(AutreItem)}, std::pair{"Fermer", int(Fermer)},
                                 std::pair{"Visionner un album", int(Visionnement)},
                                 std::pair{"Dossier des albums puis Annuler", int(DossierAlbums)}}) {
      QTest::addRow("sans titre, %s: titrer", nom) << int(SansTitre) << c << int(vbYes) << titré << été;
      QTest::addRow("sans titre, %s: laisser", nom) << int(SansTitre) << c << int(vbNo) << noël << été;
    }
    QTest::addRow("sans titre, boîte des sections: laisser") << int(SansTitre) << int(BoîteSections) << int(vbNo) << noël << été;
    // Leaving the screen cannot wait for the title: it is asked in a box.
    for (const auto &[nom, c] : {std::pair{"menu vers un autre écran", int(Menu)}, std::pair{"clic sur le fond: accueil", int(Accueil)},
                                 std::pair{"menu Quitter le logiciel", int(Quitter)},
                                 std::pair{"fermeture de la fenêtre", int(FermetureFenêtre)}}) {
      QTest::addRow("sans titre, %s: titrer", nom) << int(SansTitre) << c << int(vbYes) << titré << été;
      QTest::addRow("sans titre, %s: laisser", nom) << int(SansTitre) << c << int(vbNo) << noël << été;
    }
  }
  void sorties() {
    QFETCH(int, édition);
    QFETCH(int, commande);
    QFETCH(int, réponse);
    QFETCH(QStringList, attendu);
    QFETCH(QStringList, étéAttendu);
    écrireAlbum("Noël", albumNoël());
    {
      QByteArray t = Space(LongueurEntêteAlbum);
      MidSet(t, 1, 1, "-");
      MidSet(t, 2, 30, LSet("Divers", 30));
      ÉcrireChampItem(t, LongueurEntêteAlbum, ChampItem::Titre, "Soleil");
      ÉcrireChampItem(t, LongueurEntêteAlbum, ChampItem::Section, "-");
      écrireAlbum(QString::fromUtf8("Été"), t);
    }
    auto &p = paramètres();
    p.DossierAlbums = depuisÉcran(albums());
    p.DernierAlbum = depuisÉcran("Noël");
    QVERIFY(EcrireParamètresAlbum());
    état().ModeAlbum = ModeÉdition;
    QVERIFY(choisirMenu(fenêtre->Opération, 24));
    Album *a = écran();
    QVERIFY(a);
    ATTENDRE(a->Texte2(0)->isVisible());
    QCOMPARE(a->List2->count(), 2);

    // The edit, not yet in the store.
    switch (édition) {
      case Titre:
        cliquerLigne(a->List2, "Boule");
        ATTENDRE_EGAL(a->Texte2(0)->text(), QString("Boule"));
        taper(a->Texte2(0), "Boule rouge");
        break;
      case Section:
        cliquerLigne(a->List2, "Boule");
        ATTENDRE_EGAL(a->Combo2->currentText(), QString("Sapin"));
        QVERIFY(choisirDansListe(a->Combo2, "Divers"));
        break;
      case NouvelItem:
        taper(a->Texte2(0), "Étoile");
        break;
      case SansTitre:
        taper(a->Text1, "Une description bien plus longue que vingt");
        break;
    }
    const bool enPartant = commande == Menu || commande == Accueil || commande == Quitter || commande == FermetureFenêtre;
    if (édition == SansTitre) Boites::répondre(réponse);
    if (édition == SansTitre && enPartant && réponse == vbYes) Boites::répondreSaisie(QString::fromUtf8("Tempête"));

    switch (commande) {
      case AutreItem:
        cliquerLigne(a->List2, "Neige");
        break;
      case BoîteSections:
        QTest::mouseClick(a->Combo1(1)->lineEdit(), Qt::LeftButton, {}, QPoint(8, 8));
        break;
      case AutreAlbum:
        QTest::mouseClick(a->Combo1(0)->lineEdit(), Qt::LeftButton, {}, QPoint(8, 8));
        ATTENDRE(a->Commande3(3)->isVisible());
        QVERIFY(choisirDansListe(a->Combo1(0), QString::fromUtf8("Été")));
        cliquer(a->Commande3(3));
        ATTENDRE(a->Combo1(1)->hasFocus());
        QCOMPARE(magasinAlbum().NomAlbum, depuisÉcran("Été"));
        break;
      case Fermer:
        cliquer(a->Commande3(20));
        break;
      case Visionnement:
        cliquer(a->Commande3(22));
        break;
      case DossierAlbums:
        cliquer(a->Commande3(21));
        if (édition == SansTitre && réponse == vbYes) break;  // the panel waits for the title
        ATTENDRE(a->Picture2->isVisible());
        cliquer(a->Command1(1));
        ATTENDRE(!a->Picture2->isVisible());
        break;
      case SupprimerAutre:
        cocher(a->List2, "Neige");
        Boites::répondre(réponse);
        cliquer(a->Commande3(14));
        break;
      case VisionnerAutre: {
        cocher(a->List2, "Neige");
        cliquer(a->Commande3(15));
        ATTENDRE(écranChargé("Album2"));
        QWidget *v = écranChargé("Album2");
        ATTENDRE(v->isActiveWindow());
        QTest::keyClick(v, Qt::Key_Escape);
        ATTENDRE(!écranChargé("Album2"));
        break;
      }
      case Menu:
        QVERIFY(choisirMenu(fenêtre->Opération, 3));
        ATTENDRE(écranChargé("symboles"));
        break;
      case Accueil:
        QTest::mouseClick(fenêtre->zone()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        ATTENDRE(!écran());
        break;
      case Quitter:
        QVERIFY(choisirMenu(fenêtre->fichier, 25));
        ATTENDRE_EGAL(quitter, 1);
        break;
      case FermetureFenêtre:
        fenêtre->close();
        ATTENDRE(FinEffectuée());
        break;
    }

    a = écran();
    if (a && a->Mode() == ModeVisionnement && commande == Visionnement) {
      // The other mode shows the album just left, its items as kept.
      ATTENDRE(a->List1(1)->count() > 0);
    }
    if (édition == SansTitre && réponse == vbYes && !enPartant) {
      // Back to the title, the description still there.
      QVERIFY(a);
      QCOMPARE(a->Mode(), ModeÉdition);
      ATTENDRE(a->Texte2(0)->hasFocus());
      QCOMPARE(a->Text1->toPlainText(), QString("Une description bien plus longue que vingt"));
      frapper(a->Texte2(0), QString::fromUtf8("Tempête"));
    }
    if (édition == SansTitre) QVERIFY2(!Boites::vues().isEmpty() && Boites::vues().first().texte.contains("sans titre"),
                                       "the user is asked");
    // Leaving what is left open: the store as it stands goes to disk.
    if (commande != Quitter && commande != FermetureFenêtre && (a = écran())) cliquer(a->Commande3(20));
    if (commande != Quitter && commande != FermetureFenêtre) ATTENDRE(!écran());
    QCOMPARE(items(lireAlbum("Noël")), attendu);
    QCOMPARE(items(lireAlbum(QString::fromUtf8("Été"))), étéAttendu);
  }

  // ---- Leaving with a full disk ------------------------------------------------

  // The album opened in the edit mode by the menu, with defaut3 written.
  Album *ouvrirParMenu(const char *dernier) {
    auto &p = paramètres();
    p.DossierAlbums = depuisÉcran(albums());
    p.DernierAlbum = depuisÉcran(dernier);
    if (!EcrireParamètresAlbum()) return nullptr;
    état().ModeAlbum = ModeÉdition;
    if (!choisirMenu(fenêtre->Opération, 24)) return nullptr;
    return écran();
  }

  // The album cannot be written (the disk is full): every way out of the
  // screen asks; "Annuler" stays with the edit, which the next save writes.
  void disquePlein_data() {
    QTest::addColumn<int>("commande");
    QTest::addColumn<int>("réponse");
    for (const auto &[nom, c] : {std::pair{"Fermer", int(Fermer)}, std::pair{"Visionner un album", int(Visionnement)},
                                 std::pair{"Ouvrir un autre album", int(AutreAlbum)},
                                 std::pair{"menu vers un autre écran", int(Menu)},
                                 std::pair{"clic sur le fond: accueil", int(Accueil)},
                                 std::pair{"menu Quitter le logiciel", int(Quitter)}})
      QTest::addRow("%s: annuler", nom) << c << int(vbCancel);
    QTest::addRow("Fermer: non") << int(Fermer) << int(vbNo);
  }
  void disquePlein() {
    QFETCH(int, commande);
    QFETCH(int, réponse);
    écrireAlbum("Noël", albumNoël());
    écrireAlbum(QString::fromUtf8("Été"), albumNoël());
    Album *a = ouvrirParMenu("Noël");
    QVERIFY(a);
    ATTENDRE(a->Texte2(0)->isVisible());
    cliquerLigne(a->List2, "Boule");
    ATTENDRE_EGAL(a->Texte2(0)->text(), QString("Boule"));
    taper(a->Texte2(0), "Boule rouge");
    chemins_essai::échecAprèsOctets = 0;

    if (commande != AutreAlbum) Boites::répondre(réponse);
    // Let go, the screen closes and writes its folders' settings: the disk is still full.
    if (réponse == vbNo) Boites::répondre(vbOK);
    switch (commande) {
      case Fermer:
        cliquer(a->Commande3(20));
        break;
      case Visionnement:
        cliquer(a->Commande3(22));
        break;
      case AutreAlbum: {
        // Entering the box writes the item: told once, kept in memory.
        Boites::répondre(vbOK);
        QTest::mouseClick(a->Combo1(0)->lineEdit(), Qt::LeftButton, {}, QPoint(8, 8));
        ATTENDRE(a->Commande3(3)->isVisible());
        QVERIFY(!Boites::vues().isEmpty() && Boites::vues().last().texte.contains("gardées en mémoire"));
        const qsizetype vues = Boites::vues().size();
        // Choosing in the list enters the box again: nothing new to tell.
        QVERIFY(choisirDansListe(a->Combo1(0), QString::fromUtf8("Été")));
        QCOMPARE(Boites::vues().size(), vues);
        Boites::répondre(réponse);
        cliquer(a->Commande3(3));
        break;
      }
      case Menu:
        QVERIFY(choisirMenu(fenêtre->Opération, 3));
        break;
      case Accueil:
        QTest::mouseClick(fenêtre->zone()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        break;
      case Quitter:
        QVERIFY(choisirMenu(fenêtre->fichier, 25));
        break;
    }
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    const auto question = std::find_if(Boites::vues().cbegin(), Boites::vues().cend(), [](const auto &v) {
      return v.texte.startsWith("Les modifications de ce fichier n'ont pas pu être enregistrées");
    });
    QVERIFY2(question != Boites::vues().cend(), qPrintable(Boites::vues().last().texte));
    QCOMPARE(items(lireAlbum("Noël")), QStringList({"Boule/.", "Neige/-"}));
    chemins_essai::échecAprèsOctets = -1;
    if (réponse == vbNo) {
      // Let go, as the user said: the album as it was.
      ATTENDRE(!écran());
      QCOMPARE(items(lireAlbum("Noël")), QStringList({"Boule/.", "Neige/-"}));
      return;
    }
    // Still there, the edit in memory, on the same album.
    QCOMPARE(écran(), a);
    QCOMPARE(a->Mode(), ModeÉdition);
    QVERIFY(!écranChargé("symboles"));
    QCOMPARE(quitter, 0);
    QCOMPARE(magasinAlbum().NomAlbum, depuisÉcran("Noël"));
    QVERIFY(magasinAlbum().TexteAlbum.contains("Boule rouge"));
    cliquer(a->Commande3(20));
    ATTENDRE(!écran());
    QCOMPARE(items(lireAlbum("Noël")), QStringList({"Boule rouge/.", "Neige/-"}));
    QCOMPARE(items(lireAlbum(QString::fromUtf8("Été"))), QStringList({"Boule/.", "Neige/-"}));
  }

  // ---- Written as it goes ---------------------------------------------------------------

  // An item committed is on disk at once, and so is the albums' folder
  // confirmed in its panel: a crash loses neither.
  void ecritSansQuitter() {
    écrireAlbum("Noël", albumNoël());
    Album *a = ouvrirParMenu("Noël");
    QVERIFY(a);
    ATTENDRE(a->Texte2(0)->isVisible());
    cliquerLigne(a->List2, "Boule");
    ATTENDRE_EGAL(a->Texte2(0)->text(), QString("Boule"));
    taper(a->Texte2(0), "Boule rouge");
    cliquerLigne(a->List2, "Neige");
    ATTENDRE_EGAL(a->Texte2(0)->text(), QString("Neige"));
    QCOMPARE(items(lireAlbum("Noël")), QStringList({"Boule rouge/.", "Neige/-"}));

    // A new section too.
    QTest::mouseClick(a->Combo1(1)->lineEdit(), Qt::LeftButton, {}, QPoint(8, 8));
    ATTENDRE(a->Commande3(19)->isVisible());
    cliquer(a->Commande3(19));
    ATTENDRE(a->Combo1(1)->hasFocus());
    frapper(a->Combo1(1), "Cadeaux");
    Boites::répondre(vbYes);
    QTest::keyClick(a->Combo1(1), Qt::Key_Return);
    QByteArray t = lireAlbum("Noël");
    QVERIFY(TrouverSection(t, "Cadeaux") >= 0);

    const QString ailleurs = dossier->chemin("ailleurs");
    cliquer(a->Commande3(21));
    ATTENDRE(a->Picture2->isVisible());
    ATTENDRE(a->Text4->hasFocus());
    QTest::keyClick(a->Text4, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(a->Text4, ailleurs);
    Boites::répondre(vbYes);
    cliquer(a->Command1(0));
    ATTENDRE(!a->Picture2->isVisible());
    Paramètres lus = paramètres();
    paramètres().DossierAlbums.clear();
    LireParamètresAlbum();
    QCOMPARE(paramètres().DossierAlbums, depuisÉcran(ailleurs + "/"));
    paramètres() = lus;
  }

  // ---- The user's own folders -----------------------------------------------------------

  // A name that is a folder of the user's (no album's) is neither created
  // nor taken by a rename: told, nothing of the folder touched.
  void dossierDeLUtilisateur_data() {
    QTest::addColumn<bool>("renommer");
    QTest::newRow("créer") << false;
    QTest::newRow("renommer") << true;
  }
  void dossierDeLUtilisateur() {
    QFETCH(bool, renommer);
    const QStringList siens = {"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg", "IMG_4.jpg", "IMG_5.jpg", "IMG_6.jpg", "notes.txt"};
    QVERIFY(QDir().mkpath(albums() + "Vacances"));
    for (const QString &f : siens) QVERIFY(dossier->écrire("albums/Vacances/" + f, "à moi"));
    écrireAlbum("Noël", albumNoël());
    QVERIFY(dossier->écrire("albums/Noël/Boule_1.jpg", "boule"));
    Album *a = ouvrirParMenu("Noël");
    QVERIFY(a);
    ATTENDRE(a->Texte2(0)->isVisible());
    QTest::mouseClick(a->Combo1(0)->lineEdit(), Qt::LeftButton, {}, QPoint(8, 8));
    ATTENDRE(a->Commande3(3)->isVisible());
    Boites::effacer();
    if (renommer) {
      QCOMPARE(a->Combo1(0)->currentText(), QString::fromUtf8("Noël"));
      Boites::répondreSaisie("Vacances");
      Boites::répondre(vbOK);
      cliquer(a->Commande3(5));
      QCOMPARE(Boites::vues().last().texte,
               QString::fromUtf8("L'album «Noël» ne peut pas être renommé «Vacances»\r\ncar un dossier de ce nom, qui "
                                 "n'est pas celui d'un album, se trouve déjà dans le dossier des albums."));
      QVERIFY(QFile::exists(albums() + QString::fromUtf8("Noël/Boule_1.jpg")));
      QCOMPARE(items(lireAlbum("Noël")), QStringList({"Boule/.", "Neige/-"}));
    } else {
      taper(a->Combo1(0), "Vacances");
      Boites::répondre(vbOK);
      cliquer(a->Commande3(3));
      QCOMPARE(Boites::vues().size(), 1);
      QCOMPARE(Boites::vues()[0].texte,
               QString::fromUtf8("L'album « Vacances » ne peut pas être créé\r\ncar un dossier de ce nom, qui n'est "
                                 "pas celui d'un album, se trouve déjà dans le dossier des albums.\r\n\r\n"
                                 "Donnez un autre nom à l'album."));
    }
    ATTENDRE(a->Combo1(0)->hasFocus());
    QVERIFY(!AlbumExiste(albums(), "Vacances"));
    QCOMPARE(QDir(albums() + "Vacances").entryList(QDir::Files, QDir::Name), siens);
    QCOMPARE(dossier->lire("albums/Vacances/notes.txt"), QByteArray("à moi"));
  }

  // ---- First use and a deleted album -------------------------------------------------------

  // No defaut3: the albums' folder is asked first, by its panel, when the
  // screen opens by the menu.
  void premierUsageParLeMenu() {
    état().ModeAlbum = ModeÉdition;
    QVERIFY(choisirMenu(fenêtre->Opération, 24));
    Album *a = écran();
    QVERIFY(a);
    ATTENDRE(a->Picture2->isVisible());
    ATTENDRE(a->Text4->hasFocus());
    QVERIFY(a->Verrouillé());
    QVERIFY(!a->Command1(1)->isEnabled());
  }

  // A deleted album is not the last album any more: not in defaut3, not
  // offered at the next opening.
  void albumSupprimeOublie() {
    écrireAlbum("Noël", albumNoël());
    Album *a = ouvrirParMenu("Noël");
    QVERIFY(a);
    ATTENDRE(a->Texte2(0)->isVisible());
    QTest::mouseClick(a->Combo1(0)->lineEdit(), Qt::LeftButton, {}, QPoint(8, 8));
    ATTENDRE(a->Commande3(4)->isVisible());
    QCOMPARE(a->Combo1(0)->currentText(), QString::fromUtf8("Noël"));
    Boites::répondre(vbYes);
    cliquer(a->Commande3(4));
    QVERIFY(!AlbumExiste(albums(), depuisÉcran("Noël")));
    {
      const Paramètres gardés = paramètres();
      paramètres().DernierAlbum = "x";
      LireParamètresAlbum();
      QCOMPARE(paramètres().DernierAlbum, QByteArray());
      paramètres() = gardés;
    }
    cliquer(a->Commande3(20));
    ATTENDRE(!écran());
    QVERIFY(choisirMenu(fenêtre->Opération, 24));
    a = écran();
    QVERIFY(a);
    ATTENDRE(a->Combo1(0)->isVisible());
    QCOMPARE(a->Combo1(0)->currentText(), QString());
    QCOMPARE(paramètres().DernierAlbum, QByteArray());
  }
};

QTEST_MAIN(TestAlbumSortie)
#include "tst_album_sortie.moc"
