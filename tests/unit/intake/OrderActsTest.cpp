// The book's journal of acts: kept as written, readable from a book made before it existed.
#include "BookSchema.h"
#include "OrderActs.h"
#include "OrderBook.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

constexpr TActKind EveryKind[] = {
    TActKind::CashCounted,    TActKind::ChequeCleared,     TActKind::EnvelopeRefused,
    TActKind::CreditAssigned, TActKind::ShortfallAccepted, TActKind::OverpaymentRefunded,
    TActKind::Cancelled,      TActKind::Corrected,         TActKind::FirstReminder,
    TActKind::SecondReminder, TActKind::ShippingFailed,    TActKind::Erased,
};

class OrderActs : public testing::Test {
protected:
    OrderActs() { std::ofstream(BookPath).close(); }

    TTemporaryDirectory Folder;
    const std::string BookPath = Folder.Path + "book.sqlite";
};

TEST_F(OrderActs, EveryKindIsKeptWithAllItHoldsAndReadBackInItsOrder)
{
    {
        TOrderBook book(BookPath, TBookUse::Change);
        book.AddLetters({{"letter.pdf", "ORDER-CODE 4\nreference: RF401001\n"}}, "2024-05-21");
        book.Change([](TSqliteDatabase& database) {
            long long cents = 0;
            for (const TActKind kind : EveryKind)
                RecordAct(database, {0, "2024-05-22", kind, 1, 0, cents += 100, "email", "a@b.example",
                                     "why \"quoted\"; -- and ü"});
            RecordAct(database, {0, "2024-05-23", TActKind::CreditAssigned, 0, 0, std::nullopt, "", "", ""});
        });
    }
    TOrderBook book(BookPath, TBookUse::Read);
    const std::vector<TAct> acts = AllActs(book.Connection());
    ASSERT_EQ(acts.size(), std::size(EveryKind) + 1);
    for (std::size_t i = 0; i < std::size(EveryKind); ++i) {
        EXPECT_EQ(acts[i].Kind, EveryKind[i]);
        EXPECT_EQ(ActKindNamed(ActKindName(EveryKind[i])), EveryKind[i]);
        EXPECT_EQ(acts[i].OrderId, 1);
        EXPECT_EQ(acts[i].Cents, static_cast<long long>(100 * (i + 1)));
        EXPECT_EQ(acts[i].Reason, "why \"quoted\"; -- and ü");
    }
    EXPECT_EQ(acts.back().OrderId, 0);
    EXPECT_EQ(acts.back().Cents, std::nullopt);
    EXPECT_EQ(ActsOfOrder(book.Connection(), 1).size(), std::size(EveryKind));
}

TEST_F(OrderActs, ABookMadeBeforeTheJournalReadsWithoutActsAndGainsItWhenChanged)
{
    {
        TOrderBook book(BookPath, TBookUse::Change);
    }
    {
        TSqliteDatabase database(BookPath);
        database.Execute("DROP TABLE acts; DROP TABLE shipments; DROP TABLE erased_codes; DROP TABLE "
                         "invoices; PRAGMA user_version = 2");
    }
    {
        TOrderBook book(BookPath, TBookUse::Read);
        EXPECT_TRUE(AllActs(book.Connection()).empty());
    }
    EXPECT_EQ(TSqliteDatabase(BookPath).QueryNumber("PRAGMA user_version"), 2);
    {
        TOrderBook book(BookPath, TBookUse::Change);
        book.Change([](TSqliteDatabase& database) {
            RecordAct(database,
                      {0, "2024-05-22", TActKind::Cancelled, 0, 0, std::nullopt, "", "", "withdrawn"});
        });
    }
    TSqliteDatabase database(BookPath);
    EXPECT_EQ(database.QueryNumber("PRAGMA user_version"), CurrentSchemaVersion());
    EXPECT_EQ(database.QueryNumber("SELECT count(*) FROM acts"), 1);
}

TEST_F(OrderActs, AnActOfAKindThisProgramDoesNotKnowIsRefused)
{
    TOrderBook book(BookPath, TBookUse::Change);
    book.Connection().Execute("INSERT INTO acts (done, kind, reason) VALUES ('2024-05-22', 'forgiven', '')");
    EXPECT_THROW(AllActs(book.Connection()), TSqliteError);
}

} // namespace
