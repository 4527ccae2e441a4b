/*
 * Checks the arithmetic of the slide show with plain numbers: fitting, zooming and moving a photo,
 * assembling and wrapping its text, and timing how long a slide stays or scrolls. The functions
 * receive sizes, text and a measuring function as arguments, so with a fixed-width font the
 * expected values can be worked out by hand. The wrapping tests start from text that ends as the
 * assembled text does, and the timing tests use lengths that include this ending. The zoom
 * functions change a frame in place and hold it against the fitted frame, where zooming out stops.
 */
#include <QtTest>

#include <limits>

#include "albums/calculsdiapo.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// A fixed-width font: 100 twips a character.
double mesure(const QByteArray &t) { return 100.0 * t.size(); }

}  // namespace

// Needed for table columns of type Cadre, which QtTest stores by meta-type. It has to stand
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(Cadre)

class TestCalculsDiapo : public QObject {
  Q_OBJECT

 private slots:
  void init() { réinitialiserPourTests(); }
  void ajustement_data() {
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("zl");
    QTest::addColumn<double>("zh");
    QTest::addColumn<bool>("parLaLargeur");  // the width fills the area, else the height
    // 300 / 200 = 1.5 is wider than 9600 / 7000 = 1.37, so the width meets the area first.
    // Comparing these two ratios gives the last column of every row.
    QTest::newRow("petite, plein écran") << 300.0 << 200.0 << 9600.0 << 7000.0 << true;
    QTest::newRow("petite et haute") << 200.0 << 400.0 << 9600.0 << 7000.0 << false;
    QTest::newRow("grande, plein écran") << 30000.0 << 15000.0 << 9600.0 << 7000.0 << true;
    QTest::newRow("grande et haute") << 3000.0 << 12000.0 << 9600.0 << 7000.0 << false;
    QTest::newRow("grande, zone de gauche") << 30000.0 << 15000.0 << 6240.0 << 7000.0 << true;
    QTest::newRow("petite, zone de gauche") << 600.0 << 600.0 << 6240.0 << 7000.0 << true;
    QTest::newRow("minuscule") << 10.0 << 10.0 << 9600.0 << 7000.0 << false;
  }
  void ajustement() {
    QFETCH(double, l);
    QFETCH(double, h);
    QFETCH(double, zl);
    QFETCH(double, zh);
    QFETCH(bool, parLaLargeur);
    const Ajustement a = AjusterPhoto(l, h, zl, zh);
    const Cadre &c = a.cadre;
    QVERIFY(c.l <= zl && c.h <= zh);
    // Enlarged up to the area (the last step cut to it), or reduced by 1 %
    // steps until it fits: within one step under it.
    const double côté = parLaLargeur ? c.l : c.h, zone = parLaLargeur ? zl : zh;
    // A photo smaller on both sides is enlarged, the others are reduced. A reduction can end
    // anywhere within its last step: for a width of 9600, between 9504 and 9600.
    if (l < zl && h < zh)
      QCOMPARE(côté, zone);
    else
      QVERIFY(côté <= zone && côté >= 0.99 * zone);
    // The shape is kept within the 1 % steps' rounding.
    QVERIFY(std::abs(c.l / c.h - l / h) < 0.02 * (l / h));
    // The ratio kept is that of the resulting frame, which rounding can move slightly away from
    // the photo's own.
    QCOMPARE(a.rapport, c.l / c.h);
    // The space left over is shared equally: a photo 6000 wide in 9600 starts at 1800. A side that
    // fills the area starts at 0.
    QCOMPARE(c.x, c.l < zl ? std::nearbyint((zl - c.l) / 2) : 0.0);
    QCOMPARE(c.y, c.h < zh ? std::nearbyint((zh - c.h) / 2) : 0.0);
  }

  void ajustementExact() {
    // A photo of exactly the area's size is neither enlarged nor reduced, so no step may move it.
    const Ajustement a = AjusterPhoto(9600, 7000, 9600, 7000);
    QCOMPARE(a.cadre, (Cadre{0, 0, 9600, 7000}));
    // Enlarging 0 by steps would not reach the area, and 0 / 0 is no ratio, so a size of zero has
    // to come back as zero.
    QCOMPARE(AjusterPhoto(0, 0, 9600, 7000).cadre.l, 0.0);  // no picture
  }

