#include "DatevSettings.h"

#include "ProductSettings.h"

TDatevSettings DatevSettingsOfProduct()
{
    return {
        .AdviserNumber = ProductSettings::DatevAdviserNumber,
        .ClientNumber = ProductSettings::DatevClientNumber,
        .FiscalYearStart = ProductSettings::DatevFiscalYearStart,
        .AccountLength = ProductSettings::DatevAccountLength,
        .Chart = ProductSettings::DatevChart,
        .Receivables = ProductSettings::DatevAccountReceivables,
        .Bank = ProductSettings::DatevAccountBank,
        .Cash = ProductSettings::DatevAccountCash,
        .Domestic = ProductSettings::DatevAccountDomestic,
        .SmallBusiness = ProductSettings::DatevAccountSmallBusiness,
        .ReverseCharge = ProductSettings::DatevAccountReverseCharge,
        .NotSubject = ProductSettings::DatevAccountNotSubject,
        .Export = ProductSettings::DatevAccountExport,
        .IntraCommunity = ProductSettings::DatevAccountIntraCommunity,
        .OneStopShop = ProductSettings::DatevAccountOneStopShop,
    };
}

std::string NeededAccount(std::string_view account, std::string_view key, std::set<std::string>& missingKeys)
{
    if (account.empty())
        missingKeys.emplace(key);
    return std::string(account);
}

std::optional<TBookingBatchHeader> BatchHeader(const TDatevSettings& settings, const std::string& first,
                                               const std::string& last, const std::string& created,
                                               std::set<std::string>& missingKeys)
{
    const std::pair<std::string_view, std::string_view> needed[] = {
        {settings.AdviserNumber, "datev_adviser_number"},
        {settings.ClientNumber, "datev_client_number"},
        {settings.FiscalYearStart, "datev_fiscal_year_start"},
        {settings.AccountLength, "datev_account_length"},
        {settings.Chart, "datev_chart"}};
    bool complete = true;
    for (const auto& [value, key] : needed)
        if (value.empty()) {
            missingKeys.emplace(key);
            complete = false;
        }
    if (!complete)
        return std::nullopt;
    // The financial year the month lies in: the build lets it start on a month's first day
    // only, so that no month is split between two.
    const std::string start(settings.FiscalYearStart);
    const int year = std::stoi(first.substr(0, 4)) - (first.substr(5, 5) < start ? 1 : 0);
    return TBookingBatchHeader{
        .AdviserNumber = std::stoll(std::string(settings.AdviserNumber)),
        .ClientNumber = std::stoll(std::string(settings.ClientNumber)),
        .FiscalYearStart = std::to_string(year) + "-" + start,
        .First = first,
        .Last = last,
        .AccountLength = std::stoi(std::string(settings.AccountLength)),
        .Chart = settings.Chart == "SKR04" ? TChartOfAccounts::Skr04 : TChartOfAccounts::Skr03,
        .Created = created,
        .Label = "Rechnungen, Zahlungen " + first.substr(0, 7),
    };
}
