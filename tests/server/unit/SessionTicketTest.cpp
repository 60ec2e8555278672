/*
 * Checks that a ticket can be proved against the salt and hash issued with it and against no
 * others. Issue yields the ticket text, a session id, a salt and a hash; Parse takes the text
 * apart again, and Matches compares its secret with a stored salt and hash. The ticket carries the
 * session id and, after a dot, the secret.
 */
#include <gtest/gtest.h>

#include <set>

#include "server/Crypto.h"
#include "server/SessionTicket.h"

namespace kt::server {
namespace {

class SessionTicketTest : public testing::Test {
 protected:
  // gtest runs this before each test, so the crypto setup is done before the first Issue.
  void SetUp() override { Crypto::Initialize(); }
};

TEST_F(SessionTicketTest, IssuedTicketMatchesItsOwnRecordOnly) {
  const auto first = SessionTicket::Issue();
  const auto second = SessionTicket::Issue();
  const auto parsed = SessionTicket::Parse(first.ticket);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->SessionId(), first.sessionId);
  EXPECT_TRUE(parsed->Matches(first.saltHex, first.hashHex));
  EXPECT_FALSE(parsed->Matches(second.saltHex, second.hashHex));
  // Salt and hash belong together: mixing those of two tickets must fail both ways.
  EXPECT_FALSE(parsed->Matches(first.saltHex, second.hashHex));
  EXPECT_FALSE(parsed->Matches(second.saltHex, first.hashHex));
  EXPECT_FALSE(parsed->Matches("", ""));
  EXPECT_FALSE(parsed->Matches("zz", first.hashHex));
  // What the store keeps gives the secret away nowhere.
  const std::string secret = first.ticket.substr(first.ticket.find('.') + 1);
  EXPECT_EQ(first.hashHex.find(secret), std::string::npos);
  EXPECT_NE(first.ticket.find(first.sessionId), std::string::npos);
}

TEST_F(SessionTicketTest, EveryChangedCharacterOfTheSecretFails) {
  const auto issued = SessionTicket::Issue();
  const size_t dot = issued.ticket.find('.');
  // Only the part after the dot is changed, so the session id stays valid and a refusal is due to
  // the secret.
  for (size_t i = dot + 1; i < issued.ticket.size(); ++i) {
    std::string changed = issued.ticket;
    // An 'A' becomes 'B' and everything else 'A', so the character really differs each time.
    changed[i] = changed[i] == 'A' ? 'B' : 'A';
    const auto parsed = SessionTicket::Parse(changed);
    // Changing the last character may only flip padding bits, which base64 decoding refuses or
    // which leave the same bytes; either way it must not match another secret.
    if (parsed && parsed->Matches(issued.saltHex, issued.hashHex)) {
      EXPECT_EQ(i, issued.ticket.size() - 1) << "position " << i;
    }
  }
}

TEST_F(SessionTicketTest, MalformedTextsAreRefused) {
  const auto issued = SessionTicket::Issue();
  const std::string ticket = issued.ticket;
  // replace edits in place, hence the copies of ticket. The one-for-one replacements keep the
  // length, so it is the character that must be refused. The zero byte is passed as a std::string
  // because "\0" as a C string is empty and would delete a character instead.
  const std::string cases[] = {
      "",
      "abc",
      ticket.substr(1),
      ticket + "A",
      std::string(ticket).replace(22, 1, "-"),
      std::string(ticket).replace(3, 1, "+"),
      std::string(ticket).replace(40, 1, "/"),
      std::string(ticket).replace(5, 1, "\xff"),
      std::string(ticket).replace(30, 1, std::string(1, '\0')),
      std::string(66, '.'),
  };
  for (const auto& text : cases) EXPECT_FALSE(SessionTicket::Parse(text)) << text;
}

TEST_F(SessionTicketTest, TicketsAreDistinct) {
  std::set<std::string> tickets;
  std::set<std::string> ids;
  for (int i = 0; i < 1000; ++i) {
    const auto issued = SessionTicket::Issue();
    tickets.insert(issued.ticket);
    ids.insert(issued.sessionId);
  }
  EXPECT_EQ(tickets.size(), 1000u);
  EXPECT_EQ(ids.size(), 1000u);
}

}  // namespace
}  // namespace kt::server
