/*
 * Starts a child in its own process group, watches for its end and stops the group as a whole.
 * start() prepares everything before the fork, then watches the child through a pid descriptor or,
 * failing that, a timer; both lead to reap(). reap() collects the status, marks the child as ended
 * and emits finished(), so an event loop must run for the end to be noticed. The ended flag also
 * tells kill() when the pid may no longer be used.
 */
#include "core/platform/process_tree.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kav {

namespace {

// Where the child's end of the channel is parked before it becomes 3 and 4.
constexpr int stagingDescriptor = 200;

// The pointers refer into `strings`, which must stay alive and unchanged while they are used. The
// closing null marks the end of the list for exec.
std::vector<char*> cStrings(const std::vector<QByteArray>& strings) {
  std::vector<char*> pointers;
  for (const QByteArray& s : strings) pointers.push_back(const_cast<char*>(s.constData()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProcessTree::ProcessTree(QObject* parent) : QObject(parent) {}

ProcessTree::~ProcessTree() {
  kill();
  // Blocks until the killed child is collected, so that no zombie stays behind; finished() is not
  // emitted on this path.
  if (m_pid > 0 && !m_ended) ::waitpid(m_pid, &m_status, 0);
  m_ended = true;
  if (m_pidFd >= 0) ::close(m_pidFd);
  if (m_channel >= 0) ::close(m_channel);
}

// True means only that the fork worked. A program that cannot be executed shows up later, as
// finished() with exit code 127.
bool ProcessTree::start(const Launch& launch) {
  // By convention the first argument is the program itself.
  std::vector<QByteArray> argumentBytes{QFile::encodeName(launch.program)};
  for (const QString& argument : launch.arguments) argumentBytes.push_back(argument.toLocal8Bit());
  std::vector<QByteArray> environmentBytes;
  for (const QString& entry : launch.environment) environmentBytes.push_back(entry.toLocal8Bit());
  std::vector<char*> argv = cStrings(argumentBytes);
  std::vector<char*> envp = cStrings(environmentBytes);
  const QByteArray program = QFile::encodeName(launch.program);

  const int nowhere = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  // A log that cannot be opened does not stop the start: the child's standard error then goes to
  // /dev/null.
  const int errors = launch.errorLog.isEmpty()
                         ? -1
                         : ::open(QFile::encodeName(launch.errorLog).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (nowhere < 0) {
    m_error = QStringLiteral("cannot open /dev/null");
    return false;
  }
  uid_t uid = 0;
  gid_t gid = 0;
  const bool switchUser = !launch.user.isEmpty() && ::geteuid() == 0;
  if (switchUser) {
    const passwd* account = ::getpwnam(launch.user.toLocal8Bit().constData());
    if (!account || account->pw_uid == 0) {
      m_error = QStringLiteral("there is no ordinary user \"%1\" to run %2 as").arg(launch.user, launch.program);
      ::close(nowhere);
      if (errors >= 0) ::close(errors);
      return false;
    }
    // Copied out because getpwnam returns shared storage that a later lookup may overwrite. The
    // lookup itself must come before the fork, as it is not async-signal-safe.
    uid = account->pw_uid;
    gid = account->pw_gid;
  }
  int channel[2] = {-1, -1};
  if (launch.channel && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) {
    m_error = QStringLiteral("cannot open a channel to %1").arg(launch.program);
    ::close(nowhere);
    if (errors >= 0) ::close(errors);
    return false;
  }
  // Taken before the fork so that the child can tell whether it has since been handed to another
  // parent.
  const pid_t parent = ::getpid();
  const int theirs = channel[1];
  const bool ownEnvironment = !launch.environment.isEmpty();

  // Only async-signal-safe calls between fork and exec: everything above was prepared for it.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);  // the parent died before the line above
    ::signal(SIGPIPE, SIG_DFL);
    // The signal mask survives exec, so signals blocked in this thread would stay blocked in the
    // new program.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::dup2(nowhere, 0);
    ::dup2(nowhere, 1);
    ::dup2(errors >= 0 ? errors : nowhere, 2);
    unsigned firstToClose = 3;
    if (theirs >= 0) {
      // Moved up first: the end may itself be 3 or 4.
      ::fcntl(theirs, F_DUPFD, stagingDescriptor);
      ::dup2(stagingDescriptor, 3);
      ::dup2(stagingDescriptor, 4);
      // Descriptors 3 and 4 are the channel now and must survive the closing below; without a
      // channel, closing starts at 3.
      firstToClose = 5;
    }
    ::close_range(firstToClose, ~0U, 0);
    // The user is changed last, since giving up root also gives up the right to change groups.
    // Exit code 126 marks a failure here, 127 one to execute.
    if (switchUser && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(126);
    if (ownEnvironment)
      ::execve(program.constData(), argv.data(), envp.data());
    else
      ::execv(program.constData(), argv.data());
    ::_exit(127);
  }
  ::close(nowhere);
  if (errors >= 0) ::close(errors);
  // With this copy left open, reading from the channel would not report its end when the child is
  // gone.
  if (theirs >= 0) ::close(theirs);
  if (pid < 0) {
    if (channel[0] >= 0) ::close(channel[0]);
    m_error = QStringLiteral("cannot start %1: %2").arg(launch.program, QString::fromLocal8Bit(::strerror(errno)));
    return false;
  }
  m_channel = channel[0];
  // Set from both sides: a kill right after start must not miss the group.
  ::setpgid(pid, pid);
  m_pid = pid;
  // A pid descriptor becomes readable when the process ends, which lets the event loop report it
  // without a SIGCHLD handler.
  m_pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (m_pidFd >= 0) {
    m_exitNotifier = new QSocketNotifier(m_pidFd, QSocketNotifier::Read, this);
    connect(m_exitNotifier, &QSocketNotifier::activated, this, &ProcessTree::reap);
  } else {
    // Kernels before 5.3: ask now and then.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &ProcessTree::reap);
    poll->start(50);
  }
  return true;
}

void ProcessTree::reap() {
  if (m_ended) return;
  siginfo_t info{};
  // WNOWAIT only looks and leaves the child unreaped; with WNOHANG, a zero si_pid means it is
  // still running.
  if (::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0) return;
  // Helpers the child left behind go with it, while its unreaped pid still keeps the group's
  // number from being given to anyone else.
  ::kill(-m_pid, SIGKILL);
  ::waitpid(m_pid, &m_status, 0);
  // Set before the signal, so a slot on finished() already sees isRunning() as false and the
  // status filled in.
  m_ended = true;
  // The descriptor stays readable after the child's end and would wake the event loop again and
  // again.
  if (m_exitNotifier) m_exitNotifier->setEnabled(false);
  emit finished();
}

// Only sends the signal and returns; isRunning() stays true until reap() has collected the child.
void ProcessTree::kill() {
  // Once reaped, the number may belong to someone else; reap() stopped the group before that.
  if (m_pid <= 0 || m_ended) return;
  ::kill(-m_pid, SIGKILL);
  ::kill(m_pid, SIGKILL);
}

QString programBehindLauncher(const QString& program) {
  QFile file(program);
  // Anything over 64 KiB is taken for a real binary rather than a script and is not read.
  if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024) return program;
  const QByteArray text = file.readAll();
  if (!text.startsWith("#!")) return program;
  const QString name = QFileInfo(program).fileName();
  // A word runs from a slash to the next space or quote, so `exec "/usr/lib/x/tool" "$@"` yields
  // /usr/lib/x/tool.
  static const QRegularExpression word(QStringLiteral("(/[^\\s\"']+)"));
  for (const auto& match : word.globalMatch(QString::fromLocal8Bit(text))) {
    const QFileInfo candidate(match.captured(1));
    // Canonical paths are compared so that a script naming itself, even through a symbolic link,
    // is not returned as its own target. The first match wins.
    if (candidate.fileName() == name && candidate.isExecutable() && candidate.canonicalFilePath() != QFileInfo(program).canonicalFilePath())
      return candidate.absoluteFilePath();
  }
  return program;
}

}  // namespace kav

#include "moc_process_tree.cpp"
