/*
 * Checks envelope and contact-list printing by building a directory in memory, printing it with
 * capture switched on, and reading the text passages back with their positions, sizes and weight.
 * The shared state is the global printer object: its captured documents are cleared before each
 * test, so the last one belongs to the print call just made. Other tests call the functions for
 * envelope sizes, return address and layout directly, without printing. Table-driven tests take
 * their rows from the function of the same name ending in _data.
 */
#include <QtTest>

#include "core/calcul.h"
#include "organizer/bottin.h"
#include "organizer/impressionbottin.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {


// A directory with contacts given as field lists (name, address, information,
// telephone 1, telephone 2, mobile, fax, e-mail, web); returns their positions.
QByteArray bottin(const QList<QStringList> &contacts, QList<int> &positions) {
  // The header must go in before the contacts, since each contact starts where the text ends at
  // that moment.
  QByteArray t;
  PréparerEntêteBottin(t);
  positions.clear();
  for (const QStringList &c : contacts) {
    // The position is taken before any field is written, because the writes lengthen the text. The
    // list index doubles as the field number, so the order of the strings matters; a short list
    // leaves the later fields unwritten.
    const int p = static_cast<int>(t.size());
    for (int i = 0; i < c.size(); ++i) ÉcrireChampContact(t, p, i, depuisÉcran(c[i]));
    positions << p;
  }
  return t;
}

// Pages are counted from 1 here, while d.pages is indexed from 0.
QList<PassageTexte> textes(const DocumentImprimé &d, int page) { return d.textesDeLaPage(page); }

}  // namespace

