#pragma once
// Store texts are Windows-1252 byte strings: one byte per character, a
// character's code is its byte, positions are 1-based. QString appears only
// at the screen, file-name and printer boundary, through versÉcran/depuisÉcran.
#include <QByteArray>
#include <QString>

// Byte -> Unicode for all 256 values; the five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same
// number, so every byte round-trips.
char16_t unicodeDe(unsigned char octet);
// Unicode -> byte; false when the character has no Windows-1252 byte.
bool octetDe(char16_t c, unsigned char &octet);

// A literal of the source (UTF-8) as a screen text.
inline QString depuisUtf8(const char *utf8) { return QString::fromUtf8(utf8); }
// A store text (Windows-1252) as a screen text.
QString versÉcran(const QByteArray &texte);
// A screen text as a store text; a character outside Windows-1252 becomes '?'.
QByteArray depuisÉcran(const QString &texte);
// True when every character of the text has a Windows-1252 byte.
bool représentable(const QString &texte);

// Upper case from the Windows-1252 table, one byte for one byte ("ß" stays,
// "ÿ" gives "Ÿ", "œ" gives "Œ").
unsigned char majuscule(unsigned char octet);
QByteArray majuscules(const QByteArray &texte);
unsigned char minuscule(unsigned char octet);
QByteArray minuscules(const QByteArray &texte);
// Key comparison of records: equal in Windows-1252 upper case.
bool mêmeClé(const QByteArray &a, const QByteArray &b);

// The string helpers of the record code, on 1-based byte positions.
// Mid(s, p, n): n bytes from position p (the rest when n < 0); never fails.
QByteArray Mid(const QByteArray &s, int position, int longueur = -1);
QByteArray Left(const QByteArray &s, int longueur);
QByteArray Right(const QByteArray &s, int longueur);
// Replaces bytes in place from position p without changing the length of s:
// at most n bytes of v, and no further than the end of s.
void MidSet(QByteArray &s, int position, int longueur, const QByteArray &v);
inline void MidSet(QByteArray &s, int position, const QByteArray &v) { MidSet(s, position, v.size(), v); }
// Position (1-based) of the first occurrence of cherché from position début, 0 when absent.
int InStr(int début, const QByteArray &s, const QByteArray &cherché);
inline int InStr(const QByteArray &s, const QByteArray &cherché) { return InStr(1, s, cherché); }
QByteArray Space(int n);
QByteArray String(int n, char c);
// Left-justified in a field of n bytes: cut or blank-padded.
QByteArray LSet(const QByteArray &v, int n);
// Right-justified in a field of n bytes: cut on the right or padded on the left.
QByteArray RSet(const QByteArray &v, int n);
QByteArray Trim(const QByteArray &s);
QByteArray LTrim(const QByteArray &s);
QByteArray RTrim(const QByteArray &s);
inline int Asc(const QByteArray &s) { return s.isEmpty() ? 0 : static_cast<unsigned char>(s[0]); }
inline QByteArray Chr(int code) { return QByteArray(1, static_cast<char>(code & 0xFF)); }
// Code of the byte at a 1-based position, 0 outside the text.
int CodeÀ(const QByteArray &s, int position);

inline constexpr const char *CRLF = "\r\n";
// Index (0-based) of the next CR LF at or after `depuis`, -1 when none: the
// same as indexOf("\r\n", depuis), found with memchr.
qsizetype FinDeLigne(const QByteArray &texte, qsizetype depuis);
