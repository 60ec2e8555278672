// kindtown-server-load: measures requests per second and latency percentiles of N concurrent
// keep-alive clients for one scenario, bounded in time and in requests, on 127.0.0.1 only; or
// seeds a store with many players straight through the store interface.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/Config.h"
#include "server/Crypto.h"
#include "server/DisplayName.h"
#include "server/Store.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Upper bound for the friends scenario. With few clients the number is lower, since a client can
// only befriend the others: 5 clients get at most 4 friends each.
constexpr int kFriendsEach = 10;

// One struct serves the three commands, and each reads only the fields it needs. The defaults must
// pass the checks at the end of Parse, because those run for seed and report too.
struct Options {
  std::string command;
  std::string host = "127.0.0.1";
  int port = 8470;
  std::string scenario = "stats";
  std::string path = "/";
  int clients = 16;
  double seconds = 10;
  // Shared by all clients of a run, not a limit for each.
  long maxRequests = 1000000;
  long players = 1000000;
  std::string dataDir;
  std::string db;
  std::string label;
  std::string file;
};

// Ends the process with status 2, which keeps a bad command line apart from status 1, a failed
// run. Callers rely on it not returning: Report, for one, goes on to use the file it has just
// tested for null.
[[noreturn]] void Usage(const std::string& problem) {
  std::fprintf(
      stderr,
      "%s\n"
      "usage: kindtown-server-load run --target 127.0.0.1:PORT --scenario "
      "login|newaccount|stats|leaderboard|friends|place|static\n"
      "           [--clients N] [--seconds S] [--max-requests M] [--path /file]   (static: the file to get)\n"
      "           [--label TEXT]\n"
      "       kindtown-server-load seed --players N (--data-dir DIR | --db postgresql://...)\n"
      "       kindtown-server-load report --file RESULTS   (a table of run lines, against the static "
      "floor)\n",
      problem.c_str());
  std::exit(2);
}

// Loopback only: 127.0.0.0/8 or ::1.
bool IsLoopback(const std::string& host) {
  // The host is compared as text and no name is looked up, so "localhost" is refused.
  return host == "::1" || host.rfind("127.", 0) == 0;
}

// Reads the command, then strict pairs of option and value. An option given twice keeps its last
// value.
Options Parse(int argc, char** argv) {
  if (argc < 2) Usage("no command");
  Options options;
  options.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Tested before the value is read, so a trailing "--clients" ends in the usage text instead of
    // reading past the arguments.
    if (i + 1 >= argc) Usage("option " + arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--target") {
      // The last colon is the one before the port, also in an IPv6 target: "[::1]:8470" splits
      // into "[::1]" and 8470.
      const auto colon = value.rfind(':');
      if (colon == std::string::npos) Usage("--target is HOST:PORT");
      options.host = value.substr(0, colon);
      // Drops the brackets, so that "[::1]" becomes "::1", the form IsLoopback compares with.
      if (options.host.size() > 2 && options.host.front() == '[')
        options.host = options.host.substr(1, options.host.size() - 2);
      options.port = std::stoi(value.substr(colon + 1));
    } else if (arg == "--scenario") {
      options.scenario = value;
    } else if (arg == "--path") {
      options.path = value;
    } else if (arg == "--clients") {
      options.clients = std::stoi(value);
    } else if (arg == "--seconds") {
      options.seconds = std::stod(value);
    } else if (arg == "--max-requests") {
      options.maxRequests = std::stol(value);
    } else if (arg == "--players") {
      options.players = std::stol(value);
    } else if (arg == "--data-dir") {
      options.dataDir = value;
    } else if (arg == "--db") {
      options.db = value;
    } else if (arg == "--label") {
      options.label = value;
    } else if (arg == "--file") {
      options.file = value;
    } else {
      Usage("unknown option " + arg);
    }
  }
  // The ranges are checked after the loop, so the order of the options does not matter.
  if (!IsLoopback(options.host)) Usage("the target must be a loopback address (127.0.0.0/8 or ::1)");
  if (options.clients < 1 || options.clients > 1024) Usage("--clients must be 1 to 1024");
  if (options.seconds <= 0 || options.seconds > 600) Usage("--seconds must be above 0 and at most 600");
  if (options.maxRequests < 1) Usage("--max-requests must be positive");
  return options;
}

// The connection itself is opened by the first request and then kept for the next ones. Without
// TCP_NODELAY small writes could be held back and add to the measured latency. The read timeout
// turns a stalled server into a failed result instead of a thread that never ends.
std::unique_ptr<httplib::Client> Connect(const Options& options) {
  auto client = std::make_unique<httplib::Client>(options.host, options.port);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  client->set_read_timeout(30, 0);
  return client;
}

