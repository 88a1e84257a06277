// A ship run that goes on past an order that fails, that writes before it hands over, and
// that mails what the mail system here can take: through the tool, with stand-ins for the
// mail interface and the key program that log what they were given.
#include "BookOpening.h"
#include "OrderActs.h"
#include "RunProgram.h"
#include "ShipFixture.h"
#include "Sqlite.h"

#include <QJsonArray>
#include <QProcess>

#include <filesystem>

namespace {

// The mail interface's arguments, a line for each message handed over.
const char* const ArgumentsLog = "arguments.log";

// The logging mail interface is in place before a test's body runs, so what was handed over can be
// compared with what the outbox holds. A test that needs another SENDMAIL sets it again in its
// body.
class ShipRun : public Ship {
protected:
    ShipRun()
    {
        // "$*" joins the arguments with spaces, so one hand-over makes one line, such as "-oi -f
        // sender -- recipient". The first cat has to read standard input to its end, as an
        // interface that leaves part of the message unread counts as failed. sent.eml holds the
        // last message alone, while sent.log collects them one after another.
        Environment.Set("SENDMAIL", Script(Folder, "sendmail.sh",
                                           "echo \"$*\" >> " + Folder.Path + ArgumentsLog + "\ncat > " +
                                               Folder.Path + "sent.eml\ncat " + Folder.Path + "sent.eml >> " +
                                               Folder.Path + "sent.log\n"));
    }

    // The order's code with another e-mail address.
    static std::string WithEmail(std::string code, const std::string& email)
    {
        return code.replace(code.find("a@example.com"), 13, email);
    }

    // A cash order to be delivered so, with the e-mail address (none when empty).
    static std::string ByPost(const std::string& reference, const std::string& delivery,
                              const std::string& email)
    {
        std::string code = WithEmail(CashOrder(reference, "Post"), email);
        return code.replace(code.find("delivery: email"), 15, "delivery: " + delivery);
    }

    // The shipping failures of the journal.
    std::vector<TAct> Journal() const
    {
        TSqliteDatabase database(BookPath);
        std::vector<TAct> failures;
        for (const TAct& act : AllActs(database))
            if (act.Kind == TActKind::ShippingFailed)
                failures.push_back(act);
        return failures;
    }
};

const std::string Sales(ProductSettings::SalesEmail);

// The second of four orders fails for a reason of its own. Standard error and the journal have to
// give the same reason, and the list has to keep the order waiting.
TEST_F(ShipRun, AnOrderThatFailsIsNamedNotedAndPassedOverAndTheRunGoesOn)
{
    struct TCase {
        const char* Name;
        // The second order's code, and the key program's step for it.
        std::string Second;
        // Shell text put before the line that prints the key. When it is empty the address is what
        // fails, and Reason is the whole reason; otherwise Reason is the part that follows the key
        // program's path.
        std::string KeygenStep;
        std::string Reason;
    } cases[] = {
        {"a refused address", WithEmail(CashOrder("RF762002", "Second"), "eve smith@example.org"), "",
         "the customer's e-mail address \"eve smith@example.org\" is not one plain address "
         "(name@example.org)"},
        {"the key program failing for it", CashOrder("RF762002", "Second"),
         "[ \"$BELMOTH_REFERENCE\" = RF762002 ] && exit 3\n", " failed (exit status 3)"},
    };
    for (const TCase& failing : cases) {
        SCOPED_TRACE(failing.Name);
        // The second case needs an empty book, so that the ids run from 1 to 4 again, and an empty
        // arguments log, so that the count of three below holds for it too.
        std::filesystem::remove(BookPath);
        std::filesystem::remove_all(Folder.Path + "outbox");
        std::filesystem::remove(Folder.Path + ArgumentsLog);
        AddOrders({CashOrder("RF401001", "First"), failing.Second, CashOrder("RF153003", "Third"),
                   CashOrder("RF514004", "Fourth")});
        // For the other references the test in brackets is false and the shell goes on to print
        // KEY; exit 3 is reached for RF762002 alone.
        Keygen = Script(Folder, "keygen.sh", failing.KeygenStep + "echo KEY\n");
        const TRun run = ShipOrders({"--all"});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Out, "1 RF401001 shipped\n3 RF153003 shipped\n4 RF514004 shipped\n");
        const std::string reason = failing.KeygenStep.empty() ? failing.Reason : Keygen + failing.Reason;
        EXPECT_EQ(run.Err, Tool + ": RF762002 is not shipped: " + reason + "\n");
        EXPECT_EQ(Lines(Log(ArgumentsLog)).size(), 3u);

        const std::vector<QJsonObject> listed = Listed();
        ASSERT_EQ(listed.size(), 4u);
        for (const int shipped : {0, 2, 3})
            EXPECT_EQ(Field(listed[shipped], "shipped"), Today());
        EXPECT_EQ(Field(listed[1], "shipped"), "");
        EXPECT_EQ(Field(listed[1], "written"), "");
        const std::vector<QJsonObject> toShip = Listed({"--to-ship"});
        ASSERT_EQ(toShip.size(), 1u);
        EXPECT_EQ(Field(toShip[0], "id"), "2");

        const std::vector<TAct> acts = Journal();
        ASSERT_EQ(acts.size(), 1u);
        EXPECT_EQ(acts[0].Kind, TActKind::ShippingFailed);
        EXPECT_EQ(acts[0].OrderId, 2);
        EXPECT_EQ(acts[0].Done, Today());
        // The journal keeps the bare reason, without the tool's name and the reference that stand
        // before it on standard error.
        EXPECT_EQ(acts[0].Value, reason);
    }
}

