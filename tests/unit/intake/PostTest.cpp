// ship for the orders that asked for the post, through the real program: the letters, the
// packing list and the labels read back from their PDFs as a printer would print them.
#include "BookLetters.h"
#include "FileBytes.h"
#include "ParcelSheets.h"
#include "PdfTools.h"
#include "PostLayout.h"
#include "PostLetterTemplate.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

constexpr double PointsAMillimetre = 72 / 25.4;
// What pdftotext's boxes may stand out of the rectangle their line was drawn in: its boxes
// are the font's whole height, a little more than the line's.
constexpr double Slack = 0.6;

QRectF Points(const TMillimetreRect& rect)
{
    return {rect.Left * PointsAMillimetre, rect.Top * PointsAMillimetre, rect.Width * PointsAMillimetre,
            rect.Height * PointsAMillimetre};
}

bool Inside(const QRectF& word, const QRectF& zone)
{
    return zone.adjusted(-Slack, -Slack, Slack, Slack).contains(word);
}

const QRectF Printable = Points({PostLayout::UnprintedEdge, PostLayout::UnprintedEdge,
                                 PostLayout::PageWidth - 2 * PostLayout::UnprintedEdge,
                                 PostLayout::PageHeight - 2 * PostLayout::UnprintedEdge});

struct TPostLetter {
    std::string Reference;
    std::string Delivery = "postal";
    std::string Language = "de";
    std::string FirstName = "Anna";
    std::string LastName = "Berger";
    std::string Address = "Hauptstr. 1";
    std::string Zip = "02826";
    std::string City = "G\xc3\xb6rlitz";
    std::string Country = "Deutschland";
    std::string Email;

    std::string Code() const
    {
        std::string address;
        for (const char c : Address)
            address += c == '\n' ? std::string("\\n") : std::string(1, c);
        return "ORDER-CODE 4\nproduct: Belmoth\nlicences: 2\ntotal-eur: 25.00\ntotal-usd: 24.90\npayment: "
               "cash\ndelivery: " +
               Delivery + "\norder-id: 4711\nreference: " + Reference + "\nlanguage: " + Language +
               "\ndate: 2024-05-17\nfirst-name: " + FirstName + "\nlast-name: " + LastName +
               "\naddress: " + address + "\nzip: " + Zip + "\ncity: " + City +
               "\nstate: \ncountry: " + Country + "\nemail: " + Email +
               "\nphone: \nfax: \ncomments: \ninfo: ";
    }
};

TPostLetter Letter(const std::string& reference, const std::string& delivery = "postal")
{
    TPostLetter letter;
    letter.Reference = reference;
    letter.Delivery = delivery;
    return letter;
}

class Post : public ::testing::Test {
protected:
    // The real program, its environment the test's own but for the mail program.
    TRun Run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin() + 1, {"--book", BookPath});
        QStringList list;
        for (const std::string& argument : arguments)
            list << QString::fromStdString(argument);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SENDMAIL", QString::fromStdString(Sendmail));
        for (const auto& [name, value] : Display) {
            if (value.isEmpty())
                environment.remove(name);
            else
                environment.insert(name, value);
        }
        process.setProcessEnvironment(environment);
        process.start(BELMOTH_INTAKE_PROGRAM, list);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
    }

    void AddOrders(const std::vector<TPostLetter>& letters)
    {
        std::vector<std::string> arguments = {"add"};
        for (std::size_t i = 0; i < letters.size(); ++i)
            arguments.push_back(LetterImage(Folder.Path, std::to_string(i) + ".png", letters[i].Code()));
        const TRun added = Run(arguments);
        ASSERT_EQ(added.Status, 0) << added.Err;
    }

    TRun ShipOrders(const std::vector<std::string>& names, const std::string& outbox = "")
    {
        std::vector<std::string> arguments = {"ship", "--keygen", Keygen, "--send"};
        if (!outbox.empty())
            arguments.insert(arguments.end(), {"--outbox", outbox});
        arguments.insert(arguments.end(), names.begin(), names.end());
        return Run(arguments);
    }

    // The outbox's files whose names start so.
    QStringList Outbox(const QString& kind) const { return OutboxFiles(Folder, kind); }

    std::string Log(const char* name) const { return StandInLog(Folder, name); }

    // The display the vendor's session gives the program; an empty value removes the variable.
    std::vector<std::pair<QString, QString>> Display;
    TTemporaryDirectory Folder;
    std::string BookPath = Folder.Path + "orders.sqlite";
    std::string Sendmail = Script(Folder, "sendmail.sh", "cat >> " + Folder.Path + "sent.log\n");
    // Each order's code names its reference, so that a page shows whose code it holds.
    std::string Keygen = Script(Folder, "keygen.sh",
                                "echo \"$BELMOTH_REFERENCE\" >> " + Folder.Path +
                                    "keygen.log\necho \"CODE-$BELMOTH_REFERENCE\"\n");
};

