/*
 * Shared behaviour of the record editors: counting text as it is stored, fitting typed and pasted
 * text to a field, hiding balloons and asking about categories. A field's room is measured with
 * each line break as two characters, the form texteStocké gives, so typing, pasting and cutting
 * agree. An editor builds its controls first, then calls suivreSurvols and brancherTexte; keys
 * then reach its own filtrerTouche. The category helpers only choose rows and ask questions;
 * changing the stores stays with the editor.
 */
#include "core/screens/editeurfiches.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <algorithm>

#include "core/conventions.h"
#include "core/editeurfiches.h"
#include "core/screens/messages.h"
#include "platform/boites.h"
#include "platform/texte.h"

EditeurFiches::EditeurFiches(int largeurTwips, int hauteurTwips) : Ecran(largeurTwips, hauteurTwips) {
  margesBulle(70, 60, 200, 150);
}

bool EditeurFiches::caractèreRéservé(const QString &t) {
  // Both bounds are included, so « (171) and » (187) are refused while é (233) passes.
  for (QChar c : t)
    if (c.unicode() >= 161 && c.unicode() <= 190) return true;
  return false;
}

// A box holds a break as one \n but the stores hold \r\n: "ab\ncd" has 5 characters and counts 6.
int EditeurFiches::longueurStockée(const QString &t) { return static_cast<int>(t.size() + t.count(QLatin1Char('\n'))); }

bool EditeurFiches::dépasseLongueur(const QPlainTextEdit *t, const QString &texte, bool entrée, int maximum) {
  // Control characters such as Backspace (8) pass uncounted unless the key is Enter.
  if (texte.isEmpty() || (texte.at(0).unicode() < 32 && !entrée) || t->textCursor().hasSelection()) return false;
  const int ajout = entrée ? 2 : static_cast<int>(texte.size());
  // With a maximum of 100 and 99 stored, a letter gives 100 and is accepted, while Enter gives 101
  // and is refused.
  return longueurStockée(t->toPlainText()) + ajout > maximum;
}

bool EditeurFiches::couperÀLongueur(QPlainTextEdit *t, int maximum) {
  QString s = t->toPlainText();
  if (longueurStockée(s) <= maximum) return false;
  while (longueurStockée(s) > maximum) s.chop(1);
  // Signals are held back so that the cut does not run the box's own change handlers again.
  const QSignalBlocker b(t);
  t->setPlainText(s);
  t->moveCursor(QTextCursor::End);
  return true;
}

