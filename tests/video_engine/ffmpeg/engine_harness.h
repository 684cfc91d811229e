#pragma once

#include "desktop_ffmpeg_video_engine.h"
#include "support/await_task.h"
#include "support/fake_clock.h"
#include "support/temp_app_directories.h"
#include "video_engine/engine_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <exception>
#include <optional>
#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

namespace kav::test {

// A real engine on temporary folders and a clock that stands still, with its events recorded.
struct EngineHarness {
  TempAppDirectories directories;
  FakeClock clock{1'700'000'000'000'000};
  DesktopFfmpegVideoEngine engine{directories, clock};
  QList<ExportProgress> events;

  EngineHarness() {
    QObject::connect(&engine, &KavendumVideoEngine::progress, [this](const ExportProgress& event) { events << event; });
  }

  QString exportsFolder() const { return engine.exportsFolder(); }
  QString expectedOutput(const QString& prefix) const {
    return QDir(exportsFolder()).filePath(prefix + QString::number(clock.nowMicroseconds()) + QStringLiteral(".mp4"));
  }
  QStringList workFolders() const {
    return QDir(exportsFolder()).entryList({QStringLiteral("work-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
  }
  // The step messages in order; measured events repeat their step's message and count once.
  QStringList messages() {
    QCoreApplication::processEvents();
    QStringList texts;
    for (const ExportProgress& event : steps()) texts << event.message;
    return texts;
  }
  // The step events alone, without the measured share that rides on them.
  QList<ExportProgress> steps() {
    QCoreApplication::processEvents();
    QList<ExportProgress> result;
    for (ExportProgress event : events) {
      event.fraction.reset();
      event.secondsLeft.reset();
      if (result.isEmpty() || !(result.last() == event)) result << event;
    }
    return result;
  }
};

// Runs the task and returns the EngineError it ends with (fails the test when it succeeds).
template <typename T>
std::optional<EngineError> awaitFailure(QCoro::Task<T>&& task) {
  try {
    awaitTask(std::move(task));
  } catch (const EngineError& error) {
    return error;
  }
  ADD_FAILURE() << "the operation succeeded";
  return std::nullopt;
}

}  // namespace kav::test