std::vector<QString> Texts(const std::vector<std::pair<QRectF, QString>>& words)
{
    std::vector<QString> texts;
    for (const auto& [box, text] : words)
        texts.push_back(text);
    return texts;
}

// Every word of the page on the printable part of the sheet; every word in the envelope's
// window either on the sender's line in its zone or in the recipient's zone; and the words
// given in the recipient's zone.
void ExpectLetterPage(const QString& pdf, int page, const QStringList& addressWords)
{
    SCOPED_TRACE("page " + std::to_string(page));
    const auto words = PdfPageWords(pdf, page);
    ASSERT_FALSE(words.empty());
    const QRectF field = Points(PostLayout::AddressField);
    const QRectF returnZone = Points(PostLayout::ReturnZone);
    const QRectF recipientZone = Points(PostLayout::RecipientZone);
    for (const auto& [box, text] : words) {
        EXPECT_TRUE(Inside(box, Printable)) << text.toStdString();
        if (field.contains(box.center())) {
            EXPECT_TRUE(Inside(box, returnZone) || Inside(box, recipientZone)) << text.toStdString();
        }
    }
    for (const QString& expected : addressWords) {
        const auto found = std::find_if(words.begin(), words.end(), [&](const auto& word) {
            return word.second == expected && Inside(word.first, recipientZone);
        });
        EXPECT_NE(found, words.end()) << expected.toStdString() << " is not in the window";
    }
    for (const QString sender : {"Quorvane", "Lindenallee"}) {
        const auto found = std::find_if(words.begin(), words.end(), [&](const auto& word) {
            return word.second == sender && Inside(word.first, returnZone);
        });
        EXPECT_NE(found, words.end()) << sender.toStdString() << " is not on the sender's line";
    }
}

bool Holds(const std::vector<QString>& texts, const QString& word)
{
    return std::find(texts.begin(), texts.end(), word) != texts.end();
}

