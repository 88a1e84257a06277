#include "VatIdentification.h"

#include <algorithm>
#include <array>
#include <regex>
#include <vector>

namespace {

struct TVatIdShape {
    std::string_view Prefix;
    // ISO 3166-1; differs from the prefix for Greece only.
    std::string_view Country;
    // What follows the prefix (ECMAScript), and how the vendor is told it.
    const char* Pattern;
    std::string_view Described;
};

// The shapes the EU's VIES gives for each member state's numbers.
constexpr std::array<TVatIdShape, 27> Shapes = {{
    {"AT", "AT", "U[0-9]{8}", "ATU and 8 digits"},
    {"BE", "BE", "[01][0-9]{9}", "BE and 10 digits, the first 0 or 1"},
    {"BG", "BG", "[0-9]{9,10}", "BG and 9 or 10 digits"},
    {"CY", "CY", "[0-9]{8}[A-Z]", "CY, 8 digits and a letter"},
    {"CZ", "CZ", "[0-9]{8,10}", "CZ and 8 to 10 digits"},
    {"DE", "DE", "[0-9]{9}", "DE and 9 digits"},
    {"DK", "DK", "[0-9]{8}", "DK and 8 digits"},
    {"EE", "EE", "[0-9]{9}", "EE and 9 digits"},
    {"EL", "GR", "[0-9]{9}", "EL and 9 digits"},
    {"ES", "ES", "[0-9A-Z][0-9]{7}[0-9A-Z]", "ES, a letter or digit, 7 digits, a letter or digit"},
    {"FI", "FI", "[0-9]{8}", "FI and 8 digits"},
    {"FR", "FR", "[0-9A-HJ-NP-Z]{2}[0-9]{9}", "FR, 2 letters or digits and 9 digits"},
    {"HR", "HR", "[0-9]{11}", "HR and 11 digits"},
    {"HU", "HU", "[0-9]{8}", "HU and 8 digits"},
    {"IE", "IE", "[0-9]{7}[A-W][A-I]?|[0-9][A-Z][0-9]{5}[A-W]", "IE, 7 digits and 1 or 2 letters"},
    {"IT", "IT", "[0-9]{11}", "IT and 11 digits"},
    {"LT", "LT", "[0-9]{9}|[0-9]{12}", "LT and 9 or 12 digits"},
    {"LU", "LU", "[0-9]{8}", "LU and 8 digits"},
    {"LV", "LV", "[0-9]{11}", "LV and 11 digits"},
    {"MT", "MT", "[0-9]{8}", "MT and 8 digits"},
    {"NL", "NL", "[0-9]{9}B[0-9]{2}", "NL, 9 digits, B and 2 digits"},
    {"PL", "PL", "[0-9]{10}", "PL and 10 digits"},
    {"PT", "PT", "[0-9]{9}", "PT and 9 digits"},
    {"RO", "RO", "[1-9][0-9]{1,9}", "RO and 2 to 10 digits"},
    {"SE", "SE", "[0-9]{10}01", "SE and 12 digits ending in 01"},
    {"SI", "SI", "[0-9]{8}", "SI and 8 digits"},
    {"SK", "SK", "[0-9]{10}", "SK and 10 digits"},
}};

const std::vector<std::regex>& Patterns()
{
    static const std::vector<std::regex> patterns = [] {
        std::vector<std::regex> made;
        for (const TVatIdShape& shape : Shapes)
            made.emplace_back(shape.Pattern, std::regex::optimize);
        return made;
    }();
    return patterns;
}

bool IsBlank(unsigned char character)
{
    return character == ' ' || character == '\t';
}

// Germany's check digit: ISO 7064 MOD 11,10 over the first eight digits.
bool GermanCheckDigitHolds(std::string_view digits)
{
    int product = 10;
    for (const char digit : digits.substr(0, 8)) {
        int sum = (digit - '0' + product) % 10;
        if (sum == 0)
            sum = 10;
        product = 2 * sum % 11;
    }
    return (11 - product) % 10 == digits[8] - '0';
}

// Austria's: the seven digits after the U, every second one doubled to its digit sum, plus 4.
bool AustrianCheckDigitHolds(std::string_view digits)
{
    int sum = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        const int digit = digits[i] - '0';
        sum += i % 2 == 1 ? 2 * digit / 10 + 2 * digit % 10 : digit;
    }
    return (10 - (sum + 4) % 10) % 10 == digits[7] - '0';
}

