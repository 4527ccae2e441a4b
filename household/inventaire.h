#pragma once
// The inventory of a data file (.INV): one text, an 800-character header of
// 25 category slots of 31 characters (code letter, name on 29, presentation
// order letter) and 25 blanks, then goods of 200 characters. A good's
// position is the number of characters before it (800 for the first); a good
// whose first character is blank is a free record.
//
// The operations never fail loudly: one that cannot be done leaves the text
// as it was, and a position outside the records is never cut or written.
// They leave the changed flag to the caller.
#include <QByteArray>
#include <QList>
#include <QString>

#include "core/casescategories.h"
#include "core/magasins.h"

inline constexpr int LongueurEntêteInventaire = 800;
inline constexpr int LongueurBien = 200;
inline constexpr int NombreCasesInventaire = 25;
inline constexpr int LongueurCaseInventaire = 31;
inline constexpr int LongueurNomCatégorieInventaire = 29;
inline constexpr int LongueurNomBien = 40;
inline constexpr int MaximumBiens = 2500;
// Appending is refused beyond this length.
inline constexpr int LimiteTexteInventaire = 500900;
// Code of a good without category; order letter of the report's last group.
inline constexpr char CodeSansCatégorie = 'Z';

// One field of a good: 1-based start in the record and width.
struct ChampBien {
  int début;
  int largeur;
};
inline constexpr ChampBien ChampNomBien{1, 40};
inline constexpr ChampBien ChampInformationBien{41, 130};
inline constexpr ChampBien ChampDateBien{171, 10};
inline constexpr ChampBien ChampPrixBien{181, 12};
inline constexpr ChampBien ChampRéférenceBien{193, 7};
inline constexpr int PositionCodeBien = 200;

// A good of the editor's list.
struct LigneBien {
  QByteArray nom;  // trimmed
  int position = -1;
};

// The categories in their slot order with the report's pseudo-category
// "Biens non-classés" last: code, trimmed name and order letter of each.
struct OrdreCatégories {
  QByteArray codes;
  QList<QByteArray> noms;
  QByteArray lettres;
};

class Inventaire {
 public:
  explicit Inventaire(QByteArray &texte) : m_texte(&texte) {}
  // The inventory in memory (magasinInventaire().TexteInventaire).
  static Inventaire courant();

  QByteArray &texte() { return *m_texte; }
  const QByteArray &texte() const { return *m_texte; }

  // A text shorter than the header becomes 800 blanks.
  void PréparerEntête();

  // A good's key: the name rid of its leading blanks, padded or cut to 40.
  static QByteArray CléBien(const QByteArray &nom);

  struct Recherche {
    int position = -1;
    bool nouveau = false;  // a free record was claimed for it
  };
  // The good whose name equals the key regardless of case; else the first
  // free record, claimed (199 blanks and "Z"); else -1 (the caller appends).
  Recherche TrouverBien(const QByteArray &nom);
  // The same without claiming a free record: -1 when no good bears the name.
  int ChercherBien(const QByteArray &nom) const;
  // A good can be appended: fewer than 2500 counted and the text within its
  // limit.
  bool ajoutPossible(int biensComptés) const;
  // Appends a blank good ending in "Z" at the text's last whole record; its
  // position.
  int AjouterBien();
  // Name (the key) and purchase date of a new good.
  void InitialiserBien(int position, const QByteArray &nom, const QByteArray &dateDuJour);
  // Cuts the record out; the goods behind it move up.
  bool RetirerBien(int position);
  // Overwrites the record with 200 blanks.
  bool LibérerBien(int position);
  // The goods in record order, after cutting out the first free record met
  // (at most one per call). The positions are those after the cut; suivie
  // (a position held by the caller) follows the cut, -1 when it was cut.
  QList<LigneBien> ListerBiens(int *suivie = nullptr);

  // A whole record stands at the position.
  bool bienValide(int position) const;
  // The field of a good, as stored.
  QByteArray champ(int position, ChampBien c) const;
  // The value padded or cut to the field's width.
  bool écrireChamp(int position, ChampBien c, const QByteArray &valeur);
  char codeCatégorie(int position) const;
  bool PoserCatégorie(int position, char code);

