#pragma once
// Stores of the main program: every shared store, album and data-file
// section is one text in memory (the budget three year blocks of Blocs), read
// whole from its container file and written back whole, each with a changed
// flag. EnregistrerTout saves every changed store in its fixed order.
//
// Changed flags are 16-bit: 0 unchanged, -1 (any non-zero) changed, 10 while
// a writer calls its screen's final check in the silent mode.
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

struct ÉtatMagasins {
  QByteArray TexteSymboles;  // Symboles.foy
  qint16 SymbolesModifiés = 0;
  QByteArray TexteMémento;  // Memento.foy
  qint16 MémentoModifié = 0;
  // Memento.foy as LireMémento read it or the last save wrote it, and the
  // file's signature then: a rewrite meanwhile (the reminder) is merged.
  QByteArray MémentoLu, SignatureMémento;
  QByteArray TexteBottin;  // Bottin.foy
  qint16 BottinModifié = 0;
  QByteArray TexteSouvenirs;  // Souvenir.foy
  qint16 SouvenirsModifiés = 0;
  // Collection of état().TypeCollection, and the second text of kinds 5 and 6.
  QByteArray TexteCollection;
  QByteArray TexteCollection2;
  qint16 CollectionModifiée = 0;
  // Album NomAlbum + ".ALB" of the album folder.
  QByteArray TexteAlbum;
  qint16 AlbumModifié = 0;
  QByteArray NomAlbum;
  // LireAlbum found the album file damaged or unreadable (-1): the user was
  // told, a damaged one was copied aside, TexteAlbum is empty and
  // ÉchecOuverture stays 0: the album is not opened.
  qint16 AlbumAbîmé = 0;
  // Sections of the data file (état().NomFichier): .INV, .BUD (the year blocks
  // are BlocsRevenus() 0 to 2 while état().SectionChargée is 3), .EMP.
  QByteArray TexteInventaire;
  qint16 InventaireModifié = 0;
  qint16 BudgetModifié = 0;
  QByteArray TexteEmprunts;
  qint16 EmpruntsModifiés = 0;
  // Calls of EnregistrerEmprunts: a loan schedule under way stops when it grows.
  quint32 AppelsEnregistrerEmprunts = 0;
  // The portfolio section (its records are the portfolio's).
  qint16 PortefeuilleModifié = 0;

  // OuvrirFichier reads only the head of the portfolio file (-1) or all (0).
  qint16 LectureEntête = 0;
  // The last data file or album could not be opened (-1).
  qint16 ÉchecOuverture = 0;

  // Burn-folder sizes in bytes, kept by LireAlbum.
  double TailleLecteur = 2441649;  // the player's files, on every disc
  double TailleGravure = 0;        // player plus every staged album
  double TailleAutresAlbums = 0;   // player plus the staged albums but this one
  QByteArray LigneGravureAlbum;    // line 1 of this album's description, "" when not staged
};
ÉtatMagasins &magasins();

// ---------------------------------------------------------------------------
// Final checks of the editing screens
//
// A screen registers, when it loads, the check that commits its pending edit
// into its store's text (VérifierFinal, VérifieChang21, vérifiechang19,
// vérifiechang23), and the contacts screen also its raccrocher. A writer calls
// the check only while état().NuméroÉcran is the screen's number. A check
// that must be silent reads its store's flag: 10 during the call.
//
//     InscriptionVérification m_vérif{17, [this] { VérifierFinal(); }};
//
// as a member of the screen registers for its lifetime.

enum class GenreVérification { Finale, Raccrocher };

// Returns a ticket for retirerVérification; a later registration for the same
// screen and kind replaces the earlier one.
int inscrireVérification(int numéroÉcran, std::function<void()> vérification,
                         GenreVérification genre = GenreVérification::Finale);
// Withdraws the registration of that ticket (nothing when it was replaced).
void retirerVérification(int ticket);
// Calls the check registered for the screen when it is the open screen;
// false when none ran.
bool appelerVérification(int numéroÉcran, GenreVérification genre = GenreVérification::Finale);

