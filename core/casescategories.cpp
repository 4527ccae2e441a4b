/*
 * Keeps a category table and the records filed under it inside one text, which every edit changes
 * in place. The object holds only a reference to the layout and a pointer to the text, so both
 * must outlive it. PréparerEntête comes first: until the header is whole, no slot counts as used
 * and CréerCatégorie gives up. Slots and records are tied by the code letter alone.
 */
#include "core/casescategories.h"

#include <algorithm>

#include "platform/texte.h"

bool CasesCatégories::PréparerEntête(const QList<QByteArray> &défauts) {
  if (!entêtePrésent()) *m_texte = Space(m_d.entête);
  if (défauts.isEmpty()) return false;
  for (int k = 0; k < m_d.nombreCases; ++k)
    if (utilisée(k)) return false;
  // The whole header is blanked, so header characters outside the slots are lost too.
  MidSet(*m_texte, 1, Space(m_d.entête));
  for (int k = 0; k < défauts.size() && k < m_d.nombreCases; ++k)
    MidSet(*m_texte, débutCase(k), Chr('A' + k) + LSet(défauts[k], m_d.largeurNom));
  return true;
}

char CasesCatégories::code(int k) const {
  const int i = débutCase(k) - 1;
  return i < m_texte->size() ? m_texte->at(i) : ' ';
}

QByteArray CasesCatégories::nomCase(int k) const { return Mid(*m_texte, débutCase(k) + 1, m_d.largeurNom); }

bool CasesCatégories::utilisée(int k) const {
  if (!entêtePrésent()) return false;
  // Under the second rule a slot whose code is blank still counts as used if another marked
  // character remains.
  if (m_d.utiliséeParCode) return code(k) != ' ';
  return Mid(*m_texte, débutCase(k), m_d.largeurMarque) != Space(m_d.largeurMarque);
}

QList<CaseNommée> CasesCatégories::casesNommées() const {
  QList<CaseNommée> l;
  for (int k = 0; k < m_d.nombreCases; ++k) {
    if (!utilisée(k)) continue;
    const QByteArray nom = Trim(nomCase(k));
    if (!nom.isEmpty()) l.append({code(k), nom, k});
  }
  return l;
}

int CasesCatégories::nombreUtilisées() const {
  int n = 0;
  for (int k = 0; k < m_d.nombreCases; ++k)
    if (utilisée(k)) ++n;
  return n;
}

int CasesCatégories::caseDeNom(const QByteArray &nom) const {
  // Stored names keep their padding, so the key gets the same width; names differing only beyond
  // largeurNom are equal here.
  const QByteArray clé = majuscules(LSet(nom, m_d.largeurNom));
  for (int k = 0; k < m_d.nombreCases; ++k)
    if (utilisée(k) && majuscules(nomCase(k)) == clé) return k;
  return -1;
}

int CasesCatégories::caseExacte(const QByteArray &nom, bool dernière) const {
  const QByteArray clé = LSet(nom, m_d.largeurNom);
  int trouvée = -1;
  // With dernière the scan runs to the end and each later match replaces the earlier one.
  for (int k = 0; k < m_d.nombreCases && (dernière || trouvée < 0); ++k)
    if (utilisée(k) && nomCase(k) == clé) trouvée = k;
  return trouvée;
}

bool CasesCatégories::nomPris(const QByteArray &nom, bool parmiToutes) const {
  if (!entêtePrésent()) return false;
  const QByteArray clé = majuscules(LSet(nom, m_d.largeurNom));
  for (int k = 0; k < m_d.nombreCases; ++k)
    if ((parmiToutes || utilisée(k)) && majuscules(nomCase(k)) == clé) return true;
  return false;
}

int CasesCatégories::caseDeCode(char c) const {
  // Free slots hold a blank code, so a blank would otherwise match the first of them.
  if (c == ' ' || c == 0 || !entêtePrésent()) return -1;
  for (int k = 0; k < m_d.nombreCases; ++k)
    if (code(k) == c) return k;
  return -1;
}

