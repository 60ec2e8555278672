/*
 * Sends injection texts, broken UTF-8, malformed JSON, oversize bodies and bad HTTP framing to the
 * API, and checks that they are refused with the expected code or stored unchanged. SetUp gives
 * one player a name and 5 Coins, and the tests end with ExpectIntact, which reads that state back,
 * so a request that did damage shows up as a changed name, value or board. The framing test writes
 * raw bytes to a socket, because a client that frames its messages properly could not produce
 * those requests; the other tests use ApiClient.
 */
#include <httplib.h>

#include "tests/server/api/ApiTest.h"
#include "tests/server/support/RawConnection.h"

namespace kt::test {
namespace {

using nlohmann::json;

// Set as the server's operator key in SetUp and sent as X-Operator-Key, so that title-data writes
// get past the key check and reach the checks on the text itself.
constexpr const char* kHostileOperatorKey = "hostile-input-operator-key";

// Texts that try to change what SQL, a path or a log line does.
const std::vector<std::string> kHostileTexts = {
    "'; DROP TABLE players; --",
    "\" OR \"1\"=\"1",
    "Robert'); DELETE FROM statistics WHERE ('1'='1",
    "1; UPDATE players SET display_name='x'",
    "$1 $2 ?1 ? :name",
    "\\'; SELECT pg_sleep(10); --",
    "../../../etc/passwd",
    "%00%27%22",
    "<script>alert(1)</script>",
    "${jndi:ldap://127.0.0.1/x}",
    "line\nbreak\r\n{\"level\":\"error\"}",
};

class HostileInputTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so without this
    // check the lines below would go on using a backend that may not be there.
    if (IsSkipped() || HasFailure()) return;
    Backend([](server::Config& c) {
      c.operatorKey = kHostileOperatorKey;
      c.rateLimit.burst = 100000;  // these tests send hundreds of requests on one ticket
    });
    me_ = Client().NewPlayer("Careful Kid");
    Client().Call("PUT", PlayerPath(me_, "statistics"), me_.ticket,
                  {{"statistics", {{{"name", "Coins"}, {"value", 5}}}}});
  }

  // Everything still there and working after the attack.
  void ExpectIntact() {
    const Reply profile = Client().Call("GET", PlayerPath(me_, "profile"), me_.ticket);
    ASSERT_EQ(profile.status, 200) << profile.text;
    EXPECT_EQ(profile.body["displayName"], "Careful Kid");
    EXPECT_EQ(profile.body["statistics"], json::parse(R"([{"name":"Coins","value":5}])"));
    // Only me_ has Coins, so one entry means that no board row was lost and none was added.
    EXPECT_EQ(Client().Call("GET", "/v1/leaderboards/Coins", me_.ticket).body["entries"].size(), 1u);
  }

  TestPlayer me_;
};
KT_BOTH_STORES(HostileInputTest);

TEST_P(HostileInputTest, InjectionInValuesIsStoredAsPlainText) {
  ApiClient& client = Client();
  for (size_t i = 0; i < kHostileTexts.size(); ++i) {
    // The key stays plain, Key0 to Key10 for the 11 texts, so the value is the only hostile part
    // and no round overwrites another.
    const std::string key = "Key" + std::to_string(i);
    const std::string& text = kHostileTexts[i];
    ASSERT_EQ(client.Call("PUT", PlayerPath(me_, "user-data"), me_.ticket, {{"data", {{key, text}}}}).status,
              200);
    ASSERT_EQ(client
                  .Send("PUT", "/v1/title-data", json{{"data", {{key, text}}}}.dump(),
                        {{"X-Operator-Key", kHostileOperatorKey}})
                  .status,
              200);
    EXPECT_EQ(client.Call("GET", PlayerPath(me_, "user-data") + "?keys=" + key, me_.ticket).body["data"][key],
              text);
    EXPECT_EQ(client.Call("GET", "/v1/title-data?keys=" + key, me_.ticket).body["data"][key], text);
  }
  // NUL cannot be kept by every store, so it is refused rather than cut short.
  const std::string nul("nul\0byte", 8);
  // The explicit length of 8 counts the NUL; without it the string would end after "nul" and the
  // case would test nothing.
  EXPECT_EQ(client.Call("PUT", PlayerPath(me_, "user-data"), me_.ticket, {{"data", {{"Nul", nul}}}}).Error(),
            "invalid_text");
  EXPECT_EQ(client
                .Send("PUT", "/v1/title-data", json{{"data", {{"Nul", nul}}}}.dump(),
                      {{"X-Operator-Key", kHostileOperatorKey}})
                .Error(),
            "invalid_text");
  // A refused write must leave nothing behind, not even the part before the NUL. A key that does
  // not exist is left out of the answer, so data is an empty object.
  EXPECT_EQ(client.Call("GET", PlayerPath(me_, "user-data") + "?keys=Nul", me_.ticket).body["data"],
            json::object());
  ExpectIntact();
}

