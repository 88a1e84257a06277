#pragma once

#include <string_view>

// Whether a customer's comments ask for an invoice with a business's details: something of
// the shape of an EU VAT ID ("ATU 1234 5678"), or the words for an invoice or a VAT ID in the
// languages the customers write in (Rechnung, invoice, faktura, UID, USt-IdNr, VAT, TVA, IVA).
bool CommentsAskForInvoice(std::string_view comments);
