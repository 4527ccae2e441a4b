// The agenda's stamp file Memento.dat and the purge of the agenda it guards.
#include "core/screens/fin.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "fuzz/commun.h"
#include "organizer/memento.h"
#include "platform/texte.h"

// Registers the agenda's hooks once per process, lays down the stamp and the agenda, then purges
// through the files and on the bare text.
void cible(const QByteArray &entrée) {
  static const bool branché = (brancherAgenda(), inscrireMagasinMémento(), true);
  (void)branché;
  const QList<QByteArray> p = fuzz::parts(entrée, 2);
  fuzz::écrire(FichierStampMémento(), p[0]);
  fuzz::écrireConteneur(fuzz::données() + QStringLiteral("Memento.foy"), p[1]);
  // Stays within 8 to 11: a stamp of 25 bytes gives 8 + 1 = 9.
  paramètres().DuréeMémento = 8 + (p[0].size() % 4);
  PurgeMémento();
  PurgerTexteMémento(p[1], Left(p[0], 10));
  magasinMémento().TexteMémento.clear();
  magasinMémento().MémentoModifié = false;
}
