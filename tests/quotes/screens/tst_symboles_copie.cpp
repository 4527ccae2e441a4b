// A backup copy made while a title is being typed in the symbol list (the
// cell not left): the copy holds the title. When the list cannot be
// written, the backup asks first, and says what the copy lacks.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/conteneur.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/screens/copiefic.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/texte.h"
#include "quotes/screens/symboles.h"
#include "quotes/symboles.h"
#include "support/controles.h"
#include "support/fenetreessai.h"
#include "support/fichiersfaits.h"
#include "support/gestes.h"
#include "support/support.h"

namespace {

// The titles of a symbol file's records (42 characters: the mark, the title
// on 30, the symbol on 11), read back from its bytes; {"(absent)"} without one.
QStringList titres(const QString &chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(absent)")};
  const QByteArray t = texteDuConteneur(f.readAll());
  QStringList l;
  for (qsizetype p = 0; p + 42 <= t.size(); p += 42)
    if (const QByteArray titre = t.mid(p + 1, 30).trimmed(); !titre.isEmpty()) l << QString::fromLatin1(titre);
  l.sort();
  return l;
}

QByteArray fiche(const QByteArray &titre, const QByteArray &symbole) {
  return '\x1f' + titre.leftJustified(30, ' ') + symbole.leftJustified(11, ' ');
}

}  // namespace

class TestSymbolesCopie : public QObject {
  Q_OBJECT
  FenetreEssai essai;

  QString copies() const { return essai.chemin(QStringLiteral("copies")); }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransSymboles();
    enregistrerÉcransSauvegarde();
    essai.installer();
    essai.montrer(QSize(1280, 1000));
  }
  void cleanupTestCase() { essai.fermer(); }
  void init() {
    réinitialiserPourTests();
    essai.préparer(QDate(2026, 6, 15));
    QVERIFY(QDir().mkpath(copies()));
    paramètres().DossierCopie = depuisÉcran(copies() + QLatin1Char('/'));
    paramètres().DateCopie = "1 janvier 2026";
    QVERIFY(poserConteneur(essai.données(QStringLiteral("Symboles.foy")), fiche("Acme", "ACM") + fiche("Beta", "BET")));
    LireSymboles();
  }
  void cleanup() {
    FermerÉcrans(0);
    for (const QString &n : écransChargés()) déchargerÉcran(n);
    QCOMPARE(Boites::réponsesEnAttente(), 0);
  }

  // Rows: whether the next write of Symboles.foy fails (the seam names the
  // file, so it is the save's write, not the copy's), the answer to the
  // question (0: none asked), the titles of the backup's copy, whether the
  // end tells that the copy lacks the list's edits.
  void copieApresSaisie_data() {
    QTest::addColumn<bool>("refusée");
    QTest::addColumn<int>("réponse");
    QTest::addColumn<QStringList>("copiés");
    QTest::addColumn<bool>("incomplète");
    const QStringList avec = {"Acme", "Beta", "Gamma"}, sans = {"Acme", "Beta"};
    QTest::newRow("écrite: la copie a le titre tapé") << false << 0 << avec << false;
    QTest::newRow("refusée, Oui: écrite ensuite, puis copiée") << true << int(vbYes) << avec << false;
    QTest::newRow("refusée, Non: copie sans elle, dit à la fin") << true << int(vbNo) << sans << true;
    QTest::newRow("refusée, Annuler: aucune copie") << true << int(vbCancel) << QStringList{"(absent)"} << false;
  }
  void copieApresSaisie() {
    QFETCH(bool, refusée);
    QFETCH(int, réponse);
    QFETCH(QStringList, copiés);
    QFETCH(bool, incomplète);
    const QString symboles = essai.données(QStringLiteral("Symboles.foy"));
    const QStringList avec = {"Acme", "Beta", "Gamma"}, sans = {"Acme", "Beta"};

    // A new title typed in the first free row, the cell not left.
    QVERIFY(choisirMenu(essai.f->Opération, 3));
    auto *e = qobject_cast<EcranSymboles *>(écranChargé(QStringLiteral("symboles")));
    QVERIFY(e);
    const QRect rc = e->Grille1->rectangleCellule(3, 1);
    QVERIFY(!rc.isEmpty());
    QTest::mouseClick(e->Grille1->viewport(), Qt::LeftButton, {}, rc.center());
    ATTENDRE(e->Texte2->isVisible() && e->Texte2->hasFocus());
    frapper(e->Texte2, QStringLiteral("Gamma"));
    if (refusée) chemins_essai::poserPanne(QStringLiteral("Symboles.foy"), chemins_essai::Étape::Écriture, ENOSPC, 1);

    QVERIFY(choisirMenu(essai.f->fichier, 6));
    auto *c = qobject_cast<EcranCopiefic *>(écranChargé(QStringLiteral("copiefic")));
    QVERIFY(c && c->sauvegarde());
    if (réponse) Boites::répondre(réponse);
    if (réponse != vbCancel) Boites::répondre(vbOK);  // the end of the copy
    QVERIFY(cliquerBouton(c->Command1(0)));
    QCOMPARE(Boites::réponsesEnAttente(), 0);

    QCOMPARE(titres(copies() + QStringLiteral("/Symboles.foy")), copiés);
    const QList<Boites::Vue> &vues = Boites::vues();
    QCOMPARE(vues.size(), (réponse ? 1 : 0) + (réponse != vbCancel ? 1 : 0));
    if (réponse) {
      // The question names the file, as the one on leaving does.
      const QString q = vues.first().texte;
      QVERIFY2(q.startsWith(QStringLiteral("Les modifications de ce fichier n'ont pas pu être enregistrées :\r\n« ") +
                            symboles + QStringLiteral(" »")),
               qPrintable(q));
      QVERIFY(q.contains(QStringLiteral("Annuler : ne pas faire la copie.")));
      QCOMPARE(vues.first().boutons, int(vbYesNoCancel | vbExclamation));
    }
    if (réponse != vbCancel) {
      const Boites::Vue &fin = vues.last();
      QVERIFY(fin.texte.startsWith(QStringLiteral("Fin de la copie des fichiers")));
      QCOMPARE(fin.texte.contains(QStringLiteral("« ") + symboles + QStringLiteral(" »")), incomplète);
      QCOMPARE(fin.texte.contains(QStringLiteral("ne sont pas dans la copie")), incomplète);
      QCOMPARE(fin.boutons, int(incomplète ? vbExclamation : vbInformation));
      QCOMPARE(paramètres().DateCopie, incomplète ? QByteArray("1 janvier 2026") : QByteArray("15 juin 2026"));
    } else {
      // The window stays for another try.
      QVERIFY(écranChargé(QStringLiteral("copiefic")));
      QVERIFY(c->Command1(0)->isVisible());
    }
    // Not copied, not lost: the title waits in memory for the next save.
    QCOMPARE(titres(symboles), réponse == vbNo || réponse == vbCancel ? sans : avec);
    QVERIFY(choisirMenu(essai.f->fichier, 25));
    QCOMPARE(essai.quitter, 1);
    QCOMPARE(titres(symboles), avec);
  }
};

QTEST_MAIN(TestSymbolesCopie)
#include "tst_symboles_copie.moc"
