#include "run_scheduler.h"

#include "core/async/next_emission.h"
#include "video_engine/engine_error.h"
#include "video_engine/engine_operation.h"

#include <QMetaObject>
#include <QPointer>
#include <QCoro/QCoroSignal>
#include <algorithm>

namespace kav::engine {

RunScheduler::RunScheduler(int cores, qint64 memoryBudgetBytes, QObject* parent)
    : QObject(parent), m_cores(std::max(1, cores)), m_budget(std::max<qint64>(1, memoryBudgetBytes)) {}

RunScheduler::Slot::Slot(RunScheduler* scheduler, int threads, int cores, qint64 bytes)
    : m_scheduler(scheduler), m_threads(threads), m_cores(cores), m_bytes(bytes) {}

RunScheduler::Slot::~Slot() {
  if (m_scheduler) m_scheduler->release(m_cores, m_bytes);
}

void RunScheduler::setCores(int cores) {
  m_cores = std::max(1, cores);
  announce();
}

void RunScheduler::setMemoryBudget(qint64 bytes) {
  m_budget = std::max<qint64>(1, bytes);
  announce();
}

std::optional<RunScheduler::Grant> RunScheduler::grantFor(const RunDemand& demand) const {
  const int freeCores = m_cores - m_usedCores;
  const qint64 freeBytes = m_budget - m_usedBytes;
  const bool alone = m_running == 0;
  const int outputs = std::max(1, demand.outputs);
  // The operation's side-by-side runs share the cores; a lone run takes all of them.
  const int share = std::max(1, m_cores / std::max(1, demand.siblings));
  int threads = std::max(1, std::min(share, std::max(freeCores, 1)) / outputs);
  // Fewer threads need less memory: give up speed before waiting.
  while (threads > 1 && estimatedPeakBytes(demand, threads) > freeBytes) --threads;
  const Grant grant{.threads = threads, .cores = threads * outputs, .bytes = estimatedPeakBytes(demand, threads)};
  if (alone) return grant;
  if (grant.cores > freeCores || grant.bytes > freeBytes) return std::nullopt;
  return grant;
}

QCoro::Task<std::shared_ptr<RunScheduler::Slot>> RunScheduler::acquire(RunDemand demand, EngineOperation* operation) {
  QPointer<RunScheduler> self(this);
  QPointer<EngineOperation> owner(operation);
  const quint64 ticket = m_nextTicket++;
  m_waiting.append(ticket);
  // A stop while waiting wakes the waiter, which then leaves the queue.
  const QMetaObject::Connection wake =
      owner ? connect(owner, &EngineOperation::stopRequested, this, &RunScheduler::announce) : QMetaObject::Connection{};
  while (true) {
    if (!self) throw EngineError::cancelled();
    if (!owner || owner->stopped()) {
      m_waiting.removeAll(ticket);
      disconnect(wake);
      announce();
      throw EngineError::cancelled();
    }
    if (m_waiting.front() == ticket) {
      if (const std::optional<Grant> grant = grantFor(demand)) {
        m_waiting.removeFirst();
        disconnect(wake);
        m_usedCores += grant->cores;
        m_usedBytes += grant->bytes;
        ++m_running;
        m_highestRunning = std::max(m_highestRunning, m_running);
        m_highestReserved = std::max(m_highestReserved, m_usedBytes);
        // The next in line may fit beside this one.
        announce();
        co_return std::shared_ptr<Slot>(new Slot(this, grant->threads, grant->cores, grant->bytes));
      }
    }
    co_await nextEmission(this, &RunScheduler::turnsChanged);
  }
}

void RunScheduler::release(int cores, qint64 bytes) {
  m_usedCores -= cores;
  m_usedBytes -= bytes;
  --m_running;
  announce();
}

void RunScheduler::announce() {
  // Queued: a waiter resumed inside a release would start its run in the middle of another's
  // clean-up. One announcement at a time is enough, since every waiter looks again.
  if (m_announcing) return;
  m_announcing = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_announcing = false;
        emit turnsChanged();
      },
      Qt::QueuedConnection);
}

}  // namespace kav::engine

#include "moc_run_scheduler.cpp"
