// Scans as they come from old scanner shares, sheet feeders and hostile senders: every page
// of every file is read or named in one line with its reason, a file built to exhaust the
// reader costs no more than a page's refusal, and nothing is lost in silence.
#include "EnvironmentOverride.h"
#include "IntakeRun.h"
#include "QrPicture.h"
#include "TemporaryDirectory.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string FirstOrder = Order("RF401001", 3, "35.00", "34.85", "First");
const std::string SecondOrder = Order("RF762002", 1, "15.00", "14.95", "Second");

// A scanned page holding the code, its modules three pixels wide.
QImage CodePage(const std::string& code)
{
    const QImage symbol =
        QImage::fromData(QByteArray::fromStdString(QrPng(code, TQrCharacterSet::Utf8Designator, 40)));
    return symbol.scaled(symbol.size() * 3).convertToFormat(QImage::Format_Grayscale8);
}

QImage BlankPage()
{
    QImage page(300, 400, QImage::Format_Grayscale8);
    page.fill(255);
    return page;
}

std::string Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// An uncompressed grey TIFF file with a directory for each page, as a sheet feeder scans a
// letter of several sheets.
std::string MultiPageTiff(const std::vector<QImage>& pages)
{
    std::string tiff("II*\0\0\0\0\0", 8);
    std::size_t nextPointer = 4;
    for (const QImage& page : pages) {
        const auto pixelsAt = static_cast<std::uint32_t>(tiff.size());
        for (int y = 0; y < page.height(); ++y)
            tiff.append(reinterpret_cast<const char*>(page.constScanLine(y)),
                        static_cast<std::size_t>(page.width()));
        if (tiff.size() % 2 == 1)
            tiff += '\0';
        std::string at;
        AppendLittleEndian(at, static_cast<std::uint32_t>(tiff.size()), 4);
        tiff.replace(nextPointer, 4, at);
        const auto width = static_cast<std::uint32_t>(page.width());
        const auto height = static_cast<std::uint32_t>(page.height());
        // Tag, type (3 short, 4 long), value: width, height, 8 bits, no compression, black is
        // zero, strip offset, one sample, one strip, the strip's bytes.
        const std::uint32_t entries[][3] = {{256, 4, width}, {257, 4, height}, {258, 3, 8},
                                            {259, 3, 1},     {262, 3, 1},      {273, 4, pixelsAt},
                                            {277, 3, 1},     {278, 4, height}, {279, 4, width * height}};
        AppendLittleEndian(tiff, std::size(entries), 2);
        for (const auto& entry : entries) {
            AppendLittleEndian(tiff, entry[0], 2);
            AppendLittleEndian(tiff, entry[1], 2);
            AppendLittleEndian(tiff, 1, 4);
            AppendLittleEndian(tiff, entry[2], 4);
        }
        nextPointer = tiff.size();
        AppendLittleEndian(tiff, 0, 4);
    }
    return tiff;
}

// A PDF file of the objects, numbered from 1 with the catalog first, and a correct
// cross-reference table; prefix comes before the header.
std::string Pdf(const std::vector<std::string>& objects, const std::string& prefix = "")
{
    std::string pdf = prefix + "%PDF-1.5\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size() - prefix.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t table = pdf.size() - prefix.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        const std::string digits = std::to_string(offset);
        pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(table) + "\n%%EOF\n";
}

const std::string Catalog = "<< /Type /Catalog /Pages 2 0 R >>";

