/*
 * Sends diagnostics to the installed sink or, when there is none, to SDL's log. Info, Warning and
 * Error all pass through Write, which drops what lies below the minimum level. One mutex guards
 * both the sink and the level, and Write holds it while the sink runs, so a sink must not call Log
 * itself.
 */
#include "engine/platform/Log.h"

#include <SDL.h>

#include <mutex>
#include <string>

namespace kt {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Information;
  return level;
}

void WriteToSdl(LogLevel level, std::string_view message) {
  const SDL_LogPriority priority = level == LogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                                   : level == LogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                                : SDL_LOG_PRIORITY_INFO;
  // A string_view need not end in a null, which "%s" needs, hence the copy. Passing the message as
  // an argument keeps its percent signs from being read as formats.
  const std::string text(message);
  SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%s", text.c_str());
}

}  // namespace

void Log::Info(std::string_view message) {
  Write(LogLevel::Information, message);
}
void Log::Warning(std::string_view message) {
  Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
  Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(SinkMutex());
  if (level < MinimumLevel()) return;
  if (CurrentSink()) {
    CurrentSink()(level, message);
  } else {
    WriteToSdl(level, message);
  }
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  // An empty result means SDL's log was in use; passing it back to SetSink restores that.
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(SinkMutex());
  MinimumLevel() = level;
}

}  // namespace kt