  void miseEnPage() {
    QCOMPARE(LargeurTexteDiapo(0, 1), 3400);
    // 4800 at scale 1, times 1.5.
    QCOMPARE(LargeurTexteDiapo(1, 1.5), 7200);
    QCOMPARE(PointsTexteDiapo(0, 1), 11);
    QCOMPARE(PointsTexteDiapo(2, 1), 17);
    QCOMPARE(PointsTexteDiapo(0, 1.5), 16);  // 16.5, half to even
    // The two halves round in opposite directions, 16.5 down and 25.5 up, so together they rule
    // out plain rounding up or down.
    QCOMPARE(PointsTexteDiapo(2, 1.5), 26);  // 25.5
    QCOMPARE(TitreDeFichier("IMG_0042.JPG"), QByteArray("IMG_0042"));
    QCOMPARE(TitreDeFichier("a.jpg"), QByteArray("a"));
    QCOMPARE(TitreDeFichier(".jpg"), QByteArray());
  }

  void texteAssemble_data() {
    // Three digits switch the title, the description and the reference on or off, in that order:
    // "010" shows the description alone.
    QTest::addColumn<QByteArray>("infos");
    QTest::addColumn<QByteArray>("titre");
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QByteArray>("référence");
    QTest::addColumn<QByteArray>("texte");
    // The text ends with these 12 bytes even when nothing else is shown.
    const QByteArray fin = "\r\n" + Space(10);
    // (4800 + 400) / 2 = 2600: 22 blanks before the four letters.
    QTest::newRow("titre centré") << QByteArray("111") << QByteArray("Chat") << QByteArray() << QByteArray()
                                  << Space(22) + "Chat\r\n\r\n" + fin;
    QTest::newRow("tout") << QByteArray("111") << QByteArray("Chat") << QByteArray("Il dort.\r\n\r\n")
                          << QByteArray("R12") << Space(22) + "Chat\r\n\r\nIl dort.\r\n\r\nR12" + fin;
    QTest::newRow("rien") << QByteArray("000") << QByteArray("Chat") << QByteArray("Il dort.") << QByteArray("R")
                          << fin;
    // The description's final line breaks are brought to exactly two: one becomes two here, and
    // the two in the row "tout" stay two. Breaks inside it are kept.
    QTest::newRow("description seule") << QByteArray("010") << QByteArray("Chat") << QByteArray("a\r\nb\r\n")
                                       << QByteArray("R") << "a\r\nb\r\n\r\n" + fin;
    QTest::newRow("référence vide") << QByteArray("001") << QByteArray() << QByteArray() << QByteArray() << fin;
    // A title that is switched on but empty adds neither blanks nor the empty line below it.
    QTest::newRow("titre vide") << QByteArray("110") << QByteArray() << QByteArray("d") << QByteArray()
                                << "d\r\n\r\n" + fin;
    // 48 letters of 100 fill the 4800 exactly: (4800 + 4800) / 2 is room for 48 characters, all
    // taken by letters, so no blank goes in front.
    QTest::newRow("titre trop large") << QByteArray("100") << QByteArray(48, 't') << QByteArray() << QByteArray()
                                      << QByteArray(48, 't') + "\r\n\r\n" + fin;
  }
  void texteAssemble() {
    QFETCH(QByteArray, infos);
    QFETCH(QByteArray, titre);
    QFETCH(QByteArray, description);
    QFETCH(QByteArray, référence);
    QFETCH(QByteArray, texte);
    QCOMPARE(AssemblerTexteDiapo(titre, description, référence, infos, 4800, 1, mesure), texte);
  }

