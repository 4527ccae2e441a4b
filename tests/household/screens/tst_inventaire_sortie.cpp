// Every command that leaves or changes the good on show, after an edit not
// yet committed: the edit is kept, or the user was asked and chose to drop it.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fond.h"
#include "core/screens/motpasse.h"
#include "household/inventaire.h"
#include "household/screens/budget.h"
#include "household/screens/choixfichier.h"
#include "household/screens/inventaire.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/listestriees.h"
#include "platform/texte.h"
#include "sorties.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {


QByteArray bien(const QByteArray &nom, char code, const QByteArray &info) {
  QByteArray r = Space(LongueurBien);
  r.replace(0, 40, LSet(nom, 40));
  r.replace(40, 130, LSet(info, 130));
  r.replace(170, 10, "2020-01-02");
  r.replace(180, 12, LSet("10", 12));
  r[199] = code;
  return r;
}

// The record of the good named nom in an inventory text; empty when none.
QByteArray fiche(const QByteArray &texte, const QByteArray &nom) {
  for (int p = LongueurEntêteInventaire; p + LongueurBien <= texte.size(); p += LongueurBien)
    if (Trim(texte.mid(p, 40)) == nom) return texte.mid(p, LongueurBien);
  return {};
}

// Edits typed and left uncommitted.
enum Saisie { Information, Prix, Categorie, NouveauBien };
// Commands.
enum Commande {
  Fermer, BilanInventaire, BilanActif, Terminer, AutreBien, Renommer, Supprimer, ChoixFichier_, Menu, Accueil,
  Quitter, FermerFenetre
};

}  // namespace

class TestSortiesInventaire : public QObject {
  Q_OBJECT
  FenetreEssai fenêtre;

