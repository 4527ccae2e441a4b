/*
 * Checks how passwords are stored and accepted, both in a data file's 528-byte block and in the
 * program's own record in dessiner.der. Helpers build the older forms by hand, so reading is
 * tested apart from the writer; newer records hold a salted digest instead of the password.
 * Reading classifies a record as none, clear, digest or unreadable, and the acceptance functions
 * then compare what is typed, with a recovery digest in the file secours as a second way in. The
 * tests share état() and one folder.
 */
#include <QtTest>

#include <sodium.h>

#include "core/etat.h"
#include "core/motspasse.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {

// A template of the right length; its content is of no matter here.
QByteArray modèle() {
  // Six runs of 42 signs and 46 blanks make the 528 bytes of a block.
  QByteArray m;
  for (int run = 0; run < 6; ++run) m += QByteArray("Wq7kZ#pLm2-xR9vT!bN4hC8sJ0dF6gY3eA5uK1oI=@") + Space(46);
  return m;
}

// A block of the older form: random filler, identifier, n, o, the password at 70 + o.
QByteArray ancienBloc(const QByteArray &motPasse, int o) {
  QByteArray b = modèle();
  // The filler goes in before the fields, since its positions fall on them too: i = 0 lands on
  // byte 1.
  for (int i = 0; i < 100; ++i) MidSet(b, 1 + (i * 37) % 528, 1, Chr(48 + (i * 11) % 42));
  MidSet(b, 1, "ID0123456789ABC");
  // Length and offset take one character each, the value plus 48. For MAISON at o = 57, byte 16 is
  // Chr(54), byte 17 is Chr(105) and the password starts at byte 127.
  MidSet(b, 16, Chr(48 + motPasse.size()));
  MidSet(b, 17, Chr(48 + o));
  MidSet(b, 70 + o, motPasse);
  return b;
}

// A dessiner.der of the older form: 210 bytes, the shifted password, blank, sum, blanks.
QByteArray ancienDépart(const QByteArray &motPasse, int sommeEnPlus = 0) {
  QByteArray f(210, '\x07');
  const QByteArray p = LSet(motPasse, 12);
  int somme = 0;
  for (int i = 1; i <= 12; ++i) {
    const int c = CodeÀ(p, i);
    // The sum is over the unshifted codes, padding included. VIEUX12 gives 500 for its seven signs
    // and 5 * 32 for the blanks, so 660.
    somme += c;
    f += Chr(c == ' ' ? ' ' : c + DécalageAncienRecord(i));
  }
  f += ' ' + LSet(QByteArray::number(somme + sommeEnPlus), 4) + "  ";
  return f;
}

}  // namespace

class TestMotsPasse : public QObject {
  Q_OBJECT
  DossierTest dossier;

  // Passwords in memory and these two files would otherwise carry over to the next row. The file
  // identifiant is left in place.
  void remettre() {
    auto &e = état();
    e.MotPasseDépart.clear();
    e.MotPasseTapé.clear();
    e.NomFichier = "MAISON";
    e.FichierProtégé = false;
    QFile::remove(dossier.chemin("secours"));
    QFile::remove(dossier.chemin("dessiner.der"));
  }

 private slots:
  void initTestCase() {
    préparerBoîtesDeTest();
    // The interactive limits keep each digest quick to compute, as many of these tests make or
    // verify several.
    RéglerCoûtEmpreinte(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    fixerDossierLogiciel(dossier.chemin() + "/");
  }
  void init() {
    réinitialiserPourTests();
    remettre();
  }

  // Keys are Latin-1 codes. 0 means refused, while 8, the backspace, must pass or typing could not
  // be corrected. An accented letter used in French loses its accent, so 0xE0 becomes A, but 0xE4
  // is refused.
  void filtreFrappe_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("gardé");
    QTest::newRow("chiffre") << int('7') << int('7');
    QTest::newRow("minuscule") << int('q') << int('Q');
    QTest::newRow("e aigu") << 0xE9 << int('E');
    QTest::newRow("C cedille") << 0xC7 << int('C');
    QTest::newRow("a grave") << 0xE0 << int('A');
    QTest::newRow("u circonflexe") << 0xFB << int('U');
    QTest::newRow("a trema refuse") << 0xE4 << 0;
    QTest::newRow("tiret") << int('-') << 0;
    QTest::newRow("blanc") << int(' ') << 0;
    QTest::newRow("retour arriere") << 8 << 8;
  }
  void filtreFrappe() {
    QFETCH(int, touche);
    QFETCH(int, gardé);
    QCOMPARE(FiltrerToucheMotPasse(touche), gardé);
  }

