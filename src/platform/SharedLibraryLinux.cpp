/*
 * Loads a library with dlopen() on construction and looks up its symbols by name, turning failures
 * into exceptions that carry the loader's own text.
 */
#include "SharedLibrary.h"

#include "Exceptions.h"

#include <utility>

#include <dlfcn.h>

const char* const QrEncodeLibraryName = "libqrencode.so.4";

namespace {

// dlerror() clears its text once read, so this is called once per failure.
std::string LastLoaderError()
{
    const char* error = ::dlerror();
    return error != nullptr ? std::string(": ") + error : std::string();
}

} // namespace

TSharedLibrary::TSharedLibrary(std::string soname)
    : m_soname(std::move(soname)), m_handle(::dlopen(m_soname.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
{
    if (m_handle == nullptr)
        throw Exception("Cannot load the library " + m_soname + LastLoaderError());
}

TSharedLibrary::~TSharedLibrary()
{
    ::dlclose(m_handle);
}

void* TSharedLibrary::Symbol(const char* name) const
{
    ::dlerror();
    // With older errors cleared above, a text appended below belongs to this lookup.
    void* symbol = ::dlsym(m_handle, name);
    if (symbol == nullptr)
        throw Exception("The library " + m_soname + " lacks " + name + LastLoaderError());
    return symbol;
}
