#pragma once
// A controller whose parameters hold any 32 bits, NaN and the infinities too, on a
// pseudo-terminal: it answers the list, reads by index or name, and stores every PARAM_SET bit
// for bit and echoes it. The simulated controller keeps finite numbers only, as a firmware that
// refuses NaN does; this one stands for a firmware whose storage holds a NaN (an erased or
// corrupted setting) and that takes back what a backup says.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "SimFrameParser.h"
#include "SimMessages.h"

class BitExactController {
public:
    struct Parameter {
        std::string name;
        std::uint32_t bits;  ///< the float's bits
        std::uint8_t type;   ///< MAV_PARAM_TYPE
    };

    explicit BitExactController(std::vector<Parameter> table) : m_table(std::move(table)) {}

    ~BitExactController() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_master != -1) ::close(m_master);
        if (m_slave != -1) ::close(m_slave);
    }

    BitExactController(const BitExactController&) = delete;
    BitExactController& operator=(const BitExactController&) = delete;

    /// Opens the terminal (raw, as a USB serial port is) and starts answering.
    bool Start() {
        termios raw{};
        ::cfmakeraw(&raw);
        char name[256] = {};
        if (::openpty(&m_master, &m_slave, name, &raw, nullptr) == -1) return false;
        m_slavePath = name;
        m_thread = std::thread([this] { Serve(); });
        return true;
    }

    /// What the tool opens.
    const std::string& SlavePath() const { return m_slavePath; }

    std::uint32_t Bits(const std::string& name) const {
        std::lock_guard lock(m_mutex);
        for (const Parameter& p : m_table)
            if (p.name == name) return p.bits;
        return 0;
    }

    /// Changes a value from the firmware's side, without a report.
    void SetBits(const std::string& name, std::uint32_t bits) {
        std::lock_guard lock(m_mutex);
        for (Parameter& p : m_table)
            if (p.name == name) p.bits = bits;
    }

    /// The PARAM_SETs received so far.
    std::vector<simwire::ParamSet> Sets() const {
        std::lock_guard lock(m_mutex);
        return m_sets;
    }

private:
    void Serve() {
        SimFrameParser parser;
        SimReceivedFrame frame;
        std::uint8_t buffer[512];
        while (!m_stop) {
            pollfd wait{m_master, POLLIN, 0};
            if (::poll(&wait, 1, 20) <= 0) continue;
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));  // nobody has it open
                continue;
            }
            for (ssize_t i = 0; i < n; ++i)
                if (parser.Push(buffer[i], frame)) Handle(frame);
        }
    }

    void Handle(const SimReceivedFrame& frame) {
        const simwire::IncomingMessage message = simwire::DecodePayload(frame.msgid, frame.payload.data(), frame.len);
        std::lock_guard lock(m_mutex);
        if (std::holds_alternative<simwire::ParamRequestList>(message)) {
            for (std::size_t i = 0; i < m_table.size(); ++i) Send(i);
        } else if (const auto* read = std::get_if<simwire::ParamRequestRead>(&message)) {
            for (std::size_t i = 0; i < m_table.size(); ++i)
                if (read->index >= 0 ? static_cast<std::size_t>(read->index) == i : m_table[i].name == read->id) Send(i);
        } else if (const auto* set = std::get_if<simwire::ParamSet>(&message)) {
            m_sets.push_back(*set);
            for (std::size_t i = 0; i < m_table.size(); ++i) {
                if (m_table[i].name != set->id) continue;
                m_table[i].bits = std::bit_cast<std::uint32_t>(set->value);
                Send(i);
            }
        }
    }

    // Under m_mutex.
    void Send(std::size_t index) {
        simwire::ParamValue value;
        value.value = std::bit_cast<float>(m_table[index].bits);
        value.count = static_cast<std::uint16_t>(m_table.size());
        value.index = static_cast<std::uint16_t>(index);
        value.id = m_table[index].name;
        value.type = m_table[index].type;
        std::uint8_t out[kMavlinkMaxFrame];
        const std::size_t length = simwire::BuildFrame(value, m_sequence++, 1, 1, out);
        for (std::size_t done = 0; done < length;) {
            const ssize_t n = ::write(m_master, out + done, length - done);
            if (n <= 0 && errno != EINTR) return;
            if (n > 0) done += static_cast<std::size_t>(n);
        }
    }

    mutable std::mutex m_mutex;
    std::vector<Parameter> m_table;
    std::vector<simwire::ParamSet> m_sets;
    std::uint8_t m_sequence = 0;
    int m_master = -1, m_slave = -1;
    std::string m_slavePath;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
