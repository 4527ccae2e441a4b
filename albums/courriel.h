#pragma once
// Photos and items by e-mail, apart from the album window: the attachments
// of the checked source photos or items, the subject and the greeting by the
// number of attachments, the items' text blocks, and the message itself as a
// standard Internet message with its MIME parts, handed to the desktop's mail
// program by platform/courriel.h.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/avis.h"

struct PièceJointe {
  QString chemin;  // the file, native
  QByteArray nom;  // the file name as the album names it
};

// What goes into the message: subject and text as the album's texts (CR LF
// line ends), the attachments in the order attached.
struct Courriel {
  QByteArray sujet;
  QByteArray texte;
  QList<PièceJointe> pièces;
};

// "Envoi d'une photo" below 2, else "Envoi de" + n as printed + " photos".
QByteArray SujetCourriel(int pièces);
// "Bonjour!" and "Voici une photo." or "Voici" + n as printed + " photos.".
QByteArray SalutationCourriel(int pièces);

// Only files of more than 10 bytes are attached.
inline constexpr qint64 TailleMinimalePièce = 10;
// At most 18 MB of attachments a message: in base64 that is about 25 MB,
// what the common mail servers accept.
inline constexpr qint64 TailleMaximalePièces = 18'000'000;

// The checked source photos that can be attached, in list order.
QList<PièceJointe> PiècesPhotosSource(const QString &dossierPhotos, const QList<QByteArray> &noms);

// A checked entry of the item list: the record's offset and its entry text.
struct ItemCoché {
  int offset = -1;
  QByteArray entrée;
};
// The items' photos that can be attached and their text blocks, in list order.
// Stored photo names go through the album's bare-name accessor: a refused name
// is a photo that cannot be measured (its block has no file name).
struct ItemsÀExpédier {
  QList<PièceJointe> pièces;
  QByteArray textes;
};
ItemsÀExpédier PréparerItems(const QByteArray &texteAlbum, const QList<ItemCoché> &items,
                             const QString &dossierAlbum);
// One item's block; nomPhoto is "" when its file cannot be measured.
QByteArray BlocItemCourriel(const QByteArray &nomPhoto, const QByteArray &entrée, QByteArray description,
                            QByteArray référence);

QString MessageAucunePhotoÀExpédier();
QString MessageAucunItemÀExpédier();
QString QuestionTextesItems();
// fichier: the message file kept when nothing took it ("" when none was written).
QString MessageÉchecCourriel(const QString &fichier = {});
// The attachments weigh more than TailleMaximalePièces (octets in all).
QString MessagePiècesTropLourdes(qint64 octets);

// The message's bytes (RFC 5322 with MIME): no recipient, marked as not yet
// sent; the text in UTF-8 quoted-printable, each attachment in base64. Empty
// when an attachment can no longer be read, or the attachments have grown
// past TailleMaximalePièces since they were measured.
std::optional<QByteArray> MessageInternet(const Courriel &c, const QDateTime &date);

// The two "Expédier" commands, with their messages and question. remettre
// hands the built message on (false: it could not be handed on); the failure
// message is shown then. Nothing is built when there is nothing to send, the
// attachments weigh more than TailleMaximalePièces (a message says so) or
// the question is cancelled. True when a message was handed on. avis shows
// the messages and asks the question.
using RemiseCourriel = std::function<bool(const QByteArray &message)>;
bool ExpédierPhotosSource(const QString &dossierPhotos, const QList<QByteArray> &noms, const RemiseCourriel &remettre,
                          const Montrer &avis);
bool ExpédierItems(const QByteArray &texteAlbum, const QList<ItemCoché> &items, const QString &dossierAlbum,
                   const RemiseCourriel &remettre, const Montrer &avis);
