// The accountant's month through the tool: the invoices the ship run issued, read back from
// their XML, add up per rate and per country, and the payments are the bank's bookings and the
// envelopes the vendor confirmed.
#include "BookOpening.h"
#include "BookingBatchFields.h"
#include "Cents.h"
#include "FileBytes.h"
#include "RunProgram.h"
#include "Sqlite.h"
#include "ShipFixture.h"
#include "StatementXml.h"

#include <QDate>

#include <algorithm>
#include <map>
#include <sstream>

#include <sys/stat.h>

namespace {

using TReportRow = std::map<std::string, std::string>;

std::vector<TReportRow> CsvRows(const std::string& csv)
{
    std::vector<TReportRow> rows;
    std::istringstream lines(csv);
    std::vector<std::string> header;
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with('\r'))
            line.pop_back();
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');)
            fields.push_back(cell);
        if (line.ends_with(','))
            fields.emplace_back();
        if (header.empty()) {
            header = fields;
            continue;
        }
        TReportRow row;
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
            row[header[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

std::vector<TReportRow> Section(const std::vector<TReportRow>& rows, const std::string& section)
{
    std::vector<TReportRow> chosen;
    for (const TReportRow& row : rows)
        if (row.at("section") == section)
            chosen.push_back(row);
    return chosen;
}

long long Cents(const TReportRow& row, const std::string& column)
{
    return ParseCents(row.at(column)).value_or(-1);
}

class MonthReport : public Ship {
protected:
    // Two orders paid by wire transfer in this month, a German and a US customer paying cash,
    // every one shipped.
    void ShipAMonth()
    {
        TBookLetter austrian = Customer("RF762002", "Bank AT");
        austrian.Country = "\xc3\x96sterreich";
        TBookLetter american = Customer("RF153003", "Cash US", "cash");
        american.Country = "USA";
        american.Language = "en";
        AddOrders({Customer("RF401001", "Bank DE").Code(), austrian.Code(), american.Code(),
                   CashOrder("RF514004", "Cash DE")});
        std::string entries;
        for (const char* reference : {"RF401001", "RF762002"}) {
            TEntryXml entry = CreditXml("35.00", reference);
            entry.BookingDate = Today();
            entries += EntryXml(entry);
        }
        const TRun paid = Book({"pay", Folder.Write("paid.xml", StatementXml(entries))});
        ASSERT_EQ(paid.Status, 0) << paid.Err;
        const TRun shipped =
            Book({"ship", "--template", MailTemplate, "--keygen", Keygen, "--send", "--all"});
        ASSERT_EQ(shipped.Status, 0) << shipped.Err;
    }

    // The bank gives the German customer's payment back after shipping: a credit note.
    void TakeBackTheFirstOrdersMoney()
    {
        TEntryXml refund = CreditXml("35.00", "RF401001").Debit();
        refund.BookingDate = Today();
        const TRun refunded = Book({"pay", Folder.Write("refund.xml", StatementXml(EntryXml(refund)))});
        ASSERT_EQ(refunded.Status, 0) << refunded.Err;
    }

    std::string Month() const { return Today().substr(0, 7); }
};

} // namespace

TEST_F(MonthReport, TheSumsAreTheInvoicesTotalsAndThePaymentsTheBanksAndTheEnvelopes)
{
    ShipAMonth();
    const TRun report = Book({"report", "--month", Month(), "--csv"});
    ASSERT_EQ(report.Status, 0) << report.Err;
    const std::vector<TReportRow> rows = CsvRows(report.Out);

    const std::vector<TReportRow> invoices = Section(rows, "invoice");
    ASSERT_EQ(invoices.size(), 4u) << report.Out;
    std::map<std::string, long long> grossByRate;
    std::map<std::string, long long> grossByCountry;
    for (const TReportRow& invoice : invoices) {
        SCOPED_TRACE(invoice.at("number"));
        EXPECT_EQ(invoice.at("kind"), "invoice");
        EXPECT_EQ(invoice.at("date"), Today());
        EXPECT_EQ(Cents(invoice, "net") + Cents(invoice, "vat"), Cents(invoice, "gross"));
        EXPECT_EQ(Cents(invoice, "gross"), 3500);
        grossByRate[invoice.at("rate")] += Cents(invoice, "gross");
        grossByCountry[invoice.at("country")] += Cents(invoice, "gross");
    }
    // The Austrian consumer, without the one-stop shop, pays the German rate; the US customer none.
    EXPECT_EQ(grossByRate, (std::map<std::string, long long>{{"0", 3500}, {"19", 10500}}));
    EXPECT_EQ(grossByCountry, (std::map<std::string, long long>{{"AT", 3500}, {"DE", 7000}, {"US", 3500}}));
    const TReportRow& german = invoices[0];
    EXPECT_EQ(german.at("customer"), "A Bank DE");
    EXPECT_EQ(german.at("net"), "29.41");
    EXPECT_EQ(german.at("vat"), "5.59");

    std::map<std::string, std::pair<long long, long long>> perRate;
    for (const TReportRow& sum : Section(rows, "rate-sum"))
        perRate[sum.at("rate")] = {Cents(sum, "net"), Cents(sum, "vat")};
    EXPECT_EQ(perRate, (std::map<std::string, std::pair<long long, long long>>{{"0", {3500, 0}},
                                                                               {"19", {3 * 2941, 3 * 559}}}));
    std::map<std::string, long long> perCountry;
    for (const TReportRow& sum : Section(rows, "country-sum"))
        perCountry[sum.at("country")] += Cents(sum, "gross");
    EXPECT_EQ(perCountry, grossByCountry);
    std::map<std::string, long long> quarter;
    for (const TReportRow& sum : Section(rows, "quarter-country-sum"))
        quarter[sum.at("country")] += Cents(sum, "gross");
    EXPECT_EQ(quarter, grossByCountry);

    std::map<std::string, std::string> payments;
    long long received = 0;
    for (const TReportRow& payment : Section(rows, "payment")) {
        EXPECT_EQ(payment.at("date"), Today());
        payments[payment.at("order")] = payment.at("kind");
        received += Cents(payment, "paid");
    }
    EXPECT_EQ(payments, (std::map<std::string, std::string>{
                            {"1", "bank"}, {"2", "bank"}, {"3", "cash"}, {"4", "cash"}}));
    EXPECT_EQ(received, 4 * 3500);
    EXPECT_TRUE(Section(rows, "open").empty()) << report.Out;

    // The month before holds none of it.
    const int month = std::stoi(Today().substr(5, 2));
    const std::string before =
        month == 1 ? std::to_string(std::stoi(Today().substr(0, 4)) - 1) + "-12"
                   : Today().substr(0, 5) + (month <= 10 ? "0" : "") + std::to_string(month - 1);
    const TRun earlier = Book({"report", "--month", before, "--csv"});
    ASSERT_EQ(earlier.Status, 0) << earlier.Err;
    EXPECT_TRUE(Section(CsvRows(earlier.Out), "invoice").empty()) << earlier.Out;
    EXPECT_TRUE(Section(CsvRows(earlier.Out), "payment").empty()) << earlier.Out;
}

TEST_F(MonthReport, MoneyTakenBackAfterShippingIsCreditedAndLeavesNothingOpen)
{
    ShipAMonth();
    TakeBackTheFirstOrdersMoney();
    const TRun report = Book({"report", "--month", Month(), "--csv"});
    ASSERT_EQ(report.Status, 0) << report.Err;
    const std::vector<TReportRow> invoices = Section(CsvRows(report.Out), "invoice");
    std::vector<TReportRow> credits;
    for (const TReportRow& row : invoices)
        if (row.at("kind") == "credit-note")
            credits.push_back(row);
    ASSERT_EQ(credits.size(), 1u) << report.Out;
    EXPECT_EQ(credits[0].at("order"), "1");
    // Negative, and so kept from a spreadsheet's formulas as every CSV cell is.
    EXPECT_EQ(credits[0].at("gross"), "'-35.00");
    EXPECT_TRUE(Section(CsvRows(report.Out), "open").empty()) << report.Out;
}

TEST_F(MonthReport, TheSpreadsheetKeepsAmountsAsNumbersAndDatesAsDates)
{
    ShipAMonth();
    const std::string file = Folder.Path + "month.xlsx";
    const TRun report = Book({"report", "--month", Month(), "--xlsx", file});
    ASSERT_EQ(report.Status, 0) << report.Err;
    const std::string sheet =
        RunProgramForBytes("unzip", {"-p", QString::fromStdString(file), "xl/worksheets/sheet1.xml"})
            .toStdString();
    // The German invoice's row: its net and VAT as numbers, not strings.
    EXPECT_NE(sheet.find("<v>29.41</v>"), std::string::npos) << sheet.substr(0, 4000);
    EXPECT_NE(sheet.find("<v>5.59</v>"), std::string::npos);
    EXPECT_EQ(sheet.find("t=\"str\"><v>29.41"), std::string::npos);
}

TEST_F(MonthReport, AMonthThatIsNoneOrTwoOutputsAreACommandLineError)
{
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"report", "--month", "2026-13", "--csv"},
             {"report", "--month", "2026-1", "--csv"},
             {"report", "--month", "26-12", "--csv"},
             {"report", "--csv"},
             {"report", "--month", "2026-12"},
             {"report", "--month", "2026-12", "--csv", "--xlsx", "x.xlsx"},
             {"report", "--month", "2026-12", "--csv", "--datev", "x.csv"},
             {"report", "--month", "2026-12", "--datev", "x.csv", "--xlsx", "x.xlsx"}}) {
        const TRun run = Book(arguments);
        EXPECT_EQ(run.Status, 2) << arguments.size() << run.Err;
        EXPECT_NE(run.Err.find("report"), std::string::npos) << run.Err;
    }
}

