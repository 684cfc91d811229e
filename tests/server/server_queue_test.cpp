#include "core/async/next_emission.h"
#include "server/render_queue.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace kav::test {
namespace {

using server::HttpResponse;
using server::RequestScope;

QCoro::Task<> keep(QCoro::Task<HttpResponse> answer, std::optional<HttpResponse>& into) { into = co_await std::move(answer); }

// Two clients waiting in line hang up in the same turn of the event loop: each hang-up frees the
// line once, so each waiter is woken twice before it runs. Each must be answered once, and the
// second wake-up must not reach a wait that has already ended (it used to resume a freed frame).
TEST(RenderQueue, WaitersLeavingInTheSameTurnAreEachAnsweredOnce) {
  auto release = std::make_shared<RequestScope>();
  int renders = 0;
  server::RenderQueue queue(1, 4, [&](server::RenderSpec, std::shared_ptr<RequestScope>) -> QCoro::Task<QByteArray> {
    ++renders;
    co_await nextEmission(release.get(), &RequestScope::ended);
    co_return QByteArray("video");
  });
  std::vector<std::shared_ptr<RequestScope>> scopes{std::make_shared<RequestScope>(), std::make_shared<RequestScope>(),
                                                    std::make_shared<RequestScope>()};
  std::vector<std::optional<HttpResponse>> answers(scopes.size());
  for (std::size_t i = 0; i < scopes.size(); ++i) keep(queue.submit(server::RenderSpec{}, scopes[i]), answers[i]);
  ASSERT_EQ(queue.runningCount(), 1);
  ASSERT_EQ(queue.waitingCount(), 2);

  scopes[1]->end();
  scopes[2]->end();
  EXPECT_TRUE(QTest::qWaitFor([&] { return answers[1] && answers[2]; }, 10'000));
  // Time for any stale wake-up still in the event queue to be delivered.
  QTest::qWait(50);
  for (std::size_t i : {1u, 2u}) {
    ASSERT_TRUE(answers[i]);
    EXPECT_EQ(answers[i]->status, 503);
  }
  EXPECT_EQ(queue.waitingCount(), 0);

  release->end();
  EXPECT_TRUE(QTest::qWaitFor([&] { return answers[0].has_value(); }, 10'000));
  ASSERT_TRUE(answers[0]);
  EXPECT_EQ(answers[0]->status, 200);
  EXPECT_EQ(answers[0]->body, QByteArray("video"));
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(queue.runningCount(), 0);
}

// A signal emitted several times before the event loop runs resumes the wait once.
TEST(RenderQueue, NextEmissionResumesOnceForSeveralEmissions) {
  auto sender = std::make_shared<RequestScope>();
  int resumed = 0;
  const auto wait = [&]() -> QCoro::Task<> {
    co_await nextEmission(sender.get(), &RequestScope::ended);
    ++resumed;
  };
  wait();
  for (int i = 0; i < 3; ++i) emit sender->ended();
  EXPECT_TRUE(QTest::qWaitFor([&] { return resumed > 0; }, 10'000));
  QTest::qWait(50);
  EXPECT_EQ(resumed, 1);
}

}  // namespace
}  // namespace kav::test
