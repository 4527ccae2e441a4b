#pragma once
// The agenda store: TexteMémento, a run of 160-character FicheMémento
// records. The rules here are shared by the agenda screens, the end
// sequence's purge and the reminder; none touches a file or a widget, and
// "today" is always passed in.
//
// A record (1-based positions inside it):
//   1        Chr(30)
//   2-11     date pattern "yyyy/mm/dd"; "xxxx/mm/dd" yearly, "xxxx/xx/dd" monthly
//   12-21    event date "yyyy-mm-dd" (ten blanks: a one-time event retired)
//   22-31    warn-from date "yyyy-mm-dd" (ten blanks: never shown at logon)
//   32-33    days of notice, right-justified (" 0" unless the display is "2")
//   34       start-up display: "0" never, "1" on the day, "2" N days before
//   35       repetition: "3" none, "4" monthly, "5" yearly
//   36-39    reserved (blanks)
//   40-159   description, blank-padded
//   160      Chr(31)
// A record is addressed by the 1-based position of its Chr(30) in the text.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include "core/magasins.h"
#include "platform/avis.h"

#include <array>
#include <functional>

inline constexpr int LongueurFicheMémento = 160;
inline constexpr int LongueurDescriptionMémento = 120;

// Field positions inside a record.
struct ChampMémento {
  static constexpr int Motif = 2, DateÉvénement = 12, DateAvertir = 22, Jours = 32, Affichage = 34, Répétition = 35,
                       Description = 40;
};

// ---- Two writers of the agenda ---------------------------------------------
// The main program and the reminder each read the file, change it in memory
// and write it whole; the later writer merges what the other wrote meanwhile.
// avant is the text as read, après the reminder's text (rewritten in place,
// laid out as avant), cible the main program's (laid out anew: records cut,
// blanked or appended). Each record après changed goes onto its counterpart
// in cible (the same record, or one that keeps its pattern or description),
// field by field: the when (pattern, event date, repetition), the options
// (days, display) and the description each keep the side that changed them;
// when both changed one of them differently, the montrer callback is asked
// (Oui: this program's version, Non: the other's). The warn-from date follows
// the date and options kept. A record cible no longer holds is not carried.
struct FusionMémento {
  bool cibleÀCeProgramme = true;        // cible is this program's text (else après is)
  QString ceProgramme, autreProgramme;  // as the question names them
  Montrer montrer;                      // unset: this program's version stays
  // The records of après that are the user's answers: only their conflicts
  // are asked and their losses told; the others keep cible's text. Unset: all.
  std::function<bool(int p)> réponse;
};
struct IssueFusionMémento {
  bool changé = false;      // cible changed
  QList<int> nonReportées;  // answers (records of après) cible no longer holds
};
IssueFusionMémento FusionnerMémento(QByteArray &cible, const QByteArray &avant, const QByteArray &après,
                                    const FusionMémento &f);

// An event as the question shows it: its date (or "retiré"), repetition,
// display and description.
QString DécrireÉvénementMémento(const QByteArray &fiche);

// The free slot: 159 blanks and Chr(31).
const QByteArray &FicheMémentoVide();

// One field of the record at p (cut at the end of the text, never beyond it).
QByteArray MotifMémento(const QByteArray &texte, int p);          // 10 characters
QByteArray DateÉvénementMémento(const QByteArray &texte, int p);  // 10
QByteArray DateAvertirMémento(const QByteArray &texte, int p);    // 10
int JoursMémento(const QByteArray &texte, int p);
char AffichageMémento(const QByteArray &texte, int p);  // 0 outside the text
char RépétitionMémento(const QByteArray &texte, int p);
QByteArray DescriptionMémento(const QByteArray &texte, int p);  // trimmed

// A date as the records write it, "yyyy-mm-dd" (the year on four digits).
QByteArray TexteDate(const QDate &d);
// A record's date text read back; invalid for blanks or a date that does not exist.
QDate LireDate(const QByteArray &texte);

