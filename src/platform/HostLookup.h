#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <netdb.h>
#include <sys/socket.h>

// One address a host name stands for, port included, ready for connect().
struct THostAddress {
    sockaddr_storage Address{};
    socklen_t Length = 0;
};

// The resolver call, getaddrinfo's signature; results it returns are freed with freeaddrinfo.
using THostResolver = std::function<int(const char*, const char*, const addrinfo*, addrinfo**)>;

// The stream addresses of a host at a port, looked up within the patience given: empty when the
// resolver knows no address, nullopt when it has not answered in time. A resolver call cannot be
// interrupted, so one that overruns finishes on its own thread and its answer is dropped.
std::optional<std::vector<THostAddress>> LookUpHost(const std::string& host, int port,
                                                    std::chrono::milliseconds patience,
                                                    THostResolver resolver = ::getaddrinfo);