std::string Stream(const std::string& dictionary, const std::string& data)
{
    return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

std::string ImageStream(int width, int height, int bits, const std::string& filter, const std::string& data)
{
    return Stream("/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                      std::to_string(height) + " /ColorSpace /DeviceGray /BitsPerComponent " +
                      std::to_string(bits) + (filter.empty() ? "" : " /Filter /" + filter),
                  data);
}

// The pages, each object 3 + 2 * i with its content after it, sharing the XObject numbered
// after them; every page draws it in a square of 400 points.
std::string PagesSharingOneXObject(int pages, const std::string& xObject, const std::string& prefix = "")
{
    const int shared = 3 + 2 * pages;
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(3 + 2 * i) + " 0 R ";
    std::vector<std::string> objects = {Catalog, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                                     std::to_string(pages) + " >>"};
    for (int i = 0; i < pages; ++i) {
        objects.push_back(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << /X0 " +
            std::to_string(shared) + " 0 R >> >> /Contents " + std::to_string(4 + 2 * i) + " 0 R >>");
        objects.push_back(Stream("", "q 400 0 0 400 100 300 cm /X0 Do Q"));
    }
    objects.push_back(xObject);
    return Pdf(objects, prefix);
}

std::string GreyImageStream(const QImage& image)
{
    std::string pixels;
    for (int y = 0; y < image.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)),
                      static_cast<std::size_t>(image.width()));
    // qCompress writes zlib data after four bytes of length.
    return ImageStream(image.width(), image.height(), 8, "FlateDecode",
                       qCompress(QByteArray::fromStdString(pixels)).mid(4).toStdString());
}

// A JBIG2 page information segment of the size: a decoder allocates the page at once.
std::string Jbig2PageOfSize(std::uint32_t width, std::uint32_t height)
{
    std::string segment("\0\0\0\0\x30\0\x01\0\0\0\x13", 11);
    for (const std::uint32_t value : {width, height, 0u, 0u})
        for (int shift = 24; shift >= 0; shift -= 8)
            segment += static_cast<char>((value >> shift) & 0xFF);
    return segment + std::string(3, '\0');
}

// A page tree whose kids are the pages' objects 3, 4, ... and whose root claims count.
std::string PageTree(const std::string& kids, const std::string& count, int pageObjects)
{
    std::vector<std::string> objects = {Catalog,
                                        "<< /Type /Pages /Kids [" + kids + "] /Count " + count + " >>"};
    for (int i = 0; i < pageObjects; ++i)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>");
    return Pdf(objects);
}

