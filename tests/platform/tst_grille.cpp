/*
 * Drives a live Grille widget through its public calls and checks the texts, formats, sizes in
 * twips, sorting, scrolling, mouse and keyboard handling, and drawing that come out. Each test
 * works on a fresh grid made by init and destroyed by cleanup, so nothing set in one test, or in
 * one data row, reaches the next. Scrolling and mouse tests first call remplir, whose 20-pixel
 * rows in a 220-pixel window make every expected row number simple arithmetic. Tests with a _data
 * twin run once per row of that table. Drawing is judged from grabbed pixels or from the lines of
 * text painted on the viewport.
 */
#include "platform/grille.h"
#include "platform/apparence.h"
#include "support/controles.h"
#include "support/support.h"
#include "support/textesdessines.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {
// 50 data rows of 20-pixel cells under one header, 10 data rows in view.
void remplir(Grille &g, int rangées = 51) {
  // Columns and rows are set before any width, height or text, since a text written outside the
  // grid is dropped.
  g.setCols(3);
  g.setRows(rangées);
  // Heights are in twips, 15 to a pixel: 19 * 15 = 285 twips is 19 pixels, and the grid line adds
  // the twentieth. The row index -1 means every row.
  g.setRowHeight(-1, 19 * 15);  // 20 pixels a row with its line
  g.setColWidth(-1, 60 * 15);
  for (int r = 1; r < rangées; ++r) g.setTextMatrix(r, 0, QByteArray::number(r));
}
}  // namespace

class TestGrille : public QObject {
  Q_OBJECT
 private:
  // Owned by the fixture: init creates it and cleanup deletes it around each test run, so no test
  // may delete it or keep it for later.
  Grille *g = nullptr;

 private slots:
  // Frame and scroll bars are removed so that the viewport gets the full 200 by 220 pixels; either
  // one would shift the pixel positions and visible-row counts the tests expect. The window must
  // be exposed before mouse events or grabs are meaningful.
  void init() {
    réinitialiserPourTests();
    g = new Grille;
    g->setFrameShape(QFrame::NoFrame);
    g->setScrollBars(Grille::BarresAucune);
    g->resize(200, 220);  // header + 10 rows
    g->show();
    QVERIFY(QTest::qWaitForWindowExposed(g, attente::Borne));
  }
  void cleanup() { delete g; }

  // Out-of-range access is silent: a write is dropped and a read gives an empty text. Shrinking
  // then growing the rows keeps the surviving cells and adds blank ones, while Clear empties texts
  // and colours but leaves the row count alone.
  void textesEtTaillesHorsLimitesSilencieux() {
    g->setCols(2);
    g->setRows(3);
    g->setTextMatrix(1, 1, "\xE9t\xE9");  // cp1252 "été"
    QCOMPARE(g->TextMatrix(1, 1), QByteArray("\xE9t\xE9"));
    g->setTextMatrix(9, 9, "x");
    QCOMPARE(g->TextMatrix(9, 9), QByteArray());
    // TextArray numbers the cells row by row: with 2 columns, index 3 is 1 * 2 + 1, so row 1,
    // column 1.
    QCOMPARE(g->TextArray(3), QByteArray("\xE9t\xE9"));
    g->setRows(2);
    QCOMPARE(g->Rows(), 2);
    g->setRows(4);
    QCOMPARE(g->TextMatrix(3, 0), QByteArray());
    QCOMPARE(g->TextMatrix(1, 1), QByteArray("\xE9t\xE9"));
    g->setCellBackColor(1, 1, Qt::yellow);
    g->Clear();
    QCOMPARE(g->TextMatrix(1, 1), QByteArray());
    QVERIFY(!g->CellBackColor(1, 1).isValid());
    QCOMPARE(g->Rows(), 4);
  }

  void ajouterEtRetirerDesRangees() {
    g->setCols(3);
    g->setRows(1);
    // Tabs split the text over the columns of a new last row; the fourth piece has no column to go
    // to in a grid of 3. The next call gives an index, so "z" goes in at row 1 and pushes this row
    // down to 2.
    g->AddItem(QByteArray("a\tb\tc\td"));
    g->AddItem(QByteArray("z"), 1);
    QCOMPARE(g->Rows(), 3);
    QCOMPARE(g->TextMatrix(1, 0), QByteArray("z"));
    QCOMPARE(g->TextMatrix(2, 2), QByteArray("c"));
    g->RemoveItem(1);
    QCOMPARE(g->Rows(), 2);
    QCOMPARE(g->TextMatrix(1, 0), QByteArray("a"));
    g->RemoveItem(0);  // fixed row stays
    QCOMPARE(g->Rows(), 2);
  }

