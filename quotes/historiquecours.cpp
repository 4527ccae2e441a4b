/*
 * Downloads a page of past prices for one symbol and reads dated quotes out of it with markers
 * taken from the market's configuration. A run goes through two requests on the same Inet: the
 * connection test, then the history address prepared at the start. aprèsPage receives both pages
 * and tells them apart by m_étape. The history page goes through LirePageHistorique, its prices go
 * to the ajouter callback one by one, and finir closes a run that reports its outcome.
 */
#include "quotes/historiquecours.h"

#include "core/calcul.h"
#include "core/entierlu.h"
#include "quotes/configcotes.h"
#include "quotes/miseajourcours.h"
#include "platform/texte.h"

#include <algorithm>
#include <limits>

ConfigHistorique ConfigHistoriqueDeChamps(const QByteArray &champ17, const QByteArray &champ18,
                                          const QByteArray &champ19, const QByteArray &champ20,
                                          const QByteArray &champ21, const QByteArray &champ23) {
  ConfigHistorique c;
  c.modèle = champ17;
  c.mois = champ18;
  const ChampXY ab = Scinder(champ20), cd = Scinder(champ21);
  // The fields are cut before the offset is removed. A "/" inside A is stored as "2" and does not
  // split the field, whereas a comma in A would be stored as "/" and would. C is stored plain and
  // cannot hold a "/".
  c.a = RetirerDécalage(ab.x);
  c.b = ab.y;
  c.c = cd.x;
  c.d = RetirerDécalage(cd.y);
  const double colonnes = LireNombre(champ23);
  // A count too large for an int becomes the largest one; the column loop then stops when the page
  // has no more markers.
  c.colonnes = colonnes < 1 ? 1 : EntierLu<int>(colonnes).value_or(std::numeric_limits<int>::max());
  bool ordre = champ19.size() >= 3;
  for (int k = 0; k < 3 && ordre; ++k) {
    const char ch = champ19[k];
    // Only 1 to 3 may pass, since the digit later serves as an index into the date components.
    ordre = ch >= '1' && ch <= '3';
    if (ordre) c.ordre[k] = ch - '0';
  }
  // An empty marker would be found at every position, so all four must hold text.
  c.utilisable = ordre && ab.barre && cd.barre && !c.a.isEmpty() && !c.b.isEmpty() && !c.c.isEmpty() &&
                 !c.d.isEmpty();
  return c;
}

ConfigHistorique LireConfigHistorique(int marché) {
  return ConfigHistoriqueDeChamps(ChampMarché(17, marché), ChampMarché(18, marché), ChampMarché(19, marché),
                                  ChampMarché(20, marché), ChampMarché(21, marché), ChampMarché(23, marché));
}

QByteArray AdresseHistorique(const QByteArray &modèle, QDate aujourdhui, const QByteArray &symbole) {
  const auto deux = [](int n) { return QByteArray::number(n % 100).rightJustified(2, '0'); };
  const int année = aujourdhui.year(), avant = année - 3;
  QByteArray a = modèle;
  a.replace("j1", deux(aujourdhui.day()));
  a.replace("m1", deux(aujourdhui.month()));
  // The long placeholders go first because "aaa2" contains "a2", which would otherwise turn it
  // into "aa24". On 7 March 2024 they become 2024 and 2021, the short ones 24 and 21.
  a.replace("aaa2", QByteArray::number(année));
  a.replace("aaa1", QByteArray::number(avant));
  a.replace("a2", deux(année));
  a.replace("a1", deux(avant));
  return a + symbole.toPercentEncoding();
}

void RemplacerMois(QByteArray &page, const QByteArray &mois) {
  // Twelve pairs of name and replacement, each part l wide: a field of 72 characters has l = 3,
  // and its second pair has the name at 7 and the replacement at 10.
  const int l = static_cast<int>(mois.size()) / 24;
  if (l == 0) return;
  for (int k = 0; k < 12; ++k) {
    const QByteArray de = Mid(mois, 1 + 2 * k * l, l), vers = Mid(mois, 1 + 2 * k * l + l, l);
    for (int p = InStr(page, de); p > 0; p = InStr(p + 2 * l, page, de)) {
      // Both parts have the same width, so the page keeps its length and the position found stays
      // valid.
      page.replace(p - 1, l, vers);
    }
  }
}

