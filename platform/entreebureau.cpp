/*
 * Builds the text of a desktop entry. The values are checked for control characters before the
 * first line is composed, then each is escaped on its way in, so none can break out of its own
 * line.
 */
#include "platform/entreebureau.h"

bool valeurPortable(const QString &v) {
  for (QChar c : v)
    if (c.category() == QChar::Other_Control) return false;
  return true;
}

QString valeurTexte(const QString &v) {
  QString r = v;
  return r.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}

QString argumentExec(const QString &chemin) {
  QString q;
  // The path /a$b%c becomes "/a\$b%%c" in this loop and "/a\\$b%%c" once valeurTexte has run; a
  // single backslash in the path ends up as four.
  for (QChar c : chemin) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      q += QLatin1Char('\\');
    if (c == QLatin1Char('%')) q += QLatin1Char('%');
    q += c;
  }
  return valeurTexte(QLatin1Char('"') + q + QLatin1Char('"'));
}

std::optional<QByteArray> texteEntréeBureau(const EntréeBureau &e) {
  for (const QString *v : {&e.nom, &e.commentaire, &e.programme, &e.dossier, &e.icône, &e.catégories})
    if (!valeurPortable(*v)) return std::nullopt;
  // An empty path would otherwise give Exec an empty quoted argument.
  if (e.programme.isEmpty()) return std::nullopt;
  QString t;
  t += QStringLiteral("[Desktop Entry]\n");
  t += QStringLiteral("Type=Application\n");
  t += QStringLiteral("Version=1.0\n");
  t += QStringLiteral("Name=") + valeurTexte(e.nom) + QLatin1Char('\n');
  if (!e.commentaire.isEmpty()) t += QStringLiteral("Comment=") + valeurTexte(e.commentaire) + QLatin1Char('\n');
  t += QStringLiteral("Exec=") + argumentExec(e.programme) + QLatin1Char('\n');
  // TryExec holds a plain path, not a command line: no quotes, and "%" stays single.
  t += QStringLiteral("TryExec=") + valeurTexte(e.programme) + QLatin1Char('\n');
  if (!e.dossier.isEmpty()) t += QStringLiteral("Path=") + valeurTexte(e.dossier) + QLatin1Char('\n');
  if (!e.icône.isEmpty()) t += QStringLiteral("Icon=") + valeurTexte(e.icône) + QLatin1Char('\n');
  if (!e.catégories.isEmpty()) t += QStringLiteral("Categories=") + valeurTexte(e.catégories) + QLatin1Char('\n');
  t += QStringLiteral("Terminal=false\n");
  return t.toUtf8();
}
