// The end from outside (SIGTERM, the session's end) with edits whose file
// cannot be written: nobody answers, so each store's texts are kept in a
// copy the program can read, beside the file or in the per-user folder, and
// the next start tells once where they are.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

#include "catalogues/catalogue.h"
#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/parametres.h"
#include "core/screens/depart.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "household/budget.h"
#include "household/inventaire.h"
#include "organizer/bottin.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/fichierportefeuille.h"
#include "quotes/symboles.h"
#include "support/fenetreessai.h"
#include "support/fichiersfaits.h"
#include "support/support.h"

namespace {

// The edit of each store, as its file would hold it.
const QByteArray texteContacts = LSet("Dupont Jean 514 555-0101", 400);
const QByteArray texteSymbole = Chr(31) + LSet("Gamma", 30) + LSet("GAM", 11);
const QByteArray texteRecette = LSet("Tarte aux pommes", 300);
const QByteArray texteRecette2 = LSet("Pommes, sucre, beurre", 300);
// The three years of the budget, a line each.
const QByteArray texteBudget = "2025" + LSet(" janvier", 40) + "\r\n" + "2026" + LSet(" f\xe9vrier", 40) + "\r\n" +
                               "2027" + LSet(" mars", 40) + "\r\n";
const QByteArray texteInventaire = LSet("Table de ch\xeane", 800);
const QByteArray texteRevenus = "2026" + LSet(" 12.50 Obligation", 60) + "\r\n";

}  // namespace