namespace {

// The first occurrence of a marker at or after a position (1-based, 0 when
// none), remembering the last answer: no occurrence lies between the last
// start and the last answer, so a later start up to that answer gets it
// again without a new search. Each of the page's searches starts further on
// than the one before: the page is read in one pass.
class Prochain {
 public:
  // Only references are kept: the page and the marker must outlive this object, and the page must
  // not change while it is used.
  Prochain(const QByteArray &page, QByteArrayView motif) : m_page(page), m_motif(motif) {}
  int depuis(int début) {
    if (début < 1) début = 1;
    // After a search from 10 that found 40, a start from 10 to 40 gets 40 again; 41, or a start
    // before 10, searches anew. A search that found nothing answers for every later start.
    if (m_début > 0 && début >= m_début && (m_trouvé == 0 || début <= m_trouvé)) return m_trouvé;
    m_début = début;
    if (début > m_page.size() + 1) return m_trouvé = 0;
    if (m_motif.isEmpty()) return m_trouvé = début;
    const qsizetype i = m_page.indexOf(m_motif, début - 1);
    return m_trouvé = i < 0 ? 0 : static_cast<int>(i) + 1;
  }

 private:
  const QByteArray &m_page;
  QByteArrayView m_motif;
  int m_début = 0, m_trouvé = 0;
};

}  // namespace

LectureHistorique LirePageHistorique(QByteArray page, const ConfigHistorique &config, int annéeCourante) {
  LectureHistorique r;
  if (!config.utilisable) return r;
  page = majuscules(page);
  // Capitals come first, since the month names are compared as they stand, and so are the markers
  // later. Both changes must be over before views of the page are taken.
  RemplacerMois(page, config.mois);
  const int la = static_cast<int>(config.a.size());
  const QByteArrayView vue(page);
  Prochain marqueurA(page, config.a), marqueurB(page, config.b), marqueurC(page, config.c),
      marqueurD(page, config.d), barreUn(page, "/"), barreDeux(page, "/");
  int position = 1;
  for (;;) {
    const int a = marqueurA.depuis(position);
    if (a == 0) break;
    r.marqueurTrouvé = true;
    const int début = a + la;
    // Moved past the marker at once, so that a date passed over below cannot be found again.
    position = début;
    const int b = marqueurB.depuis(début);
    if (b == 0) break;
    // The date text between the markers, as views of the page: "part/part/part".
    const QByteArrayView texte = vue.sliced(début - 1, b - début);
    const int slash1 = barreUn.depuis(début);
    // A slash at or beyond the end marker belongs to later text and counts as absent.
    const int barre1 = slash1 == 0 || slash1 >= b ? -1 : slash1 - début;
    const int slash2 = barre1 < 0 ? 0 : barreDeux.depuis(slash1 + 1);
    const int barre2 = slash2 == 0 || slash2 >= b ? -1 : slash2 - début;
    // With the text "07/03/2024", barre1 = 2 and barre2 = 5, giving "07", "03" and "2024"; the
    // order "321" files them as day 7, month 3 and year 2024. The last part is limited to 6
    // characters.
    const QByteArrayView parties[3] = {
        barre1 < 0 ? texte : texte.first(barre1),
        barre1 < 0 ? QByteArrayView() : texte.sliced(barre1 + 1, (barre2 < 0 ? texte.size() : barre2) - barre1 - 1),
        barre2 < 0 ? QByteArrayView() : texte.sliced(barre2 + 1).first(std::min<qsizetype>(6, texte.size() - barre2 - 1))};
    int composants[4] = {0, 0, 0, 0};
    bool lisible = true;
    for (int k = 0; k < 3; ++k) {
      if (parties[k].isEmpty()) continue;
      const std::optional<int> n = EntierLu<int>(LireNombre(parties[k]));
      if (n) composants[config.ordre[k]] = *n;
      else lisible = false;
    }
    int année = composants[1];
    const int mois = composants[2], jour = composants[3];
    // A part left empty stays 0, so a missing month or day drops the date here.
    if (!lisible || mois == 0 || jour == 0) continue;
    // 24 becomes 2024 and is then too large for the next test, while 97 passes this one and
    // becomes 1997.
    if (année < 96) année += 2000;
    if (année < 100) année += 1900;
    if (année < 1996 || année > annéeCourante) continue;
    const QByteArray date = QByteArray::number(année) + "-" + QByteArray::number(mois).rightJustified(2, '0') +
                            "-" + QByteArray::number(jour).rightJustified(2, '0');

    // The price starts after the whole of the last column marker passed.
    int p = début;
    for (int k = 0; k < config.colonnes; ++k) {
      const int c = marqueurC.depuis(p);
      // With fewer markers left than columns asked for, the price is looked for after the last one
      // found.
      if (c == 0) break;
      p = c + static_cast<int>(config.c.size());
    }
    position = std::max(position, p);
    const int d = marqueurD.depuis(p);
    // No end marker from here on: no later date can have a price either.
    if (d == 0) break;
    position = d + static_cast<int>(config.d.size());
    // Nothing stands between the column and end markers: the date has no price, and the search
    // goes on after the end marker.
    if (d == p) continue;
    // A copy, because the comma is changed in it while the searches still rely on the page.
    QByteArray prixTexte = page.mid(p - 1, d - p);
    const int virgule = prixTexte.indexOf(',');
    if (virgule >= 0) prixTexte[virgule] = '.';
    // A text that gives no price drops its date.
    if (const std::optional<double> prix = PrixDeLaPage(prixTexte))
      r.cours.append({date, TexteNombre(*prix).left(9)});
  }
  return r;
}