std::string Repeated(const std::string& part, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

class ScanReading : public ::testing::Test {
protected:
    TTemporaryDirectory Directory;
    const std::string Good = Directory.Write("good.png", Png(CodePage(FirstOrder)));
};

struct TReadingCase {
    const char* What;
    std::string File;
    // The sources of the records written, in order.
    std::vector<std::string> Records;
    // Standard error's lines, each after the file's name.
    std::vector<std::string> Messages;
    int Status;
};

std::vector<std::string> Sources(const std::string& csv)
{
    std::vector<std::string> sources;
    for (const std::string& record : Lines(csv, "\r\n"))
        sources.push_back(record.substr(0, record.find(',')));
    sources.erase(sources.begin());
    return sources;
}

// Scans the case's file and a good one after it, and compares what comes out with the case.
void ExpectReading(const TReadingCase& c, const std::string& good)
{
    const TRun run = Intake({"scan", c.File, good});
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    std::vector<std::string> records;
    for (const std::string& source : c.Records)
        records.push_back(c.File + source);
    records.push_back(good);
    EXPECT_EQ(Sources(run.Out), records) << run.Out;
    std::vector<std::string> messages;
    for (const std::string& message : c.Messages)
        messages.push_back(c.File + message);
    EXPECT_EQ(Lines(run.Err), messages);
}

TEST_F(ScanReading, EveryHostileFileGivesItsRecordsAndALineForWhatItCannotGive)
{
    const std::string bombReason = ": the page holds an image of 100000 x 100000 pixels, more than the 64 "
                                   "million a page may have; skipped";
    std::vector<TReadingCase> cases = {
        {"a sheet feeder's TIFF of three pages",
         Directory.Write("feeder.tif",
                         MultiPageTiff({CodePage(FirstOrder), BlankPage(), CodePage(SecondOrder)})),
         {"#1", "#3"},
         {"#2: no order code"},
         0},
        {"a PDF after a gateway's header lines",
         Directory.Write("mailed.pdf", PagesSharingOneXObject(1, GreyImageStream(CodePage(FirstOrder)),
                                                              "X-Scanner: MFP-4\r\nX-Pages: 1\r\n\r\n")),
         {"#1"},
         {},
         0},
        {"a page tree counting no page",
         Directory.Write("count0.pdf", PageTree("", "0", 0)),
         {},
         {": is a damaged PDF file: its pages cannot be counted"},
         1},
        {"a page tree counting a million pages",
         Directory.Write("million.pdf", PageTree("3 0 R", "1000000", 1)),
         {},
         {": is a damaged PDF file: its pages cannot be counted"},
         1},
        {"a page tree naming a page that is not there",
         Directory.Write("missing-page.pdf", PageTree("3 0 R 9 0 R", "2", 1)),
         {},
         {": is a damaged PDF file: page 2 of 2 cannot be found in its page tree"},
         1},
    };
    // One page listed thousands of times, in a file that declares enough objects for them all,
    // as a compressed cross-reference stream can in a few bytes.
    std::string repeated = PageTree(Repeated("3 0 R ", 5000), "5000", 1);
    repeated.replace(repeated.find("/Size 4 "), 8, "/Size 100000 ");
    cases.push_back({"one page listed thousands of times",
                     Directory.Write("repeated.pdf", repeated),
                     {},
                     {": is a damaged PDF file: its page tree claims 5000 pages in " +
                      std::to_string(repeated.size()) + " bytes"},
                     1});
    for (const char* filter : {"JBIG2Decode", "JPXDecode", "DCTDecode", "FlateDecode"}) {
        const std::string data =
            std::string(filter) == "JBIG2Decode" ? Jbig2PageOfSize(100000, 100000) : std::string(64, '\0');
        cases.push_back(
            {filter,
             Directory.Write(std::string(filter) + "-bomb.pdf",
                             PagesSharingOneXObject(4, ImageStream(100000, 100000, 1, filter, data))),
             {},
             {"#1" + bombReason, "#2" + bombReason, "#3" + bombReason, "#4" + bombReason},
             1});
    }
    // An image whose size is small but whose JBIG2 data declares a page too large.
    cases.push_back({"JBIG2 data larger than its image",
                     Directory.Write("jbig2-data-bomb.pdf",
                                     PagesSharingOneXObject(2, ImageStream(1000, 1000, 1, "JBIG2Decode",
                                                                           Jbig2PageOfSize(100000, 100000)))),
                     {},
                     {"#1: the page holds an image whose data declares 10000000000 pixels, more than the 64 "
                      "million a page may have; skipped",
                      "#2: the page holds an image whose data declares 10000000000 pixels, more than the 64 "
                      "million a page may have; skipped"},
                     1});
    // The same image drawn through a form, as the page's resources may hide it.
    cases.push_back(
        {"an image in a form",
         Directory.Write("form-bomb.pdf",
                         PagesSharingOneXObject(
                             1, Stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << "
                                       "/XObject << /Inner 6 0 R >> >>",
                                       "/Inner Do") +
                                    "\nendobj\n6 0 obj\n" +
                                    ImageStream(100000, 100000, 8, "FlateDecode", std::string(64, '\0')))),
         {},
         {"#1" + bombReason},
         1});

    for (const TReadingCase& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectReading(c, Good);
    }
}

TEST_F(ScanReading, PagesPastTheFilesTimeBudgetAreSkippedWithOneLineAndTheNextFileIsRead)
{
    // A base of a millisecond is spent by the first page of any file below 10 kB. Blank pages
    // keep the files that small.
    TEnvironmentOverride environment;
    environment.Set(std::string(ProductSettings::EnvironmentPrefix) + "INTAKE_FILE_BUDGET_MS", "1");
    const std::string spent =
        ": skipped: reading the file took more than the 0.001 s a file of its size may take";
    const std::vector<TReadingCase> cases = {
        {"the PDF pages after the first",
         Directory.Write("shared.pdf", PagesSharingOneXObject(5, GreyImageStream(BlankPage()))),
         {},
         {"#1: no order code", "#2-5" + spent},
         1},
        {"the last page alone",
         Directory.Write("two.pdf", PagesSharingOneXObject(2, GreyImageStream(BlankPage()))),
         {},
         {"#1: no order code", "#2" + spent},
         1},
    };
    for (const TReadingCase& c : cases) {
        SCOPED_TRACE(c.What);
        struct stat status {};
        ASSERT_EQ(::stat(c.File.c_str(), &status), 0);
        ASSERT_LT(status.st_size, 10 * 1024) << "a larger file has a second more";
        ExpectReading(c, Good);
    }
}

