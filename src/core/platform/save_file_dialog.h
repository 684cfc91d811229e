#pragma once

#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

class QQmlEngine;

namespace kav {

// The platform's save-file dialog. It only chooses a destination; it never writes.
class SaveFileDialog {
 public:
  virtual ~SaveFileDialog() = default;
  // The chosen destination path, or nothing when the user closed the dialog. `extensions` are
  // without the dot ("mp4"). Throws when no dialog could be shown.
  virtual QCoro::Task<std::optional<QString>> chooseDestination(QString title, QString suggestedName,
                                                                QStringList extensions) = 0;
};

// The Qt Quick save dialog (native where the platform has one), opened over the application's
// window in its QML engine and starting in `startFolder`.
class DesktopSaveFileDialog final : public SaveFileDialog {
 public:
  DesktopSaveFileDialog(std::function<QQmlEngine*()> engine, std::function<QString()> startFolder);
  QCoro::Task<std::optional<QString>> chooseDestination(QString title, QString suggestedName,
                                                        QStringList extensions) override;

 private:
  std::function<QQmlEngine*()> m_engine;
  std::function<QString()> m_startFolder;
};

}  // namespace kav
