#pragma once
// Handing a message to the desktop's mail program, in place of the Windows
// mail controls: the message is written, marked as not yet sent, into the
// per-user outbox folder and opened there by the desktop (never through a
// shell), for the user to address and send.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

// The outbox folder (per user, private), with a final "/".
QString dossierEnvois();
// Writes the message as a new ".eml" file of the outbox and opens it; false
// when it could not be written or nothing could open it. A message written
// that nothing opened is kept under a name of its own ("non-remis-..."),
// which the removal at start leaves.
bool RemettreCourriel(const QByteArray &message);
// The message file of the last RemettreCourriel that nothing opened, "" when
// there is none; OublierEnvoiNonRemis empties it.
QString EnvoiNonRemis();
void OublierEnvoiNonRemis();

namespace courriel_essai {
// Replaces the desktop's opening (tests record the address); {} restores it.
void fixerOuverture(std::function<bool(const QUrl &)> ouvrir);
}  // namespace courriel_essai

// Removes the messages that earlier runs handed over (".eml" files older
// than this run, but those never handed over; a link of that name is removed itself, never
// followed). Called once at start.
void RetirerEnvoisAnciens();
