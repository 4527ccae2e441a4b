#pragma once
// Opening an address with the desktop's own programs (mail, browser), in
// place of the Windows shell's "Open".
#include <QUrl>

// Hands the address to the desktop; false when it cannot open it. Only
// mailto, http and https addresses are handed over.
bool OuvrirAdresse(const QUrl &adresse);
