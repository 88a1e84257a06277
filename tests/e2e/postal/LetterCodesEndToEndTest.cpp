// The letter's codes as the vendor's and the customer's phones read them: a customer without
// a printer finishes a postal order in the real window, saves the letter as PDF, and the saved
// pages are rasterised and decoded as a scanner does.
#include "PostalWizardDriver.h"

#include "CreditorReference.h"
#include "EnvironmentOverride.h"
#include "LocaleScope.h"
#include "Iban.h"
#include "PdfTools.h"
#include "ProductSettings.h"
#include "Text1252.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int ScanDotsPerInch = 150;
const std::string GiroCodeStart = "BCD\n002\n";
const std::string OrderCodeStart = "ORDER-CODE 4\n";

using TFields = std::vector<std::pair<std::string, std::string>>;

struct TScannedLetter {
    std::vector<std::string> GiroCodes;
    std::vector<std::string> OrderCodes;
    // What zbarimg found that is neither code.
    std::string Unknown;
    // The saved letter's text and its number of pages.
    QString Text;
    QString Pages;
};

bool StartsAt(const std::string& text, std::size_t at, const std::string& start)
{
    return text.compare(at, start.size(), start) == 0;
}

bool CodeStartsAt(const std::string& text, std::size_t at)
{
    return StartsAt(text, at, GiroCodeStart) || StartsAt(text, at, OrderCodeStart);
}

// zbarimg writes the codes' bytes one after the other; each code is told by its first line,
// which no escaped value of the order code can hold.
TScannedLetter SplitCodes(const std::string& scanned)
{
    TScannedLetter letter;
    std::size_t start = 0;
    while (start < scanned.size() && !CodeStartsAt(scanned, start))
        ++start;
    letter.Unknown = scanned.substr(0, start);
    while (start < scanned.size()) {
        std::size_t end = start + 1;
        while (end < scanned.size() && !CodeStartsAt(scanned, end))
            ++end;
        const std::string code = scanned.substr(start, end - start);
        (StartsAt(code, 0, GiroCodeStart) ? letter.GiroCodes : letter.OrderCodes).push_back(code);
        start = end;
    }
    return letter;
}

// The order code's "key: value" lines after its first.
TFields Fields(const std::string& orderCode)
{
    TFields fields;
    std::size_t start = orderCode.find('\n');
    while (start != std::string::npos) {
        const std::size_t end = orderCode.find('\n', start + 1);
        const std::string line =
            orderCode.substr(start + 1, end == std::string::npos ? end : end - start - 1);
        const std::size_t colon = line.find(": ");
        fields.emplace_back(line.substr(0, colon), colon == std::string::npos ? "" : line.substr(colon + 2));
        start = end;
    }
    return fields;
}

void ExpectFields(const TFields& scanned, const TFields& typed)
{
    ASSERT_EQ(scanned.size(), typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(scanned[i].first, typed[i].first);
        EXPECT_EQ(scanned[i].second, typed[i].second) << typed[i].first;
    }
}

// What the customer types on the address and where-found pages.
struct TCustomer {
    const char* FirstName = "Ayşe";
    const char* LastName = "Şahin-Dvořák";
    const char* Address = "ul. Łódzka 5\nc/o \\Backslash";
    const char* Zip = "90-001";
    const char* City = "Łódź";
    const char* State = "Łódzkie";
    const char* Country = "Polska";
    const char* Email = "a.sahin@example.org";
    const char* Phone = "+48 42 000";
    const char* Fax = "+48 42 001";
    const char* Info = "Ωμέγα 4/2024";
};

// The value of a key of the order code's fields.
std::string FieldValue(const TFields& fields, const std::string& key)
{
    for (const auto& [name, value] : fields)
        if (name == key)
            return value;
    return "<absent>";
}

