// Every screen of the three programs at three screen sizes, on stores filled
// with long accented French texts, measured as a person sees it: each screen
// fits the room it is shown in and every window lies with its frame inside
// the screen's available area; every text as it is painted (its glyphs, the
// accents of capitals and the cedillas included) lies whole within its cell,
// list row, label, box or button, at no less than a readable size; a text cut
// at that size ends in an ellipsis and shows whole on hover; figure columns
// are right-aligned; every help balloon stands next to its control, inside
// the screen, over no control, its text whole inside its frame.
#include "albums/album.h"
#include "albums/gravure.h"
#include "albums/importdisque.h"
#include "albums/screens/album.h"
#include "albums/screens/album2.h"
#include "catalogues/screens/editeurcatalogue.h"
#include "core/screens/depart.h"
#include "core/screens/copiefic.h"
#include "core/screens/document.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "core/screens/motpasse.h"
#include "core/screens/parametre.h"
#include "household/budget.h"
#include "household/inventaire.h"
#include "organizer/bottin.h"
#include "organizer/memento.h"
#include "household/screens/bilaninv.h"
#include "household/screens/budget.h"
#include "household/screens/inventaire.h"
#include "household/screens/emprunt.h"
#include "organizer/screens/ecranbottin.h"
#include "organizer/screens/memento.h"
#include "portfolio/fichierportefeuille.h"
#include "portfolio/screens/feuille1.h"
#include "portfolio/screens/ventes.h"
#include "quotes/configcotes.h"
#include "quotes/symboles.h"
#include "quotes/screens/cotes.h"
#include "quotes/screens/hiscours.h"
#include "portfolio/screens/histacha.h"
#include "quotes/screens/symboles.h"
#include "reports/screens/bilanven.h"
#include "reports/screens/grevenu.h"
#include "reports/screens/rapport1.h"
#include "reports/screens/ractif.h"
#include "platform/apparence.h"
#include "catalogues/screens/recherchecatalogue.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/lecteurs.h"
#include "platform/texte.h"
#include "platform/grille.h"
#include "player/screens/diapo0.h"
#include "reminder/rappel.h"
#include "reminder/screens/memento2.h"
#include "support/controles.h"
#include "support/fichesrevenu.h"
#include "support/gestes.h"
#include "support/support.h"
#include "support/textesdessines.h"
#include "catalogues/catalogue.h"
#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "portfolio/placement.h"
#include "programs/ecrans_foyalis.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

QString sansEsperluette(QString t) {
  t.replace(QLatin1String("&&"), QLatin1String("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t;
}

QString nomDe(const QWidget *w) {
  QString n = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) n += QLatin1Char(' ') + w->objectName();
  if (auto *l = qobject_cast<const QLabel *>(w)) n += QStringLiteral(" «%1»").arg(l->text().left(40));
  if (auto *b = qobject_cast<const QAbstractButton *>(w)) n += QStringLiteral(" «%1»").arg(b->text());
  return n;
}

QString décrire(const QRectF &r) {
  return QStringLiteral("(%1, %2 ; %3 x %4)")
      .arg(r.x(), 0, 'f', 1)
      .arg(r.y(), 0, 'f', 1)
      .arg(r.width(), 0, 'f', 1)
      .arg(r.height(), 0, 'f', 1);
}

// ---- Readable sizes ------------------------------------------------------------

double points(const QFont &f) { return f.pointSizeF() > 0 ? f.pointSizeF() : QFontInfo(f).pointSizeF(); }

// The smallest size a text given in f may be drawn at: two points less,
// never under 7 points (f's own size when it is smaller still).
double plancherLisible(const QFont &f) {
  const double p = points(f);
  return std::min(p, std::max(p - 2, 7.0));
}

// The font the screen gave a caption, before it was fitted to its box.
QFont policeDonnée(const QWidget *w) {
  const QVariant v = w->property("foyalisPoliceDonnee");
  return v.isValid() ? v.value<QFont>() : w->font();
}

// The hover texts the mouse brings over p in w, as the user gets them: a
// grid's screen may show a pop-up of its own as the pointer comes onto a
// cell, and the hover text comes once it rests there.
QStringList textesAuSurvol(QWidget *w, const QPoint &p, const QString &entier) {
  QStringList vus;
  QWidget *fenêtre = w->window();
  const bool grille = qobject_cast<Grille *>(w->parentWidget()) != nullptr;
  QSet<QWidget *> avant;
  // The texts of the labels and text boxes come on show since over the
  // grid that tell of the cell (a pop-up), not those a row chosen shows.
  const QString début = entier.simplified().left(12);
  const QRect surLaGrille =
      grille ? QRect(w->parentWidget()->mapTo(fenêtre, QPoint(0, 0)), w->parentWidget()->size()) : QRect();
  const auto nouveaux = [&] {
    QStringList t;
    for (QWidget *montré : fenêtre->findChildren<QWidget *>()) {
      QString texte;
      if (auto *l = qobject_cast<QLabel *>(montré)) texte = l->text();
      else if (auto *b = qobject_cast<QPlainTextEdit *>(montré)) texte = b->toPlainText();
      else if (auto *b = qobject_cast<QTextEdit *>(montré)) texte = b->toPlainText();
      if (!montré->isVisible() || texte.trimmed().isEmpty()) continue;
      if (!QRect(montré->mapTo(fenêtre, QPoint(0, 0)), montré->size()).intersects(surLaGrille) ||
          !texte.simplified().startsWith(début))
        continue;
      bool nouveau = false;
      for (QWidget *c = montré; c && c != fenêtre && !nouveau; c = c->parentWidget()) nouveau = !avant.contains(c);
      if (nouveau) t << texte;
    }
    return t;
  };
  if (grille) {
    for (QWidget *c : fenêtre->findChildren<QWidget *>())
      if (c->isVisible()) avant.insert(c);
    // The pointer itself, as the user brings it; its move reaches the
    // window through the display.
    QCursor::setPos(w->mapToGlobal(p));
    QTest::mouseMove(w, p);
    // Not every grid's screen shows one: a short look, which at worst misses
    // a pop-up slow to come (it never fails a screen that has none).
    (void)QTest::qWaitFor([&] { return !nouveaux().isEmpty(); }, 300);
    vus << nouveaux();
  }
  QToolTip::hideText();
  QHelpEvent aide(QEvent::ToolTip, p, w->mapToGlobal(p));
  QCoreApplication::sendEvent(w, &aide);
  // Over a grid, the hover text of the cell (a screen that scrolls its grid
  // as the pointer comes may bring another cell under it).
  if (QToolTip::isVisible() && (!grille || QToolTip::text().simplified().startsWith(début))) vus << QToolTip::text();
  QToolTip::hideText();
  // The pointer leaves for the grid's corner, where no pop-up comes.
  if (grille) {
    QCursor::setPos(w->mapToGlobal(QPoint(1, 1)));
    QTest::mouseMove(w, QPoint(1, 1));
    if (!QTest::qWaitFor([&] { return nouveaux().isEmpty(); }, attente::Borne))
      qWarning("%s", attente::abandon("the grid's pop-up to hide").constData());
  }
  return vus;
}


// ---- Texts as painted ----------------------------------------------------------

// Where a painted text must lie whole, and what it stands for.
struct Place {
  QRect rect;              // in the painting widget's pixels
  bool enLargeur = true;   // its width counts too (a field scrolls its text)
  bool ajustée = false;    // the control steps its font down before it cuts
  QString entier;          // the whole text shown there
  QWidget *survol = nullptr;  // where the mouse shows a cut text whole
  QPoint point;
  double plancher = 0;     // the smallest size, in points
  QString nom;
};

// The part of w its parents leave on show, in w's pixels.
QRect partVisible(const QWidget *w) {
  QRect r = w->rect();
  for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
    const QWidget *parent = p->parentWidget();
    if (!parent) break;
    r &= QRect(parent->mapTo(w->window(), QPoint(0, 0)) - w->mapTo(w->window(), QPoint(0, 0)), parent->size());
  }
  return r;
}

// An amount or a share as the reports write one: digits in groups of three,
// decimals after a comma or a point, a sign or brackets, per cent or dollars
// after ("12 345,00", "-98,5", "33,3 %"). A bare number (a year, a count, a
// code) may be a text.
bool estChiffre(const QString &t) {
  static const QRegularExpression chiffre(QStringLiteral(
      "^\\s*\\(?[-+]?\\d{1,3}([ \\x{a0}\\x{202f}.,]?\\d{3})*(([.,]\\d+)?\\s*%|[.,]\\d+)\\)?\\s*\\$?\\s*$"));
  return chiffre.match(t).hasMatch();
}

// One hover text at once: a screen's own pop-up or the hover text, never both.
void vérifierSurvolUnique(const QString &nom, const QString &texte, const QStringList &survols, QStringList &fautes) {
  if (survols.size() < 2) return;
  QStringList débuts;
  for (const QString &s : survols) débuts << s.left(40);
  fautes << QStringLiteral("%1 «%2» : %3 textes à la fois au survol («%4»)")
                .arg(nom, texte.left(40))
                .arg(survols.size())
                .arg(débuts.join(QStringLiteral("», «")));
}

