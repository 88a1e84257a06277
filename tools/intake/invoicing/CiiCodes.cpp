#include "CiiCodes.h"

#include <array>

QString CiiCategoryCode(TVatCategory category)
{
    switch (category) {
    case TVatCategory::Standard:
        return "S";
    case TVatCategory::Exempt:
        return "E";
    case TVatCategory::ReverseCharge:
        return "AE";
    case TVatCategory::Export:
        return "G";
    case TVatCategory::NotSubject:
        return "O";
    case TVatCategory::IntraCommunity:
        return "K";
    }
    return "S";
}

std::optional<TVatCategory> CiiCategoryOfCode(const QString& code)
{
    constexpr std::array Categories = {TVatCategory::Standard,      TVatCategory::Exempt,
                                       TVatCategory::ReverseCharge, TVatCategory::Export,
                                       TVatCategory::NotSubject,    TVatCategory::IntraCommunity};
    for (const TVatCategory category : Categories)
        if (CiiCategoryCode(category) == code)
            return category;
    return std::nullopt;
}
