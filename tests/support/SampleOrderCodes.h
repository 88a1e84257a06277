/*
 * Builds two fixed sets of values for one order, one per kind of code. Order id, reference, euro
 * amount and customer name agree between the two, so a change in one belongs in the other as well.
 * Letters outside ASCII are spelled as UTF-8 bytes, which keeps them independent of the source
 * file's encoding.
 */
#pragma once

#include "GiroCode.h"
#include "OrderCode.h"

// A German customer's wire-transfer order as the letter's codes take it, shared by the codes'
// tests and their benchmark.

inline TGiroCodeValues SampleGermanWireTransfer()
{
    TGiroCodeValues values;
    values.Bic = "COBADEFFXXX";
    values.PayeeName = "Quorvane Software GmbH";
    values.Iban = "DE89 3704 0044 0532 0130 00";
    // Amounts are whole cents: 3500 stands for 35.00 euros.
    values.AmountCents = 3500;
    values.Reference = "RF18539007547034";
    values.AppName = "Belmoth";
    values.CustomerName = "J\xc3\xbcrgen Wei\xc3\x9f";
    values.OrderId = "CD-2024-4711";
    return values;
}

inline TOrderCodeValues SampleGermanOrder()
{
    TOrderCodeValues values;
    values.AppName = "Belmoth";
    values.Licences = 3;
    values.TotalEuroCents = 3500;
    values.TotalDollarCents = 3485;
    values.Payment = TLetterPayment::WireTransfer;
    values.Delivery = TLetterDelivery::CD;
    values.OrderId = "CD-2024-4711";
    values.Reference = "RF18539007547034";
    values.Date = "2024-05-17";
    values.FirstName = "J\xc3\xbcrgen";
    values.LastName = "Wei\xc3\x9f";
    values.AddressLines = {"Gr\xc3\xbcner Weg 5", "Hinterhaus"};
    values.Zip = "50667";
    values.City = "K\xc3\xb6ln";
    values.Country = "Deutschland";
    values.Email = "jw@example.org";
    values.Phone = "0221 123";
    // The empty second line makes the sample cover a blank line within the comment.
    values.CommentLines = {"Bitte schnell.", ""};
    values.InfoLines = {"Kundennummer 17"};
    return values;
}
