#include "desktop_media_probe.h"

#include "number_format.h"
#include "tool_locator.h"
#include "core/platform/process_wait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QCoro/QCoroProcess>
#include <cmath>
#include <limits>
#include <memory>

namespace kav {

namespace {

// Only a working tool is remembered. The memory is held by the call, so it outlives a probe that
// goes away meanwhile.
QCoro::Task<std::optional<QString>> probeTool(QPointer<ProcessGroup> group, std::shared_ptr<ProbeToolMemory> memory) {
  // Copied first: QCoro moves from a non-const lvalue given to co_return.
  const std::optional<QString> remembered = memory->tool;
  if (remembered) co_return remembered;
  const QString name = QStringLiteral("ffprobe");
  const std::optional<QString> found = co_await engine::findWorkingTool(name, engine::kVersionCheckLimit, group.data());
  if (found) memory->tool = found;
  co_return found;
}

}  // namespace

std::shared_ptr<ProbeToolMemory> ProbeToolMemory::processWide() {
  static const auto memory = std::make_shared<ProbeToolMemory>();
  return memory;
}

std::optional<int> DesktopMediaProbe::durationFromReport(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonValue format = document.object().value(QStringLiteral("format"));
  if (!format.isObject()) return std::nullopt;
  const QJsonValue duration = format.toObject().value(QStringLiteral("duration"));
  double seconds = 0.0;
  if (duration.isString()) {
    bool ok = false;
    seconds = duration.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
  } else if (duration.isDouble()) {
    seconds = duration.toDouble();
  } else {
    return std::nullopt;
  }
  // Longer than whole seconds in an int can count (68 years): a broken report, not a length.
  if (!(seconds > 0) || !(seconds < std::numeric_limits<int>::max())) return std::nullopt;
  return engine::roundHalfAway(seconds);
}

DesktopMediaProbe::DesktopMediaProbe(std::chrono::milliseconds limit, std::shared_ptr<ProbeToolMemory> memory)
    : m_limit(limit), m_memory(std::move(memory)), m_runs(std::make_unique<ProcessGroup>()) {}

DesktopMediaProbe::~DesktopMediaProbe() = default;

void DesktopMediaProbe::cancelAll() { m_runs->stopAll(); }

QCoro::Task<std::optional<int>> DesktopMediaProbe::durationSeconds(QString path) {
  const QPointer<ProcessGroup> group(m_runs.get());
  const std::chrono::milliseconds limit = m_limit;
  const std::optional<QString> tool = co_await probeTool(group, m_memory);
  if (!tool || !group) co_return std::nullopt;

  auto process = std::make_unique<QProcess>();
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->setProgram(*tool);
  process->setArguments({QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-print_format"),
                         QStringLiteral("json"), QStringLiteral("-show_format"), path});
  group->track(process.get());
  auto awaitable = qCoro(*process);
  if (!co_await awaitable.start(QIODevice::ReadOnly)) co_return std::nullopt;
  // Reading the report as it comes keeps a long report from filling the pipe.
  QByteArray report;
  QObject::connect(process.get(), &QProcess::readyReadStandardOutput,
                   [&report, raw = process.get()] { report += raw->readAllStandardOutput(); });
  const bool ended = co_await finishWithin(*process, limit);
  report += process->readAllStandardOutput();
  if (!ended || process->exitCode() != 0) co_return std::nullopt;
  co_return durationFromReport(report);
}

}  // namespace kav
