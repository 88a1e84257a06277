#include "BookingBatch.h"

#include "Text1252.h"

#include <QList>
#include <QString>

#include <array>

namespace {

// The columns' names of format version 13, in code page 1252.
std::vector<std::string> ColumnNames()
{
    std::vector<std::string> names = {"Umsatz (ohne Soll/Haben-Kz)",
                                      "Soll/Haben-Kennzeichen",
                                      "WKZ Umsatz",
                                      "Kurs",
                                      "Basis-Umsatz",
                                      "WKZ Basis-Umsatz",
                                      "Konto",
                                      Text1252FromUtf8("Gegenkonto (ohne BU-Schlüssel)"),
                                      Text1252FromUtf8("BU-Schlüssel"),
                                      "Belegdatum",
                                      "Belegfeld 1",
                                      "Belegfeld 2",
                                      "Skonto",
                                      "Buchungstext",
                                      "Postensperre",
                                      "Diverse Adressnummer",
                                      Text1252FromUtf8("Geschäftspartnerbank"),
                                      "Sachverhalt",
                                      "Zinssperre",
                                      "Beleglink"};
    for (int info = 1; info <= 8; ++info) {
        names.push_back("Beleginfo - Art " + std::to_string(info));
        names.push_back("Beleginfo - Inhalt " + std::to_string(info));
    }
    for (const std::string& name : std::initializer_list<std::string>{
             "KOST1 - Kostenstelle", "KOST2 - Kostenstelle", "Kost-Menge", "EU-Land u. UStID (Bestimmung)",
             "EU-Steuersatz (Bestimmung)", "Abw. Versteuerungsart", "Sachverhalt L+L",
             Text1252FromUtf8("Funktionsergänzung L+L"), "BU 49 Hauptfunktionstyp",
             "BU 49 Hauptfunktionsnummer", Text1252FromUtf8("BU 49 Funktionsergänzung")})
        names.push_back(name);
    // The format's own spelling: no blank before the hyphen of "Inhalt".
    for (int info = 1; info <= 20; ++info) {
        names.push_back("Zusatzinformation - Art " + std::to_string(info));
        names.push_back("Zusatzinformation- Inhalt " + std::to_string(info));
    }
    for (const std::string& name :
         std::initializer_list<std::string>{Text1252FromUtf8("Stück"),
                                            "Gewicht",
                                            "Zahlweise",
                                            "Forderungsart",
                                            "Veranlagungsjahr",
                                            Text1252FromUtf8("Zugeordnete Fälligkeit"),
                                            "Skontotyp",
                                            "Auftragsnummer",
                                            "Buchungstyp",
                                            Text1252FromUtf8("USt-Schlüssel (Anzahlungen)"),
                                            "EU-Land (Anzahlungen)",
                                            "Sachverhalt L+L (Anzahlungen)",
                                            "EU-Steuersatz (Anzahlungen)",
                                            Text1252FromUtf8("Erlöskonto (Anzahlungen)"),
                                            "Herkunft-Kz",
                                            "Buchungs GUID",
                                            "KOST-Datum",
                                            "SEPA-Mandatsreferenz",
                                            "Skontosperre",
                                            "Gesellschaftername",
                                            "Beteiligtennummer",
                                            "Identifikationsnummer",
                                            "Zeichnernummer",
                                            "Postensperre bis",
                                            "Bezeichnung SoBil-Sachverhalt",
                                            "Kennzeichen SoBil-Buchung",
                                            "Festschreibung",
                                            "Leistungsdatum",
                                            "Datum Zuord. Steuerperiode",
                                            Text1252FromUtf8("Fälligkeit"),
                                            "Generalumkehr (GU)",
                                            "Steuersatz",
                                            "Land",
                                            "Abrechnungsreferenz",
                                            "BVV-Position",
                                            "EU-Land u. UStID (Ursprung)",
                                            "EU-Steuersatz (Ursprung)",
                                            "Abw. Skontokonto"})
        names.push_back(name);
    return names;
}

// The columns (from 1) whose values are text, written in quotes even when empty; the others
// are numbers and dates, written bare.
bool IsTextColumn(int column)
{
    if ((column >= 21 && column <= 38) || (column >= 48 && column <= 87))
        return true;
    constexpr std::array textColumns = {2,  3,  6,   9,   11,  12,  14,  16,  20,  40,  42,  91,  95,
                                        96, 98, 102, 103, 105, 107, 109, 110, 112, 118, 120, 121, 123};
    for (const int text : textColumns)
        if (text == column)
            return true;
    return false;
}

std::string Quoted(const std::string& text1252)
{
    std::string quoted = "\"";
    for (const char byte : text1252) {
        quoted += byte;
        if (byte == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

// Free text in code page 1252: every character its nearest there, control characters and line
// breaks blanks (a field holds none), cut to the field's length.
std::string FreeText(const std::string& utf8, std::size_t longest)
{
    QString text = QString::fromUtf8(utf8);
    for (QChar& character : text)
        if (character.category() == QChar::Other_Control || character.category() == QChar::Separator_Line ||
            character.category() == QChar::Separator_Paragraph)
            character = u' ';
    std::string bytes = FromQStringNearest(text);
    if (bytes.size() > longest)
        bytes.resize(longest);
    return bytes;
}

// The invoice number as the field takes it: letters and digits of ASCII and "_$%-/".
std::string DocumentField(const std::string& utf8)
{
    std::string field;
    for (const uint character : QString::fromUtf8(utf8).toUcs4()) {
        const bool kept = (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
                          (character >= '0' && character <= '9') || character == '_' || character == '$' ||
                          character == '%' || character == '-' || character == '/';
        field += kept ? static_cast<char>(character) : '_';
    }
    if (field.size() > 36)
        field.resize(36);
    return field;
}

// A VAT ID or a country's code: its capitals and digits, without the blanks it is written with.
std::string EuField(const std::string& text)
{
    std::string field;
    for (const char character : text)
        if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9'))
            field += character;
        else if (character >= 'a' && character <= 'z')
            field += static_cast<char>(character - 'a' + 'A');
    if (field.size() > 15)
        field.resize(15);
    return field;
}

std::string AmountText(long long cents)
{
    const std::string hundredths = std::to_string(cents % 100);
    return std::to_string(cents / 100) + "," + (hundredths.size() == 1 ? "0" : "") + hundredths;
}

// "21" as "21,00", "5.5" as "05,50": two digits before the comma, two after.
std::string RateText(const std::string& rate)
{
    const std::size_t point = rate.find('.');
    std::string units = rate.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : rate.substr(point + 1);
    if (units.empty() || units.size() > 2 || fraction.size() > 2 ||
        (units + fraction).find_first_not_of("0123456789") != std::string::npos)
        return "";
    while (units.size() < 2)
        units.insert(0, "0");
    while (fraction.size() < 2)
        fraction += '0';
    return units + "," + fraction;
}

// "2026-12-19" as "20261219".
std::string HeaderDay(const std::string& day)
{
    return day.substr(0, 4) + day.substr(5, 2) + day.substr(8, 2);
}

std::string Line(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i == 0 ? "" : ";") + fields[i];
    return line + "\r\n";
}

std::string HeaderLine(const TBookingBatchHeader& header)
{
    // Fields 7, 23, 25, 26, 28 and 29 are reserved; 18 is the dictation mark, 24 the
    // derivatives' mark, 30 and 31 the application's. Booking type 1 is financial accounting;
    // the batch is not fixed (field 21), so that the adviser checks it before fixing it.
    return Line({"\"EXTF\"",
                 "700",
                 "21",
                 "\"Buchungsstapel\"",
                 "13",
                 header.Created,
                 "",
                 "\"RE\"",
                 "\"\"",
                 "\"\"",
                 std::to_string(header.AdviserNumber),
                 std::to_string(header.ClientNumber),
                 HeaderDay(header.FiscalYearStart),
                 std::to_string(header.AccountLength),
                 HeaderDay(header.First),
                 HeaderDay(header.Last),
                 Quoted(FreeText(header.Label, 30)),
                 "\"\"",
                 "1",
                 "0",
                 "0",
                 "\"EUR\"",
                 "",
                 "\"\"",
                 "",
                 "",
                 header.Chart == TChartOfAccounts::Skr03 ? "\"03\"" : "\"04\"",
                 "",
                 "",
                 "\"\"",
                 "\"\""});
}

std::string BookingLine(const TAccountBooking& booking)
{
    std::vector<std::string> fields(BookingBatchColumns);
    const auto set = [&fields](int column, std::string value) { fields[column - 1] = std::move(value); };
    const bool debit = (booking.Side == TBookingSide::Debit) == (booking.Cents > 0);
    set(1, AmountText(booking.Cents < 0 ? -booking.Cents : booking.Cents));
    set(2, debit ? "S" : "H");
    set(3, "EUR");
    set(7, booking.Account);
    set(8, booking.ContraAccount);
    // The day and month; the year is the batch's.
    set(10, booking.Date.substr(8, 2) + booking.Date.substr(5, 2));
    set(11, DocumentField(booking.Document));
    set(14, FreeText(booking.Text, 60));
    set(40, EuField(booking.EuCountryOrVatId));
    set(41, RateText(booking.EuRate));
    // Not fixed: an empty field would fix the batch on its import.
    set(114, "0");
    for (int column = 1; column <= BookingBatchColumns; ++column)
        if (IsTextColumn(column))
            fields[column - 1] = Quoted(fields[column - 1]);
    return Line(fields);
}

} // namespace

std::string BookingBatchText(const TBookingBatchHeader& header, const std::vector<TAccountBooking>& bookings)
{
    std::string text = HeaderLine(header) + Line(ColumnNames());
    // The format takes no amount of nothing.
    for (const TAccountBooking& booking : bookings)
        if (booking.Cents != 0)
            text += BookingLine(booking);
    return text;
}
