/*
 * Checks the list of titles and their stock symbols at three levels: the text store, the editing
 * screen and the printed pages. The store is one byte string of 42-byte records, addressed by
 * 1-based positions, so the nth record starts at 42 × (n − 1) + 1. The store tests call the
 * functions on such strings directly; the screen tests fill the global store, open the screen from
 * the main window's menu, then act by mouse and keyboard and compare the store afterwards. The
 * store must be filled before the screen opens. The main window lives for the whole run, while the
 * folder, the store and the queue of box answers start afresh for each test.
 */
#include "quotes/screens/symboles.h"
#include "support/controles.h"
#include "support/fichiersfaits.h"
#include "support/support.h"

#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "support/gestes.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/grille.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QtTest>
#include "quotes/symboles.h"

namespace {

// Records follow the order of the arguments, so a test can name positions by hand: the first entry
// is at 1, the second at 43, the third at 85. Accented titles are given as single bytes such as
// \xC9, not as UTF-8, because the fields are measured in bytes.
QByteArray liste(std::initializer_list<std::pair<const char *, const char *>> entrées) {
  QByteArray t;
  for (const auto &[titre, symbole] : entrées) t += FicheSymbole(titre, symbole);
  return t;
}

// Centre of a cell, in the grid's viewport.
QPoint centre(Grille *g, int r, int c) { return g->rectangleCellule(r, c).center() - g->viewport()->pos(); }

}  // namespace

namespace {

// A click on a grid cell as the user makes it: the grid scrolled by its
// bar's page area until the row shows, then the cell clicked.
void cliquerCase(EcranSymboles &e, int r, int c) {
  Grille *g = e.Grille1;
  QScrollBar *barre = g->verticalScrollBar();
  // The limit of 60 clicks makes a row that never shows fail on the check below instead of looping
  // for ever. The click lands 3 pixels above a square as high as the bar is wide, left for the
  // arrow button at its end.
  for (int i = 0; i < 60 && !g->RowIsVisible(r); ++i)
    QTest::mouseClick(barre, Qt::LeftButton, {}, QPoint(barre->width() / 2, barre->height() - barre->width() - 3));
  // A failed QVERIFY returns from this helper only; the calling test is marked as failed but goes
  // on.
  QVERIFY(g->RowIsVisible(r));
  const QRect rc = g->rectangleCellule(r, c);
  QVERIFY(!rc.isEmpty());
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rc.center() - g->viewport()->pos());
}

}  // namespace

class TestSymboles : public QObject {
  Q_OBJECT
  QScopedPointer<DossierTest> dossier;
  FenetrePrincipale *fenêtre = nullptr;

