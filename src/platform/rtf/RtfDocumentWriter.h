#pragma once

#include "RtfFormatting.h"

#include <QColor>
#include <QString>
#include <QTextCursor>

#include <map>
#include <vector>

class QImage;
class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;

// Builds the document from the reader's text runs and paragraph marks. Runs of equal
// formatting are collected and inserted together.
class RtfDocumentWriter {
public:
    explicit RtfDocumentWriter(QTextDocument& document);

    void SetDefaultFont(int number) { DefaultFont = number; }
    void AddFont(int number, const QString& family);
    // An invalid colour is the table's "automatic" entry.
    void AddColour(const QColor& colour);

    void AppendText(const QString& text, const RtfCharacterFormat& format);
    void EndParagraph(const RtfParagraphFormat& paragraph, const RtfCharacterFormat& character);
    void BreakPage(const RtfParagraphFormat& paragraph, const RtfCharacterFormat& character);
    // The image as a resource of the document, shown at the given size on paper.
    void InsertImage(const QImage& image, long long widthTwips, long long heightTwips,
                     const RtfCharacterFormat& format);
    void Finish(const RtfParagraphFormat& paragraph);

private:
    void Flush();
    void ApplyBlockFormat(const RtfParagraphFormat& paragraph);
    QTextCharFormat CharFormat(const RtfCharacterFormat& format) const;
    const QColor* Colour(int index) const;

    QTextCursor Cursor;
    QString Pending;
    RtfCharacterFormat PendingFormat;
    std::map<int, QString> Fonts;
    std::vector<QColor> Colours;
    int DefaultFont = 0;
    bool PageBreakBeforeBlock = false;
    int ImageCount = 0;
};
