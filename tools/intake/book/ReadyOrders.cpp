#include "ReadyOrders.h"

TReadyOrders::TReadyOrders(TOrderBook& book) : Book(book)
{
    Book.ReadAtOneMoment([&] { Read(); });
    for (const auto& [id, twins] : Ready)
        Start.push_back(id);
}

bool TReadyOrders::Contains(long long id)
{
    Book.ReadAtOneMoment([&] {
        if (!Known || Book.OtherConnectionsVersion() != Version)
            Read();
    });
    return Ready.contains(id);
}

void TReadyOrders::Taken(long long id)
{
    const auto taken = Ready.find(id);
    if (taken == Ready.end())
        return;
    for (const long long twin : taken->second)
        Ready.erase(twin);
    Ready.erase(taken);
}

void TReadyOrders::Forget()
{
    Known = false;
}

void TReadyOrders::Read()
{
    // The version and the listing of one moment, so that a change between them is seen next time.
    Version = Book.OtherConnectionsVersion();
    Ready.clear();
    Book.List(true, [&](const TBookRow& row) { Ready[std::stoll(row.Id)] = row.LikelyDuplicateOf; });
    Known = true;
}
