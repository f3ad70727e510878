// The embedded store: one SQLite file, made on first use. One connection, used by one
// request at a time; SQLite itself would serialise the writes anyway.
#pragma once

#include <mutex>
#include <string>

#include "server/ScoreStore.hpp"

struct sqlite3;

namespace korvana::server {

class SqliteScoreStore : public ScoreStore {
  public:
    // ":memory:" keeps everything in memory (tests).
    explicit SqliteScoreStore(const std::string& path);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    RankedEntry Record(std::string_view name, int64_t distance, int64_t reachedAt) override;
    std::vector<RankedEntry> Top(int limit) override;
    std::vector<RankedEntry> Around(std::string_view name, int span) override;

  private:
    class Statement;
    std::vector<RankedEntry> AroundLocked(std::string_view name, int span);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string path_;
};

}  // namespace korvana::server
