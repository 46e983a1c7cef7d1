#include "SimFrameParser.h"

void SimFrameParser::Begin() {
    m_frame.len = 0;
    m_frame.payload.fill(0);
    m_crc = kMavlinkCrcInit;
    m_index = 0;
    m_expect = Expect::Length;
}

void SimFrameParser::Fail(std::uint8_t c) {
    ++m_checksumErrors;
    if (c == kMavlinkStx)
        Begin();
    else
        m_expect = Expect::Stx;
}

void SimFrameParser::Reset() { m_expect = Expect::Stx; }

bool SimFrameParser::Push(std::uint8_t c, SimReceivedFrame& out) {
    switch (m_expect) {
    case Expect::Stx:
        if (c == kMavlinkStx) Begin();
        return false;
    case Expect::Length:
        m_frame.len = c;
        m_expect = Expect::Seq;
        break;
    case Expect::Seq:
        m_frame.seq = c;
        m_expect = Expect::SysId;
        break;
    case Expect::SysId:
        m_frame.sysid = c;
        m_expect = Expect::CompId;
        break;
    case Expect::CompId:
        m_frame.compid = c;
        m_expect = Expect::MsgId;
        break;
    case Expect::MsgId:
        m_frame.msgid = c;
        m_expect = m_frame.len == 0 ? Expect::CkA : Expect::Payload;
        break;
    case Expect::Payload:
        m_frame.payload[m_index++] = c;
        if (m_index == m_frame.len) m_expect = Expect::CkA;
        break;
    case Expect::CkA:
        MavlinkCrcAccumulateFast(kMavlinkCrcExtra[m_frame.msgid], m_crc);
        if (c == (m_crc & 0xFF))
            m_expect = Expect::CkB;
        else
            Fail(c);
        return false;
    case Expect::CkB:
        if (c != (m_crc >> 8)) {
            Fail(c);
            return false;
        }
        m_expect = Expect::Stx;
        ++m_goodFrames;
        out = m_frame;
        return true;
    }
    MavlinkCrcAccumulateFast(c, m_crc);  // every header and payload byte is covered
    return false;
}
