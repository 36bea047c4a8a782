#pragma once
// One prepared SQLite statement, finalised when it goes out of scope. Used
// only by PhotoLibraryStore, under its lock; not safe to share.

#include <Photos/AssetFetchQuery.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace Photos {

class SQLiteStatement {
public:
    SQLiteStatement(sqlite3* database, const std::string& sql) {
        m_status = sqlite3_prepare_v2(database, sql.c_str(), static_cast<int>(sql.size()),
                                      &m_statement, nullptr);
    }
    ~SQLiteStatement() { sqlite3_finalize(m_statement); }
    SQLiteStatement(const SQLiteStatement&) = delete;
    SQLiteStatement& operator=(const SQLiteStatement&) = delete;

    // SQLITE_OK once prepared and after every successful bind; the first
    // failing code otherwise.
    int status() const { return m_status; }
    sqlite3_stmt* get() const { return m_statement; }

    void bind(int index, const AssetFetchQuery::Binding& value);
    void bindAll(const std::vector<AssetFetchQuery::Binding>& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            bind(static_cast<int>(i + 1), values[i]);
    }

    // SQLITE_ROW, SQLITE_DONE or an error code (also kept in status()).
    int step() {
        if (m_status != SQLITE_OK)
            return m_status;
        const int result = sqlite3_step(m_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            m_status = result;
        return result;
    }
    void reset() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }

private:
    sqlite3_stmt* m_statement = nullptr;
    int m_status = SQLITE_OK;
};

inline void SQLiteStatement::bind(int index, const AssetFetchQuery::Binding& value) {
    if (m_status != SQLITE_OK)
        return;
    struct Bind {
        sqlite3_stmt* statement;
        int index;
        int operator()(std::nullptr_t) const { return sqlite3_bind_null(statement, index); }
        int operator()(long long number) const {
            return sqlite3_bind_int64(statement, index, number);
        }
        int operator()(double number) const {
            return sqlite3_bind_double(statement, index, number);
        }
        int operator()(const std::string& text) const {
            return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
        }
    };
    m_status = std::visit(Bind{m_statement, index}, value);
}

} // namespace Photos
