// The agenda history keeps its deletions through every way out of it: a
// deletion answered Yes is on disk after the screen is left, one answered No
// changed nothing.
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
#include "organizer/screens/histmemo.h"
#include "organizer/screens/memento.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "sortie.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// Takes the date with dashes and derives the slashed pattern from it, so each event is a one-time
// one with repetition 3. The text goes in as bytes without conversion, which suits the plain ASCII
// texts used here.
QByteArray fiche(const QByteArray &date, const QByteArray &texte) {
  QByteArray motif = date;
  motif.replace('-', '/');
  return Chr(30) + motif + date + date + " 0" + "1" + "3" + Space(4) + LSet(texte, 120) + Chr(31);
}

// Tuesday 10 March 2026: the history opens on the 8th to the 14th.
const QDate Aujourdhui(2026, 3, 10);

// The events of the agenda, "date description", blank slots left out.
QStringList résumé(const QByteArray &t) {
  QStringList r;
  // p counts from 1, as the field readers expect, hence p - 1 for at. The condition lets in whole
  // records only: with 160-byte records and 320 bytes, p takes 1 and 161. A slot that does not
  // begin with Chr(30) is blank.
  for (int p = 1; p + LongueurFicheMémento - 1 <= t.size(); p += LongueurFicheMémento)
    if (t.at(p - 1) == char(30))
      r << versÉcran(DateÉvénementMémento(t, p)) + QLatin1Char(' ') + versÉcran(DescriptionMémento(t, p));
  return r;
}

}  // namespace

// Each run opens the history from the menu, answers one deletion question, leaves by one of six
// ways, then compares the file on disk with the expected events. The comparison with the disk
// comes last, after the next screen has loaded or the end sequence has run.
class TestHistmemoSortie : public QObject {
  Q_OBJECT
  FenetreEssai essai;
  // These are references into essai, so they follow the window and folder it sets up for each run.
  // essai has to stay declared above them, since members are initialised in that order.
  FenetrePrincipale *&f = essai.f;
  int &quitter = essai.quitter;
  std::unique_ptr<DossierTest> &dossier = essai.dossier;

