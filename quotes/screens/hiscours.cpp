#include "quotes/screens/hiscours.h"

#include "core/etat.h"
#include "core/screens/fin.h"
#include "platform/boites.h"

void TerminerRecherche() {
  auto &é = état();
  if (!é.MiseÀJourEnCours) return;
  if (!é.RequêteEnCours &&
      MsgBox(QStringLiteral("Désirez-vous fermer la communication téléphonique?"),
             vbYesNo | vbExclamation | vbDefaultButton2) == vbYes)
    RaccrocherInternet();
  é.MiseÀJourEnCours = false;
}
