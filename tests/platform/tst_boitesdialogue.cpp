// The message, question and input boxes as the user reads them: every line
// of their text whole, the accents of the capitals of the first one
// included, and a blank pixel row between one line's ink and the next's.
#include "platform/apparence.h"
#include "platform/boites.h"
#include "support/controles.h"
#include "support/support.h"
#include "support/textesdessines.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QtTest>

namespace {

// Measures each box when it becomes the active window, before its answer.
class LecteurBoîtes : public QObject {
 public:
  // One entry for each fault found; the test joins them into its failure message.
  QStringList fautes;
  // Both counts guard against an empty success: with no box or no text measured, fautes would be
  // empty too.
  int boîtes = 0, lignes = 0;
  bool eventFilter(QObject *o, QEvent *e) override {
    auto *d = qobject_cast<QDialog *>(o);
    // The cast gives null for anything but a dialog. Every path returns false, so the box still
    // receives its events and behaves as usual.
    if (!d || e->type() != QEvent::WindowActivate) return false;
    ++boîtes;
    for (QLabel *l : d->findChildren<QLabel *>()) {
      // Hidden labels, empty ones and those showing a picture, such as an icon, have no text to
      // measure.
      if (!l->isVisible() || l->text().isEmpty() || !l->pixmap().isNull()) continue;
      const QList<TexteDessiné> textes = textesDessinés(l);
      lignes += static_cast<int>(textes.size());
      // Half a pixel is allowed on each side, as ink is measured in fractions: a text area from 0
      // to 20 accepts ink from -0.5 to 20.5.
      const QRectF place = QRectF(l->contentsRect()).adjusted(-0.5, -0.5, 0.5, 0.5);
      // The whole ink rectangle must fit. The message adds 1 to the label's bottom because
      // QRect::bottom() is the last row inside: a top of 0 and a height of 20 give 19, printed as
      // 20.
      for (const TexteDessiné &t : textes)
        if (!place.contains(t.encre))
          fautes << QStringLiteral("«%1» : encre (%2, %3) hors du texte (%4, %5)")
                        .arg(t.texte.left(30))
                        .arg(t.encre.top())
                        .arg(t.encre.bottom())
                        .arg(l->contentsRect().top())
                        .arg(l->contentsRect().bottom() + 1);
      fautes << lignesSerrées(textes, QStringLiteral("boîte"));
      capturer(l, QStringLiteral("boite-%1pt.png").arg(l->font().pointSize()));
    }
    return false;
  }
};

}  // namespace

class TestBoitesDialogue : public QObject {
  Q_OBJECT
  QWidget *fenêtre = nullptr;

 private slots:
  void initTestCase() {
    installerStyle();
    // Without Tahoma, Qt would silently substitute another font and the measures would be of that
    // one.
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
  }
  void init() { réinitialiserPourTests(); }
  void cleanup() {
    // Done here rather than at the end of the test, since a failed check returns early and would
    // leave the window open.
    delete fenêtre;
    fenêtre = nullptr;
  }

  void lignesEntieres_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("texte");
    // Each text has capitals with marks above them on its first line, where ink is most easily cut
    // off, and an explicit line break that gives at least two lines.
    const QString état = QStringLiteral("Ėtudes et Ėvénements d'Ėtat : les fiches de l'année seront copiées dans le "
                                        "dossier choisi, désirez copier dans « …/données/ » jusqu'à la fin de l'année ?\n"
                                        "Équipement : tables gigognes");
    const QString catégorie = QStringLiteral("Électroménagers : la catégorie « Électroménagers » a été supprimée ; "
                                             "ses biens restent dans l'inventaire, parmi les biens non classés.\n"
                                             "Équipement : tables gigognes");
    // Two sizes for three kinds of box: six rows.
    for (int points : {8, 12}) {
      QTest::newRow(qPrintable(QStringLiteral("message %1 pt").arg(points))) << points << "message" << état;
      QTest::newRow(qPrintable(QStringLiteral("question %1 pt").arg(points))) << points << "question" << catégorie;
      QTest::newRow(qPrintable(QStringLiteral("saisie %1 pt").arg(points)))
          << points << "saisie" << QStringLiteral("Ėtudes et Ėvénements d'Ėtat, typographie\nÉcrire le nom du fichier à créer :");
    }
  }
  void lignesEntieres() {
    QFETCH(int, points);
    QFETCH(QString, genre);
    QFETCH(QString, texte);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(points);
    // Set before the box exists, so that its labels are created with this size.
    QApplication::setFont(f);
    fenêtre = new QWidget;
    fenêtre->resize(400, 300);
    fenêtre->show();
    fenêtre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenêtre, attente::Borne));
    LecteurBoîtes lecteur;
    // The filter sits on the application because the box is made inside MsgBox or InputBox, and
    // the test never holds a pointer to it.
    qApp->installEventFilter(&lecteur);
    if (genre == QLatin1String("saisie")) {
      // The answer is set beforehand: the call below returns only with the box's result, too late
      // to give one.
      Boites::répondreSaisie(QStringLiteral("Maison"));
      QCOMPARE(InputBox(texte, QStringLiteral("Fichier")), QStringLiteral("Maison"));
    } else if (genre == QLatin1String("question")) {
      Boites::répondre(vbNo);
      QCOMPARE(MsgBox(texte, vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
    } else {
      // No icon: the label is as high as its text.
      Boites::répondre(vbOK);
      QCOMPARE(MsgBox(texte, vbOKOnly), vbOK);
    }
    // If a comparison above fails, this line is skipped, and the destructor of lecteur removes the
    // filter instead.
    qApp->removeEventFilter(&lecteur);
    // Counts activations, so a box that lost and regained activation would also fail here.
    QCOMPARE(lecteur.boîtes, 1);
    // Wrapped or broken: two lines at least.
    QVERIFY2(lecteur.lignes >= 2, qPrintable(QString::number(lecteur.lignes)));
    QVERIFY2(lecteur.fautes.isEmpty(), qPrintable(lecteur.fautes.join(QLatin1Char('\n'))));
    QCOMPARE(Boites::vues().size(), 1);
    // The text is recorded as passed in, line break included, not as wrapped on screen.
    QCOMPARE(Boites::vues().first().texte, texte);
  }
};

QTEST_MAIN(TestBoitesDialogue)
#include "tst_boitesdialogue.moc"
