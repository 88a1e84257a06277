#pragma once

#include "OrderCodeReading.h"

#include <QString>
#include <QStringList>

// The customer's address as it goes on an envelope or a label, one entry a line before any
// wrapping: the name, the lines of the street address, postal code and town (and the state
// where one was given), and the country in capitals unless it is the vendor's own. Blanks
// around values and empty lines are dropped.
QStringList PostalAddressLines(const TOrderRecord& order);

// The vendor's sender line for the window's return zone: company, street, postal code and
// town, and the country in the letter's language.
QString SenderLine(bool english);

// The vendor's details, as the letter prints them beside the address.
QStringList VendorLines(bool english);
