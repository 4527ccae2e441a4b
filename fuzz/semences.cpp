// Writes the first inputs of each fuzz target into <folder>/<target>/: the
// fixtures of the tests, made with the program's own writers.
#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/fichierdonnees.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "albums/album.h"
#include "catalogues/catalogue.h"
#include "household/budget.h"
#include "organizer/bottin.h"
#include "organizer/memento.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "portfolio/placement.h"
#include "portfolio/revenus.h"
#include "quotes/configcotes.h"
#include "quotes/symboles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Builds each target's inputs in memory with the program's own record writers and saves them as
// numbered files under the folder given on the command line. Parts of one input are joined by a
// two-byte separator, in the order the target takes them apart. Fixtures made early, such as the
// accounts, the certificates, the settings files and the agenda, serve again in later seeds, so
// the order of the blocks in main matters. The settings are written to a temporary program folder
// and read back from there.
QString racine;
// Runs on over all targets, so no two files of one run share a number, and the numbers within one
// target's folder may have gaps.
int numéro = 0;

void semence(const char *cible, const QByteArray &octets) {
  const QString d = racine + QLatin1Char('/') + QLatin1String(cible);
  QDir().mkpath(d);
  QFile f(d + QStringLiteral("/semence-") + QString::number(++numéro));
  if (f.open(QIODevice::WriteOnly)) f.write(octets);
}

// The container writer works on a file, so the bytes take a round trip through a temporary one,
// removed again so that only seeds stay in the folder.
QByteArray conteneur(const QByteArray &texte) {
  const QString chemin = racine + QStringLiteral("/conteneur.tmp");
  QByteArray t = texte;
  EcrireFichierCompressé(t, chemin, QString());
  QFile f(chemin);
  f.open(QIODevice::ReadOnly);
  const QByteArray octets = f.readAll();
  f.remove();
  return octets;
}

