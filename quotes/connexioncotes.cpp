/*
 * Runs the connection test of a quote run and keeps two program-wide flags, one for the run and
 * one for its test request. ouvrir sets both; the page's arrival or a stop clears only the
 * request, and the run stays busy until fermer, couper or FinirSessionCotes.
 */
#include "quotes/connexioncotes.h"

#include "core/occupation.h"
#include "quotes/configcotes.h"

namespace {
ÉtatConnexionCotes &étatModifiable() {
  static ÉtatConnexionCotes é;
  return é;
}
}  // namespace

namespace connexioncotes_essai {
ÉtatConnexionCotes &état() { return étatModifiable(); }
}  // namespace connexioncotes_essai

const ÉtatConnexionCotes &étatConnexionCotes() { return étatModifiable(); }

void brancherConnexionCotes() {
  servicesCotes() = {[] { return étatConnexionCotes().MiseÀJourEnCours; },
                     [] { return étatConnexionCotes().RequêteEnCours; }};
}

void FinirSessionCotes() { étatModifiable().MiseÀJourEnCours = false; }

void ConnexionCotes::ouvrir(int marché) {
  // A stop left from an earlier run on the same object would turn this answer into Arrêtée.
  m_arrêt = false;
  auto &é = étatModifiable();
  é.RequêteEnCours = true;
  é.MiseÀJourEnCours = true;
  m_inet.setRequestTimeout(90);
  m_inet.Execute(ChampMarché(2, marché) + "zzz9zzz");
}

void ConnexionCotes::arrêter() {
  m_arrêt = true;
  étatModifiable().RequêteEnCours = false;
  m_inet.setRequestTimeout(40);
}

ConnexionCotes::Réponse ConnexionCotes::réponse() {
  étatModifiable().RequêteEnCours = false;
  // The stop is looked at before the page, so a page that arrives after it does not open the run.
  if (m_arrêt) return Réponse::Arrêtée;
  return m_inet.Page().isEmpty() ? Réponse::Échec : Réponse::Ouverte;
}

void ConnexionCotes::fermer(bool sessionEnsuite) {
  auto &é = étatModifiable();
  é.RequêteEnCours = false;
  if (!sessionEnsuite) é.MiseÀJourEnCours = false;
  m_inet.setRequestTimeout(1);
}

void ConnexionCotes::couper() {
  m_inet.Cancel();
  fermer();
}