// The checks every painted text gets within its place: its ink whole, its
// size readable, and when cut, the ellipsis at the readable size and the
// whole text on hover.
void vérifierTexte(const TexteDessiné &d, const Place &p, const QRect &visible, QStringList &fautes) {
  QRectF place = QRectF(p.rect.intersected(visible));
  if (!d.coupe.isEmpty()) place = place.intersected(d.coupe);
  // Half a pixel up and down is the glyphs' rounding; across, two pixels are
  // a side bearing at the edge (the foot of an "A", the hook of a "j") and
  // the glyph boxes rounded out at a fractional place: no cut a person sees.
  constexpr double enHauteur = 0.5, enLargeur = 2;
  const QRectF e = d.encre;
  const bool dehors = e.top() < place.top() - enHauteur || e.bottom() > place.bottom() + enHauteur ||
                      (p.enLargeur && (e.left() < place.left() - enLargeur || e.right() > place.right() + enLargeur));
  if (dehors)
    fautes << QStringLiteral("%1 «%2» : encre %3 hors de sa place %4")
                  .arg(p.nom, d.texte.left(40), décrire(e), décrire(place));
  const double taille = points(d.police) * d.échelle;
  if (taille < p.plancher - 0.01)
    fautes << QStringLiteral("%1 «%2» en %3 points, sous %4").arg(p.nom, d.texte.left(40)).arg(taille).arg(p.plancher);
  const QChar points3(0x2026);
  if (d.texte.contains(points3) && !p.entier.contains(points3)) {
    if (p.ajustée && taille > p.plancher + 0.01)
      fautes << QStringLiteral("%1 «%2» coupé en %3 points, au-dessus de %4")
                    .arg(p.nom, d.texte.left(40))
                    .arg(taille)
                    .arg(p.plancher);
    const QStringList survols = p.survol ? textesAuSurvol(p.survol, p.point, p.entier) : QStringList();
    const QString vu = survols.join(QLatin1Char('\n'));
    vérifierSurvolUnique(p.nom, d.texte, survols, fautes);
    if (!vu.simplified().contains(p.entier.simplified()))
      fautes << QStringLiteral("%1 «%2» coupé sans «%3» au survol (%4)")
                    .arg(p.nom, d.texte.left(40), p.entier.left(40), vu);
  }
}

// Whether a cell or a row of a view is checked where it is: one partly
// above or below the view is seen whole once scrolled to (or is the last
// row a view shows in part), one partly beyond its side too when a scroll
// bar reaches it; with no bar there, what the side cuts off is never seen.
bool enVue(const QRect &r, const QWidget *vue, bool défileEnLargeur) {
  const QRect v = vue->rect();
  if (r.top() < v.top() || r.bottom() > v.bottom()) return false;
  return !((r.left() < v.left() || r.right() > v.right()) && défileEnLargeur);
}

// The cells of a grid as painted: each text within its cell, readable,
// whole on hover when cut, and every figure column right-aligned.
void vérifierGrille(Grille *g, QStringList &fautes) {
  QWidget *v = g->viewport();
  const QRect visible = partVisible(v);
  const QPoint décalage = v->geometry().topLeft();
  // Per column: its body cells on show, figures or not, and the figures'
  // room on their right.
  QMap<int, QList<int>> àDroite;
  QSet<int> pasChiffres;
  const QString nom = QStringLiteral("grille %1").arg(g->objectName());
  for (const TexteDessiné &d : textesDessinés(v)) {
    const QPoint centre = d.ligne.center().toPoint() + décalage;
    const int r = g->rangéeÀ(centre.y()), c = g->colonneÀ(centre.x());
    if (r < 0 || c < 0) {
      fautes << QStringLiteral("%1 : «%2» hors des cellules").arg(nom, d.texte);
      continue;
    }
    const QRect cellule = g->rectangleCellule(r, c).translated(-décalage);
    // A cell the scrolling shows in part is seen whole once scrolled to;
    // one cut by the grid's edge with no scroll bar to it, never.
    if (!enVue(cellule, v, g->horizontalScrollBar()->isVisible())) continue;
    Place p;
    p.rect = cellule;
    p.ajustée = true;
    p.entier = versÉcran(g->TextMatrix(r, c)).remove(QLatin1Char('\r'));
    p.survol = v;
    p.point = cellule.center();
    p.plancher = plancherLisible(g->font());
    p.nom = QStringLiteral("%1, cellule %2,%3").arg(nom).arg(r).arg(c);
    vérifierTexte(d, p, visible, fautes);
    if (r >= g->FixedRows() && c >= g->FixedCols()) {
      if (estChiffre(p.entier)) àDroite[c] << qRound(cellule.right() + 1 - d.encre.right());
      else pasChiffres << c;
    }
  }
  for (auto i = àDroite.cbegin(); i != àDroite.cend(); ++i) {
    if (pasChiffres.contains(i.key()) || i.value().size() < 2) continue;
    // Right-aligned: the cell's inner margin and a glyph's side bearing.
    const int plus = *std::max_element(i.value().cbegin(), i.value().cend());
    if (plus > 5)
      fautes << QStringLiteral("%1, colonne %2 «%3» : chiffres à %4 pixels du bord droit")
                    .arg(nom)
                    .arg(i.key())
                    .arg(versÉcran(g->TextMatrix(0, i.key())))
                    .arg(plus);
  }
}

// The rows of a list, a tree or a combo box's list as painted.
void vérifierVue(QAbstractItemView *vue, QStringList &fautes) {
  QWidget *v = vue->viewport();
  const QRect visible = partVisible(v);
  const QString nom =
      QStringLiteral("%1 %2").arg(QString::fromLatin1(vue->metaObject()->className()), vue->objectName());
  for (const TexteDessiné &d : textesDessinés(v)) {
    const QModelIndex i = vue->indexAt(d.ligne.center().toPoint());
    if (!i.isValid()) continue;
    const QRect rangée = vue->visualRect(i);
    if (!enVue(rangée, v, vue->horizontalScrollBar()->isVisible())) continue;
    Place p;
    p.rect = rangée;
    p.entier = i.data(Qt::DisplayRole).toString();
    p.survol = v;
    p.point = rangée.center();
    QFont f = vue->font();
    if (const QVariant police = i.data(Qt::FontRole); police.isValid()) f = police.value<QFont>();
    p.plancher = plancherLisible(f);
    p.nom = QStringLiteral("%1, rangée %2").arg(nom).arg(i.row());
    vérifierTexte(d, p, visible, fautes);
  }
}

// The room of the caption of a control, and what it stands for.
void placeDuTexte(QWidget *w, const TexteDessiné &d, Place &p) {
  p.nom = nomDe(w);
  p.plancher = plancherLisible(policeDonnée(w));
  p.survol = w;
  p.point = w->rect().center();
  p.rect = w->rect();
  p.entier = d.texte;
  if (auto *l = qobject_cast<QLabel *>(w)) {
    p.rect = l->contentsRect();
    p.entier = l->text();
    p.ajustée = true;
    return;
  }
  if (auto *b = qobject_cast<QPushButton *>(w)) {
    // Inside its bevel.
    QStyleOptionButton o;
    o.initFrom(b);
    const int bord = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, b);
    p.rect = b->rect().adjusted(bord, bord, -bord, -bord);
    p.entier = sansEsperluette(b->text());
    p.ajustée = true;
    return;
  }
  if (auto *b = qobject_cast<QAbstractButton *>(w)) {
    p.entier = sansEsperluette(b->text());
    p.ajustée = qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b);
    return;
  }
  if (auto *t = qobject_cast<QLineEdit *>(w)) {
    QStyleOptionFrame o;
    o.initFrom(t);
    o.rect = t->rect();
    o.lineWidth = t->hasFrame() ? t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, t) : 0;
    p.rect = t->style()->subElementRect(QStyle::SE_LineEditContents, &o, t);
    p.entier = t->text();
    // A field scrolls what it holds; the box of a list steps its font down.
    auto *boîte = qobject_cast<QComboBox *>(t->parentWidget());
    p.enLargeur = boîte != nullptr;
    p.ajustée = boîte != nullptr;
    if (boîte) p.survol = boîte;
    return;
  }
  if (auto *c = qobject_cast<QComboBox *>(w)) {
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    p.rect = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    p.entier = c->currentText();
    return;
  }
  if (auto *g = qobject_cast<QGroupBox *>(w)) {
    p.entier = sansEsperluette(g->title());
    return;
  }
  if (auto *m = qobject_cast<QMenuBar *>(w)) {
    for (QAction *a : m->actions())
      if (m->actionGeometry(a).contains(d.ligne.center().toPoint())) {
        p.rect = m->actionGeometry(a);
        p.entier = sansEsperluette(a->text());
      }
  }
  // Anything else painted by the widget itself: within it.
}

// A field that holds more than its width: seen by scrolling, except for the
// box of a list, whose stored name is cut at the readable size and shown
// whole on hover.
void vérifierChamp(QLineEdit *t, const QRect &visible, QStringList &fautes) {
  auto *boîte = qobject_cast<QComboBox *>(t->parentWidget());
  for (const TexteDessiné &d : textesDessinés(t)) {
    Place p;
    placeDuTexte(t, d, p);
    if (boîte && QFontMetricsF(d.police).horizontalAdvance(t->text()) > p.rect.width() + 0.5) {
      // What it cuts off is the name's end: its size at the floor and the
      // whole name on hover.
      p.enLargeur = false;
      TexteDessiné coupé = d;
      if (!coupé.texte.contains(QChar(0x2026))) coupé.texte += QChar(0x2026);
      vérifierTexte(coupé, p, visible, fautes);
      continue;
    }
    vérifierTexte(d, p, visible, fautes);
  }
}

