#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kt::server {

// The few libsodium operations the server needs, over byte strings.
class Crypto {
 public:
  // Throws std::runtime_error when libsodium cannot start; safe to call more than once.
  static void Initialize();

  static std::string RandomBytes(size_t count);
  static std::string ToHex(std::string_view bytes);
  static std::optional<std::string> FromHex(std::string_view hex);
  static std::string ToBase64Url(std::string_view bytes);
  static std::optional<std::string> FromBase64Url(std::string_view text);
  // BLAKE2b-256 keyed with key (16 to 64 bytes).
  static std::string KeyedHash(std::string_view key, std::string_view message);
  // Lengths are not secret; for equal lengths the time does not depend on the contents.
  static bool ConstantTimeEqual(std::string_view a, std::string_view b);
};

}  // namespace kt::server
