#pragma once

// Scanned order letters and the records of belmoth-intake for the order book's tests.
#include "FileBytes.h"
#include "IntakeRun.h"
#include "QrPicture.h"
#include "TemporaryDirectory.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

struct TBookLetter {
    std::string Reference;
    int Licences = 3;
    std::string Euro = "35.00";
    std::string Dollar = "34.85";
    std::string Payment = "wire-transfer";
    // "email", "postal" or "cd".
    std::string Delivery = "email";
    std::string FirstName = "A";
    std::string LastName = "Customer";
    std::string Zip = "02826";
    std::string Language = "de";
    std::string Date = "2024-05-17";
    std::string Address = "Hauptstr. 1";
    std::string Email = "a@example.com";
    std::string Country = "Deutschland";
    std::string Comments;

    // The order code as a letter of format 3 prints it.
    std::string Code() const
    {
        return "BELMOTH-ORDER 3\nproduct: Belmoth\nlicences: " + std::to_string(Licences) +
               "\ntotal-eur: " + Euro + "\ntotal-usd: " + Dollar + "\npayment: " + Payment +
               "\ndelivery: " + Delivery + "\norder-id: \nreference: " + Reference +
               "\nlanguage: " + Language + "\ndate: " + Date + "\nfirst-name: " + FirstName +
               "\nlast-name: " + LastName + "\naddress: " + Address + "\nzip: " + Zip +
               "\ncity: G\xc3\xb6rlitz\nstate: \ncountry: " + Country + "\nemail: " + Email +
               "\nphone: 0049 "
               "3581 1\n"
               "fax: \ncomments: " +
               Comments + "\ninfo: ";
    }
};

inline TBookLetter Customer(const std::string& reference, const std::string& lastName,
                            const std::string& payment = "wire-transfer")
{
    TBookLetter letter;
    letter.Reference = reference;
    letter.LastName = lastName;
    letter.Payment = payment;
    return letter;
}

// The code of a cash order of three licences on a CD (the CD's surcharge in its totals), from
// a customer of its own in the country.
inline std::string CdCashOrder(const std::string& reference, const std::string& lastName,
                               const std::string& country)
{
    TBookLetter letter = Customer(reference, lastName, "cash");
    letter.Country = country;
    letter.Euro = "43.95";
    letter.Dollar = "43.80";
    letter.Delivery = "cd";
    return letter.Code();
}

// A shell script in the folder that the owner may run.
inline std::string Script(TTemporaryDirectory& folder, const std::string& name, const std::string& body)
{
    const std::string path = folder.Write(name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

// What a stand-in program logged to the file in the folder; empty when it never wrote one.
inline std::string StandInLog(const TTemporaryDirectory& folder, const char* name)
{
    const std::string path = folder.Path + name;
    return std::filesystem::exists(path) ? FileBytes(path) : "";
}

// The files of the folder's outbox whose names start so, by name.
inline QStringList OutboxFiles(const TTemporaryDirectory& folder, const QString& start)
{
    QStringList files;
    for (const QString& name : QDir(QString::fromStdString(folder.Path + "outbox")).entryList({start + "*"}))
        files << QString::fromStdString(folder.Path + "outbox/") + name;
    return files;
}

// A scanned page holding the code, its modules three pixels wide, saved in the folder.
inline std::string LetterImage(const std::string& folder, const std::string& name, const std::string& code)
{
    QImage image =
        QImage::fromData(QByteArray::fromStdString(QrPng(code, TQrCharacterSet::Utf8Designator, 40)));
    image = image.scaled(image.size() * 3);
    const std::string path = folder + name;
    image.save(QString::fromStdString(path));
    return path;
}

inline std::vector<QJsonObject> JsonLines(const std::string& out)
{
    std::vector<QJsonObject> records;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        records.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    return records;
}

inline std::string Field(const QJsonObject& record, const char* name)
{
    return record.value(name).toString().toStdString();
}

// The vendor's word that every envelope awaiting it held the order's total, as a vendor counts
// the day's cash and cheques before shipping; how many were confirmed.
inline int ConfirmEnvelopes(const std::string& book)
{
    int confirmed = 0;
    for (const QJsonObject& order : JsonLines(Intake({"list", "--book", book, "--json"}).Out)) {
        if (Field(order, "payment-status") != "awaiting-confirmation")
            continue;
        const std::vector<std::string> word =
            Field(order, "payment") == "cash" ? std::vector<std::string>{"--cash", Field(order, "total-eur")}
                                              : std::vector<std::string>{"--cheque-cleared"};
        std::vector<std::string> arguments = {"envelope", "--book", book, "--reason", "counted"};
        arguments.insert(arguments.end(), word.begin(), word.end());
        arguments.push_back(Field(order, "id"));
        if (Intake(arguments).Status == 0)
            ++confirmed;
    }
    return confirmed;
}