  // The literal is split because \xE7ab would be read as one longer escape. E, T, 1, C, A, B and
  // 987654 make the 12 signs kept; the remaining 3210 is cut.
  void filtreColle() { QCOMPARE(FiltrerMotPasse("\xE9-t 1\xE7" "ab9876543210"), QByteArray("ET1CAB987654")); }

  void empreinte() {
    const QByteArray e = CréerEmpreinte("ABC123");
    QVERIFY(EmpreinteValide(e));
    QVERIFY(!e.contains("ABC123"));
    QVERIFY(VérifierEmpreinte(e, "ABC123"));
    QVERIFY(!VérifierEmpreinte(e, "ABC124"));
    QVERIFY(!VérifierEmpreinte(e, ""));
    QVERIFY(CréerEmpreinte("ABC123") != e);  // salted
  }

  // Two blocks for the same password differ because the digest is salted, yet both must answer to
  // it. The seven-letter try would pass if only a prefix were compared.
  void blocNouveau() {
    const QByteArray a = BlocAvecMotPasse(modèle(), "TRESOR42", "ID0123456789ABC");
    const QByteArray b = BlocAvecMotPasse(modèle(), "TRESOR42", "ID0123456789ABC");
    QCOMPARE(a.size(), 528);
    QVERIFY(a != b);
    QVERIFY(!a.contains("TRESOR42"));
    QCOMPARE(Left(a, 15), QByteArray("ID0123456789ABC"));
    for (const QByteArray &bloc : {a, b}) {
      const MotPasseStocké s = LireBlocMotPasse(bloc, modèle());
      QCOMPARE(s.forme, MotPasseStocké::Empreinte);
      QVERIFY(s.correspond("TRESOR42"));
      QVERIFY(!s.correspond("TRESOR4"));
    }
    // The consistency fields stay free for the save.
    const int o = CodeÀ(a, 17) - 48;
    // Byte 17 gives o, and the digest field starts at 70 + o. The whole field, not just its start,
    // must stay above byte 59 and below 450.
    QVERIFY(o >= 0 && o <= 200);
    QVERIFY(70 + o > 59 && 70 + o + LongueurChampEmpreinte - 1 < 450);
    // An empty result is the refusal: for no password, for lower case, and for a template that is
    // not 528 bytes long.
    QVERIFY(BlocAvecMotPasse(modèle(), "", "ID0123456789ABC").isEmpty());
    QVERIFY(BlocAvecMotPasse(modèle(), "abc", "ID0123456789ABC").isEmpty());
    QVERIFY(BlocAvecMotPasse(modèle().left(500), "ABC", "ID0123456789ABC").isEmpty());
  }

  void blocAncien_data() {
    QTest::addColumn<QByteArray>("motPasse");
    QTest::addColumn<int>("o");
    QTest::newRow("o 0") << QByteArray("A1") << 0;
    QTest::newRow("o 200, 12 signes") << QByteArray("ZZZZ99990000") << 200;
    QTest::newRow("o 57") << QByteArray("MAISON") << 57;
  }
  void blocAncien() {
    QFETCH(QByteArray, motPasse);
    QFETCH(int, o);
    const QByteArray bloc = ancienBloc(motPasse, o);
    const MotPasseStocké s = LireBlocMotPasse(bloc, modèle());
    QCOMPARE(s.forme, MotPasseStocké::Clair);
    QCOMPARE(s.valeur, motPasse);
    QVERIFY(MotPasseFichierAccepté(bloc, modèle(), motPasse));
    // Acceptance also keeps the typed password, which spares the question for a later file with
    // the same one.
    QCOMPARE(état().MotPasseTapé, motPasse);
  }

  void blocSansMotPasse() {
    QCOMPARE(LireBlocMotPasse(modèle(), modèle()).forme, MotPasseStocké::Aucun);
    QVERIFY(!MotPasseFichierÀDemander(modèle(), modèle()));
    QVERIFY(!état().FichierProtégé);
  }

  void blocAbime() {
    // A length character out of range: protected, nothing typed opens it.
    QByteArray bloc = ancienBloc("ABC", 10);
    // Chr(88) claims 40 characters where a password has at most 12. The block then counts as
    // protected, so damage does not open the file.
    MidSet(bloc, 16, Chr(48 + 40));
    const MotPasseStocké s = LireBlocMotPasse(bloc, modèle());
    QCOMPARE(s.forme, MotPasseStocké::Illisible);
    QVERIFY(!s.correspond("ABC"));
    QVERIFY(!s.correspond(""));
    QVERIFY(MotPasseFichierÀDemander(bloc, modèle()));
  }

