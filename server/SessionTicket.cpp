/*
 * Makes and checks session tickets. Issue returns the text for the client together with the salt
 * and hash for the store; Parse checks only the shape of a ticket, so a parsed one proves nothing
 * until Matches has compared its secret.
 */
#include "server/SessionTicket.h"

#include "server/Crypto.h"

namespace kt::server {
namespace {

constexpr size_t kIdBytes = 16;
constexpr size_t kSecretBytes = 32;
constexpr size_t kSaltBytes = 16;
// At 6 bits a character, 128 bits need 22 characters and 256 bits need 43, so a ticket has 22 + 1
// + 43 = 66.
constexpr size_t kIdChars = 22;      // base64url of 16 bytes
constexpr size_t kSecretChars = 43;  // base64url of 32 bytes

bool IsBase64Url(std::string_view text) {
  for (char c : text) {
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

SessionTicket::Issued SessionTicket::Issue() {
  const std::string id = Crypto::ToBase64Url(Crypto::RandomBytes(kIdBytes));
  const std::string secret = Crypto::RandomBytes(kSecretBytes);
  const std::string salt = Crypto::RandomBytes(kSaltBytes);
  // The hash covers the raw secret, which is why Parse decodes it.
  return Issued{id + "." + Crypto::ToBase64Url(secret), id, Crypto::ToHex(salt),
                Crypto::ToHex(Crypto::KeyedHash(salt, secret))};
}

std::optional<SessionTicket> SessionTicket::Parse(std::string_view text) {
  if (text.size() != kIdChars + 1 + kSecretChars || text[kIdChars] != '.') return std::nullopt;
  const std::string_view id = text.substr(0, kIdChars);
  const std::string_view secret_text = text.substr(kIdChars + 1);
  if (!IsBase64Url(id) || !IsBase64Url(secret_text)) return std::nullopt;
  auto secret = Crypto::FromBase64Url(secret_text);
  if (!secret || secret->size() != kSecretBytes) return std::nullopt;
  return SessionTicket(std::string(id), std::move(*secret));
}

bool SessionTicket::Matches(std::string_view saltHex, std::string_view hashHex) const {
  const auto salt = Crypto::FromHex(saltHex);
  const auto stored = Crypto::FromHex(hashHex);
  // Unreadable stored hex counts as no match, not as an error.
  if (!salt || !stored || salt->size() != kSaltBytes) return false;
  return Crypto::ConstantTimeEqual(Crypto::KeyedHash(*salt, secret_), *stored);
}

}  // namespace kt::server
