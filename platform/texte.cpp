/*
 * Converts between store bytes and screen text, changes case, and offers string helpers that count
 * positions from 1. Case changes and key comparison share one pair of 256-entry tables, built at
 * first use, so a changed text has as many bytes as its source. Positions and lengths out of range
 * give a clamped, empty or zero result, or leave the text alone, instead of failing.
 */
#include "platform/texte.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<char16_t, 32> haut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Starts with every byte as its own counterpart, so those without a pair come back unchanged. The
// loop over 0xE0 to 0xFE leaves out 0xF7, a division sign whose value less 32 is the
// multiplication sign; the pairs listed singly are not 32 apart.
struct Tables {
  std::array<unsigned char, 256> maj{};
  std::array<unsigned char, 256> min{};
  Tables() {
    for (int i = 0; i < 256; ++i) maj[i] = min[i] = static_cast<unsigned char>(i);
    auto paire = [this](int petite, int grande) {
      maj[petite] = static_cast<unsigned char>(grande);
      min[grande] = static_cast<unsigned char>(petite);
    };
    for (int c = 'a'; c <= 'z'; ++c) paire(c, c - 32);
    for (int c = 0xE0; c <= 0xFE; ++c)
      if (c != 0xF7) paire(c, c - 32);
    paire(0x9A, 0x8A);  // š Š
    paire(0x9C, 0x8C);  // œ Œ
    paire(0x9E, 0x8E);  // ž Ž
    paire(0xFF, 0x9F);  // ÿ Ÿ
  }
};

const Tables &tables() {
  static const Tables t;
  return t;
}

}  // namespace

char16_t unicodeDe(unsigned char octet) {
  if (octet >= 0x80 && octet < 0xA0) return haut[octet - 0x80];
  return octet;
}

// Codes that equal their byte go straight through; the rest are looked up in the table. U+0080
// fails, since byte 0x80 stands for the euro sign, and octet is then left unchanged.
bool octetDe(char16_t c, unsigned char &octet) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    octet = static_cast<unsigned char>(c);
    return true;
  }
  for (int i = 0; i < 32; ++i)
    if (haut[i] == c) {
      octet = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  return false;
}

QString versÉcran(const QByteArray &texte) {
  QString r(texte.size(), Qt::Uninitialized);
  QChar *d = r.data();
  for (int i = 0; i < texte.size(); ++i) d[i] = QChar(unicodeDe(static_cast<unsigned char>(texte[i])));
  return r;
}

QByteArray depuisÉcran(const QString &texte) {
  QByteArray r(texte.size(), Qt::Uninitialized);
  for (int i = 0; i < texte.size(); ++i) {
    unsigned char o;
    r[i] = octetDe(texte[i].unicode(), o) ? static_cast<char>(o) : '?';
  }
  return r;
}

bool représentable(const QString &texte) {
  unsigned char o;
  for (QChar c : texte)
    if (!octetDe(c.unicode(), o)) return false;
  return true;
}

unsigned char majuscule(unsigned char octet) { return tables().maj[octet]; }
unsigned char minuscule(unsigned char octet) { return tables().min[octet]; }

QByteArray majuscules(const QByteArray &texte) {
  QByteArray r(texte);
  const auto &t = tables().maj;
  for (char &c : r) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
  return r;
}

QByteArray minuscules(const QByteArray &texte) {
  QByteArray r(texte);
  const auto &t = tables().min;
  for (char &c : r) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
  return r;
}

bool mêmeClé(const QByteArray &a, const QByteArray &b) {
  if (a.size() != b.size()) return false;
  const auto &t = tables().maj;
  for (int i = 0; i < a.size(); ++i)
    if (t[static_cast<unsigned char>(a[i])] != t[static_cast<unsigned char>(b[i])]) return false;
  return true;
}

// A position below 1 moves to 1 without shortening the length: Mid("abc", 0, 2) gives "ab".
QByteArray Mid(const QByteArray &s, int position, int longueur) {
  if (position < 1) position = 1;
  if (position > s.size()) return {};
  if (longueur < 0) return s.mid(position - 1);
  return s.mid(position - 1, longueur);
}

QByteArray Left(const QByteArray &s, int longueur) { return longueur <= 0 ? QByteArray() : s.left(longueur); }
QByteArray Right(const QByteArray &s, int longueur) { return longueur <= 0 ? QByteArray() : s.right(longueur); }

void MidSet(QByteArray &s, int position, int longueur, const QByteArray &v) {
  if (position < 1 || position > s.size()) return;
  // The smallest of three limits: with 5 bytes in s, position 4 and 3 bytes in v, only 2 are
  // written. A negative length writes none.
  int n = qMin(qMin(longueur, static_cast<int>(v.size())), static_cast<int>(s.size()) - position + 1);
  for (int i = 0; i < n; ++i) s[position - 1 + i] = v[i];
}

int InStr(int début, const QByteArray &s, const QByteArray &cherché) {
  if (début < 1) début = 1;
  if (début > s.size() + 1) return 0;
  // An empty search text is found where the search starts, even one past the end: InStr(4, "abc",
  // "") gives 4.
  if (cherché.isEmpty()) return début;
  const qsizetype i = s.indexOf(cherché, début - 1);
  return i < 0 ? 0 : static_cast<int>(i) + 1;
}

QByteArray Space(int n) { return n > 0 ? QByteArray(n, ' ') : QByteArray(); }
QByteArray String(int n, char c) { return n > 0 ? QByteArray(n, c) : QByteArray(); }

QByteArray LSet(const QByteArray &v, int n) {
  if (n <= 0) return {};
  if (v.size() >= n) return v.left(n);
  return v + QByteArray(n - v.size(), ' ');
}

QByteArray RSet(const QByteArray &v, int n) {
  if (n <= 0) return {};
  // Too long a value keeps its left bytes: "12345" in 3 gives "123".
  if (v.size() >= n) return v.left(n);
  return QByteArray(n - v.size(), ' ') + v;
}

QByteArray LTrim(const QByteArray &s) {
  int i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.mid(i);
}

QByteArray RTrim(const QByteArray &s) {
  int n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.left(n);
}

QByteArray Trim(const QByteArray &s) { return LTrim(RTrim(s)); }

qsizetype FinDeLigne(const QByteArray &texte, qsizetype depuis) {
  if (depuis < 0) depuis = 0;
  const char *début = texte.constData(), *fin = début + texte.size();
  for (const char *p = début + std::min(depuis, texte.size()); p < fin;) {
    const void *cr = std::memchr(p, '\r', static_cast<size_t>(fin - p));
    if (!cr) return -1;
    p = static_cast<const char *>(cr) + 1;
    // A CR without LF is passed over and the search resumes right after it: in "a\r\r\n" the first
    // CR fails and 2 comes back.
    if (p < fin && *p == '\n') return p - 1 - début;
  }
  return -1;
}

int CodeÀ(const QByteArray &s, int position) {
  if (position < 1 || position > s.size()) return 0;
  return static_cast<unsigned char>(s[position - 1]);
}