QByteArray CasesCatégories::nomDeCode(char c) const {
  const int k = caseDeCode(c);
  return k < 0 ? QByteArray() : Trim(nomCase(k));
}

char CasesCatégories::CréerCatégorie(const QByteArray &nom) {
  if (!entêtePrésent()) return 0;
  int libre = -1;
  for (int k = 0; k < m_d.nombreCases && libre < 0; ++k)
    if (m_d.libreParCode ? code(k) == ' ' : !utilisée(k)) libre = k;
  if (libre < 0) return 0;
  // The lowest unused letter wins: with A and C held, B is given. A code freed by ViderCase can
  // thus return, and records still carrying it join the new category.
  for (int c = 'A'; c <= static_cast<unsigned char>(m_d.dernierCode); ++c) {
    bool pris = false;
    for (int k = 0; k < m_d.nombreCases && !pris; ++k) pris = static_cast<unsigned char>(code(k)) == c;
    if (pris) continue;
    MidSet(*m_texte, débutCase(libre), Chr(c) + LSet(nom, m_d.largeurNom));
    return static_cast<char>(c);
  }
  return 0;
}

void CasesCatégories::RenommerCase(int k, const QByteArray &nom) {
  MidSet(*m_texte, débutCase(k) + 1, LSet(nom, m_d.largeurNom));
}

char CasesCatégories::ViderCase(int k) {
  const char c = code(k);
  // Only largeurMarque characters go; any part of the name beyond them stays, and nomPris still
  // sees it with parmiToutes.
  MidSet(*m_texte, débutCase(k), Space(m_d.largeurMarque));
  return c;
}

// ---------------------------------------------------------------------------

bool CasesCatégories::ficheValide(int p) const {
  return p >= m_d.entête && (p - m_d.entête) % m_d.tailleFiche == 0 && p + m_d.tailleFiche <= m_texte->size();
}

int CasesCatégories::nombreFiches() const {
  return static_cast<int>(std::max<qsizetype>(0, m_texte->size() - m_d.entête) / m_d.tailleFiche);
}

int CasesCatégories::premièreFicheLibre() const {
  for (int p = m_d.entête; p + m_d.tailleFiche <= m_texte->size(); p += m_d.tailleFiche)
    if (m_texte->at(p) == ' ') return p;
  return -1;
}

int CasesCatégories::AjouterFiche() {
  const int s = m_d.tailleFiche;
  // With a header of 100, records of 50 and a size of 230, 130 / 50 gives 2, so p is 200 and the
  // 30 stray characters are dropped. The caller checks ajoutPossible itself.
  const int p = static_cast<int>((m_texte->size() - m_d.entête) / s * s + m_d.entête);
  m_texte->truncate(p);
  m_texte->append(Space(s));
  return p;
}

void CasesCatégories::BlanchirFiche(int p) {
  if (ficheValide(p)) MidSet(*m_texte, p + 1, Space(m_d.tailleFiche));
}

bool CasesCatégories::ÉtendreÀ(int p) {
  if (p != m_texte->size() || p < m_d.entête || (p - m_d.entête) % m_d.tailleFiche != 0) return false;
  m_texte->append(Space(m_d.tailleFiche));
  return true;
}

bool CasesCatégories::CouperFiche(int p) {
  if (p < m_d.entête || p >= m_texte->size() || (p - m_d.entête) % m_d.tailleFiche != 0) return false;
  // Later records move down by tailleFiche, so positions taken earlier beyond p are stale; cut
  // several from the last to the first.
  m_texte->remove(p, m_d.tailleFiche);
  return true;
}

char CasesCatégories::codeFiche(int p) const {
  const int i = p + m_d.positionCode - 1;
  return p >= m_d.entête && i < m_texte->size() ? m_texte->at(i) : ' ';
}

QList<int> CasesCatégories::fichesDuCode(char c) const {
  QList<int> l;
  for (int p = m_d.entête; p + m_d.tailleFiche <= m_texte->size(); p += m_d.tailleFiche)
    if (m_texte->at(p + m_d.positionCode - 1) == c) l.append(p);
  return l;
}
