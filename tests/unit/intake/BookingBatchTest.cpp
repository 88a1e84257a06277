// The tax adviser's booking batch: its header, its columns and the fields of each booking
// exactly as the format takes them, and the accounts each kind of sale is booked on.
#include "BookedInEuros.h"
#include "BookingBatchFields.h"
#include "DatevSettings.h"
#include "SaleBookings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const TBookingBatchHeader Header = {.AdviserNumber = 1234567,
                                    .ClientNumber = 12345,
                                    .FiscalYearStart = "2026-01-01",
                                    .First = "2026-12-01",
                                    .Last = "2026-12-31",
                                    .AccountLength = 4,
                                    .Chart = TChartOfAccounts::Skr03,
                                    .Created = "20261219230512345",
                                    .Label = "Rechnungen, Zahlungen 2026-12"};

const TAccountBooking Invoice = {.Cents = 3500,
                                 .Side = TBookingSide::Debit,
                                 .Account = "10000",
                                 .ContraAccount = "8400",
                                 .Date = "2026-12-05",
                                 .Document = "RE2026-0007",
                                 .Text = "Anna M\xc3\xbcller"};

} // namespace

TEST(BookingBatch, TheHeaderAndAnInvoicesLineAreTheFormatsFieldsInTheirPlaces)
{
    const std::vector<std::string> lines = BatchLines(BookingBatchText(Header, {Invoice}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "\"EXTF\";700;21;\"Buchungsstapel\";13;20261219230512345;;\"RE\";\"\";\"\";1234567;12345;"
              "20260101;4;20261201;20261231;\"Rechnungen, Zahlungen 2026-12\";\"\";1;0;0;\"EUR\";;\"\";;;"
              "\"03\";;;\"\";\"\"");
    const std::vector<std::string> columns = BatchFields(lines[1]);
    ASSERT_EQ(columns.size(), 125u);
    EXPECT_EQ(columns[0], "Umsatz (ohne Soll/Haben-Kz)");
    // Code page 1252, as the whole file is.
    EXPECT_EQ(columns[7], "Gegenkonto (ohne BU-Schl\xfcssel)");
    EXPECT_EQ(columns[39], "EU-Land u. UStID (Bestimmung)");
    EXPECT_EQ(columns[48], "Zusatzinformation- Inhalt 1");
    EXPECT_EQ(columns[113], "Festschreibung");
    EXPECT_EQ(columns[124], "Abw. Skontokonto");
    // Text fields in quotes even when empty, numbers and dates bare.
    std::string expected = "35,00;\"S\";\"EUR\";;;\"\";10000;8400;\"\";0512;\"RE2026-0007\";\"\";;"
                           "\"Anna M\xfcller\";;\"\";;;;\"\"";
    for (int column = 21; column <= 38; ++column)
        expected += ";\"\"";
    expected += ";;\"\";;\"\";;;;;";
    for (int column = 48; column <= 87; ++column)
        expected += ";\"\"";
    expected +=
        ";;;;\"\";;;;\"\";\"\";;\"\";;;;\"\";\"\";;\"\";;\"\";;\"\";\"\";;\"\";;0;;;;\"\";;\"\";\"\";;\"\";;";
    EXPECT_EQ(lines[2], expected);
    EXPECT_EQ(BatchFields(lines[2]).size(), 125u);
}

TEST(BookingBatch, EachFieldTakesWhatTheFormatAllowsAndNothingRaw)
{
    struct TCase {
        const char* Description;
        TAccountBooking Booking;
        // The fields that differ from the invoice's line, by their column's number (from 1),
        // as read back.
        std::map<int, std::string> Expected;
    };
    const auto with = [](auto change) {
        TAccountBooking booking = Invoice;
        change(booking);
        return booking;
    };
    const std::vector<TCase> cases = {
        {"a credit note, on the other side",
         with([](TAccountBooking& b) { b.Side = TBookingSide::Credit; }),
         {{1, "35,00"}, {2, "H"}, {7, "10000"}, {8, "8400"}}},
        {"a negative amount, booked the other way",
         with([](TAccountBooking& b) { b.Cents = -5; }),
         {{1, "0,05"}, {2, "H"}}},
        {"no thousands' separator",
         with([](TAccountBooking& b) { b.Cents = 123456789; }),
         {{1, "1234567,89"}}},
        {"the day and month of the date",
         with([](TAccountBooking& b) { b.Date = "2026-03-09"; }),
         {{10, "0903"}}},
        {"quotes doubled, a semicolon kept inside the quotes",
         with([](TAccountBooking& b) { b.Text = "\"Smith; Sons\" Ltd"; }),
         {{14, "\"Smith; Sons\" Ltd"}}},
        {"a line break and a tab become blanks",
         with([](TAccountBooking& b) { b.Text = "Anna\r\nM\xc3\xbcller\tGmbH\xe2\x80\xa8X"; }),
         {{14, "Anna  M\xfcller GmbH X"}}},
        {"letters outside code page 1252 their nearest",
         with([](TAccountBooking& b) { b.Text = "\xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82\xc4\x87"; }),
         {{14, "Lukasz Z\xf3lc"}}},
        {"the text cut to 60 characters",
         with([](TAccountBooking& b) { b.Text = std::string(70, 'x') + "\""; }),
         {{14, std::string(60, 'x')}}},
        {"the document's blanks, points and umlauts replaced, cut to 36",
         with([](TAccountBooking& b) { b.Document = "RE 2026/07.\xc3\xa4$%_-" + std::string(30, '9'); }),
         {{11, "RE_2026/07__$%_-" + std::string(20, '9')}}},
        {"a reverse charge's VAT ID without its blanks",
         with([](TAccountBooking& b) { b.EuCountryOrVatId = "atu 1234 5675"; }),
         {{40, "ATU12345675"}}},
        {"a one-stop shop's country and rate",
         with([](TAccountBooking& b) {
             b.EuCountryOrVatId = "AT";
             b.EuRate = "20";
         }),
         {{40, "AT"}, {41, "20,00"}}},
        {"a rate with a fraction, two digits before the comma",
         with([](TAccountBooking& b) {
             b.EuCountryOrVatId = "FR";
             b.EuRate = "5.5";
         }),
         {{40, "FR"}, {41, "05,50"}}},
    };
    // Every other field stays as the invoice's own line has it.
    const std::vector<std::string> invoiceFields =
        BatchFields(BatchLines(BookingBatchText(Header, {Invoice}))[2]);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Description);
        const std::vector<std::string> lines = BatchLines(BookingBatchText(Header, {test.Booking}));
        ASSERT_EQ(lines.size(), 3u);
        std::vector<std::string> expected = invoiceFields;
        for (const auto& [column, value] : test.Expected)
            expected[column - 1] = value;
        EXPECT_EQ(BatchFields(lines[2]), expected) << lines[2];
    }
}

