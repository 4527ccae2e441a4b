// Every screen of the three programs at three screen sizes: each fits the
// room it is shown in, every window lies inside the screen's available area
// with its frame, no caption, grid header, cell or list row is cut (the ink
// of each text, accents of capitals included, is measured on a grab of the
// widget against the same text drawn unclipped), no text is drawn below a
// readable size (one cut at that size ends in an ellipsis and shows whole on
// hover), figure columns are right-aligned, and every help balloon stands
// next to its control, inside the screen, over no control. Measured on the
// widgets themselves with the fonts the programs load at start.
#include "albums/importdisque.h"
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
#include "organizer/bottin.h"
#include "organizer/memento.h"
#include "household/budget.h"
#include "household/screens/budget.h"
#include "household/screens/inventaire.h"
#include "household/screens/emprunt.h"
#include "platform/chemins.h"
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
#include "platform/ajustement.h"
#include "core/parametres.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "platform/grille.h"
#include "player/screens/diapo0.h"
#include "reminder/rappel.h"
#include "reminder/screens/memento2.h"
#include "support/fichesrevenu.h"
#include "support/support.h"
#include "catalogues/catalogue.h"
#include "core/calcul.h"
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
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QFontInfo>
#include <QHelpEvent>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QToolTip>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QtTest>

#include <climits>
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
  if (auto *l = qobject_cast<const QLabel *>(w)) n += QStringLiteral(" «%1»").arg(l->text().left(40));
  if (auto *b = qobject_cast<const QAbstractButton *>(w)) n += QStringLiteral(" «%1»").arg(b->text());
  return n;
}

// The controls of a screen: buttons, boxes, lists, grids, labels with a text.
QList<QPair<QWidget *, QString>> contrôlesDe(Ecran *e) {
  QList<QPair<QWidget *, QString>> l;
  for (QWidget *w : e->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(e) || w == e->Image1 || e->Image1->isAncestorOf(w) || w == e->Label40 || w == e->Texte3)
      continue;
    // Parts of a control (a grid's viewport, a box's editor) go with it.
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

// The controls a balloon must leave uncovered, in the screen's pixels.
QList<QPair<QRect, QString>> contrôles(Ecran *e) {
  QList<QPair<QRect, QString>> l;
  for (const auto &[w, nom] : contrôlesDe(e)) {
    const QRect r(w->mapTo(e, QPoint(0, 0)), w->size());
    if (r.intersects(e->rect())) l.append({r, nom});
  }
  return l;
}

// The room of a caption: what the control leaves to its text (a list's box:
// what its line edit leaves).
QRect placeTexte(QWidget *w) {
  if (auto *l = qobject_cast<QLabel *>(w)) {
    const int m = l->margin();
    return l->contentsRect().adjusted(m + std::max(0, l->indent()), m, -m, -m);
  }
  if (auto *t = qobject_cast<QLineEdit *>(w)) return placeDansLigne(t);
  auto *b = qobject_cast<QAbstractButton *>(w);
  QStyleOptionButton o;
  o.initFrom(b);
  o.text = b->text();
  if (qobject_cast<QCheckBox *>(b)) return b->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, b);
  if (qobject_cast<QRadioButton *>(b)) return b->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, b);
  // A push button: inside its frame and bevel.
  return b->rect().adjusted(3, 2, -3, -2);
}


// ---- What a person sees ------------------------------------------------------

// The smallest readable size of a text given in font f: its size less two
// points, never below 7 points (its own size when that is smaller).
double plancherPoints(const QFont &f) {
  const double p = f.pointSizeF() > 0 ? f.pointSizeF() : QFontInfo(f).pointSizeF();
  return std::min(p, std::max(p - 2, 7.0));
}
double points(const QFont &f) { return f.pointSizeF() > 0 ? f.pointSizeF() : QFontInfo(f).pointSizeF(); }

// The part of r in a grab that holds ink: the pixels other than the colour
// r is mostly filled with.
QRect encreDans(const QImage &im, QRect r) {
  r = r.intersected(im.rect());
  if (r.isEmpty()) return {};
  QHash<QRgb, int> nombre;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++nombre[im.pixel(x, y)];
  QRgb fond = 0;
  int plus = -1;
  for (auto i = nombre.cbegin(); i != nombre.cend(); ++i)
    if (i.value() > plus) {
      plus = i.value();
      fond = i.key();
    }
  int haut = INT_MAX, bas = -1, gauche = INT_MAX, droite = -1;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (im.pixel(x, y) != fond) {
        haut = std::min(haut, y);
        bas = std::max(bas, y);
        gauche = std::min(gauche, x);
        droite = std::max(droite, x);
      }
  return bas < 0 ? QRect() : QRect(QPoint(gauche, haut), QPoint(droite, bas));
}

