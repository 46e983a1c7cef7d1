#pragma once
// The operating-system side of CSerialEx2, one source file per platform (chosen by the build).
// Internal to the library. Every function reports a failure as a SerialError from the one error
// map of its source file. A port or wake-up is a PortHandle: a descriptor on POSIX, a pointer to
// the backend's own record on Windows; kNoPort means none.

#include <cstdint>
#include <string>

#include "SerialEx2.h"

namespace serial_backend {

using PortHandle = std::intptr_t;
inline constexpr PortHandle kNoPort = -1;

/// Opens and configures device: exclusive, raw, line as given, both queues flushed, DTR
/// raised, reads and writes non-blocking. On success port is the descriptor; on failure
/// nothing stays open and port is kNoPort.
SerialError Open(const std::string& device, const SerialLineSettings& line, PortHandle& port);

/// Clears DTR, flushes both queues and closes. Never fails: the device may be gone already.
void Close(PortHandle port);

/// The reader's wake-up object: readable once Wake was called.
SerialError CreateWake(PortHandle& wake);
void Wake(PortHandle wake);
void CloseWake(PortHandle wake);

enum class PortEvent {
    Input,   ///< bytes are queued
    HungUp,  ///< the device hung up or the descriptor failed; queued bytes may remain
    Woken,   ///< Wake was called (the wake-up has been consumed)
    Retry,   ///< interrupted, or nothing asked for: wait again
};

/// Blocks until one of the events; a wake-up wins over input.
PortEvent WaitForEvent(PortHandle port, PortHandle wake);

enum class ReadStatus {
    Done,    ///< count is what was read; 0 means end of file, the tty was hung up
    Retry,   ///< interrupted or nothing there after all; count is 0
    Failed,  ///< the device failed
};

/// Bytes waiting in the input queue, or -1 when the device fails.
int QueuedBytes(PortHandle port);

/// One read of up to length bytes; error says why when it failed.
ReadStatus ReadSome(PortHandle port, void* buffer, int length, int& count, SerialError& error);

/// Up to length bytes of what has arrived, without waiting for more: Done with the count (0 is
/// end of file where the system tells it apart), Retry when nothing is there, Failed when the
/// device fails. A hang-up also shows as WaitForEvent's HungUp.
/// The reader's read after each event: one call into the system where a read takes what is
/// there (Linux), the queue asked first where a read would wait for the rest (Windows).
ReadStatus ReadQueued(PortHandle port, void* buffer, int length, int& count, SerialError& error);

/// Writes all length bytes, waiting for room while the call is younger than timeoutMs; written
/// is how many the driver took, also when it gives up (Timeout) or fails.
SerialError WriteAll(PortHandle port, const char* data, int length, int timeoutMs, int& written);

/// Waits up to timeoutMs for input, then reads what is queued, up to length bytes: Done with
/// count 0 when nothing came; Failed with DeviceGone once the device has hung up (after its
/// last queued bytes were read), at every call.
ReadStatus ReadForUpTo(PortHandle port, void* buffer, int length, int timeoutMs, int& count,
                       SerialError& error);

}  // namespace serial_backend
