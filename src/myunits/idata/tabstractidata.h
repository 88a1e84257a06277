#pragma once

#include <string>
#include <vector>

// Desktop queries shared by the whole program. Directories end in the path separator,
// so callers append a file name directly. Paths are the file system's bytes, never 1252 text.

std::string GetProgramDirectory();
std::string GetInstallPath();

// The user-scope store that stands in for HKEY_CURRENT_USER.
enum class TRegistryRoot { CurrentUser };
std::string ReadRegistryString(TRegistryRoot root, const std::string& keyPath, const std::string& valueName);
// The same value taken as a path, in the file system's bytes rather than the system's text.
std::string ReadRegistryPath(TRegistryRoot root, const std::string& keyPath, const std::string& valueName);

std::string ReplaceAll(const std::string& text, const std::string& pattern, const std::string& replacement);

// The directory part of a file name, by the rule of the class library: up to the last
// separator, which is kept only where it marks a root ("/", "//").
std::string ExtractFileDir(const std::string& fileName);

// Steps of GetProgramDirectory after the executable's name is known: its long form, the
// registered install path when the name cannot be resolved, then its directory part.
std::string GetProgramDirectoryOf(const std::string& moduleName);

// Browser hand-off.

// A piece of a browser address. The address's own pieces carry its structure: the "?", and the
// "&" and "=" that separate keys and values. The customer's text is only ever the content of a
// value, so an "&" the customer typed is sent as %26 and never ends the value it stands in.
struct TAddressPiece {
    std::string Text;
    bool IsCustomerText = false;

    bool operator==(const TAddressPiece&) const = default;
};
using TAddressPieces = std::vector<TAddressPiece>;

// The address as one text, as it is stored and shown.
std::string JoinAddressPieces(const TAddressPieces& address);

// Percent-encodes the values of the query, byte by byte: everything up to the first "=" and every
// key after an "&" passes unchanged; inside a value only "A" to "z" and the digits pass, every
// other byte becomes "%" and two upper-case hexadecimal digits. An "&" in the text ends a value.
std::string EncodeQueryValues(const std::string& address);
// The same, except that an "&" of the customer's is always sent as %26 and ends nothing.
std::string EncodeQueryValues(const TAddressPieces& address);

// The request to start the browser by hand and type the address in, which the message shows
// below it: German for the language code 2000 and English otherwise.
std::string GetBrowserFailureText(int languageCode);

// Encodes the address and hands it to the desktop's opener, which starts the customer's browser.
// Only "http://" and "https://" addresses, in any letter case, are handed over: an affiliate's
// file must not make the program open a file, start a program or use another scheme. A refused
// address, an opener that cannot be started and one that reports failure show the message in
// the product's language, the address whole and ready to copy, unless quiet. Returns when the
// opener has ended or, if it waits for the browser it started, after a few seconds: true when
// a browser took the address.
bool OpenUrl(const std::string& address, bool quiet);
bool OpenUrl(const TAddressPieces& address, bool quiet);