// The ink of a text drawn whole and unclipped in f, on the display's own
// pixels (wrapped at largeur with Qt::TextWordWrap in drapeaux).
QRect encreEntière(const QFont &f, const QString &texte, int drapeaux, int largeur) {
  const QFontMetrics fm(f);
  const QRect b = fm.boundingRect(QRect(0, 0, largeur > 0 ? largeur : 100000, 100000), drapeaux, texte);
  QPixmap image(b.width() + 60, b.height() + 60);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(30, 30, largeur > 0 ? largeur : b.width() + 1, b.height() + 1), drapeaux, texte);
  }
  const QImage im = image.toImage();
  return encreDans(im, im.rect());
}

// Whether the ink seen in a room is less than the whole text's and meets an
// edge of the room: the text is cut there (an accent above, a descent below).
QString coupureVue(const QImage &im, const QRect &place, const QFont &f, const QString &texte, int drapeaux, int largeur) {
  const QRect entière = encreEntière(f, texte, drapeaux, largeur);
  if (entière.isEmpty()) return {};
  const QRect vue = encreDans(im, place);
  if (vue.isEmpty()) return QStringLiteral("rien d'affiché");
  if (vue.height() >= entière.height()) return {};
  if (vue.top() > place.top() && vue.bottom() < place.bottom()) return {};
  return QStringLiteral("%1 rangées d'encre sur %2 (place %3 de haut)").arg(vue.height()).arg(entière.height()).arg(place.height());
}

// The hover text of a grid cell, as the user gets it: the tooltip shown.
QString survolCellule(Grille *g, int r, int c) {
  const QRect rc = g->rectangleCellule(r, c);
  QHelpEvent aide(QEvent::ToolTip, rc.center(), g->viewport()->mapToGlobal(rc.center()));
  QCoreApplication::sendEvent(g->viewport(), &aide);
  const QString t = QToolTip::isVisible() ? QToolTip::text() : QString();
  QToolTip::hideText();
  return t;
}

// A figure as the reports write it: digits with blanks, points or commas,
// an optional sign before and per cent after.
bool estChiffre(const QString &t) {
  static const QRegularExpression chiffre(QStringLiteral("^\\s*[-+]?\\d[\\d \\x{a0}\\x{202f}.,]*(\\s*%)?\\s*$"));
  return chiffre.match(t).hasMatch();
}

// The faults of one grid as drawn: cells cut, fonts below the floor, cut
// cells without their whole text on hover, figure columns not right-aligned.
void vérifierGrille(Grille *g, QStringList &fautes) {
  const QImage im = g->viewport()->grab().toImage();
  QList<int> survolées;
  for (int rg = 0; rg < g->Rows(); ++rg)
    for (int c = 0; c < g->Cols(); ++c) {
      if (g->ColWidth(c) <= 0) continue;
      QString t = versÉcran(g->TextMatrix(rg, c));
      t.remove(QLatin1Char('\r'));
      if (t.trimmed().isEmpty()) continue;
      const QFont f = g->policeCellule(rg, c);
      QFont donnée = g->font();
      donnée.setBold(f.bold());
      if (points(f) < plancherPoints(donnée) - 0.01)
        fautes << QStringLiteral("grille %1, cellule %2,%3 «%4» en %5 points (plancher %6)")
                      .arg(g->objectName()).arg(rg).arg(c).arg(t.left(30)).arg(points(f)).arg(plancherPoints(donnée));
      const QRect rc = g->rectangleCellule(rg, c);
      const bool retour = g->WordWrap() || t.contains(QLatin1Char('\n'));
      const int place = rc.width() - 4;
      const QFontMetrics fm(f);
      const bool entier = retour ? fm.boundingRect(QRect(0, 0, place, 100000), Qt::TextWordWrap, t).height() <= rc.height() + 2
                                 : fm.horizontalAdvance(t) <= place;
      if (!entier && !survolées.contains(c)) {
        survolées << c;
        if (points(f) > plancherPoints(donnée) + 0.01)
          fautes << QStringLiteral("grille %1, cellule %2,%3 «%4» coupée en %5 points au-dessus du plancher")
                        .arg(g->objectName()).arg(rg).arg(c).arg(t.left(30)).arg(points(f));
        if (g->viewport()->rect().contains(rc) && survolCellule(g, rg, c) != t)
          fautes << QStringLiteral("grille %1, cellule %2,%3 «%4» coupée sans son texte au survol")
                        .arg(g->objectName()).arg(rg).arg(c).arg(t.left(30));
      }
      // The ink, on the cells wholly in view.
      if (!g->viewport()->rect().contains(rc) || rc.height() <= 0) continue;
      const QString première = t.section(QLatin1Char('\n'), 0, 0);
      const QString coupure = entier ? coupureVue(im, rc, f, t, retour ? Qt::TextWordWrap : 0, retour ? place : 0)
                                     : coupureVue(im, rc, f, fm.elidedText(première, Qt::ElideRight, place), 0, 0);
      if (!coupure.isEmpty())
        fautes << QStringLiteral("grille %1, cellule %2,%3 «%4» coupée: %5").arg(g->objectName()).arg(rg).arg(c).arg(t.left(30), coupure);
    }
  // Figure columns: every filled body cell a figure, right-aligned.
  for (int c = g->FixedCols(); c < g->Cols(); ++c) {
    if (g->ColWidth(c) <= 0) continue;
    int chiffres = 0;
    bool seulement = true, àDroite = true;
    for (int rg = g->FixedRows(); rg < g->Rows() && seulement; ++rg) {
      const QString t = versÉcran(g->TextMatrix(rg, c));
      if (t.trimmed().isEmpty()) continue;
      seulement = estChiffre(t);
      ++chiffres;
      int a = g->CellAlignment(rg, c);
      if (a < 0) a = g->ColAlignment(c);
      if (a != Grille::Général && a < Grille::DroiteHaut) àDroite = false;
    }
    if (seulement && chiffres >= 2 && !àDroite)
      fautes << QStringLiteral("grille %1, colonne %2 «%3» de chiffres alignée à gauche ou au centre")
                    .arg(g->objectName()).arg(c).arg(versÉcran(g->TextMatrix(0, c)));
  }
}

