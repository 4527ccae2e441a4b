// Every command that leaves the contact on show or the contacts screen keeps
// what was typed into it, or asks and drops it as the user answered: one
// edit, one command, then Bottin.foy read back and the screen looked at.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "organizer/bottin.h"
#include "organizer/memento.h"
#include "organizer/screens/ecranbottin.h"
#include "organizer/screens/memento.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "sortie.h"
#include "support/controles.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {


// Two friends (category A, "Amis et parents") with their first telephone.
QByteArray deuxAmis() {
  QByteArray t;
  PréparerEntêteBottin(t);
  for (const char *n : {"Brossac Léon", "Tirand Maëlle"}) {
    // The record is laid down as spaces first, so a field that is not written below reads as empty
    // once trimmed. The offset p is taken after the append: the new text size less one record is
    // where this record starts.
    t += Space(LongueurFicheContact);
    const int p = static_cast<int>(t.size()) - LongueurFicheContact;
    ÉcrireChampContact(t, p, ContactNom, depuisÉcran(QString::fromUtf8(n)));
    ÉcrireChampContact(t, p, ContactTéléphone1, "555-0101");
    // The category code is one byte of the record, at offset 499. With 'A', résumé() gives "Amis
    // et parents" as the last part of the line.
    t[p + 499] = 'A';
  }
  return t;
}

// The directory as "name|telephone 2|address|category", in the order of the
// text, blank records left out; then the categories, sorted.
QStringList résumé(const QByteArray &t) {
  QStringList r;
  // The bound is on the end of the record, so a cut-off record at the end of the text is never
  // read.
  for (int p = LongueurEntêteBottin; p + LongueurFicheContact <= t.size(); p += LongueurFicheContact) {
    const QByteArray nom = Trim(LireChampContact(t, p, ContactNom));
    if (nom.isEmpty()) continue;
    const char code = CodeDuContact(t, p);
    // A code outside 'A' to 'Y' names no category here and leaves the last part empty instead of
    // being looked up.
    r << versÉcran(nom) + QLatin1Char('|') + versÉcran(Trim(LireChampContact(t, p, ContactTéléphone2))) +
             QLatin1Char('|') + versÉcran(Trim(LireChampContact(t, p, ContactAdresse))) + QLatin1Char('|') +
             (code >= 'A' && code <= 'Y' ? versÉcran(Trim(NomCatégorieBottin(t, code))) : QString());
  }
  QStringList catégories;
  for (const auto &c : CatégoriesBottin(t)) catégories << versÉcran(Trim(c.nom));
  // Sorted so that the expected lists do not depend on the order in which the categories are
  // stored.
  catégories.sort();
  // The categories are always the last line, even with no contact left. The data rows and the
  // screen check in sortie() rely on this when they treat attendu.last() as the categories.
  return r << catégories.join(QLatin1Char(','));
}

const QString Défauts = QStringLiteral(
    "Amis et parents,Entreprises,Particuliers,Professionnels,Services financiers,Services publics");
const QString Brossac = QStringLiteral("Brossac Léon|||Amis et parents");
const QString Tirand = QStringLiteral("Tirand Maëlle|||Amis et parents");

}  // namespace

