// Runs a piece of a test in a child process that file permissions bind: as root the child drops
// to "nobody", so a read-only file or folder is read-only there too.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testsupport {

// Runs `body` in the child; the problems it reports, "" for none. The folders it touches must be
// open to everyone.
inline std::string InUnprivilegedChild(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(pipeEnds[0]);
    std::string problems;
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) problems = "could not drop root";
    if (problems.empty()) problems = body();
    if (write(pipeEnds[1], problems.data(), problems.size()) < 0) _exit(2);
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string problems;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    problems.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    problems += " (the child died, status " + std::to_string(status) + ")";
  return problems;
}

}  // namespace testsupport
