#include "support/fenetreessai.h"

#include "core/calcul.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/screens/ecrans.h"
#include "core/screens/fenetreprincipale.h"
#include "core/screens/fin.h"
#include "platform/chemins.h"
#include "platform/formes.h"
#include "platform/texte.h"
#include "support/attente.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

FenetreEssai::FenetreEssai() = default;

FenetreEssai::~FenetreEssai() { delete f; }

void FenetreEssai::installer() {
  installerFinProgramme(QCoreApplication::instance());
  servicesÉcrans().Quitter = [this] { ++quitter; };
}

void FenetreEssai::préparer(const QDate &aujourdhui) {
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
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete f;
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