TEST_F(ScanReading, APipeADeviceOrALoopOfLinksIsRefusedAtOnceAndTheRestIsRead)
{
    const std::string pipe = Directory.Path + "named.pdf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string loop = Directory.Path + "loop.pdf";
    ASSERT_EQ(symlink("loop.pdf", loop.c_str()), 0);
    const std::string post = Directory.Path + "post";
    ASSERT_EQ(mkdir(post.c_str(), 0700), 0);
    const std::string postPipe = post + "/pipe.tif";
    ASSERT_EQ(mkfifo(postPipe.c_str(), 0600), 0);
    const std::string postLetter = Directory.Write("post/letter.png", Png(CodePage(SecondOrder)));

    const TRun run = Intake({"scan", pipe, loop, "/dev/null", post, Good});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(Lines(run.Err), (std::vector<std::string>{pipe + ": is a named pipe (FIFO), not a file",
                                                        loop + ": is a loop of symbolic links",
                                                        "/dev/null: is a device, not a file",
                                                        postPipe + ": is a named pipe (FIFO), not a file"}));
    EXPECT_EQ(Sources(run.Out), (std::vector<std::string>{postLetter, Good}));
}

TEST_F(ScanReading, APipeOrALoopOfLinksNamedAsTheStatementIsRefusedAtOnce)
{
    const std::string pipe = Directory.Path + "statement.xml";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string loop = Directory.Path + "loop.xml";
    ASSERT_EQ(symlink("loop.xml", loop.c_str()), 0);

    for (const auto& [statement, reason] : {std::pair{pipe, ": is a named pipe (FIFO), not a file"},
                                            std::pair{loop, ": is a loop of symbolic links"}}) {
        const TRun run = Intake({"match", "--statement", statement, Good});
        EXPECT_EQ(run.Status, 1) << statement;
        EXPECT_EQ(run.Out, "") << statement;
        EXPECT_EQ(Lines(run.Err), std::vector<std::string>{statement + reason});
    }
}

TEST_F(ScanReading, ANameThatIsNoUtf8IsReadAndShownWithItsBytesAsLatin1)
{
    const std::string latin1 = Directory.Write("M\xfcller-\xe9t\xe9.png", Png(CodePage(FirstOrder)));
    const std::string shown = Directory.Path + "M\xc3\xbcller-\xc3\xa9t\xc3\xa9.png";
    const TRun run = Intake({"scan", "--json", latin1});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Lines(run.Out).size(), 1u);
    EXPECT_EQ(run.Out.rfind("{\"source\":\"" + shown + "\",", 0), 0u) << run.Out;

    const TRun blank = Intake({"scan", Directory.Write("Bl\xe4nk.tif", MultiPageTiff({BlankPage()}))});
    EXPECT_EQ(blank.Err, Directory.Path + "Bl\xc3\xa4nk.tif: no order code\n");
}

// The program itself, with the libraries Qt's image plugins load: their complaints about a
// damaged file stay off standard error, where the file gets its one line.
TEST_F(ScanReading, LibrariesAddNoLinesToTheOneForAnUnreadableFile)
{
    const std::string tiff = MultiPageTiff({BlankPage(), BlankPage()});
    const std::string cut = Directory.Write("cut.tif", tiff.substr(0, 300));
    const std::string badDirectory =
        Directory.Write("bad-directory.tif", tiff.substr(0, 8) + "\xff\xff\xff\x7f");
    QProcess process;
    process.start(BELMOTH_INTAKE_PROGRAM,
                  {"scan", QString::fromStdString(cut), QString::fromStdString(badDirectory)});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    const std::vector<std::string> lines = Lines(process.readAllStandardError().toStdString());
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind(cut + ": ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind(badDirectory + ": ", 0), 0u) << lines[1];
}

} // namespace
