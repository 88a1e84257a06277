#include "HostLookup.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// What the caller and the resolver's thread share; whichever of them ends last frees it.
struct TLookup {
    std::mutex Mutex;
    std::condition_variable Answered;
    bool Done = false;
    std::vector<THostAddress> Addresses;
};

std::vector<THostAddress> Resolve(const std::string& host, const std::string& service,
                                  const THostResolver& resolver)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    std::vector<THostAddress> addresses;
    if (resolver(host.c_str(), service.c_str(), &hints, &found) != 0)
        return addresses;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_addr == nullptr || entry->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        THostAddress address;
        std::memcpy(&address.Address, entry->ai_addr, entry->ai_addrlen);
        address.Length = entry->ai_addrlen;
        addresses.push_back(address);
    }
    ::freeaddrinfo(found);
    return addresses;
}

} // namespace

std::optional<std::vector<THostAddress>>
LookUpHost(const std::string& host, int port, std::chrono::milliseconds patience, THostResolver resolver)
{
    auto lookup = std::make_shared<TLookup>();
    std::thread([lookup, host, service = std::to_string(port), resolver = std::move(resolver)] {
        std::vector<THostAddress> addresses = Resolve(host, service, resolver);
        const std::lock_guard<std::mutex> lock(lookup->Mutex);
        lookup->Addresses = std::move(addresses);
        lookup->Done = true;
        lookup->Answered.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(lookup->Mutex);
    if (!lookup->Answered.wait_for(lock, patience, [&lookup] { return lookup->Done; }))
        return std::nullopt;
    return std::move(lookup->Addresses);
}
