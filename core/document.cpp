/*
 * Finds one topic or type text in the bytes of the guide file, and lays a text out on a printer.
 * LireDocumentation reads the file under a size limit and hands its bytes to
 * ExtraireDocumentation, which cuts out the text and builds the title, for topics from the table
 * of subjects. ImprimerDocumentation stands apart: it wraps whatever text it gets and passes each
 * line to one lambda that decides the page breaks. Positions from InStr count from 1, and 0 means
 * not found.
 */
#include "core/document.h"

#include "core/etat.h"
#include "platform/chemins.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace {

struct Sujet {
  int mode;
  int clé;
  const char *sujet;  // UTF-8
};

// Modes 1 and 2 have no row. Keys do not follow the modes (mode 6 has key 10), so they cannot be
// computed.
constexpr Sujet sujets[] = {
    {0, 1, ""},
    {3, 3, "le portefeuille de placements"},
    {4, 4, "l'inventaire des biens"},
    {5, 5, "le budget (les revenus et les dépenses)"},
    {6, 10, "les emprunts"},
    {7, 6, "le mémento"},
    {8, 9, "le bottin des contacts"},
    {9, 11, "l'album des souvenirs"},
    {10, 12, "la musicothèque"},
    {11, 13, "la vidéothèque"},
    {12, 14, "la bibliothèque"},
    {13, 15, "la logithèque"},
    {14, 16, "le livre de recettes"},
    {15, 17, "le carnet de notes"},
    {16, 18, "les albums de photos"},
    {17, 7, "les options du logiciel"},
    {18, 8, "les fichiers et les mots de passe"},
};

const Sujet *sujetDe(int mode) {
  for (const Sujet &s : sujets)
    if (s.mode == mode) return &s;
  return nullptr;
}

QByteArray cp(const char *utf8) { return depuisÉcran(QString::fromUtf8(utf8)); }

// 7 gives "007"; a longer number is not cut, so the caller keeps type within 0 to 999.
QByteArray numéroTrois(int n) { return QByteArray::number(n).rightJustified(3, '0'); }

}  // namespace

QList<QByteArray> &TypesDocumentés() {
  static QList<QByteArray> types;
  return types;
}

int CléDocumentation(int mode) {
  const Sujet *s = sujetDe(mode);
  return s ? s->clé : -1;
}

QByteArray SujetDocumentation(int mode) {
  const Sujet *s = sujetDe(mode);
  return s ? cp(s->sujet) : QByteArray();
}

TexteDocumentation ExtraireDocumentation(const QByteArray &fichier, int mode, int type) {
  TexteDocumentation r;
  if (mode == 1) {
    if (type < 0 || type > 999) return r;
    // A missing type text shows nothing rather than the start of the file.
    const int marqueur = InStr(fichier, "#" + numéroTrois(type));
    if (marqueur == 0) return r;
    // A marker found at 101 takes four characters, and three more are skipped: the text starts at
    // 108.
    const int début = marqueur + 7;
    const int fin = InStr(début, fichier, "#");
    if (fin == 0) {
      r.défectueux = true;
      return r;
    }
    r.texte = Mid(fichier, début, fin - début);
    const int saut = InStr(r.texte, CRLF);
    if (saut == 0) {
      r.défectueux = true;
      r.texte.clear();
      return r;
    }
    // The first line is only copied into the title; the text keeps it too.
    QByteArray titreType = Left(r.texte, saut - 1);
    if (!titreType.isEmpty()) titreType[0] = static_cast<char>(minuscule(static_cast<unsigned char>(titreType[0])));
    r.titre = cp("Information sur « ") + titreType + cp(" »");
    r.trouvé = true;
    return r;
  }
  const int clé = CléDocumentation(mode);
  if (clé < 0) return r;
  r.titre = mode == 0 ? cp("Guide de « Foyalis »") : cp("Informations sur ") + SujetDocumentation(mode);
  const QByteArray k = QByteArray::number(clé);
  // The "#" after the key keeps key 1 from matching the section of key 10.
  const QByteArray ouverture = "?#" + k + "#?";
  const int début = InStr(fichier, ouverture);
  if (début == 0) return r;
  const int fin = InStr(début + ouverture.size(), fichier, "!#" + k + "#!");
  if (fin == 0) return r;
  // With key 3, an opening at 11 and a closing at 116 give 100 characters from position 16.
  r.texte = Mid(fichier, début + ouverture.size(), fin - début - ouverture.size());
  r.trouvé = true;
  return r;
}

QString FichierDocumentation() { return trouverFichier(dossierLogiciel() + QStringLiteral("foyalis.inf")); }

