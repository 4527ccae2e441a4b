/*
 * Builds a printout in memory as pages, text passages and lines, measured in twips, then hands the
 * whole of it to the function set in sortieImpression(). Print, PrintSuite, Line and NewPage open
 * a document on demand, and CurrentX and CurrentY carry the pen from one call to the next. EndDoc
 * takes the finished document, resets the state and sends it to the default printer or, without
 * one, to a PDF file. Measuring and drawing resolve fonts the same way, so widths agree with the
 * recorded passages.
 */
#include "platform/imprimante.h"

#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace {

// Stand-ins for the common fonts of the other platform.
QString remplaçante(const QString &nom) {
  const QString n = nom.trimmed().toLower();
  if (n == u"arial" || n == u"helvetica" || n == u"arial narrow") return QStringLiteral("Liberation Sans");
  if (n == u"times new roman" || n == u"times") return QStringLiteral("Liberation Serif");
  if (n == u"courier new" || n == u"courier") return QStringLiteral("Liberation Mono");
  if (n == u"tahoma" || n == u"ms sans serif" || n == u"verdana" || n == u"segoe ui")
    return QStringLiteral("DejaVu Sans");
  return {};
}

bool familleExiste(const QString &famille) {
  // The font database needs the application object; without it, no family counts as present.
  if (famille.isEmpty() || !qGuiApp) return false;
  const QStringList familles = QFontDatabase::families();
  return std::any_of(familles.begin(), familles.end(),
                     [&](const QString &f) { return f.compare(famille, Qt::CaseInsensitive) == 0; });
}

QList<QByteArray> lignesDe(const QByteArray &texte) {
  QByteArray t = texte;
  // Pairs go first, or each "\r\n" would turn into two breaks. Empty text still gives one empty
  // line.
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  return t.split('\n');
}

}  // namespace

QList<PassageTexte> DocumentImprimé::textesDeLaPage(int page) const {
  QList<PassageTexte> r;
  for (const auto &t : textes)
    if (t.page == page) r.append(t);
  // Reading order, top to bottom then left to right; the stable sort keeps drawing order for
  // passages at the same point.
  std::stable_sort(r.begin(), r.end(), [](const PassageTexte &a, const PassageTexte &b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return r;
}

QByteArray DocumentImprimé::toutLeTexte() const {
  QByteArray r;
  // Joined in drawing order over all pages, not in the sorted order of textesDeLaPage.
  for (const auto &t : textes) {
    if (!r.isEmpty()) r += ' ';
    r += t.texte;
  }
  return r;
}

// Runs at the first imprimante() call, so a formatParDéfaut set later counts only once
// rétablirFormatParDéfaut is called again.
Imprimante::Imprimante() { rétablirFormatParDéfaut(); }

Imprimante &imprimante() {
  static Imprimante p;
  return p;
}

SortieImpression &sortieImpression() {
  static SortieImpression s;
  return s;
}

QFont Imprimante::policeEnTwips(const QString &nom, double points, bool gras, bool italique, bool souligné) {
  QString famille = familleRéelle(nom);
  if (famille.isEmpty()) famille = QStringLiteral("Liberation Sans");
  QFont f(famille);
  // One pixel stands for one twip, so font metrics come out in twips directly: 12 points give 240
  // pixels. The floor of 1 is there because Qt refuses a pixel size of zero.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0))));
  f.setBold(gras);
  f.setItalic(italique);
  f.setUnderline(souligné);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::ForceOutline);
  return f;
}

QString Imprimante::texteTracé(const QByteArray &ligne) {
  QString s = versÉcran(ligne);
  // A tab is measured as one space; the recorded passage keeps the original bytes.
  s.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return s;
}

QString Imprimante::familleRéelle(const QString &nom) {
  if (nom.trimmed().isEmpty()) return {};
  // Measuring asks for the family of every word: remember the answers.
  static QHash<QString, QString> connues;
  if (const auto it = connues.constFind(nom); it != connues.constEnd()) return it.value();
  QString famille;
  // The requested family wins over its substitute; when neither is installed the answer stays
  // empty, and that is remembered too.
  if (familleExiste(nom)) famille = nom;
  else if (const QString r = remplaçante(nom); familleExiste(r)) famille = r;
  // Without the application every family looks absent, and remembering that answer would keep it
  // wrong later.
  if (qGuiApp) connues.insert(nom, famille);
  return famille;
}

bool Imprimante::policeDisponible(const QString &nom) { return !familleRéelle(nom).isEmpty(); }

bool Imprimante::setFontName(const QString &nom) {
  // On refusal the previous font stays selected.
  if (!policeDisponible(nom)) return false;
  m_police = nom;
  return true;
}

bool Imprimante::imprimanteParDéfaut() {
  // An unset function counts as having no default printer, which sends the printout to PDF.
  const auto &f = sortieImpression().imprimanteParDéfaut;
  return f && f();
}

void Imprimante::rétablirFormatParDéfaut() {
  QPageSize format;
  if (const auto &f = sortieImpression().formatParDéfaut) format = f();
  if (!format.isValid())
    format = QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                         : QPageSize::A4);
  const QSizeF points = format.size(QPageSize::Point);
  // The shorter side is stored as the portrait width, whichever way the format was given: Letter,
  // 612 x 792 points, becomes 12240 x 15840 twips.
  m_largeurPortrait = std::round(std::min(points.width(), points.height()) * 20.0);
  m_hauteurPortrait = std::round(std::max(points.width(), points.height()) * 20.0);
}

