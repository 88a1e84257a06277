#include "BankStatement.h"

#include "Cents.h"
#include "RegularFile.h"
#include "TypedText.h"

#include <QXmlStreamReader>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

// The statement is read as a stream: only the entry being read is held, nothing recurses
// with the document's nesting, and a document type declaration (which camt.053 never has)
// is refused, so that no entity expands.

namespace {

constexpr qsizetype DeepestNesting = 64;
// An unreadable amount is quoted in its message up to this many characters.
constexpr qsizetype MostAmountShown = 40;

// The namespaces of the versions read, "urn:iso:std:iso:20022:tech:xsd:camt.053.001.02" to
// ".08": other messages share the element names (an intraday report's entries look alike).
const QString NamespacePrefix = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.053.001.");
constexpr int OldestVersion = 2;
constexpr int NewestVersion = 8;

bool IsStatementNamespace(QStringView uri)
{
    if (!uri.startsWith(NamespacePrefix) || uri.size() != NamespacePrefix.size() + 2)
        return false;
    const QChar tens = uri[NamespacePrefix.size()];
    const QChar ones = uri[NamespacePrefix.size() + 1];
    if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9')
        return false;
    const int version = (tens.unicode() - u'0') * 10 + (ones.unicode() - u'0');
    return version >= OldestVersion && version <= NewestVersion;
}

struct TAmount {
    std::string Text;
    std::string Currency;
};

struct TTransaction {
    TAmount Amount;
    std::string Debtor;
    std::vector<std::string> Remittance;
    std::vector<std::string> StructuredReferences;
};

struct TEntry {
    TAmount Amount;
    std::string Direction;
    std::string Status;
    std::string BookingDate;
    std::string Reversal;
    std::string AccountServicerReference;
    std::string EntryReference;
    std::vector<TTransaction> Transactions;
};

// Not the plain join: an empty part at the start adds no separator. The joined remittance is
// part of what an entry is known by in the books already kept, so it stays as it was.
std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

class TStatementReader {
public:
    explicit TStatementReader(std::string_view xml)
        : Xml(QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size())))
    {
    }

    TStatement Read()
    {
        while (!Xml.atEnd() && Statement.Error.empty()) {
            switch (Xml.readNext()) {
            case QXmlStreamReader::StartElement:
                Start();
                break;
            case QXmlStreamReader::EndElement:
                End();
                break;
            case QXmlStreamReader::Characters:
                Text += Xml.text().toUtf8().toStdString();
                break;
            case QXmlStreamReader::DTD:
                Statement.Error = "declares a document type, which a statement never does";
                break;
            default:
                break;
            }
        }
        if (Statement.Error.empty() && Xml.hasError())
            Statement.Error = "is not well-formed XML (line " + std::to_string(Xml.lineNumber()) + ": " +
                              Xml.errorString().toStdString() + ")";
        if (Statement.Error.empty() && !SeenStatement)
            Statement.Error = "is not a camt.053 bank statement";
        if (!Statement.Error.empty()) {
            // The parser's message and the namespace quote the document, which may break lines.
            Statement.Error = OneLineText(QString::fromStdString(Statement.Error)).simplified().toStdString();
            Statement.Bookings.clear();
            Statement.Accounts.clear();
        }
        return std::move(Statement);
    }