TEST_F(Post, ARunsLettersAreOnePdfEachOrderOnItsOwnPageInItsLanguageTheAddressInTheWindow)
{
    TPostLetter mailedToo = Letter("RF401001");
    mailedToo.Email = "anna@example.com";
    TPostLetter byLetterAlone = Letter("RF762002", "cd");
    byLetterAlone.Language = "en";
    byLetterAlone.FirstName = "J\xc3\xbcrgen";
    byLetterAlone.LastName = "M\xc3\xbcller-L\xc3\xbc"
                             "denscheidt";
    byLetterAlone.Address = "Stra\xc3\x9f"
                            "e der Einheit 7\nHinterhaus";
    byLetterAlone.Zip = "1010";
    byLetterAlone.City = "Wien";
    byLetterAlone.Country = "\xc3\x96sterreich";
    TPostLetter byMail = Letter("RF153003", "email");
    byMail.Email = "c@example.com";
    AddOrders({mailedToo, byLetterAlone, byMail});

    const TRun shipped = ShipOrders({"1", "2", "3"});
    ASSERT_EQ(shipped.Status, 0) << shipped.Err;
    EXPECT_EQ(shipped.Err, "");
    const QStringList letters = Outbox("letters-");
    ASSERT_EQ(letters.size(), 1);
    EXPECT_NE(shipped.Out.find(
                  "1 RF401001 shipped by mail+letter\n2 RF762002 shipped by parcel\n3 RF153003 shipped\n"),
              std::string::npos)
        << shipped.Out;
    EXPECT_NE(shipped.Out.find(letters.front().toStdString() + ": 2 letter(s) to print\n"), std::string::npos)
        << shipped.Out;
    // Mails for the orders with an address only; each order's code once.
    EXPECT_EQ(Log("keygen.log"), "RF401001\nRF762002\nRF153003\n");
    EXPECT_TRUE(std::filesystem::exists(Folder.Path + "outbox/RF401001.eml"));
    EXPECT_FALSE(std::filesystem::exists(Folder.Path + "outbox/RF762002.eml"));
    const std::string sent = Log("sent.log");
    EXPECT_NE(sent.find("To: Anna Berger <anna@example.com>\r\n"), std::string::npos);
    EXPECT_NE(sent.find("To: Anna Berger <c@example.com>\r\n"), std::string::npos);
    EXPECT_EQ(Lines(sent, "\r\nTo: ").size(), 2u) << sent;

    struct stat status {};
    ASSERT_EQ(::stat(letters.front().toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(PdfInfo(letters.front()).value("Pages"), "2");
    EXPECT_TRUE(PdfInfo(letters.front()).value("Page size").endsWith("pts (A4)"));

    ExpectLetterPage(letters.front(), 1, {"Anna", "Berger", "Hauptstr.", "02826", "G\u00f6rlitz"});
    ExpectLetterPage(letters.front(), 2,
                     {"J\u00fcrgen", "M\u00fcller-L\u00fcdenscheidt", "Stra\u00dfe", "Hinterhaus", "1010",
                      "Wien", "\u00d6STERREICH"});
    const std::vector<QString> german = Texts(PdfPageWords(letters.front(), 1));
    const std::vector<QString> english = Texts(PdfPageWords(letters.front(), 2));
    EXPECT_TRUE(Holds(german, "CODE-RF401001"));
    EXPECT_FALSE(Holds(german, "CODE-RF762002"));
    EXPECT_TRUE(Holds(german, "Datum:"));
    EXPECT_TRUE(Holds(german, "Registrierungscode"));
    // The vendor's own country is not written on a letter that stays in it.
    EXPECT_FALSE(Holds(german, "DEUTSCHLAND"));
    EXPECT_TRUE(Holds(english, "CODE-RF762002"));
    EXPECT_TRUE(Holds(english, "Date:"));
    EXPECT_TRUE(Holds(english, "registration"));

    // Every order is shipped; none is ready again.
    const TRun toShip = Run({"list", "--to-ship", "--json"});
    EXPECT_EQ(toShip.Out, "");
}

TEST_F(Post, CdOrdersGetAPackingListAndALabelEachInsideItsLabel)
{
    std::vector<TPostLetter> parcels;
    const char* references[] = {"RF401001", "RF762002", "RF153003", "RF514004"};
    for (int i = 0; i < 4; ++i) {
        TPostLetter parcel = Letter(references[i], "cd");
        parcel.LastName = "Kunde" + std::to_string(i + 1);
        parcel.Address = "Langer Weg " + std::to_string(i + 1) + "\nGartenhaus hinter der Scheune";
        parcels.push_back(parcel);
    }
    parcels[1].Delivery = "postal";
    AddOrders(parcels);
    const TRun shipped = ShipOrders({"1", "2", "3", "4"});
    ASSERT_EQ(shipped.Status, 0) << shipped.Err;
    const QStringList list = Outbox("packing-list-");
    const QStringList labels = Outbox("labels-");
    ASSERT_EQ(list.size(), 1);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_NE(shipped.Out.find(": the packing list of 3 parcel(s)\n"), std::string::npos) << shipped.Out;
    EXPECT_NE(shipped.Out.find(": 3 address label(s)\n"), std::string::npos) << shipped.Out;
    EXPECT_EQ(PdfInfo(Outbox("letters-").front()).value("Pages"), "4");

    const QString text = PdfText(list.front());
    for (const char* expected :
         {"RF40 1001", "Anna Kunde1", "RF15 3003", "RF51 4004", "the CD", "the letter"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    // The postal order goes without a parcel.
    EXPECT_FALSE(text.contains("RF76 2002")) << text.toStdString();
    for (const auto& [box, word] : PdfPageWords(list.front(), 1))
        EXPECT_TRUE(Inside(box, Printable)) << word.toStdString();

    // The labels in the order of the parcels, row by row, each address on its own label.
    const auto words = PdfPageWords(labels.front(), 1);
    const std::pair<int, std::string> onLabels[] = {{0, "Kunde1"}, {1, "Kunde3"}, {2, "Kunde4"}};
    for (const auto& [place, name] : onLabels) {
        const QRectF label =
            Points({PostLayout::LabelSheetLeft + (place % PostLayout::LabelColumns) * PostLayout::LabelWidth,
                    PostLayout::LabelSheetTop + (place / PostLayout::LabelColumns) * PostLayout::LabelHeight,
                    PostLayout::LabelWidth, PostLayout::LabelHeight});
        const QRectF inner = label.adjusted(2 * PointsAMillimetre, 2 * PointsAMillimetre,
                                            -2 * PointsAMillimetre, -2 * PointsAMillimetre);
        int found = 0;
        for (const auto& [box, word] : words) {
            EXPECT_TRUE(Inside(box, Printable)) << word.toStdString();
            if (!label.contains(box.center()))
                continue;
            EXPECT_TRUE(Inside(box, inner)) << word.toStdString() << " on label " << place;
            found += word == QString::fromStdString(name) || word == "Gartenhaus" || word == "G\u00f6rlitz";
        }
        EXPECT_EQ(found, 3) << name;
    }
}

TEST_F(Post, ALongAddressWrapsInsideTheWindowAndOneTooLongIsRefusedBeforeItsCodeIsMade)
{
    TPostLetter wrapped = Letter("RF401001");
    wrapped.FirstName = "Maximiliane Theodora";
    wrapped.LastName = "von Hohenstein-Waldburg-Zeil";
    wrapped.Address =
        "Ingenieurb\xc3\xbcro Oberhuber & Schwarzenberger GmbH, Abteilung Einkauf\nHauptstra\xc3\x9f"
        "e 128, Hinterhaus";
    TPostLetter tooLong = Letter("RF762002");
    tooLong.Address = "Zeile 1\nZeile 2\nZeile 3\nZeile 4\nZeile 5";
    AddOrders({wrapped, tooLong});

    const TRun shipped = ShipOrders({"1", "2"});
    EXPECT_EQ(shipped.Status, 1);
    EXPECT_EQ(shipped.Err,
              Tool + ": RF762002 is not shipped: the postal address takes 7 lines, more than the 6 of "
                     "an envelope's window\n");
    EXPECT_EQ(Log("keygen.log"), "RF401001\n");
    const QStringList letters = Outbox("letters-");
    ASSERT_EQ(letters.size(), 1);
    EXPECT_EQ(PdfInfo(letters.front()).value("Pages"), "1");
    ExpectLetterPage(letters.front(), 1,
                     {"Maximiliane", "Hohenstein-Waldburg-Zeil", "Ingenieurb\u00fcro", "Schwarzenberger",
                      "Einkauf", "Hauptstra\u00dfe", "Hinterhaus", "G\u00f6rlitz"});
    // Wrapped, not cut: every word once, on lines of their own below one another.
    const QString text = PdfText(letters.front());
    EXPECT_TRUE(text.contains("Abteilung Einkauf")) << text.toStdString();
    // Left for the vendor, with its reason.
    const TRun left = Run({"list", "--attention", "--json"});
    EXPECT_NE(left.Out.find("RF762002"), std::string::npos) << left.Out;
    EXPECT_NE(left.Out.find("more than the 6 of an envelope's window"), std::string::npos) << left.Out;
}

TEST_F(Post, LettersArePrintedWithoutADisplayWhateverPlatformTheSessionNames)
{
    AddOrders({Letter("RF401001")});
    Display = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", ""}, {"QT_QPA_PLATFORM", "xcb"}};
    const TRun shipped = ShipOrders({"1"});
    EXPECT_EQ(shipped.Status, 0);
    EXPECT_EQ(shipped.Err, "");
    ASSERT_EQ(Outbox("letters-").size(), 1);
    EXPECT_TRUE(Holds(Texts(PdfPageWords(Outbox("letters-").front(), 1)), "CODE-RF401001"));
}

TEST_F(Post, APdfThatCannotBeWrittenIsAFailureNamingTheFileAndTheOrders)
{
    AddOrders({Letter("RF401001")});
    const std::string elsewhere = Folder.Path + "elsewhere";
    std::filesystem::create_directory(elsewhere);
    const std::string outbox = Folder.Path + "linked-outbox";
    std::filesystem::create_directory_symlink(elsewhere, outbox);
    const TRun shipped = ShipOrders({"1"}, outbox);
    EXPECT_EQ(shipped.Status, 1);
    EXPECT_EQ(shipped.Err.rfind(Tool + ": the outbox " + outbox + ": ", 0), 0u) << shipped.Err;
    EXPECT_NE(
        shipped.Err.find("; the post of these shipped orders is not ready: 1 RF401001; --again ships them "
                         "again\n"),
        std::string::npos)
        << shipped.Err;
    EXPECT_EQ(shipped.Out.find("letter(s) to print"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

// Many parcels, drawn in the test's process: the labels go on to a second sheet, the packing
// list on to further pages, each with its heads, and nothing leaves the printable area.
TEST(ParcelSheets, ManyParcelsFillSheetAfterSheetEveryLabelOnItsOwnLabel)
{
    constexpr int Parcels = 30;
    std::vector<TPostedOrder> orders;
    for (int i = 0; i < Parcels; ++i) {
        TPostLetter letter = Letter("RF401001", "cd");
        letter.LastName = "Nr" + std::to_string(i + 1);
        orders.push_back({i + 1, std::to_string(i + 1), ReadOrderCode(letter.Code()), "CODE"});
    }
    std::vector<const TPostedOrder*> parcels;
    for (const TPostedOrder& order : orders)
        parcels.push_back(&order);
    TTemporaryDirectory folder;
    std::string error;
    const QString labels =
        QString::fromStdString(folder.Write("labels.pdf", AddressLabelsPdf(parcels, error)));
    ASSERT_EQ(error, "");
    const QString list = QString::fromStdString(folder.Write("list.pdf", PackingListPdf(parcels, 0, error)));
    ASSERT_EQ(error, "");

    constexpr int LabelsASheet = PostLayout::LabelColumns * PostLayout::LabelRows;
    ASSERT_EQ(PdfInfo(labels).value("Pages"), "2");
    for (int i = 0; i < Parcels; ++i) {
        const int place = i % LabelsASheet;
        const QRectF label =
            Points({PostLayout::LabelSheetLeft + (place % PostLayout::LabelColumns) * PostLayout::LabelWidth,
                    PostLayout::LabelSheetTop + (place / PostLayout::LabelColumns) * PostLayout::LabelHeight,
                    PostLayout::LabelWidth, PostLayout::LabelHeight});
        const QString name = "Nr" + QString::number(i + 1);
        const auto words = PdfPageWords(labels, 1 + i / LabelsASheet);
        const auto found =
            std::find_if(words.begin(), words.end(), [&](const auto& word) { return word.second == name; });
        ASSERT_NE(found, words.end()) << name.toStdString();
        EXPECT_TRUE(Inside(found->first, label)) << name.toStdString();
        EXPECT_TRUE(Inside(found->first, Printable)) << name.toStdString();
    }

    const int pages = PdfInfo(list).value("Pages").toInt();
    EXPECT_GT(pages, 1);
    QString text;
    for (int page = 1; page <= pages; ++page) {
        const auto words = PdfPageWords(list, page);
        EXPECT_TRUE(Holds(Texts(words), "Reference")) << page;
        for (const auto& [box, word] : words) {
            EXPECT_TRUE(Inside(box, Printable)) << word.toStdString() << " on page " << page;
            text += word + ' ';
        }
    }
    for (int i = 0; i < Parcels; ++i)
        EXPECT_TRUE(text.contains("Anna Nr" + QString::number(i + 1) + ' ')) << i + 1;
}

TEST(PostLetterTemplate, ATemplateThatMakesNoLetterIsNamedWithItsCause)
{
    TTemporaryDirectory folder;
    struct TCase {
        std::string Text;
        std::string Reason;
    } cases[] = {
        {"Subject: Code\n\nno code here\n", ": does not hold <REGISTRATIONCODE>"},
        {"Your code: <REGISTRATIONCODE>\n", ": does not start with a line \"Subject: ...\""},
        {"Subject: Ihr Schl\xfcssel\n\n<REGISTRATIONCODE>\n", ": is not UTF-8"},
        {"Subject: Code\n\n<REGISTRATIONCODE>" + std::string(64 * 1024, 'x'), ": is longer than 64 KiB"},
    };
    for (const TCase& refused : cases) {
        const std::string path = folder.Write("letter.txt", refused.Text);
        std::string error;
        EXPECT_EQ(ReadPostLetterTemplate(path, error), "");
        EXPECT_EQ(error, "the letter template " + path + refused.Reason);
    }
    std::string error;
    const std::string path =
        folder.Write("good.txt", "Subject: Code <LNAME>\r\n\r\nDear <LNAME>,\r\n<REGISTRATIONCODE>\r\n");
    const std::string text = ReadPostLetterTemplate(path, error);
    EXPECT_EQ(error, "");
    TOrderRecord order = ReadOrderCode(Letter("RF401001").Code());
    const TPostLetterText letter = FillPostLetter(text, order, "<LNAME>");
    EXPECT_EQ(letter.Subject, "Code Berger");
    // A value is filled in once; the lines end in line feeds.
    EXPECT_EQ(letter.Body, "Dear Berger,\n<LNAME>\n");
}

} // namespace
