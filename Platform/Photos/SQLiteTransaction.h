#pragma once
// One write transaction on an SQLite connection: BEGIN IMMEDIATE when made,
// ROLLBACK when it goes out of scope unless it was committed or rolled back
// first. Every change to the photo library index runs inside one, so that an
// early return on a failure leaves the index as it was. Used only by
// PhotoLibraryStore, under its lock (or before the connection is shared);
// not safe to share. The connection must outlive the transaction.

#include <sqlite3.h>

namespace Photos {

class SQLiteTransaction {
public:
    // IMMEDIATE takes the write lock now, so another process writing makes
    // this wait (the connection's busy timeout) rather than fail half-way.
    explicit SQLiteTransaction(sqlite3* database)
        : m_database(database), m_status(execute("BEGIN IMMEDIATE")),
          m_open(m_status == SQLITE_OK) {}
    ~SQLiteTransaction() {
        if (m_open)
            execute("ROLLBACK");
    }
    SQLiteTransaction(const SQLiteTransaction&) = delete;
    SQLiteTransaction& operator=(const SQLiteTransaction&) = delete;

    // BEGIN's result: SQLITE_OK when the transaction is open.
    int status() const { return m_status; }

    // COMMIT's result. A failed commit leaves the transaction open, to be
    // rolled back with the rest.
    int commit() {
        const int code = execute("COMMIT");
        if (code == SQLITE_OK)
            m_open = false;
        return code;
    }
    // ROLLBACK's result, for a caller that reports it; the transaction is
    // over either way. ROLLBACK is sent even when BEGIN failed, and SQLite
    // then answers with an error of its own.
    int rollback() {
        m_open = false;
        return execute("ROLLBACK");
    }

private:
    int execute(const char* sql) {
        return sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr);
    }

    sqlite3* m_database;
    int m_status;
    bool m_open;
};

} // namespace Photos
