#pragma once

#include "convert_format.h"
#include "convert_result.h"
#include "core/platform/app_directories.h"
#include "core/platform/clock.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <optional>

namespace kav {

// Everything one batch needs, taken from the state once when the run starts.
struct ConvertJob {
  QStringList paths;
  ConvertFormat format = ConvertFormat::jpeg;
  std::optional<QString> outputDir{};
};

inline const QString kConvertedFolderName = QStringLiteral("Kavendum Converted");

// "Kavendum Converted" in Downloads, created when missing; in Documents when Downloads is
// unknown or the folder cannot be made there.
QString defaultConvertOutputDir(const AppDirectories& directories);

// The chosen folder when it exists or can be created, otherwise the default folder.
QString resolveConvertOutputDir(const std::optional<QString>& chosen, const AppDirectories& directories);

// Writes the bytes into a file of the converted-name pattern that did not exist before, adding
// a counter when the plain name is taken, so an earlier result is never replaced. Returns the
// path written, or nothing when no file could be created or written.
std::optional<QString> writeConvertedFile(const QString& folder, const QString& sourcePath, qint64 stampMicroseconds,
                                          ConvertFormat format, const QByteArray& bytes);

// Reads, decodes, encodes and writes one image. Returns the written path, or nothing when any
// step fails. The source file is only read.
std::optional<QString> convertImageFile(const QString& sourcePath, const QString& folder, ConvertFormat format,
                                        const Clock& clock);

// Asked between two images (from the worker): true stops the batch there.
using ConvertCancelCheck = std::function<bool()>;
// Told after each image (from the worker): how many have ended out of how many.
using ConvertImageEnded = std::function<void(int ended, int total)>;

// The whole batch, one image after another; a failed image never stops it, a cancel does and
// leaves the rest not done. Blocking: callers on the UI thread run it on a worker.
ConvertResult runConvertJob(const ConvertJob& job, const AppDirectories& directories, const Clock& clock,
                            const ConvertCancelCheck& cancelled = {}, const ConvertImageEnded& imageEnded = {});

}  // namespace kav
