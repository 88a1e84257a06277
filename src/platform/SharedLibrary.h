#pragma once
#include <string>

// The QR code library's file name on this platform.
extern const char* const QrEncodeLibraryName;

// A system library loaded on first use (dlopen, LoadLibraryW). It stays mapped until the process ends:
// libraries such as libcups keep caches and per-thread state that outlive their last call, and unmapping them
// under that state would leave dangling code and data behind.
class TSharedLibrary {
public:
    // dlopen(RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) on Linux, LoadLibraryW from the program's
    // folder and the system's on Windows; throws Exception naming the library when it cannot be
    // loaded.
    explicit TSharedLibrary(std::string soname);
    ~TSharedLibrary();
    TSharedLibrary(const TSharedLibrary&) = delete;
    TSharedLibrary& operator=(const TSharedLibrary&) = delete;
    template <class TFunction>
    TFunction Function(const char* name) const
    {
        return reinterpret_cast<TFunction>(Symbol(name));
    }

private:
    void* Symbol(const char* name)
        const; // dlsym, GetProcAddress; throws Exception naming library and symbol when missing
    std::string m_soname;
    void* m_handle;
};
