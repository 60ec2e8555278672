#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/server/process/ServerProcess.h"
#include "tests/server/support/ApiClient.h"
#include "tests/server/support/BothStoresTest.h"
#include "tests/server/support/ChildProcess.h"
#include "tests/server/support/RawConnection.h"
#include "tests/server/support/TempDir.h"

namespace kt::test {
namespace {

using nlohmann::json;

// Returns the first of these paths that exists, or an empty string, which SetUp takes to mean that
// nginx is not installed.
std::string NginxBinary() {
  for (const char* path : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"}) {
    if (std::filesystem::exists(path)) return path;
  }
  return "";
}

// Binding to port 0 makes the kernel pick an unused port, and getsockname then reads which one it
// was. The socket is closed again so that nginx can bind the number itself; nothing reserves it in
// between.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// The configuration server/README shows, on loopback ports. nginx speaks to the servers from
// 127.0.0.3, so that it is told apart from this test, its client, on 127.0.0.1.
std::string NginxConfig(const TempDir& dir, int port, int first, int second) {
  const std::string root = dir.Path().string();
  // With daemon and master_process off, nginx is the one process that ChildProcess started, so
  // killing that pid ends it completely. The pid file, error log and temp paths all lie in the
  // test's own folder, so nothing is written to system folders. The upstream keepalive pool needs
  // both HTTP/1.1 and the emptied Connection header further down; without them nginx would open a
  // new connection to a server for each request. The proxy_bind address must stay the one listed
  // under trustedProxies in SetUp.
  return "daemon off;\nmaster_process off;\npid " + root + "/nginx.pid;\nerror_log " + root +
         "/nginx-error.log;\n"
         "events { worker_connections 1024; }\n"
         "http {\n"
         "  access_log off;\n"
         "  client_body_temp_path " +
         root + "/tmp; proxy_temp_path " + root +
         "/tmp;\n"
         "  fastcgi_temp_path " +
         root + "/tmp; uwsgi_temp_path " + root + "/tmp; scgi_temp_path " + root +
         "/tmp;\n"
         "  upstream kindtown {\n"
         "    server 127.0.0.1:" +
         std::to_string(first) +
         ";\n"
         "    server 127.0.0.1:" +
         std::to_string(second) +
         ";\n"
         "    keepalive 32;\n"
         "    keepalive_timeout 2s;\n"
         "  }\n"
         "  server {\n"
         "    listen 127.0.0.1:" +
         std::to_string(port) +
         ";\n"
         "    location /v1/ {\n"
         "      proxy_pass http://kindtown;\n"
         "      proxy_http_version 1.1;\n"
         "      proxy_bind 127.0.0.3;\n"
         "      proxy_set_header Connection \"\";\n"
         "      proxy_set_header X-Forwarded-For $proxy_add_x_forwarded_for;\n"
         "    }\n"
         "  }\n"
         "}\n";
}

// Two servers on one PostgreSQL database behind nginx, all started here on loopback ports.
class LoadBalancerTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string message;
    nginx_ = NginxBinary();
    // A non-empty message means something the test needs is absent. The PostgreSQL check runs only
    // when nginx was found, so the first problem is the one reported.
    if (nginx_.empty()) message = "nginx is not installed (scripts/setup installs it)";
    if (message.empty() && PostgresCluster::Required(&message)) message.clear();
    if (!message.empty()) {
      // With CI=true a missing program fails the test, so it cannot go unnoticed there; elsewhere
      // the test is skipped with the reason. FAIL and GTEST_SKIP both return from SetUp, so
      // nothing below runs without nginx and PostgreSQL.
      const char* ci = std::getenv("CI");
      if (ci != nullptr && std::string(ci) == "true") FAIL() << message;
      GTEST_SKIP() << message;
    }
    const auto settings = dir_.Path() / "settings.json";
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // server reads it. A rate of 0.001 per second adds one new account in 1000 seconds, so within
    // a test only the burst of 6 counts.
    std::ofstream(settings) << R"({"trustedProxies": ["127.0.0.3"],
                                   "addressLimits": {"newAccounts": {"perSecond": 0.001, "burst": 6}}})";
    // Both servers get this same address, which is what makes them one game. Shared cannot return
    // null here, because Required has already succeeded.
    const std::string db = PostgresCluster::Shared(nullptr)->CreateDatabase();
    // Each constructor returns only once its server has logged its port, so both Port() values are
    // valid when the nginx configuration is written.
    for (int i = 0; i < 2; ++i) {
      servers_.push_back(
          std::make_unique<ServerProcess>(std::vector<std::string>{"--config", settings.string(), "--db", db},
                                          (dir_.Path() / ("server" + std::to_string(i) + ".log")).string()));
    }
    std::filesystem::create_directories(dir_.Path() / "tmp");
    port_ = FreePort();
    const auto config = dir_.Path() / "nginx.conf";
    std::ofstream(config) << NginxConfig(dir_, port_, servers_[0]->Port(), servers_[1]->Port());
    nginxProcess_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{nginx_, "-p", dir_.Path().string(), "-c", config.string()},
        (dir_.Path() / "nginx.out").string());
    // nginx is polled by connecting to it: a refused probe throws, and the next try follows 20 ms
    // later, for up to 10 seconds. The first connection that succeeds ends SetUp.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      try {
        RawConnection probe(port_);
        return;
      } catch (const std::runtime_error&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    FAIL() << "nginx did not start";
  }

  // Requests each server answered, from its log.
  int Answered(int server) const {
    int count = 0;
    for (const auto& line : servers_[server]->LogLines())
      count += line.value("event", "") == "request" ? 1 : 0;
    return count;
  }

  // Members are destroyed in reverse order: nginx is killed first, then the servers, and the
  // folder with their logs and settings goes last. Keep dir_ above the processes that use it.
  TempDir dir_;
  std::string nginx_;
  std::vector<std::unique_ptr<ServerProcess>> servers_;
  std::unique_ptr<ChildProcess> nginxProcess_;
  int port_ = 0;
};

