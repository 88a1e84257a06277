#include "BookSchema.h"

#include <algorithm>
#include <string_view>

namespace {

const char* const FirstSchema = R"sql(
CREATE TABLE orders (
    id INTEGER PRIMARY KEY,
    source TEXT NOT NULL,
    code TEXT NOT NULL,
    reference TEXT NOT NULL,
    check_text TEXT NOT NULL,
    added TEXT NOT NULL,
    shipped TEXT);
CREATE INDEX orders_by_reference ON orders(reference);
CREATE INDEX orders_by_code ON orders(code);
CREATE TABLE order_values (
    order_id INTEGER NOT NULL REFERENCES orders(id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (order_id, key)) WITHOUT ROWID;
CREATE TABLE entries (identity TEXT PRIMARY KEY) WITHOUT ROWID;
CREATE TABLE bookings (
    id INTEGER PRIMARY KEY,
    taken TEXT NOT NULL,
    cents INTEGER NOT NULL,
    currency TEXT NOT NULL,
    booking_date TEXT NOT NULL,
    debtor TEXT NOT NULL,
    remittance TEXT NOT NULL,
    takes_back INTEGER NOT NULL,
    named TEXT NOT NULL,
    sole_reference TEXT,
    ambiguous INTEGER NOT NULL);
CREATE INDEX bookings_by_reference ON bookings(sole_reference);
)sql";

// An order's message that is being handed over: noted before the hand-off and removed when
// the order is marked shipped, so that a run killed in between leaves the order waiting for
// the vendor instead of mailing the customer again.
const char* const HandOffs = R"sql(
CREATE TABLE hand_offs (
    order_id INTEGER PRIMARY KEY REFERENCES orders(id),
    message TEXT NOT NULL,
    begun TEXT NOT NULL);
)sql";

// The journal of what was done to orders and bookings beyond the rules: the vendor's word
// (with its reason) and the book's own events, never changed once written. An act concerns
// an order, a booking or both; cents, field and value are the act's own (see OrderActs.h).
const char* const Acts = R"sql(
CREATE TABLE acts (
    id INTEGER PRIMARY KEY,
    done TEXT NOT NULL,
    kind TEXT NOT NULL,
    order_id INTEGER REFERENCES orders(id),
    booking_id INTEGER REFERENCES bookings(id),
    cents INTEGER,
    field TEXT,
    value TEXT,
    reason TEXT NOT NULL);
CREATE INDEX acts_by_order ON acts(order_id);
CREATE INDEX acts_by_booking ON acts(booking_id);
)sql";

// What a ship run made of an order: the registration code, how the order goes (OrderDelivery.h),
// and the e-mail as written with the file it was written to and its recipient (none for an
// order that goes by post alone). Written before anything is handed over, so that a later
// run hands over this message and never asks for a second code; kept once the order is
// shipped, and made anew only when the vendor ships the order again.
const char* const Shipments = R"sql(
CREATE TABLE shipments (
    order_id INTEGER PRIMARY KEY REFERENCES orders(id),
    written TEXT NOT NULL,
    delivery TEXT NOT NULL,
    registration_code TEXT NOT NULL,
    message TEXT,
    message_file TEXT,
    recipient TEXT);
)sql";

// One-way digests (SHA-256 in hexadecimal) of the order codes of erased customers, with the
// order each became: a letter of theirs scanned again is known by its digest, and never taken
// in anew with the data the erasure removed.
const char* const ErasedCodes = R"sql(
CREATE TABLE erased_codes (
    digest TEXT PRIMARY KEY,
    order_id INTEGER NOT NULL REFERENCES orders(id)) WITHOUT ROWID;
)sql";

// Every invoice and credit note issued, with the bytes the customer was given (the EN 16931
// XML and the PDF that carries it), so that a number once given is never given again and an
// invoice is never made anew differently. The count runs within its series: the year for a
// yearly counter, none (0) for a running one.
const char* const Invoices = R"sql(
CREATE TABLE invoices (
    number TEXT PRIMARY KEY,
    series_year INTEGER NOT NULL,
    count INTEGER NOT NULL,
    kind TEXT NOT NULL,
    order_id INTEGER NOT NULL REFERENCES orders(id),
    issued TEXT NOT NULL,
    supplied TEXT NOT NULL,
    corrects TEXT REFERENCES invoices(number),
    xml BLOB NOT NULL,
    pdf BLOB NOT NULL,
    UNIQUE (series_year, count)) WITHOUT ROWID;
CREATE INDEX invoices_by_order ON invoices(order_id);
)sql";

// Each statement of a step, without its ";".
std::vector<std::string_view> Statements(std::string_view step)
{
    std::vector<std::string_view> statements;
    for (std::size_t start = 0; start < step.size();) {
        const std::size_t end = std::min(step.find(";\n", start), step.size());
        const std::string_view statement = step.substr(start, end - start);
        if (statement.find_first_not_of(" \n") != std::string_view::npos)
            statements.push_back(statement);
        start = end + 2;
    }
    return statements;
}

} // namespace

const std::vector<TSchemaStep>& SchemaSteps()
{
    static const std::vector<TSchemaStep> steps = {
        {1, FirstSchema}, {2, HandOffs}, {3, Acts}, {4, Shipments}, {5, ErasedCodes}, {6, Invoices},
    };
    return steps;
}

long long CurrentSchemaVersion()
{
    return SchemaSteps().back().Version;
}

bool IsSchemaVersion(long long version)
{
    const auto& steps = SchemaSteps();
    return std::any_of(steps.begin(), steps.end(),
                       [version](const TSchemaStep& step) { return step.Version == version; });
}

TSchema SchemaOf(TSqliteDatabase& database)
{
    // The statistics SQLite keeps for its query planner (after ANALYZE) are SQLite's, not the
    // book's.
    TSchema schema;
    TSqliteStatement objects(database,
                             "SELECT name, type, tbl_name, sql FROM sqlite_schema "
                             "WHERE NOT (type = 'table' AND name LIKE 'sqlite\\_stat%' ESCAPE '\\')");
    while (objects.Step())
        schema[objects.Text(0)] = {objects.Text(1), objects.Text(2) + "\n" + objects.Text(3)};
    return schema;
}

const TSchema& BookSchema(long long version)
{
    static const std::map<long long, TSchema> made = [] {
        std::map<long long, TSchema> schemas;
        TSqliteDatabase scratch(":memory:");
        for (const TSchemaStep& step : SchemaSteps()) {
            scratch.Execute(step.Statements);
            schemas[step.Version] = SchemaOf(scratch);
        }
        return schemas;
    }();
    return made.at(version);
}

void RunSchemaSteps(TSqliteDatabase& database, long long after)
{
    for (const TSchemaStep& step : SchemaSteps())
        if (step.Version > after)
            database.Execute(step.Statements);
}

void MakeLaterTablesTemporary(TSqliteDatabase& database, long long after)
{
    constexpr std::string_view Table = "CREATE TABLE ";
    for (const TSchemaStep& step : SchemaSteps())
        if (step.Version > after)
            for (const std::string_view statement : Statements(step.Statements)) {
                // Indexes are left out: the tables hold nothing.
                const std::size_t table = statement.find(Table);
                if (table != std::string_view::npos)
                    database.Execute("CREATE TEMP TABLE " +
                                     std::string(statement.substr(table + Table.size())));
            }
}