  QString agenda() const { return dossier->chemin(QStringLiteral("donnees/Memento.foy")); }
  QStringList surDisque() const {
    QByteArray t;
    if (QFile::exists(agenda())) LireFichierCompressé(t, agenda());
    return résumé(t);
  }
  // Clicks near the left edge, where a radio button draws its mark. The blank space to the right
  // of a short caption would not take the click.
  static void cocher(QAbstractButton *b) {
    QVERIFY(b->isVisible() && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  static bool construite(EcranHistmemo *e) {
    return QTest::qWaitFor([e] { return e->Grille2->isVisible() && !e->Timer2.isActive(); }, attente::Borne);
  }
  static QStringList rangées(EcranHistmemo *e) {
    QStringList r;
    for (int i = 1; i < e->Grille2->Rows(); ++i)
      r << versÉcran(e->Grille2->TextMatrix(i, 0) + ' ' + e->Grille2->TextMatrix(i, 1));
    return r;
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransAccueil();
    enregistrerÉcransAgenda();
    essai.installer();
  }
  void init() {
    réinitialiserPourTests();
    brancherAgenda();
    essai.préparer(Aujourdhui);
    calculerDatesDuJour();
    état().DateConfirmée = false;
    // Two events fall in the opening week and one after it, which no deletion may touch. They are
    // written to the file and not to the store in memory, so the screen has to read them from
    // disk.
    QByteArray t = fiche("2026-03-10", "09h00 Dentiste") + fiche("2026-03-12", "14h00 Banque") +
                   fiche("2026-04-02", "Vaccin");
    QVERIFY(EcrireFichierCompressé(t, agenda(), QString()) != RésultatÉcriture::Échec);
    essai.montrer(QSize(900, 700));
  }
  void cleanup() {
    essai.fermer();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  void sortie_data() {
    QTest::addColumn<bool>("tous");
    QTest::addColumn<int>("reponse");
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QStringList>("attendu");
    const QStringList rien = {"2026-03-10 09h00 Dentiste", "2026-03-12 14h00 Banque", "2026-04-02 Vaccin"};
    // The week's rows deleted one by one leave blank slots; one row alone is cut out.
    const QStringList un = {"2026-03-10 09h00 Dentiste", "2026-04-02 Vaccin"};
    const QStringList tous = {"2026-04-02 Vaccin"};
    for (const char *c : {"fermer", "ajouter", "menu", "fond", "quitter", "fermeture"}) {
      const QString n = QString::fromLatin1(c);
      QTest::newRow(qPrintable("un oui / " + n)) << false << int(vbYes) << n << un;
      QTest::newRow(qPrintable("tous oui / " + n)) << true << int(vbYes) << n << tous;
      QTest::newRow(qPrintable("un non / " + n)) << false << int(vbNo) << n << rien;
    }
  }
  void sortie() {
    QFETCH(bool, tous);
    QFETCH(int, reponse);
    QFETCH(QString, commande);
    QFETCH(QStringList, attendu);
    QVERIFY(choisirMenu(f->hist, 3));
    auto *e = qobject_cast<EcranHistmemo *>(écranChargé(QStringLiteral("histmemo")));
    QVERIFY(e);
    QVERIFY(construite(e));
    QCOMPARE(rangées(e), QStringList({"2026-03-10 09h00 Dentiste", "2026-03-12 14h00 Banque"}));

    // The second row chosen, the delete panel, the option, the question.
    const QRect rc = e->Grille2->rectangleCellule(2, 1);
    QTest::mouseClick(e->Grille2->viewport(), Qt::LeftButton, {}, rc.center(), QApplication::doubleClickInterval() + 1);
    QCOMPARE(e->Grille2->Row(), 2);
    cliquer(e->Commande1(3));
    QVERIFY(e->Frame2->isVisible());
    if (tous) cocher(e->Option2(0));
    Boites::répondre(reponse);
    cliquer(e->Command2(0));
    QVERIFY(construite(e));
    QCOMPARE(Boites::vues().size(), 1);
    QStringList semaine;
    // Dates written year first compare as text in calendar order, so anything below 2026-03-15
    // belongs to the week ending on the 14th. 2026-04-02 is left out.
    for (const QString &l : attendu)
      if (l < QLatin1String("2026-03-15")) semaine << l;
    QCOMPARE(rangées(e), semaine);

    bool quitté = false;
    if (commande == QLatin1String("fermer")) {
      cliquer(e->Commande1(0));
    } else if (commande == QLatin1String("ajouter")) {
      cliquer(e->Commande1(2));
    } else if (commande == QLatin1String("menu")) {
      QVERIFY(choisirMenu(f->Opération, 11));
    } else if (commande == QLatin1String("fond")) {
      QVERIFY(sortie::cliquerFond(f));
    } else if (commande == QLatin1String("quitter")) {
      QVERIFY(choisirMenu(f->fichier, 25));
      quitté = true;
    } else {
      sortie::fermerFenêtre(f);
      quitté = true;
    }
    // The end sequence ran; the program would end here.
    if (quitté) ATTENDRE(FinEffectuée());
    if (commande == QLatin1String("quitter")) QCOMPARE(quitter, 1);
    // Leaving for another screen unloads the history, whereas ending the program is expected to
    // leave it loaded.
    QCOMPARE(écranChargé(QStringLiteral("histmemo")) != nullptr, quitté);
    // The editor opened next shows today's events as the store has them.
    if (auto *m = qobject_cast<EcranMemento *>(écranChargé(QStringLiteral("Memento")))) {
      ATTENDRE(m->chargementTerminé());
      QStringList liste;
      for (int i = 0; i < m->List1->count(); ++i) liste << m->List1->item(i)->text();
      // Today's events are picked by their date and the date is then stripped, because the editor
      // lists descriptions alone: "2026-03-10 09h00 Dentiste" becomes "09h00 Dentiste". The next
      // check reads the frame on the 12th, which must go when Banque is deleted.
      QCOMPARE(liste, attendu.filter(QStringLiteral("2026-03-10")).replaceInStrings(QStringLiteral("2026-03-10 "), QString()));
      QCOMPARE(m->jourEncadré(0, 12), attendu.contains(QStringLiteral("2026-03-12 14h00 Banque")));
    }
    QCOMPARE(surDisque(), attendu);
  }
};

QTEST_MAIN(TestHistmemoSortie)
#include "tst_histmemo_sortie.moc"
