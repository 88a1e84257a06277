/*
 * Runs one command on one file and maps the outcome to exit status 0, 1 or 2. Encrypt, Show and
 * Plain share the same path: ReadFile fetches the text, Loads tries it, and only then is something
 * written to out. Messages and warnings go to err, so redirected output holds the result alone.
 * TAffiliateParameterOverrider decides what counts as loadable and supplies the values for Show
 * and for the warnings.
 */
#include "AffiliateTool.h"

#include "DocumentFile.h"
#include "EncryptedEnvelope.h"
#include "Exceptions.h"
#include "LineFile.h"
#include "ProductSettings.h"
#include "TAffiliateParameterOverrider.h"
#include "WebAddress.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

// The limit stands here in words, while LargestFileText derives it from MaxDocumentFileBytes, so a
// new limit has to be entered here as well.
const std::string HelpText =
    "Usage: " + std::string(ProductSettings::AffiliateCommand) +
    " COMMAND FILE\n"
    "Makes and checks the \"affiliate\" files that the purchase wizard reads from its program\n"
    "directory. The product's affiliate key is built into this tool; it is used, never shown.\n"
    "\n"
    "Commands:\n"
    "  encrypt PLAIN  Checks that the plain affiliate document in the file PLAIN loads as the\n"
    "                 wizard loads it and prints its encrypted form (\"enc10\" and the\n"
    "                 ciphertext) on standard output, ready to be saved as \"affiliate\". Warns\n"
    "                 as show does about an order site that the wizard will not open.\n"
    "                 Refuses a document whose encrypted file would be larger than the 64 KiB\n"
    "                 that the wizard reads.\n"
    "  show FILE      Loads FILE, plain or encrypted, exactly as the wizard does and prints the\n"
    "                 five values, one key=value line each: germanordersite, englishordersite,\n"
    "                 manualgermanordersite, manualenglishordersite, trackingid. Warns on\n"
    "                 standard error about an order site that is not an http:// or https://\n"
    "                 address, which the wizard will not open.\n"
    "  plain FILE     Prints the plain document of FILE, decrypted when it is encrypted, provided\n"
    "                 it loads as the wizard loads it.\n"
    "  --help         Prints this text.\n"
    "\n"
    "Printed values and documents write a backslash, DEL and bytes below 32 as \\xHH, so that\n"
    "every value stays on its line and nothing reaches the terminal as a control sequence.\n"
    "\n"
    "A file is read as the wizard reads it: only a regular file of at most 64 KiB, every run\n"
    "of blanks and line breaks counting as one space. Exit status: 0 on success, 1 when the\n"
    "file cannot be read or does not load (the reason on standard error), 2 for a wrong\n"
    "command line.\n";

std::string Key()
{
    return std::string(ProductSettings::AffiliateKey());
}

// The result ends in a slash: conf/affiliate gives conf/, and a bare affiliate, whose parent path
// is empty, gives ./ for the current directory.
std::string DirectoryOf(const std::string& fileName)
{
    const std::string directory = std::filesystem::path(fileName).parent_path().string();
    return directory.empty() ? "./" : directory + "/";
}

// Every value and document stays on its lines and sends nothing to the terminal: control
// bytes, DEL and the backslash itself are written as \xHH.
std::string Printable(const std::string& value)
{
    std::string line;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash becomes \x5C, so a printed \x0A can only stand for a line feed byte and
        // not for those four characters in the value. Bytes from 0x80 up pass unchanged.
        if (byte < 32 || byte == 0x7F || c == '\\') {
            // Backslash, x, two digits and the closing zero fill the five bytes.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        } else {
            line += c;
        }
    }
    return line;
}

// The wizard's limit as the messages name it.
std::string LargestFileText()
{
    return std::to_string(MaxDocumentFileBytes / 1024) + " KiB";
}

// The text is assigned only when the read succeeds; on failure the reason is already on err and
// the caller just returns 1.
bool ReadFile(const std::string& fileName, std::string& text, std::ostream& err)
{
    try {
        text = ReadDocumentFile(fileName);
        return true;
    } catch (const EFileRefused& refusal) {
        // Every reason other than TooLarge is reported as not a regular file, so a new TReason
        // needs a branch of its own.
        err << ProductSettings::AffiliateCommand << ": " << fileName << ": "
            << (refusal.Reason == EFileRefused::TReason::TooLarge
                    ? "larger than " + LargestFileText() + ", more than the wizard reads"
                    : std::string("not a regular file"))
            << "\n";
        return false;
    } catch (const Exception& error) {
        err << ProductSettings::AffiliateCommand << ": " << error.Message() << "\n";
        return false;
    }
}

