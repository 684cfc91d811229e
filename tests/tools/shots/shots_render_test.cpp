#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Distinct colours in a coarse sample: a blank or single-colour picture has one or two.
int distinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
  return colours.size();
}

TEST(Shots, ListsAndRendersScenariosAtBothSizes) {
  QProcess list;
  list.start(QStringLiteral(KAV_SHOTS_BINARY), {QStringLiteral("--list")});
  ASSERT_TRUE(list.waitForFinished(30000));
  const QStringList names = QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(names.contains("splash"));
  EXPECT_TRUE(names.contains("home-create"));
  EXPECT_TRUE(names.contains("home-speed-collapsed"));
  EXPECT_TRUE(names.contains("home-drawer"));

  QTemporaryDir out;
  QProcess shots;
  shots.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  shots.start(QStringLiteral(KAV_SHOTS_BINARY), {"--out", out.path(), "splash", "home-watermark"});
  ASSERT_TRUE(shots.waitForFinished(90000));
  ASSERT_EQ(shots.exitCode(), 0);

  const struct {
    const char* file;
    QSize size;
  } expected[] = {{"splash-desktop.png", {1280, 800}}, {"splash-narrow.png", {412, 892}},
                  {"home-watermark-desktop.png", {1280, 800}}, {"home-watermark-narrow.png", {412, 892}}};
  for (const auto& shot : expected) {
    const QImage image(out.filePath(QString::fromLatin1(shot.file)));
    ASSERT_FALSE(image.isNull()) << shot.file;
    EXPECT_EQ(image.size(), shot.size) << shot.file;
    EXPECT_GT(distinctColours(image), 20) << shot.file;
  }
  // The desktop home shows the gradient of a selected sidebar item, which is drawn only by a
  // real scene graph: look for strongly magenta-violet pixels.
  const QImage home(out.filePath("home-watermark-desktop.png"));
  int violet = 0;
  for (int y = 0; y < home.height(); y += 2)
    for (int x = 0; x < 260; x += 2) {
      const QColor c = home.pixelColor(x, y);
      if (c.red() > 120 && c.blue() > 180 && c.green() < 110) ++violet;
    }
  EXPECT_GT(violet, 50);
}

}  // namespace
