#include <gtest/gtest.h>

#include <climits>

#include "FcNotifications.h"
#include "MavLinkBridge.h"

namespace {

TEST(FcNotifications, UpdateKinds_MapToTheirWindowMessages_OthersToNothing) {
    const struct {
        int kind;
        unsigned id;
    } table[] = {
        {UK_SYS_STATUS, 10011},      {UK_ATTITUDE, 10049},         {UK_FRAME, 10001},
        {UK_SHAPE, 10002},           {UK_VENDOR_VERSION, 10017},   {UK_RC_TYPE, 10003},
        {UK_RATE_RLL_D, 10004},      {UK_RATE_PIT_D, 10005},       {UK_RATE_YAW_P, 10006},
        {UK_BATT_VOLT_MULT, 10007},  {UK_FS_BATT_ENABLE, 10008},   {UK_FS_BATT_WARNING, 10009},
        {UK_FS_BATT_VOLTAGE, 10010}, {UK_RTL_ALT, 10012},          {UK_RC_CHANNELS, 10015},
        {UK_STATUSTEXT, 10042},      {UK_MOT_SPIN_ARMED, 10053},   {UK_SERIAL2_PROTOCOL, 10055},
        {UK_SCALED_PRESSURE, 10087}, {UK_GPS_RAW, 10088},          {UK_FWVERSION, 10089},
        {UK_NONE, 0},                {21, 0},                      {INT_MIN, 0},
        {INT_MAX, 0},
    };
    for (const auto& row : table) EXPECT_EQ(FcNotificationForUpdateKind(row.kind), row.id) << row.kind;
}

TEST(FcNotifications, LinkLost_LiesOutsideTheControllersRange) {
    EXPECT_GT(WM_FC_LINK_LOST, 10089u);
    for (const unsigned id : kFcNotificationByUpdateKind) EXPECT_NE(id, WM_FC_LINK_LOST);
}

}  // namespace