  QByteArray disque() { return lireMagasin(fenêtre.données("Maison.INV")); }
  void taper(QWidget *w, const QString &texte) {
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    frapper(w, texte);
  }
  void entrer(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransMotsPasse();
    enregistrerÉcransInventaire();
    enregistrerÉcransBudget();
    fenêtre.installer();
  }
  void init() {
    réinitialiserPourTests();
    fenêtre.préparer(QDate(2026, 3, 15));
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
    EffaceTables();
    état().DateConfirmée = false;
    état().NomFichier = "Maison";
    CréerFichier();
    QByteArray t = Space(LongueurEntêteInventaire);
    t.replace(0, 31, "A" + LSet("Salon", 29) + " ");
    t.replace(31, 31, "B" + LSet("Cuisine", 29) + " ");
    t += bien("Lampe", 'A', "Ancienne") + bien("Four", 'B', "Gaz");
    QVERIFY(écrireMagasin(t, fenêtre.données("Maison.INV"), fenêtre.données() + "/"));
    fenêtre.montrer(QSize(1100, 860));
  }
  void cleanup() {
    fenêtre.fermer();
    fixerAujourdhui(QDate());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  void sorties_data() {
    QTest::addColumn<int>("saisie");
    QTest::addColumn<int>("commande");
    QTest::addColumn<int>("reponse");   // the answer to the command's question; 0 none
    QTest::addColumn<bool>("gardee");   // kept, or the user chose to drop it
    const QList<QPair<Saisie, const char *>> saisies = {
        {Information, "information"}, {Prix, "prix"}, {Categorie, "categorie choisie"}, {NouveauBien, "nouveau bien"}};
    struct C { Commande c; int réponse; bool gardée; const char *nom; };
    const QList<C> commandes = {
        {Fermer, 0, true, "Fermer"},
        {BilanInventaire, 0, true, "Bilan de l'inventaire"},
        {BilanActif, 0, true, "Bilan de l'actif"},
        {Terminer, 0, true, "Terminer cette entree"},
        {AutreBien, 0, true, "autre bien choisi"},
        {Renommer, 1, true, "Renommer: nouveau nom"},
        {Renommer, 0, true, "Renommer: annule"},
        {Supprimer, vbNo, true, "Supprimer: non"},
        {Supprimer, vbYes, false, "Supprimer: oui"},
        {ChoixFichier_, 0, true, "choix du fichier"},
        {Menu, 0, true, "menu vers le budget"},
        {Accueil, 0, true, "fond vers l'accueil"},
        {Quitter, 0, true, "Quitter le logiciel"},
        {FermerFenetre, 0, true, "fermeture de la fenetre"},
    };
    for (const auto &[s, ns] : saisies)
      for (const C &c : commandes) {
        // Beside the category chooser these two act on the category.
        if (s == Categorie && (c.c == Renommer || c.c == Supprimer)) continue;
        QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(QString::fromUtf8(ns), QString::fromUtf8(c.nom))))
            << int(s) << int(c.c) << c.réponse << c.gardée;
      }
  }
  void sorties() {
    QFETCH(int, saisie);
    QFETCH(int, commande);
    QFETCH(int, reponse);
    QFETCH(bool, gardee);
    const QByteArray avantFour = fiche(disque(), "Four");
    QVERIFY(!avantFour.isEmpty());

    QVERIFY(choisirMenu(fenêtre.f->Opération, 7));
    auto *e = qobject_cast<EcranInventaire *>(écranChargé(QStringLiteral("Inventaire")));
    QVERIFY(e);
    ATTENDRE(e->démarré());
    ATTENDRE(e->choixBien()->hasFocus());

    // The edit, typed and not committed by Tab or Enter.
    const QByteArray nom = saisie == NouveauBien ? "Vase" : "Lampe";
    taper(e->choixBien(), QString::fromLatin1(nom));
    entrer(e->choixBien());
    ATTENDRE(e->choixCatégorie()->hasFocus());
    if (saisie == Categorie) {
      QVERIFY(choisirDansListe(e->choixCatégorie(), QStringLiteral("Cuisine")));
    } else {
      if (saisie == NouveauBien) taper(e->choixCatégorie(), QStringLiteral("Salon"));
      entrer(e->choixCatégorie());
      ATTENDRE(e->information()->hasFocus());
      if (saisie == Prix) {
        auto *prix = qobject_cast<QLineEdit *>(e->Texte1(2));
        cliquerÀGauche(prix);
        taper(prix, QStringLiteral("75,5"));
      } else {
        QTest::keyClick(e->information(), Qt::Key_End, Qt::ControlModifier);
        frapper(e->information(), saisie == NouveauBien ? QStringLiteral("Neuf") : QStringLiteral(" bleue"));
      }
    }

    // The command.
    QByteArray nomFinal = nom;
    bool resteOuvert = false;
    switch (commande) {
      case Fermer: cliquerÀGauche(e->Commande1(0)); break;
      case BilanInventaire: cliquerÀGauche(e->Commande1(1)); break;
      case BilanActif: cliquerÀGauche(e->Commande1(2)); break;
      case Terminer: cliquerÀGauche(e->Commande1(16)); resteOuvert = true; break;
      case AutreBien:
        cliquerÀGauche(e->choixBien());
        QVERIFY(choisirDansListe(e->choixBien(), QStringLiteral("Four")));
        entrer(e->choixBien());
        resteOuvert = true;
        break;
      case Renommer:
        if (reponse) nomFinal = nom + " bis";
        Boites::répondreSaisie(reponse ? QString::fromLatin1(nomFinal) : QString());
        cliquerÀGauche(e->Commande1(11));
        resteOuvert = true;
        break;
      case Supprimer:
        Boites::répondre(reponse);
        cliquerÀGauche(e->Commande1(12));
        resteOuvert = true;
        break;
      case ChoixFichier_: cliquerÀGauche(e->choix()->ListeModifiable1); resteOuvert = true; break;
      case Menu: QVERIFY(sorties::sortir(fenêtre, sorties::Menu, 9)); break;
      case Accueil: QVERIFY(sorties::sortir(fenêtre, sorties::Accueil, 0)); break;
      case Quitter: QVERIFY(sorties::sortir(fenêtre, sorties::Quitter, 0)); break;
      case FermerFenetre: QVERIFY(sorties::sortir(fenêtre, sorties::FermerFenetre, 0)); break;
    }
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    QCoreApplication::processEvents();
    if (commande == Quitter) QCOMPARE(fenêtre.quitter, 1);
    if (commande == Fermer || commande == BilanInventaire || commande == BilanActif || commande == Menu ||
        commande == Accueil)
      ATTENDRE(!écranChargé(QStringLiteral("Inventaire")));
    // Back to the good chooser and saved by "Fermer" when the screen stayed.
    if (resteOuvert) {
      QVERIFY(écranChargé(QStringLiteral("Inventaire")) == e);
      cliquerÀGauche(e->Commande1(0));
      ATTENDRE(!écranChargé(QStringLiteral("Inventaire")));
    }

    const QByteArray texte = disque();
    QCOMPARE(fiche(texte, "Four"), avantFour);  // nothing landed in another good
    const QByteArray f = fiche(texte, nomFinal);
    if (!gardee) {
      QVERIFY(f.isEmpty());
      QCOMPARE(texte.size(), LongueurEntêteInventaire + 2 * LongueurBien - (saisie == NouveauBien ? 0 : LongueurBien));
      return;
    }
    QVERIFY2(!f.isEmpty(), nomFinal.constData());
    switch (saisie) {
      case Information: QCOMPARE(Trim(f.mid(40, 130)), QByteArray("Ancienne bleue")); break;
      case Prix: QCOMPARE(Trim(f.mid(180, 12)), QByteArray("75.5")); break;
      case Categorie: QCOMPARE(f[199], 'B'); break;
      case NouveauBien:
        QCOMPARE(Trim(f.mid(40, 130)), QByteArray("Neuf"));
        QCOMPARE(f[199], 'A');
        QCOMPARE(f.mid(170, 10), QByteArray("2026-03-15"));
        break;
    }
    if (saisie != Categorie) QCOMPARE(f[199], 'A');
    if (saisie != NouveauBien && nomFinal == nom) QCOMPARE(fiche(texte, "Vase"), QByteArray());
  }
};

QTEST_MAIN(TestSortiesInventaire)
#include "tst_inventaire_sortie.moc"
