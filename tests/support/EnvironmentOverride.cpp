/*
 * Each change first puts the variable's earlier state on a list, and the destructor works through
 * that list from the back.
 */
#include "EnvironmentOverride.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>

TEnvironmentOverride::~TEnvironmentOverride()
{
    // Newest first matters for a name changed twice: if it was 1 and is Set to 2 and then 3, the
    // list holds 1 and 2, and undoing backwards ends at 1.
    for (auto saved = Saved.rbegin(); saved != Saved.rend(); ++saved) {
        if (saved->Value)
            qputenv(saved->Name.c_str(), QByteArray::fromStdString(*saved->Value));
        else
            qunsetenv(saved->Name.c_str());
    }
}

void TEnvironmentOverride::Set(const std::string& name, const std::string& value)
{
    Remember(name);
    qputenv(name.c_str(), QByteArray::fromStdString(value));
}

void TEnvironmentOverride::Unset(const std::string& name)
{
    Remember(name);
    qunsetenv(name.c_str());
}

void TEnvironmentOverride::Remember(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    // nullopt marks a variable that did not exist, which is removed again rather than left behind
    // empty.
    Saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
}
