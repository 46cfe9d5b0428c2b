// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/AnkiCollection.h"

#include "transfer/ProtobufFields.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string_view>

namespace {

// Anki compares the names of decks, note types, fields and templates without their case; the
// tables declare that order, so SQLite needs it before it reads them by name. Letters beyond
// ASCII keep their case here: the reader only looks the names up, it never sorts by them.
int compareUnicase(void*, int leftLength, const void* left, int rightLength, const void* right) {
    const auto lower = [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
    };
    // Read as unsigned, bytes from 0x80 up sort after the ASCII ones; as signed values they could
    // come out negative and sort before them. SQLite passes the lengths along because the texts
    // need not end in a zero byte.
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    const int common = std::min(leftLength, rightLength);
    for (int n = 0; n < common; ++n) {
        if (lower(a[n]) != lower(b[n])) {
            return lower(a[n]) < lower(b[n]) ? -1 : 1;
        }
    }
    // With the common part equal, the shorter name comes first, as "Basic" before "Basic
    // (reversed)". 0 is left for names of one length, so "FRONT" and "front" are the same to
    // SQLite.
    return leftLength == rightLength ? 0 : leftLength < rightLength ? -1 : 1;
}

// sqlite3_close refuses to close while statements are open. That holds here because the statements
// live inside forEachRow and hasTable and are finalized before those return or throw.
struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Owns the bytes of a database and an SQLite connection that reads them in place. Queries go
// through forEachRow and hasTable, and SQLite errors they meet leave as AnkiError through fail(),
// so a caller sees either complete results or an exception.
class Database {
public:
    Database(std::string bytes, std::string name)
        : bytes_(std::move(bytes)), name_(std::move(name)) {
        // The database's own header may ask for a write-ahead log, which a database in memory
        // cannot keep; read as a rollback journal's, its pages are the same.
        constexpr std::size_t WRITE_VERSION = 18;
        constexpr std::size_t READ_VERSION = 19;
        // The size is tested first, so both bytes exist before they are read. The change is made
        // in bytes_, the object's own string, before SQLite sees it.
        if (bytes_.size() > READ_VERSION && bytes_[WRITE_VERSION] == 2 &&
            bytes_[READ_VERSION] == 2) {
            bytes_[WRITE_VERSION] = 1;
            bytes_[READ_VERSION] = 1;
        }
        sqlite3* db = nullptr;
        const int opened = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
        // Owned before the result is looked at: SQLite usually hands out a connection even when
        // opening fails, and fail() needs it for the message. It is then closed when the exception
        // destroys the members.
        db_.reset(db);
        if (opened != SQLITE_OK) {
            fail();
        }
        // SQLite gets the buffer itself and no copy. Without the flag that would let it free the
        // buffer, bytes_ stays the owner and must be neither changed nor moved while the
        // connection is open. The size goes in twice, as the length of the database and as the
        // room in the buffer.
        auto* data = reinterpret_cast<unsigned char*>(bytes_.data());
        const auto size = static_cast<sqlite3_int64>(bytes_.size());
        if (sqlite3_deserialize(db, "main", data, size, size, SQLITE_DESERIALIZE_READONLY) !=
            SQLITE_OK) {
            fail();
        }
        sqlite3_create_collation_v2(db, "unicase", SQLITE_UTF8, nullptr, compareUnicase, nullptr);
    }

