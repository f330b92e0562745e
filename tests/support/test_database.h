#pragma once
// The databases the service tests run against: a SQLite one, or a fresh database on a real
// PostgreSQL server that the test process starts itself, in a temporary directory, reachable only
// through a Unix socket there, and stops when it ends.

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace iw::test {

enum class Backend { SQLite, PostgreSQL };

inline void PrintTo(Backend b, std::ostream* out) { *out << (b == Backend::SQLite ? "SQLite" : "PostgreSQL"); }
inline std::string backendName(Backend b) { return b == Backend::SQLite ? "SQLite" : "PostgreSQL"; }

class PostgresServer {
public:
    // The server of this test process, started on first use. Null, with `why`, only when this
    // machine has no PostgreSQL server programs; any other failure to start throws.
    static PostgresServer* shared(std::string& why) {
        static std::unique_ptr<PostgresServer> server;
        if (server) return server.get();
        const std::filesystem::path bin = serverPrograms();
        if (bin.empty()) {
            why = "no PostgreSQL server programs (initdb, postgres) under /usr/lib/postgresql/*/bin: "
                  "install Debian's postgresql package (tools/install-deps.sh does) to run the PostgreSQL half";
            return nullptr;
        }
        server.reset(new PostgresServer(bin));
        return server.get();
    }

    ~PostgresServer() {
        if (postmaster > 0) {
            ::kill(postmaster, SIGINT);   // fast shutdown: ends the sessions and stops
            int status = 0;
            ::waitpid(postmaster, &status, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // A connection URI for `database` on this server.
    std::string uri(const std::string& database) const {
        return "postgresql:///" + database + "?host=" + dir.string() + "&port=" + std::to_string(port) +
               "&user=ironwing";
    }

    // A new empty database; its URI.
    std::string freshDatabase() {
        const std::string name = "lb_" + std::to_string(++databases);
        // A database name cannot be a bound parameter; this one is made from a counter.
        admin("CREATE DATABASE " + name);
        return uri(name);
    }

    // Runs one statement as the server's superuser on `database`; throws when it fails.
    void admin(const std::string& sql, const std::string& database = "postgres") const {
        PGconn* conn = PQconnectdb(uri(database).c_str());
        PGresult* r = PQexec(conn, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        const std::string why = PQerrorMessage(conn);
        PQclear(r);
        PQfinish(conn);
        if (!ok) throw std::runtime_error(sql + ": " + why);
    }

private:
    static std::filesystem::path serverPrograms() {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
            const auto bin = version.path() / "bin";
            if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "postgres"))
                found.push_back(bin);
        }
        if (found.empty()) return {};
        // The newest installed version; directory names are major versions.
        return *std::max_element(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
        });
    }

    explicit PostgresServer(const std::filesystem::path& bin) {
        // initdb and postgres refuse to run as root: there they run as nobody.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody) throw std::runtime_error("running as root and there is no user 'nobody' to run PostgreSQL as");
            runAs = {nobody->pw_uid, nobody->pw_gid};
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "ironwing-pg-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory for PostgreSQL");
        dir = pattern;
        if (runAs.first >= 0 && ::chown(dir.c_str(), uid_t(runAs.first), gid_t(runAs.second)) != 0)
            throw std::runtime_error("cannot give " + dir.string() + " to nobody");
        // The socket's file name carries the port; the directory is private, any number will do.
        port = 40000 + int(::getpid() % 20000);

        const std::string data = (dir / "data").string();
        const int init = ::waitpid(spawn({(bin / "initdb").string(), "-D", data, "-U", "ironwing", "-A", "trust",
                                          "-E", "UTF8", "--locale=C", "--no-sync"},
                                         "initdb.log", false),
                                   &status, 0);
        if (init < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("initdb failed: " + log("initdb.log"));

        // No TCP at all; durability is not what a test needs.
        postmaster = spawn({(bin / "postgres").string(), "-D", data, "-k", dir.string(), "-p", std::to_string(port),
                            "-c", "listen_addresses=", "-c", "fsync=off", "-c", "synchronous_commit=off", "-c",
                            "full_page_writes=off", "-c", "max_connections=200"},
                           "postgres.log", true);
        const std::string probe =
            "host=" + dir.string() + " port=" + std::to_string(port) + " user=ironwing dbname=postgres";
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (PQping(probe.c_str()) != PQPING_OK) {
            if (::waitpid(postmaster, &status, WNOHANG) == postmaster) {
                postmaster = -1;
                throw std::runtime_error("postgres stopped while starting: " + log("postgres.log"));
            }
            if (std::chrono::steady_clock::now() > limit)
                throw std::runtime_error("postgres did not come up within 60 s: " + log("postgres.log"));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));   // bounded wait for the server to come up
        }
    }

    // Starts `argv` in the temporary directory as the unprivileged user, its output in `logName`.
    // `tiedToUs`: it gets SIGINT if this process dies first, so a crashed test leaves no server.
    pid_t spawn(const std::vector<std::string>& argv, const char* logName, bool tiedToUs) {
        const std::string logPath = (dir / logName).string();
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        if (child < 0) throw std::runtime_error("cannot fork for " + argv[0]);
        if (child > 0) return child;
        // In the child: only calls that are safe after fork in a threaded process, then exec.
        if (runAs.first >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(runAs.second)) != 0 ||
                                 ::setuid(uid_t(runAs.first)) != 0))
            ::_exit(126);
        if (tiedToUs && (::prctl(PR_SET_PDEATHSIG, SIGINT) != 0 || ::getppid() != parent)) ::_exit(126);
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        const int out = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0) ::_exit(126);
        ::dup2(out, 1);
        ::dup2(out, 2);
        const int none = ::open("/dev/null", O_RDONLY);
        if (none >= 0) ::dup2(none, 0);
        ::execv(args[0], args.data());
        ::_exit(127);
    }

    std::string log(const char* name) const {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
    std::pair<long, long> runAs{-1, -1};   // uid and gid to drop to, when running as root
    int port = 0;
    int status = 0;
    pid_t postmaster = -1;
    int databases = 0;
};

// A fresh database of `backend` for one test: "" with `skip` set when it cannot be had here.
// SQLite ones live in memory unless `file` names a file (for several connections to one database).
inline std::string freshDatabase(Backend backend, std::string& skip, const std::filesystem::path& file = {}) {
    if (backend == Backend::SQLite) return file.empty() ? ":memory:" : file.string();
    PostgresServer* server = PostgresServer::shared(skip);
    return server ? server->freshDatabase() : std::string();
}

}  // namespace iw::test
