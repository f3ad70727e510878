// The stores under test: SQLite in memory always, and PostgreSQL when KORVANA_TEST_POSTGRES
// names a database (scripts/test.sh starts a cluster and sets it). Each PostgreSQL store gets
// a schema of its own, dropped afterwards, so tests can run side by side on one database.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <memory>
#include <pqxx/pqxx>
#include <string>

#include "server/PostgresScoreStore.hpp"
#include "server/SqliteScoreStore.hpp"

namespace korvana::testing {

enum class StoreKind { Sqlite, Postgres };

inline std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

class StoreFixture : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Sqlite) {
            store = std::make_unique<server::SqliteScoreStore>(":memory:");
            return;
        }
        const char* url = std::getenv("KORVANA_TEST_POSTGRES");
        if (!url || !*url)
            GTEST_SKIP() << "KORVANA_TEST_POSTGRES is not set (scripts/test.sh sets it)";
        url_ = url;
        static int counter = 0;
        schema_ = "t" + std::to_string(getpid()) + "_" + std::to_string(++counter);
        Admin("CREATE SCHEMA " + schema_);
        const char* joiner = url_.find('?') == std::string::npos ? "?" : "&";
        store = std::make_unique<server::PostgresScoreStore>(url_ + joiner +
                                                             "options=-csearch_path%3D" + schema_);
    }
    void TearDown() override {
        store.reset();
        if (!schema_.empty())
            Admin("DROP SCHEMA " + schema_ + " CASCADE");
    }

    std::unique_ptr<server::ScoreStore> store;

  private:
    // The schema name is made above from digits, never from outside input.
    void Admin(const std::string& statement) {
        pqxx::connection connection(url_);
        pqxx::nontransaction tx(connection);
        tx.exec(statement);
    }

    std::string url_;
    std::string schema_;
};

}  // namespace korvana::testing
