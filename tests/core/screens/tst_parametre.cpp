#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include "core/screens/depart.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/motspasse.h"
#include "core/screens/parametre.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/support.h"

class TestOptions : public QObject {
  Q_OBJECT
  DossierTest dossier;

  EcranParametre *ouvrir() {
    auto *e = qobject_cast<EcranParametre *>(rechargerÉcran(QStringLiteral("parametre")));
    e->remplir();
    return e;
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    RéglerCoûtEmpreinte(2, 8192 * 1024);
    QDir().mkpath(dossier.chemin(QStringLiteral("prog")));
    fixerDossierLogiciel(dossier.chemin(QStringLiteral("prog")));
    enregistrerÉcransRemplaçants();
    enregistrerÉcransOptions();
  }
  void init() {
    réinitialiserPourTests();
    Boites::effacer();
    auto &p = paramètres();
    p.DossierDonnées = depuisÉcran(dossier.chemin(QStringLiteral("donnees/")));
    QDir().mkpath(dossier.chemin(QStringLiteral("donnees")));
    p.DossierCopie = "A:\\";
    p.ChoixMilliers = 0;
    p.VirguleDécimale = -1;
    p.JoursAvisÉchéance = 21;
    état().ÉtapeDépart = 0;
    état().NomFichier = "Maison";
  }

  void saisie_data() {
    QTest::addColumn<int>("boite");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("garde");
    QTest::newRow("dossier: separateur") << 0 << "c:\\donnees\\2026" << "c:/donnees/2026";
    QTest::newRow("dossier: refuses") << 1 << "/a.b,c;d&e?f%g$h#i!j^k`l*m\"n\u00B8o" << "/abcdefghijklmno";
    QTest::newRow("dossier: casse gardee") << 0 << "/home/Moi/Données" << "/home/Moi/Données";
    QTest::newRow("mot de passe") << 2 << "éte-9z!Ç" << "ETE9ZC";
    QTest::newRow("jours") << 3 << "1a4" << "14";
  }
  void saisie() {
    QFETCH(int, boite);
    QFETCH(QString, tape);
    QFETCH(QString, garde);
    QCOMPARE(filtrerSaisieOptions(boite, tape), garde);
  }

  void normalisation_data() {
    QTest::addColumn<bool>("copie");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("donnees absolu") << false << " /srv/foyer/donnees " << "/srv/foyer/donnees/";
    QTest::newRow("donnees barre finale") << false << "/srv/foyer/" << "/srv/foyer/";
    QTest::newRow("donnees lecteur A") << false << "a:" << "A:\\";
    QTest::newRow("donnees B court") << false << "B:\\" << "B:\\";
    QTest::newRow("donnees lettre C") << false << "C:/DONNEES" << "";
    QTest::newRow("donnees relatif") << false << "donnees" << "";
    QTest::newRow("donnees niveau vide") << false << "/srv//x" << "";
    QTest::newRow("donnees remontee") << false << "/srv/../etc" << "";
    QTest::newRow("copie B:\\COPIES") << true << "B:\\COPIES" << "B:\\";
    QTest::newRow("copie lettre seule A") << true << "a" << "A:\\";
    QTest::newRow("copie DSAUVE") << true << "DSAUVE" << "";
    QTest::newRow("copie DX") << true << "DX" << "";
    QTest::newRow("copie absolu") << true << "/media/sauve" << "/media/sauve/";
  }
  void normalisation() {
    QFETCH(bool, copie);
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    QCOMPARE(copie ? normaliserDossierCopie(texte) : normaliserDossierDonnées(texte), attendu);
  }

  void guideDesSeparateurs() {
    auto *e = ouvrir();
    QVERIFY(e->Option1(0)->isChecked() && e->Option1(3)->isChecked());
    e->Option1(1)->setChecked(true);
    e->guideOption(1);
    QVERIFY(e->Option1(4)->isChecked());
    QVERIFY(e->Option1(3)->isHidden() && e->Option1(2)->isHidden());
    e->Option1(0)->setChecked(true);
    e->guideOption(0);
    QVERIFY(!e->Option1(1)->isHidden() && !e->Option1(3)->isHidden());
    // Decimal comma: the thousands comma goes, unchecked.
    e->Option1(1)->setChecked(true);
    e->Option1(3)->setChecked(true);
    e->guideOption(3);
    QVERIFY(e->Option1(1)->isHidden() && !e->Option1(1)->isChecked());
    déchargerÉcran(QStringLiteral("parametre"));
  }

  void enregistrementCreeLeDossier() {
    auto *e = ouvrir();
    const QString nouveau = dossier.chemin(QStringLiteral("autre/niveau"));
    e->Texte1(0)->setText(nouveau);
    e->Texte1(1)->setText(dossier.chemin(QStringLiteral("copies")));
    e->Texte1(3)->clear();
    e->Option1(2)->setChecked(true);
    e->guideOption(2);
    Boites::répondre(vbYes);
    QVERIFY(e->enregistrer());
    auto &p = paramètres();
    QCOMPARE(versÉcran(p.DossierDonnées), nouveau + QLatin1Char('/'));
    QVERIFY(QFileInfo(nouveau).isDir());
    QCOMPARE(versÉcran(p.DossierCopie), dossier.chemin(QStringLiteral("copies/")));
    QCOMPARE(p.JoursAvisÉchéance, 0);
    QCOMPARE(p.ChoixMilliers, 2);
    QCOMPARE(p.SéparateurDécimal, ',');
    QVERIFY(état().NomFichier.isEmpty());
    QVERIFY(QFileInfo::exists(dossier.chemin(QStringLiteral("prog/defaut"))));
    QVERIFY(Boites::vues().first().texte.startsWith(QStringLiteral("Le nom du dossier des fichiers a été modifié.")));
  }

