#pragma once
// The reminder's work on the agenda, apart from its window: the settings it
// needs, its own reading of the agenda file (a container or a plain text),
// the due events, the user's refusals and the safe write-back.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include "platform/avis.h"

// The scale of the reminder's window: the screen's width alone against a
// 640-pixel screen (9600 twips), between 1 and 3.2.
double FacteurRappel(int largeurPixels, int twipsParPixel = 15);

// "dddd, d mmmm yyyy" in French ("mardi, 15 décembre 2026"), whatever the
// system's language.
QString DateLongue(const QDate &jour);

class Rappel {
 public:
  // lireparamètre: defaut, else defaut1, of the program folder (items 1 and 7
  // kept; when both fail, what was read last stands).
  void lireparamètre(const QString &dossierProgramme);
  QByteArray DossierDonnées;
  QByteArray MémentoAuDémarrage;
  // Native data folder + "Memento.foy"; "" when the folder names nothing here.
  QString cheminAgenda() const;

  enum class Lecture {
    Lu,         // a text of at least one record
    Rien,       // no file, an empty or too short one: nothing to show
    Illisible,  // a container that does not inflate whole: nothing to show, nothing to write
  };
  // LireMémento: the agenda file, through the container reader, or whole as
  // plain text when its first byte is not 22.
  Lecture LireMémento(const QString &chemin);
  QByteArray TexteMémento;
  bool MémentoModifié = false;

  struct Ligne {
    QByteArray date;         // event date "yyyy-mm-dd"
    QByteArray description;  // trimmed
    int position = 0;        // of the record in the text
  };
  // The due events in text order; repeating events dated before today are
  // moved on the way (in memory: written only if the user quits after).
  QList<Ligne> ÉvénementsDus(const QDate &aujourdhui);

  // A refusal of the record at p: a one-time event loses its event date, a
  // repeating one moves to the first occurrence after its current date.
  void Refuser(int p, const QDate &aujourdhui);
  // moisannée: the repeating record at p to its next date (strictement:
  // after its event date; else on or after today) and its warn-from date.
  void moisannée(int p, const QDate &aujourdhui, bool strictement);

  enum class Écriture { Rien, Écrit, Échec };
  // EnregistrerMémento: nothing unless the text changed. When the file was
  // rewritten since it was read, the reminder's changes are merged into it as
  // it is now (FusionnerMémento): montrer asks which version of an answered
  // event to keep when both changed the same field; the answers the file no
  // longer holds go to RéponsesNonRetenues. The container replaces the old
  // file in one step, so a failure keeps it whole.
  Écriture EnregistrerMémento(const Montrer &montrer = {});
  // The refused events (as read) whose refusal could not be written.
  QList<Ligne> RéponsesNonRetenues;

 private:
  QString m_chemin;
  QByteArray m_lu;         // the text as read
  QByteArray m_signature;  // of the file as read
  QList<int> m_refus;      // records the user refused
};
