/*
 * Runs a private PostgreSQL server for the tests in a temporary folder, reachable only through a
 * Unix socket there. Shared creates it on first use and hands the same cluster to every later
 * caller; Required wraps that with a message for tests that cannot do without it. Create prepares
 * the data folder and calls Restart, which together with Stop drives pg_ctl. Tests keep apart by
 * each taking a new database from CreateDatabase, whose address can go straight to a server.
 */
#include "tests/server/support/PostgresCluster.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <pqxx/pqxx>
#include <stdexcept>
#include <vector>

#include "tests/server/support/ChildProcess.h"

// libpqxx 6.4 drops the libpq result of a statement that fails on a broken connection without
// freeing it; the outage tests break connections on purpose, so LeakSanitizer is told about it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:PQmakeEmptyPGresult\n";
}

namespace kt::test {
namespace {

// The socket file is named after the port; nothing listens on TCP, so any number will do.
constexpr const char* kPort = "5432";

std::string BinaryFolder() {
  // An empty variable counts as unset.
  if (const char* dir = std::getenv("KT_PG_BINDIR"); dir != nullptr && *dir != '\0') return dir;
  return KT_PG_BINDIR;  // from pg_config at configure time
}

}  // namespace

PostgresCluster* PostgresCluster::Shared(std::string* whyNot) {
  static std::unique_ptr<PostgresCluster> cluster;
  static std::string failure;
  // Creation is tried only once in a process; after a failure, later calls return null with the
  // same reason and do not repeat a slow attempt.
  static bool tried = false;
  if (!tried) {
    tried = true;
    try {
      std::unique_ptr<PostgresCluster> made(new PostgresCluster());
      made->Create();
      // Stored only when Create has succeeded, so callers never receive a half-made cluster.
      cluster = std::move(made);
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  if (!cluster && whyNot != nullptr) *whyNot = failure;
  return cluster.get();
}

bool PostgresCluster::Required(std::string* message) {
  std::string why;
  if (Shared(&why) != nullptr) return true;
  *message = "PostgreSQL could not be started: " + why;
  return false;
}

PostgresCluster::~PostgresCluster() {
  try {
    // An exception must not leave a destructor, as that would end the program.
    Stop();
  } catch (const std::exception&) {
    // Nothing more can be done at exit; the folder goes with dir_.
  }
}

std::string PostgresCluster::Command(const std::string& tool) const {
  const std::string path = BinaryFolder() + "/" + tool;
  // When the tool is not in that folder, its bare name is returned and left to the PATH search.
  return std::filesystem::exists(path) ? path : tool;
}

void PostgresCluster::Create() {
  dir_ = std::make_unique<TempDir>("kt-pg");
  // PostgreSQL refuses to run as root, so under root its tools are started through runuser as the
  // postgres user, who must own the folder to write in it.
  asPostgresUser_ = geteuid() == 0;
  if (asPostgresUser_) {
    const passwd* user = getpwnam("postgres");
    if (user == nullptr) throw std::runtime_error("running as root and there is no postgres user");
    if (chown(dir_->Path().c_str(), user->pw_uid, user->pw_gid) != 0) {
      throw std::runtime_error("cannot hand the cluster folder to the postgres user");
    }
  }
  std::vector<std::string> prefix;
  if (asPostgresUser_) prefix = {"runuser", "-u", "postgres", "--"};
  const std::string data = (dir_->Path() / "data").string();
  auto with_prefix = [&](std::vector<std::string> argv) {
    argv.insert(argv.begin(), prefix.begin(), prefix.end());
    return argv;
  };
  std::string output;
  // With trust authentication the kt user connects without a password, which is why Address
  // contains none.
  if (ChildProcess::Run(with_prefix({Command("initdb"), "-D", data, "-A", "trust", "-U", "kt", "--no-sync",
                                     "-E", "UTF8", "--no-locale"}),
                        &output) != 0) {
    throw std::runtime_error("initdb failed: " + output.substr(0, 2000));
  }
  Restart();
}

void PostgresCluster::Restart() {
  // Does nothing on the first start, when running_ is still false, so Create can use this method
  // too.
  Stop();
  std::vector<std::string> argv;
  if (asPostgresUser_) argv = {"runuser", "-u", "postgres", "--"};
  // The -k option puts the socket in the test folder, and the empty listen_addresses turns TCP
  // off. Running without fsync is faster and could lose data only if the machine itself fails,
  // which does not matter for throwaway databases.
  const std::string options =
      "-k " + dir_->Path().string() + " -p " + kPort +
      " -c listen_addresses= -c fsync=off -c shared_buffers=16MB -c max_connections=200";
  // With -w, pg_ctl returns only when the server accepts connections or the 60 seconds are over,
  // so callers can connect right away.
  argv.insert(argv.end(), {Command("pg_ctl"), "-D", (dir_->Path() / "data").string(), "-l",
                           (dir_->Path() / "server.log").string(), "-w", "-t", "60", "-o", options, "start"});
  std::string output;
  if (ChildProcess::Run(argv, &output) != 0) throw std::runtime_error("pg_ctl start failed: " + output);
  running_ = true;
}

void PostgresCluster::Stop() {
  if (!running_) return;
  std::vector<std::string> argv;
  if (asPostgresUser_) argv = {"runuser", "-u", "postgres", "--"};
  // Immediate mode drops all connections without a clean shutdown; the next start recovers from
  // the write-ahead log.
  argv.insert(argv.end(),
              {Command("pg_ctl"), "-D", (dir_->Path() / "data").string(), "-m", "immediate", "-w", "stop"});
  ChildProcess::Run(argv);
  running_ = false;
}

std::string PostgresCluster::Address(const std::string& database) const {
  // A host parameter that is a folder tells libpq to use the Unix socket there, and the port
  // selects the socket file's name.
  return "postgresql://kt@/" + database + "?host=" + dir_->Path().string() + "&port=" + kPort;
}

std::string PostgresCluster::CreateDatabase() {
  const std::string name = "kt_test_" + std::to_string(++databases_);
  pqxx::connection admin(Address("postgres"));
  // PostgreSQL does not allow CREATE DATABASE inside a transaction block, so an ordinary
  // pqxx::work would fail here.
  pqxx::nontransaction work(admin);
  work.exec("CREATE DATABASE " + name);
  return Address(name);
}

}  // namespace kt::test