TEST_F(MonthReport, DollarsAreSummedApartFromEurosAndCountInEurosForTheOneStopShop)
{
    AddOrders({CashOrder("RF401001", "Euro DE"), CashOrder("RF762002", "Dollar DE")});
    const TRun corrected = Book({"correct", "--reason", "paid in dollars", "2", "currency=USD"});
    ASSERT_EQ(corrected.Status, 0) << corrected.Err;
    const TRun shipped = Book({"ship", "--template", MailTemplate, "--keygen", Keygen, "--send",
                               "--usd-per-eur", "1.0842", "--all"});
    ASSERT_EQ(shipped.Status, 0) << shipped.Err;
    const TRun report = Book({"report", "--month", Month(), "--csv"});
    ASSERT_EQ(report.Status, 0) << report.Err;
    const std::vector<TReportRow> rows = CsvRows(report.Out);

    std::map<std::string, std::pair<long long, long long>> perCurrency;
    for (const TReportRow& sum : Section(rows, "rate-sum"))
        perCurrency[sum.at("currency") + " " + sum.at("rate")] = {Cents(sum, "net"), Cents(sum, "vat")};
    // 35.00 euros and 34.85 dollars, each with its 19 %, never added together.
    EXPECT_EQ(perCurrency, (std::map<std::string, std::pair<long long, long long>>{{"EUR 19", {2941, 559}},
                                                                                   {"USD 19", {2929, 556}}}))
        << report.Out;
    // The quarter's figures for the return, in euros: the dollar VAT as the invoice states it in
    // euros (5.56 / 1.0842 = 5.13).
    const std::vector<TReportRow> quarter = Section(rows, "quarter-country-sum");
    ASSERT_EQ(quarter.size(), 1u) << report.Out;
    EXPECT_EQ(quarter[0].at("country"), "DE");
    EXPECT_EQ(quarter[0].at("currency"), "EUR");
    EXPECT_EQ(Cents(quarter[0], "vat"), 559 + 513);
    EXPECT_NEAR(static_cast<double>(Cents(quarter[0], "net")), 2941.0 + 2929.0 / 1.0842, 3.0);

    // The booking batch books the dollar invoice in euros, at the euros of the VAT it states.
    const std::string batch = Folder.Path + "batch.csv";
    const TRun booked = Book({"report", "--month", Month(), "--datev", batch});
    ASSERT_EQ(booked.Status, 0) << booked.Err;
    const std::vector<std::string> lines = BatchLines(FileBytes(batch));
    std::vector<std::string> amounts;
    for (std::size_t i = 2; i < lines.size(); ++i)
        if (BatchFields(lines[i])[6] == "10000")
            amounts.push_back(BatchFields(lines[i])[0]);
    EXPECT_EQ(amounts, (std::vector<std::string>{"35,00", "32,15"}));
}

