#include "InvoiceRequest.h"

#include "VatIdentification.h"

#include <QRegularExpression>
#include <QString>

bool CommentsAskForInvoice(std::string_view comments)
{
    // The short words whole ("private" holds "vat"), the long ones as the start of a word
    // ("Rechnungsadresse", "fakturę", "invoiced").
    static const QRegularExpression words(
        QStringLiteral("\\b(rechnung|invoice|faktur|ust-?id|uid\\b|vat\\b|tva\\b|iva\\b|btw\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return MentionsVatId(comments) ||
           QString::fromUtf8(comments.data(), static_cast<qsizetype>(comments.size())).contains(words);
}
