/*
 * Exercises the data files of a portfolio in a scratch folder: creating, opening sound or damaged
 * files, booking interest into the revenue lines, and saving. Files are laid out as text by
 * helpers, opened by the program's own reader, then checked both in the global stores and by
 * reading the files back. Those stores are shared by the whole run, so they are reset before each
 * case, together with the simulated write limit. Expected dialogs get their answers queued before
 * the call that raises them, and an answer left over fails the case. Most booking cases bypass the
 * files and work on a private portfolio with revenue lines of their own.
 */
#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "portfolio/achats.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"
#include "support/fichesrevenu.h"
#include "support/fichiersfaits.h"
#include "support/support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Two entries of 31 bytes, a code byte and a name padded to 30. Code 161 is the first account and
// 162 the second; records refer to their account by this byte.
const QByteArray Comptes = QByteArray(1, char(161)) + LSet("Banque", 30) + QByteArray(1, char(162)) + LSet("Caisse", 30);

// Positions count from 1, as in the field notes below, whereas QByteArray::replace counts from 0.
// The value is padded to the full width so that nothing of a longer former value remains in the
// field.
void poser(QByteArray &r, int position, int largeur, const QByteArray &v) { MidSet(r, position, largeur, LSet(v, largeur)); }

// The interest days of a record are day numbers, unlike its settlement and maturity, which are
// eight digits yyyymmdd. Passing one form for the other would make a field that does not read as
// intended.
QByteArray jour(int a, int m, int j) { return QByteArray::number(NuméroJour(a, m, j)); }

// A certificate or bond of the account "Banque".
QByteArray certificat(char code, const QByteArray &titre, const QByteArray &règlement, const QByteArray &échéance,
                      const QByteArray &capital, const QByteArray &taux, const QByteArray &fréquence,
                      const QByteArray &prochain, const QByteArray &mode = " ") {
  // The account code is fixed at 161, so a record built here needs an accounts line whose first
  // entry is "Banque", as in Comptes.
  QByteArray r = NouvelleFiche(FaireClé(char(161), code, titre));
  // The same amount fills two neighbouring fields, 113-128 and 129-144, which is how the booked
  // revenue can show 10000 both as quantity and as cost.
  poser(r, 113, 16, capital);
  poser(r, 129, 16, capital);
  poser(r, 161, 8, règlement);
  poser(r, 169, 8, échéance);
  // One byte: a blank for interest paid at intervals, "1" for interest paid in one sum at the
  // maturity.
  poser(r, 177, 1, mode);
  poser(r, 186, 7, taux);
  // Months between two payments: "1" pays monthly, "6" twice a year, "12" yearly. It is left empty
  // for interest paid at maturity.
  poser(r, 193, 2, fréquence);
  // The next interest day, 294-300. The day last paid, just before it in 287-293, is not set here;
  // the booking fills it.
  poser(r, 294, 7, prochain);
  return r;
}

// The interest records of the lines, in order.
QList<FicheRevenu> intérêts(std::span<const QByteArray> lignes) {
  QList<FicheRevenu> r;
  // A year line is four digits of year, then records of 180 bytes from position 5. With two
  // records it has 364 bytes: p = 5 and p = 185 are read, p = 365 stops. An incomplete record at
  // the end is left out, and an empty line gives nothing.
  for (const QByteArray &l : lignes)
    for (int p = 5; p + 179 <= l.size(); p += 180) {
      FicheRevenu f(Mid(l, p, 180));
      // A year line can also hold other revenues, such as dividends; leaving them out makes the
      // size of the result the number of interest payments.
      if (f.estIntérêt()) r.append(f);
    }
  return r;
}

// Revenue fields hold text, so an expected amount is turned into text too and compared digit for
// digit, with no tolerance.
QByteArray sansBlanc(double v) { return Trim(TexteNombre(v)); }

// The year lines of a revenue file's text.
LignesRevenus lignesDe(const QByteArray &texte) {
  // Blank lines are passed over without using an index, so the years are packed from 0 and the
  // unused entries stay empty. Splitting on the line feed leaves the carriage return at the end of
  // each line, which is cut off; lines beyond NbLignesRevenus are dropped.
  LignesRevenus l;
  int i = 0;
  for (const QByteArray &ligne : texte.split('\n'))
    if (i < NbLignesRevenus && !ligne.trimmed().isEmpty()) l[i++] = ligne.endsWith('\r') ? ligne.chopped(1) : ligne;
  return l;
}

// The accounts line is always Comptes, so that account code 161 resolves to the name "Banque" that
// the revenue keys are built from.
std::unique_ptr<Portefeuille> portefeuilleDe(const QList<QByteArray> &fiches) {
  auto p = std::make_unique<Portefeuille>();
  p->ListeComptes = Comptes;
  for (int i = 0; i < fiches.size(); ++i) p->Placements[i] = fiches[i];
  return p;
}

}  // namespace

// Qt Test runs each private slot as a case, between init and cleanup. A slot whose name ends in
// _data only supplies rows, and the case of the same name then runs once per row.
class TestFichierDonnees : public QObject {
  Q_OBJECT

  std::unique_ptr<DossierTest> dossier;

  // Valid only once init has made the folder of the current case.
  QString chemin(const QString &nom) const { return dossier->chemin(nom); }

  // Writes a portfolio file of the accounts and records (each with an empty
  // quote line unless given).
  void écrireACH(const QString &nom, const QByteArray &comptes, const QList<QByteArray> &fiches,
                 const QByteArray &bloc = QByteArray(), const QList<QByteArray> &cours = {}) {
    // Unless a block is given, it gets consistency fields computed from the same accounts, so the
    // file opens. A case about a refused or protected file passes its own block instead.
    QByteArray t = (bloc.isEmpty() ? AvecChampsCohérence(ModèleBloc(), comptes) : bloc) + CRLF +
                   QByteArray(50, '0') + CRLF + comptes + CRLF;
    // QList::value gives an empty array past the end of the list, so each record is still followed
    // by a quote line. The reader takes lines in pairs, and a record without its second line would
    // shift all that follow.
    for (int i = 0; i < fiches.size(); ++i) t += fiches[i] + CRLF + cours.value(i) + CRLF;
    // In a helper, QVERIFY returns from the helper only: the case is marked as failed, but its
    // next statements still run.
    QVERIFY(poserConteneur(chemin(nom), t));
  }

  // Gives the text inside the container. Where a case must show that the stored bytes themselves
  // did not change, it compares dossier->lire instead.
  QByteArray lire(const QString &nom) {
    QByteArray t;
    LireFichierCompressé(t, chemin(nom), 0);
    return t;
  }

  // The file opened is the one named by état().NomFichier, "maison" after init. A refused opening
  // clears that name, so it has to be set again before another attempt.
  void ouvrir() {
    OuvrirFichier();
  }

 private slots:
  void initTestCase() { préparerBoîtesDeTest(); }

