#pragma once
// What an engine has to tell the user or ask mid-way, as values. The engine
// hands them to a callback that its screen fills (montrerAvis, demanderSaisie
// of platform/boites.h show them as boxes) and goes on with the answer; it
// shows nothing itself.
#include <QString>

#include <functional>

enum BoutonsMsg {
  vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
  vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
  vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum RéponseMsg { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// A message: its text, its buttons, icon and default button (BoutonsMsg) and title.
struct Avis {
  QString texte;
  int boutons = vbOKOnly;
  QString titre = QStringLiteral("Message");
};
// A text asked for: the prompt, the title and the text proposed.
struct DemandeTexte {
  QString invite;
  QString titre;
  QString défaut;
  int gauche = -1, haut = -1;  // the box's top left corner in twips (-1: centred)
};

// Shows an Avis; returns the button pressed (vbOK, vbYes, ...).
using Montrer = std::function<int(const Avis &)>;
// Asks for a text; returns it, or "" for "Annuler".
using Demander = std::function<QString(const DemandeTexte &)>;

// Both, for an engine that tells and asks.
struct Dialogue {
  Montrer montrer;
  Demander demander;
};

// The answer of a callback; an unset one gives the default button.
int montrer(const Montrer &m, const Avis &a);
// The text of a callback; an unset one gives "" ("Annuler").
QString demander(const Demander &d, const DemandeTexte &s);
// The button a box answers with when nobody presses one.
int boutonParDéfaut(int boutons);
