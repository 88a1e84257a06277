// Each bank entry pays once, for exactly the order it names: the fixture's day, then one
// table for each rule (entry identity, reversal, ambiguity, overflow) and the statuses.
#include "BankStatement.h"
#include "Cents.h"
#include "PaymentMatching.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// BELMOTH_TEST_DATA_DIR must come from the build as a string literal without a trailing slash; the
// path is joined to it here.
const std::string Fixture = std::string(BELMOTH_TEST_DATA_DIR) + "/camt053/statement.xml";

// Turns each unclaimed booking into one line, so that a whole list can be compared at once, order
// included. An ambiguous euro booking by D1 that names two orders becomes "ambiguous D1 EUR
// RF401001 RF762002"; one that names none ends after the currency, with no trailing space. Amounts
// are left out, so a test that cares about them has to check them itself.
std::vector<std::string> Summary(const std::vector<TUnclaimedBooking>& unclaimed)
{
    std::vector<std::string> lines;
    for (const TUnclaimedBooking& booking : unclaimed) {
        std::string references;
        for (const std::string& reference : booking.References)
            references += " " + reference;
        lines.push_back((booking.Ambiguous ? "ambiguous " : "") + booking.Booking.Debtor + " " +
                        booking.Booking.Currency + references);
    }
    return lines;
}

TEST(PaymentMatching, PairsTheFixturesBookingsByReferenceAloneAndAddsThemUp)
{
    // One matcher serves all the cases below, because asking for an order's payment also claims
    // the bookings under its reference. What Unclaimed returns at the end therefore depends on
    // which references were asked for before it.
    TPaymentMatcher matcher;
    // Add answers with an error text, and an empty one means the statement was taken. Going on
    // after a failure would only test an empty matcher, hence the ASSERT.
    ASSERT_EQ(matcher.Add(ReadStatementFile(Fixture).Bookings), "");
    struct TCase {
        const char* Reference;
        long long PriceCents;
        const char* Status;
        bool Booked;
        long long PaidCents;
        const char* BookingDate;
    };
    // The three paid orders lie on either side of their price: 3500 against 3500, 1000 against
    // 1500, and 2500 against 2395. RF995005 has no booking at all, so its date stays empty, and an
    // order without a reference must not pick up the bookings that name none.
    const TCase cases[] = {
        {"RF401001", 3500, "paid", true, 3500, "2024-05-20"},
        {"RF762002", 1500, "underpaid", true, 1000, "2024-05-20"},
        {"RF153003", 2395, "overpaid", true, 2500, "2024-05-21"},
        // The refund of entry 6, with no payment before it; the USD credit and the pending one
        // do not count.
        {"RF514004", 2500, "unpaid", true, -2500, "2024-05-21"},
        {"RF995005", 1500, "unpaid", false, 0, ""},
        {"", 1500, "unpaid", false, 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Reference);
        const TOrderPayment payment = matcher.PaymentFor(c.Reference);
        // Neither an enclosed payment nor a duplicate reference is in play here, and the
        // settlement is the default one, so the status rests on the booked sum and the price
        // alone.
        EXPECT_EQ(PaymentStatusText(PaymentStatus(payment, c.PriceCents, false, false, {})), c.Status);
        EXPECT_EQ(payment.Booked, c.Booked);
        EXPECT_EQ(payment.PaidCents, c.PaidCents);
        EXPECT_EQ(payment.BookingDate, c.BookingDate);
    }
    // John Smith's dollars stay listed although RF514004 was asked for above: the reference fits,
    // but the currency keeps the booking from being claimed. The other two carry no usable
    // reference.
    EXPECT_EQ(Summary(matcher.Unclaimed()),
              (std::vector<std::string>{"Hans \"Hansi\" M\xc3\xbcller EUR", "John Smith USD RF514004",
                                        "Eve Wrong EUR"}));
}