TEST(BookingBatch, ABookingOfNothingIsLeftOutAsTheFormatTakesNoZero)
{
    TAccountBooking nothing = Invoice;
    nothing.Cents = 0;
    EXPECT_EQ(BatchLines(BookingBatchText(Header, {nothing, Invoice, nothing})).size(), 3u);
}

namespace {

const TDatevSettings Complete = {.AdviserNumber = "1234567",
                                 .ClientNumber = "12345",
                                 .FiscalYearStart = "07-01",
                                 .AccountLength = "4",
                                 .Chart = "SKR04",
                                 .Receivables = "1200",
                                 .Bank = "1800",
                                 .Cash = "1600",
                                 .Domestic = "4400",
                                 .SmallBusiness = "4185",
                                 .ReverseCharge = "4336",
                                 .NotSubject = "4338",
                                 .Export = "4120",
                                 .IntraCommunity = "4125",
                                 .OneStopShop = "4320"};

const TVendorTaxSettings GermanOss = {
    .Status = ETaxStatus::Regular, .Country = *TCountryCode::FromText("DE"), .UsesOneStopShop = true};

} // namespace

TEST(BookingBatch, TheFinancialYearIsTheOneTheMonthLiesIn)
{
    for (const auto& [first, start] : std::vector<std::pair<std::string, std::string>>{
             {"2026-03-01", "20250701"}, {"2026-07-01", "20260701"}, {"2026-12-01", "20260701"}}) {
        std::set<std::string> missing;
        const std::optional<TBookingBatchHeader> header = BatchHeader(Complete, first, first, "", missing);
        ASSERT_TRUE(header);
        EXPECT_TRUE(missing.empty());
        const std::string line = BatchLines(BookingBatchText(*header, {}))[0];
        EXPECT_TRUE(
            line.starts_with("\"EXTF\";700;21;\"Buchungsstapel\";13;;;\"RE\";\"\";\"\";1234567;12345;" +
                             start + ";4;" + first.substr(0, 4) + first.substr(5, 2) + "01;"))
            << line;
        EXPECT_NE(line.find(";\"04\";"), std::string::npos) << line;
    }
}