// The rows of a list box as drawn.
void vérifierListe(QListView *v, QStringList &fautes) {
  const QImage im = v->viewport()->grab().toImage();
  QAbstractItemModel *m = v->model();
  if (!m) return;
  for (int i = 0; i < m->rowCount(v->rootIndex()); ++i) {
    const QModelIndex x = m->index(i, v->modelColumn(), v->rootIndex());
    const QString t = x.data(Qt::DisplayRole).toString();
    const QRect r = v->visualRect(x);
    if (t.trimmed().isEmpty() || !v->viewport()->rect().contains(r)) continue;
    QFont f = v->font();
    if (const QVariant p = x.data(Qt::FontRole); p.isValid()) f = p.value<QFont>();
    const QFontMetrics fm(f);
    const QString vu = fm.horizontalAdvance(t) <= r.width() - 6 ? t : fm.elidedText(t, Qt::ElideRight, r.width() - 6);
    const QString coupure = coupureVue(im, r, f, vu, 0, 0);
    if (!coupure.isEmpty())
      fautes << QStringLiteral("liste %1, rangée %2 «%3» coupée: %4").arg(v->objectName()).arg(i).arg(t.left(30), coupure);
  }
}

// The caption of a label, a button or a list's box as drawn: ink whole,
// size above the floor, and when cut, an ellipsis and the whole text on hover.
void vérifierLégende(QWidget *w, const QString &texte, const QRect &place, bool retour, QStringList &fautes) {
  const QFont f = w->font();
  const QVariant p = w->property("foyalisPoliceDonnee");
  const QFont donnée = p.isValid() ? p.value<QFont>() : f;
  if (points(f) < plancherPoints(donnée) - 0.01)
    fautes << QStringLiteral("%1 en %2 points (plancher %3)").arg(nomDe(w)).arg(points(f)).arg(plancherPoints(donnée));
  const QFontMetrics fm(f);
  bool entier = true;
  if (retour) {
    const QRect b = fm.boundingRect(QRect(0, 0, place.width(), 100000), Qt::TextWordWrap, texte);
    entier = b.width() <= place.width() && b.height() <= place.height() + 2;
  } else {
    for (const QString &ligne : texte.split(QLatin1Char('\n'))) entier = entier && fm.horizontalAdvance(ligne) <= place.width();
  }
  if (!entier) {
    if (points(f) > plancherPoints(donnée) + 0.01)
      fautes << QStringLiteral("%1 coupé en %2 points au-dessus du plancher").arg(nomDe(w)).arg(points(f));
    QWidget *porteur = qobject_cast<QComboBox *>(w->parentWidget()) ? w->parentWidget() : w;
    if (porteur->toolTip().isEmpty())
      fautes << QStringLiteral("%1 coupé sans son texte au survol").arg(nomDe(w));
    return;
  }
  if (qobject_cast<QLineEdit *>(w)) return;
  const QImage im = w->grab().toImage();
  int drapeaux = retour ? Qt::TextWordWrap : 0;
  if (auto *l = qobject_cast<QLabel *>(w)) drapeaux |= int(l->alignment() & Qt::AlignHorizontal_Mask);
  const QString coupure = coupureVue(im, place, f, texte, drapeaux, retour ? place.width() : 0);
  if (!coupure.isEmpty()) fautes << QStringLiteral("%1 coupé: %2").arg(nomDe(w), coupure);
}

