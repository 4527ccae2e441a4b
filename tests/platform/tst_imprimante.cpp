/*
 * Drives one shared Imprimante through its drawing calls, then checks either the documents it
 * captured or the PDF it wrote. init() puts page, font and output mode back to known values, and
 * the expected positions and sizes rest on these. A case draws, calls EndDoc() to finish the
 * document, then reads documentsCapturés(); the PDF cases first name a folder with forcerPdf() and
 * then open the file that dernierPdf() names.
 */
#include "platform/imprimante.h"
#include "support/support.h"

#include "platform/boites.h"
#include "platform/texte.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class TestImprimante : public QObject {
  Q_OBJECT

  Imprimante p;

private slots:
  // Qt Test runs this before each test function and again before each data row, so bold, landscape
  // or a PDF folder left by one case does not reach the next.
  void init() {
    réinitialiserPourTests();
    préparerBoîtesDeTest();
    p.KillDoc();
    p.activerCapture(true);
    p.forcerPdf(QString());
    // Portrait is set before the sizes because a change of orientation swaps width and height, as
    // orientationEtFormat() shows. The other way round, a case that ended in landscape would leave
    // the next one with swapped sizes. 12240 by 15840 twips is 8.5 by 11 inches, at 1440 twips to
    // the inch.
    p.setOrientation(vbPRORPortrait);
    p.setWidth(12240);
    p.setHeight(15840);
    p.setFontName(QStringLiteral("Arial"));
    p.FontSize = 10;
    p.FontBold = false;
  }

  void positionEnHautDeLaLigne() {
    p.CurrentX = 1000;
    p.CurrentY = 800;
    const double h = p.TextHeight();
    // Ten points are 200 twips and a line is somewhat taller than its font size. The range leaves
    // room for the metrics of the font really used.
    QVERIFY(h > 150 && h < 300);  // about 230 twips for 10 points
    // The byte E8 is "è" in Windows-1252: Print takes bytes, not Unicode text. It ends the line,
    // so X goes back to 0 and Y moves down by one line height.
    p.Print("Premi\xE8re");
    QCOMPARE(p.CurrentX, 0.0);
    QCOMPARE(p.CurrentY, 800 + h);
    p.CurrentX = 1000;
    // PrintSuite stays on the line and leaves X after the text, where Print would return it to 0.
    p.PrintSuite("A");
    QVERIFY(p.CurrentX > 1000);
    QVERIFY(p.EndDoc());
    const DocumentImprimé d = p.documentsCapturés().value(0);
    QCOMPARE(d.textes.size(), 2);
    QCOMPARE(d.textes[0].x, 1000.0);
    QCOMPARE(d.textes[0].y, 800.0);
    QCOMPARE(d.textes[0].texte, QByteArray("Premi\xE8re"));
    QCOMPARE(d.textes[1].y, 800 + h);
  }

  void retourALaLigneDansLeTexte() {
    p.CurrentX = 500;
    p.CurrentY = 0;
    // A line break inside the string gives two captured texts. The second starts at X 0, not at
    // the 500 where the first began.
    p.Print("un\r\ndeux");
    p.EndDoc();
    const auto t = p.documentsCapturés().value(0).textes;
    QCOMPARE(t.size(), 2);
    QCOMPARE(t[1].x, 0.0);
    QCOMPARE(t[1].y, p.TextHeight());
  }

  void policesDeRemplacement_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("famille");
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
    QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
    // An empty family means that no replacement exists. setFontName must then return false and
    // leave the Arial chosen by init().
    QTest::newRow("absente") << "Police Inexistante 42" << "";
  }
  void policesDeRemplacement() {
    QFETCH(QString, nom);
    QFETCH(QString, famille);
    QCOMPARE(Imprimante::familleRéelle(nom), famille);
    QCOMPARE(p.setFontName(nom), !famille.isEmpty());
    QCOMPARE(p.FontName(), famille.isEmpty() ? QStringLiteral("Arial") : nom);
  }

  void largeurEtGras() {
    const double normal = p.TextWidth("Titres boursiers");
    p.FontBold = true;
    QVERIFY(p.TextWidth("Titres boursiers") > normal);
    p.FontSize = 20;
    // Twice the size should give about twice the width, with bold still on; 1.8 leaves room for
    // rounding in the glyph widths.
    QVERIFY(p.TextWidth("Titres boursiers") > 1.8 * normal);
    QCOMPARE(p.TextWidth(""), 0.0);
  }

  void orientationEtFormat() {
    QCOMPARE(p.Width(), 12240.0);
    p.setOrientation(vbPRORLandscape);
    QCOMPARE(p.Width(), 15840.0);
    QCOMPARE(p.Height(), 12240.0);
    p.setOrientation(99);  // refused, stays landscape
    QCOMPARE(p.Orientation(), int(vbPRORLandscape));
    p.setOrientation(vbPRORPortrait);
    // In portrait a height below the width of 12240 must be kept as given.
    p.setHeight(6000);  // an envelope
    QCOMPARE(p.Height(), 6000.0);
    p.setHeight(15840);
    QCOMPARE(p.Height(), 15840.0);
  }

  void pagesEtTraits() {
    p.CurrentY = 100;
    p.Print("page un");
    p.Line(1000, 2000, 8792, 2000);
    // A line leaves the current point at its end, so X is the 8792 of its second point.
    QCOMPARE(p.CurrentX, 8792.0);
    p.NewPage();
    QCOMPARE(p.Page(), 2);
    QCOMPARE(p.CurrentY, 0.0);
    p.Print("page deux");
    p.EndDoc();
    // EndDoc closes the document and the page count starts again at 1.
    QCOMPARE(p.Page(), 1);
    const DocumentImprimé d = p.documentsCapturés().value(0);
    QCOMPARE(d.pages.size(), 2);
    QCOMPARE(d.textesDeLaPage(2).value(0).texte, QByteArray("page deux"));
    QCOMPARE(d.traits.size(), 1);
    QCOMPARE(d.traits[0].page, 1);
  }

  void documentVideRienAImprimer() {
    // Ending a document with nothing drawn succeeds, but adds nothing to the captured ones.
    QVERIFY(p.EndDoc());
    QVERIFY(p.documentsCapturés().isEmpty());
  }

  void pdfDansLeDossierChoisi() {
    DossierTest dossier;
    p.forcerPdf(dossier.chemin());
    p.setTitreDocument(QStringLiteral("Essai/../d'impression"));
    p.CurrentX = 1000;
    p.CurrentY = 1000;
    p.Print(depuisÉcran(QStringLiteral("Bonjour « Foyalis »")));
    p.NewPage();
    // The orientation changes between two pages of one document, after NewPage and before anything
    // is drawn on the second.
    p.setOrientation(vbPRORLandscape);
    p.Print(depuisÉcran(QStringLiteral("Deuxième page")));
    QVERIFY(p.EndDoc());
    const QString fichier = p.dernierPdf();
    QVERIFY(fichier.startsWith(dossier.chemin()));
    // The +1 skips the separator between folder and name. A slash kept from the title would still
    // be in the rest and show a subfolder.
    QVERIFY(!fichier.mid(dossier.chemin().size() + 1).contains(QLatin1Char('/')));
    QFile f(fichier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("%PDF"));
    QVERIFY(Boites::vues().isEmpty());
  }

  // The PDF's name: the title as a base name may hold it, then the time.
  void nomDuPdf_data() {
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("nom");
    QTest::newRow("apostrophe") << QStringLiteral("Achats de l'année 2008") << QStringLiteral("Achats de l'année 2008");
    QTest::newRow("guillemets et deux-points")
        << QStringLiteral("Recherche « Livres » : auteurs") << QStringLiteral("Recherche « Livres » : auteurs");
    // Slashes and backslashes are dropped, not replaced, while dots stay: "/../" becomes "..".
    QTest::newRow("barres") << QStringLiteral("Essai/../d'impression\\x") << QStringLiteral("Essai..d'impressionx");
    // Control characters go too, those above 0x7F included: U+0085 disappears just as the tab
    // does.
    QTest::newRow("contrôles") << QStringLiteral("Relevé\tdu\u0001 mois\u0085") << QStringLiteral("Relevédu mois");
    QTest::newRow("vide") << QString() << QStringLiteral("Impression");
  }
  void nomDuPdf() {
    QFETCH(QString, titre);
    QFETCH(QString, nom);
    DossierTest dossier;
    p.forcerPdf(dossier.chemin());
    p.setTitreDocument(titre);
    p.Print("Bonjour");
    QVERIFY(p.EndDoc());
    QCOMPARE(QFileInfo(p.dernierPdf()).absolutePath(), QFileInfo(dossier.chemin()).absoluteFilePath());
    const QString fichier = QFileInfo(p.dernierPdf()).fileName();
    // The title is escaped because its dots would otherwise match any character. The pattern is
    // anchored so that nothing may come before the title or after ".pdf".
    const QRegularExpression forme(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(nom) + QStringLiteral(" \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d\\.pdf")));
    QVERIFY2(forme.match(fichier).hasMatch(), qPrintable(fichier));
    QVERIFY(QFileInfo(p.dernierPdf()).size() > 0);
  }

  // Without ~/Documents the printouts still go there, the folders made at
  // the first one, never beside the program folder.
  void dossierPdfDansLesDocuments() {
    DossierTest d;
    QVERIFY(QDir().mkpath(d.chemin(QStringLiteral("maison"))));
    const QByteArray maison = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME"),
                     données = qgetenv("XDG_DATA_HOME");
    // qgetenv returns an empty value for an unset variable as for an empty one, so these flags
    // tell whether there is something to put back.
    const bool avecConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME"),
               avecDonnées = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("HOME", QFile::encodeName(d.chemin(QStringLiteral("maison"))));
    // With both variables unset, the XDG defaults derive from HOME, which now lies in the test
    // folder.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    const QString attendu = d.chemin(QStringLiteral("maison/Documents/Foyalis - impressions"));
    const QString dossier = Imprimante::dossierPdf();
    p.forcerPdf(dossier);
    p.Print("Bonjour");
    const bool envoyé = p.EndDoc();
    // The environment is put back before the first check: a failed QCOMPARE returns at once and
    // would leave the false HOME to the following tests.
    qputenv("HOME", maison);
    if (avecConfig) qputenv("XDG_CONFIG_HOME", config);
    if (avecDonnées) qputenv("XDG_DATA_HOME", données);
    QCOMPARE(dossier, attendu);
    QVERIFY(envoyé);
    QCOMPARE(QFileInfo(p.dernierPdf()).absolutePath(), attendu);
    QVERIFY(QFileInfo(p.dernierPdf()).size() > 0);
    // "Documents" must be the only entry, hence nothing else was created in the home folder.
    QCOMPARE(QDir(d.chemin(QStringLiteral("maison"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Documents")});
    QVERIFY(Boites::vues().isEmpty());
  }
};

QTEST_MAIN(TestImprimante)
#include "tst_imprimante.moc"
