#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt::server {

// Whom the per-address limits count: the connection's peer, unless the peer is one of the
// configured proxies; then the nearest address in X-Forwarded-For that is not a trusted proxy.
// A client can write anything into that header, so it is believed only from a trusted proxy,
// and only up to the first hop that is not one.
class ClientAddress {
 public:
  // Entries that are not IP addresses are left out (Config::Validate refuses them).
  explicit ClientAddress(const std::vector<std::string>& trustedProxies);

  std::string Of(std::string_view peer, std::string_view forwardedFor) const;

  // The canonical text of an IPv4 or IPv6 address (an IPv4-mapped IPv6 address as IPv4), or none.
  static std::optional<std::string> Normalise(std::string_view text);

 private:
  bool Trusted(const std::string& address) const;

  std::vector<std::string> trusted_;
};

}  // namespace kt::server
