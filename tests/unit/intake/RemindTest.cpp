// remind: the customers of unpaid wire transfers, reminded at their days, each level once.
#include "BookLetters.h"
#include "EnvironmentOverride.h"
#include "FileBytes.h"
#include "ProductSettings.h"
#include "RunProgram.h"
#include "Sqlite.h"
#include "StatementXml.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Remind : public ::testing::Test {
protected:
    Remind()
    {
        Environment.Set("SENDMAIL", Script(Folder, "sendmail.sh",
                                           "n=$(ls " + Folder.Path + "sent | wc -l)\ncat > " + Folder.Path +
                                               "sent/$n.eml\n"));
        std::filesystem::create_directory(Folder.Path + "sent");
    }

    TRun Book(std::vector<std::string> arguments, const std::string& today = "")
    {
        if (!today.empty())
            Environment.Set(std::string(ProductSettings::EnvironmentPrefix) + "INTAKE_TODAY", today);
        arguments.insert(arguments.begin() + 1, {"--book", BookPath});
        if (arguments.front() == "remind")
            arguments.insert(arguments.begin() + 1, {"--templates", Templates});
        return Intake(arguments);
    }

    void AddOrders(const std::vector<std::string>& codes)
    {
        std::vector<std::string> arguments = {"add"};
        for (std::size_t i = 0; i < codes.size(); ++i)
            arguments.push_back(LetterImage(Folder.Path, std::to_string(i) + ".png", codes[i]));
        const TRun added = Book(arguments, "2024-05-20");
        ASSERT_EQ(added.Status, 0) << added.Err;
    }

    // The reminders the book keeps, "order kind cents" a line.
    std::string Recorded()
    {
        TSqliteDatabase database(BookPath, true);
        TSqliteStatement acts(database, "SELECT order_id, kind, cents FROM acts ORDER BY id");
        std::string recorded;
        while (acts.Step())
            recorded += acts.Text(0) + " " + acts.Text(1) + " " + acts.Text(2) + "\n";
        return recorded;
    }

    std::size_t Sent() const
    {
        const auto files = std::filesystem::directory_iterator(Folder.Path + "sent");
        return static_cast<std::size_t>(std::distance(begin(files), end(files)));
    }

    TTemporaryDirectory Folder;
    TEnvironmentOverride Environment;
    std::string BookPath = Folder.Path + "orders.sqlite";
    // As the build lays them out beside the program.
    std::string Templates = std::filesystem::path(BELMOTH_INTAKE_PROGRAM).parent_path().native();
};

// The letters are of 2024-05-17: the first reminder is due on 05-31, the second on 06-14.
TEST_F(Remind, UnpaidAndUnderpaidTransfersAreRemindedAtTheirDaysEachLevelOnce)
{
    AddOrders({Customer("RF401001", "Unpaid").Code(), Customer("RF762002", "Paid").Code(),
               Customer("RF153003", "Short").Code(), Customer("RF694004", "Cash", "cash").Code()});
    const std::string statement = Folder.Write(
        "paid.xml",
        StatementXml(EntryXml(CreditXml("35.00", "").Structured("RF762002").Identified("P-1", "1")) +
                     EntryXml(CreditXml("20.00", "").Structured("RF153003").Identified("P-2", "2"))));
    ASSERT_EQ(Book({"pay", statement}, "2024-05-21").Status, 0);

    struct TDay {
        std::string Today;
        std::string Out;
    } days[] = {
        {"2024-05-30", ""},
        {"2024-05-31", "1 RF401001 first reminder sent, 35.00 EUR open\n"
                       "3 RF153003 first reminder sent, 15.00 EUR open\n"},
        {"2024-05-31", ""},
        {"2024-06-13", ""},
        {"2024-06-14", "1 RF401001 second reminder sent, 35.00 EUR open\n"
                       "3 RF153003 second reminder sent, 15.00 EUR open\n"},
        {"2024-09-01", ""},
    };
    for (const TDay& day : days) {
        SCOPED_TRACE(day.Today);
        const TRun run = Book({"remind", "--send"}, day.Today);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, day.Out);
        EXPECT_EQ(run.Err, "");
    }
    EXPECT_EQ(Sent(), 4u);
    EXPECT_EQ(Recorded(), "1 first-reminder 3500\n3 first-reminder 1500\n"
                          "1 second-reminder 3500\n3 second-reminder 1500\n");

    // The customer's mail program reads what the reminder says.
    const QString read = RunProgram(
        "python3",
        {"-c",
         "import email, email.policy, sys\n"
         "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)\n"
         "print(m['To']); print(m['Subject']); print(m.get_content())",
         QString::fromStdString(Folder.Path + "sent/1.eml")});
    EXPECT_TRUE(read.startsWith("A Short <a@example.com>\n")) << read.toStdString();
    EXPECT_TRUE(read.contains(QString::fromUtf8("Zahlungserinnerung"))) << read.toStdString();
    EXPECT_TRUE(read.contains(QString::fromUtf8("Offen sind noch 15,00 EUR"))) << read.toStdString();
    EXPECT_TRUE(read.contains("RF15 3003")) << read.toStdString();
    EXPECT_TRUE(read.contains(QString::fromUtf8("vom 17.05.2024"))) << read.toStdString();
}

