#pragma once

#include "core/api/api_client.h"
#include "core/jobs/background_job_toasts.h"
#include "features/html_to_video/html_to_video_controller.h"
#include "features/html_to_video/html_to_video_service.h"
#include "support/await_task.h"
#include "support/fake_clock.h"
#include "support/fake_file_picker.h"
#include "support/fake_http_server.h"
#include "support/temp_app_directories.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kav::test {

inline const QString convertPath = QStringLiteral("/api/convert/html");

// Enough of an MP4's opening for the bytes to be recognisable; the service never looks inside.
inline QByteArray fakeVideoBytes() {
  QByteArray bytes("\x00\x00\x00\x18" "ftypmp42", 12);
  bytes += QByteArray(500, '\x7f');
  return bytes;
}

inline QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A loopback backend, the real client pointed at it, and the service and controller over both,
// with every state change the controller reports collected.
class HtmlToVideoFixture : public ::testing::Test {
 protected:
  HtmlToVideoFixture() {
    rebuild();
  }

  // Rebuilds the service and controller, e.g. with shorter time-outs.
  void rebuild(HtmlToVideoTimeouts timeouts = {}) {
    controller.reset();
    service = std::make_unique<HtmlToVideoService>(api, folders, clock, [this] { return token; }, timeouts);
    controller = std::make_unique<HtmlToVideoController>(*service, picker, &feed);
    QObject::connect(&feed, &BackgroundJobFeed::statusReplaced, controller.get(),
                     [this](BackgroundJob job, const BackgroundJobStatus& previous, const BackgroundJobStatus& next) {
                       EXPECT_EQ(job, BackgroundJob::htmlToVideo);
                       reports.append({previous, next});
                     });
  }

  HtmlToVideoRequest pasteRequest() const {
    return HtmlToVideoRequest{.html = QString("<h1>Hi</h1>"), .width = 1080, .height = 1920, .durationMs = 10000, .fps = 30};
  }

  // The toasts the root would show for the collected changes.
  QStringList toasts() const {
    QStringList shown;
    for (const auto& [previous, next] : reports)
      if (const auto text = backgroundJobToast(BackgroundJob::htmlToVideo, previous, next)) shown << *text;
    return shown;
  }

  void waitForRequests(int count) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requests().size() >= count; }, 10'000));
  }

  QString expectedOutput() const {
    return QDir(folders.temporary()).filePath(QStringLiteral("kavendum_html_%1.mp4").arg(clock.nowMilliseconds()));
  }

  FakeHttpServer backend;
  ApiClient api{ApiClientConfig{.baseUrl = backend.url()}};
  TempAppDirectories folders;
  FakeClock clock{1'700'000'000'123'456};
  FakeFilePicker picker;
  BackgroundJobFeed feed;
  std::optional<QString> token;
  std::unique_ptr<HtmlToVideoService> service;
  std::unique_ptr<HtmlToVideoController> controller;
  QList<std::pair<BackgroundJobStatus, BackgroundJobStatus>> reports;
};

// Temporary folders beneath a plain file cannot be created or written.
class UnwritableTemporaryFolder final : public AppDirectories {
 public:
  explicit UnwritableTemporaryFolder(const AppDirectories& base) : m_base(base) {
    QFile blocker(QDir(base.temporary()).filePath(QStringLiteral("not-a-folder")));
    blocker.open(QIODevice::WriteOnly);
  }
  QString documents() const override { return m_base.documents(); }
  QString downloads() const override { return m_base.downloads(); }
  QString temporary() const override { return QDir(m_base.temporary()).filePath(QStringLiteral("not-a-folder")); }
  QString applicationSupport() const override { return m_base.applicationSupport(); }
  QString videos() const override { return m_base.videos(); }

 private:
  const AppDirectories& m_base;
};

}  // namespace kav::test
