/*
 * Supplies the data side of the catalogue searches: the screen texts for each kind, the rows of
 * the result grid and the printed report. Records are read from fixed-width text by a position
 * that counts the characters before the record, and a second text completes the description of
 * kinds 5 and 6. For the grid, LignesRésultats turns positions into trimmed rows. For paper,
 * ImprimerRecherche sets up the sheet, then Impression asks BlocImprimé for the lines of each
 * record, wrapped by CouperDescription, and spreads them over the pages. The catalogue texts are
 * only read here.
 */
#include "catalogues/recherchecatalogue.h"

#include <algorithm>

#include "catalogues/catalogue.h"
#include "core/calcul.h"
#include "core/etat.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

namespace {

// The entries are appended in the order of the kinds, 0 for the souvenirs then 1 to 6, because
// textesRecherche uses the kind as the index into this list.
QList<TextesRecherche> construireTextes() {
  QList<TextesRecherche> l;
  TextesRecherche s;
  s.type = 0;
  s.nom = QStringLiteral("l'album des souvenirs");
  s.bulleChercher = QStringLiteral("Trouver les souvenirs qui répondent/à certains critères.");
  s.bulleSupprimer = QStringLiteral(
      "Enlever de l'album, tous les souvenirs/contenus dans le tableau ci-dessous/ou seulement celui placé "
      "sur/la même ligne que le rectangle mobile.");
  s.bulleModifier = QStringLiteral("Ajouter des souvenirs/ou modifier ceux déjà décrits.");
  l << s;

  // The literals are UTF-8 and go through fromUtf8 below. noms has three entries, not four, since
  // the first label, "Titre", is the same for the six kinds and is added in the loop.
  struct Genre {
    const char *article;
    const char *critères[4];
    const char *entêtes[4];
    const char *noms[3];
    const char *titreImprimé, *descriptionImprimée;
    const char *trouver, *enlever, *ajouter;
  };
  static const Genre genres[6] = {
      {"Le disque ou la cassette",
       {"Le titre du disque ou de la cassette contiendra ...", "L'interprète sera ...", "Le compositeur sera ...",
        "Une chanson ou une pièce contiendra"},
       {"Titres des disques et des cassettes", "Interprètes", "Compositeurs", "Chansons ou pièces"},
       {"Interprète", "Compositeur", "Chansons ou pièces"},
       "Titre du disque ou de la cassette",
       "Liste des chansons ou pièces",
       "Trouver les disques et les cassettes",
       "Enlever de la musicothèque",
       "Ajouter des disques ou des cassettes/ou modifier ceux déjà décrits."},
      {"Le document vidéo",
       {"Le titre du document vidéo contiendra ...", "Les acteurs seront ...", "Le réalisateur sera ...",
        "La description et l'évaluation contiendront"},
       {"Titres des documents vidéo", "Acteurs", "Réalisateurs", "Descriptions et évaluations"},
       {"Acteurs", "Réalisateur", "Description et évaluation"},
       "Titre du film ou de l'émission de télévision",
       "Description et évaluation",
       "Trouver les films et les émissions de TV",
       "Enlever de la vidéothèque",
       "Ajouter des films ou des émissions de TV/ou modifier ceux déjà décrits."},
      {"Le livre ou l'article",
       {"Le titre du livre ou de l'article contiendra", "L'auteur sera ...", "L'éditeur sera ...",
        "Le résumé et l'évaluation contiendront"},
       {"Titres des livres ou de l'article", "Auteurs", "Éditeurs", "Résumés et évaluation"},
       {"Auteur", "Éditeur", "Résumé et évaluation"},
       "Titre du livre ou de l'article",
       "Résumé et évaluation",
       "Trouver les livres et les revues",
       "Enlever de la bibliothèque",
       "Ajouter des livres ou des revues/ou modifier ceux déjà décrits."},
      {"Le logiciel",
       {"Le titre du logiciel contiendra ...", "Le producteur sera ...", "La source d'informations sera ...",
        "Les fonctions et l'évaluation contiendront"},
       {"Titres des logiciels", "Producteurs", "Sources d'informations", "Fonctions et évaluations"},
       {"Producteur", "Source d'informations", "Fonctions et évaluation"},
       "Titre du logiciel",
       "Fonctions et évaluation",
       "Trouver les logiciels",
       "Enlever de la logithèque",
       "Ajouter des logiciels/ou modifier ceux déjà décrits."},
      {"La recette",
       {"Le titre de la recette contiendra ...", "L'origine ou l'auteur sera ...",
        "Les ingrédients spécifiques seront ...", "La description de la recette contiendra"},
       {"Titres des recettes", "Origines ou auteurs", "Ingrédients spécifiques", "Descriptions des recettes"},
       {"Origine ou auteur", "Ingrédients spécifiques", "Description de la recette"},
       "Titre de la recette",
       "Description de la recette",
       "Trouver les recettes",
       "Enlever du livre de recettes",
       "Ajouter des recettes/ou modifier celles déjà entrées."},
      {"La note",
       {"Le titre de la note contiendra ...", "La ressource sera ...", "Les coordonnées de la ressource seront ...",
        "L'information contiendra"},
       {"Titres des notes du carnet", "Ressources", "Coordonnées des ressources", "Informations"},
       {"Ressource", "Coordonnées", "Information"},
       "Titre de la note du carnet",
       "Information",
       "Trouver les notes du carnet",
       "Enlever du carnet de notes",
       "Ajouter des notes au carnet/ou modifier celles déjà entrées."},
  };
  for (int k = 1; k <= 6; ++k) {
    const Genre &g = genres[k - 1];
    TextesRecherche t;
    t.type = k;
    t.nom = genreCatalogue(k).nom;
    t.article = QString::fromUtf8(g.article);
    for (int i = 0; i < 4; ++i) {
      t.critères << QString::fromUtf8(g.critères[i]);
      t.entêtes << QString::fromUtf8(g.entêtes[i]);
    }
    // The fourth label in the table stops before its common ending: kind 1 becomes "Une chanson ou
    // une pièce contiendra l'expression suivante."
    t.critères[3] += QStringLiteral(" l'expression suivante.");
    t.nomCourt = k <= 4 ? QStringLiteral("Référence") : k == 5 ? QStringLiteral("Portions") : QStringLiteral("Date");
    t.noms << QStringLiteral("Titre");
    for (const char *n : g.noms) t.noms << QString::fromUtf8(n);
    t.titreImprimé = QString::fromUtf8(g.titreImprimé);
    t.descriptionImprimée = QString::fromUtf8(g.descriptionImprimée);
    t.bulleChercher = QString::fromUtf8(g.trouver) + QStringLiteral("/qui répondent à certains critères.");
    t.bulleSupprimer = QString::fromUtf8(g.enlever) +
                       QStringLiteral(
                           " tous les items/contenus dans le tableau ci-dessous/ou seulement celui placé sur/la même "
                           "ligne que le rectangle mobile.");
    t.bulleModifier = QString::fromUtf8(g.ajouter);
    l << t;
  }
  return l;
}


// The description as stored: the record's part, then for kinds 5 and 6 the
// second text's part.
QByteArray descriptionStockée(int type, const QByteArray &texte, const QByteArray &texte2, int position) {
  // Mid counts from 1, so position + 51 is the record's 51st character, just after the 40 of the
  // title and the 10 of the date.
  if (type == 0) return Mid(texte, position + 51, 498);
  QByteArray d = Mid(texte, position + 171, DescriptionPremièrePartie);
  // The second text has a slot at the same position as the record, so the two texts must stay
  // aligned: a record moved in one and not in the other would get another record's ending.
  if (type >= 5) d += Mid(texte2, position + 1, DescriptionDeuxièmePartie);
  return d;
}

// Leading blanks are kept, unlike with Trim. An empty result also tells Impression that a line
// holds nothing but blanks.
QByteArray sansBlancsÀDroite(QByteArray t) {
  while (!t.isEmpty() && t.back() == ' ') t.chop(1);
  return t;
}

}  // namespace

