/*
 * Builds, drives and tears down the program's main window over a temporary folder tree. préparer()
 * must come first, since every path goes through dossier, and montrer() before autreFichier(),
 * which clicks in f.
 */
#include "support/fenetreessai.h"

#include "core/calcul.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "core/screens/gfichier.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "platform/texte.h"
#include "support/attente.h"
#include "support/controles.h"
#include "support/gestes.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

FenetreEssai::FenetreEssai() = default;

FenetreEssai::~FenetreEssai() { delete f; }

void FenetreEssai::installer() {
  installerFinProgramme(QCoreApplication::instance());
  // The closure keeps this, so the object must outlive any call of Quitter.
  servicesÉcrans().Quitter = [this] { ++quitter; };
}

void FenetreEssai::préparer(const QDate &aujourdhui) {
  // Replaced before anything else: the paths below resolve in the new folder.
  dossier = std::make_unique<DossierTest>();
  QVERIFY(QDir().mkpath(programme()));
  QVERIFY(QDir().mkpath(données()));
  fixerDossierLogiciel(programme());
  paramètres().DossierDonnées = depuisÉcran(données() + QLatin1Char('/'));
  fixerAujourdhui(aujourdhui);
  état().ÉtapeDépart = 0;
  Formes::définirFacteurÉcran(1);
  quitter = 0;
}

void FenetreEssai::montrer(const QSize &taille) {
  f = new FenetrePrincipale;
  f->resize(taille);
  f->show();
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f, attente::Borne));
}

void FenetreEssai::fermer() {
  FermerÉcrans(0);
  for (const QString &n : écransChargés()) déchargerÉcran(n);
  QCoreApplication::processEvents();
  // processEvents() does not deliver deferred deletions; they are forced here so that objects
  // released by the screens go before the window does.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete f;
  // Nulled so that the destructor, or a second fermer(), deletes nothing.
  f = nullptr;
  QCoreApplication::processEvents();
}

QString FenetreEssai::chemin(const QString &nom) const { return dossier->chemin(nom); }

QString FenetreEssai::données(const QString &nom) const {
  return dossier->chemin(nom.isEmpty() ? QStringLiteral("donnees") : QStringLiteral("donnees/") + nom);
}

QString FenetreEssai::programme(const QString &nom) const {
  return dossier->chemin(nom.isEmpty() ? QStringLiteral("prog") : QStringLiteral("prog/") + nom);
}

bool FenetreEssai::autreFichier(bool créer, const QString &nom) {
  if (!choisirMenu(f->fichier, créer ? 0 : 1)) return false;
  auto *g = qobject_cast<EcranGfichier *>(écranChargé(QStringLiteral("gfichier")));
  if (!g || !QTest::qWaitForWindowExposed(g, attente::Borne)) return false;
  if (créer) {
    QTest::mouseClick(g->Text1(0), Qt::LeftButton);
    // Selects what the box holds, so the typed name replaces it instead of adding to it.
    QTest::keyClick(g->Text1(0), Qt::Key_A, Qt::ControlModifier);
    frapper(g->Text1(0), nom);
  } else {
    // Exact match, case included; among equal entries the last one wins.
    int rang = -1;
    for (int i = 0; i < g->List1->count(); ++i)
      if (g->List1->item(i)->text() == nom) rang = i;
    if (rang < 0 || !cliquerLigne(g->List1, rang)) return false;
  }
  return cliquerBouton(g->Command1(0));
}