  // Cells keep their place, text and format when the columns change, and a
  // grid cut short then grown again gets blank rows.
  void cellulesGardeesQuandLesColonnesChangent() {
    g->setCols(3);
    g->setRows(4);
    g->setTextMatrix(2, 1, "b");
    g->setTextMatrix(3, 2, "c");
    g->setCellBackColor(2, 1, QColor(10, 20, 30));
    g->setCellForeColor(3, 2, Qt::red);
    g->setCellFontBold(2, 1, true);
    g->setCellAlignment(3, 2, Grille::DroiteCentre);
    // Going from 3 to 5 columns moves the flat index of (2, 1) from 7 to 11, so texts and formats
    // must follow their row and column, not their index.
    g->setCols(5);
    QCOMPARE(g->TextMatrix(2, 1), QByteArray("b"));
    QCOMPARE(g->TextMatrix(3, 2), QByteArray("c"));
    QCOMPARE(g->CellBackColor(2, 1), QColor(10, 20, 30));
    QVERIFY(!g->CellForeColor(2, 1).isValid());
    QCOMPARE(g->CellForeColor(3, 2), QColor(Qt::red));
    QVERIFY(g->CellFontBold(2, 1));
    QCOMPARE(g->CellAlignment(3, 2), int(Grille::DroiteCentre));
    QCOMPARE(g->TextMatrix(3, 4), QByteArray());
    g->setCols(2);
    QCOMPARE(g->TextMatrix(2, 1), QByteArray("b"));
    QCOMPARE(g->TextArray(2 * 2 + 1), QByteArray("b"));
    // An invalid colour removes the cell's own colour, and reading it back gives an invalid colour
    // again.
    g->setCellBackColor(2, 1, QColor());
    QVERIFY(!g->CellBackColor(2, 1).isValid());
    g->setRows(30000);
    g->setTextMatrix(29999, 1, "fin");
    // Cutting the grid must really forget the text of row 29999; otherwise growing back would
    // bring "fin" up again.
    g->setRows(3);
    g->setRows(30000);
    QCOMPARE(g->TextMatrix(29999, 1), QByteArray());
    QCOMPARE(g->TextMatrix(2, 1), QByteArray("b"));
  }

  // A column filled on demand: each cell asked once, when first read, from
  // its row as it stands (after a sort too); fixed rows and texts set stay.
  void colonneALaDemande() {
    g->setCols(2);
    g->setRows(4);
    g->setTextMatrix(0, 1, "Titre");
    // Column 0 gets 3, 2, 1, so the ascending sort reverses the rows and carries "posé" from row 3
    // to row 1.
    for (int r = 1; r < 4; ++r) g->setTextMatrix(r, 0, QByteArray::number(4 - r));
    g->setTextMatrix(3, 1, "posé");
    int appels = 0;
    // The callback reads column 0 of the row it is given. Had it run before the sort, its answer
    // would still have to be right afterwards, hence the check that sorting on column 0 asks for
    // nothing.
    g->setTexteÀLaDemande(1, [&](int r) {
      ++appels;
      return "d" + g->TextMatrix(r, 0);
    });
    g->setRow(1);
    g->setRowSel(3);
    g->setCol(0);
    g->setColSel(0);
    g->Sort(Grille::TriGénériqueCroissant);
    QCOMPARE(appels, 0);
    QCOMPARE(g->TextMatrix(0, 1), QByteArray("Titre"));
    QCOMPARE(g->TextMatrix(1, 1), QByteArray("posé"));
    QCOMPARE(g->TextMatrix(2, 1), QByteArray("d2"));
    QCOMPARE(g->TextMatrix(2, 1), QByteArray("d2"));
    QCOMPARE(g->TextMatrix(3, 1), QByteArray("d3"));
    // Row 2 was read twice but asked once, and row 3 once. The header and "posé" had texts of
    // their own and cost no call.
    QCOMPARE(appels, 2);
  }

