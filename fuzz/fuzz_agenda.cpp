// The agenda's records as the screens, the history and the reminder use
// them: fields, day lookup, occurrences, due events, free slots and purge,
// and the editor's listing, opening, commit and change of date.
#include "fuzz/commun.h"
#include "organizer/historique.h"
#include "organizer/memento.h"
#include "platform/texte.h"

#include <algorithm>

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 2);
  const QByteArray &texte = p[1];
  const QDate aujourdhui(2025, 6, 15);
  const int fin = static_cast<int>(texte.size());
  // Positions count from 1 and advance by one record. A text one byte longer than a record gives
  // two positions, the second on a cut record, so the readers also meet incomplete fields.
  for (int position = 1; position <= fin; position += LongueurFicheMémento) {
    LireDate(DateÉvénementMémento(texte, position));
    DateAvertissement(DateÉvénementMémento(texte, position), AffichageMémento(texte, position),
                      JoursMémento(texte, position));
    OccurrencesHistorique(texte, position, aujourdhui);
    TexteAffichageHistorique(texte, position);
    TexteCourtHistorique(DescriptionMémento(texte, position));
    // The next occurrence is sought twice: from the fixed day, then from the event's own date,
    // which may be invalid when the field does not hold a date.
    ProchaineOccurrence(MotifMémento(texte, position), RépétitionMémento(texte, position), aujourdhui, true);
    ProchaineOccurrence(MotifMémento(texte, position), RépétitionMémento(texte, position),
                        LireDate(DateÉvénementMémento(texte, position)), false);
  }
  // The steps that edit work on copies (dus, effacé, libre, édité), so each starts from the text
  // as received and not from what the previous one left.
  QByteArray dus = texte;
  SélectionnerDus(dus, aujourdhui);
  ÉvénementsDuJour(texte, 2025, 6, 15);
  // A leap day, the date that exists in some years only.
  JourAÉvénements(texte, 2024, 2, 29);

  const QByteArray début = DébutPériode(p[0], "2025-06-15");
  QByteArray dernière;
  // The length of the first part picks the kind of period, 0 to 4: 7 bytes give 2.
  const QList<LigneHistorique> lignes = ConstruireHistorique(texte, début, FinPériode(début, p[0].size() % 5),
                                                             aujourdhui, dernière);
  QList<int> positions;
  for (const LigneHistorique &l : lignes) positions << l.position;
  QByteArray effacé = texte;
  SupprimerLignes(effacé, positions.mid(0, 3));

  QByteArray libre = texte;
  CompacterFicheVide(libre);
  // The free place is sought after the compaction, because its position is only good for the text
  // as it then stands.
  const int place = PlaceLibre(libre);
  ÉcrireÉvénement(libre, place, aujourdhui, Left(p[0], 130), '2', 3, '5');
  for (int durée = 8; durée <= 11; ++durée) PurgerMémento(texte, aujourdhui, durée);

  QByteArray édité = texte.left(200 * LongueurFicheMémento);
  // The first 10 characters of the first part serve as a typed date; when they are not valid, the
  // fixed day is listed and the change of date below is skipped.
  const QDate jour = DateSaisieAbaissée(Left(p[0], 10));
  QList<ÉvénementListé> liste = ListerJour(édité, jour.isValid() ? jour : aujourdhui);
  // The size is read again on each turn because ÉtapeListe receives the list and may change it;
  // liste[i] thus stays in range.
  for (qsizetype i = 0; i < std::min<qsizetype>(liste.size(), 3); ++i) {
    ÉditionMémento é = OuvrirÉvénement(édité, liste[i].position, aujourdhui);
    // The second event gets an empty description, the others the text that follows the 10
    // characters of the date.
    é.description = i == 1 ? QByteArray() : Mid(p[0], 11);
    é.ÉvénementModifié = true;
    VérifieChang21(édité, é);
    ÉtapeListe(édité, liste, é);
    if (jour.isValid()) ChangerDateÉvénement(édité, é, jour);
  }
}
