/*
 * Turns an address into one whose query values are percent-encoded. Text goes through one encoder
 * byte by byte, and its state, inside a value or not, carries over from piece to piece, so pieces
 * must arrive in address order. A plain string is treated as one piece of the address's own.
 */
#include "tabstractidata.h"

namespace {

// The bytes a value keeps as they are: "A" to "z" (which includes [ \ ] ^ _ and the backquote)
// and the digits.
bool PassesInsideValue(unsigned char byte)
{
    // Other bytes, "%" among them, are escaped, so encoding an address twice changes it: "%20" in
    // a value becomes "%2520".
    return (byte >= 'A' && byte <= 'z') || (byte >= '0' && byte <= '9');
}

class TQueryValueEncoder {
public:
    void AppendAddressByte(char byte)
    {
        // The "&" leaves the value before the test below, so it passes bare.
        if (byte == '&')
            InsideValue = false;
        if (!InsideValue || PassesInsideValue(static_cast<unsigned char>(byte)))
            Encoded += byte;
        else
            AppendEscaped(byte);
        // Set only after the byte is written: in "a=b=c" the first "=" passes and the second
        // becomes %3D.
        if (byte == '=')
            InsideValue = true;
    }

    void AppendCustomerByte(char byte)
    {
        if (byte == '&')
            AppendEscaped(byte);
        else
            AppendAddressByte(byte);
    }

    void Append(const TAddressPiece& piece)
    {
        for (const char byte : piece.Text) {
            if (piece.IsCustomerText)
                AppendCustomerByte(byte);
            else
                AppendAddressByte(byte);
        }
    }

    std::string Result() const { return Encoded; }

private:
    void AppendEscaped(char byte)
    {
        static constexpr char HexDigits[] = "0123456789ABCDEF";
        const auto value = static_cast<unsigned char>(byte);
        Encoded += '%';
        Encoded += HexDigits[value >> 4];
        Encoded += HexDigits[value & 0x0F];
    }

    std::string Encoded;
    bool InsideValue = false;
};

} // namespace

std::string JoinAddressPieces(const TAddressPieces& address)
{
    std::string joined;
    for (const TAddressPiece& piece : address)
        joined += piece.Text;
    return joined;
}

std::string EncodeQueryValues(const std::string& address)
{
    return EncodeQueryValues(TAddressPieces{{address, false}});
}

std::string EncodeQueryValues(const TAddressPieces& address)
{
    TQueryValueEncoder encoder;
    for (const TAddressPiece& piece : address)
        encoder.Append(piece);
    return encoder.Result();
}