// Every control inside the room, every caption whole, every balloon free.
void vérifierÉcran(Ecran *e, const QSize &zone, const QString &quoi) {
  QVERIFY2(e->width() <= zone.width() && e->height() <= zone.height(),
           qPrintable(QStringLiteral("%1: %2 x %3 dans %4 x %5")
                          .arg(quoi)
                          .arg(e->width())
                          .arg(e->height())
                          .arg(zone.width())
                          .arg(zone.height())));
  QStringList fautes;
  const QList<QPair<QWidget *, QString>> contrôlesÀ = contrôlesDe(e);
  for (QWidget *w : e->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(e) || w == e->Texte3 || e->Image1->isAncestorOf(w)) continue;
    const QRect r(w->mapTo(e, QPoint(0, 0)), w->size());
    // A control the design puts wholly outside is not shown; one may bleed
    // over the edges by the few twips the design gives (-20, -50).
    const bool montré = std::any_of(contrôlesÀ.cbegin(), contrôlesÀ.cend(), [w](const auto &c) { return c.first == w; });
    if (montré && r.intersects(e->rect()) && !e->rect().adjusted(-4, -4, 4, 4).contains(r))
      fautes << QStringLiteral("%1 hors de l'écran (%2,%3 %4 x %5 dans %6 x %7)")
                    .arg(nomDe(w))
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .arg(e->width())
                    .arg(e->height());
    QString texte;
    bool retour = false;
    if (auto *l = qobject_cast<QLabel *>(w)) {
      if (l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()) || !l->pixmap().isNull()) continue;
      texte = l->text();
      retour = l->wordWrap();
    } else if (auto *b = qobject_cast<QAbstractButton *>(w); b && (qobject_cast<QPushButton *>(b) ||
                                                               qobject_cast<QCheckBox *>(b) ||
                                                               qobject_cast<QRadioButton *>(b))) {
      texte = sansEsperluette(b->text());
    } else if (auto *t = qobject_cast<QLineEdit *>(w); t && qobject_cast<QComboBox *>(t->parentWidget())) {
      texte = t->text();
    }
    if (!texte.trimmed().isEmpty()) vérifierLégende(w, texte, placeTexte(w), retour, fautes);
    if (auto *g = qobject_cast<Grille *>(w)) vérifierGrille(g, fautes);
    if (auto *v = qobject_cast<QListView *>(w); v && !qobject_cast<QComboBox *>(v->parentWidget())) vérifierListe(v, fautes);
  }
  // Balloons: the mouse over each control that has one, then the delay.
  for (int i : e->indicesAide()) {
    QWidget *c = e->contrôleAide(i);
    if (!c || !c->isVisibleTo(e) || !c->isEnabled()) continue;
    e->CacherBulle();
    QTest::mouseMove(c, c->rect().center());
    for (int k = 0; k < 10 && !e->bulleVisible(); ++k) e->tic();
    if (!e->bulleVisible()) continue;
    // In the screen's pixels, wherever the balloon went.
    const QRect bulle(e->mapFromGlobal(e->Image1->mapToGlobal(QPoint(0, 0))), e->Image1->size());
    const bool plusGrande = bulle.width() > e->width() || bulle.height() > e->height();
    if (!(plusGrande ? e->placeDesBulles() : e->rect()).contains(bulle))
      fautes << QStringLiteral("bulle %1 (%2,%3 %4 x %5) hors de l'écran").arg(i).arg(bulle.x()).arg(bulle.y()).arg(bulle.width()).arg(bulle.height());
    // Next to its control: no farther from it than its own size.
    const QRect ancre(c->mapTo(e, QPoint(0, 0)), c->size());
    const int écart = std::max({0, ancre.left() - bulle.right() - 1, bulle.left() - ancre.right() - 1,
                                ancre.top() - bulle.bottom() - 1, bulle.top() - ancre.bottom() - 1});
    if (écart > std::max(bulle.width(), bulle.height()))
      fautes << QStringLiteral("bulle %1 à %2 pixels de %3").arg(i).arg(écart).arg(nomDe(c));
    // Its text whole, inside the red frame of a framed balloon.
    if (auto *texte = e->Image1->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
      vérifierLégende(texte, texte->text(), texte->contentsRect(), false, fautes);
      // The frame's border, as its style sheet draws it.
      static const QRegularExpression bord(QStringLiteral("border:\\s*(\\d+)px"));
      for (QFrame *cadre : e->Image1->findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel *>(cadre) || !cadre->isVisibleTo(e->Image1)) continue;
        const int b = bord.match(cadre->styleSheet()).captured(1).toInt();
        if (!cadre->geometry().adjusted(b, b, -b, -b).contains(texte->geometry()))
          fautes << QStringLiteral("bulle %1: le cadre rouge couvre son texte").arg(i);
      }
    }
    for (const auto &[r, nom] : contrôles(e))
      if (r.intersects(bulle)) {
        fautes << QStringLiteral("bulle %1 (%2,%3 %4 x %5) sur %6")
                      .arg(i)
                      .arg(bulle.x())
                      .arg(bulle.y())
                      .arg(bulle.width())
                      .arg(bulle.height())
                      .arg(nom);
        break;
      }
    e->CacherBulle();
  }
  fautes.removeDuplicates();
  QVERIFY2(fautes.isEmpty(), qPrintable(quoi + QStringLiteral(":\n  ") + fautes.join(QStringLiteral("\n  "))));
}


