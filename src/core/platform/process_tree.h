#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <utility>

class QSocketNotifier;

namespace kav {

// A child started in a process group of its own, so that it is stopped with everything it
// started (a browser's helper processes too), and that dies with this process even when this
// process is killed outright.
class ProcessTree : public QObject {
  Q_OBJECT
 public:
  struct Launch {
    QString program;  // an absolute path
    QStringList arguments;
    QStringList environment;  // "NAME=value"; empty keeps this process's own
    QString errorLog;         // standard error goes to this file; standard input and output to nowhere
    // A two-way channel the child reads as descriptor 3 and writes as 4 (what Chromium's
    // --remote-debugging-pipe expects); this end is takeChannel()'s. The child has no other
    // descriptors beyond the standard three.
    bool channel = false;
    QString user;  // when this process is root: the child becomes this user, groups dropped
  };

  explicit ProcessTree(QObject* parent = nullptr);
  // Kills the whole group.
  ~ProcessTree() override;

  // False with errorString() when the child could not be made.
  bool start(const Launch& launch);
  void kill();
  bool isRunning() const { return m_pid > 0 && !m_ended; }
  // The wait status of the child (as waitpid gives it), once finished() came.
  int waitStatus() const { return m_status; }
  QString errorString() const { return m_error; }
  // This side of the channel (a local stream socket), once; -1 without one.
  int takeChannel() { return std::exchange(m_channel, -1); }

 signals:
  void finished();

 private:
  void reap();

  pid_t m_pid = 0;
  bool m_ended = false;
  int m_status = 0;
  int m_pidFd = -1;
  int m_channel = -1;
  QSocketNotifier* m_exitNotifier = nullptr;
  QString m_error;
};

// The program a launcher script runs, when `program` is a script whose words include an absolute
// path of an executable with its own name (Debian's chromium-headless-shell is such a script, and
// a signal to it would not reach the browser). Otherwise `program` itself.
QString programBehindLauncher(const QString& program);

}  // namespace kav
