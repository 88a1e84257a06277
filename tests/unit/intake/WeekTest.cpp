// A week of post and statements from the vendor's Austrian customers, day by day, through the real
// program: every act the vendor has, the book's state after each day, the post's PDFs, a mail as
// a mail program reads it, and a customer's data exported and erased to the last byte.
#include "BookLetters.h"
#include "FileBytes.h"
#include "PdfTools.h"
#include "RunProgram.h"
#include "StatementXml.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace {

// The window of a DIN 5008 envelope, in points from the page's top left corner, with what
// pdftotext's boxes stand out of the line they were drawn in.
const QRectF Window = QRectF(QPointF(56.7, 127.6), QPointF(297.6, 255.1)).adjusted(-0.6, -0.6, 0.6, 0.6);

struct TLetter {
    std::string Reference;
    std::string FirstName;
    std::string LastName;
    std::string Payment = "wire-transfer";
    std::string Delivery = "email";
    int Licences = 1;
    std::string Email;
    std::string Date = "2024-05-31";
    std::string Comments;
    std::string Address = "Praterstra\xc3\x9f"
                          "e 12";
    std::string Zip = "1020";
    std::string City = "Wien";

    std::string Euro() const { return Money(1500 + 1000 * (Licences - 1) + (Delivery == "cd" ? 895 : 0)); }
    std::string Dollar() const { return Money(1495 + 995 * (Licences - 1) + (Delivery == "cd" ? 895 : 0)); }

    std::string Code() const
    {
        return "ORDER-CODE 4\nproduct: Belmoth\nlicences: " + std::to_string(Licences) +
               "\ntotal-eur: " + Euro() + "\ntotal-usd: " + Dollar() + "\npayment: " + Payment +
               "\ndelivery: " + Delivery + "\norder-id: \nreference: " + Reference +
               "\nlanguage: de\ndate: " + Date + "\nfirst-name: " + FirstName + "\nlast-name: " + LastName +
               "\naddress: " + Address + "\nzip: " + Zip + "\ncity: " + City +
               "\nstate: \ncountry: \xc3\x96sterreich\nemail: " + Email + "\nphone: +43 1 5550" +
               Reference.substr(8) + "\nfax: \ncomments: " + Comments + "\ninfo: ";
    }

    static std::string Money(int cents)
    {
        const std::string rest = std::to_string(cents % 100);
        return std::to_string(cents / 100) + "." + (rest.size() == 1 ? "0" : "") + rest;
    }
};

TLetter Letter(const std::string& reference, const std::string& firstName, const std::string& lastName,
               const std::string& payment, const std::string& delivery, int licences = 1,
               const std::string& email = "", const std::string& date = "2024-05-31",
               const std::string& comments = "")
{
    TLetter letter;
    letter.Reference = reference;
    letter.FirstName = firstName;
    letter.LastName = lastName;
    letter.Payment = payment;
    letter.Delivery = delivery;
    letter.Licences = licences;
    letter.Email = email;
    letter.Date = date;
    letter.Comments = comments;
    return letter;
}