// A program that cannot be started would fail one order after another, so the run ends at the
// first and says so in a second line on standard error. The second order is there to show that it
// is not tried.
TEST_F(ShipRun, WhatFailsForEveryOrderStopsTheRunAtTheFirst)
{
    AddOrders({CashOrder("RF401001", "First"), CashOrder("RF762002", "Second")});
    const std::string missing = Folder.Path + "missing";
    struct TCase {
        const char* Name;
        std::string Sendmail;
        std::string Keygen;
        std::string Reason;
    } cases[] = {
        {"no mail interface", missing, Keygen, missing + " cannot be started: No such file or directory"},
        {"no key program", "", missing, missing + " cannot be started: No such file or directory"},
    };
    for (const TCase& failing : cases) {
        SCOPED_TRACE(failing.Name);
        if (!failing.Sendmail.empty())
            Environment.Set("SENDMAIL", failing.Sendmail);
        Keygen = failing.Keygen;
        const TRun run = ShipOrders({"--all"});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, Tool + ": RF401001 is not shipped: " + failing.Reason + "\n" + Tool +
                               ": the run stops there: no later order is shipped\n");
        EXPECT_EQ(Listed({"--to-ship"}).size(), 2u);
        // Not the order's fault: nothing for the vendor to settle about it.
        EXPECT_TRUE(Journal().empty());
    }
}

