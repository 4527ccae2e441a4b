#pragma once
// The souvenir store and the six collection catalogues: one text each (and a
// second text for the recipes and the notebook), a 1650-character header of
// 50 category slots, then fixed-width records. A record's position is the
// number of characters before it (1650 for the first).
//
// Kind 0 is the souvenirs; kinds 1 to 6 are the collections (music, video,
// books, software, recipes, notebook), as état().TypeCollection names them.
#include <QByteArray>
#include <QList>
#include <QString>

#include "core/casescategories.h"
#include "core/magasins.h"

inline constexpr int LongueurEntêteCatalogue = 1650;
inline constexpr int LongueurCaseCatégorie = 32;
inline constexpr int NombreCasesCatégories = 50;
inline constexpr int LongueurNomCatégorie = 30;
inline constexpr int LongueurFicheSouvenir = 550;
inline constexpr int LongueurFicheCollection = 1180;
inline constexpr int MaximumFichesCatalogue = 2500;
// Appending is refused from this length on for the souvenirs, and beyond
// this one for a collection.
inline constexpr int LimiteAjoutSouvenirs = 1376301;
inline constexpr int LimiteAjoutCollection = 2951350;
// Part of a kind 5 or 6 description held in the main record; the rest goes
// to the second text's slot.
inline constexpr int DescriptionPremièrePartie = 1008;
inline constexpr int DescriptionDeuxièmePartie = 1170;
// Value of the " Toutes les catégories " row of the category lists.
inline constexpr int ValeurToutesCatégories = 30;

// One text field of a record: 1-based start in the record and width.
struct ChampCatalogue {
  int début;
  int largeur;
};

// What differs between the stores.
struct GenreCatalogue {
  int type = 0;  // 0 souvenirs, 1 to 6 collections
  int tailleFiche = LongueurFicheSouvenir;
  bool deuxièmeTexte = false;
  // The text fields in focus order (souvenirs: title, date, description;
  // collections: title, short field, field 1, field 2, description); the
  // last one is the description.
  QList<ChampCatalogue> champs;
  int longueurDescription = 0;  // typed at most (both parts for kinds 5 and 6)
  int positionCatégorie = 549;  // 1-based in the record
  QString nom;                  // "la musicothèque"; "l'album des souvenirs"
  QString légende;              // the editor's title bar
  QStringList étiquettes;       // one per text field
  QList<QByteArray> catégoriesParDéfaut;
  DispositionCases disposition{};
  // The noun with a capital, for the start of a sentence.
  QString nomCapitale() const { return nom.left(1).toUpper() + nom.mid(1); }
};
// Kinds 0 to 6; any other gives kind 0's description with its type.
const GenreCatalogue &genreCatalogue(int type);

// File of the store of a kind ("Souvenir.foy", "Musique.foy" ...).
QString fichierCatalogue(int type);

// Ordering of the sorted lists: letters regardless of case and accents,
// then the exact bytes.
bool avantDansListe(const QByteArray &a, const QByteArray &b);

// A category as the lists show it.
struct Catégorie {
  char code = 0;
  QByteArray nom;  // trimmed
  int case_ = -1;  // slot 0 to 49
};

// A row of the record list.
struct LigneFiche {
  QByteArray titre;  // trimmed
  int position = -1;
};

// Store texts of one kind; the operations never fail loudly: a step that
// cannot be done leaves the texts as they were.
class Catalogue {
 public:
  Catalogue(int type, QByteArray &texte, QByteArray *texte2 = nullptr);
  // The shared texts of the souvenirs, or of the collection of
  // état().TypeCollection.
  static Catalogue souvenirs();
  static Catalogue collection();

  const GenreCatalogue &genre() const { return *m_genre; }
  int tailleFiche() const { return m_genre->tailleFiche; }
  QByteArray &texte() { return *m_texte; }
  const QByteArray &texte() const { return *m_texte; }
  const QByteArray *texte2() const { return m_texte2; }

  // Header: a text shorter than the header becomes a blank header; a header
  // without a used slot gets the kind's default categories. True when the
  // defaults were written (the chosen category row goes back to 0).
  bool PréparerEntête();

