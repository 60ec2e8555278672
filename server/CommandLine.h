#pragma once
#include <optional>
#include <string>
#include <vector>

#include "server/Config.h"

namespace kt::server {

// The options of kindtown-server. Throws ConfigError on an unknown or incomplete option.
class CommandLine {
 public:
  explicit CommandLine(const std::vector<std::string>& args);

  bool Help() const { return help_; }
  // Reads the --config file, then the environment, then the options given here, into config.
  void Apply(Config& config) const;

  static std::string Usage();

 private:
  bool help_ = false;
  std::optional<std::string> listen_;
  std::optional<std::string> dataDir_;
  std::optional<std::string> db_;
  std::optional<std::string> configFile_;
};

}  // namespace kt::server