  void retourALaLigne_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<double>("largeur");
    QTest::addColumn<QByteArray>("coupé");
    // Wrapping takes this ending off again.
    const QByteArray fin = "\r\n" + Space(10);
    QTest::newRow("court") << "le chat" + fin << 1000.0 << QByteArray("le chat");
    // 1000 holds ten characters. "le chat " has 8 and "dort" would make 12, so the line breaks
    // before it and the blank stays at the end of the first line.
    QTest::newRow("mots") << "le chat dort sur le tapis" + fin << 1000.0
                          << QByteArray("le chat \r\ndort sur \r\nle tapis");
    // With no blank to break at, the word is cut after every tenth letter.
    QTest::newRow("mot trop long") << "abcdefghijklmnopqrstuvwxyz" + fin << 1000.0
                                   << QByteArray("abcdefghij\r\nklmnopqrst\r\nuvwxyz");
    QTest::newRow("sauts de ligne gardés")
        << "un\r\ndeux\r\n\r\ntrois" + fin << 1000.0 << QByteArray("un\r\ndeux\r\n\r\ntrois");
    // The leading blanks must survive or the title loses its centring; 26 characters measure 2600,
    // well under 4800.
    QTest::newRow("titre centré") << Space(22) + "Chat\r\n\r\nR" + fin << 4800.0 << Space(22) + "Chat\r\n\r\nR";
  }
  void retourALaLigne() {
    QFETCH(QByteArray, texte);
    QFETCH(double, largeur);
    QFETCH(QByteArray, coupé);
    const QByteArray r = CouperTexteDiapo(texte, largeur, mesure);
    QCOMPARE(r, coupé);
    // split leaves the "\r" on each line, and the fixed font would measure it as a character.
    for (const QByteArray &ligne : r.split('\n')) QVERIFY(mesure(QByteArray(ligne).replace("\r", "")) <= largeur);
  }

  // The minimum delay, or the reading time when it is longer.
  void dureeAffichage_data() {
    QTest::addColumn<QByteArray>("délai");
    QTest::addColumn<QByteArray>("vitesse");
    QTest::addColumn<int>("longueur");
    QTest::addColumn<int>("secondes");
    // 42 is the length of the centred "Chat" above: 22 blanks, 4 letters, 4 bytes of line breaks
    // and the 12 at the end. Reading it takes 3.75 seconds, so the minimum of 8 wins.
    QTest::newRow("titre court, vitesse 4") << QByteArray("8") << QByteArray("4") << 42 << 8;
    QTest::newRow("rien, vitesse 0, délai 2") << QByteArray("2") << QByteArray("0") << 12 << 3;  // 2.79
    QTest::newRow("rien, vitesse 1, délai 2") << QByteArray("2") << QByteArray("1") << 12 << 2;  // 1.99
    QTest::newRow("1500 caractères, vitesse 4") << QByteArray("8") << QByteArray("4") << 1512 << 135;
    QTest::newRow("vitesse 9") << QByteArray("8") << QByteArray("9") << 500 << 25;  // 25.2
    QTest::newRow("délai plus long") << QByteArray("30") << QByteArray("9") << 500 << 30;
    // Settings files from a disc: numbers no int holds.
    QTest::newRow("délai 1E300") << QByteArray("1E300") << QByteArray("4") << 1512 << 135;
    // A delay no int can hold drops out of the comparison instead of winning it, so both this row
    // and the one above give the plain reading time.
    QTest::newRow("délai -1E300") << QByteArray("-1E300") << QByteArray("4") << 42 << 4;  // 3.75
    // The reading time grows without bound as the speed nears -2.5. It is held at the largest int,
    // since converting a greater double to int is undefined.
    QTest::newRow("vitesse presque -2,5") << QByteArray("8") << QByteArray("-2.4999999999") << 1000
                                         << std::numeric_limits<int>::max();
  }
  void dureeAffichage() {
    QFETCH(QByteArray, délai);
    QFETCH(QByteArray, vitesse);
    QFETCH(int, longueur);
    QFETCH(int, secondes);
    QCOMPARE(DuréeAffichage(délai, vitesse, longueur), secondes);
  }

  void pasDuDefilement() {
    QCOMPARE(PasDéfilement(1512, 18000, 6000, "4"), 23262);  // 1512 × 200 / 13 = 23261.5...
    // 23261.5 / 2 = 11630.8, rounded to 11631.
    QCOMPARE(PasDéfilement(1512, 36000, 6000, "4"), 11631);  // twice as tall: twice as fast
    QCOMPARE(PasDéfilement(5000, 18000, 6000, "0"), 65535);  // the longest interval
  }

  void echeanceRepoussee() {
    // A key press leaves at least five seconds from now: 98 + 5 = 103 replaces 100, while 95 + 5 =
    // 100 changes nothing. A press after the deadline counts as well: 101 + 5 = 106.
    QCOMPARE(ÉchéanceAprèsTouche(100, 98), 103.0);
    QCOMPARE(ÉchéanceAprèsTouche(100, 95), 100.0);
    QCOMPARE(ÉchéanceAprèsTouche(100, 101), 106.0);
  }

  void tiers() {
    bool fin = false;
    // One step is 0.33 of the visible height: 0.33 * 6000 = 1980.
    QCOMPARE(TiersSuivant(0, 20000, 6000, fin), -1980.0);
    QVERIFY(!fin);
    // -13000 - 1980 = -14980 would go past the end. The last position is 6000 - 20000 = -14000,
    // and fin tells the caller that it is reached.
    QCOMPARE(TiersSuivant(-13000, 20000, 6000, fin), -14000.0);  // the end at the bottom
    QVERIFY(fin);
    QCOMPARE(TiersPrécédent(-14000, 6000), -12020.0);
    // -1000 + 1980 = 980 would leave a gap above the text, so the move stops at 0.
    QCOMPARE(TiersPrécédent(-1000, 6000), 0.0);
  }

  void zoom_data() {
    QTest::addColumn<Cadre>("ajustée");
    QTest::addColumn<Cadre>("avant");
    QTest::addColumn<bool>("agrandir");
    QTest::addColumn<bool>("change");
    QTest::addColumn<Cadre>("après");
    // A Cadre is x, y, width, height. The square is fitted to the height and centred: (9000 -
    // 6000) / 2 = 1500.
    const Cadre plein{0, 0, 9000, 6000}, carré{1500, 0, 6000, 6000};
    // The width grows by a tenth, to 9900, and half of the added 900 goes to each side, hence x =
    // -450.
    QTest::newRow("agrandir autour du centre") << plein << plein << true << true << Cadre{-450, -300, 9900, 6600};
    // 9900 * 0.9 = 8910 would be smaller than the fitted 9000, so the fitted frame comes back
    // whole, position included.
    QTest::newRow("réduire revient à la taille ajustée")
        << plein << Cadre{-450, -300, 9900, 6600} << false << true << plein;
    QTest::newRow("pas plus petit qu'ajustée") << plein << plein << false << false << plein;
    QTest::newRow("étroite centrée") << carré << carré << true << true << Cadre{1200, -300, 6600, 6600};
    QTest::newRow("réduire étroite") << carré << Cadre{1200, -300, 6600, 6600} << false << true << carré;
    // Going in, only within 5 % of the fitted size snaps back; going out, within 10 %.
    QTest::newRow("agrandir près de l'ajustée") << carré << Cadre{1600, 200, 5500, 5500} << true << true << carré;
    // 5000 * 1.1 = 5500 is 8 % under the fitted 6000 and stays; in the row above, 5500 * 1.1 =
    // 6050 is within 5 % and snaps.
    QTest::newRow("agrandir loin de l'ajustée")
        << carré << Cadre{2000, 500, 5000, 5000} << true << true << Cadre{1750, 250, 5500, 5500};
    // 180000 is 20 * 9000: at the limit the call returns false and leaves the frame alone.
    QTest::newRow("limite de vingt largeurs")
        << plein << Cadre{0, 0, 180000, 120000} << true << false << Cadre{0, 0, 180000, 120000};
    // Going out, the photo keeps to the area's edges.
    QTest::newRow("réduire au bord droit")
        << plein << Cadre{-9000, -3000, 18000, 12000} << false << true << Cadre{-7200, -2400, 16200, 10800};
  }
  // In the last row, keeping the centre would give x = 4500 - 0.75 * 16200 = -7650 and a right
  // edge at 8550, short of 9000. The frame is therefore moved to 9000 - 16200 = -7200.
  void zoom() {
    QFETCH(Cadre, ajustée);
    QFETCH(Cadre, avant);
    QFETCH(bool, agrandir);
    QFETCH(bool, change);
    QFETCH(Cadre, après);
    const Ajustement a{ajustée, ajustée.l / ajustée.h};
    const Vue v{9000, 6000, 9000, 6000, 1};
    Cadre p = avant;
    QCOMPARE(agrandir ? ZoomAvant(p, a, v) : ZoomArrière(p, a, v), change);
    QCOMPARE(p, après);
  }

  void agrandirJusquALaLimite() {
    const Ajustement a = AjusterPhoto(9000, 6000, 9000, 6000);
    const Vue v{9000, 6000, 9000, 6000, 1};
    Cadre p = a.cadre;
    int n = 0;
    while (ZoomAvant(p, a, v) && n < 1000) ++n;
    // The count turns a zoom that does not stop into a failed check instead of an endless loop.
    QVERIFY(n < 1000);
    // The last step starts below 20 widths and adds a tenth, so it ends below 22.
    QVERIFY(p.l >= 20 * 9000 && p.l < 22 * 9000);
    while (ZoomArrière(p, a, v)) ++n;
    // The steps' rounding must leave no drift: zooming out ends on the fitted frame itself, where
    // it returns false and stops the loop.
    QCOMPARE(p, a.cadre);
  }

  void deplacements_data() {
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("taille");
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("après");
    QTest::newRow("vers la gauche") << -100.0 << 12000.0 << -450.0 << -550.0;
    // The photo can go no further left than 9000 - 12000 = -3000, where its right edge meets the
    // area's.
    QTest::newRow("bord droit atteint") << -2900.0 << 12000.0 << -450.0 << -3000.0;
    QTest::newRow("vers la droite") << -1000.0 << 12000.0 << 450.0 << -550.0;
    QTest::newRow("bord gauche atteint") << -200.0 << 12000.0 << 450.0 << 0.0;
    QTest::newRow("glissé arrondi") << -1000.0 << 12000.0 << 0.7 * 15 << -990.0;  // -989.5, half to even
  }
  void deplacements() {
    QFETCH(double, position);
    QFETCH(double, taille);
    QFETCH(double, delta);
    QFETCH(double, après);
    QCOMPARE(DéplacerAxe(position, taille, 9000, delta), après);
    QCOMPARE(PasFlèche(9000), 450.0);
  }

  // White, black, yellow, cyan, magenta, green, hidden, green again, white.
  void cycleDesCouleurs() {
    CouleurTexte c;
    QList<int> vues;
    for (int i = 0; i < 8; ++i) {
      ChangerCouleur(c);
      // -1 records hidden text, since the colours are numbered from 0.
      vues << (c.visible ? c.affichée : -1);
    }
    // Green (5) is followed once by hiding and once by white, so the object has to remember more
    // than the colour on show.
    QCOMPARE(vues, (QList<int>{1, 2, 3, 4, 5, -1, 5, 0}));
    c.visible = false;  // hidden by a middle press: shown again as it was
    ChangerCouleur(c);
    QVERIFY(c.visible);
    QCOMPARE(c.affichée, 0);
  }

  void aide() {
    const QByteArray t = TexteAideDiapo();
    // The literals are split after \xc9 and \xab because the next letters, c and E, are hex digits
    // and would be read as part of the escape.
    QVERIFY(
        t.startsWith("Liste des fonctions du diaporama\r\n\r\nPour terminer le diaporama : la touche \xab\xc9"
                     "chap\xbb (\xab"
                     "ESC\xbb)."));
    QVERIFY(t.endsWith("la touche \xabPause\xbb.\r\n"));
    // The count catches a line lost or added in the middle, which the checks of the start and the
    // end cannot see.
    QCOMPARE(t.count("\r\n"), 39);
  }
};

QTEST_GUILESS_MAIN(TestCalculsDiapo)
#include "tst_calculsdiapo.moc"
