#pragma once
// The shared message helpers of every screen: French boxes titled "Message",
// the warning icon for refusals and errors, Yes/No questions defaulting to No
// for destructive or unusual choices.
#include <QString>

// Information box (OK, no icon).
void Message(const QString &texte);
// Refusal or error (warning icon, OK).
void Avertir(const QString &texte);
// Yes/No question with the warning icon; the default button is No unless
// défautOui. True for Yes.
bool Question(const QString &texte, bool défautOui = false);
// Shows MessageNomRefusé (core/gfichier.h) with the warning icon.
void RefuserNomFichier(const QString &nom);