// The base of the made-up bookings, which the helpers below alter one property at a time. The
// debtor is built from the entry number, so entries 1 and 2 differ in content even with equal
// amounts and text, while entry 1 in two statements looks the same. Several identity cases depend
// on this.
TBooking Credit(long long cents, const std::string& remittance, int entry)
{
    TBooking booking;
    booking.Cents = cents;
    // An entry with a single transaction has the same amount as that transaction; PartOf sets the
    // two apart.
    booking.EntryCents = cents;
    booking.Currency = "EUR";
    booking.BookingDate = "2024-05-21";
    booking.Debtor = "D" + std::to_string(entry);
    booking.Remittance = remittance;
    booking.Credit = true;
    booking.Entry = entry;
    return booking;
}

// Sets the two references a bank may give an entry; an empty string stands for one that is absent.
// The cases show their different weight: an equal account-servicer reference alone makes two
// entries the same, whereas an entry reference does not decide it.
TBooking WithIdentity(TBooking booking, const std::string& accountServicerReference,
                      const std::string& entryReference)
{
    booking.AccountServicerReference = accountServicerReference;
    booking.EntryReference = entryReference;
    return booking;
}

// Amounts stay positive and only the flag changes, so the direction of the money has to be read
// from Credit and not from the sign of Cents.
TBooking Debit(TBooking booking)
{
    booking.Credit = false;
    return booking;
}

// Leaves Credit as it is, because a reversal goes either way: with Debit it takes a payment back,
// without it a refund returns. The flag also decides whether a booking that takes money and names
// no order is listed.
TBooking Reversal(TBooking booking)
{
    booking.Reversal = true;
    return booking;
}

// Appends to the list, so the free text in Remittance remains and a case can carry a reference in
// both places.
TBooking Structured(TBooking booking, const std::string& reference)
{
    booking.StructuredReferences.push_back(reference);
    return booking;
}

// One transaction of an entry that books several with their own amounts.
TBooking PartOf(long long entryCents, TBooking booking)
{
    booking.EntryCents = entryCents;
    return booking;
}

// The same customer's booking, so that two such entries hold the same.
TBooking Alike(TBooking booking)
{
    booking.Debtor = "A Customer";
    return booking;
}

// One case gives a fresh matcher its statements, asks for a single order and then looks at what is
// left over. Since no other order is asked for, bookings under any other reference have to turn up
// in Unclaimed.
struct TRuleCase {
    const char* Name;
    // The bookings of each statement of the run, in order.
    std::vector<std::vector<TBooking>> Statements;
    // The only reference an order holds in this case.
    const char* Reference;
    // Tells a sum of zero from no booking at all: a payment of 3500 fully reversed leaves Booked
    // true with 0 cents, while a credit naming two orders leaves it false.
    bool Booked;
    long long PaidCents;
    std::vector<std::string> Unclaimed;
};

