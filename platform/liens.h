#pragma once
// Opening an address with the desktop's own programs (mail, browser), in
// place of the Windows shell's "Open".
#include <QStringList>
#include <QUrl>

// Hands the address to the desktop; false when it cannot open it. Only
// mailto, http and https addresses are handed over.
bool OuvrirAdresse(const QUrl &adresse);
// A web page in the user's browser: only an http or https address with a
// host; never through a shell. False for anything else.
bool OuvrirPageWeb(const QString &adresse);

namespace liens_essai {
// Addresses are recorded instead of opened (tests).
void enregistrer(bool oui);
QStringList ouvertes();
void réinitialiser();
}  // namespace liens_essai
