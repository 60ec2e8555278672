#pragma once
#include <memory>
#include <string>

#include "tests/server/support/TempDir.h"

namespace kt::test {

// A throw-away PostgreSQL server in a temporary folder, reachable only through a unix socket in
// that folder. As root it runs as the unprivileged "postgres" user, since PostgreSQL refuses root.
class PostgresCluster {
 public:
  // The cluster of this test process, started on first use; nullptr (and the reason in whyNot)
  // when PostgreSQL cannot be started here.
  static PostgresCluster* Shared(std::string* whyNot);
  // Tests that need PostgreSQL call this: in CI a cluster that will not start is a failure,
  // elsewhere the test is skipped with the reason.
  static bool Required(std::string* message);

  ~PostgresCluster();

  // A new empty database; returns its postgresql:// address.
  std::string CreateDatabase();
  // Stops the server (its data stays); Restart() starts it again.
  void Stop();
  void Restart();

 private:
  PostgresCluster() = default;
  void Create();
  std::string Command(const std::string& tool) const;
  std::string Address(const std::string& database) const;

  std::unique_ptr<TempDir> dir_;
  bool asPostgresUser_ = false;
  bool running_ = false;
  int databases_ = 0;
};

}  // namespace kt::test
