#pragma once

#include <string>

// Upper case by the rules of code page 1252: a-z, the accented small letters of the
// 0xE0-0xFE range (not the division sign), and š, œ, ž and ÿ. ß has no capital and stays.
std::string UpperCase1252(std::string text);
