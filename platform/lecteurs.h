#pragma once
// Drives: the roots of the mounted volumes, and among them the optical
// discs (a CD or DVD drive, or a disc's file system).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Every mounted volume that is valid and ready, by root path (with a final "/").
QStringList racinesMontées();
// Those that are optical: an "sr" device, or an ISO 9660 or UDF file system.
QStringList racinesOptiques();

// The mount list (/proc/self/mounts) is read up to this many bytes: a line
// takes some 100 bytes, and the kernel's default limit of 100 000 mounts
// (fs.mount-max) would make some 10 MB; a desktop has a few dozen. A longer
// list is not read: no volume is found.
inline constexpr qint64 TailleMaximaleListeMontages = 16 * 1024 * 1024;

// One line of the mount list.
struct VolumeMonté {
  QByteArray périphérique;
  QString racine;  // the mount point, without a final "/" (but "/")
  QByteArray type; // its file system
};
// The lines of a mount list in the kernel's form: device, mount point, type,
// options and two numbers, separated by blanks; a blank, tab, line break or
// backslash of a field written \040, \011, \012, \134. A line of fewer than
// three fields, or whose mount point is not absolute, is left out.
QList<VolumeMonté> LireListeMontages(const QByteArray &liste);

namespace lecteurs_essai {
// Tests give the roots (temporary folders); réinitialiser() restores the real search.
void fixerRacines(const QStringList &montées, const QStringList &optiques);
// Tests give the mount list's file in place of /proc/self/mounts.
void fixerListeMontages(const QString &chemin);
void réinitialiser();
}  // namespace lecteurs_essai
