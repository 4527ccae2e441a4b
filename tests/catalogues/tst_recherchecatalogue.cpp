/*
 * Prints search results on a printer in capture mode and checks the recorded pages: what text is
 * on them, where it stands and where pages break. The printing tests build a store in memory with
 * magasin, hand its record positions to imprimer, then read the passages of the captured document
 * back. The printer is one shared object, so init resets the state and turns capture on before
 * each test. The remaining tests call the line cutter, the texts by kind, the category filter and
 * the date wording directly.
 */
#include <QtTest>

#include "catalogues/catalogue.h"
#include "catalogues/recherchecatalogue.h"
#include "core/etat.h"
#include "platform/boites.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {


// A store of the kind with the records given as their text fields.
struct Magasin {
  // texte2 stays empty for kind 0, whose Catalogue is built on texte alone.
  QByteArray texte, texte2;
  // In the order of the records given, so positions[0] is the first of them.
  QList<int> positions;
};
Magasin magasin(int type, const QList<QStringList> &fiches) {
  Magasin m;
  // The catalogue writes straight into m's texts: what the loop stores is there when m is
  // returned.
  Catalogue c = type == 0 ? Catalogue(0, m.texte) : Catalogue(type, m.texte, &m.texte2);
  c.PréparerEntête();
  for (const QStringList &f : fiches) {
    // Asked again for each record, once the one before is written, so that each gets its own
    // place.
    const int p = c.PlaceLibre();
    for (int i = 0; i < f.size(); ++i) c.ÉcrireChamp(p, i, depuisÉcran(f[i]));
    c.ÉcrireCatégorie(p, 'A');
    m.positions << p;
  }
  return m;
}

