/*
 * Turns a camt.053 XML statement into a list of booked credits or an error text. ReadStatementFile
 * bounds the size and passes the bytes to ReadStatement, which uses one TStatementReader for one
 * document. The reader keeps the path of open elements: Start opens entries and transactions by
 * that path, End hands the text of childless elements to Take, and the end of an entry makes
 * AddCredits turn it into credits. An error stops the reading.
 */
#include "BankStatement.h"

#include "Cents.h"

#include <QFile>
#include <QXmlStreamReader>

#include <optional>

// The statement is read as a stream: only the entry being read is held, nothing recurses
// with the document's nesting, and a document type declaration (which camt.053 never has)
// is refused, so that no entity expands.

namespace {

constexpr qsizetype DeepestNesting = 64;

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

// Filled while the entry's elements go by and judged only at its end, so the order of status,
// direction and amounts does not matter.
struct TEntry {
    TAmount Amount;
    std::string Direction;
    std::string Status;
    std::string BookingDate;
    std::vector<TTransaction> Transactions;
};

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    // No separator is set while the text is still empty, so a leading empty part leaves no trace:
    // "", "A", "B" with "; " give "A; B".
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

class TStatementReader {
public:
    // fromRawData refers to the caller's bytes without copying them, so they have to stay valid
    // until Read returns.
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
            // The parser may deliver the text of one element in several pieces, so they are
            // appended.
            case QXmlStreamReader::Characters:
                if (Entry)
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
        // A well-formed document with no element inside its root gets this far without an error.
        if (Statement.Error.empty() && !SeenStatement)
            Statement.Error = "is not a camt.053 bank statement";
        // Credits read before a late error are dropped, so the caller never gets part of a
        // statement as if it were whole.
        if (!Statement.Error.empty())
            Statement.Credits.clear();
        // The member is moved out, so a reader serves for one Read.
        return std::move(Statement);
    }

private:
    void Start()
    {
        // name() leaves out the namespace prefix, so a prefixed document matches the same paths.
        Path.push_back(Xml.name().toString());
        Text.clear();
        LeafDepth = Path.size();
        if (Path.size() > DeepestNesting) {
            Statement.Error = "nests its elements too deeply";
            return;
        }
        if (Path.size() == 1 && Path[0] != QLatin1StringView("Document")) {
            Statement.Error = "is not a camt.053 bank statement";
        } else if (Path.size() == 2) {
            if (Path[1] != QLatin1StringView("BkToCstmrStmt"))
                Statement.Error = "is not a camt.053 bank statement";
            SeenStatement = true;
        } else if (IsAt({"Stmt", "Ntry"})) {
            Entry.emplace();
        } else if (Entry && IsAt({"Stmt", "Ntry", "NtryDtls", "TxDtls"})) {
            Entry->Transactions.emplace_back();
        }
        // The currency is an attribute and readable only at the start tag, whereas the amount's
        // text is complete at the end tag; AmountCurrency carries it over.
        if (Entry && Path.back() == QLatin1StringView("Amt"))
            AmountCurrency = Xml.attributes().value(QLatin1StringView("Ccy")).toString().toStdString();
    }

    void End()
    {
        // An Amt started at depth 7 ends at depth 7 and is taken; its parent ends at depth 6 while
        // LeafDepth is still 7, so the blanks around its children are ignored.
        if (Entry && Path.size() == LeafDepth)
            Take(QString::fromUtf8(Text).trimmed().toStdString());
        // This has to come before the pop, since IsAt compares the whole path.
        if (Entry && IsAt({"Stmt", "Ntry"})) {
            AddCredits(*Entry);
            Entry.reset();
        }
        if (!Path.empty())
            Path.pop_back();
        Text.clear();
    }