TEST(PaymentMatching, EachEntryCountsOnceForExactlyTheOrderItNames)
{
    // For entries without an account-servicer reference, content decides, and alike entries are
    // counted per statement: two of 500 and then three of 500 make three entries and 1500 cents,
    // not five and 2500. Transactions sharing an entry number within one statement are parts of
    // one entry, so 1000 and 2500 under S-1 add up to 3500. In the split case the entry amounts
    // 7000 and 3500 differ, so the later 3500 is new and the order gets 7000.
    const TRuleCase cases[] = {
        {"an entry listed twice by its account-servicer reference",
         {{WithIdentity(Credit(3500, "RF401001", 1), "S-1", "1"),
           WithIdentity(Credit(3500, "RF401001", 2), "S-1", "2")}},
         "RF401001",
         true,
         3500,
         {}},
        {"the same entry in two statements",
         {{WithIdentity(Credit(3500, "RF401001", 1), "S-1", "")},
          {WithIdentity(Credit(3500, "RF401001", 4), "S-1", "")}},
         "RF401001",
         true,
         3500,
         {}},
        {"the month's statement numbers the day's entry afresh: it is the same entry",
         {{WithIdentity(Credit(1500, "RF401001", 1), "", "1")},
          {WithIdentity(Credit(1500, "RF401001", 1), "", "5")}},
         "RF401001",
         true,
         1500,
         {}},
        {"another customer's equal entry under the same number, amount and day is another entry",
         {{WithIdentity(Credit(1500, "RF401001", 1), "", "7")},
          {WithIdentity(Credit(1500, "RF401001", 2), "", "7")}},
         "RF401001",
         true,
         3000,
         {}},
        {"entry references numbered afresh in each statement name other entries",
         {{WithIdentity(Credit(1000, "RF401001", 1), "", "1")},
          {WithIdentity(Credit(2500, "RF401001", 1), "", "1")}},
         "RF401001",
         true,
         3500,
         {}},
        {"the transactions of one entry are all booked",
         {{WithIdentity(Credit(1000, "RF401001", 1), "S-1", ""),
           WithIdentity(Credit(2500, "RF401001", 1), "S-1", "")}},
         "RF401001",
         true,
         3500,
         {}},
        {"an entry split into transactions is known by the entry's amount, not a transaction's",
         {{WithIdentity(PartOf(7000, Credit(3500, "RF401001", 1)), "", "7"),
           WithIdentity(PartOf(7000, Credit(3500, "Other", 1)), "", "7")},
          {WithIdentity(Credit(3500, "RF401001", 1), "", "7")}},
         "RF401001",
         true,
         7000,
         {"D1 EUR"}},
        {"entries without the bank's references: a statement taken twice adds nothing",
         {{Alike(Credit(500, "RF401001", 1)), Alike(Credit(500, "RF401001", 2)), Credit(700, "RF401001", 3)},
          {Alike(Credit(500, "RF401001", 1)), Alike(Credit(500, "RF401001", 2)), Credit(700, "RF401001", 3)}},
         "RF401001",
         true,
         1700,
         {}},
        {"entries without the bank's references: a later statement's third alike entry is new",
         {{Alike(Credit(500, "RF401001", 1)), Alike(Credit(500, "RF401001", 2))},
          {Alike(Credit(500, "RF401001", 1)), Alike(Credit(500, "RF401001", 2)),
           Alike(Credit(500, "RF401001", 3))}},
         "RF401001",
         true,
         1500,
         {}},
        {"a reversal that names no order is listed, the vendor's own debit is not",
         {{Credit(3500, "RF401001", 1), Reversal(Debit(Credit(1200, "Storno 4711", 2))),
           Debit(Credit(9900, "Miete Mai", 3))}},
         "RF401001",
         true,
         3500,
         {"D2 EUR"}},
        {"a credit's reversal booked as a debit",
         {{Credit(3500, "RF401001", 1), Reversal(Debit(Credit(3500, "Storno RF401001", 2)))}},
         "RF401001",
         true,
         0,
         {}},
        {"a refund that comes back: the debit's reversal, booked as a credit, gives back",
         {{Credit(3500, "RF401001", 1), Debit(Credit(1500, "Refund RF401001", 2))},
          {Reversal(Structured(Credit(1500, "", 3), "RF40 1001"))}},
         "RF401001",
         true,
         3500,
         {}},
        {"a debit's reversal that names no order is listed with what it gives back",
         {{Credit(3500, "RF401001", 1), Reversal(Credit(1200, "Storno 4711", 2))}},
         "RF401001",
         true,
         3500,
         {"D2 EUR"}},
        {"a refund of part",
         {{Credit(3500, "RF401001", 1), Debit(Credit(1000, "Refund RF401001", 2))}},
         "RF401001",
         true,
         2500,
         {}},
        {"a refund naming a reference no order holds is listed beside its credit",
         {{Credit(3500, "RF762002", 1), Debit(Credit(3500, "Erstattung RF762002", 2))}},
         "RF401001",
         false,
         0,
         {"D1 EUR RF762002", "D2 EUR RF762002"}},
        {"a credit naming two orders pays neither",
         {{Credit(5000, "RF401001 and RF762002", 1)}},
         "RF401001",
         false,
         0,
         {"ambiguous D1 EUR RF401001 RF762002"}},
        {"a reversal naming two orders takes back from neither and is listed",
         {{Reversal(Debit(Credit(5000, "RF401001, RF762002", 1)))}},
         "RF762002",
         false,
         0,
         {"ambiguous D1 EUR RF401001 RF762002"}},
        {"a structured and an unstructured reference that agree name one order",
         {{Structured(Credit(3500, "rf40 1001 Belmoth", 1), "RF401001")}},
         "RF401001",
         true,
         3500,
         {}},
        {"a reference that continues the order's is another reference",
         {{Credit(1500, "RF40 1001 168 Carol", 1)}},
         "RF401001",
         false,
         0,
         {"D1 EUR RF401001168"}},
        {"a structured reference whose check digits fail names nothing",
         {{Structured(Credit(1500, "", 1), "RF41 1001")}},
         "RF411001",
         false,
         0,
         {"D1 EUR"}},
        {"a credit in another currency is listed, never matched",
         {{[] {
             // No helper sets the currency, so this case alters the booking in place. Its
             // reference is still read and shown in the listing, which proves that the currency is
             // what kept it from paying.
             TBooking booking = Credit(3500, "RF401001", 1);
             booking.Currency = "CHF";
             return booking;
         }()}},
         "RF401001",
         false,
         0,
         {"D1 CHF RF401001"}},
    };
    for (const TRuleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new matcher for each case, since entries seen in one case would count as repeats in
        // the next: S-1 occurs in several of them.
        TPaymentMatcher matcher;
        // The statements go in one by one and not joined into a single list, because repeats
        // within a statement and across statements follow different rules.
        for (const std::vector<TBooking>& statement : c.Statements)
            ASSERT_EQ(matcher.Add(statement), "");
        // This call has to come before Unclaimed, as it claims the bookings under the reference.
        // Without it the paid credits would be listed too.
        const TOrderPayment payment = matcher.PaymentFor(c.Reference);
        EXPECT_EQ(payment.Booked, c.Booked);
        EXPECT_EQ(payment.PaidCents, c.PaidCents);
        EXPECT_EQ(Summary(matcher.Unclaimed()), c.Unclaimed);
    }
}

