#include "SerialEx2.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "SerialPortBackend.h"

using serial_backend::kNoPort;
using serial_backend::PortEvent;
using serial_backend::PortHandle;
using serial_backend::ReadStatus;

CSerialEx2::CSerialEx2() = default;

CSerialEx2::~CSerialEx2() { StopAndClose(); }

void CSerialEx2::OnPortOpening() {}

bool CSerialEx2::Connect(const std::string& device, int baud, bool overlapped) {
    if (!CloseForReopen()) {
        m_nLastError = SerialError::StillClosing;
        return false;
    }
    m_strDevice = device;
    m_bOverlapped = overlapped;
    m_dcb = SerialLineSettings{baud, 'N', 8, 1};

    m_bWriteCut = false;
    OnPortOpening();

    PortHandle port = kNoPort;
    SerialError error = serial_backend::Open(device, m_dcb, port);
    if (error == SerialError::None && overlapped) {
        error = StartReader(port);
        if (error != SerialError::None) serial_backend::Close(port);
    } else if (error == SerialError::None) {
        m_hComm.store(port);
    }
    m_nLastError = error;
    return error == SerialError::None;
}

bool CSerialEx2::CloseForReopen() {
    // The reader leaves at once when woken, unless it waits inside a notification for this
    // thread, which does not dispatch here: then give up rather than wait forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReopenWaitMs);
    while (!Disconnect()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

SerialError CSerialEx2::StartReader(PortHandle port) {
    const SerialError error = serial_backend::CreateWake(m_hWake);
    if (error != SerialError::None) return error;
    m_hComm.store(port);
    m_bThreadAlive.store(true);
    m_bThreadExists.store(true);
    try {
        m_thread = std::thread(&CSerialEx2::CommThread, this);
    } catch (const std::system_error&) {
        m_bThreadAlive.store(false);
        m_bThreadExists.store(false);
        m_hComm.store(kNoPort);
        serial_backend::CloseWake(m_hWake);
        m_hWake = kNoPort;
        return SerialError::Other;
    }
    return SerialError::None;
}

bool CSerialEx2::Disconnect() {
    if (m_hComm.load() == kNoPort) return true;
    if (m_bThreadExists.load()) {
        if (m_bThreadAlive.exchange(false)) serial_backend::Wake(m_hWake);
        return false;
    }
    ClosePort();
    return true;
}

void CSerialEx2::StopAndClose() {
    if (m_hComm.load() == kNoPort) return;
    if (m_bThreadExists.load() && m_bThreadAlive.exchange(false)) serial_backend::Wake(m_hWake);
    ClosePort();
}

void CSerialEx2::ClosePort() {
    // The reader has cleared m_bThreadExists as its last step (or is about to): the join only
    // waits for it to return.
    if (m_thread.joinable()) m_thread.join();
    serial_backend::Close(m_hComm.load());
    m_hComm.store(kNoPort);
    if (m_hWake != kNoPort) {
        serial_backend::CloseWake(m_hWake);
        m_hWake = kNoPort;
    }
}

bool CSerialEx2::WriteToPort(const char* data, int length) {
    const PortHandle port = m_hComm.load();
    if (port == kNoPort) {
        m_nLastError = SerialError::NotOpen;
        return false;
    }
    if (length < 0 || (data == nullptr && length > 0)) {
        m_nLastError = SerialError::InvalidArgument;
        return false;
    }
    if (m_bWriteCut) {
        m_nLastError = SerialError::Timeout;
        return false;
    }
    int written = 0;
    m_nLastError = serial_backend::WriteAll(port, data, length, kWriteTimeoutMs, written);
    // Whatever follows would continue a message the device got only part of.
    if (m_nLastError == SerialError::Timeout) m_bWriteCut = true;
    return m_nLastError == SerialError::None;
}

int CSerialEx2::ReadFromPort(void* buffer, int length) {
    const PortHandle port = m_hComm.load();
    if (port == kNoPort || m_bOverlapped) {
        m_nLastError = SerialError::NotOpen;  // the reader thread owns an overlapped port's input
        return -1;
    }
    if (length < 0 || (buffer == nullptr && length > 0)) {
        m_nLastError = SerialError::InvalidArgument;
        return -1;
    }
    int count = 0;
    const ReadStatus status =
        serial_backend::ReadForUpTo(port, buffer, length, kReadWaitMs, count, m_nLastError);
    return status == ReadStatus::Done ? count : -1;
}

bool CSerialEx2::IsConnected() const { return m_hComm.load() != kNoPort; }

SerialError CSerialEx2::LastError() const { return m_nLastError; }

unsigned CSerialEx2::CommThread(void* port) {
    auto* self = static_cast<CSerialEx2*>(port);
    const PortHandle fd = self->m_hComm.load();
    const PortHandle wake = self->m_hWake;
    bool lost = false;
    while (!lost && self->m_bThreadAlive.load()) {
        const PortEvent event = serial_backend::WaitForEvent(fd, wake);
        if (event == PortEvent::Input || event == PortEvent::HungUp) {
            lost = !self->ReceiveChar(event == PortEvent::HungUp);
        }
    }
    // A hung-up device reports itself forever; the reader stops here rather than spin, and tells
    // the owner once, unless the owner is closing the port anyway.
    if (lost && self->m_bThreadAlive.load()) self->OnDataReceived(nullptr, kLinkLost);
    self->m_bThreadAlive.store(false);
    self->m_bThreadExists.store(false);  // the last touch of *self: the owner may close it now
    return 0;
}

bool CSerialEx2::ReceiveChar(bool hungUp) {
    char buffer[kReadChunkBytes];
    int got = 0;
    SerialError error;
    switch (serial_backend::ReadQueued(m_hComm.load(), buffer, kReadChunkBytes, got, error)) {
    case ReadStatus::Done:
        if (got == 0) return false;  // end of file: the tty was hung up
        OnDataReceived(buffer, got);
        return true;
    case ReadStatus::Retry:
        // A hung-up device with nothing left to read is gone.
        if (hungUp) return false;
        OnDataReceived(buffer, 0);
        return true;
    case ReadStatus::Failed:
        break;
    }
    return false;
}

int CSerialEx2::GetSerialPort(std::vector<std::string>& ports) {
    ports.clear();
    for (SerialPortInfo& port : ListSerialPorts()) ports.push_back(std::move(port.device));
    return static_cast<int>(ports.size());
}

unsigned char CSerialEx2::Hex2Bin(unsigned char high, unsigned char low) {
    // Characters outside the digits and 'A'..'F' give values outside 0..15; the sum wraps to a
    // byte as it always has.
    const auto value = [](unsigned char digit) { return digit <= '9' ? digit - '0' : digit - 55; };
    return static_cast<unsigned char>(value(high) * 16 + value(low));
}

void CSerialEx2::Bin2Hex(unsigned char value, unsigned char* text, int& position) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    text[position] = static_cast<unsigned char>(kDigits[value >> 4]);
    text[position + 1] = static_cast<unsigned char>(kDigits[value & 0x0F]);
    position += 2;
}
