// The dialing mode read from Telephon.ini in the program folder.
#include "fuzz/commun.h"
#include "organizer/modem.h"

void cible(const QByteArray &entrée) {
  fuzz::écrire(fuzz::programme() + QStringLiteral("Telephon.ini"), entrée);
  const int mode = LireModeTelephonIni();
  if (mode != 0 && mode != 1) __builtin_trap();
}
