#pragma once
// Number texts on the stack, for the passes that write many numbers (the
// booking, the valuation's detail lines).
#include <QByteArray>

// TexteNombre written into r (at least 40 bytes); its length.
int TexteNombreDans(double valeur, char *r);
// FormatNombre(TexteNombre(valeur), décimales, true), without the copies.
QByteArray FormatNombreRapide(double valeur, int décimales);
