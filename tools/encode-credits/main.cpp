/*
 * Hands the arguments after the program name to RunEncodeCredits with the standard streams.
 */
#include "CreditEncoder.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return RunEncodeCredits(args, std::cout, std::cerr);
}