  // MotPasseFichierÀDemander sets FichierProtégé from the block and answers whether the user must
  // be asked. A match with MotPasseDépart or MotPasseTapé spares the question but leaves the file
  // marked as protected.
  void demandeSelonRetenus() {
    const QByteArray bloc = BlocAvecMotPasse(modèle(), "COMMUN", "ID0123456789ABC");
    auto &e = état();
    QVERIFY(MotPasseFichierÀDemander(bloc, modèle()));
    QVERIFY(e.FichierProtégé);
    e.MotPasseDépart = "COMMUN";  // same as the program password
    QVERIFY(!MotPasseFichierÀDemander(bloc, modèle()));
    QVERIFY(e.FichierProtégé);
    e.MotPasseDépart = "AUTRE";
    e.MotPasseTapé = "COMMUN";  // given once for another file
    QVERIFY(!MotPasseFichierÀDemander(bloc, modèle()));
    e.MotPasseTapé = "FAUX";
    QVERIFY(MotPasseFichierÀDemander(bloc, modèle()));
    QVERIFY(!MotPasseFichierAccepté(bloc, modèle(), "FAUX2"));
    QCOMPARE(e.MotPasseTapé, QByteArray("FAUX"));
    // With no file name nothing is asked, and the flag set by the calls above is cleared too.
    e.NomFichier.clear();
    QVERIFY(!MotPasseFichierÀDemander(bloc, modèle()));
    QVERIFY(!e.FichierProtégé);
  }

  void departEcritLuRetire() {
    // The bytes before the record belong to the file and stay.
    const QByteArray tête = QByteArray(210, 'x');
    // 210 bytes of other data and a blank 19-byte record make 229. A digest needs more room than
    // that record, so the file must grow.
    QVERIFY(dossier.écrire("dessiner.der", tête + Space(19)));
    QVERIFY(ÉcrireMotPasseDépart("PORTE7"));
    QCOMPARE(état().MotPasseDépart, QByteArray("PORTE7"));
    QByteArray f = dossier.lire("dessiner.der");
    QVERIFY(f.startsWith(tête));
    QVERIFY(!f.contains("PORTE7"));
    QVERIFY(f.size() > 229);

    // Writing kept the plain password in memory; it is cleared so that the checks below depend on
    // the file.
    état().MotPasseDépart.clear();
    QVERIFY(LireMotPasseDépart());
    QVERIFY(état().MotPasseDépartDéfini);
    QVERIFY(état().MotPasseDépart.isEmpty());  // a digest is not read back
    QVERIFY(MotPasseDépartAccepté("PORTE7"));
    QVERIFY(!MotPasseDépartAccepté("PORTE8"));
    QVERIFY(!MotPasseDépartAccepté(""));

    // Changing it.
    QVERIFY(ÉcrireMotPasseDépart("PORTE8"));
    QVERIFY(LireMotPasseDépart());
    QVERIFY(!MotPasseDépartAccepté("PORTE7"));
    QVERIFY(MotPasseDépartAccepté("PORTE8"));

    // Removing it: 12 blanks and their check sum; no digest left behind.
    QVERIFY(ÉcrireMotPasseDépart(""));
    f = dossier.lire("dessiner.der");
    // The record starts at byte 211: 12 blanks and a separator, then 12 * 32 = 384 in four places
    // and two blanks, 19 bytes in all.
    QCOMPARE(Mid(f, 211, 19), Space(13) + "384" + Space(3));
    QVERIFY(!f.contains("$argon2id$"));
    QVERIFY(LireMotPasseDépart());  // a record is there...
    QVERIFY(!état().MotPasseDépartDéfini);  // ...of no password
  }

  // A full disk: the record stays whole and the failure is reported.
  void departEcritureRatee() {
    QVERIFY(ÉcrireMotPasseDépart("PORTE7"));
    const QByteArray avant = dossier.lire("dessiner.der");
    chemins_essai::échecAprèsOctets = 0;
    const bool écrit = ÉcrireMotPasseDépart("PORTE8");
    // The fault is lifted before any check, because a failing QVERIFY leaves the function at once
    // and the fault would reach the next tests.
    chemins_essai::échecAprèsOctets = -1;
    QVERIFY(!écrit);
    QCOMPARE(dossier.lire("dessiner.der"), avant);
    QVERIFY(LireMotPasseDépart());
    QVERIFY(MotPasseDépartAccepté("PORTE7"));
  }