TEST_P(HostileInputTest, InjectionInNamesKeysAndIdsIsRefused) {
  ApiClient& client = Client();
  std::vector<std::string> texts = kHostileTexts;
  texts.emplace_back("nul\0byte", 8);
  for (const std::string& text : texts) {
    // Percent-encoding lets spaces, slashes, quotes and line breaks travel inside a URL, so the
    // server meets the raw text only after decoding it.
    const std::string query = httplib::detail::encode_query_param(text);
    struct Attempt {
      std::string method;
      std::string path;
      json body;
      std::string error;
      ApiClient::Headers headers;
    };
    // Puts the text in one field per attempt and keeps the rest valid, so the expected code names
    // the field at fault. For example, the title attempt sends a well-formed device id, since
    // otherwise invalid_device_id could come first.
    const std::vector<Attempt> attempts = {
        {"POST",
         "/v1/login",
         {{"deviceId", text}, {"titleId", "KindTown"}, {"createAccount", true}},
         "invalid_device_id",
         {}},
        {"POST",
         "/v1/login",
         {{"deviceId", "hostile-device-0001"}, {"titleId", text}, {"createAccount", true}},
         "unknown_title",
         {}},
        {"PUT", PlayerPath(me_, "display-name"), {{"displayName", text}}, "invalid_display_name", {}},
        {"POST", PlayerPath(me_, "friends"), {{"displayName", text}}, "invalid_display_name", {}},
        {"PUT",
         PlayerPath(me_, "statistics"),
         {{"statistics", {{{"name", text}, {"value", 1}}}}},
         "unknown_statistic",
         {}},
        {"PUT", PlayerPath(me_, "user-data"), {{"data", {{text, "1"}}}}, "invalid_key", {}},
        {"PUT",
         "/v1/title-data",
         {{"data", {{text, "1"}}}},
         "invalid_key",
         {{"X-Operator-Key", kHostileOperatorKey}}},
        {"GET", PlayerPath(me_, "user-data") + "?keys=" + query, nullptr, "invalid_key", {}},
        {"GET", "/v1/title-data?keys=" + query, nullptr, "invalid_key", {}},
        {"GET", "/v1/leaderboards/" + query, nullptr, "unknown_statistic", {}},
        {"GET", "/v1/leaderboards/Coins?start=" + query, nullptr, "invalid_paging", {}},
        {"GET", "/v1/players/" + query + "/profile", nullptr, "invalid_player_id", {}},
        {"DELETE", PlayerPath(me_, "friends/" + query), nullptr, "invalid_player_id", {}},
    };
    for (const auto& a : attempts) {
      ApiClient::Headers headers = a.headers;
      // The path is compared together with its query. Title-data reads end in ?keys=... and so get
      // the ticket here, while login and the title-data write, whose paths are bare, go without
      // one.
      if (a.path != "/v1/login" && a.path != "/v1/title-data")
        headers.emplace_back("Authorization", "Bearer " + me_.ticket);
      if (a.path == "/v1/title-data" && a.method == "GET")
        headers.emplace_back("Authorization", "Bearer " + me_.ticket);
      // Attempts without a body hold a null json, which dump() would turn into the four letters
      // null.
      const Reply reply = client.Send(a.method, a.path, a.body.is_null() ? "" : a.body.dump(), headers);
      // A path that no longer matches a route after decoding is refused as unknown instead.
      if (reply.Error() == "not_found") continue;
      EXPECT_EQ(reply.Error(), a.error) << a.method << " " << a.path << " with " << text;
      EXPECT_EQ(reply.status, 400) << a.method << " " << a.path;
    }
  }
  ExpectIntact();
}

