#pragma once
// Stores of the main program: every shared store, album and data-file
// section is one text in memory (the budget three year blocks of Blocs), read
// whole from its container file and written back whole, each with a changed
// flag (true: changed). Each belongs to its subsystem; the core
// keeps their list, and EnregistrerTout saves every changed store in its
// fixed order.
//
// A write that fails keeps the flag set and the text in memory and tells the
// user which file could not be written; a file that reads as damaged is copied
// aside, the user is told once, and the store goes on empty.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

#include "platform/chemins.h"

struct TexteÀÉcrire;  // core/conteneur.h

// What the core keeps of the data file's opening; the stores themselves are
// their subsystems' (see EntréeMagasin below).
struct ÉtatMagasins {
  // The last data file or album could not be opened.
  bool ÉchecOuverture = false;
};
ÉtatMagasins &magasins();

// How a screen's final check runs when the screen calls it (the loans
// sheet's, household/emprunt.h).
enum class Vérification {
  Ordinaire,    // as the user would meet it
  Silencieuse,  // commits what can be committed, without a word
};

// ---------------------------------------------------------------------------
// The stores
//
// Each store belongs to its subsystem, which owns its text, its changed
// state, its reader and writer, and fills its entry here once at start
// (inscrireMagasins, programs/magasins_foyalis.h; the portfolio's by
// brancherPortefeuille). The core knows only the list: EnregistrerTout walks
// it in its order, the section changes and the screen changes ask an entry
// to write before its text is let go. An entry left empty does nothing.

// In the order of EnregistrerTout. The four sections of the data file are
// the last (their numbers are état().SectionChargée's); the symbol list is
// saved by the end sequence only.
enum class NomMagasin { Mémento, Album, Bottin, Souvenirs, Collection, Inventaire, Budget, Emprunts, Portefeuille, Symboles };

struct EntréeMagasin {
  // Reads its file(s) into its text.
  std::function<void()> lire;
  // Its text holds edits not written yet.
  std::function<bool()> modifié;
  // Sets its changed state (false: its edits are let go).
  std::function<void(bool)> marquer;
  // Its text, for the stores of one text (nullptr else).
  std::function<QByteArray *()> texte;
  // Its file ("" when none can be named).
  std::function<QString()> fichier;
  // Lets its text go (a screen that shows it no longer needs it).
  std::function<void()> vider;
  // Its step of EnregistrerTout: its text written when changed; false:
  // nothing after it is saved.
  std::function<bool()> enregistrer;
  // Before its text is let go (its section gives way, its screen closes):
  // writes its edits now; false when there was nothing to write.
  std::function<bool()> écrireAvantDeLaisser;
  // Screens that show its text: it stays while one of them stays open.
  QStringList écrans;
  // EnregistrerTout lets its text go once written (unless écrans stay open).
  bool videAprèsEnregistrement = false;
  // Told at each change of the open screen which of écrans is now the open
  // one ("" none): what its save takes from that screen.
  std::function<void(const QString &écran)> surÉcran;
  // The texts its save writes, each with its file, as they stand now: what
  // an end that lets its edits go unwritten keeps a copy of
  // (core/recuperation.h). Unset: texte() at fichier().
  std::function<QList<TexteÀÉcrire>()> textes;
};
EntréeMagasin &magasin(NomMagasin nom);
// The store of a section of the data file (1 to 4), nullptr else.
EntréeMagasin *magasinDeSection(int section);
// The screen change tells the stores which screen it has made the open one
// (its form name, "" none): EnregistrerTout(GarderÉcranOuvert) keeps the
// texts it shows, and each store whose écrans name it is told (surÉcran).
// What is typed on that screen is not the stores' to fetch: the caller of a
// save has the open screen commit it first (engagerÉcranOuvert,
// core/screens/ecrans.h).
void annoncerÉcranOuvert(const QString &écran);
// What a caller asks of a store by its name; an empty entry does nothing
// and reads as unchanged.
void relireMagasin(NomMagasin nom);
// Its step of EnregistrerTout alone.
void enregistrerMagasin(NomMagasin nom);
void marquerMagasin(NomMagasin nom, bool modifié);
bool magasinModifié(NomMagasin nom);
// Lets its text and its edits go.
void oublierMagasin(NomMagasin nom);