  void init() {
    réinitialiserPourTests();
    dossier = std::make_unique<DossierTest>();
    // The closing slash is part of the setting and shows up in messages: blocEtrangerRefuse
    // expects the folder to be quoted with it.
    paramètres().DossierDonnées = QFile::encodeName(dossier->chemin() + "/");
    état() = ÉtatProgramme{};
    état().NomFichier = "maison";
    // Opening books the interest due only when the date is confirmed. Cases that need the records
    // exactly as written turn this off.
    état().DateConfirmée = true;
    magasins() = ÉtatMagasins{};
    ViderPortefeuille(portefeuille());
    donnéesFichier() = DonnéesFichier{};
    // With an empty function no password is asked, so even a file with a protected block opens
    // without a dialog.
    InstallerContrôleMotPasse({});
    // The booking made at opening is bounded by the current year. With the real date, the number
    // of payments expected below would change from one year to the next.
    fixerAujourdhui(QDate(2024, 6, 15));
    // -1 means no limit on writing; 0 makes a write fail from its first byte, and a larger number
    // after that many bytes.
    chemins_essai::échecAprèsOctets = -1;
    Boites::effacer();
  }

  void cleanup() {
    // An answer still queued means that a dialog the case counted on never appeared.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    // If the check above fails, it returns before this line; init sets the limit again, so the
    // next case does not inherit it.
    chemins_essai::échecAprèsOctets = -1;
  }

  // --- Creating -----------------------------------------------------------------

  void nouveauFichier() {
    CréerFichier();
    QCOMPARE(magasins().ÉchecOuverture, false);
    QByteArray bloc = ModèleBloc();
    // With no accounts yet, both consistency fields are blank, and the accounts line of the new
    // file is empty.
    MidSet(bloc, 50, 10, Space(10));
    MidSet(bloc, 450, 10, Space(10));
    QCOMPARE(lire("maison.ACH"), bloc + "\r\n" + QByteArray(50, '0') + "\r\n\r\n");
    QVERIFY(Boites::vues().isEmpty());

    ouvrir();
    QCOMPARE(magasins().ÉchecOuverture, false);
    QCOMPARE(état().NomFichier, QByteArray("maison"));
    QCOMPARE(état().NbTitres, 0);
    QCOMPARE(état().SectionChargée, 1);
    // Both blocks are equal as long as the file has no password.
    QCOMPARE(donnéesFichier().BlocMotPasse, donnéesFichier().BlocSansMotPasse);
    QVERIFY(Boites::vues().isEmpty());
  }