namespace {

// A cell of the report's CSV in cents: a negative one is kept from the spreadsheets' formulas.
long long SignedCents(const TReportRow& row, const std::string& column)
{
    std::string text = row.at(column);
    if (text.starts_with('\''))
        text.erase(0, 1);
    const bool negative = text.starts_with('-');
    const long long cents = ParseCents(negative ? text.substr(1) : text).value_or(-1);
    return negative ? -cents : cents;
}

// A booking's amount, as it counts on its account: "S" adds, "H" takes away.
long long BookedCents(const std::vector<std::string>& fields)
{
    std::string amount = fields[0];
    std::replace(amount.begin(), amount.end(), ',', '.');
    const long long cents = ParseCents(amount).value_or(-1);
    return fields[1] == "S" ? cents : -cents;
}

} // namespace

TEST_F(MonthReport, TheBookingBatchBooksTheMonthsInvoicesCreditsAndPaymentsAsTheReportCountsThem)
{
    ShipAMonth();
    TakeBackTheFirstOrdersMoney();
    const TRun report = Book({"report", "--month", Month(), "--csv"});
    ASSERT_EQ(report.Status, 0) << report.Err;
    const std::vector<TReportRow> rows = CsvRows(report.Out);

    const std::string file = Folder.Path + "EXTF_Buchungsstapel.csv";
    RunProgramForBytes(BELMOTH_INTAKE_PROGRAM,
                       {"report", "--book", QString::fromStdString(BookPath), "--month",
                        QString::fromStdString(Month()), "--datev", QString::fromStdString(file)});
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const std::vector<std::string> lines = BatchLines(FileBytes(file));
    ASSERT_GE(lines.size(), 3u);

    // The header's days are the month's.
    const std::vector<std::string> header = BatchFields(lines[0]);
    ASSERT_EQ(header.size(), 31u) << lines[0];
    EXPECT_EQ(header[0], "EXTF");
    EXPECT_EQ(header[10], "1234567");
    const QDate today = QDate::fromString(QString::fromStdString(Today()), Qt::ISODate);
    const QDate first(today.year(), today.month(), 1);
    EXPECT_EQ(header[14], first.toString("yyyyMMdd").toStdString());
    EXPECT_EQ(header[15], first.addMonths(1).addDays(-1).toString("yyyyMMdd").toStdString());

    // The receivables carry the invoices less the credit note; the bank and the cash the
    // payments, as the report has them.
    long long invoiced = 0;
    for (const TReportRow& invoice : Section(rows, "invoice"))
        invoiced += SignedCents(invoice, "gross");
    long long received = 0;
    for (const TReportRow& payment : Section(rows, "payment"))
        received += SignedCents(payment, "paid");
    long long receivables = 0;
    long long money = 0;
    std::map<std::string, std::string> revenueOfCustomer;
    const std::string day = Today().substr(8, 2) + Today().substr(5, 2);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = BatchFields(lines[i]);
        ASSERT_EQ(fields.size(), 125u) << lines[i];
        if (i == 1)
            continue;
        EXPECT_EQ(fields[9], day) << lines[i];
        if (fields[6] == "10000") {
            receivables += BookedCents(fields);
            revenueOfCustomer[fields[13]] = fields[7];
        } else {
            EXPECT_TRUE(fields[6] == "1200" || fields[6] == "1000") << lines[i];
            EXPECT_EQ(fields[7], "10000") << lines[i];
            money += BookedCents(fields);
        }
    }
    EXPECT_EQ(receivables, invoiced);
    EXPECT_EQ(invoiced, 3 * 3500);
    EXPECT_EQ(money, received);
    // The US customer's licence is not subject to VAT here; the Austrian consumer, without the
    // one-stop shop, is booked as a German one.
    EXPECT_EQ(revenueOfCustomer["A Cash US"], "8338");
    EXPECT_EQ(revenueOfCustomer["A Bank AT"], "8400");
    EXPECT_EQ(revenueOfCustomer["A Bank DE"], "8400");
}

