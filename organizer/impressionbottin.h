#pragma once
// The contacts' printouts: envelopes addressed to chosen contacts with the
// return address in the corner, and a list of chosen contacts with the
// information ticked. Sizes in twips; texts Windows-1252.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

class Imprimante;

// ---- Envelope sizes -----------------------------------------------------------
// The smallest height (index 0) or width (index 1): 8.5 or 16.5 cm, 3.5 or 6.5 in.
double MinimumEnveloppe(int index, bool pouces);
// The default sizes put in place of a height below 8.5 cm (3.5 in) or a width
// below 16.5 cm (6.5 in): 10.5 x 24 cm, 4.125 x 9.5 in. Texts with ".".
void DimensionsParDéfaut(QByteArray &hauteur, QByteArray &largeur, bool pouces);

struct ContrôleDimension {
  bool accepté = true;
  QByteArray valeur;   // with "." as decimal point, as the settings keep it
  QByteArray affiché;  // with the user's separator
  QString message;     // the warning when refused
};
// A typed size (its first séparateur read as "."): below the minimum (an empty
// or unreadable text counts as 0) it becomes the minimum and is refused.
ContrôleDimension VérifierDimensionEnveloppe(const QByteArray &saisie, int index, bool pouces, char séparateur);
// A dimension box's character filter: 0 drops the character, else the
// character to insert ("," and "." follow the user's separator).
char CaractèreDimension(char c, char séparateur);

// The return address of the box: line breaks dropped from its start and its
// end, padded or cut to 140 characters.
QByteArray AdresseDeRetour(const QByteArray &saisie);

struct GabaritEnveloppe {
  double largeur = 0, hauteur = 0;  // twips
  int xRetour = 0, yRetour = 0;     // the return address's corner
  int tailleDépart = 12;            // the recipient's first font size, 10 to 14
  int yCentre = 0;                  // the recipient's block is centred on it
};
GabaritEnveloppe CalculerEnveloppe(double hauteur, double largeur, bool pouces);

struct ChoixEnveloppes {
  double hauteur = 0, largeur = 0;  // in the unit
  bool pouces = false;
  bool paysage = false;
  QByteArray adresseRetour;  // as the store keeps it (140 characters)
  QString police;            // the screen font
};
// The recipient's text: the name, then the address on the following lines.
QByteArray TexteDestinataire(const QByteArray &bottin, int position);
// One page per recipient with a text; false when it could not be printed.
bool ImprimerEnveloppes(Imprimante &p, const QByteArray &bottin, const QList<int> &positions, const ChoixEnveloppes &c);

// ---- List ----------------------------------------------------------------------
// The column marker of a printed line: the part after it prints at column 50.
inline constexpr char MarqueColonne = '\xa1';
// ChoixImpressionBottin as the list reads it: nine "1" when shorter than nine.
QByteArray ChoixListe(const QByteArray &choix);
// The lines of one contact's block (the first one blank), by the ticked
// information (characters 2 to 8 of choix), the information wrapped to the
// usable width with the printer's current font.
QList<QByteArray> BlocListe(const Imprimante &p, const QByteArray &bottin, int position, const QByteArray &choix,
                            double largeur);
// The list in portrait: the title on every page, a block never reaching the
// page-number area when it fits a page, page numbers from page 2.
bool ImprimerListe(Imprimante &p, const QByteArray &bottin, const QList<int> &positions, const QByteArray &choix,
                   const QDate &aujourdhui, const QString &police);