// The list is built at the first call and lives until the program ends, so the reference may be
// kept. A kind out of range is brought to the nearest end: 9 gives the texts of kind 6.
const TextesRecherche &textesRecherche(int type) {
  static const QList<TextesRecherche> textes = construireTextes();
  return textes[std::clamp(type, 0, 6)];
}

// The cast matters where char is signed: a code above 127 would otherwise be negative and could
// not equal its value in the list.
bool CatégorieConvient(int valeur, char code) {
  return valeur == ValeurToutesCatégories || static_cast<unsigned char>(code) == valeur;
}

// The two parts are joined before the cleaning, so it works on the whole description and not on
// each half.
QByteArray DescriptionRésultat(int type, const QByteArray &texte, const QByteArray &texte2, int position) {
  return Catalogue::NettoyerDescription(descriptionStockée(type, texte, texte2, position));
}

QList<LigneRésultat> LignesRésultats(int type, const QByteArray &texte, const QByteArray &texte2,
                                     const QList<int> &positions, bool avecDescriptions) {
  const int taille = type == 0 ? LongueurFicheSouvenir : LongueurFicheCollection;
  QList<LigneRésultat> lignes;
  for (int p : positions) {
    // The positions may date from before a deletion, so the whole record must still fit. With
    // 550-character souvenirs in a text of 2750, positions 1650 and 2200 pass, while 2750 is
    // dropped.
    if (p < LongueurEntêteCatalogue || p + taille > texte.size()) continue;
    LigneRésultat l;
    l.position = p;
    if (avecDescriptions) l.description = DescriptionRésultat(type, texte, texte2, p);
    if (type == 0) {
      l.titre = Trim(Mid(texte, p + 1, 40));
      l.date = Trim(Mid(texte, p + 41, 10));
      // A souvenir needs both its title and its date to give a row; for a collection the title
      // alone decides.
      if (l.titre.isEmpty() || l.date.isEmpty()) continue;
    } else {
      l.titre = Trim(Mid(texte, p + 1, 50));
      if (l.titre.isEmpty()) continue;
      l.court = Trim(Mid(texte, p + 51, 10));
      l.champ1 = Trim(Mid(texte, p + 61, 50));
      l.champ2 = Trim(Mid(texte, p + 111, 60));
    }
    lignes << l;
  }
  return lignes;
}

