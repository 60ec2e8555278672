/*
 * Starts the server process, runs it until it is told to stop, and turns the outcome into an exit
 * code. main blocks the stop signals, sends the log to stderr and reads the settings; Serve then
 * opens the store, builds the service on it and the HTTP API on that, and stays in Run(). A second
 * thread waits for SIGTERM or SIGINT and calls Stop(), after which Serve joins it and returns.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "server/CommandLine.h"
#include "server/Crypto.h"
#include "server/HttpApi.h"
#include "server/JsonLogSink.h"
#include "server/Service.h"
#include "server/Store.h"

namespace {

using namespace kt;
using namespace kt::server;

// A name other than error or warning falls through to Information, so a misspelt level is not
// refused here.
LogLevel LevelOf(const std::string& name) {
  return name == "error" ? LogLevel::Error : name == "warning" ? LogLevel::Warning : LogLevel::Information;
}

// Each open connection is a descriptor; the usual soft limit of 1024 would cap them far below
// maxConnections.
void RaiseDescriptorLimit(const Config& config) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  // Read back because setrlimit may have failed; the check below needs the limit really in force.
  getrlimit(RLIMIT_NOFILE, &limit);
  // With maxConnections 1000, a limit below 1064 logs the warning; the server starts all the same.
  const auto wanted = static_cast<rlim_t>(config.maxConnections) + 64;
  if (limit.rlim_cur < wanted) {
    JsonLogSink::Event(LogLevel::Warning, {{"event", "descriptor_limit"},
                                           {"detail", "fewer descriptors than maxConnections needs"},
                                           {"limit", limit.rlim_cur},
                                           {"maxConnections", config.maxConnections}});
  }
}

int Serve(const Config& config) {
  Crypto::Initialize();
  RaiseDescriptorLimit(config);
  auto store = Store::Open(config);
  if (config.operatorKey.empty()) {
    JsonLogSink::Event(LogLevel::Warning,
                       {{"event", "operator_disabled"},
                        {"detail", "no operator key is set; title-data writes are refused"}});
  }
  // Locals are destroyed in reverse order, so the API goes before the service, and the service
  // before the store it was given.
  Service service(*store, config);
  HttpApi api(service, config);
  const int port = api.Bind(config.listenHost, config.listenPort);

  // Signals are taken by one thread with sigwait, so the stop runs outside a signal handler.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    JsonLogSink::Event(LogLevel::Information,
                       {{"event", "stopping"}, {"signal", signal == SIGTERM ? "SIGTERM" : "SIGINT"}});
    api.Stop();
  });
  JsonLogSink::Event(LogLevel::Information, {{"event", "listening"},
                                             {"address", config.listenHost},
                                             {"port", port},
                                             {"store", config.db.empty() ? "sqlite" : "postgresql"}});
  api.Run();
  // Run() also returns when listening fails; wake the signal thread in that case.
  // The signal thread takes the signal in sigwait; nothing is killed.
  pthread_kill(stopper.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  // A std::thread that is still joinable when destroyed ends the program, so it is joined before
  // leaving.
  stopper.join();
  JsonLogSink::Event(LogLevel::Information, {{"event", "stopped"}});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts, so all inherit it
  // Writing to a connection the peer has closed then fails with EPIPE instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  // Set before the options are read, so that bad settings are logged as JSON too.
  Log::SetSink(JsonLogSink(stderr));
  Config config;
  try {
    const CommandLine options(std::vector<std::string>(argv + 1, argv + argc));
    if (options.Help()) {
      std::fputs(CommandLine::Usage().c_str(), stdout);
      return 0;
    }
    options.Apply(config);
  } catch (const ConfigError& error) {
    JsonLogSink::Event(LogLevel::Error, {{"event", "bad_settings"}, {"detail", error.what()}});
    return 2;
  }
  Log::SetMinimumLevel(LevelOf(config.logLevel));
  try {
    return Serve(config);
  } catch (const std::exception& error) {
    JsonLogSink::Event(LogLevel::Error, {{"event", "cannot_start"}, {"detail", error.what()}});
    return 1;
  }
}
