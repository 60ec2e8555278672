#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/server/support/ChildProcess.h"

namespace kt::test {

// kindtown-server started as its own process on a free port of 127.0.0.1, its log in a file.
class ServerProcess {
 public:
  // args come after "--listen 127.0.0.1:0"; waits until the server says it is listening and
  // throws std::runtime_error (with the log) when it does not.
  ServerProcess(const std::vector<std::string>& args, const std::string& logFile);

  int Port() const { return port_; }
  ChildProcess& Process() { return *process_; }
  // Every line of the log, each parsed as JSON (a line that is not JSON is kept as a JSON string).
  std::vector<nlohmann::json> LogLines() const;

  // Runs the program to its end with these arguments; returns the exit status.
  static int Run(const std::vector<std::string>& args, std::string* output);

 private:
  std::string logFile_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
};

}  // namespace kt::test
