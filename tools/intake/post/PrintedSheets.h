#pragma once

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

// A4 pages drawn in millimetres from the sheet's top left corner, as PostLayout gives them,
// into a PDF kept in memory until it is written whole. Text is set in Liberation Sans (the
// vendor's package depends on it), so that every computer prints the same lines.
class TPrintedSheets {
public:
    explicit TPrintedSheets(const QString& title);
    TPrintedSheets(const TPrintedSheets&) = delete;
    TPrintedSheets& operator=(const TPrintedSheets&) = delete;
    ~TPrintedSheets();

    // Ends the page drawn and starts the next; the first page is there from the start.
    void NewPage();

    static QFont Font(double points, bool bold = false);
    // From one line's top to the next's, in millimetres.
    double LineHeight(const QFont& font) const;
    double TextWidth(const QString& text, const QFont& font) const;
    // The line with its top at top.
    void DrawLine(const QString& text, double left, double top, const QFont& font);
    void DrawRule(double left, double top, double right, double bottom, double width);

    // The text in lines of at most width, each line of the text on lines of its own, broken
    // at blanks, and a word wider than the whole width within it: nothing is ever cut. A
    // line's leading blanks (an indented code) stay.
    QStringList Wrapped(const QString& text, const QFont& font, double width) const;

    // The PDF's bytes; empty with the cause in error when it could not be made.
    std::string Finish(std::string& error);

private:
    double Device(double millimetres) const;

    QByteArray Bytes;
    QBuffer Buffer{&Bytes};
    std::unique_ptr<QPdfWriter> Writer;
    QPainter Painter;
};