// Loads the text as the wizard loads the affiliate file; an encrypted text with an empty key,
// like any other failure, does not load.
bool Loads(TAffiliateParameterOverrider& parameters, const std::string& text, const std::string& key)
{
    // A false return and an exception come out alike, so each caller has one message for both.
    try {
        return parameters.LoadFromString(text, key, true);
    } catch (const std::exception&) {
        return false;
    }
}

void WarnUnlessWebAddress(const std::string& fileName, const char* key, const std::string& site,
                          std::ostream& err)
{
    // An empty site passes without a warning, and a warning leaves the exit status as it is.
    if (!site.empty() && !IsWebAddress(site))
        err << ProductSettings::AffiliateCommand << ": warning: " << fileName << ": " << key
            << " is not an http:// or https:// address; the wizard will not open it\n";
}

void WarnAboutOrderSites(const std::string& fileName, const TAffiliateParameterOverrider& parameters,
                         std::ostream& err)
{
    WarnUnlessWebAddress(fileName, "germanordersite", parameters.GermanOrderSite, err);
    WarnUnlessWebAddress(fileName, "englishordersite", parameters.EnglishOrderSite, err);
}

// The file is read once: what is checked is what is encrypted.
int Encrypt(const std::string& fileName, std::ostream& out, std::ostream& err)
{
    std::string document;
    if (!ReadFile(fileName, document, err))
        return 1;
    TAffiliateParameterOverrider check(DirectoryOf(fileName));
    // With the empty key a file that is already encrypted fails here and is not encrypted a second
    // time.
    if (!Loads(check, document, "")) {
        err << ProductSettings::AffiliateCommand << ": " << fileName
            << " is not a plain affiliate document that loads\n";
        return 1;
    }
    // Line breaks are read as spaces, so a file that ends in a newline can leave a blank at the
    // end: "abc " is cut at index 3. For a text of blanks alone npos + 1 is 0 and everything goes.
    document.erase(document.find_last_not_of(' ') + 1);
    // Saved as printed, with its line end, the file must still be one the wizard reads.
    const std::string encrypted = EncryptDocument(document, Key()) + "\n";
    // A size equal to the limit still passes.
    if (encrypted.size() > MaxDocumentFileBytes) {
        err << ProductSettings::AffiliateCommand << ": " << fileName << ": its encrypted form would have "
            << encrypted.size() << " bytes, larger than the " << LargestFileText()
            << " that the wizard and show read\n";
        return 1;
    }
    // Output starts only after the last check, so a refused document leaves out empty.
    out << encrypted;
    WarnAboutOrderSites(fileName, check, err);
    return 0;
}

int Show(const std::string& fileName, std::ostream& out, std::ostream& err)
{
    std::string text;
    if (!ReadFile(fileName, text, err))
        return 1;
    TAffiliateParameterOverrider parameters(DirectoryOf(fileName));
    if (!Loads(parameters, text, Key())) {
        err << ProductSettings::AffiliateCommand << ": " << fileName
            << " does not load: damaged, encrypted under another key, or not an affiliate document\n";
        return 1;
    }
    // Printable guards each value, because a line feed in one would look like the start of another
    // key=value line.
    out << "germanordersite=" << Printable(parameters.GermanOrderSite) << "\n"
        << "englishordersite=" << Printable(parameters.EnglishOrderSite) << "\n"
        << "manualgermanordersite=" << Printable(parameters.ManualGermanOrderSite) << "\n"
        << "manualenglishordersite=" << Printable(parameters.ManualEnglishOrderSite) << "\n"
        << "trackingid=" << Printable(parameters.TrackingId) << "\n";
    WarnAboutOrderSites(fileName, parameters, err);
    return 0;
}

// Prints only a document the wizard would load: a file encrypted under another key decrypts
// to scrambled bytes, which are no document.
int Plain(const std::string& fileName, std::ostream& out, std::ostream& err)
{
    std::string text;
    if (!ReadFile(fileName, text, err))
        return 1;
    TAffiliateParameterOverrider parameters(DirectoryOf(fileName));
    if (!Loads(parameters, text, Key())) {
        err << ProductSettings::AffiliateCommand << ": " << fileName
            << " does not load: damaged, encrypted under another key, or not an affiliate document\n";
        return 1;
    }
    // The loaded parameters serve only as the check; what is printed comes from the text itself,
    // so it shows the whole document and not just the five values.
    out << Printable(IsEncryptedDocument(text) ? DecryptDocument(text, Key()) : text) << "\n";
    return 0;
}

} // namespace

int RunAffiliateTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // Help that was asked for is a result and goes to out with status 0; the same text after a
    // wrong command line goes to err with status 2.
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
    // --help together with a file name also ends here, since it has two arguments.
    err << ProductSettings::AffiliateCommand << ": unknown command " << command << "\n" << HelpText;
    return 2;
}
