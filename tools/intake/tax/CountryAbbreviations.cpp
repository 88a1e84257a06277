#include "CountryAbbreviations.h"

std::span<const TCountryName> CountryAbbreviations()
{
    // The vehicle codes are those of the 1949 and 1968 conventions on road traffic, as far as
    // they are not another country's ISO code: ET (Egypt's) is Ethiopia's, so it is left out.
    static constexpr TCountryName Abbreviations[] = {
        {"A", "AT", false},           {"B", "BE", false},
        {"D", "DE", false},           {"E", "ES", false},
        {"F", "FR", false},           {"H", "HU", false},
        {"I", "IT", false},           {"J", "JP", false},
        {"L", "LU", false},           {"M", "MT", false},
        {"N", "NO", false},           {"P", "PT", false},
        {"S", "SE", false},           {"V", "VA", false},
        {"FL", "LI", false},          {"SLO", "SI", false},
        {"RSM", "SM", false},         {"NMK", "MK", false},
        {"CDN", "CA", false},         {"RA", "AR", false},
        {"RCH", "CL", false},         {"ROK", "KR", false},
        {"RC", "TW", false},          {"UK", "GB", false},
        {"Holland", "NL", false},     {"The Netherlands", "NL", false},
        {"England", "GB", false},     {"Scotland", "GB", false},
        {"Wales", "GB", false},       {"Great Britain", "GB", false},
        {"Oesterreich", "AT", false}, {"Gro\303\237britannien", "GB", false},
        {"Tuerkei", "TR", false},
    };
    return Abbreviations;
}
