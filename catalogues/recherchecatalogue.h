#pragma once
// What the souvenir search ("histsouv") and the collection search
// ("rechdisq") share without widgets: the texts of each kind, the category
// test, the rows of the result grid and the printout of the results.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Imprimante;

// Texts of a search screen and its printout; kind 0 is the souvenirs.
struct TextesRecherche {
  int type = 0;
  QString nom;           // "la bibliothèque"; "l'album des souvenirs"
  QString article;       // "Le livre ou l'article" (collections)
  QStringList critères;  // labels over the boxes 1 to 4 (collections)
  QStringList entêtes;   // grid headers: title, field 1, field 2, description
  QString nomCourt;      // "Référence", "Portions", "Date"
  QStringList noms;      // result labels: "Titre", field 1, field 2, description
  QString titreImprimé;  // "Titre du livre ou de l'article"
  QString descriptionImprimée;
  // Balloons of the top buttons 2, 3 and 4.
  QString bulleChercher, bulleSupprimer, bulleModifier;
};
const TextesRecherche &textesRecherche(int type);

// A record passes the category choice: every record under " Toutes les
// catégories " (valeur 30), else only the records of that code (a record
// without a code passes none).
bool CatégorieConvient(int valeur, char code);

// One row of the result grid.
struct LigneRésultat {
  int position = -1;
  QByteArray titre, champ1, champ2, court, description, date;  // trimmed
};
// The rows of the hits that still hold a record: positions below 1650,
// records blanked meanwhile and, for the souvenirs, records without a date
// are dropped. The description of kinds 5 and 6 is joined from both texts;
// without descriptions it is left null (see DescriptionRésultat).
QList<LigneRésultat> LignesRésultats(int type, const QByteArray &texte, const QByteArray &texte2,
                                     const QList<int> &positions, bool avecDescriptions = true);
// The description of the record at position as a result row shows it.
QByteArray DescriptionRésultat(int type, const QByteArray &texte, const QByteArray &texte2, int position);

// "14 mars 2008" from "2008-03-14"; "14 mars" from "03-14".
QByteArray DateEnLettres(const QByteArray &date);

// The printout of a search: the records at the given positions, one block
// each, after a page header and, on page 1, the criteria.
struct ImpressionRecherche {
  int type = 0;
  QList<QByteArray> critères;  // lines under "Critères de la recherche"
  QDate aujourdhui;
  QString police;  // the screen font
};
// Lines of one record's block, without its leading empty line; empty when
// the position holds no record or a blanked one.
QList<QByteArray> BlocImprimé(const Imprimante &p, int type, const QByteArray &texte, const QByteArray &texte2,
                              int position, double largeur);
// Word wrap of a description: each paragraph (ended by CR LF) cut at blanks
// so that the lines fit in largeur, a segment with no blank that fits cut at
// the margin; the first line starts with premier, the others with retrait.
QList<QByteArray> CouperDescription(const Imprimante &p, const QByteArray &description, const QByteArray &premier,
                                    const QByteArray &retrait, double largeur);
// Prints the document; false when it could not be sent (the printer told the user).
bool ImprimerRecherche(Imprimante &p, const ImpressionRecherche &i, const QByteArray &texte, const QByteArray &texte2,
                       const QList<int> &positions);
