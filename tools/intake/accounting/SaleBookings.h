#pragma once

#include "BookingBatch.h"
#include "DatevSettings.h"
#include "IssuedInvoiceFigures.h"
#include "VendorTaxSettings.h"

#include <set>
#include <string>
#include <vector>

// The bookings of an invoice (or of a credit note, the other way), one per VAT category and
// rate: the gross on the receivables against the revenue account of its kind of sale. Accounts
// the vendor file lacks add their keys to the missing keys.
std::vector<TAccountBooking> SaleBookings(const std::string& number, const std::string& issued,
                                          const TIssuedInvoiceFigures& figures,
                                          const TVendorTaxSettings& vendor, const TDatevSettings& settings,
                                          std::set<std::string>& missingKeys);

// How the money came: booked by the bank (a cleared cheque among it) or counted in cash.
enum class TPaymentWay { Bank, Cash };

// A payment received on the day, against the receivables; the invoice's number ties it to the
// open item where the order has one.
TAccountBooking PaymentBooking(TPaymentWay way, long long cents, const std::string& day,
                               const std::string& invoice, const std::string& payer,
                               const TDatevSettings& settings, std::set<std::string>& missingKeys);
