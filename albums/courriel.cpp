/*
 * Builds an e-mail with photos attached, as a complete MIME message, and passes it to the caller's
 * remettre function. ExpédierPhotosSource starts from file names in a folder and ExpédierItems
 * from checked album records, whose texts can join the body. Both gather the attachments, check
 * their total weight, fill a Courriel and finish in remettreOuDire, which has MessageInternet
 * encode it and shows a message on failure. Texts stay in the albums' one-byte encoding until utf8
 * converts them during encoding.
 */
#include "albums/courriel.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "albums/album.h"
#include "core/calcul.h"
#include "platform/avis.h"
#include "platform/chemins.h"
#include "platform/courriel.h"
#include "platform/texte.h"

namespace {

const QByteArray CrLf = "\r\n";

// The file's size, or -1 when it cannot be read.
qint64 taille(const QString &chemin) {
  // A folder or a missing file gives -1, while an empty file gives 0; PréparerItems relies on that
  // difference.
  const QFileInfo f(chemin);
  return f.isFile() ? f.size() : -1;
}

// Blanks and line breaks at the end go, blanks at the start too.
QByteArray sansFin(QByteArray t) {
  // Trim alone stops at a line break, so the loop carries on from there: "Lac \r\n " becomes "Lac
  // \r\n", then "Lac". Line breaks at the start stay.
  t = Trim(t);
  while (!t.isEmpty() && (t.endsWith('\r') || t.endsWith('\n') || t.endsWith(' '))) t.chop(1);
  return t;
}

QByteArray utf8(const QByteArray &texte) { return versÉcran(texte).toUtf8(); }

// Control characters fail the test, so a text holding a line break is never put raw in a header,
// where it would end the field. An empty text passes.
bool asciiSimple(const QByteArray &t) {
  for (char c : t)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return false;
  return true;
}

// Encoded words of at most 75 characters for a header's text, a UTF-8
// sequence never split between two of them.
QByteArray motsEncodés(const QByteArray &u) {
  QByteArray r;
  int i = 0;
  while (i < u.size()) {
    // 45 bytes make 60 base64 characters, 72 with the 12 of the wrapper. The loop below steps back
    // while the byte after the cut is a UTF-8 continuation: if it would fall inside a two-byte
    // "é", the word takes 44 bytes and the letter moves to the next.
    int n = std::min<int>(45, u.size() - i);
    while (i + n < u.size() && (static_cast<unsigned char>(u[i + n]) & 0xC0) == 0x80) --n;
    // Words are separated by a folded line. Mail readers drop the white space between adjacent
    // encoded words, so the text joins up again without an added blank.
    if (!r.isEmpty()) r += "\r\n ";
    r += "=?UTF-8?B?" + u.mid(i, n).toBase64() + "?=";
    i += n;
  }
  return r;
}

QByteArray sujet(const QByteArray &texte) {
  const QByteArray u = utf8(texte);
  return asciiSimple(u) && u.size() <= 60 ? u : motsEncodés(u);
}

// The attachment's file name: quoted when plain ASCII, else the RFC 2231
// parameter in continuations of at most 60 characters, after an ASCII form
// for the readers that know only that.
QByteArray paramètreNom(const QByteArray &nom) {
  const QByteArray u = utf8(nom);
  // Quotes and backslashes would need escaping inside the quoted form, so names with them take the
  // encoded route.
  if (asciiSimple(u) && !u.contains('"') && !u.contains('\\') && u.size() <= 60) return "\r\n filename=\"" + u + "\"";
  QByteArray simple;
  for (char c : u) {
    const auto b = static_cast<unsigned char>(c);
    // Skipping continuation bytes gives one "_" per character rather than per byte: "été.jpg"
    // becomes "_t_.jpg".
    if ((b & 0xC0) == 0x80) continue;
    simple += (b < 32 || b > 126 || c == '"' || c == '\\') ? '_' : c;
  }
  // Keeps the last 60 characters, not the first, so that the extension survives.
  QByteArray r = "\r\n filename=\"" + simple.right(60) + "\"";
  // Continuations never cut a "%XX".
  const QByteArray e = "UTF-8''" + u.toPercentEncoding();
  int k = 0;
  for (qsizetype i = 0; i < e.size();) {
    qsizetype n = std::min<qsizetype>(60, e.size() - i);
    if (i + n < e.size()) {
      // A piece ending in "%" gives back one character and one ending in "%C" gives back two, so
      // the whole "%C3" opens the next piece. The last piece needs no such check.
      if (e[i + n - 1] == '%') n -= 1;
      else if (n >= 2 && e[i + n - 2] == '%') n -= 2;
    }
    // The pieces are numbered from 0, and the charset prefix, being at the start of e, appears
    // just in the first, as the continuation syntax requires.
    r += ";\r\n filename*" + QByteArray::number(k++) + "*=" + e.mid(i, n);
    i += n;
  }
  return r;
}

QByteArray typeContenu(const QByteArray &nom) {
  const QByteArray n = nom.toLower();
  if (n.endsWith(".jpg") || n.endsWith(".jpeg")) return "image/jpeg";
  if (n.endsWith(".bmp")) return "image/bmp";
  if (n.endsWith(".gif")) return "image/gif";
  return "application/octet-stream";
}

// Quoted-printable: the text's CR LF stay hard line breaks; lines of at most
// 76 characters with soft breaks; a lone CR or LF, "=", blanks before a line
// break and every byte outside printable ASCII are encoded.
QByteArray imprimableCité(const QByteArray &u) {
  QByteArray r;
  int ligne = 0;
  auto ajouter = [&](const QByteArray &e) {
    // The limit is 75 because a soft break adds its own "=", the 76th character. Since e is added
    // whole, a code such as "=E9" is never split over two lines.
    if (ligne + e.size() > 75) {
      r += "=\r\n";
      ligne = 0;
    }
    r += e;
    ligne += e.size();
  };
  // Two upper-case hexadecimal digits, padded with a zero: a lone line feed gives "=0A".
  auto code = [](unsigned char b) { return "=" + QByteArray::number(b, 16).toUpper().rightJustified(2, '0'); };
  for (int i = 0; i < u.size(); ++i) {
    const auto b = static_cast<unsigned char>(u[i]);
    if (b == '\r' && i + 1 < u.size() && u[i + 1] == '\n') {
      r += CrLf;
      ligne = 0;
      ++i;
      continue;
    }
    // True before a CR LF pair or at the end of the text. A lone CR does not count, as it is
    // encoded and ends no line.
    const bool finDeLigne = i + 1 == u.size() || (u[i + 1] == '\r' && i + 2 < u.size() && u[i + 2] == '\n');
    // Mail transport may strip blanks at the end of a line, so those are written as codes;
    // elsewhere blanks and tabs stay as they are.
    if ((b == ' ' || b == '\t') && finDeLigne)
      ajouter(code(b));
    else if (b == '=' || b < 32 || b > 126) {
      if (b == '\t')
        ajouter(QByteArray(1, '\t'));
      else
        ajouter(code(b));
    } else if (b == '.' && ligne == 0)
      ajouter(code(b));
    else
      ajouter(QByteArray(1, static_cast<char>(b)));
  }
  return r;
}

QByteArray base64EnLignes(const QByteArray &données) {
  const QByteArray b = données.toBase64();
  QByteArray r;
  // Each started line of 76 characters adds a CR LF; the last 2 bytes cover an incomplete final
  // line.
  r.reserve(b.size() + b.size() / 76 * 2 + 2);
  for (int i = 0; i < b.size(); i += 76) r += b.mid(i, 76) + CrLf;
  return r;
}

QByteArray dateInternet(const QDateTime &quand) {
  // An invalid date is replaced by the current time, which keeps the table lookups below in range.
  const QDateTime d = quand.isValid() ? quand : QDateTime::currentDateTime();
  // Mail dates need English names whatever the system's language, hence fixed tables instead of
  // locale formatting.
  static const char *const jours[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char *const mois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QDate j = d.date();
  const QTime h = d.time();
  // Minutes from UTC. The sign is printed separately, so the digits use absolute values: -210
  // gives "-0330".
  const int décalage = d.offsetFromUtc() / 60;
  char t[64];
  std::snprintf(t, sizeof t, "%s, %d %s %04d %02d:%02d:%02d %c%02d%02d", jours[j.dayOfWeek() - 1], j.day(),
                mois[j.month() - 1], j.year(), h.hour(), h.minute(), h.second(), décalage < 0 ? '-' : '+',
                std::abs(décalage) / 60, std::abs(décalage) % 60);
  return t;
}

// True when the attachments may go in one message; else the user is told.
bool poidsAdmis(const QList<PièceJointe> &pièces, const Montrer &avis) {
  qint64 total = 0;
  // A file that cannot be measured counts as 0; its -1 would otherwise lower the total.
  // MessageInternet meets it again when reading the data.
  for (const PièceJointe &p : pièces) total += std::max<qint64>(0, taille(p.chemin));
  if (total <= TailleMaximalePièces) return true;
  montrer(avis, {MessagePiècesTropLourdes(total), vbExclamation});
  return false;
}

bool remettreOuDire(const Courriel &c, const RemiseCourriel &remettre, const Montrer &avis) {
  // Empty when an attachment could not be read or no longer fits the limit; that leads to the same
  // failure message as a refused hand-over.
  const std::optional<QByteArray> m = MessageInternet(c, QDateTime::currentDateTime());
  // Done before the hand-over, so that the file named in the failure message belongs to this
  // attempt and not to an earlier one.
  OublierEnvoiNonRemis();
  if (m && remettre && remettre(*m)) return true;
  montrer(avis, {MessageÉchecCourriel(EnvoiNonRemis()), vbExclamation});
  return false;
}

}  // namespace

QByteArray SujetCourriel(int pièces) {
  if (pièces < 2) return "Envoi d'une photo";
  // No blank is written before the number here or in SalutationCourriel: both count on TexteNombre
  // to supply it.
  return "Envoi de" + TexteNombre(pièces) + " photos";
}

QByteArray SalutationCourriel(int pièces) {
  const QByteArray début = "Bonjour!" + CrLf + CrLf;
  if (pièces < 2) return début + "Voici une photo." + CrLf + CrLf;
  return début + "Voici" + TexteNombre(pièces) + " photos." + CrLf + CrLf;
}

QList<PièceJointe> PiècesPhotosSource(const QString &dossierPhotos, const QList<QByteArray> &noms) {
  QList<PièceJointe> r;
  for (const QByteArray &nom : noms) {
    const QString chemin = dossierPhotos + versÉcran(nom);
    // Files no larger than the minimum are dropped without a message; the caller reacts just when
    // none is left.
    if (taille(chemin) > TailleMinimalePièce) r.append({chemin, nom});
  }
  return r;
}

// Both texts are taken by value and cleaned in place, so a field of nothing but blanks and line
// breaks loses its heading too. The title's heading is written even when the title is empty.
QByteArray BlocItemCourriel(const QByteArray &nomPhoto, const QByteArray &entrée, QByteArray description,
                            QByteArray référence) {
  description = sansFin(description);
  référence = sansFin(référence);
  QByteArray b = QByteArray(60, '_') + CrLf + CrLf;
  if (!nomPhoto.isEmpty()) b += "Nom du fichier : " + CrLf + nomPhoto;
  b += CrLf + CrLf + "Titre de la photo :" + CrLf + entrée;
  if (!description.isEmpty()) b += CrLf + CrLf + "Description de la photo: " + CrLf + description;
  // The literal is split after \xE9 because "f" is also a hexadecimal digit and would be read as
  // part of the escape. The byte is "é" in the one-byte encoding that utf8 converts later.
  if (!référence.isEmpty()) b += CrLf + CrLf + "R\xE9" "f\xE9rence : " + CrLf + référence;
  return b + CrLf + CrLf;
}

ItemsÀExpédier PréparerItems(const QByteArray &texteAlbum, const QList<ItemCoché> &items,
                             const QString &dossierAlbum) {
  ItemsÀExpédier r;
  for (const ItemCoché &i : items) {
    // Same bounds as in CopierItems: an offset in the header or past the end yields neither text
    // nor attachment.
    if (i.offset < LongueurEntêteAlbum || i.offset >= texteAlbum.size()) continue;
    const FicheItem f = LireFicheItem(texteAlbum, i.offset);
    const QByteArray nom = NomPhotoItem(texteAlbum, i.offset);
    // Stays -1 when the item names no photo or the album has no folder, just as for a file not
    // found.
    qint64 t = -1;
    QString chemin;
    if (!nom.isEmpty() && !dossierAlbum.isEmpty()) {
      chemin = trouverFichier(dossierAlbum + versÉcran(nom));
      t = taille(chemin);
    }
    if (t > TailleMinimalePièce) r.pièces.append({chemin, nom});
    // The name is written once the file exists, even if it is too small to be attached; for a
    // missing file the block leaves it out.
    r.textes += BlocItemCourriel(t >= 0 ? nom : QByteArray(), i.entrée, f.description, f.référence);
  }
  return r;
}

QString MessageAucunePhotoÀExpédier() {
  return QStringLiteral("Aucune photo n'a été choisie dans la liste de droite.\r\n\r\n"
                        "Pour choisir des photos, cliquez dans les petits carreaux\r\n"
                        "placé à la gauche des fichiers.");
}

QString MessageAucunItemÀExpédier() {
  return QStringLiteral("Aucun item n'a été choisie dans la liste de gauche.\r\n\r\n"
                        "Pour choisir des items, cliquez dans les petits carreaux\r\n"
                        "placés à la gauche des items.");
}

QString QuestionTextesItems() {
  return QStringLiteral("Le message expédié contiendra-t-il\r\nles textes des items (titre, description, référence) ?");
}

QString MessagePiècesTropLourdes(qint64 octets) {
  // Megabytes of a million bytes, in tenths rounded up: past the bound never reads as it.
  const qint64 dixièmes = (octets + 99'999) / 100'000;
  // For example, 25 000 001 bytes round up to 251 tenths, written "25,1" with the French decimal
  // comma.
  const QString poids = QString::number(dixièmes / 10) + QLatin1Char(',') + QString::number(dixièmes % 10);
  return QStringLiteral("Les pièces jointes choisies pèsent ensemble ") + poids +
         QStringLiteral(" Mo : un message ne peut pas en contenir plus de ") +
         QString::number(TailleMaximalePièces / 1'000'000) +
         QStringLiteral(" Mo, ce que la plupart des serveurs de messagerie acceptent.\r\n\r\n"
                        "Choisissez moins de photos, ou expédiez-les en plusieurs messages.");
}

QString MessageÉchecCourriel(const QString &fichier) {
  const QString texte = QStringLiteral("Foyalis ne peut pas transmettre des pièces-jointes à votre logiciel de messagerie.");
  // Without a saved file there is nothing to point the user to, so the second paragraph is left
  // out.
  if (fichier.isEmpty()) return texte;
  return texte + QStringLiteral("\r\n\r\nLe message est enregistré dans le fichier :\r\n« ") + fichier +
         QStringLiteral(" »\r\nVous pouvez l'ouvrir avec votre logiciel de messagerie.");
}

// Assembles the headers, the text part, one part per attachment and the closing boundary. Returns
// nothing if any attachment fails, so a message is never handed over with a photo missing.
std::optional<QByteArray> MessageInternet(const Courriel &c, const QDateTime &date) {
  // "=_" can appear neither in quoted-printable nor in base64.
  const QByteArray frontière =
      "=_Partie_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0');
  QByteArray m;
  m += "MIME-Version: 1.0" + CrLf;
  m += "Date: " + dateInternet(date) + CrLf;
  m += "Subject: " + sujet(c.sujet) + CrLf;
  // Mail programs that know this header open the message as a draft to complete and send; no
  // sender or recipient is written here.
  m += "X-Unsent: 1" + CrLf;
  // The doubled CR LF gives the empty line that ends a block of headers; each part below needs it
  // as well.
  m += "Content-Type: multipart/mixed; boundary=\"" + frontière + "\"" + CrLf + CrLf;
  m += "--" + frontière + CrLf;
  m += "Content-Type: text/plain; charset=UTF-8" + CrLf;
  m += "Content-Transfer-Encoding: quoted-printable" + CrLf + CrLf;
  // The added CR LF puts the next boundary at the start of a line even when the text does not end
  // with one. Attachments get theirs from base64EnLignes.
  m += imprimableCité(utf8(c.texte)) + CrLf;
  // The limit is applied again to the bytes really read, since files can change after poidsAdmis
  // measured them.
  qint64 reste = TailleMaximalePièces;
  for (const PièceJointe &p : c.pièces) {
    QByteArray données;
    // One byte past what is left shows a file grown since it was measured.
    if (lireOctetsFichier(p.chemin, données, reste + 1) != 0 || données.size() > reste) return std::nullopt;
    // Each attachment uses up part of the allowance, so the limit holds for their sum and not for
    // each file.
    reste -= données.size();
    m += "--" + frontière + CrLf;
    m += "Content-Type: " + typeContenu(p.nom) + CrLf;
    m += "Content-Transfer-Encoding: base64" + CrLf;
    m += "Content-Disposition: attachment;" + paramètreNom(p.nom) + CrLf + CrLf;
    m += base64EnLignes(données);
  }
  m += "--" + frontière + "--" + CrLf;
  return m;
}

bool ExpédierPhotosSource(const QString &dossierPhotos, const QList<QByteArray> &noms, const RemiseCourriel &remettre,
                          const Montrer &avis) {
  Courriel c;
  c.pièces = PiècesPhotosSource(dossierPhotos, noms);
  // Tested after the size filter, so a choice made up entirely of missing or tiny files gets the
  // same message as no choice.
  if (c.pièces.isEmpty()) {
    montrer(avis, {MessageAucunePhotoÀExpédier(), vbExclamation});
    return false;
  }
  if (!poidsAdmis(c.pièces, avis)) return false;
  c.sujet = SujetCourriel(c.pièces.size());
  c.texte = SalutationCourriel(c.pièces.size());
  return remettreOuDire(c, remettre, avis);
}

bool ExpédierItems(const QByteArray &texteAlbum, const QList<ItemCoché> &items, const QString &dossierAlbum,
                   const RemiseCourriel &remettre, const Montrer &avis) {
  // Tests the items, not their photos: items without any usable photo can still be sent for their
  // texts.
  if (items.isEmpty()) {
    montrer(avis, {MessageAucunItemÀExpédier(), vbExclamation});
    return false;
  }
  const ItemsÀExpédier i = PréparerItems(texteAlbum, items, dossierAlbum);
  // Comes before the question, so the user is not asked about the texts of a message that is too
  // heavy to send.
  if (!poidsAdmis(i.pièces, avis)) return false;
  Courriel c;
  c.pièces = i.pièces;
  c.sujet = SujetCourriel(c.pièces.size());
  const QByteArray salutation = SalutationCourriel(c.pièces.size());
  switch (montrer(avis, {QuestionTextesItems(), vbYesNoCancel})) {
    case vbYes:
      c.texte = salutation + CrLf + CrLf + i.textes;
      break;
    case vbNo:
      c.texte = salutation;
      break;
    // Cancelling, or any answer other than yes or no, gives up without a further message.
    default:
      return false;
  }
  return remettreOuDire(c, remettre, avis);
}
