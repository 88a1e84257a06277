#pragma once

#include <string>

// The payment of a wire transfer as a banking app reads it from a printed letter: an EPC
// credit-transfer code ("GiroCode", version 002, UTF-8). Texts are UTF-8; the code holds the
// payee and the remittance in the transfer alphabet (see TransferAlphabet.h).
struct TGiroCodeValues {
    // The payee's bank: 8 or 11 letters and digits; may be empty within the EEA.
    std::string Bic;
    // The account holder, 1 to 70 characters.
    std::string PayeeName;
    // The payee's account, blanks allowed ("DE89 3704 ...").
    std::string Iban;
    // The amount in euro cents, 1 to 99999999999; 0 leaves the amount to the payer.
    long long AmountCents = 0;
    // What the payer's transfer says, so that the payee can match it to the order: the
    // payment reference (compact), the product, the customer's full name and the order ID.
    std::string Reference;
    std::string AppName;
    std::string CustomerName;
    std::string OrderId;
};

// The transfer's remittance text in the transfer alphabet, at most 140 characters: the payment
// reference first, as the payee's bank matches it, then the product, the customer's name and
// the order ID, each once with one blank between them; a text left empty, or with nothing in
// that alphabet, is left out.
std::string GiroCodeRemittance(const TGiroCodeValues& values);

// The code's text: eleven lines joined by LF, at most 331 bytes; the reference is
// shortened when the texts would make it longer. Raises Exception when the bank details or
// the amount cannot be paid to (a wrong IBAN, BIC or payee name, an amount out of range),
// its message in English or German (1252).
std::string GiroCodePayload(const TGiroCodeValues& values, bool english);
