#pragma once

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <string>
#include <vector>

// The paragraphs of a document as plain text; line breaks inside a paragraph stay U+2028.
inline std::vector<QString> Paragraphs(const QTextDocument& document)
{
    std::vector<QString> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs.push_back(block.text());
    return paragraphs;
}

// The character format where the given text starts.
inline QTextCharFormat FormatOf(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().text().contains(text))
                return fragment.fragment().charFormat();
    return {};
}

inline QTextBlockFormat BlockFormatOf(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().contains(text))
            return block.blockFormat();
    return {};
}
