#pragma once

#include "Assertion.h"
#include "FatalMessage.h"

// Makes T a process-wide single instance that its owner creates and destroys explicitly.
// T derives publicly from Singleton<T>; wrong wiring is a fatal programming error.
template <typename T>
class Singleton {
public:
    Singleton()
    {
        if (ms_Singleton) {
            ShowFatalMessage("Singleton already created in Singleton::GetSingleton", "Fatal Error");
            BreakIntoDebugger();
        }
        BELMOTH_ASSERT(!ms_Singleton);
        ms_Singleton = this;
    }

    ~Singleton()
    {
        BELMOTH_ASSERT(ms_Singleton);
        ms_Singleton = nullptr;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& GetSingleton()
    {
        if (!ms_Singleton) {
            ShowFatalMessage("No Singleton created in Singleton::GetSingleton", "Fatal Error");
            BreakIntoDebugger();
            BELMOTH_ASSERT(0);
        }
        BELMOTH_ASSERT(ms_Singleton);
        return static_cast<T&>(*ms_Singleton);
    }

private:
    // Held as the base: T is not yet constructed when its base registers it.
    static inline Singleton* ms_Singleton = nullptr;
};
