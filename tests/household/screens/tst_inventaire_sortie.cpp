// Every command that leaves or changes the good on show, after an edit not
// yet committed: the edit is kept, or the user was asked and chose to drop it.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <cerrno>

#include "core/calcul.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fond.h"
#include "core/screens/gfichier.h"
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
#include "support/fichiersfaits.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {


// Drives the inventory screen with real key strokes and mouse clicks, then reads Maison.INV back
// from disk to see what each way out did with an edit still in its box. Before each row, init()
// writes the same small inventory: "Lampe" in category A and "Four" in category B. Answers are
// queued in Boites before the gesture that raises the question, and a queue not emptied means the
// expected box never came. The helpers open a good and type the edit, the slots then send one
// command, and the checks compare fixed positions of the record on disk.
QByteArray bien(const QByteArray &nom, char code, const QByteArray &info) {
  // A record is blanks of fixed length with each field laid over its place: name at 0, information
  // at 40, date at 170, price at 180, category letter at 199. Each text put in must have exactly
  // the width it replaces, or every field after it would shift.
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
  // Starts after the category header and goes by whole records, so an incomplete one at the end is
  // not read. The stored name is trimmed before the comparison, so nom must be given without
  // padding. The first match wins.
  for (int p = LongueurEntêteInventaire; p + LongueurBien <= texte.size(); p += LongueurBien)
    if (Trim(texte.mid(p, 40)) == nom) return texte.mid(p, LongueurBien);
  return {};
}

// Edits typed and left uncommitted.
enum Saisie { Information, Prix, Categorie, NouveauBien };
// Commands.
enum Commande {
  // Some of these names also exist in the sorties namespace, so the values handed to
  // sorties::sortir are written there with their prefix.
  Fermer, BilanInventaire, BilanActif, Terminer, AutreBien, Renommer, Supprimer, ChoixFichier_, Menu, Accueil,
  Quitter, FermerFenetre, OuvrirAutre, CreerFichier, Recent
};

}  // namespace

// One window object serves all rows: it is installed once, then prepared and shown by init() and
// closed by cleanup() around each row.
class TestSortiesInventaire : public QObject {
  Q_OBJECT
  FenetreEssai fenêtre;

