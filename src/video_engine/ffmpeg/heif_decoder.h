#pragma once

#include <QString>

namespace kav::engine {

// Decodes the primary image of a HEIC/HEIF file into a PNG at `pngPath`. Blocking: run it off
// the UI thread. Returns an empty text on success, else what went wrong.
QString decodeHeifToPng(const QString& heifPath, const QString& pngPath);

}  // namespace kav::engine