// A top-level window with its frame inside the screen's available area, and
// no larger than the room a test gives a smaller screen.
void vérifierFenêtre(QWidget *f, const QSize &disponible, const QString &quoi) {
  const QScreen *écran = f->screen();
  QVERIFY(écran);
  const QRect zone = écran->availableGeometry(), cadre = f->frameGeometry();
  QVERIFY2(zone.contains(cadre) && cadre.width() <= disponible.width() && cadre.height() <= disponible.height(),
           qPrintable(QStringLiteral("%1: cadre %2,%3 %4 x %5 hors de %6,%7 %8 x %9 ou plus grand que %10 x %11")
                          .arg(quoi)
                          .arg(cadre.x())
                          .arg(cadre.y())
                          .arg(cadre.width())
                          .arg(cadre.height())
                          .arg(zone.x())
                          .arg(zone.y())
                          .arg(zone.width())
                          .arg(zone.height())
                          .arg(disponible.width())
                          .arg(disponible.height())));
}

// Access keys shown at once in one window: the screen's controls and, for a
// screen inside the main window, the menu bar's titles. Each key one owner.
QStringList touchesEnDouble(Ecran *e, QMenuBar *barre) {
  QMap<QString, QStringList> parTouche;
  const auto noter = [&](const QString &texte, const QString &nom) {
    const QKeySequence touche = QKeySequence::mnemonic(texte);
    if (!touche.isEmpty()) parTouche[touche.toString()] << nom;
  };
  if (barre)
    for (QAction *a : barre->actions())
      if (a->isVisible()) noter(a->text(), QStringLiteral("menu ") + a->text());
  for (QWidget *w : e->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(e)) continue;
    if (auto *b = qobject_cast<QAbstractButton *>(w)) noter(b->text(), nomDe(w));
    else if (auto *g = qobject_cast<QGroupBox *>(w)) noter(g->title(), QStringLiteral("cadre ") + g->title());
    else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy()) noter(l->text(), nomDe(w));
  }
  QStringList fautes;
  for (auto it = parTouche.cbegin(); it != parTouche.cend(); ++it)
    if (it.value().size() > 1) fautes << it.key() + QStringLiteral(" : ") + it.value().join(QStringLiteral(", "));
  return fautes;
}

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

// The filled data every screen opens on: long titles and names in every store.
QByteArray o(const char *t) { return depuisÉcran(QString::fromUtf8(t)); }

void remplirCatalogue(int type, QByteArray &t, QByteArray *t2, const QList<QList<QByteArray>> &fiches) {
  t.clear();
  if (t2) t2->clear();
  Catalogue c = t2 ? Catalogue(type, t, t2) : Catalogue(type, t);
  c.PréparerEntête();
  for (const auto &champs : fiches) {
    const int pos = c.PlaceLibre();
    for (int k = 0; k < champs.size(); ++k) c.ÉcrireChamp(pos, k, champs[k]);
    c.ÉcrireCatégorie(pos, 'A');
  }
}

// The collection of a kind (2 films to 6 resources), with long accented texts.
void remplirCollection(int type) {
  remplirCatalogue(type, magasins().TexteCollection, &magasins().TexteCollection2,
                   {{o("Études et Événements : l'histoire complète des Érables du Québec"), "2026",
                     o("Élisabeth Écrire-Bérubé et Ève Élie-Lévesque, interprètes et auteurs"),
                     o("Éditions de l'État, Échéance et Compagnie, Montréal"),
                     o("Écrire sur l'érable : récoltes, sirops, recettes et souvenirs d'État, une longue description")},
                    {o("Érables"), "7", o("Émile"), o("État"), o("Échéance.")}});
  état().TypeCollection = type;
}

