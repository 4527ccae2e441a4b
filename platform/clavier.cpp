/*
 * Reads Caps Lock from the X server through a function looked up at run time, unless a fixed state
 * overrides it, and tells editing shortcuts from typing by their modifiers.
 */
#include "platform/clavier.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <dlfcn.h>

namespace {
int verrouFixé = -1;

// XkbGetIndicatorState from the X library the display already loaded.
using FonctionIndicateurs = int (*)(void *, unsigned int, unsigned int *);
FonctionIndicateurs fonctionIndicateurs() {
  static FonctionIndicateurs f = [] {
    // RTLD_NOLOAD yields a handle only if the library is already in the process; the result, null
    // included, is kept for the run.
    void *bib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    return bib ? reinterpret_cast<FonctionIndicateurs>(dlsym(bib, "XkbGetIndicatorState")) : nullptr;
  }();
  return f;
}
}  // namespace

bool Clavier::verrouMajuscules() {
  if (verrouFixé >= 0) return verrouFixé == 1;
  auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display()) return false;
  const FonctionIndicateurs f = fonctionIndicateurs();
  if (!f) return false;
  unsigned int indicateurs = 0;
  constexpr unsigned int ClavierPrincipal = 0x100;  // XkbUseCoreKbd
  if (f(x11->display(), ClavierPrincipal, &indicateurs) != 0) return false;
  return (indicateurs & 1u) != 0;
}

void clavier_essai::fixerVerrouMajuscules(int état) { verrouFixé = état; }

bool Clavier::raccourciÉdition(const QKeyEvent *k) {
  // Shift and keypad bits are dropped before an exact comparison: Ctrl+Shift passes, Ctrl+Alt does
  // not.
  const Qt::KeyboardModifiers m = k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  return m == Qt::ControlModifier;
}