TEST(PaymentMatching, EntriesRepeatedWithinARunArePassedOverAndCounted)
{
    TPaymentMatcher matcher;
    // The first two bookings have different debtors, D1 and D2, yet count as one entry through
    // S-1. The third has no reference from the bank and is recognised by its content when the day
    // is added again.
    const std::vector<TBooking> day = {WithIdentity(Credit(3500, "RF401001", 1), "S-1", ""),
                                       WithIdentity(Credit(3500, "RF401001", 2), "S-1", ""),
                                       Alike(Credit(500, "RF762002", 3))};
    ASSERT_EQ(matcher.Add(day), "");
    EXPECT_EQ(matcher.Repeated(), 1) << "the second listing of S-1";
    // All three bookings are now repeats, the doubled S-1 included, so the count goes from 1 to 1
    // + 3 = 4. A repeat is no error, and Add still answers with an empty text.
    ASSERT_EQ(matcher.Add(day), "");
    EXPECT_EQ(matcher.Repeated(), 4) << "the whole statement again";
    // Of the six bookings handed in, S-1 and the alike credit remain, each once.
    EXPECT_EQ(matcher.Added().size(), 2u);
    // The first order under a reference is paid, a later one nothing, one without any nothing.
    EXPECT_EQ(matcher.PaymentForNextOrder("RF401001").PaidCents, 3500);
    // The second request for the same reference is marked Later and gets nothing, so the result
    // depends on the order in which orders are asked for. A missing reference is never Later,
    // since orders without one share nothing.
    const TOrderPayment later = matcher.PaymentForNextOrder("RF401001");
    EXPECT_TRUE(later.Later);
    EXPECT_FALSE(later.Booked);
    EXPECT_FALSE(matcher.PaymentForNextOrder("").Booked);
    EXPECT_FALSE(matcher.PaymentForNextOrder("").Later);
}