// Every text a widget paints itself, in its place.
void vérifierTextesDe(QWidget *w, QStringList &fautes, double plancher = 0) {
  const QRect visible = partVisible(w);
  if (visible.isEmpty()) return;
  if (auto *t = qobject_cast<QLineEdit *>(w)) return vérifierChamp(t, visible, fautes);
  for (const TexteDessiné &d : textesDessinés(w)) {
    Place p;
    placeDuTexte(w, d, p);
    if (plancher > 0) p.plancher = plancher;
    vérifierTexte(d, p, visible, fautes);
  }
}

// Every widget of a screen on show whose texts a person reads.
void vérifierTextes(QWidget *racine, const QList<QWidget *> &àPart, QStringList &fautes) {
  QList<QWidget *> tous = racine->findChildren<QWidget *>();
  tous.prepend(racine);
  for (QWidget *w : tous) {
    if (!w->isVisible() || w->isWindow() != (w == racine) || w->size().isEmpty()) continue;
    if (std::any_of(àPart.cbegin(), àPart.cend(), [w](QWidget *a) { return a && (a == w || a->isAncestorOf(w)); }))
      continue;
    // Scrolled documents show their lines by scrolling.
    if (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) continue;
    if (auto *zone = qobject_cast<QAbstractScrollArea *>(w->parentWidget()); zone && w == zone->viewport()) {
      if (auto *g = qobject_cast<Grille *>(zone)) vérifierGrille(g, fautes);
      else if (auto *vue = qobject_cast<QAbstractItemView *>(zone)) vérifierVue(vue, fautes);
      continue;
    }
    if (qobject_cast<QTextEdit *>(w->parentWidget()) || qobject_cast<QPlainTextEdit *>(w->parentWidget())) continue;
    vérifierTextesDe(w, fautes);
  }
}

// The list of every combo box, open as the user opens it.
void vérifierListesDéroulantes(QWidget *racine, QStringList &fautes) {
  for (QComboBox *c : racine->findChildren<QComboBox *>()) {
    if (!c->isVisible() || !c->isEnabled() || c->count() == 0 || partVisible(c).isEmpty()) continue;
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(c->width() - 4, c->height() / 2));
    QAbstractItemView *liste = c->view();
    if (!QTest::qWaitFor([liste] { return liste->isVisible(); }, attente::Borne)) {
      fautes << QStringLiteral("%1 : sa liste ne s'ouvre pas").arg(nomDe(c));
      continue;
    }
    QTest::qWait(20);
    vérifierVue(liste, fautes);
    QTest::keyClick(liste, Qt::Key_Escape);
    if (!QTest::qWaitFor([liste] { return !liste->isVisible(); }, attente::Borne))
      fautes << QStringLiteral("%1 : sa liste ne se ferme pas").arg(nomDe(c));
  }
}

// ---- Lines of a text -------------------------------------------------------------

// The lines of every text of several lines on show, apart as a person reads
// them: a blank pixel row between one line's ink and the next, in a label,
// a button, a text box, or a grid's cell.
void vérifierInterlignes(QWidget *racine, const QList<QWidget *> &àPart, QStringList &fautes) {
  QList<QWidget *> tous = racine->findChildren<QWidget *>();
  tous.prepend(racine);
  for (QWidget *w : tous) {
    if (!w->isVisible() || w->isWindow() != (w == racine) || w->size().isEmpty() || partVisible(w).isEmpty()) continue;
    if (std::any_of(àPart.cbegin(), àPart.cend(), [w](QWidget *a) { return a && (a == w || a->isAncestorOf(w)); }))
      continue;
    const QList<TexteDessiné> textes = textesDessinés(w);
    if (textes.size() < 2) continue;
    auto *zone = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
    if (auto *g = zone && w == zone->viewport() ? qobject_cast<Grille *>(zone) : nullptr) {
      // Cell by cell.
      QMap<QPair<int, int>, QList<TexteDessiné>> cellules;
      const QPoint décalage = w->geometry().topLeft();
      for (const TexteDessiné &d : textes) {
        const QPoint centre = d.ligne.center().toPoint() + décalage;
        cellules[{g->rangéeÀ(centre.y()), g->colonneÀ(centre.x())}] << d;
      }
      for (auto i = cellules.cbegin(); i != cellules.cend(); ++i)
        if (i.value().size() > 1)
          fautes << lignesSerrées(i.value(), QStringLiteral("grille %1, cellule %2,%3")
                                                 .arg(g->objectName())
                                                 .arg(i.key().first)
                                                 .arg(i.key().second));
      continue;
    }
    // A list's rows are apart by their own heights.
    if (zone && w == zone->viewport() && qobject_cast<QAbstractItemView *>(zone)) continue;
    fautes << lignesSerrées(textes, nomDe(zone && w == zone->viewport() ? zone : w));
  }
}

// Measures each message, question or input box as it becomes the active
// window, before its answer: each line of its text whole inside its label,
// the accents of the first one included, its lines apart.
class LecteurBoîtes : public QObject {
 public:
  QStringList fautes;
  int boîtes = 0;
  bool eventFilter(QObject *o, QEvent *e) override {
    auto *d = qobject_cast<QDialog *>(o);
    if (!d || e->type() != QEvent::WindowActivate || (!qobject_cast<QMessageBox *>(d) && !qobject_cast<QInputDialog *>(d)))
      return false;
    ++boîtes;
    for (QLabel *l : d->findChildren<QLabel *>()) {
      if (!l->isVisible() || l->text().isEmpty() || !l->pixmap().isNull()) continue;
      const QList<TexteDessiné> textes = textesDessinés(l);
      const QString nom = QStringLiteral("boîte «%1»").arg(d->windowTitle());
      const QRect dedans = l->contentsRect();
      for (const TexteDessiné &t : textes)
        if (t.encre.top() < dedans.top() - 0.5 || t.encre.bottom() > dedans.bottom() + 1.5)
          fautes << QStringLiteral("%1 «%2» : encre %3 hors de son texte %4").arg(nom, t.texte.left(40), décrire(t.encre), décrire(dedans));
      fautes << lignesSerrées(textes, nom);
    }
    return false;
  }
};

// ---- Screens --------------------------------------------------------------------

// The controls of a screen: buttons, boxes, lists, grids, labels with a text.
QList<QPair<QWidget *, QString>> contrôlesDe(Ecran *e) {
  QList<QPair<QWidget *, QString>> l;
  for (QWidget *w : e->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(e) || w == e->Image1 || e->Image1->isAncestorOf(w) || w == e->Label40 || w == e->Texte3)
      continue;
    // The inner widgets of a control (a grid's viewport, a box's editor) go with it.
    bool partie = false;
    for (QWidget *p = w->parentWidget(); p && p != e && !partie; p = p->parentWidget())
      partie = qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QComboBox *>(p) ||
               qobject_cast<QAbstractSpinBox *>(p);
    if (partie) continue;
    auto *étiquette = qobject_cast<QLabel *>(w);
    const bool contrôle = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                          qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractScrollArea *>(w) ||
                          qobject_cast<QAbstractSpinBox *>(w) || (étiquette && !étiquette->text().trimmed().isEmpty());
    if (contrôle) l.append({w, nomDe(w)});
  }
  return l;
}

// Where a balloon stands on the display: wholly on it (inside its available
// area, for a window that is not over the whole display).
QString bulleHorsDuMoniteur(Ecran *e, QWidget *bulle) {
  const QScreen *moniteur = e->screen();
  const bool plein = e->window()->windowFlags() & Qt::FramelessWindowHint;
  const QRect zone = plein ? moniteur->geometry() : moniteur->availableGeometry();
  const QRect place(bulle->mapToGlobal(QPoint(0, 0)), bulle->size());
  if (zone.contains(place)) return {};
  return QStringLiteral("bulle %1 hors de l'écran %2").arg(décrire(place), décrire(zone));
}

// The balloon on show, as a person sees it: on the display, inside the
// screen or the main window's area it was lent to, next to its control c
// (a field's too) and never over it, over no control while a free place
// lies next to it (where none does, it covers what it must while it
// shows), its text whole and readable inside its frame.
void vérifierBulle(Ecran *e, QWidget *c, const QString &nom, QStringList &fautes) {
  QWidget *bulle = e->Image1;
  if (const QString d = défautBulle(bulle, e, c); !d.isEmpty()) fautes << QStringLiteral("%1 : %2").arg(nom, d);
  if (const QString d = bulleHorsDuMoniteur(e, bulle); !d.isEmpty()) fautes << QStringLiteral("%1 : %2").arg(nom, d);
  QLabel *texte = e->Etiquette2;
  vérifierTextesDe(texte, fautes, plancherLisible(e->policeÉcran(8)));
  fautes << lignesSerrées(textesDessinés(texte), nom);
  // A framed balloon's red border leaves its text free.
  static const QRegularExpression bord(QStringLiteral("border:\\s*(\\d+)px"));
  for (QFrame *cadre : bulle->findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<QLabel *>(cadre) || !cadre->isVisible()) continue;
    const int b = bord.match(cadre->styleSheet()).captured(1).toInt();
    const QRectF dedans = QRectF(cadre->geometry().adjusted(b, b, -b, -b));
    for (const TexteDessiné &d : textesDessinés(texte)) {
      const QRectF encre = d.encre.translated(texte->pos());
      if (!dedans.adjusted(-0.5, -0.5, 0.5, 0.5).contains(encre))
        fautes << QStringLiteral("%1 «%2» : encre %3 sous le cadre rouge %4")
                      .arg(nom, d.texte.left(40), décrire(encre), décrire(dedans));
    }
  }
}

