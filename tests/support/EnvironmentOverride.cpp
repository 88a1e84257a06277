#include "EnvironmentOverride.h"

#include <cstdlib>

TEnvironmentOverride::~TEnvironmentOverride()
{
    for (auto saved = Saved.rbegin(); saved != Saved.rend(); ++saved) {
        if (saved->Value)
            setenv(saved->Name.c_str(), saved->Value->c_str(), 1);
        else
            unsetenv(saved->Name.c_str());
    }
}

void TEnvironmentOverride::Set(const std::string& name, const std::string& value)
{
    Remember(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void TEnvironmentOverride::Unset(const std::string& name)
{
    Remember(name);
    unsetenv(name.c_str());
}

void TEnvironmentOverride::Remember(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    Saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
}
