#pragma once

#include "cli_options.h"
#include "ffmpeg_tool_runner.h"
#include "video_engine/engine_operation.h"
#include "video_engine/silence_cuts.h"

#include <QObject>
#include <QCoro/QCoroTask>

namespace kav {
class KavendumVideoEngine;
class MediaProbe;
}  // namespace kav

namespace kav::cli {

// Runs one request on the engine, draws the progress bar and gives the process exit code.
class CliSession : public QObject {
  Q_OBJECT
 public:
  CliSession(KavendumVideoEngine& engine, MediaProbe& probe, QObject* parent = nullptr);

  QCoro::Task<int> run(CliRequest request);
  void cancel();

 private:
  QCoro::Task<ExportResult> dispatch(CliRequest request, std::optional<QList<KeptRange>> ranges);
  // The silence command's own analysis when its ranges are wanted before (or instead of) the
  // render: prints them for a dry run and writes the editor's timeline.
  QCoro::Task<QList<KeptRange>> planCuts(CliRequest request);
  void drawProgress(const ExportProgress& event);

  KavendumVideoEngine& m_engine;
  MediaProbe& m_probe;
  engine::FfmpegToolRunner m_analysis;
  EngineOperation m_analysisOperation;
  bool m_barShown = false;
};

}  // namespace kav::cli
