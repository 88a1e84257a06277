#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of every QR code in an 8-bit grey image, in no particular order.
std::vector<std::string> ReadQrCodes(const std::uint8_t* pixels, int width, int height, int bytesPerLine);