void remplirDonnées() {
  // A budget of this year with amounts in several items (its report shows
  // each item's portion).
  LireBudget();
  for (int s = 1; s <= 4; ++s) PoserMontantRéel(BlocsRevenus()[1], DébutRevenusBudget, s, 3, 1234.5 * s);
  magasins().BudgetModifié = -1;
  EnregistrerBudget();
  for (QByteArray &x : BlocsRevenus()) x.clear();
  état().SectionChargée = 0;

  auto &p = portefeuille();
  const char banque = char(CréerCompte(p.ListeComptes, "Banque populaire du Centre-Est"));
  const char courtier = char(CréerCompte(p.ListeComptes, o("Courtier en ligne de Montréal")));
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
  titres(banque, TypeActions, o("Titres des placements Québec"));
  titres(courtier, TypeActions, o("Compagnie minière du Nord-Ouest"));
  titres(banque, TypeFondsCommuns, o("Fonds commun équilibré mondial"));
  titres(courtier, TypeMarchéMonétaire, o("Marché monétaire canadien plus"));
  auto échéance = [&](char compte, int type, const QByteArray &titre) {
    p.Placements[i++] = FichePlacement(compte, type, titre)(Champs::Coût, "9876543")(Champs::Quantité, "10000000")(
                            Champs::PrixAchat, "97.25")(Champs::Taux, "4.125")(Champs::Règlement, "20260115")(
                            Champs::Échéance, "20291231")(Champs::Cours, "98.5")
                            .f;
  };
  échéance(banque, TypeTauxFixe, o("Certificats à taux fixe garanti"));
  échéance(courtier, TypeTauxVariable, o("Certificats à taux variable 5 a"));
  échéance(banque, TypeBoursier, o("Dépôt indiciel boursier mondial"));
  échéance(courtier, TypeObligation, o("Obligations négociables d'État"));
  échéance(banque, TypeCoupons, o("Coupons détachés d'obligations"));
  échéance(courtier, TypeHypothécaire, o("Titres hypothécaires assurés L"));
  échéance(banque, TypeBonsTrésor, o("Bons du Trésor à 364 jours Can"));
  échéance(courtier, TypeFondsProtégé, o("Fonds à capital protégé 2029 X"));
  échéance(banque, TypeDivers, "Placements divers immobiliers");
  p.Placements[i++] = FichePlacement(courtier, TypeEncaisse, "Encaisse du compte de courtage")(Champs::Coût, "-98765.43").f;
  état().SectionChargée = 1;
  // On disk too, for the screens that read the data file again.
  magasins().PortefeuilleModifié = -1;
  EnregistrerPortefeuille();

  BlocsRevenus()[0] = ligne("2025", {Rev().cpt("Banque populaire du Centre-Est").ti(o("Titres des placements Québec"))
                                         .q("1000").co("123456.78").px("234567.89").d("2025-11-30")});
  BlocsRevenus()[1] =
      ligne("2026", {Rev().cpt("Banque populaire du Centre-Est").ti(o("Titres des placements Québec")).q("123456")
                         .co("12345678").px("23456789").d("2026-12-01"),
                     Rev().cpt(o("Courtier en ligne de Montréal")).t("4").ti(o("Certificats à taux fixe garanti"))
                         .co("9876543").n("i365").m("407382.41").d("2026-12-15"),
                     Rev().cpt(o("Courtier en ligne de Montréal")).t("1").ti(o("Fonds commun équilibré mondial"))
                         .d("2026-06-30").m("123456.78")});

  EnregistrerVentes();

  QByteArray &agenda = magasins().TexteMémento;
  const QByteArray long1 = o("Afficher cet événement : rendez-vous chez le notaire pour la signature de l'acte de vente de la maison familiale");
  ÉcrireÉvénement(agenda, PlaceLibre(agenda), QDate(2026, 12, 19), long1, '1', 0, '3');
  ÉcrireÉvénement(agenda, PlaceLibre(agenda), QDate(2026, 12, 16),
                  o("Anniversaire de mariage de Marie-Hélène et de Jean-François, réserver le restaurant"), '2', 7, '2');
  ÉcrireÉvénement(agenda, PlaceLibre(agenda), QDate(2026, 12, 24), o("Réveillon de Noël chez les grands-parents"), '1', 0,
                  '3');

  QByteArray &symboles = magasins().TexteSymboles;
  InscrireSymbole(symboles, o("Titres des placements Québec"), "TPQ.TO");
  InscrireSymbole(symboles, o("Compagnie minière du Nord-Ouest"), "CMNO.V");

  QByteArray &bottin = magasins().TexteBottin;
  PréparerEntêteBottin(bottin);
  for (const char *nom : {"Marie-Hélène Tremblay-Bouchard, notaire", "Jean-François Desrosiers", "Émilie Éthier, d'État"}) {
    const int p = PlaceLibreBottin(bottin);
    ÉcrireChampContact(bottin, p, ContactNom, o(nom));
    ÉcrireChampContact(bottin, p, ContactAdresse, o("1234, boulevard René-Lévesque Ouest\r\nMontréal (Québec)\r\nH3B 4W8"));
    ÉcrireChampContact(bottin, p, ContactTéléphone1, "(514) 555-1234");
    ÉcrireChampContact(bottin, p, ContactCourriel, "marie-helene.tremblay@notaires-associes.example");
  }

  remplirCatalogue(0, magasins().TexteSouvenirs, nullptr,
                   {{o("Voyage en Gaspésie avec toute la famille Tremblay"), "2026-07-14",
                     o("Le rocher Percé au lever du soleil, puis la traversée vers l'île Bonaventure.")},
                    {o("Noël chez grand-mère"), "2025-12-25", "Neige."},
                    {o("Études et Événements d'État"), "2024-09-03", o("Échéance.")}});
  remplirCatalogue(1, magasins().TexteCollection, &magasins().TexteCollection2,
                   {{"Les quatre saisons, concertos pour violon et orchestre", "CD 1234",
                     o("Orchestre symphonique de Montréal"), "Deutsche Grammophon", "Enregistrement de 1998."},
                    {"Chansons de la Belle Province", "CD 7", o("Félix Leclerc"), "Philips", o("Réédition.")}});
  état().TypeCollection = 1;
}

