#pragma once
// The table of every editing screen by every way out: each screen is one
// scenario (its fixture, how it is opened and the marker typed into a box
// left as it is, the file of its store), each way out one function, the
// rows their product. The files are read back from their bytes with the
// tests' own container reader: the marker once in the open file's store,
// never in the other data file's.
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QtTest>

#include <cerrno>
#include <functional>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/copiefic.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "core/screens/gfichier.h"
#include "core/screens/motpasse.h"
#include "core/screens/parametre.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "support/attente.h"
#include "support/controles.h"
#include "support/fenetreessai.h"
#include "support/fichiersfaits.h"
#include "support/gestes.h"
#include "support/support.h"

namespace table {

// What every row types somewhere, and looks for in the bytes.
inline const QByteArray Marque = "Zorglub";

enum Voie {
  AutreEcran, Accueil, CommandeEcran, CreerFichier, OuvrirFichier, Recent, Copie, Restaurer, Options,
  MotDePasse, FermerFenetre, AltF4, Signal, Quitter
};

struct NomVoie { Voie voie; const char *nom; };
inline const QList<NomVoie> &voies() {
  static const QList<NomVoie> l = {
      {AutreEcran, "autre ecran"},         {Accueil, "accueil"},
      {CommandeEcran, "commande de l'ecran"}, {CreerFichier, "creer un fichier"},
      {OuvrirFichier, "ouvrir un fichier"}, {Recent, "fichier recent"},
      {Copie, "copie de securite"},        {Restaurer, "restaurer"},
      {Options, "options"},                {MotDePasse, "mot de passe"},
      {FermerFenetre, "fermeture de la fenetre"}, {AltF4, "Alt+F4"},
      {Signal, "SIGTERM"},                 {Quitter, "Quitter le logiciel"}};
  return l;
}

// The data file the rows start on, the one they open, the one they create.
inline const QByteArray Fichier = "Maison";
inline const QByteArray Autre = "Chalet";
inline const QByteArray Nouveau = "Refuge";

struct Scénario {
  const char *nom;
  QString forme;            // the screen's form name
  int menuAutre = 7;        // Opérations item of another screen
  // The store's file name in the data folder, for the data file of that name.
  std::function<QString(const QByteArray &)> fichier;
  bool parFichier = true;   // one store a data file (else one for all)
  // The fixture, before the window shows; the data files exist.
  std::function<void(FenetreEssai &)> préparer;
  // Opens the screen by the user's way and types Marque, box not left.
  std::function<Ecran *(FenetreEssai &)> ouvrirEtTaper;
  // Its own command that closes it.
  std::function<void(Ecran *)> fermer;
  // Ways that do not apply to it.
  QList<Voie> horsTable;
  // Its file is written by the program's end (and the backup) only: the
  // marker waits in memory until then.
  bool écritÀLaFin = false;
  // What is looked for in the bytes, when not Marque (a number typed).
  QByteArray marque = Marque;
  // A question the screen asks before its edit is made, answered Oui, and
  // the ways that do not ask it (the screen stays under the window opened):
  // on those the program's end asks it.
  QString question = QString();
  QList<Voie> sansQuestion = {};
  // Ways on which the edit is lost today: the fault, named where listed.
  QList<Voie> perdues = {};
  // Whether the rows with its file refusing its first write apply.
  bool pannes = true;
};

// How many times marque is in the text of a container file (absent: -1).
inline int marques(const QString &chemin, const QByteArray &marque = Marque) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray t = texteDuConteneur(f.readAll());
  return int(t.count(marque));
}

// The rows: every scenario by every way, plain or with the store's file
// refusing its first write.
inline void lignes(const QList<Scénario> &scénarios) {
  QTest::addColumn<int>("scenario");
  QTest::addColumn<int>("voie");
  QTest::addColumn<bool>("panne");
  for (int s = 0; s < scénarios.size(); ++s)
    for (const NomVoie &v : voies()) {
      // Alt+F4 is the window manager's key, which makes of it the close of
      // the "fermeture de la fenetre" row: the tests' offscreen platform has
      // none, and the main window does not take the key itself.
      if (v.voie == AltF4 || scénarios[s].horsTable.contains(v.voie)) continue;
      for (bool panne : {false, true}) {
        // The end from outside asks nobody (its boxes do not wait).
        if (panne && v.voie == Signal) continue;
        // A transaction its file refuses is not made, as told (the memory as
        // before): no later write brings it.
        if (panne && !scénarios[s].question.isEmpty()) continue;
        if (panne && !scénarios[s].pannes) continue;
        // A file written at the end fails only on the ways that write it
        // (the options window writes it only when the data folder changes).
        if (panne && scénarios[s].écritÀLaFin && !QList<Voie>{Copie, FermerFenetre, Quitter}.contains(v.voie))
          continue;
        QTest::addRow("%s / %s%s", scénarios[s].nom, v.nom, panne ? " / fichier en panne" : "")
            << s << int(v.voie) << panne;
      }
    }
}

