#include "AffiliateTool.h"

#include "DocumentFile.h"
#include "EncryptedEnvelope.h"
#include "Exceptions.h"
#include "ProductSettings.h"
#include "TAffiliateParameterOverrider.h"

#include <cstdio>
#include <filesystem>

namespace {

const char* const HelpText =
    "Usage: belmoth-affiliate COMMAND FILE\n"
    "Makes and checks the \"affiliate\" files that the purchase wizard reads from its program\n"
    "directory. The product's affiliate key is built into this tool; it is used, never shown.\n"
    "\n"
    "Commands:\n"
    "  encrypt PLAIN  Checks that the plain affiliate document in the file PLAIN loads as the\n"
    "                 wizard loads it and prints its encrypted form (\"enc10\" and the\n"
    "                 ciphertext) on standard output, ready to be saved as \"affiliate\".\n"
    "  show FILE      Loads FILE, plain or encrypted, exactly as the wizard does and prints the\n"
    "                 five values, one key=value line each: germanordersite, englishordersite,\n"
    "                 manualgermanordersite, manualenglishordersite, trackingid. A backslash\n"
    "                 and bytes below 32 in a value are written as \\xHH so that every value\n"
    "                 stays on its line.\n"
    "  plain FILE     Prints the plain document of FILE: decrypted when it is encrypted, as it\n"
    "                 stands otherwise.\n"
    "  --help         Prints this text.\n"
    "\n"
    "A file is read as the wizard reads it: every run of blanks and line breaks counts as one\n"
    "space. Exit status: 0 on success, 1 when the file cannot be read or does not load (the\n"
    "reason on standard error), 2 for a wrong command line.\n";

std::string Key()
{
    return std::string(ProductSettings::AffiliateKey());
}

std::string DirectoryOf(const std::string& fileName)
{
    const std::string directory = std::filesystem::path(fileName).parent_path().string();
    return directory.empty() ? "./" : directory + "/";
}

std::string OnOneLine(const std::string& value)
{
    std::string line;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        } else {
            line += c;
        }
    }
    return line;
}

bool Readable(const std::string& fileName, std::ostream& err)
{
    try {
        ReadDocumentFile(fileName);
        return true;
    } catch (const Exception& error) {
        err << "belmoth-affiliate: " << error.Message() << "\n";
        return false;
    }
}

int Encrypt(const std::string& fileName, std::ostream& out, std::ostream& err)
{
    if (!Readable(fileName, err))
        return 1;
    TAffiliateParameterOverrider check(DirectoryOf(fileName));
    if (!check.LoadFromFile(fileName, "")) {
        err << "belmoth-affiliate: " << fileName << " is not a plain affiliate document that loads\n";
        return 1;
    }
    std::string document = ReadDocumentFile(fileName);
    document.erase(document.find_last_not_of(' ') + 1);
    out << EncryptDocument(document, Key()) << "\n";
    return 0;
}

int Show(const std::string& fileName, std::ostream& out, std::ostream& err)
{
    if (!Readable(fileName, err))
        return 1;
    TAffiliateParameterOverrider parameters(DirectoryOf(fileName));
    if (!parameters.LoadFromFile(fileName, Key())) {
        err << "belmoth-affiliate: " << fileName
            << " does not load: damaged, encrypted under another key, or not an affiliate document\n";
        return 1;
    }
    out << "germanordersite=" << OnOneLine(parameters.GermanOrderSite) << "\n"
        << "englishordersite=" << OnOneLine(parameters.EnglishOrderSite) << "\n"
        << "manualgermanordersite=" << OnOneLine(parameters.ManualGermanOrderSite) << "\n"
        << "manualenglishordersite=" << OnOneLine(parameters.ManualEnglishOrderSite) << "\n"
        << "trackingid=" << OnOneLine(parameters.TrackingId) << "\n";
    return 0;
}

int Plain(const std::string& fileName, std::ostream& out, std::ostream& err)
{
    if (!Readable(fileName, err))
        return 1;
    const std::string text = ReadDocumentFile(fileName);
    if (!IsEncryptedDocument(text)) {
        out << text << "\n";
        return 0;
    }
    const std::string plain = DecryptDocument(text, Key());
    if (plain.empty()) {
        err << "belmoth-affiliate: " << fileName << " does not decrypt: damaged or not encrypted\n";
        return 1;
    }
    out << plain << "\n";
    return 0;
}

} // namespace

int RunAffiliateTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << HelpText;
        return 0;
    }
    if (arguments.size() != 2) {
        err << HelpText;
        return 2;
    }
    const std::string& command = arguments[0];
    if (command == "encrypt")
        return Encrypt(arguments[1], out, err);
    if (command == "show")
        return Show(arguments[1], out, err);
    if (command == "plain")
        return Plain(arguments[1], out, err);
    err << "belmoth-affiliate: unknown command " << command << "\n" << HelpText;
    return 2;
}