httplib::Headers Bearer(const std::string& ticket) {
  return {{"Authorization", "Bearer " + ticket}};
}

// During a run each element belongs to one thread, so its fields need no lock. RunLoad adds them
// up only after the threads are joined.
struct LoadClient {
  std::unique_ptr<httplib::Client> http;
  std::string device;
  std::string playerId;
  std::string ticket;
  // Holds only requests answered with 200; the others are counted in errors.
  std::vector<double> latencies;  // milliseconds
  long errors = 0;
  long made = 0;  // accounts made by the newaccount scenario
};

// For the preparation, where a failure must stop the program: the exception reaches main, which
// prints it and returns 1. In the timed loop failures are counted instead. The result is tested
// first because without an answer there is no status to read.
json Expect200(const httplib::Result& result, const char* what) {
  if (!result || result->status != 200) {
    throw std::runtime_error(std::string(what) + " failed: " + (result ? result->body : "no answer"));
  }
  return json::parse(result->body);
}

// Needs http and device to be set. Fills in the player id and the ticket that the later requests
// put in their path and Authorization header.
void Login(LoadClient& client) {
  const json body = {{"deviceId", client.device}, {"titleId", "KindTown"}, {"createAccount", true}};
  const json reply = Expect200(client.http->Post("/v1/login", body.dump(), "application/json"), "login");
  client.playerId = reply["playerId"];
  client.ticket = reply["sessionTicket"];
}

// Logs every client in under its own name and, for the friends scenario, gives each friends.
void Prepare(const Options& options, std::vector<LoadClient>& clients) {
  // Runs one client after another, before RunLoad starts its clock, so none of these requests is
  // measured.
  for (size_t i = 0; i < clients.size(); ++i) {
    auto& client = clients[i];
    client.http = Connect(options);
    if (options.scenario == "static") continue;
    // Depends only on the index, so a later run sends the same device ids again.
    client.device = "load-driver-device-" + std::to_string(i);
    Login(client);
    const json name = {{"displayName", "Load Client " + std::to_string(i)}};
    Expect200(client.http->Put("/v1/players/" + client.playerId + "/display-name", Bearer(client.ticket),
                               name.dump(), "application/json"),
              "naming");
    if (options.scenario == "place") {
      // The middle of a seeded board, whose values run from 0 to a million.
      const json middle = {{"statistics", {{{"name", "Coins"}, {"value", 500000}}}}};
      Expect200(client.http->Put("/v1/players/" + client.playerId + "/statistics", Bearer(client.ticket),
                                 middle.dump(), "application/json"),
                "placing");
    }
  }
  // Friends are asked for by display name, so this second pass must wait until every client is
  // named: client 0 already asks for "Load Client 1".
  if (options.scenario != "friends") return;
  for (size_t i = 0; i < clients.size(); ++i) {
    const std::string base = "/v1/players/" + clients[i].playerId + "/friends";
    const json list = Expect200(clients[i].http->Get(base, Bearer(clients[i].ticket)), "friends list");
    // Goes on after the friends already listed: with 16 clients and 3 friends, k runs from 4 to
    // 10. The names wrap around, so client 14 begins with 15 and then 0. The cap of size - 1 keeps
    // a client from reaching itself, and with a single client the loop does not run.
    for (size_t k = list["friends"].size() + 1; k <= std::min<size_t>(kFriendsEach, clients.size() - 1);
         ++k) {
      const json body = {{"displayName", "Load Client " + std::to_string((i + k) % clients.size())}};
      clients[i].http->Post(base, Bearer(clients[i].ticket), body.dump(), "application/json");
    }
  }
}

