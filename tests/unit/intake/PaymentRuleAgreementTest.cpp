// match reads one run and forgets it; add, pay and list keep the same days in the book. Both
// must give every order and every booking the same status and amount, however the days mix
// shared references, cash, refunds, reversals, repeated entries and bookings naming two orders.
// With the vendor's word on top, list --to-ship and ship --all must still agree.
#include "BookLetters.h"
#include "StatementXml.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Valid references, and one whose check digits fail.
const std::vector<std::string> References = {"RF401001", "RF762002", "RF153003", "RF514004", "RF411001"};

// The price in both currencies goes with the number of licences, so a letter must take all three
// from one row.
struct TPrice {
    int Licences;
    const char* Euro;
    const char* Dollar;
};
const TPrice Prices[] = {{1, "15.00", "14.95"}, {2, "25.00", "24.90"}, {3, "35.00", "34.85"}};
const char* const Amounts[] = {"5.00", "10.00", "15.00", "25.00", "35.00"};

// Paths of the files written for one day, not their contents: the letter images in the order they
// are added, and the statement.
struct TDay {
    std::vector<std::string> Letters;
    std::string Statement;
};

// Makes days of letters and bank entries from a seed and writes them into the folder. The few
// references, debtors and amounts make collisions frequent, which is where two ways of matching
// could part.
class TRandomDays {
public:
    // Holds the folder by reference, so the folder must outlive this object.
    TRandomDays(unsigned seed, TTemporaryDirectory& folder) : Random(seed), Folder(folder) {}

    // Uses the day as the last digit of the booking date, so it must be from 0 to 9; day 3 gives
    // 2024-05-23. It must also differ between calls, or a statement file is written twice under
    // one name.
    TDay Day(int day)
    {
        TDay made;
        for (int i = Pick(1, 4); i > 0; --i)
            made.Letters.push_back(Letter());
        std::string entries;
        for (int i = Pick(2, 6); i > 0; --i)
            entries += Entry(day);
        made.Statement = Folder.Write("day" + std::to_string(day) + ".xml", StatementXml(entries));
        return made;
    }

private:
    // Both ends are included, so Pick(0, 4) == 0 holds one time in five. The standard fixes the
    // generator's numbers but not how the distribution maps them, so a seed may give other days
    // with another standard library.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }

    // The list must not be empty, since the upper end would then be -1, below the lower one.
    template <typename T>
    const T& Any(const std::vector<T>& among)
    {
        return among[static_cast<std::size_t>(Pick(0, static_cast<int>(among.size()) - 1))];
    }

    std::string Letter()
    {
        TBookLetter letter;
        letter.Reference = Any(References);
        const TPrice& price = Prices[Pick(0, 2)];
        letter.Licences = price.Licences;
        letter.Euro = price.Euro;
        letter.Dollar = price.Dollar;
        letter.Payment = Pick(0, 4) == 0 ? "cash" : "wire-transfer";
        // The running number makes each last name unique, and Payments relies on it to tell apart
        // letters that share a reference.
        letter.LastName = "Customer " + std::to_string(++Letters);
        std::string code = letter.Code();
        if (Pick(0, 9) == 0)
            code += "\ntruncated: yes";
        return LetterImage(Folder.Path, "letter" + std::to_string(Letters) + ".png", code);
    }

    // A credit, a refund, a reversal either way, the vendor's own debit, one naming two orders,
    // or an entry of an earlier statement booked again, with or without the bank's references.
    std::string Entry(int day)
    {
        // Repeats the entry's XML unchanged, with its old booking date and references. The list
        // also holds entries of the day being made, so a repeat can fall within one statement.
        if (!Earlier.empty() && Pick(0, 5) == 0)
            return Any(Earlier);
        TEntryXml entry;
        entry.Amount = Amounts[Pick(0, 4)];
        entry.BookingDate = "2024-05-2" + std::to_string(day);
        entry.Debtor = "Debtor " + std::to_string(Pick(1, 3));
        const std::string& reference = Any(References);
        // Cases 0 to 4 come up once in eight each, and an ordinary credit three times in eight.
        // Only case 3 leaves out any reference.
        switch (Pick(0, 7)) {
        case 0:
            entry.Remittance = "Refund " + reference;
            entry = entry.Debit();
            break;
        case 1:
            entry.StructuredReference = reference;
            entry = entry.Debit().Reversed();
            break;
        case 2:
            entry.Remittance = "Storno " + reference;
            entry = entry.Reversed();
            break;
        case 3:
            entry.Remittance = Pick(0, 1) ? "Rent" : "";
            entry = entry.Debit();
            break;
        case 4:
            // Both picks may give the same reference, in which case the entry names just one.
            entry.Remittance = reference + " and " + Any(References);
            break;
        default:
            if (Pick(0, 1))
                entry.StructuredReference = reference;
            else
                entry.Remittance = "Order " + reference;
        }
        // A third of the entries carry no reference from the bank and a third a unique one. The
        // rest take a number from 1 to 3, which different entries soon share, so that number alone
        // cannot identify them.
        const int identity = Pick(0, 2);
        if (identity == 1)
            entry.AccountServicerReference = "S-" + std::to_string(++Entries);
        else if (identity == 2)
            entry.EntryReference = std::to_string(Pick(1, 3));
        const std::string xml = EntryXml(entry);
        Earlier.push_back(xml);
        return xml;
    }

