#include "core/screens/ecrans.h"

#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"

#include <QHash>
#include <QMap>

namespace {

struct Registre {
  QHash<QString, FabriqueÉcran> fabriques;
  QList<QPair<QString, QPointer<Ecran>>> chargés;
  std::function<void(Ecran *)> montrer, retirer;
  std::function<void()> aprèsEnregistrement;
};

Registre &registre() {
  static Registre r;
  return r;
}

const QMap<QString, int> &numéros() {
  static const QMap<QString, int> table = {
      {"Feuille1", 1}, {"rapport1", 3}, {"cotes", 4}, {"bilanven", 5}, {"ventes", 6}, {"hiscours", 7},
      {"histacha", 8}, {"ractif", 9}, {"fond", 11}, {"grevenu", 14}, {"Inventaire", 17}, {"bilaninv", 18},
      {"budget", 19}, {"bilanbud", 20}, {"Memento", 21}, {"histmemo", 22}, {"symboles", 23}, {"bottin", 25},
      {"emprunt", 26}, {"souvenir", 27}, {"histsouv", 28}, {"disque", 29}, {"rechdisq", 30}, {"Album", 31},
      {"Album2", 31}, {"depart", 0}, {"gfichier", 0}, {"motpasse", 0}, {"copiefic", 0}, {"parametre", 0},
      {"document", 0},
  };
  return table;
}

int rangChargé(const QString &nom) {
  auto &l = registre().chargés;
  for (int i = 0; i < l.size(); ++i)
    if (l[i].first == nom) return i;
  return -1;
}

}  // namespace

void enregistrerÉcran(const QString &nom, FabriqueÉcran fabrique) {
  registre().fabriques.insert(nom, std::move(fabrique));
  if (registre().aprèsEnregistrement) registre().aprèsEnregistrement();
}

bool écranEnregistré(const QString &nom) { return registre().fabriques.contains(nom); }

int numéroÉcranDe(const QString &nom) { return numéros().value(nom, -1); }

QString nomÉcranDe(int numéro) {
  if (numéro <= 0) return {};
  for (auto it = numéros().cbegin(); it != numéros().cend(); ++it)
    if (it.value() == numéro && it.key() != QLatin1String("Album2")) return it.key();
  return {};
}

Ecran *écranChargé(const QString &nom) {
  const int i = rangChargé(nom);
  if (i < 0) return nullptr;
  Ecran *e = registre().chargés[i].second;
  if (!e || e->déchargé()) {
    registre().chargés.removeAt(i);
    return nullptr;
  }
  return e;
}

Ecran *chargerÉcran(const QString &nom) {
  if (Ecran *e = écranChargé(nom)) return e;
  auto f = registre().fabriques.value(nom);
  if (!f) return nullptr;
  Ecran *e = f();
  if (!e) return nullptr;
  e->setObjectName(nom);
  const int n = numéroÉcranDe(nom);
  e->définirNuméro(std::max(0, n));
  registre().chargés.append({nom, e});
  QPointer<Ecran> garde(e);
  if (n > 0) {
    état().NuméroÉcran = n;
    état().TransfertCompte.clear();
    état().TransfertType.clear();
    état().TransfertTitre.clear();
    VérifierAccès();
    if (!garde || garde->déchargé()) return nullptr;
  }
  if (registre().montrer) registre().montrer(e);
  else e->show();
  e->aprèsChargement();
  return garde && !garde->déchargé() ? garde.data() : nullptr;
}

Ecran *rechargerÉcran(const QString &nom) {
  déchargerÉcran(nom);
  return chargerÉcran(nom);
}

void déchargerÉcran(const QString &nom) {
  const int i = rangChargé(nom);
  if (i < 0) return;
  QPointer<Ecran> e = registre().chargés[i].second;
  registre().chargés.removeAt(i);
  if (!e || e->déchargé()) return;
  e->avantDéchargement();
  if (!e) return;
  e->marquerDéchargé();
  e->Timer1.stop();
  e->hide();
  if (registre().retirer) registre().retirer(e);
  else e->deleteLater();
}

QStringList écransChargés() {
  QStringList l;
  for (const auto &p : registre().chargés)
    if (p.second && !p.second->déchargé()) l << p.first;
  return l;
}

void définirHôteÉcrans(std::function<void(Ecran *)> montrer, std::function<void(Ecran *)> retirer) {
  registre().montrer = std::move(montrer);
  registre().retirer = std::move(retirer);
}

void surEnregistrementÉcran(std::function<void()> f) { registre().aprèsEnregistrement = std::move(f); }