TEST_P(HostileInputTest, InvalidUtf8InEveryTextFieldIsRefused) {
  ApiClient& client = Client();
  // 0xC3 opens a two-byte sequence, but 0x28 is no continuation byte, and 0xFF occurs nowhere in
  // UTF-8.
  const std::string bad = "x\xc3\x28y\xff";
  const std::string auth = "Bearer " + me_.ticket;
  struct Attempt {
    std::string method;
    std::string path;
    // Raw text and not json, because dump() throws on invalid UTF-8 and the request could never be
    // sent.
    std::string body;
    ApiClient::Headers headers;
    std::string error;
  };
  // Inside a body the bad bytes stop the JSON parser, so the answer is invalid_json whatever the
  // field. In a URL they arrive percent-encoded and no JSON parser sees them, so the check of the
  // key, statistic or id refuses them. The broken ticket swaps its first two characters for two
  // bytes and so keeps its length. The operator key case has a valid body, which leaves the header
  // as the only fault.
  const Attempt attempts[] = {
      {"POST", "/v1/login", R"({"deviceId":")" + bad + R"(","titleId":"KindTown"})", {}, "invalid_json"},
      {"POST",
       "/v1/login",
       R"({"deviceId":"0123456789abcdef","titleId":")" + bad + R"("})",
       {},
       "invalid_json"},
      {"PUT",
       PlayerPath(me_, "display-name"),
       R"({"displayName":")" + bad + R"("})",
       {{"Authorization", auth}},
       "invalid_json"},
      {"POST",
       PlayerPath(me_, "friends"),
       R"({"displayName":")" + bad + R"("})",
       {{"Authorization", auth}},
       "invalid_json"},
      {"PUT",
       PlayerPath(me_, "statistics"),
       R"({"statistics":[{"name":")" + bad + R"(","value":1}]})",
       {{"Authorization", auth}},
       "invalid_json"},
      {"PUT",
       PlayerPath(me_, "user-data"),
       R"({"data":{"Food":")" + bad + R"("}})",
       {{"Authorization", auth}},
       "invalid_json"},
      {"PUT",
       PlayerPath(me_, "user-data"),
       R"({"data":{")" + bad + R"(":"1"}})",
       {{"Authorization", auth}},
       "invalid_json"},
      {"PUT",
       "/v1/title-data",
       R"({"data":{"CurrentTheme":")" + bad + R"("}})",
       {{"X-Operator-Key", kHostileOperatorKey}},
       "invalid_json"},
      {"GET", PlayerPath(me_, "user-data") + "?keys=%C3%28", "", {{"Authorization", auth}}, "invalid_key"},
      {"GET", "/v1/title-data?keys=Current%FFTheme", "", {{"Authorization", auth}}, "invalid_key"},
      {"GET", "/v1/leaderboards/Coins%FF", "", {{"Authorization", auth}}, "unknown_statistic"},
      {"GET", "/v1/players/0123456789abcd%C3%28/profile", "", {{"Authorization", auth}}, "invalid_player_id"},
      {"GET",
       PlayerPath(me_, "profile"),
       "",
       {{"Authorization", "Bearer \xc3\x28" + me_.ticket.substr(2)}},
       "invalid_ticket"},
      {"PUT",
       "/v1/title-data",
       R"({"data":{"CurrentTheme":"Eid"}})",
       {{"X-Operator-Key", "\xff\xfe"}},
       "invalid_operator_key"},
  };
  for (const auto& a : attempts) {
    const Reply reply = client.Send(a.method, a.path, a.body, a.headers);
    EXPECT_EQ(reply.Error(), a.error) << a.method << " " << a.path;
    // accept() also rejects invalid UTF-8, so an error message that echoed the bad bytes back
    // would fail here.
    EXPECT_TRUE(json::accept(reply.text)) << "the error body itself is valid JSON";
  }
  ExpectIntact();
}

