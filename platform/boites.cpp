/*
 * Decides who answers a message or input box. MsgBox and InputBox take the same path: without
 * waiting, they log the text and return a default at once; in test mode they take the next queued
 * answer; then they hand the box to the function registered in Boites::dialogues(). The modes, the
 * queues and the list of boxes seen live in one state for the whole program, which the functions
 * of Boites change.
 */
#include "platform/boites.h"

#include <QQueue>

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
  // Built at first use, so it is ready whichever code asks for it first.
  static ÉtatBoîtes e;
  return e;
}

void manque(const Boites::Vue &v) {
  // With a handler set this returns, and the calling box goes on with its default button or an
  // empty text; without one the program ends here.
  if (état().sansRéponse) {
    état().sansRéponse(v);
    return;
  }
  qFatal("Boîte sans réponse préparée : « %s » (%s)", qPrintable(v.texte), qPrintable(v.titre));
}

// A box the user would answer, in a program without the widget layer.
[[noreturn]] void sansDialogue(const Boites::Vue &v) {
  qFatal("Boîte sans fenêtre pour la montrer : « %s » (%s)", qPrintable(v.texte), qPrintable(v.titre));
}

}  // namespace

int MsgBox(const QString &texte, int boutons, const QString &titre) {
  Boites::Vue v{false, texte, titre, boutons, {}};
  auto &e = état();
  // Tested before the queue: a box that does not wait consumes no prepared answer, which
  // réponsesEnAttente then still counts.
  if (e.sansAttente) {
    if (e.test) e.vues.append(v);
    qWarning("%s : %s", qPrintable(titre), qPrintable(texte));
    return boutonParDéfaut(boutons);
  }
  std::optional<int> réponseTest;
  if (e.test) {
    e.vues.append(v);
    if (e.réponses.isEmpty()) {
      manque(v);
      return boutonParDéfaut(boutons);
    }
    // Taken before the dialog runs, so a box opened while this one is shown gets the next answer.
    réponseTest = e.réponses.dequeue();
  }
  if (const auto &montrer = Boites::dialogues().message) return montrer(v, réponseTest);
  if (réponseTest) return *réponseTest;
  // Never returns, which is why no value follows.
  sansDialogue(v);
}

int montrerAvis(const Avis &a) { return MsgBox(a.texte, a.boutons, a.titre); }

QString demanderSaisie(const DemandeTexte &s) { return InputBox(s.invite, s.titre, s.défaut, s.gauche, s.haut); }

Dialogue dialogueBoîtes() { return {montrerAvis, demanderSaisie}; }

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
  std::optional<QString> saisieTest;
  if (e.test) {
    e.vues.append(v);
    // Texts have their own queue: an answer queued for a message box is not used here.
    if (e.saisies.isEmpty()) {
      manque(v);
      return {};
    }
    saisieTest = e.saisies.dequeue();
  }
  if (const auto &montrer = Boites::dialogues().saisie) return montrer(v, saisieTest);
  if (saisieTest) return *saisieTest;
  sansDialogue(v);
}

namespace Boites {

void activerModeTest(bool actif) { état().test = actif; }
void sansAttente(bool actif) { état().sansAttente = actif; }
bool sansAttente() { return état().sansAttente; }
bool modeTest() { return état().test; }
void répondre(int réponse) { état().réponses.enqueue(réponse); }
void répondreSaisie(const QString &texte) { état().saisies.enqueue(texte); }
QList<Vue> &vues() { return état().vues; }
// The modes, the handler and the registered dialogs stay as they are; a test that changed them
// must set them back itself.
void effacer() {
  état().vues.clear();
  état().réponses.clear();
  état().saisies.clear();
}
int réponsesEnAttente() { return static_cast<int>(état().réponses.size() + état().saisies.size()); }
void surBoiteSansReponse(std::function<void(const Vue &)> f) { état().sansRéponse = std::move(f); }
Dialogues &dialogues() {
  static Dialogues d;
  return d;
}

}  // namespace Boites
