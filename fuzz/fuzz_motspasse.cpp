// The password block of a data file and the record of dessiner.der.
#include "core/fichierdonnees.h"
#include "core/motspasse.h"
#include "fuzz/commun.h"
#include "platform/texte.h"

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 2);
  const QByteArray &bloc = p[0];
  const QByteArray sans = AvecChampsCohérence(ModèleBloc(), p[1]);
  const MotPasseStocké s = LireBlocMotPasse(bloc, sans);
  EmpreinteDuBlocAbîmée(bloc);
  BlocCohérent(bloc, p[1]);
  AvecChampsCohérence(bloc, p[1]);
  // A clear password is compared; a digest only checked for its form (a
  // verification costs what the digest claims, within bounds).
  if (s.forme != MotPasseStocké::Empreinte) s.correspond("ABC");
  else EmpreinteValide(s.valeur);

  fuzz::écrire(fuzz::programme() + QStringLiteral("dessiner.der"), entrée);
  LireMotPasseDépart();
  bool trouvé = false;
  const MotPasseStocké d = LireRecordDépart(entrée, trouvé);
  if (d.forme == MotPasseStocké::Clair) d.correspond("ABC");
  ContenuAvecRecordDépart(entrée, QByteArray());
  ContenuAvecRecordDépart(entrée, "$argon2id$v=19$m=8,t=1,p=1$c2VsZHNlbA$aGFjaGU");
  FiltrerMotPasse(entrée);
}