  void creerNeRemplaceRien_data() {
    QTest::addColumn<QString>("nom");
    // One row per extension: any single file of the set is enough to forbid creation, even when
    // the others do not exist.
    for (const char *e : ExtensionsFichierDonnées) QTest::newRow(e) << QStringLiteral("maison") + e;
    // On a case-sensitive file system this is a different name from maison.ACH, and it must block
    // the creation all the same.
    QTest::newRow("en minuscules") << QStringLiteral("maison.ach");
  }
  void creerNeRemplaceRien() {
    QFETCH(QString, nom);
    QVERIFY(dossier->écrire(nom, "abime"));
    Boites::répondre(vbOK);
    CréerFichier();
    QCOMPARE(magasins().ÉchecOuverture, true);
    QCOMPARE(dossier->lire(nom), QByteArray("abime"));
    // Still one file: the refusal comes before any of the other files has been created.
    QCOMPARE(QDir(dossier->chemin()).entryList(QDir::Files).size(), 1);
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.startsWith("Impossible de créer le fichier « " + dossier->chemin() + "/maison »."));
  }

  // --- Opening ------------------------------------------------------------------

  void blocEtrangerRefuse() {
    // The block of a data file with other accounts.
    const QByteArray autres = QByteArray(1, char(161)) + LSet("Épargne", 30);
    // The block is whole, but its consistency fields come from "Épargne" while the accounts line
    // names "Banque" and "Caisse". Only this disagreement makes the file count as damaged.
    écrireACH("maison.ACH", Comptes, {certificat('4', "Certificat", "20240131", "20260131", "10000", "3.6", "1", "")},
              AvecChampsCohérence(ModèleBloc(), autres));
    Boites::répondre(vbOK);
    ouvrir();
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, "Le fichier «maison» est abîmé.\r\nRecopier dans le dossier «" +
                                          dossier->chemin() + "/»\r\nle fichier\r\n« maison.ACH ».");
    QCOMPARE(Boites::vues()[0].titre, QStringLiteral("Message"));
    QCOMPARE(Boites::vues()[0].boutons, int(vbExclamation));
    // A refused file leaves nothing behind: no name, no accounts, no records. A later save
    // therefore has no half-read portfolio to write.
    QVERIFY(état().NomFichier.isEmpty());
    QVERIFY(portefeuille().ListeComptes.isEmpty());
    QCOMPARE(état().NbTitres, 0);
    // For an opening, this flag tells an absent file, as in fichierAbsent. Damage is told by the
    // cleared name and the message.
    QCOMPARE(magasins().ÉchecOuverture, false);
  }

  void blocCourtRefuse() {
    // Cut at 400 bytes, the block still has a matching field at 50-59 but no longer reaches the
    // second one at 450-459.
    écrireACH("maison.ACH", Comptes, {}, Left(AvecChampsCohérence(ModèleBloc(), Comptes), 400));
    Boites::répondre(vbOK);
    ouvrir();
    QVERIFY(état().NomFichier.isEmpty());
  }

  void fichierAbimeNiOuvertNiRemplace() {
    // The literal is split after \x16 because a hexadecimal escape takes every hexadecimal digit
    // that follows it; joined, it would swallow the 12.
    QVERIFY(dossier->écrire("maison.ACH", QByteArray("\x16" "12     ") + QByteArray(40, 'x')));
    Boites::répondre(vbOK);
    ouvrir();
    QVERIFY(état().NomFichier.isEmpty());
    QCOMPARE(Boites::vues().size(), 1);
    // The data-file window would then offer to create it: refused.
    état().NomFichier = "maison";
    Boites::répondre(vbOK);
    CréerFichier();
    QCOMPARE(magasins().ÉchecOuverture, true);
    // Neither the refused opening nor the refused creation touched the file, so whatever can still
    // be recovered from it is kept.
    QCOMPARE(dossier->lire("maison.ACH"), QByteArray("\x16" "12     ") + QByteArray(40, 'x'));
  }

  void fichierAbsent() {
    ouvrir();
    // Unlike damage, absence is told by the flag alone: the name is kept and no message is shown.
    QCOMPARE(magasins().ÉchecOuverture, true);
    QCOMPARE(état().NomFichier, QByteArray("maison"));
    QVERIFY(Boites::vues().isEmpty());
  }

  void lignesQuiNeSontPasDesPlacements() {
    const QByteArray a = certificat('4', "A", "20240131", "20260131", "10000", "3.6", "1", "");
    const QByteArray b = certificat('4', "B", "20240131", "20260131", "10000", "3.6", "1", "");
    // Between the records: a line that starts with no account code; the line
    // after it is read as a record.
    QByteArray t = AvecChampsCohérence(ModèleBloc(), Comptes) + CRLF + QByteArray(50, '0') + CRLF + Comptes + CRLF +
                   a + CRLF + CRLF + "perdu" + CRLF + b + CRLF + "cours" + CRLF;
    QVERIFY(poserConteneur(chemin("maison.ACH"), t));
    // Without a confirmed date nothing is booked, so the records can be compared with the bytes
    // written.
    état().DateConfirmée = false;
    ouvrir();
    // The stray line is passed over alone. Skipping it as a pair with the next line would lose
    // record B and take "cours" for a record.
    QCOMPARE(état().NbTitres, 2);
    QCOMPARE(portefeuille().Placements[0], a);
    QCOMPARE(portefeuille().Placements[1], b);
    QCOMPARE(portefeuille().HistoriqueCours[1], QByteArray("cours"));
  }

  // The three files of a portfolio laid out by hand. .ACH: the password
  // block (the template with its consistency fields: 50-59 the first 10 of
  // the accounts line's last 31, 450-459 its first 10), the market line, the
  // accounts (code 161 + k, name on 30), then each record (account code,
  // type code, title on 30 ...) and its quote line. .VEN: year lines of the
  // year and 180-byte revenues; .HIS: year lines of 100-byte purchases.
  void fichiersDeDonneesFaits() {
    QByteArray bloc = ModèleBloc();
    // Here too the literal is split after the escape: C and a are hexadecimal digits and would
    // become part of \xA2. Index 49 is position 50, and index 449 is position 450.
    bloc.replace(49, 10, "\xA2" "Caisse   ");
    bloc.replace(449, 10, "\xA1" "Banque   ");
    // The leading 1 sets this line apart from the default of fifty zeros, so the later check shows
    // that it was really read.
    const QByteArray marché = "1" + QByteArray(49, '0');
    const QByteArray comptes = "\xA1" + LSet("Banque", 30) + "\xA2" + LSet("Caisse", 30);
    const QByteArray actions = enregistrementFait(300, {
        {1, "\xA1" "0" "Alcan"},   // account, type 0 (shares), title
        {33, "Mines"},              // information, 33-92
        {93, "AL.TO"},              // symbol, 93-103
        {104, "25.5000"},           // price, 104-112
    });
    const QByteArray divers = enregistrementFait(300, {{1, "\xA2" "G" "Tableau"}, {129, " 1200"}});
    QVERIFY(poserConteneur(chemin("maison.ACH"), bloc + CRLF + marché + CRLF + comptes + CRLF + actions + CRLF +
                                                   "20240607 25.5" + CRLF + divers + CRLF + CRLF));
    const QByteArray revenu2023 = "2023" + enregistrementFait(180, {{1, "Banque"}});
    // Two revenues in one year make a line of 4 + 2 x 180 = 364 bytes.
    const QByteArray revenu2024 = "2024" + enregistrementFait(180, {{1, "Caisse"}}).repeated(2);
    // The last line has no line end and must not be loaded: the third revenue line is expected to
    // be empty.
    QVERIFY(poserConteneur(chemin("maison.VEN"), revenu2023 + CRLF + revenu2024 + CRLF + "2025 sans fin de ligne"));
    const QByteArray achats2024 = enregistrementFait(100, {{1, "2024-03-05"}}).repeated(3);
    // Purchases carry no year in front of the line, unlike revenues: three of them make exactly
    // 300 bytes, and the year stands in their own dates.
    QVERIFY(poserConteneur(chemin("maison.HIS"), achats2024 + CRLF));

    ouvrir();
    // The purchase journal is read by its own call, here after the opening.
    LireJournalAchats();
    QCOMPARE(magasins().ÉchecOuverture, false);
    QCOMPARE(état().NomFichier, QByteArray("maison"));
    QCOMPARE(état().SectionChargée, 1);
    QVERIFY(Boites::vues().isEmpty());  // no password asked, nothing damaged
    QCOMPARE(donnéesFichier().BlocMotPasse, bloc);
    QCOMPARE(donnéesFichier().BlocSansMotPasse, bloc);
    QCOMPARE(donnéesFichier().LigneMarché, marché);
    QCOMPARE(portefeuille().ListeComptes, comptes);
    QCOMPARE(état().NbTitres, 2);
    QCOMPARE(portefeuille().Placements[0], actions);
    QCOMPARE(portefeuille().HistoriqueCours[0], QByteArray("20240607 25.5"));
    QCOMPARE(portefeuille().Placements[1], divers);
    QCOMPARE(portefeuille().HistoriqueCours[1], QByteArray());
    QVERIFY(portefeuille().Placements[2].isEmpty());
    QCOMPARE(BlocsRevenus()[0], revenu2023);
    QCOMPARE(BlocsRevenus()[1], revenu2024);
    QVERIFY(BlocsRevenus()[2].isEmpty());
    QCOMPARE(BlocsAchats()[0], achats2024);
    QVERIFY(BlocsAchats()[1].isEmpty());
  }

  void auPlus251Placements() {
    QList<QByteArray> fiches;
    // Nine more than are kept. Records 0 to 250 are loaded and the rest of the file is left out,
    // so the array is never filled past index 250.
    for (int i = 0; i < 260; ++i) fiches.append(certificat('G', "Titre " + QByteArray::number(i), "20240101", "", "100", "", "", ""));
    écrireACH("maison.ACH", Comptes, fiches);
    ouvrir();
    QCOMPARE(état().NbTitres, 251);
    QCOMPARE(CléFiche(portefeuille().Placements[250]), CléFiche(fiches[250]));
    QVERIFY(portefeuille().Placements[251].isEmpty());
  }

  void enTeteSeulement() {
    écrireACH("maison.ACH", Comptes, {certificat('G', "T", "20240101", "", "100", "", "", "")});
    OuvrirFichier(Lecture::Entête);
    QCOMPARE(portefeuille().ListeComptes, Comptes);
    // 0 when only the header was read, against 1 after a full opening. The accounts are available,
    // the records are not.
    QCOMPARE(état().SectionChargée, 0);
    QVERIFY(portefeuille().Placements[0].isEmpty());
    QCOMPARE(état().NomFichier, QByteArray("maison"));
  }

  void nomEnMinusculesTrouve() {
    // Only the case of the extension differs from the usual name; creation refuses to work beside
    // such a file, so opening has to find it.
    écrireACH("maison.ach", Comptes, {certificat('G', "T", "20240101", "", "100", "", "", "")});
    ouvrir();
    QCOMPARE(magasins().ÉchecOuverture, false);
    QCOMPARE(état().NbTitres, 1);
  }

  void lignesDeRevenusToutesLues() {
    // A long history: 20 years of revenues, more than the former 16 lines.
    LignesRevenus &lignes = BlocsRevenus();
    for (QByteArray &l : lignes) l.clear();
    // Filled newest first, from 2024 at index 0 to 2005 at index 19. That the file starts with
    // 2005 shows that saving puts the years in ascending order.
    for (int i = 0; i < 20; ++i) lignes[i] = QByteArray::number(2024 - i) + LSet("Banque", 180);
    EnregistrerVentes();
    QCOMPARE(lire("maison.VEN").count("\r\n"), 20);
    QVERIFY(lire("maison.VEN").startsWith("2005Banque"));
    écrireACH("maison.ACH", Comptes, {});
    ouvrir();
    QCOMPARE(Left(BlocsRevenus()[19], 4), QByteArray("2024"));
  }

  // --- Booking ------------------------------------------------------------------

  void tauxFixeMensuel() {
    // Settled on 31 January: payments at month ends, capped in short months.
    auto p = portefeuilleDe(
        {certificat('4', "Certificat", "20240131", "20260131", "10000", "3.6", "1", jour(2024, 2, 28))});
    LignesRevenus lignes;
    // February 2024 to January 2026: 11 payments in 2024, 12 in 2025 and 1 in 2026, hence 24
    // payments on three year lines.
    QCOMPARE(InscrireIntérêts(*p, 1, lignes, 2024), 24);
    const QList<FicheRevenu> r = intérêts(lignes);
    QCOMPARE(r.size(), 24);
    QCOMPARE(r[0].champ(ChampsRevenu::Date), QByteArray("2024-02-28"));
    // The day returns to 31 after February: it is taken from the settlement day each time, not
    // from the previous payment, which would leave it at 28.
    QCOMPARE(r[1].champ(ChampsRevenu::Date), QByteArray("2024-03-31"));
    QCOMPARE(r[2].champ(ChampsRevenu::Date), QByteArray("2024-04-30"));
    QCOMPARE(r[23].champ(ChampsRevenu::Date), QByteArray("2026-01-31"));
    QCOMPARE(r[0].clé(), CléRevenu("Banque", '4', "Certificat"));
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Jours)), QByteArray("28"));
    // A regular month pays a twelfth of the yearly interest whatever its length: 10000 x 3.6 % =
    // 360, and 360 / 12 = 30.
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Montant)), QByteArray("30"));
    // The field shows the days counted for the amount, 365 / 12 for a regular month, cut to its 16
    // characters. The calendar days, 28 here, stand in Jours.
    QCOMPARE(r[0].champ(ChampsRevenu::Nature), QByteArray("i 30.41666666666"));
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Quantité)), QByteArray("10000"));
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Coût)), QByteArray("10000"));
    QCOMPARE(r[0].champ(ChampsRevenu::Règlement), QByteArray("20240131"));
    // The last period ends at the maturity and is counted in days.
    QCOMPARE(Trim(r[23].champ(ChampsRevenu::Jours)), QByteArray("31"));
    // From 31 December to 31 January, 31 days: 360 x 31 / 365 is about 30.58, not the regular 30.
    QCOMPARE(Trim(r[23].champ(ChampsRevenu::Montant)), sansBlanc(10000 * 3.6 / 100 * 31 / 365));
    QCOMPARE(r[23].champ(ChampsRevenu::Nature), LSet("i 31", 16));
    // After the payment at maturity, the next interest day is set to 700001 and nothing more is
    // booked, while 287-293 keeps the day of the last payment.
    QCOMPARE(Trim(Mid(p->Placements[0], 294, 7)), QByteArray("700001"));
    QCOMPARE(Trim(Mid(p->Placements[0], 287, 7)), jour(2026, 1, 31));
    QCOMPARE(Left(lignes[0], 4), QByteArray("2024"));
    QCOMPARE(Left(lignes[2], 4), QByteArray("2026"));
  }

  void bornePlusTroisAns() {
    // Payments are booked up to 31 December of the third following year.
    auto p = portefeuilleDe(
        {certificat('4', "Long", "20240131", "20300131", "10000", "3.6", "1", jour(2024, 2, 28))});
    LignesRevenus lignes;
    // 11 payments in 2024 and 12 in each of 2025, 2026 and 2027 make 47. The record keeps 31
    // January 2028 as its next day, so a later year can go on from there.
    QCOMPARE(InscrireIntérêts(*p, 1, lignes, 2024), 47);
    QCOMPARE(intérêts(lignes).last().champ(ChampsRevenu::Date), QByteArray("2027-12-31"));
    QCOMPARE(Trim(Mid(p->Placements[0], 294, 7)), jour(2028, 1, 31));
    // Nothing further at the next opening of the same year.
    QCOMPARE(InscrireIntérêts(*p, 1, lignes, 2024), 0);
  }

  void tauxFixeAEcheance() {
    auto p = portefeuilleDe(
        {certificat('4', "Échéance", "20240101", "20260101", "10000", "4", "", jour(2026, 1, 1), "1")});
    LignesRevenus lignes;
    QCOMPARE(InscrireIntérêts(*p, 1, lignes, 2024), 1);
    const QList<FicheRevenu> r = intérêts(lignes);
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].champ(ChampsRevenu::Date), QByteArray("2026-01-01"));
    // The calendar has 731 days between the two dates, as 2024 is a leap year; the term counts as
    // two years of 365.
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Jours)), QByteArray("730"));
    // The expected amount comes from CalculIntérêtsType too, so this checks the principal, rate
    // and days handed to it. A figure written out stands in aEcheanceUneSeuleFois.
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Montant)), sansBlanc(CalculIntérêtsType("1", 10000, 4, 730)));
    QCOMPARE(r[0].champ(ChampsRevenu::ModeIntérêts), QByteArray("1"));
  }

  void tauxVariableAnnuel() {
    QByteArray c = certificat('5', "Variable", "20240301", "20270301", "10000", "2", "12", jour(2025, 3, 1));
    // The yearly rates stand from position 301 on, 7 bytes each, so the record is lengthened
    // before they are set.
    c += Space(185);
    poser(c, 301, 7, "2");
    poser(c, 308, 7, "3");
    poser(c, 315, 7, "4");
    auto p = portefeuilleDe({c});
    LignesRevenus lignes;
    QCOMPARE(InscrireIntérêts(*p, 1, lignes, 2024), 3);
    const QList<FicheRevenu> r = intérêts(lignes);
    // Each year pays at its own rate: 2, 3 and then 4 percent of 10000.
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Montant)), QByteArray("200"));
    QCOMPARE(Trim(r[1].champ(ChampsRevenu::Montant)), QByteArray("300"));
    QCOMPARE(Trim(r[2].champ(ChampsRevenu::Montant)), QByteArray("400"));
    QCOMPARE(r[2].champ(ChampsRevenu::Date), QByteArray("2027-03-01"));
    QCOMPARE(r[1].champ(ChampsRevenu::Nature), LSet("i 365", 16));
  }

  void obligationSemestrielle() {
    // Coupons on the maturity day every six months; the first is partial.
    auto p = portefeuilleDe(
        {certificat(':', "Obligation", "20240110", "20300315", "10000", "5", "6", jour(2024, 3, 15))});
    LignesRevenus lignes;
    // Two payments a year from March 2024 to September 2027. The next one, in March 2028, is past
    // the bound of three years.
    QCOMPARE(InscrireIntérêts(*p, 1, lignes, 2024), 8);
    const QList<FicheRevenu> r = intérêts(lignes);
    QCOMPARE(r[0].champ(ChampsRevenu::Date), QByteArray("2024-03-15"));
    // 10 January to 15 March 2024 is 65 calendar days, but 29 February is not counted, which
    // leaves 64.
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Jours)), QByteArray("64"));
    // The yearly interest is 500, so the partial coupon pays 500 x 64 / 365, about 87.67. The
    // following ones pay half a year, 250, shown as 182.5 days.
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Montant)), sansBlanc(500.0 * 64 / 365));
    QCOMPARE(r[0].champ(ChampsRevenu::Nature), LSet("i 64", 16));
    QCOMPARE(r[1].champ(ChampsRevenu::Date), QByteArray("2024-09-15"));
    QCOMPARE(Trim(r[1].champ(ChampsRevenu::Montant)), QByteArray("250"));
    QCOMPARE(r[1].champ(ChampsRevenu::Nature), LSet("i 182.5", 16));
    QCOMPARE(r[7].champ(ChampsRevenu::Date), QByteArray("2027-09-15"));
  }

  void hypothecaireLe15() {
    auto p = portefeuilleDe(
        {certificat('>', "Hypothèque", "20240520", "20240915", "12000", "6", "1", jour(2024, 6, 15))});
    LignesRevenus lignes;
    QCOMPARE(InscrireIntérêts(*p, 1, lignes, 2024), 4);
    const QList<FicheRevenu> r = intérêts(lignes);
    // From 20 May to 15 June: 11 days left in May and 15 in June. The yearly interest is 12000 x 6
    // % = 720, so 26 days give about 51.29.
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Jours)), QByteArray("26"));
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Montant)), sansBlanc(720.0 * 26 / 365));
    // Full months pay 720 / 12 = 60. The last one, ending at the maturity, is counted in days
    // instead: 31 days give about 61.15.
    QCOMPARE(Trim(r[1].champ(ChampsRevenu::Montant)), QByteArray("60"));
    QCOMPARE(r[3].champ(ChampsRevenu::Date), QByteArray("2024-09-15"));
    QCOMPARE(Trim(r[3].champ(ChampsRevenu::Montant)), sansBlanc(720.0 * 31 / 365));
    QCOMPARE(Trim(Mid(p->Placements[0], 294, 7)), QByteArray("700001"));
  }

  void donneesIllisiblesIgnorees_data() {
    QTest::addColumn<QByteArray>("fiche");
    // Each row spoils one field of a record that could otherwise be paid, so a count of 0 points
    // to that field.
    QTest::newRow("fréquence 5") << certificat(':', "O", "20240110", "20300315", "10000", "5", "5", jour(2024, 3, 15));
    QTest::newRow("fréquence 0") << certificat('4', "C", "20240131", "20260131", "10000", "3", "0", jour(2024, 2, 28));
    QTest::newRow("fréquence négative") << certificat('>', "H", "20240520", "20300915", "100", "6", "-1", jour(2024, 6, 15));
    QTest::newRow("échéance illisible") << certificat('4', "C", "20240131", "2026xx31", "10000", "3", "1", jour(2024, 2, 28));
    QTest::newRow("règlement vide") << certificat('4', "C", "", "20260131", "10000", "3", "1", jour(2024, 2, 28));
    // Eight digits that read as a number but not as a date: being numeric is not enough for a
    // maturity.
    QTest::newRow("mois 13") << certificat(':', "O", "20240110", "20301315", "10000", "5", "6", jour(2024, 3, 15));
  }
  void donneesIllisiblesIgnorees() {
    QFETCH(QByteArray, fiche);
    auto p = portefeuilleDe({fiche});
    LignesRevenus lignes;
    QCOMPARE(InscrireIntérêts(*p, 1, lignes, 2024), 0);
    // The whole record is compared, interest days included: once the field is corrected, the
    // payments are still due from the same day.
    QCOMPARE(p->Placements[0], fiche);
    QVERIFY(lignes[0].isEmpty());
  }

  void sansLigneLibreLePaiementResteDu() {
    const QByteArray c = certificat('4', "Certificat", "20240131", "20260131", "10000", "3.6", "1", jour(2024, 2, 28));
    auto p = portefeuilleDe({c});
    LignesRevenus lignes;
    // Fills all the lines with other years. The case needs NbLignesRevenus to be at most 34, since
    // index 34 would give 2024 a line of its own.
    for (int i = 0; i < NbLignesRevenus; ++i) lignes[i] = QByteArray::number(1990 + i) + LSet("Banque", 180);
    QCOMPARE(InscrireIntérêts(*p, 1, lignes, 2024), 0);
    // The next interest day must not move when there is no line to book on; otherwise the payment
    // would be passed over for good.
    QCOMPARE(p->Placements[0], c);
  }

  void cleTapeeDansUneAutreCasse() {
    const QByteArray c = certificat('4', "Certificat", "20240131", "20260131", "10000", "3.6", "1", jour(2024, 2, 28));
    auto p = portefeuilleDe({c});
    LignesRevenus lignes;
    InscrireIntérêts(*p, 1, lignes, 2024);
    // The key data changed: the purchase screen removes the booked interest
    // with the key as typed, then the days are set again.
    QByteArray date = "2024-01-31";
    // The date has dashes and the key is in capitals, while the booked revenues hold "20240131"
    // and "Banque". All 24 must still be found: any left behind would be doubled by the booking
    // that follows.
    QCOMPARE(RetirerIntérêtsVentes(lignes, date, CléRevenu("BANQUE", '4', "CERTIFICAT")), 24);
    // Puts back the record as it was before the booking, with 28 February 2024 as its next
    // interest day.
    p->Placements[0] = c;
    InscrireIntérêts(*p, 1, lignes, 2024);
    QCOMPARE(intérêts(lignes).size(), 24);
  }

  // --- Opening with the booking ------------------------------------------------

  void ouvertureInscritEtEnregistre() {
    écrireACH("maison.ACH", Comptes,
              {certificat('4', "Certificat", "20240131", "20260131", "10000", "3.6", "1", jour(2024, 2, 28))});
    ouvrir();
    QCOMPARE(intérêts(BlocsRevenus()).size(), 24);
    QCOMPARE(lire("maison.VEN").count("\r\n"), 3);
    // In the file the two day fields touch, 287-293 then 294-300, each padded to 7: the day last
    // paid, then 700001.
    QVERIFY(lire("maison.ACH").contains(LSet(jour(2026, 1, 31), 7) + "700001 "));
    // The booking was saved by the opening itself, so nothing is left for the user to save.
    QCOMPARE(magasinPortefeuille().PortefeuilleModifié, false);
    QCOMPARE(portefeuille().PlacementCourant, -1);
    // Opened again: nothing new.
    ouvrir();
    QCOMPARE(intérêts(BlocsRevenus()).size(), 24);
  }

  void retraitEcritLeFichierDesRevenus() {
    écrireACH("maison.ACH", Comptes,
              {certificat('4', "Certificat", "20240131", "20260131", "10000", "3.6", "1", jour(2024, 2, 28))});
    ouvrir();
    QByteArray date = "2024-01-31";
    RetirerIntérêtsVentes(date, CléRevenu("banque", '4', "certificat"));
    // The date is passed by reference and comes back as eight digits, the form kept in the
    // revenue's settlement field.
    QCOMPARE(date, QByteArray("20240131"));
    QVERIFY(intérêts(BlocsRevenus()).isEmpty());
    QVERIFY(!QFile::exists(chemin("maison.VEN")));  // nothing left: no file
  }

  void dateNonConfirmee() {
    écrireACH("maison.ACH", Comptes,
              {certificat('4', "Certificat", "20240131", "20260131", "10000", "3.6", "1", jour(2024, 2, 28))});
    const QByteArray avant = dossier->lire("maison.ACH");
    état().DateConfirmée = false;
    ouvrir();
    QCOMPARE(état().NbTitres, 1);
    QVERIFY(intérêts(BlocsRevenus()).isEmpty());
    QVERIFY(!QFile::exists(chemin("maison.VEN")));
    QCOMPARE(dossier->lire("maison.ACH"), avant);
  }

  void pasDeDoubleApresUnEchecDEcriture() {
    // The portfolio file is large (quote lines that do not compress), the
    // revenue file small: the write of .ACH fails, and with it the commit of
    // both: nothing is booked, and the notice names the portfolio file.
    QList<QByteArray> fiches{
        certificat('4', "Certificat", "20240131", "20260131", "10000", "3.6", "1", jour(2024, 2, 28))};
    QList<QByteArray> cours{QByteArray()};
    // A fixed seed gives the same bytes on each run, so the size of the file, and where its write
    // breaks off, do not vary.
    QRandomGenerator aléa(7);
    for (int i = 0; i < 30; ++i) {
      fiches.append(certificat('G', "Divers " + QByteArray::number(i), "20240101", "", "100", "", "", ""));
      QByteArray c(936, ' ');
      // Values from 33 to 232 contain no carriage return or line feed, which would break the line
      // in two, and are spread too evenly to compress much.
      for (char &o : c) o = char(33 + aléa.bounded(200));
      cours.append(c);
    }
    écrireACH("maison.ACH", Comptes, fiches, QByteArray(), cours);
    const QByteArray avant = dossier->lire("maison.ACH");
    // The revenue file fits even uncompressed: 24 records of 180 bytes and three years come to
    // about 4340 bytes. The quote lines alone are 30 x 936 = 28080 bytes and stay well above the
    // limit.
    chemins_essai::échecAprèsOctets = 8000;
    Boites::répondre(vbOK);  // the failed write is told
    ouvrir();
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY2(Boites::vues()[0].texte.contains(chemin("maison.ACH")), qPrintable(Boites::vues()[0].texte));
    QCOMPARE(dossier->lire("maison.ACH"), avant);
    // The revenue file could have been written on its own, but leaving it there without the moved
    // interest days would book the same payments again at the next opening.
    QVERIFY(!QFile::exists(chemin("maison.VEN")));

    chemins_essai::échecAprèsOctets = -1;
    ouvrir();
    QCOMPARE(intérêts(BlocsRevenus()).size(), 24);
    QVERIFY(dossier->lire("maison.ACH") != avant);
    ouvrir();
    QCOMPARE(intérêts(BlocsRevenus()).size(), 24);
  }

  // The revenue file cannot be written: nothing is booked, the records keep
  // their interest days, the user is told so, and a later opening books the
  // payments (once).
  void ventesNonEcritesRienDePerdu() {
    écrireACH("maison.ACH", Comptes,
              {certificat('4', "Certificat", "20240131", "20260131", "10000", "3.6", "1", jour(2024, 2, 28))});
    const QByteArray avant = dossier->lire("maison.ACH");
    // Even the first byte fails, so the small revenue file cannot be written either.
    chemins_essai::échecAprèsOctets = 0;
    Boites::répondre(vbOK);
    ouvrir();
    chemins_essai::échecAprèsOctets = -1;
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("maison.VEN")));
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("prochaine ouverture")));
    // The booked lines and the interest day move together. A day moved without its lines would
    // lose the payments, and lines kept without the moved day would double them.
    QCOMPARE(Trim(Mid(portefeuille().Placements[0], 294, 7)), jour(2024, 2, 28));
    QVERIFY(intérêts(BlocsRevenus()).isEmpty());
    QCOMPARE(magasinPortefeuille().PortefeuilleModifié, false);
    // The next save (the disk has room again) writes nothing moved on.
    EnregistrerTout();
    QCOMPARE(dossier->lire("maison.ACH"), avant);

    ouvrir();
    QCOMPARE(intérêts(BlocsRevenus()).size(), 24);
    // The file is parsed again to show that the payments are on disk, and not only in memory.
    QCOMPARE(intérêts(lignesDe(lire("maison.VEN"))).size(), 24);
    ouvrir();
    QCOMPARE(intérêts(BlocsRevenus()).size(), 24);
  }

  // A protected block of another length keeps its password through a save.
  void blocDAutreLongueurGardeLeMotDePasse_data() {
    QTest::addColumn<int>("longueur");
    // A saved block has 528 bytes. The rows stand well below it, one byte short and one byte over;
    // the shortest still reaches past the consistency field at 450-459.
    QTest::newRow("468") << 468;
    QTest::newRow("527") << 527;
    QTest::newRow("529") << 529;
  }
  void blocDAutreLongueurGardeLeMotDePasse() {
    QFETCH(int, longueur);
    RéglerCoûtEmpreinte(1, 8192);
    QByteArray bloc = BlocAvecMotPasse(AvecChampsCohérence(ModèleBloc(), Comptes), "SECRET", "ABCDEFGHIJKLMNO");
    QVERIFY(!bloc.isEmpty());
    // The consistency fields are computed again on the protected block, before its length changes,
    // so that only the length is unusual.
    bloc = AvecChampsCohérence(bloc, Comptes);
    bloc = longueur < bloc.size() ? bloc.left(longueur) : bloc + QByteArray(longueur - bloc.size(), 'Z');
    // The altered block must still read as a hash; this reading is what the saved file is compared
    // with.
    const MotPasseStocké lu = LireBlocMotPasse(bloc, AvecChampsCohérence(ModèleBloc(), Comptes));
    QCOMPARE(lu.forme, MotPasseStocké::Empreinte);
    écrireACH("maison.ACH", Comptes, {certificat('G', "T", "20240101", "", "100", "", "", "")}, bloc);
    état().DateConfirmée = false;
    ouvrir();
    QCOMPARE(état().NbTitres, 1);
    // No screen changed anything, so the flag is set by hand for the save to write the file.
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerPortefeuille();
    const QByteArray écrit = lire("maison.ACH").split('\r').value(0);
    QCOMPARE(écrit.size(), 528);
    const MotPasseStocké après = LireBlocMotPasse(écrit, AvecChampsCohérence(ModèleBloc(), Comptes));
    QCOMPARE(après.forme, MotPasseStocké::Empreinte);
    // The stored value itself is the same: the password is not typed in this case, so the save has
    // to carry the hash over rather than make a new one.
    QCOMPARE(après.valeur, lu.valeur);
    QVERIFY(après.correspond("SECRET"));
  }

  // Interest paid at maturity is booked once, for the whole term, even when
  // the next interest day stands before the maturity.
  void aEcheanceUneSeuleFois_data() {
    QTest::addColumn<char>("type");
    QTest::newRow("taux fixe") << '4';
    QTest::newRow("taux par année") << '5';
  }
  void aEcheanceUneSeuleFois() {
    QFETCH(char, type);
    // The next interest day is given as 1 January 2025, one year before the maturity, which could
    // suggest a payment each year.
    QByteArray c = certificat(type, "Terme", "20240101", "20260101", "10000", "5", "", jour(2025, 1, 1), "1");
    // This type reads a rate for each year from position 301 on, hence two rates for a term of two
    // years.
    if (type == '5') {
      c += Space(185);
      poser(c, 301, 7, "5");
      poser(c, 308, 7, "5");
    }
    auto p = portefeuilleDe({c});
    LignesRevenus lignes;
    QCOMPARE(InscrireIntérêts(*p, 1, lignes, 2025), 1);
    const QList<FicheRevenu> r = intérêts(lignes);
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].champ(ChampsRevenu::Date), QByteArray("2026-01-01"));
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Jours)), QByteArray("730"));
    // Interest is compounded over the two years: 10000 x 1.05 x 1.05 = 11025, so 1025. Simple
    // interest would give 1000.
    QCOMPARE(Trim(r[0].champ(ChampsRevenu::Montant)), QByteArray("1025"));
    QCOMPARE(Trim(Mid(p->Placements[0], 294, 7)), QByteArray("700001"));
  }

  // Hand-edited numbers that read leniently but fit no integer: the field
  // does not read, and the record is left alone (the sanitizers see the
  // conversion otherwise).
  void nombresSansEntier_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<QByteArray>("valeur");
    QTest::newRow("jour d'intérêt 1E+30") << 294 << 7 << QByteArray("1E+30");
    QTest::newRow("dernier jour 9E99") << 287 << 7 << QByteArray("9E99");
    QTest::newRow("règlement 9E99") << 161 << 8 << QByteArray("9E99");
    QTest::newRow("échéance 1E+30") << 169 << 8 << QByteArray("1E+30");
    QTest::newRow("fréquence 9E9") << 193 << 2 << QByteArray("9E9");
  }
  void nombresSansEntier() {
    QFETCH(int, position);
    QFETCH(int, largeur);
    QFETCH(QByteArray, valeur);
    QByteArray c = certificat('4', "Certificat", "20240131", "20260131", "10000", "3.6", "1", jour(2024, 2, 28));
    MidSet(c, position, largeur, LSet(valeur, largeur));
    auto p = portefeuilleDe({c});
    LignesRevenus lignes;
    InscrireIntérêts(*p, 1, lignes, 2024);
    // 287 holds the day last paid. For that row nothing is required of the booking except that it
    // gets through.
    if (position != 287) QVERIFY(intérêts(lignes).isEmpty());
    // The year line whose year does not read stays.
    lignes[5] = "9E99" + LSet("Banque", LongueurFicheRevenu);
    // The result is the number of lines kept, packed at the front; only those are searched, so a
    // line dropped by the packing would fail the check.
    const int n = CompacterRevenus(lignes);
    QVERIFY(std::any_of(lignes.begin(), lignes.begin() + n, [](const QByteArray &l) { return l.startsWith("9E99"); }));
  }

  void motDePasseDemandeAvantToute() {
    écrireACH("maison.ACH", Comptes,
              {certificat('4', "Certificat", "20240131", "20260131", "10000", "3.6", "1", jour(2024, 2, 28))});
    const QByteArray avant = dossier->lire("maison.ACH");
    bool demandé = false;
    // The function runs inside the opening. At that moment no revenue file exists yet, which shows
    // that the booking waits for the password.
    InstallerContrôleMotPasse([&] {
      demandé = true;
      QVERIFY(!QFile::exists(chemin("maison.VEN")));
      état().NomFichier.clear();  // the user gives up
    });
    ouvrir();
    // The function refers to local variables of this case, so it must be removed before they go
    // out of scope.
    InstallerContrôleMotPasse({});
    QVERIFY(demandé);
    QVERIFY(!QFile::exists(chemin("maison.VEN")));
    QCOMPARE(dossier->lire("maison.ACH"), avant);
  }

  // --- The portfolio save and the journal ----------------------------------------

  void journalDUnNouveauCertificat() {
    CréerFichier();
    ouvrir();
    Portefeuille &p = portefeuille();
    p.ListeComptes = Comptes;
    p.Placements[0] = certificat('4', "Nouveau", "20240131", "20260131", "10000", "3.6", "1", "");
    annoncerÉcranOuvert(QStringLiteral("Feuille1"));
    // The type is the offset of the record's type code from '0': 4 for '4' here, and 10 for ':' in
    // the bond case below.
    portefeuille().TypePlacement = 4;
    p.PlacementCourant = 0;
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerPortefeuille();
    const QByteArray his = lire("maison.HIS");
    // One purchase of 100 bytes and its line end. The record was not there at the opening, so the
    // save adds it to the journal.
    QCOMPARE(his.size(), 102);
    const FicheAchat a(his.left(100));
    QCOMPARE(a.champ(ChampsAchat::Date), QByteArray("2024-01-31"));
    QCOMPARE(a.champ(ChampsAchat::Titre), LSet("Nouveau", 30));
    QCOMPARE(a.champ(ChampsAchat::Échéance), QByteArray("2026-01-31"));
    QCOMPARE(a.champ(ChampsAchat::Taux), LSet("3.6", 7));
    // Saved on the purchase screen, its interest is booked at once.
    QVERIFY(!intérêts(BlocsRevenus()).isEmpty());
    QCOMPARE(état().NbTitres, 1);
    // The file was created without accounts, with blank consistency fields. The save has to
    // compute them again from the new accounts, or the next opening would refuse the file as
    // damaged.
    QVERIFY(BlocCohérent(donnéesFichier().BlocMotPasse, Comptes));
    QCOMPARE(donnéesFichier().BlocMotPasse, donnéesFichier().BlocSansMotPasse);
  }

  void obligationSansEcheanceRetiree() {
    CréerFichier();
    ouvrir();
    Portefeuille &p = portefeuille();
    p.ListeComptes = Comptes;
    QByteArray o = certificat(':', "Sans échéance", "20240110", "", "10000", "5", "6", "");
    // For this bond 177 to 185 is set as one field of 9, starting where the certificates keep
    // their interest mode.
    poser(o, 177, 9, "98");
    p.Placements[0] = o;
    annoncerÉcranOuvert(QStringLiteral("Feuille1"));
    portefeuille().TypePlacement = 10;
    p.PlacementCourant = 0;
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerPortefeuille();
    // A bond without a maturity is dropped before the journal is written, so no purchase remains
    // for a record that no longer exists.
    QVERIFY(!QFile::exists(chemin("maison.HIS")));
    QCOMPARE(état().NbTitres, 0);
  }

  // Parts written while the disk is full stay waiting with the portfolio's
  // changed state: a revenue booked on the purchase screen, a tranche whose
  // journal line could not be written. Leaving asks about each by its file;
  // once there is room, the next save writes them with the portfolio file.
  void partiesEnAttenteApresDisquePlein() {
    // A tranche has 45 bytes: the date on 10, the cost on 12, then fields of 12, 8 and 3. Tranches
    // follow one another at the end of the record.
    auto tranche = [](const QByteArray &d, const QByteArray &m) {
      return LSet(d, 10) + LSet(m, 12) + LSet("10", 12) + LSet("100", 8) + LSet("0", 3);
    };
    const QByteArray t1 = tranche("20200110", "1000"), t2 = tranche("20240301", "2000");
    const QByteArray action = NouvelleFiche(FaireClé(char(161), '0', "Action"));
    écrireACH("maison.ACH", Comptes, {action + t1});
    ouvrir();
    LireHistorique();
    état().SectionChargée = 1;
    const QByteArray ach = lire("maison.ACH");

    chemins_essai::échecAprèsOctets = 0;
    Boites::répondre(vbOK);
    // It succeeds although the file could not be written: the revenue stays in memory, waiting for
    // a later save.
    QVERIFY(AjouterRevenu(Rev().cpt("Banque").ti("Action").n("Dividende").m("12.5").d("2024-06-14").texte()));
    QVERIFY(Boites::vues().last().texte.contains(chemin("maison.VEN")));
    Portefeuille &p = portefeuille();
    p.TranchesInitiales = {};
    // The state before the change: the first 192 bytes of the record, then one entry per tranche.
    // The save looks for new purchases by comparing the record with it.
    p.TranchesInitiales[0] = Left(p.Placements[0], 192);
    p.TranchesInitiales[1] = t1;
    // Only t2 is new against the initial tranches, so only the purchase of 2024 belongs in the
    // journal; the one of 2020 must not appear.
    p.Placements[0] = action + t1 + t2;
    annoncerÉcranOuvert(QStringLiteral("Feuille1"));
    p.TypePlacement = 0;
    p.PlacementCourant = 0;
    magasinPortefeuille().PortefeuilleModifié = true;
    Boites::répondre(vbOK);
    EnregistrerPortefeuille();
    QCOMPARE(lire("maison.ACH"), ach);
    QVERIFY(!QFile::exists(chemin("maison.HIS")));
    QVERIFY(!QFile::exists(chemin("maison.VEN")));
    // The portfolio stays marked as changed, so the waiting revenue and journal line are not
    // forgotten when the section is left.
    QVERIFY(magasinModifié(NomMagasin::Portefeuille));

    // Leaving the data file while the disk is still full: asked, naming each file.
    Boites::répondre(vbCancel);
    // Cancelling keeps the user in the section, and the waiting parts stay in memory.
    QVERIFY(!LaisserSection());
    const QString question = Boites::vues().last().texte;
    for (const char *e : {"maison.ACH", "maison.HIS", "maison.VEN"})
      QVERIFY2(question.contains(QStringLiteral("« ") + chemin(e) + QStringLiteral(" »")), qPrintable(question));

    // Room again: two saves of everything, then what the files hold.
    chemins_essai::échecAprèsOctets = -1;
    annoncerÉcranOuvert(QString());
    EnregistrerTout();
    // The second save must add nothing: a part still waiting after it was written would appear
    // twice in the counts below.
    EnregistrerTout();
    QVERIFY(!magasinModifié(NomMagasin::Portefeuille));
    const QByteArray ven = lire("maison.VEN");
    QCOMPARE(ven.count("Dividende"), 1);
    const QByteArray his = lire("maison.HIS");
    QCOMPARE(his.count("2024-03-01"), 1);
    QCOMPARE(his.count("2020-01-10"), 0);
    QVERIFY(lire("maison.ACH").contains(t2));
  }

  void trancheAjouteeAvantLesAutres() {
    auto tranche = [](const QByteArray &d, const QByteArray &m) {
      return LSet(d, 10) + LSet(m, 12) + LSet("10", 12) + LSet("100", 8) + LSet("0", 3);
    };
    const QByteArray t1 = tranche("20200110", "1000"), t2 = tranche("20210110", "2000"),
                     t0 = tranche("20190601", "500");
    QByteArray action = NouvelleFiche(FaireClé(char(161), '0', "Action"));
    écrireACH("maison.ACH", Comptes, {action + t1 + t2});
    // The journal already holds the purchase of 2020, on a line for that year.
    BlocsAchats()[0] = LSet("2020-01-10Action", 100);
    qint16 mode = 1;
    EnregistrerHistorique(mode);
    ouvrir();
    LireHistorique();
    Portefeuille &p = portefeuille();
    p.TranchesInitiales = {};
    p.TranchesInitiales[0] = Left(p.Placements[0], 192);
    p.TranchesInitiales[1] = t1;
    p.TranchesInitiales[2] = t2;
    // The new tranche comes first and moves the others by one place. Comparing place by place
    // would take t2, now last, for the new one.
    p.Placements[0] = action + t0 + t1 + t2;  // sorted by date
    annoncerÉcranOuvert(QStringLiteral("Feuille1"));
    portefeuille().TypePlacement = 0;
    p.PlacementCourant = 0;
    magasinPortefeuille().PortefeuilleModifié = true;
    EnregistrerPortefeuille();
    const QByteArray his = lire("maison.HIS");
    // One line for 2019 and one for 2020. Had t2 been taken for a new purchase, 2021 would have
    // added a third.
    QCOMPARE(his.count("\r\n"), 2);
    // The tranche of 2019 starts its own line, before 2020.
    const FicheAchat a(his.left(100));
    QCOMPARE(a.champ(ChampsAchat::Date), QByteArray("2019-06-01"));
    QCOMPARE(Trim(a.champ(ChampsAchat::Coût)), QByteArray("500"));
  }
};

// Runs the cases with a core application and no graphical one. The include after it is needed
// because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestFichierDonnees)
#include "tst_fichierportefeuille.moc"
