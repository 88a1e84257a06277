#pragma once

// Scanned order letters and the records of belmoth-intake for the order book's tests.
#include "IntakeRun.h"
#include "QrPicture.h"
#include "TemporaryDirectory.h"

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
    std::string FirstName = "A";
    std::string LastName = "Customer";
    std::string Zip = "02826";
    std::string Language = "de";
    std::string Country = "Deutschland";

    // The order code as a letter of format 3 prints it.
    std::string Code() const
    {
        return "BELMOTH-ORDER 3\nproduct: Belmoth\nlicences: " + std::to_string(Licences) +
               "\ntotal-eur: " + Euro + "\ntotal-usd: " + Dollar + "\npayment: " + Payment +
               "\ndelivery: email\norder-id: \nreference: " + Reference + "\nlanguage: " + Language +
               "\ndate: 2024-05-17\nfirst-name: " + FirstName + "\nlast-name: " + LastName +
               "\naddress: Hauptstr. 1\nzip: " + Zip +
               "\ncity: G\xc3\xb6rlitz\nstate: \ncountry: " + Country +
               "\nemail: a@example.com\nphone: 0049 "
               "3581 1\n"
               "fax: \ncomments: \ninfo: ";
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

// A shell script in the folder that the owner may run.
inline std::string Script(TTemporaryDirectory& folder, const std::string& name, const std::string& body)
{
    const std::string path = folder.Write(name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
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
