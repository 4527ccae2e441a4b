/*
 * Runs the commit of a sale against real data files and checks what the disk holds afterwards. A
 * test builds records as byte strings, préparer writes them to a .ACH file (and year lines to a
 * .VEN file) and opens them as the program does, calculer turns the typed input into a
 * RésultatVente, and EnregistrerVente commits it. surDisque then reads both files back, so the
 * checks rest on the files as well as on memory. The portfolio, the settings and the state are
 * global, which is why séance resets them before a file is opened, and calculer must run after
 * préparer because it reads the record as the opening left it.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

#include <memory>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/enregistrementvente.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"
#include "support/support.h"
#include "portfolio/fichierportefeuille.h"

namespace {

// One account entry of 31 bytes: the code byte 161, then the name padded to 30. The keys built
// below start with the same byte, which ties the records to this account.
const QByteArray Comptes = QByteArray(1, char(161)) + LSet("Courtier Nord", 30);

// A record from "position:width=text|..." of the account "Courtier Nord".
QByteArray ficheDe(int type, const QByteArray &titre, const QByteArray &champs) {
  // The key is built from the account byte, the type and the title; the fields are then written
  // over the new record at their positions.
  QByteArray f = NouvelleFiche(FaireClé(char(161), CodeType(type), titre));
  for (const QByteArray &c : champs.split('|')) {
    // Skips an empty part, so an empty field string gives a record with nothing but its key.
    if (c.isEmpty()) continue;
    // The first ':' and the first '=' cut the part in three. For "113:16=5000" they are at 3 and
    // 6, which gives position 113, width 16 and text "5000".
    const int deux = static_cast<int>(c.indexOf(':')), égal = static_cast<int>(c.indexOf('='));
    ÉcrireChamp(f, ChampFiche{c.left(deux).toInt(), c.mid(deux + 1, égal - deux - 1).toInt()}, c.mid(égal + 1));
  }
  return f;
}

// The amount is derived from the two other numbers, so 4 units at 10 give 40 and the tranche
// agrees with itself. Dates are numbers written year, month, day, such as 20200110.
TrancheAchat tranche(double date, double quantité, double prix) {
  TrancheAchat t;
  t.date = date;
  t.quantité = quantité;
  t.prix = prix;
  t.montant = quantité * prix;
  t.réinvesti = 0;
  return t;
}

// Builds a share record whose quantity and cost are the sums of its tranches, as the sale reads
// both. Tranches of 4 at 10 and 4 at 20 give a quantity of 8 and a cost of 120. The tranches are
// appended behind the fixed part in the order given, which lets a test pass them out of date
// order.
QByteArray action(const QByteArray &titre, const QList<TrancheAchat> &tranches) {
  QByteArray f = NouvelleFiche(FaireClé(char(161), CodeType(TypeActions), titre));
  double Q = 0, C = 0;
  for (const TrancheAchat &t : tranches) {
    Q += t.quantité;
    C += t.montant;
    f += CoderTranche(t);
  }
  ÉcrireNombre(f, Champs::Quantité, Q);
  ÉcrireNombre(f, Champs::Coût, C);
  ÉcrireChamp(f, Champs::Cours, "25");
  return f;
}

// A fund no booking touches: the second record of every file.
QByteArray témoin() { return ficheDe(TypeDivers, "Temoin", "113:16=900|129:16=800|161:8=20190101|169:8=20190101"); }

// What the two files hold, decompressed. fiches and cours run in parallel: the quote line at an
// index belongs to the record at the same index. lignes holds the year lines of the .VEN file.
struct Contenu {
  QList<QByteArray> fiches, cours;
  QList<QByteArray> lignes;
};

QByteArray lireTexte(const QString &chemin) {
  QByteArray t;
  LireFichierCompressé(t, chemin, 0);
  return t;
}

// Cuts at the line feed and drops the carriage return and the empty lines, so the CRLF that ends
// the file adds no last entry and surDisque can count on fixed line positions.
QList<QByteArray> lignesDe(const QByteArray &texte) {
  QList<QByteArray> l;
  for (QByteArray x : texte.split('\n')) {
    if (x.endsWith('\r')) x.chop(1);
    if (!x.isEmpty()) l << x;
  }
  return l;
}

// The raw bytes, still compressed, for comparing a file with itself before and after. A file that
// can't be opened gives a text of its own, so it isn't taken for an empty file.
QByteArray octets(const QString &chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

// The records of a year line as "date:nature:amount" for the title.
QStringList duTitre(const QByteArray &ligne, const QByteArray &titre) {
  QStringList l;
  // The first four bytes are the year; records of fixed length follow. The bound stops before an
  // incomplete record at the end of the line.
  for (qsizetype i = 4; i + LongueurFicheRevenu <= ligne.size(); i += LongueurFicheRevenu) {
    const FicheRevenu f(ligne.mid(i, LongueurFicheRevenu));
    if (Trim(f.champ(ChampsRevenu::Titre)) != titre) continue;
    // An interest entry comes out as "2022-05-20:i71:35.5", with the days counted after the i. A
    // bond sale has its proceeds in the middle field and nothing in the last, as in
    // "2022-05-20:2575.5:".
    l << QString::fromLatin1(f.champ(ChampsRevenu::Date) + ':' + Trim(f.champ(ChampsRevenu::Nature)) + ':' +
                             Trim(f.champ(ChampsRevenu::Montant)));
  }
  return l;
}

}  // namespace

class TestEnregistrementVente : public QObject {
  Q_OBJECT
  std::unique_ptr<DossierTest> dossier;

  // The base name must be the one séance puts into NomFichier, or the program would open another
  // file than the one written here.
  QString chemin(const char *extension) const { return dossier->chemin(QStringLiteral("maison") + extension); }

  // The data file on disk, then opened as the sale screen opens it (the
  // opening books the interest due).
  void préparer(const QList<QByteArray> &fiches, const QList<QByteArray> &lignes) {
    // Three lines come before the records: the consistency line, the line of zeros and the
    // accounts. surDisque starts at index 3 for that reason.
    QByteArray t = AvecChampsCohérence(ModèleBloc(), Comptes) + CRLF + QByteArray(50, '0') + CRLF + Comptes + CRLF;
    // A record is followed by its quote line. The index ends the quote, giving "20240102 250" and
    // "20240102 251", so a test can tell whose quote line was kept.
    for (int i = 0; i < fiches.size(); ++i) t += fiches[i] + CRLF + "20240102 25" + QByteArray::number(i) + CRLF;
    QVERIFY(EcrireFichierCompressé(t, chemin(".ACH"), dossier->chemin() + "/") == RésultatÉcriture::Écrit);
    // Without year lines no revenue file is written here; the opening has to create it when it
    // books interest.
    if (!lignes.isEmpty()) {
      QByteArray v;
      for (const QByteArray &l : lignes) v += l + CRLF;
      QVERIFY(EcrireFichierCompressé(v, chemin(".VEN"), dossier->chemin() + "/") == RésultatÉcriture::Écrit);
    }
    OuvrirFichier();
    QCOMPARE(magasins().ÉchecOuverture, false);
    QVERIFY(!état().NomFichier.isEmpty());
  }

  // The sale of the first record as the panel would compute it.
  RésultatVente calculer(const QByteArray &date, const QByteArray &champ1, double frais, int objet,
                         double saisie) {
    // EnregistrerVente is handed the result alone, so the record being sold has to be selected in
    // the global portfolio first. It is the one at index 0, with the untouched fund behind it.
    Portefeuille &p = portefeuille();
    p.PlacementCourant = 0;
    const QByteArray &f = p.Placements[0];
    p.TypePlacement = TypeFiche(f);
    SaisieVente s;
    s.date = date;
    // The text of the first field is passed on twice, as a value and as empty or not, because an
    // empty field is a different input from a typed zero.
    s.prix = ValeurSaisie(champ1);
    s.prixVide = champ1.isEmpty();
    s.frais = frais;
    s.objet = static_cast<ObjetVente>(objet);
    // The typed number goes to the quantity for objet 1 and to the amount for objet 2. With objet
    // 0 both stay at zero, as in the rows that sell the whole title or withdraw from a
    // certificate.
    s.quantité = objet == 1 ? saisie : 0;
    s.montant = objet == 2 ? saisie : 0;
    return CalculVente(f, p.ListeComptes, LireTranchesVente(f), s);
  }

  Contenu surDisque() {
    Contenu c;
    const QList<QByteArray> a = lignesDe(lireTexte(chemin(".ACH")));
    // From index 3 on, records and quote lines alternate. The condition comes to i < a.size(), so
    // a last record without its quote line is still counted, with an empty text as its quote.
    for (int i = 3; i + 1 < a.size() + 1; i += 2) {
      c.fiches << a[i];
      c.cours << a.value(i + 1);
    }
    c.lignes = lignesDe(lireTexte(chemin(".VEN")));
    return c;
  }

 private slots:
  void initTestCase() { préparerBoîtesDeTest(); }

  // Qt Test calls this before every data row, so a row starts with a folder of its own and can't
  // see the files of the row before.
  void init() {
    dossier = std::make_unique<DossierTest>();
    séance();
  }

 private:
  // A run of the program on the data file of the test folder.
  void séance() {
    // The reset comes first because the lines after it fill the global state it clears. The folder
    // is left alone, which lets venteTuee call séance again to play a second run on the same
    // files.
    réinitialiserPourTests();
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    auto &é = état();
    é.NomFichier = "maison";
    é.DateConfirmée = true;
    annoncerÉcranOuvert(QStringLiteral("ventes"));
    InstallerContrôleMotPasse({});
    // The expected figures hang on this day: the certificate withdrawn on 25 May 2022 has earned
    // 40 days since its payment of 15 April.
    fixerAujourdhui(QDate(2022, 5, 25));
  }

 private slots:
  // Runs after a row even when it failed halfway. The write fault and the hook are global and
  // would otherwise hit the next row, and a folder left read-only could not be emptied.
  void cleanup() {
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    chemins_essai::échecAprèsOctets = -1;
    enregistrementvente_essai::entreLesÉcritures = {};
    if (dossier) QFile::setPermissions(dossier->chemin(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // The commit on the files, read back from disk: what the year line of the
  // sale holds for the title after the re-read, what stays of the record.
  void enregistrer_data() {
    QTest::addColumn<QByteArray>("fiche");
    QTest::addColumn<QByteArrayList>("lignes");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("champ1");
    QTest::addColumn<double>("frais");
    QTest::addColumn<int>("objet");
    QTest::addColumn<double>("saisie");
    QTest::addColumn<QStringList>("année");  // the title's records in the sale year's line
    QTest::addColumn<QByteArray>("coût");    // 129-144 after; empty: the record is gone

    // At 7.3 % a year, 5000 earns exactly 1 a day over 365 days, and a six-month coupon is 182.5.
    // The field at 294 holds the first coupon day, from which the opening books.
    const QByteArray obligation =
        "113:16=5000|129:16=4900|161:8=20200120|169:8=20300310|177:9=98|186:7=7.3|193:2=6|294:7=" +
        QByteArray::number(NuméroJour(2020, 3, 10));
    // 2500 at 102 is 2550; 71 days from 10 March at 0.5 a day add 35.5 and the fee takes 10, hence
    // 2575.5. The coupon of September is halved to 91.25 while its period stays at 182.5 days, and
    // half of the cost of 4900 is left.
    QTest::newRow("obligation avec intérêts: la vente, son intérêt, les coupons suivants sur le reste")
        << ficheDe(10, "Obligation", obligation) << QByteArrayList{} << QByteArray("2022-05-20")
        << QByteArray("102") << 10.0 << 1 << 2500.0
        << QStringList{"2022-03-10:i 182.5:182.5", "2022-05-20:2575.5:", "2022-05-20:i71:35.5",
                       "2022-09-10:i 182.5:91.25"}
        << QByteArray("2450");
    // The coupon of 10 March is already booked for the full capital, so the sale adds no accrued
    // interest of its own. The later coupons go with the title.
    QTest::newRow("obligation le jour du coupon: la vente seule, le titre parti")
        << ficheDe(10, "Obligation", obligation) << QByteArrayList{} << QByteArray("2022-03-10")
        << QByteArray("100") << 0.0 << 0 << 0.0 << QStringList{"2022-03-10:i 182.5:182.5", "2022-03-10:5000:"}
        << QByteArray();

    // The first payment, three months after the settlement of 15 January 2020; the three
    // certificate rows share it.
    const QByteArray premier = "|294:7=" + QByteArray::number(NuméroJour(2020, 4, 15));
    const QByteArray certificat =
        "113:16=5000|129:16=5000|161:8=20200115|169:8=20250115|177:1=0|186:7=3.65|193:2=3" + premier;
    // 5000 at 3.65 % pays 45.625 a quarter. The 2000 withdrawn earn 0.2 a day, so 40 days give 8,
    // and the 3000 left pay 27.375 from July on. The withdrawal itself gets no entry in the year
    // line, just its interest.
    QTest::newRow("certificat avec intérêts: les paiements suivants sur le capital restant")
        << ficheDe(4, "Certificat", certificat) << QByteArrayList{} << QByteArray("2022-05-25")
        << QByteArray("2000") << 0.0 << 0 << 0.0
        << QStringList{"2022-01-15:i 91.25:45.625", "2022-04-15:i 91.25:45.625", "2022-05-25:i40:8",
                       "2022-07-15:i 91.25:27.375", "2022-10-15:i 91.25:27.375"}
        << QByteArray("3000");
    // The payment of 15 April stays at 45.625, since the whole capital earned it, and the lower
    // amount starts with July. No days have run since the payment, so no interest entry is added.
    QTest::newRow("retrait partiel un jour de paiement: aucune fiche, rien en double")
        << ficheDe(4, "Certificat", certificat) << QByteArrayList{} << QByteArray("2022-04-15")
        << QByteArray("2000") << 0.0 << 0 << 0.0
        << QStringList{"2022-01-15:i 91.25:45.625", "2022-04-15:i 91.25:45.625", "2022-07-15:i 91.25:27.375",
                       "2022-10-15:i 91.25:27.375"}
        << QByteArray("3000");
    // The payment of 15 January 2022 falls after the withdrawal and may not stay in the files.
    // From 15 October to 25 November is 41 days, at 0.5 a day 20.5.
    QTest::newRow("certificat échu retiré à une date antérieure")
        << ficheDe(4, "Certificat", "113:16=5000|129:16=5000|161:8=20200115|169:8=20220115|177:1=0|186:7=3.65|193:2=3" + premier)
        << QByteArrayList{} << QByteArray("2021-11-25") << QByteArray("") << 0.0 << 0 << 0.0
        << QStringList{"2021-01-15:i 91.25:45.625", "2021-04-15:i 91.25:45.625", "2021-07-15:i 91.25:45.625",
                       "2021-10-15:i 91.25:45.625", "2021-11-25:i41:20.5"}
        << QByteArray();

    const QByteArray hypothécaire =
        "113:16=5000|129:16=3900|161:8=20200115|169:8=20351215|177:9=100|186:7=7.3|193:2=3|294:7=" +
        QByteArray::number(NuméroJour(2020, 3, 15));
    // The 4000 in the fee column is not deducted as a fee for this type. It is scaled by the share
    // sold: 2500 of 5000 at a price of 100 gives 2000, and 87 days of interest at 0.5 bring the
    // entry to 2043.5. The payment of 15 June, five days later, is already halved.
    QTest::newRow("hypothécaire avant son paiement de clôture")
        << ficheDe(14, "Hypotheque", hypothécaire) << QByteArrayList{} << QByteArray("2022-06-10")
        << QByteArray("100") << 4000.0 << 1 << 2500.0
        << QStringList{"2022-03-15:i 91.25:91.25", "2022-06-10:2043.5:", "2022-06-10:i87:43.5",
                       "2022-06-15:i 91.25:45.625", "2022-09-15:i 91.25:45.625", "2022-12-15:i 91.25:45.625"}
        << QByteArray("1950");
    // Sold five days later, the same holding gets the full payment of 91.25 for June, the sale
    // stands at a plain 2000 and the halved amounts start in September.
    QTest::newRow("hypothécaire le jour de son paiement de clôture")
        << ficheDe(14, "Hypotheque", hypothécaire) << QByteArrayList{} << QByteArray("2022-06-15")
        << QByteArray("100") << 4000.0 << 1 << 2500.0
        << QStringList{"2022-03-15:i 91.25:91.25", "2022-06-15:i 91.25:91.25", "2022-06-15:2000:",
                       "2022-09-15:i 91.25:45.625", "2022-12-15:i 91.25:45.625"}
        << QByteArray("1950");

    // 8 shares at 25 less a fee of 10 give 190. The empty cost means that the record and its quote
    // line must be gone.
    QTest::newRow("actions vendues en entier: la fiche et sa ligne de cours parties")
        << action("Alpha", {tranche(20200110, 4, 10), tranche(20210315, 4, 20)}) << QByteArrayList{}
        << QByteArray("2022-05-25") << QByteArray("25") << 10.0 << 0 << 0.0 << QStringList{"2022-05-25:190:0"}
        << QByteArray();
    // The tranches are given newest first, to see that they come back in date order. The cost left
    // is taken at the average: 8 shares cost 120, or 15 a share, so the 3 left cost 45.
    QTest::newRow("actions vendues en partie: les tranches qui restent")
        << action("Alpha", {tranche(20210315, 4, 20), tranche(20200110, 4, 10)}) << QByteArrayList{}
        << QByteArray("2022-05-25") << QByteArray("25") << 0.0 << 1 << 5.0 << QStringList{"2022-05-25:125:0"}
        << QByteArray("45");
    // The sale needs a line for 2021 between the two present, so a new one has to be put in at its
    // place. With the first field empty the record's own value of 5000 is used, less 20 in fees.
    QTest::newRow("fonds protégé dans une année sans ligne")
        << ficheDe(21, "Protege", "113:16=5000|129:16=6000|145:8=20300101|161:8=20200101")
        << QByteArrayList{"2020" + QByteArray(180, 'x'), "2022" + QByteArray(180, 'y')} << QByteArray("2021-01-01")
        << QByteArray("") << 20.0 << 0 << 0.0 << QStringList{"2021-01-01:4980:"} << QByteArray();
  }
  void enregistrer() {
    QFETCH(QByteArray, fiche);
    QFETCH(QByteArrayList, lignes);
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, champ1);
    QFETCH(double, frais);
    QFETCH(int, objet);
    QFETCH(double, saisie);
    QFETCH(QStringList, année);
    QFETCH(QByteArray, coût);
    préparer({fiche, témoin()}, lignes);
    // Taken after the opening, not from the bytes passed in, because the opening books interest
    // and may change the records itself.
    const Contenu avant = surDisque();
    // The title starts at the third character of the record, behind the account byte and the type
    // code, and is 30 wide.
    const QByteArray titre = Trim(Mid(fiche, 3, 30));
    const RésultatVente r = calculer(date, champ1, frais, objet, saisie);
    const IssueEnregistrementVente issue = EnregistrerVente(r);
    // Compared before the flag, so that a refused sale shows its message in the test log.
    QCOMPARE(issue.message, QString());
    QVERIFY(issue.enregistrée);
    QVERIFY(Boites::vues().isEmpty());
    // No record stays selected after a commit: index 0 may by now belong to another title.
    QCOMPARE(portefeuille().PlacementCourant, -1);
    QCOMPARE(magasinPortefeuille().PortefeuilleModifié, false);

    const Contenu après = surDisque();
    // The other record and its quote line are untouched; a record gone
    // takes its quote line with it.
    QCOMPARE(après.fiches.size(), coût.isEmpty() ? 1 : 2);
    // The untouched fund is last whether the sold record stayed or went, so one check serves both
    // cases.
    QCOMPARE(après.fiches.last(), avant.fiches[1]);
    QCOMPARE(après.cours.last(), avant.cours[1]);
    if (!coût.isEmpty()) {
      QCOMPARE(Trim(Champ(après.fiches[0], Champs::Coût)), coût);
      QCOMPARE(après.cours[0], avant.cours[0]);
      // A share's tranches left are rebuilt in date order and add up.
      if (TypeFiche(fiche) == TypeActions) {
        const QList<TrancheAchat> t = LireTranchesVente(après.fiches[0]).tranches;
        QVERIFY(!t.isEmpty());
        double quantité = 0;
        for (int i = 0; i < t.size(); ++i) {
          if (i > 0) QVERIFY(t[i - 1].date <= t[i].date);
          quantité += t[i].quantité;
        }
        QCOMPARE(quantité, ChampNombre(après.fiches[0], Champs::Quantité));
        // One row sells part of a share holding, 5 out of 8, so 3 is the expected rest whenever
        // this branch runs.
        QCOMPARE(quantité, 3.0);
      }
    }
    // Year lines ascending, each year once; no payment booked twice.
    QSet<QByteArray> paiements;
    int annéePrécédente = 0;
    QStringList ligneVente;
    for (const QByteArray &l : après.lignes) {
      const int a = l.left(4).toInt();
      QVERIFY2(a > annéePrécédente, l.left(4).constData());
      annéePrécédente = a;
      // Stays empty when the file has no line for the sale year, which the comparison with the
      // expected list then reports.
      if (l.left(4) == date.left(4)) ligneVente = duTitre(l, titre);
      for (qsizetype i = 4; i + LongueurFicheRevenu <= l.size(); i += LongueurFicheRevenu) {
        const FicheRevenu e(l.mid(i, LongueurFicheRevenu));
        if (!e.estIntérêt() || Trim(e.champ(ChampsRevenu::Titre)) != titre) continue;
        // Date and settlement together identify a payment. Sale entries are passed over above,
        // since a sale may fall on a payment day.
        const QByteArray clé = e.champ(ChampsRevenu::Date) + e.champ(ChampsRevenu::Règlement);
        QVERIFY2(!paiements.contains(clé), clé.constData());
        paiements.insert(clé);
        // A title gone keeps no payment after its sale.
        if (coût.isEmpty()) QVERIFY2(e.champ(ChampsRevenu::Date) <= date, clé.constData());
      }
    }
    QCOMPARE(ligneVente, année);
    // Memory is what the files hold.
    QCOMPARE(état().NbTitres, static_cast<int>(après.fiches.size()));
  }

  // A failed write leaves both files byte for byte and memory as before,
  // and says so.
  void echecEcriture_data() {
    QTest::addColumn<QString>("faute");
    QTest::addColumn<QString>("fichier");  // the file named in the message
    // The three faults strike at different points: no file can be created in the folder, the first
    // file can't be filled, or the second fails when the first is already written and has to be
    // put back.
    QTest::newRow("dossier en lecture seule") << QStringLiteral("lecture seule") << QStringLiteral(".ACH");
    QTest::newRow("disque plein dès le premier fichier") << QStringLiteral("plein") << QStringLiteral(".ACH");
    QTest::newRow("fichier des revenus impossible à écrire: le portefeuille remis")
        << QStringLiteral("revenus") << QStringLiteral(".VEN");
  }
  void echecEcriture() {
    QFETCH(QString, faute);
    QFETCH(QString, fichier);
    if (faute == "lecture seule" && ::geteuid() == 0) QSKIP("a read-only folder does not stop root");
    const QByteArray certificat =
        ficheDe(4, "Certificat",
                "113:16=5000|129:16=5000|161:8=20200115|169:8=20250115|177:1=0|186:7=3.65|193:2=3|294:7=" +
                    QByteArray::number(NuméroJour(2020, 4, 15)));
    préparer({certificat, témoin()}, {});
    // The opening must have created this file. Were it missing, octets would give the same text
    // before and after and the comparison below would prove nothing.
    QVERIFY(QFile::exists(chemin(".VEN")));
    const QByteArray ach = octets(chemin(".ACH")), ven = octets(chemin(".VEN"));
    // A copy by value of the whole portfolio, taken before the sale is computed.
    const Portefeuille mémoire = portefeuille();
    const LignesRevenus lignes = BlocsRevenus();
    const RésultatVente r = calculer("2022-05-25", "2000", 0, 0, 0);
    QVERIFY(r.chiffres);
    if (faute == "lecture seule") QVERIFY(QFile::setPermissions(dossier->chemin(), QFile::ReadOwner | QFile::ExeOwner));
    if (faute == "plein") chemins_essai::échecAprèsOctets = 0;
    // Between the two writes the revenue file's place is taken by a folder;
    // it is given back afterwards to compare.
    const QString garde = dossier->chemin("garde.VEN");
    // The hook runs once the portfolio is written and before the revenues are. A folder of that
    // name can't be replaced by a file, so the second write fails.
    if (faute == "revenus")
      enregistrementvente_essai::entreLesÉcritures = [&] {
        QVERIFY(QFile::rename(chemin(".VEN"), garde));
        QVERIFY(QDir().mkdir(chemin(".VEN")));
      };
    const IssueEnregistrementVente issue = EnregistrerVente(r);
    chemins_essai::échecAprèsOctets = -1;
    // Done before the checks in all three cases, because the renames below need a writable folder.
    QFile::setPermissions(dossier->chemin(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (faute == "revenus") {
      // The folder must go first, as QFile::rename doesn't overwrite. rmdir fails on a folder with
      // something in it, so this also shows that nothing was written inside.
      QVERIFY(QDir().rmdir(chemin(".VEN")));
      QVERIFY(QFile::rename(garde, chemin(".VEN")));
    }
    QVERIFY(!issue.enregistrée);
    QCOMPARE(issue.message, QString::fromUtf8("Le fichier « ") + QDir::toNativeSeparators(chemin(qPrintable(fichier))) +
                                QString::fromUtf8(" » n'a pas pu être enregistré.\r\nLa vente n'est pas enregistrée : "
                                                  "le portefeuille et ses revenus sont restés comme avant."));
    QCOMPARE(octets(chemin(".ACH")), ach);
    QCOMPARE(octets(chemin(".VEN")), ven);
    QVERIFY(portefeuille().Placements == mémoire.Placements);
    QVERIFY(portefeuille().HistoriqueCours == mémoire.HistoriqueCours);
    // The selection stays on the record, unlike after a commit.
    QCOMPARE(portefeuille().PlacementCourant, 0);
    QVERIFY(BlocsRevenus() == lignes);
    QCOMPARE(magasinPortefeuille().PortefeuilleModifié, false);
    QVERIFY(Boites::vues().isEmpty());
    // No temporary file is left beside the data file.
    QCOMPARE(QDir(dossier->chemin()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".maison")),
             QStringList());
  }

  // The sale killed at any step of its commit (a power cut): the next
  // opening finds the portfolio and revenue files both old or both new, and
  // books no interest twice.
  void venteTuee_data() {
    QTest::addColumn<int>("étape");
    QTest::addColumn<bool>("vendue");
    // Step 1 is the turning point. Stopped before it, the old files count; from it on, the next
    // opening has to end with the new ones, however many renames were done.
    QTest::newRow("fichiers écrits, pas encore engagés") << 0 << false;
    QTest::newRow("engagée, rien renommé") << 1 << true;
    QTest::newRow("entre le portefeuille et les revenus") << 2 << true;
    QTest::newRow("tout renommé") << 3 << true;
  }
  void venteTuee() {
    QFETCH(int, étape);
    QFETCH(bool, vendue);
    const QByteArray obligation =
        "113:16=5000|129:16=4900|161:8=20200120|169:8=20300310|177:9=98|186:7=7.3|193:2=6|294:7=" +
        QByteArray::number(NuméroJour(2020, 3, 10));
    préparer({ficheDe(10, "Obligation", obligation), témoin()}, {});
    const QByteArray ach = octets(chemin(".ACH")), ven = octets(chemin(".VEN"));
    const RésultatVente r = calculer("2022-05-20", "102", 10, 1, 2500);
    chemins_essai::arrêtEngagementÀÉtape = étape;
    // The answer is ignored, since a killed program has no one to give it to. What counts is what
    // the next opening makes of the files.
    EnregistrerVente(r);
    // The next run opens the data file.
    séance();
    OuvrirFichier();
    QVERIFY(!état().NomFichier.isEmpty());
    QVERIFY(Boites::vues().isEmpty());
    const Contenu après = surDisque();
    // Half of the bond is sold, so both records are there whether the sale went through or not.
    QCOMPARE(après.fiches.size(), 2);
    if (!vendue) {
      // Byte equality also shows that the second opening booked nothing again.
      QCOMPARE(octets(chemin(".ACH")), ach);
      QCOMPARE(octets(chemin(".VEN")), ven);
      return;
    }
    // The same sale as the first row of enregistrer, so the cost and entries must be the same as
    // after an undisturbed commit.
    QCOMPARE(Trim(Champ(après.fiches[0], Champs::Coût)), QByteArray("2450"));
    QStringList ligneVente;
    for (const QByteArray &l : après.lignes)
      if (l.startsWith("2022")) ligneVente = duTitre(l, "Obligation");
    QCOMPARE(ligneVente, (QStringList{"2022-03-10:i 182.5:182.5", "2022-05-20:2575.5:", "2022-05-20:i71:35.5",
                                      "2022-09-10:i 182.5:91.25"}));
    // The working files of the commit must be gone once the opening has finished it, or a later
    // opening would find them again.
    QCOMPARE(QDir(dossier->chemin()).entryList({".~engagement*"}, QDir::Files | QDir::Hidden), QStringList());
  }

  // Refusals write nothing: a year before 1981, a revenue file whose every
  // line holds another year.
  void refus_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<bool>("pleines");
    QTest::addColumn<QString>("message");
    QTest::newRow("avant 1981") << QByteArray("1980-06-01") << false
                                << QString::fromUtf8("La date de la vente doit être en 1981 ou après.");
    QTest::newRow("plus de ligne libre")
        << QByteArray("2021-06-01") << true
        << QString::fromUtf8("Le fichier des revenus n'a plus de place pour l'année 2021 : la vente n'est pas "
                             "enregistrée.");
  }
  void refus() {
    QFETCH(QByteArray, date);
    QFETCH(bool, pleines);
    QFETCH(QString, message);
    QByteArrayList lignes;
    if (pleines)
      for (int i = 0; i < NbLignesRevenus; ++i) lignes << QByteArray::number(1990 + 2 * i) + QByteArray(180, 'x');
    // The settlement in 1975 lies before both sale dates, so the sale of 1980 is refused for its
    // year and not for coming before the purchase.
    préparer({ficheDe(21, "Protege", "113:16=5000|129:16=6000|145:8=20300101|161:8=19750101"), témoin()}, lignes);
    const QByteArray ach = octets(chemin(".ACH")), ven = octets(chemin(".VEN"));
    const IssueEnregistrementVente issue = EnregistrerVente(calculer(date, "", 0, 0, 0));
    QVERIFY(!issue.enregistrée);
    QCOMPARE(issue.message, message);
    QCOMPARE(octets(chemin(".ACH")), ach);
    QCOMPARE(octets(chemin(".VEN")), ven);
    // The record stays selected after a refusal.
    QCOMPARE(portefeuille().PlacementCourant, 0);
  }
};

// Starts the tests with a QCoreApplication and no display. The .moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestEnregistrementVente)
#include "tst_enregistrementvente.moc"
