/*
 * Turns the grid's symbols into batched page requests, finds each symbol's value in the answer by
 * plain text search and hands it to the screen. démarrer sends the connection test; from then on
 * the end signal of the Inet leads to aprèsPage, which passes values on and calls lotSuivant. That
 * picks the next batch and reaches envoyer at once or through the pause timer, until finir closes
 * the run. m_étape says which answer is awaited, and one arriving at rest or in a pause is
 * dropped. Positions in a page count from 1, with 0 for not found.
 */
#include "quotes/miseajourcours.h"

#include "core/calcul.h"
#include "quotes/configcotes.h"
#include "platform/texte.h"


#include <algorithm>
#include <cmath>

namespace {
int g_msParSeconde = 1000;

// A count that is not finite gives 1. The clamp comes before the cast because converting a double
// outside the range of int is undefined; 0 gives 1 and 25.7 gives 25.
int compte(const QByteArray &texte) {
  const double v = LireNombre(texte);
  if (!std::isfinite(v)) return 1;
  return static_cast<int>(std::clamp(v, 1.0, 1e6));
}

// Separator/prefix and suffix/count of a pass, each part only when its field holds "/".
void lireSéparateurs(PasseCotes &p, const QByteArray &champSéparateur, const QByteArray &champSuffixe) {
  if (const ChampXY a = Scinder(champSéparateur); a.barre) {
    p.séparateur = a.x;
    p.préfixe = a.y;
  }
  if (const ChampXY b = Scinder(champSuffixe); b.barre) {
    p.suffixe = b.x;
    p.nombre = compte(b.y);
  }
}

bool passeLeFiltre(const ConfigCotes &c, const QByteArray &s) {
  switch (c.filtre) {
    case 0: return s.startsWith(c.texteFiltre);
    case 4: return s.contains(c.texteFiltre);
    case 9: return s.endsWith(c.texteFiltre);
    // Filter 1 lands here, which is how a symbol gets into both passes.
    default: return true;
  }
}

// The value text with a superscript numerator and a subscript denominator
// after it (at `fin` in the page) turned into a decimal text.
QByteArray avecFraction(const QByteArray &page, int fin, const QByteArray &valeur) {
  // `fin` is where the value ended, so the superscript must start right there. "12" followed by
  // <SUP>3</SUP> and <SUB>8</SUB> gives 12 + 3/8 = "12.3750".
  if (valeur.contains('.') || Mid(page, fin, 5) != "<SUP>") return valeur;
  const int finNum = InStr(fin + 5, page, "<");
  if (finNum == 0) return valeur;
  const double numérateur = LireNombre(Mid(page, fin + 5, finNum - fin - 5));
  if (!(numérateur > 0)) return valeur;
  const int sub = InStr(finNum, page, "<SUB>");
  if (sub == 0) return valeur;
  const int finDén = InStr(sub + 5, page, "<");
  if (finDén == 0) return valeur;
  const double dénominateur = LireNombre(Mid(page, sub + 5, finDén - sub - 5));
  // Written as a negation so that NaN is refused as well as 0, before the division.
  if (!(dénominateur > 0)) return valeur;
  const double v = LireNombre(valeur) + numérateur / dénominateur;
  if (!std::isfinite(v)) return valeur;
  return QByteArray::number(v, 'f', 4);
}
}  // namespace

namespace miseajourcours_essai {
// Zero or a negative number puts 1000 back.
void fixerMillisecondesParSeconde(int ms) { g_msParSeconde = ms > 0 ? ms : 1000; }
}  // namespace miseajourcours_essai

ConfigCotes LireConfigCotes(int marché) {
  ConfigCotes c;
  const auto champ = [marché](int n) { return ChampMarché(n, marché); };
  const QByteArray filtre = champ(3);
  if (!filtre.isEmpty()) {
    const char d = filtre[0];
    // A first character other than 0, 4 or 9 becomes 1, the filter that lets everything through.
    // "4.TO" gives filter 4 with the text ".TO".
    c.filtre = (d == '0' || d == '4' || d == '9') ? d - '0' : 1;
    c.texteFiltre = Mid(filtre, 2, 20);
  }
  PasseCotes &p1 = c.passes[0];
  p1.adresse = champ(2);
  p1.début = champ(4);
  const MarqueurValeur m1 = LireMarqueurValeur(champ(5));
  p1.marqueur = m1.marqueur;
  p1.fin = m1.fin;
  if (!champ(10).isEmpty()) lireSéparateurs(p1, champ(10), champ(11));
  PasseCotes &p2 = c.passes[1];
  // Copied once pass 1 is complete: separator, prefix, suffix and count stay those of pass 1 where
  // fields 12 and 13 do not replace them.
  p2 = p1;
  p2.adresse = champ(6);
  p2.début = champ(7);
  const MarqueurValeur m2 = LireMarqueurValeur(champ(8));
  p2.marqueur = m2.marqueur;
  p2.fin = m2.fin;
  if (!champ(12).isEmpty()) lireSéparateurs(p2, champ(12), champ(13));
  p2.coupe = majuscules(p2.adresse).contains(majuscules(HôteCoupeSymboles()));
  const Pauses pauses = LirePauses(champ(15));
  p1.pause = pauses.p1;
  p2.pause = pauses.p2;
  return c;
}