// ---------------------------------------------------------------------------
// What the portfolio lends the core: the portfolio plugs its routines in
// (brancherPortefeuille, portfolio/fichierportefeuille.h); unset, each does
// nothing. Tests put stand-ins in their place.
// What an opening of the data file reads of the portfolio file.
enum class Lecture { Tout, Entête };
struct ServicesFichierDonnées {
  // OuvrirFichier: the readers of the inventory, budget and loans call it
  // with Lecture::Entête to check the head of the portfolio file.
  std::function<void(Lecture)> OuvrirFichier;
  // LireHistorique: the purchase journal into memory.
  std::function<void()> LireHistorique;
  // The portfolio's part of EffaceTables: journal blocks, records, quote
  // lines, accounts list.
  std::function<void()> EffacerPortefeuille;
  // The investment on show is forgotten; its type number.
  std::function<void()> OublierPlacement;
  std::function<int()> TypePlacement;
};
ServicesFichierDonnées &servicesFichierDonnées();

// Test seam: forgets the damaged files told and the files kept from being
// overwritten in this run.
namespace magasins_essai {
void réinitialiser();
}

// What the agenda library (organizer/) lends the end sequence's purge.
struct ServicesAgenda {
  // Keeps in texte the records that the purge keeps for today and
  // DuréeMémento; false (texte untouched) when the delay names no purge.
  // Unset: the end sequence purges nothing.
  std::function<bool(QByteArray &texte, const QDate &aujourdhui, int duréeMémento)> Purger;
};
ServicesAgenda &servicesAgenda();

// True while the portfolio is the loaded section of the data file.
bool portefeuilleChargé();
// The loaded portfolio holds edits not written: the next screen would read
// it again or empty it, so a screen change first leaves it (LaisserSection).
bool portefeuilleEnAttente();
// The section (1 to 4) is the loaded one of a data file and holds edits not
// written: the next save writes it.
bool sectionEnAttente(int section);
// chemin is the file of a store that holds edits not written: the next save
// or leave writes it, or asks about it.
bool fichierEnAttente(const QString &chemin);

// ---------------------------------------------------------------------------
// Paths. The one place where a path is built from a base name: an unsafe
// name (a separator, "..", a control character) or an empty folder gives "",
// which reads as no file and cannot be written.

// Data folder + name (found regardless of case), "" when the folder is unset.
QString cheminDonnées(const QString &nom);
// Data folder + état().NomFichier + extension (".ACH", ".INV" ...).
QString cheminFichierDonnées(const QString &extension);
// folder + base + extension, found regardless of case (a base of the store
// texts is cp1252, made a file name here).
QString cheminDeBase(const QString &dossier, const QString &base, const QString &extension);
QString cheminDeBase(const QString &dossier, const QByteArray &base, const QString &extension);

// ---------------------------------------------------------------------------
// Reading and writing one store file, with the user told of what went wrong.
// The data-file module uses them for .ACH, .VEN and .HIS.

// Reads the container at chemin whole. A file that is damaged or not in the
// format is copied beside itself (see copieAbîmée), the user is told once in
// a "Message" box, and the text is empty; so is the text of a file that is
// there but cannot be read (signalerMagasinIllisible). "" reads as no file.
QByteArray lireMagasin(const QString &chemin);
// Writes texte (a copy is taken) as a container at chemin, creating dossier
// first; an empty text deletes the file. On failure tells the user which file
// could not be written and returns false: the caller keeps its flag set.
// A store is the user's alone (0600) unless droits says otherwise.
bool écrireMagasin(const QByteArray &texte, const QString &chemin, const QString &dossier,
                   Droits droits = Droits::Personnels);
// Writes the texts of several files of one folder as one commit (see
// EcrireFichiersCompressés): after any stop, all old or all new; an empty
// text removes its file. On failure nothing changed on disk, the user is told
// once, naming the file that could not be written (the question on leaving
// names every file of the set), and false is returned: the callers keep their
// flags.
bool écrireEnsembleMagasins(const QList<TexteÀÉcrire> &textes, const QString &dossier,
                            Droits droits = Droits::Personnels);
// The same without a word: -1 when written, else the index of the file that
// stopped it (no path, a protected file, or its write failed).
int écrireEnsembleSansAvis(const QList<TexteÀÉcrire> &textes, const QString &dossier,
                           Droits droits = Droits::Personnels);
// A store of two texts (a first and its second text), written as one commit.
bool écrireMagasins(const QByteArray &premier, const QString &chemin1, const QByteArray &second,
                    const QString &chemin2, const QString &dossier);
