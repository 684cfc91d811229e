#pragma once

class QProcess;

namespace kav {

// Ties a child process to this process's life: when this process ends, however it ends (a
// crash, SIGKILL), the child is ended too, so no encoder keeps writing for nobody. Call before
// starting the process. On Linux the child asks the kernel for a kill signal at its parent's
// death; elsewhere the process stays as it is until a job object takes this role on Windows.
void bindToParentLife(QProcess& process);

}  // namespace kav
