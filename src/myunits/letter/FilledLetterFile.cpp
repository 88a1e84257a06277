/*
 * Writes a filled order letter to a file that lives as long as the object returned for it. The
 * template is read and filled first, then a directory is opened: the user's cache directory or,
 * failing that, one temporary directory shared by the run. The letter's name is also noted with
 * the temporary directory's keeper, which deletes what is left there at the end, and the letter's
 * destructor deletes the file and takes the name off again.
 */
#include "FilledLetterFile.h"

#include "CheckedDirectory.h"
#include "Exceptions.h"
#include "LetterTemplateFile.h"
#include "LineFile.h"
#include "OrderLetterFilling.h"
#include "ProductSettings.h"
#include "UserFolders.h"

#include <optional>
#include <set>
#include <utility>

namespace {

std::string LetterName(const std::string& templatePath)
{
    const std::size_t separator = templatePath.find_last_of('/');
    const std::string name =
        separator == std::string::npos ? templatePath : templatePath.substr(separator + 1);
    // "order.rtf" becomes "order.tmp"; a name shorter than three characters becomes just "tmp".
    return name.substr(0, name.size() >= 3 ? name.size() - 3 : 0) + "tmp";
}

// The start of the letter's own name: the letter name before its "tmp"; the random part and
// ".tmp" follow.
std::string UniqueLetterPrefix(const std::string& templatePath)
{
    const std::string name = LetterName(templatePath);
    // LetterName always ends in "tmp", so the subtraction cannot go below zero.
    return name.substr(0, name.size() - 3);
}

// The fallback when the cache directory cannot be used: one fresh private directory for the
// whole run, made again if it disappears, and removed with its letters when the program ends.
class TRunTemporaryDirectory {
public:
    TRunTemporaryDirectory() = default;
    TRunTemporaryDirectory(const TRunTemporaryDirectory&) = delete;
    TRunTemporaryDirectory& operator=(const TRunTemporaryDirectory&) = delete;
    ~TRunTemporaryDirectory() { Remove(); }

    std::optional<TCheckedDirectory> Open()
    {
        if (!Path.empty()) {
            if (std::optional<TCheckedDirectory> directory =
                    TCheckedDirectory::Open(Path, TCheckedDirectory::TMissingLevels::Fail))
                return directory;
            // The known directory no longer opens, so its path is dropped and a new directory is
            // made below.
            Remove();
        }
        const std::string made =
            MakePrivateTemporaryDirectory(std::string(ProductSettings::ShortName) + "-letter-");
        if (made.empty())
            return std::nullopt;
        std::optional<TCheckedDirectory> directory =
            TCheckedDirectory::Open(made, TCheckedDirectory::TMissingLevels::Fail);
        if (!directory) {
            // Path is not set yet, so the destructor would not know of this directory; it has to
            // be removed here.
            RemoveEmptyDirectory(made);
            return std::nullopt;
        }
        Path = made;
        return directory;
    }

    void Remember(const std::string& letterName) { LetterNames.insert(letterName); }
    void Forget(const std::string& letterName) { LetterNames.erase(letterName); }

private:
    void Remove()
    {
        if (Path.empty())
            return;
        // Files are deleted only through a directory that opens and passes its check again. If it
        // does not, nothing is deleted and the path is merely forgotten.
        if (const std::optional<TCheckedDirectory> directory =
                TCheckedDirectory::Open(Path, TCheckedDirectory::TMissingLevels::Fail)) {
            // The letters go first, since only an empty directory can be removed.
            for (const std::string& name : LetterNames)
                directory->RemoveFile(name);
            RemoveEmptyDirectory(Path);
        }
        Path.clear();
    }

    std::string Path;
    std::set<std::string> LetterNames;
};

TRunTemporaryDirectory& RunTemporaryDirectory()
{
    // Built at first use and destroyed at normal program end, which is when the directory is
    // removed.
    static TRunTemporaryDirectory directory;
    return directory;
}

// Decided anew at every Finish: a directory removed meanwhile is made again, and a level
// swapped meanwhile is noticed.
std::optional<TCheckedDirectory> OpenFilledLetterDirectory()
{
    // An empty cache path means that no home is known; this and a directory that fails to open
    // both lead to the temporary one.
    if (const std::string cache = UserCacheDirectory(); !cache.empty()) {
        if (std::optional<TCheckedDirectory> directory =
                TCheckedDirectory::Open(cache, TCheckedDirectory::TMissingLevels::Create))
            return directory;
    }
    return RunTemporaryDirectory().Open();
}

// Where the letter should have gone when no directory can be used, for the message.
std::string UnusableLetterPath(const std::string& name)
{
    const std::string cache = UserCacheDirectory();
    return (cache.empty() ? TemporaryBase() : cache) + "/" + name;
}

} // namespace

std::string UserCacheDirectory()
{
    const std::string base = UserCacheBase();
    if (base.empty())
        return {};
    return base + "/" + std::string(ProductSettings::VendorName) + "/" +
           std::string(ProductSettings::AppFolderName);
}

TFilledLetter::TFilledLetter(TCheckedDirectory directory, std::string name)
    : Directory(std::move(directory)), Name(std::move(name))
{
}

// The name is taken out of the source, because an empty name tells its destructor to leave the
// file alone. Otherwise the file would be deleted as soon as the moved-from object went.
TFilledLetter::TFilledLetter(TFilledLetter&& other) noexcept
    : Directory(std::move(other.Directory)), Name(std::exchange(other.Name, std::string()))
{
}

TFilledLetter::~TFilledLetter()
{
    if (Name.empty())
        return;
    Directory.RemoveFile(Name);
    RunTemporaryDirectory().Forget(Name);
}

std::string TFilledLetter::Path() const
{
    return Directory.Path() + "/" + Name;
}

TFilledLetter WriteOrderLetter(const std::string& templatePath, const TOrderLetterValues& values)
{
    const std::string templateText = ReadLetterTemplate(templatePath, values.IsEnglish);
    // Splitting and joining gives the inserted values the same line ends as the rest of the
    // letter.
    const std::string letter = JoinLines(SplitLines(FillOrderLetter(templateText, values)));
    std::optional<TCheckedDirectory> directory = OpenFilledLetterDirectory();
    if (!directory)
        throw Exception("Cannot create file " + UnusableLetterPath(LetterName(templatePath)));
    const std::string name = directory->WriteUniqueFile(UniqueLetterPrefix(templatePath), ".tmp", letter);
    // Done for a letter in the cache directory too; there the name is simply one that the
    // temporary directory does not hold.
    RunTemporaryDirectory().Remember(name);
    return TFilledLetter(std::move(*directory), name);
}