TEST(PaymentMatching, ACreditGivenToOrdersPaysThemAloneAndIsNoLongerUnclaimed)
{
    // Bookings enter here as a book keeps them, with the references already found and a number of
    // their own. Assign then takes the booking's number, the order's number and the cents given.
    TPaymentMatcher matcher;
    // Booking 7 names a reference no order holds yet, booking 8 two, booking 9 pays by its own.
    matcher.AddKept(Credit(5000, "RF514004", 1), {"RF514004"}, 7);
    // Naming two orders, this credit would pay neither by itself; only the assignment below makes
    // it count.
    matcher.AddKept(Credit(2000, "RF401001 RF762002", 2), {"RF401001", "RF762002"}, 8);
    matcher.AddKept(Credit(1500, "RF153003", 3), {"RF153003"}, 9);
    // Booking 7 is divided in full, 3500 + 1500 = 5000, and booking 8 goes entirely to order 2.
    // With nothing left over, both can disappear from the unclaimed list.
    matcher.Assign(7, 1, 3500);
    matcher.Assign(7, 2, 1500);
    matcher.Assign(8, 2, 2000);
    // A number no kept booking has gives nothing.
    matcher.Assign(99, 1, 100);
    // The second argument is the order's number, by which assigned money is found. Order 1 gets
    // its 3500 from booking 7, although its own reference is not the one that booking names.
    const TOrderPayment first = matcher.PaymentForNextOrder("RF401001", 1);
    EXPECT_TRUE(first.Booked);
    EXPECT_EQ(first.PaidCents, 3500);
    // Two assignments add up in one order: 1500 from booking 7 and 2000 from booking 8.
    const TOrderPayment second = matcher.PaymentForNextOrder("RF762002", 2);
    EXPECT_EQ(second.PaidCents, 3500);
    // The order that comes under the given credit's reference is not paid by it again.
    const TOrderPayment late = matcher.PaymentForNextOrder("RF514004", 3);
    EXPECT_FALSE(late.Booked);
    EXPECT_EQ(late.PaidCents, 0);
    // Without a book's number, nothing given counts.
    EXPECT_EQ(matcher.PaymentForNextOrder("RF875005").PaidCents, 0);
    // Booking 9 was never assigned and still pays by its reference, so assigning some credits
    // leaves the ordinary matching of the others as it was.
    EXPECT_EQ(matcher.PaymentForNextOrder("RF153003", 4).PaidCents, 1500);
    // Empty only after order 4 has claimed booking 9; the other two were used up by Assign.
    EXPECT_TRUE(matcher.Unclaimed().empty());
}

TEST(PaymentMatching, WhatIsTakenBackIsCountedApart)
{
    TPaymentMatcher matcher;
    // A plain refund and a reversed credit both take money back: 3500 - 1000 - 500 leaves 2000,
    // and 1000 + 500 gives the 1500 counted apart.
    ASSERT_EQ(matcher.Add({WithIdentity(Credit(3500, "RF401001", 1), "T-1", ""),
                           WithIdentity(Debit(Credit(1000, "Refund RF401001", 2)), "T-2", ""),
                           WithIdentity(Reversal(Debit(Credit(500, "RF401001", 3))), "T-3", "")}),
              "");
    const TOrderPayment payment = matcher.PaymentFor("RF401001");
    EXPECT_EQ(payment.PaidCents, 2000);
    EXPECT_EQ(payment.TakenBackCents, 1500);
}

