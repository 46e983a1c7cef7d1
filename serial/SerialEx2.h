#pragma once
// A serial port with a background reader thread that hands every chunk of received bytes to the
// derived class. The flight controller's USB virtual COM port is opened by its device name,
// configured raw 8N1, held exclusively, read on the reader thread and written on the caller's.
//
// Threads: the owner's thread (the window thread in the application) calls Connect, Disconnect,
// WriteToPort, ReadFromPort, IsConnected and LastError. The reader thread started by Connect
// calls OnDataReceived. The two meet only through atomic flags; no lock is taken.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

/// The outcome of the last Connect, WriteToPort or ReadFromPort (None after a success).
enum class SerialError : int {
    None = 0,
    NotFound,            ///< no such device, or no device behind the node
    PermissionDenied,    ///< the device node may not be opened by this user
    Busy,                ///< another program or port object holds the device
    NotSerial,           ///< the file is not a terminal device
    UnsupportedSetting,  ///< the baud rate or line settings were rejected
    DeviceGone,          ///< input/output error: the device stopped answering (unplugged)
    NotOpen,             ///< the operation needs an open port in the right mode
    StillClosing,        ///< Connect found the previous reader still inside a notification
    Timeout,             ///< a write did not finish within kWriteTimeoutMs (or followed one)
    InvalidArgument,     ///< a negative length, or no buffer for a positive one
    Other,
};

/// The line settings Connect applies: baud in bits per second, parity 'N', 8 data bits, 1 stop
/// bit.
struct SerialLineSettings {
    int baud = 0;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
};

/// One serial device of the system.
struct SerialPortInfo {
    std::string device;       ///< the name to give Connect, such as "/dev/ttyACM0" or "COM7"
    std::string displayName;  ///< USB manufacturer and product with the kernel name, such as
                              ///< "STMicroelectronics STM32 Virtual ComPort (ttyACM0)"; the bare
                              ///< kernel name ("ttyS0") for a device without USB strings
};

class CSerialEx2 {
public:
    /// The length OnDataReceived gets, with a null data pointer, when the device has hung up
    /// (USB cable pulled, pseudo-terminal master closed). It comes once per connection, and not
    /// when the owner is already closing the port.
    static constexpr int kLinkLost = -1;
    /// Largest chunk handed to OnDataReceived, in bytes.
    static constexpr int kReadChunkBytes = 4096;
    /// The longest one WriteToPort call takes before it gives up, in ms, however the device
    /// takes the bytes (not at all, or a few now and then).
    static constexpr int kWriteTimeoutMs = 2000;
    /// How long ReadFromPort waits for the first byte, in ms.
    static constexpr int kReadWaitMs = 1000;
    /// How long Connect waits for a previous reader thread to end before it gives up, in ms.
    static constexpr int kReopenWaitMs = 2000;

    /// Closed, with no reader thread.
    CSerialEx2();
    CSerialEx2(const CSerialEx2&) = delete;
    CSerialEx2& operator=(const CSerialEx2&) = delete;

    /// Owner's thread. Opens device (a path such as "/dev/ttyACM0" or
    /// "/dev/serial/by-id/...") read-write and exclusively, raw, 8 data bits, no parity, 1 stop
    /// bit at baud bits per second (a standard rate), flushes both queues and raises DTR. With
    /// overlapped, a reader thread starts that delivers received bytes to OnDataReceived;
    /// without it, the owner reads with ReadFromPort. A port that is still open is closed first.
    /// All or nothing: on false the port is closed (LastError says why), except with
    /// SerialError::StillClosing, when the previous port is still being stopped because its
    /// reader waits inside a notification for this very thread: Disconnect it while dispatching,
    /// then connect again. Does not wait for any data from the device.
    bool Connect(const std::string& device, int baud, bool overlapped);

    /// Owner's thread. One step of closing: true once the port is closed (at once when it was
    /// closed already); false while the reader thread is being stopped. Repeat until true,
    /// dispatching the owner's notifications between calls: the reader may be waiting inside one.
    /// Never call it in a loop from inside a notification handler, whose return the reader is
    /// waiting for.
    bool Disconnect();

    /// Owner's thread. Writes length bytes and returns when the driver has taken all of them,
    /// with or without a reader thread. False, writing nothing, when the port is closed or
    /// length is negative; false when the device fails (LastError says why). False with
    /// SerialError::Timeout when the driver has not taken every byte kWriteTimeoutMs after the
    /// call began: the device has stopped reading, and part of the bytes may have gone out.
    /// From then on until the next Connect every write fails at once with Timeout, writing
    /// nothing, so that nothing is appended to the cut message; the owner should treat the
    /// device as gone and close the port.
    bool WriteToPort(const char* data, int length);

