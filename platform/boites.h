#pragma once
// Message and input boxes. A program shows real dialogs; a test queues the
// answers first, and a box that finds no queued answer in test mode stops the
// test program loudly instead of blocking.
#include "platform/avis.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Shows a message box; returns the button pressed (vbOK, vbYes, ...).
int MsgBox(const QString &texte, int boutons = vbOKOnly, const QString &titre = QStringLiteral("Message"));
// Shows an input box; returns the typed text, or an empty text on "Annuler".
QString InputBox(const QString &invite, const QString &titre = QString(), const QString &défaut = QString());
// The same with the box's top left corner placed on the screen, in twips.
QString InputBox(const QString &invite, const QString &titre, const QString &défaut, int gaucheTwips, int hautTwips);

// The same for an engine's Avis and DemandeTexte (platform/avis.h): what a screen
// gives an engine as its Montrer and Demander.
int montrerAvis(const Avis &a);
QString demanderSaisie(const DemandeTexte &s);
// Both as one Dialogue.
Dialogue dialogueBoîtes();

namespace Boites {

// While set (an end that a signal or the end of the session started), boxes
// do not wait for an answer: their text goes to the standard error output
// and the log, the message box gives its default button and the input box
// "Annuler". A test sees them in vues().
void sansAttente(bool actif);
bool sansAttente();

struct Vue {
  bool saisie = false;  // input box rather than message box
  QString texte;
  QString titre;
  int boutons = 0;
  QString défaut;
  int gauche = -1, haut = -1;  // place asked in twips (-1: centred)
};

// Test mode: boxes are answered from the queues below. A box with an answer
// is shown modal, takes the focus, is answered by its button once active and
// gives the focus back to the window that had it, as on a display.
void activerModeTest(bool actif = true);
bool modeTest();
// Queues the answer of the next message box (vbYes, vbOK, ...).
void répondre(int réponse);
// Queues the text of the next input box ("" stands for "Annuler").
void répondreSaisie(const QString &texte);
// Every box shown since the last clear, oldest first.
QList<Vue> &vues();
void effacer();
// Answers still queued (a test checks that none is left over).
int réponsesEnAttente();
// Called by a box that finds no queued answer in test mode; the default
// aborts the program with the box's text.
void surBoiteSansReponse(std::function<void(const Vue &)> f);

// The dialogs that show the boxes, filled at start by the widget layer
// (brancherBoîtesDialogue, platform/boitesdialogue.h). `réponse`: a test's
// queued answer, given as is without them; a box for the user then aborts.
struct Dialogues {
  std::function<int(const Vue &, std::optional<int> réponse)> message;
  std::function<QString(const Vue &, std::optional<QString> réponse)> saisie;
};
Dialogues &dialogues();

}  // namespace Boites
