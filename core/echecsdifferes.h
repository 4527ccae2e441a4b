#pragma once
// Whether an ÉchecsÉcritureDifférés (core/magasins.h) lives: a failed write
// is then collected for its caller, not told.
bool échecsÉcritureDifférésEnCours();
