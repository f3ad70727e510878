// Where the leaderboard keeps its scores: one row per player name, holding that player's best
// replayed distance. SQLite (a file, nothing to set up) and PostgreSQL implement it; both
// answer every question the same way, and the same tests run on both.
//
// Ranks are shared on a tie (two players at 812 m are both 3rd, the next is 5th); within a
// tie, whoever reached the distance first is listed first.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvana::server {

struct RankedEntry {
    int64_t rank = 0;
    std::string name;
    int64_t distance = 0;
};

class ScoreStore {
  public:
    virtual ~ScoreStore() = default;
    // Keeps `distance` for `name` when it beats the name's stored best (or the name is new).
    // `reachedAt` orders ties; the server passes milliseconds since the epoch. Returns the
    // name's entry after the write.
    virtual RankedEntry Record(std::string_view name, int64_t distance, int64_t reachedAt) = 0;
    // The best `limit` entries, best first.
    virtual std::vector<RankedEntry> Top(int limit) = 0;
    // The name's entry with up to `span` neighbours either side; empty for an unknown name.
    virtual std::vector<RankedEntry> Around(std::string_view name, int span) = 0;
};

// Thrown when the database cannot be opened or answers with an error.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "postgresql://..." (or "postgres://...") opens PostgreSQL; anything else is a SQLite file,
// made with its table when missing. Any password belongs in the URL or the usual PGPASSWORD /
// ~/.pgpass of the account the server runs as, never in the program.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& database);

// The statements both databases share; only the placeholder style differs ($1 and ?1 both
// name the first bound value, and SQLite accepts $1 too), so one text serves both.
namespace sql {
inline constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS korvana_scores ("
    " name TEXT PRIMARY KEY,"
    " distance BIGINT NOT NULL,"
    " reached_at BIGINT NOT NULL)";
inline constexpr const char* kRecord =
    "INSERT INTO korvana_scores (name, distance, reached_at) VALUES ($1, $2, $3)"
    " ON CONFLICT (name) DO UPDATE SET distance = excluded.distance,"
    " reached_at = excluded.reached_at WHERE excluded.distance > korvana_scores.distance";
inline constexpr const char* kRanked =
    "WITH ranked AS (SELECT name, distance,"
    " RANK() OVER (ORDER BY distance DESC) AS rank,"
    " ROW_NUMBER() OVER (ORDER BY distance DESC, reached_at, name) AS place"
    " FROM korvana_scores) ";
inline constexpr const char* kTopTail =
    "SELECT rank, name, distance FROM ranked ORDER BY place LIMIT $1";
// $1 the name, $2 the span.
inline constexpr const char* kAroundTail =
    "SELECT r.rank, r.name, r.distance FROM ranked r, ranked me WHERE me.name = $1"
    " AND r.place BETWEEN me.place - $2 AND me.place + $2 ORDER BY r.place";
}  // namespace sql

}  // namespace korvana::server