private:
    void Start()
    {
        Path.push_back(Xml.name().toString());
        Text.clear();
        LeafDepth = Path.size();
        if (Path.size() > DeepestNesting) {
            Statement.Error = "nests its elements too deeply";
            return;
        }
        if (Path.size() == 1 && Path[0] != QLatin1StringView("Document")) {
            Statement.Error = "is not a camt.053 bank statement";
        } else if (Path.size() == 1 && !IsStatementNamespace(Xml.namespaceUri())) {
            Statement.Error = "is not a camt.053 bank statement (its namespace is \"" +
                              Xml.namespaceUri().toString().toStdString() + "\")";
        } else if (Path.size() == 1) {
            DocumentNamespace = Xml.namespaceUri().toString();
        } else if (Xml.namespaceUri() != DocumentNamespace && !InsideSupplementaryEnvelope()) {
            // Another message's elements share these names; only an envelope of supplementary
            // data may hold another namespace's.
            Statement.Error = "has the element " + Path.back().toStdString() +
                              " in another namespace than its document's (\"" +
                              Xml.namespaceUri().toString().toStdString() + "\")";
        } else if (Path.size() == 2) {
            if (Path[1] != QLatin1StringView("BkToCstmrStmt"))
                Statement.Error = "is not a camt.053 bank statement";
            SeenStatement = true;
        } else if (IsAt({"Stmt"})) {
            Statement.Accounts.emplace_back();
            AccountNamed = false;
        } else if (IsAt({"Stmt", "Ntry"})) {
            Entry.emplace();
            ++EntriesSeen;
        } else if (Entry && IsAt({"Stmt", "Ntry", "NtryDtls", "TxDtls"})) {
            Entry->Transactions.emplace_back();
        }
        if (Entry && Path.back() == QLatin1StringView("Amt"))
            AmountCurrency = Xml.attributes().value(QLatin1StringView("Ccy")).toString().toStdString();
    }

    void End()
    {
        if (Entry && Path.size() == LeafDepth)
            Take(QString::fromUtf8(Text).trimmed().toStdString());
        if (IsAt({"Stmt", "Acct", "Id", "IBAN"}) && !Statement.Accounts.empty()) {
            if (AccountNamed)
                Statement.Error = "names more than one account in one statement";
            Statement.Accounts.back() = QString::fromUtf8(Text).trimmed().toStdString();
            AccountNamed = true;
        }
        if (Entry && IsAt({"Stmt", "Ntry"})) {
            AddBookings(*Entry);
            Entry.reset();
        }
        if (!Path.empty())
            Path.pop_back();
        Text.clear();
    }

    // Whether the element being read lies inside (not at) the envelope of supplementary data,
    // SplmtryData/Envlp, the one place that holds another namespace's elements.
    bool InsideSupplementaryEnvelope() const
    {
        for (qsizetype i = 1; i + 1 < Path.size(); ++i)
            if (Path[i] == QLatin1StringView("Envlp") && Path[i - 1] == QLatin1StringView("SplmtryData"))
                return true;
        return false;
    }

    // Whether the element being read lies at this path below the statement's root.
    bool IsAt(std::initializer_list<const char*> below) const
    {
        if (Path.size() != static_cast<qsizetype>(below.size()) + 2)
            return false;
        qsizetype at = 2;
        for (const char* name : below)
            if (Path[at++] != QLatin1StringView(name))
                return false;
        return true;
    }

    // The path of the element being read below the entry, e.g. "NtryDtls/TxDtls/Amt".
    QString EntryPath() const
    {
        QStringList below;
        for (qsizetype i = 4; i < Path.size(); ++i)
            below << Path[i];
        return below.join('/');
    }

    // The text of an element without children.
    void Take(const std::string& text)
    {
        const QString path = EntryPath();
        if (path == QLatin1StringView("Amt")) {
            Entry->Amount = {text, AmountCurrency};
        } else if (path == QLatin1StringView("CdtDbtInd")) {
            Entry->Direction = text;
        } else if (path == QLatin1StringView("Sts") || path == QLatin1StringView("Sts/Cd")) {
            Entry->Status = text;
        } else if (path == QLatin1StringView("BookgDt/Dt") || path == QLatin1StringView("BookgDt/DtTm")) {
            Entry->BookingDate = text.substr(0, std::string("2024-05-20").size());
        } else if (path == QLatin1StringView("RvslInd")) {
            Entry->Reversal = text;
        } else if (path == QLatin1StringView("AcctSvcrRef")) {
            Entry->AccountServicerReference = text;
        } else if (path == QLatin1StringView("NtryRef")) {
            Entry->EntryReference = text;
        } else if (path.startsWith(QLatin1StringView("NtryDtls/TxDtls/")) && !Entry->Transactions.empty()) {
            TakeTransaction(path.mid(QStringLiteral("NtryDtls/TxDtls/").size()), text,
                            Entry->Transactions.back());
        }
    }

    void TakeTransaction(const QString& path, const std::string& text, TTransaction& transaction) const
    {
        if (path == QLatin1StringView("Amt") || path == QLatin1StringView("AmtDtls/TxAmt/Amt"))
            transaction.Amount = {text, AmountCurrency};
        else if (path == QLatin1StringView("RltdPties/Dbtr/Nm") ||
                 path == QLatin1StringView("RltdPties/Dbtr/Pty/Nm"))
            transaction.Debtor = text;
        else if (path == QLatin1StringView("RmtInf/Ustrd"))
            transaction.Remittance.push_back(text);
        else if (path == QLatin1StringView("RmtInf/Strd/CdtrRefInf/Ref"))
            transaction.StructuredReferences.push_back(text);
    }

    void AddBookings(const TEntry& entry)
    {
        if (entry.Status != "BOOK" || (entry.Direction != "CRDT" && entry.Direction != "DBIT"))
            return;
        // The entry's own amount is part of its identity, even where its transactions give theirs.
        const std::optional<long long> entryCents = Cents(entry.Amount);
        if (!entryCents)
            return;
        bool eachHasAmount = entry.Transactions.size() > 1;
        for (const TTransaction& transaction : entry.Transactions)
            eachHasAmount = eachHasAmount && !transaction.Amount.Text.empty();
        if (eachHasAmount) {
            for (const TTransaction& transaction : entry.Transactions)
                if (const std::optional<long long> cents = Cents(transaction.Amount))
                    AddBooking(entry, *entryCents, *cents, transaction.Amount.Currency, {transaction});
        } else {
            AddBooking(entry, *entryCents, *entryCents, entry.Amount.Currency, entry.Transactions);
        }
    }

    // The amount in cents; an unreadable one makes the statement's error.
    std::optional<long long> Cents(const TAmount& amount)
    {
        const std::optional<long long> cents = ParseCents(amount.Text);
        if (!cents && Statement.Error.empty()) {
            // The amount as written, on the message's one line and cut to what a reader needs.
            const QString shown = QString::fromStdString(amount.Text).simplified();
            Statement.Error = "has a booked entry without a readable amount (\"" +
                              shown.left(MostAmountShown).toStdString() +
                              (shown.size() > MostAmountShown ? "..." : "") + "\")";
        }
        return cents;
    }

    void AddBooking(const TEntry& entry, long long entryCents, long long cents, const std::string& currency,
                    const std::vector<TTransaction>& transactions)
    {
        TBooking booking;
        booking.Cents = cents;
        booking.EntryCents = entryCents;
        booking.Currency = currency;
        booking.BookingDate = entry.BookingDate;
        booking.Credit = entry.Direction == "CRDT";
        booking.Reversal = entry.Reversal == "true" || entry.Reversal == "1";
        booking.AccountServicerReference = entry.AccountServicerReference;
        booking.EntryReference = entry.EntryReference;
        booking.Entry = EntriesSeen;
        std::vector<std::string> debtors;
        std::vector<std::string> remittance;
        for (const TTransaction& transaction : transactions) {
            if (!transaction.Debtor.empty())
                debtors.push_back(transaction.Debtor);
            remittance.insert(remittance.end(), transaction.Remittance.begin(), transaction.Remittance.end());
            booking.StructuredReferences.insert(booking.StructuredReferences.end(),
                                                transaction.StructuredReferences.begin(),
                                                transaction.StructuredReferences.end());
        }
        booking.Debtor = Joined(debtors, "; ");
        booking.Remittance = Joined(remittance, " ");
        Statement.Bookings.push_back(std::move(booking));
    }

    QXmlStreamReader Xml;
    QStringList Path;
    std::string Text;
    std::string AmountCurrency;
    // The depth of the element last started; when it ends at that depth it had no children.
    qsizetype LeafDepth = 0;
    std::optional<TEntry> Entry;
    int EntriesSeen = 0;
    bool SeenStatement = false;
    QString DocumentNamespace;
    // Whether the statement being read has named its account already.
    bool AccountNamed = false;
    TStatement Statement;
};

} // namespace

TStatement ReadStatement(std::string_view xml)
{
    return TStatementReader(xml).Read();
}

TStatement ReadStatementFile(const std::string& path)
{
    if (const std::string problem = RegularFileProblem(path); !problem.empty())
        return {{}, {}, problem};
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {{}, {}, std::string("cannot be read: ") + std::strerror(errno)};
    std::string xml;
    std::array<char, 64 * 1024> chunk;
    while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) {
        xml.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
        if (xml.size() > LargestStatementBytes)
            return {{},
                    {},
                    "is larger than a bank statement can be (" +
                        std::to_string(LargestStatementBytes / 1024 / 1024) + " MiB)"};
    }
    if (file.bad())
        return {{}, {}, "cannot be read: an input error occurred"};
    return ReadStatement(xml);
}