  // Reads the file again at each call and always the one of "Maison", even when another data file
  // has since been opened.
  QByteArray disque() { return lireMagasin(fenêtre.données("Maison.INV")); }
  // Replaces the whole content of the box: select all, erase, type. No Return follows, so the text
  // stays uncommitted. To add to a text already there, the tests call frapper alone.
  void taper(QWidget *w, const QString &texte) {
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    frapper(w, texte);
  }
  void entrer(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

  // The inventory by its menu item, "Lampe" chosen and its information box
  // holding the focus.
  EcranInventaire *ouvrirLampe() {
    // Each failure gives nullptr instead of a QVERIFY, which cannot be used in a function that
    // returns a value. The callers must test the result.
    if (!choisirMenu(fenêtre.f->Opération, 7)) return nullptr;
    auto *e = qobject_cast<EcranInventaire *>(écranChargé(QStringLiteral("Inventaire")));
    // Keys sent before the screen has started and the chooser has the focus would not be a user's
    // entry into it, so both are awaited, for a bounded time.
    if (!e || !QTest::qWaitFor([e] { return e->démarré() && e->choixBien()->hasFocus(); }, attente::Borne))
      return nullptr;
    taper(e->choixBien(), QStringLiteral("Lampe"));
    entrer(e->choixBien());
    // The focus arriving in the category chooser is the sign that the good was taken.
    if (!QTest::qWaitFor([e] { return e->choixCatégorie()->hasFocus(); }, attente::Borne)) return nullptr;
    return e;
  }
  bool versInformation(EcranInventaire *e) {
    entrer(e->choixCatégorie());
    return QTest::qWaitFor([e] { return e->information()->hasFocus(); }, attente::Borne);
  }
  // "Lampe" with " bleue" added to its information and a date that is none
  // typed in its date box, left as it is.
  void dateRefusée(EcranInventaire *&e, QLineEdit *&date) {
    // The QVERIFY lines here leave only this helper, not the test that called it. The callers
    // therefore look at currentTestFailed() before using e and date, which may still be null.
    e = ouvrirLampe();
    QVERIFY(e);
    QVERIFY(versInformation(e));
    // Puts the caret after "Ancienne", so the typing makes "Ancienne bleue" and does not replace
    // it.
    QTest::keyClick(e->information(), Qt::Key_End, Qt::ControlModifier);
    frapper(e->information(), QStringLiteral(" bleue"));
    date = qobject_cast<QLineEdit *>(e->Texte1(1));
    // The click takes the focus out of the information box, so one sound edit is already left
    // behind when the impossible date is typed.
    cliquerÀGauche(date);
    taper(date, QStringLiteral("2026-13-45"));
  }
  // A box shown with that text.
  static bool vue(const QString &texte) {
    // A part of the text is enough for a match, so a caller may give only a file name or a few
    // words.
    for (const Boites::Vue &b : Boites::vues())
      if (b.texte.contains(texte)) return true;
    return false;
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransMotsPasse();
    enregistrerÉcransInventaire();
    enregistrerÉcransBudget();
    enregistrerÉcranFichiers();
    fenêtre.installer();
  }
  void init() {
    réinitialiserPourTests();
    // The fixed day is the date expected later in the record of a new good, 2026-03-15.
    fenêtre.préparer(QDate(2026, 3, 15));
    // With the comma as decimal sign, "75,5" is what a user types; the file is expected to hold
    // "75.5".
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    paramètres().VirguleDécimale = -1;
    paramètres().ChoixMilliers = 0;
    EffaceTables();
    état().DateConfirmée = false;
    état().NomFichier = "Maison";
    CréerFichier();
    QByteArray t = Space(LongueurEntêteInventaire);
    // A header entry takes 31 characters: the letter, the name over 29, one blank. The second
    // category therefore starts at 31.
    t.replace(0, 31, "A" + LSet("Salon", 29) + " ");
    t.replace(31, 31, "B" + LSet("Cuisine", 29) + " ");
    t += bien("Lampe", 'A', "Ancienne") + bien("Four", 'B', "Gaz");
    // Written after CréerFichier(), so that these two goods are what the inventory file holds when
    // the screen opens.
    QVERIFY(écrireMagasin(t, fenêtre.données("Maison.INV"), fenêtre.données() + "/"));
    fenêtre.montrer(QSize(1100, 860));
  }
  void cleanup() {
    // Qt runs cleanup() after a failed row too, so a write fault set by that row is lifted here
    // before the window closes and cannot reach the next one.
    chemins_essai::retirerPannes();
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
    // The meaning of réponse depends on the command: for Renommer 1 gives a new name and 0
    // cancels, for Supprimer it is the button chosen.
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
        {OuvrirAutre, 0, true, "Ouvrir un fichier, un autre"},
        {CreerFichier, 0, true, "Creer un nouveau fichier"},
        {Recent, 0, true, "fichier recent"},
    };
    // Crosses 4 edits with 17 command rows. The category edit skips the two Renommer and the two
    // Supprimer rows, which leaves 68 - 4 = 64 rows.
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
    // Kept to compare at the end: an edit of "Lampe" or "Vase" must leave this record the same
    // byte for byte.
    const QByteArray avantFour = fiche(disque(), "Four");
    QVERIFY(!avantFour.isEmpty());
    // "Chalet" must exist before it can be opened or picked among the recent files. The current
    // name goes back to "Maison" before the inventory is loaded.
    état().NomFichier = "Chalet";
    CréerFichier();
    état().NomFichier = "Maison";
    // "Chalet" stands second in the list; entry 11 of the file menu, used further down, is
    // expected to open it.
    fenêtre.f->afficherFichiersRécents({"Maison", "Chalet"});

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
    // A category is picked from the list and left there without Return, so the chooser itself
    // holds the pending edit.
    if (saisie == Categorie) {
      QVERIFY(choisirDansListe(e->choixCatégorie(), QStringLiteral("Cuisine")));
    } else {
      // A new good needs a category typed before going on; "Lampe" already has one and passes with
      // Return alone.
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
    // Set by the commands after which the screen remains; those rows still have to go through
    // "Fermer" before the file is read.
    bool resteOuvert = false;
    switch (commande) {
      case Fermer: cliquerÀGauche(e->Commande1(0)); break;
      case BilanInventaire: cliquerÀGauche(e->Commande1(1)); break;
      case BilanActif: cliquerÀGauche(e->Commande1(2)); break;
      case Terminer: cliquerÀGauche(e->Commande1(16)); resteOuvert = true; break;
      case AutreBien:
        // The click leaves the edited box before "Four" is chosen. It is here that a late commit
        // could land in the wrong good.
        cliquerÀGauche(e->choixBien());
        QVERIFY(choisirDansListe(e->choixBien(), QStringLiteral("Four")));
        entrer(e->choixBien());
        resteOuvert = true;
        break;
      case Renommer:
        // The record is looked up under its final name, "Lampe bis" or "Vase bis", and must carry
        // the edit as well as the new name.
        if (reponse) nomFinal = nom + " bis";
        Boites::répondreSaisie(reponse ? QString::fromLatin1(nomFinal) : QString());
        cliquerÀGauche(e->Commande1(11));
        resteOuvert = true;
        break;
      case Supprimer:
        // Queued before the click, because the question is raised while the click is being
        // handled.
        Boites::répondre(reponse);
        cliquerÀGauche(e->Commande1(12));
        resteOuvert = true;
        break;
      case ChoixFichier_: cliquerÀGauche(e->choix()->ListeModifiable1); resteOuvert = true; break;
      // The prefix finds the namespace although this method is also called sorties: a name before
      // :: is never looked up as a function.
      case Menu: QVERIFY(sorties::sortir(fenêtre, sorties::Menu, 9)); break;
      case Accueil: QVERIFY(sorties::sortir(fenêtre, sorties::Accueil, 0)); break;
      case Quitter: QVERIFY(sorties::sortir(fenêtre, sorties::Quitter, 0)); break;
      case FermerFenetre: QVERIFY(sorties::sortir(fenêtre, sorties::FermerFenetre, 0)); break;
      case OuvrirAutre:
      case CreerFichier:
        // The same call serves both commands: "Refuge" is created, "Chalet" is opened. The current
        // file name then shows that the change went through.
        QVERIFY(fenêtre.autreFichier(commande == CreerFichier,
                                     commande == CreerFichier ? QStringLiteral("Refuge") : QStringLiteral("Chalet")));
        ATTENDRE(!écranChargé(QStringLiteral("gfichier")));
        QCOMPARE(état().NomFichier, commande == CreerFichier ? QByteArray("Refuge") : QByteArray("Chalet"));
        break;
      case Recent:
        QVERIFY(choisirMenu(fenêtre.f->fichier, 11));
        QCOMPARE(état().NomFichier, QByteArray("Chalet"));
        break;
    }
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    // Lets events still posted run before the quit count and the screens are looked at.
    QCoreApplication::processEvents();
    if (commande == Quitter) QCOMPARE(fenêtre.quitter, 1);
    if (commande == Fermer || commande == BilanInventaire || commande == BilanActif || commande == Menu ||
        commande == Accueil)
      ATTENDRE(!écranChargé(QStringLiteral("Inventaire")));
    // Back to the good chooser and saved by "Fermer" when the screen stayed.
    if (resteOuvert) {
      // Compares the pointer, so a screen closed and loaded anew would not pass for one that
      // stayed.
      QVERIFY(écranChargé(QStringLiteral("Inventaire")) == e);
      cliquerÀGauche(e->Commande1(0));
      ATTENDRE(!écranChargé(QStringLiteral("Inventaire")));
    }

    const QByteArray texte = disque();
    QCOMPARE(fiche(texte, "Four"), avantFour);  // nothing landed in another good
    const QByteArray f = fiche(texte, nomFinal);
    if (!gardee) {
      QVERIFY(f.isEmpty());
      // Deleting "Lampe" leaves the header and one record. Dropping "Vase" leaves both original
      // records, since it must never have reached the file.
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
        // A is "Salon", the category typed for the new good.
        QCOMPARE(f[199], 'A');
        QCOMPARE(f.mid(170, 10), QByteArray("2026-03-15"));
        break;
    }
    if (saisie != Categorie) QCOMPARE(f[199], 'A');
    if (saisie != NouveauBien && nomFinal == nom) QCOMPARE(fiche(texte, "Vase"), QByteArray());
  }

  // An edit kept in memory after its file refused the write: a way to another
  // data file or to another section asks about it by its file's name, as the
  // menu's commands do. Oui writes it, Non lets it go, Annuler stays.
  void editionGardee_data() {
    QTest::addColumn<QString>("voie");
    QTest::addColumn<int>("reponse");
    for (const char *voie : {"fichier récent", "bouton du budget"})
      for (const auto &[r, nom] : {std::pair{int(vbYes), "Oui"}, std::pair{int(vbNo), "Non"},
                                   std::pair{int(vbCancel), "Annuler"}})
        QTest::addRow("%s, %s", voie, nom) << QString::fromUtf8(voie) << r;
  }
  void editionGardee() {
    QFETCH(QString, voie);
    QFETCH(int, reponse);
    état().NomFichier = "Chalet";
    CréerFichier();
    état().NomFichier = "Maison";
    fenêtre.f->afficherFichiersRécents({"Maison", "Chalet"});
    // The home panel, as the program shows it.
    auto *fond = qobject_cast<EcranFond *>(chargerÉcran(QStringLiteral("fond")));
    QVERIFY(fond);
    // With its timer stopped, the panel does nothing by it in the middle of the row.
    fond->Minuterie1.stop();
    const QByteArray avant = fiche(disque(), "Lampe");
    EcranInventaire *e = ouvrirLampe();
    QVERIFY(e);
    QVERIFY(versInformation(e));
    QTest::keyClick(e->information(), Qt::Key_End, Qt::ControlModifier);
    frapper(e->information(), QStringLiteral(" bleue"));
    // Back to the home panel by the background: the file refuses the write.
    chemins_essai::poserPanne(QStringLiteral("Maison.INV"), chemins_essai::Étape::Renommage, EIO);
    // Answers the box that reports the refused write, raised while the screen is being left.
    Boites::répondre(vbOK);
    QVERIFY(sorties::sortir(fenêtre, sorties::Accueil, 0));
    ATTENDRE(!écranChargé(QStringLiteral("Inventaire")));
    QVERIFY(vue(QStringLiteral("gardées en mémoire")));
    QCOMPARE(fiche(disque(), "Lampe"), avant);
    // Forgets the boxes seen so far, so that the texts looked for below can only come from the
    // second refusal.
    Boites::effacer();
    // Once more refused, then written (Oui tries again).
    chemins_essai::retirerPannes();
    // For Oui the fault holds for one attempt: the first write fails, the question comes, and the
    // retry goes through. The other answers get -1, and their file must stay as it was.
    chemins_essai::poserPanne(QStringLiteral("Maison.INV"), chemins_essai::Étape::Renommage, EIO,
                              reponse == vbYes ? 1 : -1);
    Boites::répondre(reponse);
    if (voie == QStringLiteral("fichier récent")) {
      QVERIFY(choisirMenu(fenêtre.f->fichier, 11));
    } else {
      // Leaving the inventory must have brought back the very panel loaded above, as its button is
      // pressed next.
      QVERIFY(écranChargé(QStringLiteral("fond")) == fond);
      QVERIFY(QTest::qWaitForWindowExposed(fond, attente::Borne));
      QTest::mousePress(fond->Image5(11), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
      QTest::mouseRelease(fond->Image5(11), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    QVERIFY(vue(QStringLiteral("Les modifications de ce fichier n'ont pas pu être enregistrées")));
    QVERIFY(vue(QStringLiteral("Maison.INV")));
    chemins_essai::retirerPannes();
    // Oui and Non both let the user go on; only Annuler holds him back. The proof is the current
    // file name for the recent file, and the budget screen for the button.
    const bool parti = reponse != vbCancel;
    if (voie == QStringLiteral("fichier récent")) QCOMPARE(état().NomFichier, parti ? QByteArray("Chalet") : QByteArray("Maison"));
    else QCOMPARE(écranChargé(QStringLiteral("budget")) != nullptr, parti);
    const QByteArray f = fiche(disque(), "Lampe");
    // Only Oui puts " bleue" on disk. After Non the edit is gone, after Annuler it is in memory
    // alone.
    QCOMPARE(Trim(f.mid(40, 130)), reponse == vbYes ? QByteArray("Ancienne bleue") : QByteArray("Ancienne"));
    // Annuler: the edit waits, still kept.
    QCOMPARE(magasinModifié(NomMagasin::Inventaire), !parti);
  }

  // A field that cannot be taken beside one that can: a way out tells the
  // field's error and stays; nothing of the good is written until it is
  // mended.
  void champRefuse_data() {
    QTest::addColumn<int>("voie");
    QTest::newRow("Quitter le logiciel") << int(sorties::Quitter);
    QTest::newRow("menu vers le budget") << int(sorties::Menu);
    QTest::newRow("fond vers l'accueil") << int(sorties::Accueil);
    QTest::newRow("fermeture de la fenêtre") << int(sorties::FermerFenetre);
  }
  void champRefuse() {
    QFETCH(int, voie);
    const QByteArray avant = fiche(disque(), "Lampe");
    EcranInventaire *e = nullptr;
    QLineEdit *date = nullptr;
    dateRefusée(e, date);
    // A QVERIFY that fails in the helper does not stop this test, and date could then be null.
    if (QTest::currentTestFailed()) return;
    // A true result says the gesture was made, not that the screen was left: here the inventory is
    // expected to be still there. The 9 is the menu entry; sorties() gives 0 for the other ways.
    QVERIFY(sorties::sortir(fenêtre, sorties::Voie(voie), 9));
    QCoreApplication::processEvents();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    QCOMPARE(fenêtre.quitter, 0);
    QVERIFY(écranChargé(QStringLiteral("Inventaire")) == e);
    ATTENDRE(date->hasFocus());
    // The whole record is compared, so the sound edit of the information must not have been
    // written alone while the date is refused.
    QCOMPARE(fiche(disque(), "Lampe"), avant);
    // Mended, the same way out takes both.
    taper(date, QStringLiteral("2026-01-02"));
    // Taken a second time by the same way, now with both fields acceptable, so both must be in the
    // file.
    QVERIFY(sorties::sortir(fenêtre, sorties::Voie(voie), 9));
    QCoreApplication::processEvents();
    const QByteArray f = fiche(disque(), "Lampe");
    QCOMPARE(Trim(f.mid(40, 130)), QByteArray("Ancienne bleue"));
    QCOMPARE(f.mid(170, 10), QByteArray("2026-01-02"));
  }

  // The same at the session's end, when nobody can answer: the end goes on,
  // nothing of the good is written, and the good as typed is kept in a copy
  // beside the file.
  void champRefuseFinExterne() {
    const QByteArray avant = fiche(disque(), "Lampe");
    EcranInventaire *e = nullptr;
    QLineEdit *date = nullptr;
    dateRefusée(e, date);
    if (QTest::currentTestFailed()) return;
    // No answer is queued, so a question here would have nobody to reply; the quit is expected to
    // be counted once all the same.
    FinExterne();
    QCOMPARE(fenêtre.quitter, 1);
    QCOMPARE(fiche(disque(), "Lampe"), avant);
    QFile copie(fenêtre.données("Maison.INV.recuperation"));
    QVERIFY(copie.open(QIODevice::ReadOnly));
    // The copy is read raw and goes through texteDuConteneur before it has the same record layout
    // as the inventory text.
    const QByteArray f = fiche(texteDuConteneur(copie.readAll()), "Lampe");
    QCOMPARE(Trim(f.mid(40, 130)), QByteArray("Ancienne bleue"));
    // The impossible date is kept as typed; its ten characters fill the date field exactly.
    QCOMPARE(f.mid(170, 10), QByteArray("2026-13-45"));
  }

  // A category typed and left by the menu is asked about, as "Choisir" asks.
  void categorieTapee_data() {
    QTest::addColumn<int>("reponse");
    QTest::newRow("Oui") << int(vbYes);
    QTest::newRow("Non") << int(vbNo);
  }
  void categorieTapee() {
    QFETCH(int, reponse);
    EcranInventaire *e = ouvrirLampe();
    QVERIFY(e);
    // "Grenier" is neither of the two categories in the header, and no Return follows, so the menu
    // command is what brings the question.
    taper(e->choixCatégorie(), QStringLiteral("Grenier"));
    Boites::répondre(reponse);
    QVERIFY(sorties::sortir(fenêtre, sorties::Menu, 9));
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    QVERIFY(vue(QStringLiteral("La catégorie « Grenier » n'existe pas.\r\nDésirez-vous créer cette nouvelle catégorie?")));
    ATTENDRE(!écranChargé(QStringLiteral("Inventaire")));
    const QByteArray texte = disque();
    // Only the header is searched, since that is where the category names stand.
    QCOMPARE(texte.left(LongueurEntêteInventaire).contains("Grenier"), reponse == vbYes);
    const QByteArray f = fiche(texte, "Lampe");
    // A category created gets a letter of its own, other than those of "Salon" and "Cuisine".
    // After Non the good keeps its former A.
    if (reponse == vbYes) QVERIFY(f[199] != 'A' && f[199] != 'B');
    else QCOMPARE(f[199], 'A');
  }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSortiesInventaire)
#include "tst_inventaire_sortie.moc"
