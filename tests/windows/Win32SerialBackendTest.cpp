// The Windows serial backend's own code on what Wine's serial driver never does: a COM port of
// Windows' USB serial driver, through the stand-in of UsbSerialStandIn.h at the backend's table
// of Windows calls.

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "SerialPortBackend.h"
#include "SerialPortWin32Api.h"
#include "UsbSerialStandIn.h"

using serial_backend::kNoPort;
using serial_backend::PortEvent;
using serial_backend::PortHandle;
using serial_backend::ReadStatus;
using Pending = UsbSerialStandIn::Pending;

namespace {

constexpr SerialLineSettings k115200EightNOne{115200, 'N', 8, 1};

class Win32SerialBackendTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(serial_backend::CreateWake(wake), SerialError::None); }
    void TearDown() override {
        if (port != kNoPort) serial_backend::Close(port);
        serial_backend::CloseWake(wake);
    }

    SerialError Open() { return serial_backend::OpenWith(device.Api(), "COM7", k115200EightNOne, port); }

    std::future<PortEvent> WaitOnReader() {
        return std::async(std::launch::async, [this] { return serial_backend::WaitForEvent(port, wake); });
    }

    // One chunk as the reader takes it: what is queued, in one read.
    std::string ReadChunk() {
        const int queued = serial_backend::QueuedBytes(port);
        if (queued <= 0) return {};
        std::string chunk(static_cast<std::size_t>(queued), '\0');
        int got = 0;
        SerialError error;
        EXPECT_EQ(serial_backend::ReadSome(port, chunk.data(), queued, got, error), ReadStatus::Done);
        chunk.resize(static_cast<std::size_t>(got));
        return chunk;
    }

    UsbSerialStandIn device;
    PortHandle port = kNoPort;
    PortHandle wake = kNoPort;
};

bool Ready(std::future<PortEvent>& event) {
    return event.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
}

}  // namespace

