#pragma once
// Shared tables built at start-up (Initialiser) and the shared texts of
// every screen. The shared message boxes: core/screens/messages.h.
#include <QByteArray>
#include <QColor>
#include <QString>

#include <array>
#include <functional>

inline const QString FinLigne = QStringLiteral("\r\n");
inline const QString TitreMessage = QStringLiteral("Message");
// The "Fermer" button's balloon (index 20 on most screens).
inline const QString TexteFermer =
    QStringLiteral("Fermer cette fenêtre./Pour quitter rapidement ce module, vous n'avez/qu'à cliquer à "
                   "l'extrémité gauche ou droite de l'écran.");

// The 25 chart colours.
const std::array<QColor, 25> &Couleurs();
// "Arial", "Times New Roman", "Ms Sans Serif", "Tahoma".
const std::array<QString, 4> &Polices();

// The quote-source configuration: field 0 to 25 of market 0 to 20 (market 0
// is never read from the file).
using TableAdresses = std::array<std::array<QByteArray, 21>, 26>;
TableAdresses &AdressesInternet();
// The reader of internet.txt that the start-up calls with the file's path;
// the quotes subsystem plugs it in (brancherCotes). Unset, nothing is read.
std::function<void(const QString &chemin)> &LecteurAdressesInternet();
