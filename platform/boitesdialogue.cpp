#include "platform/boitesdialogue.h"

#include "platform/ajustement.h"
#include "platform/boites.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// Test mode: the box is shown modal as for the user, takes the focus, and is
// answered once it is the active window; when it closes the window that was
// active before gets the focus back, as the window manager gives it.
void attendreActive(QWidget *w) {
  QElapsedTimer t;
  t.start();
  // Bounded as the tests bound their waits: generous for a loaded machine.
  while (QApplication::activeWindow() != w && t.elapsed() < 180000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (QApplication::activeWindow() != w) qWarning("a box answered in test mode was never the active window");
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

int montrerMessage(const Boites::Vue &v, std::optional<int> réponseTest) {
  // A program without widgets has no window to show it in.
  if (réponseTest && !qobject_cast<QApplication *>(QCoreApplication::instance())) return *réponseTest;
  QPointer<QWidget> avant = QApplication::activeWindow();
  QMessageBox boîte(avant);
  boîte.setWindowTitle(v.titre);
  // Lines apart, the accents of the first one whole; what the user or a
  // page typed is never read as markup.
  boîte.setTextFormat(Qt::RichText);
  boîte.setText(texteEnLignes(boîte.font(), v.texte));
  switch (v.boutons & 112) {
    case vbCritical: boîte.setIcon(QMessageBox::Critical); break;
    case vbQuestion: boîte.setIcon(QMessageBox::Question); break;
    case vbExclamation: boîte.setIcon(QMessageBox::Warning); break;
    case vbInformation: boîte.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct B { int code; const char *texte; QMessageBox::ButtonRole rôle; };
  QList<B> liste;
  switch (v.boutons & 7) {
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
  const int rang = qBound(0, (v.boutons & 768) >> 8, static_cast<int>(liste.size()) - 1);
  QList<QPushButton *> boutonsQt;
  for (const B &b : liste) boutonsQt.append(boîte.addButton(QString::fromUtf8(b.texte), b.rôle));
  boîte.setDefaultButton(boutonsQt[rang]);
  // Escape gives the last button (Non, Annuler) or the only one.
  boîte.setEscapeButton(boutonsQt.last());
  if (réponseTest) {
    QAbstractButton *choisi = nullptr;
    for (int i = 0; i < liste.size(); ++i)
      if (liste[i].code == *réponseTest) choisi = boutonsQt[i];
    // An answer the box does not offer is given as is, as a closed box would.
    if (!choisi) {
      répondreAprèsActivation(&boîte, [&boîte] { boîte.done(0); }, avant);
      return *réponseTest;
    }
    répondreAprèsActivation(&boîte, [choisi] { choisi->click(); }, avant);
  } else {
    boîte.exec();
  }
  for (int i = 0; i < boutonsQt.size(); ++i)
    if (boîte.clickedButton() == boutonsQt[i]) return liste[i].code;
  return liste.last().code;
}

QString montrerSaisie(const Boites::Vue &v, std::optional<QString> saisieTest) {
  if (saisieTest && !qobject_cast<QApplication *>(QCoreApplication::instance())) return *saisieTest;
  QPointer<QWidget> avant = QApplication::activeWindow();
  QInputDialog d(avant);
  d.setWindowTitle(v.titre.isEmpty() ? QApplication::applicationName() : v.titre);
  d.setLabelText(texteEnLignes(d.font(), v.texte));
  for (QLabel *l : d.findChildren<QLabel *>()) l->setTextFormat(Qt::RichText);
  d.setTextValue(v.défaut);
  d.setOkButtonText(QStringLiteral("OK"));
  d.setCancelButtonText(QStringLiteral("Annuler"));
  if (v.gauche >= 0 && v.haut >= 0) d.move(v.gauche / 15, v.haut / 15);
  if (saisieTest) {
    // "" stands for "Annuler"; any other text is typed over the default.
    répondreAprèsActivation(&d, [&d, texte = *saisieTest] {
      if (texte.isEmpty()) {
        d.reject();
        return;
      }
      d.setTextValue(texte);
      d.accept();
    }, avant);
    return d.result() == QDialog::Accepted ? d.textValue() : QString();
  }
  if (d.exec() != QDialog::Accepted) return {};
  return d.textValue();
}

}  // namespace

void brancherBoîtesDialogue() {
  Boites::dialogues() = {montrerMessage, montrerSaisie};
}
