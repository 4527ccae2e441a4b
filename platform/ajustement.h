#pragma once
// Fitting captions into their controls.
#include <QFont>
#include <QMargins>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTextEdit;
class QRect;
class QWidget;

// The largest size, from taille down to 1, at which texte in Formes::police()
// plus a 20-twip margin fits in largeur twips.
int TaillePoliceQuiTient(const QString &texte, int taille, double largeur);

// A caption as drawn: "&&" is one "&", a single "&" marks the access key.
QString sansAccélérateur(const QString &t);

// The room a line edit leaves to its text, in its own pixels.
QRect placeDansLigne(const QLineEdit *t);

// From now on every label, push button, check box and option button of the
// application, and the box of every editable list, shows its caption whole: before it paints, when the caption
// does not fit its box in the font the screen gave it, the font steps down
// until it does (the screen's own font comes back when the text fits again).
void installerAjustementTextes();
// The same fitting of one control at once (a screen that measures itself).
void ajusterTexte(QWidget *w);

// How far a text's ink reaches beyond the font's ascent and descent, in
// pixels: top() the accents of capitals of its first line, bottom() the
// cedillas and descenders of its last. With no text, what any text may
// need: "ÉÈÊÀÇ" above, "gjpqyÇç" below.
QMargins débordEncre(const QFont &f, const QString &texte = QString());
// The height one line of any text takes: height() and that overflow.
int hauteurEncre(const QFont &f);
// Several lines of one text, broken or wrapped: each line takes the ink's
// full extent of the font (the accents of capitals to the descenders) and
// one blank pixel row keeps it apart from the next.
int pasDesLignes(const QFont &f);
// The lines of texte ("\n" breaks) in f, wrapped at word boundaries within
// largeur pixels (0: not wrapped), as a label lays them out.
QStringList lignesDuTexte(const QFont &f, const QString &texte, int largeur = 0);
// The room n lines take at that pitch, the blank row after the last one left out.
int hauteurDesLignes(const QFont &f, int n);
// Whether texte's lines (wrapped within the box when retour) stand in the
// box at that pitch; none for a text of one line.
std::optional<bool> lignesTiennent(const QFont &f, const QString &texte, const QSize &boîte, bool retour);
// The size of texte's lines at that pitch (largeur as lignesDuTexte's).
QSize tailleDesLignes(const QFont &f, const QString &texte, int largeur = 0);
// Draws texte of several lines at that pitch in r: flags are drawText's
// (alignment, Qt::TextWordWrap); ligne draws one line, aligned as asked
// across, at the top of the rectangle it is given. False, and nothing drawn,
// for a single line or lines that r cannot hold at that pitch.
bool dessinerLignes(const QFont &f, const QRect &r, int flags, const QString &texte,
                    const std::function<void(const QRect &, const QString &)> &ligne);
// A balloon's label at its text's size: room for the accents of its
// capitals and its cedillas, which the style moves into it, and its lines
// apart.
void mesurerÉtiquetteBulle(QLabel *l);
// texte as a rich text at that pitch, its accents whole on its first line
// and its descenders on its last, for a label that lays out its text as a
// document (a message box's): what it holds is never read as markup.
QString texteEnLignes(const QFont &f, const QString &texte);
// Keeps the lines of what t holds and of what is typed into it at that
// pitch, the accents of its first line whole.
void espacerLignes(QTextEdit *t);
// The smallest font a text steps down to from départ: its size less two
// points, never below 7 points (départ itself when it is smaller).
QFont policePlancher(const QFont &départ);
// Steps f down half a point at a time (a pixel for a font in pixels) until
// tient(f), never below policePlancher(f). False when the text still does
// not fit at the floor (f is then the floor).
bool réduireJusquÀTenir(QFont &f, const std::function<bool(const QFont &)> &tient);
