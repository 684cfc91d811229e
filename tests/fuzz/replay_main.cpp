// Feeds every file of the given corpus folders to a fuzz target once, the way libFuzzer replays a
// corpus, so that the normal build compiles, links and runs each target on its seeds (and on every
// crash a fuzzing run has ever found). A target that aborts ends this program the same way.
// usage: <target>_replay FOLDER...
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER...\n", argv[0]);
    return 2;
  }
  int replayed = 0;
  for (int i = 1; i < argc; ++i) {
    const QDir folder(QString::fromLocal8Bit(argv[i]));
    if (!folder.exists()) {
      std::fprintf(stderr, "no such folder: %s\n", argv[i]);
      return 2;
    }
    for (const QFileInfo& input : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
      QFile file(input.filePath());
      if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(input.filePath()));
        return 2;
      }
      const QByteArray bytes = file.readAll();
      // Printed first, so that the input a crash came from is the last line of the output.
      std::printf("%s (%lld bytes)\n", qPrintable(input.fileName()), static_cast<long long>(bytes.size()));
      std::fflush(stdout);
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
      ++replayed;
    }
  }
  // An empty corpus would pass while proving nothing.
  if (replayed == 0) {
    std::fprintf(stderr, "no inputs to replay\n");
    return 1;
  }
  std::printf("%d inputs replayed\n", replayed);
  return 0;
}
