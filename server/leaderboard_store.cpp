/*
 * Picks the database backend once, at construction, from the location's prefix.
 */
#include "server/leaderboard_store.h"

#include "server/postgres_backend.h"
#include "server/sqlite_backend.h"

namespace iw::server {

// Position 0 limits rfind to a case-sensitive prefix match.
bool isPostgresLocation(const std::string& location) { return location.rfind("postgresql://", 0) == 0; }

// The explicit base pointer lets the other branch convert; ?: needs a common type.
LeaderboardStore::LeaderboardStore(const std::string& location)
    : backend(isPostgresLocation(location) ? std::unique_ptr<StoreBackend>(std::make_unique<PostgresBackend>(location))
                                           : std::make_unique<SqliteBackend>(location)) {}

LeaderboardStore::~LeaderboardStore() = default;

}  // namespace iw::server