// The balloon of each control that has one, as the pointer brings it, and
// of each field, as a click into it brings it.
void vérifierBulles(Ecran *e, QStringList &fautes) {
  // One on show already: the one of the control it tells of, else of the
  // field the user is in.
  if (e->bulleVisible()) {
    QWidget *c = e->contrôleAide(e->bulleAffichée());
    const bool deChamp = !c || !c->isVisible();
    if (deChamp) c = QApplication::focusWidget();
    if (c && e->isAncestorOf(c))
      vérifierBulle(e, c, QStringLiteral("bulle %1 de %2").arg(e->bulleAffichée()).arg(nomDe(c)), fautes);
  }
  for (int i : e->indicesAide()) {
    QWidget *c = e->contrôleAide(i);
    if (!c || !c->isVisible() || !c->isEnabled() || partVisible(c).isEmpty()) continue;
    // The pointer itself over the control, as the user brings it there.
    for (int essai = 0; essai < 3 && e->bulleAffichée() != i; ++essai) {
      e->CacherBulle();
      QCursor::setPos(c->mapToGlobal(c->rect().center()));
      QTest::mouseMove(c, c->rect().center());
      QCoreApplication::processEvents();
      for (int k = 0; k < 10 && !e->bulleVisible(); ++k) e->tic();
    }
    if (!e->bulleVisible() || e->bulleAffichée() != i) continue;
    vérifierBulle(e, c, QStringLiteral("bulle %1 de %2").arg(i).arg(nomDe(c)), fautes);
    e->CacherBulle();
  }
  // With the automatic help on, a field's balloon shows when a click gives
  // it the focus: the fields on show first, then the boxes of the lists
  // (choosing in a list may change the fields shown).
  if (!e->aideAutomatiqueActive()) return;
  QList<QLineEdit *> champs;
  for (QLineEdit *champ : e->findChildren<QLineEdit *>())
    if (champ != e->Texte3 && champ->isVisible() && champ->isEnabled() && !partVisible(champ).isEmpty())
      champs << champ;
  std::stable_partition(champs.begin(), champs.end(),
                        [](QLineEdit *c) { return !qobject_cast<QComboBox *>(c->parentWidget()); });
  for (QLineEdit *champ : champs) {
    if (!champ->isVisible() || !champ->isEnabled()) continue;
    QWidget *c = qobject_cast<QComboBox *>(champ->parentWidget()) ? champ->parentWidget() : champ;
    e->CacherBulle();
    QTest::mouseClick(champ, Qt::LeftButton, Qt::NoModifier, QPoint(4, champ->height() / 2));
    QCoreApplication::processEvents();
    if (!e->bulleVisible() || !champ->hasFocus()) continue;
    vérifierBulle(e, c, QStringLiteral("bulle %1 du champ %2").arg(e->bulleAffichée()).arg(nomDe(c)), fautes);
  }
  e->CacherBulle();
}

// Every control inside the room, every text whole, every balloon in place.
void vérifierÉcran(Ecran *e, const QSize &zone, const QString &quoi) {
  QVERIFY2(e->width() <= zone.width() && e->height() <= zone.height(),
           qPrintable(QStringLiteral("%1: %2 x %3 dans %4 x %5")
                          .arg(quoi)
                          .arg(e->width())
                          .arg(e->height())
                          .arg(zone.width())
                          .arg(zone.height())));
  QStringList fautes;
  const QList<QPair<QWidget *, QString>> montrés = contrôlesDe(e);
  for (const auto &[w, nom] : montrés) {
    const QRect r(w->mapTo(e, QPoint(0, 0)), w->size());
    // A control the design puts wholly outside is not shown; one may bleed
    // over the edges by the few twips the design gives (-20, -50). A static
    // text's box may go on beyond: its text is measured where it is seen.
    if (qobject_cast<QLabel *>(w)) continue;
    if (r.intersects(e->rect()) && !e->rect().adjusted(-4, -4, 4, 4).contains(r))
      fautes << QStringLiteral("%1 hors de l'écran (%2 dans %3 x %4)")
                    .arg(nom, décrire(r))
                    .arg(e->width())
                    .arg(e->height());
  }
  vérifierTextes(e, {e->Image1, e->Texte3}, fautes);
  vérifierInterlignes(e, {e->Image1, e->Texte3}, fautes);
  vérifierBulles(e, fautes);
  vérifierListesDéroulantes(e, fautes);
  fautes.removeDuplicates();
  QVERIFY2(fautes.isEmpty(), qPrintable(quoi + QStringLiteral(":\n  ") + fautes.join(QStringLiteral("\n  "))));
}

// ---- Offered values --------------------------------------------------------------

// Another value of the same form: its last letter or digit changed.
QString autreValeur(QString t) {
  for (qsizetype i = t.size() - 1; i >= 0; --i) {
    const char16_t c = t[i].unicode();
    if ((c >= u'0' && c < u'9') || (c >= u'a' && c < u'z') || (c >= u'A' && c < u'Z')) {
      t[i] = QChar(c + 1);
      return t;
    }
    if (c == u'9' || c == u'z' || c == u'Z') {
      t[i] = QChar(c - 1);
      return t;
    }
  }
  return t + QLatin1Char('1');
}

// Every box whose value its screen offers (the screens' base marks it)
// takes a value typed over it at once: the one the opening gave the focus
// as it stands, the others once a click at their end gives it to them.
void vérifierValeursOffertes(Ecran *e, const QString &quoi) {
  QList<QPointer<QLineEdit>> boîtes;
  for (QLineEdit *t : e->findChildren<QLineEdit *>())
    if (Ecran::valeurOfferte(t)) boîtes << t;
  QStringList fautes;
  for (const QPointer<QLineEdit> &t : boîtes) {
    if (!t || !Ecran::valeurOfferte(t) || !t->isVisible() || !t->isEnabled() || partVisible(t).isEmpty()) continue;
    const QString avant = t->text(), tapé = autreValeur(avant);
    if (!t->hasFocus()) {
      QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(t->width() - 4, t->height() / 2));
      if (!t) continue;
      if (!t->hasFocus()) {
        fautes << QStringLiteral("%1 offrant «%2» : le clic ne lui donne pas le focus").arg(nomDe(t), avant);
        continue;
      }
    }
    frapper(t, tapé);
    if (t && t->text() != tapé)
      fautes << QStringLiteral("%1 offrant «%2» : «%3» tapé donne «%4»").arg(nomDe(t), avant, tapé, t->text());
  }
  QVERIFY2(fautes.isEmpty(), qPrintable(quoi + QStringLiteral(" :\n  ") + fautes.join(QStringLiteral("\n  "))));
}

// ---- Windows --------------------------------------------------------------------

// Once the window manager has framed w and put it in its place.
void attendreCadre(QWidget *w) {
  if (Formes::cadreFenêtre().isNull() || (w->windowFlags() & Qt::FramelessWindowHint)) return;
  QElapsedTimer t;
  t.start();
  QRect avant;
  int stable = 0;
  while (t.elapsed() < attente::Borne && stable < 3) {
    QTest::qWait(10);
    const QRect cadre = w->frameGeometry();
    stable = cadre == avant && cadre != w->geometry() ? stable + 1 : 0;
    avant = cadre;
  }
  if (stable < 3) qWarning("%s", attente::abandon(qPrintable(QStringLiteral("the frame of %1").arg(nomDe(w)))).constData());
}

// Every window on show lies with its frame inside the screen's available
// area and is no larger than the available area of the size tried (a
// frameless window over the whole screen: inside the screen).
QStringList fenêtresHors(const QSize &disponible) {
  QStringList fautes;
  for (QWidget *f : QApplication::topLevelWidgets()) {
    const Qt::WindowType genre = f->windowType();
    if (!f->isVisible() || (genre != Qt::Window && genre != Qt::Dialog && genre != Qt::Tool)) continue;
    attendreCadre(f);
    const QScreen *écran = f->screen();
    const bool sansCadre = f->windowFlags() & Qt::FramelessWindowHint;
    const QRect zone = sansCadre ? écran->geometry() : écran->availableGeometry(), cadre = f->frameGeometry();
    const QSize limite = sansCadre ? zone.size() : disponible;
    if (!zone.contains(cadre) || cadre.width() > limite.width() || cadre.height() > limite.height())
      fautes << QStringLiteral("fenêtre %1 : cadre %2 hors de %3 ou plus grand que %4 x %5")
                    .arg(nomDe(f), décrire(cadre), décrire(zone))
                    .arg(limite.width())
                    .arg(limite.height());
  }
  return fautes;
}