// The week's letters, in the order the post brought them; an order's id is its place here.
const std::vector<TLetter> Letters = {
    // Monday's post.
    Letter("RF412406001", "Anna", "Huber", "cash", "email", 2, "anna@huber.example"),
    Letter("RF142406002", "Bernd", "Gruber", "check", "postal"),
    Letter("RF842406003", "Clara", "Wagner", "cash", "email", 1, "clara@wagner.example"),
    Letter("RF572406004", "Dora", "Pichler", "wire-transfer", "cd", 1, "dora@pichler.example", "2024-05-31",
           "Bitte eine Rechnung an die Firma"),
    Letter("RF302406005", "Emil", "Moser", "wire-transfer", "email", 3, "emil@moser.example"),
    Letter("RF032406006", "Franz", "Steiner", "wire-transfer", "email", 1, "franz@steiner.example"),
    Letter("RF732406007", "Max", "M\xc3\xbcller", "wire-transfer", "email", 1, "max@m\xc3\xbcller-bau.at"),
    Letter("RF462406008", "Otto", "Winkler", "wire-transfer", "email", 1, "otto@winkler.example",
           "2024-05-10"),
    // Tuesday's post: one customer's two orders paid by one transfer; a letter sent twice.
    Letter("RF192406009", "Greta", "Hofer", "wire-transfer", "email", 1, "greta@hofer.example"),
    Letter("RF892406010", "Greta", "Hofer", "wire-transfer", "email", 2, "greta@hofer.example"),
    Letter("RF622406011", "Hans", "Bauer", "wire-transfer", "email", 1, "hans@bauer.example"),
    Letter("RF352406012", "Ida", "Leitner", "wire-transfer", "email", 1, "ida@leitner.example", "2024-06-03"),
    Letter("RF082406013", "Ida", "Leitner", "wire-transfer", "email", 1, "ida@leitner.example", "2024-06-03"),
    Letter("RF782406014", "Jakob", "Fuchs", "wire-transfer", "email", 1, "jakob@gmx.ta"),
    // Thursday's post.
    Letter("RF512406015", "Karl", "Eder", "wire-transfer", "email", 1, "karl@eder.example"),
    Letter("RF242406016", "Lena", "Schwarz", "wire-transfer", "email", 1, "lena@schwarz.example"),
    Letter("RF942406017", "Quirin", "Zauner", "wire-transfer", "email", 1, "quirin@zauner.example",
           "2024-06-05", "Lieferung an Zaunerweg 9"),
};

struct TCredit {
    std::string Amount;
    std::string Remittance;
    std::string Debtor;
};