    /// Owner's thread, for a port connected without overlapped. Waits up to kReadWaitMs for
    /// the first byte, then returns what is queued, up to length bytes: the count read (0 after
    /// the wait), or -1 when the read fails or the port is closed or has a reader thread. Once
    /// the device has hung up (unplugged), every call returns -1 at once with
    /// SerialError::DeviceGone; bytes the driver still holds from before come first.
    int ReadFromPort(void* buffer, int length);

    /// Any thread. True from a successful Connect until the Disconnect that closes the port;
    /// a hang-up does not close it.
    bool IsConnected() const;

    /// Owner's thread. The outcome of the last Connect, WriteToPort or ReadFromPort.
    SerialError LastError() const;

    /// The serial devices of the system. Any thread.
    /// Linux: from the tty class of sysfsRoot (normally "/sys"), named under devRoot (normally
    /// "/dev"), in natural order of their kernel names. Listed: every tty with a device behind
    /// it, except the unprobed spare ports of the legacy 8250 driver (ttyS ports whose device is
    /// the "serial8250" platform device), which have no UART behind them.
    /// Windows (the roots are not used): the COM ports of the Ports device class and of the
    /// registry's serial device map, by port number; device is "COM7", displayName the USB
    /// product string with the port ("STM32 Virtual ComPort (COM7)"), else the friendly name,
    /// else the port name.
    static std::vector<SerialPortInfo> ListSerialPorts(const std::string& sysfsRoot = "/sys",
                                                       const std::string& devRoot = "/dev");

    /// Replaces ports with the device paths of ListSerialPorts(); returns how many. Any thread.
    static int GetSerialPort(std::vector<std::string>& ports);

    /// Two ASCII hex digits to a byte. A digit up to '9' counts as its code minus '0', any other
    /// as its code minus 55, so 'A'..'F' give 10..15 (lower case is not converted).
    static unsigned char Hex2Bin(unsigned char high, unsigned char low);

    /// Writes the two upper-case hex digits of value at text[position] and text[position + 1]
    /// and advances position by 2.
    static void Bin2Hex(unsigned char value, unsigned char* text, int& position);

protected:
    /// Stops the reader, waiting for it without dispatching, and closes the port. For the
    /// destructor of a derived class, which must end the reader before its own members go; only
    /// when the reader cannot be inside a notification that waits for the calling thread.
    void StopAndClose();

    /// Frees the port if it is still open (see StopAndClose). Not virtual: port objects are
    /// never deleted through this base.
    ~CSerialEx2();

private:
    /// Reader thread. Each chunk of received bytes, data valid for the call only, length
    /// 0..kReadChunkBytes; or (nullptr, kLinkLost) once when the device hung up.
    virtual void OnDataReceived(const char* data, int length) = 0;

    /// Owner's thread, inside every Connect, once the previous port is closed and its reader
    /// has ended, before the new port opens: the moment to forget the previous connection's
    /// half-received bytes. Nothing else runs on this port meanwhile. Does nothing here.
    virtual void OnPortOpening();

    /// The reader thread's body; port is this object.
    static unsigned CommThread(void* port);
    /// One read of what is queued, delivered to OnDataReceived; false when the device is gone.
    /// hungUp: the wait reported a hang-up, so an empty queue means the end.
    bool ReceiveChar(bool hungUp);
    /// Owner's thread: Disconnect until the port is closed, for at most kReopenWaitMs.
    bool CloseForReopen();
    /// Owner's thread: creates the wake-up and starts the reader on port.
    SerialError StartReader(std::intptr_t port);
    /// Owner's thread: the reader has ended; joins it and closes both descriptors.
    void ClosePort();

    std::atomic<bool> m_bThreadAlive{false};    ///< the reader keeps looping while set
    SerialLineSettings m_dcb;                   ///< applied by the last Connect
    bool m_bOverlapped = false;                 ///< the port has a reader thread
    std::string m_strDevice;                    ///< the device given to the last Connect
    std::atomic<bool> m_bThreadExists{false};   ///< set while the reader runs; it clears it last
    std::thread m_thread;                       ///< owner's thread only
    /// The backend's port handle (a descriptor, or a Windows record); -1 when closed.
    std::atomic<std::intptr_t> m_hComm{-1};
    std::intptr_t m_hWake = -1;  ///< reader's wake-up handle; written only while no reader runs
    bool m_bWriteCut = false;  ///< a write timed out since Connect; owner's thread only
    SerialError m_nLastError = SerialError::None;  ///< owner's thread only
};