TEST_P(HostileInputTest, BrokenJsonBodies) {
  ApiClient& client = Client();
  const std::string auth = "Bearer " + me_.ticket;
  // Text that does not parse gives invalid_json; text that parses but has the wrong shape gives
  // invalid_request. The 5000 nested arrays are balanced and so belong to the second group, which
  // also means the parser has to cope with the depth. 1e999 is well-formed but too large for a
  // double, and it counts as a parse failure.
  const std::pair<std::string, std::string> bodies[] = {
      {"", "invalid_json"},
      {"{", "invalid_json"},
      {"{\"statistics\":[{\"name\":\"Coins\",\"value\":1}]", "invalid_json"},
      {"{'statistics': []}", "invalid_json"},
      {"{\"statistics\":[]} {}", "invalid_json"},
      {std::string(5000, '[') + std::string(5000, ']'), "invalid_request"},
      {"null", "invalid_request"},
      {"[]", "invalid_request"},
      {"\"text\"", "invalid_request"},
      {"{\"statistics\":null}", "invalid_request"},
      {"{\"statistics\":[{\"name\":\"Coins\",\"value\":1e999}]}", "invalid_json"},
  };
  for (const auto& [body, error] : bodies) {
    const Reply reply = client.Send("PUT", PlayerPath(me_, "statistics"), body, {{"Authorization", auth}});
    EXPECT_EQ(reply.status, 400) << body.substr(0, 60);
    EXPECT_EQ(reply.Error(), error) << body.substr(0, 60);
  }
  // One body above sets Coins to 1 and lacks only its last brace; Coins still being 5 shows that
  // it was not applied in part.
  ExpectIntact();
}

TEST_P(HostileInputTest, OversizeBodiesAndValues) {
  ApiClient& client = Client();
  const server::Limits limits = Backend().Config().limits;
  const std::string auth = "Bearer " + me_.ticket;
  // The filler alone is as long as the limit; the JSON around it adds 20 bytes and takes the body
  // over.
  const std::string huge = R"({"data":{"Food":")" + std::string(limits.maxBodyBytes, 'x') + R"("}})";
  for (const std::string& path :
       {std::string("/v1/login"), PlayerPath(me_, "user-data"), std::string("/v1/title-data")}) {
    const Reply reply = client.Send(path == "/v1/login" ? "POST" : "PUT", path, huge,
                                    {{"Authorization", auth}, {"X-Operator-Key", kHostileOperatorKey}});
    EXPECT_EQ(reply.status, 413) << path;
    EXPECT_EQ(reply.Error(), "body_too_large") << path;
  }
  // Under the body limit but over a value limit.
  const std::string long_value(limits.maxUserDataValueBytes + 1, 'v');
  EXPECT_EQ(client.Call("PUT", PlayerPath(me_, "user-data"), me_.ticket, {{"data", {{"Food", long_value}}}})
                .Error(),
            "value_too_long");
  json many = json::object();
  // The <= makes one key more than allowed: a limit of 10 would give K0 to K10, which is 11 keys.
  for (int i = 0; i <= limits.maxKeysPerRequest; ++i) many["K" + std::to_string(i)] = "1";
  EXPECT_EQ(client.Call("PUT", PlayerPath(me_, "user-data"), me_.ticket, {{"data", many}}).Error(),
            "too_many_keys");
  // Arabic text counts in bytes: 600 two-byte letters pass the 1024-byte limit.
  std::string arabic;
  for (int i = 0; i < 600; ++i) arabic += "ب";
  EXPECT_EQ(
      client.Call("PUT", PlayerPath(me_, "user-data"), me_.ticket, {{"data", {{"Food", arabic}}}}).Error(),
      "value_too_long");
  ExpectIntact();
}

