#pragma once

// belmoth-intake run in the test's process, and the order codes its tests scan.
#include "IntakeTool.h"
#include "ProductSettings.h"

#include <sstream>
#include <string>
#include <vector>

// The tool's name as its messages and usage give it: the installed command's.
inline const std::string Tool(ProductSettings::IntakeCommand);

struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

inline TRun Intake(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    TRun run;
    run.Status = RunIntakeTool(arguments, out, err, false);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

inline std::vector<std::string> Lines(const std::string& text, const std::string& separator = "\n")
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string::npos;
         end = text.find(separator, start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return lines;
}

inline std::string Order(const std::string& reference, int licences, const std::string& euro,
                         const std::string& dollar, const std::string& lastName)
{
    return "BELMOTH-ORDER 3\nproduct: Belmoth\nlicences: " + std::to_string(licences) +
           "\ntotal-eur: " + euro + "\ntotal-usd: " + dollar +
           "\npayment: wire-transfer\ndelivery: " + (euro == "23.95" ? "cd" : "email") +
           "\norder-id: \nreference: " + reference +
           "\nlanguage: en\ndate: 2024-05-17\nfirst-name: A\nlast-name: " + lastName +
           "\naddress: \nzip: \ncity: \nstate: \ncountry: \nemail: \nphone: \nfax: \ncomments: \ninfo: ";
}
