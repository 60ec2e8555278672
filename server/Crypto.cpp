/*
 * Wraps libsodium for random bytes, hex, URL-safe base64, keyed hashing and comparison, with
 * strings holding raw bytes that may include zeros. Initialize must have run before the others are
 * used. The decoders answer nullopt for malformed text, while KeyedHash throws on a key of the
 * wrong length.
 */
#include "server/Crypto.h"

#include <sodium.h>

#include <stdexcept>

namespace kt::server {

void Crypto::Initialize() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

std::string Crypto::RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  randombytes_buf(bytes.data(), bytes.size());
  return bytes;
}

std::string Crypto::ToHex(std::string_view bytes) {
  // The extra byte is for the zero that libsodium writes after the text; pop_back removes it.
  std::string hex(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  hex.pop_back();
  return hex;
}

std::optional<std::string> Crypto::FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes(hex.size() / 2, '\0');
  size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, libsodium stops at the first character that is not hex and still returns
  // success, so end must be compared with the end of the input.
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), hex.data(), hex.size(),
                     nullptr, &length, &end) != 0 ||
      end != hex.data() + hex.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

std::string Crypto::ToBase64Url(std::string_view bytes) {
  constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  // The length macro counts the closing zero: 32 bytes need a buffer of 44, and 43 characters
  // remain.
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), variant);
  text.resize(text.size() - 1);
  return text;
}

std::optional<std::string> Crypto::FromBase64Url(std::string_view text) {
  // Large enough for the decoded bytes: 43 characters give a buffer of 33, cut to the 32 written.
  std::string bytes(text.size() * 3 / 4 + 1, '\0');
  size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                        text.size(), nullptr, &length, &end, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

std::string Crypto::KeyedHash(std::string_view key, std::string_view message) {
  // Checked before the call because an empty key would make libsodium compute an unkeyed hash.
  if (key.size() < crypto_generichash_KEYBYTES_MIN || key.size() > crypto_generichash_KEYBYTES_MAX) {
    throw std::invalid_argument("hash key of the wrong length");
  }
  std::string out(crypto_generichash_BYTES, '\0');
  crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), out.size(),
                     reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                     reinterpret_cast<const unsigned char*>(key.data()), key.size());
  return out;
}

// Sizes are compared first because sodium_memcmp takes one length for both.
bool Crypto::ConstantTimeEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace kt::server
