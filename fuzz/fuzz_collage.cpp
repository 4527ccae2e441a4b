// A text pasted into a multi-line field of the record editors (the first
// byte gives the room left in the field).
#include "core/editeurfiches.h"
#include "fuzz/commun.h"

#include <algorithm>
#include <cstdlib>

void cible(const QByteArray &entrée) {
  const qsizetype place = entrée.isEmpty() ? 0 : static_cast<unsigned char>(entrée[0]) * 8 - 8;
  const QByteArray collé = entrée.mid(1);
  const Collage c = TexteÀColler(collé, place);
  // Within the room, no more than it read, and no half line break.
  if (c.texte.size() > std::max<qsizetype>(place, 0) || c.pris < 0 || c.pris > collé.size() ||
      c.texte.size() < c.pris || (c.texte.endsWith('\r')))
    std::abort();
}
