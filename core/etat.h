#pragma once
// What the whole main program shares, reached through état(). A screen gets
// what its opener hands it as its opening's arguments (Ouverture,
// core/screens/ecrans.h) and a call its mode as a parameter: what stays here
// is read across screens, engines and the start-up, or kept for the run, and
// each line says why. Each field's owner sets it.
#include <QByteArray>
#include <QString>

struct ÉtatProgramme {
  // Screen scale against 640 x 480, between 1 and 3.2: measured once at
  // start-up for the whole run.
  double FacteurÉcran = 1.0;
  // Start-up step; 0 once the start-up has finished: the home panel, the
  // options, the background click and the start screen go by it.
  int ÉtapeDépart = 1;
  // Set only once today's date was accepted at start-up: the booking of
  // interest and the agenda purge wait for it.
  bool DateConfirmée = false;
  // Base name of the current data file ("" when none): every section's
  // store, the title and the screens work on it.
  QByteArray NomFichier;
  // Passwords as typed and accepted in this run (never stored): the start,
  // the data files and the albums' return check them.
  QByteArray MotPasseDépart;
  QByteArray MotPasseTapé;
  // A program password is stored (its digest cannot be read back, so this
  // says it, not MotPasseDépart). Set by LireMotPasseDépart (core/motspasse.h).
  bool MotPasseDépartDéfini = false;
  // Password state of the run, which the title, the screen change and every
  // screen's load read: the current data file has a password; its password
  // is being asked; the program password is being asked; the dialog is on show.
  bool FichierProtégé = false;
  bool MotPasseEnAttente = false;
  bool AccèsRefusé = false;
  // NomFichier names a data file not yet made: its creation is being asked
  // or under way (the title shows no file meanwhile).
  bool FichierEnCréation = false;
  // The user got into the program in this run (with or without a password):
  // the end sequence reads it.
  bool AccèsAccordé = false;
  // The password dialog is on show: the reports' grids and hover texts
  // wait while it covers them.
  bool MotPasseAffiché = false;

  // Screens and start-up (core/screens/fenetreprincipale.h, core/screens/depart.h).
  // The investment type the documentation showed last: the home panel's
  // guide opens on it again.
  int TypeDocumentation = 0;
  // Loaded section of the data file: 0 none, 1 portfolio, 2 inventory,
  // 3 budget, 4 loans. The screen change and the stores read it.
  int SectionChargée = 0;
  // Investments of the open data file, for the title and the portfolio's
  // screens (the investment on show and its type are the portfolio's:
  // OublierPlacement, TypePlacementCourant).
  int NbTitres = 0;
  // The collection the collection store holds (1 to 6, 0 none): its store
  // writes that collection's files, the screen change empties it for another.
  int TypeCollection = 0;
  // Year and period chosen in the reports ("" none): kept while the reports
  // reload themselves, until FermerÉcrans.
  QByteArray AnnéeChoisie;
  QByteArray PériodeBilanDébut;
  QByteArray PériodeBilanFin;
  // Mode of the album screen as last left: 0 view, 2 edit; it opens again
  // so for the whole run.
  int ModeAlbum = 0;
  // Photos were viewed in the albums since the start screen last loaded:
  // leaving the albums asks the program password again.
  bool AlbumVisionné = false;
  // The slideshow's key notice was given in this run.
  bool AvisTouchesDonné = false;
  // Pixel drawings scale (15 / twips per pixel, at least 1); screen font:
  // set at start-up, read by the printouts.
  double FacteurPixel = 1.0;
  QString PoliceÉcran = QStringLiteral("Tahoma");
  // Default printer page at start, in twips (0: no printer): the screen
  // change sets the printer back to it.
  int HauteurImprimante = 0;
  int LargeurImprimante = 0;
};

ÉtatProgramme &état();
