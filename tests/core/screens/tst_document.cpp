/*
 * Tests a documentation file from three sides: cutting a topic or an investment type out of its
 * bytes, laying that text out on paper, and showing it in the viewer window. The extraction tests
 * feed bytes straight to ExtraireDocumentation, and the print tests read back what a capturing
 * printer recorded. The window tests first point the software folder at a file, then open the
 * viewer through the main window's menu. One printer and one main window serve the whole run, so
 * init and cleanup reset printer, boxes and viewer around each test and data row.
 */
#include "core/screens/document.h"
#include "core/document.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"

#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/etat.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed size
// or trouvé check in the calling test rather than here.
QByteArray fichierLivré() {
  QFile f(QStringLiteral(FOYALIS_SOURCE_DIR "/shipped/foyalis.inf"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Expected text is typed in UTF-8 in this source, while extraction and printing work on
// single-byte text. Literals with accents or « » must pass through here before being compared with
// those bytes.
QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

}  // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name ending
// in _data. The helpers above the slots are therefore kept out of that section.
class TestDocument : public QObject {
  Q_OBJECT

  Imprimante p;
  // Owned by this class through a bare pointer: created in initTestCase, deleted in
  // cleanupTestCase.
  FenetrePrincipale *fenêtre = nullptr;

  // The viewer opened by an item of the Informations menu of the main window.
  EcranDocument *ouvrir(int item) {
    // Returns null at each step that fails, since QVERIFY cannot be used in a function that
    // returns a value. Callers must check the result with QVERIFY before touching the viewer.
    MenuIndexe *m = fenêtre->Aide;
    if (!choisirMenu(fenêtre->menuBar(), m->menu(), m->item(item))) return nullptr;
    if (!QTest::qWaitFor([] { return écranChargé(QStringLiteral("document")) != nullptr; }, attente::Borne)) return nullptr;
    auto *e = qobject_cast<EcranDocument *>(écranChargé(QStringLiteral("document")));
    // A separate window, active once shown.
    if (!e || !QTest::qWaitForWindowActive(e, attente::Borne)) return nullptr;
    QCoreApplication::processEvents();
    return e;
  }

  // A topic asked when the file cannot be shown: its one box answered, the
  // screen loaded all the same.
  EcranDocument *ouvrirDéfectueux() {
    // The answer is queued before the menu is chosen, because the box comes up while the viewer is
    // opening. Unlike ouvrir, this waits for exactly one recorded box and not for the window to
    // become active.
    Boites::répondre(vbOK);
    MenuIndexe *m = fenêtre->Aide;
    if (!choisirMenu(fenêtre->menuBar(), m->menu(), m->item(3))) return nullptr;
    if (!QTest::qWaitFor([] { return Boites::vues().size() == 1; }, attente::Borne)) return nullptr;
    return qobject_cast<EcranDocument *>(écranChargé(QStringLiteral("document")));
  }

  // Starts from a landscape sheet on purpose: 15840 by 12240 becomes 12240 wide by 15840 high once
  // printing turns it to portrait. The margins and page bottoms expected below are all computed
  // from those turned sizes.
  void lettre() {
    p.setOrientation(vbPRORLandscape);
    p.setWidth(15840);
    p.setHeight(12240);  // portrait letter once turned
    p.activerCapture(true);
  }

private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransDocument();
    Formes::définirFacteurÉcran(1.0);
    fenêtre = new FenetrePrincipale;
    fenêtre->resize(1280, 1000);
    fenêtre->show();
    QVERIFY(QTest::qWaitForWindowActive(fenêtre, attente::Borne));
  }
  void cleanupTestCase() {
    // Screens opened from the main window are closed before it is deleted.
    FermerÉcrans(0);
    delete fenêtre;
  }
  void init() {
    réinitialiserPourTests();
    préparerBoîtesDeTest();
    // Printing leaves p in portrait, so the landscape start and the capture are set again each
    // time. The tests read their result as document 0, which holds only if no capture from an
    // earlier test remains.
    lettre();
    // The main window takes the activation back from the last viewer.
    if (QApplication::activeWindow() != fenêtre) fenêtre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenêtre, attente::Borne));
  }
  void cleanup() {
    // Runs after a failed test too, so a viewer left open does not reach the next one. An answer
    // still queued means that an expected box never appeared, and that fails the test here.
    déchargerÉcran(QStringLiteral("document"));
    QCoreApplication::processEvents();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  void fichierEnWindows1252() {
    const QByteArray f = fichierLivré();
    // The size check comes first because an empty array would satisfy several of the checks below,
    // such as the absence of tabs.
    QVERIFY(f.size() > 20000);
    QVERIFY(!f.contains("\xC3\xA9"));  // no UTF-8 "é"
    QVERIFY(f.contains(cp("é")));
    // Equal counts mean that each line feed belongs to a CR LF pair; a lone line feed would raise
    // only the first count.
    QCOMPARE(f.count('\n'), f.count("\r\n"));
    QVERIFY(!f.contains('\t'));
  }

  // Modes 1 and 2 have no row: mode 1 is looked up by investment type and is covered by types, and
  // neither has a topic key, as clesDesSujets checks.
  void sujets_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("extrait");
    QTest::newRow("0 guide") << 0 << "Guide de « Foyalis »" << "fichier de données";
    QTest::newRow("3 portefeuille") << 3 << "Informations sur le portefeuille de placements" << "Acheter ou modifier un placement";
    QTest::newRow("4 inventaire") << 4 << "Informations sur l'inventaire des biens" << "Bilan de l'inventaire";
    QTest::newRow("5 budget") << 5 << "Informations sur le budget (les revenus et les dépenses)" << "Répéter un revenu";
    QTest::newRow("6 emprunts") << 6 << "Informations sur les emprunts" << "Calculer les soldes";
    QTest::newRow("7 mémento") << 7 << "Informations sur le mémento" << "calendriers";
    QTest::newRow("8 bottin") << 8 << "Informations sur le bottin des contacts" << "enveloppes";
    QTest::newRow("9 souvenirs") << 9 << "Informations sur l'album des souvenirs" << "Ajouter un souvenir";
    QTest::newRow("10 musique") << 10 << "Informations sur la musicothèque" << "interprète";
    QTest::newRow("11 vidéo") << 11 << "Informations sur la vidéothèque" << "réalisateur";
    QTest::newRow("12 livres") << 12 << "Informations sur la bibliothèque" << "éditeur";
    QTest::newRow("13 logiciels") << 13 << "Informations sur la logithèque" << "producteur";
    QTest::newRow("14 recettes") << 14 << "Informations sur le livre de recettes" << "portions";
    QTest::newRow("15 notes") << 15 << "Informations sur le carnet de notes" << "ressource";
    QTest::newRow("16 photos") << 16 << "Informations sur les albums de photos" << "diaporama";
    QTest::newRow("17 options") << 17 << "Informations sur les options du logiciel" << "séparateur";
    QTest::newRow("18 fichiers") << 18 << "Informations sur les fichiers et les mots de passe" << "Copie de sécurité";
  }
  void sujets() {
    QFETCH(int, mode);
    QFETCH(QString, titre);
    QFETCH(QString, extrait);
    const TexteDocumentation d = ExtraireDocumentation(fichierLivré(), mode, 0);
    QVERIFY(d.trouvé);
    QCOMPARE(versÉcran(d.titre), titre);
    QVERIFY2(versÉcran(d.texte).contains(extrait, Qt::CaseInsensitive), qPrintable(extrait));
    // Topics are delimited by markers such as ?#4#? and !#4#!, so a '#' in the result would mean
    // that part of a marker leaked into the text.
    QVERIFY(!d.texte.contains('#'));
    QVERIFY(d.texte.size() > 800);
  }

  // The mode is not the number written in the markers: mode 16 reads the block between ?#18#? and
  // !#18#!, and mode 6 the one numbered 10. A result of -1 means that the mode has no such block.
  void clesDesSujets() {
    QCOMPARE(CléDocumentation(16), 18);
    QCOMPARE(CléDocumentation(6), 10);
    QCOMPARE(CléDocumentation(1), -1);
    QCOMPARE(CléDocumentation(2), -1);
    // Key 1 must not be found inside key 10's markers and the reverse.
    const TexteDocumentation un = ExtraireDocumentation(fichierLivré(), 0, 0);
    const TexteDocumentation dix = ExtraireDocumentation(fichierLivré(), 6, 0);
    QVERIFY(un.texte != dix.texte);
  }

  // Type numbers have gaps, so they cannot serve as list positions. These 13 rows match the 13
  // entries that fenetreTypes expects in the list.
  void types_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("titre");
    QTest::newRow("0") << 0 << "Information sur « actions »";
    QTest::newRow("1") << 1 << "Information sur « fonds communs (FCP) »";
    QTest::newRow("2") << 2 << "Information sur « fonds du marché monétaire »";
    QTest::newRow("4") << 4 << "Information sur « certificats à taux fixe »";
    QTest::newRow("5") << 5 << "Information sur « certificats à taux variable »";
    QTest::newRow("6") << 6 << "Information sur « certificats boursiers »";
    QTest::newRow("10") << 10 << "Information sur « obligations négociables »";
    QTest::newRow("11") << 11 << "Information sur « obligations à coupons »";
    QTest::newRow("14") << 14 << "Information sur « titres hypothécaires »";
    QTest::newRow("17") << 17 << "Information sur « bons du Trésor »";
    QTest::newRow("21") << 21 << "Information sur « fonds protégés »";
    QTest::newRow("23") << 23 << "Information sur « titres divers »";
    QTest::newRow("24") << 24 << "Information sur « encaisse »";
  }
  void types() {
    QFETCH(int, type);
    QFETCH(QString, titre);
    const TexteDocumentation d = ExtraireDocumentation(fichierLivré(), 1, type);
    QVERIFY(d.trouvé);
    QVERIFY(!d.défectueux);
    QCOMPARE(versÉcran(d.titre), titre);
    QVERIFY(d.texte.size() > 300);
  }

  // A missing topic marker, or a type that is not there, is merely not found. The défectueux flag
  // is reserved for a type whose heading is present but whose entry lacks its line break or its
  // closing '#'.
  void marqueursManquants_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("défectueux");
    QTest::newRow("sans la clé") << QByteArray("?#3#?Portefeuille\r\n!#3#!") << 4 << 0 << false;
    QTest::newRow("sans la fin") << QByteArray("?#4#?Inventaire\r\n") << 4 << 0 << false;
    // Both markers are present but reversed: the end has to come after the beginning to count.
    QTest::newRow("fin avant le début") << QByteArray("!#4#!?#4#?Inventaire") << 4 << 0 << false;
    QTest::newRow("type absent") << QByteArray("Avant #000 : Actions\r\nTexte\r\n#") << 1 << 4 << false;
    QTest::newRow("type sans saut de ligne") << QByteArray("#004 : Certificats#") << 1 << 4 << true;
    QTest::newRow("type sans # final") << QByteArray("#004 : Certificats\r\nTexte") << 1 << 4 << true;
  }
  void marqueursManquants() {
    QFETCH(QByteArray, fichier);
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(bool, défectueux);
    const TexteDocumentation d = ExtraireDocumentation(fichier, mode, type);
    QVERIFY(!d.trouvé);
    QVERIFY(d.texte.isEmpty());
    QCOMPARE(d.défectueux, défectueux);
  }

  void typeDuFichierDeTest() {
    const TexteDocumentation d = ExtraireDocumentation("#000 : Actions\r\nUne part.\r\n#001", 1, 0);
    // The "#000 : " prefix is dropped and the text stops just before the '#' that opens the next
    // entry. The heading stays as the first line of the text, while in the title its capital
    // becomes lower case.
    QCOMPARE(d.texte, QByteArray("Actions\r\nUne part.\r\n"));
    QCOMPARE(d.titre, cp("Information sur « actions »"));
  }

  void courtParagraphe() {
    ImprimerDocumentation(p, "Un seul paragraphe court.", QStringLiteral("Arial"));
    // lettre set landscape, so this shows that printing itself changes the orientation.
    QCOMPARE(p.Orientation(), int(vbPRORPortrait));
    const DocumentImprimé d = p.documentsCapturés().value(0);
    QCOMPARE(d.pages.size(), 1);
    // A single text on the page also proves that page 1 carries no page number.
    QCOMPARE(d.textes.size(), 1);
    QCOMPARE(d.textes[0].x, 1500.0);
    QCOMPARE(d.textes[0].y, 900.0);
    QCOMPARE(d.textes[0].taille, 11.0);
    QVERIFY(!d.textes[0].gras);
  }

  // A line holding only "_" starts a new page and is not printed itself. The page number is the
  // last text of its page, at 15840 - 1300 = 14540.
  void sautDePageForce() {
    ImprimerDocumentation(p, "Avant\r\n_\r\nApr\xE8s", QStringLiteral("Arial"));
    const DocumentImprimé d = p.documentsCapturés().value(0);
    QCOMPARE(d.pages.size(), 2);
    QCOMPARE(d.textesDeLaPage(1).size(), 1);
    const auto page2 = d.textesDeLaPage(2);
    QCOMPARE(page2.size(), 2);
    QCOMPARE(page2[0].texte, QByteArray("Apr\xE8s"));
    QCOMPARE(page2[0].y, 900.0);
    QCOMPARE(page2[1].texte, QByteArray(" 2"));  // the number of page 2
    QCOMPARE(page2[1].y, 15840.0 - 1300);
  }

  void motTropLarge() {
    // 300 capital M's exceed the usable width of 12240 - 3000 = 9240. The word gets a line to
    // itself, uncut, and what follows goes to the third line, at 900 + 2 * 270 = 1440.
    const QByteArray mot(300, 'M');
    ImprimerDocumentation(p, "court " + mot + " fin", QStringLiteral("Arial"));
    const auto t = p.documentsCapturés().value(0).textes;
    QCOMPARE(t.size(), 3);
    QCOMPARE(t[0].texte, QByteArray("court "));
    QCOMPARE(t[1].texte, mot + ' ');
    QCOMPARE(t[2].texte, QByteArray("fin"));
    QCOMPARE(t[2].y, 900.0 + 2 * 270);
  }

  void lignesVidesFinales() {
    // Enough lines to end just above the bottom, then empty lines.
    QByteArray texte;
    // At 270 a line from 900, the 48th line sits at 900 + 47 * 270 = 13590. The empty lines after
    // it would run on towards the page bottom, and they must not produce a second page.
    for (int i = 0; i < 48; ++i) texte += "ligne\r\n";
    ImprimerDocumentation(p, texte + "\r\n\r\n\r\n", QStringLiteral("Arial"));
    QCOMPARE(p.documentsCapturés().value(0).pages.size(), 1);
    ImprimerDocumentation(p, "\r\n  \r\n", QStringLiteral("Arial"));
    // Still the one document of the first call: a text made only of blanks and line ends starts no
    // print job.
    QCOMPARE(p.documentsCapturés().size(), 1);  // nothing to print
  }

  void tabulations() {
    ImprimerDocumentation(p, "a\tb", QStringLiteral("Arial"));
    const auto t = p.documentsCapturés().value(0).textes;
    QCOMPARE(t.size(), 2);
    // A tab splits the line into separately placed pieces; the second starts at a stop 1200 from
    // the left margin, here at 2700.
    QCOMPARE(t[1].x, 1500.0 + 1200);
  }

  void guideEntierPagine() {
    const QByteArray texte = ExtraireDocumentation(fichierLivré(), 0, 0).texte;
    // FOYALIS_APERCU=folder also writes the printout there as a PDF.
    p.forcerPdf(qEnvironmentVariable("FOYALIS_APERCU"));
    ImprimerDocumentation(p, texte, QStringLiteral("Arial"));
    // p is shared by the tests, so the PDF folder is cleared for those that follow.
    p.forcerPdf(QString());
    const DocumentImprimé d = p.documentsCapturés().value(0);
    QVERIFY(d.pages.size() >= 2);
    const double largeurUtile = 12240 - 3000;
    for (int page = 1; page <= d.pages.size(); ++page) {
      const auto textes = d.textesDeLaPage(page);
      QVERIFY(!textes.isEmpty());
      for (const PassageTexte &t : textes) {
        // The height alone tells a page number from body text. The lowest body line allowed is
        // 15840 - 1700 + 270 = 14410, above the number's 14540, so the two cannot be confused
        // while these margins hold.
        if (t.y == 15840 - 1300) {
          QCOMPARE(t.texte, " " + QByteArray::number(page));
          QCOMPARE(t.x, 12240 / 2.0 - 100);
          QVERIFY(page >= 2);
          continue;
        }
        QVERIFY(t.y >= 900 && t.y <= 15840 - 1700 + 270);
        QVERIFY2(t.largeur < largeurUtile, t.texte.constData());
      }
      if (page >= 2) QCOMPARE(textes.last().texte, " " + QByteArray::number(page));
    }
    // Every word of the guide is printed, in order.
    QByteArray imprimé;
    for (const PassageTexte &t : d.textes)
      if (t.y != 15840 - 1300) imprimé += t.texte + ' ';
    // Both sides have their runs of white space reduced to one space, so line wrapping does not
    // matter but a lost, repeated or cut word does. A "_" page break line added to the guide would
    // fail here, since it is never printed.
    QCOMPARE(imprimé.simplified(), QByteArray(texte).replace("\r\n", " ").simplified());
  }

  void fenetreTypes() {
    fixerDossierLogiciel(QStringLiteral(FOYALIS_SOURCE_DIR "/shipped/"));
    EcranDocument *e = ouvrir(1);  // no investment open: the first type
    QVERIFY(e);
    QVERIFY(e->Liste1->isVisible());
    QCOMPARE(e->Liste1->count(), 13);
    QCOMPARE(e->Label40->text(), QStringLiteral(" Information sur « actions »"));
    QVERIFY(e->Texte1->isVisible());
    // No type chosen: the warning.
    e->Liste1->clearSelection();
    Boites::répondre(vbOK);
    QVERIFY(cliquerBouton(e->Commande1(2)));
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.startsWith(QStringLiteral("Cliquer sur l'un des types")));
    // The list row and the type number differ: row 12 is the thirteenth and last entry, and
    // choosing it must yield type 24.
    QVERIFY(cliquerLigne(e->Liste1, 12));  // Encaisse
    QTest::keyClick(e->Liste1, Qt::Key_Return);
    QCOMPARE(e->type(), 24);
    QCOMPARE(e->Label40->text(), QStringLiteral(" Information sur « encaisse »"));
    capturer(e, QStringLiteral("document_types.png"));
  }

  void fenetreSujetEtImpression() {
    fixerDossierLogiciel(QStringLiteral(FOYALIS_SOURCE_DIR "/shipped/"));
    EcranDocument *e = ouvrir(16);
    QVERIFY(e);
    QVERIFY(!e->Liste1->isVisible());
    QCOMPARE(e->Label40->text(), QStringLiteral(" Informations sur les albums de photos"));
    QVERIFY(e->Texte1->toPlainText().contains(QStringLiteral("diaporama")));
    capturer(e, QStringLiteral("document_sujet.png"));
    // The viewer prints through the shared imprimante(), not through the member p, so capture has
    // to be turned on for that printer as well.
    imprimante().activerCapture(true);
    QVERIFY(cliquerBouton(e->Commande1(0)));
    QCOMPARE(imprimante().documentsCapturés().size(), 1);
    QVERIFY(imprimante().documentsCapturés()[0].toutLeTexte().contains("diaporama"));
  }

  // Escape closes the viewer as "&Fermer" does; its title is its own.
  void echappementEtTitre() {
    fixerDossierLogiciel(QStringLiteral(FOYALIS_SOURCE_DIR "/shipped/"));
    EcranDocument *e = ouvrir(16);
    QVERIFY(e);
    QCOMPARE(e->windowTitle(), QStringLiteral("Informations sur les albums de photos - Documentation de Foyalis"));
    // The key goes to whichever widget has the focus, as a real key press would, rather than to
    // the window directly. This relies on ouvrir having waited for the viewer to be active.
    // Afterwards the viewer is unloaded and e must not be used.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!écranChargé(QStringLiteral("document")));
  }

  void fichierAbsent() {
    DossierTest d;
    // The new folder holds no foyalis.inf. The final slash is added because the folder is given
    // with one, as in the "/shipped/" paths of the other tests.
    fixerDossierLogiciel(d.chemin() + QLatin1Char('/'));
    auto *e = ouvrirDéfectueux();
    QVERIFY(e);
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("est absent ou défectueux")));
    QCOMPARE(Boites::vues()[0].titre, QStringLiteral("Foyalis"));
    QVERIFY(e->Texte1->toPlainText().isEmpty());
  }

  // foyalis.inf is read up to its bound: past it the file is defective and
  // nothing of it shows.
  void fichierTropGrand_data() {
    QTest::addColumn<qint64>("taille");
    QTest::addColumn<bool>("lu");
    // The bound is inclusive: a file of exactly that size is still read, and one more byte makes
    // it defective.
    QTest::newRow("à la borne") << TailleMaximaleDocumentation << true;
    QTest::newRow("un octet de trop") << TailleMaximaleDocumentation + 1 << false;
  }
  void fichierTropGrand() {
    QFETCH(qint64, taille);
    QFETCH(bool, lu);
    DossierTest d;
    QByteArray contenu = "?#3#?Portefeuille\r\n!#3#!";
    // The padding brings the file to exactly taille bytes. It goes after the end marker, so it
    // changes the size without changing the topic that is extracted.
    contenu += QByteArray(static_cast<qsizetype>(taille) - contenu.size(), ' ');
    d.écrire(QStringLiteral("foyalis.inf"), contenu);
    fixerDossierLogiciel(d.chemin() + QLatin1Char('/'));
    if (lu) {
      EcranDocument *e = ouvrir(3);
      QVERIFY(e);
      QVERIFY(Boites::vues().isEmpty());
      QVERIFY(e->Texte1->isVisible());
      QCOMPARE(e->Texte1->toPlainText().trimmed(), QStringLiteral("Portefeuille"));
      return;
    }
    auto *e = ouvrirDéfectueux();
    QVERIFY(e);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("est absent ou défectueux")));
    QVERIFY(e->Texte1->toPlainText().isEmpty());
  }

  // A readable file that lacks the topic is not treated like a missing file: no box appears, and
  // the text area is hidden instead of being left empty.
  void sujetAbsentSansMessage() {
    DossierTest d;
    d.écrire(QStringLiteral("foyalis.inf"), "?#3#?Portefeuille\r\n!#3#!");
    fixerDossierLogiciel(d.chemin() + QLatin1Char('/'));
    EcranDocument *e = ouvrir(4);
    QVERIFY(e);
    QVERIFY(Boites::vues().isEmpty());
    QVERIFY(!e->Texte1->isVisible());
  }
};

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
