// Run by the install: writes the application-menu entry of foyalis and its
// icon. Arguments: the program folder. The entry goes to
// $XDG_DATA_HOME/applications/foyalis.desktop (else ~/.local/share/...), the
// icon beside the programs (foyalis.png).
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <optional>

#include "platform/apparence.h"
#include "platform/chemins.h"
#include "platform/entreebureau.h"

namespace {
void dire(const QString &texte) { std::fprintf(stderr, "%s\n", texte.toLocal8Bit().constData()); }
}  // namespace

int main(int argc, char **argv) {
  // No display is needed to draw the icon.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    dire(QStringLiteral("usage : foyalis_entree_menu <dossier du programme>"));
    return 2;
  }
  const QString dossier = QDir::cleanPath(QDir(args[1]).absolutePath());
  QString données = qEnvironmentVariable("XDG_DATA_HOME");
  if (données.isEmpty() || !QDir::isAbsolutePath(données)) données = QDir::homePath() + QStringLiteral("/.local/share");
  const QString entrée = données + QStringLiteral("/applications/foyalis.desktop");

  EntréeBureau e;
  e.nom = QStringLiteral("Foyalis");
  e.commentaire = QStringLiteral("Gestion de la maison : placements, budget, agenda, albums");
  e.programme = dossier + QStringLiteral("/foyalis");
  e.dossier = dossier;
  e.icône = dossier + QStringLiteral("/foyalis.png");
  e.catégories = QStringLiteral("Office;Finance;");
  const std::optional<QByteArray> texte = texteEntréeBureau(e);
  if (!texte) {
    // The programs are installed all the same; only the menu lacks them.
    dire(QStringLiteral("Entrée du menu non écrite : le nom du dossier du programme contient un caractère de "
                        "commande (retour à la ligne, tabulation…) qu'une entrée de menu ne peut pas porter."));
    return 0;
  }
  QByteArray png;
  QBuffer tampon(&png);
  tampon.open(QIODevice::WriteOnly);
  if (!iconeProgramme(Programme::Foyalis).pixmap(128).toImage().save(&tampon, "PNG") ||
      !remplacerFichier(e.icône, png)) {
    dire(QStringLiteral("L'icône de Foyalis n'a pas pu être écrite : ") + e.icône);
    return 1;
  }
  if (!QDir().mkpath(QFileInfo(entrée).absolutePath()) || !remplacerFichier(entrée, *texte)) {
    dire(QStringLiteral("L'entrée du menu n'a pas pu être écrite : ") + entrée);
    return 1;
  }
  return 0;
}
