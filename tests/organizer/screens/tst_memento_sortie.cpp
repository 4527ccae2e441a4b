// Every command that leaves the agenda editor or its event keeps what was
// typed, or asks and drops it as the user answered: one edit, one command,
// then the agenda file read back and the screen looked at.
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
#include "organizer/memento.h"
#include "organizer/screens/ecranbottin.h"
#include "organizer/screens/histmemo.h"
#include "organizer/screens/memento.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "sortie.h"
#include "support/controles.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

QByteArray fiche(const QByteArray &date, const QByteArray &texte) {
  QByteArray motif = date;
  motif.replace('-', '/');
  return Chr(30) + motif + date + date + " 0" + "1" + "3" + Space(4) + LSet(texte, 120) + Chr(31);
}

// Tuesday 10 March 2026; the week shown by the history runs from the 8th to the 14th.
const QDate Aujourdhui(2026, 3, 10);
const QString Dentiste = QStringLiteral("2026-03-10|1|09h00 Dentiste");
const QString Banque = QStringLiteral("2026-03-12|1|14h00 Banque");
const QString Pharmacie = QStringLiteral("2026-03-10|1|12h00 Pharmacie");

// The agenda as "date|display[ days]|description", in the order of the text.
QStringList résumé(const QByteArray &t) {
  QStringList r;
  for (int p = 1; p + LongueurFicheMémento - 1 <= t.size(); p += LongueurFicheMémento) {
    if (t.at(p - 1) != char(30)) continue;
    const char a = AffichageMémento(t, p);
    QString affichage = QString(QLatin1Char(a));
    if (a == '2') affichage += QLatin1Char(' ') + QString::number(JoursMémento(t, p));
    r << versÉcran(DateÉvénementMémento(t, p)) + QLatin1Char('|') + affichage + QLatin1Char('|') +
             versÉcran(DescriptionMémento(t, p));
  }
  return r;
}

QStringList descriptionsDu(const QStringList &attendu, const QString &date) {
  QStringList r;
  for (const QString &l : attendu)
    if (l.startsWith(date)) r << l.section(QLatin1Char('|'), 2);
  r.sort();
  return r;
}

}  // namespace

class TestMementoSortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  FenetrePrincipale *&f = essai.f;
  int &quitter = essai.quitter;
  std::unique_ptr<DossierTest> &dossier = essai.dossier;

  QString agenda() const { return dossier->chemin(QStringLiteral("donnees/Memento.foy")); }
  QStringList surDisque() const {
    QByteArray t;
    if (QFile::exists(agenda())) LireFichierCompressé(t, agenda());
    return résumé(t);
  }
  static void jour(EcranMemento *e, int d) {
    QLabel *l = e->étiquetteDuJour(0, d);
    QVERIFY(l && l->isVisible());
    QTest::mouseClick(l, Qt::LeftButton);
  }
  static void item(EcranMemento *e, int i) {
    QListWidgetItem *it = e->List1->item(i);
    QVERIFY(it);
    QTest::mouseClick(e->List1->viewport(), Qt::LeftButton, {}, e->List1->visualItemRect(it).center(),
                      QApplication::doubleClickInterval() + 1);
  }
  // Option buttons take a click on their indicator.
  static void cocher(QAbstractButton *b) {
    QVERIFY(b->isVisible() && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  EcranMemento *ouvrirParMenu() {
    if (!choisirMenu(f->Opération, 11)) return nullptr;
    auto *e = qobject_cast<EcranMemento *>(écranChargé(QStringLiteral("Memento")));
    if (!e || !QTest::qWaitFor([e] { return e->chargementTerminé(); }, attente::Borne)) return nullptr;
    return e;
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
    essai.préparer(Aujourdhui);
    paramètres().PortModem = 1;
    état().DateConfirmée = false;
    QByteArray t = fiche("2026-03-10", "09h00 Dentiste") + fiche("2026-03-12", "14h00 Banque") +
                   fiche("2026-03-10", "12h00 Pharmacie");
    QVERIFY(EcrireFichierCompressé(t, agenda(), QString()) != RésultatÉcriture::Échec);
    essai.montrer(QSize(900, 700));
  }
  void cleanup() {
    essai.fermer();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // edit: "nouveau" a new event typed on today, "description" the text of
  // today's event lengthened, "option" its display set to never, "jours" its
  // display set to N days before with 5 chosen in the list.
  void sortie_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("commande");
    QTest::addColumn<int>("reponse");
    QTest::addColumn<QStringList>("attendu");
    const QMap<QString, QStringList> gardé = {
        {"nouveau", {Dentiste, Banque, Pharmacie, "2026-03-10|2 3|10h30 Garage"}},
        {"description", {"2026-03-10|1|09h00 Dentiste Lemay", Banque, Pharmacie}},
        {"option", {"2026-03-10|0|09h00 Dentiste", Banque, Pharmacie}},
        {"jours", {"2026-03-10|2 5|09h00 Dentiste", Banque, Pharmacie}},
    };
    // Commands that leave the event or the screen without a question.
    const QStringList commandes = {"autre jour", "autre evenement", "ajouter", "terminer",  "mois suivants", "fermer",
                                   "historique", "menu",            "fond",    "quitter", "fermeture",     "fichier recent"};
    for (auto it = gardé.cbegin(); it != gardé.cend(); ++it)
      for (const QString &c : commandes)
        QTest::newRow(qPrintable(it.key() + QLatin1String(" / ") + c)) << it.key() << c << 0 << it.value();
    // The delete asks; the new event has nothing to delete yet.
    QTest::newRow("description / supprimer oui") << "description" << "supprimer" << int(vbYes) << QStringList{Banque, Pharmacie};
    QTest::newRow("description / supprimer non") << "description" << "supprimer" << int(vbNo) << gardé["description"];
    QTest::newRow("jours / supprimer non") << "jours" << "supprimer" << int(vbNo) << gardé["jours"];
    QTest::newRow("nouveau / supprimer") << "nouveau" << "supprimer" << 0 << gardé["nouveau"];
    QTest::newRow("description / changer la date")
        << "description" << "changer la date" << 0 << QStringList{"2026-03-11|1|09h00 Dentiste Lemay", Banque, Pharmacie};
    QTest::newRow("option / changer la date")
        << "option" << "changer la date" << 0 << QStringList{"2026-03-11|0|09h00 Dentiste", Banque, Pharmacie};
    // A message box takes the focus and gives it back: typing goes on into the same event.
    QTest::newRow("description / regles") << "description" << "regles" << int(vbOK)
                                          << QStringList{"2026-03-10|1|09h00 Dentiste Lemay!", Banque, Pharmacie};
    QTest::newRow("nouveau / regles") << "nouveau" << "regles" << int(vbOK)
                                      << QStringList{Dentiste, Banque, Pharmacie, "2026-03-10|2 3|10h30 Garage!"};
    // The agenda file refused once: the screen changes with the edit kept in
    // memory, written by the next save; at the end the user is asked.
    QTest::newRow("description / menu, ecriture refusee") << "description" << "menu refus" << int(vbOK)
                                                          << gardé["description"];
    QTest::newRow("nouveau / fermer, ecriture refusee") << "nouveau" << "fermer refus" << int(vbOK) << gardé["nouveau"];
    QTest::newRow("description / quitter, ecriture refusee, oui")
        << "description" << "quitter refus" << int(vbYes) << gardé["description"];
    QTest::newRow("description / quitter, ecriture refusee, annuler")
        << "description" << "quitter refus" << int(vbCancel) << gardé["description"];
    QTest::newRow("description / quitter, ecriture refusee, non")
        << "description" << "quitter refus" << int(vbNo) << QStringList{Dentiste, Banque, Pharmacie};
    // The options panel and the window of the options over the screen come back to the event.
    QTest::newRow("description / options de l'agenda")
        << "description" << "options de l'agenda" << 0
        << QStringList{"2026-03-10|1|09h00 Dentiste Lemay!", Banque, Pharmacie};
    QTest::newRow("nouveau / options de l'agenda")
        << "nouveau" << "options de l'agenda" << 0 << QStringList{Dentiste, Banque, Pharmacie, "2026-03-10|2 3|10h30 Garage!"};
  }
  void sortie() {
    QFETCH(QString, edition);
    QFETCH(QString, commande);
    QFETCH(int, reponse);
    QFETCH(QStringList, attendu);
    EcranMemento *e = ouvrirParMenu();
    QVERIFY(e);
    QCOMPARE(e->List1->count(), 2);

    if (edition == QLatin1String("nouveau")) {
      QVERIFY(e->Text1->hasFocus());
      frapper(e->Text1, "10h30 Garage");
    } else {
      item(e, 0);
      QVERIFY(e->Text1->hasFocus());
      if (edition == QLatin1String("description")) {
        frapper(e->Text1, " Lemay");
      } else if (edition == QLatin1String("option")) {
        cocher(e->Option1(0));
      } else {
        cocher(e->Option1(2));
        QVERIFY(e->Combo1->hasFocus());
        QVERIFY(choisirDansListe(e->Combo1, "5"));
      }
    }
    if (reponse) Boites::répondre(reponse);
    if (commande.endsWith(QLatin1String(" refus")))
      chemins_essai::poserPanne(QStringLiteral("Memento.foy"), chemins_essai::Étape::Renommage, EIO, 1);

    bool quitté = false;
    if (commande == QLatin1String("autre jour")) {
      jour(e, 12);
    } else if (commande == QLatin1String("autre evenement")) {
      // The event pressed opens, wherever the commit put the one typed.
      const auto trouvés = e->List1->findItems(QStringLiteral("12h00 Pharmacie"), Qt::MatchExactly);
      QCOMPARE(trouvés.size(), 1);
      item(e, e->List1->row(trouvés[0]));
      QCOMPARE(e->Text1->toPlainText(), "12h00 Pharmacie");
      QCOMPARE(e->édition().PositionÉvénement, 321);
    } else if (commande == QLatin1String("ajouter")) {
      cliquer(e->Commande1(8));
    } else if (commande == QLatin1String("terminer")) {
      cliquer(e->Commande1(10));
    } else if (commande == QLatin1String("mois suivants")) {
      cliquer(e->Commande1(12));
      cliquer(e->Commande1(11));
    } else if (commande == QLatin1String("supprimer")) {
      cliquer(e->Commande1(9));
    } else if (commande == QLatin1String("changer la date")) {
      QTest::mouseClick(e->Text1->viewport(), Qt::LeftButton);
      cliquer(e->Commande1(13));
      QVERIFY(e->Text2(0)->hasFocus());
      QTest::keyClick(e->Text2(0), Qt::Key_End);
      QTest::keyClick(e->Text2(0), Qt::Key_Home, Qt::ShiftModifier);
      frapper(e->Text2(0), "2026-03-11");
      QCOMPARE(e->Text2(0)->text(), "2026-03-11");
      cliquer(e->Command2(0));
      QVERIFY(e->Frame3->isHidden());
    } else if (commande == QLatin1String("options de l'agenda")) {
      cliquer(e->Commande1(1));
      cliquer(e->Command1(0));
      // The options window of the menu opens over the screen and closes.
      QVERIFY(choisirMenu(f->fichier, 8));
      Ecran *p = écranChargé(QStringLiteral("parametre"));
      QVERIFY(p);
      QVERIFY(QTest::qWaitForWindowActive(p, attente::Borne));
      QPushButton *fermer = nullptr;
      for (QPushButton *b : p->findChildren<QPushButton *>())
        if (b->text() == QLatin1String("&Fermer")) fermer = b;
      QVERIFY(fermer);
      cliquer(fermer);
      QVERIFY(!écranChargé(QStringLiteral("parametre")));
      // The window manager gives the focus back to the main window.
      QVERIFY(f->isActiveWindow());
      QVERIFY(écranChargé(QStringLiteral("Memento")) == e);
      // Typing goes on into the same event.
      QTest::mouseClick(e->Text1->viewport(), Qt::LeftButton);
      QTest::keyClick(e->Text1, Qt::Key_End, Qt::ControlModifier);
      frapper(e->Text1, "!");
    } else if (commande == QLatin1String("regles")) {
      cliquer(e->Commande1(3));
      QVERIFY(e->Text1->hasFocus() || e->Commande1(3)->hasFocus());
      QTest::mouseClick(e->Text1->viewport(), Qt::LeftButton);
      QTest::keyClick(e->Text1, Qt::Key_End, Qt::ControlModifier);
      frapper(e->Text1, "!");
    } else if (commande == QLatin1String("fermer") || commande == QLatin1String("fermer refus")) {
      cliquer(e->Commande1(0));
      if (commande.endsWith(QLatin1String(" refus"))) {
        QVERIFY(Boites::vues().last().texte.contains(QStringLiteral("n'a pas pu être enregistré")));
        QCOMPARE(surDisque(), QStringList({Dentiste, Banque, Pharmacie}));
        // The next screen's save writes it.
        e = ouvrirParMenu();
        QVERIFY(e);
      }
    } else if (commande == QLatin1String("menu refus")) {
      QVERIFY(choisirMenu(f->hist, 3));
      QVERIFY(Boites::vues().last().texte.contains(QStringLiteral("n'a pas pu être enregistré")));
      QCOMPARE(surDisque(), QStringList({Dentiste, Banque, Pharmacie}));
      auto *h = qobject_cast<EcranHistmemo *>(écranChargé(QStringLiteral("histmemo")));
      QVERIFY(h);
      ATTENDRE(h->Grille2->isVisible());
      cliquer(h->Commande1(0));
    } else if (commande == QLatin1String("quitter refus")) {
      QVERIFY(choisirMenu(f->fichier, 25));
      QVERIFY(Boites::vues().last().texte.startsWith(QStringLiteral("Les modifications de ce fichier")));
      if (reponse == vbCancel) {
        // Back to the program, on the screen as it was.
        QVERIFY(!FinEffectuée());
        QCOMPARE(quitter, 0);
        QCOMPARE(écranChargé(QStringLiteral("Memento")), e);
      } else {
        quitté = true;
        QCOMPARE(quitter, 1);
      }
    } else if (commande == QLatin1String("historique")) {
      cliquer(e->Commande1(2));
    } else if (commande == QLatin1String("menu")) {
      QVERIFY(choisirMenu(f->hist, 3));
    } else if (commande == QLatin1String("fichier recent")) {
      // Another data file from the recent ones: its opening is not looked at here.
      servicesÉcrans().OuvrirFichier = [](Lecture) { état().SectionChargée = 1; };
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
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    // The end sequence ran; the program would end here.
    if (quitté) ATTENDRE(FinEffectuée());
    if (commande == QLatin1String("quitter")) QCOMPARE(quitter, 1);

    // On screen: the day's list in the editor, the week in the history.
    if (quitté) {
      QCOMPARE(écranChargé(QStringLiteral("Memento")), e);
    } else if (écranChargé(QStringLiteral("Memento")) == e) {
      jour(e, 10);
      QStringList liste;
      for (int i = 0; i < e->List1->count(); ++i) liste << e->List1->item(i)->text();
      liste.sort();
      if (liste != descriptionsDu(attendu, "2026-03-10")) qWarning() << liste << surDisque();
      QCOMPARE(liste, descriptionsDu(attendu, "2026-03-10"));
      cliquer(e->Commande1(0));
    } else if (auto *h = qobject_cast<EcranHistmemo *>(écranChargé(QStringLiteral("histmemo")))) {
      ATTENDRE(h->Grille2->isVisible());
      QStringList lignes, semaine;
      for (int r = 1; r < h->Grille2->Rows(); ++r) lignes << versÉcran(h->Grille2->TextMatrix(r, 1));
      for (const char *d : {"2026-03-10", "2026-03-11", "2026-03-12"}) semaine << descriptionsDu(attendu, d);
      lignes.sort();
      semaine.sort();
      QCOMPARE(lignes, semaine);
    } else {
      QVERIFY(!écranChargé(QStringLiteral("Memento")));
    }
    QCOMPARE(surDisque(), attendu);
  }

  // The event whose description was emptied, pressed again: the press
  // removes it, and no other event opens in its place.
  void evenementVidePresse() {
    EcranMemento *e = ouvrirParMenu();
    QVERIFY(e);
    QCOMPARE(e->List1->count(), 2);
    QCOMPARE(e->List1->item(0)->text(), QStringLiteral("09h00 Dentiste"));
    item(e, 0);
    QVERIFY(e->Text1->hasFocus());
    QTest::keyClick(e->Text1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(e->Text1, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(e->Text1, Qt::Key_Backspace);
    QCOMPARE(e->Text1->toPlainText(), QString());
    item(e, 0);
    QCOMPARE(e->List1->count(), 1);
    QCOMPARE(e->Text1->toPlainText(), QString());
    QVERIFY(e->Text1->hasFocus());
    cliquer(e->Commande1(0));
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    QCOMPARE(surDisque(), QStringList({Banque, Pharmacie}));
  }
};

QTEST_MAIN(TestMementoSortie)
#include "tst_memento_sortie.moc"
