#include "TempPostgres.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "support/MawRun.h"

namespace fs = std::filesystem;

namespace maw::test {

namespace {

// The bin folder of the newest installed PostgreSQL ("/usr/lib/postgresql/15/bin"), or "".
std::string FindBin() {
  std::vector<std::pair<int, std::string>> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    fs::path bin = e.path() / "bin";
    if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl")) {
      int version = std::atoi(e.path().filename().c_str());
      found.emplace_back(version, bin.string());
    }
  }
  if (found.empty()) return "";
  return std::max_element(found.begin(), found.end())->second;
}

int FreePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

std::string RandomText() {
  std::random_device rd;
  std::string out;
  for (int i = 0; i < 16; ++i) out += "abcdefghijklmnopqrstuvwxyz0123456789"[rd() % 36];
  return out;
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

bool TempPostgres::Installed(std::string& why) {
  if (!FindBin().empty()) return true;
  why = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb): scripts/install-deps installs it";
  return false;
}

TempPostgres& TempPostgres::Shared() {
  // A start that throws is tried again by the next caller.
  static std::unique_ptr<TempPostgres> server = [] {
    auto s = std::make_unique<TempPostgres>();
    s->Start();
    return s;
  }();
  return *server;
}

TempPostgres::TempPostgres() : bin_(FindBin()), password_("pw-" + RandomText() + "%:@/") {}

TempPostgres::~TempPostgres() {
  if (started_) Run({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-m", "immediate", "-w", "stop"});
  if (!dir_.empty()) {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
}

int TempPostgres::Run(const std::vector<std::string>& args) const {
  std::vector<std::string> full;
  if (geteuid() == 0) full = {"/usr/sbin/runuser", "-u", "postgres", "--"};
  full.insert(full.end(), args.begin(), args.end());
  std::string log = dir_ + "/commands.log";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  std::vector<char*> argv;
  for (auto& a : full) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void TempPostgres::Start() {
  if (bin_.empty()) {
    std::string why;
    Installed(why);
    throw std::runtime_error(why);
  }
  char tmpl[] = "/tmp/maw-pg-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("cannot make a folder for PostgreSQL");
  dir_ = tmpl;
  std::ofstream(dir_ + "/pw") << password_ << "\n";
  if (geteuid() == 0) {
    passwd* pg = getpwnam("postgres");
    if (!pg) throw std::runtime_error("running as root needs the \"postgres\" user (made by the postgresql package)");
    for (const char* f : {"", "/pw"})
      if (chown((dir_ + f).c_str(), pg->pw_uid, pg->pw_gid) != 0) throw std::runtime_error("cannot hand " + dir_ + " to postgres");
  }
  if (Run({bin_ + "/initdb", "-D", dir_ + "/data", "-U", "maw", "--pwfile=" + dir_ + "/pw", "--auth-local=trust",
           "--auth-host=scram-sha-256", "--no-sync", "-E", "UTF8", "--locale=C"}) != 0)
    throw std::runtime_error("initdb failed: " + ReadFile(dir_ + "/commands.log"));
  // A port found free may be taken before the server binds it: a few tries.
  for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
    port_ = FreePort();
    std::string settings = "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(port_) +
                           " -c unix_socket_directories=" + dir_ + " -c fsync=off -c full_page_writes=off";
    started_ = Run({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-l", dir_ + "/server.log", "-w", "-t", "30", "-o", settings,
                    "start"}) == 0;
  }
  if (!started_) throw std::runtime_error("PostgreSQL did not start: " + ReadFile(dir_ + "/server.log"));
  Watch();
}

void TempPostgres::Watch() const {
  std::string stop = (geteuid() == 0 ? "/usr/sbin/runuser -u postgres -- " : "") + bin_ + "/pg_ctl -D '" + dir_ +
                     "/data' -m immediate -w stop >/dev/null 2>&1; rm -rf '" + dir_ + "'";
  const char* argv[] = {"/bin/sh", "-c", stop.c_str(), nullptr};
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  pid_t child = fork();
  if (child == 0) {
    // Twice forked, so that it is no child of this process (a test runner kills a timed-out test's children).
    if (fork() == 0) {
      close(ends[1]);
      char c;
      while (read(ends[0], &c, 1) > 0) {
      }
      execv(argv[0], const_cast<char**>(argv));
    }
    _exit(0);
  }
  close(ends[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  // ends[1] stays open until this process ends; close-on-exec keeps it out of the servers it starts.
}

void TempPostgres::Exec(const std::string& url, const std::string& sql) {
  std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb(url.c_str()), &PQfinish);
  if (PQstatus(c.get()) != CONNECTION_OK) throw std::runtime_error(Trimmed(PQerrorMessage(c.get())));
  std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c.get(), sql.c_str()), &PQclear);
  if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) throw std::runtime_error(Trimmed(PQresultErrorMessage(r.get())));
}

std::string TempPostgres::NewDatabase() {
  std::string name = "t" + std::to_string(++databases_);
  std::string pw;
  for (unsigned char c : password_) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    pw += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : hex;
  }
  std::string base = "postgresql://maw:" + pw + "@127.0.0.1:" + std::to_string(port_) + "/";
  Exec(base + "postgres", "CREATE DATABASE " + name);
  return base + name;
}

GssRows TempPostgres::Rows(const std::string& url, const std::string& sql) {
  std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb(url.c_str()), &PQfinish);
  GssRows rows;
  if (PQstatus(c.get()) != CONNECTION_OK) return rows;
  std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c.get(), sql.c_str()), &PQclear);
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    std::vector<std::string> row;
    for (int k = 0; k < PQnfields(r.get()); ++k) row.push_back(PQgetvalue(r.get(), i, k));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace maw::test
