// Prints the time of each library operation on 10,000 records and its ratio against decoding
// the same records from one in-memory JSON array, measured in the same run.
#include "bench_support.h"
#include "features/library/gallery_controller.h"
#include "features/library/local_export_store.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRecords = 10000;
constexpr int kRuns = 5;

// Calls the function once per run without resetting anything in between, so a function that
// changes the library must pick fresh records itself, as the add and remove cases do with their
// counters.
double medianMilliseconds(const std::function<void()>& run, int runs = kRuns) {
  QList<double> times;
  for (int i = 0; i < runs; ++i) times.append(kav::bench::milliseconds(run));
  return kav::bench::median(times);
}

// One number serves as both id and creation time, and the step of just over a second keeps it
// distinct for each index. Durations cycle from 10 to 59 seconds: index 123 gives 10 + 23 = 33.
kav::LocalExportRecord record(int index, const QString& folder) {
  const qint64 micros = 1'700'000'000'000'000 + qint64(index) * 1'000'003;
  return {.id = QString::number(micros),
          .outputPath = folder + QStringLiteral("/video_%1.mp4").arg(index),
          .preset = QStringLiteral("Reels / Shorts / TikTok"),
          .width = 1080,
          .height = 1920,
          .durationSeconds = 10 + index % 50,
          .createdAtMicroseconds = micros};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir root;
  const QString videos = root.filePath(QStringLiteral("videos"));
  QDir().mkpath(videos);
  QSettings preferences(root.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);

  QList<kav::LocalExportRecord> records;
  for (int i = 0; i < kRecords; ++i) {
    records.append(record(i, videos));
    // Opening for writing creates an empty file, so the record's path exists; the temporary QFile
    // closes it at the end of the statement.
    QFile(records.last().outputPath).open(QIODevice::WriteOnly);
  }
  {
    // The block ends this BoxStore before the timed ones open the same folder.
    kav::BoxStore boxes(root.path());
    QCoro::waitFor(kav::BoxLocalExportStore::open(boxes, preferences)->saveAll(records));
  }

  // Floor: the same records decoded from one JSON array held in memory.
  QJsonArray array;
  for (const auto& r : records) array.append(QJsonObject::fromVariantMap(r.toStorageValue().toMap()));
  const QByteArray text = QJsonDocument(array).toJson(QJsonDocument::Compact);
  qsizetype decoded = 0;
  // The text is built beforehand, so only parsing and conversion to records are timed. Entries
  // that fromJson() turns down are left out of the decoded count.
  const double floorMs = medianMilliseconds([&] {
    const QJsonArray parsed = QJsonDocument::fromJson(text).array();
    QList<kav::LocalExportRecord> out;
    out.reserve(parsed.size());
    for (const QJsonValue& value : parsed)
      if (auto r = kav::LocalExportRecord::fromJson(value.toObject().toVariantMap())) out.append(std::move(*r));
    decoded = out.size();
  });

  qsizetype loaded = 0;
  // A new BoxStore and store per run, so the cost of opening is part of each figure.
  const double loadMs = medianMilliseconds([&] {
    kav::BoxStore boxes(root.path());
    auto store = kav::BoxLocalExportStore::open(boxes, preferences);
    loaded = QCoro::waitFor(store->load()).size();
  });

  kav::BoxStore boxes(root.path());
  kav::LocalExportStoreHolder holder([&] { return kav::BoxLocalExportStore::open(boxes, preferences); });
  kav::GalleryController gallery(holder);
  // Waits outside any timing, so the first load does not count towards the add figure.
  QCoro::waitFor(gallery.ready());

  int added = 0;
  // The counter continues after the stored records: five runs add indices 10000 to 10004. Building
  // the record and creating its file are timed too.
  const double addMs = medianMilliseconds([&] {
    auto extra = record(kRecords + added++, videos);
    QFile(extra.outputPath).open(QIODevice::WriteOnly);
    QCoro::waitFor(gallery.addRecord(extra));
  });

  int batch = 0;
  // Each run takes 100 ids from a later stretch of the list as it then stands: positions 0 to 99,
  // then 100 to 199, up to 499. The ids are copied into the set first, so nothing reads the list
  // while records are being removed.
  const double removeMs = medianMilliseconds([&] {
    QSet<QString> ids;
    const auto& current = gallery.state().value();
    for (int i = 0; i < 100; ++i) ids.insert(current[batch * 100 + i].id);
    ++batch;
    QCoro::waitFor(gallery.removeRecords(ids));
  });

  std::printf("library_scale: %d records (decoded %lld, loaded %lld), median of %d runs\n", kRecords,
              static_cast<long long>(decoded), static_cast<long long>(loaded), kRuns);
  std::printf("  reference  decode JSON array   %8.2f ms   1.00x\n", floorMs);
  std::printf("  open + load                    %8.2f ms   %.2fx\n", loadMs, loadMs / floorMs);
  std::printf("  addRecord                      %8.2f ms   %.2fx\n", addMs, addMs / floorMs);
  std::printf("  removeRecords (100)            %8.2f ms   %.2fx\n", removeMs, removeMs / floorMs);
  // Only printed: the exit code is 0 either way. A load of 30 ms against a floor of 12 ms passes,
  // as 30 is at most 36.
  std::printf("  load within 3x of the floor: %s\n", loadMs <= 3 * floorMs ? "yes" : "NO");
  std::printf("library_scale: open + load against the JSON floor, ratio %.2f (aim: at most 3)\n", loadMs / floorMs);
  return 0;
}
