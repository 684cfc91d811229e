#pragma once

#include "run_budget.h"

#include <QObject>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

namespace kav {
class EngineOperation;
}

namespace kav::engine {

// The one pool every tool run of every operation draws from, bounded by the cores and by a
// memory budget. A run starts only when its threads fit the free cores and its estimated peak
// the free budget; a run that alone exceeds the budget still starts once nothing else runs, so
// a small budget makes the runs go one at a time rather than never. Turns are taken in order.
class RunScheduler : public QObject {
  Q_OBJECT
 public:
  RunScheduler(int cores, qint64 memoryBudgetBytes, QObject* parent = nullptr);

  // A granted run: its threads per encoder. Its cores and memory go back when it is destroyed.
  class Slot {
   public:
    ~Slot();
    int threads() const { return m_threads; }

   private:
    friend class RunScheduler;
    Slot(RunScheduler* scheduler, int threads, int cores, qint64 bytes);
    QPointer<RunScheduler> m_scheduler;
    int m_threads;
    int m_cores;
    qint64 m_bytes;
  };

  // Waits for the run's turn. Throws export_cancelled when the operation is stopped meanwhile.
  QCoro::Task<std::shared_ptr<Slot>> acquire(RunDemand demand, EngineOperation* operation);

  void setCores(int cores);
  int cores() const { return m_cores; }
  void setMemoryBudget(qint64 bytes);
  qint64 memoryBudget() const { return m_budget; }
  // The most runs that went at once, and the most memory they were given, since the start.
  int highestRunning() const { return m_highestRunning; }
  qint64 highestReserved() const { return m_highestReserved; }

 signals:
  // Something changed that may let a waiting run start; always delivered from the event loop.
  void turnsChanged();

 private:
  struct Grant {
    int threads = 1;
    int cores = 1;
    qint64 bytes = 0;
  };
  std::optional<Grant> grantFor(const RunDemand& demand) const;
  void release(int cores, qint64 bytes);
  void announce();

  int m_cores;
  qint64 m_budget;
  int m_usedCores = 0;
  qint64 m_usedBytes = 0;
  int m_running = 0;
  int m_highestRunning = 0;
  qint64 m_highestReserved = 0;
  quint64 m_nextTicket = 0;
  QList<quint64> m_waiting;
  bool m_announcing = false;
};

}  // namespace kav::engine
