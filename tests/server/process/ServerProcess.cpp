/*
 * Starts the server program as a child process and learns from its log file when it is ready and
 * on which port. The constructor rereads the log through LogLines until a "listening" event
 * appears, the process ends or a minute has passed.
 */
#include "tests/server/process/ServerProcess.h"

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace kt::test {

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::string& logFile)
    : logFile_(logFile) {
  std::vector<std::string> argv = {KT_SERVER_BINARY, "--listen", "127.0.0.1:0"};
  argv.insert(argv.end(), args.begin(), args.end());
  process_ = std::make_unique<ChildProcess>(argv, logFile);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Poll ends the wait as soon as the server exits, so a failed start is reported at once with its
  // log.
  while (std::chrono::steady_clock::now() < deadline && !process_->Poll()) {
    for (const auto& line : LogLines()) {
      if (line.is_object() && line.value("event", "") == "listening") {
        port_ = line.value("port", 0);
        return;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string log;
  for (const auto& line : LogLines()) log += line.dump() + "\n";
  throw std::runtime_error("kindtown-server did not start:\n" + log);
}

std::vector<nlohmann::json> ServerProcess::LogLines() const {
  std::vector<nlohmann::json> lines;
  std::ifstream in(logFile_);
  std::string text;
  while (std::getline(in, text)) {
    // Parsing without exceptions matters because the log may be read while the server is still
    // writing; a half-written line becomes a JSON string, which the is_object check above skips.
    auto line = nlohmann::json::parse(text, nullptr, false);
    lines.push_back(line.is_discarded() ? nlohmann::json(text) : line);
  }
  return lines;
}

int ServerProcess::Run(const std::vector<std::string>& args, std::string* output) {
  std::vector<std::string> argv = {KT_SERVER_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return ChildProcess::Run(argv, output);
}

}  // namespace kt::test
