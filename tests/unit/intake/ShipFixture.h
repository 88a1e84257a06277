#pragma once

// ship run through the tool, with a stand-in for the mail interface and the key program that
// log what they were given.
#include "BookCommands.h"

class Ship : public TBookCommands {
protected:
    TRun ShipOrders(const std::vector<std::string>& names, const std::string& mailTemplate = "")
    {
        std::vector<std::string> arguments = {
            "ship",     "--template", mailTemplate.empty() ? MailTemplate : mailTemplate,
            "--keygen", Keygen,       "--send"};
        arguments.insert(arguments.end(), names.begin(), names.end());
        return Book(arguments);
    }

    void AddOrders(const std::vector<std::string>& codes)
    {
        std::vector<std::string> arguments = {"add"};
        for (std::size_t i = 0; i < codes.size(); ++i)
            arguments.push_back(LetterImage(Folder.Path, std::to_string(i) + ".png", codes[i]));
        const TRun added = Book(arguments);
        ASSERT_EQ(added.Status, 0) << added.Err;
        ConfirmEnvelopes(BookPath);
    }

    std::string MailTemplate = Folder.Write("mail.txt", "Subject: Your code\n\n<REGISTRATIONCODE>\n");
    // Leaves a line for every order it makes a code for.
    std::string Keygen = Script(Folder, "keygen.sh",
                                "echo \"$BELMOTH_REFERENCE\" >> " + Folder.Path + "keygen.log\necho KEY\n");
};

inline std::string CashOrder(const std::string& reference, const std::string& lastName)
{
    return Customer(reference, lastName, "cash").Code();
}
