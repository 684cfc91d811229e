// Converts 20 mixed 4000x3000 images (JPEG, PNG, WebP, HEIC) to JPEG, first through the
// convert tool's controller, then through ImageMagick's `convert` and libvips' `vips copy`, each
// with one process per file, and prints images per second for all three and the ratios.
//
// Usage: convert_throughput_bench [--images N]
// (needs heif-enc, ImageMagick's /usr/bin/convert and vips: libheif-examples, imagemagick,
// libvips-tools)
#include "bench_support.h"
#include "features/convert/convert_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QCoro/QCoroTask>
#include <cstdio>

namespace {

class BenchDirectories final : public kav::AppDirectories {
 public:
  explicit BenchDirectories(QString root) : m_root(std::move(root)) {}
  QString documents() const override { return m_root + QStringLiteral("/Documents"); }
  QString downloads() const override { return m_root + QStringLiteral("/Downloads"); }
  QString temporary() const override { return m_root + QStringLiteral("/tmp"); }
  QString applicationSupport() const override { return m_root + QStringLiteral("/support"); }
  QString videos() const override { return m_root + QStringLiteral("/Videos"); }

 private:
  QString m_root;
};

// The batch is started directly; nobody picks anything during a benchmark.
class NoFiles final : public kav::FilePicker {
 public:
  QCoro::Task<QStringList> pickFiles(QStringList, bool) override { co_return QStringList(); }
};
class NoFolder final : public kav::FolderPicker {
 public:
  QCoro::Task<QString> pickFolder() override { co_return QString(); }
};

// A photo-like picture: smooth gradients with grain, so codecs work about as hard as on a
// real photo instead of on flat colour.
QImage photoLike(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QRandomGenerator random(42);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int grain = int(random.bounded(24)) - 12;
      line[x] = qRgb(std::clamp(x * 255 / width + grain, 0, 255), std::clamp(y * 255 / height + grain, 0, 255),
                     std::clamp(((x / 37 + y / 23) % 64) * 4 + grain, 0, 255));
    }
  }
  return image;
}

bool run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// One source file of each format; the rest of the batch are copies under other names.
QStringList makeSources(const QString& folder, int count) {
  const QImage picture = photoLike(4000, 3000);
  const QString png = folder + QStringLiteral("/seed.png");
  const QString jpg = folder + QStringLiteral("/seed.jpg");
  const QString webp = folder + QStringLiteral("/seed.webp");
  const QString heic = folder + QStringLiteral("/seed.heic");
  QImageWriter(png, "png").write(picture);
  QImageWriter jpegWriter(jpg, "jpeg");
  jpegWriter.setQuality(90);
  jpegWriter.write(picture);
  QImageWriter webpWriter(webp, "webp");
  webpWriter.setQuality(80);
  webpWriter.write(picture);
  if (!run(QStringLiteral("heif-enc"), {QStringLiteral("-q"), QStringLiteral("60"), png, QStringLiteral("-o"), heic})) {
    std::fprintf(stderr, "heif-enc failed; install libheif-examples\n");
    return {};
  }
  const QStringList seeds = {jpg, png, webp, heic};
  QStringList sources;
  for (int i = 0; i < count; ++i) {
    const QString& seed = seeds[i % seeds.size()];
    const QString copy = folder + QStringLiteral("/photo_%1.%2").arg(i).arg(QFileInfo(seed).suffix());
    QFile::copy(seed, copy);
    sources << copy;
  }
  return sources;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int count = 20;
  const QStringList args = app.arguments();
  const qsizetype at = args.indexOf(QStringLiteral("--images"));
  if (at >= 0 && at + 1 < args.size()) count = std::max(4, args[at + 1].toInt());

  // /usr/local/bin may hold a `convert` that is not ImageMagick: take Debian's and check it.
  const QString magick = QStringLiteral("/usr/bin/convert");
  QProcess version;
  version.start(magick, {QStringLiteral("-version")});
  if (!version.waitForFinished(10000) || !version.readAllStandardOutput().contains("ImageMagick")) {
    std::fprintf(stderr, "ImageMagick's convert is not installed (apt-get install imagemagick)\n");
    return 2;
  }
  const QString vips = QStandardPaths::findExecutable(QStringLiteral("vips"));
  if (vips.isEmpty()) {
    std::fprintf(stderr, "vips is not installed (apt-get install libvips-tools)\n");
    return 2;
  }

  QTemporaryDir root;
  QDir(root.path()).mkpath(QStringLiteral("sources"));
  QDir(root.path()).mkpath(QStringLiteral("magick"));
  QDir(root.path()).mkpath(QStringLiteral("vips"));
  std::printf("preparing %d images of 4000x3000 (JPEG, PNG, WebP, HEIC)...\n", count);
  const QStringList sources = makeSources(root.filePath(QStringLiteral("sources")), count);
  if (sources.isEmpty()) return 2;

  BenchDirectories directories(root.path());
  kav::SystemClock clock;
  NoFiles files;
  NoFolder folders;
  kav::ConvertController controller(files, folders, directories, clock);
  controller.addPaths(sources);

  kav::ConvertResult ours;
  const double oursSeconds = kav::bench::milliseconds([&] { ours = QCoro::waitFor(controller.run()); }) / 1000;

  // One process per file, the way a script would call each tool.
  auto perFile = [&](const QString& program, const QString& folder, auto arguments) {
    int converted = 0;
    const double seconds = kav::bench::milliseconds([&] {
      for (int i = 0; i < sources.size(); ++i)
        if (run(program, arguments(sources[i], root.filePath(folder + QStringLiteral("/out_%1.jpg").arg(i)))))
          ++converted;
    }) / 1000;
    return std::pair{converted, seconds};
  };
  const auto [magickConverted, magickSeconds] = perFile(magick, QStringLiteral("magick"), [](const QString& in, const QString& out) {
    return QStringList{in, QStringLiteral("-quality"), QStringLiteral("90"), out};
  });
  const auto [vipsConverted, vipsSeconds] = perFile(vips, QStringLiteral("vips"), [](const QString& in, const QString& out) {
    return QStringList{QStringLiteral("copy"), in, out + QStringLiteral("[Q=90]")};
  });

  const double oursRate = ours.converted / oursSeconds;
  const double magickRate = magickConverted / magickSeconds;
  const double vipsRate = vipsConverted / vipsSeconds;
  std::printf("kavendum convert : %d converted, %d failed in %.2f s = %.2f images/s\n", ours.converted, ours.failed,
              oursSeconds, oursRate);
  std::printf("imagemagick      : %d converted in %.2f s = %.2f images/s\n", magickConverted, magickSeconds, magickRate);
  std::printf("libvips          : %d converted in %.2f s = %.2f images/s\n", vipsConverted, vipsSeconds, vipsRate);
  std::printf("ratio (kavendum / imagemagick): %.2fx\n", magickRate > 0 ? oursRate / magickRate : 0.0);
  std::printf("ratio (kavendum / libvips): %.2fx\n", vipsRate > 0 ? oursRate / vipsRate : 0.0);
  return ours.failed == 0 && magickConverted == sources.size() && vipsConverted == sources.size() ? 0 : 1;
}
