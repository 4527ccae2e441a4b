/*
 * Keeps the stock-symbol list as one byte string of fixed-length records: a mark, 30 bytes of
 * title and 11 of symbol. Positions are 1-based and point at a record's mark. The record functions
 * work on the text handed to them, while magasinSymboles holds the shared one, which LireSymboles
 * loads and EnregistrerSymboles writes when SymbolesModifiés is set. The record functions leave
 * that flag alone, so whoever changes the shared text through them has to set it.
 */
#include "quotes/symboles.h"

#include "core/conventions.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/miseenpage.h"
#include "platform/chemins.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

#include <QFile>

#include <algorithm>

// ---------------------------------------------------------------------------
// Store rules

QByteArray FicheSymbole(const QByteArray &titre, const QByteArray &symbole) {
  return QByteArray(1, MarqueSymbole) + LSet(Trim(titre), 30) + LSet(Trim(symbole), 11);
}

QByteArray CaseLibreSymbole() { return QByteArray(1, MarqueSymbole) + Space(41); }

int ChercherSymbole(const QByteArray &texte, const QByteArray &titre) {
  // The mark and the padding make the key match whole titles only: "ABC" does not find "ABCD".
  // Both sides are in capitals, so case does not count.
  const QByteArray clé = majuscules(QByteArray(1, MarqueSymbole) + LSet(Trim(titre), 30));
  const QByteArray tout = majuscules(texte);
  // A match counts only at the start of a complete record: with 42 bytes each, that is 1, 43, 85
  // and so on. Others are skipped and the search goes on one byte further; 0 means not found.
  for (int p = InStr(tout, clé); p > 0; p = InStr(p + 1, tout, clé))
    if ((p - 1) % LongueurFicheSymbole == 0 && p + LongueurFicheSymbole - 1 <= texte.size()) return p;
  return 0;
}

QByteArray SymboleDe(const QByteArray &texte, const QByteArray &titre) {
  const int p = ChercherSymbole(texte, titre);
  return p ? Trim(Mid(texte, p + 31, 11)) : QByteArray();
}

// Reusing a free slot moves no other record, so positions held elsewhere stay valid. Without one,
// an incomplete tail is cut off first, to keep the new record aligned: after 3 records it starts
// at 127.
int PositionNouvelleFiche(QByteArray &texte) {
  const QByteArray libre = CaseLibreSymbole();
  const int entières = static_cast<int>(texte.size()) / LongueurFicheSymbole;
  for (int i = 0; i < entières; ++i)
    if (Mid(texte, i * LongueurFicheSymbole + 1, LongueurFicheSymbole) == libre) return i * LongueurFicheSymbole + 1;
  texte.truncate(entières * LongueurFicheSymbole);
  texte += libre;
  return entières * LongueurFicheSymbole + 1;
}

void SupprimerFicheSymbole(QByteArray &texte, int position) {
  if (position < 1 || position > texte.size()) return;
  // Later records move down by one length (85 becomes 43), so positions read before the call no
  // longer hold for them.
  texte.remove(position - 1, LongueurFicheSymbole);
}

int InscrireSymbole(QByteArray &texte, const QByteArray &titre, const QByteArray &symbole) {
  int p = ChercherSymbole(texte, titre);
  if (p == 0) p = PositionNouvelleFiche(texte);
  MidSet(texte, p, LongueurFicheSymbole, FicheSymbole(titre, symbole));
  return p;
}

namespace {

// Sort key of a title: case and accents folded, so that "Énergie" sorts
// with the E.
QString cléDeTri(const QByteArray &titre) {
  // Decomposition splits "É" into "E" and a combining accent, which the loop then drops.
  const QString décomposé = versÉcran(titre).normalized(QString::NormalizationForm_D);
  QString r;
  r.reserve(décomposé.size());
  for (const QChar c : décomposé)
    if (c.category() != QChar::Mark_NonSpacing) r += c;
  return r.toCaseFolded();
}


}  // namespace

