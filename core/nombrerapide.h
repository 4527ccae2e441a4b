#pragma once
// Number texts on the stack, for the passes that write many numbers (the
// booking, the valuation's detail lines).
#include <QByteArray>
#include <QByteArrayView>

// TexteNombre written into r (at least 40 bytes); its length.
int TexteNombreDans(double valeur, char *r);
// FormatNombre(TexteNombre(valeur), décimales, true), without the copies.
QByteArray FormatNombreRapide(double valeur, int décimales);

// The settings' separators, read once by a pass that shows many amounts.
struct Séparateurs {
  char décimal = ',';
  char milliers = ' ';
};
Séparateurs SéparateursAffichage();

// A displayed text of at most 14 bytes (the longest FormatNombre gives).
struct TexteCourt {
  char t[16];
  int n = 0;
  bool vide() const { return n == 0; }
  QByteArrayView vue() const { return {t, n}; }
  // The empty text is the null one, as the QByteArray helpers return it.
  QByteArray octets() const { return n ? QByteArray(t, n) : QByteArray(); }
};

// FormatNombreRapide with the given separators, into t; its length (0 for
// the empty text).
int FormatNombreDans(double valeur, int décimales, const Séparateurs &s, char *t);
inline TexteCourt FormatNombreCourt(double valeur, int décimales, const Séparateurs &s) {
  TexteCourt r;
  r.n = FormatNombreDans(valeur, décimales, s, r.t);
  return r;
}
// ValeurSaisie of a text with the given separators.
double ValeurSaisieAvec(QByteArrayView saisie, const Séparateurs &s);

// CalculRendement and RendementAnnuel with the given separators, their texts
// on the stack.
void CalculRendementCourt(double &gain, double &coût, double jours, int typePlacement, const Séparateurs &s,
                          TexteCourt &texteTotal, TexteCourt &texteAnnuel, double &annuel);
void RendementAnnuelCourt(double gain, double montant, double &jours, const Séparateurs &s, TexteCourt &texte,
                          double &rendementPourcent);
