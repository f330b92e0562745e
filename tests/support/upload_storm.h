#pragma once
// Uploads sent at once through two services on one database, for the tests that check that none
// is lost or doubled.

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace iw::test {

inline constexpr int kStormUsers = 12, kStormThreads = 8, kStormUploadsPerThread = 60;

// Identifiers for kStormUsers users, asked of the two services in turn.
inline std::vector<std::string> stormUsers(int firstPort, int secondPort) {
    std::vector<std::string> guids;
    for (int u = 0; u < kStormUsers; ++u) {
        httplib::Client via("127.0.0.1", u % 2 ? firstPort : secondPort);
        auto res = via.Get("/authorize");
        EXPECT_TRUE(res && res->status == 200);
        guids.push_back(res ? res->body : std::string());
    }
    return guids;
}

// The fields of one upload of `score` for user `user`; `best` marks the user's best score,
// 1000 + user. `thread` and `upload` tell the uploads apart.
using StormForm = std::function<httplib::MultipartFormDataItems(int user, int score, bool best, int thread, int upload)>;

// Every thread sends every user scores in its own order, through both services in turn; the best
// any user is sent, 1000 + user, comes from exactly one thread. The uploads not answered 200.
inline int uploadStorm(int firstPort, int secondPort, const StormForm& form) {
    std::vector<std::thread> threads;
    std::vector<int> failures(kStormThreads, 0);
    for (int t = 0; t < kStormThreads; ++t)
        threads.emplace_back([&, t] {
            httplib::Client a("127.0.0.1", firstPort), b("127.0.0.1", secondPort);
            for (int i = 0; i < kStormUploadsPerThread; ++i) {
                const int u = (i * 5 + t) % kStormUsers;
                const bool best = t == u % kStormThreads && i / kStormUsers == 2;
                const int score = best ? 1000 + u : (i * 37 + t * 11) % 900;
                auto res = ((i + t) % 2 ? a : b).Post("/entry/upload", form(u, score, best, t, i));
                if (!res || res->status != 200) ++failures[std::size_t(t)];
            }
        });
    for (auto& t : threads) t.join();
    int failed = 0;
    for (int f : failures) failed += f;
    return failed;
}

}  // namespace iw::test