    // Calls each(row) for every row of the query; row.integer(n), row.text(n) read its columns.
    template <typename Each> void forEachRow(const char* sql, Each each) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
            fail();
        }
        // Finalizes the statement on the way out too when each() or fail() throws. A failed
        // prepare leaves raw null, so the throw above has nothing to release.
        const std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(raw);
        int step = 0;
        // SQLite fetches rows as they are asked for, so damage may show only after each() has
        // handled some of them. The exception then keeps the caller from going on with half a
        // table.
        while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
            each(Row{raw});
        }
        if (step != SQLITE_DONE) {
            fail();
        }
    }

    bool hasTable(const char* table) {
        bool found = false;
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_.get(),
                               "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1,
                               &raw, nullptr) != SQLITE_OK) {
            fail();
        }
        const std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(raw);
        // SQLITE_STATIC makes SQLite use the caller's characters without a copy; they have to last
        // until the statement is finalized at the end of this function.
        sqlite3_bind_text(raw, 1, table, -1, SQLITE_STATIC);
        const int step = sqlite3_step(raw);
        if (step == SQLITE_ROW) {
            found = true;
        } else if (step != SQLITE_DONE) {
            fail();
        }
        return found;
    }

    // A view of the row the statement stands on, with columns counted from 0. The next step makes
    // views from text() invalid, so callbacks copy what they keep.
    struct Row {
        sqlite3_stmt* statement;
        std::int64_t integer(int column) const { return sqlite3_column_int64(statement, column); }
        // Values beyond an int stop at its limits and do not wrap: 3000000000 becomes 2147483647.
        int small(int column) const {
            return static_cast<int>(
                std::clamp<std::int64_t>(integer(column), INT32_MIN, INT32_MAX));
        }
        std::string_view text(int column) const {
            // The pointer is asked for before the length, since fetching it may convert the value
            // and so change the length. A null or an empty blob gives a null pointer, which
            // becomes an empty view. Because the length is explicit, zero bytes inside a
            // configuration do not cut it short.
            const auto* bytes = sqlite3_column_blob(statement, column);
            const int size = sqlite3_column_bytes(statement, column);
            return bytes ? std::string_view(static_cast<const char*>(bytes),
                                            static_cast<std::size_t>(size))
                         : std::string_view();
        }
    };

    // Has to follow the failed call directly, as SQLite keeps just the message of the latest one.
    // The text is copied into the exception before unwinding finalizes a statement. db_ is null
    // only when SQLite could not allocate a connection.
    [[noreturn]] void fail() const {
        throw AnkiError(name_ + ": " + (db_ ? sqlite3_errmsg(db_.get()) : "out of memory"));
    }

private:
    std::string bytes_; // before db_, which reads it until it is closed
    std::string name_;
    std::unique_ptr<sqlite3, CloseDatabase> db_;
};

// Gives one field more than there are separators, so empty fields keep their places: "ev", 0x1F,
// "house", 0x1F yields "ev", "house" and "". An empty text yields one empty field.
std::vector<std::string> splitFields(std::string_view joined) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const auto end = joined.find('\x1f', start);
        fields.emplace_back(
            joined.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

// Fields and templates arrive as (note type, ord, value) rows; each goes to its place.
template <typename Place>
void placeByOrd(std::map<std::int64_t, AnkiNoteType*>& types, std::int64_t type, Place place) {
    // A row whose note type was not read is dropped without an error.
    if (const auto found = types.find(type); found != types.end()) {
        place(*found->second);
    }
}

void readSchema11(Database& db, AnkiCollection& collection) {
    std::map<std::int64_t, AnkiNoteType*> byId;
    db.forEachRow("SELECT json_extract(m.value, '$.id'), json_extract(m.value, '$.name'), "
                  "json_extract(m.value, '$.type') FROM col, json_each(col.models) m",
                  [&](const Database::Row& row) {
                      AnkiNoteType type;
                      type.id = row.integer(0);
                      type.name = row.text(1);
                      type.cloze = row.integer(2) == 1;
                      collection.noteTypes.push_back(std::move(type));
                  });
    // The pointers are taken once all note types are in, since a growing vector may move its
    // elements. Nothing may be added to noteTypes after this.
    for (AnkiNoteType& type : collection.noteTypes) {
        byId[type.id] = &type;
    }
    // Ordered by ord within a note type, so appending puts a field at the index that the notes'
    // field values use.
    db.forEachRow("SELECT json_extract(m.value, '$.id'), json_extract(f.value, '$.name') "
                  "FROM col, json_each(col.models) m, json_each(m.value, '$.flds') f "
                  "ORDER BY 1, json_extract(f.value, '$.ord')",
                  [&](const Database::Row& row) {
                      placeByOrd(byId, row.integer(0), [&](AnkiNoteType& type) {
                          type.fields.emplace_back(row.text(1));
                      });
                  });
    db.forEachRow(
        "SELECT json_extract(m.value, '$.id'), json_extract(t.value, '$.ord'), "
        "json_extract(t.value, '$.qfmt') "
        "FROM col, json_each(col.models) m, json_each(m.value, '$.tmpls') t ORDER BY 1, 2",
        [&](const Database::Row& row) {
            // A template carries its ord along, because cards refer to that number and not to a
            // position in the list.
            placeByOrd(byId, row.integer(0), [&](AnkiNoteType& type) {
                type.templates.push_back({row.small(1), std::string(row.text(2))});
            });
        });
    db.forEachRow("SELECT json_extract(d.value, '$.id'), json_extract(d.value, '$.name') "
                  "FROM col, json_each(col.decks) d",
                  [&](const Database::Row& row) {
                      collection.decks.push_back({row.integer(0), std::string(row.text(1))});
                  });
}

void readSchema18(Database& db, AnkiCollection& collection) {
    std::map<std::int64_t, AnkiNoteType*> byId;
    db.forEachRow("SELECT id, name, config FROM notetypes", [&](const Database::Row& row) {
        AnkiNoteType type;
        type.id = row.integer(0);
        type.name = row.text(1);
        constexpr std::uint32_t KIND = 1; // of the note type's configuration; 1 is cloze
        // A configuration without this field counts as 0, an ordinary note type.
        type.cloze = varintField(row.text(2), KIND).value_or(0) == 1;
        collection.noteTypes.push_back(std::move(type));
    });
    for (AnkiNoteType& type : collection.noteTypes) {
        byId[type.id] = &type;
    }
    db.forEachRow(
        "SELECT ntid, name FROM fields ORDER BY ntid, ord", [&](const Database::Row& row) {
            placeByOrd(byId, row.integer(0),
                       [&](AnkiNoteType& type) { type.fields.emplace_back(row.text(1)); });
        });
    db.forEachRow(
        "SELECT ntid, ord, config FROM templates ORDER BY ntid, ord",
        [&](const Database::Row& row) {
            constexpr std::uint32_t QUESTION = 1; // of the template's configuration
            // A template without a question is kept with an empty one; chooseFields then records
            // no direction for it and its ord decides.
            const auto question = bytesField(row.text(2), QUESTION);
            placeByOrd(byId, row.integer(0), [&](AnkiNoteType& type) {
                type.templates.push_back({row.small(1), std::string(question.value_or(""))});
            });
        });
    db.forEachRow("SELECT id, name FROM decks", [&](const Database::Row& row) {
        // Schema 18 keeps a subdeck's levels apart with 0x1F where the JSON had "::".
        std::string name;
        // "Dil", 0x1F, "Ders 1" becomes "Dil::Ders 1", so both schemas hand on names of one form,
        // which orderOf can split.
        for (const char c : row.text(1)) {
            name += c == '\x1f' ? std::string_view("::") : std::string_view(&c, 1);
        }
        collection.decks.push_back({row.integer(0), std::move(name)});
    });
}

} // namespace