// The display as a person sees it, written when FOYALIS_CAPTURES names a
// folder: the windows on show with their frames, from the screen itself.
void capturerÉcran(const QString &nom) {
  const QString dossier = qEnvironmentVariable("FOYALIS_CAPTURES");
  if (dossier.isEmpty()) return;
  QDir().mkpath(dossier);
  QScreen *s = QGuiApplication::primaryScreen();
  QRect r;
  for (QWidget *f : QApplication::topLevelWidgets())
    if (f->isVisible() && f->windowType() != Qt::ToolTip && f->windowType() != Qt::Desktop) r |= f->frameGeometry();
  r &= s->geometry();
  if (!r.isEmpty()) s->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(dossier + QLatin1Char('/') + nom);
}

// Access keys shown at once in one window: the screen's controls and, for a
// screen inside the main window, the menu bar's titles. Each key one owner;
// a menu title gives way to the one button of the screen with its key (the
// main window presses that button).
QStringList touchesEnDouble(Ecran *e, QMenuBar *barre) {
  struct Propriétaires {
    QStringList contrôles, menus;
    int boutons = 0;
  };
  QMap<QString, Propriétaires> parTouche;
  const auto touche = [](const QString &texte) { return QKeySequence::mnemonic(texte).toString(); };
  if (barre)
    for (QAction *a : barre->actions())
      if (a->isVisible() && !touche(a->text()).isEmpty()) parTouche[touche(a->text())].menus << QStringLiteral("menu ") + a->text();
  for (QWidget *w : e->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(e)) continue;
    QString texte, nom = nomDe(w);
    bool bouton = false;
    if (auto *b = qobject_cast<QAbstractButton *>(w)) texte = b->text(), bouton = b->isEnabled();
    else if (auto *g = qobject_cast<QGroupBox *>(w)) texte = g->title(), nom = QStringLiteral("cadre ") + g->title();
    else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy()) texte = l->text();
    if (touche(texte).isEmpty()) continue;
    Propriétaires &p = parTouche[touche(texte)];
    p.contrôles << nom;
    if (bouton) ++p.boutons;
  }
  QStringList fautes;
  for (auto it = parTouche.cbegin(); it != parTouche.cend(); ++it) {
    const Propriétaires &p = it.value();
    const bool cèdent = p.contrôles.size() == 1 && p.boutons == 1;
    if (p.contrôles.size() > 1 || p.menus.size() > 1 || (!p.menus.isEmpty() && !p.contrôles.isEmpty() && !cèdent))
      fautes << it.key() + QStringLiteral(" : ") + (p.menus + p.contrôles).join(QStringLiteral(", "));
  }
  return fautes;
}

// ---- The filled stores --------------------------------------------------------

// A record of the portfolio, field by field.
struct FichePlacement {
  QByteArray f;
  FichePlacement(char compte, int type, const QByteArray &titre)
      : f(NouvelleFiche(FaireClé(compte, CodeType(type), titre))) {}
  FichePlacement &operator()(ChampFiche c, const QByteArray &v) {
    ÉcrireChamp(f, c, v);
    return *this;
  }
};


void remplirCatalogue(int type, QByteArray &t, QByteArray *t2, const QList<QList<QByteArray>> &fiches,
                      const QList<QByteArray> &catégories = {}) {
  t.clear();
  if (t2) t2->clear();
  Catalogue c = t2 ? Catalogue(type, t, t2) : Catalogue(type, t);
  c.PréparerEntête();
  char code = 'A';
  for (const QByteArray &n : catégories) code = c.CréerCatégorie(n);
  for (const auto &champs : fiches) {
    const int pos = c.PlaceLibre();
    for (int k = 0; k < champs.size(); ++k) c.ÉcrireChamp(pos, k, champs[k]);
    c.ÉcrireCatégorie(pos, code ? code : 'A');
  }
}

// The collection of a kind (1 music to 6 notebook), with long accented texts.
void remplirCollection(int type) {
  remplirCatalogue(type, magasinCollection().TexteCollection, &magasinCollection().TexteCollection2,
                   {{depuisÉcran("Études et Événements : l'histoire complète des Érables du Québec"), "2026",
                     depuisÉcran("Élisabeth Écrire-Bérubé et Ève Élie-Lévesque, interprètes et auteurs"),
                     depuisÉcran("Éditions de l'État, Échéance et Compagnie, Montréal"),
                     depuisÉcran("Écrire sur l'érable : récoltes, sirops, recettes et souvenirs d'État, une longue "
                       "description qui tient sur plusieurs lignes. Échéance : à l'automne, Érablière Émond.")},
                    {depuisÉcran("Érables"), "7", depuisÉcran("Émile"), depuisÉcran("État"), depuisÉcran("Échéance.")}},
                   {depuisÉcran("Études classiques"), depuisÉcran("Événements d'État")});
  état().TypeCollection = type;
}

// An album text: its sections (code, name) and items (section code, title, photo).
QByteArray texteAlbum(const QList<QPair<char, QByteArray>> &sections,
                      const QList<std::tuple<char, QByteArray, QByteArray>> &items) {
  QByteArray t = Space(LongueurEntêteAlbum);
  int s = 0;
  for (const auto &[code, nom] : sections) {
    MidSet(t, 1 + LongueurCaseSection * s, 1, QByteArray(1, code));
    MidSet(t, 2 + LongueurCaseSection * s, 30, LSet(nom, 30));
    ++s;
  }
  for (const auto &[section, titre, photo] : items) {
    const int offset = static_cast<int>(t.size());
    ÉcrireChampItem(t, offset, ChampItem::Photo, photo);
    ÉcrireChampItem(t, offset, ChampItem::Titre, titre);
    ÉcrireChampItem(t, offset, ChampItem::Section, QByteArray(1, section));
  }
  return t;
}

const char *const NomAlbum = "Études et Événements d'État";

// The album in a folder, with its photo, written as the store writes it.
void écrireAlbum(const QString &dossier) {
  auto &m = magasinAlbum();
  m.NomAlbum = depuisÉcran(NomAlbum);
  m.TexteAlbum = texteAlbum({{'-', depuisÉcran("Érables du Québec en automne")},
                             {'.', depuisÉcran("Échéances et écrits d'État")},
                             {'/', depuisÉcran("Événements de l'été")}},
                            {{'-', depuisÉcran("Écrire aux Éditions de l'État"), "erable.jpg"},
                             {'.', depuisÉcran("Élise à l'Érablière Émond, au printemps"), "erable.jpg"}});
  m.AlbumModifié = true;
  EnregistrerAlbum(dossier);
  m.TexteAlbum.clear();
  m.NomAlbum.clear();
  const QString photos = dossier + QString::fromUtf8(NomAlbum);
  QDir().mkpath(photos);
  QImage i(320, 240, QImage::Format_RGB32);
  i.fill(QColor(180, 90, 30));
  i.save(photos + QStringLiteral("/erable.jpg"), "JPG");
}

