#pragma once
// The keyboard's lock state: whether Caps Lock is on. On an X11 display the
// keyboard's indicators are asked; elsewhere it reads as off, so that the
// modifier keys still work alone.
class QKeyEvent;

namespace Clavier {
bool verrouMajuscules();
// A key that a line box takes as an editing command and never as text: Ctrl,
// with or without Shift. With Alt or Meta a key still types its character.
bool raccourciÉdition(const QKeyEvent *k);
}  // namespace Clavier

namespace clavier_essai {
// -1: the real keyboard; 0 or 1: Caps Lock as the test says.
void fixerVerrouMajuscules(int état);
}  // namespace clavier_essai
