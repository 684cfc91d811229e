/*
 * Checks decoding and encoding of pictures in memory, using generated fixtures instead of stored
 * files. Decoding must give RGBA pixels of the right size for each supported format and an empty
 * optional for bad input. Encoding is checked by reading the bytes back and comparing them with
 * the source, exactly for PNG and within a mean difference for JPEG. The PNG row filters and the
 * JPEG size are checked too, which ties the tests to the encoder settings.
 */
#include "features/convert/image_decoder.h"
#include "features/convert/image_encoder.h"
#include "image_fixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kav {
namespace {

using test::patternImage;

// Mean per-channel difference of the colour channels, for comparing lossy round trips; a
// swapped channel or a flipped picture lands far above any codec's loss.
double meanChannelDifference(const QImage& a, const QImage& b) {
  // Alpha is ignored. The size comes from the first picture, so the second must be at least as
  // large and neither may be empty. Example: in a 2x1 picture with a single channel off by 6, the
  // result is 6 / (3 * 2 * 1) = 1.
  double total = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      total += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
    }
  return total / (3.0 * a.width() * a.height());
}

// Sets alpha to 255 and keeps the colours. The pattern has a transparent corner, which formats
// without alpha cannot store, so a comparison with the raw pattern would be unfair.
QImage opaque(const QImage& image) {
  QImage copy = image.convertToFormat(QImage::Format_RGBA8888);
  for (int y = 0; y < copy.height(); ++y)
    for (int x = 0; x < copy.width(); ++x) {
      QColor c = copy.pixelColor(x, y);
      c.setAlpha(255);
      copy.setPixelColor(x, y, c);
    }
  return copy;
}

class ImageCodec : public ::testing::Test {
 protected:
  QTemporaryDir m_dir;
};

TEST_F(ImageCodec, DecodesEveryCommonFormatToRgbaOfTheRightSize) {
  const QImage source = opaque(patternImage(64, 48));
  // Lossless formats must come back exactly; lossy ones close to the source.
  const struct {
    const char* format;
    // Largest mean difference allowed; 0 demands exact colours. GIF gets the most room because it
    // is limited to 256 palette colours per frame.
    double tolerance;
  } cases[] = {{"png", 0}, {"bmp", 0}, {"tiff", 0}, {"webp", 6}, {"jpg", 6}, {"gif", 24}};
  for (const auto& c : cases) {
    const QString path = test::writeImageFile(m_dir.path(), QStringLiteral("in.") + c.format, source, c.format);
    ASSERT_FALSE(path.isEmpty()) << c.format;
    const std::optional<QImage> decoded = decodeImage(test::readBytes(path));
    ASSERT_TRUE(decoded.has_value()) << c.format;
    EXPECT_EQ(decoded->format(), QImage::Format_RGBA8888) << c.format;
    EXPECT_EQ(decoded->size(), QSize(64, 48)) << c.format;
    EXPECT_LE(meanChannelDifference(*decoded, source), c.tolerance) << c.format;
  }
}

TEST_F(ImageCodec, DecodesHeicThroughLibheif) {
  const QImage source = opaque(patternImage(64, 48));
  const QString heic = test::writeHeicFile(m_dir.path(), QStringLiteral("still.heic"), source);
  ASSERT_FALSE(heic.isEmpty()) << "heif-enc (libheif-examples) could not make the fixture";
  const QByteArray bytes = test::readBytes(heic);
  // Detection is checked apart from decoding, so a failure shows which of the two broke.
  EXPECT_TRUE(looksLikeHeif(bytes));
  const std::optional<QImage> decoded = decodeImage(bytes);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->size(), QSize(64, 48));
  EXPECT_LE(meanChannelDifference(*decoded, source), 6);
}