// Two files of one store that do not go together: both are copied aside
// (or kept from being overwritten when they cannot be) and the user is told
// once.
void signalerPaireDésaccordée(const QString &premier, const QString &second);
// The two messages, for callers that read or write by other means.
void signalerÉchecÉcriture(const QString &chemin);
// Copies the damaged file at chemin aside and tells the user, once per
// damaged content; returns the copy's path ("" when no copy could be made,
// in which case the file is also kept from being overwritten this run).
QString signalerMagasinAbîmé(const QString &chemin);
// Name of the copy of a damaged file: chemin + ".abime" (then ".abime2" ...).
inline constexpr const char *SuffixeAbîmé = ".abime";
// True when chemin holds a damaged file that could not be copied aside, or a
// file that could not be read in this run: écrireMagasin then refuses to
// overwrite it.
bool fichierProtégé(const QString &chemin);
// A store file that is there but cannot be read (erreur: why, an errno
// value): the user is told, naming it and the reason, and the file is kept
// from being written until a read of it succeeds.
void signalerMagasinIllisible(const QString &chemin, int erreur);
// A store file that readers other than lireMagasin could read again: it may
// be written once more.
void magasinLisible(const QString &chemin);
// How many lireMagasin calls found their file unreadable in this run: a
// screen whose opening read one is not opened.
quint32 lecturesRefusées();

// ---------------------------------------------------------------------------
// For the subsystems' readers and writers

// The data folder as a path ("" when unset).
QString dossierDonnées();
// Writes texte at chemin (see écrireMagasin); on failure sets modifié back.
// chemin "" stands for a base name that cannot make a path: affiché names
// it in the message.
void écrireMagasinSuivi(bool &modifié, const QByteArray &texte, const QString &chemin, const QString &dossier,
                        const QString &affiché);
// Writes a section of the data file (état().NomFichier + extension).
void écrireSectionDonnées(bool &modifié, const QByteArray &texte, const QString &extension);
// A section reader first has the head of the portfolio file checked
// (OuvrirFichier(Lecture::Entête)).
void ouvrirEntêteFichierDonnées();
// Nothing but spaces (or nothing).
bool queDesBlancs(const QByteArray &t);

// Empties the portfolio tables: purchase-journal and revenue/budget blocks,
// investment records and their quote lines, the accounts list.
void EffaceTables();

// What happens to the store texts that the next screen reads again.
enum class AprèsEnregistrement {
  ViderTextes,        // a screen change: the agenda, contacts, souvenirs, inventory and loans texts go
  GarderÉcranOuvert,  // a window opens over the current screen: its own store's text stays
};
// Saves every changed store in the fixed order. A text whose write failed
// is kept with its flag.
void EnregistrerTout(AprèsEnregistrement après = AprèsEnregistrement::ViderTextes);

// ---------------------------------------------------------------------------
// Edits a save could not write

// While one lives, a failed write is not told at once: its file is named in
// fichiers(), for the caller to ask what to do (the innermost one collects).
class ÉchecsÉcritureDifférés {
 public:
  ÉchecsÉcritureDifférés();
  ~ÉchecsÉcritureDifférés();
  ÉchecsÉcritureDifférés(const ÉchecsÉcritureDifférés &) = delete;
  ÉchecsÉcritureDifférés &operator=(const ÉchecsÉcritureDifférés &) = delete;
  const QStringList &fichiers() const { return m_fichiers; }
  void oublier() { m_fichiers.clear(); }
  void ajouter(const QString &fichier);

 private:
  QStringList m_fichiers;
  ÉchecsÉcritureDifférés *m_précédent;
};

enum class ChoixAprèsÉchec { Réessayer, Abandonner, Rester };
// The start of a question about them: "Les modifications de ce fichier n'ont
// pas pu être enregistrées :" and each file on a line of its own.
QString FichiersNonEnregistrés(const QStringList &fichiers);
// Asks the user what to do with the edits of fichiers, which could not be
// written: try again (Oui), let them go and go on (Non: quit the program
// when fin, else open the next screen), or stay where they are (Annuler).
// Boxes that do not wait (the session ends) show the text and let them go.
ChoixAprèsÉchec DemanderAprèsÉchec(const QStringList &fichiers, bool fin);

// Before the loaded section of the data file gives way to another section:
// its edits are written; when they cannot be, the user is asked (naming the
// file) to try again, to let them go, or to stay. false: stay (the section and
// its edits are as they were).
bool LaisserSection();
// The same for the stores that are not sections (the album open in the
// album screen), before the open screen closes: true when each has nothing
// to write, or its edits are written or let go.
bool LaisserÉcran();