void Imprimante::setOrientation(int orientation) {
  // Any other value is ignored. Pages already begun keep the orientation and size recorded for
  // them.
  if (orientation == vbPRORPortrait || orientation == vbPRORLandscape) m_orientation = orientation;
}

// Only the portrait pair is stored; landscape swaps the two on reading, and the setters swap them
// likewise, so a value set reads back.
double Imprimante::Width() const { return m_orientation == vbPRORLandscape ? m_hauteurPortrait : m_largeurPortrait; }
double Imprimante::Height() const { return m_orientation == vbPRORLandscape ? m_largeurPortrait : m_hauteurPortrait; }

void Imprimante::setWidth(double twips) {
  // Sizes under 720 twips, half an inch, leave the format as it was.
  if (twips < 720) return;
  (m_orientation == vbPRORLandscape ? m_hauteurPortrait : m_largeurPortrait) = std::round(twips);
}

void Imprimante::setHeight(double twips) {
  if (twips < 720) return;
  (m_orientation == vbPRORLandscape ? m_largeurPortrait : m_hauteurPortrait) = std::round(twips);
}

void Imprimante::commencer() {
  // Safe to repeat: only the first call opens page 1. The pen is left alone, so a position set
  // beforehand holds for the first text.
  if (m_enCours) return;
  m_enCours = true;
  m_document = DocumentImprimé();
  m_page = 1;
  m_document.pages.append({m_orientation, Width(), Height()});
}

double Imprimante::TextWidth(const QByteArray &texte) const {
  const QFontMetricsF fm(policeEnTwips(m_police, FontSize, FontBold, FontItalic, FontUnderline));
  double plusLarge = 0;
  // The widest line counts, not the sum of the lines.
  for (const QByteArray &ligne : lignesDe(texte))
    plusLarge = std::max(plusLarge, fm.horizontalAdvance(texteTracé(ligne)));
  return plusLarge;
}

double Imprimante::TextHeight(const QByteArray &texte) const {
  const QFontMetricsF fm(policeEnTwips(m_police, FontSize, FontBold, FontItalic, FontUnderline));
  return fm.lineSpacing() * std::max<qsizetype>(1, lignesDe(texte).size());
}

void Imprimante::tracerTexte(const QByteArray &ligne) {
  commencer();
  PassageTexte p;
  p.page = m_page;
  p.x = CurrentX;
  p.y = CurrentY;
  p.texte = ligne;
  p.police = m_police;
  p.taille = FontSize;
  p.gras = FontBold;
  p.italique = FontItalic;
  p.couleur = ForeColor;
  p.largeur = TextWidth(ligne);
  // An empty line records no passage, yet the document has been opened, so printing empty text
  // still yields a page.
  if (!ligne.isEmpty()) m_document.textes.append(p);
  CurrentX += p.largeur;
}

void Imprimante::Print(const QByteArray &texte) {
  const QList<QByteArray> lignes = lignesDe(texte);
  // Measured once, as the font cannot change within the call. Each line, the last included, ends
  // with a return to the left edge: with a height of 240, "a\nb" printed from 0 leaves CurrentY at
  // 480.
  const double hauteur = TextHeight();
  for (const QByteArray &ligne : lignes) {
    tracerTexte(ligne);
    CurrentX = 0;
    CurrentY += hauteur;
  }
}

void Imprimante::PrintSuite(const QByteArray &texte) {
  const QList<QByteArray> lignes = lignesDe(texte);
  const double hauteur = TextHeight();
  for (int i = 0; i < lignes.size(); ++i) {
    // The break comes before each line but the first, so the pen stays just after the last text:
    // the same "a\nb" leaves CurrentY at 240.
    if (i > 0) {
      CurrentX = 0;
      CurrentY += hauteur;
    }
    tracerTexte(lignes[i]);
  }
}

void Imprimante::Line(double x1, double y1, double x2, double y2, FormeTrait forme) {
  Line(x1, y1, x2, y2, ForeColor, forme);
}

void Imprimante::Line(double x1, double y1, double x2, double y2, const QColor &couleur, FormeTrait forme) {
  commencer();
  m_document.traits.append({m_page, x1, y1, x2, y2, forme, couleur, DrawWidth});
  // The pen ends at the second point, where the next text will start.
  CurrentX = x2;
  CurrentY = y2;
}

