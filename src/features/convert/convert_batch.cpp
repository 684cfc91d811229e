#include "convert_batch.h"

#include "convert_naming.h"
#include "core/platform/durable_file.h"
#include "core/platform/paths.h"
#include "image_decoder.h"
#include "image_encoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kav {
namespace {

// Far more than any one stamp can collide; only a folder that refuses every name gets here.
constexpr int kMaxNameAttempts = 1000;

bool makeFolder(const QString& folder) {
  return !folder.isEmpty() && QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

std::optional<QByteArray> readWholeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> encode(const QImage& rgba, ConvertFormat format) {
  return format == ConvertFormat::png ? encodePng(rgba) : encodeJpeg(rgba);
}

}  // namespace

QString defaultConvertOutputDir(const AppDirectories& directories) {
  const QString downloads = directories.downloads();
  if (!downloads.isEmpty()) {
    const QString folder = paths::join(downloads, kConvertedFolderName);
    if (makeFolder(folder)) return folder;
  }
  const QString fallback = paths::join(directories.documents(), kConvertedFolderName);
  makeFolder(fallback);
  return fallback;
}

QString resolveConvertOutputDir(const std::optional<QString>& chosen, const AppDirectories& directories) {
  if (chosen && makeFolder(*chosen)) return *chosen;
  return defaultConvertOutputDir(directories);
}

std::optional<QString> writeConvertedFile(const QString& folder, const QString& sourcePath, qint64 stampMicroseconds,
                                          ConvertFormat format, const QByteArray& bytes) {
  for (int counter = 0; counter < kMaxNameAttempts; ++counter) {
    const QString target = paths::join(folder, convertedFileName(sourcePath, stampMicroseconds, format, counter));
    QFile file(target);
    // NewOnly creates the file atomically or fails when it exists, so two images that land on
    // the same name can never overwrite each other.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (QFileInfo::exists(target)) continue;
      return std::nullopt;
    }
    const bool written = file.write(bytes) == bytes.size() && syncToDisk(file);
    file.close();
    if (written && file.error() == QFileDevice::NoError) return target;
    // The file is ours and incomplete; leaving it would look like a converted image.
    file.remove();
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<QString> convertImageFile(const QString& sourcePath, const QString& folder, ConvertFormat format,
                                        const Clock& clock) {
  std::optional<QByteArray> encoded;
  {
    const std::optional<QByteArray> source = readWholeFile(sourcePath);
    if (!source) return std::nullopt;
    // The decoded picture lives only in this scope, so it is gone before the file is written.
    const std::optional<QImage> rgba = decodeImage(*source);
    if (!rgba) return std::nullopt;
    encoded = encode(*rgba, format);
  }
  if (!encoded) return std::nullopt;
  return writeConvertedFile(folder, sourcePath, clock.nowMicroseconds(), format, *encoded);
}

ConvertResult runConvertJob(const ConvertJob& job, const AppDirectories& directories, const Clock& clock,
                            const ConvertCancelCheck& cancelled, const ConvertImageEnded& imageEnded) {
  if (job.paths.isEmpty()) return {};
  ConvertResult result;
  result.outputDir = resolveConvertOutputDir(job.outputDir, directories);
  const int total = int(job.paths.size());
  for (int index = 0; index < total; ++index) {
    if (cancelled && cancelled()) {
      result.notDonePaths = job.paths.mid(index);
      break;
    }
    const QString& path = job.paths.at(index);
    bool converted = false;
    try {
      converted = convertImageFile(path, result.outputDir, job.format, clock).has_value();
    } catch (const std::exception&) {
      // Out of memory on a huge picture, for instance: that image fails, the batch goes on.
    }
    if (converted)
      ++result.converted;
    else
      ++result.failed;
    if (imageEnded) imageEnded(index + 1, total);
  }
  return result;
}

}  // namespace kav