  // Categories with a name, sorted: row r of a category list is entry r - 1.
  QList<Catégorie> catégories() const;
  // Slot whose name equals nom regardless of case (-1 none).
  int caseDeNom(const QByteArray &nom) const;
  // Code of the slot named nom regardless of case (0 none).
  char codeDeNom(const QByteArray &nom) const;
  // Trimmed name of the slot with that code ("" none).
  QByteArray nomDeCode(char code) const;
  // A new category in the first free slot with the first free code from "A"
  // on; 0 when no slot or code is left.
  char CréerCatégorie(const QByteArray &nom);
  enum class Renommage { Fait, Existe, SansEffet };
  // The slot named exactly ancien (the last one) takes nouveau; refused
  // when any slot already bears nouveau regardless of case.
  Renommage RenommerCatégorie(const QByteArray &ancien, const QByteArray &nouveau);
  // Blanks the slot named nom and every record of its code.
  void SupprimerCatégorie(const QByteArray &nom);

  int nombreFiches() const;
  // True when a record can be appended (the store is below its limit).
  bool ajoutPossible() const;
  // Slot for a new record: the first blank one, blanked whole, else one
  // appended (the text first cut to whole records); -1 at the limit.
  int PlaceLibre();
  // A whole record stands at the position.
  bool ficheValide(int position) const;

  // Field i of the kind (see GenreCatalogue::champs), trimmed; the
  // description of kinds 5 and 6 is joined from both texts.
  QByteArray LireChamp(int position, int i) const;
  QByteArray titre(int position) const { return LireChamp(position, 0); }
  char codeCatégorie(int position) const;
  // Writes field i: trimmed (the description also rid of leading and trailing
  // line breaks), cut or padded to its width; a record is appended first when
  // the position is the text's length.
  void ÉcrireChamp(int position, int i, const QByteArray &valeur);
  void ÉcrireCatégorie(int position, char code);
  // Overwrites the record with blanks (both texts).
  void BlanchirFiche(int position);
  // Cuts the record out of both texts.
  bool SupprimerFiche(int position);
  // Empties both texts.
  void ViderTout();

  // The record list of a category (0: all categories; a record without a
  // code is listed under every one), sorted by title. Cuts out at most one
  // blank record of the category, unless a hand-over is pending; never the
  // record at courante; courante, listée (and autre) are lowered when the
  // removed record stood before them.
  QList<LigneFiche> ListerFiches(char code, bool transmissionEnAttente, int &courante, int &listée,
                                 int *autre = nullptr);

  // The description cleaned as it is stored.
  static QByteArray NettoyerDescription(const QByteArray &texte);

 private:
  void aligner();
  CasesCatégories cases() const { return CasesCatégories(m_genre->disposition, *m_texte); }

  const GenreCatalogue *m_genre;
  QByteArray *m_texte;
  QByteArray *m_texte2;
};

// Messages of the editors, by kind.
QString MessageLimiteFiches(int type);
QString MessageLimiteCatégories(int type);

// ---------------------------------------------------------------------------
// The stores: Souvenir.foy, and the collection of état().TypeCollection with
// the second text of kinds 5 and 6, in the data folder.

struct ÉtatSouvenirs {
  QByteArray TexteSouvenirs;
  bool SouvenirsModifiés = false;
};
ÉtatSouvenirs &magasinSouvenirs();

struct ÉtatCollection {
  QByteArray TexteCollection;
  QByteArray TexteCollection2;
  bool CollectionModifiée = false;
};
ÉtatCollection &magasinCollection();

// Name of the file of a collection kind 1 to 6 ("Musique.foy" ...), and of
// its second text for kinds 5 and 6 ("Recette2.foy", "Carnet2.foy"); "" else.
QString fichierCollection(int type);
QString fichierCollection2(int type);

void LireSouvenirs();
// The file when changed.
void EnregistrerSouvenirs();
void LireCollection();
void EnregistrerCollection();
// Fill the stores' entries of the core's list.
void inscrireMagasinsCatalogues();
