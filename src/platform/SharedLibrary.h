#pragma once
#include <string>
// A system library loaded on first use (dlopen). It stays mapped until the process ends: libraries such
// as libcups keep caches and per-thread state that outlive their last call, and unmapping them under
// that state would leave dangling code and data behind.
class TSharedLibrary {
public:
    // dlopen(RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE); throws Exception naming the library when it
    // cannot be loaded.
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
    void* Symbol(const char* name) const; // dlsym; throws Exception naming library and symbol when missing
    std::string m_soname;
    void* m_handle;
};