QByteArray DateEnLettres(const QByteArray &date) {
  // Five characters mean "mm-dd"; any other length is read as "yyyy-mm-dd" without a check. The
  // day goes through a number, which drops its leading zero: "2008-03-04" gives "4 mars 2008".
  if (date.size() == 5) return QByteArray::number(LireNombre(Mid(date, 4, 2))) + ' ' + NomMois(LireNombre(Left(date, 2))).toLower();
  return QByteArray::number(LireNombre(Mid(date, 9, 2))) + ' ' + NomMois(LireNombre(Mid(date, 6, 2))).toLower() + ' ' +
         Left(date, 4);
}

QList<QByteArray> CouperDescription(const Imprimante &p, const QByteArray &description, const QByteArray &premier,
                                    const QByteArray &retrait, double largeur) {
  QList<QByteArray> lignes;
  QByteArray début = premier;
  // An empty description still gives one paragraph, hence one line made of premier alone, so the
  // label is printed even with nothing after it.
  for (const QByteArray &paragraphe : description.split('\n')) {
    QByteArray reste = paragraphe;
    if (reste.endsWith('\r')) reste.chop(1);
    while (p.TextWidth(début + reste) > largeur) {
      // The last blank up to which the line still fits.
      qsizetype coupe = -1;
      // The width grows with each further blank, so the search can stop at the first one that no
      // longer fits; coupe then holds the one before it, or -1 if there was none.
      for (qsizetype b = reste.indexOf(' '); b >= 0; b = reste.indexOf(' ', b + 1)) {
        if (p.TextWidth(début + reste.left(b)) >= largeur) break;
        coupe = b;
      }
      if (coupe >= 0) {
        // The blank stays at the end of the line cut, and the rest is trimmed so that the next
        // line starts right after its indent.
        lignes << début + reste.left(coupe + 1);
        reste = Trim(reste.mid(coupe + 1));
      } else {
        // No blank fits: the segment is cut at the margin, after the most
        // characters that fit (one at least).
        qsizetype bas = 1, haut = reste.size();
        // Binary search for the longest start that fits. The middle is rounded up: with bas 3 and
        // haut 4 it is 4, so either branch shrinks the interval, whereas rounding down would give
        // 3 and could loop without end.
        while (bas < haut) {
          const qsizetype milieu = (bas + haut + 1) / 2;
          if (p.TextWidth(début + reste.left(milieu)) <= largeur) bas = milieu;
          else haut = milieu - 1;
        }
        lignes << début + reste.left(bas);
        reste = Trim(reste.mid(bas));
      }
      // premier serves for one line only, whether that line ends by a cut here or with its
      // paragraph below.
      début = retrait;
    }
    lignes << début + reste;
    début = retrait;
  }
  return lignes;
}