  // The list opened by its item of the Operations menu, as the user opens it.
  EcranSymboles *ouvrir() {
    // Gives nullptr as soon as one step fails or exceeds the time limit, so callers check the
    // result before using it. The steps wait for each other: the screen must be loaded, then the
    // menu closed, then the main window active, since keys and focus are only meaningful in an
    // active window.
    MenuIndexe *m = fenêtre->Opération;
    if (!choisirMenu(fenêtre->menuBar(), m->menu(), m->item(3))) return nullptr;
    if (!QTest::qWaitFor([] { return écranChargé(QStringLiteral("symboles")) != nullptr; }, attente::Borne)) return nullptr;
    auto *e = qobject_cast<EcranSymboles *>(écranChargé(QStringLiteral("symboles")));
    if (!e || !QTest::qWaitFor([m] { return !m->menu()->isVisible(); }, attente::Borne)) return nullptr;
    // The offscreen platform leaves the activation on the closed menu; a
    // display gives it back to the main window.
    if (QApplication::activeWindow() != fenêtre) fenêtre->activateWindow();
    if (!QTest::qWaitForWindowActive(fenêtre, attente::Borne)) return nullptr;
    QCoreApplication::processEvents();
    return e;
  }

private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    enregistrerÉcransRemplaçants();
    enregistrerÉcransSymboles();
    // A fixed scale keeps the pixel geometry the same on any display. The window is made tall
    // enough for row 10 to be clicked without scrolling, which entreeUneFoisFenetreActive relies
    // on.
    Formes::définirFacteurÉcran(1.0);
    fenêtre = new FenetrePrincipale;
    fenêtre->resize(1280, 1000);
    fenêtre->show();
    QVERIFY(QTest::qWaitForWindowActive(fenêtre, attente::Borne));
  }
  void cleanupTestCase() {
    // The screens are closed while the main window still exists, then the window is deleted.
    FermerÉcrans(0);
    delete fenêtre;
  }
  void init() {
    // The general reset comes first so that the scale, folders and store set below stand. The new
    // temporary folder must exist before its path is given as the program and data folder;
    // resetting the pointer also deletes the previous test's folder.
    réinitialiserPourTests();
    Formes::définirFacteurÉcran(1.0);
    dossier.reset(new DossierTest);
    fixerDossierLogiciel(dossier->chemin() + "/");
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    magasinSymboles().TexteSymboles.clear();
    magasinSymboles().SymbolesModifiés = false;
  }
  void cleanup() {
    // The screen goes first and its pending events are run, so that nothing of it reaches the next
    // test. An answer still queued means that a question the test expected was never asked.
    // Emptying the boxes lets the next test count its questions from zero.
    déchargerÉcran(QStringLiteral("symboles"));
    QCoreApplication::processEvents();
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    Boites::effacer();
  }

  // --- Store rules ---

  void fiche() {
    // The title is trimmed before it is padded: 1 byte + 30 + 11 = 42. Mid counts from 1, so the
    // title starts at 2 and the symbol at 32, whereas f[0] counts from 0.
    const QByteArray f = FicheSymbole("  Banque Royale ", "RY.TO");
    QCOMPARE(f.size(), 42);
    QCOMPARE(f[0], '\x1F');
    QCOMPARE(Mid(f, 2, 30), LSet("Banque Royale", 30));
    QCOMPARE(Mid(f, 32), LSet("RY.TO", 11));
    QCOMPARE(CaseLibreSymbole(), QByteArray(1, 31) + Space(41));
  }

  void nouvelleFiche_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("longueur");
    QTest::newRow("liste vide") << QByteArray() << 1 << 42;
    // Two records fill 84 bytes and none is free, so a slot is added at 85 and the text grows to
    // 126.
    QTest::newRow("ajout en fin") << liste({{"A", ""}, {"B", ""}}) << 85 << 126;
    QTest::newRow("première case libre")
        << liste({{"A", ""}}) + CaseLibreSymbole() + liste({{"C", ""}}) + CaseLibreSymbole() << 43 << 168;
    // The text has 42 + 4 bytes. The incomplete 4-byte tail is dropped, then a whole slot is added
    // at 43, giving 84. The literal is split because a and b would otherwise be read as digits of
    // the \x escape.
    QTest::newRow("bout tronqué coupé") << liste({{"A", ""}}) + QByteArray("\x1F" "abc") << 43 << 84;
  }
  void nouvelleFiche() {
    QFETCH(QByteArray, texte);
    QFETCH(int, position);
    QFETCH(int, longueur);
    // The call may change the text it is given, by cutting a tail or adding a slot, so the length
    // is compared after it.
    QCOMPARE(PositionNouvelleFiche(texte), position);
    QCOMPARE(texte.size(), longueur);
    QCOMPARE(Mid(texte, position, 42), CaseLibreSymbole());
  }

  void chercherSansEgardALaCasse() {
    const QByteArray t = liste({{"Alcan", "AL"}, {"\xC9nergie du Nord", "EN"}});
    // The result is the position of the record, or 0 when no title matches.
    QCOMPARE(ChercherSymbole(t, "ALCAN"), 1);
    QCOMPARE(ChercherSymbole(t, "\xE9nergie du nord"), 43);  // é matches É
    QCOMPARE(ChercherSymbole(t, "Alca"), 0);                 // whole title only
    QCOMPARE(SymboleDe(t, "alcan"), QByteArray("AL"));
    QCOMPARE(SymboleDe(t, "Inconnu"), QByteArray());
  }

  void inscrireEtSupprimer() {
    QByteArray t = liste({{"Alcan", ""}}) + CaseLibreSymbole();
    // A title already present is overwritten where it stands and takes the new spelling; otherwise
    // the first free slot is used, and only then does the text grow.
    QCOMPARE(InscrireSymbole(t, "alcan", "AL"), 1);  // its entry
    QCOMPARE(Mid(t, 1, 42), FicheSymbole("alcan", "AL"));
    QCOMPARE(InscrireSymbole(t, "Bell", "BCE"), 43);  // the free slot
    QCOMPARE(InscrireSymbole(t, "Cascades", "CAS"), 85);  // appended
    QCOMPARE(t.size(), 126);
    // Deleting takes the 42 bytes out rather than blanking them, so later records move down by 42:
    // Cascades goes from 85 to 43. A position noted before a deletion no longer holds for them.
    SupprimerFicheSymbole(t, 43);
    QCOMPARE(t.size(), 84);
    QCOMPARE(SymboleDe(t, "Cascades"), QByteArray("CAS"));
    QCOMPARE(ChercherSymbole(t, "Cascades"), 43);
  }

  void rangeesTrieesEtCasesLiberees() {
    QByteArray t = liste({{"zinc", "Z"}, {"", "ORPHELIN"}, {"\xC9nergie", "E"}, {"Alcan", "AL"}, {"banque", "B"}});
    // The order ignores case and accents: by plain byte values, zinc would come before \xC9nergie.
    // Each row keeps the position of its record in the unsorted text, here 85 for the third. The
    // call also rewrites t, as the last check shows.
    const QList<RangéeSymbole> r = RangéesSymboles(t);
    QCOMPARE(r.size(), 4);
    QCOMPARE(r[0].titre, QByteArray("Alcan"));
    QCOMPARE(r[1].titre, QByteArray("banque"));
    QCOMPARE(r[2].titre, QByteArray("\xC9nergie"));
    QCOMPARE(r[2].position, 85);
    QCOMPARE(r[3].titre, QByteArray("zinc"));
    // The record without a title became a free slot.
    QCOMPARE(Mid(t, 43, 42), CaseLibreSymbole());
  }

  // Symboles.foy laid out by hand: records of 42, the byte 31, the title on
  // 30, the symbol on 11.
  void lectureDUnFichierFait() {
    const QByteArray texte = QByteArray("\x1F" "Bell                          " "BCE        ")
                             + QByteArray("\x1F") + Space(41)  // a free slot
                             + QByteArray("\x1F" "Alcan                         " "AL.TO      ");
    QCOMPARE(texte.size(), 3 * 42);
    // The file goes into the data folder set by init, where LireSymboles finds it.
    QVERIFY(poserConteneur(dossier->chemin("Symboles.foy"), texte));
    LireSymboles();
    QCOMPARE(magasinSymboles().TexteSymboles, texte);
    QCOMPARE(SymboleDe(magasinSymboles().TexteSymboles, "ALCAN"), QByteArray("AL.TO"));
    QCOMPARE(ChercherSymbole(magasinSymboles().TexteSymboles, "Bell"), 1);
    const QList<RangéeSymbole> r = RangéesSymboles(magasinSymboles().TexteSymboles);
    QCOMPARE(r.size(), 2);
    QCOMPARE(r[0].titre, QByteArray("Alcan"));
    QCOMPARE(r[0].symbole, QByteArray("AL.TO"));
    QCOMPARE(r[0].position, 85);
    QCOMPARE(r[1].titre, QByteArray("Bell"));
    QCOMPARE(r[1].position, 1);
    // The free slot gives no row but stays in the text, and is the place offered to the next
    // title.
    QCOMPARE(PositionNouvelleFiche(magasinSymboles().TexteSymboles), 43);
  }

  // --- Screen ---

  void listeVide() {
    EcranSymboles *e = ouvrir();
    QVERIFY(e);
    // One heading row and 40 blank rows. A click on any blank row, here 30, puts the editor on the
    // title of the first blank one, so no gap is left in the list.
    QCOMPARE(e->Grille1->Rows(), 41);
    cliquerCase(*e, 30, 2);
    QCOMPARE(e->rangée(), 1);
    QCOMPARE(e->colonne(), 1);
    QVERIFY(e->Texte2->isVisible());
  }

  void nouvelleEntree() {
    magasinSymboles().TexteSymboles = liste({{"Alcan", "AL"}, {"Bell", "BCE"}, {"Cascades", "CAS"}});
    EcranSymboles *e = ouvrir();
    QVERIFY(e);
    // 1 heading + 3 titles + 40 blank rows, so the first blank row is 4.
    QCOMPARE(e->Grille1->Rows(), 44);
    cliquerCase(*e, 20, 2);
    QCOMPARE(e->rangée(), 4);
    QCOMPARE(e->colonne(), 1);
    QTest::keyClicks(e->Texte2, QStringLiteral("Domtar"));
    // Typing alone raises the flag, before Return confirms the entry.
    QVERIFY(magasinSymboles().SymbolesModifiés);
    // Return goes from the title to its symbol, then to the title of the next row.
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QCOMPARE(e->rangée(), 4);
    QCOMPARE(e->colonne(), 2);
    QTest::keyClicks(e->Texte2, QStringLiteral("UFS"));
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QCOMPARE(e->rangée(), 5);
    QCOMPARE(e->colonne(), 1);
    QCOMPARE(magasinSymboles().TexteSymboles.size(), 4 * 42);
    QCOMPARE(SymboleDe(magasinSymboles().TexteSymboles, "DOMTAR"), QByteArray("UFS"));
    capturer(e, QStringLiteral("symboles.png"));
  }

  void casseDifferenteDeuxEntrees() {
    EcranSymboles *e = ouvrir();
    QVERIFY(e);
    // InscrireSymbole would overwrite the entry it finds, but a title typed on a new row gets a
    // record of its own even if it differs only by case. A search then gives the first of the two.
    QTest::keyClicks(e->Texte2, QStringLiteral("Alcan"));
    QTest::keyClick(e->Texte2, Qt::Key_Down);
    QCOMPARE(e->rangée(), 2);
    QTest::keyClicks(e->Texte2, QStringLiteral("ALCAN"));
    QTest::keyClick(e->Texte2, Qt::Key_Down);
    QCOMPARE(magasinSymboles().TexteSymboles.size(), 84);
    QCOMPARE(ChercherSymbole(magasinSymboles().TexteSymboles, "alcan"), 1);
  }

  void effacerUnTitre_data() {
    QTest::addColumn<int>("réponse");
    QTest::addColumn<int>("longueur");
    QTest::newRow("non") << int(vbNo) << 84;
    QTest::newRow("oui") << int(vbYes) << 42;
  }
  void effacerUnTitre() {
    QFETCH(int, réponse);
    QFETCH(int, longueur);
    magasinSymboles().TexteSymboles = liste({{"Alcan", "AL"}, {"Bell", "BCE"}});
    EcranSymboles *e = ouvrir();
    QVERIFY(e);
    cliquerCase(*e, 2, 1);  // Bell
    QTest::keyClick(e->Texte2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e->Texte2, Qt::Key_Delete);
    // The answer is queued before the key, because the question is asked and answered while the
    // Return is being handled.
    Boites::répondre(réponse);
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, QStringLiteral("Désirez-vous supprimer le titre\r\n« Bell » ?"));
    QCOMPARE(Boites::vues()[0].boutons, int(vbYesNo | vbExclamation | vbDefaultButton2));
    QCOMPARE(magasinSymboles().TexteSymboles.size(), longueur);
    // A refusal puts the old title back. After a yes only Alcan is left, so row 2 is the first
    // blank row.
    QCOMPARE(e->Grille1->TextMatrix(2, 1), réponse == vbNo ? QByteArray("Bell") : QByteArray());
  }

  // Hiding the focused editor moves the focus:
  // Enter still moves the editor one cell and asks one question.
  void entreeUneFoisFenetreActive() {
    magasinSymboles().TexteSymboles = liste({{"Alcan", "AL"}, {"Bell", "BCE"}});
    EcranSymboles *e = ouvrir();
    QVERIFY(e);
    QTest::mouseClick(e->Grille1->viewport(), Qt::LeftButton, {}, centre(e->Grille1, 10, 1));
    QCOMPARE(e->rangée(), 3);
    QCOMPARE(QApplication::focusWidget(), e->Texte2);
    QTest::keyClicks(e->Texte2, QStringLiteral("Vinci"));
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QCOMPARE(e->rangée(), 3);
    QCOMPARE(e->colonne(), 2);
    // Keys sent to a named widget reach it with or without the focus. Sending them to the focus
    // widget proves that the editor took the focus back after it moved.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DG.PA"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(e->rangée(), 4);
    QCOMPARE(e->colonne(), 1);
    QCOMPARE(SymboleDe(magasinSymboles().TexteSymboles, "VINCI"), QByteArray("DG.PA"));
    QCOMPARE(magasinSymboles().TexteSymboles.size(), 3 * 42);

    // One emptied title, one question, one title gone.
    QTest::mouseClick(e->Grille1->viewport(), Qt::LeftButton, {}, centre(e->Grille1, 1, 1));
    QCOMPARE(e->rangée(), 1);
    QTest::keyClick(e->Texte2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e->Texte2, Qt::Key_Delete);
    Boites::répondre(vbYes);
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    // Lets late focus events run before the questions are counted, so that a second question
    // caused by them would show.
    QApplication::processEvents();
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(magasinSymboles().TexteSymboles, liste({{"Bell", "BCE"}, {"Vinci", "DG.PA"}}));
  }

  void entreeEnDerniereRangee() {
    EcranSymboles *e = ouvrir();
    QVERIFY(e);
    const int dernière = e->Grille1->Rows() - 1;  // 40 blank rows
    QCOMPARE(dernière, 40);
    // Down on a blank row brings the editor back to the first blank row.
    QTest::keyClick(e->Texte2, Qt::Key_Down);
    QCOMPARE(e->rangée(), 1);
    // Fills rows 1 to 39, each Down leading to the next row, and leaves the editor on row 40.
    for (int i = 1; i < dernière; ++i) {
      QTest::keyClicks(e->Texte2, QStringLiteral("Titre %1").arg(i));
      QTest::keyClick(e->Texte2, Qt::Key_Down);
    }
    QCOMPARE(e->rangée(), dernière);
    QTest::keyClicks(e->Texte2, QStringLiteral("Dernier"));
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QCOMPARE(e->colonne(), 2);
    QVERIFY(e->Texte2->isVisible());
    // The symbol of the last row has no cell after it, so Return hides the editor and the grid
    // stays on that row.
    QTest::keyClick(e->Texte2, Qt::Key_Return);
    QVERIFY(!e->Texte2->isVisible());
    QCOMPARE(e->Grille1->Row(), dernière);
    QCOMPARE(magasinSymboles().TexteSymboles.size(), 40 * 42);
  }

  void supprimerLaRangeeActive() {
    magasinSymboles().TexteSymboles = liste({{"Alcan", "AL"}, {"Bell", "BCE"}, {"Cascades", "CAS"}});
    EcranSymboles *e = ouvrir();
    QVERIFY(e);
    cliquerCase(*e, 2, 2);
    Boites::répondre(vbYes);
    // The row removed is the one holding the editor, whichever column it is in. Cascades moves up
    // from row 3 to row 2, and the editor stays on the same cell, now over another title.
    QTest::mouseClick(e->Commande1(3), Qt::LeftButton);
    QCOMPARE(magasinSymboles().TexteSymboles, liste({{"Alcan", "AL"}, {"Cascades", "CAS"}}));
    QCOMPARE(e->Grille1->TextMatrix(2, 1), QByteArray("Cascades"));
    QCOMPARE(e->rangée(), 2);
    QCOMPARE(e->colonne(), 2);
    QVERIFY(magasinSymboles().SymbolesModifiés);
  }

  void compteDesPages() {
    magasinSymboles().TexteSymboles = liste({{"Alcan", "AL"}, {"Bell", "BCE"}});
    EcranSymboles *e = ouvrir();
    QVERIFY(e);
    QTest::mouseClick(e->Commande1(1), Qt::LeftButton);
    QVERIFY(e->Frame2->isVisible());
    // The number and the word are joined by a non-breaking space, so an ordinary space here would
    // not match.
    QVERIFY(e->Label3->text().endsWith(QStringLiteral(" (1\u00A0page)")));
    capturer(e, QStringLiteral("symboles_impression.png"));
    QTest::mouseClick(e->Command2(1), Qt::LeftButton);
    QVERIFY(!e->Frame2->isVisible());
  }

  void impression() {
    Imprimante p;
    p.activerCapture(true);
    p.setOrientation(vbPRORPortrait);
    p.setWidth(12240);
    p.setHeight(15840);
    p.forcerPdf(qEnvironmentVariable("FOYALIS_APERCU"));
    QList<RangéeSymbole> rangées;
    // Titles are numbered on two digits and exceed one page: 48 go on the first and 12 on the
    // second.
    for (int i = 1; i <= 60; ++i)
      rangées.append({"Titre " + QByteArray::number(i).rightJustified(2, '0'), "S" + QByteArray::number(i), i});
    rangées.insert(3, {"", "", 0});  // a row without a title is skipped
    ImprimerSymboles(p, rangées);
    const DocumentImprimé d = p.documentsCapturés().value(0);
    QCOMPARE(d.pages.size(), 2);
    const auto page1 = d.textesDeLaPage(1);
    QCOMPARE(page1[0].texte, QByteArray(" Liste des symboles (codes) boursiers"));
    QCOMPARE(page1[0].x, 1000.0);
    QCOMPARE(page1[0].y, 800.0);
    QVERIFY(page1[0].gras);
    QCOMPARE(page1[0].taille, 11.0);
    QCOMPARE(page1[1].texte, QByteArray("Titres boursiers"));
    QCOMPARE(page1[1].y, 1300.0);
    QCOMPARE(page1[2].texte, QByteArray("Symboles (codes)"));
    QCOMPARE(page1[2].x, 6544.0);
    QCOMPARE(page1[3].texte, QByteArray("Titre 01"));
    QCOMPARE(page1[3].y, 1560.0);
    QVERIFY(!page1[3].gras);
    QCOMPARE(page1[4].x, 6544.0);
    // 48 rows fit above 15840 - 1800; no page number on page 1.
    QCOMPARE(page1.size(), 3 + 2 * 48);
    QCOMPARE(page1.last().texte, QByteArray("S48"));
    const auto page2 = d.textesDeLaPage(2);
    // The three headings are printed again on page 2, so its first title is again at index 3.
    QCOMPARE(page2[3].texte, QByteArray("Titre 49"));
    QCOMPARE(page2.last().texte, QByteArray(" 2"));
    QCOMPARE(page2.last().x, 12240 / 2.0 - 200);
    QCOMPARE(page2.last().y, 15840.0 - 1800 + 500);
    // A rule under every second row of a page.
    int traits1 = 0;
    for (const TraitImprimé &t : d.traits)
      if (t.page == 1) {
        ++traits1;
        QCOMPARE(t.x1, 1000.0);
        QCOMPARE(t.x2, 8792.0);
      }
    // 48 rows make 24 rules. The first lies 240 below the top of row 2, which is at 1820.
    QCOMPARE(traits1, 24);
    QCOMPARE(d.traits.value(0).y1, 1820.0 + 240);
  }
};

// QTEST_MAIN creates the QApplication that the widgets need before initTestCase builds the window.
// The .moc is included because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestSymboles)
#include "tst_symboles.moc"