// Each data row runs init(), sortie() and cleanup() in turn, on a newly written directory of two
// friends. The fixture essai holds the window, the exit counter and the test folder that these
// methods share.
class TestBottinSortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  // These are references to the fixture's own members, so they follow what essai puts there for
  // each row. They need essai to be declared before them, since members are initialised in order
  // of declaration.
  FenetrePrincipale *&f = essai.f;
  int &quitter = essai.quitter;
  std::unique_ptr<DossierTest> &dossier = essai.dossier;

  QString fichier() const { return dossier->chemin(QStringLiteral("donnees/Bottin.foy")); }
  QStringList surDisque() const {
    // A missing file and an empty text both give an empty list, while a directory without contacts
    // still gives its categories line. That is how "supprimer tout" answered Yes, which expects an
    // empty list, differs from a directory merely emptied of its contacts.
    QByteArray t;
    if (QFile::exists(fichier())) LireFichierCompressé(t, fichier());
    if (t.isEmpty()) return {};
    return résumé(t);
  }
  // Gives the first row whose trimmed text matches, or -1 when there is none.
  static int rangDe(QListWidget *l, const QString &t) {
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text().trimmed() == t) return i;
    return -1;
  }
  static void cliquerLigne(QListWidget *l, const QString &t) {
    QListWidgetItem *it = l->item(rangDe(l, t));
    QVERIFY2(it, qPrintable(t));
    // The wait is just longer than the double-click interval, so this click cannot pair with an
    // earlier one and be taken for a double click.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(it).center(),
                      QApplication::doubleClickInterval() + 1);
  }
  static void choisirLigne(QListWidget *l, const QString &t) {
    cliquerLigne(l, t);
    // The row is looked up again because its position must be that of the list as the first click
    // left it.
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(rangDe(l, t))).center());
  }
  static void saisir(QWidget *w, const QString &t) {
    // The click gives the focus as a user would, and the check that follows stops the helper
    // before the keys go to another widget. For a scrolling text the viewport is passed; its focus
    // is that of the widget around it.
    QTest::mouseClick(w, Qt::LeftButton);
    QVERIFY(w->hasFocus());
    frapper(w, t);
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransAgenda();
    enregistrerÉcransContacts();
    essai.installer();
  }
  void init() {
    réinitialiserPourTests();
    brancherAgenda();
    essai.préparer(QDate(2026, 3, 10));
    paramètres().PortModem = 1;
    paramètres().AideCachéeBottin = -1;
    état().DateConfirmée = false;
    // The directory has to be on disk before sortie() opens the contacts screen, which is expected
    // to load exactly these two records.
    QByteArray t = deuxAmis();
    QVERIFY(EcrireFichierCompressé(t, fichier(), QString()) != RésultatÉcriture::Échec);
    essai.montrer(QSize(900, 700));
  }
  void cleanup() {
    // Runs even when a check has ended sortie() early, so the window does not stay open into the
    // next row. An answer still queued after closing means that an expected question was never
    // asked.
    essai.fermer();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // edit: "champ" telephone 2 of the first friend typed, "adresse" his
  // address typed, "categorie" another category chosen in the box's list,
  // "nouveau" a new contact's name typed after "Ajouter un nom".
  void sortie_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("reponse");  // "oui", "non", an input-box answer, or ""
    // The exact lines résumé() must give for the file at the end: one for each contact in stored
    // order, then the categories.
    QTest::addColumn<QStringList>("attendu");
    // What the file holds when the edit is kept, by edit. A new contact comes after the two
    // friends and has "Amis et parents" although the test chooses no category for it.
    const QMap<QString, QStringList> gardé = {
        {"champ", {"Brossac Léon|555-0202||Amis et parents", Tirand, Défauts}},
        {"adresse", {"Brossac Léon||12 rue Haute|Amis et parents", Tirand, Défauts}},
        {"categorie", {"Brossac Léon|||Particuliers", Tirand, Défauts}},
        {"nouveau", {Brossac, Tirand, "Aubry Zoé|||Amis et parents", Défauts}},
    };
    // Ways of leaving that should ask nothing: their rows carry no answer. Crossed with the four
    // edits above they make 4 x 9 = 36 rows, named like "champ / fermer".
    const QStringList commandes = {"autre contact", "autre categorie", "ajouter un nom", "fermer",
                                   "menu",          "fond",            "quitter",        "fermeture",
                                   "fichier recent"};
    for (auto it = gardé.cbegin(); it != gardé.cend(); ++it)
      for (const QString &c : commandes)
        QTest::newRow(qPrintable(it.key() + QLatin1String(" / ") + c)) << it.key() << c << QString() << it.value();
    // Questions: the edit is kept whatever the answer, unless it deletes its contact.
    QStringList sansEntreprises = gardé["champ"];
    // Only the categories line changes. The category deleted or renamed in these rows is
    // "Entreprises", which neither friend belongs to, so the contact lines stay as the edit left
    // them.
    sansEntreprises.last() = QStringLiteral(
        "Amis et parents,Particuliers,Professionnels,Services financiers,Services publics");
    QStringList fournisseurs = gardé["champ"];
    fournisseurs.last() = QStringLiteral(
        "Amis et parents,Fournisseurs,Particuliers,Professionnels,Services financiers,Services publics");
    QTest::newRow("champ / supprimer la categorie oui") << "champ" << "supprimer la categorie" << "oui" << sansEntreprises;
    QTest::newRow("champ / supprimer la categorie non") << "champ" << "supprimer la categorie" << "non" << gardé["champ"];
    QTest::newRow("categorie / supprimer la categorie oui")
        << "categorie" << "supprimer la categorie" << "oui"
        << QStringList{"Brossac Léon|||Particuliers", Tirand, sansEntreprises.last()};
    // Here the answer is the text for the input box, not a button. It is neither "oui" nor "non",
    // so sortie() queues no button for it and hands it over just before the rename command.
    QTest::newRow("champ / renommer la categorie") << "champ" << "renommer la categorie" << "Fournisseurs" << fournisseurs;
    QTest::newRow("champ / renommer la categorie annule") << "champ" << "renommer la categorie" << "" << gardé["champ"];
    QTest::newRow("categorie / renommer la categorie")
        << "categorie" << "renommer la categorie" << "Fournisseurs"
        << QStringList{"Brossac Léon|||Particuliers", Tirand, fournisseurs.last()};
    // The one answer that loses the typed telephone: it goes with its contact, leaving the other
    // friend and the categories.
    QTest::newRow("champ / supprimer le contact oui") << "champ" << "supprimer le contact" << "oui"
                                                      << QStringList{Tirand, Défauts};
    QTest::newRow("champ / supprimer le contact non") << "champ" << "supprimer le contact" << "non" << gardé["champ"];
    QTest::newRow("categorie / supprimer le contact non")
        << "categorie" << "supprimer le contact" << "non" << gardé["categorie"];
    // A new category typed: created on Yes; on No the contact keeps its own.
    QStringList clients = {"Brossac Léon|||Clients", Tirand, "Amis et parents,Clients,Entreprises,Particuliers,"
                                                             "Professionnels,Services financiers,Services publics"};
    // The question comes when the category is typed, before the command is given, so each command
    // is tried after both answers.
    for (const char *c : {"fermer", "menu", "autre contact", "quitter"}) {
      const QString n = QString::fromLatin1(c);
      QTest::newRow(qPrintable("nouvelle categorie oui / " + n)) << "nouvelle categorie" << n << "oui" << clients;
      QTest::newRow(qPrintable("nouvelle categorie non / " + n))
          << "nouvelle categorie" << n << "non" << QStringList{Brossac, Tirand, Défauts};
    }
    // The frames over the screen commit the edit; typing goes on into the same contact.
    const QStringList encore = {"Brossac Léon|555-02029||Amis et parents", Tirand, Défauts};
    // "555-02029" is the "555-0202" typed first, plus a "9" typed once the frame is closed. A lost
    // edit, or typing that landed in another contact, would give a different line.
    QTest::newRow("champ / appels rapides") << "champ" << "appels rapides" << QString() << encore;
    QTest::newRow("champ / imprimer une liste") << "champ" << "imprimer une liste" << QString() << encore;
    QTest::newRow("champ / parametres de communication")
        << "champ" << "parametres de communication" << QString() << encore;
    QTest::newRow("champ / supprimer tout oui") << "champ" << "supprimer tout" << "oui" << QStringList();
    QTest::newRow("champ / supprimer tout non") << "champ" << "supprimer tout" << "non" << gardé["champ"];
    QTest::newRow("nouveau / supprimer tout non") << "nouveau" << "supprimer tout" << "non" << gardé["nouveau"];
    QTest::newRow("categorie / supprimer tout non") << "categorie" << "supprimer tout" << "non" << gardé["categorie"];
  }
  void sortie() {
    QFETCH(QString, edition);
    QFETCH(QString, commande);
    QFETCH(QString, reponse);
    QFETCH(QStringList, attendu);
    QVERIFY(choisirMenu(f->Opération, 13));
    auto *e = qobject_cast<EcranBottin *>(écranChargé(QStringLiteral("bottin")));
    QVERIFY(e);
    // The screen goes on loading after the menu choice returns, so the names can only be counted
    // once it reports that it has finished.
    QVERIFY(QTest::qWaitFor([e] { return e->chargementTerminé(); }, attente::Borne));
    QCOMPARE(e->List1(1)->count(), 2);

    if (edition == QLatin1String("nouveau")) {
      cliquer(e->Command2(13));
      saisir(e->Text1(0), "Aubry Zoé");
    } else {
      // All edits but "nouveau" start from the first friend opened by a double click. "nouvelle
      // categorie" matches none of the cases below; its typing waits until the answer is queued.
      choisirLigne(e->List1(1), "Brossac Léon");
      QCOMPARE(e->Text1(0)->text(), "Brossac Léon");
      if (edition == QLatin1String("champ"))
        saisir(e->Text1(4), "555-0202");
      else if (edition == QLatin1String("adresse"))
        saisir(e->Text2(1)->viewport(), "12 rue Haute");
      else if (edition == QLatin1String("categorie"))
        QVERIFY(choisirDansListe(e->Combo2, "Particuliers"));
    }

    // Answers are queued ahead because the box appears, and needs its answer, within the very
    // action that raises it. Rows with no answer or with an input text queue nothing here.
    if (reponse == QLatin1String("oui"))
      Boites::répondre(vbYes);
    else if (reponse == QLatin1String("non"))
      Boites::répondre(vbNo);
    if (edition == QLatin1String("nouvelle categorie")) {
      // This button empties the category box and gives it the focus. Return then raises the
      // question: after No the focus is back in the box, after Yes it has moved on.
      cliquer(e->Command2(6));
      QVERIFY(e->Combo2->hasFocus());
      QCOMPARE(e->Combo2->currentText(), QString());
      frapper(e->Combo2, "Clients");
      QTest::keyClick(e->Combo2, Qt::Key_Return);
      QVERIFY(Boites::vues().last().texte.startsWith(QStringLiteral("La catégorie « Clients » n'existe pas.")));
      QCOMPARE(e->Combo2->hasFocus(), reponse == QLatin1String("non"));
    }
    bool quitté = false;
    if (commande == QLatin1String("autre contact")) {
      choisirLigne(e->List1(1), "Tirand Maëlle");
      QCOMPARE(e->Text1(0)->text(), "Tirand Maëlle");
    } else if (commande == QLatin1String("autre categorie")) {
      choisirLigne(e->List1(0), "Entreprises");
      // No friend is in "Entreprises", so an empty names list shows that the category really
      // changed.
      QCOMPARE(e->List1(1)->count(), 0);
    } else if (commande == QLatin1String("ajouter un nom")) {
      cliquer(e->Command2(13));
    } else if (commande == QLatin1String("supprimer la categorie")) {
      // A single click, not the double click used to open a category: it marks the target of the
      // button while the edited contact is still pending.
      cliquerLigne(e->List1(0), "Entreprises");
      cliquer(e->Command2(9));
    } else if (commande == QLatin1String("renommer la categorie")) {
      cliquerLigne(e->List1(0), "Entreprises");
      Boites::répondreSaisie(reponse);
      cliquer(e->Command2(8));
    } else if (commande == QLatin1String("supprimer le contact")) {
      cliquerLigne(e->List1(1), "Brossac Léon");
      cliquer(e->Command2(11));
    } else if (commande == QLatin1String("appels rapides") || commande == QLatin1String("imprimer une liste") ||
               commande == QLatin1String("parametres de communication")) {
      // The three frames follow one path: open with a Commande1 button, check that the frame
      // shows, close it with its own button, then type again. "appels rapides", for example, uses
      // button 2, Frame2 and Command3(1).
      const bool appels = commande == QLatin1String("appels rapides");
      const bool liste = commande == QLatin1String("imprimer une liste");
      cliquer(e->Commande1(appels ? 2 : liste ? 5 : 1));
      QGroupBox *cadre = appels ? e->Frame2 : liste ? e->Frame3 : e->Frame1;
      QVERIFY(cadre->isVisible());
      cliquer(appels ? e->Command3(1) : liste ? e->Command4(3) : e->Command1(2));
      QVERIFY(cadre->isHidden());
      QTest::mouseClick(e->Text1(4), Qt::LeftButton);
      // The click may put the caret anywhere in the number; End makes the "9" come after
      // "555-0202" and not inside it.
      QTest::keyClick(e->Text1(4), Qt::Key_End);
      frapper(e->Text1(4), "9");
    } else if (commande == QLatin1String("supprimer tout")) {
      cliquer(e->Commande1(3));
    } else if (commande == QLatin1String("fermer")) {
      cliquer(e->Commande1(0));
    } else if (commande == QLatin1String("menu")) {
      QVERIFY(choisirMenu(f->Opération, 11));
    } else if (commande == QLatin1String("fichier recent")) {
      // Another data file from the recent ones: its opening is not looked at here.
      servicesÉcrans().OuvrirFichier = [](Lecture) { état().SectionChargée = 1; };
      // Replaced by an empty step so that the switch to the other data file is not held up by a
      // password check.
      servicesÉcrans().VérifierMotPasse = [] {};
      f->afficherFichiersRécents({"Maison"});
      QVERIFY(choisirMenu(f->fichier, 10));
      QCOMPARE(état().NomFichier, QByteArray("Maison"));
    } else if (commande == QLatin1String("fond")) {
      QVERIFY(sortie::cliquerFond(f));
    } else if (commande == QLatin1String("quitter")) {
      QVERIFY(choisirMenu(f->fichier, 25));
      quitté = true;
    } else if (commande == QLatin1String("fermeture")) {
      sortie::fermerFenêtre(f);
      quitté = true;
    }
    // Checked before the screen is used again below, so an answer can only have been taken by the
    // edit or the command, not by these later clicks.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    // The end sequence ran; the program would end here.
    if (quitté) ATTENDRE(FinEffectuée());
    // The counter is checked for the menu command only; closing the window is judged by the end
    // sequence alone.
    if (commande == QLatin1String("quitter")) QCOMPARE(quitter, 1);

    // On screen: every contact of the directory in the names list of all
    // the categories, and the first friend's fields as stored.
    if (quitté) {
      // After an exit the test process lives on, and the screen must still be the same loaded
      // object. In the other cases e is first compared with the loaded screen and used only if it
      // is still that one, since the command may have closed it.
      QCOMPARE(écranChargé(QStringLiteral("bottin")), e);
    } else if (écranChargé(QStringLiteral("bottin")) == e) {
      // The command may have left the list on one category, as "autre categorie" does, so all the
      // contacts are brought back before comparing.
      choisirLigne(e->List1(0), "Toutes les catégories");
      QStringList noms, attendus;
      for (int i = 0; i < e->List1(1)->count(); ++i) noms << e->List1(1)->item(i)->text();
      // The bound i + 1 leaves out the last line, the categories. Part 0 of "Brossac
      // Léon|555-0202||Amis et parents" is the name. With an empty attendu the loop does not run
      // and no name is expected.
      for (int i = 0; i + 1 < attendu.size(); ++i) attendus << attendu[i].section(QLatin1Char('|'), 0, 0);
      noms.sort();
      attendus.sort();
      QCOMPARE(noms, attendus);
      // The first friend is absent once he or the whole directory has been deleted; there are then
      // no fields to look at.
      if (rangDe(e->List1(1), "Brossac Léon") >= 0) {
        choisirLigne(e->List1(1), "Brossac Léon");
        const QString b = attendu.filter(QStringLiteral("Brossac")).value(0);
        // Parts 1 and 3 of the expected line are the second telephone and the category, "555-0202"
        // and "Amis et parents" for the "champ" edit.
        QCOMPARE(e->Text1(4)->text(), b.section(QLatin1Char('|'), 1, 1));
        QCOMPARE(e->Combo2->currentText(), b.section(QLatin1Char('|'), 3, 3));
      }
      cliquer(e->Commande1(0));
    } else {
      QVERIFY(!écranChargé(QStringLiteral("bottin")));
    }
    // Read last, once the screen has been closed or the end sequence has run, and from the file
    // itself, so an edit that was only on screen would not pass.
    QCOMPARE(surDisque(), attendu);
  }
};

// The class is declared in this source file, so the meta-object code for its slots has to be
// included here, after the declaration.
QTEST_MAIN(TestBottinSortie)
#include "tst_ecranbottin_sortie.moc"
