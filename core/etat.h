#pragma once
// Shared values of the main program's core: one struct, reached through
// état(). Each field's owner sets it; every screen may read it.
#include <QByteArray>
#include <QString>

struct ÉtatProgramme {
  // Screen scale against 640 x 480, between 1 and 3.2.
  double FacteurÉcran = 1.0;
  // Start-up step; 0 once the start-up has finished.
  int ÉtapeDépart = 1;
  // Set only once today's date was accepted at start-up: the booking of
  // interest and the agenda purge wait for it.
  bool DateConfirmée = false;
  // A quote update or history download runs / its request runs.
  bool MiseÀJourEnCours = false;
  bool RequêteEnCours = false;
  // Base name of the current data file ("" when none).
  QByteArray NomFichier;
  // The investment open on the purchase screen awaits its final check.
  bool PlacementÀVérifier = false;
  // The purchase screen is saving after deleting an investment.
  bool SuppressionEnCours = false;
  // Passwords as typed and accepted in this run (never stored).
  QByteArray MotPasseDépart;
  QByteArray MotPasseTapé;
  // A program password is stored (its digest cannot be read back, so this
  // says it, not MotPasseDépart). Set by LireMotPasseDépart (core/motspasse.h).
  bool MotPasseDépartDéfini = false;
  // Password state: the current data file has a password; its password is
  // being asked; the program password is being asked; the dialog is on show.
  bool FichierProtégé = false;
  bool MotPasseEnAttente = false;
  bool AccèsRefusé = false;
  // NomFichier names a data file not yet made: its creation is being asked
  // or under way (the title shows no file meanwhile).
  bool FichierEnCréation = false;
  // The user got into the program in this run (with or without a password).
  bool AccèsAccordé = false;
  bool MotPasseAffiché = false;

  // Screens and start-up (core/screens/fenetreprincipale.h, core/screens/depart.h).
  // The investment type the documentation showed last: the home panel's
  // guide opens on it again.
  int TypeDocumentation = 0;
  // Loaded section of the data file: 0 none, 1 portfolio, 2 inventory,
  // 3 budget, 4 loans.
  int SectionChargée = 0;
  // Investments of the open data file (the investment on show and its type
  // are the portfolio's: OublierPlacement, TypePlacementCourant).
  int NbTitres = 0;
  // Collection on show (1 to 6, 0 none).
  int TypeCollection = 0;
  // Year and period chosen in the reports ("" none).
  QByteArray AnnéeChoisie;
  QByteArray PériodeBilanDébut;
  QByteArray PériodeBilanFin;
  // Mode of the album screen as last left: 0 view, 2 edit.
  int ModeAlbum = 0;
  // Photos were viewed in the albums since the start screen last loaded.
  bool AlbumVisionné = false;
  // The slideshow's key notice was given in this run.
  bool AvisTouchesDonné = false;
  // Shared scratch text: the album screen hands the slideshow its source here.
  QByteArray TexteÉchange;
  // Pixel drawings scale (15 / twips per pixel, at least 1); screen font.
  double FacteurPixel = 1.0;
  QString PoliceÉcran = QStringLiteral("Tahoma");
  // Default printer page at start, in twips (0: no printer).
  int HauteurImprimante = 0;
  int LargeurImprimante = 0;
};

ÉtatProgramme &état();