// Records of three fields: title, date, description. The day is 1 + i % 28, so record 1 is dated
// 2001-01-02 and record 28 is back at 2001-01-01, which keeps the dates valid for any n.
QList<QStringList> souvenirs(int n, int lignesDeDescription) {
  QList<QStringList> l;
  for (int i = 0; i < n; ++i) {
    QStringList d;
    // Paragraphs count from 0: with six of them the last is "Paragraphe 5", which the test of
    // whole blocks looks for.
    for (int k = 0; k < lignesDeDescription; ++k) d << QStringLiteral("Paragraphe %1 du souvenir %2.").arg(k).arg(i);
    l << QStringList{QStringLiteral("Souvenir %1").arg(i), QStringLiteral("2001-01-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                     d.join(QStringLiteral("\r\n"))};
  }
  return l;
}

}  // namespace

class TestImpressionRecherche : public QObject {
  Q_OBJECT

  const DocumentImprimé &imprimer(int type, const Magasin &m, const QList<int> &positions) {
    ImpressionRecherche i;
    i.type = type;
    // A fixed day, so the title's date is known: "(15 juin 2026)".
    i.aujourdhui = QDate(2026, 6, 15);
    i.critères = {"Catégorie :  Toutes les catégories ", "Date : aucune", depuisÉcran("Suite de caractères : (aucun caractère)")};
    imprimante().documentsCapturés().clear();
    // QVERIFY leaves its function with a bare return, which a function returning a reference
    // cannot do, hence the lambda. A failure is recorded, but only the lambda is left.
    [&] { QVERIFY(ImprimerRecherche(imprimante(), i, m.texte, m.texte2, positions)); }();
    return imprimante().documentsCapturés().last();
  }
  // Height of a line in the plain size 10 font. It changes the shared printer's font and leaves it
  // so.
  static double hauteurLigne() {
    Imprimante &p = imprimante();
    p.FontSize = 10;
    p.FontBold = false;
    return p.TextHeight();
  }

 private slots:
  void initTestCase() { préparerBoîtesDeTest(); }
  void init() {
    réinitialiserPourTests();
    // After the reset, since imprimer reads its document from the capture.
    imprimante().activerCapture(true);
  }

  // The page title is the first line of every page, 700 twips from the top.
  void titreDePageA700() {
    const Magasin m = magasin(0, souvenirs(40, 6));
    const DocumentImprimé &d = imprimer(0, m, m.positions);
    // With a single page the loop below would prove nothing about the following ones.
    QVERIFY(d.pages.size() >= 2);
    // Pages are asked for by number, from 1, while d.pages is indexed from 0.
    for (int page = 1; page <= d.pages.size(); ++page) {
      const QList<PassageTexte> textes = d.textesDeLaPage(page);
      const auto titre = std::find_if(textes.begin(), textes.end(),
                                      [](const PassageTexte &t) { return t.texte.startsWith("Album des souvenirs ("); });
      QVERIFY(titre != textes.end());
      QCOMPARE(titre->y, 700.0);
      QCOMPARE(titre->x, 800.0);
      for (const PassageTexte &t : textes)
        if (!t.texte.trimmed().isEmpty()) QVERIFY2(t.y >= 700, t.texte.constData());
    }
  }

  void unePageSansNumero() {
    const Magasin m = magasin(0, souvenirs(2, 1));
    const DocumentImprimé &d = imprimer(0, m, m.positions);
    QCOMPARE(d.pages.size(), 1);
    const QByteArray tout = d.toutLeTexte();
    QVERIFY(tout.contains("Album des souvenirs (15 juin 2026)"));
    QVERIFY(tout.contains(depuisÉcran("Critères de la recherche")));
    QVERIFY(tout.contains("Titre du souvenir : Souvenir 1"));
    QVERIFY(tout.contains("Date : 2001-01-02"));
    QVERIFY(tout.contains("Description du souvenir : Paragraphe 0 du souvenir 1."));
    // Compares whole passages: "Souvenir 1" may be there, a lone page number may not.
    for (const PassageTexte &t : d.textes) QVERIFY(t.texte != "1");
    QCOMPARE(d.traits.size(), 1);  // the criteria's line
  }

  void pagesNumeroteesEtBlocsEntiers() {
    const Magasin m = magasin(0, souvenirs(40, 6));
    const DocumentImprimé &d = imprimer(0, m, m.positions);
    QVERIFY(d.pages.size() >= 3);
    // The lowest point the text may reach, 1650 above the page's bottom; the number is expected
    // 300 below it.
    const double B = d.pages[0].hauteur - 1650;
    const double h = hauteurLigne();
    for (int page = 1; page <= d.pages.size(); ++page) {
      const QList<PassageTexte> textes = d.textesDeLaPage(page);
      // The page's header on every page, the criteria on the first only.
      QVERIFY(std::any_of(textes.begin(), textes.end(),
                          [](const PassageTexte &t) { return t.texte.startsWith("Album des souvenirs (") && t.gras; }));
      const bool critères = std::any_of(textes.begin(), textes.end(), [](const PassageTexte &t) {
        return t.texte == depuisÉcran("Critères de la recherche");
      });
      QCOMPARE(critères, page == 1);
      const QByteArray numéro = QByteArray::number(page);
      bool numéroVu = false;
      for (const PassageTexte &t : textes) {
        // The height counts as well as the text, so the same digits higher on the page are not
        // taken for the page number.
        if (t.texte == numéro && t.y >= B) {
          numéroVu = true;
          QCOMPARE(t.y, B + 300);
          continue;
        }
        // Nothing else reaches the page number's area.
        QVERIFY2(t.y + h <= B + 1, t.texte.constData());
      }
      QCOMPARE(numéroVu, page >= 2);
    }
    // Each block on one page: its title and its last paragraph together.
    for (int i = 0; i < 40; ++i) {
      int pageTitre = 0, pageFin = 0;
      // Compared whole, so "Souvenir 1" does not match "Souvenir 10"; in fin the closing full stop
      // does the same work.
      const QByteArray titre = "Titre du souvenir : Souvenir " + QByteArray::number(i);
      const QByteArray fin = "Paragraphe 5 du souvenir " + QByteArray::number(i) + ".";
      for (const PassageTexte &t : d.textes) {
        if (t.texte == titre) pageTitre = t.page;
        if (t.texte.endsWith(fin)) pageFin = t.page;
      }
      // 0 means not found. Without this check, a title and an ending both missing would compare
      // equal.
      QVERIFY(pageTitre > 0);
      QCOMPARE(pageFin, pageTitre);
    }
  }

  void ficheBlanchieOuHorsDuTexteSautee() {
    Magasin m = magasin(5, {{"Tarte", "8", "Lucie", "Sucre", "Mélanger."}, {"Pain", "2", "Jean", "Farine", "Pétrir."}});
    // The record is blanked in m.texte, but its position stays in the list, so the print still
    // receives it.
    Catalogue(5, m.texte, &m.texte2).BlanchirFiche(m.positions[0]);
    // The blanked record and position 100 come before and between, so "Pain" is printed only if
    // the print goes on after each of them.
    const DocumentImprimé &d = imprimer(5, m, {m.positions[0], 100, m.positions[1]});
    const QByteArray tout = d.toutLeTexte();
    QVERIFY(tout.contains("Le livre de recettes (15 juin 2026)"));
    QVERIFY(!tout.contains("Tarte"));
    QVERIFY(tout.contains("Titre de la recette : Pain"));
    QVERIFY(tout.contains("Portions : 2"));
    QVERIFY(tout.contains("Origine ou auteur : Jean"));
    QVERIFY(tout.contains(depuisÉcran("Ingrédients spécifiques : Farine")));
    QVERIFY(tout.contains("Description de la recette"));
    QVERIFY(tout.contains(depuisÉcran("        Pétrir.")));
  }

  void recetteLaPlusLongueImprimeeEntiere() {
    QStringList paragraphes;
    QString d;
    // Paragraphs are added until the text has at least 2300 characters, breaks included.
    for (int k = 0; d.size() < 2300; ++k) {
      const QString p = QStringLiteral("Étape %1 : verser la farine puis mélanger doucement la pâte à la main.").arg(k);
      paragraphes << p;
      d += (d.isEmpty() ? QString() : QStringLiteral("\r\n")) + p;
    }
    Magasin m = magasin(5, {{"Gâteau", "12", "Mamie", "Beurre", d}});
    Catalogue c(5, m.texte, &m.texte2);
    // The print is compared with what the store kept, not with d, which may be longer than the
    // field.
    const QByteArray stockée = c.LireChamp(m.positions[0], 4);
    QVERIFY(stockée.size() >= 2170);  // the longest, less a trailing blank
    const DocumentImprimé &doc = imprimer(5, m, m.positions);
    QByteArray imprimée;
    bool dansDescription = false;
    for (const PassageTexte &t : doc.textes) {
      if (t.texte == "Description de la recette") {
        dansDescription = true;
        continue;
      }
      if (!dansDescription || t.texte.isEmpty()) continue;
      QVERIFY2(t.texte.startsWith("        "), t.texte.constData());
      // Takes off the eight blanks of the indent and adds one, so that the last word of a line
      // does not join the first of the next.
      imprimée += t.texte.mid(8) + ' ';
    }
    // Every word of the stored description, in order.
    QCOMPARE(imprimée.simplified(), QByteArray(stockée).replace("\r\n", " ").simplified());
  }

  void coupureDesLignes_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("retrait");
    QTest::newRow("un paragraphe long") << QString(60, 'x').replace(QLatin1Char('x'), QStringLiteral("mot ")) << 8;
    // The empty paragraph in the middle must still give a line of its own.
    QTest::newRow("paragraphes") << QStringLiteral("court\r\n\r\n") + QString(50, 'x').replace("x", "deux ") << 36;
    QTest::newRow("un mot plus large que la ligne") << QString(200, 'w') << 8;
    QTest::newRow("un mot trop large entre deux") << QStringLiteral("avant ") + QString(200, 'w') + " après" << 36;
    QTest::newRow("le dernier mot passe la marge") << QString(15, 'x').replace("x", "mot ") + QString(40, 'z') << 8;
    // The blank before the last word fits, the word after it does not, the
    // word alone does: it goes to the next line.
    Imprimante &p = imprimante();
    // The same size as in coupureDesLignes: n is measured here and must hold there.
    p.FontSize = 10;
    // Ends as the largest count of z that fits in 6000 after eight blanks: n rises as long as one
    // more letter still fits. With "mot " before it, the word is then too wide.
    int n = 1;
    while (p.TextWidth(QByteArray(8, ' ') + QByteArray(n + 1, 'z')) <= 6000) ++n;
    QTest::newRow("le mot après le dernier blanc passe la marge") << "mot " + QString(n, 'z') << 8;
  }
  void coupureDesLignes() {
    QFETCH(QString, texte);
    QFETCH(int, retrait);
    Imprimante &p = imprimante();
    p.FontSize = 10;
    const double largeur = 6000;
    const QByteArray r(retrait, ' ');
    // The same indent is passed twice, so each line must begin with it and mid(retrait) can take
    // it off.
    const QList<QByteArray> lignes = CouperDescription(p, depuisÉcran(texte), r, r, largeur);
    QByteArray rejoint;
    for (const QByteArray &l : lignes) {
      QVERIFY(l.startsWith(r));
      QVERIFY2(p.TextWidth(l) <= largeur, l.constData());
      rejoint += l.mid(retrait);
    }
    // Every character, in order (a word too wide is cut inside).
    auto sansBlancs = [](QByteArray t) { return t.replace(' ', "").replace("\r\n", ""); };
    QCOMPARE(sansBlancs(rejoint), sansBlancs(depuisÉcran(texte)));
    // At least one line a paragraph: "court", the empty one and the long one have two breaks,
    // hence three lines or more.
    QCOMPARE(lignes.size() >= depuisÉcran(texte).count("\r\n") + 1, true);
  }

  void textesParGenre_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("quatrième");
    QTest::addColumn<QString>("nomCourt");
    QTest::newRow("musique") << 1 << "Le disque ou la cassette" << "Une chanson ou une pièce contiendra l'expression suivante."
                             << "Référence";
    QTest::newRow("logiciels") << 4 << "Le logiciel"
                               << "Les fonctions et l'évaluation contiendront l'expression suivante." << "Référence";
    QTest::newRow("recettes") << 5 << "La recette" << "La description de la recette contiendra l'expression suivante."
                              << "Portions";
    QTest::newRow("carnet") << 6 << "La note" << "L'information contiendra l'expression suivante." << "Date";
  }
  void textesParGenre() {
    QFETCH(int, type);
    QFETCH(QString, article);
    QFETCH(QString, quatrième);
    QFETCH(QString, nomCourt);
    const TextesRecherche &t = textesRecherche(type);
    QCOMPARE(t.article, article);
    // Index 3 is the fourth criterion, the one whose wording the rows give.
    QCOMPARE(t.critères[3], quatrième);
    QCOMPARE(t.nomCourt, nomCourt);
    QCOMPARE(t.noms.size(), 4);
  }

  // The chosen category admits its own code only; all categories admit every record.
  void categorieDesFichesSansCode_data() {
    QTest::addColumn<int>("valeur");
    QTest::addColumn<char>("code");
    QTest::addColumn<bool>("admise");
    // 30 stands for all the categories; the other rows give the category's letter as a number.
    QTest::newRow("toutes, une catégorie") << 30 << 'C' << true;
    QTest::newRow("toutes, sans code") << 30 << ' ' << true;
    QTest::newRow("la même") << int('C') << 'C' << true;
    // A record without a code is refused by a chosen category, though the row above admits it
    // under all.
    QTest::newRow("sans code") << int('C') << ' ' << false;
    QTest::newRow("une autre") << int('C') << 'D' << false;
  }
  void categorieDesFichesSansCode() {
    QFETCH(int, valeur);
    QFETCH(char, code);
    QFETCH(bool, admise);
    QCOMPARE(CatégorieConvient(valeur, code), admise);
  }

  void datesEnLettres() {
    QCOMPARE(DateEnLettres("2001-12-25"), depuisÉcran("25 décembre 2001"));
    // Without a year, the day and month alone are written, and 29 February is accepted.
    QCOMPARE(DateEnLettres("02-29"), depuisÉcran("29 février"));
  }
};

QTEST_MAIN(TestImpressionRecherche)
#include "tst_recherchecatalogue.moc"