TEST_F(ImageCodec, AppliesStoredOrientation) {
  QImageWriter writer(m_dir.filePath(QStringLiteral("rotated.jpg")), "jpeg");
  // The picture is stored as 40x20 with a rotation mark. A decoder that ignored the mark would
  // return 40x20 instead of 20x40.
  writer.setTransformation(QImageIOHandler::TransformationRotate90);
  ASSERT_TRUE(writer.write(opaque(patternImage(40, 20))));
  const std::optional<QImage> decoded = decodeImage(test::readBytes(m_dir.filePath(QStringLiteral("rotated.jpg"))));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->size(), QSize(20, 40));
}

TEST_F(ImageCodec, RefusesWhatCannotBeDecoded) {
  // The PNG signature and header chunk take 8 + 25 = 33 bytes, so a cut at 40 leaves a valid
  // header and size but no pixel data.
  const QByteArray truncatedPng = test::readBytes(
      test::writeImageFile(m_dir.path(), QStringLiteral("t.png"), patternImage(32, 32), "png")).left(40);
  // The HEIF entry passes its length of 24 because the literal contains zero bytes that would
  // otherwise end it. It is split after \x18 so that the "f" of "ftyp" is not read as another hex
  // digit.
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"text", QByteArray("this is not a picture at all")},
      {"truncated png", truncatedPng},
      {"heif brand without content", QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24)},
      {"20000x20000 png", test::hugePngBytes()},
  };
  for (const auto& c : cases) EXPECT_FALSE(decodeImage(c.bytes).has_value()) << c.name;
}

TEST_F(ImageCodec, PngKeepsEveryRgbaValueAndUsesPaethOnEveryRow) {
  // The pattern keeps its transparent corner here, and the odd size of 33x17 avoids convenient row
  // lengths.
  const QImage source = patternImage(33, 17);
  const std::optional<QByteArray> png = encodePng(source);
  ASSERT_TRUE(png.has_value());

  const std::vector<int> filters = test::pngRowFilters(*png);
  ASSERT_EQ(filters.size(), 17u);
  // Filter type 4 is Paeth in the PNG format.
  for (size_t row = 0; row < filters.size(); ++row) EXPECT_EQ(filters[row], 4) << "row " << row;

  QImage back;
  ASSERT_TRUE(back.loadFromData(*png, "png"));
  EXPECT_TRUE(back.hasAlphaChannel());
  back = back.convertToFormat(QImage::Format_RGBA8888);
  ASSERT_EQ(back.size(), source.size());
  // Compares row by row so that a failure names its row, and only width * 4 bytes so that padding
  // cannot matter.
  for (int y = 0; y < source.height(); ++y)
    ASSERT_EQ(memcmp(back.constScanLine(y), source.constScanLine(y), size_t(source.width()) * 4), 0) << "row " << y;
}

TEST_F(ImageCodec, JpegIsBaselineJpegCloseToTheSource) {
  const QImage source = opaque(patternImage(64, 48));
  const std::optional<QByteArray> jpeg = encodeJpeg(source);
  ASSERT_TRUE(jpeg.has_value());
  EXPECT_TRUE(jpeg->startsWith("\xFF\xD8\xFF"));
  QImage back;
  ASSERT_TRUE(back.loadFromData(*jpeg, "jpeg"));
  EXPECT_EQ(back.size(), source.size());
  EXPECT_LE(meanChannelDifference(back, source), 4);

  // Quality 90 sits between a coarse and a near-lossless encoding of the same picture.
  auto sizeAt = [&](int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(source);
    return bytes.size();
  };
  // The byte count has to match exactly, so changing the encoder's quality or switching to another
  // JPEG writer breaks this check.
  EXPECT_EQ(jpeg->size(), sizeAt(90));
  EXPECT_LT(sizeAt(50), jpeg->size());
}

// A null picture has no pixels to write, so both encoders report failure through an empty
// optional.
TEST_F(ImageCodec, EncodersRefuseAnEmptyPicture) {
  EXPECT_FALSE(encodeJpeg(QImage()).has_value());
  EXPECT_FALSE(encodePng(QImage()).has_value());
}

}  // namespace
}  // namespace kav
