/*
 * Rebuilds a message with one text part as multipart/mixed with a PDF as the second part. The
 * headers are sorted line by line: those describing the content move into the text part, the
 * others stay on top. The body is then copied unchanged and the PDF follows as base64 lines.
 */
#include "MailAttachment.h"

#include <QByteArray>

#include <cctype>

namespace {

// Neither quoted-printable (which writes "=" as "=3D") nor base64 ever writes "=_", so no line
// of the parts can be the boundary.
constexpr std::string_view Boundary = "=_invoice_attached";

// The names to compare with must be in lower case, as only the line's characters are lowered.
bool IsContentHeader(std::string_view line)
{
    const auto startsWith = [line](std::string_view name) {
        if (line.size() < name.size())
            return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(line[i])) != name[i])
                return false;
        return true;
    };
    return startsWith("content-type:") || startsWith("content-transfer-encoding:");
}

std::string Base64Lines(std::string_view bytes)
{
    const QByteArray encoded = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64();
    std::string lines;
    // 76 characters carry 57 bytes: 100 bytes become 136 characters, in lines of 76 and 60.
    for (qsizetype start = 0; start < encoded.size(); start += 76)
        lines += encoded.mid(start, 76).toStdString() + "\r\n";
    return lines;
}

} // namespace

std::string WithPdfAttachment(std::string_view message, std::string_view pdf, std::string_view fileName)
{
    const std::size_t headersEnd = message.find("\r\n\r\n");
    // The message must hold a blank line, from which both offsets count. The 2 keeps the last
    // header's own CR LF, so the loop below finds a line end for each header.
    const std::string_view headers = message.substr(0, headersEnd + 2);
    const std::string_view body = message.substr(headersEnd + 4);
    std::string kept;
    std::string content;
    // A header's continuation lines go with it.
    bool inContent = false;
    for (std::size_t start = 0; start < headers.size();) {
        const std::size_t end = headers.find("\r\n", start) + 2;
        const std::string_view line = headers.substr(start, end - start);
        if (!line.starts_with(' ') && !line.starts_with('\t'))
            inContent = IsContentHeader(line);
        (inContent ? content : kept) += line;
        start = end;
    }
    const std::string boundary(Boundary);
    std::string mixed = kept;
    mixed += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    // The line break before a boundary belongs to the boundary: the text keeps its own last one.
    mixed += "--" + boundary + "\r\n" + content + "\r\n" + std::string(body) + "\r\n";
    mixed += "--" + boundary + "\r\n";
    mixed += "Content-Type: application/pdf; name=\"" + std::string(fileName) + "\"\r\n";
    mixed += "Content-Transfer-Encoding: base64\r\n";
    mixed += "Content-Disposition: attachment; filename=\"" + std::string(fileName) + "\"\r\n\r\n";
    // The base64 ends in CR LF, which puts the closing boundary at the start of a line.
    mixed += Base64Lines(pdf);
    mixed += "--" + boundary + "--\r\n";
    return mixed;
}
