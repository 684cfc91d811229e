#pragma once

// What every benchmark shares: paired rounds timed against a reference in the same run, and the
// peak resident memory of a case run in a child process of its own.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kav::bench {

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double median(QList<double> values);

// Rounds of a reference and a candidate measurement, alternating which goes first so that load
// drifting on the machine hits both sides alike. Each function returns its own figure (seconds,
// microseconds per step, …); the ratio is the median of the per-round candidate/reference ratios.
struct PairedRounds {
  QList<double> reference;
  QList<double> candidate;
  double referenceMedian() const { return median(reference); }
  double candidateMedian() const { return median(candidate); }
  double ratio() const;
};
PairedRounds pairedRounds(int rounds, const std::function<double()>& reference,
                          const std::function<double()>& candidate);

// Milliseconds one call of `run` takes.
double milliseconds(const std::function<void()>& run);

// This process's peak resident set (kB), or -1 where the system does not say.
qint64 peakResidentKb();

// A case run as a child process: it prints its figures, then calls reportPeakAndExit() (or prints
// the line itself), and the parent reads both back.
struct ChildRun {
  bool ok = false;
  QStringList lines;  // what the child printed, without the peak line
  qint64 peakKb = -1;
};
ChildRun runChild(const QString& program, const QStringList& arguments, int timeoutMs = 600000);

// Ends a child case: prints the peak line runChild() reads and flushes standard output.
void reportPeak();

}  // namespace kav::bench
