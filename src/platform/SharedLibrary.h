#pragma once
#include <string>
// A system library loaded on first use (dlopen), closed with its owner.
class TSharedLibrary {
public:
    explicit TSharedLibrary(std::string soname); // dlopen(RTLD_NOW | RTLD_LOCAL); throws Exception naming the
                                                 // library when it cannot be loaded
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
