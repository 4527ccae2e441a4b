/*
 * Cuts pasted text to the room left in a field, rewriting its line breaks.
 */
#include "core/editeurfiches.h"

#include <algorithm>

Collage TexteÀColler(const QByteArray &collé, qsizetype place) {
  Collage r;
  // Lone breaks grow from one byte to two, so twice the input suffices.
  r.texte.reserve(std::clamp<qsizetype>(place, 0, collé.size() * 2));
  qsizetype i = 0;
  while (i < collé.size() && r.texte.size() < place) {
    const char c = collé[i];
    if (c != '\r' && c != '\n') {
      r.texte += c;
      ++i;
      continue;
    }
    if (r.texte.size() + 2 > place) break;
    r.texte += "\r\n";
    i += c == '\r' && i + 1 < collé.size() && collé[i + 1] == '\n' ? 2 : 1;
  }
  r.pris = i;
  return r;
}