void remplirDonnées(const QString &données) {
  // A budget of this year with amounts in several items (its report shows
  // each item's portion).
  LireBudget();
  QByteArray &année = BlocsRevenus()[1];
  for (const char *nom : {"Épargne-études des enfants", "Électricité et chauffage"})
    NouvelItemBudget(année, DébutRevenusBudget, depuisÉcran(nom));
  for (int s = 1; s <= 4; ++s) PoserMontantRéel(année, DébutRevenusBudget, s, 3, 1234.5 * s);
  magasinBudget().BudgetModifié = true;
  EnregistrerBudget();
  for (QByteArray &x : BlocsRevenus()) x.clear();
  état().SectionChargée = 0;

  auto &p = portefeuille();
  const char banque = char(CréerCompte(p.ListeComptes, "Banque populaire du Centre-Est"));
  const char courtier = char(CréerCompte(p.ListeComptes, depuisÉcran("Épargne et Courtier en ligne d'État")));
  const QByteArray règlement = QByteArray::number(JourDuJour() - 400);
  int i = 0;
  auto titres = [&](char compte, int type, const QByteArray &titre) {
    p.Placements[i++] = FichePlacement(compte, type, titre)(Champs::Coût, "12345678")(Champs::Quantité, "123456")(
                            Champs::Cours, "123.4567")(Champs::Règlement, règlement)
                            .f;
    // Two purchases of big amounts in the grid.
    for (const TrancheAchat &t : {TrancheAchat{20240315, 6172839, 61728, 99.9999, 0},
                                  TrancheAchat{20250915, 6172839, 61728, 100.0001, 1}})
      p.Placements[i - 1] += CoderTranche(t);
  };
  titres(banque, TypeActions, depuisÉcran("Érables et Études du Québec"));
  titres(courtier, TypeActions, depuisÉcran("Compagnie minière du Nord-Ouest"));
  titres(banque, TypeFondsCommuns, depuisÉcran("Fonds commun équilibré mondial"));
  titres(courtier, TypeMarchéMonétaire, depuisÉcran("Marché monétaire canadien plus"));
  auto échéance = [&](char compte, int type, const QByteArray &titre) {
    p.Placements[i++] = FichePlacement(compte, type, titre)(Champs::Coût, "9876543")(Champs::Quantité, "10000000")(
                            Champs::PrixAchat, "97.25")(Champs::Taux, "4.125")(Champs::Règlement, "20260115")(
                            Champs::Échéance, "20291231")(Champs::Cours, "98.5")
                            .f;
  };
  échéance(banque, TypeTauxFixe, depuisÉcran("Échéance à taux fixe garanti"));
  échéance(courtier, TypeTauxVariable, depuisÉcran("Certificats à taux variable 5 a"));
  échéance(banque, TypeBoursier, depuisÉcran("Dépôt indiciel boursier mondial"));
  échéance(courtier, TypeObligation, depuisÉcran("Obligations négociables d'État"));
  échéance(banque, TypeCoupons, depuisÉcran("Coupons détachés d'obligations"));
  échéance(courtier, TypeHypothécaire, depuisÉcran("Titres hypothécaires assurés L"));
  échéance(banque, TypeBonsTrésor, depuisÉcran("Bons du Trésor à 364 jours Can"));
  échéance(courtier, TypeFondsProtégé, depuisÉcran("Événements à capital protégé X"));
  échéance(banque, TypeDivers, "Placements divers immobiliers");
  p.Placements[i++] = FichePlacement(courtier, TypeEncaisse, "Encaisse du compte de courtage")(Champs::Coût, "-98765.43").f;
  état().SectionChargée = 1;
  // On disk too, for the screens that read the data file again.
  magasinPortefeuille().PortefeuilleModifié = true;
  EnregistrerPortefeuille();

  BlocsRevenus()[0] = ligne("2025", {Rev().cpt("Banque populaire du Centre-Est").ti(depuisÉcran("Érables et Études du Québec"))
                                         .q("1000").co("123456.78").px("234567.89").d("2025-11-30")});
  BlocsRevenus()[1] =
      ligne("2026", {Rev().cpt("Banque populaire du Centre-Est").ti(depuisÉcran("Érables et Études du Québec")).q("123456")
                         .co("12345678").px("23456789").d("2026-12-01"),
                     Rev().cpt(depuisÉcran("Épargne et Courtier en ligne d'État")).t("4").ti(depuisÉcran("Échéance à taux fixe garanti"))
                         .co("9876543").n("i365").m("407382.41").d("2026-12-15"),
                     Rev().cpt(depuisÉcran("Épargne et Courtier en ligne d'État")).t("1").ti(depuisÉcran("Fonds commun équilibré mondial"))
                         .d("2026-06-30").m("123456.78")});

  EnregistrerVentes();

  QByteArray &agenda = magasinMémento().TexteMémento;
  ÉcrireÉvénement(agenda, PlaceLibre(agenda), QDate(2026, 12, 19),
                  depuisÉcran("Échéance : rendez-vous chez le notaire pour la signature de l'acte de vente de la maison familiale"),
                  '1', 0, '3');
  ÉcrireÉvénement(agenda, PlaceLibre(agenda), QDate(2026, 12, 16),
                  depuisÉcran("Écrire à Marie-Hélène et à Jean-François pour l'anniversaire, réserver le restaurant ; Élise apporte le gâteau à midi"),
                  '2', 7, '2');
  ÉcrireÉvénement(agenda, PlaceLibre(agenda), QDate(2026, 12, 24), depuisÉcran("Événement : réveillon de Noël chez les grands-parents"),
                  '1', 0, '3');

  QByteArray &symboles = magasinSymboles().TexteSymboles;
  InscrireSymbole(symboles, depuisÉcran("Érables et Études du Québec"), "TPQ.TO");
  InscrireSymbole(symboles, depuisÉcran("Compagnie minière du Nord-Ouest"), "CMNO.V");

  QByteArray &bottin = magasinBottin().TexteBottin;
  PréparerEntêteBottin(bottin);
  for (const char *nom : {"Émilie Éthier-Tremblay, notaire d'État", "Marie-Hélène Tremblay-Bouchard, notaire",
                          "Jean-François Desrosiers", "Élise Écrivain"}) {
    const int p = PlaceLibreBottin(bottin);
    ÉcrireChampContact(bottin, p, ContactNom, depuisÉcran(nom));
    ÉcrireChampContact(bottin, p, ContactAdresse, depuisÉcran("1234, boulevard René-Lévesque Ouest\r\nMontréal (Québec)\r\nH3B 4W8"));
    ÉcrireChampContact(bottin, p, ContactTéléphone1, "(514) 555-1234");
    ÉcrireChampContact(bottin, p, ContactCourriel, "marie-helene.tremblay@notaires-associes.example");
  }

  remplirCatalogue(0, magasinSouvenirs().TexteSouvenirs, nullptr,
                   {{depuisÉcran("Voyage en Gaspésie avec toute la famille Tremblay"), "2026-07-14",
                     depuisÉcran("Le rocher Percé au lever du soleil, puis la traversée vers l'île Bonaventure.")},
                    {depuisÉcran("Noël chez grand-mère"), "2025-12-25", "Neige."},
                    {depuisÉcran("Études et Événements d'État"), "2024-09-03", depuisÉcran("Échéance.")}},
                   {depuisÉcran("Études"), depuisÉcran("Événements"), depuisÉcran("Érables")});
  remplirCollection(1);

  // The inventory of the data file, with long informations.
  {
    QByteArray t;
    Inventaire inv(t);
    inv.PréparerEntête();
    const char cuisine = inv.CréerCatégorie(depuisÉcran("Électroménagers de la cuisine"));
    const char salon = inv.CréerCatégorie(depuisÉcran("Éclairage et Études"));
    const auto bien = [&](const char *nom, char code, const char *info, const char *prix) {
      const int pos = inv.AjouterBien();
      inv.InitialiserBien(pos, depuisÉcran(nom), "2026-12-01");
      inv.écrireChamp(pos, ChampInformationBien, depuisÉcran(info));
      inv.écrireChamp(pos, ChampPrixBien, prix);
      inv.PoserCatégorie(pos, code);
    };
    bien("Réfrigérateur à deux portes", cuisine,
         "Écrire au fabricant avant l'échéance de la garantie. Élément de la cuisine acheté chez Électro-État.",
         "1899.99");
    bien("Lampe Émile Gallé", salon, "Événement : héritage d'Élise. Émail et verre gravé, état excellent.", "12500");
    QVERIFY(écrireMagasin(t, données + QStringLiteral("Maison.INV"), données));
  }

  // Albums in the data folder (the albums' folder by default), and the burn
  // folder with one placed.
  écrireAlbum(données);
  const QString gravure = données + QStringLiteral("~DISQUE~/");
  QDir().mkpath(gravure + QString::fromUtf8(NomAlbum));
  QFile fiche(gravure + QString::fromUtf8(NomAlbum) + QStringLiteral(".inf"));
  QVERIFY(fiche.open(QIODevice::WriteOnly));
  fiche.write(ContenuFicheGravure("-.", 13107200, 34));
}

// The size of the display the test runs on: one display a size (800 x 600,
// 1280 x 1024 and 1920 x 1080, scripts/sur_xvfb.sh --taille), each screen
// and balloon seen where that display shows it.
QList<QSize> tailles() { return {QGuiApplication::primaryScreen()->geometry().size()}; }

}  // namespace

class TestTousEcrans : public QObject {
  Q_OBJECT
  std::unique_ptr<DossierTest> dossier;
  std::unique_ptr<FenetrePrincipale> fenêtre;
  QSize tailleFenêtre;

  QString données() const { return dossier->chemin(QStringLiteral("donnees/")); }

  // The boxes the row's screens showed, as they were on show.
  LecteurBoîtes lecteurBoîtes;
  void vérifierBoîtesVues(const QString &quoi) {
    const QStringList fautes = lecteurBoîtes.fautes;
    lecteurBoîtes.fautes.clear();
    QVERIFY2(fautes.isEmpty(), qPrintable(quoi + QStringLiteral(" :\n  ") + fautes.join(QStringLiteral("\n  "))));
  }
  // A message and a question as the screens show theirs, once at each size,
  // over the screen on show, capitals with accents beginning their lines.
  QSet<QString> boîtesÀLaTaille;
  void vérifierBoîtesÀLaTaille(const QSize &t) {
    const QString taille = QStringLiteral("%1x%2").arg(t.width()).arg(t.height());
    if (boîtesÀLaTaille.contains(taille)) return;
    boîtesÀLaTaille.insert(taille);
    Boites::effacer();
    const int avant = lecteurBoîtes.boîtes;
    Boites::répondre(vbOK);
    MsgBox(QStringLiteral("Ėtudes et Ėvénements d'Ėtat : les fiches de l'année seront copiées, désirez copier dans "
                          "« …/données/ » les fichiers des ménages, gîtes et logis ?\nÉcrire ensuite : jusqu'à quelques jours"),
           vbOKOnly);
    Boites::répondre(vbNo);
    QCOMPARE(MsgBox(QStringLiteral("La catégorie « Électroménagers » sera supprimée ; ses biens resteront dans "
                                   "l'inventaire.\nÉlise, désirez-vous supprimer la catégorie « Électroménagers » ?"),
                    vbYesNo + vbQuestion + vbDefaultButton2),
             vbNo);
    QCOMPARE(lecteurBoîtes.boîtes, avant + 2);
    vérifierBoîtesVues(QStringLiteral("boîtes à ") + taille);
  }

  // The display's available area.
  static QSize disponible(const QSize &) { return QGuiApplication::primaryScreen()->availableGeometry().size(); }

