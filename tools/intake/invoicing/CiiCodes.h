#pragma once

#include "Invoice.h"

#include <QString>

#include <optional>

// The VAT category's code (UNCL 5305) as the invoice's XML writes it: "S", "E", "AE", "G", "O", "K".
QString CiiCategoryCode(TVatCategory category);

// The category the code names; nothing for a code no invoice of this tool writes.
std::optional<TVatCategory> CiiCategoryOfCode(const QString& code);
