#pragma once
// Waits for an event (a condition come true, a window active, a process
// ended, a signal) with one bound for every test: generous for a loaded
// machine under the sanitizers. Nothing here waits a fixed time; a wait
// that gives up says what it waited for.
#include <QByteArray>
#include <QtTest>

namespace attente {

// The bound of every wait, in milliseconds. A test function waits this long
// at most on one event; Qt Test's function watchdog and CTest's timeout
// (tests/CMakeLists.txt) leave room for several.
inline constexpr int Borne = 180000;

inline QByteArray abandon(const char *quoi) {
  return QByteArrayLiteral("gave up after ") + QByteArray::number(Borne / 1000) + " s waiting for: " + quoi;
}

}  // namespace attente

// Waits until expr is true; fails the test, naming it, once the bound is past.
#define ATTENDRE(expr)                                                     \
  do {                                                                     \
    if (!QTest::qWaitFor([&]() -> bool { return bool(expr); }, attente::Borne)) \
      QFAIL(attente::abandon(#expr).constData());                          \
  } while (false)

// The same, with a message of the test's own after the expression.
#define ATTENDRE2(expr, message)                                           \
  do {                                                                     \
    if (!QTest::qWaitFor([&]() -> bool { return bool(expr); }, attente::Borne)) \
      QFAIL((attente::abandon(#expr) + " (" + QByteArray(message) + ")").constData()); \
  } while (false)

// Waits until actual == expected, then compares them as QCOMPARE does (the
// two values are shown when the bound passed first).
#define ATTENDRE_EGAL(actual, expected)                                     \
  do {                                                                      \
    if (!QTest::qWaitFor([&]() -> bool { return bool((actual) == (expected)); }, attente::Borne)) \
      qWarning("%s", attente::abandon(#actual " == " #expected).constData()); \
    QCOMPARE(actual, expected);                                             \
  } while (false)
