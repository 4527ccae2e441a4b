/*
 * Hands mail and web addresses to the desktop's programs, or records them while tests ask for it.
 * OuvrirPageWeb makes its stricter checks, then goes through OuvrirAdresse, so both obey the
 * recording switch.
 */
#include "platform/liens.h"

#include <QDesktopServices>

namespace {
bool g_enregistrer = false;
QStringList g_ouvertes;
}  // namespace

namespace liens_essai {
void enregistrer(bool oui) { g_enregistrer = oui; }
QStringList ouvertes() { return g_ouvertes; }
void réinitialiser() {
  g_enregistrer = false;
  g_ouvertes.clear();
}
}  // namespace liens_essai

bool OuvrirAdresse(const QUrl &adresse) {
  const QString s = adresse.scheme().toLower();
  if (!adresse.isValid() || (s != QLatin1String("mailto") && s != QLatin1String("http") && s != QLatin1String("https")))
    return false;
  if (g_enregistrer) {
    g_ouvertes.append(adresse.toString(QUrl::FullyEncoded));
    return true;
  }
  return QDesktopServices::openUrl(adresse);
}

bool OuvrirPageWeb(const QString &adresse) {
  // StrictMode rejects a malformed address, which the default mode would try to repair.
  const QUrl url(adresse.trimmed(), QUrl::StrictMode);
  const QString s = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (s != QLatin1String("http") && s != QLatin1String("https")))
    return false;
  return OuvrirAdresse(url);
}