bool HistoriqueAutorisé(const QByteArray &champ22, int filtre, bool passe) {
  const int n = EntierLu<int>(LireNombre(champ22)).value_or(0);
  // 10 allows only symbols that fail the filter, 1 only those that pass, 11 both; a field with no
  // usable number counts as 0 and allows none.
  const bool x = (n / 10) % 10 == 1, y = n % 10 == 1;
  if (filtre < 0) return x;
  return passe ? y : x;
}

bool HistoriqueAutorisé(int marché, const QByteArray &symbole) {
  const ConfigCotes c = LireConfigCotes(marché);
  const QByteArray s = majuscules(Trim(symbole));
  // The filter is tried only when the market has one; without it the tens digit decides alone.
  return HistoriqueAutorisé(ChampMarché(22, marché), c.filtre, c.filtre >= 0 && PourLaPasse(c, 1, s));
}

QByteArray MessageCotesEntrées(int points) {
  return "Nombre de cotes entr\xE9" "es :" + TexteNombre(std::min(points, MaxPointsHistorique)) + " sur 155";
}

TelechargementHistorique::TelechargementHistorique(QObject *parent) : QObject(parent) {
  connect(&m_inet, &Inet::terminee, this, [this] { aprèsPage(); });
}

TelechargementHistorique::~TelechargementHistorique() {
  if (enCours()) arrêterNet();
}

TelechargementHistorique::Départ TelechargementHistorique::démarrer(int marché, const QByteArray &symbole) {
  if (enCours() || marché < 1 || marché > MarchésMaximum) return Départ::Rien;
  m_config = LireConfigHistorique(marché);
  // Checked before the symbol, so a market without a usable configuration gives Rien even when the
  // symbol is missing.
  if (!m_config.utilisable) return Départ::Rien;
  const QByteArray s = Trim(symbole);
  if (s.isEmpty()) return Départ::SansSymbole;
  m_adresse = AdresseHistorique(m_config.modèle, aujourdhui(), s);
  m_arrêt = false;
  // The step is set before the request goes out, as aprèsPage ignores a page that comes in Repos.
  m_étape = Étape::Test;
  m_connexion.ouvrir(marché);
  return Départ::Lancé;
}

void TelechargementHistorique::arrêter() {
  if (m_étape == Étape::Test) {
    // The run does not end here: aprèsPage gets Arrêtée from réponse when the test's page comes,
    // and finishes then.
    m_connexion.arrêter();
  } else if (m_étape == Étape::Historique) {
    // Set before Cancel: if that signals the end of the page at once, aprèsPage reports the stop
    // and the step is already Repos, so the test below prevents a second finir.
    m_arrêt = true;
    m_inet.Cancel();
    if (m_étape != Étape::Repos) finir(Issue::Arrêtée);
  }
}

void TelechargementHistorique::arrêterNet() {
  // Back to Repos first, so that a page signalled during the cancel is ignored and no callback
  // runs.
  m_étape = Étape::Repos;
  m_connexion.couper();
}

void TelechargementHistorique::aprèsPage() {
  if (m_étape == Étape::Test) {
    switch (m_connexion.réponse()) {
      case ConnexionCotes::Réponse::Arrêtée: return finir(Issue::ArrêtéePendantTest);
      case ConnexionCotes::Réponse::Échec: return finir(Issue::ÉchecConnexion);
      case ConnexionCotes::Réponse::Ouverte: break;
    }
    if (rappels.connexionOuverte) rappels.connexionOuverte();
    if (m_étape != Étape::Test) return;  // ended meanwhile
    m_étape = Étape::Historique;
    m_inet.Execute(m_adresse);
    return;
  }
  if (m_étape != Étape::Historique) return;
  if (m_arrêt) return finir(Issue::Arrêtée);
  // A failed page (error, cut short, deadline, over the bound) is an empty
  // page: it holds no date marker.
  const LectureHistorique l = LirePageHistorique(m_inet.Page(), m_config, aujourdhui().year());
  // Dates without a readable price are a different case: that run ends as Terminée with 0 points.
  if (!l.marqueurTrouvé) return finir(Issue::SansMarqueur);
  for (const CoursHistorique &c : l.cours)
    if (rappels.ajouter) rappels.ajouter(c.date, c.prix);
  finir(Issue::Terminée, static_cast<int>(l.cours.size()));
}

void TelechargementHistorique::finir(Issue issue, int points) {
  m_étape = Étape::Repos;
  // true keeps the program busy during the callback; FinirSessionCotes ends that afterwards, and
  // being a free function on the shared state it still works when the run has been deleted.
  m_connexion.fermer(true);
  // The callback may delete this run: touch no member after it.
  if (rappels.finie) rappels.finie(issue, points);
  FinirSessionCotes();
}