class InscriptionVérification {
 public:
  InscriptionVérification(int numéroÉcran, std::function<void()> vérification,
                          GenreVérification genre = GenreVérification::Finale)
      : m_ticket(inscrireVérification(numéroÉcran, std::move(vérification), genre)) {}
  ~InscriptionVérification() { retirerVérification(m_ticket); }
  InscriptionVérification(const InscriptionVérification &) = delete;
  InscriptionVérification &operator=(const InscriptionVérification &) = delete;

 private:
  int m_ticket;
};

// ---------------------------------------------------------------------------
// What the portfolio lends the core: the portfolio plugs its routines in
// (brancherPortefeuille, portfolio/fichierportefeuille.h); unset, each does
// nothing. Tests put stand-ins in their place.
struct ServicesFichierDonnées {
  // OuvrirFichier: the readers of the inventory, budget and loans call it
  // with LectureEntête set to check the head of the portfolio file.
  std::function<void()> OuvrirFichier;
  // The portfolio save of EnregistrerTout: valuation of the open investment,
  // completion, journal, then the .ACH file. Called when PortefeuilleModifié
  // is set and BudgetModifié is not.
  std::function<void()> EnregistrerPortefeuille;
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
  // Carries onto cible the records changed from avant to après (the file as
  // read and as it is now, rewritten in place by the reminder); true when
  // cible changed. Unset: a rewritten agenda is written over.
  std::function<bool(QByteArray &cible, const QByteArray &avant, const QByteArray &après)> Reporter;
};
ServicesAgenda &servicesAgenda();

// True while the portfolio is the loaded section of the data file.
bool portefeuilleChargé();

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
// The agenda file, data folder + "Memento.foy".
QString FichierMémento();
// Name of the file of a collection kind 1 to 6 ("Musique.foy" ...), and of
// its second text for kinds 5 and 6 ("Recette2.foy", "Carnet2.foy"); "" else.
QString fichierCollection(int type);
QString fichierCollection2(int type);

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
// Writes a store of two texts (a first and its second text) as one save:
// both files are replaced only once both are written, and a failure leaves
// both as they were and tells the user once. Empty texts delete their files,
// the first before the second.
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
// Readers and writers. None takes an argument unless stated; they act on
// magasins(), état() and the settings, and tell the user only of a damaged
// file or a failed write. The writers of the inventory, budget and loans write
// only while their section is the loaded one (état().SectionChargée 2, 3, 4):
// otherwise the text in memory is not the current data file's section.

void LireSymboles();
void EnregistrerSymboles();
void LireMémento();
void EnregistrerMémento();
void LireBottin();
void EnregistrerBottin();
void LireSouvenirs();
void EnregistrerSouvenirs();
void LireCollection();
void EnregistrerCollection();
void LireAlbum();
// Writes TexteAlbum into dossier (the album folder, or the burn folder).
void EnregistrerAlbum(const QString &dossier);
// One description file of the burn folder: first line whole, then the total
// bytes and the photo count; what could not be read stays "", 0, 0.
void LireInfoDisque(const QString &nom, QByteArray &ligne, double &taille, qint16 &nombre);
void LireInventaire();
void EnregistrerInventaire();
void LireEmprunts();
void EnregistrerEmprunts();
void LireBudget();
void EnregistrerBudget();
// Default revenue and expense items into BlocsRevenus()[index], for index 0
// to 2 and a block longer than 26999 characters; else nothing.
void CatégoriesBudget(int index);
// The same on one block text (longer than 26999 characters).
void CatégoriesBudget(QByteArray &bloc);

// Empties the portfolio tables: purchase-journal and revenue/budget blocks,
// investment records and their quote lines, the accounts list.
void EffaceTables();

// What happens to the store texts that the next screen reads again.
enum class AprèsEnregistrement {
  ViderTextes,        // a screen change: the agenda, contacts, souvenirs, inventory and loans texts go
  GarderÉcranOuvert,  // a window opens over the current screen: its own store's text stays
};
// Saves every changed store in the fixed order, the open screen's final
// check first. A text whose write failed is kept with its flag.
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
// The same for the album open in the album screen (screen 31), before its
// text is let go: true when it is not open or its edits are written or let go.
bool LaisserAlbum();

// Layout of a budget year block.
inline constexpr int LongueurBlocBudget = 27009;
inline constexpr int DébutRevenusBudget = 6;
inline constexpr int DébutDépensesBudget = 13506;
inline constexpr int LongueurItemBudget = 270;