TEST(PaymentMatching, AmountsThatWouldOverflowASumAreRefusedWithTheirStatement)
{
    // The largest amount a statement may hold is 999999999999999.99; a hundred of them
    // overflow 64 bits of cents.
    const long long largest = 99999999999999999;
    TPaymentMatcher matcher;
    // Money from an earlier statement has to be there first, so that the test can tell a refused
    // statement from a matcher that was emptied.
    ASSERT_EQ(matcher.Add({Credit(3500, "RF401001", 1)}), "");
    std::vector<TBooking> huge;
    // The entry number gives each booking its own debtor. With equal debtors the credits would
    // still be told apart within one statement, but not from those of an earlier one.
    for (int entry = 1; entry <= 100; ++entry)
        huge.push_back(Credit(largest, "RF401001", entry));
    // The 93rd credit already passes the limit: 92 of them make 9199999999999999908 cents, while a
    // signed 64-bit number ends at 9223372036854775807.
    const std::string error = matcher.Add(huge);
    EXPECT_NE(error.find("add up"), std::string::npos) << error;
    EXPECT_NE(error.find("92233720368547758.07"), std::string::npos) << error;
    const TOrderPayment payment = matcher.PaymentFor("RF401001");
    EXPECT_EQ(payment.PaidCents, 3500) << "nothing of the refused statement counts";
    // The same first ninety bookings are offered again. They count only if the refusal also forgot
    // their identities; otherwise they would be passed over as repeats and the sum would stay at
    // 3500.
    huge.resize(90);
    EXPECT_EQ(matcher.Add(huge), "") << "ninety of them still fit";
    EXPECT_EQ(matcher.PaymentFor("RF401001").PaidCents, 3500 + 90 * largest);
}

