#pragma once
// The lines of the link's log, so that every part of the link words its events the same way:
// "rx HEARTBEAT msgid=0 sys=1 comp=1 seq=17 len=9".

#include <cstddef>
#include <string>

#include "LinkLog.h"
#include "MavlinkFrame.h"
#include "PortDiscovery.h"
#include "SerialEx2.h"

/// The words for error: "busy", "not found", ...
const char* SerialErrorText(SerialError error);

/// "DIRECTION NAME msgid=M sys=S comp=C seq=Q len=L" of one frame into out (size bytes, cut if
/// need be); returns the length written. direction is "rx" or "tx"; NAME is "unknown" for an id
/// outside MavlinkMessageName's list.
std::size_t DescribeFrame(const char* direction, unsigned msgid, unsigned sysid, unsigned compid,
                          unsigned seq, unsigned len, char* out, std::size_t size);

/// ports, as it lists, with its list recorded in log each time it differs from the one before
/// (the first time too): a line with the count, then a line a port, "port DEVICE "NAME"". log must
/// outlive the lister.
PortLister LoggedPortLister(PortLister ports, ILinkLog& log);
