#pragma once
// The fields of the purchase screen per investment type, without widgets:
// what each field holds and accepts, how it is filled from the record when
// an investment opens, and how a validated field is checked and written
// into the record at once. The routines take the record, the field texts
// as shown (cp1252, index 0 to 10), today and the user's separators (the
// settings' SéparateurDécimal and SéparateurMilliers, as FormatNombre reads
// them) and return what to show: the field texts they changed, the
// messages and whether the field is refused.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

inline constexpr int NbChampsAchat = 11;
using TextesChamps = std::array<QByteArray, NbChampsAchat>;

struct ContexteSaisie {
  QByteArray dateDuJour;  // "yyyy-mm-dd"
  QByteArray dateLimite;  // today + 25 days, "yyyy-mm-dd"
  qint32 jourDuJour = 0;  // day number of today
};
// Today as core/calcul.h holds it.
ContexteSaisie ContexteDuJour();

// What a field accepts from the keyboard.
enum class SorteChamp { Absent, Libre, Chiffres, Date, Nombre };
SorteChamp SorteChampAchat(int type, int champ);
// The field's maximum length in the layout of the type (0 when absent).
int LongueurChampAchat(int type, int champ);

// The key filter of a field: the character to insert for a typed cp1252
// character (a "." or "," may become the decimal separator), 0 to refuse
// it. texte is the field's text, curseur the caret (0-based). Codes below
// 30 are the caller's (they are never filtered).
char FiltrerCaractèreChamp(int type, int champ, char c, const QByteArray &texte, int curseur);

// The field texts of a record as the screen opens it; àÉchéance: a
// certificate whose interest is paid at maturity (position 177 is "1");
// offerts, when given: the fields the record leaves empty that take a
// default (today's date, the type's usual frequency).
TextesChamps RemplirChampsAchat(const QByteArray &fiche, int type, const ContexteSaisie &c, bool &àÉchéance,
                                std::array<bool, NbChampsAchat> *offerts = nullptr);

// The outcome of storing one field.
struct IssueChamp {
  bool erreur = false;   // refused: the user stays on the field
  bool bulle = false;    // show the field's balloon (code 40 + field)
  QStringList messages;  // warning boxes, in order
};

// The family routines: the field's text (blank-padded or cut to its
// length) is checked and written into the record; t takes the texts to
// show. bulle: a refused date shows the field's balloon and is an error
// (0: silent, as the final check stores again). Nothing happens on a
// record shorter than 300 bytes or a type of another family.
IssueChamp EntrerChampTitre(QByteArray &fiche, int type, TextesChamps &t, int champ);  // 0, 1, 2
IssueChamp EntrerChampCertificat(QByteArray &fiche, int type, TextesChamps &t, int champ, bool bulle,
                                 const ContexteSaisie &c);  // 4, 5
IssueChamp EntrerChampBoursier(QByteArray &fiche, TextesChamps &t, int champ, bool bulle,
                               const ContexteSaisie &c);  // 6
IssueChamp EntrerChampObligation(QByteArray &fiche, int type, TextesChamps &t, int champ, bool bulle,
                                 const ContexteSaisie &c);  // 10, 14
IssueChamp oblig_coupon(QByteArray &fiche, int type, TextesChamps &t, int champ, bool bulle,
                        const ContexteSaisie &c);  // 11, 17
// Always shows the balloon of a refused date.
IssueChamp EntrerChampFonds(QByteArray &fiche, int type, TextesChamps &t, int champ,
                            const ContexteSaisie &c);                                           // 21, 23
IssueChamp EntrerChampEncaisse(QByteArray &fiche, TextesChamps &t, int champ, const ContexteSaisie &c);  // 24
// The routine of the type's family.
IssueChamp EntrerChampAchat(QByteArray &fiche, int type, TextesChamps &t, int champ, bool bulle,
                            const ContexteSaisie &c);

// The last field of the type's family (the focus then goes back to the
// settlement date): àÉchéance hides the frequency of types 4 and 5.
int DernierChampAchat(int type, bool àÉchéance);
// The required fields of the type are all filled (see the table of the
// screen): àOuverture takes the opening's list (type 6 asks fewer),
// premierTaux a first yearly rate (type 5). Types 0 to 2 and 24: false.
bool ChampsRequisRemplis(const TextesChamps &t, int type, bool àOuverture, bool àÉchéance, bool premierTaux);

// The field whose missing value makes the save remove the record (the
// cost, a settlement or update date that does not read, the cash amount);
// -1 when the save keeps it. Types 0 to 2 (their tranches) are -1.
int ChampManquantÀLaSauvegarde(const QByteArray &fiche, int type);
// The same for the open investment of the portfolio: for types 0 to 2,
// AucunAchatComplet when the grid keeps no complete purchase (the save
// would remove the record and its quote history).
inline constexpr int AucunAchatComplet = 100;
struct Portefeuille;
int ChampManquantDuPlacementOuvert(const Portefeuille &p, int type);