  void largeursEnTwipsEtColonneCachee() {
    g->setCols(3);
    g->setColWidth(0, 1500);
    g->setColWidth(1, 0);
    // Widths are kept in whole pixels: 1007 / 15 is cut to 67, which reads back as 67 * 15 = 1005.
    g->setColWidth(2, 1007);  // 67.1 pixels
    QCOMPARE(g->ColWidth(0), 1500);
    QCOMPARE(g->ColWidth(1), 0);
    QCOMPARE(g->ColWidth(2), 1005);
    QVERIFY(!g->ColIsVisible(1));
    // Column 0 takes 100 pixels plus 1 for its line, so 101 * 15 = 1515. The hidden column adds
    // neither width nor line, which is why x = 105 already falls in column 2.
    QCOMPARE(g->ColPos(2), 1515);  // column 0 and its line, column 1 hidden
    QCOMPARE(g->colonneÀ(105), 2);
  }

  // Byte order would fail these tables: "10" would come before "9", and "E" and "Z" before "a".
  // Numbers compare by value and come before texts; letters compare without case or accents, so
  // "\xC9t\xE9" sorts as "ete", just after "E".
  void triGeneriqueAvecCleEnTete_data() {
    QTest::addColumn<QByteArrayList>("entrée");
    QTest::addColumn<QByteArrayList>("attendu");
    QTest::newRow("nombres en valeur") << QByteArrayList{"10", "9", "-2", "1.5"}
                                       << QByteArrayList{"-2", "1.5", "9", "10"};
    QTest::newRow("texte sans casse ni accents")
        << QByteArrayList{"b", "\xC9t\xE9", "a", "E", "Z"} << QByteArrayList{"a", "b", "E", "\xC9t\xE9", "Z"};
    QTest::newRow("cles de rapport") << QByteArrayList{"B02Titre", "A10Zeta", "A02Alpha"}
                                     << QByteArrayList{"A02Alpha", "A10Zeta", "B02Titre"};
    QTest::newRow("nombres avant textes") << QByteArrayList{"x", "3"} << QByteArrayList{"3", "x"};
  }
  void triGeneriqueAvecCleEnTete() {
    QFETCH(QByteArrayList, entrée);
    QFETCH(QByteArrayList, attendu);
    g->setCols(2);
    g->setRows(entrée.size() + 1);
    for (int i = 0; i < entrée.size(); ++i) {
      g->setTextMatrix(i + 1, 0, entrée[i]);
      g->setTextMatrix(i + 1, 1, entrée[i] + "!");
    }
    // With a single row selected the sort covers all the data rows, not just that one; the
    // selected column gives the key.
    g->setRow(1);
    g->setCol(0);
    g->setColSel(0);
    g->Sort(Grille::TriGénériqueCroissant);
    for (int i = 0; i < attendu.size(); ++i) {
      QCOMPARE(g->TextMatrix(i + 1, 0), attendu[i]);
      QCOMPARE(g->TextMatrix(i + 1, 1), attendu[i] + "!");  // the row moves whole
    }
    QCOMPARE(g->TextMatrix(0, 0), QByteArray());  // header untouched
  }

