#include <gtest/gtest.h>

#include "SerialEx2.h"

namespace {

TEST(Hex, Hex2Bin_DigitPairs_GiveTheirByte) {
    const struct {
        unsigned char high, low, value;
    } cases[] = {
        {'4', 'F', 0x4F}, {'0', '0', 0x00}, {'F', 'F', 0xFF}, {'9', 'A', 0x9A}, {'A', '9', 0xA9},
        // Lower case is not converted: 'a' counts 97 - 55 = 42, wrapped to a byte.
        {'0', 'a', 42}, {'a', '0', static_cast<unsigned char>(42 * 16)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSerialEx2::Hex2Bin(c.high, c.low), c.value) << c.high << c.low;
    }
}

TEST(Hex, Bin2Hex_WritesTwoUpperCaseDigitsAndAdvances) {
    unsigned char text[6] = {'.', '.', '.', '.', '.', '.'};
    int position = 1;
    CSerialEx2::Bin2Hex(0xA5, text, position);
    EXPECT_EQ(position, 3);
    CSerialEx2::Bin2Hex(0x0F, text, position);
    EXPECT_EQ(position, 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text), 6), ".A50F.");
}

TEST(Hex, EveryByte_RoundTrips) {
    for (int value = 0; value < 256; ++value) {
        unsigned char text[2];
        int position = 0;
        CSerialEx2::Bin2Hex(static_cast<unsigned char>(value), text, position);
        EXPECT_EQ(CSerialEx2::Hex2Bin(text[0], text[1]), value);
    }
}

}  // namespace