// The domain is converted and the part before the "@" stays as typed: the third case keeps the
// capital of "Max" while its domain comes out in small letters. "mueller-bau.at" is plain ASCII
// and passes unchanged.
TEST_F(ShipRun, AnInternationalDomainIsMailedInItsAsciiFormAndWhatHasNoneIsNamed)
{
    struct TCase {
        // UTF-8, its bytes written as hex escapes. Such an escape takes in every hex digit that
        // follows, so the next character must not be 0 to 9 or a to f, or the literal has to be
        // split there.
        std::string Typed;
        // The address mailed; empty when the order fails.
        std::string Mailed;
        std::string Reason;
    } cases[] = {
        {"max@m\xc3\xbcller-bau.at", "max@xn--mller-bau-q9a.at", ""},
        {"max@mueller-bau.at", "max@mueller-bau.at", ""},
        {"Max@M\xc3\x9cLLER-Bau.AT", "Max@xn--mller-bau-q9a.at", ""},
        {"j\xc3\xbcrgen@example.org", "",
         "has letters outside ASCII before the \"@\", which no mail system here can take"},
        {"eve@\xe2\x98\x83.example", "",
         "has a domain that has no ASCII form (libidn2: string contains a disallowed character)"},
    };
    std::vector<std::string> codes;
    const std::string references[] = {"RF401001", "RF762002", "RF153003", "RF514004", "RF875005"};
    // Case i takes references[i], so a further case needs a further reference, or the index runs
    // past the array.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each another customer's, so that none is the likely duplicate of another.
        codes.push_back(WithEmail(CashOrder(references[i], "Case" + std::to_string(i)), cases[i].Typed));
    }
    AddOrders(codes);
    const TRun run = ShipOrders({"--all"});
    EXPECT_EQ(run.Status, 1);
    // Both texts are built in the order in which the run takes the orders and are compared whole,
    // so a line too many or out of place fails the test.
    std::string failures;
    std::string arguments;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].Mailed.empty()) {
            failures += Tool + ": " + references[i] + " is not shipped: the customer's e-mail address \"" +
                        cases[i].Typed + "\" " + cases[i].Reason + "\n";
            continue;
        }
        arguments += "-oi -f " + Sales + " -- " + cases[i].Mailed + "\n";
        const std::string message = FileBytes(Folder.Path + "outbox/" + references[i] + ".eml");
        // The line breaks on both sides make this a whole header line. Case 0 has to give "To: A
        // Case0 <max@xn--mller-bau-q9a.at>", the same ASCII form as in the arguments.
        EXPECT_NE(message.find("\r\nTo: A Case" + std::to_string(i) + " <" + cases[i].Mailed + ">\r\n"),
                  std::string::npos)
            << message;
    }
    EXPECT_EQ(run.Err, failures);
    EXPECT_EQ(Log(ArgumentsLog), arguments);
}

// The work is split over runs: without --send the tool makes the code and puts the message in the
// outbox, with --send it hands over that same file. In between the order is written but not
// shipped.
TEST_F(ShipRun, AWrittenMessageIsHandedOverLaterWithoutASecondCode)
{
    TBookLetter umlaut = Customer("RF401001", "M\xc3\xbcller", "cash");
    umlaut.FirstName = "J\xc3\xbcrgen";
    AddOrders({WithEmail(umlaut.Code(), "j@m\xc3\xbcller-bau.at"), CashOrder("RF762002", "Second")});
    MailTemplate = Folder.Write("mail.txt", "Subject: Ihr Schl\xc3\xbcssel f\xc3\xbcr <APPNAME>\n\n"
                                            "Guten Tag <FNAME> <LNAME>,\n<REGISTRATIONCODE>\n");
    std::vector<std::string> arguments = {"ship", "--template", MailTemplate, "--keygen", Keygen, "--all"};
    const TRun written = Book(arguments);
    EXPECT_EQ(written.Status, 0) << written.Err;
    EXPECT_EQ(written.Out, "1 RF401001 written\n2 RF762002 written\n");
    EXPECT_EQ(Log(ArgumentsLog), "");
    // Read before the hand-over, so that the comparison with sent.log also shows that sending did
    // not compose the message anew.
    const std::string message = FileBytes(Folder.Path + "outbox/RF401001.eml");
    std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(Field(listed[0], "written"), Today());
    EXPECT_EQ(Field(listed[0], "shipped"), "");
    EXPECT_EQ(Field(listed[0], "shipped-by"), "");
    // Written is not handed over: still to ship.
    EXPECT_EQ(Listed({"--to-ship"}).size(), 2u);
    // Written once, an order is not written again.
    const TRun again = Book(arguments);
    EXPECT_EQ(again.Out, "");
    EXPECT_EQ(again.Err, "RF401001: written on " + Today() +
                             " already; --send hands it over\n"
                             "RF762002: written on " +
                             Today() + " already; --send hands it over\n");

    arguments.push_back("--send");
    const TRun sent = Book(arguments);
    EXPECT_EQ(sent.Status, 0) << sent.Err;
    EXPECT_EQ(sent.Out, "1 RF401001 shipped\n2 RF762002 shipped\n");
    // The tool ran three times, yet there is one line for each order: the code made in the first
    // run is the one handed over.
    EXPECT_EQ(Log("keygen.log"), "RF401001\nRF762002\n");
    // The envelope's sender is the vendor's sales address, its recipient the domain in ASCII.
    EXPECT_EQ(Log(ArgumentsLog),
              "-oi -f " + Sales + " -- j@xn--mller-bau-q9a.at\n-oi -f " + Sales + " -- a@example.com\n");
    EXPECT_EQ(Log("sent.log"), message + FileBytes(Folder.Path + "outbox/RF762002.eml"));
    listed = Listed();
    EXPECT_EQ(Field(listed[0], "shipped"), Today());
    EXPECT_EQ(Field(listed[0], "shipped-by"), "mail");
    EXPECT_TRUE(Listed({"--to-ship"}).empty());

    // What the customer's mail program reads of the message handed over.
    const std::string first = Folder.Write("first.eml", message);
    // Python parses the message independently of the tool's own code, so a mistake in encoding the
    // headers cannot cancel itself out. The script answers in JSON: the headers as pairs of name
    // and value, the body, and the defects found.
    const QJsonObject read =
        QJsonDocument::fromJson(
            RunProgramForBytes("python3", {BELMOTH_READ_MAIL_SCRIPT, QString::fromStdString(first)}))
            .object();
    std::map<std::string, std::string> headers;
    for (const QJsonValue header : read["headers"].toArray())
        headers[header[0].toString().toStdString()] = header[1].toString().toStdString();
    EXPECT_EQ(headers["To"], "J\xc3\xbcrgen M\xc3\xbcller <j@xn--mller-bau-q9a.at>");
    EXPECT_EQ(headers["From"], std::string(ProductSettings::CompanyName) + " <" + Sales + ">");
    EXPECT_EQ(headers["Subject"],
              "Ihr Schl\xc3\xbcssel f\xc3\xbcr " + std::string(ProductSettings::AppNameGerman));
    EXPECT_EQ(read["body"].toString().toStdString(), "Guten Tag J\xc3\xbcrgen M\xc3\xbcller,\nKEY\n");
    EXPECT_TRUE(read["defects"].toArray().isEmpty());
}