// The warn-from date: the event date less N days for display "2", the
// event date for "1", ten blanks for "0" (and for a date that is not one).
QByteArray DateAvertissement(const QByteArray &dateÉvénement, char affichage, int jours);

// Writes an event into the record at p (the editor's commit). Positions 36-39
// and 160 keep what the slot held. The description is trimmed and cut or
// padded to 120; the days count only with display "2".
void ÉcrireÉvénement(QByteArray &texte, int p, const QDate &jour, const QByteArray &description, char affichage,
                     int jours, char répétition);

// 1-based position of the first free slot (the 160 characters found as a
// whole anywhere in the text), 0 when there is none.
int PositionFicheVide(const QByteArray &texte);
// Where a new event goes: the first free slot; else the text is cut to a
// whole number of records, one free slot is appended and its position returned.
int PlaceLibre(QByteArray &texte);
// The record at p becomes a free slot, in place.
void EffacerÉvénement(QByteArray &texte, int p);
// The record at p is cut out: the records behind it move forward.
void RetirerÉvénement(QByteArray &texte, int p);

// The three search texts of a day, in lookup order: one-time events of that
// date, yearly events on that month and day, monthly events on that day.
QList<QByteArray> MotifsDuJour(int année, int mois, int jour);
// True when the day has an event in the text.
bool JourAÉvénements(const QByteArray &texte, int année, int mois, int jour);
// Positions of the day's events: every match of each search text in turn.
// The pattern alone decides, never the event date, and no day is lowered.
QList<int> ÉvénementsDuJour(const QByteArray &texte, int année, int mois, int jour);
// Cuts the first free slot out of the text (the editor, before it lists a
// day); true when one went.
bool CompacterFicheVide(QByteArray &texte);

// The date of a day in a month, the day lowered until the month has it;
// invalid when even day 1 cannot be formed (a month outside 1-12).
QDate DateAbaissée(int année, int mois, int jour);

// Dates "yyyy-mm-dd" the history shows for the record at p, relative to
// today, by its repetition code: a one-time event ("3"), its pattern; a
// monthly one ("4"), the months before, of and after today's; a yearly one
// ("5"), the years before, of and after; anything else (a free slot), none.
QList<QByteArray> OccurrencesHistorique(const QByteArray &texte, int p, const QDate &aujourdhui);
// The same dates written in place, for a pass over every record.
struct DatesHistorique {
  std::array<std::array<char, 10>, 3> dates;
  int nombre = 0;
};
DatesHistorique DatesOccurrencesHistorique(const QByteArray &texte, int p, const QDate &aujourdhui);

// The next date of a repeating record's pattern: the first occurrence on or
// after depuis (strictement: after it), the day lowered where the month lacks
// it. Invalid when the pattern cannot make a date.
QDate ProchaineOccurrence(const QByteArray &motif, char répétition, const QDate &depuis, bool strictement);
// Moves the repeating record at p to that date (or blanks the event date when
// none can be formed) and computes its warn-from date again.
void DéplacerÉvénement(QByteArray &texte, int p, const QDate &depuis, bool strictement);

// The reminder's selection: for every record whose display is not "0", a
// repeating record dated before today moves to its first occurrence on or
// after today; a one-time record dated before today is left alone; the others
// (and the moved ones) are due when today has reached their warn-from date.
struct ÉvénementsDus {
  QList<int> positions;  // due records, in text order
  QList<int> déplacés;   // records moved on the way
};
ÉvénementsDus SélectionnerDus(QByteArray &texte, const QDate &aujourdhui);

// The purge limit "yyyy-mm-dd": today less one day, one month, three months
// or one year for DuréeMémento 8, 9, 10, 11 ("" for any other value).
QByteArray DateLimitePurge(const QDate &aujourdhui, int duréeMémento);
// The records that stay: event date not before the limit, or "x" at
// position 2; a short last record is judged as the others. Free slots and
// retired events go.
QByteArray PurgerTexteMémento(const QByteArray &texte, const QByteArray &limite);
// Both at once; the text unchanged when the delay is not one of 8 to 11.
QByteArray PurgerMémento(const QByteArray &texte, const QDate &aujourdhui, int duréeMémento);

