/*
 * Finds the address to count a request under by walking X-Forwarded-For from its right end, the
 * hop nearest to this server. Addresses are compared as text, so both the proxies and the hops
 * pass through Normalise first.
 */
#include "server/ClientAddress.h"

#include <arpa/inet.h>

#include <algorithm>

namespace kt::server {

ClientAddress::ClientAddress(const std::vector<std::string>& trustedProxies) {
  for (const auto& proxy : trustedProxies) {
    if (auto address = Normalise(proxy)) trusted_.push_back(std::move(*address));
  }
}

std::string ClientAddress::Of(std::string_view peer, std::string_view forwardedFor) const {
  // A peer that is not an IP address keeps its raw text, which matches no proxy, so the header is
  // then ignored.
  std::string client = Normalise(peer).value_or(std::string(peer));
  // With P and Q trusted, peer P and header "A, B, Q" give Q, then B, and stop there; A is never
  // read. If every hop is trusted, the leftmost is the result.
  while (Trusted(client) && !forwardedFor.empty()) {
    const size_t comma = forwardedFor.rfind(',');
    const std::string_view hop =
        comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1);
    forwardedFor = comma == std::string_view::npos ? std::string_view() : forwardedFor.substr(0, comma);
    const auto address = Normalise(hop);
    // A hop that is not an address: the proxy before it is the last one known.
    if (!address) break;
    client = *address;
  }
  return client;
}

std::optional<std::string> ClientAddress::Normalise(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // The constant counts the closing NUL, so a text of that length is already too long.
  if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return std::nullopt;
  const std::string copy(text);
  unsigned char bytes[16];
  char out[INET6_ADDRSTRLEN];
  if (inet_pton(AF_INET, copy.c_str(), bytes) == 1)
    return std::string(inet_ntop(AF_INET, bytes, out, sizeof out));
  if (inet_pton(AF_INET6, copy.c_str(), bytes) != 1) return std::nullopt;
  constexpr unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  if (std::equal(kMapped, kMapped + 12, bytes))
    return std::string(inet_ntop(AF_INET, bytes + 12, out, sizeof out));
  return std::string(inet_ntop(AF_INET6, bytes, out, sizeof out));
}

bool ClientAddress::Trusted(const std::string& address) const {
  return std::find(trusted_.begin(), trusted_.end(), address) != trusted_.end();
}

}  // namespace kt::server
