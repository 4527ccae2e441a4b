#pragma once
#include <QByteArray>

// The installed version label; the start-up compares it with the stored one.
inline constexpr const char *VersionFoyalis = "1.0";