const QList<QSize> &tailles() {
  static const QList<QSize> t{{800, 600}, {1280, 1024}, {1920, 1080}};
  return t;
}

// What a window manager leaves a maximised main window (its title bar, a panel).
constexpr int CadreEtPanneau = 60;

}  // namespace

class TestTousEcrans : public QObject {
  Q_OBJECT
  std::unique_ptr<DossierTest> dossier;
  std::unique_ptr<FenetrePrincipale> fenêtre;
  QSize tailleFenêtre;

  void préparerTaille(const QSize &t) {
    fixerMesureÉcran(MesureÉcran{t.width(), t.height(), 15});
    formes_essai::fixerZoneFenêtres(t - QSize(0, CadreEtPanneau));
    if (!fenêtre || tailleFenêtre != t) {
      FermerÉcrans();
      fenêtre.reset();
      fenêtre = std::make_unique<FenetrePrincipale>();
      ChargementFenêtrePrincipale(fenêtre.get());
      fenêtre->setGeometry(0, 0, t.width(), t.height() - CadreEtPanneau);
      fenêtre->show();
      QVERIFY(QTest::qWaitForWindowExposed(fenêtre.get()));
      tailleFenêtre = t;
    }
    Formes::définirZoneÉcrans(fenêtre->zone()->contentsRect().size());
    Formes::définirFacteurÉcran(FacteurÉcranDeLaZone(fenêtre->zone()->viewport()->size(), 15));
    Formes::appliquerPoliceÉcran();
  }