TEST_F(Remind, TheSecondComesAsLongAfterTheFirstAsTheDaysBetweenThem)
{
    AddOrders({Customer("RF401001", "Late").Code()});
    EXPECT_EQ(Book({"remind", "--send"}, "2024-06-20").Out,
              "1 RF401001 first reminder sent, 35.00 EUR open\n");
    EXPECT_EQ(Book({"remind", "--send"}, "2024-06-21").Out, "");
    EXPECT_EQ(Book({"remind", "--send"}, "2024-07-04").Out,
              "1 RF401001 second reminder sent, 35.00 EUR open\n");
    // Other days, chosen by the vendor.
    AddOrders({Customer("RF762002", "Other").Code()});
    EXPECT_EQ(Book({"remind", "--send", "--first", "7", "--second", "10"}, "2024-05-24").Out,
              "2 RF762002 first reminder sent, 35.00 EUR open\n");
}

TEST_F(Remind, WithoutSendTheRemindersAreWrittenForTheVendorAndNothingIsRecorded)
{
    AddOrders({Customer("RF401001", "Unpaid").Code()});
    for (int run = 0; run < 2; ++run) {
        const TRun written = Book({"remind"}, "2024-06-01");
        EXPECT_EQ(written.Status, 0) << written.Err;
        EXPECT_EQ(written.Out, "1 RF401001 first reminder written to " + Folder.Path +
                                   "outbox/RF401001.reminder-1.eml, 35.00 EUR open\n");
    }
    EXPECT_NE(FileBytes(Folder.Path + "outbox/RF401001.reminder-1.eml").find("Zahlungserinnerung"),
              std::string::npos);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(Recorded(), "");
}

TEST_F(Remind, AFailedHandOffIsNamedAndTheOthersAreStillReminded)
{
    AddOrders({Customer("RF401001", "First").Code(), Customer("RF762002", "Second").Code()});
    Environment.Set("SENDMAIL", Script(Folder, "refusing.sh",
                                       "grep -q Second && { echo refused >&2; exit 1; }\nexit 0\n"));
    const TRun run = Book({"remind", "--send"}, "2024-06-01");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "1 RF401001 first reminder sent, 35.00 EUR open\n");
    EXPECT_NE(run.Err.find("RF762002 is not reminded: "), std::string::npos) << run.Err;
    // Not taken, so reminded again next time.
    EXPECT_EQ(Recorded(), "1 first-reminder 3500\n");
}

TEST_F(Remind, WrongDaysAreACommandLineError)
{
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--first", "0"},
                                                  {"--first", "x"},
                                                  {"--second", "99999"},
                                                  {"--first", "20", "--second", "20"},
                                                  {"--first", "-1"},
                                                  {"orders.csv"}}) {
        std::vector<std::string> arguments = {"remind"};
        arguments.insert(arguments.end(), wrong.begin(), wrong.end());
        const TRun run = Book(arguments);
        EXPECT_EQ(run.Status, 2) << wrong.front();
        EXPECT_FALSE(std::filesystem::exists(BookPath));
    }
}

} // namespace
