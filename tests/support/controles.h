#pragma once
// The screen tests' helpers: typing and choosing as a user does, and what a
// user sees of a screen's balloons and fonts (widget side of tests/support).
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QFont;
class QWidget;
// Screen grab to PNG, only when FOYALIS_CAPTURES names a folder (written
// there as nom); true when nothing was asked or the grab was written.
bool capturer(QWidget *w, const QString &nom);

// Key presses carrying any character (QTest::keyClicks takes only ASCII).
void frapper(QWidget *w, const QString &texte);

class QComboBox;
// Chooses texte in a combo box as a user does: a click opens its list, the
// arrow keys go to the entry (matched regardless of case, once the list is
// open), Enter takes it. False when the list did not open or has no such
// entry (the list is then closed by Escape).
bool choisirDansListe(QComboBox *c, const QString &texte);

class EcranMotPasse;
// Runs f once the password window shows (it is asked inside the click that
// opens it, after that click's own events, and a box may run in between)
// and is the active window.
void quandMotPasse(std::function<void(EcranMotPasse *)> f);

// The controls of ecran a balloon must leave uncovered, on show: buttons,
// text and combo boxes, grids and lists, labels with a text; the balloon's
// own children and the insides of grids and combos do not count.
QList<QWidget *> contrôlesÀDécouvert(QWidget *bulle, QWidget *ecran);
// The first of them that the balloon bulle lies over, or nullptr. The
// balloon may lie in the main window's area beside the screen.
QWidget *contrôleSousBulle(QWidget *bulle, QWidget *ecran);

// Whether a box of bulle's size could stand next to ancre (in ecran's
// pixels; no farther from it than its own smaller side), inside the screen or the
// main window's area around it, over no control of the screen.
bool placeLibrePrès(QWidget *bulle, QWidget *ecran, const QRect &ancre);
// What a user would find wrong with the balloon bulle that ecran shows for
// ancre (in ecran's pixels: the control it tells of, or the place its design
// gives it), empty when nothing: hidden or without text, over the control it
// tells of, over another control of the screen while a free place lies next
// to ancre (none free there, it covers what it must), not wholly inside the
// screen (or inside the main window's area when it was lent to it), or
// farther from ancre than its own smaller side (its height, mostly).
QString défautBulle(QWidget *bulle, QWidget *ecran, const QRect &ancre);
QString défautBulle(QWidget *bulle, QWidget *ecran, QWidget *ancre);
// What is wrong with a screen's controls' font at a factor, empty when
// nothing: the caption "Noms des fichiers" set in it stands higher than 195
// twips x the factor on the display (15 a pixel), or it is below 8 x the
// factor while one point more would not stand higher.
QString défautTaillePolice(const QFont &police, double facteur);
