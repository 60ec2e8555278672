/*
 * Checks which address ClientAddress takes as the client's, given the peer and the forwarded
 * header, and which texts count as an address at all.
 */
#include <gtest/gtest.h>

#include "server/ClientAddress.h"

namespace kt::server {
namespace {

TEST(ClientAddressTest, TheForwardedHeaderCountsOnlyBehindTrustedProxies) {
  const ClientAddress address({"10.0.0.1", "10.0.0.2", "::1"});
  struct Case {
    const char* peer;
    const char* forwardedFor;
    const char* client;
  };
  const Case cases[] = {
      {"192.0.2.9", "", "192.0.2.9"},
      {"192.0.2.9", "198.51.100.1", "192.0.2.9"},  // not a proxy: the header is the client's own text
      {"10.0.0.1", "", "10.0.0.1"},
      {"10.0.0.1", "198.51.100.1", "198.51.100.1"},
      {"10.0.0.1", "6.6.6.6, 198.51.100.1", "198.51.100.1"},
      {"10.0.0.1", "198.51.100.1, 10.0.0.2", "198.51.100.1"},  // two proxies in a row
      {"10.0.0.1", "10.0.0.2", "10.0.0.2"},                    // nothing beyond the proxies
      {"10.0.0.1", "garbage, 10.0.0.2", "10.0.0.2"},           // a broken hop stops the walk
      {"10.0.0.1", " 198.51.100.1 ", "198.51.100.1"},
      {"::1", "2001:DB8:0:0::1", "2001:db8::1"},
      {"::ffff:10.0.0.1", "::ffff:198.51.100.3", "198.51.100.3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(address.Of(c.peer, c.forwardedFor), c.client) << c.peer << " / " << c.forwardedFor;
}

TEST(ClientAddressTest, OnlyAddressesAreNormalised) {
  EXPECT_EQ(ClientAddress::Normalise("127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(ClientAddress::Normalise("0:0:0:0:0:0:0:1"), "::1");
  // Normalise takes a bare address only; a port, a prefix length, brackets or a host name makes it
  // return nothing.
  for (const char* bad : {"", "localhost", "10.0.0.1/24", "10.0.0.256", "1.2.3.4:80", "[::1]"})
    EXPECT_FALSE(ClientAddress::Normalise(bad).has_value()) << bad;
}

}  // namespace
}  // namespace kt::server
