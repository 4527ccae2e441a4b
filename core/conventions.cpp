/*
 * Hands out four process-wide objects, each a function-local static built on first use, so none
 * can be reached before it exists. The last two come back by mutable reference: what one caller
 * stores, later callers see.
 */
#include "core/conventions.h"

const std::array<QColor, 25> &Couleurs() {
  static const std::array<QColor, 25> c = {
      QColor(0, 255, 192),   QColor(0, 192, 0),     QColor(255, 192, 192), QColor(128, 255, 128),
      QColor(0, 192, 192),   QColor(255, 255, 0),   QColor(0, 255, 0),     QColor(128, 128, 0),
      QColor(224, 0, 128),   QColor(128, 255, 255), QColor(0, 255, 255),   QColor(0, 0, 255),
      QColor(192, 128, 192), QColor(255, 128, 128), QColor(255, 128, 255), QColor(255, 0, 255),
      QColor(192, 0, 192),   QColor(255, 0, 0),     QColor(192, 0, 0),     QColor(0, 128, 128),
      QColor(255, 255, 255), QColor(128, 255, 192), QColor(192, 192, 192), QColor(128, 128, 128),
      QColor(255, 128, 0)};
  return c;
}

const std::array<QString, 4> &Polices() {
  static const std::array<QString, 4> p = {QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                           QStringLiteral("Ms Sans Serif"), QStringLiteral("Tahoma")};
  return p;
}

TableAdresses &AdressesInternet() {
  // Field first, then market: t[field][market]. Entries start as empty byte arrays.
  static TableAdresses t;
  return t;
}

std::function<void(const QString &)> &LecteurAdressesInternet() {
  // Empty at first; calling it while unset would throw.
  static std::function<void(const QString &)> f;
  return f;
}
