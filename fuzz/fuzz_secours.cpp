// The recovery-code file "secours" of the program folder: its first line is
// the digest of the code.
#include "core/motspasse.h"
#include "fuzz/commun.h"
#include "platform/texte.h"

void cible(const QByteArray &entrée) {
  fuzz::écrire(fuzz::programme() + QStringLiteral("secours"), entrée);
  // A check costs what the digest claims: a dear one is only read for its form.
  const QByteArray ligne = Trim(entrée.left(1024).split('\n').value(0).split('\r').value(0));
  if (!fuzz::empreinteÀBasCoût(ligne)) {
    EmpreinteValide(ligne);
    return;
  }
  CodeSecoursAccepté("SECOURS99");
  CodeSecoursAccepté(QByteArray());
  MotPasseDépartAccepté("ABC");
}