void Imprimante::NewPage() {
  // With no document open, this makes page 1 and the next lines add page 2, so the first page
  // stays blank.
  commencer();
  ++m_page;
  m_document.pages.append({m_orientation, Width(), Height()});
  CurrentX = 0;
  CurrentY = 0;
}

void Imprimante::KillDoc() {
  // Drops the pages but keeps the font, format and title; EndDoc relies on the title surviving
  // this call.
  m_enCours = false;
  m_document = DocumentImprimé();
  m_page = 1;
  CurrentX = 0;
  CurrentY = 0;
}

void Imprimante::activerCapture(bool actif) {
  m_capture = actif;
  // Switching capture either way forgets the documents captured so far.
  m_capturés.clear();
}

void Imprimante::forcerPdf(const QString &dossier) { m_pdfForcé = dossier; }

QString Imprimante::dossierPdf() {
  // The user's documents folder, made with the printouts' folder when absent.
  QString base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (base.isEmpty()) base = QDir(QDir::homePath()).filePath(QStringLiteral("Documents"));
  return QDir(base).filePath(QStringLiteral("Foyalis - impressions"));
}

QString Imprimante::nomFichierPdf(const QString &dossier) const {
  // The title becomes part of a file name: it keeps every character a base
  // name may hold (an apostrophe too).
  QString titre;
  for (const QChar c : m_titre)
    if (caractèreDeNomSûr(c)) titre += c;
  // Cut to 60 characters so that the date and number still fit in a reasonable file name.
  titre = titre.simplified().left(60);
  if (titre.isEmpty()) titre = QStringLiteral("Impression");
  const QString horodatage = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
  const QDir d(dossier);
  const QString racine = titre + QLatin1Char(' ') + horodatage;
  QString nom = d.filePath(racine + QStringLiteral(".pdf"));
  // Two printouts with the same title in the same second get " (2)", " (3)" and so on instead of
  // overwriting each other.
  for (int i = 2; QFileInfo::exists(nom); ++i)
    nom = d.filePath(racine + QStringLiteral(" (%1).pdf").arg(i));
  return nom;
}

bool Imprimante::EndDoc() {
  if (!m_enCours) {
    // Nothing was drawn: this counts as success, and only the pen goes back to the origin.
    KillDoc();
    return true;
  }
  // Copied before the reset, so the printer is ready for a new document whether or not the sending
  // succeeds.
  const DocumentImprimé document = m_document;
  KillDoc();
  bool envoyé = true;
  // Test programs (boxes in test mode) never reach a printer unless a PDF
  // folder is forced.
  const bool capture = m_capture || Boites::modeTest();
  if (capture) m_capturés.append(document);
  // Capture alone reports success without sending; with a forced folder the document is both
  // captured and written.
  if (!capture || !m_pdfForcé.isEmpty()) envoyé = envoyer(document);
  // Cleared only now, because envoyer uses the title for the file and job names.
  m_titre.clear();
  return envoyé;
}

bool Imprimante::envoyer(const DocumentImprimé &document) {
  const bool versPdf = !m_pdfForcé.isEmpty() || !imprimanteParDéfaut();
  QString fichier;
  if (versPdf) {
    const QString dossier = m_pdfForcé.isEmpty() ? dossierPdf() : m_pdfForcé;
    if (!QDir().mkpath(dossier)) {
      MsgBox(QStringLiteral("Le dossier « %1 » ne peut pas être créé.\r\nLe document n'a pas été imprimé.")
                 .arg(QDir::toNativeSeparators(dossier)),
             vbExclamation);
      return false;
    }
    fichier = nomFichierPdf(dossier);
  }
  const QString nom = m_titre.isEmpty() ? QStringLiteral("Foyalis") : m_titre;
  const auto &envoi = sortieImpression().envoyer;
  // The file name is empty when a printer is the target. An unset function is treated as a target
  // that could not be opened.
  const ÉtatEnvoi issue = envoi ? envoi(document, fichier, nom) : ÉtatEnvoi::NonOuvert;
  if (issue == ÉtatEnvoi::NonOuvert) {
    MsgBox(versPdf ? QStringLiteral("Le fichier « %1 » ne peut pas être écrit.\r\nLe document n'a pas été imprimé.")
                         .arg(QDir::toNativeSeparators(fichier))
                   : QStringLiteral("L'imprimante ne répond pas.\r\nLe document n'a pas été imprimé."),
           vbExclamation);
    return false;
  }
  // An outcome that is neither NonOuvert nor Envoyé returns false without a message box.
  const bool fini = issue == ÉtatEnvoi::Envoyé;
  if (versPdf && fini) {
    m_dernierPdf = fichier;
    // The box tells the user where the file went; a forced folder is already known to whoever set
    // it.
    if (m_pdfForcé.isEmpty())
      MsgBox(QStringLiteral("Aucune imprimante n'est installée sur cet ordinateur.\r\n\r\n"
                            "Le document a été enregistré dans le fichier :\r\n%1")
                 .arg(QDir::toNativeSeparators(fichier)),
             vbInformation);
  }
  return fini;
}
