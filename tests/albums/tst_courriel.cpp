/*
 * Sends photos and album items through the production senders and reads the resulting MIME
 * messages back with a small decoder written here, so the encoding is checked by independent code.
 * A test writes files into a scratch folder, queues the answer to the box it expects, then calls
 * ExpédierPhotosSource or ExpédierItems with a recorder that keeps the message bytes in remis.
 * lire() turns those bytes into subject, text and attachments to compare with the data row. The
 * last two tests work on real .eml files instead: one passes RemettreCourriel as the hand-off, the
 * other checks what RetirerEnvoisAnciens deletes, both with the cache folder redirected into the
 * scratch folder.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "albums/album.h"
#include "albums/courriel.h"
#include "platform/boites.h"
#include "platform/courriel.h"
#include "platform/texte.h"
#include "support/support.h"

namespace {


// ---- A small MIME reader of the tests' own ----------------------------------------

struct Partie {
  QMap<QByteArray, QByteArray> entêtes;  // names in lower case, folded lines joined
  QByteArray corps;
};

// Cuts at the first empty line, which the input must contain: headers before it, body after. A
// header that comes twice keeps its last value.
Partie lirePartie(const QByteArray &brut) {
  Partie p;
  const int fin = brut.indexOf("\r\n\r\n");
  const QByteArray tête = brut.left(fin);
  p.corps = brut.mid(fin + 4);
  QByteArray dernier;
  for (const QByteArray &l : tête.split('\n')) {
    // Splitting on LF leaves the CR at the end of the line; it goes here so that it ends up in no
    // value.
    const QByteArray ligne = l.endsWith('\r') ? l.chopped(1) : l;
    if (ligne.startsWith(' ') || ligne.startsWith('\t')) {
      // A folded line continues the header read just before it, and loses only its first blank:
      // "a;" followed by " b" gives "a;b".
      p.entêtes[dernier] += ligne.mid(1);
      continue;
    }
    // Only the first colon separates, so a value may hold colons itself.
    const int d = ligne.indexOf(':');
    dernier = ligne.left(d).toLower();
    p.entêtes[dernier] = ligne.mid(d + 1).trimmed();
  }
  return p;
}

// Value of a quoted parameter, empty when it is absent. The name must follow the start or a
// semicolon, so asking for "name" does not match the end of "filename".
QByteArray paramètre(const QByteArray &entête, const QByteArray &nom) {
  const QRegularExpression e(QStringLiteral("(?:^|;)\\s*%1=\"([^\"]*)\"").arg(QString::fromLatin1(nom)));
  return e.match(QString::fromLatin1(entête)).captured(1).toLatin1();
}

// Undoes quoted-printable: an "=" at the end of a line is a soft break and vanishes, any other "="
// starts two hexadecimal digits. "=C3=A9" gives the bytes C3 A9, which are é in UTF-8.
QByteArray décoderQP(const QByteArray &t) {
  QByteArray r;
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] != '=') {
      r += t[i];
    } else if (t.mid(i + 1, 2) == "\r\n") {
      // Two here and one from the loop pass over the "=" and the two characters after it.
      i += 2;
    } else {
      r += char(t.mid(i + 1, 2).toInt(nullptr, 16));
      i += 2;
    }
  }
  return r;
}

// Encoded words of a header, UTF-8 base64 only.
QString décoderMots(const QByteArray &t) {
  QByteArray r, u;
  const QRegularExpression mot(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
  // A plain header has no encoded word, and the search below would give an empty string for it.
  if (!t.contains("=?")) return QString::fromUtf8(t);
  auto it = mot.globalMatch(QString::fromLatin1(t));
  while (it.hasNext()) u += QByteArray::fromBase64(it.next().captured(1).toLatin1());
  // The bytes of the words are joined before the UTF-8 is decoded, so a character cut between two
  // words comes out whole. The folding blanks between words are dropped.
  return QString::fromUtf8(u);
}

// The file name of a disposition: the RFC 2231 continuations, else the quoted one.
QString nomDeFichier(const QByteArray &disposition) {
  QByteArray u;
  // Continuations are numbered from 0 without a gap; the first number not found ends the name.
  for (int k = 0;; ++k) {
    const QRegularExpression e(QStringLiteral("filename\\*%1\\*=([^;\\s]*)").arg(k));
    const auto m = e.match(QString::fromLatin1(disposition));
    if (!m.hasMatch()) break;
    QByteArray v = m.captured(1).toLatin1();
    // Segment 0 alone begins with the character set and two apostrophes: "UTF-8''%C3%89t" keeps
    // "%C3%89t", that is "Ét".
    if (k == 0) v = v.mid(v.indexOf("''") + 2);
    // Joined as bytes and decoded once at the end, since a segment may stop in the middle of a
    // UTF-8 character.
    u += QByteArray::fromPercentEncoding(v);
  }
  return u.isEmpty() ? QString::fromUtf8(paramètre(disposition, "filename")) : QString::fromUtf8(u);
}

// A message once decoded. noms, types and pièces run in parallel: the same index in the three
// lists is the same attachment. The text part is in none of them.
struct Message {
  Partie tête;
  QString sujet;
  QByteArray texte;  // decoded UTF-8
  QStringList noms;
  QList<QByteArray> types, pièces;
};

// Decodes a whole multipart message: the headers first, then the body cut at the boundary they
// announce. The first part is taken as the text, the following ones as base64 attachments.
Message lire(const QByteArray &m) {
  Message r;
  r.tête = lirePartie(m);
  r.sujet = décoderMots(r.tête.entêtes.value("subject"));
  const QByteArray frontière = paramètre(r.tête.entêtes.value("content-type"), "boundary");
  QList<QByteArray> parties;
  const QByteArray séparateur = "--" + frontière;
  // Each turn stores what lies before the next boundary; when none is left, the length -1 takes
  // the rest and the loop ends.
  for (qsizetype début = 0;;) {
    const qsizetype i = r.tête.corps.indexOf(séparateur, début);
    parties << r.tête.corps.mid(début, i < 0 ? -1 : i - début);
    if (i < 0) break;
    début = i + séparateur.size();
  }
  // The first piece is what precedes the first boundary and the last is what follows the closing
  // one, so both are left out. A text and two photos give five pieces, of which 1, 2 and 3 are
  // read.
  for (int i = 1; i + 1 < parties.size(); ++i) {
    const Partie p = lirePartie(parties[i].mid(2));  // after the boundary's CR LF
    QByteArray corps = p.corps;
    // The line break before a boundary belongs to the boundary; left in, it would add an empty
    // line to the text compared.
    if (corps.endsWith("\r\n")) corps.chop(2);
    if (i == 1) {
      r.texte = décoderQP(corps);
      continue;
    }
    r.noms << nomDeFichier(p.entêtes.value("content-disposition"));
    r.types << p.entêtes.value("content-type");
    r.pièces << QByteArray::fromBase64(corps);
  }
  return r;
}

// An album text with section "A" and items "title|photo|description|reference".
QByteArray album(const QStringList &items) {
  // Builds the album as fixed-width text: a blank header, then one blank record per item whose
  // fields are written over the blanks.
  QByteArray t = Space(LongueurEntêteAlbum);
  MidSet(t, 1, "A" + LSet("Vacances", 30));
  for (const QString &i : items) {
    const QStringList p = i.split(QLatin1Char('|'));
    // Taken before the record is appended, so it is where the record starts. Items follow each
    // other in list order, which lets the tests find item k with DébutItem(k).
    const int offset = static_cast<int>(t.size());
    t += Space(LongueurItem);
    ÉcrireChampItem(t, offset, ChampItem::Section, "A");
    ÉcrireChampItem(t, offset, ChampItem::Titre, depuisÉcran(p[0]));
    // value() gives an empty string for a field left out of the row; only the title has to be
    // there.
    ÉcrireChampItem(t, offset, ChampItem::Photo, depuisÉcran(p.value(1)));
    // A "\n" typed as two characters in a row stands for a line break, stored as CR LF.
    ÉcrireChampItem(t, offset, ChampItem::Description, depuisÉcran(p.value(2)).replace("\\n", "\r\n"));
    ÉcrireChampItem(t, offset, ChampItem::Référence, depuisÉcran(p.value(3)));
  }
  return t;
}

}  // namespace

// Qt Test calls init before each test function and before each data row, so the folders, the
// recorded messages and the boxes seen start afresh for every row.
class TestCourriel : public QObject {
  Q_OBJECT
  DossierTest *d = nullptr;
  // Both end with a slash, as the tests append file names to them directly.
  QString photos, dossierAlbum;
  // Messages received by enregistreur(), one entry per hand-off; its size tells whether anything
  // was sent.
  QList<QByteArray> remis;

  // Replaces the file if it exists. The content is on disk on return, because the QFile closes as
  // it goes out of scope. A failed QVERIFY leaves this helper only: the calling test is marked as
  // failed but goes on.
  void fichier(const QString &chemin, const QByteArray &contenu) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }
  // A hand-off that records the message and reports success. It writes to this object's remis, so
  // it must not outlive the test object.
  RemiseCourriel enregistreur() {
    return [this](const QByteArray &m) {
      remis << m;
      return true;
    };
  }
  // Every line ends with CR LF and none is longer than 78 characters.
  static bool lignesCorrectes(const QByteArray &m) {
    if (!m.endsWith("\r\n")) return false;
    // The last LF is removed first, otherwise split would give an empty last line without a CR.
    // The limit is 79 because l still holds its CR, and a CR anywhere else in the line is refused.
    for (const QByteArray &l : m.chopped(1).split('\n'))
      if (!l.endsWith('\r') || l.size() > 79 || l.chopped(1).contains('\r')) {
        qWarning() << "ligne" << l;
        return false;
      }
    return true;
  }

 private slots:
  void init() {
    réinitialiserPourTests();
    remis.clear();
    // The previous row's folder goes before a new one is made; the first time the pointer is null
    // and delete does nothing. The last folder is left to cleanupTestCase.
    delete d;
    d = new DossierTest;
    photos = d->chemin("source") + "/";
    dossierAlbum = d->chemin("albums/Voyages") + "/";
    QDir().mkpath(photos);
    QDir().mkpath(dossierAlbum);
    // A private file beside the albums that no stored name may reach.
    fichier(d->chemin("albums/secret.jpg"), QByteArray(500, 's'));
  }
  void cleanupTestCase() { delete d; }

  // ---- The checked source photos ----

  void photosSource_data() {
    QTest::addColumn<QStringList>("fichiers");  // "name=size" in the source folder
    QTest::addColumn<QStringList>("cochées");
    QTest::addColumn<QString>("sujet");          // "" nothing sent
    QTest::addColumn<QString>("salutation");
    QTest::addColumn<QStringList>("jointes");
    QTest::newRow("une photo") << QStringList{"a.jpg=200"} << QStringList{"a.jpg"} << "Envoi d'une photo"
                               << "Voici une photo." << QStringList{"a.jpg"};
    // The ticked order differs from the alphabetical one, so the row fails if the attachments are
    // sorted or follow the folder's order.
    QTest::newRow("trois dans l'ordre de la liste")
        << QStringList{"a.gif=300", "b.BMP=40", "c.jpg=5000"} << QStringList{"c.jpg", "a.gif", "b.BMP"}
        << "Envoi de 3 photos" << "Voici 3 photos." << QStringList{"c.jpg", "a.gif", "b.BMP"};
    // The two sizes surround the limit: 10 bytes is skipped, 11 is attached. The subject counts
    // what is attached, not what was ticked, hence the singular.
    QTest::newRow("10 octets ou moins sautée, une seule jointe")
        << QStringList{"petite.jpg=10", "a.jpg=11"} << QStringList{"petite.jpg", "a.jpg"} << "Envoi d'une photo"
        << "Voici une photo." << QStringList{"a.jpg"};
    QTest::newRow("seule photo de 10 octets")
        << QStringList{"petite.jpg=10"} << QStringList{"petite.jpg"} << "" << "" << QStringList{};
    // x.jpg is ticked but never written; it is passed over without a box, and the count is 2.
    QTest::newRow("photo disparue") << QStringList{"a.jpg=100", "b.jpg=100"} << QStringList{"x.jpg", "a.jpg", "b.jpg"}
                                    << "Envoi de 2 photos" << "Voici 2 photos." << QStringList{"a.jpg", "b.jpg"};
    // Quotes and a semicolon would end a plain quoted parameter too early, and the accents are not
    // ASCII, so this name must survive the header's encoding whole.
    QTest::newRow("nom accentué, blancs, guillemets et point-virgule")
        << QStringList{"Été à l'\"Anse\"; Noël.jpg=100"} << QStringList{"Été à l'\"Anse\"; Noël.jpg"}
        << "Envoi d'une photo" << "Voici une photo." << QStringList{"Été à l'\"Anse\"; Noël.jpg"};
  }
  void photosSource() {
    QFETCH(QStringList, fichiers);
    QFETCH(QStringList, cochées);
    QFETCH(QString, sujet);
    QFETCH(QString, salutation);
    QFETCH(QStringList, jointes);
    QMap<QString, QByteArray> contenus;
    int n = 0;
    for (const QString &f : fichiers) {
      // The size follows the last "=", so a name could contain one: "a.jpg=200" gives "a.jpg" and
      // 200.
      const QString nom = f.section('=', 0, -2);
      QByteArray c(f.section('=', -1).toInt(), 'a');
      // As 7 and 256 share no factor, 256 bytes in a row take every value once; shorter files hold
      // part of them. Adding n shifts each file's sequence, so two attachments exchanged by
      // mistake do not compare equal.
      for (int i = 0; i < c.size(); ++i) c[i] = char((i * 7 + n) % 256);  // every byte value
      ++n;
      contenus[nom] = c;
      fichier(photos + nom, c);
    }
    QList<QByteArray> noms;
    for (const QString &c : cochées) noms << depuisÉcran(c);
    // The answer is queued before the call, since the box opens inside it. Rows that send expect
    // no box and queue none.
    if (sujet.isEmpty()) Boites::répondre(vbOK);
    const bool envoyé = ExpédierPhotosSource(photos, noms, enregistreur(), montrerAvis);
    QCOMPARE(envoyé, !sujet.isEmpty());
    if (sujet.isEmpty()) {
      QVERIFY(remis.isEmpty());
      QCOMPARE(Boites::vues().size(), 1);
      QCOMPARE(Boites::vues()[0].texte, MessageAucunePhotoÀExpédier());
      QCOMPARE(Boites::vues()[0].boutons, int(vbExclamation));
      return;
    }
    QVERIFY(Boites::vues().isEmpty());
    QCOMPARE(remis.size(), 1);
    QVERIFY(lignesCorrectes(remis[0]));
    const Message m = lire(remis[0]);
    QCOMPARE(m.tête.entêtes.value("mime-version"), "1.0");
    QCOMPARE(m.tête.entêtes.value("x-unsent"), "1");
    // The message leaves without a recipient and with X-Unsent set: it is a draft for the user to
    // complete.
    QVERIFY(!m.tête.entêtes.contains("to"));
    QVERIFY(m.tête.entêtes.value("content-type").startsWith("multipart/mixed"));
    QCOMPARE(m.sujet, sujet);
    QCOMPARE(m.texte, ("Bonjour!\r\n\r\n" + salutation + "\r\n\r\n").toUtf8());
    // Checked before the contents: a wrong number of names stops the test here, so the indexes
    // below stay within m.pièces.
    QCOMPARE(m.noms, jointes);
    for (int i = 0; i < jointes.size(); ++i) QCOMPARE(m.pièces[i], contenus[jointes[i]]);
    if (jointes.contains("a.gif")) QCOMPARE(m.types[jointes.indexOf("a.gif")], "image/gif");
    // The extension is in capitals on purpose: the type must not depend on its case.
    if (jointes.contains("b.BMP")) QCOMPARE(m.types[jointes.indexOf("b.BMP")], "image/bmp");
    if (jointes.contains("c.jpg")) QCOMPARE(m.types[jointes.indexOf("c.jpg")], "image/jpeg");
  }

  // ---- The checked items ----

  void items_data() {
    QTest::addColumn<QStringList>("items");  // title|photo|description|reference
    QTest::addColumn<int>("réponse");
    QTest::addColumn<QString>("sujet");      // "" nothing sent
    QTest::addColumn<QStringList>("jointes");
    QTest::addColumn<QString>("textes");     // after the greeting and its two line breaks; "-" greeting alone
    // The rule of 60 underscores and the empty line that open each item's block in the text.
    const QString trait = QString(60, QLatin1Char('_')) + "\r\n\r\n";
    // The first item's description ends with two line breaks, which the expected text does not
    // repeat. The second has neither description nor reference, and their headings are then left
    // out as well.
    const QStringList deux{"Plage|plage_1.jpg|Le matin\\n\\n|Réf. 12", "Phare|phare_2.jpg||"};
    QTest::newRow("avec les textes")
        << deux << int(vbYes) << "Envoi de 2 photos" << QStringList{"plage_1.jpg", "phare_2.jpg"}
        << trait + "Nom du fichier : \r\nplage_1.jpg\r\n\r\nTitre de la photo :\r\nPlage\r\n\r\n"
                   "Description de la photo: \r\nLe matin\r\n\r\nRéférence : \r\nRéf. 12\r\n\r\n" +
               trait + "Nom du fichier : \r\nphare_2.jpg\r\n\r\nTitre de la photo :\r\nPhare\r\n\r\n";
    QTest::newRow("sans les textes") << deux << int(vbNo) << "Envoi de 2 photos"
                                     << QStringList{"plage_1.jpg", "phare_2.jpg"} << "-";
    QTest::newRow("annulé") << deux << int(vbCancel) << "" << QStringList{} << "";
    // Nothing is attached, yet the message goes, with the singular wording used below two photos.
    // The long description holds an "=" and accents and passes 76 characters, so it exercises the
    // escapes and soft breaks of the text; its trailing blanks are dropped.
    QTest::newRow("photo absente: ses textes sans nom de fichier")
        << QStringList{"Plage|absente_1.jpg|Une longue description = qui passe la ligne de soixante-seize "
                       "caractères, avec « des accents » et des blancs   |"}
        << int(vbYes) << "Envoi d'une photo" << QStringList{}
        << trait + "\r\n\r\nTitre de la photo :\r\nPlage\r\n\r\nDescription de la photo: \r\nUne longue "
                   "description = qui passe la ligne de soixante-seize caractères, avec « des accents » et "
                   "des blancs\r\n\r\n";
    // From albums/Voyages this name leads to the albums/secret.jpg written by init. The file does
    // exist, so the empty attachment list shows that the name was refused, not that the photo was
    // missing.
    QTest::newRow("nom stocké refusé") << QStringList{"Secret|../secret.jpg||"} << int(vbYes)
                                       << "Envoi d'une photo" << QStringList{}
                                       << trait + "\r\n\r\nTitre de la photo :\r\nSecret\r\n\r\n";
    // The file exists, so its name appears in the text, but at 10 bytes it is too small to be
    // attached.
    QTest::newRow("photo de 10 octets: nommée, non jointe")
        << QStringList{"Mini|mini_3.jpg||"} << int(vbYes) << "Envoi d'une photo" << QStringList{}
        << trait + "Nom du fichier : \r\nmini_3.jpg\r\n\r\nTitre de la photo :\r\nMini\r\n\r\n";
  }
  void items() {
    QFETCH(QStringList, items);
    QFETCH(int, réponse);
    QFETCH(QString, sujet);
    QFETCH(QStringList, jointes);
    QFETCH(QString, textes);
    fichier(dossierAlbum + "plage_1.jpg", QByteArray(300, 'p'));
    fichier(dossierAlbum + "PHARE_2.JPG", QByteArray(40, 'f'));  // found regardless of case
    fichier(dossierAlbum + "mini_3.jpg", QByteArray(10, 'm'));
    const QByteArray t = album(items);
    QList<ItemCoché> cochés;
    // A ticked item is the position of its record in the album text together with its title.
    for (int k = 0; k < items.size(); ++k) cochés.append({DébutItem(k), depuisÉcran(items[k].section('|', 0, 0))});
    Boites::répondre(réponse);
    const bool envoyé = ExpédierItems(t, cochés, dossierAlbum, enregistreur(), montrerAvis);
    QCOMPARE(envoyé, !sujet.isEmpty());
    // The question about the texts is the one box shown, whatever the answer; a missing or refused
    // photo adds none.
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, QuestionTextesItems());
    QCOMPARE(Boites::vues()[0].boutons, int(vbYesNoCancel));
    if (sujet.isEmpty()) {
      QVERIFY(remis.isEmpty());
      return;
    }
    QCOMPARE(remis.size(), 1);
    QVERIFY(lignesCorrectes(remis[0]));
    const Message m = lire(remis[0]);
    QCOMPARE(m.sujet, sujet);
    // The greeting goes by the photos attached, so zero gives the singular too.
    const QString salutation = jointes.size() < 2 ? "Voici une photo." : "Voici 2 photos.";
    const QString attendu = "Bonjour!\r\n\r\n" + salutation + "\r\n\r\n" + (textes == "-" ? "" : "\r\n\r\n" + textes);
    QCOMPARE(QString::fromUtf8(m.texte), attendu);
    QCOMPARE(m.noms, jointes);
    // The album's files are filled with p, f or m and the private one with s: a single s would
    // mean the private file got in.
    for (const QByteArray &p : m.pièces) QVERIFY(!p.contains('s'));
  }

  // A message attaches at most 18 MB (about 25 MB once in base64, what the
  // common mail servers take): past it nothing is built and the user is told.
  void poidsDesPieces_data() {
    QTest::addColumn<bool>("items");
    QTest::addColumn<QList<qint64>>("tailles");
    QTest::addColumn<QString>("message");  // "" sent
    const QString fin = " Mo : un message ne peut pas en contenir plus de 18 Mo, ce que la plupart des serveurs de "
                        "messagerie acceptent.\r\n\r\nChoisissez moins de photos, ou expédiez-les en plusieurs "
                        "messages.";
    // Exactly 18,000,000 bytes still pass; the next row adds one byte and is refused.
    QTest::newRow("photos à la limite") << false << QList<qint64>{9'000'000, 9'000'000} << QString();
    // 18.000001 is shown as 18,1: the weight is rounded up to the tenth, so a refused message is
    // never announced at the limit itself.
    QTest::newRow("photos au-delà") << false << QList<qint64>{9'000'000, 9'000'001}
                                    << "Les pièces jointes choisies pèsent ensemble 18,1" + fin;
    QTest::newRow("items au-delà") << true << QList<qint64>{20'000'000, 5'250'000}
                                   << "Les pièces jointes choisies pèsent ensemble 25,3" + fin;
  }
  void poidsDesPieces() {
    QFETCH(bool, items);
    QFETCH(QList<qint64>, tailles);
    QFETCH(QString, message);
    QList<QByteArray> noms;
    QStringList fiches;
    for (int k = 0; k < tailles.size(); ++k) {
      const QByteArray nom = "p" + QByteArray::number(k) + ".jpg";
      QFile f((items ? dossierAlbum : photos) + nom);
      // resize gives the file its length without writing megabytes of data.
      QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(tailles[k]));
      noms << nom;
      fiches << "Photo|" + nom + "||";
    }
    QList<ItemCoché> cochés;
    for (int k = 0; k < fiches.size(); ++k) cochés.append({DébutItem(k), "Photo"});
    if (!message.isEmpty()) Boites::répondre(vbOK);
    const bool envoyé = items ? ExpédierItems(album(fiches), cochés, dossierAlbum, enregistreur(), montrerAvis)
                              : ExpédierPhotosSource(photos, noms, enregistreur(), montrerAvis);
    QCOMPARE(envoyé, message.isEmpty());
    QCOMPARE(remis.size(), message.isEmpty() ? 1 : 0);
    // With items too heavy, the warning is the only box: the weight is checked before the question
    // about the texts is asked.
    QCOMPARE(Boites::vues().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
      QCOMPARE(Boites::vues()[0].texte, message);
      QCOMPARE(Boites::vues()[0].boutons, int(vbExclamation));
    }
    // A file grown past the bound once measured: no message is built.
    Courriel c;
    QFile f(photos + "grandie.jpg");
    QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(TailleMaximalePièces + 1));
    // Given straight to MessageInternet, without the senders' check, so the builder has to refuse
    // the extra byte by itself.
    c.pièces.append({photos + "grandie.jpg", "grandie.jpg"});
    QVERIFY(!MessageInternet(c, QDateTime::currentDateTime()));
  }

  // With nothing ticked the user gets the notice alone, not the question about the texts.
  void aucunItemCoche() {
    Boites::répondre(vbOK);
    QVERIFY(!ExpédierItems(album({"Plage|plage_1.jpg||"}), {}, dossierAlbum, enregistreur(), montrerAvis));
    QVERIFY(remis.isEmpty());
    QCOMPARE(Boites::vues().size(), 1);
    QCOMPARE(Boites::vues()[0].texte, MessageAucunItemÀExpédier());
  }

  // ---- The hand-off ----

  void remiseAuLogiciel() {
    // Moves the cache into the scratch folder, so the messages written by RemettreCourriel land
    // there.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d->chemin("cache")));
    QList<QUrl> ouvertes;
    // Stands in for the system's opening of the file. The lambda refers to the local ouvertes, so
    // it must not be called once this test has ended.
    courriel_essai::fixerOuverture([&](const QUrl &u) {
      ouvertes << u;
      return true;
    });
    // Quotes, a semicolon, a dollar sign and backquotes have a meaning in a shell; the name must
    // come through unchanged.
    fichier(photos + "l'été; \"plage\" $HOME `x`.jpg", QByteArray(100, 'z'));
    QVERIFY(ExpédierPhotosSource(photos, {depuisÉcran("l'été; \"plage\" $HOME `x`.jpg")}, RemettreCourriel, montrerAvis));
    QCOMPARE(ouvertes.size(), 1);
    QVERIFY(ouvertes[0].isLocalFile());
    const QString eml = ouvertes[0].toLocalFile();
    QVERIFY(eml.startsWith(dossierEnvois()) && eml.endsWith(".eml"));
    QFile f(eml);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const Message m = lire(f.readAll());
    QCOMPARE(m.noms, QStringList{"l'été; \"plage\" $HOME `x`.jpg"});
    // The message contains the user's photos, so neither the group nor others may read the file.
    QCOMPARE(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // A second message gets a file of its own.
    QVERIFY(ExpédierPhotosSource(photos, {depuisÉcran("l'été; \"plage\" $HOME `x`.jpg")}, RemettreCourriel, montrerAvis));
    QCOMPARE(ouvertes.size(), 2);
    // The two sends follow at once, so a name made from the time to the second would not be enough
    // to tell them apart.
    QVERIFY(ouvertes[1] != ouvertes[0]);
    QVERIFY(Boites::vues().isEmpty());
    // Nothing can open it: the failure message.
    courriel_essai::fixerOuverture([](const QUrl &) { return false; });
    Boites::répondre(vbOK);
    QVERIFY(!ExpédierPhotosSource(photos, {depuisÉcran("l'été; \"plage\" $HOME `x`.jpg")}, RemettreCourriel, montrerAvis));
    QCOMPARE(Boites::vues().size(), 1);
    // The user is told where the message is; it is kept from the removal at start.
    const QString gardé = EnvoiNonRemis();
    // The "non-remis-" prefix marks a message that could not be handed over.
    QVERIFY2(gardé.startsWith(dossierEnvois() + "non-remis-envoi-") && gardé.endsWith(".eml"), qPrintable(gardé));
    QCOMPARE(Boites::vues()[0].texte,
             "Foyalis ne peut pas transmettre des pièces-jointes à votre logiciel de messagerie.\r\n\r\n"
             "Le message est enregistré dans le fichier :\r\n« " + gardé +
             " »\r\nVous pouvez l'ouvrir avec votre logiciel de messagerie.");
    QFile g(gardé);
    QVERIFY(g.open(QIODevice::ReadWrite));
    QCOMPARE(lire(g.readAll()).noms, QStringList{"l'été; \"plage\" $HOME `x`.jpg"});
    // Dated a day back, the file has the age and extension of those removed at start, so only its
    // prefix can explain that it stays. setFileTime needs the file open.
    QVERIFY(g.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    g.close();
    RetirerEnvoisAnciens();
    QVERIFY(QFile::exists(gardé));
    qunsetenv("XDG_CACHE_HOME");
  }

  // At start the mail copies of earlier runs go; this run's, and other
  // files, stay; a link goes as a link.
  void envoisAnciens() {
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d->chemin("cache")));
    // Asked for after the variable is set, so that it lies in the scratch folder. Nothing here
    // creates that folder: the writes below need it to exist once this call returns.
    const QString envois = dossierEnvois();
    const QDateTime hier = QDateTime::currentDateTime().addDays(-1);
    // Two old messages, one with its extension in capitals, an old file that is no message, and a
    // message of today.
    for (const char *f : {"envoi-20240101-101010.eml", "envoi-20240101-101010-2.EML", "notes.txt", "neuf.eml"})
      fichier(envois + f, "photos");
    for (const char *f : {"envoi-20240101-101010.eml", "envoi-20240101-101010-2.EML", "notes.txt"}) {
      QFile v(envois + f);
      QVERIFY(v.open(QIODevice::ReadWrite));
      QVERIFY(v.setFileTime(hier, QFileDevice::FileModificationTime));
    }
    fichier(d->chemin("garde.eml"), "dehors");
    // The link points outside the folder. Following it would delete or empty garde.eml, whose six
    // bytes are checked at the end.
    QVERIFY(QFile::link(d->chemin("garde.eml"), envois + "lien.eml"));
    RetirerEnvoisAnciens();
    // QDir::System also lists links whose target is gone, so a link left behind would show up
    // here.
    QCOMPARE(QDir(envois).entryList(QDir::Files | QDir::System, QDir::Name), QStringList({"neuf.eml", "notes.txt"}));
    QCOMPARE(QFile(d->chemin("garde.eml")).size(), 6);
    qunsetenv("XDG_CACHE_HOME");
  }
};

QTEST_MAIN(TestCourriel)
#include "tst_courriel.moc"
