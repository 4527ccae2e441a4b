/*
 * Puts a plain report with one line of text and a close button under the name "rapport1", and
 * brings the data in memory to the state that report expects once the screen has loaded.
 */
#include "household/screens/rapportremplacant.h"

#include <QLabel>
#include <QPushButton>

#include "core/conventions.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/fichierdonnees.h"
#include "core/magasins.h"
#include "core/parametres.h"
#include "platform/formes.h"

namespace {

// A stand-in report: its title, one line of text and "Fermer".
class EcranBilanRemplacant : public Ecran {
 public:
  EcranBilanRemplacant(const QString &titre, const QString &texte) : Ecran(9480, 3000) {
    barreTitre(titre);
    auto *t = placer(new QLabel(texte), 240, 600, 9000, 600);
    t->setWordWrap(true);
    policeDe(t, 9);
    auto *b = placer(new QPushButton(QStringLiteral("Fermer")), 0, 250, 650, 240);
    policeDe(b, 8);
    Commande1.ajouter(0, b);
    aide(b, 20);
    Commande1.surClic([](int) {
      FermerÉcranOuvert();
    });
  }
  Tableau<QPushButton> Commande1;

 protected:
  QString texteBulle(int index) const override { return index == 20 ? TexteFermer : QString(); }
};

class EcranRapportRemplacant : public EcranBilanRemplacant {
 public:
  EcranRapportRemplacant()
      : EcranBilanRemplacant(QStringLiteral("Bilan de l'actif"), QStringLiteral("Le bilan de l'actif du portefeuille.")) {}

  // The report number is noted in every case. Without a data file name the tables are emptied;
  // with one, the section is loaded only when SectionChargée is not already 1, so a portfolio in
  // memory is kept as it is.
  void aprèsChargement() override {
    auto &é = état();
    paramètres().DernierBilan = 3;
    if (é.NomFichier.isEmpty()) {
      EffaceTables();
    } else if (é.SectionChargée != 1) {
      OuvrirAvecHistorique();
    }
  }
};

}  // namespace

// A name already registered is left alone, so a second call changes nothing.
void enregistrerRapportRemplaçant() {
  if (!écranEnregistré(QStringLiteral("rapport1")))
    enregistrerÉcran(QStringLiteral("rapport1"), [] { return new EcranRapportRemplacant; });
}