TEST_F(LoadBalancerTest, TwoServersBehindNginxServeOneGame) {
  // One client goes through nginx and two bypass it, so a step can choose which server writes and
  // which one reads.
  ApiClient balanced(port_);
  ApiClient first(servers_[0]->Port());
  ApiClient second(servers_[1]->Port());
  ASSERT_EQ(balanced.Send("GET", "/v1/health").status, 200);

  // A ticket from either server works on the other.
  const TestPlayer sara = first.Login("balanced-device-sara-01");
  const TestPlayer omar = second.Login("balanced-device-omar-01");
  EXPECT_EQ(second.Call("GET", "/v1/players/" + sara.id + "/profile", sara.ticket).status, 200);
  EXPECT_EQ(first.Call("GET", "/v1/players/" + omar.id + "/profile", omar.ticket).status, 200);

  // A write through one is read through the other at once.
  ASSERT_EQ(
      first.Call("PUT", "/v1/players/" + sara.id + "/display-name", sara.ticket, {{"displayName", "Sara"}})
          .status,
      200);
  EXPECT_EQ(second.Call("GET", "/v1/players/" + sara.id + "/profile", sara.ticket).body["displayName"],
            "Sara");
  ASSERT_EQ(second
                .Call("PUT", "/v1/players/" + sara.id + "/statistics", sara.ticket,
                      {{"statistics", {{{"name", "Coins"}, {"value", 42}}}}})
                .status,
            200);
  // The name is given in lower case although the player is called "Sara", so this also needs the
  // lookup to ignore case.
  const Reply added =
      first.Call("POST", "/v1/players/" + omar.id + "/friends", omar.ticket, {{"displayName", "sara"}});
  ASSERT_EQ(added.status, 200) << added.text;
  for (ApiClient* client : {&first, &second, &balanced}) {
    const Reply friends = client->Call("GET", "/v1/players/" + omar.id + "/friends", omar.ticket);
    // An ASSERT, because the lines below index element 0, which must exist.
    ASSERT_EQ(friends.body["friends"].size(), 1u) << friends.text;
    EXPECT_EQ(friends.body["friends"][0]["statistics"], json::parse(R"([{"name":"Coins","value":42}])"));
    EXPECT_EQ(client->Call("GET", "/v1/leaderboards/Coins", sara.ticket).body["entries"][0]["displayName"],
              "Sara");
  }

  // Through nginx the calls are spread over both servers, and all agree.
  const int before[] = {Answered(0), Answered(1)};
  // The direct calls above are in the logs already, so only growth beyond the counts in before
  // shows that nginx chose a server. nginx takes the upstream servers in turn by default, so 40
  // calls give each about 20; the check only asks that both counts rise.
  for (int i = 0; i < 40; ++i) {
    const Reply profile = balanced.Call("GET", "/v1/players/" + sara.id + "/profile", sara.ticket);
    ASSERT_EQ(profile.status, 200) << profile.text;
    EXPECT_EQ(profile.body["displayName"], "Sara");
  }
  EXPECT_GT(Answered(0), before[0]);
  EXPECT_GT(Answered(1), before[1]);

  // A rename through one server shows at once in the other's friends lists and own places.
  ASSERT_EQ(
      second
          .Call("PUT", "/v1/players/" + sara.id + "/display-name", sara.ticket, {{"displayName", "Sara Two"}})
          .status,
      200);
  // The rename went through the second server, so the first would still answer "Sara" here if it
  // kept an old copy of the name.
  const Reply place = first.Call("GET", "/v1/leaderboards/Coins/players/" + sara.id, omar.ticket);
  ASSERT_EQ(place.status, 200) << place.text;
  // Positions count from 0, and Sara is the only player with a Coins value.
  EXPECT_EQ(place.body["position"], 0);
  EXPECT_EQ(place.body["entries"][0]["displayName"], "Sara Two");
  EXPECT_EQ(
      first.Call("GET", "/v1/players/" + omar.id + "/friends", omar.ticket).body["friends"][0]["displayName"],
      "Sara Two");
}

TEST_F(LoadBalancerTest, TheAddressLimitsSeeTheClientBehindTheProxy) {
  // nginx appends the address it saw (127.0.0.1, this test) to whatever the client sent; the
  // servers trust only nginx, so the forged part is ignored and the budget is this client's.
  ApiClient balanced(port_);
  int created = 0;
  // Every attempt uses a new device and a new forged address. If the servers believed the forged
  // part, each request would have a fresh budget and all 20 accounts would be created.
  for (int i = 0; i < 20; ++i) {
    const json body{{"deviceId", "balanced-flood-" + std::to_string(100000 + i)},
                    {"titleId", "KindTown"},
                    {"createAccount", true}};
    const Reply reply = balanced.Send("POST", "/v1/login", body.dump(),
                                      {{"X-Forwarded-For", "198.51.100." + std::to_string(i)}});
    created += reply.status == 200 ? 1 : 0;
  }
  // Each server keeps its own budget of six.
  EXPECT_GE(created, 6);
  // An even split sends 10 requests to each server, and each accepts 6, which gives 12. If one
  // server took them all, the total would be 6.
  EXPECT_LE(created, 12);
}

}  // namespace
}  // namespace kt::test
