#pragma once
// The names of the application's images and their numeric resource ids, as a resource header
// names them: the windows load images by these ids, and ImageTable.cpp gives each its source.

namespace img {

inline constexpr unsigned kIcon = 128;                    // icon.svg
inline constexpr unsigned kBanner = 133;                  // banner.svg
inline constexpr unsigned kLogo = 134;                    // logo.svg
inline constexpr unsigned kMinimize = 137;                // minimize.svg
inline constexpr unsigned kMinimizeBright = 138;          // minimize-bright.svg
inline constexpr unsigned kClose = 139;                   // close.svg
inline constexpr unsigned kCloseBright = 141;             // close-bright.svg
inline constexpr unsigned kConnect = 142;                 // connect.svg
inline constexpr unsigned kNavOverview = 143;             // nav-overview.svg
inline constexpr unsigned kNavOverviewBright = 144;       // nav-overview-bright.svg
inline constexpr unsigned kNavOverviewFramed = 145;       // nav-overview-framed.svg
inline constexpr unsigned kNavBasics = 146;               // nav-basics.svg
inline constexpr unsigned kNavBasicsBright = 147;         // nav-basics-bright.svg
inline constexpr unsigned kNavBasicsFramed = 148;         // nav-basics-framed.svg
inline constexpr unsigned kNavAdvanced = 149;             // nav-advanced.svg
inline constexpr unsigned kNavAdvancedBright = 150;       // nav-advanced-bright.svg
inline constexpr unsigned kNavAdvancedFramed = 151;       // nav-advanced-framed.svg
inline constexpr unsigned kNavTool = 152;                 // nav-tool.svg
inline constexpr unsigned kNavToolBright = 153;           // nav-tool-bright.svg
inline constexpr unsigned kNavToolFramed = 154;           // nav-tool-framed.svg
inline constexpr unsigned kNavInfo = 155;                 // nav-info.svg
inline constexpr unsigned kNavInfoFramed = 156;           // nav-info-framed.svg
inline constexpr unsigned kLampRed = 157;                 // lamp-red.svg
inline constexpr unsigned kLampGreen = 158;               // lamp-green.svg
inline constexpr unsigned kLampBlue = 159;                // lamp-blue.svg
inline constexpr unsigned kDisconnect = 160;              // disconnect.svg
inline constexpr unsigned kPanelFrame = 162;              // panel-frame.svg
inline constexpr unsigned kPanelSensitivity = 165;        // panel-sensitivity.svg
inline constexpr unsigned kRcExplanation = 167;           // rc-explanation.svg
inline constexpr unsigned kTabStrip = 168;                // tab-strip.svg
inline constexpr unsigned kTabFrame = 169;                // tab-frame.svg
inline constexpr unsigned kTabFrameSelected = 170;        // tab-frame-selected.svg
inline constexpr unsigned kTabRc = 171;                   // tab-rc.svg
inline constexpr unsigned kTabRcSelected = 172;           // tab-rc-selected.svg
inline constexpr unsigned kTabSensitivity = 173;          // tab-sensitivity.svg
inline constexpr unsigned kTabSensitivitySelected = 174;  // tab-sensitivity-selected.svg
inline constexpr unsigned kTabAccel = 175;                // tab-accel.svg
inline constexpr unsigned kTabAccelSelected = 176;        // tab-accel-selected.svg
inline constexpr unsigned kPanelAccel = 178;              // panel-accel.svg
inline constexpr unsigned kTabVoltage = 183;              // tab-voltage.svg
inline constexpr unsigned kTabVoltageSelected = 184;      // tab-voltage-selected.svg
inline constexpr unsigned kTabSelfTest = 185;             // tab-selftest.svg
inline constexpr unsigned kTabSelfTestSelected = 186;     // tab-selftest-selected.svg
inline constexpr unsigned kTabReturn = 187;               // tab-return.svg
inline constexpr unsigned kTabReturnSelected = 188;       // tab-return-selected.svg
inline constexpr unsigned kPanelVoltage = 190;            // panel-voltage.svg
inline constexpr unsigned kPanelSelfTest = 192;           // panel-selftest.svg
inline constexpr unsigned kDownload = 194;                // download.svg
inline constexpr unsigned kDownloadBright = 195;          // download-bright.svg
inline constexpr unsigned kFramePlus4 = 199;              // frame-plus4.svg
inline constexpr unsigned kFramePlus4Selected = 200;      // frame-plus4-selected.svg
inline constexpr unsigned kFrameX4 = 201;                 // frame-x4.svg
inline constexpr unsigned kFrameX4Selected = 202;         // frame-x4-selected.svg
inline constexpr unsigned kFramePlus6 = 203;              // frame-plus6.svg
inline constexpr unsigned kFramePlus6Selected = 204;      // frame-plus6-selected.svg
inline constexpr unsigned kFrameX6 = 205;                 // frame-x6.svg
inline constexpr unsigned kFrameX6Selected = 206;         // frame-x6-selected.svg
inline constexpr unsigned kAccelLevel = 207;              // accel-level.svg
inline constexpr unsigned kAccelLeft = 208;               // accel-left.svg
inline constexpr unsigned kAccelRight = 209;              // accel-right.svg
inline constexpr unsigned kAccelNoseUp = 210;             // accel-nose-up.svg
inline constexpr unsigned kAccelNoseDown = 211;           // accel-nose-down.svg
inline constexpr unsigned kAccelBack = 212;               // accel-back.svg
inline constexpr unsigned kFrameY6New = 213;              // frame-y6new.svg
inline constexpr unsigned kFrameY6NewSelected = 214;      // frame-y6new-selected.svg
inline constexpr unsigned kFrameY6Plus = 216;             // frame-y6plus.svg
inline constexpr unsigned kFrameY6PlusSelected = 217;     // frame-y6plus-selected.svg
inline constexpr unsigned kAccelAircraft = 218;           // accel-aircraft.svg
inline constexpr unsigned kPanelCompass = 223;            // panel-compass.svg
inline constexpr unsigned kTabCompass = 224;              // tab-compass.svg
inline constexpr unsigned kTabCompassSelected = 225;      // tab-compass-selected.svg
inline constexpr unsigned kCompassXy = 227;               // compass-xy.svg
inline constexpr unsigned kCompassZ = 228;                // compass-z.svg
inline constexpr unsigned kCompassRest = 229;             // compass-rest.svg

}  // namespace img
