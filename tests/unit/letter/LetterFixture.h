/*
 * Supplies the letter tests with their input and a way to read the result: Template loads the
 * German or English template, Customer gives the order to fill it with, and PrintedText turns the
 * filled rich text back into plain text for comparison.
 */
#pragma once

#include "LetterVendor.h"
#include "LineFile.h"
#include "OrderLetterFilling.h"
#include "RtfReader.h"

#include <QTextDocument>

#include <string>

// A shipped template, a customer's order and the letter as it prints, shared by the letter's
// tests.

inline std::string Template(bool english)
{
    return JoinLines(LoadLines(std::string(BELMOTH_TEMPLATE_DIR) + (english ? "/ofeng.rtf" : "/ofde.rtf")));
}

// The letter as it prints: the rich text read back, line breaks as "\n".
inline QString PrintedText(const std::string& rtf)
{
    QTextDocument document;
    ReadRtf(rtf, document);
    return document.toPlainText();
}

inline TOrderLetterValues Customer(bool english)
{
    TOrderLetterValues values;
    values.IsEnglish = english;
    values.FirstName = "Jürgen";
    // Backslash and braces are control characters in rich text, so these values print correctly
    // only if the filling escapes them.
    values.LastName = "Weiß \\{Groß}";
    values.AddressLines = {"Hinterhof 3", "c/o {Meyer} & Söhne"};
    values.State = "NRW";
    values.Email = "jw@example.org";
    values.City = "Köln";
    values.Zip = "50667";
    values.Country = "Deutschland";
    values.Phone = "0221 12345";
    values.Fax = "0221 12346";
    values.CommentLines = {"Bitte schnell\\", "liefern."};
    values.WhereFound = "Zeitschrift";
    values.InfoLines = {"c't 5/2024"};
    values.Date = "01.02.2024";
    values.Licences = 3;
    values.OrderId = "A1B2C3";
    values.PaymentReference = "RF18539007547034";
    values.AppName = "Belmoth";
    values.ProductVersion = "2.5";
    values.PayeeName = "Henrike Albrecht";
    values.PriceDollar = "$34.85(US)";
    values.PriceEuro = "35 Euro";
    values.CdSurchargeDollar = "$8.95(US)";
    values.CdSurchargeEuro = "8.95 Euro";
    // The cents repeat the price texts above, 3500 for "35 Euro" and 3485 for "$34.85(US)", so
    // change them together. Payment and RichTextPlaceholders are left for the caller to set.
    values.PriceEuroCents = 3500;
    values.PriceDollarCents = 3485;
    values.Vendor = LetterVendorFromSettings(english);
    return values;
}