  // A digest claiming a cost far above what is written here is a damaged
  // field: never verified, and nothing typed opens it.
  void coutsHorsBornes_data() {
    QTest::addColumn<QByteArray>("coûts");
    QTest::newRow("2 Gio") << QByteArray("m=2097152,t=2,p=1");
    QTest::newRow("t = 10^6") << QByteArray("m=65536,t=1000000,p=1");
    QTest::newRow("t = 2^32 - 1") << QByteArray("m=65536,t=4294967295,p=1");
    QTest::newRow("m au-delà de 64 bits") << QByteArray("m=99999999999999999999,t=2,p=1");
    QTest::newRow("4 voies") << QByteArray("m=65536,t=2,p=4");
    QTest::newRow("m nul") << QByteArray("m=0,t=2,p=1");
  }
  void coutsHorsBornes() {
    QFETCH(QByteArray, coûts);
    const QByteArray e = CréerEmpreinte("ABC");
    QVERIFY(EmpreinteValide(e));
    QList<QByteArray> parties = e.split('$');
    // Split at $, the digest gives an empty part, the algorithm, the version, then the costs at
    // index 3. It was valid just before, so the new costs alone cause the refusal.
    parties[3] = coûts;
    const QByteArray abîmée = parties.join('$');
    QVERIFY(!EmpreinteValide(abîmée));
    QVERIFY(!VérifierEmpreinte(abîmée, "ABC"));

    QByteArray bloc = modèle();
    MidSet(bloc, 17, Chr(48));
    MidSet(bloc, 70, LSet(abîmée, LongueurChampEmpreinte));
    const MotPasseStocké s = LireBlocMotPasse(bloc, QByteArray());
    QCOMPARE(s.forme, MotPasseStocké::Illisible);
    QVERIFY(!s.correspond("ABC"));
    QVERIFY(EmpreinteDuBlocAbîmée(bloc));
    QVERIFY(MotPasseFichierÀDemander(bloc, QByteArray()));

    bool trouvé = false;
    const MotPasseStocké d = LireRecordDépart(QByteArray(210, 'x') + LSet(abîmée, LongueurChampEmpreinte), trouvé);
    // A damaged digest still counts as a record found, so it is not mistaken for a file without a
    // password.
    QVERIFY(trouvé);
    QCOMPARE(d.forme, MotPasseStocké::Illisible);
  }

  // dessiner.der with such a digest: the password stays set, the user is told.
  void departEmpreinteAbimee() {
    QList<QByteArray> parties = CréerEmpreinte("ABC").split('$');
    parties[3] = "m=2097152,t=2,p=1";
    QVERIFY(dossier.écrire("dessiner.der", QByteArray(210, 'x') + LSet(parties.join('$'), LongueurChampEmpreinte)));
    Boites::effacer();
    // The answer must be queued before the read, which shows the message box.
    Boites::répondre(vbOK);
    QVERIFY(LireMotPasseDépart());
    QVERIFY(état().MotPasseDépartDéfini);
    QVERIFY(!MotPasseDépartAccepté("ABC"));
    QCOMPARE(Boites::vues().size(), 1);
    QVERIFY(Boites::vues()[0].texte.contains(QStringLiteral("abîmé")));
  }

  // Digests made by libsodium itself, laid out by hand: in dessiner.der from
  // byte 211, and in a block at 70 + o, o the code of character 17 - 48
  // (character 16 that of 12 characters).
  void empreintesFaitesALaMain() {
    char e[crypto_pwhash_STRBYTES];
    // crypto_pwhash_str returns 0 on success and ends its text with a NUL, where the QByteArray
    // below stops. The 6 is the length of PORTE7.
    QCOMPARE(crypto_pwhash_str(e, "PORTE7", 6, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE), 0);
    const QByteArray empreinte(e);
    QVERIFY(empreinte.size() <= LongueurChampEmpreinte);
    QVERIFY(dossier.écrire("dessiner.der", QByteArray(210, 'x') + LSet(empreinte, LongueurChampEmpreinte)));
    QVERIFY(LireMotPasseDépart());
    QVERIFY(état().MotPasseDépartDéfini);
    QVERIFY(MotPasseDépartAccepté("PORTE7"));
    QVERIFY(!MotPasseDépartAccepté("PORTE8"));

    QByteArray bloc = modèle();
    MidSet(bloc, 1, "ID0123456789ABC");
    // Byte 16 says 12 although PORTE7 has 6 signs: with a digest it does not give the password's
    // length. o = 33 puts the digest at byte 103.
    MidSet(bloc, 16, Chr(48 + 12));
    MidSet(bloc, 17, Chr(48 + 33));
    MidSet(bloc, 70 + 33, LSet(empreinte, LongueurChampEmpreinte));
    const MotPasseStocké s = LireBlocMotPasse(bloc, modèle());
    QCOMPARE(s.forme, MotPasseStocké::Empreinte);
    QVERIFY(s.correspond("PORTE7"));
    QVERIFY(!s.correspond("PORTE"));
  }

