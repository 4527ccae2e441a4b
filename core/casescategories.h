#pragma once
// A store text with a category table in its header and fixed-width records
// behind it: the slots and the records are read and written through one
// layout. Slot k counts from 0; positions in the text are 1-based, as Mid's;
// a record's position is the number of characters before it.
#include <QByteArray>
#include <QList>

struct DispositionCases {
  int entête;         // header length; the first record follows it
  int nombreCases;    // slots, from the header's first character
  int largeurCase;    // characters between two slots' starts
  int largeurNom;     // the name after the code letter
  int largeurMarque;  // characters from the code that a deletion blanks
  // A slot is used when its code is not blank (true), or when any of its
  // largeurMarque characters is not (false). The same for the free slot
  // a new category takes.
  bool utiliséeParCode;
  bool libreParCode;
  char dernierCode;  // codes go from "A" to this one
  int tailleFiche;
  int positionCode;  // of the category code in a record, 1-based
  int limiteAjout;   // a record is appended only while the text is shorter
};

// A used slot with a name.
struct CaseNommée {
  char code = 0;
  QByteArray nom;  // trimmed
  int case_ = -1;
};

class CasesCatégories {
 public:
  CasesCatégories(const DispositionCases &d, QByteArray &texte) : m_d(d), m_texte(&texte) {}

  const DispositionCases &disposition() const { return m_d; }
  bool entêtePrésent() const { return m_texte->size() >= m_d.entête; }
  // A text shorter than the header becomes a blank header; then, given
  // defaults, a table without a used slot is blanked with the whole header
  // and slot k gets code "A" + k and the k-th name. True when they were
  // written.
  bool PréparerEntête(const QList<QByteArray> &défauts = {});

  // ---- Slots
  int débutCase(int k) const { return m_d.largeurCase * k + 1; }
  char code(int k) const;
  QByteArray nomCase(int k) const;  // as stored
  bool utilisée(int k) const;
  // Used slots with a name, in slot order.
  QList<CaseNommée> casesNommées() const;
  int nombreUtilisées() const;
  // The first used slot whose name equals nom padded or cut to the name's
  // width: regardless of case, or exactly; -1 none. exacte: the last one.
  int caseDeNom(const QByteArray &nom) const;
  int caseExacte(const QByteArray &nom, bool dernière = false) const;
  // A slot, used or not (parmiToutes), already bears nom regardless of case.
  bool nomPris(const QByteArray &nom, bool parmiToutes) const;
  // The slot bearing the code; -1 for none, a blank or 0.
  int caseDeCode(char code) const;
  QByteArray nomDeCode(char code) const;  // trimmed; "" none
  // A new category in the first free slot with the first code no slot
  // holds: code and name padded or cut, the slot's other characters kept;
  // 0 when no slot or code is left.
  char CréerCatégorie(const QByteArray &nom);
  void RenommerCase(int k, const QByteArray &nom);
  // Blanks the slot; the code it held.
  char ViderCase(int k);

  // ---- Records
  bool ficheValide(int position) const;
  int nombreFiches() const;
  bool ajoutPossible() const { return m_texte->size() < m_d.limiteAjout; }
  // The first record whose first character is blank; -1 none.
  int premièreFicheLibre() const;
  // The text cut to whole records, then a blank record appended: its position.
  int AjouterFiche();
  void BlanchirFiche(int position);
  // A position just past the last whole record gets a blank record; true then.
  bool ÉtendreÀ(int position);
  // Cuts out the record standing at a record's place (a short last one too).
  bool CouperFiche(int position);
  char codeFiche(int position) const;
  // The whole records filed under the code.
  QList<int> fichesDuCode(char code) const;

 private:
  const DispositionCases &m_d;
  QByteArray *m_texte;
};
