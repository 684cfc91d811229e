/*
 * Wraps each credential store job in a coroutine: create the job, queue its start, suspend until
 * `finished`, then copy out the result while the job is still owned.
 */
#include "core/auth/keychain_jobs.h"

#include <QCoro/QCoroSignal>
#include <memory>

namespace kav::keychain {

namespace {

// The coroutine can resume inside the job's own `finished` signal, so deleting the job directly
// would destroy an object that is still emitting.
struct DeleteLater {
  void operator()(QObject* object) const { object->deleteLater(); }
};

template <typename Job>
std::unique_ptr<Job, DeleteLater> makeJob(const QString& service, const QString& key) {
  std::unique_ptr<Job, DeleteLater> job(new Job(service));
  // The `unique_ptr` owns the job; with auto-delete on, the job would also schedule its own
  // deletion after finishing.
  job->setAutoDelete(false);
  job->setKey(key);
  return job;
}

// A job may finish inside start(); starting from the event loop lets the awaiter connect first.
void startLater(QKeychain::Job* job) {
  QMetaObject::invokeMethod(job, [job] { job->start(); }, Qt::QueuedConnection);
}

}  // namespace

QCoro::Task<KeychainRead> read(QString service, QString key) {
  auto job = makeJob<QKeychain::ReadPasswordJob>(service, key);
  startLater(job.get());
  co_await qCoro(job.get(), &QKeychain::Job::finished);
  co_return KeychainRead{.error = job->error(), .value = job->error() == QKeychain::NoError ? job->textData() : QString()};
}

QCoro::Task<QKeychain::Error> write(QString service, QString key, QString value) {
  auto job = makeJob<QKeychain::WritePasswordJob>(service, key);
  job->setTextData(value);
  startLater(job.get());
  co_await qCoro(job.get(), &QKeychain::Job::finished);
  co_return job->error();
}

QCoro::Task<QKeychain::Error> remove(QString service, QString key) {
  auto job = makeJob<QKeychain::DeletePasswordJob>(service, key);
  startLater(job.get());
  co_await qCoro(job.get(), &QKeychain::Job::finished);
  co_return job->error();
}

}  // namespace kav::keychain
