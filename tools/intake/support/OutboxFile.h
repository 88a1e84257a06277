#pragma once

#include <string>

// Writes a file the run makes for the vendor (a message, a letter to print) under its name in
// the outbox, making the outbox when it is missing; readable by the owner alone, as it holds a
// customer's data and a registration code. A file half written never takes the place of the
// name. Empty when written, else one line naming the outbox or the file and the cause.
std::string WriteOutboxFile(const std::string& outbox, const std::string& path, const std::string& bytes);
