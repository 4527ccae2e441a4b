// The restore window opens over a screen whose record is being typed: the
// record is kept whichever way the window is left, unless the user restores
// that very store over it. The backup copy holds it too.
#include "core/screens/copiefic.h"
#include "sortiedessous.h"

class TestCopieficSortie : public QObject {
  Q_OBJECT
  dessous::Cadre cadre;

  EcranCopiefic *fenêtre() const { return qobject_cast<EcranCopiefic *>(écranChargé(QStringLiteral("copiefic"))); }

 private slots:
  void initTestCase() {
    enregistrerÉcransRemplaçants();
    enregistrerÉcransSauvegarde();
    cadre.installer();
  }
  void cleanupTestCase() { cadre.démonter(); }
  void init() {
    cadre.préparer();
    // The backup folder holds a copy of the music store and of the films'.
    const QString copies = cadre.dossier->chemin(QStringLiteral("copies"));
    QDir().mkpath(copies);
    paramètres().DossierCopie = depuisÉcran(copies + QLatin1Char('/'));
    QByteArray musique = dessous::magasin({"Omega"});
    QCOMPARE(EcrireFichierCompressé(musique, copies + QLatin1Char('/') + fichierCatalogue(1), QString()),
             RésultatÉcriture::Écrit);
    QByteArray films;
    Catalogue(2, films).PréparerEntête();
    QCOMPARE(EcrireFichierCompressé(films, copies + QLatin1Char('/') + fichierCatalogue(2), QString()),
             RésultatÉcriture::Écrit);
    // Copies made yesterday: the store typed in today is newer.
    for (int k : {1, 2}) {
      QFile f(copies + QLatin1Char('/') + fichierCatalogue(k));
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
  }
  void cleanup() {
    FermerÉcrans(0);
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  void recordDessous_data() {
    QTest::addColumn<bool>("avant");  // typed before the window opened (else after, beneath it)
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QStringList>("titres");  // of the music store afterwards
    const QStringList gardés = {"Alpha bis", "Beta"};
    for (bool avant : {true, false}) {
      const char *quand = avant ? "tapé avant" : "tapé dessous";
      QTest::addRow("%s, restaurer un autre magasin", quand) << avant << "restaurer films" << gardés;
      QTest::addRow("%s, restaurer ce magasin: la copie le remplace", quand)
          << avant << "restaurer musique" << QStringList{"Omega"};
      QTest::addRow("%s, quitter la fenêtre", quand) << avant << "Quitter" << gardés;
      QTest::addRow("%s, fond", quand) << avant << "fond" << gardés;
      QTest::addRow("%s, quitter le logiciel", quand) << avant << "quitter" << gardés;
    }
  }
  void recordDessous() {
    QFETCH(bool, avant);
    QFETCH(QString, commande);
    QFETCH(QStringList, titres);
    EditeurCatalogue *e = cadre.ouvrirÉditeur();
    QVERIFY(e);
    if (avant) dessous::Cadre::éditer(e);
    QVERIFY(cadre.menu(cadre.f->fichier, 7));
    EcranCopiefic *c = fenêtre();
    QVERIFY(c && !c->sauvegarde());
    ATTENDRE_EGAL(c->List1->count(), 2);
    if (!avant) dessous::Cadre::éditer(e);

    if (commande.startsWith(QLatin1String("restaurer"))) {
      const QString nom = fichierCatalogue(commande.endsWith(QLatin1String("films")) ? 2 : 1);
      int rang = -1;
      for (int i = 0; i < c->List1->count(); ++i)
        if (c->List1->item(i)->data(Qt::UserRole).toString().compare(nom, Qt::CaseInsensitive) == 0) rang = i;
      c->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(c, attente::Borne));
      QVERIFY(cliquerLigne(c->List1, rang));
      const bool remplace = commande.endsWith(QLatin1String("musique"));
      if (remplace) Boites::répondre(vbYes);  // the store on disk, the edit in it, is newer than its copy
      Boites::répondre(vbOK);                 // "Fin de la restauration des fichiers."
      QVERIFY(cliquerBouton(c->Command1(2)));
      QVERIFY(!fenêtre());
      QCOMPARE(Boites::vues().first().texte.startsWith(QStringLiteral("Le fichier «") + nom +
                                                        QStringLiteral("» du dossier des fichiers a été modifié le ")),
               remplace);
      // What was replaced is kept, with the edit, and the notice says where.
      QCOMPARE(Boites::vues().last().texte.contains(dossierAvantRestauration()), remplace);
      if (remplace)
        QCOMPARE(dessous::titresSurDisque(cadre.données() + QStringLiteral("/avant restauration")),
                 (QStringList{"Alpha bis", "Beta"}));
    } else if (commande == "Quitter") {
      QVERIFY(cliquerBouton(c->Command1(3)));
      QVERIFY(!fenêtre());
    } else if (commande == "fond") {
      QVERIFY(cliquerFondZone(cadre.f->zone()));
    } else if (commande == "quitter") {
      QVERIFY(cadre.menu(cadre.f->fichier, 25));
      QCOMPARE(cadre.quitter, 1);
    }
    if (EditeurCatalogue *reste = cadre.éditeur()) QVERIFY(cliquerBouton(reste->Commande1(0)));
    QCOMPARE(Boites::réponsesEnAttente(), 0);

    QCOMPARE(dessous::titresSurDisque(cadre.données()), titres);
    if (commande == "quitter") return;
    QVERIFY(cliquerFondZone(cadre.f->zone()));
    e = cadre.ouvrirÉditeur();
    QVERIFY(e);
    QCOMPARE(dessous::titresÀLÉcran(e), titres);
  }

  // A record typed beneath the backup window, then "Copier": the copy holds it.
  void copieDessous() {
    const QString copies = cadre.dossier->chemin(QStringLiteral("copies"));
    EditeurCatalogue *e = cadre.ouvrirÉditeur();
    QVERIFY(cadre.menu(cadre.f->fichier, 6));
    EcranCopiefic *c = fenêtre();
    QVERIFY(c && c->sauvegarde());
    dessous::Cadre::éditer(e);
    c->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(c, attente::Borne));
    Boites::répondre(vbOK);  // "Fin de la copie des fichiers"
    QVERIFY(cliquerBouton(c->Command1(0)));
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Fin de la copie des fichiers"));
    QCOMPARE(dessous::titresSurDisque(copies), (QStringList{"Alpha bis", "Beta"}));
    if (fenêtre()) QVERIFY(cliquerBouton(fenêtre()->Command1(1)));
    if (EditeurCatalogue *reste = cadre.éditeur()) QVERIFY(cliquerBouton(reste->Commande1(0)));
    QCOMPARE(dessous::titresSurDisque(cadre.données()), (QStringList{"Alpha bis", "Beta"}));
  }
};

QTEST_MAIN(TestCopieficSortie)
#include "tst_copiefic_sortie.moc"