// A valid reference of its own, printed in groups of four at the letter's head and in its
// payment block, and for a wire transfer in the payment sentence too.
void ExpectPrintedReference(const TScannedLetter& letter, const std::string& reference, const char* label)
{
    EXPECT_TRUE(IsValidCreditorReference(reference)) << reference;
    const QString grouped = QString::fromStdString(InGroupsOfFour(reference));
    EXPECT_TRUE(letter.Text.contains(label + grouped)) << letter.Text.toStdString();
    EXPECT_EQ(letter.Text.count(grouped), letter.GiroCodes.empty() ? 2 : 3) << letter.Text.toStdString();
}

std::string Today()
{
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

class LetterCodesEndToEnd : public PostalWizardDriver {
protected:
    LetterCodesEndToEnd()
    {
        Environment.Set("CUPS_SERVER",
                        QFile::encodeName(Scans.filePath("no-print-server.sock")).toStdString());
    }

    // A long order as customers write them: every field filled, three address lines, long names
    // and e-mail, info and comments; paid by wire transfer, so the letter carries both codes.
    // The English letter goes on the shorter Letter paper of the United States, the German one
    // on A4.
    void ExpectTheLongestOrderOnOnePage(bool english)
    {
        const TLocaleScope customersCountry(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                    : QLocale(QLocale::German, QLocale::Germany));
        TCustomer customer;
        customer.FirstName = "Maria-Magdalena Alexandra";
        customer.LastName = "von Müller-Lüdenscheidt-Wolkenstein";
        customer.Address = "c/o Beispiel Software und Beratung GmbH\nAbteilung Einkauf, Zimmer 4.17\n"
                           "Hauptstraße 123a, Hinterhaus, 3. Obergeschoss";
        customer.Zip = "60311";
        customer.City = "Frankfurt am Main";
        customer.State = "Hessen";
        customer.Country = "Bundesrepublik Deutschland";
        customer.Email = "maria-magdalena.mueller-luedenscheidt@beispiel-software-beratung.example";
        customer.Phone = "+49 69 1234 5678-90";
        customer.Fax = "+49 69 1234 5678-99";
        customer.Info = "Empfehlung eines Kollegen aus der Buchhaltung, Heft 4/2024, Seite 17";
        OrderByPost(english, &TOrderForm::RadioButton15, customer);
        Type(Form().Memo3, "Bitte senden Sie die Rechnung an die Buchhaltung (z. Hd. Frau Weber).\n"
                           "Die Lizenzen sind für drei Arbeitsplätze im Einkauf.\nVielen Dank!");
        Next();

        const TScannedLetter letter = FinishSaveAndScan();
        EXPECT_EQ(letter.Pages, "1");
        EXPECT_EQ(letter.GiroCodes.size(), 1u);
        ASSERT_EQ(letter.OrderCodes.size(), 1u);
        EXPECT_EQ(FieldValue(Fields(letter.OrderCodes.front()), "truncated"), "<absent>");
    }

    // The customer's order as the wizard's pages ask for it, up to the comments; the payment is
    // the radio button of the window that Start opens.
    void OrderByPost(bool english, QRadioButton* TOrderForm::*payment, const TCustomer& customer = {})
    {
        Start(english);
        Click(Form().RadioButton2);
        Next();
        Next();
        TypeLicences(3);
        Next();
        Type(Form().Edit1, customer.FirstName);
        Type(Form().Edit2, customer.LastName);
        Type(Form().Memo1, customer.Address);
        Type(Form().Edit6, customer.Zip);
        Type(Form().Edit5, customer.City);
        Type(Form().Edit4, customer.State);
        Type(Form().Edit7, customer.Country);
        Type(Form().Edit3, customer.Email);
        Type(Form().Edit8, customer.Phone);
        Type(Form().Edit9, customer.Fax);
        Next();
        if (english) {
            Click(Form().RadioButton18);
            Next();
        }
        Click(Form().RadioButton5);
        Next();
        Click(Form().*payment);
        Next();
        Click(Form().RadioButton11);
        Type(Form().Memo2, customer.Info);
        Next();
    }

    // Finish, then Save as PDF as soon as the preview shows; the codes found on the saved pages.
    TScannedLetter FinishSaveAndScan()
    {
        const QString saved = Scans.filePath("Bestellung.pdf");
        if (!FinishAndSaveAsPdf(saved))
            return {};
        QTemporaryDir pages;
        TScannedLetter letter =
            SplitCodes(ScannedCodes(PdfPageImages(saved, ScanDotsPerInch, pages.path())).toStdString());
        letter.Text = PdfText(saved).simplified();
        letter.Pages = PdfInfo(saved).value("Pages");
        return letter;
    }

    // The fields of the order typed in OrderByPost, up to the comments.
    static TFields TypedOrder(const std::string& product, const char* payment, const std::string& reference,
                              const char* language)
    {
        return {{"product", product},
                {"licences", "3"},
                {"total-eur", "35.00"},
                {"total-usd", "34.85"},
                {"payment", payment},
                {"delivery", "postal"},
                {"order-id", "T42"},
                {"reference", reference},
                {"language", language},
                {"date", Today()},
                {"first-name", "Ayşe"},
                {"last-name", "Şahin-Dvořák"},
                {"address", "ul. Łódzka 5\\nc/o \\\\Backslash"},
                {"zip", "90-001"},
                {"city", "Łódź"},
                {"state", "Łódzkie"},
                {"country", "Polska"},
                {"email", "a.sahin@example.org"},
                {"phone", "+48 42 000"},
                {"fax", "+48 42 001"}};
    }

    QTemporaryDir Scans;
    TEnvironmentOverride Environment;
};

TEST_F(LetterCodesEndToEnd, GermanWireTransferGivesTheBankingAppsTransferAndTheOrderAsTyped)
{
    OrderByPost(false, &TOrderForm::RadioButton15);
    Type(Form().Memo3, "Bitte {schnell} liefern\\\nDanke, Dvořák");
    Next();

    const TScannedLetter letter = FinishSaveAndScan();
    EXPECT_EQ(letter.Unknown, "");
    ASSERT_EQ(letter.OrderCodes.size(), 1u);
    const TFields scanned = Fields(letter.OrderCodes.front());
    const std::string reference = FieldValue(scanned, "reference");
    ExpectPrintedReference(letter, reference, "Verwendungszweck: ");
    ASSERT_EQ(letter.GiroCodes.size(), 1u);
    EXPECT_EQ(letter.GiroCodes.front(), "BCD\n002\n1\nSCT\n" + std::string(ProductSettings::Bic) + "\n" +
                                            std::string(ProductSettings::AccountHolder) + "\n" +
                                            std::string(ProductSettings::Iban) + "\nEUR35.00\n\n\n" +
                                            reference + " Belmoth Ayse Sahin-Dvorak T42");
    TFields typed = TypedOrder("Belmoth", "wire-transfer", reference, "de");
    typed.emplace_back("comments", "Bitte {schnell} liefern\\\\\\nDanke, Dvořák");
    typed.emplace_back("info", "Ωμέγα 4/2024");
    ExpectFields(scanned, typed);
    EXPECT_TRUE(letter.Text.contains(QString::fromUtf8("Überweisung: mit der Banking-App scannen")));
    EXPECT_TRUE(letter.Text.contains(QString::fromUtf8("Bestelldaten für ") +
                                     ToQString(std::string(ProductSettings::CompanyName))));
    EXPECT_EQ(letter.Pages, "1");
}

TEST_F(LetterCodesEndToEnd, EnglishChequeOrderCarriesTheOrderCodeAlone)
{
    OrderByPost(true, &TOrderForm::RadioButton14);
    Next();

    const TScannedLetter letter = FinishSaveAndScan();
    EXPECT_EQ(letter.Unknown, "");
    EXPECT_TRUE(letter.GiroCodes.empty()) << letter.GiroCodes.front();
    ASSERT_EQ(letter.OrderCodes.size(), 1u);
    const TFields scanned = Fields(letter.OrderCodes.front());
    const std::string reference = FieldValue(scanned, "reference");
    ExpectPrintedReference(letter, reference, "Payment reference: ");
    TFields typed = TypedOrder("Belmoth", "check", reference, "en");
    typed.emplace_back("comments", "");
    typed.emplace_back("info", "Ωμέγα 4/2024");
    ExpectFields(scanned, typed);
    EXPECT_FALSE(letter.Text.contains("Bank transfer: scan with your banking app"));
    EXPECT_TRUE(
        letter.Text.contains("Order data for " + ToQString(std::string(ProductSettings::CompanyName))));
    EXPECT_EQ(letter.Pages, "1");
}

TEST_F(LetterCodesEndToEnd, CommentsBeyondTheCodeAreCutThereAndPrintedWhole)
{
    OrderByPost(false, &TOrderForm::RadioButton13);
    std::vector<std::string> comments;
    for (int line = 1; line <= 30; ++line)
        comments.push_back("Zeile " + std::to_string(line) +
                           ": Bitte liefern Sie an die Adresse oben, Şahin.");
    std::string typedComments;
    for (const std::string& line : comments)
        typedComments += (typedComments.empty() ? "" : "\n") + line;
    Type(Form().Memo3, typedComments.c_str());
    Next();

    const TScannedLetter letter = FinishSaveAndScan();
    EXPECT_EQ(letter.Unknown, "");
    EXPECT_TRUE(letter.GiroCodes.empty());
    ASSERT_EQ(letter.OrderCodes.size(), 1u);
    TFields scanned = Fields(letter.OrderCodes.front());
    ASSERT_GE(scanned.size(), 3u);
    EXPECT_EQ(scanned.back(), (std::pair<std::string, std::string>("truncated", "yes")));
    scanned.pop_back();
    // The short info keeps its place; the long comments give way.
    EXPECT_EQ(scanned.back(), (std::pair<std::string, std::string>("info", "Ωμέγα 4/2024")));
    scanned.pop_back();
    const std::string cutComments = scanned.back().second;
    EXPECT_EQ(scanned.back().first, "comments");
    std::string escapedComments = typedComments;
    for (std::size_t at = escapedComments.find('\n'); at != std::string::npos;
         at = escapedComments.find('\n', at))
        escapedComments.replace(at, 1, "\\n");
    EXPECT_FALSE(cutComments.empty());
    EXPECT_LT(cutComments.size(), escapedComments.size());
    EXPECT_EQ(escapedComments.substr(0, cutComments.size()), cutComments);
    scanned.pop_back();
    const std::string reference = FieldValue(scanned, "reference");
    ExpectFields(scanned, TypedOrder("Belmoth", "cash", reference, "de"));
    // Two pages mix the payment block's columns in the text; the reference is there all the same.
    EXPECT_TRUE(IsValidCreditorReference(reference)) << reference;
    EXPECT_GE(letter.Text.count(QString::fromStdString(InGroupsOfFour(reference))), 2)
        << letter.Text.toStdString();

    for (const std::string& line : comments)
        EXPECT_TRUE(letter.Text.contains(QString::fromStdString(line))) << line;
    EXPECT_TRUE(letter.Text.contains(QString::fromUtf8("Ωμέγα 4/2024")));
}

TEST_F(LetterCodesEndToEnd, TheLongestGermanOrderStaysOnOnePage)
{
    ExpectTheLongestOrderOnOnePage(false);
}

TEST_F(LetterCodesEndToEnd, TheLongestEnglishOrderStaysOnOnePage)
{
    ExpectTheLongestOrderOnOnePage(true);
}

} // namespace