class TestFinRecuperation : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  QByteArray xdgDonnées, xdgConfig;

  EcranDepart *départ() const { return qobject_cast<EcranDepart *>(écranChargé(QStringLiteral("depart"))); }

  // What the stores hold in memory, unwritten.
  static void poser(const QString &magasin, const QByteArrayList &textes) {
    auto &é = état();
    if (magasin == "contacts") {
      magasinBottin().TexteBottin = textes[0];
      magasinBottin().BottinModifié = true;
    } else if (magasin == "symboles") {
      magasinSymboles().TexteSymboles = textes[0];
      magasinSymboles().SymbolesModifiés = true;
    } else if (magasin == "recettes") {
      é.TypeCollection = 5;
      magasinCollection().TexteCollection = textes[0];
      magasinCollection().TexteCollection2 = textes[1];
      magasinCollection().CollectionModifiée = true;
    } else if (magasin == "budget") {
      é.NomFichier = "Maison";
      é.SectionChargée = 3;
      const QList<QByteArray> blocs = textes[0].split('\n');
      for (int i = 0; i < 3; ++i) BlocsRevenus()[i] = blocs[i].chopped(blocs[i].endsWith('\r') ? 1 : 0);
      magasinBudget().BudgetModifié = true;
    } else if (magasin == "inventaire") {
      é.NomFichier = "Maison";
      é.SectionChargée = 2;
      magasinInventaire().TexteInventaire = textes[0];
      magasinInventaire().InventaireModifié = true;
    } else if (magasin == "revenus") {
      é.NomFichier = "Maison";
      é.SectionChargée = 1;
      BlocsRevenus()[0] = textes[0].chopped(2);
      magasinPortefeuille().VentesEnAttente = true;
    }
  }

  // The start screen of the next run, its timer moved on to its tick; the
  // home panel it opens goes at once.
  void démarrer() {
    auto *d = qobject_cast<EcranDepart *>(chargerÉcran(QStringLiteral("depart")));
    QVERIFY(d);
    d->Minuterie1.stop();
    d->Minuterie1Timer();
    for (const QString &n : écransChargés()) déchargerÉcran(n);
  }

 private slots:
  void initTestCase() {
    xdgDonnées = qgetenv("XDG_DATA_HOME");
    xdgConfig = qgetenv("XDG_CONFIG_HOME");
    préparerBoîtesDeTest();
    enregistrerÉcransDémarrage();
    essai.installer();
    essai.montrer(QSize(1100, 800));
  }
  void cleanupTestCase() {
    essai.fermer();
    for (const auto &[nom, avant] : {std::pair{"XDG_DATA_HOME", xdgDonnées}, std::pair{"XDG_CONFIG_HOME", xdgConfig}}) {
      if (avant.isEmpty()) qunsetenv(nom);
      else qputenv(nom, avant);
    }
  }
  void init() {
    réinitialiserPourTests();
    essai.préparer(QDate(2026, 6, 15));
    qputenv("XDG_DATA_HOME", QFile::encodeName(essai.chemin(QStringLiteral("perso"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(essai.chemin(QStringLiteral("config"))));
  }
  void cleanup() {
    FermerÉcrans(0);
    for (const QString &n : écransChargés()) déchargerÉcran(n);
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // Rows: the stores holding an edit (their texts as their files take them),
  // the files whose writes fail ("#1": once), a file already standing where
  // the copy would go, and the copies expected, one a text, in the test's
  // folder.
  void finSansPersonne_data() {
    QTest::addColumn<bool>("signal");
    QTest::addColumn<QStringList>("magasins");
    QTest::addColumn<QByteArrayList>("textes");
    QTest::addColumn<QStringList>("pannes");
    QTest::addColumn<QString>("déjàLà");
    QTest::addColumn<QStringList>("copies");
    // SIGTERM once a program: the program ends on it (here its handler is
    // spent); the other rows end as the session's end does.
    QTest::newRow("SIGTERM, contacts")
        << true << QStringList{"contacts"} << QByteArrayList{texteContacts} << QStringList{"Bottin.foy"} << ""
        << QStringList{"donnees/Bottin.foy.recuperation"};
    QTest::newRow("fin de session, liste des symboles")
        << false << QStringList{"symboles"} << QByteArrayList{texteSymbole} << QStringList{"Symboles.foy"} << ""
        << QStringList{"donnees/Symboles.foy.recuperation"};
    QTest::newRow("recettes: les deux textes, le second refusé")
        << false << QStringList{"recettes"} << QByteArrayList{texteRecette, texteRecette2}
        << QStringList{"Recette2.foy"} << ""
        << QStringList{"donnees/Recettes.foy.recuperation", "donnees/Recette2.foy.recuperation"};
    QTest::newRow("budget: les trois années")
        << false << QStringList{"budget"} << QByteArrayList{texteBudget} << QStringList{"Maison.BUD"} << ""
        << QStringList{"donnees/Maison.BUD.recuperation"};
    QTest::newRow("inventaire") << false << QStringList{"inventaire"} << QByteArrayList{texteInventaire}
                                << QStringList{"Maison.INV"} << "" << QStringList{"donnees/Maison.INV.recuperation"};
    QTest::newRow("lignes de revenus en attente")
        << false << QStringList{"revenus"} << QByteArrayList{texteRevenus} << QStringList{"Maison.VEN"} << ""
        << QStringList{"donnees/Maison.VEN.recuperation"};
    QTest::newRow("contacts et symboles")
        << false << QStringList{"contacts", "symboles"} << QByteArrayList{texteContacts, texteSymbole}
        << QStringList{"Bottin.foy", "Symboles.foy"} << ""
        << QStringList{"donnees/Bottin.foy.recuperation", "donnees/Symboles.foy.recuperation"};
    QTest::newRow("une copie déjà là: jamais remplacée")
        << false << QStringList{"contacts"} << QByteArrayList{texteContacts} << QStringList{"Bottin.foy"}
        << "donnees/Bottin.foy.recuperation" << QStringList{"donnees/Bottin.foy.recuperation2"};
    QTest::newRow("refusée à côté: dossier personnel")
        << false << QStringList{"contacts"} << QByteArrayList{texteContacts}
        << QStringList{"Bottin.foy", "Bottin.foy.recuperation#1"} << ""
        << QStringList{"perso/foyalis-recuperation/Bottin.foy.recuperation"};
  }
  void finSansPersonne() {
    QFETCH(bool, signal);
    QFETCH(QStringList, magasins);
    QFETCH(QByteArrayList, textes);
    QFETCH(QStringList, pannes);
    QFETCH(QString, déjàLà);
    QFETCH(QStringList, copies);
    if (!déjàLà.isEmpty()) QVERIFY(poserFichier(essai.chemin(déjàLà), "une copie d'avant"));
    int k = 0;
    for (const QString &m : magasins) {
      const int n = m == "recettes" ? 2 : 1;
      poser(m, textes.mid(k, n));
      k += n;
    }
    for (const QString &p : pannes) {
      const QStringList l = p.split(QLatin1Char('#'));
      chemins_essai::poserPanne(l[0], chemins_essai::Étape::Écriture, ENOSPC, l.size() > 1 ? l[1].toInt() : -1);
    }
    EcrireParamètres();  // what the next start reads

    if (signal) {
      std::raise(SIGTERM);
      ATTENDRE(FinEffectuée());
    } else {
      FinExterne();
    }
    QCOMPARE(essai.quitter, 1);
    QVERIFY(!Boites::sansAttente());
    // Each copy holds its text, read back from its bytes, the user's alone.
    for (int i = 0; i < copies.size(); ++i) {
      const QString c = essai.chemin(copies[i]);
      QCOMPARE(texteDuConteneur(octetsDuFichier(c)), textes[i]);
      QCOMPARE(droitsDuFichier(c), 0600);
    }
    if (!déjàLà.isEmpty()) QCOMPARE(octetsDuFichier(essai.chemin(déjàLà)), QByteArray("une copie d'avant"));
    // One notice (no box waits, nothing is asked): which files, and where their edits are.
    QCOMPARE(Boites::vues().size(), 1);
    const QString finAvis = Boites::vues()[0].texte;
    QVERIFY2(finAvis.startsWith(QStringLiteral("Les modifications de ce")), qPrintable(finAvis));
    for (const QString &p : pannes)
      if (!p.contains(QLatin1Char('#')))
        QVERIFY2(finAvis.contains(QStringLiteral("« ") + essai.données(p) + QStringLiteral(" »")), qPrintable(p));
    for (const QString &c : copies)
      QVERIFY2(finAvis.contains(QStringLiteral("« ") + essai.chemin(c) + QStringLiteral(" »")), qPrintable(c));

    // The next run: its start tells once which files' edits are kept, and where.
    chemins_essai::retirerPannes();
    réinitialiserPourTests();
    fixerDossierLogiciel(essai.programme());
    fixerAujourdhui(QDate(2026, 6, 16));
    Boites::répondre(vbOK);
    démarrer();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    const QString avis = Boites::vues().value(0).texte;
    QVERIFY2(avis.startsWith(QStringLiteral("À la fin de la dernière séance, les modifications")), qPrintable(avis));
    for (const QString &c : copies) {
      const QString fichier = essai.données(QFileInfo(c).fileName().remove(QRegularExpression("\\.recuperation\\d*$")));
      QVERIFY2(avis.contains(QStringLiteral("« ") + fichier + QStringLiteral(" »")), qPrintable(fichier));
      QVERIFY2(avis.contains(QStringLiteral("« ") + essai.chemin(c) + QStringLiteral(" »")), qPrintable(c));
    }
    QVERIFY(!QFileInfo::exists(essai.programme(QStringLiteral("Recuperation.dat"))));
    Boites::effacer();
    démarrer();
    QVERIFY(Boites::vues().isEmpty());
    // The copies stay for the user.
    for (const QString &c : copies) QVERIFY(QFileInfo::exists(essai.chemin(c)));
  }
};

QTEST_MAIN(TestFinRecuperation)
#include "tst_fin_recuperation.moc"