TEST_F(ShipRun, TheCustomersCommentsArePrintedWithTheOrderOnOneSafeLine)
{
    std::string code = CashOrder("RF401001", "First");
    // The 10 characters of the label and its space are replaced. The letter gets a line break
    // spelled as a backslash and an n, but \x1b as a real escape byte.
    code.replace(code.find("comments: "), 10,
                 "comments: Bitte Rechnung an\\nQuorvane-Kunde GmbH \x1b[31mrot\x1b[0m, UID ATU12345678");
    AddOrders({code, CashOrder("RF762002", "Second")});
    const TRun run = ShipOrders({"--all"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The spelled line break and the escape bytes come out as spaces, and neighbouring spaces as
    // one: "GmbH ", followed by an escape byte, leaves a single space before "[31m". Without its
    // escape byte that is mere text to a terminal. Order 2 has no comments and so gets no second
    // line.
    EXPECT_EQ(run.Out,
              "1 RF401001 shipped\n"
              "1 RF401001 comments: Bitte Rechnung an Quorvane-Kunde GmbH [31mrot [0m, UID ATU12345678\n"
              "2 RF762002 shipped\n");
}

// Postal goes as a letter and cd as a parcel, and an e-mail address adds the mail to either. The
// fifth order, by mail alone, stands beside these four mixes.
TEST_F(ShipRun, AnOrderByPostGoesByLetterOrParcelAndByMailWhenItHasAnAddress)
{
    AddOrders({ByPost("RF401001", "postal", ""), ByPost("RF762002", "postal", "p@example.org"),
               ByPost("RF153003", "cd", ""), ByPost("RF514004", "cd", "c@example.org"),
               CashOrder("RF875005", "Mail")});
    // Named: a CD's price differs from what these letters say they paid.
    const TRun run = ShipOrders({"1", "2", "3", "4", "5"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(run.Out.starts_with("1 RF401001 shipped by letter\n2 RF762002 shipped by mail+letter\n"
                                    "3 RF153003 shipped by parcel\n4 RF514004 shipped by mail+parcel\n"
                                    "5 RF875005 shipped\n"))
        << run.Out;
    // Two postal orders and two parcels make four letters, so a parcel gets a letter too and
    // counts in both files.
    EXPECT_NE(run.Out.find(".pdf: 4 letter(s) to print\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find(".pdf: the packing list of 2 parcel(s)\n"), std::string::npos) << run.Out;
    // One code for an order, even where it goes out both by mail and on paper.
    EXPECT_EQ(Log("keygen.log"), "RF401001\nRF762002\nRF153003\nRF514004\nRF875005\n");
    EXPECT_EQ(Log(ArgumentsLog), "-oi -f " + Sales + " -- p@example.org\n-oi -f " + Sales +
                                     " -- c@example.org\n-oi -f " + Sales + " -- a@example.com\n");
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "outbox/RF401001.eml"));
    const std::vector<QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 5u);
    const char* const by[] = {"letter", "mail+letter", "parcel", "mail+parcel", "mail"};
    for (std::size_t i = 0; i < std::size(by); ++i) {
        EXPECT_EQ(Field(listed[i], "shipped"), Today());
        EXPECT_EQ(Field(listed[i], "shipped-by"), by[i]);
    }
}

// Order 1 needs no mail interface, so it is shipped by letter before order 2 finds the interface
// missing and ends the run. The stop must not cost it its printed letter, as it already counts as
// shipped.
TEST_F(ShipRun, WhatWentByPostBeforeTheRunStoppedIsNamedForThePost)
{
    AddOrders(
        {ByPost("RF401001", "postal", ""), CashOrder("RF762002", "Mail"), CashOrder("RF153003", "Third")});
    Environment.Set("SENDMAIL", Folder.Path + "missing");
    const TRun run = ShipOrders({"--all"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Out.starts_with("1 RF401001 shipped by letter\n")) << run.Out;
    EXPECT_NE(run.Out.find(".pdf: 1 letter(s) to print\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Err.find("the run stops there"), std::string::npos) << run.Err;
}

// A template chosen by language concerns the orders in that language alone, so a broken one does
// not stop the run, as a broken --template does.
TEST_F(ShipRun, AnOrderWhoseLanguagesTemplateMakesNoMessageFailsAloneBeforeItsCodeIsMade)
{
    // The tool beside templates of its own, as the package installs them, the English one broken.
    const std::string folder = std::filesystem::canonical(Folder.Path).string() + "/";
    // The copy finds its templates in its own folder. That folder is made canonical because the
    // error expected below names the template by its resolved path.
    const std::string program = folder + "intake";
    std::filesystem::copy_file(BELMOTH_INTAKE_PROGRAM, program);
    Folder.Write("order-mail-de.txt", "Subject: Ihr Code\n\n<REGISTRATIONCODE>\n");
    const std::string english = Folder.Write("order-mail-en.txt", "Your code: <REGISTRATIONCODE>\n");
    TBookLetter letter = Customer("RF762002", "English", "cash");
    letter.Language = "en";
    AddOrders({CashOrder("RF401001", "German"), letter.Code(), CashOrder("RF153003", "Third")});
    QProcess ship;
    // Run without --template, which would take away the choice by language.
    ship.start(QString::fromStdString(program),
               {"ship", "--book", QString::fromStdString(BookPath), "--keygen",
                QString::fromStdString(Keygen), "--all", "--send"});
    // This is false when the program could not be started or takes more than a minute. Its exit
    // code would then mean nothing, so the test ends here.
    ASSERT_TRUE(ship.waitForFinished(60000));
    EXPECT_EQ(ship.exitCode(), 1);
    EXPECT_EQ(ship.readAllStandardOutput().toStdString(), "1 RF401001 shipped\n3 RF153003 shipped\n");
    EXPECT_EQ(ship.readAllStandardError().toStdString(),
              Tool + ": RF762002 is not shipped: the mail template " + folder +
                  "order-mail-en.txt: does not start with a line \"Subject: ...\"\n");
    // The template is checked before the key program runs, so no code is made for an order that
    // cannot be mailed.
    EXPECT_EQ(Log("keygen.log"), "RF401001\nRF153003\n");
    const std::vector<TAct> acts = Journal();
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0].OrderId, 2);
    // Just "/order-mail-en.txt" is looked for, as the journal may have the folder in its canonical
    // form and english as the fixture spells it.
    EXPECT_NE(acts[0].Value.find(english.substr(english.rfind('/'))), std::string::npos) << acts[0].Value;
}

} // namespace
