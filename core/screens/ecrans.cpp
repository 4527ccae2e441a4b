#include "core/screens/ecrans.h"

#include "core/avertissements.h"
#include "core/magasins.h"
#include "core/recuperation.h"
#include "core/screens/fenetreprincipale.h"
#include "core/tableecrans.h"

#include <QHash>
#include <QMap>
#include <QPointer>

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

// Number of the open screen (0 none).
int g_numéroOuvert = 0;

void rendreOuvert(int numéro) {
  g_numéroOuvert = numéro;
  annoncerÉcranOuvert(nomÉcranOuvert());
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

void enregistrerÉcran(const QString &nom, std::function<Ecran *()> fabrique) {
  enregistrerÉcran(nom, FabriqueÉcran([f = std::move(fabrique)](const Ouverture &) { return f(); }));
}

bool écranEnregistré(const QString &nom) { return registre().fabriques.contains(nom); }

void ecrans_essai::oublier(const QString &nom) {
  registre().fabriques.remove(nom);
  if (registre().aprèsEnregistrement) registre().aprèsEnregistrement();
}

void ecrans_essai::ouvrir(const QString &nom) { rendreOuvert(std::max(0, numéroÉcranDe(nom))); }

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

Ecran *chargerÉcran(const QString &nom, const Ouverture &ouverture) {
  if (Ecran *e = écranChargé(nom)) return e;
  auto f = registre().fabriques.value(nom);
  if (!f) return nullptr;
  Ecran *e = f(ouverture);
  if (!e) return nullptr;
  e->setObjectName(nom);
  const int n = numéroÉcranDe(nom);
  e->définirNuméro(std::max(0, n));
  registre().chargés.append({nom, e});
  QPointer<Ecran> garde(e);
  if (n > 0) {
    rendreOuvert(n);
    VérifierAccès();
    if (!garde || garde->déchargé()) return nullptr;
  }
  if (registre().montrer) registre().montrer(e);
  else e->show();
  e->aprèsChargement();
  return garde && !garde->déchargé() ? garde.data() : nullptr;
}

void aucunÉcranOuvert() { rendreOuvert(0); }

bool écranOuvert(const QString &nom) {
  const int n = numéroÉcranDe(nom);
  return n > 0 && n == g_numéroOuvert;
}

bool écranOuvert(std::initializer_list<const char *> noms) {
  for (const char *n : noms)
    if (écranOuvert(QString::fromUtf8(n))) return true;
  return false;
}

bool unÉcranOuvert() { return g_numéroOuvert > 0; }

SectionCible sectionÉcranOuvert() {
  const FicheÉcran *f = unÉcranOuvert() ? ficheÉcran(nomÉcranOuvert()) : nullptr;
  return f ? f->section : SectionCible::aucune;
}

QString nomÉcranOuvert() { return nomÉcranDe(g_numéroOuvert); }

bool engagerÉcranOuvert(Engagement pourquoi) {
  // The screen may go while its commit asks (the end from outside).
  QPointer<Ecran> e = unÉcranOuvert() ? écranChargé(nomÉcranOuvert()) : nullptr;
  if (!e) return true;
  switch (e->saisieEnCours()) {
    case SaisieEnCours::Aucune: return true;
    // A window over the screen leaves a transaction as it is typed.
    case SaisieEnCours::Transaction:
      if (pourquoi == Engagement::Enregistrement) return true;
      break;
    case SaisieEnCours::Fiche: break;
  }
  // Leaving, a store's write that fails is asked about by the leave that
  // follows; any other is told now.
  bool validé = true;
  QStringList échecs;
  if (pourquoi == Engagement::Enregistrement) {
    validé = e->validerSaisie();
  } else {
    ÉchecsÉcritureDifférés différés;
    validé = e->validerSaisie();
    échecs = différés.fichiers();
  }
  for (const QString &f : std::as_const(échecs))
    if (!fichierEnAttente(f)) signalerÉchecÉcriture(f);
  if (validé) return true;
  // Nobody to go back to it (the session ends): nothing of the record is
  // written, the rest is; the record as typed is kept in a copy beside its
  // file, told at the next start.
  const auto &personne = avertissements().personne;
  if (pourquoi != Engagement::Fin || !personne || !personne()) return false;
  if (!e) return true;
  if (const auto [fichier, texte] = e->saisieDeSecours(); !fichier.isEmpty()) garderCopieDeSecours(fichier, texte);
  return true;
}

bool quitterÉcranOuvert(Engagement pourquoi, bool autreSection) {
  if (!engagerÉcranOuvert(pourquoi)) return false;
  if (pourquoi == Engagement::Enregistrement) return true;
  // The loaded section gives way (another section, another file, or the
  // portfolio that the next screen reads again): its edits are written, or
  // asked about by its file's name.
  if ((autreSection || pourquoi == Engagement::AutreFichier || portefeuilleEnAttente()) && !LaisserSection())
    return false;
  return LaisserÉcran();
}

Ecran *rechargerÉcran(const QString &nom, const Ouverture &ouverture) {
  déchargerÉcran(nom);
  return chargerÉcran(nom, ouverture);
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
