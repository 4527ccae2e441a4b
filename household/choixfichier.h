#pragma once
// What the data-file chooser of the budget, inventory and loan screens knows
// without its window: the names it lists, the keys it lets through, and the
// whole-name check of every name it acts on (core/gfichier.h).
#include <QByteArray>
#include <QList>
#include <QString>

// Every file of the folder whose name, trimmed and in capitals, ends in
// ".ACH" with its first "." after its first character gives the part before
// that ".", trimmed, in its own case; sorted as a sorted list box sorts
// (capitals first compared), each name once. An unset folder gives nothing.
QList<QByteArray> NomsDesFichiersDonnées(const QString &dossier);
// The list box's order of two names.
bool AvantDansLaListe(const QByteArray &a, const QByteArray &b);

// A key typed into the chooser (cp1252 code) while its text holds longueur
// characters: Backspace always passes; from 30 characters on every code above
// 30 is refused; Enter, the codes 160 to 199, the other control codes and
// . , : ; & ? % $ # ! / ^ ¸ ` * \ " are refused.
bool ToucheNomFichierAcceptée(int code, int longueur);
