#pragma once
// The setting of the leaving tests of the windows that open over a screen:
// the shown main window with its home panel, and the music editor beneath
// holding the store "Alpha", "Beta", whose record "Alpha" the user edits.
#include <QDir>
#include <QMenuBar>
#include <QtTest>

#include "catalogues/catalogue.h"
#include "catalogues/screens/editeurcatalogue.h"
#include "core/calcul.h"
#include "core/conteneur.h"
#include "core/etat.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/fond.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/texte.h"
#include "support/controles.h"
#include "support/fenetreessai.h"
#include "support/gestes.h"
#include "support/support.h"

namespace dessous {

// A music store of those titles, each in "Rock".
inline QByteArray magasin(const QList<QByteArray> &titres) {
  QByteArray t;
  Catalogue c(1, t);
  c.PréparerEntête();
  for (const QByteArray &titre : titres) {
    const int p = c.PlaceLibre();
    c.ÉcrireChamp(p, 0, titre);
    c.ÉcrireCatégorie(p, c.codeDeNom("Rock"));
  }
  return t;
}

// The titles of the music store in that folder ({"(absent)"} without a file).
inline QStringList titresSurDisque(const QString &dossier) {
  QByteArray t;
  if (LireFichierCompressé(t, dossier + QLatin1Char('/') + fichierCatalogue(1)) != ÉtatLecture::Lu)
    return {QStringLiteral("(absent)")};
  Catalogue c(1, t);
  QStringList l;
  for (int p = LongueurEntêteCatalogue; c.ficheValide(p); p += c.tailleFiche())
    if (!c.titre(p).isEmpty()) l << versÉcran(c.titre(p));
  l.sort();
  return l;
}

// The titles the music editor lists.
inline QStringList titresÀLÉcran(EditeurCatalogue *e) {
  QStringList l;
  for (int i = 0; i < e->List1(1)->count(); ++i) l << e->List1(1)->item(i)->text();
  l.sort();
  return l;
}

struct Cadre : FenetreEssai {
  // initTestCase, after the window's own screens were registered.
  void installer() {
    préparerBoîtesDeTest();
    enregistrerÉcransAccueil();
    enregistrerÉcransCatalogues();
    FenetreEssai::installer();
    montrer(QSize(1100, 800));
  }
  void démonter() { fermer(); }
  // init: a fresh data folder holding the store, the home panel on show.
  void préparer() {
    FermerÉcrans(0);
    réinitialiserPourTests();
    FenetreEssai::préparer(QDate(2026, 6, 15));
    paramètres().DossierCopie = "A:\\";
    f->activerMenus(true);
    if (!écranChargé(QStringLiteral("fond"))) {
      auto *fond = qobject_cast<EcranFond *>(chargerÉcran(QStringLiteral("fond")));
      QVERIFY(fond);
      fond->Minuterie1.stop();
    }
    FermerÉcrans(0);
    QByteArray t = magasin({"Alpha", "Beta"});
    QCOMPARE(EcrireFichierCompressé(t, données() + QLatin1Char('/') + fichierCatalogue(1), QString()),
             RésultatÉcriture::Écrit);
  }
  bool menu(MenuIndexe *m, int item) { return choisirMenu(f->menuBar(), m->menu(), m->item(item)); }
  EditeurCatalogue *éditeur() const { return qobject_cast<EditeurCatalogue *>(écranChargé(QStringLiteral("disque"))); }
  // The music editor by its menu item.
  EditeurCatalogue *ouvrirÉditeur() {
    if (!menu(f->Opération, 17)) return nullptr;
    EditeurCatalogue *e = éditeur();
    return e && QTest::qWaitFor([e] { return e->chargementTerminé(); }, attente::Borne) ? e : nullptr;
  }
  // "Alpha" chosen in the list and " bis" typed at the end of its title, not confirmed.
  static void éditer(EditeurCatalogue *e) {
    QListWidget *l = e->List1(1);
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == QLatin1String("Alpha")) QVERIFY(cliquerLigne(l, i));
    QCOMPARE(e->Text1(0)->text(), QStringLiteral("Alpha"));
    QTest::mouseClick(e->Text1(0), Qt::LeftButton);
    QTest::keyClick(e->Text1(0), Qt::Key_End);
    frapper(e->Text1(0), QStringLiteral(" bis"));
    QVERIFY(e->ficheModifiée());
  }
};

}  // namespace dessous