  void refusNonGardeLeDossier() {
    auto *e = ouvrir();
    const QByteArray ancien = paramètres().DossierDonnées;
    e->Texte1(0)->setText(dossier.chemin(QStringLiteral("ailleurs")));
    e->Texte1(1)->setText(dossier.chemin(QStringLiteral("copies")));
    Boites::répondre(vbNo);
    QVERIFY(e->enregistrer());
    QCOMPARE(paramètres().DossierDonnées, ancien);
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    QVERIFY(!QFileInfo::exists(dossier.chemin(QStringLiteral("ailleurs"))));
  }

  void refus_data() {
    QTest::addColumn<QString>("donnees");
    QTest::addColumn<QString>("copie");
    QTest::addColumn<QString>("message");
    QTest::newRow("copie = donnees") << "" << "=" << "Le dossier des copies de sécurité ne peut pas être";
    QTest::newRow("copie = logiciel") << "" << "prog" << "Le dossier des copies de sécurité ne peut pas être";
    QTest::newRow("copie lettre C") << "" << "CSAUVE" << "Impossible de créer le dossier indiqué.";
    QTest::newRow("donnees relatif") << "rel" << "" << "Impossible de créer le dossier indiqué.";
  }
  void refus() {
    QFETCH(QString, donnees);
    QFETCH(QString, copie);
    QFETCH(QString, message);
    état().ÉtapeDépart = -99;  // no folder question on the first run
    auto *e = ouvrir();
    if (!donnees.isEmpty()) e->Texte1(0)->setText(donnees);
    if (copie == QLatin1String("=")) e->Texte1(1)->setText(e->Texte1(0)->text());
    else if (copie == QLatin1String("prog")) e->Texte1(1)->setText(dossier.chemin(QStringLiteral("prog")));
    else if (!copie.isEmpty()) e->Texte1(1)->setText(copie);
    Boites::répondre(vbOK);
    QVERIFY(!e->enregistrer());
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues().first().texte.startsWith(message));
    QCOMPARE(paramètres().DossierCopie, QByteArray("A:\\"));
    déchargerÉcran(QStringLiteral("parametre"));
  }

  void motDePasse() {
    état().ÉtapeDépart = 0;
    état().MotPasseDépart.clear();
    auto *e = ouvrir();
    e->Texte1(1)->setText(dossier.chemin(QStringLiteral("copies")));
    e->Texte1(2)->setText(QStringLiteral("SECRET1"));
    QVERIFY(e->enregistrer());
    QVERIFY(LireMotPasseDépart());
    QVERIFY(MotPasseDépartAccepté("SECRET1"));

    // A failed write is told and the old password stays.
    e = ouvrir();
    e->Texte1(2)->setText(QStringLiteral("AUTRE2"));
    // A program folder that is gone: the record cannot be written.
    fixerDossierLogiciel(dossier.chemin(QStringLiteral("parti")));
    Boites::répondre(vbOK);
    Boites::répondre(vbOK);  // defaut1 cannot be written there either
    QVERIFY(e->enregistrer());
    fixerDossierLogiciel(dossier.chemin(QStringLiteral("prog")));
    QVERIFY(Boites::vues().first().texte.startsWith(QStringLiteral("Le mot de passe n'a pas pu être enregistré.")));
    LireMotPasseDépart();
    QVERIFY(MotPasseDépartAccepté("SECRET1"));
    QVERIFY(!MotPasseDépartAccepté("AUTRE2"));
  }

  // The first run: no folder question, and the start-up runs again.
  void premierDepart() {
    enregistrerÉcransDémarrage();
    enregistrerÉcransOptions();
    état().ÉtapeDépart = -99;
    auto *e = ouvrir();
    e->Texte1(0)->setText(dossier.chemin(QStringLiteral("premier")));
    e->Texte1(1)->setText(dossier.chemin(QStringLiteral("copies")));
    QVERIFY(e->enregistrer());
    QVERIFY(Boites::vues().isEmpty());
    QCOMPARE(versÉcran(paramètres().DossierDonnées), dossier.chemin(QStringLiteral("premier/")));
    QCOMPARE(état().NomFichier, QByteArray("Maison"));
    QVERIFY(écranChargé(QStringLiteral("depart")));
    QVERIFY(!écranChargé(QStringLiteral("parametre")));
    déchargerÉcran(QStringLiteral("depart"));
    état().ÉtapeDépart = 0;
  }

  void apparence() {
    auto *e = ouvrir();
    capturer(e, QStringLiteral("options.png"));
    déchargerÉcran(QStringLiteral("parametre"));
  }
};

QTEST_MAIN(TestOptions)
#include "tst_parametre.moc"
