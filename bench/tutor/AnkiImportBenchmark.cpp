// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// An Anki package of 10,000 notes (20,000 cards) with 100,000 reviews imported into an empty
// dictionary, beside the floor of reading the same tables: the sqlite3 command printing them to
// /dev/null. The package is made once, from the test packages' SQL with its rows replaced.
#include "Scratch.h"
#include "dictionary/DictionaryFile.h"
#include "transfer/PackageImport.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <zip.h>

namespace {

namespace fs = std::filesystem;

// These two constants size the made tables and also the check after each import, so a change here
// moves both together.
constexpr int NOTES = 10'000;
constexpr int REVIEWS_PER_CARD = 5; // two cards a note

// On a memory file system where there is one, so that the dictionary's syncs cost nothing.
const fs::path& scratch() {
    static const fs::path dir = makeScratch("anki-bench", ScratchPlace::Memory);
    return dir;
}

// OK comes from open, prepare and exec, ROW and DONE from a step. Any other code ends the program,
// so a half-filled collection is never timed.
void check(int result, sqlite3* db) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

void execute(sqlite3* db, const std::string& sql) {
    check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db);
}

// Runs the statement once for each set of values that bind() gives it.
template <typename Bind> void insertRows(sqlite3* db, const char* sql, int rows, Bind bind) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db);
    for (int n = 0; n < rows; ++n) {
        bind(statement, n);
        check(sqlite3_step(statement), db);
        // A stepped statement refuses new bindings until it is reset. The reset keeps the old
        // values, so bind() must set each parameter that changes from row to row.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

fs::path makeCollection() {
    const fs::path path = scratch() / "collection.anki2";
    std::ifstream sql(ANKI_TEST_DATA "/deck11.sql");
    std::stringstream text;
    text << sql.rdbuf();
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db);
    execute(db, text.str());
    // The SQL supplies the tables, and only the rows of these three go. One transaction then holds
    // all 130,000 inserts, which would otherwise each commit alone.
    execute(db, "DELETE FROM notes; DELETE FROM cards; DELETE FROM revlog; BEGIN");
    insertRows(db, "INSERT INTO notes VALUES (?, 'g', 1001, 0, 0, '', ?, '', 0, 0, '')", NOTES,
               [](sqlite3_stmt* s, int n) {
                   // Byte 1F parts the two fields of a note. The escape ends there only because w
                   // is no hex digit: a word beginning with a to f would be drawn into it.
                   const std::string fields = "kelime" + std::to_string(n) + "\x1fword" +
                                              std::to_string(n) + " <b>[sound:w.mp3]</b>";
                   sqlite3_bind_int64(s, 1, 1000 + n);
                   // SQLite must take its own copy, since fields is gone when the lambda returns
                   // and the step comes after that.
                   sqlite3_bind_text(s, 2, fields.c_str(), -1, SQLITE_TRANSIENT);
               });
    insertRows(db,
               "INSERT INTO cards VALUES (?, ?, ?, ?, 0, 0, 2, 2, 0, 30, 2500, 0, 0, 0, 0, 0, 0, "
               "'')",
               2 * NOTES, [](sqlite3_stmt* s, int n) {
                   sqlite3_bind_int64(s, 1, 100000 + n);
                   // Cards 6 and 7 both belong to note 1003. The n % 4 below keeps such a pair in
                   // one deck while the notes alternate between 20 and 21.
                   sqlite3_bind_int64(s, 2, 1000 + n / 2);
                   sqlite3_bind_int(s, 3, n % 4 < 2 ? 20 : 21);
                   sqlite3_bind_int(s, 4, n % 2);
               });
    insertRows(db, "INSERT INTO revlog VALUES (?, ?, 0, ?, 1, 0, 2500, 5000, ?)",
               2 * NOTES * REVIEWS_PER_CARD, [](sqlite3_stmt* s, int n) {
                   const int card = n / REVIEWS_PER_CARD;
                   const int step = n % REVIEWS_PER_CARD;
                   // A card's reviews fall 0, 3, 12, 27 and 48 days after its first, which card %
                   // 7 shifts by up to 6. Row 17 is card 3, step 2: day 12 + 3 = 15.
                   const std::int64_t day = step * step * 3 + card % 7;
                   // The id is a time in milliseconds and must be unique: card stays below 20,000,
                   // far less than a day, so no two rows meet. The 64-bit day keeps the product
                   // from overflowing an int.
                   sqlite3_bind_int64(s, 1, (1767600000 + day * 86400) * 1000 + card);
                   sqlite3_bind_int64(s, 2, 100000 + card);
                   sqlite3_bind_int(s, 3, step == 2 ? 1 : 3);
                   sqlite3_bind_int(s, 4, step == 0 ? 0 : 1);
               });
    // VACUUM cannot run inside a transaction, so COMMIT comes first.
    execute(db, "COMMIT; VACUUM");
    sqlite3_close(db);
    return path;
}

const fs::path& package() {
    static const fs::path path = [] {
        const fs::path collection = makeCollection();
        const fs::path zipped = scratch() / "deck.apkg";
        int error = 0;
        zip_t* archive = zip_open(zipped.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        zip_source_t* source = zip_source_file(archive, collection.c_str(), 0, -1);
        // libzip reads the source only in zip_close, so the collection must still be there then,
        // and the archive is complete only once that succeeds.
        if (archive == nullptr || source == nullptr ||
            zip_file_add(archive, "collection.anki2", source, 0) < 0 || zip_close(archive) != 0) {
            std::abort();
        }
        return zipped;
    }();
    return path;
}

void importPackageOf10000Notes(benchmark::State& state) {
    const fs::path dictionaryPath = scratch() / "VOCARIN.DAT";
    package(); // made before the clock runs
    for (auto _ : state) {
        state.PauseTiming();
        // Both files go outside the timed part, so that every iteration imports into nothing and
        // the counts below hold each time.
        fs::remove(dictionaryPath);
        fs::remove(dictionaryPath.string() + ".reviews");
        state.ResumeTiming();
        DictionaryFile dictionary(dictionaryPath.string());
        std::ostringstream problems;
        const PackageSummary summary = importPackage(package(), dictionary, {}, {}, problems);
        if (!summary.pairs || summary.pairs->added != NOTES ||
            summary.reviews.added != 2 * NOTES * REVIEWS_PER_CARD) {
            state.SkipWithError("the import did not take every note and review");
        }
    }
}
BENCHMARK(importPackageOf10000Notes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the command-line SQLite reading the collection's tables.
void sqliteCommandReadingTheSameTables(benchmark::State& state) {
    package();
    const std::string command = "sqlite3 " + (scratch() / "collection.anki2").string() +
                                " 'SELECT * FROM col; SELECT * FROM notes; SELECT * FROM cards; "
                                "SELECT * FROM revlog;' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("sqlite3 failed");
        }
    }
}
// The work is done in a child process, which this process's CPU time would miss, so wall time is
// taken.
BENCHMARK(sqliteCommandReadingTheSameTables)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Only now, since the benchmarks share the directory and the package in it.
    fs::remove_all(scratch());
    return 0;
}