TEST(BookingBatch, EachKindOfSaleIsBookedOnItsRevenueAccount)
{
    struct TCase {
        const char* Description;
        std::string Category;
        std::string Country;
        std::string ContraAccount;
        std::string Eu;
        std::string EuRate;
    };
    for (const TCase& test : std::vector<TCase>{
             {"a German consumer at the German rate", "S", "DE", "4400", "", ""},
             {"a consumer in another EU country, in the one-stop shop", "S", "AT", "4320", "AT", "20"},
             {"Greece by the EU's code", "S", "GR", "4320", "EL", "20"},
             {"a small business", "E", "DE", "4185", "", ""},
             {"reverse charge, with the buyer's VAT ID", "AE", "AT", "4336", "ATU12345675", ""},
             {"an intra-Community supply, with the buyer's VAT ID", "K", "AT", "4125", "ATU12345675", ""},
             {"an export", "G", "US", "4120", "", ""},
             {"not subject to VAT here", "O", "US", "4338", "", ""}}) {
        SCOPED_TRACE(test.Description);
        const TIssuedInvoiceFigures figures = {
            380, "Anna", test.Country, "ATU12345675", "EUR", std::nullopt, {{"20", test.Category, 2000, 400}},
            2400};
        std::set<std::string> missing;
        const std::vector<TAccountBooking> bookings =
            SaleBookings("RE1", "2026-12-05", figures, GermanOss, Complete, missing);
        EXPECT_TRUE(missing.empty());
        ASSERT_EQ(bookings.size(), 1u);
        EXPECT_EQ(bookings[0].Cents, 2400);
        EXPECT_EQ(bookings[0].Account, "1200");
        EXPECT_EQ(bookings[0].ContraAccount, test.ContraAccount);
        EXPECT_EQ(bookings[0].EuCountryOrVatId, test.Eu);
        EXPECT_EQ(bookings[0].EuRate, test.EuRate);
    }
}

TEST(BookingBatch, AKeyTheVendorFileLacksIsNamedNotGuessed)
{
    std::set<std::string> missing;
    EXPECT_FALSE(BatchHeader({}, "2026-12-01", "2026-12-31", "", missing));
    const TIssuedInvoiceFigures figures = {381, "Anna", "US", "", "EUR", std::nullopt, {{"0", "O", 1000, 0}},
                                           1000};
    const std::vector<TAccountBooking> credit =
        SaleBookings("RE2", "2026-12-05", figures, GermanOss, {}, missing);
    ASSERT_EQ(credit.size(), 1u);
    EXPECT_EQ(credit[0].Side, TBookingSide::Credit);
    PaymentBooking(TPaymentWay::Cash, 100, "2026-12-05", "", "Anna", {}, missing);
    EXPECT_EQ(missing, (std::set<std::string>{"datev_account_cash", "datev_account_not_subject",
                                              "datev_account_receivables", "datev_account_length",
                                              "datev_adviser_number", "datev_chart", "datev_client_number",
                                              "datev_fiscal_year_start"}));
}

// The books are kept in euros: a dollar invoice is booked at the euros of the VAT it states, or
// without VAT at the month's rate; with neither it cannot be booked, and says so.
TEST(BookingBatch, ADollarInvoiceIsBookedInEurosAsItStatesThemOrAtTheMonthsRate)
{
    const TUsdPerEur rate{1084200};
    const TIssuedInvoiceFigures withVat = {380, "Anna", "DE", "", "USD", 513, {{"19", "S", 2929, 556}}, 3485};
    const TIssuedInvoiceFigures withoutVat = {380, "Jane", "US", "", "USD", 0, {{"0", "O", 3485, 0}}, 3485};
    const TIssuedInvoiceFigures euros = {380, "Max", "DE", "", "EUR", std::nullopt, {{"19", "S", 2941, 559}},
                                         3500};
    const struct {
        const char* Description;
        TIssuedInvoiceFigures Figures;
        std::optional<TUsdPerEur> Rate;
        std::optional<std::pair<long long, long long>> NetAndVat;
    } cases[] = {
        {"euros as they are", euros, std::nullopt, std::pair{2941LL, 559LL}},
        {"the VAT the invoice states in euros, the net at its rate", withVat, std::nullopt,
         std::pair{2702LL, 513LL}},
        {"the stated VAT wins over the month's rate", withVat, rate, std::pair{2702LL, 513LL}},
        {"no VAT: at the month's rate", withoutVat, rate, std::pair{3214LL, 0LL}},
        {"no VAT and no rate: nothing", withoutVat, std::nullopt, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Description);
        const std::optional<TIssuedInvoiceFigures> booked = BookedInEuros(test.Figures, test.Rate);
        ASSERT_EQ(booked.has_value(), test.NetAndVat.has_value());
        if (!booked)
            continue;
        EXPECT_EQ(booked->Currency, "EUR");
        ASSERT_EQ(booked->Rates.size(), 1u);
        EXPECT_EQ(booked->Rates[0].NetCents, test.NetAndVat->first);
        EXPECT_EQ(booked->Rates[0].VatCents, test.NetAndVat->second);
        EXPECT_EQ(booked->GrossCents, test.NetAndVat->first + test.NetAndVat->second);
    }
}
