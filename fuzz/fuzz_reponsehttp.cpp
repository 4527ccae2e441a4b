// One HTTP answer read in pieces of the size the input's first byte gives
// (0: all at once), then closed; once under the HTTP answer's bound (fuzz.sh
// gives this target 4 MiB) and once under a bound of 100 bytes.
#include "fuzz/commun.h"
#include "platform/http.h"

#include <algorithm>
#include <cstdlib>

void cible(const QByteArray &entrée) {
  if (entrée.isEmpty()) return;
  const QByteArrayView réponse = QByteArrayView(entrée).sliced(1);
  const int premier = static_cast<unsigned char>(entrée[0]);
  const qsizetype pas = premier == 0 ? réponse.size() + 1 : premier;
  for (const qint64 borne : {Inet::TailleMaximale, qint64(100)}) {
    LectureHttp l(borne);
    for (qsizetype i = 0; i < réponse.size() && l.état() == LectureHttp::État::EnCours; i += pas)
      l.ajouter(réponse.sliced(i, std::min(pas, réponse.size() - i)));
    l.fermer();
    if (l.corps().size() > borne || (l.état() == LectureHttp::État::Finie && !l.entêteLue())) std::abort();
  }
}