    std::mt19937 Random;
    TTemporaryDirectory& Folder;
    // The XML of each new entry, kept over all days; a repeated one is not added again.
    std::vector<std::string> Earlier;
    int Letters = 0;
    int Entries = 0;
};

// Of each record: who or what it is, its check and its payment.
std::vector<std::string> Payments(const std::string& out)
{
    std::vector<std::string> lines;
    for (const QJsonObject& record : JsonLines(out)) {
        // A booking is shown by the reference it names, an order by its last name. The lines keep
        // the order of the output, so both commands must also list the records in the same
        // sequence.
        const bool booking = Field(record, "source") == "statement";
        lines.push_back((booking ? "statement " + Field(record, "reference") : Field(record, "last-name")) +
                        " | " + Field(record, "check") + " | " + Field(record, "payment-status") + " | " +
                        Field(record, "paid-eur") + " | " + Field(record, "booking-date") + " | " +
                        Field(record, "debtor") + " | " + Field(record, "remittance"));
    }
    return lines;
}

TEST(PaymentRuleAgreement, MatchAndTheBookGiveTheSameRandomDaysTheSameStatusesAndAmounts)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A fresh folder for each seed, so each book starts empty.
        TTemporaryDirectory folder;
        TRandomDays random(seed, folder);
        const std::string book = folder.Path + "orders.sqlite";
        std::vector<std::string> match = {"match", "--json"};
        std::vector<std::string> letters;
        // The book takes in each day on its own, letters before statement, while the match command
        // only gathers its arguments and runs once, after the last day.
        for (int day = 1; day <= 3; ++day) {
            const TDay made = random.Day(day);
            std::vector<std::string> add = {"add", "--book", book};
            add.insert(add.end(), made.Letters.begin(), made.Letters.end());
            ASSERT_EQ(Intake(add).Status, 0);
            const TRun pay = Intake({"pay", "--book", book, made.Statement});
            ASSERT_EQ(pay.Status, 0) << pay.Err;
            match.insert(match.end(), {"--statement", made.Statement});
            letters.insert(letters.end(), made.Letters.begin(), made.Letters.end());
        }
        // Letters must follow in the order they were added to the book, because the first order
        // under a shared reference gets the payment.
        match.insert(match.end(), letters.begin(), letters.end());
        const TRun matched = Intake(match);
        ASSERT_EQ(matched.Status, 0) << matched.Err;
        const TRun listed = Intake({"list", "--book", book, "--json"});
        ASSERT_EQ(listed.Status, 0) << listed.Err;
        const std::vector<std::string> expected = Payments(matched.Out);
        EXPECT_EQ(Payments(listed.Out), expected);
        // More records than letters means that unclaimed bookings were compared as well, and not
        // just orders.
        EXPECT_GT(expected.size(), letters.size()) << "some booking paid no order";
    }
}

