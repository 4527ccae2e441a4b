/*
 * Writes and reads back the files the tests need, byte for byte. A container is an 8-byte header
 * (byte 22, then the text's length in hexadecimal on 7 characters) followed by a zlib stream.
 */
#include "support/fichiersfaits.h"

#include <sys/stat.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray conteneurFait(const QByteArray &texte) {
  // Worst-case size first; compress() then sets n to the real one, to which the buffer is cut.
  uLongf n = compressBound(static_cast<uLong>(texte.size()));
  QByteArray flux(static_cast<qsizetype>(n), Qt::Uninitialized);
  if (compress(reinterpret_cast<Bytef *>(flux.data()), &n, reinterpret_cast<const Bytef *>(texte.constData()),
               static_cast<uLong>(texte.size())) != Z_OK)
    return QByteArray();
  flux.truncate(static_cast<qsizetype>(n));
  // A text of 300 bytes is announced as "12C" and four spaces.
  return char(22) + QByteArray::number(texte.size(), 16).toUpper().leftJustified(7, ' ') + flux;
}

QByteArray texteDuConteneur(const QByteArray &octets) {
  if (octets.size() < 8 || octets.at(0) != 22) return QByteArray();
  bool bon = false;
  const qlonglong n = octets.mid(1, 7).trimmed().toLongLong(&bon, 16);
  if (!bon || n <= 0) return QByteArray();
  QByteArray texte(static_cast<qsizetype>(n), Qt::Uninitialized);
  uLongf reçu = static_cast<uLongf>(n);
  // A text longer than announced makes uncompress() fail; a shorter one is caught by comparing
  // reçu.
  if (uncompress(reinterpret_cast<Bytef *>(texte.data()), &reçu, reinterpret_cast<const Bytef *>(octets.constData() + 8),
                 static_cast<uLong>(octets.size() - 8)) != Z_OK ||
      reçu != static_cast<uLongf>(n))
    return QByteArray();
  return texte;
}

bool poserFichier(const QString &chemin, const QByteArray &octets) {
  if (!QDir().mkpath(QFileInfo(chemin).absolutePath())) return false;
  QFile f(chemin);
  // Flushed so that a write error shows in the result.
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size() && f.flush();
}

bool poserConteneur(const QString &chemin, const QByteArray &texte) { return poserFichier(chemin, conteneurFait(texte)); }

// Positions count from 1: "AB" at 3 in a width of 5 gives two spaces, AB, one space. What passes
// largeur is cut.
QByteArray enregistrementFait(int largeur, std::initializer_list<std::pair<int, QByteArray>> champs) {
  QByteArray r(largeur, ' ');
  for (const auto &[position, valeur] : champs)
    for (qsizetype i = 0; i < valeur.size() && position - 1 + i < largeur; ++i) r[position - 1 + i] = valeur.at(i);
  return r;
}

QByteArray octetsDuFichier(const QString &chemin) {
  QFile f(chemin);
  // The marker tells a file that cannot be opened from an empty one.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

int droitsDuFichier(const QString &chemin) {
  struct stat s {};
  if (::stat(QFile::encodeName(chemin).constData(), &s) != 0) return -1;
  return static_cast<int>(s.st_mode & 07777);
}
