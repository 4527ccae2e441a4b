#pragma once
// The printer's output (platform/imprimante.h) through Qt Print Support:
// the default printer and PDF files.

// Fills sortieImpression(); every program with windows calls it at start.
void brancherSortieImprimante();