AnkiCollection readAnkiCollection(std::string bytes, const std::string& name,
                                  const AnkiProgress& progress) {
    Database db(std::move(bytes), name);
    AnkiCollection collection;
    db.forEachRow("SELECT ver FROM col",
                  [&](const Database::Row& row) { collection.schema = row.small(0); });
    // The tables present decide how to read, not the version number, which is only passed on in
    // the result.
    if (db.hasTable("notetypes")) {
        readSchema18(db, collection);
    } else {
        readSchema11(db, collection);
    }
    // A row in so many: the count is told often enough to move, seldom enough to cost nothing.
    constexpr std::size_t PROGRESS_ROWS = 8192;
    // Called after a row is added, so the first report comes at 8192 rows and not at 0. An empty
    // progress function is tested for, as calling one would throw.
    const auto tell = [&](std::size_t rows) {
        if (progress && rows % PROGRESS_ROWS == 0) {
            progress(collection.notes.size(), collection.reviews.size());
        }
    };
    db.forEachRow("SELECT id, mid, flds FROM notes ORDER BY id", [&](const Database::Row& row) {
        collection.notes.push_back({row.integer(0), row.integer(1), splitFields(row.text(2))});
        tell(collection.notes.size());
    });
    // A card in a filtered deck for now belongs to its home deck.
    db.forEachRow("SELECT id, nid, CASE WHEN odid != 0 THEN odid ELSE did END, ord FROM cards "
                  "ORDER BY id",
                  [&](const Database::Row& row) {
                      collection.cards.push_back(
                          {row.integer(0), row.integer(1), row.integer(2), row.small(3)});
                  });
    // readHistories takes neighbouring entries of one card as its whole log, and reviewsThatCount
    // needs them from oldest to newest; this order provides both.
    db.forEachRow("SELECT id, cid, ease, type, factor, ivl FROM revlog ORDER BY cid, id",
                  [&](const Database::Row& row) {
                      collection.reviews.push_back({row.integer(0), row.integer(1), row.small(2),
                                                    row.small(3), row.small(4), row.small(5)});
                      tell(collection.reviews.size());
                  });
    // Reports the final numbers, which the calls above miss unless a count happens to be a
    // multiple of 8192.
    if (progress) {
        progress(collection.notes.size(), collection.reviews.size());
    }
    return collection;
}