TexteDocumentation LireDocumentation(int mode, int type) {
  QByteArray contenu;
  qint64 taille = 0;
  if (lireOctetsFichier(FichierDocumentation(), contenu, TailleMaximaleDocumentation + 1, &taille) != 0 ||
      taille > TailleMaximaleDocumentation) {
    TexteDocumentation r;
    r.défectueux = true;
    return r;
  }
  return ExtraireDocumentation(contenu, mode, type);
}

void ImprimerDocumentation(Imprimante &p, const QByteArray &texte, const QString &police) {
  // Set first, because the page width and height read below depend on it.
  p.setOrientation(vbPRORPortrait);
  const double marge = 1500, haut = 900, hauteurLigne = 270, tabulation = 1200;
  const double largeurUtile = p.Width() - 3000;
  const double ligneNuméro = p.Height() - 1300;
  const double dernièreLigne = p.Height() - 1700;
  int page = 0;
  double y = haut;

  auto débutPage = [&] {
    y = haut;
    ++page;
    p.setFontName(police);  // the current font stays when the name is refused
    p.FontBold = false;
    p.ForeColor = Qt::black;
    p.FontSize = 11;
  };
  // Must run before NewPage or EndDoc, while the page to be numbered is still the current one.
  auto finPage = [&] {
    if (page < 2) return;
    p.CurrentX = p.Width() / 2 - 100;
    p.CurrentY = ligneNuméro;
    p.Print(" " + QByteArray::number(page));
  };
  auto nouvellePage = [&] {
    finPage();
    p.NewPage();
    débutPage();
  };
  auto tient = [&](const QByteArray &ligne) { return p.TextWidth(ligne) < largeurUtile; };
  auto sortir = [&](const QByteArray &ligne) {
    if (LTrim(ligne).startsWith('_')) {
      nouvellePage();
      return;
    }
    const bool vide = Trim(ligne).isEmpty();
    if (vide && page >= 2 && y == haut) return;
    // A blank line with less than 810 twips left turns the page and is dropped, so a paragraph
    // does not start at the very bottom.
    if (y > dernièreLigne || (vide && dernièreLigne - y < 3 * hauteurLigne)) {
      nouvellePage();
      if (vide) return;
    }
    p.CurrentY = y;
    p.CurrentX = marge;
    if (ligne.contains('\t')) {
      for (char c : ligne) {
        if (c == '\t') {
          // Next stop strictly to the right: 1300 past the margin goes to 2400, and a position on
          // a stop moves a whole step.
          p.CurrentX = marge + (std::floor((p.CurrentX - marge) / tabulation) + 1) * tabulation;
        } else {
          p.PrintSuite(QByteArray(1, c));
        }
      }
    } else if (!vide) {
      p.Print(ligne);
    }
    y += hauteurLigne;
  };

  // Trailing empty lines would only push a blank page out.
  QByteArray reste = texte;
  while (!reste.isEmpty() && (reste.endsWith('\n') || reste.endsWith('\r') || reste.endsWith(' ')))
    reste.chop(1);
  if (reste.isEmpty()) return;
  // Sets the font that tient measures with, so it comes before the wrapping.
  débutPage();
  for (;;) {
    QByteArray ligne;
    bool finAuBlanc = false, finDuTexte = false;
    for (;;) {
      const int blanc = reste.indexOf(' ');
      const int saut = reste.indexOf("\r\n");
      // If the last piece does not fit, it stays in reste; the next round starts with an empty
      // line and takes it whatever its width, so the loop ends.
      if (blanc < 0 && saut < 0) {
        if (ligne.isEmpty() || tient(ligne + reste)) {
          ligne += reste;
          reste.clear();
          finDuTexte = true;
        } else {
          finAuBlanc = true;
        }
        break;
      }
      if (saut >= 0 && (blanc < 0 || saut < blanc)) {
        const QByteArray morceau = reste.left(saut);
        if (ligne.isEmpty() || tient(ligne + morceau)) {
          ligne += morceau;
          reste.remove(0, saut + 2);
        } else {
          finAuBlanc = true;
        }
        break;
      }
      const QByteArray mot = reste.left(blanc + 1);
      // A word wider than the page goes alone on its line.
      if (!ligne.isEmpty() && !tient(ligne + mot)) {
        finAuBlanc = true;
        break;
      }
      ligne += mot;
      reste.remove(0, blanc + 1);
    }
    sortir(ligne);
    if (finDuTexte) break;
    // Blanks are dropped only after a wrap; after a real line break they are the next line's
    // indent.
    if (finAuBlanc) {
      int i = 0;
      while (i < reste.size() && reste[i] == ' ') ++i;
      reste.remove(0, i);
    }
  }
  finPage();
  p.EndDoc();
}
