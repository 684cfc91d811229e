/*
 * Makes the pictures and broken files the convert tests feed in, and reads PNG internals back for
 * them. Ordinary formats are written by Qt, while GIF and HEIC go through the external programs
 * ffmpeg and heif-enc, using a temporary PNG as input. Writers report failure by returning an
 * empty path, which the caller has to check. The oversized PNG is put together chunk by chunk, and
 * the filter reader walks the same chunk layout in the other direction.
 */
#include "image_fixtures.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QtEndian>
#include <zlib.h>

namespace kav::test {

// Red grows along x, green along y and blue along the diagonal, so a flipped picture or swapped
// channels give clearly different pixels.
QImage patternImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGBA8888);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The top left quarter of each side is transparent: 16x12 pixels in a 64x48 picture. Below 4
      // pixels in either direction the division gives 0 and nothing is transparent.
      const int alpha = (x < width / 4 && y < height / 4) ? 0 : 255;
      image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, (x + y) % 256, alpha));
    }
  return image;
}

namespace {

// Qt cannot write GIF; ffmpeg makes one from a PNG of the same picture.
QString writeGifWithFfmpeg(const QString& folder, const QString& name, const QImage& image) {
  const QString png = QDir(folder).filePath(name + QStringLiteral(".source.png"));
  if (!image.save(png, "png")) return {};
  const QString gif = QDir(folder).filePath(name);
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                          QStringLiteral("-i"), png, QStringLiteral("-f"), QStringLiteral("gif"), gif});
  // Finishing is not enough, the exit code must be 0 too. A program that cannot be started makes
  // waitForFinished return false, so a missing ffmpeg also ends in an empty path.
  const bool ok = ffmpeg.waitForFinished(60'000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
  QFile::remove(png);
  return ok && QFile::exists(gif) ? gif : QString();
}

}  // namespace

QString writeImageFile(const QString& folder, const QString& name, const QImage& image, const char* format) {
  if (qstrcmp(format, "gif") == 0) return writeGifWithFfmpeg(folder, name, image);
  const QString path = QDir(folder).filePath(name);
  QImageWriter writer(path, format);
  if (!writer.write(image)) return {};
  return path;
}

QString writeHeicFile(const QString& folder, const QString& name, const QImage& image) {
  const QString png = writeImageFile(folder, name + QStringLiteral(".source.png"), image, "png");
  const QString heic = QDir(folder).filePath(name);
  QProcess encoder;
  // Quality 90 is lossy, so tests compare the decoded picture with a tolerance.
  encoder.start(QStringLiteral("heif-enc"), {QStringLiteral("-q"), QStringLiteral("90"), png, QStringLiteral("-o"), heic});
  if (!encoder.waitForFinished(60'000) || encoder.exitStatus() != QProcess::NormalExit || encoder.exitCode() != 0)
    return {};
  QFile::remove(png);
  return QFile::exists(heic) ? heic : QString();
}

namespace {

// A PNG chunk is the data length, the type, the data and a checksum, with numbers in big-endian
// order. The length counts only the data, but the checksum covers type and data, hence the joined
// array.
QByteArray chunk(const char* type, const QByteArray& data) {
  QByteArray out;
  out.resize(4);
  qToBigEndian<quint32>(static_cast<quint32>(data.size()), out.data());
  const QByteArray typed = QByteArray(type, 4) + data;
  out += typed;
  QByteArray crc(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(
      crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), static_cast<uInt>(typed.size()))), crc.data());
  return out + crc;
}

}  // namespace

QByteArray hugePngBytes() {
  constexpr quint32 side = 20000;
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(side, header.data());
  qToBigEndian<quint32>(side, header.data() + 4);
  header[8] = 1;  // bit depth
  header[9] = 0;  // greyscale
  // One filter byte plus one bit per pixel, rounded up to whole bytes: 1 + 2500 = 2501. The raw
  // data is about 50 MB of zeros that compress to very little, while the decoded picture would
  // need 1.6 GB as RGBA.
  const qsizetype rowBytes = 1 + (side + 7) / 8;
  const QByteArray raw(rowBytes * side, '\0');
  // qCompress prefixes the zlib stream with its own 4-byte length.
  const QByteArray zlib = qCompress(raw, 9).mid(4);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) + chunk("IEND", {});
}

// Replaces an existing file of that name. The file is closed when it goes out of scope, so the
// bytes can be read once the path is returned.
QString writeBytes(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = QDir(folder).filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(bytes);
  return path;
}

// A file that cannot be opened looks the same as an empty one.
QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<int> pngRowFilters(const QByteArray& png) {
  // Skips the 8-byte signature, so the position always stands at the start of a chunk.
  qsizetype at = 8;
  quint32 width = 0, height = 0;
  QByteArray zlib;
  while (at + 8 <= png.size()) {
    const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
    const QByteArray type = png.mid(at + 4, 4);
    const QByteArray data = png.mid(at + 8, length);
    if (type == "IHDR") {
      width = qFromBigEndian<quint32>(data.constData());
      height = qFromBigEndian<quint32>(data.constData() + 4);
    } else if (type == "IDAT") {
      // Pixel data may be spread over several chunks that form one compressed stream, so they are
      // joined before unpacking.
      zlib += data;
    }
    // The 12 bytes are length, type and checksum, 4 each.
    at += 12 + length;
  }
  // Assumes 8-bit RGBA: a width of 33 gives 1 + 132 = 133 bytes per row.
  const qsizetype rowBytes = 1 + qsizetype(width) * 4;
  // qUncompress expects the unpacked size as 4 big-endian bytes in front, which a PNG stream
  // lacks, so it is added here.
  QByteArray sized(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(rowBytes * height), sized.data());
  const QByteArray raw = qUncompress(sized + zlib);
  std::vector<int> filters;
  // The filter type is the first byte of a row, so row 2 of that picture is read at 266. Short or
  // failed unpacking ends the loop early, and the caller sees too few entries.
  for (quint32 row = 0; row < height && (row + 1) * rowBytes <= raw.size(); ++row)
    filters.push_back(static_cast<unsigned char>(raw[row * rowBytes]));
  return filters;
}

}  // namespace kav::test
