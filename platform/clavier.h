#pragma once
// The keyboard's lock state: whether Caps Lock is on. On an X11 display the
// keyboard's indicators are asked; elsewhere it reads as off, so that the
// modifier keys still work alone.
namespace Clavier {
bool verrouMajuscules();
}  // namespace Clavier

namespace clavier_essai {
// -1: the real keyboard; 0 or 1: Caps Lock as the test says.
void fixerVerrouMajuscules(int état);
}  // namespace clavier_essai
