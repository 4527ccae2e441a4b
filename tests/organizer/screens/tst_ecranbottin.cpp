#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/calcul.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "organizer/bottin.h"
#include "organizer/screens/ecranbottin.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "support/support.h"

// Records what the desktop would have opened.
class Ouvertures : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> adresses;
 public slots:
  void ouvrir(const QUrl &u) { adresses << u; }
};

namespace {

QByteArray o(const QString &t) { return depuisÉcran(t); }

// A directory of named contacts of category code ("" names a blank record).
QByteArray bottin(const QStringList &noms, char code = 'A') {
  QByteArray t;
  PréparerEntêteBottin(t);
  for (const QString &n : noms) {
    t += Space(LongueurFicheContact);
    const int p = static_cast<int>(t.size()) - LongueurFicheContact;
    if (n.isEmpty()) continue;
    ÉcrireChampContact(t, p, ContactNom, o(n));
    ÉcrireChampContact(t, p, ContactTéléphone1, "555-" + QByteArray::number(p));
    t[p + 499] = code;
  }
  return t;
}

}  // namespace

class TestEcranBottin : public QObject {
  Q_OBJECT
  DossierTest *dossier = nullptr;
  Ouvertures ouvertures;

  QString donnée(const QString &nom) const { return dossier->chemin(QStringLiteral("donnees/") + nom); }
  EcranBottin *ouvrir() {
    auto *e = qobject_cast<EcranBottin *>(chargerÉcran("bottin"));
    if (!e) return nullptr;
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e)) return nullptr;
    if (!QTest::qWaitFor([e] { return e->chargementTerminé(); })) return nullptr;
    return e;
  }
  static void cliquer(QWidget *b) {
    QVERIFY(b->isVisible() && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
  }
  static void choisirLigne(QListWidget *l, int rang) {
    QListWidgetItem *it = l->item(rang);
    QVERIFY(it);
    const QPoint p = l->visualItemRect(it).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
  }
  static int rangDe(QListWidget *l, const QString &t) {
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == t) return i;
    return -1;
  }
  static QStringList lignes(QListWidget *l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
  static void saisir(QWidget *w, const QString &t, bool entrée = true) {
    QTest::mouseClick(w, Qt::LeftButton);
    QVERIFY(w->hasFocus());
    frapper(w, t);
    if (entrée) QTest::keyClick(w, Qt::Key_Return);
  }
  // A new contact: "Ajouter un nom", the name, telephone 1, the category.
  static void nouveauContact(EcranBottin *e, const QString &nom, const QString &catégorie = QString()) {
    cliquer(e->Command2(13));
    saisir(e->Text1(0), nom, false);
    saisir(e->Text1(3), "555-0101", false);
    if (!catégorie.isEmpty()) {
      e->Combo2->setFocus();
      e->Combo2->lineEdit()->selectAll();
      frapper(e->Combo2, catégorie);
      QTest::keyClick(e->Combo2, Qt::Key_Return);
    }
  }
  QStringList nomsDuTexte() const {
    QStringList r;
    const QByteArray &t = magasins().TexteBottin;
    for (int p = 1000; p + 500 <= t.size(); p += 500)
      if (t.at(p) != ' ') r << versÉcran(Trim(Mid(t, p + 1, 30)));
    return r;
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransContacts();
    for (const char *s : {"mailto", "http", "https"}) QDesktopServices::setUrlHandler(s, &ouvertures, "ouvrir");
  }
  void init() {
    FermerÉcrans(0);
    delete dossier;
    dossier = new DossierTest;
    QDir().mkpath(dossier->chemin("donnees"));
    réinitialiserPourTests();
    état().ÉtapeDépart = 0;
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin("donnees/"));
    fixerAujourdhui(QDate(2026, 6, 15));
    ouvertures.adresses.clear();
  }
  void cleanup() {
    FermerÉcrans(0);
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }
  void cleanupTestCase() {
    for (const char *s : {"mailto", "http", "https"}) QDesktopServices::unsetUrlHandler(s);
    delete dossier;
  }

  void ouvertureDUnBottinVide() {
    auto *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(état().NuméroÉcran, 25);
    QCOMPARE(e->Label2->text(), " Bottin des contacts");
    QCOMPARE(lignes(e->List1(0)),
             QStringList({" Toutes les catégories ", "Amis et parents", "Entreprises", "Particuliers", "Professionnels",
                          "Services financiers", "Services publics"}));
    QCOMPARE(e->Combo2->currentText(), "Amis et parents");
    QCOMPARE(e->Text1(8)->text(), "http://");
    QVERIFY(e->Text1(0)->hasFocus());
    QCOMPARE(e->List1(2)->count(), 11);
    QVERIFY(!e->Commande1(1)->isEnabled() && !e->Commande1(4)->isEnabled());
    // Nothing is written until something changes.
    cliquer(e->Commande1(0));
    QVERIFY(!QFile::exists(donnée("Bottin.foy")));
  }

  void voisinsIntactsApresUnBlanc() {
    magasins().TexteBottin = bottin({"Avant", "", "Après"});
    auto *e = ouvrir();
    QVERIFY(e);
    // The refresh at load cut the blank record out, the one reserved for the fields.
    QCOMPARE(nomsDuTexte(), QStringList({"Avant", "Après"}));
    saisir(e->Text1(0), "Nouveau", false);
    cliquer(e->Command2(13));
    QCOMPARE(nomsDuTexte(), QStringList({"Avant", "Après", "Nouveau"}));
    QCOMPARE(LireChampContact(magasins().TexteBottin, 1500, ContactTéléphone1), "555-2000");
    QCOMPARE(lignes(e->List1(1)), QStringList({"Après", "Avant", "Nouveau"}));
    // A deletion, then two new contacts.
    choisirLigne(e->List1(1), 1);
    QCOMPARE(e->Text1(0)->text(), "Avant");
    Boites::répondre(vbYes);
    cliquer(e->Command2(11));
    QCOMPARE(Boites::vues()[0].texte, "Désirez-vous supprimer les informations au sujet de\r\n« Avant » ?");
    nouveauContact(e, "Premier");
    nouveauContact(e, "Second");
    cliquer(e->Command2(13));
    QCOMPARE(nomsDuTexte().mid(0, 4), QStringList({"Après", "Nouveau", "Premier", "Second"}));
    QCOMPARE(LireChampContact(magasins().TexteBottin, 1000, ContactTéléphone1), "555-2000");
  }

  void nomsParCategorie() {
    magasins().TexteBottin = bottin({"Anne", "Bruno"}, 'B') + bottin({"Carole"}, 'E').mid(1000);
    auto *e = ouvrir();
    QVERIFY(e);
    QCOMPARE(lignes(e->List1(1)), QStringList({"Anne", "Bruno", "Carole"}));
    choisirLigne(e->List1(0), rangDe(e->List1(0), "Professionnels"));
    QCOMPARE(e->Label3(1)->text(), "Professionnels");
    QCOMPARE(lignes(e->List1(1)), QStringList({"Carole"}));
    QCOMPARE(e->Combo2->currentText(), "Professionnels");
    // A contact typed now is listed at once; another category's is not.
    nouveauContact(e, "Denis");
    nouveauContact(e, "Eva", "Entreprises");
    cliquer(e->Command2(13));
    QCOMPARE(lignes(e->List1(1)), QStringList({"Carole", "Denis"}));
    QCOMPARE(paramètres().CatégorieBottin, rangDe(e->List1(0), "Professionnels"));
  }

  void nouvelleCategorieEtLimite() {
    auto *e = ouvrir();
    QVERIFY(e);
    Boites::répondre(vbYes);
    nouveauContact(e, "Zoé");
    cliquer(e->Command2(6));  // "Nouvelle" empties the box for the new name
    QVERIFY(e->Combo2->hasFocus());
    QCOMPARE(e->Combo2->currentText(), "");
    frapper(e->Combo2, "Voisins");
    QTest::keyClick(e->Combo2, Qt::Key_Return);
    QCOMPARE(Boites::vues()[0].texte,
             "La catégorie « Voisins » n'existe pas.\r\nDésirez-vous créer cette nouvelle catégorie?");
    QCOMPARE(Boites::vues()[0].boutons, int(vbYesNo | vbExclamation | vbDefaultButton1));
    QVERIFY(rangDe(e->List1(0), "Voisins") > 0);
    QVERIFY(e->Text1(0)->hasFocus());
    cliquer(e->Command2(13));
    QCOMPARE(NomCatégorieBottin(magasins().TexteBottin, CodeDuContact(magasins().TexteBottin, 1000)), "Voisins");
    // The same name in other capitals is that category.
    nouveauContact(e, "Yves", "VOISINS");
    QCOMPARE(Boites::vues().size(), 1);
    // 25 categories: the 26th is refused.
    for (int i = 8; i <= 25; ++i) CréerCatégorieBottin(magasins().TexteBottin, "Sorte " + QByteArray::number(i));
    Boites::répondre(vbYes);
    Boites::répondre(vbOK);
    e->Combo2->setFocus();
    e->Combo2->lineEdit()->selectAll();
    frapper(e->Combo2, "De trop");
    QTest::keyClick(e->Combo2, Qt::Key_Return);
    QCOMPARE(Boites::vues().last().texte,
             "Le « bottin des contacts » contient 25 catégories différentes; c'est le maximum.");
    QVERIFY(e->Combo2->hasFocus());
  }

  void renommerRefuse() {
    auto *e = ouvrir();
    QVERIFY(e);
    e->List1(0)->setCurrentRow(rangDe(e->List1(0), "Entreprises"));
    Boites::répondreSaisie("ENTREPRISES");
    Boites::répondre(vbOK);
    cliquer(e->Command2(8));
    QCOMPARE(Boites::vues()[1].texte,
             "La catégorie «Entreprises» ne peut pas être remplacée par «ENTREPRISES» car cette dernière existe déjà.");
    QVERIFY(rangDe(e->List1(0), "Entreprises") > 0);
    e->List1(0)->setCurrentRow(0);
    Boites::répondre(vbOK);
    cliquer(e->Command2(8));
    QCOMPARE(Boites::vues()[2].texte, "La catégorie «Toutes les catégories» ne peut pas être renommée.");
    // A new name is taken.
    e->List1(0)->setCurrentRow(rangDe(e->List1(0), "Entreprises"));
    Boites::répondreSaisie("Fournisseurs");
    cliquer(e->Command2(8));
    QVERIFY(rangDe(e->List1(0), "Fournisseurs") > 0);
  }

  void supprimerCategories() {
    magasins().TexteBottin = bottin({"Anne", "Bruno"}, 'B') + bottin({"Carole"}, 'E').mid(1000);
    auto *e = ouvrir();
    QVERIFY(e);
    choisirLigne(e->List1(0), rangDe(e->List1(0), "Services publics"));
    Boites::répondre(vbYes);
    cliquer(e->Command2(9));
    QCOMPARE(Boites::vues()[0].texte,
             "La suppression d'une catégorie détruit tous les noms appartenant à cette catégorie.\r\n\r\n"
             "Désirez-vous supprimer la catégorie \r\n« Services publics » ?");
    QCOMPARE(paramètres().CatégorieBottin, 0);
    QCOMPARE(e->List1(0)->currentRow(), 0);
    QCOMPARE(lignes(e->List1(1)), QStringList({"Carole"}));
    // The "all" row asks for the whole directory.
    e->List1(0)->setCurrentRow(0);
    Boites::répondre(vbNo);
    cliquer(e->Command2(9));
    QCOMPARE(Boites::vues()[1].texte,
             "Vous êtes sur le point de détruire toutes les informations du bottin des contacts.\r\n\r\n"
             "Désirez-vous supprimer TOUT le contenu du bottin?");
    QCOMPARE(lignes(e->List1(1)), QStringList({"Carole"}));
  }

  void supprimerSansChoix() {
    magasins().TexteBottin = bottin({"Anne"});
    auto *e = ouvrir();
    QVERIFY(e);
    Boites::répondre(vbOK);
    cliquer(e->Command2(11));
    QCOMPARE(Boites::vues()[0].texte,
             "Aucun nom n'a été choisi.\r\nDans la liste de gauche, cliquer sur le nom que vous désirez supprimer.");
    QVERIFY(e->List1(1)->hasFocus());
    QCOMPARE(nomsDuTexte().first(), "Anne");
  }

  void siteWebGardeHttp() {
    auto *e = ouvrir();
    QVERIFY(e);
    QLineEdit *w = e->Text1(8);
    QTest::mouseClick(w, Qt::LeftButton);
    QVERIFY(!e->Command2(4)->isVisible());
    QTest::keyClicks(w, "exemple.org");
    QCOMPARE(w->text(), "http://exemple.org");
    QVERIFY(e->Command2(4)->isVisible());
    w->selectAll();
    QTest::keyClick(w, Qt::Key_Backspace);
    QCOMPARE(w->text(), "http://");
    QCOMPARE(w->cursorPosition(), 7);
    QVERIFY(!e->Command2(4)->isVisible());
    // Numbers boxes take only their characters; the marks are refused everywhere.
    frapper(e->Text1(3), QString::fromUtf8("(418) 555-12ab34"));
    QCOMPARE(e->Text1(3)->text(), "(418) 555-1234");
    QVERIFY(e->Command2(0)->isVisible());
    frapper(e->Text1(0), QString::fromUtf8("Lé¡on«"));
    QCOMPARE(e->Text1(0)->text(), "Léon");
  }

  void supprimerToutEffaceLeFichier() {
    magasins().TexteBottin = bottin({"Anne", "Bruno"});
    magasins().BottinModifié = -1;
    EnregistrerBottin();
    QVERIFY(QFile::exists(donnée("Bottin.foy")));
    auto *e = ouvrir();
    QVERIFY(e);
    Boites::répondre(vbYes);
    cliquer(e->Commande1(3));
    QVERIFY(!QFile::exists(donnée("Bottin.foy")));
    QCOMPARE(e->List1(1)->count(), 0);
    QCOMPARE(e->List1(0)->count(), 7);
    QCOMPARE(e->positionFiche(), 1000);
    QVERIFY(e->Text1(0)->hasFocus());
  }

  void liens_data() {
    QTest::addColumn<int>("champ");
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<QString>("ouvert");
    QTest::newRow("courriel") << 7 << "leon@exemple.org"
                              << "mailto:leon@exemple.org";
    QTest::newRow("site") << 8 << "www.exemple.org/page"
                          << "http://www.exemple.org/page";
    QTest::newRow("courriel refusé") << 7 << "leon"
                                     << "";
    QTest::newRow("site refusé") << 8 << "/etc/passwd"
                                 << "";
  }
  void liens() {
    QFETCH(int, champ);
    QFETCH(QString, saisi);
    QFETCH(QString, ouvert);
    auto *e = ouvrir();
    QVERIFY(e);
    saisir(e->Text1(champ), saisi, false);
    if (ouvert.isEmpty()) Boites::répondre(vbOK);
    cliquer(e->Command2(champ == 7 ? 3 : 4));
    QCOMPARE(ouvertures.adresses.size(), ouvert.isEmpty() ? 0 : 1);
    if (!ouvert.isEmpty())
      QCOMPARE(ouvertures.adresses[0].toString(), ouvert);
    else
      QVERIFY(Boites::vues()[0].texte.startsWith("L'adresse « "));
    QVERIFY(e->Command2(champ == 7 ? 3 : 4)->isEnabled());
  }

  void bulles() {
    magasins().TexteBottin = bottin({"Anne"});
    auto *e = ouvrir();
    QVERIFY(e);
    // A field's balloon: at once on the focus, framed, from the middle column.
    QTest::mouseClick(e->Text1(3), Qt::LeftButton);
    QCOMPARE(e->bulleAffichée(), 3);
    QVERIFY(e->texteBulleAffichée().startsWith("Écrire tous les chiffres"));
    const QFrame *cadre = nullptr;
    for (auto *f : e->Image1->findChildren<QFrame *>())
      if (f != e->Image1 && f->isVisible()) cadre = f;
    QVERIFY(cadre);
    QCOMPARE(e->Image1->x(), Formes::px(3120));
    QCOMPARE(e->Image1->y() + e->Image1->height(), e->height() - Formes::px(110));
    // Moving over the names list keeps a field's balloon ...
    QTest::mouseMove(e->List1(1)->viewport(), QPoint(20, 20));
    QTest::mouseMove(e->List1(1)->viewport(), QPoint(25, 30));
    QCOMPARE(e->bulleAffichée(), 3);
    // ... and hides a command's.
    QTest::mouseMove(e->Commande1(3), QPoint(10, 10));
    QTest::mouseMove(e->Commande1(3), QPoint(12, 11));
    QVERIFY(QTest::qWaitFor([e] { return e->bulleAffichée() == 23; }, 3000));
    QVERIFY(e->texteBulleAffichée().startsWith("Supprimer TOUS les noms"));
    QTest::mouseMove(e->List1(1)->viewport(), QPoint(20, 20));
    QTest::mouseMove(e->List1(1)->viewport(), QPoint(25, 30));
    QVERIFY(!e->bulleVisible());
  }

  void captures() {
    const QString dossierCaptures = qEnvironmentVariable("FOYALIS_CAPTURES");
    if (dossierCaptures.isEmpty()) QSKIP("FOYALIS_CAPTURES not set");
    for (double facteur : {1.0, 1.6}) {
      Formes::définirFacteurÉcran(facteur);
      paramètres().AideCachéeBottin = -1;  // the layout without the field balloon
      QByteArray t = bottin({"Brossac Léon", "Tirand Maëlle"}, 'A');
      ÉcrireChampContact(t, 1000, ContactAdresse, o("12, rue des Érables\r\nQuébec (Québec)\r\nG1R 2B5"));
      ÉcrireChampContact(t, 1000, ContactInformations, o("Plombier, disponible le samedi."));
      ÉcrireChampContact(t, 1000, ContactCellulaire, "418 555-9876");
      ÉcrireChampContact(t, 1000, ContactCourriel, "leon@exemple.org");
      ÉcrireChampContact(t, 1000, ContactSiteWeb, "http://www.exemple.org");
      MidSet(t, 1000 + 491, TamponDernierAppel(QDateTime(QDate(2026, 3, 14), QTime(9, 5))));
      magasins().TexteBottin = t;
      auto *e = ouvrir();
      QVERIFY(e);
      choisirLigne(e->List1(1), 0);
      QVERIFY(e->grab().save(dossierCaptures + QStringLiteral("/bottin-%1.png").arg(facteur)));
      FermerÉcrans(0);
    }
    Formes::définirFacteurÉcran(1.0);
  }
};

QTEST_MAIN(TestEcranBottin)
#include "tst_ecranbottin.moc"
