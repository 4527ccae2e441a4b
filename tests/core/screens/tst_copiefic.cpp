/*
 * Exercises the backup and restore of the program's data files, partly through the copiefic window
 * and partly by calling the copy and restore functions directly. Before each test, init() builds
 * separate data, backup and removable folders under one temporary root and points the global
 * settings at them, so every check reads what was left on disk. Message boxes are answered in
 * advance: Boites::répondre queues the answers in the order the boxes will come, before the click
 * or call that shows them, and Boites::vues() then tells what was shown. The global remise carries
 * the window's mode, 1 for a backup and 0 for a restore.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QtTest>

#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/copiefic.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/gestes.h"
#include "support/support.h"
#include "household/inventaire.h"
#include "quotes/symboles.h"

// The mode the next load of the window gets, as its opener gives it.
Ouverture remise;

namespace {

// Only names come back, without subfolders, so "photos" never shows in a comparison. The sort is
// case-sensitive: capitals come before small letters, which puts "chalet.ACH" after "Symboles.foy"
// in the expected lists.
QStringList fichiersDe(const QString &dossier) {
  return QDir(dossier).entryList(QDir::Files, QDir::Name);
}
// Makes the parent folders first, so a name such as "photos/ete.jpg" works, and truncates a file
// already there. A failed QVERIFY here leaves only this helper; the test is marked failed but its
// next lines still run.
void écrire(const QString &chemin, const QByteArray &octets) {
  QDir().mkpath(QFileInfo(chemin).path());
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(octets);
}
// Searches all the boxes shown since the last reset by the start of their text, so a test need not
// know at which position the message came.
bool boîteMontrée(const QString &début) {
  for (const Boites::Vue &v : Boites::vues())
    if (v.texte.startsWith(début)) return true;
  return false;
}
// The "(absent)" marker keeps a file that cannot be opened apart from an empty one in a
// comparison.
QByteArray lu(const QString &chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}
// Qt sets a file's time only through an open file. ReadWrite is used because WriteOnly alone would
// truncate the content; the date must be set after the last write, which would move it again.
bool dater(const QString &chemin, const QDateTime &date) {
  QFile f(chemin);
  return f.open(QIODevice::ReadWrite) && f.setFileTime(date, QFileDevice::FileModificationTime);
}

}  // namespace

// Each private slot is a test, fed row by row by the slot of the same name ending in _data. The
// temporary root lasts as long as the object, so the folders of earlier tests are still there
// while later ones run.
class TestSauvegarde : public QObject {
  Q_OBJECT
  QTemporaryDir racine;
  // The first two end with a slash, which d() and c() rely on to form a path by plain
  // concatenation. The third has none, so its users add the slash themselves.
  QString données, copies, clé;

  QString d(const QString &n) const { return données + n; }
  QString c(const QString &n) const { return copies + n; }

 private slots:
  // Runs once, before the first init(), so the screens stay registered for all the tests.
  void initTestCase() {
    enregistrerÉcransRemplaçants();
    enregistrerÉcransSauvegarde();
  }

  // Qt Test calls this before every data row as well as before every plain test, so no row sees
  // files or settings changed by the one before.
  void init() {
    réinitialiserPourTests();
    remise = {};
    // A fixed day makes the stored backup date predictable: a successful copy must write "5
    // décembre 2026".
    fixerAujourdhui(QDate(2026, 12, 5));
    // The function name and the row's tag together give each run its own folder, for example
    // ".../echappementFermecopie/". A test without rows has no tag and adds nothing.
    const QString r = racine.path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction()) +
                      QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char('/');
    données = r + QStringLiteral("donnees/");
    copies = r + QStringLiteral("copies/");
    clé = r + QStringLiteral("cle");
    QDir().mkpath(données);
    QDir().mkpath(copies);
    QDir().mkpath(clé);
    fixerDossierLogiciel(r + QStringLiteral("prog"));
    auto &p = paramètres();
    p.DossierDonnées = depuisÉcran(données);
    p.DossierCopie = depuisÉcran(copies);
    // One character per choice, '1' for chosen; positions 4 to 6 are off, which versUnDossier()
    // checks against the boxes.
    p.ChoixCopie = "1111000111111111";
    // An old date serves as a marker: a refused, failed or abandoned copy must leave it as it is.
    p.DateCopie = "1 janvier 2020";
    état().NomFichier = "Maison";
    // Each file's content names its extension, for example "maison.ACH", so a later read tells
    // whether the file is still this one. With the five names written below, the data folder holds
    // 11 files.
    for (const char *e : {".ACH", ".VEN", ".HIS", ".INV", ".BUD", ".EMP"})
      écrire(d(QStringLiteral("Maison") + QLatin1String(e)), QByteArray("maison") + e);
    // The small-letter extension and the capitals of the next name are deliberate: the copies are
    // expected as "chalet.ACH" and "defaut2", so the source must be found whatever its case.
    écrire(d(QStringLiteral("chalet.ach")), "chalet");
    écrire(d(QStringLiteral("DEFAUT2")), "affichage");
    écrire(d(QStringLiteral("Bottin.foy")), "bottin");
    // This store goes through the compressed-file writer, unlike the plain bytes given to the
    // other files.
    QByteArray symboles = "MSFT      Microsoft";
    EcrireFichierCompressé(symboles, d(QStringLiteral("Symboles.foy")), QString());
    écrire(d(QStringLiteral("Recette2.foy")), "recettes 2");
    // What the backup folder holds before: foreign files and a subfolder stay.
    écrire(c(QStringLiteral("notes.txt")), "a moi");
    écrire(c(QStringLiteral("photos/ete.jpg")), "photo");
    // No data file in the data folder bears this name, so a backup to this folder is expected to
    // clear it away, while notes.txt stays.
    écrire(c(QStringLiteral("Vieux.ACH")), "ancien fichier");
    écrire(c(QStringLiteral("DEFAUT2")), "ancien affichage");
    // The hook is global and supportAmoviblePlein() sets it; without this reset its 16 KB medium
    // would also apply to the tests that follow.
    copiefic_essai::espace = nullptr;
    // The folder stands for the only removable medium; a backup folder of "A:\" leads to it.
    fixerRacinesAmovibles({clé});
  }

  // The column "courant" chooses between the open file alone and every data file found in the
  // folder.
  void listeDesFichiers_data() {
    QTest::addColumn<QByteArray>("choix");
    QTest::addColumn<bool>("courant");
    QTest::addColumn<QStringList>("attendu");
    // The first position of the mask brings three extensions, and defaut2 follows although no
    // other choice is on.
    QTest::newRow("placements du fichier courant")
        << QByteArray("1000000000000000") << true
        << QStringList{"Maison.ACH", "Maison.VEN", "Maison.HIS", "defaut2"};
    // Each data file brings its .ACH along with its .INV. "chalet.INV" is listed though no such
    // file exists: the list is built from names, and is not limited to what is on disk.
    QTest::newRow("inventaires seuls")
        << QByteArray("0100000000000000") << false
        << QStringList{"Maison.ACH", "Maison.INV", "chalet.ACH", "chalet.INV", "defaut2"};
    // A mask with fewer than its 16 characters counts as everything chosen: 6 files for Maison,
    // defaut2 and the 12 shared stores make 19 names.
    QTest::newRow("masque court: tout")
        << QByteArray("1") << true
        << QStringList{"Maison.ACH", "Maison.VEN", "Maison.HIS", "Maison.INV", "Maison.BUD", "Maison.EMP",
                       "defaut2",    "Musique.foy", "Films.foy", "Livres.foy", "Logiciel.foy", "Recettes.foy",
                       "Recette2.foy", "Carnet.foy", "Carnet2.foy", "Souvenir.foy", "Bottin.foy", "Symboles.foy",
                       "Memento.foy"};
  }
  void listeDesFichiers() {
    QFETCH(QByteArray, choix);
    QFETCH(bool, courant);
    QFETCH(QStringList, attendu);
    const QList<QByteArray> noms = courant ? QList<QByteArray>{"Maison"} : tousLesFichiersDonnées();
    QCOMPARE(fichiersÀCopier(choix, noms), attendu);
  }

  // More than the 51 names of the recent-file list: every data file goes.
  void tousLesFichiers() {
    // Names run from f00.ACH to f59.ACH; with Maison and chalet from init() that makes 60 + 2 =
    // 62.
    for (int i = 0; i < 60; ++i) écrire(d(QStringLiteral("f%1.ACH").arg(i, 2, 10, QLatin1Char('0'))), "x");
    QCOMPARE(tousLesFichiersDonnées().size(), 62);
  }

  // Loads the backup window twice, first on a removable medium to see the choices, then on an
  // ordinary folder where the copy is run and its result compared file by file.
  void versUnDossier() {
    remise.mode = 1;
    // On a removable medium the choices show, as the mask has them.
    paramètres().DossierCopie = "A:\\";
    auto *amovible = qobject_cast<EcranCopiefic *>(rechargerÉcran(QStringLiteral("copiefic"), remise));
    // Box 0 is ticked because the mask starts with '1', and there is no box at index 4, so the
    // accessor gives null there.
    QVERIFY(!amovible->Check1(2)->isHidden() && amovible->Check1(0)->isChecked() && !amovible->Check1(4));
    // Position 6 of "1111000111111111" is '0'.
    QVERIFY(!amovible->Check1(6)->isChecked());
    capturer(amovible, QStringLiteral("copie_amovible.png"));
    // The window is closed before the folder changes, so that the next load starts from the
    // ordinary folder.
    déchargerÉcran(QStringLiteral("copiefic"));
    paramètres().DossierCopie = depuisÉcran(copies);
    // Forty days back is far enough from now that a copy stamped with the time of writing could
    // not pass for one that kept its source's time.
    const QDateTime ancienne = QDateTime::currentDateTime().addDays(-40);
    {
      QFile source(d(QStringLiteral("Maison.HIS")));
      QVERIFY(source.open(QIODevice::ReadWrite));
      QVERIFY(source.setFileTime(ancienne, QFileDevice::FileModificationTime));
    }
    auto *e = qobject_cast<EcranCopiefic *>(chargerÉcran(QStringLiteral("copiefic"), remise));
    QVERIFY(e);
    // On an ordinary folder nothing is left to choose: loading the window has replaced the mask,
    // zeros included, with sixteen '1's.
    QCOMPARE(paramètres().ChoixCopie, QByteArray(16, '1'));
    capturer(e, QStringLiteral("copie.png"));
    // Queued before the click, since the closing message appears while the click is still being
    // handled.
    Boites::répondre(vbOK);
    QVERIFY(cliquerBouton(e->Command1(0)));
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Fin de la copie des fichiers"));
    // The icon flag alone means a single OK button, whose own flag is 0.
    QCOMPARE(Boites::vues().last().boutons, int(vbInformation));
    // The copy keeps its source's time.
    QCOMPARE(QFileInfo(c(QStringLiteral("Maison.HIS"))).lastModified().toSecsSinceEpoch(), ancienne.toSecsSinceEpoch());
    // Twelve names: six for Maison, chalet.ACH, three shared stores, defaut2 and the foreign
    // notes.txt. Vieux.ACH is gone, and the old DEFAUT2 has given way to a single defaut2.
    const QStringList après = fichiersDe(copies);
    QCOMPARE(après, (QStringList{"Bottin.foy", "Maison.ACH", "Maison.BUD", "Maison.EMP", "Maison.HIS", "Maison.INV",
                                 "Maison.VEN", "Recette2.foy", "Symboles.foy", "chalet.ACH", "defaut2", "notes.txt"}));
    QVERIFY(QFileInfo::exists(c(QStringLiteral("photos/ete.jpg"))));
    // The setting holds Latin-1 bytes. The literal is cut after \xe9 because the next letter, c,
    // is a hexadecimal digit and would be read as part of the escape.
    QCOMPARE(paramètres().DateCopie, QByteArray("5 d\xe9" "cembre 2026"));
    // The content must be the data folder's "affichage", which proves that the old "ancien
    // affichage" was replaced and not just renamed.
    QFile f(c(QStringLiteral("defaut2")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("affichage"));
  }

  void echappementFerme_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("copie") << 1;
    QTest::newRow("restauration") << 0;
  }
  void echappementFerme() {
    QFETCH(int, mode);
    remise.mode = mode;
    auto *e = qobject_cast<EcranCopiefic *>(rechargerÉcran(QStringLiteral("copiefic"), remise));
    QVERIFY(e);
    // Keyboard focus is settled only once the window is active; a key sent earlier might reach no
    // widget of this window.
    QVERIFY(QTest::qWaitForWindowActive(e, attente::Borne));
    QApplication::processEvents();
    // The key goes to the widget that has the focus, as a user's would, or to the window when none
    // has it. The pointer e is not used after this, since Escape unloads the screen.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : e, Qt::Key_Escape);
    QVERIFY(!écranChargé(QStringLiteral("copiefic")));
  }

  // Source and destination are the same folder, so the copy must stop before it writes or clears
  // anything there.
  void memeDossierRefuse() {
    paramètres().DossierCopie = paramètres().DossierDonnées;
    CopieSécurité copie;
    // The copy reports through this callback; montrerAvis turns each report into a message box,
    // which is why answers are queued.
    copie.avis = montrerAvis;
    Boites::répondre(vbOK);
    QCOMPARE(copie.copier(false), CopieSécurité::Fin::Fermer);
    QVERIFY(boîteMontrée(QStringLiteral("Vos fichiers sont enregistrés dans le dossier")));
    // The 11 files of init() are all still there, none removed as an outdated copy and none added.
    QCOMPARE(fichiersDe(données).size(), 11);
    QCOMPARE(paramètres().DateCopie, QByteArray("1 janvier 2020"));
  }

  void copieRatee() {
    QDir().mkpath(c(QStringLiteral("Bottin.foy")));  // a folder stands where the copy goes
    CopieSécurité copie;
    copie.avis = montrerAvis;
    // The answers are consumed in this order: one box for the file that failed, then the closing
    // one.
    Boites::répondre(vbOK);  // the failed file
    Boites::répondre(vbOK);  // the end
    copie.copier(false);
    QCOMPARE(copie.échecs, QStringList{"Bottin.foy"});
    QVERIFY(boîteMontrée(QStringLiteral("Impossible de copier le fichier «Bottin.foy».")));
    // The closing message repeats the name, so the failure is not lost behind the earlier box.
    QVERIFY(Boites::vues().last().texte.contains(QStringLiteral("Bottin.foy")));
    // Symboles.foy comes after Bottin.foy in the copy list, so its presence shows that one failure
    // does not stop the rest.
    QVERIFY(QFileInfo::exists(c(QStringLiteral("Symboles.foy"))));
    // One failed file is enough to keep the old backup date.
    QCOMPARE(paramètres().DateCopie, QByteArray("1 janvier 2020"));
  }

  // A removable medium of 16 KB: the third file does not fit, a second medium
  // (the same folder here) is emptied and numbered 2, and the file is copied.
  void supportAmoviblePlein() {
    auto &p = paramètres();
    p.DossierCopie = "A:\\";
    // Only the first choice is on, so the copy is made of the .ACH, .VEN and .HIS files and then
    // defaut2.
    p.ChoixCopie = "1000000000000000";
    écrire(d(QStringLiteral("Maison.ACH")), QByteArray(6000, 'a'));
    écrire(d(QStringLiteral("Maison.VEN")), QByteArray(6000, 'v'));
    écrire(d(QStringLiteral("Maison.HIS")), QByteArray(6000, 'h'));
    // A foreign file on the medium, which must survive when the medium is emptied for its second
    // use.
    écrire(clé + QStringLiteral("/a moi.txt"), "garde");
    const QString racineClé = clé + QLatin1Char('/');
    // Replaces the disk measure with one computed from the files present at each call, so space
    // shrinks as files land and returns once the medium is emptied. The path is captured by value
    // because the hook outlives this function, until the next init().
    copiefic_essai::espace = [racineClé](const QString &dossier) {
      EspaceDisque e;
      if (dossier != racineClé) return e;
      qint64 pris = 0;
      for (const QFileInfo &i : QDir(dossier).entryInfoList(QDir::Files)) pris += i.size();
      e.valide = true;
      e.tailleBloc = 512;
      e.blocsTotal = 32;
      // The 5 bytes of "a moi.txt" leave 31 blocks. A 6000-byte file needs 12: after the first,
      // (16384 - 6005) / 512 = 20 remain, after the second (16384 - 12005) / 512 = 8, too few for
      // the third.
      e.blocsLibres = (16384 - pris) / 512;
      return e;
    };
    QStringList numéros;
    CopieSécurité copie;
    copie.avis = montrerAvis;
    // Keeps the label's texts in the order they are set; empty ones are skipped, so only the
    // medium numbers are compared.
    copie.étiquette1 = [&numéros](const QString &t) {
      if (!t.isEmpty()) numéros << t;
    };
    Boites::répondre(vbOK);     // insert a medium
    Boites::répondre(vbRetry);  // the medium is full: another one
    Boites::répondre(vbOK);     // the end
    copie.copier(true);
    QCOMPARE(numéros, (QStringList{"Disquette numéro 1", "Disquette numéro 2"}));
    QVERIFY(boîteMontrée(QStringLiteral("Il ne reste pas assez d'espace libre sur la disquette.")));
    // The first two files went with the emptying; the third and defaut2 are on the "second" medium
    // beside the foreign file. chalet.ACH is not there: this call copies the open file only.
    QCOMPARE(fichiersDe(clé), (QStringList{"Maison.HIS", "a moi.txt", "defaut2"}));
    // A file that had to wait for another medium is not a failure, so the backup date is updated
    // as well.
    QCOMPARE(copie.échecs, QStringList());
    QCOMPARE(p.DateCopie, QByteArray("5 d\xe9" "cembre 2026"));
  }

  void supportAbsent() {
    paramètres().DossierCopie = "B:\\";
    // Undoes the removable folder that init() declared, so the drive letter leads nowhere.
    fixerRacinesAmovibles({});
    CopieSécurité copie;
    copie.avis = montrerAvis;
    Boites::répondre(vbOK);      // insert a medium
    Boites::répondre(vbCancel);  // none mounted: give up
    Boites::répondre(vbOK);      // the end
    copie.copier(false);
    // No medium is no write protection: the user is told where one is looked for.
    QVERIFY(!boîteMontrée(QStringLiteral("Impossible d'écrire sur la disquette.")));
    QVERIFY(boîteMontrée(QStringLiteral("Aucun support amovible n'est branché pour le lecteur B:")));
    // Box 0 is the request to insert a medium; box 1 must list every place where one is looked
    // for.
    QVERIFY(Boites::vues()[1].texte.contains(lieuxAmovibles().join(QStringLiteral(", "))));
    // Giving up ends with a warning icon, where a complete copy ends with the information one.
    QCOMPARE(Boites::vues().last().boutons, int(vbExclamation));
    QVERIFY(copie.copiés.isEmpty());
    QCOMPARE(paramètres().DateCopie, QByteArray("1 janvier 2020"));
  }

  void listeDeRestauration() {
    écrire(c(QStringLiteral("MEMENTO.FOY")), "agenda");
    // Each line names the date of its copy.
    const QDateTime dates[3] = {QDateTime(QDate(2026, 12, 1), QTime(9, 30)), QDateTime(QDate(2026, 11, 28), QTime(18, 5)),
                                QDateTime(QDate(2025, 1, 31), QTime(0, 0))};
    // Walks through the dates in step with the names below, so the first name gets the first date.
    int k = 0;
    for (const char *n : {"DEFAUT2", "MEMENTO.FOY", "Vieux.ACH"}) {
      QFile f(c(QString::fromLatin1(n)));
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.setFileTime(dates[k++], QFileDevice::FileModificationTime));
    }
    remise.mode = 0;
    auto *e = qobject_cast<EcranCopiefic *>(rechargerÉcran(QStringLiteral("copiefic"), remise));
    QVERIFY(e);
    // The backup folder is a folder on disk (no "Lire la disquette"): the
    // list fills by itself once the screen shows.
    QVERIFY(e->Command1(4)->isHidden());
    // Filling happens after the window shows, hence the wait. Three lines, although the folder
    // holds four files: notes.txt is not one that a restore can offer.
    ATTENDRE_EGAL(e->List1->count(), 3);
    QStringList vus;
    for (int i = 0; i < e->List1->count(); ++i) vus << e->List1->item(i)->text();
    // Names are shown with one capital whatever their case on disk, followed by what they hold and
    // by the copy's day and time.
    QCOMPARE(vus, (QStringList{"Defaut2  (paramètres personnels)  01/12/2026 09:30",
                               "Memento.foy  (agenda et mémento)  28/11/2026 18:05",
                               "Vieux.ach  (fichier obligatoire)  31/01/2025 00:00"}));
    capturer(e, QStringLiteral("restaurer.png"));
    // No line has been chosen, so the click must give a message and restore nothing.
    Boites::répondre(vbOK);
    QVERIFY(cliquerBouton(e->Command1(2)));
    QVERIFY(boîteMontrée(QStringLiteral("Aucun fichier n'a été choisi.")));
    // The refusal leaves the window open, and the test closes it itself.
    déchargerÉcran(QStringLiteral("copiefic"));
  }

  // The backup folder may be anyone's medium: a link there is replaced by
  // the copy or removed, never written through.
  void copieSansEcrireParUnLien_data() {
    QTest::addColumn<QString>("lien");
    QTest::addColumn<bool>("amovible");
    QTest::addColumn<QByteArray>("attendu");  // what stands at the link's name after
    // Here a copy is due under the link's own name, so a regular file holding the source's bytes
    // must stand there afterwards.
    QTest::newRow("un magasin") << "Livres.foy" << false << QByteArray("livres");
    // The empty expected value means that nothing may remain under that name once the copy is
    // over.
    QTest::newRow("le fichier d'essai du support") << "w9.w9" << true << QByteArray();
  }
  void copieSansEcrireParUnLien() {
    QFETCH(QString, lien);
    QFETCH(bool, amovible);
    QFETCH(QByteArray, attendu);
    // Beside the data and backup folders, not inside either, so a change to it could only come
    // through the link.
    const QString dehors = données + QStringLiteral("../dehors/profil");
    écrire(dehors, "à garder");
    // init() makes no such store, and without a source there would be nothing to copy over the
    // link.
    écrire(d(QStringLiteral("Livres.foy")), "livres");
    const QString dossier = amovible ? clé + QLatin1Char('/') : copies;
    if (amovible) paramètres().DossierCopie = "A:\\";
    QVERIFY(QFile::link(dehors, dossier + lien));
    CopieSécurité copie;
    copie.avis = montrerAvis;
    // Only a removable medium is asked for first; an answer queued needlessly would be taken by
    // the wrong box.
    if (amovible) Boites::répondre(vbOK);  // insert a medium
    Boites::répondre(vbOK);               // the end
    copie.copier(true);
    QCOMPARE(Boites::vues().last().texte, QStringLiteral("Fin de la copie des fichiers"));
    QFile f(dehors);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The target keeps its bytes, so the writing did not follow the link.
    QCOMPARE(f.readAll(), QByteArray("à garder"));
    // This test comes before the next because QFileInfo::exists follows links: alone, it could be
    // satisfied by the target.
    QVERIFY(!QFileInfo(dossier + lien).isSymLink());
    QCOMPARE(QFileInfo::exists(dossier + lien), !attendu.isEmpty());
    if (!attendu.isEmpty()) {
      QFile c(dossier + lien);
      QVERIFY(c.open(QIODevice::ReadOnly));
      QCOMPARE(c.readAll(), attendu);
    }
  }

  // A restore copies the backup's regular files only: a link there brings
  // nothing in, and one message tells what was left out.
  void restaurationSansLiens_data() {
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<QStringList>("liens");
    QTest::addColumn<QString>("message");
    // One link gives the singular message.
    QTest::newRow("le fichier de données")
        << QStringList{"MAISON.ACH"} << QStringList{"MAISON.ACH"}
        << "Le fichier «MAISON.ACH» n'a pas été restauré : dans le dossier de sécurité, c'est un lien "
           "symbolique.\r\nSeuls les fichiers ordinaires sont restaurés.";
    // Two links are named together in the plural message, while DEFAUT2, a regular file from
    // init(), must still be restored.
    QTest::newRow("deux liens et un fichier")
        << QStringList{"BOTTIN.FOY", "DEFAUT2", "MAISON.ACH"} << QStringList{"BOTTIN.FOY", "MAISON.ACH"}
        << "Les fichiers «BOTTIN.FOY», «MAISON.ACH» n'ont pas été restaurés : dans le dossier de sécurité, ce "
           "sont des liens symboliques.\r\nSeuls les fichiers ordinaires sont restaurés.";
  }
  void restaurationSansLiens() {
    QFETCH(QStringList, noms);
    QFETCH(QStringList, liens);
    QFETCH(QString, message);
    const QString dehors = données + QStringLiteral("../dehors/secret");
    écrire(dehors, "hors du dossier");
    for (const QString &l : liens) QVERIFY(QFile::link(dehors, c(l)));
    Boites::répondre(vbOK);
    // The failures are exactly the links, in the order in which the names were asked for.
    QCOMPARE(restaurerFichiers(noms, {}, montrerAvis).échecs, liens);
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues().last().texte, message);
    // Nothing of the link's target came in; the regular file did.
    for (const QString &n : fichiersDe(données)) {
      // Every file of the data folder is looked at, so a link carried over as such, or the
      // target's content under another name, would show.
      QVERIFY2(!QFileInfo(d(n)).isSymLink(), qPrintable(n));
      QFile f(d(n));
      QVERIFY(f.open(QIODevice::ReadOnly));
      QVERIFY2(f.readAll() != "hors du dossier", qPrintable(n));
    }
    QFile m(d(QStringLiteral("Maison.ACH")));
    QVERIFY(m.open(QIODevice::ReadOnly));
    // Still the bytes written by init(), since the backup's file of that name was a link.
    QCOMPARE(m.readAll(), QByteArray("maison.ACH"));
    QFile a(d(QStringLiteral("DEFAUT2")));
    QVERIFY(a.open(QIODevice::ReadOnly));
    // The second row asks for DEFAUT2 and gets the backup's content; the first does not and keeps
    // its own.
    QCOMPARE(a.readAll(), noms.contains("DEFAUT2") ? QByteArray("ancien affichage") : QByteArray("affichage"));
  }

  void restaurerLesSymboles() {
    QByteArray t = "AAPL      Apple";
    écrire(c(QStringLiteral("SYMBOLES.FOY")), QByteArray());
    magasinSymboles().TexteSymboles.clear();
    // A real store file, made by the store writer.
    magasinSymboles().TexteSymboles = t;
    // Marks the store as changed so that the save below writes it.
    magasinSymboles().SymbolesModifiés = true;
    // The save writes to the data folder, so that folder is pointed at the backup for one call and
    // put back just after.
    paramètres().DossierDonnées = depuisÉcran(copies);
    QFile::remove(c(QStringLiteral("SYMBOLES.FOY")));
    EnregistrerSymboles();
    paramètres().DossierDonnées = depuisÉcran(données);
    // Memory is emptied so that the text compared below can only have come from the restored file.
    magasinSymboles().TexteSymboles.clear();
    QVERIFY(restaurerFichiers({"Symboles.foy"}, {}, montrerAvis).échecs.isEmpty());
    QCOMPARE(magasinSymboles().TexteSymboles, t);
    // The filter ignores case, so a second file spelled SYMBOLES.FOY beside the first would be
    // caught.
    QCOMPARE(fichiersDe(données).filter(QStringLiteral("ymboles"), Qt::CaseInsensitive), QStringList{"Symboles.foy"});
    // The result is false here because the open data file was not among those restored;
    // restaurerLeFichierOuvert() shows the other case.
    QVERIFY(!aprèsRestauration({"Symboles.foy"}));
  }

  // A data-folder file newer than its copy is replaced only when the user
  // says so, both dates named; times within 2 s are the same (FAT rounds
  // them). What is replaced is kept aside until the next restore, the last
  // restore's files gone, and the end says where.
  void restaurationDUnFichierPlusRecent_data() {
    QTest::addColumn<int>("écart");    // seconds the data file is newer than its copy
    QTest::addColumn<int>("réponse");  // to the question (0: none asked)
    // 86400 seconds is one day: the copy dates from 1 December 09:30 and the data file from 2
    // December 09:30, the two dates the question names.
    QTest::newRow("plus récent, non") << 86400 << int(vbNo);
    QTest::newRow("plus récent, oui") << 86400 << int(vbYes);
    QTest::newRow("2 s de plus: la même date") << 2 << 0;
  }
  void restaurationDUnFichierPlusRecent() {
    QFETCH(int, écart);
    QFETCH(int, réponse);
    const QDateTime copie(QDate(2026, 12, 1), QTime(9, 30));
    écrire(c(QStringLiteral("Bottin.foy")), "bottin de la copie");
    QVERIFY(dater(c(QStringLiteral("Bottin.foy")), copie));
    QVERIFY(dater(d(QStringLiteral("Bottin.foy")), copie.addSecs(écart)));
    // Stands for what an earlier restore set aside. It must go when this restore replaces
    // something and stay when the user refuses.
    écrire(d(QStringLiteral("avant restauration/Livres.foy")), "de la restauration d'avant");
    remise.mode = 0;
    auto *e = qobject_cast<EcranCopiefic *>(rechargerÉcran(QStringLiteral("copiefic"), remise));
    QVERIFY(e);
    QVERIFY(QTest::qWaitForWindowActive(e, attente::Borne));
    int rang = -1;
    ATTENDRE(e->List1->count() > 0);
    // The plain file name is kept in the item's user data, because the visible text also carries a
    // description and a date. The rank stays at -1 when nothing matches, which is checked before
    // it is used.
    for (int i = 0; i < e->List1->count(); ++i)
      if (e->List1->item(i)->data(Qt::UserRole).toString() == QLatin1String("Bottin.foy")) rang = i;
    QVERIFY(rang >= 0);
    QCOMPARE(e->List1->item(rang)->text(), QStringLiteral("Bottin.foy  (bottin des contacts)  01/12/2026 09:30"));
    QVERIFY(cliquerLigne(e->List1, rang));
    // Also true when no question is asked (0): a difference of 2 seconds lets the replacement go
    // ahead.
    const bool remplacé = réponse != vbNo;
    if (réponse) Boites::répondre(réponse);
    // A refusal of the only chosen file restores nothing, so no closing box comes and none is
    // answered.
    if (remplacé) Boites::répondre(vbOK);  // the end
    QVERIFY(cliquerBouton(e->Command1(2)));
    // An answer left over would mean that an expected box never appeared.
    QCOMPARE(Boites::réponsesEnAttente(), 0);
    if (réponse)
      QCOMPARE(Boites::vues().first().texte,
               QStringLiteral("Le fichier «Bottin.foy» du dossier des fichiers a été modifié le 02/12/2026 09:30,\r\n"
                              "après sa copie de sécurité du 01/12/2026 09:30.\r\n\r\n"
                              "Désirez-vous le remplacer par sa copie de sécurité?"));
    else
      QVERIFY(!boîteMontrée(QStringLiteral("Le fichier «Bottin.foy»")));
    QCOMPARE(lu(d(QStringLiteral("Bottin.foy"))), remplacé ? QByteArray("bottin de la copie") : QByteArray("bottin"));
    const QString aside = d(QStringLiteral("avant restauration/"));
    // After a replacement only the file just replaced is there; after a refusal the earlier
    // Livres.foy is untouched.
    QCOMPARE(fichiersDe(aside), remplacé ? QStringList{"Bottin.foy"} : QStringList{"Livres.foy"});
    if (remplacé) {
      QCOMPARE(lu(aside + QStringLiteral("Bottin.foy")), QByteArray("bottin"));
      // Each keeps its date: the restored file its copy's, the one kept aside its own.
      QCOMPARE(QFileInfo(d(QStringLiteral("Bottin.foy"))).lastModified(), copie);
      QCOMPARE(QFileInfo(aside + QStringLiteral("Bottin.foy")).lastModified(), copie.addSecs(écart));
      QCOMPARE(Boites::vues().last().texte,
               QStringLiteral("Fin de la restauration des fichiers.\r\n\r\nLes fichiers remplacés sont gardés "
                              "jusqu'à la prochaine restauration dans le dossier\r\n« ") +
                   aside + QStringLiteral(" »."));
    } else {
      // The question was the only box, and the window stays open for another choice.
      QCOMPARE(Boites::vues().size(), 1);
      QVERIFY(écranChargé(QStringLiteral("copiefic")));
      déchargerÉcran(QStringLiteral("copiefic"));
    }
  }

  // The files of one restore are one commit: a file that cannot be written
  // leaves every other chosen file as it was.
  void restaurationToutOuRien() {
    écrire(c(QStringLiteral("Bottin.foy")), "bottin de la copie");
    écrire(c(QStringLiteral("Memento.foy")), "agenda de la copie");
    // Makes the renaming of this one file fail with an input/output error. It is the second of the
    // two, so the first has to be left or put back as it was.
    chemins_essai::poserPanne(QStringLiteral("Memento.foy"), chemins_essai::Étape::Renommage, EIO);
    Boites::répondre(vbOK);
    const Restauration r = restaurerFichiers({"Bottin.foy", "Memento.foy"}, {}, montrerAvis);
    QCOMPARE(r.restaurés, QStringList());
    // Both names count as failures, although the message names only the file that caused them.
    QCOMPARE(r.échecs, (QStringList{"Bottin.foy", "Memento.foy"}));
    QCOMPARE(Boites::vues().last().texte,
             QStringLiteral("Impossible de copier le fichier «Memento.foy».\r\nAucun des fichiers choisis n'a été "
                            "restauré."));
    QCOMPARE(lu(d(QStringLiteral("Bottin.foy"))), QByteArray("bottin"));
    // The data folder had no such file before, so nothing may be left under its name.
    QVERIFY(!QFileInfo::exists(d(QStringLiteral("Memento.foy"))));
  }

  // The open data file restored: nothing the program holds writes over it.
  void restaurerLeFichierOuvert() {
    écrire(c(QStringLiteral("Maison.ACH")), "maison restaurée");
    // A non-zero section together with the changed inventory below is the dangerous state: a later
    // save would write the memory over the restored file.
    état().SectionChargée = 2;
    magasinInventaire().TexteInventaire = "inventaire en mémoire";
    magasinInventaire().InventaireModifié = true;
    QVERIFY(restaurerFichiers({"Maison.ACH"}, {}, montrerAvis).échecs.isEmpty());
    // True tells that the open data file was among those restored; the call also drops what was
    // loaded from it, as the next two checks show.
    QVERIFY(aprèsRestauration({"Maison.ACH"}));
    QCOMPARE(état().SectionChargée, 0);
    QCOMPARE(magasinInventaire().InventaireModifié, false);
    // The proof: a full save right after the restore must leave the restored bytes alone.
    EnregistrerTout();
    QFile f(d(QStringLiteral("Maison.ACH")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("maison restaurée"));
    // The restore keeps one spelling of the name and does not add a second file that differs only
    // by case.
    QCOMPARE(fichiersDe(données).filter(QStringLiteral(".ACH"), Qt::CaseInsensitive),
             (QStringList{"Maison.ACH", "chalet.ach"}));
  }
};

QTEST_MAIN(TestSauvegarde)
#include "tst_copiefic.moc"
