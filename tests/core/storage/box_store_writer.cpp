// Rewrites the box "crash_probe" with two alternating contents until killed. Used to show
// that a crash during a rewrite leaves either the old or the new content.
#include "core/storage/box_store.h"
#include "crash_probe_contents.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  kav::BoxStore store(QString::fromLocal8Bit(argv[1]));
  kav::Box box = store.openBox(QStringLiteral("crash_probe"));
  bool announced = false;
  for (int round = 0;; ++round) {
    box.saveAll(kav::test::crashProbeContent(round % 2 == 0 ? 'a' : 'b'));
    if (!announced) {
      std::puts("ready");
      std::fflush(stdout);
      announced = true;
    }
  }
}
