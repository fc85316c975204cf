/*
 * Runs a program in a forked child and waits for it, turning its end into a single yes or no.
 */
#include "benchmarks/program.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace bench {

bool RunProgram(std::vector<std::string> arguments, const std::string& folder, const std::string& log,
                long* peakKilobytes) {
  std::vector<char*> words;
  for (std::string& argument : arguments) words.push_back(argument.data());
  words.push_back(nullptr);
  // Else the child would write what stands in our buffer a second time.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    // The folder is entered first, so a relative log path is resolved inside it. _exit leaves the
    // buffers and exit handlers copied from the parent alone.
    if (chdir(folder.c_str()) != 0 || !std::freopen(log.c_str(), "w", stdout) || dup2(1, 2) < 0) _exit(126);
    execv(words[0], words.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return false;
  if (peakKilobytes) *peakKilobytes = usage.ru_maxrss;
  // A child killed by a signal counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bench
