#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace kt::test {

// A program started without a shell; its output goes to a file. A process still running when
// the object dies is killed.
class ChildProcess {
 public:
  // Throws std::runtime_error when the program cannot be started.
  ChildProcess(const std::vector<std::string>& argv, const std::string& outputFile);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t Pid() const { return pid_; }
  void Signal(int signal) const;
  // The exit status, or 128 + the signal that ended it.
  int Wait();
  // The exit status when the process has ended, without waiting.
  std::optional<int> Poll();

  // Runs to the end; returns the exit status and leaves stdout and stderr in output.
  static int Run(const std::vector<std::string>& argv, std::string* output = nullptr);

 private:
  pid_t pid_ = -1;
  bool finished_ = false;
  int status_ = 0;
};

}  // namespace kt::test
