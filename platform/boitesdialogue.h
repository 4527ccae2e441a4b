#pragma once
// The message and input boxes of platform/boites.h shown as Qt dialogs.

// Fills Boites::dialogues(); every program with windows calls it at start.
void brancherBoîtesDialogue();