// A file that can't be opened gives empty bytes, hence an empty part in the seed.
QByteArray fichier(const QString &chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Positions count from 1. The value is padded to the field's width first, so that a short one also
// blanks what the field held before.
void poser(QByteArray &r, int position, int largeur, const QByteArray &v) { MidSet(r, position, largeur, LSet(v, largeur)); }
QByteArray jour(int a, int m, int j) { return QByteArray::number(NuméroJour(a, m, j)); }

// Two accounts of 31 bytes each, a code byte and a name of 30. Codes 161 and 162 tie records to
// them: the keys made below with 161 belong to "Banque".
const QByteArray Comptes = QByteArray(1, char(161)) + LSet("Banque", 30) + QByteArray(1, char(162)) + LSet("Caisse", 30);

// Starts from a new record, so the fields not set here keep their initial content. The capital is
// written in two fields, at 113 and 129. Settlement and maturity are eight digits, as 20240131,
// while the next date is a day number from jour(), and an empty string leaves its field blank.
QByteArray certificat(char code, const QByteArray &titre, const QByteArray &règlement, const QByteArray &échéance,
                      const QByteArray &capital, const QByteArray &taux, const QByteArray &fréquence,
                      const QByteArray &prochain, const QByteArray &mode = " ") {
  QByteArray r = NouvelleFiche(FaireClé(char(161), code, titre));
  poser(r, 113, 16, capital);
  poser(r, 129, 16, capital);
  poser(r, 161, 8, règlement);
  poser(r, 169, 8, échéance);
  poser(r, 177, 1, mode);
  poser(r, 186, 7, taux);
  poser(r, 193, 2, fréquence);
  poser(r, 294, 7, prochain);
  return r;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  // Must be set before the first seed, since every path below is built from it.
  racine = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(racine);
  // Two control bytes that the texts of the seeds don't use, so that an ordinary character in a
  // part can't cut it.
  const QByteArray sep = "\x01\x02";

  // Container.
  semence("conteneur", conteneur("Bonjour\r\n"));
  semence("conteneur", conteneur(QByteArray(3000, 'a') + CRLF + QByteArray(500, 'b')));
  // A container cut after nine bytes, then a text that never was one: the two forms of input a
  // reader has to refuse or take as plain.
  semence("conteneur", conteneur("x").left(9));
  semence("conteneur", "texte simple sans conteneur");

  // Stores, by reader.
  const QByteArray symboles = FicheSymbole("Air Liquide", "AI.PA") + FicheSymbole("Total", "TTE.PA") + CaseLibreSymbole();
  // The first byte is the reader's number in the magasins target. With its high bit clear the
  // target wraps the text itself, so the text goes in without a container.
  semence("magasins", QByteArray(1, 0) + symboles);
  semence("magasins", QByteArray(1, char(0x80)) + conteneur(symboles));
  semence("magasins", QByteArray(1, 1) + LSet(" 2025-06-01 Anniversaire", 160) + LSet(" x2025-01-01 Tous les ans", 160));
  semence("magasins", QByteArray(1, 4) + LSet("Disque", 300));
  semence("magasins", QByteArray(1, 8) + LSet("2025", 27009) + CRLF);
  semence("magasins", QByteArray(1, 9) + "Vacances d'été\r\n123456,42\r\n");
  semence("magasins", QByteArray(1, 10) + "Disque\r\n2441649,0\r\n");
  // Bit 0 clear passes the text straight to the list functions; bit 0 set writes the bytes as the
  // file, which is why the second seed brings its container along.
  semence("symboles", QByteArray(1, 0) + symboles);
  semence("symboles", QByteArray(1, 1) + conteneur(symboles));

  // Settings, as the program writes them.
  fixerDossierLogiciel(racine + QStringLiteral("/prog"));
  QDir().mkpath(racine + QStringLiteral("/prog"));
  // The data folder is the program folder here, so that defaut2, which belongs to the data folder,
  // lands beside the other two and can be read back from the same place.
  paramètres().DossierDonnées = QFile::encodeName(racine + QStringLiteral("/prog/"));
  paramètres().VersionInstallée = "Mars 2008";
  EcrireParamètres();
  EcrireParamètresAffichage();
  EcrireParamètresAlbum();
  const QByteArray d = fichier(racine + QStringLiteral("/prog/defaut"));
  const QByteArray d2 = fichier(racine + QStringLiteral("/prog/defaut2"));
  const QByteArray d3 = fichier(racine + QStringLiteral("/prog/defaut3"));
  // The parts follow the target's order: defaut, defaut1, defaut2, defaut3. The second seed has a
  // broken defaut before a good defaut1, which leads to the fallback, and an empty defaut2.
  semence("parametres", d + sep + d + sep + d2 + sep + d3);
  semence("parametres", QByteArray("abc") + sep + d + sep + sep + d3);
  QDir(racine + QStringLiteral("/prog")).removeRecursively();

  // Data files: the certificates and bonds of the booking tests.
  const QList<QByteArray> fiches = {
      certificat('4', "Certificat", "20240131", "20260131", "10000", "3.6", "1", jour(2024, 2, 28)),
      certificat('4', "Échéance", "20240101", "20260101", "10000", "4", "", jour(2026, 1, 1), "1"),
      certificat('5', "Variable", "20240301", "20270301", "10000", "2", "12", jour(2025, 3, 1)),
      certificat(':', "Obligation", "20240110", "20300315", "10000", "5", "6", jour(2024, 3, 15)),
      certificat('G', "T", "20240101", "", "100", "", "", "")};
  // The block's coherence fields are made from the same accounts text that the third line holds;
  // change one and the other must follow. Each record is followed by an empty line.
  QByteArray ach = AvecChampsCohérence(ModèleBloc(), Comptes) + CRLF + QByteArray(50, '0') + CRLF + Comptes + CRLF;
  for (const QByteArray &f : fiches) ach += f + CRLF + CRLF;
  QByteArray revenu = Space(LongueurFicheRevenu);
  poser(revenu, 1, 30, "Banque");
  poser(revenu, 140, 10, "2025-03-01");
  poser(revenu, 94, 16, "i 365");
  // A revenue line is a four-digit year with its records after it, the first at position 5, where
  // the revenus target reads it.
  const QByteArray ven = "2025" + revenu + CRLF + "2024" + revenu + CRLF;
  const QByteArray his = LSet("2025-01-31Banque", 100) + CRLF;
  semence("fichierdonnees", QByteArray(1, 0) + ach + sep + ven + sep + his);
  semence("fichierdonnees", QByteArray(1, 8) + ach + sep + sep);
  semence("fichierdonnees", QByteArray(1, 7) + conteneur(ach) + sep + conteneur(ven) + sep + conteneur(his));
  semence("revenus", ven + sep + revenu + sep + his + sep + LSet("2025-01-31Banque", 100));
  semence("diagrammes", Comptes + sep + fiches.join('\n') + sep + "2025" + revenu);
  // Two records of exactly 100 bytes: 40 + 1 + 16 + 16 + 9 + 18, then 40 + 1 + 59. A field of
  // another width would shift the second record off position 101.
  const QByteArray achats = LSet("2025-03-12Zeta", 40) + "0" + LSet("1234.5", 16) + LSet("100", 16) +
                            LSet("12.345", 9) + Space(18) + LSet("2025-01-05Moyen", 40) + ":" + Space(59);
  // Seven fields are the least the target takes as a typed entry. The closing "x" is one byte
  // long, which gives position 101, the "Moyen" record in the 2025 block.
  semence("journalachats", LSet("2024-01-01Vieux", 100) + "\n" + achats + sep + "2025" + sep +
                               "Neuf|2026-01-02|1 234,5|10|9,5|2030-01-01|4,5" + sep + "x");

  // A share record with tranches at different prices, and the panel's fields.
  {
    QByteArray actions = NouvelleFiche(FaireClé(char(161), '0', "Alpha"));
    // The totals agree with the three tranches below: 4 + 4 + 4 = 12 shares, 40 + 80 + 60 = 180 of
    // cost, and 60 for the one tranche flagged 1. Change them together.
    ÉcrireNombre(actions, Champs::Quantité, 12);
    ÉcrireNombre(actions, Champs::Coût, 180);
    ÉcrireNombre(actions, Champs::Réinvesti, 60);
    ÉcrireChamp(actions, Champs::Règlement, " 737000");
    const double tranches[3][5] = {{20200110, 40, 4, 10, 0}, {20210315, 80, 4, 20, 0}, {20220620, 60, 4, 15, 1}};
    for (const auto &t : tranches)
      actions += CoderTranche({t[0], t[1], t[2], t[3], static_cast<int>(t[4])});
    // The last part is date, price, fees, quantity and amount, one to a line. Seven shares are
    // more than one tranche of 4 holds, so a sale by quantity has to draw on a second one.
    semence("vente", Comptes + sep + actions + sep + "2024-01-10\n25\n5\n7\n145");
    QByteArray ligne;
    for (int semaine = 1; semaine <= 5; ++semaine) ligne += CoderPointCours(2024, semaine * 9, 10 + semaine, 2500);
    semence("bilanactif", Comptes + sep + fiches.join('\n') + "\n" + actions + sep + "12,5");
    semence("bilanactif", Comptes + sep + actions + "\n" + ligne + sep + "0");
    semence("achat", Comptes + sep + actions + "\n" + fiches.join('\n') + sep + "2025" + revenu + sep + "Nouveau nom");

    // History fields 17 to 23 as a market stores them, a page, a quote line and the switch.
    QByteArray d20 = "<D>", d21 = "</P>";
    // Only the marker before a date and the one after a price are stored shifted; their
    // counterparts "</D>" and "|" are joined on in plain form below.
    for (char &c : d20) c = static_cast<char>(c + DécalageMarqueurs);
    for (char &c : d21) c = static_cast<char>(c + DécalageMarqueurs);
    const QByteArray champs = QByteArray("http://h/?d=aaa1-m1-j1&f=aaa2&s=") + sep + sep + "321" + sep + d20 + "/</D>" +
                              sep + "|/" + d21 + sep + "2" + sep;
    semence("historique", champs + "<D>1/2/07</D>|x|5</P><D>8/2/07</D>|x|6,5</P>" + sep + ligne + sep + "11");
    semence("historique", QByteArray("http://h/") + sep + "-/-/-/JAN/01/FEV/02/" + sep + "132" + sep + d20 + "/</D>" +
                              sep + "|/" + d21 + sep + "1" + sep + "<D>07-JAN-15</D>|3,25</P>" + sep + sep + "01");
    // A market block: its 26 fields, each on its numbered line.
  QByteArray marché;
  const QList<QByteArray> champsMarché = {"March\xE9", "", "http://h/q?s=", "", "<DEBUT>", "PX=/59", "+", "3", "", "",
                                           "[/]", "", "", "", "", "5/5"};
  // The list names fields 0 to 15; value() gives an empty text for 16 to 25, so their lines hold
  // the number alone. Field 5 becomes "05PX=/59".
  for (int n = 0; n < 26; ++n) marché += QByteArray::number(n).rightJustified(2, '0') + champsMarché.value(n) + "\r\n";
  // The first three parts are empty, so the markers come only from the market block in the fifth.
  // The page may be in small letters, as the target raises it to capitals before searching.
  semence("pagecotes", sep + sep + sep + "<debut>[abc] px=12,5 [a&b #c] px=4,5<" + sep + marché);
  // The reverse case: markers in the first three parts, no market block, and a quote line already
  // holding five points for the prices found to join.
  semence("pagecotes", QByteArray("<DEBUT>") + sep + "PX=/60" + sep + "[/]" + sep +
                             "<debut>[abc] px=12,5 [a&b #c] px=4,5<" + sep + sep + ligne);
  }

  // Password block and program password record.
  RéglerCoûtEmpreinte(1, 8192);
  // The same accounts go in as the second part, because the target rebuilds the block without
  // password from them and compares the two.
  const QByteArray bloc = BlocAvecMotPasse(AvecChampsCohérence(ModèleBloc(), Comptes), "SECRET", "ABCDEFGHIJKLMNO");
  semence("motspasse", bloc + sep + Comptes);
  semence("motspasse", ContenuAvecRecordDépart(QByteArray(300, ' '), CréerEmpreinte("ABC")));
  semence("motspasse", ContenuAvecRecordDépart(QByteArray(300, ' '), QByteArray()));
  semence("empreinte", CréerEmpreinte("ABC") + sep + "ABC");
  semence("empreinte", CréerEmpreinte("SECRET") + sep + "AUTRE");
  // The digest is of the very code the target tries, so the accepting path is reached; the next
  // seed has the code in clear, which is no digest.
  semence("secours", CréerEmpreinte("SECOURS99") + "\r\n");
  semence("secours", "SECOURS99\r\n");
  semence("identifiant", "ABCDEFGHIJKLMNO\r\n");
  semence("identifiant", "abc\n");
  semence("recuperation", "/d/Bottin.foy\t/d/Bottin.foy.recuperation\r\n/d/Maison.BUD\t/p/Maison.BUD.recuperation\r\n");
  // Three lines off the usual form: no tab, nothing before the tab, and two tabs. The target stops
  // if the reader returns an entry with an empty name.
  semence("recuperation", "sans tabulation\n\t/d/seule\r\n/d/\xc3\xa9t\xc3\xa9\tx\ty");

  // Agenda stamp and agenda.
  semence("memento", QByteArray("2025-06-01 10:00:00.000\r\n") + sep + LSet(" 2020-06-01 Ancien", 160) +
                         LSet(" 2025-07-01 Prochain", 160));
  QByteArray agenda;
  // The free place is asked for again at each event, since the one before has just filled the last
  // answer.
  ÉcrireÉvénement(agenda, PlaceLibre(agenda), QDate(2020, 6, 1), "Ancien", '1', 0, '3');
  ÉcrireÉvénement(agenda, PlaceLibre(agenda), QDate(2025, 6, 20), "Anniversaire", '2', 7, '5');
  ÉcrireÉvénement(agenda, PlaceLibre(agenda), QDate(2025, 1, 31), "Loyer", '1', 0, '4');
  agenda += FicheMémentoVide();
  semence("memento", QByteArray("2025-06-01 10:00:00.000\r\n") + sep + agenda);
  semence("agenda", QByteArray("2025-02-30") + sep + agenda);
  // Bit 0 clear makes the target wrap the agenda in a container; set, as in the next seed, the
  // agenda is written as plain text, there with no settings file.
  semence("rappel", QByteArray(1, 0) + d + sep + agenda);
  semence("rappel", QByteArray(1, 1) + sep + agenda);

  // Telephon.ini.
  semence("telephonini", "[Locations]\r\nLocation0=\"Maison\",\"\",\"\",\"\",1,0,0,,0,0,1,0\r\n");

  // foyalis.inf markers (the shipped file seeds too).
  semence("documentation", "?#3#?Portefeuille\r\nTexte\r\n!#3#!\r\n#001 Actions\r\nUn texte.#");
  // A mount list and texts pasted into a record's field.
  semence("montages", "proc /proc proc rw 0 0\n/dev/sda1 / ext4 rw,relatime 0 0\n"
                      "/dev/sr0 /media/moi/Mes\\040photos iso9660 ro,nosuid 0 0\n"
                      "/dev/sdb1 /run/media/moi/CL\xC3\x89 vfat rw 0 0\n");
  // Mixes the three line ends, CR LF, CR and LF. The literals are split after \xE9 because a
  // hexadecimal escape swallows every hex digit that follows, here the "a" and the "b".
  semence("collage", QByteArray(1, 19) + "12 rue Haute\r\nMontr\xE9" "al\rQu\xE9" "bec\nCanada");
  semence("collage", QByteArray(1, 1) + "\r\n\r\n");

  // Slideshow: a play list, an album of two items (one untitled), source photos.
  {
    QByteArray album = QByteArray(6800, ' ');
    QByteArray item = QByteArray(1800, ' ');
    MidSet(item, 1, "sapin.jpg");
    MidSet(item, 66, "3");
    MidSet(item, 81, "Le sapin");
    MidSet(item, 131, "Un long texte\r\nsur deux lignes.");
    // The head is 6800 characters and each item 1800; the blank second item is the one without
    // title.
    album += item + QByteArray(1800, ' ');
    semence("diapo", QByteArray("A0000A0001A0000") + sep + album + sep + "Plage.jpg\nabc");
    semence("diapo", QByteArray("#0001#0000") + sep + sep + "Plage.jpg\nabc");
    // Set after the diapo seeds are written, so only the itemsalbum seed carries this number,
    // right-aligned inside the head.
    MidSet(album, 6700, "       15");
    semence("itemsalbum", album + sep + "A" + sep + "Nice, été_1.JPG");
  }

  // File names.
  semence("nomsfichiers", QByteArray("Maison") + sep + "/home/u/Foyalis/" + sep + conteneur("x"));
  semence("nomsfichiers", QByteArray("MAISON") + sep + "A:\\Copie" + sep);

  // Inventory: a category slot without order letter, goods with a free record between them.
  const QByteArray inventaire = LSet("ASalon", 30) + "B" + LSet("BCuisine", 31) + Space(738) +
                                LSet("Lampe", 40) + LSet("Garantie\r\n2 ans", 130) + "2020-01-0210.5" + Space(15) + "A" +
                                Space(200) + LSet("Four", 199) + "Z";
  // The head takes 30 + 1 + 31 + 738 = 800 characters and each goods record 200, the first being
  // 40 + 130 + 14 + 15 + 1. These sums must hold, or the later records shift.
  semence("inventaire", inventaire + sep + " lampe" + sep + "1234,5");
  semence("bilaninventaire", inventaire + sep + "2020-01-01" + sep + "2020-12-31");


  // Budget: this year's block with items and amounts, last year's padded, next year's cut short.
  {
    QByteArray b = NouveauBlocBudget(2025);
    // The item numbers returned here are needed to place the monthly amounts below.
    const int s1 = NouvelItemBudget(b, DébutRevenusBudget, "Salaire");
    const int s2 = NouvelItemBudget(b, DébutDépensesBudget, "Loyer");
    for (int m = 1; m <= 12; ++m) {
      PoserMontantRéel(b, DébutRevenusBudget, s1, m, 2500.5);
      PoserMontantPrévu(b, DébutDépensesBudget, s2, m, 800);
    }
    // Written straight into the third expense slot rather than through NouvelItemBudget, so that
    // the block holds an item the normal path didn't make.
    MidSet(b, DébutItem(DébutDépensesBudget, 3), "t" + LSet("Lettre hors liste", 29) + "12.5");
    semence("budget", Left(b, 30000) + sep + "2024" + sep + "2026 court" + sep + "1 234,56");
    // Positions count from 1, so Left to 20000 and Mid from 20001 split the block without losing
    // or repeating a character.
    semence("budget", Left(b, 20000) + sep + Mid(b, 20001) + sep + sep + "x");
  }

  // Loans: two records, the second with a given payment and weekly payments.
  {
    // Every record comes to 130 characters: 30 + 30 + 20 + 10 + 12 + 1 + 5 + 2 + 12 + 7 + 1. The
    // second loan must start right after the first.
    auto prêt = [](const char *d, const char *date, const char *montant, char f, const char *durée,
                   const char *paiement, const char *taux, char pays) {
      return LSet(d, 30) + LSet("Banque", 30) + LSet("A-1", 20) + LSet(date, 10) + LSet(montant, 12) + f +
             LSet(durée, 5) + "  " + LSet(paiement, 12) + LSet(taux, 7) + pays;
    };
    semence("emprunt", prêt("Auto", "2000-09-25", "10000", '3', "5", "0", "6", '1') +
                           prêt("Maison", "2020-01-31", "250000", '0', "", "1200", "4.5", '0'));
  }

  // Contacts: the default categories, two contacts, one on quick dial.
  {
    QByteArray t;
    // The head has to be there before the first free place is looked for, as the records come
    // after it.
    PréparerEntêteBottin(t);
    for (const char *nom : {"Dupont, Jeanne", "Garage Martin"}) {
      const int p = PlaceLibreBottin(t);
      ÉcrireChampContact(t, p, ContactNom, nom);
      ÉcrireChampContact(t, p, ContactTéléphone1, "(514) 555-1234");
      ÉcrireChampContact(t, p, ContactCourriel, "jeanne@exemple.fr");
      ÉcrireChampContact(t, p, ContactSiteWeb, "http://exemple.fr");
      ÉcrireChampContact(t, p, ContactCatégorie, "Amis et parents");
    }
    MidSet(t, LongueurEntêteBottin + 498, QByteArray(1, char(MarqueAppelRapide)) + char(162 + 3));
    MidSet(t, LongueurEntêteBottin + 492, TamponDernierAppel(QDateTime(QDate(2008, 3, 14), QTime(9, 5))));
    semence("bottin", t + sep + "Nouvelle catégorie");
  }

  // Modem answers, cut in pieces.
  semence("modem", QByteArray(1, 0) + "555-1234" + sep + "\r\nBU" + sep + "SY\r\n");
  semence("modem", QByteArray(1, 1) + "9,555,0123" + sep + "\r\nNO DIAL" + sep + "TONE\r\n");
  // Bit 1 starts the port search, which dials nothing, so the first part is empty.
  semence("modem", QByteArray(1, 2) + sep + "\r\n28800\r\n\r\nO" + sep + "K\r\n" + sep + "\r\nOK\r\n");

  // Souvenirs and collections: a record each, one in a category of its own.
  for (int type = 0; type <= 6; ++type) {
    QByteArray texte, texte2;
    // The catalogue writes into texte and texte2 themselves, and the seed is taken from them
    // afterwards. Kinds without a second text get a null pointer, and their third part stays
    // empty.
    Catalogue c(type, texte, genreCatalogue(type).deuxièmeTexte ? &texte2 : nullptr);
    c.PréparerEntête();
    for (const char *titre : {"Voyage en Gaspésie", "Le chat botté"}) {
      const int p = c.PlaceLibre();
      for (int i = 0; i < c.genre().champs.size(); ++i)
        c.ÉcrireChamp(p, i, i == 0 ? QByteArray(titre) : QByteArray(i == 1 && type == 0 ? "2008-03-14" : "chats et chiens"));
    }
    // The new category's code goes to the record right after the head, that is the first one
    // written.
    c.ÉcrireCatégorie(LongueurEntêteCatalogue, c.CréerCatégorie("Famille"));
    semence("catalogues", QByteArray(1, char(type)) + texte + sep + texte2 + sep + "chat*|2008-01-01 2008-12-31|03-14");
  }

  // An album with two sections and three items, one without a photo.
  {
    QByteArray a;
    DonnerEntêteAlbum(a);
    DonnerSectionParDéfaut(a);
    NouvelleSection(a, "Été 2008");
    const char *photos[] = {"plage.jpg", "", "../dehors.jpg"};
    for (int k = 0; k < 3; ++k) {
      // Looked up on each turn, because the fields written below occupy the place found before.
      const int p = TrouverCaseItem(a, -1).position;
      ÉcrireChampItem(a, p, ChampItem::Photo, photos[k]);
      ÉcrireChampItem(a, p, ChampItem::Titre, "Sur la plage");
      ÉcrireChampItem(a, p, ChampItem::Description, "Un long texte\r\nsur deux lignes.");
      ÉcrireChampItem(a, p, ChampItem::Section, k == 1 ? "-" : ".");
    }
    ÉcrireCompteurAlbum(a, 3);
    semence("album", a + sep + "plage|texte|");
    // The same album on a disc, with its photo folder and the player's settings.
    fixerDossierLogiciel(racine + QStringLiteral("/prog"));
    QDir().mkpath(racine + QStringLiteral("/prog"));
    // The player's settings name the album "Vacances", the one the disc seeds carry, so d3b
    // differs from the d3 read earlier.
    paramètres().DernierAlbum = "Vacances";
    EcrireParamètresAlbum();
    const QByteArray d3b = fichier(racine + QStringLiteral("/prog/defaut3"));
    QDir(racine + QStringLiteral("/prog")).removeRecursively();
    semence("disque", QByteArray(1, 1) + "Vacances.ALB\nVacances/plage.jpg\nAutre.alb\nDiapo" + sep + "\x01\nVacances 2" +
                          sep + d3b + sep + a + sep + "JPEG" + sep + a + sep + "#!/bin/sh");
    // Discs made to harm: links to the data file and outside folders, albums
    // named like a folder of papers and like the player's bundle, a head
    // claiming 0xFFFFFFF characters.
    semence("disque", QByteArray(1, 5) + "Documents.ALB\nDocuments/a.jpg\nVacances.ALB\nVacances/m.jpg>dehors/Secret/s.jpg" +
                          sep + "\x01\x01" + sep + d3b + sep + a + sep + "JPEG" + sep + a);
    semence("disque", QByteArray(1, 5) + "Lecteur.ALB\nSecret.ALB>dehors/Secret.ALB\nLecteur>dehors/Secret\nlecteur.alb" +
                          sep + "\x01\nAutre" + sep + d3b + sep + a + sep + a);
    // The literal is cut after \x16 because the "F" that follows is a hex digit and would be taken
    // into the escape.
    semence("disque", QByteArray(1, 0) + "Gros.ALB\nGros/a.jpg" + sep + "\x01" + sep + d3b + sep +
                          "\x16" "FFFFFFF" "\x78\x9c\x03\x00\x00\x00\x00\x01" + sep + "JPEG");
  }

  // Quote sources and a quote page.
  semence("internet", QByteArray("00March\xE9\r\n01Info/ligne\r\n02http://h/q?s=\r\n039.PA\r\n04<DEBUT>\r\n05PX=/59"));
  // One price is written as a fraction in tags, 12 3/8, or 12.375. The market block and quote line
  // are left out, and the target takes absent parts as empty.
  semence("pagecotes", QByteArray("<DEBUT>") + sep + "PX=/60" + sep + "[/]" + sep +
                           "<debut>[abc] px=12<sup>3</sup>/<sub>8</sub> [a&b #c] px=4,5<");

  // A commit record left behind: one file to rename, one to remove.
  semence("engagement", "FOYALIS ENGAGEMENT 1\nR " + QByteArray(".a.Zz0Zz0").toHex() + ' ' + QByteArray("a").toHex() +
                            "\nS " + QByteArray("b").toHex() + "\nFIN 2\n");
  return 0;
}