TEST_F(MonthReport, ABookingBatchThatCannotBeWrittenIsAFailureNamingItsFile)
{
    ShipAMonth();
    for (const std::string& file : {Folder.Path + "no-such-folder/batch.csv", Folder.Path}) {
        const TRun run = Book({"report", "--month", Month(), "--datev", file});
        EXPECT_EQ(run.Status, 1) << file;
        EXPECT_NE(run.Err.find(file + ": "), std::string::npos) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
}

// An invoice whose kept XML cannot be read, in the month or in an earlier month of its quarter,
// fails the report with its number: the quarter's figures are never summed without it unsaid.
TEST_F(MonthReport, AnInvoiceOfTheQuarterThatCannotBeReadFailsTheReportWithItsNumber)
{
    ShipAMonth();
    const std::string month = Month();
    const int first = (std::stoi(month.substr(5, 2)) - 1) / 3 * 3 + 1;
    const std::string quarterStart =
        month.substr(0, 5) + (first < 10 ? "0" : "") + std::to_string(first) + "-01";
    {
        TSqliteDatabase database(BookPath);
        database.Execute("UPDATE invoices SET xml = 'not an invoice', issued = '" + quarterStart +
                         "' WHERE count = 1");
    }
    const TRun report = Book({"report", "--month", month, "--csv"});
    EXPECT_EQ(report.Status, 1);
    EXPECT_NE(
        report.Err.find("invoice RE" + month.substr(0, 4) + "-0001: its XML in the book cannot be read"),
        std::string::npos)
        << report.Err;
}
