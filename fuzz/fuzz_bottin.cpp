// The contacts text as the contacts screen reads it: the header and its
// categories, the list of every category, each contact's fields, last call
// and links, the quick-dial rows, and the edits of a contact and a category.
#include "fuzz/commun.h"
#include "organizer/bottin.h"
#include "organizer/modem.h"
#include "platform/texte.h"

#include <algorithm>

void cible(const QByteArray &entrée) {
  const QList<QByteArray> p = fuzz::parts(entrée, 2);
  QByteArray texte = p[0];
  const QByteArray &saisie = p[1];
  PréparerEntêteBottin(texte);
  int tenue = LongueurEntêteBottin, autre = static_cast<int>(texte.size()) - LongueurFicheContact;
  const PositionsTenues tenues{{&tenue, &autre}};
  QList<char> codes{0};
  for (const CatégorieBottin &c : CatégoriesBottin(texte)) {
    codes << c.code;
    (void)CodeCatégorieBottin(texte, c.nom);
  }
  for (char code : codes) {
    const QList<ContactListé> contacts = ListerContacts(texte, code, tenues);
    for (qsizetype k = 0; k < std::min<qsizetype>(contacts.size(), 40); ++k) {
      const int position = contacts[k].position;
      if (!ContactValide(texte, position)) continue;
      for (int i = 0; i < NombreChampsContact; ++i) (void)LireChampContact(texte, position, i);
      (void)NomCatégorieBottin(texte, CodeDuContact(texte, position));
      (void)TexteDernierAppel(Mid(texte, position + 491, 6));
      (void)AdresseLien(versÉcran(LireChampContact(texte, position, ContactCourriel)), true);
      (void)AdresseLien(versÉcran(LireChampContact(texte, position, ContactSiteWeb)), false);
      (void)ChaîneNumérotation(LireChampContact(texte, position, ContactTéléphone1));
    }
  }
  for (const ContactListé &r : RangsAppelRapide(texte))
    if (r.position >= 0) (void)ChaîneNumérotation(LireChampContact(texte, r.position, ContactCellulaire));

  // The edits: a new contact typed field by field, a category made, renamed
  // and deleted, a contact cut out.
  const int place = PlaceLibreBottin(texte);
  if (place >= 0) {
    for (int i = 0; i < NombreChampsContact; ++i) ÉcrireChampContact(texte, place, i, Mid(saisie, 1 + 20 * i, 40));
    RetirerAppelRapideSansNuméro(texte, place);
  }
  const QByteArray nom = Left(saisie, LongueurNomCatégorieBottin + 2);
  CréerCatégorieBottin(texte, nom);
  const QList<CatégorieBottin> catégories = CatégoriesBottin(texte);
  if (!catégories.isEmpty()) {
    RenommerCatégorieBottin(texte, catégories.first().nom, Mid(saisie, 5));
    SupprimerCatégorieBottin(texte, catégories.last().nom);
  }
  if (tenue >= LongueurEntêteBottin && tenue < texte.size()) SupprimerContact(texte, tenue, tenues);
  (void)TexteDernierAppel(Left(saisie, 6));
}
