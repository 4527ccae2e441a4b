// The contacts, the agenda and the collection editors (music, notebook) by
// every way out, a marker typed and its box not left: the marker reaches
// its store once, or the question about its unwritable file is asked and
// Oui writes it.
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>

#include "catalogues/catalogue.h"
#include "catalogues/screens/editeurcatalogue.h"
#include "organizer/bottin.h"
#include "organizer/memento.h"
#include "organizer/screens/ecranbottin.h"
#include "organizer/screens/memento.h"
#include "platform/texte.h"
#include "sortiestable.h"

namespace {

using table::Scénario;

// The contacts "Brossac Léon" and "Tirand Maëlle", category A.
QByteArray deuxContacts() {
  QByteArray t;
  // The header goes in first and the records are appended behind it, so the offsets below come
  // from the current size of t, not from an assumed header length.
  PréparerEntêteBottin(t);
  for (const char *n : {"Brossac Léon", "Tirand Maëlle"}) {
    t += Space(LongueurFicheContact);
    // Offset of the blank record just appended, so it must be taken after the append. The first
    // contact lands right behind the header, the second LongueurFicheContact bytes further.
    const int p = static_cast<int>(t.size()) - LongueurFicheContact;
    ÉcrireChampContact(t, p, ContactNom, depuisÉcran(QString::fromUtf8(n)));
    // The category letter is set directly, at byte 499 of the record counted from 0.
    t[p + 499] = 'A';
  }
  return t;
}

// A collection of that type holding "Alpha" and "Beta" in its first category.
QByteArray collection(int type) {
  QByteArray t;
  // c works on t itself: nothing is copied back before the return, so t has to be declared first
  // and filled only through c.
  Catalogue c(type, t);
  c.PréparerEntête();
  for (const QByteArray &titre : {QByteArray("Alpha"), QByteArray("Beta")}) {
    // The place is asked for again on each turn, after the previous title is written, so that
    // "Beta" does not land on "Alpha".
    const int p = c.PlaceLibre();
    c.ÉcrireChamp(p, 0, titre);
    c.ÉcrireCatégorie(p, 'A');
  }
  return t;
}

// The collection editor of that type by its menu item, " Zorglub" typed at
// the end of the title of "Alpha".
Scénario éditeur(const char *nom, int type, int menu) {
  // The lambdas copy type and menu: they run from the scenario list long after this function has
  // returned, when references to its parameters would dangle.
  return {nom, QStringLiteral("disque"), 13, [type](const QByteArray &) { return fichierCatalogue(type); }, false,
          [type](FenetreEssai &w) {
            QVERIFY(poserConteneur(w.données(fichierCatalogue(type)), collection(type)));
          },
          [menu](FenetreEssai &w) -> Ecran * {
            // A null return means the screen could not be brought to the typed state. QVERIFY
            // cannot serve here, since it returns without a value.
            if (!choisirMenu(w.f->Opération, menu)) return nullptr;
            auto *e = qobject_cast<EditeurCatalogue *>(écranChargé(QStringLiteral("disque")));
            if (!e || !QTest::qWaitFor([e] { return e->chargementTerminé(); }, attente::Borne)) return nullptr;
            QListWidget *l = e->List1(1);
            // The row is found by its text, so the list's sort order does not matter; -1 stays
            // when "Alpha" is absent.
            int rang = -1;
            for (int i = 0; i < l->count(); ++i)
              if (l->item(i)->text() == QLatin1String("Alpha")) rang = i;
            if (rang < 0 || !cliquerLigne(l, rang)) return nullptr;
            // Proves that the click loaded the right record before it is edited.
            if (e->Text1(0)->text() != QLatin1String("Alpha")) return nullptr;
            QTest::mouseClick(e->Text1(0), Qt::LeftButton);
            // The click leaves the caret where the mouse fell; End makes the result "Alpha
            // Zorglub" and not a marker inside the word.
            QTest::keyClick(e->Text1(0), Qt::Key_End);
            frapper(e->Text1(0), QStringLiteral(" Zorglub"));
            return e;
          },
          [](Ecran *e) { cliquerÀGauche(static_cast<EditeurCatalogue *>(e)->Commande1(0)); },
          {}};
}

// Built once, on the first call, so the row builder and the test body work on the same list.
const QList<Scénario> &scénarios() {
  static const QList<Scénario> l = {
      // The address of "Brossac Léon".
      {"bottin", QStringLiteral("bottin"), 11, [](const QByteArray &) { return QStringLiteral("Bottin.foy"); },
       false,
       [](FenetreEssai &w) {
         brancherAgenda();
         paramètres().PortModem = 1;
         paramètres().AideCachéeBottin = -1;
         QVERIFY(poserConteneur(w.données(QStringLiteral("Bottin.foy")), deuxContacts()));
       },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->Opération, 13)) return nullptr;
         auto *e = qobject_cast<EcranBottin *>(écranChargé(QStringLiteral("bottin")));
         if (!e || !QTest::qWaitFor([e] { return e->chargementTerminé(); }, attente::Borne)) return nullptr;
         QListWidget *l = e->List1(1);
         int rang = -1;
         for (int i = 0; i < l->count(); ++i)
           if (l->item(i)->text().trimmed() == QStringLiteral("Brossac Léon")) rang = i;
         if (rang < 0 || !cliquerLigne(l, rang, true)) return nullptr;
         if (e->Text1(0)->text() != QStringLiteral("Brossac Léon")) return nullptr;
         QWidget *adresse = e->Text2(1)->viewport();
         QTest::mouseClick(adresse, Qt::LeftButton);
         // The click goes to the viewport, which receives a text area's mouse events, but focus
         // may be reported by either widget.
         if (!adresse->hasFocus() && !e->Text2(1)->hasFocus()) return nullptr;
         frapper(adresse, QStringLiteral("Zorglub"));
         return e;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<EcranBottin *>(e)->Commande1(0)); },
       {}},
      // A new event of today.
      {"memento", QStringLiteral("Memento"), 13, [](const QByteArray &) { return QStringLiteral("Memento.foy"); },
       false,
       [](FenetreEssai &) {
         // No Memento.foy is placed here, unlike the contacts' setup.
         brancherAgenda();
         paramètres().PortModem = 1;
       },
       [](FenetreEssai &w) -> Ecran * {
         if (!choisirMenu(w.f->Opération, 11)) return nullptr;
         auto *e = qobject_cast<EcranMemento *>(écranChargé(QStringLiteral("Memento")));
         // Nothing is clicked on this screen, so typing must wait for the box to take the focus by
         // itself.
         if (!e || !QTest::qWaitFor([e] { return e->chargementTerminé() && e->Text1->hasFocus(); }, attente::Borne))
           return nullptr;
         frapper(e->Text1, QStringLiteral("10h30 Zorglub"));
         return e;
       },
       [](Ecran *e) { cliquerÀGauche(static_cast<EcranMemento *>(e)->Commande1(0)); },
       {}},
      éditeur("musicotheque", 1, 17),
      éditeur("carnet de notes", 6, 22),
  };
  return l;
}

}  // namespace

class TestSortiesAgenda : public QObject {
  Q_OBJECT
  table::Cadre cadre;

 private slots:
  void initTestCase() {
    enregistrerÉcransAgenda();
    enregistrerÉcransContacts();
    enregistrerÉcransCatalogues();
    cadre.installer();
  }
  void cleanup() { cadre.nettoyer(); }

  // Qt Test pairs the two slots by name and runs the body once per row; both must be given the
  // same list.
  void sorties_data() { table::lignes(scénarios()); }
  void sorties() { cadre.ligneCourante(scénarios()); }
};

QTEST_MAIN(TestSortiesAgenda)
#include "tst_sorties_agenda.moc"