// Plugs the purge into the end sequence of the main program (core's seam).
void brancherAgenda();

// ---- The agenda editor's model -----------------------------------------------
// What the editor holds of the event being typed, and its commit into the
// text. The screen mirrors these values in its controls.

// The choices of the days-of-notice list.
inline constexpr int JoursAvisMémento[] = {1, 2, 3, 5, 7, 14, 21, 28};

struct ÉditionMémento {
  int PositionÉvénement = 0;      // record being edited; 0 a new event
  bool ÉvénementModifié = false;  // the description or an option changed
  QDate jour;                     // the chosen day (invalid: none)
  QByteArray description;         // as typed
  char affichage = '2';           // start-up display "0", "1", "2"
  int jours = 3;                  // days of notice chosen in the list
  char répétition = '3';          // "3" none, "4" monthly, "5" yearly
};

// One item of the day's list: the trimmed description and its record.
struct ÉvénementListé {
  QByteArray description;
  int position = 0;
};

// The list's order: upper-cased descriptions, an equal one after its equals.
void InsérerDansListe(QList<ÉvénementListé> &liste, const ÉvénementListé &e);
// Listing a day: the first free slot is cut out of the text (not a change
// to save), then the day's events, in the list's order.
QList<ÉvénementListé> ListerJour(QByteArray &texte, const QDate &jour);

// The start-up display of a new event: AffichageÉvénement of the display
// settings, a value outside 0 to 2 becoming 2 (stored back).
char AffichageParDéfaut();
// An option chosen by the user (0 to 5): marks the event changed; 0 and 1
// also become the default display of the next new event, 2 does not.
void ChoisirOptionMémento(ÉditionMémento &é, int option);
// The event of the record at p opened for editing: its description, days
// (a value below 1 or not in the list gives 1), display (outside 0 to 2
// gives 0) and repetition (outside 3 to 5 gives 3); not changed yet.
ÉditionMémento OuvrirÉvénement(const QByteArray &texte, int p, const QDate &jour);

// The commit. Nothing unless the event changed. An empty description blanks
// the record being edited (and the event stays changed); otherwise a new
// event takes a slot, the record is written and the event is no longer
// changed. The store's changed flag is the caller's.
void VérifieChang21(QByteArray &texte, ÉditionMémento &é);
// Brings the day's list in line with the event just committed: its item is
// added, moved to its new place or removed (an emptied description blanks
// the record). True when the list has items: the day is framed.
bool ÉtapeListe(QByteArray &texte, QList<ÉvénementListé> &liste, const ÉditionMémento &é);
// The change of date: the record is blanked then written again in the same
// slot on the new day. False, nothing changed, for a new event.
bool ChangerDateÉvénement(QByteArray &texte, ÉditionMémento &é, const QDate &nouveau);

// A typed date "yyyy-mm-dd" (years from 1900) with its day lowered until the
// month has it; invalid when the text is not a date.
QDate DateSaisieAbaissée(const QByteArray &saisie);

// ---------------------------------------------------------------------------
// The store: Memento.foy of the data folder.

struct ÉtatMémento {
  QByteArray TexteMémento;
  bool MémentoModifié = false;
  // Memento.foy as LireMémento read it or the last save wrote it, and the
  // file's signature then: a rewrite meanwhile (the reminder) is merged.
  QByteArray MémentoLu, SignatureMémento;
};
ÉtatMémento &magasinMémento();

// The agenda file, data folder + "Memento.foy".
QString FichierMémento();
void LireMémento();
// The file when changed.
void EnregistrerMémento();
// Fills the store's entry of the core's list.
void inscrireMagasinMémento();