// Qt Test calls init before and cleanup after each test function, and around each row of a
// table-driven one, so no row sees the printouts of another.
class TestImpressionBottin : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    réinitialiserPourTests();
    imprimante().activerCapture(true);
    // The tests read documentsCapturés().last(); without this, a printout left by an earlier test
    // could pass for one that was never made.
    imprimante().documentsCapturés().clear();
    // The printouts as PDF files beside the grabs, to look at.
    if (!qEnvironmentVariableIsEmpty("FOYALIS_CAPTURES")) imprimante().forcerPdf(qEnvironmentVariable("FOYALIS_CAPTURES"));
  }
  void cleanup() { imprimante().forcerPdf(QString()); }

  // Index 0 is the height and 1 the width. The minimum is 8.5 by 16.5 in centimetres and 3.5 by
  // 6.5 in inches. A smaller, empty or unreadable entry is refused and replaced by that minimum,
  // with a message; an accepted entry has no message. The value keeps a decimal point, while the
  // displayed text and the message use the separator passed in.
  void dimensions_data() {
    QTest::addColumn<QByteArray>("saisie");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("pouces");
    QTest::addColumn<char>("séparateur");
    QTest::addColumn<bool>("accepté");
    QTest::addColumn<QByteArray>("valeur");
    QTest::addColumn<QByteArray>("affiché");
    QTest::addColumn<QString>("message");
    QTest::newRow("largeur 16 cm, virgule") << QByteArray("16") << 1 << false << ',' << false << QByteArray("16.5")
                                            << QByteArray("16,5")
                                            << "La largeur minimum de l'enveloppe est de 16,5 centimètres.";
    QTest::newRow("hauteur 8 cm, virgule") << QByteArray("8") << 0 << false << ',' << false << QByteArray("8.5")
                                           << QByteArray("8,5")
                                           << "La hauteur minimum de l'enveloppe est de 8,5 centimètres.";
    QTest::newRow("hauteur vide, pouces, point") << QByteArray() << 0 << true << '.' << false << QByteArray("3.5")
                                                 << QByteArray("3.5")
                                                 << "La hauteur minimum de l'enveloppe est de 3.5 pouces.";
    QTest::newRow("largeur illisible, pouces") << QByteArray("abc") << 1 << true << ',' << false << QByteArray("6.5")
                                               << QByteArray("6,5")
                                               << "La largeur minimum de l'enveloppe est de 6,5 pouces.";
    // The surrounding blanks are dropped and the comma is read as the decimal sign: " 10,5 " gives
    // the value 10.5, shown again as 10,5.
    QTest::newRow("10,5 cm avec virgule") << QByteArray(" 10,5 ") << 0 << false << ',' << true << QByteArray("10.5")
                                          << QByteArray("10,5") << QString();
    QTest::newRow("4.125 po avec point") << QByteArray("4.125") << 0 << true << '.' << true << QByteArray("4.125")
                                         << QByteArray("4.125") << QString();
    // The number stays in the unit it was typed in: 24 inches remains 24 rather than becoming
    // 60.96 centimetres.
    QTest::newRow("24 po: pas de conversion") << QByteArray("24") << 1 << true << ',' << true << QByteArray("24")
                                              << QByteArray("24") << QString();
  }
  void dimensions() {
    QFETCH(QByteArray, saisie);
    QFETCH(int, index);
    QFETCH(bool, pouces);
    QFETCH(char, séparateur);
    QFETCH(bool, accepté);
    QFETCH(QByteArray, valeur);
    QFETCH(QByteArray, affiché);
    QFETCH(QString, message);
    const ContrôleDimension c = VérifierDimensionEnveloppe(saisie, index, pouces, séparateur);
    QCOMPARE(c.accepté, accepté);
    QCOMPARE(c.valeur, valeur);
    QCOMPARE(c.affiché, affiché);
    QCOMPARE(c.message, message);
  }

  void defauts_data() {
    QTest::addColumn<bool>("pouces");
    QTest::addColumn<QByteArray>("hauteur");
    QTest::addColumn<QByteArray>("largeur");
    QTest::addColumn<QByteArray>("hauteurAttendue");
    QTest::addColumn<QByteArray>("largeurAttendue");
    // Empty dimensions take the default envelope, 10.5 by 24 centimetres or 4.125 by 9.5 inches,
    // which is larger than the minimum used by the entry check.
    QTest::newRow("cm, vides") << false << QByteArray() << QByteArray() << QByteArray("10.5") << QByteArray("24");
    QTest::newRow("po, vides") << true << QByteArray() << QByteArray() << QByteArray("4.125") << QByteArray("9.5");
    QTest::newRow("cm, gardees") << false << QByteArray("11") << QByteArray("22") << QByteArray("11")
                                 << QByteArray("22");
    // Each dimension is judged alone. A width of 6 is under the 6.5 inch minimum, so it becomes
    // the default 9.5, not the minimum; a height of 4 is above 3.5 and stays.
    QTest::newRow("po, largeur trop petite") << true << QByteArray("4") << QByteArray("6") << QByteArray("4")
                                             << QByteArray("9.5");
  }
  void defauts() {
    QFETCH(bool, pouces);
    QFETCH(QByteArray, hauteur);
    QFETCH(QByteArray, largeur);
    QFETCH(QByteArray, hauteurAttendue);
    QFETCH(QByteArray, largeurAttendue);
    // Both arguments are changed in place, so the fetched copies hold the results compared below.
    DimensionsParDéfaut(hauteur, largeur, pouces);
    QCOMPARE(hauteur, hauteurAttendue);
    QCOMPARE(largeur, largeurAttendue);
  }

  // Filters one typed character: either decimal sign turns into the separator in force, a digit
  // passes unchanged, and a zero character stands for a refused one, such as a minus sign or a
  // letter.
  void filtreDesDimensions() {
    QCOMPARE(CaractèreDimension('.', ','), ',');
    QCOMPARE(CaractèreDimension(',', '.'), '.');
    QCOMPARE(CaractèreDimension('7', ','), '7');
    QCOMPARE(CaractèreDimension('-', ','), char(0));
    QCOMPARE(CaractèreDimension('a', '.'), char(0));
  }

  void adresseDeRetour() {
    // Empty lines in front and the line end behind are dropped, then the text is padded with
    // blanks to the fixed width of 140; the next case shows a longer text cut to that width.
    QCOMPARE(AdresseDeRetour("\r\n\r\nMoi\r\n1 rue\r\n"), LSet("Moi\r\n1 rue", 140));
    QCOMPARE(AdresseDeRetour(QByteArray(200, 'a')), QByteArray(140, 'a'));
  }

  void gabarit_data() {
    QTest::addColumn<double>("hauteur");
    QTest::addColumn<double>("largeur");
    QTest::addColumn<bool>("pouces");
    QTest::addColumn<int>("taille");
    QTest::addColumn<int>("yCentre");
    QTest::addColumn<int>("xRetour");
    QTest::addColumn<int>("yRetour");
    // The expected positions agree with 1440 units per inch, rounded: 10.5 cm is 10.5 / 2.54 *
    // 1440 = 5952.8 high, 48 % of which is 2857 for the centre and 3 % is 179 for the return
    // address. The width of 24 cm gives 13606.3, and 3 % of it is 408.
    QTest::newRow("defaut cm") << 10.5 << 24.0 << false << 12 << 2857 << 408 << 179;
    QTest::newRow("defaut po") << 4.125 << 9.5 << true << 12 << 2851 << 410 << 178;
    // The starting font size follows the envelope: 10 at the minimum dimensions, 12 at the default
    // ones and 14 on a large one.
    QTest::newRow("petite, taille 10") << 8.5 << 16.5 << false << 10 << 2313 << 281 << 145;
    QTest::newRow("grande, taille 14") << 30.0 << 40.0 << false << 14 << 8164 << 680 << 510;
  }
  void gabarit() {
    QFETCH(double, hauteur);
    QFETCH(double, largeur);
    QFETCH(bool, pouces);
    QFETCH(int, taille);
    QFETCH(int, yCentre);
    QFETCH(int, xRetour);
    QFETCH(int, yRetour);
    const GabaritEnveloppe g = CalculerEnveloppe(hauteur, largeur, pouces);
    QCOMPARE(g.tailleDépart, taille);
    QCOMPARE(g.yCentre, yCentre);
    QCOMPARE(g.xRetour, xRetour);
    QCOMPARE(g.yRetour, yRetour);
  }

  void enveloppes() {
    QList<int> pos;
    // The second contact has an empty name and must yield no page, so the third one lands on page
    // 2. Its very long address line is there to force a smaller font.
    const QByteArray t = bottin({{"Anne Lavoie", "12 rue des Érables\r\nQuébec"},
                                 {"", ""},
                                 {"Entreprise", "1 avenue du Nord, bureau 1200, Montréal, Québec, Canada, H3Z 2Y7, boîte 99\r\nCanada"}},
                                pos);
    ChoixEnveloppes c;
    c.hauteur = 10.5;
    c.largeur = 24;
    c.adresseRetour = AdresseDeRetour("Moi\r\n3 rue du Port");
    c.police = QStringLiteral("Arial");
    Imprimante &p = imprimante();
    QVERIFY(ImprimerEnveloppes(p, t, pos, c));
    const DocumentImprimé &d = p.documentsCapturés().last();
    // One page per recipient with a name.
    QCOMPARE(d.pages.size(), 2);
    const QList<PassageTexte> page1 = textes(d, 1);
    // Returns the first passage whose text matches exactly, or an empty passage when there is
    // none; the size and position checks that follow then fail on its default values.
    const auto trouver = [](const QList<PassageTexte> &l, const QByteArray &texte) {
      for (const PassageTexte &x : l)
        if (x.texte == texte) return x;
      return PassageTexte{};
    };
    const PassageTexte nom = trouver(page1, "Anne Lavoie");
    QCOMPARE(nom.taille, 12.0);
    QVERIFY(!nom.gras);
    const PassageTexte ville = trouver(page1, depuisÉcran("Québec"));
    // Address lines share one left edge and run downwards.
    QCOMPARE(ville.x, nom.x);
    QVERIFY(ville.y > nom.y);
    // The block stands around y 2857, in the middle of the envelope's width.
    QVERIFY(nom.y < 2857 && ville.y + 300 > 2857);
    // 13606 is the width of 24 cm in print units. A centred block has to begin left of the middle,
    // but not so far left that it meets the return address.
    QVERIFY(nom.x > 13606 * 0.2 && nom.x < 13606 / 2);
    const PassageTexte retour = trouver(page1, "Moi");
    QCOMPARE(retour.x, 408.0);
    QCOMPARE(retour.y, 179.0);
    QCOMPARE(retour.taille, 8.0);
    QCOMPARE(trouver(page1, "3 rue du Port").x, 408.0);
    // A long address line on this envelope: the size goes down, not below 10.
    const PassageTexte long_ = trouver(textes(d, 2), "Entreprise");
    QVERIFY(long_.taille < 12.0 && long_.taille >= 10.0);
  }

  // On the smallest envelope the size already starts at 10, and the wide name and five address
  // lines overflow it; the font still must not shrink further. The return address is left unset
  // because it is printed at size 8, as the previous test shows, and would fail the loop over
  // every passage.
  void plancherDeLaTaille() {
    QList<int> pos;
    const QByteArray t =
        bottin({{QString(30, 'W'), "Une adresse très longue qui déborde\r\nligne 2\r\nligne 3\r\nligne 4\r\nligne 5"}}, pos);
    ChoixEnveloppes c;
    c.hauteur = 8.5;
    c.largeur = 16.5;
    c.police = QStringLiteral("Arial");
    c.paysage = true;
    QVERIFY(ImprimerEnveloppes(imprimante(), t, pos, c));
    const DocumentImprimé &d = imprimante().documentsCapturés().last();
    QCOMPARE(d.pages[0].orientation, int(vbPRORLandscape));
    for (const PassageTexte &x : d.textes) QCOMPARE(x.taille, 10.0);
  }

  void listeNomSeul() {
    QList<int> pos;
    const QByteArray t = bottin({{"Anne", "adresse", "infos", "555-1111"}, {"Bruno"}}, pos);
    // The date is passed in rather than read from the clock, so the expected title stays fixed.
    // With these flags only the names come out, although Anne also has an address, information and
    // a telephone number.
    QVERIFY(ImprimerListe(imprimante(), t, pos, "100000001", QDate(2026, 3, 5), QStringLiteral("Arial")));
    const DocumentImprimé &d = imprimante().documentsCapturés().last();
    QCOMPARE(d.pages.size(), 1);
    QStringList vus;
    // Empty passages are skipped, and the weight is folded into the text so that one comparison
    // checks content, order and bold together.
    for (const PassageTexte &x : d.textes)
      if (!x.texte.isEmpty()) vus << versÉcran(x.texte) + (x.gras ? " (gras)" : "");
    QCOMPARE(vus, (QStringList{"Bottin des contacts (5 mars 2026) (gras)", "Nom : Anne (gras)", "Nom : Bruno (gras)"}));
    QCOMPARE(d.textes[0].taille, 12.0);
  }

  void listeComplete() {
    QList<int> pos;
    const QString info = QStringLiteral("Une information assez longue pour tenir sur plusieurs lignes de la page, ") +
                         QStringLiteral("car elle raconte toute une histoire sans jamais s'arrêter avant la fin.");
    QByteArray t = bottin({{"Anne", "12 rue\r\nQuébec", info, "", "555-2222", "555-3333", "", "a@b.ca", "ab.ca"}},
                                pos);
    // The category is not among the nine fields of the helper's lists, so it is written afterwards
    // at the position the helper returned.
    ÉcrireChampContact(t, pos[0], ContactCatégorie, depuisÉcran("Professionnels"));
    QVERIFY(ImprimerListe(imprimante(), t, pos, "111111111", QDate(2026, 3, 5), QStringLiteral("Arial")));
    const DocumentImprimé &d = imprimante().documentsCapturés().last();
    QList<QByteArray> lignes;
    for (const PassageTexte &x : d.textes) lignes << x.texte;
    QVERIFY(lignes.contains("Adresse : 12 rue"));
    // Further address lines are indented by 14 blanks and carry no label.
    QVERIFY(lignes.contains(Space(14) + depuisÉcran("Québec")));
    // The information wrapped behind 44 blanks.
    int info44 = 0;
    for (const QByteArray &l : lignes) {
      if (l.startsWith(Space(44))) ++info44;
      // Each printed line has to be narrower than the page, which is what makes the long
      // information wrap.
      QVERIFY(imprimante().TextWidth(l) < imprimante().Width());
    }
    QVERIFY(info44 >= 1);
    // Telephone 1 empty: the second one at column 50.
    const auto tel = std::find_if(d.textes.begin(), d.textes.end(), [](const PassageTexte &x) {
      return x.texte == depuisÉcran("Téléphone : ");
    });
    QVERIFY(tel != d.textes.end());
    const auto tel2 = std::find_if(d.textes.begin(), d.textes.end(), [](const PassageTexte &x) {
      return x.texte == depuisÉcran("Téléphone : 555-2222");
    });
    QVERIFY(tel2 != d.textes.end());
    // The label of the empty first number is still printed, and the second number sits on the same
    // line further right instead of moving into its place.
    QCOMPARE(tel2->y, tel->y);
    QVERIFY(tel2->x > 3000);
    QVERIFY(!tel2->gras);
    QVERIFY(lignes.contains("Courriel : a@b.ca"));
    // The contact holds only "ab.ca"; the scheme is added when printing.
    QVERIFY(lignes.contains("Site Web : http://ab.ca"));
    // The category is printed padded to 29 characters, so the trailing blanks belong to the
    // expected line.
    QVERIFY(lignes.contains(depuisÉcran("Catégorie : ") + LSet("Professionnels", 29)));
    QVERIFY(lignes.contains(depuisÉcran("Télécopieur : ")));
  }

  // The web site as the contacts screen shows it: after "http://", or whole
  // with its own https scheme.
  void siteWebDeLaListe_data() {
    QTest::addColumn<QString>("boîte");
    QTest::addColumn<QByteArray>("ligne");
    QTest::newRow("http") << "http://ab.ca/page" << QByteArray("Site Web : http://ab.ca/page");
    QTest::newRow("https") << "https://ab.ca/page" << QByteArray("Site Web : https://ab.ca/page");
  }
  void siteWebDeLaListe() {
    QFETCH(QString, boîte);
    QFETCH(QByteArray, ligne);
    QList<int> pos;
    const QByteArray t = bottin({{"Anne", "", "", "", "", "", "", "", boîte}}, pos);
    QVERIFY(ImprimerListe(imprimante(), t, pos, "111111111", QDate(2026, 3, 5), QStringLiteral("Arial")));
    QList<QByteArray> lignes;
    for (const PassageTexte &x : imprimante().documentsCapturés().last().textes) lignes << x.texte;
    // On failure the message shows the printed lines joined by bars.
    QVERIFY2(lignes.contains(ligne), lignes.join('|').constData());
  }

  void pagesDeLaListe() {
    QList<int> pos;
    QList<QStringList> contacts;
    // Sixty blocks of several lines each are enough to fill at least three pages, so that first,
    // middle and last pages are covered.
    for (int i = 0; i < 60; ++i)
      contacts << QStringList{QStringLiteral("Contact %1").arg(i), QStringLiteral("1 rue\r\nVille\r\nPays"), "",
                              "555-0000"};
    const QByteArray t = bottin(contacts, pos);
    Imprimante &p = imprimante();
    QVERIFY(ImprimerListe(p, t, pos, "111100001", QDate(2026, 3, 5), QStringLiteral("Arial")));
    const DocumentImprimé &d = p.documentsCapturés().last();
    QVERIFY(d.pages.size() >= 3);
    // The lower limit for contact blocks lies 1650 units above the page's bottom edge; the page
    // number is expected 300 units below that limit.
    const double bas = d.pages[0].hauteur - 1650;
    for (int page = 1; page <= d.pages.size(); ++page) {
      const QList<PassageTexte> l = textes(d, page);
      QCOMPARE(versÉcran(l[0].texte), "Bottin des contacts (5 mars 2026)");
      QCOMPARE(l[0].y, 700.0);
      bool numéro = false;
      for (const PassageTexte &x : l) {
        // The height tells the page number from the contact text. Everything else must end above
        // the limit, with one unit of tolerance for rounding.
        if (x.y == bas + 300) {
          numéro = true;
          QCOMPARE(x.texte, QByteArray::number(page));
        } else {
          // No block reaches the page-number area.
          QVERIFY2(x.y + p.TextHeight() <= bas + 1, x.texte.constData());
        }
      }
      // The first page carries no number; numbering shows from page 2 on.
      QCOMPARE(numéro, page > 1);
    }
  }
};

// The GUI variant of the test main is used because printing and measuring text need fonts.
QTEST_MAIN(TestImpressionBottin)
#include "tst_impressionbottin.moc"