  // The code of the used slot whose name equals nom padded or cut to 29,
  // regardless of case, in slot order; 0 for none or an empty name.
  char TrouverCatégorie(const QByteArray &nom) const;
  // The trimmed name of the slot bearing the code A to Y ("" none).
  QByteArray nomCatégorie(char code) const;
  // The first free slot with the first free code letter; 0 when refused.
  char CréerCatégorie(const QByteArray &nom);
  enum class Renommage { Fait, Existe, Introuvable };
  // The slot named exactly ancien (the stored spelling, trimmed) takes the
  // new name trimmed and cut to 29; refused when a slot, its own among
  // them, already bears it regardless of case.
  Renommage RenommerCatégorie(const QByteArray &ancien, const QByteArray &nouveau);
  // The slot named exactly nom goes (31 blanks) and so does every good filed
  // under its code (freed in place). False when no slot bears the name.
  bool SupprimerCatégorie(const QByteArray &nom);
  // The trimmed names of the used slots, in slot order.
  QList<QByteArray> NomsCatégories() const;
  // The presentation order; a slot without an order letter is given the
  // first letter no slot holds, written into the header.
  OrdreCatégories LireOrdreCatégories();

  int nombreBiens() const;
  int nombreCatégories() const;

 private:
  int caseExacte(const QByteArray &nom) const;
  CasesCatégories cases() const;
  QByteArray *m_texte;
};

// ---- The editor's fields ---------------------------------------------------

// The information as stored: trimmed, rid of line breaks at both ends, cut
// to 130 characters without splitting a line break.
QByteArray InformationBien(const QByteArray &saisie);

struct DateAchat {
  bool valide = false;  // the date may be stored
  bool future = false;  // refused: after today (its message is shown)
  QByteArray date;      // "yyyy-mm-dd" when valide
};
// A typed purchase date: VérifierDate's form; in silent mode an invalid
// date becomes today; a date after today is refused in either mode.
DateAchat VérifierDateAchat(const QByteArray &saisie, const QByteArray &dateDuJour, bool silencieux);
QString MessageDateFuture();

struct PrixBien {
  QByteArray affiché;  // in the user's notation, decimals dropped beyond 9 characters
  QByteArray stocké;   // the number text of the value shown (".5", "0" when empty)
};
PrixBien VérifierPrix(const QByteArray &saisie);
// The stored price shown with two decimals ("" for 0 or blank).
QByteArray PrixAffiché(const QByteArray &stocké);

// A key typed into the price (cp1252 code) with the characters beside the
// caret: the code to insert, 0 to refuse. Digits, "," "." and the blank; a
// separator next to another is refused; with the blank as thousands
// separator "." and "," become the decimal separator. Codes below 32 pass.
int FiltrerTouchePrix(int code, int avant, int après);
// Digits and "-" (codes below 32 pass).
bool ToucheDateAcceptée(int code);
// A character entering a good's or a category's name (cp1252 code): the
// codes 160 to 199 and the control characters are refused.
bool CaractèreNomBienAccepté(int code);

// The messages of the editor.
QString QuestionCréationCatégorie(const QByteArray &nom);
QString MessageMaximumCatégories(const QByteArray &fichier);
QString MessageMaximumBiens(const QByteArray &fichier);
QString MessageCatégorieExistante(const QByteArray &ancien, const QByteArray &nouveau);
QString MessageBienExistant(const QByteArray &ancien, const QByteArray &nouveau);
QString QuestionSuppressionCatégorie(const QByteArray &nom);
QString QuestionSuppressionBien(const QByteArray &nom);

// ---------------------------------------------------------------------------
// The store: the ".INV" section of the data file (état().NomFichier).

struct ÉtatInventaire {
  QByteArray TexteInventaire;
  bool InventaireModifié = false;
};
ÉtatInventaire &magasinInventaire();

void LireInventaire();
// Writes only while the inventory is the loaded section (état().SectionChargée
// 2): otherwise the text in memory is not the current data file's.
void EnregistrerInventaire();
// Fills the store's entry of the core's list.
void inscrireMagasinInventaire();
