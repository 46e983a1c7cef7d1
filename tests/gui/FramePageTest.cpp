// The frame setup page against the simulated controller: the pictures and states of the six
// frame buttons, "DownLoad" writing the chosen pair, and the page following the pair the
// controller reports and the pair the main window stores.

#include <string>

#include "BmpButtonEx.h"
#include "FrameSetupDlg.h"
#include "OverviewDlg.h"
#include "SettingsPageFixture.h"
#include "Texts.h"

namespace {

using settings_test::kInt32;
using settings_test::SentFrame;

struct Button {
    int id;
    unsigned unselected;
    unsigned selected;
};
constexpr Button kButtons[] = {
    {CFrameSetupDlg::kQuadXButton, 201, 202}, {CFrameSetupDlg::kQuadPlusButton, 199, 200},
    {CFrameSetupDlg::kHexaXButton, 205, 206}, {CFrameSetupDlg::kHexaPlusButton, 203, 204},
    {CFrameSetupDlg::kY6NewButton, 213, 214}, {CFrameSetupDlg::kY6PlusButton, 216, 217}};

class FramePage : public settings_test::SettingsPageTest {
protected:
    CFrameSetupDlg& Frame() { return *Basics().m_pFrameDlg; }

    /// Exactly chosen shows its selected picture and is disabled; the others show their
    /// unselected pictures and are enabled. chosen 0: none is chosen.
    void ExpectChosen(int chosen) {
        for (const Button& b : kButtons) {
            const auto* button = Frame().Item<CBmpButtonEx>(b.id);
            EXPECT_EQ(button->LoadedBitmapId(0),
                      b.id == chosen ? b.selected : b.unselected) << b.id;
            EXPECT_EQ(button->IsWindowEnabled(), b.id != chosen) << b.id;
        }
    }
};

TEST_F(FramePage, ClickMarksThePictureAndDownLoadWritesShapeThenFrameAsIntegers) {
    Open();
    ShowBasicsTab(CBasicsDlg::kFrameTab);
    // Shown: the stored pair, the simulator's SHAPE 1 and FRAME 1.
    ExpectChosen(CFrameSetupDlg::kQuadXButton);

    struct Case {
        int button;
        float shape;
        float frame;
    };
    const Case cases[] = {
        {CFrameSetupDlg::kHexaXButton, 3, 1},    {CFrameSetupDlg::kY6NewButton, 4, 10},
        {CFrameSetupDlg::kQuadPlusButton, 1, 0}, {CFrameSetupDlg::kQuadXButton, 1, 1},
        {CFrameSetupDlg::kY6PlusButton, 4, 0},   {CFrameSetupDlg::kHexaPlusButton, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Frame().OnCommand(c.button);
        ExpectChosen(c.button);
        const std::vector<SentFrame> sent = DownLoad();
        ASSERT_EQ(Names(sent), (std::vector<std::string>{"SET SHAPE", "SET FRAME"}));
        EXPECT_EQ(sent[0].value, c.shape);
        EXPECT_EQ(sent[1].value, c.frame);
        EXPECT_EQ(sent[0].type, kInt32);
        EXPECT_EQ(sent[1].type, kInt32);
        EXPECT_EQ(*sim->Parameter("SHAPE"), c.shape);
        EXPECT_EQ(*sim->Parameter("FRAME"), c.frame);
        EXPECT_EQ(dlg->m_nShape, static_cast<int>(c.shape));
        EXPECT_EQ(dlg->m_nFrame, static_cast<int>(c.frame));
        // The controller's answers mark the same button again.
        Settle();
        ExpectChosen(c.button);
    }
}

TEST_F(FramePage, FollowsTheReportedPairWhileHiddenAndKeepsItsChoiceForPairsWithoutAButton) {
    Open();
    ASSERT_FALSE(Frame().IsWindowVisible());
    ExpectChosen(CFrameSetupDlg::kQuadXButton);  // the connection's FRAME 1 with SHAPE 1, hidden

    ASSERT_TRUE(dlg->m_pOverviewDlg->IsWindowVisible());
    struct Case {
        const char* parameter;
        float value;
        int chosenAfter;
        const char* overviewText;  // the airframe named on the visible Overview page
    };
    const Case cases[] = {
        {"FRAME", 0, CFrameSetupDlg::kQuadPlusButton,
         texts::Text(texts::TextId::QuadPlus)},  // SHAPE 1: "+4"
        {"SHAPE", 3, CFrameSetupDlg::kHexaPlusButton,
         texts::Text(texts::TextId::HexaPlus)},  // FRAME 0: "+6"
        {"FRAME", 1, CFrameSetupDlg::kHexaXButton, texts::Text(texts::TextId::HexaX)},  // "X6"
        // Octocopter X: no button, the choice stays.
        {"SHAPE", 5, CFrameSetupDlg::kHexaXButton, texts::Text(texts::TextId::OctaX)},
        {"FRAME", 2, CFrameSetupDlg::kHexaXButton,
         texts::Text(texts::TextId::OctaV)},  // octocopter V
        {"SHAPE", 2, CFrameSetupDlg::kHexaXButton,
         texts::Text(texts::TextId::OctaV)},  // no such airframe: nothing changes
        {"SHAPE", 4, CFrameSetupDlg::kHexaXButton,
         texts::Text(texts::TextId::OctaV)},                    // Y6 with FRAME 2: none
        {"FRAME", 10, CFrameSetupDlg::kY6NewButton, texts::Text(texts::TextId::Y6New)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.value));
        Report(c.parameter, c.value);
        ExpectChosen(c.chosenAfter);
        EXPECT_EQ(dlg->m_pOverviewDlg->GetDlgItemText(COverviewDlg::kAirframeValue),
                  c.overviewText);
    }

    // Shown with the stored pair (5, 1), which has no button: the previous choice stays.
    Report("SHAPE", 5);
    Report("FRAME", 1);
    ShowBasicsTab(CBasicsDlg::kFrameTab);
    ExpectChosen(CFrameSetupDlg::kY6NewButton);
    EXPECT_EQ(Names(DownLoad()), (std::vector<std::string>{"SET SHAPE", "SET FRAME"}));
    EXPECT_EQ(*sim->Parameter("SHAPE"), 4);
    EXPECT_EQ(*sim->Parameter("FRAME"), 10);
}

TEST_F(FramePage, HiddenReadAsksForFrameThenShapeAndHiddenWriteWritesTheChoice) {
    Open();
    for (const int id : {CFrameSetupDlg::kReadButton, CFrameSetupDlg::kWriteButton}) {
        const auto* button = Frame().Item<ui::Control>(id);
        ASSERT_TRUE(button != nullptr && !button->IsWindowVisible()) << id;
    }
    EXPECT_EQ(Names(Sending([&] { Frame().OnCommand(CFrameSetupDlg::kReadButton); })),
              (std::vector<std::string>{"READ FRAME", "READ SHAPE"}));
    Frame().OnCommand(CFrameSetupDlg::kY6NewButton);
    const std::vector<SentFrame> sent = Sending([&] { Frame().OnCommand(CFrameSetupDlg::kWriteButton); });
    ASSERT_EQ(Names(sent), (std::vector<std::string>{"SET SHAPE", "SET FRAME"}));
    EXPECT_EQ(sent[0].value, 4);
    EXPECT_EQ(sent[1].value, 10);
}

TEST_F(FramePage, WithNoButtonEverChosenDownLoadSendsNothing) {
    // The controller holds a V octocopter. FRAME is read before SHAPE, and with the initial
    // SHAPE 1 its 2 has no button either, so no pair of the page is ever marked.
    ASSERT_TRUE(sim->SetParameter("SHAPE", 5));
    ASSERT_TRUE(sim->SetParameter("FRAME", 2));
    Open();
    ShowBasicsTab(CBasicsDlg::kFrameTab);
    ASSERT_TRUE(Frame().IsWindowVisible());
    ExpectChosen(0);
    EXPECT_FALSE(Frame().HasChoice());
    EXPECT_TRUE(DownLoad().empty());
}

}  // namespace