    // Whether the element being read lies at this path below the statement's root.
    bool IsAt(std::initializer_list<const char*> below) const
    {
        // The two extra levels are Document and BkToCstmrStmt, checked by Start, so {"Stmt",
        // "Ntry"} means a path of exactly four names.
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
            // Only the length of the sample date counts: 2024-05-20T08:30:00 is cut to its first
            // ten characters.
            Entry->BookingDate = text.substr(0, std::string("2024-05-20").size());
        } else if (path.startsWith(QLatin1StringView("NtryDtls/TxDtls/")) && !Entry->Transactions.empty()) {
            TakeTransaction(path.mid(QStringLiteral("NtryDtls/TxDtls/").size()), text,
                            Entry->Transactions.back());
        }
    }

    void TakeTransaction(const QString& path, const std::string& text, TTransaction& transaction) const
    {
        // Either place can hold the amount; if both do, the later one in the document wins.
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

    void AddCredits(const TEntry& entry)
    {
        if (entry.Status != "BOOK" || entry.Direction != "CRDT")
            return;
        // Two transactions of 20.00 and 30.00 in an entry of 50.00 become two credits. If one of
        // them lacks an amount, or there is only one transaction, the entry becomes a single
        // credit of 50.00 with the details of its transactions joined.
        bool eachHasAmount = entry.Transactions.size() > 1;
        for (const TTransaction& transaction : entry.Transactions)
            eachHasAmount = eachHasAmount && !transaction.Amount.Text.empty();
        if (eachHasAmount) {
            for (const TTransaction& transaction : entry.Transactions)
                AddCredit(entry, transaction.Amount, {transaction});
        } else {
            AddCredit(entry, entry.Amount, entry.Transactions);
        }
    }

    void AddCredit(const TEntry& entry, const TAmount& amount, const std::vector<TTransaction>& transactions)
    {
        const std::optional<long long> cents = ParseCents(amount.Text);
        // One unreadable amount refuses the whole statement, since Read stops at the error.
        if (!cents) {
            Statement.Error = "has a booked credit without a readable amount (\"" + amount.Text + "\")";
            return;
        }
        TCredit credit{*cents, amount.Currency, entry.BookingDate, {}, {}, {}};
        std::vector<std::string> debtors;
        std::vector<std::string> remittance;
        for (const TTransaction& transaction : transactions) {
            if (!transaction.Debtor.empty())
                debtors.push_back(transaction.Debtor);
            remittance.insert(remittance.end(), transaction.Remittance.begin(), transaction.Remittance.end());
            credit.StructuredReferences.insert(credit.StructuredReferences.end(),
                                               transaction.StructuredReferences.begin(),
                                               transaction.StructuredReferences.end());
        }
        credit.Debtor = Joined(debtors, "; ");
        credit.Remittance = Joined(remittance, " ");
        Statement.Credits.push_back(std::move(credit));
    }

    QXmlStreamReader Xml;
    QStringList Path;
    std::string Text;
    std::string AmountCurrency;
    // The depth of the element last started; when it ends at that depth it had no children.
    qsizetype LeafDepth = 0;
    // Set between the start and the end of an Ntry element; text outside it is not collected.
    std::optional<TEntry> Entry;
    bool SeenStatement = false;
    TStatement Statement;
};

} // namespace

TStatement ReadStatement(std::string_view xml)
{
    return TStatementReader(xml).Read();
}

TStatement ReadStatementFile(const std::string& path)
{
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return {{}, "cannot be read: " + file.errorString().toStdString()};
    // Checked before reading, so that an oversized file is not loaded.
    if (file.size() > static_cast<qint64>(LargestStatementBytes))
        return {{},
                "is larger than a bank statement can be (" +
                    std::to_string(LargestStatementBytes / 1024 / 1024) + " MiB)"};
    // One byte more than the limit is asked for, so that a file whose size() was too low, such as
    // one still growing, is caught below.
    const QByteArray xml = file.read(static_cast<qint64>(LargestStatementBytes) + 1);
    if (xml.size() > static_cast<qsizetype>(LargestStatementBytes))
        return {{}, "is larger than a bank statement can be"};
    return ReadStatement(std::string_view(xml.constData(), static_cast<std::size_t>(xml.size())));
}
