#pragma once
// What every fuzz target shares. A target is one file fuzz_<name>.cpp that
// defines cible(): it gets one input of the fuzzer, with a fresh work
// folder (program folder "prog/" and data folder "donnees/") and boxes that
// answer by default without waiting.
#include <QByteArray>
#include <QList>
#include <QString>

void cible(const QByteArray &entrée);

namespace fuzz {

// The work folder of this process, with a final "/".
QString dossier();
QString programme();  // dossier() + "prog/"
QString données();    // dossier() + "donnees/"
// Writes bytes as they are (its folders made), or a text as a container file.
void écrire(const QString &chemin, const QByteArray &octets);
void écrireConteneur(const QString &chemin, const QByteArray &texte);
// True when a digest text claims costs a check can pay in a few milliseconds
// (m at most 1024 KiB, t at most 3); any other text is false. The readers
// accept up to four times the costs of the digests they write, which one
// input must not pay.
bool empreinteÀBasCoût(const QByteArray &empreinte);
// The input cut at each "\x01\x02" into at most n parts (the last one takes the rest).
QList<QByteArray> parts(const QByteArray &entrée, int n);

}  // namespace fuzz
