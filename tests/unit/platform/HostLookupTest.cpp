/*
 * Checks the three outcomes of LookUpHost: addresses, an answer without any address, and no answer
 * in time. An empty optional stands for the last alone; a name that is unknown gives an optional
 * holding an empty list. The second and third tests hand in a resolver of their own, so their
 * result does not depend on a network.
 */
#include "HostLookup.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <future>

using namespace std::chrono_literals;

TEST(HostLookup, ANumericAddressIsItselfWithThePort)
{
    const auto addresses = LookUpHost("127.0.0.1", 8631, 10s);
    ASSERT_TRUE(addresses.has_value());
    ASSERT_EQ(addresses->size(), 1u);
    // The address is kept in the general socket form and read here as IPv4. Port and address are
    // in network byte order, hence ntohs and ntohl before comparing.
    const auto& address = reinterpret_cast<const sockaddr_in&>(addresses->front().Address);
    EXPECT_EQ(address.sin_family, AF_INET);
    EXPECT_EQ(ntohs(address.sin_port), 8631);
    EXPECT_EQ(ntohl(address.sin_addr.s_addr), INADDR_LOOPBACK);
    EXPECT_EQ(addresses->front().Length, sizeof(sockaddr_in));
}

TEST(HostLookup, ANameTheResolverDoesNotKnowHasNoAddress)
{
    const auto addresses =
        LookUpHost("printer.invalid", 631, 10s,
                   [](const char*, const char*, const addrinfo*, addrinfo**) { return EAI_NONAME; });
    ASSERT_TRUE(addresses.has_value());
    EXPECT_TRUE(addresses->empty());
}

// A resolver that hangs does not hold the caller beyond its patience: the lookup returns while
// the resolver is still blocked, and the resolver's late end harms nothing.
TEST(HostLookup, AResolverThatDoesNotAnswerInTimeIsLeftBehind)
{
    // The resolver holds its own copy of the shared future but reaches the other promise by
    // reference, so this test must outlast it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> ended;
    std::future<void> resolverEnded = ended.get_future();
    const auto addresses =
        LookUpHost("printer.example", 631, 50ms,
                   [released, &ended](const char*, const char*, const addrinfo*, addrinfo**) {
                       released.wait();
                       ended.set_value();
                       return EAI_AGAIN;
                   });
    EXPECT_FALSE(addresses.has_value());
    // Released only after the lookup has returned: a lookup that waited for its resolver would
    // never get here. The wait below then keeps the promise alive until the resolver has
    // signalled.
    release.set_value();
    resolverEnded.wait();
}
