/*
 * Draws a run's letters one after another into one PDF, each starting on a page of its own. For
 * each letter a TLetterPage first does what can fail, the address and the sender's line, and then
 * draws the marks, the details and the filled template. The first letter that fails ends the work:
 * nothing of the PDF is returned, and error names the order.
 */
#include "RegistrationLetters.h"

#include "AddressFit.h"
#include "OrderMail.h"
#include "PostLayout.h"
#include "PostLetterTemplate.h"
#include "PostalAddress.h"
#include "PrintedSheets.h"

#include <QDateTime>
#include <QLocale>

namespace {

// The sender's line is small print; it gets smaller, down to what can still be read, to fit
// the window's width on one line.
constexpr double SenderLargest = 7;
constexpr double SenderSmallest = 5;
// Halves are exact in a double, so the loop that counts down by them tries 7, 6.5, 6, 5.5 and also
// 5.
constexpr double SenderStep = 0.5;
constexpr double FoldMarkFrom = PostLayout::UnprintedEdge;
constexpr double FoldMarkLength = 4;

// The locales are named outright, so the month's name follows the letter's language and not the
// computer's settings.
QString LetterDate(std::time_t now, bool english)
{
    const QDate date = QDateTime::fromSecsSinceEpoch(now).date();
    return english
               ? "Date: " + QLocale(QLocale::English, QLocale::UnitedKingdom).toString(date, "d MMMM yyyy")
               : "Datum: " + QLocale(QLocale::German, QLocale::Germany).toString(date, "d. MMMM yyyy");
}

// One letter, drawn from the page that is current when Draw is called. It keeps references to the
// sheets and the letter, so both must outlive it.
class TLetterPage {
public:
    // Any language but "en" gets the German date and sender's country.
    TLetterPage(TPrintedSheets& sheets, const TLetterToPrint& letter, std::time_t now)
        : Sheets(sheets), Letter(letter), Now(now), English(OrderLanguage(letter.Order->Order) == "en")
    {
    }

    bool Draw(std::string& problem)
    {
        // An address without lines is a failure, with the cause in problem; the sender's line is
        // then not tried.
        const QStringList address = WindowAddressLines(Sheets, Letter.Order->Order, problem);
        if (address.isEmpty() || !DrawSender(problem))
            return false;
        DrawMarks();
        DrawLines(address, PostLayout::RecipientZone.Left, PostLayout::RecipientZone.Top, AddressFont());
        QStringList details = VendorLines(English);
        // The empty entry leaves a line free between the vendor's details and the date.
        details << QString() << LetterDate(Now, English);
        DrawLines(details, PostLayout::InformationBlock.Left, PostLayout::InformationBlock.Top,
                  TPrintedSheets::Font(9));
        DrawText();
        return true;
    }

private:
    bool DrawSender(std::string& problem)
    {
        const QString sender = SenderLine(English);
        // The largest size at which the line fits the zone's 85 - 2 * 5 = 75 mm is taken.
        for (double points = SenderLargest; points >= SenderSmallest; points -= SenderStep) {
            const QFont font = TPrintedSheets::Font(points);
            if (Sheets.TextWidth(sender, font) <= PostLayout::ReturnZone.Width) {
                const double top = PostLayout::ReturnZone.Top +
                                   (PostLayout::ReturnZone.Height - Sheets.LineHeight(font)) / 2;
                Sheets.DrawLine(sender, PostLayout::ReturnZone.Left, top, font);
                return true;
            }
        }
        problem =
            "the vendor's sender line \"" + sender.toStdString() + "\" is too long for an envelope's window";
        return false;
    }

    // The fold marks run from 5 to 9 mm off the left edge. The punch mark is twice as long, to 13
    // mm, which tells it from them.
    void DrawMarks()
    {
        for (const double fold : PostLayout::FoldMarks)
            Sheets.DrawRule(FoldMarkFrom, fold, FoldMarkFrom + FoldMarkLength, fold, 0.2);
        Sheets.DrawRule(FoldMarkFrom, PostLayout::PunchMark, FoldMarkFrom + 2 * FoldMarkLength,
                        PostLayout::PunchMark, 0.2);
    }

    // Returns the top for a line after the last one, so that the caller can go on below; without
    // lines that is the top it was given.
    double DrawLines(const QStringList& lines, double left, double top, const QFont& font)
    {
        for (const QString& line : lines) {
            Sheets.DrawLine(line, left, top, font);
            top += Sheets.LineHeight(font);
        }
        return top;
    }

    // The subject, then the body, running over to further pages where it is long.
    void DrawText()
    {
        const TPostLetterText text =
            FillPostLetter(Letter.Template, Letter.Order->Order, Letter.Order->RegistrationCode);
        const QFont subjectFont = TPrintedSheets::Font(11, true);
        const QFont bodyFont = TPrintedSheets::Font(10);
        double top = PostLayout::SubjectTop;
        QStringList lines =
            Sheets.Wrapped(QString::fromStdString(text.Subject), subjectFont, PostLayout::TextWidth);
        // Leaves one line of the body's height free below the subject, however many lines the
        // subject took.
        top = DrawLines(lines, PostLayout::TextLeft, top, subjectFont) + Sheets.LineHeight(bodyFont);
        for (const QString& line :
             Sheets.Wrapped(QString::fromStdString(text.Body), bodyFont, PostLayout::TextWidth)) {
            // Tested before each line is drawn, so no line of the body reaches below 297 - 20 =
            // 277 mm. A further page carries the text alone, from 20 mm down.
            if (top + Sheets.LineHeight(bodyFont) > PostLayout::TextBottom) {
                Sheets.NewPage();
                top = PostLayout::FurtherPageTop;
            }
            Sheets.DrawLine(line, PostLayout::TextLeft, top, bodyFont);
            top += Sheets.LineHeight(bodyFont);
        }
    }

    TPrintedSheets& Sheets;
    const TLetterToPrint& Letter;
    std::time_t Now;
    bool English;
};

} // namespace

std::string RegistrationLettersPdf(const std::vector<TLetterToPrint>& letters, std::time_t now,
                                   std::string& error)
{
    TPrintedSheets sheets(QStringLiteral("Registration letters"));
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Starts a new page after wherever the letter before ended, be it its first page or one
        // its text ran over to.
        if (i > 0)
            sheets.NewPage();
        std::string problem;
        if (!TLetterPage(sheets, letters[i], now).Draw(problem)) {
            error = letters[i].Order->Name + ": " + problem;
            return "";
        }
    }
    return sheets.Finish(error);
}