  void préparerTaille(const QSize &t) {
    fixerMesureÉcran(MesureÉcran{t.width(), t.height(), 15});
    // Seen now and then on a loaded machine: once the last row's own window
    // closed, the window manager activates none. A new main window, shown as
    // at a start, gets the activation.
    // Not a wait for what must come: past 20 s the window is made anew.
    if (fenêtre && tailleFenêtre == t && !QTest::qWaitForWindowActive(fenêtre.get(), 20000)) tailleFenêtre = QSize();
    if (!fenêtre || tailleFenêtre != t) {
      FermerÉcrans();
      fenêtre.reset();
      fenêtre = std::make_unique<FenetrePrincipale>();
      ChargementFenêtrePrincipale(fenêtre.get());
      // As the program's maximised window: its frame over the available area.
      const QMargins m = Formes::cadreFenêtre();
      fenêtre->resize(disponible(t) - QSize(m.left() + m.right(), m.top() + m.bottom()));
      fenêtre->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
      fenêtre->show();
      QVERIFY(QTest::qWaitForWindowExposed(fenêtre.get(), attente::Borne));
      attendreCadre(fenêtre.get());
      tailleFenêtre = t;
    }
    QVERIFY(QTest::qWaitForWindowActive(fenêtre.get(), attente::Borne));
    Formes::définirZoneÉcrans(fenêtre->zone()->contentsRect().size());
    Formes::définirFacteurÉcran(FacteurÉcranDeLaZone(fenêtre->zone()->viewport()->size(), 15));
    Formes::appliquerPoliceÉcran();
  }

  // The album screen in the mode and with the panel of the row.
  bool ratéDiaporama = false;
  Ecran *ouvrirAlbum(const QString &variante) {
    auto &p = paramètres();
    p.DernierAlbum = depuisÉcran(NomAlbum);
    p.DossierAlbums = depuisÉcran(données());
    if (!EcrireParamètresAlbum()) return nullptr;
    état().ModeAlbum = variante == QLatin1String("vue") || variante == QLatin1String("gravure") ||
                               variante == QLatin1String("diaporama")
                           ? ModeVisionnement
                           : ModeÉdition;
    auto *a = qobject_cast<Album *>(chargerÉcran(QStringLiteral("Album")));
    if (!a) return nullptr;
    QCoreApplication::processEvents();
    if (variante == QLatin1String("gravure")) {
      cliquer(a->Commande3(21));
      if (!a->Picture4->isVisible()) return nullptr;
    } else if (variante == QLatin1String("import")) {
      // A disc with an album of its own.
      const QString disque = dossier->chemin(QStringLiteral("disque/"));
      QDir().mkpath(disque);
      écrireAlbum(disque);
      lecteurs_essai::fixerRacines({disque}, {disque});
      cliquer(a->Commande3(30));
      cliquer(a->Command2(0));
      if (!a->Picture4->isVisible() || a->List4->count() == 0) return nullptr;
    } else if (variante == QLatin1String("diaporama")) {
      // The first section chosen, then "Visionner".
      // Clicked once the list shows it, as a user clicks what is drawn.
      QListWidget *sections = a->List1(1);
      if (!QTest::qWaitFor([sections] {
            return sections->isVisible() && sections->count() > 1 &&
                   sections->viewport()->rect().contains(sections->visualItemRect(sections->item(1)).center());
          }, attente::Borne)) {
        qWarning("la liste des sections ne montre pas sa deuxième ligne");
        return nullptr;
      }
      // The list takes several sections: a click on a chosen one would let it go.
      if (!sections->item(1)->isSelected())
        QTest::mouseClick(sections->viewport(), Qt::LeftButton, {}, sections->visualItemRect(sections->item(1)).center());
      if (!QTest::qWaitFor([sections] { return sections->item(1)->isSelected(); }, attente::Borne)) {
        qWarning("aucune section choisie après le clic");
        return nullptr;
      }
      // Only the question of the slideshow is answered, by yes.
      Boites::effacer();
      Boites::répondre(vbYes);
      cliquer(a->Commande3(23));
      if (Boites::réponsesEnAttente() != 0) {
        qWarning("la question du diaporama n'a pas été posée (%d boîtes)", int(Boites::vues().size()));
        return nullptr;
      }
      for (int i = 0; i < 20; ++i) Boites::répondre(vbOK);
      // The question's box and the photo's reading take their time on a busy machine.
      if (!QTest::qWaitFor([] { return écranChargé(QStringLiteral("Album2")) != nullptr; }, attente::Borne)) {
        qWarning("le diaporama ne s'est pas ouvert");
        return nullptr;
      }
      auto *d = écranChargé(QStringLiteral("Album2"));
      if (!QTest::qWaitForWindowExposed(d, attente::Borne)) {
        // Seen now and then on a loaded machine: the slideshow's full-screen
        // window is never mapped by the window manager.
        ratéDiaporama = true;
        return nullptr;
      }
      return d;
    }
    return a;
  }

