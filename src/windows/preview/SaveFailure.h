#pragma once

#include <string>

// Why a file could not be saved, from the errno of the failed step, as a sentence in the page's
// language (1252) for the customer; unusual causes in the system's own words.
std::string SaveFailureReason(int error, bool german);
