/*
 * Times work inside one process and carries memory figures between two. A child case ends by
 * printing a prefixed line with its own peak, and the parent picks that line out of the captured
 * output, so both sides must agree on the prefix. Paired timings are collected round by round and
 * reduced to a median of ratios, which keeps one disturbed round from deciding the result.
 */
#include "bench_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>

namespace kav::bench {

namespace {
constexpr char kPeakPrefix[] = "peak-resident-kb ";
}

double median(QList<double> values) {
  if (values.isEmpty()) return 0;
  std::sort(values.begin(), values.end());
  const qsizetype middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double PairedRounds::ratio() const {
  QList<double> ratios;
  // Rounds with a zero reference are left out, avoiding a division by zero. References 2, 0, 4
  // with candidates 3, 5, 8 give ratios 1.5 and 2.0, so 1.75.
  for (qsizetype i = 0; i < std::min(reference.size(), candidate.size()); ++i)
    if (reference[i] > 0) ratios.append(candidate[i] / reference[i]);
  return median(ratios);
}

PairedRounds pairedRounds(int rounds, const std::function<double()>& reference,
                          const std::function<double()>& candidate) {
  PairedRounds result;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      result.reference.append(reference());
      result.candidate.append(candidate());
    } else {
      result.candidate.append(candidate());
      result.reference.append(reference());
    }
  }
  return result;
}

double milliseconds(const std::function<void()>& run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return timer.nsecsElapsed() / 1e6;
}

qint64 peakResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
  return -1;
}

void reportPeak() {
  std::printf("%s%lld\n", kPeakPrefix, static_cast<long long>(peakResidentKb()));
  std::fflush(stdout);
}

ChildRun runChild(const QString& program, const QStringList& arguments, int timeoutMs) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(program, arguments);
  ChildRun run;
  // On a timeout or failed start the defaults are returned: not ok, peak -1, and no output lines.
  if (!child.waitForFinished(timeoutMs)) {
    child.kill();
    child.waitForFinished();
    return run;
  }
  for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
    // sizeof counts the terminating null, hence the minus one: 17 characters are cut and
    // "peak-resident-kb 2048" yields 2048.
    if (line.startsWith(QLatin1String(kPeakPrefix)))
      run.peakKb = line.mid(int(sizeof kPeakPrefix) - 1).toLongLong();
    else
      run.lines.append(line);
  }
  run.ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
  return run;
}

}  // namespace kav::bench