TEST(PaymentMatching, TheStatusComparesWhatCameInAndTheVendorsWordWithThePrice)
{
    using enum TEnvelopeWord;
    // Each settlement holds the vendor's word on the envelope, the cash counted, the shortfall
    // accepted and the surplus sent back, the last three in cents. The default says nothing on any
    // of them.
    const TVendorSettlement none;
    const TVendorSettlement cash30{CashCounted, 3000, 0, 0};
    const TVendorSettlement cash15{CashCounted, 1500, 0, 0};
    const TVendorSettlement cash20{CashCounted, 2000, 0, 0};
    const TVendorSettlement cleared{ChequeCleared, 0, 0, 0};
    const TVendorSettlement refused{Refused, 0, 0, 0};
    // A shortfall of 250 lowers what is needed from 3500 to 3250, so 3250 is paid and 3000 is
    // still short. The surplus of 100 below works the other way: 3600 counts as paid and 3700 as
    // too much.
    const TVendorSettlement feesAccepted{Unconfirmed, 0, 250, 0};
    const TVendorSettlement surplusBack{Unconfirmed, 0, 0, 100};
    struct TCase {
        TOrderPayment Payment;
        // Without a value the price is unknown, which is not the same as a price of zero.
        std::optional<long long> Price;
        bool Enclosed;
        bool Duplicate;
        TVendorSettlement Settlement;
        const char* Status;
        // paid-eur as list shows it; empty for none.
        const char* Received;
    };
    // The rows also fix which rule wins. A duplicate reference comes before all else, even an
    // unknown price or counted cash, and an unknown price comes before waiting for the vendor. A
    // refused envelope gives way to a booked transfer of the full price, but not to a negative
    // sum.
    const TCase cases[] = {
        {{3500, true, "2024-05-21"}, 3500, false, false, none, "paid", "35.00"},
        {{1000, true, "2024-05-21"}, 3500, false, false, none, "underpaid", "10.00"},
        {{3600, true, "2024-05-21"}, 3500, false, false, none, "overpaid", "36.00"},
        {{0, false, ""}, 3500, false, false, none, "unpaid", ""},
        {{0, true, "2024-05-21"}, 3500, false, false, none, "unpaid", "0.00"},
        {{-1000, true, "2024-05-21"}, 3500, false, false, none, "unpaid", "-10.00"},
        {{1000, true, "2024-05-21"}, std::nullopt, false, false, none, "price-unknown", "10.00"},
        // Paid inside the letter: nothing counts until the vendor says what came.
        {{0, false, ""}, 1500, true, false, none, "awaiting-confirmation", ""},
        {{1500, true, "2024-05-21"}, 1500, true, false, none, "awaiting-confirmation", "15.00"},
        {{0, false, ""}, 1500, true, false, cash15, "paid", "15.00"},
        {{0, false, ""}, 3500, true, false, cash30, "underpaid", "30.00"},
        {{0, false, ""}, 1500, true, false, cash20, "overpaid", "20.00"},
        {{0, false, ""}, 3500, true, false, cleared, "paid", "35.00"},
        {{0, false, ""}, 3500, true, false, refused, "refused", ""},
        // After the cheque bounced, the customer transferred the price.
        {{3500, true, "2024-05-24"}, 3500, true, false, refused, "paid", "35.00"},
        {{-3500, true, "2024-05-24"}, 3500, true, false, refused, "refused", "-35.00"},
        // A transfer beside the cash adds to it.
        {{500, true, "2024-05-21"}, 3500, true, false, cash30, "paid", "35.00"},
        // Cash on top of what a sum holds stays there.
        {{LLONG_MAX, true, "2024-05-21"}, 3500, true, false, cash30, "overpaid", "92233720368547758.07"},
        // Counted cash on a letter that is no wire transfer's has no envelope to be in.
        {{0, false, ""}, 3500, false, false, cash30, "unpaid", ""},
        // A shortfall accepted or a surplus sent back counts as paid, until more comes or goes.
        {{3250, true, "2024-05-21"}, 3500, false, false, feesAccepted, "paid", "32.50"},
        {{3000, true, "2024-05-21"}, 3500, false, false, feesAccepted, "underpaid", "30.00"},
        {{3600, true, "2024-05-21"}, 3500, false, false, surplusBack, "paid", "36.00"},
        {{3700, true, "2024-05-21"}, 3500, false, false, surplusBack, "overpaid", "37.00"},
        {{0, true, "2024-05-21"}, 3500, false, false, feesAccepted, "unpaid", "0.00"},
        // Cash for a licence count or a delivery the wizard never writes buys nothing known.
        {{0, false, ""}, std::nullopt, true, false, none, "price-unknown", ""},
        {{0, false, ""}, std::nullopt, true, false, cash15, "price-unknown", "15.00"},
        // A later order under a reference an earlier one holds is paid by nothing booked under it.
        {{0, false, ""}, 3500, false, true, none, "duplicate", ""},
        // Cash in a later letter under a shared reference waits for the vendor all the same.
        {{0, false, ""}, 1500, true, true, none, "duplicate", ""},
        {{0, false, ""}, 1500, true, true, cash15, "duplicate", "15.00"},
        {{0, false, ""}, std::nullopt, true, true, none, "duplicate", ""},
    };
    for (const TCase& c : cases) {
        // Status and amount together name the failing row, as the rows have no names of their own;
        // a few rows share both.
        SCOPED_TRACE(std::string(c.Status) + " " + c.Received);
        EXPECT_EQ(PaymentStatusText(PaymentStatus(c.Payment, c.Price, c.Enclosed, c.Duplicate, c.Settlement)),
                  c.Status);
        // Whether the reference is a duplicate plays no part in the amount, so cash counted for a
        // duplicate is still shown as 15.00. A cleared cheque has no amount of its own and shows
        // the price.
        const std::optional<long long> received = ReceivedCents(c.Payment, c.Price, c.Enclosed, c.Settlement);
        EXPECT_EQ(received ? CentsText(*received) : "", c.Received);
    }
}

} // namespace
