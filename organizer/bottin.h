#pragma once
// The contacts directory: one text, a 1000-character header (25 category
// slots of 31 characters, then the envelope return address at 801-940), then
// 500-character contacts. A contact's position is the number of characters
// before it (1000 for the first).
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include "core/magasins.h"

inline constexpr int LongueurEntêteBottin = 1000;
inline constexpr int LongueurFicheContact = 500;
inline constexpr int NombreCasesBottin = 25;
inline constexpr int LongueurCaseBottin = 31;
inline constexpr int LongueurNomCatégorieBottin = 29;
// A contact is appended only while the text is shorter than this.
inline constexpr int LimiteAjoutBottin = 1250901;
// Quick-dial marks of a contact: 161 at 498, 162 + slot at 499.
inline constexpr unsigned char MarqueAppelRapide = 161;

// The screen's ten fields, by index.
enum ChampContact {
  ContactNom,
  ContactAdresse,
  ContactInformations,
  ContactTéléphone1,
  ContactTéléphone2,
  ContactCellulaire,
  ContactTélécopieur,
  ContactCourriel,
  ContactSiteWeb,
  ContactCatégorie,
  NombreChampsContact
};
// Position in the record and width of a field; the box's maximum length.
struct PlaceChampContact {
  int début;
  int largeur;
  int longueurBoîte;
};
PlaceChampContact placeChampContact(int i);

struct CatégorieBottin {
  char code = 0;
  QByteArray nom;  // trimmed
};

struct ContactListé {
  QByteArray nom;  // trimmed
  int position = -1;
};

// Positions held by the screen, which follow their records when one is cut
// out: a position of the record removed becomes -1.
struct PositionsTenues {
  QList<int *> positions;
  void suivre(int retirée) const;
};

// Header: a text shorter than the header becomes a blank header; a table
// without a used slot is blanked with the whole header (the return address
// too) and gets the six default categories. True when it was (re)built.
bool PréparerEntêteBottin(QByteArray &texte);
// Categories with a name, sorted by name.
QList<CatégorieBottin> CatégoriesBottin(const QByteArray &texte);
// Code of the used slot whose trimmed name equals nom regardless of case (0 none).
char CodeCatégorieBottin(const QByteArray &texte, const QByteArray &nom);
QByteArray NomCatégorieBottin(const QByteArray &texte, char code);
// A new category in the first free slot with the first free code "A" to "Y"; 0 when none.
char CréerCatégorieBottin(QByteArray &texte, const QByteArray &nom);
enum class RenommageBottin { Fait, Existe, SansEffet };
RenommageBottin RenommerCatégorieBottin(QByteArray &texte, const QByteArray &ancien, const QByteArray &nouveau);
// Blanks the slot named nom and every contact of its code; false when no slot bears it.
bool SupprimerCatégorieBottin(QByteArray &texte, const QByteArray &nom);

// The first free contact slot, blanked, else one appended below the limit; -1 when full.
int PlaceLibreBottin(QByteArray &texte);
bool ContactValide(const QByteArray &texte, int position);
// Field i of the contact, trimmed (the web site without "http://").
QByteArray LireChampContact(const QByteArray &texte, int position, int i);
// Writes field i from the box's text: trimmed, the web site rid of its
// "http://", the address and information rid of leading and trailing line
// breaks, cut or padded to the width; the category (i = ContactCatégorie)
// from its name ("A" when no slot bears it). A contact is appended first when
// the position is the text's length. True when the category code changed.
bool ÉcrireChampContact(QByteArray &texte, int position, int i, const QByteArray &valeur);
char CodeDuContact(const QByteArray &texte, int position);
void BlanchirContact(QByteArray &texte, int position);
// Drops the quick-dial marks of a contact left without a dialable number; true when dropped.
bool RetirerAppelRapideSansNuméro(QByteArray &texte, int position);

// The names of a category (0: all; a contact without a code is listed under
// every one), sorted. Cuts out the first blank contact considered; the held
// positions follow.
QList<ContactListé> ListerContacts(QByteArray &texte, char code, const PositionsTenues &tenues);
// Cuts the contact out (1000 <= position < length); the held positions follow.
bool SupprimerContact(QByteArray &texte, int position, const PositionsTenues &tenues);
// A held position whose record was blanked or is gone becomes 0 (no contact):
// a later contact written into that slot is not taken for it.
void OublierContactPerdu(const QByteArray &texte, int &position);

// The last-call stamp: day, month, year / 100, year % 100, hour, minute, each + 33.
QByteArray TamponDernierAppel(const QDateTime &moment);
// "14 mars 2008 à 9 h 05"; "" when the contact was never called or the month is wrong.
QString TexteDernierAppel(const QByteArray &tampon);

// The address a link button opens: "mailto:" + the e-mail, or the web box's
// text. Only mailto with an address (and nothing after it: no query, no
// fragment) and http or https with a host are given; an invalid URL otherwise.
QUrl AdresseLien(const QString &texte, bool courriel);

// The web site as the box and the list show it: the stored site after
// "http://", or as it stands when it has its own scheme (an https address).
QByteArray AdresseSiteWeb(const QByteArray &site);
// Length of the scheme the web box's text starts with, any case: 7 for
// "http://", 8 for "https://", 0 for none.
int LongueurSchémaWeb(const QString &texte);
// The web box after an edit. avant: its text before it; début: where the
// edit began (the selection's start, else the caret); après, curseur: the
// text and caret the edit left. The box keeps its "http://": what was typed
// over it goes after it; an address with its own scheme (http:// or
// https://) typed or pasted right after it takes its place; what goes past
// the site's room in the record is cut where it was typed.
struct SaisieSiteWeb {
  QString texte;
  int curseur = 0;
};
SaisieSiteWeb CorrigerSaisieSiteWeb(const QString &avant, int début, const QString &après, int curseur);

// The quick-dial rows 0 to 9 from the marks: the contact holding slot s
// (a later one wins), position -1 when none. A marked contact without a
// dialable number loses its marks.
QList<ContactListé> RangsAppelRapide(QByteArray &texte);

// ---------------------------------------------------------------------------
// The store: Bottin.foy of the data folder.

struct ÉtatBottin {
  QByteArray TexteBottin;
  bool BottinModifié = false;
};
ÉtatBottin &magasinBottin();

void LireBottin();
// The file when changed.
void EnregistrerBottin();
// Fills the store's entry of the core's list.
void inscrireMagasinBottin();
