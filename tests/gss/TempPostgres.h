#pragma once
#include <string>
#include <vector>

#include "ads/GssProcess.h"

namespace maw::test {

// A throwaway PostgreSQL server: initdb and pg_ctl of the installed PostgreSQL into a temporary folder, on a free
// loopback port, password authentication over TCP, stopped and removed when the object goes. Run as root (CI),
// its programs run as the "postgres" user in a folder that user owns: initdb refuses root.
class TempPostgres {
 public:
  TempPostgres();
  ~TempPostgres();
  TempPostgres(const TempPostgres&) = delete;
  TempPostgres& operator=(const TempPostgres&) = delete;

  // The one server of this test program, started on first use (from any thread). Throws when PostgreSQL is
  // installed but does not start; Installed() tells whether it is there at all.
  static TempPostgres& Shared();
  // Whether the PostgreSQL programs are installed; `why` says what is missing.
  static bool Installed(std::string& why);

  // A new empty database; its postgresql:// URL, password included.
  std::string NewDatabase();
  const std::string& password() const { return password_; }
  // Rows of a query on one of its databases (by URL), each column as text.
  static GssRows Rows(const std::string& url, const std::string& sql);
  // A statement without rows; throws with the server's message.
  static void Exec(const std::string& url, const std::string& sql);

 private:
  void Start();
  // A process that outlives this one and stops the server and removes its folder once this process has ended,
  // however it ends (a crash, a kill at a timeout): it waits for the end of a pipe only this process holds.
  void Watch() const;
  // A PostgreSQL program, as the server's user; its exit code (output into the folder's log).
  int Run(const std::vector<std::string>& args) const;

  std::string bin_, dir_, password_;
  int port_ = 0;
  int databases_ = 0;
  bool started_ = false;
};

}  // namespace maw::test
