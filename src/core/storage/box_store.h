#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kav {

// A failure of the box store itself: it cannot be opened, migrated, read or written.
class BoxStoreError : public std::runtime_error {
 public:
  explicit BoxStoreError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};

class BoxStore;

// One named box: string keys to JSON-shaped values (text, numbers, booleans, lists, maps).
// A light handle; the BoxStore that opened it must outlive it.
class Box {
 public:
  using Entries = QList<std::pair<QString, QVariant>>;

  const QString& name() const { return m_name; }

  std::optional<QVariant> get(const QString& key) const;
  void put(const QString& key, const QVariant& value);
  void remove(const QString& key);
  void clear();

  // In insertion order.
  QStringList keys() const;
  QVariantList values() const;
  // Values that are not valid stored JSON come back as an invalid QVariant, so readers can
  // tell a damaged entry apart and drop it.
  Entries entries() const;
  qsizetype size() const;
  bool isEmpty() const { return size() == 0; }

  // Replaces the whole content by these entries (a later duplicate key wins) in one
  // transaction: if the process dies midway, the box holds either the old or the new content.
  void saveAll(const Entries& entries);

 private:
  friend class BoxStore;
  Box(BoxStore* store, QString name, QString table)
      : m_store(store), m_name(std::move(name)), m_table(std::move(table)) {}

  BoxStore* m_store;
  QString m_name;
  QString m_table;  // already quoted for SQL
};

// One SQLite database holding every box as its own table. The schema version lives in
// PRAGMA user_version; a database written by a newer version is refused rather than damaged.
class BoxStore {
 public:
  static constexpr int schemaVersion = 1;
  static inline const QString databaseFileName = QStringLiteral("kavendum_boxes.sqlite");

  // Opens (creating if needed) the database in folder; throws BoxStoreError.
  explicit BoxStore(const QString& folder);
  ~BoxStore();
  BoxStore(const BoxStore&) = delete;
  BoxStore& operator=(const BoxStore&) = delete;

  // The process-wide store, set up once at start-up.
  static void initialize(const QString& folder);
  // For start-up: the store opens on the first instance() call, in the folder `folder` then
  // gives, so the first screen does not wait for the database.
  static void initializeOnFirstUse(std::function<QString()> folder);
  static bool isInitialized();
  // Throws std::logic_error when initialize() has not run, and the opening's BoxStoreError when a
  // first-use opening fails (the next call tries again).
  static BoxStore& instance();

  // Box names are letters, digits and "_" (1 to 64 characters); anything else throws
  // BoxStoreError, so a name can never change the SQL it is used in.
  Box openBox(const QString& name);
  QStringList boxNames() const;

  QString databasePath() const { return m_path; }
  QSqlDatabase database() const;

 private:
  void migrate();

  QString m_path;
  QString m_connectionName;
};

}  // namespace kav