 private slots:
  void initTestCase() {
    installerStyle();
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
    brancherAgenda();
    brancherCotes();
    enregistrerÉcransFoyalis();
  }
  void init() {
    réinitialiserPourTests();
    dossier = std::make_unique<DossierTest>();
    QDir().mkpath(dossier->chemin(QStringLiteral("donnees")));
    QDir().mkpath(dossier->chemin(QStringLiteral("prog")));
    paramètres().DossierDonnées = depuisÉcran(dossier->chemin(QStringLiteral("donnees/")));
    fixerDossierLogiciel(dossier->chemin(QStringLiteral("prog")));
    Formes::définirPolice(QStringLiteral("Tahoma"));
    fixerAujourdhui(QDate(2026, 12, 16));
    paramètres().SéparateurDécimal = ',';
    paramètres().SéparateurMilliers = ' ';
    EffaceTables();
    état().NomFichier = "Maison";
    CréerFichier();
    remplirDonnées();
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
    const QStringList noms{QStringLiteral("fond"),     QStringLiteral("Feuille1"), QStringLiteral("Feuille1:4"),
                           QStringLiteral("Feuille1:24"), QStringLiteral("ventes:0"), QStringLiteral("ventes:10"), QStringLiteral("rapport1"),
                           QStringLiteral("cotes"),    QStringLiteral("ventes"),   QStringLiteral("bilanven"),
                           QStringLiteral("hiscours"), QStringLiteral("histacha"), QStringLiteral("ractif"),
                           QStringLiteral("grevenu"),  QStringLiteral("Inventaire"), QStringLiteral("bilaninv"),
                           QStringLiteral("budget"),   QStringLiteral("bilanbud"), QStringLiteral("histmemo"),
                           QStringLiteral("symboles"), QStringLiteral("Memento"),  QStringLiteral("bottin"),
                           QStringLiteral("emprunt"),  QStringLiteral("souvenir"), QStringLiteral("histsouv"),
                           QStringLiteral("disque"),   QStringLiteral("rechdisq"), QStringLiteral("Album"),
                           QStringLiteral("disque:2"), QStringLiteral("disque:3"), QStringLiteral("disque:4"),
                           QStringLiteral("disque:5"), QStringLiteral("disque:6"), QStringLiteral("rechdisq:2"),
                           QStringLiteral("rechdisq:3"), QStringLiteral("rechdisq:4"), QStringLiteral("rechdisq:5"),
                           QStringLiteral("rechdisq:6"),
                           QStringLiteral("gfichier"), QStringLiteral("parametre"), QStringLiteral("motpasse"),
                           QStringLiteral("document"), QStringLiteral("copiefic"), QStringLiteral("depart")};
    for (const QSize &t : tailles())
      for (const QString &n : noms)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(n).arg(t.width()).arg(t.height()))) << t << n;
  }
  void ecransPrincipaux() {
    QFETCH(QSize, taille);
    QFETCH(QString, nom);
    préparerTaille(taille);
    for (int i = 0; i < 20; ++i) Boites::répondre(vbOK);
    // "Feuille1:4": the screen opened on the first record of type 4, handed
    // over as the reports hand it over.
    const QString écran = nom.section(QLatin1Char(':'), 0, 0);
    if (nom.contains(QLatin1Char(':')) && (écran == QLatin1String("disque") || écran == QLatin1String("rechdisq"))) {
      remplirCollection(nom.section(QLatin1Char(':'), 1).toInt());
    } else if (nom.contains(QLatin1Char(':'))) {
      const int type = nom.section(QLatin1Char(':'), 1).toInt();
      const auto &p = portefeuille();
      const auto fiche = std::find_if(p.Placements.cbegin(), p.Placements.cend(),
                                      [type](const QByteArray &f) { return TypeFiche(f) == type; });
      QVERIFY(fiche != p.Placements.cend());
      état().TransfertCompte = Champ(*fiche, Champs::Compte);
      état().TransfertType = Champ(*fiche, Champs::Type);
      état().TransfertTitre = Champ(*fiche, Champs::Titre);
    }
    Ecran *e = chargerÉcran(écran);
    QVERIFY2(e, qPrintable(nom));
    QCoreApplication::processEvents();
    // The search screens show their grid once the user asks for every record.
    if (auto *r = qobject_cast<RechercheCatalogue *>(e)) {
      QVERIFY(r->Command1(2)->isVisible());
      QTest::mouseClick(r->Command1(2), Qt::LeftButton);
      QVERIFY(r->Grille2->isVisible());
    }
    // The agenda editor shows its event panel once an event is chosen.
    if (auto *m = qobject_cast<EcranMemento *>(e)) {
      QVERIFY(m->List1->count() > 0);
      QTest::mouseClick(m->List1->viewport(), Qt::LeftButton, {}, m->List1->visualItemRect(m->List1->item(0)).center());
      QVERIFY(m->Option1(2)->isVisibleTo(m));
    }
    QTest::qWait(50);
    const QSize zone = e->fenêtreSéparée() ? Formes::zoneFenêtres() : fenêtre->zone()->contentsRect().size();
    if (e->fenêtreSéparée()) vérifierFenêtre(e->window(), taille - QSize(0, CadreEtPanneau), nom);
    capturer(e->fenêtreSéparée() ? static_cast<QWidget *>(e) : fenêtre.get(),
             QStringLiteral("%1-%2x%3.png").arg(QString(nom).replace(QLatin1Char(':'), QLatin1Char('_'))).arg(taille.width()).arg(taille.height()));
    vérifierÉcran(e, zone, nom);
    const QStringList doubles = touchesEnDouble(e, e->fenêtreSéparée() ? nullptr : fenêtre->menuBar());
    QVERIFY2(doubles.isEmpty(), qPrintable(nom + QStringLiteral(" :\n  ") + doubles.join(QStringLiteral("\n  "))));
  }

  // The player's and the reminder's windows, on the screen itself.
  void autresProgrammes_data() {
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QString>("programme");
    for (const QSize &t : tailles())
      for (const char *p : {"Diapo", "Tivane"})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(QLatin1String(p)).arg(t.width()).arg(t.height())))
            << t << QString::fromLatin1(p);
  }
  void autresProgrammes() {
    QFETCH(QSize, taille);
    QFETCH(QString, programme);
    fenêtre.reset();
    const QSize zone = taille - QSize(0, CadreEtPanneau);
    formes_essai::fixerZoneFenêtres(zone);
    for (int i = 0; i < 20; ++i) Boites::répondre(vbOK);
    if (programme == QLatin1String("Diapo")) {
      SupprimerMarqueurAlbum();
      QPointer<FenetreDiapo> f = démarrerLecteur(dossier->chemin(QStringLiteral("prog")));
      QVERIFY(f);
      QVERIFY(QTest::qWaitForWindowExposed(f));
      QVERIFY2(f->frameGeometry().height() <= zone.height(),
               qPrintable(QString::number(f->frameGeometry().height())));
      auto *diapo = qobject_cast<Ecran *>(f->centralWidget());
      QVERIFY(diapo);
      capturer(f, QStringLiteral("Diapo-%1x%2.png").arg(taille.width()).arg(taille.height()));
      vérifierFenêtre(f, zone, programme);
      vérifierÉcran(diapo, f->size(), programme);
      f->close();
      delete f;
    } else {
      Formes::définirFacteurÉcran(FacteurRappel(taille.width()));
      auto rappel = std::make_unique<Memento2>();
      rappel->show();
      QCoreApplication::processEvents();
      QVERIFY(QTest::qWaitForWindowExposed(rappel.get()));
      QTest::qWait(50);
      capturer(rappel.get(), QStringLiteral("Tivane-%1x%2.png").arg(taille.width()).arg(taille.height()));
      vérifierFenêtre(rappel.get(), zone, programme);
      vérifierÉcran(rappel.get(), zone, programme);
    }
  }
};

QTEST_MAIN(TestTousEcrans)
#include "tst_tousecrans.moc"
