#pragma once

#include <optional>
#include <string>
#include <vector>

// Sets or removes environment variables of the test process for its own lifetime and puts
// back what was there before. Programs the code under test starts inherit the changes.
class TEnvironmentOverride {
public:
    TEnvironmentOverride() = default;
    TEnvironmentOverride(const TEnvironmentOverride&) = delete;
    TEnvironmentOverride& operator=(const TEnvironmentOverride&) = delete;
    ~TEnvironmentOverride();

    void Set(const std::string& name, const std::string& value);
    void Unset(const std::string& name);

private:
    void Remember(const std::string& name);

    struct TSavedVariable {
        std::string Name;
        std::optional<std::string> Value;
    };
    std::vector<TSavedVariable> Saved;
};
