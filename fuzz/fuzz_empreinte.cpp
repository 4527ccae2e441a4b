// The digest check: a digest text and a typed password, checked as a stored
// password (a block's, dessiner.der's or the recovery code's) is.
#include "core/motspasse.h"
#include "fuzz/commun.h"
#include "platform/texte.h"

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 2);
  const QByteArray &empreinte = p[0];
  const QByteArray tapé = p[1];
  const bool valide = EmpreinteValide(empreinte);
  // A check costs what the digest claims: only cheap ones are run.
  if (!fuzz::empreinteÀBasCoût(empreinte)) return;
  VérifierEmpreinte(empreinte, tapé);
  VérifierEmpreinte(empreinte, FiltrerMotPasse(tapé));
  if (!valide) return;
  MotPasseStocké s;
  s.forme = MotPasseStocké::Empreinte;
  s.valeur = empreinte;
  s.correspond(tapé);
  MotPasseRetenuOuvre(s, tapé);
  MotPasseRetenuOuvre(s, tapé);  // the outcome kept for the run
  // As the record of dessiner.der.
  bool trouvé = false;
  const MotPasseStocké d = LireRecordDépart(ContenuAvecRecordDépart(QByteArray(), empreinte), trouvé);
  d.correspond(tapé);
}