  // The general alignment: a number as the user writes it, thousands
  // separators included, stands at the right of its cell; a text at the left.
  void alignementGeneral_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<bool>("àDroite");
    QTest::newRow("petit montant") << QByteArray("9,25") << true;
    QTest::newRow("milliers en blanc") << QByteArray("11 579,10") << true;
    QTest::newRow("millions en blancs") << QByteArray("-1 234 567") << true;
    // The literal is split because a hex escape swallows every hex digit after it: "\xA0500" would
    // be read as one oversized character.
    QTest::newRow("blanc insécable") << QByteArray("2\xA0" "500.00") << true;
    QTest::newRow("milliers en point") << QByteArray("1.234,5") << true;
    QTest::newRow("milliers en virgule") << QByteArray("12,345.25") << true;
    QTest::newRow("groupe trop court") << QByteArray("12 34") << false;
    QTest::newRow("groupe trop long") << QByteArray("1 2345") << false;
    QTest::newRow("blancs doublés") << QByteArray("1  234") << false;
    QTest::newRow("deux décimales") << QByteArray("1,5,3") << false;
    QTest::newRow("texte") << QByteArray("Loyer") << false;
  }
  void alignementGeneral() {
    QFETCH(QByteArray, texte);
    QFETCH(bool, àDroite);
    g->setCols(1);
    g->setRows(3);
    g->setFixedCols(0);
    g->setColWidth(0, 180 * 15);
    g->setRowHeight(-1, 19 * 15);
    g->setBackColor(Qt::white);
    g->setForeColor(Qt::black);
    g->setTextMatrix(2, 0, texte);  // away from the current cell
    // The rectangle is pulled in on all sides so that grid lines at the cell's edge are not taken
    // for ink.
    const QRect cellule = g->rectangleCellule(2, 0).adjusted(1, 1, -2, -2);
    const QImage image = g->viewport()->grab().toImage();
    // Both bounds start at the opposite edge, so the first dark pixel sets them both. If nothing
    // is drawn, gauche stays greater than droite and the check below fails.
    int gauche = cellule.right(), droite = cellule.left();
    for (int y = cellule.top(); y <= cellule.bottom(); ++y)
      for (int x = cellule.left(); x <= cellule.right(); ++x)
        if (qGray(image.pixel(x, y)) < 128) {
          gauche = std::min(gauche, x);
          droite = std::max(droite, x);
        }
    QVERIFY2(gauche < droite, "the text is drawn");
    // The side with the smaller margin is the side the text stands on. Ink from x = 140 to 175 in
    // a strip from 1 to 177 gives margins of 139 and 2: right.
    const int margeGauche = gauche - cellule.left(), margeDroite = cellule.right() - droite;
    QVERIFY2(àDroite ? margeDroite < margeGauche : margeGauche < margeDroite,
             qPrintable(QStringLiteral("%1 | %2").arg(margeGauche).arg(margeDroite)));
  }

  // Column 1 records the starting order. The keys b, a, b, a, c become a(1), a(3), b(0), b(2),
  // c(4): equal keys keep their order, and the bold set on number 3 arrives with it in row 2.
  void triStableEtPlageDeRangees() {
    g->setCols(2);
    g->setRows(6);
    const QByteArrayList clés{"b", "a", "b", "a", "c"};
    for (int i = 0; i < 5; ++i) {
      g->setTextMatrix(i + 1, 0, clés[i]);
      g->setTextMatrix(i + 1, 1, QByteArray::number(i));
      g->setCellFontBold(i + 1, 1, i == 3);
    }
    g->Sort(Grille::TriGénériqueCroissant);
    QCOMPARE(g->TextMatrix(1, 1), QByteArray("1"));
    QCOMPARE(g->TextMatrix(2, 1), QByteArray("3"));
    QVERIFY(g->CellFontBold(2, 1));  // formats follow their row
    QCOMPARE(g->TextMatrix(3, 1), QByteArray("0"));
    QCOMPARE(g->TextMatrix(4, 1), QByteArray("2"));
    // Only rows 3 to 5, descending.
    g->setRow(3);
    // Rows 3 to 5 hold b, b, c at this point, so the descending sort gives c, b, b while the two
    // "a" rows above stay put.
    g->setRowSel(5);
    g->Sort(Grille::TriGénériqueDécroissant);
    QCOMPARE(g->TextMatrix(1, 0), QByteArray("a"));
    QCOMPARE(g->TextMatrix(3, 0), QByteArray("c"));
    QCOMPARE(g->TextMatrix(5, 0), QByteArray("b"));
  }

  void hautDeGrilleBorneEtSignalDeDefilement() {
    remplir(*g);
    QSignalSpy défilement(g, &Grille::Scroll);
    // The signal tells of a change of top row: asking for the row already on top emits nothing.
    g->setTopRow(5);
    QCOMPARE(g->TopRow(), 5);
    QCOMPARE(défilement.count(), 1);
    g->setTopRow(5);
    QCOMPARE(défilement.count(), 1);
    g->setTopRow(1000);
    QCOMPARE(g->TopRow(), 41);  // rows 41 to 50 fill the view
    QCOMPARE(g->dernièreRangéeVisible(), 50);
    // Row 0 is the fixed header and cannot be the top row, so the request is raised to 1. Rows 1
    // to 10 then fill the view under the header, which itself stays visible.
    g->setTopRow(0);
    QCOMPARE(g->TopRow(), 1);
    QVERIFY(g->RowIsVisible(0));
    QVERIFY(g->RowIsVisible(10));
    QVERIFY(!g->RowIsVisible(12));
  }

  void molettePasseParLeRenvoiSeulement() {
    remplir(*g);
    QWheelEvent roue(QPointF(20, 50), g->mapToGlobal(QPointF(20, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once and leaves the event with the caller, so its accepted flag can be
    // read afterwards. A real wheel event must not scroll; tournerMolette is what moves the rows.
    QApplication::sendEvent(g->viewport(), &roue);
    QCOMPARE(g->TopRow(), 1);
    QVERIFY(roue.isAccepted());  // taken, so it runs on to no parent
  }

  // The sign of the delta alone picks the direction, one row per call, and zero counts as towards
  // the user. Row 1 and row 41, the start of the last full page, are the stops.
  void uneRangeeParCran_data() {
    QTest::addColumn<int>("haut");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("attendu");
    QTest::newRow("vers soi: suivante") << 1 << -120 << 2;
    QTest::newRow("delta nul: suivante") << 3 << 0 << 4;
    QTest::newRow("loin de soi: precedente") << 5 << 120 << 4;
    QTest::newRow("rangee 1: rien") << 1 << 120 << 1;
    QTest::newRow("derniere page: rien") << 41 << -120 << 41;
  }
  void uneRangeeParCran() {
    QFETCH(int, haut);
    QFETCH(int, delta);
    QFETCH(int, attendu);
    remplir(*g);
    g->setTopRow(haut);
    g->tournerMolette(delta);
    QCOMPARE(g->TopRow(), attendu);
  }

  void clicChoisitLaCelluleEtDonneLaSouris() {
    remplir(*g);
    g->setTopRow(3);
    // The spies are attached after the grid is filled and scrolled, so that they count the click's
    // signals alone.
    QSignalSpy clics(g, &Grille::Click);
    QSignalSpy choix(g, &Grille::SelChange);
    // Row under y 45: header 0-19, row 3 at 20-39, row 4 at 40-59.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 45));
    // With row 3 on top, y = 45 gives (45 - 20) / 20 = 1 row further, row 4. Columns are 61 pixels
    // wide with their line, so x = 70 is in column 1.
    QCOMPARE(g->Row(), 4);
    QCOMPARE(g->Col(), 1);
    QCOMPARE(g->MouseRow(), 4);
    QCOMPARE(g->MouseCol(), 1);
    QCOMPARE(clics.count(), 1);
    QCOMPARE(choix.count(), 1);
    // A click on the header moves nothing.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QCOMPARE(g->Row(), 4);
    QCOMPARE(g->MouseRow(), 0);
    // Cell positions follow the current cell (4, 1), not the mouse, which is now on the header.
    // They are in twips from the grid's corner, and the height leaves out the grid line.
    QCOMPARE(g->CellTop(), 40 * 15);
    QCOMPARE(g->CellLeft(), 61 * 15);
    QCOMPARE(g->CellHeight(), 19 * 15);
  }

  void mouvementDeSourisEnTwips() {
    remplir(*g);
    QSignalSpy mouvements(g, &Grille::MouseMove);
    QTest::mouseMove(g->viewport(), QPoint(30, 47));
    // The move may reach the grid later through the event loop, and more than one may come, so the
    // test waits and then reads the last. Arguments 2 and 3 are x and y in twips: 450 and 705.
    ATTENDRE(mouvements.count() >= 1);
    QCOMPARE(mouvements.last().at(2).toInt(), 30 * 15);
    QCOMPARE(mouvements.last().at(3).toInt(), 47 * 15);
    QCOMPARE(g->MouseRow(), 2);  // header 0-19, row 1 20-39, row 2 40-59
  }

  void flecheBasSuitLaRangeeCourante() {
    remplir(*g);
    g->setRow(10);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->Row(), 11);
    // Row 10 was the last in view, so going to 11 scrolls by just one row. Coming back up to 9
    // stays within rows 2 to 11 and scrolls nothing.
    QCOMPARE(g->TopRow(), 2);
    QTest::keyClick(g, Qt::Key_Up);
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->Row(), 9);
    QCOMPARE(g->TopRow(), 2);
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->TopRow(), 1);
  }

  void editeurPoseSurLaCellule() {
    // The grid and the editor are children of this local widget, which deletes them when the test
    // ends.
    QWidget écran;
    écran.resize(400, 400);
    auto *grille = new Grille(&écran);
    grille->move(30, 40);
    grille->resize(200, 220);
    remplir(*grille);
    auto *éditeur = new QLineEdit(&écran);
    grille->setTopRow(2);
    grille->placerSurCellule(éditeur, 3, 2);
    // The editor is a sibling of the grid, so its geometry is in the parent's coordinates and the
    // grid's own offset has to be added. Its size is the cell's without the grid line.
    const QRect attendu(grille->mapTo(&écran, grille->rectangleCellule(3, 2).topLeft()), QSize(60, 19));
    QCOMPARE(éditeur->geometry(), attendu);
    // Row 1 is scrolled out above the top row, yet its rectangle must still lie above that of row
    // 2.
    QVERIFY(grille->rectangleCellule(1, 0).top() < grille->rectangleCellule(2, 0).top());
  }

  // Puts tinted rows, a bold amount, a cut text and a selection of several rows into one picture.
  // The window is made smaller than the content, 30 rows of 20 pixels in a height of 200, so the
  // vertical bar must have a range.
  void regarder() {
    remplir(*g, 30);
    g->setScrollBars(Grille::BarresDeux);
    g->setCols(4);
    g->setColWidth(3, 1200);
    g->setTextMatrix(0, 0, "Titre");
    g->setTextMatrix(0, 1, "Montant");
    g->setFixedAlignment(1, Grille::CentreCentre);
    for (int r = 1; r < 30; r += 2) g->colorerRangée(r, 1, 3, QColor(192, 255, 255));
    g->setTextMatrix(2, 1, "1 234.56");
    g->setCellFontBold(2, 1, true);
    g->setTextMatrix(3, 3, "un texte coup\xE9");
    g->setRow(4);
    g->setRowSel(6);
    g->setColSel(2);
    g->resize(260, 200);
    QVERIFY(g->verticalScrollBar()->maximum() > 0);
    QVERIFY(capturer(g, QStringLiteral("accueil_grille.png")));
  }

  // Wrapped lines of a cell: a blank pixel row between one line's ink and
  // the next, in the screens' font; a cell without the room for all of
  // them shows as many, the last cut, and the whole text on hover.
  void lignesEnRetourEspacees_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("hauteur");
    QTest::newRow("8 points") << 8 << 150;
    QTest::newRow("12 points") << 12 << 150;
    QTest::newRow("8 points, coupées") << 8 << 40;
    QTest::newRow("12 points, coupées") << 12 << 40;
  }
  void lignesEnRetourEspacees() {
    QFETCH(int, points);
    QFETCH(int, hauteur);
    // The fonts are loaded before the grid is given Tahoma, since the wrapping and line spacing
    // measured below depend on the font in use.
    chargerPolicesÉcran();
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(points);
    g->setFont(f);
    g->setCols(2);
    g->setRows(2);
    g->setWordWrap(true);
    g->setColWidth(1, 110 * 15);
    g->setRowHeight(1, hauteur * 15);
    // cp1252: "Études et Événements d'État, reliés à Genève jusqu'à la fin"
    g->setTextMatrix(1, 1, "\xC9tudes et \xC9v\xE9nements d'\xC9tat, reli\xE9s \xE0 Gen\xE8ve jusqu'\xE0 la fin");
    QCoreApplication::processEvents();
    QList<TexteDessiné> lignes;
    // rectangleCellule counts from the grid's corner, while the painted lines are placed in the
    // viewport, so the viewport's origin is taken off before the two are compared.
    const QRect cellule = g->rectangleCellule(1, 1).translated(-g->viewport()->geometry().topLeft());
    for (const TexteDessiné &d : textesDessinés(g->viewport()))
      if (cellule.contains(d.ligne.center().toPoint())) lignes << d;
    // Spacing needs at least two lines to mean anything, and the check also keeps last() below
    // from running on an empty list.
    QVERIFY2(lignes.size() >= 2, qPrintable(QString::number(lignes.size())));
    const bool coupé = lignes.last().texte.endsWith(QChar(0x2026));
    // An ellipsis at the end of the last line marks a cut text. The limit of 100 merely separates
    // the two heights in the table: 40 must cut, 150 must not.
    QCOMPARE(coupé, hauteur < 100);
    const QStringList serrées = lignesSerrées(lignes, QStringLiteral("cellule"));
    QVERIFY2(serrées.isEmpty(), qPrintable(serrées.join(QLatin1Char('\n'))));
  }
};

// Supplies main with a QApplication, which widgets need. The class is declared in a .cpp with
// Q_OBJECT, so its moc output has to be included after it.
QTEST_MAIN(TestGrille)
#include "tst_grille.moc"
