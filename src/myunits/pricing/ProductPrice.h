#pragma once

// The product's price rule, shared by the wizard that quotes it and the vendor's tools that
// check the totals customers were quoted.
enum class PriceCurrency { Euro, Dollar };

// The total in cents for the licences and the delivery: the first licence at the full price,
// every further one at the discounted price, plus the surcharge when a CD is sent.
long long ProductPriceCents(int licences, PriceCurrency currency, bool withCd);
