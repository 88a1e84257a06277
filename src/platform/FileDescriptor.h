#pragma once

#include <unistd.h>

// An open file descriptor, closed when its holder goes.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int descriptor = -1) : Descriptor(descriptor) {}
    ~TFileDescriptor() { Reset(); }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const { return Descriptor; }
    // Closes the descriptor held and holds the one given.
    void Reset(int descriptor = -1)
    {
        if (Descriptor >= 0)
            ::close(Descriptor);
        Descriptor = descriptor;
    }

private:
    int Descriptor;
};