QList<RangéeSymbole> RangéesSymboles(QByteArray &texte) {
  QList<RangéeSymbole> r;
  const int entières = static_cast<int>(texte.size()) / LongueurFicheSymbole;
  for (int i = 0; i < entières; ++i) {
    const int p = i * LongueurFicheSymbole + 1;
    const QByteArray titre = Trim(Mid(texte, p + 1, 30));
    if (titre.isEmpty()) {
      // A symbol left without a title is wiped here, so that PositionNouvelleFiche recognises the
      // record as free.
      MidSet(texte, p, LongueurFicheSymbole, CaseLibreSymbole());
      continue;
    }
    r.append({titre, Trim(Mid(texte, p + 31, 11)), p});
  }
  // Titles with equal keys, such as "Énergie" and "ENERGIE", stay in the order of their records.
  std::stable_sort(r.begin(), r.end(), [](const RangéeSymbole &a, const RangéeSymbole &b) {
    return cléDeTri(a.titre) < cléDeTri(b.titre);
  });
  return r;
}

void ImprimerSymboles(Imprimante &p, const QList<RangéeSymbole> &rangées) {
  // Only the first two print fonts are tried; else the printer's own stays.
  if (!p.setFontName(QStringLiteral("Arial"))) p.setFontName(QStringLiteral("Times New Roman"));
  p.setOrientation(vbPRORPortrait);
  p.ForeColor = Qt::black;
  p.DrawWidth = 1;
  p.setTitreDocument(QStringLiteral("Liste des symboles boursiers"));
  const double utile = p.Height() - 1800;
  const double xSymbole = 6544, xFinTrait = 8792;
  int page = 1;
  double y = 1300;
  int surLaPage = 0;

  auto tête = [&] {
    p.Print();
    p.CurrentX = 1000;
    p.CurrentY = 800;
    p.FontSize = 11;
    p.FontBold = true;
    p.Print(" Liste des symboles (codes) boursiers");
    p.FontSize = 10;
    p.CurrentX = 1000;
    p.CurrentY = 1300;
    p.PrintSuite("Titres boursiers");
    p.CurrentX = xSymbole;
    p.CurrentY = 1300;
    p.Print("Symboles (codes)");
    p.FontBold = false;
    y = 1300;
    surLaPage = 0;
  };
  auto finPage = [&] {
    // The first page carries no number.
    if (page < 2) return;
    p.CurrentX = p.Width() / 2 - 200;
    p.CurrentY = utile + 500;
    p.FontSize = 10;
    p.FontBold = false;
    p.Print(" " + QByteArray::number(page));
  };

  tête();
  for (const RangéeSymbole &r : rangées) {
    if (Trim(r.titre).isEmpty()) continue;
    // The first row prints at 1560. With a page height of 15840, utile is 14040 and 48 rows fit:
    // the 49th would fall at 14040 and opens a new page.
    if (y + 260 >= utile) {
      finPage();
      p.NewPage();
      ++page;
      tête();
    }
    y += 260;
    p.FontBold = false;
    p.CurrentX = 1000;
    p.CurrentY = y;
    p.PrintSuite(r.titre);
    p.CurrentX = xSymbole;
    p.CurrentY = y;
    p.Print(r.symbole);
    if (++surLaPage % 2 == 0) p.Line(1000, y + 240, xFinTrait, y + 240);
  }
  finPage();
  p.EndDoc();
}

// ---------------------------------------------------------------------------
// The store

ÉtatSymboles &magasinSymboles() {
  static ÉtatSymboles s;
  return s;
}

void LireSymboles() { magasinSymboles().TexteSymboles = lireMagasin(cheminDonnées(QStringLiteral("Symboles.foy"))); }

void EnregistrerSymboles() {
  auto &m = magasinSymboles();
  if (!m.SymbolesModifiés) return;
  // Cleared before the call: done afterwards, it would wipe out any value the call leaves in the
  // flag.
  m.SymbolesModifiés = false;
  const QString nom = QStringLiteral("Symboles.foy");
  écrireMagasinSuivi(m.SymbolesModifiés, m.TexteSymboles, cheminDonnées(nom), dossierDonnées(),
                     dossierDonnées() + nom);
}

void inscrireMagasinSymboles() {
  EntréeMagasin &m = magasin(NomMagasin::Symboles);
  m = {};
  m.lire = [] { LireSymboles(); };
  m.modifié = [] { return magasinSymboles().SymbolesModifiés; };
  m.marquer = [](bool oui) { magasinSymboles().SymbolesModifiés = oui; };
  m.texte = [] { return &magasinSymboles().TexteSymboles; };
  m.fichier = [] { return cheminDonnées(QStringLiteral("Symboles.foy")); };
  m.vider = [] { magasinSymboles().TexteSymboles.clear(); };
  // Saved by the end sequence.
  m.enregistrer = [] {
    EnregistrerSymboles();
    return true;
  };
}
