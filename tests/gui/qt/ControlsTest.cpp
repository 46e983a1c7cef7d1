// The utility controls: what the pages and the main window rely on, checked on what the
// controls really paint.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>

#include "QtBitmaps.h"
#include "BmpButtonEx.h"
#include "ButtonST.h"
#include "ColorStaticST.h"
#include "Dialog.h"
#include "GuiTestSupport.h"
#include "QtControl.h"
#include "QtControls.h"
#include "QtFont.h"
#include "QtTestSupport.h"
#include "QtWindow.h"
#include "StandardControls.h"

namespace {

using gui_test::PaintedColour;
using ui::WidgetOf;
using gui_test::WaitUntil;

const ui::ControlRow kControls[] = {
    {1, ui::Kind::ColorStatic, {10, 10, 200, 30}},
    {2, ui::Kind::ColorStatic, {10, 50, 200, 30}},
    {3, ui::Kind::BmpButton, {10, 90, 70, 75}},
    {4, ui::Kind::ColorButton, {100, 90, 80, 30}, texts::TextId::Pwm},
    {5, ui::Kind::ColorButton, {100, 130, 80, 30}, texts::TextId::Ppm},
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dlg.ResizeWindow(300, 200);
        dlg.SetBackgroundColor(ui::kWhite);
        dlg.CreateControls(kControls);
        ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
    }

    static int InkColumns(const QImage& image, QRgb background) {
        int columns = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != background) {
                    ++columns;
                    break;
                }
        return columns;
    }

    ui::Dialog dlg;
};

TEST_F(ControlsTest, ColorStatic_ShowsMarkupTextLiterally) {
    auto* markup = dlg.Item<CColorStaticST>(1);
    auto* plain = dlg.Item<CColorStaticST>(2);
    for (auto* label : {markup, plain}) label->SetBkColor(ui::kWhite);
    markup->SetWindowText("<b>x</b>");
    plain->SetWindowText("x");
    const QRgb white = qRgb(255, 255, 255);
    const int markupInk = InkColumns(WidgetOf(markup)->grab().toImage(), white);
    const int plainInk = InkColumns(WidgetOf(plain)->grab().toImage(), white);
    EXPECT_GT(plainInk, 0);
    // Seven characters drawn, not one bold x.
    EXPECT_GT(markupInk, 4 * plainInk);
    EXPECT_EQ(markup->GetWindowText(), QStringLiteral("<b>x</b>"));
}

TEST_F(ControlsTest, ColorStatic_NewColoursShowWithoutARepaintAlsoWhenSetWhileHidden) {
    auto* label = dlg.Item<CColorStaticST>(1);
    label->SetBkColor(ui::kBlack);
    ASSERT_TRUE(WaitUntil([&] { return PaintedColour(*label, {2, 2}) == ui::kBlack; }));

    label->SetBkColor(ui::kPowderBlue);
    EXPECT_TRUE(WaitUntil([&] { return PaintedColour(*label, {2, 2}) == ui::kPowderBlue; }));

    label->ShowWindow(false);
    label->SetBkColor(ui::kOrangeBrown);
    label->ShowWindow(true);
    EXPECT_TRUE(WaitUntil([&] { return PaintedColour(*label, {2, 2}) == ui::kOrangeBrown; }));

    // Text colour: a large block of text in pure red on black shows pure red somewhere.
    label->SetBkColor(ui::kBlack);
    WidgetOf(label)->setFont(ui::MakeFont({24, 800}));
    label->SetWindowText("高级");
    label->SetTextColor(ui::kRed);
    EXPECT_TRUE(WaitUntil([&] {
        const QImage painted = gui_test::Painted(*WidgetOf(label));
        const QWidget* widget = WidgetOf(label);
        const QRect area(widget->mapTo(&dlg.Native(), QPoint(0, 0)), widget->size());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (painted.pixel(x, y) == qRgb(255, 0, 0)) return true;
        return false;
    }));
}

