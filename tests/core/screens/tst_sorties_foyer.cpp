// The household screens (inventory, budget, loans) by every way out, a
// marker typed and its box not left: the marker reaches the open data
// file's store once, or the question about its unwritable file is asked and
// Oui writes it.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/calcul.h"
#include "household/inventaire.h"
#include "household/screens/budget.h"
#include "household/screens/emprunt.h"
#include "household/screens/inventaire.h"
#include "platform/grille.h"
#include "platform/listestriees.h"
#include "platform/texte.h"
#include "sortiestable.h"

namespace {

using table::Scénario;

// Empties the widget by key events, as a user would, so that its own key and change handling runs.
// On an empty widget the first two keys change nothing.
void remplacer(QWidget *w, const QString &texte) {
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w, Qt::Key_Backspace);
  frapper(w, texte);
}

// A good of the inventory: name, category code, information.
QByteArray bien(const QByteArray &nom, char code, const QByteArray &info) {
  // Fixed-width record: name at 0-39, information at 40-169, a date at 170-179, a number at
  // 180-191, category code at 199. Each replacement is as long as the span it replaces; a shorter
  // one would shift all the fields after it.
  QByteArray r = Space(LongueurBien);
  r.replace(0, 40, LSet(nom, 40));
  r.replace(40, 130, LSet(info, 130));
  r.replace(170, 10, "2020-01-02");
  r.replace(180, 12, LSet("10", 12));
  r[199] = code;
  return r;
}

// One shared list, built on the first call, serves both the rows and the test body.
const QList<Scénario> &scénarios() {
  static const QList<Scénario> l = {
      // The information of the good "Lampe", typed at its end.
      {"inventaire", QStringLiteral("Inventaire"), 9,
       [](const QByteArray &f) { return QString::fromLatin1(f + ".INV"); }, true,
       [](FenetreEssai &w) {
         QByteArray t = Space(LongueurEntêteInventaire);
         // A category takes 31 bytes: one code letter, the name padded to 29, one space. The
         // second therefore starts at 31. The letters are those given to the goods below: "Lampe"
         // is in "Salon", "Four" in "Cuisine".
         t.replace(0, 31, "A" + LSet("Salon", 29) + " ");
         t.replace(31, 31, "B" + LSet("Cuisine", 29) + " ");
         t += bien("Lampe", 'A', "Ancienne") + bien("Four", 'B', "Gaz");
         QVERIFY(poserConteneur(w.données("Maison.INV"), t));
       },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->Opération, 7)) return nullptr;
         auto *e = qobject_cast<EcranInventaire *>(écranChargé(QStringLiteral("Inventaire")));
         // Started and focused are both required, as the keys below are sent without any click.
         if (!e || !QTest::qWaitFor([e] { return e->démarré() && e->choixBien()->hasFocus(); }, attente::Borne))
           return nullptr;
         remplacer(e->choixBien(), QStringLiteral("Lampe"));
         // Return confirms a field and the screen moves the focus on: good, category, information.
         // Each wait keeps the next key from being sent before the screen has followed.
         QTest::keyClick(e->choixBien(), Qt::Key_Return);
         if (!QTest::qWaitFor([e] { return e->choixCatégorie()->hasFocus(); }, attente::Borne)) return nullptr;
         QTest::keyClick(e->choixCatégorie(), Qt::Key_Return);
         if (!QTest::qWaitFor([e] { return e->information()->hasFocus(); }, attente::Borne)) return nullptr;
         // Ctrl+End reaches the end of the whole text, where End alone would stop at the end of
         // the line.
         QTest::keyClick(e->information(), Qt::Key_End, Qt::ControlModifier);
         frapper(e->information(), QStringLiteral(" Zorglub"));
         return e;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<EcranInventaire *>(e)->Commande1(0)); },
       {}},
      // A new revenue item named in the cell editor.
      {"budget", QStringLiteral("budget"), 7, [](const QByteArray &f) { return QString::fromLatin1(f + ".BUD"); },
       true, [](FenetreEssai &) { paramètres().DernierModeBudget = 3; },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->Opération, 9)) return nullptr;
         auto *e = qobject_cast<EcranBudget *>(écranChargé(QStringLiteral("budget")));
         if (!e || !QTest::qWaitFor([e] { return e->Grille2->isVisible(); }, attente::Borne)) return nullptr;
         Grille *g = e->Grille2;
         // The row just after the last filled one takes a new item: with NbLignes at 4, row 5 is
         // clicked.
         const QRect rc = g->rectangleCellule(e->NbLignes + 1, 1);
         // A cell without area or outside the visible part cannot be clicked, so the scenario
         // gives up instead of hitting something else.
         if (rc.isEmpty() || !g->viewport()->geometry().contains(rc.center())) return nullptr;
         // The delay outlasts the double-click interval, so this press is not paired with an
         // earlier one and read as a double click.
         QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center(),
                           QApplication::doubleClickInterval() + 1);
         if (!QTest::qWaitFor([e] { return e->Texte2->hasFocus(); }, attente::Borne)) return nullptr;
         frapper(e->Texte2, QStringLiteral("Zorglub"));
         return e;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<EcranBudget *>(e)->Commande1(0)); },
       {}},
      // A new loan, its description typed.
      {"emprunt", QStringLiteral("emprunt"), 7, [](const QByteArray &f) { return QString::fromLatin1(f + ".EMP"); },
       true,
       [](FenetreEssai &) {
         // Set before the screen is opened, so that the form does not depend on what the settings
         // held until then.
         paramètres().DernièreFréquence = 3;
         paramètres().DernierPays = 1;
         paramètres().AideCachéeEmprunts = -1;
       },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->Opération, 5)) return nullptr;
         auto *e = qobject_cast<EcranEmprunt *>(écranChargé(QStringLiteral("emprunt")));
         // The description box takes the focus on opening; the wait stands in for a click.
         if (!e || !QTest::qWaitFor([e] { return e->Text1(0)->hasFocus(); }, attente::Borne)) return nullptr;
         frapper(e->Text1(0), QStringLiteral("Zorglub"));
         return e;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<EcranEmprunt *>(e)->Commande1(0)); },
       {}},
  };
  return l;
}

}  // namespace

class TestSortiesFoyer : public QObject {
  Q_OBJECT
  table::Cadre cadre;

 private slots:
  void initTestCase() {
    enregistrerÉcransInventaire();
    enregistrerÉcransBudget();
    enregistrerÉcranEmprunt();
    cadre.installer();
  }
  void cleanup() { cadre.nettoyer(); }

  // The rows and the body are matched by the slots' names, and both read the same scenarios.
  void sorties_data() { table::lignes(scénarios()); }
  void sorties() { cadre.ligneCourante(scénarios()); }
};

QTEST_MAIN(TestSortiesFoyer)
#include "tst_sorties_foyer.moc"
