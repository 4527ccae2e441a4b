#pragma once
// The purchase screen's list commands on the portfolio tables, without
// widgets: renaming and deleting accounts and titles (with the revenue
// records and symbol-list entries that name them) and deleting a tranche
// row of the grid's work table.
#include <QByteArray>
#include <QList>

#include <span>

#include "portfolio/placement.h"

// A new account or title name from the rename box, trimmed: what the box's
// own filter lets in (no control character, no code 160 to 199, which the
// account codes use) and at most 30 characters. Empty names are refused.
bool NomDeListePermis(const QByteArray &nom);

enum class IssueRenommage { Fait, Existe, Inchangé, Refusé, Introuvable };

// Renames the account of that code: its entry of the accounts list and the
// account name (positions 1 to 30) of every revenue record that carries the
// old name. Existe: an account bears the new name regardless of case (its
// own old name too: a change of case alone is refused).
IssueRenommage RenommerCompte(QByteArray &liste, std::span<QByteArray> lignes, int code, const QByteArray &nouveau);

// Renames the title of the record at index in place: positions 3 to 32 of
// the record and the title (positions 32 to 61) of every revenue record of
// the same account, type and old title, so that booked interest, sales and
// withdrawals keep following it; the booking fields 287 to 300 are kept.
// Existe: a record of the account and type (this one too) bears the new title
// regardless of case.
IssueRenommage RenommerTitre(Portefeuille &p, int index, std::span<QByteArray> lignes, const QByteArray &nouveau);

// The symbol-list entry of a title takes the new title; false when it has
// none.
bool RenommerSymbole(QByteArray &symboles, const QByteArray &ancien, const QByteArray &nouveau);
// Removes the symbol-list entry of a title when its symbol is blank; true
// when removed.
bool RetirerSymboleVide(QByteArray &symboles, const QByteArray &titre);

// Deletes an account: its entry leaves the list and every record of its
// code is emptied with its quote line. Returns the number of records
// emptied, -1 when no entry holds the code.
int SupprimerCompte(Portefeuille &p, int code);

// Deletes the tranche row of the grid's work table (1 to 150): the later
// rows of TableValeurs and TranchesInitiales move up one, the last becomes
// empty (0 in values 1 to 4, -1 in value 5, no initial tranche).
void SupprimerRangéeTranche(Portefeuille &p, int rangée);