QList<QByteArray> BlocImprimé(const Imprimante &p, int type, const QByteArray &texte, const QByteArray &texte2,
                              int position, double largeur) {
  // An empty list makes Impression skip the position, so a stale or blanked record leaves no gap
  // on the page.
  if (position < LongueurEntêteCatalogue || position >= texte.size()) return {};
  const int t = type == 0 ? 40 : 50;
  const QByteArray titre = Trim(Mid(texte, position + 1, t));
  if (titre.isEmpty()) return {};
  const QByteArray description = Catalogue::NettoyerDescription(descriptionStockée(type, texte, texte2, position));
  QList<QByteArray> lignes;
  if (type == 0) {
    lignes << "Titre du souvenir : " + titre;
    lignes << "Date : " + sansBlancsÀDroite(Mid(texte, position + 41, 10));
    lignes << CouperDescription(p, description, "Description du souvenir : ", QByteArray(36, ' '), largeur);
    return lignes;
  }
  const TextesRecherche &x = textesRecherche(type);
  lignes << depuisÉcran(x.titreImprimé) + " : " + titre;
  lignes << depuisÉcran(x.nomCourt) + " : " + sansBlancsÀDroite(Mid(texte, position + 51, 10));
  lignes << depuisÉcran(x.noms[1]) + " : " + Trim(Mid(texte, position + 61, 50));
  lignes << depuisÉcran(x.noms[2]) + " : " + Trim(Mid(texte, position + 111, 60));
  lignes << depuisÉcran(x.descriptionImprimée);
  const QByteArray retrait(8, ' ');
  lignes << CouperDescription(p, description, retrait, retrait, largeur);
  return lignes;
}

namespace {

// Keeps references to the printer and the request, so both must outlive it. page and dansLaPage
// carry the state from one block to the next.
class Impression {
 public:
  Impression(Imprimante &p, const ImpressionRecherche &i) : p(p), i(i) {
    // The text starts at 800, so 1400 stay free on the right. B is the lowest point for the
    // blocks; the page number goes 300 below it.
    W = p.Width() - 2200;
    B = p.Height() - 1650;
  }

