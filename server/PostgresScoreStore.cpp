/*
 * Runs each leaderboard question as one transaction on a single PostgreSQL connection. The public
 * methods hand a lambda to Run, which holds the mutex, supplies the transaction and commits, while
 * Entries turns result rows into plain structs. The mutex is not recursive, so a lambda must not
 * call back into Run.
 */
#include "server/PostgresScoreStore.hpp"

#include <pqxx/pqxx>

namespace korvana::server {

namespace {

// Reads columns by position, so the SELECT lists in kTopTail and kAroundTail must stay in the
// order rank, name, distance.
std::vector<RankedEntry> Entries(const pqxx::result& rows) {
    std::vector<RankedEntry> entries;
    entries.reserve(rows.size());
    for (const auto& row : rows)
        entries.push_back({row[0].as<int64_t>(), row[1].as<std::string>(), row[2].as<int64_t>()});
    return entries;
}

const std::string kTop = std::string(sql::kRanked) + sql::kTopTail;
const std::string kAround = std::string(sql::kRanked) + sql::kAroundTail;

}  // namespace

struct PostgresScoreStore::Connection {
    explicit Connection(const std::string& url) : pq(url) {}
    pqxx::connection pq;
};

// One transaction on the connection, opened first if there is none or the last one broke.
// Errors come out as StoreError without the URL, which may hold a password.
template <class Work>
auto PostgresScoreStore::Run(Work&& work) {
    std::lock_guard lock(mutex_);
    try {
        if (!connection_ || !connection_->pq.is_open())
            connection_ = std::make_unique<Connection>(url_);
        // An exception before commit() destroys tx uncommitted, which rolls the work back.
        pqxx::work tx(connection_->pq);
        if constexpr (std::is_void_v<decltype(work(tx))>) {
            work(tx);
            tx.commit();
        } else {
            // The answer is built before the commit but returned only after it, so a failed commit
            // never looks like success.
            auto answer = work(tx);
            tx.commit();
            return answer;
        }
    } catch (const pqxx::broken_connection& e) {
        // Dropping the connection makes the next call open a new one; the failed request itself is
        // not retried.
        connection_.reset();
        throw StoreError(std::string("PostgreSQL: no connection: ") + e.what());
    } catch (const std::exception& e) {
        throw StoreError(std::string("PostgreSQL: ") + e.what());
    }
}

PostgresScoreStore::PostgresScoreStore(std::string url) : url_(std::move(url)) {
    Run([](pqxx::work& tx) { tx.exec(sql::kCreate); });
}

// Defined here because unique_ptr can only delete Connection where its full type is known.
PostgresScoreStore::~PostgresScoreStore() = default;

RankedEntry PostgresScoreStore::Record(std::string_view name, int64_t distance, int64_t reachedAt) {
    std::vector<RankedEntry> mine = Run([&](pqxx::work& tx) {
        tx.exec_params(sql::kRecord, std::string(name), distance, reachedAt);
        // Span 0 narrows the neighbour query to the player's own row.
        return Entries(tx.exec_params(kAround, std::string(name), 0));
    });
    if (mine.empty())
        throw StoreError("PostgreSQL: the score just written is missing");
    return mine.front();
}

std::vector<RankedEntry> PostgresScoreStore::Top(int limit) {
    return Run([&](pqxx::work& tx) { return Entries(tx.exec_params(kTop, limit)); });
}

std::vector<RankedEntry> PostgresScoreStore::Around(std::string_view name, int span) {
    return Run(
        [&](pqxx::work& tx) { return Entries(tx.exec_params(kAround, std::string(name), span)); });
}

}  // namespace korvana::server
