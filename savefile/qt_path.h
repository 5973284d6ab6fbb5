#pragma once

#include <filesystem>

#include <QFile>
#include <QString>

namespace pantrino {

// A path as Qt names files: the native form, decoded as the system does.
inline QString qtPath(const std::filesystem::path& path) {
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(path.c_str());
#endif
}

} // namespace pantrino