class Week : public ::testing::Test {
protected:
    // The real program on the day, its mail program the test's.
    TRun Run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin() + 1, {"--book", BookPath});
        QStringList list;
        for (const std::string& argument : arguments)
            list << QString::fromStdString(argument);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SENDMAIL", QString::fromStdString(Sendmail));
        environment.insert(QString::fromUtf8(ProductSettings::EnvironmentPrefix) + "INTAKE_TODAY",
                           QString::fromStdString(Today));
        environment.insert("HOME", QString::fromStdString(Folder.Path));
        environment.insert("XDG_DATA_HOME", QString::fromStdString(Folder.Path + "data"));
        process.setProcessEnvironment(environment);
        process.start(BELMOTH_INTAKE_PROGRAM, list);
        EXPECT_TRUE(process.waitForFinished(120000));
        TRun run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                 process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
        // Whatever goes wrong, the vendor reads it in whole lines.
        EXPECT_TRUE(run.Err.empty() || run.Err.back() == '\n') << run.Err;
        return run;
    }

    TRun Done(const std::vector<std::string>& arguments)
    {
        const TRun run = Run(arguments);
        EXPECT_EQ(run.Status, 0) << arguments.front() << ": " << run.Err;
        return run;
    }

    // The day's post: the letters of these ids (counted from 1) scanned into one folder.
    void Post(int first, int last)
    {
        const std::string folder = Folder.Path + "post-" + Today + "/";
        std::filesystem::create_directory(folder);
        for (int id = first; id <= last; ++id)
            LetterImage(folder, std::string(id < 10 ? "0" : "") + std::to_string(id) + ".png",
                        Letters[id - 1].Code());
        const TRun added = Done({"add", folder});
        EXPECT_EQ(added.Err, "added " + std::to_string(last - first + 1) + ", known 0, flagged 0\n");
    }

    TRun Statement(const std::vector<TCredit>& credits)
    {
        std::string entries;
        for (const TCredit& credit : credits) {
            // A negative amount is the bank taking a credit back.
            const bool reversal = credit.Amount.front() == '-';
            TEntryXml entry =
                CreditXml(reversal ? credit.Amount.substr(1) : credit.Amount, credit.Remittance);
            entry.Debtor = credit.Debtor;
            entry.BookingDate = Today;
            entry.AccountServicerReference = "AT-" + std::to_string(++Entries);
            entries += EntryXml(reversal ? entry.Debit().Reversed() : entry);
        }
        return Done({"pay", Folder.Write("camt053-" + Today + ".xml", StatementXml(entries))});
    }

    TRun ShipAll() { return Run({"ship", "--keygen", Keygen, "--all", "--send"}); }

    std::vector<QJsonObject> Listed(const std::vector<std::string>& options = {})
    {
        std::vector<std::string> arguments = {"list", "--json"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return JsonLines(Done(arguments).Out);
    }

    // The book as the vendor looks at it after a day: for each order "id payment-status shipped
    // shipped-by likely-duplicate-of", for a credit that paid no order "id payment-status paid-eur".
    std::vector<std::string> State()
    {
        std::vector<std::string> rows;
        for (const QJsonObject& row : Listed()) {
            if (Field(row, "source") == "statement")
                rows.push_back(Field(row, "id") + " " + Field(row, "payment-status") + " " +
                               Field(row, "paid-eur"));
            else
                rows.push_back(Field(row, "id") + " " + Field(row, "payment-status") + " " +
                               Field(row, "shipped") + " " + Field(row, "shipped-by") + " " +
                               Field(row, "likely-duplicate-of"));
        }
        return rows;
    }

    // "id attention" for every row of the attention list.
    std::vector<std::string> Attention()
    {
        std::vector<std::string> rows;
        for (const QJsonObject& row : Listed({"--attention"}))
            rows.push_back(Field(row, "id") + " " + Field(row, "attention"));
        return rows;
    }

    std::map<std::string, std::string> Acts()
    {
        std::map<std::string, std::string> acts;
        for (const QJsonObject& row : Listed())
            if (!Field(row, "acts").empty())
                acts[Field(row, "id")] = Field(row, "acts");
        return acts;
    }

    QStringList Outbox(const QString& kind) const { return OutboxFiles(Folder, kind); }

    std::string Log(const char* name) const { return StandInLog(Folder, name); }

    TTemporaryDirectory Folder;
    std::string Today;
    int Entries = 0;
    std::string BookPath = Folder.Path + "orders.sqlite";
    std::string Templates = BELMOTH_MAIL_TEMPLATES;
    // Keeps every message and the command line it came with.
    std::string Sendmail =
        Script(Folder, "sendmail.sh",
               "echo \"$*\" >> " + Folder.Path + "sendmail.log\ncat >> " + Folder.Path + "sent.log\n");
    // Fails for Karl Eder while the file "broken" is there.
    std::string Keygen = Script(Folder, "keygen.sh",
                                "[ \"$BELMOTH_LAST_NAME\" = Eder ] && [ -e " + Folder.Path +
                                    "broken ] && { echo licence server down >&2; exit 3; }\n"
                                    "echo \"$BELMOTH_REFERENCE\" >> " +
                                    Folder.Path +
                                    "keygen.log\n"
                                    "echo \"CODE-$BELMOTH_REFERENCE\"\n");
};

// What a mail program reads of a message, by Python's email package.
QJsonObject ReadMail(const QString& file)
{
    return QJsonDocument::fromJson(RunProgramForBytes("python3", {BELMOTH_READ_MAIL_SCRIPT, file})).object();
}

// The words of the page that lie in the envelope's window.
QStringList WindowWords(const QString& pdf, int page)
{
    QStringList words;
    for (const auto& [box, text] : PdfPageWords(pdf, page))
        if (Window.contains(box))
            words << text;
    return words;
}

// Whether the file is there and holds the bytes anywhere.
bool FileHolds(const std::string& path, const std::string& bytes)
{
    return std::filesystem::exists(path) && FileBytes(path).find(bytes) != std::string::npos;
}

