// The shared store: a PostgreSQL database, for when several servers share one board or one
// machine's file is not enough. The table is made on first use. One connection, used by one
// request at a time, opened again when the database drops it.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/ScoreStore.hpp"

namespace korvana::server {

class PostgresScoreStore : public ScoreStore {
  public:
    // A libpq connection URL: postgresql://user@host:port/database?options...
    explicit PostgresScoreStore(std::string url);
    ~PostgresScoreStore() override;

    RankedEntry Record(std::string_view name, int64_t distance, int64_t reachedAt) override;
    std::vector<RankedEntry> Top(int limit) override;
    std::vector<RankedEntry> Around(std::string_view name, int span) override;

  private:
    template <class Work>
    auto Run(Work&& work);

    std::string url_;
    std::mutex mutex_;
    struct Connection;  // the libpqxx connection, kept out of this header
    std::unique_ptr<Connection> connection_;
};

}  // namespace korvana::server
