/*
 * Builds the lines of a customer's address from an order and the vendor's lines from the product
 * settings. Order values are read as UTF-8, while the vendor's texts go through ToQString.
 */
#include "PostalAddress.h"

#include "ProductSettings.h"
#include "Text1252.h"

namespace {

QString Vendor(std::string_view text1252)
{
    return ToQString(std::string(text1252));
}

QString Value(const TOrderRecord& order, std::string_view key)
{
    return QString::fromStdString(order.Value(key)).simplified();
}

// Both names count whatever the order's language, and in capitals or not.
bool IsVendorCountry(const QString& country)
{
    for (const std::string_view name : {ProductSettings::CountryGerman, ProductSettings::CountryEnglish})
        if (country.compare(Vendor(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QStringList PostalAddressLines(const TOrderRecord& order)
{
    QStringList lines;
    lines << (Value(order, "first-name") + ' ' + Value(order, "last-name")).trimmed();
    // Split first, tidied after: simplified() turns line feeds into blanks too and would run the
    // lines of the street address together.
    for (const QString& line : QString::fromStdString(order.Value("address")).split('\n'))
        lines << line.simplified();
    // The outer simplified() removes the blanks that a missing postal code, town or state leaves
    // behind.
    lines << (Value(order, "zip") + ' ' + Value(order, "city") + ' ' + Value(order, "state")).simplified();
    const QString country = Value(order, "country");
    if (!IsVendorCountry(country))
        lines << country.toUpper();
    // An order without a name or a country has added an empty line above, which goes here.
    lines.removeAll(QString());
    return lines;
}

QString SenderLine(bool english)
{
    return QStringList{Vendor(ProductSettings::CompanyName), Vendor(ProductSettings::Street),
                       Vendor(ProductSettings::PostalCodeAndTown),
                       Vendor(english ? ProductSettings::CountryEnglish : ProductSettings::CountryGerman)}
        .join(QStringLiteral(" \u00b7 "));
}

QStringList VendorLines(bool english)
{
    return {Vendor(ProductSettings::CompanyName), Vendor(ProductSettings::Street),
            Vendor(ProductSettings::PostalCodeAndTown),
            Vendor(english ? ProductSettings::CountryEnglish : ProductSettings::CountryGerman),
            Vendor(ProductSettings::SalesEmail)};
}
