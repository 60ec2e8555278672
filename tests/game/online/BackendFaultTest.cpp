/*
 * Puts the client in front of broken, late or missing answers and checks that a call still ends in
 * its failure callback with a usable error. A fake server returns whatever its handler says and
 * records the requests, which lets a test compare the exact sequence sent. The error keeps the
 * HTTP status that came, even 200 when the body cannot be read, and has status 0 when no answer
 * came. The last test leaves the network out and calls the readers of the answers directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "game/online/BackendAnswers.h"
#include "game/online/BackendClient.h"
#include "tests/game/online/FakeServer.h"
#include "tests/game/online/OnlineTestSupport.h"

namespace kt {
namespace {

using namespace std::chrono_literals;

// The player id reappears in the request paths expected further down, so the two have to change
// together.
const char* kGoodLogin = R"({"playerId":"45c2fcd7af57ea99","sessionTicket":"t.s","newlyCreated":true})";

// Whatever the network sends, a call ends in exactly one of its callbacks and the game goes on.
struct Fault {
  // Also becomes the name of the test case, so it must stay unique after everything but letters
  // and digits has turned into underscores.
  const char* what;
  int status;
  std::string body;
  int failedStatus;  // the status the failure reports
};

class NetworkFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(NetworkFaults, ALoginThatGetsThisFailsAndTheClientStaysSignedOut) {
  const Fault& fault = GetParam();
  test::FakeServer server([&](const std::string&, const std::string&) {
    return test::FakeServer::Answer{fault.status, fault.body};
  });
  Scene scene;
  BackendClient client(server.Url(), "KindTown", scene.System<MainThreadQueue>().Poster());
  bool succeeded = false;
  std::optional<BackendError> error;
  client.Login(
      "device-fault-0001", [&](const LoginResult&) { succeeded = true; },
      [&](const BackendError& e) { error = e; });
  // Waits for either callback, so a login that wrongly succeeds ends the wait and fails on the
  // next line.
  ASSERT_TRUE(test::StepUntil(scene, [&] { return succeeded || error; }));
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(error->status, fault.failedStatus);
  EXPECT_FALSE(error->message.empty());
  EXPECT_FALSE(client.IsLoggedIn());
}

// Nested(2) gives "[[]]". The brackets balance, so a great depth tests the reader's handling of
// nesting and not of bad syntax.
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// A body that cannot be read under status 200 is still a failure, reported with that 200. The cut
// at 30 characters falls right after the closing quote of the player id, which leaves a whole id
// but no ticket and no closing brace.
INSTANTIATE_TEST_SUITE_P(
    Answers, NetworkFaults,
    ::testing::Values(
        Fault{"not JSON", 200, "<html>hello</html>", 200}, Fault{"empty", 200, "", 200},
        Fault{"cut short", 200, std::string(kGoodLogin).substr(0, 30), 200},
        Fault{"an array", 200, "[1,2]", 200},
        Fault{"fields of the wrong type", 200, R"({"playerId":5,"sessionTicket":true})", 200},
        Fault{"an empty ticket", 200, R"({"playerId":"45c2fcd7af57ea99","sessionTicket":""})", 200},
        Fault{"nested very deep", 200, Nested(100000), 200},
        Fault{"bytes that are not UTF-8", 200, "{\"playerId\":\"\xff\xfe\",\"sessionTicket\":\"a\"}", 200},
        Fault{"a 500 with the server's error", 500,
              R"({"error":{"code":"internal_error","message":"The server failed."}})", 500},
        Fault{"a 500 from a proxy", 500, "<h1>Internal Server Error</h1>", 500},
        Fault{"a 502 without a body", 502, "", 502},
        Fault{"an error whose fields are odd", 429, R"({"error":{"code":7,"message":[]}})", 429}),
    [](const ::testing::TestParamInfo<Fault>& info) {
      // GoogleTest does not take spaces or punctuation in these names: "a 502 without a body"
      // becomes "a_502_without_a_body".
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(NetworkFaultsBeyondAnswers, AServerThatIsDownFailsTheCallWithoutAnAnswer) {
  int port = 0;
  {
    // Started just to obtain a port; the end of the block shuts the server down, so nothing should
    // be listening there when the client calls.
    test::FakeServer gone([](const std::string&, const std::string&) { return test::FakeServer::Answer{}; });
    port = gone.Port();
  }
  Scene scene;
  BackendClient client("http://127.0.0.1:" + std::to_string(port), "KindTown",
                       scene.System<MainThreadQueue>().Poster());
  std::optional<BackendError> error;
  client.Login("device-down-00001", nullptr, [&](const BackendError& e) { error = e; });
  ASSERT_TRUE(test::StepUntil(scene, [&] { return error.has_value(); }));
  EXPECT_EQ(error->status, 0);
  EXPECT_NE(error->message.find("could not be reached"), std::string::npos) << error->message;
}

TEST(NetworkFaultsBeyondAnswers, AnAnswerSlowerThanTheTimeoutFailsWhileFramesGoOn) {
  test::FakeServer slow(
      [](const std::string&, const std::string&) {
        return test::FakeServer::Answer{200, kGoodLogin};
      },
      1500ms);
  Scene scene;
  BackendClient client(slow.Url(), "KindTown", scene.System<MainThreadQueue>().Poster(),
                       HttpTimeouts{std::chrono::milliseconds(1000), std::chrono::milliseconds(200)});
  std::optional<BackendError> error;
  client.Login("device-slow-00001", nullptr, [&](const BackendError& e) { error = e; });
  int frames = 0;
  ASSERT_TRUE(test::StepUntil(scene, [&] {
    // Counts the checks made while waiting; a client that blocked the main thread until the
    // timeout would leave no frames to count.
    ++frames;
    return error.has_value();
  }));
  EXPECT_EQ(error->status, 0);
  EXPECT_GT(frames, 1) << "the frames went on while the answer was awaited";
}

TEST(NetworkFaultsBeyondAnswers, AnAddressThatIsNotHttpSendsNothing) {
  Scene scene;
  // Another scheme, no scheme, no host, a file and nothing at all: the address alone decides, so
  // no frame is stepped.
  for (const char* url : {"ftp://127.0.0.1:21", "127.0.0.1:8470", "http://", "file:///etc/passwd", ""}) {
    BackendClient client(url, "KindTown", scene.System<MainThreadQueue>().Poster());
    EXPECT_FALSE(client.Usable()) << url;
  }
  EXPECT_TRUE(
      BackendClient("https://example.invalid/kindtown", "KindTown", scene.System<MainThreadQueue>().Poster())
          .Usable());
}

TEST(NetworkFaultsBeyondAnswers, APathPrefixOfTheAddressLeadsEveryCall) {
  test::FakeServer server([](const std::string&, const std::string&) {
    return test::FakeServer::Answer{200, kGoodLogin};
  });
  Scene scene;
  BackendClient client(server.Url() + "/kindtown/", "KindTown", scene.System<MainThreadQueue>().Poster());
  bool done = false;
  client.Login(
      "device-prefix-001", [&](const LoginResult&) { done = true; }, nullptr);
  ASSERT_TRUE(test::StepUntil(scene, [&] { return done; }));
  // The slash that ends the prefix does not double up with the one that begins the call's path.
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"POST /kindtown/v1/login"});
}

// A refused ticket signs in again once; what the second sign-in and the call sent again meet
// decides the call's end, and no refusal ever starts a third sign-in.
TEST(NetworkFaultsBeyondAnswers, ARefusedTicketSignsInAgainOnceAndNeverLoops) {
  const std::string expired =
      R"({"error":{"code":"ticket_expired","message":"The session ticket has expired."}})";
  // requests lists everything the server should see in order, sign-ins included, so a missing or
  // surplus request fails the case.
  struct Case {
    const char* what;
    int callStatus;
    std::string callBody;
    int secondLoginStatus;
    int failedStatus;  // the status the call fails with
    std::vector<std::string> requests;
  };
  const std::vector<std::string> once = {"POST /v1/login", "GET /v1/players/45c2fcd7af57ea99/statistics"};
  auto twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  // An expired ticket gives login, call, login, call, and the second 401 ends it. When the second
  // login fails with 503, the call is not sent again and reports 503 instead of its own 401. A 403
  // starts no new sign-in.
  const Case cases[] = {
      {"the ticket refused again after the new sign-in", 401, expired, 200, 401, twice},
      {"a ticket the server no longer knows", 401,
       R"({"error":{"code":"invalid_ticket","message":"The session ticket is not valid."}})", 200, 401,
       twice},
      {"the new sign-in failing", 401, expired, 503, 503, {once[0], once[1], once[0]}},
      {"a refusal that is not about the ticket", 403,
       R"({"error":{"code":"forbidden","message":"Not yours."}})", 200, 403, once},
  };
  for (const Case& c : cases) {
    int logins = 0;
    test::FakeServer server([&](const std::string&, const std::string& path) {
      if (path != "/v1/login") return test::FakeServer::Answer{c.callStatus, c.callBody};
      // The first login has to work so that there is a session to lose; later ones get the status
      // of the case.
      const int status = ++logins == 1 ? 200 : c.secondLoginStatus;
      return test::FakeServer::Answer{status, status == 200 ? kGoodLogin : ""};
    });
    Scene scene;
    BackendClient client(server.Url(), "KindTown", scene.System<MainThreadQueue>().Poster());
    bool signedIn = false;
    client.Login(
        "device-renew-0001", [&](const LoginResult&) { signedIn = true; }, nullptr);
    ASSERT_TRUE(test::StepUntil(scene, [&] { return signedIn; })) << c.what;
    int ends = 0;
    std::optional<BackendError> error;
    client.GetStatistics([&](const StatisticList&) { ++ends; },
                         [&](const BackendError& e) {
                           ++ends;
                           error = e;
                         });
    ASSERT_TRUE(test::StepUntil(scene, [&] { return ends > 0; })) << c.what;
    // Keeps stepping after the first end, so that a second callback or a third sign-in would still
    // show up in the checks below.
    test::StepFor(scene, 200ms);
    EXPECT_EQ(ends, 1) << c.what;
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->status, c.failedStatus) << c.what;
    EXPECT_EQ(server.Requests(), c.requests) << c.what;
  }
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

TEST(BackendAnswersRead, ValuesOutsideWhatTheApiPromisesAreRefusedWhole) {
  struct Case {
    const char* body;
    bool read;
  };
  // The first row holds the largest and smallest 32-bit integers, and the next two go one beyond
  // each. 18446744073709551615 is 2^64 - 1, which would turn into -1 if forced into a signed type.
  // A fraction is refused and not cut off, and one bad entry refuses the list along with its good
  // one.
  const Case statistics[] = {
      {R"({"statistics":[{"name":"Coins","value":2147483647},{"name":"Joy","value":-2147483648}]})", true},
      {R"({"statistics":[{"name":"Coins","value":2147483648}]})", false},
      {R"({"statistics":[{"name":"Coins","value":-2147483649}]})", false},
      {R"({"statistics":[{"name":"Coins","value":18446744073709551615}]})", false},
      {R"({"statistics":[{"name":"Coins","value":1.5}]})", false},
      {R"({"statistics":[{"name":"Coins","value":1},{"name":7,"value":1}]})", false},
      {R"({"statistics":{}})", false},
  };
  for (const Case& c : statistics)
    EXPECT_EQ(BackendAnswers::StatisticsOf(c.body).has_value(), c.read) << c.body;
  // A null counts as a wrong type and not as an absent key.
  const Case data[] = {
      {R"({"data":{"CurrentTheme":"Eid"}})", true},
      {R"({"data":{"CurrentTheme":null}})", false},
      {R"({"data":["Eid"]})", false},
  };
  for (const Case& c : data) EXPECT_EQ(BackendAnswers::DataOf(c.body).has_value(), c.read) << c.body;
  // With no body to read, the message is made from the status, so it is never empty here.
  EXPECT_EQ(BackendAnswers::ErrorOf(503, "").message, "The server answered with status 503");
}

}  // namespace
}  // namespace kt
