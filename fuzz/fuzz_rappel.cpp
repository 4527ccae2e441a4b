// The reminder at logon: its settings, its own reading of the agenda (a
// container or a plain text), the due events, refusals and the write-back.
#include "core/parametres.h"
#include "fuzz/commun.h"
#include "reminder/rappel.h"

#include <QFile>
#include "organizer/memento.h"

void cible(const QByteArray &entrée) {
  if (entrée.isEmpty()) return;
  const QList<QByteArray> p = fuzz::parts(entrée.mid(1), 2);
  if (!p[0].isEmpty()) fuzz::écrire(fuzz::programme() + QStringLiteral("defaut"), p[0]);
  const QString agenda = fuzz::données() + QStringLiteral("Memento.foy");
  if (entrée[0] & 1) fuzz::écrire(agenda, p[1]);
  else fuzz::écrireConteneur(agenda, p[1]);

  Rappel r;
  r.lireparamètre(fuzz::programme());
  // The folder read may name any place: the work folder stands in for it.
  r.DossierDonnées = QFile::encodeName(fuzz::données());
  if (r.LireMémento(r.cheminAgenda()) != Rappel::Lecture::Lu) return;
  const QDate aujourdhui(2025, 6, 15);
  const QList<Rappel::Ligne> lignes = r.ÉvénementsDus(aujourdhui);
  for (qsizetype i = 0; i < lignes.size(); i += 2) r.Refuser(lignes[i].position, aujourdhui);
  r.EnregistrerMémento();
  paramètres() = Paramètres();
}
