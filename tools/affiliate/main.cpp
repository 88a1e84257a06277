/*
 * Keeps the cipher object alive while the tool runs on the arguments after argv[0].
 */
#include "AffiliateTool.h"
#include "TGlobalBlowFish.h"

#include <iostream>

int main(int argc, char* argv[])
{
    std::ios::sync_with_stdio(false);
    const TGlobalBlowFish cipher;
    return RunAffiliateTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
