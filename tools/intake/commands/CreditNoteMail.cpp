#include "CreditNoteMail.h"

#include "CommandLine.h"
#include "InvoiceIssue.h"
#include "MailAttachment.h"
#include "OrderDelivery.h"
#include "OrderMail.h"
#include "OutboxFile.h"
#include "OutboxMessages.h"
#include "PathText.h"

#include <ctime>

TCreditNoteDelivery DeliverCreditNote(const TStoredOrder& stored, const TIssuedInvoice& note,
                                      const std::string& outbox, const std::string& archive)
{
    if (!OrderDelivery(stored.Order).Mail)
        return {ArchivedInvoicePath(archive, note.Number), true, ""};
    std::string error;
    const std::string text =
        ReadTemplate(InstalledTemplatePath("credit-note-" + OrderLanguage(stored.Order) + ".txt"), error);
    if (!error.empty())
        return {"", false, error};
    // The template names no code: the mail brings the credit note alone.
    const TOrderMail mail = ComposeOrderMail(stored.Order, "", text, std::time(nullptr));
    if (!mail.Error.empty())
        return {"", false, mail.Error};
    // Beside the order's other messages, named after the credit note ("RF401001.RE2026-0004.eml").
    const std::string pdfName = InvoiceFileName(note.Number);
    const std::string path = outbox + "/" + MessageName(stored) + "." +
                             pdfName.substr(0, pdfName.size() - std::string_view(".pdf").size()) +
                             std::string(MessageEnding);
    if (std::string problem =
            WriteOutboxFile(outbox, path, WithPdfAttachment(mail.Message, note.Pdf, pdfName));
        !problem.empty())
        return {"", false, std::move(problem)};
    return {path, false, ""};
}

std::string CreditedOrderName(long long orderId, const std::string& reference)
{
    return std::to_string(orderId) + " " + (reference.empty() ? std::to_string(orderId) : reference);
}

bool DeliverAndSayCreditNote(const std::string& name, const TStoredOrder& stored, const TIssuedInvoice& note,
                             const std::string& outbox, const std::string& archive, std::ostream& out,
                             std::ostream& err)
{
    out << name << ": credit note " << note.Number << " for invoice " << note.Corrects;
    const TCreditNoteDelivery delivery = DeliverCreditNote(stored, note, outbox, archive);
    if (!delivery.Error.empty()) {
        out << "\n";
        err << MessagePrefix() << name << ": the credit note " << note.Number
            << " is kept in the book and the invoices' folder, but not written to the outbox: "
            << ReadablePath(delivery.Error) << "\n";
        return false;
    }
    out << (delivery.ToPrint ? ", to print: " : ", written to ") << ReadablePath(delivery.Path) << "\n";
    return true;
}