bool PourLaPasse(const ConfigCotes &c, int passe, const QByteArray &symbole) {
  if (c.filtre < 0) return passe == 0;
  // With filter 0, 4 or 9 the passes complement each other: under "contains .TO", "ABC.TO" goes to
  // pass 2 and "XYZ" to pass 1.
  const bool modeFiltre = c.filtre == 0 || c.filtre == 4 || c.filtre == 9;
  if (passe == 0) return !modeFiltre || !passeLeFiltre(c, symbole);
  return passeLeFiltre(c, symbole);
}

LotCotes ProchainLot(const ConfigCotes &c, int passe, const QVector<QByteArray> &symboles, int depuis) {
  const PasseCotes &p = c.passes[passe];
  LotCotes lot;
  lot.adresse = p.adresse;
  int r = std::max(0, depuis);
  // Blank rows and rows of the other pass are skipped without using up a place. With two symbols
  // per request and rows 1 to 3 filled, the batch takes 1 and 2 and the next one starts at row 3.
  // An empty batch tells lotSuivant that the pass is over.
  for (; r < symboles.size() && lot.titres.size() < p.nombre; ++r) {
    QByteArray s = majuscules(Trim(symboles[r]));
    if (s.isEmpty() || !PourLaPasse(c, passe, s)) continue;
    // Cut after the filter, which must see the whole symbol: "AB:XYZ" is tested as such, then
    // asked for as "XYZ".
    if (passe == 1 && p.coupe) s = Mid(s, 4);
    lot.adresse += s.toPercentEncoding() + p.séparateur;
    lot.titres.append({r, s});
  }
  // Without a title there is no separator to drop, and the cut would eat into the base address.
  if (!lot.titres.isEmpty()) lot.adresse.chop(p.séparateur.size());
  lot.rangéeSuivante = r;
  return lot;
}

QVector<std::optional<QByteArray>> ValeursDeLaPage(const QByteArray &page, const PasseCotes &p,
                                                   const QVector<TitreLot> &titres) {
  QVector<std::optional<QByteArray>> valeurs(titres.size());
  const int début = p.début.isEmpty() ? 1 : InStr(page, p.début);
  if (début == 0) return valeurs;
  for (int i = 0; i < titres.size(); ++i) {
    // The search restarts from the start marker for each title, so the page may list the symbols
    // in another order than the batch.
    const int titre = InStr(début, page, p.préfixe + titres[i].symbole + p.suffixe);
    if (titre == 0) continue;
    const int marqueur = InStr(titre, page, p.marqueur);
    if (marqueur == 0) continue;
    const int valeur = marqueur + static_cast<int>(p.marqueur.size());
    const int fin = InStr(valeur, page, p.fin);
    // With a 6-character marker at 100 the value starts at 106; an end mark at 111 leaves 5
    // characters, such as "12,50".
    if (fin == 0 || fin - valeur < 1 || fin - valeur > 15) continue;
    QByteArray v = Mid(page, valeur, fin - valeur);
    if (const int virgule = v.indexOf(','); virgule >= 0) v[virgule] = '.';
    valeurs[i] = avecFraction(page, fin, v);
  }
  return valeurs;
}

std::optional<double> PrixDeLaPage(const QByteArray &valeur) {
  // The characters a stored number reads, in their order: digits, one point
  // with digits, an exponent; blanks (space, tab, line feed) anywhere.
  const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  qsizetype i = 0;
  const qsizetype n = valeur.size();
  // Skips blanks and looks at the next character without consuming it; the null character stands
  // for the end.
  auto suivant = [&] {
    while (i < n && blanc(valeur[i])) ++i;
    return i < n ? valeur[i] : '\0';
  };
  auto chiffres = [&] {
    bool vu = false;
    for (char c = suivant(); c >= '0' && c <= '9'; c = suivant(), vu = true) ++i;
    return vu;
  };
  if (suivant() == '+') ++i;
  bool lu = chiffres();
  if (suivant() == '.') {
    ++i;
    // chiffres() stands first so that it runs even when whole digits were read; the other way
    // round the decimals of "12.50" would stay unread and the value be refused.
    lu = chiffres() || lu;
  }
  if (!lu) return std::nullopt;
  if (const char e = suivant(); e == 'E' || e == 'e' || e == 'D' || e == 'd') {
    ++i;
    if (const char s = suivant(); s == '+' || s == '-') ++i;
    // "12 EUR" fails here: its E is taken for an exponent, and no digit follows.
    if (!chiffres()) return std::nullopt;
  }
  if (suivant() != '\0') return std::nullopt;
  const double prix = LireNombre(valeur);
  if (!(prix > 0)) return std::nullopt;
  return prix;
}