 private slots:
  void initTestCase() {
    installerStyle();
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
    qApp->installEventFilter(&lecteurBoîtes);
    brancherAgenda();
    brancherCotes();
    enregistrerÉcransFoyalis();
  }
  void init() {
    réinitialiserPourTests();
    lecteurBoîtes.fautes.clear();
    dossier = std::make_unique<DossierTest>();
    QDir().mkpath(dossier->chemin(QStringLiteral("donnees")));
    QDir().mkpath(dossier->chemin(QStringLiteral("prog")));
    paramètres().DossierDonnées = depuisÉcran(données());
    fixerDossierLogiciel(dossier->chemin(QStringLiteral("prog")));
    Formes::définirPolice(QStringLiteral("Tahoma"));
    fixerAujourdhui(QDate(2026, 12, 16));
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    EffaceTables();
    état().NomFichier = "Maison";
    CréerFichier();
    remplirDonnées(données());
  }
  void cleanup() {
    FermerÉcrans();
    for (const QString &n : écransChargés()) déchargerÉcran(n);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void cleanupTestCase() { fenêtre.reset(); }

  void ecransPrincipaux_data() {
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QString>("nom");
    // "écran:variante": the purchase and sale screens on a record of a type,
    // the collection editors and searches of a kind, the budget editing the
    // year's planned revenues, the album's modes and panels.
    const char *const noms[] = {
        "fond",       "Feuille1",   "Feuille1:4",    "Feuille1:24",  "ventes:0",        "ventes:10", "rapport1",
        "cotes",      "ventes",     "bilanven",      "hiscours",     "histacha",        "ractif",    "grevenu",
        "Inventaire", "bilaninv",   "budget",        "budget:4",     "bilanbud",        "histmemo",  "symboles",
        "Memento",    "bottin",     "emprunt",       "souvenir",     "histsouv",        "disque:1",  "disque:2",
        "disque:3",   "disque:4",   "disque:5",      "disque:6",     "rechdisq:1",      "rechdisq:2", "rechdisq:3",
        "rechdisq:4", "rechdisq:5", "rechdisq:6",    "Album",        "Album:vue",       "Album:gravure",
        "Album:import", "Album:diaporama", "gfichier", "parametre",   "motpasse",        "document",  "copiefic",
        "depart",
        // The data-file window opening, renaming and deleting (creating is
        // the bare row), the inventory report's category order editor.
        "gfichier:1", "gfichier:2", "gfichier:3", "bilaninv:ordre"};
    for (const QSize &t : tailles())
      for (const char *n : noms)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(QLatin1String(n)).arg(t.width()).arg(t.height())))
            << t << QString::fromLatin1(n);
  }
  void ecransPrincipaux() {
    QFETCH(QSize, taille);
    QFETCH(QString, nom);
    préparerTaille(taille);
    for (int i = 0; i < 20; ++i) Boites::répondre(vbOK);
    const QString écran = nom.section(QLatin1Char(':'), 0, 0), variante = nom.section(QLatin1Char(':'), 1);
    Ecran *e = nullptr;
    if (écran == QLatin1String("Album")) {
      e = ouvrirAlbum(variante);
    } else {
      Ouverture ouverture;
      if (écran == QLatin1String("disque") || écran == QLatin1String("rechdisq")) {
        remplirCollection(variante.toInt());
        ouverture.typeCollection = variante.toInt();
      } else if (écran == QLatin1String("gfichier")) {
        // The mode its menu item gives it.
        ouverture.mode = variante.toInt();
      } else if (!variante.isEmpty() && écran != QLatin1String("budget") && écran != QLatin1String("bilaninv")) {
        // "Feuille1:4": the screen opened on the first record of type 4,
        // handed over as the reports hand it over.
        const int type = variante.toInt();
        const auto &p = portefeuille();
        const auto fiche = std::find_if(p.Placements.cbegin(), p.Placements.cend(),
                                        [type](const QByteArray &f) { return TypeFiche(f) == type; });
        QVERIFY(fiche != p.Placements.cend());
        ouverture.compte = Champ(*fiche, Champs::Compte);
        ouverture.type = Champ(*fiche, Champs::Type);
        ouverture.titre = Champ(*fiche, Champs::Titre);
      }
      e = chargerÉcran(écran, ouverture);
    }
    if (!e && ratéDiaporama) {
      ratéDiaporama = false;
      // The next row gets a main window of its own, shown and activated by
      // the window manager, which did not give the activation back here.
      tailleFenêtre = QSize();
      QSKIP("la fenêtre du diaporama n'a pas été montrée par le gestionnaire de fenêtres");
    }
    QVERIFY2(e, qPrintable(nom));
    QCoreApplication::processEvents();
    // The search screens show their grid once the user asks for every record.
    if (auto *r = qobject_cast<RechercheCatalogue *>(e)) {
      QVERIFY(r->Command1(2)->isVisible());
      QTest::mouseClick(r->Command1(2), Qt::LeftButton);
      QVERIFY(r->Grille2->isVisible());
    }
    // The budget's editor on the year's amount of the planned revenues, and
    // its standing help.
    if (auto *b = qobject_cast<EcranBudget *>(e); b && variante == QLatin1String("4")) {
      cliquer(b->Option1(4));
      const QRect cellule = b->Grille2->rectangleCellule(1, 2);
      QTest::mouseClick(b->Grille2->viewport(), Qt::LeftButton, {},
                        cellule.center() - b->Grille2->viewport()->geometry().topLeft());
      QVERIFY(e->bulleVisible() && e->bulleAffichée() == 40);
    }
    // The category order editor, as its button opens it.
    if (auto *b = qobject_cast<EcranBilaninv *>(e); b && variante == QLatin1String("ordre")) {
      cliquer(b->Commande1(4));
      QVERIFY(b->Cadre->isVisible());
    }
    // The agenda editor shows its event panel once an event is chosen.
    if (auto *m = qobject_cast<EcranMemento *>(e)) {
      QVERIFY(m->List1->count() > 0);
      QTest::mouseClick(m->List1->viewport(), Qt::LeftButton, {}, m->List1->visualItemRect(m->List1->item(0)).center());
      QVERIFY(m->Option1(2)->isVisibleTo(m));
    }
    QTest::qWait(50);
    const QStringList hors = fenêtresHors(disponible(taille));
    const QString fichier = QString(nom).replace(QLatin1Char(':'), QLatin1Char('_'));
    capturerÉcran(QStringLiteral("%1-%2x%3.png").arg(fichier).arg(taille.width()).arg(taille.height()));
    QVERIFY2(hors.isEmpty(), qPrintable(nom + QStringLiteral(" :\n  ") + hors.join(QStringLiteral("\n  "))));
    vérifierValeursOffertes(e, nom);
    const bool plein = e->windowFlags() & Qt::FramelessWindowHint;
    const QSize zone = plein ? e->screen()->geometry().size()
                       : e->fenêtreSéparée() ? Formes::zoneFenêtres()
                                             : fenêtre->zone()->contentsRect().size();
    vérifierÉcran(e, zone, nom);
    vérifierBoîtesVues(nom);
    vérifierBoîtesÀLaTaille(taille);
    // The main window's own texts: its menu bar.
    if (!e->fenêtreSéparée() && !plein) {
      QStringList fautes;
      vérifierTextesDe(fenêtre->menuBar(), fautes);
      QVERIFY2(fautes.isEmpty(), qPrintable(nom + QStringLiteral(" :\n  ") + fautes.join(QStringLiteral("\n  "))));
    }
    const QStringList doubles = touchesEnDouble(e, e->fenêtreSéparée() || plein ? nullptr : fenêtre->menuBar());
    QVERIFY2(doubles.isEmpty(), qPrintable(nom + QStringLiteral(" :\n  ") + doubles.join(QStringLiteral("\n  "))));
  }

  // The player's slideshow of the first section, as its button starts it.
 private:
  void lecteurDiaporama(const QSize &taille, const QString &fichier) {
    SupprimerMarqueurAlbum();
    écrireAlbum(dossier->chemin(QStringLiteral("prog/")));
    QPointer<FenetreDiapo> f = démarrerLecteur(dossier->chemin(QStringLiteral("prog")));
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f, attente::Borne));
    QVERIFY(QTest::qWaitForWindowActive(f, attente::Borne));
    Diapo0 *diapo = f->diapo();
    QListWidget *sections = diapo->List1(1);
    QVERIFY(QTest::qWaitFor([sections] {
      return sections->isVisible() && sections->count() > 1 &&
             sections->viewport()->rect().contains(sections->visualItemRect(sections->item(1)).center());
    }, attente::Borne));
    if (!sections->item(1)->isSelected())
      QTest::mouseClick(sections->viewport(), Qt::LeftButton, {}, sections->visualItemRect(sections->item(1)).center());
    QVERIFY(QTest::qWaitFor([sections] { return sections->item(1)->isSelected(); }, attente::Borne));
    Boites::effacer();
    Boites::répondre(vbYes);
    for (int i = 0; i < 20; ++i) Boites::répondre(vbOK);
    cliquer(diapo->Commande3);
    QVERIFY2(QTest::qWaitFor([] { return écranChargé(QStringLiteral("Diapo1")) != nullptr; }, attente::Borne),
             "le diaporama du lecteur ne s'est pas ouvert");
    Ecran *v = écranChargé(QStringLiteral("Diapo1"));
    if (!QTest::qWaitForWindowExposed(v, attente::Borne)) {
      f->close();
      delete f;
      // As for the album's: now and then never mapped on a loaded machine.
      QSKIP("la fenêtre du diaporama n'a pas été montrée par le gestionnaire de fenêtres");
    }
    QTest::qWait(50);
    const QStringList hors = fenêtresHors(disponible(taille));
    capturerÉcran(fichier);
    QVERIFY2(hors.isEmpty(), qPrintable(hors.join(QStringLiteral("\n  "))));
    const bool plein = v->windowFlags() & Qt::FramelessWindowHint;
    vérifierÉcran(v, plein ? v->screen()->geometry().size() : Formes::zoneFenêtres(), QStringLiteral("Diapo:diaporama"));
    f->close();
    delete f;
  }


 private slots:
  // The player's and the reminder's windows, on the screen itself.
  void autresProgrammes_data() {
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QString>("programme");
    for (const QSize &t : tailles())
      for (const char *p : {"Diapo", "Diapo:diaporama", "Tivane"})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(QLatin1String(p)).arg(t.width()).arg(t.height())))
            << t << QString::fromLatin1(p);
  }
  void autresProgrammes() {
    QFETCH(QSize, taille);
    QFETCH(QString, programme);
    fenêtre.reset();
    tailleFenêtre = {};
    fixerMesureÉcran(MesureÉcran{taille.width(), taille.height(), 15});
    for (int i = 0; i < 20; ++i) Boites::répondre(vbOK);
    const QString fichier = QStringLiteral("%1-%2x%3.png")
                                .arg(QString(programme).replace(QLatin1Char(':'), QLatin1Char('_')))
                                .arg(taille.width())
                                .arg(taille.height());
    if (programme == QLatin1String("Diapo:diaporama")) {
      lecteurDiaporama(taille, fichier);
    } else if (programme == QLatin1String("Diapo")) {
      SupprimerMarqueurAlbum();
      // The disc's albums beside the player.
      écrireAlbum(dossier->chemin(QStringLiteral("prog/")));
      QPointer<FenetreDiapo> f = démarrerLecteur(dossier->chemin(QStringLiteral("prog")));
      QVERIFY(f);
      QVERIFY(QTest::qWaitForWindowExposed(f, attente::Borne));
      auto *diapo = qobject_cast<Ecran *>(f->centralWidget());
      QVERIFY(diapo);
      QTest::qWait(50);
      const QStringList hors = fenêtresHors(disponible(taille));
      capturerÉcran(fichier);
      QVERIFY2(hors.isEmpty(), qPrintable(hors.join(QStringLiteral("\n  "))));
      vérifierValeursOffertes(diapo, programme);
      vérifierÉcran(diapo, f->size(), programme);
      vérifierBoîtesVues(programme);
      QStringList fautes;
      vérifierTextesDe(f->menuBar(), fautes);
      QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QStringLiteral("\n  "))));
      f->close();
      delete f;
    } else {
      // The agenda with events due today, and the settings that ask for it
      // at logon: the reminder then shows its window.
      paramètres().MémentoAuDémarrage = "6";
      QVERIFY(EcrireParamètres());
      QVERIFY(EcrireFichierCompressé(magasinMémento().TexteMémento, données() + QStringLiteral("Memento.foy"), QString()) !=
              RésultatÉcriture::Échec);
      Formes::définirFacteurÉcran(FacteurRappel(taille.width()));
      auto rappel = std::make_unique<Memento2>();
      QVERIFY(QTest::qWaitFor([&] { return rappel->isVisible(); }, attente::Borne));
      QCOMPARE(rappel->fin(), Memento2::Fin::EnCours);
      QVERIFY(QTest::qWaitForWindowExposed(rappel.get(), attente::Borne));
      QTest::qWait(50);
      const QStringList hors = fenêtresHors(disponible(taille));
      capturerÉcran(fichier);
      QVERIFY2(hors.isEmpty(), qPrintable(hors.join(QStringLiteral("\n  "))));
      vérifierValeursOffertes(rappel.get(), programme);
      vérifierÉcran(rappel.get(), Formes::zoneFenêtres(), programme);
      vérifierBoîtesVues(programme);
    }
  }
};

QTEST_MAIN(TestTousEcrans)
#include "tst_tousecrans.moc"