// The setting of every table program's test.
struct Cadre {
  FenetreEssai fenêtre;

  QString copies() const { return fenêtre.chemin(QStringLiteral("copies")); }

  void installer() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransMotsPasse();
    enregistrerÉcranFichiers();
    enregistrerÉcransSauvegarde();
    enregistrerÉcransOptions();
    fenêtre.installer();
  }
  // init: the three data files, the window shown on the first.
  void préparer(const Scénario &s) {
    réinitialiserPourTests();
    fin_essai::réarmer();
    fenêtre.préparer(QDate(2026, 3, 15));
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
    QVERIFY(QDir().mkpath(copies()));
    paramètres().DossierCopie = depuisÉcran(copies() + QLatin1Char('/'));
    EffaceTables();
    état().DateConfirmée = false;
    état().NomFichier = Autre;
    CréerFichier();
    état().NomFichier = Fichier;
    CréerFichier();
    état().SectionChargée = 0;
    s.préparer(fenêtre);
    if (QTest::currentTestFailed()) return;
    fenêtre.montrer(QSize(1280, 1000));
    fenêtre.f->afficherFichiersRécents({Fichier, Autre});
    fenêtre.f->activerMenus(true);
  }
  void nettoyer() {
    chemins_essai::retirerPannes();
    Boites::sansAttente(false);
    fenêtre.fermer();
    fixerAujourdhui(QDate());
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  // A box shown whose text holds texte.
  static bool vue(const QString &texte) {
    for (const Boites::Vue &b : Boites::vues())
      if (b.texte.contains(texte)) return true;
    return false;
  }
  // How many boxes shown had exactly that text.
  static int vuesExactes(const QString &texte) {
    int n = 0;
    for (const Boites::Vue &b : Boites::vues())
      if (b.texte == texte) ++n;
    return n;
  }

  // Each way, taken as a user does.
  void autreÉcran(const Scénario &s) {
    QVERIFY(choisirMenu(fenêtre.f->Opération, s.menuAutre));
    ATTENDRE(!écranChargé(s.forme));
  }
  void accueil(const Scénario &s) {
    QVERIFY(cliquerFondZone(fenêtre.f->zone()));
    ATTENDRE(!écranChargé(s.forme));
  }
  void commande(const Scénario &s, Ecran *e) {
    s.fermer(e);
    ATTENDRE(!écranChargé(s.forme));
  }
  void autreFichier(bool créer) {
    QVERIFY(fenêtre.autreFichier(créer, QString::fromLatin1(créer ? Nouveau : Autre)));
    ATTENDRE(!écranChargé(QStringLiteral("gfichier")));
    QCOMPARE(état().NomFichier, créer ? Nouveau : Autre);
  }
  void récent() {
    QVERIFY(choisirMenu(fenêtre.f->fichier, 11));
    QCOMPARE(état().NomFichier, Autre);
  }
  // Over the screen: the window opened, its work done or left.
  void copie() {
    QVERIFY(choisirMenu(fenêtre.f->fichier, 6));
    auto *c = qobject_cast<EcranCopiefic *>(écranChargé(QStringLiteral("copiefic")));
    QVERIFY(c && c->sauvegarde());
    // The click on its button activates it, as the window manager does.
    QVERIFY(QTest::qWaitForWindowExposed(c, attente::Borne));
    Boites::répondre(vbOK);  // "Fin de la copie des fichiers"
    QVERIFY(cliquerBouton(c->Command1(0)));
    QVERIFY(vue(QStringLiteral("Fin de la copie des fichiers")));
    if (auto *reste = qobject_cast<EcranCopiefic *>(écranChargé(QStringLiteral("copiefic")));
        reste && reste->isVisible())
      QVERIFY(cliquerBouton(reste->Command1(1)));
  }
  void restaurer() {
    QVERIFY(choisirMenu(fenêtre.f->fichier, 7));
    auto *c = qobject_cast<EcranCopiefic *>(écranChargé(QStringLiteral("copiefic")));
    QVERIFY(c && !c->sauvegarde());
    // The click on its button activates it, as the window manager does.
    QVERIFY(QTest::qWaitForWindowExposed(c, attente::Borne));
    QVERIFY(cliquerBouton(c->Command1(3)));
  }
  void options() {
    QVERIFY(choisirMenu(fenêtre.f->fichier, 8));
    auto *o = qobject_cast<EcranParametre *>(écranChargé(QStringLiteral("parametre")));
    QVERIFY(o);
    ATTENDRE(!o->Minuterie1.isActive());
    // The click on its button activates it, as the window manager does.
    QVERIFY(QTest::qWaitForWindowExposed(o, attente::Borne));
    QVERIFY(cliquerBouton(o->Commande1(0)));
  }
  void motDePasse() {
    QVERIFY(choisirMenu(fenêtre.f->fichier, 5));
    auto *d = qobject_cast<EcranMotPasse *>(écranChargé(QStringLiteral("motpasse")));
    QVERIFY(d);
    // The click on its button activates it, as the window manager does.
    QVERIFY(QTest::qWaitForWindowExposed(d, attente::Borne));
    QVERIFY(cliquerBouton(d->Commande1(2)));
  }
  void fermerFenêtre() {
    QVERIFY(QTest::qWaitForWindowActive(fenêtre.f, attente::Borne));
    fenêtre.f->close();
    QVERIFY(FinEffectuée());
  }
  void altF4() {
    QVERIFY(QTest::qWaitForWindowActive(fenêtre.f, attente::Borne));
    QTest::keyClick(fenêtre.f, Qt::Key_F4, Qt::AltModifier);
    QCoreApplication::processEvents();
    QVERIFY(FinEffectuée());
  }
  // What SIGTERM runs: the installed handler answers one signal a process
  // (its notifier is turned off after it), and the table has many rows.
  void signal() {
    FinExterne();
    QVERIFY(FinEffectuée());
    QCOMPARE(fenêtre.quitter, 1);
  }
  void quitter() {
    QVERIFY(choisirMenu(fenêtre.f->fichier, 25));
    QCOMPARE(fenêtre.quitter, 1);
  }

  // The test function of every table program: the row of the current data.
  void ligneCourante(const QList<Scénario> &scénarios) {
    QFETCH(int, scenario);
    QFETCH(int, voie);
    QFETCH(bool, panne);
    préparer(scénarios[scenario]);
    if (QTest::currentTestFailed()) return;
    ligne(scénarios[scenario], Voie(voie), panne);
  }

  // The row: the screen opened, the marker typed, the way taken, the files
  // read back.
  void ligne(const Scénario &s, Voie voie, bool panne) {
    Ecran *e = s.ouvrirEtTaper(fenêtre);
    QVERIFY(e);
    if (QTest::currentTestFailed()) return;
    const QString nom = s.fichier(Fichier);
    const bool question = !s.question.isEmpty() && !s.sansQuestion.contains(voie);
    // The end from outside shows it without waiting for an answer.
    if (question && voie != Signal) Boites::répondre(vbYes);
    if (panne) {
      // The first write refused; the question asked is answered Oui.
      chemins_essai::poserPanne(nom, chemins_essai::Étape::Renommage, EIO, 1);
      Boites::répondre(vbYes);
    }
    switch (voie) {
      case AutreEcran: autreÉcran(s); break;
      case Accueil: accueil(s); break;
      case CommandeEcran: commande(s, e); break;
      case CreerFichier: autreFichier(true); break;
      case OuvrirFichier: autreFichier(false); break;
      case Recent: récent(); break;
      case Copie: copie(); break;
      case Restaurer: restaurer(); break;
      case Options: options(); break;
      case MotDePasse: motDePasse(); break;
      case FermerFenetre: fermerFenêtre(); break;
      case AltF4: altF4(); break;
      case Signal: signal(); break;
      case Quitter: quitter(); break;
    }
    if (QTest::currentTestFailed()) return;
    QCoreApplication::processEvents();
    if (!s.question.isEmpty()) {
      QCOMPARE(vuesExactes(s.question), question ? 1 : 0);
      if (!question && !FinEffectuée()) {
        Boites::répondre(vbYes);
        QVERIFY(choisirMenu(fenêtre.f->fichier, 25));
        QCOMPARE(fenêtre.quitter, 1);
        QCOMPARE(vuesExactes(s.question), 1);
      }
    }
    if (panne) {
      QCOMPARE(Boites::réponsesEnAttente(), 0);
      QVERIFY2(vue(nom), qPrintable(QStringLiteral("no box names ") + nom));
      // A way that only tells of the refusal keeps the edit in memory: the
      // program's end, the fault lifted, writes it.
      chemins_essai::retirerPannes();
      if (marques(fenêtre.données(nom), s.marque) != 1 && !FinEffectuée()) {
        QVERIFY(choisirMenu(fenêtre.f->fichier, 25));
        QCOMPARE(fenêtre.quitter, 1);
      }
    }
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    // An edit the screen has not made yet is not in the copy.
    if (voie == Copie && !s.sansQuestion.contains(Copie))
      QCOMPARE(marques(copies() + QLatin1Char('/') + nom, s.marque), 1);
    if (s.écritÀLaFin && !FinEffectuée()) {
      QVERIFY(choisirMenu(fenêtre.f->fichier, 25));
      QCOMPARE(fenêtre.quitter, 1);
    }
    if (s.perdues.contains(voie)) QEXPECT_FAIL("", "the edit is lost on this way", Abort);
    QCOMPARE(marques(fenêtre.données(nom), s.marque), 1);
    if (s.parFichier) {
      const int ailleurs = marques(fenêtre.données(s.fichier(Autre)), s.marque);
      QVERIFY2(ailleurs <= 0, "the marker is in the other data file");
      const int neuf = marques(fenêtre.données(s.fichier(Nouveau)), s.marque);
      QVERIFY2(neuf <= 0, "the marker is in the new data file");
    }
  }
};

}  // namespace table