const TVatIdShape* ShapeOfPrefix(std::string_view compact)
{
    const auto shape = std::find_if(Shapes.begin(), Shapes.end(), [&](const TVatIdShape& each) {
        return compact.starts_with(each.Prefix);
    });
    return shape == Shapes.end() ? nullptr : &*shape;
}

bool HasShape(std::string_view compact, const TVatIdShape& shape)
{
    const std::string_view rest = compact.substr(2);
    return std::regex_match(rest.begin(), rest.end(), Patterns()[&shape - Shapes.data()]);
}

} // namespace

std::string CompactVatId(std::string_view text)
{
    std::string compact;
    for (const char each : text) {
        const unsigned char character = static_cast<unsigned char>(each);
        // U+00A0 in UTF-8 (C2 A0), as a copied number may carry it.
        if (character == 0xA0 && !compact.empty() && static_cast<unsigned char>(compact.back()) == 0xC2) {
            compact.pop_back();
            continue;
        }
        if (!IsBlank(character))
            compact += character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : each;
    }
    return compact;
}

TVatIdReading ReadVatId(std::string_view compact)
{
    if (compact.starts_with("GR"))
        return {std::nullopt, "Greece's VAT IDs begin with EL"};
    const TVatIdShape* shape = ShapeOfPrefix(compact);
    if (!shape)
        return {std::nullopt, "\"" + std::string(compact) +
                                  "\" begins with no EU state's prefix of a VAT ID (AT, BE, ... EL for "
                                  "Greece, ... SK)"};
    if (!HasShape(compact, *shape))
        return {std::nullopt,
                "\"" + std::string(compact) + "\" is not of the shape " + std::string(shape->Described)};
    const bool holds = shape->Prefix == "DE"   ? GermanCheckDigitHolds(compact.substr(2))
                       : shape->Prefix == "AT" ? AustrianCheckDigitHolds(compact.substr(3))
                                               : true;
    if (!holds)
        return {std::nullopt, "\"" + std::string(compact) + "\" has a wrong check digit: mistyped?"};
    return {TCountryCode::FromText(shape->Country), ""};
}

std::string VatIdCountryProblem(std::string_view compact, TCountryCode customerCountry)
{
    const TVatIdReading reading = ReadVatId(compact);
    if (!reading.Country || *reading.Country == customerCountry)
        return "";
    return "the VAT ID " + std::string(compact) + " is one of " + std::string(reading.Country->Text()) +
           ", the customer's country " + std::string(customerCountry.Text());
}

bool MentionsVatId(std::string_view text)
{
    // From each word's start, the words run together across single blanks ("ATU 1234 5678"):
    // each end of a word there is tried as the number's end.
    const auto alphanumeric = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    for (std::size_t start = 0; start < text.size(); ++start) {
        if (!alphanumeric(text[start]) || (start > 0 && alphanumeric(text[start - 1])))
            continue;
        std::string run;
        for (std::size_t i = start; i < text.size() && run.size() <= 16; ++i) {
            if (alphanumeric(text[i])) {
                run += text[i];
                if (i + 1 < text.size() && alphanumeric(text[i + 1]))
                    continue;
                const std::string compact = CompactVatId(run);
                if (const TVatIdShape* shape = ShapeOfPrefix(compact); shape && HasShape(compact, *shape))
                    return true;
            } else if (!IsBlank(text[i]) || (i + 1 < text.size() && IsBlank(text[i + 1]))) {
                break;
            }
        }
    }
    return false;
}
