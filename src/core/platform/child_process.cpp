#include "child_process.h"

#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace kav {

void bindToParentLife(QProcess& process) {
#ifdef Q_OS_LINUX
  const pid_t parent = ::getpid();
  // Runs in the child between fork and exec: only async-signal-safe calls belong here.
  process.setChildProcessModifier([parent] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before the request took effect; the signal would never come.
    if (::getppid() != parent) ::_exit(127);
  });
#else
  // Windows: a job object with JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE belongs here; other systems
  // rely on the engine stopping its runs when it goes away.
  Q_UNUSED(process)
#endif
}

}  // namespace kav
