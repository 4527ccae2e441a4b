#pragma once
// The play list of a slideshow (ListeDiapo): 5-character entries, a section
// code and the item index on 4 digits, built from the chosen sections and the
// search words of the option panel; and the other sources the viewer is
// handed: "DOSSIER" (every source photo), "#" entries (checked source photos
// by their place in the list) and "&" entries (checked items by index).
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "catalogues/recherche.h"
#include "platform/avis.h"

inline constexpr int LongueurEntréeDiapo = 5;
inline constexpr const char *SourceDossier = "DOSSIER";
inline constexpr char MarquePhotoSource = '#';
inline constexpr char MarqueItemCoché = '&';

// code + index on 4 digits.
QByteArray EntréeDiapo(unsigned char code, int index);
inline int NombreEntrées(const QByteArray &liste) { return static_cast<int>(liste.size() / LongueurEntréeDiapo); }

enum class GenreEntrée { Item, PhotoSource, ItemCoché };
struct EntréeSource {
  GenreEntrée genre = GenreEntrée::Item;
  unsigned char code = ' ';  // the section code of an album item
  int index = 0;             // item index k, or the photo's place in the source list
};
// Entry i (0-based) of a list of entries.
EntréeSource LireEntrée(const QByteArray &liste, int i);
inline bool SourceEstDossier(const QByteArray &source) { return source == SourceDossier; }
// The "#" or "&" entries of the checked places, in the given order.
QByteArray EntréesCochées(char marque, const QList<int> &places);

// The three search words of the panel: title, comment, reference.
struct MotsRecherche {
  Critère titre, commentaire, référence;
};
MotsRecherche LireMotsRecherche(const QByteArray &titre, const QByteArray &commentaire, const QByteArray &référence);

// True when the record at offset belongs to one of the codes (never a blank
// code), has a title or the first 80 characters of a description, and every
// word in use is found in its field.
bool ItemRetenu(const QByteArray &texte, int offset, const QByteArray &codes, const MotsRecherche &mots);
// The entries of the retained records in text order. By section (aléatoire
// false) an entry goes before the first entry that starts with its code, so
// the items are grouped by section, the last recorded first.
QByteArray ConstruireListeDiapo(const QByteArray &texte, const QByteArray &codes, const MotsRecherche &mots,
                                bool aléatoire);
// As many swaps as entries, each between two places drawn from the program's
// generator (i, then j).
void MélangerListeDiapo(QByteArray &liste);

QString MessageAucuneSection();
QString MessageAucunItem();
QString QuestionVisionnement(int n);

// What the view mode (or the player) asks for.
struct DemandeVisionnement {
  int entréesListe = 0;  // entries of the section list, "< Toutes les sections >" included
  QByteArray codes;      // codes of the selected entries from entry 1 on, in list order
  QByteArray boîteTitre, boîteCommentaire, boîteRéférence;
};
// Where it happens: the main program's or the player's values.
struct ContexteVisionnement {
  const QByteArray *texteAlbum = nullptr;
  int ordreAléatoire = 0;
  QByteArray *liste = nullptr;       // the album screen's or the player's list
  bool *avisTouchesDonné = nullptr;  // nullptr: the question at every slideshow
  bool *albumVisionné = nullptr;     // nullptr: nothing recorded
  std::function<void()> écrireParamètres;
  Montrer avis;  // the two refusals and the question
};
enum class IssueVisionnement {
  Rien,           // the section list holds no section
  AucuneSection,  // none chosen (message shown)
  AucunItem,      // nothing found (message shown)
  Refusé,         // the user answered No
  ÀOuvrir,        // the list is ready: the caller opens the viewer afresh
};
// Builds the play list and asks whether to start, with the messages.
IssueVisionnement PréparerVisionnement(const DemandeVisionnement &demande, const ContexteVisionnement &contexte);
// The main program's context: TexteAlbum, OrdreAléatoire, AvisTouchesDonné,
// AlbumVisionné and the settings writer; avis given, the play list into liste.
ContexteVisionnement ContexteProgramme(const Montrer &avis, QByteArray &liste);