// The vendor's acts, picked at random for what the book lists: envelopes counted, cleared or
// refused, credits given to orders, shortfalls accepted and surpluses sent back; how many
// were done.
int ActAtRandom(const std::string& book, std::mt19937& random)
{
    const auto pick = [&](int high) { return std::uniform_int_distribution<int>(0, high)(random); };
    // The listing is read once, before the first act, so each act goes by the status its row had
    // then, even if an earlier act has changed it since.
    const std::vector<QJsonObject> rows = JsonLines(Intake({"list", "--book", book, "--json"}).Out);
    int done = 0;
    std::vector<std::string> orders;
    for (const QJsonObject& row : rows)
        if (Field(row, "source") != "statement")
            orders.push_back(Field(row, "id"));
    for (const QJsonObject& row : rows) {
        const std::string status = Field(row, "payment-status");
        const std::string id = Field(row, "id");
        std::vector<std::string> act;
        if (status == "awaiting-confirmation") {
            if (pick(3) == 0)
                act = {"envelope", "--refused", id};
            else if (Field(row, "payment") == "cash")
                act = {"envelope", "--cash", Amounts[pick(4)], id};
            else
                act = {"envelope", "--cheque-cleared", id};
        } else if (status == "underpaid" && pick(1) == 0) {
            act = {"settle", "--accept-shortfall", id};
        } else if (status == "overpaid" && pick(1) == 0) {
            act = {"settle", "--surplus-refunded", id};
        } else if (Field(row, "source") == "statement" &&
                   Field(row, "paid-eur").find('-') == std::string::npos && !Field(row, "paid-eur").empty() &&
                   pick(1) == 0) {
            // Needs at least one order in the book, or pick would get -1. Rows with a minus sign
            // were left out above, since a debit cannot be given to an order.
            act = {"assign", id, orders[static_cast<std::size_t>(pick(static_cast<int>(orders.size()) - 1))]};
        }
        if (act.empty())
            continue;
        // Puts the shared options right behind the command's name, ahead of the act's own options
        // and the id.
        act.insert(act.begin() + 1, {"--book", book, "--reason", "at random"});
        const TRun run = Intake(act);
        // A reversal booked as a credit looks like one in the listing, and is refused.
        if (act[0] == "assign" && run.Status == 1)
            EXPECT_NE(run.Err.find("is no credit in euros"), std::string::npos) << run.Err;
        else
            EXPECT_EQ(run.Status, 0) << run.Err;
        // A refused assignment is tolerated but not counted, so the total stands for acts the book
        // took.
        done += run.Status == 0 ? 1 : 0;
    }
    return done;
}

TEST(PaymentRuleAgreement, WithTheVendorsWordListToShipAndShipAllStillAgree)
{
    int actsDone = 0;
    int shippedOrders = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TTemporaryDirectory folder;
        TRandomDays random(seed, folder);
        // The acts draw from a generator of their own, so the days stay the ones this seed gives
        // without any acts.
        std::mt19937 acts(seed);
        const std::string book = folder.Path + "orders.sqlite";
        for (int day = 1; day <= 3; ++day) {
            const TDay made = random.Day(day);
            std::vector<std::string> add = {"add", "--book", book};
            add.insert(add.end(), made.Letters.begin(), made.Letters.end());
            ASSERT_EQ(Intake(add).Status, 0);
            ASSERT_EQ(Intake({"pay", "--book", book, made.Statement}).Status, 0);
            // Acting after each day lets later statements bring money to orders already settled,
            // refused or given a credit.
            actsDone += ActAtRandom(book, acts);
        }
        std::string expected;
        // The listing is taken before anything ships and becomes the exact text the ship command
        // has to print, one line for each order in the same sequence.
        for (const QJsonObject& row :
             JsonLines(Intake({"list", "--book", book, "--json", "--to-ship"}).Out)) {
            const std::string status = Field(row, "payment-status");
            EXPECT_TRUE(status == "paid" || status == "overpaid") << status;
            expected += Field(row, "id") + " " + Field(row, "reference") + " written\n";
            ++shippedOrders;
        }
        const std::string keygen = folder.Write("keygen.sh", "#!/bin/sh\necho KEY\n");
        // The script must be executable for the ship command to run it as the key generator; it
        // prints the same key whatever it is given.
        std::filesystem::permissions(keygen, std::filesystem::perms::owner_all);
        const std::string mail = folder.Write("mail.txt", "Subject: Code\n\n<REGISTRATIONCODE>\n");
        const TRun shipped =
            Intake({"ship", "--book", book, "--template", mail, "--keygen", keygen, "--all"});
        EXPECT_EQ(shipped.Status, 0) << shipped.Err;
        EXPECT_EQ(shipped.Out, expected);
    }
    // Two empty lists would agree as well, so these totals over all seeds make sure that enough
    // acts succeeded and enough orders were due to ship.
    EXPECT_GT(actsDone, 20);
    EXPECT_GT(shippedOrders, 5);
}

} // namespace