QString EditeurFiches::àColler(const QString &collé, int place) {
  // QString::left returns the whole text for a negative count, so a box already past its maximum
  // must give 0 here.
  const QString lu = collé.left(std::max(place, 0));
  const Collage c = TexteÀColler(depuisÉcran(lu), place);
  // The pairs are replaced before the lone \r; the other order would turn one \r\n into two line
  // breaks.
  return lu.left(c.pris)
      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void ChampMultiligne::insertFromMimeData(const QMimeData *source) {
  if (!source || !source->hasText()) return;
  QTextCursor k = textCursor();
  // The selection is about to be replaced, so its stored length is given back: maximum 100, 95
  // stored and 10 selected leave 15. The fragment's toPlainText gives \n between paragraphs, which
  // longueurStockée needs to count breaks.
  const int place = m_maximum() - EditeurFiches::longueurStockée(toPlainText()) +
                    EditeurFiches::longueurStockée(k.selection().toPlainText());
  k.insertText(EditeurFiches::àColler(source->text(), place));
  setTextCursor(k);
  ensureCursorVisible();
}

QString EditeurFiches::texteStocké(const QPlainTextEdit *t) {
  return t->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void EditeurFiches::fixerTexteStocké(QPlainTextEdit *t, const QString &texte) {
  t->setPlainText(QString(texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

const QString &EditeurFiches::toutesCatégories() {
  static const QString t = QStringLiteral(" Toutes les catégories ");
  return t;
}

void EditeurFiches::mouseMoveEvent(QMouseEvent *e) {
  const QWidget *w = childAt(e->position().toPoint());
  if (!w || (qobject_cast<const QLabel *>(w) && w != Etiquette2)) cacherBulleCommande();
  QWidget::mouseMoveEvent(e);
}

void EditeurFiches::suivreSurvols() {
  for (QListWidget *l : List1) {
    // Without tracking, Qt sends moves only while a button is held; they go to the viewport, not
    // to the list itself.
    l->viewport()->setMouseTracking(true);
    auto *f = new FiltreEvenements(l->viewport());
    f->gestionnaire = [this](QObject *, QEvent *e) {
      if (e->type() == QEvent::MouseMove) cacherBulleCommande();
      return false;
    };
    l->viewport()->installEventFilter(f);
  }
  Text1.surSurvol([this](int) { cacherBulleCommande(); });
}

void EditeurFiches::brancherTexte(int i) {
  auto *f = new FiltreEvenements(Text2(i));
  f->gestionnaire = [this, i](QObject *, QEvent *e) {
    if (e->type() == QEvent::FocusIn) {
      ChampActif = i;
      m_dernierChamp = i;
      if (aideAutomatiqueActive())
        AfficherBulle(i);
      else
        CacherBulle();
    } else if (e->type() == QEvent::KeyPress) {
      // The handler's answer becomes the filter's, so an editor that returns true keeps the key
      // from the box.
      return filtrerTouche(i, static_cast<QKeyEvent *>(e));
    }
    return false;
  };
  Text2(i)->installEventFilter(f);
}

void EditeurFiches::cacherBulleCommande() {
  // Balloons 0 to 19 belong to fields and stay on show, only their timer being stopped; any other
  // one is hidden.
  if (bulleAffichée() >= 0 && bulleAffichée() < 20 && bulleVisible())
    Timer1.stop();
  else
    CacherBulle();
}

void EditeurFiches::choisirRang(int &rang) {
  // The caller's own variable is corrected too: rank 4 in a list of 4 rows becomes 0.
  if (rang < 0 || rang >= List1(0)->count()) rang = 0;
  const QSignalBlocker b(List1(0));
  List1(0)->setCurrentRow(rang);
}

void EditeurFiches::montrerCatégorie(const QString &nom) {
  if (const int k = Combo2->findText(nom, Qt::MatchExactly); k >= 0)
    Combo2->setCurrentIndex(k);
  else
    Combo2->setEditText(nom);
}

bool EditeurFiches::catégorieÀRenommer(const QString &refus, QByteArray &ancien) {
  const int r = List1(0)->currentRow();
  if (r < 0) return false;
  if (r == 0) {
    Avertir(refus);
    focusChamp(0);
    return false;
  }
  ancien = depuisÉcran(List1(0)->item(r)->text());
  return true;
}

// Blanks are trimmed before the cut, so leading ones do not use up largeur; an answer made of
// blanks comes back empty.
QByteArray EditeurFiches::demanderNouveauNom(const QByteArray &ancien, int largeur) {
  return Left(Trim(depuisÉcran(InputBox(QStringLiteral("Écrire le nouveau nom de la catégorie."),
                                        QStringLiteral("Renommer la catégorie"), versÉcran(ancien)))),
              largeur);
}

QString EditeurFiches::messageNomPris(const QByteArray &ancien, const QByteArray &nouveau) {
  return QStringLiteral("La catégorie «") + versÉcran(ancien) + QStringLiteral("» ne peut pas être remplacée par «") +
         versÉcran(nouveau) + QStringLiteral("» car cette dernière existe déjà.");
}

QString EditeurFiches::questionCréation(const QByteArray &nom) {
  return QStringLiteral("La catégorie « ") + versÉcran(nom) + QStringLiteral(" » n'existe pas.") + FinLigne +
         QStringLiteral("Désirez-vous créer cette nouvelle catégorie?");
}

int EditeurFiches::catégorieÀSupprimer(const QString &objet, QByteArray &nom) {
  const int r = List1(0)->currentRow();
  if (r < 0) return -1;
  // Row 0 is handed over entirely to SupprimerTout; -1 then tells the caller that no single
  // category is left to delete.
  if (r == 0) {
    SupprimerTout();
    return -1;
  }
  nom = depuisÉcran(List1(0)->item(r)->text());
  if (Question(QStringLiteral("La suppression d'une catégorie détruit tous les ") + objet +
               QStringLiteral(" appartenant à cette catégorie.") + FinLigne + FinLigne +
               QStringLiteral("Désirez-vous supprimer la catégorie ") + FinLigne + QStringLiteral("« ") +
               versÉcran(nom) + QStringLiteral(" » ?")))
    return r;
  revenirAuChamp();
  return -1;
}

int EditeurFiches::ligneÀSupprimer(qsizetype lignes, const QString &aucune, const QString &question) {
  const int r = List1(1)->currentRow();
  // lignes is the caller's own count, so a row the list shows beyond it is treated as no choice.
  if (r < 0 || r >= lignes) {
    Avertir(aucune);
    List1(1)->setFocus();
    return -1;
  }
  if (!Question(question + FinLigne + QStringLiteral("« ") + List1(1)->item(r)->text() + QStringLiteral(" » ?"))) {
    revenirAuChamp();
    return -1;
  }
  return r;
}

void EditeurFiches::nouvellePlace(int &position) {
  // PlaceLibre must write to the variable passed here: still -1 afterwards means that no slot was
  // found.
  position = -1;
  PlaceLibre();
  if (position < 0)
    List1(0)->setFocus();
  else
    focusChamp(0);
}

void EditeurFiches::basculerAide(int &caché, QPushButton *b) {
  // The setting holds 0 for shown and -1 for hidden, and any non-zero value goes back to 0.
  caché = caché ? 0 : -1;
  aideAutomatique(caché == 0);
  if (caché) CacherBulle();
  b->setText(légendeAide(caché == 0));
  revenirAuChamp();
}
