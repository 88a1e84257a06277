#include "InvoiceIssue.h"

#include "BookOpening.h"
#include "Cents.h"
#include "CreditNote.h"
#include "CrossIndustryInvoice.h"
#include "HybridInvoicePdf.h"
#include "InvoiceCheck.h"
#include "InvoicePage.h"
#include "InvoiceStanding.h"
#include "IssuedInvoiceReading.h"
#include "OffscreenApplication.h"
#include "OrderInvoice.h"
#include "PathFolder.h"
#include "ProductSettings.h"
#include "ReplaceFile.h"
#include "Text1252.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TInvoiceDate DateOfDay(const std::string& isoDay)
{
    return {std::stoi(isoDay.substr(0, 4)), std::stoi(isoDay.substr(5, 2)), std::stoi(isoDay.substr(8, 2))};
}

// The day the invoice is issued at noon UTC: its PDF is the same bytes whenever it is made anew.
QDateTime MadeOn(const TInvoiceDate& day)
{
    return QDateTime(QDate(day.Year, day.Month, day.Day), QTime(12, 0), Qt::UTC);
}

THybridInvoice HybridInvoice(const TInvoice& invoice, const std::string& xml)
{
    const bool english = invoice.Language == TInvoiceLanguage::English;
    const bool credit = invoice.Type == TInvoiceType::CreditNote;
    const QString kind = credit ? (english ? QStringLiteral("Credit note") : QStringLiteral("Gutschrift"))
                                : (english ? QStringLiteral("Invoice") : QStringLiteral("Rechnung"));
    return {InvoicePagePainting(invoice),
            QByteArray::fromStdString(xml),
            kind + ' ' + QString::fromStdString(invoice.Number),
            QString::fromStdString(invoice.Seller.Name),
            kind + ' ' +
                ToQString(
                    std::string(english ? ProductSettings::AppNameEnglish : ProductSettings::AppNameGerman)),
            MadeOn(invoice.IssueDate)};
}

// A run killed between writing an archive copy and renaming it into place leaves the new file.
// The first invoice a process keeps clears them away: inside the book's write transaction, which
// no other process keeping an invoice holds at the same time.
void ClearLeftReplacements(const std::string& archive)
{
    static std::set<std::string> cleared;
    if (cleared.insert(archive).second)
        RemoveLeftReplacements(archive, ".pdf");
}

std::string KeptInArchive(const std::string& archive, const TIssuedInvoice& invoice)
{
    if (::mkdir(archive.c_str(), 0700) != 0 && errno != EEXIST)
        return "the invoices' folder " + archive + " cannot be made: " + std::strerror(errno);
    ClearLeftReplacements(archive);
    return WriteInvoicePdf(ArchivedInvoicePath(archive, invoice.Number), invoice.Pdf);
}

// What the number and the kept copy of an invoice or credit note take, once it is made.
TInvoiceIssue Kept(TSqliteDatabase& database, const TInvoice& made, TIssuedInvoice issued,
                   const std::string& archive)
{
    issued.Xml = CrossIndustryInvoiceXml(made);
    EnsurePaintingApplication();
    const TInvoicePdf pdf = MakeHybridInvoicePdf(HybridInvoice(made, issued.Xml));
    if (!pdf.Error.empty())
        return {std::nullopt, "", "invoice " + issued.Number + " cannot be made: " + pdf.Error};
    issued.Pdf = pdf.Bytes;
    if (std::string error = KeptInArchive(archive, issued); !error.empty())
        return {std::nullopt, "", std::move(error)};
    RecordInvoice(database, issued);
    return {std::move(issued), "", "", true};
}

TInvoiceSeries NextSeries(TSqliteDatabase& database, const TInvoiceDate& day)
{
    return NextInvoiceCount(database, ProductSettings::InvoiceCounterIsYearly ? day.Year : 0);
}

} // namespace

TInvoiceIssue IssueOrderInvoice(TSqliteDatabase& database, const TStoredOrder& stored, long long paidCents,
                                const std::string& today, const std::string& archive,
                                std::optional<TUsdPerEur> usdPerEur)
{
    if (std::optional<TIssuedInvoice> kept = InvoiceOfOrder(database, stored.Id))
        return {std::move(kept), "", ""};
    const TInvoiceDate day = DateOfDay(today);
    const TInvoiceSeries series = NextSeries(database, day);
    const std::string number = InvoiceNumberText(ProductSettings::InvoiceNumberPrefix, series);
    const TOrderInvoice made =
        OrderInvoice(stored.Order, {number, day, paidCents, stored.InvoiceDetails, usdPerEur});
    if (!made.Error.empty())
        return {std::nullopt, made.Error, ""};
    return Kept(database, made.Invoice,
                {number, series, TIssuedKind::Invoice, stored.Id, today, today, "", "", ""}, archive);
}

TInvoiceIssue IssueCreditNote(TSqliteDatabase& database, const TStoredOrder& stored, long long cents,
                              const std::string& today, const std::string& archive)
{
    const TInvoiceStanding standing = InvoiceStandingOf(database, stored.Id);
    if (!standing.Error.empty())
        return {std::nullopt, standing.Error, ""};
    if (!standing.Invoice)
        return {std::nullopt, "it has no invoice to correct", ""};
    const TIssuedInvoice& invoice = *standing.Invoice;
    if (cents <= 0 || cents > standing.StandingCents)
        return {std::nullopt,
                "invoice " + invoice.Number + " stands for " + CentsText(standing.StandingCents) +
                    ", not the " + CentsText(cents) + " to credit",
                ""};
    // The invoice as the customer was given it, not the order as the vendor may have corrected
    // it since, so that the credit note names the same buyer and gives back the VAT charged.
    const std::optional<TInvoice> charged = ReadIssuedInvoice(invoice.Xml, InvoiceLanguageOf(stored.Order));
    if (!charged)
        return {std::nullopt, "invoice " + invoice.Number + " cannot be read back from the book", ""};
    const TInvoiceDate day = DateOfDay(today);
    const TInvoiceSeries series = NextSeries(database, day);
    const std::string number = InvoiceNumberText(ProductSettings::InvoiceNumberPrefix, series);
    const TInvoice note = CreditNoteOf(*charged, {invoice.Number, charged->IssueDate}, number, day, cents);
    if (const std::optional<std::string> problem = InvoiceProblem(note))
        return {std::nullopt, "its credit note is refused: " + *problem, ""};
    return Kept(
        database, note,
        {number, series, TIssuedKind::CreditNote, stored.Id, today, invoice.Supplied, invoice.Number, "", ""},
        archive);
}

void DiscardArchivedInvoice(const std::string& archive, const TIssuedInvoice& invoice)
{
    ::unlink(ArchivedInvoicePath(archive, invoice.Number).c_str());
}

std::string InvoiceArchiveFolder(const std::string& bookPath)
{
    return FolderOf(BookPathOrDefault(bookPath)) + "/invoices";
}

std::string ArchivedInvoicePath(const std::string& archive, const std::string& number)
{
    return archive + "/" + InvoiceFileName(number);
}

std::string InvoiceFileName(const std::string& number)
{
    std::string name;
    for (const char c : number) {
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || (c == '.' && !name.empty());
        name += safe ? c : '_';
    }
    return name + ".pdf";
}
