#pragma once
// A tree of folders to pick a folder from: under a root that stands for the
// desktop (the home folder, the desktop and pictures folders, the file
// system's root and the mounted volumes). Folders only, hidden ones
// included, files never. A folder's children are listed at its first
// expansion, in a stable, human order (letters regardless of case, numbers
// by value), and stay after a collapse; a folder that turns out to have none
// loses its expand indicator. Each node's tag is its folder path, empty for
// the virtual root. The listing is synchronous.
#include <QList>
#include <QStandardItemModel>
#include <QString>
#include <QTreeView>

struct RacineDossier {
  QString nom;     // the text of the node
  QString chemin;  // the folder
};

class ModeleDossiers : public QStandardItemModel {
  Q_OBJECT
 public:
  static constexpr int RoleTag = Qt::UserRole + 1;
  explicit ModeleDossiers(QObject *parent = nullptr);
  ~ModeleDossiers() override;

  // Empties the model, then a virtual root with a node for each folder.
  void remplir(const QString &nomRacine, const QList<RacineDossier> &racines);
  // Nodes that exist now (a refill leaves none of the old tree behind).
  int nœudsVivants() const { return m_vivants; }

  bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
  bool canFetchMore(const QModelIndex &parent) const override;
  void fetchMore(const QModelIndex &parent) override;

 private:
  friend class NoeudDossier;
  QStandardItem *nœud(const QString &nom, const QString &chemin);
  int m_vivants = 0;
};

class ArbreDossiers : public QTreeView {
  Q_OBJECT
 public:
  explicit ArbreDossiers(QWidget *parent = nullptr);

  // Empties the tree and fills it from the desktop's root, which is selected
  // and expanded.
  void FillTree();
  void FillTree(const QString &nomRacine, const QList<RacineDossier> &racines);
  // The desktop's folders that exist here: home, desktop, pictures, "/" and
  // the mounted volumes (each once).
  static QList<RacineDossier> racinesBureau();

  // The folder path of a node, "" for a virtual one.
  QString Tag(const QModelIndex &index) const;
  ModeleDossiers *modele() const { return m_modele; }

 signals:
  // A node was clicked: its tag.
  void dossierClique(const QString &chemin);

 private:
  ModeleDossiers *m_modele;
};
