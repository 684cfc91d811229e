#pragma once

#include "core/storage/json_text.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace kav {

// One finished video of the library; a value compared by all its fields.
struct LocalExportRecord {
  Q_GADGET
  Q_PROPERTY(QString id READ getId CONSTANT)
  Q_PROPERTY(QString outputPath READ getOutputPath CONSTANT)
  Q_PROPERTY(QString thumbnailPath READ thumbnailPathOrEmpty CONSTANT)
  Q_PROPERTY(QString preset READ getPreset CONSTANT)
  Q_PROPERTY(int width READ getWidth CONSTANT)
  Q_PROPERTY(int height READ getHeight CONSTANT)
  Q_PROPERTY(int durationSeconds READ getDurationSeconds CONSTANT)
  Q_PROPERTY(QDateTime createdAt READ createdAt CONSTANT)

 public:
  // The creation time in microseconds since the Unix epoch, as decimal text.
  QString id;
  QString outputPath;
  // No creator sets it; readers accept it.
  std::optional<QString> thumbnailPath = {};
  // The label shown in the library: a preset's display name or a tool's label.
  QString preset;
  int width = 0;
  int height = 0;
  int durationSeconds = 0;
  // The creation instant in microseconds since the Unix epoch; written as local time.
  qint64 createdAtMicroseconds = 0;

  friend bool operator==(const LocalExportRecord&, const LocalExportRecord&) = default;

  // Local time, cut to milliseconds (for display and sorting by views).
  QDateTime createdAt() const;

  // The eight members in documented order; thumbnailPath is null when absent.
  OrderedJsonObject toJson() const;
  // The value kept in the library box: the JSON object without its null members.
  OrderedJsonObject toStorageValue() const;
  // Nothing when any member has the wrong shape (see the JSON form).
  static std::optional<LocalExportRecord> fromJson(const QVariantMap& json);

  // "2026-12-15T09:30:05.123" or, with a non-zero sub-millisecond part, "…05.123456".
  static QString formatCreatedAt(qint64 microsecondsSinceEpoch);
  // ISO-8601 date and time; without a zone it is local time. Nothing when unreadable.
  static std::optional<qint64> parseCreatedAt(const QString& text);

 private:
  QString getId() const { return id; }
  QString getOutputPath() const { return outputPath; }
  QString thumbnailPathOrEmpty() const { return thumbnailPath.value_or(QString()); }
  QString getPreset() const { return preset; }
  int getWidth() const { return width; }
  int getHeight() const { return height; }
  int getDurationSeconds() const { return durationSeconds; }
};

}  // namespace kav

Q_DECLARE_METATYPE(kav::LocalExportRecord)