TEST_P(HostileInputTest, BrokenFramingGetsItsOwnRefusal) {
  const server::Limits limits = Backend().Config().limits;
  const std::string auth = "Authorization: Bearer " + me_.ticket + "\r\n";
  const std::string stats = "/v1/players/" + me_.id + "/statistics";
  // Sets Coins to the value it already has, so the one case that succeeds does not upset
  // ExpectIntact.
  const std::string update = R"({"statistics":[{"name":"Coins","value":5}]})";
  // Encodes a body as HTTP chunks of up to 1000 bytes: size in hexadecimal, line break, data, line
  // break, then a zero chunk as the end. The 43 bytes of update plus 3000 spaces become three
  // chunks marked 3e8 and one marked 2b.
  auto chunked = [&](const std::string& body) {
    std::string text;
    for (size_t at = 0; at < body.size(); at += 1000) {
      const std::string piece = body.substr(at, 1000);
      char size[16];
      std::snprintf(size, sizeof size, "%zx", piece.size());
      text += size + std::string("\r\n") + piece + "\r\n";
    }
    return text + "0\r\n\r\n";
  };
  struct Case {
    const char* what;
    std::string request;
    int status;
    std::string error;
  };
  // Two different lengths, or a length next to chunks, leave it unclear where the body ends, so
  // they must be refused and not resolved by choosing one. The case of 999999999 bytes sends no
  // body: the answer has to come from the header alone. The oversize URL and header cases carry no
  // ticket, so their refusals do not depend on one. An empty error means that none is expected.
  const Case cases[] = {
      {"a 10,000-digit id", "GET /v1/players/" + std::string(10000, '7') + "/profile HTTP/1.1\r\n\r\n", 414,
       "url_too_long"},
      {"a header over the limit",
       "GET /v1/health HTTP/1.1\r\nX-Padding: " + std::string(limits.maxHeaderBytes, 'p') + "\r\n\r\n", 431,
       "headers_too_large"},
      {"many small headers over the limit",
       [&] {
         std::string text = "GET /v1/health HTTP/1.1\r\n";
         while (text.size() <= static_cast<size_t>(limits.maxHeaderBytes)) text += "X-Many: 1234567890\r\n";
         return text + "\r\n";
       }(),
       431, "headers_too_large"},
      {"two different lengths",
       "PUT " + stats + " HTTP/1.1\r\n" + auth +
           "Content-Length: 5\r\nContent-Length: " + std::to_string(update.size()) + "\r\n\r\n" + update,
       400, "invalid_request"},
      {"a length and chunks",
       "PUT " + stats + " HTTP/1.1\r\n" + auth + "Content-Length: " + std::to_string(update.size()) +
           "\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(update),
       400, "invalid_request"},
      {"an unknown coding",
       "PUT " + stats + " HTTP/1.1\r\n" + auth + "Transfer-Encoding: gzip\r\n\r\n" + update, 400,
       "invalid_request"},
      {"a broken chunk size",
       "PUT " + stats + " HTTP/1.1\r\n" + auth + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400,
       "invalid_request"},
      {"a request line that is not HTTP", "HELLO THERE\r\n\r\n", 400, "invalid_request"},
      {"chunks over the body limit",
       "PUT " + stats + " HTTP/1.1\r\n" + auth + "Transfer-Encoding: chunked\r\n\r\n" +
           chunked(std::string(limits.maxBodyBytes + 1, ' ')),
       413, "body_too_large"},
      {"a length over the body limit, body not sent",
       "PUT " + stats + " HTTP/1.1\r\n" + auth + "Content-Length: 999999999\r\n\r\n", 413, "body_too_large"},
      {"another method on a known path", "PATCH " + stats + " HTTP/1.1\r\n" + auth + "\r\n", 405,
       "method_not_allowed"},
      {"chunks within the limit",
       "PUT " + stats + " HTTP/1.1\r\n" + auth + "Transfer-Encoding: chunked\r\n\r\n" +
           chunked(update + std::string(3000, ' ')),
       200, ""},
  };
  for (const auto& c : cases) {
    RawConnection connection(Backend().Port());
    ASSERT_TRUE(connection.Send(c.request)) << c.what;
    const RawReply reply = connection.Read(std::chrono::seconds(10));
    EXPECT_EQ(reply.status, c.status) << c.what << "\n" << reply.head;
    const json body = json::parse(reply.body, nullptr, false);
    EXPECT_EQ(body.is_object() && body.contains("error") ? body["error"].value("code", "") : "", c.error)
        << c.what;
    // After a framing error nothing that follows on the connection can be trusted.
    if (c.status == 400 || c.status == 413 || c.status == 414 || c.status == 431)
      EXPECT_TRUE(connection.ClosedWithin(std::chrono::seconds(5))) << c.what;
  }
  // The refusal names the methods the path does take, and it comes without any ticket or operator
  // key. An unknown path, in contrast, gets not_found.
  RawConnection patch(Backend().Port());
  ASSERT_TRUE(patch.Send("PATCH /v1/title-data HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}"));
  const RawReply refused = patch.Read(std::chrono::seconds(10));
  EXPECT_EQ(refused.status, 405);
  EXPECT_NE(refused.head.find("Allow: GET, PUT"), std::string::npos) << refused.head;
  EXPECT_EQ(Client().Send("GET", "/v1/no-such-thing").Error(), "not_found");
  ExpectIntact();
}

}  // namespace
}  // namespace kt::test
