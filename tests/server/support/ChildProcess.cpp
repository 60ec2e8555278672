/*
 * Starts programs with posix_spawnp, sends their output to a file and collects their exit status
 * exactly once. Wait and Poll both store the decoded status and set finished_, and every later
 * call relies on that flag instead of the pid.
 */
#include "tests/server/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace kt::test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& outputFile) {
  // These pointers refer to the strings in argv, which must stay alive until the spawn call; the
  // null marks the end of the list.
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Must come after stdout is opened: stderr then shares the same open file and offset, and the
  // two streams do not overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // The child starts with no signals blocked, whatever the test process has blocked.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  // A name without a slash is looked up in PATH. The call returns the error number itself and does
  // not use errno.
  const int error = posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProcess::~ChildProcess() {
  if (!finished_) {
    // The kill must come first or Wait could block forever; the wait then removes the zombie.
    Signal(SIGKILL);
    Wait();
  }
}

void ChildProcess::Signal(int signal) const {
  // Once the process has been collected, the system may give its pid to another one, which must
  // not get the signal.
  if (!finished_) kill(pid_, signal);
}

namespace {

int Decode(int status) {
  // A process ended by SIGKILL, signal 9, gives 137.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

int ChildProcess::Wait() {
  if (finished_) return status_;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  finished_ = true;
  status_ = Decode(status);
  return status_;
}

std::optional<int> ChildProcess::Poll() {
  if (finished_) return status_;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child is still running.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  finished_ = true;
  status_ = Decode(status);
  return status_;
}

int ChildProcess::Run(const std::vector<std::string>& argv, std::string* output) {
  char name[] = "kt-run-XXXXXX";
  const auto path = std::filesystem::temp_directory_path() / name;
  std::string file = path.string();
  // mkstemp creates the file and replaces the X characters in place, so file then holds the real
  // name.
  const int fd = mkstemp(file.data());
  if (fd < 0) throw std::runtime_error("cannot make a temporary file");
  close(fd);
  int status = 0;
  {
    ChildProcess child(argv, file);
    status = child.Wait();
  }
  if (output != nullptr) {
    // Read only after the child has ended, so its output is complete.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    *output = text.str();
  }
  std::filesystem::remove(file);
  return status;
}

}  // namespace kt::test
