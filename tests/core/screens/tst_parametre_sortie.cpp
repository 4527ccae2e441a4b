// The options window opens over a screen whose record is being typed: every
// way the window is left keeps that record, in the folder it was read from;
// a store of the data folder left behind never lands in the new one. And the
// options typed in the window are kept by "&Enregistrer ces paramètres",
// dropped only by "&Annuler les modifications".
#include "core/screens/parametre.h"
#include "core/motspasse.h"
#include "quotes/symboles.h"
#include "sortiedessous.h"
#include "support/fichiersfaits.h"

#include <cerrno>

class TestParametreSortie : public QObject {
  Q_OBJECT
  dessous::Cadre cadre;

  EcranParametre *options() const { return qobject_cast<EcranParametre *>(écranChargé(QStringLiteral("parametre"))); }

 private slots:
  void initTestCase() {
    RéglerCoûtEmpreinte(2, 8192 * 1024);
    enregistrerÉcransRemplaçants();
    enregistrerÉcransOptions();
    cadre.installer();
  }
  void cleanupTestCase() { cadre.démonter(); }
  void init() { cadre.préparer(); }
  void cleanup() {
    chemins_essai::retirerPannes();
    FermerÉcrans(0);
    déchargerÉcran(QStringLiteral("parametre"));
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  void recordDessousGarde_data() {
    QTest::addColumn<bool>("avant");  // typed before the window opened (else after, beneath it)
    QTest::addColumn<QString>("commande");
    QTest::addColumn<int>("réponse");  // to the data-folder question (0 none)
    for (bool avant : {true, false}) {
      const char *quand = avant ? "tapé avant" : "tapé dessous";
      QTest::addRow("%s, enregistrer", quand) << avant << "Enregistrer" << 0;
      QTest::addRow("%s, autre dossier oui", quand) << avant << "autre dossier" << int(vbYes);
      QTest::addRow("%s, autre dossier non", quand) << avant << "autre dossier" << int(vbNo);
      QTest::addRow("%s, annuler les modifications", quand) << avant << "Annuler" << 0;
      QTest::addRow("%s, fond", quand) << avant << "fond" << 0;
      QTest::addRow("%s, quitter", quand) << avant << "quitter" << 0;
    }
  }
  void recordDessousGarde() {
    QFETCH(bool, avant);
    QFETCH(QString, commande);
    QFETCH(int, réponse);
    // The other folder holds its own music store.
    const QString autre = cadre.dossier->chemin(QStringLiteral("autre"));
    QDir().mkpath(autre);
    QByteArray sien = dessous::magasin({"Delta"});
    QCOMPARE(EcrireFichierCompressé(sien, autre + QLatin1Char('/') + fichierCatalogue(1), QString()),
             RésultatÉcriture::Écrit);

    EditeurCatalogue *e = cadre.ouvrirÉditeur();
    QVERIFY(e);
    if (avant) dessous::Cadre::éditer(e);
    QVERIFY(cadre.menu(cadre.f->fichier, 8));
    EcranParametre *o = options();
    QVERIFY(o);
    ATTENDRE(!o->Minuterie1.isActive());
    if (!avant) dessous::Cadre::éditer(e);

    if (commande == "autre dossier") {
      QLineEdit *boîte = o->Texte1(0);
      QTest::mouseClick(boîte, Qt::LeftButton);
      ATTENDRE(boîte->hasFocus());
      QTest::keyClick(boîte, Qt::Key_End);
      QTest::keyClick(boîte, Qt::Key_Home, Qt::ShiftModifier);
      QTest::keyClick(boîte, Qt::Key_Delete);
      QCOMPARE(boîte->text(), QString());
      frapper(boîte, autre);
      QCOMPARE(boîte->text(), autre);
      Boites::répondre(réponse);
    }
    if (commande == "Enregistrer" || commande == "autre dossier") {
      QVERIFY(cliquerBouton(o->Commande1(0)));
      QVERIFY(!options());
    } else if (commande == "Annuler") {
      QVERIFY(cliquerBouton(o->Commande1(1)));
      QVERIFY(options());
    } else if (commande == "fond") {
      QVERIFY(cliquerFondZone(cadre.f->zone()));
    } else if (commande == "quitter") {
      QVERIFY(cadre.menu(cadre.f->fichier, 25));
      QCOMPARE(cadre.quitter, 1);
    }
    // Still on the editor: its "Fermer" saves.
    if (EditeurCatalogue *reste = cadre.éditeur()) QVERIFY(cliquerBouton(reste->Commande1(0)));
    QCOMPARE(Boites::réponsesEnAttente(), 0);

    // On disk: the edit in the folder it came from, the other folder untouched.
    QCOMPARE(dessous::titresSurDisque(cadre.données()), (QStringList{"Alpha bis", "Beta"}));
    QCOMPARE(dessous::titresSurDisque(autre), QStringList{"Delta"});
    if (commande == "quitter") return;

    // On screen: the editor shows the store of the data folder in force.
    QVERIFY(cliquerFondZone(cadre.f->zone()));
    e = cadre.ouvrirÉditeur();
    QVERIFY(e);
    const bool ailleurs = commande == "autre dossier" && réponse == vbYes;
    QCOMPARE(dessous::titresÀLÉcran(e), ailleurs ? QStringList{"Delta"} : QStringList({"Alpha bis", "Beta"}));
  }

  // What is typed in the window itself.
  void optionTapee_data() {
    QTest::addColumn<QString>("commande");
    QTest::addColumn<int>("jours");
    QTest::newRow("enregistrer: gardé") << "Enregistrer" << 7;
    QTest::newRow("annuler les modifications: l'utilisateur l'abandonne") << "Annuler" << 21;
  }
  void optionTapee() {
    QFETCH(QString, commande);
    QFETCH(int, jours);
    paramètres().JoursAvisÉchéance = 21;
    QVERIFY(cadre.menu(cadre.f->fichier, 8));
    EcranParametre *o = options();
    QVERIFY(o);
    ATTENDRE(!o->Minuterie1.isActive());
    o->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o, attente::Borne));
    QTest::mouseClick(o->Texte1(3), Qt::LeftButton);
    QTest::keyClick(o->Texte1(3), Qt::Key_A, Qt::ControlModifier);
    frapper(o->Texte1(3), QStringLiteral("7"));
    QVERIFY(cliquerBouton(o->Commande1(commande == "Enregistrer" ? 0 : 1)));
    // On disk: the settings read back from their file (none written by a cancel).
    const QString défaut = cadre.dossier->chemin(QStringLiteral("prog/defaut"));
    QCOMPARE(QFile::exists(défaut), commande == "Enregistrer");
    if (commande == "Enregistrer") {
      paramètres().JoursAvisÉchéance = -1;
      QVERIFY(LireParamètres(défaut));
      QCOMPARE(paramètres().JoursAvisÉchéance, 7);
    }
    // On screen: the window opened again shows it.
    déchargerÉcran(QStringLiteral("parametre"));
    QVERIFY(cadre.menu(cadre.f->fichier, 8));
    o = options();
    QVERIFY(o);
    ATTENDRE(!o->Minuterie1.isActive());
    QCOMPARE(o->Texte1(3)->text(), QString::number(jours));
  }

  // The symbol list holds edits its file refused: a change of data folder
  // asks about them before the new folder's list is read.
  void symbolesGardes_data() {
    QTest::addColumn<int>("reponse");
    QTest::newRow("Oui") << int(vbYes);
    QTest::newRow("Non") << int(vbNo);
    QTest::newRow("Annuler") << int(vbCancel);
  }
  void symbolesGardes() {
    QFETCH(int, reponse);
    const QString autre = cadre.dossier->chemin(QStringLiteral("autre"));
    QDir().mkpath(autre);
    const QString fichier = cadre.données(QStringLiteral("Symboles.foy"));
    QVERIFY(poserConteneur(fichier, FicheSymbole("Acme", "ACM")));
    LireSymboles();
    magasinSymboles().TexteSymboles += FicheSymbole("Zorglub", "ZRG");
    magasinSymboles().SymbolesModifiés = true;
    const QByteArray avant = paramètres().DossierDonnées;
    chemins_essai::poserPanne(QStringLiteral("Symboles.foy"), chemins_essai::Étape::Renommage, EIO,
                              reponse == vbYes ? 1 : -1);
    QVERIFY(cadre.menu(cadre.f->fichier, 8));
    EcranParametre *o = options();
    QVERIFY(o);
    ATTENDRE(!o->Minuterie1.isActive());
    QLineEdit *boîte = o->Texte1(0);
    QTest::mouseClick(boîte, Qt::LeftButton);
    ATTENDRE(boîte->hasFocus());
    QTest::keyClick(boîte, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(boîte, Qt::Key_Delete);
    frapper(boîte, autre);
    Boites::répondre(vbYes);  // the other folder, as asked
    Boites::répondre(reponse);
    QVERIFY(cliquerBouton(o->Commande1(0)));
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    bool demandé = false;
    for (const Boites::Vue &b : Boites::vues())
      demandé = demandé || b.texte.contains(QStringLiteral("Les modifications de ce fichier n'ont pas pu être enregistrées"));
    QVERIFY(demandé);
    chemins_essai::retirerPannes();
    QCOMPARE(texteDuConteneur(octetsDuFichier(fichier)).contains("Zorglub"), reponse == vbYes);
    if (reponse == vbCancel) {
      QVERIFY(options());
      QCOMPARE(paramètres().DossierDonnées, avant);
      QVERIFY(magasinSymboles().SymbolesModifiés);
      QVERIFY(cliquerBouton(options()->Commande1(1)));
    } else {
      QVERIFY(!options());
      QVERIFY(paramètres().DossierDonnées != avant);
      QVERIFY(!magasinSymboles().SymbolesModifiés);
    }
  }
};

QTEST_MAIN(TestParametreSortie)
#include "tst_parametre_sortie.moc"