TEST_F(Week, AVendorsWeekOfPostAndStatementsEndsEveryOrderWithARecordOfWhoDidWhat)
{
    // Monday: envelopes opened, the weekend's transfers, the first run.
    Today = "2024-06-03";
    Post(1, 8);
    // The company that asks for an invoice gives no VAT ID: the vendor sees it before it ships.
    EXPECT_EQ(Attention(),
              (std::vector<std::string>{"1 awaiting-confirmation", "2 awaiting-confirmation",
                                        "3 awaiting-confirmation", "4 invoice-details-in-comments"}));
    EXPECT_EQ(Done({"envelope", "--cash", "25.00", "--reason", "counted", "1"}).Out,
              "1 RF412406001: cash-counted 25.00; now paid\n");
    Done({"envelope", "--cheque-cleared", "--reason", "cleared", "RF14 2406 002"});
    Done({"envelope", "--refused", "--reason", "nothing enclosed", "3"});
    Statement({{"23.95", "RF57 2406 004 Pichler", "Dora Pichler"}, {"15.00", "RF732406007", "Max Mueller"}});
    EXPECT_EQ(Attention(),
              (std::vector<std::string>{"4 comments-before-shipping;invoice-details-in-comments"}));

    const TRun monday = ShipAll();
    EXPECT_EQ(monday.Status, 0) << monday.Err;
    EXPECT_EQ(monday.Out.substr(0, monday.Out.find(Folder.Path)),
              "1 RF412406001 shipped\n2 RF142406002 shipped by letter\n4 RF572406004 shipped by mail+parcel\n"
              "4 RF572406004 comments: Bitte eine Rechnung an die Firma\n7 RF732406007 shipped\n");
    EXPECT_EQ(Done({"remind", "--templates", Templates, "--send"}).Out,
              "8 RF462406008 first reminder sent, 15.00 EUR open\n");
    EXPECT_EQ(State(), (std::vector<std::string>{
                           "1 paid 2024-06-03 mail ",
                           "2 paid 2024-06-03 letter ",
                           "3 refused   ",
                           "4 paid 2024-06-03 mail+parcel ",
                           "5 unpaid   ",
                           "6 unpaid   ",
                           "7 paid 2024-06-03 mail ",
                           "8 unpaid   ",
                       }));

    // The letters: Bernd's by letter alone, Dora's in the parcel, each address in the window.
    const QStringList letters = Outbox("letters-");
    ASSERT_EQ(letters.size(), 1);
    EXPECT_EQ(PdfInfo(letters.front())["Pages"], "2");
    for (const QString word : {"Bernd", "Gruber", "1020", "Wien"})
        EXPECT_TRUE(WindowWords(letters.front(), 1).contains(word)) << word.toStdString();
    for (const QString word : {"Dora", "Pichler", "1020", "Wien"})
        EXPECT_TRUE(WindowWords(letters.front(), 2).contains(word)) << word.toStdString();
    EXPECT_TRUE(PdfText(letters.front()).contains("CODE-RF142406002"));
    EXPECT_TRUE(PdfText(letters.front()).contains("Datum: 3. Juni 2024"));
    EXPECT_TRUE(letters.front().contains("/letters-2024-06-03-")) << letters.front().toStdString();
    const QStringList packing = Outbox("packing-list-");
    const QStringList labels = Outbox("labels-");
    ASSERT_EQ(packing.size(), 1);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_TRUE(PdfText(packing.front()).contains("Packing list 2024-06-03"));
    EXPECT_TRUE(PdfText(packing.front()).contains("RF57 2406 004"));
    EXPECT_TRUE(PdfText(packing.front()).contains("Pichler"));
    EXPECT_FALSE(PdfText(packing.front()).contains("Gruber"));
    EXPECT_TRUE(PdfText(labels.front()).contains("Pichler"));

    // Max's address goes to its ASCII form, from the sales address.
    const QJsonObject max = ReadMail(QString::fromStdString(Folder.Path + "outbox/RF732406007.eml"));
    EXPECT_EQ(max["addresses"]["To"][0][1].toString(), "max@xn--mller-bau-q9a.at");
    EXPECT_EQ(max["defects"].toArray().size(), 0);
    EXPECT_TRUE(max["body"].toString().contains("CODE-RF732406007"));
    EXPECT_NE(
        Log("sendmail.log")
            .find("-oi -f " + std::string(ProductSettings::SalesEmail) + " -- max@xn--mller-bau-q9a.at\n"),
        std::string::npos);

    // Tuesday: a short transfer, a mistyped reference, one transfer for two orders.
    Today = "2024-06-04";
    Post(9, 14);
    Statement({{"34.20", "RF30 2406 005", "Emil Moser"},
               {"15.00", "RF03 2406 060 Steiner", "Franz Steiner"},
               {"40.00", "RF19 2406 009 RF89 2406 010", "Greta Hofer"}});
    // Ida's letter came twice; Jakob's address is mistyped; what paid no order waits.
    EXPECT_EQ(Field(Listed()[11], "likely-duplicate-of"), "13");
    EXPECT_EQ(Attention(), (std::vector<std::string>{"12 likely-duplicate", "13 likely-duplicate",
                                                     "4 unclaimed-booking", "5 ambiguous-booking"}));
    EXPECT_EQ(Done({"settle", "--accept-shortfall", "--reason", "bank fees", "5"}).Out,
              "5 RF302406005: shortfall-accepted 0.80; now paid\n");
    EXPECT_EQ(Done({"assign", "--reason", "reference mistyped", "4", "RF032406006"}).Out,
              "booking 4 given: 15.00 to 6 RF032406006 (now paid)\n");
    EXPECT_EQ(Done({"assign", "--reason", "one transfer for both", "5", "9=15.00", "10=25.00"}).Out,
              "booking 5 given: 15.00 to 9 RF192406009 (now paid), 25.00 to 10 RF892406010 (now paid)\n");
    EXPECT_EQ(Done({"cancel", "--reason", "Finish pressed twice", "13"}).Out, "13 RF082406013 cancelled\n");
    EXPECT_EQ(Done({"correct", "--reason", "customer's call", "14", "email=jakob@gmx.at"}).Out,
              "14 RF782406014 corrected email\n");
    EXPECT_EQ(Attention(), std::vector<std::string>{});
    EXPECT_EQ(State(), (std::vector<std::string>{
                           "1 paid 2024-06-03 mail ",
                           "2 paid 2024-06-03 letter ",
                           "3 refused   ",
                           "4 paid 2024-06-03 mail+parcel ",
                           "5 paid   ",
                           "6 paid   ",
                           "7 paid 2024-06-03 mail ",
                           "8 unpaid   ",
                           "9 paid   ",
                           "10 paid   ",
                           "11 unpaid   ",
                           "12 unpaid   ",
                           "13 cancelled   ",
                           "14 unpaid   ",
                       }));

    // Wednesday: Hans paid too much, Ida and Jakob paid; the run ships what is settled.
    Today = "2024-06-05";
    Statement({{"20.00", "RF62 2406 011", "Hans Bauer"},
               {"15.00", "RF35 2406 012", "Ida Leitner"},
               {"15.00", "RF78 2406 014", "Jakob Fuchs"}});
    EXPECT_EQ(Done({"settle", "--surplus-refunded", "--reason", "5.00 sent back", "11"}).Out,
              "11 RF622406011: overpayment-refunded 5.00; now paid\n");
    // The vendor reads the messages before they go: written, not shipped, and no second code.
    const TRun written = Run({"ship", "--keygen", Keygen, "--all"});
    EXPECT_EQ(written.Status, 0) << written.Err;
    EXPECT_EQ(Lines(written.Out).size(), 7u) << written.Out;
    for (const QJsonObject& order : Listed({"--to-ship"})) {
        EXPECT_EQ(Field(order, "written"), Today);
        EXPECT_EQ(Field(order, "shipped"), "");
    }
    const std::string codesMade = Log("keygen.log");
    const TRun wednesday = ShipAll();
    EXPECT_EQ(wednesday.Status, 0) << wednesday.Err;
    EXPECT_EQ(Log("keygen.log"), codesMade);
    EXPECT_EQ(wednesday.Out, "5 RF302406005 shipped\n6 RF032406006 shipped\n9 RF192406009 shipped\n"
                             "10 RF892406010 shipped\n11 RF622406011 shipped\n12 RF352406012 shipped\n"
                             "14 RF782406014 shipped\n");
    const QJsonObject jakob = ReadMail(QString::fromStdString(Folder.Path + "outbox/RF782406014.eml"));
    EXPECT_EQ(jakob["addresses"]["To"][0][1].toString(), "jakob@gmx.at");

    // Thursday: three letters paid at once; Karl's code cannot be made, the run goes on.
    Today = "2024-06-06";
    Post(15, 17);
    Statement({{"15.00", "RF51 2406 015", "Karl Eder"},
               {"15.00", "RF24 2406 016", "Lena Schwarz"},
               {"15.00", "RF94 2406 017", "Quirin Zauner"}});
    Folder.Write("broken", "");
    const TRun thursday = ShipAll();
    EXPECT_EQ(thursday.Status, 1);
    EXPECT_EQ(thursday.Out, "16 RF242406016 shipped\n17 RF942406017 shipped\n"
                            "17 RF942406017 comments: Lieferung an Zaunerweg 9\n");
    // The key program's own complaint, then the tool's line.
    EXPECT_EQ(thursday.Err, "licence server down\n" + Tool + ": RF512406015 is not shipped: " + Keygen +
                                " failed (exit status 3)\n");
    EXPECT_EQ(Attention(), std::vector<std::string>{"15 shipping-failed"});

    // Friday: Lena's bank takes her transfer back; Karl's code is made.
    Today = "2024-06-07";
    const TRun friday = Statement({{"-15.00", "RF24 2406 016", "Lena Schwarz"}});
    // Her invoice is corrected by a credit note, the series' next number, for the vendor to send.
    EXPECT_EQ(friday.Out, "16 RF242406016: shipped, and 15.00 of its payment taken back\n"
                          "16 RF242406016: credit note RE2024-0014 for invoice RE2024-0012, written to " +
                              Folder.Path + "outbox/RF242406016.RE2024-0014.eml\n");
    std::filesystem::remove(Folder.Path + "broken");
    EXPECT_EQ(ShipAll().Out, "15 RF512406015 shipped\n");
    EXPECT_EQ(Attention(), std::vector<std::string>{"16 payment-taken-back"});

    // Saturday: Quirin asks for his data, then to be forgotten; the book is copied.
    Today = "2024-06-08";
    const QJsonObject exported =
        QJsonDocument::fromJson(QByteArray::fromStdString(Done({"export", "quirin@zauner.example"}).Out))
            .object();
    ASSERT_EQ(exported["orders"].toArray().size(), 1);
    EXPECT_EQ(exported["orders"][0]["reference"].toString(), "RF942406017");
    EXPECT_EQ(exported["orders"][0]["messages"].toArray().size(), 1);
    EXPECT_EQ(exported["orders"][0]["payments"].toArray().size(), 1);
    EXPECT_EQ(exported["orders"][0]["values"]["comments"].toString(), "Lieferung an Zaunerweg 9");
    EXPECT_EQ(Done({"erase", "--reason", "asked by letter", "quirin@zauner.example"}).Out,
              "17 erased; the name and address an invoice shows are kept until 2032-12-31, then erase --due "
              "erases them\n");
    for (const char* trace : {"quirin@zauner.example", "Lieferung an Zaunerweg", "5550017"})
        for (const std::string& file : {BookPath, BookPath + "-wal"})
            EXPECT_FALSE(FileHolds(file, trace)) << trace << " in " << file;
    for (const auto& entry : std::filesystem::directory_iterator(Folder.Path + "outbox"))
        EXPECT_FALSE(FileHolds(entry.path().string(), "Zauner")) << entry.path();
    const std::string copy = Folder.Path + "orders-2024-06-08.sqlite";
    Done({"backup", copy});
    struct stat status {};
    ASSERT_EQ(stat(copy.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(JsonLines(Run({"list", "--json"}).Out).size(), Listed().size());

    // Two weeks on: Otto's second reminder; what the week left ends as the vendor chose.
    Today = "2024-06-17";
    EXPECT_EQ(Done({"remind", "--templates", Templates, "--send"}).Out,
              "8 RF462406008 second reminder sent, 15.00 EUR open\n");
    EXPECT_EQ(State(), (std::vector<std::string>{
                           "1 paid 2024-06-03 mail ",
                           "2 paid 2024-06-03 letter ",
                           "3 refused   ",
                           "4 paid 2024-06-03 mail+parcel ",
                           "5 paid 2024-06-05 mail ",
                           "6 paid 2024-06-05 mail ",
                           "7 paid 2024-06-03 mail ",
                           "8 unpaid   ",
                           "9 paid 2024-06-05 mail ",
                           "10 paid 2024-06-05 mail ",
                           "11 paid 2024-06-05 mail ",
                           "12 paid 2024-06-05 mail ",
                           "13 cancelled   ",
                           "14 paid 2024-06-05 mail ",
                           "15 paid 2024-06-07 mail ",
                           "16 unpaid 2024-06-06 mail ",
                           "17 paid 2024-06-06 mail ",
                       }));
    const std::string outbox = Folder.Path + "outbox/";
    EXPECT_EQ(Acts(),
              (std::map<std::string, std::string>{
                  {"1", "2024-06-03 cash-counted 25.00: counted"},
                  {"2", "2024-06-03 cheque-cleared: cleared"},
                  {"3", "2024-06-03 envelope-refused: nothing enclosed"},
                  {"5", "2024-06-04 shortfall-accepted 0.80: bank fees"},
                  {"6", "2024-06-04 credit-assigned 15.00: reference mistyped"},
                  {"8", "2024-06-03 first-reminder \"" + outbox + "RF462406008.reminder-1.eml\" 15.00; " +
                            "2024-06-17 second-reminder \"" + outbox + "RF462406008.reminder-2.eml\" 15.00"},
                  {"9", "2024-06-04 credit-assigned 15.00: one transfer for both"},
                  {"10", "2024-06-04 credit-assigned 25.00: one transfer for both"},
                  {"11", "2024-06-05 overpayment-refunded 5.00: 5.00 sent back"},
                  {"13", "2024-06-04 cancelled: Finish pressed twice"},
                  {"14", "2024-06-04 corrected email \"jakob@gmx.at\": customer's call"},
                  {"15", "2024-06-06 shipping-failed \"" + Keygen + " failed (exit status 3)\""},
                  {"17", "2024-06-08 erased retained-until \"2032-12-31\": asked by letter"},
              }));
    // Lena's code is out and her money back: the vendor still sees it.
    EXPECT_EQ(Attention(), std::vector<std::string>{"16 payment-taken-back"});

    // Once the invoice's years are over, the name and address go as well, to the last byte.
    Today = "2033-01-01";
    Done({"erase", "--due"});
    for (const std::string& file : {BookPath, BookPath + "-wal"})
        EXPECT_FALSE(FileHolds(file, "Zauner")) << file;
}

} // namespace
