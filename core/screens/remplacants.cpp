// Small stand-ins for the home panel, the options window and the password
// dialog, registered first; the real screens register under the same names
// later and replace them.
#include "core/conventions.h"
#include "core/screens/depart.h"
#include "core/screens/ecrans.h"
#include "core/etat.h"
#include "core/screens/fenetreprincipale.h"
#include "core/motspasse.h"
#include "core/parametres.h"
#include "platform/texte.h"

#include <QLineEdit>

namespace {

// Gives the three windows below one layout: yellow background, title bar, a wrapped text and a
// close button at the lower right. The click on that button is not connected here; a derived class
// that shows it must call Commande1.surClic itself.
class EcranRemplacant : public Ecran {
 public:
  EcranRemplacant(int l, int h, const QString &titre, const QString &texte) : Ecran(l, h) {
    Formes::fondDe(this, QColor(255, 255, 192));
    barreTitre(titre);
    auto *t = placer(new QLabel(texte), 240, 480, l - 480, 1200);
    t->setWordWrap(true);
    policeDe(t, 9);
    auto *b = placer(new QPushButton(QStringLiteral("&Fermer")), l - 1560, h - 600, 1320, 375);
    policeDe(b, 8);
    // Index 20 ties the button to its bubble text in texteBulle and to the click handlers of the
    // derived classes, so the number must stay the same in all of them.
    Commande1.ajouter(20, b);
    aide(b, 20);
  }
  Tableau<QPushButton> Commande1;

 protected:
  QString texteBulle(int index) const override { return index == 20 ? TexteFermer : QString(); }
};

class FondRemplacant : public EcranRemplacant {
 public:
  FondRemplacant()
      : EcranRemplacant(9600, 6600, QStringLiteral("Accueil"),
                        QStringLiteral("Choisissez une opération dans les menus.")) {
    // The home panel connects no click handler, so the button inherited from the base is hidden.
    Commande1(20)->hide();
  }
  // Resets the start-up step, then enters the program from a timer so that the loading of this
  // screen ends before EntrerDansLeLogiciel runs. The screen may be unloaded in between: the
  // QPointer covers a deleted object, déchargé() one that is unloaded but still exists.
  void aprèsChargement() override {
    état().ÉtapeDépart = 0;
    QPointer<FondRemplacant> moi(this);
    QTimer::singleShot(1, this, [moi] {
      if (moi && !moi->déchargé()) EntrerDansLeLogiciel();
    });
  }
};

class OptionsRemplacant : public EcranRemplacant {
 public:
  OptionsRemplacant()
      : EcranRemplacant(9360, 6480, QStringLiteral("Modifier les options"),
                        QStringLiteral("Modifier les options ci-dessous s'il y a lieu.")) {
    définirFenêtreSéparée(true);
    auto *enregistrer = placer(new QPushButton(QStringLiteral("&Enregistrer")), 9360 - 3060, 6480 - 600, 1320, 375);
    policeDe(enregistrer, 8);
    Commande1.ajouter(21, enregistrer);
    // Button 21 saves; the other one, 20, unloads the window without writing anything.
    Commande1.surClic([this](int i) {
      if (i == 21) enregistrerOptions();
      else déchargerÉcran(QStringLiteral("parametre"));
    });
  }
  // The settings are written before the branch, so both paths go on with them saved. Step -99
  // marks the first run, where the start-up continues through AprèsOptionsPremierDépart; otherwise
  // this window is unloaded, then the other screens are closed.
  void enregistrerOptions() {
    EcrireParamètres();
    if (état().ÉtapeDépart == -99) AprèsOptionsPremierDépart();
    else {
      déchargerÉcran(QStringLiteral("parametre"));
      FermerÉcrans(0);
    }
  }
};

class MotPasseRemplacant : public EcranRemplacant {
 public:
  // Mode 2 is the password asked at start: it sets AccèsRefusé, which makes the quit button go to
  // VérifierAccès instead of just unloading the dialog.
  explicit MotPasseRemplacant(const Ouverture &ouverture)
      : EcranRemplacant(5400, 2400, QStringLiteral("Mot de passe"), QStringLiteral("Écrivez le mot de passe.")),
        m_mode(ouverture.mode) {
    définirFenêtreSéparée(true);
    Commande1(20)->setText(QStringLiteral("&Quitter"));
    m_saisie = placer(new QLineEdit, 240, 1080, 4920, 330);
    m_saisie->setEchoMode(QLineEdit::Password);
    champ(m_saisie, 1);
    état().MotPasseAffiché = true;
    if (m_mode == 2) état().AccèsRefusé = true;
    Commande1.surClic([](int) {
      if (état().AccèsRefusé) VérifierAccès();
      else déchargerÉcran(QStringLiteral("motpasse"));
    });
  }

 protected:
  // Reacts in mode 2 alone. The text is copied before the box is cleared, so a refused password
  // leaves an empty box ready for another try. An accepted one is stored, and the dialog flagged
  // as gone, before the start-up continues.
  void entrée(int) override {
    if (m_mode != 2) return;
    const QByteArray tapé = depuisÉcran(m_saisie->text());
    m_saisie->clear();
    if (!MotPasseDépartAccepté(tapé)) return;
    état().MotPasseDépart = tapé;
    état().MotPasseAffiché = false;
    AprèsMotPasseDépart();
  }

 private:
  int m_mode;
  QLineEdit *m_saisie;
};

}  // namespace

void enregistrerÉcransRemplaçants() {
  enregistrerÉcran(QStringLiteral("fond"), [] { return new FondRemplacant; });
  enregistrerÉcran(QStringLiteral("parametre"), [] { return new OptionsRemplacant; });
  // This factory takes the Ouverture because the constructor reads its mode; the two others need
  // no argument.
  enregistrerÉcran(QStringLiteral("motpasse"), [](const Ouverture &o) { return new MotPasseRemplacant(o); });
}

void enregistrerÉcransDémarrage() {
  enregistrerÉcransRemplaçants();
  enregistrerÉcran(QStringLiteral("depart"), [] { return new EcranDepart; });
}