// Sends exactly one request, so that one call is one latency sample. The last case, stats, has no
// test of its own and relies on RunLoad having refused unknown scenarios.
httplib::Result Request(const Options& options, LoadClient& client, std::mt19937& random) {
  if (options.scenario == "static") return client.http->Get(options.path);
  if (options.scenario == "login") {
    const json body = {{"deviceId", client.device}, {"titleId", "KindTown"}, {"createAccount", true}};
    return client.http->Post("/v1/login", body.dump(), "application/json");
  }
  if (options.scenario == "newaccount") {
    // A device never seen before on every request: each one creates an account.
    static const std::string run = std::to_string(Clock::now().time_since_epoch().count());
    // The id joins the clock reading, set once and shared by all threads, with the client's device
    // and its own count. The count rises before use, so the first request of client 0 ends in
    // "load-driver-device-0-1".
    const json body = {
        {"deviceId", "load-new-" + run + "-" + client.device + "-" + std::to_string(++client.made)},
        {"titleId", "KindTown"},
        {"createAccount", true}};
    return client.http->Post("/v1/login", body.dump(), "application/json");
  }
  if (options.scenario == "leaderboard") {
    return client.http->Get("/v1/leaderboards/Coins?start=0&max=20", Bearer(client.ticket));
  }
  if (options.scenario == "friends") {
    return client.http->Get("/v1/players/" + client.playerId + "/friends", Bearer(client.ticket));
  }
  if (options.scenario == "place") {
    return client.http->Get("/v1/leaderboards/Coins/players/" + client.playerId + "?around=2",
                            Bearer(client.ticket));
  }
  // Both ends are included. The generator belongs to the client and is seeded with its index, so
  // clients draw different sequences without sharing state.
  std::uniform_int_distribution<int> value(0, 100000);
  json statistics = json::array();
  for (const char* name : {"Coins", "DonatedCoins", "SavedCoins", "SpentCoins", "DaysSpent", "JoyStars",
                           "CommunityStars", "FinantialStars"}) {
    statistics.push_back({{"name", name}, {"value", value(random)}});
  }
  return client.http->Put("/v1/players/" + client.playerId + "/statistics", Bearer(client.ticket),
                          json{{"statistics", statistics}}.dump(), "application/json");
}

