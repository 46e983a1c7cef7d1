#pragma once
// The telemetry streams the main window asks the controller for when it connects, in the order
// it asks and at the rates it asks (after the parameters it reads).

#include "MavLinkBridge.h"

struct ConnectionStream {
    void (CMavLinkBridge::*request)(int rateHz);  ///< packs the stream's REQUEST_DATA_STREAM
    int rateHz;
};

inline constexpr ConnectionStream kConnectionStreams[] = {
    {&CMavLinkBridge::EnableExtendedSystemStatusTransmission, 1},
    {&CMavLinkBridge::EnableRCChannelDataTransmission, 10},
    {&CMavLinkBridge::EnableRawSensorDataTransmission, 5},
    {&CMavLinkBridge::EnableExtra1Transmission, 5},
    {&CMavLinkBridge::EnableExtra2Transmission, 5},
    {&CMavLinkBridge::EnableExtra3Transmission, 5},
    {&CMavLinkBridge::EnablePositionTransmission, 5},
};
