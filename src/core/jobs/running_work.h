#pragma once

#include "core/process_singleton.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace kav {

// The work a quit would cut short (exports, tool runs), so the window can ask before it closes,
// and stop all of it before the application ends. The composition root adds each kind of run.
class RunningWork : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static inline const QString quitQuestionText = QStringLiteral("An export is running. Quit anyway?");

  struct Kind {
    std::function<bool()> running;
    // Asks the run to stop; it may end a little later, when its processes have gone.
    std::function<void()> stop;
  };

  // `quit` ends the application once the runs have stopped (empty: the application's quit). No
  // default arguments, so QML takes the process-wide instance through create().
  RunningWork(std::function<void()> quit, QObject* parent);

  static RunningWork* instance() { return ProcessSingleton<RunningWork>::instance(); }
  static RunningWork* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<RunningWork>::forQml(); }

  void add(Kind kind) { m_kinds.push_back(std::move(kind)); }
  void setQuitAction(std::function<void()> quit) { m_quit = std::move(quit); }

  Q_INVOKABLE bool anyRunning() const;
  Q_INVOKABLE QString quitQuestion() const { return quitQuestionText; }
  // Stops every run, waits (a few seconds at most) for them to end so their work folders are
  // removed, then quits.
  Q_INVOKABLE void stopAllAndQuit();

 private:
  void quitWhenStopped();

  std::vector<Kind> m_kinds;
  std::function<void()> m_quit;
  QTimer m_poll;
  int m_pollsLeft = 0;
};

}  // namespace kav
