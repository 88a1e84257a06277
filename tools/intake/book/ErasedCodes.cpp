#include "ErasedCodes.h"

#include <QByteArray>
#include <QCryptographicHash>

std::string ErasedDigest(std::string_view code)
{
    const QByteArray bytes(code.data(), static_cast<qsizetype>(code.size()));
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

void KeepErasedCode(TSqliteDatabase& database, std::string_view code, long long orderId)
{
    TSqliteStatement keep(database, "INSERT OR IGNORE INTO erased_codes (digest, order_id) VALUES (?1, ?2)");
    keep.Bind(1, ErasedDigest(code)).Bind(2, orderId).Step();
}

long long OrderOfErasedCode(TSqliteDatabase& database, std::string_view code)
{
    TSqliteStatement find(database, "SELECT order_id FROM erased_codes WHERE digest = ?1");
    find.Bind(1, ErasedDigest(code));
    return find.Step() ? find.Number(0) : 0;
}

std::string ErasedEntryIdentity(std::string_view identity)
{
    return "Erased " + ErasedDigest(identity);
}