  void departCreeSiAbsent() {
    QVERIFY(ÉcrireMotPasseDépart("NEUF1"));
    const QByteArray f = dossier.lire("dessiner.der");
    QVERIFY(f.size() > 229);
    QVERIFY(LireMotPasseDépart());
    QVERIFY(MotPasseDépartAccepté("NEUF1"));
  }

  void departAncien_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<bool>("trouvé");
    QTest::addColumn<bool>("défini");
    QTest::newRow("ancien") << ancienDépart("VIEUX12") << true << true;
    QTest::newRow("12 signes") << ancienDépart("ABCDEFGHIJ12") << true << true;
    QTest::newRow("vide") << ancienDépart("") << true << false;
    // The record says 661 for codes that add up to 660, so it is not taken as a record at all.
    QTest::newRow("somme fausse") << ancienDépart("VIEUX12", 1) << false << false;
    QTest::newRow("court") << ancienDépart("VIEUX12").left(220) << false << false;
    QTest::newRow("absent") << QByteArray() << false << false;
  }
  void departAncien() {
    QFETCH(QByteArray, fichier);
    QFETCH(bool, trouvé);
    QFETCH(bool, défini);
    // A null array stands for no file, so the last row writes nothing.
    if (!fichier.isNull()) QVERIFY(dossier.écrire("dessiner.der", fichier));
    QCOMPARE(LireMotPasseDépart(), trouvé);
    QCOMPARE(état().MotPasseDépartDéfini, défini);
    if (défini) {
      // currentDataTag returns a char pointer; the QByteArray makes this compare the text and not
      // the addresses.
      const QByteArray p = Trim(QTest::currentDataTag() == QByteArray("ancien") ? "VIEUX12" : "ABCDEFGHIJ12");
      QVERIFY(MotPasseDépartAccepté(p));
      QVERIFY(!MotPasseDépartAccepté(p + "3"));
      QVERIFY(état().MotPasseDépart.isEmpty());
    }
  }

  void codeSecours() {
    const QByteArray bloc = BlocAvecMotPasse(modèle(), "FICHIER1", "ID0123456789ABC");
    QVERIFY(ÉcrireMotPasseDépart("LOGICIEL1"));
    // No setting: no recovery code, whatever is typed.
    QVERIFY(!CodeSecoursAccepté("SECOURS99"));
    QVERIFY(!MotPasseDépartAccepté("SECOURS99"));
    QVERIFY(!MotPasseFichierAccepté(bloc, modèle(), "SECOURS99"));
    // A digest of one kept in the program folder.
    QVERIFY(dossier.écrire("secours", CréerEmpreinte("SECOURS99") + "\r\n"));
    // The CR LF after the digest in secours is not part of it. The code then opens both the
    // program and the data file.
    QVERIFY(MotPasseDépartAccepté("SECOURS99"));
    QVERIFY(MotPasseFichierAccepté(bloc, modèle(), "SECOURS99"));
    QVERIFY(état().MotPasseTapé.isEmpty());  // the file's password is still unknown
    QVERIFY(!CodeSecoursAccepté("SECOURS98"));
    // A clear code in the file is not a digest: refused.
    QVERIFY(dossier.écrire("secours", "SECOURS99\r\n"));
    QVERIFY(!CodeSecoursAccepté("SECOURS99"));
  }

  // The identifier must stay the same from one call to the next, so it is kept in a file of the
  // program folder.
  void identifiant() {
    const QByteArray id = IdentifiantInstallation();
    QCOMPARE(id.size(), 15);
    QCOMPARE(IdentifiantInstallation(), id);
    QCOMPARE(dossier.lire("identifiant").trimmed(), id);
  }
  // The file laid out by hand: one line of 15 capitals and digits, CR LF.
  void identifiantFaitALaMain() {
    QVERIFY(dossier.écrire("identifiant", "Q7W3E9R1T5Y2U8I\r\n"));
    QCOMPARE(IdentifiantInstallation(), QByteArray("Q7W3E9R1T5Y2U8I"));
    QCOMPARE(dossier.lire("identifiant"), QByteArray("Q7W3E9R1T5Y2U8I\r\n"));
  }
};

QTEST_APPLESS_MAIN(TestMotsPasse)
#include "tst_motspasse.moc"
