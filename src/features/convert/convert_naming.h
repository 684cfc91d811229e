#pragma once

#include "core/platform/paths.h"
#include "convert_format.h"

#include <QString>

namespace kav {


// The name part of a converted file: the source's last segment without its last extension,
// with every run of characters outside [A-Za-z0-9._-] turned into one '_'.
QString convertedNameStem(const QString& sourcePath);

// The file name for a converted image: stem + "_" + stamp (+ "-" + counter when a file of
// that name already exists) + "." + extension.
QString convertedFileName(const QString& sourcePath, qint64 stampMicroseconds, ConvertFormat format, int counter = 0);

// The name shown for a chosen folder: its last segment, or the whole path when that is empty.
QString folderDisplayName(const QString& folderPath);

}  // namespace kav
