#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "TempPostgres.h"
#include "ads/GssProcess.h"

namespace maw::test {

enum class Backend { Sqlite, Postgres };

// A fresh database: the value of --db and how its rows are read.
struct GssDb {
  Backend backend;
  std::string url;
  GssProcess::Reader reader;
};

// Fresh databases: SQLite files in a temporary folder, and databases of their own on the test program's
// throwaway PostgreSQL.
class Databases {
 public:
  GssDb New(Backend b) {
    if (b == Backend::Sqlite) {
      std::string file = dir_.File("gss" + std::to_string(++files_) + ".db");
      return {b, file, [file](const std::string& sql) { return SqliteRows(file, sql); }};
    }
    std::string url = TempPostgres::Shared().NewDatabase();
    return {b, url, [url](const std::string& sql) { return TempPostgres::Rows(url, sql); }};
  }
  // A statement on the database from outside the server.
  static void Exec(const GssDb& db, const std::string& sql) {
    if (db.backend == Backend::Postgres) return TempPostgres::Exec(db.url, sql);
    SqliteExec(db.url, sql);
  }
  static std::unique_ptr<GssProcess> Start(const GssDb& db, std::vector<std::string> extra = {}) {
    return std::make_unique<GssProcess>(std::move(extra), db.url, db.reader);
  }

 private:
  TempDir dir_;
  int files_ = 0;
};

// Skips (saying why) only when the PostgreSQL programs are not installed at all.
#define MAW_NEEDS_POSTGRES()                                           \
  do {                                                                 \
    std::string why_;                                                  \
    if (!::maw::test::TempPostgres::Installed(why_)) GTEST_SKIP() << why_; \
  } while (0)

struct Answer {
  int status = 0;  // 0: no answer
  std::string body;
  httplib::Headers headers;
};

// GET url + "gss?" + query.
inline Answer Ask(const std::string& url, const std::string& query, int timeoutSeconds = 5) {
  size_t slash = url.find('/', url.find("://") + 3);
  httplib::Client client(url.substr(0, slash));
  client.set_read_timeout(std::chrono::seconds(timeoutSeconds));
  client.set_url_encode(false);
  httplib::Result r = client.Get(url.substr(slash) + "gss?" + query);
  if (!r) return {};
  return {r->status, r->body, r->headers};
}

// Tests that run on both backends.
class GssBackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Postgres) MAW_NEEDS_POSTGRES();
  }
  GssDb NewDb() { return dbs_.New(GetParam()); }
  static void Exec(const GssDb& db, const std::string& sql) { Databases::Exec(db, sql); }
  static std::unique_ptr<GssProcess> Start(const GssDb& db, std::vector<std::string> extra = {}) {
    return Databases::Start(db, std::move(extra));
  }
  Databases dbs_;
};

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace maw::test