  bool imprimer(const QByteArray &texte, const QByteArray &texte2, const QList<int> &positions) {
    for (int position : positions) {
      QList<QByteArray> bloc = BlocImprimé(p, i.type, texte, texte2, position, W);
      if (bloc.isEmpty()) continue;
      while (!bloc.isEmpty() && sansBlancsÀDroite(bloc.last()).isEmpty()) bloc.removeLast();
      // This empty line separates the blocks. It also makes the title the second line of the
      // block, which is why the bold below covers k < 2.
      bloc.prepend(QByteArray());
      // True only before the first header, since ImprimerRecherche leaves CurrentY at 700 and a
      // header moves it down. Without a printable record no header is drawn at all.
      if (p.CurrentY <= 700) entête();
      const double hauteur = bloc.size() * p.TextHeight();
      // The header and the criteria are on the page already: a block that
      // does not fit below them starts the next page, under its header.
      if (p.CurrentY + hauteur > B && dansLaPage > 0) {
        // The page must be closed before NewPage, or its number would land on the following sheet.
        fermerPage();
        p.NewPage();
        p.CurrentY = 700;
        entête();
      }
      for (int k = 0; k < bloc.size(); ++k) {
        // Only a block taller than a whole page goes on over the next one.
        if (p.CurrentY + p.TextHeight() > B && k > 0) {
          fermerPage();
          p.NewPage();
          p.CurrentY = 700;
          entête();
        }
        p.FontBold = k < 2;
        p.CurrentX = 800;
        p.Print(bloc[k]);
      }
      p.FontBold = false;
      ++dansLaPage;
    }
    if (p.CurrentY > 700) fermerPage();
    return p.EndDoc();
  }

 private:
  void entête() {
    p.CurrentY = 700;
    p.FontBold = true;
    p.FontSize = 12;
    p.CurrentX = 800;
    const QByteArray date = DateEnLettres(i.aujourdhui.toString(QStringLiteral("yyyy-MM-dd")).toLatin1());
    const QString nom = i.type == 0 ? QStringLiteral("Album des souvenirs")
                                    : textesRecherche(i.type).nom.left(1).toUpper() + textesRecherche(i.type).nom.mid(1);
    p.Print(depuisÉcran(nom) + " (" + date + ")");
    p.FontSize = 10;
    p.FontBold = false;
    // page counts the closed pages, so it is 0 only while the first one is being filled: the
    // criteria are not repeated later.
    if (page == 0) {
      p.CurrentX = 800;
      p.Print();
      p.FontBold = true;
      p.CurrentX = 800;
      p.Print(depuisÉcran(QStringLiteral("Critères de la recherche")));
      p.FontBold = false;
      for (const QByteArray &c : i.critères) {
        p.CurrentX = 800;
        p.Print(c);
      }
      const double y = p.CurrentY + 80;
      p.Line(800, y, 800 + W, y);
      p.CurrentX = 800;
      p.CurrentY = y;
    }
    dansLaPage = 0;
  }

  void fermerPage() {
    // The count goes up before the test: the first page closed makes 1 and gets no number, the
    // second prints "2".
    ++page;
    if (page >= 2) {
      const QByteArray n = QByteArray::number(page);
      p.FontBold = false;
      p.FontSize = 10;
      // The width of the number depends on the font, so the size and weight are set before it is
      // measured.
      p.CurrentX = (p.Width() - p.TextWidth(n)) / 2;
      p.CurrentY = B + 300;
      p.Print(n);
    }
  }

  Imprimante &p;
  const ImpressionRecherche &i;
  double W = 0, B = 0;
  int page = 0;        // pages closed
  int dansLaPage = 0;  // blocks on the page
};

}  // namespace

bool ImprimerRecherche(Imprimante &p, const ImpressionRecherche &i, const QByteArray &texte, const QByteArray &texte2,
                       const QList<int> &positions) {
  // The sheet read at start, in portrait.
  p.setOrientation(vbPRORPortrait);
  // Both dimensions must be known; with only one of them the printer's default format is taken.
  if (état().HauteurImprimante > 0 && état().LargeurImprimante > 0) {
    p.setHeight(état().HauteurImprimante);
    p.setWidth(état().LargeurImprimante);
  } else {
    p.rétablirFormatParDéfaut();
  }
  p.ForeColor = Qt::black;
  p.FontBold = false;
  p.FontSize = 10;
  p.CurrentX = 0;
  p.CurrentY = 0;
  p.Print();
  if (!i.police.isEmpty()) p.setFontName(i.police);
  // Cancels the move made by the empty Print above; a CurrentY of 700 is what makes imprimer draw
  // the first header.
  p.CurrentY = 700;
  // Built after the orientation and the sheet size are set, because its constructor derives the
  // margins from the printer's width and height.
  Impression imp(p, i);
  return imp.imprimer(texte, texte2, positions);
}
