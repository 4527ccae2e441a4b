#pragma once
// Settings files: defaut and its copy defaut1 (program folder), defaut2 (data
// folder: display choices of every screen), defaut3 (program folder: albums
// and slideshow). Plain Windows-1252 text; values are written as the program
// always wrote them (numbers " 0 ", "-1 ") and read back the same way.
#include <QByteArray>
#include <QString>
#include <array>

struct Paramètres {
  // defaut / defaut1
  QByteArray DossierDonnées;      // with a final separator; "" before the first run's options
  QByteArray DossierCopie;        // backup folder, "A:\" by default
  int VirguleDécimale = -1;       // -1 decimal comma, 0 decimal point
  int ChoixMilliers = 0;          // thousands separator: 0 blank, 1 comma, 2 point
  QByteArray VersionInstallée;    // the stored version label
  QByteArray MémentoAuDémarrage;  // "6" show the agenda at logon, "7" not
  int JoursAvisÉchéance = 0;      // days before a maturity at which an investment is marked
  int OuvrirBilanDépart = 0;      // -1 reopen the last report at start
  int DuréeMémento = 9;           // past one-time events kept: 8 a day, 9 a month, 10 three months, 11 a year
  int OptionTaille = 0;           // font size: 0 normal, 1 small, 2 very small
  int MotPasseSortieAlbum = 0;    // -1 ask the program password again on leaving the albums

  // Derived by RéparerParamètres.
  double FacteurTaille = 1.0;
  char SéparateurDécimal = ',';
  char SéparateurMilliers = ' ';

  // defaut2 (the last data file's base name is état().NomFichier).
  int AideCachéeAchat = 0;
  int DernierMarché = 0;
  int BilanAbrégé = 0;
  int DernierBilan = 0;  // 3, 9, 18 or 20: the last report shown
  int AffichageÉvénement = 2;
  int AideCachéeVente = 0;
  int GrouperParType = 0;
  int OrdreHistorique = 0;
  int ActifParType = -1;
  int ActifEnBarres = 0;
  int RevenusParType = -1;
  int RevenusEnBarres = 0;
  int InventaireParCatégorie = 0;
  int AideCachéeBudget = 0;
  int DernierModeBudget = 0;
  int DernierBilanBudget = 0;
  int PortModem = 0;                          // 1 to 16, 0 not yet found
  QByteArray ColonnesActif = "11111111111";   // 11 columns
  QByteArray ColonnesRevenus = "1111111111";  // 10 columns
  QByteArray ColonnesBudget = "11111111111111";
  QByteArray ChoixCopie;  // 16 backup choices
  qint32 DernierJour = 0;
  int DernierContact = 0;
  QByteArray DateCopie;
  int ModeNumérotation = 0;
  int CatégorieBottin = 0;
  int AideCachéeBottin = 0;
  QByteArray DernierNuméro;
  int EnveloppePouces = 0;
  int EnveloppePaysage = 0;
  int AideCachéeEmprunts = 0;
  QByteArray HauteurEnveloppe;
  QByteArray LargeurEnveloppe;
  QByteArray ChoixImpressionBottin;  // 9 parts of the contacts list
  int DernierPays = 0;
  int DernièreFréquence = 0;
  int AideCachéeSouvenirs = 0;
  int CatégorieSouvenirs = 0;
  // Collections 1 to 10 (entry 0 unused; 7 to 10 are carried, never used).
  std::array<int, 11> AideCachéeCollections{};
  std::array<int, 11> CatégoriesCollections{};

  // defaut3
  int DispositionPhoto = 0;
  int OrdreAléatoire = 0;
  QByteArray DossierPhotos;
  QByteArray DernierAlbum;
  QByteArray DossierAlbums;
  QByteArray VitesseLecture;
  QByteArray DélaiMinimum;
  int TaillePolice = 0;
  int DéfilementParClic = 0;
  int PhotoParClic = 0;
  int SectionCourante = 0;
  int OrdrePhotos = 0;
  QByteArray InfosAffichées;
  double CompteurPhotos = 0;
  // Set by LireParamètresAlbum: the per-user Temp folder and the burn folder
  // (the albums' folder + "~DISQUE~/"; "" when the albums' folder names nothing here).
  QString DossierTemp;
  QString DossierGravure;
};

Paramètres &paramètres();

// The folders of the settings as native paths with a final "/" ("" when they
// name nothing here, e.g. a removable medium that is not mounted).
QString dossierDonnéesNatif();
QString dossierCopieNatif();

// Reads a defaut-form file into items 1 to 13. false (the failure flag) when
// the file cannot be opened or items 1 to 10 cannot all be read; the values
// read so far stay. A file of three lines is read without failure.
bool LireParamètres(const QString &chemin);
// Writes defaut1 then defaut of the program folder from the current values;
// false at the first failure, after which nothing more is written.
bool EcrireParamètres();

enum class ChargementParamètres {
  Lu,     // defaut was read
  Copie,  // defaut could not be read: defaut1 was, and both were rewritten
  Aucun,  // neither could be read (both rewritten from what was read)
};
// The start-up's reading: defaut, else defaut1 and both rewritten.
ChargementParamètres ChargerParamètres();
// Repairs after the settings are read: agenda options, font factor,
// separators, AffichageÉvénement = 2.
void RéparerParamètres();

// defaut2 of the data folder, with its defaults and repairs (only when a data
// folder is set); false when it could not be read whole.
bool LireParamètresAffichage();
// Writes defaut2 anew with the 61 current values.
bool EcrireParamètresAffichage();

// defaut3 of the program folder; also sets DossierTemp and DossierGravure,
// whatever happens. false on any failure (the values read so far stay).
bool LireParamètresAlbum();
bool EcrireParamètresAlbum();
// The same file at any path (the player keeps its own copy): the values in
// order, each ended by a lone CR or by the end of its line; false when the
// file cannot be read or ends early (the values read so far stay).
bool LireFichierParamètresAlbum(const QString &chemin);
// defaut3's seven lines; troisième is the third value of line 4 (-1 in the
// main program, 0 in the player).
QByteArray ContenuParamètresAlbum(int troisième);

// Writes a settings file (defaut, defaut1 ... or the player's copy): one that
// could not be read in this run is not written over; a failed write is told
// once a run per file. false when nothing was written.
bool EcrireFichierRéglages(const QString &chemin, const QByteArray &contenu);
// Tests forget the files told and kept.
namespace parametres_essai {
void réinitialiser();
}
