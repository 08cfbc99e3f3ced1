// Running a check as a user whom file modes bind, for unit tests of
// refusals: root may write any file, so a refusal shows only without root.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Gives 0 when `check` gave true, run as a user whom file modes bind: when
// the tests run as root, in a child process that gave up root's rights (77
// when it could not).
template <typename Check>
int RunUnprivileged(Check check) {
  if (::geteuid() != 0) return check() ? 0 : 1;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return 2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

}  // namespace testsupport
