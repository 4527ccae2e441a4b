/*
 * Shows folders in a tree view and reads the disk one level at a time. FillTree replaces the
 * model's content with a virtual root and a node for each starting folder; when a node is
 * expanded, the view asks canFetchMore, then fetchMore lists that folder and appends its
 * subfolders. Two flags in each node's data drive this: whether its children were listed, and
 * whether it may have some, which decides the expand indicator until then. A click leaves the tree
 * as the node's path, through dossierClique.
 */
#include "platform/arbredossiers.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "platform/chemins.h"

namespace {

constexpr int RoleListe = Qt::UserRole + 2;         // its children were listed
constexpr int RoleSousDossiers = Qt::UserRole + 3;  // it may have children

constexpr QDir::Filters FiltreDossiers = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;

bool aDesSousDossiers(const QString &chemin) {
  // Looks for a first entry only, with the same filter as the listing, so that the indicator and
  // the later children agree.
  QDirIterator it(chemin, FiltreDossiers);
  return it.hasNext();
}

}  // namespace

// One node: counted by its model while it exists.
class NoeudDossier : public QStandardItem {
 public:
  NoeudDossier(ModeleDossiers *modèle, const QString &nom) : QStandardItem(nom), m_modèle(modèle) {
    ++m_modèle->m_vivants;
  }
  ~NoeudDossier() override { --m_modèle->m_vivants; }

 private:
  ModeleDossiers *m_modèle;
};

ModeleDossiers::ModeleDossiers(QObject *parent) : QStandardItemModel(parent) {}

ModeleDossiers::~ModeleDossiers() {
  // The nodes go while the count they update still exists.
  clear();
}

QStandardItem *ModeleDossiers::nœud(const QString &nom, const QString &chemin) {
  auto *n = new NoeudDossier(this, nom);
  n->setEditable(false);
  n->setData(chemin, RoleTag);
  n->setData(!chemin.isEmpty() && aDesSousDossiers(chemin), RoleSousDossiers);
  // A node without a path counts as listed from the start: fetchMore then leaves it alone, where
  // QDir would take an empty path for the current directory.
  n->setData(chemin.isEmpty(), RoleListe);
  if (!chemin.isEmpty()) n->setToolTip(chemin);
  return n;
}

void ModeleDossiers::remplir(const QString &nomRacine, const QList<RacineDossier> &racines) {
  clear();
  QStandardItem *racine = nœud(nomRacine, QString());
  for (const RacineDossier &r : racines) racine->appendRow(nœud(r.nom, r.chemin));
  appendRow(racine);
}

bool ModeleDossiers::hasChildren(const QModelIndex &parent) const {
  if (!parent.isValid()) return QStandardItemModel::hasChildren(parent);
  if (parent.data(RoleListe).toBool()) return rowCount(parent) > 0;
  // Not listed yet, so rowCount is still 0: the flag alone lets the view offer the expansion that
  // triggers fetchMore.
  return parent.data(RoleSousDossiers).toBool();
}

bool ModeleDossiers::canFetchMore(const QModelIndex &parent) const {
  return parent.isValid() && !parent.data(RoleListe).toBool();
}

void ModeleDossiers::fetchMore(const QModelIndex &parent) {
  QStandardItem *n = itemFromIndex(parent);
  if (!n || n->data(RoleListe).toBool()) return;
  // Set before the rows are added, so that a view reacting to them does not start a second
  // listing.
  n->setData(true, RoleListe);
  const QString chemin = n->data(RoleTag).toString();
  QStringList noms = QDir(chemin).entryList(FiltreDossiers, QDir::NoSort);
  QCollator ordre{QLocale(QLocale::French, QLocale::France)};
  ordre.setCaseSensitivity(Qt::CaseInsensitive);
  ordre.setNumericMode(true);
  std::sort(noms.begin(), noms.end(), [&](const QString &a, const QString &b) {
    const int c = ordre.compare(a, b);
    // Names the collator holds equal still need a fixed order: "Photos" and "photos" compare as 0,
    // then the plain comparison puts "Photos" first.
    return c != 0 ? c < 0 : a < b;
  });
  // The file system's root already ends with its slash: "/" gives "/mnt", and "/mnt" gives "/mnt/"
  // before the name.
  const QString base = chemin.endsWith(QLatin1Char('/')) ? chemin : chemin + QLatin1Char('/');
  for (const QString &nom : noms) n->appendRow(nœud(nom, base + nom));
  // None after all: the indicator goes.
  if (noms.isEmpty()) n->setData(false, RoleSousDossiers);
}

ArbreDossiers::ArbreDossiers(QWidget *parent) : QTreeView(parent), m_modele(new ModeleDossiers(this)) {
  setModel(m_modele);
  setHeaderHidden(true);
  setUniformRowHeights(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QTreeView::clicked, this, [this](const QModelIndex &i) { emit dossierClique(Tag(i)); });
}

QList<RacineDossier> ArbreDossiers::racinesBureau() {
  QList<RacineDossier> r;
  QStringList vus;
  auto ajouter = [&](const QString &nom, const QString &chemin) {
    if (chemin.isEmpty() || !QFileInfo(chemin).isDir()) return;
    const QString propre = QDir::cleanPath(chemin);
    // The first name given to a path wins: a desktop folder set to the home folder adds no second
    // node. Links are not resolved.
    if (vus.contains(propre)) return;
    vus << propre;
    r.append({nom, propre});
  };
  const QString maison = QDir::homePath();
  ajouter(QStringLiteral("Dossier personnel"), maison);
  const QString bureau = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  ajouter(QFileInfo(bureau).fileName(), bureau);
  const QString images = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  ajouter(QFileInfo(images).fileName(), images);
  ajouter(QStringLiteral("Système de fichiers"), QStringLiteral("/"));
  for (const QString &v : racinesAmovibles()) ajouter(QFileInfo(QDir::cleanPath(v)).fileName(), v);
  return r;
}

void ArbreDossiers::FillTree() { FillTree(QStringLiteral("Bureau"), racinesBureau()); }

void ArbreDossiers::FillTree(const QString &nomRacine, const QList<RacineDossier> &racines) {
  m_modele->remplir(nomRacine, racines);
  const QModelIndex racine = m_modele->index(0, 0);
  // Selecting by code does not emit clicked, so a refill sends no dossierClique.
  setCurrentIndex(racine);
  expand(racine);
}

QString ArbreDossiers::Tag(const QModelIndex &index) const {
  return index.isValid() ? index.data(ModeleDossiers::RoleTag).toString() : QString();
}
