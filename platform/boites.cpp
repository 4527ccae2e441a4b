#include "platform/boites.h"

#include <QApplication>
#include <QInputDialog>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <QElapsedTimer>
#include <QAbstractButton>
#include <QLineEdit>
#include <QWindow>

namespace {

struct ÉtatBoîtes {
  bool test = false;
  bool sansAttente = false;
  QQueue<int> réponses;
  QQueue<QString> saisies;
  QList<Boites::Vue> vues;
  std::function<void(const Boites::Vue &)> sansRéponse;
};

ÉtatBoîtes &état() {
  static ÉtatBoîtes e;
  return e;
}

void manque(const Boites::Vue &v) {
  if (état().sansRéponse) {
    état().sansRéponse(v);
    return;
  }
  qFatal("Boîte sans réponse préparée : « %s » (%s)", qPrintable(v.texte), qPrintable(v.titre));
}

// The button a test gets when it queued none and the failure hook returned.
int boutonParDéfaut(int boutons) {
  const int groupe = boutons & 7;
  const int rang = (boutons & 768) >> 8;
  static const QList<QList<int>> ordre = {{vbOK}, {vbOK, vbCancel}, {vbAbort, vbRetry, vbIgnore},
                                          {vbYes, vbNo, vbCancel}, {vbYes, vbNo}, {vbRetry, vbCancel}};
  const auto &liste = ordre.value(groupe, {vbOK});
  return liste.value(rang, liste.first());
}

// Test mode: the box is shown modal as for the user, takes the focus, and is
// answered once it is the active window; when it closes the window that was
// active before gets the focus back, as the window manager gives it.
void attendreActive(QWidget *w) {
  QElapsedTimer t;
  t.start();
  while (QApplication::activeWindow() != w && t.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void répondreAprèsActivation(QDialog *boîte, std::function<void()> réponse, QPointer<QWidget> avant) {
  boîte->setWindowModality(Qt::ApplicationModal);
  QTimer::singleShot(0, boîte, [boîte, réponse] {
    attendreActive(boîte);
    réponse();
  });
  boîte->exec();
  if (avant && avant->isVisible() && QApplication::activeWindow() != avant) {
    avant->activateWindow();
    attendreActive(avant);
  }
}

}  // namespace

int MsgBox(const QString &texte, int boutons, const QString &titre) {
  Boites::Vue v{false, texte, titre, boutons, {}};
  auto &e = état();
  if (e.sansAttente) {
    if (e.test) e.vues.append(v);
    qWarning("%s : %s", qPrintable(titre), qPrintable(texte));
    return boutonParDéfaut(boutons);
  }
  int réponseTest = 0;
  if (e.test) {
    e.vues.append(v);
    if (e.réponses.isEmpty()) {
      manque(v);
      return boutonParDéfaut(boutons);
    }
    réponseTest = e.réponses.dequeue();
    // A program without widgets has no window to show it in.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return réponseTest;
  }
  QPointer<QWidget> avant = QApplication::activeWindow();
  QMessageBox boîte(avant);
  boîte.setWindowTitle(titre);
  // Texts may carry what the user or a page typed: never read as markup.
  boîte.setTextFormat(Qt::PlainText);
  boîte.setText(texte);
  switch (boutons & 112) {
    case vbCritical: boîte.setIcon(QMessageBox::Critical); break;
    case vbQuestion: boîte.setIcon(QMessageBox::Question); break;
    case vbExclamation: boîte.setIcon(QMessageBox::Warning); break;
    case vbInformation: boîte.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct B { int code; const char *texte; QMessageBox::ButtonRole rôle; };
  QList<B> liste;
  switch (boutons & 7) {
    case vbOKCancel: liste = {{vbOK, "OK", QMessageBox::AcceptRole}, {vbCancel, "Annuler", QMessageBox::RejectRole}}; break;
    case vbAbortRetryIgnore:
      liste = {{vbAbort, "&Abandonner", QMessageBox::RejectRole}, {vbRetry, "&Réessayer", QMessageBox::AcceptRole},
               {vbIgnore, "&Ignorer", QMessageBox::AcceptRole}};
      break;
    case vbYesNoCancel:
      liste = {{vbYes, "&Oui", QMessageBox::YesRole}, {vbNo, "&Non", QMessageBox::NoRole},
               {vbCancel, "Annuler", QMessageBox::RejectRole}};
      break;
    case vbYesNo: liste = {{vbYes, "&Oui", QMessageBox::YesRole}, {vbNo, "&Non", QMessageBox::NoRole}}; break;
    case vbRetryCancel:
      liste = {{vbRetry, "&Réessayer", QMessageBox::AcceptRole}, {vbCancel, "Annuler", QMessageBox::RejectRole}};
      break;
    default: liste = {{vbOK, "OK", QMessageBox::AcceptRole}}; break;
  }
  const int rang = qBound(0, (boutons & 768) >> 8, static_cast<int>(liste.size()) - 1);
  QList<QPushButton *> boutonsQt;
  for (const B &b : liste) boutonsQt.append(boîte.addButton(QString::fromUtf8(b.texte), b.rôle));
  boîte.setDefaultButton(boutonsQt[rang]);
  // Escape gives the last button (Non, Annuler) or the only one.
  boîte.setEscapeButton(boutonsQt.last());
  if (e.test) {
    QAbstractButton *choisi = nullptr;
    for (int i = 0; i < liste.size(); ++i)
      if (liste[i].code == réponseTest) choisi = boutonsQt[i];
    // An answer the box does not offer is given as is, as a closed box would.
    if (!choisi) {
      répondreAprèsActivation(&boîte, [&boîte] { boîte.done(0); }, avant);
      return réponseTest;
    }
    répondreAprèsActivation(&boîte, [choisi] { choisi->click(); }, avant);
  } else {
    boîte.exec();
  }
  for (int i = 0; i < boutonsQt.size(); ++i)
    if (boîte.clickedButton() == boutonsQt[i]) return liste[i].code;
  return liste.last().code;
}

QString InputBox(const QString &invite, const QString &titre, const QString &défaut) {
  return InputBox(invite, titre, défaut, -1, -1);
}

QString InputBox(const QString &invite, const QString &titre, const QString &défaut, int gaucheTwips, int hautTwips) {
  Boites::Vue v{true, invite, titre, 0, défaut, gaucheTwips, hautTwips};
  auto &e = état();
  if (e.sansAttente) {
    if (e.test) e.vues.append(v);
    qWarning("%s : %s", qPrintable(titre), qPrintable(invite));
    return {};
  }
  QString saisieTest;
  if (e.test) {
    e.vues.append(v);
    if (e.saisies.isEmpty()) {
      manque(v);
      return {};
    }
    saisieTest = e.saisies.dequeue();
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return saisieTest;
  }
  QPointer<QWidget> avant = QApplication::activeWindow();
  QInputDialog d(avant);
  d.setWindowTitle(titre.isEmpty() ? QApplication::applicationName() : titre);
  d.setLabelText(invite);
  d.setTextValue(défaut);
  d.setOkButtonText(QStringLiteral("OK"));
  d.setCancelButtonText(QStringLiteral("Annuler"));
  if (gaucheTwips >= 0 && hautTwips >= 0) d.move(gaucheTwips / 15, hautTwips / 15);
  if (e.test) {
    // "" stands for "Annuler"; any other text is typed over the default.
    répondreAprèsActivation(&d, [&d, saisieTest] {
      if (saisieTest.isEmpty()) {
        d.reject();
        return;
      }
      d.setTextValue(saisieTest);
      d.accept();
    }, avant);
    return d.result() == QDialog::Accepted ? d.textValue() : QString();
  }
  if (d.exec() != QDialog::Accepted) return {};
  return d.textValue();
}

namespace Boites {

void activerModeTest(bool actif) { état().test = actif; }
void sansAttente(bool actif) { état().sansAttente = actif; }
bool sansAttente() { return état().sansAttente; }
bool modeTest() { return état().test; }
void répondre(int réponse) { état().réponses.enqueue(réponse); }
void répondreSaisie(const QString &texte) { état().saisies.enqueue(texte); }
QList<Vue> &vues() { return état().vues; }
void effacer() {
  état().vues.clear();
  état().réponses.clear();
  état().saisies.clear();
}
int réponsesEnAttente() { return static_cast<int>(état().réponses.size() + état().saisies.size()); }
void surBoiteSansReponse(std::function<void(const Vue &)> f) { état().sansRéponse = std::move(f); }

}  // namespace Boites
