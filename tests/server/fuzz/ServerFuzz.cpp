// Feeds arbitrary bytes through every check the handlers apply to bodies, path segments, query
// values and headers, and through the log line writer that sees the raw paths. The first byte
// picks the check; whatever does not pass must be refused with an ApiError, never crash.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "server/ApiError.h"
#include "server/Config.h"
#include "server/Crypto.h"
#include "server/DisplayName.h"
#include "server/JsonLogSink.h"
#include "server/RequestParser.h"
#include "server/SessionTicket.h"

namespace {

using namespace kt::server;

void Check(uint8_t selector, std::string_view input) {
  static const Config config;
  static const RequestParser parser(config.limits, config.statistics);
  switch (selector % 15) {
    case 0:
      parser.Login(input);
      break;
    case 1:
      (void)parser.Name(input).Key();
      break;
    case 2:
      parser.StatisticsUpdate(input);
      break;
    case 3:
      parser.UserData(input);
      break;
    case 4:
      parser.TitleData(input);
      break;
    case 5:
      parser.Keys(input);
      break;
    case 6:
      parser.PlayerId(input);
      break;
    case 7:
      parser.StatisticName(input);
      break;
    case 8: {
      const size_t split = input.find('&');
      parser.LeaderboardPaging(input.substr(0, split),
                               split == std::string_view::npos ? "" : input.substr(split + 1));
      break;
    }
    case 9:
      if (auto ticket = SessionTicket::Parse(RequestParser::BearerToken(input))) {
        ticket->Matches("00112233445566778899aabbccddeeff", std::string(64, 'a'));
      }
      break;
    case 10:
      if (auto name = DisplayName::Parse(input)) {
        // A stored name must pass the rules again unchanged.
        auto again = DisplayName::Parse(name->Text());
        if (!again || again->Text() != name->Text() || again->Key() != name->Key()) __builtin_trap();
      }
      break;
    case 11: {
      const std::string line = JsonLogSink::Line(kt::LogLevel::Information, input, {});
      if (!nlohmann::json::accept(line)) __builtin_trap();
      break;
    }
    case 12: {
      Config settings;
      const auto parsed = nlohmann::json::parse(input, nullptr, false);
      if (!parsed.is_discarded()) settings.ApplyJson(parsed);
      break;
    }
    case 13:
      (void)Crypto::FromHex(input);
      (void)Crypto::FromBase64Url(input);
      break;
    case 14:
      (void)parser.Neighbours(input);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    Crypto::Initialize();
    kt::Log::SetSink([](kt::LogLevel, std::string_view) {});
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  try {
    Check(data[0], std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  } catch (const ApiError&) {
  } catch (const ConfigError&) {
  }
  return 0;
}
