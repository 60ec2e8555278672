#pragma once
#include <functional>
#include <string_view>

namespace kt {

enum class LogLevel { Information, Warning, Error };

// Diagnostics at three levels. By default they go to SDL's log (logcat on Android, stderr on
// the desktop); tests and tools can route them elsewhere with a sink.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Replaces the destination; returns the previous one so a scope can restore it.
  static Sink SetSink(Sink sink);
  // Messages below this level are dropped (the headless driver keeps only warnings and errors).
  static void SetMinimumLevel(LogLevel level);
};

}  // namespace kt
