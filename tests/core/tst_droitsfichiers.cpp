// Who may read the files written: the password digests, the installation
// identifier and the data files are the user's alone (0600), whatever the
// umask and the permissions of the file they replace; other files keep the
// permissions they had, or those the umask leaves.
#include <QtTest>

#include <sys/stat.h>

#include <sodium.h>

#include "core/conteneur.h"
#include "core/copiefic.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/fichiersfaits.h"
#include "support/support.h"

class TestDroitsFichiers : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;
  mode_t ancienMasque = 0;

 private slots:
  void initTestCase() {
    QVERIFY(sodium_init() >= 0);
    RéglerCoûtEmpreinte(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    ancienMasque = ::umask(022);
  }
  void cleanupTestCase() { ::umask(ancienMasque); }

  void init() {
    réinitialiserPourTests();
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    état().NomFichier = "Maison";
  }

  // Each file written by its own writer, new and over an older file of 0644.
  void modesApresEnregistrement_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("existait");
    QTest::addColumn<int>("attendu");
    const struct {
      const char *nom;
      int attendu;
    } fichiers[] = {
        {"dessiner.der", 0600}, {"identifiant", 0600}, {"Bottin.foy", 0600}, {"Maison.ACH", 0600},
        {"Souvenirs.foy", 0600}, {"Album.ALB", 0644}, {"defaut", 0644},
    };
    for (const auto &f : fichiers)
      for (const bool existait : {false, true})
        QTest::newRow(qPrintable(QString::fromLatin1(f.nom) + (existait ? " remplacé" : " neuf")))
            << QString::fromLatin1(f.nom) << existait << f.attendu;
  }
  void modesApresEnregistrement() {
    QFETCH(QString, nom);
    QFETCH(bool, existait);
    QFETCH(int, attendu);
    const QString chemin = dossier->chemin(nom);
    if (existait) {
      QVERIFY(dossier->écrire(nom, "ancien\r\n"));
      QVERIFY(::chmod(QFile::encodeName(chemin).constData(), 0644) == 0);
    }
    if (nom == "dessiner.der") {
      QVERIFY(ÉcrireMotPasseDépart("SECRET"));
    } else if (nom == "identifiant") {
      QFile::remove(chemin);  // an unreadable identifier is made again
      if (existait) QVERIFY(dossier->écrire(nom, "court\r\n") && ::chmod(QFile::encodeName(chemin).constData(), 0644) == 0);
      QCOMPARE(IdentifiantInstallation().size(), 15);
    } else if (nom == "Bottin.foy" || nom == "Album.ALB") {
      QVERIFY(écrireMagasin("fiche", chemin, QString(), nom == "Album.ALB" ? Droits::Hérités : Droits::Personnels));
    } else if (nom == "Maison.ACH") {
      if (existait) QFile::remove(chemin);
      CréerFichier();
      QCOMPARE(magasins().ÉchecOuverture, false);
      if (existait) {
        // Over a 0644 portfolio file: the rewrite of its password block.
        QVERIFY(::chmod(QFile::encodeName(chemin).constData(), 0644) == 0);
        QByteArray t;
        QCOMPARE(LireFichierCompressé(t, chemin), ÉtatLecture::Lu);
        donnéesFichier().BlocMotPasse = t.left(t.indexOf("\r\n"));
        QVERIFY(RemplacerBlocMotPasse(BlocAvecMotPasse(ModèleBloc(), "SECRET", IdentifiantInstallation())));
      }
    } else if (nom == "Souvenirs.foy") {
      // A store of two files, written as one save.
      QVERIFY(écrireMagasins("un", chemin, "deux", dossier->chemin("Souvenirs2.foy"), QString()));
      QCOMPARE(droitsDuFichier(dossier->chemin("Souvenirs2.foy")), 0600);
    } else if (nom == "defaut") {
      QVERIFY(EcrireFichierRéglages(chemin, "réglages\r\n"));
    }
    QCOMPARE(droitsDuFichier(chemin), attendu);
  }

  // A backup copy and a restored file are the user's alone, as the data
  // file they copy: new, or over a file of 0644.
  void copieEtRestauration_data() {
    QTest::addColumn<bool>("restauration");
    QTest::addColumn<bool>("existait");
    for (const bool restauration : {false, true})
      for (const bool existait : {false, true})
        QTest::newRow(qPrintable(QString::fromLatin1(restauration ? "restauré" : "copié") +
                                 (existait ? " sur un fichier de 0644" : " neuf")))
            << restauration << existait;
  }
  void copieEtRestauration() {
    QFETCH(bool, restauration);
    QFETCH(bool, existait);
    const QString copies = dossier->chemin("copies") + "/";
    QVERIFY(QDir().mkpath(copies));
    auto &p = paramètres();
    p.DossierCopie = QFile::encodeName(copies);
    p.ChoixCopie = "1000000000000000";
    QVERIFY(dossier->écrire("Maison.ACH", "maison"));
    QVERIFY(::chmod(QFile::encodeName(dossier->chemin("Maison.ACH")).constData(), 0600) == 0);
    const QString écrit = restauration ? dossier->chemin("Maison.ACH") : copies + "Maison.ACH";
    int avis = 0;
    const Montrer répondre = [&avis](const Avis &) {
      ++avis;
      return int(vbOK);
    };
    if (!restauration) {
      if (existait) {
        QVERIFY(dossier->écrire("copies/Maison.ACH", "ancienne copie"));
        QVERIFY(::chmod(QFile::encodeName(écrit).constData(), 0644) == 0);
      }
      CopieSécurité copie;
      copie.avis = répondre;
      copie.copier(true);
      QCOMPARE(copie.échecs, QStringList());
    } else {
      QVERIFY(dossier->écrire("copies/Maison.ACH", "copie"));
      if (existait) QVERIFY(::chmod(QFile::encodeName(écrit).constData(), 0644) == 0);
      else QVERIFY(QFile::remove(écrit));
      QCOMPARE(restaurerFichiers({"Maison.ACH"}, {}, répondre).restaurés, QStringList{"Maison.ACH"});
      QCOMPARE(avis, 0);
      if (existait) QCOMPARE(droitsDuFichier(dossier->chemin("avant restauration/Maison.ACH")), 0600);
    }
    QCOMPARE(droitsDuFichier(écrit), 0600);
  }

  // Through the file seam, a failed private write leaves the old file and its mode.
  void ecritureRateeGardeLAncien() {
    QVERIFY(dossier->écrire("Bottin.foy", "ancien"));
    QVERIFY(::chmod(QFile::encodeName(dossier->chemin("Bottin.foy")).constData(), 0644) == 0);
    chemins_essai::poserPanne("Bottin.foy", chemins_essai::Étape::Renommage, EIO);
    QVERIFY(!remplacerFichier(dossier->chemin("Bottin.foy"), "neuf", Droits::Personnels));
    QCOMPARE(dossier->lire("Bottin.foy"), QByteArray("ancien"));
    QCOMPARE(droitsDuFichier(dossier->chemin("Bottin.foy")), 0644);
    QCOMPARE(QDir(dossier->chemin()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }
};

QTEST_GUILESS_MAIN(TestDroitsFichiers)
#include "tst_droitsfichiers.moc"
