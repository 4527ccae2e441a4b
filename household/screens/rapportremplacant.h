#pragma once
// A small stand-in for the asset report "rapport1" (screen 3) while the
// program has none: it does on opening what the report does (the portfolio
// section loaded when another one is in memory, DernierBilan 3) and offers
// only "Fermer". The real report replaces it by registering under the same name.
void enregistrerRapportRemplaçant();