// Nearest rank, on values already sorted upwards. For 150 samples and p = 0.99, 148.5 rounds up to
// rank 149, which is index 148.
double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  // The rank is held to at least 1 because subtracting 1 from an unsigned 0 would wrap round to a
  // huge index.
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Prepares the clients, lets one thread drive each until the time or the requests run out, then
// prints one JSON line, the kind that Report reads.
int RunLoad(const Options& options) {
  static const std::vector<std::string> scenarios = {"login",   "newaccount", "stats", "leaderboard",
                                                     "friends", "place",      "static"};
  if (std::find(scenarios.begin(), scenarios.end(), options.scenario) == scenarios.end())
    Usage("unknown scenario");
  // Sized once and not changed afterwards, since the threads hold references to its elements.
  std::vector<LoadClient> clients(static_cast<size_t>(options.clients));
  Prepare(options, clients);

  // Numbers handed out, not requests answered: at the limit each thread may still take one more
  // number before it stops.
  std::atomic<long> issued{0};
  const auto start = Clock::now();
  const auto deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
  std::vector<std::thread> threads;
  for (size_t i = 0; i < clients.size(); ++i) {
    // The index is captured by value because the loop changes it. The rest is captured by
    // reference, which holds because the threads are joined before these locals go away.
    threads.emplace_back([&, i] {
      LoadClient& client = clients[i];
      std::mt19937 random(static_cast<unsigned>(i));
      // Keeps the vector from growing, and copying its samples, during the first 100000 requests.
      client.latencies.reserve(100000);
      // fetch_add gives the value before the addition, so a limit of 100 lets 0 to 99 through,
      // exactly 100 requests. The deadline is tested only between requests; one already under way
      // is finished.
      while (Clock::now() < deadline && issued.fetch_add(1) < options.maxRequests) {
        const auto sent = Clock::now();
        const auto result = Request(options, client, random);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        if (!result || result->status != 200) {
          ++client.errors;
          // Only a missing answer replaces the client; an error status keeps the connection. The
          // new connection is opened by the next request, whose latency includes it.
          if (!result) client.http = Connect(options);
          continue;
        }
        client.latencies.push_back(ms);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Taken after the last thread has ended, so the rate is divided by the real duration, which can
  // exceed the seconds asked for.
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all;
  long errors = 0;
  for (const auto& client : clients) {
    all.insert(all.end(), client.latencies.begin(), client.latencies.end());
    errors += client.errors;
  }
  std::sort(all.begin(), all.end());
  // Requests and rps count only the 200 answers. Seconds are rounded to hundredths and latencies
  // to thousandths: 1.23456 ms is written as 1.235.
  const json report = {{"label", options.label},
                       {"scenario", options.scenario},
                       {"clients", options.clients},
                       {"requests", all.size()},
                       {"errors", errors},
                       {"seconds", std::round(elapsed * 100) / 100},
                       {"rps", std::round(static_cast<double>(all.size()) / elapsed)},
                       {"p50_ms", std::round(Percentile(all, 0.50) * 1000) / 1000},
                       {"p99_ms", std::round(Percentile(all, 0.99) * 1000) / 1000}};
  std::printf("%s\n", report.dump().c_str());
  return errors == 0 ? 0 : 1;
}

// Writes generated players to the store in batches, with no HTTP involved.
int Seed(const Options& options) {
  if (options.players < 1 || options.players > 10000000) Usage("--players must be 1 to 10000000");
  // Compares two truth values: they are equal when both options are given or both are left out,
  // and either is refused.
  if (options.dataDir.empty() == options.db.empty()) Usage("seed needs exactly one of --data-dir and --db");
  kt::server::Crypto::Initialize();
  kt::server::Config config;
  config.dataDir = options.dataDir;
  config.db = options.db;
  auto store = kt::server::Store::Open(config);
  // A fixed seed, so that seeding again draws the same values. Adding or reordering draws changes
  // every player after that point.
  std::mt19937 random(1);
  std::uniform_int_distribution<int> coins(0, 1000000);
  const auto start = Clock::now();
  // Bounds the memory held at once: 250000 players go in as 100000, 100000 and 50000.
  constexpr long kBatch = 100000;
  for (long first = 0; first < options.players; first += kBatch) {
    std::vector<kt::server::SeedPlayer> batch;
    for (long i = first; i < std::min(options.players, first + kBatch); ++i) {
      // Sixteen hex digits and the terminating null.
      char id[17];
      // The index fills the low digits, so player 255 gets "5eed0000000000ff". The largest index
      // allowed stays far below the fixed leading digits.
      std::snprintf(id, sizeof id, "%016lx", 0x5eed000000000000L + i);
      const std::string name = "Seed " + std::to_string(i);
      // Braced values are evaluated from left to right, so the coins are drawn before the stars.
      // The remainder keeps the stars between 0 and 5.
      batch.push_back({id,
                       std::string("seed-device-") + id,
                       name,
                       kt::server::DisplayName::Parse(name)->Key(),
                       {{"Coins", coins(random)}, {"JoyStars", coins(random) % 6}}});
    }
    store->InsertPlayers(batch);
  }
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%s\n", json{{"seeded", options.players},
                           {"seconds", std::round(elapsed * 100) / 100},
                           {"players_per_second", std::round(static_cast<double>(options.players) / elapsed)}}
                          .dump()
                          .c_str());
  return 0;
}

// A table of the run lines in a file; throughput is also given as a share of the static-file
// run with the same number of clients (the HTTP floor of this machine).
int Report(const Options& options) {
  std::FILE* in = std::fopen(options.file.c_str(), "r");
  if (in == nullptr) Usage("cannot read " + options.file);
  std::vector<json> runs;
  // A run line has to fit in 4095 characters; a longer one would arrive in pieces.
  char line[4096];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    // With exceptions turned off, a line that is not JSON gives a discarded value, which is no
    // object and is skipped. The line that seed prints is an object but has no "rps", so it is
    // skipped as well.
    const json run = json::parse(line, nullptr, false);
    if (run.is_object() && run.contains("rps")) runs.push_back(run);
  }
  std::fclose(in);
  // Static throughput by number of clients. It is filled before the table is printed, so static
  // runs may stand anywhere in the file; of several with the same number of clients the last
  // counts.
  std::map<int, double> floor;
  for (const auto& run : runs) {
    if (run["scenario"] == "static") floor[run["clients"].get<int>()] = run["rps"].get<double>();
  }
  std::printf(
      "| store | scenario | clients | requests | errors | req/s | p50 ms | p99 ms | req/s vs nginx |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  for (const auto& run : runs) {
    const auto base = floor.find(run["clients"].get<int>());
    // 5000 requests per second against a static 20000 gives "25 %". A dash stands where there is
    // no static run to compare with, or its rate is zero, which could not be divided by.
    const std::string share =
        base == floor.end() || base->second <= 0
            ? "-"
            : std::to_string(static_cast<int>(std::round(100 * run["rps"].get<double>() / base->second))) +
                  " %";
    std::printf("| %s | %s | %d | %ld | %ld | %.0f | %.3f | %.3f | %s |\n", run.value("label", "").c_str(),
                run["scenario"].get<std::string>().c_str(), run["clients"].get<int>(),
                run["requests"].get<long>(), run["errors"].get<long>(), run["rps"].get<double>(),
                run["p50_ms"].get<double>(), run["p99_ms"].get<double>(), share.c_str());
  }
  return 0;
}

}  // namespace

// The exit status is 0 on success, 1 for a caught exception or a run with failed requests, and 2
// from Usage.
int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  try {
    if (options.command == "run") return RunLoad(options);
    if (options.command == "seed") return Seed(options);
    if (options.command == "report") return Report(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kindtown-server-load: %s\n", error.what());
    return 1;
  }
  Usage("unknown command " + options.command);
}
