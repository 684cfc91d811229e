/*
 * Defines the convert tool's choices as a value that QML can read and that is compared as a whole.
 * The QML properties are constant, so a change reaches the view as a new value, made with copyWith
 * and handed out by its owner.
 */
#pragma once

#include "convert_format.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kav {

// What the convert tool holds between runs: the picked images, the target format and the
// folder the user chose (absent means the default folder).
struct ConvertState {
  Q_GADGET
  QML_VALUE_TYPE(convertState)
  Q_PROPERTY(QStringList paths READ pathList CONSTANT)
  Q_PROPERTY(int formatIndex READ formatIndex CONSTANT)
  Q_PROPERTY(QString formatLabel READ formatLabel CONSTANT)
  Q_PROPERTY(bool hasOutputDir READ hasOutputDir CONSTANT)
  Q_PROPERTY(QString outputDir READ outputDirText CONSTANT)
  Q_PROPERTY(QString outputDirName READ outputDirNameText CONSTANT)
  Q_PROPERTY(bool hasImages READ hasImages CONSTANT)
  Q_PROPERTY(int imageCount READ imageCount CONSTANT)

 public:
  struct Patch {
    std::optional<QStringList> paths{};
    std::optional<ConvertFormat> format{};
    // Absent means keep, not clear, which is why dropping the folder needs a flag of its own.
    std::optional<QString> outputDir{};
    std::optional<QString> outputDirName{};
    // Drops both the folder and its display name.
    bool clearOutputDir = false;
  };

  QStringList paths;
  ConvertFormat format = ConvertFormat::jpeg;
  std::optional<QString> outputDir;
  std::optional<QString> outputDirName;

  ConvertState copyWith(const Patch& patch) const;

  bool hasImages() const { return !paths.isEmpty(); }
  int imageCount() const { return static_cast<int>(paths.size()); }
  bool hasOutputDir() const { return outputDir.has_value(); }

  // Compares member by member, the order of the paths included; the controller relies on it to
  // skip signals for unchanged states.
  friend bool operator==(const ConvertState&, const ConvertState&) = default;

 private:
  QStringList pathList() const { return paths; }
  // Follows the order of the enum, so reordering ConvertFormat would change the numbers QML sees.
  int formatIndex() const { return static_cast<int>(format); }
  QString formatLabel() const { return labelFor(format); }
  QString outputDirText() const { return outputDir.value_or(QString()); }
  QString outputDirNameText() const { return outputDirName.value_or(QString()); }
};

}  // namespace kav
