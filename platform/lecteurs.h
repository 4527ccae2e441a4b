#pragma once
// Drives: the roots of the mounted volumes, and among them the optical
// discs (a CD or DVD drive, or a disc's file system).
#include <QStringList>

// Every mounted volume that is valid and ready, by root path (with a final "/").
QStringList racinesMontées();
// Those that are optical: an "sr" device, or an ISO 9660 or UDF file system.
QStringList racinesOptiques();

namespace lecteurs_essai {
// Tests give the roots (temporary folders); réinitialiser() restores the real search.
void fixerRacines(const QStringList &montées, const QStringList &optiques);
void réinitialiser();
}  // namespace lecteurs_essai
