#include "CountryAbbreviations.h"

std::span<const TCountryName> CountryAbbreviations()
{
    // The vehicle codes are those of the 1949 and 1968 conventions on road traffic, as far as
    // they are not another country's ISO code: ET (Egypt's) is Ethiopia's, so it is left out.
    static constexpr TCountryName Abbreviations[] = {
        {"A", "AT"},     {"B", "BE"},       {"D", "DE"},           {"E", "ES"},       {"F", "FR"},
        {"H", "HU"},     {"I", "IT"},       {"J", "JP"},           {"L", "LU"},       {"M", "MT"},
        {"N", "NO"},     {"P", "PT"},       {"S", "SE"},           {"V", "VA"},       {"FL", "LI"},
        {"SLO", "SI"},   {"RSM", "SM"},     {"NMK", "MK"},         {"CDN", "CA"},     {"RA", "AR"},
        {"RCH", "CL"},   {"ROK", "KR"},     {"RC", "TW"},          {"UK", "GB"},      
           {"Holland", "NL"}, {"The Netherlands", "NL"}, {"England", "GB"}, {"Scotland", "GB"},
        {"Wales", "GB"}, {"Great Britain", "GB"},  {"Oesterreich", "AT"},
        {"Tuerkei", "TR"},  
    };
    return Abbreviations;
}
