#include "platform/imprimante.h"

#include "platform/boites.h"
#include "platform/texte.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <memory>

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
  if (famille.isEmpty() || !qGuiApp) return false;
  const QStringList familles = QFontDatabase::families();
  return std::any_of(familles.begin(), familles.end(),
                     [&](const QString &f) { return f.compare(famille, Qt::CaseInsensitive) == 0; });
}

// The font of the printer in a size whose pixels are twips.
QFont policeEnTwips(const QString &nom, double points, bool gras, bool italique, bool souligné) {
  QString famille = Imprimante::familleRéelle(nom);
  if (famille.isEmpty()) famille = QStringLiteral("Liberation Sans");
  QFont f(famille);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0))));
  f.setBold(gras);
  f.setItalic(italique);
  f.setUnderline(souligné);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::ForceOutline);
  return f;
}

QString sansTabulation(const QByteArray &texte) {
  QString s = versÉcran(texte);
  s.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return s;
}

QList<QByteArray> lignesDe(const QByteArray &texte) {
  QByteArray t = texte;
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  return t.split('\n');
}

}  // namespace

QList<PassageTexte> DocumentImprimé::textesDeLaPage(int page) const {
  QList<PassageTexte> r;
  for (const auto &t : textes)
    if (t.page == page) r.append(t);
  std::stable_sort(r.begin(), r.end(), [](const PassageTexte &a, const PassageTexte &b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return r;
}

QByteArray DocumentImprimé::toutLeTexte() const {
  QByteArray r;
  for (const auto &t : textes) {
    if (!r.isEmpty()) r += ' ';
    r += t.texte;
  }
  return r;
}

Imprimante::Imprimante() { rétablirFormatParDéfaut(); }

Imprimante &imprimante() {
  static Imprimante p;
  return p;
}

QString Imprimante::familleRéelle(const QString &nom) {
  if (nom.trimmed().isEmpty()) return {};
  // Measuring asks for the family of every word: remember the answers.
  static QHash<QString, QString> connues;
  if (const auto it = connues.constFind(nom); it != connues.constEnd()) return it.value();
  QString famille;
  if (familleExiste(nom)) famille = nom;
  else if (const QString r = remplaçante(nom); familleExiste(r)) famille = r;
  if (qGuiApp) connues.insert(nom, famille);
  return famille;
}

bool Imprimante::policeDisponible(const QString &nom) { return !familleRéelle(nom).isEmpty(); }

bool Imprimante::setFontName(const QString &nom) {
  if (!policeDisponible(nom)) return false;
  m_police = nom;
  return true;
}

bool Imprimante::imprimanteParDéfaut() { return !QPrinterInfo::defaultPrinter().isNull(); }

void Imprimante::rétablirFormatParDéfaut() {
  QPageSize format;
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (!info.isNull()) format = info.defaultPageSize();
  if (!format.isValid())
    format = QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                         : QPageSize::A4);
  const QSizeF points = format.size(QPageSize::Point);
  m_largeurPortrait = std::round(std::min(points.width(), points.height()) * 20.0);
  m_hauteurPortrait = std::round(std::max(points.width(), points.height()) * 20.0);
}

void Imprimante::setOrientation(int orientation) {
  if (orientation == vbPRORPortrait || orientation == vbPRORLandscape) m_orientation = orientation;
}

double Imprimante::Width() const { return m_orientation == vbPRORLandscape ? m_hauteurPortrait : m_largeurPortrait; }
double Imprimante::Height() const { return m_orientation == vbPRORLandscape ? m_largeurPortrait : m_hauteurPortrait; }

void Imprimante::setWidth(double twips) {
  if (twips < 720) return;
  (m_orientation == vbPRORLandscape ? m_hauteurPortrait : m_largeurPortrait) = std::round(twips);
}

void Imprimante::setHeight(double twips) {
  if (twips < 720) return;
  (m_orientation == vbPRORLandscape ? m_largeurPortrait : m_hauteurPortrait) = std::round(twips);
}

void Imprimante::commencer() {
  if (m_enCours) return;
  m_enCours = true;
  m_document = DocumentImprimé();
  m_page = 1;
  m_document.pages.append({m_orientation, Width(), Height()});
}

double Imprimante::TextWidth(const QByteArray &texte) const {
  const QFontMetricsF fm(policeEnTwips(m_police, FontSize, FontBold, FontItalic, FontUnderline));
  double plusLarge = 0;
  for (const QByteArray &ligne : lignesDe(texte))
    plusLarge = std::max(plusLarge, fm.horizontalAdvance(sansTabulation(ligne)));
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
  if (!ligne.isEmpty()) m_document.textes.append(p);
  CurrentX += p.largeur;
}

void Imprimante::Print(const QByteArray &texte) {
  const QList<QByteArray> lignes = lignesDe(texte);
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
  CurrentX = x2;
  CurrentY = y2;
}

void Imprimante::NewPage() {
  commencer();
  ++m_page;
  m_document.pages.append({m_orientation, Width(), Height()});
  CurrentX = 0;
  CurrentY = 0;
}

void Imprimante::KillDoc() {
  m_enCours = false;
  m_document = DocumentImprimé();
  m_page = 1;
  CurrentX = 0;
  CurrentY = 0;
}

void Imprimante::activerCapture(bool actif) {
  m_capture = actif;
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
  // The title becomes part of a file name: keep letters, digits and blanks.
  QString titre;
  for (const QChar c : m_titre)
    if (c.isLetterOrNumber() || c == u' ' || c == u'-') titre += c;
  titre = titre.simplified().left(60);
  if (titre.isEmpty()) titre = QStringLiteral("Impression");
  const QString horodatage = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
  const QDir d(dossier);
  const QString racine = titre + QLatin1Char(' ') + horodatage;
  QString nom = d.filePath(racine + QStringLiteral(".pdf"));
  for (int i = 2; QFileInfo::exists(nom); ++i)
    nom = d.filePath(racine + QStringLiteral(" (%1).pdf").arg(i));
  return nom;
}

bool Imprimante::EndDoc() {
  if (!m_enCours) {
    KillDoc();
    return true;
  }
  const DocumentImprimé document = m_document;
  KillDoc();
  bool envoyé = true;
  // Test programs (boxes in test mode) never reach a printer unless a PDF
  // folder is forced.
  const bool capture = m_capture || Boites::modeTest();
  if (capture) m_capturés.append(document);
  if (!capture || !m_pdfForcé.isEmpty()) envoyé = envoyer(document);
  m_titre.clear();
  return envoyé;
}

bool Imprimante::envoyer(const DocumentImprimé &document) {
  const bool versPdf = !m_pdfForcé.isEmpty() || !imprimanteParDéfaut();
  QString fichier;
  std::unique_ptr<QPrinter> sortie;
  if (versPdf) {
    const QString dossier = m_pdfForcé.isEmpty() ? dossierPdf() : m_pdfForcé;
    if (!QDir().mkpath(dossier)) {
      MsgBox(QStringLiteral("Le dossier « %1 » ne peut pas être créé.\r\nLe document n'a pas été imprimé.")
                 .arg(QDir::toNativeSeparators(dossier)),
             vbExclamation);
      return false;
    }
    sortie = std::make_unique<QPrinter>(QPrinter::HighResolution);
    sortie->setOutputFormat(QPrinter::PdfFormat);
    fichier = nomFichierPdf(dossier);
    sortie->setOutputFileName(fichier);
  } else {
    sortie = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  }
  sortie->setFullPage(true);
  sortie->setDocName(m_titre.isEmpty() ? QStringLiteral("Foyalis") : m_titre);

  auto formatDe = [](const PageImprimée &p) {
    const double l = std::min(p.largeur, p.hauteur) / 20.0, h = std::max(p.largeur, p.hauteur) / 20.0;
    return QPageSize(QSizeF(l, h), QPageSize::Point, QString(), QPageSize::FuzzyOrientationMatch);
  };
  auto mettreEnPage = [&](const PageImprimée &p) {
    sortie->setPageSize(formatDe(p));
    sortie->setPageOrientation(p.orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    sortie->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  };
  if (!document.pages.isEmpty()) mettreEnPage(document.pages.first());

  QPainter peintre;
  if (!peintre.begin(sortie.get())) {
    MsgBox(versPdf ? QStringLiteral("Le fichier « %1 » ne peut pas être écrit.\r\nLe document n'a pas été imprimé.")
                         .arg(QDir::toNativeSeparators(fichier))
                   : QStringLiteral("L'imprimante ne répond pas.\r\nLe document n'a pas été imprimé."),
           vbExclamation);
    return false;
  }
  for (int page = 1; page <= document.pages.size(); ++page) {
    if (page > 1) {
      mettreEnPage(document.pages[page - 1]);
      if (!sortie->newPage()) break;
    }
    peintre.resetTransform();
    const double échelle = sortie->resolution() / 1440.0;
    peintre.scale(échelle, échelle);
    peintre.setRenderHint(QPainter::Antialiasing);
    for (const TraitImprimé &t : document.traits) {
      if (t.page != page) continue;
      QPen stylo(t.couleur);
      stylo.setWidthF(std::max(1, t.épaisseur) * 10.0);
      peintre.setPen(stylo);
      const QRectF boîte = QRectF(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2)).normalized();
      if (t.forme == TraitSimple) {
        peintre.drawLine(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2));
      } else if (t.forme == TraitBoîte) {
        peintre.setBrush(Qt::NoBrush);
        peintre.drawRect(boîte);
      } else {
        peintre.fillRect(boîte, t.couleur);
      }
    }
    for (const PassageTexte &p : document.textes) {
      if (p.page != page) continue;
      const QFont f = policeEnTwips(p.police, p.taille, p.gras, p.italique, false);
      peintre.setFont(f);
      peintre.setPen(p.couleur);
      peintre.drawText(QPointF(p.x, p.y + QFontMetricsF(f).ascent()), sansTabulation(p.texte));
    }
  }
  const bool fini = peintre.end();
  if (versPdf && fini) {
    m_dernierPdf = fichier;
    if (m_pdfForcé.isEmpty())
      MsgBox(QStringLiteral("Aucune imprimante n'est installée sur cet ordinateur.\r\n\r\n"
                            "Le document a été enregistré dans le fichier :\r\n%1")
                 .arg(QDir::toNativeSeparators(fichier)),
             vbInformation);
  }
  return fini;
}
