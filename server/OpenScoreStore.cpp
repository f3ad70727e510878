/*
 * Chooses the store by URL prefix alone; either constructor also creates the table, so an unusable
 * database throws StoreError here.
 */
#include "server/PostgresScoreStore.hpp"
#include "server/SqliteScoreStore.hpp"

namespace korvana::server {

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& database) {
    if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
        return std::make_unique<PostgresScoreStore>(database);
    return std::make_unique<SqliteScoreStore>(database);
}

}  // namespace korvana::server
