/*
 * Passes the shared message boxes of the screens to MsgBox under one title, and reduces a Yes/No
 * answer to a bool.
 */
#include "core/screens/messages.h"

#include "core/conventions.h"
#include "core/gfichier.h"
#include "platform/boites.h"

void Message(const QString &texte) { MsgBox(texte, vbOKOnly, TitreMessage); }
void Avertir(const QString &texte) { MsgBox(texte, vbExclamation, TitreMessage); }
// Any answer other than vbYes counts as No.
bool Question(const QString &texte, bool défautOui) {
  return MsgBox(texte, vbYesNo | vbExclamation | (défautOui ? vbDefaultButton1 : vbDefaultButton2), TitreMessage) ==
         vbYes;
}

void RefuserNomFichier(const QString &nom) { MsgBox(MessageNomRefusé(nom), vbExclamation, TitreMessage); }
