#include "SharedLibrary.h"

#include "Exceptions.h"
#include "FileSystemPath.h"

#include <utility>

#include <windows.h>

const char* const QrEncodeLibraryName = "libqrencode.dll";

namespace {

std::string LastLoaderError()
{
    return ": error " + std::to_string(::GetLastError());
}

// The program's folder and the system's only: never the current folder, where a document the
// customer opened may lie beside a planted library of the same name.
HMODULE LoadFromTrustedFolders(const std::string& name)
{
    return ::LoadLibraryExW(NativePath(name).c_str(), nullptr,
                            LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace

TSharedLibrary::TSharedLibrary(std::string soname)
    : m_soname(std::move(soname)), m_handle(LoadFromTrustedFolders(m_soname))
{
    if (m_handle == nullptr)
        throw Exception("Cannot load the library " + m_soname + LastLoaderError());
}

// The library stays mapped until the process ends, as on Linux: unloading it under the state it
// keeps would leave dangling code behind.
TSharedLibrary::~TSharedLibrary() = default;

void* TSharedLibrary::Symbol(const char* name) const
{
    FARPROC symbol = ::GetProcAddress(static_cast<HMODULE>(m_handle), name);
    if (symbol == nullptr)
        throw Exception("The library " + m_soname + " lacks " + name + LastLoaderError());
    return reinterpret_cast<void*>(symbol);
}