TEST_F(Win32SerialBackendTest, Open_ConfiguresTheLineRaisesDtrAndWaitsForReceivedCharacters) {
    ASSERT_EQ(Open(), SerialError::None);
    const UsbSerialStandIn::Seen seen = device.Snapshot();
    EXPECT_EQ(seen.dcb.BaudRate, 115200u);
    EXPECT_EQ(seen.dcb.ByteSize, 8);
    EXPECT_EQ(seen.dcb.Parity, NOPARITY);
    EXPECT_EQ(seen.dcb.StopBits, ONESTOPBIT);
    EXPECT_FALSE(seen.dcb.fOutxCtsFlow);
    EXPECT_FALSE(seen.dcb.fOutX);
    EXPECT_TRUE(seen.dtr);
    EXPECT_EQ(seen.mask, static_cast<DWORD>(EV_RXCHAR));
    // A read of what is queued ends at once; one of an empty queue waits for bytes.
    EXPECT_EQ(seen.timeouts.ReadTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(seen.timeouts.ReadTotalTimeoutConstant, 0u);
    EXPECT_GT(seen.timeouts.ReadIntervalTimeout, 0u);
    EXPECT_LT(seen.timeouts.ReadIntervalTimeout, MAXDWORD);

    serial_backend::Close(port);
    port = kNoPort;
    EXPECT_FALSE(device.Snapshot().dtr) << "DTR is dropped on close";
    EXPECT_EQ(device.Snapshot().closes, 1);
}

TEST_F(Win32SerialBackendTest, Open_RefusedByTheDriverIsBusyOrNotFoundAndLeavesNothingOpen) {
    struct Case {
        const char* what;
        bool heldElsewhere;
        bool present;
        SerialError expected;
    };
    for (const Case& c : {Case{"held by another program", true, true, SerialError::Busy},
                          Case{"not plugged in", false, false, SerialError::NotFound}}) {
        UsbSerialStandIn refusing;
        refusing.heldElsewhere = c.heldElsewhere;
        refusing.present = c.present;
        PortHandle refused = 0;
        EXPECT_EQ(serial_backend::OpenWith(refusing.Api(), "COM7", k115200EightNOne, refused),
                  c.expected) << c.what;
        EXPECT_EQ(refused, kNoPort) << c.what;
        EXPECT_EQ(refusing.Snapshot().opens, 0) << c.what;
    }
}

TEST_F(Win32SerialBackendTest, Reader_APendingEventWaitEndsWithReceivedCharactersAndReadsThemInOneChunk) {
    ASSERT_EQ(Open(), SerialError::None);
    auto event = WaitOnReader();
    ASSERT_TRUE(device.WaitUntil(Pending::EventWait));
    EXPECT_NE(event.wait_for(std::chrono::milliseconds(50)), std::future_status::ready)
        << "nothing received: the wait stays pending";
    device.Receive("\xFE\x09frame one");
    ASSERT_TRUE(Ready(event));
    EXPECT_EQ(event.get(), PortEvent::Input);
    EXPECT_EQ(ReadChunk(), "\xFE\x09frame one");

    // Bytes that came while no wait was pending end the next wait at once.
    device.Receive("two");
    EXPECT_EQ(serial_backend::WaitForEvent(port, wake), PortEvent::Input);
    EXPECT_EQ(ReadChunk(), "two");

    const UsbSerialStandIn::Seen seen = device.Snapshot();
    EXPECT_EQ(seen.waitingReads, 0) << "a driver whose event waits work is not waited on by reads";
    EXPECT_GE(seen.eventWaits, 1);
}

TEST_F(Win32SerialBackendTest, Reader_AReadThatTheDriverCompletesLaterDeliversItsBytes) {
    device.readsCompleteLater = true;
    ASSERT_EQ(Open(), SerialError::None);
    device.Receive("late bytes");
    ASSERT_EQ(serial_backend::WaitForEvent(port, wake), PortEvent::Input);
    auto chunk = std::async(std::launch::async, [this] { return ReadChunk(); });
    ASSERT_TRUE(device.WaitUntil(Pending::Read));
    device.CompleteRead();
    ASSERT_EQ(chunk.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(chunk.get(), "late bytes");
}

TEST_F(Win32SerialBackendTest, Reader_ADriverThatAbortsEventWaitsIsWaitedOnByAReadThatKeepsItsBytes) {
    device.abortsEventWaits = true;
    ASSERT_EQ(Open(), SerialError::None);
    auto event = WaitOnReader();
    ASSERT_TRUE(device.WaitUntil(Pending::Read)) << "after the aborted event wait, a read waits";
    device.Receive("by read");
    ASSERT_TRUE(Ready(event));
    EXPECT_EQ(event.get(), PortEvent::Input);
    EXPECT_EQ(ReadChunk(), "by read");
    EXPECT_EQ(device.Snapshot().eventWaits, 1) << "event waits are given up after the first";

    // The stop handshake with the read pending: woken, the read cancelled and let go of.
    event = WaitOnReader();
    ASSERT_TRUE(device.WaitUntil(Pending::Read));
    serial_backend::Wake(wake);
    ASSERT_TRUE(Ready(event));
    EXPECT_EQ(event.get(), PortEvent::Woken);
    EXPECT_TRUE(device.WaitUntil(Pending::None));
    EXPECT_EQ(device.Snapshot().cancels, 1);
}

TEST_F(Win32SerialBackendTest, Reader_WokenWhileTheEventWaitIsPendingCancelsItBeforeItReturns) {
    ASSERT_EQ(Open(), SerialError::None);
    auto event = WaitOnReader();
    ASSERT_TRUE(device.WaitUntil(Pending::EventWait));
    serial_backend::Wake(wake);
    ASSERT_TRUE(Ready(event));
    EXPECT_EQ(event.get(), PortEvent::Woken);
    const UsbSerialStandIn::Seen seen = device.Snapshot();
    EXPECT_EQ(seen.cancels, 1);
    EXPECT_TRUE(device.WaitUntil(Pending::None)) << "no request outlives the wait";

    // The port goes on: bytes after the cancelled wait end the next one.
    event = WaitOnReader();
    ASSERT_TRUE(device.WaitUntil(Pending::EventWait));
    device.Receive("after");
    ASSERT_TRUE(Ready(event));
    EXPECT_EQ(event.get(), PortEvent::Input);
    EXPECT_EQ(ReadChunk(), "after");
}

TEST_F(Win32SerialBackendTest, SurpriseRemoval_EndsThePendingWaitAsAHangUpWhateverTheDriverAnswers) {
    // usbser.sys answers requests on a handle whose device is being deleted with access denied;
    // other USB serial drivers with one of the rest.
    for (const DWORD gone : {DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_BAD_COMMAND},
                             DWORD{ERROR_DEVICE_REMOVED}, DWORD{ERROR_GEN_FAILURE}}) {
        UsbSerialStandIn pulled(L"\\\\.\\COM9");
        PortHandle handle = kNoPort;
        ASSERT_EQ(serial_backend::OpenWith(pulled.Api(), "COM9", k115200EightNOne, handle),
                  SerialError::None);
        auto event = std::async(std::launch::async,
                                [&] { return serial_backend::WaitForEvent(handle, wake); });
        ASSERT_TRUE(pulled.WaitUntil(Pending::EventWait));
        pulled.Remove(gone);
        ASSERT_TRUE(Ready(event)) << gone;
        EXPECT_EQ(event.get(), PortEvent::HungUp) << gone;
        EXPECT_EQ(serial_backend::QueuedBytes(handle), -1) << gone;
        int count = 0;
        SerialError error = SerialError::None;
        char byte;
        EXPECT_EQ(serial_backend::ReadSome(handle, &byte, 1, count, error), ReadStatus::Failed);
        EXPECT_EQ(error, SerialError::DeviceGone) << gone;
        int written = -1;
        EXPECT_EQ(serial_backend::WriteAll(handle, "x", 1, 2000, written), SerialError::DeviceGone)
            << gone;
        EXPECT_EQ(serial_backend::ReadForUpTo(handle, &byte, 1, 100, count, error), ReadStatus::Failed);
        EXPECT_EQ(error, SerialError::DeviceGone) << gone;
        serial_backend::Close(handle);
        EXPECT_EQ(pulled.Snapshot().closes, 1) << "the handle of a pulled device is closed all the same";
    }
}
