#pragma once
// The operating-system side of CSerialEx2, one source file per platform (chosen by the build).
// Internal to the library. Every function reports a failure as a SerialError from the one errno
// map of its source file; descriptors are plain ints, -1 meaning none.

#include <string>

#include "SerialEx2.h"

namespace serial_backend {

/// Opens and configures device: exclusive, raw, line as given, both queues flushed, DTR
/// raised, reads and writes non-blocking. On success port is the descriptor; on failure
/// nothing stays open and port is -1.
SerialError Open(const std::string& device, const SerialLineSettings& line, int& port);

/// Clears DTR, flushes both queues and closes. Never fails: the device may be gone already.
void Close(int port);

/// The reader's wake-up object: readable once Wake was called.
SerialError CreateWake(int& wake);
void Wake(int wake);
void CloseWake(int wake);

enum class PortEvent {
    Input,   ///< bytes are queued
    HungUp,  ///< the device hung up or the descriptor failed; queued bytes may remain
    Woken,   ///< Wake was called (the wake-up has been consumed)
    Retry,   ///< interrupted, or nothing asked for: wait again
};

/// Blocks until one of the events; a wake-up wins over input.
PortEvent WaitForEvent(int port, int wake);

enum class ReadStatus {
    Done,    ///< count is what was read; 0 means end of file, the tty was hung up
    Retry,   ///< interrupted or nothing there after all; count is 0
    Failed,  ///< the device failed
};

/// Bytes waiting in the input queue, or -1 when the device fails.
int QueuedBytes(int port);

/// One read of up to length bytes; error says why when it failed.
ReadStatus ReadSome(int port, void* buffer, int length, int& count, SerialError& error);

/// Writes all length bytes, waiting for room while the call is younger than timeoutMs; written
/// is how many the driver took, also when it gives up (Timeout) or fails.
SerialError WriteAll(int port, const char* data, int length, int timeoutMs, int& written);

/// Waits up to timeoutMs for input, then reads what is queued, up to length bytes: Done with
/// count 0 when nothing came; Failed with DeviceGone once the device has hung up (after its
/// last queued bytes were read), at every call.
ReadStatus ReadForUpTo(int port, void* buffer, int length, int timeoutMs, int& count,
                       SerialError& error);

}  // namespace serial_backend
