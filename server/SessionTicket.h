#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kt::server {

// A session ticket is "<session id>.<secret>": the id (128 random bits) finds the session by
// index, the secret (256 random bits) proves it. The store keeps only a salted hash of the
// secret, so a copy of the store grants nothing.
class SessionTicket {
 public:
  struct Issued {
    std::string ticket;  // handed to the client once, never stored or logged
    std::string sessionId;
    std::string saltHex;
    std::string hashHex;
  };

  static Issued Issue();
  // The ticket text as the client sends it; nullopt when it cannot be one.
  static std::optional<SessionTicket> Parse(std::string_view text);

  const std::string& SessionId() const { return sessionId_; }
  bool Matches(std::string_view saltHex, std::string_view hashHex) const;

 private:
  SessionTicket(std::string sessionId, std::string secret)
      : sessionId_(std::move(sessionId)), secret_(std::move(secret)) {}

  std::string sessionId_;
  std::string secret_;
};

}  // namespace kt::server
