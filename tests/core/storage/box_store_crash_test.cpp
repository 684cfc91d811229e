#include "core/storage/box_store.h"
#include "crash_probe_contents.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace kav {
namespace {

// Kills a writer at random moments of its rewrite loop; the box must always hold one whole
// content, never an empty or half-written one.
TEST(BoxStoreCrash, KilledDuringSaveAllLeavesOldOrNewContent) {
  QTemporaryDir folder;
  const Box::Entries contentA = test::crashProbeContent('a');
  const Box::Entries contentB = test::crashProbeContent('b');
  QRandomGenerator random(20261215);

  for (int attempt = 0; attempt < 8; ++attempt) {
    QProcess writer;
    writer.start(QStringLiteral(KAV_BOX_STORE_WRITER), {folder.path()});
    ASSERT_TRUE(writer.waitForStarted(10000));
    ASSERT_TRUE(writer.waitForReadyRead(20000)) << "the writer never finished its first rewrite";
    QThread::msleep(random.bounded(5, 60));
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(10000));
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit);

    BoxStore store(folder.path());
    const Box::Entries found = store.openBox(QStringLiteral("crash_probe")).entries();
    EXPECT_TRUE(found == contentA || found == contentB)
        << "attempt " << attempt << " found " << found.size() << " entries";
  }
}

}  // namespace
}  // namespace kav
