#pragma once
// The album screen's view mode apart from its window: the photos and bytes of
// each section, the size texts of the burn folder and the tooltips of the
// two buttons that act on the chosen sections.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

// Photos counted and their bytes, indexed by section code less 44 (codes 45
// to 245; 0..210).
struct ComptesSections {
  std::array<int, 211> photos{};
  std::array<double, 211> octets{};
};
// The records from offset 6800 while below the text's length less 100: each
// photo of the album folder that can be measured counts for its section.
ComptesSections CompterPhotosSections(const QByteArray &texte, const QString &dossierPhotosAlbum);

// A size as the tooltips write it: megabytes truncated to two decimals
// ("Meg"), past 999 gigabytes ("Gig"), "," for the point with a "0" before
// it below 1, an "s" from 2 ("1,5 Meg", "2,32 Megs", "0 Meg").
QByteArray TailleAlbum(double octets);

// The two tooltips, between the blanks of the margin. photos and sections:
// counted over the chosen sections; the sizes in bytes.
QString BulleVisionnerSections(int photos, int sections);
struct TaillesGravure {
  double lecteur = 0;          // the player's files
  double longueurFichier = 0;  // the album file read last
  double gravure = 0;          // the burn folder now
  double calculée = 0;         // the burn folder with the chosen sections
};
QString BulleGraverSections(const TaillesGravure &t, int photos);
