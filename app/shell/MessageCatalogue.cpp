#include "MessageCatalogue.h"

#include <algorithm>

namespace {

#define ORVEL_ENTRY(name) {name, #name}

constexpr CatalogueEntry kCatalogue[] = {
    ORVEL_ENTRY(WM_FC_FRAME),
    ORVEL_ENTRY(WM_FC_SHAPE),
    ORVEL_ENTRY(WM_FC_RC_TYPE),
    ORVEL_ENTRY(WM_FC_RATE_RLL_D),
    ORVEL_ENTRY(WM_FC_RATE_PIT_D),
    ORVEL_ENTRY(WM_FC_RATE_YAW_P),
    ORVEL_ENTRY(WM_FC_BATT_VOLT_MULT),
    ORVEL_ENTRY(WM_FC_FS_BATT_ENABLE),
    ORVEL_ENTRY(WM_FC_FS_BATT_WARNING),
    ORVEL_ENTRY(WM_FC_FS_BATT_VOLTAGE),
    ORVEL_ENTRY(WM_FC_SYS_STATUS),
    ORVEL_ENTRY(WM_FC_RTL_ALT),
    ORVEL_ENTRY(WM_REQ_START_RC_STREAM),
    ORVEL_ENTRY(WM_REQ_RC_OFF_NOTICE),
    ORVEL_ENTRY(WM_FC_RC_CHANNELS),
    ORVEL_ENTRY(WM_REQ_READ_FRAME),
    ORVEL_ENTRY(WM_FC_VENDOR_VERSION),
    ORVEL_ENTRY(WM_REQ_WRITE_FRAME),
    ORVEL_ENTRY(WM_REQ_GOTO_FRAME),
    ORVEL_ENTRY(WM_REQ_GOTO_SENSITIVITY),
    ORVEL_ENTRY(WM_REQ_READ_GAINS),
    ORVEL_ENTRY(WM_REQ_WRITE_ROLL_GAINS),
    ORVEL_ENTRY(WM_REQ_WRITE_PITCH_GAINS),
    ORVEL_ENTRY(WM_REQ_WRITE_YAW_GAIN),
    ORVEL_ENTRY(WM_REQ_GOTO_RC),
    ORVEL_ENTRY(WM_REQ_READ_RC_TYPE),
    ORVEL_ENTRY(WM_REQ_WRITE_RC_TYPE),
    ORVEL_ENTRY(WM_REQ_STOP_STREAMS),
    ORVEL_ENTRY(WM_REQ_SYNC_FRAME_PAGE),
    ORVEL_ENTRY(WM_REQ_SYNC_RC_PAGE),
    ORVEL_ENTRY(WM_REQ_SYNC_GAINS_PAGE),
    ORVEL_ENTRY(WM_REQ_WRITE_RC_CALIBRATION),
    ORVEL_ENTRY(WM_REQ_START_ACCEL_CAL),
    ORVEL_ENTRY(WM_REQ_ACK_ACCEL_STEP),
    ORVEL_ENTRY(WM_FC_STATUSTEXT),
    ORVEL_ENTRY(WM_REQ_SYNC_VOLTAGE_PAGE),
    ORVEL_ENTRY(WM_REQ_GOTO_VOLTAGE),
    ORVEL_ENTRY(WM_REQ_WRITE_FS_BATT_ENABLE),
    ORVEL_ENTRY(WM_REQ_WRITE_BATT_LEVELS),
    ORVEL_ENTRY(WM_REQ_CALIBRATE_VOLTAGE),
    ORVEL_ENTRY(WM_REQ_START_SELF_TEST),
    ORVEL_ENTRY(WM_FC_ATTITUDE),
    ORVEL_ENTRY(WM_REQ_WRITE_RTL_ALT),
    ORVEL_ENTRY(WM_REQ_GOTO_RETURN),
    ORVEL_ENTRY(WM_REQ_WRITE_MOT_SPIN_ARMED),
    ORVEL_ENTRY(WM_FC_MOT_SPIN_ARMED),
    ORVEL_ENTRY(WM_REQ_WRITE_SERIAL2_PROTOCOL),
    ORVEL_ENTRY(WM_FC_SERIAL2_PROTOCOL),
    ORVEL_ENTRY(WM_REQ_WRITE_INS_CAL_TYPE),
    ORVEL_ENTRY(WM_REQ_ACCEL_CAL_BEGIN),
    ORVEL_ENTRY(WM_REQ_START_COMPASS_CAL_TWO_FACE),
    ORVEL_ENTRY(WM_REQ_START_COMPASS_CAL_SIX_FACE),
    ORVEL_ENTRY(WM_FC_SCALED_PRESSURE),
    ORVEL_ENTRY(WM_FC_GPS_RAW),
    ORVEL_ENTRY(WM_FC_FWVERSION),
};

#undef ORVEL_ENTRY

constexpr bool StrictlyAscending() {
    for (std::size_t i = 1; i < std::size(kCatalogue); ++i)
        if (kCatalogue[i - 1].id >= kCatalogue[i].id) return false;
    return true;
}
static_assert(StrictlyAscending(), "one entry per identifier, in ascending order");
static_assert(kCatalogue[0].id >= 10001 && std::end(kCatalogue)[-1].id <= 10089);

}  // namespace

std::span<const CatalogueEntry> MessageCatalogue() { return kCatalogue; }

const char* MessageName(unsigned id) {
    const auto it = std::lower_bound(std::begin(kCatalogue), std::end(kCatalogue), id,
                                     [](const CatalogueEntry& e, unsigned key) { return e.id < key; });
    return (it != std::end(kCatalogue) && it->id == id) ? it->name : nullptr;
}
