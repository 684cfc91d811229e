/*
 * Tests how the slideshow picks the shown item and times the switch to the next one. The model
 * receives a hand-driven timer that writes into a shared log, and fire() plays the part of a
 * timeout, so no test waits for real time. setItems() may keep, restart or cancel the running
 * timer depending on what changed, and the log and the pictureChanged signal make these cases
 * visible.
 */
#include "features/editor/screens/slideshow_model.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kav {
namespace {

// A timer the test fires by hand; it remembers every duration it was started with.
class ManualTimer final : public OneShotTimer {
 public:
  // Kept apart from the timer and shared, because the model owns the timer and a test must still
  // read the log after both are gone.
  struct Log {
    QList<int> starts;
    int cancels = 0;
    bool pending = false;
    std::function<void()> callback;
  };
  explicit ManualTimer(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
  void start(int milliseconds, std::function<void()> onTimeout) override {
    m_log->starts.append(milliseconds);
    m_log->pending = true;
    m_log->callback = std::move(onTimeout);
  }
  void cancel() override {
    ++m_log->cancels;
    m_log->pending = false;
  }
  bool isPending() const override { return m_log->pending; }

 private:
  std::shared_ptr<Log> m_log;
};

class SlideshowTest : public ::testing::Test {
 protected:
  SlideshowTest() : m_model(std::make_unique<ManualTimer>(m_log), nullptr) {}

  // Pending is cleared before the callback, since the callback may start the timer for the next
  // item. Clearing it afterwards would wipe out that new start.
  void fire() {
    ASSERT_TRUE(m_log->pending);
    m_log->pending = false;
    m_log->callback();
  }
  static MediaItem item(const char* name, int seconds) { return MediaItem(QString::fromLatin1(name), seconds); }

  // Must be declared before m_model: members are initialised in this order, and the model's timer
  // is built from the log.
  std::shared_ptr<ManualTimer::Log> m_log = std::make_shared<ManualTimer::Log>();
  SlideshowModel m_model;
};

TEST_F(SlideshowTest, EachItemStaysForItsOwnTimeThenTheShowWraps) {
  m_model.setItems({item("/a.jpg", 2), item("/b.jpg", 5), item("/c.jpg", 3)});
  QList<int> shown{m_model.index()};
  for (int i = 0; i < 3; ++i) {
    fire();
    shown.append(m_model.index());
  }
  EXPECT_EQ(shown, (QList<int>{0, 1, 2, 0}));
  // The first start comes from setItems() and one more follows each timeout. The fourth entry,
  // 2000, is the first item again after the wrap.
  EXPECT_EQ(m_log->starts, (QList<int>{2000, 5000, 3000, 2000}));
}

TEST_F(SlideshowTest, HoldTimesAreClampedIntoOneToSixtySeconds) {
  // Items are normalised to at least 1 s; the upper clamp is the preview's own.
  EXPECT_EQ(SlideshowModel::holdMilliseconds(item("/a.jpg", 0)), 1000);
  EXPECT_EQ(SlideshowModel::holdMilliseconds(item("/a.jpg", 90)), 60000);
  m_model.setItems({item("/a.jpg", 90), item("/b.jpg", 1)});
  // The 90 second item is held for 60 seconds, so the clamp also applies to what reaches the
  // timer.
  EXPECT_EQ(m_log->starts, QList<int>{60000});
}

TEST_F(SlideshowTest, ASingleItemOrNoneSchedulesNothing) {
  m_model.setItems({item("/a.jpg", 4)});
  EXPECT_TRUE(m_log->starts.isEmpty());
  EXPECT_TRUE(m_model.hasItem());
  m_model.setItems({});
  EXPECT_FALSE(m_model.hasItem());
  EXPECT_FALSE(m_model.isTimerPending());
  EXPECT_TRUE(m_model.pictureKey().isEmpty());
}

TEST_F(SlideshowTest, AnEqualListKeepsTheRunningTimer) {
  m_model.setItems({item("/a.jpg", 2), item("/b.jpg", 5)});
  // Remembered rather than assumed to be zero, as the first setItems() may already have cancelled.
  const int cancels = m_log->cancels;
  // Same paths and times, another volume: the timer goes on.
  m_model.setItems({MediaItem(QStringLiteral("/a.jpg"), 2, 0.3), item("/b.jpg", 5)});
  EXPECT_EQ(m_log->starts.size(), 1);
  EXPECT_EQ(m_log->cancels, cancels);
  EXPECT_TRUE(m_model.isTimerPending());
}

TEST_F(SlideshowTest, RemovingTheShownLastItemMovesToTheNewLastAndRestartsItsTimer) {
  m_model.setItems({item("/a.jpg", 2), item("/b.jpg", 5), item("/c.jpg", 3)});
  fire();
  fire();
  ASSERT_EQ(m_model.index(), 2);
  // Created after the two timeouts, so it counts the change caused by the removal alone.
  QSignalSpy pictures(&m_model, &SlideshowModel::pictureChanged);
  m_model.setItems({item("/a.jpg", 2), item("/b.jpg", 5)});
  EXPECT_EQ(m_model.index(), 1);
  EXPECT_EQ(pictures.count(), 1);
  // The 5000 is the time of /b.jpg, the new last item, so it gets its full hold time.
  EXPECT_EQ(m_log->starts.last(), 5000);
  EXPECT_TRUE(m_model.isTimerPending());

  m_model.setItems({});
  EXPECT_EQ(m_model.index(), 0);
  EXPECT_FALSE(m_model.isTimerPending());
}

TEST_F(SlideshowTest, ANewItemAtTheShownIndexCountsAsANewPicture) {
  m_model.setItems({item("/a.jpg", 2), item("/b.jpg", 5)});
  const QString before = m_model.pictureKey();
  QSignalSpy pictures(&m_model, &SlideshowModel::pictureChanged);
  m_model.setItems({item("/z.jpg", 2), item("/b.jpg", 5)});
  EXPECT_EQ(pictures.count(), 1);
  EXPECT_NE(m_model.pictureKey(), before);
  // Only a time changed at the shown index: same picture, new timer.
  m_model.setItems({item("/z.jpg", 7), item("/b.jpg", 5)});
  EXPECT_EQ(pictures.count(), 1);
  // The new 7 second time takes effect at once by restarting the timer, while the signal count
  // stays at one.
  EXPECT_EQ(m_log->starts.last(), 7000);
}

TEST_F(SlideshowTest, TheTimerIsCancelledWhenTheViewGoes) {
  // A log of its own, held outside the inner scope so it can be read once the model has been
  // destroyed.
  auto log = std::make_shared<ManualTimer::Log>();
  {
    SlideshowModel model(std::make_unique<ManualTimer>(log), nullptr);
    model.setItems({item("/a.jpg", 2), item("/b.jpg", 5)});
    EXPECT_TRUE(log->pending);
  }
  EXPECT_FALSE(log->pending);
}

TEST(SlideshowSwitchTest, WithoutATransitionTheSwitchIsPracticallyInstant) {
  EXPECT_EQ(SlideshowModel::switchMilliseconds(0), 1);
  // Transitions 1 to 8 share one duration; 0 stands for none and gets 1 millisecond.
  for (int transition = 1; transition < 9; ++transition) EXPECT_EQ(SlideshowModel::switchMilliseconds(transition), 650);
}

}  // namespace
}  // namespace kav
