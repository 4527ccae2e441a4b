#pragma once
// The printer object of the printouts: every position and size in twips
// (1/1440 inch) from the top left corner of the sheet, the print position
// (CurrentX, CurrentY) at the top of the text line. What is drawn is kept
// page by page and sent at EndDoc: to the default printer when the machine
// has one, otherwise into a PDF file of a per-user folder (the user is told
// where). In capture mode nothing is printed: the finished documents are
// kept for the tests.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPageSize>
#include <QString>

#include <functional>

enum OrientationImpression { vbPRORPortrait = 1, vbPRORLandscape = 2 };

// Line of Line(): a plain line, a box (B) or a filled box (BF).
enum FormeTrait { TraitSimple = 0, TraitBoîte = 1, TraitBoîtePleine = 2 };

struct PassageTexte {
  int page = 1;             // 1-based page of the document
  double x = 0, y = 0;      // top left of the text, twips
  QByteArray texte;         // Windows-1252
  QString police;           // font name as asked (Arial, ...)
  double taille = 0;        // points
  bool gras = false;
  bool italique = false;
  QColor couleur;
  double largeur = 0;       // printed width, twips
};

struct TraitImprimé {
  int page = 1;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  FormeTrait forme = TraitSimple;
  QColor couleur;
  int épaisseur = 1;        // DrawWidth
};

struct PageImprimée {
  int orientation = vbPRORPortrait;
  double largeur = 0, hauteur = 0;  // twips, as oriented
};

struct DocumentImprimé {
  QList<PageImprimée> pages;
  QList<PassageTexte> textes;
  QList<TraitImprimé> traits;
  // The texts of one page, top to bottom then left to right.
  QList<PassageTexte> textesDeLaPage(int page) const;
  // Every text of the document joined by blanks (test helper).
  QByteArray toutLeTexte() const;
};

class Imprimante {
public:
  Imprimante();

  // Print position, twips, top of the text line.
  double CurrentX = 0;
  double CurrentY = 0;
  double FontSize = 10;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  QColor ForeColor = Qt::black;
  int DrawWidth = 1;

  // Takes a font by name; a font this machine lacks is replaced by its
  // stand-in (Liberation Sans for Arial, ...); false, and the current font
  // stays, when there is neither.
  bool setFontName(const QString &nom);
  QString FontName() const { return m_police; }
  // True when setFontName would accept the name.
  static bool policeDisponible(const QString &nom);
  // The family really used for a font name ("" when none).
  static QString familleRéelle(const QString &nom);
  // The font of a printed text in a size whose pixels are twips.
  static QFont policeEnTwips(const QString &nom, double points, bool gras, bool italique, bool souligné);
  // A line as it is measured and drawn: tabs become blanks.
  static QString texteTracé(const QByteArray &ligne);

  int Orientation() const { return m_orientation; }
  void setOrientation(int orientation);
  // Sheet size as oriented, twips.
  double Width() const;
  double Height() const;
  void setWidth(double twips);
  void setHeight(double twips);
  // The sheet of the default printer (or of the PDF) in portrait.
  void rétablirFormatParDéfaut();
  int Page() const { return m_page; }

  // Prints at the print position; then the position goes to the start of
  // the next line (x 0). A CR LF inside the text starts a new line at x 0.
  void Print(const QByteArray &texte = QByteArray());
  // Prints and leaves the position just after the text (the ";" form).
  void PrintSuite(const QByteArray &texte);
  double TextWidth(const QByteArray &texte) const;
  // Height of a line of the current font (the highest line when the text
  // holds line breaks).
  double TextHeight(const QByteArray &texte = QByteArrayLiteral("Ag")) const;
  // A line, box or filled box; the print position goes to (x2, y2).
  void Line(double x1, double y1, double x2, double y2, FormeTrait forme = TraitSimple);
  void Line(double x1, double y1, double x2, double y2, const QColor &couleur, FormeTrait forme = TraitSimple);
  void NewPage();
  // Sends the document; false when it could not be printed (the user was told).
  bool EndDoc();
  // Drops the document under way.
  void KillDoc();
  bool documentEnCours() const { return m_enCours; }

  // --- Output choices ---
  // True when the machine has a default printer.
  static bool imprimanteParDéfaut();
  // Test capture: EndDoc keeps the document here instead of printing (also
  // while the message boxes are in test mode).
  void activerCapture(bool actif = true);
  bool captureActive() const { return m_capture; }
  QList<DocumentImprimé> &documentsCapturés() { return m_capturés; }
  // Writes every document as a PDF into this folder, printer or not
  // ("" goes back to the normal choice).
  void forcerPdf(const QString &dossier);
  // Folder of the PDF files when there is no printer: "Foyalis - impressions"
  // in the user's documents folder (~/Documents), both made at the first
  // printout.
  static QString dossierPdf();
  // Last PDF file written ("" when none).
  QString dernierPdf() const { return m_dernierPdf; }
  // Title of the next document (names the print job and the PDF file).
  void setTitreDocument(const QString &titre) { m_titre = titre; }

private:
  void commencer();
  void tracerTexte(const QByteArray &ligne);
  QString nomFichierPdf(const QString &dossier) const;
  bool envoyer(const DocumentImprimé &document);

  QString m_police = QStringLiteral("Arial");
  int m_orientation = vbPRORPortrait;
  double m_largeurPortrait = 0;
  double m_hauteurPortrait = 0;
  int m_page = 1;
  bool m_enCours = false;
  bool m_capture = false;
  QString m_pdfForcé;
  QString m_dernierPdf;
  QString m_titre;
  DocumentImprimé m_document;
  QList<DocumentImprimé> m_capturés;
};

// The program's one printer.
Imprimante &imprimante();

// What the printer sends through: the machine's printers, filled at start
// by the widget layer (brancherSortieImprimante, platform/sortieimprimante.h).
// Without it there is no default printer and the sheet is the locale's.
// NonOuvert: the file or printer did not open, nothing was drawn.
enum class ÉtatEnvoi { Envoyé, NonOuvert, Inachevé };
struct SortieImpression {
  std::function<bool()> imprimanteParDéfaut;
  std::function<QPageSize()> formatParDéfaut;  // the default printer's sheet (invalid: none)
  // Draws the document into the PDF file `fichierPdf`, or on the default
  // printer when it is empty, as the job `nom`.
  std::function<ÉtatEnvoi(const DocumentImprimé &, const QString &fichierPdf, const QString &nom)> envoyer;
};
SortieImpression &sortieImpression();
