#pragma once
// The window manager's part that the offscreen platform lacks, installed in
// every test program at the application's start (support.cpp). A window
// that held the activation and hides (a dialog, a separate screen or tool
// window, or a popup: a menu, a combo box's list, a completer, which on a
// display never takes it) gives the activation back, before its hide
// returns, to the window that had it when it showed (or to the one before,
// when that one is gone).
void installerGestionnaireFenetres();
