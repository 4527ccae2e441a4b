#include "platform/liens.h"

#include <QDesktopServices>

bool OuvrirAdresse(const QUrl &adresse) {
  const QString s = adresse.scheme().toLower();
  if (!adresse.isValid() || (s != QLatin1String("mailto") && s != QLatin1String("http") && s != QLatin1String("https")))
    return false;
  return QDesktopServices::openUrl(adresse);
}