// ---- The run -------------------------------------------------------------------

MiseAJourCours::MiseAJourCours(QObject *parent) : QObject(parent) {
  m_pause.setSingleShot(true);
  connect(&m_pause, &QTimer::timeout, this, [this] {
    // Elapsed time, not the clock: a pause across midnight ends as well.
    const qint64 reste = m_attente - m_débutPause.elapsed();
    // A coarse timer may fire slightly early, so it is restarted for what is left.
    if (reste > 0) return m_pause.start(static_cast<int>(reste));
    envoyer();
  });
  // One signal serves both the connection test and the quote pages, as m_connexion works on the
  // same Inet.
  connect(&m_inet, &Inet::terminee, this, [this] { aprèsPage(); });
}

MiseAJourCours::~MiseAJourCours() {
  if (enCours()) arrêterNet();
}

void MiseAJourCours::démarrer(int marché, const QVector<QByteArray> &symboles) {
  if (enCours()) return;
  m_config = LireConfigCotes(marché);
  m_symboles = symboles;
  m_misÀJour = 0;
  m_arrêt = false;
  // Set before the test goes out, so that its answer finds the stage in place.
  m_étape = Étape::Test;
  m_connexion.ouvrir(marché);
}

void MiseAJourCours::arrêter() {
  switch (m_étape) {
    case Étape::Test:
      m_connexion.arrêter();
      break;
    case Étape::Pause:
      m_arrêt = true;
      m_pause.stop();
      finir(Issue::Arrêtée);
      break;
    case Étape::Requête:
      m_arrêt = true;
      // The flag is read in envoyer, after the current answer and any pause; if no batch is left
      // by then, the run ends as Terminée.
      m_inet.setRequestTimeout(1);
      break;
    case Étape::Repos: break;
  }
}

void MiseAJourCours::arrêterNet() {
  // At rest first: an answer still coming in is then ignored by aprèsPage.
  m_étape = Étape::Repos;
  m_pause.stop();
  m_connexion.couper();
}

void MiseAJourCours::aprèsPage() {
  if (m_étape == Étape::Test) {
    switch (m_connexion.réponse()) {
      case ConnexionCotes::Réponse::Arrêtée: return finir(Issue::ArrêtéePendantTest);
      case ConnexionCotes::Réponse::Échec: return finir(Issue::ÉchecConnexion);
      case ConnexionCotes::Réponse::Ouverte: break;
    }
    if (rappels.connexionOuverte) rappels.connexionOuverte();
    m_passe = 0;
    // Row 0 is the grid's heading.
    m_rangée = 1;
    m_lotsDeLaPasse = 0;
    return lotSuivant();
  }
  if (m_étape != Étape::Requête) return;
  const QByteArray page = majuscules(m_inet.Page());
  const auto valeurs = ValeursDeLaPage(page, m_config.passes[m_passe], m_lot.titres);
  for (int i = 0; i < valeurs.size(); ++i) {
    if (!valeurs[i] || !rappels.stocker || !rappels.stocker(m_lot.titres[i].rangée, *valeurs[i])) continue;
    ++m_misÀJour;
    if (rappels.progression) rappels.progression(m_misÀJour);
  }
  lotSuivant();
}

void MiseAJourCours::lotSuivant() {
  for (;;) {
    m_lot = ProchainLot(m_config, m_passe, m_symboles, m_rangée);
    if (!m_lot.titres.isEmpty()) break;
    // Without a filter pass 1 has already taken every symbol, so there is no second pass.
    if (m_passe == 1 || m_config.filtre < 0) return finir(Issue::Terminée);
    m_passe = 1;
    m_rangée = 1;
    m_lotsDeLaPasse = 0;
  }
  m_rangée = m_lot.rangéeSuivante;
  if (m_lotsDeLaPasse == 0) return envoyer();
  m_étape = Étape::Pause;
  // Multiplied in 64 bits and capped at 2^30 ms, about 12 days, to fit the timer's int: 5 seconds
  // give 5000.
  m_attente = static_cast<int>(std::min<qint64>(qint64(m_config.passes[m_passe].pause) * g_msParSeconde, 1 << 30));
  m_débutPause.start();
  m_pause.start(m_attente);
}

void MiseAJourCours::envoyer() {
  if (m_arrêt) return finir(Issue::Arrêtée);
  m_étape = Étape::Requête;
  ++m_lotsDeLaPasse;
  m_inet.Execute(m_lot.adresse);
}

void MiseAJourCours::finir(Issue issue) {
  // At rest before the callback, so that the screen sees enCours() false there.
  m_étape = Étape::Repos;
  m_pause.stop();
  m_connexion.fermer();
  // Last: the screen may reload and delete this run.
  if (rappels.finie) rappels.finie(issue, m_misÀJour);
}
