#pragma once

#include <string>
#include <string_view>

// The customer's address as the mail system here takes it: ASCII throughout. A domain with
// letters outside ASCII is written in its ASCII form by IDNA 2008 (libidn2, with the mapping
// of Unicode TR 46 non-transitional, so "Müller-Bau.AT" is "xn--mller-bau-q9a.at"); a local
// part outside ASCII would need SMTPUTF8 of every mail system on the way and is refused.

struct TMailRecipient {
    // The one plain address (see IsPlainAddress) to mail; empty when Error says why there is none.
    std::string Address;
    std::string Error;
};

// The address as typed, blanks around it dropped.
TMailRecipient MailRecipient(std::string_view typed);