TEST_F(ControlsTest, BmpButton_ShowsSecondImageOnHoverThirdWhileDownAndAReloadReplacesTheSet) {
    auto* button = dynamic_cast<ui::QtBitmapButton*>(dlg.GetDlgItem(3));
    ASSERT_NE(button, nullptr);
    // The reference: each image as the only image of the button.
    auto faceOf = [&](unsigned id) {
        button->LoadBmps(id, 0, 0, 0, 0, ui::kMagenta);
        return button->grab().toImage();
    };
    const QImage rest = faceOf(146), bright = faceOf(147), framed = faceOf(148);
    ASSERT_NE(rest, bright);
    ASSERT_NE(bright, framed);

    EXPECT_EQ(button->LoadBmps(146, 147, 148, 0, 0, ui::kMagenta), 1);
    EXPECT_EQ(button->grab().toImage(), rest);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(button->grab().toImage(), bright);
    button->setDown(true);
    EXPECT_EQ(button->grab().toImage(), framed);
    button->setDown(false);

    // The selected look: the framed image alone, also while the mouse is over the button.
    button->LoadBmps(148, 0, 0, 0, 0, ui::kMagenta);
    EXPECT_EQ(button->LoadedBitmapId(0), 148u);
    EXPECT_EQ(button->LoadedBitmapId(1), 0u);
    EXPECT_EQ(button->grab().toImage(), framed);

    EXPECT_EQ(button->LoadBmps(146, 9999, 0, 0, 0, ui::kMagenta), 0) << "an unknown id";
}

TEST_F(ControlsTest, ColorButton_UsesRestColoursOrHoverOrFocusColours) {
    auto* pwm = dlg.Item<CButtonST>(4);
    auto* ppm = dlg.Item<CButtonST>(5);
    for (auto* button : {pwm, ppm}) {
        button->SetRestColors(ui::kPowderBlue, ui::kBlack);
        button->SetActiveColors(ui::kBlack, ui::kWhite);
    }
    const gui_test::Point inside{4, 4};
    EXPECT_TRUE(WaitUntil([&] { return PaintedColour(*pwm, inside) == ui::kPowderBlue; }));

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), WidgetOf(pwm)->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(WidgetOf(pwm), &enter);
    EXPECT_TRUE(WaitUntil([&] { return PaintedColour(*pwm, inside) == ui::kBlack; }));

    QApplication::setActiveWindow(&dlg.Native());
    WidgetOf(ppm)->setFocus();
    EXPECT_TRUE(WaitUntil([&] { return PaintedColour(*ppm, inside) == ui::kBlack; }));

    // Marking the choice: selected colours at rest too, shown once repainted.
    WidgetOf(ppm)->clearFocus();
    ASSERT_TRUE(WaitUntil([&] { return PaintedColour(*ppm, inside) == ui::kPowderBlue; }));
    ppm->SetRestColors(ui::kBlack, ui::kWhite, false);
    ppm->Repaint();
    EXPECT_TRUE(WaitUntil([&] { return PaintedColour(*ppm, inside) == ui::kBlack && !ppm->IsActive(); }));
}

TEST(Picture, DrawsItsBitmapFromTheCornerOrCentredClippingWhatDoesNotFit) {
    // The explanation panel, 220 x 365, in a control of 100 x 80 that cuts some of it off.
    constexpr unsigned kBitmap = 178;
    const ui::ControlRow rows[] = {
        {1, ui::Kind::Picture, {0, 0, 100, 80}},
        {2, ui::Kind::Picture, {0, 100, 100, 80}, {}, {}, {}, ui::CentreImage},
    };
    ui::Dialog dlg;
    dlg.ResizeWindow(120, 200);
    dlg.CreateControls(rows);
    const QImage bitmap = ui::LoadBitmapImage(kBitmap).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(bitmap.size(), QSize(220, 365));
    struct Case {
        int id;
        QPoint origin;  // the bitmap's pixel in the control's top left corner
    };
    for (const Case& c : {Case{1, {0, 0}}, Case{2, {60, 142}}}) {
        SCOPED_TRACE(c.id);
        auto* picture = dlg.Item<ui::Picture>(c.id);
        // Drawn once with another image first: a new bitmap replaces what was drawn before.
        picture->SetBitmap(133);
        WidgetOf(picture)->grab();
        picture->SetBitmap(kBitmap);
        const QImage drawn = WidgetOf(picture)->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        int compared = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) {
                const QRgb expected = bitmap.pixel(c.origin + QPoint(x, y));
                if (qAlpha(expected) != 255) continue;  // shows what lies beneath
                ++compared;
                ASSERT_EQ(drawn.pixel(x, y), expected) << x << "," << y;
            }
        EXPECT_GT(compared, 4000);
    }
}

}  // namespace
