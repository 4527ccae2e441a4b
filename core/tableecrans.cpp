/*
 * Holds the screen table and answers every lookup by scanning it from the top. The table is built
 * once, on the first call of tableÉcrans, and stays unchanged afterwards. Row order matters twice:
 * the first matching row wins a lookup, and the rows of one close pass are returned in table
 * order. A lookup without a match gives nullptr, -1 or an empty string, which callers must tell
 * apart from a real row.
 */
#include "core/tableecrans.h"

#include <QStringList>

namespace {

using M = MenuPrincipal;
using S = SectionCible;

// Columns follow FicheÉcran: name, number, section, close pass, menu ranges, home buttons. A
// screen may have several ranges: "document" takes items 0 to 1 and 3 to 18 of Informations, so
// item 2 opens nothing. Moving a row within its pass changes the close order.
QList<FicheÉcran> construire() {
  return {
      // Pass 1 of the close.
      {"Feuille1", 1, S::portefeuille, 1, {{M::Opérations, 0, 0}}, {1}},
      {"rapport1", 3, S::portefeuille, 1, {{M::Bilans, 0, 0}}, {2}},
      {"gfichier", 0, S::aucune, 1, {{M::Fichiers, 0, 3}}, {0}},
      {"parametre", 0, S::aucune, 1, {{M::Fichiers, 8, 8}}, {}},
      {"cotes", 4, S::portefeuille, 1, {{M::Opérations, 2, 2}}, {3}},
      {"ventes", 6, S::portefeuille, 1, {{M::Opérations, 1, 1}}, {5}},
      // Pass 2.
      {"bilanven", 5, S::portefeuille, 2, {{M::Bilans, 1, 1}}, {6}},
      {"hiscours", 7, S::portefeuille, 2, {{M::Historiques, 0, 0}}, {7}},
      {"histacha", 8, S::portefeuille, 2, {{M::Historiques, 1, 1}}, {}},
      {"ractif", 9, S::portefeuille, 2, {{M::Bilans, 2, 2}}, {15}},
      {"motpasse", 0, S::aucune, 2, {{M::Fichiers, 5, 5}}, {}},
      {"grevenu", 14, S::portefeuille, 2, {{M::Bilans, 3, 3}}, {14}},
      {"document", 0, S::aucune, 2, {{M::Informations, 0, 1}, {M::Informations, 3, 18}}, {16}},
      {"Inventaire", 17, S::inventaire, 2, {{M::Opérations, 7, 7}}, {9}},
      {"bilaninv", 18, S::inventaire, 2, {{M::Bilans, 5, 5}}, {8}},
      {"budget", 19, S::budget, 2, {{M::Opérations, 9, 9}}, {11}},
      {"bilanbud", 20, S::budget, 2, {{M::Bilans, 7, 7}}, {10}},
      {"histmemo", 22, S::aucune, 2, {{M::Historiques, 3, 3}}, {12}},
      {"copiefic", 0, S::aucune, 2, {{M::Fichiers, 6, 7}}, {17}},
      {"symboles", 23, S::aucune, 2, {{M::Opérations, 3, 3}}, {}},
      {"Memento", 21, S::aucune, 2, {{M::Opérations, 11, 11}}, {13}},
      {"bottin", 25, S::aucune, 2, {{M::Opérations, 13, 13}}, {18}},
      {"emprunt", 26, S::emprunts, 2, {{M::Opérations, 5, 5}}, {19}},
      {"souvenir", 27, S::aucune, 2, {{M::Opérations, 15, 15}}, {21}},
      {"histsouv", 28, S::aucune, 2, {{M::Recherche, 0, 0}}, {20}},
      {"disque", 29, S::aucune, 2, {{M::Opérations, 17, 22}}, {22, 24, 26, 28, 30, 32}},
      {"rechdisq", 30, S::aucune, 2, {{M::Recherche, 2, 7}}, {23, 25, 27, 29, 31, 33}},
      {"Album", 31, S::aucune, 2, {{M::Opérations, 24, 24}}, {34}},
      {"Album2", 31, S::aucune, 2, {}, {}},
      // Never closed by FermerÉcrans.
      {"fond", 11, S::aucune, 0, {}, {}},
      {"depart", 0, S::aucune, 0, {}, {}},
  };
}

}  // namespace

const QList<FicheÉcran> &tableÉcrans() {
  // A const static, so the row addresses that ficheÉcran returns stay valid until the program
  // ends.
  static const QList<FicheÉcran> t = construire();
  return t;
}

// The comparison is case-sensitive: "Album" finds its row, "album" gives nullptr.
const FicheÉcran *ficheÉcran(const QString &nom) {
  for (const FicheÉcran &f : tableÉcrans())
    if (nom == QLatin1String(f.nom)) return &f;
  return nullptr;
}

int numéroÉcranDe(const QString &nom) {
  const FicheÉcran *f = ficheÉcran(nom);
  return f ? f->numéro : -1;
}

QString nomÉcranDe(int numéro) {
  // Several rows share number 0, so it cannot name one screen; without this test the scan would
  // return "gfichier", the first of them.
  if (numéro <= 0) return {};
  // Number 31 belongs to both "Album" and "Album2"; the scan returns "Album" because its row comes
  // first.
  for (const FicheÉcran &f : tableÉcrans())
    if (f.numéro == numéro) return QString::fromUtf8(f.nom);
  return {};
}

// Both ends of a range count. Item 20 of Opérations lies in 17..22 and gives "disque"; item 4 lies
// in no range and gives an empty string.
QString écranDuMenu(MenuPrincipal menu, int item) {
  for (const FicheÉcran &f : tableÉcrans())
    for (const ItemsMenu &m : f.menus)
      if (m.menu == menu && item >= m.premier && item <= m.dernier) return QString::fromUtf8(f.nom);
  return {};
}

QString écranDuBouton(int bouton) {
  for (const FicheÉcran &f : tableÉcrans())
    if (f.boutons.contains(bouton)) return QString::fromUtf8(f.nom);
  return {};
}

// Pass 0 would return "fond" and "depart", the rows marked as not closed, so a caller that closes
// screens must ask for 1 or 2.
QStringList ordreFermeture(int passe) {
  QStringList l;
  for (const FicheÉcran &f : tableÉcrans())
    if (f.passeFermeture == passe) l << QString::fromUtf8(f.nom);
  return l;
}
